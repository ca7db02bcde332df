#include "platform/db/Script.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/db/Connection.h"
#include "platform/db/Errors.h"

namespace qvor::db {

namespace {

std::string Upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// Upper-cased words of a statement with comments removed (for recognising runner commands).
std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> w;
    std::string cur;
    for (char c : s) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!cur.empty()) w.push_back(Upper(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) w.push_back(Upper(cur));
    return w;
}

}  // namespace

std::vector<ScriptStatement> SplitScript(std::string_view text) {
    std::vector<ScriptStatement> out;
    std::string term = ";";
    std::string cur;
    int line = 1, startLine = 0;
    size_t i = 0;
    auto flush = [&]() {
        std::string sql = Trim(cur);
        cur.clear();
        if (sql.empty()) {
            startLine = 0;
            return;
        }
        // SET TERM <new> is applied here
        auto w = Words(sql);
        if (w.size() >= 2 && w[0] == "SET" && w[1] == "TERM") {
            term = w.size() >= 3 ? Trim(sql.substr(sql.find_first_not_of(" \t\r\n", Upper(sql).find("TERM") + 4))) : ";";
            if (term.empty()) term = ";";
            startLine = 0;
            return;
        }
        out.push_back({sql, startLine});
        startLine = 0;
    };
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') ++line;
        if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t e = text.find("*/", i + 2);
            size_t end = e == std::string_view::npos ? text.size() : e + 2;
            line += static_cast<int>(std::count(text.begin() + static_cast<long>(i), text.begin() + static_cast<long>(end), '\n'));
            if (startLine) cur += ' ';
            i = end;
            continue;
        }
        if (c == '\'' || c == '"') {
            if (!startLine) startLine = line;
            size_t b = i++;
            while (i < text.size()) {
                if (text[i] == '\n') ++line;
                if (text[i] == c) {
                    if (i + 1 < text.size() && text[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            cur.append(text.substr(b, i - b));
            continue;
        }
        if (text.compare(i, term.size(), term) == 0) {
            i += term.size();
            flush();
            continue;
        }
        if (!startLine && !std::isspace(static_cast<unsigned char>(c))) startLine = line;
        cur += c;
        ++i;
    }
    flush();
    return out;
}

void RunScript(Connection& connection, std::string_view text, std::string_view sourceName) {
    connection.EnsureOpen();
    for (const ScriptStatement& s : SplitScript(text)) {
        auto w = Words(s.sql);
        if (w.empty()) continue;
        if (w[0] == "COMMIT" || w[0] == "ROLLBACK") continue;
        if (w[0] == "SET" && w.size() >= 2 &&
            (w[1] == "SQL" || w[1] == "NAMES" || w[1] == "AUTODDL" || w[1] == "ECHO" || w[1] == "LIST" || w[1] == "BAIL"))
            continue;
        if (w[0] == "CREATE" && w.size() >= 2 && (w[1] == "DATABASE" || w[1] == "SCHEMA")) continue;
        try {
            connection.ExecuteImmediate(s.sql);
        } catch (const std::exception& e) {
            throw DbError(DbErrorKind::Script, std::string(sourceName) + ":" + std::to_string(s.line) + ": " + e.what());
        }
    }
}

void RunScriptFile(Connection& connection, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DbError(DbErrorKind::Script, "Não foi possível ler o script " + file.string());
    std::stringstream ss;
    ss << in.rdbuf();
    RunScript(connection, ss.str(), file.filename().string());
}

std::vector<std::filesystem::path> ScriptFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file() && Upper(e.path().extension().string()) == ".SQL") files.push_back(e.path());
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

void RunScriptFolder(Connection& connection, const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder)) throw DbError(DbErrorKind::Script, "Pasta de scripts não encontrada: " + folder.string());
    for (const auto& f : ScriptFiles(folder)) RunScriptFile(connection, f);
}

}  // namespace qvor::db
