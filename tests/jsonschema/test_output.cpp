// The output of a validation: findings (messages in both languages, hints, custom hints), hand-built findings and
// results, and the message catalogue.
#include <gtest/gtest.h>

#include "ValidateHelper.h"
#include "jsonschema/Utils.h"

using namespace qvor::jsonschema;
using qvor::json::Parse;

TEST(Validate, MaximumFindingInPortugueseAndEnglish) {
    Check r(R"({"$schema":"http://json-schema.org/draft-07/schema#","maximum":100})", "100.01", 0);
    ASSERT_EQ(r.errors.size(), 1u);
    const auto& e = r.errors[0];
    EXPECT_EQ(e->ErrorType(), vetMaximum);
    EXPECT_EQ(e->ErrorMessage(), "O valor excede o máximo permitido de 100");
    EXPECT_EQ(e->StandardHint(), "O valor deve ser menor ou igual a 100");
    EXPECT_EQ(e->SchemaPath(), "#/maximum");
    EXPECT_EQ(e->InstancePath(), "#");
    EXPECT_EQ(e->InstanceNode(), r.data.get());
    EXPECT_EQ(e->RootNode(), r.data.get());
    EXPECT_EQ(e->ParentNode(), r.data.get());
    EXPECT_EQ(e->SchemaNode(), r.schema.get());
    EXPECT_FALSE(r.result->IsValid());

    Check en(R"({"maximum":100})", "100.01", 2, nullptr, lang_enUS);
    ASSERT_EQ(en.errors.size(), 1u);
    EXPECT_EQ(en.errors[0]->ErrorMessage(), "The value exceeds the maximum allowed value of 100");
    EXPECT_EQ(en.errors[0]->StandardHint(), "Value must be less than or equal to 100");
}

TEST(Validate, LimitsUseDecimalCommaAndFifteenDigits) {
    Check r(R"({"minimum":0.5})", "0.25", 2);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0]->ErrorMessage(), "O valor é menor que o mínimo permitido de 0,5");
    EXPECT_EQ(FormatLimit(999999999999.0L), "999999999999");
    EXPECT_EQ(FormatLimit(2100), "2100");
    EXPECT_EQ(FormatLimit(0.1L + 0.2L), "0,3");
}

TEST(Validate, CustomHints) {
    const char* schema = R"({"properties":{"cpf":{"type":"string","maxLength":3},"nome":{"type":"string"}},
                             "required":["cpf","x"]})";
    Check r(schema, R"({"cpf":12345,"nome":1})", 2,
          R"({"cpf":{"vetInvalidType":"Informe o CPF como texto"},"nome":"Nome inválido"})");
    ASSERT_EQ(r.errors.size(), 3u) << r.Kinds();
    EXPECT_EQ(r.errors[0]->InstancePath(), "#.cpf");
    EXPECT_EQ(r.errors[0]->CustomHint(), "Informe o CPF como texto");
    EXPECT_EQ(r.errors[0]->EffectiveHint(), "Informe o CPF como texto");
    EXPECT_EQ(r.errors[1]->InstancePath(), "#.nome");
    EXPECT_EQ(r.errors[1]->CustomHint(), "Nome inválido");
    EXPECT_EQ(r.errors[2]->ErrorType(), vetRequiredPropertyMissing);
    EXPECT_EQ(r.errors[2]->CustomHint(), "");
    EXPECT_EQ(r.errors[2]->EffectiveHint(), r.errors[2]->StandardHint());
    // "vetUnknown" catches every segment the level does not name.
    Check u(R"({"properties":{"a":{"properties":{"b":{"type":"string"}}}}})", R"({"a":{"b":1}})", 2,
          R"({"vetUnknown":"Qualquer"})");
    ASSERT_EQ(u.errors.size(), 1u);
    EXPECT_EQ(u.errors[0]->CustomHint(), "Qualquer");
    EXPECT_EQ(u.errors[0]->ParentNode(), u.data->Find("a"));
    Check wrong(R"({"type":"string"})", "1", 2, "[1,2]");
    EXPECT_EQ(wrong.errors[0]->CustomHint(), "");
}

TEST(Findings, HandBuiltFindingAndResult) {
    auto e = std::make_shared<TError>();
    e->ErrorMessage("x").InstancePath("#.a");
    EXPECT_EQ(e->ErrorType(), vetInvalidType);
    EXPECT_EQ(e->SchemaPath(), "");
    EXPECT_EQ(e->InstanceNode(), nullptr);
    e->StandardHint("y");
    EXPECT_EQ(e->EffectiveHint(), "y");
    e->CustomHint("z");
    EXPECT_EQ(e->EffectiveHint(), "z");

    TValidationResult r;
    EXPECT_TRUE(r.IsValid());
    r.AddError(e).AddError(e);
    EXPECT_EQ(r.Errors().size(), 2u);
    EXPECT_FALSE(r.IsValid());
    r.AddAnnotation("", "x").AddAnnotation("format", "date");
    ASSERT_EQ(r.Annotations().size(), 1u);
    EXPECT_EQ(*r.Annotations().begin(), std::string("format\0date", 11));
    for (const char* p : {"#.a", ".a", "#/a", "/a/", "a", "##.a"}) r.AddEvaluatedProperty(p);
    r.AddEvaluatedProperty("");
    EXPECT_EQ(r.EvaluatedProperties().size(), 1u);
    EXPECT_EQ(*r.EvaluatedProperties().begin(), "/a");
    EXPECT_EQ(NormalizeEvaluatedProperty(" # "), "/");
    EXPECT_EQ(NormalizeEvaluatedProperty("#.a.b"), "/a/b");
    EXPECT_EQ(NormalizeEvaluatedProperty("a.b"), "/a.b");
    EXPECT_EQ(NormalizeEvaluatedProperty("#.list[0].name"), "/list[0]/name");
}

TEST(Catalogue, MessagesAndTranslator) {
    auto pt = CreateTranslator(lang_ptBR);
    auto m = pt->GetMessage(vetRequiredPropertyMissing);
    EXPECT_EQ(m.Error, "A propriedade obrigatória \"%s\" não foi encontrada no objeto");
    EXPECT_EQ(m.Hint, "Adicione a propriedade \"%s\" ao objeto com um valor válido");
    EXPECT_EQ(FormatMessage(m.Error, {std::string("cpf")}), "A propriedade obrigatória \"cpf\" não foi encontrada no objeto");
    auto en = CreateTranslator(lang_enUS);
    EXPECT_EQ(FormatMessage(en->GetMessage(vetAllOf).Error, {std::int64_t{2}}),
              "The value is not valid against all subschemas in \"allOf\". Failed at index 2.");
    auto mc = en->GetMessage(vetMaxContains);
    std::vector<TMessageParam> limitThenCount = {std::int64_t{2}, std::int64_t{5}};
    EXPECT_EQ(FormatMessage(mc.Error, limitThenCount),
              "The array contains 5 items that match the \"contains\" schema, exceeding the maximum of 2.");
    EXPECT_EQ(FormatMessage(mc.Hint, limitThenCount), "Remove excess matching items. The maximum allowed is 2.");
    EXPECT_EQ(pt->GetMessage(vetUnknown).Error, "Ocorreu um erro de validação desconhecido.");
    EXPECT_EQ(pt->GetMessage(static_cast<TErrorType>(40)).Hint, "Nenhuma dica disponível para este erro.");
    try {
        CreateTranslator(static_cast<TLanguage>(2));
        FAIL();
    } catch (const EJsonSchemaError& e) {
        EXPECT_STREQ(e.what(), "Unsupported language: 2");
    }
    // Both languages have every kind, with the same placeholders in the same order.
    auto placeholders = [](const std::string& t) {
        std::string p;
        for (std::size_t i = 0; i + 1 < t.size(); ++i)
            if (t[i] == '%') p += t.substr(i, t[i + 1] >= '0' && t[i + 1] <= '9' ? 4 : 2);
        return p;
    };
    for (int i = 0; i < kErrorTypeCount; ++i) {
        auto e = en->GetMessage(static_cast<TErrorType>(i)), p = pt->GetMessage(static_cast<TErrorType>(i));
        EXPECT_FALSE(e.Error.empty()) << i;
        EXPECT_FALSE(e.Hint.empty()) << i;
        EXPECT_FALSE(p.Error.empty()) << i;
        EXPECT_FALSE(p.Hint.empty()) << i;
        EXPECT_EQ(placeholders(e.Error), placeholders(p.Error)) << i;
        EXPECT_EQ(placeholders(e.Hint), placeholders(p.Hint)) << i;
    }
    EXPECT_EQ(pt->GetMessage(vetDependentRequired).Error,
              "A presença da propriedade \"%s\" requer que a(s) propriedade(s) \"%s\" também esteja(m) presente(s).");
    EXPECT_EQ(en->GetMessage(vetSchemaIsFalse).Hint,
              "The schema \"false\" prohibits any value. Validation will never pass at this point.");
    EXPECT_STREQ(ErrorTypeName(vetOneOf_MultipleMatches), "vetOneOf_MultipleMatches");
}
