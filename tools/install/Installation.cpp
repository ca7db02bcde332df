/*
 * Builds an installation folder in a fixed order: the databases, their version rows, extra SQL and
 * seed, then QVOR.INI and the further files. A database starts as a copy of an earlier
 * installation's, as a copy of a cached template, or from running the scripts directly. Templates
 * hold the result of the scripts alone, so the version row and the other data are added after the
 * copy; a database taken from an earlier installation skips that part. The stop callback runs
 * between steps and ends the build by throwing.
 */
#include "install/Installation.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <fstream>
#include <map>
#include <mutex>

#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/Script.h"

namespace qvor::install {

namespace fs = std::filesystem;
using qvor::db::Connection;
using qvor::db::ConnectionParams;

namespace {

// Script-built databases, kept in a cache folder shared by the processes of this user (named by a
// hash of the scripts, so a changed script gives a new template) and copied for each installation.
class Templates {
public:
    // Gives the path of a finished template, building it on the first request. The mutex orders
    // the threads of this process, the lock file the processes. The result is shared, so callers
    // must copy it and not change it.
    fs::path Get(const std::vector<fs::path>& scriptFolders, const std::string& clientLibrary) {
        std::lock_guard<std::mutex> lock(mutex_);
        uint64_t h = 1469598103934665603ULL;  // FNV-1a over names and contents
        auto mix = [&](const std::string& bytes) {
            for (unsigned char c : bytes) {
                h ^= c;
                h *= 1099511628211ULL;
            }
        };
        for (const auto& folder : scriptFolders) mix(fs::absolute(folder).lexically_normal().string());
        mix(clientLibrary);
        for (const auto& f : qvor::db::ScriptFiles(scriptFolders)) {
            std::ifstream in(f, std::ios::binary);
            std::string content((std::istreambuf_iterator<char>(in)), {});
            mix(fs::absolute(f).lexically_normal().string());
            mix(content);
        }
        char name[32];
        std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(h));
        const char* env = std::getenv("QVOR_DB_TEMPLATE_CACHE");
        fs::path dir = env && *env ? fs::path(env) : fs::temp_directory_path() / ("qvor-db-templates-" + std::to_string(getuid()));
        fs::create_directories(dir);
        fs::path file = dir / (std::string(name) + ".fdb");
        // The file gets this name by a rename after the build has ended, so when it exists it is
        // complete and no lock is needed.
        if (fs::exists(file)) return file;
        // one process builds it, the others wait for it
        fs::path lockFile = dir / (std::string(name) + ".lock");
        // The lock file stays after use; deleting it could let two processes hold locks on
        // different files of the same name.
        int fd = ::open(lockFile.c_str(), O_CREAT | O_RDWR, 0600);
        if (fd < 0) throw std::runtime_error("Não foi possível criar " + lockFile.string());
        struct Unlock {
            int fd;
            ~Unlock() {
                flock(fd, LOCK_UN);
                ::close(fd);
            }
        } unlock{fd};
        flock(fd, LOCK_EX);
        // Another process may have finished the template while this one waited for the lock.
        if (fs::exists(file)) return file;
        // The temporary file lies in the same folder, which keeps the rename on one file system,
        // and a failed build does not show under the template's name.
        fs::path tmp = dir / (std::string(name) + ".tmp" + std::to_string(getpid()) + ".fdb");
        // No stop callback goes in here, so a stop asked for during a template build is seen only
        // after the database is made.
        CreateDatabaseFromScripts(tmp, scriptFolders, clientLibrary);
        fs::rename(tmp, file);
        return file;
    }

private:
    std::mutex mutex_;
};

Templates& TheTemplates() {
    static Templates t;
    return t;
}

void Make(const fs::path& target, const std::vector<fs::path>& scriptFolders, const InstallationOptions& o) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    fs::remove(target, ec);
    if (o.useTemplates) {
        fs::copy_file(TheTemplates().Get(scriptFolders, o.clientLibrary), target, fs::copy_options::overwrite_existing);
    } else {
        // a stop asked for while the scripts run is seen before the next script, not only after the database
        CreateDatabaseFromScripts(target, scriptFolders, o.clientLibrary, o.betweenSteps);
    }
}

void RunExtra(Connection& c, const std::vector<std::string>& scripts, const std::string& name) {
    for (const std::string& s : scripts) qvor::db::RunScript(c, s, name);
}

}  // namespace

ConnectionParams EmbeddedParams(const fs::path& database, const std::string& clientLibrary) {
    ConnectionParams p;
    p.database = database.string();
    p.user = "SYSDBA";
    p.charset = "WIN1252";
    p.clientLibrary = clientLibrary;
    return p;
}

void CreateDatabaseFromScripts(const fs::path& database, const std::vector<fs::path>& scriptFolders,
                               const std::string& clientLibrary, const std::function<void()>& betweenScripts) {
    std::error_code ec;
    fs::create_directories(database.parent_path(), ec);
    fs::remove(database, ec);
    Connection c(EmbeddedParams(database, clientLibrary));
    c.CreateDatabase();
    try {
        qvor::db::RunScriptFolders(c, scriptFolders, betweenScripts);
    } catch (...) {
        // A failure to drop must not hide the script's own error, which the outer throw passes on.
        try {
            c.DropDatabase();
        } catch (...) {
        }
        throw;
    }
    // Closed before returning, since callers go on to rename the file or open it anew.
    c.Close();
}

InstallationPaths BuildInstallation(const fs::path& rootIn, const InstallationOptions& o) {
    if (o.scriptsDir.empty()) throw std::runtime_error("Pasta dos scripts do banco de dados não informada");
    fs::path root = fs::absolute(rootIn).lexically_normal();
    fs::create_directories(root);
    InstallationPaths paths;
    paths.root = root;
    paths.ini = root / "QVOR.INI";
    const std::string y = std::to_string(o.year), yp = std::to_string(o.year - 1);
    paths.fiscal = root / ("ARQ" + y) / ("QVOR" + y + ".FDB");
    // Stays empty without a previous year, and the copy loop skips empty paths. For 2026 the two
    // files are ARQ2026/QVOR2026.FDB and ARQ2025/QVOR2025.FDB.
    if (o.previousYear) paths.previous = root / ("ARQ" + yp) / ("QVOR" + yp + ".FDB");
    paths.chart = root / "TABDEF" / "TCE_PCASP.FDB";

    // Each database runs its own scripts merged by file name with the shared ones of comum/.
    const std::vector<fs::path> fiscalScripts{o.scriptsDir / "comum", o.scriptsDir / "fiscal"},
        chartScripts{o.scriptsDir / "comum", o.scriptsDir / "chart"};
    auto step = [&] {
        if (o.betweenSteps) o.betweenSteps();
    };
    if (!o.copyFrom.empty()) {
        const fs::path origem = fs::absolute(o.copyFrom).lexically_normal();
        if (origem == root) throw std::runtime_error("A instalação não pode ser copiada sobre si mesma: " + root.string());
        for (const fs::path& db : {paths.fiscal, paths.previous, paths.chart}) {
            if (db.empty()) continue;
            // The source is looked up at the same relative place, e.g. ARQ2026/QVOR2026.FDB, so it
            // must have been built for the same year, and with a previous year if one is asked for
            // here.
            const fs::path de = origem / fs::relative(db, root);
            if (!fs::is_regular_file(de)) throw std::runtime_error("Banco de dados não encontrado: " + de.string());
            fs::create_directories(db.parent_path());
            fs::copy_file(de, db, fs::copy_options::overwrite_existing);
            step();
        }
    } else {
        Make(paths.fiscal, fiscalScripts, o);
        step();
        if (o.previousYear) {
            Make(paths.previous, fiscalScripts, o);
            step();
        }
        Make(paths.chart, chartScripts, o);
        step();
    }

    // Writes the version row and then runs the extra SQL. The row is a plain INSERT, so this is
    // meant to run once on a freshly built database.
    auto fill = [&](const fs::path& db, bool chart, const std::vector<std::string>& extra, const char* name) {
        Connection c(EmbeddedParams(db, o.clientLibrary));
        c.Open();
        qvor::db::Query q(c, "QrVersao");
        if (chart) {
            q.SetSQL("INSERT INTO VERSAO (NROVERSAO, NROVERSAOEVENTO) VALUES (:V, :E)");
            q.ParamByName("V").SetInteger(o.nroVersao);
            q.ParamByName("E").SetInteger(o.nroVersaoEvento);
        } else {
            q.SetSQL("INSERT INTO VERSAO (NROSCRIPT) VALUES (:V)");
            q.ParamByName("V").SetInteger(o.nroScript);
        }
        q.ExecSQL();
        RunExtra(c, extra, name);
        c.Close();
    };
    if (o.copyFrom.empty()) {
        fill(paths.fiscal, false, o.fiscalSql, "fiscalSql");
        if (o.previousYear) fill(paths.previous, false, o.previousSql, "previousSql");
        fill(paths.chart, true, o.chartSql, "chartSql");
    }
    // Runs after the extra SQL of all the databases, so the seed can rely on those rows; the
    // previous year's database is not handed to it.
    if (o.seed && o.copyFrom.empty()) {
        Connection fiscal(EmbeddedParams(paths.fiscal, o.clientLibrary)), chart(EmbeddedParams(paths.chart, o.clientLibrary));
        fiscal.Open();
        chart.Open();
        o.seed(fiscal, chart);
        fiscal.Close();
        chart.Close();
    }
    // Last point at which a stop leaves QVOR.INI untouched.
    step();

    std::string rootText = o.iniRoot.empty() ? root.string() : fs::absolute(o.iniRoot).lexically_normal().string();
    // For example, /srv/demo becomes /srv/demo/, and a path that already ends in a slash is left
    // alone.
    if (rootText.empty() || rootText.back() != '/') rootText += '/';
    std::ofstream ini(paths.ini, std::ios::binary | std::ios::trunc);
    ini << "[QVOR]\n"
        << "Ano=" << o.year << "\n"
        << "Servidor=\n"
        << "Caminho_Base_Dados=" << rootText << "\n"
        << "SO_Servidor=LINUX\n";
    for (const auto& [k, v] : o.iniKeys) ini << k << "=" << v << "\n";
    ini.close();
    if (!ini) throw std::runtime_error("Não foi possível gravar " + paths.ini.string());
    for (const auto& [relativo, conteudo] : o.files) {
        // An absolute path here would replace the root, so entries must be relative.
        const fs::path destino = root / relativo;
        fs::create_directories(destino.parent_path());
        std::ofstream f(destino, std::ios::binary | std::ios::trunc);
        f << conteudo;
        f.close();
        if (!f) throw std::runtime_error("Não foi possível gravar " + destino.string());
        paths.files.push_back(destino);
    }
    return paths;
}

}  // namespace qvor::install
