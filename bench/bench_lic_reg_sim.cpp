// The price-registration-by-adhesion document, headless, against the statements it issued run bare.
//
// The bids: 50 closed adhesion bids marked for sending (the selection's limit), each divided into 200 lots of five
// items, every item quoted by the bid's winning supplier (QVOR_BENCH_PEQUENO=1: 2 bids of 10 lots, as CI runs it;
// QVOR_BENCH_LICITACOES and QVOR_BENCH_LOTES override the counts). The run: GERA_XML_LIC_REG_SIM on the frame with
// the main data module, with the statement trace of the database layer on; the file is written and the bids marked.
// Then every traced statement is run bare on the Firebird object API in the same process on a copy of the database
// taken before the run (prepared once per text, bound with the traced message, every row fetched). The counters give
// the run's time, the bare time and their ratio, and the same of the process's CPU time.
#include <memory>
#include <string>

#include "MedicaoLicitacao.h"
#include "bids/GERA_MURAVE4_LIC_REG_SIM.h"
#include "support/TestInstallation.h"

using namespace qvor;

namespace {

void Semeia(test::TestInstallation& inst, int licitacoes, int lotes) {
    db::Connection& c = inst.Fiscal();
    for (const char* s : {
             "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'PREFEITURA', '2026', 'SP', '1')",
             "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE, GERA_MURAVE) VALUES (1, 0, 1, "
             "'PREFEITURA', 1, '101', 'S')",
             "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOMEFOR, CODTIP, INSMF, MURAVE_NUMERO) VALUES (1, 0, 1, 'FORNECEDOR', "
             "'01', '11222333000181', '11222333000181')",
             "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOMEFOR, CODTIP, INSMF, MURAVE_NUMERO) VALUES (2, 0, 2, 'SOCIO', '02', "
             "'12345678909', '12345678909')",
             "INSERT INTO DESFOR_SOCIOS (PK_DESFOR_SOCIOS, DB, CODIF, CODIF_SOCIO) VALUES (1, 0, 1, 2)",
             "INSERT INTO DESFOR_ADMIN (PK_DESFOR_ADMIN, DB, CODIF, CODIF_ADMIN) VALUES (1, 0, 1, 2)",
             "INSERT INTO CADEST (PK_CADEST, DISC1, UNID1) VALUES (1, 'PRODUTO DE TESTE', 'UN')",
             "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO) VALUES (1, 0, 1, "
             "1, 'N', '3', '3', '90', '30')",
         })
        c.ExecuteImmediate(s);
    const std::string L = std::to_string(lotes);
    // bid N: lots 1..L of five items each; item I of bid N has the key N * 10000 + I
    c.ExecuteImmediate(
        "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE K INTEGER; DECLARE I INTEGER; BEGIN WHILE (N <= " +
        std::to_string(licitacoes) +
        ") DO BEGIN "
        "INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, NUMLIC, PROCLIC, ANO, COMP, CARONA, DISCR7, DISCR10, DTHOM, CODTCE, "
        "PROCESSO, PROCESSO_ANO, CONTROLE_ATA_RP, NOME_ORGAO_CARONA_RP, NUMPRO, DTAUTORIZA_CARONA_RP, DISCR, "
        "JUSTIFCONTRATACAOTCE, TIPOOBJETOTCE, OBJETOLICTCE, LRF_ESPECIE_TCE, PARECER, AUDIENCIAPUBLIC_TCE, AMOSTRAS_TCE, "
        "AUTORIZACAO_TCE, DECLARA_DOC_TCE) VALUES (:N, 0, 1, :N, :N || '/2026', 2026, '3', 'S', 'Menor Preco Global', "
        "'31/12/2026', '2026-01-10', '2026' || LPAD(:N, 9, '0'), :N, 2026, :N, 'CONSORCIO', :N, '2026-02-01', 'Objeto', "
        "'Justificativa', 'Compras e Serviços', '3', 'Não se enquadra nas anteriores', 'S', 'N', 'N', 'Não se aplica', 'S'); "
        "INSERT INTO CADLICITACAO (PK_CADLICITACAO, FK_CADLIC, DB, NUMLIC, EMPRESA, ENVIOU_TCE) VALUES (:N, :N, 0, :N, 1, 'X'); "
        "INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, DB, NUMLIC, SESSAO) VALUES (:N, 0, :N, 1); "
        "INSERT INTO RECURSOLIC (PK_RECURSOLIC, DB, FK_CADLIC, NUMLIC, CODRECURSO, TESOURO, DTDECLARACAO, VALOR) "
        "VALUES (:N, 0, :N, :N, 1, 'S', '2026-01-20', 1000); "
        "INSERT INTO ZLIC_FICHA_SALDO (PK_ZLIC_FICHA_SALDO, DB, NUMLIC, ITEM, FICHA, ELEMENTO, DESDOBRO) VALUES (:N, 0, :N, 1, "
        "1, '30', '01'); "
        "INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, CODIF, SESSAO, STATUS) VALUES (:N, 0, :N, 1, 1, 'A'); "
        "INSERT INTO FCADORC (PK_FCADORC, DB, ID_CADORC, CODIF, DTORC) VALUES (:N, 0, :N, 1, '2026-01-05'); "
        "K = 1; WHILE (K <= " + L + ") DO BEGIN "
        "INSERT INTO CADLOTELIC (PK_CADLOTELIC, DB, NUMLIC, LOTELIC, DESCR) VALUES (:N * 1000 + :K, 0, :N, :K, 'LOTE ' || :K); "
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, LOTELIC, SESSAO) VALUES (:N * 1000 + :K, 0, :N, :K, "
        ":K, 1); "
        "INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ITEMP, CODIF, ULT_SESSAO, STATUS, SUBEM, VAUNF) VALUES "
        "(:N * 1000 + :K, 0, :N, :K, 1, 1, 'C', 1, 50); "
        "I = 1; WHILE (I <= 5) DO BEGIN "
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, LOTELIC, FK_CADEST, QUAN1, TIPOEXECUCAO) VALUES "
        "(:N * 10000 + (:K - 1) * 5 + :I, :N, 0, :N, (:K - 1) * 5 + :I, :K, 1, 2, 'Execução direta'); "
        "INSERT INTO CADPROLIC_DETALHE (PK_CADPROLIC_DETALHE, DB, NUMLIC, ITEM, ID_CADORC) VALUES (:N * 10000 + (:K - 1) * 5 + "
        ":I, 0, :N, (:K - 1) * 5 + :I, :N); "
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (:N * 10000 + (:K - 1) * 5 + :I, 0, :N, "
        "(:K - 1) * 5 + :I, 1, 5); "
        "I = I + 1; END K = K + 1; END N = N + 1; END END");
}

void BM_LicRegSim(benchmark::State& state) {
    const int licitacoes = bench::Numero("QVOR_BENCH_LICITACOES", bench::Pequeno() ? 2 : 50),
              lotes = bench::Numero("QVOR_BENCH_LOTES", bench::Pequeno() ? 10 : 200);
    static std::unique_ptr<test::TestInstallation> inst =
        bench::InstalacaoSemeada([&](test::TestInstallation& i) { Semeia(i, licitacoes, lotes); });
    bench::MedeGeradorLicitacao(
        state, *inst, bids::kPrefixoLayoutLicRegSim,
        [](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
            bids::GERA_XML_LIC_REG_SIM(a, amb, bids::OpcoesLicRegSim{"http://tribunal.test"});
        },
        licitacoes, lotes, 5);
}
BENCHMARK(BM_LicRegSim)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
