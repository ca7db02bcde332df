// The contract and execution documents' benchmarks: one timed run of a generator over the procurement fixture, the
// fixtures and seed given, with the statement trace of the database layer on; then its SELECT and UPDATE
// statements run bare on the Firebird object API in the same process, against a copy of the database taken before
// the run (so the bare side selects and marks the same rows), in one transaction undone at the end. Besides the
// ratio: the database's growth over the run per record sent and the process's peak memory.
#pragma once

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ReexecucaoBare.h"
#include "bids/GeradorLicitacao.h"
#include "bids/InstalacaoLicitacoes.h"
#include "platform/db/Estatisticas.h"
#include "shell/RelatorioExecucaoMemoria.h"

namespace qvor::bench {

// One timed run of a generator over the fixtures and seed given: its statements traced, then run bare against a
// copy of the database taken before the run; the counters name the run's and the bare time and their ratio.
// `instrumento`: the adjustment generator's instrument.
inline void MedeGerador(benchmark::State& state, std::vector<std::string> sql, const char* layout,
                        const std::function<void(const bids::ArgumentosGeracao&, const bids::AmbienteGeracao&)>& gera,
                        const char* arquivoEsperado, const std::string& instrumento = {}, int registros = 0) {
    double execucao = 0, bare = 0, crescimento = 0;
    long long linhasBare = 0, instrucoes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        test::InstalacaoLicitacoes base(sql);
        const std::filesystem::path pasta = base.inst->Root() / "xml";
        std::filesystem::create_directories(pasta);
        base.inst->CloseAll();
        const std::filesystem::path antes = base.inst->Root() / "antes.fdb";
        std::filesystem::copy_file(base.inst->FiscalPath(), antes, std::filesystem::copy_options::overwrite_existing);
        datamodules::TDM& dm = base.DM();
        shell::RelatorioExecucaoMemoria tela;
        bids::TListaArquivos lista;
        bids::ArgumentosGeracao a;
        a.municipio = "3550";
        a.codigoEntidade = 101;
        a.pasta = pasta.string();
        a.layout = bids::NomeLayout(layout);
        a.empresa = "1";
        a.instrumento = instrumento;
        bids::AmbienteGeracao amb;
        amb.dm = &dm;
        amb.tela = &tela;
        amb.lista = &lista;
        amb.salvamento.versao = "1.0.0.0";
        state.ResumeTiming();

        test::RastroInstrucoes rastro;  // on from here
        const auto t0 = std::chrono::steady_clock::now();
        gera(a, amb);
        execucao = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        rastro.Desliga();

        state.PauseTiming();
        if (!std::filesystem::exists(pasta / arquivoEsperado)) state.SkipWithError("the run wrote no file");
        base.dm.reset();
        crescimento = static_cast<double>(std::filesystem::file_size(base.inst->FiscalPath())) -
                      static_cast<double>(std::filesystem::file_size(antes));
        std::vector<db::InstrucaoRastreada> selecao;
        for (auto& i : rastro.Lista())
            if (SelectOuUpdate(i.sql)) selecao.push_back(std::move(i));
        {
            ReproducaoBare reproducao(*base.inst);
            reproducao.Substitui(base.inst->FiscalPath(), antes);
            for (const auto& i : selecao) reproducao.Prepara(i);
            bare = 0;
            linhasBare = 0;
            for (const auto& i : selecao) {
                const InstrucaoBare r = reproducao.Roda(i);
                if (r.falhou) state.SkipWithError(("a traced statement failed when run bare: " + r.erro).c_str());
                bare += r.segundos;
                linhasBare += r.linhas;
            }
            reproducao.Conclui(false);
        }
        instrucoes = static_cast<long long>(selecao.size());
        state.ResumeTiming();
    }
    state.counters["statements"] = static_cast<double>(instrucoes);
    state.counters["run_s"] = execucao;
    state.counters["bare_s"] = bare;
    state.counters["bare_rows"] = static_cast<double>(linhasBare);
    state.counters["ratio"] = bare > 0 ? execucao / bare : 0;
    if (registros > 0) {
        state.counters["records"] = registros;
        state.counters["db_bytes_per_record"] = crescimento / registros;
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    state.counters["peak_MiB"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
}

}  // namespace qvor::bench
