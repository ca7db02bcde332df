// The adjustment document on the procurement fixture with the contract area and its adjustments
// (tests/bids/fixtures/contratos.sql, ajustes.sql): the binding, both forms against a schema written from the
// document format and against golden files, the register rows, the stored copies, the findings of one run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "bids/GERA_MURAVE4_AJUSTE.h"
#include "bids/GERA_MURAVE4_EMPENHO.h"
#include "bids/GERA_MURAVE4_TERMOADITIVO.h"
#include "bids/InstalacaoLicitacoes.h"
#include "bids/bindings/MURAVE4_AJUSTE_2021_A.h"
#include "platform/db/Estatisticas.h"
#include "platform/os/ErroConversao.h"
#include "platform/xml/Esquema.h"
#include "shell/RelatorioExecucaoMemoria.h"

using namespace qvor;
using namespace qvor::bids;
namespace fs = std::filesystem;
namespace A = qvor::bids::documentos::MURAVE4_AJUSTE_2021_A;

namespace {

using test::LeArquivo;

// Passed to the generators as the base address; the namespace names expected in the contract run
// start with it, so a change here also changes those expectations and the golden files.
constexpr const char* kBase = "https://tribunal.test";
// Built from a directory fixed at compile time, so fixtures, schemas and golden files are found
// whatever directory the tests are started from.
const fs::path kPastaTestes = fs::path(QVOR_TESTS_DIR) / "bids";

// With QVOR_ATUALIZA_GABARITOS set to any value, the new output is copied over the golden file
// first and the comparison below then holds by construction. Check the changed golden files by
// hand after such a run, and leave the variable unset for a real test.
void ComparaGabarito(const fs::path& arquivo, const std::string& gabarito) {
    const fs::path g = kPastaTestes / "gabaritos" / gabarito;
    if (std::getenv("QVOR_ATUALIZA_GABARITOS")) fs::copy_file(arquivo, g, fs::copy_options::overwrite_existing);
    EXPECT_EQ(LeArquivo(arquivo), LeArquivo(g)) << gabarito;
}

// Every violation the schema check returns becomes its own non-fatal failure with line and
// message, so one run lists them all and the caller carries on with its other checks.
void Valida(const fs::path& arquivo) {
    auto xsd = xml::EsquemaXML::Carregar(kPastaTestes / "esquemas", "ajuste/MURAVE4_AJUSTE_2026_A.XSD");
    for (const auto& a : xsd.ValidarArquivo(arquivo)) ADD_FAILURE() << arquivo << ": " << a.linha << ": " << a.mensagem;
}

// A plain substring search. For this reason many expected pieces end with the "<" of the closing
// tag: "NumNotaEmpenho>53<" cannot match a note 530, while the piece without it could.
bool Contem(const std::string& texto, const std::string& trecho) { return texto.find(trecho) != std::string::npos; }

// The search resumes one character after the last hit, so overlapping occurrences count too: "aa"
// is found twice in "aaa". For whole tags, as used here, this equals the number of elements.
std::size_t Conta(const std::string& texto, const std::string& trecho) {
    std::size_t n = 0;
    for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

// Each test gets its own installation in SetUp, and a test that needs more database objects calls
// Prepara again. The screen report, file list and clock belong to the fixture and not to the
// installation, so they live on through such a second call.
class Ajustes : public ::testing::Test {
protected:
    // No extra scripts: the plain fixture, which is what nearly every test starts from.
    void SetUp() override { Prepara({}); }
    // Both insertions go to the front, so the second one ends up first: the scripts reach the
    // installation as contratos.sql, ajustes.sql, then the extras. An extra can therefore refer to
    // tables and rows of the other two, as the refusing trigger further down does.
    void Prepara(std::vector<std::string> extra) {
        extra.insert(extra.begin(), LeArquivo(kPastaTestes / "fixtures" / "ajustes.sql"));
        extra.insert(extra.begin(), LeArquivo(kPastaTestes / "fixtures" / "contratos.sql"));
        // The new installation is built before the old one is released. Pointers taken from the
        // old one, such as the data module inside an AmbienteGeracao, are dead after this line.
        base = std::make_unique<test::InstalacaoLicitacoes>(std::move(extra));
        // The output folder lies under the installation's root, so it has to be read again and
        // created each time the installation is replaced.
        pasta = base->inst->Root() / "xml";
        fs::create_directories(pasta);
    }
    // The prefix selects the layout. The default is the adjustment document; the commitment and
    // amendment runs pass their own prefix and an empty instrument.
    ArgumentosGeracao Argumentos(const char* instrumento, const char* prefixo = "MURAVE4_AJUSTE_") const {
        ArgumentosGeracao a;
        a.municipio = "3550";
        a.codigoEntidade = 101;
        a.pasta = pasta.string();
        a.layout = NomeLayout(prefixo);
        a.empresa = "1";
        a.instrumento = instrumento;
        return a;
    }
    // Holds pointers into the fixture and the current installation, so a new one is made for each
    // run instead of being kept. All of them share the same screen report: memo lines and rows
    // pile up over the runs of a test, and tests with several runs note the size beforehand and
    // look at the tail.
    AmbienteGeracao Ambiente() {
        AmbienteGeracao amb;
        amb.dm = &base->DM();
        amb.tela = &tela;
        amb.lista = &lista;
        amb.relogio = &relogio;
        amb.salvamento.versao = "1.2.3.4";
        return amb;
    }
    // The complete run through the public entry point: the document is built and, when there are
    // no findings, saved, registered and marked as sent. Use Escrito when the text of a run with
    // findings is needed.
    void Gera(const char* instrumento) { GERA_XML_AJUSTE(Argumentos(instrumento), Ambiente(), kBase); }
    // The document a run builds, without its completion (so a run with findings can be looked at).
    std::string Escrito(const char* instrumento) {
        // The generator is declared before the run that refers to it, and so outlives it.
        TGeradorAjuste g(instrumento, kBase);
        TExecucaoLicitacao run(g, Argumentos(instrumento), Ambiente());
        // These steps are driven by hand here, so the client record has to be opened before the
        // generator writes.
        run.DM().AbreCliente();
        // The result is dropped on purpose: the text is wanted even when the walk reports
        // findings, and these still arrive in the screen memo. Since nothing is marked as sent,
        // Escrito can be repeated on the same data.
        g.Escreve(run);
        return run.Documento.Texto();
    }
    // Meant for counts and whole numbers; std::stoi throws when the text does not begin with a
    // number, which ends the test with an error.
    int Valor(const std::string& sql) { return std::stoi(base->Valor(sql)); }
    // All dialog texts since the current installation was made, oldest first. The record belongs
    // to the installation, so Prepara starts it afresh.
    std::vector<std::string> Mensagens() const {
        std::vector<std::string> r;
        for (const auto& p : base->dialogos.Pedidos()) r.push_back(p.texto);
        return r;
    }

    std::unique_ptr<test::InstalacaoLicitacoes> base;
    shell::RelatorioExecucaoMemoria tela;
    TListaArquivos lista;
    // The tests compare send dates with a literal, which can hold only while the runs take their
    // date from this clock and not from the system's.
    test::RelogioLicitacoes relogio;
    fs::path pasta;
};

}  // namespace

// Every interface offers a read accessor per child and a write accessor per simple child, in the declared order.
TEST(BindingAjuste, LeiturasEEscritasDeCadaInterface) {
    // The description is read from the source tree next to the tests folder, not from a copy. If
    // the file cannot be opened, the parse below throws and the test fails at once.
    std::ifstream in(fs::path(QVOR_TESTS_DIR).parent_path() / "src" / "bids" / "bindings" / "MURAVE4_AJUSTE_2021_A.json");
    const auto d = nlohmann::json::parse(in);
    // First the number of children, then how many of them are simple. TXMLContrato_t with 28 and
    // 19 therefore has nine children that are nested blocks or lists, and TXMLAjuste with 2 and 0
    // has nothing but such children.
    const std::map<std::string, std::pair<int, int>> esperado = {
        {"TXMLAjuste", {2, 0}},
        {"TXMLDescritor_t_gen", {5, 5}},
        {"TXMLArrayAjuste_t", {5, 2}},
        {"TXMLLicitacaoProprioOrgaoNao_t_tag", {2, 2}},
        {"TXMLContrato_t", {28, 19}},
        {"TXMLClassificacaoEconomica_t_tag", {3, 2}},
        {"TXMLClassificacaoEconomicaOutros_t_tag", {2, 2}},
        {"TXMLEmpenho_t_tag", {4, 4}},
        {"TXMLExigenciaGarantiaSim_t", {3, 3}},
        {"TXMLGestorDoContratoSim_t", {2, 2}},
        {"TXMLVigenciaPorData_t", {2, 2}},
        {"TXMLPublicacao_t_tag", {4, 4}},
        {"TXMLTermoCiencia_t_tag", {5, 5}},
        {"TXMLNotaEmpenhoDocSimilar_t", {9, 5}},
    };
    std::map<std::string, std::pair<int, int>> visto;
    for (const auto& c : d["classes"]) {
        int leituras = 0, escritas = 0;
        for (const auto& f : c["children"]) {
            ++leituras;
            const std::string tipo = f["kind"];
            // The comparison adds 0 or 1. Text and the two integer kinds count as writable; a
            // child of another kind raises only the read count.
            escritas += tipo == "text" || tipo == "integer" || tipo == "integer64";
        }
        visto[c["name"]] = {leituras, escritas};
    }
    // Whole maps are compared, so a class added to or dropped from the description fails as well
    // as a changed count. A new child needs its numbers updated above.
    EXPECT_EQ(visto, esperado);
}

TEST(BindingAjuste, NomesPrefixosListasEBlocos) {
    xml::TXMLDocument doc;
    // Makes an element without content come out as an opening and a closing tag; the check for the
    // empty VigenciaPorData below depends on it.
    doc.SetEmptyElementsOpen(true);
    auto raiz = xml::GetDocBinding<A::TXMLAjuste>(doc, "ns3:Ajuste");
    // Three prefixes are in play, and a child may carry another one than its parent: Descritor is
    // written under ns3 but its AnoExercicio under ns2, and Municipio under ns1 inside an ns3
    // block.
    raiz.DeclareNamespace("ns1", "https://t/tagcomum");
    raiz.DeclareNamespace("ns2", "https://t/generico");
    raiz.DeclareNamespace("ns3", "https://t/ajuste");
    raiz.Descritor().SetAnoExercicio(2026);
    auto item = raiz.ArrayAjuste().Add();
    auto outro = item.LicitacaoProprioOrgaoNao();
    outro.SetMunicipio("3541");
    outro.SetEntidade(55);
    // Larger than a 32-bit integer can hold (about 4.29 thousand million unsigned), so the test
    // fails if this child is ever narrowed.
    item.SetCodigoLicitacao(9876543210123LL);
    auto c = item.Contrato().Add();
    c.SetCodigoAjuste(1);
    c.SetCodigoAjuste(2026000000210LL);  // replaced, not repeated
    // The repeated 3 is deliberate: a list neither sorts nor drops duplicates. The checks below
    // expect three elements, and Items(1) to be the 1, which also shows that positions start at
    // zero.
    for (int n : {3, 1, 3}) c.NumeroLotes().Add(n);
    c.ExigenciaGarantiaSim().SetValorGarantia("1.00");
    // Each Add makes a further element, unlike the setters of a single child, which reuse the one
    // already there.
    c.NotaEmpenho().Add().SetNumNotaEmpenho("1");
    c.NotaEmpenho().Add().SetNumNotaEmpenho("2");
    // Merely asking for a nested block creates its element, with no setter called. Code that only
    // wants to look must keep this in mind, as the read leaves an empty block in the document.
    c.VigenciaPorData();
    // The two signatory lists are filled alternately, so the counts below show that each finds its
    // own elements although they share one parent: two on the contracting side, one on the
    // contracted side.
    c.TermoCienciaContratantes().Add().SetNome("A");
    c.TermoCienciaContratados().Add().SetNome("B");
    c.TermoCienciaContratantes().Add().SetNome("C");
    auto n = item.NotaEmpenhoDocSimilar().Add();
    // Both calls must reach the same element. If the accessor made a new one each time, the
    // NotaEmpenho count below would be four instead of three, and number and value would be in
    // different notes.
    n.NotaEmpenho().SetNumNotaEmpenho("7");
    n.NotaEmpenho().SetNotaEmpenhoValor("1.00");
    n.NumeroDosLotes().Add(4);
    c.ClassificacaoEconomica().ClassificacaoEconomicaOutros().SetCodigoClassificacaoEconomicaOutros("9");

    const std::string t = doc.Texto();
    for (const char* trecho :
         {"<ns3:Descritor>", "<ns2:AnoExercicio>2026</ns2:AnoExercicio>", "<ns1:Municipio>3541</ns1:Municipio>",
          "<ns1:Entidade>55</ns1:Entidade>", "<ns3:CodigoLicitacao>9876543210123</ns3:CodigoLicitacao>",
          "<ns3:CodigoAjuste>2026000000210</ns3:CodigoAjuste>",
          "<ns3:NumeroLotes>3</ns3:NumeroLotes>", "<ns3:ValorGarantia>1.00</ns3:ValorGarantia>",
          "<ns3:VigenciaPorData></ns3:VigenciaPorData>", "<ns3:NumeroDosLotes>4</ns3:NumeroDosLotes>",
          "<ns1:ClassificacaoEconomicaOutros>", "<ns1:CodigoClassificacaoEconomicaOutros>9<"})
        EXPECT_TRUE(Contem(t, trecho)) << trecho << "\n" << t;
    EXPECT_EQ(Conta(t, "<ns3:CodigoAjuste>"), 1u);
    EXPECT_EQ(Conta(t, "<ns3:NumeroLotes>"), 3u);
    EXPECT_EQ(Conta(t, "<ns3:NotaEmpenho>"), 3u);  // two in the contract, one in the commitment instrument
    EXPECT_EQ(Conta(t, "<ns1:NumNotaEmpenho>7<"), 1u);
    EXPECT_EQ(Conta(t, "<ns3:TermoCienciaContratantes>"), 2u);
    EXPECT_EQ(Conta(t, "<ns3:TermoCienciaContratados>"), 1u);
    EXPECT_EQ(c.NumeroLotes().Count(), 3);
    EXPECT_EQ(c.NumeroLotes().Items(1), 1);
    EXPECT_EQ(n.NotaEmpenho().NumNotaEmpenho(), "7");  // the single note found again
}

// A list's insert counts its position among the list's own items, not among the owner's other children; an
// integer child whose text is empty or no number does not read as 0; texts are kept exactly as given; a child
// is found by its qualified or its local name.
TEST(BindingAjuste, InsercaoLeituraEstritaENomeLocal) {
    xml::TXMLDocument doc;
    auto raiz = xml::GetDocBinding<A::TXMLAjuste>(doc, "ns3:Ajuste");
    raiz.DeclareNamespace("ns3", "https://t/ajuste");
    auto item = raiz.ArrayAjuste().Add();
    // These two children stand before the contracts, so a contract's position in the list differs
    // from its position in the parent. Position 1 in the list, between A and B, is position 3
    // among all children of the item; an insert at child position 1 would put the contract ahead
    // of CodigoLicitacao.
    item.SetLicitacaoProprioOrgaoSim("S");
    item.SetCodigoLicitacao(1);
    auto contratos = item.Contrato();
    contratos.Add().SetNumContrato("A");
    contratos.Add().SetNumContrato("B");
    // The blanks around the X must come back unchanged below; a binding that trimmed would return
    // "X".
    contratos.Insert(1).SetNumContrato(" X ");
    // Fatal, because the loop and the later Items(0) rely on the contracts being there.
    ASSERT_EQ(contratos.Count(), 3u);
    std::vector<std::string> numeros;
    for (std::size_t i = 0; i < contratos.Count(); ++i) numeros.push_back(contratos.Items(i).NumContrato());
    EXPECT_EQ(numeros, (std::vector<std::string>{"A", " X ", "B"}));

    auto c = contratos.Items(0);
    EXPECT_THROW(c.AnoContrato(), os::ErroConversao);  // created empty by the read
    // The failed read above has left exactly one empty element behind; a later read or write uses
    // it and adds no second.
    EXPECT_EQ(c.ChildElements("ns3:AnoContrato").size(), 1u);
    // The second character is the letter O, not a zero. A lenient conversion would stop there and
    // return 2; the strict one refuses the whole text.
    c.ChildElements("ns3:AnoContrato")[0].SetText("2O25");
    EXPECT_THROW(c.AnoContrato(), os::ErroConversao);
    // The write replaces the unreadable text, and a negative number goes out and comes back with
    // its sign.
    c.SetAnoContrato(-2025);
    EXPECT_EQ(c.AnoContrato(), -2025);

    // a child already there without a prefix is found by its local name and filled, not made a second time
    auto nua = xml::TXMLNode(c).AddChild("Quantidade");
    c.SetQuantidade("3.00");
    EXPECT_EQ(nua.Text(), "3.00");
    EXPECT_TRUE(c.ChildElements("ns3:Quantidade").empty());
}

// Follows three runs on one database: the contracts take batch 8, the commitments take batch 9,
// and a second contract run finds nothing left to send. The order matters, as each run depends on
// what the one before it marked.
TEST_F(Ajustes, ContratosGeramOArquivoDoLoteSeguinte) {
    Gera(kInstrumentoContrato);
    const fs::path arquivo = pasta / "MURAVE4_0_AJUSTE_CONTRATO_LT8.XML";
    // Fatal, since everything below reads this file. The memo and the dialogs are printed because
    // they tell why a run made none.
    ASSERT_TRUE(fs::is_regular_file(arquivo)) << ::testing::PrintToString(tela.Memo()) << ::testing::PrintToString(Mensagens());
    Valida(arquivo);
    ComparaGabarito(arquivo, "MURAVE4_0_AJUSTE_CONTRATO_LT8.XML");
    const std::string t = LeArquivo(arquivo);
    // The default namespace ends in a blank inside the quotes and ns3 does not, so for an XML
    // reader they are two different names. An edit that trims the blank changes the document and
    // fails here.
    EXPECT_TRUE(Contem(t, "xmlns=\"https://tribunal.test/murave/xml/ajuste \""));
    EXPECT_TRUE(Contem(t, "xmlns:ns3=\"https://tribunal.test/murave/xml/ajuste\""));
    // The saved file has CRLF line ends, whereas the text Escrito returns has plain LF; pieces
    // that span lines must be written accordingly. The lot numbers 1, 1, 3 show that a lot repeats
    // when several items belong to it.
    for (const char* trecho :
         {"<ns3:Quantidade>3.00</ns3:Quantidade>", "<ns3:UnidadeMedida>ITEM/SERVICO</ns3:UnidadeMedida>",
          "<ns3:UnidadeMedida>SERVICO</ns3:UnidadeMedida>", "<ns3:NumContrato>0012</ns3:NumContrato>",
          "<ns3:NumContrato>13A/2025</ns3:NumContrato>", "<ns3:ExigenciaGarantiaNao>N</ns3:ExigenciaGarantiaNao>",
          "<ns1:VeiculoPublicacao>3</ns1:VeiculoPublicacao>",
          "<ns3:NumeroLotes>1</ns3:NumeroLotes>\r\n      <ns3:NumeroLotes>1</ns3:NumeroLotes>\r\n      <ns3:NumeroLotes>3<",
          "<ns3:LicitacaoProprioOrgaoNao>", "<ns3:CodigoLicitacao>2025000000555<",
          "<ns3:GestorCPF>12345678909</ns3:GestorCPF>", "<ns1:EmailProfissional>prefeito@pref.test<",
          "<ns1:AssinouContrato>S<"})
        EXPECT_TRUE(Contem(t, trecho)) << trecho;
    EXPECT_FALSE(Contem(t, "0014/2025"));  // the other partition's adjustment
    // The notes come out in this order although note 51 has the lower PKEMP of the two rows
    // checked below, so the key is not what orders them.
    EXPECT_LT(t.find("<ns1:NumNotaEmpenho>50<"), t.find("<ns1:NumNotaEmpenho>51<"));
    EXPECT_FALSE(Contem(t, "<ns1:NumNotaEmpenho>52<"));
    // Note 53 is extra-budget and stays out while its allocation has no account beginning with
    // 3211; a later test gives it one and expects the note.
    EXPECT_FALSE(Contem(t, "<ns1:NumNotaEmpenho>53<"));

    // The batch number is compared as text in the adjustment's row and as a number in the
    // commitment's row below. Both registers must carry the batch that is in the file name.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AJUSTE_MURAVE WHERE PK_AJUSTE_MURAVE IN (10, 11) AND ENVIOU = 'S' "
                    "AND LOTEENVIO_TCE = '8' AND DTENVIO = '2026-09-04'"),
              2);
    // An adjustment this run did not write keeps the X that marks it for sending.
    EXPECT_EQ(base->Valor("SELECT ENVIOU FROM AJUSTE_MURAVE WHERE PK_AJUSTE_MURAVE = 12"), "X");
    // The contract form marks its commitments with type C; the form for commitments without a
    // contract uses E.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESPES WHERE PKEMP IN (150, 151) AND ENVIOU_TCE = 'S' AND ENVIO_TIPO_TCE = 'C' "
                    "AND LOTEENVIO_TCE = 8 AND DTENVIO_TCE = '2026-09-04'"),
              2);
    // A commitment already carrying another send type must not be taken over by this run.
    EXPECT_EQ(base->Valor("SELECT ENVIO_TIPO_TCE FROM DESPES WHERE PKEMP = 152"), "A");
    // One stored copy for each adjustment written, under its key as text.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE TABELA = 'AJUSTE_MURAVE' AND CHAVE IN ('10', '11') "
                    "AND ARQUIVO IS NOT NULL"),
              2);
    // Fatal, because the rows are indexed below.
    ASSERT_EQ(tela.Linhas().size(), 1u);
    // the file log names the file as saved, with its batch suffix
    EXPECT_EQ(tela.Linhas()[0].nome, "MURAVE4_0_AJUSTE_CONTRATO_LT8.XML");
    EXPECT_TRUE(fs::exists(pasta / tela.Linhas()[0].nome));
    EXPECT_EQ(tela.Linhas()[0].registros, "2");
    EXPECT_EQ(tela.Linhas()[0].descricao, "Ajuste - Contratos");
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoGerado);
    // One step for each of the two adjustments written.
    EXPECT_EQ(tela.EstadoDaBarra(shell::Barra::Progresso).posicao, 2);

    // the commitments-with-contract run that follows leaves the contract's commitments alone
    GERA_XML_EMPENHO(Argumentos("", "MURAVE4_EMPENHO_"), Ambiente(), kBase);
    // The suffix LT9 shows that the contract run used up batch 8 and that the numbering is shared
    // between the two documents.
    const std::string empenhos = LeArquivo(pasta / "MURAVE4_EMPENHO_LT9.XML");
    ASSERT_FALSE(empenhos.empty()) << ::testing::PrintToString(tela.Memo());
    ASSERT_GE(tela.Linhas().size(), 2u);
    EXPECT_EQ(tela.Linhas()[1].nome, "MURAVE4_EMPENHO_LT9.XML");
    EXPECT_FALSE(Contem(empenhos, "<ns1:NumNotaEmpenho>50<"));
    EXPECT_FALSE(Contem(empenhos, "<ns1:NumNotaEmpenho>51<"));
    // Had the commitment run taken this note again, its batch would now be 9.
    EXPECT_EQ(base->Valor("SELECT LOTEENVIO_TCE FROM DESPES WHERE PKEMP = 151"), "8");

    // nothing marked any more: a row with no records, done, no file
    Gera(kInstrumentoContrato);
    // The report has collected the rows of all three runs: contracts, commitments and this empty
    // one at index 2.
    ASSERT_EQ(tela.Linhas().size(), 3u);
    EXPECT_EQ(tela.Linhas()[2].registros, "0");
    EXPECT_EQ(tela.Linhas()[2].nome, "MURAVE4_0_AJUSTE_CONTRATO.XML");  // no file: the base name
    EXPECT_EQ(tela.Linhas()[2].estado, shell::kEstadoGerado);
    EXPECT_FALSE(fs::exists(pasta / "MURAVE4_0_AJUSTE_CONTRATO_LT9.XML"));
}

TEST_F(Ajustes, ContratoLimpaObjetoEClausulas) {
    const std::string t = Escrito(kInstrumentoContrato);
    // curly quotes and the dash go, the apostrophe and character 2 become blanks; the clauses keep the apostrophe
    EXPECT_TRUE(Contem(t, "<ns3:ObjetoContrato>Fornecimento de papel  A4 d água fim</ns3:ObjetoContrato>")) << t;
    // Blanks are not collapsed: two of them remain between "mensal" and "30". The expected texts
    // contain such double blanks on purpose, so do not tidy them.
    EXPECT_TRUE(Contem(t, "<ns3:ClausulasFinanceira>Pagamento mensal  30 dias d’água</ns3:ClausulasFinanceira>")) << t;
    EXPECT_TRUE(Contem(t, "<ns3:ClausulasPenaisSim>Multa de 10%  por atraso</ns3:ClausulasPenaisSim>")) << t;
    EXPECT_TRUE(Contem(t, "<ns3:ClausulasGarantia>Caução em dinheiro</ns3:ClausulasGarantia>")) << t;

    // a long object is cut to 1000 characters after the clean-up
    base->Executa("UPDATE CONTRATOS SET OBJETO_COMPLETO = '“' || LPAD('', 1100, 'ã') || '”' WHERE PK_CONTRATOS = 10");
    // The stored object is 1102 characters long: 1100 letters between two curly quotes. Cleaning
    // first leaves 1100 letters, and the cut then keeps 1000. Were it cut first, the opening quote
    // would take one place and only 999 letters would be left.
    const std::string longo = Escrito(kInstrumentoContrato);
    // The letter takes two bytes in UTF-8, so this text is 2000 bytes long. A limit counted in
    // bytes would give half of it and fail.
    std::string mil;
    for (int i = 0; i < 1000; ++i) mil += "ã";
    EXPECT_TRUE(Contem(longo, "<ns3:ObjetoContrato>" + mil + "</ns3:ObjetoContrato>"));
}

// The unit follows the kinds of the contract's items and the quantity their number: goods and
// services together give ITEM/SERVICO, services alone SERVICO, goods alone ITEM. An item without a
// product counts as goods in the third case. With no items the contract itself is the unit, with
// quantity 1.00.
TEST_F(Ajustes, QuantidadeEUnidadePelosItensDoContrato) {
    struct Caso {
        const char* itens;  // the kinds of contract 10's items after the change (the changes add up)
        const char* sql;
        const char* quantidade;
        const char* unidade;
    } casos[] = {
        {"dois bens e um serviço", "", "3.00", "ITEM/SERVICO"},
        {"só serviços", "UPDATE CONTRATOSITEMLICIT SET FK_CADEST = 3 WHERE FK_CONTRATOS = 10", "3.00", "SERVICO"},
        {"só bens, um sem produto",
         "UPDATE CONTRATOSITEMLICIT SET FK_CADEST = IIF(PK_CONTRATOSITEMLICIT = 3, NULL, 1) WHERE FK_CONTRATOS = 10", "3.00",
         "ITEM"},
        {"nenhum", "DELETE FROM CONTRATOSITEMLICIT WHERE FK_CONTRATOS = 10", "1.00", "CONTRATO"},
    };
    // Nothing is undone between the cases, so their order is part of the test: the deletion has to
    // come last.
    for (const Caso& c : casos) {
        // The first case has no statement and looks at the fixture as loaded.
        if (*c.sql) base->Executa(c.sql);
        const std::string t = Escrito(kInstrumentoContrato);
        const auto inicio = t.find("<ns3:NumContrato>0012<");
        ASSERT_NE(inicio, std::string::npos) << c.itens;
        // Cuts out contract 0012, as the other contract has a quantity and a unit of its own that
        // could satisfy the checks. The cut starts at the contract number, so the two elements are
        // found only because they follow it in the document.
        const std::string contrato = t.substr(inicio, t.find("</ns3:Contrato>", inicio) - inicio);
        EXPECT_TRUE(Contem(contrato, std::string("<ns3:Quantidade>") + c.quantidade + "<")) << c.itens;
        EXPECT_TRUE(Contem(contrato, std::string("<ns3:UnidadeMedida>") + c.unidade + "<")) << c.itens;
    }
    // with no item the lot numbers are a finding
    EXPECT_EQ(tela.Memo().back(), "");
}

// One finding is enough to hold back the whole run: no file, no marks, no stored copies, while
// every finding is still listed.
TEST_F(Ajustes, ContratosComAchadosNaoGeramNemMarcam) {
    base->Executa("UPDATE CONTRATOS SET OBJETO_COMPLETO = NULL WHERE PK_CONTRATOS = 10");
    base->Executa("UPDATE DESFOR SET CARGO = NULL WHERE PK_DESFOR = 7");
    // Removes the contracting side's signatories alone; the contracted side stays, so only one of
    // the two signatory findings is expected.
    base->Executa("DELETE FROM CPFCONTRATOS WHERE FK_CONTRATOS = 11 AND TIPOASSINATURA = 'E'");
    base->Executa("UPDATE CONTRATOS SET DTASSI = NULL WHERE PK_CONTRATOS = 11");
    Gera(kInstrumentoContrato);
    // Findings are grouped by contract and, within one, follow the order of the checks and not
    // that of the changes above: the signing date of 0013 was removed last but is reported before
    // its signatories. The signatory finding has a solution text different from the others.
    const std::vector<std::string> esperado = {
        "Contrato: \"Objeto\" do Contrato não informado. - Contrato: 0012/2025",
        kSolucaoContrato,
        "",
        "Contrato: \"Cargo do Gestor\" do Contrato não informado. - Contrato: 0012/2025",
        kSolucaoContrato,
        "",
        "Contrato: \"Data de Assinatura\" do Contrato não informada. - Contrato: 0013/2025",
        kSolucaoContrato,
        "",
        "Contrato: Não foi informado os dados dos Assinantes do Contrato por parte do Contratante. - Contrato: 0013/2025",
        "Solução: Entre nos Módulos Contas ou Compras altere o contrato, clique no Botão \"Termo de Ciência\" e informe",
        "",
    };
    EXPECT_EQ(tela.Memo(), esperado);
    // Not even a partial or temporary file may remain in the output folder.
    EXPECT_TRUE(fs::is_empty(pasta));
    // Both adjustments are still marked for sending, so the run can be repeated once the data is
    // corrected.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AJUSTE_MURAVE WHERE PK_AJUSTE_MURAVE IN (10, 11) AND ENVIOU = 'X'"), 2);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESPES WHERE PKEMP IN (150, 151) AND ENVIO_TIPO_TCE IS NULL"), 2);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
    // The report gets its row for a failed run too; only its state tells it from a good one.
    ASSERT_EQ(tela.Linhas().size(), 1u);
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoErros);

    // the manager's post is reported and written empty; the missing date is never the zero date
    const std::string t = Escrito(kInstrumentoContrato);
    // An element for a missing value is written empty rather than left out, so the document keeps
    // its structure and the finding alone stops the run.
    EXPECT_TRUE(Contem(t, "<ns3:GestorCPF>12345678909</ns3:GestorCPF>\n        <ns3:GestorCargo></ns3:GestorCargo>")) << t;
    EXPECT_FALSE(Contem(t, "1899-12-30"));
}

// Each missing value of a contract the form checks is its own finding, with its solution line and an empty
// line; an extra-budget commitment of an allocation whose account begins with 3211 is one of the contract's.
TEST_F(Ajustes, AchadosDoContratoECompromissosDaConta3211) {
    // Shared by the cases whose solution is the same; the signatory case uses a text of its own.
    const std::string tce = kSolucaoContratoTCE;
    struct Caso {
        const char* porque;
        const char* altera;
        // Each change is taken back before the next case, so the cases are independent and new
        // ones can go anywhere in the table.
        const char* desfaz;
        // Message, solution and empty line for one finding. The list is empty for the last case,
        // where the change is valid and must report nothing.
        std::vector<std::string> achados;
        const char* trecho;  // in the document, when given
    } casos[] = {
        {"elemento econômico em branco", "UPDATE CONTRATOS SET ELEMENTO = ' . ' WHERE PK_CONTRATOS = 10",
         "UPDATE CONTRATOS SET ELEMENTO = '3.3.90.30' WHERE PK_CONTRATOS = 10",
         {"Contrato: \"Elemento Econômico\" do Contrato não informado. - Contrato: 0012/2025", tce, ""}, nullptr},
        {"valor da garantia", "UPDATE CONTRATOS SET VALGARANTIA = NULL WHERE PK_CONTRATOS = 11",
         "UPDATE CONTRATOS SET VALGARANTIA = 40 WHERE PK_CONTRATOS = 11",
         {"Contrato: \"Valor da Garantia\" não informado. - Contrato: 0013/2025", tce, ""}, nullptr},
        {"percentual da garantia", "UPDATE CONTRATOS SET PERCGARANTIA = NULL WHERE PK_CONTRATOS = 11",
         "UPDATE CONTRATOS SET PERCGARANTIA = 5 WHERE PK_CONTRATOS = 11",
         {"Contrato: \"Percentual Valor da Garantia com relação ao Contrato\" não informado. - Contrato: 0013/2025", tce,
          ""},
         nullptr},
        {"cláusula da garantia", "UPDATE CONTRATOS SET CLAUGARANTIA = ' ' WHERE PK_CONTRATOS = 11",
         "UPDATE CONTRATOS SET CLAUGARANTIA = 'Caução' WHERE PK_CONTRATOS = 11",
         {"Contrato: \"Clausula de Garantia\" do Contrato não informado. - Contrato: 0013/2025", tce, ""}, nullptr},
        {"cláusulas penais", "UPDATE CONTRATOS SET CLAUPENAL = NULL WHERE PK_CONTRATOS = 10",
         "UPDATE CONTRATOS SET CLAUPENAL = 'Multa' WHERE PK_CONTRATOS = 10",
         {"Contrato: \"Clausulas Penais\" do Contrato não informado. - Contrato: 0012/2025", tce, ""}, nullptr},
        {"assinantes do contratado", "UPDATE CPFCONTRATOS SET TIPOASSINATURA = 'X' WHERE PK_CPFCONTRATOS = 14",
         "UPDATE CPFCONTRATOS SET TIPOASSINATURA = 'F' WHERE PK_CPFCONTRATOS = 14",
         {"Contrato: Não foi informado os dados dos Assinantes do Contrato por parte do Contratado. - Contrato: 0013/2025",
          kSolucaoContratoCiencia, ""},
         nullptr},
        {"ficha extraorçamentária da conta 3211", "UPDATE DESDIS SET BALCO = '321110100' WHERE PK_DESDIS = 23",
         "UPDATE DESDIS SET BALCO = NULL WHERE PK_DESDIS = 23", {}, "<ns1:NumNotaEmpenho>53<"},
    };
    for (const Caso& c : casos) {
        base->Executa(c.altera);
        // The memo still holds the lines of earlier cases, so its size is kept and only what comes
        // after is compared.
        const std::size_t antes = tela.Memo().size();
        // An ELEMENTO of blanks and a dot is reported as not given, and so is a guarantee clause
        // of a single blank: it is not enough for a column to be filled. A signatory of type X
        // counts for neither side, although the row is still there.
        const std::string t = Escrito(kInstrumentoContrato);
        const auto memo = tela.Memo();
        EXPECT_EQ(std::vector<std::string>(memo.begin() + static_cast<std::ptrdiff_t>(antes), memo.end()), c.achados)
            << c.porque;
        // Streaming or searching a null pointer is not allowed, so the piece is checked only where
        // a case gives one.
        if (c.trecho) {
            EXPECT_TRUE(Contem(t, c.trecho)) << c.porque;
        }
        base->Executa(c.desfaz);
    }
}

// Which commitments of a contract the contract form carries (note 51 of contract 10, changed one way at a time).
TEST_F(Ajustes, CompromissosDoContrato) {
    // A commitment is left out when nothing of it remains: 1000.25 committed less 1000.25
    // cancelled is 0. The remainder alone does not decide, though: 0 less a cancellation of -5
    // gives 5, and that note must stay out as well. A blank TERMO counts as none, while '7' makes
    // the note an amendment's.
    struct Caso {
        const char* porque;
        const char* altera;
        const char* desfaz;
        bool levado;
    } casos[] = {
        {"termo em branco", "UPDATE DESPES SET TERMO = ' ' WHERE PKEMP = 150", "UPDATE DESPES SET TERMO = NULL WHERE PKEMP = 150",
         true},
        {"de um termo aditivo", "UPDATE DESPES SET TERMO = '7' WHERE PKEMP = 150",
         "UPDATE DESPES SET TERMO = NULL WHERE PKEMP = 150", false},
        {"valor empenhado zero, anulação negativa", "UPDATE DESPES SET VADEM = 0, ANULA = -5 WHERE PKEMP = 150",
         "UPDATE DESPES SET VADEM = 1000.25, ANULA = 0 WHERE PKEMP = 150", false},
        {"todo anulado", "UPDATE DESPES SET ANULA = 1000.25 WHERE PKEMP = 150", "UPDATE DESPES SET ANULA = 0 WHERE PKEMP = 150",
         false},
        {"empenho que é ele mesmo o ajuste", "UPDATE DESPES SET AJUSTE_MURAVE = 1 WHERE PKEMP = 150",
         "UPDATE DESPES SET AJUSTE_MURAVE = NULL WHERE PKEMP = 150", false},
        {"licitação não enviada", "UPDATE DESPES SET FK_CADLICITACAO = 11 WHERE PKEMP = 150",
         "UPDATE DESPES SET FK_CADLICITACAO = 10 WHERE PKEMP = 150", false},
        {"fornecedor inexistente", "UPDATE DESPES SET FK_DESFOR = 999 WHERE PKEMP = 150",
         "UPDATE DESPES SET FK_DESFOR = 5 WHERE PKEMP = 150", false},
        {"já enviado neste documento", "UPDATE DESPES SET ENVIO_TIPO_TCE = 'E' WHERE PKEMP = 150",
         "UPDATE DESPES SET ENVIO_TIPO_TCE = NULL WHERE PKEMP = 150", true},
    };
    for (const Caso& c : casos) {
        base->Executa(c.altera);
        const std::string t = Escrito(kInstrumentoContrato);
        EXPECT_EQ(Contem(t, "<ns1:NumNotaEmpenho>51<"), c.levado) << c.porque;
        // Note 50 is the control: it shows that the contract was still written with its
        // commitments, so a missing note 51 is due to the changed row alone.
        EXPECT_TRUE(Contem(t, "<ns1:NumNotaEmpenho>50<")) << c.porque;
        base->Executa(c.desfaz);
    }
}

// A send register the database refuses leaves no mark and no file, and its box is the short message alone, in
// the adjustment run and in the amendment run.
TEST_F(Ajustes, RegistroRecusadoMostraSoAMensagemCurta) {
    // Each case names the table and the mark that its run sets after sending; the trigger is built
    // from these two.
    struct Caso {
        const char* documento;
        const char* tabela;
        const char* coluna;
    } casos[] = {{"ajuste", "AJUSTE_MURAVE", "ENVIOU"}, {"termo aditivo", "CONTRATOSADITAMENTO", "ENVIOU_TCE"}};
    for (const Caso& c : casos) {
        const std::string coluna = c.coluna;
        // Each case starts from a new installation, so the first trigger cannot disturb the second
        // run. The exception must exist before the trigger that raises it, and SET TERM is needed
        // because the trigger's body has semicolons of its own. The trigger refuses only the step
        // from X to S, leaving other updates of the table alone.
        Prepara({"CREATE EXCEPTION E_TESTE_RECUSA 'gravacao recusada';",
                 std::string("SET TERM ^ ;\nCREATE TRIGGER T_RECUSA_ENVIO FOR ") + c.tabela + " BEFORE UPDATE AS BEGIN IF (NEW." +
                     coluna + " = 'S' AND OLD." + coluna + " = 'X') THEN EXCEPTION E_TESTE_RECUSA; END^\nSET TERM ; ^"});
        const std::string marcados = std::string("SELECT COUNT(*) FROM ") + c.tabela + " WHERE " + coluna + " = 'X'";
        const int marcadosAntes = Valor(marcados);
        // Without marked rows nothing would be sent, the trigger would never fire and the
        // comparison of the counts below would prove nothing.
        ASSERT_GT(marcadosAntes, 0) << c.documento;
        const std::size_t antes = base->dialogos.Quantidade();
        // Compared as std::string, since == on two C strings would compare addresses.
        if (std::string(c.documento) == "ajuste")
            Gera(kInstrumentoContrato);
        else
            GERA_XML_TERMOADITIVO(Argumentos("", "MURAVE4_TERMOADITIVO_"), Ambiente(), kBase);
        const auto mensagens = Mensagens();
        // Exactly one new dialog, with the short text and nothing of the database's own error.
        EXPECT_EQ(std::vector<std::string>(mensagens.begin() + static_cast<std::ptrdiff_t>(antes), mensagens.end()),
                  std::vector<std::string>{"Erro ao registrar o Envio!!!"})
            << c.documento << " " << ::testing::PrintToString(tela.Memo());
        EXPECT_TRUE(fs::is_empty(pasta)) << c.documento;
        EXPECT_EQ(Valor(marcados), marcadosAntes) << c.documento;  // still marked for sending, none sent
        // The stored copies must be gone too: register and copies stand or fall together.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0) << c.documento;
    }
}

// The changes here are not undone and build on one another, so later steps see the findings of
// earlier ones as well.
TEST_F(Ajustes, BlocoDaLicitacao) {
    // another body's bid without its municipality
    base->Executa("UPDATE CADLIC SET CODSIAFI_CARONA_RP = NULL WHERE PK_CADLIC = 6");
    std::string t = Escrito(kInstrumentoContrato);
    // The municipality's element stays, but empty, when the value is missing.
    EXPECT_TRUE(Contem(t, "<ns3:LicitacaoProprioOrgaoNao>\n      <ns1:Municipio></ns1:Municipio>\n      "
                          "<ns1:Entidade>55</ns1:Entidade>"))
        << t;
    // A finding on the bid is a single memo line, without the solution and the empty line that
    // contract findings have.
    EXPECT_EQ(tela.Memo(), std::vector<std::string>{"Licitação: \"Municipio de Origem\" não informado quando o Processo "
                                                    "Licitatório pertence a outro Orgão. >> Processo: 6/2026"});

    // a bid without its court code, in both forms
    base->Executa("UPDATE CADLICITACAO SET CODTCE = NULL WHERE PK_CADLICITACAO = 10");
    std::size_t antes = tela.Memo().size();
    t = Escrito(kInstrumentoContrato);
    // A missing court code is written as 0, so the element is never without a number; the finding
    // is what keeps such a document from being sent.
    EXPECT_TRUE(Contem(t, "<ns3:CodigoLicitacao>0</ns3:CodigoLicitacao>"));
    ASSERT_GT(tela.Memo().size(), antes);
    // Index antes is the first line this run added, so the finding has to come before those on the
    // other bid.
    EXPECT_EQ(tela.Memo()[antes], "Licitação: Número de \"Licitação do Tribunal\" não pode ser vazio para o Processo "
                              "Licitatório: 1/2026");
    antes = tela.Memo().size();
    // Same bid and same gap in the other form: only the opening word of the message changes, from
    // Licitação to Empenho.
    Escrito(kInstrumentoEmpenho);
    ASSERT_GT(tela.Memo().size(), antes);
    EXPECT_EQ(tela.Memo()[antes], "Empenho: Número de \"Licitação do Tribunal\" não pode ser vazio para o Processo "
                              "Licitatório: 1/2026");

    // another body's municipality reduced to its digits; without the body's code no entity element, a finding
    base->Executa("UPDATE CADLIC SET CODSIAFI_CARONA_RP = ' 35-41.', CODUG_CARONA_RP = NULL WHERE PK_CADLIC = 6");
    antes = tela.Memo().size();
    t = Escrito(kInstrumentoContrato);
    // The stored ' 35-41.' comes out as 3541, without blank, hyphen and dot. The missing body code
    // drops the Entidade element completely, unlike the municipality above, which was left empty.
    EXPECT_TRUE(Contem(t, "<ns3:LicitacaoProprioOrgaoNao>\n      <ns1:Municipio>3541</ns1:Municipio>\n    "
                          "</ns3:LicitacaoProprioOrgaoNao>"))
        << t;
    std::vector<std::string> memo = tela.Memo();
    // Leaves only the lines of the last run. The missing court code is still in force and reports
    // too, so the wanted finding is searched for instead of comparing the whole memo.
    memo.erase(memo.begin(), memo.begin() + static_cast<std::ptrdiff_t>(antes));
    EXPECT_NE(std::find(memo.begin(), memo.end(),
                        "Licitação: \"Orgão de Origem\" não informado quando o Processo Licitatório pertence a outro "
                        "Orgão. >> Processo: 6/2026"),
              memo.end())
        << ::testing::PrintToString(memo);
    // that finding alone for the bid, and the adjustment written on
    EXPECT_EQ(std::count_if(memo.begin(), memo.end(),
                            [](const std::string& l) { return l.find("6/2026") != std::string::npos; }),
              1)
        << ::testing::PrintToString(memo);
    EXPECT_TRUE(Contem(t, "</ns3:LicitacaoProprioOrgaoNao>\n    <ns3:CodigoLicitacao>2025000000555</ns3:CodigoLicitacao>"))
        << t;
}

// In this form an adjustment holds one block for each commitment note, and each note gets its own
// marks and stored copy.
TEST_F(Ajustes, EmpenhosSemContratoGeramUmItemPorNota) {
    Gera(kInstrumentoEmpenho);
    const fs::path arquivo = pasta / "MURAVE4_0_AJUSTE_EMPENHO_LT8.XML";
    ASSERT_TRUE(fs::is_regular_file(arquivo)) << ::testing::PrintToString(tela.Memo()) << ::testing::PrintToString(Mensagens());
    Valida(arquivo);
    ComparaGabarito(arquivo, "MURAVE4_0_AJUSTE_EMPENHO_LT8.XML");
    const std::string t = LeArquivo(arquivo);
    EXPECT_EQ(Conta(t, "<ns3:ArrayAjuste>"), 2u);
    EXPECT_EQ(Conta(t, "<ns3:NotaEmpenhoDocSimilar>"), 4u);  // three of adjustment 20, one of 21
    // Everything up to the first closing tag is the first adjustment, so the total of four splits
    // into three and one.
    const std::string primeiro = t.substr(0, t.find("</ns3:ArrayAjuste>"));
    EXPECT_EQ(Conta(primeiro, "<ns3:NotaEmpenhoDocSimilar>"), 3u);
    // The supplier's document keeps its stored form: the CNPJ goes out with its punctuation, and a
    // supplier with another kind of document gets OutroDoc instead.
    for (const char* trecho :
         {"<ns3:NumeroDosLotes>1</ns3:NumeroDosLotes>\r\n      <ns3:NumeroDosLotes>7</ns3:NumeroDosLotes>",
          "<ns3:CNPJ>11.222.333/0001-81</ns3:CNPJ>", "<ns3:OutroDoc>EXT-99</ns3:OutroDoc>",
          "<ns1:AssinouContrato>N</ns1:AssinouContrato>"})
        EXPECT_TRUE(Contem(t, trecho)) << trecho;
    EXPECT_FALSE(Contem(t, "BEATRIZ SECRETARIA"));  // the second contracting-side signatory
    EXPECT_FALSE(Contem(t, "<ns1:NumNotaEmpenho>64<"));  // no value left

    EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESPES WHERE PKEMP IN (201, 202, 203, 211) AND ENVIOU_TCE = 'S' "
                    "AND ENVIO_TIPO_TCE = 'E' AND LOTEENVIO_TCE = 8 AND DTENVIO_TCE = '2026-09-04'"),
              4);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AJUSTE_MURAVE WHERE PK_AJUSTE_MURAVE IN (20, 21) AND ENVIOU = 'S' "
                    "AND LOTEENVIO_TCE = '8'"),
              2);
    // Three copies under one key: the adjustment is stored once for each of its notes, not once as
    // a whole.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE TABELA = 'AJUSTE_MURAVE' AND CHAVE = '20'"), 3);
    EXPECT_EQ(tela.Linhas()[0].descricao, "Ajuste - Empenho");
    EXPECT_EQ(tela.Linhas()[0].nome, "MURAVE4_0_AJUSTE_EMPENHO_LT8.XML");
}

// Looks at the register as the walk collects it in memory, before anything reaches the database,
// where repeated rows for one adjustment could no longer be seen.
TEST_F(Ajustes, RegistroDoAjustePorEmpenho) {
    TGeradorAjuste g(kInstrumentoEmpenho, kBase);
    TExecucaoLicitacao run(g, Argumentos(kInstrumentoEmpenho), Ambiente());
    run.DM().AbreCliente();
    // Fatal, as the counts below are exact only for a walk without findings.
    ASSERT_TRUE(g.Escreve(run));
    int empenhos = 0, ajustes20 = 0;
    std::vector<CampoEnvio> ordem;
    for (const LinhaRegistro& l : run.Registro.Linhas()) {
        if (l.destino == DestinoEnvio::Empenho) {
            ++empenhos;
            // Collects the fields of one note in the order they were recorded.
            if (l.chaves[0] == "201") ordem.push_back(l.campo);
            if (l.campo == CampoEnvio::TipoEnvio) {
                EXPECT_EQ(l.valor, "E");
            }
        } else if (l.destino == DestinoEnvio::Ajuste && l.chaves[0] == "20") {
            ++ajustes20;
        }
    }
    EXPECT_EQ(empenhos, 16);  // four rows for each of the four notes
    EXPECT_EQ(ajustes20, 9);  // three rows for each of adjustment 20's three notes
    EXPECT_EQ(ordem, (std::vector<CampoEnvio>{CampoEnvio::Data, CampoEnvio::TipoEnvio, CampoEnvio::Status, CampoEnvio::Lote}));
    // Four copies for two adjustments: three notes of one and one of the other.
    EXPECT_EQ(run.Arquivos().size(), 4u);
}

TEST_F(Ajustes, EmpenhoPorLoteSemProdutoEUmAchado) {
    // Leaves adjustment 22 as the only marked one of this form, so the whole memo can be compared.
    base->Executa("UPDATE AJUSTE_MURAVE SET ENVIOU = CASE WHEN PK_AJUSTE_MURAVE = 22 THEN 'X' ELSE 'N' END "
                  "WHERE INSTRUMENTO = 'E'");
    const std::string t = Escrito(kInstrumentoEmpenho);
    // A lot number that cannot be found must not turn into a 0 in the document.
    EXPECT_FALSE(Contem(t, "<ns3:NumeroDosLotes>0<"));
    EXPECT_EQ(tela.Memo(), (std::vector<std::string>{"Empenho: Não foi informado Itens para o Empenho!. Emp. 81",
                                                     "Solução: Entre no módulo Contas e altere o Empenho e informe os Itens!",
                                                     ""}));
}

TEST_F(Ajustes, ExpressaoDoNumeroDoLote) {
    // a bid product of each rule: the lot's adhesion item (global, every item in a lot), the bid's first
    // item's (global, an item without lot), the item's (by item, or an award that says global in small
    // letters), and the product's own ITEMP when none is set
    base->Executa("UPDATE CADPROLIC SET ITEM_CARONA = 40 + PK_CADPROLIC");
    // Bids 2 and 3 become global awards; the different lot data of their items leads them to
    // different rules.
    base->Executa("UPDATE CADLIC SET DISCR7 = 'MENOR PRECO GLOBAL' WHERE PK_CADLIC IN (2, 3)");
    // This row ties ITEMP 3 of bid 7 to ITEM 2. The product added below has ITEM 1 and ITEMP 3,
    // while the bid item added next has ITEM 2, so the two can be matched only by way of this row.
    base->Executa("INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, ITEM, LOTELIC, SESSAO) VALUES "
                  "(20, 0, 7, 3, 2, NULL, 1)");
    // Added after the update that set ITEM_CARONA to 40 plus the key, so its 48 is given by hand
    // to keep to the same pattern.
    base->Executa("INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, LOTELIC, FK_CADEST, ITEM_CARONA) VALUES "
                  "(8, 7, 0, 7, 2, NULL, 1, 48)");
    base->Executa("INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, ITEM, ITEMP, SUBEM, CODIF) VALUES "
                  "(21, 0, 7, 'G007', 1, 3, 1, 5)");
    base->Executa("INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, ITEM, ITEMP, SUBEM, CODIF) VALUES "
                  "(20, 0, 3, 'G001', 1, 1, 1, 5)");
    // Since ITEM_CARONA is 40 plus the key, a result tells which bid item was chosen: 43 is row 3,
    // 45 row 5, 42 row 2 and 48 row 8. The 5 of the last case lies outside this pattern and so
    // cannot come from ITEM_CARONA.
    struct Caso {
        const char* numlic;
        const char* cadpro;
        const char* esperado;
    } casos[] = {{"2", "P001", "43"}, {"3", "G001", "45"}, {"1", "P002", "42"}, {"7", "G007", "48"},
                   {"1", "P005", "5"}};
    for (const Caso& c : casos)
        EXPECT_EQ(base->Valor("SELECT " + ExpressaoNumeroLote("CP", "LI") +
                              " FROM CADPRO CP JOIN CADLIC LI ON LI.NUMLIC = CP.NUMLIC AND LI.DB = CP.DB WHERE CP.NUMLIC = " +
                              c.numlic + " AND CP.CADPRO = '" + c.cadpro + "'"),
                  c.esperado)
            << c.numlic << " " << c.cadpro;
    // a reference-table bid takes the item rule even with a global award
    base->Executa("UPDATE CADLIC SET FLG_TABELA_REF = 'S' WHERE PK_CADLIC = 2");
    // The same bid gave 43 above as a global award; the reference-table flag alone turns this into
    // 1.
    EXPECT_EQ(base->Valor("SELECT " + ExpressaoNumeroLote("CP", "LI") +
                          " FROM CADPRO CP JOIN CADLIC LI ON LI.NUMLIC = CP.NUMLIC AND LI.DB = CP.DB WHERE CP.NUMLIC = 2"),
              "1");
}

// The commitment form's item and lot statements reach the commitment first and its items then (the join
// written so that the commitment's key cannot drive it); they give what the statements they replaced gave, for
// every commitment of the fixture, without and with a partition: two items of a bid by item, a branch of the
// same supplier, another document, no item, an item that matches no product, an item of another partition.
TEST_F(Ajustes, ItensELotesDoEmpenhoIguaisAsConsultasDeAntes) {
    // the join the statements had, the commitment's key free to drive it
    const std::string antes = "INNER JOIN DESPES D ON (D.PK_DESPES = I.FK_DESPES) ";
    // Adding 0 changes no value, but the column then stands inside an expression, and the database
    // cannot use the key's index for it. Do not simplify it away.
    const std::string agora = "INNER JOIN DESPES D ON (D.PK_DESPES + 0 = I.FK_DESPES) ";
    // An item in partition 1 on a commitment of partition 0: it makes the runs with and without
    // the partition filter differ.
    base->Executa("INSERT INTO DESPESITEM (PK_DESPESITEM, DB, FK_DESPES, CADPRO, ITEM) VALUES (6, 1, 201, 'P002', 2)");
    base->Executa("INSERT INTO DESPESITEM (PK_DESPESITEM, DB, FK_DESPES, CADPRO, ITEM) VALUES (7, 0, 203, 'P001', 1)");
    // A connection of its own, opened after the inserts above so that it sees them.
    db::Connection c(base->inst->Params(base->inst->FiscalPath()));
    c.Open();
    // Runs a statement for one commitment and returns its NUMERO column in the order delivered, so
    // order is compared too. A null is kept apart from an empty text, which would otherwise look
    // equal.
    auto numeros = [&c](const std::string& sql, const std::string& pkemp) {
        db::Query q(c);
        q.SetSQL(sql);
        q.ParamByName("PKEMP").SetValue(db::Value(pkemp));
        q.Open();
        std::vector<std::string> r;
        for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldByName("NUMERO").IsNull() ? "<null>" : q.FieldByName("NUMERO").AsString());
        return r;
    };
    int comItens = 0;
    for (const std::string particao : {"", " AND I.DB = 0"}) {
        for (const auto& nova : {ConsultaItensEmpenhoAjuste(particao), ConsultaLotesEmpenhoAjuste(particao)}) {
            std::string velha = nova;
            // Turns the new statement back into the old one. The search goes on from the same
            // place after a replacement; this ends because the old join does not contain the new
            // one.
            for (auto p = velha.find(agora); p != std::string::npos; p = velha.find(agora, p)) velha.replace(p, agora.size(), antes);
            // If the join text in the statements changes, nothing is replaced and each statement
            // would be compared with itself. This stops the test before such an empty success.
            ASSERT_NE(velha, nova);
            for (const char* pkemp : {"201", "202", "203", "211", "221"}) {
                const auto r = numeros(nova, pkemp);
                EXPECT_EQ(r, numeros(velha, pkemp)) << pkemp << particao;
                // Counts the runs that gave rows, because two empty results are also equal. Two
                // statements, two filters and five commitments make 20 runs, of which at least 12
                // must give some.
                comItens += !r.empty();
            }
        }
    }
    EXPECT_GE(comItens, 12);  // the cases give rows
    EXPECT_EQ(numeros(ConsultaItensEmpenhoAjuste(" AND I.DB = 0"), "201"), (std::vector<std::string>{"1", "7"}));
}

// The per-contract statements are prepared once per run: ten more contracts cost six executions each (lots,
// counts, commitments, publications and the two signatory sides), and no prepare.
TEST_F(Ajustes, CadaContratoAMaisCustaSoAsExecucoes) {
    // The first run pays for statements that are sent once and kept; without it they would be
    // counted in base1 and spoil the difference.
    Escrito(kInstrumentoContrato);  // the client record and the data module's own statements
    // The counter keeps rising, so the cost of one run is the difference before and after it.
    auto conta = [this] {
        const auto antes = db::InstrucoesEnviadas();
        Escrito(kInstrumentoContrato);
        return db::InstrucoesEnviadas() - antes;
    };
    const auto base1 = conta();
    // The new contracts have no items, commitments or signatories. They cause findings, but each
    // still runs its statements, and Escrito goes on through findings.
    for (int k = 1; k <= 10; ++k)
        base->Executa("INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, EMPRESA, FK_CADLICITACAO, FK_AJUSTE_MURAVE, ANO, "
                      "VALCON, OBJETO_COMPLETO, FK_CODIF, ELEMENTO, VIGENI, VIGENF, DTASSI) VALUES (" +
                      std::to_string(1000 + k) + ", 0, 'X" + std::to_string(k) +
                      "', 1, 13, 11, '2025', 1, 'Objeto', 6, '1', '2025-01-01', '2025-12-31', '2025-01-01')");
    // Ten contracts times six executions. The number is exact: one more statement for each
    // contract, such as a prepare inside the loop, would already add 10.
    EXPECT_EQ(conta() - base1, 60u);
}

// A finding of the first adjustment keeps the row's error mark through the clean bid blocks that follow it.
TEST_F(Ajustes, AchadoDoPrimeiroAjusteMantemALinhaComErro) {
    base->Executa("UPDATE CONTRATOS SET OBJETO_COMPLETO = ' ' WHERE PK_CONTRATOS = 10");
    Gera(kInstrumentoContrato);
    // Three lines are one finding: message, solution and empty line.
    ASSERT_EQ(tela.Memo().size(), 3u);
    ASSERT_EQ(tela.Linhas().size(), 1u);
    // The state is set by the first adjustment and must not be reset by a later block that has
    // nothing to report.
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoErros);
    EXPECT_TRUE(fs::is_empty(pasta));
}

// A stored value that is no whole number is a finding of its adjustment, naming the field: the run goes on
// with the other adjustments and, as for any finding, writes and marks nothing.
TEST_F(Ajustes, ValorQueNaoConverteEAchadoDoAjuste) {
    // The changes are not undone: the second and third case also run with the values spoiled
    // before them. Each case therefore looks for its own message instead of comparing the whole
    // memo.
    struct Caso {
        const char* instrumento;
        const char* altera;
        const char* achado;  // a piece of the finding
    };
    const Caso casos[] = {
        {kInstrumentoContrato, "UPDATE AJUSTE_MURAVE SET NUMAJUSTE = '12A' WHERE PK_AJUSTE_MURAVE = 11",
         "O campo \"Número do Ajuste\" (\"12A\") não é um número inteiro válido."},
        {kInstrumentoContrato, "UPDATE CADLICITACAO SET CODTCE = 'R9104' WHERE PK_CADLICITACAO = 10",
         "Licitação: Número de \"Licitação do Tribunal\" \"R9104\" não é um número inteiro válido"},
        {kInstrumentoEmpenho, "UPDATE CADLICITACAO SET CODTCE = 'R9104' WHERE PK_CADLICITACAO = 10",
         "Empenho: Número de \"Licitação do Tribunal\" \"R9104\" não é um número inteiro válido"},
    };
    for (const Caso& c : casos) {
        base->Executa(c.altera);
        std::vector<std::string> antes = tela.Memo();
        // The conversion error has to be caught inside the run; if it came out here, the remaining
        // adjustments would never be looked at.
        EXPECT_NO_THROW(Gera(c.instrumento)) << c.altera;
        const auto memo = tela.Memo();
        bool achou = false;
        // Starts after the lines of earlier cases, so that an old finding cannot pass for a new
        // one.
        for (std::size_t i = antes.size(); i < memo.size(); ++i) achou = achou || Contem(memo[i], c.achado);
        EXPECT_TRUE(achou) << c.altera << "\n" << ::testing::PrintToString(memo);
        EXPECT_TRUE(fs::is_empty(pasta)) << c.altera;
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM AJUSTE_MURAVE WHERE ENVIOU = 'S' AND PK_AJUSTE_MURAVE IN (10, 11)"), 0)
            << c.altera;
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0) << c.altera;
        // Guards the back() that follows, which needs at least one row.
        ASSERT_FALSE(tela.Linhas().empty());
        EXPECT_EQ(tela.Linhas().back().estado, shell::kEstadoErros) << c.altera;
    }
}

// Commitments of the commitment form that lack their date (note 61), a contracting-side signatory (62), their
// items in a bid by item (63) or a contracted-side signatory (71): one finding per note in walk order (message,
// solution, empty line), the note's other data written as usual.
TEST_F(Ajustes, EmpenhoSemDataAssinantesOuItensEAchadoDaNota) {
    for (const char* altera : {"UPDATE DESPES SET DATAE = NULL WHERE PK_DESPES = 201",
                               "DELETE FROM CPFCONTRATOS WHERE PK_CPFCONTRATOS = 23",
                               "DELETE FROM DESPESITEM WHERE FK_DESPES = 203",
                               "DELETE FROM CPFCONTRATOS WHERE PK_CPFCONTRATOS = 28"})
        base->Executa(altera);
    // All four changes are in place before this single run, so it also shows that one faulty note
    // does not hide the findings of the next.
    const std::string t = Escrito(kInstrumentoEmpenho);
    // Used for both signatory sides. Unlike the other solution lines it has no "Solução:" in
    // front, and the comparison is exact, so keep it so.
    const std::string ciencia =
        "Entre no módulo Contas e altere o Empenho, clique na aba Murave e em seguida clique no botão \"Termo de Ciência\"!";
    EXPECT_EQ(tela.Memo(),
              (std::vector<std::string>{
                  "Empenho: Data da Nota de Empenho não informada!. Emp. 61",
                  "Solução: Entre no módulo Contas e altere o Empenho e informe a Data!", "",
                  "Empenho: Assinantes do Termo de Ciência do Contratante não Informado!. Emp. 62", ciencia, "",
                  "Empenho: Não foi informado Itens para o Empenho, entretato, caso tenha informado não pertencem ao "
                  "Processo Licitatório!. Emp. 63",
                  "Solução: Entre no módulo Contas e altere o Empenho e informe os Itens corretamente!", "",
                  "Empenho: Assinantes do Termo de Ciência do Contratado não Informado!. Emp. 71", ciencia, ""}));
    // The missing date goes out as the first day of year 1, so the element still has the form of a
    // date. Where signatories are missing their block is left out: the contracted side follows the
    // note directly for 62, and OutroDoc follows the adjustment's code for the other adjustment.
    for (const char* escrito :
         {"<ns1:NumNotaEmpenho>61</ns1:NumNotaEmpenho>\n        <ns1:NotaEmpenhoDt>0001-01-01<",
          "<ns1:NumNotaEmpenho>62</ns1:NumNotaEmpenho>",
          "</ns3:NotaEmpenho>\n      <ns3:TermoCienciaContratados>\n        <ns1:CPF>44455566677<",
          "<ns3:CodigoAjuste>2026000000220</ns3:CodigoAjuste>\n      <ns3:OutroDoc>EXT-99<"})
        EXPECT_TRUE(Contem(t, escrito)) << escrito << "\n" << t;
    // Note 63 has lost its items and therefore its lot; none is made up for it.
    EXPECT_FALSE(Contem(t, "<ns3:NumeroDosLotes>5<"));
    EXPECT_FALSE(Contem(t, "98765432100"));  // the contracted side of note 71
    EXPECT_FALSE(Contem(t, "1899-12-30"));
    // The count is the same as for the untouched fixture: a finding never drops the note itself.
    EXPECT_EQ(Conta(t, "<ns3:NotaEmpenhoDocSimilar>"), 4u);
}
