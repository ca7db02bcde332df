/*
 * Turns grids into reports and checks the bands, positions, formats and totals that result. The
 * same table is printed in two schemes: FORM wraps columns over several lines, GRID sets them side
 * by side up to the page edge. A viewer hook stores the texts of the first page, so text checks
 * refer to the latest print. Models, menus and print images are kept by key in a singleton that
 * outlives the fixture, so tests clean up what they registered. The last test follows a click from
 * the image to the menu and on to the module that receives the grid.
 */
#include "platform/db/MemTable.h"
#include "platform/report/RenderizaRelatorio.h"
#include "platform/report/SaidaRelatorio.h"
#include "shell/relatorios/GridPrinting.h"

#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace qvor::shell::relatorios;
using namespace qvor::report;
namespace db = qvor::db;

namespace {

class GridPrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.AddField("NOME", db::FieldType::String, 40);
        t.AddField("OBS", db::FieldType::String, 200);
        t.AddField("QTD", db::FieldType::Integer);
        t.AddField("VALOR", db::FieldType::Float);
        t.AddField("SALDO", db::FieldType::Decimal, 0, false, 18, 2);
        t.AddField("FOTO", db::FieldType::Blob);
        t.CreateDataSet();
        // OBS and FOTO are left null in all three rows.
        for (int i = 1; i <= 3; ++i) {
            t.Append();
            t.FieldByName("NOME").SetString("Nome " + std::to_string(i));
            t.FieldByName("QTD").SetInteger(i * 1000);
            t.FieldByName("VALOR").SetFloat(i * 1.5);
            // The first argument counts units of the given scale: 200 with scale 2 is 2.00, which
            // is the "2,00" looked for later.
            t.FieldByName("SALDO").SetDecimal(db::Decimal(i * 100, 2));
            t.Post();
        }
        form.setObjectName("FrmGrade");
        grid = new TDBGrid("DBGrid7", &form);
        grid->DefineDataset(&t);
        // Widths are pixels at 96 to the inch, so 192 is 2 inches. Three columns are there to be
        // left out: FOTO is a blob, NAOEXISTE has no field in the table, and OBS is hidden by its
        // last value.
        grid->DefineColunas({{"NOME", "Nome", 192}, {"QTD", "Qtd", 96}, {"VALOR", "Valor", 96},
                             {"SALDO", "Saldo", 96}, {"FOTO", "Foto", 96}, {"NAOEXISTE", "X", 96},
                             {"OBS", "Obs", 96, false}});
        // Runs while a report is being shown and replaces the texts of the print before it. The
        // lambda holds this fixture, so TearDown has to restore the old viewer.
        anterior = DefineVisualizador([this](Relatorio& r) { textos = TextosDaPagina(PaginaRelatorio(r).at(0)); });
    }
    void TearDown() override {
        DefineVisualizador(anterior);
        // The singleton survives this test, so the form's grids are released while the form still
        // exists. A model left behind would break the later check that an unused key has none.
        TGridPrintingConfigSingleton::GetInstance().DesalocarGridsForm(&form, false);
    }
    // Matches a whole printed text, not a part of one: "2.000" is not found inside "12.000".
    bool Tem(const std::string& s) const { return std::find(textos.begin(), textos.end(), s) != textos.end(); }

    db::MemTable t{"cdsGrade"};
    QWidget form;
    TDBGrid* grid = nullptr;
    ContextoRelatorios ctx;
    std::vector<std::string> textos;
    SaidaTela anterior;
};

TEST_F(GridPrintingTest, SemRegistroImprimeComTextosProvisoriosERegistra) {
    std::string chave = TGridPrintingController::ChaveGrid(grid);
    // The form's part of the key is in lower case while the grid's part keeps its case. Keys
    // written by hand in these tests follow the same rule.
    EXPECT_EQ(chave, "frmgrade.DBGrid7");
    auto& cfg = TGridPrintingConfigSingleton::GetInstance();
    EXPECT_EQ(cfg.Modelo(chave), nullptr);
    // Printing an unregistered grid creates its model. With no scheme given it settles on FORM,
    // and placeholders fill the title and parameter texts.
    TGridPrintingController::Imprimir(*grid, TGridPrintingEsquemaEnum::INDEFINIDO, ctx);
    EXPECT_TRUE(Tem("<Título da Impressão>"));
    EXPECT_TRUE(Tem("<Parâmetros>"));
    ASSERT_NE(cfg.Modelo(chave), nullptr);
    EXPECT_EQ(cfg.Modelo(chave)->FEsquemaImpressao, TGridPrintingEsquemaEnum::FORM);
    // GetInstance has already created the instance, so constructing a second one directly is
    // refused with an exception.
    EXPECT_THROW(TGridPrintingConfigSingleton(), std::logic_error);
}

TEST_F(GridPrintingTest, ParametrosEmQualquerCaixaEscolhemAGrade) {
    auto& cfg = TGridPrintingConfigSingleton::GetInstance();
    // The scheme comes from the parameter text: containing "impressão em grade" in any letter
    // case, accents included, selects GRID.
    cfg.SetupGrid("frmgrade.x", "T", "Listagem - IMPRESSÃO EM GRADE");
    EXPECT_EQ(cfg.Modelo("frmgrade.x")->FEsquemaImpressao, TGridPrintingEsquemaEnum::GRID);
    // A second setup under the same key replaces the scheme, so the earlier GRID does not stick.
    cfg.SetupGrid("frmgrade.x", "T", "outro");
    EXPECT_EQ(cfg.Modelo("frmgrade.x")->FEsquemaImpressao, TGridPrintingEsquemaEnum::FORM);
    // A key made of blanks registers nothing.
    cfg.SetupGrid("   ", "T", "P");
    EXPECT_EQ(cfg.Modelo("   "), nullptr);
}

TEST_F(GridPrintingTest, ColunasTotaisEFormatosNosDoisEsquemas) {
    for (auto esquema : {TGridPrintingEsquemaEnum::FORM, TGridPrintingEsquemaEnum::GRID}) {
        TDMGridPrintingRB rb(ctx);
        rb.FEsquemaImpressao = esquema;
        // Also sends the report to the viewer, so the text checks at the end of this pass see this
        // scheme's page and not the previous one.
        rb.GerarImpressaoGrid(*grid, "Titulo", "Parametros");
        std::vector<std::string> campos;
        for (Banda& b : rb.Relatorio().bandas)
            if (b.tipo == TipoBanda::Detalhe)
                for (Item* i : TodosItens(b))
                    if (i->tipo == TipoItem::CampoDados) campos.push_back(i->campo);
        // The order is that of the grid's columns, and the blob, the unknown field and the hidden
        // column have dropped out.
        EXPECT_EQ(campos, (std::vector<std::string>{"NOME", "QTD", "VALOR", "SALDO"}));
        int somas = 0;
        for (Item* i : TodosItens(*rb.Relatorio().BandaDe(TipoBanda::Sumario))) somas += i->tipo == TipoItem::Soma;
        EXPECT_EQ(somas, 1);           // the floating column only; the decimal one is formatted, not summed
        // Record 2 holds 2 * 1000 as its quantity.
        EXPECT_TRUE(Tem("2.000"));     // "#,0;-#,0"
        EXPECT_TRUE(Tem("2,00"));      // decimal as money
        // The three values are 1.5, 3 and 4.5.
        EXPECT_TRUE(Tem("9,00"));      // the sum
        EXPECT_TRUE(Tem("3 registro(s)"));
    }
}

TEST_F(GridPrintingTest, FormularioQuebraLinhasEGradeParaNaLargura) {
    std::vector<ColunaGrid> muitas;
    // Twenty columns of 192 pixels, or 2 inches each, are far more than one page width holds,
    // which forces the two schemes apart.
    for (int i = 0; i < 20; ++i) muitas.push_back({"NOME", "Nome", 96 * 2});
    grid->DefineColunas(muitas);
    // This local name hides the fixture's form widget for the rest of the test.
    TDMGridPrintingRB form(ctx);
    form.FEsquemaImpressao = TGridPrintingEsquemaEnum::FORM;
    form.GerarImpressaoGrid(*grid, "", "");
    int nForm = 0;
    for (Item* i : TodosItens(*form.Relatorio().BandaDe(TipoBanda::Detalhe))) nForm += i->tipo == TipoItem::CampoDados;
    EXPECT_EQ(nForm, 20);
    EXPECT_GT(form.Relatorio().BandaDe(TipoBanda::Detalhe)->altura, 0.5);
    {
        // 2 in columns from 0.08 by 2.05: five fit across the 11.19 in, so four lines of one row height each;
        // the first line at 0.02, each further one at the detail height reached, the value under its caption
        const double legenda = AlturaLinhaMm({"Arial", 7, true, false}) / 25.4;
        // One line is the caption, a gap of 0.07, the value's height and 0.12 below it. The fifth
        // column ends at 0.08 + 4 * 2.05 + 2 = 10.28, while a sixth would end at 12.33, past the
        // 11.19 available.
        const double linha = legenda + 0.07 + AlturaLinhaMm({"Arial", 8, false, false}) / 25.4 + 0.12;
        Banda& det = *form.Relatorio().BandaDe(TipoBanda::Detalhe);
        EXPECT_NEAR(det.altura, 4 * linha, 1e-9);
        EXPECT_FALSE(det.alturaDinamica);
        std::vector<Item*> legendas, valores;
        // Captions and values are paired by index afterwards, so both lists depend on the items
        // coming in the order the columns were laid out.
        for (Item* i : TodosItens(det)) {
            if (i->tipo == TipoItem::Rotulo) legendas.push_back(i);
            if (i->tipo == TipoItem::CampoDados) valores.push_back(i);
        }
        ASSERT_EQ(legendas.size(), 20u);
        ASSERT_EQ(valores.size(), 20u);
        for (std::size_t k = 0; k < 20; ++k) {
            SCOPED_TRACE(k);
            const double topo = k < 5 ? 0.02 : static_cast<double>(k / 5) * linha;
            EXPECT_NEAR(legendas[k]->esquerda, 0.08 + static_cast<double>(k % 5) * 2.05, 1e-9);
            EXPECT_NEAR(legendas[k]->topo, topo, 1e-9);
            EXPECT_EQ(legendas[k]->texto, "Nome");
            EXPECT_NEAR(valores[k]->esquerda, legendas[k]->esquerda, 1e-9);
            EXPECT_NEAR(valores[k]->topo, topo + legenda + 0.02, 1e-9);
            EXPECT_DOUBLE_EQ(valores[k]->largura, 2);
        }
        // the column-title strip is hidden and its height taken off the header
        for (Item* i : TodosItens(*form.Relatorio().BandaDe(TipoBanda::Cabecalho))) {
            if (i->nome == "ppHeaderShapeGrid") {
                EXPECT_FALSE(i->visivel);
            }
        }
    }
    TDMGridPrintingRB grade(ctx);
    grade.FEsquemaImpressao = TGridPrintingEsquemaEnum::GRID;
    grade.GerarImpressaoGrid(*grid, "", "");
    int nGrade = 0;
    for (Item* i : TodosItens(*grade.Relatorio().BandaDe(TipoBanda::Detalhe))) nGrade += i->tipo == TipoItem::CampoDados;
    // Unlike FORM, this scheme does not wrap, so the remaining fourteen columns are not printed.
    EXPECT_EQ(nGrade, 6);   // 11.19 in of page: the column that crosses the edge stays
}

TEST_F(GridPrintingTest, PrecondicoesDaImpressao) {
    TDMGridPrintingRB rb(ctx);
    TDBGrid semDados("G");
    // Caught by hand in this test because the message tells the three refusals apart; ADD_FAILURE
    // marks the case where nothing was thrown.
    try {
        rb.GerarImpressaoGrid(semDados, "", "");
        ADD_FAILURE();
    } catch (const ErroGridPrinting& e) {
        EXPECT_STREQ(e.what(), "DataSource da grid não informado!");
    }
    // The grid keeps its data source, so the refusal now comes from the missing rows.
    t.EmptyDataSet();
    try {
        rb.GerarImpressaoGrid(*grid, "", "");
        ADD_FAILURE();
    } catch (const ErroGridPrinting& e) {
        EXPECT_STREQ(e.what(), "Dataset da grid está vazio!");
    }
    // a grid whose data source has no dataset open to read
    db::MemTable fechada{"cdsFechada"};
    TDBGrid semDataset("G2");
    semDataset.DefineDataset(&fechada);
    try {
        rb.GerarImpressaoGrid(semDataset, "", "");
        ADD_FAILURE();
    } catch (const ErroGridPrinting& e) {
        EXPECT_STREQ(e.what(), "Não informado dataset da grid!");
    }
}

// The grid scheme: a text of more than 50 characters prints in an italic memo as high as the record that
// stretches; every column printed has its title in the header's strip over its value; a total sits on the
// line of "Totalização" over its column.
TEST_F(GridPrintingTest, GradeMemoTitulosNaFaixaETotalSobASuaColuna) {
    // OBS is the last column defined in SetUp, so making it visible gives five printed columns.
    grid->Colunas().back().visivel = true;   // OBS, 200 characters
    TDMGridPrintingRB rb(ctx);
    rb.FEsquemaImpressao = TGridPrintingEsquemaEnum::GRID;
    rb.GerarImpressaoGrid(*grid, "Titulo", "Parametros");
    Relatorio& r = rb.Relatorio();
    Banda& det = *r.BandaDe(TipoBanda::Detalhe);
    // Keyed by field name so that titles and totals can be compared with the value they belong to,
    // whatever order the items come in.
    std::map<std::string, Item*> valores;
    for (Item* i : TodosItens(det))
        if (i->tipo == TipoItem::CampoDados || i->tipo == TipoItem::Memo) valores[i->campo] = i;
    ASSERT_EQ(valores.size(), 5u);
    Item* memo = valores.at("OBS");
    EXPECT_EQ(memo->tipo, TipoItem::Memo);
    EXPECT_EQ(memo->fonte.nome, "Arial");
    EXPECT_DOUBLE_EQ(memo->fonte.tamanho, 7);
    EXPECT_TRUE(memo->fonte.italico);
    EXPECT_TRUE(memo->estica);
    // Equal to the band's height, so the memo fills the record before any stretching.
    EXPECT_DOUBLE_EQ(memo->altura, det.altura);
    EXPECT_EQ(valores.at("NOME")->tipo, TipoItem::CampoDados);   // 40 characters: a plain value

    Item* faixa = nullptr;
    std::map<std::string, Item*> titulos;
    for (Item* i : TodosItens(*r.BandaDe(TipoBanda::Cabecalho))) {
        if (i->nome == "ppHeaderShapeGrid") faixa = i;
        // Keyed by caption, and other labels of the header would land here too, which is why the
        // checks look up the five captions by name.
        if (i->tipo == TipoItem::Rotulo) titulos[i->texto] = i;
    }
    ASSERT_NE(faixa, nullptr);
    EXPECT_TRUE(faixa->visivel);
    const std::pair<const char*, const char*> colunas[] = {
        {"Nome", "NOME"}, {"Qtd", "QTD"}, {"Valor", "VALOR"}, {"Saldo", "SALDO"}, {"Obs", "OBS"}};
    for (auto [titulo, campo] : colunas) {
        SCOPED_TRACE(titulo);
        ASSERT_TRUE(titulos.count(titulo));
        const Item& l = *titulos.at(titulo);
        EXPECT_DOUBLE_EQ(l.esquerda, valores.at(campo)->esquerda);
        EXPECT_DOUBLE_EQ(l.largura, valores.at(campo)->largura);
        // The title is inset by 0.04 at the top, and taking 0.08 off the height leaves the same
        // 0.04 at the bottom.
        EXPECT_DOUBLE_EQ(l.topo, faixa->topo + 0.04);
        EXPECT_DOUBLE_EQ(l.altura, faixa->altura - 0.08);
        EXPECT_TRUE(l.quebraLinha);
    }

    Item* totalizacao = nullptr;
    Item* soma = nullptr;
    for (Item* i : TodosItens(*r.BandaDe(TipoBanda::Sumario))) {
        if (i->texto == "Totalização") totalizacao = i;
        // VALOR is the one floating column, so a single sum is expected and the last one found is
        // that one.
        if (i->tipo == TipoItem::Soma) soma = i;
    }
    ASSERT_NE(totalizacao, nullptr);
    ASSERT_NE(soma, nullptr);
    EXPECT_EQ(soma->campo, "VALOR");
    EXPECT_DOUBLE_EQ(soma->topo, totalizacao->topo);
    EXPECT_DOUBLE_EQ(soma->esquerda, valores.at("VALOR")->esquerda);
    EXPECT_DOUBLE_EQ(soma->largura, valores.at("VALOR")->largura);
}

// A text field longer than 50 characters is printed as a memo in the grid scheme; the totals stop at the
// first one that passes the page's width (twelve money columns of 200 pixels: six fit on a landscape A4).
TEST_F(GridPrintingTest, MemoAcimaDeCinquentaESomasAteALarguraDaPagina) {
    db::MemTable m{"cdsLarga"};
    // The two text fields sit on either side of the limit: 50 characters still print as a plain
    // value, 51 as a memo.
    m.AddField("T50", db::FieldType::String, 50);
    m.AddField("T51", db::FieldType::String, 51);
    std::vector<ColunaGrid> colunas{{"T50", "T50", 96}, {"T51", "T51", 96}};
    for (int i = 1; i <= 12; ++i) {
        m.AddField("F" + std::to_string(i), db::FieldType::Float);
        colunas.push_back({"F" + std::to_string(i), "F" + std::to_string(i), 200});
    }
    m.CreateDataSet();
    // One record is needed because printing an empty table is refused. Most fields stay null,
    // which does not matter: the layout follows field types and widths, not contents.
    m.Append();
    m.FieldByName("T50").SetString("a");
    m.Post();
    TDBGrid larga("DBGridLarga", &form);
    larga.DefineDataset(&m);
    larga.DefineColunas(colunas);

    TDMGridPrintingRB grade(ctx);
    grade.FEsquemaImpressao = TGridPrintingEsquemaEnum::GRID;
    grade.GerarImpressaoGrid(larga, "Titulo", "Parametros");
    std::map<std::string, TipoItem> tipos;
    for (Item* i : TodosItens(*grade.Relatorio().BandaDe(TipoBanda::Detalhe))) tipos[i->campo] = i->tipo;
    EXPECT_EQ(tipos.at("T50"), TipoItem::CampoDados);
    EXPECT_EQ(tipos.at("T51"), TipoItem::Memo);

    TDMGridPrintingRB formulario(ctx);
    formulario.FEsquemaImpressao = TGridPrintingEsquemaEnum::FORM;
    formulario.GerarImpressaoGrid(larga, "Titulo", "Parametros");
    std::vector<std::string> somas;
    for (Item* i : TodosItens(*formulario.Relatorio().BandaDe(TipoBanda::Sumario)))
        if (i->tipo == TipoItem::Soma) somas.push_back(i->campo);
    // The sums follow column order and the text columns contribute none.
    EXPECT_EQ(somas, (std::vector<std::string>{"F1", "F2", "F3", "F4", "F5", "F6"}));
}

TEST_F(GridPrintingTest, PopupEImagemVinculadosAGradeRegistrada) {
    auto& cfg = TGridPrintingConfigSingleton::GetInstance();
    auto& controles = cfg.FDMGridPrintingControls;
    const std::string chave = TGridPrintingController::ChaveGrid(grid);
    TGridPrintingController::RegistrarGrid(*grid, [] { return std::string("T"); }, [] { return std::string("P"); });
    TGridPrintingModel* m = cfg.Modelo(chave);
    ASSERT_NE(m, nullptr);
    // The model owns the module and exists once the grid is registered, so this step must follow
    // RegistrarGrid.
    m->FDmFuncDBGrid = std::make_unique<TdmFuncDBGrid>(ctx);

    auto* menu = new QMenu(&form);
    // The object names of menu and image are set before binding because they become part of the
    // keys checked below.
    menu->setObjectName("PopupGrade");
    menu->addAction("Imprimir");
    grid->popupMenu = menu;
    auto* imagem = new QPushButton(&form);
    imagem->setObjectName("ImgImprime");
    controles.VinculaPopup(menu, chave);
    controles.VinculaImagem(imagem, chave);
    EXPECT_EQ(cfg.FDicGridPopupsConfiguradas.at("frmgrade.PopupGrade"), chave);
    EXPECT_EQ(cfg.FDicGridMenuImagesConfiguradas.at("frmgrade.ImgImprime"), chave);

    // The print image pops up the grid's menu; the menu's opening hands the grid to the module.
    form.move(30, 40);
    grid->move(5, 7);
    imagem->move(100, 3);
    // The point adds up the positions of form, grid and image: 30 + 5 + 100 = 135 across and 40 +
    // 7 + 3 = 50 down.
    EXPECT_EQ(TDMGridPrintingControls::PontoMenuImagem(*imagem, *grid), QPoint(135, 50));
    // The click finds the grid through the image's key and opens its menu without blocking.
    // Opening the menu stores the grid in the module, which its commands then use.
    imagem->click();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(m->FDmFuncDBGrid->DBGrid, grid);
    menu->hide();

    // Controls that are not bound do nothing.
    QMenu solto(&form);
    solto.setObjectName("Outro");
    // No key was bound for this name, so the handler reports false and leaves everything as it is.
    EXPECT_FALSE(controles.DoGenericPopupMenuPopup(&solto));
    QPushButton outraImagem(&form);
    outraImagem.setObjectName("ImgOutra");
    EXPECT_FALSE(controles.DoGenericImageMenuGridClick(&outraImagem));
    // These dictionaries belong to the singleton, so the entries would otherwise outlast the menu
    // and the image they name.
    cfg.FDicGridPopupsConfiguradas.erase("frmgrade.PopupGrade");
    cfg.FDicGridMenuImagesConfiguradas.erase("frmgrade.ImgImprime");
}

}  // namespace
