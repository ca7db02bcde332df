// Value, size, object and array assertions.
#include <gtest/gtest.h>

#include "ValidateHelper.h"
#include "jsonschema/UncompiledPath.h"

using namespace qvor::jsonschema;

namespace {
// One row drives one validation: the schema and the instance as JSON text, the draft to apply, and
// what must come out. In this file's rows draft 3 stands for 2019-09 and draft 4 for 2020-12.
struct Case {
    const char* schema;
    const char* data;
    int draft;
    int findings;     // number of findings expected
    // Rows that expect no finding put vetUnknown here as a filler. It is not compared, because the
    // loop moves on before it reads the kind.
    TErrorType kind;  // kind of the first finding when findings > 0
    // With nullptr the text is left unchecked and only count and kind matter. The texts are
    // English because the loop passes lang_enUS.
    const char* message;  // English message of the first finding, or nullptr
};
}  // namespace

// Numbers are judged by value, not spelling: 5.0 is an integer and 1.0 equals the enum's 1, while
// true and "1" stay distinct from it. 1234.5678 is 12345678 steps of 0.0001, yet neither number is
// exact in binary, so a plain remainder test would refuse it; 0.00005 is half a step and must
// fail. A divisor of 0 finds nothing. 37037037036.9 / 0.3 is 123456790123, large enough for
// rounding to outgrow a fixed tolerance. Quotients beyond 64-bit range, such as 7E+30 / 7, need
// the digit-based decision.
TEST(ValueAssertions, Table) {
    // The long enum shows that hash and equality must agree: 17.0 finds 17, -0 finds 0 and
    // [[3,2.0],1] finds [1,[2,3]], so neither number spelling nor item order may change the hash.
    // Lengths count code points: three emoji have length 3 although they take 12 bytes in UTF-8.
    // The limit 3000000000 exceeds a 32-bit int; narrowed, it would turn negative and flip both
    // contains rows. Patterns search unanchored, so "b" matches "abc" and "^b" does not. The last
    // row lists only the core vocabulary, which leaves "minimum" without effect.
    const Case cases[] = {
        {R"({"type":"number"})", "5", 2, 0, vetUnknown, nullptr},
        {R"({"type":"number"})", "5.5", 2, 0, vetUnknown, nullptr},
        {R"({"type":"integer"})", "5.0", 2, 0, vetUnknown, nullptr},
        {R"({"type":"integer"})", "5.5", 2, 1, vetInvalidType,
         "The provided value does not match the expected type. Expected: \"integer\", found: \"number\""},
        {R"({"type":"Integer"})", "5", 2, 0, vetUnknown, nullptr},
        {R"({"type":"Number"})", "5", 2, 1, vetInvalidType, nullptr},
        {R"({"type":3})", "5", 2, 1, vetInvalidType,
         "The provided value does not match the expected type. Expected: \"\", found: \"integer\""},
        {R"({"type":["string","null"]})", "7", 2, 1, vetInvalidType,
         "The provided value does not match the expected type. Expected: \"string, null\", found: \"integer\""},
        {R"({"type":["string",null]})", "null", 2, 0, vetUnknown, nullptr},
        {R"({"enum":[1,"1"]})", "1.0", 2, 0, vetUnknown, nullptr},
        {R"({"enum":[1,"1"]})", "\"1\"", 2, 0, vetUnknown, nullptr},
        {R"({"enum":[1,"1"]})", "true", 2, 1, vetEnumValueMismatch, nullptr},
        {R"({"enum":[]})", "1", 2, 1, vetEnumValueMismatch, nullptr},
        {R"({"const":{"a":1}})", R"({"a":1.0})", 2, 0, vetUnknown, nullptr},
        {R"({"const":{"a":1}})", R"({"a":2})", 2, 1, vetConstValueMismatch, nullptr},
        {R"({"const":{"a":1}})", R"({"a":1,"b":1})", 2, 1, vetConstValueMismatch, nullptr},
        {R"({"multipleOf":0.0001})", "1234.5678", 2, 0, vetUnknown, nullptr},
        {R"({"multipleOf":0.0001})", "10", 2, 0, vetUnknown, nullptr},
        {R"({"multipleOf":0.0001})", "0", 2, 0, vetUnknown, nullptr},
        {R"({"multipleOf":0.0001})", "0.00005", 2, 1, vetMultipleOf, "The value is not a multiple of 0.0001"},
        {R"({"multipleOf":0.01})", "19.99", 2, 0, vetUnknown, nullptr},
        {R"({"multipleOf":0})", "7.3", 2, 0, vetUnknown, nullptr},
        {R"({"multipleOf":3})", "10", 2, 1, vetMultipleOf, nullptr},
        {R"({"multipleOf":3})", "9.0", 2, 0, vetUnknown, nullptr},
        // Large quotients: the tolerance grows with the quotient.
        {R"({"multipleOf":0.3})", "37037037036.9", 2, 0, vetUnknown, nullptr},
        {R"({"multipleOf":1.1})", "11111111111.1", 2, 0, vetUnknown, nullptr},
        // Quotients of 2^63 or more are decided on the digits of both numbers.
        {R"({"multipleOf":0.123456789})", "1e308", 2, 1, vetMultipleOf, nullptr},
        {R"({"multipleOf":0.123456789})", "1.23456789e300", 2, 0, vetUnknown, nullptr},
        {R"({"multipleOf":7})", "1e30", 2, 1, vetMultipleOf, nullptr},
        {R"({"multipleOf":7})", "7E+30", 2, 0, vetUnknown, nullptr},
        {R"({"multipleOf":0.0001})", "-1.5e300", 2, 0, vetUnknown, nullptr},
        {R"({"multipleOf":0.3})", "1.0000000000000000000001e25", 2, 1, vetMultipleOf, nullptr},
        // A long list is looked up by hash under the same equality.
        {R"({"enum":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,"x",[1,[2,3]],{"a":1}]})", "17.0", 2, 0, vetUnknown, nullptr},
        {R"({"enum":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,"x",[1,[2,3]],{"a":1}]})", "\"17\"", 2, 1, vetEnumValueMismatch, nullptr},
        {R"({"enum":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,"x",[1,[2,3]],{"a":1}]})", "[[3,2.0],1]", 2, 0, vetUnknown, nullptr},
        {R"({"enum":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,"x",[1,[2,3]],{"a":1}]})", R"({"a":1,"b":2})", 2, 1, vetEnumValueMismatch, nullptr},
        {R"({"enum":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,"x",[1,[2,3]],{"a":1}]})", "-0", 2, 0, vetUnknown, nullptr},
        {R"({"maximum":100})", "100", 2, 0, vetUnknown, nullptr},
        {R"({"exclusiveMaximum":100})", "100", 2, 1, vetExclusiveMaximum,
         "The value is equal to or exceeds the maximum unique allowed of 100"},
        {R"({"exclusiveMaximum":true,"maximum":100})", "100", 1, 1, vetExclusiveMaximum, nullptr},
        {R"({"exclusiveMaximum":true,"maximum":100})", "101", 1, 2, vetExclusiveMaximum, nullptr},
        {R"({"exclusiveMaximum":false,"maximum":100})", "100", 1, 0, vetUnknown, nullptr},
        {R"({"exclusiveMinimum":0})", "0", 2, 1, vetExclusiveMinimum, nullptr},
        {R"({"minimum":1})", "\"0\"", 2, 0, vetUnknown, nullptr},
        {R"({"maxLength":3})", "\"😀😀😀\"", 2, 0, vetUnknown, nullptr},
        {R"({"maxLength":3})", "\"abcd\"", 2, 1, vetMaxLength, "The string contains more than the maximum of 3 characters"},
        {R"({"minLength":2})", "\"é\"", 2, 1, vetMinLength, nullptr},
        {R"({"maxLength":3})", "12345", 2, 0, vetUnknown, nullptr},
        // A limit beyond the 64-bit integers is the nearest of their bounds.
        {R"({"minLength":1e400})", "\"a\"", 4, 1, vetMinLength, nullptr},
        {R"({"minLength":1e5000})", "\"a\"", 2, 1, vetMinLength, nullptr},
        {R"({"minLength":100000000000000000000})", "\"a\"", 4, 1, vetMinLength, nullptr},
        {R"({"maxLength":1e400})", "\"abc\"", 4, 0, vetUnknown, nullptr},
        {R"({"maxLength":-1e400})", "\"\"", 4, 1, vetMaxLength, nullptr},
        {R"({"minItems":1e400})", "[1,2]", 4, 1, vetMinItems, nullptr},
        {R"({"maxProperties":1e400})", R"({"a":1})", 4, 0, vetUnknown, nullptr},
        {R"({"contains":{},"maxContains":1e400})", "[1,2]", 4, 0, vetUnknown, nullptr},
        {R"({"contains":{},"maxContains":3000000000})", "[1,2]", 4, 0, vetUnknown, nullptr},
        {R"({"contains":{},"minContains":3000000000})", "[1,2]", 4, 1, vetMinContains, nullptr},
        {R"({"pattern":"b"})", "\"abc\"", 2, 0, vetUnknown, nullptr},
        {R"({"pattern":"^b"})", "\"abc\"", 2, 1, vetPattern,
         "The string does not match the required regular expression pattern: ^b"},
        {R"({"pattern":"^\\p{Letter}+$"})", "\"ação\"", 2, 0, vetUnknown, nullptr},
        {R"({"maxItems":1})", "[1,2]", 2, 1, vetMaxItems, "Array exceeds maximum of 1 items"},
        {R"({"maxItems":1})", R"({"a":1,"b":2})", 2, 0, vetUnknown, nullptr},
        {R"({"minItems":1.0})", "[]", 2, 1, vetMinItems, nullptr},
        {R"({"maxProperties":1})", R"({"a":1,"b":2})", 2, 1, vetMaxProperties, nullptr},
        {R"({"minProperties":1})", "{}", 2, 1, vetMinProperties, nullptr},
        {R"({"$schema":"https://json-schema.org/draft/2019-09/schema",
             "$vocabulary":{"https://json-schema.org/draft/2019-09/vocab/core":true},"minimum":5})", "1", 3, 0, vetUnknown, nullptr},
    };
    for (const auto& c : cases) {
        // The language is passed explicitly because the expected messages are English; where other
        // tests leave it out, the messages they compare are Portuguese.
        Check r(c.schema, c.data, c.draft, nullptr, lang_enUS);
        // Rows have no names, so the trace adds schema and instance to any failure reported below.
        SCOPED_TRACE(std::string(c.schema) + " on " + c.data);
        // The count must be asserted, not merely expected: errors[0] is read below and would not
        // exist if findings were missing. A mismatch therefore ends the test, and the rows after
        // it do not run.
        ASSERT_EQ(static_cast<int>(r.errors.size()), c.findings) << r.Kinds();
        // An accepted instance has no first finding, so the checks of kind and message must be
        // skipped.
        if (c.findings == 0) continue;
        EXPECT_EQ(r.errors[0]->ErrorType(), c.kind);
        // Comparing a std::string with a null char pointer is undefined behaviour, so rows without
        // a message have to be filtered out here.
        if (c.message) {
            EXPECT_EQ(r.errors[0]->ErrorMessage(), c.message);
        }
    }
}

// A value each assertion accepts stays accepted when another keyword of the same schema fails, so that every
// keyword is evaluated for its findings: the only finding is the other keyword's.
TEST(ValueAssertions, AcceptedValuesBesideAFailingKeyword) {
    // Most instances sit right on a limit, where a wrong comparison shows: 100 under a maximum of
    // 100, or three characters with both length bounds at 3. Others give a keyword nothing to work
    // with: a boolean exclusiveMaximum without "maximum", a "minimum" that is the string "5", or
    // an object instance under string, array and number keywords.
    struct Caso {
        // Holds bare object members without the outer braces, since the loop pastes them into a
        // larger schema.
        const char* keywords;
        const char* instance;
        int draft;
    } casos[] = {
        {R"("exclusiveMaximum":false,"maximum":100)", "100", 1},
        {R"("exclusiveMinimum":false,"minimum":5)", "5", 1},
        {R"("exclusiveMaximum":true)", "1", 1},
        {R"("exclusiveMinimum":true,"minimum":"5")", "5", 1},
        {R"("maximum":100,"minimum":100)", "100", 2},
        {R"("exclusiveMaximum":100,"exclusiveMinimum":99.98)", "99.99", 2},
        {R"("maxLength":3,"minLength":3)", "\"😀😀😀\"", 2},
        {R"("maxLength":4,"minLength":4)", "\"ação\"", 2},
        {R"("maxItems":2,"minItems":2)", "[1,2]", 2},
        {R"("maxProperties":1,"minProperties":1)", R"({"a":1})", 2},
        {R"("type":"integer")", "5.0", 2},
        {R"("type":"number")", "5", 2},
        {R"("type":["string",null])", "null", 2},
        {R"("enum":[1,"1"])", "1.0", 2},
        {R"("const":{"a":1})", R"({"a":1.0})", 2},
        {R"("multipleOf":0.0001)", "1234.5678", 2},
        {R"("multipleOf":0.3)", "37037037036.9", 2},
        {R"("pattern":"b")", "\"abc\"", 2},
        {R"("maxLength":0,"maxItems":0,"minimum":9,"pattern":"x","multipleOf":7)", R"({"a":1})", 2},
    };
    for (const Caso& c : casos) {
        // The empty schema accepts any instance, so "not":{} is certain to fail. A row with
        // "maximum":100,"minimum":100 becomes {"not":{},"maximum":100,"minimum":100}, which keeps
        // the schema failing while the row's keywords are evaluated.
        Check k(std::string(R"({"not":{},)") + c.keywords + "}", c.instance, c.draft);
        // Kinds() writes each finding's kind followed by a separator, so equality with this one
        // entry proves both that "not" failed and that no other keyword reported anything.
        EXPECT_EQ(k.Kinds(), "vetNot@#@# ") << c.keywords << " on " << c.instance;
    }
}

TEST(ValueAssertions, ParametersOfEnumConstAndPaths) {
    Check e(R"({"enum":[1,"1"]})", "true", 2, nullptr, lang_enUS);
    // The hint repeats the enum as compact JSON, keeping the quotes that tell the string "1" from
    // the number 1.
    EXPECT_EQ(e.errors[0]->StandardHint(), "The value must be exactly one of the following: [1,\"1\"]");
    Check c(R"({"const":{"a":1}})", R"({"a":2})", 2, nullptr, lang_enUS);
    EXPECT_EQ(c.errors[0]->StandardHint(), "The value must be exactly equal to {\"a\":1}");
    // 100.01 is just above the limit and lies one level down, so both paths have something to show
    // beyond the root.
    Check p(R"({"properties":{"valor":{"maximum":100}}})", R"({"valor":100.01})", 2);
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(p.errors[0]->ErrorType(), vetMaximum);
    // The schema path is slash-separated and ends in the failing keyword, while the instance path
    // below joins member names with dots.
    EXPECT_EQ(p.errors[0]->SchemaPath(), "#/properties/valor/maximum");
    EXPECT_EQ(p.errors[0]->InstancePath(), "#.valor");
    // This compares pointers, not content: the parent must be the very root object the helper
    // holds, which is the container of "valor" and not the value that failed.
    EXPECT_EQ(p.errors[0]->ParentNode(), p.data.get());
}

TEST(ObjectAssertions, RequiredDependenciesPropertyNames) {
    // "a" is listed twice on purpose. Entries are checked one by one in list order without merging
    // duplicates, giving a, b, a: three findings, of which the first and the third read the same.
    Check req(R"({"required":["a","b","a"]})", "{}", 2);
    ASSERT_EQ(req.errors.size(), 3u);
    // No language was passed to this check, so the expected text is Portuguese.
    EXPECT_EQ(req.errors[0]->ErrorMessage(), "A propriedade obrigatória \"a\" não foi encontrada no objeto");
    EXPECT_EQ(req.errors[2]->ErrorMessage(), req.errors[0]->ErrorMessage());
    EXPECT_EQ(req.errors[0]->SchemaPath(), "#/required");
    // A dot in a required name is an ordinary character. The member "a.b" satisfies it, and the
    // next check shows that a "b" nested inside "a" does not.
    Check dotted(R"({"required":["a.b"]})", R"({"a.b":1})", 2);
    EXPECT_TRUE(dotted.result->IsValid());
    Check nested(R"({"required":["a.b"]})", R"({"a":{"b":1}})", 2);
    EXPECT_EQ(nested.errors.size(), 1u);

    // In the array form each missing name gets its own finding, in list order: "b" first, then
    // "c", which is why errors[1] speaks of "c".
    Check dep(R"({"dependencies":{"a":["b","c"]}})", R"({"a":1})", 2, nullptr, lang_enUS);
    ASSERT_EQ(dep.errors.size(), 2u);
    // The array form reports at the schema that holds "dependencies", without the keyword or the
    // member in the path; the schema form below reports from inside the dependent schema.
    EXPECT_EQ(dep.errors[0]->SchemaPath(), "#");
    EXPECT_EQ(dep.errors[1]->ErrorMessage(),
              "The presence of the \"a\" property requires that the \"c\" property(s) also be present.");
    // In the schema form the dependent schema is applied to the whole object, and its own finding
    // comes through with the full path down to "required".
    Check depSchema(R"({"dependencies":{"a":{"required":["b"]}}})", R"({"a":1})", 2);
    ASSERT_EQ(depSchema.errors.size(), 1u);
    EXPECT_EQ(depSchema.errors[0]->SchemaPath(), "#/dependencies/a/required");
    Check dep2019(R"({"dependencies":{"a":{"required":["b"]}}})", R"({"a":1})", 3);
    ASSERT_EQ(dep2019.errors.size(), 1u);
    EXPECT_EQ(dep2019.errors[0]->SchemaPath(), "#/dependencies/a/required");
    // "dependencies" is evaluated in every draft, 2020-12 included, in both its forms.
    for (int draft = 1; draft <= 4; ++draft)
        for (const char* schema : {R"({"dependencies":{"a":["b"]}})", R"({"dependencies":{"a":{"required":["b"]}}})"})
            EXPECT_EQ(Check(schema, R"({"a":1})", draft).errors.size(), 1u) << draft << " " << schema;
    // A dependent schema of false makes the mere presence of "a" an error. The path stops at "a",
    // since a boolean schema has no keyword to name.
    Check depFalse(R"({"dependencies":{"a":false}})", R"({"a":1})", 2);
    ASSERT_EQ(depFalse.errors.size(), 1u);
    EXPECT_EQ(depFalse.errors[0]->ErrorType(), vetSchemaIsFalse);
    EXPECT_EQ(depFalse.errors[0]->SchemaPath(), "#/dependencies/a");

    // "abcd" has four characters and breaks the limit of 3, "ab" passes. The name's failure
    // surfaces as one vetInvalidPropertyName at the schema holding the keyword; the inner
    // maxLength finding is not listed beside it.
    Check names(R"({"propertyNames":{"maxLength":3}})", R"({"abcd":1,"ab":2})", 2);
    ASSERT_EQ(names.errors.size(), 1u);
    EXPECT_EQ(names.errors[0]->ErrorType(), vetInvalidPropertyName);
    EXPECT_EQ(names.errors[0]->SchemaPath(), "#");
    EXPECT_NE(names.errors[0]->ErrorMessage().find("\"abcd\""), std::string::npos);

    Check dr(R"({"dependentRequired":{"a":["b"]}})", R"({"a":1})", 4);
    EXPECT_EQ(dr.Count(vetDependentRequired), 1u);
}

TEST(ArrayAssertions, UniqueItemsAndContainsFamily) {
    // Three equal items still give a single finding, so duplicates are not reported pair by pair.
    Check u(R"({"uniqueItems":true})", R"([{"a":1},{"a":1},{"a":1}])", 2, nullptr, lang_enUS);
    ASSERT_EQ(u.errors.size(), 1u);
    EXPECT_EQ(u.errors[0]->ErrorMessage(), "The array contains duplicate items. The item \"{\"a\":1}\" appears more than once");
    // Uniqueness uses value equality, so 1 and 1.0 are duplicates.
    EXPECT_EQ(Check(R"({"uniqueItems":true})", "[1,1.0]", 2).errors.size(), 1u);
    EXPECT_TRUE(Check(R"({"uniqueItems":false})", "[1,1]", 2).result->IsValid());
    EXPECT_TRUE(Check(R"({"uniqueItems":true})", "[]", 2).result->IsValid());

    // Shared by the draft 2 checks here and by the loop over drafts 3 and 4 below.
    const char* numbers = R"({"contains":{"type":"number"}})";
    // Without "minContains" at least one match is needed, so an empty array fails.
    EXPECT_EQ(Check(numbers, "[]", 2).Count(vetContains), 1u);
    EXPECT_EQ(Check(numbers, R"(["x"])", 2).Count(vetContains), 1u);
    EXPECT_TRUE(Check(numbers, "[1]", 2).result->IsValid());
    // A minimum of 0 lifts the need for a match, and draft 2 honours it as well.
    EXPECT_TRUE(Check(R"({"contains":{"type":"number"},"minContains":0})", R"(["x"])", 2).result->IsValid());
    for (int draft : {3, 4}) {
        // One of the two items matches. That is enough for "contains" itself, so the shortfall
        // against 2 appears only as vetMinContains and the total stays at one.
        Check min2(R"({"contains":{"type":"number"},"minContains":2})", R"([1,"x"])", draft, nullptr, lang_enUS);
        ASSERT_EQ(min2.errors.size(), 1u) << min2.Kinds();
        EXPECT_EQ(min2.errors[0]->ErrorType(), vetMinContains);
        EXPECT_EQ(min2.errors[0]->ErrorMessage(),
                  "The array contains 1 items that match the \"contains\" schema, which is less than the minimum of 2.");
        EXPECT_EQ(Check(numbers, R"(["x"])", draft).Count(vetContains), 1u);
        // Both items match, one more than allowed. The message gives the count found and the
        // limit, the hint only the limit.
        Check max1(R"({"contains":{"type":"number"},"maxContains":1})", "[1,2]", draft, nullptr, lang_enUS);
        ASSERT_EQ(max1.errors.size(), 1u);
        EXPECT_EQ(max1.errors[0]->ErrorMessage(),
                  "The array contains 2 items that match the \"contains\" schema, exceeding the maximum of 1.");
        EXPECT_EQ(max1.errors[0]->StandardHint(), "Remove excess matching items. The maximum allowed is 1.");
        EXPECT_TRUE(Check(R"({"contains":{"type":"number"},"minContains":0})", R"(["x"])", draft).result->IsValid());
        // A schema of true matches every item, so the count equals the array's length: 3 satisfies
        // a minimum of 2 here and exceeds a maximum of 2 in the next check.
        EXPECT_TRUE(Check(R"({"contains":true,"minContains":2})", "[1,2,3]", draft).result->IsValid());
        EXPECT_EQ(Check(R"({"contains":true,"maxContains":2})", "[1,2,3]", draft).Count(vetMaxContains), 1u);
        // A literal false differs from a schema that merely matches nothing: it reports
        // vetContains even with a minimum of 0, where the type schema above passes on ["x"].
        EXPECT_EQ(Check(R"({"contains":false,"minContains":0})", "[1]", draft).Count(vetContains), 1u);
        // Here false and the unmet minimum each leave a vetContains finding, hence two, and
        // neither is a vetMinContains.
        EXPECT_EQ(Check(R"({"contains":false,"minContains":1})", "[]", draft).Count(vetContains), 2u);
        // Without "contains" there is nothing to count, so both bounds are inert, even though 5
        // and 0 could not both be met.
        EXPECT_TRUE(Check(R"({"minContains":5,"maxContains":0})", "[1]", draft).result->IsValid());
    }
    for (int draft : {1, 2, 3, 4}) {
        // In all four drafts an empty array fails both boolean forms: even true needs one item to
        // match.
        EXPECT_EQ(Check(R"({"contains":false})", "[]", draft).Count(vetContains), 1u);
        EXPECT_EQ(Check(R"({"contains":true})", "[]", draft).Count(vetContains), 1u);
    }
}

// "minContains" and "maxContains" bound the matches of "contains" in an array; beside a "contains" that does not
// apply (the instance is no array) they find nothing, whatever the walk reaches them through.
TEST(ArrayAssertions, ContainsBoundsFindNothingOutsideArrays) {
    // The bounds are chosen so that counting would fail: zero matches is below a minimum of 2 and
    // above a maximum of -1. Silence therefore proves that the bounds were not applied, and the
    // last row repeats this through "properties".
    const struct {
        const char* schema;
        const char* data;
    } cases[] = {
        {R"({"contains":{"type":"number"},"minContains":2})", R"("x")"},
        {R"({"contains":{"type":"number"},"minContains":2})", R"({"a":1})"},
        {R"({"contains":false,"minContains":1})", R"("x")"},
        {R"({"contains":false,"minContains":3})", "7"},
        {R"({"contains":{},"maxContains":-1})", "null"},
        {R"({"properties":{"o":{"contains":{"type":"number"},"minContains":2,"maxContains":-1}}})", R"({"o":"x"})"},
    };
    for (int draft : {3, 4})
        for (const auto& c : cases) {
            Check r(c.schema, c.data, draft);
            EXPECT_TRUE(r.result->IsValid()) << draft << " " << c.schema << " on " << c.data << ": " << r.Kinds();
            // The same parsed schema and data go through the schema walk directly, so the result
            // does not rest on a shorter route taken by the first validation. Both are borrowed
            // from r, which must stay alive for the call.
            auto walked = detail::ValidateWalkingTheSchema(*r.schema, *r.data, draft, nullptr, lang_ptBR);
            EXPECT_TRUE(walked->IsValid()) << "walk: " << draft << " " << c.schema << " on " << c.data;
        }
    // On an array they still count the matches.
    EXPECT_EQ(Check(R"({"contains":false,"minContains":1})", "[]", 3).Count(vetContains), 2u);
    // Zero matches exceed -1, so on an array this bound fails even when there are no items.
    EXPECT_EQ(Check(R"({"contains":{},"maxContains":-1})", "[]", 4).Count(vetMaxContains), 1u);
}

// A "minContains" beside "contains" that is no number counts as 1, and a "maxContains" that is no number bounds
// nothing, in every draft; neither is read again as a keyword of its own.
TEST(ArrayAssertions, ContainsBoundsThatAreNoNumbers) {
    // The texts are picked so that reading them as numbers would change the result. "0" taken as 0
    // would let ["x"] pass, but counted as 1 it fails; "2" taken as 2 would refuse [1], but
    // counted as 1 it passes.
    const struct {
        const char* schema;
        const char* data;
        std::size_t contains;  // vetContains findings expected
    } cases[] = {
        {R"({"contains":{"type":"number"},"minContains":"0"})", R"(["x"])", 1},
        {R"({"contains":{"type":"number"},"minContains":null})", "[]", 1},
        {R"({"contains":{"type":"number"},"minContains":"2"})", "[1]", 0},
        {R"({"contains":{"type":"number"},"maxContains":"0"})", "[1]", 0},
        {R"({"contains":{"type":"number"},"maxContains":false})", "[1,2]", 0},
    };
    for (int draft = 1; draft <= 4; ++draft)
        for (const auto& c : cases) {
            Check r(c.schema, c.data, draft);
            // Total and vetContains count are held to the same number, so a stray finding of
            // another kind, such as a type complaint about the bound, fails the row.
            EXPECT_EQ(r.errors.size(), c.contains) << draft << " " << c.schema << " on " << c.data << ": " << r.Kinds();
            EXPECT_EQ(r.Count(vetContains), c.contains) << draft << " " << c.schema << " on " << c.data;
            // The walk of the schema itself, whatever a quicker verdict found first.
            auto walked = detail::ValidateWalkingTheSchema(*r.schema, *r.data, draft, nullptr, lang_ptBR);
            // The walk returns a result with its own counter, checked here against the total only.
            EXPECT_EQ(walked->ErrorCount(), c.contains) << "walk: " << draft << " " << c.schema << " on " << c.data;
        }
}

// What "dependencies" and "contains" leave for an "unevaluatedProperties"/"unevaluatedItems" beside the "allOf"
// that holds them: in 2019-09 a dependent schema that passes marks its member evaluated and "contains" marks no
// item; in 2020-12 "dependencies" marks nothing and "contains" marks the items that match.
TEST(Assertions, WhatDependenciesAndContainsLeaveForTheUnevaluatedKeywords) {
    // Take [1,"x"] with "contains" asking for a number. In draft 3 no item is marked, so both are
    // unevaluated: 2. In draft 4 the 1 is marked and only "x" remains: 1. With "contains":true
    // draft 4 marks both: 0.
    const struct {
        int draft;
        const char* schema;
        const char* data;
        TErrorType kind;
        std::size_t count;
    } cases[] = {
        {3, R"({"allOf":[{"dependencies":{"a":true}}],"unevaluatedProperties":false})", R"({"a":1})", vetUnevaluatedProperties, 0},
        {3, R"({"allOf":[{"dependencies":{"a":{"required":["z"]}}}],"unevaluatedProperties":false})", R"({"a":1})",
         vetUnevaluatedProperties, 1},
        {4, R"({"allOf":[{"dependencies":{"a":true}}],"unevaluatedProperties":false})", R"({"a":1})", vetUnevaluatedProperties, 1},
        {3, R"({"allOf":[{"contains":{"type":"number"}}],"unevaluatedItems":false})", R"([1,"x"])", vetUnevaluatedItems, 2},
        {3, R"({"allOf":[{"contains":true}],"unevaluatedItems":false})", R"([1,"x"])", vetUnevaluatedItems, 2},
        {4, R"({"allOf":[{"contains":{"type":"number"}}],"unevaluatedItems":false})", R"([1,"x"])", vetUnevaluatedItems, 1},
        {4, R"({"allOf":[{"contains":true}],"unevaluatedItems":false})", R"([1,"x"])", vetUnevaluatedItems, 0},
    };
    for (const auto& c : cases) {
        Check r(c.schema, c.data, c.draft);
        // Only the row's kind is counted, because other findings can stand beside it: the
        // dependent schema that requires "z" fails on its own account as well as leaving "a"
        // unevaluated.
        EXPECT_EQ(r.Count(c.kind), c.count) << c.draft << " " << c.schema << " on " << c.data << ": " << r.Kinds();
    }
}

// Patterns are read in the ECMA-262 dialect: "[]" matches nothing and "[^]" any character (newlines too),
// in "pattern", "patternProperties" and the "regex" format alike; "$" still matches before a newline that
// ends the text. Plain patterns (searched without the engine) and those the engine takes agree.
TEST(Assertions, PadroesNoDialetoECMA) {
    struct Caso {
        // Kept as it stands between the quotes of a JSON string, so it can be pasted straight into
        // schemas and instances; a backslash in it would need JSON escaping.
        const char* padrao;
        // The quotes are part of the text, which lets the same value serve as a whole instance and
        // as a member name.
        const char* texto;  // a JSON string
        bool valido;
    };
    // "^[]abc]$" shows the dialect: the class closes at once and matches nothing, so "]" is
    // refused, whereas a dialect that takes a leading "]" as a member would accept it. In
    // "^a[]?b$" the empty class is optional, so "ab" still matches, and in "^[]|b$" the second
    // alternative can match alone.
    const Caso casos[] = {
        {"^[^]$", "\"x\"", true},      {"^[^]$", "\"\\n\"", true},     {"^[^]$", "\"\"", false},
        {"^a[^]c$", "\"a\\nc\"", true}, {"^[^]*$", "\"ação\\n\"", true}, {"[]", "\"\"", false},
        {"[]", "\"abc\"", false},       {"^a[]?b$", "\"ab\"", true},     {"^[]abc]$", "\"]\"", false},
        {"^[]a]$", "\"]\"", false},     {"^[]a]$", "\"a]\"", false},     {"^a$", "\"a\\n\"", true},
        {"^[^]+(é)?$", "\"zé\"", true}, {"x[^]", "\"x\"", false},        {"^[]|b$", "\"b\"", true},
    };
    for (const Caso& c : casos) {
        // Parsing undoes the JSON escapes; the decoded pattern is used only in the failure message
        // of the format check.
        const std::string padrao = qvor::json::Parse(std::string("\"") + c.padrao + "\"")->Text();
        std::string esquema = std::string(R"({"pattern":")") + c.padrao + "\"}";
        Check k(esquema, c.texto, 2);
        EXPECT_EQ(k.result->IsValid(), c.valido) << c.padrao << " " << c.texto << " " << k.Kinds();
        // The schema false forbids any member whose name matches, so validity is the reverse of
        // the "pattern" result: a name that does not match leaves the object valid.
        Check p(std::string(R"({"patternProperties":{")") + c.padrao + R"(":false}})",
                std::string("{") + c.texto + ":1}", 2);
        EXPECT_EQ(p.result->IsValid(), !c.valido) << "patternProperties " << c.padrao << " " << c.texto;
        Check f(R"({"format":"regex"})", std::string("\"") + c.padrao + "\"", 2);
        // The format asks only whether the pattern is well formed, so "[]" passes although it can
        // match no text.
        EXPECT_TRUE(f.result->IsValid()) << "format " << padrao;
    }
}

// A pattern the engine cannot compile stops the call with a Portuguese message naming the pattern and the
// position where it fails; the engine's own text follows in parentheses.
TEST(Assertions, PadraoQueNaoCompilaEmPortugues) {
    struct Caso {
        const char* esquema;
        // Only the start of the message is fixed, up to the parenthesis that opens the engine's
        // own text.
        const char* inicio;
    };
    // Positions count from 0. The unclosed "(" and "[" are noticed at the end of the pattern, 3
    // for "a(b" and 2 for "x[", while "*a" fails on its first character.
    const Caso casos[] = {
        {R"({"pattern":"a(b"})", "Expressão regular inválida no esquema: \"a(b\", na posição 3 ("},
        {R"({"patternProperties":{"x[":{}}})", "Expressão regular inválida no esquema: \"x[\", na posição 2 ("},
        {R"({"pattern":"*a"})", "Expressão regular inválida no esquema: \"*a\", na posição 0 ("},
    };
    for (const Caso& c : casos) {
        // If nothing is thrown this text remains, and it fails the prefix comparison.
        std::string mensagem = "(sem erro)";
        try {
            // "pattern" applies to strings and "patternProperties" to objects, so the schema is
            // tried on one of each. The first check that throws ends the block and supplies the
            // message.
            Check k(c.esquema, R"({"x[":1,"a":"x"})", 2);
            Check s(c.esquema, R"("texto")", 2);
        } catch (const qvor::jsonschema::EJsonSchemaError& e) {
            mensagem = e.what();
        }
        // rfind with position 0 can match only at the start, so a result of 0 means that the
        // message begins with the expected text.
        EXPECT_EQ(mensagem.rfind(c.inicio, 0), 0u) << c.esquema << " -> " << mensagem;
    }
}

// "contentEncoding" checks base64 text and "contentMediaType" JSON text, in draft-06 and draft-07 only; a
// text that is no base64 is the encoding's finding alone, decoded bytes that are no JSON the media type's.
TEST(ContentAssertions, EncodingAndMediaTypeByDraft) {
    // The upper-case name, like the mixed-case media type below, shows that letter case does not
    // matter in either keyword.
    const char* enc = R"({"contentEncoding":"BASE64"})";
    const char* ambos = R"({"contentEncoding":"base64","contentMediaType":"Application/JSON"})";
    // Missing padding is accepted, but an extra "=" or one in the middle is not. "ew==" is valid
    // base64 for a lone "{", so only the media type can object to it. A media type with a charset
    // parameter is not checked as JSON, and neither a number nor an encoding other than base64 is
    // tested.
    struct Caso {
        const char* schema;
        const char* instancia;
        int draft;
        const char* achados;  // Kinds() of the findings
    } casos[] = {
        {enc, R"("")", 2, ""},
        {enc, R"("QUJDREVGRw")", 2, ""},  // seven characters, no padding
        {enc, R"("QQ==")", 1, ""},
        {enc, R"("QQ===")", 2, "vetInvalidFormat@#@# "},
        {enc, R"("Q=Q")", 2, "vetInvalidFormat@#@# "},
        {enc, R"("a b")", 3, ""},
        {enc, R"("a b")", 4, ""},
        {enc, "12", 2, ""},
        {R"({"contentEncoding":"quoted-printable"})", R"("a b")", 2, ""},
        {ambos, R"("e30=")", 2, ""},                          // {}
        {ambos, R"("ew==")", 2, "vetInvalidFormat@#@# "},     // {
        {ambos, R"("a b")", 2, "vetInvalidFormat@#@# "},      // the encoding's finding only
        {ambos, R"("ew==")", 3, ""},
        {R"({"contentMediaType":"application/json; charset=utf-8"})", R"("{")", 2, ""},
    };
    for (const Caso& c : casos) {
        Check k(c.schema, c.instancia, c.draft, nullptr, lang_enUS);
        // Comparing the whole text fixes the number of findings too: for "a b" with both keywords
        // a second entry would show that undecodable text had gone on to the JSON check.
        EXPECT_EQ(k.Kinds(), c.achados) << c.schema << " " << c.instancia << " " << c.draft;
    }
    // a later draft's full walk (another keyword fails) still gets nothing from "contentEncoding"
    for (int draft : {3, 4}) {
        // The string fails "type", so the validator has findings to collect; the single one must
        // be the type's, with none from the encoding.
        Check tipo(R"({"contentEncoding":"base64","type":"number"})", R"("a b")", draft);
        EXPECT_EQ(tipo.errors.size(), 1u) << draft << " " << tipo.Kinds();
        EXPECT_EQ(tipo.Count(vetInvalidFormat), 0u) << draft;
    }
    Check dois(ambos, R"("a b")", 2, nullptr, lang_enUS);
    ASSERT_EQ(dois.errors.size(), 1u);
    // Both keywords report the same kind, so only the message tells which one objected: here the
    // encoding, and below, for "ew==", the media type.
    EXPECT_EQ(dois.errors[0]->ErrorMessage(), "The value does not match the expected format of \"contentEncoding\".");
    // Draft 1 is used here, where the table tries the media type in drafts 2 and 3.
    Check midia(ambos, R"("ew==")", 1, nullptr, lang_enUS);
    ASSERT_EQ(midia.errors.size(), 1u);
    EXPECT_EQ(midia.errors[0]->ErrorMessage(), "The value does not match the expected format of \"contentMediaType\".");
}
