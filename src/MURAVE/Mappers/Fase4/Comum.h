#pragma once
// What the Ajuste and Empenho mappers share.
#include <stdexcept>
#include <string>
#include <string_view>

#include "MURAVE/Types/JsonMarshal.h"
#include "platform/json/Json.h"

namespace qvor::murave::mappers::fase4 {

// A record the court would refuse; the text is the user's message.
class EMapeamentoFase4 : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The characters 0-9 of the text.
std::string SoDigitos(std::string_view texto);
// "YYYY-MM-DD" of the date; "" for a date of 0 or less.
std::string DataDocumento(double data);
// A JSON number in the document format (the models' number writer).
json::JsonPtr NumeroJson(double valor);
// The text cut to its first `n` characters (UTF-8).
std::string CortaTexto(const std::string& texto, size_t n);
// To cents, a tie going to the even cent on the number's decimal value.
double ArredondarCentavos(double valor);

}  // namespace qvor::murave::mappers::fase4
