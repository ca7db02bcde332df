#include <gtest/gtest.h>

#include "MURAVE/servicos/uDmMuraveFase4ErroDetalhes.h"
#include "jsonschema/Validation.h"
#include "platform/json/Json.h"

using namespace qvor;
using namespace qvor::murave::servicos;

TEST(ErroDetalhesFase4, DetalheDoApontamento) {
    const auto doc = json::Parse(R"({"descritor": {"codigo": ""}, "itens": [{"n": 1}, {"n": 2}]})");
    TDmMuraveFase4ErroDetalhes dm;
    jsonschema::TError e;
    e.RootNode(doc.get()).InstancePath("#/itens/1").ErrorMessage("Valor inválido").CustomHint("Corrija o item.");
    e.SchemaPath("#/properties/itens/items");
    dm.AtualizaErro(e);
    auto& t = dm.mtErroDetalhe();
    EXPECT_EQ(t.FieldByName("TIPO").AsString(), "E");
    EXPECT_EQ(t.FieldByName("INFO").AsString(), "S");
    EXPECT_EQ(t.FieldByName("KEYWORD_LOCATION").AsString(), "#/properties/itens/items");
    EXPECT_EQ(t.FieldByName("EFFECTIVE_HINT").AsString(), "Corrija o item.");
    // the whole document, the second item's lines highlighted
    EXPECT_EQ(t.FieldByName("ERROR_START_LINE").AsInteger(), 9);
    EXPECT_EQ(t.FieldByName("ERROR_END_LINE").AsInteger(), 11);
    EXPECT_EQ(t.FieldByName("PARENT_NODE").AsString().rfind("{\r\n  \"descritor\": {", 0), 0u);

    // without a root: the parent node, no highlight; the new row is the current one
    jsonschema::TError semRaiz;
    semRaiz.ParentNode(doc->Find("descritor")).ErrorMessage("Sem raiz");
    dm.AtualizaErro(semRaiz);
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.FieldByName("DESCRICAO").AsString(), "Sem raiz");
    EXPECT_EQ(t.FieldByName("INFO").AsString(), "N");
    EXPECT_EQ(t.FieldByName("ERROR_START_LINE").AsInteger(), -1);
    EXPECT_EQ(t.FieldByName("PARENT_NODE").AsString(), json::WriteIndented(*doc->Find("descritor")));
}
