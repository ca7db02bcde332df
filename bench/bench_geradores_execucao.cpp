// The execution, fiscal-documents and payments documents on marked rows (500 of each by default;
// QVOR_BENCH_LINHAS overrides the count, e.g. 20000, and QVOR_BENCH_EXECUCOES the execution records' alone, e.g.
// 5000), built untimed over the contract
// fixture with the execution area: execution records of the purchases kind, each with four liquidations (two of
// one day) and a receiver and a measurement verifier; liquidations with a note or another fiscal document; and
// sub-commitments paid through a payment order, a third of them with a social-security deduction. The file log
// stores the file's bytes once and a row per record sent. The run: the whole generator
// (selection with the deductions, document, register, saved file, file log) with the statement trace of the
// database layer on. Then its SELECT and UPDATE statements run bare on the Firebird object API in the same
// process, against a copy of the database taken before the run, in one transaction undone at the end. The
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

}  // namespace

BENCHMARK(BM_GeradorExecucao)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_GeradorDocumentoFiscal)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_GeradorPagamento)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
