// Evaluating an instance: the value, size, object and array assertions, "format" and the content keywords.
#include "jsonschema/Evaluate.h"

namespace qvor::jsonschema::detail {

// ---------------------------------------------------------------------------------------------
// Value and size assertions

bool TValidationVisitor::KeywordFrame(const char* keyword, std::initializer_list<const char*> types) {
    // This reference points into the stack and is not used after the push below, which may move
    // the storage.
    const TScope& t = FScopeStack.back();
    // An empty list admits any instance; the callers that pass none either judge the type
    // themselves or have tested it already.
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
        // Nothing has been pushed at this point, so the caller must leave without creating a
        // guard.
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

// Leaves the enclosing method when the instance has none of the listed types, which makes the
// keyword pass. It can be used only in a method returning void, once per block, and not as the
// body of an if without braces, because it expands to two statements. The guard comes after the
// push so that it belongs to a frame that really exists.
#define QVOR_FRAME(keyword, ...)                        \
    if (!KeywordFrame(keyword, {__VA_ARGS__})) return; \
    FrameGuard frameGuard_ { this }

void TValidationVisitor::VisitType(const JsonValue& v) {
    // No types are listed, because a wrong type is what this keyword has to report rather than
    // skip.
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
                // "number" holds for any JSON number, while "integer" depends on the value, so the
                // actual type is worked out just for that name. A mismatch falls through to the
                // general path, which builds the error.
                if (t == "number" || (t == "integer" && TUtils::JsonGetType(instance) == "integer")) return;
                break;
        }
    }
    std::vector<std::string> allowed;
    // An instance has one type name, and a whole number is reported as "integer", so "number" must
    // admit both. The list ["string", "number"] becomes string, integer, number, and that is also
    // the text an error shows.
    auto add = [&](const std::string& text) {
        if (text == "number") {
            allowed.push_back("integer");
            allowed.push_back("number");
        } else {
            allowed.push_back(LowerAscii(text));
        }
    };
    // A value that is neither a string nor an array leaves the list empty, and then no type
    // matches.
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
    // Long lists are searched through a hash index, preferably the one prepared with the compiled
    // schema. Short ones go straight to the linear comparison at the end.
    if (v.Count() >= kIndexedEnum) {
        const TEnumIndex* found = nullptr;
        if (FChain->compiled) {
            auto c = FChain->compiled->enums.find(&v);
            if (c != FChain->compiled->enums.end()) found = &c->second;
        }
        if (!found) {
            // The index is built on first use and kept in the chain under the address of the list,
            // so the schema node must stay in place while the chain is in use.
            auto [it, added] = FChain->enums.try_emplace(&v);
            if (added) it->second = IndexEnum(v);
            found = &it->second;
        }
        const TEnumIndex& index = *found;
        std::uint64_t work = 0;
        bool exact = index.exact;
        std::uint64_t h = TUtils::JsonHash(instance, work, exact);
        // The flag starts from the index's own and hashing the instance can clear it. While it
        // holds, equal values share a hash, so a missing group proves that there is no match.
        // Otherwise the linear comparison below decides.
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
    // No types are listed above: an instance of another type is simply unequal and has to be
    // reported.
    if (!TUtils::JsonEquals(Top().InstanceNode, &v)) AddError(vetConstValueMismatch, {json::WriteCompact(v)});
}

// A JSON number's text as digits x 10^exponent, the digits without leading or trailing zeros (empty for 0).
bool DecimalParts(const std::string& t, std::string& digits, std::int64_t& exponent) {
    // The sign is skipped and not returned, as it does not affect divisibility. For "-12.50e3" the
    // digits collected are 1250 with exponent -2, then +3 gives 1, and dropping one trailing zero
    // gives 125 x 10^2.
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
    // At least one digit is needed before or after the point, so "-" and "." are rejected.
    if (!any) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negative = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        std::int64_t x = 0;
        bool expDigits = false;
        // Once x reaches 10^12 further digits are read but no longer added, so a very long
        // exponent cannot overflow and the text is still consumed to its end.
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, expDigits = true)
            if (x < 1'000'000'000'000LL) x = x * 10 + (t[i] - '0');
        if (!expDigits) return false;
        e += negative ? -x : x;
    }
    // Characters left over mean that the text is not a plain number.
    if (i != t.size()) return false;
    std::size_t first = all.find_first_not_of('0');
    // All spellings of zero, such as "0", "0.00" and "0e5", end up with no digits and exponent 0.
    if (first == std::string::npos) {
        digits.clear();
        exponent = 0;
        return true;
    }
    std::size_t last = all.find_last_not_of('0');
    // Each trailing zero dropped raises the exponent by one; leading zeros change nothing.
    // "0.0120" collects 00120 with exponent -4 and becomes 12 x 10^-3.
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
    // A divisor of zero has no digits and gives no answer either, which also keeps m from being
    // zero in the remainders below.
    if (!DecimalParts(value, vd, ve) || !DecimalParts(divisor, dd, de) || dd.empty()) return std::nullopt;
    // Zero is a multiple of any divisor that is not zero.
    if (vd.empty()) return true;
    // Nineteen digits stay below 10^19 and fit in 64 unsigned bits, so stoull cannot overflow;
    // twenty digits might not fit.
    if (dd.size() > 19) return std::nullopt;
    const std::uint64_t m = std::stoull(dd);
    // value / divisor = (vd / dd) x 10^(ve - de); vd has no trailing zero, so a negative power leaves a fraction.
    const std::int64_t e = ve - de;
    if (e < 0) return false;
    unsigned __int128 r = 0;
    // Long division that keeps just the remainder, so the value may have any number of digits. For
    // 1e20 and 3, vd is 1 and r is 1.
    for (char c : vd) r = (r * 10 + static_cast<unsigned>(c - '0')) % m;
    unsigned __int128 base = 10 % m, power = 1 % m;
    // Raises 10 to the power e modulo m by repeated squaring, one round per bit of e, so even a
    // huge exponent needs few rounds. Both factors are below 2^64, so their product fits in 128
    // bits. For 1e20 and 3 the power is 1, and 1 x 1 leaves 1: not a multiple.
    for (std::int64_t k = e; k > 0; k >>= 1) {
        if (k & 1) power = power * base % m;
        base = base * base % m;
    }
    return r * power % m == 0;
}

// Whether the number `inst` is a multiple of the "multipleOf" value `v`.
bool IsMultipleOf(const JsonValue* inst, const JsonValue& v) { return IsMultipleOf(inst, v, TUtils::JsonGetFloat(&v)); }

// Takes the divisor already read as s, which must be the value of v, so that a caller who keeps it
// need not read it again. v is still needed for its text when the decision falls to the digits.
bool IsMultipleOf(const JsonValue* inst, const JsonValue& v, long double s) {
    long double r = TUtils::JsonGetFloat(inst);
    // A divisor of zero accepts any value, and testing it first keeps the divisions below away
    // from zero.
    if (s == 0) return true;
    if (r == std::floor(r)) {
        long double inv = 1.0L / s;
        // A whole value passes when the divisor's reciprocal is whole: for 7 and 0.01 the
        // reciprocal is 100. The margin absorbs the rounding of divisors like 0.01 that have no
        // exact binary form.
        if (std::fabs(inv - std::nearbyint(inv)) <= 1e-12L) return true;
    }
    if (std::fabs(r) < 1e-15L) return true;
    long double q = r / s;
    // A quotient too large to represent counts as no multiple, and it must not reach the rounding
    // below.
    if (std::isinf(q) || std::isnan(q)) return false;
    // From 2^63 on an extended value has no fraction left: such a quotient is decided on the digits.
    if (std::fabs(q) >= 9.2233720368547758e18L)
        if (auto exact = ExactMultiple(inst->Text(), v.Text())) return *exact;
    long double k = std::nearbyint(q);  // halves to even in the default rounding mode
    long double remainder = std::fabs(r - k * s);
    long double tolerance = std::fabs(q) < 1 ? 1e-12L : std::fabs(q) * 1e-12L;
    // Rejected only if both the quotient and the remainder are off by more than the tolerance; one
    // close result is enough to pass. For 5.5 and 2, q is 2.75 and k is 3, so the distances 0.25
    // and 0.5 both exceed it and the value fails.
    return !(tolerance < std::fabs(q - k) && tolerance < remainder);
}

void TValidationVisitor::VisitMultipleOf(const JsonValue& v) {
    QVOR_FRAME("multipleOf", "integer", "number");
    if (!IsMultipleOf(Top().InstanceNode, v)) AddError(vetMultipleOf, {v.Text()});
}

void TValidationVisitor::VisitMaximum(const JsonValue& v) {
    // Naming both types lets KeywordFrame admit any number without working out whether it is
    // whole.
    QVOR_FRAME("maximum", "integer", "number");
    long double limit = TUtils::JsonGetFloat(&v);
    // The limit itself is allowed; a value has to lie above it to fail.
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

// Handles both forms of the keyword. A number is the limit itself, while true turns the
// companion's number into an exclusive limit. False, or true without a numeric companion, checks
// nothing.
void TValidationVisitor::ExclusiveLimit(const JsonValue& v, const char* keyword, const char* companion, bool upper,
                                        TErrorType error) {
    const JsonValue* instance = Top().InstanceNode;
    // The instance is tested here, before the frame, which is why the frame below lists no types.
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
    // Equality fails here: with an upper limit of 10, the value 10 is an error and 9.9 passes.
    if (upper ? value >= limit : value <= limit) AddError(error, {FormatLimit(limit)});
}

void TValidationVisitor::VisitMaxLength(const JsonValue& v) { SizeLimit(v, "maxLength", "string", true, vetMaxLength); }
void TValidationVisitor::VisitMinLength(const JsonValue& v) { SizeLimit(v, "minLength", "string", false, vetMinLength); }

void TValidationVisitor::VisitPattern(const JsonValue& v) {
    QVOR_FRAME("pattern", "string");
    if (FChain->compiled) {
        // Patterns prepared with the schema are found by the address of their node. The stored
        // pair holds the text for the error first and the expression to search with second, so
        // nothing is normalised on this path.
        auto it = FChain->compiled->patternNodes.find(&v);
        if (it != FChain->compiled->patternNodes.end()) {
            if (!it->second.second->Search(Top().InstanceNode->Text())) AddError(vetPattern, {it->second.first});
            return;
        }
    }
    // Without a prepared entry the pattern is normalised on each visit, and Pattern supplies the
    // expression for that text.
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

// Shared by the length, item and property limits. An instance of a type other than the one given
// is not judged, so "maxItems" says nothing about a string.
void TValidationVisitor::SizeLimit(const JsonValue& v, const char* keyword, const char* type, bool upper,
                                   TErrorType error) {
    QVOR_FRAME(keyword, type);
    std::int64_t limit = TUtils::JsonGetInteger(&v);
    const JsonValue* instance = Top().InstanceNode;
    // A string's size is its number of code points; an array's or object's, its number of entries.
    const bool text = std::string_view(type) == "string";
    // Counting code points makes "é" one character long, however many bytes it takes. The cast to
    // a signed type keeps the comparison with the signed limit correct.
    auto size = static_cast<std::int64_t>(text ? TUtils::Utf32Encode(instance->Text()).size() : instance->Count());
    // Both limits are inclusive: with a limit of 3, size 3 passes as a maximum and as a minimum.
    if (upper ? limit < size : size < limit) AddError(error, {limit});
}

// ---------------------------------------------------------------------------------------------
// Object and array assertions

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
                // x rises from 0, so the first match found has the lowest index and can be
                // returned at once.
                if (TUtils::JsonEquals(a.Item(x), a.Item(y))) return x;
            }
        return n;
    }
    std::vector<std::uint64_t> hashes(n);
    std::uint64_t work = 0;
    bool exact = true;
    // The cost of hashing all items adds up in work and is charged in one sum afterwards; exact is
    // shared by the calls, so a single item can clear it for the whole array.
    for (std::size_t i = 0; i < n; ++i) hashes[i] = TUtils::JsonHash(a.Item(i), work, exact);
    chain.Charge(work);
    if (!exact) std::fill(hashes.begin(), hashes.end(), 0);  // one group: every pair is compared
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> groups;
    // Indexes are appended in rising order, so each group is sorted. The search below relies on
    // this to stop early.
    for (std::size_t i = 0; i < n; ++i) groups[hashes[i]].push_back(i);
    std::size_t first = n;
    // The map's order is unspecified, so a match in one group does not end the search; it lowers
    // the bound for the others. If group a holds 0 and 3 and group b holds 1 and 2, the result is
    // 0 whichever comes first.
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

void TValidationVisitor::VisitUniqueItems(const JsonValue& v) {
    if (!v.IsTrue()) return;
    QVOR_FRAME("uniqueItems", "array");
    const JsonValue* a = Top().InstanceNode;
    const std::size_t first = FirstRepeatedItem(*a, *FChain);
    // An index equal to the count means no repeats. Otherwise one error is added, showing the
    // first repeated item, even if there are more.
    if (first < a->Count()) AddError(vetUniqueItems, {json::WriteCompact(*a->Item(first))});
}

void TValidationVisitor::VisitRequired(const JsonValue& v) {
    if (!v.IsArray()) return;
    QVOR_FRAME("required", "object");
    // The frame admitted only an object, so the pointer can be used without a null test.
    const JsonValue* inst = Top().InstanceNode;
    // Each missing name adds its own error; the loop does not stop at the first.
    for (const auto& e : v.Items())
        if (!inst->Find(e->Text())) AddError(vetRequiredPropertyMissing, {e->Text()});
}

void TValidationVisitor::VisitDependencies(const JsonValue& v) {
    TScope s = CurrentScope();
    if (!s.InstanceNode || !s.InstanceNode->IsObject() || !v.IsObject()) return;
    for (const auto& m : v.Members()) {
        if (!s.InstanceNode->Find(m.name)) continue;
        // A list names members that must also be present, while an object or boolean is a schema
        // for the whole instance. Entries of other kinds are ignored.
        if (m.value->IsArray()) {
            RequireDependents(s.InstanceNode, m.name, *m.value);
        } else if (m.value->IsObject() || m.value->IsBool()) {
            TScope dep = Branch(s, s.SchemaPath + "/dependencies/" + m.name, m.value.get());
            // The schema is walked by a child visitor with its own result, and its errors are then
            // copied into this one. What the child covered or evaluated is not merged into this
            // level.
            auto child = New(m.value.get(), s.InstanceNode, s.BaseURI);
            child->PushScope(dep);
            child->Walk(m.value.get());
            child->PopScope();
            if (!child->Result()->IsValid())
                for (const auto& e : child->Result()->Errors()) FResult->AddError(e);
        }
    }
}

// Differs from VisitDependencies in the schema form: the schema runs in place on this visitor, and
// a pass notes the location of the trigger member as evaluated.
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
    // The current scope is read afresh and takes over just the evaluated set from s. Writing s
    // back whole would undo other changes made to the level since the copy was taken.
    TScope cur = CurrentScope();
    cur.EvaluatedPropertiesInScope = s.EvaluatedPropertiesInScope;
    UpdateScope(cur);
}

void TValidationVisitor::VisitDependentRequired(const JsonValue& v) {
    TScope s = CurrentScope();
    if (!s.InstanceNode || !s.InstanceNode->IsObject() || !v.IsObject()) return;
    for (const auto& m : v.Members()) {
        // A trigger that is absent, or a value that is no list, demands nothing.
        if (!s.InstanceNode->Find(m.name) || !m.value->IsArray()) continue;
        RequireDependents(s.InstanceNode, m.name, *m.value);
    }
}

void TValidationVisitor::RequireDependents(const JsonValue* instance, const std::string& name, const JsonValue& list) {
    // Entries that are not strings are skipped. For trigger a with the list [b, c] and an instance
    // that has a and b, one error is added, naming a and c.
    for (const auto& e : list.Items())
        if (e->IsString() && !instance->Find(e->Text())) AddError(vetDependentRequired, {name, e->Text()});
}

void TValidationVisitor::VisitPropertyNames(const JsonValue& v) {
    TScope s = CurrentScope();
    if (!s.InstanceNode || !s.InstanceNode->IsObject()) return;
    for (const auto& m : s.InstanceNode->Members()) {
        // A member name is no JSON value of its own, so a string value is made for the schema to
        // judge. The scope and the child both refer to it, so it has to live until they are
        // finished with.
        auto name = JsonValue::MakeString(m.name);
        TScope ns = Branch(s, s.SchemaPath + "/propertyNames", &v);
        ns.InstanceNode = name.get();
        ns.InstancePath = s.InstancePath + "/" + m.name;
        PushScope(ns);
        auto child = New(&v, name.get(), s.BaseURI);
        child->Walk(&v);
        PopScope();
        // The child's errors are not copied: one error per rejected name stands for them.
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
    // No item can match false, so this fails at once, for an empty array as well.
    if (v.IsFalse()) {
        AddError(vetContains);
        return;
    }
    std::int32_t count = 0;
    // With true all items match and none needs walking. An empty array goes on to the loop below,
    // finds no match and is judged as a count of zero.
    if (v.IsTrue() && a->Count() > 0) {
        for (std::size_t i = 0; i < a->Count(); ++i) {
            s.CoveredItems.push_back(static_cast<std::int32_t>(i));
            if (!FChain->lean) FResult->AddEvaluatedProperty(location(i));
        }
        count = static_cast<std::int32_t>(a->Count());
        s.ContainsCount = count;
        // The count must be written back before ContainsBounds runs, because the minimum and
        // maximum checks read it from the current scope.
        UpdateScope(s);
        if (FDraft == 4) ContainsBounds(CurrentScope().SchemaNode);
        return;
    }
    for (std::size_t i = 0; i < a->Count(); ++i) {
        // Just the matching items are covered, so the others remain for "unevaluatedItems" to
        // judge.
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
        // On this path a count of zero is the one failing case, and a "minContains" of 0 lifts it.
        // Without a numeric "minContains" the minimum is 1.
        const JsonValue* mn = s.SchemaNode && s.SchemaNode->IsObject() ? s.SchemaNode->Find("minContains") : nullptr;
        std::int64_t minimum = mn && mn->IsNumber() ? TUtils::JsonGetInteger(mn) : 1;
        if (minimum > 0) AddError(vetContains);
    }
}

void TValidationVisitor::VisitContains2020(const JsonValue& v) { VisitContains(v); }

// Counts the matches and applies both bounds, but unlike VisitContains it neither covers the
// matching items nor notes their locations.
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
    // Stands in when the schema has no numeric "minContains", so at least one match is needed. It
    // is held here because VisitMinContains takes a reference.
    auto one = JsonValue::MakeInteger(1);
    VisitMinContains(mn && mn->IsNumber() ? *mn : *one);
    const JsonValue* mx = schemaNode ? schemaNode->Find("maxContains") : nullptr;
    if (mx && mx->IsNumber()) VisitMaxContains(*mx);
    // Both names are recorded even if the schema has just one of them or neither.
    AddVisitedKeyword("minContains");
    AddVisitedKeyword("maxContains");
}

// Walks one item in a child visitor with its own result, so an item that does not match adds no
// error to this one; the caller gets a plain yes or no.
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

// "minContains" and "maxContains" bound the matches of a sibling "contains" in an array instance; on any other
// instance "contains" does not apply and they find nothing.
void TValidationVisitor::VisitMinContains(const JsonValue& v) {
    TScope s = CurrentScope();
    if (!s.SchemaNode || !s.SchemaNode->IsObject() || !s.SchemaNode->Find("contains")) return;
    if (!s.InstanceNode || !s.InstanceNode->IsArray()) return;
    auto limit = ContainsLimit(&v);
    // The count comes from the scope, so "contains" must have stored it before this runs.
    if (s.ContainsCount >= limit) return;
    // A minimum of 1 is the plain meaning of "contains" and is reported as such. With a limit of 2
    // and one match, the other error is added with the values 2 and 1.
    if (limit == 1) AddError(vetContains);
    else AddError(vetMinContains, {static_cast<std::int64_t>(limit), static_cast<std::int64_t>(s.ContainsCount)});
}

void TValidationVisitor::VisitMaxContains(const JsonValue& v) {
    TScope s = CurrentScope();
    if (!s.SchemaNode || !s.SchemaNode->IsObject() || !s.SchemaNode->Find("contains")) return;
    if (!s.InstanceNode || !s.InstanceNode->IsArray()) return;
    auto limit = ContainsLimit(&v);
    // A count equal to the limit passes.
    if (limit < s.ContainsCount)
        AddError(vetMaxContains, {static_cast<std::int64_t>(limit), static_cast<std::int64_t>(s.ContainsCount)});
}

// ---------------------------------------------------------------------------------------------
// Format and content

void TValidationVisitor::VisitFormat(const JsonValue& v) {
    // Formats are judged on strings; an instance of another type passes whatever the format.
    QVOR_FRAME("format", "string");
    if (!RunFormatCheck(v.Text(), Top().InstanceNode->Text(), FDraft)) AddError(vetInvalidFormat, {v.Text()});
}

void TValidationVisitor::VisitFormat2020(const JsonValue& v) {
    // Without lean mode the location and the format's name are recorded whatever the text looks
    // like. The text itself is checked only if format assertion is switched on.
    if (!FChain->lean) {
        FResult->AddEvaluatedProperty(NormalizeLocation(Top().InstancePath));
        FResult->AddAnnotation("format", v.Text());
    }
    if (FFormatAssertionEnabled) VisitFormat(v);
}

namespace {
#ifndef QVOR_JSONSCHEMA_HAS_CONTENT
// Accepts a run of letters, digits, "+" and "/" followed by at most two "=" that end the text.
// "QUI=" passes, while "QU=I" stops at the final letter and fails. The cast is needed because
// isalnum is undefined for negative char values.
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
    // The draft is recognised by the keywords in its precedence list. Where either reference
    // keyword is present, badly encoded text adds no error.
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
    // The same two keywords end the check here, so in those drafts the media type adds no error.
    if (PrecedenceHas(FDraft, "$recursiveRef") || PrecedenceHas(FDraft, "$dynamicRef")) return;
#ifdef QVOR_JSONSCHEMA_HAS_CONTENT
    std::optional<std::string_view> encoding;
    // The sibling encoding is passed along, since the text may be an encoded form of the document
    // rather than the document itself. Without one the optional stays empty.
    const JsonValue* enc = s.SchemaNode && s.SchemaNode->IsObject() ? s.SchemaNode->Find("contentEncoding") : nullptr;
    if (enc && enc->IsString()) encoding = enc->Text();
    if (!content::CheckContentMediaType(v.Text(), s.InstanceNode->Text(), encoding))
        AddError(vetInvalidFormat, {std::string("contentMediaType")});
#else
    const JsonValue* enc = s.SchemaNode && s.SchemaNode->IsObject() ? s.SchemaNode->Find("contentEncoding") : nullptr;
    if (enc && enc->IsString() && LowerAscii(enc->Text()) == "base64") return;  // decoding needs the content module
    // Unencoded text has to parse as a JSON document by itself; the parsed value is dropped, as
    // only success counts.
    if (!json::TryParse(s.InstanceNode->Text()).Ok()) AddError(vetInvalidFormat, {std::string("contentMediaType")});
#endif
}

}  // namespace qvor::jsonschema::detail
