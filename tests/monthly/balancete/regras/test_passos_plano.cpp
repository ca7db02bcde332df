// Steps 18 to 22: the patrimonial balance, the chart pairs, liabilities against the commitment control with
// the commitment list, the RO inscription of payables, the availability by resource and the cash alert.
#include "FixtureRegras.h"

namespace qvor::monthly::balancete::regras::teste {
namespace {

// The round brackets give 72 asterisks. Braces would select the initializer list and make a string
// of two characters.
const std::string kEstrelas72(72, '*');

TEST_F(RegrasTeste, Step18ComparesThePatrimonialGroups) {
    struct Caso {
        const char *passivoCredito, *passivoFinal;
        std::vector<std::string> memo;
    };
    // Groups 1 and 3 add up to 100 + 1000 = 1100 in each case. With 100.004 on the other side the
    // gap of 0.004 is below a cent and is not reported; with 90.00 the other side is 1090 and the
    // full block is printed. Month and final amounts of both sides are shown with signs that make
    // them comparable, so the credit balance of -1090 appears as 1.090,00.
    const std::vector<Caso> casos = {
        {"100.00", "-100.00", {}},
        {"100.004", "-100.004", {}},
        {"90.00", "-90.00",
         {"", "",
          "****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS) ****************************",
          "->OS SALDOS DAS CONTAS DO GRUPO PATRIMONIAL NÃO PODEM POSSUIR SALDOS DIFERENTES ENTRE CONTAS DO GRUPO "
          "(1XXX + 3XXX) = (2XXX + 4XXXX) ! ",
          "SALDO DO MÊS", "1XXX + 3XXX =-1.100,00", "2XXX + 4XXX =-1.090,00", kEstrelas72, "SALDO DO FINAL",
          "1XXX + 3XXX =1.100,00", "2XXX + 4XXX =1.090,00", std::string(74, '-'), " "}},
    };
    // The setup is done once, because the cases differ only in the monthly rows of the liability
    // account.
    Prepara("RS", 2026, true);
    TContaRegra p;
    // Marks the account as part of the patrimonial group. Account 511110100 is registered without
    // the mark, and its 5.00 must not enter either sum.
    p.grupo = "P";
    ContaRegra("111110100", p);
    ContaRegra("311110100", p);
    ContaRegra("211110100", p);
    ContaRegra("411110100", p);
    ContaRegra("511110100", {});
    for (const Caso& c : casos) {
        // Removes the rows of the previous case and keeps the registered accounts. Without it the
        // rows of the cases would pile up and the sums would no longer be those of the case.
        Exec("DELETE FROM CONPLA_TCE_MES");
        Linha(3, 1, "111110100", "0", "0", "100.00", "100.00");
        Linha(3, 1, "311110100", "0", "0", "1000.00", "1000.00");
        Linha(3, 1, "211110100", "0", c.passivoCredito, "0", c.passivoFinal);
        Linha(3, 1, "411110100", "0", "1000.00", "0", "-1000.00");
        Linha(3, 1, "511110100", "0", "0", "5.00", "5.00");  // not of the patrimonial group
        ExecutaPassos(Pedido(3), {18});
        EXPECT_EQ(tela.memo, c.memo) << c.passivoFinal;
    }
}

TEST_F(RegrasTeste, Step19ComparesTheChartPairsAlsoInMonth13) {
    // Month 13 must give the same finding as an ordinary month.
    for (int mes : {3, 13}) {
        Prepara("RS", 2026, false);
        for (const char* conta : {"510000000", "610000000", "710000000", "810000000"}) ContaRegra(conta, {});
        // Accounts 5 and 6 cancel out, 10 against -10, and must stay silent. Accounts 7 and 8 do
        // not, 5 against -6, and give the one line expected.
        Linha(mes, 1, "510000000", "0", "0", "0", "10.00");
        Linha(mes, 1, "610000000", "0", "0", "0", "-10.00");
        Linha(mes, 1, "710000000", "0", "0", "0", "5.00");
        Linha(mes, 1, "810000000", "0", "0", "0", "-6.00");
        // Step 20 is requested too, and the single expected line also shows that it adds no
        // balance error here.
        ExecutaPassos(Pedido(mes), {19, 20});
        EXPECT_EQ(LinhasComTrecho("ERRO: REGRA PCASP"),
                  std::vector<std::string>{"************ VALIDAÇÃO: ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS FINAIS "
                                           "DAS CONTAS 710000000=810000000 **************"})
            << mes;
    }
}

TEST_F(RegrasTeste, Step20ComparesLiabilitiesWithTheCommitmentControl) {
    struct Caso {
        const char* estado;
        int ano;
        const char* controle;  // final balance of 622130201
        bool achado;
    };
    // The liabilities are -100 in all three cases. A control of -100 agrees; -90 leaves a
    // difference of 10, and SP and RS then print different account lists in their texts.
    const Caso casos[] = {{"SP", 2026, "-100.00", false}, {"SP", 2026, "-90.00", true}, {"RS", 2026, "-90.00", true}};
    for (const Caso& c : casos) {
        Prepara(c.estado, c.ano, true);
        TContaRegra f;
        // The indicator that the messages call "INDICADOR DE SUP. FINANCEIRO". Only assets and
        // liabilities carrying "F" enter the sums, so the control accounts are registered without
        // it.
        f.isf = "F";
        ContaRegra("213110100", f);
        ContaRegra("111110100", f);
        ContaRegra("622130201", {});
        ContaRegra("821110100", {});
        Linha(3, 1, "213110100", "0", "100.00", "0", "-100.00");
        // This asset balances the liability, 100 - 100 = 0, which matches 821110100 without a row.
        // That keeps the availability check of the same step quiet, so that only the liabilities
        // block is printed.
        Linha(3, 1, "111110100", "0", "0", "100.00", "100.00");
        Linha(3, 1, "622130201", "0", "0", "0", c.controle);
        // the liquidation of commitment 5: liability 100, control 90
        Exec("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, NDOC, ANO_DOC, DATAE, DEBIT, CREDI, IE, EVENTO) "
             "VALUES (NULL, 0, 1, '213110100', '5', '2026', '2026-03-04', 0, 100, 4, '3.R.001')");
        // The control side of commitment 5 has 90 where the liability side has 100, and the
        // commitment list shows that gap as DIFERENÇA:10,00.
        Exec("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, NDOC, ANO_DOC, DATAE, DEBIT, CREDI, IE, EVENTO) "
             "VALUES (NULL, 0, 1, '622130201', '5', '2026', '2026-03-04', 0, 90, 4, '3.R.001')");
        // a matching liquidation, and an event that is left out
        Exec("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, NDOC, ANO_DOC, DATAE, DEBIT, CREDI, IE, EVENTO) "
             "VALUES (NULL, 0, 1, '213110100', '6', '2026', '2026-03-04', 0, 7, 4, '3.R.060')");
        ExecutaPassos(Pedido(3), {20});
        // The diary postings of commitment 5 differ by 10 in this case too, yet nothing is
        // printed: the commitment list appears only once the balances themselves disagree.
        if (!c.achado) {
            EXPECT_TRUE(tela.memo.empty());
            continue;
        }
        const bool sp = std::string(c.estado) == "SP";
        // Two blocks in a fixed order: first the balances, -100,00 against -90,00 with a
        // difference of 10,00, then the commitments behind it. Commitment 6 has a credit of 7 with
        // no control posting, but its event 3.R.060 is left out, so only commitment 5 is listed.
        // The account lists inside the texts vary by state and differ from one line to the next,
        // so each must be kept exactly as printed.
        const std::vector<std::string> esperado = {
            "", "",
            "****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS(LIQUIDAÇÃO X OBRIGAÇÃO ) "
            "****************************",
            sp ? "->OS SALDOS DAS CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. FINANCEIRO\"=\"F\" DEVEM "
                 "POSSUIR SEUS SALDOS IGUAIS AS CONTAS(6221302+6221303+6221306+6221307+6312000+63130+63210+2188XXX"
                 "(\"F\"))! "
               : "->OS SALDOS DAS CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. FINANCEIRO\"=\"F\" DEVEM "
                 "POSSUIR SEUS SALDOS IGUAIS AS CONTAS(6221302+6221303+6312000+63130+63210+2188XXX(\"F\"))! ",
            "SALDO DO MÊS", "2XXX(\"F\") deduzido os pagamentos de precatório ao TJ(1135xxx) =  -100,00",
            std::string(sp ? "6221302+6221303+6312000+63130+63180+63210+2188XXX(\"F\") ="
                           : "6221302+6221303+6221306+6221307+6312000+63130+63210+2188XXX(\"F\") =") +
                "-90,00",
            "DIFERENÇA = 10,00", kEstrelas72, " ",
            "****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE OBRIGAÇÃO NA LIQUIDAÇÃO) "
            "****************************",
            "OS EMPENHOS ABAIXO LISTADOS ESTÃO LIQUIDADOS OU EM LIQUIDAÇÃO E NÃO ESTÃO GERANDO A OBRIGAÇÃO FINANCEIRA "
            "NAS CONTAS DO PASSIVO GRUPO 2XXXX ",
            sp ? "->CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. FINANCEIRO\"=\"F\" DEDUZIDOS OS "
                 "DEPÓSITOS AO TJ(1135xxxx) DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                 "CONTAS(6221302+6221303+6312000+63130+63180+63210+2188XXX(\"F\"))! "
               : "->CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. FINANCEIRO\"=\"F\" DEDUZIDOS OS "
                 "DEPÓSITOS AO TJ(1135xxxx) DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                 "CONTAS(6221302+6221303+6312000+63130+63210+2188XXX(\"F\"))! ",
            "UG:1 EMPENHO:5/2026 DATA:" + DataTexto("2026-03-04") + " DIFERENÇA:10,00", kEstrelas72};
        EXPECT_EQ(tela.memo, esperado) << c.estado;
    }
}

// Which court deposits count with the liabilities (1135108 in RS, SP, MS, RJ, PI, RO, MG and RR from 2022,
// 1135 elsewhere), SP 2022's control code 63150 in place of 63180, and the adjustment of the events
// 3.R.099/0991/0992 up to 2013.
TEST_F(RegrasTeste, Step20CourtDepositsControlCodesAndTheAdjustmentByStateAndYear) {
    struct Caso {
        const char* estado;
        int ano;
        bool achado;
    };
    // liabilities -100 and a deposit of -10 (113510101, not of 1135108) against a control of -110
    const Caso depositos[] = {{"RS", 2026, true},  {"SP", 2026, true},  {"MS", 2026, true}, {"RJ", 2026, true},
                              {"PI", 2026, true},  {"RO", 2026, true},  {"MG", 2026, true}, {"RR", 2022, true},
                              {"RR", 2021, false}, {"GO", 2026, false}, {"BA", 2026, false}};
    for (const Caso& c : depositos) {
        Prepara(c.estado, c.ano, true);
        TContaRegra f;
        f.isf = "F";
        ContaRegra("213110100", f);
        ContaRegra("113510101", {});
        ContaRegra("622130201", {});
        Linha(3, 1, "213110100", "0", "100.00", "0", "-100.00");
        Linha(3, 1, "113510101", "0", "10.00", "0", "-10.00");
        Linha(3, 1, "622130201", "0", "0", "0", "-110.00");
        ExecutaPassos(Pedido(3), {20});
        // Looks only for the heading of this comparison, so other lines that step 20 may print for
        // this small set of accounts do not affect the result.
        EXPECT_EQ(!LinhasComTrecho("(LIQUIDAÇÃO X OBRIGAÇÃO )").empty(), c.achado) << c.estado << " " << c.ano;
    }
    // SP: 631500101 counts with the control in 2022 only, 631800101 from 2023
    const struct {
        int ano;
        const char* conta;
        bool achado;
    } controles[] = {{2022, "631500101", false}, {2023, "631500101", true}, {2023, "631800101", false},
                     {2022, "631800101", true}};
    for (const auto& c : controles) {
        Prepara("SP", c.ano, true);
        TContaRegra f;
        f.isf = "F";
        ContaRegra("213110100", f);
        ContaRegra(c.conta, {});
        Linha(3, 1, "213110100", "0", "100.00", "0", "-100.00");
        // The account under test is the only one on the control side, so the outcome depends on it
        // alone.
        Linha(3, 1, c.conta, "0", "0", "0", "-100.00");
        ExecutaPassos(Pedido(3), {20});
        EXPECT_EQ(!LinhasComTrecho("(LIQUIDAÇÃO X OBRIGAÇÃO )").empty(), c.achado) << c.ano << " " << c.conta;
    }
    // up to 2013 the credit of the adjustment events is added to the liabilities: -100 + 10 = -90
    for (const int ano : {2013, 2014}) {
        Prepara("RS", ano, true);
        TContaRegra f;
        f.isf = "F";
        ContaRegra("213110100", f);
        ContaRegra("622130201", {});
        Linha(3, 1, "213110100", "0", "100.00", "0", "-100.00");
        Linha(3, 1, "622130201", "0", "0", "0", "-90.00");
        // The posting is dated February and the run is for March, so the adjustment has to take in
        // earlier months of the year as well.
        Exec("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, NDOC, ANO_DOC, DATAE, DEBIT, CREDI, IE, EVENTO) "
             "VALUES (NULL, 0, 1, '213110100', '1', '" + std::to_string(ano) + "', '" + std::to_string(ano) +
             "-02-04', 0, 10, 10, '3.R.0991')");
        ExecutaPassos(Pedido(3), {20});
        // In 2013 the adjusted -90 equals the control. In 2014 the event no longer counts and -100
        // against -90 is reported.
        EXPECT_EQ(!LinhasComTrecho("(LIQUIDAÇÃO X OBRIGAÇÃO )").empty(), ano == 2014) << ano;
    }
}

// Uses month 12 of 2024 and leaves the liabilities at zero, so that the inscription amounts can be
// read on their own.
TEST_F(RegrasTeste, Step20ComparesTheInscriptionOfPayablesInRO) {
    Prepara("RO", 2024, true);
    for (const char* conta : {"622130501", "631720100"}) ContaRegra(conta, {});
    Linha(12, 1, "622130501", "0", "0", "0", "-50.00");
    Linha(12, 1, "631720100", "0", "0", "0", "-40.00");
    ExecutaPassos(Pedido(12), {20});
    // The stored balances are credits, -50 and -40, and are printed here without the sign.
    EXPECT_EQ(LinhasCom("SALDOS DAS CONTAS"),
              (std::vector<std::string>{"SALDOS DAS CONTAS 6221305+6221306+6221307 =  50,00",
                                        "SALDOS DAS CONTAS 63171+63172+6327 =  40,00"}));
    // In RO the control sum also takes in 63172, so the same 40 comes back here with its sign. The
    // 50 of 622130501 is not in this total, even though the label names 6221306 and 6221307.
    EXPECT_EQ(LinhasCom("6221302+6221303+6221306+6221307+6312000+63130+63210+63172+6327+2188XXX(\"F\") ="),
              std::vector<std::string>{"6221302+6221303+6221306+6221307+6312000+63130+63210+63172+6327+2188XXX(\"F\") "
                                       "=-40,00"});
}

// With no liabilities and no commitment control, the first comparison of step 20 is zero against
// zero and prints nothing, which leaves this block alone in the memo. The available funds are 100,
// the control shows 99, and the difference is control less assets, -1,00.
TEST_F(RegrasTeste, Step20ComparesTheAvailabilityByResource) {
    Prepara("RS", 2026, true);
    TContaRegra f;
    f.isf = "F";
    ContaRegra("111110100", f);
    ContaRegra("821110100", {});
    Linha(3, 1, "111110100", "0", "0", "100.00", "100.00");
    Linha(3, 1, "821110100", "0", "0", "0", "-99.00");
    ExecutaPassos(Pedido(3), {20});
    EXPECT_EQ(tela.memo, (std::vector<std::string>{
                             "", "", "****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS) "
                                     "****************************",
                             "->OS SALDOS DAS CONTAS DO ATIVO(1XXX \"F\" ) MENOS (PASSIVO(GRUPO 2XXXXX \"F\") E 6221301 E "
                             "63110000 E 63170000) DEVEM POSSUIR SEUS SALDOS IGUAIS AS CONTAS(821110000)! ",
                             "SALDO FINAL",
                             "ATIVO(1XXX \"F\" ) MENOS (PASSIVO(GRUPO 2XXXXX \"F\") E 6221301 E 63110000  =  100,00",
                             "821110000 - Disponibilidade por destinação de recurso =99,00", "DIFERENÇA = -1,00",
                             kEstrelas72, " "}));
}

TEST_F(RegrasTeste, Step22ComparesTheContasCashWithTheDiary) {
    struct Caso {
        const char* estado;
        int ano, mes;
        const char* diario;
        const char* codigos;  // nullptr: no alert
    };
    // The cash of the Contas module is 100.00 in all the cases. A diary of 100.004 is still
    // accepted, while one cent either way raises the alert. The text names four account groups for
    // SP 2025 and two for RS 2024.
    const Caso casos[] = {
        {"SP", 2025, 3, "100.00", nullptr},
        {"SP", 2025, 3, "99.99", "111000000 + 114000000 + 121300000 + 122300000"},
        {"RS", 2024, 3, "100.004", nullptr},
        {"RS", 2024, 3, "100.01", "111000000 + 114000000"},
        {"RS", 2024, 14, "100.00", nullptr},
    };
    for (const Caso& c : casos) {
        // The inserts below reuse the same keys in every case, so Prepara has to leave these
        // tables empty.
        Prepara(c.estado, c.ano, true);
        const std::string ano = std::to_string(c.ano);
        // The rows go in from DESCON to DESCON_DETALHE to ORDCAI, so that each FK_ value points to
        // a row already stored. The entity is held only in DESCON, as EMPRESA, and a cash posting
        // reaches it through the two links.
        Exec("INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA) VALUES (1, 0, '1', 1)");
        Exec("INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA) VALUES (2, 0, '2', 2)");
        // Both entities post to the same diary account, so the account code alone cannot tell
        // their cash apart.
        Exec("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, BALCO_TCE, FK_DESCON) VALUES "
             "(1, 0, '1', '1', '111110100', 1)");
        Exec("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, BALCO_TCE, FK_DESCON) VALUES "
             "(2, 0, '2', '1', '111110100', 2)");
        Exec("INSERT INTO ORDCAI (PK_ORDCAI, DB, REG, CONTA, CONTAD, DTLAN, DEBIT, CREDI, FK_DESCON_DETALHE) VALUES "
             "(1, 0, 1, '1', '1', '" + ano + "-02-10', 0, 130, 1)");
        // Together with the 130 of February this leaves 130 - 30 = 100. The balance is credits
        // less debits, accumulated since earlier months, not the movement of March alone.
        Exec("INSERT INTO ORDCAI (PK_ORDCAI, DB, REG, CONTA, CONTAD, DTLAN, DEBIT, CREDI, FK_DESCON_DETALHE) VALUES "
             "(2, 0, 2, '1', '1', '" + ano + "-03-10', 30, 0, 1)");
        Exec("INSERT INTO ORDCAI (PK_ORDCAI, DB, REG, CONTA, CONTAD, DTLAN, DEBIT, CREDI, FK_DESCON_DETALHE) VALUES "
             "(3, 0, 3, '2', '1', '" + ano + "-03-10', 0, 55, 2)");  // another entity's
        Exec("INSERT INTO ORDCAI (PK_ORDCAI, DB, REG, CONTA, CONTAD, DTLAN, DEBIT, CREDI, FK_DESCON_DETALHE) VALUES "
             "(4, 0, 4, '1', '1', '" + ano + "-05-10', 0, 77, 1)");  // a later month
        // In month 14 the May posting would no longer be later than the run and would raise the
        // balance by 77, so it is removed to keep the 100. The posting added on 31 December
        // carries no amounts and leaves the totals as they are.
        if (c.mes == 14) {
            Exec("DELETE FROM ORDCAI WHERE PK_ORDCAI = 4");
            Exec("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES "
                 "(NULL, 0, 1, '111110100', '" + ano + "-12-31', 0, 0, 34)");
        }
        TContaRegra caixa;
        caixa.titulo = "BANCOS";
        ContaRegra("111110100", caixa);
        Linha(c.mes, 1, "111110100", "0", "0", "0", c.diario);
        // Entity 2 has 55.00 in the diary as well as in Contas. Mixing the entities would keep the
        // difference the same, but the amounts printed in the alert would change.
        Linha(c.mes, 2, "111110100", "0", "0", "0", "55.00");
        ExecutaPassos(Pedido(c.mes), {22});
        // Without an alert both signs are checked: an empty memo and the result "OK".
        if (!c.codigos) {
            EXPECT_TRUE(tela.memo.empty()) << c.estado << c.ano << " " << c.diario;
            EXPECT_EQ(regras->LInconsistencias(), "OK");
            continue;
        }
        const std::string codigos = c.codigos;
        // The difference is Contas less diary: 100 - 99.99 = 0,01 and 100 - 100.01 = -0,01.
        const std::string dif = std::string(c.diario) == "99.99" ? "0,01" : "-0,01";
        EXPECT_EQ(tela.memo, (std::vector<std::string>{
                                 "", "", "************ ALERTA DO QVOR *************************************************",
                                 "A CONTA " + codigos +
                                     " \"CAIXA E EQUIVALENTES DE CAIXA\" E \"APLICAÇÕES\"  ESTÃO COM DIFERENÇA!*",
                                 std::string(77, '*'),
                                 "        AS CONTAS " + codigos +
                                     " \"CAIXA E EQUIVALENTES DE CAIXA\" E \"APLICAÇÕES\"\u00A0DEVERIAM ESTAR COM SEU "
                                     "SALDO ",
                                 "        IGUAL A DISPONIBILIDADE DO MÓDULO CONTAS!", "        DISPONIVEL NO CONTAS=100,00",
                                 std::string("        DISPONIVEL NO DIÁRIO=") +
                                     (std::string(c.diario) == "99.99" ? "99,99" : "100,01"),
                                 "        DIFERENÇA = " + dif,
                                 "SOLUÇÃO: ENTRE NO MÓDULO CONTAS, MENU - CONTA CORRENTE - DISPONIBILIDADE FINANCEIRA -> ",
                                 "         E COMPARE COM O SALDO DAS CONTAS 111000000 E 114000000 DO BALANCETE DE "
                                 "CONFERERENCIA!"}))
            << c.estado << c.ano;
        // The alert also counts as an inconsistency for the result of the run.
        EXPECT_EQ(regras->LInconsistencias(), "E");
    }
}

}  // namespace
}  // namespace qvor::monthly::balancete::regras::teste
