/*
 * Feeds literal XML texts to the reader of outside documents, to the table that turns parser
 * messages into Portuguese reasons, and to the schema validator. LerDocumentoExterno throws
 * ErroLeituraXML on a refused text, while AnalisaTextoSeguro returns a ResultadoAnalise whose doc
 * is null and which carries the reason and line. EsquemaXML::Carregar throws ErroEsquema for a
 * refused schema, but its validation methods return findings, an empty list meaning a valid
 * document. Tests that need files write them to a PastaTemporaria before loading. Many reasons and
 * lines are compared exactly, so rewording a message or moving a newline in a literal breaks a
 * test.
 */
#include <gtest/gtest.h>

#include "platform/xml/Esquema.h"
#include "platform/xml/LeituraSegura.h"
#include "platform/xml/MotivosLeitura.h"

#include <libxml/tree.h>

#include <limits>
#include <optional>
#include "platform/xml/PastaTemporaria.h"

using namespace qvor::xml;
using qvor::test::PastaTemporaria;

// A document that declares entities or refers to one that is not predefined is refused with a clear
// message: nothing is fetched, nothing expanded, and no text silently goes missing.
TEST(LeituraSegura, EntidadesDeclaradasOuDesconhecidasSaoRecusadas) {
    PastaTemporaria pasta;
    // SEGREDO is written only to this file and DA-DTD only to the DTD below, so either word in an
    // error message would show that an outside file was opened and its text expanded.
    auto segredo = pasta.Grava("segredo.txt", "SEGREDO");
    auto dtd = pasta.Grava("externa.dtd", "<!ENTITY daDtd \"DA-DTD\">");
    struct Caso {
        // A std::string, not a literal pointer, because some texts are joined at run time with the
        // temporary folder's path.
        std::string texto;
        const char* trecho;  // part of the message
    };
    // The rows cover a general entity on a file, an external DTD whose entity is used in element
    // text and in an attribute, a parameter entity, a network address, and an entity built from
    // another one. For the nested pair the message names "a", the first one declared.
    const Caso casos[] = {
        {"<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + segredo.string() + "\">]><r><a>x&e;y</a></r>",
         "declara a entidade \"e\""},
        {"<!DOCTYPE r SYSTEM \"file://" + dtd.string() + "\"><r><a>x&daDtd;y</a></r>", "usa a entidade \"&daDtd;\""},
        {"<!DOCTYPE r SYSTEM \"file://" + dtd.string() + "\"><r><a v=\"x&daDtd;y\"/></r>", "&daDtd;"},
        {"<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + dtd.string() + "\"> %p;]><r><a>xy</a></r>",
         "declara a entidade \"p\""},
        {"<!DOCTYPE r [<!ENTITY e SYSTEM \"http://127.0.0.1:9/x\">]><r><a>x&e;y</a></r>", "declara a entidade"},
        {"<!DOCTYPE r [<!ENTITY a \"AAAA\"><!ENTITY b \"&a;&a;&a;&a;\">]><r><v>&b;</v></r>", "declara a entidade \"a\""},
        {"<r><a>x&e;y</a></r>", "e"},  // undeclared without any DTD: not well formed
    };
    for (const auto& c : casos) {
        try {
            LerDocumentoExterno(c.texto);
            // ADD_FAILURE notes the miss and lets the loop go on to the remaining cases; FAIL
            // would leave the test at the first one.
            ADD_FAILURE() << "aceito: " << c.texto;
        } catch (const ErroLeituraXML& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("Documento XML inválido"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.trecho), std::string::npos) << msg;
            EXPECT_EQ(msg.find("SEGREDO"), std::string::npos) << msg;
            EXPECT_EQ(msg.find("DA-DTD"), std::string::npos) << msg;
        }
    }
    // The predefined entities, numeric references and a DOCTYPE without entities still read as always.
    auto doc = LerDocumentoExterno("<!DOCTYPE r><r a=\"&lt;&#65;&amp;\"><v>&quot;x&#x42;&apos;&gt;</v></r>");
    // Character 65 is A, so the value &lt;&#65;&amp; reads as the three characters <A&.
    EXPECT_EQ(doc.DocumentElement().Attribute("a"), "<A&");
    // Hexadecimal 42 is B, which makes the element text "xB'> once the named entities around it
    // are replaced.
    EXPECT_EQ(doc.DocumentElement().ReadText("v"), "\"xB'>");
}

// 20 000 characters declared once and referred to 5 000 times in an attribute (about 35 KB in all)
// would grow into 100 MB when the attribute is read: refused at once, by the reader and by the schema
// validation alike.
TEST(LeituraSegura, ExpansaoDeEntidadesNaoCresce) {
    std::string texto = "<!DOCTYPE r [<!ENTITY a \"" + std::string(20000, 'A') + "\">]><r v=\"";
    for (int i = 0; i < 5000; ++i) texto += "&a;";
    // The element refers to the entity as well, so the text holds references both in an attribute
    // and in content.
    texto += "\"><t>&a;</t></r>";
    EXPECT_THROW(LerDocumentoExterno(texto), ErroLeituraXML);

    PastaTemporaria pasta;
    // The schema accepts r with an optional attribute v and one t, which is the shape of the text
    // above. The entity declaration is therefore the only thing left to report, and exactly one
    // finding is expected.
    pasta.Grava("r.xsd",
                "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"r\"><xs:complexType>"
                "<xs:sequence><xs:element name=\"t\" type=\"xs:string\"/></xs:sequence>"
                "<xs:attribute name=\"v\" type=\"xs:string\"/></xs:complexType></xs:element></xs:schema>");
    auto esquema = EsquemaXML::Carregar(pasta.Caminho(), "r.xsd");
    // Unlike the reader, the validator does not throw for this text: the refusal comes back as a
    // finding with a message and a line.
    auto achados = esquema.ValidarTexto(texto);
    ASSERT_EQ(achados.size(), 1u);
    EXPECT_NE(achados[0].mensagem.find("declara a entidade \"a\""), std::string::npos) << achados[0].mensagem;
    EXPECT_EQ(achados[0].linha, 1);
    // The same schema object goes on working after a refused text, and a predefined entity is no
    // reason for refusal.
    EXPECT_TRUE(esquema.ValidarTexto("<r v=\"x\"><t>&lt;y</t></r>").empty());
}

// Checks that a text labelled ISO-8859-1 is read as Windows-1252. In ISO-8859-1 the bytes 0x80 to
// 0x9F are control codes; here 0x80 must give the euro sign and 0x93 and 0x94 the curly quotes.
// 0xE7 and 0xE3 are the same letters in both encodings.
TEST(LeituraSegura, Iso88591ComBytesWindows1252) {
    // A \x escape takes in every hexadecimal digit that follows it, so the character after each
    // escape here must not be one: a blank, a backslash, o, x and < all end it.
    std::string bytes = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><a>A\x80 \xE7\xE3o \x93x\x94</a></r>";
    auto doc = LerDocumentoExterno(bytes);
    EXPECT_EQ(doc.DocumentElement().ReadText("a"), "A\u20AC \u00E7\u00E3o \u201Cx\u201D");
}

TEST(LeituraSegura, DocumentoMalFormadoDizLinha) {
    try {
        LerDocumentoExterno("<r>\n<a>\n</b>\n</r>");
        FAIL();
    } catch (const ErroLeituraXML& e) {
        EXPECT_EQ(e.Linha(), 3);
        EXPECT_GT(e.Coluna(), 0);
    }
}

TEST(LeituraSegura, CaminhoDentroDaPasta) {
    PastaTemporaria pasta;
    pasta.Grava("sub/a.xsd", "x");
    EXPECT_TRUE(CaminhoDentroDaPasta((pasta.Caminho() / "sub/a.xsd").string(), pasta.Caminho()));
    EXPECT_TRUE(CaminhoDentroDaPasta("file://" + (pasta.Caminho() / "sub/a.xsd").string(), pasta.Caminho()));
    // The text begins with the folder's own path, yet sub/../../x.xsd resolves to one level above
    // it. A comparison of prefixes without resolving the dots would accept it.
    EXPECT_FALSE(CaminhoDentroDaPasta((pasta.Caminho() / "sub/../../x.xsd").string(), pasta.Caminho()));
    EXPECT_FALSE(CaminhoDentroDaPasta("http://exemplo.test/a.xsd", pasta.Caminho()));
    EXPECT_FALSE(CaminhoDentroDaPasta("/etc/passwd", pasta.Caminho()));
    // The folder does not count as lying inside itself.
    EXPECT_FALSE(CaminhoDentroDaPasta(pasta.Caminho().string(), pasta.Caminho()));
}

namespace {

// Declares only the type Par_t: A, an integer, and then B, a string. Being an xs:sequence it fixes
// the order, and the tests below get their schema faults by putting B first.
const char* kTipos = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:t" xmlns="urn:t" elementFormDefault="qualified">
  <xs:complexType name="Par_t"><xs:sequence>
    <xs:element name="A" type="xs:int"/><xs:element name="B" type="xs:string"/>
  </xs:sequence></xs:complexType>
</xs:schema>)";

// Declares Raiz as one or more Par of the included type. elementFormDefault is qualified, so the
// inner elements must be in urn:t as well. The mark %INC% is no valid location by itself;
// Principal fills it in.
const char* kPrincipal = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:t" xmlns="urn:t" elementFormDefault="qualified">
  <xs:include schemaLocation="%INC%"/>
  <xs:element name="Raiz"><xs:complexType><xs:sequence>
    <xs:element name="Par" type="Par_t" maxOccurs="unbounded"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)";

// Returns a copy of kPrincipal with the include location put in, leaving the constant untouched.
// Principal("tipos/par.xsd") yields schemaLocation="tipos/par.xsd".
std::string Principal(const std::string& inc) {
    std::string s = kPrincipal;
    // 5 is the length of the mark %INC%. If the mark were missing, find would return npos and
    // replace would throw std::out_of_range.
    s.replace(s.find("%INC%"), 5, inc);
    return s;
}

}  // namespace

TEST(Esquema, IncludeNaPastaCarregaEValidaComLinhaEColuna) {
    PastaTemporaria pasta;
    pasta.Grava("esquemas/tipos/par.xsd", kTipos);
    pasta.Grava("esquemas/principal.xsd", Principal("tipos/par.xsd"));
    // The include is written relative to principal.xsd, so tipos/par.xsd is looked up under
    // esquemas, the folder passed here.
    auto esquema = EsquemaXML::Carregar(pasta.Caminho() / "esquemas", "principal.xsd");

    EXPECT_TRUE(esquema.ValidarTexto("<Raiz xmlns=\"urn:t\"><Par><A>1</A><B>x</B></Par></Raiz>").empty());

    auto achados = esquema.ValidarTexto("<Raiz xmlns=\"urn:t\">\n  <Par><A>1</A><B>x</B></Par>\n  <Par>\n    <B>x</B>\n    <A>1</A>\n  </Par>\n</Raiz>");
    // The number of findings is left open here, since only the first one is examined.
    ASSERT_FALSE(achados.empty());
    EXPECT_EQ(achados[0].linha, 4);
    EXPECT_EQ(achados[0].coluna, 5);
    EXPECT_NE(achados[0].mensagem.find("B"), std::string::npos) << achados[0].mensagem;

    auto malFormado = esquema.ValidarTexto("<Raiz xmlns=\"urn:t\">\n<Par>\n</Raiz>");
    ASSERT_EQ(malFormado.size(), 1u);
    EXPECT_EQ(malFormado[0].linha, 3);
}

TEST(Esquema, IncludeForaDaPastaERecusado) {
    PastaTemporaria pasta;
    // The schema outside exists and has the same content as the one the earlier test loads, so the
    // refusals below come from where it lies and not from a missing or bad file.
    pasta.Grava("fora/par.xsd", kTipos);
    pasta.Grava("esquemas/principal.xsd", Principal("../fora/par.xsd"));
    EXPECT_THROW(EsquemaXML::Carregar(pasta.Caminho() / "esquemas", "principal.xsd"), ErroEsquema);
    // The name of the main schema is held to the folder too, not just the includes found in it.
    EXPECT_THROW(EsquemaXML::Carregar(pasta.Caminho() / "esquemas", "../fora/par.xsd"), ErroEsquema);

    pasta.Grava("esquemas/rede.xsd", Principal("http://127.0.0.1:9/par.xsd"));
    EXPECT_THROW(EsquemaXML::Carregar(pasta.Caminho() / "esquemas", "rede.xsd"), ErroEsquema);
}

TEST(Esquema, DocumentoEmMemoriaValidadoPeloTextoSerializado) {
    PastaTemporaria pasta;
    pasta.Grava("esquemas/tipos/par.xsd", kTipos);
    pasta.Grava("esquemas/principal.xsd", Principal("tipos/par.xsd"));
    auto esquema = EsquemaXML::Carregar(pasta.Caminho() / "esquemas", "principal.xsd");
    TXMLDocument doc;
    auto raiz = doc.CreateDocumentElement("Raiz", "urn:t");
    auto par = raiz.AddChild("Par");
    // B is written before A on purpose: the elements keep the order of the calls, which breaks the
    // sequence of Par_t.
    par.WriteText("B", "x");
    par.WriteInteger("A", 1);
    auto achados = esquema.Validar(doc);
    ASSERT_EQ(achados.size(), 1u);
    EXPECT_EQ(achados[0].linha, 4);  // declaration, Raiz, Par, then B out of order
}

// A document nested far deeper than any court document stops with a reading error, never a crash.
TEST(LeituraSegura, AninhamentoExcessivoEhErroDeLeitura) {
    std::string texto;
    const int niveis = 100000;
    // Each level takes three characters to open and four to close, so 100 000 levels need 700 000;
    // the 16 are slack.
    texto.reserve(niveis * 7 + 16);
    for (int i = 0; i < niveis; ++i) texto += "<a>";
    for (int i = 0; i < niveis; ++i) texto += "</a>";
    EXPECT_THROW(LerDocumentoExterno(texto), ErroLeituraXML);
    // The counterpart that must pass: r with 100 elements nested in it makes 101 levels.
    std::string raso = "<r>";
    for (int i = 0; i < 100; ++i) raso += "<a>";
    for (int i = 0; i < 100; ++i) raso += "</a>";
    raso += "</r>";
    EXPECT_NO_THROW(LerDocumentoExterno(raso));
}

// The parser's reasons reach every reader in Portuguese, from one table by its error code (what the text
// names kept); the cause of a halted parse is the fault that halted it, not what the parser said after it;
// content after the document's end, NUL bytes included, is refused; an undeclared prefix refuses the
// document only for a reader that holds it to the namespace rules.
TEST(LeituraSegura, OsMotivosDoLeitorEmPortugues) {
    // 300 opening tags with no closing one. The limit of 256 levels is passed before the text
    // ends, so the depth has to be the reason given and not the unexpected end.
    std::string fundo;
    for (int i = 0; i < 300; ++i) fundo += "<a>";
    // Ten bytes above the limit of 10 000 000 that the expected reason names.
    const std::string textoGrande = "<r>" + std::string(10000010, 'a') + "</r>";
    std::string atributos = "<r>\n<a";
    // Runs from x0 to x1000, that is 1001 attributes, one more than allowed. The names differ so
    // that no duplicate is reported instead.
    for (int i = 0; i <= 1000; ++i) atributos += " x" + std::to_string(i) + "=\"1\"";
    atributos += "/></r>";
    struct Caso {
        const char* nome;
        std::string texto;
        // Chooses the path that hands the text to the parser in pieces; some inputs appear once
        // for each path and must give the same reason.
        bool emPedacos;
        std::string motivo;  // the reason, whole
        int linha;
    };
    // The NUL bytes are appended as std::string(100, '\0') because a literal turned into a
    // std::string ends at its first NUL. The last two rows differ by one byte: C3 A7 C3 A3 is two
    // whole UTF-8 characters and gives a plain unexpected end, while C3 A7 C3 stops after a lead
    // byte and gives the reason about a cut file.
    const Caso casos[] = {
        {"entidade não declarada", "<r>&nbsp;</r>", false,
         "o documento usa a entidade \"&nbsp;\", que não é declarada; só são aceitas &amp; &lt; &gt; &quot; &apos; e referências numéricas", 1},
        {"referência a caractere proibido", "<r>&#1;</r>", false, "a referência numérica &#1; indica um caractere que o XML não permite", 1},
        {"caractere proibido", std::string("<r>\n a\x01z</r>"), false, "caractere inválido no texto: 1", 2},
        {"níveis demais", fundo, false, "o documento tem elementos aninhados em mais de 256 níveis, o máximo que o leitor de XML aceita", 1},
        {"texto grande demais", textoGrande, true, "o texto de um elemento passa de 10.000.000 bytes, o maior que o leitor de XML aceita", 1},
        {"atributos demais, em pedaços", atributos, true, "um elemento tem mais de 1000 atributos; documentos assim não são aceitos", 2},
        {"bytes nulos depois do fim", std::string("<r/>\n") + std::string(100, '\0'), false,
         "há conteúdo depois do fim do documento (bytes nulos)", 2},
        {"bytes nulos depois do fim, em pedaços", std::string("<r/>\n") + std::string(100, '\0'), true,
         "há conteúdo depois do fim do documento (bytes nulos)", 2},
        {"texto depois do fim", "<r/>x", false, "há conteúdo depois do fim do documento", 1},
        {"tags trocadas", "<r>\n<a></b></r>", false, "a tag de abertura a não combina com a de fechamento b", 2},
        {"fim inesperado", "<r>\n<a>", false, "fim inesperado do arquivo dentro da tag a (linha 2)", 2},
        {"fim depois de um caractere inteiro", "<r>\n<a>a\xC3\xA7\xC3\xA3", false, "fim inesperado do arquivo dentro da tag a (linha 2)", 2},
        {"fim no meio de um caractere", "<r>\n<a>a\xC3\xA7\xC3", false,
         "o arquivo termina no meio de um caractere (os seus últimos bytes são só o começo de um caractere UTF-8): ele parece cortado", 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        GanchosAnalise g;
        g.emPedacos = c.emPedacos;
        const int opcoes = OpcoesLeituraExterna(false);
        // The hooks are passed only for the reading in pieces; the other cases use the call
        // without them.
        ResultadoAnalise r = c.emPedacos ? AnalisaTextoSeguro(c.texto, opcoes, nullptr, nullptr, &g)
                                         : AnalisaTextoSeguro(c.texto, opcoes, nullptr, nullptr);
        EXPECT_EQ(r.doc, nullptr);
        // A tree returned against expectation belongs to the caller, so it is released here before
        // the test goes on comparing.
        if (r.doc) xmlFreeDoc(r.doc);
        EXPECT_EQ(r.mensagem, c.motivo);
        EXPECT_EQ(r.linha, c.linha);
        // LerDocumentoExterno takes no hooks, so only the cases read whole are repeated through
        // it. Its message wraps the reason in more text, hence find and not equality.
        if (!c.emPedacos) {
            try {
                LerDocumentoExterno(c.texto);
                ADD_FAILURE() << "aceito";
            } catch (const ErroLeituraXML& e) {
                EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
            }
        }
    }
    // an unknown fault keeps a Portuguese head, the parser's text after it
    EXPECT_EQ(MotivoLeitura(99999, 1, "Something new\n"), "o documento XML não está bem formado (Something new)");
    // Code 5 alone yields the reason, even with no parser text to go with it.
    EXPECT_EQ(MotivoLeitura(5, 1, ""), "há conteúdo depois do fim do documento");

    const std::string prefixo = "<r>\n<gen:a>1</gen:a></r>";
    EXPECT_NO_THROW(LerDocumentoExterno(prefixo));
    try {
        LerDocumentoExternoComNamespaces(prefixo);
        ADD_FAILURE() << "aceito";
    } catch (const ErroLeituraXML& e) {
        EXPECT_EQ(e.Linha(), 2);
        EXPECT_NE(std::string(e.what()).find("prefixo de namespace gen não declarado (elemento a)"), std::string::npos) << e.what();
    }
}

// A closing tag that does not match an opening tag far above it names the opening tag's line, whatever the
// digits of the two lines; the line is left out only when it is the line the fault is told at.
TEST(LeituraSegura, ATagTrocadaDizALinhaDaAbertura) {
    struct Caso {
        const char* texto;
        int linhaDoErro;
        const char* motivo;
    };
    const Caso casos[] = {
        {"Opening and ending tag mismatch: a line 2 and b", 153, "a tag de abertura a (linha 2) não combina com a de fechamento b"},
        {"Opening and ending tag mismatch: a line 2 and b", 12, "a tag de abertura a (linha 2) não combina com a de fechamento b"},
        {"Opening and ending tag mismatch: X line 9 and Y\n", 1234567, "a tag de abertura X (linha 9) não combina com a de fechamento Y"},
        {"Opening and ending tag mismatch: a line 2 and b", 2, "a tag de abertura a não combina com a de fechamento b"},
        {"Opening and ending tag mismatch: a line 12 and b", 2, "a tag de abertura a (linha 12) não combina com a de fechamento b"},
        {"Opening and ending tag mismatch: a line 153 and b", 153, "a tag de abertura a não combina com a de fechamento b"},
        {"Opening and ending tag mismatch: a and b", 153, "a tag de abertura a não combina com a de fechamento b"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " / " + std::to_string(c.linhaDoErro));
        // Declared outside the macro so that the value assigned inside EXPECT_NO_THROW is still
        // there for the comparison.
        std::optional<std::string> r;
        EXPECT_NO_THROW(r = TraduzTextoLeitura(c.texto, c.linhaDoErro));
        // An empty result shows up as "(nenhum)" in the failure text, where reading the optional
        // directly would be invalid.
        EXPECT_EQ(r.value_or("(nenhum)"), c.motivo);
    }
    // the parse of such a document: <a> on line 2, </b> on line 153
    std::string texto = "<r>\n<a>\n";
    for (int i = 3; i < 153; ++i) texto += "<v>1</v>\n";
    texto += "</b>\n</r>\n";
    ResultadoAnalise r;
    ASSERT_NO_THROW(r = AnalisaTextoSeguro(texto, OpcoesLeituraExterna(false), nullptr, nullptr));
    EXPECT_EQ(r.doc, nullptr);
    EXPECT_EQ(r.linha, 153);
    EXPECT_EQ(r.mensagem, "a tag de abertura a (linha 2) não combina com a de fechamento b");
    // every reader of outside documents (a service's answer among them) gets the reading error, nothing else
    EXPECT_THROW(LerDocumentoExterno(texto, "resposta SOAP"), ErroLeituraXML);
}

// The table of the parser's reasons never throws, whatever text it is given: every text it knows cut at each
// length, followed by garbage, with numbers of any size, at any line.
TEST(LeituraSegura, ATabelaDosMotivosNuncaLanca) {
    // Parser messages in their English wording, names and numbers included. The loops cut each one
    // at every length, so a pattern is also met with its tail missing.
    const std::string cabecas[] = {
        "Opening and ending tag mismatch: a line 2 and b", "Specification mandates value for attribute a",
        "Entity 'nbsp' not defined", "xmlParseCharRef: invalid xmlChar value 1", "Excessive depth in document: 256 use XML_PARSE_HUGE option",
        "xmlSAX2Characters: huge text node", "AttValue length too long", "Comment too big found", "internal error: Huge input lookup",
        "Char 0x0 out of allowed range", "Namespace prefix foo for bar on a is not defined", "Namespace prefix gen on a is not defined",
        "Failed to parse QName 'gen:a:'", "Namespaced Attribute k in 'urn:x' redefined", "xmlns:p: Empty XML namespace is not allowed",
        "xmlns:p: 'not a uri' is not a valid URI", "xmlns: 'x y' is not a valid URI", "colons are forbidden from PI names 'a:b'",
        "xml namespace prefix mapped to wrong URI", "Attribute b redefined", "Premature end of data in tag a line 2",
        "Couldn't find end of Start Tag r line 1", "Unsupported encoding foo", "PCDATA invalid Char value 1",
        "Extra content at the end of the document", "Document is empty", "internal error: detected an error in element content",
    };
    // Endings that could mislead a search for names and numbers: a number too long for any integer
    // type, a negative one, lone quotes and separators. The last but one is built with an explicit
    // length of 3 because it begins with a NUL, and its other bytes are not valid UTF-8.
    const std::string lixo[] = {"", " line ", " line 99999999999999999999999999", " and ", " on ", " for ", " is not defined",
                                "' not defined", "'", ":", " redefined", " in '", std::string("\0\xff\xc3", 3), " line -1 and "};
    // Zero, negative lines and both ends of int are included, so arithmetic or conversion on the
    // line is tried at its limits.
    const int linhas[] = {0, 1, 2, 9, 10, 153, 99999, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    const int codigos[] = {0, 1, 2, 4, 5, 76, 77, 201, 99999, -3};
    // Counts pairs of text and line, to show that the loops really ran. Each cut gives 14 endings
    // times 10 lines, or 140 pairs.
    std::size_t vistos = 0;
    for (const auto& cabeca : cabecas)
        for (std::size_t corte = 0; corte <= cabeca.size(); ++corte)
            for (const auto& fim : lixo) {
                // The cut runs from 0, which leaves the ending alone, to the full length, which
                // keeps the whole message.
                const std::string texto = cabeca.substr(0, corte) + fim;
                for (const int linha : linhas) {
                    EXPECT_NO_THROW((void)TraduzTextoLeitura(texto, linha)) << texto << " / " << linha;
                    for (const int codigo : codigos)
                        EXPECT_NO_THROW((void)MotivoLeitura(codigo, 1, texto, linha)) << texto << " / " << linha;
                    ++vistos;
                }
            }
    EXPECT_GT(vistos, 10000u);
}

// Every fault of the namespace rules refuses the document in a schema's validation, of the whole tree and
// read as a stream alike, with its Portuguese reason.
TEST(Esquema, CadaFaltaDasRegrasDeNamespaceRecusaNaArvoreENoFluxo) {
    PastaTemporaria pasta;
    // The schema takes any children and attributes of r and skips checking them, so only the
    // namespace rules can raise a finding in the cases below.
    pasta.Grava("r.xsd",
                "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"r\"><xs:complexType>"
                "<xs:sequence><xs:any processContents=\"skip\" minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence>"
                "<xs:anyAttribute processContents=\"skip\"/></xs:complexType></xs:element></xs:schema>");
    const auto esquema = EsquemaXML::Carregar(pasta.Caminho(), "r.xsd");
    struct Caso {
        const char* texto;
        const char* motivo;
    };
    const Caso casos[] = {
        {"<r>\n<v xmlns:p=\"\"/></r>", "a declaração xmlns:p=\"\" liga o prefixo a um namespace vazio, o que as regras de namespace não permitem"},
        {"<r>\n<v xmlns:xml=\"urn:x\"/></r>", "o prefixo xml é ligado a outro namespace que o seu (http://www.w3.org/XML/1998/namespace)"},
        {"<r>\n<v xmlns:xmlns=\"urn:x\"/></r>", "o prefixo xmlns não pode ser declarado"},
        {"<r>\n<v xmlns:a=\"urn:x\" xmlns:b=\"urn:x\" a:k=\"1\" b:k=\"2\"/></r>",
         "o atributo k do namespace urn:x aparece duas vezes no mesmo elemento (com dois prefixos desse namespace)"},
        {"<r>\n<v foo:bar=\"1\"/></r>", "prefixo de namespace foo não declarado (atributo bar do elemento v)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // The tree and the stream must agree on both the reason and the line.
        for (const bool fluxo : {false, true}) {
            const auto achados = fluxo ? esquema.ValidarTextoEmFluxo(c.texto) : esquema.ValidarTexto(c.texto);
            ASSERT_FALSE(achados.empty()) << (fluxo ? "em fluxo" : "árvore");
            EXPECT_EQ(achados[0].mensagem, c.motivo) << (fluxo ? "em fluxo" : "árvore");
            EXPECT_EQ(achados[0].linha, 2);
        }
        EXPECT_THROW(LerDocumentoExternoComNamespaces(c.texto), ErroLeituraXML);
    }
    // The control case: a prefix that is declared and used once passes in both ways of reading.
    EXPECT_TRUE(esquema.ValidarTexto("<r>\n<v xmlns:p=\"urn:x\" p:k=\"1\"/></r>").empty());
    EXPECT_TRUE(esquema.ValidarTextoEmFluxo("<r>\n<v xmlns:p=\"urn:x\" p:k=\"1\"/></r>").empty());
}
