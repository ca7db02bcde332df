#pragma once
// The Portuguese text of the English messages that the data-access layer and the XML parser raise, for the
// screens that show such an error to the user (an import naming the element it was reading, a viewer
// naming the line). A text that no rule knows is returned as it is.
#include <string>
#include <string_view>

namespace qvor::shell {

// "QRB: Field 'TIPO': text of 300 characters exceeds 2" -> "o campo TIPO aceita no máximo 2 caracteres e o
// valor tem 300"; "'1e999' is not a valid floating point value" -> "'1e999' não é um número válido"; "'3.0' is
// not a valid integer value" -> "'3.0' não é um número inteiro válido"; the usual faults of the XML parser
// ("Premature end of data in tag a line 1", "Opening and ending tag mismatch: ...") likewise.
std::string TraduzErroDados(std::string_view mensagem);

}  // namespace qvor::shell
