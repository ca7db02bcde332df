// The consistency battery on a small fixture, with the installation's previous-year database for the
// conference of the carried-over extra commitments.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "VerificacoesTeste.h"
#include "support/CaminhosTeste.h"

namespace qvor::rules {
namespace {

using Lista = std::vector<std::string>;

// The lists are compared entry by entry, so this banner must match to the blank, including the two
// leading spaces. The same text opens and closes the blocks of negative balances and of
// withholdings.
const char* const kUrgente = "  ********************    URGENTE ***************************";

// Fixture of the battery: a test inserts rows in the fiscal-year database, calls Roda for a state
// and a year, and compares the returned list with the wording, order and empty entries it expects.
// What the run changed in the database is read back with Valor, and what it notified is in
// coletor_.
class Consistencia : public Verificacoes {
protected:
    // The base SetUp runs first because the steps after it work on inst_. The paths and the
    // notifier must be in place before a test creates a checker, since the conference looks for
    // the previous-year database and reports a missing one through the notifier.
    void SetUp() override {
        Verificacoes::SetUp();
        test::DefineCaminhosTeste(inst_);
        notificador_ = &coletor_;
        // Both years are emptied, so that the rows of a test are the sole source of findings from
        // these tables and key 1 is free in them. Tables outside this list keep the rows of the
        // base fixture; a test that depends on another one deletes it itself.
        for (auto* c : {&inst_.Fiscal(), &inst_.Previous()})
            for (const char* t : {"DESDIS", "DESPES", "EXTRA", "RECEIT", "ORDPAG", "DESORC", "RECDIS", "RECORC"})
                c->ExecuteImmediate(std::string("DELETE FROM ") + t);
    }
    // Takes back the program paths that SetUp defined, so that the next test does not start with
    // paths of an instance that is gone.
    void TearDown() override { datamodules::DefinirCaminhosPrograma(nullptr); }

    static void Executa(db::Connection& c, const std::string& sql) { c.ExecuteImmediate(sql); }
    std::string Valor(const std::string& sql) {
        // Reading starts from closed connections, so the value is what the checker left committed
        // and not what an older transaction still sees.
        inst_.CloseAll();
        db::Query q(inst_.Fiscal());
        q.SetSQL(sql);
        q.Open();
        return q.Eof() ? "<none>" : q.FieldAt(0).IsNull() ? "<null>" : q.FieldAt(0).AsString();
    }
    // Runs the battery once for a client of the given state and year. An empty corrExtra stands
    // for NULL. A particao of 0 or more makes the client a partitioned one and selects the
    // partition to check; the default -1 means an undivided client.
    Lista Roda(const std::string& uf, const std::string& ano, const std::string& corrExtra = "N", int particao = -1) {
        Cliente(uf, ano, "11.222.333/0001-44", particao >= 0);
        // The mark is written on every run, after Cliente, so a CORR_EXTRA read afterwards shows
        // what this run did and not what the run before left. With the default, "N" that has
        // turned to NULL proves that the conference took place.
        Executa(inst_.Fiscal(), "UPDATE CADCLI SET CORR_EXTRA = " + (corrExtra.empty() ? std::string("NULL") : "'" + corrExtra + "'"));
        // The connections of the fixture are closed before the checker is created, which works
        // through a connection of its own.
        inst_.CloseAll();
        auto v = Cria(particao);
        Lista l = v->VERIFICACOES_COM_ERRO();
        // The checker must have closed its connection by the time it returns. Checking it here
        // covers every test that goes through Roda.
        EXPECT_FALSE(v->GetConexao().IsOpen());
        return l;
    }
    NotificadorColetor coletor_;
};

TEST_F(Consistencia, ACleanDatabaseGivesNothing) {
    Executa(inst_.Fiscal(), "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, SATUA) VALUES (1, 0, 3, 1, 'N', 10)");
    EXPECT_EQ(Roda("SP", "2026"), Lista{});
    EXPECT_EQ(Valor("SELECT CORR_EXTRA FROM CADCLI"), "<null>");  // the conference ran and corrected nothing
    EXPECT_TRUE(coletor_.erros.empty());
}

TEST_F(Consistencia, NegativeBalancesAndCommitmentsOutsideTheYear) {
    auto& f = inst_.Fiscal();
    Executa(f, "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, SATUA) VALUES (1, 0, 3, 1, 'N', -1234.5)");
    const Lista l = Roda("MG", "2026");
    // The banner stands at 0 and 6 with the heading and its explanation between them, the sheet
    // follows at 7, and three empty entries close the list: 7 + 1 + 3 = 11. Entries 2 to 5 are
    // explanation and are not compared.
    ASSERT_EQ(l.size(), 11u);
    EXPECT_EQ(l[0], kUrgente);
    EXPECT_EQ(l[1], "  As seguintes fichas de despesa estão com SALDOS DE DOTAÇÃO NEGATIVOS!!!");
    EXPECT_EQ(l[6], kUrgente);
    // The stored -1234.5 is printed with a point for the thousands and two decimals after a comma.
    EXPECT_EQ(l[7], "Ficha n.º 3 --- Entidade: 1 --SALDO DE DOTAÇÃO -1.234,50");
    EXPECT_EQ(Lista(l.begin() + 8, l.end()), (Lista{"", "", ""}));

    // Zero is not a negative balance, so the sheet's block disappears and the next run shows the
    // date check alone.
    Executa(f, "UPDATE DESDIS SET SATUA = 0");
    // The last day of the year before, one day outside the year of the run.
    Executa(f, "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, TPEM, DATAE, VADEM) VALUES (1, 0, 1, 3, 15, 'OR', "
               "'2025-12-31', 1500)");
    // The last day of the year still belongs to it, so commitment 16 must not appear.
    Executa(f, "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, TPEM, DATAE, VADEM) VALUES (2, 0, 2, 3, 16, 'OR', "
               "'2026-12-31', 10)");
    // The block of commitments outside the year brings one empty entry before it and one after it.
    // The other three at the end are those that follow the date checks, which makes four in a row.
    EXPECT_EQ(Roda("MG", "2026"),
              (Lista{"", "ERRO:EXISTEM EMPENHOS COM DATA FORA DO EXERCÍCIO!",
                     "SOLUÇÃO: Altere a data dos empenhos abaixo para o data correta ou zere o valor do empenho!",
                     "Empenho Numero 15-OR no valor de 1.500,00 !", "", "", "", ""}));
}

TEST_F(Consistencia, TheYearEndSituationAndTheExcludedCategories) {
    auto& f = inst_.Fiscal();
    // SATUA is left NULL. The list below has no block of negative balances, so a missing balance
    // does not count as negative.
    Executa(f, "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (1, 0, 3, 1, 'N')");
    // Liquidated beyond the committed value: under the first and the third heading.
    Executa(f, "INSERT INTO SITUACAO_EMPENHO (PK_SITUACAO_EMPENHO, DB, PKEMP, NEMPG, TPEM, FICHA, VADEM, VALIQ, VAPAG) VALUES "
               "(1, 0, 7, 42, 'OR', 3, 100, 150, 0)");
    // With 100 committed, 150 liquidated and nothing paid, 100 - 0 = 100 is to be paid, 150 - 0 =
    // 150 is the processed part and 100 - 150 = -50 the unprocessed part. The negative part brings
    // the first heading, 150 > 100 the third; the second stays out because the processed part is
    // positive.
    const Lista l = Roda("MG", "2026");
    ASSERT_EQ(l.size(), 7u);  // and the three empty entries that follow the date checks once there are findings
    EXPECT_EQ(Lista(l.begin() + 4, l.end()), (Lista{"", "", ""}));
    // rfind with position 0 finds the text at the very start or nowhere, so this tests the
    // beginning of the entry and leaves the rest of the heading open.
    EXPECT_EQ(l[0].rfind("Inconsistência encontrada com o valor a pagar dos seguintes empenhos!", 0), 0u);
    EXPECT_EQ(l[1], "EMPENHO:42 A PAGAR:100,00 A PAGAR PROCESSADO:150,00 A PAGAR NÃO PROCESSADO: -50,00");
    EXPECT_EQ(l[2].rfind("Inconsistência encontrada com o valor Liquidado maior que o empenhado", 0), 0u);
    // This heading pads the number to six digits (000042/OR) and separates the parts of its single
    // entry with carriage returns, whereas the first heading prints plain 42.
    EXPECT_EQ(l[3], "ENTIDADE:1->   EMPENHO:000042/OR\r     EMPENHADO:100,00\r     LIQUIDADO:150,00\r\r");

    Executa(f, "DELETE FROM SITUACAO_EMPENHO");
    // A category with EXCLUIDO "S". The commitment inserted next carries the same five parts,
    // which together read 3.3.90.30.01.
    Executa(f, "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, NOME, EXCLUIDO) "
               "VALUES (1, 0, '3', '3', '90', '30', '01', '3.3.90.30.01', 'Material', 'S')");
    Executa(f, "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, TPEM, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, "
               "ELEMENTO, DESDOBRO) VALUES (1, 0, 1, 3, 15, 'OR', '2020-05-01', 10, '3', '3', '90', '30', '01')");
    EXPECT_EQ(Roda("SP", "2020"), (Lista{"Os Empenhos abaixo estão com Categoria Econômica inválida para o MURAVE!!! ",
                                         "Empenho n.º 15- Ficha: 3 --- Categoria: 3.3.90.30.01"}));
    // The same rows give nothing for another state, so the check of excluded categories depends on
    // the state.
    EXPECT_EQ(Roda("MG", "2020"), Lista{});
    // The date moves along with the year of the run. Left in 2020, the commitment would be
    // reported as outside the year, and the empty list could not show that the category check
    // itself is not made for 2021.
    Executa(f, "UPDATE DESPES SET DATAE = '2021-05-01'");
    EXPECT_EQ(Roda("SP", "2021"), Lista{});
}

TEST_F(Consistencia, EntriesSheetsOrdersVariationNaturesAndWithholdings) {
    auto& f = inst_.Fiscal();
    // SetUp does not empty these tables, and this test compares the whole list, so a row left in
    // them could add an entry.
    for (const char* t : {"DESLIQ", "DESSUB", "DESCSUB", "SUBORD", "RECTAB", "TABEMPRESA"})
        Executa(f, std::string("DELETE FROM ") + t);
    // Sheet 3 has a nature the chart of 2026 knows: 3.3.90.30.01 without its points is 33903001,
    // stored in the chart as 3390300100 with two zeros to fill ten digits. It must stay out of the
    // list.
    Executa(f, "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CATEC, CATEC_STN) VALUES (1, 0, 3, 1, 'N', "
               "'3.3.90.30', '3.3.90.30.01')");
    // The nature of sheet 4 is in the chart for 2025 alone, so it is reported for 2026. The blanks
    // around it come back unchanged in the message.
    Executa(f, "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CATEC, CATEC_STN) VALUES (2, 0, 4, 1, 'N', "
               "'3.3.90.39', ' 3.3.90.39.99 ')");
    // A revenue entry of the year before; an extra commitment on a budget sheet; a paid order without commitments.
    Executa(f, "INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, NLANC, DTLAN) VALUES (1, 0, 5, 77, '2025-12-31')");
    // The first day of the year is inside it, so entry 78 is the counterpart that must not be
    // listed.
    Executa(f, "INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, NLANC, DTLAN) VALUES (2, 0, 5, 78, '2026-01-01')");
    // TPEM "EX" marks an extra commitment, while FK_DESDIS leads to sheet 3, which has EXTRA "N".
    // That contradiction is the finding.
    Executa(f, "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, TPEM, DATAE, VADEM, FK_DESDIS) VALUES (1, 0, 1, 3, 15, "
               "'EX', '2026-02-01', 10, 1)");
    Executa(f, "INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, COMP, EMPRESA) VALUES (1, 0, 9, '9/2026', 'S', 1)");
    Executa(f, "INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, COMP, EMPRESA) VALUES (2, 0, 10, '10/2026', 'S', 1)");
    // Order 10 has a row here and order 9 has none; of the two paid orders just 9/2026 is
    // expected.
    Executa(f, "INSERT INTO SUBORD (PK_SUBORD, DB, ORDPG) VALUES (1, 0, 10)");
    // The variation control of a revenue sheet differs from the budget module's (client with the public chart).
    Executa(f, "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (1, 0, '1112.50.01')");
    Executa(f, "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, CODRE, CONTR_VARIACAO) VALUES (1, 0, 5, 1, 'N', "
               "'1112.50.01', 'S')");
    // Neither this row nor the one in RECTAB sets CONTR_VARIACAO, while the sheet in RECDIS has
    // "S". The three are tied by sheet 5, entity 1 and code 1112.50.01.
    Executa(f, "INSERT INTO RECORC (PK_RECORC, DB, FICHA, EMPRESA, CODRE) VALUES (1, 0, 5, 1, '1112.50.01')");
    // The national chart of 2026 knows 3.3.90.30.01 only.
    Executa(inst_.Chart(), "DELETE FROM TABCATEC WHERE UF = 'ZZ'");
    Executa(inst_.Chart(), "INSERT INTO TABCATEC (CATEC, UF, ANO) VALUES ('3390300100', 'ZZ', '2026')");
    Executa(inst_.Chart(), "INSERT INTO TABCATEC (CATEC, UF, ANO) VALUES ('3390399900', 'ZZ', '2025')");
    // A deduction of a liquidation not carried to its instalment.
    Executa(f, "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA) VALUES (1, 0, 1)");
    // Liquidation 2 of commitment 15, found through FK_DESPES. The instalment below refers to it
    // through FK_VIEWLIQ and has number 3, hence "15/2 Parc. 3" in the message.
    Executa(f, "INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, NUMSUB, FK_DESPES) VALUES (1, 0, 1, 2, 1)");
    // DESCO holds the deduction, and no row of DESCSUB carries it. The message prints it as
    // 1234,50, without the thousands point that the balances and commitments have.
    Executa(f, "INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, FK_VIEWLIQ, DESCO) VALUES (1, 0, 1, 3, 1, 1234.5)");
    inst_.CloseAll();
    // One finding for each check, in the order in which the battery makes them: revenue dates,
    // type of commitment, orders, variation control, natures, withholdings. The order belongs to
    // what is tested, as the lists are compared whole.
    const Lista esperada{
        "Receita Numero 77 no dia 31/12/2025! Não podem haver receitas efetuadas fora do exercício! Altere a data ou zere a "
        "receita!",
        "", "", "",
        "Os seguintes empenhos estão classificadas com fichas Orçamentárias e com o Tipo do Empenho Extra-Orçamentário!!! ",
        "Entre na tela de empenho e efetue a alteração ou reincorpore!!! ", "Empenho n.º 15 - Entidade: 1",
        "As seguintes Ordens de Pagamento estão pagas e não constam os empenhos!!! ",
        "Entre na Ordem de Pagamento (tecla F10) e efetue a correção!!! ", "Ordem de Pagamento n.º 9/2026 - Entidade: 1",
        "As seguintes Fichas de Receita estão com o Controle de Variação divergente do Orçamento com o Contas!!! ",
        "Ficha n.º 5-1112.50.01 --- Entidade: 1",
        "As seguintes Fichas de Despesa estão com a Natureza da Despesa STN (MSC) que não existe na MSC de 2026!!!",
        "Corrija ou limpe a Natureza da Despesa STN no cadastro da ficha.",
        "Ficha n.º 4 --- Entidade: 1 --- Natureza: 3.3.90.39 --- Natureza STN:  3.3.90.39.99 ",
        "", kUrgente, "      As Liquidações e Parcelas listadas abaixo apresentam divergências nas retenções ",
        "  a princípio informadas na liquidação e que NÃO foram transportadas para a Parcela. ",
        "  Favor revisar as mesmas e fazer os ajustes na(s) Parcela(s) incluindo a(s) retenção(ões) ",
        "  necessária(s). Essa divergência afeta a Ordem de Pagamento, Baixa Empenho e Borderô também.",
        "  - Entidade: 1 Liquidação EX 15/2 Parc. 3, valor descontos não encontrados na parcela R$ 1234,50 ", kUrgente};
    EXPECT_EQ(Roda("MG", "2026"), esperada);  // the client keeps the public chart (PCASP "S")
    // The deduction carried to the instalment, the entity incorporated, and the 2018 natures are not asked.
    Executa(f, "INSERT INTO DESCSUB (PK_DESCSUB, DB, FK_DESSUB) VALUES (1, 0, 1)");
    inst_.CloseAll();
    // The dates of the fixture lie outside 2018, so the list is not compared as a whole. The test
    // asks just that the banner and the advice on natures are absent.
    const Lista l = Roda("MG", "2018");
    EXPECT_EQ(std::find(l.begin(), l.end(), kUrgente), l.end());
    EXPECT_EQ(std::find(l.begin(), l.end(), "Corrija ou limpe a Natureza da Despesa STN no cadastro da ficha."), l.end());
}

// The year-end situation sums a commitment's movements; of the extra sheets only those of ledger 3211 count, and
// only the checker's entity. Paid beyond the liquidated value: the processed amount to pay is negative (first and
// second heading).
TEST_F(Consistencia, TheYearEndSituationOfExtraSheetsAndTheProcessedAmount) {
    auto& f = inst_.Fiscal();
    Executa(f, "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO) VALUES (1, 0, 4, 1, 'S', '321100000')");
    Executa(f, "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO) VALUES (2, 0, 5, 1, 'S', '321200000')");
    // Sheet 6 belongs to entity 2. Its commitment 45 has the same amounts as the one that is
    // reported, so its absence can come from nothing but the entity.
    Executa(f, "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (3, 0, 6, 2, 'N')");
    Executa(f, "INSERT INTO SITUACAO_EMPENHO (PK_SITUACAO_EMPENHO, DB, PKEMP, NEMPG, TPEM, FICHA, VADEM, VALIQ, VAPAG) VALUES "
               "(4, 0, 10, 45, 'OR', 6, 100, 80, 90)");
    // First of two movements of commitment 43. With the next one it sums to 100 committed, 80
    // liquidated and 50 + 40 = 90 paid.
    Executa(f, "INSERT INTO SITUACAO_EMPENHO (PK_SITUACAO_EMPENHO, DB, PKEMP, NEMPG, TPEM, FICHA, VADEM, VALIQ, VAPAG) VALUES "
               "(1, 0, 8, 43, 'EX', 4, 100, 80, 50)");
    // NULL amounts count as zero in the sums. Were they to make the whole sum NULL, commitment 43
    // would drop out of the comparison.
    Executa(f, "INSERT INTO SITUACAO_EMPENHO (PK_SITUACAO_EMPENHO, DB, PKEMP, NEMPG, TPEM, FICHA, VADEM, VALIQ, VAPAG) VALUES "
               "(2, 0, 8, 43, 'EX', 4, NULL, NULL, 40)");
    // The same totals, 100, 80 and 90, on sheet 5 of ledger 3212: nothing but the ledger keeps
    // commitment 44 out.
    Executa(f, "INSERT INTO SITUACAO_EMPENHO (PK_SITUACAO_EMPENHO, DB, PKEMP, NEMPG, TPEM, FICHA, VADEM, VALIQ, VAPAG) VALUES "
               "(3, 0, 9, 44, 'EX', 5, 100, 80, 90)");
    // From the sums, 100 - 90 = 10 is to be paid, 80 - 90 = -10 is processed and 100 - 80 = 20 is
    // not processed. The third heading is missing because 80 does not exceed 100.
    EXPECT_EQ(Roda("MG", "2026"),
              (Lista{"Inconsistência encontrada com o valor a pagar dos seguintes empenhos! Tire a situação do empenho e "
                     "verifique a possível solução!",
                     "EMPENHO:43 A PAGAR:10,00 A PAGAR PROCESSADO:-10,00 A PAGAR NÃO PROCESSADO: 20,00",
                     "Inconsistência encontrada com o valor a pagar processado dos seguintes empenhos! Tire a situação do "
                     "empenho e verifique a possível solução!",
                     "ENTIDADE:1->   EMPENHO:43     VALOR A PAGAR PROCESSADO ESTÁ NEGATIVO:-10,00", "", "", ""}));
}

// The conference of the carried-over extra commitments runs from 2012: in 2011 CORR_EXTRA stays as it is; in
// 2012, with no database of 2011, it ran and corrected nothing (NULL).
TEST_F(Consistencia, TheConferenceRunsFrom2012) {
    EXPECT_EQ(Roda("MG", "2011", "N"), Lista{});
    EXPECT_EQ(Valor("SELECT CORR_EXTRA FROM CADCLI"), "N");
    EXPECT_TRUE(coletor_.erros.empty());
    EXPECT_EQ(Roda("MG", "2012", "N"), Lista{});
    EXPECT_EQ(Valor("SELECT CORR_EXTRA FROM CADCLI"), "<null>");
}

// Withholdings not carried to the instalment are reported for an entity not incorporated (NULL counts as not).
TEST_F(Consistencia, WithholdingsOfAnIncorporatedEntityAreLeftOut) {
    auto& f = inst_.Fiscal();
    for (const char* t : {"DESLIQ", "DESSUB", "DESCSUB", "TABEMPRESA"}) Executa(f, std::string("DELETE FROM ") + t);
    Executa(f, "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (1, 0, 3, 1, 'N')");
    Executa(f, "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, TPEM, DATAE, VADEM, FK_DESDIS) VALUES (1, 0, 1, 3, 15, "
               "'OR', '2026-02-01', 10, 1)");
    // INCORPORADO "S" is the one thing that keeps the withholding out: the second half of the test
    // changes this field alone and gets the finding.
    Executa(f, "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, INCORPORADO) VALUES (1, 0, 1, 'S')");
    Executa(f, "INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, NUMSUB, FK_DESPES) VALUES (1, 0, 1, 2, 1)");
    Executa(f, "INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, FK_VIEWLIQ, DESCO) VALUES (1, 0, 1, 3, 1, 5)");
    EXPECT_EQ(Roda("MG", "2026"), Lista{});
    Executa(f, "UPDATE TABEMPRESA SET INCORPORADO = NULL");
    const Lista l = Roda("MG", "2026");
    // Banner, four lines of text, the finding at 5 and the closing banner. The empty entry that
    // precedes this block in the long list above is missing here, because there are no earlier
    // findings to separate it from.
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[5], "  - Entidade: 1 Liquidação OR 15/2 Parc. 3, valor descontos não encontrados na parcela R$ 5,00 ");
}

// Fixture of the carried-over extra commitments. The link runs from this year's commitment through
// PKEMPE 900 to last year's commitment on sheet 50, from there to extra sheet 7, through EXTRA_ANT
// to this year's extra sheet 8, and so to sheet 60. The conference has to replace 50 with 60.
class ConferenciaExtras : public Consistencia {
protected:
    void SetUp() override {
        // The base SetUp must come first: it empties in both years the tables that are filled
        // here.
        Consistencia::SetUp();
        // Last year: the open commitment 900 on the extra-budgetary sheet 50, of extra sheet 7.
        auto& p = inst_.Previous();
        Executa(p, "INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA) VALUES (1, 0, 7, 1)");
        Executa(p, "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (1, 0, 50, 1, 'S', "
                   "'218810101', 7)");
        // The commitment is open: 100 committed, nothing paid and nothing annulled.
        Executa(p, "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, TPEM, DATAE, VADEM, VAPAG, ANULA) VALUES (1, 0, "
                   "900, 50, 1, 'EX', '2025-03-01', 100, 0, 0)");
        // This year: extra sheet 8 (7 last year) of sheet 60, and the commitment carried over still on 50.
        auto& f = inst_.Fiscal();
        Executa(f, "INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, EXTRA_ANT) VALUES (1, 0, 8, 1, 7)");
        Executa(f, "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (1, 0, 60, 1, 'S', "
                   "'218810101', 8)");
        // PKEMPE holds the key of last year's commitment, while PKEMP 1000 is its own key in this
        // year.
        Executa(f, "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPE, FICHA, NEMPG, TPEM, DATAE, VADEM) VALUES (1, 0, 1000, 900, "
                   "50, 1, 'EX', '2026-01-02', 100)");
        inst_.CloseAll();
    }
};

TEST_F(ConferenciaExtras, MovesTheCommitmentToTheCurrentSheetOnce) {
    // A NULL mark lets the conference run just as "N" does. The correction itself is silent: the
    // list stays empty, and it shows in FICHA and in the mark "C".
    EXPECT_EQ(Roda("MG", "2026", ""), Lista{});
    EXPECT_EQ(Valor("SELECT FICHA FROM DESPES"), "60");
    EXPECT_EQ(Valor("SELECT CORR_EXTRA FROM CADCLI"), "C");
    // With "V" or "C" nothing runs.
    Executa(inst_.Fiscal(), "UPDATE DESPES SET FICHA = 50");
    for (const char* marca : {"C", "V"}) {
        EXPECT_EQ(Roda("MG", "2026", marca), Lista{});
        EXPECT_EQ(Valor("SELECT FICHA FROM DESPES"), "50");
        EXPECT_EQ(Valor("SELECT CORR_EXTRA FROM CADCLI"), marca);
    }
    // Nothing to correct: NULL.
    Executa(inst_.Fiscal(), "UPDATE DESPES SET FICHA = 60");
    EXPECT_EQ(Roda("MG", "2026", "N"), Lista{});
    EXPECT_EQ(Valor("SELECT CORR_EXTRA FROM CADCLI"), "<null>");
}

TEST_F(ConferenciaExtras, ARefusedCorrectionUndoesEverything) {
    // The exception has to exist before the trigger that raises it can be created.
    Executa(inst_.Fiscal(), "CREATE EXCEPTION E_FIXTURE_DESPES 'empenho recusado'");
    // Any update of DESPES now fails, which makes the database refuse the conference's change of
    // sheet.
    Executa(inst_.Fiscal(), "CREATE TRIGGER T_FIXTURE_DESPES FOR DESPES BEFORE UPDATE AS BEGIN EXCEPTION E_FIXTURE_DESPES; END");
    inst_.CloseAll();
    // The failure does not leave the battery as an exception; it becomes one entry of the list.
    EXPECT_EQ(Roda("MG", "2026"), Lista{"*** ERRO ao efetuar a conferência dos empenhos extras ***"});
    EXPECT_EQ(Valor("SELECT FICHA FROM DESPES"), "50");
    // The mark ends as NULL although Roda had set "N", the same value as after a run with nothing
    // to correct. NULL alone therefore does not tell a refused conference from one that found
    // nothing.
    EXPECT_EQ(Valor("SELECT CORR_EXTRA FROM CADCLI"), "<null>");
}

TEST_F(ConferenciaExtras, WithoutThePreviousYearsDatabaseNothingIsCorrected) {
    // The file can be removed once no connection holds it open.
    inst_.CloseAll();
    std::filesystem::remove(inst_.PreviousPath());
    EXPECT_EQ(Roda("MG", "2026"), Lista{});
    EXPECT_EQ(Valor("SELECT FICHA FROM DESPES"), "50");
    EXPECT_EQ(Valor("SELECT CORR_EXTRA FROM CADCLI"), "<null>");
    // The missing database is told to the user through the notifier, once, and leaves no entry in
    // the list.
    EXPECT_EQ(coletor_.erros.size(), 1u);
}

TEST_F(Consistencia, AccountsModuleAgainstBudgetModuleInRR) {
    auto& f = inst_.Fiscal();
    Executa(f, "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONGRUPO, VINCODIGO) VALUES (1, 0, 10, 1, 'N', '1', '001')");
    // Group and code differ from the accounts module and the other compared fields are left NULL
    // on both sides, so exactly two phrases are expected. They share one entry, joined by a comma
    // and closed with a period.
    Executa(f, "INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA, FONGRUPO, VINCODIGO) VALUES (1, 0, 10, 1, '2', '002')");
    // Sheet 10 of the other partition differs in everything but is not compared.
    Executa(f, "INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA, FONGRUPO, VINCODIGO, FONINDUSO) VALUES (2, 1, 10, 1, '9', "
               "'009', '9')");
    EXPECT_EQ(Roda("RR", "2018", "N", 0),
              (Lista{"As seguintes Fichas da Despesa estão com informações divergentes no módulo contas e no módulo orçamento:",
                     "Ficha 10: \"Grupo\" da Fonte de Recurso, \"Código\" do Código de Aplicação."}));
    // The code agrees again in the partition being checked, so its phrase goes and the one on the
    // group takes the closing period.
    Executa(f, "UPDATE DESORC SET VINCODIGO = '001' WHERE DB = 0");
    EXPECT_EQ(Roda("RR", "2018", "N", 0),
              (Lista{"As seguintes Fichas da Despesa estão com informações divergentes no módulo contas e no módulo orçamento:",
                     "Ficha 10: \"Grupo\" da Fonte de Recurso."}));
    // The group still differs, so the empty list for 2017 shows that the year switches this
    // comparison off.
    EXPECT_EQ(Roda("RR", "2017", "N", 0), Lista{});
}

// The expense sheets' block comes first, the revenue sheets' after an empty entry; a last differing field of
// the source ends its phrase with a period.
TEST_F(Consistencia, AccountsModuleAgainstBudgetModuleExpensesThenRevenues) {
    auto& f = inst_.Fiscal();
    // The revenue rows are inserted before the expense rows, so the order in the expected list
    // cannot come from the order of insertion.
    Executa(f, "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FONRO) VALUES (1, 0, 5, 1, 'N', '1001')");
    Executa(f, "INSERT INTO RECORC (PK_RECORC, DB, FICHA, EMPRESA, FONRO) VALUES (1, 0, 5, 1, '1002')");
    Executa(f, "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONINDUSO) VALUES (1, 0, 10, 1, 'N', '1')");
    Executa(f, "INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA, FONINDUSO) VALUES (1, 0, 10, 1, '2')");
    EXPECT_EQ(Roda("RR", "2019", "N", 0),
              (Lista{"As seguintes Fichas da Despesa estão com informações divergentes no módulo contas e no módulo orçamento:",
                     "Ficha 10: \"Identificador de Uso\" da Fonte de Recurso (IDUSO).", "",
                     "As seguintes Fichas da Receita estão com informações divergentes no módulo contas e no módulo orçamento:",
                     "Ficha 5: \"Detalhamento\" da Fonte de Recurso (FONRO)."}));
}

// The variation control of the revenue sheets is compared only for a client of the public chart (PCASP "S").
TEST_F(Consistencia, TheVariationControlOnlyWithThePublicChart) {
    auto& f = inst_.Fiscal();
    Executa(f, "DELETE FROM RECTAB");
    Executa(f, "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (1, 0, '1112.50.01')");
    Executa(f, "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, CODRE, CONTR_VARIACAO) VALUES (1, 0, 5, 1, 'N', "
               "'1112.50.01', 'S')");
    Executa(f, "INSERT INTO RECORC (PK_RECORC, DB, FICHA, EMPRESA, CODRE) VALUES (1, 0, 5, 1, '1112.50.01')");
    const Lista comPlano{"As seguintes Fichas de Receita estão com o Controle de Variação divergente do Orçamento com o Contas!!! ",
                         "Ficha n.º 5-1112.50.01 --- Entidade: 1"};
    EXPECT_EQ(Roda("MG", "2026"), comPlano);
    // Roda is not used here, because it calls Cliente itself and the change of PCASP has to come
    // between Cliente and the run. CORR_EXTRA is therefore set by hand as well.
    Cliente("MG", "2026");
    Executa(f, "UPDATE CADCLI SET PCASP = 'N', CORR_EXTRA = 'N'");
    inst_.CloseAll();
    EXPECT_EQ(Cria()->VERIFICACOES_COM_ERRO(), Lista{});
}

}  // namespace
}  // namespace qvor::rules
