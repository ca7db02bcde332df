// The record selection screen offscreen on the procurement fixture and its selection rows: opened from the
// bid-documents screen for the chosen entity, the menu item of the stored files for developers only, the process
// number as the user leaves it, marking by the status cell with the limit message, sorting by a title twice, the
// stored-files viewer (also over a batch whose file is stored once), and the screenshot of the bids tab.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QWheelEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bids/GeradorLicitacao.h"
#include "bids/InstalacaoLicitacoes.h"
#include "bids/telas/ULicitacao.h"
#include "bids/telas/USelecaoLicit.h"
#include "bids/telas/uMuraveXML.h"
#include "shell/RelatorioExecucaoMemoria.h"
#include "shell/relatorios/ContextoRelatorios.h"
#include "shell/relatorios/TDBGrid.h"

using namespace qvor;
using namespace qvor::bids;

namespace {

// Reads in binary so that line ends and accented bytes reach the database script exactly as
// stored. A file that cannot be opened raises nothing here: the result is an empty string, and the
// trouble appears later as missing tables or rows.
std::string FixtureSelecao(const char* nome = "selecao_licitacoes.sql") {
    std::ifstream in(std::filesystem::path(QVOR_TESTS_DIR) / "bids" / "fixtures" / nome, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Holds one fresh installation and at most one screen kept between steps. The screen works through
// a pointer to the data module inside `base`, so `base` must outlive `tela`, and any code that
// swaps either of them has to drop the screen first.
class TelaSelecao : public ::testing::Test {
protected:
    // Runs before every test and is also called by hand inside the loop of
    // RecusasDaExecucaoEDoDocumentoFiscal, so it must stay able to rebuild everything from
    // nothing.
    void SetUp() override {
        base = std::make_unique<test::InstalacaoLicitacoes>(
            std::vector<std::string>{FixtureSelecao(), FixtureSelecao("selecao_cadastros.sql")});
        // The screen reads the UFESP from INDICE while it opens and shows a dialog when that read
        // fails. The row is there before any test opens the screen, so tests that count dialogs
        // start from a quiet opening.
        base->inst->Chart().ExecuteImmediate("INSERT INTO INDICE (INDICE, ANO, VALOR) VALUES ('UFESP', 2019, 26.53)");
        // The login lives in a context shared by the whole process, not in the screen. It is saved
        // here because some tests overwrite it.
        loginAntes = shell::relatorios::ContextoAtual().login;
    }
    // The screen goes first, while the data module it points to still exists; the login is put
    // back so that the next test does not inherit a developer's name.
    void TearDown() override {
        tela.reset();
        shell::relatorios::ContextoAtual().login = loginAntes;
        base.reset();
    }
    // Opens the screen for entity 1. On a second call the new screen is built before the
    // assignment destroys the old one, so both exist for a moment unless the test resets `tela`
    // beforehand.
    void Abre(const std::string& terceiro = {}) {
        ContextoSelecaoLicit c;
        c.dm = &base->DM();
        c.empresa = "1";
        c.terceiroArgumento = terceiro;
        tela = std::make_unique<TFrmSelecaoLicit>(std::move(c));
    }
    // The row of a key on a tab (every row of the entity in view), -1 none.
    int LinhaDe(TipoSelecao t, const char* chave, int pk) {
        // Walking the records moves the dataset's cursor, which stays on the record found, so a
        // lookup also changes the current record.
        auto& ds = tela->Dm().Cds(t);
        // RecNo counts from 1 and the grid's rows from 0: the third record has RecNo 3 and is row
        // 2.
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName(chave).AsInteger() == pk) return ds.RecNo() - 1;
        return -1;
    }
    // Shows the tab of a kind with every row of the entity.
    void MostraAba(TipoSelecao t) {
        // The kind's numeric value is used as the page index, so the order of TipoSelecao and the
        // order of the tabs have to stay the same.
        tela->PgSeleciona()->setCurrentIndex(static_cast<int>(t));
        // Widens the status filter; a record that the filter leaves out would give -1 in LinhaDe,
        // and the click would then aim at no row.
        tela->DefineCampo(t, "status", kTodos);
    }
    // Gives the position of a field among the visible columns of the bids grid, which is what the
    // click handlers of that grid are called with. The `&&` stops before `++v` on a hidden column,
    // so it takes no number: with A, hidden B and C, A gives 0 and C gives 1. A hidden or unknown
    // field gives -1.
    int Coluna(const std::string& campo) {
        int v = -1;
        for (const auto& c : tela->DBGrid3()->Colunas())
            if (c.visivel && (++v, c.campo == campo)) return v;
        return -1;
    }
    // Moves to the first record in the order now in force, so the value returned shows the effect
    // of a sort.
    std::string Primeiro(const char* campo) {
        auto& ds = tela->Dm().CdsLic;
        ds.First();
        return ds.FieldByName(campo).AsString();
    }
    // Same lookup as LinhaDe but for the bids dataset, and without touching the status filter: the
    // record must be in the view the screen has at that moment, otherwise the answer is -1.
    int Linha(int pk) {
        auto& ds = tela->Dm().CdsLic;
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName("PK_CADLICITACAO").AsInteger() == pk) return ds.RecNo() - 1;
        return -1;
    }

    std::unique_ptr<test::InstalacaoLicitacoes> base;
    std::unique_ptr<TFrmSelecaoLicit> tela;
    std::string loginAntes;
};

// Follows the chosen entity from one screen to the other: leaving the entity edit records the
// code, and the selection button hands the class name and that code to the `abreTela` callback.
// The callback just notes them, so no selection screen is really created.
TEST_F(TelaSelecao, AbertaPelaTelaDeLicitacoesParaAEntidade) {
    std::string classe, empresa;
    ContextoLicitacao c;
    c.dm = &base->DM();
    c.cnpjCliente = [] { return std::string("1"); };
    c.abreTela = [&](const std::string& cl, const std::string& e) {
        classe = cl;
        empresa = e;
    };
    // The selected entity is kept outside the screen. A leftover "1" would let the test pass even
    // if the edit had recorded nothing, hence the clearing here and again at the end.
    EmpresaSelecionada().clear();
    TFrmLicitacao licitacao(std::move(c));
    licitacao.editempresa()->setText(QStringLiteral("1"));
    // Setting the text by code moves no focus, so the exit handler that accepts the entity has to
    // be called directly.
    licitacao.editempresaExit();
    licitacao.BtnSelecaoClick();
    EXPECT_EQ(classe, "TFrmSelecaoLicit");
    EXPECT_EQ(empresa, "1");
    EmpresaSelecionada().clear();
}

// The leading "@" of the login is what separates the two halves: "ANA" gets the item hidden,
// "@ANA" gets it shown. The login is set before the screen is built in both.
TEST_F(TelaSelecao, XmlsGeradosSoParaLoginDeDesenvolvedor) {
    shell::relatorios::ContextoAtual().login = "ANA";
    Abre();
    EXPECT_FALSE(tela->VisualizarXml()->isVisible());
    // Destroys the first screen before the login changes, so the second one is built from scratch
    // under the new name.
    tela.reset();
    shell::relatorios::ContextoAtual().login = "@ANA";
    Abre();
    EXPECT_TRUE(tela->VisualizarXml()->isVisible());
    EXPECT_EQ(tela->PgSeleciona()->tabText(0).toStdString(), "Licitação");
    // The count is already 1 on opening, since the fixture brings one marked bid; tests that mark
    // another expect 2. The blanks at both ends belong to the text compared.
    EXPECT_EQ(tela->PainelSelecao()->text().toStdString(),
              " Registros selecionados: 1. Número máximo de registros que podem ser selecionados: 50      ");
}

// Four addresses go in and two come out, in their order: the https one, and the http one with its
// surrounding blanks removed. The `file:` and `javascript:` entries are dropped without reaching
// the callback.
TEST_F(TelaSelecao, PaginasDeAjudaSoNaWeb) {
    std::vector<std::string> abertas;
    ContextoSelecaoLicit c;
    c.dm = &base->DM();
    c.empresa = "1";
    c.paginasAjuda = {"https://tribunal.test/sdg40", "file:///etc/passwd", " http://tribunal.test/faq ",
                      "javascript:alert(1)"};
    c.abreEndereco = [&](const std::string& u) { abertas.push_back(u); };
    tela = std::make_unique<TFrmSelecaoLicit>(std::move(c));
    tela->AjudaClick();
    EXPECT_EQ(abertas, (std::vector<std::string>{"https://tribunal.test/sdg40", "http://tribunal.test/faq"}));
}

TEST_F(TelaSelecao, LeituraDaUFESPFalhaEAvisa) {
    // The table has to go before Abre, because the index is read during the opening.
    base->inst->Chart().ExecuteImmediate("DROP TABLE INDICE");
    // Empties the dialog record so that the single request counted below can come from the opening
    // alone.
    base->dialogos.Limpa();
    Abre();
    ASSERT_EQ(base->dialogos.Quantidade(), 1u);
    // The message must name both the index that was wanted and the table that failed, which lets a
    // user report the cause.
    EXPECT_NE(base->dialogos.Ultimo().texto.find("UFESP"), std::string::npos);
    EXPECT_NE(base->dialogos.Ultimo().texto.find("INDICE"), std::string::npos) << base->dialogos.Ultimo().texto;
    // A failed index read costs a warning and nothing more: the bids are loaded all the same.
    EXPECT_GT(tela->Dm().CdsLic.RecordCount(), 0);
}

// The number is padded with zeros to six digits and the year keeps two. With "12" and no year, the
// last two digits of the exercise "2026" complete it, giving "000012/26"; with no number at all,
// the mask's blank text comes back unchanged so that an untouched edit stays empty.
TEST_F(TelaSelecao, ProcessoLicitatorioAoSair) {
    EXPECT_EQ(FormataProcessoLicitatorio("12    /24", "2026"), "000012/24");
    EXPECT_EQ(FormataProcessoLicitatorio("12    /  ", "2026"), "000012/26");
    EXPECT_EQ(FormataProcessoLicitatorio("      /  ", "2026"), "      /  ");
    Abre();
    // Typed without the slash: the exit handler still reads it as a number with its year missing.
    tela->edtlicitacao()->setText(QStringLiteral("12"));
    tela->EdtlicitacaoExit();
    EXPECT_EQ(tela->edtlicitacao()->text().toStdString(), "000012/26");
    // the search then finds the process typed that way
    tela->edtlicitacao()->setText(QStringLiteral("103   /17"));
    tela->EdtlicitacaoExit();
    EXPECT_EQ(tela->edtlicitacao()->text().toStdString(), "000103/17");
    // Searching uses the edit's reformatted text. One record proves that "000103/17" matches the
    // form in which the process number is stored; the dialog's text is printed if the search
    // complained instead.
    tela->BtnPesquisarClick();
    EXPECT_EQ(tela->Dm().CdsLic.RecordCount(), 1) << base->dialogos.Ultimo().texto;
}

TEST_F(TelaSelecao, MarcaPelaCelulaDoStatus) {
    Abre();
    // Row numbers come from the current view, so the row is looked up after opening and checked
    // before use: -1 would make the clicks below prove nothing.
    const int linha = Linha(101);
    ASSERT_GE(linha, 0);
    // A click outside the status column must leave the record alone. The mark of bid 101 starts as
    // NULL, which COALESCE turns into "-" for the comparison.
    tela->DBGrid3CellClick(linha, Coluna("PROCLIC"));
    EXPECT_EQ(base->Valor("SELECT COALESCE(ENVIOU_TCE, '-') FROM CADLICITACAO WHERE PK_CADLICITACAO = 101"), "-");
    tela->DBGrid3CellClick(linha, Coluna("ENVIOU_TCE"));
    EXPECT_EQ(base->Valor("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE PK_CADLICITACAO = 101"), "X");
    // The panel follows the counter at once: one bid marked by the fixture plus this one.
    EXPECT_NE(tela->PainelSelecao()->text().toStdString().find("selecionados: 2."), std::string::npos);
    // at the limit the message, and nothing written
    tela->Dm().vContLic = kLimiteSelecao;
    // The counter was set straight to the limit, which spares marking fifty records; the record of
    // dialogs is emptied so that just the limit message is counted.
    base->dialogos.Limpa();
    const int outra = Linha(102);
    tela->DBGrid3CellClick(outra, Coluna("ENVIOU_TCE"));
    ASSERT_EQ(base->dialogos.Quantidade(), 1u);
    EXPECT_EQ(base->dialogos.Ultimo().texto, "Número de registros selecionados não pode passar de: 50.");
    // This bid starts with 'N' rather than NULL, so "N" here means untouched.
    EXPECT_EQ(base->Valor("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE PK_CADLICITACAO = 102"), "N");
}

// The first click on a title sorts upwards and a second click on the same title reverses it, shown
// by the first process number going from 101 to 116.
TEST_F(TelaSelecao, TituloDuasVezesInverteAOrdem) {
    Abre();
    tela->DBGrid3TitleClick(Coluna("PROCLIC"));
    EXPECT_EQ(Primeiro("PROCLIC"), "000101/19");
    tela->DBGrid3TitleClick(Coluna("PROCLIC"));
    EXPECT_EQ(Primeiro("PROCLIC"), "000116/19");
    // the deadline sorts by its date, not its text: 19/04/2017 before 24/05/2019 and 09/03/2020
    tela->DBGrid3TitleClick(Coluna("DTPREVISAO_ENVIO"));
    // The column shown holds day-first text, so the click is redirected to the helper field with
    // the real date. Sorted as text, the 2020 deadline would come first because it begins with
    // "09".
    EXPECT_EQ(tela->Ordem(), "DTPREVISAO_AUX");
    auto& ds = tela->Dm().CdsLic;
    std::vector<std::string> datas;
    // Bids without a deadline are left out, so the check does not depend on where the sort places
    // empty dates.
    for (ds.First(); !ds.Eof(); ds.Next())
        if (!ds.FieldByName("DTPREVISAO_AUX").IsNull()) datas.push_back(ds.FieldByName("DTPREVISAO_ENVIO").AsString());
    EXPECT_EQ(datas, (std::vector<std::string>{"19/04/2017", "24/05/2019", "17/06/2019", "09/03/2020"}));
}

// One viewer is reused for several kinds. The keys are public fields filled before Mostra, and
// each Mostra replaces the rows of the one before: 3, then 1, then 0.
TEST_F(TelaSelecao, VisualizadorDosArquivosGuardados) {
    auto& i = *base;
    // The three files of adjustment 7 are inserted out of order on purpose: by date and then hour
    // they must be listed as 2, 3, 1.
    i.Executa("INSERT INTO MURAVE4_ARQUIVOS (CODIGO, DB, TABELA, CHAVE, USUARIO, DATA, HORA, ARQUIVO) VALUES "
              "(1, 0, 'AJUSTE_MURAVE', '7', 'ANA', '2025-03-07', '10:00:00', 'terceiro')");
    i.Executa("INSERT INTO MURAVE4_ARQUIVOS (CODIGO, DB, TABELA, CHAVE, USUARIO, DATA, HORA, ARQUIVO) VALUES "
              "(2, 0, 'AJUSTE_MURAVE', '7', 'ANA', '2025-03-05', '09:00:00', 'primeiro')");
    i.Executa("INSERT INTO MURAVE4_ARQUIVOS (CODIGO, DB, TABELA, CHAVE, USUARIO, DATA, HORA, ARQUIVO) VALUES "
              "(3, 0, 'AJUSTE_MURAVE', '7', 'ANA', '2025-03-05', '11:00:00', x'3C613EE972726F3C2F613E')");
    // The amendment's date key is stored with dots, while the viewer is given slashes further
    // down; the row is found only if the query converts them. This row has no file content, so it
    // checks the listing alone.
    i.Executa("INSERT INTO MURAVE4_ARQUIVOS (CODIGO, DB, TABELA, CHAVE, CHAVE2, CHAVE3, USUARIO, DATA, HORA) VALUES "
              "(4, 0, 'CONTRATOSADITAMENTO', '0012/25', '05.03.2025', '00001/25', 'BIA', '2025-03-06', '08:00:00')");
    TFrmMuraveXML v(i.DM());
    EXPECT_EQ(v.windowTitle().toStdString(), "Visualizar XML Fase 4");
    // the file's text with both scroll bars
    EXPECT_EQ(v.Texto()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(v.Texto()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    v.TPARQ = "AJUSTE";
    v.CHAVE1 = "7";
    // Besides filling the grid, Mostra selects the first row, so the text of the earliest file is
    // on view without a click.
    v.Mostra();
    ASSERT_EQ(v.Grade()->rowCount(), 3);
    EXPECT_EQ(v.Grade()->item(0, 0)->text().toStdString(), "05/03/2025");
    EXPECT_EQ(v.Grade()->item(0, 1)->text().toStdString(), "09:00:00");
    EXPECT_EQ(v.Grade()->item(0, 2)->text().toStdString(), "ANA");
    EXPECT_EQ(v.Texto()->toPlainText().toStdString(), "primeiro");
    // Row 1 is the file with CODIGO 3, the later of the two made on the same day.
    v.Grade()->setCurrentCell(1, 0);
    // ISO-8859-1 bytes shown as plain text, mark-up and all
    EXPECT_EQ(v.Texto()->toPlainText().toStdString(), "<a>érro</a>");
    v.TPARQ = "ADITIVO";
    v.CHAVE1 = "0012/25";
    v.CHAVE2 = "05/03/2025";
    v.CHAVE3 = "00001/25";
    v.Mostra();
    EXPECT_EQ(v.Grade()->rowCount(), 1);
    // CHAVE1 still holds the contract number and CHAVE2 is now empty. The empty key is searched as
    // "-1", which matches no stored file, so the grid must also lose the amendment's row.
    v.TPARQ = "DOCFISCAL";
    v.CHAVE2 = "";
    v.Mostra();
    EXPECT_EQ(v.Grade()->rowCount(), 0);
    // An unknown kind has no query at all, and the viewer answers with an empty grid instead of
    // failing.
    v.TPARQ = "OUTRO";
    v.Mostra();
    EXPECT_EQ(v.Grade()->rowCount(), 0);
    // A key made of blanks counts as empty and becomes "-1". The third key is not bound, since
    // payments are found by two.
    const auto c = ConsultaArquivos("PAGAMENTO", "15", " ", "", "");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->parametros, (std::vector<std::pair<std::string, std::string>>{
                                 {"TABELA", "DESSUB"}, {"CHAVE", "15"}, {"CHAVE2", "-1"}}));
}

// Records 1..n of a query of its own in one file, one file-log row per record (the stored-files viewer's
// "EMPENHO" rows).
class TGeradorLoteViewer final : public TGeradorLicitacao {
public:
    // The description is filled once here because Descricao hands out a reference to it, valid as
    // long as the generator lives. The table name "DESPES" is what links the log rows to the
    // viewer's "EMPENHO" kind.
    explicit TGeradorLoteViewer(int n) : n_(n) {
        d_.nomeBase = "MURAVE4_0_LOTE.XML";
        d_.tabelaArquivo = "DESPES";
        d_.lote = ContadorEnvio::LoteLicitacao;
    }
    const TDescricaoGerador& Descricao() const override { return d_; }
    // Returns false when the query cannot be opened or brings nothing; IsEmpty is asked only after
    // a successful opening.
    bool Escreve(TExecucaoLicitacao& run) override {
        TConsultaLic c;
        // Starts at 1 and adds rows while N is below the count: with 40, the last step is 39 to
        // 40, which gives 40 rows. The first row comes without a test, so a count of 0 would still
        // give one.
        c.sql = "WITH RECURSIVE R (N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM R WHERE N < " +
                std::to_string(n_) + ") SELECT N FROM R";
        if (!run.AbreConsulta("Lote", c, run.QrGeral) || run.QrGeral.IsEmpty()) return false;
        auto raiz = run.Documento.CreateDocumentElement("Lote");
        for (run.QrGeral.First(); !run.QrGeral.Eof(); run.QrGeral.Next()) {
            const std::string n = run.QrGeral.FieldByName("N").AsString();
            // The filler of 500 characters makes the file large, and the number at the end of the
            // text shows that the file was not cut short. The "º" is a character whose encoding
            // must survive storage.
            raiz.AddChild("Registro").SetText(n + " " + std::string(500, 'x') + " empenho nº " + n);
            // Logs the record under its own number, the value the viewer later receives as CHAVE1.
            run.AdicionaArquivo(LinhaArquivoRegistro{n, {}, {}});
        }
        run.QrGeral.Close();
        return true;
    }

private:
    int n_;
    TDescricaoGerador d_;
};

// Forty records share one file. The content must be stored once, yet asking for any of the forty
// keys must bring the entire file, not a piece or an empty text.
TEST_F(TelaSelecao, VisualizadorMostraOArquivoDoLoteParaCadaRegistro) {
    auto& i = *base;
    const auto pasta = i.inst->Root() / "xml";
    std::filesystem::create_directories(pasta);
    shell::RelatorioExecucaoMemoria relatorio;
    TListaArquivos lista;
    // The run takes its time from the test clock, so the date expected in the grid is fixed and
    // does not depend on the day the test runs.
    test::RelogioLicitacoes relogio;
    ArgumentosGeracao a;
    a.municipio = "3550";
    a.codigoEntidade = 101;
    a.pasta = pasta.string();
    a.layout = NomeLayout("MURAVE4_TESTE_");
    a.empresa = "1";
    // The environment keeps bare pointers to the locals above, which therefore have to stay alive
    // until GeraDocumento returns.
    AmbienteGeracao amb;
    amb.dm = &i.DM();
    amb.tela = &relatorio;
    amb.lista = &lista;
    amb.relogio = &relogio;
    const int n = 40;
    TGeradorLoteViewer g(n);
    GeraDocumento(g, a, amb);
    // A line in the memo means the generation failed. The assertion stops here and prints the
    // first line, since the file read next might not exist.
    ASSERT_TRUE(relatorio.Memo().empty()) << relatorio.Memo().front();
    // After the run the label holds the name of the file written, so the name is not built a
    // second time here.
    const std::string bytes = test::LeArquivo(pasta / relatorio.Label());
    // Forty records of more than 500 characters each exceed 20000 bytes, so a smaller file would
    // mean that records are missing.
    ASSERT_GT(bytes.size(), 20000u);
    EXPECT_EQ(i.Valor("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS_CONTEUDO"), "1");
    // the file's ISO-8859-1 bytes as a text control shows them (its own line breaks)
    QPlainTextEdit controle;
    // The expected text is passed through a control of the same kind as the viewer's, because the
    // control changes line breaks when it takes a text; comparing with the raw bytes could differ
    // for that reason alone.
    controle.setPlainText(QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())));
    const QString texto = controle.toPlainText();
    ASSERT_TRUE(texto.contains(QStringLiteral("empenho nº 40")));
    TFrmMuraveXML v(i.DM());
    v.TPARQ = "EMPENHO";
    for (int k = 1; k <= n; ++k) {
        v.CHAVE1 = std::to_string(k);
        v.Mostra();
        ASSERT_EQ(v.Grade()->rowCount(), 1) << k;
        EXPECT_EQ(v.Grade()->item(0, 0)->text().toStdString(), "04/09/2026") << k;
        // Compared inside EXPECT_TRUE so that a failure prints the record number rather than two
        // texts of over 20000 characters.
        EXPECT_TRUE(v.Texto()->toPlainText() == texto) << k;
    }
}

// Purchasing mode hides seven tabs but does not remove them: the count stays 8, so a page index
// still stands for the same TipoSelecao.
TEST_F(TelaSelecao, ModoComprasSoLicitacao) {
    Abre("COMPRAS");
    ASSERT_EQ(tela->PgSeleciona()->count(), 8);
    EXPECT_TRUE(tela->PgSeleciona()->isTabVisible(0));
    for (int i = 1; i < 8; ++i) EXPECT_FALSE(tela->PgSeleciona()->isTabVisible(i)) << i;
    tela.reset();
    Abre();
    // Without the argument the titles are read in page order, which is also the order of the kinds
    // used as indexes elsewhere.
    std::vector<std::string> abas;
    for (int i = 0; i < 8; ++i) abas.push_back(tela->PgSeleciona()->tabText(i).toStdString());
    EXPECT_EQ(abas, (std::vector<std::string>{"Licitação", "Ajustes - Contrato/Empenho", "Termo Aditivo",
                                              "Empenhos com Contrato", "Registro de Obras", "Execução do Ajuste",
                                              "Documento Fiscal", "Pagamentos"}));
}

TEST_F(TelaSelecao, RodaDoMouseMostraALinhaDestino) {
    Abre();
    auto& ds = tela->Dm().CdsLic;
    ASSERT_GE(ds.RecordCount(), 2);
    ds.First();
    // Sends one wheel event to the grid's viewport, where Qt delivers them, and returns the
    // position panel's text. An angle of 120 is one notch up and -120 one notch down. sendEvent
    // does not return until the event is handled, so the panel is already updated when it is read.
    auto roda = [&](int passo) {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, passo), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(tela->DBGrid3()->viewport(), &e);
        return tela->PainelPosicao()->text().toStdString();
    };
    const std::string total = std::to_string(ds.RecordCount());
    EXPECT_EQ(roda(120), " Registro 1 de " + total);   // up on the first row: stays
    EXPECT_EQ(roda(-120), " Registro 2 de " + total);  // down: the next one
    ds.Last();
    EXPECT_EQ(roda(-120), " Registro " + total + " de " + total);  // down on the last row: stays
    // One notch up from the last record must land on the one before it, for instance 4 of 5.
    EXPECT_EQ(roda(120), " Registro " + std::to_string(ds.RecordCount() - 1) + " de " + total);
}

// Covers marking on the execution tab: which column reacts, when a question is asked, and that the
// counter rises only with a mark really written.
TEST_F(TelaSelecao, RegrasDaExecucao) {
    Abre();
    MostraAba(TipoSelecao::Exec);
    const int status = tela->Coluna(TipoSelecao::Exec, "ENVIOU_TCE");
    // The query lacks its key on purpose; the number of the execution is appended at each check.
    const char* sql = "SELECT COALESCE(ENVIOU_TCE, '-') FROM AJUSTE_MURAVE_EXECUCAO WHERE PK_AJUSTE_MURAVE_EXECUCAO = ";
    // another column changes nothing
    tela->CellClick(TipoSelecao::Exec, LinhaDe(TipoSelecao::Exec, "PK_AJUSTE_MURAVE_EXECUCAO", 501),
                    tela->Coluna(TipoSelecao::Exec, "ID"));
    EXPECT_EQ(base->Valor(std::string(sql) + "501"), "-");
    // "02": marked at once
    base->dialogos.Limpa();
    tela->CellClick(TipoSelecao::Exec, LinhaDe(TipoSelecao::Exec, "PK_AJUSTE_MURAVE_EXECUCAO", 501), status);
    EXPECT_EQ(base->Valor(std::string(sql) + "501"), "X");
    EXPECT_EQ(base->dialogos.Quantidade(), 0u);
    EXPECT_EQ(tela->Dm().vContExec, 1);
    // "01" with nothing liquidated: the question, No leaves it
    base->dialogos.Responde(ui::ResultadoModal::Nao);
    // The answer was queued before the click because the dialog is asked and answered while
    // CellClick runs.
    tela->CellClick(TipoSelecao::Exec, LinhaDe(TipoSelecao::Exec, "PK_AJUSTE_MURAVE_EXECUCAO", 502), status);
    ASSERT_EQ(base->dialogos.Quantidade(), 1u);
    EXPECT_EQ(base->dialogos.Ultimo().texto, "Não há liquidações informadas para esta execução de Ajuste!!!\r"
                                             "Deseja realmente selecionar para envio ao TCE?");
    EXPECT_EQ(base->Valor(std::string(sql) + "502"), "-");
    // A refused mark must not count, otherwise the limit would be reached with fewer records than
    // allowed.
    EXPECT_EQ(tela->Dm().vContExec, 1);
    // Yes marks it
    base->dialogos.Responde(ui::ResultadoModal::Sim);
    // The same execution is clicked again with Yes as the answer. The row is looked up anew, which
    // also makes 502 the current record.
    tela->CellClick(TipoSelecao::Exec, LinhaDe(TipoSelecao::Exec, "PK_AJUSTE_MURAVE_EXECUCAO", 502), status);
    EXPECT_EQ(base->Valor(std::string(sql) + "502"), "X");
    EXPECT_EQ(tela->Dm().vContExec, 2);
    // the liquidations of the current execution in the side panel
    EXPECT_EQ(tela->Aba(TipoSelecao::Exec).gradeLateral->Dataset(), &tela->Dm().CdsExecLiq);
}

TEST_F(TelaSelecao, RegrasDoDocumentoFiscal) {
    Abre();
    MostraAba(TipoSelecao::DocFiscal);
    const int status = tela->Coluna(TipoSelecao::DocFiscal, "ENVIOU_DOC_TCE");
    // two documents for one liquidation
    base->dialogos.Limpa();
    // Liquidation 602 has two documents, so the click ends in a warning that offers no choice, and
    // its status stays NULL.
    tela->CellClick(TipoSelecao::DocFiscal, LinhaDe(TipoSelecao::DocFiscal, "PK_VIEWLIQ", 602), status);
    ASSERT_EQ(base->dialogos.Quantidade(), 1u);
    EXPECT_EQ(base->dialogos.Ultimo().texto, "É permitido apenas uma Nota/Documento Fiscal por Liquidação!!!\r"
                                             "Entre no módulo Contas, altere a Liquidação e verifique as Notas Fiscais!!!");
    EXPECT_EQ(base->Valor("SELECT COALESCE(ENVIOU_DOC_TCE, '-') FROM VIEWLIQ WHERE PK_VIEWLIQ = 602"), "-");
    // equal values once rounded: marked, and unmarked again
    tela->CellClick(TipoSelecao::DocFiscal, LinhaDe(TipoSelecao::DocFiscal, "PK_VIEWLIQ", 601), status);
    EXPECT_EQ(base->Valor("SELECT ENVIOU_DOC_TCE FROM VIEWLIQ WHERE PK_VIEWLIQ = 601"), "X");
    EXPECT_EQ(tela->Dm().vContDoc, 1);
    // A second click on a marked record takes the mark away. It writes 'N', not NULL, and lowers
    // the counter to 0.
    tela->CellClick(TipoSelecao::DocFiscal, LinhaDe(TipoSelecao::DocFiscal, "PK_VIEWLIQ", 601), status);
    EXPECT_EQ(base->Valor("SELECT ENVIOU_DOC_TCE FROM VIEWLIQ WHERE PK_VIEWLIQ = 601"), "N");
    EXPECT_EQ(tela->Dm().vContDoc, 0);
    // "Copiar [Núm. Ajuste]"
    ASSERT_TRUE(tela->Aba(TipoSelecao::DocFiscal).copiaAjuste);
    EXPECT_EQ(tela->Aba(TipoSelecao::DocFiscal).copiaAjuste->text().toStdString(), "Copiar [Núm. Ajuste]");
    // SetRecNo counts from 1 and LinhaDe from 0, hence the +1. The copy takes the adjustment
    // number of the current record, so the record must be set before the click.
    tela->Dm().CdsDocFiscal.SetRecNo(LinhaDe(TipoSelecao::DocFiscal, "PK_VIEWLIQ", 601) + 1);
    tela->CopiarNumAjusteClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "2026000201");
}

// Each refusal of a mark on the execution and fiscal-document tabs, on its own cause: the message shown and the
// record left unmarked; with the cause gone the record is marked without a word.
TEST_F(TelaSelecao, RecusasDaExecucaoEDoDocumentoFiscal) {
    // Endings shared by several messages; the "\r" joining them to the first sentence is part of
    // the text the dialog receives.
    const std::string contas = "Entre no módulo Contas, altere a Liquidação e informe na opção de Nota/Documento Fiscal!!!";
    const std::string notas = "Entre no módulo Contas, altere a Liquidação e verifique as Notas Fiscais!!!";
    // One case: the tab, the record clicked, the statements that create the cause, and the message
    // expected.
    struct Caso {
        TipoSelecao tipo;
        // Key in the tab's own source: the execution's key on one tab, PK_VIEWLIQ on the other.
        int pk;
        // Run in their order before the screen opens; empty leaves the fixture as it is.
        std::vector<std::string> mudancas;
        std::string mensagem;  // "" marked without a word
    };
    // Gives execution 502 a liquidation, which removes the question asked when nothing is
    // liquidated and lets the later checks be reached.
    const std::string liquidada = "UPDATE DESLIQ SET FK_AJUSTE_MURAVE_EXECUCAO = 502 WHERE PK_DESLIQ = 602";
    // Each tab begins with a case that succeeds, so the refusals after it are due to their one
    // change. Execution 501 is normally marked at once; moving its situation to '3' brings up the
    // question. The last case uses 300.006, which makes 300.01 at two decimals, so it still
    // differs after rounding.
    const std::vector<Caso> casos = {
        {TipoSelecao::Exec, 502, {liquidada}, ""},
        {TipoSelecao::Exec, 502,
         {liquidada, "UPDATE AJUSTE_MURAVE_EXECUCAO SET HOUVEMEDICAO = 'N' WHERE PK_AJUSTE_MURAVE_EXECUCAO = 502"},
         "Execução do Ajuste não possui medição!!!"},
        {TipoSelecao::Exec, 501, {"UPDATE AJUSTE_MURAVE_EXECUCAO SET SITUACAO = '3' WHERE PK_AJUSTE_MURAVE_EXECUCAO = 501"},
         "Não há liquidações informadas para esta execução de Ajuste!!!\rDeseja realmente selecionar para envio ao TCE?"},
        {TipoSelecao::DocFiscal, 601, {}, ""},
        {TipoSelecao::DocFiscal, 601, {"UPDATE NOTA SET NOTA = ' ' WHERE PK_NOTA = 701"},
         "Número da Nota/Documento Fiscal não Informado!!!\r" + contas},
        {TipoSelecao::DocFiscal, 601, {"UPDATE NOTA SET VALOR = 0 WHERE PK_NOTA = 701"},
         "Valor da Nota/Documento Fiscal não Informado!!!\r" + contas},
        {TipoSelecao::DocFiscal, 601, {"UPDATE NOTA SET VALOR = NULL WHERE PK_NOTA = 701"},
         "Valor da Nota/Documento Fiscal não Informado!!!\r" + contas},
        {TipoSelecao::DocFiscal, 601,
         {"UPDATE AJUSTE_MURAVE_EXECUCAO SET NUMEROMEDICAO = NULL WHERE PK_AJUSTE_MURAVE_EXECUCAO = 503"},
         "Número de Medição não Informado!!!\rEntre no módulo Contas, altere a Liquidação, clique na aba murave, e "
         "verifique se a execução do Ajuste esta devidamente informada!!!"},
        {TipoSelecao::DocFiscal, 601, {"UPDATE NOTA SET UF_ORIGEM = '' WHERE PK_NOTA = 701"},
         "Estado de Origem da Nota/Documento Fiscal não Informado!!!\r" + contas},
        {TipoSelecao::DocFiscal, 601, {"UPDATE NOTA SET VALOR = 300.006 WHERE PK_NOTA = 701"},
         "Valor da Nota/Documento Fiscal não pode ser diferente do Valor Liquidado!!!\r" + notas},
    };
    for (const Caso& c : casos) {
        // Names the failing case by its last statement, or by the key when nothing was changed.
        SCOPED_TRACE(c.mudancas.empty() ? std::to_string(c.pk) : c.mudancas.back());
        tela.reset();
        base.reset();
        // Each case needs a new database, since the marks and changes of the previous one would
        // remain. The screen and then the installation are dropped first, in the order TearDown
        // uses.
        SetUp();
        // The changes come before Abre so that the records the screen loads already carry them.
        for (const auto& m : c.mudancas) base->Executa(m);
        Abre();
        MostraAba(c.tipo);
        const char* status = c.tipo == TipoSelecao::Exec ? "ENVIOU_TCE" : "ENVIOU_DOC_TCE";
        const char* chave = c.tipo == TipoSelecao::Exec ? "PK_AJUSTE_MURAVE_EXECUCAO" : "PK_VIEWLIQ";
        const std::string tabela = c.tipo == TipoSelecao::Exec ? "AJUSTE_MURAVE_EXECUCAO" : "VIEWLIQ";
        base->dialogos.Limpa();
        // Needed by the case that asks a question: No must leave the record unmarked. The plain
        // warnings come out the same whatever the answer.
        base->dialogos.Responde(ui::ResultadoModal::Nao);
        tela->CellClick(c.tipo, LinhaDe(c.tipo, chave, c.pk), tela->Coluna(c.tipo, status));
        const std::string marca = base->Valor("SELECT COALESCE(" + std::string(status) + ", '-') FROM " + tabela +
                                              " WHERE " + chave + " = " + std::to_string(c.pk));
        if (c.mensagem.empty()) {
            EXPECT_EQ(base->dialogos.Quantidade(), 0u);
            EXPECT_EQ(marca, "X");
        } else {
            ASSERT_EQ(base->dialogos.Quantidade(), 1u);
            EXPECT_EQ(base->dialogos.Ultimo().texto, c.mensagem);
            // "-" stands for NULL, so a refusal must write nothing at all; even an 'N' would fail
            // here.
            EXPECT_EQ(marca, "-");
        }
    }
}

// The columns of every tab's grid, left to right: the field, its title, and "*" for a hidden one.
TEST_F(TelaSelecao, ColunasDasGrades) {
    Abre();
    // Every column is written as field, "=", title and "|", so one string comparison covers names,
    // titles, order and number of columns. A hidden one has "*" before the bar, as in
    // "CODAJUSTE=Cod.Ajuste*|". Adding or moving a column means changing the string of its tab.
    const std::pair<TipoSelecao, std::string> esperadas[] = {
        {TipoSelecao::Licitacao,
         "ENVIOU_TCE=Status|DTENVIO_TCE=Dt.Geração|LOTEENVIO_TCE=Nº Lote Geração|"
         "DTPREVISAO_ENVIO=Dt. Previsão de Envio Até|CODTCE=Cód. Licitação (TC)|"
         "PROCLIC=Proc. Licitatório|EMPRESA=Ent.|ANOMOD=Ano Mod.|CODMOD=Cód. Mod.|"
         "DESCMOD=Desc. Modalidade|NUMPRO=Nº Mod.|MASCMOD=Mod. Formatada|SITUACAO=Situação|"
         "VALORCOT=Total Cotado (Valor Previsto)|VALORLIC=Total da Licitação|"
         "PROCESSO=Proc. Administrativo|PROCESSO_ANO=Ano Proc. Adm.|DISCR=Objeto|"
         "DATAE=Dt. Edital / Ratificação|HORABE=Hr. Edital / Ratificação|DTREAL=Dt.Realização|"
         "HORREAL=Hr.Realiz.|TIPOLIC=Tipo|DTENC=Dt. Encerramento|HORENC=Hr. Encerramento|"
         "REGPRECO=Reg. Preço|DTPRAZO=Prazo de Validade|CONTROLE_ATA_RP=Nº Controle Ata Reg. Preço|"
         "DESC_CHAMADAPUB=Chamamento Público|DESC_CARONA=Carona|"
         "NOME_ORGAO_CARONA_RP=Nome do Órgão Detentor (Carona)|"
         "DTAUTORIZA_CARONA_RP=Data da Autorização (Carona)|"},
        {TipoSelecao::Ajuste,
         "ENVIOU=Status|DTENVIO=Dt.Geração|LOTEENVIO_TCE=Nº Lote Geração|"
         "DTPREVISAO_ENVIO=Dt. Previsão de Envio Até|NUMAJUSTE=Núm. Ajuste|PROCLIC=Proc.Licit.|"
         "EMPRESA=Ent.|NOMEINSTR=Instrumento|NUMINSTRUMENTO=Num.Instrumento|"
         "VALOR=Valor Contrato/Empenho|"},
        {TipoSelecao::Aditivo,
         "ENVIOU_TCE=Status|DTENVIO_TCE=Dt.Geração|LOTEENVIO_TCE=Nº Lote Geração|"
         "DTPREVISAO_ENVIO=Dt. Previsão de Envio Até|NUMAJUSTE=Núm.Ajuste|CONTRATO=Contrato|"
         "TERMO=Termo|PROCLIC=Licitação|"},
        {TipoSelecao::Empenho,
         "ENVIOU_TCE=Status|DTENVIO_TCE=Dt.Geração|LOTEENVIO_TCE=Nº Lote Geração|"
         "DTPREVISAO_ENVIO=Dt. Previsão de Envio Até|NUMAJUSTE=Núm.Ajuste|NEMPG=Empenho|EMPRESA=Ent.|"
         "PROCLIC=Proc.Licit.|CONTRATO=Contrato|CODAJUSTE=Cod.Ajuste*|NOMEFOR=Fornecedor|"
         "VALOR=Valor Empenho|"},
        {TipoSelecao::RegObra,
         "ENVIOU_TCE_CADOBRA=Status|DTENVIO_TCE_CADOBRA=Dt.Geração|"
         "LOTEENVIO_TCE_CADOBRA=Nº Lote Geração|DTPREVISAO_ENVIO=Dt. Previsão de Envio Até|"
         "NUMAJUSTE=Núm.Ajuste|PROCLIC=Proc.Lic.|NOMEINSTR=Instrumento|NUMINSTRUMENTO=Num.Instrumento|"
         "ANO=Ano da Obra|SEQUENCIAL=Número da Obra|"},
        {TipoSelecao::Exec,
         "ENVIOU_TCE=Status|DTENVIO_TCE=Dt.Geração|LOTEENVIO_TCE=Nº Lote Geração|"
         "DTPREVISAO_ENVIO=Dt. Previsão de Envio Até|NUMAJUSTE=Núm.Ajuste|ID=Cod.Exec.|"
         "PROCLIC=Proc.Lic.|INSTRUMENTO=Instrumento|NUMINSTRUMENTO=Num.Instrumento|"
         "ANOINSTRUMENTO=Exerc.|NUMEROMEDICAO=Nr.Medição|FORNECEDOR=Credor/Fornecedor|"
         "SITUACAO=Situação|TOTLIQ=Total Liquidado|"},
        {TipoSelecao::DocFiscal,
         "ENVIOU_DOC_TCE=Status|DTENVIO_DOC_TCE=Dt.Geração|LOTEENVIO_TCE=Nº Lote Geração|"
         "DTPREVISAO_ENVIO=Dt. Previsão de Envio Até|NUMAJUSTE=Núm.Ajuste|AJUSTEEXEC=Cod.Exec.|"
         "ENVIOU_TCE_EXEC=Enviou Exec.|NEMPG=Empenho|NUMSUB=Liq.|PROCLIC=Licitação|CONTRATO=Contrato|"
         "NUMEROMEDICAO=Medição|TIPODOC=Tipo Documento|DOCUMENTO=N.º Doc.|DESCRICAO=Descrição|"
         "DTDOC=Dt.Doc.|VALORDOC=Vlr.Doc.|NOMECREDOR=Fornecedor/Credor|CODLO=Unid.Executora|"
         "NOMECODLO=Nome Unidade Executora|"},
        {TipoSelecao::Pag,
         "ENVIOU_TCE=Status|DTENVIO_TCE=Dt.Geração|LOTEENVIO_TCE=Nº Lote Geração|"
         "DTPREVISAO_ENVIO=Dt. Previsão de Envio Até|NUMAJUSTE=Núm.Ajuste|AJUSTEEXEC=Cod.Exec.|"
         "NEMPG=Empenho|NUMLIQ=Liq.|NUMSUB=Parc.|PROCLIC=Proc.Lic.|CONTRATO=Contrato|"
         "NUMEROMEDICAO=Medição|TIPODOC=Tipo Doc.|DOCUMENTO=Nº Documento|ORDPGSEQ=Ord.Pag.|"
         "DTPAGO=Dt.Pagto|VALORPAGO=Vlr.Pagto|NOMEFOR=Razão Social / Nome do Fornecedor|"},
    };
    for (const auto& [tipo, colunas] : esperadas) {
        SCOPED_TRACE(static_cast<int>(tipo));
        // The bids tab keeps its grid in DBGrid3; the other tabs are reached through Aba.
        shell::relatorios::TDBGrid* grade = tipo == TipoSelecao::Licitacao ? tela->DBGrid3() : tela->Aba(tipo).grade;
        std::string lidas;
        // Hidden columns are included here, unlike in the fixture's Coluna, so these positions are
        // not the ones used for clicks.
        for (const auto& c : grade->Colunas()) lidas += c.campo + "=" + c.titulo + (c.visivel ? "" : "*") + "|";
        EXPECT_EQ(lidas, colunas);
    }
}

TEST_F(TelaSelecao, PainelLateralDoAjusteEMenus) {
    // The developer's login makes the stored-files item visible on this tab as well; TearDown
    // restores the old one.
    shell::relatorios::ContextoAtual().login = "@ANA";
    Abre();
    MostraAba(TipoSelecao::Ajuste);
    // Refers to a part of the current screen, so it must not be used after `tela` is replaced
    // further down.
    AbaSelecao& aba = tela->Aba(TipoSelecao::Ajuste);
    EXPECT_TRUE(aba.visualizarXml->isVisible());
    // The click is on a column that marks nothing; it just makes adjustment 201 current, and the
    // side panel follows the current record.
    tela->CellClick(TipoSelecao::Ajuste, LinhaDe(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE", 201),
                    tela->Coluna(TipoSelecao::Ajuste, "NUMAJUSTE"));
    // isHidden reads the panel's own flag. isVisible would be false in any case, because the
    // screen is never shown in this test.
    EXPECT_FALSE(aba.lateral->isHidden());
    EXPECT_EQ(aba.tituloLateral->text().toStdString(), "   EMPENHOS ENVIADOS JUNTO COM O CONTRATO");
    tela->CellClick(TipoSelecao::Ajuste, LinhaDe(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE", 204),
                    tela->Coluna(TipoSelecao::Ajuste, "NUMAJUSTE"));
    EXPECT_TRUE(aba.lateral->isHidden());
    // the viewer gets the amendment's date with its slashes
    std::vector<std::string> chaves;
    ContextoSelecaoLicit c;
    c.dm = &base->DM();
    c.empresa = "1";
    // Takes the place of the viewer and records the four values it would receive: the kind and
    // three keys.
    c.visualizaXml = [&](const std::string& t, const std::string& a, const std::string& b, const std::string& d) {
        chaves = {t, a, b, d};
    };
    tela = std::make_unique<TFrmSelecaoLicit>(std::move(c));
    tela->PgSeleciona()->setCurrentIndex(static_cast<int>(TipoSelecao::Aditivo));
    tela->VisualizarXmlClick(TipoSelecao::Aditivo);
    // The date leaves the screen with slashes; the change to dots happens later, in
    // ConsultaArquivos.
    EXPECT_EQ(chaves, (std::vector<std::string>{"ADITIVO", "0001/26", "05/03/2026", "00001/26"}));
}

// Skipped unless the variable gives a path, so an ordinary run writes no image.
TEST_F(TelaSelecao, Captura) {
    const char* destino = std::getenv("QVOR_CAPTURA_TELA");
    if (!destino) GTEST_SKIP() << "QVOR_CAPTURA_TELA not set";
    Abre();
    tela->cboStatusLic()->setCurrentIndex(2);  // "TODOS": marked, sent and unmarked rows
    tela->DBGrid3CellClick(Linha(101), Coluna("ENVIOU_TCE"));
    tela->resize(1280, 800);
    tela->show();
    // Lets the pending layout and paint events run before the grab, which could otherwise catch
    // the window half arranged.
    QApplication::processEvents();
    EXPECT_TRUE(tela->grab().save(QString::fromLocal8Bit(destino)));
    // the other tabs beside it: "<name>-<page>.png"
    for (int pagina = 1; pagina < 8; ++pagina) {
        tela->PgSeleciona()->setCurrentIndex(pagina);
        tela->DefineCampo(static_cast<TipoSelecao>(pagina), "status", kTodos);
        QApplication::processEvents();
        // The page number goes before the extension: "tela.png" gives "tela-3.png" for page 3. A
        // path without ".png" is left unchanged, and the pages would then overwrite the first
        // image and one another.
        const QString nome = QString::fromLocal8Bit(destino).replace(QStringLiteral(".png"),
                                                                     QStringLiteral("-%1.png").arg(pagina));
        EXPECT_TRUE(tela->grab().save(nome));
    }
}

}  // namespace

namespace {

// The stored files' statement of each kind: the keys compared, bound as given (only the amendment's date key has
// its "/" written as "."), an empty key as "-1", the partition condition, and the order (bids: the database's).
TEST(ConsultaArquivosGuardados, ChavesEOrdemDeCadaTipo) {
    using Parametros = std::vector<std::pair<std::string, std::string>>;
    // The rows differ where a rule could slip: DOCFISCAL ignores its third key "9" and keeps the
    // slash of "3/1", blanks alone become "-1" while " 7" keeps its leading blank, and LICITACAO
    // has no ORDER BY.
    const struct {
        const char *tipo, *c1, *c2, *c3;
        Parametros parametros;
        const char* sql;
    } casos[] = {
        {"ADITIVO", "0012/25", "05/03/2025", "00001/25",
         {{"TABELA", "CONTRATOSADITAMENTO"}, {"CHAVE", "0012/25"}, {"CHAVE2", "05.03.2025"}, {"CHAVE3", "00001/25"}},
         "SELECT * FROM MURAVE4_ARQUIVOS WHERE TABELA = :TABELA AND CHAVE = :CHAVE AND CHAVE2 = :CHAVE2 AND CHAVE3 = "
         ":CHAVE3 AND DB = 0 ORDER BY DATA, HORA"},
        {"DOCFISCAL", "15", "3/1", "9",
         {{"TABELA", "VIEWLIQ"}, {"CHAVE", "15"}, {"CHAVE2", "3/1"}},
         "SELECT * FROM MURAVE4_ARQUIVOS WHERE TABELA = :TABELA AND CHAVE = :CHAVE AND CHAVE2 = :CHAVE2 AND DB = 0 "
         "ORDER BY DATA, HORA"},
        {"LICITACAO", "  ", "", "",
         {{"TABELA", "CADLICITACAO"}, {"CHAVE", "-1"}},
         "SELECT * FROM MURAVE4_ARQUIVOS WHERE TABELA = :TABELA AND CHAVE = :CHAVE AND DB = 0"},
        {"OBRA", " 7", "", "",
         {{"TABELA", "AJUSTE_MURAVE(OBRA)"}, {"CHAVE", " 7"}},
         "SELECT * FROM MURAVE4_ARQUIVOS WHERE TABELA = :TABELA AND CHAVE = :CHAVE AND DB = 0 ORDER BY DATA, HORA"},
    };
    for (const auto& c : casos) {
        // The partition condition is inserted as given, after the key comparisons and before the
        // order, so it must bring its own leading " AND ".
        const auto r = ConsultaArquivos(c.tipo, c.c1, c.c2, c.c3, " AND DB = 0");
        // Stops before the result is dereferenced, which would be undefined if the kind had given
        // none.
        ASSERT_TRUE(r) << c.tipo;
        EXPECT_EQ(r->parametros, c.parametros) << c.tipo;
        EXPECT_EQ(r->sql, c.sql) << c.tipo;
    }
    // A kind outside the list gives an empty result, the case the viewer turns into an empty grid.
    EXPECT_FALSE(ConsultaArquivos("OUTRO", "1", "", "", ""));
}

}  // namespace
