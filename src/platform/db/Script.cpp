/*
 * Turns the text of a SQL script into statements and runs them one after another on a connection.
 * Folders become one sorted file list, each file is read whole, its text is split completely, and
 * only then does its first statement reach the engine. The splitter carries the current terminator
 * and the line count from statement to statement, so the text must be read from its start.
 * Failures surface as DbError of kind Script, and a failing statement ends the run.
 */
#include "platform/db/Script.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/TextoInterno.h"

namespace qvor::db {

using namespace detail;

namespace {

// Upper-cased words of a statement with comments removed (for recognising runner commands).
std::vector<std::string> Words(std::string_view s) {
    // Splits on whitespace alone, so punctuation stays attached to its word: "commit  work" gives
    // COMMIT and WORK, but "commit;" would give one word "COMMIT;".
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
    // A startLine of 0 means that no statement has begun yet.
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
            // With ";" in force, "SET TERM ^ ;" arrives here as "SET TERM ^" and makes "^" the
            // terminator. Later "SET TERM ; ^" is ended by "^" and brings ";" back.
            term = w.size() >= 3 ? Trim(sql.substr(sql.find_first_not_of(" \t\r\n", Upper(sql).find("TERM") + 4))) : ";";
            // An empty terminator would match at every position without moving i forward, and the
            // loop below would not end.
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
            // The newline itself is left for the next pass, which counts it and appends it, so
            // words on either side of the comment stay apart.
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
        // Quoted text is copied whole, so a terminator or comment mark inside it has no effect. A
        // doubled quote does not close it: 'it''s; ok' is one text.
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
    // The last statement needs no terminator.
    flush();
    return out;
}

void RunScript(Connection& connection, std::string_view text, std::string_view sourceName) {
    connection.EnsureOpen();
    for (const ScriptStatement& s : SplitScript(text)) {
        auto w = Words(s.sql);
        if (w.empty()) continue;
        // These words are dropped here, so a ROLLBACK in a script does not undo the statements
        // before it.
        if (w[0] == "COMMIT" || w[0] == "ROLLBACK") continue;
        // A SET with another second word, such as SET GENERATOR, still goes to the engine.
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

std::vector<std::filesystem::path> ScriptFiles(const std::vector<std::filesystem::path>& folders) {
    std::vector<std::filesystem::path> files;
    for (const auto& folder : folders) {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            if (e.is_regular_file() && Upper(e.path().extension().string()) == ".SQL") files.push_back(e.path());
    }
    // Sorting looks at the file name and not the folder, so files of several folders interleave.
    // The comparison is by character: "10.sql" comes before "2.sql".
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    // After the sort equal names are neighbours, so comparing each file with the one before it
    // finds every duplicate.
    for (std::size_t i = 1; i < files.size(); ++i)
        if (files[i].filename() == files[i - 1].filename())
            throw DbError(DbErrorKind::Script, "Script " + files[i].filename().string() + " presente em duas pastas: " +
                                                   files[i - 1].parent_path().string() + " e " +
                                                   files[i].parent_path().string());
    return files;
}

std::vector<std::filesystem::path> ScriptFiles(const std::filesystem::path& folder) {
    return ScriptFiles(std::vector<std::filesystem::path>{folder});
}

void RunScriptFolders(Connection& connection, const std::vector<std::filesystem::path>& folders,
                      const std::function<void()>& betweenFiles) {
    // ScriptFiles treats a missing folder as an empty one, so the check is made here, for all
    // folders, before the first script runs.
    for (const auto& folder : folders)
        if (!std::filesystem::is_directory(folder))
            throw DbError(DbErrorKind::Script, "Pasta de scripts não encontrada: " + folder.string());
    for (const auto& f : ScriptFiles(folders)) {
        if (betweenFiles) betweenFiles();
        RunScriptFile(connection, f);
    }
}

void RunScriptFolder(Connection& connection, const std::filesystem::path& folder) {
    RunScriptFolders(connection, {folder});
}

}  // namespace qvor::db
