// Tests of the content keywords over string instances.
#include <gtest/gtest.h>

#include "jsonschema/content/Content.h"

namespace qvor::jsonschema::content {
namespace {

// The check looks at characters and padding, not at the length: "abcdefg" passes with seven
// characters and "ab=" with one pad where a full group would need two. Refused are a third pad, a
// pad before the end, a space, and the URL variant's "-" and "_".
TEST(ContentEncoding, Base64TextIsTheAlphabetWithAtMostTwoPads) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},        {"eyJhIjoxfQ==", true}, {"abcdefg", true},  {"ab=", true},
        {"ab==", true},    {"ab===", false},       {"a=b", false},     {"ab cd", false},
        {"ab-_", false},   {"\xC3\xA9", false},
    };
    // Each text is tried under two spellings of the encoding name, whose case must not matter.
    for (const Case& c : cases) {
        EXPECT_EQ(CheckContentEncoding("base64", c.text), c.valid) << c.text;
        EXPECT_EQ(CheckContentEncoding("BASE64", c.text), c.valid) << c.text;
    }
}

// The text "===" would fail as base64, so passing here shows that the encoding name alone switches
// the check off.
TEST(ContentEncoding, OtherEncodingsAreNotChecked) {
    EXPECT_TRUE(CheckContentEncoding("quoted-printable", "not base64 at all ==="));
    EXPECT_TRUE(CheckContentEncoding("", "==="));
}

// The decoder skips a space and needs no padding, although the check above refuses a space. "QQ"
// carries 12 bits: the first eight make "A" and the last four are dropped.
TEST(ContentEncoding, DecoderIsLenient) {
    EXPECT_EQ(DecodeBase64("eyJhIjoxfQ=="), "{\"a\":1}");
    EXPECT_EQ(DecodeBase64("eyJh IjoxfQ"), "{\"a\":1}");
    EXPECT_EQ(DecodeBase64("QQ"), "A");
    EXPECT_EQ(DecodeBase64(""), "");
}

TEST(ContentMediaType, ApplicationJsonIsParsedAsOneValue) {
    EXPECT_TRUE(CheckContentMediaType("application/json", "{\"a\":1}", std::nullopt));
    EXPECT_TRUE(CheckContentMediaType("Application/JSON", "[1,2]", std::nullopt));
    EXPECT_FALSE(CheckContentMediaType("application/json", "{", std::nullopt));
    EXPECT_FALSE(CheckContentMediaType("Application/JSON", "{", std::nullopt));
    EXPECT_FALSE(CheckContentMediaType("application/json", "", std::nullopt));
    // Other media types, and media types with parameters, are not checked.
    EXPECT_TRUE(CheckContentMediaType("application/json; charset=utf-8", "{", std::nullopt));
    EXPECT_TRUE(CheckContentMediaType("text/plain", "{", std::nullopt));
}

// The cases follow the order of the steps: base64 check, decoding, UTF-8 check, then parsing.
// Failing either of the first two checks gives true, so only bytes that reach the parser can be
// refused as not JSON.
TEST(ContentMediaType, Base64ContentIsDecodedFirst) {
    // {"a":1} and {"a":  (not JSON) in base64.
    EXPECT_TRUE(CheckContentMediaType("application/json", "eyJhIjoxfQ==", "base64"));
    EXPECT_TRUE(CheckContentMediaType("application/json", "eyJhIjoxfQ==", "Base64"));
    EXPECT_FALSE(CheckContentMediaType("application/json", "eyJhIjo=", "base64"));
    // Not base64 text: left to the "contentEncoding" finding.
    EXPECT_TRUE(CheckContentMediaType("application/json", "{not base64}", "base64"));
    // Decoded bytes that are not UTF-8 (0xFF 0xFE): no finding.
    EXPECT_TRUE(CheckContentMediaType("application/json", "//4=", "base64"));
    // Another encoding leaves the text unchanged.
    EXPECT_FALSE(CheckContentMediaType("application/json", "eyJhIjoxfQ==", "quoted-printable"));
    EXPECT_TRUE(CheckContentMediaType("application/json", "{\"a\":1}", "quoted-printable"));
}

// The 600 brackets are balanced, so only their depth can make the reader refuse them.
TEST(ContentMediaType, NestingBeyondTheReaderLimitIsNotJson) {
    std::string deep = std::string(600, '[') + std::string(600, ']');
    EXPECT_FALSE(CheckContentMediaType("application/json", deep, std::nullopt));
}

}  // namespace
}  // namespace qvor::jsonschema::content
