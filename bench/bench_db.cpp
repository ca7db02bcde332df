// Reading 200,000 rows of 10 mixed columns: through Query (rows fetched into memory, then walked
// with the cursor) and through a bare fetch loop on the Firebird object API, in the same run.
// The layer must keep at least 95 % of the bare loop's rows per second (see BM_Comparison; bench/run.sh checks it).
// With the tests' Firebird server running (QVOR_TEST_SERVER_CONF, see scripts/servidor-teste.sh),
// BM_Servidor reads the same rows over the server: through Query, bare, and through Query embedded.
// BM_AplicacaoLinhas writes 100,000 new rows of the same 10 columns through a query's cached updates
// (ApplyUpdates, the rows appended beforehand) against the same INSERT (the text the layer sends, its
// RETURNING of the key included) prepared once and run bare with one message per row, in the same run,
// each side into a new table of its own and the commit left out of both clocks;
// "ratio" is the bare inserts' time over the apply's (bench/run.sh checks it against 0.8).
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

constexpr int kAplicadas = 100000;

// The rows' values: those of the read fixture's first rows.
struct ValoresLinha {
    int32_t id;
    int64_t grande;
    std::string nome;
    int64_t valorCentavos;
    std::string sigla;
    int16_t peq;
    bool obsNula;
    std::string obs;
};

ValoresLinha Valores(int i) {
    ValoresLinha v;
    v.id = i;
    v.grande = static_cast<int64_t>(i) * 1000003;
    v.nome = "Fornecedor " + std::to_string(i);
    v.valorCentavos = static_cast<int64_t>(i) * 100 / 7;
    v.sigla = "AB";
    v.peq = static_cast<int16_t>(i % 30000);
    v.obsNula = i % 4 == 0;
    v.obs = "Observação " + std::to_string(i);
    return v;
}

// A new empty table for one side's rows. Each side writes into pages of its own, taken from the end of the
// file: rows written over the space of rows deleted before cost the engine writes through to the disk
// in between (thousands, where a fresh table costs a few hundred), far more and far less regularly than
// either side's own work.
std::string NovaTabela(Connection& c, int n) {
    const std::string nome = "BENCH_APLICA_" + std::to_string(n);
    c.ExecuteImmediate("RECREATE TABLE " + nome +
                       " (ID INTEGER NOT NULL PRIMARY KEY, GRANDE BIGINT, NOME VARCHAR(40), VALOR NUMERIC(15,2), "
                       "SIGLA CHAR(4), PEQ SMALLINT, OBS VARCHAR(60))");
    return nome;
}

// The rows appended to a query on the empty table (outside the clock), then applied.
double Aplicacao(Connection& c, const std::string& tabela) {
    Query q(c, "QrAplica");
    q.SetSQL("SELECT ID, GRANDE, NOME, VALOR, SIGLA, PEQ, OBS FROM " + tabela);
    q.Open();
    for (int i = 0; i < kAplicadas; ++i) {
        const ValoresLinha v = Valores(i);
        q.Append();
        q.FieldByName("ID").SetInteger(v.id);
        q.FieldByName("GRANDE").SetInteger(v.grande);
        q.FieldByName("NOME").SetString(v.nome);
        q.FieldByName("VALOR").SetDecimal(Decimal(v.valorCentavos, 2));
        q.FieldByName("SIGLA").SetString(v.sigla);
        q.FieldByName("PEQ").SetInteger(v.peq);
        if (!v.obsNula) q.FieldByName("OBS").SetString(v.obs);
        q.Post();
    }
    Transaction tr(c);
    tr.Start();
    q.SetTransaction(&tr);
    const auto t0 = std::chrono::steady_clock::now();
    const int erros = q.ApplyUpdates(-1);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    tr.Commit();
    if (erros != 0) throw std::runtime_error("apply: " + q.UpdateErrors().front().message);
    q.CommitUpdates();
    return s;
}

// The same rows bare: the statements the layer sends (one per set of non-null columns), each prepared
// once with its message layout, one message filled and executed per row, in one transaction.
double InsercoesBare(Connection& c, const std::string& tabela) {
    Firebird::IMaster* master = c.Library().Master();
    St st(master);
    const std::string sqls[2] = {
        "INSERT INTO \"" + tabela + "\" (\"ID\", \"GRANDE\", \"NOME\", \"VALOR\", \"SIGLA\", \"PEQ\", \"OBS\") "
        "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING \"ID\"",
        "INSERT INTO \"" + tabela + "\" (\"ID\", \"GRANDE\", \"NOME\", \"VALOR\", \"SIGLA\", \"PEQ\") "
        "VALUES (?, ?, ?, ?, ?, ?) RETURNING \"ID\""};
    // the values of each row prepared first, as the layer holds them in its rows
    std::vector<ValoresLinha> linhas;
    linhas.reserve(kAplicadas);
    for (int i = 0; i < kAplicadas; ++i) linhas.push_back(Valores(i));
    Transaction tr(c);
    tr.Start();
    const auto t0 = std::chrono::steady_clock::now();
    Firebird::IStatement* stmt[2];
    Firebird::IMessageMetadata *in[2], *out[2];
    std::vector<unsigned char> buf[2], obuf[2];
    unsigned off[2][7], noff[2][7];
    for (int k = 0; k < 2; ++k) {
        stmt[k] = c.RawAttachment()->prepare(&st.w, tr.Raw(), 0, sqls[k].c_str(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        in[k] = stmt[k]->getInputMetadata(&st.w);
        out[k] = stmt[k]->getOutputMetadata(&st.w);
        buf[k].assign(in[k]->getMessageLength(&st.w), 0);
        obuf[k].assign(out[k]->getMessageLength(&st.w), 0);
        for (unsigned f = 0; f < in[k]->getCount(&st.w); ++f) {
            off[k][f] = in[k]->getOffset(&st.w, f);
            noff[k][f] = in[k]->getNullOffset(&st.w, f);
        }
    }
    for (const ValoresLinha& v : linhas) {
        const int k = v.obsNula ? 1 : 0;
        unsigned char* b = buf[k].data();
        auto texto = [&](unsigned f, const std::string& t) {
            const uint16_t n = static_cast<uint16_t>(t.size());
            std::memcpy(b + off[k][f], &n, 2);
            std::memcpy(b + off[k][f] + 2, t.data(), t.size());
        };
        const int16_t naoNulo = 0;
        for (unsigned f = 0; f < (k ? 6u : 7u); ++f) std::memcpy(b + noff[k][f], &naoNulo, 2);
        std::memcpy(b + off[k][0], &v.id, 4);
        std::memcpy(b + off[k][1], &v.grande, 8);
        texto(2, v.nome);
        std::memcpy(b + off[k][3], &v.valorCentavos, 8);
        std::memcpy(b + off[k][4], "AB  ", 4);
        std::memcpy(b + off[k][5], &v.peq, 2);
        if (!k) texto(6, v.obs);
        stmt[k]->execute(&st.w, tr.Raw(), in[k], b, out[k], obuf[k].data());
        if (st.w.getState() & Firebird::IStatus::STATE_ERRORS) throw std::runtime_error("bare insert failed");
    }
    for (int k = 0; k < 2; ++k) {
        in[k]->release();
        out[k]->release();
        stmt[k]->free(&st.w);
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    tr.Commit();
    return s;
}

// Alternately in each iteration, each side on a new table of its own; the best time of each is kept. The
// commit that follows is outside both clocks: it writes the same pages through to the disk for both.
void BM_AplicacaoLinhas(benchmark::State& state) {
    Connection& c = *F().con;
    double bare = 1e30, aplica = 1e30;
    int n = 0;
    for (auto _ : state) {
        bare = std::min(bare, InsercoesBare(c, NovaTabela(c, ++n)));
        aplica = std::min(aplica, Aplicacao(c, NovaTabela(c, ++n)));
    }
    for (int k = 1; k <= n; ++k) c.ExecuteImmediate("DROP TABLE BENCH_APLICA_" + std::to_string(k));
    state.counters["rows"] = kAplicadas;
    state.counters["bare_rows_per_s"] = kAplicadas / bare;
    state.counters["apply_rows_per_s"] = kAplicadas / aplica;
    state.counters["ratio"] = bare / aplica;
}

}  // namespace

BENCHMARK(BM_AplicacaoLinhas)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Servidor)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareFirebirdLoop)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_QueryLayer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Comparison)->Unit(benchmark::kMillisecond)->Iterations(8);

BENCHMARK_MAIN();
