// A whole QVOR installation in a fresh temporary folder, for database tests:
//
//   qvor::test::TestInstallation inst;                 // year 2026, NROSCRIPT 18546, NROVERSAO 2469
//   inst.Fiscal().ExecuteImmediate("INSERT INTO ...");  // open connections on demand (SYSDBA)
//   inst.Root(), inst.IniPath(), inst.FiscalPath(), inst.PreviousPath(), inst.ChartPath()
//
// The databases are built from the db/ scripts once per test process (template files) and copied
// for every further installation. The folder is removed on destruction unless the environment
// variable QVOR_KEEP_TEST_DB is set.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "install/Installation.h"
#include "platform/db/Connection.h"

namespace qvor::test {

using InstallationOptions = qvor::install::InstallationOptions;

// Options with scriptsDir set to the sources' db/ folder.
InstallationOptions DefaultInstallationOptions();

class TestInstallation {
public:
    TestInstallation();
    explicit TestInstallation(InstallationOptions options);
    ~TestInstallation();
    TestInstallation(const TestInstallation&) = delete;
    TestInstallation& operator=(const TestInstallation&) = delete;

    int Year() const { return options_.year; }
    const std::filesystem::path& Root() const { return paths_.root; }    // Caminho_Base_Dados
    std::string RootText() const;                                        // with a trailing "/"
    const std::filesystem::path& IniPath() const { return paths_.ini; }
    const std::filesystem::path& FiscalPath() const { return paths_.fiscal; }
    const std::filesystem::path& PreviousPath() const { return paths_.previous; }
    const std::filesystem::path& ChartPath() const { return paths_.chart; }

    qvor::db::ConnectionParams Params(const std::filesystem::path& database) const;
    // Connections opened on first use and kept until CloseAll() or destruction.
    qvor::db::Connection& Fiscal();
    qvor::db::Connection& Previous();
    qvor::db::Connection& Chart();
    void CloseAll();

private:
    qvor::db::Connection& Get(std::unique_ptr<qvor::db::Connection>& slot, const std::filesystem::path& db);
    InstallationOptions options_;
    qvor::install::InstallationPaths paths_;
    std::unique_ptr<qvor::db::Connection> fiscal_, previous_, chart_;
};

// A fresh empty temporary folder (mkdtemp under the system temporary folder).
std::filesystem::path MakeTempFolder(const std::string& prefix = "qvor-test-");

}  // namespace qvor::test
