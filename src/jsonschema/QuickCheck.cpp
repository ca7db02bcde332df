// The quick check of a document over the plans of its compiled schema (QuickPlan.h).
#include "jsonschema/QuickPlan.h"

namespace qvor::jsonschema::detail {


// The properties of a plan already met on one instance object: a repeated member is read once, at its first
// place, as looking the property's name up finds it.
class TFirstPlaces {
public:
    explicit TFirstPlaces(std::size_t properties) : FMany(properties > 64), FSeen(FMany ? properties : 0) {}
    // Whether property `i` is met for the first time; it is noted as met.
    bool First(std::size_t i) {
        if (FMany) {
            if (FSeen[i]) return false;
            FSeen[i] = true;
            return true;
        }
        if (FBits >> i & 1) return false;
        FBits |= std::uint64_t{1} << i;
        return true;
    }

private:
    bool FMany;
    std::uint64_t FBits = 0;
    std::vector<bool> FSeen;
};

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
            // The commonest step is decided here, without a call.
            if (!(s.kind == TQuickKind::Type ? (QuickTypeBit(inst) & s.types) != 0 : Step(s, *p, inst))) {
                // Noted only when the check has not given up: then the walk finds it invalid as well.
                if (Trusted() && (inst->IsObject() || inst->IsArray()))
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
    // Whether the verdicts found so far are the walk's own: the check has not given up, and the node is not one
    // made for the time of a check.
    bool Trusted() const { return !FGaveUp && FTemporary == 0; }
    // The "properties" step `s` of plan `p` failed at member `failed`: the objects and arrays among the members
    // before it passed their properties' plans (each name at its first place, as the step reads them).
    void NotePassedMembers(const TQuickStep& s, const TQuickPlan& p, const std::vector<json::JsonMember>& members,
                           std::size_t failed) {
        if (!Trusted()) return;
        TFirstPlaces places(s.named.size());
        std::size_t hint = 0;
        for (std::size_t j = 0; j < failed; ++j) {
            const auto& m = members[j];
            const std::int64_t k = p.PropertyOf(m.name, hint);
            if (k < 0 || !places.First(static_cast<std::size_t>(k))) continue;
            if (m.value->IsObject() || m.value->IsArray())
                FFailed.NotePassed(s.named[static_cast<std::size_t>(k)].plan, m.value.get());
        }
    }

    TBudget& FChain;
    TFailedPlans& FFailed;
    int FDraft;
    int FDepth;
    int FTemporary = 0;  // inside the check of a member name (a node made for it, gone afterwards)
    bool FGaveUp = false;
    std::vector<std::pair<const TQuickPlan*, const JsonValue*>> FRefs;
};

// Whether a number limit step passes on `inst`: anything but a number passes, and a number passes unless
// `beyond(value, limit)`.
template <typename Beyond>
bool Limit(const TQuickStep& s, const JsonValue* inst, Beyond beyond) {
    if (!inst->IsNumber()) return true;
    if (s.integralLimit) {
        std::int64_t i = 0;
        switch (QuickReadNumber(inst->Text(), i)) {
            case TQuickNumber::Integer: return !beyond(i, s.count);
            // A value strictly between two integers compares with an integral limit as any other between them does.
            case TQuickNumber::Between:
                return !beyond(static_cast<long double>(i) + 0.5L, static_cast<long double>(s.count));
            case TQuickNumber::Other: break;
        }
    }
    return !beyond(TUtils::JsonGetFloat(inst), s.limit);
}

// Combinator steps carry no keyword value of their own.
const JsonValue kSemValor;

bool TQuickCheck::Step(const TQuickStep& s, const TQuickPlan& p, const JsonValue* inst) {
    using K = TQuickKind;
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
                // Each member of the instance looks its property up.
                TFirstPlaces places(s.named.size());
                std::size_t hint = 0;
                const auto& members = inst->Members();
                for (std::size_t j = 0; j < members.size(); ++j) {
                    const auto& m = members[j];
                    // The next member's node is fetched while this one is checked.
                    if (j + 1 < members.size()) __builtin_prefetch(members[j + 1].value.get());
                    const std::int64_t k = p.PropertyOf(m.name, hint);
                    if (k < 0 || !places.First(static_cast<std::size_t>(k))) continue;
                    if (!Walk(s.named[static_cast<std::size_t>(k)].plan, m.value.get())) {
                        NotePassedMembers(s, p, members, j);
                        return false;
                    }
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
            const std::size_t from = std::min(s.skip, n);
            for (std::size_t i = from; i < n; ++i) {
                if (i + 1 < n) __builtin_prefetch(items[i + 1].get());
                if (!Walk(s.sub ? s.sub : s.subs[i], items[i].get())) {
                    if (p.refBeside) return GiveUp();
                    if (Trusted())
                        for (std::size_t k = from; k < i; ++k)
                            if (items[k]->IsObject() || items[k]->IsArray())
                                FFailed.NotePassed(s.sub ? s.sub : s.subs[k], items[k].get());
                    return false;
                }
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
            // Texts alone equal only texts, character for character.
            if (s.textsOnly) {
                if (!inst->IsString()) return false;
                for (const auto& e : v.Items())
                    if (SameText(e->Text(), inst->Text())) return true;
                return false;
            }
            for (const auto& e : v.Items())
                if (TUtils::JsonEquals(inst, e.get())) return true;
            return false;
        case K::Const: return TUtils::JsonEquals(inst, &v);
        case K::MultipleOf:
            if (!inst->IsNumber()) return true;
            // Money and other decimal amounts against a unit of their last place are decided on their digits.
            if (s.count >= 0 && QuickFewDecimals(inst->Text(), s.count)) return true;
            return IsMultipleOf(inst, v, s.limit);
        // Two integers written as digits alone compare as integers, exactly as their values compare.
        case K::Maximum: return Limit(s, inst, [](auto x, auto limit) { return x > limit; });
        case K::Minimum: return Limit(s, inst, [](auto x, auto limit) { return x < limit; });
        case K::ExclusiveMaximum: return Limit(s, inst, [](auto x, auto limit) { return x >= limit; });
        case K::ExclusiveMinimum: return Limit(s, inst, [](auto x, auto limit) { return x <= limit; });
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
        // Beside "contains" on an array these are decided with it; on anything else they find nothing.
        case K::MinContains:
        case K::MaxContains: return true;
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
            if (chain.quickFailed.Passed({plan, instance})) return true;
            TQuickCheck quick(chain, chain.quickFailed, plans.draft, depth);
            return quick.Run(plan, instance);
        }
    return false;
}

bool QuickCheckPasses(const TQuickPlans& plans, const JsonValue& data, int draft, TBudget& budget, TFailedPlans& failed) {
    TQuickCheck quick(budget, failed, draft);
    return quick.Run(plans.root, &data);
}

}  // namespace qvor::jsonschema::detail
