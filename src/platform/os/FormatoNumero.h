#pragma once
// Number formats named explicitly at every conversion; nothing here reads or changes process-wide
// locale settings. Three formats exist:
//   Documento(): decimal point, no grouping         - XML, JSON, staging texts, SQL ("1234.56")
//   Execucao():  decimal point, comma grouping      - messages of the monthly and bid runs ("1,234.56")
//   Exibicao():  decimal comma, point grouping      - screens, dialogs, reports, other messages ("1.234,56")
// Masks follow the FormatFloat conventions: "0" a digit always written, "#" a digit written when
// significant, "." the decimal point, "," anywhere in the integer part asks for grouping, text in
// single or double quotes and other characters are written as they are, and up to three sections
// "positive;negative;zero" (a negative section is written for the absolute value, without a minus sign).
// Values are rounded half away from zero on their decimal digits.
#include <optional>
#include <string>
#include <string_view>

namespace qvor::os {

class FormatoNumero {
public:
    // separadorMilhar '\0' means no grouping, even when the mask asks for it.
    constexpr FormatoNumero(char separadorDecimal, char separadorMilhar)
        : decimal_(separadorDecimal), milhar_(separadorMilhar) {}

    static const FormatoNumero& Documento();
    static const FormatoNumero& Execucao();
    static const FormatoNumero& Exibicao();

    char SeparadorDecimal() const { return decimal_; }
    char SeparadorMilhar() const { return milhar_; }

    // A binary floating-point value, taken at its shortest exact decimal form ("0.1" stays 0.1).
    std::string Formatar(double valor, std::string_view mascara) const;
    // A decimal value given as text: optional sign, digits, optional "." and digits ("-1234.5678"),
    // the form a fixed-point decimal writes; formatted without passing through binary floating point.
    // Throws std::invalid_argument for another text.
    std::string FormatarDecimal(std::string_view textoDecimal, std::string_view mascara) const;
    // The general form (up to 15 significant digits, no grouping), as FloatToStr writes it.
    std::string Geral(double valor) const;
    // Reads a number written in this format (grouping separators allowed); nothing when it is not one.
    std::optional<double> Ler(std::string_view texto) const;

private:
    char decimal_;
    char milhar_;
};

// Reads an amount written in a document: decimal point, a decimal comma also accepted, no grouping.
std::optional<double> LerNumeroDocumento(std::string_view texto);

}  // namespace qvor::os
