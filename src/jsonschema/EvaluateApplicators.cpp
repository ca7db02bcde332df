// Evaluating an instance: the object and array applicators and "unevaluatedItems"/"unevaluatedProperties".
#include "jsonschema/Evaluate.h"

namespace qvor::jsonschema::detail {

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
    // The table is built when both sides have at least eight entries; otherwise Find is called
    // once per schema member. It holds views and raw pointers into the instance, so the instance
    // must stay unchanged during the loop.
    if (v.Count() >= 8 && instance->Count() >= 8)
        for (const auto& m : instance->Members()) members.try_emplace(m.name, m.value.get());
    for (const auto& m : v.Members()) {
        const JsonValue* value = nullptr;
        // An empty table means it was not built: building it needs at least eight instance
        // members, so a built table has an entry.
        if (members.empty()) {
            value = instance->Find(m.name);
        } else if (auto it = members.find(m.name); it != members.end()) {
            value = it->second;
        }
        // A property the instance lacks is neither an error nor covered here; reporting absence
        // belongs to "required".
        if (!value) continue;
        // When the quick check accepts the value, the name is marked as covered without pushing a
        // branch or calling NoteEvaluated.
        if (PassesQuickly(m.value.get(), value)) {
            Top().CoveredProperties.push_back(m.name);
            continue;
        }
        TScope branch = Branch(Top(), Top().SchemaPath + "/properties/" + m.name, m.value.get());
        // The branch moves from the object to the member's value, so node and path must change
        // together for errors below it to name the right place.
        branch.InstanceNode = value;
        branch.InstancePath = Top().InstancePath + "." + m.name;
        bool passed = InPlace(std::move(branch), m.value.get());
        // The top is fetched again after InPlace, because pushing scopes may move the stack's
        // storage and a reference taken earlier could dangle.
        TScope& p = Top();
        // The name is covered whether or not its value passed. Otherwise VisitAdditionalProperties
        // would treat a failed property as left over and check it a second time; the outcome
        // decides just the evaluated note.
        p.CoveredProperties.push_back(m.name);
        if (passed) NoteEvaluated(p, p.InstancePath + "/" + m.name);
    }
}

// Works on a copy of the current scope and writes it back at the end. One member may match several
// patterns, is then checked against each matching schema, and is listed as covered once per match.
// Readers of the list test membership, so repeats do no harm.
void TValidationVisitor::VisitPatternProperties(const JsonValue& v) {
    TScope p = CurrentScope();
    if (!p.InstanceNode || !p.InstanceNode->IsObject() || !v.IsObject()) return;
    for (const auto& member : p.InstanceNode->Members()) {
        for (const auto& pat : v.Members()) {
            // The normalised pattern is used both for the search and in the schema path, so the
            // two show the same text.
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
    // Until this write-back the covered names exist in the copy alone, and a later
    // "additionalProperties" would not see them.
    UpdateScope(p);
}

// Applies one schema to the members that CoveredProperties does not list, so "properties" and
// "patternProperties" of the same level must have run before. With members a and b and covered
// names [a], b alone is checked.
void TValidationVisitor::VisitAdditionalProperties(const JsonValue& v) {
    {
        // Most objects have no member left over: then nothing is walked and the level stays as it is.
        const TScope& t = Top();
        if (!t.InstanceNode || !t.InstanceNode->IsObject()) return;
        const auto& c = t.CoveredProperties;
        const auto& members = t.InstanceNode->Members();
        // Mostly the members were covered in their own order, each once: then none is left over.
        std::size_t inOrder = 0;
        while (inOrder < members.size() && inOrder < c.size() && c[inOrder] == members[inOrder].name) ++inOrder;
        // Members a, b, c with covered names a, b, c give inOrder 3 and end here. Covered names b,
        // a, c stop at 0 and go on to the membership test below, as does a list with repeats such
        // as a, a, b.
        if (inOrder == members.size()) return;
        bool leftOver = false;
        // From sixteen covered names on, a set replaces the repeated linear search. Its views
        // point into CoveredProperties, which nothing in this block changes.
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
    // This set owns copies of the names: the loop appends to p.CoveredProperties, and views into
    // that list could dangle once it grows.
    const std::unordered_set<std::string> covered(p.CoveredProperties.begin(), p.CoveredProperties.end());
    for (const auto& member : p.InstanceNode->Members()) {
        if (covered.count(member.name)) continue;
        if (PassesQuickly(&v, member.value.get())) {
            p.CoveredProperties.push_back(member.name);
            continue;
        }
        // The schema path carries no member name, since the same schema serves all left-over
        // members; the instance path tells them apart.
        TScope branch = Branch(p, p.SchemaPath + "/additionalProperties", &v);
        branch.InstanceNode = member.value.get();
        branch.InstancePath = p.InstancePath + "/" + member.name;
        bool passed = InPlace(std::move(branch), &v);
        p.CoveredProperties.push_back(member.name);
        if (passed) NoteEvaluated(p, p.InstancePath + "/" + member.name);
    }
    UpdateScope(p);
}

// Each schema whose trigger name is present is applied to the whole object, so the branch keeps
// the instance node and path. From a passing branch the evaluated properties are merged into this
// level, but not its covered names or items.
void TValidationVisitor::VisitDependentSchemas2019(const JsonValue& v) {
    TScope c = CurrentScope();
    if (!c.InstanceNode || !c.InstanceNode->IsObject() || !v.IsObject()) return;
    for (const auto& m : v.Members()) {
        if (!c.InstanceNode->Find(m.name)) continue;
        TScope popped;
        bool passed = InPlace(Branch(c, c.SchemaPath + "/dependentSchemas/" + m.name, m.value.get()), m.value.get(), &popped);
        if (passed && popped.EvaluatedPropertiesInScope) {
            // The set may not exist yet, which is why it is created before the insertion and why
            // the popped scope's set is tested for null.
            EnsureSet(c);
            c.EvaluatedPropertiesInScope->insert(popped.EvaluatedPropertiesInScope->begin(),
                                                 popped.EvaluatedPropertiesInScope->end());
        }
    }
    UpdateScope(c);
}

// Like the 2019 form, but a passing schema also hands over its covered items and names, and the
// locations added to the result during this call are folded into the level.
void TValidationVisitor::VisitDependentSchemas2020(const JsonValue& v) {
    TScope c = CurrentScope();
    if (!c.InstanceNode || !c.InstanceNode->IsObject() || !v.IsObject()) return;
    // Entries from this index on were added during this call. Each passing schema scans them again
    // from here, which is harmless because the set ignores repeats.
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
        // The closing slash keeps siblings apart: for the object at "/a" the prefix is "/a/", so
        // "/ab" does not count as inside it. The root is already "/" and must not become "//".
        std::string prefix = base == "/" ? "/" : base + "/";
        const auto& added = FResult->EvaluatedPropertiesInOrder();
        for (std::size_t i = before; i < added.size(); ++i) {
            std::string n = NormalizeLocation(added[i]);
            c.EvaluatedPropertiesInScope->insert(n);
            // With prefix "/a/", the location "/a/b/c" passes "b/c" on, and its first segment is
            // what gets covered at this level.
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
    // Positions already covered, for instance by VisitPrefixItems, are skipped, so that keyword
    // has to run first for "items" to mean the rest of the array.
    const std::unordered_set<std::int32_t> covered(s.CoveredItems.begin(), s.CoveredItems.end());
    // A list of schemas pairs up by position and stops at the shorter side: five items against
    // three schemas give count 3 and leave items 3 and 4 to "additionalItems". A single schema
    // applies to the full length.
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
        // The index is covered even when the item failed, so a later keyword does not check it
        // again.
        s.CoveredItems.push_back(static_cast<std::int32_t>(i));
    }
    UpdateScope(s);
}

// Pairs item i with schema i up to the shorter of the two arrays. Items past the last schema stay
// uncovered and are left to "items"; schemas past the last item are not used.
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
    // Left-over items exist just for the list form of "items"; with a single schema or no "items"
    // at all, this keyword has no effect.
    if (!items || !items->IsArray()) return;
    const std::unordered_set<std::int32_t> covered(p.CoveredItems.begin(), p.CoveredItems.end());
    // With two schemas under "items" and four items, 0 and 1 are in the covered set and 2 and 3
    // are checked here.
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
// Gives the prefix that an index or name is appended to. "#/a" becomes "/a/" and "#.a.b" becomes
// "/a/b/". The closing slash is added first, so a bare "#" turns into "#/" and then "/".
std::string Base2019(const std::string& instancePath) {
    std::string b = instancePath;
    if (b.empty() || b.back() != '/') b += '/';
    if (b.rfind("#/", 0) == 0) b.erase(0, 1);
    else if (b.rfind("#.", 0) == 0) b = "/" + DotsToSlashes(b.substr(2));
    return b;
}
// Must yield the same spelling as Base2019 plus a key, because the two are compared as plain
// strings: "#/a/0" gives "/a/0" and "#.a.b" gives "/a/b". Other texts are returned unchanged.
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

// Collects the locations already evaluated or covered and applies v to the remaining items. The
// form supplies the spelling of locations, so both drafts share this code. The caller must have
// checked that c holds an array, and c is written back at the end.
void TValidationVisitor::UnevaluatedItems(const JsonValue& v, TScope& c, const TUnevaluatedForm& form) {
    std::string base = form.base(c.InstancePath);
    StringSet seen;
    for (const auto& l : FResult->EvaluatedProperties()) seen.insert(form.compared(l));
    for (auto k : c.CoveredItems) seen.insert(base + std::to_string(k));
    for (std::size_t i = 0; i < c.InstanceNode->Count(); ++i) {
        // In the 2019 form, item 2 of "#/list" has the key "/list/2". A noted "#/list/2" is
        // converted to the same text, so the item is skipped.
        std::string key = base + std::to_string(i);
        if (seen.count(key)) continue;
        TScope branch = Branch(c, c.SchemaPath + "/unevaluatedItems", &v);
        branch.InstanceNode = c.InstanceNode->Item(i);
        branch.InstancePath = c.InstancePath + "/" + std::to_string(i);
        if (!InPlace(std::move(branch), &v)) AddError(vetUnevaluatedItems, {static_cast<std::int64_t>(i)});
        c.CoveredItems.push_back(static_cast<std::int32_t>(i));
        // The prefix restores the form that the comparison reads: "#" and "/list/2" are noted as
        // "#/list/2", which Convert2019 turns back into "/list/2". The item is noted whether or
        // not it passed.
        FResult->AddEvaluatedProperty(form.notedPrefix + key);
    }
    UpdateScope(c);
}

// The counterpart for objects, with names in place of indexes. The caller must have checked that c
// holds an object. Here a member that fails is reported but neither covered nor noted; a passing
// one is both.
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
    // UnevaluatedItems reads the instance node without testing it, so this check has to come
    // first.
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
    // The schema true accepts any item, so nothing is walked: all items are covered and noted,
    // including those covered before.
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
        // The set is created before the loop, so it exists afterwards even when the object has no
        // members.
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

}  // namespace qvor::jsonschema::detail
