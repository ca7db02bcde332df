// The bank reconciliation of March 2026: 20 selected accounts with 5,000 pending items each (override the
// items per account with QVOR_BENCH_PENDENCIAS), built once and untimed. In each iteration the whole run
// (staging, the document, the checks, the file and the marks) with the statement trace of the database layer
// on, then every traced statement run bare on the Firebird object API (bench/ReexecucaoBare.h: prepared once
// per text, bound with the traced message, every row fetched) against a copy of the fiscal database taken
// just before the run, its transactions ended where the run ended its own: the bare side finds the accounts
// still selected and the earlier iteration's staged rows still there, as the run found them. The best time of
// each is kept and "ratio" is the run's time over the bare statements' time. The marks are undone between
// iterations, untimed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/conciliacao/Conciliacao.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"

#include "ReexecucaoBare.h"

using namespace qvor;

namespace {

constexpr int kContas = 20;

int Pendencias() {
    const char* v = std::getenv("QVOR_BENCH_PENDENCIAS");
    return v && *v ? std::atoi(v) : 5000;
}

std::string Conta(int i) { return "00" + std::to_string(1000 + i) + "-" + std::to_string(i % 10); }

struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<monthly::TdmMensais> mensais;
    std::filesystem::path pasta;
    int pendencias = 0;
    Ambiente() {
        pendencias = Pendencias();
        inst = std::make_unique<test::TestInstallation>();
        test::FixtureBalancete f(inst->Fiscal());
        f.Cliente("SP").Entidade(1, "PREFEITURA", "12");
        db::Connection& c = inst->Fiscal();
        for (int i = 0; i < kContas; ++i) {
            const std::string k = std::to_string(100 + i);
            c.ExecuteImmediate("INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, AGENCIA, BALCO) VALUES (" + k +
                               ", 0, '" + Conta(i) + "', 1, '001', '1234-5', '111110100')");
            c.ExecuteImmediate("INSERT INTO DESCON_CONCILIA (PK_DESCON_CONCILIA, DB, FK_DESCON, MES, SIT) VALUES (-1, 0, " +
                               k + ", '03', 'S')");
            // Balanced: every item is a credit in the books of 1.00 (bank side +1 each).
            c.ExecuteImmediate("INSERT INTO CONCILIA_DADOS_SALDO (DATA, DB, CONTA, GRUPO, SALDO) VALUES ('2026-03-31', 0, '" +
                               Conta(i) + "', 0, 1000.00)");
            c.ExecuteImmediate("INSERT INTO CONCILIA_DADOS_SALDO (DATA, DB, CONTA, GRUPO, SALDO) VALUES ('2026-03-31', 0, '" +
                               Conta(i) + "', 5, " + std::to_string(1000 + pendencias) + ".00)");
        }
        c.ExecuteImmediate(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE J INTEGER; BEGIN WHILE (I < " + std::to_string(kContas) +
            ") DO BEGIN J = 0; WHILE (J < " + std::to_string(pendencias) +
            ") DO BEGIN INSERT INTO CONCILIA_DADOS_PENDENCIA (DATA, DB, CONTA, GRUPO, DTLAN, CHEQN, NOME, ORDPG, NTRANSF, "
            "CREDI, DEBIT) VALUES ('2026-03-31', 0, '00' || (1000 + :I) || '-' || MOD(:I, 10), 1, DATEADD(MOD(:J, 28) DAY TO "
            "DATE '2026-03-01'), LPAD(:J, 6, '0'), 'LANCAMENTO ' || :J, 0, 0, 1.00, 0); J = J + 1; END I = I + 1; END END");
        std::string modelo = (std::filesystem::temp_directory_path() / "qvor-bench-concilia-XXXXXX").string();
        if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
        pasta = modelo;
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        mensais = std::make_unique<monthly::TdmMensais>(*dm);
        mensais->ComboMesIndex = 2;
        mensais->ComboTipoIndex = 0;
        mensais->ENTIDADE = "1";
        mensais->TCE = "12";
        mensais->SIAFI = "6291";
        mensais->Ano = "2026";
        mensais->AnoLayout = "2026";
        mensais->CAM = pasta.string() + "/";
        mensais->AtualizaCliente();
        std::fprintf(stderr, "fixture: %d accounts with %d pending items each\n", kContas, pendencias);
    }
};

Ambiente& A() {
    static Ambiente a;
    return a;
}

void BM_Conciliacao(benchmark::State& state) {
    Ambiente& a = A();
    double melhorBare = 1e9, melhorRun = 1e9;
    std::size_t instrucoes = 0;
    long long linhasBare = 0, linhasRun = 0;  // rows read bare, and by the run
    const std::filesystem::path antes = a.inst->Root() / "antes-conciliacao.fdb";
    monthly::OpcoesConciliacao o;
    o.baseNamespace = "http://tribunal.test";
    o.salvamento = shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}};
    for (auto _ : state) {
        state.PauseTiming();
        a.dm->Conexao.ExecuteImmediate("UPDATE DESCON_CONCILIA SET SIT = 'S'");
        // the database as the run finds it, for the bare side; the copy on its way to the disk before the clock
        a.dm->Conexao.Close();
        a.inst->CloseAll();
        std::filesystem::copy_file(a.inst->FiscalPath(), antes, std::filesystem::copy_options::overwrite_existing);
        ::sync();
        a.inst->Fiscal();  // keep the installation's own connection alive
        a.dm->Conexao.Open();
        state.ResumeTiming();
        test::RastroInstrucoes rastro;  // on from here
        const auto t0 = std::chrono::steady_clock::now();
        monthly::ResultadoConciliacao r;
        r = monthly::Conciliacao(*a.mensais, "31.03.2026", o);
        const auto t1 = std::chrono::steady_clock::now();
        rastro.Desliga();
        if (!r.gravado) state.SkipWithError("the run wrote no file");
        const std::vector<db::InstrucaoRastreada> rastreadas = rastro.Lista(true);
        bench::ResultadoBare b;
        {
            bench::ReproducaoBare bare(*a.inst);
            bare.Substitui(a.inst->FiscalPath(), antes);
            for (const auto& i : rastreadas) bare.Prepara(i);
            for (const auto& i : rastreadas) {
                const bench::InstrucaoBare x = bare.Roda(i);
                b.segundos += x.segundos;
                b.linhas += x.linhas;
                b.falhas += x.falhou;
            }
        }
        if (b.falhas) state.SkipWithError("a traced statement failed when run bare");
        melhorRun = std::min(melhorRun, std::chrono::duration<double>(t1 - t0).count());
        melhorBare = std::min(melhorBare, b.segundos);
        instrucoes = static_cast<std::size_t>(std::count_if(rastreadas.begin(), rastreadas.end(), [](const auto& i) {
            return i.fim == db::InstrucaoRastreada::FimTransacao::Nenhum;
        }));
        linhasBare = b.linhas;
        linhasRun = 0;
        for (const auto& i : rastreadas)
            if (i.cursor) linhasRun += static_cast<long long>(i.linhas);
    }
    std::error_code ec;
    std::filesystem::remove(antes, ec);
    state.counters["bare_s"] = melhorBare;
    state.counters["run_s"] = melhorRun;
    state.counters["ratio"] = melhorRun / melhorBare;
    state.counters["items"] = static_cast<double>(kContas) * a.pendencias;
    state.counters["statements"] = static_cast<double>(instrucoes);
    state.counters["bare_rows"] = static_cast<double>(linhasBare);
    state.counters["run_rows"] = static_cast<double>(linhasRun);
}
BENCHMARK(BM_Conciliacao)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
