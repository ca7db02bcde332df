#include "shell/EvCriptografa.h"

#include "shell/RotinasGerais.h"

#include <gtest/gtest.h>

#include <string>

namespace qvor::shell {
namespace {

// A key of the tests' own; installations configure theirs.
const std::u16string kChave = u"ABCD";

TEST(EvCriptografa, VetorConhecido) {
    TEvCriptografa c(kChave);
    // "12" reversed is "21"; position 1 uses 'B' + 1 = 0x43, position 2 'C' + 2 = 0x45.
    c.SetText(u"12");
    EXPECT_EQ(c.CriptoBin(), (std::u16string{char16_t(0x32 ^ 0x43), char16_t(0x31 ^ 0x45)}));
    EXPECT_EQ(c.CriptoHex(), u"7174");
    // Position L uses the key's first character, position L + 1 its second.
    EXPECT_EQ(c.TextToCriptoHex(std::u16string(5, u'\0')), u"4345474547");

    TEvCriptografa umCaractere(u"K");
    umCaractere.SetText(u"A");
    EXPECT_EQ(umCaractere.CriptoBin(), std::u16string(1, char16_t(0x41 ^ (0x4B + 1))));
}

TEST(EvCriptografa, CadaFormaVoltaPorOutraInstancia) {
    const std::u16string textos[] = {u"123", u"C", u"S N S\u00e7\u00ff", std::u16string(u"a\0b", 3), u""};
    for (const std::u16string& texto : textos) {
        TEvCriptografa origem(kChave);
        origem.SetText(texto);
        EXPECT_EQ(origem.CriptoBin().size(), texto.size());
        EXPECT_EQ(origem.CriptoHex().size(), 2 * texto.size());
        for (char16_t h : origem.CriptoHex()) EXPECT_TRUE((h >= u'0' && h <= u'9') || (h >= u'A' && h <= u'F'));

        TEvCriptografa porBin(kChave);
        porBin.SetCriptoBin(origem.CriptoBin());
        EXPECT_EQ(porBin.Text(), texto);
        EXPECT_EQ(porBin.CriptoHex(), origem.CriptoHex());

        TEvCriptografa porHex(kChave);
        porHex.SetCriptoHex(origem.CriptoHex());
        EXPECT_EQ(porHex.Text(), texto);
        EXPECT_EQ(porHex.CriptoBin(), origem.CriptoBin());

        // Through the column's raw bytes, whatever they hold (code 0 included).
        const std::string bytes = BytesDeTexto16(origem.CriptoBin());
        TEvCriptografa porBytes(kChave);
        porBytes.SetCriptoBin(Texto16DeBytes(bytes));
        EXPECT_EQ(porBytes.Text(), texto);
    }
}

TEST(EvCriptografa, FormaCifradaComCodigoZero) {
    TEvCriptografa c(kChave);
    c.SetText(u"C");  // 'C' XOR the first key byte 0x43
    ASSERT_EQ(c.CriptoBin().size(), 1u);
    EXPECT_EQ(c.CriptoBin()[0], u'\0');
    const std::string bytes = BytesDeTexto16(c.CriptoBin());
    ASSERT_EQ(bytes.size(), 1u);
    EXPECT_EQ(bytes[0], '\0');
}

TEST(EvCriptografa, TodosOsBytesVoltamIguais) {
    std::string todos;
    for (int b = 0; b < 256; ++b) todos.push_back(static_cast<char>(b));
    TEvCriptografa c(kChave);
    c.SetCriptoBin(Texto16DeBytes(todos));
    TEvCriptografa outra(kChave);
    outra.SetText(c.Text());
    EXPECT_EQ(BytesDeTexto16(outra.CriptoBin()), todos);
}

TEST(EvCriptografa, NovaChaveEsvaziaAsFormas) {
    TEvCriptografa c(kChave);
    c.SetText(u"123");
    c.SetKey(kChave);  // the same key keeps the forms
    EXPECT_EQ(c.Text(), u"123");
    c.SetKey(u"WXYZ");
    EXPECT_TRUE(c.Text().empty());
    EXPECT_TRUE(c.CriptoBin().empty());
    EXPECT_TRUE(c.CriptoHex().empty());
    EXPECT_EQ(c.Key(), u"WXYZ");
}

// Writing the value a property already holds recomputes nothing: hexadecimal digits written in lower case stay.
TEST(EvCriptografa, EscritaDoMesmoValorNaoRecalcula) {
    TEvCriptografa c(kChave);
    c.SetText(u"Senha");
    std::u16string minusculas = c.CriptoHex();
    for (char16_t& h : minusculas)
        if (h >= u'A' && h <= u'F') h = static_cast<char16_t>(h - u'A' + u'a');
    ASSERT_NE(minusculas, c.CriptoHex());
    c.SetCriptoHex(minusculas);
    ASSERT_EQ(c.Text(), u"Senha");
    c.SetText(u"Senha");
    EXPECT_EQ(c.CriptoHex(), minusculas);
    c.SetCriptoBin(std::u16string(c.CriptoBin()));
    EXPECT_EQ(c.CriptoHex(), minusculas);
}

TEST(EvCriptografa, HexadecimalTolerante) {
    TEvCriptografa c(kChave);
    c.SetCriptoHex(u"7174F");  // odd last character ignored
    EXPECT_EQ(c.Text(), u"12");
    c.SetCriptoHex(u"71b4");
    EXPECT_EQ(c.CriptoHex(), u"71b4");  // kept as written
    EXPECT_EQ(c.Text(), c.CriptoHexToText(u"71B4"));
    EXPECT_EQ(c.CriptoHexToText(u"ZZ").size(), 1u);  // no error for a non-digit
}

TEST(EvCriptografa, ChaveVaziaNaoCifra) {
    TEvCriptografa c(u"");
    EXPECT_THROW(c.SetText(u"1"), ErroChaveVazia);
    EXPECT_TRUE(c.Text().empty());
    EXPECT_NO_THROW(c.SetText(u""));
}

TEST(EvCriptografa, Forma128) {
    TEvCriptografa c(u"AB");
    // Seed 0x10: ('H' + 0x10) mod 255 XOR 'A' = 0x19; (0x19 + 'i') mod 255 XOR 'B' = 0xC0.
    EXPECT_EQ(c.Cripto128ToText(u"1019C0"), u"Hi");
    EXPECT_EQ(c.Cripto128ToText(u"1019c0"), u"Hi");
    // pairs are read while one starts before the last character: an odd last character is left out, but the
    // pair after the seed is read even when it is a single character
    EXPECT_EQ(c.Cripto128ToText(u"1019C0F"), u"Hi");
    EXPECT_EQ(c.Cripto128ToText(u"101"), u"0");
    EXPECT_THROW(c.Cripto128ToText(u"10"), ErroConversao);
    EXPECT_THROW(c.Cripto128ToText(u"10ZZ"), ErroConversao);

    const std::u16string texto = u"Usu\u00e1rio 42";
    const std::u16string a = c.TextToCripto128(texto);
    EXPECT_EQ(a.size(), 2 + 2 * texto.size());
    EXPECT_EQ(c.Cripto128ToText(a), texto);
    bool diferiu = false;
    for (int i = 0; i < 20 && !diferiu; ++i) {
        const std::u16string b = c.TextToCripto128(texto);
        EXPECT_EQ(c.Cripto128ToText(b), texto);
        diferiu = b != a;
    }
    EXPECT_TRUE(diferiu);

    EXPECT_TRUE(c.TextToCripto128(u"  ").empty());
    TEvCriptografa semChave(u" ");
    EXPECT_TRUE(semChave.TextToCripto128(u"abc").empty());
    EXPECT_TRUE(semChave.Cripto128ToText(u"1019C0").empty());
}

TEST(EvCriptografa, BytesAcimaDe255NaoTemByte) {
    EXPECT_THROW(BytesDeTexto16(u"\u20ac"), std::invalid_argument);
    EXPECT_EQ(Utf8DeTexto16(Texto16DeUtf8("Ação €")), "Ação €");
}

}  // namespace
}  // namespace qvor::shell
