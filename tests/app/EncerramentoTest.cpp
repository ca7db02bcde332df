// Ending when the system asks: the closing path inside the program (a working window and a modal
// screen open), then the program itself started offscreen on a test installation and stopped by
// SIGTERM and by SIGINT, and the demo builder stopped half-way.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/CaminhosTeste.h"
#include "support/ProcessoTeste.h"
#include "AplicacaoTeste.h"
#include "TelaMensalTeste.h"
#include "DataModules/UCaminhos.h"
#include "Inicio.h"
#include "UPrincipalMurave.h"
#include "monthly/telas/Umensais.h"
#include "platform/os/AvisoServico.h"
#include "platform/os/Sinais.h"
#include "MURAVE/servicos/Servicos.h"
#include "DemoTeste.h"
#include "demo/DadosDemo.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "telas/config/UPath.h"
#include "support/TestInstallation.h"

extern char** environ;

using namespace qvor;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using testes::App;

test::InstallationOptions OpcoesDemo() { return testes::OpcoesDemoTeste(); }

std::string Le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Other attachments of the database than the asking one (the engine's own excluded).
int OutrasConexoes(db::Connection& c) {
    db::Query q(c);
    q.SetSQL("SELECT COUNT(*) QUANTOS FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
             "AND MON$SYSTEM_FLAG = 0");
    q.Open();
    return q.FieldByName("QUANTOS").AsInteger();
}

// The demo's configuration holds the keys the program reads from it (the text cipher's and the database
// log's): without the log's, opening the log on a closed connection fails.
TEST(Encerramento, ConfiguracaoDaDemoTrazAsChavesDaInstalacao) {
    test::TestInstallation inst(OpcoesDemo());
    const std::string ini = Le(inst.Root() / "QVOR.INI");
    for (const std::string chave : {"Chave_Criptografia=", "Chave_Contexto_Log="}) {
        const auto p = ini.find(chave);
        ASSERT_NE(p, std::string::npos) << chave << "\n" << ini;
        const char valor = ini[p + chave.size()];
        EXPECT_TRUE(valor != '\r' && valor != '\n') << chave;
    }
}

TEST(Encerramento, ClosingPathWithAWorkingWindowAndAModalScreen) {
    test::TestInstallation inst(OpcoesDemo());
    inst.CloseAll();
    App();
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario apresentador(dialogos);
    test::DefineCaminhosTeste(inst);
    {
        app::TPrograma programa({{"MURAVE", demo::kUsuarioDemo}, nullptr});
        ASSERT_TRUE(programa.Inicia());
        auto* w = programa.Principal();
        w->show();
        ASSERT_TRUE(murave::servicos::TMURAVEServicoFase4::Iniciado());
        w->Botao("BTNCONFIG")->click();
        auto* tela = dynamic_cast<shell::Tfrmpath*>(w->FilhoAtivo());
        ASSERT_NE(tela, nullptr);
        tela->EdDiretorio()->setText("/xml/ao-sair");
        bool modalAberta = false;
        QTimer::singleShot(0, [&] {
            // the parameter screen, modal over the working window, when the signal comes
            QTimer::singleShot(0, [&] {
                modalAberta = qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr;
                programa.EncerraPorSinal(SIGTERM);
            });
            tela->abreParametros();
        });
        QTimer guarda;  // a closing path that never ends fails here instead of hanging
        guarda.setSingleShot(true);
        QObject::connect(&guarda, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guarda.start(60000);
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_TRUE(modalAberta);
        EXPECT_EQ(programa.SinalRecebido(), SIGTERM);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(dialogos.Quantidade(), 0u) << dialogos.Ultimo().texto;  // nothing asked on the way out
    }
    // the working window saved on its way out; the services stopped and every connection closed
    EXPECT_NE(Le(inst.Root() / "MURAVE.INI").find("DIR2026=/xml/ao-sair"), std::string::npos);
    EXPECT_FALSE(murave::servicos::TMURAVEServicoFase4::Iniciado());
    EXPECT_FALSE(murave::servicos::TMURAVEServicoFase5::Iniciado());
    EXPECT_EQ(OutrasConexoes(inst.Fiscal()), 0);
    datamodules::DefinirCaminhosPrograma(nullptr);
}

using test::Aviso;
using test::Processo;

class ProgramaParado : public ::testing::TestWithParam<int> {};

TEST_P(ProgramaParado, EndsCleanlyOnTheSignal) {
    const int sinal = GetParam();
    test::TestInstallation inst(OpcoesDemo());
    inst.CloseAll();
    // the program beside the installation's QVOR.INI, with a lock folder of its own
    const fs::path exe = test::ProgramaNaInstalacao(inst.Root(), QVOR_MURAVE_EXE);
    const fs::path travas = inst.Root() / "travas";
    Aviso aviso(inst.Root() / "aviso.sock");
    Processo p({exe.string(), "MURAVE", demo::kUsuarioDemo},
               {"QT_QPA_PLATFORM=offscreen", "NOTIFY_SOCKET=" + aviso.Caminho(), "FIREBIRD_LOCK=" + travas.string()});
    ASSERT_GT(p.Pid(), 0);
    ASSERT_TRUE(aviso.Espera("READY=1", 180000)) << "the program did not come up";

    const auto antes = std::chrono::steady_clock::now();
    ASSERT_EQ(kill(p.Pid(), sinal), 0);
    const auto estado = p.Espera(5s);
    ASSERT_TRUE(estado.has_value()) << "still running 5 s after " << strsignal(sinal);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - antes);
    RecordProperty("ms_ate_o_fim", static_cast<int>(ms.count()));
    ASSERT_TRUE(WIFEXITED(*estado)) << "ended by signal " << (WIFSIGNALED(*estado) ? WTERMSIG(*estado) : 0);
    EXPECT_EQ(WEXITSTATUS(*estado), 128 + sinal);  // "stopped by the signal"

    // the fiscal year's database opens with no other attachment, and no lock file of it is left
    EXPECT_EQ(OutrasConexoes(inst.Fiscal()), 0);
    inst.CloseAll();
    std::vector<std::string> restos;
    for (const auto& e : fs::directory_iterator(travas))
        if (e.path().filename() != "fb_init") restos.push_back(e.path().filename().string());
    EXPECT_TRUE(restos.empty()) << ::testing::PrintToString(restos);
}

INSTANTIATE_TEST_SUITE_P(Sinais, ProgramaParado, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& i) { return std::string(i.param == SIGTERM ? "SIGTERM" : "SIGINT"); });

// The program under January's package, stopped from outside. The child side: run only when
// PacoteInterrompido starts this test binary again with QVOR_PACOTE_PASTA naming its installation. It starts
// the program as main does (its signal handlers, the main window), opens the monthly screen from its button,
// starts the package, says "STATUS=pacote" on NOTIFY_SOCKET and runs the event loop; once the program has
// ended it writes the boxes asked for into QVOR_PACOTE_PASTA/caixas.txt and exits as main does.
TEST(Encerramento, ProgramaComPacoteEmCurso) {
    const char* pasta = std::getenv("QVOR_PACOTE_PASTA");
    if (!pasta) GTEST_SKIP() << "started by PacoteInterrompido";
    const fs::path raiz = pasta;
    os::InstalaSinaisEncerramento();
    App();
    ui::ApresentadorRoteirizado dialogos;
    int sinal = 0;
    {
        ui::ApresentadorTemporario apresentador(dialogos);
        datamodules::ContextoCaminhos ctx = datamodules::ContextoDoProcesso({}, false);
        ctx.caminhoExecutavel = (raiz / "murave").string();
        ctx.instalaTelaExcecao = nullptr;
        datamodules::DefinirCaminhosPrograma(std::make_unique<datamodules::TCaminhos>(ctx));
        {
            app::TPrograma programa({{"MURAVE", demo::kUsuarioDemo}, nullptr});
            if (!programa.Inicia()) _exit(3);
            auto* w = programa.Principal();
            w->show();
            QApplication::processEvents();
            w->Botao("btnMovimentos")->click();
            QApplication::processEvents();
            auto* tela = dynamic_cast<monthly::Tfrmmensais*>(w->FilhoAtivo());
            if (!tela) _exit(4);
            testes::EscolheJaneiroDaPrefeitura(*tela);
            dialogos.Limpa();
            tela->BtngerarClick();
            if (!tela->Executando()) _exit(5);
            os::AvisaGerenciadorServico("STATUS=pacote");
            QApplication::exec();
            sinal = os::SinalEncerramento();
        }
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    {
        std::ofstream caixas(raiz / "caixas.txt", std::ios::binary);
        for (const auto& d : dialogos.Pedidos()) caixas << d.texto << "\n";
    }
    // as main returns: the static objects go (the database engine's shutdown among them)
    std::exit(os::CodigoSaidaSinal(sinal));
}

// The parent side: a signal a moment into the package ends the program with the signal's status within
// 5 s; the run stopped as a confirmed cancel, asking nothing: the folder holds what it held (the earlier
// file of a document back, no partial or temporary file), no generated document, mark or lock recorded, no
// attachment or lock file left, and the database passes the engine's full validation.
class PacoteInterrompido : public ::testing::TestWithParam<int> {};

TEST_P(PacoteInterrompido, TheRunIsUndoneAndTheProgramEnds) {
    const int sinal = GetParam();
    test::TestInstallation inst(OpcoesDemo());
    const fs::path xml = inst.Root() / "xml";
    fs::create_directories(xml);
    std::ofstream(inst.Root() / "MURAVE.INI", std::ios::binary) << demo::MuraveIniDemo(xml);
    const std::string anterior = "BALANCETE-ISOLADO_2026_01_Janeiro_Cadastros-Contabeis_A.XML";
    std::ofstream(xml / anterior, std::ios::binary) << "de uma execução anterior";
    const auto valor = [&inst](const std::string& sql) {
        db::Query q(inst.Fiscal());
        q.SetSQL(sql);
        q.Open();
        return q.Eof() || q.FieldAt(0).IsNull() ? std::string() : q.FieldAt(0).AsString();
    };
    const std::string kTravas = "SELECT LIST(EMPRESA || ':' || COALESCE(TRAVADIARIO, ''), ',') FROM TABEMPRESA";
    const std::string kMarcas = "SELECT (SELECT COUNT(*) FROM DESCRITOR) || '/' || "
                                "(SELECT COUNT(*) FROM DESCON_CONCILIA WHERE SIT = 'E') || '/' || "
                                "(SELECT COUNT(*) FROM DESCON WHERE TRAVA_CONCILIA IS NOT NULL) FROM RDB$DATABASE";
    const std::string travas = valor(kTravas), marcas = valor(kMarcas);
    inst.CloseAll();
    const fs::path travasFb = inst.Root() / "travas";
    fs::create_directories(travasFb);
    Aviso aviso(inst.Root() / "aviso.sock");
    Processo p({fs::canonical("/proc/self/exe").string(), "--gtest_filter=Encerramento.ProgramaComPacoteEmCurso"},
               {"QT_QPA_PLATFORM=offscreen", "NOTIFY_SOCKET=" + aviso.Caminho(), "FIREBIRD_LOCK=" + travasFb.string(),
                "QVOR_PACOTE_PASTA=" + inst.Root().string()});
    ASSERT_GT(p.Pid(), 0);
    ASSERT_TRUE(aviso.Espera("STATUS=pacote", 180000)) << "the package did not start";
    // a moment into the package: the demo's January takes well under a second now
    std::this_thread::sleep_for(150ms);
    ASSERT_EQ(kill(p.Pid(), sinal), 0);
    const auto estado = p.Espera(5s);
    ASSERT_TRUE(estado.has_value()) << "still running 5 s after " << strsignal(sinal);
    ASSERT_TRUE(WIFEXITED(*estado)) << "ended by signal " << (WIFSIGNALED(*estado) ? WTERMSIG(*estado) : 0);
    EXPECT_EQ(WEXITSTATUS(*estado), 128 + sinal);

    EXPECT_EQ(Le(inst.Root() / "caixas.txt"), "");  // nothing asked, nothing shown
    std::vector<std::string> arquivos;
    for (const auto& e : fs::directory_iterator(xml)) arquivos.push_back(e.path().filename().string());
    EXPECT_EQ(arquivos, std::vector<std::string>{anterior});
    EXPECT_EQ(Le(xml / anterior), "de uma execução anterior");
    std::vector<std::string> restos;
    for (const auto& e : fs::directory_iterator(travasFb))
        if (e.path().filename() != "fb_init") restos.push_back(e.path().filename().string());
    EXPECT_TRUE(restos.empty()) << ::testing::PrintToString(restos);
    // the engine's full validation of the fiscal year's database finds nothing
    const std::string gfix = "FIREBIRD_LOCK='" + travasFb.string() + "' gfix -v -full -user SYSDBA '" +
                             inst.FiscalPath().string() + "' > '" + (inst.Root() / "gfix.txt").string() + "' 2>&1";
    EXPECT_EQ(std::system(gfix.c_str()), 0) << Le(inst.Root() / "gfix.txt");
    EXPECT_EQ(Le(inst.Root() / "gfix.txt"), "");
    EXPECT_EQ(OutrasConexoes(inst.Fiscal()), 0);
    EXPECT_EQ(valor(kMarcas), marcas);
    EXPECT_EQ(valor(kTravas), travas);
}

INSTANTIATE_TEST_SUITE_P(Sinais, PacoteInterrompido, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& i) { return std::string(i.param == SIGTERM ? "SIGTERM" : "SIGINT"); });

TEST(Encerramento, DemoBuilderStoppedLeavesTheFolderAsItWas) {
    const fs::path base = test::MakeTempFolder("qvor-demo-parada-");
    const fs::path destino = base / "demo";
    fs::create_directories(destino);
    fs::create_directories(base / "travas");
    std::ofstream(destino / "QVOR.INI") << "[QVOR]\nAno=2025\n";
    {
        Processo p({QVOR_DEMO_EXE, destino.string()}, {"FIREBIRD_LOCK=" + (base / "travas").string()});
        ASSERT_GT(p.Pid(), 0);
        // once the build is under way (its staging folder holds a database), the stop
        const fs::path parcial = destino.string() + ".parcial";
        bool emCurso = false;
        for (int i = 0; i < 6000 && !emCurso; ++i) {
            std::error_code ec;
            emCurso = fs::exists(parcial / "ARQ2026", ec);
            if (!emCurso) std::this_thread::sleep_for(10ms);
        }
        ASSERT_TRUE(emCurso);
        ASSERT_EQ(kill(p.Pid(), SIGTERM), 0);
        const auto estado = p.Espera(60s);
        ASSERT_TRUE(estado.has_value());
        ASSERT_TRUE(WIFEXITED(*estado));
        EXPECT_EQ(WEXITSTATUS(*estado), 128 + SIGTERM);
        EXPECT_FALSE(fs::exists(parcial));
    }
    // nothing of the interrupted build is in the folder: its earlier contents stand
    EXPECT_EQ(Le(destino / "QVOR.INI"), "[QVOR]\nAno=2025\n");
    EXPECT_FALSE(fs::exists(destino / "ARQ2026"));
    EXPECT_FALSE(fs::exists(destino / "MURAVE.INI"));
    fs::remove_all(base);
}

}  // namespace
