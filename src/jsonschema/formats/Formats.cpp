/*
 * Decides whether a text fits a named JSON Schema format such as "ipv4", "date" or "uri".
 * CheckFormat looks the name up in a fixed table and calls the test stored beside it; a name that
 * is not in the table accepts every value. Some tests are a single pattern search, some use the
 * captured groups for number checks that a pattern cannot express, and others walk the characters
 * by hand or hand over to the URI reference parser. The compiled patterns are the only state
 * shared between calls, so the tests can be called in any order.
 */
#include "jsonschema/formats/Formats.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

#include "jsonschema/URIReference.h"
#include "jsonschema/formats/CompiledPattern.h"
#include "jsonschema/formats/Utf8.h"

namespace qvor::jsonschema::formats {

namespace {

// The patterns of the formats, written for PCRE and applied as a search exactly as they stand.
constexpr std::string_view kDuration =
    R"(^P(?!$)((\d+Y)?(\d+M)?(\d+D)?(T(?=\d)(\d+H)?(\d+M)?(\d+S)?)?|(\d+W))$)";
// The lookahead after "@" caps the whole domain at 253 characters, while each label is held to 63
// and may neither start nor end with a hyphen.
constexpr std::string_view kIdnEmail =
    R"(^[^\s@]+@(?=.{1,253}$)(?:(?!-)[\p{L}\p{N}-]{1,63}(?<!-))(?:\.(?:(?!-)[\p{L}\p{N}-]{1,63}(?<!-)))*$)";
// A count without leading zeros, then "#" or a JSON pointer that may be empty: "0#", "1/a~0b" and
// "2" match, "01" does not. A "~" must be followed by 0 or 1.
constexpr std::string_view kRelativeJsonPointer = R"(^(0|[1-9][0-9]*)(#|(/([^~/]|~[01])*)*)$)";
constexpr std::string_view kHostname =
    R"(^(?=.{1,253}$)(?:(?!-)[A-Za-z0-9-]{1,63}(?<!-))(?:\.(?:(?!-)[A-Za-z0-9-]{1,63}(?<!-)))*$)";
constexpr std::string_view kUuid =
    R"(^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$)";
constexpr std::string_view kIriReference = R"(^[^\s<>"{}|\^`\\]+$)";
constexpr std::string_view kIri = R"(^[A-Za-z][A-Za-z0-9+.-]*:[^\s<>"{}|\^`\\]*$)";
// Has no closing "$" because it only captures the authority, which ends at the first "/", "?" or
// "#". It finds nothing in an IRI without "//" after the scheme.
constexpr std::string_view kIriAuthority = R"(^[A-Za-z][A-Za-z0-9+.-]*://([^/?#]*))";
// Groups 1 to 3 are the date, 4 to 6 the time and 7 the whole offset. IsValidDateTime reads them
// by number, so a new capturing group here would shift its indexes; the fraction is non-capturing
// for that reason.
constexpr std::string_view kDateTime =
    R"(^(\d{4})-(\d{2})-(\d{2})[Tt](\d{2}):(\d{2}):(\d{2})(?:\.\d+)?([Zz]|[+\-]\d{2}:\d{2})$)";
// Groups 1 to 3 are the time, 4 the whole offset, 5 and 6 its hours and minutes, which stay empty
// for "Z". IsValidTime depends on this numbering.
constexpr std::string_view kTime =
    R"(^([01][0-9]|2[0-3]):([0-5][0-9]):((?:[0-5][0-9]|60))(?:\.[0-9]+)?([Zz]|[+\-]([01][0-9]|2[0-3]):([0-5][0-9]))$)";
constexpr std::string_view kDigits = R"(^\d+$)";
constexpr std::string_view kIPv6Group = R"(^[0-9A-Fa-f]{1,4}$)";
constexpr std::string_view kPunycodeRest = R"(^[a-z0-9-]+$)";
constexpr std::string_view kUriTemplateExpression =
    R"(^[+#./;?&]?[A-Za-z0-9_%.][A-Za-z0-9_%.]*(?::\d+|\*)?(?:,[A-Za-z0-9_%.][A-Za-z0-9_%.]*(?::\d+|\*)?)*$)";

// Compiled once on first use, kept for the life of the program (the code is read-only and shared).
#define QVOR_PATTERN(fn, text)                                               \
    const CompiledPattern& fn() {                                            \
        static const CompiledPattern pattern = CompiledPattern::Constant(text); \
        return pattern;                                                      \
    }
// A function-local static is initialised once even when several threads make the first call.
// Constant raises on a pattern that does not compile, so a mistake in one of the texts above shows
// at the first test that uses it, not at start-up.
QVOR_PATTERN(DurationPattern, kDuration)
QVOR_PATTERN(IdnEmailPattern, kIdnEmail)
QVOR_PATTERN(RelativeJsonPointerPattern, kRelativeJsonPointer)
QVOR_PATTERN(HostnamePattern, kHostname)
QVOR_PATTERN(UuidPattern, kUuid)
QVOR_PATTERN(IriReferencePattern, kIriReference)
QVOR_PATTERN(IriPattern, kIri)
QVOR_PATTERN(IriAuthorityPattern, kIriAuthority)
QVOR_PATTERN(DateTimePattern, kDateTime)
QVOR_PATTERN(TimePattern, kTime)
QVOR_PATTERN(DigitsPattern, kDigits)
QVOR_PATTERN(IPv6GroupPattern, kIPv6Group)
QVOR_PATTERN(PunycodeRestPattern, kPunycodeRest)
QVOR_PATTERN(UriTemplateExpressionPattern, kUriTemplateExpression)
#undef QVOR_PATTERN

// Splits at every `separator`, keeping empty parts; the empty text gives no parts.
std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator) {
    // The parts are views into `text` and must not outlive its storage. "1.2.3." gives four parts
    // with the last one empty, so callers must check for empty parts as well as count them.
    std::vector<std::string_view> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    while (true) {
        size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    return parts;
}

// Reads a whole text as a signed 32-bit integer (optional sign, digits only).
bool ReadInt32(std::string_view text, int32_t& value) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // std::from_chars accepts a leading "-" but not a "+", so the plus is skipped here; a lone "+"
    // is then refused as having no digits.
    if (*begin == '+') ++begin;
    if (begin == end) return false;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Both conditions are needed: the error code catches a missing number or one beyond 32 bits,
    // and the end pointer catches trailing characters, as in "12a".
    return ec == std::errc() && ptr == end;
}

// Gives -1 for a text that cannot be read. Callers that test only an upper bound would let -1
// through, so they must pass groups that a pattern has already matched as digits.
int ToInt(std::string_view digits) {
    int32_t value = 0;
    return ReadInt32(digits, value) ? value : -1;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A real date of the Gregorian calendar, years 1 to 9999.
bool IsRealDate(int year, int month, int day) {
    // The month must be checked before it indexes kDays below. Year 0 is refused here, although
    // four zeros pass the digit checks of the callers.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February gains a day in leap years: 2000 is one because it divides by 400, 1900 is not, so
    // 1900-02-29 is refused.
    int last = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    return day <= last;
}

bool IsValidIPv4Parts(const std::vector<std::string_view>& parts) {
    for (std::string_view part : parts) {
        if (part.empty()) return false;
        // Keeps out the signs that ReadInt32 would accept, so "+1" is no valid part.
        if (!DigitsPattern().Search(part)) return false;
        // "0" is accepted but "01" is not, so each number has one spelling.
        if (part.size() > 1 && part[0] == '0') return false;
        int32_t value = 0;
        if (!ReadInt32(part, value) || value < 0 || value > 255) return false;
    }
    return true;
}

// Adds to `count` instead of setting it, so that the caller can total the groups on both sides of
// "::". An empty text is valid and adds nothing, which is what lets "::1" and "1::" have a bare
// side.
bool AllIPv6Groups(std::string_view text, size_t& count) {
    if (text.empty()) return true;
    for (std::string_view part : SplitKeepEmpty(text, ':')) {
        if (part.empty() || !IPv6GroupPattern().Search(part)) return false;
        ++count;
    }
    return true;
}

}  // namespace

bool IsValidIPv4(std::string_view text) {
    auto parts = SplitKeepEmpty(text, '.');
    if (parts.size() != 4) return false;
    return IsValidIPv4Parts(parts);
}

bool IsValidIPv6(std::string_view text) {
    if (text.empty()) return false;
    size_t limit = 8;
    if (text.find('.') != std::string_view::npos) {
        size_t lastColon = text.rfind(':');
        if (lastColon == std::string_view::npos) return false;
        if (!IsValidIPv4(text.substr(lastColon + 1))) return false;
        // The dotted IPv4 tail takes the place of two 16-bit groups, leaving six for the rest.
        limit = 6;
        if (lastColon > 0 && text[lastColon - 1] == ':')
            text = text.substr(0, lastColon + 1);
        else
            text = text.substr(0, lastColon);
    }
    if (text.find(":::") != std::string_view::npos) return false;
    size_t doubleColon = text.find("::");
    if (doubleColon != std::string_view::npos) {
        // "::" may occur only once, since with two of them the number of zero groups on each side
        // would be ambiguous.
        if (text.find("::", doubleColon + 2) != std::string_view::npos) return false;
        size_t count = 0;
        if (!AllIPv6Groups(text.substr(0, doubleColon), count)) return false;
        if (!AllIPv6Groups(text.substr(doubleColon + 2), count)) return false;
        // Strictly less, because "::" must stand for at least one group: "1:2:3:4:5:6:7::" has 7
        // and passes, "1:2:3:4::5:6:7:8" has 8 and fails.
        return count < limit;
    }
    auto parts = SplitKeepEmpty(text, ':');
    if (parts.size() != limit) return false;
    for (std::string_view part : parts)
        if (!IPv6GroupPattern().Search(part)) return false;
    return true;
}

// A leap second is accepted only in the last minute of a UTC day, so the local time is first
// converted to UTC. `offsetHours` and `offsetMinutes` are not read when the offset is "Z" or "z".
bool IsLeapSecondAllowed(std::string_view offset, int hour, int minute, std::string_view offsetHours,
                         std::string_view offsetMinutes) {
    if (offset == "Z" || offset == "z") return hour == 23 && minute == 59;
    int32_t oh = 0, om = 0;
    if (!ReadInt32(offsetHours, oh) || !ReadInt32(offsetMinutes, om)) return false;
    if (oh > 23 || om > 59) return false;
    int utc = hour * 60 + minute;
    int shift = oh * 60 + om;
    // A positive offset means local time is ahead of UTC, so it is subtracted: 15:59 at -08:00
    // gives 959 + 480 = 1439.
    if (!offset.empty() && offset[0] == '+')
        utc -= shift;
    else
        utc += shift;
    // Wraps into 0 to 1439 when the shift crosses midnight. The remainder of a negative number is
    // negative in C++, hence the added day: 01:29 at +01:30 gives 89 - 90 = -1, which becomes
    // 1439.
    utc = ((utc % 1440) + 1440) % 1440;
    return utc == 1439;
}

bool IsValidDateTime(std::string_view text) {
    std::vector<std::string_view> g;
    if (!DateTimePattern().Search(text, &g)) return false;
    int year = ToInt(g[1]), month = ToInt(g[2]), day = ToInt(g[3]);
    int hour = ToInt(g[4]), minute = ToInt(g[5]), second = ToInt(g[6]);
    if (!IsRealDate(year, month, day)) return false;
    // The pattern only asks for two digits in each field, so the ranges are checked here; 60 is
    // let through for the leap second test below.
    if (hour > 23 || minute > 59 || second > 60) return false;
    std::string_view offset = g[7];
    bool zulu = offset == "Z" || offset == "z";
    // In an offset such as "+05:30" the hours start at index 1 and the minutes at index 4. "Z" is
    // too short for these cuts, so it gets empty views.
    std::string_view offsetHours = zulu ? std::string_view() : offset.substr(1, 2);
    std::string_view offsetMinutes = zulu ? std::string_view() : offset.substr(4, 2);
    if (second == 60 && !IsLeapSecondAllowed(offset, hour, minute, offsetHours, offsetMinutes)) return false;
    if (!zulu && (ToInt(offsetHours) > 23 || ToInt(offsetMinutes) > 59)) return false;
    return true;
}

// Both read a text as a pattern from "^" to "$" would, "$" matching before a newline that ends the text as
// well: four digits, "-", a month 01 to 12, "-", a day 01 to 31 (then a real date); and the dot-separated
// words of an address, "@", and the labels of its domain.
namespace {
std::string_view WithoutFinalNewline(std::string_view text) {
    // Removes one newline at most, so a text ending in two of them still fails the tests that
    // follow.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    return text;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// std::strchr also finds the terminating zero of its string, so without the test for 0 a NUL
// character would count as an address character.
bool IsAddressCharacter(char c) { return IsAlnum(c) || (c != 0 && std::strchr("!#$%&'*+/=?^_`{|}~-", c) != nullptr); }
}  // namespace

bool IsValidDate(std::string_view text) {
    text = WithoutFinalNewline(text);
    // The length is checked first, which makes every fixed index below valid.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!IsDigit(text[i])) return false;
    auto number = [&](std::size_t at, std::size_t digits) {
        int n = 0;
        for (std::size_t i = at; i < at + digits; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    const int month = number(5, 2), day = number(8, 2);
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    // Turns down days that the 1 to 31 range lets through, such as 2023-02-30.
    return IsRealDate(number(0, 4), month, day);
}

bool IsValidTime(std::string_view text) {
    std::vector<std::string_view> g;
    if (!TimePattern().Search(text, &g)) return false;
    int hour = ToInt(g[1]), minute = ToInt(g[2]), second = ToInt(g[3]);
    if (hour > 23 || minute > 59 || second > 60) return false;
    // The pattern itself allows second 60 at any time of day; this limits it to 23:59 UTC.
    if (second == 60 && !IsLeapSecondAllowed(g[4], hour, minute, g[5], g[6])) return false;
    return true;
}

// The pattern's lookaheads refuse a bare "P" and a "T" with no time after it, as in "P1DT". Weeks
// stand alone: "P2W" matches, "P1Y2W" does not.
bool IsValidDuration(std::string_view text) { return DurationPattern().Search(text); }
bool IsValidEmail(std::string_view text) {
    text = WithoutFinalNewline(text);
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos) return false;
    // Words of address characters, one dot between two.
    const std::string_view local = text.substr(0, at), domain = text.substr(at + 1);
    // True while the current word has no character yet. This one flag refuses a leading dot, two
    // dots in a row, a trailing dot and an empty local part.
    bool wordStart = true;
    for (char c : local) {
        if (c == '.') {
            if (wordStart) return false;
            wordStart = true;
        } else if (IsAddressCharacter(c)) {
            wordStart = false;
        } else {
            return false;
        }
    }
    if (wordStart) return false;
    // Labels of 1 to 63 letters, digits and hyphens, neither first nor last a hyphen, one dot between two.
    std::size_t label = 0;
    // Runs one step past the last character so that the end of the text closes the final label
    // just as a dot does. An empty domain is therefore refused as an empty label.
    for (std::size_t i = 0; i <= domain.size(); ++i) {
        if (i == domain.size() || domain[i] == '.') {
            // The zero test must come first: at i = 0 it stops the evaluation before domain[i - 1]
            // is read.
            if (label == 0 || domain[i - 1] == '-') return false;
            label = 0;
            continue;
        }
        const char c = domain[i];
        // The label is counted inside the condition, after the hyphen test that needs the old
        // count. The 63rd character passes and the 64th fails. A second "@" is refused here too.
        if (!(IsAlnum(c) || c == '-') || (label == 0 && c == '-') || ++label > 63) return false;
    }
    return true;
}
bool IsValidIdnEmail(std::string_view text) { return IdnEmailPattern().Search(text); }
bool IsValidHostname(std::string_view text) { return HostnamePattern().Search(text); }
bool IsValidRelativeJsonPointer(std::string_view text) { return RelativeJsonPointerPattern().Search(text); }
bool IsValidIriReference(std::string_view text) { return IriReferencePattern().Search(text); }
bool IsValidUuid(std::string_view text) { return UuidPattern().Search(text); }

bool IsValidIdnHostname(std::string_view text) {
    std::u32string chars;
    if (!DecodeUtf8(text, chars)) return false;
    // These three ideographic and width variants of the full stop also separate labels; turning
    // them into "." first lets everything below look for a single separator.
    for (char32_t& c : chars)
        if (c == U'\u3002' || c == U'\uFF0E' || c == U'\uFF61') c = U'.';

    // Lengths are counted in UTF-16 units, so a character above U+FFFF counts as two.
    auto utf16Length = [](std::u32string_view s) {
        size_t n = 0;
        for (char32_t c : s) n += c > 0xFFFF ? 2 : 1;
        return n;
    };
    size_t length = utf16Length(chars);
    if (length < 1 || length > 253) return false;
    for (char32_t c : chars)
        if (c <= 0x1F || c == 0x7F || c == U' ') return false;
    if (chars.front() == U'.' || chars.back() == U'.') return false;
    if (chars.find(U"..") != std::u32string::npos) return false;

    // Labels.
    size_t start = 0;
    // The checks above rule out a final dot, so the last label ends at chars.size() and `start`
    // then becomes size + 1, which ends the loop. For "a.b" it takes the values 0, 2 and 4.
    while (start <= chars.size()) {
        size_t dot = chars.find(U'.', start);
        if (dot == std::u32string::npos) dot = chars.size();
        std::u32string_view label(chars.data() + start, dot - start);
        size_t labelLength = utf16Length(label);
        if (labelLength < 1 || labelLength > 63) return false;
        if (label.front() == U'-' || label.back() == U'-') return false;
        if (label.size() >= 4) {
            auto lower = [](char32_t c) { return (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c; };
            if (lower(label[0]) == U'x' && lower(label[1]) == U'n' && label[2] == U'-' && label[3] == U'-') {
                // The prefix is recognised in any case but accepted only in lower case, so
                // "XN--abc" is refused instead of passing as an ordinary label.
                if (label[0] != U'x' || label[1] != U'n') return false;
                if (label.size() < 5) return false;
                std::string rest;
                for (char32_t c : label.substr(4)) {
                    // Past this line each character is ASCII, so the cast to char loses nothing.
                    if (c > 0x7F) return false;
                    rest.push_back(static_cast<char>(c));
                }
                if (!PunycodeRestPattern().Search(rest)) return false;
            }
        }
        start = dot + 1;
    }

    // Context rules, character by character.
    for (size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i];
        // Neighbours are taken from the whole host, dots included; 0 stands in where there is
        // none.
        char32_t before = i > 0 ? chars[i - 1] : 0;
        bool hasAfter = i + 1 < chars.size();
        char32_t after = hasAfter ? chars[i + 1] : 0;
        switch (c) {
            case 0x0640: case 0x07FA: case 0x302E: case 0x3031: case 0x3032: case 0x3033:
            case 0x3034: case 0x3035: case 0x303B: case 0x303E: case 0x303F:
                return false;
            default:
                break;
        }
        if (i == 0 && (c == 0x0300 || c == 0x0488 || c == 0x0903)) return false;
        // U+00B7 is accepted only between two "l", as in "l·l". The next three rules likewise tie
        // a character to the one right after or before it.
        if (c == 0x00B7 && !(i > 0 && before == U'l' && hasAfter && after == U'l')) return false;
        if (c == 0x0375 && !(hasAfter && after >= 0x0370 && after <= 0x03FF)) return false;
        if ((c == 0x05F3 || c == 0x05F4) && !(i > 0 && before >= 0x0590 && before <= 0x05FF)) return false;
        if (c == 0x200D && !(i > 0 && before == 0x094D)) return false;
    }

    bool arabicIndic = false, extendedArabicIndic = false, katakanaMiddleDot = false, japanese = false;
    for (char32_t c : chars) {
        if (c >= 0x0660 && c <= 0x0669) arabicIndic = true;
        if (c >= 0x06F0 && c <= 0x06F9) extendedArabicIndic = true;
        // U+30FB lies inside the 0x30A0 to 0x30FF range below, so it has to be tested first;
        // otherwise the dot would itself count as the Japanese character it requires.
        if (c == 0x30FB)
            katakanaMiddleDot = true;
        else if ((c >= 0x3040 && c <= 0x309F) || (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF))
            japanese = true;
    }
    // The two digit sets may not be mixed anywhere in the host, even in different labels.
    if (arabicIndic && extendedArabicIndic) return false;
    if (katakanaMiddleDot && !japanese) return false;
    return true;
}

bool IsValidIri(std::string_view text) {
    if (!IriPattern().Search(text)) return false;
    std::vector<std::string_view> g;
    if (IriAuthorityPattern().Search(text, &g)) {
        std::string_view host = g[1];
        size_t at = host.rfind('@');
        // Drops user information, whose own colons would otherwise be counted as part of the host.
        if (at != std::string_view::npos) host = host.substr(at + 1);
        if ((host.empty() || host[0] != '[')) {
            size_t first = host.find(':');
            if (first != std::string_view::npos && host.find(':', first + 1) != std::string_view::npos)
                return false;
        }
    }
    return true;
}

// Only the expressions in braces are checked against a pattern; outside them, only unbalanced
// braces are refused. Braces do not nest.
bool IsValidUriTemplate(std::string_view text) {
    bool open = false;
    size_t expressionStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that the bytes of non-ASCII characters are not negative and do not fall
        // under the 0x20 test below.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '{') {
            if (open) return false;
            open = true;
            expressionStart = i + 1;
        } else if (c == '}') {
            if (!open) return false;
            std::string_view expression = text.substr(expressionStart, i - expressionStart);
            if (expression.empty() || !UriTemplateExpressionPattern().Search(expression)) return false;
            open = false;
        } else if (open && c <= 0x20) {
            // Needed besides the pattern, whose "$" also matches before a final newline and would
            // accept "{a\n}".
            return false;
        }
    }
    return !open;
}

// The JSON-pointer and URI syntax rules are those of the reference parser, used here as they stand.
bool IsValidJsonPointer(std::string_view text) { return jsonschema::IsValidJsonPointer(text); }

bool IsValidUriReference(std::string_view text) { return jsonschema::IsValidUriReference(text); }

// A text that is not UTF-8 is no URI: the scheme is looked for only in a well-formed text.
bool IsValidUri(std::string_view text) { return IsValidUtf8(text) && jsonschema::IsValidUri(text); }

bool IsValidRegex(std::string_view text) {
    try {
        auto compiled = CompiledPattern::Compile(text);
        if (!compiled) return false;
        // The answer of this search is ignored; what matters is whether the engine raises an error
        // while running the pattern, which the handler below turns into false.
        compiled->Search(std::string_view());
        return true;
    } catch (...) {
        return false;
    }
}

namespace {

using Test = bool (*)(std::string_view);
// Pairs a lower-case format name with its test. A new format needs only an entry in the table
// below.
struct KnownFormat {
    std::string_view name;
    Test test;
};
// In the order in which the name is compared.
constexpr KnownFormat kKnownFormats[] = {
    {"ipv4", IsValidIPv4},
    {"ipv6", IsValidIPv6},
    {"date-time", IsValidDateTime},
    {"duration", IsValidDuration},
    {"date", IsValidDate},
    {"time", IsValidTime},
    {"email", IsValidEmail},
    {"idn-email", IsValidIdnEmail},
    {"idn-hostname", IsValidIdnHostname},
    {"json-pointer", IsValidJsonPointer},
    {"uri-reference", IsValidUriReference},
    {"uri", IsValidUri},
    {"iri-reference", IsValidIriReference},
    {"iri", IsValidIri},
    {"uri-template", IsValidUriTemplate},
    {"relative-json-pointer", IsValidRelativeJsonPointer},
    {"regex", IsValidRegex},
    {"hostname", IsValidHostname},
    {"uuid", IsValidUuid},
};

// The names are in lower case; a name asked for is compared with ASCII letters in lower case, in place.
const KnownFormat* Find(std::string_view name) {
    for (const KnownFormat& f : kKnownFormats) {
        // Equal lengths are required before the characters are compared, which keeps f.name[i] in
        // range and stops "uri" from matching "uri-reference".
        if (f.name.size() != name.size()) continue;
        std::size_t i = 0;
        for (; i < name.size(); ++i) {
            const char c = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
            if (c != f.name[i]) break;
        }
        if (i == name.size()) return &f;
    }
    return nullptr;
}

}  // namespace

bool IsKnownFormat(std::string_view name) { return Find(name) != nullptr; }

// An unknown format accepts every value; callers that must tell it apart from a passed test can
// ask IsKnownFormat. The draft number has no influence on the result.
bool CheckFormat(std::string_view name, std::string_view value, int /*draft*/) {
    const KnownFormat* format = Find(name);
    return format == nullptr || format->test(value);
}

}  // namespace qvor::jsonschema::formats
