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
#include "ValidateHelper.h"

using namespace qvor::jsonschema;
namespace fs = std::filesystem;

namespace {
// Bytes are read unchanged because of the binary mode. A file that can't be opened gives an empty
// string, not an error.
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
        // Only the immediate parent folder counts here, so a plain .json file in a subfolder of
        // "esquemas" is listed as a document.
        const bool schema = name.find(".schema.json") != std::string::npos ||
                            e.path().parent_path().filename() == "esquemas";
        // Comparing `schema` with `schemas` lets two calls on one folder split its files without
        // overlap. The regular-file test comes first so that file_size(), which can throw for a
        // directory, is not reached for one. Files of 1 MiB or more are left out.
        if (e.is_regular_file() && e.path().extension() == ".json" && schema == schemas && e.file_size() < (1u << 20))
            paths.push_back(e.path());
    }
    // Directory iteration has no specified order; sorting keeps the order of comparisons the same
    // from run to run.
    std::sort(paths.begin(), paths.end());
    std::vector<qvor::json::JsonPtr> docs;
    // A file that fails to parse is dropped silently, so the caller has to check how many
    // documents it got.
    for (const auto& p : paths)
        if (auto r = qvor::json::TryParse(ReadText(p)); r.Ok()) docs.push_back(std::move(r.value));
    return docs;
}
}  // namespace

TEST(CompiledSchemas, AgreeWithTheWalkOverTheProjectsSchemasAndDocuments) {
    auto schemas = JsonFilesBelow(QVOR_SOURCE_DIR "/tests", true);
    for (auto& s : JsonFilesBelow(QVOR_SOURCE_DIR "/src/MURAVE", true)) schemas.push_back(std::move(s));
    auto documents = JsonFilesBelow(QVOR_SOURCE_DIR "/tests", false);
    // Without these floors, a wrong folder or unparsable files would leave the loops empty and the
    // test would pass having compared nothing.
    ASSERT_GE(schemas.size(), 10u);
    ASSERT_GE(documents.size(), 20u);
    // Each schema against every document and against every schema (a schema is a document too).
    std::size_t compared = 0;
    for (const auto& schema : schemas) {
        for (const auto* list : {&documents, &schemas})
            for (const auto& doc : *list) {
                for (int draft : {0, 2}) {
                    // Compare returns a text describing the difference, empty when both paths
                    // agree; the start of the schema is printed to identify a failure.
                    EXPECT_EQ(differential::Compare(*schema, *doc, draft), "") << qvor::json::WriteCompact(*schema).substr(0, 120);
                    ++compared;
                }
            }
    }
    // The floors above already give 10 schemas x (20 + 10) values x 2 drafts = 600 comparisons.
    EXPECT_GE(compared, 400u);
}

TEST(CompiledSchemas, FindingsPointAtTheCallersNodesAndCarryTheCallsOwnBase) {
    const std::string text = R"({"$defs":{"n":{"type":"integer"}},"properties":{"a":{"$ref":"#/$defs/n"},"b":{"type":"string"}}})";
    // Both checks use the same schema text but hold separate documents, so a finding that pointed
    // into the other call's nodes would show up below.
    Check first(text, R"({"a":"x","b":1})", 4);
    Check second(text, R"({"a":"y","b":2})", 4);
    ASSERT_EQ(first.errors.size(), 2u) << first.Kinds();
    ASSERT_EQ(second.errors.size(), 2u) << second.Kinds();
    // The finding for "a" belongs to the definition the reference leads to, not to the node
    // holding "$ref".
    EXPECT_EQ(first.errors[0]->SchemaNode(), first.schema->Find("$defs")->Find("n"));
    EXPECT_EQ(second.errors[0]->SchemaNode(), second.schema->Find("$defs")->Find("n"));
    EXPECT_EQ(first.errors[1]->SchemaNode(), first.schema->Find("properties")->Find("b"));
    EXPECT_EQ(second.errors[1]->SchemaNode(), second.schema->Find("properties")->Find("b"));
    // The reference's path names the base of its own call.
    const std::string p1 = first.errors[0]->SchemaPath(), p2 = second.errors[0]->SchemaPath();
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(p1.rfind("urn:uuid:", 0), 0u) << p1;
    // Equal without the GUIDs and different with them: the GUID is all that may change between the
    // calls.
    EXPECT_EQ(differential::WithoutGuids(p1), differential::WithoutGuids(p2));
    EXPECT_NE(p1, p2);
}

TEST(CompiledSchemas, AChangedSchemaIsCompiledAnew) {
    auto schema = qvor::json::Parse(R"({"properties":{"a":{"type":"integer"}}})");
    auto data = qvor::json::Parse(R"({"a":"x"})");
    EXPECT_FALSE(JsonSchema::Validate(*schema, *data, 4, nullptr, lang_ptBR)->IsValid());
    // The schema is edited in place and keeps its address, so a cache that recognised it by
    // address alone would still demand an integer and reject "x".
    schema->Find("properties")->Find("a")->RemoveMember("type");
    schema->Find("properties")->Find("a")->AddMember("type", qvor::json::JsonValue::MakeString("string"));
    EXPECT_TRUE(JsonSchema::Validate(*schema, *data, 4, nullptr, lang_ptBR)->IsValid());
}

TEST(CompiledSchemas, ALocalFolderRegisteredLaterIsSeen) {
    // mkdtemp writes the generated name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/jsonschema_compiled_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before a validation reads it.
    std::ofstream(dir / "inteiro.json") << R"({"type":"integer"})";
    const std::string text = R"({"$ref":"http://localhost:1234/inteiro.json"})";
    EXPECT_EQ(Check(text, "\"x\"", 4).Count(vetUnresolvedReference), 1u);
    AddLocalSchemaFolder("http://localhost:1234/", dir);
    EXPECT_EQ(Check(text, "\"x\"", 4).Count(vetInvalidType), 1u);
    // Removing the folder must take effect as well: the remote schema resolved a moment ago may
    // not linger for the same text.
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
    // Even documents are valid. Odd ones give three findings: "12" misses the three-digit pattern,
    // {"x":1} lacks "c", and the fourth item repeats the first.
    for (int i = 0; i < 8; ++i)
        docs.push_back(qvor::json::Parse(i % 2 ? R"([{"c":"123"},{"c":"12"},{"x":1},{"c":"123"}])" : R"([{"c":"123"},{"c":"456"}])"));
    // Sized before the threads start and never resized; each thread writes only its own slot, so
    // no lock is needed.
    std::vector<std::string> differences(docs.size());
    std::vector<std::thread> threads;
    // Every thread starts on a schema not compiled yet, so compiling and loading the remote race too.
    for (std::size_t t = 0; t < docs.size(); ++t)
        threads.emplace_back([&, t] {
            // Stops at the first difference, so that a later agreeing round can't overwrite it.
            for (int k = 0; k < 200 && differences[t].empty(); ++k)
                differences[t] = differential::Compare(*schema, *docs[t], 0);
        });
    for (auto& t : threads) t.join();
    for (const auto& d : differences) EXPECT_EQ(d, "");
    EXPECT_EQ(JsonSchema::Validate(*schema, *docs[1], 0, nullptr, lang_ptBR)->ErrorCount(), 3u);
    // The folder stays registered until the threads have joined and the last validation is done,
    // since the items' reference resolves through it.
    ClearLocalSchemaFolders();
    fs::remove_all(dir);
}
