// The commitments-with-contract document on selected commitment notes of one contract (500 by default;
// QVOR_BENCH_NOTAS overrides the count, e.g. 20000), built untimed over the procurement fixture with the contract
// area. Every note keeps its own stored copy of the whole file (MURAVE4_ARQUIVOS), so the bytes stored grow with
// the square of the notes: at a few thousand notes the stored copies no longer fit one transaction. The run: the whole
// generator (query, document, register, saved file, stored copies) with the statement trace of the database
// layer on. Then its SELECT and UPDATE statements run bare on the Firebird object API in the same process,
// against a copy of the database taken before the run (so the bare side selects and marks the same notes),
// in one transaction undone at the end. The counters give the run's time, the bare time and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ReexecucaoBare.h"
#include "bids/GERA_MURAVE4_EMPENHO.h"
#include "bids/InstalacaoLicitacoes.h"
#include "platform/db/Estatisticas.h"
#include "shell/RelatorioExecucaoMemoria.h"

using namespace qvor;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

int Numero(const char* variavel, int padrao) {
    const char* v = std::getenv(variavel);
    return v && *v ? std::atoi(v) : padrao;
}

std::string Le(const fs::path& p) {
    std::FILE* f = std::fopen(p.string().c_str(), "rb");
    std::string s;
    if (!f) return s;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    std::fclose(f);
    return s;
}

void BM_GeradorEmpenhoContrato(benchmark::State& state) {
    const int notas = Numero("QVOR_BENCH_NOTAS", 500);
    const std::string fixture = Le(fs::path(QVOR_TESTS_DIR) / "bids" / "fixtures" / "contratos.sql");
    const std::string semeia =
        "SET TERM ^ ;\nEXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN WHILE (K <= " + std::to_string(notas) +
        ") DO BEGIN INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FK_DESDIS, NEMPG, DATAE, VADEM, ANULA, FRG, "
        "FK_CADLICITACAO, FK_DESFOR, FK_CONTRATOS, CONTRATO, ENVIOU_TCE) VALUES (100000 + :K, 0, 100000 + :K, 20, 20, "
        "1000 + :K, DATE '2025-06-01', 100 + MOD(:K, 97) + 0.5, MOD(:K, 3), IIF(MOD(:K, 2) = 0, '92', NULL), 10, 5, 1, "
        "'C1', 'X'); K = K + 1; END END^\nSET TERM ; ^";
    double execucao = 0, bare = 0;
    long long linhasBare = 0, instrucoes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        test::InstalacaoLicitacoes base({fixture, semeia});
        const fs::path pasta = base.inst->Root() / "xml";
        fs::create_directories(pasta);
        base.inst->CloseAll();
        const fs::path antes = base.inst->Root() / "antes.fdb";
        fs::copy_file(base.inst->FiscalPath(), antes, fs::copy_options::overwrite_existing);
        datamodules::TDM& dm = base.DM();
        shell::RelatorioExecucaoMemoria tela;
        bids::TListaArquivos lista;
        bids::ArgumentosGeracao a;
        a.municipio = "3550";
        a.codigoEntidade = 101;
        a.pasta = pasta.string();
        a.layout = bids::NomeLayout("MURAVE4_EMPENHO_");
        a.empresa = "1";
        bids::AmbienteGeracao amb;
        amb.dm = &dm;
        amb.tela = &tela;
        amb.lista = &lista;
        amb.salvamento.versao = "1.0.0.0";
        state.ResumeTiming();

        bench::RastroInstrucoes rastro;
        db::DefineRastreio(&rastro);
        const auto t0 = Clock::now();
        try {
            bids::GERA_XML_EMPENHO(a, amb, "https://tribunal.test");
        } catch (...) {
            db::DefineRastreio(nullptr);
            throw;
        }
        execucao = std::chrono::duration<double>(Clock::now() - t0).count();
        db::DefineRastreio(nullptr);

        state.PauseTiming();
        if (!fs::exists(pasta / "MURAVE4_EMPENHO_LT7.XML")) state.SkipWithError("the run wrote no file");
        std::vector<db::InstrucaoRastreada> selecao;
        for (auto& i : rastro.lista)
            if (bench::SelectOuUpdate(i.sql)) selecao.push_back(std::move(i));
        {
            bench::ReproducaoBare reproducao(*base.inst);
            reproducao.Substitui(base.inst->FiscalPath(), antes);
            for (const auto& i : selecao) reproducao.Prepara(i);
            bare = 0;
            linhasBare = 0;
            for (const auto& i : selecao) {
                const bench::InstrucaoBare r = reproducao.Roda(i);
                if (r.falhou) state.SkipWithError(("a traced statement failed when run bare: " + r.erro).c_str());
                bare += r.segundos;
                linhasBare += r.linhas;
            }
            reproducao.Conclui(false);
        }
        instrucoes = static_cast<long long>(selecao.size());
        state.ResumeTiming();
    }
    state.counters["notes"] = notas;
    state.counters["statements"] = static_cast<double>(instrucoes);
    state.counters["run_s"] = execucao;
    state.counters["bare_s"] = bare;
    state.counters["bare_rows"] = static_cast<double>(linhasBare);
    state.counters["ratio"] = bare > 0 ? execucao / bare : 0;
}

}  // namespace

BENCHMARK(BM_GeradorEmpenhoContrato)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
