// The preparation of an imported document on its parsed tree, side by side with the line rewrite of earlier
// versions: the same document for the files the line rewrite handles, and the right one for the files it
// broke (one line, descriptor on the root's line, a root name inside a comment, an empty namespace
// declaration written in a text, UTF-16, a namespace base with markup characters). Also the Portuguese
// texts of the data layer's and the parser's messages.
#include <gtest/gtest.h>

#include <libxml/tree.h>

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "import/PreparaArquivo.h"
#include "import/UCarregaXMLEntidade.h"
#include "platform/xml/Documento.h"
#include "platform/xml/LeituraSegura.h"
#include "shell/messages/TraducaoErrosDados.h"

using namespace qvor;
using namespace qvor::importacao;
namespace fs = std::filesystem;

namespace {

const std::string kBase = "https://tribunal.example";

std::string Le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Nome(const xmlNode* n) {
    std::string r = n->ns && n->ns->prefix ? std::string(reinterpret_cast<const char*>(n->ns->prefix)) + ":" : "";
    return r + reinterpret_cast<const char*>(n->name);
}

// The document as its reader sees it: elements with their namespace, attributes, namespace declarations,
// texts that are not only blanks, comments. The blanks a line layout adds between tags do not count.
void Canonico(const xmlNode* n, std::string& r) {
    for (; n; n = n->next) {
        switch (n->type) {
            case XML_ELEMENT_NODE: {
                r += "<" + Nome(n) + "{" + (n->ns && n->ns->href ? reinterpret_cast<const char*>(n->ns->href) : "") + "}";
                for (const xmlNs* d = n->nsDef; d; d = d->next)
                    r += " ns:" + std::string(d->prefix ? reinterpret_cast<const char*>(d->prefix) : "") + "=" +
                         reinterpret_cast<const char*>(d->href);
                for (const xmlAttr* a = n->properties; a; a = a->next) {
                    xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
                    r += std::string(" ") + reinterpret_cast<const char*>(a->name) + "=" + (v ? reinterpret_cast<const char*>(v) : "");
                    xmlFree(v);
                }
                r += ">";
                Canonico(n->children, r);
                r += "</>";
                break;
            }
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE: {
                const std::string t = n->content ? reinterpret_cast<const char*>(n->content) : "";
                if (t.find_first_not_of(" \t\r\n") != std::string::npos) r += "[" + t + "]";
                break;
            }
            case XML_COMMENT_NODE: r += "<!--" + std::string(n->content ? reinterpret_cast<const char*>(n->content) : "") + "-->"; break;
            default: break;
        }
    }
}

std::string Canonico(const xml::TXMLDocument& d) {
    std::string r;
    Canonico(xmlDocGetRootElement(d.Raw()), r);
    return r;
}

// The line rewrite of earlier versions: normalised when unmarked, then cleaned, then parsed.
std::optional<std::string> PelaLinha(const std::string& bytes) {
    std::string copia = TemMarcaBresanto(LinhasDoTexto(bytes)) ? bytes : NormalizaCopia(bytes, 2026, kBase);
    copia = LimpaCopia(copia);
    try {
        return Canonico(xml::LerDocumentoExterno(copia));
    } catch (const xml::ErroLeituraXML&) {
        return std::nullopt;
    }
}

std::string PelaArvore(const std::string& bytes) {
    const auto c = PreparaCopia(bytes, 2026, kBase);
    EXPECT_TRUE(c.documento) << c.motivo;
    if (!c.documento) return {};
    // the prepared text is the same document again
    EXPECT_EQ(Canonico(xml::LerDocumentoExterno(c.texto)), Canonico(*c.documento));
    return Canonico(*c.documento);
}

// Today's fixtures and a few layouts written by hand, by name.
std::vector<std::pair<std::string, std::string>> Casos() {
    std::vector<fs::path> arquivos;
    for (const char* pasta : {"fixtures/importacao_entidades", "monthly/xml/fixtures/golden", "monthly/contabeis/fixtures/golden"})
        for (const auto& e : fs::directory_iterator(fs::path(QVOR_TESTS_DIR) / pasta))
            if (e.is_regular_file()) {
                const std::string ext = e.path().extension().string();
                if (ext == ".XML" || ext == ".xml") arquivos.push_back(e.path());
            }
    std::sort(arquivos.begin(), arquivos.end());
    // a few layouts of today's fixtures written by hand
    const std::string raiz = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    const std::vector<std::pair<std::string, std::string>> escritos = {
        {"tag espalhada", raiz + "<DetalheMovimentoMensal_14 xmlns=\"velho\"\n  xmlns:gen=\"velho\"\n  xsi:schemaLocation=\"velho x.xsd\"\n"
                                  "  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n<gen:Mes>14</gen:Mes>\n"
                                  "<Conta xmlns=\"\"><b xmlns=\"\"/></Conta>\n<a>M&M &amp; C</a>\n</DetalheMovimentoMensal_14>\n"},
        {"marcado", "<?xml version=\"1.0\"?>\n<!--\n  gerado\n  BRESANTO\n-->\n<CadastrosContabeis xmlns:gen=\"g\">\n<gen:Nome>x</gen:Nome>\n"
                    "</CadastrosContabeis>\n"},
        {"outra raiz", raiz + "<Outro a=\"1\">\n<b>2</b>\n</Outro>\n"},
        {"sufixo", raiz + "<BalanceteContabilGeral_13 versao=\"2\">\n<gen:Mes xmlns:gen=\"g\">13</gen:Mes>\n</BalanceteContabilGeral_13>\n"},
    };
    EXPECT_GE(arquivos.size(), 8u);
    std::vector<std::pair<std::string, std::string>> casos = escritos;
    for (const auto& a : arquivos) casos.emplace_back(a.filename().string(), Le(a));
    return casos;
}

TEST(PreparaDocumento, TheWellFormedFixturesGiveTheDocumentOfTheLineRewrite) {
    for (const auto& [nome, bytes] : Casos()) {
        SCOPED_TRACE(nome);
        const auto antigo = PelaLinha(bytes);
        ASSERT_TRUE(antigo);
        EXPECT_EQ(PelaArvore(bytes), *antigo);
    }
}

TEST(PreparaDocumento, TheFilesTheLineRewriteBrokeComeOutRight) {
    const std::string decl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    const std::string descritor = "<Descritor><gen:AnoExercicio>2026</gen:AnoExercicio><gen:Entidade>12</gen:Entidade></Descritor>";
    const std::string registros = "<ListaCadastros><CodigoAplicacao><NomeCodigoAplicacao>A</NomeCodigoAplicacao></CodigoAplicacao></ListaCadastros>";
    // the document every layout below must give
    const std::string esperado =
        PelaArvore(decl + "\n<CadastrosContabeis xmlns:gen=\"x\">\n" + descritor + "\n" + registros + "\n</CadastrosContabeis>\n");
    ASSERT_NE(esperado.find("[12]"), std::string::npos);
    struct Caso {
        const char* nome;
        std::string bytes;
        bool linhaFalha;  // the line rewrite refuses it (else it loses or changes content)
    };
    const std::vector<Caso> casos = {
        {"uma linha", decl + "<CadastrosContabeis xmlns:gen=\"x\">" + descritor + registros + "</CadastrosContabeis>", true},
        {"descritor na linha da raiz", decl + "\n<CadastrosContabeis xmlns:gen=\"x\">" + descritor + "\n" + registros + "\n</CadastrosContabeis>\n",
         false},
        {"raiz num comentário", decl + "\n<!-- cópia de <CadastrosContabeis antigo -->\n<CadastrosContabeis xmlns:gen=\"x\">\n" + descritor +
                                    "\n" + registros + "\n</CadastrosContabeis>\n",
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string novo = PelaArvore(c.bytes);
        EXPECT_EQ(novo, esperado);
        const auto antigo = PelaLinha(c.bytes);
        if (c.linhaFalha) EXPECT_FALSE(antigo);
        else EXPECT_NE(antigo.value_or(""), esperado);
    }
    // an empty declaration written inside a text stays there; the declarations go
    const std::string texto = PelaArvore(decl + "\n<CadastrosContabeis>\n<Conta xmlns=\"\"><a>x xmlns=\"\" y</a></Conta>\n</CadastrosContabeis>\n");
    EXPECT_NE(texto.find("[x xmlns=\"\" y]"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("ns:="), texto.find("ns:=" + kBase));  // no empty default declaration is left
    EXPECT_NE(PelaLinha(decl + "\n<CadastrosContabeis>\n<a>x xmlns=\"\" y</a>\n</CadastrosContabeis>\n").value_or("").find("[x y]"),
              std::string::npos);
}

TEST(PreparaDocumento, UnicodeFilesAndABaseWithMarkupCharacters) {
    // UTF-16 with its byte-order mark, both orders
    const std::u16string texto = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<CadastrosContabeis>\r\n<a>Jo\u00e3o \U0001F600</a>\r\n</CadastrosContabeis>\r\n";
    for (bool le : {true, false}) {
        std::string bytes = le ? "\xFF\xFE" : "\xFE\xFF";
        for (char16_t c : texto) {
            const char a = static_cast<char>(c & 0xFF), b = static_cast<char>(c >> 8);
            bytes += le ? std::string{a, b} : std::string{b, a};
        }
        const auto c = PreparaCopia(bytes, 2026, kBase);
        ASSERT_TRUE(c.documento) << c.motivo;
        EXPECT_NE(Canonico(*c.documento).find("[João \xF0\x9F\x98\x80]"), std::string::npos);
        EXPECT_NE(c.texto.find("João"), std::string::npos);
    }
    // a base holding quotes, "<" and "&": the root's declarations stay well formed (those characters percent-encoded)
    const auto c = PreparaCopia("<CadastrosContabeis><a/></CadastrosContabeis>", 2026, "https://t.example/a\"b<c&d");
    ASSERT_TRUE(c.documento) << c.motivo;
    const auto d = xml::LerDocumentoExterno(c.texto);
    EXPECT_EQ(Canonico(d), Canonico(*c.documento));
    EXPECT_NE(Canonico(d).find("{https://t.example/a%22b%3Cc%26d/murave/xml/cadastroscontabeis}"), std::string::npos) << Canonico(d);
    // a document that is not well formed: its fault in Portuguese, with its line
    const auto ruim = PreparaCopia("<?xml version=\"1.0\"?>\n<CadastrosContabeis>\n<a>\n", 2026, kBase);
    EXPECT_FALSE(ruim.documento);
    EXPECT_GE(ruim.linha, 3);
    EXPECT_EQ(ruim.motivo.find("Premature"), std::string::npos) << ruim.motivo;
    EXPECT_NE(ruim.motivo.find("fim inesperado"), std::string::npos) << ruim.motivo;
}

TEST(PreparaDocumento, AHundredKilobyteFileOfTheShapesThatWereSlowComesOutWhole) {
    // a root tag spread over 50,000 lines, 10,000 empty declarations on one line, one long text (their time
    // is measured by the import bench)
    const std::string espalhada = "<CadastrosContabeis\n" + std::string(50000, '\n') + "><a>1</a></CadastrosContabeis>";
    std::string vazias = "<CadastrosContabeis>";
    for (int i = 0; i < 10000; ++i) vazias += "<a xmlns=\"\"/>";
    vazias += "</CadastrosContabeis>";
    const std::string linha = "<CadastrosContabeis><a>" + std::string(100000, 'x') + "</a></CadastrosContabeis>";
    for (const std::string* t : std::vector<const std::string*>{&espalhada, &vazias, &linha}) {
        const auto c = PreparaCopia(*t, 2026, kBase);
        ASSERT_TRUE(c.documento) << c.motivo;
        EXPECT_NE(c.texto.find("<CadastrosContabeis xmlns=\"" + kBase + "/murave/xml/cadastroscontabeis\""), std::string::npos);
        EXPECT_EQ(c.texto.find("xmlns=\"\""), std::string::npos);
    }
    EXPECT_NE(PelaArvore(linha).find("[" + std::string(100000, 'x') + "]"), std::string::npos);
}

TEST(PreparaDocumento, TheMemoShowsTheBeginningOfALargeCopy) {
    const std::string pequeno = "<a>ç</a>";
    EXPECT_EQ(TextoDoMemo(pequeno), pequeno);
    std::string grande;
    while (grande.size() < 5u * 1024 * 1024) grande += "<linha>çãé</linha>\n";
    const std::string m = TextoDoMemo(grande);
    EXPECT_LT(m.size(), 4u * 1024 * 1024 + 200);
    EXPECT_NE(m.find("só o início é mostrado"), std::string::npos);
    EXPECT_EQ(m.find("\n... (arquivo"), m.rfind("</linha>") + 8);
    // a copy that holds only the document's beginning says so, with the file's size
    EXPECT_NE(TextoDoMemo(pequeno, false, 300u * 1024 * 1024).find("(arquivo de 300 MB: só o início"), std::string::npos);
    // the prepared text of a large document stops at its limit, on a whole character
    std::string doc = "<CadastrosContabeis>";
    while (doc.size() < kMaximoTextoCopia + 1000) doc += "<a>çççç</a>";
    doc += "</CadastrosContabeis>";
    const auto c = PreparaCopia(doc, 2026, kBase);
    ASSERT_TRUE(c.documento);
    EXPECT_FALSE(c.textoCompleto);
    EXPECT_LE(c.texto.size(), kMaximoTextoCopia);
    EXPECT_GT(c.texto.size(), kMaximoTextoCopia - 8);
    const QByteArray bytes(c.texto.data(), static_cast<qsizetype>(c.texto.size()));
    EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes);  // ends on a whole character
}

TEST(TraducaoErrosDados, TheDataLayersAndTheParsersTextsInPortuguese) {
    struct Caso {
        const char* ingles;
        const char* portugues;
    } casos[] = {
        {"QRB: Field 'TIPO': text of 300 characters exceeds 2", "o campo TIPO aceita no máximo 2 caracteres e o valor tem 300"},
        {"Field 'X' must have a value", "o campo X precisa ser informado"},
        {"'1e999' is not a valid floating point value", "'1e999' não é um número válido"},
        {"'3.0' is not a valid integer value", "'3.0' não é um número inteiro válido"},
        {"99999999999 is not a valid integer value", "99999999999 está fora da faixa dos números inteiros"},
        {"Premature end of data in tag a line 3\n", "fim inesperado do arquivo dentro da tag a (linha 3)"},
        {"Opening and ending tag mismatch: a line 7 and b", "a tag de abertura a (linha 7) não combina com a de fechamento b"},
        {"Namespace prefix gen on Nome is not defined", "prefixo de namespace gen não declarado (elemento Nome)"},
        {"Extra content at the end of the document", "há conteúdo depois do fim do documento"},
        {"Attribute a redefined", "o atributo a aparece duas vezes"},
        {"Attribute without value: x mandates value for attribute b", "falta o valor do atributo b"},
        {"Texto já em português", "Texto já em português"},
    };
    for (const auto& c : casos) EXPECT_EQ(shell::TraduzErroDados(c.ingles), c.portugues) << c.ingles;
}

}  // namespace

TEST(PreparaDocumento, APieceByPieceCopyShowsWhatTheWholeTreeShows) {
    auto casos = Casos();
    casos.emplace_back("mal formado", "<?xml version=\"1.0\"?>\n<CadastrosContabeis>\n<a>\n");
    casos.emplace_back("UTF-16", std::string("\xFF\xFE<\0a\0>\0&\0<\0/\0a\0>\0", 20));
    for (const auto& [nome, bytes] : casos) {
        SCOPED_TRACE(nome);
        const auto arvore = PreparaCopia(bytes, 2026, kBase);
        const auto partes = PreparaCopiaEmPartes(std::string(bytes), 2026, kBase);
        EXPECT_FALSE(partes.documento);
        EXPECT_EQ(partes.marcado, arvore.marcado);
        EXPECT_EQ(partes.texto, arvore.texto);
        EXPECT_EQ(partes.textoCompleto, arvore.textoCompleto);
        EXPECT_EQ(static_cast<bool>(partes.emPartes), static_cast<bool>(arvore.documento));
        EXPECT_EQ(partes.linha, arvore.linha);
        EXPECT_EQ(partes.coluna, arvore.coluna);
        EXPECT_EQ(partes.motivo, arvore.motivo);
        if (partes.emPartes) {
            EXPECT_EQ(partes.emPartes->marcado, arvore.marcado);
        }
    }
    // a document larger than the memo: the beginning the whole tree shows, without the end tags of the
    // elements still open there (the blanks between records are dropped, so that beginning is short)
    for (const std::string& branco : {std::string(), std::string(300, ' ')}) {
        SCOPED_TRACE(branco.size());
        std::string doc = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<DetalheMovimentoMensal_Antigo x=\"1\">\n<ContasCorrentes>\n";
        for (int i = 0; doc.size() < kMaximoTextoCopia + 1024 * 1024; ++i)
            doc += "<Registro xmlns=\"\"><Conta>" + std::to_string(i) + "</Conta><Nome>A\xE7\xE3o &amp; M&M</Nome></Registro>" + branco + "\n";
        doc += "</ContasCorrentes>\n</DetalheMovimentoMensal_Antigo>\n";
        const auto arvore = PreparaCopia(doc, 2026, kBase);
        const auto partes = PreparaCopiaEmPartes(std::string(doc), 2026, kBase);
        ASSERT_TRUE(arvore.documento);
        ASSERT_TRUE(partes.emPartes);
        EXPECT_FALSE(partes.textoCompleto);
        EXPECT_LE(partes.texto.size(), kMaximoTextoCopia);
        EXPECT_EQ(arvore.texto.compare(0, partes.texto.size(), partes.texto), 0);
        EXPECT_EQ(partes.texto.find("</ContasCorrentes>"), std::string::npos);
        EXPECT_EQ(partes.texto.find("</DetalheMovimentoMensal"), std::string::npos);
        if (branco.empty()) {
            EXPECT_GT(partes.texto.size(), kMaximoTextoCopia - 8);  // cut at the limit, as the whole tree's
        } else {
            EXPECT_GT(partes.texto.size(), 100u * 1024);
            EXPECT_EQ(partes.texto.back(), '\n');  // whole lines, an open element's end tag not among them
        }
        EXPECT_NE(partes.texto.find("<DetalheMovimentoMensal xmlns=\"" + kBase + "/murave/xml/dadoscontabeis\""), std::string::npos);
        EXPECT_NE(partes.texto.find("<Nome>Ação &amp; MEM</Nome>"), std::string::npos);
        EXPECT_TRUE(partes.emPartes->convertido);
        EXPECT_EQ(partes.emPartes->texto.find("M&M"), std::string::npos);
        EXPECT_NE(partes.emPartes->texto.find("Ação &amp; MEM"), std::string::npos);
    }
}

// Past the memo's beginning the piece-by-piece copy only checks the text: a fault there is found where the
// whole tree finds it, with the same reason, and a good end is accepted as the whole tree accepts it.
TEST(PreparaDocumento, PastTheMemoAPieceByPieceCopyFindsWhatTheWholeTreeFinds) {
    std::string inicio = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<DetalheMovimentoMensal xmlns:gen=\"g\">\n<ContasCorrentes>\n";
    for (int i = 0; inicio.size() < kMaximoTextoCopia + 64 * 1024; ++i)
        inicio += "<Registro><Conta>" + std::to_string(i) + "</Conta><Nome>A\xE7\xE3o</Nome></Registro>\n";
    const std::string fim = "</ContasCorrentes>\n</DetalheMovimentoMensal>\n";
    struct Caso {
        const char* nome;
        std::string fim;
        bool bom;
    };
    const Caso casos[] = {
        {"bom", "<Registro><Conta>1</Conta></Registro>\n" + fim, true},
        {"comentário, instrução, CDATA e referências", "<!-- x --><?pi y?><Registro><Nome><![CDATA[<a>]]> &amp; &#231;</Nome></Registro>\n" + fim, true},
        {"prefixo não declarado", "<Registro><aux:Conta>1</aux:Conta></Registro>\n" + fim, true},
        {"tags trocadas", "<Registro><Conta>1</Nome></Registro>\n" + fim, false},
        {"entidade não declarada", "<Registro><Nome>&xpto;</Nome></Registro>\n" + fim, false},
        {"atributo repetido", "<Registro a=\"1\" a=\"2\"/>\n" + fim, false},
        {"sem o fim", "<Registro><Conta>1</Conta></Registro>\n</ContasCorrentes>\n", false},
        {"conteúdo depois do fim", "<Registro/>\n" + fim + "<Outro/>\n", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string doc = inicio + c.fim;
        const auto arvore = PreparaCopia(doc, 2026, kBase);
        const auto partes = PreparaCopiaEmPartes(std::string(doc), 2026, kBase);
        EXPECT_EQ(static_cast<bool>(arvore.documento), c.bom) << arvore.motivo;
        EXPECT_EQ(static_cast<bool>(partes.emPartes), c.bom) << partes.motivo;
        EXPECT_EQ(partes.linha, arvore.linha);
        EXPECT_EQ(partes.coluna, arvore.coluna);
        EXPECT_EQ(partes.motivo, arvore.motivo);
        if (c.bom) {
            EXPECT_FALSE(partes.textoCompleto);
            EXPECT_EQ(arvore.texto.compare(0, partes.texto.size(), partes.texto), 0);
        }
    }
}
