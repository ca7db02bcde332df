// Format tests of the keyword "format": each case is one text under one format name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// pcre2.h needs the width defined before it is included; 8 selects the byte-based functions. The
// tests below take the option PCRE2_NO_AUTO_POSSESS from this header.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "jsonschema/formats/CompiledPattern.h"
#include "jsonschema/formats/Formats.h"

namespace qvor::jsonschema::formats {
namespace {

// A row of the tables below. The value is a std::string so that a row can build its text, such as
// a label of 63 letters.
struct FormatCase {
    const char* format;
    std::string value;
    bool valid;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase; without it a failing row would be shown as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.format << " \"" << c.value << "\""; }

class FormatCaseTest : public ::testing::TestWithParam<FormatCase> {};

// Each row must give the same answer under drafts 1 to 4, so a rule that depends on the draft
// cannot be written as a row and needs a test of its own.
TEST_P(FormatCaseTest, AnswersAsTheFormatRuleSays) {
    const FormatCase& c = GetParam();
    for (int draft = 1; draft <= 4; ++draft)
        EXPECT_EQ(CheckFormat(c.format, c.value, draft), c.valid) << "draft " << draft;
}

// Century years are leap only when divisible by 400, hence 2000 against 1900, and year 0000 is
// refused. Second 60 is judged in UTC: 15:59:60-08:00 is 23:59:60Z and passes, while
// 23:59:60+01:00 is 22:59:60Z and fails. A time needs an offset, at most 23:59. In a duration
// weeks stand alone, and "T" must be followed by a part.
const FormatCase kDates[] = {
    {"date", "2024-02-29", true},
    {"date", "2024-02-30", false},
    {"date", "2023-02-29", false},
    {"date", "2000-02-29", true},
    {"date", "1900-02-29", false},
    {"date", "0000-01-01", false},
    {"date", "2024-13-01", false},
    {"date", "2024-1-01", false},
    {"date", "2024-04-31", false},
    {"Date", "2024-02-30", false},
    {"DATE", "2024-12-31", true},
    {"date-time", "1998-12-31T23:59:60Z", true},
    {"date-time", "1998-12-31T15:59:60-08:00", true},
    {"date-time", "1998-12-31T23:59:60+01:00", false},
    {"date-time", "1998-12-31T22:59:60Z", false},
    {"date-time", "2024-01-01T10:00:00+24:00", false},
    {"date-time", "2024-01-01T10:00:00+23:60", false},
    {"date-time", "2024-01-01t10:00:00.123456z", true},
    {"date-time", "2024-02-30T10:00:00Z", false},
    {"date-time", "2024-01-01T24:00:00Z", false},
    {"date-time", "2024-01-01T10:00:00", false},
    {"date-time", "2024-01-01 10:00:00Z", false},
    {"time", "23:59:60Z", true},
    {"time", "12:00:00", false},
    {"time", "12:00:00.5+03:00", true},
    {"time", "22:59:60Z", false},
    {"time", "01:29:60+01:30", true},
    {"time", "12:00:60+01:00", false},
    {"time", "12:00:00+24:00", false},
    {"duration", "P1W", true},
    {"duration", "P", false},
    {"duration", "PT", false},
    {"duration", "P1Y2W", false},
    {"duration", "P1Y2M3DT4H5M6S", true},
    {"duration", "PT1H", true},
    {"duration", "P1DT", false},
};
// The first argument is the prefix of the test names and must differ between the suites. The rows
// are numbered by position, so a row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(DatesAndTimes, FormatCaseTest, ::testing::ValuesIn(kDates));

// In IPv6 "::" must stand for at least one group: "1::2:3:4:5:6:7" writes seven and passes, eight
// beside "::" fail, and a dotted IPv4 tail counts as two. A host label holds up to 63 characters
// with no hyphen at either end. Some characters of international names depend on their neighbours:
// U+00B7 needs an "l" on both sides, U+0375 a Greek letter after it, U+05F4 a Hebrew one before
// it, and U+200D a virama before it. U+3002 separates labels as a dot does.
const FormatCase kAddresses[] = {
    {"ipv4", "192.168.0.1", true},
    {"ipv4", "0.0.0.0", true},
    {"ipv4", "192.168.00.1", false},
    {"ipv4", "256.1.1.1", false},
    {"ipv4", "1.2.3", false},
    {"ipv4", "1.2.3.4.", false},
    {"ipv4", "", false},
    {"ipv4", "1.2.3.-4", false},
    {"ipv6", "::", true},
    {"ipv6", "1::", true},
    {"ipv6", "::ffff:192.168.0.1", true},
    {"ipv6", "1::2:3:4:5:6:7", true},
    {"ipv6", "1:2:3:4:5:6:7:8", true},
    {"ipv6", "1:2:3:4:5:6:1.2.3.4", true},
    {"ipv6", "1:2:3:4:5:6::1.2.3.4", false},
    {"ipv6", "::1.2.3.4", true},
    {"ipv6", "1::1.2.3.4", true},
    {"ipv6", "1::2:3:4:5:6:7:8", false},
    {"ipv6", "1:::2", false},
    {"ipv6", "1::2::3", false},
    {"ipv6", "fe80::1%eth0", false},
    {"ipv6", "1.2.3.4", false},
    {"ipv6", "12345::", false},
    {"ipv6", "1:2:3:4:5:6:7", false},
    {"ipv6", "", false},
    {"hostname", "example.com", true},
    {"hostname", "a.com.", false},
    {"hostname", "-a.com", false},
    {"hostname", "a-.com", false},
    {"hostname", std::string(63, 'a') + ".com", true},
    {"hostname", std::string(64, 'a') + ".com", false},
    {"hostname", "", false},
    {"idn-hostname", "xn--abc", true},
    {"idn-hostname", "XN--abc", false},
    {"idn-hostname", "xn--", false},
    {"idn-hostname", "xn--ABC", false},
    {"idn-hostname", "l\u00B7l", true},
    {"idn-hostname", "a\u00B7l", false},
    {"idn-hostname", "\u00B7l", false},
    {"idn-hostname", "\uC2E4\uB840.\uD14C\uC2A4\uD2B8", true},
    {"idn-hostname", "a\u3002b", true},
    {"idn-hostname", "a..b", false},
    {"idn-hostname", ".a", false},
    {"idn-hostname", "a b", false},
    {"idn-hostname", "-ab", false},
    {"idn-hostname", std::string(64, 'a'), false},
    {"idn-hostname", "a\u0640b", false},
    {"idn-hostname", "\u0300a", false},
    {"idn-hostname", "\u03B1\u0375\u03B2", true},
    {"idn-hostname", "a\u0375b", false},
    {"idn-hostname", "\u0375\u03B2", true},
    {"idn-hostname", "\u03B1\u0375b", false},
    {"idn-hostname", "\u05D0\u05F4", true},
    {"idn-hostname", "\u05F4\u05D0", false},
    {"idn-hostname", "\u094D\u200D", true},
    {"idn-hostname", "a\u200D", false},
    {"idn-hostname", "\u0660\u06F0", false},
    {"idn-hostname", "\u0660\u0661", true},
    {"idn-hostname", "\u30FB\u3041", true},
    {"idn-hostname", "a\u30FB", false},
    {"email", "joe.bloggs@example.com", true},
    {"email", "joe..bloggs@example.com", false},
    {"email", "joe@[127.0.0.1]", false},
    {"email", "no-at-sign", false},
    {"idn-email", "\uC2E4\uB840@\uC2E4\uB840.\uD14C\uC2A4\uD2B8", true},
    {"idn-email", "a b@example.com", false},
};
INSTANTIATE_TEST_SUITE_P(AddressesAndHosts, FormatCaseTest, ::testing::ValuesIn(kAddresses));

// An absolute "uri" or "iri" needs a scheme, which the reference forms may omit, and an IPv6 host
// needs brackets. Template braces must pair without nesting, and a space is refused only inside
// them. In a JSON pointer "~" must be followed by 0 or 1. A relative pointer starts with a number
// without leading zeros. The regex "a{2,1}" fails because its bounds are reversed.
const FormatCase kReferences[] = {
    {"iri", "x://[::1]/", true},
    {"iri", "x://::1/", false},
    {"iri", "http://\u00E9x.com/\u00E7", true},
    {"iri", "http://user@[::1]:80/", true},
    {"iri", "x://u@a:b:c@[::1]/", true},
    {"iri", "//example.com", false},
    {"iri", "http://a b", false},
    {"iri-reference", "\u00E9t\u00E9", true},
    {"iri-reference", "", false},
    {"iri-reference", "a^b", false},
    {"uri", "mailto:x", true},
    {"uri", "", false},
    {"uri", "//example.com/a", false},
    {"uri", "http://a/b c", false},
    {"uri", "c:\\windows", false},
    {"uri-reference", "", true},
    {"uri-reference", "a b", false},
    {"uri-reference", "a\\b", false},
    {"uri-reference", "../x?y#z", true},
    {"uri-reference", "a\x7F", false},
    {"uri-template", "{var}", true},
    {"uri-template", "{+path}/x", true},
    {"uri-template", "a b", true},
    {"uri-template", "http://x/{a,b:3,c*}", true},
    {"uri-template", "{}", false},
    {"uri-template", "{a{b}}", false},
    {"uri-template", "{a{b}", false},
    {"uri-template", "a}", false},
    {"uri-template", "{a", false},
    {"uri-template", "{a b}", false},
    {"json-pointer", "", true},
    {"json-pointer", "/", true},
    {"json-pointer", "/a~0b~1c", true},
    {"json-pointer", "a/b", false},
    {"json-pointer", "/a~2", false},
    {"json-pointer", "/a~", false},
    {"json-pointer", "/a~/b", false},
    {"relative-json-pointer", "0", true},
    {"relative-json-pointer", "1#", true},
    {"relative-json-pointer", "2/a~1b", true},
    {"relative-json-pointer", "01", false},
    {"relative-json-pointer", "/a", false},
    {"uuid", "2eb8aa08-aa98-11ea-b4aa-73b441d16380", true},
    {"uuid", "2EB8AA08-AA98-11EA-B4AA-73B441D16380", true},
    {"uuid", "2eb8aa08aa9811eab4aa73b441d16380", false},
    {"regex", "^[a-z]+$", true},
    {"regex", "[", false},
    {"regex", "(?<n>a)\\k<n>", true},
    {"regex", "a{2,1}", false},
};
INSTANTIATE_TEST_SUITE_P(ReferencesAndPatterns, FormatCaseTest, ::testing::ValuesIn(kReferences));

// An unknown format gives no finding, so a true answer from CheckFormat does not show that the
// name was recognised; IsKnownFormat tells the two apart.
TEST(FormatNames, UnknownNamesPassAndKnownNamesIgnoreAsciiCase) {
    EXPECT_TRUE(CheckFormat("foo", "anything", 2));
    EXPECT_TRUE(CheckFormat("123", "x", 2));
    EXPECT_FALSE(IsKnownFormat("foo"));
    for (const char* name : {"ipv4", "IPv6", "date-time", "duration", "date", "time", "email", "idn-email",
                             "idn-hostname", "json-pointer", "uri-reference", "uri", "iri-reference", "iri",
                             "uri-template", "relative-json-pointer", "regex", "HostName", "uuid"})
        EXPECT_TRUE(IsKnownFormat(name)) << name;
}

// The arguments are the offset as written, the local hour and minute, then the offset's hours and
// minutes as text. Local time less the offset must be 23:59, wrapping at midnight: 00:59 at +01:00
// is 23:59 of the day before, and 15:59 at -08:00 is 23:59 of the same day. An offset hour of 24,
// or one that is not a number, gives false and not an exception.
TEST(FormatLeapSecond, OnlyAtTheLastMinuteOfTheDayInUtc) {
    EXPECT_TRUE(IsLeapSecondAllowed("Z", 23, 59, "", ""));
    EXPECT_TRUE(IsLeapSecondAllowed("z", 23, 59, "", ""));
    EXPECT_FALSE(IsLeapSecondAllowed("Z", 22, 59, "", ""));
    EXPECT_TRUE(IsLeapSecondAllowed("+01:00", 0, 59, "01", "00"));
    EXPECT_TRUE(IsLeapSecondAllowed("-08:00", 15, 59, "08", "00"));
    EXPECT_FALSE(IsLeapSecondAllowed("+24:00", 23, 59, "24", "00"));
    EXPECT_FALSE(IsLeapSecondAllowed("+xx:00", 23, 59, "xx", "00"));
}

TEST(FormatRegex, AHostilePatternEndsWithinTheLimitsAsInvalidOrValidButNeverHangs) {
    // Compiling and matching against the empty text: the result of the match does not matter.
    EXPECT_TRUE(IsValidRegex("(a+)+$"));
    EXPECT_TRUE(IsValidRegex(""));
    // These 300 nested groups are balanced, so only a limit on depth can make them invalid.
    EXPECT_FALSE(IsValidRegex(std::string(300, '(') + std::string(300, ')')));
}

TEST(FormatPatterns, ABacktrackingBlowUpEndsAtTheMatchLimitAsAClearError) {
    auto pattern = CompiledPattern::Compile("(a+)+$");
    ASSERT_TRUE(pattern.has_value());
    // The 40 letters can be split among the nested repeats in 2^39 ways, and the "!" makes each of
    // them fail. Running out of the match limit must raise an error, because answering "no match"
    // would report a verdict that was never reached.
    EXPECT_THROW(pattern->Search(std::string(40, 'a') + "!"), EFormatError);
    // Long texts under the built-in patterns end quickly.
    EXPECT_FALSE(IsValidIdnEmail("a@" + std::string(20000, '1') + "!"));
    EXPECT_FALSE(IsValidHostname(std::string(20000, 'a') + "-"));
}

// The date and e-mail checks read a text as these patterns do (the date then a real one), on every text of up to
// six characters of an alphabet of their edges.
TEST(FormatPatterns, DateAndEmailAnswerAsTheirPatterns) {
    // The pattern settles only the shape and the ranges 01-12 and 01-31. It accepts 2024-02-30 and
    // year 0000, which the comparison below has to exclude by other means.
    auto date = CompiledPattern::Compile(R"(^([0-9]{4})-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$)");
    auto email = CompiledPattern::Compile(
        R"(^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*@(?:(?!-)[A-Za-z0-9-]{1,63}(?<!-))(?:\.(?:(?!-)[A-Za-z0-9-]{1,63}(?<!-)))*$)");
    ASSERT_TRUE(date && email);
    // The "!" is allowed before the "@" but not after it, and \xC3 alone is a UTF-8 lead byte
    // without its continuation, so texts that are not UTF-8 are covered too.
    const std::string alphabet = "a-.@\n!\xC3";
    // For each length n, total is 7^n, the number of texts of that length: 137257 over the lengths
    // 0 to 6. A longer alphabet multiplies this quickly.
    for (std::size_t n = 0, total = 1; n <= 6; ++n, total *= alphabet.size())
        for (std::size_t k = 0; k < total; ++k) {
            std::string text;
            // Reads k as a number in base 7, lowest digit first, each digit choosing a character.
            // For n = 2, k = 9 has the digits 2 and 1, which gives ".-".
            for (std::size_t v = k, i = 0; i < n; ++i, v /= alphabet.size()) text += alphabet[v % alphabet.size()];
            ASSERT_EQ(IsValidEmail(text), email->Search(text)) << "\"" << text << "\"";
        }
    // The longest label allowed; the texts below use it as it is and with one letter more. The
    // last text gives its length because a NUL would otherwise end it.
    const std::string label63(63, 'b');
    for (const std::string& text : std::vector<std::string>{std::string("a@b"), std::string("a.b@c.d\n"), std::string("a@b\n\n"), std::string("\na@b"), "a@" + label63,
          "a@" + label63 + "b", "a@x." + label63 + ".y", "a@-b", "a@b-", "a@b-c.d", ".a@b", "a.@b", "a@b..c", "a@.b",
          "a@b.", "a@@b", "a@b@c", "é@b", "a@bé", "{|}~@x-1", "a b@c", "a@b c", std::string("a@b\0", 4)})
        EXPECT_EQ(IsValidEmail(text), email->Search(text)) << "\"" << text << "\"";
    // Covers what the short alphabet cannot: each field just outside its range, one and two final
    // newlines, a leading newline, and a full-width digit, which [0-9] does not match.
    for (const char* text : {"2024-02-29", "2024-02-29\n", "2024-02-29\n\n", "\n2024-02-29", "2024-02-30", "2024-00-10",
                             "2024-10-00", "2024-12-31", "2024-13-01", "2024-01-32", "0000-01-01", "9999-12-31", "2024-1-01",
                             "2024/01/01", "２024-01-01", "2024-01-1a", " 2024-01-01", "20240-01-01", "", "\n"}) {
        std::vector<std::string_view> g;
        // The order matters, since the groups can be read only after a match. The year test
        // excludes 0000, and CheckFormat decides whether the day exists. The date is rebuilt from
        // its groups, so a final newline that "$" let through is not passed on: "2024-02-29\n" is
        // checked as "2024-02-29".
        const bool byPattern = date->Search(text, &g) && std::stoi(std::string(g[1])) >= 1 &&
                               CheckFormat("date", std::string(g[1]) + "-" + std::string(g[2]) + "-" + std::string(g[3]), 4);
        EXPECT_EQ(IsValidDate(text), byPattern) << "\"" << text << "\"";
    }
}

TEST(FormatPatterns, TextsThatAreNotUtf8NeverMatch) {
    // The literal is split because a hex escape takes every hex digit after it, and "b" would be
    // read as part of it.
    EXPECT_FALSE(IsValidIriReference("a\xFF" "b"));
    EXPECT_FALSE(IsValidIdnHostname("a\xC3"));
}

// The usual schema patterns are searched without the engine on ASCII texts; compiled with an option that
// changes nothing of the verdict (no auto-possessification), the engine answers every text for comparison.
TEST(FormatPatterns, PlainPatternsAnswerAsTheEngine) {
    // Each pattern here must compile to the plain form. Among the edges are "-" as a literal at
    // either end of a class and as the start of the range "--/", a count of zero, lazy repeats,
    // which change the extent of a match but not whether there is one, and negated classes, which
    // accept a newline.
    const char* const plain[] = {
        "^[0-9]{4}$", "^[A-Z]{2}$", "^[0-9]{1,6}$", "^[A-Za-z ]+$", "^[0-9]{2}/[0-9]{4}$", "^[A-Z0-9]{6,10}$",
        "^[a-z_]+$", "^[0-9]{3}\\.[0-9]{3}$", "^[0-9]{5}-[0-9]{3}$", "^\\d+$", "\\d", "^a*$", "a+b", "^.?.$", "^$", "",
        "b$", "^a.c", "[^a-c]", "^[^\\x09\\x0A\\x0B\\x0C\\x0D\\x20\\xA0\\x{1680}\\x{2000}-\\x{200A}\\x{FEFF}]+$",
        "^[-a]$", "^[a-]$", "^[--/]+$", "^[\\w.-]+@[\\w-]+\\.[a-z]{2,}$", "^\\W\\D$", "^x{0}y{2,}z?$",
        "^a+?b*?$", "^[\\d_]{2}$", "^[\\x41-\\x43]$", "^\\.\\-\\/$", "^[é-]$", "^é?a$", "^[\\t\\n\\r\\f]$",
        // Runs of items that may be left out, beside one another and after repeated items.
        "^a?1?_?-?.$", "a?1?_?", "^a*1?_?-+ ?$", "^[a1]{0,3}_?[-.]{2,4}$",
        // From "^" to "$": one class throughout, newlines among its characters.
        "^[a\\n]{1,3}$", "^[\\n1]+$", "^[1a]{2,}$", "^\\n{2}$",
    };
    // Many of these end in one or two newlines, since "$" accepts the end of the text and the
    // place before a final newline, and the plain search has to do the same.
    const char* const texts[] = {"", "1234", "12345", "123\n", "1234\n", "AB", "ab", "A1B2C3", "abc", "a_b",
                                 "123.456", "12345-678", "12/2024", "a", "aa", "aab", "ab\n", "b", "\n", "\n\n",
                                 "x y", "  ", "a\tb", "]a]", "-", "a-", "--.", "ab.c@d-e.gov", "!!", "!1", "yy", "yyz",
                                 "xyyy", "ab\r", "a\r\n", "a.c", "axc\n", "_1", "B", "D", "\t", "\r", "/", ".-/"};
    for (const char* pattern : plain) {
        auto fast = CompiledPattern::Compile(pattern);
        auto engine = CompiledPattern::Compile(pattern, PCRE2_NO_AUTO_POSSESS);
        ASSERT_TRUE(fast && engine) << pattern;
        // These two checks keep the comparison meaningful: if both objects used the engine, or
        // both the plain search, they would agree without proving anything.
        EXPECT_TRUE(fast->IsPlain()) << pattern;
        EXPECT_FALSE(engine->IsPlain()) << pattern;
        for (const char* text : texts) EXPECT_EQ(fast->Search(text), engine->Search(text)) << pattern << " on " << text;
        // Every text of up to five characters of a small alphabet.
        const std::string alphabet = "a1_-.\n ";
        // With seven characters this makes 19608 texts for each pattern. The alphabet has a
        // letter, a digit, the punctuation of the patterns, a space and a newline, so that
        // neighbouring items compete for the same characters.
        for (std::size_t n = 0, total = 1; n <= 5; ++n, total *= alphabet.size())
            for (std::size_t k = 0; k < total; ++k) {
                std::string text;
                for (std::size_t v = k, i = 0; i < n; ++i, v /= alphabet.size()) text += alphabet[v % alphabet.size()];
                // ASSERT stops at the first difference, where EXPECT could print thousands of
                // failures for one broken pattern.
                ASSERT_EQ(fast->Search(text), engine->Search(text)) << pattern << " on \"" << text << "\"";
            }
    }
    // Outside the plain form: groups, alternatives, anchors inside, possessive and odd quantifiers, POSIX classes.
    for (const char* pattern : {"(a)", "a|b", "a^b", "a$b", "a++", "a{,2}", "a{x}", "[[:alpha:]]", "\\bx", "\\sx",
                                "[a-c-e]", "[\\d-z]", "\\p{L}", "\\1", "a{2}{3}", "\\Qa\\E"})
        if (auto compiled = CompiledPattern::Compile(pattern)) {
            // Reached only for patterns that PCRE2 compiles. One it refuses, such as "\\1" without
            // a group to refer to, is passed over without a failure.
            EXPECT_FALSE(compiled->IsPlain()) << pattern;
        }
}

TEST(FormatPatterns, APlainPatternOnATextBeyondItsReachIsLeftToTheEngine) {
    // Four neighbouring repeats of one class can share a run of letters in many ways, yet the
    // pattern still counts as plain. Being plain therefore describes the form of the pattern and
    // does not promise that each text is answered without the engine.
    auto pattern = CompiledPattern::Compile("^[a]*[a]*[a]*[a]*b$");
    ASSERT_TRUE(pattern && pattern->IsPlain());
    EXPECT_FALSE(pattern->Search("aaaa"));
    EXPECT_TRUE(pattern->Search("aab"));
    // The engine's backtracking reaches its limit: the same clear error as before.
    EXPECT_THROW(pattern->Search(std::string(300, 'a') + "bb"), EFormatError);
    // Beyond ASCII: the engine, and a text that is not UTF-8 never matches.
    auto letters = CompiledPattern::Compile("^[^0-9]+$");
    // The class is negated, so it accepts letters beyond ASCII. The text below fails for its
    // encoding, not for a character the class excludes.
    EXPECT_TRUE(letters->Search("ação"));
    EXPECT_FALSE(letters->Search("a\xFF"));
}

}  // namespace
}  // namespace qvor::jsonschema::formats
