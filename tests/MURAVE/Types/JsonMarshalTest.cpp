/*
 * Pins down how TJSONMarshal turns a model object into JSON text, using small sample classes
 * instead of the real models. Each class describes its members through Classe(), and the
 * marshaller follows that description, its own settings and any registered override or converter
 * to decide what is written and how. Most tests compare the compact text, whole or in part. The
 * failure test also drives TJSONConverter by hand, where start and end calls have to pair up.
 */
#include <gtest/gtest.h>

#include <limits>

#include "MURAVE/Types/JsonMarshal.h"

using namespace qvor::murave::types;
using qvor::json::WriteCompact;

namespace {

// Both members are unmarked, so an untouched child has nothing to write and comes out as {}.
class TFilho : public TObjetoModelo {
public:
    std::int32_t a = 0;
    std::string b;
    const TClasseModelo& Classe() const override {
        // A function-local static: one description per class, built on first use and shared by all
        // instances. A reference to it stays valid after the object it was asked from has gone.
        static const TClasseModelo c{"Teste", "TFilho", {Membro("a", &TFilho::a), Membro("b", &TFilho::b)}, nullptr};
        return c;
    }
};

// One member of every kind, each unmarked (u...) and marked (m...).
class TAmostra : public TObjetoModelo {
public:
    std::string uTexto, mTexto;
    std::int32_t uInteiro = 0, mInteiro = 0;
    std::int64_t uGrande = 0;
    double uReal = 0, mReal = 0;
    bool uLogico = false;
    char uCaractere = '\0';
    TData uData, mData;
    std::vector<double> uReais, mReais;
    std::vector<std::string> uTextos;
    std::unique_ptr<TFilho> uFilho = std::make_unique<TFilho>();
    std::unique_ptr<TFilho> mFilho = std::make_unique<TFilho>();
    // Stays null, unlike the two children above, so the tests see both an empty child and no child
    // at all.
    std::unique_ptr<TFilho> mNenhum;
    std::vector<std::unique_ptr<TFilho>> mFilhos;
    std::vector<std::uint8_t> uBytes;
    // Starts with a capital so that the effect of the name case shows.
    std::string NomeFixo;
    const TClasseModelo& Classe() const override {
        using C = TAmostra;
        static const TClasseModelo c = [] {
            // The order of this list is the order of the members in the JSON text, so moving an
            // entry changes the expected strings below.
            TClasseModelo k{"Teste", "TAmostra", {
                Membro("uTexto", &C::uTexto), Membro("mTexto", &C::mTexto, kObrigatorio),
                Membro("uInteiro", &C::uInteiro), Membro("mInteiro", &C::mInteiro, kObrigatorio),
                Membro("uGrande", &C::uGrande),
                Membro("uReal", &C::uReal), Membro("mReal", &C::mReal, kObrigatorio),
                Membro("uLogico", &C::uLogico), Membro("uCaractere", &C::uCaractere),
                Membro("uData", &C::uData), Membro("mData", &C::mData, kObrigatorio),
                Membro("uReais", &C::uReais), Membro("mReais", &C::mReais, kObrigatorio),
                Membro("uTextos", &C::uTextos),
                Membro("uFilho", &C::uFilho), Membro("mFilho", &C::mFilho, kObrigatorio),
                Membro("mNenhum", &C::mNenhum, kObrigatorio), Membro("mFilhos", &C::mFilhos, kObrigatorio),
                Membro("uBytes", &C::uBytes), Membro("NomeFixo", &C::NomeFixo),
            }, nullptr};
            return k;
        }();
        return c;
    }
};

// Takes the marshaller by reference, so the caller can set it up first and read its zero-date list
// or converter state afterwards.
std::string Escreve(TJSONMarshal& m, const TObjetoModelo* o) { return WriteCompact(*m.Marshal(o)); }

}  // namespace

TEST(JsonMarshal, EmptyMembersAreLeftOutUnlessMarked) {
    TJSONMarshal m;
    TAmostra a;
    // Of the unmarked members only the boolean is written. The untouched uFilho is dropped as
    // empty although it holds an object, while the marked mFilho gives {} and the marked null
    // pointer gives null.
    EXPECT_EQ(Escreve(m, &a),
              R"({"mTexto":"","mInteiro":0,"mReal":0.0,"uLogico":false,"mData":"1899-12-30","mReais":[],"mFilho":{},"mNenhum":null,"mFilhos":[]})");
    // uData is zero as well but is not written, so it is not listed.
    EXPECT_EQ(m.DatasZeradas(), std::vector<std::string>{"#.mData"});
}

TEST(JsonMarshal, ValuesAreWrittenByTheirKind) {
    TJSONMarshal m;
    TAmostra a;
    a.uTexto = "á\"b";
    a.uInteiro = 3;
    // Too large for 32 bits, so a narrowing on the way out would show.
    a.uGrande = 5000000000;
    a.uReal = 3;
    a.mReal = 0.25;
    a.uLogico = true;
    a.uCaractere = 'M';
    // The time of day is given to show that it is not written: the text has only 2025-03-15.
    a.uData.valor = qvor::db::EncodeDateTime(2025, 3, 15, 14, 30, 0);
    a.mData.valor = qvor::db::EncodeDate(2024, 2, 29);
    // Inside an array, empty values stay: the 0 here and the "" below are both written.
    a.uReais = {0, 2.5};
    a.uTextos = {"x", ""};
    a.uFilho->a = 7;
    a.mFilhos.push_back(std::make_unique<TFilho>());  // array elements are never removed
    a.uBytes = {1, 255};
    a.NomeFixo = "k";
    // No setting was touched, so this also fixes the defaults: ISO dates, bytes as an array of
    // numbers, and the first letter of a name in lower case.
    EXPECT_EQ(Escreve(m, &a),
              R"({"uTexto":"á\"b","mTexto":"","uInteiro":3,"mInteiro":0,"uGrande":5000000000,"uReal":3.0,"mReal":0.25,)"
              R"("uLogico":true,"uCaractere":"M","uData":"2025-03-15","mData":"2024-02-29","uReais":[0.0,2.5],)"
              R"("mReais":[],"uTextos":["x",""],"uFilho":{"a":7},"mFilho":{},"mNenhum":null,"mFilhos":[{}],)"
              R"("uBytes":[1,255],"nomeFixo":"k"})");
    EXPECT_TRUE(m.DatasZeradas().empty());
}

// Floating values in the general format: up to 15 significant digits, ".0" on whole numbers, the exponent
// form below 0.00001 and beyond 15 integer digits.
TEST(JsonMarshal, FloatingValuesInTheGeneralFormat) {
    struct Caso {
        double valor;
        const char* texto;
    } casos[] = {
        {2, "2.0"},
        {1500, "1500.0"},
        {0.25, "0.25"},
        {-0.5, "-0.5"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {-0.0000015, "-1.5E-6"},
        {1e20, "1E20"},
        {1e15, "1E15"},
        {999999999999999.0, "999999999999999.0"},
        {123456789012345678.0, "1.23456789012346E17"},
        {0.1 + 0.2, "0.3"},
    };
    for (const auto& c : casos) {
        TJSONMarshal m;
        TAmostra a;
        // mReal is marked, so it would be written for a zero value too.
        a.mReal = c.valor;
        const std::string x = Escreve(m, &a);
        // The comma after the number makes the match cover the whole value: an expected 0.3 would
        // not match 0.30000000000000004. It relies on another member following mReal in the text.
        EXPECT_NE(x.find(std::string("\"mReal\":") + c.texto + ","), std::string::npos) << c.texto << " in " << x;
    }
}

TEST(JsonMarshal, NamesDatesAndBytesFollowTheSettings) {
    TJSONMarshal m;
    TAmostra a;
    a.NomeFixo = "k";
    // Three bytes make exactly four Base64 characters, TWFu, with no padding.
    a.uBytes = {'M', 'a', 'n'};
    // One day after the Unix epoch: 86400 seconds, written as a string in the Unix format, and
    // 86400000 milliseconds, written as a number under $date in the Mongo format.
    a.uData.valor = qvor::db::EncodeDate(1970, 1, 2);
    m.BytesFormat = TJsonBytesFormat::Base64;
    m.DateFormat = TJsonDateFormat::Unix;
    m.Converter().IdentCase = TConverter::TIdentCase::Upper;
    const std::string t = Escreve(m, &a);
    EXPECT_NE(t.find(R"("UBYTES":"TWFu")"), std::string::npos) << t;
    EXPECT_NE(t.find(R"("UDATA":"86400")"), std::string::npos) << t;
    EXPECT_NE(t.find(R"("NOMEFIXO":"k")"), std::string::npos) << t;
    // The settings are changed on a marshaller that has already written once; the next Marshal
    // call must follow the new ones.
    m.Converter().IdentCase = TConverter::TIdentCase::Preserve;
    m.DateFormat = TJsonDateFormat::Mongo;
    const std::string mongo = Escreve(m, &a);
    EXPECT_NE(mongo.find(R"("uData":{"$date":86400000})"), std::string::npos) << mongo;
    EXPECT_NE(mongo.find(R"("NomeFixo":"k")"), std::string::npos) << mongo;
}

TEST(JsonMarshal, NoObjectOverridesAndConverters) {
    TJSONMarshal m;
    EXPECT_EQ(WriteCompact(*m.Marshal(nullptr)), "null");
    EXPECT_EQ(m.Registry().Count(), 4u);  // the JSON-value converters

    TAmostra a;
    // An override of false wins over the class's own marking, so mTexto goes although it is
    // obligatory.
    m.RegisterJSONMarshalled(a.Classe(), "mTexto", false);
    m.RegisterJSONMarshalled(a.Classe(), "uTexto", true);  // forced in, still left out when empty
    TConverterEvent e;
    e.ConverterType = TConverterType::ctString;
    e.StringConverter = [](const TObjetoModelo&) { return std::string("convertido"); };
    // uInteiro is 0 and unmarked, so it would normally be left out. With a converter registered,
    // the converter's result is written instead.
    m.RegisterConverter(a.Classe(), "uInteiro", e);
    TConverterEvent tipo;
    tipo.ConverterType = TConverterType::ctTypeStrings;
    // The callback gets the child object itself. The cast holds because the converter is
    // registered for TFilho's class alone.
    tipo.StringsConverter = [](const TObjetoModelo& o) {
        return std::vector<std::string>{std::to_string(static_cast<const TFilho&>(o).a)};
    };
    // The temporary object is gone after this statement, but the description it returned is
    // static, so the registration can rely on it.
    m.RegisterConverter(TFilho().Classe(), tipo);
    a.uFilho->a = 9;
    const std::string t = Escreve(m, &a);
    EXPECT_EQ(t.find("mTexto"), std::string::npos) << t;
    EXPECT_NE(t.find(R"("uInteiro":"convertido")"), std::string::npos) << t;
    EXPECT_NE(t.find(R"("uFilho":["9"])"), std::string::npos) << t;
    // Without the override the class's marking applies again, and the empty text is written.
    m.UnregisterJSONMarshalled(a.Classe(), "mTexto");
    EXPECT_NE(Escreve(m, &a).find(R"("mTexto":"")"), std::string::npos);
}

TEST(JsonMarshal, FailuresRaiseAndLeaveTheSinkEmpty) {
    TJSONMarshal m;
    TAmostra a;
    TConverterEvent nivelErrado;
    // A kind meant for a whole class is registered on a single field, which Marshal refuses once
    // it reaches that field.
    nivelErrado.ConverterType = TConverterType::ctTypeString;
    m.RegisterConverter(a.Classe(), "uInteiro", nivelErrado);
    try {
        m.Marshal(&a);
        // Reached only if nothing was thrown; FAIL also leaves the test at once.
        FAIL();
    } catch (const EConversaoJson& e) {
        EXPECT_STREQ(e.what(), "Internal: No conversion possible for type: ctTypeString");
    }
    EXPECT_FALSE(m.Converter().IsConsistent());

    // A separate marshaller, because the first one still has the bad registration and would fail
    // on that before reaching the infinite value.
    TJSONMarshal outro;
    TAmostra b;
    // JSON has no notation for infinity, so the value must raise an error rather than be written.
    b.uReal = std::numeric_limits<double>::infinity();
    EXPECT_THROW(outro.Marshal(&b), EConversaoJson);

    TJSONConverter sink;
    // A name/value pair needs an open object around it, and nothing has been opened yet.
    EXPECT_THROW(sink.OnFieldStart("x"), EConversaoJson);  // "Current context cannot accept a pair"
    sink.OnListStart();
    // A list is open, so ending an object does not match. The refusal does not close the list,
    // which is why the sink is then inconsistent and will not hand out its data.
    EXPECT_THROW(sink.OnTypeEnd(), EConversaoJson);
    EXPECT_FALSE(sink.IsConsistent());
    EXPECT_THROW(sink.SerializedData(), EConversaoJson);
    // Drops the open list. The end call that would have matched it before now finds nothing to
    // close.
    sink.Clear();
    EXPECT_THROW(sink.OnListEnd(), EConversaoJson);  // "Array expected instead of nil"

    // A marked member that gets no value at all.
    TJSONConverter s2;
    s2.OnTypeStart("T");
    s2.OnFieldStart("campo");
    try {
        // The second argument says that the member is marked. Ending it with no value in between
        // is an error, and the message carries the field's name.
        s2.OnFieldEnd("campo", true);
        FAIL();
    } catch (const EConversaoJson& e) {
        EXPECT_STREQ(e.what(), "Internal: Field campo has no serialized value");
    }
}

TEST(JsonMarshal, AMarshallerWritesOneObjectAfterAnother) {
    TJSONMarshal m;
    TFilho f;
    f.a = 1;
    EXPECT_EQ(Escreve(m, &f), R"({"a":1})");
    f.b = "x";
    // Had anything of the first object remained in the marshaller, this text would not be a single
    // complete object.
    EXPECT_EQ(Escreve(m, &f), R"({"a":1,"b":"x"})");
}

namespace {
// A member name in mixed case, one with a name fixed by the class, one never written unless forced in, and
// an unmarked member holding no object.
class TNomes : public TObjetoModelo {
public:
    std::string NomeMisto = "a";
    std::string fixo = "b";
    std::string oculto = "c";
    std::unique_ptr<TFilho> nenhum;
    const TClasseModelo& Classe() const override {
        static const TClasseModelo c = [] {
            TClasseModelo k{"Teste", "TNomes", {Membro("NomeMisto", &TNomes::NomeMisto), Membro("fixo", &TNomes::fixo),
                                                Membro("oculto", &TNomes::oculto), Membro("nenhum", &TNomes::nenhum)},
                            nullptr};
            // The indexes refer to the order of the list above: 1 is fixo and 2 is oculto. They
            // have to be adjusted if a member is inserted. Both flags are set before the
            // description becomes const.
            k.membros[1].nomeJson = "Nome_Fixo";
            k.membros[2].excluido = true;
            return k;
        }();
        return c;
    }
};
}  // namespace

// The name case applies to the whole name (camel: the first letter only), a fixed name is taken verbatim,
// an unmarked member holding no object is still written as null, and an override saying yes writes a
// member the class keeps out.
TEST(JsonMarshal, NameCasesNullsAndTheForcedMember) {
    struct Caso {
        TConverter::TIdentCase caso;
        const char* texto;
    } casos[] = {
        {TConverter::TIdentCase::Camel, R"({"nomeMisto":"a","Nome_Fixo":"b","nenhum":null})"},
        {TConverter::TIdentCase::Upper, R"({"NOMEMISTO":"a","Nome_Fixo":"b","NENHUM":null})"},
        {TConverter::TIdentCase::Lower, R"({"nomemisto":"a","Nome_Fixo":"b","nenhum":null})"},
        {TConverter::TIdentCase::Preserve, R"({"NomeMisto":"a","Nome_Fixo":"b","nenhum":null})"},
    };
    // One object serves all the cases, since writing does not change it; only the marshaller is
    // new each time.
    TNomes n;
    for (const auto& c : casos) {
        TJSONMarshal m;
        m.Converter().IdentCase = c.caso;
        EXPECT_EQ(Escreve(m, &n), c.texto);
    }
    TJSONMarshal m;
    m.RegisterJSONMarshalled(n.Classe(), "oculto", true);
    // The name case was not set here either, so NomeMisto appears in the default camel form.
    EXPECT_EQ(Escreve(m, &n), R"({"nomeMisto":"a","Nome_Fixo":"b","oculto":"c","nenhum":null})");
}

namespace {
// The three integers stay 0 and would be left out on their own, so whatever appears for them comes
// from a converter.
class TComConversores : public TObjetoModelo {
public:
    std::int32_t varios = 0, um = 0, textos = 0;
    std::unique_ptr<TFilho> filho = std::make_unique<TFilho>();
    const TClasseModelo& Classe() const override {
        using C = TComConversores;
        static const TClasseModelo c{"Teste", "TComConversores",
                                     {Membro("varios", &C::varios), Membro("um", &C::um), Membro("textos", &C::textos),
                                      Membro("filho", &C::filho)},
                                     nullptr};
        return c;
    }
};
// Returns shared ownership, so the object a converter hands over lives as long as the marshaller
// holds on to it.
std::shared_ptr<const TObjetoModelo> Filho(std::int32_t a) {
    auto f = std::make_shared<TFilho>();
    f->a = a;
    return f;
}
// Sets all four callbacks whatever the kind. When a kind is refused, the cause is then the kind
// itself and not a missing callback.
TConverterEvent Conversor(TConverterType tipo) {
    TConverterEvent e;
    e.ConverterType = tipo;
    e.ObjectsConverter = [](const TObjetoModelo&) {
        return std::vector<std::shared_ptr<const TObjetoModelo>>{Filho(1), Filho(2)};
    };
    e.ObjectConverter = [](const TObjetoModelo&) { return Filho(5); };
    e.StringsConverter = [](const TObjetoModelo&) { return std::vector<std::string>{"x", "y"}; };
    e.StringConverter = [](const TObjetoModelo&) { return std::string("s"); };
    return e;
}
}  // namespace

// Field-level converters write by their kind (the objects they return each as an object of its own); a kind
// of the other level, even with its callback, is refused with the kind's name.
TEST(JsonMarshal, ConvertersWriteByTheirKindAndLevel) {
    TComConversores o;
    TJSONMarshal m;
    m.RegisterConverter(o.Classe(), "varios", Conversor(TConverterType::ctObjects));
    m.RegisterConverter(o.Classe(), "um", Conversor(TConverterType::ctObject));
    m.RegisterConverter(o.Classe(), "textos", Conversor(TConverterType::ctStrings));
    EXPECT_EQ(Escreve(m, &o), R"({"varios":[{"a":1},{"a":2}],"um":{"a":5},"textos":["x","y"]})");

    // The first two cases put a class-level kind on a field, the last two a field-level kind on a
    // class. The message names the kind that was refused.
    struct Caso {
        const char* campo;  // "*": the child's class
        TConverterType tipo;
        const char* mensagem;
    } casos[] = {
        {"um", TConverterType::ctTypeObject, "Internal: No conversion possible for type: ctTypeObject"},
        {"textos", TConverterType::ctTypeStrings, "Internal: No conversion possible for type: ctTypeStrings"},
        {"*", TConverterType::ctObject, "Internal: No conversion possible for type: ctObject"},
        {"*", TConverterType::ctString, "Internal: No conversion possible for type: ctString"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // A new marshaller for each case, so that one case's bad registration cannot cause the
        // error expected of the next.
        TJSONMarshal n;
        if (std::string(c.campo) == "*")
            n.RegisterConverter(TFilho().Classe(), Conversor(c.tipo));
        else
            n.RegisterConverter(o.Classe(), c.campo, Conversor(c.tipo));
        o.filho->a = 3;  // the child is written, so its class's converter is met
        try {
            n.Marshal(&o);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "written";
        } catch (const EConversaoJson& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
}
