#pragma once
// Tests of the content keywords "contentEncoding" and "contentMediaType" over string instances.
// Only the encoding "base64" and the media type "application/json" are checked; every other value is
// accepted unchecked. The keyword handlers:
//   - run only for a string instance;
//   - report nothing in 2019-09 and 2020-12 (a draft whose keyword precedence has "$recursiveRef" or
//     "$dynamicRef"): "contentEncoding" may run its test but adds no finding, "contentMediaType" stops
//     before checking;
//   - on failure add one finding of kind vetInvalidFormat whose single parameter is the keyword's name
//     ("contentEncoding" or "contentMediaType"), with the schema node and schema path of the enclosing
//     schema object (no keyword scope is pushed) and the instance node and path of the current scope.

#include <optional>
#include <string>
#include <string_view>

namespace qvor::jsonschema::content {

// The text consists of the standard base64 alphabet followed by at most two "=" (the empty text
// included; no length test). Searched as the pattern "^[A-Za-z0-9+/]*={0,2}$".
bool IsBase64Text(std::string_view text);

// Lenient base64 decoder (RFC 4648 alphabet): characters outside the alphabet are skipped, decoding
// stops at the first "=", an incomplete last group gives the bytes it holds. Never fails.
std::string DecodeBase64(std::string_view text);

// "contentEncoding": false when the keyword's value is "base64" (ASCII case ignored) and the instance
// text is not base64 text. Any other encoding gives true.
bool CheckContentEncoding(std::string_view encoding, std::string_view instance);

// "contentMediaType": false when the keyword's value is "application/json" (ASCII case ignored; a
// media type with parameters is not checked) and the content is not one JSON value.
// `siblingEncoding`: the value of the same schema object's member "contentEncoding" when it is a JSON
// string, else nullopt. When it is "base64" the instance is first decoded (base64 then UTF-8); an
// instance that is not base64 text, or whose bytes are not UTF-8, gives true here (the
// "contentEncoding" handler reports the first case).
bool CheckContentMediaType(std::string_view mediaType, std::string_view instance,
                           std::optional<std::string_view> siblingEncoding);

}  // namespace qvor::jsonschema::content
