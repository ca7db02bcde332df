/*
 * Converts between UTF-8 bytes and code points without rejecting input: decoding checks each
 * sequence and falls back to single bytes, encoding picks the length from the code point's range.
 * Malformed text therefore does not come back as the same bytes: a lone E9 decodes to U+00E9,
 * which is encoded as C3 A9.
 */
#include "shell/Utf8Interno.h"

namespace qvor::shell::detalhe {

std::u32string DecodificaUtf8(std::string_view s) {
    std::u32string saida;
    saida.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        char32_t cp = 0;
        if (b0 < 0x80) { n = 1; cp = b0; }
        else if ((b0 & 0xE0) == 0xC0) { n = 2; cp = b0 & 0x1F; }
        else if ((b0 & 0xF0) == 0xE0) { n = 3; cp = b0 & 0x0F; }
        else if ((b0 & 0xF8) == 0xF0) { n = 4; cp = b0 & 0x07; }
        // The length test comes before the loop, so s[i + k] is not read past the end; a stray
        // continuation byte leaves n at 0 and fails here.
        bool valido = n > 0 && i + n <= s.size();
        for (std::size_t k = 1; valido && k < n; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) valido = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Refuses overlong forms, surrogates and values past U+10FFFF: C0 AF gives cp 0x2F, below
        // the 0x80 that two bytes must reach, so each byte is kept singly.
        if (valido && ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) ||
                       cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) {
            valido = false;
        }
        if (!valido) { saida.push_back(b0); ++i; continue; }
        saida.push_back(cp);
        i += n;
    }
    return saida;
}

void AnexaUtf8(std::string& d, char32_t c) {
    if (c < 0x80) {
        d.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        d.push_back(static_cast<char>(0xC0 | (c >> 6)));
        d.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC, for example, is split into 4, 6 and 6 bits and gives E2 82 AC.
        d.push_back(static_cast<char>(0xE0 | (c >> 12)));
        d.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        d.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        d.push_back(static_cast<char>(0xF0 | (c >> 18)));
        d.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        d.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        d.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string CodificaUtf8(std::u32string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (char32_t c : texto) AnexaUtf8(saida, c);
    return saida;
}

}  // namespace qvor::shell::detalhe
