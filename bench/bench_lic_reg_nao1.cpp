// The all-modalities bid document, headless, against the statements it issued run bare.
//
// The bids: 50 closed electronic auctions marked for sending (the selection's limit), each divided into 20 lots of
// 50 items, every item quoted by three suppliers, and 20 bidders in the last session: the winner of every lot with
// its partner and administrator, the other 19 with their proposals on every lot (QVOR_BENCH_PEQUENO=1: 2 bids of 5
// lots of five items, as CI runs it; QVOR_BENCH_LICITACOES, QVOR_BENCH_LOTES and QVOR_BENCH_ITENS override the
// counts). The run: GERA_XML_LIC_REG_NAO1 on the frame with the main data module, with the statement trace of the
// database layer on; the file is written and the bids marked. Then every traced statement is run bare on the
// Firebird object API in the same process on a copy of the database taken before the run (prepared once per text,
// bound with the traced message, every row fetched). The counters give the run's time, the bare time and their
// ratio, and the same of the process's CPU time.
#include <memory>
#include <string>

#include "MedicaoLicitacao.h"
#include "bids/GERA_MURAVE4_LIC_REG_NAO1.h"
#include "support/TestInstallation.h"

using namespace qvor;

namespace {

void Semeia(test::TestInstallation& inst, int licitacoes, int lotes, int itens) {
    db::Connection& c = inst.Fiscal();
    for (const char* s : {
             "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'PREFEITURA', '2026', 'SP', '1')",
             "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE, GERA_MURAVE) VALUES (1, 0, 1, "
             "'PREFEITURA', 1, '101', 'S')",
             "INSERT INTO MODLIC (PK_MODLIC, CODMOD, DESCMOD, DESCMODLEI) VALUES (1, 1, 'PREGAO', 'PREGÃO ELETRÔNICO')",
             "INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC, ANO) VALUES (1, 1, 2026)",
             "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOMEFOR, CODTIP, INSMF, MURAVE_NUMERO) VALUES (21, 0, 21, 'SOCIO', '02', "
             "'12345678909', '12345678909')",
             "INSERT INTO DESFOR_SOCIOS (PK_DESFOR_SOCIOS, DB, CODIF, CODIF_SOCIO) VALUES (1, 0, 1, 21)",
             "INSERT INTO DESFOR_ADMIN (PK_DESFOR_ADMIN, DB, CODIF, CODIF_ADMIN) VALUES (1, 0, 1, 21)",
             "INSERT INTO CADEST (PK_CADEST, DISC1, UNID1) VALUES (1, 'PRODUTO DE TESTE', 'UN')",
             "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO) VALUES (1, 0, 1, "
             "1, 'N', '3', '3', '90', '30')",
         })
        c.ExecuteImmediate(s);
    // suppliers 1 to 20, companies
    c.ExecuteImmediate(
        "EXECUTE BLOCK AS DECLARE F INTEGER = 1; BEGIN WHILE (F <= 20) DO BEGIN "
        "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOMEFOR, CODTIP, INSMF, MURAVE_NUMERO) VALUES (:F, 0, :F, "
        "'FORNECEDOR ' || :F, '01', LPAD(:F, 14, '1'), LPAD(:F, 14, '1')); F = F + 1; END END");
    const std::string L = std::to_string(lotes), T = std::to_string(itens);
    // bid N: lots 1..L of T items each, quoted by suppliers 1 to 3; bidders 1 to 20, supplier 1 the winner
    c.ExecuteImmediate(
        "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE K INTEGER; DECLARE I INTEGER; DECLARE F INTEGER; BEGIN "
        "WHILE (N <= " + std::to_string(licitacoes) + ") DO BEGIN "
        "INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, NUMLIC, PROCLIC, ANO, COMP, CARONA, DISCR7, DTHOM, REGISTROPRECO, "
        "FK_MODLICANO, CODTCE, PROCESSO, PROCESSO_ANO, NUMPRO, NUMERO, DISCR, JUSTIFCONTRATACAOTCE, VALOR, MICROEMPRESA, "
        "PERMITE_SUBCONTRATACAOTCE, TIPOOBJETOTCE, OBJETOLICTCE, LRF_ESPECIE_TCE, PARECER, AUDIENCIAPUBLIC_TCE, AMOSTRAS_TCE, "
        "NATUREZATCE, DTENV, DATAE, DTREAL, DTENC, LEI_INVERTFASESTCE, JULGRECURSOS_TCE, QUADROCOMP_TCE, SESSAOPUBLICA_TCE, "
        "HOUVEPUBLIC_HOM_TCE, DTADJ, AUTORIZACAO_TCE, DECLARA_DOC_TCE, POSSUI_PARTICIPANTES_TCE) VALUES (:N, 0, 1, :N, "
        ":N || '/2026', 2026, '3', 'N', 'Menor Preco Global', '2026-04-20', 'N', 1, '2026' || LPAD(:N, 9, '0'), :N, 2026, :N, "
        "'PE ' || :N, 'Objeto', 'Justificativa', 100000, '1', 'N', 'Compras e Serviços', '2', 'Não se enquadra nas anteriores', "
        "'S', 'N', 'N', '1', '2026-03-10', '2026-02-20', '2026-03-12', '2026-04-25', 'S', 'N', 'S', 'S', 'N', '2026-04-18', "
        "'Não se aplica', 'S', 'S'); "
        "INSERT INTO CADLICITACAO (PK_CADLICITACAO, FK_CADLIC, DB, NUMLIC, EMPRESA, ENVIOU_TCE) VALUES (:N, :N, 0, :N, 1, 'X'); "
        "INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, DB, NUMLIC, SESSAO) VALUES (:N, 0, :N, 1); "
        "INSERT INTO RECURSOLIC (PK_RECURSOLIC, DB, FK_CADLIC, NUMLIC, CODRECURSO, TESOURO, DTDECLARACAO, VALOR) "
        "VALUES (:N, 0, :N, :N, 1, 'S', '2026-01-20', 100000); "
        "INSERT INTO ZLIC_FICHA_SALDO (PK_ZLIC_FICHA_SALDO, DB, NUMLIC, ITEM, FICHA, ELEMENTO, DESDOBRO) VALUES (:N, 0, :N, 1, "
        "1, '30', '01'); "
        "F = 1; WHILE (F <= 20) DO BEGIN "
        "INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, CODIF, SESSAO, STATUS) VALUES (:N * 100 + :F, 0, :N, :F, 1, 'A'); "
        "IF (F <= 3) THEN INSERT INTO FCADORC (PK_FCADORC, DB, ID_CADORC, CODIF, DTORC) VALUES (:N * 100 + :F, 0, :N, :F, "
        "'2026-01-05'); "
        "F = F + 1; END "
        "K = 1; WHILE (K <= " + L + ") DO BEGIN "
        "INSERT INTO CADLOTELIC (PK_CADLOTELIC, DB, NUMLIC, LOTELIC, DESCR) VALUES (:N * 1000 + :K, 0, :N, :K, 'LOTE ' || :K); "
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, LOTELIC, SESSAO) VALUES (:N * 1000 + :K, 0, :N, :K, "
        ":K, 1); "
        "INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ITEMP, CODIF, ULT_SESSAO, STATUS, SUBEM, VAUNF) VALUES "
        "(:N * 1000 + :K, 0, :N, :K, 1, 1, 'C', 1, 50); "
        "I = 1; WHILE (I <= " + T + ") DO BEGIN "
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, LOTELIC, FK_CADEST, QUAN1, TIPOEXECUCAO) VALUES "
        "(:N * 10000 + (:K - 1) * " + T + " + :I, :N, 0, :N, (:K - 1) * " + T + " + :I, :K, 1, 2, 'Execução direta'); "
        "INSERT INTO CADPROLIC_DETALHE (PK_CADPROLIC_DETALHE, DB, NUMLIC, ITEM, ID_CADORC) VALUES (:N * 10000 + (:K - 1) * " + T +
        " + :I, 0, :N, (:K - 1) * " + T + " + :I, :N); "
        "F = 1; WHILE (F <= 3) DO BEGIN "
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (:N * 100000 + ((:K - 1) * " + T +
        " + :I) * 10 + :F, 0, :N, (:K - 1) * " + T + " + :I, :F, 5 + :F); "
        "F = F + 1; END "
        "I = I + 1; END K = K + 1; END N = N + 1; END END");
}

void BM_LicRegNao1(benchmark::State& state) {
    const int licitacoes = bench::Numero("QVOR_BENCH_LICITACOES", bench::Pequeno() ? 2 : 50),
              lotes = bench::Numero("QVOR_BENCH_LOTES", bench::Pequeno() ? 5 : 20),
              itens = bench::Numero("QVOR_BENCH_ITENS", bench::Pequeno() ? 5 : 50);
    static std::unique_ptr<test::TestInstallation> inst =
        bench::InstalacaoSemeada([&](test::TestInstallation& i) { Semeia(i, licitacoes, lotes, itens); });
    bench::MedeGeradorLicitacao(
        state, *inst, bids::kPrefixoLayoutLicRegNao1,
        [](const bids::ArgumentosGeracao& a, const bids::AmbienteGeracao& amb) {
            bids::GERA_XML_LIC_REG_NAO1(a, amb, bids::OpcoesLicRegNao1{"http://tribunal.test"});
        },
        licitacoes, lotes, itens);
}
BENCHMARK(BM_LicRegNao1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
