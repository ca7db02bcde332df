// The output of a validation: findings (messages in both languages, hints, custom hints), hand-built findings and
// results, and the message catalogue.
#include <gtest/gtest.h>

#include "ValidateHelper.h"
#include "jsonschema/Utils.h"

using namespace qvor::jsonschema;
using qvor::json::Parse;

// One value above its limit gives exactly one finding. The test reads it field by field in
// Portuguese, the language Check uses when none is named, and then reads its texts again in
// English.
TEST(Validate, MaximumFindingInPortugueseAndEnglish) {
    Check r(R"({"$schema":"http://json-schema.org/draft-07/schema#","maximum":100})", "100.01", 0);
    // The assertion has to be fatal: the next line binds a reference to element 0, which an empty
    // list does not have.
    ASSERT_EQ(r.errors.size(), 1u);
    const auto& e = r.errors[0];
    EXPECT_EQ(e->ErrorType(), vetMaximum);
    // The limit is shown as "100", without decimals, although the value that broke it is 100.01.
    // The message names the limit and not the value.
    EXPECT_EQ(e->ErrorMessage(), "O valor excede o máximo permitido de 100");
    EXPECT_EQ(e->StandardHint(), "O valor deve ser menor ou igual a 100");
    // The two paths are written differently: the schema path separates its steps with "/", as in
    // "#/maximum", while the instance path uses ".", as in "#.cpf". A bare "#" is the root.
    EXPECT_EQ(e->SchemaPath(), "#/maximum");
    EXPECT_EQ(e->InstancePath(), "#");
    // Nodes are compared by address, so the finding points into the parsed document held by r and
    // not at a copy of it.
    EXPECT_EQ(e->InstanceNode(), r.data.get());
    EXPECT_EQ(e->RootNode(), r.data.get());
    // For a finding on the root itself the parent is the root again and not null. A nested value
    // reports the object that contains it, as the custom hint test shows with "a".
    EXPECT_EQ(e->ParentNode(), r.data.get());
    EXPECT_EQ(e->SchemaNode(), r.schema.get());
    EXPECT_FALSE(r.result->IsValid());

    // The same limit without "$schema", under another draft number, with no custom hints (nullptr)
    // and an explicit language. Only the texts change.
    Check en(R"({"maximum":100})", "100.01", 2, nullptr, lang_enUS);
    ASSERT_EQ(en.errors.size(), 1u);
    EXPECT_EQ(en.errors[0]->ErrorMessage(), "The value exceeds the maximum allowed value of 100");
    EXPECT_EQ(en.errors[0]->StandardHint(), "Value must be less than or equal to 100");
}

// Limits inside messages are written with a decimal comma, and FormatLimit does the same when
// called directly. It takes no language, so the comma does not depend on one.
TEST(Validate, LimitsUseDecimalCommaAndFifteenDigits) {
    Check r(R"({"minimum":0.5})", "0.25", 2);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0]->ErrorMessage(), "O valor é menor que o mínimo permitido de 0,5");
    // Twelve digits still fit within the precision, so the number is written out in full, with no
    // exponent and no trailing ",0".
    EXPECT_EQ(FormatLimit(999999999999.0L), "999999999999");
    // The zeros at the end of a whole number are kept. Trimming that ignored the decimal mark
    // would turn 2100 into 21.
    EXPECT_EQ(FormatLimit(2100), "2100");
    // The binary sum is not exactly 0.3. Rounding to fifteen significant digits hides the tiny
    // difference, so the text is "0,3" and not a long tail of digits.
    EXPECT_EQ(FormatLimit(0.1L + 0.2L), "0,3");
}

// Custom hints are a JSON document shaped like the instance. Under a property name there may be an
// object that maps kind names to hints, as for "cpf", or a plain string that serves whatever
// finding the property has, as for "nome".
TEST(Validate, CustomHints) {
    const char* schema = R"({"properties":{"cpf":{"type":"string","maxLength":3},"nome":{"type":"string"}},
                             "required":["cpf","x"]})";
    // Both properties hold numbers where strings are required, and "x" is absent although
    // required. That makes two type findings and one missing property.
    Check r(schema, R"({"cpf":12345,"nome":1})", 2,
          R"({"cpf":{"vetInvalidType":"Informe o CPF como texto"},"nome":"Nome inválido"})");
    // The count also shows that "maxLength" adds nothing for 12345: it has five digits against a
    // limit of 3, but it is a number, and the keyword measures strings only. The kinds are printed
    // on failure to show which finding is extra or absent.
    ASSERT_EQ(r.errors.size(), 3u) << r.Kinds();
    EXPECT_EQ(r.errors[0]->InstancePath(), "#.cpf");
    EXPECT_EQ(r.errors[0]->CustomHint(), "Informe o CPF como texto");
    // The effective hint is the custom one wherever there is one, even though the finding also has
    // a standard hint.
    EXPECT_EQ(r.errors[0]->EffectiveHint(), "Informe o CPF como texto");
    EXPECT_EQ(r.errors[1]->InstancePath(), "#.nome");
    EXPECT_EQ(r.errors[1]->CustomHint(), "Nome inválido");
    // The missing property is reported last, after the findings on the properties that are
    // present. The tests index into this list, so its order matters to them.
    EXPECT_EQ(r.errors[2]->ErrorType(), vetRequiredPropertyMissing);
    // Neither entry of the hints names this finding, so its custom hint is empty and the effective
    // hint falls back to the standard one.
    EXPECT_EQ(r.errors[2]->CustomHint(), "");
    EXPECT_EQ(r.errors[2]->EffectiveHint(), r.errors[2]->StandardHint());
    // "vetUnknown" catches every segment the level does not name.
    Check u(R"({"properties":{"a":{"properties":{"b":{"type":"string"}}}}})", R"({"a":{"b":1}})", 2,
          R"({"vetUnknown":"Qualquer"})");
    ASSERT_EQ(u.errors.size(), 1u);
    // The hints name neither "a" nor "b", yet the finding on "#.a.b" gets the text: the entry at
    // the top level is a plain string, and it serves the deeper segment as well.
    EXPECT_EQ(u.errors[0]->CustomHint(), "Qualquer");
    // The finding is on the value of "b", so its parent is the object stored under "a". The
    // address must be that of the node in the parsed document.
    EXPECT_EQ(u.errors[0]->ParentNode(), u.data->Find("a"));
    // Hints that are valid JSON but not an object are ignored. The array gives no hint and raises
    // no error, and the type finding is still reported.
    Check wrong(R"({"type":"string"})", "1", 2, "[1,2]");
    EXPECT_EQ(wrong.errors[0]->CustomHint(), "");
}

// The findings that an evaluation made apart hands back ("dependencies" with a schema) carry the caller's
// custom hints as well, in every draft.
TEST(Validate, CustomHintsReachSubEvaluations) {
    // The draft number goes into each failure message, because the same expectations run once per
    // draft and would otherwise not tell which one broke.
    for (int draft : {1, 2, 3, 4}) {
        // The presence of "cpf" triggers the dependent schema, which is applied to the whole
        // object and finds 12345 where a string is expected. The hint is looked up from the root
        // of the hints, under "cpf" and then the kind name.
        Check r(R"({"dependencies":{"cpf":{"properties":{"cpf":{"type":"string"}}}}})", R"({"cpf":12345})", draft,
                R"({"cpf":{"vetInvalidType":"Informe o CPF como texto"}})");
        // One finding and no more: the result of the inner evaluation is handed over once, with no
        // extra finding for "dependencies" itself.
        ASSERT_EQ(r.errors.size(), 1u) << draft << " " << r.Kinds();
        EXPECT_EQ(r.errors[0]->InstancePath(), "#.cpf");
        EXPECT_EQ(r.errors[0]->CustomHint(), "Informe o CPF como texto") << draft;
    }
}

// Findings and results can be built without a validation. Each accessor name serves twice: with an
// argument it sets the value and returns the object for chaining, and without one it reads the
// value.
TEST(Findings, HandBuiltFindingAndResult) {
    auto e = std::make_shared<TError>();
    e->ErrorMessage("x").InstancePath("#.a");
    // No kind was set, so the finding starts as vetInvalidType, the kind with value 0. Code that
    // builds findings by hand must set the kind when it means another.
    EXPECT_EQ(e->ErrorType(), vetInvalidType);
    EXPECT_EQ(e->SchemaPath(), "");
    // The node pointers of a hand-built finding are null until set, so whoever reads them cannot
    // count on a document behind every finding.
    EXPECT_EQ(e->InstanceNode(), nullptr);
    e->StandardHint("y");
    // The effective hint is worked out when it is read: it is "y" while only the standard hint
    // exists, and becomes "z" as soon as a custom hint is set, with the standard one left in
    // place.
    EXPECT_EQ(e->EffectiveHint(), "y");
    e->CustomHint("z");
    EXPECT_EQ(e->EffectiveHint(), "z");

    TValidationResult r;
    // A result starts out valid, and adding a finding is enough to make it invalid; there is no
    // separate flag to set here.
    EXPECT_TRUE(r.IsValid());
    // The same shared finding is added twice and counted twice. The list of findings keeps
    // duplicates, unlike the evaluated properties below.
    r.AddError(e).AddError(e);
    EXPECT_EQ(r.Errors().size(), 2u);
    EXPECT_FALSE(r.IsValid());
    // An annotation with an empty keyword is dropped, so just the second call leaves an entry.
    r.AddAnnotation("", "x").AddAnnotation("format", "date");
    ASSERT_EQ(r.Annotations().size(), 1u);
    // An annotation is stored as keyword, a zero character and value. The length 11 is 6 for
    // "format", 1 for the zero and 4 for "date"; without it the string would end at the zero and
    // hold "format" alone.
    EXPECT_EQ(*r.Annotations().begin(), std::string("format\0date", 11));
    // Six spellings of one path are all reduced to "/a" before they are stored, so the collection
    // ends up with one entry. For example "#.a" loses its "#" and its "." becomes "/", and "/a/"
    // loses its last slash.
    for (const char* p : {"#.a", ".a", "#/a", "/a/", "a", "##.a"}) r.AddEvaluatedProperty(p);
    // An empty path is ignored and not taken for the root, which would have added a second entry,
    // "/".
    r.AddEvaluatedProperty("");
    EXPECT_EQ(r.EvaluatedProperties().size(), 1u);
    EXPECT_EQ(*r.EvaluatedProperties().begin(), "/a");
    // Surrounding blanks are trimmed first, then the "#" is removed. What is left is empty and
    // stands for the root, "/".
    EXPECT_EQ(NormalizeEvaluatedProperty(" # "), "/");
    EXPECT_EQ(NormalizeEvaluatedProperty("#.a.b"), "/a/b");
    // Without a leading "." or "#." the dot belongs to the property name, so this is one property
    // called "a.b". With the prefix, as in the line before, the same dot separates two steps.
    EXPECT_EQ(NormalizeEvaluatedProperty("a.b"), "/a.b");
    // An array index stays attached to its property name: "list[0]" is one step, and only the dot
    // after the bracket turns into a slash.
    EXPECT_EQ(NormalizeEvaluatedProperty("#.list[0].name"), "/list[0]/name");
    // Dots are separators after a leading "." as after "#."; runs of "/" collapse in a path already rooted.
    for (const auto& [in, out] : std::vector<std::pair<std::string, std::string>>{
             {".a.b", "/a/b"}, {".list[0].name", "/list[0]/name"}, {"/a//b", "/a/b"}, {"//a", "/a"}, {"/a.b", "/a.b"}})
        EXPECT_EQ(NormalizeEvaluatedProperty(in), out) << in;
}

// The translator gives the raw templates of a kind, an error and a hint, and FormatMessage fills
// in the parameters. The test covers both steps, the fallback for an unknown kind and the refusal
// of an unknown language.
TEST(Catalogue, MessagesAndTranslator) {
    auto pt = CreateTranslator(lang_ptBR);
    auto m = pt->GetMessage(vetRequiredPropertyMissing);
    EXPECT_EQ(m.Error, "A propriedade obrigatória \"%s\" não foi encontrada no objeto");
    EXPECT_EQ(m.Hint, "Adicione a propriedade \"%s\" ao objeto com um valor válido");
    EXPECT_EQ(FormatMessage(m.Error, {std::string("cpf")}), "A propriedade obrigatória \"cpf\" não foi encontrada no objeto");
    auto en = CreateTranslator(lang_enUS);
    // Parameters may be text or 64-bit integers; the explicit std::int64_t chooses the integer
    // form.
    EXPECT_EQ(FormatMessage(en->GetMessage(vetAllOf).Error, {std::int64_t{2}}),
              "The value is not valid against all subschemas in \"allOf\". Failed at index 2.");
    auto mc = en->GetMessage(vetMaxContains);
    // The limit comes first and the count second, as the keyword passes them. The error has to
    // print 5 and then 2, so its template must pick its parameters by position and not simply in
    // the order given.
    std::vector<TMessageParam> limitThenCount = {std::int64_t{2}, std::int64_t{5}};
    EXPECT_EQ(FormatMessage(mc.Error, limitThenCount),
              "The array contains 5 items that match the \"contains\" schema, exceeding the maximum of 2.");
    // The hint gets the same two parameters but uses only the first, the limit. The spare
    // parameter is ignored.
    EXPECT_EQ(FormatMessage(mc.Hint, limitThenCount), "Remove excess matching items. The maximum allowed is 2.");
    EXPECT_EQ(pt->GetMessage(vetUnknown).Error, "Ocorreu um erro de validação desconhecido.");
    // The kinds run from 0 to 33, so 40 is not one of them. The lookup answers with the texts of
    // vetUnknown and does not throw.
    EXPECT_EQ(pt->GetMessage(static_cast<TErrorType>(40)).Hint, "Nenhuma dica disponível para este erro.");
    try {
        // A language outside the known ones is refused with an exception, unlike an unknown kind,
        // which gets a fallback text. FAIL is reached only if nothing was thrown.
        CreateTranslator(static_cast<TLanguage>(2));
        FAIL();
    } catch (const EJsonSchemaError& e) {
        EXPECT_STREQ(e.what(), "Unsupported language: 2");
    }
    // Both languages have every kind, with the same placeholders in the same order.
    auto placeholders = [](const std::string& t) {
        std::string p;
        // Comparing i + 1 with the size keeps t[i + 1] inside the string and also works for an
        // empty text, where size() - 1 would wrap round. A "%" followed by a digit counts as a
        // four-character placeholder, any other as two characters such as "%s".
        for (std::size_t i = 0; i + 1 < t.size(); ++i)
            if (t[i] == '%') p += t.substr(i, t[i + 1] >= '0' && t[i + 1] <= '9' ? 4 : 2);
        return p;
    };
    // The casts rely on the kinds being numbered from 0 without gaps. A kind added without its
    // texts shows up here by its number.
    for (int i = 0; i < kErrorTypeCount; ++i) {
        auto e = en->GetMessage(static_cast<TErrorType>(i)), p = pt->GetMessage(static_cast<TErrorType>(i));
        EXPECT_FALSE(e.Error.empty()) << i;
        EXPECT_FALSE(e.Hint.empty()) << i;
        EXPECT_FALSE(p.Error.empty()) << i;
        EXPECT_FALSE(p.Hint.empty()) << i;
        // A keyword passes one list of parameters whatever the language, so a translation that
        // reordered or dropped a placeholder would print a value in the wrong place.
        EXPECT_EQ(placeholders(e.Error), placeholders(p.Error)) << i;
        EXPECT_EQ(placeholders(e.Hint), placeholders(p.Hint)) << i;
    }
    EXPECT_EQ(pt->GetMessage(vetDependentRequired).Error,
              "A presença da propriedade \"%s\" requer que a(s) propriedade(s) \"%s\" também esteja(m) presente(s).");
    EXPECT_EQ(en->GetMessage(vetSchemaIsFalse).Hint,
              "The schema \"false\" prohibits any value. Validation will never pass at this point.");
    // The name is the spelling of the enumerator, the same form that custom hints use for their
    // keys. EXPECT_STREQ compares the characters; comparing the two pointers would say nothing
    // about the text.
    EXPECT_STREQ(ErrorTypeName(vetOneOf_MultipleMatches), "vetOneOf_MultipleMatches");
}

// The catalogue's texts, kind by kind and language by language, as the system has always written them. The two
// "contains" count messages name the count before the limit, while the keyword passes the limit first.
TEST(Catalogue, EveryKindReadsAsWrittenInBothLanguages) {
    // The expected texts of one kind. Their placeholders are plain "%s" and "%d", filled from left
    // to right as the sentence reads.
    struct Texts {
        // Must equal the position of the row in the table; the loop below checks it before it
        // compares any text.
        TErrorType kind;
        const char* enError;
        const char* enHint;
        const char* ptError;
        const char* ptHint;
    };
    // Rows follow the numeric order of the kinds. A new kind needs a row at its own position with
    // all four texts, or the size check or the order check stops the test.
    const Texts table[] = {
        {vetInvalidType,
         "The provided value does not match the expected type. Expected: \"%s\", found: \"%s\"",
         "Verify that the field value is formatted correctly for the \"%s\" type. For example, numeric values should not be enclosed in quotes",
         "O valor fornecido não corresponde ao tipo esperado. Esperado: \"%s\", encontrado: \"%s\"",
         "Verifique se o valor do campo está formatado corretamente para o tipo \"%s\". Por exemplo, valores numéricos não devem estar entre aspas"},
        {vetEnumValueMismatch,
         "The value does not match any of the allowed values in the enumeration",
         "The value must be exactly one of the following: %s",
         "O valor não corresponde a nenhum dos valores permitidos na enumeração",
         "O valor deve ser exatamente um dos seguintes: %s"},
        {vetConstValueMismatch,
         "The value does not match the expected constant value",
         "The value must be exactly equal to %s",
         "O valor não corresponde ao valor constante esperado",
         "O valor deve ser exatamente igual a %s"},
        {vetMultipleOf,
         "The value is not a multiple of %s",
         "Adjust the value so that it is divisible by %s without a remainder",
         "O valor não é um múltiplo de %s",
         "Ajuste o valor para que seja divisível por %s sem deixar resto"},
        {vetMaximum,
         "The value exceeds the maximum allowed value of %s",
         "Value must be less than or equal to %s",
         "O valor excede o máximo permitido de %s",
         "O valor deve ser menor ou igual a %s"},
        {vetExclusiveMaximum,
         "The value is equal to or exceeds the maximum unique allowed of %s",
         "The value must be less than %s",
         "O valor é igual ou excede o máximo exclusivo permitido de %s",
         "O valor deve ser menor que %s"},
        {vetMinimum,
         "The value is less than the minimum allowed value of %s",
         "Value must be greater than or equal to %s",
         "O valor é menor que o mínimo permitido de %s",
         "O valor deve ser maior ou igual a %s"},
        {vetExclusiveMinimum,
         "The value is equal to or less than the minimum unique allowed of %s",
         "The value must be greater than %s",
         "O valor é igual ou menor que o mínimo exclusivo permitido de %s",
         "O valor deve ser maior que %s"},
        {vetMaxLength,
         "The string contains more than the maximum of %d characters",
         "The string must have a maximum of %d characters",
         "A string contém mais caracteres que o máximo de %d",
         "A string deve ter no máximo %d caracteres"},
        {vetMinLength,
         "The string contains fewer than the minimum of %d characters",
         "The string must have at least %d characters",
         "A string contém menos caracteres que o mínimo de %d",
         "A string deve ter no mínimo %d caracteres"},
        {vetPattern,
         "The string does not match the required regular expression pattern: %s",
         "Check the format of the string to ensure it matches the expected regex pattern",
         "A string não corresponde ao padrão de expressão regular exigido: %s",
         "Verifique o formato da string para garantir que corresponda ao padrão regex esperado"},
        {vetInvalidFormat,
         "The value does not match the expected format of \"%s\".",
         "Correct the value so that it follows the format \"%s\". For example, a date must be in the format \"YYYY-MM-DD\".",
         "O valor não corresponde ao formato esperado de \"%s\".",
         "Corrija o valor para que siga o formato \"%s\". Por exemplo, uma data deve estar no formato \"AAAA-MM-DD\"."},
        {vetMaxItems,
         "Array exceeds maximum of %d items",
         "The array must not contain more than %d items",
         "O array excede o máximo de %d itens",
         "O array não deve conter mais de %d itens"},
        {vetMinItems,
         "The array is less than the minimum of %d items",
         "The array must contain at least %d items",
         "O array contém menos que o mínimo de %d itens",
         "O array deve conter pelo menos %d itens"},
        {vetUniqueItems,
         "The array contains duplicate items. The item \"%s\" appears more than once",
         "Remove duplicate elements from the array to ensure each item is unique",
         "O array contém itens duplicados. O item \"%s\" aparece mais de uma vez",
         "Remova os elementos duplicados do array para garantir que cada item seja único"},
        {vetMaxContains,
         "The array contains %d items that match the \"contains\" schema, exceeding the maximum of %d.",
         "Remove excess matching items. The maximum allowed is %d.",
         "O array contém %d itens que correspondem ao schema \"contains\", excedendo o máximo de %d.",
         "Remova os itens correspondentes em excesso. O máximo permitido é %d."},
        {vetMinContains,
         "The array contains %d items that match the \"contains\" schema, which is less than the minimum of %d.",
         "Add more matching items. The minimum required is %d.",
         "O array contém %d itens que correspondem ao schema \"contains\", o que é menos que o mínimo de %d.",
         "Adicione mais itens correspondentes. O mínimo exigido é %d."},
        {vetContains,
         "The array does not contain any items that match the \"contains\" schema.",
         "Add at least one item to the array that is valid according to the schema specified in \"contains\".",
         "O array não contém nenhum item que corresponda ao schema de \"contains\".",
         "Adicione pelo menos um item ao array que seja válido de acordo com o schema especificado em \"contains\"."},
        {vetUnevaluatedItems,
         "The array contains items not allowed starting at index %d.",
         "Remove the additional items or adjust the schema (using \"items\" or \"prefixItems\") to allow them.",
         "O array contém itens não permitidos a partir do índice %d.",
         "Remova os itens adicionais ou ajuste o schema (usando \"items\" ou \"prefixItems\") para permiti-los."},
        {vetMaxProperties,
         "The object contains more than the maximum of %d properties",
         "The object must contain a maximum of %d properties",
         "O objeto contém mais propriedades que o máximo de %d",
         "O objeto deve conter no máximo %d propriedades"},
        {vetMinProperties,
         "The object contains fewer than the minimum of %d properties",
         "The object must contain at least %d properties",
         "O objeto contém menos propriedades que o mínimo de %d",
         "O objeto deve conter pelo menos %d propriedades"},
        {vetRequiredPropertyMissing,
         "The required property \"%s\" was not found on the object",
         "Add property \"%s\" to the object with a valid value",
         "A propriedade obrigatória \"%s\" não foi encontrada no objeto",
         "Adicione a propriedade \"%s\" ao objeto com um valor válido"},
        {vetDependentRequired,
         "The presence of the \"%s\" property requires that the \"%s\" property(s) also be present.",
         "When the \"%s\" property exists, ensure that the \"%s\" properties are also included in the object.",
         "A presença da propriedade \"%s\" requer que a(s) propriedade(s) \"%s\" também esteja(m) presente(s).",
         "Quando a propriedade \"%s\" existir, certifique-se de que as propriedades \"%s\" também sejam incluídas no objeto."},
        {vetUnevaluatedProperties,
         "The object contains the disallowed property(s): %s.",
         "Remove the unspecified properties or adjust the schema (using \"properties\", \"patternProperties\", or \"additionalProperties\") to allow them.",
         "O objeto contém a(s) propriedade(s) não permitida(s): %s.",
         "Remova as propriedades não especificadas ou ajuste o schema (usando \"properties\", \"patternProperties\" ou \"additionalProperties\") para permiti-las."},
        {vetInvalidPropertyName,
         "The property name \"%s\" is not valid according to the \"propertyNames\" schema.",
         "Rename the property \"%s\" so that it matches the schema defined in \"propertyNames\".",
         "O nome da propriedade \"%s\" não é válido de acordo com o schema de \"propertyNames\".",
         "Renomeie a propriedade \"%s\" para que ela corresponda ao schema definido em \"propertyNames\"."},
        {vetAllOf,
         "The value is not valid against all subschemas in \"allOf\". Failed at index %d.",
         "The value must meet all conditions specified in the schemas within \"allOf\".",
         "O valor não é válido contra todos os sub-schemas em \"allOf\". Falhou no índice %d.",
         "O valor deve atender a todas as condições especificadas nos schemas dentro de \"allOf\"."},
        {vetAnyOf,
         "The value is not valid against any of the subschemas in \"anyOf\".",
         "The value must meet at least one of the conditions specified in the schemas within \"anyOf\".",
         "O valor não é válido contra nenhum dos sub-schemas em \"anyOf\".",
         "O valor deve atender a pelo menos uma das condições especificadas nos schemas dentro de \"anyOf\"."},
        {vetOneOf_NoMatch,
         "The value is not valid against any of the subschemas in \"oneOf\".",
         "The value must match exactly one of the schemas defined in \"oneOf\". Currently, it does not match any.",
         "O valor não é válido contra nenhum dos sub-schemas em \"oneOf\".",
         "O valor deve corresponder a exatamente um dos schemas definidos em \"oneOf\". Atualmente, não corresponde a nenhum."},
        {vetOneOf_MultipleMatches,
         "The value is valid against multiple sub-schemas in \"oneOf\".",
         "The value must match exactly one of the schemas defined in \"oneOf\". Currently, it matches more than one.",
         "O valor é válido contra múltiplos sub-schemas em \"oneOf\".",
         "O valor deve corresponder a exatamente um dos schemas definidos em \"oneOf\". Atualmente, corresponde a mais de um."},
        {vetNot,
         "The value was successfully validated by the schema in \"not\", which is not allowed.",
         "The value must not be valid according to the schema specified within the \"not\" clause.",
         "O valor foi validado com sucesso pelo schema em \"not\", o que não é permitido.",
         "O valor não deve ser válido de acordo com o schema especificado dentro da cláusula \"not\"."},
        {vetUnresolvedReference,
         "Could not find the reference \"%s\".",
         "Check if the reference name is correct.",
         "Não foi possível encontrar a referência \"%s\".",
         "Verificar se o nome da referência está correto."},
        {vetUnsupportedVocabulary,
         "The required vocabulary \"%s\" is not supported.",
         "Use only vocabularies supported by this validator or mark unknown vocabularies as optional.",
         "O vocabulário obrigatório \"%s\" não é suportado.",
         "Use apenas vocabulários suportados por este validador ou marque vocabulários desconhecidos como opcionais."},
        {vetSchemaIsFalse,
         "Validation failed because the schema is \"false\".",
         "The schema \"false\" prohibits any value. Validation will never pass at this point.",
         "A validação falhou porque o schema é \"false\".",
         "O schema \"false\" proíbe qualquer valor. A validação nunca passará neste ponto."},
        {vetUnknown,
         "An unknown validation error occurred.",
         "No hints available for this error.",
         "Ocorreu um erro de validação desconhecido.",
         "Nenhuma dica disponível para este erro."},
    };
    // Fatal, because the loop runs to kErrorTypeCount: with a row too few it would read past the
    // end of the table, and a row too many would never be compared.
    ASSERT_EQ(sizeof table / sizeof table[0], static_cast<std::size_t>(kErrorTypeCount));
    auto en = CreateTranslator(lang_enUS), pt = CreateTranslator(lang_ptBR);
    // Two different letters make a swap visible: if the parameters changed places, "X" would
    // appear where "Y" is expected.
    const std::vector<TMessageParam> given = {std::string("X"), std::string("Y")};
    for (int i = 0; i < kErrorTypeCount; ++i) {
        const Texts& t = table[i];
        // A row out of place stops the test here, with one clear failure and not a series of text
        // mismatches for the wrong kinds.
        ASSERT_EQ(t.kind, static_cast<TErrorType>(i));
        const bool countFirst = t.kind == vetMaxContains || t.kind == vetMinContains;
        // For the two count messages the expected text reads its values in sentence order, so it
        // needs {"Y", "X"}: "contains Y items" and then "maximum of X". The catalogue gets {"X",
        // "Y"}, limit first, and must arrive at the same sentence.
        const std::vector<TMessageParam> shown =
            countFirst ? std::vector<TMessageParam>{given[1], given[0]} : given;
        const TErrorMessage e = en->GetMessage(t.kind), p = pt->GetMessage(t.kind);
        // Both sides go through FormatMessage, so what is compared is the finished sentence and
        // not the way the catalogue writes its placeholders.
        EXPECT_EQ(FormatMessage(e.Error, given), FormatMessage(t.enError, shown)) << ErrorTypeName(t.kind);
        // The hints take the parameters unswapped for every kind, since the hints of the two count
        // messages name only the limit, which is the first parameter.
        EXPECT_EQ(FormatMessage(e.Hint, given), FormatMessage(t.enHint, given)) << ErrorTypeName(t.kind);
        EXPECT_EQ(FormatMessage(p.Error, given), FormatMessage(t.ptError, shown)) << ErrorTypeName(t.kind);
        EXPECT_EQ(FormatMessage(p.Hint, given), FormatMessage(t.ptHint, given)) << ErrorTypeName(t.kind);
    }
}
