// Entry point, walker rules and the helpers of the validator.
#include <gtest/gtest.h>

#include <cctype>

#include "ValidateHelper.h"
#include "jsonschema/URIReference.h"
#include "jsonschema/Utils.h"

using namespace qvor::jsonschema;
using qvor::json::Parse;

TEST(Validate, DraftSelection) {
    auto schema = Parse(R"({"$schema":"http://json-schema.org/draft-04/schema#"})");
    auto data = Parse("1");
    IValidationResultPtr result;
    try {
        JsonSchema::Validate(*schema, *data, 0, result);
        FAIL();
    } catch (const EJsonSchemaError& e) {
        EXPECT_STREQ(e.what(), "Invalid or unsupported JSON Schema draft version.");
    }
    EXPECT_EQ(result, nullptr);
    auto empty = Parse(R"({"$schema":""})");
    EXPECT_THROW(JsonSchema::Validate(*empty, *data, 0, result), EJsonSchemaError);
    auto plain = Parse("{}");
    EXPECT_THROW(JsonSchema::Validate(*plain, *data, 5, result), EJsonSchemaError);
    // No "$schema" (or a boolean schema) means 2020-12: "$ref" siblings are evaluated.
    Check siblings(R"({"$defs":{"a":{}},"$ref":"#/$defs/a","type":"string"})", "1", 0);
    EXPECT_EQ(siblings.Count(vetInvalidType), 1u);
    // ... and not 2019-09, which ignores "prefixItems"; a "$schema" that is no text counts as absent.
    for (const char* schemaText : {R"({"prefixItems":[false]})", R"({"$schema":7,"prefixItems":[false]})"})
        EXPECT_EQ(Check(schemaText, "[1]", 0).Count(vetSchemaIsFalse), 1u) << schemaText;
    // Draft 2 given explicitly wins over "$schema": "dependentRequired" is not a draft-07 keyword.
    const char* named2020 = R"({"$schema":"https://json-schema.org/draft/2020-12/schema","dependentRequired":{"a":["b"]}})";
    EXPECT_TRUE(Check(named2020, R"({"a":1})", 2).result->IsValid());
    EXPECT_FALSE(Check(named2020, R"({"a":1})", 0).result->IsValid());
    Check valid(R"({"type":"integer"})", "3", 0);
    EXPECT_TRUE(valid.result->IsValid());
    EXPECT_TRUE(valid.errors.empty());
}

// A fault of the machinery below the entry point reaches the caller as it was raised: a "$id" holding a
// backslash is the URI parser's own error, with its message, and the result stays unassigned.
TEST(Validate, AnUnparsableIdentifierReachesTheCallerAsTheParsersError) {
    auto schema = Parse(R"({"$id":"C:\\dados\\a.json","type":"string"})");
    auto data = Parse("1");
    IValidationResultPtr result;
    try {
        JsonSchema::Validate(*schema, *data, 4, result);
        ADD_FAILURE() << "validated";
    } catch (const ERFC3986Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid URI string: \"C:\\dados\\a.json\"");
    } catch (const std::exception& e) {
        ADD_FAILURE() << "other exception: " << e.what();
    }
    EXPECT_EQ(result, nullptr);
    EXPECT_THROW(JsonSchema::Validate(*schema, *data, 4, nullptr, lang_enUS), EJsonSchemaError);
}

TEST(Validate, DraftNumbers) {
    EXPECT_EQ(DraftFromMetaSchemaUri("http://json-schema.org/draft-07/schema#"), 2);
    EXPECT_EQ(DraftFromMetaSchemaUri("  HTTPS://JSON-SCHEMA.ORG/DRAFT/2019-09/SCHEMA  "), 3);
    EXPECT_EQ(DraftFromMetaSchemaUri("https://json-schema.org/draft/2020-12/schema/#"), 4);
    EXPECT_EQ(DraftFromMetaSchemaUri("https://json-schema.org/draft/2020-12/schema#/"), 0);
    EXPECT_EQ(DraftFromMetaSchemaUri("http://json-schema.org/draft-06/schema"), 1);
    EXPECT_EQ(DraftFromMetaSchemaUri("http://json-schema.org/draft-04/schema#"), 0);
    EXPECT_EQ(DraftFromMetaSchemaUri(""), 0);
    // control characters around the identifier are trimmed like blanks; "!" (33) and DEL (127) are not
    EXPECT_EQ(DraftFromMetaSchemaUri("\t\r\n\x01http://json-schema.org/draft-07/schema#\x1f\x0b "), 2);
    EXPECT_EQ(DraftFromMetaSchemaUri("!http://json-schema.org/draft-07/schema#"), 0);
    EXPECT_EQ(DraftFromMetaSchemaUri("http://json-schema.org/draft-07/schema#\x7f"), 0);
    EXPECT_EQ(MetaSchemaUriFromDraft(2), "https://json-schema.org/draft-07/schema");
    EXPECT_EQ(MetaSchemaUriFromDraft(0), "");
    EXPECT_EQ(MetaSchemaUriFromDraft(9), "");
}

TEST(Validate, BooleanAndOddSchemas) {
    Check f("false", "1", 0);
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_EQ(f.errors[0]->ErrorType(), vetSchemaIsFalse);
    EXPECT_EQ(f.errors[0]->ErrorMessage(), "A validação falhou porque o schema é \"false\".");
    EXPECT_EQ(f.errors[0]->SchemaPath(), "#");
    for (const char* s : {"true", "5", "\"x\"", "[1]", "null"}) {
        Check r(s, "1", 2);
        EXPECT_TRUE(r.result->IsValid()) << s;
    }
}

TEST(Validate, EachRunHasItsOwnBaseUri) {
    std::string a = TUtils::UriGenerateRandom(), b = TUtils::UriGenerateRandom();
    EXPECT_NE(a, b);
    ASSERT_EQ(a.size(), 9u + 36u);
    EXPECT_EQ(a.rfind("urn:uuid:", 0), 0u);
    for (char c : a.substr(9)) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << a;
}

TEST(Walker, PrecedenceRefSiblingsAndVocabulary) {
    // draft-07: "$ref" hides "type"; with its own "$schema" naming 2019-09 both run.
    Check hidden(R"({"definitions":{"a":{}},"$ref":"#/definitions/a","type":"string"})", "1", 2);
    EXPECT_TRUE(hidden.result->IsValid());
    Check both(R"({"$schema":"https://json-schema.org/draft/2019-09/schema","definitions":{"a":{}},
                 "$ref":"#/definitions/a","type":"string"})", "1", 2);
    EXPECT_EQ(both.Count(vetInvalidType), 1u);
    // 2020-12 object whose own "$schema" names draft-07: only "$ref".
    Check only(R"({"$schema":"http://json-schema.org/draft-07/schema#","definitions":{"a":{}},
                 "$ref":"#/definitions/a","type":"string"})", "1", 4);
    EXPECT_TRUE(only.result->IsValid());
    // ... and so does one naming draft-06 or a URI that names no draft; one naming 2019-09 runs both.
    for (const auto& [uri, both] : std::vector<std::pair<std::string, bool>>{
             {"http://json-schema.org/draft-06/schema#", false}, {"urn:example:no-draft", false},
             {"https://json-schema.org/draft/2019-09/schema", true}}) {
        Check c(R"({"$schema":")" + uri + R"(","$defs":{"a":{}},"$ref":"#/$defs/a","type":"string"})", "1", 4);
        EXPECT_EQ(c.Count(vetInvalidType), both ? 1u : 0u) << uri;
    }
    // precedence: "properties" runs before "type".
    Check order(R"({"type":"string","properties":{"a":{"type":"string"}}})", R"({"a":1})", 2);
    ASSERT_EQ(order.errors.size(), 2u);
    EXPECT_EQ(order.errors[0]->InstancePath(), "#.a");
    EXPECT_EQ(order.errors[1]->SchemaPath(), "#/type");
    // unknown keywords are ignored; 2019-09 ignores prefixItems.
    Check unknown(R"({"title":"x","$comment":"y","dependentRequired":{"a":["b"]}})", R"({"a":1})", 1);
    EXPECT_TRUE(unknown.result->IsValid());
    Check prefix(R"({"prefixItems":[false]})", "[1]", 3);
    EXPECT_TRUE(prefix.result->IsValid());
    // 2019-09 silenced by a meta-schema named metaschema-no-validation.json.
    const char* silent = R"({"$schema":"http://localhost:1234/draft2019-09/Metaschema-No-Validation.json",
                             "type":"string","minimum":5,"required":["x"],"dependentRequired":{"a":["b"]}})";
    Check s1(silent, R"({"a":1})", 3);
    ASSERT_EQ(s1.errors.size(), 1u) << s1.Kinds();
    EXPECT_EQ(s1.errors[0]->ErrorType(), vetDependentRequired);
    // "$vocabulary" in 2019-09.
    Check voc(R"({"$vocabulary":{"https://json-schema.org/draft/2019-09/vocab/core":true,"urn:x":false,
                "urn:y":true},"type":"string","minimum":3})", "1", 3);
    ASSERT_EQ(voc.errors.size(), 1u) << voc.Kinds();
    EXPECT_EQ(voc.errors[0]->ErrorType(), vetUnsupportedVocabulary);
}

TEST(Utils, ValueHelpers) {
    auto j = [](const char* t) { return Parse(t); };
    EXPECT_TRUE(TUtils::JsonEquals(j("1").get(), j("1.0").get()));
    EXPECT_TRUE(TUtils::JsonEquals(j("1").get(), j("1e0").get()));
    EXPECT_FALSE(TUtils::JsonEquals(j("1").get(), j("\"1\"").get()));
    EXPECT_FALSE(TUtils::JsonEquals(j("true").get(), j("false").get()));
    EXPECT_TRUE(TUtils::JsonEquals(j("null").get(), j("null").get()));
    EXPECT_TRUE(TUtils::JsonEquals(j(R"({"a":1,"b":2})").get(), j(R"({"b":2,"a":1})").get()));
    EXPECT_TRUE(TUtils::JsonEquals(j("[1,2]").get(), j("[2,1]").get()));
    EXPECT_FALSE(TUtils::JsonEquals(j("[1,1,2]").get(), j("[1,2,2]").get()));
    EXPECT_TRUE(TUtils::JsonEquals(nullptr, nullptr));
    EXPECT_EQ(TUtils::JsonGetType(j("3.0").get()), "integer");
    EXPECT_EQ(TUtils::JsonGetType(j("3.5").get()), "number");
    EXPECT_EQ(TUtils::JsonGetType(nullptr), "null");
    EXPECT_EQ(TUtils::JsonGetInteger(j("7").get()), 7);
    EXPECT_EQ(TUtils::JsonGetInteger(j("7.0").get()), 7);
    EXPECT_EQ(TUtils::JsonGetInteger(j("1e2").get()), 100);
    EXPECT_EQ(TUtils::JsonGetInteger(j("7.5").get()), 0);
    EXPECT_EQ(TUtils::JsonGetInteger(j("-9223372036854775808").get()), INT64_MIN);
    EXPECT_EQ(TUtils::JsonGetFloat(qvor::json::JsonValue::MakeNumberText("1e99999").get()), 0.0L);
    std::string d;
    EXPECT_TRUE(TUtils::DecodeJsonPointerSegment("a~1b~0c", d));
    EXPECT_EQ(d, "a/b~c");
    EXPECT_FALSE(TUtils::DecodeJsonPointerSegment("a~2", d));
    EXPECT_TRUE(TUtils::ParseInstancePath("#").empty());
    EXPECT_EQ(TUtils::ParseInstancePath("#.lista[3].nome"), (std::vector<std::string>{"lista", "nome"}));
    std::string p = TUtils::RegexNormalizePattern("\\S+\\s\\p{Letter}");
    EXPECT_EQ(p.find("\\s"), std::string::npos);
    EXPECT_EQ(p.find("\\S"), std::string::npos);
    EXPECT_NE(p.find("[^\\x09"), std::string::npos);
    EXPECT_NE(p.find("\\p{L}"), std::string::npos);
    EXPECT_EQ(TUtils::Utf32Encode("😀").size(), 1u);
    EXPECT_EQ(NormalizeLocation(" # "), "/");
    EXPECT_EQ(NormalizeLocation("#.a.b"), "/a/b");
    EXPECT_EQ(NormalizeLocation("a//b/"), "/a/b");
    EXPECT_EQ(NormalizeLocation("#/properties/a"), "/properties/a");
    // The two forms differ only on a leading "##" and on "#name".
    EXPECT_EQ(NormalizeLocation("#a"), "/#a");
    EXPECT_EQ(NormalizeEvaluatedProperty("#a"), "/a");
    EXPECT_EQ(NormalizeLocation("##/a"), "/##/a");
    EXPECT_EQ(NormalizeEvaluatedProperty("##/a"), "/a");
}

TEST(Utils, EqualityOfAbsentValuesAndOfArraysOfOtherLengths) {
    // Each pair is compared both ways; an empty text stands for an absent value.
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"", "null", false},     {"", "0", false},           {"[1]", "[1,1]", false}, {"[]", "[1]", false},
        {"[[1,2]]", "[[2,1.0]]", true}, {R"("a")", R"("A")", false}, {R"(["a","b"])", R"(["b","a"])", true},
    };
    auto node = [](const char* t) { return *t ? Parse(t) : nullptr; };
    for (const auto& c : cases) {
        auto a = node(c.a), b = node(c.b);
        EXPECT_EQ(TUtils::JsonEquals(a.get(), b.get()), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(TUtils::JsonEquals(b.get(), a.get()), c.equal) << c.b << " / " << c.a;
    }
}

TEST(Utils, WholeNumbersNearTheIntegerBounds) {
    // A whole value that fits in 64 bits is itself, however it is written; only one beyond takes the bound.
    const struct {
        const char* text;
        std::int64_t value;
    } cases[] = {
        {"9223372036854775801.0", INT64_MAX - 6},
        {"-9223372036854775801.0", INT64_MIN + 7},
        {"9223372036854775807.0", INT64_MAX},
        {"-9223372036854775808.0", INT64_MIN},
        {"9223372036854775808.0", INT64_MAX},
        {"-9223372036854775809.0", INT64_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TUtils::JsonGetInteger(qvor::json::JsonValue::MakeNumberText(c.text).get()), c.value) << c.text;
}

TEST(Utils, PointerSegmentDecoding) {
    // "~0" and "~1" alone are escapes; any other "~" stops the decoding, keeping what came before it.
    const struct {
        const char* segment;
        bool whole;
        const char* decoded;
    } cases[] = {
        {"a~", false, "a"},      {"ab~2c", false, "ab"}, {"~", false, ""},      {"~01", true, "~1"},
        {"~10", true, "/0"},     {"%25~1", true, "%25/"}, {"", true, ""},
    };
    for (const auto& c : cases) {
        std::string d = "stale";
        EXPECT_EQ(TUtils::DecodeJsonPointerSegment(c.segment, d), c.whole) << c.segment;
        EXPECT_EQ(d, c.decoded) << c.segment;
    }
}

TEST(Utils, PatternRewriting) {
    // Plain text substitutions, case-sensitive, blind to escapes; "\s" and "\S" become the JSON white-space
    // class and its negation.
    const std::string space = R"(\x09\x0A\x0B\x0C\x0D\x20\xA0\x{1680}\x{2000}-\x{200A}\x{2028}\x{2029}\x{202F}\x{205F}\x{3000}\x{FEFF})";
    const std::pair<std::string, std::string> cases[] = {
        {R"(^\p{Letter}+\p{digit}$)", R"(^\p{L}+\p{N}$)"},
        {R"(\p{letter}\p{Digit}\P{Letter})", R"(\p{letter}\p{Digit}\P{Letter})"},
        {R"(a\sb)", "a[" + space + "]b"},
        {R"(\S+)", "[^" + space + "]+"},
        {R"(\\s)", "\\[" + space + "]"},
    };
    for (const auto& [pattern, rewritten] : cases) EXPECT_EQ(TUtils::RegexNormalizePattern(pattern), rewritten) << pattern;
    // The class takes the no-break space that the engine's own "\s" leaves out.
    Check nbsp(R"({"pattern":"^\\s\\S$"})", "\"\u00a0x\"", 4);
    EXPECT_TRUE(nbsp.result->IsValid()) << nbsp.Kinds();
}

TEST(Walker, FormatAndContentPerDraft) {
    const char* date = R"({"format":"date"})";
    Check d7(date, "\"2024-02-30\"", 2, nullptr, lang_enUS);
    ASSERT_EQ(d7.errors.size(), 1u);
    EXPECT_EQ(d7.errors[0]->ErrorType(), vetInvalidFormat);
    EXPECT_EQ(d7.errors[0]->SchemaPath(), "#/format");
    EXPECT_EQ(d7.errors[0]->ErrorMessage(), "The value does not match the expected format of \"date\".");
    EXPECT_TRUE(Check(date, "\"2024-02-29\"", 2).result->IsValid());
    EXPECT_TRUE(Check(date, "20240230", 2).result->IsValid());
    Check annotated(date, "\"2024-02-30\"", 4);
    EXPECT_TRUE(annotated.result->IsValid());
    EXPECT_EQ(annotated.result->Annotations().count(std::string("format\0date", 11)), 1u);
    Check asserted(R"({"$vocabulary":{"https://json-schema.org/draft/2020-12/vocab/format-assertion":true},"format":"date"})",
                   "\"2024-02-30\"", 4);
    EXPECT_EQ(asserted.Count(vetInvalidFormat), 1u);
    EXPECT_EQ(Check(date, "\"2024-02-30\"", 3).Count(vetInvalidFormat), 1u);

    Check enc(R"({"contentEncoding":"base64"})", "\"a b\"", 2, nullptr, lang_enUS);
    ASSERT_EQ(enc.errors.size(), 1u);
    EXPECT_EQ(enc.errors[0]->SchemaPath(), "#");
    EXPECT_EQ(enc.errors[0]->ErrorMessage(), "The value does not match the expected format of \"contentEncoding\".");
    EXPECT_EQ(Check(R"({"contentMediaType":"application/json"})", "\"{\"", 2).Count(vetInvalidFormat), 1u);
    EXPECT_TRUE(Check(R"({"contentMediaType":"application/json"})", "\"{}\"", 2).result->IsValid());
    EXPECT_TRUE(Check(R"({"contentMediaType":"application/json"})", "\"{\"", 4).result->IsValid());
}

TEST(Walker, ExplodingSchemaStopsWithAnError) {
    // Each level refers twice to the next one (2^40 paths). The run ends with a clear error.
    std::string schema = R"({"$defs":{)";
    for (int i = 0; i < 40; ++i) {
        std::string next = "\"#/$defs/d" + std::to_string(i + 1) + "\"";
        schema += "\"d" + std::to_string(i) + "\":{\"$ref\":" + next + ",\"dependentSchemas\":{\"a\":{\"$ref\":" + next + "}}},";
    }
    schema += R"("d40":{"type":"string"}},"$ref":"#/$defs/d0"})";
    auto s = Parse(schema);
    auto d = Parse(R"({"a":1})");
    IValidationResultPtr r;
    const auto saved = MaxEvaluationSteps();
    SetMaxEvaluationSteps(20000);
    EXPECT_THROW(JsonSchema::Validate(*s, *d, 4, r), EJsonSchemaError);
    SetMaxEvaluationSteps(saved);
    EXPECT_EQ(r, nullptr);
}

TEST(Validate, EveryDraftIdentifierInBothSpellings) {
    const char* const ids[4] = {"json-schema.org/draft-06/schema", "json-schema.org/draft-07/schema",
                                "json-schema.org/draft/2019-09/schema", "json-schema.org/draft/2020-12/schema"};
    for (int d = 1; d <= 4; ++d)
        for (const char* scheme : {"https://", "http://"})
            for (const char* end : {"", "#", "/", "/#"}) {
                const std::string uri = std::string(scheme) + ids[d - 1] + end;
                EXPECT_EQ(DraftFromMetaSchemaUri(uri), d) << uri;
                EXPECT_EQ(DraftFromMetaSchemaUri(uri + "x"), 0) << uri;
            }
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(MetaSchemaUriFromDraft(d), std::string("https://") + ids[d - 1]);
}

TEST(Walker, VocabulariesOf2019) {
    const std::string v = "https://json-schema.org/draft/2019-09/vocab/";
    const std::string validation = "\"" + v + "validation\":true";
    // Each vocabulary of the standard may be required, in any letter case; the validation vocabulary stays on.
    for (const char* name : {"core", "applicator", "validation", "meta-data", "format", "content", "hyper-schema"})
        for (bool upper : {false, true}) {
            std::string id = v + name;
            if (upper)
                for (auto& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            Check c(R"({"$vocabulary":{")" + id + "\":true," + validation + R"(},"type":"string"})", "1", 3);
            EXPECT_EQ(c.Kinds(), "vetInvalidType@#@#/type ") << id;
        }
    struct Case {
        const char* vocabulary;
        const char* kinds;
    };
    const Case cases[] = {
        // The validation vocabulary named in capitals is the same vocabulary.
        {R"({"HTTPS://JSON-SCHEMA.ORG/DRAFT/2019-09/VOCAB/VALIDATION":true})", "vetInvalidType@#@#/type "},
        // Declared false, or with a value that is not a boolean: silenced.
        {R"({"https://json-schema.org/draft/2019-09/vocab/validation":false})", ""},
        {R"({"https://json-schema.org/draft/2019-09/vocab/validation":"true"})", ""},
        // An unknown vocabulary: a finding when required, nothing when optional or not a boolean.
        {R"({"https://json-schema.org/draft/2019-09/vocab/unknown":true,
             "https://json-schema.org/draft/2019-09/vocab/validation":true})",
         "vetUnsupportedVocabulary@#@# vetInvalidType@#@#/type "},
        {R"({"urn:x":false,"urn:y":1,"https://json-schema.org/draft/2019-09/vocab/validation":true})",
         "vetInvalidType@#@#/type "},
        // A "$vocabulary" that is no object declares nothing and turns nothing off.
        {R"("https://json-schema.org/draft/2019-09/vocab/core")", "vetInvalidType@#@#/type "},
    };
    for (const Case& c : cases) {
        Check k(std::string(R"({"$vocabulary":)") + c.vocabulary + R"(,"type":"string"})", "1", 3, nullptr, lang_enUS);
        EXPECT_EQ(k.Kinds(), c.kinds) << c.vocabulary;
    }
    Check unknown(R"({"$vocabulary":{"urn:y":true}})", "1", 3, nullptr, lang_enUS);
    ASSERT_EQ(unknown.errors.size(), 1u);
    EXPECT_EQ(unknown.errors[0]->ErrorMessage(), "The required vocabulary \"urn:y\" is not supported.");
}

// A 2019-09 validation whose meta-schema turns the validation vocabulary off stays silenced in the evaluations
// its applicators make apart ("propertyNames", "contains", the combinators): "type" and "maxLength" assert
// nothing there either, while the same keywords assert under the standard meta-schema.
TEST(Walker, SilencedVocabularyReachesSubEvaluations) {
    struct Case {
        const char* keyword;
        const char* data;
    };
    const Case cases[] = {
        {R"("propertyNames":{"maxLength":1})", R"({"abc":1})"},
        {R"("contains":{"type":"string"})", "[1]"},
        {R"("anyOf":[{"type":"string"}])", "1"},
        {R"("oneOf":[{"type":"string"}])", "1"},
        {R"("allOf":[{"type":"string"}])", "1"},
        {R"("dependencies":{"a":{"type":"string"}})", R"({"a":1})"},
    };
    for (const Case& c : cases) {
        const std::string silenced = std::string(R"({"$schema":"http://localhost:1234/draft2019-09/metaschema-no-validation.json",)") +
                                     c.keyword + "}";
        EXPECT_TRUE(Check(silenced, c.data, 3).result->IsValid()) << c.keyword;
        const std::string standard = std::string(R"({"$schema":"https://json-schema.org/draft/2019-09/schema",)") + c.keyword + "}";
        EXPECT_FALSE(Check(standard, c.data, 3).result->IsValid()) << c.keyword;
    }
}

// A 2019-09 or 2020-12 validation whose schema names a meta-schema file "metaschema-no-validation.json" (any
// letter case) is silenced from its start, even where that "$schema" is never walked: here "$ref" hides its
// siblings, as the object's own "$schema" names no draft, and the referenced "type" asserts nothing, while
// "dependentRequired" still does and another name silences nothing.
TEST(Walker, MetaSchemaWithoutValidationSilencesTheWholeValidation) {
    struct Case {
        const char* metaSchema;
        int draft;
        const char* data;
        const char* kinds;
    };
    const Case cases[] = {
        {"http://localhost:1234/draft2019-09/metaschema-no-validation.json", 3, "1", ""},
        {"HTTP://LOCALHOST:1234/DRAFT2019-09/METASCHEMA-NO-VALIDATION.JSON", 3, "1", ""},
        {"http://localhost:1234/draft2019-09/metaschema-no-validation.json", 4, "1", ""},
        {"http://localhost:1234/draft2019-09/metaschema-no-validation.json", 3, R"({"a":1})",
         "vetDependentRequired@#@#/$defs/a "},
        {"http://localhost:1234/draft2019-09/metaschema-other.json", 3, "1", "vetInvalidType@#@#/$defs/a/type "},
        {"http://localhost:1234/draft2019-09/metaschema-other.json", 4, "1", "vetInvalidType@#@#/$defs/a/type "},
    };
    for (const Case& c : cases) {
        Check k(std::string(R"({"$schema":")") + c.metaSchema +
                    R"(","$defs":{"a":{"type":"string","dependentRequired":{"a":["b"]}}},"$ref":"#/$defs/a"})",
                c.data, c.draft);
        std::string kinds = k.Kinds();
        // The reference's schema paths start with the root's generated identifier.
        for (std::size_t at; (at = kinds.find("urn:uuid:")) != std::string::npos;) kinds.erase(at, 45);
        EXPECT_EQ(kinds, c.kinds) << c.metaSchema << " draft " << c.draft << " " << c.data;
    }
}

// A referenced schema whose "$schema" names a meta-schema without validation silences the rest of the
// validation, the referring object's own keywords too: in 2019-09 their handlers assert nothing once silenced;
// in 2020-12 the common handlers still assert, "minimum" excepted.
TEST(Walker, ValidationSilencedByAReferencedSchemaOnTheWay) {
    const char* silencing = R"({"$defs":{"n":{"$schema":"http://localhost:1234/draft2019-09/metaschema-no-validation.json"}},
        "$ref":"#/$defs/n","type":"string","minimum":5,"format":"date"})";
    const char* plain = R"({"$defs":{"n":{}},"$ref":"#/$defs/n","type":"string","minimum":5})";
    struct Case {
        const char* schema;
        int draft;
        const char* data;
        const char* kinds;
    };
    const Case cases[] = {
        {silencing, 3, "1", ""},
        {silencing, 3, R"("2024-02-30")", ""},
        {silencing, 4, "1", "vetInvalidType@#@#/type "},
        {plain, 3, "1", "vetInvalidType@#@#/type vetMinimum@#@#/minimum "},
        {plain, 4, "1", "vetInvalidType@#@#/type vetMinimum@#@#/minimum "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check(c.schema, c.data, c.draft).Kinds(), c.kinds) << c.schema << " draft " << c.draft << " " << c.data;
}

// Draft-06 validations evaluate "const", "contains" and "propertyNames" and ignore the keywords that later
// drafts brought ("unevaluatedProperties", "unevaluatedItems", "minContains", "dependentSchemas").
TEST(Walker, DraftSixEvaluatesAndIgnores) {
    struct Case {
        const char* schema;
        const char* data;
        const char* kinds;
    };
    const Case cases[] = {
        {R"({"const":{"a":[1,2]}})", R"({"a":[1,2.0]})", ""},
        {R"({"const":{"a":[1,2]}})", R"({"a":[1,3]})", "vetConstValueMismatch@#@#/const "},
        {R"({"contains":{"type":"string"}})", "[1,2]", "vetContains@#@# "},
        {R"({"propertyNames":{"maxLength":1}})", R"({"ab":1})", "vetInvalidPropertyName@#@# "},
        {R"({"unevaluatedProperties":false,"unevaluatedItems":false})", R"({"a":[1]})", ""},
        {R"({"unevaluatedItems":false})", "[1]", ""},
        {R"({"contains":{"type":"integer"},"minContains":2})", "[1]", ""},
        {R"({"dependentSchemas":{"a":false}})", R"({"a":1})", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.schema, c.data, 1).Kinds(), c.kinds) << c.schema << " " << c.data;
}

// In 2020-12 "format" asserts in the evaluations made apart ("propertyNames", "contains", the combinators) exactly
// when the schema's "$vocabulary" declares the format-assertion vocabulary true; otherwise it only annotates.
TEST(Walker, FormatAssertionReachesSubEvaluations) {
    struct Case {
        const char* keyword;
        const char* data;
    };
    const Case cases[] = {
        {R"("propertyNames":{"format":"date"})", R"({"2024-02-30":1})"},
        {R"("contains":{"format":"date"})", R"(["2024-02-30"])"},
        {R"("anyOf":[{"format":"date"}])", R"("2024-02-30")"},
        {R"("oneOf":[{"format":"date"}])", R"("2024-02-30")"},
    };
    const std::string asserting = R"({"$vocabulary":{"https://json-schema.org/draft/2020-12/vocab/format-assertion":true},)";
    for (const Case& c : cases) {
        EXPECT_FALSE(Check(asserting + c.keyword + "}", c.data, 4).result->IsValid()) << c.keyword;
        EXPECT_TRUE(Check(std::string("{") + c.keyword + "}", c.data, 4).result->IsValid()) << c.keyword;
    }
}
