// References, combinators, object and array applicators, unevaluated keywords.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ValidateHelper.h"

using namespace qvor::jsonschema;

TEST(References, FragmentIdsPointersAndUnresolved) {
    Check anchor(R"({"properties":{"entidade":{"$id":"#root/descritor/entidade","type":"string"},
                   "copia":{"$ref":"#root/descritor/entidade"}}})", R"({"copia":1})", 2);
    ASSERT_EQ(anchor.errors.size(), 1u) << anchor.Kinds();
    EXPECT_EQ(anchor.errors[0]->ErrorType(), vetInvalidType);
    EXPECT_EQ(anchor.errors[0]->InstancePath(), "#.copia");

    Check slash(R"({"definitions":{"a/b":{"type":"string"}},"$ref":"#/definitions/a~1b"})", "1", 2);
    ASSERT_EQ(slash.errors.size(), 1u);
    EXPECT_EQ(slash.errors[0]->ErrorType(), vetInvalidType);
    EXPECT_EQ(slash.errors[0]->SchemaPath().substr(slash.errors[0]->SchemaPath().find('#')), "#/definitions/a~1b/type");

    Check missing(R"({"definitions":{"a":{}},"$ref":"#/definitions/nao"})", "1", 2, nullptr, lang_enUS);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0]->ErrorType(), vetUnresolvedReference);
    const std::string& m = missing.errors[0]->ErrorMessage();
    EXPECT_EQ(m.rfind("Could not find the reference \"urn:uuid:", 0), 0u) << m;
    EXPECT_NE(m.find("#/definitions/nao\"."), std::string::npos) << m;

    Check plus(R"({"definitions":{"a b":{"type":"string"}},"$ref":"#/definitions/a+b"})", "1", 2);
    EXPECT_EQ(plus.Count(vetInvalidType), 1u);

    Check idBase(R"({"properties":{"p":{"$id":"http://x/y.json","definitions":{"a":{"type":"string"}},
                   "properties":{"q":{"$ref":"#/definitions/a"}}}}})", R"({"p":{"q":1}})", 2);
    EXPECT_EQ(idBase.Count(vetInvalidType), 1u) << idBase.Kinds();

    Check items(R"({"items":[{"type":"string"}],"properties":{"x":{"$ref":"#/items/0"},"y":{"$ref":"#/items/-1"}}})",
              R"({"x":1,"y":1})", 2);
    EXPECT_EQ(items.Count(vetInvalidType), 1u);
    EXPECT_EQ(items.Count(vetUnresolvedReference), 1u);
}

TEST(References, DepthAndCycleGuards) {
    // 101 nested references: the 101st is refused with the depth text.
    std::string schema = R"({"definitions":{)";
    for (int i = 0; i < 101; ++i) schema += "\"d" + std::to_string(i) + "\":{\"$ref\":\"#/definitions/d" + std::to_string(i + 1) + "\"},";
    schema += R"("d101":{"type":"string"}},"$ref":"#/definitions/d0"})";
    Check deep(schema, "1", 2, nullptr, lang_enUS);
    ASSERT_EQ(deep.errors.size(), 1u) << deep.Kinds();
    EXPECT_EQ(deep.errors[0]->ErrorType(), vetUnresolvedReference);
    EXPECT_NE(deep.errors[0]->ErrorMessage().find("Maximum call stack size exceeded while resolving reference \""),
              std::string::npos)
        << deep.errors[0]->ErrorMessage();
    // 100 nested references still resolve.
    std::string ok = R"({"definitions":{)";
    for (int i = 0; i < 99; ++i) ok += "\"d" + std::to_string(i) + "\":{\"$ref\":\"#/definitions/d" + std::to_string(i + 1) + "\"},";
    ok += R"("d99":{"type":"string"}},"$ref":"#/definitions/d0"})";
    Check hundred(ok, "1", 2);
    ASSERT_EQ(hundred.errors.size(), 1u);
    EXPECT_EQ(hundred.errors[0]->ErrorType(), vetInvalidType);
    // The boundary itself: a chain of exactly 100 references reaches its target, one of exactly 101 does not.
    for (const auto& [count, reached] : std::vector<std::pair<int, bool>>{{100, true}, {101, false}}) {
        std::string chain = R"({"definitions":{)";
        for (int i = 0; i + 1 < count; ++i)
            chain += "\"d" + std::to_string(i) + "\":{\"$ref\":\"#/definitions/d" + std::to_string(i + 1) + "\"},";
        chain += "\"d" + std::to_string(count - 1) + R"(":{"type":"string"}},"$ref":"#/definitions/d0"})";
        Check c(chain, "1", 2, nullptr, lang_enUS);
        ASSERT_EQ(c.errors.size(), 1u) << count << " " << c.Kinds();
        EXPECT_EQ(c.errors[0]->ErrorType(), reached ? vetInvalidType : vetUnresolvedReference) << count;
        if (!reached) {
            EXPECT_EQ(c.errors[0]->ErrorMessage().rfind("Could not find the reference \"Maximum call stack size exceeded "
                                                        "while resolving reference \"", 0), 0u)
                << c.errors[0]->ErrorMessage();
        }
    }

    Check cyclic(R"({"definitions":{"a":{"$ref":"#/definitions/b"},"b":{"$ref":"#/definitions/a"}},"$ref":"#/definitions/a"})",
               "1", 2, nullptr, lang_enUS);
    ASSERT_EQ(cyclic.errors.size(), 1u);
    EXPECT_NE(cyclic.errors[0]->ErrorMessage().find("while resolving cyclic reference \""), std::string::npos);
    EXPECT_NE(cyclic.errors[0]->ErrorMessage().find("#/definitions/a|#"), std::string::npos);

    // A cycle through a combinator, which evaluates apart, ends too.
    Check viaAllOf(R"({"allOf":[{"$ref":"#"}]})", "1", 4);
    EXPECT_FALSE(viaAllOf.result->IsValid());
    // Recursion that follows the instance is evaluated once per location.
    Check tree(R"({"type":"object","properties":{"filho":{"$ref":"#"}},"required":["v"]})",
             R"({"v":1,"filho":{"v":2,"filho":{}}})", 2);
    ASSERT_EQ(tree.errors.size(), 1u) << tree.Kinds();
    EXPECT_EQ(tree.errors[0]->InstancePath(), "#.filho.filho");
}

TEST(References, OtherDraftsAndMetaSchemas) {
    // A draft-07 schema referring to a 2020-12 resource is evaluated as a separate 2020-12 validation.
    Check apart(R"({"properties":{"a":{"$ref":"http://x/s.json"}},
                  "definitions":{"s":{"$id":"http://x/s.json","$schema":"https://json-schema.org/draft/2020-12/schema",
                  "type":"string"}}})", R"({"a":1})", 2);
    EXPECT_EQ(apart.Count(vetInvalidType), 1u) << apart.Kinds();
    // The bundled meta-schemas resolve without network.
    Check meta(R"({"$ref":"http://json-schema.org/draft-07/schema#"})", R"({"type":5})", 2);
    EXPECT_FALSE(meta.result->IsValid());
    Check metaOk(R"({"$ref":"http://json-schema.org/draft-07/schema#"})", R"({"type":"string"})", 2);
    EXPECT_TRUE(metaOk.result->IsValid()) << metaOk.Kinds();
    Check meta2020(R"({"$schema":"https://json-schema.org/draft/2020-12/schema",
                     "$ref":"https://json-schema.org/draft/2020-12/schema"})", R"({"minLength":-1})", 0);
    EXPECT_FALSE(meta2020.result->IsValid());
    Check meta2020ok(R"({"$schema":"https://json-schema.org/draft/2020-12/schema",
                       "$ref":"https://json-schema.org/draft/2020-12/schema"})",
                   R"({"properties":{"a":{"type":"string"}},"$defs":{}})", 0);
    EXPECT_TRUE(meta2020ok.result->IsValid()) << meta2020ok.Kinds();
    Check remote(R"({"$ref":"http://example.com/nada.json"})", "1", 2);
    EXPECT_EQ(remote.Count(vetUnresolvedReference), 1u);
}

// A reference into a resource of another draft is validated apart, under that resource's draft: a draft-07
// resource seen from 2020-12 ignores "dependentRequired"; from draft-07, a valid 2019-09 target is checked for
// its "dependentRequired" once more (a "$ref" of its own may have hidden it), an invalid one keeps its own
// finding only; the members the separate validation evaluated are covered at the referring level, but for a
// member whose name is empty.
TEST(References, ApartValidationOfAnotherDraft) {
    struct Case {
        const char* schema;
        const char* data;
        int draft;
        const char* kinds;
    };
    const Case cases[] = {
        {R"({"$ref":"http://x/s.json","$defs":{"s":{"$id":"http://x/s.json",
            "$schema":"http://json-schema.org/draft-07/schema#","dependentRequired":{"a":["b"]}}}})",
         R"({"a":1})", 4, ""},
        {R"({"$ref":"http://x/s.json#/$defs/t","definitions":{"s":{"$id":"http://x/s.json",
            "$schema":"https://json-schema.org/draft/2019-09/schema","$defs":{"t":{
            "$schema":"http://json-schema.org/draft-07/schema#","$ref":"#/$defs/e","dependentRequired":{"a":["b"]},
            "$defs":{"e":{}}}}}}})",
         R"({"a":1})", 2, "vetDependentRequired@#@# "},
        {R"({"$ref":"http://x/s.json","definitions":{"s":{"$id":"http://x/s.json",
            "$schema":"https://json-schema.org/draft/2019-09/schema","dependentRequired":{"a":["b"]}}}})",
         R"({"a":1})", 2, "vetDependentRequired@#@# "},
        {R"({"$ref":"http://x/s.json","additionalProperties":false,"$defs":{"s":{"$id":"http://x/s.json",
            "$schema":"https://json-schema.org/draft/2019-09/schema","properties":{"a":true}}}})",
         R"({"a":1})", 4, ""},
        {R"({"$ref":"http://x/s.json","additionalProperties":false,"$defs":{"s":{"$id":"http://x/s.json",
            "$schema":"https://json-schema.org/draft/2019-09/schema","properties":{"":true}}}})",
         R"({"":1})", 4, "vetSchemaIsFalse@#/@#/additionalProperties "},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.schema, c.data, c.draft).Kinds(), c.kinds) << c.schema;
}

TEST(References, RecursiveAndDynamic) {
    Check rec(R"({"$schema":"https://json-schema.org/draft/2019-09/schema","$recursiveAnchor":true,
                "type":"object","properties":{"f":{"$recursiveRef":"#"}},"required":["v"]})",
            R"({"v":1,"f":{}})", 0);
    EXPECT_EQ(rec.Count(vetRequiredPropertyMissing), 1u) << rec.Kinds();
    Check dyn(R"({"$schema":"https://json-schema.org/draft/2020-12/schema","$dynamicAnchor":"node",
                "type":"object","properties":{"f":{"$dynamicRef":"#node"}},"required":["v"]})",
            R"({"v":1,"f":{"f":{}}})", 0);
    EXPECT_EQ(dyn.Count(vetRequiredPropertyMissing), 2u) << dyn.Kinds();
    // A branch of "anyOf" or "allOf" walks on the levels that led to it: the outermost anchor is found from it.
    struct Case {
        const char* schema;
        const char* data;
        bool valid;
    };
    const char* recursive = R"({"$schema":"https://json-schema.org/draft/2019-09/schema","$id":"http://t.test/r.json",
        "$recursiveAnchor":true,"anyOf":[{"type":"integer"},{"allOf":[{"$ref":"o.json"}]}],
        "$defs":{"o":{"$id":"o.json","$recursiveAnchor":true,"type":"object","additionalProperties":{"$recursiveRef":"#"}}}})";
    const char* dynamic = R"({"$schema":"https://json-schema.org/draft/2020-12/schema","$id":"http://t.test/d.json",
        "$dynamicAnchor":"n","anyOf":[{"type":"integer"},{"allOf":[{"$ref":"o.json"}]}],
        "$defs":{"o":{"$id":"o.json","$dynamicAnchor":"n","type":"object","additionalProperties":{"$dynamicRef":"#n"}}}})";
    const Case cases[] = {{recursive, R"({"a":1})", true}, {recursive, R"({"a":{"b":2}})", true},
                          {recursive, R"({"a":"x"})", false}, {dynamic, R"({"a":1})", true},
                          {dynamic, R"({"a":{"b":2}})", true}, {dynamic, R"({"a":"x"})", false}};
    for (const auto& c : cases) {
        Check r(c.schema, c.data, 0);
        EXPECT_EQ(r.result->IsValid(), c.valid) << c.schema << " " << c.data << " " << r.Kinds();
    }
}

namespace {
class LocalFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/jsonschema_remotes_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        std::filesystem::create_directories(dir_ / "baseUriChangeFolder");
        std::ofstream(dir_ / "baseUriChangeFolder" / "folderInteger.json") << R"({"type":"integer"})";
        std::ofstream(dir_ / "segredo.json") << R"({"type":"string"})";
        AddLocalSchemaFolder("http://localhost:1234/", dir_);
    }
    void TearDown() override {
        ClearLocalSchemaFolders();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};
}  // namespace

TEST_F(LocalFolderTest, MapsBaseToFolderIgnoringCaseAndConfined) {
    Check ok(R"({"$ref":"http://localhost:1234/BaseUriChangeFolder/folderinteger.json"})", "\"x\"", 2);
    EXPECT_EQ(ok.Count(vetInvalidType), 1u) << ok.Kinds();
    Check fine(R"({"$ref":"http://localhost:1234/baseUriChangeFolder/folderInteger.json"})", "1", 2);
    EXPECT_TRUE(fine.result->IsValid());
    // Escaping the folder is refused: the reference stays unresolved.
    Check escape(R"({"$ref":"http://localhost:1234/baseUriChangeFolder/%2e%2e/segredo.json"})", "1", 2);
    EXPECT_EQ(escape.Count(vetUnresolvedReference), 1u);
    Check dots(R"({"$ref":"http://localhost:1234/x/../segredo.json"})", "1", 2);
    // Dot segments are removed when the reference is resolved, so the lookup stays inside the folder.
    EXPECT_EQ(dots.Count(vetInvalidType), 1u) << dots.Kinds();
}

TEST(Combinators, AllOfAnyOfOneOfNot) {
    Check all(R"({"allOf":[{"type":"string"},{"minLength":5}]})", "7", 2, nullptr, lang_enUS);
    ASSERT_EQ(all.errors.size(), 1u);
    EXPECT_EQ(all.errors[0]->ErrorType(), vetAllOf);
    EXPECT_EQ(all.errors[0]->ErrorMessage(), "The value is not valid against all subschemas in \"allOf\". Failed at index 0.");
    EXPECT_EQ(all.errors[0]->SchemaPath(), "#");
    Check all1(R"({"allOf":[{},{"type":"string"},{"minimum":3}]})", "1", 2, nullptr, lang_enUS);
    ASSERT_EQ(all1.errors.size(), 1u);
    EXPECT_NE(all1.errors[0]->ErrorMessage().find("index 1."), std::string::npos);
    EXPECT_EQ(Check(R"({"anyOf":[{"type":"string"},{"type":"number"}]})", "true", 2).Count(vetAnyOf), 1u);
    EXPECT_TRUE(Check(R"({"anyOf":[{"type":"string"},{"type":"number"}]})", "5", 2).result->IsValid());
    Check many(R"({"oneOf":[{"type":"number"},{"minimum":2}]})", "3", 2);
    ASSERT_EQ(many.errors.size(), 1u);
    EXPECT_EQ(many.errors[0]->ErrorType(), vetOneOf_MultipleMatches);
    EXPECT_TRUE(Check(R"({"oneOf":[{"type":"number"},{"minimum":2}]})", "1", 2).result->IsValid());
    EXPECT_EQ(Check(R"({"oneOf":[{"type":"number"},{"type":"boolean"}]})", "\"x\"", 2).Count(vetOneOf_NoMatch), 1u);
    EXPECT_EQ(Check(R"({"not":{"type":"string"}})", "\"a\"", 2).Count(vetNot), 1u);
    EXPECT_TRUE(Check(R"({"not":{"type":"string"}})", "1", 2).result->IsValid());
}

TEST(Combinators, IfThenElse) {
    const char* s = R"({"if":{"minimum":10},"then":{"multipleOf":2},"else":{"maximum":0}})";
    for (int draft : {1, 2, 3, 4}) {
        Check t(s, "11", draft);
        ASSERT_EQ(t.errors.size(), 1u) << draft << t.Kinds();
        EXPECT_EQ(t.errors[0]->ErrorType(), vetMultipleOf);
        EXPECT_EQ(t.errors[0]->SchemaPath(), "#/then/multipleOf");
        Check e(s, "5", draft);
        ASSERT_EQ(e.errors.size(), 1u);
        EXPECT_EQ(e.errors[0]->ErrorType(), vetMaximum);
        EXPECT_TRUE(Check(s, "12", draft).result->IsValid());
    }
    EXPECT_TRUE(Check(R"({"then":false,"else":false})", "1", 2).result->IsValid());
    // "then" and "else" without "if" evaluate nothing, also where the document is walked for another finding.
    for (int draft : {1, 2, 3, 4}) {
        Check r(R"({"then":false,"else":false,"minimum":2})", "1", draft);
        EXPECT_EQ(r.Kinds(), "vetMinimum@#@#/minimum ") << draft;
    }
}

// What a passing branch evaluated reaches the result; a failing branch and "not" hand nothing on. Draft-07's
// "if" carries no location; draft-06 evaluates "if" as 2019-09 does.
TEST(Combinators, WhatPassingBranchesEvaluatedReachesTheResult) {
    struct Case {
        int draft;
        const char* schema;
        const char* data;
        bool noted;
    };
    const char* conditional = R"({"if":{"properties":{"a":{}},"maxProperties":1}})";
    const Case cases[] = {
        {1, conditional, R"({"a":1})", true},
        {2, conditional, R"({"a":1})", false},
        {3, conditional, R"({"a":1})", true},
        {4, conditional, R"({"a":1})", true},
        {1, conditional, R"({"a":1,"b":2})", false},
        {2, conditional, R"({"a":1,"b":2})", false},
        {3, conditional, R"({"a":1,"b":2})", false},
        {4, conditional, R"({"a":1,"b":2})", false},
        {4, R"({"allOf":[{},{"properties":{"a":{}}}]})", R"({"a":1})", true},
        {4, R"({"anyOf":[{"properties":{"a":{}}},{}]})", R"({"a":1})", true},
        {4, R"({"anyOf":[{"properties":{"a":{}},"required":["b"]},{}]})", R"({"a":1})", false},
        {4, R"({"oneOf":[{"required":["b"]},{"properties":{"a":{}}}]})", R"({"a":1})", true},
        {2, R"({"oneOf":[{"required":["b"]},{"properties":{"a":{}}}]})", R"({"a":1})", true},
        {4, R"({"oneOf":[{"properties":{"a":{}}},{"properties":{"a":{}},"required":["b"]}]})", R"({"a":1})", true},
        {4, R"({"not":{"not":{"properties":{"a":{}}}}})", R"({"a":1})", false},
    };
    for (const auto& c : cases) {
        Check r(c.schema, c.data, c.draft);
        EXPECT_TRUE(r.result->IsValid()) << c.draft << " " << c.schema << r.Kinds();
        EXPECT_EQ(r.result->EvaluatedProperties().count("/a"), c.noted ? 1u : 0u)
            << c.draft << " " << c.schema << " " << c.data;
    }
}

// "anyOf" takes over what every passing branch covered; behind a "$ref", the referring object's
// "additionalProperties", "items" and "additionalItems" read it, whatever the order of the branches.
TEST(Combinators, AnyOfCoverageReachesTheObjectThatRefersToIt) {
    struct Case {
        int draft;
        const char* schema;
        const char* data;
        bool valid;
    };
    const Case cases[] = {
        {3, R"({"$ref":"#/$defs/x","additionalProperties":false,"$defs":{"x":{"anyOf":[{},{"properties":{"a":{}}}]}}})", R"({"a":1})", true},
        {4, R"({"$ref":"#/$defs/x","additionalProperties":false,"$defs":{"x":{"anyOf":[{},{"properties":{"a":{}}}]}}})", R"({"a":1})", true},
        {4, R"({"$ref":"#/$defs/x","additionalProperties":false,"$defs":{"x":{"anyOf":[{"properties":{"a":{}}},{}]}}})", R"({"a":1})", true},
        {4, R"({"$ref":"#/$defs/x","additionalProperties":false,"$defs":{"x":{"anyOf":[{},{"properties":{"b":{}}}]}}})", R"({"a":1})", false},
        {4, R"({"$ref":"#/$defs/x","additionalProperties":false,"$defs":{"x":{"anyOf":[{"properties":{"a/b":{}}},{}]}}})", R"({"a/b":1})", true},
        {4, R"({"$ref":"#/$defs/m","additionalProperties":false,"$defs":{"m":{"$ref":"#/$defs/x"},"x":{"anyOf":[{},{"properties":{"a":{}}}]}}})", R"({"a":1})", true},
        {3, R"({"$ref":"#/$defs/x","items":{"type":"string"},"$defs":{"x":{"anyOf":[{},{"items":[{}]}]}}})", "[1]", true},
        {4, R"({"$ref":"#/$defs/x","items":{"type":"string"},"$defs":{"x":{"anyOf":[{},{"prefixItems":[{}]}]}}})", "[1]", true},
        {4, R"({"$ref":"#/$defs/x","items":{"type":"string"},"$defs":{"x":{"anyOf":[{},{"prefixItems":[{}]}]}}})", "[1,2]", false},
        {3, R"({"$ref":"#/$defs/x","items":[{}],"additionalItems":false,"$defs":{"x":{"anyOf":[{},{"items":[{},{}]}]}}})", "[1,2]", true},
        {3, R"({"$recursiveRef":"#/$defs/x","additionalProperties":false,"$defs":{"x":{"anyOf":[{},{"properties":{"a":{}}}]}}})", R"({"a":1})", true},
    };
    for (const auto& c : cases) {
        Check r(c.schema, c.data, c.draft);
        EXPECT_EQ(r.result->IsValid(), c.valid) << c.draft << " " << c.schema << " " << c.data << " " << r.Kinds();
    }
}

// What a failing branch of "anyOf" or "if" evaluated is no evaluation of the object, whether the combinator
// stands in the object itself or in a schema it refers to.
TEST(Combinators, AFailingBranchEvaluatesNothingBehindAReference) {
    struct Case {
        const char* target;
        bool valid;
    };
    const Case cases[] = {
        {R"({"anyOf":[{"properties":{"a":{}},"required":["b"]},{}]})", false},
        {R"({"anyOf":[{"allOf":[{"properties":{"a":{}}}],"required":["b"]},{}]})", false},
        {R"({"if":{"properties":{"a":{}},"required":["b"]}})", false},
        {R"({"if":{"properties":{"a":{}},"required":["b"]},"else":{}})", false},
        {R"({"anyOf":[{"properties":{"a":{}}},{}]})", true},
        {R"({"anyOf":[{"required":["b"]},{"allOf":[{"properties":{"a":{}}}]}]})", true},
        {R"({"if":{"properties":{"a":{}}}})", true},
        {R"({"allOf":[{"properties":{"a":{}}}]})", true},
    };
    for (int draft : {3, 4})
        for (const auto& c : cases) {
            const std::string target = c.target;
            const std::string inPlace = target.substr(0, target.size() - 1) + R"(,"unevaluatedProperties":false})";
            const std::string behind =
                R"({"$ref":"#/$defs/x","unevaluatedProperties":false,"$defs":{"x":)" + target + "}}";
            for (const std::string& schema : {inPlace, behind}) {
                Check r(schema, R"({"a":1})", draft);
                EXPECT_EQ(r.result->IsValid(), c.valid) << draft << " " << schema << " " << r.Kinds();
            }
        }
}

TEST(ObjectApplicators, PropertiesPatternAdditional) {
    Check r(R"({"properties":{"a":{}},"patternProperties":{"^b":{}},"additionalProperties":false})",
          R"({"a":1,"b2":2,"c":3})", 2);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0]->ErrorType(), vetSchemaIsFalse);
    EXPECT_EQ(r.errors[0]->InstancePath(), "#/c");
    EXPECT_EQ(r.errors[0]->SchemaPath(), "#/additionalProperties");
    Check pat(R"({"patternProperties":{"^x":false}})", R"({"x1":1,"y":2})", 2);
    ASSERT_EQ(pat.errors.size(), 1u);
    EXPECT_EQ(pat.errors[0]->InstancePath(), "#/properties/x1");
    EXPECT_EQ(pat.errors[0]->SchemaPath(), "#/patternProperties/{^x}");
    EXPECT_EQ(Check(R"({"patternProperties":{"x":false}})", R"({"ax":1})", 2).errors.size(), 1u);
    Check dot(R"({"properties":{"a.b":{"type":"string"}}})", R"({"a.b":1})", 2);
    ASSERT_EQ(dot.errors.size(), 1u);
    EXPECT_EQ(dot.errors[0]->InstancePath(), "#.a.b");
    EXPECT_TRUE(Check(R"({"properties":{"a.b":{"type":"string"}}})", R"({"a":{"b":1}})", 2).result->IsValid());
    Check failed(R"({"properties":{"a":{"type":"string"}},"additionalProperties":false})", R"({"a":1})", 2);
    EXPECT_EQ(failed.errors.size(), 1u);
    Check ds(R"({"dependentSchemas":{"a":{"required":["b"]}}})", R"({"a":1})", 3);
    ASSERT_EQ(ds.errors.size(), 1u);
    EXPECT_EQ(ds.errors[0]->InstancePath(), "#");
    EXPECT_TRUE(Check(R"({"dependentSchemas":{"a":{"required":["b"]}}})", R"({"a":1})", 2).result->IsValid());
    // A dependent schema whose member the object lacks is not applied, also where the document is walked.
    for (int draft : {3, 4}) {
        Check absent(R"({"dependentSchemas":{"a":{"required":["b"]}},"minProperties":2})", R"({"c":1})", draft);
        EXPECT_EQ(absent.Kinds(), "vetMinProperties@#@#/minProperties ") << draft;
    }
}

// Every pattern that a member's name matches applies its subschema, the later ones too once an earlier one
// passed, whether the document is checked quickly or walked for annotations.
TEST(ObjectApplicators, EveryMatchingPatternAppliesItsSubschema) {
    struct Case {
        int draft;
        const char* schema;
        const char* data;
        const char* kinds;
    };
    const Case cases[] = {
        {2, R"({"patternProperties":{"a":{"type":"integer"},"aa":{"maximum":20}}})", R"({"aa":31})",
         "vetMaximum@#/properties/aa@#/patternProperties/{aa}/maximum "},
        {4, R"({"patternProperties":{"a":{"type":"integer"},"aa":{"maximum":20}},"unevaluatedProperties":false})",
         R"({"aa":31})", "vetMaximum@#/properties/aa@#/patternProperties/{aa}/maximum "},
        {3, R"({"patternProperties":{"a":{"type":"integer"},"aa":{"maximum":20}},"unevaluatedProperties":false})",
         R"({"aa":31})", "vetMaximum@#/properties/aa@#/patternProperties/{aa}/maximum "},
        {2, R"({"patternProperties":{"a":{"minimum":40},"aa":{"maximum":20}}})", R"({"b":1,"aa":31})",
         "vetMinimum@#/properties/aa@#/patternProperties/{a}/minimum vetMaximum@#/properties/aa@#/patternProperties/{aa}/maximum "},
    };
    for (const auto& c : cases) {
        Check r(c.schema, c.data, c.draft);
        EXPECT_EQ(r.Kinds(), c.kinds) << c.draft << " " << c.schema;
    }
}

// A dependent schema that passes evaluates for "unevaluatedProperties" the members of its own object that it
// evaluated; what it notes of the object itself (2020-12's "format") covers no member.
TEST(ObjectApplicators, WhatAPassingDependentSchemaEvaluates) {
    struct Case {
        int draft;
        const char* schema;
        const char* data;
        bool valid;
    };
    const char* nested = R"({"properties":{"o":{"properties":{"a":{}},"dependentSchemas":{"a":{"format":"email"}},
        "unevaluatedProperties":false}}})";
    const char* sibling = R"({"properties":{"a":{}},"dependentSchemas":{"a":{"properties":{"b":{}}}},"unevaluatedProperties":false})";
    const Case cases[] = {
        {4, nested, R"({"o":{"a":1,"o":2}})", false}, {3, nested, R"({"o":{"a":1,"o":2}})", false},
        {4, nested, R"({"o":{"a":1}})", true},        {4, sibling, R"({"a":1,"b":2})", true},
        {3, sibling, R"({"a":1,"b":2})", true},       {4, sibling, R"({"a":1,"c":2})", false},
    };
    for (const auto& c : cases) {
        Check r(c.schema, c.data, c.draft);
        EXPECT_EQ(r.result->IsValid(), c.valid) << c.draft << " " << c.schema << " " << c.data << " " << r.Kinds();
    }
}

// A location below a member whose name holds "/" reads like one below a shorter name ("/a/b" for member
// "a/b"): it covers neither that shorter member nor the one it is written under.
TEST(ObjectApplicators, AMemberNameWithASlashCoversNoOtherMember) {
    struct Case {
        int draft;
        const char* schema;
        const char* data;
        bool valid;
    };
    const char* dependent =
        R"({"properties":{"x":{}},"dependentSchemas":{"x":{"properties":{"a/b":{}}}},"unevaluatedProperties":false})";
    const char* deeper =
        R"({"properties":{"x":{}},"dependentSchemas":{"x":{"properties":{"a/b":{"properties":{"c":{}}}}}},"unevaluatedProperties":false})";
    const char* referred = R"({"$ref":"#/$defs/t","additionalProperties":false,"$defs":{"t":{"properties":{"a/b":{}}}}})";
    const char* nested = R"({"properties":{"x":{}},"dependentSchemas":{"x":{"properties":{"a":{"properties":{"b":{}}}}}},
        "unevaluatedProperties":false})";
    const Case cases[] = {
        {4, dependent, R"({"x":1,"a/b":1,"a":2})", false},
        {4, dependent, R"({"x":1,"a/b":1})", true},
        {4, deeper, R"({"x":1,"a/b":{"c":1},"a":2})", false},
        {4, referred, R"({"a/b":1,"a":2})", false},
        {3, referred, R"({"a/b":1,"a":2})", false},
        {4, referred, R"({"a/b":1})", true},
        {4, nested, R"({"x":1,"a":{"b":1}})", true},
    };
    for (const auto& c : cases) {
        Check r(c.schema, c.data, c.draft);
        EXPECT_EQ(r.result->IsValid(), c.valid) << c.draft << " " << c.schema << " " << c.data << " " << r.Kinds();
    }
}

// Objects of many properties and members: a member named twice is read at its first place, and every member
// left over is reported after the properties, in the document's order.
TEST(ObjectApplicators, ManyPropertiesAndMembers) {
    std::string props, members;
    for (int i = 0; i < 20; ++i) {
        props += (i ? ",\"p" : "\"p") + std::to_string(i) + "\":{\"type\":\"integer\"}";
        members += (i ? ",\"p" : "\"p") + std::to_string(i) + "\":" + std::to_string(i);
    }
    const std::string schema = "{\"properties\":{" + props + "},\"additionalProperties\":false}";
    Check first(schema, "{\"p3\":\"x\"," + members + ",\"q\":1,\"r\":2}", 2);
    EXPECT_EQ(first.Kinds(), "vetInvalidType@#.p3@#/properties/p3/type vetSchemaIsFalse@#/q@#/additionalProperties "
                             "vetSchemaIsFalse@#/r@#/additionalProperties ");
    Check later(schema, "{" + members + ",\"p3\":\"x\",\"p19\":true}", 2);
    EXPECT_TRUE(later.result->IsValid()) << later.Kinds();
    Check only(schema, "{" + members + ",\"q\":1}", 4);
    EXPECT_EQ(only.Kinds(), "vetSchemaIsFalse@#/q@#/additionalProperties ");
}

TEST(ArrayApplicators, ItemsAdditionalItemsPrefixItems) {
    Check one(R"({"items":{"type":"string"}})", R"(["a",1])", 2);
    ASSERT_EQ(one.errors.size(), 1u);
    EXPECT_EQ(one.errors[0]->InstancePath(), "#/1");
    EXPECT_EQ(one.errors[0]->SchemaPath(), "#/items/1/type");
    Check add(R"({"items":[{"type":"string"}],"additionalItems":false})", R"(["a",1,2])", 2);
    ASSERT_EQ(add.errors.size(), 2u);
    EXPECT_EQ(add.errors[0]->InstancePath(), "#/1");
    EXPECT_EQ(add.errors[1]->InstancePath(), "#/2");
    EXPECT_EQ(add.errors[0]->SchemaPath(), "#/additionalItems");
    EXPECT_EQ(Check(R"({"items":[{"type":"string"}],"additionalItems":false})", "[1]", 2).errors.size(), 1u);
    EXPECT_TRUE(Check(R"({"additionalItems":false})", "[1]", 2).result->IsValid());
    Check prefix(R"({"prefixItems":[{"type":"string"}],"items":{"type":"number"}})", R"(["a",1,"b"])", 4);
    ASSERT_EQ(prefix.errors.size(), 1u);
    EXPECT_EQ(prefix.errors[0]->InstancePath(), "#/2");
    EXPECT_TRUE(Check(R"({"items":[{"type":"string"}]})", "[1]", 4).result->IsValid());
    Check ign(R"({"items":[{}],"additionalItems":false})", "[1]", 4);
    ASSERT_EQ(ign.errors.size(), 1u);
    EXPECT_EQ(ign.errors[0]->InstancePath(), "#/0");
    Check d6(R"({"prefixItems":[{"type":"string"}]})", "[1]", 1);
    ASSERT_EQ(d6.errors.size(), 1u);
    EXPECT_EQ(d6.errors[0]->SchemaPath(), "#/items/0/type");
    // 2019-09 ignores "prefixItems": "items" then covers every item, the first one too
    Check d2019(R"({"prefixItems":[{"type":"string"}],"items":{"type":"number"}})", R"(["a",1])", 3);
    ASSERT_EQ(d2019.errors.size(), 1u) << d2019.Kinds();
    EXPECT_EQ(d2019.errors[0]->InstancePath(), "#/0");
    // an instance that is no array: none of the array applicators looks at it, in any draft
    for (int draft : {1, 2, 3, 4})
        for (const char* instancia : {R"({"0":1,"1":2})", R"("ab")", "1", "null"}) {
            Check c(R"({"prefixItems":[false],"items":[false],"additionalItems":false})", instancia, draft);
            EXPECT_TRUE(c.result->IsValid()) << draft << " " << instancia << " " << c.Kinds();
            Check so(R"({"items":false})", instancia, draft);
            EXPECT_TRUE(so.result->IsValid()) << draft << " " << instancia << " " << so.Kinds();
        }
}

TEST(Unevaluated, PropertiesAndItems) {
    Check r(R"({"properties":{"a":{}},"unevaluatedProperties":false})", R"({"a":1,"b":2})", 3);
    ASSERT_EQ(r.errors.size(), 2u) << r.Kinds();
    EXPECT_EQ(r.errors[0]->ErrorType(), vetSchemaIsFalse);
    EXPECT_EQ(r.errors[0]->InstancePath(), "#/b");
    EXPECT_EQ(r.errors[0]->SchemaPath(), "#/unevaluatedProperties");
    EXPECT_EQ(r.errors[1]->ErrorType(), vetUnevaluatedProperties);
    EXPECT_EQ(r.errors[1]->InstancePath(), "#");
    EXPECT_TRUE(Check(R"({"allOf":[{"properties":{"a":{}}}],"unevaluatedProperties":false})", R"({"a":1})", 4)
                    .result->IsValid());
    Check any(R"({"anyOf":[{"properties":{"a":{"type":"string"}}},{}],"unevaluatedProperties":false})", R"({"a":1})", 4);
    EXPECT_EQ(any.Count(vetUnevaluatedProperties), 1u) << any.Kinds();
    EXPECT_EQ(any.Count(vetSchemaIsFalse), 1u);
    Check items(R"({"prefixItems":[{}],"unevaluatedItems":false})", "[1,2]", 4, nullptr, lang_enUS);
    ASSERT_EQ(items.errors.size(), 2u);
    EXPECT_EQ(items.errors[1]->ErrorMessage(), "The array contains items not allowed starting at index 1.");
    EXPECT_TRUE(Check(R"({"unevaluatedItems":true})", "[1,2]", 4).result->IsValid());
    for (int draft : {3, 4}) {
        Check dep(R"({"dependentSchemas":{"a":{"properties":{"b":{}}}},"unevaluatedProperties":false})",
                R"({"a":1,"b":2})", draft);
        EXPECT_EQ(dep.Count(vetUnevaluatedProperties), 1u) << draft << dep.Kinds();
        EXPECT_NE(dep.errors.back()->ErrorMessage().find(": a."), std::string::npos);
    }
    Check ui(R"({"unevaluatedItems":{"type":"string"}})", "[1]", 3);
    EXPECT_EQ(ui.Count(vetInvalidType), 1u);
    EXPECT_EQ(ui.Count(vetUnevaluatedItems), 1u);
    EXPECT_TRUE(Check(R"({"unevaluatedProperties":false})", R"({"a":1})", 2).result->IsValid());
    EXPECT_TRUE(Check(R"({"$defs":{"x":false}})", "1", 3).result->IsValid());
}

// The locations noted as evaluated belong to the whole walk: an "unevaluatedProperties" reached later through an
// in-place branch ("then", a dependent schema) sees the members that every passing "anyOf" branch evaluated
// earlier at the same instance, even though no object holding it was being walked when the "anyOf" ran.
TEST(Unevaluated, LocationsNotedEarlierInTheWalkCount) {
    const char* later[] = {
        R"({"if":true,"then":{"properties":{"x":{"unevaluatedProperties":false}}},)",
        R"({"dependentSchemas":{"x":{"properties":{"x":{"unevaluatedProperties":false}}}},)",
    };
    const char* earlier = R"("properties":{"x":{"anyOf":[{"properties":{"a":true}},{"properties":{"b":true}}]}}})";
    const struct {
        const char* data;
        std::size_t unevaluated;  // findings vetUnevaluatedProperties
    } cases[] = {
        {R"({"x":{"a":1,"b":2}})", 0},
        {R"({"x":{"b":2}})", 0},
        {R"({"x":{"a":1,"c":2}})", 1},
    };
    for (int draft : {3, 4})
        for (const char* head : later)
            for (const auto& c : cases) {
                Check r(std::string(head) + earlier, c.data, draft);
                EXPECT_EQ(r.Count(vetUnevaluatedProperties), c.unevaluated)
                    << draft << " " << head << earlier << " on " << c.data << ": " << r.Kinds();
                EXPECT_EQ(r.result->IsValid(), c.unevaluated == 0) << draft << " " << head << " on " << c.data;
            }
    // A member whose name holds a dot: its instance path "#.x.y" and the locations noted under it ("/x/y/a")
    // meet in the same form.
    const char* dotted = R"({"if":true,"then":{"properties":{"x.y":{"unevaluatedProperties":false}}},
                            "properties":{"x.y":{"properties":{"a":true}}}})";
    for (int draft : {3, 4}) {
        EXPECT_TRUE(Check(dotted, R"({"x.y":{"a":1}})", draft).result->IsValid()) << draft;
        EXPECT_EQ(Check(dotted, R"({"x.y":{"a":1,"b":2}})", draft).Count(vetUnevaluatedProperties), 1u) << draft;
    }
}

// What an "unevaluatedItems"/"unevaluatedProperties" inside a failing "then" leaves noted for the one beside the
// "if" (the "then" merges no coverage, so only the noted locations speak): an item it walked is noted whatever the
// outcome, a member only when its subschema passed, and the boolean true of 2020-12 notes every item and member.
TEST(Unevaluated, WhatAnInnerKeywordLeavesNotedForAnOuterOne) {
    const struct {
        const char* then;
        const char* outer;
        const char* data;
        std::size_t outerFindings;  // findings of the outer keyword (schema path "#")
    } cases[] = {
        {R"({"unevaluatedItems":{"type":"string"}})", "unevaluatedItems", "[1]", 0},
        {R"({"unevaluatedItems":{"type":"integer"},"minItems":5})", "unevaluatedItems", "[1]", 0},
        {R"({"unevaluatedItems":true,"minItems":5})", "unevaluatedItems", "[1,2]", 0},
        {R"({"unevaluatedProperties":{"type":"string"}})", "unevaluatedProperties", R"({"a":1})", 1},
        {R"({"unevaluatedProperties":{"type":"integer"},"minProperties":5})", "unevaluatedProperties", R"({"a":1})", 0},
        {R"({"unevaluatedProperties":true,"minProperties":5})", "unevaluatedProperties", R"({"a":1,"b":2})", 0},
    };
    for (int draft : {3, 4})
        for (const auto& c : cases) {
            const std::string schema = std::string(R"({"if":true,"then":)") + c.then + R"(,")" + c.outer + R"(":false})";
            Check r(schema, c.data, draft);
            std::size_t outer = 0;
            for (const auto& e : r.errors)
                outer += (e->ErrorType() == vetUnevaluatedItems || e->ErrorType() == vetUnevaluatedProperties) &&
                         e->SchemaPath() == "#";
            EXPECT_EQ(outer, c.outerFindings) << draft << " " << schema << " on " << c.data << ": " << r.Kinds();
            EXPECT_FALSE(r.result->IsValid()) << draft << " " << schema;
        }
}

TEST(Limits, DeepSchemasAndDocumentsDoNotExhaustTheStack) {
    std::string schema, data, close, dataClose;
    for (int i = 0; i < 170; ++i) {  // 510 levels: just under the reader's limit
        schema += R"({"not":{"not":{"items":)";
        close += "}}}";
        data += "[";
        dataClose += "]";
    }
    schema += R"({"type":"string"})" + close;
    data += "1" + dataClose;
    Check deep(schema, data, 4);
    EXPECT_EQ(deep.errors.size(), 1u);
    // A recursive schema over a document nested deeper than the reference limit ends in a finding.
    std::string nested, nestedClose;
    for (int i = 0; i < 150; ++i) {
        nested += R"({"f":)";
        nestedClose += "}";
    }
    nested += "{}" + nestedClose;
    Check rec(R"({"properties":{"f":{"$ref":"#"}}})", nested, 2);
    EXPECT_EQ(rec.Count(vetUnresolvedReference), 1u);
}

TEST_F(LocalFolderTest, LinksLeavingTheFolderAreRefused) {
    char tmpl[] = "/tmp/jsonschema_outside_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::filesystem::path outside = tmpl;
    std::ofstream(outside / "fora.json") << R"({"type":"string"})";
    std::filesystem::create_symlink(outside / "fora.json", dir_ / "link.json");
    Check r(R"({"$ref":"http://localhost:1234/link.json"})", "1", 2);
    EXPECT_EQ(r.Count(vetUnresolvedReference), 1u) << r.Kinds();
    std::filesystem::remove_all(outside);
}

// What the registry files and what a reference then finds: an "id" beside "$id" resolves against the base that
// "$id" set; the definitions beside a "$ref" that hides its siblings are indexed all the same; an anchor declared
// twice names the later node; a reference to a document found nowhere is an unresolved reference. Identifiers are
// looked for in the elements of an array "items" and in "additionalItems", beside a "$ref" only when the object's
// own "$schema" is 2019-09 or later, never inside "contains"; a relative identifier beside a "$ref" is applied
// once; a pointer passes through the identifier of the resource's own root once and through both "$id" and "id"
// of the objects below it; a plain name is an anchor before it is a dynamic anchor; one leading "#" is dropped
// from a fragment and from an anchor's name.
TEST(References, IdentifiersAndAnchorsAsIndexed) {
    struct Case {
        const char* schema;
        const char* data;
        int draft;
        const char* kinds;
        const char* unresolved;  // the reference quoted by the unresolved-reference finding, or nullptr
    };
    const Case cases[] = {
        {R"({"$id":"http://x/a/","id":"b/","properties":{"p":{"$ref":"#/definitions/d"}},
            "definitions":{"d":{"type":"string"}}})",
         R"({"p":1})", 2, "vetUnresolvedReference@#.p@#/properties/p ", "http://x/a/b/#/definitions/d"},
        // Draft-06 applies "id" in document order, after "properties" has run under the base of "$id".
        {R"({"$id":"http://x/a/","id":"b/","properties":{"p":{"$ref":"#/definitions/d"}},
            "definitions":{"d":{"type":"string"}}})",
         R"({"p":1})", 1, "vetInvalidType@#.p@http://x/a/#/definitions/d/type ", nullptr},
        {R"({"$id":"http://x/a/","id":"b/","dependencies":{"p":{"properties":{"p":{"$ref":"#/definitions/d"}}}},
            "definitions":{"d":{"type":"string"}}})",
         R"({"p":1})", 1, "vetUnresolvedReference@#.p@#/dependencies/p/properties/p ", "http://x/a/b/#/definitions/d"},
        {R"({"$id":"http://x/a/","properties":{"p":{"$ref":"#/definitions/d"}},"definitions":{"d":{"type":"string"}}})",
         R"({"p":1})", 2, "vetInvalidType@#.p@http://x/a/#/definitions/d/type ", nullptr},
        {R"({"properties":{"p":{"$ref":"#foo","definitions":{"a":{"$id":"#foo","type":"string"}}}}})", R"({"p":1})", 2,
         "vetInvalidType@#.p@*#foo/type ", nullptr},
        {R"({"properties":{"p":{"$ref":"#x"}},
            "$defs":{"a":{"$anchor":"x","type":"string"},"b":{"$anchor":"x","type":"number"}}})",
         R"({"p":"s"})", 4, "vetInvalidType@#.p@*#x/type ", nullptr},
        // An identifier that is no text changes no base.
        {R"({"$id":5,"$defs":{"a":{"type":"string"}},"properties":{"x":{"$ref":"#/$defs/a"}}})", R"({"x":1})", 4,
         "vetInvalidType@#.x@*#/$defs/a/type ", nullptr},
        {R"({"properties":{"p":{"$ref":"http://nowhere.invalid/s.json#/a"}}})", R"({"p":1})", 2,
         "vetUnresolvedReference@#.p@#/properties/p ", "http://nowhere.invalid/s.json#/a"},
        {R"({"items":[{"$id":"http://z/i.json","type":"string"}],"properties":{"x":{"$ref":"http://z/i.json"}}})",
         R"({"x":1})", 2, "vetInvalidType@#.x@http://z/i.json/type ", nullptr},
        {R"({"items":[{}],"additionalItems":{"$id":"http://z/ai.json","type":"string"},
            "properties":{"x":{"$ref":"http://z/ai.json"}}})",
         R"({"x":1})", 2, "vetInvalidType@#.x@http://z/ai.json/type ", nullptr},
        {R"({"properties":{"x":{"$ref":"http://z/p.json"},"y":{"$schema":"https://json-schema.org/draft/2019-09/schema",
            "$ref":"#/definitions/b","properties":{"p":{"$id":"http://z/p.json","type":"string"}}}},"definitions":{"b":{}}})",
         R"({"x":1})", 2, "vetInvalidType@#.x@http://z/p.json/type ", nullptr},
        {R"({"properties":{"x":{"$ref":"http://z/p.json"},"y":{"$ref":"#/definitions/b",
            "properties":{"p":{"$id":"http://z/p.json","type":"string"}}}},"definitions":{"b":{}}})",
         R"({"x":1})", 2, "vetUnresolvedReference@#.x@#/properties/x ", "http://z/p.json"},
        {R"({"properties":{"x":{"$ref":"http://z/c.json"}},"contains":{"$id":"http://z/c.json","type":"string"}})",
         R"({"x":1})", 2, "vetUnresolvedReference@#.x@#/properties/x ", "http://z/c.json"},
        {R"({"$schema":"https://json-schema.org/draft/2019-09/schema","$id":"http://x/r/root.json",
            "properties":{"x":{"$ref":"sub/a.json"}},
            "$defs":{"a":{"$schema":"https://json-schema.org/draft/2019-09/schema","$id":"sub/a.json","$ref":"b.json",
            "$defs":{"b":{"$id":"b.json","type":"string"}}}}})",
         R"({"x":1})", 0, "vetInvalidType@#.x@http://x/r/sub/b.json/type ", nullptr},
        {R"({"$id":"http://x/r/root.json","properties":{"x":{"$ref":"sub/a.json#/properties/q"}},
            "definitions":{"a":{"$id":"sub/a.json","properties":{"q":{"$ref":"c.json"}},
            "definitions":{"c":{"$id":"c.json","type":"string"}}}}})",
         R"({"x":1})", 2, "vetInvalidType@#.x@http://x/r/sub/c.json/type ", nullptr},
        {R"({"$id":"http://a/r.json","properties":{"x":{"$ref":"#/definitions/a/definitions/c"}},
            "definitions":{"a":{"$id":"s/","id":"t/","definitions":{"c":{"$ref":"d.json"}}},
            "d":{"$id":"http://a/s/t/d.json","type":"string"}}})",
         R"({"x":1})", 2, "vetInvalidType@#.x@http://a/s/t/d.json/type ", nullptr},
        {R"({"properties":{"p":{"$ref":"#x"}},
            "$defs":{"a":{"$dynamicAnchor":"x","type":"number"},"b":{"$anchor":"x","type":"string"}}})",
         R"({"p":1})", 4, "vetInvalidType@#.p@*#x/type ", nullptr},
        {R"({"items":[{"type":"string"}],"properties":{"x":{"$ref":"#/items/9"}}})", R"({"x":1})", 2,
         "vetUnresolvedReference@#.x@#/properties/x ", nullptr},
        {R"({"definitions":{"a":{"type":"string"}},"properties":{"x":{"$ref":"##/definitions/a"}}})", R"({"x":1})", 2,
         "vetInvalidType@#.x@*##/definitions/a/type ", nullptr},
        {R"({"properties":{"x":{"$ref":"#foo"},"y":{"$ref":"#d"}},
            "$defs":{"a":{"$anchor":"#foo","type":"string"},"b":{"$dynamicAnchor":"#d","type":"string"}}})",
         R"({"x":1,"y":1})", 4, "vetInvalidType@#.x@*#foo/type vetInvalidType@#.y@*#d/type ", nullptr},
    };
    for (const Case& c : cases) {
        Check k(c.schema, c.data, c.draft, nullptr, lang_enUS);
        std::string kinds = k.Kinds();
        // The run's own "urn:uuid:" base is written as "*".
        for (std::size_t p; (p = kinds.find("urn:uuid:")) != std::string::npos;) kinds.replace(p, 9 + 36, "*");
        EXPECT_EQ(kinds, c.kinds) << c.schema;
        if (c.unresolved && !k.errors.empty()) {
            EXPECT_EQ(k.errors[0]->ErrorMessage(), std::string("Could not find the reference \"") + c.unresolved + "\".");
        }
    }
}
