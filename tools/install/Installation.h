// Builds a QVOR installation folder: QVOR.INI, ARQ<year>/QVOR<year>.FDB, ARQ<year-1>/QVOR<year-1>.FDB
// and TABDEF/TCE_PCASP.FDB, the databases created from the SQL scripts of db/fiscal and db/chart, each
// merged by file name with the scripts both share in db/comum.
// Used by the test fixtures (tests/support) and by the demo builder (tools/qvor_demo).
//
// QVOR.INI, section [QVOR]: Ano=<year>, Servidor= (empty: local installation),
// Caminho_Base_Dados=<root>/ , SO_Servidor=LINUX, plus the extra keys of the options. In local mode
// the path routine then gives <root>/ARQ<year>/ for "B" and "D" and <root>/TABDEF/ for "TD"/"TB".
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"

namespace qvor::install {

struct InstallationOptions {
    int year = 2026;
    int nroScript = 18546;        // VERSAO.NROSCRIPT of the fiscal-year databases
    int nroVersao = 2469;         // VERSAO.NROVERSAO of TCE_PCASP.FDB
    int nroVersaoEvento = 1;      // VERSAO.NROVERSAOEVENTO of TCE_PCASP.FDB
    bool previousYear = true;     // create ARQ<year-1>/QVOR<year-1>.FDB
    // Extra SQL (script text, SET TERM allowed) run on each database after its scripts.
    std::vector<std::string> fiscalSql;
    std::vector<std::string> previousSql;
    std::vector<std::string> chartSql;
    // Rows written by code after the extra SQL, on the fiscal-year and the chart databases (each connection
    // open on its database).
    std::function<void(qvor::db::Connection& fiscal, qvor::db::Connection& chart)> seed;
    // Extra [QVOR] keys of QVOR.INI (written after the standard ones).
    std::vector<std::pair<std::string, std::string>> iniKeys;
    // Further files of the installation: path relative to the root (folders made) and contents.
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    // Folder holding comum/, fiscal/ and chart/ (the db/ folder of the sources).
    std::filesystem::path scriptsDir;
    std::string clientLibrary = qvor::db::kDefaultClientLibrary;
    // Reuse template copies of the script-built databases within the process (much faster).
    bool useTemplates = true;
    // A folder holding an installation built earlier from these very options: its databases are copied
    // instead of built (scripts, extra SQL and seed are not run again); QVOR.INI and the further files are
    // written as for a built one.
    std::filesystem::path copyFrom;
    // The folder QVOR.INI names as Caminho_Base_Dados (empty: the folder built), for an installation
    // built in one folder and then moved to this one.
    std::filesystem::path iniRoot;
    // Called between the steps (before each script of a database built from its scripts, and after each
    // database); it may raise to stop the build.
    std::function<void()> betweenSteps;
};

struct InstallationPaths {
    std::filesystem::path root;            // Caminho_Base_Dados
    std::filesystem::path ini;             // root/QVOR.INI
    std::filesystem::path fiscal;          // root/ARQ<year>/QVOR<year>.FDB
    std::filesystem::path previous;        // root/ARQ<year-1>/QVOR<year-1>.FDB (empty when not made)
    std::filesystem::path chart;           // root/TABDEF/TCE_PCASP.FDB
    std::vector<std::filesystem::path> files;  // the further files of the options, as written
};

// Creates (or re-creates: the folder's databases and QVOR.INI are replaced) the installation.
InstallationPaths BuildInstallation(const std::filesystem::path& root, const InstallationOptions& options);

// Parameters for opening one of the databases with the embedded engine as SYSDBA.
qvor::db::ConnectionParams EmbeddedParams(const std::filesystem::path& database,
                                          const std::string& clientLibrary = qvor::db::kDefaultClientLibrary);

// Creates `database` from the scripts of `scriptFolders`, run as one list in file-name order (a file that
// exists is replaced). `betweenScripts`, when set, runs before each script; what it throws drops the database.
void CreateDatabaseFromScripts(const std::filesystem::path& database,
                               const std::vector<std::filesystem::path>& scriptFolders,
                               const std::string& clientLibrary = qvor::db::kDefaultClientLibrary,
                               const std::function<void()>& betweenScripts = {});

}  // namespace qvor::install
