#pragma once
// Helpers shared by the rule sets (not part of the public interface).
#include "platform/json/Json.h"

namespace qvor::murave::fase4::detail {

// A value (not a member) read as LerInteiro reads a member: absent or null gives the default, a number
// its value truncated toward zero, any other value its text as a whole decimal number.
int InteiroDoValor(const json::JsonValue* valor, int padrao);

}  // namespace qvor::murave::fase4::detail
