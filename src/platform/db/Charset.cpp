/*
 * Converts text between UTF-8 and WIN1252 one character at a time, through Unicode code points,
 * with one table for the bytes 0x80 to 0x9F. Both directions first measure the leading ASCII run,
 * which is the same in both encodings, and return a plain copy when it covers the whole input.
 * Outside those runs, Win1252ToUtf8 goes through CodePointOf and AppendUtf8, and Utf8ToWin1252
 * through Decode and ByteOf. The functions share no state but the constant table.
 */
#include "platform/db/Charset.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/db/Errors.h"

namespace qvor::db {
namespace {

// Unicode code points of the bytes 0x80..0x9F; the five undefined bytes keep their C1 code point.
const char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0xA0 to 0xFF equal their code points, so only the 32 values in between need the table:
// 0x80 gives U+20AC, 0xE9 stays U+00E9.
char32_t CodePointOf(unsigned char b) { return (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : b; }

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// -1 when the code point has no WIN1252 byte.
int ByteOf(char32_t cp) {
    // U+0080 to U+009F are left out of this shortcut: U+0081 is found in the table, but U+0080 is
    // not and gives -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

// Decodes one UTF-8 sequence at s[i]; returns false when malformed.
bool Decode(std::string_view s, size_t& i, char32_t& cp) {
    // On failure `i` is left where it was, which the caller relies on to step over a single byte.
    // Example: C3 A9 starts with cp = 3, then (3 << 6) | 0x29 = 0xE9, and `i` moves by 2.
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n;
    if (c < 0x80) {
        cp = c;
        ++i;
        return true;
    } else if ((c & 0xE0) == 0xC0) {
        n = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 3;
        cp = c & 0x07;
    } else {
        return false;
    }
    for (int k = 1; k <= n; ++k) {
        if (i + k >= s.size()) return false;
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Refuses overlong forms, such as C0 80 for U+0000, and values past the end of Unicode, so a
    // character has one accepted spelling.
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF) return false;
    i += n + 1;
    return true;
}

// Length of the leading run of ASCII bytes (the same in UTF-8 and WIN1252).
size_t AsciiPrefix(std::string_view s) {
    size_t i = 0;
    // Tests eight bytes at once for a set high bit; memcpy avoids an unaligned read. The byte loop
    // below then finds the exact end within the block, or handles a tail shorter than eight.
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        if (w & 0x8080808080808080ull) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

}  // namespace

std::string Win1252ToUtf8(std::string_view in) {
    const size_t ascii = AsciiPrefix(in);
    if (ascii == in.size()) return std::string(in);
    std::string out;
    out.reserve(in.size() + in.size() / 8);
    out.append(in.data(), ascii);
    for (size_t i = ascii; i < in.size();) {
        const size_t run = AsciiPrefix(in.substr(i));
        out.append(in.data() + i, run);
        i += run;
        if (i < in.size()) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(in[i++])));
    }
    return out;
}

std::string Utf8ToWin1252(std::string_view in, Unrepresentable policy) {
    size_t i = AsciiPrefix(in);
    if (i == in.size()) return std::string(in);
    std::string out;
    out.reserve(in.size());
    out.append(in.data(), i);
    while (i < in.size()) {
        if (static_cast<unsigned char>(in[i]) < 0x80) {
            const size_t run = AsciiPrefix(in.substr(i));
            out.append(in.data() + i, run);
            i += run;
            continue;
        }
        char32_t cp;
        size_t start = i;
        if (!Decode(in, i, cp)) {
            if (policy == Unrepresentable::Question) {
                out += '?';
                // Restarts one byte further on, so each bad byte is replaced on its own: a text
                // ending in the cut sequence E2 82 yields two question marks.
                i = start + 1;
                continue;
            }
            throw DbError(DbErrorKind::Charset, "Texto com codificação UTF-8 inválida");
        }
        int b = ByteOf(cp);
        if (b < 0) {
            // Decode has already moved past the whole sequence, so a character of several bytes
            // becomes a single question mark.
            if (policy == Unrepresentable::Question) {
                out += '?';
                continue;
            }
            char buf[96];
            std::snprintf(buf, sizeof buf, "Caractere U+%04X não pode ser gravado no banco de dados (WIN1252)",
                          static_cast<unsigned>(cp));
            throw DbError(DbErrorKind::Charset, buf);
        }
        out += static_cast<char>(b);
    }
    return out;
}

bool IsWin1252Representable(std::string_view in) {
    size_t i = 0;
    while (i < in.size()) {
        char32_t cp;
        if (!Decode(in, i, cp)) return false;
        if (ByteOf(cp) < 0) return false;
    }
    return true;
}

}  // namespace qvor::db
