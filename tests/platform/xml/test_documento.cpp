#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/xml/ColecaoTexto.h"
#include "platform/xml/Documento.h"
#include "platform/xml/LeituraSegura.h"

#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

using namespace qvor::xml;

namespace {

constexpr const char* kGen = "http://ns.test/murave/xml/generico";
constexpr const char* kPadrao = "http://ns.test/murave/xml/dadoscontabeis";

struct DocumentoTeste {
    TXMLDocument doc;
    TXMLNode raiz;
    DocumentoTeste() : raiz(doc.CreateDocumentElement("Raiz")) {
        raiz.DeclareNamespace("", kPadrao);
        raiz.DeclareNamespace("gen", kGen);
    }
    std::vector<std::string> Nomes(TXMLNode no) const {
        std::vector<std::string> r;
        for (auto f : no.ChildElements()) r.push_back(f.NodeName());
        return r;
    }
};

using Nomes = std::vector<std::string>;

}  // namespace

// The node rules every binding relies on, one row per rule: what the row does to a root holding one
// child "A", the root's children afterwards and the value the row read.
TEST(NoXML, RegrasDosNos) {
    struct Item : TXMLNode {
        using TXMLNode::TXMLNode;
    };
    struct Caso {
        const char* regra;
        std::function<std::string(DocumentoTeste&)> acao;
        Nomes filhos;
        std::string lido;
    } casos[] = {
        {"ler texto ausente anexa elemento vazio", [](DocumentoTeste& t) { return t.raiz.ReadText("gen:Municipio"); },
         {"A", "gen:Municipio"}, ""},
        {"ler inteiro ausente tolerante dá 0",
         [](DocumentoTeste& t) { return std::to_string(t.raiz.ReadInteger("gen:Entidade", LeituraInteiro::Tolerante)); },
         {"A", "gen:Entidade"}, "0"},
        {"ler inteiro ausente estrito dá erro de conversão",
         [](DocumentoTeste& t) {
             try {
                 t.raiz.ReadInteger("gen:Entidade", LeituraInteiro::Estrita);
                 return std::string("sem erro");
             } catch (const ErroConversao& e) {
                 return std::string(e.what());
             }
         },
         {"A", "gen:Entidade"}, "'' is not a valid integer value"},
        {"gravar duas vezes mantém um elemento no primeiro lugar com o último valor",
         [](DocumentoTeste& t) {
             t.raiz.WriteText("gen:Ano", "2025");
             t.raiz.WriteInteger("B", 1);
             t.raiz.WriteText("gen:Ano", "2026");
             return t.raiz.ReadText("gen:Ano");
         },
         {"A", "gen:Ano", "B"}, "2026"},
        {"AddChild de nome existente acrescenta outro; a leitura dá o primeiro",
         [](DocumentoTeste& t) {
             t.raiz.AddChild("A").SetText("segundo");
             return t.raiz.ReadText("A");
         },
         {"A", "A"}, "primeiro"},
        {"Insert(0) fica primeiro e Add por último",
         [](DocumentoTeste& t) {
             TXMLNodeCollection<Item> lista(t.raiz, "Item");
             lista.Insert(0).SetText("i");
             lista.Add().SetText("a");
             return lista.Items(0).Text() + lista.Items(1).Text() + std::to_string(lista.Count());
         },
         {"Item", "A", "Item"}, "ia2"},
        {"um nome que começa o de outro filho não é esse filho",
         [](DocumentoTeste& t) {
             t.raiz.WriteText("AB", "ab");
             t.raiz.WriteText("gen:Ano", "2026");
             t.raiz.WriteText("gen:An", "x");
             return t.raiz.ReadText("AB") + t.raiz.ReadText("gen:Ano") + t.raiz.ReadText("A");
         },
         {"A", "AB", "gen:Ano", "gen:An"}, "ab2026primeiro"},
        {"um nome que vai além do de outro filho não é esse filho",
         [](DocumentoTeste& t) {
             t.raiz.WriteText("gen:A", "g");
             t.raiz.WriteText("Ab", "ab");
             t.raiz.WriteText("Abc", "abc");
             return t.raiz.ReadText("Ab") + t.raiz.ReadText("A") + t.raiz.ReadText("gen:A");
         },
         {"A", "gen:A", "Ab", "Abc"}, "abprimeirog"},
        {"\"0012\" lê 12",
         [](DocumentoTeste& t) {
             t.raiz.WriteText("N", "0012");
             return std::to_string(t.raiz.ReadInteger("N", LeituraInteiro::Estrita));
         },
         {"A", "N"}, "12"},
        {"texto com marcação volta igual da leitura do texto gravado",
         [](DocumentoTeste& t) {
             t.raiz.WriteText("T", "A & B <c>");
             TXMLDocument lido = LerDocumentoExterno(t.doc.Texto());
             return lido.DocumentElement().ReadText("T");
         },
         {"A", "T"}, "A & B <c>"},
    };
    for (const auto& c : casos) {
        DocumentoTeste t;
        t.raiz.WriteText("A", "primeiro");
        EXPECT_EQ(c.acao(t), c.lido) << c.regra;
        EXPECT_EQ(t.Nomes(t.raiz), c.filhos) << c.regra;
    }
}

TEST(NoXML, ConversaoDeInteiros) {
    struct Caso {
        const char* texto;
        std::optional<int> valor;
    } casos[] = {
        {"0012", 12}, {"-5", -5}, {"+7", 7}, {" 8", 8}, {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"", std::nullopt}, {"12a", std::nullopt}, {"9 ", std::nullopt},
        {"1.5", std::nullopt}, {"2147483648", std::nullopt}, {"-", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : casos) {
        DocumentoTeste t;
        t.raiz.WriteText("N", c.texto);
        EXPECT_EQ(t.raiz.ReadInteger("N", LeituraInteiro::Tolerante), c.valor.value_or(0)) << c.texto;
        if (c.valor) {
            EXPECT_EQ(t.raiz.ReadInteger("N", LeituraInteiro::Estrita), *c.valor) << c.texto;
        } else {
            try {
                t.raiz.ReadInteger("N", LeituraInteiro::Estrita);
                ADD_FAILURE() << c.texto;
            } catch (const ErroConversao& e) {
                EXPECT_EQ(e.what(), "'" + std::string(c.texto) + "' is not a valid integer value");
            }
        }
    }
}

// Unsigned children and value lists: a 64-bit read keeping the low 32 bits; no value raises the error.
TEST(NoXML, ConversaoDeSemSinalEListaDeSemSinal) {
    struct Caso {
        const char* texto;
        std::optional<std::uint32_t> valor;
    } casos[] = {
        {"0", 0u}, {"4294967295", 4294967295u}, {"4294967296", 0u}, {"4294967297", 1u}, {"-1", 4294967295u},
        {" 42", 42u}, {"9223372036854775807", 4294967295u}, {"9223372036854775808", std::nullopt},
        {"-9223372036854775808", 0u}, {"", std::nullopt}, {"1a", std::nullopt}, {"1.0", std::nullopt},
    };
    for (const auto& c : casos) {
        DocumentoTeste t;
        t.raiz.WriteText("N", c.texto);
        if (c.valor) {
            EXPECT_EQ(t.raiz.ReadUnsigned("N"), *c.valor) << c.texto;
        } else {
            EXPECT_THROW(t.raiz.ReadUnsigned("N"), ErroConversao) << c.texto;
        }
    }
    DocumentoTeste t;
    t.raiz.WriteUnsigned("C", 4000000000u);
    EXPECT_EQ(t.raiz.ReadText("C"), "4000000000");
    t.raiz.AddChild("Outro");
    TXMLUnsignedCollection lista(t.raiz, "NumeroParcela");
    lista.Add(2);
    lista.Add(3);
    lista.Insert(0, 1);  // before the first child of the owner
    EXPECT_EQ(t.Nomes(t.raiz), (Nomes{"NumeroParcela", "C", "Outro", "NumeroParcela", "NumeroParcela"}));
    ASSERT_EQ(lista.Count(), 3u);
    EXPECT_EQ(lista.Items(0), 1u);
    EXPECT_EQ(lista.Items(2), 3u);
    EXPECT_THROW(lista.Items(3), std::out_of_range);
    t.raiz.AddChild("NumeroParcela");
    EXPECT_THROW(lista.Items(3), ErroConversao);

    // Counting the items: before the item at the index, after the last one at Count, at the end when empty.
    DocumentoTeste u;
    u.raiz.WriteText("A", "x");
    TXMLUnsignedCollection itens(u.raiz, "N", IndiceInsercao::Itens);
    itens.Insert(0, 5);  // no item yet: at the end, after "A"
    u.raiz.AddChild("Z");
    itens.Insert(1, 7);  // after the last item, before "Z"
    itens.Insert(0, 3);  // before the first item, after "A"
    EXPECT_EQ(u.Nomes(u.raiz), (Nomes{"A", "N", "N", "N", "Z"}));
    EXPECT_EQ(itens.Items(0) * 100 + itens.Items(1) * 10 + itens.Items(2), 357u);
    EXPECT_THROW(itens.Insert(4, 9), std::out_of_range);
}

TEST(NoXML, TextoComMarcacaoIdaEVolta) {
    DocumentoTeste t;
    t.raiz.WriteText("Nome", "A & B <c> &amp; \"d\"");
    t.raiz.ChildNode("gen:CNPJ").SetAttribute("Tipo", "x<&\"y");
    auto texto = t.doc.Texto();
    EXPECT_NE(texto.find("A &amp; B &lt;c&gt; &amp;amp;"), std::string::npos) << texto;
    auto lido = LerDocumentoExterno(texto);
    auto raiz = lido.DocumentElement();
    EXPECT_EQ(raiz.ReadText("Nome"), "A & B <c> &amp; \"d\"");
    EXPECT_EQ(raiz.ChildNode("gen:CNPJ").Attribute("Tipo"), "x<&\"y");
    EXPECT_EQ(raiz.ChildNode("gen:CNPJ").NamespaceURI(), kGen);
}

// A text of any length is kept whole (a short one inside its own node): read back, replaced by another of any
// length, extended and copied by the library, and written out as it was set.
TEST(NoXML, TextoDeQualquerTamanhoLidoTrocadoEstendidoECopiado) {
    const std::vector<std::string> textos{"",
                                          "D",
                                          std::string(14, '7') + "&",
                                          "S\xC3\xA3o Paulo-SP/1",  // 15 bytes, one letter of two
                                          std::string(15, 'x'),
                                          std::string(16, 'y'),
                                          "Pagto <NF> & \"a\xC3\xA7\xC3\xA3o\" n\xC2\xBA 1",
                                          std::string(300, 'z')};
    const auto* mais = reinterpret_cast<const xmlChar*>("+!");
    for (const auto& primeiro : textos)
        for (const auto& segundo : textos) {
            SCOPED_TRACE("\"" + primeiro + "\", then \"" + segundo + "\"");
            DocumentoTeste t;
            auto campo = t.raiz.AddChild("Campo");
            campo.SetText(primeiro);
            EXPECT_EQ(campo.Text(), primeiro);
            campo.SetText(segundo);
            ASSERT_EQ(campo.Text(), segundo);
            xmlNode* copia = xmlDocCopyNode(campo.Raw(), t.doc.Raw(), 1);
            ASSERT_NE(copia, nullptr);
            xmlAddChild(t.raiz.Raw(), copia);
            if (campo.Raw()->children) xmlNodeAddContentLen(campo.Raw()->children, mais, 2);
            const std::string estendido = segundo.empty() ? "" : segundo + "+!";
            EXPECT_EQ(campo.Text(), estendido);
            EXPECT_EQ(TXMLNode(copia).Text(), segundo);
            auto lido = LerDocumentoExterno(t.doc.Texto());
            const auto campos = lido.DocumentElement().ChildElements("Campo");
            ASSERT_EQ(campos.size(), 2u);
            EXPECT_EQ(campos[0].Text(), estendido);
            EXPECT_EQ(campos[1].Text(), segundo);
        }
}

TEST(NoXML, AtributosInteirosEAusentes) {
    DocumentoTeste t;
    auto no = t.raiz.ChildNode("Legislacao");
    EXPECT_FALSE(no.HasAttribute("Tipo"));
    EXPECT_EQ(no.Attribute("Tipo"), "");
    EXPECT_EQ(no.ReadAttributeInteger("Tipo", LeituraInteiro::Tolerante), 0);
    EXPECT_THROW(no.ReadAttributeInteger("Tipo", LeituraInteiro::Estrita), ErroConversao);
    no.WriteAttributeInteger("Tipo", 3);
    EXPECT_EQ(no.ReadAttributeInteger("Tipo", LeituraInteiro::Estrita), 3);
}

TEST(NoXML, LinhasDeclaracaoSozinhaEUmElementoPorLinhaSemNamespacesAbaixoDaRaiz) {
    DocumentoTeste t;
    auto d = t.raiz.AddChild("Descritor");
    d.WriteText("gen:AnoExercicio", "2026");
    d.ChildNode("gen:Vazio");
    auto linhas = t.doc.Linhas();
    ASSERT_EQ(linhas.size(), 7u);
    EXPECT_EQ(linhas[0], "<?xml version=\"1.0\"?>");
    EXPECT_EQ(linhas[1], std::string("<Raiz xmlns=\"") + kPadrao + "\" xmlns:gen=\"" + kGen + "\">");
    EXPECT_EQ(linhas[2], "  <Descritor>");
    EXPECT_EQ(linhas[3], "    <gen:AnoExercicio>2026</gen:AnoExercicio>");
    EXPECT_EQ(linhas[4], "    <gen:Vazio/>");
    EXPECT_EQ(linhas[5], "  </Descritor>");
    EXPECT_EQ(linhas[6], "</Raiz>");
}

TEST(NoXML, PrefixoNaoDeclaradoFicaNoNomeSemDeclaracao) {
    TXMLDocument doc;
    auto raiz = doc.CreateDocumentElement("Raiz");
    raiz.WriteText("aux:Numero", "1");
    EXPECT_EQ(raiz.ReadText("aux:Numero"), "1");
    EXPECT_EQ(raiz.ChildElements().size(), 1u);
    auto texto = doc.Texto();
    EXPECT_EQ(texto.find("xmlns"), std::string::npos) << texto;
}

TEST(NoXML, RegistroSelecionaPeloNomeLocal) {
    const RegistroFilho registros[] = {{"CNPJ", "TXMLCNPJ_t_gen"}, {"gen:CPF", "TXMLCPF_t_gen"}};
    EXPECT_TRUE(RegistroSeleciona(registros, "gen:CNPJ", "TXMLCNPJ_t_gen"));
    EXPECT_TRUE(RegistroSeleciona(registros, "CPF", "TXMLCPF_t_gen"));
    EXPECT_FALSE(RegistroSeleciona(registros, "gen:CNPJ", "TXMLCPF_t_gen"));
    EXPECT_FALSE(RegistroSeleciona(registros, "gen:Outro", "TXMLCNPJ_t_gen"));
}

namespace {

struct SaidaEmTexto : ISaidaTexto {
    std::string texto;
    void Escreve(std::string_view trecho) override { texto.append(trecho); }
};

// Builds a document with a list of `itens` items (each with nested children, markup, letters beyond ASCII and
// an attribute), a sibling before the list and, when asked, one after it; `ativa` is called once the list
// exists, `aposItem` with the list after each item is complete.
void MontaComLista(TXMLDocument& doc, int profundidade, int itens, bool irmaoDepois,
                   const std::function<void(TXMLNode)>& ativa, const std::function<void(TXMLNode)>& aposItem) {
    auto raiz = doc.CreateDocumentElement("Raiz");
    raiz.DeclareNamespace("", kPadrao);
    raiz.DeclareNamespace("gen", kGen);
    raiz.SetAttributeNS("xsi:schemaLocation", "http://www.w3.org/2001/XMLSchema-instance", "a b.XSD");
    raiz.ChildNode("Descritor").WriteText("gen:Ano", "2026");
    TXMLNode pai = raiz;
    for (int n = 1; n < profundidade; ++n) pai = pai.AddChild("Nivel" + std::to_string(n));
    auto lista = pai.AddChild("Lista");
    ativa(lista);
    for (int i = 0; i < itens; ++i) {
        auto item = lista.AddChild(i % 2 ? "ItemA" : "gen:ItemB");
        DescarregaAnteriores(item);
        item.WriteInteger("gen:Numero", i);
        item.ChildNode("Historico").SetText("Pagto <NF> & \"ação\" nº " + std::to_string(i));
        item.SetAttribute("id", "x<" + std::to_string(i));
        auto mov = item.ChildNode("Movimento");
        mov.WriteText("Saldo", "10,50");
        mov.ChildNode("Vazio");
        aposItem(lista);
    }
    if (irmaoDepois) raiz.ChildNode("Rodape").WriteText("Total", std::to_string(itens));
}

}  // namespace

TEST(NoXML, ListaGravadaAntecipadamenteDaOMesmoTextoEGuardaSoOUltimoItem) {
    struct Caso {
        int profundidade;
        int itens;
        bool irmaoDepois;
    };
    for (const Caso& c : {Caso{1, 0, false}, Caso{1, 1, false}, Caso{1, 2, true}, Caso{2, 7, false},
                          Caso{3, 5, true}, Caso{2, 1, true}}) {
        SCOPED_TRACE("profundidade " + std::to_string(c.profundidade) + ", itens " + std::to_string(c.itens));
        TXMLDocument inteiro;
        MontaComLista(inteiro, c.profundidade, c.itens, c.irmaoDepois, [](TXMLNode) {}, [](TXMLNode) {});

        TXMLDocument adiantado;
        SaidaEmTexto saida;
        std::size_t maximo = 0;
        MontaComLista(
            adiantado, c.profundidade, c.itens, c.irmaoDepois, [&](TXMLNode) { adiantado.IniciaDescarga(saida); },
            [&](TXMLNode lista) { maximo = std::max(maximo, lista.ChildElements().size()); });
        EXPECT_TRUE(adiantado.EmDescarga());
        adiantado.EscreveTexto(saida);
        EXPECT_EQ(saida.texto, inteiro.Texto());
        EXPECT_LE(maximo, 1u);  // the earlier items left the tree as the next one began

        SaidaEmTexto deUmaVez;
        inteiro.EscreveTexto(deUmaVez);
        EXPECT_EQ(deUmaVez.texto, inteiro.Texto());
    }
}

TEST(NoXML, ListaGravadaAntecipadamenteRecusaMudancaNaFrenteDaLista) {
    TXMLDocument doc;
    SaidaEmTexto saida;
    MontaComLista(doc, 2, 3, false, [&](TXMLNode) { doc.IniciaDescarga(saida); }, [](TXMLNode) {});
    doc.DocumentElement().ChildNode("Descritor").WriteText("gen:Mes", "01");  // in front of the items already written
    EXPECT_THROW(doc.EscreveTexto(saida), std::logic_error);
}

// A child written under one prefix is found again under another prefix of the same namespace, the URIs compared
// without regard to letter case; a child of another namespace or of another local name is not.
TEST(NoXML, FilhoEncontradoPeloNamespaceSemDiferencaDeCaixa) {
    struct Caso {
        const char* prefixo;
        const char* uri;
        const char* local;
        bool encontra;
    } casos[] = {
        {"e", "http://ns.test/murave/xml/empenho", "CodigoAjuste", true},
        {"e", "HTTP://NS.TEST/Murave/XML/Empenho", "CodigoAjuste", true},
        {"e", "http://ns.test/murave/xml/ajuste", "CodigoAjuste", false},
        {"e", "http://ns.test/murave/xml/empenho", "CodigoEmpenho", false},
        {"e", "http://ns.test/murave/xml/empenho ", "CodigoAjuste", false},
    };
    for (const Caso& c : casos) {
        TXMLDocument doc;
        auto raiz = doc.CreateDocumentElement("ns3:Empenho");
        raiz.DeclareNamespace("ns3", "http://ns.test/murave/xml/empenho");
        raiz.DeclareNamespace(c.prefixo, c.uri);
        raiz.WriteText(std::string(c.prefixo) + ":" + c.local, "7");
        EXPECT_EQ(raiz.ReadText("ns3:CodigoAjuste"), c.encontra ? "7" : "") << c.uri << " " << c.local;
        EXPECT_EQ(raiz.ChildElements().size(), c.encontra ? 1u : 2u) << c.uri << " " << c.local;
    }
}

namespace {

constexpr const char* kTag = "http://ns.test/murave/xml/tagcomum";
constexpr const char* kLic = "http://ns.test/murave/xml/licitacao1";

// A root bound under a prefixed name with no namespace of its own, the declarations made on it, as the bid
// documents do: the default namespace and ns3 are the same, ns1 another.
struct DocumentoPrefixado {
    TXMLDocument doc;
    TXMLNode raiz;
    DocumentoPrefixado() : raiz(doc.CreateDocumentElement("ns3:Raiz")) {
        raiz.DeclareNamespace("", kLic);
        raiz.DeclareNamespace("ns1", kTag);
        raiz.DeclareNamespace("ns3", kLic);
    }
};

}  // namespace

// The lookup by qualified or local name: each row creates `existente` under a fresh ns3 record, asks for
// `pedido` and tells whether the existing child was found (one child) or a new one appended (two).
TEST(NoXML, CorrespondenciaPorNomeQualificadoOuLocal) {
    struct Caso {
        const char* existente;
        const char* pedido;
        Correspondencia modo;
        std::vector<std::string> filhos;
    } casos[] = {
        {"Julgamento", "ns3:Julgamento", Correspondencia::QualificadoOuLocal, {"Julgamento"}},
        {"ns3:Julgamento", "Julgamento", Correspondencia::QualificadoOuLocal, {"ns3:Julgamento"}},
        {"ns3:Julgamento", "ns3:Julgamento", Correspondencia::QualificadoOuLocal, {"ns3:Julgamento"}},
        {"ns1:Julgamento", "ns3:Julgamento", Correspondencia::QualificadoOuLocal, {"ns1:Julgamento", "ns3:Julgamento"}},
        {"ns3:Julgamentos", "Julgamento", Correspondencia::QualificadoOuLocal, {"ns3:Julgamentos", "Julgamento"}},
        {"ns3:Julgamento", "Julgamento", Correspondencia::Qualificado, {"ns3:Julgamento", "Julgamento"}},
        {"Julgamento", "ns3:Julgamento", Correspondencia::Qualificado, {"Julgamento", "ns3:Julgamento"}},
    };
    for (const auto& c : casos) {
        DocumentoPrefixado t;
        auto registro = t.raiz.AddChild("ns3:Registro");
        registro.AddChild(c.existente).SetText("antes");
        auto achado = registro.ChildNode(c.pedido, c.modo);
        std::vector<std::string> nomes;
        for (auto f : registro.ChildElements()) nomes.push_back(f.NodeName());
        EXPECT_EQ(nomes, c.filhos) << c.existente << " / " << c.pedido;
        EXPECT_EQ(achado.Text(), c.filhos.size() == 1 ? "antes" : "") << c.existente << " / " << c.pedido;
    }

    // A bare name given the parent's prefix, asked twice, is one element in the parent's namespace; the
    // value accessors take the same way of matching.
    DocumentoPrefixado t;
    auto registro = t.raiz.AddChild("ns3:Registro");
    const auto nome = NomeComPrefixoDoPai(registro, "JulgamentoSemInversao");
    auto primeiro = registro.ChildNode(nome, Correspondencia::QualificadoOuLocal);
    EXPECT_EQ(primeiro.NodeName(), "ns3:JulgamentoSemInversao");
    EXPECT_EQ(primeiro.NamespaceURI(), kLic);
    EXPECT_EQ(registro.ChildNode("JulgamentoSemInversao", Correspondencia::QualificadoOuLocal), primeiro);
    registro.WriteText("Situacao", "bare", Correspondencia::QualificadoOuLocal);
    registro.WriteInteger("ns3:Situacao", 4, Correspondencia::QualificadoOuLocal);
    EXPECT_EQ(registro.ReadText("Situacao"), "4");
    EXPECT_EQ(registro.ChildElements().size(), 2u);
}

TEST(NoXML, InteiroDe64Bits) {
    struct Caso {
        const char* texto;
        std::optional<std::int64_t> valor;
    } casos[] = {
        {"3000000000", 3000000000LL}, {"-3000000000", -3000000000LL}, {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN}, {"9223372036854775808", std::nullopt}, {" 12", 12}, {"+1", 1},
        {"", std::nullopt}, {"1e3", std::nullopt}, {"-", std::nullopt},
    };
    for (const auto& c : casos) {
        DocumentoTeste t;
        t.raiz.WriteText("N", c.texto);
        EXPECT_EQ(t.raiz.ReadInteger64("N", LeituraInteiro::Tolerante), c.valor.value_or(0)) << c.texto;
        if (c.valor) {
            EXPECT_EQ(t.raiz.ReadInteger64("N", LeituraInteiro::Estrita), *c.valor) << c.texto;
        } else {
            EXPECT_THROW(t.raiz.ReadInteger64("N", LeituraInteiro::Estrita), ErroConversao) << c.texto;
        }
    }
    DocumentoTeste t;
    t.raiz.WriteInteger64("ns3:Codigo", 3000000000LL);
    t.raiz.WriteInteger64("Negativo", INT64_MIN);
    EXPECT_EQ(t.raiz.ReadText("ns3:Codigo"), "3000000000");
    EXPECT_EQ(t.raiz.ReadText("Negativo"), "-9223372036854775808");
    // the 32-bit read keeps its range
    EXPECT_THROW(t.raiz.ReadInteger("ns3:Codigo", LeituraInteiro::Estrita), ErroConversao);
}

// Signed 32-bit value lists: items bare as named under a prefixed owner, appended after every child the owner
// holds, counted by their own name, read strictly.
TEST(NoXML, ListaDeInteirosAnexaInsereELeEstritamente) {
    DocumentoPrefixado t;
    auto tipos = t.raiz.AddChild("ns3:TipoObra");
    TXMLIntegerCollection outros(tipos, "Outros");
    TXMLIntegerCollection ensaios(tipos, "Ensaios");
    EXPECT_EQ(outros.Count(), 0u);
    EXPECT_EQ(tipos.ChildElements().size(), 0u);  // an empty list writes nothing
    outros.Add(3);
    ensaios.Add(-7);
    outros.Add(2147483647);
    outros.Insert(0, -2147483647 - 1);
    std::vector<std::string> nomes;
    for (auto f : tipos.ChildElements()) nomes.push_back(f.NodeName() + "=" + f.Text());
    EXPECT_EQ(nomes, (std::vector<std::string>{"Outros=-2147483648", "Outros=3", "Ensaios=-7", "Outros=2147483647"}));
    EXPECT_EQ(tipos.ChildElements()[0].NamespaceURI(), kLic);  // bare, in the default namespace
    EXPECT_EQ(outros.Count(), 3u);
    EXPECT_EQ(ensaios.Count(), 1u);
    EXPECT_EQ(outros.Items(0), -2147483647 - 1);
    EXPECT_EQ(outros.Items(2), 2147483647);
    EXPECT_EQ(ensaios.Items(0), -7);
    EXPECT_THROW(outros.Items(3), std::out_of_range);
    tipos.AddChild("Outros");
    try {
        outros.Items(3);
        ADD_FAILURE() << "empty item read";
    } catch (const ErroConversao& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
    TXMLIntegerCollection porItem(tipos, "Ensaios", IndiceInsercao::Itens);
    porItem.Insert(1, 5);  // after the last item, not at the owner's end
    EXPECT_EQ(tipos.ChildElements()[3].NodeName() + tipos.ChildElements()[3].Text(), "Ensaios5");
}

// Empty elements as an opening and a closing tag, when the document asks for it, also in the text written ahead.
TEST(NoXML, ElementosVaziosAbertosQuandoPedido) {
    for (bool abertos : {false, true}) {
        DocumentoPrefixado t;
        t.doc.SetEmptyElementsOpen(abertos);
        SaidaEmTexto saida;
        t.doc.IniciaDescarga(saida);
        auto lista = t.raiz.AddChild("ns3:Lista");
        for (int i = 0; i < 2; ++i) {
            auto item = lista.AddChild("ns3:Item");
            DescarregaAnteriores(item);
            item.ChildNode("ns3:Socio");
        }
        t.raiz.ChildNode("Vazio");
        t.doc.EscreveTexto(saida);
        const std::string texto = t.doc.Texto();
        EXPECT_EQ(texto.find("<Vazio></Vazio>") != std::string::npos, abertos) << texto;
        EXPECT_EQ(texto.find("<Vazio/>") != std::string::npos, !abertos) << texto;
        const std::string socio = abertos ? "<ns3:Socio></ns3:Socio>" : "<ns3:Socio/>";
        // the item written ahead and the one still in the tree alike
        const auto primeiro = saida.texto.find(socio);
        ASSERT_NE(primeiro, std::string::npos) << saida.texto;
        EXPECT_NE(saida.texto.find(socio, primeiro + 1), std::string::npos) << saida.texto;
    }
}

namespace {

// One shape of a list item, built on the item; `adiantado`, where set, turns the whole document's text into
// what the items written ahead give (the library writes them alone so).
struct FormaItem {
    const char* nome;
    std::function<void(TXMLNode)> monta;
    std::function<std::string(std::string)> adiantado = nullptr;
};

const std::vector<FormaItem>& FormasItem() {
    static const std::vector<FormaItem> formas{
        {"markup and letters beyond ASCII in text and attributes' markup",
         [](TXMLNode item) {
             item.SetAttribute("id", "a<b>&\"c\"\n\t\r' z");
             item.SetAttribute("vazio", "");
             item.WriteText("Historico", "Pagto <NF> & \"ação\" nº 1\r\nlinha 'dois' > três €");
             item.WriteText("gen:Ano", "2026");
             item.ChildNode("Vazio");
             item.ChildNode("SemTexto").SetText("");
             auto mov = item.ChildNode("Movimento");
             mov.SetAttribute("gen", "1");
             mov.WriteText("Saldo", "10,50");
         }},
        {"nested past the deepest indentation",
         [](TXMLNode item) {
             TXMLNode n = item;
             for (int k = 0; k < 4; ++k) n = n.AddChild("N" + std::to_string(k));
             n.WriteText("Folha", "x");
             n.ChildNode("VaziaFunda");
         }},
        {"no children at all", [](TXMLNode) {}},
        // a letter beyond ASCII in an attribute of an item written ahead comes out as a character reference, in
        // the two items written ahead (the last one stays in the tree until the whole text)
        {"an attribute beyond ASCII", [](TXMLNode item) { item.SetAttribute("nome", "João"); },
         [](std::string t) {
             for (int k = 0; k < 2; ++k) t.replace(t.find("\"João\""), std::strlen("\"João\""), "\"Jo&#xE3;o\"");
             return t;
         }},
        {"a namespace declared on the item",
         [](TXMLNode item) {
             item.SetAttributeNS("xsi:type", "http://www.w3.org/2001/XMLSchema-instance", "T");
             item.WriteText("A", "1");
         }},
        {"a comment inside",
         [](TXMLNode item) {
             item.WriteText("A", "1");
             xmlAddChild(item.ChildNode("B").Raw(), xmlNewDocComment(item.Raw()->doc, reinterpret_cast<const xmlChar*>(" c ")));
         }},
        {"text beside elements",
         [](TXMLNode item) {
             item.WriteText("A", "1");
             xmlAddChild(item.Raw(), xmlNewDocText(item.Raw()->doc, reinterpret_cast<const xmlChar*>("solto & <")));
             item.WriteText("B", "2");
         }},
        {"text that is not escaped",
         [](TXMLNode item) {
             xmlNode* t = xmlNewDocText(item.Raw()->doc, reinterpret_cast<const xmlChar*>("a<b"));
             t->name = xmlStringTextNoenc;
             xmlAddChild(item.ChildNode("Cru").Raw(), t);
         }},
    };
    return formas;
}

// A document whose list, `profundidade` elements deep, holds three items of the shape (the first under a
// prefix); `ativa` runs once the list exists.
void MontaComForma(TXMLDocument& doc, const FormaItem& forma, int profundidade, const std::function<void(TXMLNode)>& ativa) {
    auto raiz = doc.CreateDocumentElement("Raiz");
    raiz.DeclareNamespace("", kPadrao);
    raiz.DeclareNamespace("gen", kGen);
    TXMLNode pai = raiz;
    for (int n = 1; n < profundidade; ++n) pai = pai.AddChild("Nivel");
    auto lista = pai.AddChild("Lista");
    ativa(lista);
    for (int i = 0; i < 3; ++i) {
        auto item = lista.AddChild(i == 0 ? "gen:Item" : "Item");
        DescarregaAnteriores(item);
        forma.monta(item);
    }
}

}  // namespace

namespace {

// The body as the library's formatted whole-document save writes it: the text the lines are split from.
std::string CorpoDaBiblioteca(const TXMLDocument& doc) {
    xmlBuffer* buf = xmlBufferCreate();
    xmlSaveCtxt* ctx = xmlSaveToBuffer(buf, "UTF-8",
                                       XML_SAVE_FORMAT | XML_SAVE_NO_DECL | (doc.EmptyElementsOpen() ? XML_SAVE_NO_EMPTY : 0));
    xmlSaveDoc(ctx, doc.Raw());
    xmlSaveClose(ctx);
    std::string corpo(reinterpret_cast<const char*>(xmlBufferContent(buf)), static_cast<std::size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    return corpo;
}

// The documents of other shapes than one list of items: what the root holds, and what stands beside it.
const std::vector<std::pair<const char*, std::function<void(TXMLDocument&)>>>& FormasDocumento() {
    static const std::vector<std::pair<const char*, std::function<void(TXMLDocument&)>>> formas{
        {"no root", [](TXMLDocument&) {}},
        {"an empty root", [](TXMLDocument& d) { d.CreateDocumentElement("Raiz"); }},
        {"a root holding text", [](TXMLDocument& d) { d.CreateDocumentElement("Raiz").SetText("a & b\nc"); }},
        {"a root holding text beside an element",
         [](TXMLDocument& d) {
             auto raiz = d.CreateDocumentElement("Raiz");
             raiz.WriteText("A", "1");
             xmlAddChild(raiz.Raw(), xmlNewDocText(d.Raw(), reinterpret_cast<const xmlChar*>("solto")));
         }},
        {"a comment beside the root",
         [](TXMLDocument& d) {
             d.CreateDocumentElement("Raiz").WriteText("A", "1");
             xmlAddPrevSibling(d.Raw()->children, xmlNewDocComment(d.Raw(), reinterpret_cast<const xmlChar*>(" c ")));
         }},
        {"a root with namespaces, an attribute beyond ASCII and an undeclared prefix below",
         [](TXMLDocument& d) {
             auto raiz = d.CreateDocumentElement("Raiz", kPadrao);
             raiz.DeclareNamespace("gen", kGen);
             raiz.SetAttributeNS("xsi:schemaLocation", "http://www.w3.org/2001/XMLSchema-instance", "a b.XSD");
             raiz.SetAttribute("nome", "Conceição <&> \"1\"");
             auto a = raiz.AddChild("gen:A");
             a.SetAttribute("cidade", "São Paulo");
             a.WriteText("aux:Numero", "1");
             a.WriteText("B", "linha\n\nentre linhas\r\n");
         }},
        {"many items, lines longer than a piece and text breaking lines",
         [](TXMLDocument& d) {
             auto lista = d.CreateDocumentElement("Raiz").AddChild("Lista");
             for (int i = 0; i < 3000; ++i) {
                 auto item = lista.AddChild("Item");
                 item.WriteInteger("Numero", i);
                 item.WriteText("Texto", std::string(i % 7 == 0 ? 70000 : 40, 'x') + "\n" + std::to_string(i) + "\n");
             }
         }},
    };
    return formas;
}

}  // namespace

// The lines, the text and the text handed over piece by piece are the library's whole-document text, byte for
// byte: for every shape of item at a shallow depth, at the deepest indentation and past it, and for documents of
// other shapes, with empty elements closed or open.
TEST(NoXML, TextoDoDocumentoEOQueABibliotecaEscreve) {
    std::vector<std::pair<std::string, std::function<void(TXMLDocument&)>>> casos;
    for (const FormaItem& forma : FormasItem())
        for (int profundidade : {1, 28, 33})
            casos.emplace_back(std::string(forma.nome) + ", profundidade " + std::to_string(profundidade),
                               [&forma, profundidade](TXMLDocument& d) { MontaComForma(d, forma, profundidade, [](TXMLNode) {}); });
    for (const auto& [nome, monta] : FormasDocumento()) casos.emplace_back(nome, monta);
    for (const auto& [nome, monta] : casos)
        for (bool abertos : {false, true}) {
            SCOPED_TRACE(nome + (abertos ? ", vazios abertos" : ""));
            TXMLDocument doc;
            doc.SetEmptyElementsOpen(abertos);
            monta(doc);
            const std::string corpo = CorpoDaBiblioteca(doc);
            std::vector<std::string> esperadas{"<?xml version=\"1.0\"?>"};
            for (std::size_t inicio = 0; inicio < corpo.size();) {
                const std::size_t fim = std::min(corpo.find('\n', inicio), corpo.size());
                esperadas.push_back(corpo.substr(inicio, fim - inicio));
                inicio = fim + 1;
            }
            EXPECT_EQ(doc.Linhas(), esperadas);
            SaidaEmTexto saida;
            doc.EscreveTexto(saida);
            EXPECT_EQ(saida.texto, "<?xml version=\"1.0\"?>\n" + corpo);
            EXPECT_EQ(doc.Texto(), "<?xml version=\"1.0\"?>\n" + corpo);
        }
}

// The items written ahead come out as the whole document's text gives them, for every shape an item can take
// (those the library alone writes among them), at a shallow and at the deepest indentation, with empty
// elements closed or open.
TEST(NoXML, ItensGravadosAntecipadamenteSaemComoNoTextoInteiroEmCadaForma) {
    for (const FormaItem& forma : FormasItem())
        for (int profundidade : {1, 28})
            for (bool abertos : {false, true}) {
                SCOPED_TRACE(std::string(forma.nome) + ", profundidade " + std::to_string(profundidade) +
                             (abertos ? ", vazios abertos" : ""));
                TXMLDocument inteiro;
                inteiro.SetEmptyElementsOpen(abertos);
                MontaComForma(inteiro, forma, profundidade, [](TXMLNode) {});
                TXMLDocument adiantado;
                adiantado.SetEmptyElementsOpen(abertos);
                SaidaEmTexto saida;
                MontaComForma(adiantado, forma, profundidade, [&](TXMLNode) { adiantado.IniciaDescarga(saida); });
                adiantado.EscreveTexto(saida);
                EXPECT_EQ(saida.texto, forma.adiantado ? forma.adiantado(inteiro.Texto()) : inteiro.Texto());
            }
}

// A document declared ISO-8859-1 becomes UTF-8 byte for byte: ASCII kept, 0x80 to 0x9F as Windows-1252, the
// rest as Latin-1, wherever a byte stands among the eight-byte runs the conversion copies whole.
TEST(NoXML, TextoIsoConvertidoParaUtf8EmQualquerPosicao) {
    const std::string declaracao = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    struct Caso {
        std::string latin1, utf8;
    };
    const Caso casos[] = {
        {"", ""},
        {"A\xE7\xE3o", "A\xC3\xA7\xC3\xA3o"},
        {"\x80", "\xE2\x82\xAC"},
        {"1234567\x93", "1234567\xE2\x80\x9C"},
        {"12345678\xE9", "12345678\xC3\xA9"},
        {"123456789\xFF" "abcdefghijklmnop", "123456789\xC3\xBF" "abcdefghijklmnop"},
        {"\x9F\xA0\x81", "\xC5\xB8\xC2\xA0\xC2\x81"},
    };
    for (const Caso& c : casos) {
        bool convertido = false;
        EXPECT_EQ(NormalizaCodificacao(declaracao + c.latin1, &convertido), declaracao + c.utf8) << c.latin1;
        EXPECT_TRUE(convertido);
    }
    bool convertido = true;
    EXPECT_EQ(NormalizaCodificacao("<a>\xE7</a>", &convertido), "<a>\xE7</a>");  // no declaration: unchanged
    EXPECT_FALSE(convertido);
}
