/*
 * Checks how registered items become numbered purchase items, which judging criteria are global,
 * and how an item number and lote lead back to a purchase item. Itens builds the input from number
 * and lote pairs, and Descreve flattens the result to text, so a table row compares numbers,
 * kinds, lotes and order in one string. The last test builds its entries with NovoItemCompra, and
 * the kind it picks for them steers the lookups that follow.
 */
#include <gtest/gtest.h>

#include "MURAVE/Fase4/NumeracaoItens.h"

using namespace qvor::murave::fase4;

namespace {

std::vector<TMuraveFase4ItemCadastrado> Itens(std::initializer_list<std::pair<int, const char*>> l) {
    std::vector<TMuraveFase4ItemCadastrado> r;
    for (const auto& [i, lote] : l) r.push_back(NovoItemCadastrado(i, lote));
    return r;
}

// Number, kind, registered item and lote of every purchase item, one per line.
std::string Descreve(const std::vector<TMuraveFase4ItemCompra>& itens) {
    std::string s;
    for (const auto& i : itens)
        s += std::to_string(i.Numero) + " " + std::to_string(i.Tipo) + " " + std::to_string(i.ItemCadastrado) + " [" +
             i.Lote + "]\n";
    return s;
}

}  // namespace

TEST(NumeracaoItens, NumeracaoPorCriterio) {
    struct Caso {
        const char* criterio;
        std::vector<TMuraveFase4ItemCadastrado> itens;
        const char* esperado;
    };
    // A global criterion yields one purchase item per distinct lote, sorted as text, so "10" comes
    // before "2"; one blank lote, as in the fourth row, turns the whole purchase into a single
    // item of kind 2. Other criteria sort by item number.
    const Caso casos[] = {
        {"Menor Preco por Item", Itens({{3, ""}, {1, ""}, {2, ""}}), "1 0 1 []\n2 0 2 []\n3 0 3 []\n"},
        {" menor preco global ", Itens({{1, "2"}, {2, "10"}, {3, "2"}}), "1 1 0 [10]\n2 1 0 [2]\n"},
        {"MAIOR ACRESCIMO GLOBAL", Itens({{1, "a"}, {2, " A "}}), "1 1 0 [A]\n2 1 0 [a]\n"},
        {"Menor Preco Global", Itens({{1, "1"}, {2, " "}, {3, "2"}}), "1 2 0 []\n"},
        // equal numbers keep their order; an item numbered 0 is not an item of its own
        {"Menor Preco", Itens({{2, "B"}, {0, "L"}, {2, "A"}, {0, ""}}), "1 1 0 [L]\n2 2 0 []\n3 0 2 [B]\n4 0 2 [A]\n"},
        {"Menor Preco Global", {}, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(Descreve(NumerarItensCompra(c.criterio, c.itens)), c.esperado) << c.criterio;
}

TEST(NumeracaoItens, CriteriosGlobais) {
    for (const char* c : {"Menor Preco Global", "melhor tecnica global", " Tecnica e Preco Global", "Maior Desconto Global",
                          "Menor Acrescimo Global", "Maior Preco Global", "Maior Acrescimo Global"})
        EXPECT_TRUE(CriterioGlobal(c)) << c;
    // Accents are not folded, so the spelling with ç is not global, and the whole name must match,
    // not just its start.
    for (const char* c : {"", "Menor Preco", "Menor Preço Global", "Menor Preco Global por Lote"})
        EXPECT_FALSE(CriterioGlobal(c)) << c;
}

TEST(NumeracaoItens, NovoItemELocalizacao) {
    const auto i = NovoItemCompra(4, 0, " L1 ", " d ");
    EXPECT_EQ(i.Tipo, tiLote);
    EXPECT_EQ(i.Lote, "L1");
    EXPECT_EQ(i.Aceito, "D");
    EXPECT_TRUE(ItemSemResultado(i));
    EXPECT_TRUE(ItemSemResultado(NovoItemCompra(1, 3, "", "f")));
    EXPECT_FALSE(ItemSemResultado(NovoItemCompra(1, 3, "", "A")));
    EXPECT_EQ(NovoItemCompra(1, 0, "  ", "").Tipo, tiProcesso);
    EXPECT_EQ(NovoItemCompra(1, 7, "L", "").Tipo, tiItem);

    const std::vector<TMuraveFase4ItemCompra> porLote{NovoItemCompra(1, 0, "L1", ""), NovoItemCompra(2, 0, "L2", "")};
    // No entry has item 7, so the lote decides, ignoring case and outer spaces; 0 means nothing
    // matched. Once a whole-process entry exists, it takes what no lote claims, such as L9.
    EXPECT_EQ(LocalizarItemCompra(porLote, 7, " l2 "), 2);
    EXPECT_EQ(LocalizarItemCompra(porLote, 7, ""), 0);
    auto comProcesso = porLote;
    comProcesso.push_back(NovoItemCompra(3, 0, "", ""));
    EXPECT_EQ(LocalizarItemCompra(comProcesso, 7, ""), 3);
    EXPECT_EQ(LocalizarItemCompra(comProcesso, 7, "L9"), 3);
    const std::vector<TMuraveFase4ItemCompra> porItem{NovoItemCompra(1, 5, "", ""), NovoItemCompra(2, 7, "L1", "")};
    EXPECT_EQ(LocalizarItemCompra(porItem, 7, "L1"), 2);
    // A lote on an entry of kind tiItem does not help: item 8 finds nothing although L1 is there.
    EXPECT_EQ(LocalizarItemCompra(porItem, 8, "L1"), 0);
}
