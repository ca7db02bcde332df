#pragma once
// The validation that walks the caller's schema itself, without the compiled-schema cache: the same
// verdicts and findings as JsonSchema::Validate (the differential tests compare the two), at the cost of
// filing the schema's resources and compiling its patterns on every call.
#include "jsonschema/Types.h"
#include "jsonschema/Validation.h"

namespace qvor::jsonschema::detail {

IValidationResultPtr ValidateWalkingTheSchema(const JsonValue& schema, const JsonValue& data, int draft,
                                              const JsonValue* customHints, TLanguage language);

}  // namespace qvor::jsonschema::detail
