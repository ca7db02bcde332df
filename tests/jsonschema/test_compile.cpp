// The compiled-schema path of the validator against the walk of the caller's schema, and what the cache of
// compiled schemas must keep: findings pointing at the caller's nodes, a base URI per call, a changed
// schema compiled anew, local folders registered later, many threads on one schema.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Differential.h"
#include "jsonschema/CompiledSchema.h"
#include "ValidateHelper.h"

using namespace qvor::jsonschema;
namespace fs = std::filesystem;

namespace {
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A JSON file of the project that parses, below `folder`.
std::vector<qvor::json::JsonPtr> JsonFilesBelow(const fs::path& folder, bool schemas) {
    std::vector<fs::path> paths;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        const bool schema = name.find(".schema.json") != std::string::npos ||
                            e.path().parent_path().filename() == "esquemas";
        if (e.is_regular_file() && e.path().extension() == ".json" && schema == schemas && e.file_size() < (1u << 20))
            paths.push_back(e.path());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<qvor::json::JsonPtr> docs;
    for (const auto& p : paths)
        if (auto r = qvor::json::TryParse(ReadText(p)); r.Ok()) docs.push_back(std::move(r.value));
    return docs;
}
}  // namespace

TEST(CompiledSchemas, AgreeWithTheWalkOverTheProjectsSchemasAndDocuments) {
    auto schemas = JsonFilesBelow(QVOR_SOURCE_DIR "/tests", true);
    for (auto& s : JsonFilesBelow(QVOR_SOURCE_DIR "/src/MURAVE", true)) schemas.push_back(std::move(s));
    auto documents = JsonFilesBelow(QVOR_SOURCE_DIR "/tests", false);
    ASSERT_GE(schemas.size(), 10u);
    ASSERT_GE(documents.size(), 20u);
    // Each schema against every document and against every schema (a schema is a document too).
    std::size_t compared = 0;
    for (const auto& schema : schemas) {
        for (const auto* list : {&documents, &schemas})
            for (const auto& doc : *list) {
                for (int draft : {0, 2}) {
                    EXPECT_EQ(differential::Compare(*schema, *doc, draft), "") << qvor::json::WriteCompact(*schema).substr(0, 120);
                    ++compared;
                }
            }
    }
    EXPECT_GE(compared, 400u);
}

TEST(CompiledSchemas, FindingsPointAtTheCallersNodesAndCarryTheCallsOwnBase) {
    const std::string text = R"({"$defs":{"n":{"type":"integer"}},"properties":{"a":{"$ref":"#/$defs/n"},"b":{"type":"string"}}})";
    Check first(text, R"({"a":"x","b":1})", 4);
    Check second(text, R"({"a":"y","b":2})", 4);
    ASSERT_EQ(first.errors.size(), 2u) << first.Kinds();
    ASSERT_EQ(second.errors.size(), 2u) << second.Kinds();
    EXPECT_EQ(first.errors[0]->SchemaNode(), first.schema->Find("$defs")->Find("n"));
    EXPECT_EQ(second.errors[0]->SchemaNode(), second.schema->Find("$defs")->Find("n"));
    EXPECT_EQ(first.errors[1]->SchemaNode(), first.schema->Find("properties")->Find("b"));
    EXPECT_EQ(second.errors[1]->SchemaNode(), second.schema->Find("properties")->Find("b"));
    // The reference's path names the base of its own call.
    const std::string p1 = first.errors[0]->SchemaPath(), p2 = second.errors[0]->SchemaPath();
    EXPECT_EQ(p1.rfind("urn:uuid:", 0), 0u) << p1;
    EXPECT_EQ(differential::WithoutGuids(p1), differential::WithoutGuids(p2));
    EXPECT_NE(p1, p2);
}

TEST(CompiledSchemas, AChangedSchemaIsCompiledAnew) {
    auto schema = qvor::json::Parse(R"({"properties":{"a":{"type":"integer"}}})");
    auto data = qvor::json::Parse(R"({"a":"x"})");
    EXPECT_FALSE(JsonSchema::Validate(*schema, *data, 4, nullptr, lang_ptBR)->IsValid());
    schema->Find("properties")->Find("a")->RemoveMember("type");
    schema->Find("properties")->Find("a")->AddMember("type", qvor::json::JsonValue::MakeString("string"));
    EXPECT_TRUE(JsonSchema::Validate(*schema, *data, 4, nullptr, lang_ptBR)->IsValid());
}

TEST(CompiledSchemas, ALocalFolderRegisteredLaterIsSeen) {
    char tmpl[] = "/tmp/jsonschema_compiled_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    std::ofstream(dir / "inteiro.json") << R"({"type":"integer"})";
    const std::string text = R"({"$ref":"http://localhost:1234/inteiro.json"})";
    EXPECT_EQ(Check(text, "\"x\"", 4).Count(vetUnresolvedReference), 1u);
    AddLocalSchemaFolder("http://localhost:1234/", dir);
    EXPECT_EQ(Check(text, "\"x\"", 4).Count(vetInvalidType), 1u);
    ClearLocalSchemaFolders();
    EXPECT_EQ(Check(text, "\"x\"", 4).Count(vetUnresolvedReference), 1u);
    fs::remove_all(dir);
}

TEST(CompiledSchemas, ThreadsShareOneCompiledSchema) {
    char tmpl[] = "/tmp/jsonschema_compiled_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    std::ofstream(dir / "item.json") << R"({"type":"object","properties":{"c":{"type":"string","pattern":"^[0-9]{3}$"}},"required":["c"]})";
    AddLocalSchemaFolder("http://localhost:1234/", dir);
    auto schema = qvor::json::Parse(
        R"({"$schema":"https://json-schema.org/draft/2020-12/schema","type":"array","items":{"$ref":"http://localhost:1234/item.json"},"uniqueItems":true})");
    std::vector<qvor::json::JsonPtr> docs;
    for (int i = 0; i < 8; ++i)
        docs.push_back(qvor::json::Parse(i % 2 ? R"([{"c":"123"},{"c":"12"},{"x":1},{"c":"123"}])" : R"([{"c":"123"},{"c":"456"}])"));
    std::vector<std::string> differences(docs.size());
    std::vector<std::thread> threads;
    // Every thread starts on a schema not compiled yet, so compiling and loading the remote race too.
    for (std::size_t t = 0; t < docs.size(); ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 200 && differences[t].empty(); ++k)
                differences[t] = differential::Compare(*schema, *docs[t], 0);
        });
    for (auto& t : threads) t.join();
    for (const auto& d : differences) EXPECT_EQ(d, "");
    EXPECT_EQ(JsonSchema::Validate(*schema, *docs[1], 0, nullptr, lang_ptBR)->ErrorCount(), 3u);
    ClearLocalSchemaFolders();
    fs::remove_all(dir);
}

// The verdict of a valid document is decided without the walk; these cases sit where that short cut must give
// the walk's verdict exactly or leave the document to the walk: under "not", "oneOf" and "if", beside a "$ref"
// whose coverage decides "additionalProperties"/"items", references met again at the same place, repeated
// members, the draft-specific array keywords, numbers and formats.
TEST(CompiledSchemas, QuickVerdictsAgreeWithTheWalk) {
    struct Case {
        int draft;
        const char* schema;
        std::vector<const char*> data;
    } cases[] = {
        {4, R"({"$defs":{"a":{"properties":{"x":true}}},"not":{"$ref":"#/$defs/a","additionalProperties":false}})",
         {R"({"x":1})", R"({"y":1})", "{}"}},
        {4, R"({"$defs":{"p":{"prefixItems":[true]}},"oneOf":[{"$ref":"#/$defs/p","items":false},{"type":"array"}]})",
         {"[1]", "[1,2]", "[]"}},
        {2, R"({"if":{"patternProperties":{"^a":{"type":"integer"}},"additionalProperties":false},"then":{"required":["a1"]},"else":{"maxProperties":1}})",
         {R"({"a1":1})", R"({"a1":"x"})", R"({"b":1,"c":2})", R"({"a2":1})"}},
        {4, R"({"contains":{"type":"integer"},"minContains":2,"maxContains":3})", {"\"x\"", R"([1,"a",2])", "[1,2,3,4]", "[1]"}},
        {3, R"({"contains":{"type":"integer"},"minContains":2})", {"\"x\"", "[1,2]", "[1]"}},
        {2, R"({"contains":{"type":"integer"},"minContains":0})", {"[]", R"(["a"])"}},
        {4, R"({"contains":true,"maxContains":1})", {"[]", "[1]", "[1,2]"}},
        {2, R"({"prefixItems":[{"type":"string"}],"items":{"type":"integer"}})", {R"(["a",1])", R"(["a","b"])", "[1]"}},
        {4, R"({"prefixItems":[{"type":"string"}],"items":{"type":"integer"}})", {R"(["a",1])", R"(["a","b"])", "[1]"}},
        {2, R"({"items":[{"type":"string"}],"additionalItems":{"type":"integer"}})", {R"(["a",1])", R"(["a","b"])"}},
        {3, R"({"items":[{"type":"string"}],"additionalItems":{"type":"integer"}})", {R"(["a",1])", R"(["a","b"])"}},
        {4, R"({"items":[{"type":"string"}],"additionalItems":{"type":"integer"}})", {R"(["a",1])", R"(["a","b"])", "[1]"}},
        {4, R"({"$defs":{"c":{"prefixItems":[true,true]}},"$ref":"#/$defs/c","additionalItems":false,"items":[true]})",
         {"[1]", "[1,2]", "[1,2,3]"}},
        {2, R"({"properties":{"a":{"type":"integer"},"b":{},"c":{},"d":{},"e":{},"f":{},"g":{},"h":{}},"additionalProperties":false})",
         {R"({"a":1,"b":2,"a":"x"})", R"({"a":"x","a":1})", R"({"a":1,"z":0})", R"({"h":null})"}},
        {4, R"({"$defs":{"a":{"$ref":"#/$defs/a"}},"not":{"$ref":"#/$defs/a"}})", {"1"}},
        {2, R"({"definitions":{"n":{"anyOf":[{"type":"integer"},{"items":{"$ref":"#/definitions/n"}}]}},"$ref":"#/definitions/n"})",
         {"[[1,[2]],3]", R"([[1,["x"]]])"}},
        {4, R"({"multipleOf":0.01,"maximum":10.5,"exclusiveMinimum":0})", {"1.50", "10.50", "10.51", "-0", "1e2", "0.1", "0.005"}},
        // Decimal amounts against a unit of a decimal place: up to its places, beyond them, at 17 digits and beyond.
        {2, R"({"multipleOf":0.01})",
         {"0.01", "-12.3", "12.34", "12.345", "12.340", "0.0", "-0", "99999999999999.99", "999999999999999.99",
          "9999999999999999.99", "12345678901234567", "1.1e1", "0.1e-1"}},
        {4, R"({"items":[{"multipleOf":1},{"multipleOf":0.1},{"multipleOf":0.000000001},{"multipleOf":0.0000000001}]})",
         {"[3,0.5,0.123456789,0.1234567891]", "[3.5,0.25,0.1234567891,0.12345678912]", "[3.0,-7.7,12345678.000000001,1]",
          "[123456789012345678,1.1,123456789.123456789,0.5]"}},
        {2, R"({"multipleOf":0.02})", {"0.04", "0.03", "0.1"}},
        {2, R"({"type":"integer","minimum":-5,"exclusiveMaximum":1e2})", {"1.0", "1.5", "-5", "-5.000000000000000001", "99.999", "100"}},
        // Fractions against integral limits, on either side, at the limit and beyond 18 digits.
        {4, R"({"minimum":0,"maximum":3,"exclusiveMinimum":-2,"exclusiveMaximum":4})",
         {"0.5", "-0.5", "-0.0", "3.0", "3.5", "2.99999999999999999", "3.00000000000000001", "3.000000000000000001",
          "-1.999999999999999999", "-2.5", "0.000000000000000001", "2.5e0"}},
        {2, R"({"minimum":-3,"exclusiveMaximum":-1})",
         {"-3.5", "-2.5", "-1.5", "-0.5", "-1.0000000000000001", "-3.00000000000000001", "-2.9999999999999999999"}},
        {2, R"({"type":["Number","null"]})", {"1", "1.5", "null", "\"1\""}},
        {2, R"({"format":"date","maxLength":10,"minLength":10})", {"\"2024-13-45\"", "\"2024-01-15\"", "\"2024-1-5\"", "\"ção-01-15x\""}},
        {4, R"({"format":"date"})", {"\"2024-13-45\""}},
        {1, R"({"dependencies":{"a":["b"],"c":{"required":["d"]}},"propertyNames":{"maxLength":1}})",
         {R"({"a":1,"b":2})", R"({"a":1})", R"({"c":1})", R"({"c":1,"d":2})", R"({"long":1})"}},
        {4, R"({"dependentRequired":{"a":["b"]},"dependentSchemas":{"c":{"minProperties":2}},"uniqueItems":true})",
         {R"({"a":1})", R"({"a":1,"b":1})", R"({"c":1})", "[1,1.0]", R"([{"a":1},{"a":2}])"}},
        {2, R"({"enum":["1","a","abcdefghijklmnopq","ção"]})",
         {"1", R"("1")", R"("a")", R"("A")", R"("abcdefghijklmnopq")", R"("abcdefghijklmnopr")", R"("ção")", "null", R"(["a"])"}},
        {4, R"({"enum":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,"x",{"k":[1,2]}],"const":{"k":[2,1]}})",
         {"3", R"({"k":[2,1]})", R"({"k":[1,2]})", "16"}},
        {4, R"({"$id":"http://example.test/root.json","$defs":{"a":{"$id":"sub/a.json","$defs":{"b":{"type":"integer"}},"properties":{"v":{"$ref":"#/$defs/b"}}}},"$ref":"sub/a.json"})",
         {R"({"v":1})", R"({"v":"x"})"}},
        {1, R"({"properties":{"v":{"$ref":"#/definitions/b"}},"id":"http://example.test/other.json","definitions":{"b":{"type":"string"}}})",
         {R"({"v":1})", R"({"v":"x"})"}},
        {3, R"({"$schema":"https://json-schema.org/draft/2019-09/schema","properties":{"a":{"$schema":"http://json-schema.org/draft-07/schema#","minimum":2}}})",
         {R"({"a":1})", R"({"a":3})"}},
        {4, R"({"properties":{"a":true},"unevaluatedProperties":false})", {R"({"a":1})", R"({"b":1})"}},
    };
    for (const auto& c : cases) {
        auto schema = qvor::json::Parse(c.schema);
        for (const char* text : c.data) {
            auto data = qvor::json::Parse(text);
            EXPECT_EQ(differential::Compare(*schema, *data, c.draft), "") << c.schema << " on " << text;
        }
    }
}

// A valid document reports no findings at once; what the walk records besides (evaluated properties,
// annotations) is there when read, and the result still takes findings added later.
TEST(CompiledSchemas, AValidDocumentsResultHoldsWhatTheWalkRecords) {
    Check c(R"({"properties":{"a":{"format":"date"},"b":{"type":"integer"}},"required":["a"]})", R"({"a":"2024-01-15","b":2})", 4);
    ASSERT_TRUE(c.result->IsValid());
    EXPECT_EQ(c.result->ErrorCount(), 0u);
    EXPECT_EQ(c.result->Annotations().count(std::string("format") + '\0' + "date"), 1u);
    const std::vector<std::string> evaluated = c.result->EvaluatedPropertiesInOrder();
    EXPECT_NE(std::find(evaluated.begin(), evaluated.end(), "/a"), evaluated.end());
    EXPECT_EQ(c.result->EvaluatedProperties().count("/b"), 1u);
    c.result->AddError(std::make_shared<TError>());
    EXPECT_FALSE(c.result->IsValid());
    EXPECT_EQ(c.result->Errors().size(), 1u);
    // A language without messages still fails the call on a valid document.
    EXPECT_EQ(differential::Compare(*c.schema, *c.data, 4, nullptr, static_cast<TLanguage>(7)), "");
    EXPECT_THROW(JsonSchema::Validate(*c.schema, *c.data, 4, nullptr, static_cast<TLanguage>(7)), EJsonSchemaError);
}

namespace {
// A chain of `n` references from "#/$defs/<prefix>0" to `end`.
std::string RefChain(const std::string& prefix, int n, const std::string& end) {
    std::string defs;
    for (int i = 0; i < n; ++i)
        defs += "\"" + prefix + std::to_string(i) + "\":{\"$ref\":\"#/$defs/" +
                (i + 1 < n ? prefix + std::to_string(i + 1) : end) + "\"},";
    return defs;
}
}  // namespace

// An invalid document is walked for its findings, but a member or item the quick check finds valid is not:
// the findings must stay those of the whole walk, in order, where the valid parts sit beside the failing one
// (properties, pattern and additional members, items of every form, inside combinators, below a changed
// base) and where the references the walk is already resolving leave too little depth for the valid part.
TEST(CompiledSchemas, FindingsOfAnInvalidDocumentAgreeWithTheWalk) {
    struct Case {
        int draft;
        std::string schema;
        std::vector<const char*> data;
    } cases[] = {
        {4, R"({"properties":{"a":{"type":"integer"},"b":{"type":"object","properties":{"c":{"type":"string"},"d":{"minimum":0}}},"e":{"items":{"required":["k"]}}},"additionalProperties":{"type":"boolean"},"patternProperties":{"^p":{"maxLength":2}}})",
         {R"({"a":1,"b":{"c":"x","d":-1},"e":[{"k":1},{},{"k":2}],"z":true,"p1":"ab"})",
          R"({"a":"x","b":{"c":1,"d":5},"e":[{}],"z":1,"p1":"abc","p2":"a","y":false})"}},
        {2, R"({"items":[{"type":"string"},{"properties":{"x":{"type":"integer"}}}],"additionalItems":{"properties":{"x":{"type":"null"}}}})",
         {R"(["a",{"x":1},{"x":null},{"x":2},{"x":null}])", R"([1,{"x":"s"},{"x":null}])"}},
        {4, R"({"prefixItems":[{"type":"string"}],"items":{"type":"object","properties":{"v":{"enum":[1,2]}}}})",
         {R"(["a",{"v":1},{"v":3},{"v":2}])"}},
        {4, R"({"oneOf":[{"properties":{"a":{"type":"integer"},"b":{"type":"integer"}}},{"properties":{"a":{"type":"string"},"b":{"type":"integer"}}}]})",
         {R"({"a":null,"b":1})", R"({"a":1,"b":"x"})"}},
        {4, R"({"$id":"http://example.test/r.json","properties":{"s":{"$id":"sub/s.json","$defs":{"n":{"type":"integer"}},"properties":{"v":{"$ref":"#/$defs/n"},"w":{"$ref":"#/$defs/n"}}},"t":{"$ref":"sub/s.json#/$defs/n"}}})",
         {R"({"s":{"v":1,"w":"x"},"t":2})", R"({"s":{"v":1,"w":2},"t":"y"})"}},
        {2, R"({"definitions":{"node":{"type":"object","properties":{"v":{"type":"integer"},"kids":{"items":{"$ref":"#/definitions/node"}}}}},"$ref":"#/definitions/node"})",
         {R"({"v":1,"kids":[{"v":2,"kids":[{"v":3},{"v":"x"}]},{"v":4}]})"}},
        // Objects and arrays ahead of the failing member or item pass, at every level; a repeated member is read
        // at its first place.
        {4, R"({"$defs":{"o":{"type":"object","properties":{"x":{"type":"integer"},"l":{"items":{"$ref":"#/$defs/o"}}}}},"properties":{"o":{"$ref":"#/$defs/o"},"l":{"type":"array","items":{"$ref":"#/$defs/o"}},"z":{"type":"integer"}},"additionalProperties":{"type":"object"}})",
         {R"({"o":{"x":1,"l":[{"x":2},{"x":3,"l":[{"x":4}]}]},"l":[{"x":1},{"l":[{"x":2}]},{"x":"s"},{"x":3}],"o":{"x":"dup"},"z":"w"})",
          R"({"o":{"x":1},"q":{},"l":[{"x":1},{"x":2,"l":[{"x":3},{"x":null},{"x":5}]},{"x":6}],"r":[]})",
          R"({"o":{"x":1,"l":[{"x":2},{"x":2.5}]},"l":[{"x":1}],"z":1})"}},
        {2, R"({"definitions":{"i":{"type":"object","properties":{"c":{"type":"string","pattern":"^[0-9]{1,6}$"}},"required":["c"]}},"properties":{"a":{"type":"array","items":{"$ref":"#/definitions/i"}},"b":{"$ref":"#/definitions/i"},"n":{"type":"integer"}}})",
         {R"({"b":{"c":"12"},"a":[{"c":"1"},{"c":"1234567"},{"c":"2"}],"n":1})", R"({"b":{"c":"1"},"a":[{"c":"1"}],"n":"x","b":{}})"}},
        // 97 references to the object, then 5 more for its member "a": the walk runs out of depth at "a".
        {4, "{\"$defs\":{" + RefChain("r", 97, "x") + RefChain("y", 5, "n") +
                R"("x":{"properties":{"a":{"$ref":"#/$defs/y0"}},"required":["b"]},"n":{"type":"integer"}},"$ref":"#/$defs/r0"})",
         {R"({"a":1})", R"({"a":1,"b":2})"}},
    };
    for (const auto& c : cases) {
        auto schema = qvor::json::Parse(c.schema);
        for (const char* text : c.data) {
            auto data = qvor::json::Parse(text);
            EXPECT_EQ(differential::Compare(*schema, *data, c.draft), "") << c.schema.substr(0, 200) << " on " << text;
            Check check(c.schema, text, c.draft);
            EXPECT_FALSE(check.result->IsValid()) << text;
        }
    }
}

// A compiled schema the caller holds: it outlives the caller's schema document, is shared by threads, gives each
// call the verdict and findings JsonSchema::Validate gives (pointing at its own copy of the schema, with a base URI
// of the call's own), and raises a fault of the schema once, when compiled.
TEST(CompiledSchemas, AHeldSchemaIsSharedByThreadsAndOutlivesTheCallersSchema) {
    const std::string text =
        R"({"$schema":"http://json-schema.org/draft-07/schema#","definitions":{"n":{"type":"integer","minimum":1}},)"
        R"("type":"object","properties":{"a":{"$ref":"#/definitions/n"},"b":{"type":"string","pattern":"^[0-9]{3}$"}},)"
        R"("required":["a"],"additionalProperties":false})";
    TCompiledSchemaPtr held;
    {
        auto callers = qvor::json::Parse(text);
        held = TCompiledSchema::Compile(*callers);
    }
    EXPECT_EQ(held->Draft(), 2);
    auto again = qvor::json::Parse(text);
    const char* const docs[] = {R"({"a":1,"b":"123"})", R"({"a":0,"b":"12"})", R"({"b":"123","c":true})", "[]"};
    std::vector<qvor::json::JsonPtr> data;
    for (const char* d : docs) data.push_back(qvor::json::Parse(d));
    std::vector<std::string> differences(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < differences.size(); ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 100 && differences[t].empty(); ++k) {
                const auto& d = *data[(t + static_cast<std::size_t>(k)) % data.size()];
                auto ours = held->Validate(d, nullptr, lang_ptBR);
                auto theirs = JsonSchema::Validate(*again, d, 0, nullptr, lang_ptBR);
                if (ours->ErrorCount() != theirs->ErrorCount()) differences[t] = "findings differ";
                auto a = ours->Errors(), b = theirs->Errors();
                for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
                    if (a[i]->ErrorMessage() != b[i]->ErrorMessage() || a[i]->InstancePath() != b[i]->InstancePath() ||
                        differential::WithoutGuids(a[i]->SchemaPath()) != differential::WithoutGuids(b[i]->SchemaPath()))
                        differences[t] = "finding " + std::to_string(i) + " differs: " + a[i]->SchemaPath();
            }
        });
    for (auto& t : threads) t.join();
    for (const auto& d : differences) EXPECT_EQ(d, "");
    // Findings point at the held copy, at the place of the schema's own node.
    IValidationResultPtr r;
    held->Validate(*data[1], r);
    ASSERT_EQ(r->ErrorCount(), 2u);
    std::vector<std::size_t> route;
    EXPECT_TRUE(differential::RouteTo(&held->Schema(), r->Errors()[0]->SchemaNode(), route));
    EXPECT_EQ(route, (std::vector<std::size_t>{1, 0}));  // the definition "n"
    // Each call has its own base URI.
    IValidationResultPtr r2;
    held->Validate(*data[1], r2);
    EXPECT_NE(r->Errors()[0]->SchemaPath(), r2->Errors()[0]->SchemaPath());
    EXPECT_EQ(differential::WithoutGuids(r->Errors()[0]->SchemaPath()),
              differential::WithoutGuids(r2->Errors()[0]->SchemaPath()));
    // A valid document's evaluated properties are those of the entry point's result.
    EXPECT_EQ(held->Validate(*data[0], nullptr, lang_enUS)->EvaluatedPropertiesInOrder(),
              JsonSchema::Validate(*again, *data[0], 0, nullptr, lang_enUS)->EvaluatedPropertiesInOrder());
    // Faults of the schema are raised by Compile; an unknown language by each call, as the entry point does.
    for (const auto& [schema, draft] : std::vector<std::pair<std::string, int>>{
             {R"({"$schema":"http://json-schema.org/draft-04/schema#"})", 0}, {"{}", 5}, {R"({"$schema":""})", 0}}) {
        try {
            TCompiledSchema::Compile(*qvor::json::Parse(schema), draft);
            ADD_FAILURE() << schema << " compiled";
        } catch (const EJsonSchemaError& e) {
            EXPECT_STREQ(e.what(), "Invalid or unsupported JSON Schema draft version.") << schema;
        }
    }
    EXPECT_THROW(held->Validate(*data[0], nullptr, static_cast<TLanguage>(7)), EJsonSchemaError);
}

// Results are made by one thread and read and dropped by another, after the thread that made them has ended; a
// thread makes new results from the blocks of the ones others dropped on it. What each result says stays its own.
TEST(CompiledSchemas, ResultsOutliveTheThreadsThatMadeThem) {
    auto held = TCompiledSchema::Compile(*qvor::json::Parse(
        R"({"type":"object","properties":{"a":{"type":"integer"},"b":{"type":"string"}},"required":["a"]})"));
    auto valid = qvor::json::Parse(R"({"a":1,"b":"x"})");
    auto invalid = qvor::json::Parse(R"({"b":2})");
    constexpr int kThreads = 4, kResults = 300;
    std::vector<std::vector<IValidationResultPtr>> made(kThreads);
    for (int round = 0; round < 3; ++round) {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                // The results a neighbour made last round are dropped here, between new ones.
                auto inherited = std::move(made[(t + 1) % kThreads]);
                std::vector<IValidationResultPtr> mine;
                for (int k = 0; k < kResults; ++k) {
                    if (!inherited.empty()) inherited.pop_back();
                    IValidationResultPtr r;
                    held->Validate(k % 3 ? *valid : *invalid, r);
                    mine.push_back(std::move(r));
                }
                made[(t + 1) % kThreads] = std::move(mine);
            });
        for (auto& t : threads) t.join();
        for (const auto& results : made) {
            ASSERT_EQ(results.size(), static_cast<std::size_t>(kResults));
            for (int k = 0; k < kResults; ++k) {
                ASSERT_EQ(results[k]->IsValid(), k % 3 != 0) << k;
                EXPECT_EQ(results[k]->ErrorCount(), k % 3 ? 0u : 2u) << k;
                if (k % 3) {
                    EXPECT_EQ(results[k]->EvaluatedPropertiesInOrder().size(), 2u) << k;
                }
            }
        }
    }
}
