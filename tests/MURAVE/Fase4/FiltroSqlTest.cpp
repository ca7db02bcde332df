/*
 * Typed filter input is turned into SQL here: numbers are normalised or refused with an exception,
 * quotes are doubled, and the year condition depends on the kind of record. Values become named
 * parameters, numbered in call order, whose display text can be put back into the statement. The
 * closing checks cover two selection rules that involve no SQL.
 */
#include <gtest/gtest.h>

#include "MURAVE/Fase4/FiltroSql.h"
#include "MURAVE/Fase4/RegrasSelecao.h"

using namespace qvor;
using namespace qvor::murave::fase4;

TEST(FiltroSql, NumerosDigitados) {
    struct Caso {
        const char* digitado;
        const char* normal;  // nullptr: refused
    };
    // With a comma present, dots are thousands marks; a single dot alone is the decimal point, and
    // two dots without a comma are refused.
    const Caso casos[] = {
        {"1.234,56", "1234.56"}, {"1,5", "1.5"}, {"1.5", "1.5"}, {"-5", "-5"}, {" 1 000 ", "1000"},
        {"92600", "92600"},      {"1.234.567", nullptr}, {"5-", nullptr}, {"(5)", nullptr}, {"R$ 10", nullptr},
        {"1e5", nullptr},        {"-", nullptr},         {"", nullptr},   {"--5", nullptr},
    };
    for (const auto& c : casos) {
        if (c.normal) {
            EXPECT_EQ(ValidarNumeroFiltro(c.digitado), c.normal) << c.digitado;
            continue;
        }
        try {
            ValidarNumeroFiltro(c.digitado);
            ADD_FAILURE() << c.digitado << " accepted";
        } catch (const EMuraveFiltroInvalido& e) {
            EXPECT_EQ(std::string(e.what()), "O valor \"" + std::string(c.digitado) + "\" não é um número válido.");
        }
    }
    try {
        // The message quotes the text without its outer blanks.
        ValidarNumeroFiltro("  1.234.567 ");
    } catch (const EMuraveFiltroInvalido& e) {
        EXPECT_STREQ(e.what(), "O valor \"1.234.567\" não é um número válido.");
    }
}

TEST(FiltroSql, TextosExercicioEExibicao) {
    EXPECT_EQ(EscaparTextoFiltro("\t D'Ávila \r\n"), "D''Ávila");
    EXPECT_EQ(MaiusculasFiltro("d'ávila ção"), "D'ÁVILA ÇÃO");
    EXPECT_EQ(CondicaoExercicio("Edital", 2026), "EXTRACT(YEAR FROM CL.DATAE) = :EXERCICIO");
    EXPECT_NE(CondicaoExercicio("Empenho", 2000).find(":EXERCICIO_TEXTO"), std::string::npos);
    // These years are refused, while 2000 is accepted above.
    for (int ano : {1999, 3000}) {
        try {
            CondicaoExercicio("Edital", ano);
            ADD_FAILURE() << ano;
        } catch (const EMuraveFiltroInvalido& e) {
            EXPECT_EQ(std::string(e.what()), "Exercício " + std::to_string(ano) + " inválido para a seleção.");
        }
    }
    EXPECT_THROW(CondicaoExercicio("Convenio", 2026), EMuraveFiltroInvalido);

    TParametrosSql p;
    const std::string a = p.Texto("D'Ávila");
    const std::string b = p.Numero("1234.56");
    p.Define("EMPRESA", std::int64_t{7}, "7");
    EXPECT_EQ(a, ":F1");
    EXPECT_EQ(b, ":F2");
    // A marker inside quotes stays as it is, and :F12 must not be read as :F1 followed by 2.
    EXPECT_EQ(p.Exibicao("SELECT ':F1' FROM T WHERE N = :F1 AND V >= :F2 AND E = :EMPRESA AND X = :F12"),
              "SELECT ':F1' FROM T WHERE N = 'D''Ávila' AND V >= 1234.56 AND E = 7 AND X = :F12");

    // 92600 / 37.04 makes the multiplier 2500.
    EXPECT_DOUBLE_EQ(TMuraveFase4RegrasSelecao::ObterValorCorte(MultiplicadorCorteUFESP, 37.04), 92600.0);
    EXPECT_DOUBLE_EQ(TMuraveFase4RegrasSelecao::ObterValorCorte(MultiplicadorCorteUFESP, -1), 0.0);
    EXPECT_FALSE(TMuraveFase4RegrasSelecao::PermiteNovaFaseIV(true, true));
    EXPECT_TRUE(TMuraveFase4RegrasSelecao::PermiteNovaFaseIV(true, false));
    EXPECT_TRUE(TMuraveFase4RegrasSelecao::PermiteNovaFaseIV(false, true));
}
