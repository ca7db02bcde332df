// The direct-contracting document's binding: the accreditation block that is its own list of publications, the
// blocks found again on every access, the bare items and the other-classification block added under its two
// names, the works kinds and the markers, and the names the saver gives them for the family "LIC_DISP_INEX".

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bids/bindings/MURAVE4_LIC_REG_NAO3_2018_A.h"
#include "shell/SalvaArquivoXML.h"

using namespace qvor::bids::xml::MURAVE4_LIC_REG_NAO3_2018_A;
using qvor::xml::TXMLDocument;

namespace {

// Bound to the ns3 prefix as it stands. The default namespace gets the same text plus a trailing
// space, and since namespace names are compared character by character the two stay distinct.
constexpr const char* kLic = "http://tribunal.test/murave/xml/licitacao3";

// One fresh document per test, with its bound root. doc is declared before raiz because raiz's
// initializer binds to it; members are built in declaration order and destroyed in reverse, so the
// document also outlives the binding.
struct Documento {
    TXMLDocument doc;
    TXMLLicitacao raiz;
    Documento() : raiz(qvor::xml::GetDocBinding<TXMLLicitacao>(doc, "ns3:Licitacao")) {
        doc.SetEmptyElementsOpen(true);
        raiz.DeclareNamespace("", std::string(kLic) + " ");
        raiz.DeclareNamespace("ns1", "http://tribunal.test/murave/xml/tagcomum");
        raiz.DeclareNamespace("ns2", "http://tribunal.test/murave/xml/generico");
        raiz.DeclareNamespace("ns3", kLic);
    }
    // Runs the document's lines through the saver's own line builder, so the tests check the names
    // as saved rather than the ones the binding created. Leading spaces are dropped and each line
    // ends in a newline, which lets an expected fragment span several nested elements without
    // knowing their depth.
    std::string TextoSalvo() const {
        std::string r;
        for (const auto& l : qvor::shell::MontaLinhasXML(doc.Linhas(), "LIC_DISP_INEX", "1.0.0.0")) {
            const auto p = l.find_first_not_of(' ');
            // A line that is empty or all spaces has no first non-space character; it is kept as
            // it is, because substr with npos would throw.
            r += (p == std::string::npos ? l : l.substr(p)) + "\n";
        }
        return r;
    }
};

TEST(BindingDispensa, TheAccreditationIsItsOwnListOfPublications) {
    Documento d;
    TXMLDadosLicitacao_t dados = d.raiz.RegistroPrecosNao3().Add().ComprasServicos().DadosLicitacao();
    TXMLCredenciamento_t c = dados.Credenciamento();
    // Items are added straight on the block, with no list object in between. The two appends and
    // the insert at 0 leave the codes in the order 1, 7, 3.
    c.Add().SetVeiculoPublicacao(7);
    c.Add().SetVeiculoPublicacao(3);
    c.Insert(0).SetVeiculoPublicacao(1);
    // the block is found again: one element holding the three items, item by index in document order
    ASSERT_EQ(dados.Credenciamento().Count(), 3u);
    EXPECT_EQ(dados.Credenciamento().Items(0).VeiculoPublicacao(), 1);
    EXPECT_EQ(dados.Credenciamento().Items(2).VeiculoPublicacao(), 3);
    // With three items the valid indexes are 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(c.Items(3), std::out_of_range);
    const std::string t = d.TextoSalvo();
    // The second publication follows the first inside the same opening tag, which shows that the
    // repeated Credenciamento() calls opened no second block.
    EXPECT_NE(t.find("<ns3:Credenciamento>\n<ns3:PublicacaoCredenciamento>\n<ns1:VeiculoPublicacao>1</ns1:VeiculoPublicacao>\n"
                     "</ns3:PublicacaoCredenciamento>\n<ns3:PublicacaoCredenciamento>\n<ns1:VeiculoPublicacao>7<"),
              std::string::npos)
        << t;
    // The bare name must not survive saving. The prefixed form cannot match this search, since
    // there the bracket is followed by ns3.
    EXPECT_EQ(t.find("<PublicacaoCredenciamento>"), std::string::npos);
}

// Insert places the new item at its position among all the owner's children, the descriptor counted.
TEST(BindingDispensa, InsertCountsEveryChildOfTheOwner) {
    Documento d;
    // Touching the descriptor first makes it child 0 of the root, ahead of the records; the
    // positions below depend on that.
    d.raiz.Descritor().SetAnoExercicio(2026);
    d.raiz.RegistroPrecosNao3().Add().SetExistenciaRecursosNao("2");
    d.raiz.RegistroPrecosNao3().Insert(0).SetExistenciaRecursosNao("1");
    // The children go from Descritor, 2 to 1, Descritor, 2 after the insert at 0. Position 2 then
    // falls between the descriptor and record 2, giving 1, Descritor, 3, 2.
    d.raiz.RegistroPrecosNao3().Insert(2).SetExistenciaRecursosNao("3");
    std::vector<std::string> filhos;
    // The descriptor is labelled by its name and any other child by the value set on it, read by
    // wrapping the raw node in the record's type again.
    for (const auto& f : d.doc.DocumentElement().ChildElements())
        filhos.push_back(f.LocalName() == "Descritor" ? "Descritor" : TXMLRegistroPrecosNao3_t(f.Raw()).ExistenciaRecursosNao());
    EXPECT_EQ(filhos, (std::vector<std::string>{"1", "Descritor", "3", "2"}));
    // Reading by index counts the records alone: record 3 is child 2 of the root but item 1 of the
    // list, so an Insert position and an Items index are not interchangeable.
    EXPECT_EQ(d.raiz.RegistroPrecosNao3().Items(1).ExistenciaRecursosNao(), "3");
}

TEST(BindingDispensa, BareItemsAndTheOtherClassificationTakeTheirSavedNames) {
    Documento d;
    TXMLRegistroPrecosNao3_t r = d.raiz.RegistroPrecosNao3().Add();
    TXMLLoteNaoObra_t_tag lote = r.ComprasServicos().Lote().Add();
    lote.SetTipoExecucao("1");
    lote.ClassificacaoEconomica().SetTipoClassificacaoEconomica(2);
    // The block is added here with its prefix and below, under the composite item, without one.
    // Both must be saved with the ns1 name.
    TXMLClassificacaoEconomicaOutros_t_tag(lote.ClassificacaoEconomica().AddChild("ns1:ClassificacaoEconomicaOutros"))
        .SetCodigoClassificacaoEconomicaOutros("88888888");
    TXMLLoteCompostoItensSim_t_tag item = lote.LoteCompostoItensSim().Add();
    TXMLClassificacaoEconomicaOutros_t_tag(item.ClassificacaoEconomica().AddChild("ClassificacaoEconomicaOutros"))
        .SetCodigoClassificacaoEconomicaOutros("88888888");
    item.OrcamentoItemSim().Add().SetCPF("1");
    TXMLLoteObra_t_tag obra = d.raiz.RegistroPrecosNao3().Add().ObrasServicosEngenharia().Lote().Add();
    obra.SetTipoExecucao(2);
    // The two kinds are interleaved on purpose: 3, 7, 4 must come out in the order of the calls,
    // not grouped by list.
    obra.TipoObraServicoEng().ConstrucaoReformaAmpliacaoDe().Add(3);
    obra.TipoObraServicoEng().AssessoriasConsultoriasTecnicas().Add(7);
    obra.TipoObraServicoEng().ConstrucaoReformaAmpliacaoDe().Add(4);
    r.ExistenciaRecursosSim().TransferenciasConveniosEstaduais().Add().ConvenioEstadualNum().SetNumero("12");
    // a second read of the block returns the same element
    r.ExistenciaRecursosSim().TransferenciasConveniosEstaduais().Items(0).ConvenioEstadualNum().SetAno(2021);
    // The setter's underscore stands for the hyphen of the element name, which a C++ identifier
    // cannot hold. These calls come last on r because the expected fragment has the record's
    // closing tag right after the value N.
    r.SetTrataContratacaoFundArt3Resolucao07_2014("S");
    r.SetTrataContratacaoFundArt3Resolucao07_2014("N");

    const std::string t = d.TextoSalvo();
    for (const char* trecho : {
             "<ns1:TipoExecucao>1</ns1:TipoExecucao>\n<ns1:ClassificacaoEconomica>\n"
             "<ns1:TipoClassificacaoEconomica>2</ns1:TipoClassificacaoEconomica>\n<ns1:ClassificacaoEconomicaOutros>\n"
             "<ns1:CodigoClassificacaoEconomicaOutros>88888888</ns1:CodigoClassificacaoEconomicaOutros>",
             "<ns1:LoteCompostoItensSim>\n<ns1:ClassificacaoEconomica>\n<ns1:ClassificacaoEconomicaOutros>\n",
             "<ns1:OrcamentoItemSim>\n<ns1:CPF>1</ns1:CPF>",
             "<ns1:TipoExecucao>2</ns1:TipoExecucao>\n<ns1:TipoObraServicoEng>\n"
             "<ns1:ConstrucaoReformaAmpliacaoDe>3</ns1:ConstrucaoReformaAmpliacaoDe>\n"
             "<ns1:AssessoriasConsultoriasTecnicas>7</ns1:AssessoriasConsultoriasTecnicas>\n"
             "<ns1:ConstrucaoReformaAmpliacaoDe>4</ns1:ConstrucaoReformaAmpliacaoDe>\n</ns1:TipoObraServicoEng>",
             "<ns1:TransferenciasConveniosEstaduais>\n<ns1:ConvenioEstadualNum>\n<ns1:Numero>12</ns1:Numero>\n"
             "<ns1:Ano>2021</ns1:Ano>\n</ns1:ConvenioEstadualNum>\n</ns1:TransferenciasConveniosEstaduais>",
             "<ns3:TrataContratacaoFundArt3Resolucao07-2014>N</ns3:TrataContratacaoFundArt3Resolucao07-2014>\n</ns3:RegistroPrecosNao3>",
         })
        EXPECT_NE(t.find(trecho), std::string::npos) << trecho << "\n----\n" << t;
    EXPECT_EQ(t.find("ns3:ClassificacaoEconomicaOutros"), std::string::npos);
}

// Each of the fourteen works kinds is saved under its own name with the tag-common prefix, holding its code; the
// markers of no accreditation, no composite items and no quotes keep the prefix of their block.
TEST(BindingDispensa, EveryWorksKindAndMarkerTakesItsSavedName) {
    using Tipos = TXMLTipoObraServicoEng_t_tag;
    // Pairs the accessor of one works kind, as a pointer to a const member function, with the
    // element name expected in the saved text, so a single loop can cover them all.
    struct Caso {
        qvor::xml::TXMLIntegerCollection (Tipos::*lista)() const;
        const char* salvo;
    };
    // A row's position sets its code, from 1 for the first to 14 for the last; Outros, the
    // twelfth, is saved holding 12. Reordering rows changes codes and expected text together.
    const std::vector<Caso> kinds = {
        {&Tipos::AssessoriasConsultoriasTecnicas, "AssessoriasConsultoriasTecnicas"},
        {&Tipos::AuditoriaObrasServicosEngenharia, "AuditoriaObrasServicosEngenharia"},
        {&Tipos::ConsertoInstalacaoManutencaoEm, "ConsertoInstalacaoManutencaoEm"},
        {&Tipos::ConservacaoReparacaoManutencaoDe, "ConservacaoReparacaoManutencaoDe"},
        {&Tipos::ConstrucaoReformaAmpliacaoDe, "ConstrucaoReformaAmpliacaoDe"},
        {&Tipos::ElaboracaoProjetoBasicoProjetoExecutivo, "ElaboracaoProjetoBasicoProjetoExecutivo"},
        {&Tipos::EnsaiosTecnologicos, "EnsaiosTecnologicos"},
        {&Tipos::EstudosImpactoAmbiental, "EstudosImpactoAmbiental"},
        {&Tipos::EstudosViabilidadeTecnicaEconomica, "EstudosViabilidadeTecnicaEconomica"},
        {&Tipos::LevantamentoAerofotogrametrico, "LevantamentoAerofotogrametrico"},
        {&Tipos::LevantamentosTopograficosBatimetricosGeodesicos, "LevantamentosTopograficosBatimetricosGeodesicos"},
        {&Tipos::Outros, "Outros"},
        {&Tipos::PericiasAvaliacoes, "PericiasAvaliacoes"},
        {&Tipos::SondagensOutrosProcedimentosInvestigacaoGeotecnica, "SondagensOutrosProcedimentosInvestigacaoGeotecnica"},
    };
    Documento d;
    TXMLComprasServicos_t compras = d.raiz.RegistroPrecosNao3().Add().ComprasServicos();
    // The order of the calls from here to AmostraNao matters: the fragments checked at the end
    // expect each marker right before the next one or before its block's closing tag.
    compras.DadosLicitacao().SetCredenciamentoNao("N");
    TXMLLoteNaoObra_t_tag lote = compras.Lote().Add();
    lote.SetOrcamentoLoteNao("N");
    lote.SetLoteCompostoItensNao("N");
    compras.SetAmostraNao("N");
    TXMLLoteObra_t_tag obra = d.raiz.RegistroPrecosNao3().Add().ObrasServicosEngenharia().Lote().Add();
    Tipos tipos = obra.TipoObraServicoEng();
    std::string esperado = "<ns1:TipoObraServicoEng>\n";
    int codigo = 1;
    for (const Caso& c : kinds) {
        (tipos.*c.lista)().Add(codigo);
        // The code is advanced only after it has been used both in the document and in the
        // expected line, so the two agree in each round.
        esperado += "<ns1:" + std::string(c.salvo) + ">" + std::to_string(codigo++) + "</ns1:" + c.salvo + ">\n";
    }
    // The expected text runs unbroken from the opening tag of the kinds block to the end of the
    // lot, so a missing, extra or misplaced kind breaks the match. The lot itself keeps ns3 while
    // its children take ns1.
    esperado += "</ns1:TipoObraServicoEng>\n<ns1:OrcamentoLoteNao>N</ns1:OrcamentoLoteNao>\n</ns3:Lote>";
    // Set after the kinds block was created, since the marker is expected behind it and as the
    // lot's last child.
    obra.SetOrcamentoLoteNao("N");

    const std::string t = d.TextoSalvo();
    // The literals are wrapped in std::string because the braced list needs one common element
    // type, and esperado is already a string.
    for (const std::string& trecho : {esperado,
                                      std::string("<ns3:CredenciamentoNao>N</ns3:CredenciamentoNao>\n</ns3:DadosLicitacao>"),
                                      std::string("<ns1:OrcamentoLoteNao>N</ns1:OrcamentoLoteNao>\n"
                                                  "<ns1:LoteCompostoItensNao>N</ns1:LoteCompostoItensNao>\n</ns3:Lote>\n"
                                                  "<ns3:AmostraNao>N</ns3:AmostraNao>")})
        EXPECT_NE(t.find(trecho), std::string::npos) << trecho << "\n----\n" << t;
}

}  // namespace
