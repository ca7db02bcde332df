// The Fase 4 batch list's by-process view (PesquisarPorLicitacao) over 50,000 batch documents (override with
// QVOR_BENCH_DOCUMENTOS): 10,000 bid processes of five documents each (notice, bid, a minute generated twice, and a
// contract or a commitment reached through its contract register row) in 100 batches, built once and
// untimed in a fresh test installation. Each iteration first fetches the view's statement through a bare
// Query, reading every field, then rebuilds the view (the same fetch, the walk into the process rows and
// the documents of the first process); the best time of each is kept and "ratio" is the view's time over
// the bare one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "MURAVE/servicos/uDmMuraveFase4.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::murave::servicos;

namespace {

// An unset or empty variable gives 50000. Text that does not start with a number comes out of atoi
// as 0, which Ambiente turns into one process.
int Documentos() {
    const char* v = std::getenv("QVOR_BENCH_DOCUMENTOS");
    return v && *v ? std::atoi(v) : 50000;
}

// Pads the number to six digits, so process 42 becomes "000042/26". CADLIC and the documents get
// their key from here, so both sides match character for character. The widest positive int still
// fits the buffer.
std::string Proclic(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%06d/26", i);
    return b;
}

// Seeds the database and then opens the data module on it. The order of the members matters: dm
// holds a pointer to a connection owned by inst, so it is declared after inst and destroyed before
// it.
struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<TDmMuraveFase4> dm;
    int documentos = 0;
    Ambiente() {
        // The division drops any remainder: 12 requested documents give 2 processes and 10
        // documents.
        const int processos = std::max(1, Documentos() / 5);
        inst = std::make_unique<test::TestInstallation>();
        db::Connection& c = inst->Fiscal();
        c.ExecuteImmediate("INSERT INTO MODLIC (PK_MODLIC, CODMOD, DESCMOD) VALUES (1, 6, 'Pregão Eletrônico')");
        c.ExecuteImmediate("INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC, ANO) VALUES (1, 1, 2026)");
        db::Transaction tr(c);
        db::TransactionGuard g(tr);
        db::Query lote(c), cl(c), clic(c), aj(c), emp(c), doc(c);
        // All six inserts share one transaction, so the seed is committed once, at the end, and
        // not row by row.
        for (auto* q : {&lote, &cl, &clic, &aj, &emp, &doc}) q->SetTransaction(&tr);
        lote.SetSQL("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, CODIGO, AMBIENTE, EMPRESA, EMPRESA_NOME, "
                    "NOME, DTLAN) VALUES (:PK, 0, :PK, 2, 1, 'Prefeitura', 'MARIA', :DT)");
        for (int l = 1; l <= 100; ++l) {
            lote.ParamByName("PK").SetInteger(l);
            lote.ParamByName("DT").SetDateTime(db::EncodeDate(2026, 1, 1) + l);
            lote.ExecSQL();
        }
        cl.SetSQL("INSERT INTO CADLIC (PK_CADLIC, DB, PROCLIC, EMPRESA, NUMLIC, FK_MODLICANO, COMP, DISCR) VALUES "
                  "(:PK, 0, :PROCLIC, 1, :PK, 1, '3', 'Aquisição de materiais de expediente')");
        clic.SetSQL("INSERT INTO CADLICITACAO (PK_CADLICITACAO, FK_CADLIC) VALUES (:PK, :PK)");
        aj.SetSQL("INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, EMPRESA, FK_CADLICITACAO, NUMAJUSTE) VALUES (:PK, 1, :PK, :N)");
        emp.SetSQL("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, DATAE, EMPRESA_UG, FK_AJUSTE_MURAVE) VALUES "
                   "(:PK, 0, :PK, :PK, '2026-02-10', 1, :PK)");
        doc.SetSQL("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, "
                   "COD_DOC, STATUS, DTSTATUS, DTENVIO, PROTOCOLO, JSON) VALUES (:PK, 0, :L, :TIPO, :CHAVE, :CHAVE, :STATUS, "
                   ":DT, :DT, 'P', :JSON)");
        const char* status[] = {"Armazenado", "Recebido", "Manual", "Gerado", "Invalido"};
        int pk = 0;
        for (int i = 1; i <= processos; ++i) {
            const std::string p = Proclic(i);
            // The process number i is the primary key in CADLIC, CADLICITACAO, AJUSTE_MURAVE and
            // DESPES and also the foreign key between them, so the chain from commitment to
            // process joins without any lookup.
            for (auto* q : {&cl, &clic}) q->ParamByName("PK").SetInteger(i);
            cl.ParamByName("PROCLIC").SetString(p);
            cl.ExecSQL();
            clic.ExecSQL();
            aj.ParamByName("PK").SetInteger(i);
            aj.ParamByName("N").SetString(std::to_string(i));
            aj.ExecSQL();
            emp.ParamByName("PK").SetInteger(i);
            emp.ExecSQL();
            // Odd processes end in a commitment keyed by number and year, matching the DESPES
            // row's NEMPG and DATAE (7 gives "7/2026"); even ones end in a contract keyed by
            // NUMAJUSTE alone (8 gives "8").
            const std::string ultima = i % 2 ? std::to_string(i) + "/2026" : std::to_string(i);
            const std::pair<const char*, std::string> docs[] = {
                {"Edital", p}, {"Licitacao", p}, {"Ata", p}, {"Ata", p}, {i % 2 ? "Empenho" : "Ajuste", ultima}};
            for (const auto& [tipo, chave] : docs) {
                doc.ParamByName("PK").SetInteger(++pk);
                // The five documents of a process share a batch: process 99 goes to batch 100 and
                // process 100 to batch 1.
                doc.ParamByName("L").SetInteger(1 + i % 100);
                doc.ParamByName("TIPO").SetString(tipo);
                doc.ParamByName("CHAVE").SetString(chave);
                // With five documents per process and five statuses, the status depends on the
                // document's position: the notice (pk 1, 6, 11) is "Recebido" and the last
                // document "Armazenado". Changing either count breaks this pattern.
                doc.ParamByName("STATUS").SetString(status[pk % 5]);
                // One second per document, so the two minutes of a process have different times.
                doc.ParamByName("DT").SetDateTime(db::EncodeDate(2026, 3, 1) + pk / 86400.0);
                // Every seventh document is a rectification; as 7 and 5 share no factor, these
                // fall on each document position in turn.
                doc.ParamByName("JSON").SetBytes(pk % 7 ? "{\"numero\":1}" : "{\"retificacao\":true}");
                doc.ExecSQL();
            }
        }
        g.Commit();
        documentos = pk;
        TContextoLotesFase4 ctx;
        ctx.conexao = &c;
        ctx.particao = 0;
        dm = std::make_unique<TDmMuraveFase4>(std::move(ctx));
    }
};

// Built on the first call, which BM_PorLicitacao makes before its loop, so seeding stays out of
// the timings.
Ambiente& A() {
    static Ambiente a;
    return a;
}

void BM_PorLicitacao(benchmark::State& state) {
    Ambiente& a = A();
    // Taken from the data module so that the bare side runs the view's own text; no parameter is
    // bound to it.
    const std::string sql = a.dm->qryLicitacaoDocs.SQL();
    double melhorBare = 1e300, melhorVisao = 1e300;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        {
            // The inner block destroys the query before t1 is read, so closing it counts as bare
            // time.
            db::Query q(a.inst->Fiscal());
            q.SetSQL(sql);
            q.Open();
            size_t n = 0;
            // Adding up the text lengths forces each field to be read and converted, and
            // DoNotOptimize keeps the compiler from discarding the sum.
            for (q.First(); !q.Eof(); q.Next())
                for (int f = 0; f < q.FieldCount(); ++f) n += q.FieldAt(f).AsString().size();
            benchmark::DoNotOptimize(n);
        }
        auto t1 = std::chrono::steady_clock::now();
        a.dm->PesquisarPorLicitacao();
        auto t2 = std::chrono::steady_clock::now();
        // The two minimums are kept apart and may come from different iterations.
        melhorBare = std::min(melhorBare, std::chrono::duration<double>(t1 - t0).count());
        melhorVisao = std::min(melhorVisao, std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["documentos"] = a.documentos;
    state.counters["processos"] = a.dm->mmtblLicitacoes.RecordCount();
    state.counters["bare_s"] = melhorBare;
    state.counters["visao_s"] = melhorVisao;
    state.counters["ratio"] = melhorVisao / melhorBare;
}
BENCHMARK(BM_PorLicitacao)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
