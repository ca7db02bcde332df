// The work budget of one validation call: steps and time, short-cut combinators, uniqueItems by hashing,
// and the one error type at the entry point.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ValidateHelper.h"
#include "jsonschema/CompiledSchema.h"

using namespace qvor::jsonschema;
using qvor::json::Parse;

namespace {

// Restores the process-wide limits and the clock at the end of a test.
struct LimitsGuard {
    std::uint64_t steps = MaxEvaluationSteps();
    std::chrono::milliseconds time = MaxEvaluationTime();
    ~LimitsGuard() {
        SetMaxEvaluationSteps(steps);
        SetMaxEvaluationTime(time);
        SetEvaluationClock(nullptr);
    }
};

// d -> anyOf[e, e], e -> anyOf[f, f], f -> anyOf[g, g], g -> items: d (g optionally demanding arrays):
// eight ways through every level of the instance.
std::string ThreeAnyOfLevels(bool arraysOnly) {
    return std::string(R"({"$defs":{
        "d":{"anyOf":[{"$ref":"#/$defs/e"},{"$ref":"#/$defs/e"}]},
        "e":{"anyOf":[{"$ref":"#/$defs/f"},{"$ref":"#/$defs/f"}]},
        "f":{"anyOf":[{"$ref":"#/$defs/g"},{"$ref":"#/$defs/g"}]},
        "g":{)") + (arraysOnly ? R"("type":"array",)" : "") + R"("items":{"$ref":"#/$defs/d"}}},
        "$ref":"#/$defs/d"})";
}

std::string Nested(int levels, const std::string& leaf = "") {
    return std::string(static_cast<std::size_t>(levels), '[') + leaf + std::string(static_cast<std::size_t>(levels), ']');
}

// A clock that never moves: only the step budget can end a call.
std::chrono::steady_clock::time_point FrozenClock() { return {}; }

std::chrono::steady_clock::time_point gFakeNow{};
std::chrono::steady_clock::time_point FakeClock() {
    gFakeNow += std::chrono::milliseconds(250);
    return gFakeNow;
}

}  // namespace

TEST(Budget, AnyOfStopsAtTheFirstPassingBranch) {
    LimitsGuard guard;
    SetEvaluationClock(&FrozenClock);
    // A first passing branch ends the search: the work grows with the depth, not eight-fold per level.
    SetMaxEvaluationSteps(3000);
    EXPECT_TRUE(Check(ThreeAnyOfLevels(false), Nested(6), 4).result->IsValid());
    EXPECT_TRUE(Check(ThreeAnyOfLevels(false), Nested(20), 4).result->IsValid());
    // Where every branch fails the search stays exhaustive, and the budget ends it with a clear error.
    SetMaxEvaluationSteps(5000);
    auto s = Parse(ThreeAnyOfLevels(true));
    auto d = Parse(Nested(12, "1"));
    IValidationResultPtr r;
    try {
        JsonSchema::Validate(*s, *d, 4, r);
        FAIL() << "no error";
    } catch (const EJsonSchemaError& e) {
        EXPECT_STREQ(e.what(), "Validação interrompida: o esquema exige mais de 5000 passos de avaliação.");
    }
    EXPECT_EQ(r, nullptr);
    // A small failing instance is still reported as it always was.
    Check small(ThreeAnyOfLevels(true), Nested(2, "1"), 4);
    EXPECT_FALSE(small.result->IsValid());
    EXPECT_GE(small.Count(vetAnyOf), 1u);
}

TEST(Budget, StepsGrowWithTheInstance) {
    LimitsGuard guard;
    SetEvaluationClock(&FrozenClock);
    SetMaxEvaluationSteps(1000);
    // 20 000 items are far more steps than the setting: the instance's size allows them.
    std::string items = "[";
    for (int i = 0; i < 20000; ++i) items += (i ? "," : "") + std::to_string(i);
    EXPECT_TRUE(Check(R"({"type":"array","items":{"type":"integer"}})", items + "]", 4).result->IsValid());
    Check wrong(R"({"type":"array","items":{"type":"integer"}})", items + ",0.5]", 4);
    ASSERT_EQ(wrong.errors.size(), 1u);
    EXPECT_EQ(wrong.errors[0]->InstancePath(), "#/20000");
    // A small instance under a schema whose combinators multiply the work still stops at the setting.
    auto s = Parse(ThreeAnyOfLevels(true));
    auto d = Parse(Nested(12, "1"));
    IValidationResultPtr r;
    try {
        JsonSchema::Validate(*s, *d, 4, r);
        FAIL() << "no error";
    } catch (const EJsonSchemaError& e) {
        EXPECT_NE(std::string(e.what()).find("mais de 1000 passos de avaliação"), std::string::npos) << e.what();
    }
    EXPECT_EQ(r, nullptr);
    // A large instance that needs more steps than its size allows stops at the budget of every one of its nodes
    // (200 arrays of 13 nodes and the array around them), through the entry point and a held schema alike.
    std::string many = "[";
    for (int i = 0; i < 200; ++i) many += (i ? "," : "") + Nested(12, "1");
    auto large = Parse(many + "]");
    auto held = TCompiledSchema::Compile(*s, 4);
    for (int path = 0; path < 2; ++path) {
        IValidationResultPtr out;
        try {
            if (path == 0)
                JsonSchema::Validate(*s, *large, 4, out);
            else
                held->Validate(*large, out);
            FAIL() << "no error";
        } catch (const EJsonSchemaError& e) {
            EXPECT_STREQ(e.what(), "Validação interrompida: o esquema exige mais de 166464 passos de avaliação.");
        }
        EXPECT_EQ(out, nullptr);
    }
}

TEST(Budget, AnnotationsOfEveryAnyOfBranchStillReachUnevaluatedKeywords) {
    LimitsGuard guard;
    const char* sameObject =
        R"({"anyOf":[{"properties":{"a":true}},{"properties":{"b":true}}],"unevaluatedProperties":false})";
    const char* enclosing =
        R"({"allOf":[{"anyOf":[{"properties":{"a":true}},{"properties":{"b":true}}]}],"unevaluatedProperties":false})";
    const char* throughRef =
        R"({"$defs":{"x":{"anyOf":[{"prefixItems":[true]},{"prefixItems":[true,true]}]}},"$ref":"#/$defs/x","unevaluatedItems":false})";
    for (const char* schema : {sameObject, enclosing}) {
        EXPECT_TRUE(Check(schema, R"({"a":1,"b":2})", 4).result->IsValid()) << schema;
        EXPECT_FALSE(Check(schema, R"({"a":1,"c":2})", 4).result->IsValid()) << schema;
    }
    EXPECT_TRUE(Check(throughRef, "[1,2]", 4).result->IsValid());
    EXPECT_FALSE(Check(throughRef, "[1,2,3]", 4).result->IsValid());
    // oneOf: a second passing branch settles it.
    Check two(R"({"oneOf":[true,true,{"type":"string"}]})", "1", 4);
    EXPECT_EQ(two.Count(vetOneOf_MultipleMatches), 1u);
}

TEST(Budget, TimeIsBoundedAsWellAsSteps) {
    LimitsGuard guard;
    SetEvaluationClock(&FakeClock);  // a quarter of a second per look at the clock
    SetMaxEvaluationTime(std::chrono::seconds(2));
    auto s = Parse(ThreeAnyOfLevels(true));
    auto d = Parse(Nested(12, "1"));
    IValidationResultPtr r;
    try {
        JsonSchema::Validate(*s, *d, 4, r);
        FAIL() << "no error";
    } catch (const EJsonSchemaError& e) {
        EXPECT_STREQ(e.what(), "Validação interrompida: a avaliação leva mais de 2000 ms.");
    }
    EXPECT_EQ(r, nullptr);
    // A held schema stops the same way, in the same words, whatever the language of the findings.
    auto held = TCompiledSchema::Compile(*s, 4);
    for (TLanguage language : {lang_ptBR, lang_enUS}) {
        try {
            held->Validate(*d, nullptr, language);
            FAIL() << "no error";
        } catch (const EJsonSchemaError& e) {
            EXPECT_STREQ(e.what(), "Validação interrompida: a avaliação leva mais de 2000 ms.");
        }
    }
    // Short calls never reach the limit.
    EXPECT_TRUE(Check(ThreeAnyOfLevels(false), Nested(6), 4).result->IsValid());
}

TEST(Budget, UniqueItemsByHashing) {
    LimitsGuard guard;
    SetEvaluationClock(&FrozenClock);
    std::string many = "[";
    for (int i = 0; i < 20000; ++i) many += (i ? ",{\"k\":" : "{\"k\":") + std::to_string(i) + ",\"t\":\"x\"}";
    SetMaxEvaluationSteps(200000);  // a comparison of every pair would need 200 million
    EXPECT_TRUE(Check(R"({"uniqueItems":true})", many + "]", 4).result->IsValid());
    Check dup(R"({"uniqueItems":true})", many + ",{\"t\":\"x\",\"k\":19999.0}]", 4);
    ASSERT_EQ(dup.Count(vetUniqueItems), 1u);
    EXPECT_NE(dup.errors[0]->ErrorMessage().find("{\"k\":19999,\"t\":\"x\"}"), std::string::npos)
        << dup.errors[0]->ErrorMessage();

    // The item named is the first one that has an equal item after it; equality as always (numbers by
    // value, arrays without regard to order, objects with a repeated member compared one by one).
    SetMaxEvaluationSteps(guard.steps);
    struct Case {
        const char* data;
        const char* named;  // nullptr: no finding
    } cases[] = {
        {R"(["a","b","b","a"])", R"("a")"},
        {R"([1,-0,0,1.0])", "1"},
        {R"([[1,2],[2,1]])", "[1,2]"},
        {R"([{"x":1,"x":1},{"x":1,"y":5}])", R"({"x":1,"x":1})"},
        {R"([{"x":1,"y":5},{"x":1,"x":1}])", nullptr},
        {R"([null,false,true,0,"",[],{}])", nullptr},
    };
    for (const auto& c : cases) {
        Check r(R"({"uniqueItems":true})", c.data, 4, nullptr, lang_enUS);
        if (!c.named) {
            EXPECT_TRUE(r.result->IsValid()) << c.data << " " << r.Kinds();
            continue;
        }
        ASSERT_EQ(r.Count(vetUniqueItems), 1u) << c.data;
        EXPECT_NE(r.errors[0]->ErrorMessage().find(c.named), std::string::npos)
            << c.data << ": " << r.errors[0]->ErrorMessage();
    }
}

TEST(Budget, EveryFailureAtTheEntryIsEJsonSchemaError) {
    auto s = Parse(R"({"$id":"a b:\\"})");
    auto d = Parse("1");
    IValidationResultPtr r;
    EXPECT_THROW(JsonSchema::Validate(*s, *d, 4, r), EJsonSchemaError);
    EXPECT_EQ(r, nullptr);
    EXPECT_THROW(JsonSchema::Validate(*s, *d, 0, nullptr, lang_enUS), EJsonSchemaError);
}
