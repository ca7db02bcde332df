/*
 * Checks CNPJ and CPF validation at three levels: written forms run through the static checks, the
 * check digit calculation alone, and objects that hold a number. The table loop picks the class by
 * each row's type. Inputs that raise ErroCalculoDV stay outside the table, whose rows can only
 * expect true or false.
 */
#include "shell/EvCheckCNPJ.h"

#include <gtest/gtest.h>

namespace qvor::shell {
namespace {

enum class Tipo { CNPJ, CPF };

struct CasoNumero {
    Tipo tipo;
    const char* numero;
    bool valido;
};

// A blank CPF or an unfilled mask counts as valid, but an empty CNPJ does not. Lower-case letters
// invalidate a CNPJ, while text after a complete one is ignored.
constexpr CasoNumero kCasos[] = {
    {Tipo::CNPJ, "12.ABC.345/01DE-35", true},
    {Tipo::CNPJ, "12ABC34501DE35", true},
    {Tipo::CNPJ, "12.ABC.345/01DE-36", false},
    {Tipo::CNPJ, "12.abc.345/01de-35", false},
    {Tipo::CNPJ, "11.222.333/0001-81", true},
    {Tipo::CNPJ, "  11222333000181  ", true},
    {Tipo::CNPJ, "11.222.333/0001-82", false},
    {Tipo::CNPJ, "11.222.333/0001-81 e mais", true},
    {Tipo::CNPJ, "00000000000000", false},
    {Tipo::CNPJ, "00.000.000/0000-00", false},
    {Tipo::CNPJ, "", false},
    {Tipo::CNPJ, "1122233300018", false},
    // A remainder of 1 gives the check digit 0 (both digits here).
    {Tipo::CNPJ, "12.228.345/9845-00", true},
    {Tipo::CNPJ, "12.228.345/9845-01", false},
    {Tipo::CPF, "529.982.247-25", true},
    {Tipo::CPF, " 529 982 247 25 ", true},
    {Tipo::CPF, "52998224725", true},
    {Tipo::CPF, "529.982.247-26", false},
    {Tipo::CPF, "529.982.247-2A", false},
    {Tipo::CPF, "5299822472", false},
    {Tipo::CPF, "111.111.111-11", false},
    // A sum leaving 10 gives the check digit 0.
    {Tipo::CPF, "704.999.622-06", true},
    {Tipo::CPF, "736.625.851-20", true},
    {Tipo::CPF, "", true},
    {Tipo::CPF, "   ", true},
    {Tipo::CPF, "___.___.___-__", true},
};

TEST(EvCheckNumeros, TabelaDeExemplos) {
    for (const CasoNumero& c : kCasos) {
        const bool valido = c.tipo == Tipo::CNPJ ? TEvCheckCNPJ::IsValid(c.numero) : TEvCheckCPF::IsValid(c.numero);
        EXPECT_EQ(valido, c.valido) << (c.tipo == Tipo::CNPJ ? "CNPJ " : "CPF ") << "'" << c.numero << "'";
    }
}

TEST(EvCheckNumeros, CalculaDV) {
    EXPECT_EQ(TEvCheckCNPJ::CalculaDV("12.ABC.345/01DE"), "35");
    // Weights 5 4 3 2 9 8 7 6 5 4 3 2 sum to 102, remainder 3 modulo 11, digit 11 - 3 = 8; with
    // the 8 appended and the weights starting at 6, the sum is 120, remainder 10, digit 1.
    EXPECT_EQ(TEvCheckCNPJ::CalculaDV("112223330001"), "81");
    EXPECT_THROW(TEvCheckCNPJ::CalculaDV(""), ErroCalculoDV);
    EXPECT_THROW(TEvCheckCNPJ::CalculaDV("000000000000"), ErroCalculoDV);
    EXPECT_THROW(TEvCheckCNPJ::CalculaDV("12abc34501de"), ErroCalculoDV);
    try {
        TEvCheckCNPJ::CalculaDV("1.2");
        ADD_FAILURE();
    } catch (const ErroCalculoDV& e) {
        EXPECT_STREQ(e.what(), "CNPJ 1.2 não é válido para o cálculo do DV");
    }
    // The full form found after the first position: positions 1-12 are no base.
    EXPECT_THROW(TEvCheckCNPJ::IsValid("x11222333000181"), ErroCalculoDV);
    // A zero base with nonzero digits after it throws, whereas fourteen zeros just return false.
    EXPECT_THROW(TEvCheckCNPJ::IsValid("00000000000019"), ErroCalculoDV);
}

// SetValid(true) does not override the check: Valid() follows the number last set.
TEST(EvCheckNumeros, ValidSoRecalculaDoNumero) {
    TEvCheckCNPJ cnpj;
    EXPECT_FALSE(cnpj.Valid());
    cnpj.SetCNPJ("12.ABC.345/01DE-36");
    cnpj.SetValid(true);
    EXPECT_FALSE(cnpj.Valid());
    cnpj.SetCNPJ("12.ABC.345/01DE-35");
    EXPECT_TRUE(cnpj.Valid());

    TEvCheckCPF cpf;
    cpf.SetCPF("111.111.111-11");
    cpf.SetValid(true);
    EXPECT_FALSE(cpf.Valid());
    cpf.SetCPF("529.982.247-25");
    EXPECT_TRUE(cpf.Valid());
}

}  // namespace
}  // namespace qvor::shell
