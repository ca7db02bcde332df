// The maps from the bid registration's names to the court's codes.
#include <gtest/gtest.h>

#include "MURAVE/Fase4/Regras/DePara.h"

namespace qvor::murave::fase4 {
namespace {

// Outer spaces and tabs go, letters become upper case and accents are dropped, yet Ñ keeps its
// tilde and º stays as it is, so a comparison with a normalized name must spell those two
// unchanged.
TEST(DePara, NormalizarTexto) {
    EXPECT_EQ(NormalizarTexto("  pregão eletrônico \t"), "PREGAO ELETRONICO");
    EXPECT_EQ(NormalizarTexto("Ñandu"), "ÑANDU");
    EXPECT_EQ(NormalizarTexto("ñ"), "Ñ");
    EXPECT_EQ(NormalizarTexto("áàâãä éèêë íìîï óòôõö úùûü ç"), "AAAAA EEEE IIII OOOOO UUUU C");
    EXPECT_EQ(NormalizarTexto("ÁÀÂÃÄÇ"), "AAAAAC");
    EXPECT_EQ(NormalizarTexto("licitação nº 5"), "LICITACAO Nº 5");
    EXPECT_EQ(NormalizarTexto(""), "");
    EXPECT_EQ(NormalizarTexto("   "), "");
}

// The third argument fills PortalCompras and the fourth Disputa; rows pass them as bare booleans,
// so their order matters.
TMuraveFase4DadosLicitacao Dados(std::string licit, std::string desc = "", bool eletronico = false, bool disputa = false,
                                 std::string modo = "") {
    TMuraveFase4DadosLicitacao d;
    d.Licit = std::move(licit);
    d.DescMod = std::move(desc);
    d.PortalCompras = eletronico;
    d.Disputa = disputa;
    d.ModoDisputaPE = std::move(modo);
    return d;
}

// PortalCompras picks between paired codes, as in Concorrência 4 with it and 5 without, and the
// word internacional, in Licit or DescMod, moves that pair to 16 and 17. For a Licit equal to
// Pregão Eletrônico with the portal set, DescMod takes over: Dispensa Eletrônica gives 8 instead
// of 6. Without a known modality the result is 0, even when internacional appears.
TEST(DePara, Modalidade) {
    struct Caso { TMuraveFase4DadosLicitacao dados; int codigo; };
    const std::vector<Caso> casos = {
        {Dados("Pregão Eletrônico"), 6},
        {Dados("Pregão Eletrônico", "", true), 6},
        {Dados("Pregão Eletrônico", "Dispensa Eletrônica", true), 8},
        {Dados("Pregão Eletrônico", "Dispensa Eletrônica", false), 6},
        {Dados("Pregão Eletrônico SRP", "Dispensa Eletrônica", true), 6},  // the name must equal, not contain
        {Dados("Pregão Eletrônico", "venda por leilão", true), 1},
        {Dados("Concorrência", "", true), 4},
        {Dados("Concorrência"), 5},
        {Dados("Concorrência Internacional", "", true), 16},
        {Dados("Concorrência", "internacional"), 17},
        {Dados("Pregão Eletrônico Internacional"), 18},
        {Dados("Pregão Presencial Internacional"), 19},
        {Dados("Pregão Presencial"), 7},
        {Dados("Leilão", "", true), 1},
        {Dados("Leilão"), 13},
        {Dados("Leilão Internacional"), 13},
        {Dados("Diálogo Competitivo"), 2},
        {Dados("Concurso"), 3},
        {Dados("Dispensa de Licitação"), 8},
        {Dados("Inexigibilidade"), 9},
        {Dados("Convite"), 998},
        {Dados("Tomada de Preços"), 999},
        {Dados("Outra coisa"), 0},
        {Dados("Internacional"), 0},
        {Dados("Credenciamento", "INTERNACIONAL"), 0},
    };
    for (const auto& c : casos) EXPECT_EQ(DeParaModalidade(c.dados), c.codigo) << c.dados.Licit << " / " << c.dados.DescMod;
}

// Disputa turns a Dispensa from 3 to 2. The electronic pregão described as Dispensa Eletrônica
// gets 2 from the portal flag alone, while Cotação with the same description also needs Disputa
// and otherwise falls to 1.
TEST(DePara, InstrumentoConvocatorio) {
    EXPECT_EQ(DeParaInstrumentoConvocatorio(Dados("Dispensa")), 3);
    EXPECT_EQ(DeParaInstrumentoConvocatorio(Dados("Dispensa", "", false, true)), 2);
    EXPECT_EQ(DeParaInstrumentoConvocatorio(Dados("Inexigibilidade")), 3);
    EXPECT_EQ(DeParaInstrumentoConvocatorio(Dados("Pregão Eletrônico", "Dispensa Eletrônica", true)), 2);
    EXPECT_EQ(DeParaInstrumentoConvocatorio(Dados("Pregão Eletrônico", "Dispensa Eletrônica", false)), 1);
    EXPECT_EQ(DeParaInstrumentoConvocatorio(Dados("Cotação", "Dispensa Eletrônica", true, true)), 2);
    EXPECT_EQ(DeParaInstrumentoConvocatorio(Dados("Cotação", "Dispensa Eletrônica", true, false)), 1);
    EXPECT_EQ(DeParaInstrumentoConvocatorio(Dados("Concorrência", "", true, true)), 1);
}

// The electronic pregão treated as a Dispensa yields 4 even with mode "1", which gives a plain
// pregão 3. Elsewhere the mode text decides: "0" gives 1, "2" gives 6, and an empty or unknown one
// such as "9" falls back to 2. Inexigibilidade is 5 without Disputa and follows the mode with it.
TEST(DePara, ModoDisputa) {
    EXPECT_EQ(DeParaModoDisputa(Dados("Dispensa", "", false, true)), 4);
    EXPECT_EQ(DeParaModoDisputa(Dados("Dispensa")), 5);
    EXPECT_EQ(DeParaModoDisputa(Dados("Pregão Eletrônico", "Dispensa Eletrônica", true, false, "1")), 4);
    EXPECT_EQ(DeParaModoDisputa(Dados("Pregão Eletrônico", "", false, false, "1")), 3);
    EXPECT_EQ(DeParaModoDisputa(Dados("Pregão Eletrônico")), 2);
    EXPECT_EQ(DeParaModoDisputa(Dados("Pregão Eletrônico", "", false, false, "0")), 1);
    EXPECT_EQ(DeParaModoDisputa(Dados("Concorrência Eletrônica", "", false, false, "2")), 6);
    EXPECT_EQ(DeParaModoDisputa(Dados("Inexigibilidade", "", false, true, "2")), 6);
    EXPECT_EQ(DeParaModoDisputa(Dados("Inexigibilidade")), 5);
    EXPECT_EQ(DeParaModoDisputa(Dados("Concurso", "", false, false, "0")), 1);
    EXPECT_EQ(DeParaModoDisputa(Dados("Concurso", "", false, false, "9")), 2);
}

TEST(DePara, CriterioJulgamento) {
    // The name is matched by part, so the added Global does not hide Menor Preço.
    EXPECT_EQ(DeParaCriterioJulgamento("Menor Preço Global", 6), 1);
    EXPECT_EQ(DeParaCriterioJulgamento("Melhor Técnica", 6), 8);
    EXPECT_EQ(DeParaCriterioJulgamento("Técnica e Preço", 6), 4);
    EXPECT_EQ(DeParaCriterioJulgamento("maior desconto", 6), 2);
    EXPECT_EQ(DeParaCriterioJulgamento("Maior Lance", 1), 5);
    EXPECT_EQ(DeParaCriterioJulgamento("Maior Oferta", 1), 5);
    EXPECT_EQ(DeParaCriterioJulgamento("Maior Preço", 1), 5);
    EXPECT_EQ(DeParaCriterioJulgamento("Maior Retorno Econômico", 2), 6);
    EXPECT_EQ(DeParaCriterioJulgamento("Conteúdo Artístico", 3), 9);
    EXPECT_EQ(DeParaCriterioJulgamento("Outro", 6), 7);
    // The modality can outweigh the name: with 12 or 9 even Menor Preço gives 7, where 6 gave 1.
    EXPECT_EQ(DeParaCriterioJulgamento("Menor Preço", 12), 7);
    EXPECT_EQ(DeParaCriterioJulgamento("Menor Preço", 9), 7);
}

TEST(DePara, AmparoPadraoNaturezaEExcluidos) {
    const std::vector<std::pair<int, int>> amparos = {{6, 1}, {7, 1}, {18, 1}, {19, 1}, {4, 2}, {5, 2}, {16, 2}, {17, 2},
                                                      {3, 3}, {1, 4}, {13, 4}, {2, 5}, {8, 0}, {9, 0}, {0, 0}, {998, 0}};
    for (const auto& [modalidade, id] : amparos) EXPECT_EQ(AmparoLegalPadrao(modalidade), id) << modalidade;

    // Indexed by the type itself; slot 0 only pads, since the loop starts at 1. Type 2 maps to 8
    // and type 8 to 2, and a type outside 1 to 8 gives 0.
    const int natureza[] = {0, 1, 8, 7, 5, 4, 3, 6, 2};
    for (int t = 1; t <= 8; ++t) EXPECT_EQ(DeParaTipoNatureza(t), natureza[t]) << t;
    for (int t : {0, 9, -1}) EXPECT_EQ(DeParaTipoNatureza(t), 0) << t;

    // The ids sit close to the edges of the excluded ranges: 48 and 49 are excluded, 50 is not and
    // 51 is again, so a shifted bound fails here.
    for (int id : {47, 50, 60, 78, 81, 156, 158, 161, 165, 173, 175, 183, 189, 999, 1019, 0})
        EXPECT_FALSE(AmparoLegalExcluido(id)) << id;
    for (int id : {48, 49, 51, 55, 59, 79, 80, 157, 162, 163, 164, 174, 184, 188, 1000, 1009, 1018})
        EXPECT_TRUE(AmparoLegalExcluido(id)) << id;
}

}  // namespace
}  // namespace qvor::murave::fase4
