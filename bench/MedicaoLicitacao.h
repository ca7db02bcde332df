// The bid documents' benchmarks: one run of a generator over marked bids of a seeded installation, with the
// statement trace of the database layer on (the file written, the bids marked), then every traced statement run
// bare on the Firebird object API in the same process, against a copy of the database taken before the run (so
// the bare side reads, marks and logs the same rows as the run found them: marking a row the first time costs
// the engine page writes that marking it again does not). The counters give the run's time, the bare time and
// their ratio, and the same of the process's CPU time (cpu_ratio); besides, the bids sent (records), the items
// quoted (items, the size the time grows with), the database's growth over the run per bid sent and the
// process's peak memory.
#pragma once

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "ReexecucaoBare.h"
#include "bids/GeradorLicitacao.h"
#include "platform/db/Estatisticas.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/RelatorioExecucaoMemoria.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

namespace qvor::bench {

// QVOR_BENCH_PEQUENO=1: the small size CI runs.
inline bool Pequeno() {
    const char* v = std::getenv("QVOR_BENCH_PEQUENO");
    return v && *v && *v != '0';
}

inline int Numero(const char* variavel, int padrao) {
    const char* v = std::getenv(variavel);
    return v && *v ? std::atoi(v) : padrao;
}

// An installation without the previous year's database, seeded once.
inline std::unique_ptr<test::TestInstallation> InstalacaoSemeada(const std::function<void(test::TestInstallation&)>& semeia) {
    const auto t0 = std::chrono::steady_clock::now();
    auto o = test::DefaultInstallationOptions();
    o.previousYear = false;
    auto i = std::make_unique<test::TestInstallation>(o);
    semeia(*i);
    i->CloseAll();
    std::fprintf(stderr, "bids built in %.1f s\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    return i;
}

using GeradorLicitacao = std::function<void(const bids::ArgumentosGeracao&, const bids::AmbienteGeracao&)>;

inline void MedeGeradorLicitacao(benchmark::State& state, test::TestInstallation& inst, std::string_view prefixoLayout,
                                 const GeradorLicitacao& gera, int licitacoes, int lotes, int itensPorLote) {
    for (auto _ : state) {
        const auto antes = std::filesystem::file_size(inst.FiscalPath());
        // the bare side replays on the database as the run found it, not on the one the run has changed (its
        // marks already made); both files on the disk before the clock
        const std::filesystem::path copia = inst.Root() / "antes.fdb";
        std::filesystem::copy_file(inst.FiscalPath(), copia, std::filesystem::copy_options::overwrite_existing);
        // QVOR_BENCH_GUARDA: the database before the run also kept there (to read the statements' plans)
        if (const char* guarda = std::getenv("QVOR_BENCH_GUARDA"); guarda && *guarda)
            std::filesystem::copy_file(copia, guarda, std::filesystem::copy_options::overwrite_existing);
        Sincroniza(inst.FiscalPath());
        Sincroniza(copia);
        test::DefineCaminhosTeste(inst);
        ui::ApresentadorRoteirizado dialogos;
        dialogos.respostaPadrao = ui::ResultadoModal::OK;
        ui::ApresentadorTemporario apresentador(dialogos);
        auto dm = std::make_unique<datamodules::TDM>();
        const auto pasta = inst.Root() / "licitacoes";
        std::filesystem::create_directories(pasta);
        shell::RelatorioExecucaoMemoria tela;
        bids::TListaArquivos lista;
        bids::ArgumentosGeracao a;
        a.municipio = "3550";
        a.codigoEntidade = 101;
        a.pasta = pasta.string();
        a.layout = bids::NomeLayout(prefixoLayout);
        a.empresa = "1";
        bids::AmbienteGeracao amb;
        amb.dm = dm.get();
        amb.tela = &tela;
        amb.lista = &lista;
        test::RastroInstrucoes rastro;  // on from here
        rastro.ComBlobs(true);          // the file log's bytes are written again bare
        const double c0 = CpuProcesso();
        const auto t0 = std::chrono::steady_clock::now();
        gera(a, amb);
        const double execucao = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double cpuExecucao = CpuProcesso() - c0;
        rastro.Desliga();
        dm.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
        const double crescimento = static_cast<double>(std::filesystem::file_size(inst.FiscalPath())) - static_cast<double>(antes);
        if (!tela.Memo().empty()) state.SkipWithError(("the run reported: " + tela.Memo().front()).c_str());
        const std::vector<db::InstrucaoRastreada> rastreadas = rastro.Lista();
        const ResultadoBare b = RodaBare(inst, rastreadas, false, inst.FiscalPath(), copia);
        if (b.falhas) state.SkipWithError("a traced statement failed when run bare");
        // where the bare time goes
        for (const auto& [segundos, sql] : b.lentas) {
            std::fprintf(stderr, "bare %.3f s: %.300s\n", segundos, sql.c_str());
            // QVOR_BENCH_PLANOS=1: with the engine's plan
            if (Numero("QVOR_BENCH_PLANOS", 0) && sql.rfind("SELECT", 0) == 0) {
                std::string utf8;  // the trace keeps the text in the connection's single-byte set
                for (const unsigned char ch : sql) {
                    if (ch < 0x80) {
                        utf8 += static_cast<char>(ch);
                    } else {
                        utf8 += static_cast<char>(0xC0 | (ch >> 6));
                        utf8 += static_cast<char>(0x80 | (ch & 0x3F));
                    }
                }
                try {
                    db::Query q(inst.Fiscal());
                    q.SetSQL(utf8);
                    std::fprintf(stderr, "%s\n", q.Plano().c_str());
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "(no plan: %s)\n", e.what());
                }
            }
        }
        state.counters["bids"] = licitacoes;
        state.counters["lots"] = static_cast<double>(licitacoes) * lotes;
        state.counters["records"] = licitacoes;
        state.counters["items"] = static_cast<double>(licitacoes) * lotes * itensPorLote;
        state.counters["db_bytes_per_record"] = licitacoes > 0 ? crescimento / licitacoes : 0;
        state.counters["statements"] = static_cast<double>(rastreadas.size());
        state.counters["run_s"] = execucao;
        state.counters["bare_s"] = b.segundos;
        state.counters["bare_rows"] = static_cast<double>(b.linhas);
        state.counters["ratio"] = b.segundos > 0 ? execucao / b.segundos : 0;
        state.counters["run_cpu_s"] = cpuExecucao;
        state.counters["bare_cpu_s"] = b.cpu;
        state.counters["cpu_ratio"] = b.cpu > 0 ? cpuExecucao / b.cpu : 0;
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    state.counters["peak_MiB"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
}

}  // namespace qvor::bench
