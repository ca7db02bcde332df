/*
 * Runs the grid's popup commands on a three-row in-memory table and checks what they leave behind:
 * messages, the current record, menu captions, column layout and files. Commands go either through
 * ExecutarFuncao with a caption or through the menu action itself. A scripted presenter captures
 * the messages, a scripted interaction supplies typed answers, and the report viewer is replaced
 * by a counter, so nothing waits for a user. Layout files and Qvor.ini go to a temporary folder
 * that is made and removed for each test.
 */
#include "Apoio.h"

#include "platform/db/MemTable.h"
#include "platform/os/Ini.h"
#include "platform/report/SaidaRelatorio.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/relatorios/udmFuncDBGrid.h"
#include "support/TestInstallation.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace qvor::shell::relatorios;
namespace db = qvor::db;
namespace ui = qvor::ui;

namespace {

class FuncDBGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        pasta = qvor::test::MakeTempFolder("qvor-grd-");
        // The module was built from ctx before this assignment, so the tests that look for files
        // in this folder also depend on the module seeing the later value.
        ctx.pastaIni = pasta.string();
        t.AddField("NOME", db::FieldType::String, 40);
        t.AddField("QTD", db::FieldType::Integer);
        t.AddField("VALOR", db::FieldType::Float);
        t.CreateDataSet();
        struct L { const char* nome; int qtd; double valor; } linhas[] = {
            {"Ana Maria", 1, 1000.5}, {"D'Ávila", 2, 0.25}, {"Mariana", 3, 1}};
        for (const L& l : linhas) {
            t.Append();
            t.FieldByName("NOME").SetString(l.nome);
            t.FieldByName("QTD").SetInteger(l.qtd);
            t.FieldByName("VALOR").SetFloat(l.valor);
            t.Post();
        }
        // The form's name and the grid's name together form the layout file name and the ini key,
        // as in FrmTesteDBGrid1.grd.
        form.setObjectName("FrmTeste");
        grid = new TDBGrid("DBGrid1", &form);
        grid->DefineDataset(&t);
        grid->DefineColunas({{"NOME", "Nome", 120}, {"QTD", "Qtd", 40}, {"VALOR", "Valor", 60}});
        // The lambda captures this fixture, so the previous viewer is kept and must be put back
        // before the fixture is destroyed.
        anterior = qvor::report::DefineVisualizador([this](qvor::report::Relatorio&) { ++visualizacoes; });
    }
    void TearDown() override {
        qvor::report::DefineVisualizador(anterior);
        std::filesystem::remove_all(pasta);
    }
    // The column is selected first because commands such as "Somar" and "Localizar" work on the
    // selected column rather than taking one as an argument.
    void Executa(const std::string& legenda, int coluna) {
        grid->SelecionaColuna(coluna);
        dm.ExecutarFuncao(&form, *grid, legenda);
    }
    // Compares the whole caption, accents included, and gives null when no action has it. Callers
    // that trigger the result at once rely on the item being there.
    QAction* Item(const std::string& legenda) {
        for (QAction* a : grid->popupMenu->actions())
            if (a->text().toStdString() == legenda) return a;
        return nullptr;
    }
    // Flattens the menu to captions with "-" for a separator, so order and grouping can be
    // compared as one list.
    std::vector<std::string> Legendas() {
        std::vector<std::string> r;
        for (QAction* a : grid->popupMenu->actions()) r.push_back(a->isSeparator() ? "-" : a->text().toStdString());
        return r;
    }

    std::filesystem::path pasta;
    ContextoRelatorios ctx;
    // Initialised from ctx, so it has to stay declared after it.
    TdmFuncDBGrid dm{ctx};
    db::MemTable t{"cdsGrade"};
    QWidget form;
    TDBGrid* grid = nullptr;
    ui::ApresentadorRoteirizado apresentador;
    // Declared after the presenter it installs, so it is destroyed first and the presenter
    // outlives its own registration. The interaction pair below follows the same order.
    ui::ApresentadorTemporario guarda{apresentador};
    teste::InteracaoRoteirizada interacao;
    InteracaoTemporaria guardaInteracao{interacao};
    qvor::report::SaidaTela anterior;
    int visualizacoes = 0;
};

// The integers give 1 + 2 + 3 = 6 and the floats 1000.5 + 0.25 + 1 = 1001.75, shown with a point
// for thousands and a comma for decimals.
TEST_F(FuncDBGridTest, SomarInteiroEFlutuante) {
    Executa("Somar", 1);
    EXPECT_EQ(apresentador.Ultimo().texto, "A soma da coluna é: 6");
    Executa("Somar", 2);
    EXPECT_EQ(apresentador.Ultimo().texto, "A soma da coluna é: 1.001,75");
    apresentador.Limpa();
    Executa("Somar", 0);   // text column: nothing
    EXPECT_EQ(apresentador.Quantidade(), 0u);
}

// A NUMERIC column is summed to the cent, also where a binary floating sum of the same amounts is off by a
// cent (three times 45,035,996,273,704.95 comes out as ...114,86 in a double).
TEST_F(FuncDBGridTest, SomarColunaDecimalSemPerderCentavos) {
    db::MemTable valores{"cdsValores"};
    valores.AddField("SALDO", db::FieldType::Decimal, 0, false, 18, 2);
    valores.CreateDataSet();
    // The list type is spelled out because nullptr and string literals do not deduce to one
    // element type. The null row adds nothing, which leaves three equal amounts in the total.
    for (const char* v : std::initializer_list<const char*>{"45035996273704.95", "45035996273704.95", nullptr, "45035996273704.95"}) {
        valores.Append();
        if (v) valores.FieldByName("SALDO").SetDecimal(db::Decimal::Parse(v));  // the third row stays null
        valores.Post();
    }
    auto* grade = new TDBGrid("DBGrid2", &form);
    grade->DefineDataset(&valores);
    grade->DefineColunas({{"SALDO", "Saldo", 120}});
    grade->SelecionaColuna(0);
    dm.ExecutarFuncao(&form, *grade, "Somar");
    EXPECT_EQ(apresentador.Ultimo().texto, "A soma da coluna é: 135.107.988.821.114,85");
}

TEST_F(FuncDBGridTest, CelulasUsamOFormatoDoCampo) {
    auto* modelo = grid->model();
    // Reads through the grid's model with zero-based row and column, so it checks the text a cell
    // shows rather than the stored value.
    auto celula = [&](int linha, int coluna) { return modelo->index(linha, coluna).data().toString().toStdString(); };
    EXPECT_EQ(celula(0, 2), "1.000,50");  // without a format: two decimals
    EXPECT_EQ(celula(0, 1), "1");
    // The formats change after the grid is bound and no refresh follows, so the model has to
    // consult the field each time a cell is read. The quantity 2 under "000" becomes "002".
    t.FieldByName("VALOR").SetDisplayFormat("#,##0.000");
    t.FieldByName("QTD").SetDisplayFormat("000");
    EXPECT_EQ(celula(0, 2), "1.000,500");
    EXPECT_EQ(celula(1, 1), "002");
}

TEST_F(FuncDBGridTest, ImprimirGradeVaziaEComRegistros) {
    Executa("Imprimir", 0);
    EXPECT_EQ(visualizacoes, 1);
    t.EmptyDataSet();
    for (const char* legenda : {"Imprimir", "Imprimir Modificando Layout", "Alterar Layout"}) {
        // Cleared on each pass so that the count of one belongs to this command alone.
        apresentador.Limpa();
        Executa(legenda, 0);
        ASSERT_EQ(apresentador.Quantidade(), 1u) << legenda;
        EXPECT_EQ(apresentador.Ultimo().texto, "Nada a imprimir!");
    }
    // Still the one view from the filled table: the three refused commands did not reach the
    // viewer.
    EXPECT_EQ(visualizacoes, 1);
}

TEST_F(FuncDBGridTest, LocalizarPorPadraoEPorInicio) {
    // One answer for each "Localizar" below. "Localizar Próximo" asks nothing; if it took an
    // answer, the later searches would receive the wrong text.
    interacao.textos = {std::string("%ari"), std::string("Mar"), std::string("D'")};
    Executa("Localizar", 0);
    EXPECT_EQ(t.RecNo(), 1);   // "Ana Maria" contains "ari"
    // A typed text starting with "%" is a pattern, and a closing "%" is added when it lacks one.
    EXPECT_EQ(dm.UltimoFiltro(), "(NOME LIKE '%ari%')");
    EXPECT_EQ(interacao.prompts.back(), "Nome: ");
    Executa("Localizar Próximo", 0);
    EXPECT_EQ(t.RecNo(), 3);   // the pattern again, not a prefix search
    Executa("Localizar", 0);
    // "Ana Maria" also contains "Mar" but does not begin with it, so record 3 is the match.
    EXPECT_EQ(t.RecNo(), 3);   // begins with "Mar"
    Executa("Localizar", 0);
    // The match lies before the current record 3, so a new search is not limited to the rows that
    // follow.
    EXPECT_EQ(t.RecNo(), 2);
    interacao.textos = {std::string("%'Á")};
    Executa("Localizar", 0);
    // The quote inside the typed text is doubled so that it does not end the literal in the
    // filter.
    EXPECT_EQ(dm.UltimoFiltro(), "(NOME LIKE '%''Á%')");
    EXPECT_EQ(t.RecNo(), 2);
    // An underscore stands for exactly one character, and letter case matters in this comparison.
    EXPECT_TRUE(Like("abc", "a_c"));
    EXPECT_FALSE(Like("ABC", "%b%"));
}

// "Localizar Próximo" repeats the last pattern search on its own column, whichever text or integer column is
// selected; on a column of another type it does nothing.
TEST_F(FuncDBGridTest, LocalizarProximoRepeteOPadraoDeOutraColuna) {
    interacao.textos = {std::string("%ari% ")};  // trimmed, it already ends with "%"
    Executa("Localizar", 0);
    ASSERT_EQ(t.RecNo(), 1);
    EXPECT_EQ(dm.UltimoFiltro(), "(NOME LIKE '%ari%')");
    Executa("Localizar Próximo", 2);  // a floating column
    EXPECT_EQ(t.RecNo(), 1);
    Executa("Localizar Próximo", 1);  // an integer column: the pattern on NOME still decides
    EXPECT_EQ(t.RecNo(), 3);
}

TEST_F(FuncDBGridTest, MenuELayoutDaGrade) {
    QMenu proprio(&form);
    proprio.addAction("Meu item");
    grid->popupMenu = &proprio;
    dm.addFuncDBGrid(&form, grid);
    std::vector<std::string> esperado = {"Meu item", "Localizar", "Localizar Próximo", "Somar", "-",
                                         "Adicionar / Remover Colunas", "Sempre Utilizar Padrão", "Restaurar Padrão",
                                         "-", "Imprimir Modificando Layout", "Imprimir", "-", "Alterar Layout"};
    EXPECT_EQ(Legendas(), esperado);   // one item of its own: no leading separator
    // a separator is a bare line: no text for a style to print beside it
    for (QAction* a : grid->popupMenu->actions()) {
        if (a->isSeparator()) {
            EXPECT_EQ(a->text(), QString());
        }
    }
    ASSERT_NE(Item("Sempre Utilizar Padrão"), nullptr);
    // No ini file exists yet, so the designed layout is the default.
    EXPECT_TRUE(Item("Sempre Utilizar Padrão")->isChecked());

    // Saved on close even while the designed layout is used; used once the item is unchecked.
    grid->Colunas()[1].visivel = false;
    grid->Colunas()[0].largura = 200;
    dm.salvaFuncDBGrid(&form, grid);
    EXPECT_TRUE(std::filesystem::exists(pasta / "FrmTesteDBGrid1.grd"));
    // Unchecking writes "N" to the ini at once, without waiting for the grid to be saved.
    Item("Sempre Utilizar Padrão")->trigger();
    auto ini = qvor::os::ArquivoIni::Ler((pasta / "Qvor.ini").string());
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->LerTexto("QVOR_DBGRID", "FrmTesteDBGrid1UsaPadrao"), "N");

    // Has the same form and grid names as the first grid, so it reads the same file and key, as a
    // reopened screen would.
    TDBGrid outra("DBGrid1", &form);
    outra.DefineColunas({{"NOME", "Nome", 120}, {"QTD", "Qtd", 40}, {"VALOR", "Valor", 60}});
    dm.addFuncDBGrid(&form, &outra);
    EXPECT_FALSE(outra.Colunas()[1].visivel);
    EXPECT_EQ(outra.Colunas()[0].largura, 200);

    // "Restaurar Padrão" then closing: no file and the key back to "S".
    outra.SelecionaColuna(0);
    dm.ExecutarFuncao(&form, outra, "Restaurar Padrão");
    EXPECT_EQ(apresentador.Ultimo().texto, "Padrão restaurado com sucesso! Será necessário fechar a tela anterior...");
    // After a restore this call removes the layout file instead of writing the current columns;
    // otherwise the old widths would return at the next opening.
    dm.salvaFuncDBGrid(&form, &outra);
    EXPECT_FALSE(std::filesystem::exists(pasta / "FrmTesteDBGrid1.grd"));
    EXPECT_EQ(qvor::os::ArquivoIni::Ler((pasta / "Qvor.ini").string())->LerTexto("QVOR_DBGRID", "FrmTesteDBGrid1UsaPadrao"),
              "S");
    // The menu is local to this test while the grid lives on in the fixture, so the pointer is
    // cleared before the menu goes.
    grid->popupMenu = nullptr;
}

TEST_F(FuncDBGridTest, CopiarConsultaSoParaSuporte) {
    // Either condition is enough for the item to appear: the login "@SUPORTE" or development mode.
    struct Caso { std::string login; bool desenvolvimento; bool item; } casos[] = {
        {"ANA", false, false}, {"@SUPORTE", false, true}, {"ANA", true, true}};
    for (const Caso& c : casos) {
        // A copy, so that the login and mode of one case do not leak into the fixture's context or
        // the next case.
        ContextoRelatorios x = ctx;
        x.login = c.login;
        x.modoDesenvolvimento = c.desenvolvimento;
        TdmFuncDBGrid m(x);
        TDBGrid g("DBGrid2", &form);
        g.DefineDataset(&t);
        m.addFuncDBGrid(&form, &g);
        bool tem = false;
        for (QAction* a : g.popupMenu->actions()) tem = tem || a->text() == "Copiar consulta do grid";
        EXPECT_EQ(tem, c.item) << c.login;
        if (c.item) {
            m.ExecutarFuncao(&form, g, "Copiar consulta do grid");
            // The table is held in memory and has no query text, so the command answers with a
            // message instead of copying.
            EXPECT_EQ(apresentador.Ultimo().texto, "Este dataset não possui SQL (ex.: TFDMemTable/TFDTable).");
        }
    }
}

TEST_F(FuncDBGridTest, MenuAlternativoEMenuComDoisItens) {
    QMenu proprio(&form);
    proprio.addAction("Um");
    proprio.addAction("Dois");
    grid->popupMenu = &proprio;
    // Set before addFuncDBGrid, because that call builds the menu and the flag decides which items
    // it gets.
    dm.FUsarEsquemaNovo = true;
    dm.addFuncDBGrid(&form, grid);
    auto l = Legendas();
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[2], "-");   // two items of its own: a leading separator
    EXPECT_EQ(l.back(), "Ajuda sobre impressão");
    // These actions work on the module's DBGrid field. The menu is never opened here, so the test
    // sets the field itself before triggering them.
    dm.DBGrid = grid;
    Item("Impressão em Grade (primeiras colunas)")->trigger();
    EXPECT_EQ(visualizacoes, 1);
    t.EmptyDataSet();
    Item("Impressão em Formulário (todas as colunas)")->trigger();
    EXPECT_EQ(apresentador.Ultimo().texto, "Dataset da grid está vazio!");
    grid->popupMenu = nullptr;
}

TEST_F(FuncDBGridTest, ArquivoDeLayoutDanificadoMantemAsColunas) {
    {
        // The inner block closes the stream, so the broken text is on disk before the grid reads
        // it.
        std::ofstream f(pasta / "FrmTesteDBGrid1.grd");
        f << "{lixo";
    }
    qvor::os::ArquivoIni ini;
    // Spaces and lower case are tolerated: " n " counts as "N". The saved layout is therefore
    // requested, and the unreadable file must leave the columns untouched.
    ini.EscreverTexto("QVOR_DBGRID", "FrmTesteDBGrid1UsaPadrao", " n ");
    ASSERT_TRUE(ini.Salvar((pasta / "Qvor.ini").string()));
    // A copy taken beforehand; a reference would compare the columns with themselves.
    auto antes = grid->Colunas();
    dm.addFuncDBGrid(&form, grid);
    EXPECT_EQ(grid->Colunas(), antes);
    EXPECT_FALSE(Item("Sempre Utilizar Padrão")->isChecked());
}

}  // namespace
