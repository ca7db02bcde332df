/*
 * Turns text into two reversible ciphered forms under one key, and converts between UTF-16 text,
 * bytes and UTF-8. The first form reverses the text and XORs it with a key stream, and is held as
 * raw characters or as hex pairs. The second chains each character to the previous output value,
 * from a random start. The object keeps text, raw form and hex form in step: setting one derives
 * the other two, and a new key clears all three.
 */
#include "shell/EvCriptografa.h"

#include "shell/RotinasGerais.h"
#include "shell/Utf8Interno.h"

#include <algorithm>
#include <random>

namespace qvor::shell {
namespace {

constexpr char16_t kDigitosHex[] = u"0123456789ABCDEF";

int ValorHex(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// The text without leading and trailing characters of code 32 or less.
std::u16string_view Aparado(std::u16string_view t) {
    while (!t.empty() && t.front() <= 32) t.remove_prefix(1);
    while (!t.empty() && t.back() <= 32) t.remove_suffix(1);
    return t;
}

// Values up to 0xFF give exactly two digits, the width Cripto128ToText steps by; a larger value
// such as 0x1A3 gives three.
void AnexaHex(std::u16string& destino, unsigned valor) {
    // "%1.2x": at least two upper-case hexadecimal digits.
    std::u16string digitos;
    do {
        digitos.insert(digitos.begin(), kDigitosHex[valor & 0xF]);
        valor >>= 4;
    } while (valor != 0);
    if (digitos.size() < 2) digitos.insert(digitos.begin(), u'0');
    destino += digitos;
}

// A pair read as a hexadecimal number; anything else is the invalid-integer error.
unsigned LePar(std::u16string_view par) {
    // Without this test an empty pair would read as 0. A single digit is accepted: "A" reads as
    // 10.
    if (par.empty()) throw ErroInteiroInvalido("$");
    unsigned valor = 0;
    for (char16_t c : par) {
        const int v = ValorHex(c);
        if (v < 0) throw ErroInteiroInvalido("$" + Utf8DeTexto16(par));
        valor = valor * 16 + static_cast<unsigned>(v);
    }
    return valor;
}

}  // namespace

ErroChaveVazia::ErroChaveVazia() : std::logic_error("A chave de criptografia não foi informada.") {}

TEvCriptografa::TEvCriptografa(std::u16string chave) : key_(std::move(chave)) {}

// Positions count from 1, so the stream starts at the key's second character and wraps to the
// first. With key "AB", position 1 gives 66 + 1 = 67 and position 2 gives 65 + 2 = 67. The key
// must not be empty, or the modulo divides by zero; callers test that first.
unsigned TEvCriptografa::ByteChave(std::size_t posicao) const {
    const char16_t c = key_[posicao % key_.size()];
    return (static_cast<unsigned>(c) + static_cast<unsigned>(posicao)) % 256u;
}

std::u16string TEvCriptografa::TextToCriptoBin(std::u16string_view texto) const {
    // Tested before the key, so an empty text needs no key and raises nothing.
    if (texto.empty()) return {};
    if (key_.empty()) throw ErroChaveVazia();
    std::u16string saida(texto.rbegin(), texto.rend());
    for (std::size_t p = 1; p <= saida.size(); ++p) {
        saida[p - 1] = static_cast<char16_t>(saida[p - 1] ^ ByteChave(p));
    }
    return saida;
}

// XOR undoes itself when the positions match, so the stream is applied first and the reversal
// comes last, the opposite order of TextToCriptoBin.
std::u16string TEvCriptografa::CriptoBinToText(std::u16string_view cripto) const {
    if (cripto.empty()) return {};
    if (key_.empty()) throw ErroChaveVazia();
    std::u16string saida(cripto);
    for (std::size_t p = 1; p <= saida.size(); ++p) {
        saida[p - 1] = static_cast<char16_t>(saida[p - 1] ^ ByteChave(p));
    }
    std::reverse(saida.begin(), saida.end());
    return saida;
}

std::u16string TEvCriptografa::TextToCriptoHex(std::u16string_view texto) const {
    std::u16string saida;
    for (char16_t c : TextToCriptoBin(texto)) {
        // Writes the low eight bits of the character, so the hex form carries a text back whole
        // when its characters are at most 0xFF. Key "AB" turns "Hi" into "2A0B".
        saida.push_back(kDigitosHex[(c >> 4) & 0xF]);
        saida.push_back(kDigitosHex[c & 0xF]);
    }
    return saida;
}

std::u16string TEvCriptografa::CriptoHexToText(std::u16string_view hex) const {
    std::u16string bin;
    // An odd last digit is left out.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int valor = 16 * ValorHex(hex[i]) + ValorHex(hex[i + 1]);
        // An invalid digit counts as -1 and raises no error, unlike in LePar; the double modulo
        // brings a negative value back into 0 to 255, so "G1" gives -15 and then 241.
        bin.push_back(static_cast<char16_t>(((valor % 256) + 256) % 256));
    }
    return CriptoBinToText(bin);
}

std::u16string TEvCriptografa::TextToCripto128(std::u16string_view texto) const {
    // Trimming decides just whether there is anything to cipher; the loop below takes the text
    // with its outer blanks.
    if (Aparado(texto).empty() || Aparado(key_).empty()) return {};
    std::random_device origem;
    std::mt19937 gerador(origem());
    unsigned s = std::uniform_int_distribution<unsigned>(0, 255)(gerador);
    std::u16string saida;
    // The start value leads the output because the decoder needs it to recover the first
    // character.
    AnexaHex(saida, s);
    std::size_t k = 0;
    for (char16_t c : texto) {
        // With start 10, key "A" and text "B", (10 + 66) % 255 is 76, and 76 XOR 65 is 13, so the
        // output is "0A0D". The value after the XOR feeds the next character.
        s = (s + static_cast<unsigned>(c)) % 255u;
        s ^= static_cast<unsigned>(key_[k++ % key_.size()]);
        AnexaHex(saida, s);
    }
    return saida;
}

std::u16string TEvCriptografa::Cripto128ToText(std::u16string_view cripto) const {
    if (Aparado(cripto).empty() || Aparado(key_).empty()) return {};
    int anterior = static_cast<int>(LePar(cripto.substr(0, 2)));
    std::u16string saida;
    std::size_t k = 0;
    std::size_t posicao = 2;  // the pair starting at the third character is always read
    do {
        // Past the end the pair is empty and LePar raises, so a text holding just the start value
        // is an error, not an empty result.
        const std::u16string_view par = posicao < cripto.size() ? cripto.substr(posicao, 2) : std::u16string_view{};
        const int c = static_cast<int>(LePar(par));
        const int e = c ^ static_cast<int>(key_[k++ % key_.size()]);
        // Undoes the modulo 255: a value not above the previous one had wrapped. After 200,
        // character 66 gives 266 % 255 = 11, and 11 - 200 + 255 is 66 again. Characters 1 to 254
        // come back exactly under key characters up to 0xFF.
        const int caractere = e > anterior ? e - anterior : e - anterior + 255;
        saida.push_back(static_cast<char16_t>(caractere));
        anterior = c;
        posicao += 2;
    } while (posicao + 1 < cripto.size());
    return saida;
}

void TEvCriptografa::SetKey(std::u16string valor) {
    if (valor == key_) return;
    key_ = std::move(valor);
    // The three forms belonged to the former key, so none is kept.
    text_.clear();
    criptoBin_.clear();
    criptoHex_.clear();
}

void TEvCriptografa::SetText(std::u16string valor) {
    if (valor == text_) return;
    // Both forms are computed before any member changes, so an ErroChaveVazia leaves the object as
    // it was. The other two setters follow the same order.
    std::u16string bin = TextToCriptoBin(valor);
    std::u16string hex = TextToCriptoHex(valor);
    text_ = std::move(valor);
    criptoBin_ = std::move(bin);
    criptoHex_ = std::move(hex);
}

void TEvCriptografa::SetCriptoBin(std::u16string valor) {
    if (valor == criptoBin_) return;
    std::u16string texto = CriptoBinToText(valor);
    std::u16string hex = TextToCriptoHex(texto);
    criptoBin_ = std::move(valor);
    text_ = std::move(texto);
    criptoHex_ = std::move(hex);
}

void TEvCriptografa::SetCriptoHex(std::u16string valor) {
    if (valor == criptoHex_) return;
    std::u16string texto = CriptoHexToText(valor);
    std::u16string bin = TextToCriptoBin(texto);
    // Keeps the caller's spelling, lower-case digits included, while the other two forms come from
    // the decoded text.
    criptoHex_ = std::move(valor);
    text_ = std::move(texto);
    criptoBin_ = std::move(bin);
}

std::u16string Texto16DeBytes(std::string_view bytes) {
    std::u16string saida;
    saida.reserve(bytes.size());
    // Going through unsigned char avoids sign extension: where char is signed, byte 0xE9 would
    // otherwise become 0xFFE9.
    for (char b : bytes) saida.push_back(static_cast<char16_t>(static_cast<unsigned char>(b)));
    return saida;
}

std::string BytesDeTexto16(std::u16string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (char16_t c : texto) {
        if (c > 0xFF) throw std::invalid_argument("Caractere sem representação em um byte no texto cifrado.");
        saida.push_back(static_cast<char>(static_cast<unsigned char>(c)));
    }
    return saida;
}

std::u16string Texto16DeUtf8(std::string_view utf8) {
    std::u16string saida;
    for (char32_t c : detalhe::DecodificaUtf8(utf8)) {
        if (c >= 0x10000) {
            // Splits a code point above 0xFFFF into a surrogate pair: 0x1F600 less 0x10000 is
            // 0xF600, giving 0xD83D and 0xDE00.
            c -= 0x10000;
            saida.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            saida.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            saida.push_back(static_cast<char16_t>(c));
        }
    }
    return saida;
}

std::string Utf8DeTexto16(std::u16string_view texto) {
    std::string saida;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        char32_t c = texto[i];
        // Joins a high surrogate with the low one right after it; an unpaired surrogate goes on to
        // AnexaUtf8 as it stands.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < texto.size() && texto[i + 1] >= 0xDC00 && texto[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (texto[i + 1] - 0xDC00);
            ++i;
        }
        detalhe::AnexaUtf8(saida, c);
    }
    return saida;
}

}  // namespace qvor::shell
