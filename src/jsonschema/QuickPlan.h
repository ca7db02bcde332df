#pragma once
// The quick check's plan of a schema object under one draft: the steps that decide a document's verdict with no
// scopes, paths or findings, made once per compiled schema (Compile.cpp) and run by QuickCheck.cpp.
#include "jsonschema/Evaluate.h"

namespace qvor::jsonschema::detail {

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

// The type bit of a number whose text is not digits alone (with a fraction of zeros alone): read as its value.
[[gnu::noinline]] inline std::uint8_t QuickNumberTypeBit(const JsonValue* v) {
    long double f = TUtils::JsonGetFloat(v);
    return f == std::floor(f) ? kqInteger : kqNumber;
}

[[gnu::always_inline]] inline std::uint8_t QuickTypeBit(const JsonValue* v) {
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
            return QuickNumberTypeBit(v);
        }
    }
    return 0;
}

// A number written as digits alone (after a sign), at most 18 of them: its value.
inline bool QuickPlainInteger(const std::string& t, std::int64_t& out) {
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

// A number written as digits alone, or as digits, a point and digits not all zeros (after a sign), at most 18
// digits in all: Integer and its value, or Between and the integer just below its value. The value as the walk
// reads it (one rounding of at most 18 digits over a power of ten) lies strictly between that integer and the
// next as well. Other for any other text.
enum class TQuickNumber : std::uint8_t { Other, Integer, Between };
inline TQuickNumber QuickReadNumber(const std::string& t, std::int64_t& out) {
    const bool negative = !t.empty() && t[0] == '-';
    std::size_t i = negative ? 1 : 0;
    const std::size_t first = i;
    std::int64_t whole = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        if (i - first == 18) return TQuickNumber::Other;
        whole = whole * 10 + (t[i] - '0');
    }
    if (i == first) return TQuickNumber::Other;
    if (i == t.size()) {
        out = negative ? -whole : whole;
        return TQuickNumber::Integer;
    }
    if (t[i] != '.') return TQuickNumber::Other;
    std::size_t j = i + 1;
    bool fraction = false;
    for (; j < t.size() && t[j] >= '0' && t[j] <= '9'; ++j) fraction = fraction || t[j] != '0';
    if (j != t.size() || !fraction || (i - first) + (j - i - 1) > 18) return TQuickNumber::Other;
    out = negative ? -whole - 1 : whole;
    return TQuickNumber::Between;
}

// The places k of a divisor written "1", "0.1", "0.01", ... (one unit of the k-th decimal place, k up to 9), or -1.
inline std::int64_t QuickDecimalUnit(std::string_view t) {
    if (t == "1") return 0;
    if (t.size() < 3 || t.size() > 11 || t.substr(0, 2) != "0." || t.back() != '1') return -1;
    for (std::size_t i = 2; i + 1 < t.size(); ++i)
        if (t[i] != '0') return -1;
    return static_cast<std::int64_t>(t.size() - 2);
}

// Whether a number written as digits, with at most `places` decimals after a point (after a sign), is a multiple
// of one unit of the `places`-th decimal place, as the walk finds it: its quotient, an integer of at most 17
// digits, comes out within the walk's tolerance. False when the text is not of that form (the walk decides).
inline bool QuickFewDecimals(const std::string& t, std::int64_t places) {
    std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
    const std::size_t first = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    const std::size_t whole = i - first;
    if (whole == 0 || whole + static_cast<std::size_t>(places) > 17) return false;
    if (i == t.size()) return true;
    if (t[i] != '.') return false;
    const std::size_t point = i++;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    const std::size_t decimals = i - point - 1;
    return i == t.size() && decimals > 0 && decimals <= static_cast<std::size_t>(places);
}

// Code points of a text, counted as the size limits count them.
inline std::size_t QuickCodePoints(std::string_view s) {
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
    std::int64_t count = 0;  // a size limit, the limit of a number when integralLimit, "multipleOf"'s places (-1: none)
    bool integralLimit = false;
    bool textsOnly = false;  // "enum": every value a text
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
    [[gnu::always_inline]] std::int64_t PropertyOf(std::string_view name, std::size_t& hint) const;
    std::vector<const formats::CompiledPattern*> coverPatterns;  // "patternProperties" names, compiled
    bool coverPatternsOk = true;
};

// Whether the first and the last word of two texts of the same size (at least one word) are equal.
template <typename Word>
inline bool SameEnds(std::string_view a, std::string_view b) {
    Word x, y, z, w;
    std::memcpy(&x, a.data(), sizeof x);
    std::memcpy(&y, b.data(), sizeof y);
    std::memcpy(&z, a.data() + a.size() - sizeof z, sizeof z);
    std::memcpy(&w, b.data() + b.size() - sizeof w, sizeof w);
    return x == y && z == w;
}

// Whether two short texts are equal, compared in place (names and values of a schema are mostly short).
[[gnu::always_inline]] inline bool SameText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 16) return std::memcmp(a.data(), b.data(), n) == 0;
    // A word from each end, the two overlapping when the text is shorter than two words.
    if (n >= 8) return SameEnds<std::uint64_t>(a, b);
    if (n >= 4) return SameEnds<std::uint32_t>(a, b);
    switch (n) {
        case 3: if (a[2] != b[2]) return false; [[fallthrough]];
        case 2: if (a[1] != b[1]) return false; [[fallthrough]];
        case 1: return a[0] == b[0];
        default: return true;
    }
}

[[gnu::always_inline]] inline std::int64_t TQuickPlan::PropertyOf(std::string_view name, std::size_t& hint) const {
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


// The first member of `object` named `name` (as JsonValue::Find).
inline const JsonValue* MemberNamed(const JsonValue* object, std::string_view name) {
    for (const auto& m : object->Members())
        if (SameText(m.name, name)) return m.value.get();
    return nullptr;
}

// Whether the quick check finds the whole `data` valid under the plans (false as well when it gives up); the plans
// it found failing on objects and arrays are noted in `failed`.
bool QuickCheckPasses(const TQuickPlans& plans, const JsonValue& data, int draft, TBudget& budget, TFailedPlans& failed);

}  // namespace qvor::jsonschema::detail
