// Evaluating an instance: the walker, the reference guard, the core keywords (references, anchors, "$schema",
// "$vocabulary"), the combinators and conditionals, and the walk of a compiled schema.
#include "jsonschema/Compile.h"

namespace qvor::jsonschema::detail {

// ---------------------------------------------------------------------------------------------
// Walker

void TValidationVisitor::Walk(const JsonValue* schema) {
    // A null schema constrains nothing and costs nothing. Every other schema, booleans included,
    // is charged to the chain before it is looked at, so nested and referenced walks draw on the
    // same account.
    if (!schema) return;
    FChain->Charge();
    if (schema->IsBool()) {
        VisitBooleanSchema(*schema);
        return;
    }
    // A schema that is neither boolean nor object (a number, an array) is passed over without a
    // finding.
    if (!schema->IsObject()) return;
    // An object of a compiled schema walked with that schema's registry has its plan.
    if (FChain->compiled && FRegistry == FChain->compiled->registry) {
        // Plans are found by the address of the schema node, so only nodes of the compiled copy
        // can match. A node without a plan falls through to the general walk below.
        auto it = FChain->compiled->plans.find(schema);
        if (it != FChain->compiled->plans.end()) {
            // The four plans of an object stand in draft order: draft 4 uses index 3, and a draft
            // outside 1 to 4 is clamped to the nearest end. WalkPlanned has to visit keywords in
            // the same order and under the same rules as the rest of this method, so change the
            // two together.
            WalkPlanned(it->second[std::clamp(FDraft, 1, 4) - 1]);
            return;
        }
    }
    // This flag belongs to the chain and is not lowered when the object is done. VisitAnyOf reads
    // it to decide whether it may stop at the first passing branch.
    if (schema->Find("unevaluatedProperties") || schema->Find("unevaluatedItems")) FChain->annotationsRead = true;
    // Takes back the demand counted below on every way out: the early return for "$ref", the
    // normal end and an exception from a handler. The counter stays null when nothing was counted.
    struct DemandGuard {
        int* counter = nullptr;
        ~DemandGuard() {
            if (counter) --*counter;
        }
    } demand;
    // Decides whether "$ref" replaces its siblings. The object's own "$schema" comes first.
    // Without one, 3 stands for any draft whose precedence knows "$recursiveRef", "$dynamicRef" or
    // "unevaluatedProperties", and 0 for the older ones.
    int objectDraft = 0;
    if (const JsonValue* s = schema->Find("$schema"); s && s->IsString())
        objectDraft = DraftFromMetaSchemaUri(s->Text());
    else if (PrecedenceHas(FDraft, "$recursiveRef") || PrecedenceHas(FDraft, "$dynamicRef") ||
             PrecedenceHas(FDraft, "unevaluatedProperties"))
        objectDraft = 3;
    // While this object is being walked, anyOf below it has to visit all its branches, because a
    // keyword here reads the coverage they leave.
    if (ReadsBackCoverage(*schema, objectDraft != 3 && objectDraft != 4)) {
        demand.counter = &FChain->annotationDemand;
        ++*demand.counter;
    }
    const bool silenced = IsSilent();
    if (silenced) MarkValidationKeywordsVisited();
    const auto& table = Table(FDraft);
    // A keyword with no handler in the draft's table is ignored without a finding.
    auto call = [&](const std::string& k, const JsonValue& v) {
        auto it = table.find(k);
        if (it != table.end()) (this->*(it->second))(v);
    };
    // In the older drafts "$ref" stands alone: in {"$ref": "#/a", "type": "string"} the "type" is
    // not looked at. With an object draft of 3 or 4 it is handled below like any other keyword.
    if (const JsonValue* ref = schema->Find("$ref"); ref && objectDraft != 3 && objectDraft != 4) {
        call("$ref", *ref);
        return;
    }
    // Asked anew before each keyword, since a handler may mark others as visited meanwhile: RunIf
    // marks "then" and "else", and a "$schema" that silences validation marks the validation
    // keywords.
    auto mayVisit = [&](const std::string& k) {
        if (silenced && IsValidationKeywordIgnoreCase(k)) return false;
        return !HasVisitedKeyword(k);
    };
    // Keywords whose order matters go first, in the draft's order. Marking them as visited keeps
    // the loop over the members from running them a second time.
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
    // Unlike the count in Walk, which ends with the object, this stays raised for the rest of the
    // chain.
    if (plan.demand) FChain->annotationsRead = true;
    const bool silenced = IsSilent();
    if (silenced) MarkValidationKeywordsVisited();
    // A plan with a reference is for an object whose "$ref" stands alone: nothing else of it is
    // walked, even when the draft has no handler for the reference.
    if (plan.ref) {
        if (plan.refHandler) (this->*plan.refHandler)(*plan.ref);
        return;
    }
    // A step here may lack a handler and is still marked as visited, as in Walk.
    for (const auto& step : plan.precedence) {
        if (silenced && step.validation) continue;
        if (HasVisitedKeyword(*step.name)) continue;
        if (step.handler) (this->*step.handler)(*step.value);
        AddVisitedKeyword(*step.name);
    }
    // The handler is called unchecked, so a plan may list a member here only when the draft has a
    // handler for it.
    for (const auto& step : plan.members) {
        if (silenced && step.validation) continue;
        if (!HasVisitedKeyword(*step.name)) (this->*step.handler)(*step.value);
    }
}

// ---------------------------------------------------------------------------------------------
// Reference guard

bool TValidationVisitor::TryEnterRefResolution(const std::string& key, const std::string& chainKey, std::string& reason) {
    // Two guards work side by side. The stack and the set belong to this visitor and are keyed by
    // URI and instance path; the active set and the depth belong to the chain, which nested
    // validations share, and are keyed by URI and node address. {"$ref": "#"} comes back with the
    // same URI at the same place and is refused as cyclic, while a recursive schema that has moved
    // down to a child node has new keys and goes on.
    reason.clear();
    if (static_cast<int>(FRefResolutionStack.size()) >= kMaxRefResolutionDepth || FChain->depth >= kMaxRefResolutionDepth) {
        reason = "Maximum call stack size exceeded while resolving reference \"" + key + "\".";
        return false;
    }
    if (FRefResolutionSet.count(key) || FChain->active.count(chainKey)) {
        reason = "Maximum call stack size exceeded while resolving cyclic reference \"" + key + "\".";
        return false;
    }
    // Nothing is recorded before this point, so a refused entry must not be followed by
    // LeaveRefResolution.
    FRefResolutionSet[key] = 1;
    FRefResolutionStack.push_back(key);
    FChain->active.insert(chainKey);
    ++FChain->depth;
    return true;
}

// Undoes one successful TryEnterRefResolution, with the same two keys. A call without a matching
// entry would bring the chain's depth below its true value and weaken the limit.
void TValidationVisitor::LeaveRefResolution(const std::string& key, const std::string& chainKey) {
    if (!FRefResolutionStack.empty() && EqualsIgnoreCase(FRefResolutionStack.back(), key)) FRefResolutionStack.pop_back();
    FRefResolutionSet.erase(key);
    FChain->active.erase(chainKey);
    --FChain->depth;
}

// Looks in the compiled schema first, then among the patterns this chain has met, and compiles
// only when both miss. A pattern that does not compile raises EJsonSchemaError and is not filed,
// so it raises again when it is met again.
const formats::CompiledPattern& TValidationVisitor::Pattern(const std::string& pattern) {
    if (FChain->compiled) {
        auto c = FChain->compiled->patterns.find(pattern);
        if (c != FChain->compiled->patterns.end()) return c->second;
    }
    auto it = FChain->patterns.find(pattern);
    if (it != FChain->patterns.end()) return it->second;
    std::string error;
    std::size_t offset = 0;
    auto compiled = formats::CompiledPattern::Compile(pattern, 0, &error, &offset);
    if (!compiled)
        throw EJsonSchemaError("Expressão regular inválida no esquema: \"" + pattern + "\", na posição " +
                               std::to_string(offset) + " (" + error + ")");
    return FChain->patterns.emplace(pattern, std::move(*compiled)).first->second;
}

// ---------------------------------------------------------------------------------------------
// Core keywords

void TValidationVisitor::VisitBooleanSchema(const JsonValue& v) {
    // The schema true adds nothing; false refuses any instance.
    if (v.IsFalse()) AddError(vetSchemaIsFalse);
}

// Replaces the base of the current level, so references visited later in this object and below it
// resolve against the new identifier. A base ending in "/a/b.json" with the identifier "c.json"
// becomes one ending in "/a/c.json".
void TValidationVisitor::VisitId(const JsonValue& v) {
    if (!v.IsString()) return;
    TScope& s = Top();
    s.BaseURI = TURIReference::New(v.Text()).ResolveWith(TURIReference::New(s.BaseURI)).Unsplit();
}

// The reference `ref` resolved against `base`: its target stays null when it leads nowhere.
TLinkedRef LinkReference(TRegistryVisitor& registry, const std::string& ref, const std::string& base) {
    // The URI is filled in even when the target is not found, because RunRef names it in its
    // finding. Callers have to test the target before they use the other fields.
    TLinkedRef fresh;
    TURIReference record = TURIReference::New(ref).ResolveWith(TURIReference::New(base));
    fresh.uri = record.Unsplit();
    fresh.resource = registry.TryFindResource(fresh.uri);
    fresh.target = fresh.resource ? registry.Resolve(fresh.resource, record.FFragment, &fresh.targetBase) : nullptr;
    if (!fresh.target) return fresh;
    // The draft is read from the root of the resource, not from the target, which may be a small
    // subschema without a "$schema".
    const JsonValue* root = fresh.resource->RootSchema();
    if (root && root->IsObject())
        if (const JsonValue* sch = root->Find("$schema"); sch && sch->IsString())
            fresh.targetDraft = DraftFromMetaSchemaUri(sch->Text());
    // Only when the root tells no draft does the URI decide. If that says nothing either, the
    // draft stays 0 and WalkedApart keeps the target in the current walk.
    if (fresh.targetDraft == 0) {
        if (ContainsIgnoreCase(fresh.uri, "/draft2019-09/")) fresh.targetDraft = 3;
        else if (ContainsIgnoreCase(fresh.uri, "/draft2020-12/")) fresh.targetDraft = 4;
    }
    return fresh;
}

// Whether a reference from a walk under `draft` into a resource of `targetDraft` is validated apart, as a
// validation of its own under the target's draft.
bool WalkedApart(int draft, int targetDraft) {
    // Drafts 1 and 2 both count as 0 here, so references between them stay in the same walk. From
    // draft 4 to a target of draft 2 the first condition holds (4 is not 0), and from 3 to 4 the
    // second (3 differs from 4). A target of draft 1, or of no known draft, is never walked apart.
    int currentDraft = PrecedenceHas(draft, "$dynamicRef") ? 4 : PrecedenceHas(draft, "$recursiveRef") ? 3 : 0;
    return (targetDraft == 2 && currentDraft != 0) ||
           ((targetDraft == 3 || targetDraft == 4) && (currentDraft == 0 || currentDraft != targetDraft));
}

// Rebasing a location L on an instance path B.
std::string Rebase(const std::string& l, const std::string& b) {
    // With B = "/a": "#" gives "/a", "#/x" gives "/x", "#.x.y" and ".x.y" give "/a/x/y", "x" gives
    // "/a/x", and "/x" stays as it is. A location already below B is returned unchanged, so
    // rebasing twice does no harm.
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

// Accepts an optional sign and decimal digits only, with leading zeros allowed: "+007" reads as 7,
// while "-" and "1a" are refused. On refusal `out` is left untouched.
bool ReadsAsInt32(const std::string& s, std::int32_t& out) {
    if (s.empty()) return false;
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i >= s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        // Stopping here keeps `v` far from overflow however long the text is. 2147483648 itself is
        // let through, because with a minus sign it is the smallest 32-bit value; the check after
        // the loop refuses it without one.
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
    // With "3/name" item 3 is covered, with "name/x" the property "name". The text alone decides
    // between the two lists, not the kind of the instance.
    const std::size_t slash = rest.find('/');
    // A location at or below a member whose name holds "/" reads like one below a shorter name: it covers no
    // member (that member is covered by the coverage lists).
    if (slash != std::string::npos && s.InstanceNode && s.InstanceNode->IsObject())
        for (const auto& m : s.InstanceNode->Members()) {
            // For a member "a/b" and the location "a/b/c", the first segment "a" would name a
            // different member. The name matches in full and is followed by "/", so nothing is
            // recorded.
            const std::string& n = m.name;
            if (n.size() > slash && n[slash] == '/' && rest.compare(0, n.size(), n) == 0 &&
                (rest.size() == n.size() || rest[n.size()] == '/'))
                return;
        }
    std::string first = rest.substr(0, slash);
    std::int32_t idx;
    if (ReadsAsInt32(first, idx)) s.CoveredItems.push_back(idx);
    else if (emptyCounts || !first.empty()) s.CoveredProperties.push_back(first);
}

// Records location L as covered in scope S (first segment after the scope's own path).
void RecordCovered(TScope& s, const std::string& l) {
    // In the scope "/a" the location "/a/b/c" leaves "b/c" and covers "b". The slash at the end of
    // the prefix keeps "/ab/c" out, and a location equal to the scope's own path covers nothing.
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

// With both lists empty, `a` is left alone and no union is built.
void UnionInto(std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
    if (!a.empty() || !b.empty()) a = TUtils::ArrayUnion({a, b});
}
void UnionInto(std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (!a.empty() || !b.empty()) a = TUtils::ArrayUnion({a, b});
}

// Call this before inserting, since a scope may have no set yet. A set made on a copy of a scope
// reaches the level on the stack only when the copy is handed to UpdateScope.
void EnsureSet(TScope& s) {
    if (!s.EvaluatedPropertiesInScope) s.EvaluatedPropertiesInScope = std::make_shared<StringSet>();
}

// Differs from Rebase in leaving dots alone: with B = "/a", ".x" becomes "/a/.x" here, where
// Rebase gives "/a/x".
std::string QualifyPropertyPath(const std::string& l, const std::string& b) {
    if (l.empty() || b == "#" || l.rfind(b + "/", 0) == 0) return l;
    if (l == "#") return b;
    if (l.rfind("#/", 0) == 0) return l.substr(1);
    if (l[0] == '/') return l;
    return b + "/" + l;
}

// Links the reference, enters it in the guard, then either validates the target apart or walks it
// in a level of its own, whose coverage and evaluated locations are merged into the calling level.
// Findings of a target walked here go straight into this visitor's result.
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
        // The same reference text leads elsewhere from another base, so both form the key. The
        // line break keeps the two parts from running together.
        linkKey = ref + '\n' + s.BaseURI;
        linked = FChain->compiled->FindLink(linkKey);
    }
    TLinkedRef fresh;
    if (!linked) {
        // A reference that leads nowhere is not filed: each visit resolves it again and reports
        // the resolved URI.
        fresh = LinkReference(*FRegistry, ref, s.BaseURI);
        if (!fresh.target) {
            AddError(vetUnresolvedReference, {fresh.uri});
            return;
        }
        // After the move `fresh` holds nothing to rely on, so everything below reads through
        // `linked`. Without a compiled schema `linked` points at the local, which lives until the
        // end of this method.
        linked = linkable ? FChain->compiled->AddLink(linkKey, std::move(fresh)) : &fresh;
    }
    const std::string& u = linked->uri;
    TResource* resource = linked->resource;
    const JsonValue* target = linked->target;
    const std::string& targetBase = linked->targetBase;
    // The path tells instances apart within this visitor. The node's address does so across the
    // chain, whatever path another visitor gives the same node.
    std::string key = u + "|" + s.InstancePath;
    std::string chainKey = u + "|" + std::to_string(reinterpret_cast<std::uintptr_t>(s.InstanceNode));
    std::string reason;
    if (!TryEnterRefResolution(key, chainKey, reason)) {
        AddError(vetUnresolvedReference, {reason});
        return;
    }
    // Made only after a successful entry, so the entry is given back on every later way out, also
    // when the walk of the target raises.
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

    // The target starts a level with its own base and schema path but on the same instance node.
    // No coverage is handed down; what the target covers comes back in the merge after the walk.
    TScope n;
    n.BaseURI = targetBase;
    n.SchemaNode = target;
    n.SchemaPath = u;
    n.InstanceNode = s.InstanceNode;
    n.InstancePath = s.InstancePath;
    // A copy of the set, not a share of it: locations noted under the target reach the calling
    // level only through the merge below.
    n.EvaluatedPropertiesInScope =
        std::make_shared<StringSet>(s.EvaluatedPropertiesInScope ? *s.EvaluatedPropertiesInScope : StringSet{});
    // A resource root reached by its own identifier: the base already holds that identifier, so it is
    // not applied a second time (a relative "$id" would otherwise be resolved against itself).
    if (target == resource->RootSchema() && resource->FiledFromIdentifier()) {
        n.VisitedKeywords.push_back("$id");
        n.VisitedKeywords.push_back("id");
    }
    // The ordered list is remembered by its length, so that after the walk only the locations
    // added by the target are taken into its level. This needs the list to grow at its end only.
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
    // The merge does not ask whether the target passed. Findings are in the shared result already,
    // so the verdict does not depend on it.
    UnionInto(merged.CoveredItems, p.CoveredItems);
    UnionInto(merged.CoveredProperties, p.CoveredProperties);
    if (p.EvaluatedPropertiesInScope) {
        EnsureSet(merged);
        // Each location is written relative to the calling level and then recorded in three
        // places: the level's set, the result, and the coverage through its first segment. At the
        // instance path "/a", "/a/b/c" covers the property "b".
        for (const auto& l : *p.EvaluatedPropertiesInScope) {
            std::string r = Rebase(l, merged.InstancePath);
            merged.EvaluatedPropertiesInScope->insert(r);
            FResult->AddEvaluatedProperty(r);
            RecordCovered(merged, r);
        }
    }
}

// Runs the target as a validation of its own under its draft, then copies its evaluated locations
// and findings into this walk. The chain is passed on, so the reference guard and the charges go
// on counting across the border; custom hints are not passed.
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
    // Runs only when the validation apart found nothing, so a missing property is not reported
    // twice. With {"a": ["b"]} and an instance that has "a" but not "b", one finding names both.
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

// Puts the base of the level back if the run changed it, so keywords visited afterwards resolve as
// before.
void TValidationVisitor::RunRefKeepingBase(const std::string& ref) {
    std::string noted = CurrentScope().BaseURI;
    RunRef(ref);
    if (!EqualsIgnoreCase(Top().BaseURI, noted)) Top().BaseURI = noted;
}

// First resolves the reference like a plain "$ref". Only if that target has "$recursiveAnchor":
// true is the scope stack searched, from its front, and the first level whose schema also has it
// true becomes the target. Otherwise the reference is run as written.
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
                        // The text is built before the run and the loop is left right after it,
                        // because RunRef pushes onto the stack being iterated.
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
// Trims blanks and control characters at both ends and takes off a single leading "#": " #node "
// becomes "node".
std::string AnchorName(std::string s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    s = s.substr(b, e - b);
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    return s;
}
}  // namespace

// The name is looked up with and without "#". Finding a node is not enough: its own
// "$dynamicAnchor" has to carry the name, in any letter case, so a node filed under the same name
// by other means gives null.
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
    // An empty fragment or a JSON pointer such as "/$defs/a" names no anchor, so there is nothing
    // to look for in the scopes.
    if (a.empty() || a[0] == '/') {
        RunDynamicScopeRef(r);
        return;
    }
    // The scopes are searched only when the reference, resolved in place, already lands on a
    // dynamic anchor of that name. Otherwise it is run as written.
    if (DynamicAnchorNode(FRegistry->TryFindResource(u.Unsplit()), a)) {
        // From the front of the stack, so the earliest level whose resource has the anchor wins
        // over nearer ones.
        for (const auto& sc : FScopeStack) {
            if (sc.BaseURI.empty()) continue;
            TResource* res = FRegistry->TryFindResource(sc.BaseURI);
            if (!res) continue;
            if (DynamicAnchorNode(res, a)) {
                // Query and fragment of the level's base are dropped before the anchor is added: a
                // base ending in "tree?x=1#old" with the anchor "node" gives one ending in
                // "tree#node".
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

// Finds what the reference evaluated by comparison: the locations known before the run are noted,
// and those that are new afterwards become coverage of the current level. Both sides are
// normalized first, or one location in two spellings would count as new.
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
    // At the root the path is "/" already, and another slash would give "//", which no location
    // starts with.
    std::string prefix = cp == "/" ? "/" : cp + "/";
    for (const auto& l : FResult->EvaluatedProperties()) {
        std::string n = NormalizeLocation(l);
        if (noted.count(n)) continue;
        c.EvaluatedPropertiesInScope->insert(n);
        // Empty segments count here, unlike in RecordCovered: below "/a", the location "/a/"
        // covers the property whose name is empty.
        if (n.rfind(prefix, 0) == 0) CoverFirstSegment(c, n.substr(prefix.size()), true);
    }
    UpdateScope(c);
    if (!EqualsIgnoreCase(Top().BaseURI, base)) Top().BaseURI = base;
}

// When the meta-schema is found, the validation keywords run only if its "$vocabulary" lists the
// validation vocabulary as true; a missing entry silences them. When it is not found, the setting
// stays as it was, unless the URI itself names the meta-schema without validation.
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
    // Walk asked about silence before this keyword ran, so the validation keywords of the current
    // object have to be marked here as well.
    if (FValidationVocabularySilent) MarkValidationKeywordsVisited();
}

void TValidationVisitor::VisitSchema2020(const JsonValue& v) {
    // Each "$schema" turns format assertion off; VisitVocabulary2020 turns it on again when the
    // schema asks for it.
    FFormatAssertionEnabled = false;
    // A compiled schema's walks, from one base, find the meta-schema once.
    const bool cached = FChain->compiled && FRegistry == FChain->compiled->registry;
    std::string key;
    if (cached) {
        // The meta-schema's URI may be relative, so the base is part of the key.
        key = v.Text() + '\n' + CurrentScope().BaseURI;
        if (std::optional<bool> silent = FChain->compiled->FindSilence(key)) {
            FValidationVocabularySilent = *silent;
            if (FValidationVocabularySilent) MarkValidationKeywordsVisited();
            return;
        }
    }
    TURIReference u = TURIReference::New(v.Text()).ResolveWith(TURIReference::New(CurrentScope().BaseURI));
    std::string text = u.Unsplit();
    TResource* res = FRegistry->TryFindResource(text);
    if (res) {
        // The opposite default to VisitSchema2019: only an entry that is false silences, and a
        // missing entry or a missing "$vocabulary" leaves validation on.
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
        // Only an answer read from a meta-schema that was found is filed. The guess from the URI
        // below is made anew each time.
        if (cached) FChain->compiled->AddSilence(key, silent);
    } else if (ContainsIgnoreCase(text, "metaschema-no-validation.json")) {
        FValidationVocabularySilent = true;
    }
    if (FValidationVocabularySilent) MarkValidationKeywordsVisited();
}

// Here the schema itself declares the vocabularies. Entries that are not boolean are skipped, and
// an unknown vocabulary is a finding only when it is required, that is, true.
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
    // Validation has to be declared and true. An object that does not mention it silences the
    // validation keywords just as one that says false.
    if (declared && value) {
        FValidationVocabularySilent = false;
    } else {
        FValidationVocabularySilent = true;
        MarkValidationKeywordsVisited();
    }
}

// Affects format assertion only; the validation vocabulary is not read here. A value that is no
// object, a missing entry and false all turn assertion off.
void TValidationVisitor::VisitVocabulary2020(const JsonValue& v) {
    const JsonValue* f = v.IsObject() ? v.Find(kVocab2020FormatAssertion) : nullptr;
    FFormatAssertionEnabled = f && f->IsTrue();
}

// ---------------------------------------------------------------------------------------------
// Combinators and conditionals

void TValidationVisitor::VisitAllOf(const JsonValue& v) {
    // All branches have to pass. The first that fails ends the loop with one finding that holds
    // its index, and the child's own findings are not copied. An empty list passes.
    if (!v.IsArray()) return;
    TScope s = CurrentScope();
    // What the branches cover is gathered beside the scope and written to the level only after the
    // last branch has passed. A failure returns before that and leaves the level's coverage as it
    // was.
    std::vector<std::int32_t> items = s.CoveredItems;
    std::vector<std::string> props = s.CoveredProperties;
    StringSet collected = s.EvaluatedPropertiesInScope ? *s.EvaluatedPropertiesInScope : StringSet{};
    for (std::size_t i = 0; i < v.Count(); ++i) {
        TScope popped;
        auto child = WalkApart(s, s.SchemaPath + "/allOf/" + std::to_string(i), v.Item(i), popped);
        if (!child->Result()->IsValid()) {
            AddError(vetAllOf, {static_cast<std::int64_t>(i)});
            return;
        }
        TakeOverRecords(s, popped);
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
    // The level is read again rather than written back from `s`, which was copied before the
    // branches ran.
    TScope cur = CurrentScope();
    cur.CoveredItems = items;
    cur.CoveredProperties = props;
    if (!collected.empty()) {
        EnsureSet(cur);
        cur.EvaluatedPropertiesInScope->insert(collected.begin(), collected.end());
    }
    UpdateScope(cur);
}

// One passing branch is enough, but coverage is taken from each passing branch that is walked.
// Failing branches leave no findings; if none passes, a single finding is added, which is also the
// outcome for an empty list.
void TValidationVisitor::VisitAnyOf(const JsonValue& v) {
    if (!v.IsArray()) return;
    TScope s = CurrentScope();
    bool passed = false;
    for (std::size_t i = 0; i < v.Count(); ++i) {
        TScope popped;
        auto child = WalkApart(s, s.SchemaPath + "/anyOf/" + std::to_string(i), v.Item(i), popped);
        if (child->Result()->IsValid()) {
            passed = true;
            TakeOverRecords(s, popped);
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
        // The other branches could only add coverage and annotations, and nothing in the walk reads them.
        if (passed && !FChain->annotationsRead && FChain->annotationDemand == 0) break;
    }
    if (!passed) AddError(vetAnyOf);
}

// Each branch gets a fresh child visitor and the count of passing ones decides. An empty list ends
// as no match.
void TValidationVisitor::VisitOneOf(const JsonValue& v) {
    if (!v.IsArray()) return;
    TScope s = CurrentScope();
    int matches = 0;
    std::vector<std::int32_t> items;
    std::vector<std::string> props;
    StringSet locations;
    for (std::size_t i = 0; i < v.Count(); ++i) {
        // not WalkApart: a oneOf branch walks alone, without this visitor's levels or evaluated properties
        const JsonValue* sub = v.Item(i);
        TScope branch = Branch(s, s.SchemaPath + "/oneOf/" + std::to_string(i), sub);
        branch.EvaluatedPropertiesInScope.reset();
        auto child = New(sub, s.InstanceNode, s.BaseURI);
        child->PushScope(branch);
        child->Walk(sub);
        TScope popped = child->PopScope();
        if (child->Result()->IsValid()) {
            // Only the first match's coverage is kept, and it is used only if no second match
            // follows, so nothing has to be undone when one does.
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

// Only the child's verdict is used. Its findings, coverage and evaluated locations are dropped,
// whichever way it goes.
void TValidationVisitor::VisitNot(const JsonValue& v) {
    TScope s = CurrentScope();
    auto child = New(&v, s.InstanceNode, s.BaseURI);
    child->Walk(&v);
    if (child->Result()->IsValid()) AddError(vetNot);
}

void TValidationVisitor::VisitIf(const JsonValue& v) { RunIf(v, false); }
void TValidationVisitor::VisitIf7(const JsonValue& v) { RunIf(v, true); }

// The condition runs in a child whose findings are dropped: a failing "if" is no fault of the
// instance and only chooses "else" over "then".
void TValidationVisitor::RunIf(const JsonValue& v, bool draft7) {
    TScope s = CurrentScope();
    TScope branch = Branch(s, s.SchemaPath + "/if", &v);
    branch.EvaluatedPropertiesInScope = BranchSet(s);
    auto child = New(&v, s.InstanceNode, s.BaseURI);
    child->PushScope(branch);
    child->Walk(&v);
    TScope popped = child->PopScope();
    bool valid = child->Result()->IsValid();
    // In the draft 7 form the coverage lists are merged even when the condition fails, without the
    // evaluated locations. Otherwise only a passing condition leaves anything, and then its
    // locations too.
    if (draft7) {
        UnionInto(s.CoveredItems, popped.CoveredItems);
        UnionInto(s.CoveredProperties, popped.CoveredProperties);
    } else if (valid) {
        MergePassedBranch(s, popped);
    }
    // Has to come before "then" or "else", which start from the current level and would otherwise
    // miss what the condition covered.
    UpdateScope(s);
    const JsonValue* node = s.SchemaNode;
    if (node && node->IsObject()) {
        if (valid) {
            if (const JsonValue* t = node->Find("then")) draft7 ? VisitThen7(*t) : VisitThen(*t);
        } else if (const JsonValue* e = node->Find("else")) {
            draft7 ? VisitElse7(*e) : VisitElse(*e);
        }
    }
    // Both are marked, present or not, so that the walk does not come to them later: the chosen
    // one would run twice, and the other would run although the condition ruled it out.
    AddVisitedKeyword("then");
    AddVisitedKeyword("else");
}

// Without an "if" beside it the keyword does nothing. A branch that fails leaves no coverage in
// the level.
void TValidationVisitor::ThenElse(const JsonValue& v, const char* keyword) {
    TScope c = CurrentScope();
    if (!c.SchemaNode || !c.SchemaNode->IsObject() || !c.SchemaNode->Find("if")) return;
    TScope popped;
    bool passed = InPlace(Branch(c, c.SchemaPath + "/" + keyword, &v), &v, &popped);
    if (passed) MergePassedBranch(c, popped);
    UpdateScope(c);
}

// Coverage lists are always merged; the evaluated locations go through NoteEvaluated, which skips
// them on a lean chain.
void TValidationVisitor::MergePassedBranch(TScope& into, const TScope& popped) {
    UnionInto(into.CoveredItems, popped.CoveredItems);
    UnionInto(into.CoveredProperties, popped.CoveredProperties);
    if (popped.EvaluatedPropertiesInScope) {
        EnsureSet(into);
        for (const auto& l : *popped.EvaluatedPropertiesInScope) NoteEvaluated(into, l);
    }
}

// Writes to the scope's set and to the result together, so the two agree. On a lean chain neither
// is written.
void TValidationVisitor::NoteEvaluated(TScope& s, const std::string& l) {
    if (FChain->lean) return;
    EnsureSet(s);
    s.EvaluatedPropertiesInScope->insert(l);
    FResult->AddEvaluatedProperty(l);
}

// Walks in this visitor, so findings land directly in its result. The popped level is dropped, and
// with it the coverage lists gathered in the branch.
void TValidationVisitor::ThenElse7(const JsonValue& v, const char* keyword) {
    TScope c = CurrentScope();
    if (!c.SchemaNode || !c.SchemaNode->IsObject() || !c.SchemaNode->Find("if")) return;
    PushScope(Branch(c, c.SchemaPath + "/" + keyword, &v));
    Walk(&v);
    PopScope();
}

// The walk of a compiled schema over `data`, with the chain given.
IValidationResultPtr WalkCompiled(const std::shared_ptr<const TCompilation>& compiled, const JsonValue* callerSchema,
                                  const JsonValue& data, int draft, const JsonValue* customHints, TLanguage language,
                                  std::shared_ptr<TChain> chain) {
    // Set before the walk starts, because Walk, RunRef and Pattern look for the compiled schema in
    // the chain. The chain also shares ownership of it, or at least refers to it, for as long as
    // the walk runs.
    chain->compiled = compiled;
    chain->callerSchema = callerSchema;
    // Raised from the start: an anyOf may be walked before the keyword that reads its coverage is
    // reached, and would by then have stopped at its first passing branch.
    if (compiled->holdsUnevaluated) chain->annotationsRead = true;
    // The copy is walked, not the caller's schema, since the plans are filed under the addresses
    // of the copy's nodes.
    const JsonValue* copy = compiled->schema.get();
    // Passing the compiled registry is what makes the registry comparison in Walk and RunRef hold,
    // and so brings plans and links into use. The chain is moved away here and must not be used
    // below.
    TValidationVisitor visitor(draft, copy, &data, compiled->base, customHints, compiled->registry, std::move(chain),
                               language);
    visitor.Walk(copy);
    return visitor.Result();
}

}  // namespace qvor::jsonschema::detail
