#include <cstdio>

#include "jsonschema/Types.h"
#include "jsonschema/Validation.h"

namespace qvor::jsonschema {

namespace {

// The message and standard hint of every kind, in the order of TErrorType.
// In the two "contains" count messages the count is the second value and the limit the first.
const TErrorMessage kEnUS[kErrorTypeCount] = {
    {"The provided value does not match the expected type. Expected: \"%s\", found: \"%s\"",
     "Verify that the field value is formatted correctly for the \"%s\" type. For example, numeric values should not be enclosed in quotes"},  // vetInvalidType
    {"The value does not match any of the allowed values in the enumeration",
     "The value must be exactly one of the following: %s"},  // vetEnumValueMismatch
    {"The value does not match the expected constant value",
     "The value must be exactly equal to %s"},  // vetConstValueMismatch
    {"The value is not a multiple of %s",
     "Adjust the value so that it is divisible by %s without a remainder"},  // vetMultipleOf
    {"The value exceeds the maximum allowed value of %s",
     "Value must be less than or equal to %s"},  // vetMaximum
    {"The value is equal to or exceeds the maximum unique allowed of %s",
     "The value must be less than %s"},  // vetExclusiveMaximum
    {"The value is less than the minimum allowed value of %s",
     "Value must be greater than or equal to %s"},  // vetMinimum
    {"The value is equal to or less than the minimum unique allowed of %s",
     "The value must be greater than %s"},  // vetExclusiveMinimum
    {"The string contains more than the maximum of %d characters",
     "The string must have a maximum of %d characters"},  // vetMaxLength
    {"The string contains fewer than the minimum of %d characters",
     "The string must have at least %d characters"},  // vetMinLength
    {"The string does not match the required regular expression pattern: %s",
     "Check the format of the string to ensure it matches the expected regex pattern"},  // vetPattern
    {"The value does not match the expected format of \"%s\".",
     "Correct the value so that it follows the format \"%s\". For example, a date must be in the format \"YYYY-MM-DD\"."},  // vetInvalidFormat
    {"Array exceeds maximum of %d items",
     "The array must not contain more than %d items"},  // vetMaxItems
    {"The array is less than the minimum of %d items",
     "The array must contain at least %d items"},  // vetMinItems
    {"The array contains duplicate items. The item \"%s\" appears more than once",
     "Remove duplicate elements from the array to ensure each item is unique"},  // vetUniqueItems
    {"The array contains %1:d items that match the \"contains\" schema, exceeding the maximum of %0:d.",
     "Remove excess matching items. The maximum allowed is %0:d."},  // vetMaxContains
    {"The array contains %1:d items that match the \"contains\" schema, which is less than the minimum of %0:d.",
     "Add more matching items. The minimum required is %0:d."},  // vetMinContains
    {"The array does not contain any items that match the \"contains\" schema.",
     "Add at least one item to the array that is valid according to the schema specified in \"contains\"."},  // vetContains
    {"The array contains items not allowed starting at index %d.",
     "Remove the additional items or adjust the schema (using \"items\" or \"prefixItems\") to allow them."},  // vetUnevaluatedItems
    {"The object contains more than the maximum of %d properties",
     "The object must contain a maximum of %d properties"},  // vetMaxProperties
    {"The object contains fewer than the minimum of %d properties",
     "The object must contain at least %d properties"},  // vetMinProperties
    {"The required property \"%s\" was not found on the object",
     "Add property \"%s\" to the object with a valid value"},  // vetRequiredPropertyMissing
    {"The presence of the \"%s\" property requires that the \"%s\" property(s) also be present.",
     "When the \"%s\" property exists, ensure that the \"%s\" properties are also included in the object."},  // vetDependentRequired
    {"The object contains the disallowed property(s): %s.",
     "Remove the unspecified properties or adjust the schema (using \"properties\", \"patternProperties\", or \"additionalProperties\") to allow them."},  // vetUnevaluatedProperties
    {"The property name \"%s\" is not valid according to the \"propertyNames\" schema.",
     "Rename the property \"%s\" so that it matches the schema defined in \"propertyNames\"."},  // vetInvalidPropertyName
    {"The value is not valid against all subschemas in \"allOf\". Failed at index %d.",
     "The value must meet all conditions specified in the schemas within \"allOf\"."},  // vetAllOf
    {"The value is not valid against any of the subschemas in \"anyOf\".",
     "The value must meet at least one of the conditions specified in the schemas within \"anyOf\"."},  // vetAnyOf
    {"The value is not valid against any of the subschemas in \"oneOf\".",
     "The value must match exactly one of the schemas defined in \"oneOf\". Currently, it does not match any."},  // vetOneOf_NoMatch
    {"The value is valid against multiple sub-schemas in \"oneOf\".",
     "The value must match exactly one of the schemas defined in \"oneOf\". Currently, it matches more than one."},  // vetOneOf_MultipleMatches
    {"The value was successfully validated by the schema in \"not\", which is not allowed.",
     "The value must not be valid according to the schema specified within the \"not\" clause."},  // vetNot
    {"Could not find the reference \"%s\".",
     "Check if the reference name is correct."},  // vetUnresolvedReference
    {"The required vocabulary \"%s\" is not supported.",
     "Use only vocabularies supported by this validator or mark unknown vocabularies as optional."},  // vetUnsupportedVocabulary
    {"Validation failed because the schema is \"false\".",
     "The schema \"false\" prohibits any value. Validation will never pass at this point."},  // vetSchemaIsFalse
    {"An unknown validation error occurred.",
     "No hints available for this error."},  // vetUnknown
};
const TErrorMessage kPtBR[kErrorTypeCount] = {
    {"O valor fornecido não corresponde ao tipo esperado. Esperado: \"%s\", encontrado: \"%s\"",
     "Verifique se o valor do campo está formatado corretamente para o tipo \"%s\". Por exemplo, valores numéricos não devem estar entre aspas"},  // vetInvalidType
    {"O valor não corresponde a nenhum dos valores permitidos na enumeração",
     "O valor deve ser exatamente um dos seguintes: %s"},  // vetEnumValueMismatch
    {"O valor não corresponde ao valor constante esperado",
     "O valor deve ser exatamente igual a %s"},  // vetConstValueMismatch
    {"O valor não é um múltiplo de %s",
     "Ajuste o valor para que seja divisível por %s sem deixar resto"},  // vetMultipleOf
    {"O valor excede o máximo permitido de %s",
     "O valor deve ser menor ou igual a %s"},  // vetMaximum
    {"O valor é igual ou excede o máximo exclusivo permitido de %s",
     "O valor deve ser menor que %s"},  // vetExclusiveMaximum
    {"O valor é menor que o mínimo permitido de %s",
     "O valor deve ser maior ou igual a %s"},  // vetMinimum
    {"O valor é igual ou menor que o mínimo exclusivo permitido de %s",
     "O valor deve ser maior que %s"},  // vetExclusiveMinimum
    {"A string contém mais caracteres que o máximo de %d",
     "A string deve ter no máximo %d caracteres"},  // vetMaxLength
    {"A string contém menos caracteres que o mínimo de %d",
     "A string deve ter no mínimo %d caracteres"},  // vetMinLength
    {"A string não corresponde ao padrão de expressão regular exigido: %s",
     "Verifique o formato da string para garantir que corresponda ao padrão regex esperado"},  // vetPattern
    {"O valor não corresponde ao formato esperado de \"%s\".",
     "Corrija o valor para que siga o formato \"%s\". Por exemplo, uma data deve estar no formato \"AAAA-MM-DD\"."},  // vetInvalidFormat
    {"O array excede o máximo de %d itens",
     "O array não deve conter mais de %d itens"},  // vetMaxItems
    {"O array contém menos que o mínimo de %d itens",
     "O array deve conter pelo menos %d itens"},  // vetMinItems
    {"O array contém itens duplicados. O item \"%s\" aparece mais de uma vez",
     "Remova os elementos duplicados do array para garantir que cada item seja único"},  // vetUniqueItems
    {"O array contém %1:d itens que correspondem ao schema \"contains\", excedendo o máximo de %0:d.",
     "Remova os itens correspondentes em excesso. O máximo permitido é %0:d."},  // vetMaxContains
    {"O array contém %1:d itens que correspondem ao schema \"contains\", o que é menos que o mínimo de %0:d.",
     "Adicione mais itens correspondentes. O mínimo exigido é %0:d."},  // vetMinContains
    {"O array não contém nenhum item que corresponda ao schema de \"contains\".",
     "Adicione pelo menos um item ao array que seja válido de acordo com o schema especificado em \"contains\"."},  // vetContains
    {"O array contém itens não permitidos a partir do índice %d.",
     "Remova os itens adicionais ou ajuste o schema (usando \"items\" ou \"prefixItems\") para permiti-los."},  // vetUnevaluatedItems
    {"O objeto contém mais propriedades que o máximo de %d",
     "O objeto deve conter no máximo %d propriedades"},  // vetMaxProperties
    {"O objeto contém menos propriedades que o mínimo de %d",
     "O objeto deve conter pelo menos %d propriedades"},  // vetMinProperties
    {"A propriedade obrigatória \"%s\" não foi encontrada no objeto",
     "Adicione a propriedade \"%s\" ao objeto com um valor válido"},  // vetRequiredPropertyMissing
    {"A presença da propriedade \"%s\" requer que a(s) propriedade(s) \"%s\" também esteja(m) presente(s).",
     "Quando a propriedade \"%s\" existir, certifique-se de que as propriedades \"%s\" também sejam incluídas no objeto."},  // vetDependentRequired
    {"O objeto contém a(s) propriedade(s) não permitida(s): %s.",
     "Remova as propriedades não especificadas ou ajuste o schema (usando \"properties\", \"patternProperties\" ou \"additionalProperties\") para permiti-las."},  // vetUnevaluatedProperties
    {"O nome da propriedade \"%s\" não é válido de acordo com o schema de \"propertyNames\".",
     "Renomeie a propriedade \"%s\" para que ela corresponda ao schema definido em \"propertyNames\"."},  // vetInvalidPropertyName
    {"O valor não é válido contra todos os sub-schemas em \"allOf\". Falhou no índice %d.",
     "O valor deve atender a todas as condições especificadas nos schemas dentro de \"allOf\"."},  // vetAllOf
    {"O valor não é válido contra nenhum dos sub-schemas em \"anyOf\".",
     "O valor deve atender a pelo menos uma das condições especificadas nos schemas dentro de \"anyOf\"."},  // vetAnyOf
    {"O valor não é válido contra nenhum dos sub-schemas em \"oneOf\".",
     "O valor deve corresponder a exatamente um dos schemas definidos em \"oneOf\". Atualmente, não corresponde a nenhum."},  // vetOneOf_NoMatch
    {"O valor é válido contra múltiplos sub-schemas em \"oneOf\".",
     "O valor deve corresponder a exatamente um dos schemas definidos em \"oneOf\". Atualmente, corresponde a mais de um."},  // vetOneOf_MultipleMatches
    {"O valor foi validado com sucesso pelo schema em \"not\", o que não é permitido.",
     "O valor não deve ser válido de acordo com o schema especificado dentro da cláusula \"not\"."},  // vetNot
    {"Não foi possível encontrar a referência \"%s\".",
     "Verificar se o nome da referência está correto."},  // vetUnresolvedReference
    {"O vocabulário obrigatório \"%s\" não é suportado.",
     "Use apenas vocabulários suportados por este validador ou marque vocabulários desconhecidos como opcionais."},  // vetUnsupportedVocabulary
    {"A validação falhou porque o schema é \"false\".",
     "O schema \"false\" proíbe qualquer valor. A validação nunca passará neste ponto."},  // vetSchemaIsFalse
    {"Ocorreu um erro de validação desconhecido.",
     "Nenhuma dica disponível para este erro."},  // vetUnknown
};

const char* const kErrorTypeNames[kErrorTypeCount] = {
    "vetInvalidType", "vetEnumValueMismatch", "vetConstValueMismatch", "vetMultipleOf", "vetMaximum",
    "vetExclusiveMaximum", "vetMinimum", "vetExclusiveMinimum", "vetMaxLength", "vetMinLength", "vetPattern",
    "vetInvalidFormat", "vetMaxItems", "vetMinItems", "vetUniqueItems", "vetMaxContains", "vetMinContains",
    "vetContains", "vetUnevaluatedItems", "vetMaxProperties", "vetMinProperties", "vetRequiredPropertyMissing",
    "vetDependentRequired", "vetUnevaluatedProperties", "vetInvalidPropertyName", "vetAllOf", "vetAnyOf",
    "vetOneOf_NoMatch", "vetOneOf_MultipleMatches", "vetNot", "vetUnresolvedReference", "vetUnsupportedVocabulary",
    "vetSchemaIsFalse", "vetUnknown"};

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

TErrorMessage TTranslate_enUS::GetMessage(TErrorType type) const { return Lookup(kEnUS, type); }
TErrorMessage TTranslate_ptBR::GetMessage(TErrorType type) const { return Lookup(kPtBR, type); }

ITranslatePtr CreateTranslator(TLanguage language) {
    switch (language) {
        case lang_enUS: return std::make_shared<TTranslate_enUS>();
        case lang_ptBR: return std::make_shared<TTranslate_ptBR>();
    }
    throw EJsonSchemaError("Unsupported language: " + std::to_string(static_cast<int>(language)));
}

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
            std::size_t k = j, v = 0;
            while (k < text.size() && text[k] >= '0' && text[k] <= '9') v = v * 10 + (text[k++] - '0');
            if (k < text.size() && text[k] == ':') {
                index = v;
                explicitIndex = true;
                j = k + 1;
            }
        }
        if (j < text.size() && (text[j] == 's' || text[j] == 'd')) {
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
    std::size_t b = 0, e = property.size();
    while (b < e && static_cast<unsigned char>(property[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(property[e - 1]) <= 32) --e;
    std::string s = property.substr(b, e - b);
    if (s.empty() || s == "#") return "/";
    if (s.rfind("##", 0) == 0) s.erase(0, 1);
    auto dots = [](std::string t) {
        for (auto& ch : t)
            if (ch == '.') ch = '/';
        return "/" + t;
    };
    if (s.rfind("#/", 0) == 0) s.erase(0, 1);
    else if (s.rfind("#.", 0) == 0) s = dots(s.substr(2));
    else if (s[0] == '.') s = dots(s.substr(1));
    else if (s[0] == '#') s = "/" + s.substr(1);
    else if (s[0] != '/') s = "/" + s;
    std::size_t p;
    while ((p = s.find("//")) != std::string::npos) s.replace(p, 2, "/");
    if (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

IValidationResult& TValidationResult::AddAnnotation(const std::string& keyword, const std::string& value) {
    if (!keyword.empty()) FAnnotations.insert(keyword + std::string(1, '\0') + value);
    return *this;
}

IValidationResult& TValidationResult::AddEvaluatedProperty(const std::string& property) {
    if (!property.empty()) FEvaluatedProperties.insert(NormalizeEvaluatedProperty(property));
    return *this;
}

}  // namespace qvor::jsonschema
