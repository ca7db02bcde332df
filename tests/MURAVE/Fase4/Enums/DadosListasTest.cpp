// The shape of the code lists' data files, and that the program reads them as they are written.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "MURAVE/Fase4/Enums/AmparoLegal.h"
#include "MURAVE/Fase4/Enums/DeclaracaoMeEpp.h"
#include "MURAVE/Fase4/Enums/FonteRecursos.h"
#include "MURAVE/Fase4/Enums/IndiceEconomico.h"
#include "MURAVE/Fase4/Enums/ModalidadeContratacao.h"
#include "MURAVE/Fase4/Enums/OrcamentoProposta.h"
#include "MURAVE/Fase4/Enums/ResultadoHabilitacao.h"
#include "MURAVE/Fase4/Enums/SituacaoItem.h"
#include "MURAVE/Fase4/Enums/TabelaDados.h"
#include "MURAVE/Fase4/Enums/VeiculoComunicacao.h"

namespace {

using namespace qvor::murave::fase4::enums;

std::vector<LinhaDados> Arquivo(const std::string& nome, std::size_t campos) {
    std::ifstream f(std::string(QVOR_SOURCE_DIR) + "/src/MURAVE/Fase4/Enums/" + nome + ".tsv", std::ios::binary);
    EXPECT_TRUE(f) << nome;
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str().find('\r'), std::string::npos) << nome << ": line ends are LF";
    auto linhas = LerTabelaDados(s.str());
    for (std::size_t i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i].size(), campos) << nome << " line " << i + 1 << " starting " << linhas[i].at(0);
    return linhas;
}

int N(const std::string& campo) { return CampoInteiro(campo, "teste"); }

// Values of a list's file: strictly increasing, as the lookups scan them in order.
std::vector<int> Valores(const std::vector<LinhaDados>& linhas) {
    std::vector<int> r;
    for (const auto& l : linhas) {
        if (!r.empty()) {
            EXPECT_LT(r.back(), N(l[0]));
        }
        r.push_back(N(l[0]));
    }
    return r;
}

const std::string kDescricao195 =
    "O artigo 86, §2º, da Lei nº 14.133/2021 ainda não consta na relação oficial de leis, artigos, incisos e "
    "parágrafos disponibilizada pela MURAVE, cuja base é derivada da tabela do PNCP. Atualmente, na Nova Fase IV "
    "da MURAVE, são enviados apenas os dados referentes ao edital, enquanto as demais informações do processo "
    "licitatório permanecem sendo transmitidas pela Fase IV antiga. Dessa forma, foi disponibilizada "
    "temporariamente a seleção deste dispositivo legal para atender aos casos de adesão (\"carona\") previstos no "
    "art. 86, §2º, da Lei nº 14.133/2021. Entretanto, quando o envio completo das licitações, ajustes e demais "
    "informações for migrado integralmente para a Nova Fase IV, este dispositivo poderá ser considerado inválido "
    "até que seja oficialmente incluído na tabela disponibilizada pela MURAVE.";

TEST(DadosListasFase4, ModalidadesTemAs22LinhasComoOProgramaAsLe) {
    const auto linhas = Arquivo("ModalidadeContratacao", 5);
    ASSERT_EQ(linhas.size(), 22u);
    Valores(linhas);
    for (const auto& l : linhas) {
        const auto info = ModalidadeContratacaoInfo(static_cast<TModalidadeContratacao>(N(l[0])));
        EXPECT_EQ(N(l[0]), N(l[1])) << "the value is the court's code";
        EXPECT_EQ(info.IdMurave, N(l[1]));
        EXPECT_EQ(info.IdPNCP, N(l[2]));
        EXPECT_TRUE(l[3] == "S" || l[3] == "N");
        EXPECT_EQ(info.PermitePNCP, l[3] == "S");
        EXPECT_EQ(info.PermitePNCP, info.IdPNCP != 0);
        EXPECT_EQ(info.Descricao, l[4]);
        EXPECT_FALSE(l[4].empty());
    }
}

TEST(DadosListasFase4, AmparoLegalTem205PosicoesE203LinhasComIdsUnicos) {
    const auto linhas = Arquivo("AmparoLegal", 6);
    ASSERT_EQ(linhas.size(), 203u);
    const auto valores = Valores(linhas);
    std::set<int> semLinha;
    std::size_t i = 0;
    for (int v = 1; v <= 205; ++v) {
        if (i < valores.size() && valores[i] == v)
            ++i;
        else
            semLinha.insert(v);
    }
    EXPECT_EQ(semLinha, (std::set<int>{109, 113}));
    EXPECT_EQ(valores.front(), 1);
    EXPECT_EQ(valores.back(), 205);

    std::set<int> modalidades;
    for (const auto& l : Arquivo("ModalidadeContratacao", 5)) modalidades.insert(N(l[0]));
    std::set<int> ids;
    std::set<int> dadas, vazias;
    for (const auto& l : linhas) {
        const int valor = N(l[0]);
        EXPECT_TRUE(ids.insert(N(l[1])).second) << "id " << l[1] << " repeated";
        EXPECT_FALSE(l[2].empty()) << valor;
        const auto info = AmparoLegalInfo(static_cast<TAmparoLegal>(valor));
        EXPECT_EQ(info.IdMurave, N(l[1]));
        EXPECT_EQ(info.ArtigoInciso, l[2]);
        EXPECT_EQ(info.Descricao, l[5]);
        std::string lidas;
        for (auto m : info.ModalidadesPermitidas) {
            EXPECT_TRUE(modalidades.count(static_cast<int>(m))) << "row " << valor << " permits " << static_cast<int>(m);
            lidas += (lidas.empty() ? "" : ",") + std::to_string(static_cast<int>(m));
        }
        EXPECT_EQ(lidas, l[3]) << valor;
        ASSERT_TRUE(l[4] == "DADA" || l[4] == "VAZIA" || l[4] == "FALTA") << valor;
        EXPECT_EQ(l[4] == "DADA", !l[5].empty()) << valor;
        if (l[4] == "DADA") dadas.insert(valor);
        if (l[4] == "VAZIA") vazias.insert(valor);
    }
    EXPECT_EQ(ids.count(-1), 1u);
    EXPECT_EQ(dadas, (std::set<int>{1, 6, 19, 136, 195}));
    std::set<int> vaziasEsperadas{133, 151, 155};
    for (int v = 159; v <= 194; ++v) vaziasEsperadas.insert(v);
    EXPECT_EQ(vazias, vaziasEsperadas);

    EXPECT_EQ(AmparoLegalInfo(TAmparoLegal{1}).Descricao,
              "pregão: modalidade de licitação obrigatória para aquisição de bens e serviços comuns");
    EXPECT_EQ(AmparoLegalInfo(TAmparoLegal{6}).Descricao,
              "Inexigibilidade de Licitação: Todas as formas de inexigibilidade não previstas no art. 74");
    EXPECT_EQ(AmparoLegalInfo(TAmparoLegal{19}).Descricao,
              "Dispensa de Licitação: para contratação que envolva valores inferiores a R$ 100.000,00 (cem mil "
              "reais), no caso de obras e serviços de engenharia ou de serviços de manutenção de veículos automotores");
    EXPECT_EQ(AmparoLegalInfo(TAmparoLegal{136}).Descricao, "Critério de desempate: Realização de sorteio.");
    EXPECT_EQ(AmparoLegalInfo(TAmparoLegal{195}).Descricao, kDescricao195);
}

TEST(DadosListasFase4, PalavrasIgnoradasSao32NaOrdem) {
    const auto linhas = Arquivo("PalavrasIgnoradas", 1);
    ASSERT_EQ(linhas.size(), 32u);
    ASSERT_EQ(PalavrasIgnoradas().size(), 32u);
    for (std::size_t i = 0; i < linhas.size(); ++i) EXPECT_EQ(PalavrasIgnoradas()[i], linhas[i][0]);
    EXPECT_EQ(PalavrasIgnoradas().front(), "LEI");
    EXPECT_EQ(PalavrasIgnoradas()[11], "CAPUT");
    EXPECT_EQ(PalavrasIgnoradas().back(), "1998");
}

TEST(DadosListasFase4, VeiculosENomesAntigos) {
    const auto linhas = Arquivo("VeiculoComunicacao", 2);
    ASSERT_EQ(linhas.size(), 10u);
    const auto valores = Valores(linhas);
    EXPECT_EQ(valores.front(), 1);
    EXPECT_EQ(valores.back(), 10);
    for (const auto& l : linhas) {
        const auto v = VeiculoComunicacaoInfo(static_cast<TVeiculoComunicacao>(N(l[0])));
        EXPECT_EQ(v.id, N(l[0]));
        EXPECT_EQ(v.descricao, l[1]);
    }
    const auto antigos = Arquivo("VeiculoComunicacaoNomesAntigos", 2);
    ASSERT_EQ(antigos.size(), 7u);
    for (const auto& l : antigos) {
        EXPECT_GE(N(l[1]), 1);
        EXPECT_LE(N(l[1]), 10);
        EXPECT_EQ(static_cast<int>(VeiculoComunicacaoPorDescricao(l[0])), N(l[1])) << l[0];
    }
}

TEST(DadosListasFase4, FontesDeRecursosTem17LinhasEOsDetalhamentosDados) {
    const auto linhas = Arquivo("FonteRecursos", 5);
    ASSERT_EQ(linhas.size(), 17u);
    const auto valores = Valores(linhas);
    EXPECT_EQ(valores.front(), 1);
    EXPECT_EQ(valores.back(), 17);
    std::set<int> ids, dadas;
    for (const auto& l : linhas) {
        const auto f = FonteRecursosInfo(static_cast<TFonteRecursos>(N(l[0])));
        EXPECT_TRUE(ids.insert(N(l[1])).second);
        EXPECT_EQ(f.id, N(l[1]));
        EXPECT_EQ(f.descricao, l[2]);
        EXPECT_EQ(f.detalhamento, l[4]);
        ASSERT_TRUE(l[3] == "DADA" || l[3] == "FALTA");
        EXPECT_EQ(l[3] == "DADA", !l[4].empty());
        if (l[3] == "DADA") dadas.insert(N(l[1]));
    }
    EXPECT_EQ(dadas, (std::set<int>{1, 3, 7, 93, 96}));
    auto detalhe = [](int codigo) { return FonteRecursosInfo(FonteRecursosPorCodigo(codigo)).detalhamento; };
    EXPECT_EQ(detalhe(1), "Recursos próprios gerados pelo Município, ou decorrentes de Cota-Parte Constitucional;");
    EXPECT_EQ(detalhe(7), "Recursos originários de operações de crédito internas ou externas;");
    EXPECT_EQ(detalhe(96), "Recursos não enquadrados em especificações próprias;");
    EXPECT_EQ(detalhe(3),
              "Recursos gerados pelos Fundos Especiais de Despesa ou a eles pertencentes, com destinação vinculada "
              "conforme legislação específica de criação de cada Fundo;");
    EXPECT_EQ(detalhe(93), detalhe(3));
    EXPECT_EQ(FonteRecursosInfo(TFonteRecursos{9}).descricao, "RECURSOS EXTRAORÇAMENTÁRIOS [DEPRECIADO/RISCADO]");
}

// The lists whose value is the court's id, with id and descricao as the program reads them.
TEST(DadosListasFase4, ListasDoResultadoDaLicitacao) {
    struct Caso {
        const char* nome;
        std::size_t campos, linhas;
        std::function<std::pair<int, std::string>(int)> info;
    };
    const Caso casos[] = {
        {"IndiceEconomico", 2, 8, [](int v) { auto i = IndiceEconomicoInfo(TIndiceEconomico(v)); return std::pair{i.id, i.descricao}; }},
        {"SituacaoItem", 3, 5, [](int v) { auto i = SituacaoItemInfo(TSituacaoItem(v)); return std::pair{i.id, i.descricao}; }},
        {"DeclaracaoMeEpp", 2, 3, [](int v) { auto i = DeclaracaoMeEppInfo(TDeclaracaoMeEpp(v)); return std::pair{i.id, i.descricao}; }},
        {"ResultadoHabilitacao", 2, 7, [](int v) { auto i = ResultadoHabilitacaoInfo(TResultadoHabilitacao(v)); return std::pair{i.id, i.descricao}; }},
    };
    for (const auto& c : casos) {
        const auto linhas = Arquivo(c.nome, c.campos);
        ASSERT_EQ(linhas.size(), c.linhas) << c.nome;
        const auto valores = Valores(linhas);
        EXPECT_EQ(valores.front(), 1) << c.nome;
        EXPECT_EQ(valores.back(), static_cast<int>(c.linhas)) << c.nome;
        for (const auto& l : linhas) EXPECT_EQ(c.info(N(l[0])), (std::pair{N(l[0]), l[1]})) << c.nome;
        EXPECT_EQ(c.info(0), (std::pair{0, std::string()})) << c.nome;
        EXPECT_EQ(c.info(static_cast<int>(c.linhas) + 1), (std::pair{0, std::string()})) << c.nome;
    }
    const auto orcamento = Arquivo("OrcamentoProposta", 3);
    ASSERT_EQ(orcamento.size(), 4u);
    for (const auto& l : orcamento) {
        const auto o = OrcamentoPropostaInfo(static_cast<TOrcamentoProposta>(N(l[0])));
        EXPECT_EQ(o.id, N(l[1]));
        EXPECT_EQ(o.id, N(l[0]) - 1);
        EXPECT_EQ(o.descricao, l[2]);
    }
    EXPECT_EQ(SituacaoItemInfo(TSituacaoItem::EmAndamento).detalhamento,
              "Item com disputa/seleção do fornecedor/arrematante não finalizada.");
    EXPECT_EQ(SituacaoItemInfo(TSituacaoItem::Homologado).detalhamento,
              "Item com resultado (fornecedor/arrematante informado).");
    EXPECT_EQ(SituacaoItemInfo(TSituacaoItem::AnuladoRevogadoCancelado).detalhamento,
              "Item cancelado conforme justificativa.");
    EXPECT_EQ(SituacaoItemInfo(TSituacaoItem::Deserto).detalhamento,
              "Item sem resultado (sem fornecedores/arrematantes interessados).");
    EXPECT_EQ(SituacaoItemInfo(TSituacaoItem::Fracassado).detalhamento,
              "Item sem resultado (fornecedores/arrematantes desclassificados ou inabilitados).");
}

}  // namespace
