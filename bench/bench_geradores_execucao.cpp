// The execution, fiscal-documents and payments documents on marked rows (500 of each by default;
// QVOR_BENCH_LINHAS overrides the count, e.g. 20000, and QVOR_BENCH_EXECUCOES the execution records' alone, e.g.
// 5000), and the works-requirements document on 2,000 works (QVOR_BENCH_OBRAS), built untimed over the contract
// fixture with the execution area: execution records of the purchases kind, each with four liquidations (two of
// one day) and a receiver and a measurement verifier; liquidations with a note or another fiscal document; and
// sub-commitments paid through a payment order, a third of them with a social-security deduction. The file log
// stores the file's bytes once and a row per record sent. The run: the whole generator
// (selection with the deductions, document, register, saved file, file log) with the statement trace of the
// database layer on. Then every statement it sent (the file log's with the file's bytes) runs bare on the
// Firebird object API in the same process, against a copy of the database taken before the run, in one
// transaction undone at the end. The
// counters give the run's time, the bare time and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "MedicaoContratos.h"
#include "bids/GERA_MURAVE4_DOCUMENTOFISCAL.h"
#include "bids/GERA_MURAVE4_EXECUCAO.h"
#include "bids/GERA_MURAVE4_EXIGENCIASOBRAS.h"
#include "bids/GERA_MURAVE4_PAGAMENTO.h"
#include "bids/InstalacaoLicitacoes.h"
#include "platform/db/Estatisticas.h"
#include "shell/RelatorioExecucaoMemoria.h"

using namespace qvor;
namespace fs = std::filesystem;

namespace {

int Linhas() {
    const char* v = std::getenv("QVOR_BENCH_LINHAS");
    return v && *v ? std::atoi(v) : 500;
}

std::string Bloco(const std::string& corpo, int n) {
    return "SET TERM ^ ;\nEXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN WHILE (K <= " + std::to_string(n) +
           ") DO BEGIN " + corpo + " K = K + 1; END END^\nSET TERM ; ^";
}

// Marked liquidations of commitment 401: odd ones with a note, even ones with another document.
std::string SemeiaFiscais(int n) {
    return Bloco(
        "INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, ANULA, FK_DESPES, ENVIOU_DOC_TCE) VALUES "
        "(100000 + :K, 0, 401, 1000 + :K, DATE '2025-03-05', 100 + MOD(:K, 97), 0, 401, 'X'); "
        "IF (MOD(:K, 2) = 1) THEN INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, DTLAN, VALOR, UF_ORIGEM) VALUES "
        "(100000 + :K, 0, 401, 1000 + :K, :K, DATE '2025-03-04', 100 + MOD(:K, 97) + 0.25, 'SP'); "
        "ELSE INSERT INTO VIEWLIQ_DOCFISCAL (PK_VIEWLIQ_DOCFISCAL, DB, PKEMP, NUMSUB, FK_VIEWLIQ, NUMDOC, DATADOC, "
        "VALORDOC, UF_ORIGEM) VALUES (100000 + :K, 0, 401, 1000 + :K, 100000 + :K, 'R' || :K, DATE '2025-03-06', "
        "50.5, 'RJ');",
        n);
}

// Marked sub-commitments of the sent liquidation 604, each paid through one payment order.
std::string SemeiaPagamentos(int n) {
    return Bloco(
        "INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, FK_VIEWLIQ, ENVIOU_TCE) VALUES "
        "(200000 + :K, 0, 401, 5000 + :K, 604, 'X'); "
        "INSERT INTO DESPAG (PK_DESPAG, DB, FK_DESPES, PKEMP, NUMSUB, FK_DESSUB, DTPAG, VAPAG) VALUES "
        "(200000 + :K, 0, 401, 401, 5000 + :K, 200000 + :K, DATE '2025-04-10', 10 + MOD(:K, 89)); "
        "INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, FK_ORDPAG) VALUES (200000 + :K, 0, 401, 5000 + :K, 1201); "
        "IF (MOD(:K, 3) = 0) THEN INSERT INTO DESCSUB (PK_DESCSUB, DB, PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES "
        "(200000 + :K, 0, 401, 5000 + :K, 70, 'S', 1);",
        n);
}

// Marked execution records of adjustment 1 (purchases and services), over the execution fixture: four
// liquidations of commitment 401 each, two of them on one day, and one person of each kind.
std::string SemeiaExecucoes(int n) {
    const fs::path fixtures = fs::path(QVOR_TESTS_DIR) / "bids" / "fixtures";
    return test::LeArquivo(fixtures / "execucao.sql") + "\n" +
           Bloco("INSERT INTO AJUSTE_MURAVE_EXECUCAO (PK_AJUSTE_MURAVE_EXECUCAO, DB, ID, FK_AJUSTE_MURAVE, ENVIOU_TCE, "
                 "SITUACAO, DATAENTREGA, ACORDOCRONOGRAMA, OBRAPARALISADA, INEXECUCAOCONTRATO, PRESTACAOSERVICO, "
                 "HOUVEMEDICAO, NUMEROMEDICAO, DATAMEDICAO, PERCEXECUTADO) VALUES (300000 + :K, 0, 1000 + :K, 1, 'X', 1, "
                 "DATE '2025-05-30', 'S', 'N', 'N', 'S', 'S', 1, DATE '2025-06-01', 50); "
                 "INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, ANULA, FK_DESPES, AJUSTEEXEC) VALUES "
                 "(400000 + 4 * :K, 0, 401, 10000 + 4 * :K, DATE '2025-05-10', 10, 0, 401, 1000 + :K); "
                 "INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, ANULA, FK_DESPES, AJUSTEEXEC) VALUES "
                 "(400001 + 4 * :K, 0, 401, 10001 + 4 * :K, DATE '2025-05-10', 20.5, 0, 401, 1000 + :K); "
                 "INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, ANULA, FK_DESPES, AJUSTEEXEC) VALUES "
                 "(400002 + 4 * :K, 0, 401, 10002 + 4 * :K, DATE '2025-05-11', 30, 0, 401, 1000 + :K); "
                 "INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, ANULA, FK_DESPES, AJUSTEEXEC) VALUES "
                 "(400003 + 4 * :K, 0, 301, 10003 + 4 * :K, DATE '2025-05-12', 40, 0, 301, 1000 + :K); "
                 "INSERT INTO AJUSTE_EXEC_RESP (PK_AJUSTE_EXEC_RESP, DB, IDEXEC, TIPORESP, CPF, NOME, CARGO) VALUES "
                 "(500000 + 2 * :K, 0, 1000 + :K, 'R', '123.456.789-09', 'Recebedor ' || :K, 'Almoxarife'); "
                 "INSERT INTO AJUSTE_EXEC_RESP (PK_AJUSTE_EXEC_RESP, DB, IDEXEC, TIPORESP, CPF, NOME, CARGO) VALUES "
                 "(500001 + 2 * :K, 0, 1000 + :K, 'C', '98765432100', 'Fiscal ' || :K, 'Fiscal');",
                 n);
}

// Works of adjustments whose works register is marked, each adjustment of bid 10 with one works: three in four
// through a contract of their own, the fourth through a commitment; each works with two licences, every other
// one a road works.
std::string SemeiaObras(int n) {
    return Bloco(
        "INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, DB, EMPRESA, FK_CADLICITACAO, CODAJUSTE, NUMAJUSTE, ENVIOU, "
        "ENVIOU_TCE_CADOBRA) VALUES (1000 + :K, 0, 1, 10, 1000 + :K, '2026' || LPAD(:K, 9, '0'), 'S', 'X'); "
        "INSERT INTO CADOBRA (PK_CADOBRA, DB, EMPRESA, SEQUENCIAL, REL_IMPACTO_AMBIENTAL, ART_ESTADUAL_11263_02, "
        "ALVARA_CONST_OBRA, OBRA_SANEAMENTO, COND_FISICAS_AREAS, TEC_ART6IXLEI866693, TIPO_CLASSE_ART11LEI866693, "
        "ART_RESP_TECNICOOBRA, DTEMISSOS) VALUES (1000 + :K, 0, 1, 10000 + :K, 'S', 'N', 'S', IIF(MOD(:K, 2) = 0, 'S', "
        "'N'), 'S', 'N', 'NA', 'S', DATE '2025-02-10' + MOD(:K, 200)); "
        "IF (MOD(:K, 4) = 0) THEN INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FK_DESDIS, NEMPG, DATAE, VADEM, ANULA, "
        "FK_CADLICITACAO, FK_AJUSTE_MURAVE, CODOBRA, ENVIOU_TCE) VALUES (700000 + :K, 0, 700000 + :K, 20, 20, "
        "700000 + :K, DATE '2025-03-01', 100, 0, 10, 1000 + :K, 10000 + :K, 'S'); "
        "ELSE BEGIN INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, EMPRESA, FK_CADLICITACAO, FK_AJUSTE_MURAVE) VALUES "
        "(1000 + :K, 0, 'O' || :K, 1, 10, 1000 + :K); "
        "INSERT INTO CONTRATOS_OBRA (PK_CONTRATOS_OBRA, DB, FK_CADOBRA, FK_CONTRATOS, CONTRATO) VALUES (1000 + :K, 0, "
        "1000 + :K, 1000 + :K, 100000 + :K); END "
        "INSERT INTO CADOBRA_LICENCA (PK_CADOBRA_LICENCA, DB, CODOBRA, ID, TIPO_LICENCA, NUMLICENCA, DTLICENCA) VALUES "
        "(1000 + 2 * :K, 0, 10000 + :K, 1, 'Licença prévia', 'LP-' || :K, DATE '2025-01-05'); "
        "INSERT INTO CADOBRA_LICENCA (PK_CADOBRA_LICENCA, DB, CODOBRA, ID, TIPO_LICENCA, NUMLICENCA, DTLICENCA) VALUES "
        "(1001 + 2 * :K, 0, 10000 + :K, 2, 'licença de instalação', 'LI-' || :K, DATE '2025-01-06');",
        n);
}

// The generators of this area take the court's namespace base last.
using Gerador = std::function<void(const bids::ArgumentosGeracao&, const bids::AmbienteGeracao&, const std::string&)>;

void Mede(benchmark::State& state, const std::string& semeia, const char* prefixoLayout, const Gerador& gerador,
          const char* arquivo, int registros = Linhas()) {
    const fs::path fixtures = fs::path(QVOR_TESTS_DIR) / "bids" / "fixtures";
    bench::MedeGerador(
        state, {test::LeArquivo(fixtures / "contratos.sql"), test::LeArquivo(fixtures / "execucao_contratos.sql"), semeia},
        prefixoLayout,
        [&](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) { gerador(a, amb, "https://tribunal.test"); },
        arquivo, {}, registros);
    state.counters["rows"] = registros;
}

int Execucoes() {
    const char* v = std::getenv("QVOR_BENCH_EXECUCOES");
    return v && *v ? std::atoi(v) : Linhas();
}

void BM_GeradorExecucao(benchmark::State& state) {
    Mede(state, SemeiaExecucoes(Execucoes()), "MURAVE4_EXECUCAO_", bids::GERA_XML_EXECUCAO, "MURAVE4_EXECUCAO_LT3.XML",
         Execucoes());
}

void BM_GeradorDocumentoFiscal(benchmark::State& state) {
    Mede(state, SemeiaFiscais(Linhas()), "MURAVE4_DOCUMENTOFISCAL_", bids::GERA_XML_DOCUMENTOFISCAL,
         "MURAVE4_DOCUMENTOFISCAL_LT5.XML");
}

void BM_GeradorPagamento(benchmark::State& state) {
    Mede(state, SemeiaPagamentos(Linhas()), "MURAVE4_PAGAMENTO_", bids::GERA_XML_PAGAMENTO, "MURAVE4_PAGAMENTO_LT7.XML");
}

void BM_GeradorExigenciasObras(benchmark::State& state) {
    const char* v = std::getenv("QVOR_BENCH_OBRAS");
    const int obras = v && *v ? std::atoi(v) : 2000;
    Mede(state, SemeiaObras(obras), "MURAVE4_EXIGENCIASOBRAS_", bids::GERA_XML_EXIGENCIAOBRAS,
         "MURAVE4_EXIGENCIAOBRA_LT1.XML", obras);
}

}  // namespace

BENCHMARK(BM_GeradorExigenciasObras)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_GeradorExecucao)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_GeradorDocumentoFiscal)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_GeradorPagamento)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
