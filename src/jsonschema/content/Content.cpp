/*
 * Decides whether a string instance passes the two content keywords, letting through whatever it
 * has no test for. Both checks look at the keyword's value first and share one base64 test; the
 * media type check decodes only text that passed it, then tries to parse the result as JSON.
 */
#include "jsonschema/content/Content.h"

#include "jsonschema/formats/CompiledPattern.h"
#include "jsonschema/formats/Utf8.h"
#include "platform/json/Json.h"

namespace qvor::jsonschema::content {

namespace {

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Only A to Z are folded, whatever the locale; other bytes must be equal.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

bool IsBase64Text(std::string_view text) {
    // Compiled once, on the first call. "$" also admits one final newline, which DecodeBase64
    // skips.
    static const formats::CompiledPattern pattern = formats::CompiledPattern::Constant(R"(^[A-Za-z0-9+/]*={0,2}$)");
    return pattern.Search(text);
}

std::string DecodeBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 3);
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        int v = Base64Value(c);
        if (v < 0) continue;
        // Bits shifted out at the top were already written, as at most 6 wait between characters.
        // "TQ==" gives 19 and 16, so 1232 in 12 bits; shifting right by 4 writes 77, "M", and the
        // last 4 bits are dropped.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

bool CheckContentEncoding(std::string_view encoding, std::string_view instance) {
    if (!EqualsIgnoreAsciiCase(encoding, "base64")) return true;
    return IsBase64Text(instance);
}

bool CheckContentMediaType(std::string_view mediaType, std::string_view instance,
                           std::optional<std::string_view> siblingEncoding) {
    if (!EqualsIgnoreAsciiCase(mediaType, "application/json")) return true;
    // With no sibling encoding, or one other than base64, the instance is parsed as it stands.
    std::string content(instance);
    if (siblingEncoding && EqualsIgnoreAsciiCase(*siblingEncoding, "base64")) {
        if (!IsBase64Text(instance)) return true;
        content = DecodeBase64(instance);
        if (!formats::IsValidUtf8(content)) return true;
    }
    return json::TryParse(content).Ok();
}

}  // namespace qvor::jsonschema::content
