// The all-modalities bid document's binding: its node rules, the names its elements take in the saved file,
// and a document touching every type and every list, saved with the bid family "LIC_REG_NAO", validated
// against the test schemas and compared byte for byte with its golden file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bids/bindings/MURAVE4_LIC_REG_NAO1_2017_A.h"
#include "platform/os/ErroConversao.h"
#include "platform/xml/Esquema.h"
#include "platform/xml/PastaTemporaria.h"
#include "shell/SalvaArquivoXML.h"

using namespace qvor::bids::xml::MURAVE4_LIC_REG_NAO1_2017_A;
using qvor::xml::TXMLDocument;
using qvor::xml::TXMLNode;

namespace {

// Builds bid documents through the typed accessors of the binding and checks them in two states:
// the tree as it stands in memory, with the prefixes given at creation, and the lines the saver
// makes from it for one bid family. Small tests start from a fresh Documento, fill a few elements
// and compare child names, values, positions and saved text. The closing test fills two whole
// records through the helper functions, writes the file, validates it and compares its bytes with
// the stored copy. Since an element is appended where its accessor is first called, the order of
// calls in the helpers is the order of elements in the file.
const std::filesystem::path kEsquemas = std::filesystem::path(QVOR_TESTS_DIR) / "fixtures" / "licitacao_todas_modalidades";
const std::filesystem::path kGolden = std::filesystem::path(QVOR_TESTS_DIR) / "bids" / "bindings" / "golden";

// Bound twice on the root, as the default namespace and as ns3, so an element named bare and one
// named with ns3 fall in the same namespace although their names differ as text.
constexpr const char* kLic = "http://tribunal.test/murave/xml/licitacao1";
constexpr const char* kTag = "http://tribunal.test/murave/xml/tagcomum";
constexpr const char* kGen = "http://tribunal.test/murave/xml/generico";
// Handed to the saver, whose renaming depends on it: with another family the same document keeps
// EditalPublicacao without a prefix.
constexpr const char* kFamilia = "LIC_REG_NAO";

// A document bound as the generator binds it: the root "ns3:Licitacao" with no namespace of its own, then the
// default namespace, ns1, ns2, ns3 and the schema location declared on it.
struct Documento {
    // Must stay declared before raiz: members are initialised in declaration order, and raiz is
    // bound from doc in the constructor's initialiser list.
    TXMLDocument doc;
    TXMLLicitacao raiz;
    Documento() : raiz(qvor::xml::GetDocBinding<TXMLLicitacao>(doc, "ns3:Licitacao")) {
        doc.SetEncoding("ISO-8859-1");
        // Makes an element without content come out as an opening and a closing tag, the form the
        // tests look for in the saved text, as in
        // <ns1:TipoObraServicoEng></ns1:TipoObraServicoEng>.
        doc.SetEmptyElementsOpen(true);
        raiz.DeclareNamespace("", kLic);
        raiz.DeclareNamespace("ns1", kTag);
        raiz.DeclareNamespace("ns2", kGen);
        raiz.DeclareNamespace("ns3", kLic);
        // The attribute value is a pair separated by one space, the namespace first and then the
        // schema's location, which is why the second literal starts with a blank.
        raiz.SetAttributeNS("xsi:schemaLocation", "http://www.w3.org/2001/XMLSchema-instance",
                            std::string(kLic) + " file:../licitacao1/MURAVE4_LIC_REG_NAO1_2026_A.XSD");
    }
    // The lines as the saver writes them (before the ISO-8859-1 encoding).
    std::vector<std::string> Salvas() const { return qvor::shell::MontaLinhasXML(doc.Linhas(), kFamilia, "1.0.0.0"); }
    // Joins the saver's lines, each ended by a newline, the last one included. The lines are built
    // again on each call, so a text taken earlier does not show changes made to the document
    // afterwards.
    std::string TextoSalvo() const {
        std::string r;
        for (const auto& l : Salvas()) r += l + "\n";
        return r;
    }
};

// Lists the direct child elements in document order with the prefix they carry in memory.
// Grandchildren are not visited and the saver's renaming is not applied, so an item can be bare
// here and ns1 in TextoSalvo.
std::vector<std::string> Nomes(const TXMLNode& no) {
    std::vector<std::string> r;
    for (auto f : no.ChildElements()) r.push_back(f.NodeName());
    return r;
}

// A plain substring search, so the caller decides how strict it is: "<ns1:Outros>" matches that
// exact tag, while "<Outros" would also match a longer name that starts the same way.
bool Contem(const std::string& texto, const std::string& trecho) { return texto.find(trecho) != std::string::npos; }

// Binary mode keeps line ends and encoded characters as they are on disk, which a byte comparison
// needs. A file that cannot be opened gives an empty string, so a missing golden file shows up as
// a difference rather than as an exception.
std::string LeArquivo(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The node rules, one row each: what the row does to a fresh document, and the children of the element it
// looks at afterwards.
TEST(LicitacaoTodasModalidades, RegrasDosNos) {
    // The action returns the element to inspect instead of checking it itself, so the comparison
    // of child names is written once, in the loop below. The returned node refers into the
    // Documento, which outlives the call.
    struct Caso {
        const char* regra;
        std::function<TXMLNode(Documento&)> acao;
        std::vector<std::string> filhos;
    } casos[] = {
        {"ler um texto cria o filho vazio por último; ler de novo dá o mesmo; gravar o preenche",
         [](Documento& d) {
             // The number is set first so that the final list of names can show two things: the
             // read appended DescricaoObjeto after it, and neither the second read nor the later
             // write added a second one.
             auto r = d.raiz.RegistroPrecosNao1().Add();
             r.SetNumeroProcessoAdm("12");
             EXPECT_EQ(r.DescricaoObjeto(), "");
             EXPECT_EQ(r.DescricaoObjeto(), "");
             r.SetDescricaoObjeto("Aquisição de merenda");
             EXPECT_EQ(r.DescricaoObjeto(), "Aquisição de merenda");
             return TXMLNode(r);
         },
         {"ns3:NumeroProcessoAdm", "ns3:DescricaoObjeto"}},
        {"o descritor primeiro e o registro depois",
         [](Documento& d) {
             // The bare call is enough to create the element; its result is not needed. This row
             // and the next differ just in which accessor runs first, and that alone decides the
             // order of the children.
             d.raiz.Descritor();
             d.raiz.RegistroPrecosNao1().Add();
             return TXMLNode(d.raiz);
         },
         {"ns3:Descritor", "ns3:RegistroPrecosNao1"}},
        {"o registro primeiro põe o descritor depois dele",
         [](Documento& d) {
             d.raiz.RegistroPrecosNao1().Add();
             d.raiz.Descritor().SetAnoExercicio(2026);
             return TXMLNode(d.raiz);
         },
         {"ns3:RegistroPrecosNao1", "ns3:Descritor"}},
        {"o código de 64 bits",
         [](Documento& d) {
             auto r = d.raiz.RegistroPrecosNao1().Add();
             // 3000000000 is above 2147483647, the largest signed 32-bit value, so a field or a
             // conversion narrowed to 32 bits would fail both the typed read and the text check.
             r.SetCodigoLicitacao(3000000000LL);
             EXPECT_EQ(r.CodigoLicitacao(), 3000000000LL);
             EXPECT_EQ(r.ChildNode("ns3:CodigoLicitacao").Text(), "3000000000");
             return TXMLNode(r);
         },
         {"ns3:CodigoLicitacao"}},
        {"um nome sem prefixo toma o do pai e é achado de novo pelo nome local",
         [](Documento& d) {
             auto r = d.raiz.RegistroPrecosNao1().Add();
             auto j = r.JulgamentoSemInversao();
             EXPECT_EQ(j.NodeName(), "ns3:JulgamentoSemInversao");
             EXPECT_EQ(j.NamespaceURI(), kLic);
             // Asking again must give the same element and not a twin. The next check reaches it
             // through a lookup by its bare name, which the Correspondencia value lets match on
             // the local part although the element is called ns3:JulgamentoSemInversao.
             EXPECT_EQ(r.JulgamentoSemInversao(), j);
             EXPECT_EQ(r.ChildNode("JulgamentoSemInversao", qvor::xml::Correspondencia::QualificadoOuLocal), j);
             return TXMLNode(r);
         },
         {"ns3:JulgamentoSemInversao"}},
        {"o acessor com prefixo acha o filho sem prefixo do mesmo nome local, e não cria outro",
         [](Documento& d) {
             auto r = d.raiz.RegistroPrecosNao1().Add();
             // Adding through the plain node keeps the name bare, unlike the accessors, which
             // would create it as ns3. That sets up the mismatch: the accessor and the setter have
             // to settle on these children, or the final list would hold ns3 duplicates beside
             // them.
             auto convite = TXMLNode(r).AddChild("Convite");
             TXMLNode(r).AddChild("TributosFederais");
             EXPECT_EQ(r.Convite(), convite);
             r.SetTributosFederais("S");
             EXPECT_EQ(TXMLNode(r).ChildNode("TributosFederais").Text(), "S");
             return TXMLNode(r);
         },
         {"Convite", "TributosFederais"}},
        {"um inteiro vazio não se lê, mas o elemento fica",
         [](Documento& d) {
             auto r = d.raiz.RegistroPrecosNao1().Add();
             // The read first creates the element and then fails to convert its empty text. Code
             // that catches this exception is therefore left with an empty AnoLicitacao in the
             // document, as the expected children show.
             EXPECT_THROW(r.AnoLicitacao(), qvor::xml::ErroConversao);
             r.SetTipoLicitacao(1);
             // The typed setter takes an integer, so the text that is no number has to be planted
             // through the node itself.
             r.ChildNode("ns3:TipoLicitacao").SetText("menor preço");
             EXPECT_THROW(r.TipoLicitacao(), qvor::xml::ErroConversao);
             return TXMLNode(r);
         },
         {"ns3:AnoLicitacao", "ns3:TipoLicitacao"}},
        {"um registro sem atestados, índices nem recursos não os escreve",
         [](Documento& d) {
             auto r = d.raiz.RegistroPrecosNao1().Add();
             // Lists behave differently from single elements here: asking for a list and its count
             // creates nothing, so optional blocks can be probed without leaving empty elements
             // behind.
             EXPECT_EQ(r.AtestadoDesempenho().Count(), 0u);
             EXPECT_EQ(r.IndiceEconomico().Count(), 0u);
             EXPECT_EQ(r.Recurso().Count(), 0u);
             r.SetSituacaoLicitacao(1);
             return TXMLNode(r);
         },
         {"ns3:SituacaoLicitacao"}},
        {"inserir conta entre todos os filhos do pai",
         [](Documento& d) {
             auto r = d.raiz.RegistroPrecosNao1().Add();
             r.SetTributosFederais("S");
             r.Recurso().Add().SetRecursoResultado(1);
             // Before this call the children are TributosFederais and Recurso with result 1.
             // Position 0 counts from the owner's first child, so the new Recurso lands ahead of
             // TributosFederais; a position counted among the Recurso items alone would have put
             // it after. Items(0), which does count within the list, then gives result 2.
             r.Recurso().Insert(0).SetRecursoResultado(2);
             EXPECT_EQ(r.Recurso().Items(0).RecursoResultado(), 2);
             EXPECT_EQ(r.Recurso().Count(), 2u);
             return TXMLNode(r);
         },
         {"ns3:Recurso", "ns3:TributosFederais", "ns3:Recurso"}},
    };
    // A new document per row keeps rows independent, which matters because even a read changes the
    // tree. The rule's text is printed when a row fails, as the row has no other name.
    for (const auto& c : casos) {
        Documento d;
        EXPECT_EQ(Nomes(c.acao(d)), c.filhos) << c.regra;
    }
}

// Names and kinds as the saved file carries them.
TEST(LicitacaoTodasModalidades, LotesENomesDepoisDoSalvador) {
    Documento d;
    auto r = d.raiz.RegistroPrecosNao1().Add();
    auto compra = r.ComprasServicos().Lote().Add();
    compra.SetTipoExecucao("Empreitada por preço global");
    auto classe = compra.ClassificacaoEconomica();
    EXPECT_EQ(classe.NodeName(), "ns3:ClassificacaoEconomica");
    auto item = compra.LoteCompostoItensSim().Add();
    EXPECT_EQ(item.NodeName(), "LoteCompostoItensSim");
    EXPECT_EQ(item.ClassificacaoEconomica().NodeName(), "ClassificacaoEconomica");
    item.ClassificacaoEconomica().SetTipoClassificacaoEconomica(2);

    auto obra = r.ObrasServicosEngenharia().Lote().Add();
    // In a works lot this field is an integer, whereas the purchases lot above takes it as text.
    // Both come out under the same ns1 name, so the saved text must contain the two forms.
    obra.SetTipoExecucao(3);
    EXPECT_EQ(obra.TipoExecucao(), 3);
    obra.TipoObraServicoEng();  // asked for, no code given
    // A second lot is used so that the first lot's TipoObraServicoEng stays empty; adding the code
    // there would remove the case of an element asked for and left without content.
    auto outraObra = r.ObrasServicosEngenharia().Lote().Add();
    outraObra.TipoObraServicoEng().Outros().Add(3);
    EXPECT_EQ(outraObra.TipoObraServicoEng().Outros().Items(0), 3);
    // Both blocks name their list Lote, yet each list counts just the lots of its own owner: two
    // under the works, one under the purchases.
    EXPECT_EQ(r.ObrasServicosEngenharia().Lote().Count(), 2u);
    EXPECT_EQ(r.ComprasServicos().Lote().Count(), 1u);
    auto edital = r.ObrasServicosEngenharia().Edital();
    edital.EditalPublicacao().Add().SetVeiculoPublicacao(1);

    // the agreement's number and year are one element
    auto convenio = r.ExistenciaRecursosSim().TransferenciasConveniosEstaduais().Add();
    convenio.ConvenioEstadualNum().SetNumero("55");
    // This second call finds the element that the line above created, so number and year end up
    // side by side within it. A new element per call would show as two names in the check below.
    convenio.ConvenioEstadualNum().SetAno(2025);
    EXPECT_EQ(Nomes(convenio), std::vector<std::string>{"ConvenioEstadualNum"});

    const auto texto = d.TextoSalvo();
    for (const char* esperado : {
             "<ns1:TipoExecucao>Empreitada por preço global</ns1:TipoExecucao>",
             "<ns1:TipoExecucao>3</ns1:TipoExecucao>",
             "<ns1:ClassificacaoEconomica>",
             "<ns1:LoteCompostoItensSim>",
             "<ns1:TipoObraServicoEng></ns1:TipoObraServicoEng>",
             "<ns1:Outros>3</ns1:Outros>",
             "<ns1:EditalPublicacao>",
             "<ns1:TransferenciasConveniosEstaduais>",
             "<ns1:ConvenioEstadualNum>",
         })
        EXPECT_TRUE(Contem(texto, esperado)) << esperado << "\n" << texto;
    // These patterns leave out the closing bracket on purpose: they also catch longer names with
    // the same start, such as ClassificacaoEconomicaOutros, and tags with attributes. None of the
    // names as created in memory may survive the saver.
    for (const char* ausente : {"<ns3:ClassificacaoEconomica", "<ClassificacaoEconomica", "<ns3:TipoObraServicoEng",
                                "<EditalPublicacao", "<Outros"})
        EXPECT_FALSE(Contem(texto, ausente)) << ausente << "\n" << texto;

    // "EditalPublicacao" takes ns1 with this family only
    std::string outraFamilia;
    // The lines are made again from the unchanged document, so the family is the one thing that
    // differs. EditalPublicacao stays bare here while Outros still becomes ns1, which separates a
    // rename tied to the family from one that holds for both.
    for (const auto& l : qvor::shell::MontaLinhasXML(d.doc.Linhas(), "LIC_REG_SIM", "1.0.0.0")) outraFamilia += l + "\n";
    EXPECT_TRUE(Contem(outraFamilia, "<EditalPublicacao>")) << outraFamilia;
    EXPECT_TRUE(Contem(outraFamilia, "<ns1:Outros>3</ns1:Outros>"));
}

// The names the funding, lot, edital and works elements are created under, before the saver renames them: a
// list item named bare stays bare, a bare child of an ns3 element takes ns3, a bare child of a bare item stays bare.
TEST(LicitacaoTodasModalidades, NomesCriadosDosRecursosLotesEObras) {
    Documento d;
    auto r = d.raiz.RegistroPrecosNao1().Add();
    auto rec = r.ExistenciaRecursosSim();
    auto fed = rec.ConvenioFederal().Add();
    auto compra = r.ComprasServicosTI().Lote().Add();
    auto item = compra.LoteCompostoItensSim().Add();
    auto obra = r.ObrasServicosEngenharia().Lote().Add();
    auto tipos = obra.TipoObraServicoEng();
    // Filling the table also builds the document: each Add creates its element while the row is
    // evaluated, in the order written. Add on a value list, as in the rows with 7 and 2, gives
    // back the element it made, so integer items can be checked by name like the others.
    const std::pair<TXMLNode, const char*> casos[] = {
        {rec.TransferenciasConveniosEstaduais().Add(), "TransferenciasConveniosEstaduais"},
        {fed, "ConvenioFederal"},
        {fed.ConvenioFederalNum(), "ConvenioFederalNum"},
        {rec.OperacoesCredito().Add(), "OperacoesCredito"},
        {compra.OrcamentoLoteSim().Add(), "OrcamentoLoteSim"},
        {item.OrcamentoItemSim().Add(), "OrcamentoItemSim"},
        {r.ComprasServicosTI().Edital().EditalPublicacao().Add(), "EditalPublicacao"},
        {obra.OrcamentoLoteSim().Add(), "OrcamentoLoteSim"},
        {obra.LocalizacaoObra().Add(), "LocalizacaoObra"},
        {obra.ClassificacaoEconomica(), "ns3:ClassificacaoEconomica"},
        {tipos, "ns3:TipoObraServicoEng"},
        {tipos.ConsertoInstalacaoManutencaoEm().Add(7), "ConsertoInstalacaoManutencaoEm"},
        {tipos.PericiasAvaliacoes().Add(2), "PericiasAvaliacoes"},
    };
    for (const auto& [no, nome] : casos) EXPECT_EQ(no.NodeName(), nome);
}

// Checks the names of the procedure and bidder blocks twice, as created and as saved, because the
// two differ: some ns3 and bare names become ns1, while parts of the pre-qualification stay bare.
TEST(LicitacaoTodasModalidades, BlocosDoProcedimentoELicitantes) {
    Documento d;
    auto r = d.raiz.RegistroPrecosNao1().Add();
    auto pre = r.Outras().PreQualificacaoSim();
    auto indicePre = pre.IndiceEconomicoPre().Add();
    // The element name contains a hyphen, which a C++ identifier cannot, so the accessor has an
    // underscore in its place. The same accessor gives a bare name under the pre-qualification's
    // index and an ns3 name under the record's index, since the prefix follows the parent.
    EXPECT_EQ(indicePre.IndiceEconomicoOutro_Tipo().NodeName(), "IndiceEconomicoOutro-Tipo");
    indicePre.IndiceEconomicoOutro_Tipo().SetOutro(9);
    auto indice = r.IndiceEconomico().Add();
    EXPECT_EQ(indice.IndiceEconomicoOutro_Tipo().NodeName(), "ns3:IndiceEconomicoOutro-Tipo");
    indice.IndiceEconomicoOutro_Tipo().SetDescricao("Liquidez imediata");
    pre.ExisteComprovacaoPublicacaoHomologacaoPreQualificacaoSim().HomologacaoPreDt().Add("2026-03-01");
    // the other modalities have no negative answer of the pre-qualification
    EXPECT_EQ(Nomes(r.Outras()), std::vector<std::string>{"ns3:PreQualificacaoSim"});

    auto ata = r.JulgamentoComInversao().ExisteAtaJulgamentoPropostas();
    // These two fields carry ns1 from the moment they are created, so the saver has nothing to
    // rename and the names in memory equal those in the file.
    ata.SetExisteData("S");
    ata.SetData("2026-04-02");
    EXPECT_EQ(Nomes(ata), (std::vector<std::string>{"ns1:ExisteData", "ns1:Data"}));

    // one item per member to each of the five lists: interleaved member by member
    auto comissao = r.ComissaoLicitacao();
    // Each Add appends to the shared owner, not to a block kept for that list. Filling one list
    // completely before the next would group equal names together and break the interleaved order
    // checked at the end of this test.
    for (const char* membro : {"1", "2"}) {
        comissao.CPFIntegrante().Add(std::string("0000000000") + membro);
        comissao.NomeIntegrante().Add(std::string("Membro ") + membro);
        comissao.AtribuicaoIntegrante().Add(1);
        comissao.CargoOcupadoIntegrante().Add("Analista");
        comissao.NaturezaCargoOcupado().Add(2);
    }
    EXPECT_EQ(comissao.NomeIntegrante().Count(), 2u);
    EXPECT_EQ(comissao.CargoOcupadoIntegrante().Count(), 2u);
    // Reading by position counts within one list: "Membro 2" is item 1 of the names although it is
    // the seventh child of the commission, after five elements of the first member and the second
    // member's CPF.
    EXPECT_EQ(comissao.NomeIntegrante().Items(1), "Membro 2");
    EXPECT_EQ(comissao.CargoOcupadoIntegrante().Items(1), "Analista");
    comissao.NumAtoDesignacao().Add("");  // an empty text gives an empty item

    auto empresa = r.Concorrencia().Licitante().LicitanteCNPJ().Add();
    empresa.SetCNPJ("11222333000181");
    // Nothing is added to the partners here. The call alone creates the element, which the saved
    // text must then show as an empty pair of ns1 tags.
    auto socios = empresa.LicitanteSocio();
    EXPECT_EQ(socios.NodeName(), "ns3:LicitanteSocio");
    auto convidada = r.Convite().Licitante().LicitanteConviteCNPJ().Add();
    convidada.LicitanteSocio().CPF().Add("12345678909");
    convidada.LicitanteSocio().CNPJ().Add("11222333000181");
    convidada.LicitanteSocio().OutroDoc().Add("AR-1");
    // the partners' items are named without prefix in the document (the saver writes them ns1)
    EXPECT_EQ(Nomes(convidada.LicitanteSocio()), (std::vector<std::string>{"CPF", "CNPJ", "OutroDoc"}));
    convidada.LicitanteLoteItens().Add().SetLicitanteNumLote(1);
    convidada.SetIdentificacaoLicitante(2);
    // One parent holds three kinds of names at once: an ns3 block, a bare list item and a field
    // created as ns1. Child names must therefore be compared with their prefixes and not by local
    // name.
    EXPECT_EQ(Nomes(convidada),
              (std::vector<std::string>{"ns3:LicitanteSocio", "LicitanteLoteItens", "ns1:IdentificacaoLicitante"}));

    const auto texto = d.TextoSalvo();
    // The first two entries are the same element kind under different parents: the one created
    // bare inside the pre-qualification stays bare, and the one created as ns3 is written as ns1.
    for (const char* esperado : {
             "<IndiceEconomicoOutro-Tipo>",
             "<ns1:IndiceEconomicoOutro-Tipo>",
             "</ns1:IndiceEconomicoOutro-Tipo>",
             "<HomologacaoPreDt>2026-03-01</HomologacaoPreDt>",
             "<ns1:ExisteData>S</ns1:ExisteData>",
             "<ns1:Data>2026-04-02</ns1:Data>",
             "<ns1:LicitanteSocio></ns1:LicitanteSocio>",
             "<ns1:NumAtoDesignacao></ns1:NumAtoDesignacao>",
             "<ns1:CPF>12345678909</ns1:CPF>",
             "<ns1:LicitanteLoteItens>",
         })
        EXPECT_TRUE(Contem(texto, esperado)) << esperado << "\n" << texto;
    EXPECT_FALSE(Contem(texto, "ns3:IndiceEconomicoOutro-Tipo"));
    EXPECT_FALSE(Contem(texto, "ns3:LicitanteSocio"));

    // the members' items in call order, each ns1
    std::vector<std::string> membros;
    // The outer loop walks the saved lines, so the names are collected in file order and not in
    // the order of the inner list. Searching for the whole opening tag keeps closing tags and
    // other elements out, and a name left without ns1 would be missing from the result.
    for (const auto& l : d.Salvas())
        for (const char* nome : {"CPFIntegrante", "NomeIntegrante", "AtribuicaoIntegrante", "CargoOcupadoIntegrante",
                                 "NaturezaCargoOcupado"})
            if (Contem(l, std::string("<ns1:") + nome + ">")) membros.push_back(nome);
    EXPECT_EQ(membros, (std::vector<std::string>{"CPFIntegrante", "NomeIntegrante", "AtribuicaoIntegrante",
                                                 "CargoOcupadoIntegrante", "NaturezaCargoOcupado", "CPFIntegrante",
                                                 "NomeIntegrante", "AtribuicaoIntegrante", "CargoOcupadoIntegrante",
                                                 "NaturezaCargoOcupado"}));
}

// The negative answers of the judgement steps, the competition's pre-qualification and the proof of the
// ratification's publication, each under its own name in the saved file.
TEST(LicitacaoTodasModalidades, RespostasNegativasDosBlocosDoProcedimento) {
    // Sets each negative answer without touching its positive counterpart, so the child lists
    // below contain nothing but the answers given, in the order of the calls.
    Documento d;
    auto r = d.raiz.RegistroPrecosNao1().Add();
    auto sem = r.JulgamentoSemInversao();
    sem.SetNaoExisteAtaAberturaDocumentosHabilitacao("N");
    sem.SetNaoExisteAtaJulgamentoDocumentosHabilitacao("N");
    sem.SetNaoExisteAtaAberturaJulgamentoPropostas("N");
    sem.SetNaoExisteAtaJulgamentoPropostas("N");
    auto com = r.JulgamentoComInversao();
    com.SetNaoExisteAtaAberturaJulgamentoPropostas("N");
    com.SetNaoExisteAtaJulgamentoPropostas("N");
    com.SetNaoExisteAtaAberturaJulgamentoDocumentosHabilitacao("N");
    r.Concorrencia().SetPreQualificacaoNao("N");
    auto prova = r.Outras().PreQualificacaoSim().ExisteComprovacaoPublicacaoHomologacaoPreQualificacaoSim();
    prova.SetHouvePublicacaoHomologacaoPre_qualificacaoNao("N");

    // One set of names serves both checks, against the tree and against the saved text, so it also
    // states that the saver leaves these names alone, including the single ns3 one. In the last
    // row the accessor's underscore stands for the hyphen of the element name.
    const std::pair<TXMLNode, std::vector<std::string>> casos[] = {
        {sem,
         {"ns1:NaoExisteAtaAberturaDocumentosHabilitacao", "ns1:NaoExisteAtaJulgamentoDocumentosHabilitacao",
          "ns1:NaoExisteAtaAberturaJulgamentoPropostas", "ns1:NaoExisteAtaJulgamentoPropostas"}},
        {com,
         {"ns1:NaoExisteAtaAberturaJulgamentoPropostas", "ns1:NaoExisteAtaJulgamentoPropostas",
          "ns1:NaoExisteAtaAberturaJulgamentoDocumentosHabilitacao"}},
        {r.Concorrencia(), {"ns3:PreQualificacaoNao"}},
        {prova, {"ns1:HouvePublicacaoHomologacaoPre-qualificacaoNao"}},
    };
    const auto texto = d.TextoSalvo();
    for (const auto& [no, nomes] : casos) {
        EXPECT_EQ(Nomes(no), nomes) << no.NodeName();
        for (const auto& nome : nomes) EXPECT_TRUE(Contem(texto, "<" + nome + ">N</" + nome + ">")) << nome << "\n" << texto;
    }
}

// The value lists give the item element at a position and remove all items, the item at a position or a given
// item (answering the position it had), leaving the other lists of the owner as they were.
TEST(LicitacaoTodasModalidades, ListasDeValoresItemNoERemocoes) {
    Documento d;
    auto comissao = d.raiz.RegistroPrecosNao1().Add().ComissaoLicitacao();
    for (const char* membro : {"1", "2", "3"}) {
        comissao.CPFIntegrante().Add(std::string("0000000000") + membro);
        comissao.AtribuicaoIntegrante().Add(std::stoi(membro));
    }
    // The two list handles are kept for the whole test and follow the document: counts change
    // after a removal, and a list that was cleared can be filled again through the same handle.
    auto cpfs = comissao.CPFIntegrante();
    auto atribuicoes = comissao.AtribuicaoIntegrante();
    EXPECT_EQ(cpfs.Nodes(1).NodeName(), "CPFIntegrante");
    EXPECT_EQ(cpfs.Nodes(1).Text(), "00000000002");
    EXPECT_EQ(atribuicoes.Nodes(2).Text(), "3");
    EXPECT_THROW(cpfs.Nodes(3), std::out_of_range);
    // The list goes from 1, 2, 3 to 2, 3, so the item that was at position 1 is now at position 0.
    // Positions noted before a removal do not hold after it.
    cpfs.Delete(0);
    EXPECT_EQ(cpfs.Count(), 2u);
    EXPECT_EQ(cpfs.Items(0), "00000000002");
    // Removing the middle item leaves 1 and 3 and answers 1, the position it had. The foreign item
    // on the next line answers nullopt and leaves these two in place, so position 1 reads 3 and
    // position 2 is out of range.
    EXPECT_EQ(atribuicoes.Remove(atribuicoes.Nodes(1)), std::optional<std::size_t>(1));
    EXPECT_EQ(atribuicoes.Remove(cpfs.Nodes(0)), std::nullopt);  // an item of another list
    EXPECT_EQ(atribuicoes.Items(1), 3);
    EXPECT_THROW(atribuicoes.Delete(2), std::out_of_range);
    cpfs.Clear();
    EXPECT_EQ(cpfs.Count(), 0u);
    EXPECT_EQ(Nomes(comissao), (std::vector<std::string>{"AtribuicaoIntegrante", "AtribuicaoIntegrante"}));

    // an insert counts its position among all the owner's children, for text and integer lists alike
    comissao.NomeIntegrante().Add("Ana");
    // The children are two AtribuicaoIntegrante and the name. Position 1 puts the CPF between the
    // two, though its own list is empty; the 7 then goes to position 1 as well and pushes the CPF
    // to position 2. Within the integer list the 7 is item 1, because the CPF between the items
    // does not count there.
    cpfs.Insert(1, "00000000009");
    atribuicoes.Insert(1, 7);
    EXPECT_EQ(Nomes(comissao), (std::vector<std::string>{"AtribuicaoIntegrante", "AtribuicaoIntegrante",
                                                         "CPFIntegrante", "AtribuicaoIntegrante", "NomeIntegrante"}));
    EXPECT_EQ(atribuicoes.Items(1), 7);
    // an integer item whose content is empty or no number fails in the conversion
    for (const char* conteudo : {"", "x1"}) {
        // The text is planted through the node, since Add and Insert of this list take integers.
        // The item remains in the list; just its conversion fails when it is read.
        atribuicoes.Nodes(0).SetText(conteudo);
        EXPECT_THROW((void)atribuicoes.Items(0), qvor::os::ErroConversao) << conteudo;
    }
}

namespace {

// A quotation of a lot by a party of the given kind ("CPF", "CNPJ" or another document).
void Orcamento(TXMLOrcamentoLoteSim_t_tag o, const std::string& tipo, const char* documento) {
    // Creates exactly one identity element, since a setter for an unused document would add an
    // element of its own. Any kind other than the two named ones falls through to the other
    // document.
    if (tipo == "CPF")
        o.SetCPF(documento);
    else if (tipo == "CNPJ")
        o.SetCNPJ(documento);
    else
        o.SetOutroDoc(documento);
    // Decimal values are passed as text with their trailing zeros spelled out, so no
    // floating-point formatting takes part in what is compared with the golden file.
    o.SetValorUnitario("12.50000");
    o.SetQuantidade("100.00000");
    o.SetUnidadeMedida("UN");
    o.SetDtOrcamento("2026-01-10");
}

// Shared by the notices of the edital and of the pre-qualification. The node is taken by value but
// refers to the element just added, so what is set here reaches the document.
void Publicacao(TXMLPublicacao_t_tag p, int veiculo, const char* data) {
    p.SetVeiculoPublicacao(veiculo);
    p.SetPublicacaoData(data);
    p.SetPublicacaoDescr("Diário Oficial do Estado");
    p.SetPublicacaoOficial("S");
}

void Edital(TXMLEdital_t_tag e, const char* numero) {
    e.SetEditalNumero(numero);
    e.SetEditalDt("2026-01-15");
    Publicacao(e.EditalPublicacao().Add(), 1, "2026-01-16");
    e.SetGarantiaEditalItem("7.1");
    e.SetGarantiaEditalValor("1500.00");
    e.SetGarantiaEditalPercente("1.00");
}

// The flag picks one of two shapes: type 2 with a nested block of code and description, or type 1
// with a code directly on the element. The two calls for the nested block work on one element, as
// single-element accessors find what they created.
void Classificacao(TXMLClassificacaoEconomica_t_tag c, bool outros) {
    c.SetTipoClassificacaoEconomica(outros ? 2 : 1);
    if (outros) {
        c.ClassificacaoEconomicaOutros().SetCodigoClassificacaoEconomicaOutros("99");
        c.ClassificacaoEconomicaOutros().SetDescricaoClassificacaoEconomicaOutros("Material de consumo diverso");
    } else {
        c.SetCodigoClassificacaoEconomica("339030");
    }
}

void LoteLicitante(TXMLLicitanteLote_t_tag l, int lote, int resultado) {
    l.SetLicitanteNumLote(lote);
    l.SetResultadoHabilitacao(resultado);
    // The reason is always set, with empty text for result 1 and a sentence for other results, so
    // a call with 2 gives a filled reason and a call with 1 an empty one.
    l.SetMotivoDesab_Desclass(resultado == 1 ? "" : "Documentação incompleta");
    l.SetValorProposta("1200.00");
    l.SetValorPropostaPercentual("0.00");
    l.SetCompativelMercadoValor("S");
    l.SetCompativelMercadoFonte("Banco de preços");
}

void Socios(TXMLLicitanteSocio_t_tag s) {
    s.CPF().Add("12345678909");
    s.CNPJ().Add("11444777000161");
    s.OutroDoc().Add("PASS-778812");
    // Inserting at 0 puts this CPF before the first one, so the element reads CPF, CPF, CNPJ,
    // OutroDoc. Add would have placed it after OutroDoc, apart from the other CPF. It also covers
    // inserting into a list that already has items.
    s.CPF().Insert(0, "98765432100");
}

// A template because it needs nothing but the three list accessors, so it can fill the bidders of
// the competition and those of the other modalities without naming their types.
template <class Lista>
void Licitantes(Lista lista) {
    auto pf = lista.LicitanteCPF().Add();
    pf.SetCPF("12345678909");
    pf.SetNome("José da Silva Conceição");
    pf.SetLicitanteDeclaracaoMicroEmpresa_PequenoPorte("N");
    LoteLicitante(pf.LicitanteLoteItens().Add(), 1, 1);
    auto pj = lista.LicitanteCNPJ().Add();
    pj.SetCNPJ("11222333000181");
    // The ampersand and the accented letters in these names are deliberate test material: the
    // saver has to escape the one and encode the others, and the byte comparison covers both.
    pj.SetRazaoSocial("Comércio & Serviços Ltda");
    Socios(pj.LicitanteSocio());
    pj.SetLicitanteAdministrador("Maria Souza");
    pj.SetLicitanteDeclaracaoMicroEmpresa_PequenoPorte("S");
    LoteLicitante(pj.LicitanteLoteItens().Add(), 1, 2);
    LoteLicitante(pj.LicitanteLoteItens().Add(), 2, 1);
    auto ex = lista.LicitanteEstrangeiro().Add();
    ex.SetOutroDoc("DE-445566");
    ex.SetRazaoSocial("Müller GmbH");
    ex.LicitanteSocio();  // read and left empty
    ex.SetLicitanteAdministrador("Hans Müller");
    ex.SetLicitanteDeclaracaoMicroEmpresa_PequenoPorte("N");
    LoteLicitante(ex.LicitanteLoteItens().Add(), 2, 4);
}

// Separate from Licitantes because the invitation's lists have other names and each guest carries
// IdentificacaoLicitante. It is set after the lots so that it follows them in the element, and its
// numbers 1 to 3 differ per kind of guest.
void Convidados(TXMLLicitanteConvite lista) {
    auto pf = lista.LicitanteConviteCPF().Add();
    pf.SetCPF("11144477735");
    pf.SetNome("Ana Lúcia");
    pf.SetLicitanteDeclaracaoMicroEmpresa_PequenoPorte("S");
    LoteLicitante(pf.LicitanteLoteItens().Add(), 1, 1);
    pf.SetIdentificacaoLicitante(1);
    auto pj = lista.LicitanteConviteCNPJ().Add();
    pj.SetCNPJ("11222333000181");
    pj.SetRazaoSocial("Construtora Alfa S/A");
    Socios(pj.LicitanteSocio());
    pj.SetLicitanteAdministrador("Carlos Lima");
    pj.SetLicitanteDeclaracaoMicroEmpresa_PequenoPorte("N");
    LoteLicitante(pj.LicitanteLoteItens().Add(), 2, 2);
    pj.SetIdentificacaoLicitante(2);
    auto ex = lista.LicitanteConviteEstrangeiro().Add();
    ex.SetOutroDoc("AR-12");
    ex.SetRazaoSocial("Sur SRL");
    ex.LicitanteSocio().OutroDoc().Add("AR-99");
    ex.SetLicitanteAdministrador("Pablo Ruiz");
    ex.SetLicitanteDeclaracaoMicroEmpresa_PequenoPorte("N");
    LoteLicitante(ex.LicitanteLoteItens().Add(), 3, 1);
    ex.SetIdentificacaoLicitante(3);
}

void Recurso(TXMLRecurso_t_tag r, int resultado) {
    r.SetCNPJ("11222333000181");
    r.SetRecursoDtImpetracao("2026-02-20");
    r.SetRecursoPrazoLegal("S");
    r.SetRecursoResultado(resultado);
}

// The index type is given either by the nested block, with a code and a description, or by a
// single field. Callers use both forms, since one call can produce just one of them.
void Indice(TXMLIndiceEconomico_t_tag i, bool outro) {
    if (outro) {
        i.IndiceEconomicoOutro_Tipo().SetOutro(1);
        i.IndiceEconomicoOutro_Tipo().SetDescricao("Endividamento geral");
    } else {
        i.SetIndiceEconomico_Tipo(1);
    }
    i.SetIndiceEconomico_ItemEdital("8.2");
    i.SetIndiceEconomico_Valor("1.50");
}

// Unlike Orcamento, this sets all three documents and leaves two of them as empty text, so the
// document also contains identity fields without a value.
void Participante(TXMLParticipante_t_tag p, const char* nome) {
    p.SetCPF("");
    p.SetCNPJ("11222333000181");
    p.SetOutroDoc("");
    p.SetNomeRazaoSocial(nome);
}

// Gives the positive answers of the pre-qualification, with publications, guarantee, index,
// participants and appeal. The negative ones are set directly in the second record of
// MontaDocumento, because a step is answered one way or the other.
void PreQualificacao(TXMLPreQualificacaoSim_t_tag p) {
    p.SetItemEditalPre("3.1");
    p.SetNumeroEditalPre("2/2026");
    Publicacao(p.PublicacaoOficialPre().Add(), 2, "2026-01-05");
    p.SetConstaParecerJuridico("S");
    auto g = p.GarantiaPre().Add();
    g.SetGarantiaEditalItem("9.1");
    g.SetGarantiaValor("2000.00");
    Indice(p.IndiceEconomicoPre().Add(), true);
    p.SetCriterioJulgamentoPre("Técnica");
    p.SetAtaRecebimentoDt("2026-01-20");
    p.SetExisteRelatorioQualificacao("S");
    p.SetExisteAtestadoDesempenho("S");
    Participante(p.ParticipanteQualificado().Add(), "Comércio & Serviços Ltda");
    Participante(p.ParticipanteNaoQualificado().Add(), "Outra Empresa ME");
    p.SetExisteAtaJulgamentoPre("S");
    Publicacao(p.PublicacaoJulgamentoPre().Add(), 1, "2026-01-25");
    Recurso(p.Recurso().Add(), 2);
    auto prova = p.ExisteComprovacaoPublicacaoHomologacaoPreQualificacaoSim();
    Publicacao(prova.HouvePublicacaoHomologacaoPre_qualificacaoSim().Add(), 1, "2026-01-28");
    prova.HomologacaoPreDt().Add("2026-01-27");
}

// The opening fields of a record, which have to be set before the funds and the lots to stand
// ahead of them. The code is 64 bits wide since the first record passes 3000000000; the number
// given serves for both the process and the bid.
void Cabecalho(TXMLRegistroPrecosNao1_t r, std::int64_t codigo, const char* numero) {
    r.SetLicitacaoPossuiParticipantes("S");
    r.SetCodigoLicitacao(codigo);
    r.SetNumeroProcessoAdm(numero);
    r.SetAnoProcessoAdm(2026);
    r.SetNumeroLicitacao(numero);
    r.SetAnoLicitacao(2026);
    r.SetLei13121("N");
    // The dash in this text is an en dash, a character that ISO-8859-1 has no code for, so the
    // golden file also fixes how the saver writes it.
    r.SetDescricaoObjeto("Aquisição de gêneros alimentícios – lote único");
    r.SetJustificativaContratacao("Merenda escolar");
    r.SetTotalLicitacaoValor("150000.00");
    r.SetTipoLicitacao(1);
    r.SetSubcontratacao("N");
    r.SetBeneficioLei1232006(4);
}

void Tributos(TXMLRegistroPrecosNao1_t r) {
    r.SetTributosFederais("S");
    r.SetTributosEstaduais("S");
    r.SetTributosMunicipais("N");
}

// Two records that together touch every type and every list, each modality block once.
void MontaDocumento(Documento& d) {
    // From here on the order of statements is the order of elements in the file. Moving a block
    // changes the saved bytes, and it can make the document invalid, as the swap at the end of the
    // last test shows.
    auto desc = d.raiz.Descritor();
    desc.SetAnoExercicio(2026);
    desc.SetTipoDocumento("LICITACAO-REGISTRO-PRECOS-NAO-TODAS-MODALIDADES-MENOS-INTERNACIONAL");
    desc.SetEntidade(12345);
    desc.SetMunicipio("3550");
    desc.SetDataCriacaoXML("2026-12-18");

    // first record: funds with every source, the IT purchases, competition, price-taking and invitation,
    // article 16, the commission, certificates, indices and the judgement without inversion
    auto r1 = d.raiz.RegistroPrecosNao1().Add();
    Cabecalho(r1, 3000000000LL, "101");
    auto rec = r1.ExistenciaRecursosSim();
    rec.SetExistenciaRecursosValor("150000.00");
    rec.SetExistenciaRecursosDt("2026-01-02");
    rec.SetTesouro("100000.00");
    auto est = rec.TransferenciasConveniosEstaduais().Add();
    est.ConvenioEstadualNum().SetNumero("77");
    est.ConvenioEstadualNum().SetAno(2025);
    est.SetRepasseConvenioEstadualValor("20000.00");
    est.SetContrapartidaConvenioEstadualValor("2000.00");
    rec.SetRecursosPropriosFundosEspeciais("0.00");
    rec.SetRecursosPropriosAdministracaoIndireta("0.00");
    auto fed = rec.ConvenioFederal().Add();
    fed.ConvenioFederalNum().SetNumero("880011");
    fed.ConvenioFederalNum().SetAno(2024);
    fed.SetRepasseConvenioFederalValor("25000.00");
    fed.SetContrapartidaConvenioFederalValor("2500.00");
    rec.SetOutrasFontesDescricao("");
    auto op = rec.OperacoesCredito().Add();
    op.SetAgenteFinanceiro("Banco Público S/A");
    op.SetContratoFinanciamentoNum("45");
    op.SetContratoFinanciamentoAno(2023);
    op.SetRepasseContratoFinanciamentoValor("5000.00");
    rec.SetEmendasParlamentaresIndividuais("0.00");
    r1.SetQuantidadeLotes(1);

    auto ti = r1.ComprasServicosTI();
    ti.SetObjetoLicitacaoTI(1);
    ti.SetFinalidadeEquipamento("Escolas");
    ti.SetCompatibilidadeCompuitadoresSistemas("S");
    ti.SetPedidoSubstituicaoEquipamentoAntigos("N");
    ti.SetPedidoNomesMarcas("N");
    ti.SetDescricaoTecnica("S");
    ti.SetSoftwareProprietario("N");
    ti.SetManuaisEmPortugues("S");
    ti.SetCertificadoANATEL("S");
    auto loteTi = ti.Lote().Add();
    loteTi.SetNumeroLote(1);
    // Angle brackets inside a value would break the markup if written raw, so this description,
    // like the quotation mark in the product name further down, exercises the escaping of text.
    loteTi.SetDescricaoLote("Computadores <desktop>");
    loteTi.SetQuantidade("40.00000");
    loteTi.SetUnidadeMedida("UN");
    loteTi.SetTipoExecucao("1");
    Classificacao(loteTi.ClassificacaoEconomica(), true);
    // Three quotations, one per branch of Orcamento, so a single lot shows each way of identifying
    // the party.
    Orcamento(loteTi.OrcamentoLoteSim().Add(), "CNPJ", "11222333000181");
    Orcamento(loteTi.OrcamentoLoteSim().Add(), "CPF", "11144477735");
    Orcamento(loteTi.OrcamentoLoteSim().Add(), "OutroDoc", "PASS-778812");
    auto item = loteTi.LoteCompostoItensSim().Add();
    item.SetProduto("Monitor 24\"");
    item.SetQuantidade("40.00000");
    item.SetUnidadeMedida("UN");
    Classificacao(item.ClassificacaoEconomica(), false);
    // Filled field by field because Orcamento takes the lot's quotation type and this is the
    // item's. The second item below answers negatively instead, so both choices appear within one
    // lot.
    auto oi = item.OrcamentoItemSim().Add();
    oi.SetCNPJ("11222333000181");
    oi.SetValorUnitario("899.90000");
    oi.SetQuantidade("40.00000");
    oi.SetUnidadeMedida("UN");
    oi.SetDtOrcamento("2026-01-11");
    auto item2 = loteTi.LoteCompostoItensSim().Add();
    item2.SetProduto("Teclado");
    item2.SetQuantidade("40.00000");
    item2.SetUnidadeMedida("UN");
    Classificacao(item2.ClassificacaoEconomica(), false);
    item2.SetOrcamentoItemNao("N");
    Edital(ti.Edital(), "1/2026");
    ti.Amostra().SetAmostrasItem("5.3");

    auto conc = r1.Concorrencia();
    conc.SetModalidadeLicitacao("1");
    conc.SetNaturezaLicitacao(1);
    PreQualificacao(conc.PreQualificacaoSim());
    Licitantes(conc.Licitante());
    auto tomada = r1.TomadaPrecos();
    tomada.SetModalidadeLicitacao("2");
    auto tomadaCpf = tomada.Licitante().LicitanteCPF().Add();
    tomadaCpf.SetCPF("11144477735");
    tomadaCpf.SetNome("Ana Lúcia");
    tomadaCpf.SetLicitanteDeclaracaoMicroEmpresa_PequenoPorte("S");
    LoteLicitante(tomadaCpf.LicitanteLoteItens().Add(), 1, 6);
    auto convite = r1.Convite();
    convite.SetModalidadeLicitacao("3");
    Convidados(convite.Licitante());

    auto a16 = r1.LRFArtigo16();
    a16.SetArtigo16("S");
    a16.SetEstimativaTrienal("S");
    a16.SetAdequacaoPlano("S");
    r1.SetParecerTecnicoJuridico("S");
    r1.SetAudienciaPublicaDt("2026-01-08");
    r1.SetDatas_EntregaPropostaDt("2026-02-01");
    r1.SetDatas_AberturaLicitacaoDt("2026-02-02");
    r1.SetDatas_JulgamentoDt("2026-02-05");

    auto com = r1.ComissaoLicitacao();
    // Each row holds CPF, name and post. The attribution is derived from the first letter of the
    // post: 'P' in "Presidente" gives 1, and "Membro" gives 2. A new post starting with P would
    // also get 1.
    const char* membros[][3] = {{"12345678909", "João Pereira", "Presidente"}, {"98765432100", "Sônia Ramos", "Membro"}};
    for (const auto& m : membros) {
        com.CPFIntegrante().Add(m[0]);
        com.NomeIntegrante().Add(m[1]);
        com.AtribuicaoIntegrante().Add(m[2][0] == 'P' ? 1 : 2);
        com.CargoOcupadoIntegrante().Add(m[2]);
        com.NaturezaCargoOcupado().Add(1);
    }
    com.SetTipoComissaoLicitacao(1);
    // The number and the year of the act are lists, hence Add, while the dates below are single
    // fields with setters. Each list receives one item here.
    com.NumAtoDesignacao().Add("15");
    com.AnoAtoDesignacao().Add(2026);
    com.SetAtoDesignacaoComissaoDt("2026-01-03");
    com.SetAtoDesignacaoComissaoInicio("2026-01-03");
    com.SetAtoDesignacaoComissaoFim("2026-12-31");

    auto at = r1.AtestadoDesempenho().Add();
    at.SetNumeroLote(1);
    at.SetAtestadoEditalItem("6.1");
    at.SetAtestadoDescricao("Fornecimento anterior");
    at.SetAtestadoPercentual("50.00");
    at.SetAtestadoQuantidade("20.00");
    Indice(r1.IndiceEconomico().Add(), false);
    Indice(r1.IndiceEconomico().Add(), true);
    Tributos(r1);
    auto sem = r1.JulgamentoSemInversao();
    // each minutes answered one way: there with its date, or not
    sem.ExisteAtaAberturaDocumentosHabilitacao().SetExisteData("S");
    sem.ExisteAtaAberturaDocumentosHabilitacao().SetData("2026-02-02");
    sem.SetNaoExisteAtaJulgamentoDocumentosHabilitacao("N");
    sem.SetNaoExisteAtaAberturaJulgamentoPropostas("N");
    sem.ExisteAtaJulgamentoPropostas().SetExisteData("S");
    sem.ExisteAtaJulgamentoPropostas().SetData("2026-02-04");
    sem.SetQuadroComparativoAberturaProposta("S");
    Recurso(r1.Recurso().Add(), 1);
    r1.SetSessaoPublica("S");
    r1.SetHomologacao_PublicacaoDt("2026-02-10");
    r1.SetAdjudicacao_Dt("2026-02-09");
    auto aut = r1.Autorizacao();
    aut.SetExisteAutorizacao_SecretEstadual_DL41165_96("N");
    aut.SetExisteAutorizacao_Resolucao7_2014("N");
    r1.SetSituacaoLicitacao(1);
    r1.SetDtSituacaoLicitacao("2026-02-10");
    r1.SetDescricaoSituacaoLicitacao("Homologada");

    // second record: no funds, purchases and works, the two auctions, RDC and other modalities, article 17
    // and the judgement with inversion
    auto r2 = d.raiz.RegistroPrecosNao1().Add();
    Cabecalho(r2, 42, "102");
    // This line and the next produce the neighbouring elements that the last test swaps. It
    // searches for their exact text, so changing the "N" or the 2, or placing something between
    // them, affects that test; the first record cannot match, having a funds block and a lot count
    // of 1.
    r2.SetExistenciaRecursosNao("N");
    r2.SetQuantidadeLotes(2);
    auto compras = r2.ComprasServicos();
    compras.SetObjetoLicitacao(2);
    auto lc = compras.Lote().Add();
    lc.SetNumeroLote(1);
    lc.SetDescricaoLote("Serviços de limpeza");
    lc.SetQuantidade("12.00000");
    lc.SetUnidadeMedida("MES");
    lc.SetTipoExecucao("2");
    Classificacao(lc.ClassificacaoEconomica(), false);
    // The negative answers stand where the first record has lists of quotations and items, so the
    // two records together cover both forms of the lot.
    lc.SetOrcamentoLoteNao("N");
    lc.SetLoteCompostoItensNao("N");
    Edital(compras.Edital(), "3/2026");
    compras.SetAmostraNao("N");

    auto obras = r2.ObrasServicosEngenharia();
    obras.SetObjetoLicitacaoEN(1);
    auto lo = obras.Lote().Add();
    lo.SetNumeroLote(2);
    lo.SetDescricaoLote("Reforma da escola");
    lo.SetTipoExecucao(1);
    Classificacao(lo.ClassificacaoEconomica(), false);
    // Each list gets a different number, from 1 to 14, apart from Outros, which repeats 3, so a
    // value filed under the wrong name stands out in the golden file. ConstrucaoReformaAmpliacaoDe
    // gets two, 5 and 6, to show repetition.
    auto tipos = lo.TipoObraServicoEng();
    tipos.AssessoriasConsultoriasTecnicas().Add(1);
    tipos.AuditoriaObrasServicosEngenharia().Add(2);
    tipos.ConsertoInstalacaoManutencaoEm().Add(3);
    tipos.ConservacaoReparacaoManutencaoDe().Add(4);
    tipos.ConstrucaoReformaAmpliacaoDe().Add(5);
    tipos.ConstrucaoReformaAmpliacaoDe().Add(6);
    tipos.ElaboracaoProjetoBasicoProjetoExecutivo().Add(7);
    tipos.EnsaiosTecnologicos().Add(8);
    tipos.EstudosImpactoAmbiental().Add(9);
    tipos.EstudosViabilidadeTecnicaEconomica().Add(10);
    tipos.LevantamentoAerofotogrametrico().Add(11);
    tipos.LevantamentosTopograficosBatimetricosGeodesicos().Add(12);
    tipos.Outros().Add(3);
    tipos.PericiasAvaliacoes().Add(13);
    tipos.SondagensOutrosProcedimentosInvestigacaoGeotecnica().Add(14);
    auto local = lo.LocalizacaoObra().Add();
    local.SetLocalObraServico("Rua das Flores, 100");
    local.SetLatitude("-23.550520");
    local.SetLongitude("-46.633308");
    Orcamento(lo.OrcamentoLoteSim().Add(), "CNPJ", "11222333000181");
    Edital(obras.Edital(), "4/2026");
    auto visita = obras.VistaTecnica();
    visita.SetVTecQtidadeEmpresas(3);
    visita.SetVTecItemEdital("10.1");
    visita.SetVTecPrazoEmDias(5);
    visita.SetVTecExigeCurriculoProfissional("S");
    visita.SetVTecExigeCREA_SP("S");

    auto pe = r2.PregaoEletronico();
    pe.SetModalidadeLicitacao("5");
    pe.SetNaturezaLicitacao(1);
    // The partners are not asked for on this bidder, so no LicitanteSocio is created. The foreign
    // bidder in Licitantes differs: reading the block there leaves an empty element.
    auto peCnpj = pe.Licitante().LicitanteCNPJ().Add();
    peCnpj.SetCNPJ("11444777000161");
    peCnpj.SetRazaoSocial("Papelaria Boa Vista Ltda");
    peCnpj.SetLicitanteDeclaracaoMicroEmpresa_PequenoPorte("N");
    LoteLicitante(peCnpj.LicitanteLoteItens().Add(), 1, 2);
    auto pp = r2.PregaoPresencial();
    pp.SetModalidadeLicitacao("6");
    pp.SetNaturezaLicitacao(2);
    auto ppEstrangeiro = pp.Licitante().LicitanteEstrangeiro().Add();
    ppEstrangeiro.SetOutroDoc("UY-1");
    ppEstrangeiro.SetRazaoSocial("Rio de la Plata SA");
    ppEstrangeiro.SetLicitanteDeclaracaoMicroEmpresa_PequenoPorte("N");
    LoteLicitante(ppEstrangeiro.LicitanteLoteItens().Add(), 2, 2);
    auto rdc = r2.ContrratacaoRDC();
    rdc.SetModalidadeLicitacao("7");
    auto rdcCpf = rdc.Licitante().LicitanteCPF().Add();
    rdcCpf.SetCPF("52998224725");
    rdcCpf.SetNome("Pedro Álvares");
    rdcCpf.SetLicitanteDeclaracaoMicroEmpresa_PequenoPorte("N");
    LoteLicitante(rdcCpf.LicitanteLoteItens().Add(), 1, 6);
    auto outras = r2.Outras();
    outras.SetModalidadeLicitacao("9");
    outras.SetModalidadeLicitacaoOutros("Concurso");
    outras.SetNaturezaLicitacao(1);
    // Answers the steps that PreQualificacao answers positively with their negative fields, so it
    // cannot reuse that helper.
    auto pre = outras.PreQualificacaoSim();
    pre.SetItemEditalPre("2.2");
    pre.SetAtaRecebimentoNao("N");
    pre.SetPublicacaoJulgamentoPreNao("N");
    pre.SetExisteComprovacaoPublicacaoHomologacaoPreQualificacaoNao("N");
    Licitantes(outras.Licitante());

    auto a17 = r2.LRFArtigo17();
    a17.SetArtigo17("S");
    a17.SetMetasResultado("S");
    a17.SetMedidasCompensacao("N");
    a17.SetPrevisaoPpaLdo("S");
    r2.SetLRFNaoSeEnquadra("N");
    r2.SetParecerTecnicoJuridico("S");
    r2.SetData_EntregaPropostaNao("N");
    Tributos(r2);
    auto com2 = r2.JulgamentoComInversao();
    com2.ExisteAtaAberturaJulgamentoPropostas().SetExisteData("S");
    com2.ExisteAtaAberturaJulgamentoPropostas().SetData("2026-03-02");
    com2.SetNaoExisteAtaJulgamentoPropostas("N");
    com2.ExisteAtaAberturaJulgamentoDocumentosHabilitacao().SetExisteData("S");
    com2.ExisteAtaAberturaJulgamentoDocumentosHabilitacao().SetData("2026-03-03");
    com2.SetQuadroComparativoAberturaProposta("N");
    r2.SetSessaoPublica("N");
    r2.SetHomologacao_PublicacaoNao("N");
    r2.SetAdjudicacaoNao("N");
    auto aut2 = r2.Autorizacao();
    aut2.SetExisteAutorizacao_SecretEstadual_DL41165_96("NA");
    aut2.SetExisteAutorizacao_Resolucao7_2014("S");
    r2.SetSituacaoLicitacao(2);
    r2.SetDtSituacaoLicitacao("2026-03-10");
    r2.SetDescricaoSituacaoLicitacao("Deserta");
}

}  // namespace

// The whole document through the saver: valid against the test schemas and equal to the golden file; a copy
// with two elements of a record swapped is refused with its line.
TEST(LicitacaoTodasModalidades, DocumentoCompletoValidaEIgualAoGolden) {
    Documento d;
    MontaDocumento(d);
    qvor::test::PastaTemporaria pasta;
    const auto arquivo = pasta.Caminho() / "MURAVE4_1_LICITACAO_LT1.XML";
    qvor::shell::OpcoesSalvaArquivoXML opcoes;
    // Uses the same version text as Salvas, so the file does not rest on whatever the option holds
    // by default.
    opcoes.versao = "1.0.0.0";
    qvor::shell::SalvaArquivoXML(d.doc.Linhas(), arquivo, kFamilia, opcoes);

    auto esquema = qvor::xml::EsquemaXML::Carregar(kEsquemas, "licitacao1.xsd");
    // Findings are reported as non-fatal failures with line and column, so one run lists them
    // together and the byte comparison still takes place.
    for (const auto& a : esquema.ValidarArquivo(arquivo)) ADD_FAILURE() << a.linha << ":" << a.coluna << ": " << a.mensagem;

    const std::string bytes = LeArquivo(arquivo);
    const auto golden = kGolden / "LIC_REG_NAO_TODAS_MODALIDADES.XML";
    // With the variable set, to whatever value, the golden file is overwritten by the current
    // output and the next comparison holds by construction, so the new file has to be inspected by
    // hand. The temporary stream closes at the end of the statement, which puts the bytes on disk
    // before they are read back.
    if (std::getenv("QVOR_ATUALIZA_GOLDEN")) std::ofstream(golden, std::ios::binary) << bytes;
    EXPECT_EQ(bytes, LeArquivo(golden));

    // two elements of the second record swapped: the schema refuses it at the first moved line, where the number of
    // lots now stands before the record's mandatory answer on funds
    std::string trocado = bytes;
    const std::string a = "<ns3:ExistenciaRecursosNao>N</ns3:ExistenciaRecursosNao>";
    const std::string b = "<ns3:QuantidadeLotes>2</ns3:QuantidadeLotes>";
    const auto pa = trocado.find(a), pb = trocado.find(b);
    // These checks must stop the test: replacing at a position that was not found would throw, and
    // the replacements below rely on pa coming first.
    ASSERT_NE(pa, std::string::npos);
    ASSERT_NE(pb, std::string::npos);
    ASSERT_LT(pa, pb);
    // The later element is replaced first because the two differ in length, 56 characters against
    // 44. Starting with the earlier one would shift the rest back by 12 and leave pb pointing to
    // the wrong place.
    trocado.replace(pb, b.size(), a);
    trocado.replace(pa, a.size(), b);
    // Turns the position into a line number counted from one by counting the newlines before it.
    // pa is still valid after the swap, since nothing ahead of it changed.
    const int linha = 1 + static_cast<int>(std::count(trocado.begin(), trocado.begin() + static_cast<std::ptrdiff_t>(pa), '\n'));
    const auto achados = esquema.ValidarTexto(trocado);
    // Has to be fatal, because the next line takes the first finding and an empty list has none.
    ASSERT_FALSE(achados.empty());
    EXPECT_EQ(achados.front().linha, linha) << achados.front().mensagem;
}
