#pragma once
// Building the output: the result of a document decided without noting evaluated locations, whose evaluated
// properties and annotations are walked for when first read. (Findings are made by the visitor's AddError,
// Output.cpp.)
#include "jsonschema/Evaluate.h"

namespace qvor::jsonschema::detail {

// Sets `result` to that outcome; `findings` may be null (none).
void SetLaterResult(IValidationResultPtr& result, const std::shared_ptr<const TCompilation>& compiled,
                    const JsonValue* data, int draft, TLanguage language, IValidationResultPtr findings);

}  // namespace qvor::jsonschema::detail
