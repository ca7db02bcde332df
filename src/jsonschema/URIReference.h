#pragma once
// URI references after RFC 3986: split into five parts, rendered back, normalised and resolved
// against a base. The registry files resources under NormalizeUri of their base URI.
#include <string>
#include <string_view>

#include "jsonschema/Types.h"

namespace qvor::jsonschema {

// Raised by the parser for a text that holds a backslash: "Invalid URI string: "<text>"". One of the
// validator's general errors, so it reaches the caller of a validation as it was raised.
class ERFC3986Exception : public EJsonSchemaError {
public:
    using EJsonSchemaError::EJsonSchemaError;
};

struct TURIReference {
    std::string FScheme;
    std::string FAuthority;
    std::string FPath;
    std::string FQuery;
    std::string FFragment;
    std::string FEncoding;

    static TURIReference From(std::string_view uri, std::string_view encoding);
    static TURIReference New(std::string_view uri) { return From(uri, "utf-8"); }

    std::string Unsplit() const;
    bool IsAbsolute() const { return !FScheme.empty() && FFragment.empty(); }
    TURIReference Normalize() const;
    TURIReference ResolveWith(const TURIReference& base) const;
    TURIReference CopyWith(std::string scheme, std::string authority, std::string path, std::string query,
                           std::string fragment) const;
    bool IsSameOrigin(const TURIReference& other) const;
    std::string UserInfo() const;
    std::string Host() const;
    std::string Port() const;

    friend bool operator==(const TURIReference& a, const TURIReference& b);
    friend bool operator!=(const TURIReference& a, const TURIReference& b) { return !(a == b); }
};

std::string NormalizeUri(std::string_view uri);
std::string RemoveDotSegments(const std::string& path);
std::string MergePaths(const std::string& basePath, const std::string& refPath);
void SplitAuthority(const std::string& authority, std::string& userInfo, std::string& host, std::string& port);
void SplitUserInfo(const std::string& userInfo, std::string& user, std::string& password);
std::string PercentEncode(const std::string& text, std::string_view extra);
std::string NormalizePercentEncoding(const std::string& text);
bool IsValidJsonPointer(std::string_view text);
bool IsValidUriReference(std::string_view text);
bool IsValidUri(std::string_view text);

}  // namespace qvor::jsonschema
