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

namespace {
// `n` copies of a text.
std::string Repete(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}
// The number of characters of a UTF-8 text.
size_t Caracteres(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

// The message and the paths are kept up to their columns' length in characters, an accented letter
// counting as one: a message of 300 "ç" is whole in the message column, and only what goes beyond 500
// (5000 for the description) is left out.
TEST(ErroDetalhesFase4, TextosCortadosPeloNumeroDeCaracteres) {
    struct Caso {
        std::string mensagem, caminho;
        size_t descricao, mensagemCurta, caminhoCurto;
    } casos[] = {
        {Repete("ç", 300), "#/" + Repete("ã", 300), 300, 300, 302},
        {Repete("é", 600), "#/" + Repete("a", 600), 600, 500, 500},
        {Repete("õ", 5001), "#/x", 5000, 500, 3},
        {Repete("a", 500), "#/" + Repete("ú", 498), 500, 500, 500},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(Caracteres(c.mensagem)) + " characters");
        TDmMuraveFase4ErroDetalhes dm;
        jsonschema::TError e;
        e.InstancePath(c.caminho).SchemaPath(c.caminho).ErrorMessage(c.mensagem);
        dm.AtualizaErro(e);
        auto& t = dm.mtErroDetalhe();
        const std::string descricao = t.FieldByName("DESCRICAO").AsString();
        const std::string mensagem = t.FieldByName("ERROR_MESSAGE").AsString();
        EXPECT_EQ(Caracteres(descricao), c.descricao);
        EXPECT_EQ(Caracteres(mensagem), c.mensagemCurta);
        EXPECT_EQ(Caracteres(t.FieldByName("INSTANCE_LOCATION").AsString()), c.caminhoCurto);
        EXPECT_EQ(Caracteres(t.FieldByName("KEYWORD_LOCATION").AsString()), c.caminhoCurto);
        EXPECT_EQ(c.mensagem.rfind(descricao, 0), 0u);  // what is kept is the text's start
        EXPECT_EQ(c.mensagem.rfind(mensagem, 0), 0u);
    }
}

// A document of exactly 3000 lines is shown whole; one line more and the part shown is the array that
// holds the faulty item.
TEST(ErroDetalhesFase4, DocumentoDeAte3000LinhasMostradoInteiro) {
    struct Caso {
        const char* cabecalho;  // the scalar members before the items
        const char* inicio;     // how the text shown begins
    } casos[] = {{R"("a": 1, "b": 2)", "{\r\n  \"a\": 1,"}, {R"("a": 1, "b": 2, "c": 3)", "[\r\n  {"}};
    for (const auto& c : casos) {
        std::string s = std::string("{") + c.cabecalho + R"(, "itens": [)";
        for (int i = 0; i < 998; ++i) s += std::string(i ? "," : "") + R"({"n": )" + std::to_string(i) + "}";
        const auto doc = json::Parse(s + "]}");
        SCOPED_TRACE(c.cabecalho);
        TDmMuraveFase4ErroDetalhes dm;
        jsonschema::TError e;
        e.RootNode(doc.get()).InstancePath("#/itens/1").ErrorMessage("item");
        dm.AtualizaErro(e);
        const std::string texto = dm.mtErroDetalhe().FieldByName("PARENT_NODE").AsString();
        EXPECT_EQ(texto.rfind(c.inicio, 0), 0u) << texto.substr(0, 40);
    }
}

// A finding whose document holds characters the detail table cannot keep (a third-sector document may
// hold an arrow or an emoji) still opens: such a character is shown as "?", every other one as it is.
TEST(ErroDetalhesFase4, CaractereForaDaTabelaMostradoComoInterrogacao) {
    const auto doc = json::Parse(R"({"obs": "ação → fim 😀", "itens": [{"n": "→"}]})");
    TDmMuraveFase4ErroDetalhes dm;
    jsonschema::TError e;
    e.RootNode(doc.get()).InstancePath("#/obs").InstanceNode(doc->Find("obs"));
    e.ErrorMessage("Valor → inválido").CustomHint("Troque → por texto.");
    ASSERT_NO_THROW(dm.AtualizaErro(e));
    auto& t = dm.mtErroDetalhe();
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.FieldByName("DESCRICAO").AsString(), "Valor ? inválido");
    EXPECT_EQ(t.FieldByName("INSTANCE_NODE").AsString(), "\"ação ? fim ?\"");
    EXPECT_EQ(t.FieldByName("EFFECTIVE_HINT").AsString(), "Troque ? por texto.");
    EXPECT_NE(t.FieldByName("PARENT_NODE").AsString().find("\"n\": \"?\""), std::string::npos);
    EXPECT_EQ(t.FieldByName("ERROR_START_LINE").AsInteger(), 2);  // the line of "obs"
}
