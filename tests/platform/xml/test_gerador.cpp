/*
 * Runs the binding generator as a separate process on small JSON declarations and checks its
 * result as plain text; the generated C++ is searched for substrings but not compiled here. An
 * accepted declaration goes through Gera, which writes the JSON and starts the generator, and then
 * Le loads the generated header and source for searching. A refused one goes through
 * EsperaRecusas, which wants a failing exit status and a message from the generator itself. The
 * state of a run lives in its temporary folder: the input, the captured errors and the output
 * tree, so Gera has to run before anything is read from it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <fstream>
#include <iterator>

#include "platform/xml/PastaTemporaria.h"

// The binding generator: a declaration it cannot turn into sound C++ stops the build with a message.

namespace {

// Returns the raw status of std::system, whose nonzero values depend on the platform, so callers
// compare it with 0 and nothing else. The folder must outlive the reads that follow, because the
// output and erro.txt are written inside it.
int Gera(const qvor::test::PastaTemporaria& pasta, const std::string& declaracao) {
    auto arquivo = pasta.Grava("Modulo.json", declaracao);
    // The arguments are the declaration file, the output root and the name teste. The tests then
    // read the results from saida/teste/Modulo.h and saida/teste/Modulo.cpp. Standard error goes
    // to erro.txt so that a test can search the message or print it when a run fails.
    std::string comando = std::string("\"") + QVOR_PYTHON + "\" \"" + QVOR_GERADOR_BINDINGS + "\" \"" +
                          arquivo.string() + "\" \"" + (pasta.Caminho() / "saida").string() + "\" teste 2>" +
                          (pasta.Caminho() / "erro.txt").string();
    return std::system(comando.c_str());
}

// A file that cannot be opened gives an empty string instead of an error. A search for expected
// text then fails as it should, but a check that some text is absent succeeds on an empty result
// too.
std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a module with strict integer reading around the given text, which is pasted unchanged
// between the brackets of the classes array. One argument can therefore hold several classes,
// separated by commas. Tests that need other module options write the whole JSON themselves.
std::string Modulo(const std::string& classes) {
    return R"({"module": "Modulo", "namespace": "qvor::teste::Modulo", "integerRead": "strict", "classes": [)" +
           classes + "]}";
}

// Each declaration (one class of a module) stops the generator with its message.
void EsperaRecusas(std::initializer_list<const char*> declaracoes) {
    for (const char* c : declaracoes) {
        // A new folder object for every declaration keeps the output and the messages of one run
        // apart from those of the next.
        qvor::test::PastaTemporaria p;
        // The status alone would also be nonzero if the interpreter could not start. Finding the
        // generator's own prefix in erro.txt shows that the generator ran and refused the input.
        // The loop uses EXPECT, so one accepted declaration does not hide the results of the
        // others.
        EXPECT_NE(Gera(p, Modulo(c)), 0) << c;
        EXPECT_NE(Le(p.Caminho() / "erro.txt").find("binding generator:"), std::string::npos) << c;
    }
}

}  // namespace

TEST(GeradorDeBindings, GeraClasseComLeituraEEscritaDosFilhosSimples) {
    qvor::test::PastaTemporaria pasta;
    // TXMLA_t refers to TXMLB_t before that class is declared, so the order of classes must not
    // matter here. ASSERT stops the test on failure, since the checks below need the generated
    // files, and the captured message is printed as the reason.
    ASSERT_EQ(Gera(pasta, Modulo(R"({"name": "TXMLA_t", "children": [
        {"name": "Tipo", "kind": "attribute-integer"}, {"name": "gen:Numero", "kind": "text"},
        {"name": "B", "kind": "complex", "class": "TXMLB_t"}, {"name": "C", "kind": "list", "class": "TXMLB_t"}]},
        {"name": "TXMLB_t", "children": []})")),
              0)
        << Le(pasta.Caminho() / "erro.txt");
    auto h = Le(pasta.Caminho() / "saida/teste/Modulo.h");
    // The prefix of gen:Numero is dropped in the method name, giving Numero and SetNumero. The
    // list child C returns TXMLB_tList, an alias named after its item class.
    for (const char* esperado :
         {"int Tipo() const;", "std::string Numero() const;", "TXMLB_t B() const;", "TXMLB_tList C() const;",
          "void SetTipo(int valor) const;", "void SetNumero(std::string_view valor) const;",
          "using IXMLA_t = TXMLA_t;", "using TXMLB_tList = qvor::xml::TXMLNodeCollection<TXMLB_t>;"})
        EXPECT_NE(h.find(esperado), std::string::npos) << esperado;
    // Children of kind complex and list are reached through their getters and edited through the
    // returned object, so no setter may appear for them.
    EXPECT_EQ(h.find("SetB("), std::string::npos);
    EXPECT_EQ(h.find("SetC("), std::string::npos);
    auto cpp = Le(pasta.Caminho() / "saida/teste/Modulo.cpp");
    EXPECT_NE(cpp.find("LeituraInteiro::Estrita"), std::string::npos);
}

TEST(GeradorDeBindings, RecusaDeclaracoesInvalidas) {
    // In order: an unknown kind, a class the module does not declare, the reserved name Text, two
    // children that both become X once the prefix is dropped, an attribute with a prefix, an
    // undeclared base, and a name that is no C++ identifier. The helper does not look at which
    // rule refused, so a new case should break just one.
    EsperaRecusas({
        R"({"name": "TXMLA_t", "children": [{"name": "X", "kind": "decimal"}]})",
        R"({"name": "TXMLA_t", "children": [{"name": "X", "kind": "complex", "class": "TXMLOutroModulo_t"}]})",
        R"({"name": "TXMLA_t", "children": [{"name": "Text", "kind": "text"}]})",
        R"({"name": "TXMLA_t", "children": [{"name": "gen:X", "kind": "text"}, {"name": "X", "kind": "text"}]})",
        R"({"name": "TXMLA_t", "children": [{"name": "gen:Tipo", "kind": "attribute"}]})",
        R"({"name": "TXMLA_t", "base": "TXMLNada_t", "children": []})",
        R"({"name": "TXMLA_t", "children": [{"name": "a b", "kind": "text"}]})",
    });
}

// A child without integerRead takes the strict policy of the module, while one that sets it wins
// in either direction. The same holds for attributes, which go through ReadAttributeInteger.
TEST(GeradorDeBindings, PoliticaDeLeituraPorFilhoSobrepoeADoModulo) {
    qvor::test::PastaTemporaria pasta;
    ASSERT_EQ(Gera(pasta, Modulo(R"({"name": "TXMLA_t", "children": [
        {"name": "Estrito", "kind": "integer"},
        {"name": "Tolerante", "kind": "integer", "integerRead": "lenient"},
        {"name": "Explicito", "kind": "integer", "integerRead": "strict"},
        {"name": "Tipo", "kind": "attribute-integer", "integerRead": "lenient"}]})")),
              0)
        << Le(pasta.Caminho() / "erro.txt");
    auto cpp = Le(pasta.Caminho() / "saida/teste/Modulo.cpp");
    for (const char* esperado :
         {"ReadInteger(\"Estrito\", qvor::xml::LeituraInteiro::Estrita)",
          "ReadInteger(\"Tolerante\", qvor::xml::LeituraInteiro::Tolerante)",
          "ReadInteger(\"Explicito\", qvor::xml::LeituraInteiro::Estrita)",
          "ReadAttributeInteger(\"Tipo\", qvor::xml::LeituraInteiro::Tolerante)"})
        EXPECT_NE(cpp.find(esperado), std::string::npos) << esperado;
    // This module has no list of simple values, so its header has no need of the collection
    // include.
    EXPECT_EQ(Le(pasta.Caminho() / "saida/teste/Modulo.h").find("ColecaoTexto.h"), std::string::npos);
}

// The list key names the alias to generate, and that alias stands for the shared text collection
// rather than a list of node classes.
TEST(GeradorDeBindings, ListaDeTextosGeraAColecaoDeTextosSemRegistro) {
    qvor::test::PastaTemporaria pasta;
    ASSERT_EQ(Gera(pasta, Modulo(R"({"name": "TXMLA_t", "children": [
        {"name": "Funcao", "kind": "text"},
        {"name": "SubFuncao", "kind": "textlist", "list": "TXMLCodigo_tList"}]})")),
              0)
        << Le(pasta.Caminho() / "erro.txt");
    auto h = Le(pasta.Caminho() / "saida/teste/Modulo.h");
    for (const char* esperado :
         {"#include \"platform/xml/ColecaoTexto.h\"", "using TXMLCodigo_tList = qvor::xml::TXMLTextCollection;",
          "using IXMLCodigo_tList = TXMLCodigo_tList;", "TXMLCodigo_tList SubFuncao() const;"})
        EXPECT_NE(h.find(esperado), std::string::npos) << esperado;
    EXPECT_EQ(h.find("SetSubFuncao("), std::string::npos);
    auto cpp = Le(pasta.Caminho() / "saida/teste/Modulo.cpp");
    EXPECT_NE(cpp.find("TXMLCodigo_tList(qvor::xml::TXMLNode(no_), \"SubFuncao\")"), std::string::npos) << cpp;
    // An entry in the registry pairs a tag with a class name, as in {"Legislacao", "TXMLB_t"}
    // further down. Items of a text list have no class of their own to pair with.
    EXPECT_EQ(cpp.find("{\"SubFuncao\","), std::string::npos) << cpp;  // not registered

    // integerRead is refused on a text child and with an unknown value, and a textlist must name
    // its list. That name may match neither a class nor an alias derived from one: in the last
    // case the list child Y already produces TXMLA_tList from TXMLA_t.
    EsperaRecusas({
        R"({"name": "TXMLA_t", "children": [{"name": "X", "kind": "text", "integerRead": "lenient"}]})",
        R"({"name": "TXMLA_t", "children": [{"name": "X", "kind": "integer", "integerRead": "loose"}]})",
        R"({"name": "TXMLA_t", "children": [{"name": "X", "kind": "textlist"}]})",
        R"({"name": "TXMLA_t", "children": [{"name": "X", "kind": "textlist", "list": "TXMLA_t"}]})",
        R"({"name": "TXMLA_t", "children": [{"name": "X", "kind": "textlist", "list": "TXMLA_tList"},
            {"name": "Y", "kind": "list", "class": "TXMLA_t"}]})",
    });
}

TEST(GeradorDeBindings, SemSinalEListaDeSemSinalLeemEstritamenteEmQualquerModulo) {
    qvor::test::PastaTemporaria pasta;
    // The module asks for lenient reading on purpose: the unsigned getter must still call
    // ReadUnsigned with the tag alone, with no policy passed on.
    const std::string tolerante =
        R"({"module": "Modulo", "namespace": "qvor::teste::Modulo", "integerRead": "lenient", "classes": [)"
        R"({"name": "TXMLA_t", "children": [{"name": "Codigo", "kind": "unsigned"},
            {"name": "NumeroParcela", "kind": "unsignedlist", "list": "TXMLNumeroParcela_tList"}]}]})";
    ASSERT_EQ(Gera(pasta, tolerante), 0) << Le(pasta.Caminho() / "erro.txt");
    auto h = Le(pasta.Caminho() / "saida/teste/Modulo.h");
    for (const char* esperado :
         {"std::uint32_t Codigo() const;", "void SetCodigo(std::uint32_t valor) const;",
          "using TXMLNumeroParcela_tList = qvor::xml::TXMLUnsignedCollection;",
          "TXMLNumeroParcela_tList NumeroParcela() const;", "#include \"platform/xml/ColecaoTexto.h\""})
        EXPECT_NE(h.find(esperado), std::string::npos) << esperado;
    EXPECT_EQ(h.find("SetNumeroParcela("), std::string::npos);
    auto cpp = Le(pasta.Caminho() / "saida/teste/Modulo.cpp");
    EXPECT_NE(cpp.find("ReadUnsigned(\"Codigo\")"), std::string::npos) << cpp;
    EXPECT_EQ(cpp.find("IndiceInsercao"), std::string::npos) << cpp;  // the index counts nodes by default

    // A module whose lists insert by item index.
    qvor::test::PastaTemporaria porItem;
    std::string itens = tolerante;
    // Replacing zero characters inserts the option just before the classes key, which leaves valid
    // JSON: "integerRead": "lenient", "insertIndex": "items", "classes": [. The refused variant
    // below starts again from the untouched text, so it carries a single insertIndex key.
    itens.replace(itens.find("\"classes\""), 0, "\"insertIndex\": \"items\", ");
    ASSERT_EQ(Gera(porItem, itens), 0) << Le(porItem.Caminho() / "erro.txt");
    EXPECT_NE(Le(porItem.Caminho() / "saida/teste/Modulo.cpp")
                  .find("TXMLNumeroParcela_tList(qvor::xml::TXMLNode(no_), \"NumeroParcela\", "
                        "qvor::xml::IndiceInsercao::Itens)"),
              std::string::npos);
    std::string ruim = tolerante;
    ruim.replace(ruim.find("\"classes\""), 0, "\"insertIndex\": \"nos\", ");
    qvor::test::PastaTemporaria recusa;
    EXPECT_NE(Gera(recusa, ruim), 0);

    // Unsigned children accept no integerRead, not even on the child itself. In the last case one
    // alias would have to stand for both the unsigned and the text collection.
    EsperaRecusas({
        R"({"name": "TXMLA_t", "children": [{"name": "X", "kind": "unsigned", "integerRead": "lenient"}]})",
        R"({"name": "TXMLA_t", "children": [{"name": "X", "kind": "unsignedlist"}]})",
        R"({"name": "TXMLA_t", "children": [{"name": "X", "kind": "unsignedlist", "list": "TXMLL_tList"},
            {"name": "Y", "kind": "textlist", "list": "TXMLL_tList"}]})",
    });
}

// A class declared with values instead of children is itself the collection: its methods build a
// collection over its own node and forward the call. The uint32_t signatures come from TXMLPagas_t
// and the string ones from TXMLCodigos_t, which is generated although no child refers to it.
TEST(GeradorDeBindings, ClasseColecaoDeValoresOfereceAddInsertItemsECount) {
    qvor::test::PastaTemporaria pasta;
    ASSERT_EQ(Gera(pasta, Modulo(R"({"name": "TXMLA_t", "children": [
        {"name": "Pagas", "kind": "complex", "class": "TXMLPagas_t"}]},
        {"name": "TXMLPagas_t", "values": {"item": "NumeroParcela", "kind": "unsigned"}},
        {"name": "TXMLCodigos_t", "values": {"item": "aux:Codigo", "kind": "text"}})")),
              0)
        << Le(pasta.Caminho() / "erro.txt");
    auto h = Le(pasta.Caminho() / "saida/teste/Modulo.h");
    for (const char* esperado :
         {"#include \"platform/xml/ColecaoTexto.h\"", "TXMLPagas_t Pagas() const;",
          "qvor::xml::TXMLNode Add(std::uint32_t valor) const;",
          "qvor::xml::TXMLNode Insert(std::size_t indice, std::uint32_t valor) const;",
          "std::uint32_t Items(std::size_t indice) const;", "std::size_t Count() const;",
          "qvor::xml::TXMLNode Add(std::string_view valor) const;", "std::string Items(std::size_t indice) const;"})
        EXPECT_NE(h.find(esperado), std::string::npos) << esperado;
    auto cpp = Le(pasta.Caminho() / "saida/teste/Modulo.cpp");
    EXPECT_NE(cpp.find("qvor::xml::TXMLUnsignedCollection(qvor::xml::TXMLNode(no_), \"NumeroParcela\").Add(valor)"),
              std::string::npos)
        << cpp;

    // Signed integers are no valid kind for values, the item tag is required, and a class cannot
    // have both values and children.
    EsperaRecusas({
        R"({"name": "TXMLA_t", "values": {"item": "X", "kind": "integer"}})",
        R"({"name": "TXMLA_t", "values": {"kind": "text"}})",
        R"({"name": "TXMLA_t", "values": {"item": "X", "kind": "text"}, "children": [{"name": "Y", "kind": "text"}]})",
    });
}

// The field key changes just the C++ name of the main accessor. The XML tag stays Legislacao in
// the lookup and in the registry, and the accessor named after the tag forwards to FLegislacaoA.
TEST(GeradorDeBindings, ListaGuardadaEmCampoDeOutroNomeOfereceOsDoisAcessos) {
    qvor::test::PastaTemporaria pasta;
    ASSERT_EQ(Gera(pasta, Modulo(R"({"name": "TXMLA_t", "children": [
        {"name": "Legislacao", "kind": "list", "class": "TXMLB_t", "field": "FLegislacaoA"}]},
        {"name": "TXMLB_t", "children": []})")),
              0)
        << Le(pasta.Caminho() / "erro.txt");
    auto h = Le(pasta.Caminho() / "saida/teste/Modulo.h");
    for (const char* esperado : {"TXMLB_tList FLegislacaoA() const;", "TXMLB_tList Legislacao() const;"})
        EXPECT_NE(h.find(esperado), std::string::npos) << esperado;
    auto cpp = Le(pasta.Caminho() / "saida/teste/Modulo.cpp");
    EXPECT_NE(cpp.find("TXMLA_t::FLegislacaoA() const { return TXMLB_tList(qvor::xml::TXMLNode(no_), \"Legislacao\"); }"),
              std::string::npos)
        << cpp;
    EXPECT_NE(cpp.find("TXMLA_t::Legislacao() const { return FLegislacaoA(); }"), std::string::npos) << cpp;
    EXPECT_NE(cpp.find("{\"Legislacao\", \"TXMLB_t\"}"), std::string::npos) << cpp;  // registered under its tag

    // A field is refused on a text child, when it takes the name Text, and when it equals the name
    // of another child, since both would generate the method Y.
    EsperaRecusas({
        R"({"name": "TXMLA_t", "children": [{"name": "X", "kind": "text", "field": "FX"}]})",
        R"({"name": "TXMLA_t", "children": [{"name": "X", "kind": "list", "class": "TXMLA_t", "field": "Text"}]})",
        R"({"name": "TXMLA_t", "children": [{"name": "X", "kind": "list", "class": "TXMLA_t", "field": "Y"},
            {"name": "Y", "kind": "text"}]})",
    });
}

// The options of the older bid layouts: the lookup by qualified or local name, list items created exactly as
// named, the 64-bit integer and the lists of signed integers. Without the options the calls stay as before.
TEST(GeradorDeBindings, CorrespondenciaItensExatosInteiro64EListaDeInteiros) {
    const std::string classes =
        R"({"name": "TXMLA_t", "children": [{"name": "ns3:Codigo", "kind": "integer64"},
            {"name": "Julgamento", "kind": "complex", "class": "TXMLB_t"},
            {"name": "Lote", "kind": "list", "class": "TXMLB_t"},
            {"name": "Outros", "kind": "integerlist", "list": "TXMLIntList"},
            {"name": "Ensaios", "kind": "integerlist", "list": "TXMLIntList"},
            {"name": "CPF", "kind": "textlist", "list": "TXMLCPF4_tList"}]},
           {"name": "TXMLB_t", "children": []})";
    // Ends with a comma so that further options, or the classes key directly, can be appended. Two
    // children share TXMLIntList in the classes above, which is accepted because both are of kind
    // integerlist and the alias has one meaning.
    const std::string cabeca =
        R"({"module": "Modulo", "namespace": "qvor::teste::Modulo", "integerRead": "strict", "unprefixed": "parent", )";
    qvor::test::PastaTemporaria pasta;
    ASSERT_EQ(Gera(pasta, cabeca + R"("match": "qualifiedOrLocal", "listItems": "exact", "classes": [)" + classes + "]}"), 0)
        << Le(pasta.Caminho() / "erro.txt");
    auto h = Le(pasta.Caminho() / "saida/teste/Modulo.h");
    for (const char* esperado :
         {"std::int64_t Codigo() const;", "void SetCodigo(std::int64_t valor) const;",
          "using TXMLIntList = qvor::xml::TXMLIntegerCollection;", "TXMLIntList Outros() const;",
          "TXMLIntList Ensaios() const;", "using IXMLIntList = TXMLIntList;"})
        EXPECT_NE(h.find(esperado), std::string::npos) << esperado;
    EXPECT_EQ(h.find("SetOutros("), std::string::npos);
    auto cpp = Le(pasta.Caminho() / "saida/teste/Modulo.cpp");
    // With exact list items the tag goes to the collection as written, while the complex child
    // Julgamento still takes its parent's prefix. The qualified-or-local lookup is passed for
    // single children and not for lists.
    for (const char* esperado :
         {"ReadInteger64(\"ns3:Codigo\", qvor::xml::LeituraInteiro::Estrita, qvor::xml::Correspondencia::QualificadoOuLocal)",
          "WriteInteger64(\"ns3:Codigo\", valor, qvor::xml::Correspondencia::QualificadoOuLocal)",
          "ChildNode(qvor::xml::NomeComPrefixoDoPai(qvor::xml::TXMLNode(no_), \"Julgamento\"), "
          "qvor::xml::Correspondencia::QualificadoOuLocal)",
          "TXMLB_tList(qvor::xml::TXMLNode(no_), \"Lote\")", "TXMLIntList(qvor::xml::TXMLNode(no_), \"Outros\")",
          "TXMLCPF4_tList(qvor::xml::TXMLNode(no_), \"CPF\")"})
        EXPECT_NE(cpp.find(esperado), std::string::npos) << esperado << "\n" << cpp;

    // The defaults: qualified lookup, items by the parent-prefix rule of the other children.
    qvor::test::PastaTemporaria padrao;
    ASSERT_EQ(Gera(padrao, cabeca + R"("classes": [)" + classes + "]}"), 0) << Le(padrao.Caminho() / "erro.txt");
    auto cppPadrao = Le(padrao.Caminho() / "saida/teste/Modulo.cpp");
    // The same classes without the two options: no lookup argument appears anywhere, and the list
    // tag Outros is now wrapped in the parent-prefix call that the unprefixed option asks for.
    EXPECT_EQ(cppPadrao.find("Correspondencia"), std::string::npos) << cppPadrao;
    EXPECT_NE(cppPadrao.find("TXMLIntList(qvor::xml::TXMLNode(no_), qvor::xml::NomeComPrefixoDoPai(qvor::xml::TXMLNode(no_), \"Outros\"))"),
              std::string::npos)
        << cppPadrao;

    // Both option keys are known but their values are not, so an unknown value stops the generator
    // instead of falling back to the default.
    for (const char* opcao : {R"("match": "local", )", R"("listItems": "bare", )"}) {
        qvor::test::PastaTemporaria recusa;
        EXPECT_NE(Gera(recusa, cabeca + opcao + R"("classes": [)" + classes + "]}"), 0) << opcao;
    }
    // A list of integers must name its alias, cannot share it with a text list, and accepts no
    // integerRead, unlike a single integer child.
    EsperaRecusas({
        R"({"name": "TXMLA_t", "children": [{"name": "X", "kind": "integerlist"}]})",
        R"({"name": "TXMLA_t", "children": [{"name": "X", "kind": "integerlist", "list": "TXMLL_tList"},
            {"name": "Y", "kind": "textlist", "list": "TXMLL_tList"}]})",
        R"({"name": "TXMLA_t", "children": [{"name": "X", "kind": "integerlist", "list": "TXMLL_tList",
            "integerRead": "lenient"}]})",
    });
}
