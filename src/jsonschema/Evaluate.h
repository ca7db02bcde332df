#pragma once
// Evaluating an instance: the state one validation call shares (work budget, chain), the scopes of the walk,
// the walk's plan of a schema object, a compiled schema's parts the walk reads, and the validation visitor of
// the four drafts with every keyword handler. One visitor class serves the four drafts; a draft is its keyword
// precedence list, its keyword table (keyword -> handler) and its two switches (validation vocabulary
// silenced, format assertion). Internal to the validator.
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

namespace qvor::jsonschema::detail {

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

inline std::string LowerAscii(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}
inline bool EqualsIgnoreCase(const std::string& a, const std::string& b) { return LowerAscii(a) == LowerAscii(b); }
inline bool ContainsIgnoreCase(const std::string& s, const std::string& part) {
    return LowerAscii(s).find(LowerAscii(part)) != std::string::npos;
}

// ---------------------------------------------------------------------------------------------
// Scope, visitor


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

inline bool IsValidationKeywordIgnoreCase(const std::string& k) {
    std::string l = LowerAscii(k);
    for (const char* v : kValidationKeywords)
        if (l == LowerAscii(v)) return true;
    return false;
}

inline const std::vector<std::string>& KeywordPrecedence(int draft) {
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

inline bool PrecedenceHas(int draft, const char* k) {
    const auto& p = KeywordPrecedence(draft);
    return std::find(p.begin(), p.end(), k) != p.end();
}

// Whether schema object `schema` reads back, once its subschemas are walked, what they covered or evaluated:
// "unevaluatedProperties" and "unevaluatedItems" do, and so do "additionalProperties", "items" and
// "additionalItems" beside a reference that leaves its siblings in force (`refHidesSiblings` false), since
// they run after it and skip what the referred schema covered.
inline bool ReadsBackCoverage(const JsonValue& schema, bool refHidesSiblings) {
    if (schema.Find("unevaluatedProperties") || schema.Find("unevaluatedItems")) return true;
    if (refHidesSiblings) return false;
    if (!schema.Find("$ref") && !schema.Find("$recursiveRef") && !schema.Find("$dynamicRef")) return false;
    return schema.Find("additionalProperties") || schema.Find("items") || schema.Find("additionalItems");
}

// Shared by every visitor of one validation call (sub-evaluations and references into other drafts):
// one depth counter and one set of references being resolved at a given instance node, so that no
// schema can recurse without end; and the compiled patterns of the call.
// Least upper bound of schema nodes walked in one validation call (sub-evaluations included), so that a
// schema whose combinators multiply the work cannot hang the program; a large instance is allowed
// kStepsPerInstanceNode steps for each of its nodes when that is more.
inline std::atomic<std::uint64_t> gMaxEvaluationSteps{200'000};
constexpr std::uint64_t kStepsPerInstanceNode = 64;
// Upper bound of the time of one validation call, checked every kStepsPerClockCheck steps.
inline std::atomic<std::int64_t> gMaxEvaluationMilliseconds{20'000};
inline std::atomic<EvaluationClock> gEvaluationClock{nullptr};
constexpr std::uint64_t kStepsPerClockCheck = 1024;

inline std::chrono::steady_clock::time_point EvaluationNow() {
    EvaluationClock c = gEvaluationClock.load(std::memory_order_relaxed);
    return c ? c() : std::chrono::steady_clock::now();
}

// The values of a long "enum" list, grouped by a hash that values JsonEquals finds equal share.
struct TEnumIndex {
    bool exact = true;
    std::unordered_map<std::uint64_t, std::vector<const JsonValue*>> groups;
};
constexpr std::size_t kIndexedEnum = 16;

inline TEnumIndex IndexEnum(const JsonValue& list) {
    TEnumIndex index;
    std::uint64_t work = 0;
    for (const auto& e : list.Items()) index.groups[TUtils::JsonHash(e.get(), work, index.exact)].push_back(e.get());
    return index;
}

// A "minContains"/"maxContains" value as the 32-bit count it is compared with (the nearest bound beyond it).
inline std::int32_t ContainsLimit(const JsonValue* v) {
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
    bool demand = false;  // reads back what its subschemas covered or evaluated (ReadsBackCoverage)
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
    // Some object of the copy holds "unevaluatedProperties" or "unevaluatedItems".
    bool holdsUnevaluated = false;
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
    // Whether the meta-schema a "$schema" names turns the validation vocabulary off, by its text and base URI,
    // once that meta-schema was found (it stays filed, and what it declares does not change). Under the lock.
    std::optional<bool> FindSilence(const std::string& key) const {
        std::lock_guard<std::mutex> lock(linksLock);
        auto it = silences.find(key);
        return it == silences.end() ? std::nullopt : std::optional<bool>(it->second);
    }
    void AddSilence(const std::string& key, bool silent) const {
        std::lock_guard<std::mutex> lock(linksLock);
        silences.emplace(key, silent);
    }
    mutable std::unordered_map<std::string, bool> silences;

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
            if (!sized && instance) WidenForInstance();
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
                throw EJsonSchemaError("Validação interrompida: a avaliação leva mais de " +
                                       std::to_string(limit.count()) + " ms.");
        }
    }

private:
    // The instance's nodes are counted only as far as the steps taken need: on to twice as many steps as taken
    // so far, and further when those are taken, so that a large instance that needs few steps for each node is
    // not gone through once more. The budget refused is the one the whole count gives.
    struct TNodeCount {
        std::uint64_t base = 0;
        std::uint64_t nodes = 0;
        std::vector<const JsonValue*> pending;
    };
    std::unique_ptr<TNodeCount> FCount;

    void WidenForInstance() {
        if (!FCount) {
            FCount = std::make_unique<TNodeCount>();
            FCount->base = limit;
            FCount->pending.push_back(instance);
        }
        TNodeCount& c = *FCount;
        while (!c.pending.empty() && kStepsPerInstanceNode * c.nodes < 2 * steps) {
            const JsonValue* v = c.pending.back();
            c.pending.pop_back();
            ++c.nodes;
            // Pushed from the last, so that the nodes are counted in the order they lie in.
            if (v->IsArray())
                for (auto i = v->Items().rbegin(); i != v->Items().rend(); ++i) c.pending.push_back(i->get());
            else if (v->IsObject())
                for (auto m = v->Members().rbegin(); m != v->Members().rend(); ++m) c.pending.push_back(m->value.get());
        }
        if (c.pending.empty()) sized = true;
        limit = std::max(c.base, kStepsPerInstanceNode * c.nodes);
    }
};

// The plans found failing on an object or array by the quick checks of a call (plan, instance).
struct TPairHash {
    std::size_t operator()(const std::pair<const void*, const void*>& k) const {
        return std::hash<const void*>{}(k.first) * 31 + std::hash<const void*>{}(k.second);
    }
};
// The set is made when the first is noted: a call whose document passes makes none.
class TFailedPlans {
public:
    void emplace(const void* plan, const void* instance) {
        if (!FSet) FSet = std::make_unique<Set>();
        FSet->emplace(plan, instance);
    }
    std::size_t count(const std::pair<const void*, const void*>& key) const { return FSet ? FSet->count(key) : 0; }

    // Beside them, the plans found passing on the objects and arrays that a failing check had gone through
    // before it failed (the members and items ahead of the failing one): the walk of the invalid document
    // leaves those out without checking them again. Noted only on the way out of a failing check.
    void NotePassed(const void* plan, const void* instance) {
        if (!FPassed) FPassed = std::make_unique<Set>();
        FPassed->emplace(plan, instance);
    }
    bool Passed(const std::pair<const void*, const void*>& key) const { return FPassed && FPassed->count(key); }

private:
    using Set = std::unordered_set<std::pair<const void*, const void*>, TPairHash>;
    std::unique_ptr<Set> FSet;
    std::unique_ptr<Set> FPassed;
};

struct TChain : TBudget {
    explicit TChain(const JsonValue* instance = nullptr) : TBudget(instance) {}
    int depth = 0;
    // Whether an "unevaluatedProperties" or "unevaluatedItems" may read the locations noted as evaluated: set
    // when the compiled schema holds one anywhere, or once the walk meets one in a schema loaded apart. The
    // locations noted belong to the whole walk and are read wherever such a keyword comes later; only while
    // none can, "anyOf" may stop at its first passing branch.
    bool annotationsRead = false;
    // Schema objects being walked that read back what their subschemas covered or evaluated (see
    // ReadsBackCoverage): while none is, nothing reads it, so "anyOf" may stop at its first passing branch.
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
    // The level `offset` below the top (an empty one beyond the bottom); copied by whoever changes it.
    const TScope& CurrentScope(std::size_t offset = 0) const {
        static const TScope kNoScope;
        if (offset >= FScopeStack.size()) return kNoScope;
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
    // The evaluated-location set of a branch walked apart from level s: a copy of s's own, so that what a
    // failing branch records never reaches s; a passing branch's records are taken over by TakeOverRecords.
    static SetPtr BranchSet(const TScope& s) {
        return std::make_shared<StringSet>(s.EvaluatedPropertiesInScope ? *s.EvaluatedPropertiesInScope : StringSet{});
    }
    static void TakeOverRecords(const TScope& s, const TScope& popped) {
        if (s.EvaluatedPropertiesInScope && popped.EvaluatedPropertiesInScope &&
            s.EvaluatedPropertiesInScope != popped.EvaluatedPropertiesInScope)
            s.EvaluatedPropertiesInScope->insert(popped.EvaluatedPropertiesInScope->begin(),
                                                 popped.EvaluatedPropertiesInScope->end());
    }
    // A child visitor on this one's levels walks subschema `sub` at `schemaPath`; answers the child (for its
    // result) and leaves the level its walk ended on in `popped`.
    std::unique_ptr<TValidationVisitor> WalkApart(const TScope& s, std::string schemaPath, const JsonValue* sub,
                                                  TScope& popped) {
        TScope branch = Branch(s, std::move(schemaPath), sub);
        branch.EvaluatedPropertiesInScope = BranchSet(s);
        auto child = New(sub, s.InstanceNode, s.BaseURI);
        CopyScopeStack(*child);
        child->PushScope(branch);
        child->Walk(sub);
        popped = child->PopScope();
        return child;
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


// Helpers of the references and of the locations the applicators note as covered (Evaluate.cpp).
// The reference `ref` resolved against `base`: its target stays null when it leads nowhere.
TLinkedRef LinkReference(TRegistryVisitor& registry, const std::string& ref, const std::string& base);
// Whether a reference from a walk under `draft` into a resource of `targetDraft` is validated apart, as a
// validation of its own under the target's draft.
bool WalkedApart(int draft, int targetDraft);
// Rebasing a location L on an instance path B.
std::string Rebase(const std::string& l, const std::string& b);
bool ReadsAsInt32(const std::string& s, std::int32_t& out);
// Covers the first segment of REST (a location below scope S): an item index or a property name.
// An empty segment is covered as a property only when EMPTYCOUNTS.
void CoverFirstSegment(TScope& s, const std::string& rest, bool emptyCounts);
// Records location L as covered in scope S (first segment after the scope's own path).
void RecordCovered(TScope& s, const std::string& l);
void UnionInto(std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b);
void UnionInto(std::vector<std::string>& a, const std::vector<std::string>& b);
void EnsureSet(TScope& s);
std::string QualifyPropertyPath(const std::string& l, const std::string& b);

// Assertions the quick check shares (EvaluateAssertions.cpp).
// Whether the number `inst` is a multiple of the "multipleOf" value `v`.
bool IsMultipleOf(const JsonValue* inst, const JsonValue& v);
// The same, with the value of `v` read already (`s`).
bool IsMultipleOf(const JsonValue* inst, const JsonValue& v, long double s);
// The index of the first item of array `a` that has an equal item after it (the array's size when none).
std::size_t FirstRepeatedItem(const JsonValue& a, TBudget& chain);

// The walk of a compiled schema over `data`, with the chain given.
IValidationResultPtr WalkCompiled(const std::shared_ptr<const TCompilation>& compiled, const JsonValue* callerSchema,
                                  const JsonValue& data, int draft, const JsonValue* customHints, TLanguage language,
                                  std::shared_ptr<TChain> chain);

// The draft of a call (0: from the schema's "$schema"); raises the draft error for any other.
int DraftOfCall(const JsonValue& schema, int draft);

}  // namespace qvor::jsonschema::detail
