/*
 * Splits a URI reference at its delimiters into scheme, authority, path, query and fragment, and
 * builds normalised, resolved and rendered forms from those strings. From fills the parts without
 * decoding them; Normalize and ResolveWith return new values and leave their operands as they
 * were. The authority stays one string, taken apart on demand by SplitAuthority and SplitUserInfo.
 * Percent-encoding and its normalisation share one routine, told apart by the characters it keeps
 * and by whether it encodes the rest. An absent part and an empty one are both the empty string.
 */
#include "jsonschema/URIReference.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace qvor::jsonschema {

namespace {

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUnreserved(char c) { return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
constexpr std::string_view kSubDelims = "!$&'()*+,;=";

// Gives -1 for a character that is no hexadecimal digit; the caller tests both digits for >= 0
// before combining them.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Zeros pad the upper-case digits to at least minDigits: 0xA with 2 gives "%0A", 0x20AC with 4
// gives "%20AC".
void AppendHex(std::string& out, unsigned value, int minDigits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%%%0*X", minDigits, value);
    out += buf;
}

// Needs i < s.size() and moves i past the character read. The leading byte gives the length; a
// sequence cut off by the end of the text, or a byte that starts none, counts as one byte with its
// own value. E2 82 AC: (2 << 12) | (2 << 6) | 0x2C = 0x20AC.
unsigned DecodeUtf8At(const std::string& s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + len > s.size()) len = 1;
    unsigned cp = len == 1 ? c : (c & (0xFF >> (len + 1)));
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    return cp;
}

// Whether at least two UTF-16 code units follow position i: a character beyond the basic plane is two of them.
bool TwoCharactersFollow(const std::string& s, std::size_t i) {
    std::size_t j = i + 1;
    if (j >= s.size()) return false;
    // The left side moves j past the first character before the right side looks for a second one.
    // Either way the bytes at i + 1 and i + 2 exist, so the caller may index them.
    return DecodeUtf8At(s, j) >= 0x10000 || j < s.size();
}

// An escape of an allowed ASCII character is decoded and other escapes keep their value in upper
// case: "%7e" becomes "~", "%2f" becomes "%2F". Allowed are the unreserved characters and those in
// extra.
std::string EncodeOrNormalize(const std::string& text, std::string_view extra, bool encodeOthers) {
    std::string out;
    auto allowed = [&](char c) { return IsUnreserved(c) || extra.find(c) != std::string_view::npos; };
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '%' && TwoCharactersFollow(text, i)) {
            int h1 = HexValue(text[i + 1]), h2 = HexValue(text[i + 2]);
            if (h1 >= 0 && h2 >= 0) {
                char decoded = static_cast<char>(h1 * 16 + h2);
                if (static_cast<unsigned char>(decoded) < 128 && allowed(decoded)) {
                    out += decoded;
                } else {
                    out += '%';
                    out += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
                    out += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 2])));
                }
                i += 3;
                continue;
            }
            // Two characters follow but are not both hexadecimal digits: the "%" stays as it is,
            // so "%zz" is unchanged. A "%" too near the end falls through instead, and "100%"
            // becomes "100%25" when encoding.
            out += '%';
            ++i;
            continue;
        }
        if (static_cast<unsigned char>(c) < 128 && allowed(c)) {
            out += c;
            ++i;
            continue;
        }
        // Copying byte by byte lets multi-byte characters through unchanged when only escapes are
        // to be normalised.
        if (!encodeOthers) {
            out += c;
            ++i;
            continue;
        }
        unsigned cp = DecodeUtf8At(text, i);
        // Escapes hold UTF-16 code units, and a character beyond the basic plane needs two:
        // U+1F600 leaves 0xF600, which gives "%D83D%DE00".
        if (cp >= 0x10000) {
            cp -= 0x10000;
            AppendHex(out, 0xD800 + (cp >> 10), 4);
            AppendHex(out, 0xDC00 + (cp & 0x3FF), 4);
        } else {
            AppendHex(out, cp, cp > 0xFF ? 4 : 2);
        }
    }
    return out;
}

}  // namespace

TURIReference TURIReference::From(std::string_view uri, std::string_view encoding) {
    TURIReference r;
    if (uri.empty()) return r;
    if (uri.find('\\') != std::string_view::npos)
        throw ERFC3986Exception("Invalid URI string: \"" + std::string(uri) + "\"");
    std::size_t pos = 0;
    if (IsAlpha(uri[0])) {
        std::size_t i = 1;
        while (i < uri.size() && (IsAlpha(uri[i]) || IsDigit(uri[i]) || uri[i] == '+' || uri[i] == '-' || uri[i] == '.'))
            ++i;
        // Without the colon the letters read so far belong to the path: "a/b:c" stops at "/" and
        // has no scheme.
        if (i < uri.size() && uri[i] == ':') {
            r.FScheme = std::string(uri.substr(0, i));
            pos = i + 1;
        }
    }
    if (uri.substr(pos, 2) == "//") {
        std::size_t e = uri.find_first_of("/?#", pos + 2);
        if (e == std::string_view::npos) e = uri.size();
        r.FAuthority = std::string(uri.substr(pos + 2, e - pos - 2));
        pos = e;
    }
    // Searching for both marks at once leaves a "?" behind the "#" to the fragment.
    std::size_t e = uri.find_first_of("?#", pos);
    if (e == std::string_view::npos) e = uri.size();
    r.FPath = std::string(uri.substr(pos, e - pos));
    pos = e;
    if (pos < uri.size() && uri[pos] == '?') {
        std::size_t f = uri.find('#', pos + 1);
        if (f == std::string_view::npos) f = uri.size();
        r.FQuery = std::string(uri.substr(pos + 1, f - pos - 1));
        pos = f;
    }
    if (pos < uri.size() && uri[pos] == '#') r.FFragment = std::string(uri.substr(pos + 1));
    r.FEncoding = std::string(encoding);
    return r;
}

// A part that is empty is left out with its delimiter, so "a?" comes back as "a".
std::string TURIReference::Unsplit() const {
    std::string s;
    if (!FScheme.empty()) s += FScheme + ":";
    if (!FAuthority.empty()) s += "//" + FAuthority;
    s += FPath;
    if (!FQuery.empty()) s += "?" + FQuery;
    if (!FFragment.empty()) s += "#" + FFragment;
    return s;
}

TURIReference TURIReference::Normalize() const {
    TURIReference r;
    r.FScheme = Lower(FScheme);
    if (!FAuthority.empty()) {
        std::string ui, host, port, user, pass;
        SplitAuthority(FAuthority, ui, host, port);
        SplitUserInfo(ui, user, pass);
        std::string a;
        // The colon is written even without a password, so "user@h" and "user:@h" both normalise
        // to "user:@h".
        if (!ui.empty()) {
            if (!user.empty()) a += PercentEncode(user, kSubDelims);
            a += ":";
            if (!pass.empty()) a += PercentEncode(pass, kSubDelims);
            a += "@";
        }
        a += Lower(host);
        // The port is copied as text and no default port is dropped; "h:" loses its empty port and
        // becomes "h".
        if (!port.empty()) a += ":" + port;
        r.FAuthority = a;
    }
    r.FPath = NormalizePercentEncoding(RemoveDotSegments(FPath));
    r.FQuery = NormalizePercentEncoding(FQuery);
    r.FFragment = NormalizePercentEncoding(FFragment);
    r.FEncoding = FEncoding;
    return r;
}

// This object is the reference and b the base. The first part that the reference has, in the order
// scheme, authority, path, decides how much is taken from the base.
TURIReference TURIReference::ResolveWith(const TURIReference& b) const {
    TURIReference t;
    if (!FScheme.empty()) {
        t.FScheme = FScheme;
        t.FAuthority = FAuthority;
        t.FPath = RemoveDotSegments(FPath);
        t.FQuery = FQuery;
    } else if (!FAuthority.empty()) {
        t.FAuthority = FAuthority;
        t.FPath = RemoveDotSegments(FPath);
        t.FQuery = FQuery;
        t.FScheme = b.FScheme;
    } else if (FPath.empty()) {
        // For "?q" or "#x" the base path is taken over untouched, and its query too unless the
        // reference brings one.
        t.FScheme = b.FScheme;
        t.FAuthority = b.FAuthority;
        t.FPath = b.FPath;
        t.FQuery = FQuery.empty() ? b.FQuery : FQuery;
    } else if (FPath[0] == '/') {
        t.FScheme = b.FScheme;
        t.FAuthority = b.FAuthority;
        t.FPath = RemoveDotSegments(FPath);
        t.FQuery = FQuery;
    } else {
        std::string merged = (!b.FAuthority.empty() && b.FPath.empty()) ? "/" + FPath : MergePaths(b.FPath, FPath);
        t.FScheme = b.FScheme;
        t.FAuthority = b.FAuthority;
        t.FPath = RemoveDotSegments(merged);
        t.FQuery = FQuery;
    }
    // The base's fragment is never inherited.
    t.FFragment = FFragment;
    t.FEncoding = FEncoding;
    return t;
}

// Replaces the five parts and keeps just the encoding of this object.
TURIReference TURIReference::CopyWith(std::string scheme, std::string authority, std::string path, std::string query,
                                      std::string fragment) const {
    TURIReference r;
    r.FScheme = std::move(scheme);
    r.FAuthority = std::move(authority);
    r.FPath = std::move(path);
    r.FQuery = std::move(query);
    r.FFragment = std::move(fragment);
    r.FEncoding = FEncoding;
    return r;
}

// The authority is compared whole, so user info and port count as well. Equal raw parts spare the
// normalising.
bool TURIReference::IsSameOrigin(const TURIReference& o) const {
    if (FScheme == o.FScheme && FAuthority == o.FAuthority) return true;
    TURIReference a = Normalize(), b = o.Normalize();
    return a.FScheme == b.FScheme && a.FAuthority == b.FAuthority;
}

std::string TURIReference::UserInfo() const {
    std::string u, h, p;
    SplitAuthority(FAuthority, u, h, p);
    return u;
}
// The brackets of an IP literal stay in the result: "[::1]:80" gives "[::1]".
std::string TURIReference::Host() const {
    std::string u, h, p;
    SplitAuthority(FAuthority, u, h, p);
    return h;
}
std::string TURIReference::Port() const {
    std::string u, h, p;
    SplitAuthority(FAuthority, u, h, p);
    return p;
}

// FEncoding takes no part in the comparison. Normalising is left for references whose raw parts
// differ.
bool operator==(const TURIReference& a, const TURIReference& b) {
    auto same = [](const TURIReference& x, const TURIReference& y) {
        return x.FScheme == y.FScheme && x.FAuthority == y.FAuthority && x.FPath == y.FPath && x.FQuery == y.FQuery &&
               x.FFragment == y.FFragment;
    };
    return same(a, b) || same(a.Normalize(), b.Normalize());
}

std::string NormalizeUri(std::string_view uri) { return TURIReference::New(uri).Normalize().Unsplit(); }

// Works on a list of segments, where a leading "/" shows up as an empty first segment. "/a/b/../c"
// becomes "/a/c".
std::string RemoveDotSegments(const std::string& path) {
    if (path.empty()) return path;
    std::vector<std::string> segs;
    {
        std::size_t start = 0;
        while (true) {
            std::size_t p = path.find('/', start);
            if (p == std::string::npos) {
                if (start < path.size()) segs.push_back(path.substr(start));
                break;
            }
            segs.push_back(path.substr(start, p - start));
            start = p + 1;
        }
    }
    std::vector<std::string> out;
    for (const auto& s : segs) {
        if (s == ".") continue;
        if (s == "..") {
            // A ".." with nothing left to remove is ignored, so "../a" gives "a".
            if (!out.empty()) out.pop_back();
            continue;
        }
        out.push_back(s);
    }
    // Trailing slashes, spaces and control characters are trimmed after the join; a final slash is
    // put back below when the input calls for it.
    std::string r;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i) r += '/';
        r += out[i];
    }
    while (!r.empty() && (r.back() == '/' || static_cast<unsigned char>(r.back()) <= 32)) r.pop_back();
    // Surplus ".." segments can remove the empty first segment and with it the root: "/a/../../b"
    // joins to "b" and needs its slash again.
    if (path[0] == '/' && !r.empty() && r[0] != '/') r = "/" + r;
    auto endsWith = [&](std::string_view suf) {
        return path.size() >= suf.size() && path.compare(path.size() - suf.size(), suf.size(), suf) == 0;
    };
    if (r.empty() || r.back() != '/') {
        // A path that ends in a dot segment names a directory: "/a/b/.." gives "/a/". This also
        // restores "/" itself, which joins to an empty text.
        if (endsWith("/.") || endsWith("/..") || endsWith("/") || path == "." || path == "..") r += '/';
    }
    return r;
}

// Replaces what follows the last slash of the base: "/a/b" and "c" give "/a/c". Dot segments are
// left to the caller.
std::string MergePaths(const std::string& basePath, const std::string& refPath) {
    std::size_t p = basePath.rfind('/');
    if (basePath.empty() || p == std::string::npos) return refPath;
    return basePath.substr(0, p + 1) + refPath;
}

// The outputs are cleared before the authority is read, so none of them may be the same string as
// it. The last "@" ends the user info: "u@x@h" gives "u@x" and "h".
void SplitAuthority(const std::string& authority, std::string& userInfo, std::string& host, std::string& port) {
    userInfo.clear();
    host.clear();
    port.clear();
    std::string rest = authority;
    std::size_t at = authority.rfind('@');
    if (at != std::string::npos) {
        userInfo = authority.substr(0, at);
        rest = authority.substr(at + 1);
    }
    if (!rest.empty() && rest[0] == '[') {
        std::size_t close = rest.rfind(']');
        if (close != std::string::npos && close != 0) {
            host = rest.substr(0, close + 1);
            std::string after = rest.substr(close + 1);
            if (!after.empty() && after[0] == ':') port = after.substr(1);
            return;
        }
    }
    std::size_t c = rest.rfind(':');
    std::size_t firstClose = rest.find(']');
    // A colon with a "]" behind it lies inside brackets and starts no port.
    if (c == std::string::npos || (firstClose != std::string::npos && firstClose >= c)) {
        host = rest;
        return;
    }
    host = rest.substr(0, c);
    port = rest.substr(c + 1);
}

// Splits at the first colon, so a password may hold more of them: "u:p:q" gives "u" and "p:q".
void SplitUserInfo(const std::string& userInfo, std::string& user, std::string& password) {
    std::size_t c = userInfo.find(':');
    if (c == std::string::npos) {
        user = userInfo;
        password.clear();
    } else {
        user = userInfo.substr(0, c);
        password = userInfo.substr(c + 1);
    }
}

std::string PercentEncode(const std::string& text, std::string_view extra) { return EncodeOrNormalize(text, extra, true); }
std::string NormalizePercentEncoding(const std::string& text) { return EncodeOrNormalize(text, {}, false); }

// The empty pointer is valid, others start with "/". Each "~" must be followed by 0 or 1: "/a~1b"
// passes, "/a~" does not.
bool IsValidJsonPointer(std::string_view text) {
    if (text.empty()) return true;
    if (text[0] != '/') return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '~') {
            if (i + 1 >= text.size() || (text[i + 1] != '0' && text[i + 1] != '1')) return false;
        }
    }
    return true;
}

// Spaces and control characters are refused here because the parser lets them through; its own
// objection is the backslash. The unsigned cast lets UTF-8 bytes from 0x80 up pass. An empty text
// is a valid reference.
bool IsValidUriReference(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 32 || c == 0x7F) return false;
    try {
        (void)TURIReference::New(text).Normalize();
        return true;
    } catch (const ERFC3986Exception&) {
        return false;
    }
}

bool IsValidUri(std::string_view text) {
    if (!IsValidUriReference(text)) return false;
    // This second parse cannot meet a backslash, as the check above has returned by then. An empty
    // text fails here for want of a scheme.
    return !TURIReference::New(text).FScheme.empty();
}

}  // namespace qvor::jsonschema
