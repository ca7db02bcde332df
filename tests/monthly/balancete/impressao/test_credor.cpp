// The current-account detail of the printed trial balance on a test installation: the period window with
// its dates, the entity part of each type, the kinds by audit system, the empty form with the detail off
// and the refusals.
#include <map>
#include <tuple>

#include "FixtureImpressao.h"
#include "shell/RotinasGerais.h"

using namespace qvor;
using namespace qvor::monthly::balancete;

namespace {

struct Valores {
    double inicial = 0, debit = 0, credi = 0, final = 0;
};
using Chave = std::tuple<std::string, int, std::string>;  // BALCO, UG, CORRENTE

class CredorBalancete : public test::FixtureImpressao {
protected:
    std::map<Chave, Valores> Detalhe() {
        std::map<Chave, Valores> r;
        db::MemTable& c = credor->cdsCredor;
        c.ClearFilter();
        auto v = [&c](const char* f) { return c.FieldByName(f).IsNull() ? 0.0 : c.FieldByName(f).AsDecimal().ToDouble(); };
        for (c.First(); !c.Eof(); c.Next())
            r[{c.FieldByName("BALCO").AsString(), c.FieldByName("UG").AsInteger(), c.FieldByName("CORRENTE").AsString()}] =
                {v("SALDO_INICIAL"), v("DEBIT"), v("CREDI"), v("SALDO_FINAL")};
        return r;
    }
    void Diario() {
        Linha(1, "218810101", "2026-01-01", "0", "500.00", 1);   // opening
        Linha(1, "218810101", "2026-01-10", "200.00", "0");
        Linha(1, "218810101", "2026-02-03", "0", "80.00");
        Linha(2, "218810101", "2026-01-15", "0", "40.00");
        Linha(1, "111110201", "2026-01-20", "300.00", "0");
        Linha(1, "621200000", "2026-01-25", "0", "70.00");
    }
};

const std::string kAcme = "ACME LTDA COD:7 TP:01 111";

TEST_F(CredorBalancete, DetailOffOpensTheFourDatasetsEmpty) {
    Instala("GO");
    Diario();
    credor->FILTRAR_DETALHE = false;
    ASSERT_EQ(credor->CARREGA_SQL_CREDOR("1", 1, kTipoIsolado, false, "", ""), TSituacaoCredor::Carregado);
    for (db::Dataset* d : std::initializer_list<db::Dataset*>{&credor->SqlCredor, &credor->SQLCredorSaldoInicial,
                                                             &credor->SQLCREDORMOV, &credor->sqlCredorSaldo,
                                                             &credor->cdsCredor}) {
        EXPECT_TRUE(d->IsOpen()) << d->Name();
        EXPECT_TRUE(d->IsEmpty()) << d->Name();
    }
    EXPECT_FALSE(credor->cdsCredor.Filtered());
}

TEST_F(CredorBalancete, JanuaryOpeningCoversTheLinesBeforeTheSecond) {
    Instala("GO");
    Diario();
    credor->FILTRAR_DETALHE = true;
    ASSERT_EQ(credor->CARREGA_SQL_CREDOR("1", 1, kTipoIsolado, false, "", ""), TSituacaoCredor::Carregado);
    // the detail starts narrowed to no line, for the report's band to pick its own
    EXPECT_TRUE(credor->cdsCredor.IsEmpty());
    const auto d = Detalhe();
    ASSERT_TRUE(d.count({"218810101", 1, kAcme})) << credor->TextoCredor();
    const Valores& v = d.at({"218810101", 1, kAcme});
    EXPECT_DOUBLE_EQ(v.inicial, -500.0);
    EXPECT_DOUBLE_EQ(v.debit, 200.0);
    EXPECT_DOUBLE_EQ(v.credi, 0.0);
    EXPECT_DOUBLE_EQ(v.final, -300.0);
    // entity 2's line and February's are not the isolated January's
    EXPECT_FALSE(d.count({"218810101", 2, kAcme}));
    const Chave banco{"111110201", 1, "BANCO:001 AG:1234 CONTA:9999-9 (MOVIMENTO)"};
    ASSERT_TRUE(d.count(banco)) << credor->TextoCredor();
    EXPECT_DOUBLE_EQ(d.at(banco).debit, 300.0);
    const Chave receita{"621200000", 1, "1112 IPTU"};
    ASSERT_TRUE(d.count(receita));
    EXPECT_DOUBLE_EQ(d.at(receita).credi, 70.0);
    EXPECT_DOUBLE_EQ(d.at(receita).final, -70.0);
    EXPECT_TRUE(credor->FiltraCredor("218810101", 1, "P"));
    EXPECT_EQ(credor->cdsCredor.RecordCount(), 1);
}

TEST_F(CredorBalancete, ThirteenthPeriodTakesTheDayAfterTheFinalClosing) {
    Instala("GO");
    Diario();
    Linha(1, "218810101", "2026-12-31", "0", "0", 34);
    credor->FILTRAR_DETALHE = true;
    ASSERT_EQ(credor->CARREGA_SQL_CREDOR("1", 13, kTipoIsolado, false, "", ""), TSituacaoCredor::Carregado);
    const TJanelaCredor j = credor->JanelaPeriodo(13, 2026, 1);
    EXPECT_EQ(j.D1, db::EncodeDate(2027, 1, 1));
    EXPECT_EQ(j.D2, db::EncodeDate(2027, 1, 1));
    const Valores v = Detalhe().at({"218810101", 1, kAcme});
    EXPECT_DOUBLE_EQ(v.inicial, -380.0);
    EXPECT_DOUBLE_EQ(v.final, -380.0);
    EXPECT_DOUBLE_EQ(v.debit, 0.0);
    EXPECT_DOUBLE_EQ(v.credi, 0.0);
}

TEST_F(CredorBalancete, ConsolidatedShowsEntityZeroSummed) {
    Instala("GO");
    Diario();
    credor->FILTRAR_DETALHE = true;
    ASSERT_EQ(credor->CARREGA_SQL_CREDOR("", 1, kTipoConsolidado, false, "", "2188"), TSituacaoCredor::Carregado);
    const auto d = Detalhe();
    ASSERT_EQ(d.size(), 1u);   // the account prefix keeps the creditors' account only
    const auto& [chave, v] = *d.begin();
    EXPECT_EQ(std::get<1>(chave), 0);
    EXPECT_DOUBLE_EQ(v.inicial, -500.0);
    EXPECT_DOUBLE_EQ(v.credi, 40.0);
    EXPECT_DOUBLE_EQ(v.final, -340.0);
}

TEST_F(CredorBalancete, RjFrom2022TakesPensionInvestmentsIntoTheBankBranch) {
    Instala("RJ", 2022);
    Linha(1, "114110101", "2022-01-05", "90.00", "0");
    credor->FILTRAR_DETALHE = true;
    ASSERT_EQ(credor->CARREGA_SQL_CREDOR("1", 1, kTipoIsolado, false, "", ""), TSituacaoCredor::Carregado);
    const auto d = Detalhe();
    bool achou = false;
    for (const auto& [k, v] : d)
        if (std::get<0>(k) == "114110101") {
            achou = true;
            EXPECT_EQ(std::get<2>(k).rfind("BANCO:", 0), 0u) << std::get<2>(k);
            EXPECT_DOUBLE_EQ(v.debit, 90.0);
        }
    EXPECT_TRUE(achou) << credor->TextoCredor();
}

TEST_F(CredorBalancete, RefusalsAndStopsLoadNothing) {
    Instala("GO");
    Diario();
    credor->FILTRAR_DETALHE = true;
    // a typed entity that is not a number: a message before any statement
    EXPECT_EQ(credor->CARREGA_SQL_CREDOR("1 OR 1=1", 1, kTipoIsolado, false, "", ""), TSituacaoCredor::Recusado);
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_NE(dialogos.Ultimo().texto.find("Código de entidade inválido"), std::string::npos);
    EXPECT_FALSE(credor->SqlCredor.IsOpen());
    // period 14 without a closing entry while 82114 holds a balance
    Linha(1, "821140000", "2026-06-30", "0", "10.00", 4);
    EXPECT_EQ(credor->CARREGA_SQL_CREDOR("1", 14, kTipoIsolado, false, "", ""), TSituacaoCredor::Interrompido);
    EXPECT_EQ(dialogos.Ultimo().texto,
              "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o balancete!");
    EXPECT_FALSE(credor->cdsCredor.IsOpen());
    EXPECT_FALSE(credor->SQLCREDORMOV.IsOpen());
    // a fiscal year that is not a number is the conversion error, not a window of year 20
    Exec("UPDATE CADCLI SET MEXER = '20X6'");
    dm->QrCliente.Close();
    EXPECT_THROW(credor->CARREGA_SQL_CREDOR("1", 1, kTipoIsolado, false, "", ""), shell::ErroConversao);
    EXPECT_FALSE(credor->SqlCredor.IsOpen());
}

// The period window: start and end dates and the entry classes of each period, with a final-closing entry on
// 31 December and the accumulated year's MES15 parameter set to "34" for entity 2 only.
TEST_F(CredorBalancete, PeriodWindowDatesAndEntryClasses) {
    Instala("GO");
    Linha(1, "218810101", "2026-12-31", "0", "0", 34);
    Exec("INSERT INTO CONPLA_TCE_MES_CONFIG (UG, MES, PARAMETRO, VALOR) VALUES (2, 15, 'MES15', '34')");
    Exec("INSERT INTO CONPLA_TCE_MES_CONFIG (UG, MES, PARAMETRO, VALOR) VALUES (1, 14, 'MES15', '34')");
    struct Caso {
        int periodo;
        long long entidade;
        int d1[3], d2[3];
        const char* ie;
    };
    const Caso casos[] = {
        {0, 1, {2026, 1, 1}, {2026, 1, 1}, " AND IE<32 "},     {1, 1, {2026, 1, 2}, {2026, 1, 31}, " AND IE<32 "},
        {2, 1, {2026, 2, 1}, {2026, 2, 28}, " AND IE<32 "},    {12, 1, {2026, 12, 1}, {2026, 12, 31}, " AND IE<32 "},
        {13, 1, {2027, 1, 1}, {2027, 1, 1}, " AND IE<32 "},    {14, 1, {2027, 1, 1}, {2027, 1, 1}, " AND IE<=33  "},
        {15, 1, {2026, 1, 2}, {2027, 1, 1}, " AND (IE<=32) "}, {15, 2, {2026, 1, 2}, {2027, 1, 1}, " AND (IE<=34) "},
    };
    for (const Caso& c : casos) {
        const TJanelaCredor j = credor->JanelaPeriodo(c.periodo, 2026, c.entidade);
        ASSERT_TRUE(j.valida) << c.periodo;
        EXPECT_EQ(j.D1, db::EncodeDate(c.d1[0], c.d1[1], c.d1[2])) << c.periodo << "/" << c.entidade;
        EXPECT_EQ(j.D2, db::EncodeDate(c.d2[0], c.d2[1], c.d2[2])) << c.periodo << "/" << c.entidade;
        EXPECT_EQ(j.IE, c.ie) << c.periodo << "/" << c.entidade;
    }
}

// An isolated trial balance of an entity sharing its court code with the client shows every such entity's
// lines under the client's own entity; the final-balance query takes the accounts not chosen for detail too.
TEST_F(CredorBalancete, SameCourtCodeUnderTheClientsEntityAndFinalBalanceOfEveryAccount) {
    Instala("GO");
    Diario();
    Exec("UPDATE TABEMPRESA SET CODMURAVE = '10' WHERE EMPRESA IN (1, 2)");
    Exec("DELETE FROM BALANCETE_DETALHA WHERE BALCO = '111110201'");
    bal->CALCULA_MESMO_CODMURAVE = true;
    bal->CODMURAVE = "10";
    credor->FILTRAR_DETALHE = true;
    ASSERT_EQ(credor->CARREGA_SQL_CREDOR("2", 2, kTipoIsolado, false, "", "2188"), TSituacaoCredor::Carregado);
    const auto d = Detalhe();
    ASSERT_EQ(d.size(), 1u);
    const auto& [chave, v] = *d.begin();
    EXPECT_EQ(chave, (Chave{"218810101", 1, kAcme}));
    EXPECT_DOUBLE_EQ(v.inicial, -340.0);   // entity 1's -300 and entity 2's -40 before February
    EXPECT_DOUBLE_EQ(v.credi, 80.0);

    ASSERT_EQ(credor->CARREGA_SQL_CREDOR("1", 2, kTipoIsolado, false, "", ""), TSituacaoCredor::Carregado);
    bool banco = false;
    db::Query& saldo = credor->sqlCredorSaldo;
    for (saldo.First(); !saldo.Eof(); saldo.Next()) banco = banco || saldo.FieldByName("BALCO").AsString() == "111110201";
    EXPECT_TRUE(banco);
    for (const auto& [k, val] : Detalhe()) EXPECT_NE(std::get<0>(k), "111110201");
}

// MT's bank accounts: TAG 55, and 55 or 80 from 2022.
TEST_F(CredorBalancete, MtBankAccountsTakeTag80From2022) {
    for (int ano : {2021, 2022}) {
        Instala("MT", ano);
        Exec("UPDATE CONPLA_TCE SET TAG = 80 WHERE BALCO = '111110201'");
        Linha(1, "111110201", std::to_string(ano) + "-01-20", "300.00", "0");
        credor->FILTRAR_DETALHE = true;
        ASSERT_EQ(credor->CARREGA_SQL_CREDOR("1", 1, kTipoIsolado, false, "", ""), TSituacaoCredor::Carregado);
        bool achou = false;
        for (const auto& [k, v] : Detalhe()) achou = achou || std::get<0>(k) == "111110201";
        EXPECT_EQ(achou, ano >= 2022) << ano;
        TearDown();
    }
}

// Without a final-closing entry and with a zero balance of 82114 up to class 32, the day after the closing
// is 1 January of the next year (the accumulated year then takes every class up to 34).
TEST_F(CredorBalancete, WithoutFinalClosingAZeroBalanceOf82114TakesTheNextFirstOfJanuary) {
    Instala("GO");
    Diario();
    for (int periodo : {13, 14, 15}) {
        const TJanelaCredor j = credor->JanelaPeriodo(periodo, 2026, 1);
        ASSERT_TRUE(j.valida) << periodo;
        EXPECT_EQ(j.D2, db::EncodeDate(2027, 1, 1)) << periodo;
        EXPECT_EQ(j.D1, periodo == 15 ? db::EncodeDate(2026, 1, 2) : db::EncodeDate(2027, 1, 1)) << periodo;
    }
    EXPECT_EQ(credor->JanelaPeriodo(15, 2026, 1).IE, " AND (IE<=34) ");
    EXPECT_TRUE(dialogos.Pedidos().empty());
}

// A consolidated detail of a group without entities says so and covers every entity.
TEST_F(CredorBalancete, GroupWithoutEntitiesIsToldAndEveryEntityCounts) {
    Instala("GO");
    Diario();
    credor->FILTRAR_DETALHE = true;
    ASSERT_EQ(credor->CARREGA_SQL_CREDOR("", 1, kTipoConsolidado, true, "99", "2188"), TSituacaoCredor::Carregado);
    EXPECT_EQ(dialogos.Ultimo().texto.rfind("Nenhuma Empresa foi Encontrada Nesse Grupo!", 0), 0u);
    const auto d = Detalhe();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_DOUBLE_EQ(d.begin()->second.credi, 40.0);   // entity 2's January line counts
}

}  // namespace
