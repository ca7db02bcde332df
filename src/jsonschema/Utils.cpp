/*
 * Compares, hashes and converts JSON values, and rewrites the texts around them: pointers,
 * instance paths, locations, patterns and limits. Equality and hashing read numbers through
 * JsonGetFloat and ignore the order of array items and object members, so the two must be changed
 * together. The number readers first try a cheap exact route and fall back to a full parse. Apart
 * from the random generator, which each thread has for itself, the functions keep no changing
 * state between calls.
 */
#include "jsonschema/Utils.h"

#include <charconv>
#include <limits>
#include <functional>
#include <cmath>
#include <random>
#include <unordered_set>

#include "jsonschema/URIReference.h"

namespace qvor::jsonschema {

// Two null pointers are equal, a null pointer and a JSON null are not. Numbers compare by value,
// so 1 equals 1.0. True and False are types of their own, which is why the default branch needs no
// further test.
bool TUtils::JsonEquals(const JsonValue* a, const JsonValue* b) {
    if (!a && !b) return true;
    if (!a || !b) return false;
    if (a->Type() != b->Type()) return false;
    switch (a->Type()) {
        case json::JsonType::Object: return JsonObjectEquals(*a, *b);
        case json::JsonType::Array: return JsonArrayEquals(*a, *b);
        case json::JsonType::Number: return JsonGetFloat(a) == JsonGetFloat(b);
        case json::JsonType::String: return a->Text() == b->Text();
        default: return true;
    }
}

// Members are looked up by name, so their order does not matter. With unique names, equal counts
// make the check in one direction sufficient.
bool TUtils::JsonObjectEquals(const JsonValue& a, const JsonValue& b) {
    if (a.Count() != b.Count()) return false;
    for (const auto& m : a.Members()) {
        const JsonValue* other = b.Find(m.name);
        if (!other || !JsonEquals(m.value.get(), other)) return false;
    }
    return true;
}

// Items are paired regardless of their position: [1,2] equals [2,1]. The marks in taken let an
// item of b serve once, so [1,1,2] does not equal [1,2,2]: the second 1 finds no partner. The cost
// grows with the product of the lengths.
bool TUtils::JsonArrayEquals(const JsonValue& a, const JsonValue& b) {
    if (a.Count() != b.Count()) return false;
    std::vector<bool> taken(b.Count(), false);
    for (const auto& item : a.Items()) {
        bool found = false;
        for (std::size_t j = 0; j < b.Count(); ++j) {
            if (!taken[j] && JsonEquals(item.get(), b.Item(j))) {
                taken[j] = true;
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

namespace {
// Spreads the input over the whole word. Each step can be undone, so different inputs give
// different results; 0 stays 0.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}
}  // namespace

// Values that JsonEquals calls equal get the same hash as long as exact stays true. The caller
// sets both work and exact beforehand: work is increased by one for each value visited, and exact
// is only ever turned to false.
std::uint64_t TUtils::JsonHash(const JsonValue* value, std::uint64_t& work, bool& exact) {
    ++work;
    if (!value) return 0;
    std::uint64_t h = Mix(static_cast<std::uint64_t>(value->Type()) + 1);
    switch (value->Type()) {
        case json::JsonType::Number: {
            long double f = JsonGetFloat(value);
            if (f == 0) f = 0;  // -0 equals 0
            return h ^ Mix(std::hash<long double>{}(f));
        }
        case json::JsonType::String: return h ^ Mix(std::hash<std::string>{}(value->Text()));
        case json::JsonType::Array: {
            std::uint64_t sum = value->Count();
            // A sum does not depend on order, which matches JsonArrayEquals. Mixing each item
            // first keeps simple differences from cancelling out.
            for (const auto& item : value->Items()) sum += Mix(JsonHash(item.get(), work, exact));
            return h ^ Mix(sum);
        }
        case json::JsonType::Object: {
            std::uint64_t sum = value->Count();
            std::unordered_set<std::string_view> names;
            for (const auto& m : value->Members()) {
                // JsonObjectEquals goes through Find for a name while this sum adds each member,
                // so with a repeated name the two may disagree.
                if (!names.insert(m.name).second) exact = false;
                // Name and value are mixed into one term, so {"a":1,"b":2} and {"a":2,"b":1} add
                // up different terms.
                sum += Mix(std::hash<std::string>{}(m.name) ^ Mix(JsonHash(m.value.get(), work, exact) + 0x9e3779b97f4a7c15ULL));
            }
            return h ^ Mix(sum);
        }
        default: return h;
    }
}

namespace {
// A number written with at most 18 digits and at most 27 after the point ("-12.5", "300"): its digits are
// exact as an integer, and so is the power of ten, so one division or product rounds it as reading its text
// does. False for any other text.
bool ReadShortDecimal(const std::string& t, long double& out) {
    // 1e27 is the last power here: 10^27 is 2^27 times 5^27, and 5^27, about 7.45e18, still fits a
    // 64-bit significand.
    static const long double kPowers[28] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                            1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                            1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
    std::size_t i = 0;
    const bool negative = !t.empty() && t[0] == '-';
    if (negative) ++i;
    std::uint64_t digits = 0;
    int count = 0, fraction = 0;
    bool point = false, any = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            any = true;
            // Leading zeros do not use up the 18 digits but still count as places after the point:
            // "0.005" gives digits 5 and fraction 3, hence 5 / 1000.
            if (digits == 0 && c == '0') {
                if (point) ++fraction;
                continue;
            }
            // At most 18 digits keep the integer below 10^18, so it cannot overflow 64 bits.
            if (++count > 18) return false;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            if (point) ++fraction;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            // An exponent ends up here too; "1e3" is left to the full parse of the caller.
            return false;
        }
    }
    // A text without a digit, such as "-", is refused. The second limit keeps the index within the
    // table.
    if (!any || fraction > 27) return false;
    long double v = static_cast<long double>(digits);
    if (fraction) v /= kPowers[fraction];
    out = negative ? -v : v;
    return true;
}
}  // namespace

// Gives 0 for a null pointer, for a text that is not a number from end to end and for one out of
// range. A JSON string holding a number is read as well, by the full parse.
long double TUtils::JsonGetFloat(const JsonValue* value) {
    if (!value) return 0;
    const std::string& t = value->Text();
    if (long double quick; value->IsNumber() && ReadShortDecimal(t, quick)) return quick;
    long double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return 0;
    if (std::isinf(v) || std::isnan(v)) return 0;
    return v;
}

// Reads plain digits directly, which keeps 64-bit values exact, then tries the text as a
// floating-point number: "12.0" gives 12, "12.5" gives 0. Whole values out of range become the
// nearest bound.
std::int64_t TUtils::JsonGetInteger(const JsonValue* value) {
    if (!value) return 0;
    const std::string& t = value->Text();
    std::int64_t i = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), i);
    if (r.ec == std::errc() && r.ptr == t.data() + t.size()) return i;
    const bool number = value->IsNumber();
    const bool negative = !t.empty() && t[0] == '-';
    constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    // Digits alone, too many for 64 bits.
    if (number && r.ec == std::errc::result_out_of_range && r.ptr == t.data() + t.size()) return negative ? kLeast : kMost;
    long double f = JsonGetFloat(value);
    if (f == std::floor(f)) {
        // A whole value beyond the 64-bit integers is the nearest bound.
        if (f >= 0x1p63L) return kMost;
        // -2^63 itself is representable and passes on to the cast, whereas 2^63 above is already
        // one too many.
        if (f < -0x1p63L) return kLeast;
        // A zero from a number may also mean that the text was out of range, so that case is
        // looked at again below.
        if (f != 0 || !number) return static_cast<std::int64_t>(f);
        // Beyond even extended precision (read as 0): a positive exponent is a value too large for any bound.
        long double x = 0;
        if (std::from_chars(t.data(), t.data() + t.size(), x, std::chars_format::general).ec ==
            std::errc::result_out_of_range) {
            // "1e5000" overflows and gives a bound chosen by its sign; "1e-5000" is merely tiny
            // and gives 0.
            const std::size_t e = t.find_first_of("eE");
            if (e != std::string::npos && e + 1 < t.size() && t[e + 1] != '-') return negative ? kLeast : kMost;
        }
    }
    return 0;
}

// A null pointer counts as JSON null. The value decides and not the spelling, so 1.0 is an
// "integer".
std::string TUtils::JsonGetType(const JsonValue* value) {
    if (!value || value->IsNull()) return "null";
    switch (value->Type()) {
        case json::JsonType::Number: {
            long double f = JsonGetFloat(value);
            return f == std::floor(f) ? "integer" : "number";
        }
        case json::JsonType::Object: return "object";
        case json::JsonType::Array: return "array";
        case json::JsonType::True:
        case json::JsonType::False: return "boolean";
        case json::JsonType::String: return "string";
        default: return "";
    }
}

// Decodes in one pass from left to right, so "~01" gives "~1" and not "/". On false, decoded holds
// the part read before the bad "~".
bool TUtils::DecodeJsonPointerSegment(std::string_view segment, std::string& decoded) {
    decoded.clear();
    for (std::size_t i = 0; i < segment.size(); ++i) {
        char c = segment[i];
        if (c != '~') {
            decoded += c;
            continue;
        }
        if (i + 1 >= segment.size()) return false;
        char n = segment[i + 1];
        if (n == '0') decoded += '~';
        else if (n == '1') decoded += '/';
        else return false;
        ++i;
    }
    return true;
}

// Keeps the property names of a dotted path and drops array indexes: "#.a[0].b" gives "a" and "b".
// Empty pieces are skipped.
std::vector<std::string> TUtils::ParseInstancePath(const std::string& path) {
    std::string rest = path;
    if (rest.rfind("#.", 0) == 0) rest.erase(0, 2);
    else if (rest.rfind("#", 0) == 0) rest.erase(0, 1);
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t p = rest.find('.', start);
        std::string piece = rest.substr(start, p == std::string::npos ? std::string::npos : p - start);
        // remove every "[digits]"
        std::string cleaned;
        for (std::size_t i = 0; i < piece.size();) {
            if (piece[i] == '[') {
                std::size_t j = i + 1;
                while (j < piece.size() && piece[j] >= '0' && piece[j] <= '9') ++j;
                // At least one digit and a closing bracket are required; otherwise the "[" is part
                // of the name, as in "a[x]".
                if (j > i + 1 && j < piece.size() && piece[j] == ']') {
                    i = j + 1;
                    continue;
                }
            }
            cleaned += piece[i++];
        }
        if (!cleaned.empty()) out.push_back(cleaned);
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}

// Continues behind the inserted text, so a replacement is not searched again. The text to find
// must not be empty, since it would match at each position without end.
static void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    std::size_t p = 0;
    while ((p = s.find(from, p)) != std::string::npos) {
        s.replace(p, from.size(), to);
        p += to.size();
    }
}

// Replaces \s and \S by explicit character lists, so that their meaning does not depend on the
// regex engine's own idea of white space. The list holds the white space and line terminators of
// ECMAScript, without brackets so that both classes can share it.
std::string TUtils::RegexNormalizePattern(const std::string& pattern) {
    static const std::string inner =
        "\\x09\\x0A\\x0B\\x0C\\x0D\\x20\\xA0\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}"
        "\\x{FEFF}";
    std::string s = pattern;
    ReplaceAll(s, "\\p{Letter}", "\\p{L}");
    ReplaceAll(s, "\\p{digit}", "\\p{N}");
    ReplaceAll(s, "\\s", "[" + inner + "]");
    ReplaceAll(s, "\\S", "[^" + inner + "]");
    return s;
}

// Builds a random UUID from two 64-bit draws. The generator belongs to the thread and is seeded on
// its first use there, so no lock is needed.
std::string TUtils::UriGenerateRandom() {
    thread_local std::mt19937_64 gen{std::random_device{}() ^ (static_cast<std::uint64_t>(std::random_device{}()) << 32)};
    unsigned char b[16];
    for (int i = 0; i < 16; i += 8) {
        std::uint64_t v = gen();
        for (int k = 0; k < 8; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    // Sets the version 4 nibble and the variant bits: 0xAB becomes 0x4B in byte 6, and 0xFF
    // becomes 0xBF in byte 8.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    static const char* hex = "0123456789ABCDEF";
    std::string g;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) g += '-';
        g += hex[b[i] >> 4];
        g += hex[b[i] & 15];
    }
    return TURIReference::New("urn:uuid:" + g).Unsplit();
}

// Turns UTF-8 into one entry per code point, so the size of the result is the length in
// characters: C3 A9 gives the single entry 0xE9. A stray or cut-off leading byte becomes an entry
// of its own.
std::vector<std::uint32_t> TUtils::Utf32Encode(std::string_view s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + len > s.size()) len = 1;
        std::uint32_t cp = len == 1 ? c : (c & (0xFF >> (len + 1)));
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Keeps the order of first appearance: {3,1} and {1,2} give 3, 1, 2.
std::vector<std::int32_t> TUtils::ArrayUnion(const std::vector<std::vector<std::int32_t>>& lists) {
    std::vector<std::int32_t> out;
    std::unordered_set<std::int32_t> seen;
    for (const auto& l : lists)
        for (auto v : l)
            if (seen.insert(v).second) out.push_back(v);
    return out;
}

std::vector<std::string> TUtils::ArrayUnion(const std::vector<std::vector<std::string>>& lists) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (const auto& l : lists)
        for (const auto& v : l)
            if (seen.insert(v).second) out.push_back(v);
    return out;
}

// The list arrives by value, so the caller's own list is unchanged unless it is moved in.
std::vector<std::int32_t> TUtils::ArrayAppend(std::vector<std::int32_t> list, std::int32_t value) {
    list.push_back(value);
    return list;
}

std::string NormalizeLocation(const std::string& text) { return NormalizeLocation(text, TLocationForm::Location); }

// The result starts with "/" and has no slash at its end unless it is "/" alone. "#.a.b" and
// "#/a//b/" both become "/a/b". Dots turn into slashes just after a leading "#." or ".", so "a.b"
// gives "/a.b".
std::string NormalizeLocation(const std::string& text, TLocationForm form) {
    const bool evaluated = form == TLocationForm::EvaluatedProperty;
    // Already in the normal form ("/a/b": no spaces around, no empty segment, no trailing "/"): as it is.
    if (text.size() > 1 && text[0] == '/' && text.back() != '/' && static_cast<unsigned char>(text.back()) >= 33 &&
        text.find("//") == std::string::npos)
        return text;
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) < 33) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) < 33) --e;
    std::string_view s(text.data() + b, e - b);
    // Returning here also guarantees a first character for the s[0] tests below.
    if (s.empty() || s == "#") return "/";
    // The evaluated form drops a doubled "#", so "##/a" continues as "#/a". A bare "##" is used up
    // completely and ends as "/".
    if (evaluated && s.substr(0, 2) == "##") s.remove_prefix(1);
    // The location with a leading "/" and, in the dotted forms, "." written as "/".
    bool dots = false;
    if (s.substr(0, 2) == "#/") {
        s.remove_prefix(1);
    } else if (s.substr(0, 2) == "#.") {
        s.remove_prefix(2);
        dots = true;
    } else if (s[0] == '.') {
        s.remove_prefix(1);
        dots = true;
    } else if (evaluated && s[0] == '#') {
        s.remove_prefix(1);
    }
    std::string out;
    out.reserve(s.size() + 1);
    // In a dotted form the slash is added even before another one; the loop then skips the second,
    // so "#./a" gives "/a".
    if (s.empty() || s[0] != '/' || dots) out += '/';
    // Runs of "/" collapse into one.
    for (char c : s) {
        if (dots && c == '.') c = '/';
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    // One removal is enough because runs have been collapsed; the size test preserves the root
    // "/".
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// Writes up to 15 significant digits with a decimal comma: 0.5 gives "0,5" and 1e20 gives "1e+20".
// Such a text fits well within the 64 characters, so the error code is not consulted.
std::string FormatLimit(long double value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    for (auto& c : s)
        if (c == '.') c = ',';
    return s;
}

}  // namespace qvor::jsonschema
