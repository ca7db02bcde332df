#pragma once
// A compiled schema that the caller holds: the schema compiled once (a copy of it, the resources it reaches
// filed, its "$ref"s linked, its patterns compiled, its long "enum" lists hashed, the walk of each of its
// objects planned) for one draft, then validated against as often as wanted, from any thread, with no look-up
// of the schema per call.
//
//   auto held = qvor::jsonschema::TCompiledSchema::Compile(*schema);      // draft 0: from "$schema"
//   for (const auto& document : documents) {
//       qvor::jsonschema::IValidationResultPtr result;
//       held->Validate(*document, result, customHints);
//       ...
//   }
//
// Validate gives the verdict, findings, evaluated properties and annotations that JsonSchema::Validate gives
// for the same schema, data, draft and hints, and raises what it raises, with two differences that come from
// holding the schema: a fault of the schema itself (an identifier that is no URI, an unsupported draft) is
// raised once, by Compile, as EJsonSchemaError; and findings point at the nodes of the held copy (Schema())
// instead of the caller's schema, so keep the held schema alive while reading them. Every call still has its
// own "urn:uuid:" base URI in the texts of its findings. A held schema keeps the documents that its references
// loaded from local folders (AddLocalSchemaFolder): compile it again after changing the folders.
//
// Immutable once compiled; safe to share between threads.
#include <memory>

#include "jsonschema/Types.h"
#include "jsonschema/Validation.h"

namespace qvor::jsonschema {

class TCompiledSchema;
using TCompiledSchemaPtr = std::shared_ptr<const TCompiledSchema>;

class TCompiledSchema {
public:
    // Draft numbers as JsonSchema::Validate takes them (0: from the schema's "$schema", 2020-12 when absent).
    static TCompiledSchemaPtr Compile(const JsonValue& schema, int draft = 0);

    // The draft the schema is validated under (1 draft-06, 2 draft-07, 3 2019-09, 4 2020-12).
    int Draft() const { return FDraft; }
    // The held copy of the schema, at which findings point.
    const JsonValue& Schema() const;

    // Findings in Portuguese, as JsonSchema::Validate; result is assigned only when the call returns normally.
    void Validate(const JsonValue& data, IValidationResultPtr& result, const JsonValue* customHints = nullptr) const;
    // The same, with the language of the messages chosen by the caller.
    IValidationResultPtr Validate(const JsonValue& data, const JsonValue* customHints, TLanguage language) const;

    struct TState;
    TCompiledSchema(std::shared_ptr<const TState> state, int draft) : FState(std::move(state)), FDraft(draft) {}

private:
    std::shared_ptr<const TState> FState;
    int FDraft;
};

}  // namespace qvor::jsonschema
