#pragma once
// Strict UTF-8 decoding for the format and content tests.

#include <string>
#include <string_view>

namespace qvor::jsonschema::formats {

// Decodes `text` into code points. Answers false (and leaves `out` unspecified) for an invalid sequence:
// a stray or missing continuation byte, an overlong form, a surrogate or a value above U+10FFFF.
bool DecodeUtf8(std::string_view text, std::u32string& out);

// True when `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace qvor::jsonschema::formats
