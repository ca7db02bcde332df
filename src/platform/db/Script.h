// SQL scripts in isql form: statements ended by the current terminator (";" unless SET TERM changed
// it), "--" and "/* */" comments, quoted texts. SET TERM, SET SQL DIALECT, SET NAMES, SET AUTODDL,
// COMMIT [WORK] and ROLLBACK [WORK] are handled by the runner; every other statement runs in a
// transaction of its own that is committed at once (so a table created by one statement can be
// filled by the next). A failing statement raises DbError(Script) naming the source and the line,
// with the engine's message; the statements before it stay applied.
// Script files are UTF-8 (they are sent as WIN1252 on a WIN1252 connection).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qvor::db {

class Connection;

struct ScriptStatement {
    std::string sql;   // without the terminator
    int line = 0;      // line of the statement's first character (1-based)
};

// Splits a script; SET TERM is applied while splitting and does not appear in the result.
std::vector<ScriptStatement> SplitScript(std::string_view text);

void RunScript(Connection& connection, std::string_view text, std::string_view sourceName = "script");
void RunScriptFile(Connection& connection, const std::filesystem::path& file);
// Every "*.sql" file of the folder, in file-name order.
void RunScriptFolder(Connection& connection, const std::filesystem::path& folder);
// The "*.sql" files of a folder in the order RunScriptFolder uses.
std::vector<std::filesystem::path> ScriptFiles(const std::filesystem::path& folder);
// Every "*.sql" file of the folders as one list in file-name order (a folder of scripts shared by several
// databases plus each database's own). Every folder must exist; a file name found in two folders raises
// DbError(Script). `betweenFiles`, when set, runs before each file (it may throw to stop the run).
void RunScriptFolders(Connection& connection, const std::vector<std::filesystem::path>& folders,
                      const std::function<void()>& betweenFiles = {});
// The "*.sql" files of the folders in the order RunScriptFolders uses (missing folders give no files).
std::vector<std::filesystem::path> ScriptFiles(const std::vector<std::filesystem::path>& folders);

}  // namespace qvor::db
