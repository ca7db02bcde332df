/*
 * Exercises the typed wrappers that lie over XML nodes: how they read empty or malformed text,
 * which children they create and in what order, and which class an owner accepts for a child. The
 * wrappers come from two namespaces, cc for the current accounts and cad for the registers, and
 * several tests set the two side by side because the same element behaves differently in each.
 * Reading through a wrapper can itself add children, so the order of calls shapes the document.
 * The later tests build whole documents and validate them against the schemas in the fixtures
 * folder.
 */
#include <gtest/gtest.h>

#include "monthly/xml/DocumentoMensal.h"
#include "monthly/xml/ItensContaCorrente.h"
#include "platform/xml/Esquema.h"
#include "platform/xml/LeituraSegura.h"

using namespace qvor::monthly::xml;
namespace cc = qvor::monthly::xml::MURAVE_CONTASCORRENTES_2026_A;
namespace cad = qvor::monthly::xml::MURAVE_CADASTROSCONTABEIS_2026_A;
using qvor::xml::TXMLDocument;
using qvor::xml::TXMLNode;

namespace {

const std::filesystem::path kEsquemas = std::filesystem::path(QVOR_MONTHLY_XML_FIXTURES) / "esquemas";

// A document with just its root, for tests that hang single elements on it. The node and the
// document it belongs to are kept together so that they live equally long.
struct Documento {
    TXMLDocument doc;
    TXMLNode raiz;
    explicit Documento(TDocumentoMensal tipo) {
        PedidoDocumentoMensal p;
        p.documento = tipo;
        p.mes = 5;
        p.tipoPacote = kTipoBalanceteIsolado;
        p.anoLayout = 2026;
        p.baseNamespace = "http://tribunal.test";
        raiz = IniciaRaiz(doc, p);
    }
};

// Answers the child names in document order with their prefix, such as "gen:Entidade", so a
// comparison checks presence, order and namespace prefix at once.
std::vector<std::string> Nomes(const TXMLNode& no) {
    std::vector<std::string> r;
    for (auto f : no.ChildElements()) r.push_back(f.NodeName());
    return r;
}

}  // namespace

// The same missing integer reads as 0 in the current accounts and raises a conversion error in the
// registers. Code moved from one module to the other cannot rely on the same default.
TEST(TiposGenericos, EntidadeDeDescritorVazioToleranteNasContasCorrentesEstritaNosCadastros) {
    Documento c(TDocumentoMensal::ContasCorrentes);
    cc::TXMLDescritorContabil_t_gen dcc(c.raiz.AddChild("Descritor"));
    EXPECT_EQ(dcc.Entidade(), 0);
    EXPECT_EQ(dcc.MesExercicio(), 0);
    // Nothing was written to this descriptor: the two reads above created both children, in the
    // order in which they were read.
    EXPECT_EQ(Nomes(dcc), (std::vector<std::string>{"gen:Entidade", "gen:MesExercicio"}));

    Documento r(TDocumentoMensal::Cadastros);
    cad::TXMLDescritor_t_gen dcad(r.raiz.AddChild("Descritor"));
    EXPECT_THROW(dcad.Entidade(), qvor::xml::ErroConversao);
    // Once a number is set the strict reader answers it, so the error above came from the empty
    // text and not from the element.
    dcad.SetEntidade(7);
    EXPECT_EQ(dcad.Entidade(), 7);
}

// The setters take different types, text in one module and an integer in the other, yet both leave
// the digits 2026 in the file. The difference shows up on reading.
TEST(TiposGenericos, MesmoElementoTextoNumModuloInteiroNoOutroGravaOsMesmosDigitos) {
    Documento c(TDocumentoMensal::ContasCorrentes);
    cc::TXMLCCNumeroEmpenho_t_gen ecc(c.raiz.AddChild("NumeroEmpenho"));
    ecc.SetAno("2026");
    Documento r(TDocumentoMensal::Cadastros);
    cad::TXMLNumeroEmpenho_t_gen ecad(r.raiz.AddChild("NumeroEmpenho"));
    ecad.SetAno(2026);
    EXPECT_EQ(ecc.ChildNode("gen:Ano").Text(), "2026");
    EXPECT_EQ(ecad.ChildNode("gen:Ano").Text(), "2026");
    // Writing through the raw node goes around the typed setters, which is how "20x6" can reach
    // the integer element. The text reader hands it back unchanged and the integer reader throws.
    ecc.ChildNode("gen:Ano").SetText("20x6");
    ecad.ChildNode("gen:Ano").SetText("20x6");
    EXPECT_EQ(ecc.Ano(), "20x6");
    EXPECT_THROW(ecad.Ano(), qvor::xml::ErroConversao);
}

TEST(TiposGenericos, IdentificacaoCriaSoAAlternativaLidaEOsRegistrosEscolhemAClasse) {
    Documento r(TDocumentoMensal::Cadastros);
    cad::TXMLIdentificacao_t_gen id(r.raiz.AddChild("IdentificacaoContratado"));
    // Asking for an alternative creates its element, so this call alone fixes gen:CNPJ as the one
    // present.
    auto cnpj = id.CNPJ();
    cnpj.SetTipo("02");
    cnpj.SetNumero("12345678000199");
    EXPECT_EQ(Nomes(id), (std::vector<std::string>{"gen:CNPJ"}));
    EXPECT_EQ(cnpj.Tipo(), "02");
    // Tipo is stored as an attribute, not as a child, so only gen:Numero is listed here.
    EXPECT_EQ(Nomes(cnpj), (std::vector<std::string>{"gen:Numero"}));
    // Reading another alternative appends it, empty: a writer touches only the one it fills.
    EXPECT_EQ(id.CPF().Numero(), "");
    EXPECT_EQ(Nomes(id), (std::vector<std::string>{"gen:CNPJ", "gen:CPF"}));

    // A child taken as a class its owner did not register for it is a fault of the binding.
    EXPECT_THROW(qvor::xml::ComoFilho<cad::TXMLCPF_t_gen>(id, id.ChildNode("gen:CNPJ")), qvor::xml::ErroInterface);
    // The same node is accepted once the class matches the one registered for gen:CNPJ, which
    // shows that the refusal above depends on the class asked for and not on the node.
    EXPECT_NO_THROW(qvor::xml::ComoFilho<cad::TXMLCNPJ_t_gen>(id, id.ChildNode("gen:CNPJ")));
    cad::TXMLIdentificacaoIndividual_t_gen individual(r.raiz.AddChild("Identificacao"));
    // A second owner class has its own registration for gen:CNPJ and accepts the same child class.
    // The registration belongs to the owner, so a new owner class needs its own.
    EXPECT_NO_THROW(qvor::xml::ComoFilho<cad::TXMLCNPJ_t_gen>(individual, individual.ChildNode("gen:CNPJ")));
}

// The current accounts' descriptor carries one child more than the registers' one,
// gen:MesExercicio at the end. The registers document is made from a copy of the same request, so
// the difference comes from the document kind alone.
TEST(TiposGenericos, DescritorDasContasCorrentesTemSeisFilhosEODosCadastrosCinco) {
    auto pcc = PedidoDocumentoMensal{};
    pcc.documento = TDocumentoMensal::ContasCorrentes;
    pcc.mes = 13;
    pcc.tipoPacote = kTipoBalanceteConjunto;
    pcc.anoExercicio = 2026;
    pcc.anoLayout = 2026;
    pcc.entidadeTribunal = 3;
    pcc.dataCriacao = "2026-01-31";
    auto c = NovoContasCorrentes(pcc);
    EXPECT_EQ(c.raiz.Descritor().ChildElements().size(), 6u);
    EXPECT_EQ(c.raiz.Descritor().ChildElements().back().NodeName(), "gen:MesExercicio");
    // The text combines the package type, the closing month and the document: a joint package for
    // month 13 gives BALANCETE-CONJUNTO, ENCERRAMENTO-13 and CONTA-CORRENTE, joined by hyphens.
    EXPECT_EQ(c.raiz.Descritor().TipoDocumento(), "BALANCETE-CONJUNTO-ENCERRAMENTO-13-CONTA-CORRENTE");

    auto pcad = pcc;
    pcad.documento = TDocumentoMensal::Cadastros;
    auto r = NovoCadastros(pcad);
    EXPECT_EQ(Nomes(r.raiz.Descritor()),
              (std::vector<std::string>{"gen:AnoExercicio", "gen:TipoDocumento", "gen:Entidade", "gen:Municipio",
                                        "gen:DataCriacaoXML"}));
    EXPECT_EQ(r.raiz.Descritor().AnoExercicio(), 2026);
}

// Builds one Credor using most of the shared register types and validates it. Children are added
// in the order the schema wants, so moving a block here can make the document invalid.
TEST(TiposGenericos, CredorDosCadastrosValidaNoEsquemaDosTiposGenericos) {
    PedidoDocumentoMensal p;
    p.documento = TDocumentoMensal::Cadastros;
    p.mes = 2;
    p.tipoPacote = kTipoBalanceteIsolado;
    p.anoExercicio = 2026;
    p.anoLayout = 2026;
    p.entidadeTribunal = 3;
    p.municipio = "6291";
    p.dataCriacao = "2026-03-01";
    p.baseNamespace = "http://tribunal.test";
    auto d = NovoCadastros(p);
    auto credor = d.raiz.AddChild("Credor");

    cad::TXMLIdentificacaoIndividual_t_gen id(credor.AddChild("Identificacao"));
    // Each call to CPF() reaches the same element: the first creates it and the second finds it
    // again, so Tipo and Numero end up on one gen:CPF.
    id.CPF().SetTipo("01");
    id.CPF().SetNumero("12345678909");
    cad::TXMLEndereco_t_gen end(credor.AddChild("Endereco"));
    end.SetLogradouro("Rua X,12 & Cia");
    end.SetBairro("Centro");
    end.SetCidade("São Paulo");
    end.SetUF("SP");
    end.SetCEP("01001-000");
    cad::TXMLTelefone_t_gen tel(credor.AddChild("Telefone"));
    tel.SetDDD("11");
    tel.SetNumero("32223333");
    // The list has no element of its own; it is bound to the parent and a child name, and Add
    // appends another ContaCorrente directly under Credor.
    cad::TXMLContaCorrenteBancaria_t_genList contas(credor, "ContaCorrente");
    for (const char* numero : {"1234", "5678"}) {
        auto conta = contas.Add();
        conta.SetBanco("001");
        conta.SetAgencia("0001");
        conta.SetDVAgencia("9");
        conta.SetContaCorrente(numero);
        conta.SetDVContaCorrente("0");
    }
    EXPECT_EQ(contas.Count(), 2u);
    // Items counts from zero, so index 1 is the second account added, "5678".
    EXPECT_EQ(contas.Items(1).ContaCorrente(), "5678");
    cad::TXMLNumeroEmpenho_t_gen emp(credor.AddChild("NumeroEmpenho"));
    emp.SetNumero("00012");
    emp.SetAno(2026);
    cad::TXMLLegislacao_t_aux leg(credor.AddChild("Legislacao"));
    leg.SetTipo(2);
    leg.SetNumero("8666");

    auto texto = d.documento.Texto();
    // Telefone and its DDD are written without a prefix, while the children of Endereco carry
    // gen:. The literal also pins the indentation, six spaces before DDD, so a change in
    // formatting breaks it.
    EXPECT_NE(texto.find("<Telefone>\n      <DDD>11</DDD>"), std::string::npos) << texto;
    EXPECT_NE(texto.find("<gen:Logradouro>Rua X,12 &amp; Cia</gen:Logradouro>"), std::string::npos) << texto;
    EXPECT_NE(texto.find("<gen:CPF Tipo=\"01\">"), std::string::npos) << texto;
    EXPECT_NE(texto.find("<Legislacao Tipo=\"2\">"), std::string::npos) << texto;
    EXPECT_EQ(leg.Tipo(), 2);

    auto esquema = qvor::xml::EsquemaXML::Carregar(kEsquemas, "cadcontabeis/TIPOS_GENERICOS_CADASTROS.XSD");
    auto achados = esquema.Validar(d.documento);
    // The message reads front() of the findings, which would be undefined on an empty list, but
    // the assertion evaluates its streamed operands only when it fails, and then there is at least
    // one finding.
    EXPECT_TRUE(achados.empty()) << achados.front().linha << ": " << achados.front().mensagem << "\n" << texto;

    // A second telephone child out of the schema's order is found with its line.
    credor.AddChild("Telefone");
    // The schema object is reused: Validar works on the document as it now stands, so the late
    // Telefone, placed after Legislacao, is seen without saving or loading anything.
    achados = esquema.Validar(d.documento);
    ASSERT_FALSE(achados.empty());
    EXPECT_GT(achados[0].linha, 0);
}

TEST(TiposGenericos, ItensDoTipoDeContaCorrenteTerminamComContaEMovimento) {
    PedidoDocumentoMensal p;
    p.documento = TDocumentoMensal::ContasCorrentes;
    p.mes = 1;
    p.tipoPacote = kTipoBalanceteIsolado;
    p.anoExercicio = 2026;
    p.anoLayout = 2026;
    p.dataCriacao = "2026-02-01";
    p.baseNamespace = "http://tribunal.test";
    auto d = NovoContasCorrentes(p);
    auto lista = d.raiz.ContasCorrentes().Add();
    // A type with nothing written counts as zero, and asking must not spoil the document, since
    // the same document is validated at the end.
    EXPECT_EQ(lista.PrestacaoContasContratosGestao().Count(), 0u);
    // The types' own children come before the shared tail, in the order the writer touches them.
    cc::ItemEmissaoEmpenho v;
    // The braces fill the members in their declaration order, so reordering the fields of these
    // structures would silently change what each value means here.
    v.entidadeOrcamentaria = {2, 1, 1};
    v.funcional = {"04", "122", "0001", "2001"};
    v.classificacaoDespesa = "33903000";
    v.fonteRecursos = "01";
    v.empenho = {"15", "2026"};
    v.tipoEmpenho = "1";
    v.credor = {"01", "12345678000199"};
    v.regimeDespesa = "1";
    v.codigoComLicitacao = "1";
    v.numeroLicitacao = "0/0000";
    v.dataEmissao = "2026-01-10";
    v.contaContabil = "522920101";
    v.movimento = {"0.00", "D", "0.00", "10.50", "10.50", "D"};
    // EscreveItem appends the item to the list and answers its node. The first and last children
    // are checked because the schema fixes the sequence, with the account and movement at the end.
    auto emp = cc::EscreveItem(lista, v);
    EXPECT_EQ(emp.ChildElements().front().NodeName(), "EntidadeOrcamentaria");
    EXPECT_EQ(emp.ChildElements().back().NodeName(), "MovimentoContabil");
    EXPECT_EQ(emp.Credor().CNPJ().Numero(), "12345678000199");
    EXPECT_EQ(lista.EmissaoEmpenho().Count(), 1u);
    auto esquema = qvor::xml::EsquemaXML::Carregar(kEsquemas, "dadoscontabeis/MURAVE_CONTASCORRENTES_2026_A.XSD");
    auto achados = esquema.Validar(d.documento);
    EXPECT_TRUE(achados.empty()) << achados.front().linha << ": " << achados.front().mensagem << "\n"
                                 << d.documento.Texto();
}

// Loads a document from text instead of building it. The first list has one item and the second is
// empty; both must be reached by index and neither merged nor skipped.
TEST(TiposGenericos, DocumentoLidoComDoisContasCorrentesExpoeAmbosNaOrdem) {
    auto doc = qvor::xml::LerDocumentoExterno(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
        "<DetalheMovimentoMensal xmlns=\"http://tribunal.test/murave/xml/dadoscontabeis\""
        " xmlns:gen=\"http://tribunal.test/murave/xml/generico\">\n"
        "  <Descritor><gen:Entidade>x</gen:Entidade><gen:MesExercicio>03</gen:MesExercicio></Descritor>\n"
        "  <ContasCorrentes><DisponibilidadeFinanceira><ContaContabil>1</ContaContabil></DisponibilidadeFinanceira>"
        "</ContasCorrentes>\n"
        "  <ContasCorrentes/>\n"
        "</DetalheMovimentoMensal>\n");
    cc::TXMLCCDetalheMovimentoMensal_t raiz(doc.DocumentElement());
    // The tolerant reader answers 0 for text that is no number, here "x", just as it does for an
    // empty element; "03" below gives 3 despite the leading zero.
    EXPECT_EQ(raiz.Descritor().Entidade(), 0);
    EXPECT_EQ(raiz.Descritor().MesExercicio(), 3);
    auto listas = raiz.ContasCorrentes();
    // Stops the test here if a list is missing, since the lines below index both.
    ASSERT_EQ(listas.Count(), 2u);
    EXPECT_EQ(listas.Items(0).DisponibilidadeFinanceira().Items(0).ContaContabil(), "1");
    EXPECT_EQ(listas.Items(1).DisponibilidadeFinanceira().Count(), 0u);
}

// The year of a commitment number is text in the current accounts and an integer in the registers: each
// document with a four-, two- and one-digit year validates against its schema; a year that is not a
// number validates only where it is text.
TEST(TiposGenericos, AnoDoNumeroDeEmpenhoTextoNasContasCorrentesInteiroNosCadastros) {
    struct Caso {
        const char* ano;
        bool contasCorrentes;
        bool cadastros;
    };
    // Only the last row tells the modules apart: "20x6" is fine as text and invalid as an integer.
    // The shorter years show that neither schema demands four digits.
    const Caso casos[] = {{"2026", true, true}, {"23", true, true}, {"3", true, true}, {"20x6", true, false}};
    // The schemas are loaded once, outside the loop, and validate a new document in each pass.
    const auto esquemaCC = qvor::xml::EsquemaXML::Carregar(kEsquemas, "dadoscontabeis/MURAVE_CONTASCORRENTES_2026_A.XSD");
    const auto esquemaCad = qvor::xml::EsquemaXML::Carregar(kEsquemas, "cadcontabeis/TIPOS_GENERICOS_CADASTROS.XSD");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.ano);
        PedidoDocumentoMensal p;
        p.documento = TDocumentoMensal::ContasCorrentes;
        p.mes = 1;
        p.tipoPacote = kTipoBalanceteIsolado;
        p.anoExercicio = 2026;
        p.anoLayout = 2026;
        p.dataCriacao = "2026-02-01";
        p.baseNamespace = "http://tribunal.test";
        auto d = NovoContasCorrentes(p);
        auto lista = d.raiz.ContasCorrentes().Add();
        cc::ItemEmissaoEmpenho v;
        v.entidadeOrcamentaria = {2, 1, 1};
        v.funcional = {"04", "122", "0001", "2001"};
        v.classificacaoDespesa = "33903000";
        v.fonteRecursos = "01";
        v.empenho = {"15", k.ano};
        v.tipoEmpenho = "1";
        v.credor = {"01", "12345678000199"};
        v.regimeDespesa = "1";
        v.codigoComLicitacao = "1";
        v.numeroLicitacao = "0/0000";
        v.dataEmissao = "2026-01-10";
        v.contaContabil = "522920101";
        v.movimento = {"0.00", "D", "0.00", "10.50", "10.50", "D"};
        cc::EscreveItem(lista, v);
        EXPECT_EQ(esquemaCC.Validar(d.documento).empty(), k.contasCorrentes) << d.documento.Texto();

        // The request is reused, so the month, years, date and base namespace set for the first
        // document also hold for this one.
        p.documento = TDocumentoMensal::Cadastros;
        p.entidadeTribunal = 3;
        p.municipio = "6291";
        auto r = NovoCadastros(p);
        auto credor = r.raiz.AddChild("Credor");
        cad::TXMLIdentificacaoIndividual_t_gen id(credor.AddChild("Identificacao"));
        id.CPF().SetTipo("01");
        id.CPF().SetNumero("12345678909");
        cad::TXMLEndereco_t_gen end(credor.AddChild("Endereco"));
        end.SetLogradouro("Rua Um");
        end.SetBairro("Centro");
        end.SetCidade("São Paulo");
        // No UF is set here, unlike in the test with the full address, and the document is still
        // expected to be valid for the numeric years, so the schema must treat UF as optional.
        end.SetCEP("01001-000");
        cad::TXMLTelefone_t_gen tel(credor.AddChild("Telefone"));
        tel.SetDDD("11");
        tel.SetNumero("32223333");
        cad::TXMLNumeroEmpenho_t_gen emp(credor.AddChild("NumeroEmpenho"));
        emp.SetNumero("15");
        // SetAno creates gen:Ano in its place after the number, with a throwaway 0. The next line
        // then replaces the text directly, because the integer setter could not carry "20x6".
        emp.SetAno(0);
        emp.ChildNode("gen:Ano").SetText(k.ano);
        cad::TXMLLegislacao_t_aux leg(credor.AddChild("Legislacao"));
        leg.SetTipo(2);
        leg.SetNumero("8666");
        EXPECT_EQ(esquemaCad.Validar(r.documento).empty(), k.cadastros) << r.documento.Texto();
    }
}
