// The bid SQL catalogue on the procurement fixture: each method's query opens on the server and answers the
// rows, columns and codes the generators read; the partition condition is the only fragment it takes in.
#include <gtest/gtest.h>

#include <functional>
#include <map>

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

}  // namespace
