// The monthly trial balance of a synthetic year: 1,000,000 journal lines (override with the environment
// variable QVOR_BENCH_LINHAS) of three entities over a generated chart of 1,000 analytic accounts with both
// indicators, built once and untimed. In each iteration the whole computation of the joint type (statement,
// roll-up to the seven levels, delete and insert in one transaction) runs with the statement trace on, then
// every statement it issued runs bare on the Firebird object API (QVOR_BENCH_LENTAS prints the slowest);
// the best time of each is kept and "ratio" is the computation's time over the bare statements'.
//
// BM_RegrasBalancete: on the same journal, the client taken as SP and December computed (joint), the whole
// rule-check run of the month (its thirty steps on its own connection) against every statement it opened
// (with the values of its parameters), run again bare in a plain fetch loop on one connection; "ratio" is
// the run's time over the bare loop's. QVOR_BENCH_PERFIL prints the run's time per statement.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include <firebird/Interface.h>

#include "DataModules/UCadCli.h"
#include "ReexecucaoBare.h"
#include "monthly/balancete/regras/CatalogoRegras.h"
#include "monthly/balancete/regras/ContextoRegras.h"
#include "monthly/balancete/regras/ExecucaoRegras.h"
#include "platform/db/Query.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"
#include "platform/db/DateTime.h"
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
    std::unique_ptr<datamodules::TCadCli> cadcli;
    long long linhas = 0;
    double segundosMontagem = 0;
    Ambiente() {
        auto t0 = std::chrono::steady_clock::now();
        linhas = Linhas();
        inst = std::make_unique<test::TestInstallation>();
        test::FixtureBalancete f(inst->Fiscal());
        f.Cliente("MG");
        for (int e = 1; e <= kEntidades; ++e) f.Entidade(e, "ENTIDADE " + std::to_string(e));
        f.PlanoGerado(kContas).DiarioGerado(linhas, kContas, kEntidades);
        for (const char* i : {"IDX_CONDIA_TCE_UG_DATAE", "IDX_CONDIA_TCE_DATAE", "IDX_CONDIA_TCE_IE", "IDX_CONDIA_TCE_BALCO"})
            inst->Fiscal().ExecuteImmediate(std::string("SET STATISTICS INDEX ") + i);
        cadcli = std::make_unique<datamodules::TCadCli>(inst->Fiscal(), 0);
        segundosMontagem = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::fprintf(stderr, "fixture: %lld journal lines built in %.1f s\n", linhas, segundosMontagem);
    }
};

Ambiente& A() {
    static Ambiente a;
    return a;
}

int Calculo() {
    TDmBalanceteMURAVE bal(A().inst->Fiscal(), *A().cadcli);
    TPedidoBalancete p;
    p.mes = kMes;
    p.tipo = kTipoConjunto;
    p.entidade = "1";
    TResultadoBalancete r = bal.CALCULA_BALANCETE(p);
    if (!r.Calculado()) throw std::runtime_error("computation not done: " + r.mensagem);
    return r.linhasGravadas;
}

// The computation with the statement trace on, then every statement it issued (its reads, the delete of the
// month's rows and the insert of each new row, with their values) run bare on the Firebird object API.
void BM_Balancete(benchmark::State& state) {
    A();
    double bare = 1e30, calculo = 1e30, cpuBare = 1e30, cpuCalculo = 1e30;
    long long rows = 0;
    std::size_t instrucoes = 0;
    int gravadas = 0;
    for (auto _ : state) {
        test::RastroInstrucoes rastro;  // on from here
        const double c0 = bench::CpuProcesso();
        auto t0 = std::chrono::steady_clock::now();
        gravadas = Calculo();
        auto t1 = std::chrono::steady_clock::now();
        const double c1 = bench::CpuProcesso();
        rastro.Desliga();
        const std::vector<db::InstrucaoRastreada> rastreadas = rastro.Lista();
        const bench::ResultadoBare b = bench::RodaBare(*A().inst, rastreadas);
        cpuBare = std::min(cpuBare, b.cpu);
        cpuCalculo = std::min(cpuCalculo, c1 - c0);
        if (b.falhas) state.SkipWithError("a traced statement failed when run bare");
        if (std::getenv("QVOR_BENCH_LENTAS"))
            for (const auto& [seg, sql] : b.lentas) std::fprintf(stderr, "  %.3f s bare: %.200s\n", seg, sql.c_str());
        bare = std::min(bare, b.segundos);
        calculo = std::min(calculo, std::chrono::duration<double>(t1 - t0).count());
        rows = b.linhas;
        instrucoes = rastreadas.size();
    }
    state.counters["journal_lines"] = static_cast<double>(A().linhas);
    state.counters["statements"] = static_cast<double>(instrucoes);
    state.counters["statement_rows"] = static_cast<double>(rows);
    state.counters["rows_written"] = gravadas;
    state.counters["bare_s"] = bare;
    state.counters["computation_s"] = calculo;
    state.counters["ratio"] = calculo / bare;
    state.counters["cpu_ratio"] = cpuCalculo / cpuBare;
}

// A statement the run opened: its text and the values of its parameters.
struct Comando {
    std::string sql;
    std::vector<std::pair<std::string, db::Value>> parametros;
};

// Every row of each statement fetched and its first column touched.
int64_t LoopSimples(const std::vector<Comando>& comandos) {
    db::Connection& c = A().inst->Fiscal();
    db::Transaction tr(c);
    tr.Start();
    int64_t linhas = 0;
    for (const Comando& cmd : comandos) {
        db::Query q(c);
        q.SetTransaction(&tr);
        q.SetSQL(cmd.sql);
        for (const auto& [nome, valor] : cmd.parametros) q.ParamByName(nome).SetValue(valor);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            benchmark::DoNotOptimize(q.FieldAt(0).IsNull());
            ++linhas;
        }
    }
    tr.Commit();
    return linhas;
}

// With QVOR_BENCH_PERFIL set, each statement of the run is printed to stderr with the time from its open to
// the next statement's (its own time and the work done on its rows), the slowest first, then the pairs of
// statements that were the same text with the same parameter values, after each run.
void BM_RegrasBalancete(benchmark::State& state) {
    A();
    A().inst->Fiscal().ExecuteImmediate("UPDATE CADCLI SET EST = 'SP'");
    {
        TDmBalanceteMURAVE bal(A().inst->Fiscal(), *A().cadcli);
        TPedidoBalancete p;
        p.mes = 12;
        p.tipo = kTipoConjunto;
        p.entidade = "1";
        if (!bal.CALCULA_BALANCETE(p).Calculado()) throw std::runtime_error("December not computed");
    }
    regras::TAmbienteRegras amb;
    amb.conexao = A().inst->Params(A().inst->FiscalPath());
    amb.particao = 0;
    amb.planoPadrao = true;
    regras::TInconsistenciasBalancete run(amb);
    const bool perfil = std::getenv("QVOR_BENCH_PERFIL") != nullptr;
    std::vector<Comando> comandos;
    std::vector<double> tempos;  // per statement, from its open to the next one's (or the body's end)
    std::chrono::steady_clock::time_point marca;
    auto fecha = [&] {
        const auto agora = std::chrono::steady_clock::now();
        if (!comandos.empty()) tempos.back() = std::chrono::duration<double>(agora - marca).count();
        marca = agora;
    };
    run.corpo = [&](regras::TContextoRegras& ctx) {
        comandos.clear();
        tempos.clear();
        marca = std::chrono::steady_clock::now();
        const auto inicio = marca;
        ctx.registraSQL = [&](db::Query& q) {
            fecha();
            Comando cmd{q.SQL(), {}};
            for (int i = 0; i < q.ParamCount(); ++i) cmd.parametros.emplace_back(q.ParamAt(i).Name(), q.ParamAt(i).GetValue());
            comandos.push_back(std::move(cmd));
            tempos.push_back(0);
        };
        regras::ExecutaCorpoRegras(ctx);
        fecha();
        if (!perfil) return;
        std::vector<size_t> ordem(comandos.size());
        for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
        std::sort(ordem.begin(), ordem.end(), [&](size_t x, size_t y) { return tempos[x] > tempos[y]; });
        std::fprintf(stderr, "run body %.3f s, %zu statements\n",
                     std::chrono::duration<double>(marca - inicio).count(), comandos.size());
        for (size_t i : ordem) std::fprintf(stderr, "%8.3f  #%zu  %.200s\n", tempos[i], i, comandos[i].sql.c_str());
        for (size_t i = 0; i < comandos.size(); ++i)
            for (size_t j = i + 1; j < comandos.size(); ++j)
                if (comandos[j].sql == comandos[i].sql && comandos[j].parametros == comandos[i].parametros)
                    std::fprintf(stderr, "same statement: #%zu and #%zu\n", i, j);
    };
    TPedidoInconsistencias pedido;
    pedido.RzMesITEMINDEX = 12;
    pedido.COMBOTIPOITEMINDEX = kTipoConjunto;
    double tempoRun = 1e30, tempoBare = 1e30;
    int64_t linhas = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!run.ExecutaNestaThread(pedido, {})) throw std::runtime_error(run.Recusa());
        auto t1 = std::chrono::steady_clock::now();
        if (!run.UltimoErro().empty()) throw std::runtime_error(run.UltimoErro());
        linhas = LoopSimples(comandos);
        auto t2 = std::chrono::steady_clock::now();
        tempoRun = std::min(tempoRun, std::chrono::duration<double>(t1 - t0).count());
        tempoBare = std::min(tempoBare, std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["statements"] = static_cast<double>(comandos.size());
    state.counters["rows_fetched"] = static_cast<double>(linhas);
    state.counters["run_s"] = tempoRun;
    state.counters["bare_s"] = tempoBare;
    state.counters["ratio"] = tempoRun / tempoBare;
}

}  // namespace

BENCHMARK(BM_Balancete)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RegrasBalancete)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
