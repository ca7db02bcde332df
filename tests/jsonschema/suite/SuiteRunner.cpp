// Runs the JSON Schema Test Suite's required tests of one draft through the validator.
//
//   jsonschema_suite SUITE_ROOT DRAFT [EXPECTED_FAILURES_FILE]
//
// SUITE_ROOT holds tests/<DRAFT>/*.json and remotes/ (served to the validator as http://localhost:1234/
// through a local schema folder, no network). DRAFT is draft6, draft7, draft2019-09 or draft2020-12 and is
// passed to the validator explicitly (1 to 4). One line per case: PASS or FAIL, then
// "<DRAFT>/<file> :: <group> :: <test>"; the last line is "N passed, M failed". The exit code is non-zero
// when a case fails that the expected-failure file does not list.
//
// Expected-failure file: one entry a line, "<DRAFT>/<file> :: <group> :: <test> :: <reason>"; blank lines
// and lines beginning with "#" are ignored.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "jsonschema/JsonSchema.h"
#include "platform/json/Json.h"

namespace fs = std::filesystem;
using qvor::json::JsonValue;

namespace {

constexpr const char* kSeparator = " :: ";
constexpr const char* kRemoteBase = "http://localhost:1234/";

int DraftNumber(const std::string& name) {
    if (name == "draft6") return 1;
    if (name == "draft7") return 2;
    if (name == "draft2019-09") return 3;
    if (name == "draft2020-12") return 4;
    return 0;
}

bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Keys "<DRAFT>/<file> :: <group> :: <test>" of the expected failures.
bool ReadExpectedFailures(const fs::path& path, std::set<std::string>& keys) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        // The key is everything before the last separator (the reason).
        size_t reason = line.rfind(kSeparator);
        std::string key = reason == std::string::npos ? line : Trim(line.substr(0, reason));
        size_t separators = 0;
        for (size_t p = key.find(kSeparator); p != std::string::npos; p = key.find(kSeparator, p + 1)) ++separators;
        if (separators != 2 || reason == std::string::npos) {
            std::cerr << path.string() << ":" << number << ": entry must be \"<draft>/<file> :: <group> :: <test> :: <reason>\"\n";
            return false;
        }
        keys.insert(key);
    }
    return true;
}

bool RunCase(const JsonValue& schema, const JsonValue& data, int draft, bool expected, std::string& problem) {
    try {
        qvor::jsonschema::IValidationResultPtr result;
        qvor::jsonschema::JsonSchema::Validate(schema, data, draft, result, nullptr);
        if (!result) {
            problem = "no result";
            return false;
        }
        if (result->IsValid() == expected) return true;
        // Name the first finding, so that a failing case shows why the validator rejected the data.
        auto errors = result->Errors();
        if (!errors.empty())
            problem = "first finding: " + errors.front()->SchemaPath() + " " + errors.front()->ErrorMessage();
        return false;
    } catch (const std::exception& e) {
        problem = std::string("exception: ") + e.what();
        return false;
    } catch (...) {
        problem = "unknown exception";
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: jsonschema_suite SUITE_ROOT DRAFT [EXPECTED_FAILURES_FILE]\n";
        return 2;
    }
    const fs::path root = argv[1];
    const std::string draftName = argv[2];
    const int draft = DraftNumber(draftName);
    if (draft == 0) {
        std::cerr << "unknown draft \"" << draftName << "\" (draft6, draft7, draft2019-09, draft2020-12)\n";
        return 2;
    }
    std::set<std::string> expectedFailures;
    if (argc == 4 && !ReadExpectedFailures(argv[3], expectedFailures)) {
        std::cerr << "cannot read the expected-failure file " << argv[3] << "\n";
        return 2;
    }
    const fs::path testsFolder = root / "tests" / draftName;
    std::error_code ec;
    if (!fs::is_directory(testsFolder, ec)) {
        std::cerr << "no folder " << testsFolder.string() << "\n";
        return 2;
    }
    qvor::jsonschema::AddLocalSchemaFolder(kRemoteBase, root / "remotes");

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(testsFolder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    size_t passed = 0, failed = 0;
    std::vector<std::string> unexpected;
    std::set<std::string> failedExpected;
    for (const fs::path& file : files) {
        const std::string fileKey = draftName + "/" + file.filename().string();
        std::string text;
        qvor::json::JsonParseResult parsed;
        if (ReadFile(file, text)) parsed = qvor::json::TryParse(text);
        if (!parsed.Ok() || !parsed.value->IsArray()) {
            std::cout << "FAIL " << fileKey << kSeparator << "(file)" << kSeparator << "cannot read: " << parsed.error
                      << "\n";
            ++failed;
            unexpected.push_back(fileKey);
            continue;
        }
        for (const auto& group : parsed.value->Items()) {
            const JsonValue* groupDescription = group->Find("description");
            const JsonValue* schema = group->Find("schema");
            const JsonValue* tests = group->Find("tests");
            const std::string groupName = groupDescription ? groupDescription->Text() : std::string();
            if (!schema || !tests || !tests->IsArray()) continue;
            for (const auto& test : tests->Items()) {
                const JsonValue* description = test->Find("description");
                const JsonValue* data = test->Find("data");
                const JsonValue* valid = test->Find("valid");
                const std::string key = fileKey + kSeparator + groupName + kSeparator +
                                        (description ? description->Text() : std::string());
                std::string problem;
                bool ok = data && valid && valid->IsBool() && RunCase(*schema, *data, draft, valid->IsTrue(), problem);
                if (ok) {
                    ++passed;
                    std::cout << "PASS " << key << "\n";
                    continue;
                }
                ++failed;
                std::cout << "FAIL " << key;
                if (!problem.empty()) std::cout << "  (" << problem << ")";
                std::cout << "\n";
                if (expectedFailures.count(key))
                    failedExpected.insert(key);
                else
                    unexpected.push_back(key);
            }
        }
    }

    for (const std::string& key : expectedFailures)
        if (key.compare(0, draftName.size() + 1, draftName + "/") == 0 && !failedExpected.count(key))
            std::cout << "NOTE listed as an expected failure but passes or is absent: " << key << "\n";
    if (!unexpected.empty())
        std::cout << unexpected.size() << " failing case(s) not in the expected-failure list\n";
    std::cout << passed << " passed, " << failed << " failed\n";
    return unexpected.empty() ? 0 : 1;
}
