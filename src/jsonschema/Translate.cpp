/*
 * Supplies the message texts for validation errors and records what a validation has annotated and
 * evaluated. A translator picks the table of its language from a catalogue parsed on first use and
 * returns the template for an error kind, and FormatMessage puts values into such a template. The
 * catalogue is shared by all translators and does not change once built.
 */
#include <cstdio>
#include <string_view>

#include "jsonschema/EmbeddedFiles.h"
#include "jsonschema/Types.h"
#include "jsonschema/Utils.h"
#include "jsonschema/Validation.h"

namespace qvor::jsonschema {

namespace {

// Indexed by the numeric value of TErrorType, so the order must follow that enum. The same strings
// are matched against "kind" in messages.json, so renaming one here alone would leave its texts
// unfilled.
const char* const kErrorTypeNames[kErrorTypeCount] = {
    "vetInvalidType", "vetEnumValueMismatch", "vetConstValueMismatch", "vetMultipleOf", "vetMaximum",
    "vetExclusiveMaximum", "vetMinimum", "vetExclusiveMinimum", "vetMaxLength", "vetMinLength", "vetPattern",
    "vetInvalidFormat", "vetMaxItems", "vetMinItems", "vetUniqueItems", "vetMaxContains", "vetMinContains",
    "vetContains", "vetUnevaluatedItems", "vetMaxProperties", "vetMinProperties", "vetRequiredPropertyMissing",
    "vetDependentRequired", "vetUnevaluatedProperties", "vetInvalidPropertyName", "vetAllOf", "vetAnyOf",
    "vetOneOf_NoMatch", "vetOneOf_MultipleMatches", "vetNot", "vetUnresolvedReference", "vetUnsupportedVocabulary",
    "vetSchemaIsFalse", "vetUnknown"};

// The catalogue (catalogue/messages.json, embedded): per language, the message and standard hint of
// every kind. In the two "contains" count messages the count is the second value and the limit the first.
struct Catalogue {
    TErrorMessage enUS[kErrorTypeCount];
    TErrorMessage ptBR[kErrorTypeCount];
};

const Catalogue& TheCatalogue() {
    static const Catalogue catalogue = [] {
        Catalogue c;
        const detail::EmbeddedFile* file = detail::FindEmbeddedFile("messages.json");
        // A missing or unparsable file yields a catalogue of default entries instead of an error.
        if (!file) return c;
        auto parsed = json::TryParse(detail::EmbeddedText(*file));
        if (!parsed.Ok()) return c;
        // Entries with an unknown kind are dropped. If a kind appears twice, the later entry
        // replaces the fields it carries.
        auto fill = [](const json::JsonValue* list, TErrorMessage* table) {
            if (!list) return;
            for (const auto& entry : list->Items()) {
                const json::JsonValue* kind = entry->Find("kind");
                if (!kind) continue;
                for (int k = 0; k < kErrorTypeCount; ++k) {
                    if (kind->Text() != kErrorTypeNames[k]) continue;
                    if (const json::JsonValue* e = entry->Find("error")) table[k].Error = e->Text();
                    if (const json::JsonValue* h = entry->Find("hint")) table[k].Hint = h->Text();
                }
            }
        };
        fill(parsed.value->Find("enUS"), c.enUS);
        fill(parsed.value->Find("ptBR"), c.ptBR);
        return c;
    }();
    return catalogue;
}

// A value outside the enum falls back to the vetUnknown entry, which keeps the index inside the
// table.
TErrorMessage Lookup(const TErrorMessage* table, TErrorType type) {
    int i = static_cast<int>(type);
    if (i < 0 || i >= kErrorTypeCount) i = vetUnknown;
    return table[i];
}

std::string ParamText(const TMessageParam& p) {
    if (const auto* s = std::get_if<std::string>(&p)) return *s;
    return std::to_string(std::get<std::int64_t>(p));
}

}  // namespace

const char* ErrorTypeName(TErrorType type) {
    int i = static_cast<int>(type);
    if (i < 0 || i >= kErrorTypeCount) i = vetUnknown;
    return kErrorTypeNames[i];
}

TErrorMessage TTranslate_enUS::GetMessage(TErrorType type) const { return Lookup(TheCatalogue().enUS, type); }
TErrorMessage TTranslate_ptBR::GetMessage(TErrorType type) const { return Lookup(TheCatalogue().ptBR, type); }

ITranslatePtr CreateTranslator(TLanguage language) {
    switch (language) {
        case lang_enUS: return std::make_shared<TTranslate_enUS>();
        case lang_ptBR: return std::make_shared<TTranslate_ptBR>();
    }
    // Reached only when an integer matching no handled language was cast to TLanguage.
    throw EJsonSchemaError("Unsupported language: " + std::to_string(static_cast<int>(language)));
}

// Handles "%s" and "%d" alike, an explicit index as in "%1:d", and "%%" for a percent sign. After
// an explicit index, counting goes on from there: "%1:d of %0:d, %s" with the values 5 and 7 gives
// "7 of 5, 7", since "%0:d" sets the next index to 1.
std::string FormatMessage(const std::string& text, const std::vector<TMessageParam>& params) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '%' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        char d = text[i + 1];
        if (d == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::size_t index = next;
        bool explicitIndex = false;
        if (d >= '0' && d <= '9') {
            // Digits count as an index only when ':' follows. In "%5d" none does, so `j` stays on
            // the '5', no placeholder is recognised and the text is copied as written.
            std::size_t k = j, v = 0;
            while (k < text.size() && text[k] >= '0' && text[k] <= '9') v = v * 10 + (text[k++] - '0');
            if (k < text.size() && text[k] == ':') {
                index = v;
                explicitIndex = true;
                j = k + 1;
            }
        }
        if (j < text.size() && (text[j] == 's' || text[j] == 'd')) {
            // A placeholder with no matching value disappears from the output and still advances
            // the index.
            if (index < params.size()) out += ParamText(params[index]);
            next = index + 1;
            if (explicitIndex) next = index + 1;
            i = j;
            continue;
        }
        out += c;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------

std::string NormalizeEvaluatedProperty(const std::string& property) {
    return NormalizeLocation(property, TLocationForm::EvaluatedProperty);
}

IValidationResult& TValidationResult::AddAnnotation(const std::string& keyword, const std::string& value) {
    // The NUL keeps the parts apart, so "ab" with "c" differs from "a" with "bc". It is built as a
    // one-character string because the literal "\0" would append nothing. An empty keyword is
    // ignored; an empty value is kept.
    if (!keyword.empty()) FAnnotations.insert(keyword + std::string(1, '\0') + value);
    return *this;
}

IValidationResult& TValidationResult::AddEvaluatedProperty(const std::string& property) {
    if (!property.empty()) {
        auto inserted = FEvaluatedProperties.insert(NormalizeEvaluatedProperty(property));
        // The set removes duplicates after normalisation, while this list keeps the order in which
        // properties were first seen.
        if (inserted.second) FEvaluatedOrder.push_back(*inserted.first);
    }
    return *this;
}

}  // namespace qvor::jsonschema
