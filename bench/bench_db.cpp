// Reading 200,000 rows of 10 mixed columns: through Query (rows fetched into memory, then walked
// with the cursor) and through a bare fetch loop on the Firebird object API, in the same run.
// The layer must keep at least 95 % of the bare loop's rows per second (see BM_Comparison; bench/run.sh checks it).
// With the tests' Firebird server running (QVOR_TEST_SERVER_CONF, see scripts/servidor-teste.sh),
// BM_Servidor reads the same rows over the server: through Query, bare, and through Query embedded.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>

#include <firebird/Interface.h>

#include "platform/db/Query.h"
#include "support/TestServer.h"

using namespace qvor::db;
namespace fs = std::filesystem;

namespace {

constexpr int kRows = 200000;
const char* kSelect = "SELECT ID, GRANDE, NOME, VALOR, DIA, MOMENTO, TAXA, SIGLA, PEQ, OBS FROM BENCH";

struct Fixture {
    fs::path dir;
    std::unique_ptr<Connection> con;
    // servidor: the database is created and read through that server (else the embedded engine)
    explicit Fixture(const qvor::test::TestServer* servidor = nullptr) {
        std::string pattern = (fs::temp_directory_path() / "qvor-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        dir = pattern;
        ConnectionParams p;
        p.database = (dir / "BENCH.FDB").string();
        if (servidor) p = servidor->ParamsAdministrador(dir / "BENCH.FDB");
        con = std::make_unique<Connection>(p);
        con->CreateDatabase();
        con->ExecuteImmediate(
            "CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, GRANDE BIGINT, NOME VARCHAR(40), VALOR NUMERIC(15,2), "
            "DIA DATE, MOMENTO TIMESTAMP, TAXA DOUBLE PRECISION, SIGLA CHAR(4), PEQ SMALLINT, OBS VARCHAR(60))");
        con->ExecuteImmediate(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " + std::to_string(kRows) +
            ") DO BEGIN INSERT INTO BENCH VALUES (:I, :I * 1000003, 'Fornecedor ' || :I, :I / 7.0, "
            "DATEADD(MOD(:I, 3650) DAY TO DATE '2016-01-01'), DATEADD(:I SECOND TO TIMESTAMP '2026-01-01 00:00:00'), "
            ":I * 0.5, 'AB', MOD(:I, 30000), IIF(MOD(:I, 4) = 0, NULL, 'Observação ' || :I)); I = I + 1; END END");
    }
    ~Fixture() {
        try {
            con->DropDatabase();
        } catch (...) {
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

// The same database over the tests' server; nullptr when no server runs.
Fixture* FS() {
    static std::unique_ptr<Fixture> f = []() -> std::unique_ptr<Fixture> {
        auto cfg = qvor::test::ServidorTesteConfigurado();
        if (!cfg) return nullptr;
        qvor::test::TestServer srv(*cfg);
        return std::make_unique<Fixture>(&srv);
    }();
    return f.get();
}

struct St {
    explicit St(Firebird::IMaster* m) : raw(m->getStatus()), w(raw) {}
    ~St() { raw->dispose(); }
    Firebird::IStatus* raw;
    Firebird::CheckStatusWrapper w;
};

// Bare loop: one prepared statement, one message buffer, every row fetched and its columns touched.
int64_t BareLoop(Connection& c) {
    Firebird::IMaster* master = c.Library().Master();
    St st(master);
    Transaction tr(c);
    tr.Start();
    Firebird::IStatement* stmt = c.RawAttachment()->prepare(&st.w, tr.Raw(), 0, kSelect, 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    Firebird::IMessageMetadata* meta = stmt->getOutputMetadata(&st.w);
    std::vector<unsigned char> buf(meta->getMessageLength(&st.w));
    unsigned offId = meta->getOffset(&st.w, 0), offNome = meta->getOffset(&st.w, 2), offValor = meta->getOffset(&st.w, 3);
    Firebird::IResultSet* rs = stmt->openCursor(&st.w, tr.Raw(), nullptr, nullptr, meta, 0);
    int64_t rows = 0, sum = 0;
    while (rs->fetchNext(&st.w, buf.data()) == Firebird::IStatus::RESULT_OK) {
        int32_t id;
        int64_t valor;
        uint16_t len;
        std::memcpy(&id, buf.data() + offId, 4);
        std::memcpy(&valor, buf.data() + offValor, 8);
        std::memcpy(&len, buf.data() + offNome, 2);
        sum += id + valor + len;
        ++rows;
    }
    benchmark::DoNotOptimize(sum);
    rs->close(&st.w);
    meta->release();
    stmt->free(&st.w);
    tr.Commit();
    return rows;
}

// The layer: Open fetches every row into memory, then the cursor walks them reading the same columns.
int64_t LayerLoop(Connection& c) {
    Query q(c, "QrBench");
    q.SetSQL(kSelect);
    q.Open();
    Field& id = q.FieldByName("ID");
    Field& nome = q.FieldByName("NOME");
    Field& valor = q.FieldByName("VALOR");
    int64_t rows = 0, sum = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        sum += id.AsInteger() + valor.AsDecimal().Mantissa() + static_cast<int64_t>(nome.AsBytes().size());
        ++rows;
    }
    benchmark::DoNotOptimize(sum);
    return rows;
}

void BM_BareFirebirdLoop(benchmark::State& state) {
    F();
    int64_t rows = 0;
    for (auto _ : state) rows += BareLoop(*F().con);
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}

void BM_QueryLayer(benchmark::State& state) {
    F();
    int64_t rows = 0;
    for (auto _ : state) rows += LayerLoop(*F().con);
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}

// Both alternately in each iteration; the best time of each is kept (the machine may be shared),
// and "ratio" is the layer's rows per second over the bare loop's.
void BM_Comparison(benchmark::State& state) {
    F();
    double bare = 1e30, layer = 1e30;
    int64_t rows = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        rows = BareLoop(*F().con);
        auto t1 = std::chrono::steady_clock::now();
        LayerLoop(*F().con);
        auto t2 = std::chrono::steady_clock::now();
        bare = std::min(bare, std::chrono::duration<double>(t1 - t0).count());
        layer = std::min(layer, std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["bare_rows_per_s"] = static_cast<double>(rows) / bare;
    state.counters["query_rows_per_s"] = static_cast<double>(rows) / layer;
    state.counters["ratio"] = bare / layer;
}

// Over the server, alternately: the bare loop, the layer, and the layer on the embedded engine; best of
// each. "ratio_layer_over_bare" and "ratio_server_over_embedded" are rows per second over rows per second.
void BM_Servidor(benchmark::State& state) {
    Fixture* s = FS();
    if (!s) {
        state.SkipWithError("servidor Firebird de teste não iniciado (QVOR_TEST_SERVER_CONF)");
        for (auto _ : state) {}
        return;
    }
    F();
    double bare = 1e30, layer = 1e30, embedded = 1e30;
    int64_t rows = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        rows = BareLoop(*s->con);
        auto t1 = std::chrono::steady_clock::now();
        LayerLoop(*s->con);
        auto t2 = std::chrono::steady_clock::now();
        LayerLoop(*F().con);
        auto t3 = std::chrono::steady_clock::now();
        bare = std::min(bare, std::chrono::duration<double>(t1 - t0).count());
        layer = std::min(layer, std::chrono::duration<double>(t2 - t1).count());
        embedded = std::min(embedded, std::chrono::duration<double>(t3 - t2).count());
    }
    state.counters["server_bare_rows_per_s"] = static_cast<double>(rows) / bare;
    state.counters["server_query_rows_per_s"] = static_cast<double>(rows) / layer;
    state.counters["embedded_query_rows_per_s"] = static_cast<double>(rows) / embedded;
    state.counters["ratio_layer_over_bare"] = bare / layer;
    state.counters["ratio_server_over_embedded"] = embedded / layer;
}

}  // namespace

BENCHMARK(BM_Servidor)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareFirebirdLoop)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_QueryLayer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Comparison)->Unit(benchmark::kMillisecond)->Iterations(8);

BENCHMARK_MAIN();
