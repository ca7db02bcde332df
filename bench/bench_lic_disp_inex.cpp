// The direct-contracting document, headless, against the statements it issued run bare.
//
// The processes: 500 closed works dispensations marked for sending, each divided into ten lots (every item in a lot)
// of two items, every item quoted by two suppliers, with a works kind and a location (QVOR_BENCH_PEQUENO=1: 2
// processes of 3 lots, as CI runs it; QVOR_BENCH_LICITACOES and QVOR_BENCH_LOTES override the counts). The run:
// GERA_XML_LIC_DISP_INEX on the frame with the main data module, with the statement trace of the database layer on;
// the file is written and the processes marked. Then every traced statement is run bare on the Firebird object API
// in the same process on a copy of the database taken before the run (prepared once per text, bound with the traced
// message, every row fetched). The counters give the run's time, the bare time and their ratio, and the same of the
// process's CPU time.
#include <memory>
#include <string>

#include "MedicaoLicitacao.h"
#include "bids/GERA_MURAVE4_LIC_DISP_INEX.h"
#include "support/TestInstallation.h"

using namespace qvor;

namespace {

void Semeia(test::TestInstallation& inst, int processos, int lotes) {
    db::Connection& c = inst.Fiscal();
    for (const char* s : {
             "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'PREFEITURA', '2026', 'SP', '1')",
             "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE, GERA_MURAVE) VALUES (1, 0, 1, "
             "'PREFEITURA', 1, '101', 'S')",
             "INSERT INTO MODLIC (PK_MODLIC, CODMOD, DESCMOD, DESCMODLEI) VALUES (1, 1, 'DISPENSA', 'DISPENSA')",
             "INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC, ANO) VALUES (1, 1, 2026)",
             "INSERT INTO CADEST (PK_CADEST, DISC1, UNID1) VALUES (1, 'SERVIÇO DE TESTE', 'SV')",
             "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO) VALUES (1, 0, 1, "
             "1, 'N', '4', '4', '90', '51')",
             "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOMEFOR, CODTIP, INSMF, MURAVE_NUMERO) VALUES (1, 0, 1, 'CONSTRUTORA A', "
             "'01', '11444777000161', '11444777000161')",
             "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOMEFOR, CODTIP, INSMF, MURAVE_NUMERO) VALUES (2, 0, 2, 'CONSTRUTORA B', "
             "'01', '22333444000105', '22333444000105')",
             "INSERT INTO INFOBRAS_TP_LIC (PK_INFOBRAS_TP_LIC, DB, COD_INFOBRAS_TP, DESCTOPICO_INFOBRAS_TP, DESC_INFOBRAS_TP, "
             "COD_INFOBRAS_TP_TCE) VALUES (1, 0, 1, 'Construção, reforma ou ampliação de:', 'Edificação', '3')",
             "INSERT INTO INFOBRAS_LATLNG_LIC (PK_INFOBRAS_LATLNG_LIC, DB, COD_LATLNG, DESC_LATLNG, LATITUDE, LONGITUDE) VALUES "
             "(1, 0, 1, 'Sede', '-23,55', '-46,63')",
         })
        c.ExecuteImmediate(s);
    const std::string L = std::to_string(lotes);
    // process N: lots 1..L of two items each, quoted by suppliers 1 and 2 (one request per process)
    c.ExecuteImmediate(
        "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE K INTEGER; DECLARE I INTEGER; DECLARE F INTEGER; BEGIN "
        "WHILE (N <= " + std::to_string(processos) + ") DO BEGIN "
        "INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, NUMLIC, PROCLIC, ANO, COMP, CARONA, DISCR7, FK_MODLICANO, CODTCE, PROCESSO, "
        "PROCESSO_ANO, DISCR, JUSTIFCONTRATACAOTCE, VALOR, PERMITE_SUBCONTRATACAOTCE, TIPOOBJETOTCE, OBJETOLICTCE, "
        "LRF_ESPECIE_TCE, PARECER, AUDIENCIAPUBLIC_TCE, HOUVEPUBLIC_RATIF_TCE, DTENC, ARTIGO_INCISO, TCONTRATFUNDART3_TCE, "
        "AUTORIZACAO_TCE, DECLARA_DOC_TCE) VALUES (:N, 0, 1, :N, :N || '/2026', 2026, '3', 'N', 'Menor Preco Global', 1, "
        "'2026' || LPAD(:N, 9, '0'), :N, 2026, 'Obra', 'Justificativa', 100000, 'N', 'Obras e Serviços de Engenharia', '7', "
        "'Não se enquadra nas anteriores', 'S', 'N', 'N', '2026-04-25', 'art. 75, i, lei 14.133/2021', 'S', 'Não se aplica', "
        "'S'); "
        "INSERT INTO CADLICITACAO (PK_CADLICITACAO, FK_CADLIC, DB, NUMLIC, EMPRESA, ENVIOU_TCE) VALUES (:N, :N, 0, :N, 1, 'X'); "
        "INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, DB, NUMLIC, SESSAO) VALUES (:N, 0, :N, 1); "
        "INSERT INTO RECURSOLIC (PK_RECURSOLIC, DB, FK_CADLIC, NUMLIC, CODRECURSO, TESOURO, DTDECLARACAO, VALOR) "
        "VALUES (:N, 0, :N, :N, 1, 'S', '2026-01-20', 100000); "
        "INSERT INTO ZLIC_FICHA_SALDO (PK_ZLIC_FICHA_SALDO, DB, NUMLIC, ITEM, FICHA, ELEMENTO, DESDOBRO) VALUES (:N, 0, :N, 1, "
        "1, '51', '91'); "
        "F = 1; WHILE (F <= 2) DO BEGIN "
        "INSERT INTO FCADORC (PK_FCADORC, DB, ID_CADORC, CODIF, DTORC) VALUES (:N * 10 + :F, 0, :N, :F, '2026-01-05'); "
        "F = F + 1; END "
        "K = 1; WHILE (K <= " + L + ") DO BEGIN "
        "INSERT INTO CADLOTELIC (PK_CADLOTELIC, DB, NUMLIC, LOTELIC, DESCR) VALUES (:N * 1000 + :K, 0, :N, :K, 'LOTE ' || :K); "
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, LOTELIC, SESSAO) VALUES (:N * 1000 + :K, 0, :N, :K, "
        ":K, 1); "
        "I = 1; WHILE (I <= 2) DO BEGIN "
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, LOTELIC, FK_CADEST, QUAN1, TIPOEXECUCAO, COD_INFOBRAS, "
        "COD_LATLNG) VALUES (:N * 10000 + (:K - 1) * 2 + :I, :N, 0, :N, (:K - 1) * 2 + :I, :K, 1, 3, "
        "'Empreitada por preço global', 1, 1); "
        "INSERT INTO CADPROLIC_DETALHE (PK_CADPROLIC_DETALHE, DB, NUMLIC, ITEM, ID_CADORC) VALUES (:N * 10000 + (:K - 1) * 2 + "
        ":I, 0, :N, (:K - 1) * 2 + :I, :N); "
        "F = 1; WHILE (F <= 2) DO BEGIN "
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (:N * 100000 + ((:K - 1) * 2 + :I) * 10 + "
        ":F, 0, :N, (:K - 1) * 2 + :I, :F, 1.2345 + :F); "
        "F = F + 1; END "
        "I = I + 1; END K = K + 1; END N = N + 1; END END");
}

void BM_LicDispInex(benchmark::State& state) {
    const int processos = bench::Numero("QVOR_BENCH_LICITACOES", bench::Pequeno() ? 2 : 500),
              lotes = bench::Numero("QVOR_BENCH_LOTES", bench::Pequeno() ? 3 : 10);
    static std::unique_ptr<test::TestInstallation> inst =
        bench::InstalacaoSemeada([&](test::TestInstallation& i) { Semeia(i, processos, lotes); });
    bench::MedeGeradorLicitacao(
        state, *inst, bids::kPrefixoLayoutDispensa,
        [](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
            bids::GERA_XML_LIC_DISP_INEX(a, amb, bids::OpcoesDispensa{"http://tribunal.test"});
        },
        processos, lotes, 2);
}
BENCHMARK(BM_LicDispInex)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
