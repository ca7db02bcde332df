/*
 * Builds a throwaway installation in a new temporary folder, opens its databases on first use and
 * removes the folder at the end.
 */
#include "support/TestInstallation.h"

#include <stdlib.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#ifndef QVOR_SUPPORT_SCRIPTS_DIR
#error "QVOR_SUPPORT_SCRIPTS_DIR must name the db/ folder"
#endif

namespace qvor::test {

namespace fs = std::filesystem;

fs::path MakeTempFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp falhou para " + pattern);
    return fs::path(pattern);
}

InstallationOptions DefaultInstallationOptions() {
    InstallationOptions o;
    o.scriptsDir = QVOR_SUPPORT_SCRIPTS_DIR;
    return o;
}

TestInstallation::TestInstallation() : TestInstallation(DefaultInstallationOptions()) {}

TestInstallation::TestInstallation(InstallationOptions options) : options_(std::move(options)) {
    if (options_.scriptsDir.empty()) options_.scriptsDir = QVOR_SUPPORT_SCRIPTS_DIR;
    fs::path root = MakeTempFolder("qvor-inst-");
    try {
        paths_ = qvor::install::BuildInstallation(root, options_);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the folder is removed here;
        // the error_code keeps a failed removal from replacing the original exception.
        std::error_code ec;
        fs::remove_all(root, ec);
        throw;
    }
}

TestInstallation::~TestInstallation() {
    // Connections are closed before their files are deleted.
    CloseAll();
    // Being set is enough, even to an empty value, to keep the folder.
    if (std::getenv("QVOR_KEEP_TEST_DB")) return;
    std::error_code ec;
    fs::remove_all(paths_.root, ec);
}

std::string TestInstallation::RootText() const {
    std::string r = paths_.root.string();
    if (r.empty() || r.back() != '/') r += '/';
    return r;
}

qvor::db::ConnectionParams TestInstallation::Params(const fs::path& database) const {
    return qvor::install::EmbeddedParams(database, options_.clientLibrary);
}

// An empty path means this installation has no such database. The slot survives CloseAll(), so a
// later call reopens the same Connection and earlier references stay valid.
qvor::db::Connection& TestInstallation::Get(std::unique_ptr<qvor::db::Connection>& slot, const fs::path& db) {
    if (db.empty()) throw std::runtime_error("Esta instalação de teste não tem esse banco de dados");
    if (!slot) slot = std::make_unique<qvor::db::Connection>(Params(db));
    slot->EnsureOpen();
    return *slot;
}

qvor::db::Connection& TestInstallation::Fiscal() { return Get(fiscal_, paths_.fiscal); }
qvor::db::Connection& TestInstallation::Previous() { return Get(previous_, paths_.previous); }
qvor::db::Connection& TestInstallation::Chart() { return Get(chart_, paths_.chart); }

void TestInstallation::CloseAll() {
    for (auto* c : {&fiscal_, &previous_, &chart_})
        if (*c) (*c)->Close();
}

}  // namespace qvor::test
