#include <gtest/gtest.h>

#include "MURAVE/JsonErroLocalizacao.h"
#include "platform/json/Json.h"

using namespace qvor;
using namespace qvor::murave;

namespace {

json::JsonPtr Le(const std::string& texto) {
    auto r = json::TryParse(texto);
    EXPECT_TRUE(r.Ok()) << r.error;
    return std::move(r.value);
}

// The lines first..last of a text (1-based, CR LF), joined with "|".
std::string Linhas(const std::string& texto, int primeira, int ultima) {
    std::string r;
    int linha = 1;
    size_t inicio = 0;
    while (inicio <= texto.size()) {
        const size_t fim = texto.find("\r\n", inicio);
        const std::string l = texto.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
        if (linha >= primeira && linha <= ultima) r += (r.empty() ? "" : "|") + l;
        if (fim == std::string::npos) break;
        inicio = fim + 2;
        ++linha;
    }
    return r;
}

TEST(JsonErroLocalizacao, CaminhosComoTabela) {
    const auto doc = Le(R"({"descritor": {"codigo": "X", "vazio": {}}, "itens": [{"n": 1}, {"n": 2, "q": [3]}], )"
                        R"("a/b": {"c~d": true}})");
    struct Caso {
        const char* caminho;
        bool encontrado;
        const char* destacado;  // the highlighted lines
    };
    const Caso casos[] = {
        {"#/itens/1", true, "    {|      \"n\": 2,|      \"q\": [|        3|      ]|    }"},
        {"#.properties.descritor", true, "  \"descritor\": {|    \"codigo\": \"X\",|    \"vazio\": {|    }|  },"},
        {"#/a~1b/c~0d", true, "    \"c~d\": true"},
        {"#/descritor/falta", false, "  \"descritor\": {|    \"codigo\": \"X\",|    \"vazio\": {|    }|  },"},
        {"#/itens/7", false, "  \"itens\": [|    {|      \"n\": 1|    },|    {|      \"n\": 2,|      \"q\": [|        3|      ]|    }|  ],"},
        {"#.descritor.vazio", true, "    \"vazio\": {|    }"},
    };
    for (const auto& c : casos) {
        TMuraveJsonErroLocal r;
        LocalizarErroJson(doc.get(), c.caminho, nullptr, r, 3000);
        EXPECT_EQ(r.Encontrado, c.encontrado) << c.caminho;
        EXPECT_EQ(Linhas(r.Texto, r.LinhaInicial, r.LinhaFinal), c.destacado) << c.caminho << "\n" << r.Texto;
        EXPECT_EQ(r.Texto.rfind("{\r\n", 0), 0u) << c.caminho;  // the whole document is shown
    }
    EXPECT_EQ(DividirCaminho(" #/itens/0/quantidade "), (std::vector<std::string>{"itens", "0", "quantidade"}));
    EXPECT_EQ(DividirCaminho("a[2]..b"), (std::vector<std::string>{"a", "2", "b"}));
    // "~1" is read before "~0", so "~01" names the member "~1"; "#" is dropped wherever it stands
    EXPECT_EQ(DividirCaminho("#/~01/a#b"), (std::vector<std::string>{"~1", "ab"}));
}

// "properties" is skipped only where the object has no member of that name (in any case); a member so
// named is followed as any other, and in an array the segment is no index.
TEST(JsonErroLocalizacao, SegmentoPropertiesSoQuandoNaoHaOMembro) {
    const auto doc = Le(R"({"properties": {"descritor": 5}, "descritor": 7, "itens": [{"properties": 1}]})");
    struct Caso {
        const char* caminho;
        bool encontrado;
        const char* destacado;
    };
    const Caso casos[] = {
        {"#/properties/descritor", true, "    \"descritor\": 5"},
        {"#/PROPERTIES/descritor", true, "  \"descritor\": 7,"},
        {"#/Properties/itens/0/properties", true, "      \"properties\": 1"},
        {"#/itens/properties/0", false, "  \"itens\": [|    {|      \"properties\": 1|    }|  ]"},
    };
    for (const auto& c : casos) {
        TMuraveJsonErroLocal r;
        LocalizarErroJson(doc.get(), c.caminho, nullptr, r, 3000);
        EXPECT_EQ(r.Encontrado, c.encontrado) << c.caminho;
        EXPECT_EQ(Linhas(r.Texto, r.LinhaInicial, r.LinhaFinal), c.destacado) << c.caminho << "\n" << r.Texto;
    }
}

TEST(JsonErroLocalizacao, LimiteDeLinhasENo) {
    std::string grande = R"({"cabecalho": 1, "itens": [)";
    for (int i = 0; i < 999; ++i) grande += std::string(i ? "," : "") + R"({"n": )" + std::to_string(i) + "}";
    grande += "]}";
    const auto doc = Le(grande);
    TMuraveJsonErroLocal r;
    LocalizarErroJson(doc.get(), "#/itens/1", nullptr, r, 3000);
    // the root has 3002 lines, the "itens" array 2999: the array is shown
    EXPECT_EQ(ContarLinhas(doc.get()), 3002);
    EXPECT_EQ(r.Texto.rfind("[\r\n", 0), 0u);
    EXPECT_EQ(Linhas(r.Texto, r.LinhaInicial, r.LinhaFinal), "  {|    \"n\": 1|  },");
    // with a tight limit the value itself is shown, only its first line highlighted
    LocalizarErroJson(doc.get(), "#/itens/1", nullptr, r, 2);
    EXPECT_EQ(r.LinhaInicial, 1);
    EXPECT_EQ(r.LinhaFinal, 1);
    EXPECT_EQ(r.Texto, "{\r\n  \"n\": 1\r\n}");
    // the node, when it lies in the document, wins over the path
    LocalizarErroJson(doc.get(), "#/nada", doc->Find("cabecalho"), r, 0);
    EXPECT_TRUE(r.Encontrado);
    EXPECT_EQ(Linhas(r.Texto, r.LinhaInicial, r.LinhaFinal), "  \"cabecalho\": 1,");
    LocalizarErroJson(nullptr, "#/itens", nullptr, r, 0);
    EXPECT_EQ(r.Texto, "");
    EXPECT_EQ(r.LinhaInicial, -1);
}

}  // namespace
