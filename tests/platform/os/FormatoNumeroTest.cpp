/*
 * Renders one table of values and masks through three formats. Documento writes a decimal point
 * and no grouping, Execucao groups with commas, and Exibicao groups with points and writes a
 * decimal comma. Masks are spelled the same way for all three, with a comma for grouping and a
 * point for decimals. The later tests cover decimal text, the form without a mask, and reading
 * numbers back.
 */
#include <gtest/gtest.h>

#include "platform/os/FormatoNumero.h"

using qvor::os::FormatoNumero;

namespace {
struct Caso {
    double valor;
    const char* mascara;
    const char* documento;
    const char* execucao;
    const char* exibicao;
};
}  // namespace

TEST(FormatoNumero, MasksInTheThreeFormats) {
    // Sections of a mask, parted by semicolons, serve positive, negative and zero values in turn.
    // Halves round away from zero on the decimal digits: 2.675 gives 2.68 although its binary
    // value lies slightly below. A value that rounds to zero loses its minus sign, as -0.001 does,
    // and "#" prints no padding zero, so 0.5 becomes ".5".
    const Caso casos[] = {
        {1234.5, "0.00", "1234.50", "1234.50", "1234,50"},
        {1234567.891, "#,##0.00", "1234567.89", "1,234,567.89", "1.234.567,89"},
        {-1234.5, "#,0.00;-#,0.00", "-1234.50", "-1,234.50", "-1.234,50"},
        {-1234.5, "#,0.00;(#,0.00)", "(1234.50)", "(1,234.50)", "(1.234,50)"},
        {0.0, "#,0.00;-#,0.00", "0.00", "0.00", "0,00"},
        {2.675, "0.00", "2.68", "2.68", "2,68"},
        {0.125, "0.00", "0.13", "0.13", "0,13"},
        {-0.001, "0.00", "0.00", "0.00", "0,00"},
        {999.999, "#,##0.00", "1000.00", "1,000.00", "1.000,00"},
        {12.5, "0.0000", "12.5000", "12.5000", "12,5000"},
        {12.5, "#.##", "12.5", "12.5", "12,5"},
        {0.5, "#.##", ".5", ".5", ",5"},
        {7, "000", "007", "007", "007"},
        {1500, "R$ #,##0.00", "R$ 1500.00", "R$ 1,500.00", "R$ 1.500,00"},
        {10, "0 'un'", "10 un", "10 un", "10 un"},
        {0, "0.00;-0.00;\"zero\"", "zero", "zero", "zero"},
        {1e15, "#,##0", "1000000000000000", "1,000,000,000,000,000", "1.000.000.000.000.000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.mascara) + " " + std::to_string(c.valor));
        EXPECT_EQ(FormatoNumero::Documento().Formatar(c.valor, c.mascara), c.documento);
        EXPECT_EQ(FormatoNumero::Execucao().Formatar(c.valor, c.mascara), c.execucao);
        EXPECT_EQ(FormatoNumero::Exibicao().Formatar(c.valor, c.mascara), c.exibicao);
    }
}

TEST(FormatoNumero, DecimalTextIsFormattedExactly) {
    EXPECT_EQ(FormatoNumero::Exibicao().FormatarDecimal("-1234567.8950", "#,0.00;-#,0.00"), "-1.234.567,90");
    EXPECT_EQ(FormatoNumero::Documento().FormatarDecimal("0.005", "0.00"), "0.01");
    // These 24 digits exceed what a double holds, so the text must be formatted without passing
    // through one.
    EXPECT_EQ(FormatoNumero::Documento().FormatarDecimal("12345678901234567890.1234", "0.0000"), "12345678901234567890.1234");
    // With an empty mask the trailing zero goes: 10.50 becomes 10,5.
    EXPECT_EQ(FormatoNumero::Exibicao().FormatarDecimal("10.50", ""), "10,5");
    // Decimal text takes a point in every format; a comma is refused by an exception.
    EXPECT_THROW(FormatoNumero::Documento().FormatarDecimal("1,5", "0.00"), std::invalid_argument);
}

TEST(FormatoNumero, GeneralFormAndReading) {
    EXPECT_EQ(FormatoNumero::Exibicao().Geral(0.1), "0,1");
    EXPECT_EQ(FormatoNumero::Documento().Geral(1234.5), "1234.5");
    // At most 15 significant digits are kept, so 0.1 + 0.2 gives 0.3. Exponents start at 1E15
    // upwards and below 0.00001 downwards.
    const std::pair<double, const char*> geral[] = {
        {0, "0"}, {2, "2"}, {-5, "-5"}, {1500, "1500"}, {0.25, "0.25"}, {0.1 + 0.2, "0.3"},
        {0.00001, "0.00001"}, {0.000012, "0.000012"}, {1e-6, "1E-6"}, {-1.5e-7, "-1.5E-7"},
        {999999999999999.0, "999999999999999"}, {1e15, "1E15"}, {1e20, "1E20"}, {123456789012345678.0, "1.23456789012346E17"},
        {10.125, "10.125"}, {1.0 / 3, "0.333333333333333"}, {2.0 / 3 * 1e6, "666666.666666667"},
    };
    for (const auto& [valor, texto] : geral) EXPECT_EQ(FormatoNumero::Documento().Geral(valor), texto) << valor;
    EXPECT_EQ(FormatoNumero::Exibicao().Ler("1.234,56"), 1234.56);
    EXPECT_EQ(FormatoNumero::Execucao().Ler("1,234.56"), 1234.56);
    EXPECT_FALSE(FormatoNumero::Documento().Ler("12a").has_value());
    // A second decimal comma makes the text unreadable, and the result is empty, not a partial
    // number.
    EXPECT_FALSE(FormatoNumero::Exibicao().Ler("1,2,3").has_value());
    // This reader takes either a comma or a point as the decimal mark.
    EXPECT_EQ(qvor::os::LerNumeroDocumento("1234,56"), 1234.56);
    EXPECT_EQ(qvor::os::LerNumeroDocumento("-1234.56"), -1234.56);
}
