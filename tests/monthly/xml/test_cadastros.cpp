/*
 * Builds the accounting-registers XML in two layouts and checks what each one writes, reads back
 * and refuses. NovoCadastros gives a document filled through typed bindings, while
 * MontaReenvioEntidade gives one built from rows of column text. Most tests take a document,
 * change a node or a source column, and compare child names in order, values read back or the
 * findings of a schema loaded from the fixtures directory. Tests that alter source rows start each
 * case from a fresh CadastrosReenvioCompletos, so one case cannot affect the next. The last test
 * covers saving, where a failure must reach both the notifier and the caller.
 */
#include <gtest/gtest.h>

#include <functional>

#include "apoio_cadastros.h"
#include "platform/xml/Esquema.h"

// The accounting-registers document: the current layout's bindings and the earlier layout as the entity
// re-send writes it.

using namespace qvor::monthly::xml;
using namespace qvor::monthly::xml::teste;
namespace ant = qvor::monthly::xml::UCadastrosContabeis;
using qvor::xml::ComoFilho;
using qvor::xml::ErroConversao;
using qvor::xml::ErroInterface;
using qvor::xml::TXMLNode;

namespace {

// The build must define QVOR_MONTHLY_XML_FIXTURES as the fixtures directory. Both layouts use the
// same relative schema name for 2026, so only the extra "anterior" directory tells the earlier
// schema from the current one.
const std::filesystem::path kEsquemas = std::filesystem::path(QVOR_MONTHLY_XML_FIXTURES) / "esquemas";

// Gives the direct children's names in document order, prefix included and repeats kept. Comparing
// the whole vector therefore checks presence, absence, order and prefix at once; a node without
// child elements gives an empty vector.
std::vector<std::string> Nomes(const TXMLNode& no) {
    std::vector<std::string> r;
    for (auto f : no.ChildElements()) r.push_back(f.NodeName());
    return r;
}

// Builds the text shown when a validation check fails: one "line: message" row for each finding,
// then the given text. Callers pass the document text so the line numbers can be looked up, or an
// empty string to leave it out.
std::string Achados(const std::vector<qvor::xml::AchadoValidacao>& achados, const std::string& texto) {
    std::string r;
    for (const auto& a : achados) r += std::to_string(a.linha) + ": " + a.mensagem + "\n";
    return r + texto;
}

}  // namespace

// ---- current layout ----

TEST(CadastrosAtuais, SemRegistroARaizTemSoODescritor) {
    // Month 14 lies beyond the calendar twelve, and the document must still validate.
    // ListaCadastros() is not called before the checks, so the root holds just what NovoCadastros
    // wrote.
    auto d = NovoCadastros(Pedido(TDocumentoMensal::Cadastros, 14));
    EXPECT_EQ(Nomes(d.raiz), std::vector<std::string>{"Descritor"});
    auto esquema = qvor::xml::EsquemaXML::Carregar(kEsquemas, "cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD");
    auto achados = esquema.Validar(d.documento);
    EXPECT_TRUE(achados.empty()) << Achados(achados, d.documento.Texto());
}

TEST(CadastrosAtuais, RegistroIncluidoPeloNomeDoTipoEhDaSuaClasseEOutraInterfaceFalha) {
    auto d = NovoCadastros(Pedido(TDocumentoMensal::Cadastros, 3));
    auto lista = d.raiz.ListaCadastros();
    // Each kind: taking a node through the kind's own interface, and through the application code's one.
    struct Caso {
        // An entry ties an element name to its own conversion and its own typed count. The lambdas
        // all have different types, hence std::function, and they capture the list by reference,
        // so the list must outlive the table.
        const char* elemento;
        std::function<void(TXMLNode)> comoProprio;
        std::function<std::size_t()> contagem;
    };
    const Caso casos[] = {
        {"CodigoAplicacao", [&](TXMLNode n) { ComoFilho<cad::TXMLCodigoAplicacao_t>(lista, n); },
         [&] { return lista.CodigoAplicacao().Count(); }},
        {"DomicilioBancario", [&](TXMLNode n) { ComoFilho<cad::TXMLDomicilioBancario_t>(lista, n); },
         [&] { return lista.DomicilioBancario().Count(); }},
        {"CredorFornecedorDevedor", [&](TXMLNode n) { ComoFilho<cad::TXMLCredor_t>(lista, n); },
         [&] { return lista.CredorFornecedorDevedor().Count(); }},
        {"InscricaoGenerica", [&](TXMLNode n) { ComoFilho<cad::TXMLInscricaoGenerica_t>(lista, n); },
         [&] { return lista.InscricaoGenerica().Count(); }},
        {"HistoricoEmpenho", [&](TXMLNode n) { ComoFilho<cad::TXMLHistoricoEmpenho_t>(lista, n); },
         [&] { return lista.HistoricoEmpenho().Count(); }},
        {"ConvenioInicial", [&](TXMLNode n) { ComoFilho<cad::TXMLConvenioInicial_t>(lista, n); },
         [&] { return lista.ConvenioInicial().Count(); }},
        {"TermosAditivosConvenio", [&](TXMLNode n) { ComoFilho<cad::TXMLTermosAditivosConvenio_t>(lista, n); },
         [&] { return lista.TermosAditivosConvenio().Count(); }},
        {"ContratoInicial", [&](TXMLNode n) { ComoFilho<cad::TXMLContratoInicial_t>(lista, n); },
         [&] { return lista.ContratoInicial().Count(); }},
        {"TermosAditivosContrato", [&](TXMLNode n) { ComoFilho<cad::TXMLTermosAditivosContrato_t>(lista, n); },
         [&] { return lista.TermosAditivosContrato().Count(); }},
        {"EmendasParlamentares", [&](TXMLNode n) { ComoFilho<cad::TXMLEmendasParlamentares_t>(lista, n); },
         [&] { return lista.EmendasParlamentares().Count(); }},
    };
    for (const auto& c : casos) {
        // The node is added by name alone, not through a typed Add, so it is the name that must
        // give it its class. The list keeps growing: on the tenth pass it holds ten records, and
        // the count must still be 1, which shows that a collection counts only its own kind.
        auto no = lista.AddChild(c.elemento);
        EXPECT_NO_THROW(c.comoProprio(no)) << c.elemento;
        EXPECT_EQ(c.contagem(), 1u) << c.elemento;
        // The application code's own node would pass this conversion, so it is left out. The
        // std::string makes this a comparison of text; two const char* would compare addresses.
        if (std::string(c.elemento) != "CodigoAplicacao") {
            EXPECT_THROW(ComoFilho<cad::TXMLCodigoAplicacao_t>(lista, no), ErroInterface) << c.elemento;
        }
    }
    // The loop tries foreign nodes only through the application code's interface; this covers the
    // opposite direction, an application code node taken as another kind.
    EXPECT_THROW(ComoFilho<cad::TXMLDomicilioBancario_t>(lista, lista.CodigoAplicacao().Items(0)), ErroInterface);
    EXPECT_EQ(Nomes(d.raiz), (std::vector<std::string>{"Descritor", "ListaCadastros"}));
    // Ten additions give ten children, so neither the counts nor the refused conversions added or
    // removed a record.
    EXPECT_EQ(lista.ChildElements().size(), 10u);
}

TEST(CadastrosAtuais, InteirosLidosEstritamenteSalvoTipoEAnoDaEmenda) {
    auto d = NovoCadastros(Pedido(TDocumentoMensal::Cadastros, 3));
    auto lista = d.raiz.ListaCadastros();
    auto emenda = lista.EmendasParlamentares().Add();
    // These two fields of the amendment read leniently: text that is not a number, and empty text,
    // both give 0 instead of an error. A 0 read here therefore does not prove that a 0 was
    // written.
    emenda.ChildNode("TipoEmenda").SetText("A");
    emenda.ChildNode("AnoEmenda").SetText("");
    EXPECT_EQ(emenda.TipoEmenda(), 0);
    EXPECT_EQ(emenda.AnoEmenda(), 0);
    emenda.SetAnoEmenda(2026);
    EXPECT_EQ(emenda.AnoEmenda(), 2026);

    auto contrato = lista.ContratoInicial().Add();
    contrato.ChildNode("TipoContratacao").SetText("A");
    EXPECT_THROW(contrato.TipoContratacao(), ErroConversao);
    auto aditivo = lista.TermosAditivosContrato().Add();
    EXPECT_THROW(aditivo.AnoEmissao(), ErroConversao);  // created empty by the read
    auto historico = lista.HistoricoEmpenho().Add();
    // Text that merely starts with a digit is refused as a whole; the strict read does not stop at
    // the 1 and return it.
    historico.ChildNode("UnidadeOrcamentaria").SetText("1a");
    EXPECT_THROW(historico.UnidadeOrcamentaria(), ErroConversao);
    auto legislacao = lista.ConvenioInicial().Add().Legislacao();
    // The strict rule holds for attributes as well as for element text.
    legislacao.SetAttribute("Tipo", "X");
    EXPECT_THROW(legislacao.Tipo(), ErroConversao);

    auto banco = lista.DomicilioBancario().Add();
    // The setter takes a whole number and stores its plain decimal text, so 4 reads back as 4.
    // Once the text is replaced by a word, the same accessor throws.
    banco.SetTipoContaCorrente(4);
    EXPECT_EQ(banco.ChildNode("TipoContaCorrente").Text(), "4");
    EXPECT_EQ(banco.TipoContaCorrente(), 4);
    banco.ChildNode("TipoContaCorrente").SetText("quatro");
    EXPECT_THROW(banco.TipoContaCorrente(), ErroConversao);
}

TEST(CadastrosAtuais, SubFuncoesFicamEntreFuncaoEDestinacaoNaOrdemIncluida) {
    auto d = NovoCadastros(Pedido(TDocumentoMensal::Cadastros, 3));
    auto emenda = d.raiz.ListaCadastros().EmendasParlamentares().Add();
    emenda.SetFuncao("10");
    // The collection is taken before any SubFuncao exists and is used to the end of the test. It
    // has to follow the amendment's current children, not a copy made at this point.
    auto subfuncoes = emenda.SubFuncao();
    EXPECT_EQ(subfuncoes.Add("122").Text(), "122");
    subfuncoes.Add("301");
    // This child is written after the subfunctions, so the name check below confirms that they
    // stand between it and Funcao.
    emenda.SetDestinacaoEmenda("I");
    EXPECT_EQ(Nomes(emenda), (std::vector<std::string>{"Funcao", "SubFuncao", "SubFuncao", "DestinacaoEmenda"}));
    ASSERT_EQ(subfuncoes.Count(), 2u);
    EXPECT_EQ(subfuncoes.Items(0), "122");
    EXPECT_EQ(subfuncoes.Items(1), "301");
    // Valid positions run from 0 to Count() - 1; with two entries, 2 is already out of range and
    // throws.
    EXPECT_THROW(subfuncoes.Items(2), std::out_of_range);
    // Insert counts every child node of the amendment.
    EXPECT_EQ(subfuncoes.Insert(1, "101").Text(), "101");
    EXPECT_EQ(Nomes(emenda),
              (std::vector<std::string>{"Funcao", "SubFuncao", "SubFuncao", "SubFuncao", "DestinacaoEmenda"}));
    // Before the insertion the amendment's children were Funcao at 0, "122" at 1, "301" at 2 and
    // DestinacaoEmenda at 3. Position 1 is thus just ahead of "122", and the new value becomes
    // item 0 of the collection, not item 1.
    EXPECT_EQ(subfuncoes.Items(0), "101");
    EXPECT_EQ(emenda.SubFuncao().Count(), 3u);
}

TEST(CadastrosAtuais, AnoDosNumerosInteiroAquiTextoNoLayoutAnteriorETelefoneSemPrefixo) {
    auto d = NovoCadastros(Pedido(TDocumentoMensal::Cadastros, 3));
    auto lista = d.raiz.ListaCadastros();
    auto numero = lista.ContratoInicial().Add().Numero();
    // The bad year is set as raw text because the question is what the typed read makes of it. The
    // child carries the gen: prefix here, unlike the phone and bank account children checked
    // below.
    numero.ChildNode("gen:Ano").SetText("20x6");
    EXPECT_THROW(numero.Ano(), ErroConversao);
    auto credor = lista.CredorFornecedorDevedor().Add();
    credor.Telefone().SetDDD("11");
    credor.ContaCorrente().Add().SetBanco("001");
    EXPECT_EQ(Nomes(credor.Telefone()), std::vector<std::string>{"DDD"});
    EXPECT_EQ(Nomes(credor.ContaCorrente().Items(0)), std::vector<std::string>{"Banco"});

    auto r = MontaReenvioEntidade(PedidoReenvio(), {});
    auto lAnt = r.raiz.ListaCadastros();
    // The record is added by name and then taken through the earlier layout's type. That type's
    // year setter accepts text, so the same "20x6" that throws above comes back unchanged here.
    auto nAnt = ComoFilho<ant::TXMLContratoInicial_t>(lAnt, lAnt.AddChild("ContratoInicial")).Numero();
    nAnt.SetAno("20x6");
    EXPECT_EQ(nAnt.Ano(), "20x6");
    auto cAnt = ComoFilho<ant::TXMLCredorFornecedorDevedor_t>(lAnt, lAnt.AddChild("CredorFornecedorDevedor"));
    cAnt.Telefone().SetDDD("11");
    cAnt.ContaCorrente().Add().SetBanco("001");
    EXPECT_EQ(Nomes(cAnt.Telefone()), std::vector<std::string>{"gen:DDD"});
    EXPECT_EQ(Nomes(cAnt.ContaCorrente().Items(0)), std::vector<std::string>{"gen:Banco"});
    EXPECT_EQ(r.raiz.Descritor().AnoExercicio(), "2026");
}

TEST(CadastrosAtuais, DocumentoComTodosOsTiposValidaNoEsquema) {
    auto d = CadastrosAtuaisCompletos();
    auto esquema = qvor::xml::EsquemaXML::Carregar(kEsquemas, "cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD");
    auto achados = esquema.Validar(d.documento);
    EXPECT_TRUE(achados.empty()) << Achados(achados, d.documento.Texto());

    // The schema holds the record rules: the FUNDEB pair with the plain one, or a child out of order, fail.
    auto ap = d.raiz.ListaCadastros().CodigoAplicacao().Items(0);
    // The document has just validated without findings, so the findings expected next can come
    // only from this added element.
    ap.SetCodigoAplicacaoFixoFUNDEB("264");
    EXPECT_FALSE(esquema.Validar(d.documento).empty());
}

// The years of the amendments and of the descriptor are whole numbers in the current layout, as it writes
// them: any digits validate, a year with a time zone (a form xs:gYear takes) does not.
TEST(CadastrosAtuais, AnosDasEmendasEDoDescritorSaoInteiros) {
    // Sets the text of each descendant with the given name and returns how many it changed,
    // without looking inside a matched node. The lambda calls itself through the std::function
    // that it captures by reference, so that object must be alive during the call. Names are
    // compared with their prefix, which is why the table below writes gen:AnoExercicio in full.
    std::function<int(TXMLNode, const std::string&, const std::string&)> troca =
        [&troca](TXMLNode no, const std::string& nome, const std::string& ano) {
            int n = 0;
            for (auto f : no.ChildElements()) {
                if (f.NodeName() == nome) {
                    f.SetText(ano);
                    ++n;
                } else {
                    n += troca(f, nome, ano);
                }
            }
            return n;
        };
    struct Caso {
        const char* elemento;
        const char* ano;
        bool valido;
    };
    const Caso casos[] = {
        {"AnoEmissao", "2026", true},       {"AnoEmissao", "26", true},         {"AnoEmissao", "2026Z", false},
        {"AnoEmissao", "2026-03:00", false}, {"AnoEmenda", "2026", true},        {"AnoEmenda", "0", true},
        {"AnoEmenda", "2026Z", false},      {"gen:AnoExercicio", "2026", true}, {"gen:AnoExercicio", "2026+01:00", false},
    };
    auto esquema = qvor::xml::EsquemaXML::Carregar(kEsquemas, "cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD");
    for (const Caso& c : casos) {
        auto d = CadastrosAtuaisCompletos();
        // The count guards against an empty test: if a name matched nothing, the untouched
        // document would validate and the valid cases would pass without testing a year.
        ASSERT_GT(troca(d.documento.DocumentElement(), c.elemento, c.ano), 0) << c.elemento;
        const auto achados = esquema.Validar(d.documento);
        // One comparison serves both directions, since a valid year must give no findings and an
        // invalid one at least one.
        EXPECT_EQ(achados.empty(), c.valido) << c.elemento << " " << c.ano << "\n" << Achados(achados, "");
    }
    // the earlier layout writes the amendment's year as text
    auto r = MontaReenvioEntidade(PedidoReenvio(), CadastrosReenvioCompletos());
    auto anterior =
        qvor::xml::EsquemaXML::Carregar(kEsquemas / "anterior", "cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD");
    // One document serves all three years, because each pass overwrites the same elements and
    // leaves nothing of the previous year behind.
    for (const char* ano : {"23", "3", "2026"}) {
        ASSERT_GT(troca(r.documento.DocumentElement(), "AnoEmissao", ano), 0);
        const auto achados = anterior.Validar(r.documento);
        EXPECT_TRUE(achados.empty()) << ano << "\n" << Achados(achados, "");
    }
}

// ---- earlier layout, entity re-send ----

TEST(CadastrosReenvioEntidade, NomeDoArquivoEEsquemaComOProprioExercicio) {
    auto p = PedidoReenvio();
    EXPECT_EQ(NomeArquivoReenvioEntidade(p), "CadastrosContabeis_A_Reenvio_entidade_qvor_3_2026_Março.XML");
    // The month text goes into the name exactly as given, so its final blank ends up before
    // ".XML". The same month without that blank is among the refused inputs further down.
    p.mes = "13º Encerramento ";
    EXPECT_EQ(NomeArquivoReenvioEntidade(p), "CadastrosContabeis_A_Reenvio_entidade_qvor_3_2026_13º Encerramento .XML");

    // With fiscal year 2013 the two layouts part ways: the re-send names the 2013 schema, while
    // the current layout names the one for AnoLayout(2013), which is 2014.
    p.anoExercicio = 2013;
    auto r = MontaReenvioEntidade(p, {});
    auto texto = r.documento.Texto();
    EXPECT_NE(texto.find("xsi:schemaLocation=\"http://tribunal.test/murave/xml/cadastroscontabeis"
                         " ../cadcontabeis/MURAVE_CADASTROSCONTABEIS_2013_A.XSD\""),
              std::string::npos)
        << texto;
    auto atual = Pedido(TDocumentoMensal::Cadastros, 3);
    // The request helper puts 2026 in both year fields, so both have to be replaced. Changing only
    // the fiscal year would leave the schema name at 2026.
    atual.anoExercicio = 2013;
    atual.anoLayout = AnoLayout(2013);
    auto documentoAtual = NovoCadastros(atual);
    auto textoAtual = documentoAtual.documento.Texto();
    EXPECT_NE(textoAtual.find("../cadcontabeis/MURAVE_CADASTROSCONTABEIS_2014_A.XSD\""), std::string::npos);
    // the current layout's descriptor keeps the fiscal year, not the layout year
    EXPECT_EQ(documentoAtual.raiz.Descritor().AnoExercicio(), 2013);
    EXPECT_EQ(r.raiz.Descritor().AnoExercicio(), "2013");

    // Pieces of the name that come from input are checked before anything is built.
    for (auto [entidade, mes] : {std::pair{"3/..", "Março"}, std::pair{"", "Março"}, std::pair{"3", "Marco/x"},
                                 std::pair{"3", "13º Encerramento"}}) {
        auto ruim = PedidoReenvio();
        ruim.entidade = entidade;
        ruim.mes = mes;
        // The refused inputs are an entity with a path separator, an empty entity, a month with a
        // separator and a month without its final blank. The name and the document must both
        // refuse them, so no document gets built for a name that could not be used.
        EXPECT_THROW(NomeArquivoReenvioEntidade(ruim), std::invalid_argument) << entidade << mes;
        EXPECT_THROW(MontaReenvioEntidade(ruim, {}), std::invalid_argument) << entidade << mes;
    }
}

TEST(CadastrosReenvioEntidade, SemLinhasMarcadasSoDescritorEPassosComZeroRegistros) {
    // Records the progress calls in order. The observer is optional: other tests call
    // MontaReenvioEntidade without it.
    struct Passos : IProgressoReenvioEntidade {
        std::vector<std::pair<std::string, std::size_t>> passos;
        void Passo(const std::string& e, std::size_t n) override { passos.emplace_back(e, n); }
    } progresso;
    auto r = MontaReenvioEntidade(PedidoReenvio(), {}, &progresso);
    EXPECT_EQ(Nomes(r.raiz), std::vector<std::string>{"Descritor"});
    EXPECT_EQ(Nomes(r.raiz.Descritor()),
              (std::vector<std::string>{"gen:AnoExercicio", "gen:TipoDocumento", "gen:Entidade", "gen:Municipio",
                                        "gen:DataCriacaoXML"}));
    // The descriptor carries 45, although the same default request gives a file name with 3 in it,
    // so the descriptor's number is not the identifier used in the name.
    EXPECT_EQ(r.raiz.Descritor().Entidade(), 45);
    // A kind without rows still reports its step with a count of 0. An observer thus gets ten
    // calls in a fixed order, the descriptor first, even when the root ends up with no list.
    std::vector<std::pair<std::string, std::size_t>> esperado = {
        {"Descritor", 1}, {"CodigoAplicacao", 0}, {"DomicilioBancario", 0}, {"CredorFornecedorDevedor", 0},
        {"InscricaoGenerica", 0}, {"HistoricoEmpenho", 0}, {"ConvenioInicial", 0}, {"ContratoInicial", 0},
        {"TermosAditivosConvenio", 0}, {"TermosAditivosContrato", 0}};
    EXPECT_EQ(progresso.passos, esperado);
}

TEST(CadastrosReenvioEntidade, RegistrosSeguemAsRegrasDoLayoutAnterior) {
    auto r = MontaReenvioEntidade(PedidoReenvio(), CadastrosReenvioCompletos());
    auto lista = r.raiz.ListaCadastros();
    // Records are grouped by kind, in the same order as the progress steps; note that
    // ContratoInicial comes before both kinds of amendment terms.
    EXPECT_EQ(Nomes(lista),
              (std::vector<std::string>{"CodigoAplicacao", "CodigoAplicacao", "DomicilioBancario", "DomicilioBancario",
                                        "CredorFornecedorDevedor", "CredorFornecedorDevedor", "InscricaoGenerica",
                                        "HistoricoEmpenho", "HistoricoEmpenho", "ConvenioInicial", "ContratoInicial",
                                        "TermosAditivosConvenio", "TermosAditivosContrato"}));
    // Every record ends with its operation, which its accessor still finds.
    for (auto registro : lista.ChildElements()) EXPECT_EQ(Nomes(registro).back(), "OperacaoCadastro");
    EXPECT_EQ(lista.CodigoAplicacao().OperacaoCadastro(), "INCLUSAO");
    EXPECT_EQ(lista.TermosAditivosContrato().OperacaoCadastro(), "ALTERACAO");

    // Of two records of a kind the accessor yields the first; the FUNDEB flag picks the pair.
    auto aplicacoes = lista.ChildElements("CodigoAplicacao");
    EXPECT_EQ(Nomes(aplicacoes[0]), (std::vector<std::string>{"CodigoAplicacaoFixo", "CodigoAplicacaoVariavel",
                                                               "NomeCodigoAplicacao", "OperacaoCadastro"}));
    EXPECT_EQ(Nomes(aplicacoes[1]),
              (std::vector<std::string>{"CodigoAplicacaoFixoFundeb", "CodigoAplicacaoVariavelFundeb",
                                        "NomeCodigoAplicacao", "OperacaoCadastro"}));
    // The typed accessor reads the fixed part as a whole number, 110, while the variable part is
    // compared as the text in the node. A variable part of "0" is written, not treated as blank.
    EXPECT_EQ(lista.CodigoAplicacao().CodigoAplicacaoFixo(), 110);
    EXPECT_EQ(aplicacoes[0].ChildNode("CodigoAplicacaoVariavel").Text(), "0");

    // Blank bracketed children are left out.
    auto bancos = lista.ChildElements("DomicilioBancario");
    EXPECT_EQ(Nomes(bancos[1]), (std::vector<std::string>{"CodigoBanco", "CodigoAgencia", "NomeAgencia",
                                                           "ContaCorrente", "TipoContaCorrente", "NomeContaCorrente",
                                                           "CodigoFonteRecursos", "OperacaoCadastro"}));

    // Identification by code; an all-blank address gives no Endereco.
    auto credores = lista.ChildElements("CredorFornecedorDevedor");
    EXPECT_EQ(Nomes(ant::TXMLCredorFornecedorDevedor_t(credores[0].Raw()).Identificacao()),
              std::vector<std::string>{"gen:CNPJ"});
    // The list accessor reaches only the first creditor, so the second is taken from the child
    // elements and wrapped in its type by hand through Raw().
    ant::TXMLCredorFornecedorDevedor_t consorcio(credores[1].Raw());
    EXPECT_EQ(Nomes(consorcio), (std::vector<std::string>{"Identificacao", "Nome", "OperacaoCadastro"}));
    auto inscricao = consorcio.Identificacao().InscricaoGenerica();
    EXPECT_EQ(inscricao.Tipo(), "07");
    EXPECT_EQ(inscricao.Numero(), "998877");
    EXPECT_EQ(Nomes(consorcio.Identificacao()), std::vector<std::string>{"gen:InscricaoGenerica"});

    // Commitment numbers as stored; a commitment without contract has no NumeroContrato.
    auto historicos = lista.ChildElements("HistoricoEmpenho");
    // The leading zero of "0150" must survive: this number is copied as text, unlike the agreement
    // and contract numbers below, which lose theirs.
    EXPECT_EQ(lista.HistoricoEmpenho().NumeroEmpenho().Numero(), "0150");
    EXPECT_FALSE(historicos[1].FindChild("NumeroContrato").has_value());

    // Agreement and contract numbers without leading zeros, in the initial records and the amendments.
    EXPECT_EQ(lista.ConvenioInicial().Numero().Numero(), "12");
    EXPECT_EQ(lista.ContratoInicial().Numero().Numero(), "7");
    EXPECT_EQ(lista.TermosAditivosConvenio().NumeroConvenio().Numero(), "12");
    EXPECT_EQ(lista.TermosAditivosContrato().NumeroContrato().Numero(), "7");
    EXPECT_EQ(Nomes(lista.ConvenioInicial().IdentificacaoFavorecido()), std::vector<std::string>{"gen:CPF"});
    EXPECT_EQ(Nomes(lista.ContratoInicial().IdentificacaoContratado()),
              std::vector<std::string>{"gen:IdentificacaoEspecial"});
    EXPECT_EQ(lista.ConvenioInicial().Legislacao().Tipo(), 2);

    auto esquema =
        qvor::xml::EsquemaXML::Carregar(kEsquemas / "anterior", "cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD");
    // Validation comes before the years are overwritten, so the document is first judged with the
    // values the builder wrote.
    auto achados = esquema.Validar(r.documento);
    EXPECT_TRUE(achados.empty()) << Achados(achados, r.documento.Texto());

    // The years of the numbers are text in this layout: two- and one-digit years (and any text) validate.
    std::function<int(TXMLNode, const std::string&)> anos = [&anos](TXMLNode no, const std::string& ano) {
        int n = 0;
        for (auto f : no.ChildElements()) {
            if (f.NodeName() == "gen:Ano") {
                f.SetText(ano);
                ++n;
            } else {
                n += anos(f, ano);
            }
        }
        return n;
    };
    for (const char* ano : {"23", "3", "2a"}) {
        // Adds the year in use to any failure message of this pass, since the checks below do not
        // name it themselves.
        SCOPED_TRACE(ano);
        EXPECT_GT(anos(r.documento.DocumentElement(), ano), 0);
        achados = esquema.Validar(r.documento);
        EXPECT_TRUE(achados.empty()) << Achados(achados, r.documento.Texto());
    }
}

// Any one address value makes the Endereco, holding that value alone; the values go as stored.
TEST(CadastrosReenvioEntidade, EnderecoComUmSoValorPreenchido) {
    // The names run parallel to the array of field pointers below: position i must mean the same
    // address part in both, or a value would be looked for under the wrong element.
    const char* const filhos[] = {"gen:Logradouro", "gen:Bairro", "gen:Cidade", "gen:UF", "gen:CEP"};
    for (int i = 0; i < 5; ++i) {
        auto c = CadastrosReenvioCompletos();
        auto& f = c.fornecedores[1];  // all five blank
        // The pointers lead into this pass's own copy of the rows. As the copy is fresh, exactly
        // one of the five fields is filled when the document is built.
        std::string* valores[] = {&f.logradouro, &f.bairro, &f.cidade, &f.uf, &f.cep};
        *valores[i] = " V ";
        auto r = MontaReenvioEntidade(PedidoReenvio(), c);
        auto lista = r.raiz.ListaCadastros();
        ant::TXMLCredorFornecedorDevedor_t credor(lista.ChildElements("CredorFornecedorDevedor")[1].Raw());
        // FindChild reports a missing element as an empty optional, so presence is settled before
        // the typed accessor is used.
        ASSERT_TRUE(credor.FindChild("Endereco").has_value()) << filhos[i];
        EXPECT_EQ(Nomes(credor.Endereco()), std::vector<std::string>{filhos[i]});
        EXPECT_EQ(credor.Endereco().ChildNode(filhos[i]).Text(), " V ");
    }
    auto c = CadastrosReenvioCompletos();
    // The final blank of the type must come through as well: stored text is neither trimmed nor
    // matched to "05".
    c.genericas[0].tipo = "05 ";
    auto r = MontaReenvioEntidade(PedidoReenvio(), c);
    EXPECT_EQ(r.raiz.ListaCadastros().InscricaoGenerica().InscricaoGenerica().Tipo(), "05 ");
}

TEST(CadastrosReenvioEntidade, ColunaQueNaoEhNumeroInteiroInterrompeAMontagem) {
    using Altera = std::function<void(CadastrosReenvioEntidade&)>;
    // The first text of a pair is both the value put into the column and the text the error must
    // report, so the two must be kept the same when a case is added.
    const std::pair<const char*, Altera> casos[] = {
        {"", [](auto& c) { c.contratosIniciais[0].numeroContrato = ""; }},
        {"s/n", [](auto& c) { c.aditivosContrato[0].numero = "s/n"; }},
        {"1.5", [](auto& c) { c.aplicacoes[1].fixo = "1.5"; }},
        {"x", [](auto& c) { c.bancarios[0].tipoContaCorrente = "x"; }},
        {"um", [](auto& c) { c.historicos[1].ue = "um"; }},
        {"II", [](auto& c) { c.conveniosIniciais[0].tipoLegislacao = "II"; }},
        {"-", [](auto& c) { c.contratosIniciais[0].tipoContratacao = "-"; }},
        // the standard conversion takes blanks before the number, not after it
        {"110 ", [](auto& c) { c.aplicacoes[0].fixo = "110 "; }},
        {"3\t", [](auto& c) { c.bancarios[0].tipoContaCorrente = "3\t"; }},
        {"2 ", [](auto& c) { c.historicos[0].uo = "2 "; }},
    };
    for (const auto& [texto, altera] : casos) {
        auto c = CadastrosReenvioCompletos();
        altera(c);
        // A try block is used because the content of the exception matters, not just its type. If
        // nothing is thrown, ADD_FAILURE marks the case; an exception of another type leaves the
        // loop and fails the test.
        try {
            MontaReenvioEntidade(PedidoReenvio(), c);
            ADD_FAILURE() << "sem erro para \"" << texto << "\"";
        } catch (const ErroConversao& e) {
            // The error carries the column as stored. For "s/n", a number otherwise reduced to its
            // digits, the message shows "s/n" and not the empty text left after that reduction.
            EXPECT_EQ(e.TextoLido(), texto);
            EXPECT_EQ(std::string(e.what()), "'" + std::string(texto) + "' is not a valid integer value");
        }
    }
}

// The identification child is chosen by the code exactly as stored; a code with a blank is another code and
// takes the generic identification, its Tipo as stored. Blanks before a whole number are accepted.
TEST(CadastrosReenvioEntidade, CodigoDeIdentificacaoComoGuardado) {
    const std::pair<const char*, const char*> casos[] = {
        {"01", "gen:CNPJ"},
        {"02", "gen:CPF"},
        {"03", "gen:IdentificacaoEspecial"},
        {"01 ", "gen:InscricaoGenerica"},
        {" 02", "gen:InscricaoGenerica"},
        {"3", "gen:InscricaoGenerica"},
        {"", "gen:InscricaoGenerica"},
    };
    for (const auto& [codigo, filho] : casos) {
        auto c = CadastrosReenvioCompletos();
        // The same code goes into a creditor, an agreement and a contract, so all three must pick
        // the identification child by the same rule. "3" is not "03", and "01 " is not "01"; both
        // fall to the generic child.
        c.fornecedores[0].tipo = codigo;
        c.conveniosIniciais[0].tipoDocumento = codigo;
        c.contratosIniciais[0].tipoDocumento = codigo;
        c.historicos[0].ue = " 9";
        auto r = MontaReenvioEntidade(PedidoReenvio(), c);
        auto lista = r.raiz.ListaCadastros();
        // The three results have different types and are stored as plain TXMLNode, which is enough
        // for looking at child names and attributes.
        TXMLNode ids[] = {lista.CredorFornecedorDevedor().Identificacao(),
                          lista.ConvenioInicial().IdentificacaoFavorecido(),
                          lista.ContratoInicial().IdentificacaoContratado()};
        for (auto& id : ids) {
            EXPECT_EQ(Nomes(id), std::vector<std::string>{filho}) << "\"" << codigo << "\"";
            // Tipo is expected on the chosen child in all the cases, the CNPJ and CPF ones
            // included, and it equals the stored code with any blanks.
            EXPECT_EQ(id.ChildNode(filho).Attribute("Tipo"), codigo) << "\"" << codigo << "\"";
        }
        EXPECT_EQ(lista.HistoricoEmpenho().UnidadeExecutora(), 9);
    }
}

// A commitment's contract number and year are each written when not blank, and the NumeroContrato exists
// when one of them is; an agreement's application code is written even when blank.
TEST(CadastrosReenvioEntidade, ContratoDoEmpenhoPorColunaECodigoDeAplicacaoDoConvenioSempre) {
    struct Caso {
        const char* numero;
        const char* ano;
        std::vector<std::string> filhos;  // of NumeroContrato; empty: no NumeroContrato
    };
    const Caso casos[] = {
        {"12", "2025", {"gen:Numero", "gen:Ano"}},
        {"12", " ", {"gen:Numero"}},
        {"", "2025", {"gen:Ano"}},
        {" ", "", {}},
    };
    for (const Caso& k : casos) {
        auto c = CadastrosReenvioCompletos();
        c.historicos[0].numeroContrato = k.numero;
        c.historicos[0].anoContrato = k.ano;
        auto r = MontaReenvioEntidade(PedidoReenvio(), c);
        auto empenho = r.raiz.ListaCadastros().HistoricoEmpenho();
        const auto contrato = empenho.FindChild("NumeroContrato");
        EXPECT_EQ(contrato.has_value(), !k.filhos.empty()) << k.numero << "/" << k.ano;
        // EXPECT_EQ lets the test go on after a mismatch, so the optional is tested again before
        // it is dereferenced.
        if (contrato) {
            EXPECT_EQ(Nomes(*contrato), k.filhos) << k.numero << "/" << k.ano;
        }
    }
    auto c = CadastrosReenvioCompletos();
    c.conveniosIniciais[0].codigoAplicacao = "";
    auto r = MontaReenvioEntidade(PedidoReenvio(), c);
    const auto codigo = r.raiz.ListaCadastros().ConvenioInicial().FindChild("CodigoAplicacao");
    // ASSERT stops here when the element is missing, because the next line dereferences the
    // result. Together they tell an element written empty from one left out.
    ASSERT_TRUE(codigo.has_value());
    EXPECT_EQ(codigo->Text(), "");
}

// Agreement and contract numbers keep their digits, read as a whole number: the other characters are
// left out and so are leading zeros. In the initial records and in the amendments alike.
TEST(CadastrosReenvioEntidade, NumerosDeConvenioEContratoPelosDigitos) {
    const std::pair<const char*, const char*> casos[] = {
        {"7/2026", "72026"}, {"007", "7"},       {"12A", "12"},   {" 0012 ", "12"},
        {"000", "0"},        {"1.234-5", "12345"}, {"CT-03/26", "326"},
        {"123456789012345678901", "123456789012345678901"},  // beyond 64 bits: the digits as they are
    };
    for (const auto& [guardado, escrito] : casos) {
        // Taking "CT-03/26" as an example, the digits are 0326 and the result is "326". "000"
        // still leaves one "0", and the 21-digit value comes out unchanged, so the result cannot
        // depend on fitting a 64-bit integer. Outer blanks do no harm here, although a trailing
        // blank in a plain whole-number column stops the build.
        auto c = CadastrosReenvioCompletos();
        c.conveniosIniciais[0].numeroConvenio = guardado;
        c.contratosIniciais[0].numeroContrato = guardado;
        c.aditivosConvenio[0].numero = guardado;
        c.aditivosContrato[0].numero = guardado;
        auto r = MontaReenvioEntidade(PedidoReenvio(), c);
        auto lista = r.raiz.ListaCadastros();
        EXPECT_EQ(lista.ConvenioInicial().Numero().Numero(), escrito) << guardado;
        EXPECT_EQ(lista.ContratoInicial().Numero().Numero(), escrito) << guardado;
        EXPECT_EQ(lista.TermosAditivosConvenio().NumeroConvenio().Numero(), escrito) << guardado;
        EXPECT_EQ(lista.TermosAditivosContrato().NumeroContrato().Numero(), escrito) << guardado;
    }
}

TEST(CadastrosReenvioEntidade, FalhaAoSalvarMostraAMensagemDoColetorERepassa) {
    // Stands in for the saver: it notes the path and tag it was given, then always fails, so
    // nothing is written to disk. The tag starts with a marker text because the expected value is
    // empty; without the marker, a saver that was never called would look the same.
    struct SalvadorFalho : ISalvadorXML {
        std::filesystem::path arquivo;
        std::string tag = "nao chamado";
        void SalvaArquivoXML(const std::vector<std::string>&, const std::filesystem::path& a,
                             const std::string& t) override {
            arquivo = a;
            tag = t;
            throw std::runtime_error("arquivo em uso");
        }
    } salvador;
    NotificadorGravado notificador;
    auto r = MontaReenvioEntidade(PedidoReenvio(), {});
    // The saver's exception must come out of SalvaReenvioEntidade and not end there, so that the
    // caller also learns that no file was saved.
    EXPECT_THROW(SalvaReenvioEntidade(r.documento, PedidoReenvio(), "/saida", salvador, notificador),
                 std::runtime_error);
    // The path is the output directory joined with the re-send file name, the same name that the
    // file name test expects for this request.
    EXPECT_EQ(salvador.arquivo, std::filesystem::path("/saida/CadastrosContabeis_A_Reenvio_entidade_qvor_3_2026_Março.XML"));
    EXPECT_EQ(salvador.tag, "");
    EXPECT_EQ(notificador.avisos, std::vector<std::string>{kMensagemColetor});
    EXPECT_EQ(notificador.aguardes, std::vector<std::string>{"Salvando Arquivo..."});
    // The wait message is opened once and must be closed once even though the save throws;
    // otherwise it would stay on screen after the failure notice.
    EXPECT_EQ(notificador.fechados, 1);
}
