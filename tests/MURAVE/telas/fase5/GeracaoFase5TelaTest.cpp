// The Fase 5 generation screen offscreen, with the real QEL client against the stand-in service on
// 127.0.0.1: the layout, the entity codes typed and searched, the entity table and its offline fallback,
// a run with findings on the real run thread, the login and the information dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "MURAVE/servicos/uDmMuraveFase5.h"
#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"
#include "MURAVE/telas/fase5/UFrmMuraveFase5Geracao.h"
#include "integration/QEL.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/http/Http.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/TestInstallation.h"
#include "support/http/RotasQEL.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::murave::telas;
using namespace qvor::murave::servicos;
using test::RespostaQEL;

namespace {

// Initialised before main, so that the Qt environment is registered before the tests of this
// binary run.
[[maybe_unused]] ::testing::Environment* const g_ambiente = qvor::testes::RegistraAmbienteQt("test_MURAVE_telas_fase5");

// A key pressed on a widget, as the keyboard sends it.
void Tecla(QWidget* w, int tecla) {
    // sendEvent delivers the event at once and returns after it was handled. If the key opens a
    // modal dialog, the call comes back when that dialog closes, so whatever closes it must be
    // scheduled beforehand.
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

// Reads in binary mode, which keeps the "\r\n" that the login test looks for. A file that cannot
// be opened gives an empty text.
std::string Le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Common ground of the screen tests: a test installation with its database, a simulated HTTP
// server, the QEL client pointed at it and the three phase 5 modules. Members are destroyed in
// reverse order of declaration, so geracao goes before the selecao it was built on, and the client
// before the http object it was given. Keep that order when adding members.
class GeracaoFase5Tela : public ::testing::Test {
protected:
    test::TestInstallation inst;
    db::Connection& con = inst.Fiscal();
    ui::ApresentadorRoteirizado dialogos;
    // Declared after dialogos, which it installs as the presenter, and therefore removed before
    // dialogos is destroyed.
    ui::ApresentadorTemporario temporario{dialogos};
    test::ServidorHttpSimulado servidor;
    http::ClienteHttp http;
    std::unique_ptr<integracao::TIntegracaoQEL> qel;
    std::unique_ptr<TDmMuraveFase5> fase5;
    std::unique_ptr<TDmMuraveFase5Selecao> selecao;
    std::unique_ptr<TDmMuraveFase5Geracao> geracao;
    std::string ini;
    // Counts the calls to the replaced QVOR entity search, so that a test can tell whether a key
    // or a button reached it.
    int buscasQvor = 0;

    // Prepares what the modules depend on before creating them: the INI file, the company row, the
    // server's routes and the client. Tests then change single routes or rows.
    void SetUp() override {
        DefineEsquemasFase5(nullptr);
        ini = (inst.Root() / "MURAVE.INI").string();
        // Written in binary with explicit "\r\n". The section name has the digits of the CNPJ
        // stored in the company row below and given as cnpjCliente in Contexto(), so the three
        // must change together.
        std::ofstream(ini, std::ios::binary) << "[12345678000195]\r\nSIAFI_CODIGO=" << std::string(29, 'x') << "7107\r\n";
        // Updates the row if its key already exists, so a database that has it does not raise a
        // duplicate key error.
        con.ExecuteImmediate("UPDATE OR INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC, CODMURAVE) VALUES "
                             "(901, 0, 7, 'Prefeitura de Teste', '12.345.678/0001-95', 12) MATCHING (PK_TABEMPRESA)");
        test::RoteiroQELSaudavel(servidor, "/qel", 2026);
        integracao::ContextoIntegracao ci;
        ci.conexaoPrincipal = &con;
        qel = std::make_unique<integracao::TIntegracaoQEL>(ci, false, http,
                                                           integracao::CredenciaisQEL{"conta-qel", "senha-qel"});
        // The address comes from the running simulated server, so it is set here and not written
        // as a constant.
        qel->FullURL(servidor.Base() + "/qel");
        qel->TempoLimite(2);
        TContextoFase5 c5;
        c5.conexao = &con;
        c5.particao = 0;
        c5.exercicio = 2026;
        // Hands out the client through a function that reads the fixture's member at each call;
        // the fixture keeps the ownership.
        c5.qel = [this] { return qel.get(); };
        fase5 = std::make_unique<TDmMuraveFase5>(std::move(c5));
        selecao = std::make_unique<TDmMuraveFase5Selecao>();
        geracao = std::make_unique<TDmMuraveFase5Geracao>(*selecao);
    }
    // These hooks are shared beyond one test, and tests install lambdas that refer to their own
    // local variables. Clearing them keeps the next test from calling into variables that no
    // longer exist.
    void TearDown() override {
        DefineAberturasFase5({});
        DefineEsquemasFase5(nullptr);
    }
    // Builds a new context for each screen around the same modules. The screens do not own those
    // modules, so the selection and the entity table can be looked at after a screen closes. The
    // lambdas capture the fixture, which outlives the screens created inside a test.
    TContextoTelaFase5 Contexto() {
        TContextoTelaFase5 c;
        c.dm = geracao.get();
        c.fase5 = fase5.get();
        c.arquivoMuraveIni = ini;
        c.geracao.principal = &con;
        c.geracao.particao = 0;
        c.geracao.login = "MARIA";
        c.geracao.cnpjCliente = "12345678000195";
        c.geracao.arquivoMuraveIni = ini;
        c.geracao.exercicio = 2026;
        c.geracao.qel = [this] { return qel.get(); };
        // Takes the place of the QVOR search window: it answers at once with entity 7, and true
        // means that an entity was chosen.
        c.buscaEntidade = [this](QWidget*, std::string& e, std::string& n, std::string& g) {
            ++buscasQvor;
            e = "7", n = "Prefeitura de Teste", g = "12.345.678/0001-95";
            return true;
        };
        return c;
    }
    // Closes the modal dialog that opens next, recording its object name.
    void FechaProximoModal(std::string& nome) {
        // Must be called just before the action that opens the dialog: the timer fires once the
        // dialog's own event loop is running. If no dialog opens, the name stays empty and the
        // caller's comparison fails. The string is captured by reference and has to live until
        // then.
        QTimer::singleShot(0, [&nome] {
            if (auto* d = QApplication::activeModalWidget()) {
                nome = d->objectName().toStdString();
                d->close();
            }
        });
    }
};

TEST_F(GeracaoFase5Tela, LeiauteEEntidadesDigitadas) {
    TFrmMuraveFase5Geracao f(Contexto());
    EXPECT_EQ(f.windowTitle().toStdString(), "MURAVE Fase V - Geração");
    ASSERT_EQ(f.ComboAmbiente()->count(), 1);
    EXPECT_EQ(f.ComboAmbiente()->currentText().toStdString(), "1 - Homologação");
    EXPECT_EQ(f.Ambiente(), 1);
    std::vector<std::string> tipos;
    for (int i = 0; i < f.Tipos()->count(); ++i) {
        tipos.push_back(f.Tipos()->item(i)->text().toStdString());
        // The user cannot tick a kind directly; the marks follow from what was chosen in the
        // selection.
        EXPECT_FALSE(f.Tipos()->item(i)->flags() & Qt::ItemIsUserCheckable);
    }
    EXPECT_EQ(tipos, (std::vector<std::string>{"Contrato de Gestão", "Convênio", "Termo de Colaboração",
                                               "Termo de Fomento", "Termo de Parceria"}));
    EXPECT_EQ(dialogos.Quantidade(), 0u);  // QEL answered: no offline message
    // The two entities come from the scripted list of the healthy server.
    EXPECT_EQ(fase5->mmtblEntidades().RecordCount(), 2);
    EXPECT_EQ(fase5->CnpjEntidade("2").value_or(""), "98.765.432/0001-10");

    struct Caso {
        const char* nome;
        bool qvor;
        const char* digitado;
        const char* codigo;
        const char* razao;
        const char* mensagem;
    };
    // The code is read as a number: "007" finds entity 7 and the edit is rewritten as "7". "-5" is
    // a number that matches no entity and is reported, while "abc" and the empty text clear the
    // fields without a message.
    const Caso casos[] = {
        {"QVOR com zeros à esquerda", true, "007", "7", "Prefeitura de Teste", ""},
        {"QVOR inexistente", true, "55", "", "", "Não foi encontrado a entidade do QVOR!"},
        {"QVOR não numérico", true, "abc", "", "", ""},
        {"QVOR negativo", true, "-5", "", "", "Não foi encontrado a entidade do QVOR!"},
        {"QEL negativo", false, "-5", "", "", "Não foi encontrado a entidade!"},
        {"QEL com zeros à esquerda", false, "002", "2", "Instituto Vida", ""},
        {"QEL inexistente", false, "9", "", "", "Não foi encontrado a entidade!"},
        {"QEL vazio", false, "", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts without recorded dialogs and with one marked term, so what is found
        // afterwards was caused by this exit alone.
        dialogos.Limpa();
        selecao->TermosFomento.Chaves = {"12"};
        // Item 3 is "Termo de Fomento", the kind to which the marked key belongs.
        f.Tipos()->item(3)->setCheckState(Qt::Checked);
        QLineEdit* e = c.qvor ? f.EditEntidade() : f.EditEntidadeQel();
        e->setText(QString::fromUtf8(c.digitado));
        // The exit handler is called directly because setText does not make the edit report that
        // editing has finished.
        if (c.qvor)
            f.EntidadeQVORExit();
        else
            f.EntidadeQELExit();
        EXPECT_EQ(e->text().toStdString(), c.codigo);
        EXPECT_EQ((c.qvor ? f.EditRazao() : f.EditRazaoQel())->text().toStdString(), c.razao);
        // every change of an entity empties the selection and unchecks the kinds
        EXPECT_TRUE(selecao->TermosFomento.Chaves.empty());
        EXPECT_EQ(f.Tipos()->item(3)->checkState(), Qt::Unchecked);
        // mensagem[0] is the terminating zero of an empty text, so a case without a message
        // expects no dialog.
        EXPECT_EQ(dialogos.Quantidade(), c.mensagem[0] ? 1u : 0u);
        if (c.mensagem[0] && dialogos.Quantidade()) {
            EXPECT_EQ(dialogos.Ultimo().texto, c.mensagem);
        }
    }
}

// Typing another entity's code over the entity shown empties the selection; leaving the edit on the entity
// shown keeps it.
TEST_F(GeracaoFase5Tela, OutraEntidadeDigitadaEsvaziaASelecao) {
    // A second company in the database, so that code 8 is found and replaces entity 7.
    con.ExecuteImmediate("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC) VALUES (902, 0, 8, "
                         "'Câmara de Teste', '22.333.444/0001-55')");
    TFrmMuraveFase5Geracao f(Contexto());
    struct Caso {
        bool qvor;
        const char* antes;
        const char* digitado;
        bool esvazia;
    };
    // The pairs run from one entity to another and then to itself: 7 to 8 empties the selection, 8
    // to 8 keeps it; the same for 2 to 1 and 1 to 1 on the QEL side.
    const Caso casos[] = {{true, "7", "8", true}, {true, "8", "8", false}, {false, "2", "1", true}, {false, "1", "1", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.qvor ? "QVOR " : "QEL ") + c.antes + " -> " + c.digitado);
        QLineEdit* e = c.qvor ? f.EditEntidade() : f.EditEntidadeQel();
        const auto sai = [&] { c.qvor ? f.EntidadeQVORExit() : f.EntidadeQELExit(); };
        e->setText(QString::fromUtf8(c.antes));
        sai();
        // The marks are put in after the first exit, because that exit may change the entity and
        // would empty them itself.
        selecao->TermosFomento.Chaves = {"12"};
        e->setText(QString::fromUtf8(c.digitado));
        sai();
        EXPECT_EQ(e->text().toStdString(), c.digitado);
        EXPECT_EQ(selecao->TermosFomento.Chaves.empty(), c.esvazia);
    }
}

// Closing the screen outside a run empties the selection, which outlives the screen.
TEST_F(GeracaoFase5Tela, FecharEsvaziaASelecao) {
    TFrmMuraveFase5Geracao f(Contexto());
    f.show();
    // The selection belongs to the fixture, not to the screen, so it can still be read after the
    // close.
    selecao->TermosFomento.Chaves = {"12"};
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(selecao->TermosFomento.Chaves.empty());
}

TEST_F(GeracaoFase5Tela, TeclasDeBuscaNosDoisCampos) {
    TFrmMuraveFase5Geracao f(Contexto());
    f.show();
    QApplication::processEvents();
    // F2 searches the QVOR entity even when pressed in the QEL edit, and the result goes to the
    // QVOR edit. The key selects the search, not the field with the focus.
    f.EditEntidadeQel()->setFocus();
    Tecla(f.EditEntidadeQel(), Qt::Key_F2);
    EXPECT_EQ(buscasQvor, 1);
    EXPECT_EQ(f.EditEntidade()->text().toStdString(), "7");
    // F3 there opens the third-sector search; the entity confirmed is the table's current row
    std::string aberto;
    // Scheduled before the key is sent, since the key press does not return while the dialog is
    // open. If another window is active, aberto stays empty and the check below fails.
    QTimer::singleShot(0, [&aberto] {
        auto* d = qobject_cast<TFrmMuraveFase5Entidades*>(QApplication::activeModalWidget());
        if (!d) return;
        aberto = d->windowTitle().toStdString();
        // Rows count from 0, so this is the second entity, code 2.
        d->Grade()->selectRow(1);
        d->accept();
    });
    Tecla(f.EditEntidadeQel(), Qt::Key_F3);
    EXPECT_EQ(aberto, "Pesquisa de Entidades do Terceiro Setor");
    EXPECT_EQ(f.EditEntidadeQel()->text().toStdString(), "2");
    EXPECT_EQ(f.EditRazaoQel()->text().toStdString(), "Instituto Vida");
    // and on the QVOR edit too
    f.EditEntidade()->setFocus();
    Tecla(f.EditEntidade(), Qt::Key_F2);
    EXPECT_EQ(buscasQvor, 2);
}

// The selection button: an entity left empty after its search is reported and no selection opens; a
// cancelled selection clears the lists and unchecks every kind, a confirmed one checks the kinds with marks.
TEST_F(GeracaoFase5Tela, SelecaoPedeAsDuasEntidadesECancelarLimpaAsMarcas) {
    // Counts how often the selection was opened; staying at 0 shows that a missing entity stops
    // the process before it.
    int aberturas = 0;
    bool confirma = true;
    // Replaces the selection window. It marks one key in two kinds and returns whether the user
    // confirmed, which the test switches through confirma.
    DefineAbreSelecaoFase5([&](TDmMuraveFase5Selecao& s, const std::string&, const std::string&) {
        ++aberturas;
        s.TermosParceria.Chaves = {"501"};
        s.ContratosGestao.Chaves = {"101"};
        return confirma;
    });
    TContextoTelaFase5 c = Contexto();
    // A search closed without a choice: the entity fields are left as they were and false is
    // returned.
    c.buscaEntidade = [this](QWidget*, std::string&, std::string&, std::string&) {
        ++buscasQvor;
        return false;
    };
    TFrmMuraveFase5Geracao f(std::move(c));
    f.show();
    QApplication::processEvents();
    // no QVOR entity: its search finds none
    f.Select();
    EXPECT_EQ(buscasQvor, 1);
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Entidade do QVOR não Informada!!!");
    EXPECT_EQ(aberturas, 0);
    // no third-sector entity: its search is closed without a choice
    f.EditEntidade()->setText("7");
    std::string aberto;
    // Closes the entity search that the next line opens. Without this timer the modal window would
    // wait for a user.
    FechaProximoModal(aberto);
    f.Select();
    EXPECT_EQ(aberto, "TFrmMuraveFase5Entidades");
    ASSERT_EQ(dialogos.Quantidade(), 2u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Entidade do QEL não Informada!!!");
    EXPECT_EQ(aberturas, 0);
    // confirmed: the two kinds with marks, in the screen's order
    f.EditEntidadeQel()->setText("1");
    f.Select();
    EXPECT_EQ(aberturas, 1);
    std::vector<bool> marcados;
    for (int i = 0; i < f.Tipos()->count(); ++i) marcados.push_back(f.Tipos()->item(i)->checkState() == Qt::Checked);
    // Marks exist for "Contrato de Gestão" and "Termo de Parceria", the first and the last of the
    // five kinds.
    EXPECT_EQ(marcados, (std::vector<bool>{true, false, false, false, true}));
    // cancelled: the lists are cleared and no kind stays checked
    confirma = false;
    f.Select();
    EXPECT_EQ(aberturas, 2);
    EXPECT_TRUE(selecao->TermosParceria.Chaves.empty());
    EXPECT_TRUE(selecao->ContratosGestao.Chaves.empty());
    for (int i = 0; i < f.Tipos()->count(); ++i) EXPECT_EQ(f.Tipos()->item(i)->checkState(), Qt::Unchecked) << i;
    // No further dialog: cancelling is not reported as an error.
    EXPECT_EQ(dialogos.Quantidade(), 2u);
    // The installed function refers to local variables of this test and must be gone before they
    // are.
    DefineAbreSelecaoFase5(nullptr);
}

TEST_F(GeracaoFase5Tela, TabelaDeEntidadesSemOServidor) {
    // Two batches of the same company 5: the offline table has to show it once, which the record
    // count of 1 checks below.
    con.ExecuteImmediate("INSERT INTO ZMV_FASE5_LOTE_ENVIO (PK_ZMV_FASE5_LOTE_ENVIO, DB, AMBIENTE, ENTIDADE, EMPRESA, "
                         "EMPRESA_NOME, EMPRESA_CNPJ) VALUES (1, 0, 1, 7, 5, 'Casa do Menor', '11.222.333/0001-81')");
    con.ExecuteImmediate("INSERT INTO ZMV_FASE5_LOTE_ENVIO (PK_ZMV_FASE5_LOTE_ENVIO, DB, AMBIENTE, ENTIDADE, EMPRESA, "
                         "EMPRESA_NOME, EMPRESA_CNPJ) VALUES (2, 0, 1, 7, 5, 'Casa do Menor', '11.222.333/0001-81')");
    const std::string offline = MensagemOfflineFase5();
    EXPECT_NE(offline.find("Não foi possivel se conectar ao servidor do Terceiro Setor."), std::string::npos);
    EXPECT_NE(offline.find("Não será possivel gerar novas prestações de contas até a reconexão."), std::string::npos);
    {
        // the pings answer, the list fails in any way: the table comes from the saved batches
        qel->TempoLimite(1);
        test::RespostaSimulada lenta = RespostaQEL(200, "[]");
        lenta.atrasoMs = 2500;  // past the client's time-out
        test::RespostaSimulada cortada =
            RespostaQEL(200, "[{\"cod_emp\":5,\"nome_emp\":\"Casa do Menor\",\"cnpj_emp\":\"11.222.333/0001-81\"}]");
        // The body is a valid list; the cut connection alone makes this answer fail.
        cortada.cortarNoMeio = true;
        const std::pair<const char*, test::RespostaSimulada> falhas[] = {
            {"erro interno", RespostaQEL(500, "falha")},
            {"sem resposta no prazo", lenta},
            {"corpo que não é JSON", RespostaQEL(200, "<html>manutenção</html>", "text/html")},
            {"conexão cortada no meio", cortada},
        };
        for (const auto& [nome, resposta] : falhas) {
            SCOPED_TRACE(nome);
            dialogos.Limpa();
            // Closed before each round, so that rows loaded by the previous one cannot satisfy the
            // checks.
            fase5->mmtblEntidades().Close();
            servidor.Roteiro("POST", "/qel/listaentidades", resposta);
            TFrmMuraveFase5Geracao f(Contexto());
            // One message per opening, whatever the kind of failure.
            ASSERT_EQ(dialogos.Quantidade(), 1u);
            EXPECT_EQ(dialogos.Ultimo().texto, offline);
            EXPECT_TRUE(fase5->FOffline);
            // The row comes from the saved batches, so the CNPJ is the one stored there and not
            // one sent by the server.
            ASSERT_EQ(fase5->mmtblEntidades().RecordCount(), 1);
            EXPECT_EQ(fase5->CnpjEntidade("5").value_or(""), "11.222.333/0001-81");
        }
        // Back to the fixture's limit for the second part.
        qel->TempoLimite(2);
    }
    {
        // "/ping" fails: nothing is fetched, the table stays empty, and the analysis is refused
        dialogos.Limpa();
        fase5->mmtblEntidades().Close();
        servidor.Roteiro("GET", "/qel/ping", RespostaQEL(500, ""));
        TFrmMuraveFase5Geracao f(Contexto());
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        EXPECT_EQ(dialogos.Ultimo().texto, offline);
        // The saved batches are still in the database, yet the table stays empty: the fallback
        // belongs to a failed list, not to a failed ping.
        EXPECT_EQ(fase5->mmtblEntidades().RecordCount(), 0);
        // Stays at 0 if the analysis is refused before its window would open.
        int analises = 0;
        TAberturasFase5 a;
        a.analiseGeral = [&analises](QWidget*) { ++analises; };
        DefineAberturasFase5(a);
        f.AnaliseGeral();
        EXPECT_EQ(dialogos.Ultimo().texto, "Para acessar esta tela o sistema deve estar integrado com o QEL e funcionando!");
        EXPECT_EQ(analises, 0);
    }
}

// Only a code that reads whole as an integer makes an entity row: "12abc" is not entity 12, 3.7 not entity 3.
TEST_F(GeracaoFase5Tela, CodigoDaEntidadeQelLidoPorInteiro) {
    // Four rows that differ in the code: text with letters after the number, a fraction, a number
    // written as text and a plain number. The last two are accepted, "5" as well as 6.
    servidor.Roteiro("POST", "/qel/listaentidades",
                     RespostaQEL(200, "[{\"cod_emp\":\"12abc\",\"nome_emp\":\"A\",\"cnpj_emp\":\"1\"},"
                                      "{\"cod_emp\":3.7,\"nome_emp\":\"B\",\"cnpj_emp\":\"2\"},"
                                      "{\"cod_emp\":\"5\",\"nome_emp\":\"C\",\"cnpj_emp\":\"3\"},"
                                      "{\"cod_emp\":6,\"nome_emp\":\"D\",\"cnpj_emp\":\"4\"}]"));
    fase5->mmtblEntidades().Close();
    // Loads the table without a screen, so no dialog is involved.
    fase5->AtualizaAPI();
    // Rows with an unreadable code are left out one by one; they do not turn the answer into a
    // failure or the module offline.
    EXPECT_FALSE(fase5->FOffline);
    std::vector<std::string> linhas;
    db::MemTable& t = fase5->mmtblEntidades();
    for (t.First(); !t.Eof(); t.Next())
        linhas.push_back(t.FieldByName("CODIGO").AsString() + "|" + t.FieldByName("NOME").AsString());
    EXPECT_EQ(linhas, (std::vector<std::string>{"5|C", "6|D"}));
}

TEST_F(GeracaoFase5Tela, ExecucaoComAchadosNaoTravaATela) {
    TFrmMuraveFase5Geracao f(Contexto());
    // A fixed size for the picture saved at the end.
    f.resize(1051, 697);
    f.show();
    f.EditEntidade()->setText("7");
    f.EntidadeQVORExit();
    f.EditEntidadeQel()->setText("1");
    f.EntidadeQELExit();
    // the selection screen confirms two promotion terms
    DefineAbreSelecaoFase5([](TDmMuraveFase5Selecao& s, const std::string& qel, const std::string& qvor) {
        // The QEL code comes before the QVOR code in the parameters. Both are text, so swapping
        // them would compile, and these two lines would catch it.
        EXPECT_EQ(qel, "1");
        EXPECT_EQ(qvor, "7");
        // The leading zeros are deliberate: the tree shows this term as "7" after the run.
        s.TermosFomento.Chaves = {"007", "8"};
        return true;
    });
    f.Select();
    DefineAbreSelecaoFase5(nullptr);
    EXPECT_EQ(f.Tipos()->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(f.Tipos()->item(0)->checkState(), Qt::Unchecked);
    // The delay keeps the run busy long enough for the checks made while it works.
    test::RespostaSimulada lenta = RespostaQEL(500, "{}");
    lenta.atrasoMs = 300;
    servidor.Roteiro("POST", "/qel/fase5/prestacao-contas",
                     std::vector<test::RespostaSimulada>{lenta, RespostaQEL(200, "{\"declaracao_negativa\":false}")});
    // Starts the run on its own thread and returns at once, which is why it can be seen working on
    // the next line.
    f.BotaoGerar()->click();
    ASSERT_TRUE(geracao->Trabalhando());
    // During a run the close request is refused, so close() returns false and the window stays.
    EXPECT_FALSE(f.close());
    ASSERT_GE(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Aguarde a geração finalizar!");
    while (geracao->Trabalhando()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Called after the loop has delivered the events of the run. The loop comes first so that the
    // screen goes on handling events while the run is under way.
    geracao->AguardaTermino();
    EXPECT_EQ(f.BotaoGerar()->text().toStdString(), "&Gerar");
    EXPECT_TRUE(f.EditEntidade()->isEnabled());
    ASSERT_EQ(f.Arvore()->topLevelItemCount(), 1);
    // The tree has three levels: the kind, the agreement and its findings.
    QTreeWidgetItem* tipo = f.Arvore()->topLevelItem(0);
    EXPECT_EQ(tipo->text(0).toStdString(), "Termo de Fomento");
    ASSERT_EQ(tipo->childCount(), 2);
    EXPECT_EQ(tipo->child(0)->text(0).toStdString(), "7");
    // The first request got the error answer, which gives the first term a single finding.
    ASSERT_EQ(tipo->child(0)->childCount(), 1);
    EXPECT_TRUE(tipo->child(0)->child(0)->text(0).isEmpty());  // a failure has no instance path
    // The second answer holds one member, so the document has findings against the schema. Their
    // number depends on the schema, hence at least one.
    EXPECT_GE(tipo->child(1)->childCount(), 1);
    // The upper bar counts kinds, 1 of 1; the other counts the documents of the kind, 2 of 2.
    EXPECT_EQ(f.BarraGeralWidget()->value(), 1);
    EXPECT_EQ(f.BarraGeralWidget()->maximum(), 1);
    EXPECT_EQ(f.BarraDocumentoWidget()->value(), 2);
    EXPECT_EQ(f.BarraDocumentoWidget()->maximum(), 2);
    // Position 0 means that the message begins with this text; what follows it is left open.
    EXPECT_EQ(dialogos.Ultimo().texto.find("Os arquivos gerados contém erros"), 0u);
    // a double click on a finding hands it to the detail window
    jsonschema::IErrorPtr visto;
    TAberturasFase5 a;
    // Keeps the finding instead of opening the detail window. The test holds a shared reference,
    // so it can be read after the call.
    a.detalheErro = [&visto](QWidget*, const jsonschema::IErrorPtr& e) { visto = e; };
    DefineAberturasFase5(a);
    f.Paginas()->setCurrentIndex(1);
    // A double click works on the current item, so the item is set first; the first try is on a
    // node that must open nothing.
    f.Arvore()->setCurrentItem(tipo->child(0));
    f.DoubleClickTreeView();
    EXPECT_FALSE(visto);  // an agreement node holds no finding
    f.Arvore()->setCurrentItem(tipo->child(0)->child(0));
    f.DoubleClickTreeView();
    ASSERT_TRUE(visto);
    EXPECT_EQ(visto->ErrorMessage(), "Erro ao acessar a API: \"Erro ao retornar os dados\"");
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/geracao_fase5.png")));
    // With the run over, the same call that was refused above is accepted.
    EXPECT_TRUE(f.close());
}

TEST_F(GeracaoFase5Tela, LoginSemGuardarApagaOEmail) {
    // Appended, so the section written by SetUp stays in the file. The saved flag 1 makes the
    // dialog start with the e-mail filled in and the box ticked.
    std::ofstream(ini, std::ios::binary | std::ios::app) << "[FASE5]\r\nAPI_EMAIL=antigo@entidade.example\r\nAPI_SAVE_EMAIL=1\r\n";
    {
        TFrmMuraveFase5Login d(ini);
        EXPECT_EQ(d.windowTitle().toStdString(), "MURAVE Fase V - Login");
        EXPECT_EQ(d.Email()->text().toStdString(), "antigo@entidade.example");
        EXPECT_TRUE(d.Guardar()->isChecked());
        d.Guardar()->setChecked(false);
        d.Senha()->setText("segredo-5");
        // Confirming with the box unticked is what writes to the file; the checks below read it
        // back after the dialog is gone.
        d.Confirmar();
    }
    const std::string texto = Le(ini);
    // The keys stay in the section, with the e-mail emptied and the flag set to 0. The password
    // must not appear anywhere in the file.
    EXPECT_NE(texto.find("[FASE5]\r\nAPI_EMAIL=\r\nAPI_SAVE_EMAIL=0"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("segredo-5"), std::string::npos);
    EXPECT_EQ(texto.find("[FASE4]"), std::string::npos);
    // The login is modal, so the answers are given from a timer that fires while Pede waits.
    QTimer::singleShot(0, [] {
        // The phase 5 login is also a phase 4 login, so this cast succeeds for it; the object name
        // tells which one was opened.
        auto* m = qobject_cast<TFrmMuraveFase4Login*>(QApplication::activeModalWidget());
        if (!m) return;
        EXPECT_EQ(m->objectName().toStdString(), "TFrmMuraveFase5Login");
        m->Email()->setText("contador@entidade.example");
        m->Guardar()->setChecked(true);
        m->Senha()->setText("outra");
        m->Confirmar();
    });
    // The result has a value because the dialog was confirmed. The password goes back to the
    // caller, while the e-mail goes to the file as the box was ticked.
    const auto login = TFrmMuraveFase5Login::Pede(ini, nullptr);
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->senha, "outra");
    EXPECT_NE(Le(ini).find("API_EMAIL=contador@entidade.example"), std::string::npos);
}

TEST_F(GeracaoFase5Tela, InformacoesMostramOBBCodeEscapadoEMarcam) {
    std::vector<std::int64_t> marcados;
    TAberturasFase5 a;
    // Collects the keys to be marked instead of touching the database.
    a.marcarEnvioManual = [&marcados](std::int64_t k) { marcados.push_back(k); };
    DefineAberturasFase5(a);
    TFrmMuraveFase5Informacoes d("[b]Recusado[/b] <script>x</script> [url=https://tce.example/ajuda]ajuda[/url]");
    EXPECT_EQ(d.windowTitle().toStdString(), "MURAVE Fase V - Informações");
    // The HTML shows how the text was stored, the plain text what the reader sees: "<script>" must
    // be missing from the first as a tag and present in the second as characters.
    const std::string html = d.Texto()->toHtml().toStdString();
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(d.Texto()->toPlainText().toStdString().find("<script>x</script>"), std::string::npos);
    EXPECT_NE(html.find("https://tce.example/ajuda"), std::string::npos);
    // The widget does not open links by itself; a click on one is left to the dialog's code.
    EXPECT_FALSE(d.Texto()->openExternalLinks());
    // The dialog is not shown in this test, so isVisible would be false in either state.
    // isVisibleTo tells whether the button would appear together with its window.
    EXPECT_FALSE(d.BotaoManual()->isVisibleTo(&d));
    d.MostraMarcarManual(true);
    // The key is set before the click, because the click passes on the value held at that moment.
    d.FPKLoteDoc = 42;
    d.BotaoManual()->click();
    EXPECT_EQ(marcados, std::vector<std::int64_t>{42});
}

// The third-sector entity search: the grid's columns, rows painted alternately and the chosen row in their
// colours, a click on a column title orders by it and a second click reverses the order; a double click
// confirms the row under it.
TEST_F(GeracaoFase5Tela, PesquisaDeEntidadesCoresOrdemEDuploClique) {
    TFrmMuraveFase5Entidades d(*fase5);
    d.resize(640, 420);
    d.show();
    QApplication::processEvents();
    QAbstractItemModel* m = d.Grade()->model();
    ASSERT_EQ(m->columnCount(), 3);
    std::vector<std::string> titulos;
    for (int c = 0; c < 3; ++c) titulos.push_back(m->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(titulos, (std::vector<std::string>{"Código", "Nome", "CNPJ"}));
    EXPECT_EQ(d.Grade()->selectionBehavior(), QAbstractItemView::SelectRows);
    // Rows 0 and 1 must differ, which shows the alternation.
    EXPECT_EQ(m->data(m->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(0xEF, 0xEF, 0xE6));
    EXPECT_EQ(m->data(m->index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(0xF7, 0xF7, 0xEF));
    EXPECT_EQ(d.Grade()->palette().color(QPalette::Highlight), QColor(0xF7, 0xDE, 0x9C));
    d.Grade()->selectRow(1);
    QApplication::processEvents();
    // Saves a picture just when the environment variable names a folder; the checks do not depend
    // on it.
    if (const char* pasta = std::getenv("QVOR_TELAS_PNG")) d.grab().save(QString::fromUtf8(pasta) + "/entidades_fase5.png");
    // Reads the names in the model's current order, so that it can be called again after each
    // click.
    const auto nomes = [m] {
        std::vector<std::string> r;
        for (int i = 0; i < m->rowCount(); ++i) r.push_back(m->data(m->index(i, 1)).toString().toStdString());
        return r;
    };
    const std::vector<std::string> crescente{"Associação Esperança", "Instituto Vida"};
    const std::vector<std::string> decrescente{"Instituto Vida", "Associação Esperança"};
    QHeaderView* h = d.Grade()->horizontalHeader();
    // Emits the signal that a click on the title sends, with no need to work out mouse positions.
    emit h->sectionClicked(1);
    EXPECT_EQ(nomes(), crescente);
    emit h->sectionClicked(1);
    EXPECT_EQ(nomes(), decrescente);
    emit h->sectionClicked(1);
    EXPECT_EQ(nomes(), crescente);
    // A newly clicked column starts in ascending order; a further click on it reverses the order.
    emit h->sectionClicked(0);
    EXPECT_EQ(nomes(), crescente);  // codes 1, 2
    emit h->sectionClicked(0);
    EXPECT_EQ(nomes(), decrescente);
    // The rows are now in descending order of code, 2 and then 1, so the second row is entity 1.
    // Confirming must follow the order shown and not the order in which the rows were loaded.
    const QModelIndex segunda = m->index(1, 1);
    d.Grade()->setCurrentIndex(segunda);
    emit d.Grade()->doubleClicked(segunda);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(fase5->mmtblEntidades().FieldByName("CODIGO").AsInt64(), 1);
}

// F2 and F3 pressed on the screen itself open the two searches; a run turns the entry controls off together
// (both code edits and their search buttons, the selection button and the kinds list) and back on.
TEST_F(GeracaoFase5Tela, TeclasNaPropriaTelaEControlesDeEntradaJuntos) {
    TFrmMuraveFase5Geracao f(Contexto());
    f.show();
    QApplication::processEvents();
    // Sent to the window and not to an edit, so the window's own key handling has to react.
    Tecla(&f, Qt::Key_F2);
    EXPECT_EQ(buscasQvor, 1);
    std::string aberto;
    FechaProximoModal(aberto);
    Tecla(&f, Qt::Key_F3);
    EXPECT_EQ(aberto, "TFrmMuraveFase5Entidades");
    std::vector<QWidget*> entradas{f.EditEntidadeQel(), f.EditEntidade(), f.Tipos()};
    for (const char* nome : {"btnBuscaEntidadeQEL", "btnBuscaEntidade", "btnSelecao"}) {
        // These buttons are reached by object name; the ASSERT stops the test before a missing one
        // would be used.
        entradas.push_back(f.findChild<QWidget*>(QString::fromUtf8(nome)));
        ASSERT_NE(entradas.back(), nullptr) << nome;
    }
    // Goes through both states in this order, so that the controls are seen to go off and come
    // back. The message names the control that did not follow.
    for (bool ativo : {true, false}) {
        f.Executando(ativo);
        for (QWidget* w : entradas) EXPECT_EQ(w->isEnabled(), !ativo) << w->objectName().toStdString();
    }
}

// An entity chosen in a search empties the selection unless it is the entity shown: also when its code was
// typed over the entity shown before the search.
TEST_F(GeracaoFase5Tela, EntidadeEscolhidaNaBuscaEsvaziaASelecao) {
    con.ExecuteImmediate("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC) VALUES (902, 0, 8, "
                         "'Câmara de Teste', '22.333.444/0001-55')");
    // What the replaced search returns. The lambda holds it by reference, so that each case can
    // change the answer without building a new screen.
    std::string escolhida = "8";
    TContextoTelaFase5 c = Contexto();
    c.buscaEntidade = [&escolhida](QWidget*, std::string& e, std::string& n, std::string& g) {
        e = escolhida;
        n = escolhida == "8" ? "Câmara de Teste" : "Prefeitura de Teste";
        g = escolhida == "8" ? "22.333.444/0001-55" : "12.345.678/0001-95";
        return true;
    };
    TFrmMuraveFase5Geracao f(std::move(c));
    f.show();
    QApplication::processEvents();
    // One search: the entity shown, the text typed over it without leaving the edit, the entity
    // then chosen and whether the selection must be emptied.
    struct Caso {
        bool qvor;
        const char* mostrada;
        const char* digitado;  // typed in the edit before the search
        const char* escolhida;
        bool esvazia;
    };
    // In the first case 8 is typed over 7 and 8 is chosen. The edit already holds the chosen code,
    // yet the selection was made for 7 and must go. Comparing with the edit's text would miss
    // this; the entity last shown decides.
    const Caso casos[] = {{true, "7", "8", "8", true}, {true, "7", "7", "7", false}, {true, "7", "7", "8", true},
                          {false, "1", "2", "2", true}, {false, "1", "1", "1", false}, {false, "1", "1", "2", true}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.qvor ? "QVOR " : "QEL ") + k.mostrada + ", digitado " + k.digitado + ", escolhida " +
                     k.escolhida);
        QLineEdit* e = k.qvor ? f.EditEntidade() : f.EditEntidadeQel();
        e->setText(QString::fromUtf8(k.mostrada));
        // Leaving the edit makes this the entity shown. The marks come after it, as this exit may
        // empty them.
        k.qvor ? f.EntidadeQVORExit() : f.EntidadeQELExit();
        selecao->TermosFomento.Chaves = {"12"};
        // No exit is called after typing, so the search starts with the new code in the edit while
        // the earlier entity still counts as shown.
        e->setText(QString::fromUtf8(k.digitado));
        if (k.qvor) {
            escolhida = k.escolhida;
            f.BuscaEntidadeQVOR();
        } else {
            // The table lists entity 1 on row 0 and entity 2 on row 1.
            const int linha = std::string(k.escolhida) == "1" ? 0 : 1;
            // The row is captured by value and chosen when the modal search is open; the search
            // below returns after the accept.
            QTimer::singleShot(0, [linha] {
                if (auto* d = qobject_cast<TFrmMuraveFase5Entidades*>(QApplication::activeModalWidget())) {
                    d->Grade()->selectRow(linha);
                    d->accept();
                }
            });
            f.BuscaEntidadeQEL();
        }
        // Whatever was typed before, the edit ends with the code chosen in the search.
        EXPECT_EQ(e->text().toStdString(), k.escolhida);
        EXPECT_EQ(selecao->TermosFomento.Chaves.empty(), k.esvazia);
    }
}

}  // namespace
