// The trial balance computed into CONPLA_TCE_MES on a test installation: rows and amounts per level,
// periods and types, stops and refusals, the same-court-code computation and the session log.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "DataModules/UCadCli.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"
#include "platform/db/Decimal.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"

using namespace qvor;
using namespace qvor::monthly::balancete;

namespace {

// A row of CONPLA_TCE_MES as text: UG, BALCO, ISF, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL.
using Linha = std::tuple<int, std::string, std::string, std::string, std::string, std::string, std::string>;

// Keeps what the computation reports so that a test can check texts, maximum and positions
// afterwards.
class ProgressoGravado : public IProgressoBalancete {
public:
    void Texto(const std::string& t) override { textos.push_back(t); }
    void Maximo(int m) override { maximo = m; }
    void Posicao(int p) override { posicoes.push_back(p); }
    std::vector<std::string> textos;
    std::vector<int> posicoes;
    // Starts at -1, so a run that never calls Maximo can be told from one that reports 0.
    int maximo = -1;
};

// The six levels above 111110101 under the mask 9.9.9.9.9.99.99: five of one digit, then one of
// two, padded with zeros to nine digits. 111110102 has the same ancestors.
const std::vector<std::string> kAncestrais = {"100000000", "110000000", "111000000", "111100000", "111110000",
                                              "111110100"};

// Tests write register, chart and journal rows through fx, run the computation with Calcula and
// read CONPLA_TCE_MES back with Linhas. All of them share the one connection of inst, so rows and
// session variables left by a run are visible to the next step of the same test. Messages go to
// dialogos, which also gives the scripted answers.
class Balancete : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<test::TestInstallation>();
        fx = std::make_unique<test::FixtureBalancete>(inst->Fiscal());
    }
    void TearDown() override {
        // cadcli was built on the connection owned by inst, so it is released before inst.
        cadcli.reset();
        inst.reset();
    }
    db::Connection& Con() { return inst->Fiscal(); }
    datamodules::TCadCli& CadCli() {
        // Created on first use, which comes after the test has written its client and entities,
        // and then reused by the later computations of that test.
        if (!cadcli) cadcli = std::make_unique<datamodules::TCadCli>(Con(), 0);
        return *cadcli;
    }
    // The fixture of the year: analytic 111110101 of entity 1 with "F" and "P" lines in January.
    void FixtureJaneiro() {
        fx->Cliente("MG").Entidade(1, "PREFEITURA", "10").Entidade(2, "CAMARA", "20").ContaAnalitica("111110101");
        // The two amounts are debit and credit, and the closing balance is opening + debit -
        // credit. For "F" in January that is 100.00 + 50.00 - 20.00 = 130.00, the entry of 1
        // January being the opening balance; "P" gives 0 - 5.00 = -5.00.
        fx->Lancamento(1, "111110101", "F", "100.00", "0", "2026-01-01", 1)
            .Lancamento(1, "111110101", "F", "50.00", "0", "2026-01-15", 1)
            .Lancamento(1, "111110101", "F", "0", "20.00", "2026-01-15", 1)
            .Lancamento(1, "111110101", "P", "0", "5.00", "2026-01-10", 1);
    }
    TResultadoBalancete Calcula(int mes, int tipo, const std::string& entidade, bool verifica = false,
                                IProgressoBalancete& progresso = SemProgresso()) {
        // A new module per call, so nothing kept in its fields passes from one run to the next;
        // only the database, the session and the shared CadCli do.
        TDmBalanceteMURAVE bal(Con(), CadCli());
        TPedidoBalancete p;
        p.mes = mes;
        p.tipo = tipo;
        p.entidade = entidade;
        p.verificaMesmoCodigo = verifica;
        return bal.CALCULA_BALANCETE(p, progresso);
    }
    std::vector<Linha> Linhas(int mes) {
        db::Query q(Con());
        // The order matches the first three fields of Linha, so results can be compared with a
        // sorted vector. There is no filter on DB: a row of another partition would be read too
        // and fail the check in the loop.
        q.SetSQL("SELECT UG, BALCO, ISF, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL, PK_CONPLA_TCE_MES, DB "
                 "FROM CONPLA_TCE_MES WHERE MES = :MES ORDER BY UG, BALCO, ISF");
        q.ParamByName("MES").SetInteger(mes);
        q.Open();
        std::vector<Linha> r;
        // Amounts are turned into text with two decimals, so "130.00" is compared exactly and not
        // as a floating-point number.
        auto v = [&q](const char* c) { return db::Decimal::FromDouble(q.FieldByName(c).AsFloat(), 2).ToString(); };
        for (q.First(); !q.Eof(); q.Next()) {
            EXPECT_GT(q.FieldByName("PK_CONPLA_TCE_MES").AsInt64(), 0);
            EXPECT_EQ(q.FieldByName("DB").AsInteger(), 0);
            r.emplace_back(q.FieldByName("UG").AsInteger(), q.FieldByName("BALCO").AsString(),
                           q.FieldByName("ISF").AsString(), v("SALDO_INICIAL"), v("CREDI"), v("DEBIT"), v("SALDO_FINAL"));
        }
        return r;
    }
    int Conta(const std::string& sql) {
        db::Query q(Con());
        q.SetSQL(sql);
        q.Open();
        // Reads the first column of the first row, so the statement has to return one, as SELECT
        // COUNT(*) does.
        return q.FieldAt(0).AsInteger();
    }
    std::string Contexto(const std::string& nome) {
        db::Query q(Con());
        // USER_SESSION variables belong to the database attachment, so this must run on the same
        // connection as the computation. A variable that was never set comes back as "<null>",
        // which keeps it apart from an empty value.
        q.SetSQL("SELECT RDB$GET_CONTEXT('USER_SESSION', :N) FROM RDB$DATABASE");
        q.ParamByName("N").SetString(nome);
        q.Open();
        return q.FieldAt(0).IsNull() ? "<null>" : q.FieldAt(0).AsString();
    }
    // A row of an earlier computation, to see what a run deletes and what it leaves.
    void LinhaAntiga(int mes, int ug, const std::string& balco) {
        db::Query q(Con());
        // The key goes in as -1, yet Linhas expects a key above zero for these rows too, so the
        // tests rely on the database assigning the real one on insert.
        q.SetSQL("INSERT INTO CONPLA_TCE_MES (PK_CONPLA_TCE_MES, DB, MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, "
                 "SALDO_FINAL, ISF) VALUES (-1, 0, :MES, :UG, :BALCO, 1, 0, 0, 1, '-')");
        q.ParamByName("MES").SetInteger(mes);
        q.ParamByName("UG").SetInteger(ug);
        q.ParamByName("BALCO").SetString(balco);
        q.ExecSQL();
    }
    bool TemLinha(int mes, int ug, const std::string& balco) {
        // Goes through Linhas, so the key and partition checks also run on each row of the month.
        for (const Linha& l : Linhas(mes))
            if (std::get<0>(l) == ug && std::get<1>(l) == balco) return true;
        return false;
    }

    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<test::FixtureBalancete> fx;
    std::unique_ptr<datamodules::TCadCli> cadcli;
    ui::ApresentadorRoteirizado dialogos;
    // Built from dialogos and therefore declared after it; it is destroyed first.
    ui::ApresentadorTemporario apresentador{dialogos};
};

// Expected rows of one entity: the given analytic rows plus six ancestors with the same totals.
// This holds only if all the analytic accounts lie under kAncestrais, because the totals are not
// worked out here but passed in.
std::vector<Linha> Esperadas(int ug, const std::vector<Linha>& analiticas, const std::string& si, const std::string& cr,
                             const std::string& db, const std::string& sf) {
    std::vector<Linha> r;
    for (const std::string& a : kAncestrais) r.emplace_back(ug, a, "-", si, cr, db, sf);
    r.insert(r.end(), analiticas.begin(), analiticas.end());
    // Tuple order is UG, BALCO, ISF and then the amounts, the same as the ORDER BY in Linhas.
    std::sort(r.begin(), r.end());
    return r;
}

TEST_F(Balancete, JanuaryGivesOneRowPerIndicatorAndOnePerAncestor) {
    FixtureJaneiro();
    // Lines that must not count: another entity, another partition.
    fx->Lancamento(2, "111110101", "F", "7.00", "0", "2026-01-05", 1);
    // The builder keeps the partition until it is changed, so it is set back to 0 for later
    // entries.
    fx->Particao(1).Lancamento(1, "111110101", "F", "999.00", "0", "2026-01-05", 1).Particao(0);

    // An ancestor sums both indicators and carries "-": opening 100.00, credit 20.00 + 5.00 =
    // 25.00, debit 50.00, closing 130.00 - 5.00 = 125.00.
    const auto esperadas = Esperadas(1,
                                     {{1, "111110101", "F", "100.00", "20.00", "50.00", "130.00"},
                                      {1, "111110101", "P", "0.00", "5.00", "0.00", "-5.00"}},
                                     "100.00", "25.00", "50.00", "125.00");
    // The same period of the same entity in another partition is not deleted.
    Con().ExecuteImmediate("INSERT INTO CONPLA_TCE_MES (PK_CONPLA_TCE_MES, DB, MES, UG, BALCO, ISF) "
                           "VALUES (-1, 1, 1, 1, '111110101', 'F')");
    auto r = Calcula(1, kTipoIsolado, "1");
    ASSERT_EQ(r.situacao, TSituacaoBalancete::Calculado) << r.mensagem;
    // Two indicator rows and six ancestors.
    EXPECT_EQ(r.linhasGravadas, 8);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE DB = 1"), 1);
    // Removed before Linhas is called, which expects partition 0 in each row it reads.
    Con().ExecuteImmediate("DELETE FROM CONPLA_TCE_MES WHERE DB = 1");
    EXPECT_EQ(Linhas(1), esperadas);

    // A second run replaces the rows with the same ones.
    ASSERT_TRUE(Calcula(1, kTipoIsolado, "1").Calculado());
    EXPECT_EQ(Linhas(1), esperadas);

    // The opening period has the 1 January line as its movement.
    ASSERT_TRUE(Calcula(0, kTipoIsolado, "1").Calculado());
    // Seven rows here: "P" has no entry on 1 January and so gets no row. The 100.00 that opens
    // January is a debit movement in period 0.
    EXPECT_EQ(Linhas(0), Esperadas(1, {{1, "111110101", "F", "0.00", "0.00", "100.00", "100.00"}}, "0.00", "0.00",
                                   "100.00", "100.00"));
    EXPECT_EQ(dialogos.Quantidade(), 0u);
}

TEST_F(Balancete, IndicatorFallsBackToTheChartAndThenToDash) {
    // Neither account's entries carry an indicator. The first takes "P" from the chart, the second
    // has none there and gets "-".
    fx->Cliente("MG").Entidade(1, "PREFEITURA").ContaAnalitica("111110101", "P").ContaAnalitica("111110102");
    fx->Lancamento(1, "111110101", "", "10.00", "0", "2026-02-03")
        .Lancamento(1, "111110102", "", "0", "3.50", "2026-02-04")
        .Lancamento(1, "999999999", "F", "8.00", "0", "2026-02-04");  // not in the chart: no row
    ASSERT_TRUE(Calcula(2, kTipoIsolado, "1").Calculado());
    const auto l = Linhas(2);
    ASSERT_EQ(l.size(), 8u);
    // The ancestor holds 10.00 - 3.50 = 6.50; the 8.00 posted to the account outside the chart
    // must not show up in it.
    EXPECT_EQ(l[0], Linha(1, "100000000", "-", "0.00", "3.50", "10.00", "6.50"));
    EXPECT_EQ(l[6], Linha(1, "111110101", "P", "0.00", "0.00", "10.00", "10.00"));
    EXPECT_EQ(l[7], Linha(1, "111110102", "-", "0.00", "3.50", "0.00", "-3.50"));
}

TEST_F(Balancete, ProgressSessionLogAndScreenLock) {
    FixtureJaneiro();
    // Records, for every inserted row, the session log switch and the tables left out of the log.
    Con().ExecuteImmediate("CREATE TABLE VISTO_LOG (LIGADO VARCHAR(5), FORA VARCHAR(200))");
    // The trigger runs inside the computation's own session, so it sees the variables as they are
    // at the moment of each insert, not as they are after the run.
    Con().ExecuteImmediate(
        "CREATE TRIGGER TVISTO_LOG FOR CONPLA_TCE_MES BEFORE INSERT AS BEGIN "
        "INSERT INTO VISTO_LOG VALUES (RDB$GET_CONTEXT('USER_SESSION', 'SESSION_LOG'), "
        "RDB$GET_CONTEXT('USER_SESSION', 'SESSION_EXCEPT_TABLES')); END");
    TDmBalanceteMURAVE bal(Con(), CadCli());
    std::vector<bool> bloqueio;
    // The callback is set on the module, so this test builds its own instead of using Calcula.
    bal._BloquearFunc = [&](bool b) { bloqueio.push_back(b); };
    ProgressoGravado prog;
    TPedidoBalancete p;
    p.mes = 1;
    p.entidade = "1";
    ASSERT_TRUE(bal.CALCULA_BALANCETE(p, prog).Calculado());

    // Exactly two calls, false and then true, so the lock state is switched once at each end of
    // the run.
    EXPECT_EQ(bloqueio, (std::vector<bool>{false, true}));
    ASSERT_GE(prog.textos.size(), 4u);
    EXPECT_EQ(prog.textos.front(), "Iniciando cálculos");
    EXPECT_EQ(prog.textos[1], "Buscando saldo");
    EXPECT_EQ(prog.textos[2], "Calculando saldo");
    EXPECT_EQ(prog.textos.back(), "Salvando...");
    // The 100% text has to come right before "Salvando...", so the percentage reaches its end
    // before the rows are saved.
    EXPECT_EQ(prog.textos[prog.textos.size() - 2], "Calculando saldo: 100%");
    EXPECT_EQ(prog.maximo, 2);  // two statement rows: the "F" and the "P" path
    EXPECT_LE(prog.posicoes.size(), 101u);

    // All eight inserts must happen with the log off and the table on the exception list; the
    // second count shows that there were no others.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VISTO_LOG WHERE LIGADO = 'N' AND FORA CONTAINING ';CONPLA_TCE_MES;'"), 8);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VISTO_LOG"), 8);
    // Both settings have to be undone after the run, or later work on this connection would go
    // unlogged.
    EXPECT_EQ(Contexto("SESSION_LOG"), "S");
    EXPECT_EQ(Contexto("SESSION_EXCEPT_TABLES").find("CONPLA_TCE_MES"), std::string::npos);
}

TEST_F(Balancete, ProgressMovesInHundredthsOnABiggerChart) {
    // 300 generated accounts with 3000 journal entries give far more rows than 100, so positions
    // cannot be reported row by row.
    fx->Cliente("MG").Entidade(1, "PREFEITURA").PlanoGerado(300).DiarioGerado(3000, 300, 1);
    ProgressoGravado prog;
    ASSERT_TRUE(Calcula(3, kTipoIsolado, "1", false, prog).Calculado());
    EXPECT_GE(prog.maximo, 300);  // 300 accounts, most with both indicators
    EXPECT_GE(prog.posicoes.size(), 99u);
    EXPECT_LE(prog.posicoes.size(), 101u);
    EXPECT_LE(prog.posicoes.back(), prog.maximo);
    // The last position may fall short of the maximum by up to a fiftieth, since the steps are
    // rounded: with a maximum of 300 it must be at least 294.
    EXPECT_GE(prog.posicoes.back(), prog.maximo - prog.maximo / 50);
}

// One stop of the computation. nome labels the trace, and the value "chart" also makes the loop
// damage the chart before the run and repair it after.
struct CasoParada {
    const char* nome;
    int mes;
    const char* mensagem;
};

TEST_F(Balancete, StopsShowTheirMessageAndKeepTheEarlierRows) {
    const CasoParada casos[] = {
        {"chart", 3,
         "É necessário atualizar o plano de contas! Entre no módulo de prestação de contas Murave, no menu plano de "
         "contas, opção atualizar plano, e efetue a atualização! "},
        {"13", 13, "Não foi encontrado nenhum lançamento de encerramento! Portanto não será possível calcular o balancete!"},
        {"14", 14, "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o balancete!"},
        {"15", 15,
         "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o balancete "
         "acumulado! Finalize o diário na data que deseja tirar o relatório acumulado até a data informada!"},
    };
    FixtureJaneiro();
    // Adds an account with a March credit of 40.00, while the journal has no entry of class 32 or
    // 34. ConsolidatedAsksForEntitiesWithoutRows, which lacks this account, computes period 14
    // without a finalization.
    fx->ContaAnalitica("821140101").Lancamento(1, "821140101", "", "0", "40.00", "2026-03-01", 1);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (std::string(c.nome) == "chart") Con().ExecuteImmediate("UPDATE CONPLA_TCE SET N1 = NULL WHERE BALCO = '821140101'");
        // One earlier row in the period. Finding exactly one afterwards shows that the stop
        // neither deleted it nor wrote new ones.
        LinhaAntiga(c.mes, 1, "111110101");
        // Empties the record so that the count of one below belongs to this case alone.
        dialogos.Limpa();
        auto r = Calcula(c.mes, kTipoIsolado, "1");
        EXPECT_EQ(r.situacao, TSituacaoBalancete::Interrompido);
        EXPECT_EQ(r.mensagem, c.mensagem);
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        EXPECT_EQ(dialogos.Ultimo().texto, c.mensagem);
        EXPECT_EQ(dialogos.Ultimo().tipo, ui::TipoDialogo::Informacao);
        EXPECT_EQ(Linhas(c.mes).size(), 1u);
        // Restores the level code; otherwise the following cases could stop at the chart message
        // and not reach their own.
        if (std::string(c.nome) == "chart") Con().ExecuteImmediate("UPDATE CONPLA_TCE SET N1 = '800000000' WHERE BALCO = '821140101'");
    }
}

TEST_F(Balancete, ClosingPeriodsUseTheFinalizationDate) {
    FixtureJaneiro();
    fx->Lancamento(1, "111110101", "F", "0", "30.00", "2026-12-30", 32)    // closing entry
        .Lancamento(1, "111110101", "F", "0", "1.00", "2026-12-30", 34)    // finalization
        .Lancamento(1, "111110101", "F", "2.00", "0", "2026-12-31", 1);    // after the finalization date
    ASSERT_TRUE(Calcula(13, kTipoIsolado, "1").Calculado());
    // Opening: ordinary entries up to 30.12 (125 + the F part only); movement: the class 32 entry of 30.12.
    auto l13 = Linhas(13);
    ASSERT_EQ(l13.size(), 8u);
    // 100.00 + 50.00 - 20.00 opens at 130.00, and the closing entry takes 30.00. The 2.00 of 31
    // December lies after the finalization date and stays out.
    EXPECT_EQ(l13[6], Linha(1, "111110101", "F", "130.00", "30.00", "0.00", "100.00"));
    ASSERT_TRUE(Calcula(14, kTipoIsolado, "1").Calculado());
    auto l14 = Linhas(14);
    // Period 14 starts where 13 ended, at 100.00, and moves only the finalization entry of 1.00.
    EXPECT_EQ(l14[6], Linha(1, "111110101", "F", "100.00", "1.00", "0.00", "99.00"));

    // Period 15: No leaves out the class 34 entries and stores "32"; Yes takes them and stores "34".
    dialogos.Responde(ui::ResultadoModal::Nao);
    ASSERT_TRUE(Calcula(15, kTipoIsolado, "1").Calculado());
    EXPECT_EQ(dialogos.Ultimo().texto, "Considerar os lançamentos de encerramento no relatório?");
    // The opening is the 1 January balance. Credits are the January 20.00 plus the closing 30.00;
    // the finalization entry is left out.
    EXPECT_EQ(Linhas(15)[6], Linha(1, "111110101", "F", "100.00", "50.00", "50.00", "100.00"));
    auto valor = [&] {
        db::Query q(Con());
        q.SetSQL("SELECT VALOR FROM CONPLA_TCE_MES_CONFIG WHERE UG = 1 AND MES = 15 AND PARAMETRO = 'MES15'");
        q.Open();
        // Still one record after the second run, so the stored answer is replaced and not added
        // again.
        EXPECT_EQ(q.RecordCount(), 1);
        return q.FieldAt(0).AsString();
    };
    EXPECT_EQ(valor(), "32");
    dialogos.Responde(ui::ResultadoModal::Sim);
    ASSERT_TRUE(Calcula(15, kTipoIsolado, "1").Calculado());
    // With Yes the 1.00 of the finalization joins the credits: 20.00 + 30.00 + 1.00 = 51.00,
    // closing at 99.00.
    EXPECT_EQ(Linhas(15)[6], Linha(1, "111110101", "F", "100.00", "51.00", "50.00", "99.00"));
    EXPECT_EQ(valor(), "34");
}

// The bounds of the closing periods: an ordinary entry dated on the finalization day counts in the
// opening balance, one dated after it does not; without a finalization the year's end stands in.
TEST_F(Balancete, ClosingPeriodBoundsAroundTheFinalizationDay) {
    // A period with the expected amounts of the analytic row. resposta has an effect only where
    // the period is kMesAcumulado; in the others it just fills the field.
    struct Caso {
        int mes;
        ui::ResultadoModal resposta;  // to the period-15 question
        const char* si;
        const char* cr;
        const char* db;
        const char* sf;
    };
    // The cut-off is 31 December, so both ordinary December entries count: 100.00 + 7.00 + 2.00 =
    // 109.00. The closing entry of the 30th is not in the movement of 13, but it lowers the
    // opening of 14 to 79.00.
    const Caso semFinalizacao[] = {
        {13, ui::ResultadoModal::Nao, "109.00", "0.00", "0.00", "109.00"},
        {14, ui::ResultadoModal::Nao, "79.00", "0.00", "0.00", "79.00"},
        {15, ui::ResultadoModal::Nao, "100.00", "30.00", "9.00", "79.00"},
    };
    // The cut-off moves to 30 December: the 7.00 of that day counts and the 2.00 of the next does
    // not, giving 107.00. The closing entry is now the movement of 13, and 14 opens at 77.00.
    const Caso comFinalizacao[] = {
        {13, ui::ResultadoModal::Nao, "107.00", "30.00", "0.00", "77.00"},
        {14, ui::ResultadoModal::Nao, "77.00", "1.00", "0.00", "76.00"},
        {15, ui::ResultadoModal::Nao, "100.00", "30.00", "7.00", "77.00"},
        {15, ui::ResultadoModal::Sim, "100.00", "31.00", "7.00", "76.00"},
    };
    fx->Cliente("MG").Entidade(1, "PREFEITURA").ContaAnalitica("111110101");
    fx->Lancamento(1, "111110101", "F", "100.00", "0", "2026-01-01", 1)
        .Lancamento(1, "111110101", "F", "7.00", "0", "2026-12-30", 1)     // ordinary, on the finalization day
        .Lancamento(1, "111110101", "F", "2.00", "0", "2026-12-31", 1)     // ordinary, after it
        .Lancamento(1, "111110101", "F", "0", "30.00", "2026-12-30", 32);  // closing
    // A failed ASSERT leaves only this lambda, so the remaining cases are still run.
    auto confere = [&](const Caso& c) {
        SCOPED_TRACE(c.mes);
        if (c.mes == kMesAcumulado) dialogos.Responde(c.resposta);
        ASSERT_TRUE(Calcula(c.mes, kTipoIsolado, "1").Calculado());
        const auto linhas = Linhas(c.mes);
        // Looked up by account, so the check does not depend on how many ancestor rows come before
        // it.
        const auto l = std::find_if(linhas.begin(), linhas.end(),
                                    [](const Linha& x) { return std::get<1>(x) == "111110101"; });
        ASSERT_NE(l, linhas.end());
        EXPECT_EQ(*l, Linha(1, "111110101", "F", c.si, c.cr, c.db, c.sf));
    };
    for (const Caso& c : semFinalizacao) confere(c);
    // Added only after the first set has run, because the finalization entry changes the cut-off
    // for all three periods.
    fx->Lancamento(1, "111110101", "F", "0", "1.00", "2026-12-30", 34);  // finalization
    for (const Caso& c : comFinalizacao) confere(c);
}

TEST_F(Balancete, ParameterTableIsCreatedWhenMissing) {
    FixtureJaneiro();
    // Period 15 stores its answer in this table, so the run has to create it first. Finding '34'
    // shows that the value was also written after the creation.
    Con().ExecuteImmediate("DROP TABLE CONPLA_TCE_MES_CONFIG");
    fx->Lancamento(1, "111110101", "F", "0", "1.00", "2026-12-30", 34);
    dialogos.Responde(ui::ResultadoModal::Sim);
    ASSERT_TRUE(Calcula(15, kTipoIsolado, "1").Calculado());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONPLA_TCE_MES_CONFIG WHERE VALOR = '34'"), 1);
}

TEST_F(Balancete, JointAndConsolidatedTypes) {
    // Entity 3 ended in 2025, so it must neither get rows of its own nor be counted as missing
    // when the consolidated type looks for uncomputed entities.
    fx->Cliente("MG").Entidade(1, "PREFEITURA").Entidade(2, "CAMARA").Entidade(3, "EXTINTA", "", "2025-12-31");
    fx->ContaAnalitica("111110101");
    // Both entities with both indicators on one account of the last level.
    fx->Lancamento(1, "111110101", "F", "10.00", "0", "2026-04-02")
        .Lancamento(1, "111110101", "P", "0", "1.00", "2026-04-02")
        .Lancamento(2, "111110101", "F", "5.00", "0", "2026-04-03")
        .Lancamento(2, "111110101", "P", "0", "2.00", "2026-04-03");
    // UG 0 holds the consolidated rows; this old one shows which type deletes them.
    LinhaAntiga(4, 0, "999000000");

    // The entity passed is "1", yet the joint type computes both active entities.
    ASSERT_TRUE(Calcula(4, kTipoConjunto, "1").Calculado());
    EXPECT_TRUE(TemLinha(4, 0, "999000000"));  // the consolidated rows stay
    // The old consolidated row plus two indicator rows and six ancestors for each of the two
    // entities: 17.
    EXPECT_EQ(Linhas(4).size(), 1u + 2 * 8);

    // Every active entity has rows: no question. The old consolidated row goes, one row per indicator.
    ASSERT_TRUE(Calcula(4, kTipoConsolidado, "1").Calculado());
    EXPECT_EQ(dialogos.Quantidade(), 0u);
    std::vector<Linha> consolidadas;
    for (const Linha& l : Linhas(4))
        if (std::get<0>(l) == 0) consolidadas.push_back(l);
    // Entities are added up per indicator: "F" 10.00 + 5.00 = 15.00 and "P" 1.00 + 2.00 = 3.00 in
    // credits. An ancestor closes at 15.00 - 3.00 = 12.00.
    EXPECT_EQ(consolidadas, Esperadas(0,
                                      {{0, "111110101", "F", "0.00", "0.00", "15.00", "15.00"},
                                       {0, "111110101", "P", "0.00", "3.00", "0.00", "-3.00"}},
                                      "0.00", "3.00", "15.00", "12.00"));
    EXPECT_EQ(Linhas(4).size(), 3u * 8);  // the joint rows stay

    // Type 1 again leaves the consolidated rows.
    ASSERT_TRUE(Calcula(4, kTipoConjunto, "1").Calculado());
    EXPECT_EQ(Linhas(4).size(), 3u * 8);
}

TEST_F(Balancete, ConsolidatedAsksForEntitiesWithoutRows) {
    fx->Cliente("MG").Entidade(1, "PREFEITURA").Entidade(2, "CAMARA").Entidade(3, "EXTINTA", "", "2025-12-31");
    fx->ContaAnalitica("111110101").Lancamento(1, "111110101", "F", "10.00", "0", "2026-12-30", 1);
    // Gives entity 1 its rows for the period, so that entity 2 is the only active one the question
    // can name.
    ASSERT_TRUE(Calcula(14, kTipoIsolado, "1").Calculado());  // no finalization and nothing to close: 31.12
    LinhaAntiga(14, 0, "999000000");

    dialogos.Responde(ui::ResultadoModal::Nao);
    auto r = Calcula(14, kTipoConsolidado, "1");
    EXPECT_EQ(r.situacao, TSituacaoBalancete::Recusado);
    // The record was not cleared before, so this also shows that the isolated run above asked
    // nothing.
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto,
              "As seguintes entidades não tiveram seus balancetes do mês 14 calculados individualmente para poder "
              "apurar o balancete consolidado corretamente!\r2-CAMARA\r Deseja continuar mesmo assim?");
    // A refusal has to come before the deletion: the old consolidated row is still there.
    EXPECT_TRUE(TemLinha(14, 0, "999000000"));

    dialogos.Responde(ui::ResultadoModal::Sim);
    ASSERT_TRUE(Calcula(14, kTipoConsolidado, "1").Calculado());
    // Once accepted, the run replaces the consolidated rows even though entity 2 has none to add.
    EXPECT_FALSE(TemLinha(14, 0, "999000000"));
    EXPECT_TRUE(TemLinha(14, 0, "111110101"));

    // Only No refuses: a box closed without an answer goes on.
    dialogos.Limpa();
    dialogos.Responde(ui::ResultadoModal::Fechar);
    EXPECT_TRUE(Calcula(14, kTipoConsolidado, "1").Calculado());
    EXPECT_EQ(dialogos.Quantidade(), 1u);
}

TEST_F(Balancete, SameCourtCodeComputesEveryEntityOfTheCode) {
    // Entities 1 and 2 share court code "10", and entity 3 has its own.
    fx->Cliente("SP", "G", 1).Entidade(1, "PREFEITURA", "10").Entidade(2, "FUNDO", "10").Entidade(3, "CAMARA", "20");
    fx->ContaAnalitica("111110101");
    fx->Lancamento(1, "111110101", "F", "10.00", "0", "2026-05-02")
        .Lancamento(2, "111110101", "F", "4.00", "0", "2026-05-02")
        .Lancamento(3, "111110101", "F", "1.00", "0", "2026-05-02");
    // Old rows in entities 3 and 2 show how far the deletion reaches: the one of entity 2 must go,
    // the one of entity 3 must stay.
    LinhaAntiga(5, 3, "999000000");
    LinhaAntiga(5, 2, "999000000");

    // Asked for entity 2 only; the check brings in entity 1 through the shared code.
    ASSERT_TRUE(Calcula(5, kTipoIsolado, "2", true).Calculado());
    EXPECT_TRUE(TemLinha(5, 1, "111110101"));
    EXPECT_TRUE(TemLinha(5, 2, "111110101"));
    EXPECT_FALSE(TemLinha(5, 2, "999000000"));
    EXPECT_FALSE(TemLinha(5, 3, "111110101"));
    EXPECT_TRUE(TemLinha(5, 3, "999000000"));

    // Without the check the entity is computed alone; entity 3 has no one else with its code.
    TDmBalanceteMURAVE bal(Con(), CadCli());
    bal.VERIFICA_MESMO_CODIGO_MURAVE("3", kTipoIsolado);
    EXPECT_FALSE(bal.CALCULA_MESMO_CODMURAVE);
    EXPECT_EQ(bal.CODMURAVE, "20");
    bal.VERIFICA_MESMO_CODIGO_MURAVE("1", kTipoIsolado);
    EXPECT_TRUE(bal.CALCULA_MESMO_CODMURAVE);
    // Entity 1 does share its code, but for the joint type the flag is off. It also has to be
    // reset here, since the call before left it true on the same object.
    bal.VERIFICA_MESMO_CODIGO_MURAVE("1", kTipoConjunto);
    EXPECT_FALSE(bal.CALCULA_MESMO_CODMURAVE);
}

// The court code is matched as the register holds it: a leading blank is part of the code.
TEST_F(Balancete, SameCourtCodeIsMatchedAsStored) {
    fx->Cliente("SP", "G", 1).Entidade(1, "PREFEITURA", " 10").Entidade(2, "FUNDO", " 10").Entidade(3, "CAMARA", "10");
    fx->ContaAnalitica("111110101");
    fx->Lancamento(1, "111110101", "F", "10.00", "0", "2026-05-02")
        .Lancamento(2, "111110101", "F", "4.00", "0", "2026-05-02")
        .Lancamento(3, "111110101", "F", "1.00", "0", "2026-05-02");
    // If the code were trimmed before the comparison, entity 3 with "10" would be computed along
    // with " 10".
    ASSERT_TRUE(Calcula(5, kTipoIsolado, "2", true).Calculado());
    EXPECT_TRUE(TemLinha(5, 1, "111110101"));
    EXPECT_TRUE(TemLinha(5, 2, "111110101"));
    EXPECT_FALSE(TemLinha(5, 3, "111110101"));
}

TEST_F(Balancete, EntityConditionForTheRuleChecks) {
    fx->Cliente("SP", "G", 1).Entidade(1, "PREFEITURA", "10").Entidade(2, "SEM CODIGO", "1O");
    // Built with -1 where CadCli() uses 0; the conditions expected below have no part on the
    // partition.
    datamodules::TCadCli semParticao(Con(), -1);
    TDmBalanceteMURAVE bal(Con(), semParticao);
    EXPECT_EQ(bal.EMPRESA_MESMO_COD_MURAVE(TColunaEntidade::A_UG, "1").texto,
              " AND A.UG IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.CODMURAVE='10')");
    // No text at all is different from an empty one: an empty condition would let a rule check run
    // over all entities, so an unusable code has to be recognisable by the caller.
    EXPECT_FALSE(bal.EMPRESA_MESMO_COD_MURAVE(TColunaEntidade::A_UG, "2").texto);      // court code "1O"
    EXPECT_FALSE(bal.EMPRESA_MESMO_COD_MURAVE(TColunaEntidade::A_UG, "1 OR 1=1").texto);
    EXPECT_FALSE(bal.EMPRESA_MESMO_COD_MURAVE(TColunaEntidade::A_UG, "").texto);
    // A code with a blank around it is written as stored; an entity without one is checked alone.
    fx->Entidade(3, "FUNDO", " 30").Entidade(4, "SEM CODIGO");
    EXPECT_EQ(bal.EMPRESA_MESMO_COD_MURAVE(TColunaEntidade::A_UG, "3").texto,
              " AND A.UG IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.CODMURAVE=' 30')");
    // A missing court code is not an error: the condition falls back to the entity itself, unlike
    // the malformed code of entity 2.
    EXPECT_EQ(bal.EMPRESA_MESMO_COD_MURAVE(TColunaEntidade::A_UG, "4").texto, " AND A.UG=4");

    // The same bal gives another answer after this update, so the state is read at the call and
    // not kept from construction. Outside SP the shared code of entity 1 is no longer used.
    Con().ExecuteImmediate("UPDATE CADCLI SET EST = 'MG'");
    EXPECT_EQ(bal.EMPRESA_MESMO_COD_MURAVE(TColunaEntidade::A_UG, "1").texto, " AND A.UG=1");
    // Blanks around the entity number are dropped, and the column name follows the enum value.
    // Entity 7 is not in the register, and the condition is still built.
    EXPECT_EQ(bal.EMPRESA_MESMO_COD_MURAVE(TColunaEntidade::DESDIS_EMPRESA, " 7 ").texto, " AND DESDIS.EMPRESA=7");
}

TEST_F(Balancete, BadEntityCodeIsRefusedBeforeAnyStatement) {
    FixtureJaneiro();
    LinhaAntiga(1, 1, "111110101");
    // Empty, with SQL after the number, not numeric, and not a whole number: each has to be
    // refused with a message and without an exception.
    for (const char* e : {"", "1;DELETE", "abc", "1.5"}) {
        SCOPED_TRACE(e);
        dialogos.Limpa();
        auto r = Calcula(1, kTipoIsolado, e);
        EXPECT_EQ(r.situacao, TSituacaoBalancete::Recusado);
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        EXPECT_NE(dialogos.Ultimo().texto.find("Código de entidade inválido"), std::string::npos);
    }
    // Works only because no computation has been accepted on this connection before; a run that
    // gets through leaves "S" here.
    EXPECT_EQ(Contexto("SESSION_LOG"), "<null>");  // the log switch was never touched
    EXPECT_EQ(Linhas(1).size(), 1u);
}

TEST_F(Balancete, RefusedInsertRaisesTheServerMessageAndKeepsTheEarlierRows) {
    FixtureJaneiro();
    ASSERT_TRUE(Calcula(1, kTipoIsolado, "1").Calculado());
    // Taken after a successful run, so there are complete rows that the failing run could lose.
    const auto antes = Linhas(1);
    Con().ExecuteImmediate("CREATE EXCEPTION E_BALANCETE_TESTE 'linha recusada pelo teste'");
    // Refuses a single ancestor row, so the failure comes while the rows are being written and not
    // before.
    Con().ExecuteImmediate("CREATE TRIGGER TRECUSA FOR CONPLA_TCE_MES BEFORE INSERT AS BEGIN "
                           "IF (NEW.BALCO = '111110100') THEN EXCEPTION E_BALANCETE_TESTE; END");
    // Changes the January debit from 50.00 to 51.00, so rows written by the failed run would
    // differ from the earlier ones.
    fx->Lancamento(1, "111110101", "F", "1.00", "0", "2026-01-20", 1);
    try {
        Calcula(1, kTipoIsolado, "1");
        FAIL() << "no error";
    } catch (const db::FbError& e) {
        EXPECT_NE(std::string(e.what()).find("linha recusada pelo teste"), std::string::npos) << e.what();
    }
    // Equality with the earlier rows means that both the deletion and any inserts of the failed
    // run were undone.
    EXPECT_EQ(Linhas(1), antes);
    // The log switch has to be restored on the error path too, not just after a normal end.
    EXPECT_EQ(Contexto("SESSION_LOG"), "S");
    // The next computation is not blocked by the failed one.
    Con().ExecuteImmediate("DROP TRIGGER TRECUSA");
    EXPECT_TRUE(Calcula(1, kTipoIsolado, "1").Calculado());
}

// The mask has seven groups, five of one digit and two of two digits, which gives the 7 levels and
// 5 + 4 = 9 digits.
TEST(FormaConta, RoutinesFromTheMask) {
    EXPECT_EQ(NiveisConta(), 7);
    EXPECT_EQ(DigitosConta(), 9);
    EXPECT_EQ(MascaraConta(), "!9.9.9.9.9.99.99;0;_");
    // Filled with zeros on the right up to nine digits, the form in which the ancestors are
    // stored.
    EXPECT_EQ(CompletaConta("1111"), "111100000");
    // Ten digits are more than the mask holds; the text comes back unchanged and is not cut.
    EXPECT_EQ(CompletaConta("1234567890"), "1234567890");
    EXPECT_EQ(NomePeriodoBalancete(13), "13º Mês - Encerramento Parcial");
    EXPECT_EQ(NomeTipoBalancete(2), "BALANCETE-CONSOLIDADO");
}

}  // namespace
