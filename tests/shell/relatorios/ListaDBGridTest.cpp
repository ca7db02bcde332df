/*
 * Checks the printed list that ImprimeListaDBGrid builds from a table and a set of grid columns:
 * the page's orientation, where captions, values and sums land in millimetres, and what preview,
 * editor, printer and PDF do with the finished report. A layout test passes its own
 * DonoRelatorios, fetches the report from it by the name "Relatorio" and inspects the items of its
 * bands. The two flags before ctx choose the path: true, false only builds the report, false, true
 * previews it, and false, false opens the editor. The preview function lives outside the fixture,
 * so SetUp swaps it for a recorder and TearDown puts the earlier one back.
 */
#include "Apoio.h"

#include "platform/db/MemTable.h"
#include "platform/report/RenderizaRelatorio.h"
#include "platform/report/SaidaRelatorio.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/relatorios/UImprimeListaDBGrid.h"
#include "shell/relatorios/UImprimeRelatorio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace qvor::shell::relatorios;
using namespace qvor::report;
namespace db = qvor::db;
namespace ui = qvor::ui;

namespace {

// The records are picked for the sums and formats: VALOR adds up to 1234.50 + 10.25 + 0.25 =
// 1245.00, while QTD is an integer and so gets neither a sum nor decimals. OBS stays unfilled and
// is not among the default columns; the memo test adds it.
class ListaTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.AddField("NOME", db::FieldType::String, 40);
        t.AddField("QTD", db::FieldType::Integer);
        t.AddField("VALOR", db::FieldType::Float);
        t.AddField("OBS", db::FieldType::Memo);
        t.CreateDataSet();
        struct L { const char* nome; int qtd; double valor; } linhas[] = {
            {"Primeiro", 1, 1234.5}, {"Segundo", 2, 10.25}, {"Terceiro", 3, 0.25}};
        for (const L& l : linhas) {
            t.Append();
            t.FieldByName("NOME").SetString(l.nome);
            t.FieldByName("QTD").SetInteger(l.qtd);
            t.FieldByName("VALOR").SetFloat(l.valor);
            t.Post();
        }
        colunas = {{"NOME", "Nome", 100}, {"QTD", "Quantidade", 64}, {"VALOR", "Valor", 25}};
        ctx.fontesImpressora = [] { return std::vector<std::string>{"Arial", "DejaVu Sans"}; };
        // The recorder captures this fixture's address. The function it replaces is kept so that
        // TearDown can put it back; otherwise a later preview would push into a destroyed vector.
        anterior = DefineVisualizador([this](Relatorio& r) { visualizados.push_back(&r); });
    }
    void TearDown() override { DefineVisualizador(anterior); }

    // Dereferences the band at once, so ask only for bands the report has.
    static std::vector<Item*> Itens(Relatorio& r, TipoBanda b) { return TodosItens(*r.BandaDe(b)); }
    // Compares the whole text, blanks included, and returns the first match or nullptr. Tests use
    // the nullptr both ways: to fail early, and to prove that a label is absent.
    static Item* ComTexto(Relatorio& r, TipoBanda b, const std::string& texto) {
        for (Item* i : Itens(r, b))
            if (i->texto == texto) return i;
        return nullptr;
    }

    db::MemTable t{"cdsLista"};
    std::vector<ColunaGrid> colunas;
    ContextoRelatorios ctx;
    ui::ApresentadorRoteirizado apresentador;
    // Declared after the presenter it refers to: members are destroyed in reverse order, so the
    // guard goes first. The same holds for interacao and guardaInteracao.
    ui::ApresentadorTemporario guarda{apresentador};
    teste::InteracaoRoteirizada interacao;
    InteracaoTemporaria guardaInteracao{interacao};
    std::vector<Relatorio*> visualizados;
    SaidaTela anterior;
};

TEST_F(ListaTest, TresColunasRetratoComTotaisEPdf) {
    DonoRelatorios dono;
    colunas[2].titulo = " Valor ";  // the caption is trimmed in its total's label
    ASSERT_TRUE(ImprimeListaDBGrid(t, colunas, dono, "Lista de Teste", 8, "FrmTesteDBGrid1", true, false, ctx));
    Relatorio* r = dono.Procura("Relatorio");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->orientacao, Orientacao::Retrato);
    Item* totalGeral = ComTexto(*r, TipoBanda::Sumario, "Total Geral: ");
    ASSERT_NE(totalGeral, nullptr);
    Item* totalValor = ComTexto(*r, TipoBanda::Sumario, "   Total (Valor): ");
    ASSERT_NE(totalValor, nullptr);
    // The count 1 after "Total Geral: ", the first total 5 after the count.
    for (Item* i : Itens(*r, TipoBanda::Sumario))
        if (i->tipo == TipoItem::Contagem) {
            EXPECT_NEAR(i->esquerda, totalGeral->Direita() + 1, 1e-9);
            EXPECT_NEAR(totalValor->esquerda, i->Direita() + 5, 1e-9);
        }
    EXPECT_EQ(ComTexto(*r, TipoBanda::Sumario, "   Total (Quantidade): "), nullptr);   // integers get no sum
    // The position checks above run only if a Contagem item exists, so the exact counts here keep
    // that loop from passing without having checked anything.
    int somas = 0, contagens = 0;
    for (Item* i : Itens(*r, TipoBanda::Sumario)) {
        somas += i->tipo == TipoItem::Soma;
        contagens += i->tipo == TipoItem::Contagem;
    }
    EXPECT_EQ(somas, 1);
    EXPECT_EQ(contagens, 1);
    // Widths: 100 px -> 40 mm, an integer 8 mm, 25 px -> 25 mm; the font falls back to Arial.
    std::map<std::string, double> larguras;
    for (Item* i : Itens(*r, TipoBanda::Detalhe))
        if (i->tipo == TipoItem::CampoDados) {
            larguras[i->campo] = i->largura;
            EXPECT_EQ(i->fonte.nome, "Arial");
        }
    // operator[] yields 0 for a field that had no item in the detail band, so a missing column
    // fails here as a wrong width.
    EXPECT_DOUBLE_EQ(larguras["NOME"], 40);
    EXPECT_DOUBLE_EQ(larguras["QTD"], 8);
    EXPECT_DOUBLE_EQ(larguras["VALOR"], 25);
    // numbers right-aligned, integers without the decimal format
    for (Item* i : Itens(*r, TipoBanda::Detalhe)) {
        if (i->tipo != TipoItem::CampoDados) continue;
        // Compares two booleans: right-aligned exactly when the field is not NOME. The field name
        // is streamed to tell which item failed.
        EXPECT_EQ(i->alinhamento == Alinhamento::Direita, i->campo != "NOME") << i->campo;
        EXPECT_EQ(i->formato, i->campo == "VALOR" ? ",0.00" : "") << i->campo;
    }
    EXPECT_TRUE(visualizados.empty());

    // Renders the report and reads the texts of its first page; at(0) throws if no page came out.
    auto textos = TextosDaPagina(PaginaRelatorio(*r).at(0));
    auto tem = [&](const std::string& s) { return std::find(textos.begin(), textos.end(), s) != textos.end(); };
    EXPECT_TRUE(tem("Lista de Teste"));
    // The sum 1234.50 + 10.25 + 0.25 = 1245.00 in the format ",0.00", printed with a dot for
    // thousands and a comma for decimals.
    EXPECT_TRUE(tem("1.245,00"));
    EXPECT_TRUE(tem("3"));
    EXPECT_TRUE(tem("Página 1 de 1"));

    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    auto pasta = std::filesystem::temp_directory_path() / ("qvor-lista-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    std::string pdf = (pasta / "lista.pdf").string();
    ImprimeRelatorio(*r, pdf, "Lista", 0, "FrmTeste", ctx);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // An external renderer has to read the PDF, which proves more than the file's existence. The
    // test therefore needs pdftoppm on the PATH.
    std::string cmd = "pdftoppm -png -r 60 -f 1 -l 1 '" + pdf + "' '" + (pasta / "pagina").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    bool imagem = false;
    // pdftoppm appends the page number to the prefix it is given, so the image is found by its
    // extension and not by a fixed name.
    for (auto& e : std::filesystem::directory_iterator(pasta)) imagem = imagem || e.path().extension() == ".png";
    EXPECT_TRUE(imagem);
    // The folder is deleted below; set this variable to a folder to keep a copy of the PDF and the
    // image, replacing those of an earlier run.
    if (const char* guarda = std::getenv("QVOR_GUARDA_PDF_TESTE")) {
        std::filesystem::copy(pasta, guarda, std::filesystem::copy_options::recursive |
                                                 std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove_all(pasta);
}

TEST_F(ListaTest, LarguraTotalDecideAOrientacao) {
    // Usable portrait width: 195 mm. Widths plus 3 each: 4 x (40 + 3) = 172 stays portrait; 5 x 43 = 215 turns.
    struct Caso { int colunas; Orientacao esperada; } casos[] = {{4, Orientacao::Retrato}, {5, Orientacao::Paisagem}};
    for (const Caso& c : casos) {
        std::vector<ColunaGrid> cols;
        for (int i = 0; i < c.colunas; ++i) cols.push_back({"NOME", "Nome", 60});
        // A fresh owner per case, so that the search by name can only find the report of this
        // case.
        DonoRelatorios dono;
        ASSERT_TRUE(ImprimeListaDBGrid(t, cols, dono, "", 8, "X", true, false, ctx));
        EXPECT_EQ(dono.Procura("Relatorio")->orientacao, c.esperada) << c.colunas;
    }
}

// Columns past the usable width go on further lines of 5 mm, in the captions, the values and the sums:
// eight floating-point columns 40 mm wide turn the page (8 x 43 = 344 > 195), so W = 282 and six columns fit
// on a line (the 7th would end at 298).
TEST_F(ListaTest, ColunasAlemDaLarguraQuebramEmLinhasDe5) {
    std::vector<ColunaGrid> cols;
    for (int i = 0; i < 8; ++i) cols.push_back({"VALOR", "Valor", 40});
    DonoRelatorios dono;
    ASSERT_TRUE(ImprimeListaDBGrid(t, cols, dono, "", 8, "X", true, false, ctx));
    Relatorio& r = *dono.Procura("Relatorio");
    ASSERT_EQ(r.orientacao, Orientacao::Paisagem);
    // Landscape paper 297 mm wide less 15 gives 282; portrait follows the same rule with 210 - 15
    // = 195.
    const double W = r.LarguraPapel() - 15;
    ASSERT_DOUBLE_EQ(W, 282);

    struct Pos { double topo, esquerda; };
    // Column k starts at 43 * k, its width of 40 plus a gap of 3, up to 215 for the sixth. The
    // seventh would start at 258 and end past 282, so the lefts begin again at 0, 5 lower.
    const Pos esperadas[] = {{0, 0}, {0, 43}, {0, 86}, {0, 129}, {0, 172}, {0, 215}, {5, 0}, {5, 43}};
    std::vector<Item*> legendas, valores;
    Item* linhaCab = nullptr;
    for (Item* i : Itens(r, TipoBanda::Cabecalho)) {
        if (i->tipo == TipoItem::Rotulo && i->texto == "Valor") legendas.push_back(i);
        if (i->tipo == TipoItem::Linha) linhaCab = i;
    }
    for (Item* i : Itens(r, TipoBanda::Detalhe))
        if (i->tipo == TipoItem::CampoDados) valores.push_back(i);
    // Both lists are indexed up to 7 below, so a wrong size has to stop the test here.
    ASSERT_EQ(legendas.size(), 8u);
    ASSERT_EQ(valores.size(), 8u);
    for (std::size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(legendas[k]->topo, 20 + esperadas[k].topo);
        EXPECT_DOUBLE_EQ(legendas[k]->esquerda, esperadas[k].esquerda);
        EXPECT_DOUBLE_EQ(valores[k]->topo, 0.5 + esperadas[k].topo);
        EXPECT_DOUBLE_EQ(valores[k]->esquerda, esperadas[k].esquerda);
        EXPECT_EQ(valores[k]->alinhamento, Alinhamento::Direita);
        EXPECT_EQ(valores[k]->formato, ",0.00");
    }
    EXPECT_DOUBLE_EQ(r.BandaDe(TipoBanda::Cabecalho)->altura, 35);
    ASSERT_NE(linhaCab, nullptr);
    EXPECT_DOUBLE_EQ(linhaCab->topo, 35 - 0.25);   // the line follows the header's growth
    // Two lines of 5 mm under the top offset of 0.5.
    EXPECT_DOUBLE_EQ(r.BandaDe(TipoBanda::Detalhe)->altura, 10.5);

    // The sums: each "   Total (Valor): " with its 28 mm sum 0.5 after it, the next 5 after the sum; a sum
    // that would reach past W - 34 from its left starts a line of its own at 1, 5 lower, the band 5 higher.
    std::vector<Item*> rotulos, somas;
    for (Item* i : Itens(r, TipoBanda::Sumario)) {
        if (i->tipo == TipoItem::Rotulo && i->texto == "   Total (Valor): ") rotulos.push_back(i);
        if (i->tipo == TipoItem::Soma) somas.push_back(i);
    }
    ASSERT_EQ(rotulos.size(), 8u);
    ASSERT_EQ(somas.size(), 8u);
    // Follows the layout rule label by label: the expected place of each comes from the real right
    // edge of the sum before it, because label widths depend on the font's metrics and can't be
    // written down as constants.
    int linhas = 1;
    for (std::size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(somas[k]->topo, rotulos[k]->topo);
        EXPECT_DOUBLE_EQ(somas[k]->largura, 28);
        EXPECT_NEAR(somas[k]->esquerda, rotulos[k]->Direita() + 0.5, 1e-9);
        if (k == 0) {
            EXPECT_DOUBLE_EQ(rotulos[k]->topo, 2);
            continue;
        }
        const double x = somas[k - 1]->Direita() + 5;
        // With W = 282 the label moves down when x passes 208: at exactly 208 the total is 208 +
        // 74 = 282, which still fits.
        if (x + 40 + 3 + 28 + 3 > W) {
            ++linhas;
            EXPECT_DOUBLE_EQ(rotulos[k]->esquerda, 1);
            EXPECT_DOUBLE_EQ(rotulos[k]->topo, rotulos[k - 1]->topo + 5);
        } else {
            EXPECT_NEAR(rotulos[k]->esquerda, x, 1e-9);
            EXPECT_DOUBLE_EQ(rotulos[k]->topo, rotulos[k - 1]->topo);
        }
    }
    // Makes sure the wrapping branch above ran at least once.
    EXPECT_GE(linhas, 2);
    // The band is 10 high with one line of sums and grows 5 with each further one, so two lines
    // give 15.
    EXPECT_DOUBLE_EQ(r.BandaDe(TipoBanda::Sumario)->altura, 10 + 5 * (linhas - 1));
}

// A sum starts a line of its own when its column's space, 3, the sum's 28 and 3 more no longer fit before W:
// with the second total's left between W - 77 and W - 74 it fits without the two spaces of 3 but not with them.
TEST_F(ListaTest, SomaQueNaoCabeComOsEspacosComecaNovaLinha) {
    bool achado = false;
    // The caption grows one letter at a time until the second sum's left falls in a window only 3
    // mm wide. On a portrait page, W = 195, that is above 121 and up to 124: at 123, 123 + 71 =
    // 194 fits but 123 + 74 = 197 does not.
    for (int n = 1; n <= 80 && !achado; ++n) {
        const std::string legenda(static_cast<std::size_t>(n), 'V');
        std::vector<ColunaGrid> cols = {{"VALOR", legenda, 40}, {"VALOR", "Valor", 40}};
        DonoRelatorios dono;
        ASSERT_TRUE(ImprimeListaDBGrid(t, cols, dono, "", 8, "X", true, false, ctx));
        Relatorio& r = *dono.Procura("Relatorio");
        const double W = r.LarguraPapel() - 15;
        std::vector<Item*> somas, rotulos;
        for (Item* i : Itens(r, TipoBanda::Sumario)) {
            if (i->tipo == TipoItem::Soma) somas.push_back(i);
            // rfind with position 0 is a prefix test; the rest of the label varies with the
            // caption's length.
            if (i->tipo == TipoItem::Rotulo && i->texto.rfind("   Total (", 0) == 0) rotulos.push_back(i);
        }
        ASSERT_EQ(somas.size(), 2u);
        ASSERT_EQ(rotulos.size(), 2u);
        const double x = somas[0]->Direita() + 5;
        if (x + 40 + 28 + 3 > W || x + 40 + 3 + 28 + 3 <= W) continue;
        achado = true;
        EXPECT_DOUBLE_EQ(rotulos[1]->esquerda, 1) << n;
        EXPECT_DOUBLE_EQ(rotulos[1]->topo, rotulos[0]->topo + 5) << n;
        EXPECT_DOUBLE_EQ(r.BandaDe(TipoBanda::Sumario)->altura, 15) << n;
    }
    // Without this the test would pass when no caption length hit the window and nothing had been
    // checked.
    EXPECT_TRUE(achado);
}

// The limit is inclusive: 250 columns print without a message, while 251 are refused with one
// message and leave no report in the owner.
TEST_F(ListaTest, LimiteDe250Colunas) {
    for (int n : {250, 251}) {
        std::vector<ColunaGrid> cols(n, ColunaGrid{"QTD", "Q", 10});
        DonoRelatorios dono;
        // Drops the messages of the previous pass, so that the counts below belong to this one.
        apresentador.Limpa();
        bool feito = ImprimeListaDBGrid(t, cols, dono, "", 8, "X", true, false, ctx);
        EXPECT_EQ(feito, n == 250);
        EXPECT_EQ(dono.Relatorios().empty(), n == 251);
        if (n == 251) {
            ASSERT_EQ(apresentador.Quantidade(), 1u);
            EXPECT_EQ(apresentador.Ultimo().texto,
                      "Relatório com quantidade de Campos superior ao Limite de 250.\r\rElimine alguns campos.");
        } else {
            EXPECT_EQ(apresentador.Quantidade(), 0u);
        }
    }
}

// A memo column leaves the row of values: it starts at the left edge and takes the full portrait
// width of 195, with its caption one line of 5 below the others, at 20 + 5 = 25. The font is the
// one the printer offers, here in place of Arial.
TEST_F(ListaTest, MemoEmLinhaPropriaEFonteDaImpressora) {
    colunas.push_back({"OBS", "Observação", 80});
    ctx.fontesImpressora = [] { return std::vector<std::string>{"Roman 20cpi"}; };
    DonoRelatorios dono;
    ASSERT_TRUE(ImprimeListaDBGrid(t, colunas, dono, "", 8, "X", true, false, ctx));
    Relatorio& r = *dono.Procura("Relatorio");
    Item* memo = nullptr;
    for (Item* i : Itens(r, TipoBanda::Detalhe))
        if (i->tipo == TipoItem::Memo) memo = i;
    ASSERT_NE(memo, nullptr);
    EXPECT_DOUBLE_EQ(memo->esquerda, 0);
    EXPECT_DOUBLE_EQ(memo->largura, 195);
    EXPECT_EQ(memo->fonte.nome, "Roman 20cpi");
    Item* legenda = ComTexto(r, TipoBanda::Cabecalho, "Observação");
    ASSERT_NE(legenda, nullptr);
    EXPECT_DOUBLE_EQ(legenda->esquerda, 0);
    EXPECT_DOUBLE_EQ(legenda->topo, 25);
    EXPECT_DOUBLE_EQ(r.BandaDe(TipoBanda::Cabecalho)->altura, 40);
}

TEST_F(ListaTest, ImprimirVisualizaEDesenhoAbreOEditor) {
    // Declared outside any inner block because visualizados keeps a bare pointer to the report
    // this owner holds.
    DonoRelatorios a;
    // Neither the first nor the last record, so a move that is not undone shows in RecNo.
    t.SetRecNo(2);
    ASSERT_TRUE(ImprimeListaDBGrid(t, colunas, a, "", 8, "X", false, true, ctx));
    ASSERT_EQ(visualizados.size(), 1u);
    EXPECT_TRUE(visualizados[0]->visualizacao.estrutura);
    EXPECT_EQ(t.RecNo(), 2);
    DonoRelatorios b;
    interacao.aoEditar = [](Relatorio& r) { r.dados->Posiciona(0); };  // the editor's preview moves the data
    ASSERT_TRUE(ImprimeListaDBGrid(t, colunas, b, "", 8, "X", false, false, ctx));
    EXPECT_EQ(interacao.edicoes, 1);
    EXPECT_EQ(t.RecNo(), 2);  // back on the record the grid was on
    EXPECT_EQ(apresentador.Ultimo().titulo, "Atenção");
}

TEST_F(ListaTest, EscolhaDeColunas) {
    // No columns at all cancels, one marked column is enough for OK, and none marked gives Nenhum
    // together with the message checked below.
    EXPECT_EQ(ConfirmaColunas({}), ui::ResultadoModal::Cancelar);
    EXPECT_EQ(ConfirmaColunas({{"A", false}, {"B", true}}), ui::ResultadoModal::OK);
    EXPECT_EQ(ConfirmaColunas({{"A", false}, {"B", false}}), ui::ResultadoModal::Nenhum);
    EXPECT_EQ(apresentador.Ultimo().texto, "Marque pelo menos uma coluna para exibir!");

    TDBGrid grade("DBGrid1");
    grade.DefineDataset(&t);
    grade.DefineColunas(colunas);
    // One flag per column in the grid's order. Colunas() keeps the hidden QTD at index 1, while
    // the model counts visible columns only, so its index 1 is Valor.
    interacao.colunas = std::vector<bool>{true, false, true};
    ASSERT_TRUE(EscolheColunasGrid(grade));
    EXPECT_FALSE(grade.Colunas()[1].visivel);
    EXPECT_EQ(grade.model()->columnCount(), 2);
    EXPECT_EQ(grade.model()->headerData(1, Qt::Horizontal).toString().toStdString(), "Valor");
}

// One report goes through the outputs in turn and carries its settings from step to step, so the
// order of the calls matters.
TEST_F(ListaTest, SaidaDoImprimeRelatorioEExporta) {
    DonoRelatorios dono;
    ImprimeListaDBGrid(t, colunas, dono, "", 8, "X", true, false, ctx);
    Relatorio& r = *dono.Procura("Relatorio");
    ctx.autorEmpresa = "Empresa";
    ctx.autorFabricante = "Fabricante";
    ImprimeRelatorio(r, "   ", "", 0, "", ctx);       // blanks only: the screen
    EXPECT_EQ(visualizados.size(), 1u);
    EXPECT_TRUE(r.pdf.pdfA);
    EXPECT_EQ(r.pdf.autor, "Empresa");
    // the preview's settings: continuous pages at 100 %, e-mail on, the exported spreadsheet opened
    EXPECT_TRUE(r.visualizacao.paginasContinuas);
    EXPECT_EQ(r.visualizacao.zoom, 100);
    EXPECT_TRUE(r.visualizacao.email);
    EXPECT_TRUE(r.planilha.abrirAposExportar);
    EXPECT_EQ(r.planilha.autor, "Empresa");
    int impressas = 0;
    // The earlier printer function is put back below because this lambda refers to the local
    // counter.
    auto ant = DefineImpressora([&](Relatorio&) { ++impressas; });
    r.dispositivo = "Printer";
    ImprimeRelatorio(r, "", "", 0, "", ctx);
    EXPECT_EQ(impressas, 1);
    DefineImpressora(ant);

    auto pasta = std::filesystem::temp_directory_path() / ("qvor-exp-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    std::string pdf = (pasta / "x.pdf").string();
    ExportaRelatorioArquivo(r, "PDF", pdf, false, ctx);
    EXPECT_TRUE(std::filesystem::exists(pdf));
    // The two routines sign differently: ImprimeRelatorio wrote the company as author, the export
    // to a file writes the maker and its own title.
    EXPECT_EQ(r.pdf.autor, "Fabricante");
    EXPECT_EQ(r.pdf.titulo, "QVOR");
    EXPECT_FALSE(r.pdf.abrirAposGerar);
    // The device was "Printer" before the export: it ends on the screen, not on the earlier
    // device. The unknown format below leaves it there too.
    EXPECT_EQ(r.dispositivo, "Screen");
    EXPECT_TRUE(r.mostrarDialogoImpressao);
    EXPECT_THROW(ExportaRelatorioArquivo(r, "DESCONHECIDO", pdf, false, ctx), ErroRelatorio);
    EXPECT_EQ(r.dispositivo, "Screen");
    t.EmptyDataSet();
    // Removes the earlier PDF, so that its existence afterwards can only come from the next call.
    std::filesystem::remove(pdf);
    ImprimeRelatorio(r, pdf, "", 0, "", ctx);          // no records: a blank report in the file
    EXPECT_TRUE(std::filesystem::exists(pdf));
    std::filesystem::remove_all(pasta);
}

}  // namespace
