// Staging 200,000 rows of ZMV_CCR_BANCARIO: through SalvarRegistros (the memory table's rows in blocks, one
// EXECUTE BLOCK of inserts per block, in one transaction) and through a bare prepared-insert loop on the
// Firebird object API (one row per execution, one message buffer filled in place), in the same run. "ratio" is the bare loop's
// time over SalvarRegistros' time (1.0: as fast as the bare loop); "cpu_ratio" the same of the process's CPU time.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <firebird/Interface.h>

#include "monthly/SalvarRegistros.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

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
    std::unique_ptr<Connection> con;
    MemTable linhas{"FdAdpTemp"};
    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "qvor-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        dir = pattern;
        ConnectionParams p;
        p.database = (dir / "BENCH.FDB").string();
        con = std::make_unique<Connection>(p);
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
};

Fixture& F() {
    static Fixture f;
    return f;
}

struct St {
    explicit St(Firebird::IMaster* m) : raw(m->getStatus()), w(raw) {}
    ~St() { raw->dispose(); }
    Firebird::IStatus* raw;
    Firebird::CheckStatusWrapper w;
};

// Bare loop: one prepared INSERT, the statement's own input message filled in place per row.
int64_t BareLoop() {
    Fixture& f = F();
    Connection& c = *f.con;
    MemTable& t = f.linhas;
    Firebird::IMaster* master = c.Library().Master();
    St st(master);
    Transaction tr(c);
    tr.Start();
    std::string sql = "INSERT INTO ZMV_CCR_BANCARIO (";
    for (int k = 0; k < kQuantidadeColunas; ++k) sql += std::string(k ? ", " : "") + kColunas[k];
    sql += ") VALUES (";
    for (int k = 0; k < kQuantidadeColunas; ++k) sql += k ? ", ?" : "?";
    sql += ")";
    Firebird::IStatement* stmt = c.RawAttachment()->prepare(&st.w, tr.Raw(), 0, sql.c_str(), 3, 0);
    Firebird::IMessageMetadata* meta = stmt->getInputMetadata(&st.w);
    std::vector<unsigned char> buf(meta->getMessageLength(&st.w));
    std::vector<unsigned> off(kQuantidadeColunas), noff(kQuantidadeColunas), tipo(kQuantidadeColunas);
    std::vector<int> escala(kQuantidadeColunas);
    for (unsigned k = 0; k < static_cast<unsigned>(kQuantidadeColunas); ++k) {
        off[k] = meta->getOffset(&st.w, k);
        noff[k] = meta->getNullOffset(&st.w, k);
        tipo[k] = meta->getType(&st.w, k) & ~1u;
        escala[k] = meta->getScale(&st.w, k);
    }
    int64_t rows = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        for (int k = 0; k < kQuantidadeColunas; ++k) {
            Field& fld = t.FieldAt(k);
            int16_t nulo = fld.IsNull() ? -1 : 0;
            std::memcpy(buf.data() + noff[k], &nulo, 2);
            if (nulo) continue;
            switch (tipo[k]) {
                case SQL_VARYING: {
                    std::string s = fld.AsString();
                    uint16_t len = static_cast<uint16_t>(s.size());
                    std::memcpy(buf.data() + off[k], &len, 2);
                    std::memcpy(buf.data() + off[k] + 2, s.data(), s.size());
                    break;
                }
                case SQL_LONG: {
                    int32_t v = fld.AsInteger();
                    std::memcpy(buf.data() + off[k], &v, 4);
                    break;
                }
                case SQL_INT64: {
                    int64_t v = escala[k] == 0 ? fld.AsInt64() : Decimal::Parse(fld.AsString()).Rescaled(-escala[k]).Mantissa();
                    std::memcpy(buf.data() + off[k], &v, 8);
                    break;
                }
                default: break;
            }
        }
        stmt->execute(&st.w, tr.Raw(), meta, buf.data(), nullptr, nullptr);
        ++rows;
    }
    meta->release();
    stmt->free(&st.w);
    tr.Commit();
    return rows;
}

int64_t LayerLoop() {
    Fixture& f = F();
    if (!qvor::monthly::SalvarRegistros(*f.con, f.linhas, kRows, "ZMV_CCR_BANCARIO"))
        throw std::runtime_error("SalvarRegistros falhou");
    return kRows;
}

// CPU seconds of the process so far (the embedded engine works in this process): on a loaded machine a
// steadier measure than the wall clock.
double CpuProcesso() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Both in each iteration, the table emptied before each; the best time of each is kept (wall clock and CPU).
void BM_Comparison(benchmark::State& state) {
    F();
    double bare = 1e30, layer = 1e30, bareCpu = 1e30, layerCpu = 1e30;
    int64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        F().Esvazia();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        const double c0 = CpuProcesso();
        rows = BareLoop();
        const double c1 = CpuProcesso();
        auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        F().Esvazia();
        state.ResumeTiming();
        auto t2 = std::chrono::steady_clock::now();
        const double c2 = CpuProcesso();
        LayerLoop();
        const double c3 = CpuProcesso();
        auto t3 = std::chrono::steady_clock::now();
        bare = std::min(bare, std::chrono::duration<double>(t1 - t0).count());
        layer = std::min(layer, std::chrono::duration<double>(t3 - t2).count());
        bareCpu = std::min(bareCpu, c1 - c0);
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
