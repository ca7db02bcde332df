// The pension transfer schedule (34) of the current-account document over 100,000 journal lines in 10,000
// details (override with the environment variable QVOR_BENCH_LINHAS; ten lines a detail, one of them before
// the month), built once and untimed. The builder's statements are traced on a first run, untimed; in each
// iteration they run bare on the Firebird object API (bench/ReexecucaoBare.h: the month's delete, the month
// and previous-periods queries and the stored rows fetched, the staging's EXECUTE BLOCKs bound with the
// messages the builder sent, the emission's read, each transaction ended where the builder ended one), then
// the builder itself; the best time of each is kept and "ratio" is the builder's time over the bare
// statements'.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BancadaContasCorrentes.h"
#include "ReexecucaoBare.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/contacorrente/ContasCorrentes.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/DateTime.h"
#include "support/CaminhosTeste.h"
#include "support/RastroInstrucoes.h"
#include "support/TestInstallation.h"

using namespace qvor;
namespace cco = qvor::monthly::contacorrente;

namespace {

long long Linhas() {
    const char* v = std::getenv("QVOR_BENCH_LINHAS");
    return v && *v ? std::atoll(v) : 100000;
}

struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<datamodules::TDM> dm;
    long long linhas = 0, detalhes = 0;
    Ambiente() {
        auto t0 = std::chrono::steady_clock::now();
        linhas = Linhas();
        detalhes = linhas / 10;
        auto o = test::DefaultInstallationOptions();
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, VINC_MURAVE) VALUES (1, 0, 1, 'CLIENTE', "
            "'2026', 'SP', '1', 'S')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVA) VALUES (1, 0, 1, 1, 'S', '10', "
            "'2026-12-31')",
        };
        for (int i = 0; i < 10; ++i)
            o.fiscalSql.push_back("INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('72210000" +
                                  std::to_string(i) + "', 0, 'D', 'S', 34)");
        inst = std::make_unique<test::TestInstallation>(o);
        // detail d: account d mod 10, granting body (d / 10) mod 100, receiving body d / 1000, a document year
        // that is the fiscal year for even details; line k of the detail (k = I / details): the first in
        // February, the others in March
        const std::string d = std::to_string(detalhes);
        inst->Fiscal().ExecuteImmediate(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE D INTEGER; DECLARE K INTEGER; BEGIN WHILE (I < " +
            std::to_string(linhas) + ") DO BEGIN D = MOD(I, " + d + "); K = I / " + d +
            "; INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
            "VINCODIGO_DET, ORGAOCONCESSOR, ORGAORECEBEDOR, MES, CODCONTRIBUICAO, ANO_DOC) VALUES (:I + 1, 0, 1, "
            "'72210000' || MOD(:D, 10), IIF(:K = 0, DATE '2026-02-15', DATEADD(:K DAY TO DATE '2026-03-01')), 4, "
            "MOD(:I, 3), 1 + MOD(:I, 7), '1', '110', '000', MOD(:D / 10, 100), :D / 1000, '3', '02', "
            "IIF(MOD(:D, 2) = 0, '2026', '2025')); I = I + 1; END END");
        inst->Fiscal().ExecuteImmediate("SET STATISTICS INDEX IDX_CONDIA_TCE_UG_DATAE");
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        dm = std::make_unique<datamodules::TDM>();
        std::fprintf(stderr, "fixture: %lld journal lines in %lld details built in %.1f s\n", linhas, detalhes,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
};

Ambiente& A() {
    static Ambiente a;
    return a;
}


// The builder of type 34 with the run context the driver sets for March of entity 1 (the application-code
// switch on); answers the items written.
int Construtor() {
    monthly::TdmMensais m(*A().dm);
    m.ENTIDADE = "1";
    m.CODMURAVE = "10";
    m.TCE = "10";
    m.ComboMesIndex = 2;
    m.ComboTipoIndex = 0;
    m.gravatabela = m.GERA_ISOLADO = true;
    m.verificasaldo = true;
    cco::OpcoesContasCorrentes op;
    cco::TGeradorContasCorrentes g(m, *A().dm, op);
    cco::ContasCorrentesContexto ctx = bancada::ContextoMarco();
    ctx.VINC_MURAVE = true;
    const monthly::xml::PedidoDocumentoMensal pedido = bancada::PedidoMarco();
    auto documento = cco::cc::NovoDetalheMovimentoMensal(pedido);
    ctx.ItemContasCorrentes = &documento.contasCorrentes;
    g.Gera(*cco::DescritorDoTipo(34), ctx);
    return static_cast<int>(documento.contasCorrentes.CronogramaTransferenciasPrevidenciarias().Count());
}

// The builder's statements, the ends of its transactions among them, traced on a first run.
const std::vector<db::InstrucaoRastreada>& Instrucoes() {
    static const std::vector<db::InstrucaoRastreada> lista = [] {
        test::RastroInstrucoes rastro;
        Construtor();
        rastro.Desliga();
        auto l = rastro.Lista(true);
        bench::ListaTextos(stderr, l);
        return l;
    }();
    return lista;
}

void BM_CronogramaTransferenciasPrevidenciarias(benchmark::State& state) {
    A();
    const std::vector<db::InstrucaoRastreada>& rastreadas = Instrucoes();
    double tBare = 1e30, tConstrutor = 1e30;
    long long linhasBare = 0;
    int itens = 0;
    for (auto _ : state) {
        const bench::ResultadoBare b = bench::RodaBare(*A().inst, rastreadas);
        if (b.falhas) {
            state.SkipWithError("a statement of the builder failed when run bare");
            break;
        }
        linhasBare = b.linhas;
        auto t1 = std::chrono::steady_clock::now();
        itens = Construtor();
        auto t2 = std::chrono::steady_clock::now();
        tBare = std::min(tBare, b.segundos);
        tConstrutor = std::min(tConstrutor, std::chrono::duration<double>(t2 - t1).count());
    }
    // the replay fetched what the builder's statements fetched, and the builder wrote one item per detail
    if (itens != A().detalhes) state.SkipWithError("the builder wrote another number of items than the details");
    state.counters["diary_lines"] = static_cast<double>(A().linhas);
    state.counters["statements"] = static_cast<double>(rastreadas.size());
    state.counters["bare_rows"] = static_cast<double>(linhasBare);
    state.counters["items"] = static_cast<double>(itens);
    state.counters["bare_s"] = tBare;
    state.counters["builder_s"] = tConstrutor;
    state.counters["ratio"] = tConstrutor / tBare;
}

}  // namespace

BENCHMARK(BM_CronogramaTransferenciasPrevidenciarias)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
