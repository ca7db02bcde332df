// Text cipher: one text kept in three related forms under a key (plain text, enciphered form of the
// same length, enciphered form as hexadecimal digits), plus a randomised "128" form.
//
// It reads and writes the values the QVOR programs keep enciphered in the shared user table (the user
// codes and rights strings of SENHA), so its algorithm and its forms are fixed. Texts are sequences of
// 16-bit characters; the cipher works on each character's low 8 bits. The enciphered form may hold any
// code 0 to 255, code 0 included: store and read it through the data layer's raw bytes
// (Texto16DeBytes / BytesDeTexto16), never as UTF-8 or a NUL-terminated string.
//
// The key is a setting of the installation (it must equal the key the other programs used); no key is
// built into the program.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace qvor::shell {

// A form that needs the key was asked for while the key is empty.
class ErroChaveVazia : public std::logic_error {
public:
    ErroChaveVazia();
};

class TEvCriptografa {
public:
    explicit TEvCriptografa(std::u16string chave);

    const std::u16string& CriptoBin() const { return criptoBin_; }
    const std::u16string& CriptoHex() const { return criptoHex_; }
    const std::u16string& Key() const { return key_; }
    const std::u16string& Text() const { return text_; }

    // Each write does nothing when the value equals the current one. Writing the key empties the other
    // three forms; writing one form recomputes the other two (the written value stays as written).
    // Writing a non-empty form while the key is empty raises ErroChaveVazia and changes nothing.
    void SetCriptoBin(std::u16string valor);
    void SetCriptoHex(std::u16string valor);
    void SetKey(std::u16string valor);
    void SetText(std::u16string valor);

    // Conversions under the current key; no property changes.
    std::u16string TextToCriptoBin(std::u16string_view texto) const;
    std::u16string CriptoBinToText(std::u16string_view cripto) const;
    std::u16string TextToCriptoHex(std::u16string_view texto) const;
    std::u16string CriptoHexToText(std::u16string_view hex) const;
    // Randomised form: two hexadecimal digits of a random seed, then two per character. Empty when the
    // text or the key is blank.
    std::u16string TextToCripto128(std::u16string_view texto) const;
    // Raises ErroConversao (RotinasGerais.h) when a pair is not hexadecimal.
    std::u16string Cripto128ToText(std::u16string_view cripto) const;

private:
    unsigned ByteChave(std::size_t posicao) const;  // position counted from 1

    std::u16string criptoBin_;
    std::u16string criptoHex_;
    std::u16string key_;
    std::u16string text_;
};

// Raw column bytes as characters 0 to 255, and back (a character above 255 raises std::invalid_argument:
// it has no byte of its own).
std::u16string Texto16DeBytes(std::string_view bytes);
std::string BytesDeTexto16(std::u16string_view texto);

// UTF-8 <-> 16-bit characters (for plain texts such as the user code typed or handed over).
std::u16string Texto16DeUtf8(std::string_view utf8);
std::string Utf8DeTexto16(std::u16string_view texto);

}  // namespace qvor::shell
