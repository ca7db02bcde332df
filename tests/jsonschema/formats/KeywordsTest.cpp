// The "format" and content keywords inside a validation: which drafts assert, the findings' kind,
// parameter and paths, and the 2020-12 annotation.
#include <gtest/gtest.h>

#include <string>

#include "jsonschema/JsonSchema.h"
#include "platform/json/Json.h"

namespace qvor::jsonschema {
namespace {

// Each test runs a small schema and instance through one helper under a draft number, 1 for draft
// 6, 2 for draft 7, 3 for 2019-09 and 4 for 2020-12, then checks the findings, the validity or the
// annotations. The struct returned keeps both parsed trees alive beside the result and errors
// taken from them, so a test can read everything after the call. The same inputs are repeated
// across drafts to show where a keyword starts or stops reporting.
struct Outcome {
    json::JsonPtr schema;
    json::JsonPtr data;
    IValidationResultPtr result;
    std::vector<IErrorPtr> errors;
};

Outcome Validate(const std::string& schema, const std::string& data, int draft) {
    Outcome run;
    run.schema = json::Parse(schema);
    run.data = json::Parse(data);
    // The language is fixed to English because the tests compare whole message texts.
    run.result = JsonSchema::Validate(*run.schema, *run.data, draft, nullptr, lang_enUS);
    run.errors = run.result->Errors();
    return run;
}

// "Date" still selects the date check, so the name is matched without regard to case, while the
// message quotes the schema's own spelling. 30 February does not exist; 29 February 2024 does, as
// 2024 is a leap year.
TEST(FormatKeyword, AssertsInDraft6And7And2019WithTheNameAsWritten) {
    for (int draft : {1, 2, 3}) {
        Outcome run = Validate(R"({"format":"Date"})", R"("2024-02-30")", draft);
        // ASSERT rather than EXPECT: it leaves the test on a wrong count, so errors[0] is never
        // read from an empty list.
        ASSERT_EQ(run.errors.size(), 1u) << "draft " << draft;
        const IError& e = *run.errors[0];
        EXPECT_EQ(e.ErrorType(), vetInvalidFormat);
        EXPECT_EQ(e.ErrorMessage(), "The value does not match the expected format of \"Date\".");
        EXPECT_EQ(e.SchemaPath(), "#/format");
        EXPECT_EQ(e.InstancePath(), "#");
        EXPECT_TRUE(Validate(R"({"format":"date"})", R"("2024-02-29")", draft).errors.empty());
    }
}

TEST(FormatKeyword, NonStringInstancesAndUnknownNamesGiveNoFinding) {
    for (int draft : {1, 2, 3}) {
        EXPECT_TRUE(Validate(R"({"format":"date"})", "12", draft).errors.empty());
        EXPECT_TRUE(Validate(R"({"format":"date"})", R"({"a":1})", draft).errors.empty());
        EXPECT_TRUE(Validate(R"({"format":"foo"})", R"("x")", draft).errors.empty());
        // Here the keyword's own value is not a string; it is ignored like an unknown name.
        EXPECT_TRUE(Validate(R"({"format":12})", R"("x")", draft).errors.empty());
    }
}

TEST(FormatKeyword, Draft2020OnlyAnnotatesWithoutTheFormatAssertionVocabulary) {
    Outcome run = Validate(R"({"format":"date"})", R"("x")", 4);
    EXPECT_TRUE(run.result->IsValid());
    // The annotation key is "format", a NUL character and the format name. The std::string is
    // needed for the + to append; on the bare literal, adding '\0' would be pointer arithmetic.
    EXPECT_EQ(run.result->Annotations().count(std::string("format") + '\0' + "date"), 1u);

    Outcome asserting = Validate(
        R"({"$vocabulary":{"https://json-schema.org/draft/2020-12/vocab/format-assertion":true},"format":"date"})",
        R"("x")", 4);
    ASSERT_EQ(asserting.errors.size(), 1u);
    EXPECT_EQ(asserting.errors[0]->ErrorType(), vetInvalidFormat);
}

// A 2020-12 "format" notes its instance as evaluated, whatever the instance's type and whether the format asserts:
// under a "then" that fails (so nothing of it is merged), the member stays evaluated for the "unevaluatedProperties"
// beside the "if". 2019-09 notes nothing, nor does the same member without "format".
TEST(FormatKeyword, Draft2020NotesItsInstanceEvaluated) {
    struct Case {
        int draft;
        const char* member;  // the schema of member "x" under the failing "then"
        const char* data;
        // Expected number of vetUnevaluatedProperties findings, not of all findings.
        std::size_t unevaluated;
    };
    // The two limits make "then" fail for either type of instance: "2024-01-01" has 10 characters
    // against maxLength 1, and 5 is below minimum 10. Each limit ignores the other type. The date
    // itself is valid, so in the first row the failure does not come from "format".
    const Case cases[] = {
        {4, R"({"format":"date","maxLength":1,"minimum":10})", R"({"x":"2024-01-01"})", 0},
        {4, R"({"format":"date","maxLength":1,"minimum":10})", R"({"x":5})", 0},
        {4, R"({"maxLength":1,"minimum":10})", R"({"x":5})", 1},
        {3, R"({"format":"date","maxLength":1,"minimum":10})", R"({"x":5})", 1},
    };
    for (const Case& c : cases) {
        const std::string schema =
            std::string(R"({"if":true,"then":{"properties":{"x":)") + c.member + R"(}},"unevaluatedProperties":false})";
        Outcome run = Validate(schema, c.data, c.draft);
        std::size_t unevaluated = 0;
        // The comparison adds 0 or 1. Other kinds are skipped because the failing "then" brings
        // findings of its own.
        for (const auto& e : run.errors) unevaluated += e->ErrorType() == vetUnevaluatedProperties;
        EXPECT_EQ(unevaluated, c.unevaluated) << c.draft << " " << schema << " on " << c.data;
        // Holds in every row, also where the count is 0, and so confirms that "then" really
        // failed.
        EXPECT_FALSE(run.result->IsValid());
    }
}

// An invalid e-mail address passes a 2020-12 "format" unless the schema's "$vocabulary" declares the
// format-assertion vocabulary true (declared false, it only annotates); draft-07 always rejects it.
TEST(FormatKeyword, EmailAssertsIn2020OnlyWithTheFormatAssertionVocabularyTrue) {
    struct Case {
        int draft;
        // A non-empty value ends with a comma, since it is spliced in directly before "format"; an
        // empty one still leaves valid JSON.
        const char* vocabulary;  // the "$vocabulary" member, or empty
        bool valid;
    };
    // The fourth row declares the string "true", which does not count as the boolean and so leaves
    // the format annotating only.
    const Case cases[] = {
        {4, "", true},
        {4, R"("$vocabulary":{"https://json-schema.org/draft/2020-12/vocab/format-assertion":true},)", false},
        {4, R"("$vocabulary":{"https://json-schema.org/draft/2020-12/vocab/format-assertion":false},)", true},
        {4, R"("$vocabulary":{"https://json-schema.org/draft/2020-12/vocab/format-assertion":"true"},)", true},
        {2, "", false},
    };
    for (const Case& c : cases) {
        Outcome run = Validate(std::string("{") + c.vocabulary + R"("format":"email"})", R"("joe..bloggs@example.com")",
                               c.draft);
        EXPECT_EQ(run.result->IsValid(), c.valid) << c.draft << " " << c.vocabulary;
        // The EXPECT above does not stop the test, so the list is checked for being empty before
        // its first element is read.
        if (!c.valid && !run.errors.empty()) {
            EXPECT_EQ(run.errors[0]->ErrorType(), vetInvalidFormat);
        }
    }
}

TEST(ContentKeywords, Base64EncodingIsCheckedAtTheEnclosingSchemaObject) {
    for (int draft : {1, 2}) {
        // A space inside the text, three padding characters, and padding before the end: each
        // breaks base64 in a different way.
        for (const char* bad : {R"("ab cd")", R"("ab===")", R"("a=b")"}) {
            Outcome run = Validate(R"({"contentEncoding":"BASE64"})", bad, draft);
            ASSERT_EQ(run.errors.size(), 1u) << bad;
            EXPECT_EQ(run.errors[0]->ErrorType(), vetInvalidFormat);
            EXPECT_EQ(run.errors[0]->ErrorMessage(),
                      "The value does not match the expected format of \"contentEncoding\".");
            EXPECT_EQ(run.errors[0]->SchemaPath(), "#");
        }
        // One level down, the path ends at the subschema holding the keyword, without
        // "/contentEncoding" after it.
        Outcome nested = Validate(R"({"properties":{"x":{"contentEncoding":"base64"}}})", R"({"x":"a=b"})", draft);
        ASSERT_EQ(nested.errors.size(), 1u);
        EXPECT_EQ(nested.errors[0]->SchemaPath(), "#/properties/x");
        // Seven characters without padding are accepted, so the length need not be a multiple of
        // four.
        EXPECT_TRUE(Validate(R"({"contentEncoding":"base64"})", R"("abcdefg")", draft).errors.empty());
        EXPECT_TRUE(Validate(R"({"contentEncoding":"base64"})", "12", draft).errors.empty());
        // The value "a=b" fails as base64 above; under another encoding name it is not checked.
        EXPECT_TRUE(Validate(R"({"contentEncoding":"quoted-printable"})", R"("a=b")", draft).errors.empty());
    }
}

TEST(ContentKeywords, MediaTypeReportsOnlyItsOwnFailure) {
    const std::string both = R"({"contentEncoding":"base64","contentMediaType":"application/json"})";
    for (int draft : {1, 2}) {
        // The instance is a JSON string whose content, a lone brace, is parsed as JSON in its
        // turn. The media type is matched without regard to case.
        Outcome notJson = Validate(R"({"contentMediaType":"Application/JSON"})", R"("{")", draft);
        ASSERT_EQ(notJson.errors.size(), 1u);
        EXPECT_EQ(notJson.errors[0]->ErrorMessage(),
                  "The value does not match the expected format of \"contentMediaType\".");
        EXPECT_TRUE(Validate(R"({"contentMediaType":"application/json"})", R"("{\"a\":1}")", draft).errors.empty());

        // When decoding fails there is no content to parse, so only the encoding is reported, not
        // both keywords.
        Outcome notBase64 = Validate(both, R"("{not base64}")", draft);
        ASSERT_EQ(notBase64.errors.size(), 1u);
        EXPECT_EQ(notBase64.errors[0]->ErrorMessage(),
                  "The value does not match the expected format of \"contentEncoding\".");
        // Decodes to {"a": which is sound base64 but unfinished JSON, so the finding moves to the
        // media type. The longer text below decodes to {"a":1} and passes.
        Outcome decodedNotJson = Validate(both, R"("eyJhIjo=")", draft);
        ASSERT_EQ(decodedNotJson.errors.size(), 1u);
        EXPECT_EQ(decodedNotJson.errors[0]->ErrorMessage(),
                  "The value does not match the expected format of \"contentMediaType\".");
        EXPECT_TRUE(Validate(both, R"("eyJhIjoxfQ==")", draft).errors.empty());
    }
}

TEST(ContentKeywords, LaterDraftsNeverReport) {
    const std::string both = R"({"contentEncoding":"base64","contentMediaType":"application/json"})";
    // These instances each give a finding under drafts 1 and 2 in the test above.
    for (int draft : {3, 4}) {
        EXPECT_TRUE(Validate(both, R"("{not base64}")", draft).errors.empty());
        EXPECT_TRUE(Validate(both, R"("eyJhIjo=")", draft).errors.empty());
        EXPECT_TRUE(Validate(R"({"contentMediaType":"application/json"})", R"("{")", draft).errors.empty());
    }
}

}  // namespace
}  // namespace qvor::jsonschema
