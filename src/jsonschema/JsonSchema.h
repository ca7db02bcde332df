#pragma once
// JSON Schema validator (drafts 6, 7, 2019-09 and 2020-12), findings in Portuguese or English.
//
//   auto schema = qvor::json::Parse(schemaText);
//   auto data = qvor::json::Parse(documentText);
//   qvor::jsonschema::IValidationResultPtr result;
//   qvor::jsonschema::JsonSchema::Validate(*schema, *data, 0, result, customHints);
//   for (auto& e : result->Errors()) ... e->ErrorMessage(), e->EffectiveHint(), e->InstancePath() ...
//
// Draft numbers: 0 take it from the schema's "$schema" (2020-12 when absent), 1 draft-06, 2 draft-07,
// 3 2019-09, 4 2020-12; anything else raises EJsonSchemaError("Invalid or unsupported JSON Schema
// draft version."). Findings point at nodes of `schema` and `data`: keep both alive while reading them.
//
// References resolve only inside the schema, against the bundled meta-schemas of the four drafts
// (with the 2019-09 and 2020-12 vocabulary meta-schemas), and against local folders registered with
// AddLocalSchemaFolder. Nothing is ever fetched from the network.
//
// Local folders (for instance a test harness mapping the remotes of a test suite):
//   qvor::jsonschema::AddLocalSchemaFolder("http://localhost:1234/", "/path/to/remotes");
// A reference whose base URI begins (ASCII case ignored) with the registered base is looked up as the
// rest of the URI (query and fragment dropped), split at "/", below the folder; each segment is matched
// against the folder's entries ignoring ASCII case; "." / ".." / empty segments and segments holding
// "\" are refused, so a reference can never leave the folder. The file is read as UTF-8 (a byte-order
// mark is skipped) and parsed as JSON; a file that is missing or does not parse is not filed and the
// reference ends as an unresolved-reference finding. The mapping is process-wide and guarded by a
// lock; register folders before validating.
//
// A schema is compiled once per process for each text it has: a copy of it, the resources it reaches
// filed, its "$ref"s linked, its patterns compiled, its long "enum" lists hashed and the walk of each of its
// objects planned. The compiled schemas (up to 256, the oldest dropped first) are shared by every thread and
// found by a hash of the schema compared node by node with the copy (a thread first tries the one of its
// last call); a changed schema has another text and is compiled anew. A document that a reference loads
// from a local folder is read once for each compiled schema; adding or clearing a folder drops every
// compiled schema. Findings still point at the nodes of the caller's `schema` (a node of a document loaded
// by a reference belongs to the compiled schema) and every call still has its own "urn:uuid:" base URI.
//
// A caller that validates many documents against one schema may compile it once and hold it
// (TCompiledSchema, jsonschema/CompiledSchema.h): then no call looks the schema up or compares it.
//
// A quick check decides most valid documents first, over a plan of checks made once per compiled schema
// and draft; a document it does not find valid is walked as always, so verdicts and findings are the
// walk's. For a document found valid so, the result's evaluated properties and annotations are worked out
// when first read (or when a finding is added to the result): keep `data` alive until then.
#include <chrono>
#include <filesystem>
#include <string>

#include "jsonschema/Types.h"
#include "jsonschema/Validation.h"

namespace qvor::jsonschema {

// 0 (not recognised), 1 draft-06, 2 draft-07, 3 2019-09, 4 2020-12.
std::uint8_t DraftFromMetaSchemaUri(const std::string& uri);
// Canonical (https) identifier of drafts 1 to 4; empty for anything else.
std::string MetaSchemaUriFromDraft(int draft);

struct JsonSchema {
    // The entry point: result is assigned only when the call returns normally.
    static void Validate(const JsonValue& schema, const JsonValue& data, int draft, IValidationResultPtr& result,
                         const JsonValue* customHints = nullptr);
    // The same, with the language of the messages chosen by the caller.
    static IValidationResultPtr Validate(const JsonValue& schema, const JsonValue& data, int draft,
                                         const JsonValue* customHints, TLanguage language);
};

// Upper bound of schema nodes walked by one validation call, sub-evaluations included: the larger of
// this setting (default 200 000, about a second of the most expensive work) and 64 for each node of
// the instance (a 1 MB document against a 100-property schema needs under 100 000); the pairs of items
// "uniqueItems" compares and the nodes it hashes count as well. Reaching it raises EJsonSchemaError,
// so a schema whose combinators multiply the work cannot hang the program. "anyOf" stops at its first
// passing branch unless the schema holds an "unevaluatedProperties"/"unevaluatedItems" anywhere, which
// may read the others' annotations; "oneOf" stops at its second.
void SetMaxEvaluationSteps(std::uint64_t steps);
std::uint64_t MaxEvaluationSteps();
// Upper bound of the time of one validation call (default 20 s), checked every 1 024 steps and counted from
// the first of these checks (a call of fewer steps never reads the clock); reaching it raises
// EJsonSchemaError as well. The clock is std::chrono::steady_clock unless one is set (tests set
// their own; nullptr restores the steady clock).
void SetMaxEvaluationTime(std::chrono::milliseconds limit);
std::chrono::milliseconds MaxEvaluationTime();
using EvaluationClock = std::chrono::steady_clock::time_point (*)();
void SetEvaluationClock(EvaluationClock clock);

void AddLocalSchemaFolder(const std::string& baseUri, const std::filesystem::path& folder);
void ClearLocalSchemaFolders();

// A bundled meta-schema or vocabulary meta-schema by its identifier (case ignored, fragment ignored);
// nullptr when none. Parsed once per process and never changed.
const JsonValue* FindEmbeddedMetaSchema(const std::string& uri);

}  // namespace qvor::jsonschema
