// The validator's entry points: JsonSchema::Validate, the compiled schema a caller holds, the draft of a call,
// the format hook and the process-wide limits. The stages are apart: compiling a schema (Compile.h), evaluating
// an instance (Evaluate.h, QuickPlan.h) and building the output (Output.h).
#include "jsonschema/CompiledSchema.h"
#include "jsonschema/Compile.h"
#include "jsonschema/Output.h"
#include "jsonschema/QuickPlan.h"

namespace qvor::jsonschema {

using namespace detail;

// ---------------------------------------------------------------------------------------------
// Format hook

namespace {
FormatCheckFn gFormatHook = nullptr;
}
void SetFormatCheckHook(FormatCheckFn fn) { gFormatHook = fn; }
FormatCheckFn GetFormatCheckHook() { return gFormatHook; }
bool RunFormatCheck(std::string_view format, std::string_view value, int draft) {
#ifdef QVOR_JSONSCHEMA_HAS_FORMATS
    return formats::CheckFormat(format, value, draft);
#else
    return gFormatHook ? gFormatHook(format, value, draft) : true;
#endif
}

// ---------------------------------------------------------------------------------------------
// Drafts and meta-schema identifiers


std::uint8_t DraftFromMetaSchemaUri(const std::string& uri) {
    std::size_t b = 0, e = uri.size();
    while (b < e && static_cast<unsigned char>(uri[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(uri[e - 1]) <= 32) --e;
    std::string s = LowerAscii(uri.substr(b, e - b));
    if (!s.empty() && s.back() == '#') s.pop_back();
    if (!s.empty() && s.back() == '/') s.pop_back();
    for (int i = 0; i < 4; ++i)
        if (s == kDraftIds[i].https || s == kDraftIds[i].http) return static_cast<std::uint8_t>(i + 1);
    return 0;
}

std::string MetaSchemaUriFromDraft(int draft) {
    if (draft >= 1 && draft <= 4) return kDraftIds[draft - 1].https;
    return {};
}

namespace detail {

// ---------------------------------------------------------------------------------------------
// Entry

int DraftOfCall(const JsonValue& schema, int draft) {
    std::string t = MetaSchemaUriFromDraft(draft);
    if (draft == 0) {
        const JsonValue* s = schema.IsObject() ? schema.Find("$schema") : nullptr;
        t = s && s->IsString() ? s->Text() : MetaSchemaUriFromDraft(4);
    }
    int d = DraftFromMetaSchemaUri(t);
    if (d < 1 || d > 4) throw EJsonSchemaError("Invalid or unsupported JSON Schema draft version.");
    return d;
}

IValidationResultPtr ValidateInChain(const JsonValue& schema, const JsonValue& data, int draft,
                                     const JsonValue* customHints, TLanguage language, std::shared_ptr<TChain> chain) {
    int d = DraftOfCall(schema, draft);
    std::string base = TUtils::UriGenerateRandom();
    TValidationVisitor visitor(d, &schema, &data, base, customHints, nullptr, std::move(chain), language);
    visitor.Walk(&schema);
    return visitor.Result();
}

namespace {
// The walk of a document the quick check did not find valid, with the budget of the whole call: the time the
// quick check took counts.
[[gnu::noinline]] IValidationResultPtr WalkAfterQuickCheck(const std::shared_ptr<const TCompilation>& compiled,
                                                           const TQuickPlans& plans, int d, const JsonValue* callerSchema,
                                                           const JsonValue& data, const JsonValue* customHints,
                                                           TLanguage language, const TBudget& budget,
                                                           TFailedPlans& failed) {
    auto walkChain = std::make_shared<TChain>(&data);
    walkChain->start = budget.start;
    walkChain->started = budget.started;
    walkChain->quickFailed = std::move(failed);
    if (!plans.complete) return WalkCompiled(compiled, callerSchema, data, d, customHints, language, std::move(walkChain));
    walkChain->lean = true;
    walkChain->quick = &plans;
    walkChain->quickDraft = d;
    IValidationResultPtr result;
    SetLaterResult(result, compiled, &data, d, language,
                   WalkCompiled(compiled, callerSchema, data, d, customHints, language, std::move(walkChain)));
    return result;
}
}  // namespace

// One validation against a compiled schema under draft `d`, whose quick plans are `plans`, into `result` (left as
// it was when the call raises); findings point at the nodes of `callerSchema` (at the compiled copy's own nodes
// when null).
void ValidateAgainst(const std::shared_ptr<const TCompilation>& compiled, const TQuickPlans& plans, int d,
                     const JsonValue* callerSchema, const JsonValue& data, const JsonValue* customHints,
                     TLanguage language, IValidationResultPtr& result) {
    // A language without messages fails the call whatever the document, as the walk's translator does.
    if (language != lang_enUS && language != lang_ptBR) [[unlikely]]
        CreateTranslator(language);
    TBudget budget(&data);
    TFailedPlans failed;
    if (QuickCheckPasses(plans, data, d, budget, failed)) [[likely]] {
        SetLaterResult(result, compiled, &data, d, language, nullptr);
        return;
    }
    result = WalkAfterQuickCheck(compiled, plans, d, callerSchema, data, customHints, language, budget, failed);
}

IValidationResultPtr ValidateCompiled(const JsonValue& schema, const JsonValue& data, int draft,
                                      const JsonValue* customHints, TLanguage language) {
    int d = DraftOfCall(schema, draft);
    if (language != lang_enUS && language != lang_ptBR) CreateTranslator(language);
    auto compiled = CompiledSchemaOf(schema);
    IValidationResultPtr result;
    ValidateAgainst(compiled, QuickPlans(*compiled, d), d, &schema, data, customHints, language, result);
    return result;
}

// Every failure of a validation call reaches the caller as EJsonSchemaError: the validator's own errors (the URI
// parser's ERFC3986Exception among them) as they were raised, any other std::exception as one with its message;
// only running out of memory stays what it is.
template <typename F>
auto AsSchemaError(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const EJsonSchemaError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        throw EJsonSchemaError(e.what());
    }
}

}  // namespace detail

void SetMaxEvaluationSteps(std::uint64_t steps) { gMaxEvaluationSteps = steps; }
std::uint64_t MaxEvaluationSteps() { return gMaxEvaluationSteps; }
void SetMaxEvaluationTime(std::chrono::milliseconds limit) { gMaxEvaluationMilliseconds = limit.count(); }
std::chrono::milliseconds MaxEvaluationTime() { return std::chrono::milliseconds(gMaxEvaluationMilliseconds.load()); }
void SetEvaluationClock(EvaluationClock clock) { gEvaluationClock = clock; }

namespace {
IValidationResultPtr ValidateEntry(const JsonValue& schema, const JsonValue& data, int draft,
                                   const JsonValue* customHints, TLanguage language, bool compiled) {
    return AsSchemaError([&] {
        if (compiled) return ValidateCompiled(schema, data, draft, customHints, language);
        return ValidateInChain(schema, data, draft, customHints, language, std::make_shared<TChain>(&data));
    });
}
}  // namespace

void JsonSchema::Validate(const JsonValue& schema, const JsonValue& data, int draft, IValidationResultPtr& result,
                          const JsonValue* customHints) {
    result = ValidateEntry(schema, data, draft, customHints, lang_ptBR, true);
}

IValidationResultPtr JsonSchema::Validate(const JsonValue& schema, const JsonValue& data, int draft,
                                          const JsonValue* customHints, TLanguage language) {
    return ValidateEntry(schema, data, draft, customHints, language, true);
}

struct TCompiledSchema::TState {
    std::shared_ptr<const TCompilation> compiled;
    const TQuickPlans* plans;
};

TCompiledSchemaPtr TCompiledSchema::Compile(const JsonValue& schema, int draft) {
    return AsSchemaError([&] {
        const int d = DraftOfCall(schema, draft);
        std::shared_ptr<const TCompilation> compiled = CompileSchema(schema);
        const TQuickPlans* plans = &QuickPlans(*compiled, d);
        return std::make_shared<const TCompiledSchema>(std::make_shared<const TState>(TState{std::move(compiled), plans}), d);
    });
}

const JsonValue& TCompiledSchema::Schema() const { return *FState->compiled->schema; }

void TCompiledSchema::Validate(const JsonValue& data, IValidationResultPtr& result, const JsonValue* customHints) const {
    AsSchemaError([&] {
        ValidateAgainst(FState->compiled, *FState->plans, FDraft, nullptr, data, customHints, lang_ptBR, result);
    });
}

IValidationResultPtr TCompiledSchema::Validate(const JsonValue& data, const JsonValue* customHints,
                                               TLanguage language) const {
    IValidationResultPtr result;
    AsSchemaError([&] {
        ValidateAgainst(FState->compiled, *FState->plans, FDraft, nullptr, data, customHints, language, result);
    });
    return result;
}

namespace detail {
IValidationResultPtr ValidateWalkingTheSchema(const JsonValue& schema, const JsonValue& data, int draft,
                                              const JsonValue* customHints, TLanguage language) {
    return ValidateEntry(schema, data, draft, customHints, language, false);
}
}  // namespace detail

}  // namespace qvor::jsonschema
