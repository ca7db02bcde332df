// The batch screens offscreen on the embedded engine: the batch list (grids, colours, action menu,
// delete, opening a batch), the maintenance window (kind tabs, JSON viewer, popup, one-document send and
// query, the message cell and the manual mark) and the batch search window, with the scripted dialog
// presenter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <filesystem>

#include "MURAVE/servicos/uDmMuraveFase4.h"
#include "MURAVE/servicos/uDmMuraveFase5.h"
#include "MURAVE/telas/erros/VisualizadorJson.h"
#include "MURAVE/telas/geracao/UFrmMuraveFase4Geracao.h"
#include "MURAVE/telas/lotes/UFrmMuraveFase4.h"
#include "MURAVE/telas/lotes/UFrmMuraveFase4Manutencao.h"
#include "MURAVE/telas/lotes/UFrmMuraveFase5.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/TestInstallation.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::murave::telas;
using namespace qvor::murave::servicos;

namespace {

[[maybe_unused]] ::testing::Environment* const g_ambiente = qvor::testes::RegistraAmbienteQt("test_MURAVE_telas_lotes");

// Expected font colours shared by the tests below: red for invalid and rejected, amber for
// received, green for stored and manually marked documents.
const QColor kVermelho(0xDC, 0x35, 0x45), kAmbar(0xFF, 0xC1, 0x07), kVerde(0x19, 0x87, 0x54);

// Fixture for the Fase 4 windows and base of the Fase 5 one. It creates batches and documents in
// the database and hands the windows callbacks that record what they were asked to do instead of
// contacting a service or opening another window. Those callbacks capture the fixture, which
// outlives the windows because they are locals of the test bodies.
class TelasLotes : public ::testing::Test {
protected:
    test::TestInstallation inst;
    db::Connection& con = inst.Fiscal();
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario temporario{dialogos};
    std::vector<std::int64_t> abertos;
    int logins = 0;
    // Set to false, it makes the login callbacks return no value, which stands for a login the
    // user cancelled. The attempt is still counted in logins.
    bool loginOk = true;
    // Keys of the documents given to either send callback: the batch list passes a whole vector,
    // the maintenance window one key at a time.
    std::vector<std::int64_t> enviados;
    std::vector<std::string> consultados;
    struct Informacao {
        std::string mensagem;
        std::int64_t doc;
        bool manual;
    };
    std::vector<Informacao> informacoes;

    void SetUp() override {
        con.ExecuteImmediate("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC) VALUES "
                             "(901, 0, 7, 'Prefeitura de Teste', '12.345.678/0001-95')");
    }
    // The batch belongs to company 7 in environment 2, which the grids show as "2 - Produção". The
    // key and the visible code are separate arguments, so a test can give them different values
    // and tell which one a window uses.
    void Lote(int pk, int codigo, const std::string& dtlan) {
        con.ExecuteImmediate("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, CODIGO, AMBIENTE, EMPRESA, "
                             "EMPRESA_NOME, EMPRESA_CNPJ, NOME, CPF, DTLAN) VALUES (" + std::to_string(pk) + ", 0, " +
                             std::to_string(codigo) + ", 2, 7, 'Prefeitura de Teste', '12.345.678/0001-95', 'MARIA', "
                             "'12345678901', '" + dtlan + "')");
    }
    // Inserts one document. The same key text goes to PROCLIC and COD_DOC, so documents of
    // different kinds with an equal key appear under one process, and CODIGO repeats the primary
    // key.
    void Doc(int pk, int lote, const std::string& tipo, const std::string& chave, const std::string& status,
             const std::string& json = "{}", const std::string& mensagem = "", const std::string& protocolo = "") {
        db::Query q(con);
        q.SetSQL("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, CODIGO, "
                 "PROCLIC, COD_DOC, STATUS, JSON, MENSAGEM, PROTOCOLO, DTSTATUS) VALUES (:PK, 0, :L, :T, :PK, :C, :C, :S, "
                 ":J, :M, :P, '2026-03-02 10:00:00')");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("L").SetInteger(lote);
        q.ParamByName("T").SetString(tipo);
        q.ParamByName("C").SetString(chave);
        q.ParamByName("S").SetString(status);
        // The text is stored as bytes with no check of its content, which lets a test save a
        // document whose JSON is not valid JSON.
        q.ParamByName("J").SetBytes(json);
        // An empty message or protocol is stored as NULL, not as an empty string. A test that
        // needs a real empty string has to write it with its own UPDATE.
        if (mensagem.empty()) q.ParamByName("M").SetNull(); else q.ParamByName("M").SetString(mensagem);
        if (protocolo.empty()) q.ParamByName("P").SetNull(); else q.ParamByName("P").SetString(protocolo);
        q.ExecSQL();
    }
    // Builds the batch list's module with the permission callbacks always granting, so the
    // enabling of the menu depends on the documents alone. The send and query callbacks append
    // what they receive to the fixture's lists.
    std::unique_ptr<TDmMuraveFase4> Modulo() {
        TContextoLotesFase4 c;
        c.conexao = &con;
        c.particao = 0;
        c.podeOuAvisa = [](const std::string&, const std::string&) { return true; };
        c.podeEnviar = [] { return true; };
        c.enviaDocumentos = [this](const std::vector<int64_t>& k, const std::string&, const std::string&) {
            enviados.insert(enviados.end(), k.begin(), k.end());
        };
        c.consultaProtocolos = [this](const std::vector<std::string>& p, const std::string&, const std::string&) {
            consultados.insert(consultados.end(), p.begin(), p.end());
        };
        return std::make_unique<TDmMuraveFase4>(std::move(c));
    }
    TJanelasLotesFase4 Janelas() {
        TJanelasLotesFase4 j;
        // An empty optional means a cancelled login and a filled one carries the credentials. The
        // windows are expected to stop the action on the empty one.
        j.pedeLogin = [this]() -> std::optional<TLoginEnvio> {
            ++logins;
            if (!loginOk) return std::nullopt;
            return TLoginEnvio{"contador@municipio.example", "senha"};
        };
        j.abreManutencao = [this](std::int64_t lote) { abertos.push_back(lote); };
        return j;
    }
    TServicosDocumentoLote Servicos() {
        TServicosDocumentoLote s;
        s.podeEnviar = [] { return true; };
        s.enviaDocumento = [this](std::int64_t d, const std::string&, const std::string&) { enviados.push_back(d); };
        s.consultaProtocolo = [this](const std::string& p, const std::string&, const std::string&) {
            consultados.push_back(p);
        };
        s.pedeLogin = [this]() -> std::optional<TLoginEnvio> {
            ++logins;
            if (!loginOk) return std::nullopt;
            return TLoginEnvio{"contador@municipio.example", "senha"};
        };
        // Records message, document and whether the manual mark was offered, and ignores the
        // marking callback. Nothing is marked through this version; the test that needs the real
        // dialog replaces it.
        s.abreInformacoes = [this](QWidget*, const std::string& m, std::int64_t d, bool manual,
                                   std::function<void(std::int64_t)>) { informacoes.push_back({m, d, manual}); };
        return s;
    }
    // The model index of a field's column in a grid, at a row.
    static QModelIndex Indice(shell::relatorios::TDBGrid* g, int linha, const std::string& campo) {
        // Starts at -1 so that the first visible column becomes 0. The model is addressed by
        // visible columns: in a grid with A, a hidden B and C, field C is model column 1.
        int n = -1;
        // A hidden column stops at the first operand, so it does not advance n; for a visible one
        // the comma operator counts first and then compares the name.
        for (const auto& c : g->Colunas())
            if (c.visivel && (++n, c.campo == campo)) return g->model()->index(linha, n);
        // An unknown or hidden field gives an invalid index, whose data reads as empty, so a wrong
        // field name shows up as a failed comparison and not as a crash.
        return {};
    }
    // Finds a row by content, so that a test need not assume the order of the grid. It returns -1
    // when no row has the value.
    static int LinhaDoCampo(shell::relatorios::TDBGrid* g, const std::string& campo, const std::string& valor) {
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (Indice(g, r, campo).data().toString().toStdString() == valor) return r;
        return -1;
    }
    // The focus is part of the selection: in the document windows the popup goes by the focused
    // grid, so setting the current row alone would leave its actions disabled.
    static void Seleciona(shell::relatorios::TDBGrid* g, int linha) {
        g->setFocus();
        g->setCurrentIndex(g->model()->index(linha, 0));
    }
};

}  // namespace

// One pass over the batch list with two batches of different content. Batch 1 has an invalid, a
// received and a manually marked document of process 000123/26; batch 2 has a generated and a
// rejected one of 000124/26. The expected colours, menu states and opened batches all follow from
// these five rows.
TEST_F(TelasLotes, ListaDeLotes) {
    Lote(1, 1, "2026-03-01 10:00:00");
    Lote(2, 2, "2026-03-02 10:00:00");
    Doc(10, 1, "Edital", "000123/26", "Invalido");
    Doc(11, 1, "Licitacao", "000123/26", "Recebido", "{}", "", "P-11");
    Doc(12, 1, "Ata", "000123/26", "Manual");
    Doc(20, 2, "Edital", "000124/26", "Gerado");
    Doc(21, 2, "Licitacao", "000124/26", "Rejeitado");
    // The module is declared before the window that works on it, so it is destroyed after the
    // window.
    auto dm = Modulo();
    TFrmMuraveFase4 f(DefinicaoTelaLotesFase4(), ModuloListaLotesFase4(*dm, Janelas()));
    EXPECT_EQ(f.windowTitle().toStdString(), "MURAVE Nova Fase IV - Prestação de contas");
    EXPECT_EQ(f.Paginas()->currentIndex(), 0);
    EXPECT_EQ(f.Paginas()->tabText(1).toStdString(), "Por Licitação");
    ASSERT_EQ(f.DBGrid1()->model()->rowCount(), 2);
    EXPECT_EQ(f.dbgrdLicMestre()->model()->rowCount(), 2);
    EXPECT_EQ(f.cbbEntidade()->count(), 1);
    // The only company is listed but not chosen: -1 means that no entity filter is set when the
    // window opens.
    EXPECT_EQ(f.cbbEntidade()->currentIndex(), -1);
    EXPECT_EQ(f.cbbAmbiente()->currentText().toStdString(), "Todos");
    // The date filter shows this text while it has no date.
    EXPECT_EQ(f.dtedtGeracao()->text().toStdString(), "00/00/0000");
    // colours of the batch grid by column, of the by-process grids by value
    EXPECT_EQ(f.PintorLotes()->Cor(Indice(f.DBGrid1(), 0, "INVALIDO")), kVermelho);
    EXPECT_EQ(f.PintorLotes()->Cor(Indice(f.DBGrid1(), 0, "RECEBIDO")), kAmbar);
    EXPECT_EQ(f.PintorLotes()->Cor(Indice(f.DBGrid1(), 0, "ARMAZENADO")), kVerde);
    EXPECT_EQ(f.PintorLotes()->Cor(Indice(f.DBGrid1(), 0, "GERADO")), QColor(Qt::black));
    // The row is looked up by process because the order of this grid is not part of what is
    // tested.
    const int p123 = LinhaDoCampo(f.dbgrdLicMestre(), "PROCESSO", "000123/26");
    ASSERT_GE(p123, 0);
    EXPECT_EQ(f.PintorMestre()->Cor(Indice(f.dbgrdLicMestre(), p123, "EDITAL")), kVermelho);
    EXPECT_EQ(f.PintorMestre()->Cor(Indice(f.dbgrdLicMestre(), p123, "LICITACAO")), kAmbar);
    // The column shows a count, not a status, so it stays black. The count also shows that a
    // document with status Manual is reckoned as stored.
    EXPECT_EQ(f.PintorMestre()->Cor(Indice(f.dbgrdLicMestre(), p123, "ATAS")), QColor(Qt::black));
    EXPECT_EQ(Indice(f.dbgrdLicMestre(), p123, "ATAS").data().toString().toStdString(), "1 (1 armazenado(s))");

    // the action menu on the first batch: it holds the received document, the other the generated one
    Seleciona(f.DBGrid1(), 0);
    // The enabled states are worked out when the menu is about to open, so this call has to come
    // before each reading of the actions, and again after the current row changes.
    f.pmAtualizarPopup();
    EXPECT_TRUE(f.AcaoAtualizarSelecionado()->isEnabled());
    EXPECT_TRUE(f.AcaoAtualizarTodos()->isEnabled());
    // Batch 1 has nothing generated, so sending the selected batch is off; sending all stays on
    // because of document 20 in batch 2.
    EXPECT_FALSE(f.AcaoEnviarSelecionado()->isEnabled());
    EXPECT_TRUE(f.AcaoEnviarTodos()->isEnabled());
    f.Selecionado1Click();
    // Of the three documents of batch 1 just the received one is queried, and by its protocol, not
    // by its key.
    EXPECT_EQ(consultados, (std::vector<std::string>{"P-11"}));
    Seleciona(f.DBGrid1(), 1);
    f.pmAtualizarPopup();
    EXPECT_TRUE(f.AcaoEnviarSelecionado()->isEnabled());
    EXPECT_FALSE(f.AcaoAtualizarSelecionado()->isEnabled());
    f.EnviarSelecionado1Click();
    // Document 21 of the same batch is left out: it was rejected, and the send takes the generated
    // one.
    EXPECT_EQ(enviados, (std::vector<std::int64_t>{20}));

    // the batch with a received document is not deleted; "Visualizar" opens the current batch
    Seleciona(f.DBGrid1(), 0);
    f.RzBitBtnExcluirClick();
    ASSERT_GE(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Não é possivel excluir lotes com documentos já recebidos");
    f.RzBitBtnAlterarClick();
    EXPECT_EQ(abertos, (std::vector<std::int64_t>{1}));
    // on "Por Licitação" the document row's batch
    f.Paginas()->setCurrentIndex(1);
    const int p124 = LinhaDoCampo(f.dbgrdLicMestre(), "PROCESSO", "000124/26");
    ASSERT_GE(p124, 0);
    Seleciona(f.dbgrdLicMestre(), p124);
    // The lower grid follows the current process: 000124/26 has documents 20 and 21, so two rows.
    EXPECT_EQ(f.dbgrdLicDetalhe()->model()->rowCount(), 2);
    // The painter of the upper grid serves the lower one too. The first row is the generated
    // document, hence black.
    EXPECT_EQ(f.PintorMestre()->Cor(Indice(f.dbgrdLicDetalhe(), 0, "STATUS")), QColor(Qt::black));
    f.RzBitBtnAlterarClick();
    // Opened through a document's row, the batch is still given by its own key: document 20 or 21
    // leads to batch 2.
    EXPECT_EQ(abertos, (std::vector<std::int64_t>{1, 2}));

    // a batch number that is not a number: the search stops with the message, the list stays
    f.edtCodigo()->setText("x");
    dialogos.Limpa();
    f.btnPesquisarClick();
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    // The message must quote what was typed, so the text is searched together with its quotation
    // marks.
    EXPECT_NE(dialogos.Ultimo().texto.find("'x'"), std::string::npos);
    f.btnLimparFiltrosClick();
    EXPECT_TRUE(f.edtCodigo()->text().isEmpty());

    // The captures come last because they need the window shown. They go to the build folder for a
    // person to look at, and the test checks no more than that each was written.
    f.Paginas()->setCurrentIndex(0);
    f.resize(1200, 600);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/lotes_fase4.png")));
    f.Paginas()->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/lotes_fase4_licitacao.png")));
}

// The maintenance window with a batch of one kind. Its three documents differ in what decides the
// actions: 10 is rejected with a protocol, 11 is invalid without one and has text that is not
// JSON, 12 is generated with neither message nor protocol.
TEST_F(TelasLotes, ManutencaoDeUmLoteSoDeAjustes) {
    Lote(1, 1, "2026-03-01 10:00:00");
    Doc(10, 1, "Ajuste", "12", "Rejeitado", "{\"numero\":12,\"itens\":[1,2]}", "Documento Já Foi Informado Anteriormente",
        "P-10");
    Doc(11, 1, "Ajuste", "13", "Invalido", "não é json", "Ja foi informado anteriormente");
    Doc(12, 1, "Ajuste", "14", "Gerado");
    TManutencaoLotes lotes(con, DefinicaoLotesFase4(), [](const std::string&, const std::string&) { return true; }, 0);
    TFrmMuraveFase4Manutencao f(DefinicaoManutencaoFase4(), lotes, Servicos());
    // A key with no batch throws, and the same window can still load an existing batch afterwards.
    EXPECT_THROW(f.CarregarLote(99), std::runtime_error);
    f.CarregarLote(1);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle().toStdString(), "MURAVE Nova Fase IV - Manutenção");
    EXPECT_EQ(f.Paginas()->currentIndex(), 0);
    EXPECT_EQ(f.Campo("CODIGO")->text().toStdString(), "1");
    EXPECT_EQ(f.Campo("EMPRESA_NOME")->text().toStdString(), "Prefeitura de Teste");
    // The kinds are numbered Editais 0, Licitações 1, Atas 2, Ajustes 3 and Empenhos 4, and a kind
    // without documents has no visible tab. Pages are numbered one higher because "Dados" is page
    // 0, so kind 3 is reached with page index 4.
    for (size_t t = 0; t < 5; ++t) EXPECT_EQ(f.AbaVisivel(t), t == 3) << t;
    auto* g = f.Grades()[3];
    EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "Código de Ajuste");
    EXPECT_EQ(f.Grades()[0]->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "Código Documento");
    ASSERT_EQ(g->model()->rowCount(), 3);
    const int rej = LinhaDoCampo(g, "STATUS", "Rejeitado"), inv = LinhaDoCampo(g, "STATUS", "Invalido"),
              ger = LinhaDoCampo(g, "STATUS", "Gerado");
    // The cell holds the number 2; the painter supplies the text the user reads, so it is asked
    // directly instead of the model.
    EXPECT_EQ(f.Pintor(3)->Texto(Indice(g, rej, "AMBIENTE")), "2 - Produção");
    EXPECT_EQ(f.Pintor(3)->Cor(Indice(g, rej, "STATUS")), kVermelho);
    EXPECT_FALSE(f.Pintor(3)->MostraImagem(Indice(g, ger, "MENSAGEM")));
    EXPECT_TRUE(f.Pintor(3)->MostraImagem(Indice(g, rej, "MENSAGEM")));

    // the viewers start hidden; the JSON of the row shows indented, text that is not JSON shows nothing
    f.Paginas()->setCurrentIndex(4);
    EXPECT_FALSE(f.Visor(3)->isVisible());
    Seleciona(g, rej);
    f.BotaoJson(3)->click();
    EXPECT_TRUE(f.Visor(3)->isVisible());
    EXPECT_EQ(f.Visor(3)->toPlainText().toStdString(), TextoJsonVisor("{\"numero\":12,\"itens\":[1,2]}"));
    // The comparison above uses the viewer's own formatting function on both sides. This one
    // states the expected indentation by itself, so a change in that function is noticed.
    EXPECT_NE(f.Visor(3)->toPlainText().toStdString().find("\n  \"numero\": 12"), std::string::npos)
        << f.Visor(3)->toPlainText().toStdString();
    // Changing the row is enough to refresh a viewer that is open; the button is not pressed
    // again. It must come out empty, not with the JSON of the row before.
    Seleciona(g, inv);
    EXPECT_TRUE(f.Visor(3)->toPlainText().isEmpty());

    // the popup by the focused row; a rejected row cannot be sent again, a generated one without protocol can
    struct Caso {
        int linha;
        bool enviar, atualizar;
    };
    // The rejected row has a protocol, so its status can be queried but it cannot be sent. The
    // invalid row has neither action. The generated row has no protocol, so it can be sent and not
    // queried.
    for (const Caso& c : {Caso{rej, false, true}, Caso{inv, false, false}, Caso{ger, true, false}}) {
        Seleciona(g, c.linha);
        f.pmDocumentosPopup();
        EXPECT_EQ(f.AcaoEnviarDocumento()->isEnabled(), c.enviar) << c.linha;
        EXPECT_EQ(f.AcaoAtualizarStatus()->isEnabled(), c.atualizar) << c.linha;
    }
    Seleciona(g, ger);
    f.ConsultarProtocolo1Click();  // a generated row: nothing even after the login
    // The login is asked before the row's state is judged, so it counts even when nothing is
    // queried.
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(consultados.empty());
    f.EnviarDocumento1Click();
    EXPECT_EQ(enviados, (std::vector<std::int64_t>{12}));
    Seleciona(g, rej);
    // Called directly, as if the disabled menu entry had been used: the action checks the row
    // again and sends nothing, so the list keeps its one key.
    f.EnviarDocumento1Click();
    EXPECT_EQ(enviados.size(), 1u);
    f.ConsultarProtocolo1Click();
    EXPECT_EQ(consultados, (std::vector<std::string>{"P-10"}));
    loginOk = false;  // a cancelled login ends the action
    f.ConsultarProtocolo1Click();
    EXPECT_EQ(consultados.size(), 1u);

    // the message cell: the manual mark only for the rejected row; an empty message ignores the click
    f.dbgrdCellClick(g, Indice(g, ger, "MENSAGEM"));
    EXPECT_TRUE(informacoes.empty());
    // The invalid document is clicked first and the rejected one second, so they are entries 0 and
    // 1 below. Both messages contain the phrase that leads to the manual mark; the status is what
    // keeps the mark away from the first.
    f.dbgrdCellClick(g, Indice(g, inv, "MENSAGEM"));
    f.dbgrdCellClick(g, Indice(g, rej, "MENSAGEM"));
    ASSERT_EQ(informacoes.size(), 2u);
    EXPECT_FALSE(informacoes[0].manual);
    EXPECT_TRUE(informacoes[1].manual);
    EXPECT_EQ(informacoes[1].doc, 10);
    EXPECT_EQ(informacoes[1].mensagem, "Documento Já Foi Informado Anteriormente");
    f.dbgrdCellClick(g, Indice(g, rej, "STATUS"));  // another column: nothing
    EXPECT_EQ(informacoes.size(), 2u);
}

// The texts of both windows: title panel, pages, grid columns, the header fields of "Dados" with their
// values, the disabled entity search, the popup and the buttons.
TEST_F(TelasLotes, TextosDaManutencaoEDaBusca) {
    // Key 1 with code 4: CarregarLote takes the key, while the "CODIGO" field must show "4".
    Lote(1, 4, "2026-03-01 10:00:00");
    Doc(10, 1, "Edital", "000123/26", "Gerado");
    TManutencaoLotes lotes(con, DefinicaoLotesFase4(), [](const std::string&, const std::string&) { return true; }, 0);
    TFrmMuraveFase4Manutencao f(DefinicaoManutencaoFase4(), lotes, Servicos());
    f.CarregarLote(1);
    // Reads the captions from the model in column order, so both a changed text and a changed
    // position make a comparison fail.
    auto titulos = [](shell::relatorios::TDBGrid* g) {
        std::vector<std::string> r;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            r.push_back(g->model()->headerData(c, Qt::Horizontal).toString().toStdString());
        return r;
    };
    EXPECT_EQ(f.findChild<QLabel*>("pnlTitulo")->text().toStdString(),
              "Manutenção de prestação de contas Nova Fase IV - MURAVE");
    std::vector<std::string> abas;
    for (int i = 0; i < f.Paginas()->count(); ++i) abas.push_back(f.Paginas()->tabText(i).toStdString());
    EXPECT_EQ(abas, (std::vector<std::string>{"Dados", "Editais", "Licitações", "Atas", "Ajustes", "Empenhos"}));
    const std::vector<std::string> colunas = {"Código",    "Código Documento", "Licitação", "Ambiente", "Data Envio",
                                              "Protocolo", "Data Status",      "Status",    "Info."};
    // The five grids share one list of captions except for the second column, which for kind 3
    // names the agreement code.
    for (size_t t = 0; t < 5; ++t) {
        auto esperado = colunas;
        if (t == 3) esperado[1] = "Código de Ajuste";
        EXPECT_EQ(titulos(f.Grades()[t]), esperado) << t;
    }
    // the header: each group's labels over their fields, in order, with the batch's values
    std::vector<std::string> grupos, rotulos;
    // findChildren returns the children in the order they were added, so the two lists check the
    // sequence of groups and labels as well as their texts. A disabled label gets " (off)"
    // appended, which is how the inactive [F2] hint is recognised.
    for (auto* gb : f.findChildren<QGroupBox*>()) {
        grupos.push_back(gb->title().toStdString());
        for (auto* l : gb->findChildren<QLabel*>())
            rotulos.push_back(l->text().toStdString() + (l->isEnabled() ? "" : " (off)"));
    }
    EXPECT_EQ(grupos, (std::vector<std::string>{"Geração", "Entidade QVOR"}));
    EXPECT_EQ(rotulos, (std::vector<std::string>{"Código *", "Usuário", "CPF", "Data de Geração", "Entidade QVOR *",
                                                 "Razão Social", "CNPJ", "[F2] Consultar (off)"}));
    // Values as shown, not as stored: the date saved as 2026-03-01 10:00:00 must appear day first.
    const std::vector<std::pair<const char*, const char*>> valores = {
        {"CODIGO", "4"},       {"NOME", "MARIA"},      {"CPF", "12345678901"},
        {"DTLAN", "01/03/2026 10:00:00"}, {"EMPRESA", "7"}, {"EMPRESA_NOME", "Prefeitura de Teste"},
        {"EMPRESA_CNPJ", "12.345.678/0001-95"}};
    for (const auto& [campo, valor] : valores) {
        // An assertion because the next lines dereference the field; an unknown name would
        // otherwise end the whole program.
        ASSERT_NE(f.Campo(campo), nullptr) << campo;
        EXPECT_EQ(f.Campo(campo)->text().toStdString(), valor) << campo;
        EXPECT_TRUE(f.Campo(campo)->isReadOnly()) << campo;
    }
    auto* busca = f.findChild<QToolButton*>("btnBuscaEMPRESA");
    ASSERT_NE(busca, nullptr);
    EXPECT_FALSE(busca->isEnabled());
    std::vector<std::string> menu;
    for (auto* a : f.pmDocumentos()->actions()) menu.push_back(a->text().toStdString());
    EXPECT_EQ(menu, (std::vector<std::string>{"&Atualizar Status", "&Enviar Documento"}));
    EXPECT_EQ(f.BotaoJson(0)->text().toStdString(), "&JSON");
    EXPECT_NE(f.findChild<QPushButton*>("BtnSair"), nullptr);
    EXPECT_EQ(f.findChild<QPushButton*>("BtnSair")->text().toStdString(), "&Sair");

    // The search window is built over a table with no rows, since its texts do not depend on data.
    db::MemTable t("mmtblBuscaLotes");
    TFrmMuraveFase4BuscaLote b(DefinicaoBuscaLoteFase4(), t, con, DefinicaoLotesFase4(), 0, Servicos());
    EXPECT_EQ(b.findChild<QLabel*>("pnlTitulo")->text().toStdString(), "Busca de lotes da Nova Fase IV - MURAVE");
    EXPECT_EQ(titulos(b.Grades()[0]),
              (std::vector<std::string>{"Lote de Envio", "Código", "Código de Ajuste", "Ambiente", "Data Envio",
                                        "Protocolo", "Data Status", "Status", "Info."}));
    EXPECT_EQ(b.findChild<QPushButton*>("BtnSair")->text().toStdString(), "&Sair");
}

// Showing the window again opens it on "Dados" with the viewers hidden; the viewer's text is searched from
// the field beside the "&JSON" button, shown with the viewer.
TEST_F(TelasLotes, VisorJsonAoReabrirEProcura) {
    // The word searched for occurs once in the JSON, so the selection found below can come from a
    // single place.
    Lote(1, 1, "2026-03-01 10:00:00");
    Doc(10, 1, "Ajuste", "12", "Gerado", "{\"numero\":12,\"objeto\":\"papel\",\"itens\":[1,2]}");
    TManutencaoLotes lotes(con, DefinicaoLotesFase4(), [](const std::string&, const std::string&) { return true; }, 0);
    TFrmMuraveFase4Manutencao f(DefinicaoManutencaoFase4(), lotes, Servicos());
    f.CarregarLote(1);
    f.show();
    QApplication::processEvents();
    f.Paginas()->setCurrentIndex(4);
    // The number at the end of the object name is that of the kind, so this is the search field
    // beside the viewer of Ajustes.
    auto* procura = f.findChild<QLineEdit*>("edtProcurar3");
    ASSERT_NE(procura, nullptr);
    EXPECT_FALSE(procura->isVisibleTo(&f));
    f.BotaoJson(3)->click();
    EXPECT_TRUE(f.Visor(3)->isVisible());
    EXPECT_TRUE(procura->isVisibleTo(&f));
    procura->setText(QStringLiteral("papel"));
    // Emits the edit's signal by name, which starts the search as Enter would but without the
    // focus a key event needs.
    QMetaObject::invokeMethod(procura, "returnPressed");
    // A match is shown as the viewer's selection, so the selected text tells that the search ran
    // and what it found.
    EXPECT_EQ(f.Visor(3)->textCursor().selectedText().toStdString(), "papel");
    f.hide();
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Paginas()->currentIndex(), 0);
    // isHidden() and not isVisible(): the window is back on page 0, where a viewer on another page
    // is invisible anyway. isHidden() tells that the viewer itself was hidden, so it will not
    // reappear with its page.
    EXPECT_TRUE(f.Visor(3)->isHidden());
    EXPECT_TRUE(procura->isHidden());
}

// The status colour by value, ignoring case; any other value keeps the grid's colour.
TEST(CorDoStatus, PorValorSemCaixa) {
    const QColor preto(Qt::black);
    // An empty optional differs from black: it leaves the colour to the grid, while "Gerado" sets
    // black explicitly. Case is ignored but accents are not, so "Inválido" is no known status
    // although "Invalido" is.
    const std::vector<std::pair<const char*, std::optional<QColor>>> casos = {
        {"Gerado", preto},         {"GERADO", preto},        {"Recebido", kAmbar},    {"recebido", kAmbar},
        {"Invalido", kVermelho},   {"Rejeitado", kVermelho}, {"REJEITADO", kVermelho}, {"Armazenado", kVerde},
        {"Manual", kVerde},        {"manual", kVerde},       {"Validado", std::nullopt}, {"", std::nullopt},
        {"Inválido", std::nullopt}};
    for (const auto& [status, cor] : casos) EXPECT_EQ(CorStatusDocumento(status), cor) << status;
}

// A message of blanks, as an empty one, shows no image and its cell opens nothing, in both windows.
TEST_F(TelasLotes, MensagemEmBrancoSemImagem) {
    Lote(1, 1, "2026-03-01 10:00:00");
    Doc(10, 1, "Ajuste", "12", "Rejeitado", "{}", "x", "P-10");
    Doc(11, 1, "Ajuste", "13", "Recebido", "{}", "x", "P-11");
    // Doc would turn an empty message into NULL, so the empty string is written here. The second
    // document gets two blanks, the other form of a message with nothing to show.
    con.ExecuteImmediate("UPDATE ZMV_FASE4_LOTE_DOC SET MENSAGEM = '' WHERE PK_ZMV_FASE4_LOTE_DOC = 10");
    con.ExecuteImmediate("UPDATE ZMV_FASE4_LOTE_DOC SET MENSAGEM = '  ' WHERE PK_ZMV_FASE4_LOTE_DOC = 11");
    TManutencaoLotes lotes(con, DefinicaoLotesFase4(), [](const std::string&, const std::string&) { return true; }, 0);
    TFrmMuraveFase4Manutencao f(DefinicaoManutencaoFase4(), lotes, Servicos());
    f.CarregarLote(1);
    db::MemTable t("mmtblBuscaLotes");
    {
        // The copy is made in its own block, so the query is gone before the window opens; the
        // table keeps the rows. Both the document and the batch have a CODIGO, hence the alias
        // CODIGO_LOTE for the batch's.
        db::Query q(con);
        q.SetSQL("SELECT D.PK_ZMV_FASE4_LOTE_DOC, D.CODIGO, D.STATUS, D.PROTOCOLO, D.MENSAGEM, E.AMBIENTE, "
                 "E.CODIGO AS CODIGO_LOTE FROM ZMV_FASE4_LOTE_DOC D INNER JOIN ZMV_FASE4_LOTE_ENVIO E "
                 "ON E.PK_ZMV_FASE4_LOTE_ENVIO = D.FK_ZMV_FASE4_LOTE_ENVIO ORDER BY D.PK_ZMV_FASE4_LOTE_DOC");
        q.Open();
        t.CopyFrom(q);
    }
    TFrmMuraveFase4BuscaLote b(DefinicaoBuscaLoteFase4(), t, con, DefinicaoLotesFase4(), 0, Servicos());
    // The two windows are of different types, so each is cast to their common base to let one loop
    // serve both. The documents are on grid 3 in the maintenance window and on the single grid 0
    // in the search window.
    for (auto [janela, g, pintor] : {std::tuple{static_cast<TJanelaDocumentosLote*>(&f), f.Grades()[3], f.Pintor(3)},
                                     std::tuple{static_cast<TJanelaDocumentosLote*>(&b), b.Grades()[0], b.Pintor(0)}}) {
        ASSERT_EQ(g->model()->rowCount(), 2);
        for (int r = 0; r < 2; ++r) {
            EXPECT_FALSE(pintor->MostraImagem(Indice(g, r, "MENSAGEM"))) << r;
            janela->dbgrdCellClick(g, Indice(g, r, "MENSAGEM"));
        }
    }
    EXPECT_TRUE(informacoes.empty());
}

// The "Ambiente" cell by the batch's environment number.
TEST(AmbienteDoDocumento, TextoPeloNumero) {
    // Environments 1 and 2 have a text. Any other number, and a value that is null, gives an empty
    // cell.
    const std::vector<std::pair<db::Value, const char*>> casos = {
        {db::Value(std::int64_t{1}), "1 - Homologação"}, {db::Value(std::int64_t{2}), "2 - Produção"},
        {db::Value(std::int64_t{0}), ""}, {db::Value(std::int64_t{3}), ""}, {db::Value{}, ""}};
    for (const auto& [v, texto] : casos) EXPECT_EQ(TextoAmbienteDocumento(v), texto);
}

// Here the real information dialog is used and the mark is followed to the database: click on the
// cell, press the manual button, confirm, then read the stored status and the grid.
TEST_F(TelasLotes, MarcaManualPeloDialogoDeInformacoes) {
    Lote(1, 1, "2026-03-01 10:00:00");
    Doc(10, 1, "Edital", "000123/26", "Rejeitado", "{}", "[b]Erro:[/b] já foi informado anteriormente", "P-10");
    TManutencaoLotes lotes(con, DefinicaoLotesFase4(), [](const std::string&, const std::string&) { return true; }, 0);
    auto s = Servicos();
    // Takes just this callback from the real services; sending, querying and login remain the
    // recording ones.
    s.abreInformacoes = ServicosDocumentoFase4((inst.Root() / "MURAVE.INI").string()).abreInformacoes;
    TFrmMuraveFase4Manutencao f(DefinicaoManutencaoFase4(), lotes, s);
    f.CarregarLote(1);
    auto* g = f.Grades()[0];
    // The answer is queued before the dialog opens, because the confirmation of the mark is asked
    // while the cell click below is still running.
    dialogos.Responde(ui::ResultadoModal::Sim);
    bool visivel = false;
    std::string texto;
    // The cell click does not return until the dialog is closed, so the work on it is queued first
    // and runs in the dialog's event loop. Visibility and text are copied out there because the
    // dialog may no longer exist when the expectations are reached.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFrmMuraveFase4Informacoes*>(QApplication::activeModalWidget());
        if (!d) return;
        visivel = d->BotaoManual()->isVisibleTo(d);
        texto = d->Texto()->toPlainText().toStdString();
        d->BotaoManual()->click();
        d->accept();
    });
    f.dbgrdCellClick(g, Indice(g, 0, "MENSAGEM"));
    EXPECT_TRUE(visivel);
    // the BBCode as rich text, no mark-up left
    EXPECT_NE(texto.find("já foi informado anteriormente"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("[b]"), std::string::npos) << texto;
    db::Query q(con);
    // A fresh query shows that the status was saved; the check after it shows that the open grid
    // was refreshed too.
    q.SetSQL("SELECT STATUS FROM ZMV_FASE4_LOTE_DOC WHERE PK_ZMV_FASE4_LOTE_DOC = 10");
    q.Open();
    EXPECT_EQ(q.FieldByName("STATUS").AsString(), "Manual");
    EXPECT_EQ(Indice(g, 0, "STATUS").data().toString().toStdString(), "Manual");
}

// The font colours of the Fase 4 batch list: the batch grid by the column, the by-process grids by the
// value of the status columns.
TEST(CoresLotesFase4, PorColunaEPorValor) {
    // Each grid has its own rule. In the batch grid the column decides and the cell, a count such
    // as "3", does not matter. In the by-process grids the value decides, but just in status
    // columns: "Armazenado" under ATAS and "Rejeitado" under PROTOCOLO stay black.
    const QColor preto(Qt::black);
    const std::vector<std::pair<const char*, QColor>> lotes = {
        {"INVALIDO", kVermelho}, {"REJEITADO", kVermelho}, {"RECEBIDO", kAmbar}, {"ARMAZENADO", kVerde},
        {"GERADO", preto},       {"VALIDADO", preto},      {"CODIGO", preto}};
    for (const auto& [campo, cor] : lotes) EXPECT_EQ(CorGradeLotesFase4(campo, "3"), cor) << campo;
    // "Validado" is green in these grids, while CorStatusDocumento has no colour for it and the
    // VALIDADO column of the batch grid is black. The three must not be merged into one table.
    const std::vector<std::pair<const char*, QColor>> valores = {
        {"Invalido", kVermelho}, {"rejeitado", kVermelho}, {"Recebido", kAmbar}, {"Armazenado", kVerde},
        {"MANUAL", kVerde},      {"Validado", kVerde},     {"Gerado", preto},    {"", preto}};
    for (const char* campo : {"EDITAL", "LICITACAO", "STATUS"})
        for (const auto& [valor, cor] : valores) EXPECT_EQ(CorGradeLicitacaoFase4(campo, valor), cor) << campo << " " << valor;
    EXPECT_EQ(CorGradeLicitacaoFase4("ATAS", "Armazenado"), preto);
    EXPECT_EQ(CorGradeLicitacaoFase4("PROTOCOLO", "Rejeitado"), preto);
}

TEST(MarcaManual, TextoEStatus) {
    struct Caso {
        const char* mensagem;
        const char* status;
        bool oferece;
    };
    // The message has to contain the phrase, not equal it, so the final full stop does no harm;
    // case and accents are ignored. The status must match exactly: "rejeitado" offers no mark, and
    // neither does a message with part of the phrase.
    for (const Caso& c : {Caso{"Documento já foi informado anteriormente.", "Rejeitado", true},
                          Caso{"JÁ FOI INFORMADO ANTERIORMENTE", "Rejeitado", true},
                          Caso{"ja foi informado anteriormente", "Rejeitado", true},
                          Caso{"ja foi informado anteriormente", "Invalido", false},
                          Caso{"ja foi informado anteriormente", "rejeitado", false},
                          Caso{"já foi informado", "Rejeitado", false}})
        EXPECT_EQ(OfereceMarcaManual(c.mensagem, c.status, "ja foi informado anteriormente", "Rejeitado"), c.oferece)
            << c.mensagem << " / " << c.status;
}

// The search window over two documents with the same key in one batch: one to send, and one whose
// message and status would offer the manual mark in the maintenance window.
TEST_F(TelasLotes, BuscaDeLotesDeUmRegistro) {
    // Key 1 and code 5 differ so that the "Lote de Envio" column can be seen to show the code.
    Lote(1, 5, "2026-03-01 10:00:00");
    Doc(10, 1, "Edital", "000123/26", "Gerado");
    Doc(11, 1, "Edital", "000123/26", "Rejeitado", "{}", "ja foi informado anteriormente", "P-11");
    db::MemTable t("mmtblBuscaLotes");
    {
        db::Query q(con);
        q.SetSQL("SELECT D.PK_ZMV_FASE4_LOTE_DOC, D.CODIGO, D.COD_AJUSTE, D.PROTOCOLO, D.DTENVIO, D.STATUS, D.DTSTATUS, "
                 "D.MENSAGEM, E.AMBIENTE, E.CODIGO AS CODIGO_LOTE FROM ZMV_FASE4_LOTE_DOC D INNER JOIN ZMV_FASE4_LOTE_ENVIO E "
                 "ON E.PK_ZMV_FASE4_LOTE_ENVIO = D.FK_ZMV_FASE4_LOTE_ENVIO ORDER BY D.PK_ZMV_FASE4_LOTE_DOC");
        q.Open();
        t.CopyFrom(q);
    }
    // The services are completed before the window is built, because it receives them in its
    // constructor.
    auto s = Servicos();
    // the send changes the document as the service would, then the notice
    s.enviaDocumento = [this](std::int64_t d, const std::string&, const std::string&) {
        enviados.push_back(d);
        // Stores the status and the protocol a successful send would leave, for the document that
        // was asked for.
        con.ExecuteImmediate("UPDATE ZMV_FASE4_LOTE_DOC SET STATUS = 'Recebido', PROTOCOLO = 'P-10' "
                             "WHERE PK_ZMV_FASE4_LOTE_DOC = " + std::to_string(d));
        // The notice comes after the update so that whoever reacts to it reads the new status. The
        // grid works on a copied table, which does not follow the database by itself.
        NotificaLotesAlterados(FaseEnvio::Fase4);
    };
    TFrmMuraveFase4BuscaLote f(DefinicaoBuscaLoteFase4(), t, con, DefinicaoLotesFase4(), 0, s);
    EXPECT_EQ(f.windowTitle().toStdString(), "MURAVE Nova Fase IV - Busca de Lotes");
    auto* g = f.Grades()[0];
    EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "Lote de Envio");
    EXPECT_EQ(Indice(g, 0, "CODIGO_LOTE").data().toString().toStdString(), "5");
    // no focus on the grid: the popup enables nothing
    f.pmDocumentosPopup();
    // The window has just been built and no grid has the focus, so there is no row for the action
    // to work on although the table has two.
    EXPECT_FALSE(f.AcaoEnviarDocumento()->isEnabled());
    Seleciona(g, 0);
    f.pmDocumentosPopup();
    EXPECT_TRUE(f.AcaoEnviarDocumento()->isEnabled());
    f.EnviarDocumento1Click();
    EXPECT_EQ(enviados, (std::vector<std::int64_t>{10}));
    // The row went from Gerado to Recebido without a new search, and its colour followed.
    EXPECT_EQ(Indice(g, 0, "STATUS").data().toString().toStdString(), "Recebido");
    EXPECT_EQ(f.Pintor(0)->Cor(Indice(g, 0, "STATUS")), kAmbar);
    // the search window offers no manual mark
    f.dbgrdCellClick(g, Indice(g, 1, "MENSAGEM"));
    ASSERT_EQ(informacoes.size(), 1u);
    // The document clicked is rejected and carries the very phrase, so it is the window, not the
    // row, that withholds the mark.
    EXPECT_FALSE(informacoes[0].manual);
}

// ---- the Fase 5 batch list ----

namespace {

// Runs a shell command and returns what it wrote to its standard output. If it cannot be started,
// or writes nothing there, the result is empty; the exit status is not reported.
std::string SaidaDe(const std::string& comando) {
    std::string r;
    if (FILE* f = popen(comando.c_str(), "r")) {
        char b[4096];
        size_t n;
        while ((n = fread(b, 1, sizeof b, f)) > 0) r.append(b, n);
        // pclose waits for the command to end, so files it writes are complete when the function
        // returns.
        pclose(f);
    }
    return r;
}

// Agreement C1 of the partner "Associação Esperança" delivered in batch 1 and again in batch 2; batch 3
// holds C1's promotion term refused by the court because an accountability already exists; C2 has no
// document.
class TelasLotesFase5 : public TelasLotes {
protected:
    std::vector<std::string> avisos;
    // Created in SetUp once the rows exist. As a member of the derived class it is destroyed
    // before the connection in the base.
    std::unique_ptr<TDmMuraveFase5> dm;

    void SetUp() override {
        // The base version has to be called explicitly because this one overrides it. It inserts
        // company 7, which the agreements and batches below refer to.
        TelasLotes::SetUp();
        // The rows go in from the referred to the referring: the partner, its entity, the link to
        // agreement C1, then the agreements. C2 is left without partner and type, a bare agreement
        // for the case with no document.
        for (const char* sql : {
                 "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 0, 10, 'Associação Esperança', "
                 "'11.111.111/0001-11')",
                 "INSERT INTO TS_ENTIDADES (PK_TS_ENTIDADES, CODIF) VALUES (1, 10)",
                 "INSERT INTO TS_ENTIDADE_CONV (CONVENIO, CODIF, FK_TS_ENTIDADES) VALUES ('C1', 10, 1)",
                 "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, NUMCONV, EMPRESA, FK_CODIF, EH_AJUSTE_MURAVE_F5, "
                 "TIPO_AJUSTE_MURAVE_F5, CODAJUSTE_MURAVE_F5, ESPECIF, DATA, DTVENC) VALUES (1, 0, 'C1', '1/2026', 7, 1, "
                 "'S', 'Convênio', 'AJ-1', 'Merenda escolar', '2026-01-10', '2026-12-31')",
                 "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, NUMCONV, EMPRESA, EH_AJUSTE_MURAVE_F5, DATA) VALUES "
                 "(2, 0, 'C2', '2/2026', 7, 'S', '2026-02-01')",
             })
            con.ExecuteImmediate(sql);
        // The dates rise with the numbers, so batch 2 is the later delivery of what batch 1
        // delivered first, and batch 3 is the latest of all.
        Lote5(1, "2026-02-01 10:00:00");
        Lote5(2, "2026-03-01 10:00:00");
        Lote5(3, "2026-03-05 10:00:00");
        // The three messages cover the cases of the message cell: NULL here, blanks in document 21
        // and a text with BBCode in document 31.
        Doc5(11, 1, "Convenio", "Armazenado", "PRT-11", nullptr);
        Doc5(21, 2, "Convenio", "Validado", "PRT-21", "   ");
        Doc5(31, 3, "Termo de Fomento", "Rejeitado", "PRT-31",
             "Recusado: [b]Já existe uma prestação de contas[/b] deste ajuste.");
        TContextoFase5 c;
        c.conexao = &con;
        c.particao = 0;
        c.qel = [] { return nullptr; };
        c.aviso = [this](const std::string& t) { avisos.push_back(t); };
        c.lotes.podeOuAvisa = [](const std::string&, const std::string&) { return true; };
        dm = std::make_unique<TDmMuraveFase5>(std::move(c));
    }
    // The key also serves as the code, so a number seen in a grid can be compared with either.
    // ENTIDADE 7 is the company from the base fixture; EMPRESA holds another number, 77, so that
    // the two cannot be mistaken for each other.
    void Lote5(int pk, const char* dtlan) {
        db::Query q(con);
        q.SetSQL("INSERT INTO ZMV_FASE5_LOTE_ENVIO (PK_ZMV_FASE5_LOTE_ENVIO, DB, CODIGO, AMBIENTE, ENTIDADE, EMPRESA, "
                 "EMPRESA_NOME, NOME, DTLAN) VALUES (:PK, 0, :PK, 1, 7, 77, 'Associação Esperança', 'Ana', :DTLAN)");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("DTLAN").SetString(dtlan);
        q.ExecSQL();
    }
    // Each document is tied to agreement C1, which is why its history gathers documents of
    // different batches. A null pointer stores NULL while a text of blanks is stored as it is,
    // unlike Doc in the base, which takes empty text for NULL.
    void Doc5(int pk, int lote, const char* tipo, const char* status, const char* protocolo, const char* mensagem) {
        db::Query q(con);
        q.SetSQL("INSERT INTO ZMV_FASE5_LOTE_DOC (PK_ZMV_FASE5_LOTE_DOC, DB, FK_ZMV_FASE5_LOTE_ENVIO, TIPO, CODIGO, "
                 "COD_CADCONV, STATUS, PROTOCOLO, MENSAGEM, COD_AJUSTE, DTENVIO, DTSTATUS) VALUES (:PK, 0, :L, :T, 1, "
                 "'C1', :S, :P, :M, 'AJ-1', '2026-03-06 09:00:00', '2026-03-06 10:00:00')");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("L").SetInteger(lote);
        q.ParamByName("T").SetString(tipo);
        q.ParamByName("S").SetString(status);
        q.ParamByName("P").SetString(protocolo);
        if (mensagem) q.ParamByName("M").SetString(mensagem); else q.ParamByName("M").SetNull();
        q.ExecSQL();
    }
    TContextoTelaLotesFase5 Contexto() {
        TContextoTelaLotesFase5 c;
        // The login always counts as cancelled here, so no action of this window can get as far as
        // sending.
        c.pedeLogin = [this]() -> std::optional<TLoginEnvio> {
            ++logins;
            return std::nullopt;
        };
        // The window must pass itself or another widget as owner; that is checked inside the
        // callback because the pointer is of no use later.
        c.abreManutencao = [this](QWidget* dono, std::int64_t lote) {
            EXPECT_NE(dono, nullptr);
            abertos.push_back(lote);
        };
        c.abreInformacoes = [this](QWidget*, const std::string& m, std::int64_t d, bool manual) {
            informacoes.push_back({m, d, manual});
        };
        return c;
    }
};

}  // namespace

// Walks through both pages of the Fase 5 list. It depends on the rows of SetUp: batch 1 replaced
// by batch 2, batch 3 rejected, and an agreement C2 that was never generated.
TEST_F(TelasLotesFase5, ListaPorLoteEPorConvenio) {
    TFrmMuraveFase5 f(*dm, Contexto());
    EXPECT_EQ(f.objectName().toStdString(), "TFrmMuraveFase5");
    EXPECT_EQ(f.windowTitle().toStdString(), "MURAVE Fase V - Prestação de contas");
    EXPECT_EQ(f.Paginas()->tabText(0).toStdString(), "Por Lotes");
    EXPECT_EQ(f.Paginas()->tabText(1).toStdString(), "Por Convênio");
    // The environment and process filters have no control in this window, and their accessors
    // return null; code that also serves Fase 5 has to check before using them.
    EXPECT_EQ(f.cbbAmbiente(), nullptr);
    EXPECT_EQ(f.edtProcesso(), nullptr);
    ASSERT_NE(f.chkOcultarSubstituidos(), nullptr);
    EXPECT_TRUE(f.chkOcultarSubstituidos()->isChecked());
    EXPECT_EQ(f.dtedtGeracao()->text().toStdString(), "00/00/0000");
    for (const char* b : {"RzBitBtnAlterar", "RzBitBtnExcluir", "btnAtualizar", "btnRelatorio"})
        EXPECT_NE(f.findChild<QPushButton*>(QString::fromLatin1(b)), nullptr) << b;
    // the filters under their caption; the toolbar's buttons in their order
    const auto* filtros = f.findChild<QGroupBox*>(QStringLiteral("pnlFiltros"));
    ASSERT_NE(filtros, nullptr);
    EXPECT_EQ(filtros->title().toStdString(), "FILTROS");
    std::vector<std::string> barra;
    // Direct children only, so buttons nested in other containers, such as the filter box, are
    // left out. Their order is the order in which they were added to the window.
    for (const auto* b : f.findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        barra.push_back(b->text().toStdString());
    EXPECT_EQ(barra, (std::vector<std::string>{"&Visualizar", "&Excluir", "&Ações", "&Relatório"}));
    // the substituted batch 1 is hidden; batch 2 rectifies it
    ASSERT_EQ(f.DBGrid1()->model()->rowCount(), 2);
    // The pointer is kept and used again after the new search below, which refills the grid but
    // goes on with the same painter.
    const auto* p = f.PintorLotes();
    // With batch 1 hidden, row 0 is batch 2 and row 1 is batch 3. The first replaces an earlier
    // delivery and is a "Retificação"; the other has nothing before it of its kind and is
    // "Original".
    EXPECT_EQ(p->Texto(Indice(f.DBGrid1(), 0, "SITUACAO_ENVIO")), "Retificação");
    EXPECT_EQ(p->Cor(Indice(f.DBGrid1(), 0, "SITUACAO_ENVIO")), kAmbar);
    EXPECT_EQ(p->Cor(Indice(f.DBGrid1(), 0, "VALIDADO")), kVerde);
    EXPECT_EQ(p->Cor(Indice(f.DBGrid1(), 0, "GERADO")), QColor(Qt::black));
    EXPECT_EQ(p->Texto(Indice(f.DBGrid1(), 1, "SITUACAO_ENVIO")), "Original");
    EXPECT_EQ(p->Cor(Indice(f.DBGrid1(), 1, "SITUACAO_ENVIO")), kVerde);
    EXPECT_EQ(p->Cor(Indice(f.DBGrid1(), 1, "REJEITADO")), kVermelho);
    // The test runs the search after changing the box, and then the third batch appears.
    f.chkOcultarSubstituidos()->setChecked(false);
    f.btnPesquisarClick();
    ASSERT_EQ(f.DBGrid1()->model()->rowCount(), 3);
    // The rows have moved: row 0 is now batch 1, shown in grey as replaced, and batch 3 has gone
    // from row 1 to row 2.
    EXPECT_EQ(p->Texto(Indice(f.DBGrid1(), 0, "SITUACAO_ENVIO")), "Substituído");
    EXPECT_EQ(p->Cor(Indice(f.DBGrid1(), 0, "SITUACAO_ENVIO")), QColor(0x80, 0x80, 0x80));
    // the menu offers nothing: no batch holds a generated or received document
    f.pmAtualizarPopup();
    EXPECT_FALSE(f.AcaoEnviarTodos()->isEnabled() || f.AcaoEnviarSelecionado()->isEnabled() ||
                 f.AcaoAtualizarTodos()->isEnabled() || f.AcaoAtualizarSelecionado()->isEnabled());
    Seleciona(f.DBGrid1(), 2);
    f.RzBitBtnAlterarClick();
    EXPECT_EQ(abertos, (std::vector<std::int64_t>{3}));

    // "Por Convênio": the agreements, the history of the current one, its message images
    f.Paginas()->setCurrentIndex(1);
    ASSERT_EQ(f.dbgrdLicMestre()->model()->rowCount(), 2);
    // C2 comes before C1 in this grid, so the agreement without documents is the current one at
    // first. It shows "Não Gerado" and an empty history.
    EXPECT_EQ(Indice(f.dbgrdLicMestre(), 0, "CONVENIO").data().toString().toStdString(), "C2");
    EXPECT_EQ(Indice(f.dbgrdLicMestre(), 0, "STATUS_MURAVE").data().toString().toStdString(), "Não Gerado");
    EXPECT_EQ(f.dbgrdLicDetalhe()->model()->rowCount(), 0);
    // "Visualizar" without a history row opens the current batch
    f.RzBitBtnAlterarClick();
    // With no document to go by, the button falls back on the batch page's current row, so a
    // second entry is recorded even here.
    EXPECT_EQ(abertos.size(), 2u);
    Seleciona(f.dbgrdLicMestre(), 1);
    // The history runs from the newest batch to the oldest: documents 31, 21 and 11 in rows 0, 1
    // and 2. The replaced delivery is part of it.
    ASSERT_EQ(f.dbgrdLicDetalhe()->model()->rowCount(), 3);
    auto* h = f.dbgrdLicDetalhe();
    EXPECT_EQ(Indice(h, 0, "LOTE_CODIGO").data().toString().toStdString(), "3");
    EXPECT_EQ(f.PintorDetalhe()->Texto(Indice(h, 0, "AMBIENTE")), "1 - Homologação");
    EXPECT_TRUE(f.PintorDetalhe()->MostraImagem(Indice(h, 0, "MENSAGEM")));
    EXPECT_FALSE(f.PintorDetalhe()->MostraImagem(Indice(h, 1, "MENSAGEM")));  // blank
    EXPECT_FALSE(f.PintorDetalhe()->MostraImagem(Indice(h, 2, "MENSAGEM")));  // null
    // A cell without an image ignores the click, so the list stays empty until the row with a real
    // message is clicked.
    f.dbgrdDetalheCellClick(Indice(h, 1, "MENSAGEM"));
    EXPECT_TRUE(informacoes.empty());
    f.dbgrdDetalheCellClick(Indice(h, 0, "MENSAGEM"));
    ASSERT_EQ(informacoes.size(), 1u);
    EXPECT_EQ(informacoes[0].doc, 31);
    EXPECT_TRUE(informacoes[0].manual);  // refused because an accountability already exists
    // The history row now decides: row 1 is document 21, so batch 2 is opened, whatever row the
    // batch page is on.
    Seleciona(h, 1);
    f.RzBitBtnAlterarClick();
    EXPECT_EQ(abertos.back(), 2);

    f.Paginas()->setCurrentIndex(0);
    f.resize(1250, 520);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/lotes_fase5.png")));
    f.Paginas()->setCurrentIndex(1);
    Seleciona(f.dbgrdLicMestre(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/lotes_fase5_convenio.png")));
}

TEST_F(TelasLotesFase5, RelatorioDasPrestacoesDeContas) {
    const std::string pdf = QVOR_TEST_BINARY_DIR "/lotes_fase5_relatorio.pdf";
    // A PDF left by an earlier run would satisfy the check below even if nothing was printed.
    // remove() just returns false when there is no such file.
    std::filesystem::remove(pdf);
    dm->ImprimirRelatorio(pdf);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // The final "-" sends the text to standard output, where SaidaDe collects it, and -layout
    // keeps the words of a line together. Without pdftotext on the machine the text is empty and
    // the expectations fail.
    const std::string texto = SaidaDe("pdftotext -layout '" + pdf + "' -");
    // A mix of fixed captions and data from SetUp. "31/12/2026" is the end date of agreement C1,
    // and PRT-11 belongs to the replaced batch, so the report does not leave that delivery out.
    for (const char* t : {"PRESTAÇÕES DE CONTAS DA MURAVE FASE 5", "Entidade", "Associação Esperança", "CNPJ",
                          "11.111.111/0001-11", "É um Ajuste Murave Fase 5", "Data Envio", "Protocolo",
                          "Código do Ajuste", "Data Status", "Status", "PRT-11", "PRT-31", "Rejeitado", "31/12/2026"})
        EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
    // Renders the first page as a picture for a person to look at; its output is not checked.
    SaidaDe("pdftoppm -f 1 -l 1 -r 70 -png '" + pdf + "' '" QVOR_TEST_BINARY_DIR "/lotes_fase5_relatorio'");
}
