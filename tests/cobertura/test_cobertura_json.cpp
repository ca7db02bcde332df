// The JSON-schema coverage walker on a schema of its own: a property counts only at its own path (the same
// name elsewhere does not), array items and local references are followed, enumeration values count only
// where their property carries them, and a member the schema does not declare counts for nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cobertura/CoberturaJson.h"
#include "platform/json/Json.h"

using namespace qvor;

namespace {

constexpr const char* kEsquema = R"({
  "type": "object",
  "definitions": {
    "pessoa": {"type": "object", "properties": {"nome": {"type": "string"},
                                               "tipo": {"enum": ["F", "J"]}}}
  },
  "properties": {
    "descritor": {"type": "object", "properties": {"nome": {"type": "string"}, "ano": {"type": "integer"}}},
    "itens": {"type": "array", "items": {"type": "object", "properties": {
        "situacao": {"type": "integer", "enum": [1, 2, 3]},
        "fornecedor": {"$ref": "#/definitions/pessoa"}}}}
  }
})";

std::vector<std::string> NaoUsados(const std::vector<const char*>& documentos) {
    const auto esquema = json::Parse(kEsquema);
    test::CoberturaJson c(*esquema);
    for (const char* d : documentos) c.Registra(*json::Parse(d));
    return c.NaoUsados();
}

TEST(CoberturaJson, CadaPropriedadeEValorContaSoNoProprioCaminho) {
    const std::vector<std::string> todos = {"descritor",
                                            "descritor/ano",
                                            "descritor/nome",
                                            "itens",
                                            "itens/fornecedor",
                                            "itens/fornecedor/nome",
                                            "itens/fornecedor/tipo",
                                            "itens/fornecedor/tipo=F",
                                            "itens/fornecedor/tipo=J",
                                            "itens/situacao",
                                            "itens/situacao=1",
                                            "itens/situacao=2",
                                            "itens/situacao=3"};
    const auto esquema = json::Parse(kEsquema);
    EXPECT_EQ(test::CoberturaJson(*esquema).Todos(), todos);
    EXPECT_EQ(NaoUsados({}), todos);

    struct Caso {
        const char* nome;
        std::vector<const char*> documentos;
        std::vector<std::string> naoUsados;
    };
    const std::vector<Caso> casos = {
        // the supplier's name does not count for the descriptor's, nor an undeclared member for anything
        {"same name elsewhere",
         {R"({"itens": [{"fornecedor": {"nome": "A"}}], "outro": {"ano": 1}})"},
         {"descritor", "descritor/ano", "descritor/nome", "itens/fornecedor/tipo", "itens/fornecedor/tipo=F",
          "itens/fornecedor/tipo=J", "itens/situacao", "itens/situacao=1", "itens/situacao=2", "itens/situacao=3"}},
        // every item of an array and every document count
        {"items and documents",
         {R"({"descritor": {"nome": "x", "ano": 2026}, "itens": [{"situacao": 1}, {"situacao": 3, "fornecedor": {"tipo": "J"}}]})",
          R"({"itens": [{"situacao": 2, "fornecedor": {"nome": "B", "tipo": "F"}}]})"},
         {}},
        // a value outside the enumeration, or the enumeration's value at another property, uses none of its values
        {"values out of place",
         {R"({"descritor": {"nome": "F", "ano": 2}, "itens": [{"situacao": 7, "fornecedor": {"nome": "J"}}]})"},
         {"itens/fornecedor/tipo", "itens/fornecedor/tipo=F", "itens/fornecedor/tipo=J", "itens/situacao=1",
          "itens/situacao=2", "itens/situacao=3"}},
    };
    for (const Caso& k : casos) EXPECT_EQ(NaoUsados(k.documentos), k.naoUsados) << k.nome;
}

// The topmost list: what an unused property holds (its properties, its enumeration's values) is implied by
// it; a property or value whose own parent was used stays listed.
TEST(CoberturaJson, SoAPropriedadeMaisAltaSemUsoEntraNaLista) {
    struct Caso {
        const char* nome;
        const char* documento;
        std::vector<std::string> noTopo;
    };
    const std::vector<Caso> casos = {
        {"empty", "{}", {"descritor", "itens"}},
        // the items there, their supplier not: the supplier heads its name, its kind and the kind's values
        {"no supplier", R"({"itens": [{"situacao": 2}]})", {"descritor", "itens/fornecedor", "itens/situacao=1", "itens/situacao=3"}},
        // the supplier there: its missing kind is listed, not the kind's values; the descriptor's missing year
        {"no kind", R"({"descritor": {"nome": "x"}, "itens": [{"situacao": 1, "fornecedor": {"nome": "A"}}]})",
         {"descritor/ano", "itens/fornecedor/tipo", "itens/situacao=2", "itens/situacao=3"}},
        // the kind there: its other value is listed
        {"one kind", R"({"descritor": {"nome": "x", "ano": 1}, "itens": [{"situacao": 1, "fornecedor": {"nome": "A", "tipo": "J"}}]})",
         {"itens/fornecedor/tipo=F", "itens/situacao=2", "itens/situacao=3"}},
    };
    const auto esquema = json::Parse(kEsquema);
    for (const Caso& k : casos) {
        test::CoberturaJson c(*esquema);
        c.Registra(*json::Parse(k.documento));
        EXPECT_EQ(c.NaoUsadosNoTopo(), k.noTopo) << k.nome;
    }
}

}  // namespace
