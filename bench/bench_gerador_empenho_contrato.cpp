// The contract documents against their statements run bare. First the commitments-with-contract document on
// selected commitment notes of one contract (500 by default;
// QVOR_BENCH_NOTAS overrides the count, e.g. 20000), built untimed over the procurement fixture with the contract
// area. The file log stores the file's bytes once and a row per note. The run: the whole
// generator (query, document, register, saved file, file log) with the statement trace of the database
// layer on. Then its SELECT and UPDATE statements run bare on the Firebird object API in the same process,
// against a copy of the database taken before the run (so the bare side selects and marks the same notes),
// in one transaction undone at the end. The counters give the run's time, the bare time and their ratio. Then
// the adjustment document's contract form on 2,000 contracts of five commitments each (QVOR_BENCH_CONTRATOS).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MedicaoContratos.h"
#include "bids/GERA_MURAVE4_AJUSTE.h"
#include "bids/GERA_MURAVE4_EMPENHO.h"
#include "bids/InstalacaoLicitacoes.h"
#include "platform/db/Estatisticas.h"
#include "shell/RelatorioExecucaoMemoria.h"

using namespace qvor;
namespace fs = std::filesystem;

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

std::string Fixture(const char* nome) { return Le(fs::path(QVOR_TESTS_DIR) / "bids" / "fixtures" / nome); }

void BM_GeradorEmpenhoContrato(benchmark::State& state) {
    const int notas = Numero("QVOR_BENCH_NOTAS", 500);
    const std::string semeia =
        "SET TERM ^ ;\nEXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN WHILE (K <= " + std::to_string(notas) +
        ") DO BEGIN INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FK_DESDIS, NEMPG, DATAE, VADEM, ANULA, FRG, "
        "FK_CADLICITACAO, FK_DESFOR, FK_CONTRATOS, CONTRATO, ENVIOU_TCE) VALUES (100000 + :K, 0, 100000 + :K, 20, 20, "
        "1000 + :K, DATE '2025-06-01', 100 + MOD(:K, 97) + 0.5, MOD(:K, 3), IIF(MOD(:K, 2) = 0, '92', NULL), 10, 5, 1, "
        "'C1', 'X'); K = K + 1; END END^\nSET TERM ; ^";
    bench::MedeGerador(state, {Fixture("contratos.sql"), semeia}, "MURAVE4_EMPENHO_",
                [](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
                    bids::GERA_XML_EMPENHO(a, amb, "https://tribunal.test");
                },
                "MURAVE4_EMPENHO_LT7.XML", {}, notas);
    state.counters["notes"] = notas;
}

// The adjustment document's contract form on QVOR_BENCH_CONTRATOS contracts (2,000 by default) of five
// commitments each, spread over four adjustments, each contract with an item, a publication and a signatory
// on each side: its per-contract statements prepared once and run with their keys bound.
void BM_GeradorAjusteContratos(benchmark::State& state) {
    const int contratos = Numero("QVOR_BENCH_CONTRATOS", 2000);
    const std::string semeia =
        "INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, DB, EMPRESA, FK_CADLICITACAO, CODAJUSTE, NUMAJUSTE, INSTRUMENTO, "
        "ENVIOU) SELECT 100 + R.K, 0, 1, 10, 100 + R.K, '2026000001' || (100 + R.K), 'C', 'X' FROM (SELECT 0 AS K FROM "
        "RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM "
        "RDB$DATABASE) R;\n"
        "SET TERM ^ ;\nEXECUTE BLOCK AS DECLARE K INTEGER = 1; DECLARE J INTEGER; BEGIN WHILE (K <= " +
        std::to_string(contratos) +
        ") DO BEGIN "
        "INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, EMPRESA, FK_CADLICITACAO, FK_AJUSTE_MURAVE, ANO, VALCON, "
        "OBJETO_COMPLETO, FK_CODIF, ELEMENTO, EXIGARANTIA, EXICLAUPENAL, VIGENI, VIGENF, DTASSI) VALUES (100000 + :K, 0, "
        "'B' || :K, 1, 10, 100 + MOD(:K, 4), '2025', 1000 + :K, 'Objeto do contrato ' || :K, 5, '339030', 'N', 'N', "
        "DATE '2025-02-01', DATE '2026-01-31', DATE '2025-01-30'); "
        "INSERT INTO CONTRATOSITEMLICIT (PK_CONTRATOSITEMLICIT, DB, FK_CONTRATOS, ITEM, CADPRO, FK_CADEST) VALUES "
        "(100000 + :K, 0, 100000 + :K, 1, 'P001', 1); "
        "INSERT INTO CONTRATOS_PUBLICACOES (PK_CONTRATOS_PUBLICACOES, DB, FK_CONTRATOS, TIPO, VEICPUB, DTPUB, DESCR, "
        "PUBVEIOFICIAL) VALUES (100000 + :K, 0, 100000 + :K, 'C', 7, DATE '2025-02-01', 'Diario', 'S'); "
        "INSERT INTO CPFCONTRATOS (PK_CPFCONTRATOS, DB, FK_CONTRATOS, TIPO, TIPOASSINATURA, CPF, NOME, ASSINATURA) VALUES "
        "(100000 + 2 * :K, 0, 100000 + :K, 'C', 'E', '11122233344', 'PREFEITO', 'S'); "
        "INSERT INTO CPFCONTRATOS (PK_CPFCONTRATOS, DB, FK_CONTRATOS, TIPO, TIPOASSINATURA, CPF, NOME, ASSINATURA) VALUES "
        "(100001 + 2 * :K, 0, 100000 + :K, 'C', 'F', '98765432100', 'FORNECEDOR', 'S'); "
        "J = 0; WHILE (J < 5) DO BEGIN "
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FK_DESDIS, NEMPG, DATAE, VADEM, ANULA, FRG, FK_CADLICITACAO, "
        "FK_DESFOR, FK_CONTRATOS, CONTRATO) VALUES (300000 + 5 * :K + :J, 0, 300000 + 5 * :K + :J, 20, 20, "
        "100000 + 5 * :K + :J, DATE '2025-03-01', 100 + :J + 0.25, 0, '92', 10, 5, 100000 + :K, 'B' || :K); J = J + 1; END "
        "K = K + 1; END END^\nSET TERM ; ^";
    bench::MedeGerador(state, {Fixture("contratos.sql"), Fixture("ajustes.sql"), semeia}, "MURAVE4_AJUSTE_",
                [](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
                    bids::GERA_XML_AJUSTE(a, amb, "https://tribunal.test");
                },
                "MURAVE4_0_AJUSTE_CONTRATO_LT8.XML", bids::kInstrumentoContrato, contratos);
    state.counters["contracts"] = contratos;
}

}  // namespace

BENCHMARK(BM_GeradorEmpenhoContrato)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_GeradorAjusteContratos)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
