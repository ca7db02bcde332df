#pragma once
// Kinds of findings, languages and the message catalogue of the JSON Schema validator.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace qvor::jsonschema {

// General error of the validator's machinery (unsupported draft, unknown language, ...).
class EJsonSchemaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TErrorType : int {
    vetInvalidType,
    vetEnumValueMismatch,
    vetConstValueMismatch,
    vetMultipleOf,
    vetMaximum,
    vetExclusiveMaximum,
    vetMinimum,
    vetExclusiveMinimum,
    vetMaxLength,
    vetMinLength,
    vetPattern,
    vetInvalidFormat,
    vetMaxItems,
    vetMinItems,
    vetUniqueItems,
    vetMaxContains,
    vetMinContains,
    vetContains,
    vetUnevaluatedItems,
    vetMaxProperties,
    vetMinProperties,
    vetRequiredPropertyMissing,
    vetDependentRequired,
    vetUnevaluatedProperties,
    vetInvalidPropertyName,
    vetAllOf,
    vetAnyOf,
    vetOneOf_NoMatch,
    vetOneOf_MultipleMatches,
    vetNot,
    vetUnresolvedReference,
    vetUnsupportedVocabulary,
    vetSchemaIsFalse,
    vetUnknown,
};
constexpr int kErrorTypeCount = 34;

// Enumerator name of a kind ("vetMaxLength"); "vetUnknown" for values outside the enumeration.
const char* ErrorTypeName(TErrorType type);

enum TLanguage : int { lang_enUS = 0, lang_ptBR = 1 };

struct TErrorMessage {
    std::string Error;
    std::string Hint;
};

class ITranslate {
public:
    virtual ~ITranslate() = default;
    virtual TErrorMessage GetMessage(TErrorType type) const = 0;
};
using ITranslatePtr = std::shared_ptr<const ITranslate>;

class TTranslate_enUS : public ITranslate {
public:
    TErrorMessage GetMessage(TErrorType type) const override;
};
class TTranslate_ptBR : public ITranslate {
public:
    TErrorMessage GetMessage(TErrorType type) const override;
};

// Raises EJsonSchemaError("Unsupported language: N") for any other value.
ITranslatePtr CreateTranslator(TLanguage language);

// One value for a placeholder of a message: a text ("%s") or an integer ("%d").
using TMessageParam = std::variant<std::string, std::int64_t>;

// printf-like formatting of the catalogue's texts: "%s" and "%d" take the next value in order,
// "%N:s" / "%N:d" take the value N (from 0), "%%" is a percent sign. Values that the text does not
// use are ignored; a placeholder without a value is left empty.
std::string FormatMessage(const std::string& text, const std::vector<TMessageParam>& params);

}  // namespace qvor::jsonschema
