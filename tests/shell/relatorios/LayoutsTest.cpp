/*
 * Checks how report layouts are stored, chosen as defaults and changed through the layout manager,
 * by calling the classes behind the windows directly. A common fixture supplies a test database, a
 * fixed clock and partition, and scripted answers to messages and prompts. The tests write rows
 * straight into RB_RELATORIOS, act through a loader or a manager, and then compare the stored
 * columns, the entries listed and the messages shown. Layouts are told apart by the text of one
 * header label, written by Modelo and read by TextoDoLayout. Answers must be queued before the
 * call that asks for them, and an entry must be selected before an action is tried on it.
 */
#include "Apoio.h"

#include "platform/db/Query.h"
#include "platform/report/LayoutJson.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/relatorios/UGerenciadorLayouts.h"
#include "shell/relatorios/UdmRelatorios.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace qvor::shell::relatorios;
using namespace qvor::report;
namespace db = qvor::db;
namespace ui = qvor::ui;

namespace {

// The report name matters: the rows written by Linha carry 'RELATORIO' as their component, and
// loaders and managers find them for a report called "Relatorio".
Relatorio Modelo(const std::string& texto) {
    Relatorio r;
    r.nome = "Relatorio";
    Item& i = r.AdicionaBanda(TipoBanda::Cabecalho, 10).Adiciona(TipoItem::Rotulo);
    i.texto = texto;
    return r;
}

// A missing header band or one without items gives an empty text, so a wrong layout shows up as a
// failed comparison and not as an access outside the vector.
std::string TextoDoLayout(const Relatorio& r) {
    const Banda* b = r.BandaDe(TipoBanda::Cabecalho);
    return b && !b->itens.empty() ? b->itens[0].texto : std::string();
}

// The order of the members is part of the design. They are destroyed in reverse, so each guard
// goes before the scripted object it was built on, and inst, whose connection ctx points to, goes
// last.
class LayoutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctx.conexao = &inst.Fiscal();
        ctx.particao = 1;
        // Stands in for the partition filter of the application: for the conjunction "AND" it
        // yields " AND DB = 1 ", with blanks around it so that it can be joined to a statement.
        ctx.filtraDB = [](std::string_view, std::string_view conj) { return " " + std::string(conj) + " DB = 1 "; };
        // Rows written by the code under test get this time, 4 March 2026, while those from Linha
        // are dated 2 January 2025. The date alone therefore tells who wrote a row last.
        ctx.agora = [] { return db::EncodeDateTime(2026, 3, 4, 10, 30, 0); };
    }
    // A row written the way other programs and older versions leave them.
    int64_t Linha(const std::string& nome, const std::string& padrao, const std::string& layout, int particao = 1,
                  bool protegido = false, const std::string& formulario = "FRMTESTE", int codigo = 7) {
        // The row goes in without passing through the store, so a test can create what the store
        // itself would not write, such as a foreign layout, another partition or an unusual
        // default mark.
        db::Query q(inst.Fiscal());
        q.SetSQL("INSERT INTO RB_RELATORIOS (DB, PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, FORMULARIO, PADRAO, "
                 "COMPONENTE, CHAVE_BRESANTO) VALUES (:DB, 0, :CODIGO, :NOME, 1, :M, :L, :F, :P, 'RELATORIO', :C) "
                 "RETURNING PK_RB_RELATORIOS");
        q.ParamByName("DB").SetInteger(particao);
        q.ParamByName("CODIGO").SetInteger(codigo);
        q.ParamByName("NOME").SetString(nome);
        q.ParamByName("M").SetDateTime(db::EncodeDateTime(2025, 1, 2, 8, 5, 0));
        q.ParamByName("L").SetBytes(layout);
        q.ParamByName("F").SetString(formulario);
        q.ParamByName("P").SetString(padrao);
        // Only a protected row gets a value in this column, and the value is 0: what protects a
        // row is that the column is filled, not that it is different from zero.
        if (protegido) q.ParamByName("C").SetInteger(0);
        // Opened like a query because the RETURNING clause hands back the new key as a result row.
        q.Open();
        return q.FieldByName("PK_RB_RELATORIOS").AsInt64();
    }
    // Reads the database and not the manager's entries, so a change made only in memory is
    // noticed. A row that is gone gives "<nenhuma>", which cannot be confused with an empty
    // column.
    std::string Coluna(int64_t pk, const std::string& coluna) {
        db::Query q(inst.Fiscal());
        q.SetSQL("SELECT * FROM RB_RELATORIOS WHERE PK_RB_RELATORIOS = :PK");
        q.ParamByName("PK").SetInteger(pk);
        q.Open();
        return q.IsEmpty() ? "<nenhuma>" : q.FieldByName(coluna).AsString();
    }

    qvor::test::TestInstallation inst;
    ContextoRelatorios ctx;
    ui::ApresentadorRoteirizado apresentador;
    ui::ApresentadorTemporario guarda{apresentador};
    teste::InteracaoRoteirizada interacao;
    InteracaoTemporaria guardaInteracao{interacao};
};

TEST_F(LayoutsTest, PadroesPerguntamQuandoHaMaisDeUm) {
    // "Beta" is stored before "Alfa" on purpose: if the choices came in the order of insertion,
    // the checks by position below would fail.
    Linha("Beta", "S", SalvaLayout(Modelo("beta")));
    Linha("Alfa", "S", SalvaLayout(Modelo("alfa")));
    Linha("Outra particao", "S", SalvaLayout(Modelo("outra")), 2);
    Linha("Nao padrao", "N", SalvaLayout(Modelo("nao")));
    TdmRelatorios dm(ctx);
    Relatorio r = Modelo("proprio");
    // Position 1 in name order is "Beta", so the report must end up with the text "beta".
    interacao.escolhaLayout = 1;
    dm.CarregarLayoutPadrao(nullptr, "FrmTeste", r);
    ASSERT_EQ(interacao.escolhas.size(), 1u);
    ASSERT_EQ(interacao.escolhas[0].size(), 2u);   // name order, this partition only
    EXPECT_EQ(interacao.escolhas[0][0].nome, "Alfa");
    EXPECT_EQ(interacao.escolhas[0][1].dataHora, "02/01/2025 08:05");
    EXPECT_EQ(TextoDoLayout(r), "beta");

    // The grid variant lists every partition.
    TdmRelatoriosDBGrid g(ctx);
    // Forgets the first question, so that the count below belongs to the grid loader alone.
    interacao.escolhas.clear();
    g.CarregarLayoutPadrao(nullptr, "FrmTeste", r);
    ASSERT_EQ(interacao.escolhas.size(), 1u);
    // "Alfa", "Beta" and "Outra particao". The fourth row stays out here too, because it is not
    // marked as a default.
    EXPECT_EQ(interacao.escolhas[0].size(), 3u);
}

TEST_F(LayoutsTest, UmPadraoCarregaSemPerguntarENenhumMantemOProprio) {
    TdmRelatorios dm(ctx);
    Relatorio r = Modelo("proprio");
    // The template file name must be cleared even when there is no stored default to load, which
    // is the first case tried.
    r.nomeArquivoModelo = "x.rtm";
    dm.CarregarLayoutPadrao(nullptr, "FrmTeste", r);
    EXPECT_EQ(TextoDoLayout(r), "proprio");
    EXPECT_EQ(r.nomeArquivoModelo, "");
    Linha("Unico", "S", SalvaLayout(Modelo("unico")));
    dm.CarregarLayoutPadrao(nullptr, "FrmTeste", r);
    // With exactly one default there is nothing to choose, so no question may have been recorded
    // over both loads.
    EXPECT_TRUE(interacao.escolhas.empty());
    EXPECT_EQ(TextoDoLayout(r), "unico");
}

TEST_F(LayoutsTest, LayoutDeOutroFormatoListadoENaoCarregado) {
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end: 4 + 1 + 9 + 2 makes 16 bytes.
    int64_t pk = Linha("Antigo", "S", std::string("TPF0\x0bTppReport\x00\x01", 16));
    TdmRelatorios dm(ctx);
    Relatorio r = Modelo("proprio");
    EXPECT_THROW(dm.CarregarLayoutPadrao(nullptr, "FrmTeste", r), ErroLayout);
    // The failed load must leave the report as it was, not half replaced.
    EXPECT_EQ(TextoDoLayout(r), "proprio");
    auto lista = dm.Armazem().Lista("FrmTeste", "Relatorio");
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].pk, pk);
    EXPECT_NE(lista[0].formatoEstranho, "");
    TGerenciadorLayouts g(dm.Armazem(), "FrmTeste", "", r, r);
    g.Preenche();
    // In the manager the same layout does not throw: the selection answers false and the entry
    // stays listed, which is the state that makes "Alterar" refuse it.
    EXPECT_FALSE(g.Seleciona(0));
    EXPECT_EQ(g.Entradas()[0].estado, EstadoEntrada::Listado);
    g.Alterar();
    EXPECT_EQ(apresentador.Ultimo().texto, "Selecionar o relatório e aguardar o carregamento do layout !");
    EXPECT_EQ(interacao.edicoes, 0);
}

TEST_F(LayoutsTest, IncluirCortaONomeEContinuaOCodigo) {
    // Another form and another partition, but the highest code in the table: the new row must get
    // 42, which shows that the numbering runs across both.
    Linha("Outro form", "N", SalvaLayout(Modelo("x")), 2, false, "OUTRO", 41);
    TdmRelatorios dm(ctx);
    Relatorio r = Modelo("atual");
    TGerenciadorLayouts g(dm.Armazem(), "FrmTeste", "", r, r);
    g.Preenche();
    std::string setenta(70, 'N');
    // A single call uses both answers: the blank name is refused with a message and the question
    // comes again, then the name of 70 characters is accepted and cut to 60.
    interacao.textos = {std::string("   "), setenta};
    g.Incluir();
    EXPECT_EQ(apresentador.Ultimo().texto, "Nome de Relatório Inválido");
    EXPECT_EQ(apresentador.Ultimo().titulo, "Validação");
    ASSERT_EQ(g.Entradas().size(), 1u);
    int64_t pk = g.Entradas()[0].linha.pk;
    EXPECT_EQ(Coluna(pk, "NOME"), setenta.substr(0, 60));
    EXPECT_EQ(Coluna(pk, "CODIGO"), "42");
    EXPECT_EQ(Coluna(pk, "DB"), "1");
    EXPECT_EQ(Coluna(pk, "PADRAO"), "N");
    EXPECT_EQ(Coluna(pk, "FORMULARIO"), "FRMTESTE");
    EXPECT_EQ(Coluna(pk, "MODIFICADO"), "04/03/2026 10:30:00");
    // The layout is loaded back from the store to show that the report as it stands, "atual", is
    // what was saved.
    Relatorio lido;
    CarregaLayout(lido, dm.Armazem().Layout(pk));
    EXPECT_EQ(TextoDoLayout(lido), "atual");

    // Cancel: nothing stored.
    g.Incluir();
    // Both queued answers were used up above, and a prompt with no answer left counts as a cancel.
    EXPECT_EQ(apresentador.Ultimo().texto, "Você clicou em \"Cancelar\". O Relatório não foi Salvo");
    EXPECT_EQ(g.Entradas().size(), 1u);
}

TEST_F(LayoutsTest, VarianteProtegidaRecusaAlterarRenomearExcluirMasCopia) {
    // The last argument makes the row protected. Changing, renaming and deleting must each refuse
    // it with a text of their own, while copying is the way round offered to the user.
    Linha("Fabrica", "N", SalvaLayout(Modelo("fabrica")), 1, true);
    TdmRelatorios dm(ctx);
    Relatorio r = Modelo("atual");
    TGerenciadorLayouts g(dm.Armazem(), "FrmTeste", "", r, r);
    g.Preenche();
    ASSERT_TRUE(g.Seleciona(0));
    g.Alterar();
    EXPECT_EQ(apresentador.Ultimo().texto,
              "Esse Relatório não Pode Sofrer Alteração\r\nSe Desejar Altera-lo Clique em \"Opções\" >> \"Copiar\" e "
              "Salve com outro nome!");
    EXPECT_EQ(interacao.edicoes, 0);
    g.Renomear();
    EXPECT_EQ(apresentador.Ultimo().texto,
              "Esse Relatório não Pode Sofre Alteração\r\nSe Desejar Altera-lo Clique em \"Opções\" >> \"Copiar\"");
    g.Excluir();
    EXPECT_EQ(apresentador.Ultimo().texto,
              "Esse Relatório não Pode ser Excluído\r\nSe Desejar Altera-lo Clique em \"Opções\" >> \"Copiar\"");
    interacao.textos = {std::string("Minha copia")};
    g.Copiar();
    ASSERT_EQ(g.Entradas().size(), 2u);
    // "Minha copia" comes after "Fabrica" in name order, hence position 1.
    EXPECT_EQ(g.Entradas()[1].linha.nome, "Minha copia");
    // The copy does not inherit the protection; otherwise the edit and the deletion that follow
    // would be refused as well.
    EXPECT_FALSE(g.Entradas()[1].linha.protegido);
    ASSERT_TRUE(g.Seleciona(1));
    // Each question takes one queued answer: this Yes is for saving the edited layout, the next
    // one for confirming the deletion.
    apresentador.Responde(ui::ResultadoModal::Sim);
    g.Alterar();
    EXPECT_EQ(interacao.edicoes, 1);
    apresentador.Responde(ui::ResultadoModal::Sim);
    g.Excluir();
    EXPECT_EQ(g.Entradas().size(), 1u);
}

TEST_F(LayoutsTest, PadraoEOriginal) {
    int64_t a = Linha("A", "N", SalvaLayout(Modelo("a")));
    Linha("A", "N", SalvaLayout(Modelo("a2")));   // same name: rows are told apart by their keys
    TdmRelatorios dm(ctx);
    Relatorio r = Modelo("atual");
    TGerenciadorLayouts g(dm.Armazem(), "FrmTeste", "", r, r);
    g.Preenche();
    // Two rows share the name "A", and position 0 must be the first one written, since its key is
    // the one the checks use.
    ASSERT_TRUE(g.Seleciona(0));
    g.Padrao();
    EXPECT_EQ(Coluna(a, "PADRAO"), "S");
    ASSERT_TRUE(g.Seleciona(0));
    g.Padrao();
    EXPECT_EQ(Coluna(a, "PADRAO"), "S");   // screens' reports: stays marked
    // Restoring the original asks for confirmation first; without a Yes the mark would not be
    // removed.
    apresentador.Responde(ui::ResultadoModal::Sim);
    g.Original();
    EXPECT_EQ(Coluna(a, "PADRAO"), "N");
    EXPECT_EQ(apresentador.Ultimo().texto,
              "Layout Padrão Restaurado Com Sucesso! será Necessário Fechar a Tela Anterior...");

    // The grid manager now works on the same rows, which "Original" has just set back to "N". The
    // first call marks the default and the second removes the mark, where the manager above kept
    // it.
    TdmRelatoriosDBGrid grade(ctx);
    TGerenciadorLayouts gg(grade.Armazem(), "FrmTeste", "", r, r);
    gg.Preenche();
    ASSERT_TRUE(gg.Seleciona(0));
    gg.Padrao();
    EXPECT_EQ(Coluna(a, "PADRAO"), "S");
    ASSERT_TRUE(gg.Seleciona(0));
    gg.Padrao();
    EXPECT_EQ(Coluna(a, "PADRAO"), "N");   // grids: toggles

    // On a grid only "N" turns into a default: any other mark turns into "N".
    const struct {
        // The pairs are the mark before and after one call. Lower case "s" and the empty mark are
        // not read as "N", so they turn into "N" and not into "S".
        const char* antes;
        const char* depois;
    } marcas[] = {{"N", "S"}, {"S", "N"}, {"s", "N"}, {"", "N"}};
    for (const auto& m : marcas) {
        // The statement has no condition and sets the mark on both rows. It goes round the
        // manager, which is why the list is filled again before selecting.
        inst.Fiscal().ExecuteImmediate(std::string("UPDATE RB_RELATORIOS SET PADRAO = '") + m.antes + "'");
        gg.Preenche();
        ASSERT_TRUE(gg.Seleciona(0));
        gg.Padrao();
        EXPECT_EQ(Coluna(a, "PADRAO"), m.depois) << "'" << m.antes << "'";
    }
}

// The file name proposed on export drops each of these symbols and keeps every other character in order.
TEST(NomeDoArquivoExportado, SemOsSimbolos) {
    // The acute accent standing alone takes two bytes in UTF-8 and must go as a whole, while
    // accented letters such as "Á" and "ç", also of two bytes, must stay. A filter working byte by
    // byte could damage them.
    const struct {
        const char* nome;
        const char* esperado;
    } casos[] = {{"a,b.c:d/e*f-g", "abcdefg"},       {"\"Relação\" (2025)", "Relação 2025"},
                 {"x[1]{2}|3", "x123"},               {"D\xC2\xB4Ávila_&+;'", "DÁvila_&+;'"},
                 {"Balancete Mensal", "Balancete Mensal"}};
    for (const auto& c : casos) EXPECT_EQ(SemSimbolos(c.nome), c.esperado) << c.nome;
}

// The variants are listed in alphabetical order of their names, accents and capitals taken as a reader takes them,
// not in the order of the bytes of their text.
TEST_F(LayoutsTest, VariantesEmOrdemAlfabeticaDosNomes) {
    TdmRelatorios dm(ctx);
    // By bytes the order would be "Alfa", "Zeta", "beta", "Ábaco", because capitals come before
    // small letters and accented ones after both. The names were picked so that this order differs
    // from the alphabetical one at every position.
    for (const char* nome : {"beta", "Ábaco", "Alfa", "Zeta"}) dm.Armazem().Inclui("FrmOrdem", "Relatorio", nome, SalvaLayout(Modelo(nome)));
    std::vector<std::string> nomes;
    for (const LinhaLayout& l : dm.Armazem().Lista("FrmOrdem", "Relatorio")) nomes.push_back(l.nome);
    EXPECT_EQ(nomes, (std::vector<std::string>{"Ábaco", "Alfa", "beta", "Zeta"}));
}

TEST_F(LayoutsTest, GradeGravaCodigoZeroSemParticao) {
    TdmRelatoriosDBGrid dm(ctx);
    int64_t pk = dm.Armazem().Inclui("FrmX", "Relatorio", "Um", SalvaLayout(Modelo("um")));
    // The context has partition 1, and yet a grid row is written with code 0 and partition 0. Only
    // the key identifies it.
    EXPECT_EQ(Coluna(pk, "CODIGO"), "0");
    EXPECT_EQ(Coluna(pk, "DB"), "0");
    EXPECT_GT(pk, 0);
}

TEST_F(LayoutsTest, ArquivoExportadoEImportado) {
    Linha("Rel: a/b (1)", "N", SalvaLayout(Modelo("exportado")));
    TdmRelatorios dm(ctx);
    Relatorio r = Modelo("atual");
    TGerenciadorLayouts g(dm.Armazem(), "FrmTeste", "", r, r);
    g.Preenche();
    g.SalvarEmArquivo();
    // Nothing is selected yet, so the export has to stop at this message before it asks for a
    // file.
    EXPECT_EQ(apresentador.Ultimo().texto, "Selecione um Relatório");
    ASSERT_TRUE(g.Seleciona(0));
    auto pasta = qvor::test::MakeTempFolder("qvor-rtm-");
    // The same scripted path answers both file questions, so the import below reads exactly the
    // file the export has written.
    interacao.arquivo = (pasta / "x.RTM").string();
    g.SalvarEmArquivo();
    // The stored name "Rel: a/b (1)" loses the colon, the slash and the parentheses but keeps its
    // blanks, and the extension is added after that.
    EXPECT_EQ(interacao.propostos.back(), "Rel ab 1.RTM");
    interacao.textos = {std::string("Importado")};
    g.CarregarDeArquivo();
    ASSERT_EQ(g.Entradas().size(), 2u);
    // The imported row is the newer one but comes first, because the list is refilled in name
    // order.
    EXPECT_EQ(g.Entradas()[0].linha.nome, "Importado");
    // A file that is not a template: nothing appended.
    {
        // The inner block closes the stream, so the text has reached the file before the import
        // opens it.
        std::ofstream f(pasta / "lixo.RTM");
        f << "lixo";
    }
    interacao.arquivo = (pasta / "lixo.RTM").string();
    interacao.textos = {std::string("Lixo")};
    EXPECT_THROW(g.CarregarDeArquivo(), ErroLayout);
    // A name was already waiting in the queue, so it is the content of the file that keeps the row
    // from being stored. The store is asked directly, and still has the two rows from before.
    EXPECT_EQ(dm.Armazem().Lista("FrmTeste", "Relatorio").size(), 2u);
    std::filesystem::remove_all(pasta);
}

}  // namespace

namespace {

TEST_F(LayoutsTest, RodapeComDataHoraQuandoOClientePede) {
    Relatorio comRodape = Modelo("unico");
    comRodape.AdicionaBanda(TipoBanda::Rodape, 5);
    Linha("Unico", "S", SalvaLayout(comRodape), 1, false, "FRMX");
    ctx.usuario = "Maria";
    // Only the bare program name reaches the footer, in lower case and without folder or
    // extension: "murave".
    ctx.executavel = "/opt/qvor/MURAVE.EXE";
    ctx.versaoExecutavel = "8.0.1.2";
    inst.Fiscal().ExecuteImmediate("INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1) VALUES (1, 1, 'Prefeitura de Teste')");
    // The same form is loaded twice, with the client's option off and then on. Everything that
    // differs between the two rounds comes from this one column.
    for (const char* valor : {"N", "S"}) {
        inst.Fiscal().ExecuteImmediate(std::string("UPDATE CADCLI SET DATAHORAREL = '") + valor + "'");
        DonoRelatorios dono;
        Relatorio& r = dono.Novo("Relatorio");
        r.AdicionaBanda(TipoBanda::Rodape, 5);
        // another report of the form, in inches, whose footer is already 10 mm high: millimetres, no labels
        Relatorio& outro = dono.Novo("Outro");
        outro.unidade = Unidade::Polegada;
        // 10 / 25.4 is about 0.394 inch, that is 10 mm. With the option on, the unit must change
        // to millimetres, but a footer already this high gets no labels.
        outro.AdicionaBanda(TipoBanda::Rodape, 10 / 25.4);
        TdmRelatoriosDBGrid dm(ctx);
        // The stored layout is loaded into r first, and the footer checked below is the one r
        // holds after the load, whose height was stored as 5.
        dm.CarregarLayoutPadrao(&dono, "FrmX", r);
        EXPECT_EQ(outro.unidade, std::string(valor) == "S" ? Unidade::Milimetro : Unidade::Polegada);
        EXPECT_TRUE(TodosItens(*outro.BandaDe(TipoBanda::Rodape)).empty());
        Banda* rodape = r.BandaDe(TipoBanda::Rodape);
        ASSERT_NE(rodape, nullptr);
        std::vector<std::string> textos;
        for (Item* i : TodosItens(*rodape)) textos.push_back(i->texto);
        if (std::string(valor) == "N") {
            EXPECT_TRUE(textos.empty());
            continue;
        }
        // Raised from 5 to 10 to make room for the labels.
        EXPECT_DOUBLE_EQ(rodape->altura, 10);
        ASSERT_EQ(textos.size(), 3u);
        EXPECT_EQ(textos[0], "Bresanto S/C Ltda. Software - (murave - 8.0.1.2 - 18546)");
        EXPECT_EQ(textos[1], "04/03/2026 10:30");
        EXPECT_EQ(textos[2], "Usuário: Maria");
        const struct {
            // Size, top and left of each label, in the order in which they are found in the band:
            // program, date and time, user. The third shares its top with the second but stands
            // further right.
            double tamanho, topo, esquerda;
        } lugares[] = {{8, 3, 20}, {7, 6, 20}, {6, 6, 140}};
        std::vector<Item*> itens = TodosItens(*rodape);
        for (std::size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(textos[k]);
            EXPECT_EQ(itens[k]->fonte.nome, "Roman 20cpi");
            EXPECT_DOUBLE_EQ(itens[k]->fonte.tamanho, lugares[k].tamanho);
            EXPECT_DOUBLE_EQ(itens[k]->topo, lugares[k].topo);
            EXPECT_DOUBLE_EQ(itens[k]->esquerda, lugares[k].esquerda);
            EXPECT_TRUE(itens[k]->autoTamanho);
        }
    }
}

}  // namespace

#include "platform/db/MemTable.h"
#include "platform/report/RenderizaRelatorio.h"
#include "platform/report/SaidaRelatorio.h"
#include "shell/relatorios/udmFuncDBGrid.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

TEST_F(LayoutsTest, ImprimirDaGradeUsaOPadraoGuardadoOuMostraOErro) {
    db::MemTable t("cds");
    t.AddField("NOME", db::FieldType::String, 20);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("NOME").SetString("x");
    t.Post();
    QWidget form;
    // Form name and grid name together, in capitals, make the key under which the grid's layouts
    // are stored: "FRMTESTEDBGRID1" in the rows below.
    form.setObjectName("FrmTeste");
    TDBGrid grid("DBGrid1", &form);
    grid.DefineDataset(&t);
    grid.DefineColunas({{"NOME", "Nome", 60}});
    auto pasta = qvor::test::MakeTempFolder("qvor-ini-");
    // A folder of its own keeps the settings of this test apart from others, and it is set before
    // the object that receives the context is built.
    ctx.pastaIni = pasta.string();
    TdmFuncDBGrid dm(ctx);
    dm.addFuncDBGrid(&form, &grid);
    std::vector<std::string> textos;
    // In place of a preview window the texts of the first page are collected. The earlier viewer
    // is kept and put back at the end, since this lambda refers to local variables.
    auto anterior = DefineVisualizador([&](Relatorio& r) { textos = TextosDaPagina(PaginaRelatorio(r).at(0)); });
    QAction* imprimir = nullptr;
    for (QAction* a : grid.popupMenu->actions())
        if (a->text() == "Imprimir") imprimir = a;
    ASSERT_NE(imprimir, nullptr);

    Relatorio guardado = Modelo("Layout guardado da grade");
    // Partition 3 while the context has 1: the grids take their default from any partition, so
    // this row must be found.
    Linha("Meu", "S", SalvaLayout(guardado), 3, false, "FRMTESTEDBGRID1");
    imprimir->trigger();
    EXPECT_NE(std::find(textos.begin(), textos.end(), "Layout guardado da grade"), textos.end());

    inst.Fiscal().ExecuteImmediate("DELETE FROM RB_RELATORIOS");
    // The readable default was deleted just before, leaving only one whose content is not a
    // layout.
    Linha("Antigo", "S", "TPF0 outro formato", 3, false, "FRMTESTEDBGRID1");
    // Emptied first, so that a text left from the successful print cannot pass for a new one.
    textos.clear();
    imprimir->trigger();
    // Still empty, so the viewer was not reached: the error takes the place of the print instead
    // of a report with the wrong layout.
    EXPECT_TRUE(textos.empty());
    EXPECT_EQ(apresentador.Ultimo().tipo, ui::TipoDialogo::Erro);
    DefineVisualizador(anterior);
    // dm is declared after the grid and so is destroyed before it; the grid lets go of its menu
    // first.
    grid.popupMenu = nullptr;
    std::filesystem::remove_all(pasta);
}

}  // namespace

namespace {

// "Incluir" puts the manager in its edit state (also when the name is cancelled); "Padrão", "Original" and "Ok"
// bring it back to browsing; the other actions leave the state as it is.
TEST_F(LayoutsTest, EstadoDeEdicaoDoGerenciador) {
    Linha("A", "N", SalvaLayout(Modelo("a")));
    TdmRelatorios dm(ctx);
    Relatorio r = Modelo("atual");
    const struct {
        const char* acao;
        // The cases form one sequence on a single manager: the state expected before each step is
        // the one the previous step left. They cannot be reordered or removed singly.
        void (TGerenciadorLayouts::*metodo)();
        bool antes;
        bool depois;
    } casos[] = {
        {"Incluir", &TGerenciadorLayouts::Incluir, false, true},   {"Padrão", &TGerenciadorLayouts::Padrao, true, false},
        {"Incluir", &TGerenciadorLayouts::Incluir, false, true},   {"Ok", &TGerenciadorLayouts::Ok, true, false},
        {"Incluir", &TGerenciadorLayouts::Incluir, false, true},   {"Copiar", &TGerenciadorLayouts::Copiar, true, true},
        {"Original", &TGerenciadorLayouts::Original, true, false}, {"Copiar", &TGerenciadorLayouts::Copiar, false, false},
    };
    TGerenciadorLayouts g(dm.Armazem(), "FrmTeste", "", r, r);
    g.Preenche();
    EXPECT_FALSE(g.EmEdicao());
    for (const auto& c : casos) {
        ASSERT_TRUE(g.Seleciona(0));
        // Queued at every step because some of the actions ask for confirmation. No name is
        // queued, so "Incluir" and "Copiar" are cancelled, and "Incluir" still changes the state.
        apresentador.Responde(ui::ResultadoModal::Sim);
        EXPECT_EQ(g.EmEdicao(), c.antes) << c.acao;
        (g.*c.metodo)();
        EXPECT_EQ(g.EmEdicao(), c.depois) << c.acao;
    }
}

// With a name for the temporary copy the original report starts as a copy of the layout the report held when the
// manager opened, kept in "TMP/RELTMP_<name>" under the layout folder (replaced when it exists): "Incluir" then stores
// that layout, not the variant last previewed.
TEST_F(LayoutsTest, CopiaTemporariaDoLayoutAoAbrir) {
    Linha("Previa", "N", SalvaLayout(Modelo("previa")));
    auto pasta = qvor::test::MakeTempFolder("qvor-rtm-tmp-");
    std::filesystem::create_directories(pasta / "TMP");
    {
        // An old copy that is not a layout at all: if it were not replaced, loading the file
        // further down could not give the text expected.
        std::ofstream f(pasta / "TMP" / "RELTMP_FrmTeste.rtm");
        f << "copia antiga";
    }
    TdmRelatorios dm(ctx);
    Relatorio r = Modelo("ao abrir");
    Relatorio original = Modelo("outro");
    // The original gets a name and a text different from those of the report, so that a copied
    // layout can be told from its own.
    original.nome = "Original";
    TGerenciadorLayouts g(dm.Armazem(), "FrmTeste", "FrmTeste.rtm", r, original, pasta.string());
    // Building the manager is enough to make the copy; nothing has been listed or selected yet.
    EXPECT_EQ(TextoDoLayout(original), "ao abrir");
    Relatorio daCopia;
    CarregaLayoutArquivo(daCopia, (pasta / "TMP" / "RELTMP_FrmTeste.rtm").string());
    EXPECT_EQ(TextoDoLayout(daCopia), "ao abrir");
    g.Preenche();
    ASSERT_TRUE(g.Seleciona(0));
    // The selection has loaded the variant into the report itself, so from here on only the
    // original still holds the layout from the opening.
    EXPECT_EQ(TextoDoLayout(r), "previa");
    interacao.textos = {std::string("Nova")};
    g.Incluir();
    int64_t nova = 0;
    // Looked up by name, so the check does not depend on where the new row falls in the list.
    for (const EntradaLista& e : g.Entradas())
        if (e.linha.nome == "Nova") nova = e.linha.pk;
    ASSERT_NE(nova, 0);
    Relatorio guardado;
    CarregaLayout(guardado, dm.Armazem().Layout(nova));
    EXPECT_EQ(TextoDoLayout(guardado), "ao abrir");

    // Without a name no copy is made and the original stays as it came.
    Relatorio semCopia = Modelo("proprio do original");
    // The folder is passed here too; it is the empty name alone that turns the copying off.
    TGerenciadorLayouts g2(dm.Armazem(), "FrmTeste", "", r, semCopia, pasta.string());
    EXPECT_EQ(TextoDoLayout(semCopia), "proprio do original");
    std::filesystem::remove_all(pasta);
}

}  // namespace

namespace {

// "Renomear" asks the new name once: Cancel or a blank name (after its message) change nothing; a name is stored
// cut to 60 characters and the entry takes it.
TEST_F(LayoutsTest, RenomearPedeONomeUmaVez) {
    const std::string setenta(70, 'R');
    const struct {
        // No value stands for Cancel, which is not the same as an answer made of blanks: Cancel
        // passes in silence, blanks bring a message.
        std::optional<std::string> resposta;
        std::string gravado;
        const char* mensagem;
    } casos[] = {
        {std::nullopt, "Antigo", nullptr},
        {std::string("  \t "), "Antigo", "Nome de Relatório Inválido"},
        {std::string("Novo nome"), "Novo nome", nullptr},
        {setenta, setenta.substr(0, 60), nullptr},
    };
    for (const auto& c : casos) {
        inst.Fiscal().ExecuteImmediate("DELETE FROM RB_RELATORIOS");
        int64_t pk = Linha("Antigo", "N", SalvaLayout(Modelo("a")));
        TdmRelatorios dm(ctx);
        Relatorio r = Modelo("atual");
        TGerenciadorLayouts g(dm.Armazem(), "FrmTeste", "", r, r);
        g.Preenche();
        ASSERT_TRUE(g.Seleciona(0));
        // The presenter is shared by all the cases, so messages are counted from this point and
        // not from zero.
        const std::size_t mensagens = apresentador.Quantidade();
        interacao.prompts.clear();
        // The second answer is bait: if a refused name led to another question, as it does with
        // "Incluir", this text would be stored and a second prompt recorded.
        interacao.textos = {c.resposta, std::string("Segunda resposta")};
        g.Renomear();
        EXPECT_EQ(interacao.prompts, (std::vector<std::string>{"Novo nome do Relatório"}));
        EXPECT_EQ(Coluna(pk, "NOME"), c.gravado);
        // The entry in memory has to match the stored column, including the cut from 70 to 60
        // characters.
        EXPECT_EQ(g.Entradas()[0].linha.nome, c.gravado);
        if (c.mensagem) {
            ASSERT_EQ(apresentador.Quantidade(), mensagens + 1);
            EXPECT_EQ(apresentador.Ultimo().texto, c.mensagem);
            EXPECT_EQ(apresentador.Ultimo().titulo, "Validação");
            EXPECT_EQ(apresentador.Ultimo().tipo, ui::TipoDialogo::Aviso);
        } else {
            EXPECT_EQ(apresentador.Quantidade(), mensagens);
        }
    }
}

}  // namespace

namespace {

// With no variant listed "Padrão" and "Original" do nothing: no question, no message, no row touched.
TEST_F(LayoutsTest, PadraoEOriginalSemVariantesNadaFazem) {
    // A default that belongs to another form. An "Original" that cleared marks without regard to
    // the form would be caught by the last check.
    int64_t outro = Linha("De outra tela", "S", SalvaLayout(Modelo("x")), 1, false, "OUTRA");
    TdmRelatorios dm(ctx);
    Relatorio r = Modelo("atual");
    TGerenciadorLayouts g(dm.Armazem(), "FrmVazia", "", r, r);
    g.Preenche();
    ASSERT_TRUE(g.Entradas().empty());
    for (void (TGerenciadorLayouts::*acao)() : {&TGerenciadorLayouts::Padrao, &TGerenciadorLayouts::Original}) {
        // With a Yes at hand a question would not stop the action, so the checks would see its
        // full effect.
        apresentador.Responde(ui::ResultadoModal::Sim);
        const std::size_t mensagens = apresentador.Quantidade();
        (g.*acao)();
        EXPECT_EQ(apresentador.Quantidade(), mensagens);
        EXPECT_TRUE(g.Entradas().empty());
    }
    EXPECT_EQ(Coluna(outro, "PADRAO"), "S");
}

}  // namespace

namespace {

// The report's data as a screen hands it over; reading the field "SUMIU" fails as a field the data set lacks.
class FonteSemOCampo : public IFonteDados {
public:
    // One record is enough for the detail band to be laid out, which is what leads to the field
    // being read. With no records the error would not come up.
    int Registros() override { return 1; }
    void Posiciona(int) override {}
    ValorCampo Valor(const std::string& campo) override {
        if (campo == "SUMIU") throw std::runtime_error("Campo SUMIU não encontrado");
        return {};
    }
    int Posicao() override { return 0; }
    void Restaura(int) override {}
};

// A variant whose pages cannot be laid out (a field its data lack) shows the error and stays "listed", so that
// "Alterar" refuses it; a variant that lays out is "loaded".
TEST_F(LayoutsTest, VarianteQueNaoRenderizaFicaListada) {
    Relatorio falha = Modelo("falha");
    falha.AdicionaBanda(TipoBanda::Detalhe, 5).Adiciona(TipoItem::CampoDados).campo = "SUMIU";
    // The names start with "A" and "B" to fix the positions: 0 is the variant that fails, 1 the
    // one that works.
    Linha("A falha", "N", SalvaLayout(falha));
    Linha("B boa", "N", SalvaLayout(Modelo("boa")));
    TdmRelatorios dm(ctx);
    FonteSemOCampo fonte;
    Relatorio r = Modelo("atual");
    r.dados = &fonte;
    TGerenciadorLayouts g(dm.Armazem(), "FrmTeste", "", r, r);
    g.Preenche();
    ASSERT_EQ(g.Entradas().size(), 2u);
    // The good variant is selected first, so the later failure also shows that an entry already
    // loaded keeps its state.
    ASSERT_TRUE(g.Seleciona(1));
    EXPECT_FALSE(g.Seleciona(0));
    EXPECT_EQ(apresentador.Ultimo().texto, "Campo SUMIU não encontrado");
    EXPECT_EQ(apresentador.Ultimo().tipo, ui::TipoDialogo::Erro);
    EXPECT_EQ(g.Entradas()[0].estado, EstadoEntrada::Listado);
    EXPECT_EQ(g.Entradas()[1].estado, EstadoEntrada::Carregado);
    // The failed entry is the one last chosen, and "Alterar" has to refuse it even though the
    // other entry is loaded.
    g.Alterar();
    EXPECT_EQ(apresentador.Ultimo().texto, "Selecionar o relatório e aguardar o carregamento do layout !");
    EXPECT_EQ(interacao.edicoes, 0);
}

// The grids' manager lays out the preview of the entry selected only while the report's data are active: a layout
// that fails then shows its error and stays "listed"; without data nothing is laid out and the entry is "loaded".
TEST_F(LayoutsTest, GradeSoRenderizaAPreviaComDadosAtivos) {
    Relatorio falha = Modelo("falha");
    falha.AdicionaBanda(TipoBanda::Detalhe, 5).Adiciona(TipoItem::CampoDados).campo = "SUMIU";
    Linha("A falha", "N", SalvaLayout(falha));
    // Fields are declared but the data set is not created, so it stays closed. Wrapped in a source
    // it gives a report whose data are present but not active, which differs from having none.
    db::MemTable fechada("cds");
    fechada.AddField("NOME", db::FieldType::String, 20);
    FonteSemOCampo semOCampo;
    FonteDataset sobreFechada(fechada);
    const struct {
        const char* caso;
        // With active data the layout is rendered and the missing field raises the error. With a
        // null pointer or a closed set the rendering is skipped, so the same faulty layout counts
        // as loaded.
        IFonteDados* dados;
        bool carregou;
        bool erro;
    } casos[] = {{"dados ativos", &semOCampo, false, true},
                 {"sem dados", nullptr, true, false},
                 {"conjunto fechado", &sobreFechada, true, false}};
    for (const auto& c : casos) {
        TdmRelatoriosDBGrid dm(ctx);
        Relatorio r = Modelo("atual");
        r.dados = c.dados;
        TGerenciadorLayouts g(dm.Armazem(), "FrmTeste", "", r, r);
        g.Preenche();
        const std::size_t antes = apresentador.Quantidade();
        // The result of the selection and the state of the entry must agree: true goes with
        // loaded, false with listed.
        EXPECT_EQ(g.Seleciona(0), c.carregou) << c.caso;
        EXPECT_EQ(apresentador.Quantidade() > antes, c.erro) << c.caso;
        EXPECT_EQ(g.Entradas()[0].estado, c.carregou ? EstadoEntrada::Carregado : EstadoEntrada::Listado) << c.caso;
    }
}

}  // namespace

namespace {

// Loading the default ends by opening the main data module's client record (when closed), with a stored default
// or without one; the grids' loader does not.
TEST_F(LayoutsTest, CarregarOPadraoAbreOCliente) {
    int aberturas = 0;
    // Put into the context before the loader is built. Each call adds one, so the number tells how
    // many loads have ended by opening the client.
    ctx.abreCliente = [&aberturas] { ++aberturas; };
    TdmRelatorios dm(ctx);
    Relatorio r = Modelo("proprio");
    dm.CarregarLayoutPadrao(nullptr, "FrmTeste", r);
    EXPECT_EQ(aberturas, 1);
    Linha("Unico", "S", SalvaLayout(Modelo("unico")));
    dm.CarregarLayoutPadrao(nullptr, "FrmTeste", r);
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(TextoDoLayout(r), "unico");

    // The grids' loader reads a client record of its own instead: the main data module's stays as it is.
    aberturas = 0;
    // Takes away the default stored above, so that the grid loader is also tried without one
    // before the row is written again.
    inst.Fiscal().ExecuteImmediate("DELETE FROM RB_RELATORIOS");
    TdmRelatoriosDBGrid grade(ctx);
    DonoRelatorios dono;
    Relatorio& rg = dono.Novo("Relatorio");
    grade.CarregarLayoutPadrao(&dono, "FrmTeste", rg);
    Linha("Unico", "S", SalvaLayout(Modelo("unico")));
    grade.CarregarLayoutPadrao(&dono, "FrmTeste", rg);
    EXPECT_EQ(TextoDoLayout(rg), "unico");
    // Neither of the two grid loads, without and with a stored default, may have called the
    // function.
    EXPECT_EQ(aberturas, 0);
}

}  // namespace

namespace {

// "Alterar" stores the layout left by the designer only when the user answers Yes to saving; MODIFICADO stays.
TEST_F(LayoutsTest, AlterarGravaODesenhoSoComSim) {
    const struct {
        ui::ResultadoModal resposta;
        const char* guardado;
    } casos[] = {{ui::ResultadoModal::Sim, "editado"}, {ui::ResultadoModal::Nao, "antes"}};
    // Runs in place of the designer and changes the report for both answers; whether the change
    // reaches the store depends on the reply alone.
    interacao.aoEditar = [](Relatorio& r) { r.BandaDe(TipoBanda::Cabecalho)->itens[0].texto = "editado"; };
    for (const auto& c : casos) {
        inst.Fiscal().ExecuteImmediate("DELETE FROM RB_RELATORIOS");
        int64_t pk = Linha("A", "N", SalvaLayout(Modelo("antes")));
        TdmRelatorios dm(ctx);
        Relatorio r = Modelo("atual");
        TGerenciadorLayouts g(dm.Armazem(), "FrmTeste", "", r, r);
        g.Preenche();
        ASSERT_TRUE(g.Seleciona(0));
        apresentador.Responde(c.resposta);
        g.Alterar();
        EXPECT_EQ(apresentador.Ultimo().texto, "Deseja Salvar as Alterações feitas no Relatório Selecionado?");
        EXPECT_EQ(apresentador.Ultimo().titulo, "Salvar alterações");
        Relatorio lido;
        CarregaLayout(lido, dm.Armazem().Layout(pk));
        // Read from the store and not from r, since it is the stored layout that must stay at
        // "antes" when the answer is No.
        EXPECT_EQ(TextoDoLayout(lido), c.guardado);
        // Still the date given by Linha. Had the change renewed it, the fixed clock of the fixture
        // would show 04/03/2026.
        EXPECT_EQ(Coluna(pk, "MODIFICADO"), "02/01/2025 08:05:00");
    }
}

}  // namespace

namespace {

// The messages of the two managers that differ: the grids' one shows the protection refusals with the caption
// "Atenção" and a warning icon, a variant gone before its deletion as an error under "Atenção", and "Confirmar"
// says nothing; the screens' one keeps its own captions and icons and its success notice.
TEST_F(LayoutsTest, MensagensDoGerenciadorDeCadaVariante) {
    const struct {
        VarianteLayouts variante;
        // The first pair of fields is for the refusals on a protected variant, the second for a
        // deletion that finds the row gone. The last is how many messages "Ok" may add.
        const char* tituloProtegido;
        ui::TipoDialogo tipoProtegido;
        const char* tituloSumiu;
        ui::TipoDialogo tipoSumiu;
        std::size_t mensagensOk;
    } casos[] = {
        {VarianteLayouts::Grade, "Atenção", ui::TipoDialogo::Aviso, "Atenção", ui::TipoDialogo::Erro, 0},
        {VarianteLayouts::Relatorios, "Informação", ui::TipoDialogo::Informacao, "Falha Excluir", ui::TipoDialogo::Informacao, 1},
    };
    for (const auto& c : casos) {
        const bool grade = c.variante == VarianteLayouts::Grade;
        SCOPED_TRACE(grade ? "grade" : "telas");
        inst.Fiscal().ExecuteImmediate("DELETE FROM RB_RELATORIOS");
        Linha("A fabrica", "N", SalvaLayout(Modelo("fabrica")), 1, true);
        int64_t comum = Linha("B comum", "N", SalvaLayout(Modelo("comum")));
        TArmazemLayouts armazem(ctx, c.variante);
        Relatorio r = Modelo("atual");
        TGerenciadorLayouts g(armazem, "FrmTeste", "", r, r);
        g.Preenche();
        ASSERT_TRUE(g.Seleciona(0));
        // The three actions follow one another on the same protected entry; being refused leaves
        // it selected, so it need not be chosen again.
        for (void (TGerenciadorLayouts::*acao)() :
             {&TGerenciadorLayouts::Alterar, &TGerenciadorLayouts::Renomear, &TGerenciadorLayouts::Excluir}) {
            (g.*acao)();
            EXPECT_EQ(apresentador.Ultimo().titulo, c.tituloProtegido);
            EXPECT_EQ(apresentador.Ultimo().tipo, c.tipoProtegido);
        }
        ASSERT_TRUE(g.Seleciona(1));
        // The row disappears behind the manager's back after being selected, as if another user
        // had deleted it. The deletion is confirmed and then finds nothing to delete.
        inst.Fiscal().ExecuteImmediate("DELETE FROM RB_RELATORIOS WHERE PK_RB_RELATORIOS = " + std::to_string(comum));
        apresentador.Responde(ui::ResultadoModal::Sim);
        g.Excluir();
        EXPECT_EQ(apresentador.Ultimo().texto, "Falha ao Tentar Excluir Relatório");
        EXPECT_EQ(apresentador.Ultimo().titulo, c.tituloSumiu);
        EXPECT_EQ(apresentador.Ultimo().tipo, c.tipoSumiu);
        // A failed deletion does not refill the list, so the entry of the vanished row is still
        // counted.
        EXPECT_EQ(g.Entradas().size(), 2u);
        const std::size_t antes = apresentador.Quantidade();
        g.Ok();
        // The difference isolates the messages of this one call: none from the grids' manager, one
        // success notice from the screens' manager.
        EXPECT_EQ(apresentador.Quantidade() - antes, c.mensagensOk);
        if (c.mensagensOk) {
            EXPECT_EQ(apresentador.Ultimo().texto, "Informações salvas com sucesso!");
        }
    }
}

}  // namespace
