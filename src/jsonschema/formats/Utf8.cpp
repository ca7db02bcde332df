/*
 * Walks the bytes once, turning each sequence into one code point and stopping at the first
 * malformed one. The validity test is the same decoder with a throwaway result, so the two cannot
 * disagree.
 */
#include "jsonschema/formats/Utf8.h"

namespace qvor::jsonschema::formats {

bool DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int extra;
        char32_t value;
        char32_t minimum;
        if ((b & 0xE0) == 0xC0) {
            extra = 1, value = b & 0x1F, minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, value = b & 0x0F, minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, value = b & 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte. A two-byte lead as the last of 5
        // bytes gives 4 + 1 >= 5 and is refused, so the loop below stays inside the text.
        if (i + static_cast<size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            unsigned char c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            value = (value << 6) | (c & 0x3F);
        }
        // The minimum catches overlong forms: C0 AF decodes to 0x2F, below the 0x80 a two-byte
        // form must reach.
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        out.push_back(value);
        i += extra + 1;
    }
    return true;
}

bool IsValidUtf8(std::string_view text) {
    std::u32string scratch;
    return DecodeUtf8(text, scratch);
}

}  // namespace qvor::jsonschema::formats
