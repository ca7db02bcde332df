#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "apoio_mensal.h"
#include "monthly/xml/DocumentoMensal.h"
#include "monthly/xml/ItensContaCorrente.h"
#include "platform/xml/Esquema.h"
#include "platform/xml/PastaTemporaria.h"

using namespace qvor::monthly::xml;
namespace cc = qvor::monthly::xml::MURAVE_CONTASCORRENTES_2026_A;
namespace cad = qvor::monthly::xml::MURAVE_CADASTROSCONTABEIS_2026_A;
using namespace qvor::monthly::xml::teste;
using qvor::test::PastaTemporaria;
using qvor::xml::EsquemaXML;

namespace {

const std::filesystem::path kEsquemas = std::filesystem::path(QVOR_MONTHLY_XML_FIXTURES) / "esquemas";

std::vector<std::string> Nomes(const qvor::xml::TXMLNode& no) {
    std::vector<std::string> r;
    for (auto f : no.ChildElements()) r.push_back(f.NodeName());
    return r;
}

}  // namespace

TEST(QuadroMensal, ContasCorrentesMarco2026IsoladoRaizNamespacesEDescritor) {
    auto d = NovoContasCorrentes(Pedido(TDocumentoMensal::ContasCorrentes, 3));
    auto linhas = d.documento.Linhas();
    ASSERT_GE(linhas.size(), 3u);
    EXPECT_EQ(linhas[0], "<?xml version=\"1.0\"?>");
    EXPECT_EQ(linhas[1],
              "<DetalheMovimentoMensal xmlns=\"http://tribunal.test/murave/xml/dadoscontabeis\""
              " xmlns:aux=\"http://tribunal.test/murave/xml/auxiliar\""
              " xmlns:cadc=\"http://tribunal.test/murave/xml/cadastroscontabeis\""
              " xmlns:gen=\"http://tribunal.test/murave/xml/generico\""
              " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
              " xsi:schemaLocation=\"http://tribunal.test/murave/xml/dadoscontabeis"
              " ../dadoscontabeis/MURAVE_CONTASCORRENTES_2026_A.XSD\">");
    for (std::size_t i = 2; i < linhas.size(); ++i) EXPECT_EQ(linhas[i].find("xmlns"), std::string::npos) << linhas[i];

    auto descritor = d.raiz.Descritor();
    EXPECT_EQ(Nomes(descritor), (std::vector<std::string>{"gen:AnoExercicio", "gen:TipoDocumento", "gen:Entidade",
                                                           "gen:Municipio", "gen:DataCriacaoXML", "gen:MesExercicio"}));
    EXPECT_EQ(descritor.AnoExercicio(), "2026");
    EXPECT_EQ(descritor.TipoDocumento(), "BALANCETE-ISOLADO-CONTA-CORRENTE");
    EXPECT_EQ(descritor.Entidade(), 12);
    EXPECT_EQ(descritor.MesExercicio(), 3);
    EXPECT_EQ(d.raiz.ChildElements("Descritor").size(), 1u);

    // The body and a validation through the layer against the schema written for the tests.
    auto contas = d.raiz.ContasCorrentes().Add();
    cc::ItemDisponibilidadeFinanceira disp;
    disp.entidade = 12;
    disp.fonteRecursos = "01";
    disp.contaContabil = "111110100";
    disp.movimento = {"150.00", "C", "20.00", "200.00", "30.00", "D"};
    cc::EscreveItem(contas, disp);
    auto esquema = EsquemaXML::Carregar(kEsquemas, "dadoscontabeis/MURAVE_CONTASCORRENTES_2026_A.XSD");
    auto achados = esquema.Validar(d.documento);
    EXPECT_TRUE(achados.empty()) << achados.front().mensagem << "\n" << d.documento.Texto();
}

TEST(QuadroMensal, DeclaracoesDaRaizPorDocumento) {
    auto balancete = NovoBalanceteContabil(Pedido(TDocumentoMensal::BalanceteContabil, 1)).documento.Linhas();
    EXPECT_NE(balancete[1].find("<BalanceteContabilGeral xmlns=\"http://tribunal.test/murave/xml/dadoscontabeis\""
                                " xmlns:aux=\"http://tribunal.test/murave/xml/auxiliar\""
                                " xmlns:cadc=\"http://tribunal.test/murave/xml/cadcontabeis\""
                                " xmlns:gen=\"http://tribunal.test/murave/xml/generico\" xmlns:xsi="),
              std::string::npos)
        << balancete[1];
    auto cadastros = NovoCadastros(Pedido(TDocumentoMensal::Cadastros, 14)).documento.Linhas();
    EXPECT_EQ(cadastros[1],
              "<CadastrosContabeis xmlns=\"http://tribunal.test/murave/xml/cadastroscontabeis\""
              " xmlns:aux=\"http://tribunal.test/murave/xml/auxiliar\""
              " xmlns:gen=\"http://tribunal.test/murave/xml/generico\""
              " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
              " xsi:schemaLocation=\"http://tribunal.test/murave/xml/cadastroscontabeis"
              " ../cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD\">");
}

TEST(QuadroMensal, ElementoForaDeOrdemFalhaComALinha) {
    // Setting gen:MesExercicio before gen:AnoExercicio puts it first: the schema rejects the order.
    auto p = Pedido(TDocumentoMensal::ContasCorrentes, 3);
    qvor::xml::TXMLDocument doc;
    cc::TXMLCCDetalheMovimentoMensal_t raiz(IniciaRaiz(doc, p));
    auto descritor = raiz.Descritor();
    descritor.SetMesExercicio(3);
    PreencheDescritor(descritor, p);
    raiz.ContasCorrentes().Add();
    auto linhas = doc.Linhas();
    int linhaMes = 0;
    for (std::size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].find("<gen:MesExercicio>") != std::string::npos) linhaMes = static_cast<int>(i) + 1;
    ASSERT_EQ(linhaMes, 4);
    auto esquema = EsquemaXML::Carregar(kEsquemas, "dadoscontabeis/MURAVE_CONTASCORRENTES_2026_A.XSD");
    auto achados = esquema.Validar(doc);
    ASSERT_FALSE(achados.empty());
    EXPECT_EQ(achados[0].linha, linhaMes) << achados[0].mensagem;
    EXPECT_EQ(achados[0].coluna, 5);
    EXPECT_NE(achados[0].mensagem.find("MesExercicio"), std::string::npos) << achados[0].mensagem;
}

TEST(QuadroMensal, NomesDeArquivoEsquemaETipoDocumento) {
    struct Caso {
        TDocumentoMensal documento;
        int mes;
        const char* tipo;
        bool reenvio;
        int anoLayout;
        const char* arquivo;
        std::vector<std::string> antigos;
        const char* esquema;
        const char* tipoDocumento;
        const char* tag;
    } casos[] = {
        {TDocumentoMensal::BalanceteContabil, 1, kTipoBalanceteIsolado, false, 2026,
         "BALANCETE-ISOLADO_2026_01_Janeiro_CONTA-CONTABIL_A.XML",
         {"BALANCETE-ISOLADO_CONTASCONTABEIS_2026_A_Janeiro.XML", "BALANCETE-ISOLADO_2026_Janeiro_CONTA-CONTABIL_A.XML"},
         "MURAVE_CONTASCONTABEIS_2026_A", "BALANCETE-ISOLADO-CONTA-CONTABIL", ""},
        {TDocumentoMensal::BalanceteContabil, 14, kTipoBalanceteIsolado, false, 2026,
         "BALANCETE-ISOLADO_2026_14_14º Encerramento Final_CONTA-CONTABIL_A.XML",
         {"BALANCETE-ISOLADO_CONTASCONTABEIS_2026_A_14º Encerramento Final.XML",
          "BALANCETE-ISOLADO_2026_14º Encerramento Final_CONTA-CONTABIL_A.XML"},
         "MURAVE_CONTASCONTABEIS_14_2026_A", "BALANCETE-ISOLADO-ENCERRAMENTO-14-CONTA-CONTABIL", "_14"},
        {TDocumentoMensal::ContasCorrentes, 3, kTipoBalanceteConjunto, false, 2026,
         "BALANCETE-CONJUNTO_2026_03_Março_CONTAS-CORRENTES_A.XML",
         {"BALANCETE-CONJUNTO_CONTASCORRENTES_2026_AMarço.XML", "BALANCETE-CONJUNTO_2026_Março_CONTAS-CORRENTES_A.XML"},
         "MURAVE_CONTASCORRENTES_2026_A", "BALANCETE-CONJUNTO-CONTA-CORRENTE", ""},
        {TDocumentoMensal::ContasCorrentes, 13, kTipoBalanceteIsolado, false, 2014,
         "BALANCETE-ISOLADO_2014_13_13º Encerramento Parcial_CONTAS-CORRENTES_A.XML",
         {"BALANCETE-ISOLADO_CONTASCORRENTES_2014_A13º Encerramento Parcial.XML",
          "BALANCETE-ISOLADO_2014_13º Encerramento Parcial_CONTAS-CORRENTES_A.XML"},
         "MURAVE_CONTASCORRENTES_13_2014_A", "BALANCETE-ISOLADO-ENCERRAMENTO-13-CONTA-CORRENTE", "_13"},
        {TDocumentoMensal::Cadastros, 12, kTipoBalanceteIsolado, false, 2026,
         "BALANCETE-ISOLADO_2026_12_Dezembro_Cadastros-Contabeis_A.XML",
         {"BALANCETE-ISOLADO_CadastrosContabeis_A_2026_Dezembro.XML",
          "BALANCETE-ISOLADO_2026_Dezembro_Cadastros-Contabeis_A.XML"},
         "MURAVE_CADASTROSCONTABEIS_2026_A", "CADASTROS-CONTABEIS", ""},
        {TDocumentoMensal::Cadastros, 14, kTipoBalanceteIsolado, true, 2026,
         "BALANCETE-ISOLADO_Reenvio_2026_14_14º Encerramento Final_Cadastros-Contabeis_A.XML",
         {"BALANCETE-ISOLADO_CadastrosContabeis_A_Reenvio_2026_14º Encerramento Final.XML",
          "BALANCETE-ISOLADO_Reenvio_2026_14º Encerramento Final_Cadastros-Contabeis_A.XML"},
         "MURAVE_CADASTROSCONTABEIS_2026_A", "CADASTROS-CONTABEIS", ""},
    };
    for (const auto& c : casos) {
        auto p = Pedido(c.documento, c.mes, c.tipo);
        p.reenvio = c.reenvio;
        p.anoLayout = c.anoLayout;
        EXPECT_EQ(NomeArquivo(p), c.arquivo);
        EXPECT_EQ(NomesAntigos(p), c.antigos) << c.arquivo;
        EXPECT_EQ(NomeEsquema(c.documento, c.mes, c.anoLayout), c.esquema) << c.arquivo;
        EXPECT_EQ(TipoDocumento(c.documento, c.tipo, c.mes), c.tipoDocumento) << c.arquivo;
        EXPECT_EQ(TagMes(c.documento, c.mes), c.tag) << c.arquivo;
    }
    EXPECT_EQ(AnoLayout(2013), 2014);
    EXPECT_EQ(AnoLayout(2014), 2014);
    EXPECT_EQ(AnoLayout(2026), 2026);
    EXPECT_EQ(LocalizacaoEsquema(TDocumentoMensal::BalanceteContabil, 3, 2026, kBase),
              "http://tribunal.test/murave/xml/dadoscontabeis ../dadoscontabeis/MURAVE_CONTASCONTABEIS_2026_A.XSD");
}

TEST(QuadroMensal, PedidoInvalidoERecusado) {
    auto p = Pedido(TDocumentoMensal::BalanceteContabil, 15);
    EXPECT_THROW(NomeArquivo(p), std::invalid_argument);
    p = Pedido(TDocumentoMensal::BalanceteContabil, 0);
    EXPECT_THROW(NomeArquivo(p), std::invalid_argument);
    p = Pedido(TDocumentoMensal::BalanceteContabil, 1, "../../etc/BALANCETE");
    EXPECT_THROW(NomeArquivo(p), std::invalid_argument);
    EXPECT_THROW(NovoContasCorrentes(Pedido(TDocumentoMensal::BalanceteContabil, 1)), std::invalid_argument);
}

// The ledger balance's bindings: an integer child read strictly (a missing or empty one raises the conversion
// error, it never reads 0), and a list's Insert counting every child node of the root, Descritor included.
TEST(QuadroMensal, BalanceteContabilLeInteirosEstritamenteEInsereEntreTodosOsFilhos) {
    namespace cg = qvor::monthly::xml::UContasContabeis;
    auto d = NovoBalanceteContabil(Pedido(TDocumentoMensal::BalanceteContabil, 3));
    EXPECT_EQ(d.raiz.Descritor().Entidade(), 12);
    EXPECT_EQ(d.raiz.Descritor().MesExercicio(), 3);
    auto lista = d.raiz.MovimentoMensal();
    lista.Add().AddChild("CodigoContabil");
    lista.Insert(0);
    lista.Add();
    EXPECT_EQ(Nomes(d.raiz), (std::vector<std::string>{"MovimentoMensal", "Descritor", "MovimentoMensal",
                                                       "MovimentoMensal"}));
    EXPECT_EQ(lista.Count(), 3u);
    auto codigo = qvor::xml::ComoFilho<cg::TXMLCodigoContabil_t>(lista.Items(1), lista.Items(1).ChildNode("CodigoContabil"));
    EXPECT_THROW(codigo.EntidadeCtb(), qvor::xml::ErroConversao);
    codigo.ChildNode("EntidadeCtb").SetText("1O");
    EXPECT_THROW(codigo.EntidadeCtb(), qvor::xml::ErroConversao);
    codigo.SetEntidadeCtb(10);
    EXPECT_EQ(codigo.EntidadeCtb(), 10);
    qvor::xml::TXMLDocument doc;
    cg::TXMLBalanceteContabilGeral_t raiz(IniciaRaiz(doc, Pedido(TDocumentoMensal::BalanceteContabil, 3)));
    EXPECT_THROW(raiz.Descritor().MesExercicio(), qvor::xml::ErroConversao);
}
