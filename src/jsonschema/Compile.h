#pragma once
// Compiling a schema: a copy of it with the resources it reaches filed, its references linked, its patterns
// compiled, its long "enum" lists hashed and the walk of each of its objects planned; the quick check's plans of
// it under a draft; and the process-wide cache of compiled schemas that JsonSchema::Validate looks schemas up in.
#include "jsonschema/QuickPlan.h"

namespace qvor::jsonschema::detail {

std::shared_ptr<const TCompilation> CompileSchema(const JsonValue& schema);

// The quick check's plans of a compiled schema under a draft, made once.
const TQuickPlans& QuickPlans(const TCompilation& c, int draft);

// The compiled schema of `schema`'s text, from the cache (compiled and filed when not there).
std::shared_ptr<const TCompilation> CompiledSchemaOf(const JsonValue& schema);

}  // namespace qvor::jsonschema::detail
