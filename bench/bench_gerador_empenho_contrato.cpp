// The contract documents against their statements run bare. First the commitments-with-contract document on
// selected commitment notes of one contract (500 by default;
// QVOR_BENCH_NOTAS overrides the count, e.g. 20000), built untimed over the procurement fixture with the contract
// area. The file log stores the file's bytes once and a row per note. The run: the whole
// generator (query, document, register, saved file, file log) with the statement trace of the database
// layer on. Then every statement it sent (the file log's with the file's bytes) runs bare on the Firebird object
// API in the same process, against a copy of the database taken before the run (so the bare side selects, marks
// and logs the same notes), in one transaction undone at the end. The counters give the run's time, the bare time and their ratio. Then
// the adjustment document's contract form on 2,000 contracts of five commitments each (QVOR_BENCH_CONTRATOS), its
// commitment form on 2,000 commitment notes (QVOR_BENCH_EMPENHOS_AJUSTE), and the amendments document on 5,000
// amendments (QVOR_BENCH_TERMOS).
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
#include "bids/GERA_MURAVE4_TERMOADITIVO.h"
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

// The adjustment document's commitment form on QVOR_BENCH_EMPENHOS_AJUSTE commitment notes (2,000 by default)
// spread over four adjustments: two of a bid by item (each note with two items of the bid), one of a bid whose
// every item is in a lot, one of a global bid; each note with a signatory on each side.
void BM_GeradorAjusteEmpenhos(benchmark::State& state) {
    const int notas = Numero("QVOR_BENCH_EMPENHOS_AJUSTE", 2000);
    const std::string semeia =
        "INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, DB, EMPRESA, FK_CADLICITACAO, CODAJUSTE, NUMAJUSTE, INSTRUMENTO, "
        "ENVIOU) SELECT 100 + R.K, 0, 1, R.B, 100 + R.K, '2026000001' || (100 + R.K), 'E', 'X' FROM (SELECT 0 AS K, 10 AS B "
        "FROM RDB$DATABASE UNION ALL SELECT 1, 10 FROM RDB$DATABASE UNION ALL SELECT 2, 15 FROM RDB$DATABASE UNION ALL "
        "SELECT 3, 14 FROM RDB$DATABASE) R;\n"
        "SET TERM ^ ;\nEXECUTE BLOCK AS DECLARE K INTEGER = 1; DECLARE B INTEGER; BEGIN WHILE (K <= " +
        std::to_string(notas) +
        ") DO BEGIN "
        "B = CASE MOD(:K, 4) WHEN 2 THEN 15 WHEN 3 THEN 14 ELSE 10 END; "
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FK_DESDIS, NEMPG, DATAE, VADEM, ANULA, FRG, FK_CADLICITACAO, "
        "FK_DESFOR, CODIF, FK_AJUSTE_MURAVE) VALUES (300000 + :K, 0, 300000 + :K, 20, 20, 100000 + :K, DATE '2025-04-01', "
        "100 + MOD(:K, 97) + 0.5, MOD(:K, 3), IIF(MOD(:K, 2) = 0, '92', NULL), :B, 5, 5, 100 + MOD(:K, 4)); "
        "INSERT INTO DESPESITEM (PK_DESPESITEM, DB, FK_DESPES, CADPRO, ITEM) VALUES (100000 + 2 * :K, 0, 300000 + :K, "
        "'P001', 1); "
        "INSERT INTO DESPESITEM (PK_DESPESITEM, DB, FK_DESPES, CADPRO, ITEM) VALUES (100001 + 2 * :K, 0, 300000 + :K, "
        "'P002', 2); "
        "INSERT INTO CPFCONTRATOS (PK_CPFCONTRATOS, DB, PKEMP, TIPO, TIPOASSINATURA, CPF, NOME, EMAILPRO, ASSINATURA) "
        "VALUES (100000 + 2 * :K, 0, 300000 + :K, 'E', 'E', '111.222.333-44', 'CARLOS PREFEITO', 'carlos@pref.test', 'S'); "
        "INSERT INTO CPFCONTRATOS (PK_CPFCONTRATOS, DB, PKEMP, TIPO, TIPOASSINATURA, CPF, NOME, ASSINATURA) VALUES "
        "(100001 + 2 * :K, 0, 300000 + :K, 'E', 'F', '98765432100', 'JOAO PRESTADOR', 'S'); "
        "K = K + 1; END END^\nSET TERM ; ^";
    bench::MedeGerador(state, {Fixture("contratos.sql"), Fixture("ajustes.sql"), semeia}, "MURAVE4_AJUSTE_",
                [](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
                    bids::GERA_XML_AJUSTE(a, amb, "https://tribunal.test");
                },
                "MURAVE4_0_AJUSTE_EMPENHO_LT8.XML", bids::kInstrumentoEmpenho, notas);
    state.counters["notes"] = notas;
}

// The amendments document on QVOR_BENCH_TERMOS amendments (5,000 by default) of the fiscal year, four to a
// contract of the sent adjustment 1: each with a commitment note issued under it, a publication and a signatory
// on each side; every other one without a court code (the completion gives it one), every seventh of the kind
// "others", every third with a signing authorisation.
void BM_GeradorTermoAditivo(benchmark::State& state) {
    const int termos = Numero("QVOR_BENCH_TERMOS", 5000);
    const std::string semeia =
        "SET TERM ^ ;\nEXECUTE BLOCK AS DECLARE K INTEGER = 1; DECLARE C INTEGER; DECLARE T VARCHAR(20); "
        "DECLARE N VARCHAR(20); BEGIN WHILE (K <= " +
        std::to_string(termos) +
        ") DO BEGIN "
        "C = (K - 1) / 4 + 1; T = CAST(MOD(K - 1, 4) + 1 AS VARCHAR(20)); N = 'A' || C; "
        "IF (MOD(K - 1, 4) = 0) THEN INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, EMPRESA, FK_CADLICITACAO, "
        "FK_AJUSTE_MURAVE) VALUES (100000 + :C, 0, :N, 1, 10, 1); "
        "INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CODIGO, FK_CONTRATOS, CONTRATO, TERMO, DTLAN, "
        "DATAABERTURA, DATAENCERRAMENTO, DESCRICAO, VALOR, TIPO_TCE, TIPOHIST, JUSTIF, POSSUIGARANTIA, POSSUIAUTORIZTERMO, "
        "DTAUTORIZ, ENVIOU_TCE, CODTCE) VALUES (100000 + :K, 0, 100000 + :K, 100000 + :C, :N, :T, DATE '2025-02-01' + "
        "MOD(:K, 300), DATE '2025-02-01' + MOD(:K, 300), DATE '2026-01-31', 'Aditamento ' || :K, 100 + MOD(:K, 50) + 0.5, "
        "IIF(MOD(:K, 7) = 0, '99', '1'), IIF(MOD(:K, 7) = 0, 'Outros motivos', NULL), IIF(MOD(:K, 5) = 0, "
        "'Acréscimo de quantidades', NULL), 'S', IIF(MOD(:K, 3) = 0, 'S', 'N'), DATE '2025-01-20', 'X', "
        "IIF(MOD(:K, 2) = 0, '2025' || LPAD(:K, 9, '0'), NULL)); "
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FK_DESDIS, NEMPG, DATAE, VADEM, ANULA, FRG, FK_CADLICITACAO, "
        "FK_DESFOR, FK_CONTRATOS, CONTRATO, TERMO, ENVIOU_TCE) VALUES (300000 + :K, 0, 300000 + :K, 20, 20, 100000 + :K, "
        "DATE '2025-03-15', 300 + MOD(:K, 89), 0, '94', 10, 5, 100000 + :C, :N, :T, 'N'); "
        "INSERT INTO CONTRATOS_PUBLICACOES (PK_CONTRATOS_PUBLICACOES, DB, CONTRATO, CODADIT, TIPO, VEICPUB, DTPUB, DESCR, "
        "PUBVEIOFICIAL) VALUES (100000 + :K, 0, :N, 100000 + :K, 'A', IIF(MOD(:K, 2) = 0, 15, 1), DATE '2025-03-12', "
        "'Diário do Município', 'S'); "
        "INSERT INTO CPFCONTRATOS (PK_CPFCONTRATOS, DB, CONTRATO, CODADIT, TIPO, TIPOASSINATURA, CPF, NOME, EMAILPRO, "
        "ASSINATURA) VALUES (100000 + 2 * :K, 0, :N, 100000 + :K, 'A', 'E', '123.456.789-09', 'MARIA PREFEITA', "
        "'maria@pref.test', 'S'); "
        "INSERT INTO CPFCONTRATOS (PK_CPFCONTRATOS, DB, CONTRATO, CODADIT, TIPO, TIPOASSINATURA, CPF, NOME, ASSINATURA) "
        "VALUES (100001 + 2 * :K, 0, :N, 100000 + :K, 'A', 'F', '987.654.321-00', 'JOSE FORNECEDOR', 'S'); "
        "K = K + 1; END END^\nSET TERM ; ^";
    bench::MedeGerador(state, {Fixture("contratos.sql"), semeia}, "MURAVE4_TERMOADITIVO_",
                [](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
                    bids::GERA_XML_TERMOADITIVO(a, amb, "https://tribunal.test");
                },
                "MURAVE4_TERMOADITIVO_LT1.XML", {}, termos);
    state.counters["terms"] = termos;
}

}  // namespace

BENCHMARK(BM_GeradorEmpenhoContrato)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_GeradorAjusteContratos)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_GeradorAjusteEmpenhos)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_GeradorTermoAditivo)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
