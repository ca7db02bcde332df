// Compiling a schema: the keyword tables of the drafts, the walk's plan of each schema object, the copy of the
// schema with its parts prepared, the quick check's plans, and the cache of compiled schemas by their text.
#include "jsonschema/Compile.h"

namespace qvor::jsonschema::detail {

// ---------------------------------------------------------------------------------------------
// Keyword tables

const std::unordered_map<std::string, Handler>& TValidationVisitor::Table(int draft) {
    using V = TValidationVisitor;
    // Builds one draft's table from keyword to visitor. d runs from 1 to 4: 3 and 4 pick the
    // visitors named 2019 and 2020, 2 picks the "7" forms of if/then/else, and 1 takes the plain
    // ones throughout. A keyword left out of a table has no handler, and PlanOf then drops it from
    // the member list.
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
        // Draft 3 files "prefixItems" as doing nothing while the other drafts visit it. AddStep
        // follows the same split: it lets "prefixItems" shorten the reach of "items" and
        // "additionalItems" except under draft 3.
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
        // Each assertion has two visitors, and draft 3 alone files the guarded one. Code that
        // recognises a keyword by its handler must therefore compare with both forms, as AddStep
        // does. A new assertion needs both here and both there.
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
    // Made once, on the first call, and kept for the life of the program, so the reference
    // returned and the handlers found through it stay valid. A draft out of range is brought to
    // the nearest table: 0 reads the first, 7 the fourth.
    static const std::unordered_map<std::string, Handler> tables[4] = {build(1), build(2), build(3), build(4)};
    return tables[std::clamp(draft, 1, 4) - 1];
}

// Sorts an object's members into the steps the walk takes under a draft. The plan points at the
// member names and values of the schema instead of copying them, so it is good only while that
// schema lives unchanged.
TWalkPlan TValidationVisitor::PlanOf(const JsonValue& schema, int draft) {
    TWalkPlan plan;
    // A "$schema" string in the object itself settles its draft. Without one, the object counts as
    // draft 3 when the precedence list of the draft in force holds any of the three keywords
    // tested here; otherwise the plan's default stands.
    if (const JsonValue* s = schema.Find("$schema"); s && s->IsString())
        plan.objectDraft = DraftFromMetaSchemaUri(s->Text());
    else if (PrecedenceHas(draft, "$recursiveRef") || PrecedenceHas(draft, "$dynamicRef") ||
             PrecedenceHas(draft, "unevaluatedProperties"))
        plan.objectDraft = 3;
    plan.demand = ReadsBackCoverage(schema, plan.objectDraft != 3 && plan.objectDraft != 4);
    const auto& table = Table(draft);
    auto handler = [&](const std::string& k) -> Handler {
        auto it = table.find(k);
        return it == table.end() ? nullptr : it->second;
    };
    // Outside drafts 3 and 4 a "$ref" hides its siblings. For {"$ref": "#/a", "maxLength": 3} the
    // plan returns with only ref and refHandler set, both step lists empty, so "maxLength" is not
    // looked at.
    if (const JsonValue* ref = schema.Find("$ref"); ref && plan.objectDraft != 3 && plan.objectDraft != 4) {
        plan.ref = ref;
        plan.refHandler = handler("$ref");
        return plan;
    }
    // The outer loop runs over the precedence list, so these steps come out in its order and not
    // the document's. The first member of a name is taken. The handler may be null here, unlike in
    // the member list below, so a reader of these steps has to test it.
    for (const auto& k : KeywordPrecedence(draft)) {
        for (const auto& m : schema.Members())
            if (m.name == k) {
                plan.precedence.push_back({&k, m.value.get(), handler(k), IsValidationKeywordIgnoreCase(k)});
                break;
            }
    }
    // Keeps document order and repeats the keywords already listed in precedence; whoever runs
    // both lists must pass over those, as Build does by name.
    for (const auto& m : schema.Members())
        if (Handler h = handler(m.name))
            plan.members.push_back({&m.name, m.value.get(), h, IsValidationKeywordIgnoreCase(m.name)});
    return plan;
}

// Makes the plans of a compiled schema under one draft, following references through the registry.
class TQuickBuilder {
public:
    TQuickBuilder(const TCompilation& compiled, int draft, TQuickPlans& out)
        : FCompiled(compiled), FDraft(draft), FOut(out) {}

    const TQuickPlan* Plan(const JsonValue* node, const std::string& base, bool skipId);

private:
    // Bounds the work on one schema, since the same node is planned anew for each base it is
    // reached with. Once this many plans exist, a further object node not yet planned gets a plan
    // that gives up.
    static constexpr std::size_t kMaxPlans = 100'000;
    // Returns a new plan whose single step hands the decision back to the walk. Callers link to it
    // like any other plan, so they need no null test.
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

// Gives the plan of a node as seen from a base, making it on first use. The plan may still be
// under construction when it is returned to a caller deeper in the recursion, so callers keep the
// pointer and do not read its steps yet.
const TQuickPlan* TQuickBuilder::Plan(const JsonValue* node, const std::string& base, bool skipId) {
    if (!node->IsObject()) {
        FOut.plans.emplace_back();
        // Only a literal false fails everything. Any other value that is not an object, be it
        // true, a number, a string or an array, passes everything.
        FOut.plans.back().shape = node->IsFalse() ? TQuickPlan::Shape::Fail : TQuickPlan::Shape::Pass;
        return &FOut.plans.back();
    }
    // The same node means different things under different bases, because its relative references
    // resolve differently, and also with its identifier applied or skipped. A node at address 4096
    // with skipId false and base "b" is filed as "4096|0|b".
    std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(node)) + (skipId ? "|1|" : "|0|") + base;
    if (auto it = FMemo.find(key); it != FMemo.end()) return it->second;
    if (FOut.plans.size() >= kMaxPlans) return GiveUp();
    FOut.plans.emplace_back();
    // This reference is held while Build appends further plans to the same container, and other
    // plans keep pointers to it. The container must not move its elements when it grows.
    TQuickPlan& p = FOut.plans.back();
    p.shape = TQuickPlan::Shape::Checks;
    // Filed before Build runs, which is what ends the recursion: a schema whose child refers back
    // to it with "$ref": "#" finds this unfinished plan and links to it instead of planning itself
    // without end.
    FMemo.emplace(std::move(key), &p);
    // Filed by node only when the node's own identifier is applied. A plan reached with skipId
    // starts from a base that does not fit such a lookup, so it is found through the link that
    // made it.
    if (!skipId) FOut.byNode[node].emplace_back(base, &p);
    // The exception stops at the innermost plan being built. The plans around it finish normally
    // and link to one that gives up, and the pointer already in the memo stays valid.
    try {
        Build(p, *node, base, skipId);
    } catch (const std::exception&) {
        // An identifier or reference that is no URI: the walk reports it.
        p.steps.clear();
        p.steps.emplace_back().kind = TQuickKind::GiveUp;
    }
    return &p;
}

// Prefers the pattern CompileSchema prepared for this very node. One compiled here is stored with
// the plans, so that the pointer lives as long as the steps using it. Null means the value is no
// string or does not compile, and AddStep turns that into giving up.
const formats::CompiledPattern* TQuickBuilder::PatternOf(const JsonValue& v) {
    if (!v.IsString()) return nullptr;
    if (auto it = FCompiled.patternNodes.find(&v); it != FCompiled.patternNodes.end()) return it->second.second;
    auto compiled = formats::CompiledPattern::Compile(TUtils::RegexNormalizePattern(v.Text()));
    if (!compiled) return nullptr;
    FOut.patterns.push_back(std::move(*compiled));
    return &FOut.patterns.back();
}

const TQuickPlan* TQuickBuilder::Link(const std::string& ref, const std::string& base) {
    // The line feed keeps the two parts apart: without it, "a" with base "bc" and "ab" with base
    // "c" would share a key.
    const std::string linkKey = ref + '\n' + base;
    const TLinkedRef* linked = FCompiled.FindLink(linkKey);
    if (!linked) {
        TLinkedRef fresh = LinkReference(*FCompiled.registry, ref, base);
        // A reference that finds no target is not stored as a link; the walk is left to deal with
        // it.
        if (!fresh.target) return GiveUp();
        linked = FCompiled.AddLink(linkKey, std::move(fresh));
    }
    if (WalkedApart(FDraft, linked->targetDraft)) return GiveUp();
    // When the target is the root of a resource filed from its identifier, targetBase is used as
    // it stands and the identifier is not applied again. Resolving a relative "sub/" a second time
    // on a base already ending in "sub/" would give "sub/sub/".
    const bool skipId = linked->target == linked->resource->RootSchema() && linked->resource->FiledFromIdentifier();
    return Plan(linked->target, linked->targetBase, skipId);
}

// Fills a plan in a fixed order: identifiers first, because every subschema and reference takes
// the resulting base; then the names and patterns that "properties" and "patternProperties" cover,
// because AddStep reads them; then the steps. Anything it cannot express makes the whole object
// give up, never a single keyword.
void TQuickBuilder::Build(TQuickPlan& p, const JsonValue& node, const std::string& incomingBase, bool skipId) {
    auto giveUp = [&] {
        p.steps.clear();
        p.steps.emplace_back().kind = TQuickKind::GiveUp;
    };
    {
        // Find yields one member for a name while PlanOf's member list would hold both, so steps
        // built from the two could disagree about a repeated keyword.
        std::unordered_set<std::string_view> names;
        for (const auto& m : node.Members())
            if (!names.insert(m.name).second) return giveUp();  // a repeated keyword
    }
    TWalkPlan local;
    const TWalkPlan* walk = nullptr;
    // Objects of the compiled copy have their plans ready, one for each draft. A reference may
    // lead to an object outside that copy, whose plan is then made in local, which must outlive
    // every use of walk below.
    if (auto it = FCompiled.plans.find(&node); it != FCompiled.plans.end()) walk = &it->second[FDraft - 1];
    else walk = &(local = TValidationVisitor::PlanOf(node, FDraft));
    // The object's base once its identifiers are applied: they come first in the walk's order.
    std::string base = incomingBase;
    // This "$ref" stands alone, so a sibling "$id" is ignored as well and the reference resolves
    // against the incoming base.
    if (walk->ref) {
        if (!walk->ref->IsString()) return giveUp();
        TQuickStep& s = p.steps.emplace_back();
        s.kind = TQuickKind::Ref;
        s.sub = Link(walk->ref->Text(), base);
        return;
    }
    if (!skipId) {
        // "id" and "$id" share one handler, and each string among them moves the base in turn. An
        // "$id" of "b.json" on a base ending in "/dir/a.json" gives one ending in "/dir/b.json".
        for (const auto& step : walk->precedence)
            if (step.handler == &TValidationVisitor::VisitId && step.value->IsString())
                base = TURIReference::New(step.value->Text()).ResolveWith(TURIReference::New(base)).Unsplit();
    }
    if (node.Find("contains") && node.Find("additionalItems")) return giveUp();
    if (const JsonValue* props = node.Find("properties"); props && props->IsObject()) {
        p.properties = props;
        // Maps each property name to its position. On a repeated name the index is emptied, and
        // the test below then leaves propertyNames empty too.
        for (std::uint32_t i = 0; i < props->Count(); ++i)
            if (!p.propertyIndex.try_emplace(props->Members()[i].name, i).second) {
                p.propertyIndex.clear();  // a repeated name: looked up as the walk does
                break;
            }
        // Distinct names are always listed in propertyNames, but the index is kept only from
        // kIndexedProperties names on. An empty index beside a filled list therefore means few
        // names, while both empty means a repeated name or no names.
        if (!p.propertyIndex.empty()) {
            for (const auto& m : props->Members()) p.propertyNames.push_back(m.name);
            if (props->Count() < kIndexedProperties) p.propertyIndex.clear();
        }
    }
    if (const JsonValue* pp = node.Find("patternProperties"); pp && pp->IsObject())
        for (const auto& m : pp->Members()) {
            // One entry is pushed for each member, null included, because AddStep pairs entry i
            // with member i of "patternProperties". A single null clears coverPatternsOk, and then
            // both "patternProperties" and "additionalProperties" give up: without that pattern it
            // is unknown which properties are covered.
            const formats::CompiledPattern* c = nullptr;
            std::string r = TUtils::RegexNormalizePattern(m.name);
            // CompileSchema files patterns under their normalised text, so the lookup must
            // normalise in the same way. The compile below serves objects outside the compiled
            // copy and tries again those that failed.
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
        // Remembers that a "$ref" has keywords beside it. QuickPlans reads the flag to decide
        // whether the plans are complete.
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
    // Looks at this object's own steps only. A subschema that gives up keeps that to its own plan,
    // and the steps linking to it stay.
    for (const auto& s : p.steps)
        if (s.kind == TQuickKind::GiveUp) return giveUp();
}

// Translates one keyword into a step, judging by its handler and not its name, so that the draft's
// choice in Table carries over. Returning early adds no step and means the keyword asserts nothing
// here; a GiveUp step means the walk must decide. A handler matched by no branch ends as GiveUp,
// so a new keyword is left to the walk until it gets a branch.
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
    // Subschemas start from the object's final base and apply their own identifiers, hence skipId
    // false.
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
        // Up to draft 2 the keyword is left to the walk; from draft 3 on it adds no step.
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
        // The branches hang on the "if" step, and an absent one leaves its pointer as it was set
        // by default. "then" or "else" without "if" makes no step at all.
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
        // An array under "items" adds no step in draft 4. In the other drafts it gives one plan
        // for each position, and any other value gives one plan for the items in general.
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
        // "additionalItems" counts only beside an "items" array. With "items" an array or absent
        // the rest of the branch differs by draft, so this test must come first.
        if (!items || !items->IsArray()) return;
        s.kind = K::AdditionalItems;
        s.sub = sub(&v);
        // Counts the leading items others answer for. With 2 schemas in "items" and 3 in
        // "prefixItems", drafts 1 and 2 skip max(2, 3) = 3, draft 3 skips 2, and draft 4, where an
        // "items" array makes no step, skips 3.
        if (!d2020) s.skip = items->Count();
        if (!d2019)
            if (const JsonValue* prefix = node.Find("prefixItems"); prefix && prefix->IsArray())
                s.skip = std::max(s.skip, prefix->Count());
    } else if (is({&V::VisitType, &V::Guarded<&V::VisitType>})) {
        s.kind = K::Type;
        auto add = [&](const std::string& t) {
            // The exact spelling "number" admits integers too, so it sets two bits. Other names
            // are compared without regard to case and set one bit, and an unknown name sets none.
            // ["string", "null"] gives kqString | kqNull.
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
        // Short lists get no index, matching the threshold CompileSchema uses. A long list outside
        // the compiled copy has none either, so a missing index has to be expected whatever the
        // length.
        if (v.Count() >= kIndexedEnum)
            if (auto it = FCompiled.enums.find(&v); it != FCompiled.enums.end()) s.index = &it->second;
        // True for an empty list as well, since all_of holds when there is nothing to test.
        s.textsOnly = std::all_of(v.Items().begin(), v.Items().end(), [](const auto& e) { return e->IsString(); });
    } else if (is({&V::VisitConst, &V::Guarded<&V::VisitConst>})) {
        s.kind = K::Const;
    } else if (is({&V::VisitMultipleOf, &V::Guarded<&V::VisitMultipleOf>})) {
        s.kind = K::MultipleOf;
        s.limit = TUtils::JsonGetFloat(&v);
        s.count = v.IsNumber() ? QuickDecimalUnit(v.Text()) : -1;
    } else if (is({&V::VisitMaximum, &V::Guarded<&V::VisitMaximum>, &V::VisitMinimum, &V::Guarded<&V::VisitMinimum>})) {
        s.kind = is({&V::VisitMaximum, &V::Guarded<&V::VisitMaximum>}) ? K::Maximum : K::Minimum;
        s.limit = TUtils::JsonGetFloat(&v);
        // The limit is also read from its text into count, and integralLimit tells whether that
        // succeeded. An integer text such as 9007199254740993 has no exact double, so the floating
        // limit alone could not tell it from its neighbour.
        s.integralLimit = QuickPlainInteger(v.Text(), s.count);
    } else if (is({&V::VisitExclusiveMaximum, &V::Guarded<&V::VisitExclusiveMaximum>, &V::VisitExclusiveMinimum,
                   &V::Guarded<&V::VisitExclusiveMinimum>})) {
        const bool upper = is({&V::VisitExclusiveMaximum, &V::Guarded<&V::VisitExclusiveMaximum>});
        const JsonValue* limitNode = nullptr;
        // A number is its own limit, while true borrows the sibling bound. {"maximum": 5,
        // "exclusiveMaximum": true} gives an exclusive limit of 5 here, besides the step "maximum"
        // makes itself. False, or true without a numeric sibling, adds nothing.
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
        // An array names the properties required and carries no plan; an object or boolean is a
        // subschema with one. Entries of other kinds are dropped, so the null plan tells the two
        // forms apart.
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
        // Either pointer is null when the keyword is absent. In drafts 3 and 4 these limits also
        // make steps of their own, but only beside "contains".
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

// The quick check's plans of a compiled schema under a draft, made once.
const TQuickPlans& QuickPlans(const TCompilation& c, int draft) {
    // One flag for each draft, so threads asking for the same draft wait for a single build, and
    // an exception leaves the flag unset for the next caller to try. The draft must be 1 to 4, as
    // it is not clamped here. The reference returned lives as long as the compilation.
    std::call_once(c.quickOnce[draft - 1], [&] {
        auto plans = std::make_shared<TQuickPlans>();
        plans->draft = draft;
        TQuickBuilder builder(c, draft, *plans);
        plans->root = builder.Plan(c.schema.get(), c.base, false);
        // Complete means that no plan made on the way gives up, and that no object has "$ref"
        // beside "additionalProperties", "items" or "additionalItems". The scan covers every plan
        // made, so one built for an object that later gave up counts too.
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
    // Everything below is keyed by or points to nodes of this copy, which the compilation owns.
    // The caller's schema may therefore change or go once this returns.
    c->schema = schema.Clone();
    // The base for a schema that gives itself no absolute identifier. Being random, it differs
    // from one compilation to the next.
    c->base = TUtils::UriGenerateRandom();
    c->registry = std::make_shared<TRegistryVisitor>(c->schema.get(), c->base);
    c->registry->WalkRoot();
    // Compiles a pattern once for each normalised text. The pointers returned are kept in
    // patternNodes while the map still grows, so the map must keep its elements in place.
    auto pattern = [&](const std::string& text) -> const formats::CompiledPattern* {
        std::string r = TUtils::RegexNormalizePattern(text);
        if (auto it = c->patterns.find(r); it != c->patterns.end()) return &it->second;
        // One that does not compile is left to the walk, which reports it where it is used.
        if (auto compiled = formats::CompiledPattern::Compile(r))
            return &c->patterns.emplace(r, std::move(*compiled)).first->second;
        return nullptr;
    };
    // Visits every node with its own stack instead of recursion. Each object gets plans, even one
    // that is only a map of names such as the value of "properties", because a reference by
    // pointer can reach any of them.
    std::vector<const JsonValue*> pending{c->schema.get()};
    while (!pending.empty()) {
        const JsonValue* n = pending.back();
        pending.pop_back();
        if (n->IsArray()) {
            for (std::uint32_t i = 0; i < n->Count(); ++i) {
                // Records the parent and the position in it. The root is nobody's child and has no
                // entry.
                c->places[n->Item(i)] = {n, i};
                pending.push_back(n->Item(i));
            }
        } else if (n->IsObject()) {
            auto& plans = c->plans[n];
            for (int d = 1; d <= 4; ++d) plans[d - 1] = TValidationVisitor::PlanOf(*n, d);
            if (plans[0].demand) c->holdsUnevaluated = true;
            const auto& members = n->Members();
            for (std::uint32_t i = 0; i < members.size(); ++i) {
                const JsonValue* v = members[i].value.get();
                c->places[v] = {n, i};
                pending.push_back(v);
                const std::string& k = members[i].name;
                // A "pattern" is filed by its value node for PatternOf to find. The names under
                // "patternProperties" only go into the shared map, where Build looks them up by
                // text.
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

namespace {
// Whether two documents are the same text: the same kinds, texts, member names in the same order, items.
bool SameDocument(const JsonValue& a, const JsonValue& b) {
    // Stricter than JSON equality: {"a":1,"b":2} and {"b":2,"a":1} are different documents here.
    // The cost is only a second compilation, whereas treating unlike texts as one would hand out
    // the wrong schema.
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
    // Uses only what SameDocument compares, type, text, names and order, so equal documents cannot
    // hash apart. Multiplying before each XOR makes the order count. Unequal documents may
    // collide, which Lookup settles by comparing.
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
    // The thread's last result is used only if address, folder generation and content all agree.
    // The address alone would not do, since another document may later stand there or the same one
    // be altered. The slot shares ownership, so its compilation survives leaving the cache until
    // the thread asks for another.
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
        // Hashed before the lock is taken, so that a large schema does not hold up other threads.
        const std::uint64_t hash = DocumentHash(schema);
        {
            std::lock_guard<std::mutex> lock(FLock);
            if (generation != FGeneration) Clear(generation);
            if (auto found = Lookup(schema, hash)) return found;
        }
        // Compiled without the lock, so others can use the cache meanwhile. Two threads may thus
        // compile the same schema; the second lookup below makes the later one drop its own result
        // and return the one already filed. The generation is tested again because the cache may
        // have moved on in between.
        auto compiled = CompileSchema(schema);
        std::lock_guard<std::mutex> lock(FLock);
        if (generation != FGeneration) Clear(generation);
        if (auto found = Lookup(schema, hash)) return found;
        // The map and the order list must change together: each compilation has one entry in both,
        // and eviction relies on it to find the bucket.
        FByHash[hash].push_back(compiled);
        FOrder.emplace_back(hash, compiled.get());
        // The oldest by filing goes, not the least used, as a lookup does not move an entry. With
        // 256 held, filing one more drops the first.
        if (FOrder.size() > kMaxCompiledSchemas) {
            const auto oldHash = FOrder.front().first;
            const auto* const oldest = FOrder.front().second;
            FOrder.pop_front();
            auto& list = FByHash[oldHash];
            // Removed by pointer, since schemas with colliding hashes share a bucket and the
            // others must stay. An emptied bucket is erased so that the map does not grow with
            // dead hashes.
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == oldest; }),
                       list.end());
            if (list.empty()) FByHash.erase(oldHash);
        }
        return compiled;
    }
    // The caller must hold FLock. Null means not compiled yet, or compiled and since dropped.
    std::shared_ptr<const TCompilation> Lookup(const JsonValue& schema, std::uint64_t hash) const {
        auto it = FByHash.find(hash);
        if (it == FByHash.end()) return nullptr;
        for (const auto& c : it->second)
            if (SameDocument(schema, *c->schema)) return c;
        return nullptr;
    }
    static constexpr std::size_t kMaxCompiledSchemas = 256;
    // Called with FLock held. Compilations made under other schema folders may have linked to
    // different documents, so all are dropped at once; those still in use live on through their
    // owners.
    void Clear(std::uint64_t generation) {
        FByHash.clear();
        FOrder.clear();
        FGeneration = generation;
    }
    std::mutex FLock;
    std::unordered_map<std::uint64_t, std::vector<std::shared_ptr<const TCompilation>>> FByHash;
    // The raw pointer serves only to recognise the entry at eviction and is not followed;
    // ownership lies in FByHash.
    std::deque<std::pair<std::uint64_t, const TCompilation*>> FOrder;
    std::uint64_t FGeneration = 0;
};

TCompiledSchemas& CompiledSchemas() {
    // Built on first use, which the language makes safe between threads, and shared by all
    // callers.
    static TCompiledSchemas cache;
    return cache;
}
}  // namespace

std::shared_ptr<const TCompilation> CompiledSchemaOf(const JsonValue& schema) { return CompiledSchemas().Of(schema); }

}  // namespace qvor::jsonschema::detail
