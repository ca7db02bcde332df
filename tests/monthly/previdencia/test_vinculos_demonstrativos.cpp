// The binding rules that set the pension statement and instalment units apart: the DRPR's lenient integer
// reads against the strict ones of the other three, the DRPR's two distinct classes of one content, the
// register's plain descriptor, and the movement unit's value collection of unsigned instalment numbers.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "pension/xml/MURAVE_CADASTRO_PARCELAMENTOS_RPPS_2021_A.h"
#include "pension/xml/MURAVE_DREI_2020_A.h"
#include "pension/xml/MURAVE_DRPR_2024_A.h"
#include "pension/xml/MURAVE_FUNDOS_INVESTIMENTO_2026_A.h"
#include "pension/xml/MURAVE_PARCELAMENTOS_RPPS_2021_A.h"
#include "platform/xml/Documento.h"

namespace R = qvor::pension::xml::MURAVE_DRPR_2024_A;
namespace E = qvor::pension::xml::MURAVE_DREI_2020_A;
namespace C = qvor::pension::xml::MURAVE_CADASTRO_PARCELAMENTOS_RPPS_2021_A;
namespace M = qvor::pension::xml::MURAVE_PARCELAMENTOS_RPPS_2021_A;
namespace F = qvor::pension::xml::MURAVE_FUNDOS_INVESTIMENTO_2026_A;
using qvor::xml::TXMLDocument;
using qvor::xml::TXMLNode;

namespace {

std::vector<std::string> NomesDe(TXMLNode no) {
    std::vector<std::string> r;
    for (auto f : no.ChildElements()) r.push_back(f.NodeName());
    return r;
}

template <class Raiz>
Raiz Documento(TXMLDocument& doc, const char* tag) {
    auto raiz = qvor::xml::GetDocBinding<Raiz>(doc, tag);
    raiz.DeclareNamespace("", "http://tribunal.test/murave/xml/demonstrativosprevidenciarios");
    raiz.DeclareNamespace("gen", "http://tribunal.test/murave/xml/generico");
    return raiz;
}

template <class Descritor>
constexpr bool TemMes = requires(const Descritor& d) { d.SetMesExercicio(1); };

// "gen:MesExercicio" read back from the text written into it, or "erro" for the conversion error.
template <class Descritor>
std::string LeMes(Descritor d, const char* texto) {
    d.WriteText("gen:MesExercicio", texto);
    try {
        return std::to_string(d.MesExercicio());
    } catch (const qvor::xml::ErroConversao&) {
        return "erro";
    }
}

// Two items after the descriptor, then an insert at position 0 and one at 2: positions count the items, so the
// first lands between the descriptor and the first item and the second before the last item.
template <class Raiz, class Lista>
std::vector<std::string> InsercoesEntreItens(const char* raizNome, Lista (Raiz::*lista)() const) {
    TXMLDocument doc;
    auto raiz = qvor::xml::GetDocBinding<Raiz>(doc, raizNome);
    raiz.Descritor();
    auto l = (raiz.*lista)();
    l.Add().SetText("a");
    l.Add().SetText("b");
    l.Insert(0).SetText("novo");
    l.Insert(2).SetText("meio");
    std::vector<std::string> r;
    for (const TXMLNode& f : raiz.ChildElements()) r.push_back(f.Text().empty() ? f.NodeName() : f.Text());
    return r;
}

TEST(VinculosDemonstrativos, InsertContaAPosicaoEntreOsItens) {
    const std::vector<std::string> esperado{"Descritor", "novo", "a", "meio", "b"};
    EXPECT_EQ(InsercoesEntreItens("CadastrodeParcelamentoscomRPPS",
                                  &C::TXMLCadastrodeParcelamentoscomRPPS_t::CadastrodeParcelamentocomRPPS),
              esperado);
    EXPECT_EQ(InsercoesEntreItens("ParcelamentoscomRPPS", &M::TXMLParcelamentoscomRPPS_t::ParcelamentocomRPPS), esperado);
    EXPECT_EQ(InsercoesEntreItens("FundosInvestimento", &F::TXMLFundosInvestimento_t::FundoInvestimento), esperado);
}

}  // namespace

TEST(VinculosDemonstrativos, LeituraToleranteDoDRPREEstritaDosOutros) {
    TXMLDocument a, b, c;
    auto drpr = Documento<R::TXMLDRPR_t>(a, "DRPR").Descritor();
    auto drei = Documento<E::TXMLDREI_t>(b, "DREI").Descritor();
    auto mov = Documento<M::TXMLParcelamentoscomRPPS_t>(c, "ParcelamentoscomRPPS").Descritor();
    struct Caso {
        const char* texto;
        std::string drpr, estrita;
    } casos[] = {{"7", "7", "7"}, {"7X", "0", "erro"}, {"", "0", "erro"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.texto);
        EXPECT_EQ(LeMes(drpr, k.texto), k.drpr);
        EXPECT_EQ(LeMes(drei, k.texto), k.estrita);
        EXPECT_EQ(LeMes(mov, k.texto), k.estrita);
    }
}

TEST(VinculosDemonstrativos, ClassesDistintasDoDRPRSerializamOMesmoConteudo) {
    static_assert(!std::is_same_v<R::TXMLValoresContribuicoesPatronais, R::TXMLValoresDRPR>);
    TXMLDocument doc;
    auto raiz = Documento<R::TXMLDRPR_t>(doc, "DRPR");
    auto rec = raiz.ReceitasPrevidenciarias();
    const R::TXMLValoresContribuicoesPatronais patronal = rec.ContribuicoesPatronais();
    const R::TXMLValoresDRPR parcelamentos = rec.Parcelamentos();
    patronal.SetValorTotalRecebido("2.00");  // written out of order: the first access fixes the place
    patronal.SetValorTotalPrevisto("1.00");
    parcelamentos.SetValorTotalRecebido("2.00");
    parcelamentos.SetValorTotalPrevisto("1.00");
    EXPECT_EQ(NomesDe(patronal), NomesDe(parcelamentos));
    EXPECT_EQ(NomesDe(rec), (std::vector<std::string>{"ContribuicoesPatronais", "Parcelamentos"}));
}

TEST(VinculosDemonstrativos, DescritorDoCadastroSemMesEColecaoDeNumerosDeParcela) {
    static_assert(!TemMes<C::TXMLDescritor_t_gen>);
    static_assert(TemMes<M::TXMLDescritorQuadrimestre_t_gen>);
    TXMLDocument doc;
    auto raiz = Documento<M::TXMLParcelamentoscomRPPS_t>(doc, "ParcelamentoscomRPPS");
    auto item = raiz.ParcelamentocomRPPS().Add();
    auto numeros = item.NumerodasParcelasPagasnoQuadrimestre();
    numeros.WriteText("NumeroParcela", "12");  // a first NumeroParcela holding 12
    EXPECT_EQ(numeros.Items(0), 12u);
    numeros.Add(14);
    numeros.Insert(1, 13);
    numeros.Add(4000000000u);
    EXPECT_EQ(numeros.Count(), 4u);
    EXPECT_EQ(numeros.Items(1), 13u);
    EXPECT_EQ(numeros.Items(3), 4000000000u);
    EXPECT_THROW((void)numeros.Items(4), std::out_of_range);
    EXPECT_EQ(NomesDe(numeros), (std::vector<std::string>(4, "NumeroParcela")));
    numeros.WriteText("NumeroParcela", "x");
    EXPECT_THROW((void)numeros.Items(0), qvor::xml::ErroConversao);
    const std::string texto = doc.Texto();
    EXPECT_NE(texto.find("<NumeroParcela>13</NumeroParcela>"), std::string::npos) << texto;
}
