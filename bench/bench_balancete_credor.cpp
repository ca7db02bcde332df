// The current-account detail of the printed trial balance over the trial balance's benchmark month: a
// synthetic year of 1,000,000 journal lines (override with QVOR_BENCH_LINHAS) of three entities over a
// generated chart of 1,000 analytic accounts, each account given one of the seven kinds of current account
// and chosen for detail, built once and untimed. In each iteration CARREGA_SQL_CREDOR loads June of entity
// 1 with the detail on (its four statements and the in-memory look-ups of cdsCredor), then the same four
// statements, with the same bound values, run bare in a plain fetch loop on one connection; the best time
// of each is kept and "ratio" is the load's time over the bare loop's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/balancete/udmBalanceteCredor.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"

using namespace qvor;
using namespace qvor::monthly::balancete;

namespace {

constexpr int kContas = 1000;
constexpr int kEntidades = 3;
constexpr int kMes = 6;

long long Linhas() {
    const char* v = std::getenv("QVOR_BENCH_LINHAS");
    return v && *v ? std::atoll(v) : 1000000;
}

struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    long long linhas = 0;
    Ambiente() {
        const auto t0 = std::chrono::steady_clock::now();
        linhas = Linhas();
        inst = std::make_unique<test::TestInstallation>(test::DefaultInstallationOptions());
        {
            test::FixtureBalancete f(inst->Fiscal());
            f.Cliente("GO");
            for (int e = 1; e <= kEntidades; ++e) f.Entidade(e, "ENTIDADE " + std::to_string(e));
            f.PlanoGerado(kContas).DiarioGerado(linhas, kContas, kEntidades);
            db::Connection& c = inst->Fiscal();
            // the seven kinds over the analytic accounts, every one chosen for detail
            c.ExecuteImmediate(
                "UPDATE CONPLA_TCE SET TAG = DECODE(MOD(CAST(SUBSTRING(BALCO FROM 6 FOR 4) AS INTEGER), 7), 0, 3, 1, 2, "
                "2, 22, 3, 25, 4, 4, 5, 99, 1) WHERE TIPO = 'A'");
            c.ExecuteImmediate("INSERT INTO BALANCETE_DETALHA (BALCO) SELECT BALCO FROM CONPLA_TCE WHERE TIPO = 'A'");
            c.ExecuteImmediate("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, MURAVE_TIPO, MURAVE_NUMERO) "
                               "VALUES (NULL, 0, 1, 'FORNECEDOR', '01', '1')");
            c.ExecuteImmediate("INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (NULL, 0, '1.1.1.2.5.0.0.1', 'IPTU')");
            for (const char* i : {"IDX_CONDIA_TCE_UG_DATAE", "IDX_CONDIA_TCE_DATAE", "IDX_CONDIA_TCE_IE", "IDX_CONDIA_TCE_BALCO"})
                c.ExecuteImmediate(std::string("SET STATISTICS INDEX ") + i);
        }
        inst->CloseAll();
        std::fprintf(stderr, "fixture: %lld journal lines built in %.1f s\n", linhas,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
};

Ambiente& A() {
    static Ambiente a;
    return a;
}

// The four statements with the values the load bound, every row fetched and its first column touched.
int64_t LoopSimples(db::Connection& c, const std::vector<std::string>& sqls) {
    db::Transaction tr(c);
    tr.Start();
    int64_t linhas = 0;
    for (const std::string& sql : sqls) {
        db::Query q(c);
        q.SetTransaction(&tr);
        q.SetSQL(sql);
        if (db::Param* p = q.FindParam("D1")) p->SetDate(db::EncodeDate(2026, kMes, 1));
        if (db::Param* p = q.FindParam("D2")) p->SetDate(db::EncodeDate(2026, kMes, 30));
        if (db::Param* p = q.FindParam("ENTIDADE")) p->SetInteger(1);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            benchmark::DoNotOptimize(q.FieldAt(0).IsNull());
            ++linhas;
        }
    }
    tr.Commit();
    return linhas;
}

void BM_CredorBalancete(benchmark::State& state) {
    Ambiente& a = A();
    test::DefineCaminhosTeste(*a.inst);
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario apresentador(dialogos);
    auto dm = std::make_unique<datamodules::TDM>();
    TDmBalanceteMURAVE bal(dm->Conexao, *dm->CADCLI);
    TCredorBalanceteMURAVE credor(*dm, bal);
    credor.FILTRAR_DETALHE = true;
    double carga = 1e30, bare = 1e30;
    int64_t linhasBare = 0;
    int correntes = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (credor.CARREGA_SQL_CREDOR("1", kMes, kTipoIsolado, false, "", "") != TSituacaoCredor::Carregado)
            throw std::runtime_error("the detail did not load");
        const auto t1 = std::chrono::steady_clock::now();
        credor.cdsCredor.ClearFilter();
        correntes = credor.cdsCredor.RecordCount();
        const std::vector<std::string> sqls = {credor.sqlCredorSaldo.SQL(), credor.SQLCredorSaldoInicial.SQL(),
                                               credor.SQLCREDORMOV.SQL(), credor.SqlCredor.SQL()};
        const auto t2 = std::chrono::steady_clock::now();
        linhasBare = LoopSimples(dm->Conexao, sqls);
        const auto t3 = std::chrono::steady_clock::now();
        carga = std::min(carga, std::chrono::duration<double>(t1 - t0).count());
        bare = std::min(bare, std::chrono::duration<double>(t3 - t2).count());
    }
    state.counters["journal_lines"] = static_cast<double>(a.linhas);
    state.counters["current_accounts"] = correntes;
    state.counters["bare_rows"] = static_cast<double>(linhasBare);
    state.counters["load_s"] = carga;
    state.counters["bare_s"] = bare;
    state.counters["ratio"] = carga / bare;
    dm.reset();
    datamodules::DefinirCaminhosPrograma(nullptr);
}

}  // namespace

BENCHMARK(BM_CredorBalancete)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
