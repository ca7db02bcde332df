#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataModules/UCadCli.h"
#include "DataModules/log/UdmNewLog.h"
#include "support/TestInstallation.h"

using namespace qvor;

namespace {

TEST(SecondaryLogModules, CreationPreparesTheInsertAndOpensNothing) {
    test::TestInstallation inst;
    datamodules::TCadCli cadcli(inst.Fiscal(), 2);
    const std::string longo(250, 'c');
    datamodules::TdmNewLog novo(&cadcli, datamodules::TInfoExecutavel{longo, std::string(60, 'n'), "1.2.3.4"});
    EXPECT_FALSE(novo.IgnoraLog());
    EXPECT_NE(novo.sqlLog.SQL().find("INSERT INTO LOG_DB (PK_LOG_DB, DB,"), std::string::npos);
    EXPECT_EQ(novo.sqlLog.ParamByName("PK_LOG_DB").GetValue(), db::Value{int64_t{-1}});
    EXPECT_EQ(novo.sqlLog.ParamByName("DB").GetValue(), db::Value{int64_t{2}});
    EXPECT_EQ(std::get<std::string>(novo.sqlLog.ParamByName("CAMINHOARQ").GetValue()).size(), 200u);
    EXPECT_EQ(std::get<std::string>(novo.sqlLog.ParamByName("NOMEARQ").GetValue()).size(), 50u);
    EXPECT_TRUE(novo.sqlLog.ParamByName("USUARIO").IsNull());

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

    EXPECT_TRUE(datamodules::TdmSLogFD::VerGravaLOG(nullptr));
    EXPECT_FALSE(datamodules::TdmSLogFD::VerGravaLOG(&inst.Fiscal()));  // no table LOG
    inst.Fiscal().ExecuteImmediate("CREATE TABLE LOG (ID INTEGER)");
    EXPECT_TRUE(datamodules::TdmSLogFD::VerGravaLOG(&inst.Fiscal()));
}

}  // namespace
