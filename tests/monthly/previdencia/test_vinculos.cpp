// The binding rules of the investment-fund document units, one row per rule: what the row does to a fresh
// document, the names of the children of the element it looks at afterwards and the value it read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pension/xml/MURAVE_CADASTRO_FUNDOS_INVESTIMENTO_2026_A.h"
#include "pension/xml/MURAVE_FUNDOS_INVESTIMENTO_2026_A.h"
#include "platform/xml/Documento.h"

namespace C = qvor::pension::xml::MURAVE_CADASTRO_FUNDOS_INVESTIMENTO_2026_A;
namespace M = qvor::pension::xml::MURAVE_FUNDOS_INVESTIMENTO_2026_A;
using qvor::xml::TXMLDocument;
using qvor::xml::TXMLNode;

namespace {

using Nomes = std::vector<std::string>;

// Names come back in document order and without text or attributes, so comparing two lists checks
// presence, repetition and order of the children at once.
Nomes NomesDe(TXMLNode no) {
    Nomes r;
    for (auto f : no.ChildElements()) r.push_back(f.NodeName());
    return r;
}

// doc has to stay declared before raiz: members are initialised in declaration order, and the
// initialiser of raiz binds to doc.
struct Cadastro {
    TXMLDocument doc;
    C::TXMLCadastrosFundosInvestimento_t raiz{qvor::xml::GetDocBinding<C::TXMLCadastrosFundosInvestimento_t>(
        doc, "CadastrosFundosInvestimento")};
    // The result of Descritor() is dropped because the read itself matters: it adds the missing
    // element, so each row starts with Descritor as the first child of the root.
    Cadastro() {
        raiz.DeclareNamespace("", "http://tribunal.test/murave/xml/fundosinvestimento");
        raiz.DeclareNamespace("gen", "http://tribunal.test/murave/xml/generico");
        (void)raiz.Descritor();
    }
};

}  // namespace

TEST(VinculosFundos, RegrasDosVinculos) {
    struct Caso {
        const char* regra;
        std::function<std::string(Cadastro&, TXMLNode&)> acao;  // sets the element whose children are compared
        Nomes filhos;
        std::string lido;
    } casos[] = {
        {"ler um simples ausente acrescenta-o vazio no fim; a escrita depois preenche o mesmo",
         [](Cadastro& c, TXMLNode& alvo) {
             auto e = c.raiz.CadastroFundoInvestimento().Add();
             e.SetCodigo(101);
             // This read fixes the place of Observacao between Codigo and Enquadramento. Without
             // it, SetObservacao would come after SetEnquadramento and the element would land
             // last.
             const std::string antes = e.Observacao();
             e.SetEnquadramento(405);
             e.SetObservacao("OBS");
             alvo = e;
             return "[" + antes + "]" + e.Observacao();
         },
         {"Codigo", "Observacao", "Enquadramento"}, "[]OBS"},
        {"Insert(0) fica antes do primeiro item, depois dos irmãos anteriores",
         [](Cadastro& c, TXMLNode& alvo) {
             auto lista = c.raiz.CadastroFundoInvestimento();
             lista.Add().SetCodigo(1);
             lista.Add().SetCodigo(2);
             // The three items have the same tag, so the child names cannot tell them apart. The
             // codes do: 1 and 2 are added, 3 goes in at position 0, and reading by position gives
             // "312".
             lista.Insert(0).SetCodigo(3);
             alvo = c.raiz;
             return std::to_string(lista.Items(0).Codigo()) + std::to_string(lista.Items(1).Codigo()) +
                    std::to_string(lista.Items(2).Codigo());
         },
         {"Descritor", "CadastroFundoInvestimento", "CadastroFundoInvestimento", "CadastroFundoInvestimento"}, "312"},
        {"gen:AnoExercicio vazio ou com letras lê 0, com os dígitos do ano lê o ano",
         [](Cadastro& c, TXMLNode& alvo) {
             auto d = c.raiz.Descritor();
             // The first read finds no element and leaves an empty one. Both WriteText calls then
             // reuse it, which is why a single gen:AnoExercicio is expected.
             const int vazio = d.AnoExercicio();
             d.WriteText("gen:AnoExercicio", "ABCD");
             const int letras = d.AnoExercicio();
             d.WriteText("gen:AnoExercicio", "2026");
             alvo = d;
             return std::to_string(vazio) + "," + std::to_string(letras) + "," + std::to_string(d.AnoExercicio());
         },
         {"gen:AnoExercicio"}, "0,0,2026"},
        {"Codigo vazio (sem sinal) falha com o erro de conversão; um texto vazio lê vazio",
         [](Cadastro& c, TXMLNode& alvo) {
             auto e = c.raiz.AlteracaoCadastroFundoInvestimento().Add();
             // alvo is taken before the reads below add their children, yet the expected names
             // include them: the node refers to the element and is not a snapshot.
             alvo = e;
             std::string r = "[" + e.NomeFundo() + "]";
             try {
                 (void)e.Codigo();
             } catch (const qvor::xml::ErroConversao&) {
                 // Reached when the conversion error is thrown. The failed read has still added
                 // the empty Codigo, so it appears among the expected children.
                 r += "erro";
             }
             // Digits followed by a letter fail as a whole; the leading 12 is not taken as the
             // value.
             e.WriteText("Codigo", "12X");
             EXPECT_THROW((void)e.Codigo(), qvor::xml::ErroConversao);
             return r;
         },
         {"NomeFundo", "Codigo"}, "[]erro"},
        {"dois filhos de uma etiqueta: o acesso simples dá o primeiro, a coleção os dois",
         [](Cadastro& c, TXMLNode& alvo) {
             auto e = c.raiz.CadastroFundoInvestimento().Add();
             e.AddChild("Fundo").WriteText("NomeFundo", "PRIMEIRO");
             e.AddChild("Fundo").WriteText("NomeFundo", "SEGUNDO");
             // Added straight under the root and not through the collection, yet Count() gives 2,
             // because the collection covers the elements with its tag however they were made.
             c.raiz.AddChild("CadastroFundoInvestimento");
             alvo = e;
             return e.Fundo().NomeFundo() + "," + std::to_string(c.raiz.CadastroFundoInvestimento().Count());
         },
         {"Fundo", "Fundo"}, "PRIMEIRO,2"},
        {"o gestor CNPJ leva o atributo antes do número",
         [](Cadastro& c, TXMLNode& alvo) {
             auto g = c.raiz.CadastroFundoInvestimento().Add().Gestor();
             auto n = g.CNPJGestor();
             n.SetTipo("01");
             n.SetNumero("12345678000195");
             // Tipo is an attribute, so it is missing from the child names and gen:Numero stands
             // alone.
             alvo = n;
             return n.Tipo() + ":" + n.Numero();
         },
         {"gen:Numero"}, "01:12345678000195"},
    };
    for (auto& c : casos) {
        Cadastro d;
        TXMLNode alvo;
        // The action has to run before the names are compared, since it both edits the document
        // and assigns alvo.
        EXPECT_EQ(c.acao(d, alvo), c.lido) << c.regra;
        EXPECT_EQ(NomesDe(alvo), c.filhos) << c.regra;
    }
}

TEST(VinculosFundos, ColecaoNuncaIncluidaFicaAusenteEFilhoComplexoSoLidoSaiVazio) {
    TXMLDocument doc;
    auto raiz = qvor::xml::GetDocBinding<M::TXMLFundosInvestimento_t>(doc, "FundosInvestimento");
    raiz.DeclareNamespace("", "http://tribunal.test/murave/xml/fundosinvestimento");
    (void)raiz.Descritor();
    (void)raiz.ProGestao();
    // Counting adds no element, unlike the two reads above, which leave Descritor and ProGestao
    // behind.
    EXPECT_EQ(raiz.FundoInvestimento().Count(), 0u);
    EXPECT_EQ(NomesDe(raiz), (Nomes{"Descritor", "ProGestao"}));
    const std::string texto = doc.Texto();
    EXPECT_NE(texto.find("<ProGestao/>"), std::string::npos) << texto;
    // The root tag FundosInvestimento does not match this search, because its "s" breaks the
    // sequence; an opening or closing tag of an item would.
    EXPECT_EQ(texto.find("FundoInvestimento>"), std::string::npos) << texto;
    // The value kinds of the movement unit: lenient integers, strict unsigned values.
    auto pg = raiz.ProGestao();
    pg.WriteText("NivelProGestao", "x");
    EXPECT_EQ(pg.NivelProGestao(), 0);
    auto f = raiz.FundoInvestimento().Add();
    // 4000000000 is above 2147483647, the largest signed 32-bit value, so it survives the round
    // trip only as an unsigned number.
    f.SetQuantidadeCotistas(4000000000u);
    EXPECT_EQ(f.QuantidadeCotistas(), 4000000000u);
    EXPECT_THROW((void)f.Codigo(), qvor::xml::ErroConversao);
}
