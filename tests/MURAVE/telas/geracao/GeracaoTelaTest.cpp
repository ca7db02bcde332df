// The Fase 4 generation screen offscreen: environment band, entity look-up, a run with findings on the
// real run thread (the screen kept responsive, closing refused meanwhile), the login dialog and the
// information dialog, with the scripted dialog presenter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QStyle>
#include <QTableWidget>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "MURAVE/servicos/uDmMuraveFase4ErroDetalhes.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "MURAVE/telas/geracao/UFrmMuraveFase4Geracao.h"
#include "jsonschema/Validation.h"
#include "platform/db/Connection.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/TestInstallation.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::murave::telas;
using namespace qvor::murave::servicos;

namespace {

// Nothing reads this pointer. What matters is its initialiser, which runs the registration during
// static initialisation, before main starts the tests; maybe_unused marks it as deliberately
// unread.
[[maybe_unused]] ::testing::Environment* const g_ambiente = qvor::testes::RegistraAmbienteQt("test_MURAVE_telas_geracao");

// Reads in binary mode so that "\r\n" reaches the tests unchanged; they search for keys together
// with their line ends. A file that cannot be opened gives an empty string, not an error, which is
// why the checks on the INI print the text they searched.
std::string Le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Fixture for the tests of this file. Members are destroyed in reverse order, so their order is a
// rule: con refers into inst, temporario refers to dialogos and geracao is built on *selecao. Each
// must stay below what it refers to. The windows are locals of the test bodies and so end before
// any of these members.
class GeracaoTela : public ::testing::Test {
protected:
    test::TestInstallation inst;
    db::Connection& con = inst.Fiscal();
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario temporario{dialogos};
    std::unique_ptr<TDmMuraveFase4Selecao> selecao;
    std::unique_ptr<TDmMuraveFase4Geracao> geracao;
    TDmMuraveFase4ErroDetalhes detalhes;
    std::string ini;

    void SetUp() override {
        ini = (inst.Root() / "MURAVE.INI").string();
        // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
        // closed before a window reads it. The section name is the digits of the company's CGC
        // inserted below: '12.345.678/0001-95' without its punctuation is 12345678000195.
        std::ofstream(ini, std::ios::binary) << "[12345678000195]\r\nSIAFI_CODIGO=" << std::string(29, 'x') << "7107\r\n";
        // MATCHING on the key updates row 901 if the database already has one and inserts it
        // otherwise. EMPRESA 7 is the code the tests type in the entity edit, and DB 0 agrees with
        // the partition given to the contexts.
        con.ExecuteImmediate("UPDATE OR INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC, CODMURAVE) VALUES "
                             "(901, 0, 7, 'Prefeitura de Teste', '12.345.678/0001-95', 12) MATCHING (PK_TABEMPRESA)");
        TContextoSelecaoFase4 cs;
        cs.conexao = &con;
        cs.exercicio = "2026";
        cs.particao = 0;
        selecao = std::make_unique<TDmMuraveFase4Selecao>(std::move(cs));
        geracao = std::make_unique<TDmMuraveFase4Geracao>(*selecao);
    }
    // Builds a new context at each call, so one test can open two windows over the same INI file
    // and the same generation module. It holds plain pointers to fixture members and owns none of
    // them. The INI path is set twice because the screen and the generation each have their own
    // field for it.
    TContextoTelaFase4 Contexto() {
        TContextoTelaFase4 c;
        c.dm = geracao.get();
        c.erroDetalhes = &detalhes;
        c.arquivoMuraveIni = ini;
        c.geracao.principal = &con;
        c.geracao.particao = 0;
        c.geracao.login = "MARIA";
        c.geracao.cnpjCliente = "12345678000195";
        c.geracao.arquivoMuraveIni = ini;
        return c;
    }
};

// Follows the environment from the combo to the band, to the INI file and into a second window.
// The INI written by SetUp has no environment in it, so the first expectations show what the
// window starts with: production.
TEST_F(GeracaoTela, AmbienteEFaixa) {
    TFrmMuraveFase4Geracao f(Contexto());
    EXPECT_EQ(f.windowTitle().toStdString(), "MURAVE Nova Fase IV - Geração");
    EXPECT_EQ(f.ComboAmbiente()->currentText().toStdString(), "2 - Produção");
    EXPECT_EQ(f.Faixa()->text().toStdString(), "Gerar Arquivos JSON - Nova Fase IV   |   PRODUÇÃO: os documentos vão ao TCE");
    // The band publishes its colour as a dynamic property, so the test can compare it without
    // looking at pixels.
    EXPECT_EQ(f.Faixa()->property("corFaixa").value<QColor>(), QColor(160, 0, 0));
    EXPECT_EQ(f.Ambiente(), 2);
    // Row 0 is "1 - Homologação". Changing the row is enough: the band, the value of Ambiente()
    // and the INI file are expected to follow with no confirmation or closing in between.
    f.ComboAmbiente()->setCurrentIndex(0);
    EXPECT_EQ(f.Faixa()->text().toStdString(), "Gerar Arquivos JSON - Nova Fase IV   |   Homologação");
    EXPECT_EQ(f.Faixa()->property("corFaixa").value<QColor>(), QColor(0, 95, 95));
    // The search text spans the section header and the line after it, so AMBIENTE must be the
    // first key of the section, with CRLF between the two.
    EXPECT_NE(Le(ini).find("[NOVA_FASE_IV]\r\nAMBIENTE=1"), std::string::npos) << Le(ini);
    EXPECT_EQ(f.Ambiente(), 1);
    TFrmMuraveFase4Geracao outra(Contexto());  // reopened: the remembered environment
    EXPECT_EQ(outra.ComboAmbiente()->currentText().toStdString(), "1 - Homologação");
    // the kinds: Licitação to Empenho enabled, Edital as it started
    EXPECT_FALSE(outra.Tipos()->item(0)->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(outra.Tipos()->item(4)->flags() & Qt::ItemIsEnabled);
}

TEST_F(GeracaoTela, EntidadeDigitada) {
    TFrmMuraveFase4Geracao f(Contexto());
    // A key is put in the selection beforehand so that its reset can be seen; an empty list would
    // pass the check below without proving anything.
    selecao->_Editais.Chaves = {"000123/26"};
    // "007" is read as the integer 7, finds company 7 and is written back to the edit as "7".
    // EntidadeQVORExit is called directly, in place of the focus leaving the edit.
    f.EditEntidade()->setText("007");
    f.EntidadeQVORExit();
    EXPECT_EQ(f.EditEntidade()->text().toStdString(), "7");
    EXPECT_EQ(f.RazaoSocial(), "Prefeitura de Teste");
    EXPECT_EQ(f.Cnpj(), "12.345.678/0001-95");
    EXPECT_TRUE(selecao->_Editais.Chaves.empty());  // the selection was reset
    EXPECT_EQ(dialogos.Quantidade(), 0u);
    // Code 55 matches no company: one message is shown, and both the code and the name of the
    // previous entity are emptied, so a failed look-up does not leave company 7 on the screen.
    f.EditEntidade()->setText("55");
    f.EntidadeQVORExit();
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Não foi encontrado a entidade do QVOR!");
    EXPECT_TRUE(f.EditEntidade()->text().isEmpty());
    EXPECT_TRUE(f.RazaoSocial().empty());
    f.EditEntidade()->setText("abc");  // not a number: emptied without a message
    f.EntidadeQVORExit();
    EXPECT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_TRUE(f.EditEntidade()->text().isEmpty());
}

// Runs the generation through the button and follows it to its end: the refused closing, the tree
// of findings, the bars, the objects list, the final message and the detail of one finding. Two
// process keys and one agreement key make three documents, the number the later expectations on
// bars and rows come from.
TEST_F(GeracaoTela, ExecucaoComAchadosNaoTravaATela) {
    TFrmMuraveFase4Geracao f(Contexto());
    f.resize(1051, 697);
    f.show();
    f.EditEntidade()->setText("7");
    f.EntidadeQVORExit();
    // The keys are set after EntidadeQVORExit because accepting another entity empties the
    // selection; set earlier, they would be gone before the run.
    selecao->_Licitacoes.Chaves = {"000901/26", "000902/26"};
    selecao->_Ajustes.Chaves = {"999001"};
    // Rows 1 and 3 are Licitação and Ajuste. The list widget is still disabled before the first
    // run, but setCheckState works on the item and does not depend on that.
    f.Tipos()->item(1)->setCheckState(Qt::Checked);
    f.Tipos()->item(3)->setCheckState(Qt::Checked);
    f.BotaoGerar()->click();
    // The run must already count as working when click() returns; otherwise the refused closing
    // below would not be tested.
    ASSERT_TRUE(geracao->Trabalhando());
    // the run waits for the screen: closing is refused meanwhile, and the screen keeps answering
    EXPECT_FALSE(f.close());
    ASSERT_GE(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Aguarde a geração finalizar!");
    while (geracao->Trabalhando()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Waiting comes after the loop, not instead of it. The run needs the screen's event loop to
    // turn, so blocking this thread first could leave each side waiting for the other.
    geracao->AguardaTermino();
    EXPECT_EQ(f.BotaoGerar()->text().toStdString(), "&Gerar");
    EXPECT_TRUE(f.EditEntidade()->isEnabled());
    // One top node per checked kind, in the order of the kinds list: Licitação with its two
    // documents, then Ajuste. Findings hang below their document, so a finding is at the third
    // level.
    ASSERT_EQ(f.Arvore()->topLevelItemCount(), 2);
    QTreeWidgetItem* tipo = f.Arvore()->topLevelItem(0);
    EXPECT_EQ(tipo->text(0).toStdString(), "Licitação");
    ASSERT_EQ(tipo->childCount(), 2);
    EXPECT_EQ(tipo->child(0)->text(0).toStdString(), "000901/26");
    EXPECT_GE(tipo->child(0)->childCount(), 1);
    EXPECT_EQ(f.BarraGeralWidget()->value(), 6);
    // the document bar ends full: one part per document of the run
    EXPECT_EQ(f.BarraDocumentoWidget()->maximum(), 3);
    EXPECT_EQ(f.BarraDocumentoWidget()->value(), 3);
    // the objects list has a row per kind with its documents, in a picture the legend explains
    QTableWidget* objetos = f.Objetos();
    ASSERT_EQ(objetos->rowCount(), 2);
    EXPECT_EQ(objetos->item(0, 0)->text().toStdString(), "Licitação");
    EXPECT_EQ(objetos->item(0, 1)->text().toStdString(), "2");
    EXPECT_EQ(objetos->item(1, 0)->text().toStdString(), "Ajuste");
    EXPECT_EQ(objetos->item(1, 1)->text().toStdString(), "1");
    // QIcon has no comparison of its own, so the expected and the shown icon are both rendered at
    // 16x16 and compared as images. Both rows must show the cancel picture, since both kinds ended
    // with findings.
    const QImage incorreto =
        QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton).pixmap(16, 16).toImage();
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(objetos->item(r, 0)->icon().pixmap(16, 16).toImage(), incorreto) << r;
    // Page 0 holds the objects list and page 1 the tree. Events are processed after the change so
    // that the new page is laid out before it is captured.
    f.Paginas()->setCurrentIndex(0);
    QApplication::processEvents();
    // The picture is written when the variable names a folder; getenv gives null when it is not
    // set and the step is skipped.
    if (const char* pasta = std::getenv("QVOR_TELAS_PNG")) f.grab().save(QString::fromUtf8(pasta) + "/geracao_fase4_objetos.png");
    // find() returning 0 means that the message begins with this text; what follows it is left
    // open.
    EXPECT_EQ(dialogos.Ultimo().texto.find("Os arquivos gerados contém erros"), 0u);
    // a double click on a finding opens its detail
    f.Paginas()->setCurrentIndex(1);
    // DoubleClickTreeView takes no argument and works on the current item, so the finding has to
    // be made current first.
    f.Arvore()->setCurrentItem(tipo->child(0)->child(0));
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/geracao_fase4.png")));
    // The detail table starts closed, so the single record counted below comes from the double
    // click.
    detalhes.mtErroDetalhe().Close();
    // The detail opens as a modal dialog, and DoubleClickTreeView does not return until it closes.
    // The timer is therefore queued first: it fires inside the dialog's own event loop and closes
    // it. Queued afterwards, it would never be reached.
    QTimer::singleShot(0, [] {
        if (auto* d = QApplication::activeModalWidget()) d->close();
    });
    f.DoubleClickTreeView();
    EXPECT_EQ(detalhes.mtErroDetalhe().RecordCount(), 1);
    EXPECT_EQ(detalhes.mtErroDetalhe().FieldByName("ERROR_MESSAGE").AsString(),
              tipo->child(0)->child(0)->text(0).toStdString());
    // The same close() that was refused during the run is accepted once the run is over.
    EXPECT_TRUE(f.close());
}

TEST_F(GeracaoTela, LoginSemGuardarApagaOEmail) {
    // Appends to the INI of SetUp, so the company section stays and the dialog has to find its own
    // section further down.
    std::ofstream(ini, std::ios::binary | std::ios::app) << "[FASE4]\r\nAPI_EMAIL=antigo@municipio.example\r\nAPI_SAVE_EMAIL=1\r\n";
    {
        TFrmMuraveFase4Login d(ini);
        EXPECT_EQ(d.Email()->text().toStdString(), "antigo@municipio.example");
        EXPECT_TRUE(d.Guardar()->isChecked());
        EXPECT_EQ(d.Senha()->echoMode(), QLineEdit::Password);
        d.Guardar()->setChecked(false);
        d.Senha()->setText("segredo-123");
        // Confirmar is called without exec(), so the dialog never blocks; result() still tells how
        // it ended.
        d.Confirmar();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    const std::string texto = Le(ini);
    // Unchecking the option keeps the key and empties its value, and the flag goes to 0. The line
    // end belongs to the search text: without it "API_EMAIL=" would also match a line that still
    // held the old address.
    EXPECT_NE(texto.find("API_EMAIL=\r\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("API_SAVE_EMAIL=0"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("segredo-123"), std::string::npos);
    // A second dialog over the rewritten file. With no e-mail remembered, the focus goes to the
    // e-mail edit. The dialog has to be shown and events processed first, because focusWidget()
    // reports the widget that really has the focus.
    TFrmMuraveFase4Login d(ini);
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(d.Email()->text().isEmpty());
    EXPECT_TRUE(d.Senha()->text().isEmpty());
    EXPECT_FALSE(d.Guardar()->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), d.Email());
    // the dialog hands the password back once and keeps none of it
    QTimer::singleShot(0, [] {
        // Runs inside the modal loop that Pede opens below. The dialog shown above is still on the
        // screen but is not modal, so activeModalWidget() does not return it; the cast gives null
        // for a window of any other type.
        auto* m = qobject_cast<TFrmMuraveFase4Login*>(QApplication::activeModalWidget());
        if (!m) return;
        m->Email()->setText("contador@municipio.example");
        m->Senha()->setText("outra-senha");
        m->Confirmar();
    });
    const auto login = TFrmMuraveFase4Login::Pede(ini, nullptr);
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->senha, "outra-senha");
    EXPECT_EQ(Le(ini).find("outra-senha"), std::string::npos);
}

// The message mixes BBCode with an HTML tag. The tag must be readable in the plain text, which
// shows it was shown as characters: interpreted as markup, it would be missing from toPlainText().
TEST_F(GeracaoTela, InformacoesEscapamAMensagemEMarcamManual) {
    std::vector<std::int64_t> marcados;
    // The callback fills marcados by reference, so the vector is declared before the dialog and
    // outlives it.
    TFrmMuraveFase4Informacoes d("[b]Documento <script>x</script> recebido[/b]",
                                 [&](std::int64_t pk) { marcados.push_back(pk); });
    EXPECT_EQ(d.windowTitle().toStdString(), "MURAVE Nova Fase IV - Informações");
    EXPECT_NE(d.Texto()->toPlainText().toStdString().find("<script>x</script>"), std::string::npos);
    // The dialog is never shown here, so isVisible() would be false in any case. isVisibleTo(&d)
    // tells whether the button would appear once the dialog is shown.
    EXPECT_FALSE(d.BotaoManual()->isVisibleTo(&d));
    d.MostraMarcarManual(true);
    // The click hands this key to the callback, so it has to be set before the button is used.
    d.FPKLoteDoc = 42;
    d.BotaoManual()->click();
    EXPECT_EQ(marcados, std::vector<std::int64_t>{42});
}

}  // namespace

// A finding longer than the tree is wide is shown whole: the column takes the text's width and the tree
// scrolls sideways (nothing elided at its right edge), and its tool tip holds the whole text and message.
TEST_F(GeracaoTela, AchadoLongoApareceInteiro) {
    TFrmMuraveFase4Geracao f(Contexto());
    f.resize(700, 500);
    f.show();
    // The tree is on page 1. It must be the current page, or the tree would not be laid out and
    // the measures below would mean nothing.
    f.Paginas()->setCurrentIndex(1);
    const std::string longo =
        "#/descritor/codigoContrato: O identificador do contrato (codigoContrato) é obrigatório para emissão de "
        "empenho vinculado; informe-o no cadastro do contrato e gere o documento novamente (fim do texto)";
    auto e = std::make_shared<jsonschema::TError>();
    e->ErrorMessage("Mensagem do achado, mostrada no detalhe");
    // AdicionaNo returns the number of the new node, which the next call takes as its parent; -1
    // puts a node at the top. The three calls build kind, document and finding, and the last one
    // also carries the error object that the tool tip reads.
    const int tipo = f.AdicionaNo(-1, "Empenho", 1, nullptr);
    const int doc = f.AdicionaNo(tipo, "9101/2026", 1, nullptr);
    f.AdicionaNo(doc, longo, 2, e);
    QApplication::processEvents();
    QTreeWidget* t = f.Arvore();
    QTreeWidgetItem* item = t->topLevelItem(0)->child(0)->child(0);
    ASSERT_NE(item, nullptr);
    // visualItemRect is empty for an item under a collapsed parent, so the width check below also
    // needs the kind and the document to be expanded.
    const QRect r = t->visualItemRect(item);
    // Width of the text alone, without the indentation or an icon, so it is the least the column
    // must have.
    const int largura = t->fontMetrics().horizontalAdvance(item->text(0));
    // Checks the test's own premise: if the text fitted the tree, the expectations that follow
    // would hold without any column resizing.
    EXPECT_GT(largura, t->viewport()->width()) << "the text is meant to be wider than the tree";
    EXPECT_GE(t->header()->sectionSize(0), largura) << "the column cuts the text";
    EXPECT_GE(r.width(), largura);
    EXPECT_GT(t->horizontalScrollBar()->maximum(), 0) << "the tree scrolls sideways to the rest of the text";
    // With an error the tool tip is the node's text, a line break and the error's message. A node
    // added with nullptr, such as the kind, has its text alone.
    EXPECT_EQ(item->toolTip(0).toStdString(), longo + "\nMensagem do achado, mostrada no detalhe");
    EXPECT_EQ(t->topLevelItem(0)->toolTip(0).toStdString(), "Empenho");
    if (const char* pasta = std::getenv("QVOR_TELAS_PNG")) f.grab().save(QString::fromUtf8(pasta) + "/geracao_achado_longo.png");
}

namespace {

// A key pressed on a widget, as the keyboard sends it.
void Tecla(QWidget* w, int tecla) {
    // sendEvent delivers synchronously and does not take ownership, so both events can live on the
    // stack and the widget's handlers have run when the function returns.
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

}  // namespace

// The kinds list stays disabled until a run gives the entry controls back; Licitação to Empenho are enabled
// items from the start, Edital never.
TEST_F(GeracaoTela, ListaDeTiposDesabilitadaAteOFimDeUmaExecucao) {
    TFrmMuraveFase4Geracao f(Contexto());
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.Tipos()->isEnabled());
    f.ComboAmbiente()->setCurrentIndex(0);
    EXPECT_FALSE(f.Tipos()->isEnabled());
    // The item's flag and the widget's state are separate: Licitação is an enabled item inside a
    // list that is still disabled as a whole.
    EXPECT_TRUE(f.Tipos()->item(1)->flags() & Qt::ItemIsEnabled);
    // Stands for the start and the end of a run, with no thread involved. Giving the controls back
    // enables the list but leaves the flag of Edital as it was.
    f.Executando(true);
    f.Executando(false);
    EXPECT_TRUE(f.Tipos()->isEnabled());
    EXPECT_FALSE(f.Tipos()->item(0)->flags() & Qt::ItemIsEnabled);
}

// The entity typed in the code edit: a code that reads as an integer is looked up (leading zeros, a sign
// or more digits than the entity codes have included); another entity typed over the one shown empties the
// selection, the same one keeps it.
TEST_F(GeracaoTela, EntidadeDigitadaSobreOutraELidaComoInteiro) {
    // A second company, code 8 in the same partition, so that one known entity can be typed over
    // another.
    con.ExecuteImmediate("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC) VALUES (902, 0, 8, "
                         "'Câmara de Teste', '22.333.444/0001-55')");
    TFrmMuraveFase4Geracao f(Contexto());
    struct Caso {
        const char* antes;  // the entity shown before
        const char* digitado;
        const char* codigo;
        bool esvazia;
        const char* mensagem;
    };
    // Each row is: shown before, typed, code left in the edit, selection emptied, message.
    // "0000000007" over 8 reads as 7, another entity, so the selection goes. "-5" and
    // "12345678901" do read as integers, the latter beyond 32 bits, so they are looked up and
    // reported as not found. "7x" is not an integer and empties the edit with no message.
    const Caso casos[] = {
        {"7", "8", "8", true, ""},
        {"8", "8", "8", false, ""},
        {"8", "0000000007", "7", true, ""},
        {"7", "-5", "", true, "Não foi encontrado a entidade do QVOR!"},
        {"7", "12345678901", "", true, "Não foi encontrado a entidade do QVOR!"},
        {"7", "7x", "", true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " -> " + c.digitado);
        f.EditEntidade()->setText(QString::fromUtf8(c.antes));
        f.EntidadeQVORExit();
        // An assertion, not an expectation: if the earlier entity was not accepted, the rest of
        // the case would compare against a wrong start.
        ASSERT_EQ(f.EditEntidade()->text().toStdString(), c.antes);
        // Messages and selection are prepared after the first entity is accepted, because that
        // step may itself empty the selection. What is checked below then comes from the second
        // entity.
        dialogos.Limpa();
        selecao->_Atas.Chaves = {"000123/26"};
        f.EditEntidade()->setText(QString::fromUtf8(c.digitado));
        f.EntidadeQVORExit();
        EXPECT_EQ(f.EditEntidade()->text().toStdString(), c.codigo);
        EXPECT_EQ(selecao->_Atas.Chaves.empty(), c.esvazia);
        EXPECT_EQ(dialogos.Quantidade(), c.mensagem[0] ? 1u : 0u);
        if (c.mensagem[0] && dialogos.Quantidade()) {
            EXPECT_EQ(dialogos.Ultimo().texto, c.mensagem);
        }
    }
}

// The selection button: without an entity the search opens first and an entity still missing is reported;
// a confirmed selection checks exactly the kinds with marks, a cancelled one empties the lists and unchecks
// every kind. F2 in the entity edit opens the search.
TEST_F(GeracaoTela, SelecaoMarcaOsTiposComRegistrosECancelarLimpa) {
    // The two callbacks capture these locals by reference. They are declared before the context
    // and the window, so they outlive both.
    int buscas = 0, aberturas = 0;
    bool devolve = false, confirma = true;
    std::string empresaDada;
    int ambienteDado = 0;
    TContextoTelaFase4 c = Contexto();
    // With devolve false the search behaves as cancelled and leaves the three strings alone;
    // otherwise it fills code, name and CNPJ as a chosen company would.
    c.buscaEntidade = [&](QWidget*, std::string& e, std::string& n, std::string& g) {
        ++buscas;
        if (!devolve) return false;
        e = "7", n = "Prefeitura de Teste", g = "12.345.678/0001-95";
        return true;
    };
    // The keys are written even when the answer is going to be false. That lets the cancelled case
    // prove that Select itself empties the lists.
    c.abreSelecao = [&](QWidget*, const std::string& empresa, int ambiente) {
        ++aberturas;
        empresaDada = empresa;
        ambienteDado = ambiente;
        selecao->_Editais.Chaves = {"000123/26"};
        selecao->_Ajustes.Chaves = {"2026000077"};
        return confirma;
    };
    TFrmMuraveFase4Geracao f(std::move(c));
    f.show();
    QApplication::processEvents();
    // With no entity, Select opens the search once. It is cancelled, so the missing entity is
    // reported and the selection never opens.
    f.Select();
    EXPECT_EQ(buscas, 1);
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Entidade do QVOR não Informada!!!");
    EXPECT_EQ(aberturas, 0);
    devolve = true;
    f.EditEntidade()->setFocus();
    Tecla(f.EditEntidade(), Qt::Key_F2);
    EXPECT_EQ(buscas, 2);
    EXPECT_EQ(f.EditEntidade()->text().toStdString(), "7");
    EXPECT_EQ(f.RazaoSocial(), "Prefeitura de Teste");
    f.Tipos()->item(2)->setCheckState(Qt::Checked);  // a kind checked before is unchecked by the selection
    // The environment is changed before the selection so that the callback can show which one it
    // was given: row 0 is environment 1.
    f.ComboAmbiente()->setCurrentIndex(0);
    f.Select();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(empresaDada, "7");
    EXPECT_EQ(ambienteDado, 1);
    std::vector<bool> marcados;
    for (int i = 0; i < f.Tipos()->count(); ++i) marcados.push_back(f.Tipos()->item(i)->checkState() == Qt::Checked);
    // The callback fills Editais and Ajustes, rows 0 and 3, so exactly those are checked. Row 2,
    // checked by hand before, is cleared, and row 0 is checked although Edital is a disabled item.
    EXPECT_EQ(marcados, (std::vector<bool>{true, false, false, true, false}));
    confirma = false;
    f.Select();
    EXPECT_TRUE(selecao->_Editais.Chaves.empty());
    EXPECT_TRUE(selecao->_Ajustes.Chaves.empty());
    for (int i = 0; i < f.Tipos()->count(); ++i) EXPECT_EQ(f.Tipos()->item(i)->checkState(), Qt::Unchecked) << i;
    // Still the one message from the first call: cancelling the selection clears the screen
    // without a dialog.
    EXPECT_EQ(dialogos.Quantidade(), 1u);
}

// The login dialog of both phases: the password shown as "*", the focus on the password when an e-mail is
// remembered (blanks are none), Enter in either edit confirms and Escape cancels; the information dialog's
// "&Sair" closes it.
TEST_F(GeracaoTela, LoginFocoTeclasEMascaraEInformacoesSair) {
    struct Caso {
        const char* email;
        bool focoNaSenha;
    };
    for (const Caso& c : {Caso{"contador@municipio.example", true}, Caso{"   ", false}}) {
        SCOPED_TRACE(c.email);
        // Opened without the append flag, so each case replaces the whole INI and no e-mail of the
        // previous case is left.
        std::ofstream(ini, std::ios::binary) << "[FASE4]\r\nAPI_EMAIL=" << c.email << "\r\nAPI_SAVE_EMAIL=1\r\n";
        TFrmMuraveFase4Login d(ini);
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.focoNaSenha ? d.Senha() : d.Email());
        d.hide();
    }
    // The trailing underscore keeps the function Tecla reachable: a local type of the same name
    // would hide it, and the call further down would not compile.
    struct Tecla_ {
        bool naSenha;
        int tecla;
        int resultado;
    };
    // Key_Return is the main key and Key_Enter the one of the numeric pad; each is tried in one of
    // the edits, and Escape in both.
    for (const Tecla_& t : {Tecla_{false, Qt::Key_Return, QDialog::Accepted}, Tecla_{true, Qt::Key_Enter, QDialog::Accepted},
                            Tecla_{true, Qt::Key_Escape, QDialog::Rejected}, Tecla_{false, Qt::Key_Escape, QDialog::Rejected}}) {
        SCOPED_TRACE(std::to_string(t.tecla) + (t.naSenha ? " na senha" : " no e-mail"));
        TFrmMuraveFase4Login d(ini);
        // A new dialog's result is 0, the same value as Rejected. Starting from -1 makes the
        // Escape cases prove that the key really ended the dialog.
        d.setResult(-1);
        d.show();
        QApplication::processEvents();
        QLineEdit* e = t.naSenha ? d.Senha() : d.Email();
        e->setFocus();
        Tecla(e, t.tecla);
        EXPECT_EQ(d.result(), t.resultado);
        EXPECT_FALSE(d.isVisible());
    }
    TFrmMuraveFase4Login d(ini);
    d.Senha()->setText("abc");
    // text() would return "abc"; displayText() is what the user sees, one mark per character.
    EXPECT_EQ(d.Senha()->displayText().toStdString(), "***");
    TFrmMuraveFase4Informacoes info("Documento recebido", nullptr);
    info.show();
    QApplication::processEvents();
    // The button is reached by its object name, so renaming btnSair breaks this look-up before the
    // click is tried.
    auto* sair = info.findChild<QPushButton*>(QStringLiteral("btnSair"));
    ASSERT_NE(sair, nullptr);
    EXPECT_EQ(sair->text().toStdString(), "&Sair");
    sair->click();
    EXPECT_FALSE(info.isVisible());
}
