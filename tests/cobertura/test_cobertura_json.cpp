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

}  // namespace
