// Runs every case of the JSON Schema Test Suite (required and optional tests of the four drafts) through
// both paths of the validator, the compiled schema and the walk of the caller's schema, and reports each
// case in which their outcomes differ in anything (see Differential.h), in both languages.
//
//   jsonschema_suite_differential SUITE_ROOT
//
// One line "DIFF <draft>/<file> :: <group> :: <test>: <difference>" per case that differs; the last line
// is "N cases compared, M differ". The exit code is non-zero when a case differs or no case was found.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Differential.h"

namespace fs = std::filesystem;
using qvor::json::JsonValue;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: jsonschema_suite_differential SUITE_ROOT\n";
        return 2;
    }
    const fs::path root = argv[1];
    qvor::jsonschema::AddLocalSchemaFolder("http://localhost:1234/", root / "remotes");
    const std::pair<const char*, int> drafts[] = {{"draft6", 1}, {"draft7", 2}, {"draft2019-09", 3}, {"draft2020-12", 4}};
    std::size_t compared = 0, differ = 0;
    for (const auto& [name, draft] : drafts) {
        std::vector<fs::path> files;
        std::error_code ec;
        const fs::path folder = root / "tests" / name;
        if (!fs::is_directory(folder, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            auto parsed = qvor::json::TryParse(text.str());
            if (!parsed.Ok() || !parsed.value->IsArray()) continue;
            const std::string fileKey = std::string(name) + "/" + fs::relative(file, folder).generic_string();
            for (const auto& group : parsed.value->Items()) {
                const JsonValue* schema = group->Find("schema");
                const JsonValue* tests = group->Find("tests");
                const JsonValue* groupName = group->Find("description");
                if (!schema || !tests || !tests->IsArray()) continue;
                for (const auto& test : tests->Items()) {
                    const JsonValue* data = test->Find("data");
                    const JsonValue* description = test->Find("description");
                    if (!data) continue;
                    for (auto language : {qvor::jsonschema::lang_ptBR, qvor::jsonschema::lang_enUS}) {
                        ++compared;
                        std::string difference = differential::Compare(*schema, *data, draft, nullptr, language);
                        if (difference.empty()) continue;
                        ++differ;
                        std::cout << "DIFF " << fileKey << " :: " << (groupName ? groupName->Text() : "") << " :: "
                                  << (description ? description->Text() : "") << ": " << difference << "\n";
                    }
                }
            }
        }
    }
    std::cout << compared << " cases compared, " << differ << " differ\n";
    return compared > 0 && differ == 0 ? 0 : 1;
}
