// Steps 1 to 6: the pairs of 47.4.3 and of the 47.4.26 family by chart, year and state, the movement rules
// of the commitment and payables accounts by month and state, the commitments of another year and the cash
// against the available-funds control accounts.
#include "FixtureRegras.h"

namespace qvor::monthly::balancete::regras::teste {
namespace {

// Both the head of the expected text built by Par and the filter handed to LinhasCom, so the check
// and its expectation cannot drift apart. The trailing space and the accents belong to the line
// printed.
const char* const kSomatoria = "-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS ";

// The two codes are printed in the order given, so Par("722110300", "822110300") is not the same
// expectation as its reverse. Some pairs start with the 8 account and others with the 7 account,
// and the lists below have to keep that.
std::string Par(const char* a, const char* b) {
    return std::string(kSomatoria) + "'" + a + "','" + b + "' DEVEM SER IDÊNTICOS";
}

TEST_F(RegrasTeste, Step1TestsThePairsOfTheChartYearAndState) {
    // Every account named in an expected pair is here with a balance of its own, so that each pair
    // the step tests differs and prints a line. An account left out would be missing from the
    // data, and its pair would no longer prove which pairs were chosen.
    const std::vector<std::string> codigos = {
        "822110100", "722110100", "822110200", "722110200", "722110300", "822110300", "822110302", "351120200",
        "351120100", "899000000", "799000000", "895000000", "795000000", "896000000", "796000000", "896200000",
        "796200000", "892000000", "792000000", "621000000", "521000000", "522000000", "622000000", "522910000",
        "622910000", "522920000", "622920000", "522930000", "622130000", "700000000", "800000000", "710000000",
        "810000000", "720000000", "820000000", "730000000", "830000000", "740000000", "840000000", "790000000",
        "890000000", "791100000", "891100000", "630000000", "530000000", "891200000", "791200000"};
    // Five pairs in the order in which four of the five cases expect them. The PA 2014 case does
    // not use this block, because it compares 522920000 with 622130000 and not with 622920000.
    const std::vector<std::string> comuns9a23 = {
        Par("892000000", "792000000"), Par("621000000", "521000000"), Par("522000000", "622000000"),
        Par("522910000", "622910000"), Par("522920000", "622920000")};
    // Nine pairs that follow the one against 622130000. Only the last three of them are expected
    // for PA 2014, which is why that case is written out in full.
    const std::vector<std::string> de15a23 = {
        Par("700000000", "800000000"), Par("710000000", "810000000"), Par("720000000", "820000000"),
        Par("730000000", "830000000"), Par("740000000", "840000000"), Par("790000000", "890000000"),
        Par("791100000", "891100000"), Par("630000000", "530000000"), Par("891200000", "791200000")};
    // Joins the blocks in the order given, without sorting or dropping repeats. Both matter: the
    // lists are compared by position, and SP 2023 expects the pair 822110302 and 351120200 twice.
    auto junta = [](std::vector<std::vector<std::string>> partes) {
        std::vector<std::string> r;
        for (auto& p : partes) r.insert(r.end(), p.begin(), p.end());
        return r;
    };
    // The field padrao says whether the entity uses the standard chart and goes to Prepara with
    // the state and the year. The three together select the pairs.
    struct Caso {
        const char* estado;
        int ano;
        bool padrao;
        std::vector<std::string> pares;
    };
    // The lists hold 15 pairs for RS 2016, 16 for SP 2016, 18 for MT 2020, 24 for SP 2023 and 12
    // for PA 2014. The partner of 622130000 is 522930000 in MT and 522920000 in the others, and
    // 822110302 goes with 351120200 in SP but with 351120100 in PA.
    const std::vector<Caso> casos = {
        {"RS", 2016, false, junta({comuns9a23, {Par("522920000", "622130000")}, de15a23})},
        {"SP", 2016, false,
         junta({comuns9a23, {Par("522920000", "622130000")}, de15a23, {Par("822110302", "351120200")}})},
        {"MT", 2020, false,
         junta({{Par("895000000", "795000000"), Par("896000000", "796000000"), Par("896200000", "796200000")},
                comuns9a23, {Par("522930000", "622130000")}, de15a23})},
        {"SP", 2023, true,
         junta({{Par("822110100", "722110100"), Par("822110200", "722110200"), Par("722110300", "822110300"),
                 Par("822110302", "351120200"), Par("899000000", "799000000"), Par("895000000", "795000000"),
                 Par("896000000", "796000000"), Par("896200000", "796200000")},
                comuns9a23, {Par("522920000", "622130000")}, de15a23, {Par("822110302", "351120200")}})},
        {"PA", 2014, true,
         {Par("822110100", "722110100"), Par("822110200", "722110200"), Par("722110300", "822110300"),
          Par("822110302", "351120100"), Par("892000000", "792000000"), Par("621000000", "521000000"),
          Par("522000000", "622000000"), Par("522910000", "622910000"), Par("522920000", "622130000"),
          Par("791100000", "891100000"), Par("630000000", "530000000"), Par("891200000", "791200000")}},
    };
    for (const Caso& c : casos) {
        Prepara(c.estado, c.ano, c.padrao);
        // The balances are stored in month 3, the month the run asks for. They depend on the state
        // and year set by Prepara, which therefore comes first.
        SaldosDistintos(3, codigos);
        ExecutaPassos(Pedido(3), {1});
        // The comparison covers the order as well as the content, so moving a pair within the step
        // fails here even when the same pairs are tested.
        EXPECT_EQ(LinhasCom(kSomatoria), c.pares) << c.estado << " " << c.ano;
        EXPECT_EQ(LinhasCom("************ VALIDAÇÃO: 47.4.3 (IMPEDITIVO) **************").size(), c.pares.size());
        // pair 24 carries its solution text, the others an empty line
        const bool sp = std::string(c.estado) == "SP";
        // Stops the test when the memo is too short, because size() is unsigned and the
        // subtraction below would wrap round to a huge index.
        ASSERT_GE(tela.memo.size(), 2u);
        // The solution text stands one line before the end of the memo. Both SP cases end with the
        // pair 822110302 and 351120200, so the text is expected there; the other three end with
        // 891200000 and 791200000 and leave the line empty.
        EXPECT_EQ(tela.memo[tela.memo.size() - 2],
                  sp ? "SOLUÇÃO: Faça um lançamento independente da execução no evento \"8.R.03-RECLASSIFICAÇÃO DE "
                       "VPD\" creditando a conta 3.5.1.1.2.02.00 e debitando uma das contas do grupo "
                       "3.5.1.3.2.XX.XX o valor da diferença."
                     : "");
        // One differing pair is enough for the result "E"; a run without findings gives "OK".
        EXPECT_EQ(regras->LInconsistencias(), "E");
    }
}

TEST_F(RegrasTeste, Steps2And3RunTheMovementRulesByMonthAndState) {
    struct Caso {
        const char* estado;
        int mes;
        std::vector<std::string> titulos;
    };
    // The string t is the filter for LinhasCom as well as the start of each title, so any title
    // printed by the two steps enters the comparison, including one that is not expected.
    const std::string t = "************ VALIDAÇÃO: ", f = " **************";
    // Months 0 and 15 lie outside the rules and give no title. Month 1 brings 47.4.12, months 5
    // and 12 bring 47.4.14 instead, and month 14 keeps only 47.4.14. The state changes the
    // severity: 47.4.13 in month 1 is IMPEDITIVO in SP and INDICATIVO in RS. A title may occur
    // twice, as 47.4.14 does in SP in month 12.
    const std::vector<Caso> casos = {
        {"SP", 0, {}},
        {"SP", 1, {t + "47.4.6 (IMPEDITIVO)" + f, t + "47.4.7 (IMPEDITIVO)" + f, t + "47.4.12 (IMPEDITIVO)" + f,
                   t + "47.4.13 (IMPEDITIVO)" + f}},
        {"RS", 1, {t + "47.4.6 (IMPEDITIVO)" + f, t + "47.4.7 (IMPEDITIVO)" + f, t + "47.4.12 (IMPEDITIVO)" + f,
                   t + "47.4.13 (INDICATIVO)" + f}},
        {"RS", 5, {t + "47.4.6 (IMPEDITIVO)" + f, t + "47.4.7 (IMPEDITIVO)" + f, t + "47.4.14 (IMPEDITIVO)" + f,
                   t + "47.4.13 (INDICATIVO)" + f, t + "47.4.14 (INDICATIVO)" + f}},
        {"SP", 12, {t + "47.4.6 (IMPEDITIVO)" + f, t + "47.4.7 (IMPEDITIVO)" + f, t + "47.4.14 (IMPEDITIVO)" + f,
                    t + "47.4.14 (IMPEDITIVO)" + f}},
        {"SP", 14, {t + "47.4.14 (IMPEDITIVO)" + f}},
        {"SP", 15, {}},
    };
    for (const Caso& c : casos) {
        // The balances go into the same month as the request. For months 0 and 15 the empty list
        // therefore comes from the month itself and not from a lack of movements.
        Prepara(c.estado, 2026, true);
        SaldosDistintos(c.mes, {"522920101", "522920102", "522920103", "531700000", "532700000"});
        ExecutaPassos(Pedido(c.mes), {2, 3});
        EXPECT_EQ(LinhasCom(t), c.titulos) << c.estado << " " << c.mes;
    }
    // the labels and lists of the month-5 run
    Prepara("RS", 2026, true);
    // With only these two accounts, the 5229 accounts have no movement and 47.4.6 and 47.4.7 list
    // nothing, which leaves three lists. SaldosDistintos gives its first account 10, so 531700000
    // shows 10,00 here; in the run above it was fourth in the list.
    SaldosDistintos(5, {"531700000", "532700000"});
    ExecutaPassos(Pedido(5), {2, 3});
    EXPECT_EQ(LinhasCom("->"),
              (std::vector<std::string>{
                  "->O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO CONTAS="
                  "'531700000','532700000'",
                  "->O MOVIMENTO DE DEBITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO CONTAS="
                  "'531700000','532700000'",
                  "->O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE FEVEREIRO AO 14º CONTAS="
                  "'531700000','532700000'"}));
    // The same account comes up three times, once for each list: credit, debit and credit again.
    // Its debit and its credit are both 10, so only the word before the amount tells the movements
    // apart.
    EXPECT_EQ(LinhasCom("531700000  =>"),
              (std::vector<std::string>{"531700000  =>CREDITO= 10,00 CONTA", "531700000  =>DEBITO= 10,00 CONTA",
                                        "531700000  =>CREDITO= 10,00 CONTA"}));
}

// Rules 47.4.6 and 47.4.7 test the accounts of the year's chart: before 2015 the 52291 accounts, from
// 2015 the 52292 ones (whose movements an earlier year's run does not look at).
TEST_F(RegrasTeste, Step2TakesTheCommitmentAccountsOfTheYear) {
    // These are the full labels up to the equals sign; the account list is appended in quotes,
    // with commas and no spaces.
    const std::string credito = "->O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO CONTAS=";
    const std::string debito = "->O MOVIMENTO DE DEBITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO CONTAS=";
    struct Caso {
        int ano;
        std::vector<std::string> linhas;
    };
    // The first two accounts of each chart are tested for credit and the third for debit. The
    // amounts follow the position in the SaldosDistintos list in steps of 10: 522910100 is first
    // and has 10,00, 522920103 is sixth and has 60,00.
    const std::vector<Caso> casos = {
        {2014, {credito + "'522910100','522910200'", "522910100  =>CREDITO= 10,00 CONTA", "522910200  =>CREDITO= 20,00 CONTA",
                debito + "'522910900'", "522910900  =>DEBITO= 30,00 CONTA"}},
        {2015, {credito + "'522920101','522920102'", "522920101  =>CREDITO= 40,00 CONTA", "522920102  =>CREDITO= 50,00 CONTA",
                debito + "'522920103'", "522920103  =>DEBITO= 60,00 CONTA"}},
    };
    for (const Caso& c : casos) {
        Prepara("RS", c.ano, true);
        // Both charts get movements in both years, so a run that read the accounts of the wrong
        // chart would print extra lines and fail.
        SaldosDistintos(1, {"522910100", "522910200", "522910900", "522920101", "522920102", "522920103"});
        ExecutaPassos(Pedido(1), {2});
        std::vector<std::string> linhas;
        // Keeps the labels and the account lines in memo order and drops titles and blank lines.
        // The call rfind(x, 0) == 0 is true only when the line starts with x.
        for (const std::string& l : tela.memo)
            if (l.rfind("->", 0) == 0 || l.rfind("5229", 0) == 0) linhas.push_back(l);
        EXPECT_EQ(linhas, c.linhas) << c.ano;
    }
}

TEST_F(RegrasTeste, Step4ListsCommitmentsOfAnotherYearWhateverTheMonth) {
    struct Caso {
        int ano;
        std::vector<std::string> linhas;
    };
    const std::string h21 =
        "--------------------------VALIDAÇÃO 47.4.21 (IMPEDITIVO)------------------------------------------------";
    const std::string h22 =
        "--------------------------VALIDAÇÃO 47.4.22 (IMPEDITIVO)------------------------------------------------";
    // In 2026 the two postings of commitment 77 give two equal lines, as the step lists postings
    // and does not merge them. In 2014 the 52292 and 62292 accounts are not looked at, so the
    // heading of 47.4.21 is absent and only commitment 79 on 622910200 remains.
    const std::vector<Caso> casos = {
        {2026,
         {h21, "ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA 522920101-EMISSÃO DE "
               "EMPENHO: EMP N.77 ANO_DOC:2025",
          "ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA 522920101-EMISSÃO DE "
          "EMPENHO: EMP N.77 ANO_DOC:2025",
          h22, "ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA 622920101 E 622920102 "
               "-EMPENHO EMITIDO: EMP N.78 ANO_DOC:2024"}},
        {2014,
         {h22, "ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA 622910100 E 622910200 "
               "-EMPENHO EMITIDO: EMP N.79 ANO_DOC:2013"}},
    };
    for (const Caso& c : casos) {
        Prepara("SP", c.ano, true);
        // Fixes the arguments that are the same in all postings. What varies is what the step
        // selects by: account, year of the commitment and entity, plus the date, which must make
        // no difference within the year.
        auto lanca = [&](const char* balco, const char* ndoc, int anoDoc, int ug, const char* data) {
            Lanca(balco, ndoc, std::to_string(anoDoc), data, "1", "0", 1, ug);
        };
        const std::string ano = std::to_string(c.ano), ant = std::to_string(c.ano - 1);
        // The date text is a temporary, and its c_str() stays valid only until the end of this
        // statement, so lanca must not keep the pointer.
        lanca("522920101", "77", c.ano - 1, 1, (ano + "-02-03").c_str());  // another month than the run's
        lanca("522920101", "77", c.ano - 1, 1, (ano + "-03-03").c_str());
        lanca("522920101", "80", c.ano, 1, (ano + "-03-03").c_str());      // this year's
        lanca("522920101", "81", c.ano - 1, 2, (ano + "-03-03").c_str());  // another entity's
        // Two years back instead of one: the rule is that the year differs from the current one,
        // not that it is the year before.
        lanca("622920102", "78", c.ano - 2, 1, (ano + "-03-03").c_str());
        lanca("622910200", "79", c.ano - 1, 1, (ano + "-03-03").c_str());
        ExecutaPassos(Pedido(3), {4});
        // The whole memo is compared, so commitments 80 and 81 are shown to be absent as well.
        EXPECT_EQ(tela.memo, c.linhas) << c.ano;
    }
    // outside the standard chart the step does not run
    Prepara("SP", 2026, false);
    // A 2020 commitment in a 2026 run, on an account that the cases above report, so the empty
    // memo is due to the chart setting.
    Lanca("522920101", "1", "2020", "2026-03-01", "1", "0");
    ExecutaPassos(Pedido(3), {4});
    EXPECT_TRUE(tela.memo.empty());
}

TEST_F(RegrasTeste, Step5ComparesCashWithTheAvailableFundsControlUpTo2017) {
    struct Caso {
        int ano, mes;
        const char* caixaInicial;
        std::vector<std::string> titulos;
    };
    const std::string t = "************ VALIDAÇÃO: ", f = " **************";
    // The opening control balances are -100 and -50, so opening cash of 150.00 agrees and 150.01
    // raises 47.4.23, as INDICATIVO in month 1 and IMPEDITIVO in month 4. The closing ones are
    // -100 and -40, or 140 against cash of 150, so 47.4.24 comes up in each 2017 case. The same
    // data in 2018 gives nothing.
    const std::vector<Caso> casos = {
        {2017, 1, "150.00", {t + "47.4.24 (IMPEDITIVO)" + f}},
        {2017, 1, "150.01", {t + "47.4.23 (INDICATIVO)" + f, t + "47.4.24 (IMPEDITIVO)" + f}},
        {2017, 4, "150.01", {t + "47.4.23 (IMPEDITIVO)" + f, t + "47.4.24 (IMPEDITIVO)" + f}},
        {2018, 4, "150.01", {}},
    };
    for (const Caso& c : casos) {
        Prepara("SP", c.ano, true);
        for (const char* conta : {"892110000", "892210000", "111000000"}) ContaRegra(conta, {});
        // After the account come the opening balance, the credit, the debit and the closing
        // balance. Credit balances are negative, so agreement means that cash and control cancel
        // out.
        Linha(c.mes, 1, "892110000", "-100.00", "0", "0", "-100.00");
        Linha(c.mes, 1, "892210000", "-50.00", "0", "0", "-40.00");
        Linha(c.mes, 1, "111000000", c.caixaInicial, "0", "0", "150.00");
        ExecutaPassos(Pedido(c.mes), {5});
        EXPECT_EQ(LinhasCom(t), c.titulos) << c.ano << " " << c.mes;
    }
    // The memo now holds the last case, 2018, in which the step prints nothing.
    EXPECT_EQ(LinhasCom("->"), std::vector<std::string>{});
}

TEST_F(RegrasTeste, Step6TestsTheFamilyPairsByYear) {
    // Holds the accounts of all the years at once, so the titles that appear depend on the year
    // and not on which accounts have data.
    const std::vector<std::string> codigos = {"522100000", "822110100", "522920000", "822110104", "522910000",
                                              "630000000", "891200000", "631900000", "891220400", "632900000",
                                              "891210300", "896200000", "896220400", "896210300", "632200000",
                                              "896210200", "631400000", "896220300"};
    struct Caso {
        int ano;
        std::vector<std::string> titulos;
    };
    auto t = [](const char* r) { return std::string("************ VALIDAÇÃO: ") + r + " (IMPEDITIVO) **************"; };
    // 47.4.26 is tested in 2014 and 2017 but no longer in 2022. By 2022 the rules 47.4.32a and
    // 47.4.34a stand in for 47.4.32 and 47.4.34, and 2023 adds 47.4.34b ahead of 47.4.32b.
    const std::vector<Caso> casos = {
        {2014, {t("47.4.26"), t("47.4.28"), t("47.4.30"), t("47.4.32"), t("47.4.34")}},
        {2017, {t("47.4.26"), t("47.4.28"), t("47.4.30"), t("47.4.32"), t("47.4.34")}},
        {2022, {t("47.4.28"), t("47.4.30"), t("47.4.32a"), t("47.4.34a")}},
        {2023, {t("47.4.28"), t("47.4.30"), t("47.4.32a"), t("47.4.34a"), t("47.4.34b"), t("47.4.32b")}},
    };
    for (const Caso& c : casos) {
        Prepara("RS", c.ano, true);
        SaldosDistintos(3, codigos);
        ExecutaPassos(Pedido(3), {6});
        EXPECT_EQ(LinhasCom("************ VALIDAÇÃO: "), c.titulos) << c.ano;
        // The pair of 47.4.28 is second here, after that of 47.4.26, and starts from 522910000.
        if (c.ano == 2014) {
            EXPECT_EQ(LinhasCom(kSomatoria)[1], Par("522910000", "822110104"));
        }
        // Without 47.4.26 the pair of 47.4.28 moves up to index 0, and it now starts from
        // 522920000.
        if (c.ano == 2023) {
            EXPECT_EQ(LinhasCom(kSomatoria)[0], Par("522920000", "822110104"));
        }
    }
}

}  // namespace
}  // namespace qvor::monthly::balancete::regras::teste
