// Start-up on a temporary installation: data modules, version gate, main window, partitions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/CaminhosTeste.h"
#include "AplicacaoTeste.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/log/UdmLog.h"
#include "Inicio.h"
#include "MURAVE/telas/TelasMurave.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/EvCriptografa.h"
#include "shell/forms/Analytics.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/QVORMsg.h"
#include "shell/permissoes/uMuravePermissaoCatalogo.h"
#include "shell/relatorios/ContextoRelatorios.h"
#include "support/RastroInstrucoes.h"
#include "support/TestInstallation.h"

using namespace qvor;

namespace {

const std::string kChave = "chave-do-teste-inicio";

std::string Cifra(const std::string& texto) {
    shell::TEvCriptografa c(shell::Texto16DeUtf8(kChave));
    return shell::BytesDeTexto16(c.TextToCriptoBin(shell::Texto16DeUtf8(texto)));
}

using testes::App;

const char* kCliente =
    "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, CID, CICLO_PPA) "
    "VALUES (1, 0, 1, 'PREFEITURA DE TESTE', '2026', 'MG', '11.222.333/0001-81', 'TESTE', 5);";

test::InstallationOptions Opcoes(int script = 18546, std::vector<std::string> sql = {kCliente}) {
    auto o = test::DefaultInstallationOptions();
    o.nroScript = script;
    o.fiscalSql = std::move(sql);
    o.iniKeys = {{"Chave_Criptografia", kChave},
                 {"Autor_Empresa_PDF", "Empresa do Teste"},
                 {"Autor_Fabricante_PDF", "Fabricante do Teste"}};
    return o;
}

class Inicio : public ::testing::Test {
protected:
    void Prepara(test::TestInstallation& inst) {
        App();
        apresentador_ = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        test::DefineCaminhosTeste(inst);
    }
    void TearDown() override { datamodules::DefinirCaminhosPrograma(nullptr); }

    static void Usuario(test::TestInstallation& inst, int pk, int db, const std::string& codigo, const std::string& login) {
        db::Query q(inst.Fiscal());
        q.SetSQL("INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, NOME, GRUPO, BLOQUEADO) VALUES (:PK, :DB, :C, :L, :N, 'N', 'N')");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("DB").SetInteger(db);
        q.ParamByName("C").SetBytes(Cifra(codigo));
        q.ParamByName("L").SetString(login);
        q.ParamByName("N").SetString("Usuário " + login);
        q.ExecSQL();
    }
    static void Nega(test::TestInstallation& inst, int pk, const std::string& chave) {
        db::Query q(inst.Fiscal());
        q.SetSQL("INSERT INTO PERMISSAO (DB, OPCAO, MODULO, CAD, FK_SENHA) VALUES (0, :O, 'MURAVE', 'N', :PK)");
        q.ParamByName("O").SetString(chave);
        q.ParamByName("PK").SetInteger(pk);
        q.ExecSQL();
    }

    static void Concede(test::TestInstallation& inst, int pk, const std::string& chave) {
        db::Query q(inst.Fiscal());
        q.SetSQL("INSERT INTO PERMISSAO (DB, OPCAO, MODULO, CAD, FK_SENHA) VALUES (0, :O, 'MURAVE', 'S', :PK)");
        q.ParamByName("O").SetString(chave);
        q.ParamByName("PK").SetInteger(pk);
        q.ExecSQL();
    }

    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador_;
};

QString Texto(QWidget& w, const char* nome) {
    auto* l = w.findChild<QLabel*>(QString::fromLatin1(nome));
    return l ? l->text() : QStringLiteral("<sem rótulo>");
}

TEST_F(Inicio, OpensTheMainWindow) {
    test::TestInstallation inst(Opcoes());
    Usuario(inst, 7, 0, "1234", "ana");
    Nega(inst, 7, "MURAVE_F4");
    inst.CloseAll();
    Prepara(inst);
    app::TPrograma p({{"X", "1234"}, nullptr});
    ASSERT_TRUE(p.Inicia()) << dialogos.Ultimo().texto;
    EXPECT_EQ(shell::TituloAplicacao(), "Murave (Layout 2026)");
    auto& w = *p.Principal();
    EXPECT_EQ(w.windowTitle().toStdString(), app::TFrmPrincipalMurave::kCaptionDesign);
    EXPECT_EQ(Texto(w, "StatusCliente").toStdString(), "PREFEITURA DE TESTE");
    EXPECT_EQ(Texto(w, "StatusAno").toStdString(), "Exercício: 2026");
    EXPECT_EQ(Texto(w, "StatusVersao").toStdString(), "Versão: " + shell::VersaoExecutavel("", ""));
    EXPECT_EQ(datamodules::GlobaisBaseDados().VersaoPCASP, 2469);

    w.show();  // identifies the user, enables the buttons, updates the plan cycle
    EXPECT_EQ(p.DM()->GetQVOR_Login(), "ana");
    EXPECT_EQ(p.DM()->GetQVOR_Pk_Senha(), "7");
    // the audit log is in place and the reports know the user and the connection
    ASSERT_NE(datamodules::dmLog(), nullptr);
    const auto& ctx = shell::relatorios::ContextoAtual();
    EXPECT_EQ(ctx.conexao, &p.DM()->Conexao);
    EXPECT_EQ(ctx.login, "ana");
    EXPECT_EQ(ctx.particao, p.DM()->CADCLI->DB());
    EXPECT_FALSE(ctx.modoDesenvolvimento);
    EXPECT_EQ(ctx.argumentoUsuario, "1234");
    EXPECT_EQ(ctx.autorEmpresa, "Empresa do Teste");  // the PDF authors, from the installation's settings
    EXPECT_EQ(ctx.autorFabricante, "Fabricante do Teste");
    ASSERT_NE(w.findChild<QLabel*>("imgLogo"), nullptr);
    EXPECT_FALSE(w.findChild<QLabel*>("imgLogo")->pixmap().isNull());
    EXPECT_FALSE(w.Botao("btnFaseIV")->isEnabled());
    EXPECT_TRUE(w.Botao("BtnFaseV")->isEnabled());
    EXPECT_FALSE(w.Botao("BtnPermissoes")->isVisible());
    EXPECT_EQ(app::CNPJCliente(), "11.222.333/0001-81");
    p.DM()->QrCliente.Close();
    p.DM()->AbreCliente();
    EXPECT_EQ(p.DM()->QrCliente.FieldByName("CICLO_PPA").AsInteger(), 6);

    dialogos.Limpa();
    w.btnFaseIVClick();  // refused when it runs, not only by the disabled button
    EXPECT_NE(dialogos.Ultimo().texto.find("Você não tem permissão para abrir a Nova Fase IV."), std::string::npos);
    EXPECT_TRUE(w.Area()->subWindowList().isEmpty());

    // one working window at a time; the exit button closes it first
    w.btnMovimentosClick();
    ASSERT_EQ(w.Area()->subWindowList().size(), 1);
    EXPECT_EQ(w.BtnSair()->text().toStdString(), "Fecha&r");
    ASSERT_NE(w.FilhoAtivo(), nullptr);
    EXPECT_EQ(dynamic_cast<murave::telas::TTelaProvisoria*>(w.FilhoAtivo()), nullptr);  // the monthly screen itself
    EXPECT_EQ(w.FilhoAtivo()->objectName().toStdString(), "Tfrmmensais");
    w.BTNCONFIGClick();
    ASSERT_EQ(w.Area()->subWindowList().size(), 1);
    w.btnsairClick();
    EXPECT_TRUE(w.Area()->subWindowList().isEmpty());

    // shrinking the menu: captions become hints, the bar narrows by the window's height
    w.resize(1000, 700);
    w.RzMenuAmburguerClick();
    EXPECT_EQ(w.findChild<QWidget*>("barra")->width(), 69);
    EXPECT_EQ(w.Botao("BtnColetor")->toolTip().toStdString(), "Coletor Murave");
    EXPECT_EQ(w.Botao("RzMenuAmburguer")->toolTip().toStdString(), "Expandir menu");
    w.RzMenuAmburguerClick();
    // 170, or wider where the font in use needs it for the widest caption
    EXPECT_GE(w.findChild<QWidget*>("barra")->width(), 170);
    EXPECT_GE(w.findChild<QWidget*>("barra")->width(), w.Botao("BtnLicit")->sizeHint().width());
    EXPECT_EQ(w.Botao("BtnColetor")->text().toStdString(), "Cole&tor Murave");
    EXPECT_TRUE(w.Botao("BtnColetor")->toolTip().isEmpty());

    // the group bar, once, for a look
    const QImage imagem = w.grab().toImage();
    EXPECT_FALSE(imagem.isNull());
    if (const char* destino = std::getenv("QVOR_CAPTURA_PRINCIPAL")) imagem.save(QString::fromLocal8Bit(destino));
    for (const char* g : {"RzGroupCadastro", "RzGroupGerarXML", "RzGroupABREXML", "rzgrpJSON", "RzGroupCOLETOR", "RzGroupSITE"})
        EXPECT_NE(w.Grupo(QString::fromLatin1(g)), nullptr) << g;
}

TEST_F(Inicio, PageViewReportingInstalledOnlyWithCollectHostAndProperty) {
    struct Caso {
        const char* host;
        const char* propriedade;
        bool instalado;
    } casos[] = {{"", "", false}, {"http://127.0.0.1:9", "", false}, {"", "G-FIXTURE1", false},
                 {"http://127.0.0.1:9", "G-FIXTURE1", true}};
    for (const auto& c : casos) {
        auto o = Opcoes();
        o.iniKeys.push_back({"Servidor_Analytics", c.host});
        o.iniKeys.push_back({"Propriedade_Analytics", c.propriedade});
        test::TestInstallation inst(o);
        Usuario(inst, 7, 0, "1234", "ana");
        inst.CloseAll();
        Prepara(inst);
        {
            app::TPrograma p({{"X", "1234"}, nullptr});
            ASSERT_TRUE(p.Inicia()) << dialogos.Ultimo().texto;
            shell::IAnalytics* instalado = shell::DefineClienteAnalytics(nullptr);
            shell::DefineClienteAnalytics(instalado);
            EXPECT_EQ(instalado != nullptr, c.instalado) << c.host << " " << c.propriedade;
        }
        // the program's end takes it away again
        EXPECT_EQ(shell::DefineClienteAnalytics(nullptr), nullptr);
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
}

TEST_F(Inicio, CaptionWithTheProgramFile) {
    test::TestInstallation inst(Opcoes());
    inst.CloseAll();
    std::ofstream(inst.Root() / "MURAVE8_2026.exe") << "x";
    Prepara(inst);
    app::TPrograma p({{}, nullptr});
    ASSERT_TRUE(p.Inicia());
    const std::string titulo = p.Principal()->windowTitle().toStdString();
    EXPECT_EQ(titulo.rfind("QVOR 8.0 - MÓDULO MURAVE(2026) - Atualizado dia ", 0), 0u) << titulo;
    EXPECT_NE(titulo.find(" - Versão : " + shell::VersaoExecutavel("", "")), std::string::npos) << titulo;
}

TEST_F(Inicio, VersionGateRefusesAnOlderScript) {
    test::TestInstallation inst(Opcoes(18545));
    inst.CloseAll();
    Prepara(inst);
    app::TPrograma p({{}, nullptr});
    EXPECT_FALSE(p.Inicia());
    EXPECT_EQ(p.Principal(), nullptr);
    ASSERT_GE(dialogos.Quantidade(), 1u);
    const auto m = dialogos.Ultimo();
    EXPECT_EQ(m.titulo, "Atenção");
    EXPECT_EQ(m.texto,
              "Para utilizar essa versão do contas! É necessário ATUALIZAR O TABDEF no mínimo para o script 18546 !\r"
              "O script atual do seu banco de dados é 18545.\rO módulo será finalizado!");
    EXPECT_FALSE(p.DM()->Conexao.IsOpen());
    dialogos.Limpa();
    EXPECT_FALSE(datamodules::VerificaVersaoBase(*p.DM(), false));
    EXPECT_EQ(dialogos.Quantidade(), 0u) << dialogos.Ultimo().texto;
}

TEST_F(Inicio, VersionGateOnTheChartOfAccounts) {
    auto o = Opcoes();
    o.nroVersao = 2468;
    test::TestInstallation inst(o);
    inst.CloseAll();
    Prepara(inst);
    app::TPrograma p({{}, nullptr});
    EXPECT_FALSE(p.Inicia());
    const std::string t = dialogos.Ultimo().texto;
    EXPECT_NE(t.find("no mínimo para a Versão 8.21.0.2469 !"), std::string::npos) << t;
    EXPECT_NE(t.find("A versão atual é 8.21.0.2468."), std::string::npos) << t;
    // asked without messages: the same answer and no box
    dialogos.Limpa();
    EXPECT_FALSE(datamodules::VerificaVersaoBase(*p.DM(), false));
    EXPECT_EQ(dialogos.Quantidade(), 0u) << dialogos.Ultimo().texto;

    std::filesystem::remove(inst.ChartPath());
    dialogos.Limpa();
    EXPECT_FALSE(datamodules::VerificaVersaoBase(*p.DM(), false));
    EXPECT_NE(dialogos.Ultimo().texto.find("Versão 8.21.0. 2469 !\rO módulo será finalizado!"), std::string::npos)
        << dialogos.Ultimo().texto;
}

// Once the main window is shown nothing of start-up holds the chart database: a chart file gone is then
// found missing by the next check, as with no start-up before it. The main connection's reads, which
// share one transaction through start-up, each have their own again.
TEST_F(Inicio, ChartDatabaseIsLetGoOnceTheWindowIsShown) {
    test::TestInstallation inst(Opcoes());
    inst.CloseAll();
    Prepara(inst);
    app::TPrograma p({{}, nullptr});
    ASSERT_TRUE(p.Inicia()) << dialogos.Ultimo().texto;
    EXPECT_TRUE(p.DM()->PlanoArranqueMantido());  // kept through the gate and the window's connects
    EXPECT_TRUE(p.DM()->Conexao.LeiturasCompartilhadas());
    p.FimArranque();
    EXPECT_FALSE(p.DM()->PlanoArranqueMantido());
    EXPECT_FALSE(p.DM()->Conexao.LeiturasCompartilhadas());
    EXPECT_FALSE(p.DM()->ConexaoPCASP.IsOpen());
    std::filesystem::remove(inst.ChartPath());
    dialogos.Limpa();
    EXPECT_FALSE(datamodules::VerificaVersaoBase(*p.DM(), false));
    EXPECT_NE(dialogos.Ultimo().texto.find("Versão 8.21.0. 2469 !\rO módulo será finalizado!"), std::string::npos)
        << dialogos.Ultimo().texto;
}

// While start-up holds the chart database (from the first test of its first connect), the chart
// connects that follow it (the rules object's, the gate's, the window's) are tested by that open
// attachment and run on it: start-up attaches the chart once; once the window is shown a connect tests
// the file with an attachment of its own again and goes on with that attachment. The chart database counts its
// attachments (a sequence stepped by a connect trigger).
TEST_F(Inicio, ChartConnectsOfStartUpRunOnTheHeldChartAttachment) {
    test::TestInstallation inst(Opcoes());
    inst.Chart().ExecuteImmediate("CREATE SEQUENCE G_LIGACOES_TESTE");
    inst.Chart().ExecuteImmediate("CREATE TRIGGER CONTA_LIGACOES_TESTE ON CONNECT AS DECLARE N BIGINT; BEGIN "
                                  "N = GEN_ID(G_LIGACOES_TESTE, 1); END");
    inst.CloseAll();
    // the attachments so far, less the look-up's own
    const auto ligacoes = [&inst] {
        db::Connection c(inst.Params(inst.ChartPath()));
        c.Open();
        db::Query q(c);
        q.SetSQL("SELECT GEN_ID(G_LIGACOES_TESTE, 0) FROM RDB$DATABASE");
        q.Open();
        return q.FieldAt(0).AsInt64() - 1;
    };
    Prepara(inst);
    app::TPrograma p({{}, nullptr});
    ASSERT_TRUE(p.Inicia()) << dialogos.Ultimo().texto;
    // the held attachment alone; the chart connection is closed again, its attachment back in the hold
    const auto arranque = ligacoes();
    EXPECT_EQ(arranque, 1);
    EXPECT_FALSE(p.DM()->ConexaoPCASP.IsOpen());
    EXPECT_TRUE(p.DM()->PlanoArranqueMantido());
    // a chart connection still connected when start-up ends keeps that attachment as its own
    p.DM()->ConexaoPCASP.Open();
    p.FimArranque();
    {
        db::Query q(p.DM()->ConexaoPCASP);
        q.SetSQL("SELECT COUNT(*) FROM VERSAO");
        q.Open();
        EXPECT_EQ(q.FieldAt(0).AsInt64(), 1);
    }
    p.DM()->ConexaoPCASP.Close();
    EXPECT_EQ(ligacoes(), arranque + 1);  // and the look-up's before it: no attachment more
    const auto depois = ligacoes() + 1;
    EXPECT_TRUE(datamodules::VerificaVersaoBase(*p.DM(), false));
    EXPECT_EQ(ligacoes() - depois, 1);  // the test's attachment, which the connection then uses
}

// A chart database missing at start-up: the chart's first connect says so, and the start ends without a
// window.
TEST_F(Inicio, MissingChartDatabaseSaysSoAndEndsTheStart) {
    test::TestInstallation inst(Opcoes());
    inst.CloseAll();
    std::filesystem::remove(inst.ChartPath());
    Prepara(inst);
    app::TPrograma p({{}, nullptr});
    EXPECT_FALSE(p.Inicia());
    EXPECT_EQ(p.Principal(), nullptr);
    ASSERT_GE(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Pedidos()[0].texto,
              "Base de Dados com o plano de contas MURAVE não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado.");
    EXPECT_EQ(dialogos.Pedidos()[0].titulo, "Erro na Base de Dados");
    EXPECT_FALSE(p.DM()->PlanoArranqueMantido());
}

TEST_F(Inicio, MissingDatabaseEndsTheProgram) {
    test::TestInstallation inst(Opcoes());
    inst.CloseAll();
    std::filesystem::remove(inst.FiscalPath());
    Prepara(inst);
    app::TPrograma p({{}, nullptr});
    EXPECT_FALSE(p.Inicia());
    EXPECT_EQ(p.DM(), nullptr);
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
    EXPECT_EQ(dialogos.Ultimo().titulo, "Erro na Base de Dados");
}

// A fiscal year of QVOR.INI that is not a number, even with a database of that name in place, stops the
// start with the conversion error: no layout year (and no layout name) is made of it.
TEST_F(Inicio, FiscalYearThatIsNoNumberEndsTheStart) {
    test::TestInstallation inst(Opcoes());
    inst.CloseAll();
    {
        std::ifstream in(inst.IniPath());
        std::string ini((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const auto pos = ini.find("=2026");
        ASSERT_NE(pos, std::string::npos) << ini;
        ini.replace(pos, 5, "=2026x");
        std::ofstream(inst.IniPath(), std::ios::binary | std::ios::trunc) << ini;
        const auto pasta = inst.Root() / "ARQ2026x";
        std::filesystem::create_directories(pasta);
        std::filesystem::copy_file(inst.FiscalPath(), pasta / "QVOR2026x.FDB");
    }
    Prepara(inst);
    app::TPrograma p({{}, nullptr});
    EXPECT_FALSE(p.Inicia());
    // the creation's connect and the version gate's both meet it; each shows the conversion-error message
    ASSERT_EQ(dialogos.Quantidade(), 2u);
    for (const auto& d : dialogos.Pedidos()) {
        EXPECT_EQ(d.texto.rfind("Data ou Número Inválido.", 0), 0u) << d.texto;
        EXPECT_NE(d.texto.find("'2026x' não é um valor inteiro válido"), std::string::npos) << d.texto;
    }
    EXPECT_NE(datamodules::GlobaisBaseDados().AnoLayout, "2026x");
}

TEST_F(Inicio, ComprasLeavesFiveButtonsDisabled) {
    test::TestInstallation inst(Opcoes());
    Usuario(inst, 1, 0, "MASTERCODE", "MASTER");  // unrestricted by its login
    inst.CloseAll();
    Prepara(inst);
    app::TPrograma p({{"X", "MASTERCODE", "COMPRAS"}, nullptr});
    ASSERT_TRUE(p.Inicia());
    auto& w = *p.Principal();
    w.show();
    for (const char* b : {"BtnPlanejamento", "btnMovimentos", "BtnContasAnuais", "BtnFaseV", "BtnSiteMurave"})
        EXPECT_FALSE(w.Botao(b)->isEnabled()) << b;
    for (const char* b : {"BTNCONFIG", "BtnLicit", "btnFaseIV", "BtnColetor", "BtnAbrirArq"}) EXPECT_TRUE(w.Botao(b)->isEnabled()) << b;
    EXPECT_TRUE(w.Botao("BtnPermissoes")->isVisible());
    dialogos.Limpa();
    w.BtnContasAnuaisClick();
    EXPECT_EQ(dialogos.Ultimo().texto,
              "Esta versão ainda não está revisada para os layouts Anuais de 2026! Verifique se já existem novas atualizações!");
    w.BtnColetorClick();
    EXPECT_EQ(dialogos.Ultimo().texto, "Coletor não definido nas configurações iniciais!");
}

// The collector starts from its own folder only when its kind is written "ANTIGO"; any other kind, another
// case included, starts it from the program's current folder.
TEST_F(Inicio, CollectorStartsFromItsFolderOnlyForTheOldKindAsWritten) {
    test::TestInstallation inst(Opcoes());
    Usuario(inst, 1, 0, "MASTERCODE", "MASTER");
    inst.CloseAll();
    Prepara(inst);
    const std::filesystem::path pasta = inst.Root() / "coletor";
    std::filesystem::create_directories(pasta);
    const std::filesystem::path saida = inst.Root() / "pasta_do_coletor.txt";
    const std::filesystem::path script = pasta / "coletor.sh";
    std::ofstream(script, std::ios::binary) << "#!/bin/sh\npwd > '" << saida.string() << ".tmp' && mv '" << saida.string()
                                            << ".tmp' '" << saida.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    app::TPrograma p({{"X", "MASTERCODE"}, nullptr});
    ASSERT_TRUE(p.Inicia());
    auto& w = *p.Principal();
    w.show();
    const std::string atual = std::filesystem::current_path().string();
    const std::pair<const char*, std::string> casos[] = {
        {"COLETORTIPO=ANTIGO\r\n", std::filesystem::canonical(pasta).string()},
        {"COLETORTIPO=antigo\r\n", atual},
        {"COLETORTIPO=NOVO\r\n", atual},
        {"", atual},
    };
    for (const auto& [tipo, esperado] : casos) {
        std::filesystem::remove(saida);
        std::ofstream(inst.Root() / "MURAVE.INI", std::ios::binary)
            << "[PATH]\r\n" << tipo << "COLETOROFICIAL=" << script.string() << "\r\n";
        dialogos.Limpa();
        w.BtnColetorClick();
        EXPECT_EQ(dialogos.Quantidade(), 0u) << tipo << dialogos.Ultimo().texto;
        for (int i = 0; i < 200 && !std::filesystem::exists(saida); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::ifstream in(saida);
        std::string lida;
        std::getline(in, lida);
        EXPECT_EQ(lida, esperado) << tipo;
    }
}

TEST_F(Inicio, UnknownUserHasNoRights) {
    test::TestInstallation inst(Opcoes());
    inst.CloseAll();
    Prepara(inst);
    auto programa = std::make_unique<app::TPrograma>(app::TOpcoesInicio{{"X", "NINGUEM"}, nullptr});
    auto& p = *programa;
    ASSERT_TRUE(p.Inicia());
    EXPECT_FALSE(murave::servicos::TMURAVEServicoFase4::Iniciado());
    p.Principal()->show();  // the submission services start with the window, on connections of their own
    ASSERT_TRUE(murave::servicos::TMURAVEServicoFase4::Iniciado());
    ASSERT_TRUE(murave::servicos::TMURAVEServicoFase5::Iniciado());
    EXPECT_TRUE(murave::servicos::TMURAVEServicoFase5::Instancia()->Conexao().IsOpen());
    EXPECT_FALSE(p.Principal()->Botao("BTNCONFIG")->isEnabled());
    EXPECT_FALSE(p.Principal()->Botao("btnFaseIV")->isEnabled());
    EXPECT_TRUE(p.Principal()->Botao("BtnInstrucoes")->isEnabled());
    // the portal routines are installed and refuse the unknown user before any question
    ASSERT_TRUE(p.DM()->PodePublicarWeb && p.DM()->SalvaRelatorioWeb);
    const size_t antes = dialogos.Quantidade();
    EXPECT_FALSE(p.DM()->SALVA_WEB("", "REL01", "BALANCO", "Balanço", "01/2026", nullptr));
    EXPECT_EQ(dialogos.Quantidade(), antes);
    programa.reset();  // the end of the program stops them
    EXPECT_FALSE(murave::servicos::TMURAVEServicoFase4::Iniciado());
    EXPECT_FALSE(murave::servicos::TMURAVEServicoFase5::Iniciado());
}

TEST_F(Inicio, SeveralClientsTakeTheUsersPartition) {
    test::TestInstallation inst(Opcoes(18546, {
        "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE ZERO', '2026', 'MG', '1');",
        "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (2, 1, 5, 'CLIENTE UM', '2026', 'MG', '2');",
    }));
    Usuario(inst, 1, 1, "4321", "ana");
    Usuario(inst, 2, 0, "9999", "bia");
    Usuario(inst, 3, 1, "9999", "bia");
    inst.CloseAll();
    Prepara(inst);
    {
        app::TPrograma p({{"X", "4321"}, nullptr});
        ASSERT_TRUE(p.Inicia());
        EXPECT_EQ(p.DM()->ParticaoInicial(), 1);
        ASSERT_NE(p.DM()->PCASP_OBJ, nullptr);
        EXPECT_EQ(p.DM()->CADCLI->DB(), 1);
        EXPECT_EQ(Texto(*p.Principal(), "StatusCliente").toStdString(), "CLIENTE UM");
    }
    std::vector<std::string> oferecidos;
    app::TPrograma p({{"X", "9999"}, [&](const std::vector<datamodules::TClienteParticao>& c) {
                          for (const auto& x : c) oferecidos.push_back(x.CLNT1);
                          return size_t{0};
                      }});
    ASSERT_TRUE(p.Inicia());
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"CLIENTE ZERO", "CLIENTE UM"}));
    EXPECT_EQ(p.DM()->ParticaoInicial(), 0);
    ASSERT_TRUE(p.DM()->UsuarioIdentificado().has_value());
    EXPECT_EQ(p.DM()->UsuarioIdentificado()->PK_SENHA, 2);
}

TEST_F(Inicio, ClientRowIsReadOnceAtStartFromTheUsersPartitionAndAgainAfterEachReconnect) {
    // the first client in the table is not the user's: a read before the partition is known would take it
    test::TestInstallation inst(Opcoes(18546, {
        "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE ZERO', '2026', 'MG', '1');",
        "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (2, 1, 5, 'CLIENTE UM', '2026', 'MG', '2');",
    }));
    Usuario(inst, 1, 1, "4321", "ana");
    inst.CloseAll();
    Prepara(inst);
    test::RastroInstrucoes leituras;
    // the reads of the client row: the statement that takes the script number beside CADCLI
    const auto lidas = [&] { return leituras.Com({"V.NROSCRIPT", "FROM CADCLI CC"}); };
    app::TPrograma p({{"X", "4321"}, nullptr});
    ASSERT_TRUE(p.Inicia());
    EXPECT_EQ(lidas(), 1);
    EXPECT_EQ(p.DM()->Cliente().CLNT1, "CLIENTE UM");
    EXPECT_EQ(p.DM()->Cliente().EMPRESA, 5);
    EXPECT_EQ(p.DM()->Cliente().NROSCRIPT, 18546);
    p.DM()->Conexao.Close();
    p.DM()->Conexao.Open();
    EXPECT_EQ(lidas(), 2);
    EXPECT_EQ(p.DM()->Cliente().CLNT1, "CLIENTE UM");
}

// A pending change of the budget bodies that the database refuses takes the plan-cycle update back with it:
// the error box last, and the stored cycle and the body as they were.
TEST_F(Inicio, PlanCycleUpdateRolledBackWhenAPendingBodyChangeIsRefused) {
    test::TestInstallation inst(Opcoes(18546, {kCliente, "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO) VALUES (1, 0, '01', '02')"}));
    inst.Fiscal().ExecuteImmediate("CREATE TRIGGER T_RECUSA_TESTE FOR TABORGAO BEFORE UPDATE AS BEGIN "
                                   "IF (NEW.ORGAO = '99') THEN NEW.PODER = 1 / 0; END");
    inst.CloseAll();
    Prepara(inst);
    app::TPrograma p({{"X", "1234"}, nullptr});
    ASSERT_TRUE(p.Inicia()) << dialogos.Ultimo().texto;
    auto& uo = p.DM()->CDS_UO;
    uo.Close();
    uo.SetSQL("SELECT * FROM TABORGAO");
    uo.Open();
    p.DM()->TagCDS_UO = 1;  // left pending, as the step's own tags hold it
    uo.Edit();
    uo.FieldByName("ORGAO").SetString("99");  // the database refuses it
    uo.Post();
    ASSERT_TRUE(uo.UpdatesPending());
    dialogos.Limpa();
    p.Principal()->AtualizaCicloPPA();
    // the refused row's own message comes first, from the query's error handling
    ASSERT_GE(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Erro ao analisar a Classificação Orçamentária");
    EXPECT_EQ(dialogos.Ultimo().titulo, "Atenção");
    db::Query q(p.DM()->Conexao);
    q.SetSQL("SELECT C.CICLO_PPA, O.ORGAO FROM CADCLI C, TABORGAO O");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsInteger(), 5);
    EXPECT_EQ(q.FieldAt(1).AsString(), "02");
}

// A client row whose fiscal year is not a number stops the plan-cycle update with the conversion error: the
// stored cycle is left as it was, never overwritten with 0.
TEST_F(Inicio, PlanCycleOfAFiscalYearThatIsNoNumberIsAConversionError) {
    test::TestInstallation inst(Opcoes(18546, {"INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, CID, CICLO_PPA) "
                                               "VALUES (1, 0, 1, 'PREFEITURA DE TESTE', '20X6', 'MG', '11.222.333/0001-81', 'TESTE', 5);"}));
    inst.CloseAll();
    Prepara(inst);
    app::TPrograma p({{"X", "1234"}, nullptr});
    ASSERT_TRUE(p.Inicia()) << dialogos.Ultimo().texto;
    EXPECT_THROW(p.Principal()->AtualizaCicloPPA(), shell::ErroConversao);
    db::Query q(p.DM()->Conexao);
    q.SetSQL("SELECT CICLO_PPA FROM CADCLI");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsInteger(), 5);
}

TEST(CicloPPA, ByFiscalYear) {
    struct {
        const char* ano;
        int ciclo;
    } casos[] = {{"2005", 0}, {"2006", 1}, {"2009", 1}, {"2010", 2}, {"2017", 3}, {"2026", 6}, {"2029", 6}, {"2030", 0}};
    for (const auto& c : casos) EXPECT_EQ(app::CicloPPA(c.ano), c.ciclo) << c.ano;
    // a fiscal year that is not a number is no year "of any other" cycle: it does not convert
    for (const char* ano : {"", "20X6", "ABCD", "2026.0"}) EXPECT_THROW(app::CicloPPA(ano), shell::ErroConversao) << ano;
    EXPECT_EQ(app::LarguraBarra(true, 500), 170);
    EXPECT_EQ(app::LarguraBarra(true, 500, 150), 170);
    EXPECT_EQ(app::LarguraBarra(true, 500, 197), 197);
    EXPECT_EQ(app::LarguraBarra(false, 500, 197), 69);
    EXPECT_EQ(app::LarguraBarra(false, 856), 52);
    EXPECT_EQ(app::LarguraBarra(false, 855), 69);
}

}  // namespace

// A test on the screens and on the embedded engine gets both of its variables from CTest: the offscreen
// platform and the build's own engine lock folder (with the second one lost, the tests shared the machine's
// lock folder and lost their "firebird" label too, so the sanitized run checked them for leaks).
TEST(AmbienteDosTestes, ScreenAndDatabaseTestsGetEveryVariable) {
    const char* plataforma = std::getenv("QT_QPA_PLATFORM");
    ASSERT_NE(plataforma, nullptr);
    EXPECT_EQ(std::string(plataforma).rfind("offscreen", 0), 0u) << plataforma;
    const char* travas = std::getenv("FIREBIRD_LOCK");
    ASSERT_NE(travas, nullptr);
    EXPECT_EQ(std::filesystem::path(travas).filename(), "fb-lock");
}

namespace {

// The user attachments of `banco` other than the look-up's own.
std::vector<int64_t> LigacoesDe(test::TestInstallation& inst, const std::filesystem::path& banco) {
    db::Connection c(inst.Params(banco));
    c.Open();
    db::Query q(c);
    q.SetSQL("SELECT MON$ATTACHMENT_ID FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
             "MON$SYSTEM_FLAG = 0 ORDER BY 1");
    q.Open();
    std::vector<int64_t> r;
    for (; !q.Eof(); q.Next()) r.push_back(q.FieldAt(0).AsInt64());
    return r;
}

}  // namespace

// The main connection's database test attached ahead, as the program does before its application starts:
// the main connection goes on with that attachment when QVOR.INI still names the same database; named
// otherwise by then, the attachment ahead goes and the test is made on the file named, with its message and
// end when that one is missing; a database missing from the start gives the test's message and end as
// without the attachment ahead. The chart database attached beside it is the chart attachment start-up
// holds; a start that ends without a window lets it go.
TEST_F(Inicio, MainConnectionGoesOnWithTheDatabaseTestAttachedAhead) {
    enum class Antes { Nada, OutroAno, SemBase };
    const struct Caso {
        const char* nome;
        Antes antes;
    } casos[] = {{"same settings", Antes::Nada}, {"another year by then", Antes::OutroAno}, {"no database", Antes::SemBase}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        test::TestInstallation inst(Opcoes());
        inst.CloseAll();
        if (k.antes == Antes::SemBase) std::filesystem::remove(inst.FiscalPath());
        apresentador_.reset();  // the earlier case's goes first, giving back the presenter it replaced
        Prepara(inst);
        dialogos.Limpa();
        datamodules::AntecipaTesteConexaoPrincipal();
        std::vector<int64_t> adiantadas, plano;
        for (int i = 0; i < 500 && plano.empty(); ++i) {
            plano = LigacoesDe(inst, inst.ChartPath());
            if (plano.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(plano.size(), 1u);
        if (k.antes != Antes::SemBase) {
            for (int i = 0; i < 500 && adiantadas.empty(); ++i) {
                adiantadas = LigacoesDe(inst, inst.FiscalPath());
                if (adiantadas.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            ASSERT_EQ(adiantadas.size(), 1u);
        }
        if (k.antes == Antes::OutroAno) {
            std::ifstream in(inst.IniPath());
            std::string ini((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            in.close();
            const auto pos = ini.find("=2026");
            ASSERT_NE(pos, std::string::npos) << ini;
            ini.replace(pos, 5, "=2031");
            std::ofstream(inst.IniPath(), std::ios::binary | std::ios::trunc) << ini;
        }
        {
            app::TPrograma p({{}, nullptr});
            const bool iniciou = p.Inicia();
            if (k.antes == Antes::Nada) {
                ASSERT_TRUE(iniciou) << dialogos.Ultimo().texto;
                db::Query q(p.DM()->Conexao);
                q.SetSQL("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
                q.Open();
                EXPECT_EQ(q.FieldAt(0).AsInt64(), adiantadas.front());
                EXPECT_TRUE(p.DM()->PlanoArranqueMantido());
                EXPECT_EQ(LigacoesDe(inst, inst.ChartPath()), plano);
            } else {
                EXPECT_FALSE(iniciou);
                EXPECT_EQ(p.DM(), nullptr);
                ASSERT_EQ(dialogos.Quantidade(), 1u);
                EXPECT_EQ(dialogos.Ultimo().texto, "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
                EXPECT_EQ(dialogos.Ultimo().titulo, "Erro na Base de Dados");
                if (k.antes == Antes::OutroAno) {
                    EXPECT_TRUE(LigacoesDe(inst, inst.FiscalPath()).empty());
                }
                EXPECT_TRUE(LigacoesDe(inst, inst.ChartPath()).empty());
            }
        }
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
}

// The rights saved in the permission editor hold at once on the main window's buttons: a right taken away
// greys its button, one given back lights it again, without starting the program anew.
TEST_F(Inicio, PermissoesSalvasValemNaHoraNosBotoes) {
    test::TestInstallation inst(Opcoes());
    Usuario(inst, 7, 0, "1234", "ana");
    Concede(inst, 7, "MURAVE_PERMISSOES");  // she edits the permissions
    {
        // she uses this program (the 19th right of her register), so that the editor lists her
        db::Query q(inst.Fiscal());
        q.SetSQL("UPDATE SENHA SET PERMISSAO = :P WHERE PK_SENHA = 7");
        q.ParamByName("P").SetBytes(Cifra(std::string(18, 'N') + "S"));
        q.ExecSQL();
    }
    Nega(inst, 7, "MURAVE_F4");
    Nega(inst, 7, "MURAVE_COLETOR");
    inst.CloseAll();
    Prepara(inst);
    app::TPrograma p({{"X", "1234"}, nullptr});
    ASSERT_TRUE(p.Inicia()) << dialogos.Ultimo().texto;
    auto& w = *p.Principal();
    w.show();
    struct Caso {
        const char* botao;
        const char* chave;
        bool antes;   // enabled before the editor
        bool marca;   // the right as saved
    };
    const Caso casos[] = {{"btnFaseIV", "MURAVE_F4", false, true},
                          {"BtnColetor", "MURAVE_COLETOR", false, false},
                          {"BtnLicit", "MURAVE_LICITACOES", true, false},
                          {"BtnAbrirArq", "MURAVE_ABRIRXML", true, true}};
    for (const Caso& c : casos) EXPECT_EQ(w.Botao(c.botao)->isEnabled(), c.antes) << c.botao;
    ASSERT_TRUE(w.Botao("BtnPermissoes")->isVisible());
    bool salvo = false;
    QTimer editor;
    editor.setInterval(20);
    QObject::connect(&editor, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        editor.stop();
        auto* usuarios = d->findChild<QListWidget*>(QStringLiteral("lstUsuarios"));
        auto* opcoes = d->findChild<QListWidget*>(QStringLiteral("clbOpcoes"));
        auto* salvar = d->findChild<QPushButton*>(QStringLiteral("btnSalvar"));
        if (usuarios && opcoes && salvar) {
            for (int i = 0; i < usuarios->count(); ++i)
                if (usuarios->item(i)->text().contains(QStringLiteral("ana"))) {
                    usuarios->setCurrentRow(-1);   // chosen as by a click, also when the list starts on her
                    usuarios->setCurrentRow(i);
                }
            const auto& catalogo = shell::permissoes::CatalogoPermissoes();
            for (const Caso& c : casos)
                for (std::size_t r = 0; r < catalogo.size(); ++r)
                    if (std::string(catalogo[r].chave) == c.chave)
                        opcoes->item(static_cast<int>(r))->setCheckState(c.marca ? Qt::Checked : Qt::Unchecked);
            salvo = salvar->isEnabled();
            salvar->click();
        }
        d->done(QDialog::Rejected);
    });
    editor.start();
    w.Botao("BtnPermissoes")->click();
    editor.stop();
    ASSERT_TRUE(salvo) << dialogos.Ultimo().texto;
    for (const Caso& c : casos) EXPECT_EQ(w.Botao(c.botao)->isEnabled(), c.marca) << c.botao;
}
