// The Edital generator on a bid process of 5,000 items judged item by item (override with the environment
// variable QVOR_BENCH_ITENS), built once and untimed in a fresh test installation. Each iteration runs the
// whole Gerar with the statement trace of the database layer on, then every traced statement bare on the
// Firebird object API (bench/ReexecucaoBare.h: prepared once per text, bound with the traced message, every
// row fetched); the best time of each is kept and "ratio" is Gerar's time over the bare statements' time.
// The generator stands on a connection opened as the generation and conformity runs open theirs
// (AbreConexaoDaExecucao: prepared statements kept, reads in one read-only transaction), as the program
// always uses it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "MURAVE/Geradores/Fase4/Edital.h"
#include "MURAVE/servicos/GeracaoFase4.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

#include "ReexecucaoBare.h"

using namespace qvor;
using namespace qvor::murave::geradores::fase4;

namespace {

int Itens() {
    const char* v = std::getenv("QVOR_BENCH_ITENS");
    return v && *v ? std::atoi(v) : 5000;
}

struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    int itens = 0;
    Ambiente() {
        itens = Itens();
        inst = std::make_unique<test::TestInstallation>();
        db::Connection& c = inst->Fiscal();
        c.ExecuteImmediate("UPDATE OR INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, CGC) VALUES (901, 0, 1, "
                           "'12.345.678/0001-95') MATCHING (PK_TABEMPRESA)");
        c.ExecuteImmediate("INSERT INTO MODLIC (PK_MODLIC, DESCMOD, DISPUTA, PORTALCOMPRAS) VALUES (1, 'Pregão Eletrônico', 'S', 'S')");
        c.ExecuteImmediate("INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC) VALUES (1, 1)");
        c.ExecuteImmediate("INSERT INTO CADLIC (PK_CADLIC, PROCLIC, EMPRESA, NUMLIC, DB, ANO, NUMERO, LICIT, FK_MODLICANO, "
                           "DATAE, DTENV, DISCR7, DISCR) VALUES (1, '123/2026', 1, '5', 0, 2026, '12', 'Pregão Eletrônico', "
                           "1, '2026-03-01', '2026-03-02', 'Menor Preco por Item', 'Objeto')");
        c.ExecuteImmediate("INSERT INTO CADLICITACAO (PK_CADLICITACAO, FK_CADLIC) VALUES (1, 1)");
        c.ExecuteImmediate("INSERT INTO CADLIC_PNCP (PK_CADLIC_PNCP, FK_CADLIC, SITUACAO, SEQUENCIAL) VALUES (1, 1, '1', 42)");
        c.ExecuteImmediate("INSERT INTO PUBLICLIC (PK_PUBLICLIC, FK_CADLIC, EDITAL, DTPUB, TIPOPUBL) VALUES (1, 1, 'S', "
                           "'2026-03-02', 'Diário Oficial do Município')");
        c.ExecuteImmediate("INSERT INTO CADEST (PK_CADEST, TIPOPRO, UNID1, DISC1) VALUES (1, 'M', 'UN', 'Material de consumo')");
        db::Transaction tr(c);
        db::TransactionGuard g(tr);
        db::Query q(c);
        q.SetTransaction(&tr);
        q.SetSQL("INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, NUMLIC, ITEM, FK_CADEST, QUAN1, VAMED1, VATOMED1) "
                 "VALUES (:PK, 1, 5, :ITEM, 1, 2, 10.5, 21)");
        for (int i = 1; i <= itens; ++i) {
            // registered in reverse order, so the numbering has to sort them
            q.ParamByName("PK").SetInteger(i);
            q.ParamByName("ITEM").SetInteger(itens + 1 - i);
            q.ExecSQL();
        }
        g.Commit();
    }
};

Ambiente& A() {
    static Ambiente a;
    return a;
}

void BM_GeradorEdital(benchmark::State& state) {
    Ambiente& a = A();
    const auto execucao = murave::servicos::AbreConexaoDaExecucao(a.inst->Fiscal().Params(), 0, "GeracaoFase4");
    TGeradorFase4Edital g(*execucao, [](const std::string&, const std::string&, const std::string&) {}, nullptr, 0);
    double melhorBare = 1e300, melhorGerar = 1e300;
    size_t itens = 0, instrucoes = 0;
    for (auto _ : state) {
        test::RastroInstrucoes rastro;  // on from here
        const auto t0 = std::chrono::steady_clock::now();
        decltype(g.Gerar("", "", "", 0, 0, false)) e;
        e = g.Gerar("7107", "1", "123/2026", 12, 2, false);
        const auto t1 = std::chrono::steady_clock::now();
        rastro.Desliga();
        itens = e->itensCompra.size();
        const std::vector<db::InstrucaoRastreada> rastreadas = rastro.Lista();
        const bench::ResultadoBare b = bench::RodaBare(*a.inst, rastreadas);
        if (b.falhas) state.SkipWithError("a traced statement failed when run bare");
        melhorGerar = std::min(melhorGerar, std::chrono::duration<double>(t1 - t0).count());
        melhorBare = std::min(melhorBare, b.segundos);
        instrucoes = rastreadas.size();
    }
    state.counters["itens"] = static_cast<double>(itens);
    state.counters["statements"] = static_cast<double>(instrucoes);
    state.counters["bare_s"] = melhorBare;
    state.counters["gerar_s"] = melhorGerar;
    state.counters["ratio"] = melhorGerar / melhorBare;
}
BENCHMARK(BM_GeradorEdital)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
