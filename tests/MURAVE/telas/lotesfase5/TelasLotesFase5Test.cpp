// The Fase 5 document windows offscreen, opened by their own openers over the program's modules on the
// embedded engine: the maintenance window of a batch, the batch search of an agreement and the finding
// detail. Sends and consults go through the Fase 5 service and the real court client to the stand-in
// court on 127.0.0.1; the login is scripted, the messages go to the scripted presenter.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include <fstream>

#include "MURAVE/servicos/FixtureEnvio.h"
#include "MURAVE/servicos/uDmMuraveFase5ErroDetalhes.h"
#include "MURAVE/servicos/uDmMuraveFase5Manutencao.h"
#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"
#include "MURAVE/telas/erros/UFrmMuraveFase5ErroDetalhes.h"
#include "MURAVE/telas/erros/VisualizadorJson.h"
#include "MURAVE/telas/geracao/UFrmMuraveFase4Geracao.h"
#include "MURAVE/telas/lotes/UFrmMuraveFase5Manutencao.h"
#include "jsonschema/Validation.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::murave::telas;
using namespace qvor::murave::servicos;
using test::envio::Aceito;

namespace {

// The initializer does the work: it registers the Qt environment during static initialization,
// ahead of the tests. Nothing reads the pointer afterwards, hence [[maybe_unused]].
[[maybe_unused]] ::testing::Environment* const g_ambiente =
    qvor::testes::RegistraAmbienteQt("test_MURAVE_telas_lotes_fase5");

// Carries both a BBCode tag and upper-case accented words on purpose: the dialog test checks that
// the tag is gone from the shown text while the words survive.
const char* const kJaExiste = "[b]Erro:[/b] JÁ EXISTE UMA PRESTAÇÃO DE CONTAS para este ajuste.";
const std::string kConvenio = "/producao/f5/enviar-prestacao-contas-convenio";

// Runs `f` on the modal window that opens next, once it is shown, then closes it.
template <class Janela, class F>
void NaJanelaModal(F f) {
    // Must be called before the opener, which blocks in its modal loop; the zero timer fires from
    // inside that loop. `f` is copied, but what it captured by reference has to outlive the opener
    // call. An ASSERT failing inside `f` returns from `f` alone, so the close below still runs and
    // releases the opener.
    QTimer::singleShot(0, [f] {
        auto* j = qobject_cast<Janela*>(QApplication::activeModalWidget());
        ASSERT_NE(j, nullptr);
        f(*j);
        j->close();
    });
}

// Translates a field name to a model column by counting visible columns only. `n` starts at -1 and
// is raised before the comparison, so with visible A, hidden B, visible C, field C gives column 1.
// A hidden or unknown field gives an invalid index.
QModelIndex Indice(shell::relatorios::TDBGrid* g, int linha, const std::string& campo) {
    int n = -1;
    for (const auto& c : g->Colunas())
        if (c.visivel && (++n, c.campo == campo)) return g->model()->index(linha, n);
    return {};
}

// An invalid index yields empty data, so an unknown or hidden field reads as "" here instead of
// failing.
std::string Celula(shell::relatorios::TDBGrid* g, int linha, const std::string& campo) {
    return Indice(g, linha, campo).data().toString().toStdString();
}

// Returns the first match from the top, or -1 when no row holds the value; the tests also use -1
// to prove that a status has left the grid. Row numbers are worth looking up again after an action
// that may reload the grid.
int LinhaDoCampo(shell::relatorios::TDBGrid* g, const std::string& campo, const std::string& valor) {
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (Celula(g, r, campo) == valor) return r;
    return -1;
}

int LinhaDoStatus(shell::relatorios::TDBGrid* g, const std::string& status) { return LinhaDoCampo(g, "STATUS", status); }

// The window's commands act on the focused row, so this comes before each command under test.
void Seleciona(shell::relatorios::TDBGrid* g, int linha) {
    g->setFocus();
    g->setCurrentIndex(g->model()->index(linha, 0));
}

// Batch 10 of partition 1 holds only Convenio documents: generated, received, rejected with the court's
// "already exists" answer, and validated. Batch 9, earlier, delivered the agreement C-1.
class TelasLotesFase5 : public test::envio::FixtureEnvio {
protected:
    // Declared before `temporario`, which keeps working on it: members are destroyed in reverse
    // order, so the presenter outlives its temporary installation.
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario temporario{dialogos};
    // Built in SetUp, once the base fixture has been set up and the rows exist, and released in
    // TearDown before the base fixture goes down.
    std::unique_ptr<TDmMuraveFase5Manutencao> manutencao;
    // Counts the scripted logins, which lets a test tell "stopped before the login" from "stopped
    // after it".
    int logins = 0;
    // Read through `this` at the moment of the permission question, so a test can flip it while a
    // window is open.
    bool permite = true;

    void SetUp() override {
        FixtureEnvio::SetUp();
        // Batch 9 is dated a month before batch 10. With document 90 stored for C-1, document 1 of
        // batch 10 becomes a rectification, while C-2 has no earlier delivery.
        Lote(9, 1, "2026-02-01 10:00:00");
        Lote(10, 2, "2026-03-01 10:00:00");
        Documento(90, 9, "C-1", "Armazenado", "P-90");
        Documento(1, 10, "C-1", "Gerado");
        Documento(2, 10, "C-2", "Recebido", "P-2");
        Documento(3, 10, "C-3", "Rejeitado", "P-3", kJaExiste);
        Documento(4, 10, "C-4", "Validado", "P-4");
        // Registers the agreement C-1, from which the grid's "Número" column gets "12/2026".
        Executa("INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, NUMCONV, EMPRESA) VALUES (1, 1, 'C-1', '12/2026', 7)");
        manutencao = std::make_unique<TDmMuraveFase5Manutencao>(
            principal, [](const std::string&, const std::string&) { return true; }, 1);

        // the program's environment of the service and its court client pointed at the stand-in court
        TAmbienteServicos a;
        // Answers from `permite` on each call instead of fixing the value now.
        a.podeOuAvisaPermissao = [this](const std::string&, const std::string&) { return permite; };
        a.avisos = &gravador;
        a.relogio = &relogio;
        a.particao = [] { return 1; };
        a.principal = &principal;
        DefineAmbienteServicos(a);
        const std::string ini = inst.IniPath().string();
        {
            // Appends, so the settings already in the file stay. The enclosing block closes the
            // stream, which flushes the section to disk before the path is handed to the court
            // client.
            std::ofstream f(ini, std::ios::app);
            f << "\n[MURAVE]\nURL_Piloto=" << servidor.Base() << "/piloto\nURL_Producao=" << servidor.Base()
              << "/producao\n";
        }
        // Comes before Refresh, so that the integrations are refreshed with the INI, the HTTP
        // client and the clock of this test.
        integracao::TIntegracoes::DefineInstalacao({&principal, ini, &http, &relogio, nullptr, nullptr, {}, {}, {}});
        integracao::TIntegracoes::Refresh(7, -1);
        // Starts from the program's own services and replaces just the login, so sending and
        // consulting still run the real path down to the HTTP request. The lambda holds `this`,
        // which is why TearDown removes it.
        DefineServicosDocumentoFase5([this] {
            auto s = ServicosDocumentoFase5((inst.Root() / "MURAVE.INI").string());
            s.pedeLogin = [this]() -> std::optional<TLoginEnvio> {
                ++logins;
                return TLoginEnvio{"contador@municipio.example", "senha-de-teste"};
            };
            return s;
        });
    }
    // The factory and the environment point into this fixture, so they are withdrawn while its
    // members still exist. The service's Para is called before the environment it was given is
    // emptied, and the base fixture goes last.
    void TearDown() override {
        DefineServicosDocumentoFase5(nullptr);
        TMURAVEServicoFase5::Para();
        DefineAmbienteServicos({});
        integracao::TIntegracoes::DefineInstalacao({});
        integracao::TIntegracoes::DestroyAll();
        manutencao.reset();
        FixtureEnvio::TearDown();
    }

    // `pk` and `codigo` differ deliberately: the window is opened by key 10 but must show code 2.
    // Likewise the entity is 7 and the third-sector company 77, so a swapped field would be
    // noticed.
    void Lote(int pk, int codigo, const char* dtlan) {
        db::Query q(principal);
        q.SetSQL("INSERT INTO ZMV_FASE5_LOTE_ENVIO (PK_ZMV_FASE5_LOTE_ENVIO, DB, CODIGO, AMBIENTE, ENTIDADE, "
                 "ENTIDADE_NOME, ENTIDADE_CNPJ, EMPRESA, EMPRESA_NOME, EMPRESA_CNPJ, LOGIN, NOME, CPF, DTLAN) VALUES "
                 "(:PK, 1, :CODIGO, 2, 7, 'Prefeitura de Teste', '12.345.678/0001-95', 77, 'Associação Esperança', "
                 "'98.765.432/0001-10', 'MARIA', 'Maria', '12345678901', :DTLAN)");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("CODIGO").SetInteger(codigo);
        q.ParamByName("DTLAN").SetString(dtlan);
        q.ExecSQL();
    }
    // CODIGO receives the same :PK parameter as the key, so a grid row with code "3" is the table
    // row with key 3. A null protocol or message is stored as NULL, not as an empty string.
    void Documento(int pk, int lote, const char* convenio, const char* status, const char* protocolo = nullptr,
                   const char* mensagem = nullptr) {
        db::Query q(principal);
        q.SetSQL("INSERT INTO ZMV_FASE5_LOTE_DOC (PK_ZMV_FASE5_LOTE_DOC, DB, FK_ZMV_FASE5_LOTE_ENVIO, TIPO, CODIGO, "
                 "COD_CADCONV, COD_AJUSTE, JSON, STATUS, DTSTATUS, PROTOCOLO, MENSAGEM) VALUES (:PK, 1, :LOTE, "
                 "'Convenio', :PK, :CONV, 'AJ-1', :JSON, :STATUS, '2026-03-02 11:00:00', :PROTOCOLO, :MENSAGEM)");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("LOTE").SetInteger(lote);
        q.ParamByName("CONV").SetString(convenio);
        // Stored on a single line, so the line break and two spaces expected in the JSON view can
        // only come from the window's formatting.
        q.ParamByName("JSON").SetBytes("{\"codigo_ajuste\":\"AJ-1\",\"itens\":[1,2]}");
        q.ParamByName("STATUS").SetString(status);
        if (protocolo) q.ParamByName("PROTOCOLO").SetString(protocolo); else q.ParamByName("PROTOCOLO").SetNull();
        if (mensagem) q.ParamByName("MENSAGEM").SetString(mensagem); else q.ParamByName("MENSAGEM").SetNull();
        q.ExecSQL();
    }
    // Reads the table itself, which lets a test check what was recorded separately from what the
    // grid shows.
    test::envio::Linha LeDoc(int pk) { return Le("ZMV_FASE5_LOTE_DOC", pk); }
};

}  // namespace

TEST_F(TelasLotesFase5, ManutencaoDeUmLoteSoDeConvenios) {
    // Set inside the callback and checked after the opener returns; without it, a window that
    // never opened would leave every check inside unexecuted and the test green.
    bool viu = false;
    NaJanelaModal<TFrmMuraveFase5Manutencao>([&](TFrmMuraveFase5Manutencao& f) {
        viu = true;
        EXPECT_EQ(f.windowTitle().toStdString(), "MURAVE Fase V - Manutenção");
        EXPECT_EQ(f.findChild<QLabel*>("pnlTitulo")->text().toStdString(),
                  "Manutenção de prestação de contas FASE V - MURAVE");
        EXPECT_EQ(f.Paginas()->currentIndex(), 0);
        // Tab 0 is the header page, so document type t sits on tab t + 1: type 1 is tab 2,
        // "Convênios". Grades, Visor, Pintor, ImagemJson and BotaoJson take the type index, not
        // the tab index.
        for (size_t t = 0; t < 5; ++t) EXPECT_EQ(f.AbaVisivel(t), t == 1) << t;
        EXPECT_EQ(f.Paginas()->tabText(2).toStdString(), "Convênios");
        // the header: the third-sector entity, the batch, the QVOR entity
        EXPECT_EQ(f.Campo("EMPRESA_NOME")->text().toStdString(), "Associação Esperança");
        EXPECT_EQ(f.Campo("ENTIDADE")->text().toStdString(), "7");
        EXPECT_EQ(f.Campo("ENTIDADE_CNPJ")->text().toStdString(), "12.345.678/0001-95");
        EXPECT_EQ(f.Campo("CODIGO")->text().toStdString(), "2");
        EXPECT_EQ(f.Campo("CPF")->text().toStdString(), "12345678901");
        EXPECT_TRUE(f.grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/manutencao_fase5_dados.png")));

        auto* g = f.Grades()[1];
        ASSERT_EQ(g->model()->rowCount(), 4);
        QStringList titulos;
        for (int c = 0; c < g->model()->columnCount(); ++c) titulos << g->model()->headerData(c, Qt::Horizontal).toString();
        // Compares titles and order in one string, so a column added, hidden, renamed or moved
        // shows up here.
        EXPECT_EQ(titulos.join('|').toStdString(),
                  "Código|Código de Ajuste|Código Convênio|Número|Ambiente|Retificado|Data Envio|Protocolo|"
                  "Data Status|Status|Info.");
        const int ger = LinhaDoStatus(g, "Gerado"), rec = LinhaDoStatus(g, "Recebido"),
                  rej = LinhaDoStatus(g, "Rejeitado"), val = LinhaDoStatus(g, "Validado");
        // A missing status gives -1, so the minimum of the four proves that all rows were found
        // before their numbers are used.
        ASSERT_GE(std::min({ger, rec, rej, val}), 0);
        TPintorGradeLotes* p = f.Pintor(1);
        EXPECT_EQ(p->Cor(Indice(g, ger, "STATUS")), QColor(Qt::black));
        EXPECT_EQ(p->Cor(Indice(g, rec, "STATUS")), QColor(0xFF, 0xC1, 0x07));
        EXPECT_EQ(p->Cor(Indice(g, rej, "STATUS")), QColor(0xDC, 0x35, 0x45));
        EXPECT_EQ(p->Cor(Indice(g, val, "STATUS")), QColor(0x19, 0x87, 0x54));
        EXPECT_EQ(p->Texto(Indice(g, ger, "AMBIENTE")), "2 - Produção");
        EXPECT_EQ(Celula(g, ger, "NUMCONV"), "12/2026");
        // C-1 was delivered by the earlier batch: a rectification, drawn with the "yes" image
        EXPECT_EQ(p->ImagemSimNao(Indice(g, ger, "RETIFICADO")), 10);
        EXPECT_EQ(p->ImagemSimNao(Indice(g, rec, "RETIFICADO")), 38);
        // The information image depends on the message: document 3 has the court's answer,
        // document 1 has NULL.
        EXPECT_TRUE(p->MostraImagem(Indice(g, rej, "MENSAGEM")));
        EXPECT_FALSE(p->MostraImagem(Indice(g, ger, "MENSAGEM")));

        // the JSON view: hidden with image 2, shown indented with image 0
        f.Paginas()->setCurrentIndex(2);
        // Means something only with the tab already current: isVisible is false for any widget on
        // a page that is not shown.
        EXPECT_FALSE(f.Visor(1)->isVisible());
        EXPECT_EQ(f.ImagemJson(1), 2);
        Seleciona(g, ger);
        f.BotaoJson(1)->click();
        EXPECT_TRUE(f.Visor(1)->isVisible());
        EXPECT_EQ(f.ImagemJson(1), 0);
        EXPECT_NE(f.Visor(1)->toPlainText().toStdString().find("\n  \"codigo_ajuste\": \"AJ-1\""), std::string::npos);
        // Lets the pending layout and paint events run, so the picture includes the viewer just
        // opened.
        QApplication::processEvents();
        EXPECT_TRUE(f.grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/manutencao_fase5.png")));

        // the context menu by the focused row
        struct Caso {
            // Grid row to focus, followed by the enabled state expected of the two menu actions.
            int linha;
            bool enviar, atualizar;
        };
        for (const Caso& c : {Caso{ger, true, false}, Caso{rec, false, true}, Caso{rej, false, true}}) {
            Seleciona(g, c.linha);
            // Called directly because no menu is popped up here; it recomputes the two actions for
            // the row just focused.
            f.pmDocumentosPopup();
            EXPECT_EQ(f.AcaoEnviarDocumento()->isEnabled(), c.enviar) << c.linha;
            EXPECT_EQ(f.AcaoAtualizarStatus()->isEnabled(), c.atualizar) << c.linha;
        }
        // a received document is not sent again: the login, then nothing reaches the court
        LoginOk();
        Seleciona(g, rec);
        f.EnviarDocumento1Click();
        // The login is asked before the status is examined: it counts 1 although no request
        // leaves.
        EXPECT_EQ(logins, 1);
        EXPECT_EQ(Pedidos(kConvenio), 0);
        EXPECT_EQ(LeDoc(2).status, "Recebido");
        // a generated one goes to the court, is recorded and the grid shows it received
        servidor.Roteiro("POST", kConvenio, Aceito("P-1"));
        Seleciona(g, ger);
        f.EnviarDocumento1Click();
        EXPECT_EQ(logins, 2);
        // The total is still 1 because the refused send above added none.
        EXPECT_EQ(Pedidos(kConvenio), 1);
        EXPECT_EQ(LeDoc(1).status, "Recebido");
        EXPECT_EQ(LeDoc(1).protocolo, "P-1");
        EXPECT_GE(LinhaDoStatus(g, "Recebido"), 0);
        // Document 1 was the only generated one, so its change to "Recebido" leaves no such row.
        EXPECT_EQ(LinhaDoStatus(g, "Gerado"), -1);
        ASSERT_FALSE(gravador.avisos.empty());
        EXPECT_EQ(gravador.avisos.back().second, "Todos os documentos foram enviados!");
        // the court's status of a received document, by its protocol
        servidor.Roteiro("GET", "/producao/f5/consulta/P-2", test::envio::Consultado("P-2", "Armazenado"));
        // Searched by protocol because two rows are "Recebido" by now, P-1 and P-2, and a search
        // by status would return whichever comes first.
        Seleciona(g, LinhaDoCampo(g, "PROTOCOLO", "P-2"));
        f.ConsultarProtocolo1Click();
        EXPECT_EQ(logins, 3);
        EXPECT_EQ(LeDoc(2).status, "Armazenado");
        EXPECT_EQ(Celula(g, LinhaDoCampo(g, "PROTOCOLO", "P-2"), "STATUS"), "Armazenado");
        EXPECT_EQ(gravador.avisos.back().second, "Todos os status foram atualizados!");
        // a refused permission sends nothing
        permite = false;
        // No generated document is left at this point, so a new one is inserted; the grid sees it
        // only after CarregarLote reads the batch again.
        Documento(5, 10, "C-5", "Gerado");
        f.CarregarLote(10);
        Seleciona(g, LinhaDoStatus(g, "Gerado"));
        f.EnviarDocumento1Click();
        // Still 3: the permission is checked before the login is asked.
        EXPECT_EQ(logins, 3);
        EXPECT_EQ(LeDoc(5).status, "Gerado");
    });
    // Blocks until the callback closes the window, so the checks below see the final state.
    AbreManutencaoLoteFase5(nullptr, 10);
    EXPECT_TRUE(viu);
    EXPECT_EQ(dialogos.Quantidade(), 0u);
}

// The court's "already exists" answer on a rejected document offers the manual mark in the information
// dialog; confirming makes it "Manual" (the agreement's letter waits for the next batch saving); a
// document changed meanwhile keeps its status with the message.
TEST_F(TelasLotesFase5, MarcacaoManualPeloDialogoDeInformacoes) {
    // Both flags start at the opposite of the expected result, so a callback that never ran fails
    // the test.
    bool visivel = false, visivelValidado = true;
    std::string texto, textoRejeitado;
    std::string mensagemMudou;
    NaJanelaModal<TFrmMuraveFase5Manutencao>([&](TFrmMuraveFase5Manutencao& f) {
        auto* g = f.Grades()[1];
        // Queues the handling of the dialog first, since the cell click blocks until the dialog is
        // accepted. That blocking also keeps the captured locals alive while the timer's lambda
        // uses them.
        const auto abreInformacoes = [&](int linha, bool marcar) {
            bool mostrou = false;
            QTimer::singleShot(0, [&, marcar] {
                auto* d = qobject_cast<TFrmMuraveFase4Informacoes*>(QApplication::activeModalWidget());
                ASSERT_NE(d, nullptr);
                // Asks whether the button would show within the dialog, regardless of the dialog
                // itself being on screen.
                mostrou = d->BotaoManual()->isVisibleTo(d);
                texto = d->Texto()->toPlainText().toStdString();
                EXPECT_EQ(d->windowTitle().toStdString(), "MURAVE Fase V - Informações");
                if (marcar) d->BotaoManual()->click();
                d->accept();
            });
            f.dbgrdCellClick(g, Indice(g, linha, "MENSAGEM"));
            return mostrou;
        };
        // the same answer on a validated document offers nothing
        Executa("UPDATE ZMV_FASE5_LOTE_DOC SET MENSAGEM = 'Já existe uma prestação de contas' "
                "WHERE PK_ZMV_FASE5_LOTE_DOC = 4");
        // The grid still holds the rows read when the window opened, so the new message needs a
        // reload.
        f.CarregarLote(10);
        visivelValidado = abreInformacoes(LinhaDoStatus(g, "Validado"), false);

        // The answer is queued beforehand because the confirmation is asked during the button's
        // click, deep inside the call below.
        dialogos.Responde(ui::ResultadoModal::Sim);
        visivel = abreInformacoes(LinhaDoStatus(g, "Rejeitado"), true);
        // `texto` is overwritten by each dialog, so the rejected document's text is kept before
        // the next one opens.
        textoRejeitado = texto;
        EXPECT_EQ(Celula(g, LinhaDoStatus(g, "Manual"), "CODIGO"), "3");

        // another user changes the rejected row after this window read it
        Executa("UPDATE ZMV_FASE5_LOTE_DOC SET STATUS = 'Rejeitado', MENSAGEM = 'já existe uma prestação de contas' "
                "WHERE PK_ZMV_FASE5_LOTE_DOC = 2");
        f.CarregarLote(10);
        // Runs after the reload on purpose: the window holds "Rejeitado" while the table says
        // "Armazenado". The confirmed mark must then be refused and the table's status left alone.
        Executa("UPDATE ZMV_FASE5_LOTE_DOC SET STATUS = 'Armazenado' WHERE PK_ZMV_FASE5_LOTE_DOC = 2");
        dialogos.Responde(ui::ResultadoModal::Sim);
        abreInformacoes(LinhaDoStatus(g, "Rejeitado"), true);
        mensagemMudou = dialogos.Ultimo().texto;
        EXPECT_EQ(LinhaDoStatus(g, "Rejeitado"), -1);  // the window shows the status as it is now
    });
    AbreManutencaoLoteFase5(nullptr, 10);
    EXPECT_FALSE(visivelValidado);
    EXPECT_TRUE(visivel);
    // the BBCode as rich text
    EXPECT_NE(textoRejeitado.find("JÁ EXISTE UMA PRESTAÇÃO DE CONTAS para este ajuste."), std::string::npos)
        << textoRejeitado;
    EXPECT_EQ(textoRejeitado.find("[b]"), std::string::npos) << textoRejeitado;
    const auto pedidos = dialogos.Pedidos();
    // At least three: the confirmation for document 3, the one for document 2, and the message
    // that document 2 has changed. Index 0 is therefore the first confirmation.
    ASSERT_GE(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[0].texto.rfind("ATENÇÃO: Marcar este documento como", 0), 0u);
    EXPECT_TRUE(pedidos[0].texto.ends_with("Deseja prosseguir mesmo assim?"));
    EXPECT_EQ(LeDoc(3).status, "Manual");
    EXPECT_TRUE(LeDoc(3).datada);
    EXPECT_EQ(mensagemMudou, "O documento mudou de situação desde a consulta. Pesquise de novo e repita.");
    EXPECT_EQ(LeDoc(2).status, "Armazenado");
    db::Query c(principal);
    c.SetSQL("SELECT FASE5_STATUS_ENVIO FROM CADCONV WHERE PK_CADCONV = 1");
    c.Open();
    EXPECT_TRUE(c.FieldByName("FASE5_STATUS_ENVIO").IsNull());
}

// After the login a document goes to the court only while generated and without protocol, and its status
// is asked only while it holds a protocol and is no longer generated.
TEST_F(TelasLotesFase5, EnvioEConsultaDeUmDocumentoPeloStatusEProtocolo) {
    // Generated and yet with a protocol: the combination that fails both conditions, so it is
    // neither sent nor consulted.
    Documento(6, 10, "C-6", "Gerado", "P-6");
    std::vector<std::string> chamadas;
    TServicosDocumentoLote s;
    s.podeEnviar = [] { return true; };
    s.pedeLogin = [this]() -> std::optional<TLoginEnvio> {
        ++logins;
        return TLoginEnvio{"contador@municipio.example", "senha-de-teste"};
    };
    // Only notes the call and leaves the table untouched, so the documents keep their status and
    // protocol through all six cases.
    s.enviaDocumento = [&](std::int64_t doc, const std::string&, const std::string&) {
        chamadas.push_back("envia " + std::to_string(doc));
    };
    s.consultaProtocolo = [&](const std::string& protocolo, const std::string&, const std::string&) {
        chamadas.push_back("consulta " + protocolo);
    };
    // Built directly with the recording services and shown without a modal loop, so the test
    // drives it in line, with no timer.
    TFrmMuraveFase5Manutencao f(*manutencao, s);
    f.CarregarLote(10);
    f.show();
    QApplication::processEvents();
    auto* g = f.Grades()[1];
    struct Caso {
        const char* chave;  // the document's code
        bool enviar;        // true: "&Enviar Documento", false: "&Atualizar Status"
        // The call expected after the login; an empty string means that none may be made.
        const char* chamada;
    };
    // Document 1 is generated without protocol: sent, not consulted. Document 2 is received with
    // P-2: consulted, not sent. Document 6 is generated with P-6: neither.
    const Caso casos[] = {
        {"1", true, "envia 1"},  {"6", true, ""},  {"2", true, ""},
        {"2", false, "consulta P-2"}, {"6", false, ""}, {"1", false, ""},
    };
    for (const Caso& c : casos) {
        chamadas.clear();
        const int antes = logins;
        f.Paginas()->setCurrentIndex(2);
        Seleciona(g, LinhaDoCampo(g, "CODIGO", c.chave));
        if (c.enviar)
            f.EnviarDocumento1Click();
        else
            f.ConsultarProtocolo1Click();
        // One login per command even when nothing follows, which shows that the conditions are
        // applied after it.
        EXPECT_EQ(logins, antes + 1) << c.chave << " " << c.enviar;
        EXPECT_EQ(chamadas, *c.chamada ? std::vector<std::string>{c.chamada} : std::vector<std::string>{})
            << c.chave << " " << c.enviar;
    }
}

TEST_F(TelasLotesFase5, LoteExcluidoNaoAbreAJanela) {
    Executa("DELETE FROM ZMV_FASE5_LOTE_ENVIO WHERE PK_ZMV_FASE5_LOTE_ENVIO = 10");
    // Returns without a modal window, so no callback is queued; the sole trace is one error
    // message.
    AbreManutencaoLoteFase5(nullptr, 10);
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Não foi encontrado o lote de envio.");
    EXPECT_EQ(dialogos.Ultimo().tipo, ui::TipoDialogo::Erro);
}

// The agreement's documents in every batch, from the selection module's search through the one opener;
// the search window never offers the manual mark.
TEST_F(TelasLotesFase5, BuscaDeLotesDeUmConvenio) {
    // A second C-3 document, in the other batch: with document 3 of batch 10 the search has two
    // rows to find, which proves that it crosses batches.
    Documento(6, 9, "C-3", "Rejeitado", "P-6", kJaExiste);
    TDmMuraveFase5Selecao selecao;
    selecao.DefineContexto({&principal, 1, "7"});
    // Has to be in place before BuscaLotes, which hands its result table to this hook; the hook
    // passes it to the real opener. It is removed after the search because it captures the running
    // test.
    DefineAbreBuscaLotesFase5([this](TDmMuraveFase5Selecao&, db::MemTable& lotes) {
        AbreBuscaLotesFase5(nullptr, lotes, principal, 1);
    });
    bool viu = false, manual = true;
    NaJanelaModal<TFrmMuraveFase5BuscaLote>([&](TFrmMuraveFase5BuscaLote& f) {
        viu = true;
        EXPECT_EQ(f.windowTitle().toStdString(), "MURAVE Fase V - Busca de Lotes");
        EXPECT_EQ(f.findChild<QLabel*>("pnlTitulo")->text().toStdString(), "Busca de lotes da FASE V - MURAVE");
        auto* g = f.Grades()[0];
        QStringList titulos;
        for (int c = 0; c < g->model()->columnCount(); ++c) titulos << g->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titulos.join('|').toStdString(),
                  "Lote de Envio|Código|Código de Ajuste|Código Convênio|Ambiente|Data Envio|Protocolo|Data Status|"
                  "Status|Info.");
        ASSERT_EQ(g->model()->rowCount(), 2);
        // Both rows found are rejected, so row 0 is red whichever batch comes first.
        EXPECT_EQ(f.Pintor(0)->Cor(Indice(g, 0, "STATUS")), QColor(0xDC, 0x35, 0x45));
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TFrmMuraveFase4Informacoes*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            // The message is the very one that offers the mark in the maintenance window, so a
            // hidden button here is due to the search window and not to the text.
            manual = d->BotaoManual()->isVisibleTo(d);
            d->accept();
        });
        f.dbgrdCellClick(g, Indice(g, 0, "MENSAGEM"));
    });
    selecao.BuscaLotes("C-3", "7");
    DefineAbreBuscaLotesFase5(nullptr);
    EXPECT_TRUE(viu);
    EXPECT_FALSE(manual);
}

// A finding on lines 2 to 5 of the part shown: the caret on line 2, line 1 on top, lines 2 to 5 painted.
TEST_F(TelasLotesFase5, DetalheDoApontamento) {
    const auto doc = json::Parse(R"({"descritor": {"codigo": "", "ano": 2026}, "pagamentos": [{"valor": 1}]})");
    // Not passed to the opener, yet its table is read after the call, so it has to exist before
    // the window opens.
    TDmMuraveFase5ErroDetalhes detalhes;
    jsonschema::TError e;
    e.RootNode(doc.get()).InstancePath("#/descritor").ErrorMessage("O código do ajuste é obrigatório.");
    bool viu = false;
    NaJanelaModal<TFrmMuraveFase5ErroDetalhes>([&](TFrmMuraveFase5ErroDetalhes& d) {
        viu = true;
        EXPECT_EQ(d.windowTitle().toStdString(), "MURAVE Fase V - Erro Detalhes");
        EXPECT_EQ(d.findChild<QLineEdit*>("edtDescricao")->text().toStdString(), "O código do ajuste é obrigatório.");
        auto& v = d.Visualizador();
        const auto sels = v.extraSelections();
        // One selection per painted line: 2, 3, 4 and 5.
        ASSERT_EQ(sels.size(), 4);
        for (const auto& s : sels) EXPECT_EQ(s.format.background().color(), QColor(0xE9, 0x96, 0x7A));
        // Block numbers count from 0, hence the + 1 to compare with line numbers.
        EXPECT_EQ(sels.front().cursor.block().blockNumber() + 1, 2);
        EXPECT_EQ(sels.back().cursor.block().blockNumber() + 1, 5);
        EXPECT_EQ(v.textCursor().block().blockNumber() + 1, 2);
        EXPECT_EQ(v.LinhaDoTopo(), 1);
    });
    AbreDetalheErroFase5(nullptr, e);
    EXPECT_TRUE(viu);
    // The start line also stays in the module's table after the window has closed, equal to the
    // line where the caret was.
    EXPECT_EQ(detalhes.mmtblErros().FieldByName("ERROR_START_LINE").AsInteger(), 2);
}
