// Layouts chosen by users or stored in the database are outside input: nesting and numbers are bounded.
#include <gtest/gtest.h>

#include <string>

#include "platform/report/LayoutJson.h"

using namespace qvor::report;

namespace {

// A layout whose detail band holds `niveis` regions nested in one another, plus the extra members given.
std::string LayoutAninhado(int niveis, const std::string& extra = "") {
    std::string itens;
    itens.reserve(static_cast<std::size_t>(niveis) * 30);
    for (int i = 0; i < niveis; ++i) itens += "{\"tipo\":\"regiao\",\"filhos\":[";
    for (int i = 0; i < niveis; ++i) itens += "]}";
    return "{\"formato\":\"QVOR-RELATORIO\",\"versao\":1" + extra +
           ",\"bandas\":[{\"tipo\":\"detalhe\",\"altura\":5,\"itens\":[" + itens + "]}]}";
}

int Profundidade(const Item& i) {
    int p = 1;
    for (const Item* c = &i; !c->filhos.empty(); c = &c->filhos.front()) ++p;
    return p;
}

}  // namespace

TEST(LayoutJsonLimites, AninhamentoProfundoEhLayoutDanificado) {
    Relatorio r;
    r.nome = "x";
    const std::size_t antes = r.bandas.size();
    try {
        CarregaLayout(r, LayoutAninhado(20000));  // about 580 KB
        FAIL() << "aceito";
    } catch (const ErroLayout& e) {
        EXPECT_NE(std::string(e.what()).find("níveis de aninhamento"), std::string::npos) << e.what();
    }
    EXPECT_EQ(r.bandas.size(), antes);
    EXPECT_FALSE(EhLayoutProprio(LayoutAninhado(20000)));

    // Nesting well within the limit still loads, saves and loads again.
    Relatorio ok;
    CarregaLayout(ok, LayoutAninhado(200));
    ASSERT_EQ(ok.bandas.size(), 1u);
    ASSERT_EQ(ok.bandas[0].itens.size(), 1u);
    EXPECT_EQ(Profundidade(ok.bandas[0].itens[0]), 200);
    Relatorio denovo;
    CarregaLayout(denovo, SalvaLayout(ok));
    EXPECT_EQ(Profundidade(denovo.bandas[0].itens[0]), 200);
}

TEST(LayoutJsonLimites, PassagensForaDaFaixaEhLayoutDanificado) {
    for (const char* valor : {"1e300", "-1e300", "4294967296", "18446744073709551615", "2.5", "\"2\"", "null"}) {
        Relatorio r;
        r.passagens = 7;
        EXPECT_THROW(CarregaLayout(r, LayoutAninhado(1, std::string(",\"passagens\":") + valor)), ErroLayout) << valor;
        EXPECT_EQ(r.passagens, 7) << valor;
    }
    struct Caso {
        const char* extra;
        int esperado;
    } casos[] = {{"", 1}, {",\"passagens\":2", 2}, {",\"passagens\":2.0", 2}, {",\"passagens\":2147483647", 2147483647}};
    for (const auto& c : casos) {
        Relatorio r;
        CarregaLayout(r, LayoutAninhado(1, c.extra));
        EXPECT_EQ(r.passagens, c.esperado) << c.extra;
    }
    // A version number too large for any integer type is a foreign layout, not undefined behaviour.
    EXPECT_FALSE(EhLayoutProprio("{\"formato\":\"QVOR-RELATORIO\",\"versao\":18446744073709551617}"));
    EXPECT_FALSE(EhLayoutProprio("{\"formato\":\"QVOR-RELATORIO\",\"versao\":4294967297}"));
}
