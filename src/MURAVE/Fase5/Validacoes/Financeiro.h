#pragma once
// What the money sections share: key parts read as text, amounts read from the JSON number's text,
// amounts written for messages, keys as tuples of their parts, and the cent rounding with ties to even.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MURAVE/Fase5/Validacoes/Base.h"
#include "platform/db/Decimal.h"

namespace qvor::murave::fase5::validacoes {

// A duplicate key: its parts in order, compared part by part.
using TChave = std::vector<std::string>;
// The parts joined with "|", for the messages that show a key.
std::string JuntarChave(const TChave& chave);

// A member read as text: a string's content, a number's (or a boolean's) JSON text as written; nothing
// when it is absent, null, an object or an array.
std::optional<std::string> LerComoTexto(const JsonValue* objeto, std::string_view nome);
// The same, empty when it cannot be read.
std::string TextoChave(const JsonValue* objeto, std::string_view nome);
// A JSON number's value; nothing for any other member.
std::optional<double> LerNumero(const JsonValue* objeto, std::string_view nome);
// The JSON number's exact value as a fixed-point decimal (exponent allowed); nothing for another member
// or a value beyond the decimal's range.
std::optional<db::Decimal> LerDecimal(const JsonValue* objeto, std::string_view nome);
// Rounded to cents, a tie going to the even cent (a value with at most two decimals is given back as it is).
db::Decimal ArredondarCentavosPar(const db::Decimal& valor);
// An amount as messages write it: at most 15 significant digits, decimal comma, no grouping.
std::string TextoValor(double valor);
std::string TextoValor(const db::Decimal& valor);
// The text with its letters folded by the Unicode case rules, for comparisons that ignore case.
std::string DobrarCaixa(std::string_view texto);

// A date for the rules: the parsed day, nothing when the text is no "yyyy-mm-dd" date.
std::optional<Dia> DataISO(std::string_view texto);
// sys_days comparisons.
bool Antes(const Dia& a, const Dia& b);

}  // namespace qvor::murave::fase5::validacoes
