// The bid SQL catalogue on the procurement fixture: each method's query opens on the server and answers the
// rows, columns and codes the generators read; the partition condition is the only fragment it takes in.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "bids/CotacoesLicitacao.h"
#include "bids/InstalacaoLicitacoes.h"
#include "bids/uMURAVE_LicSQL.h"

using namespace qvor;
using namespace qvor::bids;

namespace {

using Linha = std::map<std::string, std::string>;

class Catalogo : public ::testing::Test {
protected:
    // with a marked adhesion bid of entity 1 in partition 3
    static void SetUpTestSuite() {
        base = new test::InstalacaoLicitacoes({
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE, GERA_MURAVE) VALUES (3, 3, 1, "
            "'OUTRA PARTICAO', 1, '103', 'S');",
            "INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, NUMLIC, PROCLIC, ANO, COMP, CARONA, DISCR7, DISCR10, DTHOM, "
            "FK_MODLICANO) VALUES (6, 3, 1, '6', '6/2026', 2026, '3', 'S', 'Menor Preco Unitario', '31/12/2026', '2026-01-10', 1);",
            "INSERT INTO CADLICITACAO (PK_CADLICITACAO, FK_CADLIC, DB, NUMLIC, EMPRESA, ENVIOU_TCE) VALUES (6, 6, 3, 6, 1, 'X');"});
    }
    static void TearDownTestSuite() {
        delete base;
        base = nullptr;
    }
    // The rows of a query, each column by its name as text (null: "<null>").
    static std::vector<Linha> Abre(const TConsultaLic& c) {
        db::Query q(base->inst->Fiscal());
        q.SetSQL(c.sql);
        for (const auto& [nome, valor] : c.parametros) q.ParamByName(nome).SetValue(valor);
        q.Open();
        std::vector<Linha> r;
        for (; !q.Eof(); q.Next()) {
            Linha l;
            for (int i = 0; i < q.FieldCount(); ++i) {
                const auto& f = q.FieldAt(i);
                l[f.Name()] = f.IsNull() ? "<null>" : f.AsString();
            }
            r.push_back(std::move(l));
        }
        return r;
    }
    static std::vector<std::string> Coluna(const std::vector<Linha>& linhas, const std::string& nome) {
        std::vector<std::string> r;
        for (const auto& l : linhas) r.push_back(l.count(nome) ? l.at(nome) : "<sem coluna>");
        return r;
    }
    static test::InstalacaoLicitacoes* base;
};
test::InstalacaoLicitacoes* Catalogo::base = nullptr;

const db::Value kEntidade1{std::string("1")};
const db::Value kNulo{};
const char* const kParticao0 = "  AND L.DB = 0 ";

TEST_F(Catalogo, BidHeaderByDocumentTypeEntityMarkAndPartition) {
    struct Caso {
        const char* nome;
        std::string tipo;
        db::Value empresa;
        std::vector<std::string> numlic;
    } casos[] = {
        {"adhesion: the entity's marked bids with COMP 3 and CARONA S", kLicRegistroPrecosSimTodasModalidades, kEntidade1, {"1"}},
        {"every marked bid of the entity and partition", kLicTodas, kEntidade1, {"1", "2", "3"}},
        {"not adhesion, all modalities but the direct ones", kLicRegistroPrecosNaoTodasModalidades, kEntidade1, {"2"}},
        {"direct contracting: a dispensa", kLicRegistroPrecosNaoContratacaoDireta, kEntidade1, {"3"}},
        {"an unknown type", "OUTRO", kEntidade1, {}},
        {"a null entity", kLicTodas, kNulo, {}},
        {"the other entity", kLicRegistroPrecosSimTodasModalidades, db::Value(std::string("2")), {"5"}},
    };
    for (const auto& c : casos) {
        const auto linhas = Abre(TMURAVE_LicSQL::sql_lic(c.tipo, c.empresa, kParticao0));
        EXPECT_EQ(Coluna(linhas, "NUMLIC"), c.numlic) << c.nome;
    }
    // the adhesion type alone adds the validity in months, from the homologation to the date held as text
    const auto adesao = Abre(TMURAVE_LicSQL::sql_lic(kLicRegistroPrecosSimTodasModalidades, kEntidade1, kParticao0));
    ASSERT_EQ(adesao.size(), 1u);
    EXPECT_EQ(adesao[0].at("Validade"), "11");
    EXPECT_EQ(Abre(TMURAVE_LicSQL::sql_lic(kLicTodas, kEntidade1, kParticao0))[0].count("Validade"), 0u);
    // without partition every partition's bids of the entity come
    EXPECT_EQ(Coluna(Abre(TMURAVE_LicSQL::sql_lic(kLicRegistroPrecosSimTodasModalidades, kEntidade1, "")), "NUMLIC"),
              (std::vector<std::string>{"1", "6"}));
    // any other fragment is refused before it reaches the text
    EXPECT_THROW(TMURAVE_LicSQL::sql_lic(kLicTodas, kEntidade1, " AND 1=1 OR L.DB = 0"), std::invalid_argument);
}

TEST_F(Catalogo, BidHeaderCodes) {
    const auto linhas = Abre(TMURAVE_LicSQL::sql_lic(kLicTodas, kEntidade1, kParticao0));
    ASSERT_EQ(linhas.size(), 3u);
    struct Caso {
        std::size_t linha;
        const char* coluna;
        const char* valor;
    } casos[] = {
        {1, "SituacaoLicitacao", "10"},
        {1, "DescricaoSituacaoLicitacao", "Homologada - Registro de Preco"},
        {2, "SituacaoLicitacao", "2"},
        {2, "DescricaoSituacaoLicitacao", "Deserta"},
        {0, "QuantidadeLotes", "2"},      // by item: its items
        {1, "QuantidadeLotes", "2"},      // by lot: the lots that hold items
        {2, "QuantidadeLotes", "1"},      // global
        {0, "TipoLicitacao", "1"},
        {0, "MODLICITACAO", "PREGAOELETRONICO"},
        {2, "MODLICITACAO", "DISPENSA"},
        {0, "SITUACAO", "ENCERRADA"},
        {0, "Lei13121", "N"},
        {0, "BeneficioLei1232006", "3"},  // unset counts as "2": neither "0" nor "1"
        {0, "INTERPOSICAO", "N"},
        {0, "NOME_EMPRESA", "PREFEITURA"},
    };
    for (const auto& c : casos) EXPECT_EQ(linhas[c.linha].at(c.coluna), c.valor) << c.coluna << " of row " << c.linha;
}

TEST_F(Catalogo, LotKindsLotsAndQuotations) {
    auto tipo = [](const char* numlic) {
        return Coluna(Abre(TMURAVE_LicSQL::sql_tipoLic(db::Value(std::string(numlic)))), "TIPOLIC");
    };
    EXPECT_EQ(tipo("1"), std::vector<std::string>{"ITEM"});
    EXPECT_EQ(tipo("2"), std::vector<std::string>{"LOTE"});
    EXPECT_EQ(tipo("3"), std::vector<std::string>{"GLOBAL"});

    const db::Value bid1{std::string("1")}, bid2{std::string("2")}, bid3{std::string("3")};
    // the lots of each kind
    const auto itens = Abre(TMURAVE_LicSQL::sql_loteItemFicha("ITEM", bid1));
    EXPECT_EQ(Coluna(itens, "NumeroLote"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Coluna(itens, "TEM_COTACAO"), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(Coluna(itens, "TipoExecucao"), (std::vector<std::string>{"1", ""}));
    // the first item's budget line comes from the lines with balance: element, split and line
    EXPECT_EQ(itens[0].at("ELEMENTO_DESDOBRO_FICHA"), "30017");
    EXPECT_EQ(itens[0].at("ElementoEconomico"), "33903000");
    EXPECT_EQ(Coluna(Abre(TMURAVE_LicSQL::sql_loteItemFicha("LOTE", bid2)), "DescricaoLote"),
              (std::vector<std::string>{"LOTE DE PAPEL", "LOTE DE CANETAS"}));
    const auto global = Abre(TMURAVE_LicSQL::sql_loteItemFicha(" GLOBAL ", bid3));
    ASSERT_EQ(global.size(), 1u);
    EXPECT_EQ(global[0].at("DescricaoLote"), "Proposta para todos os itens");
    EXPECT_EQ(global[0].at("UnidadeMedida"), "LOTE");
    EXPECT_TRUE(TMURAVE_LicSQL::sql_loteItemFicha("OUTRO", bid1).Vazia());
    EXPECT_TRUE(TMURAVE_LicSQL::sql_loteItemFichaCotacao("S", "OUTRO", bid1, db::Value(int64_t{1})).Vazia());

    // quotations of value 0: left out for ITEM with a budget ("S"), kept otherwise and for GLOBAL
    const db::Value lote1{int64_t{1}}, lote2{int64_t{2}};
    EXPECT_EQ(Abre(TMURAVE_LicSQL::sql_loteItemFichaCotacao("S", "ITEM", bid1, lote1)).size(), 1u);
    EXPECT_EQ(Abre(TMURAVE_LicSQL::sql_loteItemFichaCotacao("S", "ITEM", bid1, lote2)).size(), 0u);
    EXPECT_EQ(Abre(TMURAVE_LicSQL::sql_loteItemFichaCotacao("N", "ITEM", bid1, lote2)).size(), 1u);
    const auto cotacaoGlobal = Abre(TMURAVE_LicSQL::sql_loteItemFichaCotacao("S", "GLOBAL", bid3, lote1));
    ASSERT_EQ(cotacaoGlobal.size(), 1u);
    EXPECT_EQ(cotacaoGlobal[0].at("CODIF"), "5");
    EXPECT_EQ(cotacaoGlobal[0].at("DTORC"), "06/01/2026");
    const auto cotacao = Abre(TMURAVE_LicSQL::sql_loteItemFichaCotacao("S", "ITEM", bid1, lote1));
    EXPECT_EQ(cotacao[0].at("Produto"), "PAPEL A4 RESMA");
}

TEST_F(Catalogo, EveryOtherListOpens) {
    const db::Value bid2{std::string("2")}, codif{int64_t{5}}, lote{int64_t{1}};
    const std::vector<std::pair<const char*, TConsultaLic>> consultas = {
        {"sql_maxLoteEnvioTCE", TMURAVE_LicSQL::sql_maxLoteEnvioTCE()},
        {"sql_publicacaoLic", TMURAVE_LicSQL::sql_publicacaoLic(bid2)},
        {"sql_portariaComissaoLic", TMURAVE_LicSQL::sql_portariaComissaoLic(bid2)},
        {"sql_membrosComissaoLic", TMURAVE_LicSQL::sql_membrosComissaoLic(bid2)},
        {"sql_atestadoDesempenhoLic", TMURAVE_LicSQL::sql_atestadoDesempenhoLic(bid2)},
        {"sql_indicesEconomicosLic", TMURAVE_LicSQL::sql_indicesEconomicosLic(bid2)},
        {"sql_recursosLic", TMURAVE_LicSQL::sql_recursosLic(bid2)},
        {"sql_convenioEstadualLic", TMURAVE_LicSQL::sql_convenioEstadualLic(bid2)},
        {"sql_convenioFederalLic", TMURAVE_LicSQL::sql_convenioFederalLic(bid2)},
        {"sql_financiamentoLic", TMURAVE_LicSQL::sql_financiamentoLic(bid2)},
        {"sql_forLic", TMURAVE_LicSQL::sql_forLic(bid2)},
        {"sql_forSociosAdministradoresLic", TMURAVE_LicSQL::sql_forSociosAdministradoresLic(bid2, codif)},
        {"sql_infoObrasLic", TMURAVE_LicSQL::sql_infoObrasLic(bid2, lote)},
        {"sql_localizacaoObrasLic", TMURAVE_LicSQL::sql_localizacaoObrasLic(bid2, lote)},
        {"sql_classFinalFor", TMURAVE_LicSQL::sql_classFinalFor(bid2, codif)},
        {"sql_classPropostaFor", TMURAVE_LicSQL::sql_classPropostaFor(bid2, codif)},
    };
    for (const auto& [nome, c] : consultas) {
        // no value inside the text: the keys travel as parameters named after their columns
        for (const auto& [parametro, valor] : c.parametros) EXPECT_NE(c.sql.find(":" + parametro), std::string::npos) << nome;
        EXPECT_NO_THROW(Abre(c)) << nome;
    }
    // the fixture's bids have no batch yet: the highest counts them as 0
    EXPECT_EQ(Abre(TMURAVE_LicSQL::sql_maxLoteEnvioTCE())[0].at("LOTEENVIO_TCE"), "0");
    const auto final = Abre(TMURAVE_LicSQL::sql_classFinalFor(bid2, codif));
    ASSERT_EQ(final.size(), 1u);
    EXPECT_EQ(final[0].at("ResultadoHabilitacao"), "2");
    EXPECT_EQ(final[0].at("CompativelMercadoFonte"), "Fonte pesquisa de preços de mercado / cotação de preços.");
}

// A bidder's motive: the proposal's, else the supplier's on it, else the bidder's note. On a lot whose item is
// linked to a reserved-quota item (ITEM_LC147 holds the linked item's number) an item-wise bid then takes the
// bidder's motive on the linked item (that item's lot, not the bidder's first proposal anywhere in the bid), else
// the fixed text; a bid by lot gives the fixed text for a lot holding a linked item. The market compatibility is
// "S" unless answered otherwise, with the standard source when compatible without one. Both classifications alike.
TEST(ClassificacaoLicitante, MotivoECompatibilidadeComOMercado) {
    test::InstalacaoLicitacoes base({
        // 15: by item; item 1 linked to item 2, item 4 to item 5 (no motive there), item 7 to item 2 with its own
        "INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, NUMLIC, PROCLIC, ANO, COMP, CARONA, DISCR7) VALUES (15, 0, 1, 15, "
        "'15/2026', 2026, '3', 'N', 'Menor Preco Unitario');",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, ITEM_LC147) VALUES (151, 15, 0, 15, 1, '2');",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM) VALUES (152, 15, 0, 15, 2);",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM) VALUES (153, 15, 0, 15, 3);",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, ITEM_LC147) VALUES (154, 15, 0, 15, 4, '5');",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM) VALUES (155, 15, 0, 15, 5);",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM) VALUES (156, 15, 0, 15, 6);",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, ITEM_LC147) VALUES (157, 15, 0, 15, 7, '2');",
        "INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, CODIF, SESSAO, STATUS) VALUES (151, 0, 15, 5, 1, 'A');",
        // 16: by lot; lot A holds item 2 linked to item 1, lot B none
        "INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, NUMLIC, PROCLIC, ANO, COMP, CARONA, DISCR7) VALUES (16, 0, 1, 16, "
        "'16/2026', 2026, '3', 'N', 'Menor Preco Global');",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, LOTELIC) VALUES (161, 16, 0, 16, 1, 'A');",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, LOTELIC, ITEM_LC147) VALUES (162, 16, 0, 16, 2, "
        "'A', '1');",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, LOTELIC) VALUES (163, 16, 0, 16, 3, 'B');",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, LOTELIC, SESSAO) VALUES (161, 0, 16, 1, 'A', 1);",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, LOTELIC, SESSAO) VALUES (162, 0, 16, 2, 'B', 1);",
        "INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, CODIF, SESSAO, STATUS) VALUES (161, 0, 16, 5, 1, 'A');",
        "INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, ITEMP, CODIF, SESSAO, MOTIVO) VALUES (161, 0, 16, 1, 5, 1, ' ');",
        "INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, ITEMP, CODIF, SESSAO) VALUES (162, 0, 16, 2, 5, 1);",
        "INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ITEMP, CODIF, ULT_SESSAO, STATUS, SUBEM) VALUES (161, 0, 16, 1, "
        "5, 1, 'C', 1);",
        "INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ITEMP, CODIF, ULT_SESSAO, STATUS, SUBEM) VALUES (162, 0, 16, 2, "
        "5, 1, 'C', 1);",
        // 17: the proposal's motive before the supplier's, the supplier's before the bidder's note
        "INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, NUMLIC, PROCLIC, ANO, COMP, CARONA, DISCR7) VALUES (17, 0, 1, 17, "
        "'17/2026', 2026, '3', 'N', 'Menor Preco Unitario');",
        "INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, CODIF, SESSAO, STATUS, OBS) VALUES (171, 0, 17, 5, 1, 'A', 'Observação');",
        // and the market compatibility: unanswered (compatible, the standard source), not compatible, compatible
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, ITEM, SESSAO) VALUES (171, 0, 17, 1, 1, 1);",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, ITEM, SESSAO, COMPATIVEL_MERCADO, FONTE_MERCADO) "
        "VALUES (172, 0, 17, 2, 2, 1, 'N', 'Banco de preços');",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, ITEM, SESSAO, COMPATIVEL_MERCADO, FONTE_MERCADO) "
        "VALUES (173, 0, 17, 3, 3, 1, 'S', 'Painel');",
        "INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, ITEMP, CODIF, SESSAO, MOTIVO, MOTIVOFOR) VALUES (171, 0, 17, "
        "1, 5, 1, 'Motivo', 'Motivo do fornecedor');",
        "INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, ITEMP, CODIF, SESSAO, MOTIVOFOR) VALUES (172, 0, 17, 2, 5, 1, "
        "'Motivo do fornecedor');",
        "INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ITEMP, CODIF, ULT_SESSAO, STATUS, SUBEM) VALUES (171, 0, 17, 1, "
        "5, 1, 'C', 1);",
        "INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ITEMP, CODIF, ULT_SESSAO, STATUS, SUBEM) VALUES (172, 0, 17, 2, "
        "5, 1, 'C', 1);",
        "INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ITEMP, CODIF, ULT_SESSAO, STATUS, SUBEM) VALUES (173, 0, 17, 3, "
        "5, 1, 'C', 1);",
    });
    // bid 15: lot 10 + n holds item n; the motives of the bidder's proposals by item
    const std::vector<std::pair<int, const char*>> propostas = {
        {1, "' ', NULL"}, {2, "NULL, 'Motivo da cota'"}, {3, "'Motivo do lote 3', NULL"}, {4, "NULL, NULL"},
        {5, "' ', ' '"}, {7, "'Motivo proprio', NULL"}};
    for (int item = 1; item <= 7; ++item) {
        const std::string n = std::to_string(item), lote = std::to_string(10 + item);
        base.Executa("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, ITEM, SESSAO) VALUES (15" + n + ", 0, 15, " +
                     lote + ", " + n + ", 1)");
        base.Executa("INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ITEMP, CODIF, ULT_SESSAO, STATUS, SUBEM) VALUES (15" +
                     n + ", 0, 15, " + lote + ", 5, 1, 'C', 1)");
    }
    for (const auto& [item, motivos] : propostas)
        base.Executa("INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, ITEMP, CODIF, SESSAO, MOTIVO, MOTIVOFOR) "
                     "VALUES (15" + std::to_string(item) + ", 0, 15, " + std::to_string(10 + item) + ", 5, 1, " + motivos + ")");
    auto motivos = [&](const TConsultaLic& c, const char* coluna = "MotivoDesab_Desclass") {
        db::Connection con(base.inst->Params(base.inst->FiscalPath()));
        con.Open();
        db::Query q(con);
        q.SetSQL(c.sql);
        for (const auto& [nome, valor] : c.parametros) q.ParamByName(nome).SetValue(valor);
        q.Open();
        std::map<std::string, std::string> r;
        for (; !q.Eof(); q.Next()) r[q.FieldByName("LicitanteNumLote").AsString()] = q.FieldByName(coluna).AsString();
        return r;
    };
    const std::map<std::string, std::string> porItem = {
        {"11", "Motivo da cota"}, {"12", "Motivo da cota"}, {"13", "Motivo do lote 3"},
        {"14", "Desclassificado (LC 147/14)"}, {"15", ""}, {"16", ""}, {"17", "Motivo proprio"}};
    const std::map<std::string, std::string> porLote = {{"1", "Desclassificado (LC 147/14)"}, {"2", ""}};
    const db::Value codif{int64_t{5}};
    EXPECT_EQ(motivos(TMURAVE_LicSQL::sql_classFinalFor(db::Value{int64_t{15}}, codif)), porItem);
    EXPECT_EQ(motivos(TMURAVE_LicSQL::sql_classPropostaFor(db::Value{int64_t{15}}, codif)), porItem);
    EXPECT_EQ(motivos(TMURAVE_LicSQL::sql_classFinalFor(db::Value{int64_t{16}}, codif)), porLote);
    EXPECT_EQ(motivos(TMURAVE_LicSQL::sql_classPropostaFor(db::Value{int64_t{16}}, codif)), porLote);
    const std::map<std::string, std::string> ordem = {{"1", "Motivo"}, {"2", "Motivo do fornecedor"}, {"3", "Observação"}};
    EXPECT_EQ(motivos(TMURAVE_LicSQL::sql_classFinalFor(db::Value{int64_t{17}}, codif)), ordem);
    EXPECT_EQ(motivos(TMURAVE_LicSQL::sql_classPropostaFor(db::Value{int64_t{17}}, codif)), ordem);
    const std::map<std::string, std::string> compativel = {{"1", "S"}, {"2", "N"}, {"3", "S"}};
    const std::map<std::string, std::string> fonte = {
        {"1", "Fonte pesquisa de preços de mercado / cotação de preços."}, {"2", "Banco de preços"}, {"3", "Painel"}};
    for (const auto& c : {TMURAVE_LicSQL::sql_classFinalFor(db::Value{int64_t{17}}, codif),
                          TMURAVE_LicSQL::sql_classPropostaFor(db::Value{int64_t{17}}, codif)}) {
        EXPECT_EQ(motivos(c, "CompativelMercadoValor"), compativel);
        EXPECT_EQ(motivos(c, "CompativelMercadoFonte"), fonte);
    }
}

// The qualification result of a bidder on a lot, first match: bidder "N" gives 4; bidder "I", not qualified,
// disqualified or a proposal not "H" gives 3; then by the final classification: not "C" 1, "C" with no place 1,
// first place 2, a later place 6. Without a final classification, 4, 3 or else 1.
TEST(ClassificacaoLicitante, ResultadoDaHabilitacao) {
    struct Caso {
        int codif;
        const char* licitante;  // STATUS, HABILITADO, INABILITADO of PROLICS
        const char* proposta;   // STATUSFOR
        const char* final;      // STATUS, SUBEM of CADPRO_FINAL
        const char* resultadoFinal;
        const char* resultadoProposta;
    };
    const std::vector<Caso> casos = {
        {21, "'N', NULL, NULL", "NULL", "'C', 1", "4", "4"},   {22, "'I', NULL, NULL", "NULL", "'C', 1", "3", "3"},
        {23, "'A', 'N', NULL", "NULL", "'C', 1", "3", "3"},    {24, "'A', 'S', 'S'", "NULL", "'C', 1", "3", "3"},
        {25, "'A', 'S', 'N'", "'D'", "'C', 1", "3", "3"},      {26, "'A', 'S', 'N'", "'H'", "'D', 1", "1", "1"},
        {27, "'A', 'S', 'N'", "'H'", "'C', 0", "1", "1"},      {28, "'A', 'S', 'N'", "'H'", "'C', 2", "6", "1"},
        {29, "'A', 'S', 'N'", "'H'", "'C', 1", "2", "1"},      {30, "NULL, NULL, NULL", "NULL", "NULL, NULL", "1", "1"},
    };
    std::vector<std::string> sql = {
        "INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, NUMLIC, PROCLIC, ANO, COMP, CARONA, DISCR7) VALUES (18, 0, 1, 18, "
        "'18/2026', 2026, '3', 'N', 'Menor Preco Unitario');",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, ITEM, SESSAO) VALUES (181, 0, 18, 1, 1, 1);"};
    for (const Caso& c : casos) {
        const std::string n = std::to_string(c.codif);
        sql.push_back("INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, CODIF, SESSAO, STATUS, HABILITADO, INABILITADO) VALUES (18" +
                      n + ", 0, 18, " + n + ", 1, " + c.licitante + ");");
        sql.push_back("INSERT INTO CADPRO_PROPOSTA (PK_CADPRO_PROPOSTA, DB, NUMLIC, ITEMP, CODIF, SESSAO, STATUSFOR) VALUES (18" +
                      n + ", 0, 18, 1, " + n + ", 1, " + c.proposta + ");");
        sql.push_back("INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ITEMP, CODIF, ULT_SESSAO, STATUS, SUBEM) VALUES (18" +
                      n + ", 0, 18, 1, " + n + ", 1, " + c.final + ");");
    }
    test::InstalacaoLicitacoes base(sql);
    auto resultado = [&](const TConsultaLic& c) {
        db::Connection con(base.inst->Params(base.inst->FiscalPath()));
        con.Open();
        db::Query q(con);
        q.SetSQL(c.sql);
        for (const auto& [nome, valor] : c.parametros) q.ParamByName(nome).SetValue(valor);
        q.Open();
        return q.Eof() ? std::string("<nenhuma linha>") : q.FieldByName("ResultadoHabilitacao").AsString();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codif);
        const db::Value bid{int64_t{18}}, codif{int64_t{c.codif}};
        EXPECT_EQ(resultado(TMURAVE_LicSQL::sql_classFinalFor(bid, codif)), c.resultadoFinal);
        EXPECT_EQ(resultado(TMURAVE_LicSQL::sql_classPropostaFor(bid, codif)), c.resultadoProposta);
    }
}

// Bids of each kind for the restated statements: an earlier session, two items under one lot number, a lot without
// number, an item without request, a request of value 0 beside one with a value, one supplier quoting an item in two
// requests, two suppliers out of code order, bid numbers in two partitions, a global bid without quotations and a lot
// whose first item by number was entered last.
std::vector<std::string> LicitacoesDosCasos() {
    return {
        "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOMEFOR, CODTIP, INSMF, MURAVE_NUMERO) VALUES (6, 0, 6, 'GRAFICA', '01', "
        "'22333444000105', '22333444000105');",
        "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOMEFOR, CODTIP, INSMF) VALUES (7, 3, 5, 'OUTRA', '01', '33444555000106');",
        // 11: by item, sessions 1 and 2
        "INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, NUMLIC, PROCLIC, ANO, COMP, CARONA, DISCR7) VALUES (11, 0, 1, 11, "
        "'11/2026', 2026, '3', 'N', 'Menor Preco Unitario');",
        "INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, DB, NUMLIC, SESSAO) VALUES (11, 0, 11, 1);",
        "INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, DB, NUMLIC, SESSAO) VALUES (12, 0, 11, 2);",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, FK_CADEST, QUAN1, TIPOEXECUCAO) VALUES (111, 11, 0, "
        "11, 1, 1, 10, 'Execução direta');",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, FK_CADEST, QUAN1) VALUES (112, 11, 0, 11, 2, 2, 5);",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, FK_CADEST, QUAN1) VALUES (113, 11, 0, 11, 3, 1, 3);",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, FK_CADEST, QUAN1) VALUES (114, 11, 0, 11, 4, 2, 1);",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, ITEM, SESSAO) VALUES (110, 0, 11, 9, 1, 1);",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, ITEM, SESSAO) VALUES (111, 0, 11, 1, 1, 2);",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, ITEM, SESSAO) VALUES (112, 0, 11, 2, 2, 2);",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, ITEM, SESSAO) VALUES (113, 0, 11, 3, 3, 2);",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, ITEM, SESSAO) VALUES (114, 0, 11, 3, 4, 2);",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, ITEM, SESSAO) VALUES (115, 0, 11, NULL, 4, 2);",
        "INSERT INTO CADPROLIC_DETALHE (PK_CADPROLIC_DETALHE, DB, NUMLIC, ITEM, ID_CADORC) VALUES (111, 0, 11, 1, 20);",
        "INSERT INTO CADPROLIC_DETALHE (PK_CADPROLIC_DETALHE, DB, NUMLIC, ITEM, ID_CADORC) VALUES (112, 0, 11, 1, 21);",
        "INSERT INTO CADPROLIC_DETALHE (PK_CADPROLIC_DETALHE, DB, NUMLIC, ITEM, ID_CADORC) VALUES (113, 0, 11, 2, 20);",
        "INSERT INTO CADPROLIC_DETALHE (PK_CADPROLIC_DETALHE, DB, NUMLIC, ITEM, ID_CADORC) VALUES (114, 0, 11, 3, 20);",
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (111, 0, 20, 1, 6, 0);",
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (112, 0, 20, 1, 5, 10);",
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (113, 0, 21, 1, 5, 9.5);",
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (114, 0, 20, 2, 5, 0);",
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (115, 0, 20, 3, 6, 7);",
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (116, 0, 20, 3, 5, 8);",
        "INSERT INTO FCADORC (PK_FCADORC, DB, ID_CADORC, CODIF, DTORC) VALUES (111, 0, 20, 6, '2026-01-07');",
        "INSERT INTO FCADORC (PK_FCADORC, DB, ID_CADORC, CODIF, DTORC) VALUES (112, 0, 20, 5, '2026-01-08');",
        "INSERT INTO FCADORC (PK_FCADORC, DB, ID_CADORC, CODIF, DTORC) VALUES (113, 0, 21, 5, '2026-01-09');",
        "INSERT INTO ZLIC_FICHA_SALDO (PK_ZLIC_FICHA_SALDO, DB, NUMLIC, ITEM, FICHA, ELEMENTO, DESDOBRO) VALUES (111, 0, 11, 3, "
        "7, '30', '02');",
        // 11 again in partition 3, one item
        "INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, NUMLIC, PROCLIC, ANO, COMP, CARONA, DISCR7) VALUES (31, 3, 1, 11, "
        "'11/2026', 2026, '3', 'N', 'Menor Preco Unitario');",
        "INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, DB, NUMLIC, SESSAO) VALUES (31, 3, 11, 2);",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, FK_CADEST, QUAN1) VALUES (311, 31, 3, 11, 1, 2, 4);",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, ITEM, SESSAO) VALUES (311, 3, 11, 1, 1, 2);",
        "INSERT INTO CADPROLIC_DETALHE (PK_CADPROLIC_DETALHE, DB, NUMLIC, ITEM, ID_CADORC) VALUES (311, 3, 11, 1, 20);",
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (311, 3, 20, 1, 5, 3);",
        // 12: by lot, lot A of two items and lot B of one
        "INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, NUMLIC, PROCLIC, ANO, COMP, CARONA, DISCR7) VALUES (12, 0, 1, 12, "
        "'12/2026', 2026, '3', 'N', 'Menor Preco Global');",
        "INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, DB, NUMLIC, SESSAO) VALUES (13, 0, 12, 1);",
        "INSERT INTO CADLOTELIC (PK_CADLOTELIC, DB, NUMLIC, LOTELIC, DESCR) VALUES (121, 0, 12, 'A', 'LOTE A');",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, LOTELIC, FK_CADEST, QUAN1) VALUES (121, 12, 0, 12, 1, "
        "'A', 1, 2);",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, LOTELIC, FK_CADEST, QUAN1) VALUES (122, 12, 0, 12, 2, "
        "'A', 2, 3);",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, LOTELIC, FK_CADEST, QUAN1) VALUES (123, 12, 0, 12, 3, "
        "'B', 1, 1);",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, LOTELIC, SESSAO) VALUES (121, 0, 12, 1, 'A', 1);",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, LOTELIC, SESSAO) VALUES (122, 0, 12, 2, 'B', 1);",
        "INSERT INTO CADPROLIC_DETALHE (PK_CADPROLIC_DETALHE, DB, NUMLIC, ITEM, ID_CADORC) VALUES (121, 0, 12, 1, 22);",
        "INSERT INTO CADPROLIC_DETALHE (PK_CADPROLIC_DETALHE, DB, NUMLIC, ITEM, ID_CADORC) VALUES (122, 0, 12, 2, 22);",
        "INSERT INTO CADPROLIC_DETALHE (PK_CADPROLIC_DETALHE, DB, NUMLIC, ITEM, ID_CADORC) VALUES (123, 0, 12, 3, 22);",
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (121, 0, 22, 1, 6, 1.5);",
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (122, 0, 22, 1, 5, 1.25);",
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (123, 0, 22, 2, 5, 2);",
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (124, 0, 22, 3, 6, 0);",
        "INSERT INTO FCADORC (PK_FCADORC, DB, ID_CADORC, CODIF, DTORC) VALUES (121, 0, 22, 5, '2026-01-10');",
        // 13: global, one item without lot
        "INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, NUMLIC, PROCLIC, ANO, COMP, CARONA, DISCR7) VALUES (13, 0, 1, 13, "
        "'13/2026', 2026, '3', 'N', 'Menor Preco Global');",
        "INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, DB, NUMLIC, SESSAO) VALUES (14, 0, 13, 1);",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, LOTELIC, FK_CADEST, QUAN1) VALUES (131, 13, 0, 13, 1, "
        "'A', 1, 2);",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, FK_CADEST, QUAN1) VALUES (132, 13, 0, 13, 2, 2, 6);",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, SESSAO) VALUES (131, 0, 13, 1, 1);",
        "INSERT INTO CADPROLIC_DETALHE (PK_CADPROLIC_DETALHE, DB, NUMLIC, ITEM, ID_CADORC) VALUES (131, 0, 13, 2, 23);",
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (131, 0, 23, 2, 6, 4);",
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (132, 0, 23, 2, 5, 4);",
        // 12 again in partition 3: lot A of one item quoted once
        "INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, NUMLIC, PROCLIC, ANO, COMP, CARONA, DISCR7) VALUES (32, 3, 1, 12, "
        "'12/2026', 2026, '3', 'N', 'Menor Preco Global');",
        "INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, DB, NUMLIC, SESSAO) VALUES (32, 3, 12, 1);",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, LOTELIC, FK_CADEST, QUAN1) VALUES (321, 32, 3, 12, 1, "
        "'A', 1, 2);",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, LOTELIC, SESSAO) VALUES (321, 3, 12, 1, 'A', 1);",
        "INSERT INTO CADPROLIC_DETALHE (PK_CADPROLIC_DETALHE, DB, NUMLIC, ITEM, ID_CADORC) VALUES (321, 3, 12, 1, 22);",
        "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (321, 3, 22, 1, 5, 6);",
        // 14: global without any quotation; its lot's first item by number entered last
        "INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, NUMLIC, PROCLIC, ANO, COMP, CARONA, DISCR7) VALUES (14, 0, 1, 14, "
        "'14/2026', 2026, '3', 'N', 'Menor Preco Global');",
        "INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, DB, NUMLIC, SESSAO) VALUES (15, 0, 14, 1);",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, LOTELIC, FK_CADEST, QUAN1, TIPOEXECUCAO) VALUES (141, "
        "14, 0, 14, 5, 'C', 1, 2, 'Tarefa');",
        "INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, LOTELIC, FK_CADEST, QUAN1, TIPOEXECUCAO) VALUES (142, "
        "14, 0, 14, 1, 'C', 2, 1, 'Empreitada integral');",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, LOTELIC, SESSAO) VALUES (141, 0, 14, 1, 'C', 1);",
        "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, SESSAO) VALUES (142, 0, 14, 2, 1);",
    };
}

// The quotation rows of every lot of a bid read in one statement give, lot by lot, the rows the per-lot statement
// gave (the per-lot statement, its text as it was run once per lot), column by column (but the lot's description and
// the product's own text, which no writer reads) and in its order, on the fixture's bids and the cases above: every
// kind on every bid, with each budget flag, for each lot of the bid and for lot numbers it has not.
TEST(CotacoesDaLicitacao, UmaLeituraPorLicitacaoIgualAConsultaPorLote) {
    test::InstalacaoLicitacoes base(LicitacoesDosCasos());
    db::Connection& c = base.inst->Fiscal();
    // the per-lot statement as it was run for every lot (sql_loteItemFichaCotacao builds this text)
    auto porLote = [](const std::string& temOrcamento, const std::string& tipo, const db::Value& numlic, const db::Value& itemp) {
        return TMURAVE_LicSQL::sql_loteItemFichaCotacao(temOrcamento, tipo, numlic, itemp);
    };
    auto linha = [](db::Query& q) {
        Linha l;
        for (int i = 0; i < q.FieldCount(); ++i) {
            const auto& f = q.FieldAt(i);
            l[f.Name()] = f.IsNull() ? "<null>" : f.AsString();
        }
        return l;
    };
    auto abre = [](db::Query& q, const TConsultaLic& t) {
        q.Close();
        q.SetSQL(t.sql);
        for (const auto& [nome, valor] : t.parametros) q.ParamByName(nome).SetValue(valor);
        q.Open();
        return !q.IsEmpty();
    };
    TCotacoesLicitacao cotacoes(c);
    db::Query velha(c), lotes(c);
    std::size_t comparadas = 0, duplicadas = 0, semValor = 0;
    for (const std::int64_t n : {1, 2, 3, 11, 12, 13, 14}) {
        const db::Value numlic{n};
        for (const char* tipo : {"ITEM", "LOTE", "GLOBAL"}) {
            // the bid's lots and lot numbers it has not (null among them)
            std::vector<std::pair<db::Value, std::string>> itens{
                {db::Value{std::int64_t{9}}, "9"}, {db::Value{std::int64_t{99}}, "99"}, {db::Value{}, "null"}};
            if (abre(lotes, TMURAVE_LicSQL::sql_loteItemFicha(tipo, numlic)))
                for (lotes.First(); !lotes.Eof(); lotes.Next())
                    itens.emplace_back(lotes.FieldByName("ITEMP").AsValue(), lotes.FieldByName("ITEMP").AsString());
            for (const auto& item : itens)
                for (const char* flag : {"S", "N", ""}) {
                    const db::Value& itemp = item.first;
                    std::vector<Linha> esperadas;
                    const TConsultaLic t = porLote(flag, tipo, numlic, itemp);
                    if (abre(velha, t))
                        for (velha.First(); !velha.Eof(); velha.Next()) esperadas.push_back(linha(velha));
                    std::vector<Linha> lidas;
                    for (const int r : cotacoes.Linhas(abre, flag, tipo, numlic, itemp)) {
                        cotacoes.Consulta().SetRecNo(r);
                        lidas.push_back(linha(cotacoes.Consulta()));
                    }
                    const std::string caso = std::to_string(n) + " " + tipo + " lot " + item.second + " flag '" + flag + "'";
                    ASSERT_EQ(lidas.size(), esperadas.size()) << caso;
                    for (std::size_t i = 0; i < lidas.size(); ++i) {
                        // every column but the two descriptions no writer reads
                        Linha semDescricoes = esperadas[i];
                        semDescricoes.erase("DescricaoLote");
                        semDescricoes.erase("DISC1");
                        EXPECT_EQ(lidas[i], semDescricoes) << caso << " row " << i;
                    }
                    comparadas += lidas.size();
                    for (std::size_t i = 1; i < lidas.size(); ++i) duplicadas += lidas[i].at("ITEM") == lidas[i - 1].at("ITEM");
                    for (const auto& l : lidas) semValor += l.at("VLRUNI") == "0";
                }
        }
    }
    // the edge cases were there to compare: rows, an item quoted twice in a lot, quotations of value 0
    EXPECT_GT(comparadas, 60u);
    EXPECT_GT(duplicadas, 5u);
    EXPECT_GT(semValor, 5u);
}

// The lots of a bid by lot and global with the bid's quotations counted once per partition, and the lot's execution
// kind sorted out of the lot's items, give the rows the statement gave that counted them for every item row and
// looked for the kind along the bid's items (its text kept in fixtures/lotes_licitacao_anterior.sql), column by
// column and in its order, on the fixture's bids and the cases above, every bid under each kind.
TEST(CotacoesDaLicitacao, LotesComContagemPorLicitacaoIgualAContagemPorItem) {
    test::InstalacaoLicitacoes base(LicitacoesDosCasos());
    std::istringstream anterior(test::LeArquivo(std::filesystem::path(QVOR_TESTS_DIR) / "bids" / "fixtures" /
                                                "lotes_licitacao_anterior.sql"));
    std::map<std::string, std::string> antigas;
    for (std::string l; std::getline(anterior, l);)
        if (l.rfind("SELECT", 0) == 0) antigas[antigas.empty() ? "LOTE" : "GLOBAL"] = l;
    ASSERT_EQ(antigas.size(), 2u);
    db::Connection& c = base.inst->Fiscal();
    auto linhas = [&c](const std::string& sql, std::int64_t numlic) {
        db::Query q(c);
        q.SetSQL(sql);
        q.ParamByName("NUMLIC").SetValue(db::Value{numlic});
        q.Open();
        std::vector<Linha> r;
        for (; !q.Eof(); q.Next()) {
            Linha l;
            for (int i = 0; i < q.FieldCount(); ++i) l[q.FieldAt(i).Name()] = q.FieldAt(i).IsNull() ? "<null>" : q.FieldAt(i).AsString();
            r.push_back(std::move(l));
        }
        return r;
    };
    std::map<std::string, std::size_t> comparadas;
    std::set<std::string> contagens, execucoes;
    for (const std::int64_t n : {1, 2, 3, 11, 12, 13, 14})
        for (const auto& [tipo, antiga] : antigas) {
            const TConsultaLic nova = TMURAVE_LicSQL::sql_loteItemFicha(tipo, db::Value{n});
            ASSERT_NE(nova.sql, antiga);
            const auto esperadas = linhas(antiga, n), lidas = linhas(nova.sql, n);
            ASSERT_EQ(lidas.size(), esperadas.size()) << n << " " << tipo;
            for (std::size_t i = 0; i < lidas.size(); ++i) {
                EXPECT_EQ(lidas[i], esperadas[i]) << n << " " << tipo << " row " << i;
                contagens.insert(lidas[i].at("TEM_COTACAO"));
                execucoes.insert(lidas[i].at("TipoExecucao"));
            }
            comparadas[tipo] += lidas.size();
        }
    // lots of both kinds; counts of none, one partition's and several; a lot kind taken from its first item by number
    EXPECT_GE(comparadas["LOTE"], 4u);
    EXPECT_GE(comparadas["GLOBAL"], 3u);
    EXPECT_TRUE(contagens.count("0") && contagens.count("1") && contagens.size() >= 4) << ::testing::PrintToString(contagens);
    EXPECT_TRUE(execucoes.count("5")) << ::testing::PrintToString(execucoes);
}

}  // namespace
