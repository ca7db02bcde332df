/*
 * Checks an AES block function and a text cipher against fixed results, so that a change to the
 * stored form shows as a mismatch. The block tests work in place on raw arrays, with key bytes 0
 * to 31. The text tests mostly build their cipher from the same Base64 key and vector, which the
 * helpers return, then check known texts, sizes, character handling and refusals. The tests share
 * no state and can run in any order.
 */
#include "integration/CryptAES.h"

#include <gtest/gtest.h>

#include <string>

using namespace qvor::integracao;

namespace {

// Fixture values of the tests only (32 and 16 bytes).
std::string Chave() {
    std::string k;
    // Gives bytes 0xA0 to 0xBF, none of them ASCII, so the key is raw bytes and not readable text.
    for (int i = 0; i < 32; ++i) k += static_cast<char>(0xA0 + i);
    return CodificaBase64(k, false);
}
std::string Vetor() { return CodificaBase64("fixture-iv-16byt", false); }

std::string Hex(const uint8_t* b, size_t n) {
    static const char* h = "0123456789abcdef";
    std::string s;
    // High digit first: 0x4b gives "4b". The unsigned byte keeps both indexes within 0 to 15.
    for (size_t i = 0; i < n; ++i) { s += h[b[i] >> 4]; s += h[b[i] & 15]; }
    return s;
}

}  // namespace

// With both deviations off the block function is AES-256: FIPS-197 appendix C.3.
TEST(BlocoAES, ComAsDuasDiferencasDesligadasReproduzOExemploAes256DaFips197) {
    std::array<uint8_t, 32> chave{};
    for (int i = 0; i < 32; ++i) chave[i] = static_cast<uint8_t>(i);
    uint8_t bloco[16];
    // Runs 00, 11, 22 up to ff: 15 * 0x11 is 255, which still fits a byte.
    for (int i = 0; i < 16; ++i) bloco[i] = static_cast<uint8_t>(i * 0x11);
    BlocoAES aes(chave, OpcoesBlocoAES{false, false});
    aes.Cifra(bloco);
    EXPECT_EQ(Hex(bloco, 16), "8ea2b7ca516745bfeafc49904b496089");
    aes.Decifra(bloco);
    EXPECT_EQ(Hex(bloco, 16), "00112233445566778899aabbccddeeff");

    // The stored-value form differs from AES, and still deciphers what it enciphers.
    BlocoAES proprio(chave);
    uint8_t b2[16];
    for (int i = 0; i < 16; ++i) b2[i] = static_cast<uint8_t>(i * 0x11);
    proprio.Cifra(b2);
    // Shows just that the default options change the result; the exact bytes are pinned in the
    // next test.
    EXPECT_NE(Hex(b2, 16), "8ea2b7ca516745bfeafc49904b496089");
    proprio.Decifra(b2);
    EXPECT_EQ(Hex(b2, 16), "00112233445566778899aabbccddeeff");
}

// Stored values are read back by the other programs of the installation: the stored-value form is fixed bit for
// bit, the two differences from AES included. Expected texts computed apart from this code.
TEST(TAESCrypt, TextosCifradosConhecidos) {
    std::array<uint8_t, 32> chave{};
    for (int i = 0; i < 32; ++i) chave[i] = static_cast<uint8_t>(i);
    uint8_t bloco[16];
    for (int i = 0; i < 16; ++i) bloco[i] = static_cast<uint8_t>(i * 0x11);
    BlocoAES(chave).Cifra(bloco);
    EXPECT_EQ(Hex(bloco, 16), "4b46cbe9ad96ca4187d9ebebc541145f");

    std::string curto;
    // 49 bytes, one over three blocks, so the result is 64 bytes and its Base64 text wraps. It
    // starts at 1 because zero bytes do not come back from deciphering.
    for (int i = 1; i < 50; ++i) curto += static_cast<char>(i);
    const struct {
        std::string texto;
        const char* cifrado;
    } casos[] = {
        {"segredo", "1hGvaRwCz1/9Ze5EEs9AZg=="},
        {std::string(17, 'a'), "t7140q7MGRjgfd8X62KAeX5uaa04ssaLw/0N0ZlpZFY="},
        {"A\xE7\xE3o S\xE3o Jos\xE9 123", "tUKZoVe0f43dc/7tQ8Cxl6ScLikPZZCRm6Wr9RTIbSc="},
        {curto, "sd7M7O8DwGM1jXkXc+41f2c7+ToMCqps4AXrguMEGxNHfk1Et0pMPkqbP3x+qxKszKTob4QeeKrU\r\nkphcDfatMg=="},
    };
    TAESCrypt c(Chave(), Vetor());
    for (const auto& k : casos) {
        EXPECT_EQ(c.EncryptBytes(k.texto, true), k.cifrado) << k.texto.size();
        EXPECT_EQ(c.DecryptBytes(k.cifrado, true), k.texto) << k.texto.size();
    }
    // Encrypt takes UTF-8 and gives the text that EncryptBytes gave for the Windows-1252 bytes
    // above, so it converts before enciphering.
    EXPECT_EQ(c.Encrypt("Ação São José 123", true), "tUKZoVe0f43dc/7tQ8Cxl6ScLikPZZCRm6Wr9RTIbSc=");
}

TEST(TAESCrypt, TamanhosDoTextoCifrado) {
    TAESCrypt c(Chave(), Vetor());
    EXPECT_EQ(c.Encrypt("", true), "");
    EXPECT_EQ(c.Decrypt("", true), "");
    struct Caso { size_t bytes; size_t cifrados; };
    // Sizes round up to whole blocks of 16, and a full block gets no extra one: 16 stays 16, 17
    // becomes 32, 49 becomes 64.
    for (Caso k : {Caso{1, 16}, Caso{16, 16}, Caso{17, 32}, Caso{49, 64}}) {
        const std::string texto(k.bytes, 'a');
        EXPECT_EQ(c.EncryptBytes(texto, false).size(), k.cifrados) << k.bytes;
        const std::string b64 = c.Encrypt(texto, true);
        EXPECT_EQ(DecodificaBase64(b64).size(), k.cifrados);
        EXPECT_EQ(c.Decrypt(b64, true), texto);
    }
    EXPECT_EQ(c.Encrypt(std::string(16, 'x'), true).size(), 24u);
    const std::string b64 = c.Encrypt(std::string(49, 'x'), true);
    // 64 bytes make 22 groups of 4 characters, 88 in all, plus one CRLF after the 76th.
    EXPECT_EQ(b64.size(), 88u + 2u);
    EXPECT_EQ(b64.find("\r\n"), 76u);
    EXPECT_EQ(b64.find("\r\n", 77), std::string::npos);
}

TEST(TAESCrypt, BlocosIguaisCiframIgualEZerosSaemNaDecifragem) {
    TAESCrypt c(Chave(), Vetor());
    const std::string cifra = c.EncryptBytes(std::string(32, 'q'), false);
    // Equal blocks give equal results wherever they stand, so neither the position nor the block
    // before enters the result.
    EXPECT_EQ(cifra.substr(0, 16), cifra.substr(16, 16));
    // The explicit length keeps the inner zero, at which a plain literal would end. Deciphering
    // drops it although it is not at the end, so 5 bytes come back as 4.
    std::string comZero("ab\0cd", 5);
    EXPECT_EQ(c.DecryptBytes(c.EncryptBytes(comZero, true), true), "abcd");
    // Windows-1252 text forms: accented letters survive, one byte each.
    EXPECT_EQ(c.Decrypt(c.Encrypt("Ação São José", true), true), "Ação São José");
    EXPECT_EQ(c.EncryptBytes("Ação São José 123", false).size(), 32u);
    EXPECT_EQ(c.Encrypt(std::string(15, 'a') + "ç", true), c.Encrypt(std::string(15, 'a') + "ç", true));
    // The ç counts as one byte, so 16 bytes fill one block and give 24 characters. As UTF-8 it
    // would take two, 17 bytes in all, and the text would have 44.
    EXPECT_EQ(c.Encrypt(std::string(15, 'a') + "ç", true).size(), 24u);
    // A different vector gives a different text.
    TAESCrypt outro(Chave(), CodificaBase64("another-iv-16byt", false));
    EXPECT_NE(outro.Encrypt("segredo", true), c.Encrypt("segredo", true));
}

TEST(TAESCrypt, ChaveEVetorDeTamanhoErradoETextoQueNaoEBase64) {
    const std::string k31 = CodificaBase64(std::string(31, 'k'), false);
    const std::string v17 = CodificaBase64(std::string(17, 'v'), false);
    // A try block instead of EXPECT_THROW, because the exact message is checked too; FAIL covers a
    // constructor that returns.
    try {
        TAESCrypt c(k31, Vetor());
        FAIL();
    } catch (const ErroCrypt& e) {
        EXPECT_STREQ(e.what(), "Key length differ of default (32 bytes).");
    }
    try {
        TAESCrypt c(Chave(), v17);
        FAIL();
    } catch (const ErroCrypt& e) {
        EXPECT_STREQ(e.what(), "IV length differ of default (16 bytes).");
    }
    TAESCrypt c(Chave(), Vetor());
    EXPECT_THROW(c.Decrypt("não é base64!", true), ErroCrypt);
    // Line breaks are skipped; any other character outside the alphabet, a blank or a tab among them, is refused.
    const std::string cifrado = c.Encrypt("segredo", true);
    EXPECT_EQ(c.Decrypt(cifrado.substr(0, 8) + "\r\n" + cifrado.substr(8), true), "segredo");
    // "-" and "_" belong to the URL-safe Base64 alphabet, which is not accepted. The character's
    // code is printed because a blank or a tab would not show in a message.
    for (const char* intruso : {" ", "\t", "-", "_"})
        EXPECT_THROW(c.Decrypt(cifrado.substr(0, 8) + intruso + cifrado.substr(8), true), ErroCrypt) << int(intruso[0]);
}

TEST(TAESCrypt, ValoresAleatorios) {
    // 16 bytes give 24 Base64 characters and 32 give 44; with true the vector comes as 32
    // lowercase hex digits instead.
    EXPECT_EQ(TAESCrypt::RandomIV(false).size(), 24u);
    EXPECT_EQ(TAESCrypt::RandomKey(false).size(), 44u);
    EXPECT_EQ(DecodificaBase64(TAESCrypt::RandomKey(false)).size(), 32u);
    const std::string md5 = TAESCrypt::RandomIV(true);
    EXPECT_EQ(md5.size(), 32u);
    EXPECT_EQ(md5.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(TAESCrypt::RandomKey(false), TAESCrypt::RandomKey(false));
}
