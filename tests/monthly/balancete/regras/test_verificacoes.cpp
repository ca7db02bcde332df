// The shared account checks, the advice for inverted balances, the diary-versus-modules reconciliation and
// the state checks, each run inside a rule-check run on a test installation.
#include "FixtureRegras.h"
#include "monthly/balancete/regras/CatalogoRegras.h"

namespace qvor::monthly::balancete::regras::teste {
namespace {

// The check takes the final balances without their sign and rounded to two decimals, then expects
// the listed accounts to agree. The cases share one prepared installation, and only the month's
// rows change between them.
TEST_F(RegrasTeste, SaldosIdenticosComparesRoundedAbsoluteFinalBalances) {
    Prepara();
    Conta("522100000", "PREVISAO");
    Conta("822110100", "DISPONIBILIDADE");
    struct Caso {
        const char *a, *b;  // final balances; nullptr: the account has no row
        // Expected value of TemInconsistencias after the check, which also decides whether the
        // memo must hold the full text or stay empty.
        bool falha;
    };
    // Against 1500.00, the balance -1500.00 agrees because the sign is dropped and 1500.004 agrees
    // because it rounds to 1500.00, while 1499.99 is one cent away and fails. An account with no
    // row is left out of the comparison and not taken as zero, otherwise the last case would fail
    // too.
    const Caso casos[] = {{"1500.00", "-1500.00", false},
                          {"1500.00", "1500.004", false},
                          {"1500.00", "1499.99", true},
                          {"1500.00", nullptr, false}};
    for (const Caso& c : casos) {
        // Rows of the previous case have to go first. The case without a second balance depends on
        // it, since a leftover row of 822110100 would be compared instead of being absent.
        Exec("DELETE FROM CONPLA_TCE_MES");
        Linha(3, 1, "522100000", "0", "0", "0", c.a);
        if (c.b) Linha(3, 1, "822110100", "0", "0", "0", c.b);
        // Emptying the screen state leaves in the memo just the lines of the coming run, which the
        // exact comparisons below rely on.
        tela = {};
        bool flag = false;
        Executa(Pedido(3), Apos([&](TContextoRegras& ctx) {
                    // Here the third argument is just the rule's number and the check adds the
                    // "VALIDAÇÃO" heading and its asterisks itself, unlike the zero check, which
                    // receives the finished heading. The quoted account list reappears unchanged
                    // in the message.
                    VALIDA_SALDOS_IDENTICOS(ctx, "'522100000','822110100'", "47.4.26 (IMPEDITIVO)", "", 3);
                    flag = ctx.TemInconsistencias;
                }));
        EXPECT_EQ(flag, c.falha) << c.a << " " << (c.b ? c.b : "-");
        if (c.falha) {
            // The whole memo is compared, so the order of the account lines, the thousands point
            // and decimal comma, and the closing empty line followed by a single space are all
            // part of what must be kept.
            EXPECT_EQ(tela.memo, (std::vector<std::string>{
                                     "************ VALIDAÇÃO: 47.4.26 (IMPEDITIVO) **************",
                                     "-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS '522100000','822110100' DEVEM SER "
                                     "IDÊNTICOS",
                                     "522100000  =>SALDO FINAL= 1.500,00 PREVISAO",
                                     "822110100  =>SALDO FINAL= 1.499,99 DISPONIBILIDADE", "", " "}));
        } else {
            // A check that holds leaves no heading behind, so the user sees text for failures
            // alone.
            EXPECT_TRUE(tela.memo.empty());
        }
    }
}

// Two opposite checks on one movement column: the first demands zero credit, the second demands
// some movement. The column is chosen by name, "CREDITO" or "DEBITO", and that name is also
// printed in the account lines.
TEST_F(RegrasTeste, ValorZeradoAndValorNaoZerado) {
    Prepara();
    Conta("531700000", "RP A");
    Conta("532700000", "RP B");
    Linha(3, 1, "531700000", "0", "0", "0", "0");
    // The credit is the second of the four amounts and the final balance the last. This 10.00 is
    // what makes the zero check fail.
    Linha(3, 1, "532700000", "0", "10.00", "0", "-10.00");
    Linha(3, 2, "532700000", "0", "99.00", "0", "0");  // another entity
    Executa(Pedido(3), Apos([&](TContextoRegras& ctx) {
                // The heading is passed complete and written as it is, while the requirement gets
                // "->" in front and the account list behind it.
                VALIDA_VALOR_ZERADO(ctx, "'531700000','532700000'", "************ VALIDAÇÃO: 47.4.12 (IMPEDITIVO) "
                                    "**************", "MOVIMENTO A CRÉDITO DEVE SER ZERO", "CREDITO", 3);
            }));
    // Once the check fails it lists the accounts it was given, including 531700000 with 0,00. The
    // amount of 532700000 stays at 10,00, which shows that the 99.00 of entity 2 was not added.
    EXPECT_EQ(tela.memo, (std::vector<std::string>{
                             "************ VALIDAÇÃO: 47.4.12 (IMPEDITIVO) **************",
                             "->MOVIMENTO A CRÉDITO DEVE SER ZERO CONTAS='531700000','532700000'",
                             "531700000  =>CREDITO= 0,00 RP A", "532700000  =>CREDITO= 10,00 RP B", " "}));
    // A finding inside the run surfaces as "E" in the result; a run without one gives "OK", as the
    // advice test expects.
    EXPECT_EQ(regras->LInconsistencias(), "E");

    // not zero: without budget records it never fails; with them, accounts without rows fail
    auto naoZerado = [&] {
        tela = {};
        // Starting from true means that a false result can come only from the callback having run
        // and read the context.
        bool flag = true;
        Executa(Pedido(3), Apos([&](TContextoRegras& ctx) {
                    // Account 999999999 has neither a chart entry nor a row, so the outcome of the
                    // three calls depends on the budget records in DESORC alone.
                    VALIDA_VALOR_NAO_ZERADO(ctx, "'999999999'", "TITULO", "SEM MOVIMENTO", "DEBITO", 3);
                    flag = ctx.TemInconsistencias;
                }));
        return flag;
    };
    EXPECT_FALSE(naoZerado());
    Exec("INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA) VALUES (1, 0, 10, 2)");
    EXPECT_FALSE(naoZerado());  // another entity's budget
    // The first budget record of entity 1, the one being checked, arms the check, and the account
    // without rows now counts as a failure.
    Exec("INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA) VALUES (2, 0, 11, 1)");
    EXPECT_TRUE(naoZerado());
    // No account line appears between the requirement and the closing space, because there is no
    // row to take an amount from.
    EXPECT_EQ(tela.memo, (std::vector<std::string>{"TITULO", "->SEM MOVIMENTO CONTAS='999999999'", " "}));
}

// Two groups of accounts are summed and compared, with an optional third list subtracted from the
// second group. The title does more than head the message, since it also selects the wording.
TEST_F(RegrasTeste, GruposIguaisWithDeductionAnd47452Texts) {
    Prepara("SP", 2024);
    for (const char* c : {"622130300", "622920103", "622920104", "622920105"}) Conta(c);
    // The left group has a credit balance and the right one debit balances, so the groups can be
    // equal only when the signs are dropped before comparing.
    Linha(3, 1, "622130300", "0", "0", "0", "-700.00");
    Linha(3, 1, "622920103", "0", "0", "0", "500.00");
    Linha(3, 1, "622920105", "0", "0", "0", "300.00");
    Linha(3, 1, "622920104", "0", "0", "0", "100.00");
    // The title is the lambda's parameter because the same figures are run once under the title of
    // rule 47.4.52 and once under an ordinary one, to compare the two wordings.
    auto grupos = [&](const std::string& titulo) {
        tela = {};
        bool flag = false;
        Executa(Pedido(3), Apos([&](TContextoRegras& ctx) {
                    // Group lists are passed without quotes here. The two column names belong to
                    // the left and the right group, and the last argument is the account whose
                    // balance is deducted from the right group.
                    VALIDA_GRUPOS_IGUAIS(ctx, "622130300", "622920103,622920105", "SALDO_FINAL", "SALDO_FINAL", titulo,
                                         3, "", "622920104");
                    flag = ctx.TemInconsistencias;
                }));
        return flag;
    };
    EXPECT_FALSE(grupos("T"));  // 700 = 500 + 300 - 100
    // One cent more on the deducted account lowers the right side to 500.00 + 300.00 - 100.01 =
    // 699.99, so the smallest possible difference against 700.00 already has to be reported.
    Exec("UPDATE CONPLA_TCE_MES SET SALDO_FINAL = 100.01 WHERE BALCO = '622920104'");
    EXPECT_TRUE(grupos("************ VALIDAÇÃO: 47.4.52 (IMPEDITIVO) **************"));
    // The title with 47.4.52 brings in fixed texts about 2188_01xx and the account of the year,
    // here 899510000 for 2024, plus the closing OBS line. The amounts are shown without sign, and
    // the deducted account is named beside its group.
    EXPECT_EQ(tela.memo, (std::vector<std::string>{
                             "************ VALIDAÇÃO: 47.4.52 (IMPEDITIVO) **************",
                             "O saldo final dos Códigos Contábeis 2188_01xx e 899510000 devem ser iguais.",
                             "->622130300 => SALDO_FINAL=700,00",
                             "->622920103,622920105 MENOS O SALDO DE 622920104 => SALDO_FINAL=699,99",
                             "->DIFERENÇA = 0,01",
                             "OBS: Verifique se a movimentação contábil das contas 2188_01xx se são correspondentes "
                             "a movimentação da 8995xx.",
                             " "}));
    // The same failing figures under another title give the general sentence, built from the
    // column names and the two group lists. The deducted account is not mentioned in that
    // sentence.
    EXPECT_TRUE(grupos("TITULO"));
    EXPECT_EQ(tela.memo[1], "-> MOVIMENTO DE SALDO_FINAL DAS SEGUINTES CONTAS 622130300 DEVEM SER IGUAIS AO "
                            "SALDO_FINAL DAS SEGUINTES CONTAS 622920103,622920105");
}

// The zero check rounds to two decimals, the not-zero check looks for an exact zero; rule 47.4.52's texts
// name 895510000 up to 2022 and 899510000 from 2023.
TEST_F(RegrasTeste, ZeroChecksRoundingAndTheYearOf47452) {
    // 2022 and 2023 are the two sides of the change of account, so a shift of the limit by one
    // year in either direction would show in one of the passes.
    for (int ano : {2022, 2023}) {
        SCOPED_TRACE(ano);
        Prepara("SP", ano);
        Conta("531700000", "RP A");
        Conta("622130300");
        Conta("622920103");
        Linha(3, 1, "531700000", "0", "0.004", "0", "0");
        // 622920103 gets no row in this test, so the group comparison is 10.00 against nothing and
        // fails in both years, which is needed to obtain the texts.
        Linha(3, 1, "622130300", "0", "0", "0", "10.00");
        // Without a budget record of entity 1 the not-zero check cannot fail, and the false
        // expected from it would prove nothing about 0.004.
        Exec("INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA) VALUES (2, 0, 11, 1)");
        // Both flags start as true, so the false results expected below have to come from the
        // checks.
        bool zerado = true, naoZerado = true;
        Executa(Pedido(3), Apos([&](TContextoRegras& ctx) {
                    VALIDA_VALOR_ZERADO(ctx, "'531700000'", "T1", "ZERO", "CREDITO", 3);
                    // Each flag is read straight after its own check and before the group
                    // comparison, which fails on purpose and would otherwise be seen in them.
                    zerado = ctx.TemInconsistencias;
                    VALIDA_VALOR_NAO_ZERADO(ctx, "'531700000'", "T2", "NAO ZERO", "CREDITO", 3);
                    naoZerado = ctx.TemInconsistencias;
                    VALIDA_GRUPOS_IGUAIS(ctx, "622130300", "622920103", "SALDO_FINAL", "SALDO_FINAL",
                                         "************ VALIDAÇÃO: 47.4.52 (IMPEDITIVO) **************", 3, "", "");
                }));
        EXPECT_FALSE(zerado);     // 0.004 rounds to zero
        EXPECT_FALSE(naoZerado);  // 0.004 is not exactly zero
        const std::string conta = ano < 2023 ? "895510000" : "899510000", obs = ano < 2023 ? "8955xx" : "8995xx";
        // Seven lines are the length of one 47.4.52 message, so the two zero checks wrote nothing.
        // The assertion also stops the test before memo is read at 1 and 5.
        ASSERT_EQ(tela.memo.size(), 7u);
        EXPECT_EQ(tela.memo[1], "O saldo final dos Códigos Contábeis 2188_01xx e " + conta + " devem ser iguais.");
        EXPECT_EQ(tela.memo[5], "OBS: Verifique se a movimentação contábil das contas 2188_01xx se são correspondentes "
                                "a movimentação da " + obs + ".");
    }
}

TEST_F(RegrasTeste, AdviceBlocksByAccountYearAndTitle) {
    struct Caso {
        int ano;
        const char *balco, *titulo, *primeira;  // nullptr: no block
    };
    // The pairs fix the limits of the year: 112310101 gets the active debt block in 2013 but not
    // in 2014, and 121110401 the other way round. The last pair shows that accounts differing only
    // in the final digit can part ways, as 811219901 gets the agreements block and 811219904 none.
    const Caso casos[] = {
        {2026, "112110101", "IPTU", "       ---RECONHECER SALDOS INICIAIS DE IPTU A RECEBER-------"},
        {2013, "112310101", "DIVIDA", "       ---VERIFICAR OU RECONHECER SALDOS INICIAIS DE DÍVIDA ATIVA-------"},
        {2014, "112310101", "DIVIDA", nullptr},
        {2014, "121110401", "DIVIDA", "       ---VERIFICAR OU RECONHECER SALDOS INICIAIS DE DÍVIDA ATIVA-------"},
        {2013, "121110401", "DIVIDA", nullptr},
        {2026, "218910101", "Precatórios a pagar", "       ---RECONHECER SALDOS DE PRECATÓRIOS -----------------------"},
        {2026, "811219901", "CONVENIOS", "       ---RECONHECER SALDOS DE CONVÊNIOS A RECEBER -------"},
        {2026, "811219904", "CONVENIOS", nullptr},
    };
    for (const Caso& c : casos) {
        Prepara("SP", c.ano);
        tela = {};
        // The advice receives just the account and its title, so the year that decides between
        // blocks has to reach it through the run prepared above.
        Executa(Pedido(3), Apos([&](TContextoRegras& ctx) { OrientaSaldoInvertido(ctx, c.balco, c.titulo); }));
        if (c.primeira) {
            // A fatal assertion is needed here, because reading the first line of an empty memo
            // would be undefined behaviour.
            ASSERT_FALSE(tela.memo.empty()) << c.balco << " " << c.ano;
            EXPECT_EQ(tela.memo[0], c.primeira) << c.balco;
        } else {
            EXPECT_TRUE(tela.memo.empty()) << c.balco << " " << c.ano;
        }
        EXPECT_EQ(regras->LInconsistencias(), "OK");  // advice is no finding
    }
}

// Which blocks each group of accounts receives (every test that holds writes its own, in order), and the
// contracts' solution by the chart the state uses.
TEST_F(RegrasTeste, AdviceBlocksOfEveryGroup) {
    const std::string iptu = "       ---RECONHECER SALDOS INICIAIS DE IPTU A RECEBER-------";
    const std::string divida = "       ---VERIFICAR OU RECONHECER SALDOS INICIAIS DE DÍVIDA ATIVA-------";
    const std::string juros = "       ---RECONHECER SALDOS A PAGAR DE JUROS E ENCARGOS DA DÍVIDA -------";
    const std::string auxilios =
        "       ---RECONHECER SALDOS INICIAIS DOS AUXILIOS, SUBVENÇOES E CONTRIBUIÇÕES A CONCEDER-------";
    const std::string contratos = "       ---RECONHECER SALDOS INICIAIS DOS CONTRATOS -----------------------";
    const std::string precatorios = "       ---RECONHECER SALDOS DE PRECATÓRIOS -----------------------";
    const std::string compensado = "       ---RECONHECER SALDOS INICIAIS DE DÍVIDA ATIVA A RECEBER NO SISTEMA COMPENSADO-------";
    // With the standard chart the contracts block ends by pointing to the account given in the
    // contracts register; without it the block ends with the entry made by hand. Both are last
    // lines of the block, which is why the cases compare the end of the memo.
    const std::string solucaoPadrao =
        "          SOLUÇÃO2:Entre no modulo contas \"Cadastro de Contratos\" e verifique se a conta contabil "
        "informada no cadastro é a mesma onde está lançado o saldo inicial do contrato no diário!";
    const std::string solucaoPropria = "          SOLUÇÃO:Faça o lançamento \"Independente da execução\" ";
    struct Caso {
        int ano;
        bool planoPadrao;
        const char *balco, *titulo;
        std::vector<std::string> blocos;  // the heading lines, in order
        std::string ultima = {};          // the last line, when it matters
    };
    // For active debt in 2014 the accounts are told apart finely: 112410101 gets no block while
    // 112510101 and 112610101 do, and 121110501 does while 121110601 does not. A contracts account
    // whose title speaks of precatórios receives both blocks, the one of the account first.
    // 832310101 also receives two, the question about the split before the general one.
    const Caso casos[] = {
        {2026, true, "112210101", "IPTU", {iptu}},
        {2013, true, "112410101", "DIVIDA", {divida}},
        {2014, true, "112410101", "DIVIDA", {}},
        {2014, true, "112510101", "DIVIDA", {divida}},
        {2014, true, "112610101", "DIVIDA", {divida}},
        {2014, true, "121110501", "DIVIDA", {divida}},
        {2014, true, "121110601", "DIVIDA", {}},
        {2026, true, "212510101", "JUROS", {juros}},
        {2026, true, "812210101", "AUXILIOS", {auxilios}},
        {2026, true, "812310101", "CONTRATOS", {contratos}, solucaoPadrao},
        {2026, false, "812310101", "CONTRATOS", {contratos}, solucaoPropria},
        {2026, true, "812310101", "PRECATÓRIOS DE CONTRATOS", {contratos, precatorios}},
        {2026, true, "832310101", "DIVIDA", {"       ---VERIFICAR SE OS SALDOS INICIAIS DE DÍVIDA ATIVA A RECEBER NO "
                                              "SISTEMA COMPENSADO FOI DIVIDIDO ENTRE AS CONTAS \"832310000-Dívida ativa "
                                              "tributária\" e \"832320000-Dívida ativa não tributária\")-------",
                                              compensado}},
    };
    for (const Caso& c : casos) {
        // The third argument says whether the state uses the standard chart, the sole difference
        // between the two contracts cases.
        Prepara("SP", c.ano, c.planoPadrao);
        tela = {};
        Executa(Pedido(3), Apos([&](TContextoRegras& ctx) { OrientaSaldoInvertido(ctx, c.balco, c.titulo); }));
        std::vector<std::string> blocos;
        // A heading is recognised by its seven spaces and three dashes at the very start of the
        // line; rfind with position 0 tests just that place. Explanations and solutions between
        // the headings are skipped.
        for (const std::string& l : tela.memo)
            if (l.rfind("       ---", 0) == 0) blocos.push_back(l);
        // Comparing the whole vectors checks number and order of the blocks at once. Where no
        // block is expected this proves only that no heading was written, not that the memo is
        // empty.
        EXPECT_EQ(blocos, c.blocos) << c.balco << " " << c.ano << " " << c.titulo;
        // Two of the cases, the contracts ones with and without the standard chart, fill this
        // field; for the rest the last line is not checked.
        if (!c.ultima.empty()) {
            ASSERT_FALSE(tela.memo.empty()) << c.balco;
            EXPECT_EQ(tela.memo.back(), c.ultima) << c.balco << " " << c.planoPadrao;
        }
    }
}

// The pension regime's loss advice follows the chart (analytic accounts of the loss families, financial side
// 'X' or 'P', the long-term codes from 2026), and the chart is read once in a run however many accounts
// are advised.
TEST_F(RegrasTeste, PensionLossAdviceByChartReadOncePerRun) {
    // The year has to be 2026 or later, because the case of the long-term account 121319901
    // expects advice that starts then.
    Prepara("SP", 2026);
    struct Caso {
        const char *balco, *tipo, *isf;  // tipo nullptr: not in the chart
        bool conselho;
    };
    // Each refusal breaks one condition: 114910102 has the financial side 'F', 114910103 is
    // synthetic, 114910199 is missing from the chart, and 114110101 is analytic with 'P' but lies
    // outside the loss families.
    const Caso casos[] = {
        {"114910101", "A", "P", true},  {"114910102", "A", "F", false}, {"114910103", "S", "P", false},
        {"122910101", "A", "X", true},  {"121319901", "A", "P", true},  {"114910199", nullptr, nullptr, false},
        {"114110101", "A", "P", false},
    };
    for (const Caso& c : casos) {
        // The account without a type must stay out of the chart, as its absence is what the case
        // is about. It is still advised on below.
        if (!c.tipo) continue;
        TContaRegra r;
        r.tipo = c.tipo;
        r.isf = c.isf;
        ContaRegra(c.balco, r);
    }
    const std::string bloco = "       ---RECONHECER SALDOS DE PROVISÃO DE PERDAS DE INVESTIMENTOS DO RPPS-------";
    int leituras = 0;
    std::vector<bool> obtidos;
    Executa(Pedido(3), Apos([&](TContextoRegras& ctx) {
                // The hook is set inside the run, so the counter covers what happens from here on
                // and leaves out queries made while the run was being set up.
                ctx.registraSQL = [&](db::Query&) { ++leituras; };
                // The second pass repeats the seven accounts within the same run. It has to give
                // the same answers from the chart already held, without another query.
                for (int vez = 0; vez < 2; ++vez)
                    for (const Caso& c : casos) {
                        // Only the memo is emptied, between two calls of the same run, so that its
                        // first line belongs to the account just advised.
                        tela.memo.clear();
                        OrientaSaldoInvertido(ctx, c.balco, "CONTA");
                        obtidos.push_back(!tela.memo.empty() && tela.memo[0] == bloco);
                    }
            }));
    // Two passes over seven cases give 14 answers. The remainder by seven below leads each answer
    // back to its case, so answer 9 belongs to case 2.
    ASSERT_EQ(obtidos.size(), 2 * std::size(casos));
    for (size_t i = 0; i < obtidos.size(); ++i)
        EXPECT_EQ(obtidos[i], casos[i % std::size(casos)].conselho) << casos[i % std::size(casos)].balco;
    // A chart read per account would count up to 14 and one per pass 2; a single read is the rule
    // being kept, and it matters when a run advises on many accounts.
    EXPECT_EQ(leituras, 1);
}

// The check sets the final balance of the revenue account in the diary against the receipts
// recorded up to the last day of the month. Outside single-entity months from January to December
// it makes no comparison.
TEST_F(RegrasTeste, DiaryAgainstModulesRevenueAndScope) {
    Prepara("MG", 2026, false);
    Conta("621200000", "RECEITA REALIZADA", "C");
    Exec("INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (1, 0, 7, 1, 'N')");
    Exec("INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, EMPRESA, DTLAN, VAREC) VALUES (1, 0, 7, 1, '2026-05-10', 1000.00)");
    // The receipt of 1 June lies one day past the cut-off of May, so the modules' total stays at
    // 1,000.00 and not 1,050.00.
    Exec("INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, EMPRESA, DTLAN, VAREC) VALUES (2, 0, 7, 1, '2026-06-01', 50.00)");
    auto confere = [&](const char* saldo, int mes, int tipo) {
        // Only the row of 621200000 is replaced, so the row of the synthetic account added further
        // down survives the later calls.
        Exec("DELETE FROM CONPLA_TCE_MES WHERE BALCO = '621200000'");
        Linha(mes, 1, "621200000", "0", "0", "0", saldo);
        tela = {};
        bool erroRestos = true, flag = false;
        Executa(Pedido(mes, tipo), Apos([&](TContextoRegras& ctx) {
                    // The payables error is set beforehand to prove that the check clears it. The
                    // calls for joint, consolidated and closing periods go through here too, so it
                    // has to be cleared even when nothing is compared.
                    ctx.ERRO_SALDO_RESTOS = true;
                    CONFERE_DIARIO_MODULOS(ctx, mes, tipo);
                    erroRestos = ctx.ERRO_SALDO_RESTOS;
                    flag = ctx.TemInconsistencias;
                }));
        EXPECT_FALSE(erroRestos);
        return flag;
    };
    // The modules hold 1,000.00. The diary's 1,000.004 rounds to the same amount, while the
    // 1,000.01 of the next call is a cent too much and is reported.
    EXPECT_FALSE(confere("-1000.004", 5, 0));
    EXPECT_TRUE(confere("-1000.01", 5, 0));
    // The period appears in two forms, the month with two digits and the cut-off as a full date,
    // and the credit balance of the diary is shown as a positive amount.
    EXPECT_EQ(tela.memo, (std::vector<std::string>{
                             "************* RECEITA ARRECADADA ->ERRO NO SALDO FINAL ******************",
                             "-> O SALDO FINAL DAS RECEITAS ARRECADADAS DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE "
                             "ARRECADADO DE RECEITAS ATÉ O PERIODO DO MÓDULO CONTAS",
                             "-> SALDO FINAL NO MÊS 05 DE RECEITAS NO DIÁRIO => 1.000,01",
                             "-> SALDO FINAL EM 31.05.2026 DE RECEITAS ARRECADAS NO CONTAS => 1.000,00",
                             "-> DIFERENÇA = 0,01",
                             "OBS: Tire o Balancete da Receita em 31.05.2026 no módulo contas e confronte com o saldo "
                             "final da conta 621200000 do balancete de verificação do díario no Mês 05",
                             " "}));
    // a synthetic account of the group is not counted with its analytic ones
    TContaRegra sintetica;
    sintetica.titulo = "RECEITA SINTETICA";
    sintetica.dc = "C";
    sintetica.tipo = "S";
    ContaRegra("621300000", sintetica);
    // If this row were added to the analytic account, the diary would show 1,007.00 against
    // 1,000.00 and the next expectation would fail.
    Linha(5, 1, "621300000", "0", "0", "0", "-7.00");
    EXPECT_FALSE(confere("-1000.00", 5, 0)) << ::testing::PrintToString(tela.memo);
    // joint, consolidated and the closing periods check nothing
    EXPECT_FALSE(confere("-1.00", 5, 1));
    EXPECT_FALSE(confere("-1.00", 5, 2));
    for (int mes : {13, 14, 15}) EXPECT_FALSE(confere("-1.00", mes, 0)) << mes;
    // Month 0 is the opening of the year and gives 1 January instead of a last day of the month.
    // February takes 29 days in the leap year 2024.
    EXPECT_EQ(DataCorteConferencia(0, 2026), "01.01.2026");
    EXPECT_EQ(TextoMesConferencia(0), "00");
    EXPECT_EQ(DataCorteConferencia(2, 2024), "29.02.2024");
}

// Liquidations and payments are two separate comparisons in one call. Both sides start out equal,
// and then only the payments are disturbed.
TEST_F(RegrasTeste, DiaryAgainstLiquidationsAndPaymentsOfSp) {
    Prepara("SP", 2026, true);
    Conta("622920103", "LIQUIDADO A PAGAR", "C");
    Conta("896120000", "PAGO", "C");
    Exec("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (1, 0, 30, 1, 'N')");
    Exec("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (2, 0, 31, 2, 'N')");  // another entity
    // The commitment is the link to the entity: liquidations and payments point to DESPES, which
    // points to the DESDIS record that carries EMPRESA.
    Exec("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FK_DESDIS) VALUES (1, 0, 100, 1)");
    Exec("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FK_DESDIS) VALUES (2, 0, 101, 2)");
    Exec("INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, DATAE, VADEM, FK_DESPES) VALUES (1, 0, 100, '2026-03-10', 200.00, 1)");
    // These 70.00 belong to entity 2 through their commitment, and the 9.00 of the next record are
    // dated a day after March ends. Counting either would move the total away from the diary's
    // 200.00.
    Exec("INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, DATAE, VADEM, FK_DESPES) VALUES (2, 0, 101, '2026-03-10', 70.00, 2)");
    Exec("INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, DATAE, VADEM, FK_DESPES) VALUES (3, 0, 100, '2026-04-01', 9.00, 1)");
    // A payment dated on the last day of the month is still inside the period, so the limit is
    // inclusive.
    Exec("INSERT INTO DESPAG (PK_DESPAG, DB, FK_DESPES, DTPAG, VAPAG) VALUES (1, 0, 1, '2026-03-31', 150.00)");
    Linha(3, 1, "622920103", "0", "0", "0", "-200.00");
    Linha(3, 1, "896120000", "0", "0", "0", "-150.00");
    auto confere = [&] {
        tela = {};
        bool flag = true;
        Executa(Pedido(3), Apos([&](TContextoRegras& ctx) {
                    CONFERE_DIARIO_MODULOS(ctx, 3, 0);
                    flag = ctx.TemInconsistencias;
                }));
        return flag;
    };
    EXPECT_FALSE(confere());
    // One real less on the payments account leaves 149.00 against 150.00, while the liquidations
    // still agree at 200.00.
    Exec("UPDATE CONPLA_TCE_MES SET SALDO_FINAL = -149.00 WHERE BALCO = '896120000'");
    EXPECT_TRUE(confere());
    // Seven lines are one message, so the liquidations added nothing and the first line can be
    // expected to be that of the payments.
    ASSERT_EQ(tela.memo.size(), 7u);
    EXPECT_EQ(tela.memo[0], "************* PAGAMENTOS ORÇAMENTÁRIOS -> ERRO NO SALDO FINAL ******************");
    EXPECT_EQ(tela.memo[2], "-> SALDO FINAL NO MÊS 03 DE PAGAMENTOS NO DIÁRIO => 149,00");
    EXPECT_EQ(tela.memo[3], "-> SALDO FINAL EM 31.03.2026 DE PAGAMENTOS NO CONTAS => 150,00");
    EXPECT_EQ(tela.memo[4], "-> DIFERENÇA = 1,00");
}

// The payables totals of the modules: a processed record adds its amount to the processed total, any
// other to the unprocessed one; with the year's commitments counted (December of some states) a budget
// record of the year adds its processed and unprocessed parts. Both blocks show the amounts with their
// signs and set the payables error.
TEST_F(RegrasTeste, DiaryAgainstModulesPayablesByRecordKind) {
    Prepara("MG", 2026, false);
    Conta("632100000", "RP PROCESSADO", "C");
    Conta("631100000", "RP NAO PROCESSADO", "C");
    // This table holds the amounts that the procedure is to return, so that the totals can be
    // worked out by hand without building real commitments.
    Exec("CREATE TABLE APAGAR_TESTE (FICHA INTEGER, APAGAR NUMERIC(14,2), PROCESSADO NUMERIC(14,2), "
         "NPROCESSADO NUMERIC(14,2))");
    // The procedure is replaced by one that returns the rows of the table and ignores its date.
    // The name, the parameter and the output columns have to stay as the check calls them; the
    // date it passes is not tested here.
    Exec("ALTER PROCEDURE CALCULA_APAGAR (DATA VARCHAR(10)) RETURNS (FICHA INTEGER, APAGAR NUMERIC(14,2), "
         "PROCESSADO NUMERIC(14,2), NPROCESSADO NUMERIC(14,2)) AS BEGIN FOR SELECT FICHA, APAGAR, PROCESSADO, "
         "NPROCESSADO FROM APAGAR_TESTE INTO :FICHA, :APAGAR, :PROCESSADO, :NPROCESSADO DO SUSPEND; END");
    // processed, unprocessed (no flag) and a budget record of the year
    Exec("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (1, 0, 40, 1, 'S', '321100000', 'S')");
    Exec("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (2, 0, 41, 1, 'S', '321100000', NULL)");
    // The flag RPROC alone must not make this a processed payable. Being a budget record, with
    // EXTRA 'N', it counts only through the two parts of the year, if at all.
    Exec("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (3, 0, 42, 1, 'N', '339039000', 'S')");
    Exec("INSERT INTO APAGAR_TESTE VALUES (40, 100.00, 0, 0)");
    Exec("INSERT INTO APAGAR_TESTE VALUES (41, 30.00, 0, 0)");
    // The 999.00 still to pay must not enter either total; it is large so that it would stand out.
    // Only 7.00 processed and 5.00 unprocessed can be added.
    Exec("INSERT INTO APAGAR_TESTE VALUES (42, 999.00, 7.00, 5.00)");
    Linha(5, 1, "632100000", "0", "0", "0", "-100.00");
    Linha(5, 1, "631100000", "0", "0", "0", "-30.00");
    auto confere = [&](bool inscricao) {
        tela = {};
        bool erroRestos = false;
        Executa(Pedido(5), Apos([&](TContextoRegras& ctx) {
                    // Setting the switch directly lets a May run count the year's commitments,
                    // without needing December or a particular state.
                    ctx.vInscricaoRestosMes12 = inscricao;
                    CONFERE_DIARIO_MODULOS(ctx, 5, 0);
                    erroRestos = ctx.ERRO_SALDO_RESTOS;
                }));
        return erroRestos;
    };
    // Without the year's commitments the modules give 100.00 processed and 30.00 unprocessed,
    // exactly the two diary balances. A NULL flag therefore counts as unprocessed.
    EXPECT_FALSE(confere(false)) << ::testing::PrintToString(tela.memo);
    EXPECT_TRUE(tela.memo.empty());
    // Now the budget record adds its parts: 100.00 + 7.00 = 107.00 processed and 30.00 + 5.00 =
    // 35.00 unprocessed, so both blocks are written in that order.
    EXPECT_TRUE(confere(true));
    EXPECT_EQ(tela.memo, (std::vector<std::string>{
                             "************* RESTOS A PAGAR PROCESSADOS ->ERRO NO SALDO FINAL ******************",
                             "-> O SALDO FINAL DOS RESTOS A PAGAR PROCESSADOS DO DIÁRIO DEVEM SER IGUAIS AO SALDO APAGAR "
                             "DOS RESTOS A PAGAR PROCESSADOS MAIS O SALDO PROCESSADO APAGAR DOS EMPENHOS DO EXERÍCIO NO "
                             "MÓDULO CONTAS",
                             "-> SALDO FINAL NO MÊS 05 DE RP PROCESSADO DIÁRIO => 100,00",
                             "-> SALDO FINAL EM 31.05.2026 DE RP PROCESSADO CONTAS => 107,00",
                             "-> DIFERENÇA = 7,00",
                             "OBS: Tire o relatório de situação dos restos a pagar em 31.05.2026 no módulo contas e "
                             "confronte com o saldo final da conta 632000000 do balancete do Mês 05",
                             " ",
                             "************* RESTOS A PAGAR NÃO PROCESSADOS -> ERRO NO SALDO FINAL ******************",
                             "-> O SALDO FINAL DOS RESTOS A PAGAR NÃO PROCESSADOS DO DIÁRIO DEVEM SER IGUAIS AO SALDO "
                             "DOS RESTOS A PAGAR NÃO PROCESSADOS DOS EMPENHOS DO MÓDULO CONTAS",
                             "-> SALDO FINAL  NO MÊS 05 DE RP NÃO PROCESSADO DIÁRIO => 30,00",
                             "-> SALDO FINAL EM 31.05.2026 DE RP NÃO PROCESSADO CONTAS => 35,00",
                             "-> DIFERENÇA = 5,00",
                             "OBS: Tire o relatório de situação dos restos a pagar da ficha de RP não processado em "
                             "31.05.2026 no módulo contas e confronte com o saldo final da conta "
                             "631100000/63120000 /63130000 /63170000 do balancete do 05",
                             " "}));
    // a debit balance of the processed payables is shown with its sign, the difference taken on it
    Exec("UPDATE CONPLA_TCE_MES SET SALDO_FINAL = 100.00 WHERE BALCO = '632100000'");
    // The diary amount is the balance with its sign turned round, so a debit of 100.00 becomes
    // -100.00 and the difference is 107.00 - (-100.00) = 207.00. Dropping the sign would have
    // hidden this and given 7.00.
    EXPECT_TRUE(confere(true));
    ASSERT_GE(tela.memo.size(), 5u);
    EXPECT_EQ(tela.memo[2], "-> SALDO FINAL NO MÊS 05 DE RP PROCESSADO DIÁRIO => -100,00");
    EXPECT_EQ(tela.memo[4], "-> DIFERENÇA = 207,00");
}

// The liquidations of the year's chart: up to 2014 account 622910300, later 622920103 and 622920104.
TEST_F(RegrasTeste, DiaryAgainstLiquidationsByTheYearOfTheChart) {
    // The data are the same in both years and only the accounts read from the chart change, so the
    // result depends on the year alone.
    for (int ano : {2014, 2015}) {
        SCOPED_TRACE(ano);
        Prepara("MG", ano, true);
        Conta("622910300", "LIQUIDADO", "C");
        Exec("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (1, 0, 30, 1, 'N')");
        Exec("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FK_DESDIS) VALUES (1, 0, 100, 1)");
        Exec("INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, DATAE, VADEM, FK_DESPES) VALUES (1, 0, 100, '" +
             std::to_string(ano) + "-03-10', 200.00, 1)");
        // The 200.00 stand on the older account. In 2014 they match the liquidation; in 2015 the
        // check reads 622920103 and 622920104, which have no rows, and finds nothing against
        // 200.00.
        Linha(3, 1, "622910300", "0", "0", "0", "-200.00");
        tela = {};
        Executa(Pedido(3), Apos([&](TContextoRegras& ctx) { CONFERE_DIARIO_MODULOS(ctx, 3, 0); }));
        if (ano == 2014) {
            EXPECT_TRUE(tela.memo.empty()) << ::testing::PrintToString(tela.memo);
        } else {
            ASSERT_EQ(tela.memo.size(), 7u);
            EXPECT_EQ(tela.memo[0], "************* LIQUIDAÇÕES -> ERRO NO SALDO FINAL ******************");
            EXPECT_EQ(tela.memo[5], "OBS: Tire o Balancete da Despesa em 31.03.2015 no módulo contas e confronte o valor "
                                    "liquidado com o saldo final das contas 622920103 e 622920104 do balancete de "
                                    "verificação do díario no Mês 03");
        }
    }
}

TEST_F(RegrasTeste, DecemberLeavesOutTheClosingLinesOfZera195) {
    Prepara("MG", 2026, false);
    Conta("631300000", "RP NAO PROCESSADO", "C");
    // No payable is recorded in the modules, so they amount to zero and this balance would be
    // reported in full unless the closing entry is taken out.
    Linha(12, 1, "631300000", "0", "0", "0", "-300.00");
    // Both entries are alike except for the key and the event, so the event name is what decides
    // whether an entry is taken out of the balance.
    auto lanc = [&](int pk, const char* evento, int ie) {
        Exec("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, EMPRESA, UG, BALCO, EVENTO, IE, DATAE, CREDI, DEBIT) VALUES (" +
             std::to_string(pk) + ", 0, 1, 1, '631300000', '" + evento + "', " + std::to_string(ie) +
             ", '2026-12-31', 300.00, 0)");
    };
    lanc(1, "ZERA195", 13);
    // If this entry were taken out as well, 600.00 would be removed from a balance of 300.00 and
    // the check would fail in the other direction.
    lanc(2, "OUTRO", 13);  // not the closing event: stays
    // The general flag starts as true so that the run itself has to bring it to false.
    bool flag = true, erroRestos = false;
    Executa(Pedido(12), Apos([&](TContextoRegras& ctx) {
                CONFERE_DIARIO_MODULOS(ctx, 12, 0);
                flag = ctx.TemInconsistencias;
                erroRestos = ctx.ERRO_SALDO_RESTOS;
            }));
    // 300.00 less the 300.00 of ZERA195: nothing left against the modules' zero
    EXPECT_FALSE(flag);
    EXPECT_FALSE(erroRestos);
}

// The rule is that the financial assets equal the controls minus the commitments. Assets are
// 1,000.00 and the controls 1,500.00, so commitments of 500.00 are what makes it hold.
TEST_F(RegrasTeste, FinancialAssetsOfMtAndTo) {
    struct Caso {
        const char* estado;
        int ano;
        // c1 is the control account that gets the 1,500.00, and k the commitments amount, written
        // without sign.
        const char *c1, *k;
        bool falha;
    };
    // With a control account the year does not read, the controls are zero and the rule cannot
    // hold: 0 - 500.00 in the 2016 case and 0 - 0 in the 2015 one, both against 1,000.00. MG has
    // the same figures as a failing case and stays silent, because the rule is not applied there.
    const Caso casos[] = {{"MT", 2016, "72111000000", "500.00", false},
                          {"MT", 2016, "72111000000", "499.99", true},
                          {"MT", 2016, "72111010000", "500.00", true},   // 2016 reads other codes: C is zero
                          {"MT", 2015, "72111010000", "500.00", false},
                          {"MT", 2015, "72111010000", "499.99", true},
                          {"MT", 2015, "72111000000", "0", true},  // 2015 reads other codes: C is zero
                          {"TO", 2026, "72111000000", "500.00", false},
                          {"MG", 2026, "72111000000", "0", false}};
    for (const Caso& c : casos) {
        Prepara(c.estado, c.ano, false);
        Exec("INSERT INTO CONPLA_TCE (BALCO, TIPO, DB) VALUES ('" + std::string(c.c1) + "', 'A', 0)");
        Exec("INSERT INTO CONPLA_TCE (BALCO, TIPO, DB) VALUES ('82114000000', 'A', 0)");
        Conta("111110101");
        Linha(3, 1, c.c1, "0", "0", "0", "1500.00");
        // Commitments are credit balances, so the minus is put in front here; for the amount "0"
        // the text "-0" is still zero.
        Linha(3, 1, "82114000000", "0", "0", "0", (std::string("-") + c.k).c_str());
        // The "F" marks the balance as financial. The message calls this side ATIVO(1XXX "F").
        Linha(3, 1, "111110101", "0", "0", "0", "1000.00", "F");
        tela = {};
        bool flag = false;
        Executa(Pedido(3), Apos([&](TContextoRegras& ctx) {
                    CONFERE_ATIVO_FINANCEIRO(ctx, 3);
                    flag = ctx.TemInconsistencias;
                }));
        EXPECT_EQ(flag, c.falha) << c.estado << c.ano << c.k;
        // The texts are compared for the one-cent failure of each year only; the other failing
        // cases check just the flag.
        if (c.falha && std::string(c.k) == "499.99" && c.ano == 2016) {
            ASSERT_EQ(tela.memo.size(), 12u);
            EXPECT_EQ(tela.memo[2], "****************************** (ERRO: REGRA APLIC CON43 DE CONFERENCIA DE SALDOS) "
                                    "****************************");
            EXPECT_EQ(tela.memo[7], "ATIVO(1XXX \"F\") = 1.000,00");
            // 1,500.00 - 499.99 = 1,000.01 for the controls side. The next line shows assets minus
            // that side, 1,000.00 - 1,000.01, and keeps the negative sign.
            EXPECT_EQ(tela.memo[8], "(72111000000 + 72112000000 + 72113000000) MENOS (82114000000)  = 1.000,01");
            EXPECT_EQ(tela.memo[9], "DIFERENÇA = -0,01");
            EXPECT_EQ(tela.memo[10], std::string(108, '*'));
        }
        // The layout for 2015 is the same and just the account codes in the texts change. The
        // requirement is split over two memo lines in the middle of the code list, so each half is
        // compared on its own.
        if (c.falha && std::string(c.k) == "499.99" && c.ano == 2015) {
            ASSERT_EQ(tela.memo.size(), 12u);
            EXPECT_EQ(tela.memo[3], "->OS SALDOS DO ATIVO FINANCEIRO(1XXX \"F\") DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                                    "CONTAS(72111010000 + 72111020000 +");
            EXPECT_EQ(tela.memo[4], "72111030000) MENOS O SALDO DA CONTA (82114000000)!");
            EXPECT_EQ(tela.memo[8], "(72111010000 + 72111020000 + 72111030000) MENOS (82114000000)  = 1.000,01");
        }
    }
    // TO: the controls are every 7211 account, the commitments 82114 and 82115 together
    Prepara("TO", 2026, false);
    // 72119990000 is none of the codes that MT adds up, so a match here shows that TO takes the
    // controls by the prefix 7211.
    for (const char* c : {"72119990000", "82114000000", "82115000000"})
        Exec(std::string("INSERT INTO CONPLA_TCE (BALCO, TIPO, DB) VALUES ('") + c + "', 'A', 0)");
    Conta("111110101");
    Linha(3, 1, "72119990000", "0", "0", "0", "1500.00");
    Linha(3, 1, "82114000000", "0", "0", "0", "-300.00");
    // Together the commitments are 300.00 + 199.99 = 499.99, one cent short. If 82115 were
    // ignored, the controls side would read 1.200,00 and not 1.000,01.
    Linha(3, 1, "82115000000", "0", "0", "0", "-199.99");
    Linha(3, 1, "111110101", "0", "0", "0", "1000.00", "F");
    tela = {};
    Executa(Pedido(3), Apos([&](TContextoRegras& ctx) { CONFERE_ATIVO_FINANCEIRO(ctx, 3); }));
    // TO has its own heading and account texts, and the closing row has 109 asterisks where MT has
    // 108.
    EXPECT_EQ(tela.memo, (std::vector<std::string>{
                             "", "",
                             "****************************** (ERRO: REGRA SICAP BV12 DE CONFERENCIA DE SALDOS) "
                             "****************************",
                             "->OS SALDOS DO ATIVO FINANCEIRO(1XXX \"F\") DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                             "CONTAS(7211XXXXXXX",
                             "MENOS O SALDO DA CONTA (82114XXXXXX + 82115XXXXXX)!", "", "SALDO FINAL",
                             "ATIVO(1XXX \"F\") = 1.000,00", "(7211XXXXXX) MENOS (82114XXXXXX + 82115XXXXXX)  = 1.000,01",
                             "DIFERENÇA = -0,01", std::string(109, '*'), " "}));
    EXPECT_EQ(regras->LInconsistencias(), "E");
}

// Each extra-budget record's balance is compared with that of its origin at the period's date, and
// origins with negative balances are listed in a second block. The date helper comes first:
// periods 13 and 14 fall on 31 December, period 0 on 1 January, and the months on their last day.
TEST_F(RegrasTeste, ExtraBudgetRecordsOfSp) {
    EXPECT_EQ(DataFichasExtras(14, 2026), "31.12.2026");
    EXPECT_EQ(DataFichasExtras(13, 2026), "31.12.2026");
    EXPECT_EQ(DataFichasExtras(0, 2026), "01.01.2026");
    EXPECT_EQ(DataFichasExtras(2, 2026), "28.02.2026");
    Prepara("SP", 2026);
    // Entity 3 is marked as incorporated into another, so its records have to be passed over
    // whatever their balance.
    Exec("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, INCORPORADO) VALUES (NULL, 0, 3, 'INCORPORADA', 'S')");
    Exec("INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO_TCE, SALDO) VALUES (1, 0, 15, 1, '218810101', 25.50)");
    Exec("INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO_TCE, SALDO) VALUES (2, 0, 16, 3, '218810101', 9.00)");
    // A balance of zero agrees with an origin of zero, so this record is not listed.
    Exec("INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO_TCE, SALDO) VALUES (3, 0, 17, 1, '218810101', 0)");
    TPedidoInconsistencias p = Pedido(14);
    // The comparison with the origin is asked for through this switch of the request. The same
    // request is used again at the end for MG.
    p.AnaliseOrigemExtra = true;
    Executa(p, Apos([&](TContextoRegras& ctx) { CONFERE_FICHAS_EXTRAS(ctx, 14); }));
    // Only record 15 is left, shown as record/entity with its 25,50 against an origin of zero. The
    // 9.00 of the merged entity do not appear, and with no negative origin the second block is
    // missing as a whole.
    EXPECT_EQ(tela.memo, (std::vector<std::string>{
                             " ", std::string(109, '*'), "Fichas Extras com divergências: ",
                             "A Ficha Extra 15/1 possui saldo final de 25,50 divegente do saldo da Origem Extra 0,00",
                             std::string(109, '*'), " "}));
    EXPECT_EQ(regras->LInconsistencias(), "E");

    // Records whose origin has a negative balance at the date, listed by entity and record, with the
    // advice of the period; a merged entity's never.
    for (int periodo : {13, 14}) {
        SCOPED_TRACE(periodo);
        // The table below is created in both passes, which works only because Prepara leaves an
        // installation without the one from the pass before.
        Prepara("SP", 2026);
        Exec("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, INCORPORADO) VALUES (NULL, 0, 3, 'INCORPORADA', 'S')");
        Exec("CREATE TABLE ORIGEM_TESTE (DATA VARCHAR(10), EXTRA INTEGER, EMPRESA INTEGER, SALDO NUMERIC(14,2))");
        Exec("ALTER PROCEDURE DESPES_SALDO_RETENCAO_EXTRA_F (DATA VARCHAR(10), EXTRA INTEGER, EMPRESA INTEGER) RETURNS "
             "(SALDO NUMERIC(14,2)) AS BEGIN FOR SELECT S.SALDO FROM ORIGEM_TESTE S WHERE S.DATA = :DATA AND S.EXTRA = :EXTRA "
             "AND S.EMPRESA = :EMPRESA INTO :SALDO DO SUSPEND; END");
        Exec("INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO_TCE, SALDO) VALUES (1, 0, 17, 1, '218810101', 0)");
        Exec("INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO_TCE, SALDO) VALUES (2, 0, 15, 1, '218810101', 25.50)");
        Exec("INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO_TCE, SALDO) VALUES (3, 0, 16, 3, '218810101', -2.00)");
        Exec("INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO_TCE, SALDO) VALUES (4, 0, 18, 1, '218810101', 5.00)");
        // Record 15 has two origin rows, 30.00 - 4.50 = 25.50, equal to its balance, yet one of
        // them is negative. Record 17 has -1.00 against 0. Record 18 was negative in November but
        // has 5.00 at the closing date, which agrees. Record 16 is negative but belongs to the
        // merged entity.
        for (const char* o : {"'31.12.2026', 15, 1, 30.00", "'31.12.2026', 15, 1, -4.50", "'31.12.2026', 17, 1, -1.00",
                              "'31.12.2026', 16, 3, -2.00", "'30.11.2026', 18, 1, -5.00", "'31.12.2026', 18, 1, 5.00"})
            Exec(std::string("INSERT INTO ORIGEM_TESTE VALUES (") + o + ")");
        TPedidoInconsistencias q = Pedido(periodo);
        q.AnaliseOrigemExtra = true;
        tela = {};
        Executa(q, Apos([&](TContextoRegras& ctx) { CONFERE_FICHAS_EXTRAS(ctx, periodo); }));
        // The period changes nothing but the menu named in the advice: "Final" for 13 and "Rotina"
        // for 14.
        const std::string menu = periodo == 13 ? "Final" : "Rotina";
        // Record 17 is the only divergence, and it is also negative, so it appears in both blocks.
        // Record 15 appears only in the second. That block is sorted by entity and record, since
        // 17 was inserted before 15 and still comes after it.
        EXPECT_EQ(tela.memo,
                  (std::vector<std::string>{
                      " ", std::string(109, '*'), "Fichas Extras com divergências: ",
                      "A Ficha Extra 17/1 possui saldo final de 0,00 divegente do saldo da Origem Extra -1,00",
                      std::string(109, '*'), " ", " ", std::string(109, '*'), "Fichas Extras com Origem Extra negativa",
                      "Ficha Extra 15 - Entidade: 1", "Ficha Extra 17 - Entidade: 1",
                      "Para verificar e corrigir entre no Menu Lançamento " + menu +
                          " > Verificação e Ajuste de Extras (LANÇAMENTO DE RETENÇÃO)",
                      std::string(109, '*'), " "}));
    }

    // The same diverging record that was reported for SP, with the same request and period, writes
    // nothing in MG, so the state decides whether the check applies.
    Prepara("MG", 2026);
    Exec("INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO_TCE, SALDO) VALUES (1, 0, 15, 1, '218810101', 25.50)");
    tela = {};
    Executa(p, Apos([&](TContextoRegras& ctx) { CONFERE_FICHAS_EXTRAS(ctx, 14); }));
    EXPECT_TRUE(tela.memo.empty());
}

}  // namespace
}  // namespace qvor::monthly::balancete::regras::teste
