#define PCRE2_CODE_UNIT_WIDTH 8
#include "jsonschema/formats/CompiledPattern.h"

#include <pcre2.h>

#include <array>
#include <bitset>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>

#include "jsonschema/formats/Formats.h"

namespace qvor::jsonschema::formats {

// A pattern of the plain form: an optional "^", a sequence of single-character items (a literal, ".", a class
// of ASCII characters, ranges and escapes, or "\\d", "\\w" and their negations), each with an optional
// greedy or lazy quantifier, and an optional "$" at the end. On a text of ASCII characters it is searched as
// a set of states, one bit per item, with the meaning the engine gives it ("$" also before a final newline,
// "." anything but a newline). Texts beyond ASCII, long texts and patterns whose backtracking could come near
// the engine's limits are left to the engine, so the answer and the limit errors stay the engine's own.
struct CompiledPattern::Plain {
    static constexpr int kMaxItems = 63;
    std::array<std::uint64_t, 128> match{};  // for each ASCII character, the items it matches
    std::uint64_t repeats = 0;                // items that may match again
    std::uint64_t optional = 0;               // items that may be left out
    int count = 0;
    bool start = false, end = false;  // "^", "$"
    int unbounded = 0;                // quantifiers without an upper bound
    double bounded = 1;               // the product of the other quantifiers' choices
    // The longest text taken (-1: none), worked out once from the bound of the ways the engine may try.
    long takenUpTo = -1;
    // Two forms from "^" to "$" are searched more simply: items without quantifiers choosing ("^[0-9]{5}-[0-9]{3}$"),
    // a text of a fixed size whose characters each match their own item; and items that all match the same
    // characters ("^[0-9]{1,6}$", "^[a-z_]+$"), a text of any size between the items that may not be left out
    // and all of them (no end when one repeats) whose characters all match.
    enum class Form : std::uint8_t { States, Fixed, OneClass } form = Form::States;
    std::size_t shortest = 0, longest = 0;  // OneClass; longest: SIZE_MAX when an item repeats

    static std::optional<Plain> Of(std::string_view pattern);
    // Whether the search is left to the plain form: an ASCII text short enough.
    bool Takes(std::string_view subject) const;
    bool Search(std::string_view subject) const;

private:
    void Finish();
    // Whether the whole of `text` is matched by the fixed or the one-class form.
    bool Whole(std::string_view text) const;
};

struct CompiledPattern::Code {
    pcre2_code* code = nullptr;
    bool jit = false;
    uint32_t captures = 0;
    std::optional<Plain> plain;
    ~Code() { pcre2_code_free(code); }
};

namespace {

std::string ErrorText(int errorCode) {
    PCRE2_UCHAR buffer[256];
    int n = pcre2_get_error_message(errorCode, buffer, sizeof buffer);
    if (n < 0) return "PCRE2 error " + std::to_string(errorCode);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

// One match context with the limits, shared by every search (read-only while matching).
const pcre2_match_context* LimitsContext() {
    static pcre2_match_context* context = [] {
        pcre2_match_context* c = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(c, CompiledPattern::kMatchLimit);
        pcre2_set_depth_limit(c, CompiledPattern::kDepthLimit);
        pcre2_set_heap_limit(c, CompiledPattern::kHeapLimitKiB);
        return c;
    }();
    return context;
}

struct MatchData {
    explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
    explicit MatchData(uint32_t pairs) : data(pcre2_match_data_create(pairs, nullptr)) {}
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    pcre2_match_data* data;
};

using CharSet = std::bitset<128>;

CharSet Digits() {
    CharSet d;
    for (int c = '0'; c <= '9'; ++c) d.set(static_cast<std::size_t>(c));
    return d;
}
CharSet WordChars() {
    CharSet w = Digits();
    for (int c = 'a'; c <= 'z'; ++c) w.set(static_cast<std::size_t>(c)).set(static_cast<std::size_t>(c - 'a' + 'A'));
    return w.set('_');
}

// The pattern's code points (it compiled in UTF mode, so it is valid UTF-8).
std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = len == 1 ? c : (c & (0xFF >> (len + 1)));
        for (std::size_t k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Reads one escape after a backslash at p[i] (i at the letter): a single character (`single` set), or a set.
// False for an escape outside the plain form.
bool ReadEscape(const std::vector<char32_t>& p, std::size_t& i, bool& isSingle, char32_t& single, CharSet& set) {
    if (i >= p.size()) return false;
    const char32_t e = p[i++];
    isSingle = false;
    switch (e) {
        case 'd': set = Digits(); return true;
        case 'D': set = ~Digits(); return true;
        case 'w': set = WordChars(); return true;
        case 'W': set = ~WordChars(); return true;
        case 't': single = '\t'; break;
        case 'n': single = '\n'; break;
        case 'r': single = '\r'; break;
        case 'f': single = '\f'; break;
        case 'x': {
            char32_t v = 0;
            int digits = 0;
            auto hex = [](char32_t c) -> int {
                return c >= '0' && c <= '9' ? int(c - '0') : c >= 'a' && c <= 'f' ? int(c - 'a' + 10)
                       : c >= 'A' && c <= 'F' ? int(c - 'A' + 10) : -1;
            };
            if (i < p.size() && p[i] == '{') {
                ++i;
                while (i < p.size() && hex(p[i]) >= 0 && digits < 6) v = v * 16 + char32_t(hex(p[i++])), ++digits;
                if (digits == 0 || i >= p.size() || p[i] != '}') return false;
                ++i;
            } else {
                while (i < p.size() && hex(p[i]) >= 0 && digits < 2) v = v * 16 + char32_t(hex(p[i++])), ++digits;
                if (digits == 0) return false;
            }
            single = v;
            break;
        }
        default:
            // An escaped ASCII character that is neither a letter nor a digit stands for itself.
            if (e >= 0x80 || std::isalnum(static_cast<int>(e)) || e < 0x20) return false;
            single = e;
    }
    isSingle = true;
    return true;
}

void AddRange(CharSet& set, char32_t from, char32_t to) {
    for (char32_t c = from; c <= to && c < 128; ++c) set.set(c);
}

// A class after "[" at p[i]; i ends past "]".
bool ReadClass(const std::vector<char32_t>& p, std::size_t& i, CharSet& out) {
    bool negated = false;
    if (i < p.size() && p[i] == '^') negated = true, ++i;
    CharSet set;
    bool afterRange = false;
    for (;;) {
        if (i >= p.size()) return false;
        char32_t c = p[i];
        // A "]" ends the class, the first one too: "[]" matches nothing and "[^]" any character.
        if (c == ']') {
            ++i;
            break;
        }
        if (c == '[') return false;  // POSIX classes and the like
        bool isSingle = true;
        char32_t single = c;
        CharSet escaped;
        if (c == '\\') {
            ++i;
            if (!ReadEscape(p, i, isSingle, single, escaped)) return false;
        } else {
            if (c == '-' && afterRange && i + 1 < p.size() && p[i + 1] != ']') return false;
            ++i;
        }
        afterRange = false;
        if (!isSingle) {
            if (i < p.size() && p[i] == '-' && i + 1 < p.size() && p[i + 1] != ']') return false;
            set |= escaped;
            continue;
        }
        if (i + 1 < p.size() && p[i] == '-' && p[i + 1] != ']') {
            ++i;
            char32_t to = p[i];
            if (to == '[') return false;
            if (to == '\\') {
                ++i;
                bool toSingle = true;
                CharSet unused;
                if (!ReadEscape(p, i, toSingle, to, unused) || !toSingle) return false;
            } else {
                ++i;
            }
            if (to < single) return false;
            AddRange(set, single, to);
            afterRange = true;
            continue;
        }
        AddRange(set, single, single);
    }
    out = negated ? ~set : set;
    return true;
}

}  // namespace

std::optional<CompiledPattern::Plain> CompiledPattern::Plain::Of(std::string_view text) {
    const std::vector<char32_t> p = CodePoints(text);
    Plain plain;
    std::size_t i = 0;
    if (i < p.size() && p[i] == '^') plain.start = true, ++i;
    while (i < p.size()) {
        const char32_t c = p[i];
        if (c == '$' && i + 1 == p.size()) {
            plain.end = true;
            break;
        }
        CharSet item;
        if (c == '[') {
            ++i;
            if (!ReadClass(p, i, item)) return std::nullopt;
        } else if (c == '.') {
            item.set();
            item.reset('\n');
            ++i;
        } else if (c == '\\') {
            ++i;
            bool isSingle = true;
            char32_t single = 0;
            if (!ReadEscape(p, i, isSingle, single, item)) return std::nullopt;
            if (isSingle) AddRange(item, single, single);
        } else if (c < 0x80 && std::strchr("()|*+?{}[]^$", static_cast<int>(c))) {
            return std::nullopt;
        } else {
            AddRange(item, c, c);
            ++i;
        }
        // Its quantifier.
        long least = 1, most = 1;
        if (i < p.size()) {
            if (p[i] == '?') least = 0, ++i;
            else if (p[i] == '*') least = 0, most = -1, ++i;
            else if (p[i] == '+') most = -1, ++i;
            else if (p[i] == '{') {
                std::size_t k = i + 1;
                auto number = [&](long& n) {
                    std::size_t b = k;
                    n = 0;
                    while (k < p.size() && p[k] >= '0' && p[k] <= '9' && k - b < 4) n = n * 10 + long(p[k++] - '0');
                    return k > b && !(k < p.size() && p[k] >= '0' && p[k] <= '9');
                };
                if (!number(least)) return std::nullopt;
                most = least;
                if (k < p.size() && p[k] == ',') {
                    ++k;
                    if (k < p.size() && p[k] == '}') most = -1;
                    else if (!number(most) || most < least) return std::nullopt;
                }
                if (k >= p.size() || p[k] != '}') return std::nullopt;
                i = k + 1;
            }
            if (i < p.size() && p[i] == '+') return std::nullopt;  // possessive
            if (i < p.size() && p[i] == '?' && !(least == 1 && most == 1)) ++i;  // lazy: the same verdict
            if (i < p.size() && (p[i] == '?' || p[i] == '*' || p[i] == '+' || p[i] == '{')) return std::nullopt;
        }
        const long items = most < 0 ? least + 1 : most;
        if (plain.count + items > kMaxItems) return std::nullopt;
        for (long k = 0; k < items; ++k) {
            const int bit = plain.count++;
            for (std::size_t ch = 0; ch < 128; ++ch)
                if (item.test(ch)) plain.match[ch] |= std::uint64_t(1) << bit;
            if (k >= least) plain.optional |= std::uint64_t(1) << bit;
            if (most < 0 && k == least) plain.repeats |= std::uint64_t(1) << bit;
        }
        if (most < 0) ++plain.unbounded;
        else plain.bounded *= double(most - least + 1);
    }
    plain.Finish();
    return plain;
}

void CompiledPattern::Plain::Finish() {
    // An upper bound of the ways the engine may try on a text of each size (growing with the size): far below
    // its match limit, and the depth below its own.
    constexpr long kMaxLength = 1000;
    for (long size = 0; size <= kMaxLength; ++size) {
        const double n = double(size) + 1;
        double ways = bounded * (double(count) + n) * (start ? 1 : n);
        for (int k = 0; k < unbounded; ++k) ways *= n;
        if (ways > double(kMatchLimit) / 10) break;
        takenUpTo = size;
    }
    if (!start || !end) return;
    if (optional == 0 && repeats == 0) {
        form = Form::Fixed;
        return;
    }
    const std::uint64_t all = (std::uint64_t(1) << count) - 1;
    for (std::uint64_t m : match)
        if (m != 0 && m != all) return;
    form = Form::OneClass;
    shortest = static_cast<std::size_t>(count - __builtin_popcountll(optional));
    longest = repeats ? SIZE_MAX : static_cast<std::size_t>(count);
}

bool CompiledPattern::Plain::Takes(std::string_view subject) const {
    if (static_cast<long>(subject.size()) > takenUpTo) return false;
    // No byte beyond ASCII, eight at a time.
    std::size_t i = 0;
    for (; i + 8 <= subject.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, subject.data() + i, sizeof w);
        if (w & 0x8080808080808080ULL) return false;
    }
    for (; i < subject.size(); ++i)
        if (static_cast<unsigned char>(subject[i]) >= 0x80) return false;
    return true;
}

bool CompiledPattern::Plain::Whole(std::string_view text) const {
    if (form == Form::Fixed) {
        if (text.size() != static_cast<std::size_t>(count)) return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (!(match[static_cast<unsigned char>(text[i])] >> i & 1)) return false;
        return true;
    }
    if (text.size() < shortest || text.size() > longest) return false;
    for (char c : text)
        if (!match[static_cast<unsigned char>(c)]) return false;
    return true;
}

bool CompiledPattern::Plain::Search(std::string_view subject) const {
    // "$" also matches before a newline that ends the text.
    if (form != Form::States)
        return Whole(subject) || (!subject.empty() && subject.back() == '\n' && Whole(subject.substr(0, subject.size() - 1)));
    const std::uint64_t accept = std::uint64_t(1) << count;
    // The states reached by leaving items out: from each state at an item that may be left out, every state up
    // to the first item after it that may not. Adding the active ones to the runs of items that may be left out
    // carries through each run to the item after it; the bits the sum changed are those states.
    auto closure = [this](std::uint64_t x) { return x | ((optional + (x & optional)) ^ optional); };
    const std::uint64_t initial = closure(1);
    std::uint64_t states = initial;
    if (!end && (states & accept)) return true;
    for (std::size_t i = 0; i < subject.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(subject[i]);
        // "$" also matches before a newline that ends the text.
        if (end && c == '\n' && i + 1 == subject.size() && (states & accept)) return true;
        const std::uint64_t moved = states & match[c];
        states = closure(((moved & ~repeats) << 1) | (moved & repeats));
        if (!start) states |= initial;
        if (!end && (states & accept)) return true;
        if (states == 0) return false;
    }
    return (states & accept) != 0;
}

bool CompiledPattern::IsPlain() const { return code_->plain.has_value(); }

std::optional<CompiledPattern> CompiledPattern::Compile(std::string_view pattern, unsigned extraOptions,
                                                        std::string* error, std::size_t* errorOffsetOut) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // The patterns are ECMA-262 ones: "[]" is an empty class (matches nothing) and "[^]" matches any
    // character, where PCRE2 would read the "]" as a member and go on looking for the class's end.
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     PCRE2_UTF | PCRE2_ALLOW_EMPTY_CLASS | extraOptions, &errorCode, &errorOffset,
                                     nullptr);
    if (code == nullptr) {
        if (error) *error = ErrorText(errorCode);
        if (errorOffsetOut) *errorOffsetOut = static_cast<std::size_t>(errorOffset);
        return std::nullopt;
    }
    auto holder = std::make_shared<Code>();
    holder->code = code;
    // Compiled to machine code as well where the library can; a pattern it cannot take is matched as written.
    holder->jit = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &holder->captures);
    if (extraOptions == 0) holder->plain = Plain::Of(pattern);
    return CompiledPattern(std::move(holder));
}

CompiledPattern CompiledPattern::Constant(std::string_view pattern) {
    std::string error;
    auto compiled = Compile(pattern, 0, &error);
    if (!compiled) throw EFormatError("Invalid built-in pattern \"" + std::string(pattern) + "\": " + error);
    return *compiled;
}

bool CompiledPattern::Search(std::string_view subject, std::vector<std::string_view>* groups) const {
    // Each thread keeps one match block for patterns of few groups; one with more has a block of its own.
    if (!groups && code_->plain && code_->plain->Takes(subject)) return code_->plain->Search(subject);
    constexpr uint32_t kSharedPairs = 32;
    thread_local MatchData shared(kSharedPairs);
    const uint32_t captures = code_->captures;
    std::optional<MatchData> own;
    pcre2_match_data* data = shared.data;
    if (captures + 1 > kSharedPairs || data == nullptr) data = own.emplace(code_->code).data;
    if (data == nullptr) throw EFormatError("Out of memory while matching a pattern");
    int rc = PCRE2_ERROR_NOMATCH;
    bool decided = false;
    if (code_->jit) {
        // The machine code decides a match or no match; on anything else (its own limits) the pattern is
        // matched as written, under the limits below.
        rc = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0, data,
                         const_cast<pcre2_match_context*>(LimitsContext()));
        decided = rc >= 0 || rc == PCRE2_ERROR_NOMATCH;
    }
    if (!decided)
        rc = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, PCRE2_NO_JIT,
                         data, const_cast<pcre2_match_context*>(LimitsContext()));
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    if (rc <= PCRE2_ERROR_UTF8_ERR1 && rc >= PCRE2_ERROR_UTF8_ERR21) return false;
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT)
        throw EFormatError("Pattern match limit reached: " + ErrorText(rc));
    if (rc < 0) throw EFormatError("Pattern match failed: " + ErrorText(rc));
    if (groups) {
        uint32_t count = pcre2_get_ovector_count(data);
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        groups->assign(captures + 1, std::string_view());
        for (uint32_t i = 0; i <= captures && i < count; ++i) {
            if (ovector[2 * i] == PCRE2_UNSET || ovector[2 * i + 1] < ovector[2 * i]) continue;
            (*groups)[i] = subject.substr(ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]);
        }
    }
    return true;
}

}  // namespace qvor::jsonschema::formats
