/*
 * Exercises TFDScripts from parsing its target text to running scripts, backups and restores on a
 * real Firebird database. Tests that reach a database fill _paramsConfig and then call
 * setParamsConfig, which derives the server, port and path used by later calls. Outcomes are read
 * from return values and from state that the object keeps, such as _getParams and the script error
 * count. MudaEstado goes around TFDScripts to shut a database down or bring it online, so that the
 * waiting logic can be tested against a real refusal.
 */
#include <firebird/Interface.h>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "DataModules/scripts/QVORFDScriptsUtils.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

using namespace qvor;
using datamodules::TFDScripts;

namespace {

TEST(FDScriptsTarget, ParsesServerPortAndDatabase) {
    struct Caso {
        const char* alvo;
        const char* servidor;
        const char* porta;
        const char* banco;
    };
    // A colon separates server from path only after a server/port pair, so in
    // "srv/3050:C:\dados\base.fdb" the first colon splits and the drive's colon stays in the path.
    // Without that pair the whole text is the path and the server defaults to localhost, port
    // 3050. Blanks around each part are dropped.
    const Caso casos[] = {
        {"srv/3050:C:\\dados\\base.fdb", "srv", "3050", "C:\\dados\\base.fdb"},
        {"C:\\dados\\base.fdb", "localhost", "3050", "C:\\dados\\base.fdb"},
        {"srv/3050:/var/db/base.fdb", "srv", "3050", "/var/db/base.fdb"},
        {"/var/db/base.fdb", "localhost", "3050", "/var/db/base.fdb"},
        {" 10.0.0.1 / 3051 : /var/db/b.fdb ", "10.0.0.1", "3051", "/var/db/b.fdb"},
    };
    for (const Caso& c : casos) {
        TFDScripts s;
        s._paramsConfig.Server_Port_Database = c.alvo;
        s.setParamsConfig();
        EXPECT_EQ(s.vServer(), c.servidor) << c.alvo;
        EXPECT_EQ(s.vPort(), c.porta) << c.alvo;
        EXPECT_EQ(s.pDatabase(), c.banco) << c.alvo;
    }
    TFDScripts vazio;
    vazio.setParamsConfig();
    EXPECT_EQ(vazio.pDatabase(), "");
    // "fbclient.dll" has 12 characters, so only the end of the resolved path is compared and its
    // folder may vary.
    EXPECT_EQ(vazio.ClientLibResolvida().substr(vazio.ClientLibResolvida().size() - 12), "fbclient.dll");
}

TEST(FDScriptsVersion, MapsServerTextsAndOnDiskStructures) {
    // The required client version is the number between the V and the blank: "WI-V5.0.1.1469
    // Firebird 5.0" gives 5.0.1.1469.
    auto v5 = datamodules::MapeiaVersaoFD("WI-V5.0.1.1469 Firebird 5.0", "13.1");
    EXPECT_EQ(v5.descricao, "FireBird 5.0");
    EXPECT_EQ(v5.sigla, "FB50");
    EXPECT_EQ(v5.clienteRequerido, "5.0.1.1469");
    auto v25 = datamodules::MapeiaVersaoFD("WI-V2.5.9.27139 Firebird 2.5", "");
    EXPECT_EQ(v25.sigla, "FB25");
    EXPECT_EQ(v25.clienteRequerido, "2.5.9.27139");
    // An unrecognised server text falls back to the second argument unchanged, in both fields. It
    // is not translated: 12.0 stays 12.0 here, though MapeiaVersaoODS turns the same number into
    // FireBird 3.0.
    auto outro = datamodules::MapeiaVersaoFD("Servidor desconhecido", "12.0");
    EXPECT_EQ(outro.descricao, "12.0");
    EXPECT_EQ(outro.sigla, "12.0");
    EXPECT_EQ(datamodules::MapeiaVersaoODS("12.0").descricao, "FireBird 3.0");
    EXPECT_EQ(datamodules::MapeiaVersaoODS("13.1").sigla, "FB50");
    EXPECT_EQ(datamodules::MapeiaVersaoODS("14.0").descricao, "FireBird OSD 14.0");
    // the bare engine version becomes a text that names its Firebird version
    EXPECT_EQ(datamodules::TextoVersaoServidor("3.0.11"), "3.0.11 Firebird 3.0");
    EXPECT_EQ(datamodules::MapeiaVersaoFD(datamodules::TextoVersaoServidor("3.0.11"), "").sigla, "FB30");
    EXPECT_EQ(datamodules::TextoVersaoServidor("LI-V3.0.11.33637 Firebird 3.0"), "LI-V3.0.11.33637 Firebird 3.0");
}

class FDScriptsBase : public ::testing::Test {
protected:
    // The target is a bare path, so server and port take their defaults. setParamsConfig comes
    // last because it works from the fields set before it.
    void Configura(TFDScripts& s) {
        s._paramsConfig.Server_Port_Database = inst.FiscalPath().string();
        s._paramsConfig.User_Name = "SYSDBA";
        s.setParamsConfig();
    }
    test::TestInstallation inst;
};

TEST_F(FDScriptsBase, ReportsTheEmbeddedEngineVersion) {
    TFDScripts s;
    EXPECT_EQ(s.getVrsFD(), "");  // no user: the server is not asked
    Configura(s);
    // This call also fills the description and short name in _getParams, so it must come before
    // they are read.
    const std::string versao = s.getVrsFD();
    EXPECT_NE(versao.find("Firebird 3.0"), std::string::npos) << versao;
    EXPECT_EQ(s._getParams.GetDescFD, "FireBird 3.0");
    EXPECT_EQ(s._getParams.GetSiglaFD, "FB30");
    EXPECT_FALSE(s.getCaminhoFD().empty());
}

TEST_F(FDScriptsBase, DatabaseVersionIsReadOnceAndCached) {
    TFDScripts s;
    Configura(s);
    // The first read also stores its result in TAB_INIDB, where the query below looks for it.
    EXPECT_EQ(s.getVrsDB(), "FireBird 3.0");
    EXPECT_EQ(s._getParams.GetODS, "12.0");
    EXPECT_EQ(s._getParams.GetDescPageSize, "Pag. 8192");
    db::Query q(inst.Fiscal());
    q.SetSQL("SELECT VALOR FROM TAB_INIDB WHERE CODIGO_USER = 'GERAL' AND ARQUIVO = 'DataInfo.ini'");
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    const std::string valor = q.FieldByName("VALOR").AsString();
    EXPECT_NE(valor.find("_"), std::string::npos);
    // After the time stamp come the major and minor structure numbers and the page size. These
    // last 11 characters, ";12;0;8192;", agree with the 12.0 and "Pag. 8192" reported above.
    EXPECT_EQ(valor.substr(valor.size() - 11), ";12;0;8192;");
    // Closed and opened again so that the select runs anew and sees what clearDataInfo left.
    q.Close();
    s.clearDataInfo();
    q.Open();
    EXPECT_EQ(q.FieldByName("VALOR").AsString(), "");
}

TEST_F(FDScriptsBase, ScriptsRunAllOrNothingInATransaction) {
    TFDScripts s;
    Configura(s);
    EXPECT_FALSE(s.execScripts("   ", 1, true, true, ""));
    // The table must be committed before rows can go into it, hence the COMMIT inside the script.
    EXPECT_TRUE(s.execScripts("CREATE TABLE T_SCRIPT (ID INTEGER);\nCOMMIT;\nINSERT INTO T_SCRIPT VALUES (1);\n"
                              "INSERT INTO T_SCRIPT VALUES (2);",
                              10, false, true, ""));
    EXPECT_FALSE(s.AutoCommit());  // a script with COMMIT; runs without automatic commit
    // The first insert is valid and the second fails, so the row count below tells whether the
    // valid one was undone too. The number 11 identifies the script in the error text.
    EXPECT_FALSE(s.execScripts("INSERT INTO T_SCRIPT VALUES (3);\nINSERT INTO NAO_EXISTE VALUES (1);", 11, true, true, ""));
    EXPECT_GE(s.ErrosScript(), 1);
    EXPECT_NE(s.pErrorScriptExec().find("Erro script 11"), std::string::npos);
    db::Query q(inst.Fiscal());
    q.SetSQL("SELECT COUNT(*) AS N FROM T_SCRIPT");
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 2);  // row 3 was rolled back with the failed script
    q.Close();
    // Emptying the error text also resets the count, so the next failure can be expected to give
    // exactly 1.
    s.setPErrorScriptExec("");
    EXPECT_EQ(s.ErrosScript(), 0);
    // A missing object whose message the engine has translated is an error like any other.
    EXPECT_FALSE(s.execScripts("INSERT INTO NAO_EXISTE VALUES (1);", 12, false, true, ""));
    EXPECT_EQ(s.ErrosScript(), 1);
    EXPECT_FALSE(s.pErrorScriptSoObjNaoExiste());
}

// The cached database information is taken while it is less than a day from the server's clock, either
// way; an older or later entry is read again from the monitoring table.
TEST_F(FDScriptsBase, DatabaseInformationCachedForLessThanADay) {
    // The planted entry says 11.2 while the database really is 12.0, so the value returned tells
    // which source was used. Offsets of 20 hours fall inside the day and 25 outside it, in both
    // directions.
    const std::pair<int, const char*> casos[] = {{-20, "11.2"}, {20, "11.2"}, {-25, "12.0"}, {25, "12.0"}};
    for (const auto& [horas, ods] : casos) {
        const std::string t = "DATEADD(" + std::to_string(horas) + " HOUR TO CURRENT_TIMESTAMP)";
        // Pads a date part to two digits, so 7 becomes "07". FLOOR is needed because Firebird
        // extracts seconds with a fraction.
        auto dois = [&](const std::string& parte) {
            return "LPAD(CAST(FLOOR(EXTRACT(" + parte + " FROM " + t + ")) AS INTEGER), 2, '0')";
        };
        // The server computes the stamp from its own clock, in the form DD/MM/YYYY_HH:MM:SS
        // followed by ";11;2;4096;". MATCHING lets each round replace the same entry.
        inst.Fiscal().ExecuteImmediate(
            "UPDATE OR INSERT INTO TAB_INIDB (CODIGO_USER, ARQUIVO, SECAO, CHAVE, VALOR) VALUES ('GERAL', "
            "'DataInfo.ini', 'cnxData', 'data', " +
            dois("DAY") + " || '/' || " + dois("MONTH") + " || '/' || EXTRACT(YEAR FROM " + t + ") || '_' || " +
            dois("HOUR") + " || ':' || " + dois("MINUTE") + " || ':' || " + dois("SECOND") +
            " || ';11;2;4096;') MATCHING (CODIGO_USER, ARQUIVO, SECAO, CHAVE)");
        // A new object each round, so that nothing read for the previous offset remains in
        // _getParams.
        TFDScripts s;
        Configura(s);
        s.getVrsDB();
        EXPECT_EQ(s._getParams.GetODS, ods) << horas;
    }
}

TEST_F(FDScriptsBase, BackupRestoreAndMaintenanceThroughTheServices) {
    TFDScripts s;
    Configura(s);
    std::vector<std::string> linhas;
    // A blank file name is refused with false, not with an exception.
    EXPECT_FALSE(s.execBackup(" ", false, &linhas));
    const std::string copia = (inst.Root() / "copia.fbk").string();
    ASSERT_TRUE(s.execBackup(copia, false, &linhas));
    EXPECT_FALSE(linhas.empty());
    for (const std::string& l : linhas) EXPECT_EQ(l.find("SYSDBA"), std::string::npos) << l;
    // Both maintenance calls accept a null list when nobody wants the progress lines.
    EXPECT_TRUE(s.execSweep(false, nullptr));
    EXPECT_TRUE(s.execAnalyze(false, nullptr));

    inst.CloseAll();
    // The restored database opens right after the restore returns (the restore brings it online only
    // after its last progress line).
    for (int vez = 0; vez < 3; ++vez) {
        TFDScripts r;
        r._paramsConfig.Server_Port_Database = (inst.Root() / ("restaurada" + std::to_string(vez) + ".fdb")).string();
        r._paramsConfig.User_Name = "SYSDBA";
        r.setParamsConfig();
        std::vector<std::string> progresso;
        ASSERT_TRUE(r.execRestore(copia, true, &progresso));
        EXPECT_EQ(r.getVrsDB(), "FireBird 3.0") << vez;
    }
}

// Shuts the database down (full: every attachment refused) or brings it online, through the embedded engine's
// services manager, as the end of a restore does.
void MudaEstado(const std::string& base, bool online) {
    auto lib = db::ClientLibrary::Load();
    Firebird::IStatus* st = lib->Master()->getStatus();
    Firebird::CheckStatusWrapper w(st);
    Firebird::IXpbBuilder* ataque = lib->Util()->getXpbBuilder(&w, Firebird::IXpbBuilder::SPB_ATTACH, nullptr, 0);
    ataque->insertString(&w, isc_spb_user_name, "SYSDBA");
    Firebird::IService* svc = lib->Provider()->attachServiceManager(&w, "service_mgr", ataque->getBufferLength(&w),
                                                                    ataque->getBuffer(&w));
    ataque->dispose();
    // The status wrapper records errors instead of throwing them, so the state has to be tested by
    // hand after the attach.
    if (st->getState() & Firebird::IStatus::STATE_ERRORS) lib->Raise(st);
    // The path length goes in two bytes, low byte first: 300 characters would be sent as 44 and 1.
    std::vector<unsigned char> spb{isc_action_svc_properties, isc_spb_dbname, static_cast<unsigned char>(base.size()),
                                   static_cast<unsigned char>(base.size() >> 8)};
    spb.insert(spb.end(), base.begin(), base.end());
    spb.insert(spb.end(), {online ? static_cast<unsigned char>(isc_spb_prp_online_mode)
                                  : static_cast<unsigned char>(isc_spb_prp_shutdown_mode),
                           isc_spb_prp_sm_normal});
    if (!online) {
        // Replaces the normal mode appended just above, so it must run before anything else is
        // added. The four zero bytes are the time limit: attachments are not waited for.
        spb.back() = isc_spb_prp_sm_full;
        spb.insert(spb.end(), {isc_spb_prp_force_shutdown, 0, 0, 0, 0});
    }
    svc->start(&w, static_cast<unsigned>(spb.size()), spb.data());
    // the action has ended when the service has nothing more to say
    const unsigned char pede[] = {isc_info_svc_line};
    unsigned char resp[512];
    // The start call returns before the action is over, so output is requested until none is left,
    // at most 1000 times.
    for (int vez = 0; vez < 1000 && !(st->getState() & Firebird::IStatus::STATE_ERRORS); ++vez) {
        svc->query(&w, 0, nullptr, sizeof pede, pede, sizeof resp, resp);
        // A reply begins with its item code and a two-byte length, low byte first. Another code or
        // a zero length means there is no more text.
        if (resp[0] != isc_info_svc_line || (resp[1] | (resp[2] << 8)) == 0) break;
    }
    const bool falhou = (st->getState() & Firebird::IStatus::STATE_ERRORS) != 0;
    svc->detach(&w);
    if (falhou) lib->Raise(st);
    st->dispose();
}

// The progress lines hide both the connection's user name and the administrator's, unless asked to show them.
TEST_F(FDScriptsBase, ProgressLinesHideTheUserNames) {
    for (const bool mostra : {false, true}) {
        TFDScripts s;
        s._paramsConfig.Server_Port_Database = inst.FiscalPath().string();
        s._paramsConfig.User_Name = "sysdba";  // the lines name the user in capitals: only the administrator's name matches
        s.setParamsConfig();
        std::vector<std::string> linhas;
        ASSERT_TRUE(s.execBackup((inst.Root() / "progresso.fbk").string(), mostra, &linhas));
        bool nomeVisivel = false;
        // One line showing the name is enough to make this true, so the hidden case requires that
        // no line has it.
        for (const std::string& l : linhas) nomeVisivel |= l.find("SYSDBA") != std::string::npos;
        EXPECT_EQ(nomeVisivel, mostra);
    }
}

TEST_F(FDScriptsBase, WaitsForADatabaseShutDownUntilItIsOnline) {
    const std::string base = inst.FiscalPath().string();
    inst.CloseAll();
    TFDScripts s;
    Configura(s);
    MudaEstado(base, false);
    EXPECT_FALSE(s.testCnx(false));
    // Brought online after a while: the wait ends then, and the database opens.
    std::thread volta([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        MudaEstado(base, true);
    });
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(s.AguardaBaseDisponivel(std::chrono::minutes(1)));
    volta.join();
    // The clock starts just after the thread does, so slightly less than its 600 ms may be
    // measured. The 500 ms bound allows for that and still proves that the call waited.
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(500));
    EXPECT_TRUE(s.testCnx(false));
    // Still shut down at the limit: a clear error, not a silent end.
    s.closeCnx();
    MudaEstado(base, false);
    try {
        // Nothing brings the database online this time, so the 300 ms limit runs out and the wait
        // must throw.
        s.AguardaBaseDisponivel(std::chrono::milliseconds(300));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("continua fechada (shutdown)"), std::string::npos) << e.what();
    }
    MudaEstado(base, true);
    EXPECT_TRUE(s.testCnx(false));
    // Another refusal (no such database) is left to the caller's own attach.
    TFDScripts ruim;
    ruim._paramsConfig.Server_Port_Database = (inst.Root() / "nao_existe.fdb").string();
    ruim._paramsConfig.User_Name = "SYSDBA";
    ruim.setParamsConfig();
    // A missing file does not make the wait throw. The error appears only on a real connection
    // attempt, such as testCnx(true) in the next test.
    EXPECT_NO_THROW(ruim.AguardaBaseDisponivel(std::chrono::minutes(1)));
}

TEST_F(FDScriptsBase, ConnectedProcessesListLeavesThisConnectionOut) {
    TFDScripts s;
    Configura(s);
    EXPECT_EQ(s.getListaProcessosConectados(), "");
    EXPECT_TRUE(s.testCnx(false));
    TFDScripts ruim;
    ruim._paramsConfig.Server_Port_Database = (inst.Root() / "nao_existe.fdb").string();
    ruim._paramsConfig.User_Name = "SYSDBA";
    ruim.setParamsConfig();
    // The flag selects how a failed connection is reported: false gives a plain false, true lets
    // the exception through.
    EXPECT_FALSE(ruim.testCnx(false));
    EXPECT_ANY_THROW(ruim.testCnx(true));
}

}  // namespace
