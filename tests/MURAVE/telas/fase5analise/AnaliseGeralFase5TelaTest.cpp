// The Fase 5 general analysis window offscreen, with the real QEL client against the stand-in service on
// 127.0.0.1: opened from the generation screen's button, an analysis with findings on its own thread while
// the window refuses to close, the detail of a finding, and a screenshot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <fstream>

#include "MURAVE/servicos/uDmMuraveFase5.h"
#include "MURAVE/servicos/uDmMuraveFase5AnaliseGeral.h"
#include "MURAVE/servicos/uDmMuraveFase5Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"
#include "MURAVE/servicos/tela/AvisosServicoTela.h"
#include "MURAVE/telas/TelasMurave.h"
#include "MURAVE/telas/fase5/UFrmMuraveFase5Geracao.h"
#include "MURAVE/telas/fase5analise/UFrmMuraveFase5AnaliseGeral.h"
#include "integration/QEL.h"
#include "platform/db/Connection.h"
#include "platform/http/Http.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/forms/UAguardeVista.h"
#include "support/TestInstallation.h"
#include "MURAVE/servicos/QELTesteFase5.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::murave::telas;
using namespace qvor::murave::servicos;
using test::RespostaQEL;

namespace {

// Exercises the analysis window on a throwaway installation whose service answers come from a
// simulated HTTP server. The fixture builds the database rows, the QEL client and the two modules,
// and Contexto() hands them to each window a test creates. One test reaches the window through the
// generation screen's button and reads its two lists; the other runs an analysis, pumping the
// event loop by hand, and then walks the resulting tree. The screen registration, the openers and
// the schemas are set through free functions and outlive a fixture, so TearDown clears them.
[[maybe_unused]] ::testing::Environment* const g_ambiente =
    qvor::testes::RegistraAmbienteQt("test_MURAVE_telas_fase5analise");

// One key for registering, creating and clearing the screen; the three calls must agree or
// CriaTela would not get the window registered here.
const char* kClasse = "TfrmMuraveFase5AnaliseGeral";

class AnaliseGeralFase5Tela : public ::testing::Test {
protected:
    test::TestInstallation inst;
    // A reference into inst, so inst has to stay declared above it: members are built from top to
    // bottom and destroyed in reverse.
    db::Connection& con = inst.Fiscal();
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario temporario{dialogos};
    test::ServidorHttpSimulado servidor;
    http::ClienteHttp http;
    // Its address goes into the QEL client in SetUp, which is why it is declared before qel and
    // outlives it.
    TAvisosServicoTela aguarde;  // the program's wait window of the QEL calls
    std::unique_ptr<integracao::TIntegracaoQEL> qel;
    std::unique_ptr<TDmMuraveFase5> fase5;
    std::unique_ptr<TDmMuraveFase5AnaliseGeral> analise;
    std::string ini;

    void SetUp() override {
        DefineEsquemasFase5(nullptr);
        ini = (inst.Root() / "MURAVE.INI").string();
        test::EscreveSiafiTeste(ini, "7107");
        con.ExecuteImmediate("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC, CODMURAVE) VALUES "
                             "(901, 0, 7, 'Prefeitura de Teste', '12.345.678/0001-95', 12)");
        con.ExecuteImmediate("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (10, 0, 100, 'Associação', "
                             "'12.345.678/0001-90')");
        // Agreements 31 and 32 share company 7, supplier key 10 and the same adjustment type, so
        // the analysis gathers both under a single "Termo de Fomento" node with two children.
        for (const char* c : {"31", "32"}) {
            con.ExecuteImmediate(std::string("INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, DATA, FK_CODIF, "
                                             "EH_AJUSTE_MURAVE_F5, TIPO_AJUSTE_MURAVE_F5) VALUES (") + c + ", 0, '" + c +
                                 "', 7, '2026-02-10', 10, 'S', 'Termo de Fomento')");
            con.ExecuteImmediate(std::string("INSERT INTO TS_ENTIDADE_CONV (CONVENIO, CODIF) VALUES ('") + c + "', 100)");
        }
        qel = test::ClienteQELTeste(servidor, http, con, &aguarde);
        // The lambda reads qel at the moment of the call instead of keeping a pointer taken now;
        // Contexto() passes the client the same way.
        fase5 = test::ModuloFase5Teste(con, [this] { return qel.get(); });
        analise = std::make_unique<TDmMuraveFase5AnaliseGeral>();
    }
    // The registered factory and the openers may capture the fixture or a test's locals, so they
    // are dropped here while the fixture is still whole. The analysis module goes before the
    // schemas are reset.
    void TearDown() override {
        RegistraTela(kClasse, nullptr);
        DefineAberturasFase5({});
        analise.reset();
        DefineEsquemasFase5(nullptr);
    }
    // Hands out raw pointers to the fixture's modules without passing ownership, so a window built
    // from it must be gone before TearDown resets analise.
    TContextoTelaAnaliseFase5 Contexto() {
        TContextoTelaAnaliseFase5 c;
        c.dm = analise.get();
        c.analise = test::ContextoAnaliseTeste(con, ini, [this] { return qel.get(); }, fase5.get());
        return c;
    }
};

TEST_F(AnaliseGeralFase5Tela, AbertaPelaTelaDeGeracao) {
    // the program's wiring: the class registered, opened modally inside a window by the analysis opener
    RegistraTela(kClasse, [this](QWidget* parent) { return new TfrmMuraveFase5AnaliseGeral(Contexto(), parent); });
    TAberturasFase5 a;
    // The dialog lives on the stack and owns the created screen as its child, so both vanish when
    // exec() returns, and nothing of the screen may be read after that.
    a.analiseGeral = [](QWidget* dono) {
        QDialog d(dono);
        auto* v = new QVBoxLayout(&d);
        v->addWidget(CriaTela(kClasse, &d));
        d.exec();
    };
    DefineAberturasFase5(a);
    TDmMuraveFase5Selecao selecao;
    TDmMuraveFase5Geracao geracao(selecao);
    TContextoTelaFase5 c;
    c.dm = &geracao;
    c.fase5 = fase5.get();
    c.geracao.principal = &con;
    c.geracao.exercicio = 2026;
    c.geracao.qel = [this] { return qel.get(); };
    TFrmMuraveFase5Geracao g(c);
    QPushButton* botao = g.findChild<QPushButton*>("btnAnaliseErros");
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->text().toStdString(), "&Análise de Erros");
    std::string titulo;
    // From here on these locals hide the namespace qvor and the fixture's client qel. The lambda
    // given to c.geracao.qel was written earlier and still means the member.
    std::vector<std::string> qvor, qel;
    // Starts as true so that the test fails if the timer finds no modal window or no analysis
    // window in it.
    bool provisoria = true;
    // Queued before the click because click() blocks inside exec(); the timer fires in that nested
    // event loop, the only time the window can be inspected.
    QTimer::singleShot(0, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m) return;
        auto* f = m->findChild<TfrmMuraveFase5AnaliseGeral*>();
        provisoria = !f;
        // A single provisional screen anywhere inside the dialog is enough to turn the flag back
        // on, even when the real window was found.
        for (QWidget* w : m->findChildren<QWidget*>()) provisoria = provisoria || dynamic_cast<TTelaProvisoria*>(w);
        if (f) {
            titulo = f->windowTitle().toStdString();
            for (int i = 0; i < f->ListaQvor()->count(); ++i) qvor.push_back(f->ListaQvor()->itemText(i).toStdString());
            for (int i = 0; i < f->ListaQel()->count(); ++i) qel.push_back(f->ListaQel()->itemText(i).toStdString());
        }
        // Ends exec(); without it the click below would never return.
        m->close();
    });
    botao->click();
    EXPECT_FALSE(provisoria);
    EXPECT_EQ(titulo, "MURAVE Fase V - Análise Geral de Erros");
    EXPECT_EQ(qvor, (std::vector<std::string>{"Todos", "7 - Prefeitura de Teste"}));
    // These names are not among the inserted rows, where the supplier is just "Associação": this
    // list is filled from the service, the other one from TABEMPRESA.
    EXPECT_EQ(qel, (std::vector<std::string>{"Todos", "1 - Associação Esperança", "2 - Instituto Vida"}));
    EXPECT_EQ(dialogos.Quantidade(), 0u) << dialogos.Ultimo().texto;
}

TEST_F(AnaliseGeralFase5Tela, AnaliseComAchadosNaoDeixaFechar) {
    QDialog d;
    auto* v = new QVBoxLayout(&d);
    auto* f = new TfrmMuraveFase5AnaliseGeral(Contexto(), &d);
    v->addWidget(f);
    d.resize(900, 560);
    d.show();
    // The 300 ms delay keeps the analysis running through the checks after the click and gives the
    // wait window time to appear; the status 500 then becomes the failure finding.
    test::RespostaSimulada lenta = RespostaQEL(500, "{}");
    lenta.atrasoMs = 300;
    // Replies are served in order: the first request gets the slow error, the second a document
    // whose ano is 2024, the field the finding "#.descritor.ano" points to.
    servidor.Roteiro("POST", "/qel/fase5/prestacao-contas",
                     std::vector<test::RespostaSimulada>{
                         lenta, RespostaQEL(200, "{\"objeto\":{\"descritor\":{\"tipo_documento\":\"PRESTACAO_CONTAS_ANUAL\","
                                                 "\"municipio\":3550308,\"entidade\":12,\"ano\":2024,\"mes\":12},"
                                                 "\"codigo_ajuste\":\"TF-32\"},\"declaracao_negativa\":false}")});
    f->BotaoAnalisar()->click();
    // The click has already returned while the work goes on, so the state of the window during the
    // analysis can be checked from here.
    ASSERT_TRUE(analise->Trabalhando());
    EXPECT_FALSE(f->BotaoAnalisar()->isEnabled());
    EXPECT_FALSE(f->ListaQvor()->isEnabled());
    // neither the window's closing nor Escape ends it while the analysis runs
    EXPECT_FALSE(d.close());
    ASSERT_GE(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Aguarde a análise finalizar!");
    // Escape reaches QDialog as a key press and not as a call to close(), so the refusal is
    // checked on this way out too.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&d, &escape);
    EXPECT_TRUE(d.isVisible());
    // the screen stays alive behind the wait window of the slow call
    bool aguardeVisto = false;
    // The window lives on this thread, so events must be pumped by hand for the wait window to
    // show. Each pass handles pending events for at most 20 ms and then looks whether it is
    // visible.
    while (analise->Trabalhando()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (auto* a = shell::TfrmAguardeVista::Atual(); a && a->isVisible()) aguardeVisto = true;
    }
    // The tree is read only after the analysis has fully ended.
    analise->AguardaTermino();
    EXPECT_TRUE(aguardeVisto);
    EXPECT_FALSE(shell::TfrmAguardeVista::Atual() && shell::TfrmAguardeVista::Atual()->isVisible());
    EXPECT_TRUE(f->BotaoAnalisar()->isEnabled());
    // The levels run from company to service entity, adjustment type, agreement and finding: "7 -
    // Prefeitura de Teste", "1 - Associação Esperança", "Termo de Fomento", one node for each
    // agreement, then its errors.
    ASSERT_EQ(f->Arvore()->topLevelItemCount(), 1);
    QTreeWidgetItem* entidade = f->Arvore()->topLevelItem(0);
    EXPECT_EQ(entidade->text(0).toStdString(), "7 - Prefeitura de Teste");
    ASSERT_EQ(entidade->childCount(), 2);
    EXPECT_EQ(entidade->child(0)->text(0).toStdString(), "1 - Associação Esperança");
    EXPECT_EQ(entidade->child(1)->text(0).toStdString(), "2 - Instituto Vida");
    QTreeWidgetItem* tipo = entidade->child(0)->child(0);
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->text(0).toStdString(), "Termo de Fomento");
    ASSERT_EQ(tipo->childCount(), 2);
    EXPECT_TRUE(tipo->isExpanded());
    QTreeWidgetItem* falha = tipo->child(0)->child(0);
    ASSERT_NE(falha, nullptr);
    EXPECT_TRUE(falha->text(0).isEmpty());  // a failure has no instance path
    ASSERT_EQ(tipo->child(1)->childCount(), 1);
    EXPECT_EQ(tipo->child(1)->child(0)->text(0).toStdString(), "#.descritor.ano");
    // a double click on a finding hands it to the detail window; other nodes hold none
    jsonschema::IErrorPtr visto;
    TAberturasFase5 a;
    // Stands in for the detail window and keeps the finding it receives; visto stays empty as long
    // as the opener is not called.
    a.detalheErro = [&visto](QWidget*, const jsonschema::IErrorPtr& e) { visto = e; };
    DefineAberturasFase5(a);
    // An agreement node comes first, while visto is still empty, so an opener called for it with a
    // finding would show at once.
    f->Arvore()->setCurrentItem(tipo->child(0));
    f->DoubleClickTreeView();
    EXPECT_FALSE(visto);
    f->Arvore()->setCurrentItem(falha);
    f->DoubleClickTreeView();
    ASSERT_TRUE(visto);
    EXPECT_EQ(visto->ErrorMessage(), "Erro ao acessar a API: \"Erro ao retornar os dados\"");
    QApplication::processEvents();
    EXPECT_TRUE(d.grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/analise_geral_fase5.png")));
    // The same close() that was refused during the analysis succeeds now that it has ended.
    EXPECT_TRUE(d.close());
}

}  // namespace
