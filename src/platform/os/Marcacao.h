#pragma once
// Text put into markup (XML or HTML).
#include <string>

namespace qvor::os {

// The text with & < > and " written as their entities, in that order of test; every other byte as it is.
std::string EscapaMarcacao(const std::string& s);

}  // namespace qvor::os
