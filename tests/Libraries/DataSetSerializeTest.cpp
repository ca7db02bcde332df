// JSON arrays into memory tables.
#include <gtest/gtest.h>

#include "Libraries/DataSetSerialize.h"

using namespace qvor;

namespace {

json::JsonPtr Le(const char* texto) { return json::Parse(texto); }

}  // namespace

// The table starts without fields, so the load creates them in order of first appearance over the
// whole array: id, nome and ativo from the first element, extra from the second, valor from the
// third. The bare 7 adds no field but still makes the fourth row, with its id null.
TEST(DataSetSerialize, UmRegistroPorElementoCamposNaOrdemEmQueAparecem) {
    db::MemTable t("cds");
    const auto a = Le(R"([{"id":1,"nome":"Ana","ativo":true},
                          {"ID":2,"extra":{"x":[1,2]},"nome":null},
                          {"valor":12.50,"ativo":false},
                          7])");
    libraries::CarregaArrayJson(t, *a);
    ASSERT_TRUE(t.Active());
    ASSERT_EQ(t.FieldCount(), 5);
    const char* nomes[] = {"id", "nome", "ativo", "extra", "valor"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.FieldAt(i).Name(), nomes[i]);
    ASSERT_EQ(t.RecordCount(), 4);
    t.First();
    EXPECT_EQ(t.FieldByName("id").AsString(), "1");
    EXPECT_EQ(t.FieldByName("nome").AsString(), "Ana");
    EXPECT_EQ(t.FieldByName("ativo").AsString(), "True");
    // valor first appears in the third element, yet the first row has the field too, as null,
    // since a field found late applies to all rows.
    EXPECT_TRUE(t.FieldByName("valor").IsNull());
    t.Next();
    EXPECT_EQ(t.FieldByName("id").AsString(), "2");  // "ID" is the same field
    EXPECT_TRUE(t.FieldByName("nome").IsNull());
    EXPECT_EQ(t.FieldByName("extra").AsString(), R"({"x":[1,2]})");
    t.Next();
    EXPECT_EQ(t.FieldByName("valor").AsString(), "12.50");  // the number's text as written
    EXPECT_EQ(t.FieldByName("ativo").AsString(), "False");
    t.Next();
    EXPECT_TRUE(t.FieldByName("id").IsNull());  // an element that is no object
}

TEST(DataSetSerialize, CamposDefinidosFicamEUmValorInvalidoDeixaATabelaFechada) {
    db::MemTable t("cds");
    t.AddField("CODIGO", db::FieldType::Integer);
    t.AddField("NOME", db::FieldType::String, 3);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("CODIGO").SetInteger(99);
    t.Post();
    libraries::CarregaArrayJson(t, *Le(R"([{"codigo":5,"nome":"abc","outro":1}])"));
    ASSERT_EQ(t.FieldCount(), 2);
    ASSERT_EQ(t.RecordCount(), 1);  // the earlier row is gone
    // No First() comes before this read, so it also relies on the load leaving the cursor on the
    // row.
    EXPECT_EQ(t.FieldByName("CODIGO").AsInteger(), 5);
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "abc");

    // "x" cannot become an integer, so the load throws and leaves the table closed. The next load,
    // of an empty array, opens the same table again with no rows.
    EXPECT_ANY_THROW(libraries::CarregaArrayJson(t, *Le(R"([{"codigo":"x"}])")));
    EXPECT_FALSE(t.Active());

    libraries::CarregaArrayJson(t, *Le("[]"));
    EXPECT_TRUE(t.Active());
    EXPECT_EQ(t.RecordCount(), 0);
    // Only an array is accepted as the root; an object is refused with invalid_argument.
    EXPECT_THROW(libraries::CarregaArrayJson(t, *Le("{}")), std::invalid_argument);
}
