/*
 * Checks the preparation of the LOG_DB insert and the choice of the database that the log goes to.
 * The first test builds the log modules over a test installation and reads the prepared parameters
 * straight from their query objects, without executing the insert. The fixture tests replace the
 * process-wide program paths, so these must be set before the log parameters are asked for and are
 * cleared after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "DataModules/UCadCli.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/log/UdmLog.h"
#include "DataModules/log/UdmNewLog.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

using namespace qvor;

namespace {

TEST(SecondaryLogModules, CreationPreparesTheInsertAndOpensNothing) {
    test::TestInstallation inst;
    datamodules::TCadCli cadcli(inst.Fiscal(), 2);
    // One string shows two limits: TdmNewLog cuts its 250 characters to 200, while TdmSLogFD
    // further down keeps all 250. The 60-character name and version are cut to 50.
    const std::string longo(250, 'c');
    datamodules::TdmNewLog novo(&cadcli, datamodules::TInfoExecutavel{longo, std::string(60, 'n'), std::string(60, '9')});
    EXPECT_FALSE(novo.IgnoraLog());
    EXPECT_NE(novo.sqlLog.SQL().find("INSERT INTO LOG_DB (PK_LOG_DB, DB,"), std::string::npos);
    EXPECT_EQ(novo.sqlLog.ParamByName("PK_LOG_DB").GetValue(), db::Value{int64_t{-1}});
    EXPECT_EQ(novo.sqlLog.ParamByName("DB").GetValue(), db::Value{int64_t{2}});
    EXPECT_EQ(std::get<std::string>(novo.sqlLog.ParamByName("CAMINHOARQ").GetValue()).size(), 200u);
    EXPECT_EQ(std::get<std::string>(novo.sqlLog.ParamByName("NOMEARQ").GetValue()).size(), 50u);
    EXPECT_EQ(std::get<std::string>(novo.sqlLog.ParamByName("VERSAOARQ").GetValue()).size(), 50u);
    EXPECT_TRUE(novo.sqlLog.ParamByName("USUARIO").IsNull());

    // A single call has to reach the key query and the auxiliary query too, or they would work on
    // a different connection from the module.
    novo.SetConexao(&inst.Fiscal());
    EXPECT_EQ(novo.ConexaoProjeto(), &inst.Fiscal());
    EXPECT_EQ(novo.qrPK.GetConnection(), &inst.Fiscal());
    EXPECT_EQ(novo.sqlAux.GetConnection(), &inst.Fiscal());

    datamodules::TdmSLogFD slog(nullptr, [&] { return inst.Params(inst.FiscalPath()); },
                                datamodules::TInfoExecutavel{longo, "n", "1"});
    EXPECT_FALSE(slog.IgnoraLog());
    EXPECT_NE(slog.sqlLog.SQL().find("INSERT INTO LOG_DB (USUARIO,"), std::string::npos);  // no client record
    EXPECT_EQ(std::get<std::string>(slog.sqlLog.ParamByName("CAMINHOARQ").GetValue()).size(), 250u);
    EXPECT_FALSE(slog.ConLOG.IsOpen());

    // When ConLOG connects it takes the main connection's parameters and publishes the partition.
    datamodules::TdmSLogFD comCliente(&cadcli, [&] { return inst.Params(inst.FiscalPath()); });
    // USER_SESSION variables belong to one attachment, so the value must be read through ConLOG
    // itself. The 2 given to cadcli comes back as text.
    comCliente.ConLOG.Open();
    db::Query contexto(comCliente.ConLOG);
    contexto.SetSQL("SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') FROM RDB$DATABASE");
    contexto.Open();
    EXPECT_EQ(contexto.FieldAt(0).AsString(), "2");
    contexto.Close();
    comCliente.ConLOG.Close();

    EXPECT_TRUE(datamodules::TdmSLogFD::VerGravaLOG(nullptr));
    EXPECT_FALSE(datamodules::TdmSLogFD::VerGravaLOG(&inst.Fiscal()));  // no table LOG
    // The same connection now gives the opposite answer, so the result follows the current tables
    // and is not kept from the first call.
    inst.Fiscal().ExecuteImmediate("CREATE TABLE LOG (ID INTEGER)");
    EXPECT_TRUE(datamodules::TdmSLogFD::VerGravaLOG(&inst.Fiscal()));
}

}  // namespace

namespace {

class BancoDoLog : public ::testing::Test {
protected:
    // The folder leads to the QVOR.INI that is read, and the program name decides whether a
    // missing database is announced.
    void Programa(const std::filesystem::path& pasta, const std::string& exe) {
        datamodules::ContextoCaminhos ctx = datamodules::ContextoDoProcesso({}, false);
        ctx.caminhoExecutavel = (pasta / exe).string();
        ctx.instalaTelaExcecao = nullptr;
        datamodules::DefinirCaminhosPrograma(std::make_unique<datamodules::TCaminhos>(ctx));
    }
    void TearDown() override { datamodules::DefinirCaminhosPrograma(nullptr); }
    std::vector<std::pair<std::string, std::string>> avisos;
    // Records title and text so that a test can count the notices and compare their wording.
    std::function<void(const std::string&, const std::string&)> aviso = [this](const std::string& t, const std::string& m) {
        avisos.emplace_back(t, m);
    };
};

TEST_F(BancoDoLog, TheFiscalYearsDatabaseOfQvorIni) {
    test::TestInstallation inst;
    inst.CloseAll();
    Programa(inst.Root(), "murave");
    const db::ConnectionParams p = datamodules::ParametrosBDLogPrograma(aviso, "qvorbackup");
    EXPECT_EQ(std::filesystem::path(p.database), inst.FiscalPath());
    EXPECT_TRUE(avisos.empty());
}

TEST_F(BancoDoLog, AMissingDatabaseIsToldUnlessRunAsTheBackupTool) {
    const auto pasta = test::MakeTempFolder("qvor-log-");
    // Year 1990 and this folder lead to QVOR1990.FDB, which does not exist here.
    std::ofstream(pasta / "QVOR.INI") << "[QVOR]\nAno=1990\nServidor=\nCaminho_Base_Dados=" << pasta.string()
                                      << "/\nSO_Servidor=LINUX\n";
    Programa(pasta, "murave");
    EXPECT_THROW(datamodules::ParametrosBDLogPrograma(aviso, "qvorbackup"), db::DbError);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].first, "Erro na Base de Dados");
    EXPECT_EQ(avisos[0].second, "Base de Dados do sistema não encontrada QVOR1990.FDB!!! Verifique...");
    // The name matches "qvorbackup" regardless of case. The error is still thrown, but the count
    // stays at the one notice from the first call.
    Programa(pasta, "QVORBACKUP");
    EXPECT_THROW(datamodules::ParametrosBDLogPrograma(aviso, "qvorbackup"), db::DbError);
    EXPECT_EQ(avisos.size(), 1u);
    std::filesystem::remove_all(pasta);
}

}  // namespace
