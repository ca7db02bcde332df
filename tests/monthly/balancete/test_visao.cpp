// The view of a computed month on a test installation with the main data module: the rows of each type,
// the period choice, the group condition, the calculated fields, the client-side filter, the check of
// journal accounts missing from the chart and the changes written back.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "support/CaminhosTeste.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/balancete/uIPCASP.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"
#include "monthly/balancete/udmBalanceteVinculo.h"
#include "monthly/balancete/udmBalanceteVisao.h"
#include "pcasp/IPCASP.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"

using namespace qvor;
using namespace qvor::monthly::balancete;

namespace {

using Chave = std::tuple<std::string, int, std::string>;  // BALCO, UG, ISF

// The tests drive a real view over a real database and replace only the two outward effects:
// dialogs go to a scripted presenter, and requests for the inconsistency run are stored in a list.
class VisaoBalancete : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<test::TestInstallation>(test::DefaultInstallationOptions());
        {
            // The block ends the fixture's life before the connections it writes through are
            // closed below.
            test::FixtureBalancete fx(inst->Fiscal());
            // Entities 1 and 2 share the code "10" and entity 3 has "30". The tests that select by
            // CODMURAVE rely on this split.
            fx.Cliente("SP", "G", 1, 2026)
                .Entidade(1, "PREFEITURA", "10")
                .Entidade(2, "CAMARA", "10")
                .Entidade(3, "INSTITUTO", "30")
                .ContaAnalitica("111110101")
                .ContaAnalitica("211110101", "", "C");
            Exec("UPDATE CONPLA_TCE SET ESPECIFIC = 'CC (14) X', TITCO = 'CAIXA' WHERE BALCO = '111110101'");
            // Group 7 holds entity 1 alone and group 8 holds none, which gives the group tests one
            // filled and one empty case.
            Exec("INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO, DESCRICAO) VALUES (1, 0, 7, 'DIRETA')");
            Exec("INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (1, 0, 7, 1)");
            Exec("INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO, DESCRICAO) VALUES (2, 0, 8, 'VAZIO')");
        }
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        // From here on each object is built on references to the earlier ones: the computation on
        // the data module, the view on both.
        bal = std::make_unique<TDmBalanceteMURAVE>(dm->Conexao, *dm->CADCLI);
        visao = std::make_unique<TVisaoBalanceteMURAVE>(*dm, *bal);
        // The request is only recorded, so a test can check its contents and whether one was made
        // at all.
        visao->INCONSISTENCIAS = [this](const TPedidoInconsistencias& p) { runs.push_back(p); };
    }
    // The view goes first and the data module after it, because the later objects refer to the
    // earlier ones. The program paths are cleared last, so that the next test does not inherit
    // them.
    void TearDown() override {
        visao.reset();
        bal.reset();
        dm.reset();
        apresentador.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    void Exec(const std::string& sql) {
        // During SetUp the data module does not exist yet and the installation's connection is
        // used; afterwards the statements share the connection of the view under test.
        db::Query q(dm ? dm->Conexao : inst->Fiscal());
        q.SetSQL(sql);
        q.ExecSQL();
    }
    // One stored row of the trial balance.
    void Linha(int mes, int ug, const std::string& balco, const std::string& isf, double inicial, double final) {
        // The key is passed as NULL and left to the database. Credit is fixed at 1 and debit at 2
        // in every row, so a total of debits is twice the number of rows counted.
        db::Query q(dm->Conexao);
        q.SetSQL("INSERT INTO CONPLA_TCE_MES (PK_CONPLA_TCE_MES, DB, MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, "
                 "SALDO_FINAL, ISF) VALUES (NULL, 0, :MES, :UG, :BALCO, :I, 1, 2, :F, :ISF)");
        q.ParamByName("MES").SetInteger(mes);
        q.ParamByName("UG").SetInteger(ug);
        q.ParamByName("BALCO").SetString(balco);
        q.ParamByName("I").SetFloat(inicial);
        q.ParamByName("F").SetFloat(final);
        q.ParamByName("ISF").SetString(isf);
        q.ExecSQL();
    }
    // March: entities 1, 2 and 3 on the analytic cash account and its synthetic parent, and a stored
    // consolidated row under entity 0 that the joint view must not read.
    void Marco() {
        // Entity 1 closes at -150, entity 2 at 200 and entity 3 at 300, which makes 350, and the
        // opening balances of 10, 20 and 30 make 60. The stored row of 999 under entity 0 would
        // stand out in either sum.
        for (int ug : {1, 2, 3}) {
            Linha(3, ug, "111110101", "F", 10.0 * ug, ug == 1 ? -150.0 : 100.0 * ug);
            Linha(3, ug, "111110100", "-", 10.0 * ug, 100.0);
        }
        Linha(3, 0, "111110101", "F", 999, 999);
    }
    // The keys are kept in the order of the dataset, so comparing them also checks the sorting.
    // The walk leaves the cursor at the end, and a test must position it again before it reads a
    // field.
    std::vector<Chave> Chaves(db::Dataset& ds) {
        std::vector<Chave> r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r.emplace_back(ds.FieldByName("BALCO").AsString(), ds.FieldByName("UG").AsInteger(),
                           ds.FieldByName("ISF").AsString());
        return r;
    }
    // On success the cursor stays on the first row with this account and entity, ready for the
    // fields to be read or edited. ISF is not compared, so it suits data with one row per pair.
    bool Posiciona(const std::string& balco, int ug) {
        for (visao->qryBalancete.First(); !visao->qryBalancete.Eof(); visao->qryBalancete.Next())
            if (visao->qryBalancete.FieldByName("BALCO").AsString() == balco &&
                visao->qryBalancete.FieldByName("UG").AsInteger() == ug)
                return true;
        return false;
    }

    std::unique_ptr<test::TestInstallation> inst;
    // Declared before the presenter that is built on it, so it is destroyed after it.
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<TDmBalanceteMURAVE> bal;
    std::unique_ptr<TVisaoBalanceteMURAVE> visao;
    std::vector<TPedidoInconsistencias> runs;
};

TEST_F(VisaoBalancete, JointMonthSumsTheEntitiesUnderEntityZero) {
    Marco();
    ASSERT_EQ(visao->VISUALIZAR("1", 3, kTipoConjunto, false, "", true, true), TSituacaoVisao::Aberta);
    const std::vector<Chave> esperado = {
        {"111110100", 0, "-"}, {"111110100", 1, "-"}, {"111110100", 2, "-"}, {"111110100", 3, "-"},
        {"111110101", 0, "F"}, {"111110101", 1, "F"}, {"111110101", 2, "F"}, {"111110101", 3, "F"}};
    // Each account has its sum under entity 0 followed by the three entities, 2 x 4 = 8 rows,
    // sorted by account and then by entity.
    EXPECT_EQ(Chaves(visao->qryBalancete), esperado);
    ASSERT_TRUE(Posiciona("111110101", 0));
    // The sum is worked out from the entities' rows: -150 + 200 + 300 = 350, not the stored 999.
    // Such a row has no counterpart in the table, so its key is null.
    EXPECT_DOUBLE_EQ(visao->qryBalancete.FieldByName("SALDO_FINAL").AsFloat(), -150.0 + 200.0 + 300.0);
    EXPECT_DOUBLE_EQ(visao->qryBalancete.FieldByName("SALDO_INICIAL").AsFloat(), 60.0);
    EXPECT_TRUE(visao->qryBalancete.FieldByName("PK_CONPLA_TCE_MES").IsNull());
    // totals: analytic rows of the entities only
    ASSERT_EQ(visao->cds_saldos.RecordCount(), 1);
    // The computed sum and the synthetic account are both left out. Counting the entity 0 row as
    // well would double the 350, and the synthetic rows would add their 100 each.
    EXPECT_DOUBLE_EQ(visao->cds_saldos.FieldByName("SALDO_FINAL").AsFloat(), 350.0);
    EXPECT_DOUBLE_EQ(visao->cds_saldos.FieldByName("DEBIT").AsFloat(), 6.0);
    std::vector<std::string> legenda;
    for (visao->cdsLegenda.First(); !visao->cdsLegenda.Eof(); visao->cdsLegenda.Next())
        legenda.push_back(visao->cdsLegenda.FieldByName("EMPRESA").AsString() + " " +
                          visao->cdsLegenda.FieldByName("NOME").AsString());
    EXPECT_EQ(legenda, (std::vector<std::string>{"01 PREFEITURA", "02 CAMARA", "03 INSTITUTO"}));
    // Opening the view once makes one request, which carries the entity, month and type of the
    // call.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].ENTIDADE, "1");
    EXPECT_EQ(runs[0].RzMesITEMINDEX, 3);
    EXPECT_EQ(runs[0].COMBOTIPOITEMINDEX, kTipoConjunto);
    EXPECT_TRUE(runs[0].AnaliseOrigemExtra);
    EXPECT_EQ(visao->UltimaUGVisualizada(), "1");
    EXPECT_EQ(dialogos.Quantidade(), 0u);

    // a group keeps its entities (and their sum under entity 0)
    ASSERT_EQ(visao->VISUALIZAR("1", 3, kTipoConsolidado, true, "7", false, false), TSituacaoVisao::Aberta);
    // Only entity 1 belongs to group 7, so the row under entity 0 repeats its balance of -150 and
    // the legend has one line.
    EXPECT_EQ(Chaves(visao->qryBalancete),
              (std::vector<Chave>{{"111110100", 0, "-"}, {"111110100", 1, "-"}, {"111110101", 0, "F"}, {"111110101", 1, "F"}}));
    ASSERT_TRUE(Posiciona("111110101", 0));
    EXPECT_DOUBLE_EQ(visao->qryBalancete.FieldByName("SALDO_FINAL").AsFloat(), -150.0);
    EXPECT_EQ(visao->cdsLegenda.RecordCount(), 1);

    // a group without entities: its message, then the view without a group
    ASSERT_EQ(visao->VISUALIZAR("1", 3, kTipoConjunto, true, "8", false, false), TSituacaoVisao::Aberta);
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    // A search for position 0 that starts at 0 tests only the beginning of the message, so the
    // rest of the text may vary.
    EXPECT_EQ(dialogos.Ultimo().texto.rfind("Nenhuma Empresa foi Encontrada Nesse Grupo! Entre no módulo contas", 0), 0u);
    // All 8 rows are back, as if no group had been asked for: an empty group warns the user but
    // does not leave the view empty.
    EXPECT_EQ(visao->qryBalancete.RecordCount(), 8);
    // a group code that is not a number never reaches the statement
    EXPECT_THROW(visao->VISUALIZAR("1", 3, kTipoConjunto, true, "7 OR 1=1", false, false), std::invalid_argument);
}

TEST_F(VisaoBalancete, IsolatedViewOfOneEntityOrOfTheCourtCode) {
    Marco();
    ASSERT_EQ(visao->VISUALIZAR("2", 3, kTipoIsolado, false, "", false, false), TSituacaoVisao::Aberta);
    // The isolated type adds no row under entity 0 and fills no legend; the entity's own two rows
    // are all there is.
    EXPECT_EQ(Chaves(visao->qryBalancete), (std::vector<Chave>{{"111110100", 2, "-"}, {"111110101", 2, "F"}}));
    EXPECT_DOUBLE_EQ(visao->cds_saldos.FieldByName("SALDO_FINAL").AsFloat(), 200.0);
    EXPECT_EQ(visao->cdsLegenda.RecordCount(), 0);
    EXPECT_EQ(visao->UltimaUGVisualizada(), "");

    // With this flag the view gathers every entity with the given code, not just the one passed.
    // Code "10" brings in entities 1 and 2, whose analytic balances make -150 + 200 = 50.
    bal->CALCULA_MESMO_CODMURAVE = true;
    bal->CODMURAVE = "10";
    ASSERT_EQ(visao->VISUALIZAR("1", 3, kTipoIsolado, false, "", true, false), TSituacaoVisao::Aberta);
    EXPECT_EQ(Chaves(visao->qryBalancete), (std::vector<Chave>{{"111110100", 1, "-"},
                                                               {"111110100", 2, "-"},
                                                               {"111110101", 1, "F"},
                                                               {"111110101", 2, "F"}}));
    EXPECT_DOUBLE_EQ(visao->cds_saldos.FieldByName("SALDO_FINAL").AsFloat(), 50.0);
    // Both successful openings asked for a run, although the fifth argument was false in the first
    // and true in the second.
    EXPECT_EQ(runs.size(), 2u);

    // The flag is taken off so that the entity text itself has to select the rows; text that is
    // not a number throws before any view is opened.
    bal->CALCULA_MESMO_CODMURAVE = false;
    EXPECT_THROW(visao->VISUALIZAR("1; DELETE", 3, kTipoIsolado, false, "", false, false), std::invalid_argument);
}

// Rows exist only for March, so month 5 finds nothing. The user gets the message, no run is
// requested and no last entity is remembered.
TEST_F(VisaoBalancete, EmptyMonthShowsItsMessageAndStartsNoRun) {
    Marco();
    EXPECT_EQ(visao->VISUALIZAR("1", 5, kTipoIsolado, false, "", true, false), TSituacaoVisao::Vazia);
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Clique em recalcular! Pois nada foi encontrado para o mês escolhido!");
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(visao->UltimaUGVisualizada(), "");
}

TEST_F(VisaoBalancete, OpeningOrLoadedClosing) {
    // Month -1 stands for the loaded closing and month 0 for the opening. The view is asked for
    // month 0 throughout, and the MES of the first row tells which of the two was chosen.
    Linha(-1, 1, "111110101", "F", 0, -1);
    // only the loaded closing: it is shown for the opening
    ASSERT_EQ(visao->VISUALIZAR("1", 0, kTipoIsolado, false, "", false, false), TSituacaoVisao::Aberta);
    EXPECT_EQ(visao->qryBalancete.FieldByName("MES").AsInteger(), -1);
    // both, after 2009: the opening
    Linha(0, 1, "111110101", "F", 0, 0);
    ASSERT_EQ(visao->VISUALIZAR("1", 0, kTipoIsolado, false, "", false, false), TSituacaoVisao::Aberta);
    EXPECT_EQ(visao->qryBalancete.FieldByName("MES").AsInteger(), 0);
    EXPECT_EQ(dialogos.Quantidade(), 0u);
    // both, 2009 or earlier: the user chooses
    Exec("UPDATE CADCLI SET MEXER = '2009'");
    // Closing the query makes the data module read the client again; otherwise the view would go
    // on with the year 2026.
    dm->QrCliente.Close();
    // The answers are used up in order, one for each of the next three calls: No shows the loaded
    // closing (-1), Yes the opening (0), and Cancel ends without opening a view.
    dialogos.Responde(ui::ResultadoModal::Nao).Responde(ui::ResultadoModal::Sim).Responde(ui::ResultadoModal::Cancelar);
    ASSERT_EQ(visao->VISUALIZAR("1", 0, kTipoIsolado, false, "", false, false), TSituacaoVisao::Aberta);
    EXPECT_EQ(visao->qryBalancete.FieldByName("MES").AsInteger(), -1);
    const ui::PedidoDialogo p = dialogos.Ultimo();
    EXPECT_EQ(p.titulo, "BALANCETE");
    EXPECT_EQ(p.texto, "Visualizar a <Abertura atual> ou <XML carregado contendo o encerramento> ");
    // The captions are indexed by button, so this also fixes which button stands for which choice.
    EXPECT_EQ(p.legendas[static_cast<int>(ui::Botao::Sim)], "&Abertura");
    EXPECT_EQ(p.legendas[static_cast<int>(ui::Botao::Nao)], "&XML");
    EXPECT_EQ(p.legendas[static_cast<int>(ui::Botao::Cancelar)], "&Cancelar");
    ASSERT_EQ(visao->VISUALIZAR("1", 0, kTipoIsolado, false, "", false, false), TSituacaoVisao::Aberta);
    EXPECT_EQ(visao->qryBalancete.FieldByName("MES").AsInteger(), 0);
    // The count is taken just before the cancelled call. It must stay the same there and again
    // after the conversion error below, since neither opens a view.
    const size_t antes = runs.size();
    EXPECT_EQ(visao->VISUALIZAR("1", 0, kTipoIsolado, false, "", false, false), TSituacaoVisao::Cancelada);
    EXPECT_EQ(runs.size(), antes);
    // a fiscal year that is not a number is the conversion error, not a year before 2010 that asks
    Exec("UPDATE CADCLI SET MEXER = '20X3'");
    dm->QrCliente.Close();
    // The dialogs recorded so far are dropped, so a count of 0 below means that the bad year asked
    // nothing.
    dialogos.Limpa();
    EXPECT_THROW(visao->VISUALIZAR("1", 0, kTipoIsolado, false, "", false, false), shell::ErroConversao);
    EXPECT_EQ(dialogos.Quantidade(), 0u);
    EXPECT_EQ(runs.size(), antes);
}

TEST_F(VisaoBalancete, CalculatedFields) {
    Marco();
    ASSERT_EQ(visao->VISUALIZAR("1", 3, kTipoIsolado, false, "", false, false), TSituacaoVisao::Aberta);
    ASSERT_TRUE(Posiciona("111110101", 1));
    // The function works on the current row only, so the cursor must be placed before each call.
    TCamposCalculados c = TVisaoBalanceteMURAVE::qryBalanceteCalcFields(visao->qryBalancete);
    // The code is cut out of ESPECIFIC together with its brackets: 'CC (14) X' gives "(14)". An
    // account without such a text gives "".
    EXPECT_EQ(c.CC, "(14)");
    // The sign decides the column: a negative balance goes to C and keeps its minus, a positive
    // one goes to D, and the other column gets 0.00.
    EXPECT_EQ(c.SALDO_FINAL_D.ToString(), "0.00");
    EXPECT_EQ(c.SALDO_FINAL_C.ToString(), "-150.00");
    EXPECT_EQ(c.SALDO_INICIAL_D.ToString(), "10.00");
    EXPECT_EQ(c.SALDO_INICIAL_C.ToString(), "0.00");
    ASSERT_TRUE(c.SALDO_FINAL_C_SOMA && c.DEBITO_SOMA && c.CREDITO_SOMA);
    EXPECT_EQ(c.SALDO_FINAL_C_SOMA->ToString(), "-150.00");
    EXPECT_EQ(c.DEBITO_SOMA->ToString(), "2.00");
    EXPECT_EQ(c.CREDITO_SOMA->ToString(), "1.00");
    ASSERT_TRUE(Posiciona("111110100", 1));
    c = TVisaoBalanceteMURAVE::qryBalanceteCalcFields(visao->qryBalancete);
    EXPECT_EQ(c.CC, "");
    EXPECT_EQ(c.SALDO_FINAL_D.ToString(), "100.00");
    // The fields for summing are left without a value on a synthetic row. A column total can then
    // add up the whole list without counting an analytic account again through its parent.
    EXPECT_FALSE(c.SALDO_INICIAL_D_SOMA || c.SALDO_INICIAL_C_SOMA || c.DEBITO_SOMA || c.CREDITO_SOMA ||
                 c.SALDO_FINAL_C_SOMA || c.SALDO_FINAL_D_SOMA);
    EXPECT_EQ(visao->qryBalancete.FieldByName("BALCO").EditMask(), MascaraConta());
}

TEST_F(VisaoBalancete, FilterTextAndPredicateKeepTheSameRows) {
    Marco();
    // The liability account with ISF "P" gives the filters by nature and ISF something to separate
    // from the cash account.
    Linha(3, 1, "211110101", "P", 0, -5);
    ASSERT_EQ(visao->VISUALIZAR("1", 3, kTipoConjunto, false, "", false, false), TSituacaoVisao::Aberta);
    // The text begins with a blank and carries no WHERE, so it can be put straight after that
    // word. Several conditions are joined with AND.
    EXPECT_EQ(visao->retorna_filtro(0, false, "", "", "", "", "", "S").texto, " (TIPO = 'S')");
    EXPECT_EQ(visao->retorna_filtro(0, false, "", "7", "", "P - Patrimonial", "", "").texto,
              " (UG=7) AND (BALCO LIKE '1%' OR BALCO LIKE '2%')");
    // Type 2 keeps only the rows under entity 0. Type 1 with a group lists the group's entities
    // and adds entity 0; group 7 holds only entity 1, hence UG=1.
    EXPECT_EQ(visao->retorna_filtro(2, false, "", "", "", "", "", "").texto, " (UG=0)");
    EXPECT_EQ(visao->retorna_filtro(1, false, "7", "", "", "", "", "").texto, " ((UG=1) or UG=0)");
    EXPECT_THROW(visao->retorna_filtro(0, false, "", "7'", "", "", "", ""), std::invalid_argument);
    // the nature by its first letter; any other letter filters nothing
    const std::pair<const char*, const char*> naturezas[] = {
        {"P - Patrimonial", " (BALCO LIKE '1%' OR BALCO LIKE '2%')"},
        {"V", " (BALCO LIKE '3%' OR BALCO LIKE '4%')"},
        {"O - Orcamentaria", " (BALCO LIKE '5%' OR BALCO LIKE '6%')"},
        {"C - Controle", " (BALCO LIKE '7%' OR BALCO LIKE '8%')"},
        {"X", ""},
    };
    for (const auto& [natureza, texto] : naturezas)
        EXPECT_EQ(visao->retorna_filtro(0, false, "", "", "", natureza, "", "").texto, texto) << natureza;

    struct Caso {
        int tipo;
        bool mostra;
        // The fields follow the order of the arguments of retorna_filtro. Lists are separated by
        // semicolons, and an account may be given by its first digits.
        const char *grupo, *ug, *conta, *natureza, *isf, *tipoConta;
    } casos[] = {
        {0, false, "", "2", "", "", "", ""},         {1, false, "7", "", "", "", "", "A"},
        {2, false, "", "", "", "", "", ""},          {2, true, "7", "", "2111;1111101", "", "", ""},
        {0, false, "", "", "", "V - Variacoes", "", ""}, {0, false, "", "", "", "P", "f;-", ""},
        {0, false, "", "1", "21", "P", "P", "A"},
    };
    for (const Caso& c : casos) {
        const TFiltroBalancete f = visao->retorna_filtro(c.tipo, c.mostra, c.grupo, c.ug, c.conta, c.natureza, c.isf, c.tipoConta);
        // The same filter exists as a function for the rows in memory and as text for the
        // database. Each case applies both to the same month and compares the accounts and
        // entities that remain.
        visao->qryBalancete.SetFilter(f.predicado);
        std::set<std::pair<std::string, int>> memoria, sql;
        for (visao->qryBalancete.First(); !visao->qryBalancete.Eof(); visao->qryBalancete.Next())
            memoria.emplace(visao->qryBalancete.FieldByName("BALCO").AsString(), visao->qryBalancete.FieldByName("UG").AsInteger());
        // The filter must come off before the next case, which has to start from all the rows.
        visao->qryBalancete.ClearFilter();
        db::Query q(dm->Conexao);
        // The view's own statement becomes a subquery with the filter text behind it. This works
        // because every case sets at least one condition, so the WHERE is never left empty.
        q.SetSQL("SELECT BALCO, UG FROM (" + visao->qryBalancete.SQL() + ") WHERE" + f.texto);
        // The view's statement still contains its month parameter, so it has to be bound again in
        // this separate query.
        q.ParamByName("MES").SetInteger(3);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) sql.emplace(q.FieldAt(0).AsString(), q.FieldAt(1).AsInteger());
        EXPECT_EQ(memoria, sql) << f.texto;
        // No account here begins with 3 or 4, so nature V rightly keeps nothing. For the others
        // the check makes sure that the two sets do not agree merely by being empty.
        if (c.natureza[0] != 'V') {
            EXPECT_FALSE(memoria.empty()) << f.texto;
        }
    }
}

TEST_F(VisaoBalancete, JournalAccountsMissingFromTheChart) {
    // The list starts with a line in it to show that the call empties it even when it finds
    // nothing.
    std::vector<std::string> memo{"antes"};
    EXPECT_FALSE(visao->CONTAS_INEXISTENTES_COM_LANCAMENTO("1", memo, kTipoIsolado));
    EXPECT_TRUE(memo.empty());
    test::FixtureBalancete fx(dm->Conexao);
    fx.Lancamento(1, "999999999", "F", "1.00", "0", "2026-01-01").Lancamento(2, "888888888", "F", "1.00", "0", "2026-01-01");
    // This account is in the chart, so its entry must not be reported.
    fx.Lancamento(1, "111110101", "F", "1.00", "0", "2026-01-01");
    Exec("UPDATE CONDIA_TCE SET SEQUENCIA = 17, DISCRI = 'X' WHERE BALCO = '999999999'");
    Exec("UPDATE CONDIA_TCE SET SEQUENCIA = 18, DISCRI = 'Y' WHERE BALCO = '888888888'");
    // Seen for entity 1 alone, only 999999999 is reported; the entry on 888888888 belongs to
    // entity 2 and appears only in the consolidated call.
    EXPECT_TRUE(visao->CONTAS_INEXISTENTES_COM_LANCAMENTO("1", memo, kTipoIsolado));
    EXPECT_EQ(memo, (std::vector<std::string>{
                        "CONTA N.º 999999999 NÃO CADASTRADA NO PLANO DE CONTAS (CONTROLE N.º 17 - UG 1 -X"}));
    EXPECT_TRUE(visao->CONTAS_INEXISTENTES_COM_LANCAMENTO("", memo, kTipoConsolidado));
    EXPECT_EQ(memo.size(), 2u);
    // It comes first although it was inserted second, so the order is by account and not by entry.
    EXPECT_EQ(memo[0].rfind("CONTA N.º 888888888 ", 0), 0u);  // ordered by account
    bal->CALCULA_MESMO_CODMURAVE = true;
    // Code "30" belongs to entity 3 alone, which has no journal entries. The result is false and
    // the two lines from the previous call are gone.
    bal->CODMURAVE = "30";
    EXPECT_FALSE(visao->CONTAS_INEXISTENTES_COM_LANCAMENTO("1", memo, kTipoIsolado));
    EXPECT_TRUE(memo.empty());
}

TEST_F(VisaoBalancete, ChangesAreWrittenByTheRowKeyAndNeverToTheChart) {
    Marco();
    ASSERT_EQ(visao->VISUALIZAR("2", 3, kTipoIsolado, false, "", false, false), TSituacaoVisao::Aberta);
    ASSERT_TRUE(Posiciona("111110101", 2));
    // Edit and Post change the row only inside the dataset; AplicaAlteracoes is what carries it to
    // the table. It returns 0 here, and the first update error, if there is one, goes into the
    // failure message.
    visao->qryBalancete.Edit();
    visao->qryBalancete.FieldByName("SALDO_FINAL").SetFloat(77.0);
    visao->qryBalancete.Post();
    EXPECT_EQ(visao->AplicaAlteracoes(), 0) << (visao->qryBalancete.UpdateErrors().empty() ? "" : visao->qryBalancete.UpdateErrors()[0].message);
    // No dialog is expected, so each one shown becomes a failure that quotes its text.
    for (const auto& p : dialogos.Pedidos()) ADD_FAILURE() << p.texto;
    db::Query q(dm->Conexao);
    // Four rows share this month and account and differ by entity. Only entity 2 may change, from
    // 200 to 77; an update by month and account alone would have overwritten the other three as
    // well.
    q.SetSQL("SELECT UG, SALDO_FINAL FROM CONPLA_TCE_MES WHERE MES = 3 AND BALCO = '111110101' ORDER BY UG");
    q.Open();
    std::vector<std::pair<int, double>> r;
    for (q.First(); !q.Eof(); q.Next()) r.emplace_back(q.FieldAt(0).AsInteger(), q.FieldAt(1).AsFloat());
    EXPECT_EQ(r, (std::vector<std::pair<int, double>>{{0, 999.0}, {1, -150.0}, {2, 77.0}, {3, 300.0}}));
    // a change to a chart column stays in the view: the chart is never written
    ASSERT_TRUE(Posiciona("111110101", 2));
    visao->qryBalancete.Edit();
    visao->qryBalancete.FieldByName("TITCO").SetString("OUTRO");
    visao->qryBalancete.Post();
    EXPECT_EQ(visao->AplicaAlteracoes(), 0);
    db::Query t(dm->Conexao);
    t.SetSQL("SELECT TITCO FROM CONPLA_TCE WHERE BALCO = '111110101'");
    t.Open();
    // The title written by SetUp is still there, although the changed row was applied with no
    // error.
    EXPECT_EQ(t.FieldAt(0).AsString(), "CAIXA");
    EXPECT_TRUE(visao->qryBalancete.FieldByName("TITCO").ReadOnly());
}

// These variants take the main data module in place of a connection and a client record, and must
// give the same answers as the ones they stand on.
TEST_F(VisaoBalancete, ClientRecordOfTheMainDataModule) {
    const TRegistroCliente cli = LeRegistroCliente(*dm);
    EXPECT_EQ(cli.EST, "SP");
    EXPECT_EQ(cli.MEXER, "2026");
    EXPECT_TRUE(EhMURAVE_SP(cli));
    EXPECT_FALSE(EhESFINGE_MS(*dm));
    // The addresses are compared, so it has to be the data module's own object and not a copy of
    // it.
    EXPECT_EQ(&ClienteIPCASP(*dm), dm->CADCLI.get());
    EXPECT_EQ(EhMCASP(*dm->PCASP_OBJ), dm->PCASP_OBJ->GetUtilizaPlanoPadrao());
    // The three calls follow three routes: the short code is padded to "001", the four-character
    // code comes back unchanged, and a blank group gives an empty text.
    EXPECT_EQ(RETORNA_DETALHE_VINCULO(*dm, "100", "01", false), "001");
    EXPECT_EQ(RETORNA_DETALHE_VINCULO(*dm, "100", "0001", false), "0001");
    EXPECT_EQ(RETORNA_DETALHE_VINCULO(*dm, " ", "01", false), "");
    const std::string sql = SQLSaldoContaCorrenteBalancete(*dm, "(14)", "111110101", 1, "CONDIA_TCE.UG = 1", false, "");
    EXPECT_EQ(sql, dm->SQLSaldoContaCorrente("(14)", "111110101", 1, "CONDIA_TCE.UG = 1", false, ""));
    EXPECT_NE(sql.find("CONPLA_TCE.ESPECIFIC LIKE '%(14)%'"), std::string::npos);
    // The account is checked before it becomes part of the statement, so one that contains a quote
    // throws and no text is returned.
    EXPECT_THROW(SQLSaldoContaCorrenteBalancete(*dm, "(14)", "1' OR '1", 1, "", false, ""), std::invalid_argument);
}

}  // namespace
