// Steps 24 to 30: the payables commitment by commitment (with the guarded opens), the updated appropriation,
// the extra-budget opening balances, the ten-day transfer alert (no flag), the restitutable values and their
// bank accounts (no flag) and the negative result accounts of RS.
#include "FixtureRegras.h"

namespace qvor::monthly::balancete::regras::teste {
namespace {

// Both rulers are compared verbatim with memo lines. A step that prints another width needs its
// own string, as step 26 does with 83 and 76 stars.
const std::string kTracos74(74, '-');
const std::string kEstrelas67(67, '*');

// Fills a request as the screen does, with the entity panel visible and the month as an item
// index. The visible panel matters to step 26, which applies the request's entity only when the
// panel is shown.
TPedidoInconsistencias PedidoTela(int mes, const std::string& entidade = "1") {
    TPedidoInconsistencias p;
    p.ENTIDADE = entidade;
    p.panelEntidadeVisible = true;
    p.RzMesITEMINDEX = mes;
    return p;
}

class RestosTeste : public RegrasTeste {
protected:
    // Plants one sheet with two commitments of 2025 and their opening entries in the journal.
    // Commitment 100 has 500 in DESPES against a credit of 400, so it must be listed; commitment
    // 101 has 80.004 against 80, so it must stay out. The entry date must keep to the year given
    // to Prepara.
    void Planta() {
        Prepara("SP", 2026, true);
        Exec("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (1, 0, 10, 1, 'N', "
             "'321100000', 'S')");
        Exec("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM) VALUES "
             "(1, 0, 1, 100, 2025, 10, '2025-12-01', 500)");
        Exec("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM) VALUES "
             "(2, 0, 2, 101, 2025, 10, '2025-12-01', 80.004)");
        // The lambda takes the credit before the debit, while Lanca takes the debit first, so the
        // last two arguments swap places here. The first call below therefore posts a credit of
        // 400, not a debit.
        auto diario = [&](const char* balco, const char* ndoc, const char* credi, const char* debit) {
            Lanca(balco, ndoc, "2025", "2026-01-01", debit, credi);
        };
        diario("632110100", "100", "400", "0");
        diario("632110100", "101", "80", "0");  // differs by less than half a cent
        // The total list does not count the 632110100 credits: commitment 100 has 400 there and is
        // still shown with 0,00 in the journal. This debit gives 101 its total of 80; without it,
        // 101 would be listed as well.
        diario("531210100", "101", "0", "80");
    }
};

TEST_F(RestosTeste, Step24ListsThePayablesThatDifferCommitmentByCommitment) {
    Planta();
    // The data already differs here, so the empty memo shows that the flag alone holds the step
    // back.
    regras->ERRO_SALDO_RESTOS = false;
    ExecutaPassos(PedidoTela(1), {24});
    EXPECT_TRUE(tela.memo.empty());

    regras->ERRO_SALDO_RESTOS = true;
    ExecutaPassos(PedidoTela(1), {24});
    const std::string alertaP = "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR PROCESSADO EM 01.01.2026";
    const std::string alertaT = "*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR TOTAL EM 01.01.2026";
    const std::string contaP = "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 63210000!*";
    const std::string contaT = "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO !*";
    const std::string linhaP = "->CONTA \"63210000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:100/2025";
    const std::string valoresP = "  SALDO A PAGAR PROCESSADO NO \"DIARIO\": 400,00  NO \"CONTAS\"-> PROC: 500,00 ";
    // The processed block comes twice because commitment 100 exists on both sides: the list by
    // commitment and the list by journal document each report 500,00 against 400,00. A commitment
    // or document found on one side only appears once, as 300 and 999 do in the year test below.
    EXPECT_EQ(tela.memo, (std::vector<std::string>{
                             "", "", kEstrelas67, alertaP, contaP, kEstrelas67, linhaP, valoresP, kTracos74,
                             "", "", kEstrelas67, alertaP, contaP, kEstrelas67, linhaP, valoresP, kTracos74,
                             "", "", kEstrelas67, alertaT, contaT, kEstrelas67, "->RESTOS A PAGAR EMPENHO:100/2025",
                             "  SALDO A PAGAR NO \"DIARIO\": 0,00  NO \"CONTAS\"-> : 500,00 ", kTracos74}));
    EXPECT_EQ(regras->LInconsistencias(), "E");

    // a month other than 0 and 1 does not run the step
    ExecutaPassos(PedidoTela(2), {24});
    // The previous run filled the memo, so this also relies on each run starting with an empty
    // one.
    EXPECT_TRUE(tela.memo.empty());
}

// Before 2010 the document lists do not run and the unprocessed lists take every sheet of payables; from 2010
// they take only the sheets marked unprocessed, and the journal documents without a commitment are listed.
TEST_F(RestosTeste, Step24ListsAndPayablesKindByYear) {
    // 2009 and 2010 are the two sides of the year limit. Both passes insert the same primary keys
    // and expect only their own rows, so Prepara has to come first in each pass.
    for (const int ano : {2009, 2010}) {
        Prepara("SP", ano, true);
        const std::string anterior = std::to_string(ano - 1);
        // RPROC 'S' makes this a sheet of processed payables. Commitment 300 is therefore listed
        // as unprocessed only in 2009, when the mark is not looked at.
        Exec("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (1, 0, 10, 1, 'N', "
             "'321100000', 'S')");
        Exec("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM) VALUES "
             "(1, 0, 1, 300, " + anterior + ", 10, '" + anterior + "-12-01', 50)");
        // Document 999 has a credit of 10 and no row in DESPES, so only a list that starts from
        // the journal can find it.
        Lanca("632110100", "999", anterior, std::to_string(ano) + "-01-01", "0", "10");
        regras->ERRO_SALDO_RESTOS = true;
        ExecutaPassos(PedidoTela(1), {24});
        const std::string processado = "->CONTA \"63210000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:";
        // Both years give three lines, so their count alone would not tell them apart. In 2009 the
        // second line is 300 again, as unprocessed; in 2010 it is 999, from the journal. Document
        // 999 stays out of the total list in both years.
        const std::vector<std::string> esperado =
            ano < 2010 ? std::vector<std::string>{processado + "300/" + anterior,
                                                  "->CONTA \"63130000/63110000/63170000\"-RESTOS A PAGAR NÃO PROCESSADO\" "
                                                  "EMPENHO:300/" + anterior,
                                                  "->RESTOS A PAGAR EMPENHO:300/" + anterior}
                       : std::vector<std::string>{processado + "300/" + anterior, processado + "999/" + anterior,
                                                  "->RESTOS A PAGAR EMPENHO:300/" + anterior};
        EXPECT_EQ(LinhasComTrecho(" EMPENHO:"), esperado) << ano;
        // the unprocessed list's block is framed by 94 stars and 94 dashes
        EXPECT_EQ(LinhasCom(std::string(94, '*')).size(), ano < 2010 ? 2u : 0u) << ano;
        EXPECT_EQ(LinhasCom(std::string(94, '-')).size(), ano < 2010 ? 1u : 0u) << ano;
    }
}

TEST_F(RestosTeste, Step24ShowsAFailingOpenOnceAndEndsTheRun) {
    Planta();
    regras->ERRO_SALDO_RESTOS = true;
    // The column is dropped after Planta because its inserts still name it. Month 0 is used here,
    // the other month in which the step runs.
    Exec("ALTER TABLE DESPES DROP ANO_RESTO");
    esperaErro = true;
    ExecutaPassos(PedidoTela(0), {24});
    EXPECT_EQ(regras->LInconsistencias(), "E");
    const auto msgs = Mensagens();  // the error once, then the end step's findings message
    // The step opens several lists, yet only one error may be shown, so the first failure has to
    // stop the remaining ones. The assertion also guards the two indexes read below.
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[1], kMensagemAchados);
    EXPECT_EQ(msgs[0].rfind("O seguinte erro ocorreu:", 0), 0u);
    // Only the fixed prefix and the column name are checked, which leaves the database's own
    // wording free to vary.
    EXPECT_NE(msgs[0].find("ANO_RESTO"), std::string::npos);
}

// The updated appropriation is the sheet's DOTAC plus the DESALD entries up to the month: 1000 +
// 100 = 1100 in March. The 50 of May comes too late and the 700 belongs to entity 2. The schedule
// account holds a credit as a negative balance, so -1100.00 agrees and -1000.00 raises the alert,
// shown without the sign.
TEST_F(RegrasTeste, Step25ComparesTheUpdatedAppropriationWithTheSchedule) {
    struct Caso {
        int ano, mes;
        const char* cronograma;
        bool alerta;
    };
    // The last two cases keep the differing -1000.00, so their silence comes from the year and the
    // month, not from matching values. In month 13 the May entry would count too, giving 1150
    // against 1000.
    const Caso casos[] = {{2020, 3, "-1100.00", false}, {2020, 3, "-1000.00", true}, {2022, 3, "-1000.00", false},
                          {2020, 13, "-1000.00", false}};
    for (const Caso& c : casos) {
        Prepara("RS", c.ano, true);
        const std::string ano = std::to_string(c.ano);
        Exec("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, DOTAC) VALUES (1, 0, 1, 1, 'N', 1000)");
        Exec("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, DOTAC) VALUES (2, 0, 2, 2, 'N', 700)");
        Exec("INSERT INTO DESALD (PK_DESALD, DB, NLANC, FICHA, DTLAN, VALOR) VALUES (1, 0, 1, 1, '" + ano +
             "-02-01', 100)");
        Exec("INSERT INTO DESALD (PK_DESALD, DB, NLANC, FICHA, DTLAN, VALOR) VALUES (2, 0, 2, 1, '" + ano +
             "-05-01', 50)");
        ContaRegra("822110101", {});
        Linha(c.mes, 1, "822110101", "0", "0", "0", c.cronograma);
        ExecutaPassos(Pedido(c.mes), {25});
        if (!c.alerta) {
            EXPECT_TRUE(tela.memo.empty()) << c.ano << " " << c.cronograma;
            continue;
        }
        EXPECT_EQ(tela.memo,
                  (std::vector<std::string>{
                      "", "", kEstrelas67,
                      "ALERTA: DOTAÇÃO ATUALIZADA DO CONTAS NÃO CONFERE COM AS CONTAS DE CRONOGRAMA DE DESEMBOLSO",
                      kEstrelas67, "->DOTAÇÃO ATUALIZADA CONTAS 1.100,00 ",
                      "->SALDO CONTA CONTABIL 8.2.2.1.1.01.00 (CRONOGRAMA DE DESEMBOLSO MENSAL - DESPESAS "
                      "ORÇAMENTÁRIAS) 1.000,00 ",
                      kTracos74}));
    }
}

// Extra 5 has 250 in its sheet against 300 in the journal, a difference of 250 - 300 = -50,00;
// extra 6 has 40 on both sides and must not be listed. The same difference appears first in the
// total of the 1138 accounts and then in the analysis by account.
TEST_F(RegrasTeste, Step26ComparesTheExtraBudgetOpeningBalances) {
    Prepara("SP", 2026, true);
    Exec("INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO_TCE) VALUES (1, 0, 5, 1, '113810100')");
    Exec("INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO_TCE) VALUES (2, 0, 6, 1, '218810100')");
    Exec("INSERT INTO SALDO_EXTRA (PK_SALDO_EXTRA, DB, EMPRESA, EXTRA, SALDO) VALUES (1, 0, 1, 5, 250)");
    Exec("INSERT INTO SALDO_EXTRA (PK_SALDO_EXTRA, DB, EMPRESA, EXTRA, SALDO) VALUES (2, 0, 1, 6, 40)");
    // Both fields reach the memo: the title follows the account number in the individual analysis,
    // and the total's heading names ISF=F.
    TContaRegra f;
    f.titulo = "DEPOSITOS";
    f.isf = "F";
    ContaRegra("113810100", f);
    ContaRegra("218810100", f);
    auto diario = [&](const char* balco, const char* credi) { Lanca(balco, "", "", "2026-01-01", "0", credi); };
    diario("113810100", "300");
    diario("218810100", "40");
    // The rows are the same in both months, so the empty memo of month 3 shows that the comparison
    // belongs to month 0 only.
    for (int mes : {3, 0}) {
        ExecutaPassos(PedidoTela(mes), {26});
        if (mes != 0) {
            EXPECT_TRUE(tela.memo.empty());
            continue;
        }
        EXPECT_EQ(tela.memo,
                  (std::vector<std::string>{
                      "", "", std::string(83, '*'),
                      "ALERTA: SALDOS INICIAIS DAS EXTRAS DO DIÁRIO NÃO CONFEREM COM OS SALDOS INICIAIS DAS FICHAS "
                      "EXTRAS NO CONTAS!",
                      std::string(83, '*'), "SALDO TOTAL DAS CONTAS 1138% ISF=F", "MÓDULO CONTAS = 250,00",
                      "MÓDULO DIÁRIO = 300,00", "DIFERENÇA = -50,00", kTracos74, "ANÁLISE INDIVIDUAL DAS CONTAS",
                      kTracos74, "UG:1  CONTA: 113810100 - DEPOSITOS", "MÓDULO CONTAS = 250,00",
                      "MÓDULO DIÁRIO = 300,00", "DIFERENÇA = -50,00", kTracos74, std::string(76, '*'),
                      "SOLUÇÃO: ENTRE ALTERANDO O SALDO INICIAL DAS FICHAS EXTRAS NO MÓDULO CONTAS,",
                      "         AJUSTANDO OS VALORES COM O VALOR DA DIFERENÇA AQUI DEMONSTRADO!", std::string(76, '*')}));
    }
    // an entity with detailed incorporation is left out of the totals
    Exec("UPDATE TABEMPRESA SET INCORPORADO_DETALHADO = 'S' WHERE EMPRESA = 1");
    ExecutaPassos(PedidoTela(0), {26});
    EXPECT_TRUE(tela.memo.empty());
}

// Step 26 rebuilds the filters from the screen in every month, so a joint run with the entity panel showing one
// entity lists only that entity's restitutable values in step 29, and every entity with the panel hidden.
TEST_F(RegrasTeste, Step26RebuildsTheFiltersOfTheLaterStepsInEveryMonth) {
    Prepara("SP", 2026, true);
    // Mirrors the same data for two entities. Both use extra number 5, so that number alone does
    // not identify an extra; sheets 21 and 22 keep the receipts apart.
    for (int e : {1, 2}) {
        const std::string n = std::to_string(e);
        Exec("INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA) VALUES (" + n + ", 0, '" + n + "', " + n + ")");
        Exec("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, CONTADNUM, DESCRICAO, FONGRUPO, "
             "VINGRUPO, VINCODIGO, BALCO_TCE, FK_DESCON) VALUES (" + n + ", 0, '" + n + "', '1', '" + n +
             "1', 'CONTA', '01', '190', '000', '111110100', " + n + ")");
        Exec("INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO_TCE) VALUES (" + n + ", 0, 5, " + n +
             ", '218810100')");
        Exec("INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (2" + n + ", 0, 2" + n +
             ", " + n + ", 'S', 5)");
        Exec("INSERT INTO RECEIT (PK_RECEIT, DB, FK_FICHA, NLANC, CONTA, CONTAD, DTLAN, VAREC) VALUES (" + n +
             ", 0, 2" + n + ", 7, '" + n + "', '1', '2026-03-05', 10)");
    }
    // The line is put together from the bank detail: CONTA 1, CONTADNUM 11, FONGRUPO 01, and
    // VINGRUPO 190 joined to VINCODIGO 000 as 190.000.
    const std::string ug1 = "Conta Bancária: 1/Detalh.:11 - FR: 01 - CA: 190.000 - UG: 1 - Conta Contábil: 111110100";
    const std::string ug2 = "Conta Bancária: 2/Detalh.:21 - FR: 01 - CA: 190.000 - UG: 2 - Conta Contábil: 111110100";
    struct Caso {
        bool painel;
        // An initializer_list only refers to its elements. They live as long as casos because the
        // cases are written directly in its initializer; a case built elsewhere and copied in
        // would not carry them along.
        std::initializer_list<int> passos;
        std::vector<std::string> linhas;
    };
    const Caso casos[] = {
        {true, {29}, {ug1, ug2}},      // the joint run's own filter: every entity but 0
        {true, {26, 29}, {ug1}},       // the screen's entity
        {false, {26, 29}, {ug1, ug2}}, // panel hidden: no filter
    };
    for (const Caso& c : casos) {
        TPedidoInconsistencias p = Pedido(3, 1);
        p.panelEntidadeVisible = c.painel;
        ExecutaPassos(p, c.passos);
        EXPECT_EQ(LinhasCom("Conta Bancária: "), c.linhas) << c.painel << " " << c.passos.size();
    }
}

// The estimate for March is 25% of the taxes less the Fundeb deductions: 1000 * 0.25 = 250, less
// 100, gives 150. A transfer of 100 raises the alert and one of 150 does not, nor does an entity
// of type 2. The deduction is stored as a negative receipt and shown as a positive value.
TEST_F(RegrasTeste, Step27AlertsOnTheTenDayTransferWithoutFlag) {
    struct Caso {
        int tipo;
        const char* repassado;
        bool alerta;
        int ano = 2026;  // the transfer account is 895110200 before 2023, 899110200 from 2023
    };
    for (const Caso& c : {Caso{1, "100", true}, Caso{1, "150", false}, Caso{2, "100", false}, Caso{1, "100", true, 2022},
                          Caso{1, "100", true, 2023}}) {
        Prepara("SP", c.ano, true);
        const std::string ano = std::to_string(c.ano);
        const std::string contaRepasse = c.ano < 2023 ? "895110200" : "899110200";
        Exec("UPDATE TABEMPRESA SET TIPO = " + std::to_string(c.tipo) + " WHERE EMPRESA = 1");
        Exec("INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (1, 0, '111250000')");
        Exec("INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (2, 0, '951000000')");
        Exec("INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, FK_RECTAB) VALUES (10, 0, 10, 1, 1)");
        Exec("INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, FK_RECTAB) VALUES (11, 0, 11, 1, 2)");
        Exec("INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, FK_RECTAB) VALUES (12, 0, 12, 2, 1)");
        Exec("INSERT INTO RECEIT (PK_RECEIT, DB, FK_FICHA, DTLAN, VAREC) VALUES (1, 0, 10, '" + ano + "-02-01', 1000)");
        Exec("INSERT INTO RECEIT (PK_RECEIT, DB, FK_FICHA, DTLAN, VAREC) VALUES (2, 0, 11, '" + ano + "-02-01', -100)");
        // This receipt falls after March and the next one belongs to entity 2. Counting the first
        // would raise the 25% from 250 to 500, and counting the second would add 2250, so either
        // slip changes the memo.
        Exec("INSERT INTO RECEIT (PK_RECEIT, DB, FK_FICHA, DTLAN, VAREC) VALUES (3, 0, 10, '" + ano + "-04-01', 1000)");
        Exec("INSERT INTO RECEIT (PK_RECEIT, DB, FK_FICHA, DTLAN, VAREC) VALUES (4, 0, 12, '" + ano + "-02-01', 9000)");
        Exec(std::string("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES "
                         "(NULL, 0, 1, '" + contaRepasse + "', '" + ano + "-03-10', 0, ") +
             c.repassado + ", 1)");
        ExecutaPassos(Pedido(3), {27});
        // The result stays OK even when the alert is written, unlike step 24, whose findings turn
        // it to E.
        EXPECT_EQ(regras->LInconsistencias(), "OK");
        if (!c.alerta) {
            EXPECT_TRUE(tela.memo.empty()) << c.tipo << " " << c.repassado << " " << c.ano;
            continue;
        }
        EXPECT_EQ(tela.memo, (std::vector<std::string>{
                                 "", "", kEstrelas67, "ALERTA DO QVOR: Cálculo Estimado do Repasse Decendial até o mês!!!",
                                 "", "25% de Impostos == 250,00", "Deduções do Fundeb == 100,00",
                                 "Valor Estimado a Repassar (25% de Impostos menos as Deduções do Fundeb) == 150,00",
                                 "Valor Repassado (Conta Contábil " + contaRepasse + ") == 100,00", "",
                                 "Acertos através dos Eventos Independente da Execução 8.R.014/8.R.014.1",
                                 "OBSERVAÇÃO: ESTE AVISO NÃO GERA SITUAÇÃO IMPEDITIVA PARA ARMAZENAMENTO NO MURAVE",
                                 kEstrelas67, "", ""}));
    }
}

// The link runs from the receipt to its sheet, from FICHA_EXTRA to extra 5, and from there to
// account 218810100. The receipt's bank detail is on 111110100, not on a 1113 account, and that
// raises the first alert.
TEST_F(RegrasTeste, Step29AlertsOnRestitutableValuesWithTheSecureAddress) {
    Prepara("SP", 2026, true);
    Exec("INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA) VALUES (1, 0, '1', 1)");
    Exec("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, CONTADNUM, DESCRICAO, FONGRUPO, VINGRUPO, "
         "VINCODIGO, BALCO_TCE, FK_DESCON) VALUES (1, 0, '1', '1', '11', 'CONTA', '01', '190', '000', '111110100', 1)");
    Exec("INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO_TCE) VALUES (1, 0, 5, 1, '218810100')");
    Exec("INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (20, 0, 20, 1, 'S', 5)");
    Exec("INSERT INTO RECEIT (PK_RECEIT, DB, FK_FICHA, NLANC, CONTA, CONTAD, DTLAN, VAREC) VALUES "
         "(1, 0, 20, 7, '1', '1', '2026-03-05', 10)");
    Exec("INSERT INTO RECEIT (PK_RECEIT, DB, FK_FICHA, NLANC, CONTA, CONTAD, DTLAN, VAREC) VALUES "
         "(2, 0, 20, 8, '1', '1', '2026-03-06', 10)");  // the same bank detail: one row
    ExecutaPassos(Pedido(3), {29});
    EXPECT_EQ(tela.memo,
              (std::vector<std::string>{
                  kEstrelas67,
                  "ALERTA DO QVOR: Conforme os roteiros contábeis essenciais 2022 do murave "
                  "(https://www.tce.sp.gov.br/sites/default/files/murave-documentacao/"
                  "anexo-iii-roteiros-contabeis-essenciais-2022%20%28version%204%29.xls), nas abas \"Receita Extra "
                  "Orçamentária\" e \"Despesa Extra Orçamentária\", os lançamentos de \"Valores Restituíveis (Contas "
                  "Contábeis 2188xx)\" devem ser lançandos em Detalhamentos de Contas Bancárias \"1113x - Caixa e "
                  "Equivalentes de Caixa-Valores Restituíveis e Vinculados\" ",
                  "",
                  "Contas Bancárias com Fonte de Recurso Extra com Lançamentos de Receita e Despesa Extra (2188x) e "
                  "Conta Contábil diferente de \"1113x\"",
                  "Conta Bancária: 1/Detalh.:11 - FR: 01 - CA: 190.000 - UG: 1 - Conta Contábil: 111110100", "",
                  "Solução 1: Alterar a Conta Contábil dos detalhamentos acima para \"1113x\". Esta alteração pode ser "
                  "efetuada pelo cadastro de Conta bancária ou pelo módulo Diário > Menu Lançamentos Iniciais > "
                  "Configurações Iniciais, entretanto, podem haver nestes mesmos detalhamentos, lançamentos em Fichas "
                  "Extra 1138x que devem ser em Conta Contábil \"1111x\"; ",
                  "Solução 2: Alterar o detalhamento de todos os Lançamentos de Receita e Pagamentos de Despesa Extra "
                  "efetuados em Ficha com Conta Contábil \"2188x\" para um Detalhamento de Conta Bancária com Conta "
                  "Contábil \"1113x\"; ",
                  "", "OBSERVAÇÃO: ESTE AVISO NÃO GERA SITUAÇÃO IMPEDITIVA PARA ARMAZENAMENTO NO MURAVE",
                  kEstrelas67}));
    EXPECT_EQ(regras->LInconsistencias(), "OK");
    // a budget revenue on a 1113 detail: the second alert
    Exec("UPDATE DESCON_DETALHE SET BALCO_TCE = '111310100'");
    // Together the two updates turn the case around: the detail now has a 1113 account, and the
    // receipts are no longer extra-budget. This alert names the receipt, so 7 and 8 give a line
    // each, although they share one bank detail.
    Exec("UPDATE RECDIS SET EXTRA = 'N'");
    ExecutaPassos(Pedido(3), {29});
    EXPECT_EQ(LinhasCom("Receita: "),
              (std::vector<std::string>{
                  "Receita: 7 - Conta Bancária: 1/Detalh.:11 - FR: 01 - CA: 190.000 - UG: 1 - Conta Contábil: 111310100",
                  "Receita: 8 - Conta Bancária: 1/Detalh.:11 - FR: 01 - CA: 190.000 - UG: 1 - Conta Contábil: "
                  "111310100"}));
    // month 13 does not run the step
    ExecutaPassos(Pedido(13), {29});
    EXPECT_TRUE(tela.memo.empty());
}

// A balance is negative when it is on the wrong side for its group. Debits are stored as positive
// and credits as negative, so -5.00 is wrong for a group 3 account and 3.00 is wrong for a group 4
// account. The -0.004 is less than half a cent and is not listed.
TEST_F(RegrasTeste, Step30ListsNegativeResultAccountsOfRS) {
    for (const char* estado : {"RS", "SP"}) {
        Prepara(estado, 2026, true);
        for (const char* conta : {"311110000", "411110000", "311120000", "310000000"}) ContaRegra(conta, {});
        Linha(3, 1, "311110000", "0", "0", "0", "-5.00");
        Linha(3, 1, "411110000", "0", "0", "0", "3.00");
        Linha(3, 1, "311120000", "0", "0", "0", "-0.004");
        Linha(3, 1, "310000000", "0", "0", "0", "-9.00");  // not of the fifth level
        Linha(3, 2, "311120000", "0", "0", "0", "-8.00");  // another entity
        ExecutaPassos(Pedido(3), {30});
        // The state is a C string, so it is wrapped in std::string to compare the text and not the
        // pointers.
        if (std::string(estado) == "RS") {
            EXPECT_EQ(tela.memo, (std::vector<std::string>{"Alerta: Foram encontrados saldos negativos em contas de VPA "
                                                           "e VPD, no quinto nível do PCASP: ",
                                                           "311110000", "411110000"}));
        } else {
            EXPECT_TRUE(tela.memo.empty());
        }
    }
}

}  // namespace
}  // namespace qvor::monthly::balancete::regras::teste
