// The Licitacao generator on a bid process of 1,000 items numbered in the session, each with 10 bidders
// (proposal, final and register rows), built once and untimed in a fresh test installation (override the
// counts with QVOR_BENCH_ITENS and QVOR_BENCH_LICITANTES). Each iteration first runs the generator's
// queries bare on its own connection - the header and the item budget once, the bidder query prepared
// once and re-run for every item, every row and field read - then the whole Gerar; the best time of each
// is kept and "ratio" is Gerar's time over the bare queries' time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "MURAVE/Geradores/Fase4/Licitacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::murave::geradores::fase4;

namespace {

// An unset or empty variable gives padrao; anything else goes through atoi, so text that is not a
// number gives 0 and the loops over that count add no rows.
int Numero(const char* variavel, int padrao) {
    const char* v = std::getenv(variavel);
    return v && *v ? std::atoi(v) : padrao;
}

// Holds the seeded database and the two counts used to fill it. Bare takes its loop limit from
// itens, so the bare side asks for exactly the item numbers inserted here.
struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    int itens = 0, licitantes = 0;
    Ambiente() {
        itens = Numero("QVOR_BENCH_ITENS", 1000);
        licitantes = Numero("QVOR_BENCH_LICITANTES", 10);
        inst = std::make_unique<test::TestInstallation>();
        db::Connection& c = inst->Fiscal();
        // Parents come before the rows that point to them: MODLIC, MODLICANO, then CADLIC.
        // CADLIC's key 1, its NUMLIC 5 and the process '123/2026' are repeated as literals in the
        // inserts below, in Bare and in the call to Gerar, so a change here must be made there
        // too.
        for (const char* s : {
                 "UPDATE OR INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, CGC) VALUES (901, 0, 1, "
                 "'12.345.678/0001-90') MATCHING (PK_TABEMPRESA)",
                 "INSERT INTO MODLIC (PK_MODLIC, DESCMOD, PORTALCOMPRAS) VALUES (1, 'Pregão Eletrônico', 'S')",
                 "INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC) VALUES (1, 1)",
                 "INSERT INTO CADLIC (PK_CADLIC, PROCLIC, EMPRESA, NUMLIC, DB, ANO, LICIT, FK_MODLICANO, COMP, DISCR7, "
                 "DTHOM) VALUES (1, '123/2026', 1, '5', 0, 2026, 'Pregão Eletrônico', 1, '3', 'Menor Preco por Item', "
                 "'2026-04-10')",
                 "INSERT INTO CADLIC_PNCP (PK_CADLIC_PNCP, FK_CADLIC, SITUACAO, SEQUENCIAL) VALUES (1, 1, '1', 12)",
                 "INSERT INTO CADORC (PK_CADORC, DTORC) VALUES (1, '2026-02-10')",
                 "INSERT INTO ICADORC (PK_ICADORC, FK_CADORC) VALUES (1, 1)",
             })
            c.ExecuteImmediate(s);
        // One transaction carries the whole bulk load: with 1,000 items and 10 bidders that is 20
        // bidder rows, 2,000 item rows and 30,000 proposal, final and register rows. It is
        // declared before the queries that point to it, so they are destroyed first.
        db::Transaction tr(c);
        db::TransactionGuard g(tr);
        // Ties a statement to tr and sets its text once; the loops then change the parameters
        // alone.
        auto prepara = [&](const char* sql) {
            auto q = std::make_unique<db::Query>(c);
            q->SetTransaction(&tr);
            q->SetSQL(sql);
            return q;
        };
        auto fornecedor = prepara("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, MURAVE_TIPO) VALUES "
                                  "(:PK, 0, :CODIF, 'Fornecedor', '11222333000181', 'J')");
        auto prolics = prepara("INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, CODIF, SESSAO, TIPO_EMPRESA, STATUS) "
                               "VALUES (:PK, 0, 5, :CODIF, 1, 'ME', 'A')");
        for (int f = 1; f <= licitantes; ++f) {
            fornecedor->ParamByName("PK").SetInteger(1000 + f);
            fornecedor->ParamByName("CODIF").SetInteger(f);
            fornecedor->ExecSQL();
            prolics->ParamByName("PK").SetInteger(f);
            prolics->ParamByName("CODIF").SetInteger(f);
            prolics->ExecSQL();
        }
        // The name :PK stands in two places, so a single assignment makes the key and the item
        // number equal. The budget agrees with itself: 2 units at 10.5 make 21.
        auto item = prepara("INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, NUMLIC, ITEM, QUAN1, VAMED1, VATOMED1, "
                            "FK_ICADORC) VALUES (:PK, 1, 5, :PK, 2, 10.5, 21, 1)");
        auto status = prepara("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, ITEMP, ITEM, SESSAO) VALUES "
                              "(:PK, 5, :PK, :PK, 1)");
        // :CODIF also fills FK_PROLICS, which works because the PROLICS rows above use the bidder
        // number f as their key.
        auto proposta = prepara("INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, ITEMP, CODIF, SESSAO, "
                                "FK_PROLICS, QUAN1, VAUN1, VATO1, STATUS) VALUES (:PK, 0, 5, :ITEM, :CODIF, 1, :CODIF, 2, "
                                ":VALOR, :TOTAL, 'C')");
        auto final_ = prepara("INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ITEMP, CODIF, ULT_SESSAO, VAUNF, "
                              "VATOF, SUBEM, STATUS) VALUES (:PK, 0, 5, :ITEM, :CODIF, 1, :VALOR, :TOTAL, :SUBEM, 'C')");
        auto cadpro = prepara("INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CODIF, ITEMP, ITEM, QUAN1, VAUN1, VATO1, STATUS, "
                              "SUBEM) VALUES (:PK, 0, 5, :CODIF, :ITEM, :ITEM, 2, :VALOR, :TOTAL, 'C', :SUBEM)");
        for (int i = 1; i <= itens; ++i) {
            // These two statements take nothing but PK, so they share a loop and run once per
            // item, ahead of that item's bidder rows.
            for (auto* q : {item.get(), status.get()}) {
                q->ParamByName("PK").SetInteger(i);
                q->ExecSQL();
            }
            for (int f = 1; f <= licitantes; ++f) {
                // Item 3 with bidder 7 gets key 307. Keys stay distinct while there are at most
                // 100 bidders; with more, item 1 and bidder 101 would meet item 2 and bidder 1 at
                // 201.
                const int pk = i * 100 + f;
                for (auto* q : {proposta.get(), final_.get(), cadpro.get()}) {
                    q->ParamByName("PK").SetInteger(pk);
                    q->ParamByName("ITEM").SetInteger(i);
                    q->ParamByName("CODIF").SetInteger(f);
                    // Prices rise with the bidder number, so no two bidders tie on an item: bidder
                    // 1 offers 11 (total 22 for 2 units), bidder 3 offers 13 (total 26).
                    q->ParamByName("VALOR").SetInteger(10 + f);
                    q->ParamByName("TOTAL").SetInteger(2 * (10 + f));
                    // The proposal insert has no SUBEM parameter, hence the lookup that may find
                    // nothing. In the other two tables bidder 1, the cheapest, gets 1 and the rest
                    // 0.
                    if (db::Param* s = q->FindParam("SUBEM")) s->SetInteger(f == 1 ? 1 : 0);
                    q->ExecSQL();
                }
            }
        }
        g.Commit();
    }
};

// Built on the first call, which BM_GeradorLicitacao makes before its timed loop, and kept until
// the process ends.
Ambiente& A() {
    static Ambiente a;
    return a;
}

// Turns each field to text, so the bare time includes fetching and conversion and not just opening
// the query. The sum of the lengths gives the caller a value that depends on the data read. The
// query must already be open.
size_t LeTudo(db::Query& q) {
    size_t n = 0;
    for (q.First(); !q.Eof(); q.Next())
        for (int f = 0; f < q.FieldCount(); ++f) n += q.FieldAt(f).AsString().size();
    return n;
}

// The generator's statements run bare: the same texts, prepared once, the bidder query once per item.
void Bare(TGeradorFase4Licitacao& g, int itens) {
    size_t n = 0;
    auto cab = g.NovaQuery();
    cab->SetSQL(licitacao_detalhe::SqlCabecalho(g));
    // The same company and process that Gerar receives, so both sides work on the one seeded bid.
    cab->ParamByName("EMPRESA").SetInteger(1);
    cab->ParamByName("CODIGO").SetString("123/2026");
    cab->Open();
    n += LeTudo(*cab);
    auto orc = g.NovaQuery();
    orc->SetSQL(licitacao_detalhe::SqlOrcamento());
    orc->ParamByName("PK_CADLIC").SetInteger(1);
    orc->Open();
    n += LeTudo(*orc);
    auto lic = g.NovaQuery();
    lic->SetSQL(licitacao_detalhe::SqlLicitantesSemParticao(g));
    for (int i = 1; i <= itens; ++i) {
        // Closes the previous item's cursor before the parameters change; the first pass closes a
        // query not yet opened.
        lic->Close();
        lic->ParamByName("NUMLIC").SetInteger(5);
        lic->ParamByName("ITEMP").SetInteger(i);
        lic->Open();
        n += LeTudo(*lic);
    }
    // Keeps the sum alive, so the compiler cannot drop the reads as unused.
    benchmark::DoNotOptimize(n);
}

void BM_GeradorLicitacao(benchmark::State& state) {
    Ambiente& a = A();
    TGeradorFase4Licitacao g(a.inst->Fiscal(), [](const std::string&, const std::string&, const std::string&) {}, nullptr,
                             0);
    // Larger than any real time, so the first iteration replaces both.
    double melhorBare = 1e300, melhorGerar = 1e300;
    size_t itens = 0, licitantes = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        Bare(g, a.itens);
        auto t1 = std::chrono::steady_clock::now();
        auto l = g.Gerar("7107", "1", "123/2026", 12, 2, false);
        auto t2 = std::chrono::steady_clock::now();
        itens = l->itens.size();
        // Reset in each iteration, so the counter shows one document's bidders and not a sum over
        // the five; if all seeded bidders appear, the defaults give 1,000 items and 10,000
        // bidders.
        licitantes = 0;
        for (const auto& i : l->itens) licitantes += i->licitantes.size();
        // The two minimums are kept apart and may come from different iterations, which keeps a
        // slow first pass out of the ratio.
        melhorBare = std::min(melhorBare, std::chrono::duration<double>(t1 - t0).count());
        melhorGerar = std::min(melhorGerar, std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["itens"] = static_cast<double>(itens);
    state.counters["licitantes"] = static_cast<double>(licitantes);
    state.counters["bare_s"] = melhorBare;
    state.counters["gerar_s"] = melhorGerar;
    state.counters["ratio"] = melhorGerar / melhorBare;
}
BENCHMARK(BM_GeradorLicitacao)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
