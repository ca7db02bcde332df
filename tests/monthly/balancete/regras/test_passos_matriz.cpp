// Steps 7 to 11: the January appropriation accounts for an entity of the opening, the 53x against 63x
// groups by year, the year-end zero of 531100000/532100000 by state, the retentions by parameter, state
// and month, and the balance-matrix identities of SP with their forms by year and month.
#include "FixtureRegras.h"

namespace qvor::monthly::balancete::regras::teste {
namespace {

// The step needs month 1 and an entity marked 'S' for the opening; the last two cases each break
// one of these conditions. The number of the validation changes between 2021 and 2022, while the
// text checked below is the same in both.
TEST_F(RegrasTeste, Step7RunsInJanuaryForAnEntityOfTheOpening) {
    struct Caso {
        int ano, mes;
        const char* abertura;  // TABEMPRESA.ABERTURA_DIARIO of entity 1
        std::vector<std::string> titulos;
    };
    const std::vector<Caso> casos = {
        {2026, 1, "S", {"************ VALIDAÇÃO: 47.4.39 (IMPEDITIVO) **************"}},
        {2022, 1, "S", {"************ VALIDAÇÃO: 47.4.39 (IMPEDITIVO) **************"}},
        {2021, 1, "S", {"************ VALIDAÇÃO: 47.4.40 (IMPEDITIVO) **************"}},
        {2026, 1, "N", {}},
        {2026, 2, "S", {}},
    };
    for (const Caso& c : casos) {
        Prepara("SP", c.ano, true);
        Exec(std::string("UPDATE TABEMPRESA SET ABERTURA_DIARIO = '") + c.abertura + "' WHERE EMPRESA = 1");
        Exec("INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA) VALUES (1, 0, 10, 1)");
        // Both accounts exist, but only 522100000 gets a balance row, and that row is zero. The
        // data therefore breaks the rule in every case, and the silent cases depend on the flag or
        // the month alone.
        ContaRegra("522100000", {});
        ContaRegra("622100000", {});
        Linha(c.mes, 1, "522100000", "0", "0", "0", "0");
        ExecutaPassos(Pedido(c.mes), {7});
        EXPECT_EQ(LinhasCom("************"), c.titulos) << c.ano << " " << c.mes << " " << c.abertura;
        if (!c.titulos.empty()) {
            // The index is read only when a title is expected, since the memo may be empty in the
            // other cases.
            EXPECT_EQ(tela.memo[1], "->O SALDO FINAL DAS SEGUINTES CONTAS NÃO PODE SER ZERO NO MES DE JANEIRO "
                                    "CONTAS='522100000','622100000'");
        }
    }
}

// Each year has its own pairs of groups. 2022 adds 632600000 and 532600000 to the first pair, and
// 631500000, 631600000, 531300000 and 531600000 to the second; 2023 puts 631800000 in the place of
// 631500000. The validation numbers also change between 2021 and 2022.
TEST_F(RegrasTeste, Step8ComparesThePayablesGroupsOfTheYear) {
    struct Caso {
        int ano;
        std::vector<std::string> linhas;
    };
    const std::string m = "-> MOVIMENTO DE SALDO_FINAL DAS SEGUINTES CONTAS ",
                      i = " DEVEM SER IGUAIS AO SALDO_FINAL DAS SEGUINTES CONTAS ";
    const std::vector<Caso> casos = {
        {2021,
         {"************ VALIDAÇÃO: 47.4.42 (IMPEDITIVO) **************",
          m + "'632100000','632200000','632700000','632900000'" + i + "'532100000','532200000','532700000'",
          "************ VALIDAÇÃO: 47.4.44 (IMPEDITIVO) **************",
          m + "'631100000','631200000','631300000','631400000','631700000','631900000'" + i +
              "'531100000','531200000','531700000'"}},
        {2022,
         {"************ VALIDAÇÃO: 47.4.40 (IMPEDITIVO) **************",
          m + "'632100000','632200000','632600000','632700000','632900000'" + i +
              "'532100000','532200000','532600000','532700000'",
          "************ VALIDAÇÃO: 47.4.42 (IMPEDITIVO) **************",
          m + "'631100000','631200000','631300000','631400000','631500000','631600000','631700000','631900000'" + i +
              "'531100000','531200000','531300000','531600000','531700000'"}},
        {2023,
         {"************ VALIDAÇÃO: 47.4.40 (IMPEDITIVO) **************",
          m + "'632100000','632200000','632600000','632700000','632900000'" + i +
              "'532100000','532200000','532600000','532700000'",
          "************ VALIDAÇÃO: 47.4.42 (IMPEDITIVO) **************",
          m + "'631100000','631200000','631300000','631400000','631800000','631600000','631700000','631900000'" + i +
              "'531100000','531200000','531300000','531600000','531700000'"}},
    };
    for (const Caso& c : casos) {
        Prepara("RS", c.ano, false);
        // The accounts receive 10, 20 and so on, in the order given. One account of each 63x group
        // has a balance and the 53x accounts have none, so both comparisons must fail and print
        // their texts.
        SaldosDistintos(3, {"631100000", "632100000"});
        ExecutaPassos(Pedido(3), {8});
        auto linhas = LinhasCom("************");
        for (auto& l : LinhasCom("-> MOVIMENTO")) linhas.push_back(l);
        // The table holds title, text, title, text, but the lines above are collected as both
        // titles and then both texts. The expected lines are put in that same order.
        std::vector<std::string> esperadas = {c.linhas[0], c.linhas[2], c.linhas[1], c.linhas[3]};
        EXPECT_EQ(linhas, esperadas) << c.ano;
    }
}

// Whether the rule runs depends on state, year and month. SP checks December and not month 13; RO
// checks December in 2024 but month 13 in 2025; MT still checks in 2015 and no longer in 2016. The
// cases around each change keep these limits fixed.
TEST_F(RegrasTeste, Step9ChecksTheYearEndByState) {
    struct Caso {
        const char* estado;
        int ano, mes;
        const char* rotulo;  // nullptr: the rule does not run
    };
    const Caso casos[] = {
        {"SP", 2026, 12, "->O SALDO FINAL DAS SEGUINTES CONTAS DEVE SER ZERO NO MES DE DEZEMBRO CONTAS='531100000','532100000'"},
        {"SP", 2026, 13, nullptr},
        {"RO", 2025, 12, nullptr},
        {"RO", 2025, 13, "->O SALDO FINAL DAS SEGUINTES CONTAS DEVE SER ZERO NO MES 13 CONTAS='531100000','532100000'"},
        {"RO", 2024, 12, "->O SALDO FINAL DAS SEGUINTES CONTAS DEVE SER ZERO NO MES DE DEZEMBRO CONTAS='531100000','532100000'"},
        {"MT", 2016, 12, nullptr},
        {"MT", 2015, 12, "->O SALDO FINAL DAS SEGUINTES CONTAS DEVE SER ZERO NO MES DE DEZEMBRO CONTAS='531100000','532100000'"},
    };
    for (const Caso& c : casos) {
        Prepara(c.estado, c.ano, false);
        // Only 531100000 gets a balance, of 10. The label names both accounts, but the detail must
        // list just the one that is not zero.
        SaldosDistintos(c.mes, {"531100000"});
        ExecutaPassos(Pedido(c.mes), {9});
        if (c.rotulo) {
            EXPECT_EQ(tela.memo, (std::vector<std::string>{"************ VALIDAÇÃO: 47.4.45 (IMPEDITIVO) **************",
                                                           c.rotulo, "531100000  =>SALDO_FINAL= 10,00 CONTA", " "}))
                << c.estado << c.ano << " " << c.mes;
        }
        else
            EXPECT_TRUE(tela.memo.empty()) << c.estado << c.ano << " " << c.mes;
    }
}

// Without PAG_RET_EXTRA set to 'S' nothing is compared, whether the parameter is 'N' or absent. SP
// skips month 0 in 2019 and checks it in 2021. MT adds the APLIC rule in March 2020, but not in
// month 0 nor in 2021, and runs neither rule in 2026.
TEST_F(RegrasTeste, Step10ComparesRetentionsUnderTheParameter) {
    struct Caso {
        const char* estado;
        int ano, mes;
        const char* parametro;  // PAG_RET_EXTRA; nullptr: none
        std::vector<std::string> titulos;
    };
    // The 47.4.52 title has two forms: this framed one, expected for 2019, and the bare text used
    // in the later years. The loop below compares whole lines, so each case also fixes the form.
    const std::string t52 = "************************ VALIDAÇÃO: 47.4.52 (IMPEDITIVO) **************************";
    const std::string des = "************************ VALIDAÇÃO APLIC: DES 36-05 (IMPEDITIVO) **************************";
    const std::vector<Caso> casos = {
        {"SP", 2019, 3, "S", {t52}},
        {"SP", 2019, 0, "S", {}},
        {"SP", 2021, 0, "S", {"47.4.52 (IMPEDITIVO)"}},
        {"SP", 2024, 3, "S", {"47.4.52 (IMPEDITIVO)"}},
        {"SP", 2024, 3, "N", {}},
        {"SP", 2024, 3, nullptr, {}},
        {"MT", 2020, 0, "S", {"47.4.52 (IMPEDITIVO)"}},
        {"MT", 2020, 3, "S", {"47.4.52 (IMPEDITIVO)", des}},
        {"MT", 2021, 3, "S", {"47.4.52 (IMPEDITIVO)"}},
        {"MT", 2026, 3, "S", {}},
    };
    for (const Caso& c : casos) {
        Prepara(c.estado, c.ano, false);
        if (c.parametro) Parametro("CONTAS", "PAG_RET_EXTRA", c.parametro);
        SaldosDistintos(c.mes, {"218810100", "21881010000", "82113020000"});
        ExecutaPassos(Pedido(c.mes), {10});
        std::vector<std::string> titulos;
        for (const auto& l : tela.memo)
            if (l == t52 || l == des || l == "47.4.52 (IMPEDITIVO)") titulos.push_back(l);
        EXPECT_EQ(titulos, c.titulos) << c.estado << c.ano << " " << c.mes;
    }
    Prepara("SP", 2024, false);
    Parametro("CONTAS", "PAG_RET_EXTRA", "S");
    // The balances are 10 and 20, in the order of the list. The memo shows the difference without
    // a sign, as 10,00, although the first side is the smaller one.
    SaldosDistintos(3, {"218810100", "899510000"});
    ExecutaPassos(Pedido(3), {10});
    EXPECT_EQ(tela.memo, (std::vector<std::string>{
                             "47.4.52 (IMPEDITIVO)",
                             "O saldo final dos Códigos Contábeis 2188_01xx e 899510000 devem ser iguais.",
                             "->218810100,218820100,218830100,218840100,218850100 => SALDO_FINAL=10,00",
                             "->899510000 => SALDO_FINAL=20,00", "->DIFERENÇA = 10,00",
                             "OBS: Verifique se a movimentação contábil das contas 2188_01xx se são correspondentes a "
                             "movimentação da 8995xx.",
                             " "}));
    // the control account of the retentions changes in 2023
    struct CasoControle {
        int ano;
        const char* linha;
    };
    // Both control accounts have a balance, 20 for 895510000 and 30 for 899510000, so the printed
    // line shows which one the year reads.
    const CasoControle controles[] = {{2020, "->895510000 => SALDO_FINAL=20,00"},
                                      {2022, "->895510000 => SALDO_FINAL=20,00"},
                                      {2023, "->899510000 => SALDO_FINAL=30,00"}};
    for (const CasoControle& c : controles) {
        Prepara("SP", c.ano, false);
        Parametro("CONTAS", "PAG_RET_EXTRA", "S");
        SaldosDistintos(3, {"218810100", "895510000", "899510000"});
        ExecutaPassos(Pedido(3), {10});
        EXPECT_EQ(LinhasCom("->89"), std::vector<std::string>{c.linha}) << c.ano;
    }
}

// Covers the five identities that SP runs from 2020 on, the different number of the second one in
// January, and 47.4.58, which joins them in month 13. Month 14, the year 2019 and the state RS
// must give no title at all.
TEST_F(RegrasTeste, Step11RunsTheMatrixIdentitiesOfTheYearAndMonth) {
    auto t = [](const char* r) {
        return std::string("************************ VALIDAÇÃO: ") + r + " (IMPEDITIVO) **************************";
    };
    struct Caso {
        const char* estado;
        int ano, mes;
        std::vector<std::string> titulos;
    };
    const std::vector<Caso> casos = {
        {"SP", 2021, 1, {t("47.4.56-a"), t("47.4.60-b"), t("47.4.56-c"), t("47.4.56-d"), t("47.4.57")}},
        {"SP", 2021, 3, {t("47.4.56-a"), t("47.4.56-b"), t("47.4.56-c"), t("47.4.56-d"), t("47.4.57")}},
        {"SP", 2020, 3, {t("47.4.56-a"), t("47.4.56-b"), t("47.4.56-c"), t("47.4.56-d"), t("47.4.57")}},
        {"SP", 2026, 3, {t("47.4.56-a"), t("47.4.56-b"), t("47.4.56-c"), t("47.4.56-d"), t("47.4.57")}},
        {"SP", 2022, 1, {t("47.4.56-a"), t("47.4.60-b"), t("47.4.56-c"), t("47.4.56-d"), t("47.4.57")}},
        {"SP", 2026, 13,
         {t("47.4.56-a"), t("47.4.56-b"), t("47.4.56-c"), t("47.4.56-d"), t("47.4.57"),
          "************ VALIDAÇÃO: 47.4.58 (IMPEDITIVO) **************"}},
        {"SP", 2026, 14, {}},
        {"SP", 2019, 3, {}},
        {"RS", 2026, 3, {}},
    };
    for (const Caso& c : casos) {
        Prepara(c.estado, c.ano, false);
        // The two arrays are read by the same index, so an account and its value must keep the
        // same position. The values all differ, which makes the sides of an identity unequal and
        // lets a printed balance point to its account.
        const char* contas[] = {"622130300", "896110000", "821120000", "821130100", "821130200", "532700000", "531700000"};
        const char* valores[] = {"10.00", "70.00", "20.00", "30.00", "40.00", "50.00", "60.00"};
        for (size_t i = 0; i < std::size(contas); ++i) {
            ContaRegra(contas[i], {});
            Linha(c.mes, 1, contas[i], "0", "0", "0", valores[i]);
        }
        ExecutaPassos(Pedido(c.mes), {11});
        EXPECT_EQ(LinhasComTrecho("VALIDAÇÃO"), c.titulos) << c.estado << c.ano << " " << c.mes;
        // The two deducted accounts have no balance here, so the full 70,00 of 896110000 remains.
        if (c.ano == 2021 && c.mes == 3) {
            EXPECT_EQ(LinhasCom("->896110000"),
                      std::vector<std::string>{"->896110000 MENOS O SALDO DE 896120000,896190000 => SALDO_FINAL=70,00"});
        }
        // In January 2021 the second identity compares 622130300 directly with 896110000. January
        // 2022 has the same title, but compares 622920103 and 622920105 with that account.
        if (c.ano == 2021 && c.mes == 1) {
            EXPECT_EQ(LinhasCom("-> MOVIMENTO")[1], "-> MOVIMENTO DE SALDO_FINAL DAS SEGUINTES CONTAS 622130300 DEVEM "
                                                    "SER IGUAIS AO SALDO_FINAL DAS SEGUINTES CONTAS 896110000");
        }
        // the groups compared, and what is deducted from them, by year and month
        const std::string m = "-> MOVIMENTO DE SALDO_FINAL DAS SEGUINTES CONTAS ",
                          i = " DEVEM SER IGUAIS AO SALDO_FINAL DAS SEGUINTES CONTAS ";
        const bool sp = std::string(c.estado) == "SP";
        if (sp && c.ano == 2026 && c.mes == 3) {
            EXPECT_EQ(LinhasCom("-> MOVIMENTO"),
                      (std::vector<std::string>{m + "622130300" + i + "622920103,622920105",
                                                m + "622920103,622920105" + i + "896110000",
                                                m + "821120000" + i + "631100000,631200000,622130100,622130200",
                                                m + "821130100" + i + "632100000,631300000,631800000,622130300",
                                                m + "821130200,821130300" + i +
                                                    "218810000,218820000,218830000,218840000,218850000"}));
            // The pair 622920103,622920105 is the right side of the first identity and the left
            // side of the second, so its line with the deduction of 622920104 comes twice. None of
            // the three has a balance, hence 0,00.
            EXPECT_EQ(LinhasComTrecho(" MENOS O SALDO DE "),
                      (std::vector<std::string>{"->622920103,622920105 MENOS O SALDO DE 622920104 => SALDO_FINAL=0,00",
                                                "->622920103,622920105 MENOS O SALDO DE 622920104 => SALDO_FINAL=0,00",
                                                "->896110000 MENOS O SALDO DE 896120000,896190000 => SALDO_FINAL=70,00"}));
        }
        // The fourth identity uses 631500000 here and 631800000 in 2026, the same exchange that
        // step 8 makes in 2023.
        if (sp && c.ano == 2022 && c.mes == 1) {
            EXPECT_EQ(LinhasCom("-> MOVIMENTO"),
                      (std::vector<std::string>{m + "622130300" + i + "622920103,622920105",
                                                m + "622920103,622920105" + i + "896110000",
                                                m + "821120000" + i + "631100000,631200000,622130100,622130200",
                                                m + "821130100" + i + "632100000,631300000,631500000,622130300",
                                                m + "821130200,821130300" + i +
                                                    "218810000,218820000,218830000,218840000,218850000"}));
        }
        // In 2020 the first identity has 622920103 alone, and the second again starts from
        // 622130300. The assertion stops the test before the indexes if fewer than two lines were
        // written.
        if (sp && c.ano == 2020 && c.mes == 3) {
            ASSERT_GE(LinhasCom("-> MOVIMENTO").size(), 2u);
            EXPECT_EQ(LinhasCom("-> MOVIMENTO")[0], m + "622130300" + i + "622920103");
            EXPECT_EQ(LinhasCom("-> MOVIMENTO")[1], m + "622130300" + i + "896110000");
        }
        // In month 13 the fourth identity no longer includes 622130300 on its right side, while
        // March 2026 still does.
        if (c.mes == 13) {
            EXPECT_EQ(LinhasCom("-> MOVIMENTO")[3], "-> MOVIMENTO DE SALDO_FINAL DAS SEGUINTES CONTAS 821130100 DEVEM "
                                                    "SER IGUAIS AO SALDO_FINAL DAS SEGUINTES CONTAS "
                                                    "632100000,631300000,631800000");
        }
    }
}

}  // namespace
}  // namespace qvor::monthly::balancete::regras::teste
