#include <gtest/gtest.h>

#include "MURAVE/servicos/uDmMuraveFase5ErroDetalhes.h"
#include "jsonschema/Validation.h"
#include "platform/json/Json.h"

using namespace qvor;
using namespace qvor::murave::servicos;

namespace {

std::vector<std::string> Descricoes(db::MemTable& t) {
    std::vector<std::string> r;
    for (int n = 1; n <= t.RecordCount(); ++n) r.push_back(std::get<std::string>(t.ValueAt(n, "DESCRICAO")));
    return r;
}

}  // namespace

// The table keeps the finding shown: the third finding takes the place of the current (second) one.
TEST(ErroDetalhesFase5, SubstituiOApontamentoAtualELocalizaNoDocumento) {
    const auto doc = json::Parse(R"({"descritor": {"codigo": "", "ano": 2026}, "pagamentos": [{"valor": 1}]})");
    TDmMuraveFase5ErroDetalhes dm;
    EXPECT_EQ(TDmMuraveFase5ErroDetalhes::Instancia(), &dm);
    auto& t = dm.mmtblErros();
    EXPECT_EQ(t.Name(), "mmtblErros");

    jsonschema::TError e1;
    e1.RootNode(doc.get()).InstancePath("#/descritor").ErrorMessage("primeiro").CustomHint("Informe o código.");
    dm.AtualizaErro(e1);
    EXPECT_EQ(t.FieldByName("TIPO").AsString(), "E");
    EXPECT_EQ(t.FieldByName("INFO").AsString(), "S");
    EXPECT_EQ(t.FieldByName("EFFECTIVE_HINT").AsString(), "Informe o código.");
    // the whole document fits: the "descritor" object is on lines 2 to 5
    EXPECT_EQ(t.FieldByName("ERROR_START_LINE").AsInteger(), 2);
    EXPECT_EQ(t.FieldByName("ERROR_END_LINE").AsInteger(), 5);
    EXPECT_EQ(t.FieldByName("PARENT_NODE").AsString().rfind("{\r\n  \"descritor\": {", 0), 0u);

    // a conformity finding of the analysis has no root node: its parent node, no lines
    jsonschema::TError e2;
    e2.ParentNode(doc->Find("pagamentos")).ErrorMessage("segundo");
    dm.AtualizaErro(e2);
    EXPECT_EQ(Descricoes(t), (std::vector<std::string>{"primeiro", "segundo"}));
    EXPECT_EQ(t.FieldByName("INFO").AsString(), "N");
    EXPECT_EQ(t.FieldByName("ERROR_START_LINE").AsInteger(), -1);
    EXPECT_EQ(t.FieldByName("ERROR_END_LINE").AsInteger(), -1);
    EXPECT_EQ(t.FieldByName("PARENT_NODE").AsString(), json::WriteIndented(*doc->Find("pagamentos")));

    jsonschema::TError e3;
    e3.ErrorMessage("terceiro");
    dm.AtualizaErro(e3);
    EXPECT_EQ(Descricoes(t), (std::vector<std::string>{"primeiro", "terceiro"}));
    EXPECT_EQ(t.FieldByName("DESCRICAO").AsString(), "terceiro");
    EXPECT_TRUE(t.FieldByName("PARENT_NODE").AsString().empty());
}

// A document of more than 3000 lines is never laid out whole: the part shown is the faulty item.
TEST(ErroDetalhesFase5, DocumentoGrandeMostraSoAParteQueCabe) {
    std::string s = R"({"pagamentos": [)";
    for (int i = 0; i < 1200; ++i) s += std::string(i ? "," : "") + R"({"valor": )" + std::to_string(i) + "}";
    const auto doc = json::Parse(s + "]}");
    const json::JsonValue* item = doc->Find("pagamentos")->Item(7);
    TDmMuraveFase5ErroDetalhes dm;
    jsonschema::TError e;
    e.RootNode(doc.get()).InstancePath("#/pagamentos/7").InstanceNode(item).ErrorMessage("valor");
    dm.AtualizaErro(e);
    auto& t = dm.mmtblErros();
    EXPECT_EQ(t.FieldByName("PARENT_NODE").AsString(), "{\r\n  \"valor\": 7\r\n}");
    // the part shown is the faulty value itself: its first line is marked
    EXPECT_EQ(t.FieldByName("ERROR_START_LINE").AsInteger(), 1);
    EXPECT_EQ(t.FieldByName("ERROR_END_LINE").AsInteger(), 1);
    EXPECT_EQ(t.FieldByName("INSTANCE_NODE").AsString(), json::WriteIndented(*item));
}
