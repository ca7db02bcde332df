// The Fase 4 Licitações search (BuscaLicitacoes) over 20,000 candidate processes with three batch documents
// each (override with QVOR_BENCH_PROCESSOS), built once and untimed in a fresh test installation; every
// process waits for nothing, so every row comes back and the marks of half of them are put back. Each
// iteration first fetches the same statement (its display copy, the values written in) through a bare
// Query, reading every field, then runs the whole search (query, copy into the table, column settings,
// reapplying the marks); the best time of each is kept and "ratio" is the search's time over the bare one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::murave::servicos;

namespace {

int Processos() {
    const char* v = std::getenv("QVOR_BENCH_PROCESSOS");
    return v && *v ? std::atoi(v) : 20000;
}

std::string Proclic(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%06d/26", i);
    return b;
}

struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<TDmMuraveFase4Selecao> dm;
    int processos = 0;
    Ambiente() {
        processos = Processos();
        inst = std::make_unique<test::TestInstallation>();
        db::Connection& c = inst->Fiscal();
        c.ExecuteImmediate("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, CODIGO, AMBIENTE, EMPRESA) "
                           "VALUES (1, 0, 1, 2, 1)");
        db::Transaction tr(c);
        db::TransactionGuard g(tr);
        db::Query cl(c), clic(c), pncp(c), doc(c);
        for (auto* q : {&cl, &clic, &pncp, &doc}) q->SetTransaction(&tr);
        cl.SetSQL("INSERT INTO CADLIC (PK_CADLIC, DB, PROCLIC, EMPRESA, NUMLIC, DATAE, DTHOM, CODTCE, COMP, VALOR, ANO, "
                  "DISCR7) VALUES (:PK, 0, :PROCLIC, 1, :NUMLIC, :DATAE, :DTHOM, 'T', '3', 200000, 2026, 'Menor Preco Global')");
        clic.SetSQL("INSERT INTO CADLICITACAO (PK_CADLICITACAO, DB, FK_CADLIC, PROCLIC, CODTCE, ANOMOD) VALUES "
                    "(:PK, 0, :PK, :PROCLIC, 'R', 2026)");
        pncp.SetSQL("INSERT INTO CADLIC_PNCP (PK_CADLIC_PNCP, FK_CADLIC, SITUACAO, SEQUENCIAL) VALUES (:PK, :PK, '1', :PK)");
        doc.SetSQL("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, "
                   "COD_DOC, STATUS, DTSTATUS, PROTOCOLO) VALUES (:PK, 0, 1, :TIPO, :PROCLIC, :PROCLIC, :STATUS, :DTSTATUS, 'P')");
        int pkDoc = 0;
        const char* docs[3][2] = {{"Edital", "Armazenado"}, {"Licitacao", "Invalido"}, {"Licitacao", "Gerado"}};
        for (int i = 1; i <= processos; ++i) {
            const std::string p = Proclic(i);
            const db::TDateTime datae = db::EncodeDate(2026, 2, 1) + i % 200;
            cl.ParamByName("NUMLIC").SetString(std::to_string(i));
            cl.ParamByName("DATAE").SetDate(datae);
            cl.ParamByName("DTHOM").SetDate(datae + 20);
            for (auto* q : {&cl, &clic}) {
                q->ParamByName("PK").SetInteger(i);
                q->ParamByName("PROCLIC").SetString(p);
                q->ExecSQL();
            }
            pncp.ParamByName("PK").SetInteger(i);
            pncp.ExecSQL();
            for (const auto& d : docs) {
                doc.ParamByName("PK").SetInteger(++pkDoc);
                doc.ParamByName("TIPO").SetString(d[0]);
                doc.ParamByName("PROCLIC").SetString(p);
                doc.ParamByName("STATUS").SetString(d[1]);
                doc.ParamByName("DTSTATUS").SetDateTime(db::EncodeDate(2026, 3, 1) + pkDoc / 86400.0);
                doc.ExecSQL();
            }
        }
        g.Commit();
        TContextoSelecaoFase4 ctx;
        ctx.conexao = &c;
        ctx.exercicio = "2026";
        ctx.particao = 0;
        dm = std::make_unique<TDmMuraveFase4Selecao>(std::move(ctx));
        dm->SetAmbiente(2);
        for (int i = 1; i <= processos; i += 2) dm->_Licitacoes.Chaves.push_back(Proclic(i));
    }
};

Ambiente& A() {
    static Ambiente a;
    return a;
}

void BM_BuscaLicitacoes(benchmark::State& state) {
    Ambiente& a = A();
    a.dm->BuscaLicitacoes("1");  // the statement of this run
    const std::string sql = a.dm->UltimaConsulta(&a.dm->mmtblLicitacoes);
    double melhorBare = 1e300, melhorBusca = 1e300;
    int linhas = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        {
            db::Query q(a.inst->Fiscal());
            q.SetSQL(sql);
            q.Open();
            size_t n = 0;
            for (q.First(); !q.Eof(); q.Next())
                for (int f = 0; f < q.FieldCount(); ++f) n += q.FieldAt(f).AsString().size();
            benchmark::DoNotOptimize(n);
        }
        auto t1 = std::chrono::steady_clock::now();
        a.dm->BuscaLicitacoes("1");
        auto t2 = std::chrono::steady_clock::now();
        linhas = a.dm->mmtblLicitacoes.RecordCount();
        melhorBare = std::min(melhorBare, std::chrono::duration<double>(t1 - t0).count());
        melhorBusca = std::min(melhorBusca, std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["linhas"] = linhas;
    state.counters["marcadas"] = static_cast<double>(a.dm->_Licitacoes.Chaves.size());
    state.counters["bare_s"] = melhorBare;
    state.counters["busca_s"] = melhorBusca;
    state.counters["ratio"] = melhorBusca / melhorBare;
}
BENCHMARK(BM_BuscaLicitacoes)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
