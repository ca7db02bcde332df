// The server mode against a real Firebird server: paths and start-up connections, the maintenance
// services, several workstations (separate processes) at once, and a server that goes away.
// Registered only when scripts/test.sh started the test server (QVOR_TEST_SERVER_CONF).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "DataModules/UCaminhos.h"
#include "DataModules/UInterceptadores.h"
#include "DataModules/scripts/QVORFDScriptsUtils.h"
#include "DataModules/tdm/BaseDados.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/messages/uAppException.h"
#include "support/CaminhosTeste.h"
#include "support/ConsultaTeste.h"
#include "support/MorteAForca.h"
#include "support/TestInstallation.h"
#include "support/TestServer.h"

#ifndef QVOR_ESTACAO_EXE
#error "QVOR_ESTACAO_EXE must name the workstation program"
#endif

using namespace qvor;
namespace fs = std::filesystem;

namespace {

// Goes through std::stol, which throws on text that does not start with a number, so it suits only
// queries that yield a number in their first value.
std::string Texto(db::Connection& c, const std::string& sql) { return test::PrimeiroValor(c, sql); }
long Numero(db::Connection& c, const std::string& sql) { return std::stol(Texto(c, sql)); }

// A workstation process: its standard input and output are pipes of the test.
class Estacao {
public:
    // Starts the station with two pipes: the test writes to `entrada` and the station reads it as
    // standard input; the station writes to `saida` and the test reads it. After the fork both
    // processes hold all four ends, so each side closes the ends that belong to the other.
    Estacao(const test::TestServer& srv, std::vector<std::string> argumentos) {
        int entrada[2], saida[2];
        if (pipe(entrada) != 0 || pipe(saida) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            // Only descriptors 0 and 1 are replaced. Standard error stays that of the test
            // process, so the station's diagnostic text appears in the test log and never in what
            // Linha returns.
            dup2(entrada[0], 0);
            dup2(saida[1], 1);
            // If the child kept its copy of the writing end of its own input, it could never see
            // the end of that input.
            close(entrada[1]);
            close(saida[0]);
            // Set in the child after the fork, so the test process keeps its own environment, and
            // the credentials stay out of the argument list.
            setenv("QVOR_ESTACAO_USUARIO", srv.Config().usuario.c_str(), 1);
            setenv("QVOR_ESTACAO_SENHA", srv.Config().senha.c_str(), 1);
            // `argv` holds pointers into these strings, so `textos` must not change or go away
            // before execv. The program path comes first as argv[0], and the null pointer pushed
            // last ends the list.
            std::vector<std::string> textos = {QVOR_ESTACAO_EXE};
            textos.insert(textos.end(), argumentos.begin(), argumentos.end());
            std::vector<char*> argv;
            for (auto& t : textos) argv.push_back(t.data());
            argv.push_back(nullptr);
            execv(QVOR_ESTACAO_EXE, argv.data());
            // Reached only when execv fails. _exit leaves without running the exit handlers or
            // flushing the stdio buffers copied from the test process; Espera then returns 127.
            _exit(127);
        }
        // The test must drop its copy of the station's writing end, or reading would block instead
        // of reaching the end once the station exits.
        close(entrada[0]);
        close(saida[1]);
        escreve_ = entrada[1];
        // From here the stream owns the descriptor, so the destructor closes it with fclose and
        // not with close.
        le_ = fdopen(saida[0], "r");
    }
    // Covers a test that leaves early through a failed ASSERT: a station nobody waited for is
    // killed and then reaped, so neither a running process nor a zombie outlives the object.
    ~Estacao() {
        if (escreve_ >= 0) close(escreve_);
        if (pid_ > 0 && !terminou_) {
            kill(pid_, SIGKILL);
            Espera();
        }
        if (le_) fclose(le_);
    }
    // The next line of its output ("" at its end).
    std::string Linha() {
        // Blocks until a whole line arrives, the buffer fills or the output ends. An empty line
        // and the end both give "". Only '\n' is removed: a text with "\r\n" comes back as several
        // lines that keep their '\r', and a lone '\r' does not split a line.
        char buf[4096];
        if (!fgets(buf, sizeof buf, le_)) return {};
        std::string s(buf);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    std::string Resto() {
        std::string tudo, l;
        while (!(l = Linha()).empty() || !feof(le_)) tudo += l + "\n";
        return tudo;
    }
    void Escreve(const std::string& linha) {
        // The newline is what completes the station's getline, so an empty `linha` is enough to
        // release it. write goes straight to the pipe, with no buffer to flush.
        const std::string s = linha + "\n";
        if (write(escreve_, s.data(), s.size()) < 0) throw std::runtime_error("write");
    }
    int Espera() {
        int estado = 0;
        // A signal can interrupt waitpid before the station ends; only that case is retried.
        while (waitpid(pid_, &estado, 0) < 0 && errno == EINTR) {}
        // Once reaped, the process number may be given to another process, so this flag keeps the
        // destructor from killing it.
        terminou_ = true;
        // An exit code is returned as it is, and death by a signal as 128 plus its number:
        // SIGKILL, 9, gives 137.
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    }

private:
    pid_t pid_ = -1;
    int escreve_ = -1;
    FILE* le_ = nullptr;
    bool terminou_ = false;
};

// The statements carry no ";", which Prepara adds. TESTE_NUMERO has no unique key on purpose of
// the checks below: a repeated number would be stored and show up in COUNT(DISTINCT). The grants
// let the installation's ordinary user write to tables it does not own.
const char* kTabelas[] = {
    "CREATE TABLE TESTE_ESTACAO (ID BIGINT NOT NULL PRIMARY KEY, ESTACAO VARCHAR(20), N INTEGER)",
    "CREATE TABLE TESTE_NUMERO (SERIE VARCHAR(10) NOT NULL, NUMERO INTEGER NOT NULL, ESTACAO VARCHAR(20))",
    "GRANT ALL ON TESTE_ESTACAO TO PUBLIC",
    "GRANT ALL ON TESTE_NUMERO TO PUBLIC",
};

// Each test gets its own installation, so rows and settings changed by one are not seen by the
// next. `srv` says how to reach the server, `inst` holds the files, and Admin gives the
// administrator's view used to prepare and check data.
class Servidor : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body is not run, so the bodies may use `srv`
        // and `inst` without checking them.
        auto cfg = test::ServidorTesteConfigurado();
        if (!cfg) GTEST_SKIP() << "servidor Firebird de teste não iniciado";
        srv.emplace(*cfg);
        Prepara(*srv);
    }
    // The installation is built with the embedded engine and then reached only through the server.
    void Prepara(const test::TestServer& s) {
        // Takes the server as a parameter so that the derived fixture can build the same
        // installation for its private one. CloseAll comes before any server connection, because
        // the server is to open the same database files.
        auto o = test::DefaultInstallationOptions();
        o.fiscalSql.assign(std::begin(kTabelas), std::end(kTabelas));
        for (auto& sql : o.fiscalSql) sql += ";";
        inst.emplace(o);
        inst->CloseAll();
        // A server installation: the server reaches the databases by the paths of the installation's own
        // folder, which is also the workstation's shared folder.
        std::ofstream(inst->IniPath(), std::ios::trunc)
            << "[QVOR]\nAno=" << inst->Year() << "\nServidor=" << s.HostPorta() << "\nSO_Servidor=LINUX\n"
            << "Caminho_Base_Dados=" << inst->RootText() << "\nDiretorio_Servidor=" << inst->RootText() << "\n"
            << "Usuario_Base=" << s.Config().usuario << "\nSenha_Base=" << s.Config().senha << "\n";
    }
    // Created on first use and reopened after a Close. A test may therefore call admin->Close() to
    // free the database and later just call Admin() again, but must have called Admin() once
    // before touching `admin` directly.
    db::Connection& Admin() {
        if (!admin) admin = std::make_unique<db::Connection>(srv->ParamsAdministrador(inst->FiscalPath()));
        admin->EnsureOpen();
        return *admin;
    }

    // Members are destroyed in reverse order, so the administrator's connection goes before the
    // installation whose database it uses.
    std::optional<test::TestServer> srv;
    std::optional<test::TestInstallation> inst;
    std::unique_ptr<db::Connection> admin;
};

}  // namespace

TEST_F(Servidor, PathsAndStartUpConnectionsInServerMode) {
    const std::string raiz = inst->RootText();
    datamodules::ContextoCaminhos ctx = datamodules::ContextoDoProcesso({}, false);
    ctx.caminhoExecutavel = (inst->Root() / "murave").string();
    ctx.instalaTelaExcecao = nullptr;
    datamodules::TCaminhos caminhos(ctx);
    // The expected folders are written out for 2026 and the year before it, while the INI takes
    // its year from the installation; the two must agree for these checks to hold.
    EXPECT_EQ(caminhos.CaminhoBaseDados("B"), srv->HostPorta() + ":" + raiz + "ARQ2026/");
    EXPECT_EQ(caminhos.CaminhoBaseDados("BA"), srv->HostPorta() + ":" + raiz + "ARQ2025/");
    EXPECT_EQ(caminhos.CaminhoBaseDados("TB"), srv->HostPorta() + ":" + raiz + "TABDEF/");
    EXPECT_TRUE(caminhos.TestaConexaoBase("QVOR2026.FDB", "D"));
    EXPECT_TRUE(caminhos.TestaConexaoBase("QVOR2025.FDB", "DA"));
    EXPECT_TRUE(caminhos.TestaConexaoBase("TCE_PCASP.FDB", "TD"));
    // A database that does not exist must give false, not an exception.
    EXPECT_FALSE(caminhos.TestaConexaoBase("QVOR2030.FDB", "D"));

    // A wrong password: the test fails quietly.
    {
        std::ifstream in(inst->IniPath());
        std::string ini((std::istreambuf_iterator<char>(in)), {});
        // "Senha_Base=" has 11 characters, so the replacement starts at the first character of the
        // password and covers exactly its length.
        ini.replace(ini.find("Senha_Base=") + 11, srv->Config().senha.size(), "errada");
        std::ofstream(inst->IniPath(), std::ios::trunc) << ini;
    }
    // A second object is created after the file is rewritten, so nothing the first one may have
    // kept can answer for it.
    datamodules::TCaminhos errado(ctx);
    EXPECT_FALSE(errado.TestaConexaoBase("QVOR2026.FDB", "D"));
}

TEST_F(Servidor, StartUpOpensTheMainConnectionsThroughTheServer) {
    Admin().ExecuteImmediate(
        "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1')");
    admin->Close();
    test::DefineCaminhosTeste(*inst);
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario apresentador(dialogos);
    {
        // The inner block ends the data module's life, and with it its connections, before the
        // program paths are cleared at the end of the test.
        datamodules::TDM dm;
        EXPECT_EQ(dm.Conexao.Params().database, srv->Alvo(inst->FiscalPath()));
        EXPECT_EQ(dm.Conexao.Params().user, srv->Config().usuario);
        EXPECT_EQ(Texto(dm.Conexao, "SELECT CLNT1 FROM CADCLI"), "CLIENTE");
        // Firebird leaves this column null for an embedded attachment, so "TCPv4" shows that the
        // data module really went through the network and did not open the file directly.
        EXPECT_EQ(Texto(dm.Conexao, "SELECT TRIM(MON$REMOTE_PROTOCOL) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"),
                  "TCPv4");
        dm.ConexaoPCASP.EnsureOpen();
        EXPECT_EQ(dm.ConexaoPCASP.Params().database, srv->Alvo(inst->ChartPath()));
    }
    // The data module above took its paths from this program-wide setting, which must not go on
    // pointing at an installation that ends with this test.
    datamodules::DefinirCaminhosPrograma(nullptr);
}

TEST_F(Servidor, MaintenanceServicesOnTheServer) {
    Admin().ExecuteImmediate("INSERT INTO TESTE_ESTACAO (ID, ESTACAO, N) VALUES (1, 'A', 1)");
    Admin().ExecuteImmediate("INSERT INTO TESTE_ESTACAO (ID, ESTACAO, N) VALUES (2, 'B', 2)");

    // The fields are filled first and setParamsConfig then splits the target: "host/port:path"
    // becomes vServer, vPort and pDatabase, as the next three checks show.
    datamodules::TFDScripts s;
    s._paramsConfig.Server_Port_Database = srv->Alvo(inst->FiscalPath());
    s._paramsConfig.User_Name = srv->Config().administrador;
    s._paramsConfig.Password = srv->Config().senhaAdministrador;
    s._paramsConfig.Default_Password = srv->Config().senhaAdministrador;
    s.setParamsConfig();
    EXPECT_EQ(s.vServer(), srv->Config().host);
    EXPECT_EQ(s.vPort(), srv->Config().porta);
    EXPECT_EQ(s.pDatabase(), inst->FiscalPath().string());

    // These four values describe one engine generation: Firebird 3.0 creates databases with
    // on-disk structure 12.0. Running the tests on another server generation means changing them
    // together.
    EXPECT_NE(s.getVrsFD().find("Firebird 3.0"), std::string::npos);
    EXPECT_EQ(s._getParams.GetSiglaFD, "FB30");
    EXPECT_EQ(s.getVrsDB(), "FireBird 3.0");
    EXPECT_EQ(s._getParams.GetODS, "12.0");

    // Other programs of this same workstation (the test's own connection) are not listed.
    EXPECT_EQ(s.getListaProcessosConectados(), "");
    EXPECT_TRUE(s.verifFD_addUsrDB());  // the server's user list holds the installation's user

    std::vector<std::string> linhas;
    const fs::path copia = inst->Root() / "copia.fbk";
    ASSERT_TRUE(s.execBackup(copia.string(), false, &linhas)) << s.pErrorBackupExec();
    EXPECT_TRUE(s.pErrorBackupExec().empty()) << s.pErrorBackupExec();
    EXPECT_TRUE(fs::exists(copia));
    // The lines reported by the service are meant for display, so the administrator's password
    // must not appear in any of them.
    for (const auto& l : linhas) EXPECT_EQ(l.find(srv->Config().senhaAdministrador), std::string::npos);

    // Restored as another database: the same rows.
    const fs::path restaurada = inst->Root() / "RESTAURADA.FDB";
    datamodules::TFDScripts r;
    // Copies the credentials and changes only the target. setParamsConfig has to run again on `r`,
    // since the split parts belong to each object.
    r._paramsConfig = s._paramsConfig;
    r._paramsConfig.Server_Port_Database = srv->Alvo(restaurada);
    r.setParamsConfig();
    ASSERT_TRUE(r.execRestore(copia.string(), false, &linhas)) << r.pErrorRestoreExec();
    db::Connection outra(srv->ParamsAdministrador(restaurada));
    outra.Open();
    EXPECT_EQ(Texto(outra, "SELECT LIST(ID || ESTACAO, ',') FROM (SELECT ID, ESTACAO FROM TESTE_ESTACAO ORDER BY ID)"), "1A,2B");
    // RDB$RELATIONS also lists tables and views, so equal counts show that the structure came back
    // along with the rows.
    EXPECT_EQ(Numero(outra, "SELECT COUNT(*) FROM RDB$RELATIONS"), Numero(Admin(), "SELECT COUNT(*) FROM RDB$RELATIONS"));
    outra.Close();

    // Validation needs the database to itself.
    admin->Close();
    s.closeCnx();
    EXPECT_TRUE(s.execAnalyze(false, &linhas));
    EXPECT_TRUE(s.pErrorValidateExec().empty()) << s.pErrorValidateExec();
    EXPECT_TRUE(s.execSweep(false, &linhas));
}

TEST_F(Servidor, TwoWorkstationsSaveWithoutLossOrDuplicateKey) {
    const std::string alvo = srv->Alvo(inst->FiscalPath());
    // Both processes are started before either is read, so their saves overlap. Each row takes its
    // key from GEN_PK, and a repeated key would break the primary key and make a station answer
    // "ERRO" in place of "OK 500".
    Estacao a(*srv, {"salva", alvo, "500", "A"}), b(*srv, {"salva", alvo, "500", "B"});
    EXPECT_EQ(a.Linha(), "OK 500");
    EXPECT_EQ(b.Linha(), "OK 500");
    EXPECT_EQ(a.Espera(), 0);
    EXPECT_EQ(b.Espera(), 0);
    EXPECT_EQ(Numero(Admin(), "SELECT COUNT(*) FROM TESTE_ESTACAO"), 1000);
    EXPECT_EQ(Numero(Admin(), "SELECT COUNT(DISTINCT ID) FROM TESTE_ESTACAO"), 1000);
    EXPECT_EQ(Numero(Admin(), "SELECT COUNT(*) FROM TESTE_ESTACAO WHERE ESTACAO = 'A'"), 500);
}

TEST_F(Servidor, SecondUpdateOfTheSameRowConflictsAndTheFirstIsKept) {
    Admin().ExecuteImmediate("INSERT INTO TESTE_ESTACAO (ID, ESTACAO, N) VALUES (7, 'ORIGINAL', 0)");
    const std::string alvo = srv->Alvo(inst->FiscalPath());
    // With "segura" the station prints ATUALIZADO after its UPDATE and then blocks on its input
    // without committing. Once that line is read, the row is certainly held.
    Estacao primeira(*srv, {"atualiza", alvo, "7", "PRIMEIRA", "segura"});
    ASSERT_EQ(primeira.Linha(), "ATUALIZADO");
    Estacao segunda(*srv, {"atualiza", alvo, "7", "SEGUNDA", "direto"});
    // The second waits on the row: its update is running while the first holds the row.
    bool esperando = false;
    // Polls for up to 500 rounds with 20 ms pauses, about ten seconds plus query time. The first
    // station's identical UPDATE has already finished, so state 1, active, points to the second.
    // Firebird freezes the monitoring tables within a transaction, so the loop depends on each
    // query reading in a new one.
    for (int i = 0; i < 500 && !esperando; ++i) {
        esperando = Numero(Admin(),
                           "SELECT COUNT(*) FROM MON$STATEMENTS s JOIN MON$ATTACHMENTS a ON a.MON$ATTACHMENT_ID = s.MON$ATTACHMENT_ID "
                           "WHERE s.MON$STATE = 1 AND s.MON$SQL_TEXT STARTING WITH 'UPDATE TESTE_ESTACAO' "
                           "AND a.MON$ATTACHMENT_ID <> CURRENT_CONNECTION") > 0;
        if (!esperando) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(esperando);
    // Releases the first station, which commits. Only then does the second station's wait end, in
    // a conflict; releasing it before the wait was seen could let both updates succeed one after
    // the other.
    primeira.Escreve("");
    EXPECT_EQ(primeira.Linha(), "OK");
    EXPECT_EQ(primeira.Espera(), 0);

    const std::string erro = segunda.Linha();
    EXPECT_EQ(erro.rfind("ERRO ", 0), 0u) << erro;
    const std::string mensagem = segunda.Linha();
    // The '\r' inside the message does not end a line for Linha, so both sentences arrive in one
    // read.
    EXPECT_EQ(mensagem, "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por outro Usuário")
        << erro;
    EXPECT_EQ(segunda.Espera(), 3);
    EXPECT_EQ(Texto(Admin(), "SELECT ESTACAO FROM TESTE_ESTACAO WHERE ID = 7"), "PRIMEIRA");
}

TEST_F(Servidor, TwoWorkstationsTakeNumbersWithoutDuplicateOrGap) {
    const std::string alvo = srv->Alvo(inst->FiscalPath());
    // Every 7th transaction takes its number and fails: the number is taken again, no gap stays.
    Estacao a(*srv, {"numeros", alvo, "200", "A", "7"}), b(*srv, {"numeros", alvo, "200", "B", "5"});
    EXPECT_EQ(a.Linha(), "OK 200");
    EXPECT_EQ(b.Linha(), "OK 200");
    EXPECT_EQ(a.Espera(), 0);
    EXPECT_EQ(b.Espera(), 0);
    // The four checks work together: 400 rows, all with different whole numbers, the lowest 1 and
    // the highest 400, can only be the series 1 to 400 without a gap.
    EXPECT_EQ(Numero(Admin(), "SELECT COUNT(*) FROM TESTE_NUMERO"), 400);
    EXPECT_EQ(Numero(Admin(), "SELECT COUNT(DISTINCT NUMERO) FROM TESTE_NUMERO"), 400);
    EXPECT_EQ(Numero(Admin(), "SELECT MIN(NUMERO) FROM TESTE_NUMERO"), 1);
    EXPECT_EQ(Numero(Admin(), "SELECT MAX(NUMERO) FROM TESTE_NUMERO"), 400);
}

// A server of its own, stopped abruptly while a save is under way and while the program is idle.
class ServidorPerdido : public Servidor {
protected:
    void SetUp() override {
        // Here the configuration only tells whether server tests are enabled. The base SetUp is
        // not called, because stopping the shared server would disturb the other tests.
        if (!test::ServidorTesteConfigurado()) GTEST_SKIP() << "servidor Firebird de teste não iniciado";
        privado.emplace();
        srv.emplace(privado->Servidor());
        Prepara(*srv);
    }
    std::optional<test::ServidorPrivado> privado;
};

TEST_F(ServidorPerdido, InterruptedSaveLeavesNothingHalfWritten) {
    const std::string alvo = srv->Alvo(inst->FiscalPath());
    {
        // These 20 rows are committed before the failure and are the ones that must still be there
        // after the restart.
        Estacao antes(*srv, {"salva", alvo, "20", "ANTES"});
        EXPECT_EQ(antes.Linha(), "OK 20");
        EXPECT_EQ(antes.Espera(), 0);
    }
    // Each row costs the server some work, so the 10,000-row save lasts far longer than the server takes to stop
    // (the test waits only for its first 200 rows).
    Admin().ExecuteImmediate(
        "CREATE TRIGGER TESTE_ESTACAO_LENTO FOR TESTE_ESTACAO BEFORE INSERT AS DECLARE I INTEGER = 0; "
        "BEGIN WHILE (I < 20000) DO I = I + 1; END");
    Estacao lote(*srv, {"lote", alvo, "10000", "LOTE"});
    ASSERT_EQ(lote.Linha(), "INICIO");
    // Stop the server once the save has written part of its rows.
    long escritas = 0;
    // Counts the inserts made by other attachments through the monitoring tables, since a COUNT(*)
    // would not see rows that are not committed yet. COALESCE gives 0 when there is no such
    // attachment, which Numero needs, and the system flag leaves out the engine's own attachments.
    for (int i = 0; i < 2000 && escritas < 200; ++i) {
        escritas = Numero(Admin(),
                          "SELECT COALESCE(SUM(r.MON$RECORD_INSERTS), 0) FROM MON$ATTACHMENTS a "
                          "JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = a.MON$STAT_ID "
                          "WHERE a.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND a.MON$SYSTEM_FLAG = 0");
        if (escritas < 200) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // If the save never got this far, stopping the server would prove nothing about a half-written
    // one, so the test ends here.
    ASSERT_GE(escritas, 200);
    privado->Parar();
    const std::string erro = lote.Linha();
    EXPECT_EQ(erro.rfind("ERRO ", 0), 0u) << erro;
    // Exactly one message line is expected, because the line after it must already be the recovery
    // text.
    const std::string mensagem = lote.Linha();
    EXPECT_FALSE(mensagem.empty());
    // ... and the recovery, which shows database, server and port only
    std::string recuperacao = lote.Linha();
    // The recovery text holds two "\r\n", so it arrives as three lines. Linha removed each '\n'
    // and kept the '\r'; joining with "\n" rebuilds the original text.
    for (int i = 0; i < 2; ++i) recuperacao += "\n" + lote.Linha();
    EXPECT_EQ(recuperacao, "RECUPERA Database=" + inst->FiscalPath().string() + "\r\nServer=" + srv->Config().host +
                               "\r\nPort=" + srv->Config().porta);
    std::cout << "falha da gravação: " << erro << " / " << mensagem << std::endl;
    EXPECT_EQ(lote.Espera(), 3);

    // The server must come back at the same address, because `alvo` and `srv` from before the stop
    // are used again.
    privado->Iniciar();
    // The old object belongs to a connection that the stopped server broke, so Admin() is made to
    // build a new one.
    admin.reset();
    EXPECT_EQ(Numero(Admin(), "SELECT COUNT(*) FROM TESTE_ESTACAO"), 20);
    EXPECT_EQ(Numero(Admin(), "SELECT COUNT(*) FROM TESTE_ESTACAO WHERE ESTACAO = 'LOTE'"), 0);
    admin->Close();

    datamodules::TFDScripts s;
    s._paramsConfig.Server_Port_Database = alvo;
    s._paramsConfig.User_Name = srv->Config().administrador;
    s._paramsConfig.Password = srv->Config().senhaAdministrador;
    s.setParamsConfig();
    // The sweep backs out what the stopped save left; validation then finds page warnings at most (pages the
    // server had taken when it stopped), never an error.
    std::vector<std::string> linhas;
    EXPECT_TRUE(s.execSweep(false, &linhas));
    // Findings may come as an exception or as the recorded text checked after the block; in both
    // cases only warnings are accepted.
    try {
        EXPECT_TRUE(s.execAnalyze(false, &linhas));
    } catch (const std::exception& e) {
        EXPECT_TRUE(test::ValidacaoSoComAvisos(e.what())) << e.what();
    }
    EXPECT_TRUE(test::ValidacaoSoComAvisos(s.pErrorValidateExec())) << s.pErrorValidateExec();
}

TEST_F(ServidorPerdido, IdleConnectionReportsTheLostServerAndReconnects) {
    db::Connection con(srv->Params(inst->FiscalPath()));
    con.Open();
    // Shows that the connection worked before the stop, so the later failure comes from the lost
    // server.
    EXPECT_EQ(Numero(con, "SELECT COUNT(*) FROM TESTE_ESTACAO"), 0);
    privado->Parar();
    shell::ErroAplicacao erro;
    try {
        Texto(con, "SELECT COUNT(*) FROM TESTE_ESTACAO");
        // FAIL returns from the test body, so a query that unexpectedly succeeds does not reach
        // the checks on `erro`.
        FAIL() << "a consulta não falhou";
    } catch (...) {
        // Has to be called inside the handler, while the exception is still the current one.
        erro = shell::ErroDaExcecaoAtual();
    }
    EXPECT_EQ(erro.origem, shell::OrigemErro::Firebird);
    const shell::TratamentoErro t = shell::TrataExcecaoAplicacao(erro, shell::ContextoExcecao{});
    ASSERT_FALSE(t.mensagens.empty()) << erro.codigo << " " << erro.mensagem;
    std::cout << "conexão perdida: " << erro.codigo << " / " << t.mensagens.front().texto << std::endl;
    EXPECT_TRUE(con.IsLost());
    // The recovery follows: database, server and port shown (never the user or the password), then the
    // connection is opened again.
    EXPECT_TRUE(t.recuperaConexao);
    EXPECT_TRUE(t.mostraParametros);
    shell::TConexaoRecuperavelBanco recuperavel(con);
    EXPECT_EQ(shell::TextoParametrosConexao(recuperavel),
              "Database=" + inst->FiscalPath().string() + "\r\nServer=" + srv->Config().host + "\r\nPort=" + srv->Config().porta);

    privado->Iniciar();
    // The wrapper works on `con` itself, so after this call the same object answers queries again.
    // The server must already be running.
    recuperavel.Reabre();
    EXPECT_EQ(Numero(con, "SELECT COUNT(*) FROM TESTE_ESTACAO"), 0);
}
