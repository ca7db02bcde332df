/*
 * Parses JSON text into a tree of nodes and reads it back through lookups and writers, checking
 * that nothing is normalised on the way: numbers keep their spelling, and members keep their order
 * and their duplicates. Failures take two routes: TryParse hands back a result with an error text,
 * while Parse throws JsonParseError. Compact output equal to the input is the main proof that a
 * tree was built right. Other tests build nodes by hand to check addresses, copies and the limits
 * of each kind.
 */
#include <gtest/gtest.h>

#include "platform/json/Json.h"

using namespace qvor::json;

TEST(JsonDocument, KeepsDuplicateMembersInOrderAndNumberText) {
    auto doc = Parse(R"({"a":1,"a":2,"b":1.50})");
    ASSERT_TRUE(doc->IsObject());
    ASSERT_EQ(doc->Members().size(), 3u);
    EXPECT_EQ(doc->Members()[0].name, "a");
    EXPECT_EQ(doc->Members()[1].name, "a");
    EXPECT_EQ(doc->Members()[1].value->Text(), "2");
    // Lookup by name stops at the first duplicate, so the second "a", with the value 2, is reached
    // through Members() instead.
    EXPECT_EQ(doc->Find("a")->Text(), "1");
    EXPECT_EQ(doc->Find("b")->Text(), "1.50");
    EXPECT_EQ(WriteCompact(*doc), R"({"a":1,"a":2,"b":1.50})");
}

TEST(JsonDocument, NumberTextsAsWritten) {
    // Passing these through a numeric type would change some of them: an integer drops the sign of
    // -0, a double cannot hold all 23 digits of the long one, and 18446744073709551615 is too
    // large for a signed 64-bit integer.
    auto doc = Parse(R"([-0, 0, -12, 1E2, 1e-3, 12345678901234567890123, 18446744073709551615, -9223372036854775808])");
    std::vector<std::string> expected = {"-0", "0", "-12", "1E2", "1e-3", "12345678901234567890123",
                                         "18446744073709551615", "-9223372036854775808"};
    ASSERT_EQ(doc->Count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(doc->Item(i)->IsNumber());
        EXPECT_EQ(doc->Item(i)->Text(), expected[i]);
    }
}

TEST(JsonDocument, TextFormsAndStringsWithDigits) {
    auto doc = Parse(R"({"s":"x1 \"2\" -3","t":true,"f":false,"n":null,"o":{},"a":[],"k":7})");
    // Text() gives a string decoded and without its outer quotes. The digits and the minus sign
    // inside it must not be taken for a number's text.
    EXPECT_EQ(doc->Find("s")->Text(), "x1 \"2\" -3");
    EXPECT_EQ(doc->Find("t")->Text(), "true");
    EXPECT_EQ(doc->Find("f")->Text(), "false");
    EXPECT_EQ(doc->Find("n")->Text(), "null");
    // Containers have no text of their own, so an empty result alone does not tell an empty string
    // from an object or array.
    EXPECT_EQ(doc->Find("o")->Text(), "");
    EXPECT_EQ(doc->Find("a")->Text(), "");
    EXPECT_EQ(doc->Find("k")->Text(), "7");
}

TEST(JsonDocument, FindIgnoreCaseTakesFirstMatch) {
    auto doc = Parse(R"({"Nome":"a","nome":"b"})");
    EXPECT_EQ(doc->FindIgnoreCase("NOME")->Text(), "a");
    EXPECT_EQ(doc->Find("nome")->Text(), "b");
    // The exact lookup answers a missing name with a null pointer, so a caller must test the
    // result before using it.
    EXPECT_EQ(doc->Find("NOME"), nullptr);
}

TEST(JsonReader, ErrorsWithoutRaising) {
    // The inputs fail in different places: no value at all, an unclosed object, a trailing comma,
    // a missing colon, a leading zero, a cut literal, content after the value and an unknown
    // escape.
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "01", "nul", "[1] x", "\"\\x\""}) {
        auto r = TryParse(bad);
        EXPECT_FALSE(r.Ok()) << bad;
        EXPECT_FALSE(r.error.empty()) << bad;
    }
    EXPECT_THROW(Parse("{"), JsonParseError);
    // A UTF-8 byte-order mark and blanks around the value are accepted; only other content after
    // the value, as in "[1] x", is a fault.
    EXPECT_TRUE(TryParse("\xEF\xBB\xBF {\"a\":1} ").Ok());
}

// The reader's faults are told in Portuguese with the place where it stopped; its own text may follow.
TEST(JsonReader, ErrosEmPortuguesComAPosicao) {
    struct Caso {
        const char* texto;
        const char* inicio;  // the message starts with this
    };
    // Lines and columns count from 1. In the third case the second line is two blanks, "a" in
    // quotes, a blank and then the 1 where a colon was due, which is column 7. Text that ends too
    // early is reported one past its last character, so "{" gives column 2. Where the prefix stops
    // after "coluna ", the exact column is left open.
    const Caso casos[] = {
        {"{", "Texto JSON inválido na linha 1, coluna 2: o texto termina antes de o valor terminar ("},
        {"[1,]", "Texto JSON inválido na linha 1, coluna 4: "},
        {"{\n  \"a\" 1}", "Texto JSON inválido na linha 2, coluna 7: "},
        {"nul", "Texto JSON inválido na linha 1, coluna "},
        {"[1] x", "Texto JSON inválido na linha 1, coluna 5: há conteúdo depois do fim do valor ("},
        {"\"\\x\"", "Texto JSON inválido na linha 1, coluna "},
        {"[\"ação\", tru]", "Texto JSON inválido na linha 1, coluna "},
        {"", "Texto JSON inválido na linha 1, coluna 1: o texto termina antes de o valor terminar ("},
    };
    for (const Caso& c : casos) {
        auto r = TryParse(c.texto);
        ASSERT_FALSE(r.Ok()) << c.texto;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(r.error.rfind(c.inicio, 0), 0u) << c.texto << " -> " << r.error;
    }
    std::string fundo(513, '[');
    EXPECT_EQ(TryParse(fundo + std::string(513, ']')).error.rfind("Texto JSON inválido na linha 1, coluna ", 0), 0u);
    // Without closing brackets the text is both too deep and unfinished; the depth must be the
    // fault reported, since the reader meets it first.
    EXPECT_NE(TryParse(fundo).error.find("mais de 512 níveis"), std::string::npos);
    try {
        Parse("[1,]");
        // Reached only when Parse returns normally, so a missing exception fails the test.
        ADD_FAILURE();
    } catch (const JsonParseError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Texto JSON inválido", 0), 0u) << e.what();
    }
}

TEST(JsonReader, DepthLimit) {
    // The limit is inclusive: 512 nested arrays pass and 513 fail, even when every bracket is
    // closed.
    std::string ok(512, '['), okEnd(512, ']');
    EXPECT_TRUE(TryParse(ok + okEnd).Ok());
    std::string deep(513, '['), deepEnd(513, ']');
    auto r = TryParse(deep + deepEnd);
    EXPECT_FALSE(r.Ok());
    // Input this deep must come back as an ordinary failure and not use up the call stack.
    std::string veryDeep(100000, '[');
    EXPECT_FALSE(TryParse(veryDeep).Ok());
}

TEST(JsonWriter, CompactIndentedAndEscaped) {
    auto doc = Parse(R"({"nome":"José\n\u0001","v":[1,{"x":null}],"e":{},"l":[],"emoji":"😀"})");
    EXPECT_EQ(WriteCompact(*doc), "{\"nome\":\"José\\n\\u0001\",\"v\":[1,{\"x\":null}],\"e\":{},\"l\":[],\"emoji\":\"😀\"}");
    EXPECT_EQ(WriteIndented(*Parse(R"({"a":1,"b":[true,"x"],"c":{}})")),
              "{\n  \"a\": 1,\n  \"b\": [\n    true,\n    \"x\"\n  ],\n  \"c\": {}\n}");
    EXPECT_EQ(WriteAsciiEscaped(*doc),
              "{\"nome\":\"Jos\\u00e9\\u000a\\u0001\",\"v\":[1,{\"x\":null}],\"e\":{},\"l\":[],"
              "\"emoji\":\"\\ud83d\\ude00\"}");
}

TEST(JsonDocument, BuildingKeepsAddressesAndOrder) {
    auto root = JsonValue::MakeObject();
    // The returned pointer must stay good while a hundred more members make the list grow, so
    // growth may move the list's entries but not the nodes.
    JsonValue* first = root->AddMember("z", JsonValue::MakeInteger(-5));
    for (int i = 0; i < 100; ++i) root->AddMember("m" + std::to_string(i), JsonValue::MakeString("v"));
    EXPECT_EQ(root->Find("z"), first);
    EXPECT_EQ(first->Text(), "-5");
    EXPECT_EQ(root->Members().front().name, "z");
    EXPECT_TRUE(root->RemoveMember("z"));
    EXPECT_EQ(root->Find("z"), nullptr);
    auto copy = root->Clone();
    EXPECT_EQ(WriteCompact(*copy), WriteCompact(*root));
}

TEST(JsonReader, NumbersBeyondDoubleRangeKeepTheirText) {
    // A double ends near 1.8e308, so 1e400 would become infinity and 1e-400 zero; neither counts
    // as a parse error.
    auto doc = Parse(R"({"big":1e400,"neg":-2.5E+999,"tiny":1e-400,"s":"1e400"})");
    EXPECT_EQ(doc->Find("big")->Text(), "1e400");
    EXPECT_TRUE(doc->Find("big")->IsNumber());
    EXPECT_EQ(doc->Find("neg")->Text(), "-2.5E+999");
    EXPECT_EQ(doc->Find("tiny")->Text(), "1e-400");
    EXPECT_EQ(doc->Find("s")->Text(), "1e400");
    // Tolerance of range does not loosen the grammar: a leading zero is still refused, and a digit
    // must follow the decimal point.
    EXPECT_FALSE(TryParse("01e400").Ok());
    EXPECT_FALSE(TryParse("[1.e999]").Ok());
}

TEST(JsonReader, NestedContainersTakeTheirOwnItemsAndMembers) {
    // Items and members of several open containers wait at once while the reader goes deeper.
    const std::string text =
        R"({"a":[1,{"b":[2,3],"c":{}},4],"d":{"e":[[],[5,[6,{"f":7}]]],"g":"h"},"a":8,"i":[{"j":{"k":[9]}},10]})";
    auto doc = Parse(text);
    EXPECT_EQ(WriteCompact(*doc), text);
    EXPECT_EQ(doc->Count(), 4u);
    EXPECT_EQ(doc->Find("a")->Count(), 3u);
    // Item 1 of the first "a" is the object {"b":[2,3],"c":{}}, and item 1 of its "b" is 3.
    EXPECT_EQ(doc->Find("a")->Item(1)->Find("b")->Item(1)->Text(), "3");
    EXPECT_EQ(doc->Find("d")->Find("e")->Item(1)->Item(1)->Item(1)->Find("f")->Text(), "7");
    EXPECT_EQ(doc->Find("i")->Item(0)->Find("j")->Find("k")->Item(0)->Text(), "9");
    // Index 2 is the second "a": members are counted as written, behind the first "a" and "d".
    EXPECT_EQ(doc->Members()[2].value->Text(), "8");
    // A failure deep inside leaves no tree behind.
    EXPECT_FALSE(TryParse(R"({"a":[1,{"b":[2,)").Ok());
    // Brackets, commas and quotes inside texts, and empty containers, count as no items of their own.
    for (const char* t : {R"(["[,]","{,}",",",{"\",[":"}"}])", R"([[],{},[[]],[{}],"\"",[1],{"":[]}])",
                          R"({"a,b":[true,false,null],"c":{"d":"]"}})", R"([])", R"({})", R"("x")", R"(7)"}) {
        auto r = TryParse(t);
        ASSERT_TRUE(r.Ok()) << t;
        EXPECT_EQ(WriteCompact(*r.value), t);
    }
    EXPECT_EQ(Parse(R"(["[,]","{,}",",",{"\",[":"}"}])")->Count(), 4u);
    EXPECT_EQ(Parse(R"(["[,]","{,}",",",{"\",[":"}"}])")->Item(3)->Find("\",[")->Text(), "}");
    // Empty places between commas, a missing comma and a missing colon are refused at the top
    // level and deep inside alike.
    for (const char* bad : {"[,]", "[1,,2]", "{,}", "[1 2]", "{\"a\" \"b\"}", "[[[,,,]]]"})
        EXPECT_FALSE(TryParse(bad).Ok()) << bad;
}

TEST(JsonDocument, EachKindShowsOnlyWhatItHolds) {
    struct Case {
        JsonPtr node;
        const char* text;
    };
    // The last entry is a node made by the default constructor, which must behave just like
    // MakeNull().
    Case cases[] = {{JsonValue::MakeNull(), "null"},          {JsonValue::MakeBool(true), "true"},
                    {JsonValue::MakeBool(false), "false"},    {JsonValue::MakeInteger(-3), "-3"},
                    {JsonValue::MakeString("texto"), "texto"}, {JsonValue::MakeArray(), ""},
                    {JsonValue::MakeObject(), ""},            {std::make_unique<JsonValue>(), "null"}};
    for (auto& c : cases) {
        const JsonValue& v = *c.node;
        EXPECT_EQ(v.Text(), c.text);
        // Asking a node of the wrong kind for members or items gives an empty list and no
        // exception, so callers can loop without checking the kind first.
        EXPECT_TRUE(v.Members().empty());
        EXPECT_TRUE(v.Items().empty());
        EXPECT_EQ(v.Count(), 0u);
        EXPECT_EQ(v.Find("x"), nullptr);
        // A member goes only into an object and an item only into an array; the node stays as it was.
        if (!v.IsObject()) {
            EXPECT_THROW(c.node->AddMember("x", JsonValue::MakeNull()), std::logic_error) << c.text;
            // Removing from a node that is no object reports false, while adding to one throws.
            EXPECT_FALSE(c.node->RemoveMember("x"));
        }
        if (!v.IsArray()) {
            EXPECT_THROW(c.node->Append(JsonValue::MakeNull()), std::logic_error) << c.text;
        }
        EXPECT_EQ(v.Count(), 0u);
        EXPECT_EQ(v.Text(), c.text);
        EXPECT_EQ(WriteCompact(*v.Clone()), WriteCompact(v));
    }
}
