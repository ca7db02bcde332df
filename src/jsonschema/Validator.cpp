// The validation visitor of the four drafts, the walker, and every keyword handler.
// One visitor class serves the four drafts; a draft is its keyword precedence list, its keyword table
// (keyword -> handler) and its two switches (validation vocabulary silenced, format assertion).
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cctype>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "jsonschema/CompiledSchema.h"
#include "jsonschema/FormatCheck.h"
#include "jsonschema/JsonSchema.h"
#include "jsonschema/Registry.h"
#include "jsonschema/URIReference.h"
#include "jsonschema/UncompiledPath.h"
#include "jsonschema/Utils.h"
#include "jsonschema/formats/CompiledPattern.h"

#if __has_include("jsonschema/formats/Formats.h")
#include "jsonschema/formats/Formats.h"
#define QVOR_JSONSCHEMA_HAS_FORMATS 1
#endif
#if __has_include("jsonschema/content/Content.h")
#include "jsonschema/content/Content.h"
#define QVOR_JSONSCHEMA_HAS_CONTENT 1
#endif

namespace qvor::jsonschema {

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

namespace {
struct DraftIds {
    const char* https;
    const char* http;
};
const DraftIds kDraftIds[4] = {
    {"https://json-schema.org/draft-06/schema", "http://json-schema.org/draft-06/schema"},
    {"https://json-schema.org/draft-07/schema", "http://json-schema.org/draft-07/schema"},
    {"https://json-schema.org/draft/2019-09/schema", "http://json-schema.org/draft/2019-09/schema"},
    {"https://json-schema.org/draft/2020-12/schema", "http://json-schema.org/draft/2020-12/schema"},
};
const char* const kVocab2019Validation = "https://json-schema.org/draft/2019-09/vocab/validation";
const char* const kVocab2019[] = {
    "https://json-schema.org/draft/2019-09/vocab/core",      "https://json-schema.org/draft/2019-09/vocab/applicator",
    "https://json-schema.org/draft/2019-09/vocab/validation", "https://json-schema.org/draft/2019-09/vocab/meta-data",
    "https://json-schema.org/draft/2019-09/vocab/format",     "https://json-schema.org/draft/2019-09/vocab/content",
    "https://json-schema.org/draft/2019-09/vocab/hyper-schema"};
const char* const kVocab2020Validation = "https://json-schema.org/draft/2020-12/vocab/validation";
const char* const kVocab2020FormatAssertion = "https://json-schema.org/draft/2020-12/vocab/format-assertion";

std::string LowerAscii(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}
bool EqualsIgnoreCase(const std::string& a, const std::string& b) { return LowerAscii(a) == LowerAscii(b); }
bool ContainsIgnoreCase(const std::string& s, const std::string& part) {
    return LowerAscii(s).find(LowerAscii(part)) != std::string::npos;
}
}  // namespace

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

// ---------------------------------------------------------------------------------------------
// Scope, visitor

namespace {

using StringSet = std::unordered_set<std::string>;
using SetPtr = std::shared_ptr<StringSet>;

struct TScope {
    std::string BaseURI;
    const JsonValue* SchemaNode = nullptr;
    std::string SchemaPath;
    const JsonValue* InstanceNode = nullptr;
    std::string InstancePath;
    std::vector<std::int32_t> CoveredItems;
    std::int32_t ContainsCount = 0;
    std::vector<std::string> VisitedKeywords;
    std::vector<std::string> CoveredProperties;
    SetPtr EvaluatedPropertiesInScope;
    // An assertion's own level (see KeywordFrame): its paths are those of the level below, the schema path
    // followed by "/" and this keyword; they are written out only for a finding.
    const char* FrameKeyword = nullptr;
};

const char* const kValidationKeywords[18] = {"type",      "multipleOf", "maximum",  "exclusiveMaximum", "minimum",
                                             "exclusiveMinimum", "maxLength", "minLength", "pattern",   "maxItems",
                                             "minItems",  "uniqueItems", "maxProperties", "minProperties", "required",
                                             "enum",      "const",      "format"};

bool IsValidationKeywordIgnoreCase(const std::string& k) {
    std::string l = LowerAscii(k);
    for (const char* v : kValidationKeywords)
        if (l == LowerAscii(v)) return true;
    return false;
}

const std::vector<std::string>& KeywordPrecedence(int draft) {
    static const std::vector<std::string> d6 = {"$schema", "$id", "$ref", "properties", "patternProperties",
                                                "additionalProperties", "prefixItems", "items", "contains",
                                                "additionalItems", "if", "allOf", "anyOf", "oneOf"};
    static const std::vector<std::string> d7 = {"$schema", "$id", "id", "$ref", "properties", "patternProperties",
                                                "additionalProperties", "prefixItems", "items", "contains",
                                                "additionalItems", "if", "allOf", "anyOf", "oneOf"};
    static const std::vector<std::string> d2019 = {
        "$schema", "$id", "$ref", "$recursiveRef", "$anchor", "$recursiveAnchor", "properties", "patternProperties",
        "additionalProperties", "prefixItems", "items", "contains", "additionalItems", "if", "allOf", "anyOf", "oneOf",
        "dependentSchemas", "unevaluatedProperties", "unevaluatedItems"};
    static const std::vector<std::string> d2020 = {
        "$schema", "$vocabulary", "$id", "$ref", "$dynamicRef", "$anchor", "$dynamicAnchor", "properties",
        "patternProperties", "additionalProperties", "prefixItems", "items", "contains", "additionalItems", "if",
        "allOf", "anyOf", "oneOf", "dependentSchemas", "unevaluatedProperties", "unevaluatedItems"};
    switch (draft) {
        case 1: return d6;
        case 2: return d7;
        case 3: return d2019;
        default: return d2020;
    }
}

bool PrecedenceHas(int draft, const char* k) {
    const auto& p = KeywordPrecedence(draft);
    return std::find(p.begin(), p.end(), k) != p.end();
}

// Shared by every visitor of one validation call (sub-evaluations and references into other drafts):
// one depth counter and one set of references being resolved at a given instance node, so that no
// schema can recurse without end; and the compiled patterns of the call.
// Least upper bound of schema nodes walked in one validation call (sub-evaluations included), so that a
// schema whose combinators multiply the work cannot hang the program; a large instance is allowed
// kStepsPerInstanceNode steps for each of its nodes when that is more.
std::atomic<std::uint64_t> gMaxEvaluationSteps{200'000};
constexpr std::uint64_t kStepsPerInstanceNode = 64;
// Upper bound of the time of one validation call, checked every kStepsPerClockCheck steps.
std::atomic<std::int64_t> gMaxEvaluationMilliseconds{20'000};
std::atomic<EvaluationClock> gEvaluationClock{nullptr};
constexpr std::uint64_t kStepsPerClockCheck = 1024;

std::chrono::steady_clock::time_point EvaluationNow() {
    EvaluationClock c = gEvaluationClock.load(std::memory_order_relaxed);
    return c ? c() : std::chrono::steady_clock::now();
}

// The work budget of one validation call: steps and time, shared by every sub-evaluation.
std::uint64_t CountNodes(const JsonValue* root) {
    std::uint64_t n = 0;
    std::vector<const JsonValue*> pending{root};
    while (!pending.empty()) {
        const JsonValue* v = pending.back();
        pending.pop_back();
        if (!v) continue;
        ++n;
        if (v->IsArray())
            for (const auto& i : v->Items()) pending.push_back(i.get());
        else if (v->IsObject())
            for (const auto& m : v->Members()) pending.push_back(m.value.get());
    }
    return n;
}

// The values of a long "enum" list, grouped by a hash that values JsonEquals finds equal share.
struct TEnumIndex {
    bool exact = true;
    std::unordered_map<std::uint64_t, std::vector<const JsonValue*>> groups;
};
constexpr std::size_t kIndexedEnum = 16;

TEnumIndex IndexEnum(const JsonValue& list) {
    TEnumIndex index;
    std::uint64_t work = 0;
    for (const auto& e : list.Items()) index.groups[TUtils::JsonHash(e.get(), work, index.exact)].push_back(e.get());
    return index;
}

// A "minContains"/"maxContains" value as the 32-bit count it is compared with (the nearest bound beyond it).
std::int32_t ContainsLimit(const JsonValue* v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(TUtils::JsonGetInteger(v), std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

class TValidationVisitor;
using Handler = void (TValidationVisitor::*)(const JsonValue&);

// How the walk goes through one schema object under one draft, worked out once: what the object holds
// that the walk asks about before its keywords, the keywords of the precedence list it holds (in that
// order), and its members that have a handler (in document order).
struct TWalkPlan {
    struct Step {
        const std::string* name;
        const JsonValue* value;
        Handler handler;  // null: the keyword has none under this draft
        bool validation;  // one of the validation vocabulary's keywords (ASCII case ignored)
    };
    bool demand = false;  // holds "unevaluatedProperties" or "unevaluatedItems"
    int objectDraft = 0;
    const JsonValue* ref = nullptr;  // "$ref", when it hides its siblings
    Handler refHandler = nullptr;
    std::vector<Step> precedence;
    std::vector<Step> members;
};

// A reference resolved: the resolved URI, the resource and node it leads to, the node's base URI and the
// draft of its resource (0 when unknown).
struct TLinkedRef {
    std::string uri;
    TResource* resource = nullptr;
    const JsonValue* target = nullptr;
    std::string targetBase;
    int targetDraft = 0;
};

// A schema prepared once and shared by every validation of the same schema text, from any thread: a copy
// of the document of its own, the registry of every resource it reaches (filed under a base URI of its
// own, loaded on demand under the registry's lock), its patterns compiled, its long "enum" lists hashed,
// and the place of each of its nodes, so that a finding points at the caller's node. Never changed once
// built, but for the registry's resources loaded on demand.
struct TQuickPlans;

struct TCompilation {
    json::JsonPtr schema;
    std::string base;
    std::shared_ptr<TRegistryVisitor> registry;
    std::unordered_map<std::string, formats::CompiledPattern> patterns;
    // Each "pattern" value of the copy that compiles: its rewritten text and its compiled form.
    std::unordered_map<const JsonValue*, std::pair<std::string, const formats::CompiledPattern*>> patternNodes;
    std::unordered_map<const JsonValue*, TEnumIndex> enums;
    // The walk's plan of each schema object of the copy, for each draft (1 to 4).
    std::unordered_map<const JsonValue*, std::array<TWalkPlan, 4>> plans;
    // node -> (its parent, its index among the parent's items or members)
    std::unordered_map<const JsonValue*, std::pair<const JsonValue*, std::uint32_t>> places;

    // The references resolved so far, by reference text and base URI (a resolved one stays resolved: the
    // registry only grows). Filled by the validations, under the lock.
    const TLinkedRef* FindLink(const std::string& key) const {
        std::lock_guard<std::mutex> lock(linksLock);
        auto it = links.find(key);
        return it == links.end() ? nullptr : it->second.get();
    }
    const TLinkedRef* AddLink(const std::string& key, TLinkedRef link) const {
        std::lock_guard<std::mutex> lock(linksLock);
        auto& slot = links[key];
        if (!slot) slot = std::make_unique<const TLinkedRef>(std::move(link));
        return slot.get();
    }
    mutable std::mutex linksLock;
    mutable std::unordered_map<std::string, std::unique_ptr<const TLinkedRef>> links;

    // The quick check's plans, for each draft (1 to 4), made on the first validation under that draft.
    mutable std::once_flag quickOnce[4];
    mutable std::shared_ptr<const TQuickPlans> quick[4];

    // The node of `callerRoot` at the place of `node` (a node of the copy); any other node unchanged.
    const JsonValue* Counterpart(const JsonValue* node, const JsonValue* callerRoot) const {
        if (!node || !callerRoot) return node;
        if (node == schema.get()) return callerRoot;
        auto it = places.find(node);
        if (it == places.end()) return node;
        std::vector<std::uint32_t> route;
        for (; it != places.end(); it = places.find(it->second.first)) route.push_back(it->second.second);
        const JsonValue* n = callerRoot;
        for (auto r = route.rbegin(); r != route.rend() && n; ++r)
            n = n->IsArray() ? n->Item(*r) : n->IsObject() && *r < n->Count() ? n->Members()[*r].value.get() : nullptr;
        return n ? n : node;
    }
};

// The work budget of one validation call: the steps walked and the time taken, checked as the work goes.
struct TBudget {
    explicit TBudget(const JsonValue* instance = nullptr) : instance(instance) {}
    // The instance of the call: its size widens the step budget.
    const JsonValue* instance;
    bool sized = false;
    std::uint64_t limit = gMaxEvaluationSteps.load(std::memory_order_relaxed);
    std::uint64_t steps = 0;
    std::uint64_t nextClockCheck = kStepsPerClockCheck;
    // The clock is first read when the first kStepsPerClockCheck steps are done: a short call never reads it.
    std::chrono::steady_clock::time_point start{};
    bool started = false;

    // Counts n units of work (a schema node walked, a pair of values compared, ...).
    void Charge(std::uint64_t n = 1) {
        steps += n;
        if (steps > limit || steps >= nextClockCheck) [[unlikely]]
            Check();
    }

    // The limits checked once the count passes the step budget or the next look at the clock.
    [[gnu::noinline]] void Check() {
        if (steps > limit) {
            if (!sized && instance) limit = std::max(limit, kStepsPerInstanceNode * CountNodes(instance));
            sized = true;
            if (steps > limit)
                throw EJsonSchemaError("Validação interrompida: o esquema exige mais de " + std::to_string(limit) +
                                       " passos de avaliação.");
        }
        if (steps >= nextClockCheck) {
            nextClockCheck = steps + kStepsPerClockCheck;
            auto limit = std::chrono::milliseconds(gMaxEvaluationMilliseconds.load(std::memory_order_relaxed));
            const auto now = EvaluationNow();
            if (!started) {
                start = now;
                started = true;
            }
            if (now - start > limit)
                throw EJsonSchemaError("Validation stopped: it takes longer than " +
                                       std::to_string(limit.count()) + " ms.");
        }
    }
};

// The plans found failing on an object or array by the quick checks of a call (plan, instance).
struct TPairHash {
    std::size_t operator()(const std::pair<const void*, const void*>& k) const {
        return std::hash<const void*>{}(k.first) * 31 + std::hash<const void*>{}(k.second);
    }
};
using TFailedPlans = std::unordered_set<std::pair<const void*, const void*>, TPairHash>;

struct TChain : TBudget {
    explicit TChain(const JsonValue* instance = nullptr) : TBudget(instance) {}
    int depth = 0;
    // Schema objects being walked that hold "unevaluatedProperties" or "unevaluatedItems": while none is,
    // no annotation is ever read, so "anyOf" may stop at its first passing branch.
    int annotationDemand = 0;
    // Set when nothing the walk reaches reads evaluated locations back (see TQuickPlans::complete): the walk
    // then notes none, and the result's evaluated properties and annotations are walked for when read.
    bool lean = false;
    StringSet active;
    // The compiled schema the call walks (null when it walks the caller's schema itself), the caller's
    // schema, and the call's own base URI, which findings carry instead of the compiled one.
    std::shared_ptr<const TCompilation> compiled;
    const JsonValue* callerSchema = nullptr;
    std::string callBase;
    // A lean walk's quick plans and their draft: a member or item they find valid is not walked.
    const TQuickPlans* quick = nullptr;
    int quickDraft = 0;
    // The plans found failing on an object or array by the quick checks of the call (plan, instance): the walk
    // of an invalid document does not check them again for each level it goes down.
    TFailedPlans quickFailed;
    // Patterns and long "enum" lists met that the compiled schema does not hold already.
    std::unordered_map<std::string, formats::CompiledPattern> patterns;
    std::unordered_map<const JsonValue*, TEnumIndex> enums;

};

constexpr int kMaxRefResolutionDepth = 100;

// Whether the quick plans find `instance` valid against `schema` (a node of the compiled copy, walked with base
// URI `base`), with `depth` references already being resolved; false as well when they have no plan for it.
bool QuickPasses(const TQuickPlans& plans, const JsonValue* schema, const std::string& base, const JsonValue* instance,
                 TChain& chain, int depth);

// How a draft writes the locations that "unevaluatedItems"/"unevaluatedProperties" compare: the base of
// the instance path, the form an evaluated location is compared in, and the prefix of the locations noted.
struct TUnevaluatedForm {
    std::string (*base)(const std::string& instancePath);
    std::string (*compared)(const std::string& location);
    const char* notedPrefix;
};

class TValidationVisitor {
public:
    static TWalkPlan PlanOf(const JsonValue& schema, int draft);

    TValidationVisitor(int draft, const JsonValue* schema, const JsonValue* data, const std::string& baseURI,
                       const JsonValue* customHint, std::shared_ptr<TRegistryVisitor> registry,
                       std::shared_ptr<TChain> chain, TLanguage language)
        : FDraft(draft), FData(data), FCustomHint(customHint), FChain(std::move(chain)) {
        TScope root;
        root.BaseURI = baseURI;
        root.SchemaNode = schema;
        root.SchemaPath = "#";
        root.InstanceNode = data;
        root.InstancePath = "#";
        root.EvaluatedPropertiesInScope = std::make_shared<StringSet>();
        FScopeStack.push_back(std::move(root));
        FResult = std::make_shared<TValidationResult>();
        SetLanguage(language);
        if (registry) {
            FRegistry = std::move(registry);
        } else {
            FRegistry = std::make_shared<TRegistryVisitor>(schema, baseURI);
            FRegistry->WalkRoot();
        }
        if (FDraft >= 3 && schema && schema->IsObject()) {
            const JsonValue* s = schema->Find("$schema");
            if (s && s->IsString() && ContainsIgnoreCase(s->Text(), "metaschema-no-validation.json"))
                FValidationVocabularySilent = true;
        }
    }

    void SetLanguage(TLanguage language) {
        FTranslation = CreateTranslator(language);
        FLanguage = language;
    }
    IValidationResultPtr Result() const { return FResult; }

    std::unique_ptr<TValidationVisitor> New(const JsonValue* schema, const JsonValue* data, const std::string& baseURI) {
        auto v = std::make_unique<TValidationVisitor>(FDraft, schema, data, baseURI, FCustomHint, FRegistry, FChain,
                                                      FLanguage);
        v->FValidationVocabularySilent = FValidationVocabularySilent;
        v->FFormatAssertionEnabled = FFormatAssertionEnabled;
        return v;
    }

    void Walk(const JsonValue* schema);

private:
    friend class TQuickBuilder;
    void WalkPlanned(const TWalkPlan& plan);
    // --- scope stack
    TScope CurrentScope(std::size_t offset = 0) const {
        if (offset >= FScopeStack.size()) return TScope{};
        return FScopeStack[FScopeStack.size() - 1 - offset];
    }
    TScope& Top() { return FScopeStack.back(); }
    void PushScope(TScope scope) {
        if (!scope.EvaluatedPropertiesInScope ||
            (!FScopeStack.empty() && FScopeStack.back().EvaluatedPropertiesInScope == scope.EvaluatedPropertiesInScope))
            scope.EvaluatedPropertiesInScope = std::make_shared<StringSet>();
        FScopeStack.push_back(std::move(scope));
    }
    TScope PopScope() {
        TScope s = std::move(FScopeStack.back());
        FScopeStack.pop_back();
        return s;
    }
    void UpdateScope(const TScope& scope, std::size_t offset = 0) {
        if (offset >= FScopeStack.size()) return;
        FScopeStack[FScopeStack.size() - 1 - offset] = scope;
    }
    void AddVisitedKeyword(const std::string& k) { Top().VisitedKeywords.push_back(k); }
    bool HasVisitedKeyword(const std::string& k) const {
        const auto& v = FScopeStack.back().VisitedKeywords;
        return std::find(v.begin(), v.end(), k) != v.end();
    }
    void MarkValidationKeywordsVisited() {
        for (const char* k : kValidationKeywords) AddVisitedKeyword(k);
    }

    // --- findings
    void AddError(TErrorType type, const std::vector<TMessageParam>& params = {});
    std::string FindCustomHint(TErrorType type) const;
    // The level an assertion's own level stands on (the one below the top).
    const TScope& FramedPath() const { return FScopeStack[FScopeStack.size() - 2]; }

    // --- reference guard
    bool TryEnterRefResolution(const std::string& key, const std::string& chainKey, std::string& reason);
    void LeaveRefResolution(const std::string& key, const std::string& chainKey);

    static const std::unordered_map<std::string, Handler>& Table(int draft);

    // --- helpers for applicators
    // A copy of s for a subschema: coverage lists, contains count and visited keywords start empty.
    static TScope Branch(const TScope& s, std::string schemaPath, const JsonValue* node) {
        TScope b;
        b.BaseURI = s.BaseURI;
        b.SchemaNode = node;
        b.SchemaPath = std::move(schemaPath);
        b.InstanceNode = s.InstanceNode;
        b.InstancePath = s.InstancePath;
        b.EvaluatedPropertiesInScope = s.EvaluatedPropertiesInScope;
        return b;
    }
    // In a lean walk, a member or item that the quick check finds valid against its subschema is left out:
    // its walk would add no finding and note nothing, and its level is dropped once walked.
    bool PassesQuickly(const JsonValue* schema, const JsonValue* instance) {
        const TQuickPlans* q = FChain->quick;
        if (!q || FDraft != FChain->quickDraft || FRegistry != FChain->compiled->registry) return false;
        const int depth = std::max(FChain->depth, static_cast<int>(FRefResolutionStack.size()));
        return QuickPasses(*q, schema, Top().BaseURI, instance, *FChain, depth);
    }
    bool InPlace(TScope branch, const JsonValue* schema, TScope* popped = nullptr) {
        std::size_t before = FResult->ErrorCount();
        PushScope(std::move(branch));
        Walk(schema);
        TScope p = PopScope();
        if (popped) *popped = std::move(p);
        return FResult->ErrorCount() == before;
    }
    void CopyScopeStack(TValidationVisitor& child) const {
        child.FScopeStack.clear();
        for (const auto& s : FScopeStack) {
            TScope c = s;
            c.EvaluatedPropertiesInScope = std::make_shared<StringSet>();
            child.FScopeStack.push_back(std::move(c));
        }
    }
    bool IsSilent() const { return FDraft >= 3 && FValidationVocabularySilent; }
    const formats::CompiledPattern& Pattern(const std::string& pattern);

    // --- core
    void VisitNothing(const JsonValue&) {}
    void VisitBooleanSchema(const JsonValue& v);
    void VisitId(const JsonValue& v);
    void VisitRef(const JsonValue& v) { RunRef(v.Text()); }
    void RunRef(const std::string& ref);
    void RunRefKeepingBase(const std::string& ref);
    void RunDynamicScopeRef(const std::string& ref);
    void EvaluateApart(const JsonValue* instance, const JsonValue* target, int targetDraft);
    void VisitSchema2019(const JsonValue& v);
    void VisitSchema2020(const JsonValue& v);
    void VisitVocabulary2019(const JsonValue& v);
    void VisitVocabulary2020(const JsonValue& v);
    void VisitRecursiveRef(const JsonValue& v);
    void VisitDynamicRef(const JsonValue& v);
    const JsonValue* DynamicAnchorNode(TResource* res, const std::string& anchor) const;

    // --- applicators
    void VisitAllOf(const JsonValue& v);
    void VisitAnyOf(const JsonValue& v);
    void VisitOneOf(const JsonValue& v);
    void VisitNot(const JsonValue& v);
    void VisitIf(const JsonValue& v);
    void VisitThen(const JsonValue& v) { ThenElse(v, "then"); }
    void VisitElse(const JsonValue& v) { ThenElse(v, "else"); }
    void ThenElse(const JsonValue& v, const char* keyword);
    void VisitIf7(const JsonValue& v);
    // "if" and the branch it selects. Draft 7 keeps what "if" covered whatever its outcome and notes
    // no evaluated locations; later drafts take over only what a passing "if" covered and evaluated.
    void RunIf(const JsonValue& v, bool draft7);
    void VisitThen7(const JsonValue& v) { ThenElse7(v, "then"); }
    void VisitElse7(const JsonValue& v) { ThenElse7(v, "else"); }
    void ThenElse7(const JsonValue& v, const char* keyword);
    // Takes over what a passing branch covered and evaluated.
    void MergePassedBranch(TScope& into, const TScope& popped);
    // Notes location L as evaluated in scope S and in the result.
    void NoteEvaluated(TScope& s, const std::string& l);
    void VisitProperties(const JsonValue& v);
    void VisitPatternProperties(const JsonValue& v);
    void VisitAdditionalProperties(const JsonValue& v);
    void VisitDependentSchemas2019(const JsonValue& v);
    void VisitDependentSchemas2020(const JsonValue& v);
    void VisitItems(const JsonValue& v);
    void VisitItems2020(const JsonValue& v) {
        if (!v.IsArray()) VisitItems(v);
    }
    void VisitPrefixItems(const JsonValue& v);
    void VisitAdditionalItems(const JsonValue& v);
    void VisitUnevaluatedItems2019(const JsonValue& v);
    void VisitUnevaluatedProperties2019(const JsonValue& v);
    void VisitUnevaluatedItems2020(const JsonValue& v);
    void VisitUnevaluatedProperties2020(const JsonValue& v);
    void UnevaluatedItems(const JsonValue& v, TScope& c, const TUnevaluatedForm& form);
    void UnevaluatedProperties(const JsonValue& v, TScope& c, const TUnevaluatedForm& form);

    // --- assertions
    bool KeywordFrame(const char* keyword, std::initializer_list<const char*> types);
    // Pops the keyword scope on every way out of an assertion handler.
    struct FrameGuard {
        TValidationVisitor* v;
        ~FrameGuard() { v->FScopeStack.pop_back(); }
    };
    void VisitType(const JsonValue& v);
    void VisitEnum(const JsonValue& v);
    void VisitConst(const JsonValue& v);
    void VisitMultipleOf(const JsonValue& v);
    void VisitMaximum(const JsonValue& v);
    void VisitExclusiveMaximum(const JsonValue& v);
    void VisitMinimum(const JsonValue& v);
    void VisitExclusiveMinimum(const JsonValue& v);
    // "exclusiveMaximum"/"exclusiveMinimum": a number, or (draft 4 form) true beside its companion.
    void ExclusiveLimit(const JsonValue& v, const char* keyword, const char* companion, bool upper,
                        TErrorType error);
    void VisitMaxLength(const JsonValue& v);
    void VisitMinLength(const JsonValue& v);
    // The "max…"/"min…" limit of a size of the instance (string length, item or member count).
    void SizeLimit(const JsonValue& v, const char* keyword, const char* type, bool upper, TErrorType error);
    void VisitPattern(const JsonValue& v);
    void VisitMaxItems(const JsonValue& v);
    void VisitMinItems(const JsonValue& v);
    void VisitMaxProperties(const JsonValue& v);
    void VisitMinProperties(const JsonValue& v);
    void VisitUniqueItems(const JsonValue& v);
    void VisitRequired(const JsonValue& v);
    void VisitDependencies(const JsonValue& v);
    void VisitDependencies2019(const JsonValue& v);
    void VisitDependentRequired(const JsonValue& v);
    // Every name of the list that the instance object lacks is a finding against member `name`.
    void RequireDependents(const JsonValue* instance, const std::string& name, const JsonValue& list);
    void VisitPropertyNames(const JsonValue& v);
    void VisitContains(const JsonValue& v);
    void VisitContains2019(const JsonValue& v);
    void VisitContains2020(const JsonValue& v);
    void VisitMinContains(const JsonValue& v);
    void VisitMaxContains(const JsonValue& v);
    // Whether item I of the instance array passes the "contains" schema.
    bool ContainsItemPasses(const TScope& s, const JsonValue& v, std::size_t i);
    // "minContains" (1 when absent) and "maxContains" of the schema node, after "contains".
    void ContainsBounds(const JsonValue* schemaNode);
    void VisitFormat(const JsonValue& v);
    void VisitFormat2019(const JsonValue& v) {
        if (!IsSilent()) VisitFormat(v);
    }
    void VisitFormat2020(const JsonValue& v);
    void VisitContentEncoding(const JsonValue& v);
    void VisitContentMediaType(const JsonValue& v);
    // The 2019-09 guard: the common handler runs only while the validation vocabulary is active.
    template <void (TValidationVisitor::*H)(const JsonValue&)>
    void Guarded(const JsonValue& v) {
        if (!IsSilent()) (this->*H)(v);
    }

    int FDraft;
    const JsonValue* FData;
    std::vector<TScope> FScopeStack;
    IValidationResultPtr FResult;
    std::shared_ptr<TRegistryVisitor> FRegistry;
    TLanguage FLanguage = lang_ptBR;
    const JsonValue* FCustomHint;
    ITranslatePtr FTranslation;
    std::vector<std::string> FRefResolutionStack;
    std::unordered_map<std::string, std::uint8_t> FRefResolutionSet;
    std::shared_ptr<TChain> FChain;
    bool FValidationVocabularySilent = false;
    bool FFormatAssertionEnabled = false;
};

// Runs a complete validation sharing the chain of the caller (used by references into other drafts).
IValidationResultPtr ValidateInChain(const JsonValue& schema, const JsonValue& data, int draft,
                                     const JsonValue* customHints, TLanguage language, std::shared_ptr<TChain> chain);

// ---------------------------------------------------------------------------------------------
// Keyword tables

const std::unordered_map<std::string, Handler>& TValidationVisitor::Table(int draft) {
    using V = TValidationVisitor;
    static const auto build = [](int d) {
        std::unordered_map<std::string, Handler> t;
        bool d2019 = d == 3, d2020 = d == 4;
        // core
        t["$schema"] = d2019 ? &V::VisitSchema2019 : d2020 ? &V::VisitSchema2020 : &V::VisitNothing;
        t["id"] = &V::VisitId;
        t["$id"] = &V::VisitId;
        t["$ref"] = &V::VisitRef;
        t["definitions"] = &V::VisitNothing;
        t["$defs"] = &V::VisitNothing;
        if (d2019 || d2020) {
            t["$comment"] = &V::VisitNothing;
            t["$anchor"] = &V::VisitNothing;
        }
        if (d2019) {
            t["$recursiveRef"] = &V::VisitRecursiveRef;
            t["$recursiveAnchor"] = &V::VisitNothing;
            t["$vocabulary"] = &V::VisitVocabulary2019;
        }
        if (d2020) {
            t["$dynamicRef"] = &V::VisitDynamicRef;
            t["$dynamicAnchor"] = &V::VisitNothing;
            t["$vocabulary"] = &V::VisitVocabulary2020;
        }
        // applicators
        t["allOf"] = &V::VisitAllOf;
        t["anyOf"] = &V::VisitAnyOf;
        t["oneOf"] = &V::VisitOneOf;
        t["not"] = &V::VisitNot;
        t["if"] = d == 2 ? &V::VisitIf7 : &V::VisitIf;
        t["then"] = d == 2 ? &V::VisitThen7 : &V::VisitThen;
        t["else"] = d == 2 ? &V::VisitElse7 : &V::VisitElse;
        t["properties"] = &V::VisitProperties;
        t["patternProperties"] = &V::VisitPatternProperties;
        t["additionalProperties"] = &V::VisitAdditionalProperties;
        if (d2019) t["dependentSchemas"] = &V::VisitDependentSchemas2019;
        if (d2020) t["dependentSchemas"] = &V::VisitDependentSchemas2020;
        t["items"] = d2020 ? &V::VisitItems2020 : &V::VisitItems;
        t["additionalItems"] = &V::VisitAdditionalItems;
        t["prefixItems"] = d2019 ? &V::VisitNothing : &V::VisitPrefixItems;
        if (d2019) {
            t["unevaluatedItems"] = &V::VisitUnevaluatedItems2019;
            t["unevaluatedProperties"] = &V::VisitUnevaluatedProperties2019;
        }
        if (d2020) {
            t["unevaluatedItems"] = &V::VisitUnevaluatedItems2020;
            t["unevaluatedProperties"] = &V::VisitUnevaluatedProperties2020;
        }
        // assertions
        struct A {
            const char* k;
            Handler common;
            Handler guarded;
        };
        const A assertions[] = {
            {"type", &V::VisitType, &V::Guarded<&V::VisitType>},
            {"enum", &V::VisitEnum, &V::Guarded<&V::VisitEnum>},
            {"const", &V::VisitConst, &V::Guarded<&V::VisitConst>},
            {"multipleOf", &V::VisitMultipleOf, &V::Guarded<&V::VisitMultipleOf>},
            {"maximum", &V::VisitMaximum, &V::Guarded<&V::VisitMaximum>},
            {"exclusiveMaximum", &V::VisitExclusiveMaximum, &V::Guarded<&V::VisitExclusiveMaximum>},
            {"minimum", &V::VisitMinimum, &V::Guarded<&V::VisitMinimum>},
            {"exclusiveMinimum", &V::VisitExclusiveMinimum, &V::Guarded<&V::VisitExclusiveMinimum>},
            {"maxLength", &V::VisitMaxLength, &V::Guarded<&V::VisitMaxLength>},
            {"minLength", &V::VisitMinLength, &V::Guarded<&V::VisitMinLength>},
            {"pattern", &V::VisitPattern, &V::Guarded<&V::VisitPattern>},
            {"maxItems", &V::VisitMaxItems, &V::Guarded<&V::VisitMaxItems>},
            {"minItems", &V::VisitMinItems, &V::Guarded<&V::VisitMinItems>},
            {"maxProperties", &V::VisitMaxProperties, &V::Guarded<&V::VisitMaxProperties>},
            {"minProperties", &V::VisitMinProperties, &V::Guarded<&V::VisitMinProperties>},
            {"uniqueItems", &V::VisitUniqueItems, &V::Guarded<&V::VisitUniqueItems>},
            {"required", &V::VisitRequired, &V::Guarded<&V::VisitRequired>},
        };
        for (const auto& a : assertions) t[a.k] = d2019 ? a.guarded : a.common;
        t["contains"] = d2019 ? &V::VisitContains2019 : d2020 ? &V::VisitContains2020 : &V::VisitContains;
        t["dependencies"] = d2019 ? &V::VisitDependencies2019 : &V::VisitDependencies;
        t["propertyNames"] = &V::VisitPropertyNames;
        if (d2019 || d2020) {
            t["dependentRequired"] = &V::VisitDependentRequired;
            t["minContains"] = &V::VisitMinContains;
            t["maxContains"] = &V::VisitMaxContains;
        }
        t["format"] = d2019 ? &V::VisitFormat2019 : d2020 ? &V::VisitFormat2020 : &V::VisitFormat;
        t["contentEncoding"] = &V::VisitContentEncoding;
        t["contentMediaType"] = &V::VisitContentMediaType;
        return t;
    };
    static const std::unordered_map<std::string, Handler> tables[4] = {build(1), build(2), build(3), build(4)};
    return tables[std::clamp(draft, 1, 4) - 1];
}

// ---------------------------------------------------------------------------------------------
// Walker

void TValidationVisitor::Walk(const JsonValue* schema) {
    if (!schema) return;
    FChain->Charge();
    if (schema->IsBool()) {
        VisitBooleanSchema(*schema);
        return;
    }
    if (!schema->IsObject()) return;
    // An object of a compiled schema walked with that schema's registry has its plan.
    if (FChain->compiled && FRegistry == FChain->compiled->registry) {
        auto it = FChain->compiled->plans.find(schema);
        if (it != FChain->compiled->plans.end()) {
            WalkPlanned(it->second[std::clamp(FDraft, 1, 4) - 1]);
            return;
        }
    }
    struct DemandGuard {
        int* counter = nullptr;
        ~DemandGuard() {
            if (counter) --*counter;
        }
    } demand;
    if (schema->Find("unevaluatedProperties") || schema->Find("unevaluatedItems")) {
        demand.counter = &FChain->annotationDemand;
        ++*demand.counter;
    }
    int objectDraft = 0;
    if (const JsonValue* s = schema->Find("$schema"); s && s->IsString())
        objectDraft = DraftFromMetaSchemaUri(s->Text());
    else if (PrecedenceHas(FDraft, "$recursiveRef") || PrecedenceHas(FDraft, "$dynamicRef") ||
             PrecedenceHas(FDraft, "unevaluatedProperties"))
        objectDraft = 3;
    const bool silenced = IsSilent();
    if (silenced) MarkValidationKeywordsVisited();
    const auto& table = Table(FDraft);
    auto call = [&](const std::string& k, const JsonValue& v) {
        auto it = table.find(k);
        if (it != table.end()) (this->*(it->second))(v);
    };
    if (const JsonValue* ref = schema->Find("$ref"); ref && objectDraft != 3 && objectDraft != 4) {
        call("$ref", *ref);
        return;
    }
    auto mayVisit = [&](const std::string& k) {
        if (silenced && IsValidationKeywordIgnoreCase(k)) return false;
        return !HasVisitedKeyword(k);
    };
    for (const auto& k : KeywordPrecedence(FDraft)) {
        const JsonValue* v = schema->Find(k);
        if (v && mayVisit(k)) {
            call(k, *v);
            AddVisitedKeyword(k);
        }
    }
    for (const auto& m : schema->Members())
        if (mayVisit(m.name)) call(m.name, *m.value);
}

// The same walk as above, over an object's plan.
void TValidationVisitor::WalkPlanned(const TWalkPlan& plan) {
    struct DemandGuard {
        int* counter = nullptr;
        ~DemandGuard() {
            if (counter) --*counter;
        }
    } demand;
    if (plan.demand) {
        demand.counter = &FChain->annotationDemand;
        ++*demand.counter;
    }
    const bool silenced = IsSilent();
    if (silenced) MarkValidationKeywordsVisited();
    if (plan.ref) {
        if (plan.refHandler) (this->*plan.refHandler)(*plan.ref);
        return;
    }
    for (const auto& step : plan.precedence) {
        if (silenced && step.validation) continue;
        if (HasVisitedKeyword(*step.name)) continue;
        if (step.handler) (this->*step.handler)(*step.value);
        AddVisitedKeyword(*step.name);
    }
    for (const auto& step : plan.members) {
        if (silenced && step.validation) continue;
        if (!HasVisitedKeyword(*step.name)) (this->*step.handler)(*step.value);
    }
}

TWalkPlan TValidationVisitor::PlanOf(const JsonValue& schema, int draft) {
    TWalkPlan plan;
    plan.demand = schema.Find("unevaluatedProperties") || schema.Find("unevaluatedItems");
    if (const JsonValue* s = schema.Find("$schema"); s && s->IsString())
        plan.objectDraft = DraftFromMetaSchemaUri(s->Text());
    else if (PrecedenceHas(draft, "$recursiveRef") || PrecedenceHas(draft, "$dynamicRef") ||
             PrecedenceHas(draft, "unevaluatedProperties"))
        plan.objectDraft = 3;
    const auto& table = Table(draft);
    auto handler = [&](const std::string& k) -> Handler {
        auto it = table.find(k);
        return it == table.end() ? nullptr : it->second;
    };
    if (const JsonValue* ref = schema.Find("$ref"); ref && plan.objectDraft != 3 && plan.objectDraft != 4) {
        plan.ref = ref;
        plan.refHandler = handler("$ref");
        return plan;
    }
    for (const auto& k : KeywordPrecedence(draft)) {
        for (const auto& m : schema.Members())
            if (m.name == k) {
                plan.precedence.push_back({&k, m.value.get(), handler(k), IsValidationKeywordIgnoreCase(k)});
                break;
            }
    }
    for (const auto& m : schema.Members())
        if (Handler h = handler(m.name))
            plan.members.push_back({&m.name, m.value.get(), h, IsValidationKeywordIgnoreCase(m.name)});
    return plan;
}

// ---------------------------------------------------------------------------------------------
// Findings

namespace {
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
}
}  // namespace

void TValidationVisitor::AddError(TErrorType type, const std::vector<TMessageParam>& params) {
    const TScope& s = FScopeStack.back();
    TErrorMessage msg = FTranslation->GetMessage(type);
    std::string hint = FindCustomHint(type);
    const JsonValue* parent =
        FScopeStack.size() < 3 ? s.InstanceNode : FScopeStack[FScopeStack.size() - 3].InstanceNode;
    auto e = std::make_shared<TError>();
    std::string schemaPath = s.FrameKeyword ? FramedPath().SchemaPath + "/" + s.FrameKeyword : s.SchemaPath;
    const std::string& instancePath = s.FrameKeyword ? FramedPath().InstancePath : s.InstancePath;
    std::string message = FormatMessage(msg.Error, params);
    std::string standardHint = FormatMessage(msg.Hint, params);
    const JsonValue* schemaNode = s.SchemaNode;
    if (const auto& c = FChain->compiled) {
        // The compiled schema's base URI and nodes stand for this call's own base and the caller's nodes.
        schemaNode = c->Counterpart(schemaNode, FChain->callerSchema);
        if (FChain->callBase.empty()) FChain->callBase = TUtils::UriGenerateRandom();
        for (std::string* text : {&schemaPath, &message, &standardHint}) ReplaceAll(*text, c->base, FChain->callBase);
    }
    e->RootNode(FData)
        .ErrorType(type)
        .ParentNode(parent)
        .SchemaNode(schemaNode)
        .SchemaPath(std::move(schemaPath))
        .InstanceNode(s.InstanceNode)
        .InstancePath(instancePath)
        .ErrorMessage(std::move(message))
        .StandardHint(std::move(standardHint))
        .CustomHint(hint);
    FResult->AddError(e);
}

std::string TValidationVisitor::FindCustomHint(TErrorType type) const {
    const std::string& path = FScopeStack.back().FrameKeyword ? FramedPath().InstancePath : FScopeStack.back().InstancePath;
    if (!FCustomHint || path.empty()) return {};
    const JsonValue* level = FCustomHint;
    for (const auto& seg : TUtils::ParseInstancePath(path)) {
        if (!level->IsObject()) return {};
        if (const JsonValue* next = level->Find(seg)) {
            level = next;
            continue;
        }
        if (const JsonValue* unknown = level->Find("vetUnknown")) {
            level = unknown;
            break;
        }
        return {};
    }
    if (level->IsObject()) {
        const JsonValue* h = level->Find(ErrorTypeName(type));
        if (h && h->IsString()) return h->Text();
        return {};
    }
    if (level->IsString()) return level->Text();
    return {};
}

// ---------------------------------------------------------------------------------------------
// Reference guard

bool TValidationVisitor::TryEnterRefResolution(const std::string& key, const std::string& chainKey, std::string& reason) {
    reason.clear();
    if (static_cast<int>(FRefResolutionStack.size()) >= kMaxRefResolutionDepth || FChain->depth >= kMaxRefResolutionDepth) {
        reason = "Maximum call stack size exceeded while resolving reference \"" + key + "\".";
        return false;
    }
    if (FRefResolutionSet.count(key) || FChain->active.count(chainKey)) {
        reason = "Maximum call stack size exceeded while resolving cyclic reference \"" + key + "\".";
        return false;
    }
    FRefResolutionSet[key] = 1;
    FRefResolutionStack.push_back(key);
    FChain->active.insert(chainKey);
    ++FChain->depth;
    return true;
}

void TValidationVisitor::LeaveRefResolution(const std::string& key, const std::string& chainKey) {
    if (!FRefResolutionStack.empty() && EqualsIgnoreCase(FRefResolutionStack.back(), key)) FRefResolutionStack.pop_back();
    FRefResolutionSet.erase(key);
    FChain->active.erase(chainKey);
    --FChain->depth;
}

const formats::CompiledPattern& TValidationVisitor::Pattern(const std::string& pattern) {
    if (FChain->compiled) {
        auto c = FChain->compiled->patterns.find(pattern);
        if (c != FChain->compiled->patterns.end()) return c->second;
    }
    auto it = FChain->patterns.find(pattern);
    if (it != FChain->patterns.end()) return it->second;
    std::string error;
    auto compiled = formats::CompiledPattern::Compile(pattern, 0, &error);
    if (!compiled) throw EJsonSchemaError("Invalid regular expression \"" + pattern + "\": " + error);
    return FChain->patterns.emplace(pattern, std::move(*compiled)).first->second;
}

// ---------------------------------------------------------------------------------------------
// Core keywords

void TValidationVisitor::VisitBooleanSchema(const JsonValue& v) {
    if (v.IsFalse()) AddError(vetSchemaIsFalse);
}

void TValidationVisitor::VisitId(const JsonValue& v) {
    if (!v.IsString()) return;
    TScope& s = Top();
    s.BaseURI = TURIReference::New(v.Text()).ResolveWith(TURIReference::New(s.BaseURI)).Unsplit();
}

namespace {
// The reference `ref` resolved against `base`: its target stays null when it leads nowhere.
TLinkedRef LinkReference(TRegistryVisitor& registry, const std::string& ref, const std::string& base) {
    TLinkedRef fresh;
    TURIReference record = TURIReference::New(ref).ResolveWith(TURIReference::New(base));
    fresh.uri = record.Unsplit();
    fresh.resource = registry.TryFindResource(fresh.uri);
    fresh.target = fresh.resource ? registry.Resolve(fresh.resource, record.FFragment, &fresh.targetBase) : nullptr;
    if (!fresh.target) return fresh;
    const JsonValue* root = fresh.resource->RootSchema();
    if (root && root->IsObject())
        if (const JsonValue* sch = root->Find("$schema"); sch && sch->IsString())
            fresh.targetDraft = DraftFromMetaSchemaUri(sch->Text());
    if (fresh.targetDraft == 0) {
        if (ContainsIgnoreCase(fresh.uri, "/draft2019-09/")) fresh.targetDraft = 3;
        else if (ContainsIgnoreCase(fresh.uri, "/draft2020-12/")) fresh.targetDraft = 4;
    }
    return fresh;
}

// Whether a reference from a walk under `draft` into a resource of `targetDraft` is validated apart, as a
// validation of its own under the target's draft.
bool WalkedApart(int draft, int targetDraft) {
    int currentDraft = PrecedenceHas(draft, "$dynamicRef") ? 4 : PrecedenceHas(draft, "$recursiveRef") ? 3 : 0;
    return (targetDraft == 2 && currentDraft != 0) ||
           ((targetDraft == 3 || targetDraft == 4) && (currentDraft == 0 || currentDraft != targetDraft));
}

// Rebasing a location L on an instance path B.
std::string Rebase(const std::string& l, const std::string& b) {
    if (l.empty() || b == "#" || l.rfind(b + "/", 0) == 0) return l;
    auto dots = [](std::string t) {
        for (auto& c : t)
            if (c == '.') c = '/';
        return t;
    };
    if (l == "#") return b;
    if (l.rfind("#/", 0) == 0) return l.substr(1);
    if (l.rfind("#.", 0) == 0) return b + "/" + dots(l.substr(2));
    if (l[0] == '.') return b + "/" + dots(l.substr(1));
    if (l[0] == '/') return l;
    return b + "/" + l;
}

bool ReadsAsInt32(const std::string& s, std::int32_t& out) {
    if (s.empty()) return false;
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i >= s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        if (v > 2147483648LL) return false;
    }
    if (s[0] == '-') v = -v;
    if (v > 2147483647LL || v < -2147483648LL) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

// Covers the first segment of REST (a location below scope S): an item index or a property name.
// An empty segment is covered as a property only when EMPTYCOUNTS.
void CoverFirstSegment(TScope& s, const std::string& rest, bool emptyCounts) {
    std::string first = rest.substr(0, rest.find('/'));
    std::int32_t idx;
    if (ReadsAsInt32(first, idx)) s.CoveredItems.push_back(idx);
    else if (emptyCounts || !first.empty()) s.CoveredProperties.push_back(first);
}

// Records location L as covered in scope S (first segment after the scope's own path).
void RecordCovered(TScope& s, const std::string& l) {
    std::string rest;
    if (s.InstancePath == "#") {
        if (l.empty() || l[0] != '/') return;
        rest = l.substr(1);
    } else {
        std::string prefix = s.InstancePath + "/";
        if (l.rfind(prefix, 0) != 0) return;
        rest = l.substr(prefix.size());
    }
    CoverFirstSegment(s, rest, false);
}

void UnionInto(std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
    if (!a.empty() || !b.empty()) a = TUtils::ArrayUnion({a, b});
}
void UnionInto(std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (!a.empty() || !b.empty()) a = TUtils::ArrayUnion({a, b});
}

void EnsureSet(TScope& s) {
    if (!s.EvaluatedPropertiesInScope) s.EvaluatedPropertiesInScope = std::make_shared<StringSet>();
}

std::string QualifyPropertyPath(const std::string& l, const std::string& b) {
    if (l.empty() || b == "#" || l.rfind(b + "/", 0) == 0) return l;
    if (l == "#") return b;
    if (l.rfind("#/", 0) == 0) return l.substr(1);
    if (l[0] == '/') return l;
    return b + "/" + l;
}
}  // namespace

void TValidationVisitor::RunRef(const std::string& ref) {
    // What the reference reads of the current level (copying the whole level would copy its coverage).
    struct {
        std::string BaseURI, InstancePath;
        const JsonValue* InstanceNode;
        SetPtr EvaluatedPropertiesInScope;
    } const s{Top().BaseURI, Top().InstancePath, Top().InstanceNode, Top().EvaluatedPropertiesInScope};
    // A reference of a compiled schema, from one base, is linked once.
    const bool linkable = FChain->compiled && FRegistry == FChain->compiled->registry;
    std::string linkKey;
    const TLinkedRef* linked = nullptr;
    if (linkable) {
        linkKey = ref + '\n' + s.BaseURI;
        linked = FChain->compiled->FindLink(linkKey);
    }
    TLinkedRef fresh;
    if (!linked) {
        fresh = LinkReference(*FRegistry, ref, s.BaseURI);
        if (!fresh.target) {
            AddError(vetUnresolvedReference, {fresh.uri});
            return;
        }
        linked = linkable ? FChain->compiled->AddLink(linkKey, std::move(fresh)) : &fresh;
    }
    const std::string& u = linked->uri;
    TResource* resource = linked->resource;
    const JsonValue* target = linked->target;
    const std::string& targetBase = linked->targetBase;
    std::string key = u + "|" + s.InstancePath;
    std::string chainKey = u + "|" + std::to_string(reinterpret_cast<std::uintptr_t>(s.InstanceNode));
    std::string reason;
    if (!TryEnterRefResolution(key, chainKey, reason)) {
        AddError(vetUnresolvedReference, {reason});
        return;
    }
    struct Guard {
        TValidationVisitor* v;
        std::string key, chainKey;
        ~Guard() { v->LeaveRefResolution(key, chainKey); }
    } guard{this, key, chainKey};

    const int targetDraft = linked->targetDraft;
    if (WalkedApart(FDraft, targetDraft)) {
        EvaluateApart(s.InstanceNode, target, targetDraft);
        return;
    }

    TScope n;
    n.BaseURI = targetBase;
    n.SchemaNode = target;
    n.SchemaPath = u;
    n.InstanceNode = s.InstanceNode;
    n.InstancePath = s.InstancePath;
    n.EvaluatedPropertiesInScope =
        std::make_shared<StringSet>(s.EvaluatedPropertiesInScope ? *s.EvaluatedPropertiesInScope : StringSet{});
    // A resource root reached by its own identifier: the base already holds that identifier, so it is
    // not applied a second time (a relative "$id" would otherwise be resolved against itself).
    if (target == resource->RootSchema() && resource->FiledFromIdentifier()) {
        n.VisitedKeywords.push_back("$id");
        n.VisitedKeywords.push_back("id");
    }
    const std::size_t noted = FResult->EvaluatedPropertiesInOrder().size();
    PushScope(std::move(n));
    Walk(target);
    {
        TScope& t = Top();
        EnsureSet(t);
        const auto& added = FResult->EvaluatedPropertiesInOrder();
        for (std::size_t i = noted; i < added.size(); ++i)
            t.EvaluatedPropertiesInScope->insert(Rebase(added[i], s.InstancePath));
    }
    TScope p = PopScope();
    TScope& merged = Top();
    UnionInto(merged.CoveredItems, p.CoveredItems);
    UnionInto(merged.CoveredProperties, p.CoveredProperties);
    if (p.EvaluatedPropertiesInScope) {
        EnsureSet(merged);
        for (const auto& l : *p.EvaluatedPropertiesInScope) {
            std::string r = Rebase(l, merged.InstancePath);
            merged.EvaluatedPropertiesInScope->insert(r);
            FResult->AddEvaluatedProperty(r);
            RecordCovered(merged, r);
        }
    }
}

void TValidationVisitor::EvaluateApart(const JsonValue* instance, const JsonValue* target, int targetDraft) {
    auto sub = ValidateInChain(*target, *instance, targetDraft, nullptr, FLanguage, FChain);
    TScope s = CurrentScope();
    EnsureSet(s);
    for (const auto& l : sub->EvaluatedProperties()) {
        std::string r = Rebase(l, s.InstancePath);
        s.EvaluatedPropertiesInScope->insert(r);
        FResult->AddEvaluatedProperty(r);
        RecordCovered(s, r);
    }
    UpdateScope(s);
    for (const auto& e : sub->Errors()) FResult->AddError(e);
    if (sub->IsValid() && (targetDraft == 3 || targetDraft == 4) && target->IsObject() && s.InstanceNode &&
        s.InstanceNode->IsObject()) {
        const JsonValue* dr = target->Find("dependentRequired");
        if (dr && dr->IsObject()) {
            for (const auto& m : dr->Members()) {
                if (!s.InstanceNode->Find(m.name) || !m.value->IsArray()) continue;
                for (const auto& el : m.value->Items())
                    if (el->IsString() && !s.InstanceNode->Find(el->Text()))
                        AddError(vetDependentRequired, {m.name, el->Text()});
            }
        }
    }
}

void TValidationVisitor::RunRefKeepingBase(const std::string& ref) {
    std::string noted = CurrentScope().BaseURI;
    RunRef(ref);
    if (!EqualsIgnoreCase(Top().BaseURI, noted)) Top().BaseURI = noted;
}

void TValidationVisitor::VisitRecursiveRef(const JsonValue& v) {
    const std::string r = v.Text();
    TURIReference u = TURIReference::New(r).ResolveWith(TURIReference::New(CurrentScope().BaseURI));
    TResource* res = FRegistry->TryFindResource(u.Unsplit());
    const JsonValue* node = res ? FRegistry->Resolve(res, u.FFragment) : nullptr;
    if (node && node->IsObject()) {
        const JsonValue* a = node->Find("$recursiveAnchor");
        if (a && a->IsTrue()) {
            for (const auto& sc : FScopeStack) {
                if (sc.SchemaNode && sc.SchemaNode->IsObject()) {
                    const JsonValue* ra = sc.SchemaNode->Find("$recursiveAnchor");
                    if (ra && ra->IsTrue()) {
                        RunRefKeepingBase(sc.BaseURI + "#");
                        return;
                    }
                }
            }
        }
    }
    RunRefKeepingBase(r);
}

namespace {
std::string AnchorName(std::string s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    s = s.substr(b, e - b);
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    return s;
}
}  // namespace

const JsonValue* TValidationVisitor::DynamicAnchorNode(TResource* res, const std::string& a) const {
    if (!res) return nullptr;
    const JsonValue* node = FRegistry->Resolve(res, a);
    if (!node) node = FRegistry->Resolve(res, "#" + a);
    if (!node || !node->IsObject()) return nullptr;
    const JsonValue* da = node->Find("$dynamicAnchor");
    if (!da || !da->IsString() || !EqualsIgnoreCase(AnchorName(da->Text()), a)) return nullptr;
    return node;
}

void TValidationVisitor::VisitDynamicRef(const JsonValue& v) {
    const std::string r = v.Text();
    TURIReference u = TURIReference::New(r).ResolveWith(TURIReference::New(CurrentScope().BaseURI));
    std::string a = AnchorName(u.FFragment);
    if (a.empty() || a[0] == '/') {
        RunDynamicScopeRef(r);
        return;
    }
    if (DynamicAnchorNode(FRegistry->TryFindResource(u.Unsplit()), a)) {
        for (const auto& sc : FScopeStack) {
            if (sc.BaseURI.empty()) continue;
            TResource* res = FRegistry->TryFindResource(sc.BaseURI);
            if (!res) continue;
            if (DynamicAnchorNode(res, a)) {
                TURIReference b = TURIReference::New(sc.BaseURI);
                b.FQuery.clear();
                b.FFragment.clear();
                RunDynamicScopeRef(b.Unsplit() + "#" + a);
                return;
            }
        }
        RunRef(r);
        return;
    }
    RunDynamicScopeRef(r);
}

void TValidationVisitor::RunDynamicScopeRef(const std::string& ref) {
    StringSet noted;
    {
        TScope& t = Top();
        EnsureSet(t);
        for (const auto& l : FResult->EvaluatedProperties()) {
            std::string n = NormalizeLocation(l);
            t.EvaluatedPropertiesInScope->insert(n);
            noted.insert(n);
        }
    }
    std::string base = Top().BaseURI;
    RunRef(ref);
    TScope c = CurrentScope();
    EnsureSet(c);
    std::string cp = NormalizeLocation(c.InstancePath);
    std::string prefix = cp == "/" ? "/" : cp + "/";
    for (const auto& l : FResult->EvaluatedProperties()) {
        std::string n = NormalizeLocation(l);
        if (noted.count(n)) continue;
        c.EvaluatedPropertiesInScope->insert(n);
        if (n.rfind(prefix, 0) == 0) CoverFirstSegment(c, n.substr(prefix.size()), true);
    }
    UpdateScope(c);
    if (!EqualsIgnoreCase(Top().BaseURI, base)) Top().BaseURI = base;
}

void TValidationVisitor::VisitSchema2019(const JsonValue& v) {
    TURIReference u = TURIReference::New(v.Text()).ResolveWith(TURIReference::New(CurrentScope().BaseURI));
    std::string text = u.Unsplit();
    TResource* res = FRegistry->TryFindResource(text);
    if (res && res->RootSchema() && res->RootSchema()->IsObject()) {
        bool active = false;
        const JsonValue* voc = res->RootSchema()->Find("$vocabulary");
        if (voc && voc->IsObject()) {
            const JsonValue* val = voc->Find(kVocab2019Validation);
            active = val && val->IsTrue();
        }
        FValidationVocabularySilent = !active;
    } else if (ContainsIgnoreCase(text, "metaschema-no-validation.json")) {
        FValidationVocabularySilent = true;
    }
    if (FValidationVocabularySilent) MarkValidationKeywordsVisited();
}

void TValidationVisitor::VisitSchema2020(const JsonValue& v) {
    FFormatAssertionEnabled = false;
    TURIReference u = TURIReference::New(v.Text()).ResolveWith(TURIReference::New(CurrentScope().BaseURI));
    std::string text = u.Unsplit();
    TResource* res = FRegistry->TryFindResource(text);
    if (res) {
        bool silent = false;
        const JsonValue* root = res->RootSchema();
        if (root && root->IsObject()) {
            const JsonValue* voc = root->Find("$vocabulary");
            if (voc && voc->IsObject()) {
                const JsonValue* val = voc->Find(kVocab2020Validation);
                silent = val && val->IsFalse();
            }
        }
        FValidationVocabularySilent = silent;
    } else if (ContainsIgnoreCase(text, "metaschema-no-validation.json")) {
        FValidationVocabularySilent = true;
    }
    if (FValidationVocabularySilent) MarkValidationKeywordsVisited();
}

void TValidationVisitor::VisitVocabulary2019(const JsonValue& v) {
    if (!v.IsObject()) return;
    bool declared = false, value = false;
    for (const auto& m : v.Members()) {
        if (!m.value->IsBool()) continue;
        if (EqualsIgnoreCase(m.name, kVocab2019Validation)) {
            declared = true;
            value = m.value->IsTrue();
        }
        if (m.value->IsTrue()) {
            bool known = false;
            for (const char* k : kVocab2019)
                if (EqualsIgnoreCase(m.name, k)) known = true;
            if (!known) AddError(vetUnsupportedVocabulary, {m.name});
        }
    }
    if (declared && value) {
        FValidationVocabularySilent = false;
    } else {
        FValidationVocabularySilent = true;
        MarkValidationKeywordsVisited();
    }
}

void TValidationVisitor::VisitVocabulary2020(const JsonValue& v) {
    const JsonValue* f = v.IsObject() ? v.Find(kVocab2020FormatAssertion) : nullptr;
    FFormatAssertionEnabled = f && f->IsTrue();
}

// ---------------------------------------------------------------------------------------------
// Combinators and conditionals

void TValidationVisitor::VisitAllOf(const JsonValue& v) {
    if (!v.IsArray()) return;
    TScope s = CurrentScope();
    std::vector<std::int32_t> items = s.CoveredItems;
    std::vector<std::string> props = s.CoveredProperties;
    StringSet collected = s.EvaluatedPropertiesInScope ? *s.EvaluatedPropertiesInScope : StringSet{};
    for (std::size_t i = 0; i < v.Count(); ++i) {
        const JsonValue* sub = v.Item(i);
        TScope branch = Branch(s, s.SchemaPath + "/allOf/" + std::to_string(i), sub);
        auto child = New(sub, s.InstanceNode, s.BaseURI);
        CopyScopeStack(*child);
        child->PushScope(branch);
        child->Walk(sub);
        TScope popped = child->PopScope();
        if (!child->Result()->IsValid()) {
            AddError(vetAllOf, {static_cast<std::int64_t>(i)});
            return;
        }
        EnsureSet(popped);
        UnionInto(items, popped.CoveredItems);
        UnionInto(props, popped.CoveredProperties);
        for (const auto& l : child->Result()->EvaluatedProperties())
            popped.EvaluatedPropertiesInScope->insert(QualifyPropertyPath(l, s.InstancePath));
        for (const auto& l : *popped.EvaluatedPropertiesInScope) {
            std::string q = QualifyPropertyPath(l, s.InstancePath);
            collected.insert(q);
            FResult->AddEvaluatedProperty(q);
        }
    }
    TScope cur = CurrentScope();
    cur.CoveredItems = items;
    cur.CoveredProperties = props;
    if (!collected.empty()) {
        EnsureSet(cur);
        cur.EvaluatedPropertiesInScope->insert(collected.begin(), collected.end());
    }
    UpdateScope(cur);
}

void TValidationVisitor::VisitAnyOf(const JsonValue& v) {
    if (!v.IsArray()) return;
    TScope s = CurrentScope();
    bool passed = false;
    for (std::size_t i = 0; i < v.Count(); ++i) {
        const JsonValue* sub = v.Item(i);
        TScope branch = Branch(s, s.SchemaPath + "/anyOf/" + std::to_string(i), sub);
        auto child = New(sub, s.InstanceNode, s.BaseURI);
        CopyScopeStack(*child);
        child->PushScope(branch);
        child->Walk(sub);
        TScope popped = child->PopScope();
        if (child->Result()->IsValid()) {
            passed = true;
            UnionInto(s.CoveredItems, popped.CoveredItems);
            UnionInto(s.CoveredProperties, popped.CoveredProperties);
            EnsureSet(s);
            for (const auto& l : child->Result()->EvaluatedProperties()) {
                std::string q = QualifyPropertyPath(l, s.InstancePath);
                s.EvaluatedPropertiesInScope->insert(q);
                FResult->AddEvaluatedProperty(q);
            }
        }
        UpdateScope(s);
        // The other branches could only add annotations, and nothing being walked reads them.
        if (passed && FChain->annotationDemand == 0) break;
    }
    if (!passed) AddError(vetAnyOf);
}

void TValidationVisitor::VisitOneOf(const JsonValue& v) {
    if (!v.IsArray()) return;
    TScope s = CurrentScope();
    int matches = 0;
    std::vector<std::int32_t> items;
    std::vector<std::string> props;
    StringSet locations;
    for (std::size_t i = 0; i < v.Count(); ++i) {
        const JsonValue* sub = v.Item(i);
        TScope branch = Branch(s, s.SchemaPath + "/oneOf/" + std::to_string(i), sub);
        branch.EvaluatedPropertiesInScope.reset();
        auto child = New(sub, s.InstanceNode, s.BaseURI);
        child->PushScope(branch);
        child->Walk(sub);
        TScope popped = child->PopScope();
        if (child->Result()->IsValid()) {
            if (++matches == 1) {
                items = popped.CoveredItems;
                props = popped.CoveredProperties;
                locations = popped.EvaluatedPropertiesInScope ? *popped.EvaluatedPropertiesInScope : StringSet{};
            }
        }
        if (matches > 1) break;  // the outcome is known: more than one branch passes
    }
    if (matches == 0) {
        AddError(vetOneOf_NoMatch);
    } else if (matches == 1) {
        UnionInto(s.CoveredItems, items);
        UnionInto(s.CoveredProperties, props);
        if (!locations.empty()) {
            EnsureSet(s);
            for (const auto& l : locations) {
                s.EvaluatedPropertiesInScope->insert(l);
                FResult->AddEvaluatedProperty(l);
            }
        }
        UpdateScope(s);
    } else {
        AddError(vetOneOf_MultipleMatches);
    }
}

void TValidationVisitor::VisitNot(const JsonValue& v) {
    TScope s = CurrentScope();
    auto child = New(&v, s.InstanceNode, s.BaseURI);
    child->Walk(&v);
    if (child->Result()->IsValid()) AddError(vetNot);
}

void TValidationVisitor::VisitIf(const JsonValue& v) { RunIf(v, false); }
void TValidationVisitor::VisitIf7(const JsonValue& v) { RunIf(v, true); }

void TValidationVisitor::RunIf(const JsonValue& v, bool draft7) {
    TScope s = CurrentScope();
    TScope branch = Branch(s, s.SchemaPath + "/if", &v);
    auto child = New(&v, s.InstanceNode, s.BaseURI);
    child->PushScope(branch);
    child->Walk(&v);
    TScope popped = child->PopScope();
    bool valid = child->Result()->IsValid();
    if (draft7) {
        UnionInto(s.CoveredItems, popped.CoveredItems);
        UnionInto(s.CoveredProperties, popped.CoveredProperties);
    } else if (valid) {
        MergePassedBranch(s, popped);
    }
    UpdateScope(s);
    const JsonValue* node = s.SchemaNode;
    if (node && node->IsObject()) {
        if (valid) {
            if (const JsonValue* t = node->Find("then")) draft7 ? VisitThen7(*t) : VisitThen(*t);
        } else if (const JsonValue* e = node->Find("else")) {
            draft7 ? VisitElse7(*e) : VisitElse(*e);
        }
    }
    AddVisitedKeyword("then");
    AddVisitedKeyword("else");
}

void TValidationVisitor::ThenElse(const JsonValue& v, const char* keyword) {
    TScope c = CurrentScope();
    if (!c.SchemaNode || !c.SchemaNode->IsObject() || !c.SchemaNode->Find("if")) return;
    TScope popped;
    bool passed = InPlace(Branch(c, c.SchemaPath + "/" + keyword, &v), &v, &popped);
    if (passed) MergePassedBranch(c, popped);
    UpdateScope(c);
}

void TValidationVisitor::MergePassedBranch(TScope& into, const TScope& popped) {
    UnionInto(into.CoveredItems, popped.CoveredItems);
    UnionInto(into.CoveredProperties, popped.CoveredProperties);
    if (popped.EvaluatedPropertiesInScope) {
        EnsureSet(into);
        for (const auto& l : *popped.EvaluatedPropertiesInScope) NoteEvaluated(into, l);
    }
}

void TValidationVisitor::NoteEvaluated(TScope& s, const std::string& l) {
    if (FChain->lean) return;
    EnsureSet(s);
    s.EvaluatedPropertiesInScope->insert(l);
    FResult->AddEvaluatedProperty(l);
}

void TValidationVisitor::ThenElse7(const JsonValue& v, const char* keyword) {
    TScope c = CurrentScope();
    if (!c.SchemaNode || !c.SchemaNode->IsObject() || !c.SchemaNode->Find("if")) return;
    PushScope(Branch(c, c.SchemaPath + "/" + keyword, &v));
    Walk(&v);
    PopScope();
}

// ---------------------------------------------------------------------------------------------
// Object applicators

void TValidationVisitor::VisitProperties(const JsonValue& v) {
    const JsonValue* instance = Top().InstanceNode;
    if (!instance || !instance->IsObject() || !v.IsObject()) return;
    // The top scope is this object's level; branches are pushed above it and popped again, so it is
    // updated in place (the same as taking a copy and writing it back after each member).
    // Many properties against many members: each name is looked up in a table of the members (the first
    // member of a name, as Find gives it).
    std::unordered_map<std::string_view, const JsonValue*> members;
    if (v.Count() >= 8 && instance->Count() >= 8)
        for (const auto& m : instance->Members()) members.try_emplace(m.name, m.value.get());
    for (const auto& m : v.Members()) {
        const JsonValue* value = nullptr;
        if (members.empty()) {
            value = instance->Find(m.name);
        } else if (auto it = members.find(m.name); it != members.end()) {
            value = it->second;
        }
        if (!value) continue;
        if (PassesQuickly(m.value.get(), value)) {
            Top().CoveredProperties.push_back(m.name);
            continue;
        }
        TScope branch = Branch(Top(), Top().SchemaPath + "/properties/" + m.name, m.value.get());
        branch.InstanceNode = value;
        branch.InstancePath = Top().InstancePath + "." + m.name;
        bool passed = InPlace(std::move(branch), m.value.get());
        TScope& p = Top();
        p.CoveredProperties.push_back(m.name);
        if (passed) NoteEvaluated(p, p.InstancePath + "/" + m.name);
    }
}

void TValidationVisitor::VisitPatternProperties(const JsonValue& v) {
    TScope p = CurrentScope();
    if (!p.InstanceNode || !p.InstanceNode->IsObject() || !v.IsObject()) return;
    for (const auto& member : p.InstanceNode->Members()) {
        for (const auto& pat : v.Members()) {
            std::string r = TUtils::RegexNormalizePattern(pat.name);
            if (!Pattern(r).Search(member.name)) continue;
            if (PassesQuickly(pat.value.get(), member.value.get())) {
                p.CoveredProperties.push_back(member.name);
                continue;
            }
            TScope branch = Branch(p, p.SchemaPath + "/patternProperties/{" + r + "}", pat.value.get());
            branch.InstanceNode = member.value.get();
            branch.InstancePath = p.InstancePath + "/properties/" + member.name;
            bool passed = InPlace(std::move(branch), pat.value.get());
            p.CoveredProperties.push_back(member.name);
            if (passed) NoteEvaluated(p, p.InstancePath + "/" + member.name);
        }
    }
    UpdateScope(p);
}

void TValidationVisitor::VisitAdditionalProperties(const JsonValue& v) {
    {
        // Most objects have no member left over: then nothing is walked and the level stays as it is.
        const TScope& t = Top();
        if (!t.InstanceNode || !t.InstanceNode->IsObject()) return;
        const auto& c = t.CoveredProperties;
        bool leftOver = false;
        if (c.size() >= 16) {
            const std::unordered_set<std::string_view> names(c.begin(), c.end());
            for (const auto& member : t.InstanceNode->Members())
                if (!names.count(member.name)) {
                    leftOver = true;
                    break;
                }
        } else {
            for (const auto& member : t.InstanceNode->Members())
                if (std::find(c.begin(), c.end(), member.name) == c.end()) {
                    leftOver = true;
                    break;
                }
        }
        if (!leftOver) return;
    }
    TScope p = CurrentScope();
    if (!p.InstanceNode || !p.InstanceNode->IsObject()) return;
    const std::unordered_set<std::string> covered(p.CoveredProperties.begin(), p.CoveredProperties.end());
    for (const auto& member : p.InstanceNode->Members()) {
        if (covered.count(member.name)) continue;
        if (PassesQuickly(&v, member.value.get())) {
            p.CoveredProperties.push_back(member.name);
            continue;
        }
        TScope branch = Branch(p, p.SchemaPath + "/additionalProperties", &v);
        branch.InstanceNode = member.value.get();
        branch.InstancePath = p.InstancePath + "/" + member.name;
        bool passed = InPlace(std::move(branch), &v);
        p.CoveredProperties.push_back(member.name);
        if (passed) NoteEvaluated(p, p.InstancePath + "/" + member.name);
    }
    UpdateScope(p);
}

void TValidationVisitor::VisitDependentSchemas2019(const JsonValue& v) {
    TScope c = CurrentScope();
    if (!c.InstanceNode || !c.InstanceNode->IsObject() || !v.IsObject()) return;
    for (const auto& m : v.Members()) {
        if (!c.InstanceNode->Find(m.name)) continue;
        TScope popped;
        bool passed = InPlace(Branch(c, c.SchemaPath + "/dependentSchemas/" + m.name, m.value.get()), m.value.get(), &popped);
        if (passed && popped.EvaluatedPropertiesInScope) {
            EnsureSet(c);
            c.EvaluatedPropertiesInScope->insert(popped.EvaluatedPropertiesInScope->begin(),
                                                 popped.EvaluatedPropertiesInScope->end());
        }
    }
    UpdateScope(c);
}

void TValidationVisitor::VisitDependentSchemas2020(const JsonValue& v) {
    TScope c = CurrentScope();
    if (!c.InstanceNode || !c.InstanceNode->IsObject() || !v.IsObject()) return;
    const std::size_t before = FResult->EvaluatedPropertiesInOrder().size();
    for (const auto& m : v.Members()) {
        if (!c.InstanceNode->Find(m.name)) continue;
        TScope popped;
        bool passed = InPlace(Branch(c, c.SchemaPath + "/dependentSchemas/" + m.name, m.value.get()), m.value.get(), &popped);
        if (!passed) continue;
        UnionInto(c.CoveredItems, popped.CoveredItems);
        UnionInto(c.CoveredProperties, popped.CoveredProperties);
        EnsureSet(c);
        if (popped.EvaluatedPropertiesInScope)
            c.EvaluatedPropertiesInScope->insert(popped.EvaluatedPropertiesInScope->begin(),
                                                 popped.EvaluatedPropertiesInScope->end());
        std::string base = NormalizeLocation(c.InstancePath);
        std::string prefix = base == "/" ? "/" : base + "/";
        const auto& added = FResult->EvaluatedPropertiesInOrder();
        for (std::size_t i = before; i < added.size(); ++i) {
            std::string n = NormalizeLocation(added[i]);
            c.EvaluatedPropertiesInScope->insert(n);
            if (n.rfind(prefix, 0) == 0) CoverFirstSegment(c, n.substr(prefix.size()), false);
        }
    }
    UpdateScope(c);
}

// ---------------------------------------------------------------------------------------------
// Array applicators

void TValidationVisitor::VisitItems(const JsonValue& v) {
    TScope s = CurrentScope();
    if (!s.InstanceNode || !s.InstanceNode->IsArray()) return;
    const std::unordered_set<std::int32_t> covered(s.CoveredItems.begin(), s.CoveredItems.end());
    std::size_t count = v.IsArray() ? std::min(s.InstanceNode->Count(), v.Count()) : s.InstanceNode->Count();
    for (std::size_t i = 0; i < count; ++i) {
        if (covered.count(static_cast<std::int32_t>(i))) continue;
        const JsonValue* sub = v.IsArray() ? v.Item(i) : &v;
        if (PassesQuickly(sub, s.InstanceNode->Item(i))) {
            s.CoveredItems.push_back(static_cast<std::int32_t>(i));
            continue;
        }
        TScope branch = Branch(s, s.SchemaPath + "/items/" + std::to_string(i), sub);
        branch.InstanceNode = s.InstanceNode->Item(i);
        branch.InstancePath = s.InstancePath + "/" + std::to_string(i);
        InPlace(std::move(branch), sub);
        s.CoveredItems.push_back(static_cast<std::int32_t>(i));
    }
    UpdateScope(s);
}

void TValidationVisitor::VisitPrefixItems(const JsonValue& v) {
    TScope p = CurrentScope();
    if (!p.InstanceNode || !p.InstanceNode->IsArray() || !v.IsArray()) return;
    std::size_t count = std::min(p.InstanceNode->Count(), v.Count());
    for (std::size_t i = 0; i < count; ++i) {
        if (PassesQuickly(v.Item(i), p.InstanceNode->Item(i))) {
            p.CoveredItems.push_back(static_cast<std::int32_t>(i));
            continue;
        }
        TScope branch = Branch(p, p.SchemaPath + "/items/" + std::to_string(i), v.Item(i));
        branch.InstanceNode = p.InstanceNode->Item(i);
        branch.InstancePath = p.InstancePath + "/" + std::to_string(i);
        InPlace(std::move(branch), v.Item(i));
        p.CoveredItems.push_back(static_cast<std::int32_t>(i));
    }
    UpdateScope(p);
}

void TValidationVisitor::VisitAdditionalItems(const JsonValue& v) {
    TScope p = CurrentScope();
    if (!p.InstanceNode || !p.InstanceNode->IsArray() || !p.SchemaNode || !p.SchemaNode->IsObject()) return;
    const JsonValue* items = p.SchemaNode->Find("items");
    if (!items || !items->IsArray()) return;
    const std::unordered_set<std::int32_t> covered(p.CoveredItems.begin(), p.CoveredItems.end());
    for (std::size_t i = 0; i < p.InstanceNode->Count(); ++i) {
        if (covered.count(static_cast<std::int32_t>(i))) continue;
        if (PassesQuickly(&v, p.InstanceNode->Item(i))) {
            p.CoveredItems.push_back(static_cast<std::int32_t>(i));
            continue;
        }
        TScope branch = Branch(p, p.SchemaPath + "/additionalItems", &v);
        branch.InstanceNode = p.InstanceNode->Item(i);
        branch.InstancePath = p.InstancePath + "/" + std::to_string(i);
        InPlace(std::move(branch), &v);
        p.CoveredItems.push_back(static_cast<std::int32_t>(i));
    }
    UpdateScope(p);
}

// ---------------------------------------------------------------------------------------------
// Unevaluated items and properties

namespace {
std::string DotsToSlashes(std::string t) {
    for (auto& c : t)
        if (c == '.') c = '/';
    return t;
}
std::string Base2019(const std::string& instancePath) {
    std::string b = instancePath;
    if (b.empty() || b.back() != '/') b += '/';
    if (b.rfind("#/", 0) == 0) b.erase(0, 1);
    else if (b.rfind("#.", 0) == 0) b = "/" + DotsToSlashes(b.substr(2));
    return b;
}
std::string Convert2019(const std::string& l) {
    if (l.rfind("#/", 0) == 0) return l.substr(1);
    if (l.rfind("#.", 0) == 0) return "/" + DotsToSlashes(l.substr(2));
    return l;
}
std::string Base2020(const std::string& instancePath) {
    std::string b = NormalizeLocation(instancePath);
    if (b.empty() || b.back() != '/') b += '/';
    return b;
}
}  // namespace

void TValidationVisitor::UnevaluatedItems(const JsonValue& v, TScope& c, const TUnevaluatedForm& form) {
    std::string base = form.base(c.InstancePath);
    StringSet seen;
    for (const auto& l : FResult->EvaluatedProperties()) seen.insert(form.compared(l));
    for (auto k : c.CoveredItems) seen.insert(base + std::to_string(k));
    for (std::size_t i = 0; i < c.InstanceNode->Count(); ++i) {
        std::string key = base + std::to_string(i);
        if (seen.count(key)) continue;
        TScope branch = Branch(c, c.SchemaPath + "/unevaluatedItems", &v);
        branch.InstanceNode = c.InstanceNode->Item(i);
        branch.InstancePath = c.InstancePath + "/" + std::to_string(i);
        if (!InPlace(std::move(branch), &v)) AddError(vetUnevaluatedItems, {static_cast<std::int64_t>(i)});
        c.CoveredItems.push_back(static_cast<std::int32_t>(i));
        FResult->AddEvaluatedProperty(form.notedPrefix + key);
    }
    UpdateScope(c);
}

void TValidationVisitor::UnevaluatedProperties(const JsonValue& v, TScope& c, const TUnevaluatedForm& form) {
    std::string base = form.base(c.InstancePath);
    StringSet seen;
    for (const auto& l : FResult->EvaluatedProperties()) seen.insert(form.compared(l));
    for (const auto& n : c.CoveredProperties) seen.insert(base + n);
    for (const auto& m : c.InstanceNode->Members()) {
        std::string key = base + m.name;
        if (seen.count(key)) continue;
        TScope branch = Branch(c, c.SchemaPath + "/unevaluatedProperties", &v);
        branch.InstanceNode = m.value.get();
        branch.InstancePath = c.InstancePath + "/" + m.name;
        if (!InPlace(std::move(branch), &v)) {
            AddError(vetUnevaluatedProperties, {m.name});
        } else {
            c.CoveredProperties.push_back(m.name);
            NoteEvaluated(c, form.notedPrefix + key);
        }
    }
    UpdateScope(c);
}

// 2019-09 compares the locations as written ("#/a" read as "/a") and notes them with "#".
const TUnevaluatedForm kUnevaluated2019{Base2019, Convert2019, "#"};
// 2020-12 compares and notes normalised locations.
const TUnevaluatedForm kUnevaluated2020{Base2020, NormalizeLocation, ""};

void TValidationVisitor::VisitUnevaluatedItems2019(const JsonValue& v) {
    TScope c = CurrentScope();
    if (!c.InstanceNode || !c.InstanceNode->IsArray()) return;
    UnevaluatedItems(v, c, kUnevaluated2019);
}

void TValidationVisitor::VisitUnevaluatedProperties2019(const JsonValue& v) {
    TScope c = CurrentScope();
    if (!c.InstanceNode || !c.InstanceNode->IsObject()) return;
    UnevaluatedProperties(v, c, kUnevaluated2019);
}

void TValidationVisitor::VisitUnevaluatedItems2020(const JsonValue& v) {
    TScope c = CurrentScope();
    if (!c.InstanceNode || !c.InstanceNode->IsArray()) return;
    if (v.IsTrue()) {
        std::string base = Base2020(c.InstancePath);
        for (std::size_t i = 0; i < c.InstanceNode->Count(); ++i) {
            c.CoveredItems.push_back(static_cast<std::int32_t>(i));
            FResult->AddEvaluatedProperty(base + std::to_string(i));
        }
        UpdateScope(c);
        return;
    }
    UnevaluatedItems(v, c, kUnevaluated2020);
}

void TValidationVisitor::VisitUnevaluatedProperties2020(const JsonValue& v) {
    TScope c = CurrentScope();
    if (!c.InstanceNode || !c.InstanceNode->IsObject()) return;
    if (v.IsTrue()) {
        std::string base = Base2020(c.InstancePath);
        EnsureSet(c);
        for (const auto& m : c.InstanceNode->Members()) {
            c.CoveredProperties.push_back(m.name);
            NoteEvaluated(c, base + m.name);
        }
        UpdateScope(c);
        return;
    }
    UnevaluatedProperties(v, c, kUnevaluated2020);
}

// ---------------------------------------------------------------------------------------------
// Value and size assertions

bool TValidationVisitor::KeywordFrame(const char* keyword, std::initializer_list<const char*> types) {
    const TScope& t = FScopeStack.back();
    if (types.size()) {
        bool ok = false;
        const JsonValue* instance = t.InstanceNode;
        // A number is both an "integer" and a "number" candidate: when both are allowed, its value is not read.
        bool integer = false, number = false;
        for (const char* allowed : types) {
            integer |= std::string_view(allowed) == "integer";
            number |= std::string_view(allowed) == "number";
        }
        if (integer && number && instance && instance->IsNumber()) {
            ok = true;
        } else {
            std::string type = TUtils::JsonGetType(instance);
            for (const char* allowed : types)
                if (type == allowed) ok = true;
        }
        if (!ok) return false;
    }
    // An assertion's own level: the walk reads only its schema and instance node and paths while it is on
    // top, and nothing of it once it is popped.
    TScope f;
    f.SchemaNode = t.SchemaNode;
    f.InstanceNode = t.InstanceNode;
    f.FrameKeyword = keyword;
    FScopeStack.push_back(std::move(f));
    return true;
}

#define QVOR_FRAME(keyword, ...)                        \
    if (!KeywordFrame(keyword, {__VA_ARGS__})) return; \
    FrameGuard frameGuard_ { this }

void TValidationVisitor::VisitType(const JsonValue& v) {
    QVOR_FRAME("type");
    const JsonValue* instance = Top().InstanceNode;
    // The common case, one type name that the instance has, decided without building the list.
    if (v.IsString() && instance) {
        const std::string& t = v.Text();
        switch (instance->Type()) {
            case json::JsonType::String: if (t == "string") return; break;
            case json::JsonType::Object: if (t == "object") return; break;
            case json::JsonType::Array: if (t == "array") return; break;
            case json::JsonType::True:
            case json::JsonType::False: if (t == "boolean") return; break;
            case json::JsonType::Null: if (t == "null") return; break;
            case json::JsonType::Number:
                if (t == "number" || (t == "integer" && TUtils::JsonGetType(instance) == "integer")) return;
                break;
        }
    }
    std::vector<std::string> allowed;
    auto add = [&](const std::string& text) {
        if (text == "number") {
            allowed.push_back("integer");
            allowed.push_back("number");
        } else {
            allowed.push_back(LowerAscii(text));
        }
    };
    if (v.IsString()) add(v.Text());
    else if (v.IsArray())
        for (const auto& e : v.Items()) add(e->Text());
    std::string actual = TUtils::JsonGetType(Top().InstanceNode);
    if (std::find(allowed.begin(), allowed.end(), actual) != allowed.end()) return;
    std::string joined;
    for (std::size_t i = 0; i < allowed.size(); ++i) joined += (i ? ", " : "") + allowed[i];
    AddError(vetInvalidType, {joined, actual});
}

void TValidationVisitor::VisitEnum(const JsonValue& v) {
    if (!v.IsArray()) return;
    QVOR_FRAME("enum");
    const JsonValue* instance = Top().InstanceNode;
    if (v.Count() >= kIndexedEnum) {
        const TEnumIndex* found = nullptr;
        if (FChain->compiled) {
            auto c = FChain->compiled->enums.find(&v);
            if (c != FChain->compiled->enums.end()) found = &c->second;
        }
        if (!found) {
            auto [it, added] = FChain->enums.try_emplace(&v);
            if (added) it->second = IndexEnum(v);
            found = &it->second;
        }
        const TEnumIndex& index = *found;
        std::uint64_t work = 0;
        bool exact = index.exact;
        std::uint64_t h = TUtils::JsonHash(instance, work, exact);
        if (exact) {
            auto g = index.groups.find(h);
            if (g != index.groups.end())
                for (const JsonValue* e : g->second)
                    if (TUtils::JsonEquals(instance, e)) return;
            AddError(vetEnumValueMismatch, {json::WriteCompact(v)});
            return;
        }
    }
    for (const auto& e : v.Items())
        if (TUtils::JsonEquals(instance, e.get())) return;
    AddError(vetEnumValueMismatch, {json::WriteCompact(v)});
}

void TValidationVisitor::VisitConst(const JsonValue& v) {
    QVOR_FRAME("const");
    if (!TUtils::JsonEquals(Top().InstanceNode, &v)) AddError(vetConstValueMismatch, {json::WriteCompact(v)});
}

namespace {
// A JSON number's text as digits x 10^exponent, the digits without leading or trailing zeros (empty for 0).
bool DecimalParts(const std::string& t, std::string& digits, std::int64_t& exponent) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    std::string all;
    std::int64_t e = 0;
    bool any = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, any = true) all += t[i];
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, any = true) {
            all += t[i];
            --e;
        }
    if (!any) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negative = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        std::int64_t x = 0;
        bool expDigits = false;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, expDigits = true)
            if (x < 1'000'000'000'000LL) x = x * 10 + (t[i] - '0');
        if (!expDigits) return false;
        e += negative ? -x : x;
    }
    if (i != t.size()) return false;
    std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) {
        digits.clear();
        exponent = 0;
        return true;
    }
    std::size_t last = all.find_last_not_of('0');
    e += static_cast<std::int64_t>(all.size() - 1 - last);
    digits = all.substr(first, last - first + 1);
    exponent = e;
    return true;
}

// Whether the value written `value` is an integral multiple of the one written `divisor`, decided on the
// decimal digits; empty when the divisor's digits do not fit in 64 bits or a text is no number.
std::optional<bool> ExactMultiple(const std::string& value, const std::string& divisor) {
    std::string vd, dd;
    std::int64_t ve = 0, de = 0;
    if (!DecimalParts(value, vd, ve) || !DecimalParts(divisor, dd, de) || dd.empty()) return std::nullopt;
    if (vd.empty()) return true;
    if (dd.size() > 19) return std::nullopt;
    const std::uint64_t m = std::stoull(dd);
    // value / divisor = (vd / dd) x 10^(ve - de); vd has no trailing zero, so a negative power leaves a fraction.
    const std::int64_t e = ve - de;
    if (e < 0) return false;
    unsigned __int128 r = 0;
    for (char c : vd) r = (r * 10 + static_cast<unsigned>(c - '0')) % m;
    unsigned __int128 base = 10 % m, power = 1 % m;
    for (std::int64_t k = e; k > 0; k >>= 1) {
        if (k & 1) power = power * base % m;
        base = base * base % m;
    }
    return r * power % m == 0;
}

// Whether the number `inst` is a multiple of the "multipleOf" value `v`.
bool IsMultipleOf(const JsonValue* inst, const JsonValue& v) {
    long double r = TUtils::JsonGetFloat(inst);
    long double s = TUtils::JsonGetFloat(&v);
    if (s == 0) return true;
    if (r == std::floor(r)) {
        long double inv = 1.0L / s;
        if (std::fabs(inv - std::nearbyint(inv)) <= 1e-12L) return true;
    }
    if (std::fabs(r) < 1e-15L) return true;
    long double q = r / s;
    if (std::isinf(q) || std::isnan(q)) return false;
    // From 2^63 on an extended value has no fraction left: such a quotient is decided on the digits.
    if (std::fabs(q) >= 9.2233720368547758e18L)
        if (auto exact = ExactMultiple(inst->Text(), v.Text())) return *exact;
    long double k = std::nearbyint(q);  // halves to even in the default rounding mode
    long double remainder = std::fabs(r - k * s);
    long double tolerance = std::fabs(q) < 1 ? 1e-12L : std::fabs(q) * 1e-12L;
    return !(tolerance < std::fabs(q - k) && tolerance < remainder);
}
}  // namespace

void TValidationVisitor::VisitMultipleOf(const JsonValue& v) {
    QVOR_FRAME("multipleOf", "integer", "number");
    if (!IsMultipleOf(Top().InstanceNode, v)) AddError(vetMultipleOf, {v.Text()});
}

void TValidationVisitor::VisitMaximum(const JsonValue& v) {
    QVOR_FRAME("maximum", "integer", "number");
    long double limit = TUtils::JsonGetFloat(&v);
    if (TUtils::JsonGetFloat(Top().InstanceNode) > limit) AddError(vetMaximum, {FormatLimit(limit)});
}

void TValidationVisitor::VisitMinimum(const JsonValue& v) {
    if (IsSilent()) return;
    QVOR_FRAME("minimum", "integer", "number");
    long double limit = TUtils::JsonGetFloat(&v);
    if (TUtils::JsonGetFloat(Top().InstanceNode) < limit) AddError(vetMinimum, {FormatLimit(limit)});
}

void TValidationVisitor::VisitExclusiveMaximum(const JsonValue& v) {
    ExclusiveLimit(v, "exclusiveMaximum", "maximum", true, vetExclusiveMaximum);
}

void TValidationVisitor::VisitExclusiveMinimum(const JsonValue& v) {
    ExclusiveLimit(v, "exclusiveMinimum", "minimum", false, vetExclusiveMinimum);
}

void TValidationVisitor::ExclusiveLimit(const JsonValue& v, const char* keyword, const char* companion, bool upper,
                                        TErrorType error) {
    const JsonValue* instance = Top().InstanceNode;
    if (!instance || !instance->IsNumber()) return;
    const JsonValue* limitNode = nullptr;
    if (v.IsNumber()) {
        limitNode = &v;
    } else if (v.IsTrue()) {
        const JsonValue* node = Top().SchemaNode;
        const JsonValue* m = node && node->IsObject() ? node->Find(companion) : nullptr;
        if (m && m->IsNumber()) limitNode = m;
    }
    if (!limitNode) return;
    QVOR_FRAME(keyword);
    long double limit = TUtils::JsonGetFloat(limitNode);
    long double value = TUtils::JsonGetFloat(Top().InstanceNode);
    if (upper ? value >= limit : value <= limit) AddError(error, {FormatLimit(limit)});
}

void TValidationVisitor::VisitMaxLength(const JsonValue& v) { SizeLimit(v, "maxLength", "string", true, vetMaxLength); }
void TValidationVisitor::VisitMinLength(const JsonValue& v) { SizeLimit(v, "minLength", "string", false, vetMinLength); }

void TValidationVisitor::VisitPattern(const JsonValue& v) {
    QVOR_FRAME("pattern", "string");
    if (FChain->compiled) {
        auto it = FChain->compiled->patternNodes.find(&v);
        if (it != FChain->compiled->patternNodes.end()) {
            if (!it->second.second->Search(Top().InstanceNode->Text())) AddError(vetPattern, {it->second.first});
            return;
        }
    }
    std::string r = TUtils::RegexNormalizePattern(v.Text());
    if (!Pattern(r).Search(Top().InstanceNode->Text())) AddError(vetPattern, {r});
}

void TValidationVisitor::VisitMaxItems(const JsonValue& v) { SizeLimit(v, "maxItems", "array", true, vetMaxItems); }
void TValidationVisitor::VisitMinItems(const JsonValue& v) { SizeLimit(v, "minItems", "array", false, vetMinItems); }
void TValidationVisitor::VisitMaxProperties(const JsonValue& v) {
    SizeLimit(v, "maxProperties", "object", true, vetMaxProperties);
}
void TValidationVisitor::VisitMinProperties(const JsonValue& v) {
    SizeLimit(v, "minProperties", "object", false, vetMinProperties);
}

void TValidationVisitor::SizeLimit(const JsonValue& v, const char* keyword, const char* type, bool upper,
                                   TErrorType error) {
    QVOR_FRAME(keyword, type);
    std::int64_t limit = TUtils::JsonGetInteger(&v);
    const JsonValue* instance = Top().InstanceNode;
    // A string's size is its number of code points; an array's or object's, its number of entries.
    const bool text = std::string_view(type) == "string";
    auto size = static_cast<std::int64_t>(text ? TUtils::Utf32Encode(instance->Text()).size() : instance->Count());
    if (upper ? limit < size : size < limit) AddError(error, {limit});
}

// ---------------------------------------------------------------------------------------------
// Object and array assertions

namespace {
// The index of the first item of array `a` that has an equal item after it (the array's size when none).
// The items are grouped by a hash that equal values share, and only items of one group are compared, with
// the same outcome as a comparison of every pair.
// Arrays up to this size are checked pair by pair, with no hashing.
constexpr std::size_t kPairwiseUniqueItems = 8;

std::size_t FirstRepeatedItem(const JsonValue& a, TBudget& chain) {
    const std::size_t n = a.Count();
    if (n <= kPairwiseUniqueItems) {
        // A short array: every pair compared in place, charged as the hashing would be.
        chain.Charge(n);
        for (std::size_t x = 0; x + 1 < n; ++x)
            for (std::size_t y = x + 1; y < n; ++y) {
                chain.Charge();
                if (TUtils::JsonEquals(a.Item(x), a.Item(y))) return x;
            }
        return n;
    }
    std::vector<std::uint64_t> hashes(n);
    std::uint64_t work = 0;
    bool exact = true;
    for (std::size_t i = 0; i < n; ++i) hashes[i] = TUtils::JsonHash(a.Item(i), work, exact);
    chain.Charge(work);
    if (!exact) std::fill(hashes.begin(), hashes.end(), 0);  // one group: every pair is compared
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < n; ++i) groups[hashes[i]].push_back(i);
    std::size_t first = n;
    for (const auto& [hash, members] : groups)
        for (std::size_t x = 0; x < members.size() && members[x] < first; ++x)
            for (std::size_t y = x + 1; y < members.size(); ++y) {
                chain.Charge();
                if (TUtils::JsonEquals(a.Item(members[x]), a.Item(members[y]))) {
                    first = members[x];
                    break;
                }
            }
    return first;
}
}  // namespace

void TValidationVisitor::VisitUniqueItems(const JsonValue& v) {
    if (!v.IsTrue()) return;
    QVOR_FRAME("uniqueItems", "array");
    const JsonValue* a = Top().InstanceNode;
    const std::size_t first = FirstRepeatedItem(*a, *FChain);
    if (first < a->Count()) AddError(vetUniqueItems, {json::WriteCompact(*a->Item(first))});
}

void TValidationVisitor::VisitRequired(const JsonValue& v) {
    if (!v.IsArray()) return;
    QVOR_FRAME("required", "object");
    const JsonValue* inst = Top().InstanceNode;
    for (const auto& e : v.Items())
        if (!inst->Find(e->Text())) AddError(vetRequiredPropertyMissing, {e->Text()});
}

void TValidationVisitor::VisitDependencies(const JsonValue& v) {
    TScope s = CurrentScope();
    if (!s.InstanceNode || !s.InstanceNode->IsObject() || !v.IsObject()) return;
    for (const auto& m : v.Members()) {
        if (!s.InstanceNode->Find(m.name)) continue;
        if (m.value->IsArray()) {
            RequireDependents(s.InstanceNode, m.name, *m.value);
        } else if (m.value->IsObject() || m.value->IsBool()) {
            TScope dep = Branch(s, s.SchemaPath + "/dependencies/" + m.name, m.value.get());
            auto child = New(m.value.get(), s.InstanceNode, s.BaseURI);
            child->PushScope(dep);
            child->Walk(m.value.get());
            child->PopScope();
            if (!child->Result()->IsValid())
                for (const auto& e : child->Result()->Errors()) FResult->AddError(e);
        }
    }
}

void TValidationVisitor::VisitDependencies2019(const JsonValue& v) {
    TScope s = CurrentScope();
    if (!s.InstanceNode || !s.InstanceNode->IsObject() || !v.IsObject()) return;
    for (const auto& m : v.Members()) {
        if (!s.InstanceNode->Find(m.name)) continue;
        if (m.value->IsArray()) {
            RequireDependents(s.InstanceNode, m.name, *m.value);
        } else if (m.value->IsObject() || m.value->IsBool()) {
            if (InPlace(Branch(s, s.SchemaPath + "/dependencies/" + m.name, m.value.get()), m.value.get()))
                NoteEvaluated(s, s.InstancePath + "/" + m.name);
        }
    }
    TScope cur = CurrentScope();
    cur.EvaluatedPropertiesInScope = s.EvaluatedPropertiesInScope;
    UpdateScope(cur);
}

void TValidationVisitor::VisitDependentRequired(const JsonValue& v) {
    TScope s = CurrentScope();
    if (!s.InstanceNode || !s.InstanceNode->IsObject() || !v.IsObject()) return;
    for (const auto& m : v.Members()) {
        if (!s.InstanceNode->Find(m.name) || !m.value->IsArray()) continue;
        RequireDependents(s.InstanceNode, m.name, *m.value);
    }
}

void TValidationVisitor::RequireDependents(const JsonValue* instance, const std::string& name, const JsonValue& list) {
    for (const auto& e : list.Items())
        if (e->IsString() && !instance->Find(e->Text())) AddError(vetDependentRequired, {name, e->Text()});
}

void TValidationVisitor::VisitPropertyNames(const JsonValue& v) {
    TScope s = CurrentScope();
    if (!s.InstanceNode || !s.InstanceNode->IsObject()) return;
    for (const auto& m : s.InstanceNode->Members()) {
        auto name = JsonValue::MakeString(m.name);
        TScope ns = Branch(s, s.SchemaPath + "/propertyNames", &v);
        ns.InstanceNode = name.get();
        ns.InstancePath = s.InstancePath + "/" + m.name;
        PushScope(ns);
        auto child = New(&v, name.get(), s.BaseURI);
        child->Walk(&v);
        PopScope();
        if (!child->Result()->IsValid()) AddError(vetInvalidPropertyName, {m.name});
    }
}

void TValidationVisitor::VisitContains(const JsonValue& v) {
    TScope s = CurrentScope();
    if (!s.InstanceNode || !s.InstanceNode->IsArray()) return;
    const JsonValue* a = s.InstanceNode;
    const bool pointerForm = FDraft == 4;
    auto location = [&](std::size_t i) {
        std::string l = s.InstancePath + "/" + std::to_string(i);
        return pointerForm ? NormalizeLocation(l) : l;
    };
    if (v.IsFalse()) {
        AddError(vetContains);
        return;
    }
    std::int32_t count = 0;
    if (v.IsTrue() && a->Count() > 0) {
        for (std::size_t i = 0; i < a->Count(); ++i) {
            s.CoveredItems.push_back(static_cast<std::int32_t>(i));
            if (!FChain->lean) FResult->AddEvaluatedProperty(location(i));
        }
        count = static_cast<std::int32_t>(a->Count());
        s.ContainsCount = count;
        UpdateScope(s);
        if (FDraft == 4) ContainsBounds(CurrentScope().SchemaNode);
        return;
    }
    for (std::size_t i = 0; i < a->Count(); ++i) {
        if (ContainsItemPasses(s, v, i)) {
            ++count;
            s.CoveredItems.push_back(static_cast<std::int32_t>(i));
            if (!FChain->lean) FResult->AddEvaluatedProperty(location(i));
        }
    }
    s.ContainsCount = count;
    UpdateScope(s);
    if (FDraft == 4) {
        ContainsBounds(CurrentScope().SchemaNode);
        return;
    }
    if (count == 0) {
        const JsonValue* mn = s.SchemaNode && s.SchemaNode->IsObject() ? s.SchemaNode->Find("minContains") : nullptr;
        std::int64_t minimum = mn && mn->IsNumber() ? TUtils::JsonGetInteger(mn) : 1;
        if (minimum > 0) AddError(vetContains);
    }
}

void TValidationVisitor::VisitContains2020(const JsonValue& v) { VisitContains(v); }

void TValidationVisitor::VisitContains2019(const JsonValue& v) {
    TScope s = CurrentScope();
    if (!s.InstanceNode || !s.InstanceNode->IsArray()) return;
    const JsonValue* a = s.InstanceNode;
    if (v.IsFalse()) {
        AddError(vetContains);
        return;
    }
    std::int32_t count = 0;
    if (v.IsTrue() && a->Count() > 0) {
        count = static_cast<std::int32_t>(a->Count());
    } else {
        for (std::size_t i = 0; i < a->Count(); ++i)
            if (ContainsItemPasses(s, v, i)) ++count;
    }
    s.ContainsCount = count;
    UpdateScope(s);
    ContainsBounds(s.SchemaNode);
}

void TValidationVisitor::ContainsBounds(const JsonValue* schemaNode) {
    const JsonValue* mn = schemaNode ? schemaNode->Find("minContains") : nullptr;
    auto one = JsonValue::MakeInteger(1);
    VisitMinContains(mn && mn->IsNumber() ? *mn : *one);
    const JsonValue* mx = schemaNode ? schemaNode->Find("maxContains") : nullptr;
    if (mx && mx->IsNumber()) VisitMaxContains(*mx);
    AddVisitedKeyword("minContains");
    AddVisitedKeyword("maxContains");
}

bool TValidationVisitor::ContainsItemPasses(const TScope& s, const JsonValue& v, std::size_t i) {
    const JsonValue* a = s.InstanceNode;
    TScope item = Branch(s, s.SchemaPath + "/contains", &v);
    item.InstanceNode = a->Item(i);
    item.InstancePath = s.InstancePath + "/" + std::to_string(i);
    PushScope(item);
    auto child = New(&v, a->Item(i), s.BaseURI);
    child->Walk(&v);
    PopScope();
    return child->Result()->IsValid();
}

void TValidationVisitor::VisitMinContains(const JsonValue& v) {
    TScope s = CurrentScope();
    if (!s.SchemaNode || !s.SchemaNode->IsObject() || !s.SchemaNode->Find("contains")) return;
    auto limit = ContainsLimit(&v);
    if (s.ContainsCount >= limit) return;
    if (limit == 1) AddError(vetContains);
    else AddError(vetMinContains, {static_cast<std::int64_t>(limit), static_cast<std::int64_t>(s.ContainsCount)});
}

void TValidationVisitor::VisitMaxContains(const JsonValue& v) {
    TScope s = CurrentScope();
    if (!s.SchemaNode || !s.SchemaNode->IsObject() || !s.SchemaNode->Find("contains")) return;
    auto limit = ContainsLimit(&v);
    if (limit < s.ContainsCount)
        AddError(vetMaxContains, {static_cast<std::int64_t>(limit), static_cast<std::int64_t>(s.ContainsCount)});
}

// ---------------------------------------------------------------------------------------------
// Format and content

void TValidationVisitor::VisitFormat(const JsonValue& v) {
    QVOR_FRAME("format", "string");
    if (!RunFormatCheck(v.Text(), Top().InstanceNode->Text(), FDraft)) AddError(vetInvalidFormat, {v.Text()});
}

void TValidationVisitor::VisitFormat2020(const JsonValue& v) {
    if (!FChain->lean) {
        FResult->AddEvaluatedProperty(NormalizeLocation(Top().InstancePath));
        FResult->AddAnnotation("format", v.Text());
    }
    if (FFormatAssertionEnabled) VisitFormat(v);
}

namespace {
#ifndef QVOR_JSONSCHEMA_HAS_CONTENT
bool Base64Text(const std::string& t) {
    std::size_t i = 0;
    while (i < t.size() && (std::isalnum(static_cast<unsigned char>(t[i])) || t[i] == '+' || t[i] == '/')) ++i;
    std::size_t pads = 0;
    while (i < t.size() && t[i] == '=') {
        ++i;
        ++pads;
    }
    return i == t.size() && pads <= 2;
}
#endif
}  // namespace

void TValidationVisitor::VisitContentEncoding(const JsonValue& v) {
    TScope s = CurrentScope();
    if (TUtils::JsonGetType(s.InstanceNode) != "string") return;
    if (LowerAscii(v.Text()) != "base64" || !v.IsString()) return;
    bool laterDraft = PrecedenceHas(FDraft, "$recursiveRef") || PrecedenceHas(FDraft, "$dynamicRef");
#ifdef QVOR_JSONSCHEMA_HAS_CONTENT
    bool ok = content::CheckContentEncoding(v.Text(), s.InstanceNode->Text());
#else
    bool ok = Base64Text(s.InstanceNode->Text());
#endif
    if (!ok && !laterDraft) AddError(vetInvalidFormat, {std::string("contentEncoding")});
}

void TValidationVisitor::VisitContentMediaType(const JsonValue& v) {
    TScope s = CurrentScope();
    if (TUtils::JsonGetType(s.InstanceNode) != "string" || !v.IsString()) return;
    if (LowerAscii(v.Text()) != "application/json") return;
    if (PrecedenceHas(FDraft, "$recursiveRef") || PrecedenceHas(FDraft, "$dynamicRef")) return;
#ifdef QVOR_JSONSCHEMA_HAS_CONTENT
    std::optional<std::string_view> encoding;
    const JsonValue* enc = s.SchemaNode && s.SchemaNode->IsObject() ? s.SchemaNode->Find("contentEncoding") : nullptr;
    if (enc && enc->IsString()) encoding = enc->Text();
    if (!content::CheckContentMediaType(v.Text(), s.InstanceNode->Text(), encoding))
        AddError(vetInvalidFormat, {std::string("contentMediaType")});
#else
    const JsonValue* enc = s.SchemaNode && s.SchemaNode->IsObject() ? s.SchemaNode->Find("contentEncoding") : nullptr;
    if (enc && enc->IsString() && LowerAscii(enc->Text()) == "base64") return;  // decoding needs the content module
    if (!json::TryParse(s.InstanceNode->Text()).Ok()) AddError(vetInvalidFormat, {std::string("contentMediaType")});
#endif
}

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

// ---------------------------------------------------------------------------------------------
// Quick check
//
// Most documents of a batch are valid. The quick check decides a document's verdict alone over a plan of
// each schema object made once per compiled schema and draft: no scopes, paths, findings or evaluated
// locations. It gives the walk's own verdict or gives up: a document it finds valid is valid, and any
// other document (or one it gives up on) is walked as always, so findings stay exactly what the walk
// makes. It gives up on what depends on the walk's annotations or changing state ("unevaluated*",
// "$dynamicRef", "$recursiveRef", "$vocabulary", another draft's "$schema" or resource, a base changed
// after the first keywords), on a reference met again at the same place, on what the walk would fail
// with an error, and on the coverage of a "$ref" beside "additionalProperties"/"items"/"additionalItems"
// when a member or item left over fails.

enum class TQuickKind : std::uint8_t {
    Nothing, GiveUp, Ref, AllOf, AnyOf, OneOf, Not, If, Properties, PatternProperties, AdditionalProperties,
    DependentSchemas, Items, PrefixItems, AdditionalItems, Type, Enum, Const, MultipleOf, Maximum, Minimum,
    ExclusiveMaximum, ExclusiveMinimum, MaxLength, MinLength, Pattern, MaxItems, MinItems, MaxProperties,
    MinProperties, UniqueItems, Required, Dependencies, DependentRequired, PropertyNames, Contains,
    MinContains, MaxContains, Format,
};

// Type bits of the "type" keyword.
enum : std::uint8_t { kqNull = 1, kqBoolean = 2, kqObject = 4, kqArray = 8, kqString = 16, kqInteger = 32, kqNumber = 64 };

std::uint8_t QuickTypeBit(const JsonValue* v) {
    switch (v->Type()) {
        case json::JsonType::Null: return kqNull;
        case json::JsonType::True:
        case json::JsonType::False: return kqBoolean;
        case json::JsonType::Object: return kqObject;
        case json::JsonType::Array: return kqArray;
        case json::JsonType::String: return kqString;
        case json::JsonType::Number: {
            // Digits alone (after a sign) are an integer, and so are digits with a fraction of zeros alone; any
            // other text is read as its value.
            const std::string& t = v->Text();
            std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
            while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
            if (i == t.size() && !t.empty()) return kqInteger;
            if (i < t.size() && t[i] == '.' && i > 0) {
                bool zeros = true;
                std::size_t j = i + 1;
                for (; j < t.size() && t[j] >= '0' && t[j] <= '9'; ++j) zeros = zeros && t[j] == '0';
                if (j == t.size() && j > i + 1) return zeros ? kqInteger : kqNumber;
            }
            long double f = TUtils::JsonGetFloat(v);
            return f == std::floor(f) ? kqInteger : kqNumber;
        }
    }
    return 0;
}

// A number written as digits alone (after a sign), at most 18 of them: its value.
bool QuickPlainInteger(const std::string& t, std::int64_t& out) {
    std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
    if (i == t.size() || t.size() - i > 18) return false;
    std::int64_t v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        v = v * 10 + (t[i] - '0');
    }
    out = t[0] == '-' ? -v : v;
    return true;
}

// Code points of a text, counted as the size limits count them.
std::size_t QuickCodePoints(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + len > s.size()) len = 1;
        i += len;
    }
    return n;
}

struct TQuickPlan;

struct TQuickNamed {
    const std::string* name;
    const JsonValue* value;
    const TQuickPlan* plan;  // null: a list of names ("dependencies")
};

struct TQuickStep {
    TQuickKind kind = TQuickKind::Nothing;
    const JsonValue* value = nullptr;
    const TQuickPlan* sub = nullptr;  // not, if, items, additional*, contains, propertyNames, a reference's target
    const TQuickPlan* then = nullptr;
    const TQuickPlan* otherwise = nullptr;
    std::vector<const TQuickPlan*> subs;  // allOf, anyOf, oneOf, prefixItems, items as a list
    std::vector<TQuickNamed> named;       // properties, dependentSchemas, dependencies
    std::vector<std::pair<const formats::CompiledPattern*, const TQuickPlan*>> patterns;
    const formats::CompiledPattern* pattern = nullptr;
    const TEnumIndex* index = nullptr;
    std::uint8_t types = 0;
    long double limit = 0;
    std::int64_t count = 0;  // a size limit, or the limit of a number when integralLimit
    bool integralLimit = false;
    std::size_t skip = 0;  // items: leading items an earlier keyword of the object covered
    const JsonValue* minContains = nullptr;
    const JsonValue* maxContains = nullptr;
};

constexpr std::size_t kIndexedProperties = 8;

struct TQuickPlan {
    enum class Shape : std::uint8_t { Pass, Fail, Checks } shape = Shape::Pass;
    std::vector<TQuickStep> steps;
    // A "$ref" walked beside the other keywords: the members and items it covers are not known here.
    bool refBeside = false;
    const JsonValue* properties = nullptr;  // "properties", when an object
    // Its member names, when none is repeated, and their indexes when they are many.
    std::vector<std::string_view> propertyNames;
    std::unordered_map<std::string_view, std::uint32_t> propertyIndex;

    // The index of the property named `name`, or -1. `hint` is where the previous name of the same instance
    // object was found, plus one: members mostly come in the order of the schema's properties.
    std::int64_t PropertyOf(std::string_view name, std::size_t& hint) const;
    std::vector<const formats::CompiledPattern*> coverPatterns;  // "patternProperties" names, compiled
    bool coverPatternsOk = true;
};

// Whether two short texts are equal, compared in place (names and values of a schema are mostly short).
inline bool SameText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 16) return std::memcmp(a.data(), b.data(), n) == 0;
    // Eight bytes at a time, the last word overlapping the one before.
    if (n >= 8) {
        std::uint64_t x, y, z, w;
        std::memcpy(&x, a.data(), 8);
        std::memcpy(&y, b.data(), 8);
        std::memcpy(&z, a.data() + n - 8, 8);
        std::memcpy(&w, b.data() + n - 8, 8);
        return x == y && z == w;
    }
    if (n >= 4) {
        std::uint32_t x, y, z, w;
        std::memcpy(&x, a.data(), 4);
        std::memcpy(&y, b.data(), 4);
        std::memcpy(&z, a.data() + n - 4, 4);
        std::memcpy(&w, b.data() + n - 4, 4);
        return x == y && z == w;
    }
    switch (n) {
        case 3: if (a[2] != b[2]) return false; [[fallthrough]];
        case 2: if (a[1] != b[1]) return false; [[fallthrough]];
        case 1: return a[0] == b[0];
        default: return true;
    }
}

std::int64_t TQuickPlan::PropertyOf(std::string_view name, std::size_t& hint) const {
    if (hint < propertyNames.size() && SameText(propertyNames[hint], name)) return static_cast<std::int64_t>(hint++);
    if (!propertyIndex.empty()) {
        auto it = propertyIndex.find(name);
        if (it == propertyIndex.end()) return -1;
        hint = it->second + 1;
        return it->second;
    }
    for (std::size_t i = 0; i < propertyNames.size(); ++i)
        if (SameText(propertyNames[i], name)) {
            hint = i + 1;
            return static_cast<std::int64_t>(i);
        }
    return -1;
}

// Every plan of one compiled schema under one draft.
struct TQuickPlans {
    std::deque<TQuickPlan> plans;
    std::deque<formats::CompiledPattern> patterns;
    const TQuickPlan* root = nullptr;
    int draft = 0;
    // The plan of each schema object walked with its own identifier applied, by node and base URI.
    std::unordered_map<const JsonValue*, std::vector<std::pair<std::string, const TQuickPlan*>>> byNode;
    // No plan gives up and no "$ref" stands beside "additionalProperties"/"items"/"additionalItems": then
    // nothing the walk reaches reads the locations it notes as evaluated (neither "unevaluated*" nor a
    // dynamic reference, nor the coverage of a reference), and its findings are the same without them.
    bool complete = false;
};

// Makes the plans of a compiled schema under one draft, following references through the registry.
class TQuickBuilder {
public:
    TQuickBuilder(const TCompilation& compiled, int draft, TQuickPlans& out)
        : FCompiled(compiled), FDraft(draft), FOut(out) {}

    const TQuickPlan* Plan(const JsonValue* node, const std::string& base, bool skipId);

private:
    static constexpr std::size_t kMaxPlans = 100'000;
    const TQuickPlan* GiveUp() {
        FOut.plans.emplace_back();
        TQuickPlan& p = FOut.plans.back();
        p.shape = TQuickPlan::Shape::Checks;
        p.steps.emplace_back().kind = TQuickKind::GiveUp;
        return &p;
    }
    void Build(TQuickPlan& p, const JsonValue& node, const std::string& base, bool skipId);
    void AddStep(TQuickPlan& p, const JsonValue& node, const std::string& name, const JsonValue& value,
                 Handler handler, const std::string& base);
    const formats::CompiledPattern* PatternOf(const JsonValue& v);
    const TQuickPlan* Link(const std::string& ref, const std::string& base);

    const TCompilation& FCompiled;
    int FDraft;
    TQuickPlans& FOut;
    std::unordered_map<std::string, const TQuickPlan*> FMemo;
};

const TQuickPlan* TQuickBuilder::Plan(const JsonValue* node, const std::string& base, bool skipId) {
    if (!node->IsObject()) {
        FOut.plans.emplace_back();
        FOut.plans.back().shape = node->IsFalse() ? TQuickPlan::Shape::Fail : TQuickPlan::Shape::Pass;
        return &FOut.plans.back();
    }
    std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(node)) + (skipId ? "|1|" : "|0|") + base;
    if (auto it = FMemo.find(key); it != FMemo.end()) return it->second;
    if (FOut.plans.size() >= kMaxPlans) return GiveUp();
    FOut.plans.emplace_back();
    TQuickPlan& p = FOut.plans.back();
    p.shape = TQuickPlan::Shape::Checks;
    FMemo.emplace(std::move(key), &p);
    if (!skipId) FOut.byNode[node].emplace_back(base, &p);
    try {
        Build(p, *node, base, skipId);
    } catch (const std::exception&) {
        // An identifier or reference that is no URI: the walk reports it.
        p.steps.clear();
        p.steps.emplace_back().kind = TQuickKind::GiveUp;
    }
    return &p;
}

const formats::CompiledPattern* TQuickBuilder::PatternOf(const JsonValue& v) {
    if (!v.IsString()) return nullptr;
    if (auto it = FCompiled.patternNodes.find(&v); it != FCompiled.patternNodes.end()) return it->second.second;
    auto compiled = formats::CompiledPattern::Compile(TUtils::RegexNormalizePattern(v.Text()));
    if (!compiled) return nullptr;
    FOut.patterns.push_back(std::move(*compiled));
    return &FOut.patterns.back();
}

const TQuickPlan* TQuickBuilder::Link(const std::string& ref, const std::string& base) {
    const std::string linkKey = ref + '\n' + base;
    const TLinkedRef* linked = FCompiled.FindLink(linkKey);
    if (!linked) {
        TLinkedRef fresh = LinkReference(*FCompiled.registry, ref, base);
        if (!fresh.target) return GiveUp();
        linked = FCompiled.AddLink(linkKey, std::move(fresh));
    }
    if (WalkedApart(FDraft, linked->targetDraft)) return GiveUp();
    const bool skipId = linked->target == linked->resource->RootSchema() && linked->resource->FiledFromIdentifier();
    return Plan(linked->target, linked->targetBase, skipId);
}

void TQuickBuilder::Build(TQuickPlan& p, const JsonValue& node, const std::string& incomingBase, bool skipId) {
    auto giveUp = [&] {
        p.steps.clear();
        p.steps.emplace_back().kind = TQuickKind::GiveUp;
    };
    {
        std::unordered_set<std::string_view> names;
        for (const auto& m : node.Members())
            if (!names.insert(m.name).second) return giveUp();  // a repeated keyword
    }
    TWalkPlan local;
    const TWalkPlan* walk = nullptr;
    if (auto it = FCompiled.plans.find(&node); it != FCompiled.plans.end()) walk = &it->second[FDraft - 1];
    else walk = &(local = TValidationVisitor::PlanOf(node, FDraft));
    // The object's base once its identifiers are applied: they come first in the walk's order.
    std::string base = incomingBase;
    if (walk->ref) {
        if (!walk->ref->IsString()) return giveUp();
        TQuickStep& s = p.steps.emplace_back();
        s.kind = TQuickKind::Ref;
        s.sub = Link(walk->ref->Text(), base);
        return;
    }
    if (!skipId) {
        for (const auto& step : walk->precedence)
            if (step.handler == &TValidationVisitor::VisitId && step.value->IsString())
                base = TURIReference::New(step.value->Text()).ResolveWith(TURIReference::New(base)).Unsplit();
    }
    if (node.Find("contains") && node.Find("additionalItems")) return giveUp();
    if (const JsonValue* props = node.Find("properties"); props && props->IsObject()) {
        p.properties = props;
        for (std::uint32_t i = 0; i < props->Count(); ++i)
            if (!p.propertyIndex.try_emplace(props->Members()[i].name, i).second) {
                p.propertyIndex.clear();  // a repeated name: looked up as the walk does
                break;
            }
        if (!p.propertyIndex.empty()) {
            for (const auto& m : props->Members()) p.propertyNames.push_back(m.name);
            if (props->Count() < kIndexedProperties) p.propertyIndex.clear();
        }
    }
    if (const JsonValue* pp = node.Find("patternProperties"); pp && pp->IsObject())
        for (const auto& m : pp->Members()) {
            const formats::CompiledPattern* c = nullptr;
            std::string r = TUtils::RegexNormalizePattern(m.name);
            if (auto it = FCompiled.patterns.find(r); it != FCompiled.patterns.end()) {
                c = &it->second;
            } else if (auto compiled = formats::CompiledPattern::Compile(r)) {
                FOut.patterns.push_back(std::move(*compiled));
                c = &FOut.patterns.back();
            }
            if (!c) p.coverPatternsOk = false;
            p.coverPatterns.push_back(c);
        }
    for (const auto& step : walk->precedence) {
        if (!step.handler) continue;
        if (step.handler == &TValidationVisitor::VisitId) continue;
        if (step.handler == &TValidationVisitor::VisitRef) p.refBeside = true;
        AddStep(p, node, *step.name, *step.value, step.handler, base);
    }
    for (const auto& step : walk->members) {
        const bool inPrecedence = std::any_of(walk->precedence.begin(), walk->precedence.end(),
                                              [&](const TWalkPlan::Step& s) { return *s.name == *step.name; });
        if (inPrecedence) continue;
        if (step.handler == &TValidationVisitor::VisitId) {
            // An identifier applied after other keywords changes the base halfway through the object.
            if (!skipId && step.value->IsString()) return giveUp();
            continue;
        }
        AddStep(p, node, *step.name, *step.value, step.handler, base);
    }
    for (const auto& s : p.steps)
        if (s.kind == TQuickKind::GiveUp) return giveUp();
}

void TQuickBuilder::AddStep(TQuickPlan& p, const JsonValue& node, const std::string& name, const JsonValue& v,
                            Handler h, const std::string& base) {
    using V = TValidationVisitor;
    using K = TQuickKind;
    TQuickStep s;
    s.value = &v;
    auto is = [&](std::initializer_list<Handler> list) {
        for (Handler x : list)
            if (h == x) return true;
        return false;
    };
    auto sub = [&](const JsonValue* n) { return Plan(n, base, false); };
    auto list = [&] {
        for (const auto& e : v.Items()) s.subs.push_back(sub(e.get()));
    };
    const bool d2019 = FDraft == 3, d2020 = FDraft == 4;
    if (is({&V::VisitNothing, &V::VisitThen, &V::VisitElse, &V::VisitThen7, &V::VisitElse7,
            &V::VisitContentEncoding})) {
        // "then"/"else" go with "if"; "contentEncoding" asserts nothing from 2019-09 on
        if (h == &V::VisitContentEncoding && !d2019 && !d2020) s.kind = K::GiveUp;
        else return;
    } else if (h == &V::VisitContentMediaType) {
        if (d2019 || d2020) return;
        s.kind = K::GiveUp;
    } else if (is({&V::VisitSchema2019, &V::VisitSchema2020})) {
        // The draft's own meta-schema leaves the validation vocabulary on and the format assertion off.
        if (!v.IsString() || DraftFromMetaSchemaUri(v.Text()) != FDraft) s.kind = K::GiveUp;
        else return;
    } else if (h == &V::VisitRef) {
        if (!v.IsString()) {
            s.kind = K::GiveUp;
        } else {
            s.kind = K::Ref;
            s.sub = Link(v.Text(), base);
        }
    } else if (is({&V::VisitAllOf, &V::VisitAnyOf, &V::VisitOneOf})) {
        if (!v.IsArray()) return;
        s.kind = h == &V::VisitAllOf ? K::AllOf : h == &V::VisitAnyOf ? K::AnyOf : K::OneOf;
        list();
    } else if (h == &V::VisitNot) {
        s.kind = K::Not;
        s.sub = sub(&v);
    } else if (is({&V::VisitIf, &V::VisitIf7})) {
        s.kind = K::If;
        s.sub = sub(&v);
        if (const JsonValue* t = node.Find("then")) s.then = sub(t);
        if (const JsonValue* e = node.Find("else")) s.otherwise = sub(e);
    } else if (h == &V::VisitProperties) {
        if (!v.IsObject()) return;
        s.kind = K::Properties;
        for (const auto& m : v.Members()) s.named.push_back({&m.name, m.value.get(), sub(m.value.get())});
    } else if (h == &V::VisitPatternProperties) {
        if (!v.IsObject()) return;
        if (!p.coverPatternsOk) {
            s.kind = K::GiveUp;
        } else {
            s.kind = K::PatternProperties;
            for (std::size_t i = 0; i < v.Count(); ++i)
                s.patterns.emplace_back(p.coverPatterns[i], sub(v.Members()[i].value.get()));
        }
    } else if (h == &V::VisitAdditionalProperties) {
        s.kind = p.coverPatternsOk ? K::AdditionalProperties : K::GiveUp;
        s.sub = sub(&v);
    } else if (is({&V::VisitDependentSchemas2019, &V::VisitDependentSchemas2020})) {
        if (!v.IsObject()) return;
        s.kind = K::DependentSchemas;
        for (const auto& m : v.Members()) s.named.push_back({&m.name, m.value.get(), sub(m.value.get())});
    } else if (is({&V::VisitItems, &V::VisitItems2020})) {
        if (h == &V::VisitItems2020 && v.IsArray()) return;
        s.kind = K::Items;
        if (v.IsArray()) list();
        else s.sub = sub(&v);
        // The leading items "prefixItems" covers are left to it.
        if (!d2019)
            if (const JsonValue* prefix = node.Find("prefixItems"); prefix && prefix->IsArray()) s.skip = prefix->Count();
    } else if (h == &V::VisitPrefixItems) {
        if (!v.IsArray()) return;
        s.kind = K::PrefixItems;
        list();
    } else if (h == &V::VisitAdditionalItems) {
        const JsonValue* items = node.Find("items");
        if (!items || !items->IsArray()) return;
        s.kind = K::AdditionalItems;
        s.sub = sub(&v);
        if (!d2020) s.skip = items->Count();
        if (!d2019)
            if (const JsonValue* prefix = node.Find("prefixItems"); prefix && prefix->IsArray())
                s.skip = std::max(s.skip, prefix->Count());
    } else if (is({&V::VisitType, &V::Guarded<&V::VisitType>})) {
        s.kind = K::Type;
        auto add = [&](const std::string& t) {
            if (t == "number") {
                s.types |= kqInteger | kqNumber;
                return;
            }
            const std::string l = LowerAscii(t);
            s.types |= l == "null" ? kqNull : l == "boolean" ? kqBoolean : l == "object" ? kqObject
                     : l == "array" ? kqArray : l == "string" ? kqString : l == "integer" ? kqInteger
                     : l == "number" ? kqNumber : 0;
        };
        if (v.IsString()) add(v.Text());
        else if (v.IsArray())
            for (const auto& e : v.Items()) add(e->Text());
    } else if (is({&V::VisitEnum, &V::Guarded<&V::VisitEnum>})) {
        if (!v.IsArray()) return;
        s.kind = K::Enum;
        if (v.Count() >= kIndexedEnum)
            if (auto it = FCompiled.enums.find(&v); it != FCompiled.enums.end()) s.index = &it->second;
    } else if (is({&V::VisitConst, &V::Guarded<&V::VisitConst>})) {
        s.kind = K::Const;
    } else if (is({&V::VisitMultipleOf, &V::Guarded<&V::VisitMultipleOf>})) {
        s.kind = K::MultipleOf;
    } else if (is({&V::VisitMaximum, &V::Guarded<&V::VisitMaximum>, &V::VisitMinimum, &V::Guarded<&V::VisitMinimum>})) {
        s.kind = is({&V::VisitMaximum, &V::Guarded<&V::VisitMaximum>}) ? K::Maximum : K::Minimum;
        s.limit = TUtils::JsonGetFloat(&v);
        s.integralLimit = QuickPlainInteger(v.Text(), s.count);
    } else if (is({&V::VisitExclusiveMaximum, &V::Guarded<&V::VisitExclusiveMaximum>, &V::VisitExclusiveMinimum,
                   &V::Guarded<&V::VisitExclusiveMinimum>})) {
        const bool upper = is({&V::VisitExclusiveMaximum, &V::Guarded<&V::VisitExclusiveMaximum>});
        const JsonValue* limitNode = nullptr;
        if (v.IsNumber()) {
            limitNode = &v;
        } else if (v.IsTrue()) {
            const JsonValue* m = node.Find(upper ? "maximum" : "minimum");
            if (m && m->IsNumber()) limitNode = m;
        }
        if (!limitNode) return;
        s.kind = upper ? K::ExclusiveMaximum : K::ExclusiveMinimum;
        s.limit = TUtils::JsonGetFloat(limitNode);
        s.integralLimit = QuickPlainInteger(limitNode->Text(), s.count);
    } else if (is({&V::VisitMaxLength, &V::Guarded<&V::VisitMaxLength>, &V::VisitMinLength,
                   &V::Guarded<&V::VisitMinLength>, &V::VisitMaxItems, &V::Guarded<&V::VisitMaxItems>,
                   &V::VisitMinItems, &V::Guarded<&V::VisitMinItems>, &V::VisitMaxProperties,
                   &V::Guarded<&V::VisitMaxProperties>, &V::VisitMinProperties, &V::Guarded<&V::VisitMinProperties>})) {
        s.kind = is({&V::VisitMaxLength, &V::Guarded<&V::VisitMaxLength>})         ? K::MaxLength
                 : is({&V::VisitMinLength, &V::Guarded<&V::VisitMinLength>})       ? K::MinLength
                 : is({&V::VisitMaxItems, &V::Guarded<&V::VisitMaxItems>})         ? K::MaxItems
                 : is({&V::VisitMinItems, &V::Guarded<&V::VisitMinItems>})         ? K::MinItems
                 : is({&V::VisitMaxProperties, &V::Guarded<&V::VisitMaxProperties>}) ? K::MaxProperties
                                                                                   : K::MinProperties;
        s.count = TUtils::JsonGetInteger(&v);
    } else if (is({&V::VisitPattern, &V::Guarded<&V::VisitPattern>})) {
        s.pattern = PatternOf(v);
        s.kind = s.pattern ? K::Pattern : K::GiveUp;
    } else if (is({&V::VisitUniqueItems, &V::Guarded<&V::VisitUniqueItems>})) {
        if (!v.IsTrue()) return;
        s.kind = K::UniqueItems;
    } else if (is({&V::VisitRequired, &V::Guarded<&V::VisitRequired>})) {
        if (!v.IsArray()) return;
        s.kind = K::Required;
    } else if (is({&V::VisitDependencies, &V::VisitDependencies2019})) {
        if (!v.IsObject()) return;
        s.kind = K::Dependencies;
        for (const auto& m : v.Members()) {
            const JsonValue* d = m.value.get();
            if (d->IsArray()) s.named.push_back({&m.name, d, nullptr});
            else if (d->IsObject() || d->IsBool()) s.named.push_back({&m.name, d, sub(d)});
        }
    } else if (h == &V::VisitDependentRequired) {
        if (!v.IsObject()) return;
        s.kind = K::DependentRequired;
    } else if (h == &V::VisitPropertyNames) {
        s.kind = K::PropertyNames;
        s.sub = sub(&v);
    } else if (is({&V::VisitContains, &V::VisitContains2019, &V::VisitContains2020})) {
        s.kind = K::Contains;
        s.sub = sub(&v);
        s.minContains = node.Find("minContains");
        s.maxContains = node.Find("maxContains");
    } else if (h == &V::VisitMinContains || h == &V::VisitMaxContains) {
        if (!node.Find("contains")) return;
        s.kind = h == &V::VisitMinContains ? K::MinContains : K::MaxContains;
        s.count = ContainsLimit(&v);
    } else if (is({&V::VisitFormat, &V::VisitFormat2019})) {
        s.kind = K::Format;
    } else if (h == &V::VisitFormat2020) {
        return;  // an annotation while the format-assertion vocabulary is off
    } else {
        s.kind = K::GiveUp;  // "unevaluated*", "$dynamicRef", "$recursiveRef", "$vocabulary", ...
    }
    (void)name;
    p.steps.push_back(std::move(s));
}

// The first member of `object` named `name` (as JsonValue::Find).
inline const JsonValue* MemberNamed(const JsonValue* object, std::string_view name) {
    for (const auto& m : object->Members())
        if (SameText(m.name, name)) return m.value.get();
    return nullptr;
}

// One quick check of a document.
class TQuickCheck {
public:
    // `depth`: references already being resolved by the walk the check is made for.
    TQuickCheck(TBudget& chain, TFailedPlans& failed, int draft, int depth = 0)
        : FChain(chain), FFailed(failed), FDraft(draft), FDepth(depth) {}
    // True when the document is valid; false when it is not or when the check gave up (GaveUp()).
    bool Run(const TQuickPlan* root, const JsonValue* data) {
        try {
            return Walk(root, data) && !FGaveUp;
        } catch (...) {
            // The step or time budget, or a pattern's match limit: the walk decides (and reports it).
            FGaveUp = true;
            return false;
        }
    }

private:
    bool GiveUp() {
        FGaveUp = true;
        return false;
    }
    bool Walk(const TQuickPlan* p, const JsonValue* inst) {
        FChain.Charge();
        if (p->shape != TQuickPlan::Shape::Checks) return p->shape == TQuickPlan::Shape::Pass;
        for (const auto& s : p->steps)
            if (!Step(s, *p, inst)) {
                // Noted only when the check has not given up: then the walk finds it invalid as well.
                if (!FGaveUp && FTemporary == 0 && (inst->IsObject() || inst->IsArray()))
                    FFailed.emplace(p, inst);
                return false;
            }
        return true;
    }
    bool Covered(const TQuickPlan& p, const std::string& name, std::size_t& hint) const {
        if (!p.propertyNames.empty()) {
            if (p.PropertyOf(name, hint) >= 0) return true;
        } else if (p.properties && MemberNamed(p.properties, name)) {
            return true;
        }
        for (const auto* c : p.coverPatterns)
            if (c->Search(name)) return true;
        return false;
    }
    bool Step(const TQuickStep& s, const TQuickPlan& p, const JsonValue* inst);

    TBudget& FChain;
    TFailedPlans& FFailed;
    int FDraft;
    int FDepth;
    int FTemporary = 0;  // inside the check of a member name (a node made for it, gone afterwards)
    bool FGaveUp = false;
    std::vector<std::pair<const TQuickPlan*, const JsonValue*>> FRefs;
};

bool TQuickCheck::Step(const TQuickStep& s, const TQuickPlan& p, const JsonValue* inst) {
    using K = TQuickKind;
    // Combinator steps carry no keyword value of their own.
    static const JsonValue kSemValor;
    const JsonValue& v = s.value ? *s.value : kSemValor;
    switch (s.kind) {
        case K::Nothing: return true;
        case K::GiveUp: return GiveUp();
        case K::Ref: {
            // A reference met again at the same place, or too deep: the walk reports it.
            if (FRefs.size() + static_cast<std::size_t>(FDepth) >= static_cast<std::size_t>(kMaxRefResolutionDepth))
                return GiveUp();
            for (const auto& r : FRefs)
                if (r.first == s.sub && r.second == inst) return GiveUp();
            FRefs.emplace_back(s.sub, inst);
            bool ok = Walk(s.sub, inst);
            FRefs.pop_back();
            return ok;
        }
        case K::AllOf:
            for (const auto* b : s.subs)
                if (!Walk(b, inst)) return false;
            return true;
        case K::AnyOf:
            for (const auto* b : s.subs)
                if (Walk(b, inst)) return true;
            return false;
        case K::OneOf: {
            int matches = 0;
            for (const auto* b : s.subs)
                if (Walk(b, inst) && ++matches > 1) break;
            return matches == 1;
        }
        case K::Not: return !Walk(s.sub, inst);
        case K::If:
            if (Walk(s.sub, inst)) return !s.then || Walk(s.then, inst);
            return !s.otherwise || Walk(s.otherwise, inst);
        case K::Properties:
            if (!inst->IsObject()) return true;
            if (!p.propertyNames.empty() && p.properties == s.value) {
                // Each member of the instance looks its property up; a repeated member is read once, at its
                // first place, as looking the property's name up finds it.
                const std::size_t n = s.named.size();
                std::uint64_t seenBits = 0;
                std::vector<bool> seen(n > 64 ? n : 0);
                std::size_t hint = 0;
                const auto& members = inst->Members();
                for (std::size_t j = 0; j < members.size(); ++j) {
                    const auto& m = members[j];
                    // The next member's node is fetched while this one is checked.
                    if (j + 1 < members.size()) __builtin_prefetch(members[j + 1].value.get());
                    const std::int64_t k = p.PropertyOf(m.name, hint);
                    if (k < 0) continue;
                    const auto i = static_cast<std::size_t>(k);
                    if (n > 64) {
                        if (seen[i]) continue;
                        seen[i] = true;
                    } else {
                        if (seenBits >> i & 1) continue;
                        seenBits |= std::uint64_t{1} << i;
                    }
                    if (!Walk(s.named[i].plan, m.value.get())) return false;
                }
                return true;
            }
            for (const auto& n : s.named)
                if (const JsonValue* value = MemberNamed(inst, *n.name); value && !Walk(n.plan, value)) return false;
            return true;
        case K::PatternProperties:
            if (!inst->IsObject()) return true;
            for (const auto& m : inst->Members())
                for (const auto& [pattern, plan] : s.patterns)
                    if (pattern->Search(m.name) && !Walk(plan, m.value.get())) return false;
            return true;
        case K::AdditionalProperties: {
            if (!inst->IsObject()) return true;
            std::size_t hint = 0;
            for (const auto& m : inst->Members())
                if (!Covered(p, m.name, hint) && !Walk(s.sub, m.value.get())) return p.refBeside ? GiveUp() : false;
            return true;
        }
        case K::DependentSchemas:
            if (!inst->IsObject()) return true;
            for (const auto& n : s.named)
                if (MemberNamed(inst, *n.name) && !Walk(n.plan, inst)) return false;
            return true;
        case K::Items: {
            if (!inst->IsArray()) return true;
            const auto& items = inst->Items();
            const std::size_t n = s.sub ? items.size() : std::min(items.size(), s.subs.size());
            for (std::size_t i = std::min(s.skip, n); i < n; ++i) {
                if (i + 1 < n) __builtin_prefetch(items[i + 1].get());
                if (!Walk(s.sub ? s.sub : s.subs[i], items[i].get())) return p.refBeside ? GiveUp() : false;
            }
            return true;
        }
        case K::PrefixItems: {
            if (!inst->IsArray()) return true;
            const std::size_t n = std::min(inst->Count(), s.subs.size());
            for (std::size_t i = 0; i < n; ++i)
                if (!Walk(s.subs[i], inst->Item(i))) return false;
            return true;
        }
        case K::AdditionalItems:
            if (!inst->IsArray()) return true;
            for (std::size_t i = s.skip; i < inst->Count(); ++i)
                if (!Walk(s.sub, inst->Item(i))) return p.refBeside ? GiveUp() : false;
            return true;
        case K::Type: return (QuickTypeBit(inst) & s.types) != 0;
        case K::Enum:
            if (s.index) {
                std::uint64_t work = 0;
                bool exact = s.index->exact;
                std::uint64_t h = TUtils::JsonHash(inst, work, exact);
                if (exact) {
                    auto g = s.index->groups.find(h);
                    if (g != s.index->groups.end())
                        for (const JsonValue* e : g->second)
                            if (TUtils::JsonEquals(inst, e)) return true;
                    return false;
                }
            }
            for (const auto& e : v.Items())
                if (TUtils::JsonEquals(inst, e.get())) return true;
            return false;
        case K::Const: return TUtils::JsonEquals(inst, &v);
        case K::MultipleOf: return !inst->IsNumber() || IsMultipleOf(inst, v);
        // Two integers written as digits alone compare as integers, exactly as their values compare.
        case K::Maximum: {
            if (!inst->IsNumber()) return true;
            std::int64_t i = 0;
            if (s.integralLimit && QuickPlainInteger(inst->Text(), i)) return !(i > s.count);
            return !(TUtils::JsonGetFloat(inst) > s.limit);
        }
        case K::Minimum: {
            if (!inst->IsNumber()) return true;
            std::int64_t i = 0;
            if (s.integralLimit && QuickPlainInteger(inst->Text(), i)) return !(i < s.count);
            return !(TUtils::JsonGetFloat(inst) < s.limit);
        }
        case K::ExclusiveMaximum: {
            if (!inst->IsNumber()) return true;
            std::int64_t i = 0;
            if (s.integralLimit && QuickPlainInteger(inst->Text(), i)) return !(i >= s.count);
            return !(TUtils::JsonGetFloat(inst) >= s.limit);
        }
        case K::ExclusiveMinimum: {
            if (!inst->IsNumber()) return true;
            std::int64_t i = 0;
            if (s.integralLimit && QuickPlainInteger(inst->Text(), i)) return !(i <= s.count);
            return !(TUtils::JsonGetFloat(inst) <= s.limit);
        }
        // A text has no more code points than bytes: most are decided on their size.
        case K::MaxLength:
            if (!inst->IsString() || (s.count >= 0 && inst->Text().size() <= static_cast<std::uint64_t>(s.count)))
                return true;
            return !(s.count < static_cast<std::int64_t>(QuickCodePoints(inst->Text())));
        case K::MinLength:
            if (!inst->IsString() || s.count <= 0) return true;
            if (inst->Text().size() < static_cast<std::uint64_t>(s.count)) return false;
            return !(static_cast<std::int64_t>(QuickCodePoints(inst->Text())) < s.count);
        case K::MaxItems: return !inst->IsArray() || !(s.count < static_cast<std::int64_t>(inst->Count()));
        case K::MinItems: return !inst->IsArray() || !(static_cast<std::int64_t>(inst->Count()) < s.count);
        case K::MaxProperties: return !inst->IsObject() || !(s.count < static_cast<std::int64_t>(inst->Count()));
        case K::MinProperties: return !inst->IsObject() || !(static_cast<std::int64_t>(inst->Count()) < s.count);
        case K::Pattern: return !inst->IsString() || s.pattern->Search(inst->Text());
        case K::UniqueItems: return !inst->IsArray() || FirstRepeatedItem(*inst, FChain) >= inst->Count();
        case K::Required:
            if (!inst->IsObject()) return true;
            for (const auto& e : v.Items())
                if (!MemberNamed(inst, e->Text())) return false;
            return true;
        case K::Dependencies:
            if (!inst->IsObject()) return true;
            for (const auto& n : s.named) {
                if (!MemberNamed(inst, *n.name)) continue;
                if (n.plan) {
                    if (!Walk(n.plan, inst)) return false;
                    continue;
                }
                for (const auto& e : n.value->Items())
                    if (e->IsString() && !MemberNamed(inst, e->Text())) return false;
            }
            return true;
        case K::DependentRequired:
            if (!inst->IsObject()) return true;
            for (const auto& m : v.Members()) {
                if (!MemberNamed(inst, m.name) || !m.value->IsArray()) continue;
                for (const auto& e : m.value->Items())
                    if (e->IsString() && !MemberNamed(inst, e->Text())) return false;
            }
            return true;
        case K::PropertyNames:
            if (!inst->IsObject()) return true;
            for (const auto& m : inst->Members()) {
                auto name = JsonValue::MakeString(m.name);
                ++FTemporary;
                const bool ok = Walk(s.sub, name.get());
                --FTemporary;
                if (!ok) return false;
            }
            return true;
        case K::Contains: {
            if (!inst->IsArray()) return true;
            if (v.IsFalse()) return false;
            const std::size_t n = inst->Count();
            std::int32_t count = 0;
            if (v.IsTrue() && n > 0) {
                count = static_cast<std::int32_t>(n);
                if (FDraft <= 2) return true;
            } else {
                for (std::size_t i = 0; i < n; ++i)
                    if (Walk(s.sub, inst->Item(i))) ++count;
            }
            if (FDraft <= 2) {
                if (count > 0) return true;
                std::int64_t minimum = s.minContains && s.minContains->IsNumber() ? TUtils::JsonGetInteger(s.minContains) : 1;
                return !(minimum > 0);
            }
            const std::int32_t least =
                s.minContains && s.minContains->IsNumber() ? ContainsLimit(s.minContains) : 1;
            if (count < least) return false;
            if (s.maxContains && s.maxContains->IsNumber() &&
                ContainsLimit(s.maxContains) < count)
                return false;
            return true;
        }
        // Beside "contains" on an array these are decided with it; on anything else the count is none.
        case K::MinContains: return inst->IsArray() || !(0 < s.count);
        case K::MaxContains: return inst->IsArray() || !(s.count < 0);
        case K::Format: return !inst->IsString() || RunFormatCheck(v.Text(), inst->Text(), FDraft);
    }
    return GiveUp();
}

bool QuickPasses(const TQuickPlans& plans, const JsonValue* schema, const std::string& base, const JsonValue* instance,
                 TChain& chain, int depth) {
    if (schema->IsBool()) return schema->IsTrue();
    auto it = plans.byNode.find(schema);
    if (it == plans.byNode.end()) return false;
    for (const auto& [planBase, plan] : it->second)
        if (planBase == base) {
            if (chain.quickFailed.count({plan, instance})) return false;
            TQuickCheck quick(chain, chain.quickFailed, plans.draft, depth);
            return quick.Run(plan, instance);
        }
    return false;
}

// The quick check's plans of a compiled schema under a draft, made once.
const TQuickPlans& QuickPlans(const TCompilation& c, int draft) {
    std::call_once(c.quickOnce[draft - 1], [&] {
        auto plans = std::make_shared<TQuickPlans>();
        plans->draft = draft;
        TQuickBuilder builder(c, draft, *plans);
        plans->root = builder.Plan(c.schema.get(), c.base, false);
        plans->complete = true;
        for (const auto& p : plans->plans)
            for (const auto& s : p.steps)
                if (s.kind == TQuickKind::GiveUp ||
                    (p.refBeside && (s.kind == TQuickKind::AdditionalProperties || s.kind == TQuickKind::Items ||
                                     s.kind == TQuickKind::AdditionalItems)))
                    plans->complete = false;
        c.quick[draft - 1] = std::move(plans);
    });
    return *c.quick[draft - 1];
}

// ---------------------------------------------------------------------------------------------
// Compiled schemas

std::shared_ptr<const TCompilation> CompileSchema(const JsonValue& schema) {
    auto c = std::make_shared<TCompilation>();
    c->schema = schema.Clone();
    c->base = TUtils::UriGenerateRandom();
    c->registry = std::make_shared<TRegistryVisitor>(c->schema.get(), c->base);
    c->registry->WalkRoot();
    auto pattern = [&](const std::string& text) -> const formats::CompiledPattern* {
        std::string r = TUtils::RegexNormalizePattern(text);
        if (auto it = c->patterns.find(r); it != c->patterns.end()) return &it->second;
        // One that does not compile is left to the walk, which reports it where it is used.
        if (auto compiled = formats::CompiledPattern::Compile(r))
            return &c->patterns.emplace(r, std::move(*compiled)).first->second;
        return nullptr;
    };
    std::vector<const JsonValue*> pending{c->schema.get()};
    while (!pending.empty()) {
        const JsonValue* n = pending.back();
        pending.pop_back();
        if (n->IsArray()) {
            for (std::uint32_t i = 0; i < n->Count(); ++i) {
                c->places[n->Item(i)] = {n, i};
                pending.push_back(n->Item(i));
            }
        } else if (n->IsObject()) {
            auto& plans = c->plans[n];
            for (int d = 1; d <= 4; ++d) plans[d - 1] = TValidationVisitor::PlanOf(*n, d);
            const auto& members = n->Members();
            for (std::uint32_t i = 0; i < members.size(); ++i) {
                const JsonValue* v = members[i].value.get();
                c->places[v] = {n, i};
                pending.push_back(v);
                const std::string& k = members[i].name;
                if (k == "pattern" && v->IsString()) {
                    if (const formats::CompiledPattern* p = pattern(v->Text()))
                        c->patternNodes[v] = {TUtils::RegexNormalizePattern(v->Text()), p};
                }
                else if (k == "patternProperties" && v->IsObject())
                    for (const auto& m : v->Members()) pattern(m.name);
                else if (k == "enum" && v->IsArray() && v->Count() >= kIndexedEnum && !c->enums.count(v))
                    c->enums.emplace(v, IndexEnum(*v));
            }
        }
    }
    return c;
}

// Whether two documents are the same text: the same kinds, texts, member names in the same order, items.
bool SameDocument(const JsonValue& a, const JsonValue& b) {
    if (a.Type() != b.Type() || !SameText(a.Text(), b.Text())) return false;
    if (a.IsArray()) {
        const auto& x = a.Items();
        const auto& y = b.Items();
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!SameDocument(*x[i], *y[i])) return false;
    } else if (a.IsObject()) {
        const auto& x = a.Members();
        const auto& y = b.Members();
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!SameText(x[i].name, y[i].name) || !SameDocument(*x[i].value, *y[i].value)) return false;
    }
    return true;
}

// A hash of a document's text (documents SameDocument finds alike share it), without writing the text.
std::uint64_t DocumentHash(const JsonValue& v) {
    std::uint64_t h = std::hash<std::string>{}(v.Text()) * 31 + static_cast<std::uint64_t>(v.Type());
    if (v.IsArray()) {
        for (const auto& i : v.Items()) h = h * 1099511628211ULL ^ DocumentHash(*i);
    } else if (v.IsObject()) {
        for (const auto& m : v.Members())
            h = (h * 1099511628211ULL ^ std::hash<std::string>{}(m.name)) * 1099511628211ULL ^ DocumentHash(*m.value);
    }
    return h;
}

// The compiled schemas by their text, shared by every thread. Bounded: past kMaxCompiledSchemas the oldest
// goes (a validation still running on it keeps it alive). A schema is found by a hash of its text and
// compared node by node with the compiled copy; each thread first tries the compiled schema of its last
// call, so a batch validating against one schema neither writes nor hashes it.
class TCompiledSchemas {
public:
    std::shared_ptr<const TCompilation> Of(const JsonValue& schema) {
        const std::uint64_t generation = LocalSchemaFoldersGeneration();
        thread_local struct {
            const JsonValue* schema = nullptr;
            std::uint64_t generation = 0;
            std::shared_ptr<const TCompilation> compiled;
        } last;
        if (last.compiled && last.schema == &schema && last.generation == generation &&
            SameDocument(schema, *last.compiled->schema))
            return last.compiled;
        auto compiled = Find(schema, generation);
        last.schema = &schema;
        last.generation = generation;
        last.compiled = compiled;
        return compiled;
    }

private:
    std::shared_ptr<const TCompilation> Find(const JsonValue& schema, std::uint64_t generation) {
        const std::uint64_t hash = DocumentHash(schema);
        {
            std::lock_guard<std::mutex> lock(FLock);
            if (generation != FGeneration) Clear(generation);
            if (auto found = Lookup(schema, hash)) return found;
        }
        auto compiled = CompileSchema(schema);
        std::lock_guard<std::mutex> lock(FLock);
        if (generation != FGeneration) Clear(generation);
        if (auto found = Lookup(schema, hash)) return found;
        FByHash[hash].push_back(compiled);
        FOrder.emplace_back(hash, compiled.get());
        if (FOrder.size() > kMaxCompiledSchemas) {
            const auto oldHash = FOrder.front().first;
            const auto* const oldest = FOrder.front().second;
            FOrder.pop_front();
            auto& list = FByHash[oldHash];
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == oldest; }),
                       list.end());
            if (list.empty()) FByHash.erase(oldHash);
        }
        return compiled;
    }
    std::shared_ptr<const TCompilation> Lookup(const JsonValue& schema, std::uint64_t hash) const {
        auto it = FByHash.find(hash);
        if (it == FByHash.end()) return nullptr;
        for (const auto& c : it->second)
            if (SameDocument(schema, *c->schema)) return c;
        return nullptr;
    }
    static constexpr std::size_t kMaxCompiledSchemas = 256;
    void Clear(std::uint64_t generation) {
        FByHash.clear();
        FOrder.clear();
        FGeneration = generation;
    }
    std::mutex FLock;
    std::unordered_map<std::uint64_t, std::vector<std::shared_ptr<const TCompilation>>> FByHash;
    std::deque<std::pair<std::uint64_t, const TCompilation*>> FOrder;
    std::uint64_t FGeneration = 0;
};

TCompiledSchemas& CompiledSchemas() {
    static TCompiledSchemas cache;
    return cache;
}

// The walk of a compiled schema over `data`, with the chain given.
IValidationResultPtr WalkCompiled(const std::shared_ptr<const TCompilation>& compiled, const JsonValue* callerSchema,
                                  const JsonValue& data, int draft, const JsonValue* customHints, TLanguage language,
                                  std::shared_ptr<TChain> chain) {
    chain->compiled = compiled;
    chain->callerSchema = callerSchema;
    const JsonValue* copy = compiled->schema.get();
    TValidationVisitor visitor(draft, copy, &data, compiled->base, customHints, compiled->registry, std::move(chain),
                               language);
    visitor.Walk(copy);
    return visitor.Result();
}

// The outcome of a document decided without noting evaluated locations (by the quick check, or by a lean
// walk): its findings (none for the quick check, which makes no result of them). The evaluated properties and
// the annotations the walk records are worked out by the walk when first read, once, from the data, which is
// read then.
class TLaterResult final : public IValidationResult {
public:
    TLaterResult(std::shared_ptr<const TCompilation> compiled, const JsonValue* data, int draft, TLanguage language,
                 IValidationResultPtr findings)
        : FCompiled(std::move(compiled)), FData(data), FDraft(draft), FLanguage(language), FFindings(std::move(findings)) {}

    std::vector<IErrorPtr> Errors() const override { return FFindings ? FFindings->Errors() : std::vector<IErrorPtr>{}; }
    IValidationResult& AddError(IErrorPtr error) override {
        if (!FFindings) FFindings = std::make_shared<TValidationResult>();
        FFindings->AddError(std::move(error));
        return *this;
    }
    IValidationResult& AddAnnotation(const std::string& keyword, const std::string& value) override {
        Full().AddAnnotation(keyword, value);
        return *this;
    }
    IValidationResult& AddEvaluatedProperty(const std::string& property) override {
        Full().AddEvaluatedProperty(property);
        return *this;
    }
    bool IsValid() const override { return !FFindings || FFindings->IsValid(); }
    const std::unordered_set<std::string>& EvaluatedProperties() const override { return Full().EvaluatedProperties(); }
    std::size_t ErrorCount() const override { return FFindings ? FFindings->ErrorCount() : 0; }
    const std::unordered_set<std::string>& Annotations() const override { return Full().Annotations(); }
    const std::vector<std::string>& EvaluatedPropertiesInOrder() const override {
        return Full().EvaluatedPropertiesInOrder();
    }

private:
    IValidationResult& Full() const {
        std::call_once(FOnce, [this] {
            // The document was already gone through within the budget: this walk is not bounded.
            auto chain = std::make_shared<TChain>(FData);
            chain->limit = std::numeric_limits<std::uint64_t>::max();
            chain->sized = true;
            chain->nextClockCheck = std::numeric_limits<std::uint64_t>::max();
            try {
                FFull = WalkCompiled(FCompiled, nullptr, *FData, FDraft, nullptr, FLanguage, std::move(chain));
            } catch (...) {
                FFull = std::make_shared<TValidationResult>();
            }
            FCompiled.reset();
        });
        return *FFull;
    }
    mutable std::shared_ptr<const TCompilation> FCompiled;
    const JsonValue* FData;
    int FDraft;
    TLanguage FLanguage;
    IValidationResultPtr FFindings;
    mutable std::once_flag FOnce;
    mutable IValidationResultPtr FFull;
};

// One validation against a compiled schema under draft `d`, whose quick plans are `plans`; findings point at the
// nodes of `callerSchema` (at the compiled copy's own nodes when null).
IValidationResultPtr ValidateAgainst(const std::shared_ptr<const TCompilation>& compiled, const TQuickPlans& plans, int d,
                                     const JsonValue* callerSchema, const JsonValue& data, const JsonValue* customHints,
                                     TLanguage language) {
    // A language without messages fails the call whatever the document, as the walk's translator does.
    if (language != lang_enUS && language != lang_ptBR) CreateTranslator(language);
    TBudget budget(&data);
    TFailedPlans failed;
    {
        TQuickCheck quick(budget, failed, d);
        if (quick.Run(plans.root, &data)) return std::make_shared<TLaterResult>(compiled, &data, d, language, nullptr);
    }
    // The walk has the budget of the whole call: the time the quick check took counts.
    auto walkChain = std::make_shared<TChain>(&data);
    walkChain->start = budget.start;
    walkChain->started = budget.started;
    walkChain->quickFailed = std::move(failed);
    if (!plans.complete) return WalkCompiled(compiled, callerSchema, data, d, customHints, language, std::move(walkChain));
    walkChain->lean = true;
    walkChain->quick = &plans;
    walkChain->quickDraft = d;
    auto findings = WalkCompiled(compiled, callerSchema, data, d, customHints, language, std::move(walkChain));
    return std::make_shared<TLaterResult>(compiled, &data, d, language, std::move(findings));
}

IValidationResultPtr ValidateCompiled(const JsonValue& schema, const JsonValue& data, int draft,
                                      const JsonValue* customHints, TLanguage language) {
    int d = DraftOfCall(schema, draft);
    if (language != lang_enUS && language != lang_ptBR) CreateTranslator(language);
    auto compiled = CompiledSchemas().Of(schema);
    return ValidateAgainst(compiled, QuickPlans(*compiled, d), d, &schema, data, customHints, language);
}

// Every failure of a validation call reaches the caller as EJsonSchemaError (an identifier that is no
// URI, for instance); only running out of memory stays what it is.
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

}  // namespace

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
    result = Validate(data, customHints, lang_ptBR);
}

IValidationResultPtr TCompiledSchema::Validate(const JsonValue& data, const JsonValue* customHints,
                                               TLanguage language) const {
    return AsSchemaError(
        [&] { return ValidateAgainst(FState->compiled, *FState->plans, FDraft, nullptr, data, customHints, language); });
}

namespace detail {
IValidationResultPtr ValidateWalkingTheSchema(const JsonValue& schema, const JsonValue& data, int draft,
                                              const JsonValue* customHints, TLanguage language) {
    return ValidateEntry(schema, data, draft, customHints, language, false);
}
}  // namespace detail

}  // namespace qvor::jsonschema
