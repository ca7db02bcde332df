// Staging 200,000 rows of ZMV_CCR_BANCARIO through SalvarRegistros (the memory table's rows in blocks, one
// EXECUTE BLOCK of inserts per block, in one transaction), against the statements it ran replayed bare on the
// Firebird object API (bench/ReexecucaoBare.h: its catalogue read, every block's EXECUTE BLOCK bound with the
// message it sent, its commit), in the same run. Its statements are traced once, untimed, so that neither
// side pays for the trace. "ratio" is the bare replay's time over SalvarRegistros' time (1.0: as fast as its
// own statements bare); "cpu_ratio" the same of the process's CPU time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ReexecucaoBare.h"
#include "monthly/SalvarRegistros.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "support/RastroInstrucoes.h"

using namespace qvor::db;
namespace fs = std::filesystem;

namespace {

constexpr int kRows = 200000;
const char* kColunas[] = {"PK_ZMV_CCR_BANCARIO", "DB", "ENTIDADE_QVOR", "ENTIDADE_MURAVE", "MES", "EXERC", "CODIGO",
                          "CODIGOBANCO", "CODIGOAGENCIA", "DVAGENCIA", "CONTACORRENTE", "DVCONTACORRENTE", "FONTERECURSOS",
                          "CODIGOAPLICACAO", "CONTACONTABIL", "SALDOINICIAL", "NATINICIAL", "MOVIMENTOCREDITO",
                          "MOVIMENTODEBITO", "SALDOFINAL", "NATFINAL"};
constexpr int kQuantidadeColunas = sizeof(kColunas) / sizeof(kColunas[0]);

struct Fixture {
    fs::path dir;
    ConnectionParams params;
    std::unique_ptr<Connection> con;
    MemTable linhas{"FdAdpTemp"};
    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "qvor-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        dir = pattern;
        params.database = (dir / "BENCH.FDB").string();
        con = std::make_unique<Connection>(params);
        con->CreateDatabase();
        con->ExecuteImmediate(
            "CREATE TABLE ZMV_CCR_BANCARIO (PK_ZMV_CCR_BANCARIO BIGINT NOT NULL PRIMARY KEY, DB INTEGER DEFAULT 0, "
            "ENTIDADE_QVOR INTEGER, ENTIDADE_MURAVE INTEGER, MES VARCHAR(2), EXERC VARCHAR(4), CODIGO INTEGER DEFAULT 0, "
            "CODIGOBANCO VARCHAR(5), CODIGOAGENCIA VARCHAR(10), DVAGENCIA VARCHAR(2), CONTACORRENTE VARCHAR(20), "
            "DVCONTACORRENTE VARCHAR(2), FONTERECURSOS VARCHAR(10), CODIGOAPLICACAO VARCHAR(10), CONTACONTABIL VARCHAR(21), "
            "SALDOINICIAL NUMERIC(18,2), NATINICIAL VARCHAR(1), MOVIMENTOCREDITO NUMERIC(18,2), MOVIMENTODEBITO NUMERIC(18,2), "
            "SALDOFINAL NUMERIC(18,2), NATFINAL VARCHAR(1))");
        con->ExecuteImmediate("CREATE SEQUENCE GEN_ZMV_CCR_BANCARIO");
        con->ExecuteImmediate(
            "CREATE TRIGGER TPK_ZMV_CCR_BANCARIO FOR ZMV_CCR_BANCARIO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
            "IF (NEW.PK_ZMV_CCR_BANCARIO IS NULL OR NEW.PK_ZMV_CCR_BANCARIO < 0) THEN "
            "NEW.PK_ZMV_CCR_BANCARIO = GEN_ID(GEN_ZMV_CCR_BANCARIO, 1); END");
        // the staged rows as a builder holds them: amounts as "0.00" texts
        linhas.AddField("PK_ZMV_CCR_BANCARIO", FieldType::BigInt);
        for (const char* c : {"DB", "ENTIDADE_QVOR", "ENTIDADE_MURAVE"}) linhas.AddField(c, FieldType::Integer);
        linhas.AddField("MES", FieldType::String, 2);
        linhas.AddField("EXERC", FieldType::String, 4);
        linhas.AddField("CODIGO", FieldType::Integer);
        for (int k = 7; k < kQuantidadeColunas; ++k) linhas.AddField(kColunas[k], FieldType::String, 21);
        linhas.CreateDataSet();
        for (int r = 0; r < kRows; ++r) {
            linhas.Append();
            linhas.FieldAt(0).SetInteger(-1);
            linhas.FieldAt(1).SetInteger(0);
            linhas.FieldAt(2).SetInteger(1 + r % 5);
            linhas.FieldAt(3).SetInteger(100 + r % 5);
            linhas.FieldAt(4).SetString("03");
            linhas.FieldAt(5).SetString("2026");
            linhas.FieldAt(6).SetInteger(0);
            linhas.FieldAt(7).SetString("001");
            linhas.FieldAt(8).SetString(std::to_string(1000 + r % 900));
            linhas.FieldAt(9).SetString("X");
            linhas.FieldAt(10).SetString(std::to_string(100000 + r));
            linhas.FieldAt(11).SetString("1");
            linhas.FieldAt(12).SetString("01");
            linhas.FieldAt(13).SetString("1100000");
            linhas.FieldAt(14).SetString("111111902");
            linhas.FieldAt(15).SetString(std::to_string(r) + ".25");
            linhas.FieldAt(16).SetString("D");
            linhas.FieldAt(17).SetString("10.00");
            linhas.FieldAt(18).SetString("20.50");
            linhas.FieldAt(19).SetString(std::to_string(r + 10) + ".75");
            if (r % 3) linhas.FieldAt(20).SetString("D");  // one row in three leaves the nature null
            linhas.Post();
        }
    }
    ~Fixture() {
        try {
            con->DropDatabase();
        } catch (...) {
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The table emptied and its deleted rows collected (a read of the table after the delete is committed), so
    // that neither side pays for the other's garbage.
    void Esvazia() {
        con->ExecuteImmediate("DELETE FROM ZMV_CCR_BANCARIO");
        Query q(*con);
        q.SetSQL("SELECT COUNT(*) FROM ZMV_CCR_BANCARIO");
        q.Open();
        q.Close();
    }
    int64_t Linhas() {
        Query q(*con);
        q.SetSQL("SELECT COUNT(*) AS N FROM ZMV_CCR_BANCARIO");
        q.Open();
        const int64_t n = q.FieldByName("N").AsInt64();
        q.Close();
        return n;
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

int64_t LayerLoop() {
    Fixture& f = F();
    if (!qvor::monthly::SalvarRegistros(*f.con, f.linhas, kRows, "ZMV_CCR_BANCARIO"))
        throw std::runtime_error("SalvarRegistros falhou");
    return kRows;
}

// The statements SalvarRegistros ran for the rows, its commit among them: traced once, on an empty table.
const std::vector<InstrucaoRastreada>& Instrucoes() {
    static const std::vector<InstrucaoRastreada> lista = [] {
        F().Esvazia();
        qvor::test::RastroInstrucoes rastro;
        LayerLoop();
        rastro.Desliga();
        auto l = rastro.Lista(true);
        qvor::bench::ListaTextos(stderr, l);
        return l;
    }();
    return lista;
}

// Those statements replayed bare on a connection of their own (attached and its transaction started before
// the clock); answers the seconds and CPU seconds of the statements.
std::pair<double, double> BareReplay() {
    const Fixture& f = F();
    qvor::bench::ReproducaoBare bare([&f](const fs::path& base) {
        ConnectionParams p = f.params;
        p.database = base.string();
        return p;
    });
    const qvor::bench::ResultadoBare r = qvor::bench::RodaBare(bare, Instrucoes());
    if (r.falhas) throw std::runtime_error("a statement of SalvarRegistros failed when replayed bare");
    return {r.segundos, r.cpu};
}

// Both in each iteration, the table emptied before each; the best time of each is kept (wall clock and CPU).
void BM_Comparison(benchmark::State& state) {
    Instrucoes();
    double bare = 1e30, layer = 1e30, bareCpu = 1e30, layerCpu = 1e30;
    const int64_t rows = kRows;
    for (auto _ : state) {
        state.PauseTiming();
        F().Esvazia();
        state.ResumeTiming();
        const auto [segundos, cpu] = BareReplay();
        state.PauseTiming();
        if (F().Linhas() != kRows) {
            state.SkipWithError("the bare replay left another number of rows than it was given");
            break;
        }
        F().Esvazia();
        state.ResumeTiming();
        auto t2 = std::chrono::steady_clock::now();
        const double c2 = qvor::bench::CpuProcesso();
        LayerLoop();
        const double c3 = qvor::bench::CpuProcesso();
        auto t3 = std::chrono::steady_clock::now();
        std::fprintf(stderr, "bare %.3f s (CPU %.3f s), SalvarRegistros %.3f s (CPU %.3f s)\n", segundos, cpu,
                     std::chrono::duration<double>(t3 - t2).count(), c3 - c2);
        bare = std::min(bare, segundos);
        layer = std::min(layer, std::chrono::duration<double>(t3 - t2).count());
        bareCpu = std::min(bareCpu, cpu);
        layerCpu = std::min(layerCpu, c3 - c2);
    }
    state.counters["bare_rows_per_s"] = static_cast<double>(rows) / bare;
    state.counters["salvar_rows_per_s"] = static_cast<double>(rows) / layer;
    state.counters["ratio"] = bare / layer;
    state.counters["cpu_ratio"] = bareCpu / layerCpu;
}

}  // namespace

BENCHMARK(BM_Comparison)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
