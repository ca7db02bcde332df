/*
 * Exercises URI references from text to parts and back, along with the functions for dot segments,
 * authorities, percent encoding and validity. TURIReference::New splits a text into five parts,
 * ResolveWith completes it from a base, Normalize brings it to a comparable form and Unsplit joins
 * the parts again. A part that is absent is an empty string. The tests share no state; several run
 * a table of inputs and print the input when a row fails.
 */
#include <gtest/gtest.h>

#include "jsonschema/URIReference.h"

using namespace qvor::jsonschema;

namespace {
// An input and its expected text. Resolution reads ref against a base; the dot segment and percent
// encoding tests reuse the type for a plain input.
struct ResolveCase {
    const char* ref;
    const char* expected;
};
}  // namespace

// For "../g" the last segment of the base path "/b/c/d;p" is dropped, giving "/b/c/../g" and then
// "/b/g". A ".." beyond the root is discarded, so "../../../g" ends at "/g".
TEST(URIReference, ResolvesTheStandardExamples) {
    const TURIReference base = TURIReference::New("http://a/b/c/d;p?q");
    const ResolveCase cases[] = {
        {"g:h", "g:h"},          {"g", "http://a/b/c/g"},        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"}, {"/g", "http://a/g"},          {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"}, {"g?y", "http://a/b/c/g?y"}, {"#s", "http://a/b/c/d;p?q#s"},
        {"g#s", "http://a/b/c/g#s"}, {"g?y#s", "http://a/b/c/g?y#s"}, {";x", "http://a/b/c/;x"},
        {"g;x", "http://a/b/c/g;x"}, {"", "http://a/b/c/d;p?q"},  {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},   {"..", "http://a/b/"},          {"../", "http://a/b/"},
        {"../g", "http://a/b/g"},  {"../..", "http://a/"},         {"../../", "http://a/"},
        {"../../g", "http://a/g"}, {"../../../g", "http://a/g"},   {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},   {"g.", "http://a/b/c/g."},      {".g", "http://a/b/c/.g"},
        {"g..", "http://a/b/c/g.."}, {"..g", "http://a/b/c/..g"},  {"./../g", "http://a/b/g"},
        {"./g/.", "http://a/b/c/g/"}, {"g/./h", "http://a/b/c/g/h"}, {"g/../h", "http://a/b/c/h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TURIReference::New(c.ref).ResolveWith(base).Unsplit(), c.expected) << c.ref;
    // A reference with its own authority takes nothing but the scheme from the base: the path
    // stays empty and does not become "/" or the path of the base.
    TURIReference g = TURIReference::New("//g").ResolveWith(base);
    EXPECT_EQ(g.FAuthority, "g");
    EXPECT_EQ(g.FPath, "");
}

TEST(URIReference, ParsesAndRenders) {
    TURIReference u = TURIReference::New("urn:uuid:0A1B2C3D-0000-4000-8000-000000000000");
    EXPECT_EQ(u.FScheme, "urn");
    EXPECT_EQ(u.FPath.rfind("uuid:", 0), 0u);
    // Only the first "?" starts the query, and later ones belong to it. The same holds for "#" and
    // the fragment.
    EXPECT_EQ(TURIReference::New("a?b?c").FQuery, "b?c");
    EXPECT_EQ(TURIReference::New("#x#y").FFragment, "x#y");
    // An empty authority is the same as none, so the two slashes are not written back. Empty
    // queries and fragments likewise lose their "?" and "#".
    EXPECT_EQ(TURIReference::New("file:///x").Unsplit(), "file:/x");
    EXPECT_EQ(TURIReference::New("http://h/p?#").Unsplit(), "http://h/p");
    EXPECT_THROW(TURIReference::New("C:\\dados\\schema.json"), ERFC3986Exception);
    try {
        TURIReference::New("a\\b");
    } catch (const ERFC3986Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid URI string: \"a\\b\"");
    }
}

TEST(URIReference, SplitsIntoItsFiveParts) {
    // The order of the delimiters decides: in "//h#f?x" the "?" comes after the "#" and belongs to
    // the fragment. A scheme must start with a letter, so "1s:p" is all path.
    const struct {
        const char* text;
        const char* scheme;
        const char* authority;
        const char* path;
        const char* query;
        const char* fragment;
    } cases[] = {
        {"//h?q#f", "", "h", "", "q", "f"},     {"//h#f?x", "", "h", "", "", "f?x"},
        {"s+.-1:p", "s+.-1", "", "p", "", ""},  {"1s:p", "", "", "1s:p", "", ""},
        {"s://a:1/p:q?r/s#t?u", "s", "a:1", "/p:q", "r/s", "t?u"},
    };
    for (const auto& c : cases) {
        TURIReference r = TURIReference::New(c.text);
        EXPECT_EQ(r.FScheme, c.scheme) << c.text;
        EXPECT_EQ(r.FAuthority, c.authority) << c.text;
        EXPECT_EQ(r.FPath, c.path) << c.text;
        EXPECT_EQ(r.FQuery, c.query) << c.text;
        EXPECT_EQ(r.FFragment, c.fragment) << c.text;
    }
}

TEST(URIReference, Normalises) {
    // Scheme and host go to lower case and dot segments are resolved, while query and fragment
    // keep their case. The port 80 stays, even though it is the default for http.
    TURIReference n = TURIReference::New("HTTP://HOST:80/a/./b/../c?Q=%7e#F").Normalize();
    EXPECT_EQ(n.FScheme, "http");
    EXPECT_EQ(n.FAuthority, "host:80");
    EXPECT_EQ(n.FPath, "/a/c");
    EXPECT_EQ(n.FQuery, "Q=~");
    EXPECT_EQ(n.FFragment, "F");
    // An escaped slash stays escaped, with its digits in upper case. Decoding it would split one
    // segment into two.
    EXPECT_EQ(TURIReference::New("http://h/a%2fb").Normalize().FPath, "/a%2Fb");
    EXPECT_EQ(TURIReference::New("http://us er:p w@h/").Normalize().FAuthority, "us%20er:p%20w@h");
    // The last "@" ends the user information, so the earlier one is escaped. A user without a
    // password still gets the ":".
    EXPECT_EQ(TURIReference::New("http://a@b@h/").Normalize().FAuthority, "a%40b:@h");
    EXPECT_EQ(TURIReference::New("http://u!$&'()*+,;=%2c:p!w:x%40@H/").Normalize().FAuthority,
              "u!$&'()*+,;=,:p!w%3Ax%40@h");
    EXPECT_TRUE(TURIReference::New("HTTP://H/a") == TURIReference::New("http://h/a"));
    EXPECT_EQ(NormalizeUri("HTTP://Example.COM/%7euser"), "http://example.com/~user");
}

TEST(URIReference, RemoveDotSegments) {
    // Empty and blank segments vanish along with the dots, and a lone "." or ".." becomes "/".
    const ResolveCase cases[] = {{"/a/b/c/./../../g", "/a/g"}, {"mid/content=5/../6", "mid/6"}, {"/a/b/", "/a/b/"},
                                 {"/.", "/"}, {".", "/"}, {"/../a", "/a"}, {"../a", "a"}, {"/a//", "/a/"}, {"", ""},
                                 {"..", "/"}, {"/a/..", "/"}, {"/a/b \t", "/a/b"}, {"/a/ /", "/a/"}};
    for (const auto& c : cases) EXPECT_EQ(RemoveDotSegments(c.ref), c.expected) << c.ref;
}

TEST(URIReference, SplitsAuthority) {
    std::string u, h, p;
    SplitAuthority("user:pw@[::1]:8080", u, h, p);
    EXPECT_EQ(u, "user:pw");
    EXPECT_EQ(h, "[::1]");
    EXPECT_EQ(p, "8080");
    SplitAuthority("host:99", u, h, p);
    EXPECT_EQ(h, "host");
    EXPECT_EQ(p, "99");
    // After the closing bracket only a ":" introduces a port, so "x:9" gives none. The "99" left
    // in p by the previous call must be cleared.
    SplitAuthority("[::1]x:9", u, h, p);
    EXPECT_EQ(h, "[::1]");
    EXPECT_EQ(p, "");
    SplitAuthority("host", u, h, p);
    EXPECT_EQ(h, "host");
    EXPECT_EQ(p, "");
}

TEST(URIReference, PercentEncoding) {
    EXPECT_EQ(PercentEncode("a b%", ""), "a%20b%25");
    EXPECT_EQ(PercentEncode("é", ""), "%E9");
    // Only valid escapes are touched: "%7e" is decoded, "%2f" gets upper case digits, and "%zz",
    // the blank and "é" pass through unchanged.
    EXPECT_EQ(NormalizePercentEncoding("%7e%2f%zz é"), "~%2F%zz é");
}

TEST(URIReference, ValidityChecks) {
    EXPECT_TRUE(IsValidJsonPointer(""));
    EXPECT_TRUE(IsValidJsonPointer("/"));
    EXPECT_TRUE(IsValidJsonPointer("/a~0b~1c"));
    EXPECT_FALSE(IsValidJsonPointer("a/b"));
    EXPECT_FALSE(IsValidJsonPointer("/a~2"));
    // A "~" is valid only before "0" or "1", so one at the very end fails too.
    EXPECT_FALSE(IsValidJsonPointer("/a~"));
    EXPECT_FALSE(IsValidUriReference("a b"));
    EXPECT_TRUE(IsValidUriReference("/caf\xC3\xA9?%zz"));
    EXPECT_FALSE(IsValidUriReference("C:\\x"));
    EXPECT_TRUE(IsValidUriReference(""));
    // The empty text is a valid reference but not a URI, which needs a scheme.
    EXPECT_FALSE(IsValidUri(""));
    EXPECT_TRUE(IsValidUri("mailto:x"));
}

// Characters are counted as UTF-16 code units, as the user information of an identifier is read: a "%" with a
// single character after it is escaped, and a code unit above 255 takes four digits, so that an escape read
// back is never taken for a shorter one followed by a digit.
TEST(URIReference, PercentEncodeCountsCodeUnitsNotBytes) {
    const ResolveCase cases[] = {
        {"%\xC3\xA9", "%25%E9"},           // "%é": one character after the "%"
        {"%\xC3\xA9x", "%%E9x"},          // two characters after it, not hexadecimal: the "%" kept
        {"\xC3\xBF", "%FF"},               // U+00FF
        {"\xC4\x80", "%0100"},             // U+0100
        {"\xD0\xB4", "%0434"},             // U+0434
        {"\xE2\x82\xAC", "%20AC"},         // U+20AC
        {"\xF0\x9F\x98\x80", "%D83D%DE00"}, // U+1F600, two code units
        {"%\xF0\x9F\x98\x80", "%%D83D%DE00"}, // so they follow a "%" as two characters
    };
    for (const auto& c : cases) EXPECT_EQ(PercentEncode(c.ref, ""), c.expected) << c.ref;
    const std::string key = NormalizeUri("http://\xD0\xB4@h/a");
    EXPECT_EQ(key, "http://%0434:@h/a");
    // Normalising twice must change nothing: "%0434" is not escaped again and no second ":" is
    // added.
    EXPECT_EQ(NormalizeUri(key), key);
}

TEST(URIReference, ResolvesAgainstABaseWithoutAPathOrADirectory) {
    // With an authority and no path, "g" gains a leading slash; without an authority it does not,
    // as in "x:g". A base path without a slash, "abc", has no directory to keep.
    const struct {
        const char* ref;
        const char* base;
        const char* expected;
    } cases[] = {
        {"g", "http://a", "http://a/g"}, {"g", "x:", "x:g"}, {"g", "abc", "g"}, {"g", "a/b", "a/g"}, {"?y", "http://a/b?q", "http://a/b?y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TURIReference::New(c.ref).ResolveWith(TURIReference::New(c.base)).Unsplit(), c.expected)
            << c.ref << " against " << c.base;
}

TEST(URIReference, SameOriginBySchemeAndAuthority) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"http://h/x", "http://h/y?q#f", true}, {"HTTP://H/x", "http://h/y", true}, {"http://h/x", "https://h/x", false},
        {"http://h/x", "http://g/x", false},    {"http://h/x", "http://h:8/x", false}, {"urn:a", "urn:b", true},
    };
    // The port counts as part of the authority, so "h" and "h:8" differ. Two "urn" references
    // match because both authorities are empty.
    for (const auto& c : cases) EXPECT_EQ(TURIReference::New(c.a).IsSameOrigin(TURIReference::New(c.b)), c.same) << c.a << " " << c.b;
}
