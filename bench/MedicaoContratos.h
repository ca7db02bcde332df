// The contract and execution documents' benchmarks: one timed run of a generator over the procurement fixture, the
// fixtures and seed given, with the statement trace of the database layer on; then every statement it sent (its
// reads, its marks, its file log with the file's bytes) run bare on the Firebird object API in the same process,
// against a copy of the database taken before the run (so the bare side selects, marks and logs the same rows), in
// one transaction undone at the end. Besides the
// ratio: the same of the process's CPU time (cpu_ratio: both sides wait alike on the engine's page writes, whose
// time follows the disk's load), the database's growth over the run per record sent, and the process's peak
// memory over the run (its peak resident set from the run's start to its end, the statement trace kept in a file
// meanwhile, so that it is the run's own) with its growth over the run per record sent.
#pragma once

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RastroEmArquivo.h"
#include "ReexecucaoBare.h"
#include "bids/GeradorLicitacao.h"
#include "bids/InstalacaoLicitacoes.h"
#include "platform/db/Estatisticas.h"
#include "shell/RelatorioExecucaoMemoria.h"

namespace qvor::bench {

// The process's resident set now and its peak since the last reset, in bytes (Linux: VmRSS and VmHWM; the peak
// reset to the resident set now by clear_refs).
inline double MemoriaProcesso(const char* campo) {
    std::ifstream in("/proc/self/status");
    const std::string nome = std::string(campo) + ":";
    for (std::string l; std::getline(in, l);)
        if (l.rfind(nome, 0) == 0) return std::atof(l.c_str() + nome.size()) * 1024.0;
    return 0;
}
inline void ZeraPicoProcesso() { std::ofstream("/proc/self/clear_refs") << "5"; }

// With QVOR_BENCH_PERFIL set: the bare side's time by statement text, the costliest first (the run's sinks
// that are its statements'), on the standard error.
// Each text's runs split in tenths: the first tenth's and the last tenth's time show a cost that grows with the
// run.
struct PerfilTexto {
    double segundos = 0;
    std::vector<double> vezes;
};
inline void ImprimePerfil(const std::map<std::string, PerfilTexto>& porTexto, double total) {
    std::vector<std::pair<double, std::string>> ordem;
    for (const auto& [sql, t] : porTexto) {
        const std::size_t n = t.vezes.size(), d = std::max<std::size_t>(1, n / 10);
        double primeiro = 0, ultimo = 0;
        for (std::size_t k = 0; k < d && k < n; ++k) {
            primeiro += t.vezes[k];
            ultimo += t.vezes[n - 1 - k];
        }
        ordem.emplace_back(t.segundos, std::to_string(n) + " runs, " + std::to_string(t.segundos) + " s (first tenth " +
                                           std::to_string(primeiro) + " s, last " + std::to_string(ultimo) +
                                           " s): " + sql.substr(0, 300));
    }
    std::sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(stderr, "bare side %.3f s, %zu texts\n", total, ordem.size());
    for (std::size_t k = 0; k < ordem.size() && k < 8; ++k) std::fprintf(stderr, "  %s\n", ordem[k].second.c_str());
}

// One timed run of a generator over the fixtures and seed given: its statements traced, then run bare against a
// copy of the database taken before the run; the counters name the run's and the bare time and their ratio.
// `instrumento`: the adjustment generator's instrument.
inline void MedeGerador(benchmark::State& state, std::vector<std::string> sql, const char* layout,
                        const std::function<void(const bids::ArgumentosGeracao&, const bids::AmbienteGeracao&)>& gera,
                        const char* arquivoEsperado, const std::string& instrumento = {}, int registros = 0) {
    double execucao = 0, bare = 0, crescimento = 0, pico = 0, memoriaAntes = 0, cpuExecucao = 0, cpuBare = 0;
    long long linhasBare = 0, instrucoes = 0;
    const bool perfil = std::getenv("QVOR_BENCH_PERFIL") != nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        test::InstalacaoLicitacoes base(sql);
        const std::filesystem::path pasta = base.inst->Root() / "xml";
        std::filesystem::create_directories(pasta);
        base.inst->CloseAll();
        const std::filesystem::path antes = base.inst->Root() / "antes.fdb";
        std::filesystem::copy_file(base.inst->FiscalPath(), antes, std::filesystem::copy_options::overwrite_existing);
        // QVOR_BENCH_GUARDA: the database before the run also kept there (to read the statements' plans)
        if (const char* guarda = std::getenv("QVOR_BENCH_GUARDA"); guarda && *guarda)
            std::filesystem::copy_file(antes, guarda, std::filesystem::copy_options::overwrite_existing);
        // both files on the disk before the clock: neither side then pays the other's or the seed's writes
        // (the engine writes its pages through, and its first flush of a file would carry them)
        Sincroniza(base.inst->FiscalPath());
        Sincroniza(antes);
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
        ZeraPicoProcesso();
        memoriaAntes = MemoriaProcesso("VmRSS");
        state.ResumeTiming();

        RastroEmArquivo rastro(base.inst->Root() / "rastro.bin");  // on from here
        const double c0 = CpuProcesso();
        const auto t0 = std::chrono::steady_clock::now();
        gera(a, amb);
        execucao = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpuExecucao = CpuProcesso() - c0;
        rastro.Desliga();
        pico = MemoriaProcesso("VmHWM");

        state.PauseTiming();
        if (!std::filesystem::exists(pasta / arquivoEsperado)) state.SkipWithError("the run wrote no file");
        base.dm.reset();
        crescimento = static_cast<double>(std::filesystem::file_size(base.inst->FiscalPath())) -
                      static_cast<double>(std::filesystem::file_size(antes));
        std::vector<db::InstrucaoRastreada> selecao = rastro.Le();  // every statement of the run
        // the one blob the run binds is the file's bytes in its file log: the bytes of the file it stored
        for (db::InstrucaoRastreada& i : selecao) {
            if (!i.blob) continue;
            if (i.sql.find("MURAVE4_ARQUIVOS_CONTEUDO") == std::string::npos) {
                state.SkipWithError(("a blob the bench cannot give back: " + i.sql.substr(0, 120)).c_str());
                continue;
            }
            i.blobs.assign(i.campos.size(), std::string());
            for (std::size_t k = 0; k < i.campos.size(); ++k)
                if ((i.campos[k].tipo & ~1u) == SQL_BLOB) i.blobs[k] = test::LeArquivo(pasta / arquivoEsperado);
        }
        {
            ReproducaoBare reproducao(*base.inst);
            reproducao.Substitui(base.inst->FiscalPath(), antes);
            for (const auto& i : selecao) reproducao.Prepara(i);
            bare = 0;
            linhasBare = 0;
            std::map<std::string, PerfilTexto> porTexto;  // the bare side's time by text
            const double c1 = CpuProcesso();
            for (const auto& i : selecao) {
                const InstrucaoBare r = reproducao.Roda(i);
                if (r.falhou) state.SkipWithError(("a traced statement failed when run bare: " + r.erro).c_str());
                bare += r.segundos;
                linhasBare += r.linhas;
                if (perfil) {
                    auto& t = porTexto[i.sql];
                    t.segundos += r.segundos;
                    t.vezes.push_back(r.segundos);
                }
            }
            cpuBare = CpuProcesso() - c1;
            reproducao.Conclui(false);
            if (perfil) ImprimePerfil(porTexto, bare);
        }
        instrucoes = static_cast<long long>(selecao.size());
        state.ResumeTiming();
    }
    state.counters["statements"] = static_cast<double>(instrucoes);
    state.counters["run_s"] = execucao;
    state.counters["bare_s"] = bare;
    state.counters["bare_rows"] = static_cast<double>(linhasBare);
    state.counters["ratio"] = bare > 0 ? execucao / bare : 0;
    state.counters["run_cpu_s"] = cpuExecucao;
    state.counters["bare_cpu_s"] = cpuBare;
    state.counters["cpu_ratio"] = cpuBare > 0 ? cpuExecucao / cpuBare : 0;
    if (registros > 0) {
        state.counters["records"] = registros;
        state.counters["db_bytes_per_record"] = crescimento / registros;
        state.counters["memory_bytes_per_record"] = (pico - memoriaAntes) / registros;
    }
    state.counters["peak_MiB"] = pico / (1024.0 * 1024.0);
}

}  // namespace qvor::bench
