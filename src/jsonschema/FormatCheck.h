#pragma once
// Plug-in points of the "format" and content keywords.
//
// For a string instance under "format" (after the draft's own switches decided that the format
// asserts) the validator calls
//     bool qvor::jsonschema::formats::CheckFormat(std::string_view name, std::string_view value, int draft);
// of jsonschema/formats/Formats.h: name as written in the schema, the instance's UTF-8 text, the draft
// (1 draft-06, 2 draft-07, 3 2019-09, 4 2020-12); true when the text has the format or the name is
// unknown; an EFormatError it raises propagates to the caller of the validation.
// When that header is not part of the build, the hook below is called instead; with no hook
// installed every format passes.
#include <string>
#include <string_view>

namespace qvor::jsonschema {

using FormatCheckFn = bool (*)(std::string_view format, std::string_view value, int draft);

// Installs a checker used when jsonschema/formats/Formats.h is not part of the build. Not thread-safe:
// install once at start-up before validations run. nullptr removes it.
void SetFormatCheckHook(FormatCheckFn fn);
FormatCheckFn GetFormatCheckHook();

// What the validator calls: Formats.h's CheckFormat when present in the build, else the hook.
bool RunFormatCheck(std::string_view format, std::string_view value, int draft);

}  // namespace qvor::jsonschema
