#include <gtest/gtest.h>

#include "jsonschema/URIReference.h"

using namespace qvor::jsonschema;

namespace {
struct ResolveCase {
    const char* ref;
    const char* expected;
};
}  // namespace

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
    TURIReference g = TURIReference::New("//g").ResolveWith(base);
    EXPECT_EQ(g.FAuthority, "g");
    EXPECT_EQ(g.FPath, "");
}

TEST(URIReference, ParsesAndRenders) {
    TURIReference u = TURIReference::New("urn:uuid:0A1B2C3D-0000-4000-8000-000000000000");
    EXPECT_EQ(u.FScheme, "urn");
    EXPECT_EQ(u.FPath.rfind("uuid:", 0), 0u);
    EXPECT_EQ(TURIReference::New("a?b?c").FQuery, "b?c");
    EXPECT_EQ(TURIReference::New("#x#y").FFragment, "x#y");
    EXPECT_EQ(TURIReference::New("file:///x").Unsplit(), "file:/x");
    EXPECT_EQ(TURIReference::New("http://h/p?#").Unsplit(), "http://h/p");
    EXPECT_THROW(TURIReference::New("C:\\dados\\schema.json"), ERFC3986Exception);
    try {
        TURIReference::New("a\\b");
    } catch (const ERFC3986Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid URI string: \"a\\b\"");
    }
}

TEST(URIReference, Normalises) {
    TURIReference n = TURIReference::New("HTTP://HOST:80/a/./b/../c?Q=%7e#F").Normalize();
    EXPECT_EQ(n.FScheme, "http");
    EXPECT_EQ(n.FAuthority, "host:80");
    EXPECT_EQ(n.FPath, "/a/c");
    EXPECT_EQ(n.FQuery, "Q=~");
    EXPECT_EQ(n.FFragment, "F");
    EXPECT_EQ(TURIReference::New("http://h/a%2fb").Normalize().FPath, "/a%2Fb");
    EXPECT_EQ(TURIReference::New("http://us er:p w@h/").Normalize().FAuthority, "us%20er:p%20w@h");
    EXPECT_EQ(TURIReference::New("http://a@b@h/").Normalize().FAuthority, "a%40b:@h");
    EXPECT_TRUE(TURIReference::New("HTTP://H/a") == TURIReference::New("http://h/a"));
    EXPECT_EQ(NormalizeUri("HTTP://Example.COM/%7euser"), "http://example.com/~user");
}

TEST(URIReference, RemoveDotSegments) {
    const ResolveCase cases[] = {{"/a/b/c/./../../g", "/a/g"}, {"mid/content=5/../6", "mid/6"}, {"/a/b/", "/a/b/"},
                                 {"/.", "/"}, {".", "/"}, {"/../a", "/a"}, {"../a", "a"}, {"/a//", "/a/"}, {"", ""}};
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
    SplitAuthority("host", u, h, p);
    EXPECT_EQ(h, "host");
    EXPECT_EQ(p, "");
}

TEST(URIReference, PercentEncoding) {
    EXPECT_EQ(PercentEncode("a b%", ""), "a%20b%25");
    EXPECT_EQ(PercentEncode("é", ""), "%E9");
    EXPECT_EQ(NormalizePercentEncoding("%7e%2f%zz é"), "~%2F%zz é");
}

TEST(URIReference, ValidityChecks) {
    EXPECT_TRUE(IsValidJsonPointer(""));
    EXPECT_TRUE(IsValidJsonPointer("/"));
    EXPECT_TRUE(IsValidJsonPointer("/a~0b~1c"));
    EXPECT_FALSE(IsValidJsonPointer("a/b"));
    EXPECT_FALSE(IsValidJsonPointer("/a~2"));
    EXPECT_FALSE(IsValidJsonPointer("/a~"));
    EXPECT_FALSE(IsValidUriReference("a b"));
    EXPECT_FALSE(IsValidUriReference("C:\\x"));
    EXPECT_TRUE(IsValidUriReference(""));
    EXPECT_FALSE(IsValidUri(""));
    EXPECT_TRUE(IsValidUri("mailto:x"));
}
