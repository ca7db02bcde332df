#include <gtest/gtest.h>

#include <algorithm>

#include "platform/xml/Documento.h"
#include "platform/xml/LeituraSegura.h"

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

TEST(NoXML, LeituraDeFilhoAusenteAnexaElementoVazio) {
    DocumentoTeste t;
    t.raiz.WriteText("A", "1");
    EXPECT_EQ(t.raiz.ReadText("gen:Municipio"), "");
    EXPECT_EQ(t.Nomes(t.raiz), (Nomes{"A", "gen:Municipio"}));
    EXPECT_EQ(t.raiz.ChildNode("gen:Municipio").NamespaceURI(), kGen);
}

TEST(NoXML, InteiroAusenteTolerante0EEstritoErroDeConversao) {
    DocumentoTeste t;
    EXPECT_EQ(t.raiz.ReadInteger("gen:Entidade", LeituraInteiro::Tolerante), 0);
    EXPECT_EQ(t.Nomes(t.raiz), (Nomes{"gen:Entidade"}));
    try {
        t.raiz.ReadInteger("gen:Ano", LeituraInteiro::Estrita);
        FAIL() << "sem erro de conversão";
    } catch (const ErroConversao& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
    EXPECT_EQ(t.Nomes(t.raiz), (Nomes{"gen:Entidade", "gen:Ano"}));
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

TEST(NoXML, EscritaRepetidaMantemUmElementoNoPrimeiroLugar) {
    DocumentoTeste t;
    t.raiz.WriteText("gen:AnoExercicio", "2025");
    t.raiz.WriteInteger("gen:Entidade", 1);
    t.raiz.WriteText("gen:AnoExercicio", "2026");
    EXPECT_EQ(t.Nomes(t.raiz), (Nomes{"gen:AnoExercicio", "gen:Entidade"}));
    EXPECT_EQ(t.raiz.ReadText("gen:AnoExercicio"), "2026");
}

TEST(NoXML, AddChildDeNomeExistenteAcrescentaSegundoElemento) {
    DocumentoTeste t;
    t.raiz.WriteText("Descritor", "primeiro");
    auto segundo = t.raiz.AddChild("Descritor");
    segundo.SetText("segundo");
    EXPECT_EQ(t.raiz.ChildElements("Descritor").size(), 2u);
    EXPECT_EQ(t.raiz.ReadText("Descritor"), "primeiro");
}

TEST(NoXML, InsertZeroFicaPrimeiroEAddPorUltimo) {
    struct Item : TXMLNode {
        using TXMLNode::TXMLNode;
    };
    DocumentoTeste t;
    t.raiz.AddChild("Descritor");
    TXMLNodeCollection<Item> lista(t.raiz, "MovimentoMensal");
    lista.Add().SetText("a");
    lista.Insert(0).SetText("b");
    lista.Add().SetText("c");
    EXPECT_EQ(t.Nomes(t.raiz), (Nomes{"MovimentoMensal", "Descritor", "MovimentoMensal", "MovimentoMensal"}));
    ASSERT_EQ(lista.Count(), 3u);
    EXPECT_EQ(lista.Items(0).Text(), "b");
    EXPECT_EQ(lista.Items(1).Text(), "a");
    EXPECT_EQ(lista.Items(2).Text(), "c");
    EXPECT_THROW(lista.Items(3), std::out_of_range);
    EXPECT_THROW(lista.Insert(9), std::out_of_range);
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
