// Steps 12 to 17 and 23: the system sums at four decimals, the accounts that must open or close the year at
// zero, the payables accounts and details with inverted balances, 47.4.1 with its finding rows and advice,
// the advances alert with its no-break space and the final-closing movements.
#include "FixtureRegras.h"

namespace qvor::monthly::balancete::regras::teste {
namespace {

// The memo comparisons are exact, so the lengths are part of what is checked: a rule of 74 dashes
// closes a list or follows an account, while the 72 asterisks stand under a heading. Step 23 uses
// its own rule of 67 asterisks and cannot share the constant below.
const std::string kTracos74(74, '-');
const std::string kEstrelas72(72, '*');

// One account of the case's group gets a single row for entity 1 in period 3, so the sums of the
// system are simply that row's figures. The group picks the texts: C gives COMPENSADO, O gives
// ORÇAMENTÁRIO, and P gives no message even with an opening and a final balance of 9.00.
TEST_F(RegrasTeste, Step12ComparesTheSystemSumsAtFourDecimals) {
    struct Caso {
        const char* grupo;
        const char *inicial, *credi, *debit, *final;
        std::vector<std::string> memo;
    };
    // An opening of 0.00004 rounds to 0.0000 and passes, while 0.0049 is reported although the
    // message prints it with two decimals as 0,00. Credits against debits are held to a coarser
    // limit: 10.00 against 10.004 passes and 10.00 against 10.01 does not. That difference is
    // IMPEDITIVO for group C but INDICATIVO for group O. The case with 1.00 and -2.50 shows that
    // the opening and final checks report independently, opening first.
    const std::vector<Caso> casos = {
        {"C", "0.00004", "0", "0", "0", {}},
        {"C", "0.0049", "0", "0", "0",
         {"--------------------------VALIDAÇÃO 9.5.6 (INDICATIVO)------------------------------------------------",
          "SOMATÓRIA DOS SALDOS INICIAIS NO SISTEMA \"COMPENSADO\" DEVEM SER ZERO O VALOR ATUAL É:0,00"}},
        {"C", "0", "10.00", "10.004", "0", {}},
        {"C", "0", "10.00", "10.01", "0",
         {"--------------------------VALIDAÇÃO 9.5.5 (IMPEDITIVO)------------------------------------------------",
          "SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DO SISTEMA \"COMPENSADO\" DEVEM SER IGUAIS! O VALOR ATUAL "
          "É: C->10,00 D->10,01"}},
        {"O", "1.00", "0", "0", "-2.50",
         {"--------------------------VALIDAÇÃO 9.5.9 (INDICATIVO)------------------------------------------------",
          "SOMATÓRIA DOS SALDOS INICIAIS NO SISTEMA \"ORÇAMENTÁRIO\" DEVEM SER ZERO O VALOR ATUAL É:1,00",
          "--------------------------VALIDAÇÃO 9.5.10 (INDICATIVO)------------------------------------------------",
          "SOMATÓRIA DOS SALDOS FINAIS DO SISTEMA \"ORÇAMENTÁRIO\" DEVEM SER ZERO O VALOR ATUAL É:-2,50"}},
        {"O", "0", "3.00", "0", "0",
         {"--------------------------VALIDAÇÃO 9.5.11 (INDICATIVO)------------------------------------------------",
          "SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DO SISTEMA \"ORÇAMENTÁRIO\" DEVEM SER IGUAIS! O VALOR "
          "ATUAL É: C->3,00 D->0,00"}},
        {"P", "9.00", "9.00", "0", "9.00", {}},
    };
    Prepara("RS", 2026, false);
    for (const Caso& c : casos) {
        // The database is prepared once, before the loop, so the month's rows of the previous case
        // have to go; otherwise they would add to the sums of this one.
        Exec("DELETE FROM CONPLA_TCE_MES");
        TContaRegra conta;
        conta.grupo = c.grupo;
        ContaRegra("811110100", conta);
        Linha(3, 1, "811110100", c.inicial, c.credi, c.debit, c.final);
        // Entity 2 has the same account and group in the same period. If its 7.00 were counted,
        // the first case would report an opening of 7,00 instead of leaving the memo empty, so the
        // expected texts also prove that the run keeps to entity 1.
        Linha(3, 2, "811110100", "7.00", "7.00", "0", "7.00");  // another entity
        ExecutaPassos(Pedido(3), {12});
        // The whole memo is compared, which also catches extra lines. As nothing here clears it
        // between cases, the run itself has to start from an empty memo: the second case leaves
        // two lines and the third expects none.
        EXPECT_EQ(tela.memo, c.memo) << c.grupo << " " << c.inicial;
    }
}

// The same accounts are planted for each case, and only state, chart and month vary. SP with the
// standard chart reports all the groups in January, MT without it reports just the account of
// closing class 1, and February reports nothing. Severity goes with the group: INDICATIVO for
// class 1 and for 237110100, IMPEDITIVO for 311100000 and 621100000.
TEST_F(RegrasTeste, Step13ListsTheAccountsThatMustOpenAtZero) {
    const std::string ind =
        "--------------------------VALIDAÇÃO 9.5.17 (INDICATIVO)------------------------------------------------";
    const std::string imp =
        "--------------------------VALIDAÇÃO 9.5.17 (IMPEDITIVO)------------------------------------------------";
    struct Caso {
        const char* estado;
        bool padrao;
        int mes;
        std::vector<std::string> memo;
    };
    // The order of the messages counts: class 1 first, then 311100000 and 621100000, and last the
    // final balance of 237110100 with its advice. The messages for 311100000 and 621100000 carry
    // the code without a title.
    const std::vector<Caso> casos = {
        {"SP", true, 1,
         {ind, "A CONTA 211110100-FORNECEDORES DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->-5,00", imp,
          "A CONTA 311100000 DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->7,00", imp,
          "A CONTA 621100000 DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->-1,00", ind,
          "A CONTA 237110100-SUPERAVIT DEVE TER O SALDO FINAL ZERADO NO MÊS DE JANEIRO! SALDO FINAL->3,00",
          "SOLUÇÃO: RELANCE A ABERTURA DO ORÇAMENTÁRIO PARA O SALDO SER TRANSFERIDO!"}},
        {"MT", false, 1, {ind, "A CONTA 211110100-FORNECEDORES DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->-5,00"}},
        {"SP", true, 2, {}},
    };
    for (const Caso& c : casos) {
        Prepara(c.estado, 2026, c.padrao);
        TContaRegra classe1;
        classe1.titulo = "FORNECEDORES";
        classe1.encerra = "1";
        ContaRegra("211110100", classe1);
        // Same closing class as 211110100 and an opening of -6.00, yet no expected memo names it:
        // this account is exempt from the check.
        ContaRegra("218919903", classe1);
        Linha(1, 1, "211110100", "-5.00", "0", "0", "-5.00");
        Linha(1, 1, "218919903", "-6.00", "0", "0", "-6.00");
        ContaRegra("311100000", {});
        // The opening balances of 311100000 and 621100000 are planted in period 0, while the class
        // 1 accounts have theirs in the row of January. Moving a row to the other period would
        // change what the step finds.
        Linha(0, 1, "311100000", "7.00", "0", "0", "7.00");
        // Two rows of one account must still give one message, with 7.00 + 0 = 7,00.
        Linha(0, 1, "311100000", "0", "0", "0", "0");  // another row of the account
        TContaRegra encerra;
        encerra.encerra = "13";
        ContaRegra("621100000", encerra);
        Linha(0, 1, "621100000", "-1.00", "0", "0", "-1.00");
        ContaRegra("111110100", {});
        Linha(0, 1, "111110100", "9.00", "0", "0", "9.00");  // not of the list
        TContaRegra superavit;
        superavit.titulo = "SUPERAVIT";
        ContaRegra("237110100", superavit);
        ContaRegra("237120100", superavit);
        Linha(1, 1, "237110100", "3.00", "0", "0", "3.00");
        // This account is checked on its final balance, not its opening one. 0.004 is zero when
        // rounded to cents, so only 237110100 with 3.00 is listed.
        Linha(1, 1, "237120100", "0", "0", "0", "0.004");
        ExecutaPassos(Pedido(c.mes), {13});
        EXPECT_EQ(tela.memo, c.memo) << c.estado << " " << c.mes;
    }
}

// Both states get the standard chart and identical rows, so the state alone decides between a
// finding and an empty memo. Of the three final balances in period 14, 0.004 on 311100000 rounds
// to zero, 5.00 on 111110100 belongs to an account that need not close at zero, and -2.00 on the
// account of closing class 14 is the one reported.
TEST_F(RegrasTeste, Step14WritesTheClosingAccountsInSPOnly) {
    for (const char* estado : {"SP", "RS"}) {
        Prepara(estado, 2026, true);
        ContaRegra("311100000", {});
        ContaRegra("111110100", {});
        TContaRegra encerra;
        encerra.titulo = "CLASSE 14";
        encerra.encerra = "14";
        ContaRegra("211110100", encerra);
        Linha(14, 1, "311100000", "0", "0", "0", "0.004");
        Linha(14, 1, "111110100", "0", "0", "0", "5.00");
        Linha(14, 1, "211110100", "0", "0", "0", "-2.00");
        ExecutaPassos(Pedido(14), {14});
        // The conversion to std::string makes this a comparison of text; two const char* would be
        // compared by address.
        if (std::string(estado) == "SP") {
            EXPECT_EQ(tela.memo, (std::vector<std::string>{
                                     "---------------VALIDAÇÃO 9.5.14 (IMPEDITIVO)---------------------------------------------",
                                     "A CONTA 211110100-CLASSE 14 DEVE ENCERRAR O EXERCÍCIO COM ZERO! SALDO FINAL->-2,00"}));
            // The result flag follows the finding: E once the step has reported something, OK when
            // it has not.
            EXPECT_EQ(regras->LInconsistencias(), "E");
        } else {
            EXPECT_TRUE(tela.memo.empty());
            EXPECT_EQ(regras->LInconsistencias(), "OK");
        }
    }
}

// Balances are debit minus credit, so an account of nature C is inverted when its balance is
// positive and one of nature D when it is negative. The account block is expected in both months,
// but the blocks on the details only in January.
TEST_F(RegrasTeste, Step15ListsInvertedPayablesAndTheirDetailsInTheOpeningMonths) {
    struct Caso {
        int mes;
        bool detalhes;
    };
    for (const Caso& c : {Caso{1, true}, Caso{2, false}}) {
        Prepara("SP", 2026, true);
        TContaRegra rp;
        rp.titulo = "RP PROCESSADO";
        rp.dc = "C";
        rp.especific = "(14)";
        ContaRegra("631100000", rp);
        TContaRegra dotacao;
        dotacao.titulo = "DOTACAO";
        dotacao.especific = "(27)";
        ContaRegra("531200000", dotacao);
        // A debit of 5.00 leaves +5.00 on an account of nature C, which is inverted. The next
        // account keeps the default nature D, so its +3.00 is in order and must stay out of the
        // account block, even though one of its details is inverted.
        Linha(c.mes, 1, "631100000", "0", "0", "5.00", "5.00");
        Linha(c.mes, 1, "531200000", "0", "0", "3.00", "3.00");  // regular
        // Document 12 has 5 - 0 = 5,00 against nature C and is listed. Document 13, inserted next,
        // has 0 - 4 = -4, which agrees with the nature, so it must not appear.
        Exec("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, UO, UE, DATA_XML, NDOC, ANO_DOC, DATAE, DEBIT, "
             "CREDI, IE) VALUES (NULL, 0, 1, '631100000', '01', '001', '2026-01-31', '12', 2025, '2026-01-10', 5, 0, 1)");
        Exec("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, UO, UE, DATA_XML, NDOC, ANO_DOC, DATAE, DEBIT, "
             "CREDI, IE) VALUES (NULL, 0, 1, '631100000', '01', '001', '2026-01-31', '13', 2025, '2026-01-10', 0, 4, 1)");
        // The detail gives 0 - 2.50 = -2,50 on an account of nature D. It is found although the
        // account's own balance is a regular 3.00, so the details are judged on their own rows.
        Exec("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, "
             "CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, DATAE, DEBIT, CREDI, IE) VALUES (NULL, 0, 1, "
             "'531200000', '01', '001', '04', '122', '0001', '2001', '33903000', '01', '110', '000', '2026-01-05', 0, "
             "2.50, 1)");
        // The counter is read before the run and compared as a difference, so the test does not
        // depend on what an earlier pass of the loop left in it.
        const int antes = regras->ORDEMERRO();
        ExecutaPassos(Pedido(c.mes), {15});
        // This part is common to both months. The advice comes twice, under the heading and again
        // after the list, and the block ends with a line holding a single space, which is not the
        // same as the empty lines that open it.
        std::vector<std::string> esperado = {
            "", "", "****************************** (IMPEDITIVO) ****************************",
            "->AS CONTAS DE RESTOS A PAGAR 5312xx/5317xx/5322xx/5327xx/6311xx/6312xx/6313xx/6321xx NÃO PODEM POSSUIR "
            "SALDOS INVERTIDOS! ",
            "SOLUÇÃO: IMPRIMA O RAZÃO DE CADA UMA DAS CONTAS E VERIFIQUE SE A CONTA POSSUÍ SALDO INICIAL E SE OS SEUS "
            "LANÇAMENTOS ESTÃO CORRETOS!",
            kEstrelas72, "->CONTA \"631100000-RP PROCESSADO\" NATUREZA ->C SALDO FINAL:5,00", kTracos74,
            "SOLUÇÃO: IMPRIMA O RAZÃO DE CADA UMA DAS CONTAS E VERIFIQUE SE A CONTA POSSUÍ SALDO INICIAL E SE OS SEUS "
            "LANÇAMENTOS ESTÃO CORRETOS!",
            " "};
        const std::string sol14 =
            "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO > CLIQUE NO MENU \"LANÇAMENTO DE ROTINA > VERIFICAÇÃO E AJUSTES DE SALDOS "
            "<RESTOS A PAGAR 6311xx/6312xx/6313xx/6321xx>\" E EFETUE OS ACERTOS!";
        const std::string sol27 =
            "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO > CLIQUE NO MENU \"LANÇAMENTO DE ROTINA > VERIFICAÇÃO E AJUSTES DE SALDOS "
            "<RESTOS A PAGAR 5312xx/5317xx/5322xx/5327xx>\" E EFETUE OS ACERTOS!";
        // The same text is expected as a memo line and as the ERRO field of the finding row, so a
        // change of wording has to reach both. The last two source codes are joined with a dot:
        // 110 and 000 give 110.000.
        const std::string linha27 =
            "->CONTA: 531200000; UG: 1; UO: 01; UE: 001; FUNÇÃO: 04; SUBFUNÇÃO: 122; PROGRAMA: 0001; PROJATIV: 2001; "
            "CATEC: 33903000; FONGRUPO: 01; VINGRUPO: 110.000 COM SALDO FINAL:-2,50";
        if (c.detalhes) {
            // The due date shown comes from DATA_XML (2026-01-31), not from DATAE (2026-01-10),
            // and the commitment is NDOC/ANO_DOC, here 12/2025. The block of tag 14 precedes that
            // of tag 27.
            const std::vector<std::string> detalhes = {
                "", "", "****************************** (IMPEDITIVO) ****************************",
                "->O DETALHAMENTO DAS CONTAS 6311xx/6312xx/6313xx/6321xx (TAG: 14 - VENCIMENTO EMPENHO) NÃO PODEM "
                "POSSUIR SALDO INVERTIDO! ",
                sol14, kEstrelas72,
                "->CONTA: 631100000; UG: 1; UO: 01; UE: 001; VENCIMENTO: " + DataTexto("2026-01-31") +
                    "; EMP: 12/2025 COM SALDO FINAL:5,00",
                kTracos74, sol14, " ",
                "", "", "****************************** (IMPEDITIVO) ****************************",
                "->O DETALHAMENTO DAS CONTAS 5312xx/5317xx/5322xx/5327xx (TAG: 27 - DOTACAO UTILIZADA) NÃO PODEM "
                "POSSUIR SALDO INVERTIDO! ",
                sol27, kEstrelas72, linha27, kTracos74, sol27, " "};
            esperado.insert(esperado.end(), detalhes.begin(), detalhes.end());
        }
        EXPECT_EQ(tela.memo, esperado) << c.mes;
        auto& e = regras->CDSERROS();
        if (c.detalhes) {
            // Three inverted balances are in the memo, but only the detail of tag 27 adds a
            // finding row; the account and the detail of tag 14 are reported in the memo alone.
            // ASSERT stops the test here if the row is missing, before Last() would read some
            // other row.
            ASSERT_EQ(regras->ORDEMERRO(), antes + 1);
            e.Last();
            EXPECT_EQ(e.FieldByName("NERRO").AsString(), "47.4.1.a");
            EXPECT_EQ(e.FieldByName("LERRO").AsString(),
                      "O DETALHAMENTO DAS CONTAS 5312xx/5317xx/5322xx/5327xx (TAG: 27 - DOTACAO UTILIZADA) NÃO "
                      "PODEM POSSUIR SALDO INVERTIDO!");
            EXPECT_EQ(e.FieldByName("ERRO").AsString(), linha27);
            EXPECT_EQ(e.FieldByName("TIPO").AsString(), "IMPEDITIVO");
        } else {
            // The memo still has the account block in February, but that block adds no finding
            // row.
            EXPECT_EQ(regras->ORDEMERRO(), antes);
        }
    }
}

// INVERTE_SALDO splits the inverted accounts into two blocks: S and null go to the INDICATIVO one,
// N to the IMPEDITIVO one. 112210100 is inverted by -10.00 on nature D, and 821110100 and
// 211110100 by positive balances on nature C. 211110300 stays out because -8.00 agrees with its
// nature C.
TEST_F(RegrasTeste, Step16ListsInvertedBalancesWithRowsAndAdvice) {
    Prepara("RS", 2026, true);
    TContaRegra iptu;
    iptu.titulo = "IPTU";
    iptu.inverte = "S";
    ContaRegra("112210100", iptu);
    TContaRegra disp;
    disp.titulo = "DISPONIBILIDADE";
    disp.dc = "C";
    ContaRegra("821110100", disp);  // INVERTE_SALDO null: may invert
    TContaRegra forn;
    forn.titulo = "FORNECEDORES";
    forn.dc = "C";
    forn.inverte = "N";
    ContaRegra("211110100", forn);
    ContaRegra("211110200", forn);
    TContaRegra regular;
    regular.dc = "C";
    regular.inverte = "S";
    ContaRegra("211110300", regular);
    Linha(5, 1, "112210100", "0", "0", "0", "-10.00");
    Linha(5, 1, "821110100", "0", "0", "0", "4.00");
    Linha(5, 1, "211110100", "0", "0", "0", "1.00");
    Linha(5, 1, "211110200", "0", "0", "0", "0.004");  // rounded: zero
    Linha(5, 1, "211110300", "0", "0", "0", "-8.00");
    ExecutaPassos(Pedido(5), {16});
    const std::string solucao =
        "SOLUÇÃO: IMPRIMA O RAZÃO DE CADA UMA DAS CONTAS E VERIFIQUE SE A CONTA POSSUÍ SALDO INICIAL E SE OS SEUS "
        "LANÇAMENTOS ESTÃO CORRETOS!";
    const std::string cabecalho =
        "->AS CONTAS LISTADAS A SEGUIR POSSUEM SALDOS FINAIS INVERTIDOS EM RELAÇÃO A SUA NATUREZA! ";
    // The place of the advice differs by account: for 112210100 the dashes come before it, for
    // 821110100 after it. 211110100 has no advice of its own. Both blocks then end with the
    // general advice and the line of one space.
    const std::vector<std::string> esperado = {
        "", "", "************ VALIDAÇÃO: 47.4.1 (INDICATIVO) ****************************", cabecalho, kEstrelas72,
        "->CONTA \"112210100-IPTU\" NATUREZA ->D SALDO FINAL:-10,00", kTracos74,
        "       ---RECONHECER SALDOS INICIAIS DE IPTU A RECEBER-------",
        "          Indica que o total recebido de IPTU ultrapassou o valor do Saldo inscrito por reconhecimento!",
        "          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"RECONHECIMENTO POR COMPETÊNCIA - "
        "CRÉDITOS TRIBUTÁRIOS A RECEBER\"",
        "->CONTA \"821110100-DISPONIBILIDADE\" NATUREZA ->C SALDO FINAL:4,00",
        "Poderá ficar negativa indicando que o disponível atual nas contas de banco(111 e 114(F)) é insuficiente para "
        "honrar compromissos com o total empenhado orçamentário,extra e restos a pagar.",
        kTracos74, solucao, " ",
        "", "", "************ VALIDAÇÃO: 47.4.1 - CONTAS IMPEDIDAS DE INVERTER SALDO (IMPEDITIVO) ****************************",
        cabecalho, kEstrelas72, "->CONTA \"211110100-FORNECEDORES\" NATUREZA ->C SALDO FINAL:1,00", kTracos74, solucao,
        " "};
    EXPECT_EQ(tela.memo, esperado);
    auto& e = regras->CDSERROS();
    // One row per listed account, two indicative and one impeditive; headings and advice add none.
    // The absolute count works because the test prepares and runs only once.
    ASSERT_EQ(regras->ORDEMERRO(), 3);
    // From here to the end of the test this local type hides the fixture's Linha method, so
    // balance rows must be planted above this point.
    struct Linha {
        const char *nome, *erro, *tipo;
    };
    // The names end with a space that is part of the LERRO value, and trimming it would fail the
    // comparison. The order is that of the memo: the indicative accounts first, then the barred
    // one.
    const Linha linhas[] = {
        {"CONTAS COM SALDO INVERTIDO ", "->CONTA \"112210100-IPTU\" NATUREZA ->D SALDO FINAL:-10,00", "INDICATIVO"},
        {"CONTAS COM SALDO INVERTIDO ", "->CONTA \"821110100-DISPONIBILIDADE\" NATUREZA ->C SALDO FINAL:4,00",
         "INDICATIVO"},
        {"CONTAS IMPEDIDAS DE INVERTER SALDO ", "->CONTA \"211110100-FORNECEDORES\" NATUREZA ->C SALDO FINAL:1,00",
         "IMPEDITIVO"},
    };
    e.First();
    for (const Linha& l : linhas) {
        // Fewer rows than expected end the test here instead of reading fields past the last row.
        ASSERT_FALSE(e.Eof());
        EXPECT_EQ(e.FieldByName("NERRO").AsString(), "47.4.1");
        EXPECT_EQ(e.FieldByName("LERRO").AsString(), l.nome);
        EXPECT_EQ(e.FieldByName("ERRO").AsString(), l.erro);
        EXPECT_EQ(e.FieldByName("TIPO").AsString(), l.tipo);
        e.Next();
    }
}

// The account that is looked at depends on the year: 8993 for 2026, 8953 for 2020 and 2018, 8943
// for 2017. The code written in the alert changes with it. Periods 12, 13 and 15 raise the alert
// and period 11 does not.
TEST_F(RegrasTeste, Step17AlertsOnOpenAdvancesWithTheYearsAccount) {
    struct Caso {
        int ano, mes;
        const char* conta;
        const char* final;
        const char* linha;  // nullptr: no alert
    };
    const Caso casos[] = {
        {2026, 12, "899310100", "100.00", "*ALERTA: A CONTA 8.9.9.3.1.00.00 DE ADIANTAMENTOS CONCEDIDOS\u00A0DEVERIA "
                                          "ESTAR COM SEU SALDO ZERADO NO FINAL DO EXERCÍCIO!"},
        {2020, 13, "895310100", "100.00", "*ALERTA: A CONTA 8.9.5.3.1.00.00 DE ADIANTAMENTOS CONCEDIDOS\u00A0DEVERIA "
                                          "ESTAR COM SEU SALDO ZERADO NO FINAL DO EXERCÍCIO!"},
        {2018, 12, "895310100", "100.00", "*ALERTA: A CONTA 8.9.5.3.1.00.00 DE ADIANTAMENTOS CONCEDIDOS\u00A0DEVERIA "
                                          "ESTAR COM SEU SALDO ZERADO NO FINAL DO EXERCÍCIO!"},
        {2017, 15, "894310100", "0.0001", "*ALERTA: A CONTA 8.9.4.3.1.00.00 DE ADIANTAMENTOS CONCEDIDOS\u00A0DEVERIA "
                                          "ESTAR COM SEU SALDO ZERADO NO FINAL DO EXERCÍCIO!"},
        {2026, 12, "899310100", "0", nullptr},
        {2026, 11, "899310100", "100.00", nullptr},
        {2026, 12, "895310100", "100.00", nullptr},
    };
    for (const Caso& c : casos) {
        Prepara("SP", c.ano, true);
        TContaRegra adiantamento;
        adiantamento.titulo = "ADIANTAMENTOS";
        ContaRegra(c.conta, adiantamento);
        Linha(c.mes, 1, c.conta, "0", "0", "0", c.final);
        ExecutaPassos(Pedido(c.mes), {17});
        // The null pointer must be handled before the expected list is built, since a std::string
        // cannot be made from it.
        if (!c.linha) {
            EXPECT_TRUE(tela.memo.empty()) << c.ano << " " << c.conta;
            continue;
        }
        const std::vector<std::string> esperado = {
            "", "", "************ ALERTA DO QVOR ********************************************", c.linha, kEstrelas72,
            "->CONTA \"" + std::string(c.conta) + "-ADIANTAMENTOS\" NATUREZA ->D SALDO FINAL:" +
                (std::string(c.final) == "100.00" ? "100,00" : "0,00"),
            kTracos74, "SOLUÇÃO: ENTRE NO MÓDULO CONTAS, MENU - PRESTAÇÃO DE CONTAS -> ",
            "         1a RELAÇÃO DE ADIANTAMENTOS -> E VERIFIQUE OS VALORES PENDENTES DE PRESTAÇÃO DE CONTAS!",
            "         EM SEGUIDA ENTRE NO MENU PRESTAÇÃO DE CONTAS, E FAÇA AS DEVIDAS PRESTAÇÕES!",
            "         CASO JÁ TENHA FEITO AS PRESTAÇÕES E PRECISE AJUSTAR ALGUM VALOR, FAÇA ATRAVÉS",
            "         DOS LANÇAMENTOS INDEPENDENTES DA EXECUÇÃO NO EVENTO \"ADIANTAMENTO - VALORES UTILIZADOS - AJUSTE "
            "MANUAL\"!",
            " "};
        EXPECT_EQ(tela.memo, esperado) << c.ano;
    }
}

// The movements are tested, not the balances: the planted rows have zero opening and final
// balances, with a credit of 1.00 and a debit of 0.50.
TEST_F(RegrasTeste, Step23ListsFinalClosingMovementsOfTheYearsAccounts) {
    struct Caso {
        const char* estado;
        int ano;
        std::vector<std::string> contas;  // the accounts listed
    };
    // In these years 111110100 and 631100000 are always listed for SP, while the others change:
    // 531200000 and 891210100 appear in 2019 only, and 896210100 replaces the latter from 2021.
    // 2022 lists 631800000 without 631500000, and 2023 the reverse. PI lists nothing despite
    // having the same movements.
    const std::vector<Caso> casos = {
        {"SP", 2026, {"111110100", "631100000", "631500000", "896210100"}},
        {"SP", 2023, {"111110100", "631100000", "631500000", "896210100"}},
        {"SP", 2022, {"111110100", "631100000", "631800000", "896210100"}},
        {"SP", 2021, {"111110100", "631100000", "631300000", "631500000", "631800000", "896210100"}},
        {"SP", 2019, {"111110100", "531200000", "631100000", "631300000", "631500000", "631800000", "891210100"}},
        {"PI", 2026, {}},
    };
    for (const Caso& c : casos) {
        Prepara(c.estado, c.ano, true);
        // The full set is planted whatever the year, so an account that the year leaves out is
        // proven to be skipped, not merely absent. 896210300 and 311100000 have the same movements
        // and are in no expected list.
        for (const char* conta : {"111110100", "531200000", "631100000", "631300000", "631500000", "631800000",
                                  "891210100", "896210100", "896210300", "311100000"}) {
            ContaRegra(conta, {});
            Linha(14, 1, conta, "0", "1.00", "0.50", "0");
        }
        ContaRegra("211110100", {});
        Linha(14, 1, "211110100", "0", "0.004", "0", "0");  // below half a cent
        ExecutaPassos(Pedido(14), {23});
        std::vector<std::string> esperado;
        // Without a listed account not even the heading is written, so the memo must be empty.
        if (!c.contas.empty()) {
            esperado = {"", "", "************ VALIDAÇÃO: 9.5.35 (IMPEDITIVO) ****************************",
                        "*ALERTA: AS SEGUINTES CONTAS DEVEM POSSUIR SEU MOVIMENTO DE DÉBITO E CRÉDITO ZERADO NO 14º!*",
                        std::string(67, '*')};
            for (const auto& conta : c.contas) {
                // The accounts come in ascending order of code, each followed by its own dashes,
                // and no advice or closing line ends the block. The space before the last colon
                // belongs to the expected text.
                esperado.push_back("->CONTA \"" + conta + "-CONTA\" NATUREZA ->D MOV CREDITO:1,00 MOV DEBITO :0,50");
                esperado.push_back(kTracos74);
            }
        }
        EXPECT_EQ(tela.memo, esperado) << c.estado << c.ano;
    }
}

}  // namespace
}  // namespace qvor::monthly::balancete::regras::teste
