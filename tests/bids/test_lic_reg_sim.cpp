// The price-registration-by-adhesion bid document on the procurement fixture and its adhesion bids
// (fixtures/licitacoes_adesao.sql): the saved file against the schema written for the tests and the golden file,
// the send status and stored copies, the findings that stop the file, and the value rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "DataModules/UCadCli.h"
#include "bids/GERA_MURAVE4_LIC_REG_SIM.h"
#include "bids/InstalacaoLicitacoes.h"
#include "bids/ValoresLicitacao.h"
#include "platform/os/Ambiente.h"
#include "platform/xml/Esquema.h"
#include "shell/RelatorioExecucaoMemoria.h"

using namespace qvor;
using namespace qvor::bids;
namespace fs = std::filesystem;

namespace {

using RelogioFixo = test::RelogioLicitacoes;
using test::LeArquivo;

// Takes its root from the macro QVOR_TESTS_DIR, so the SQL, schema and golden files are found
// without regard to the directory the tests are started in.
const fs::path kFixtures = fs::path(QVOR_TESTS_DIR) / "bids" / "fixtures";
// Reaches the generator through Opcoes, which both Gera and Documento use, so the saved file and
// the in-memory document are built with the same base.
constexpr const char* kBase = "http://tribunal.teste";

std::string Adesao() { return LeArquivo(kFixtures / "licitacoes_adesao.sql"); }

// Offers two ways to run the generator on a fresh installation: Gera makes the whole run, with
// file, dialogs and marks in the tables, while Documento builds the text alone. Both report
// findings to tela. Prepara replaces base and pasta but leaves tela and lista as they are, so a
// test that loops over cases and reads the memo must renew those two itself.
class LicRegSim : public ::testing::Test {
protected:
    // Gives each test the unchanged adhesion bids; a test that needs changes calls Prepara again,
    // which throws this first installation away.
    void SetUp() override { Prepara({}); }
    // The fixture with the adhesion bids, then the given changes.
    void Prepara(std::vector<std::string> mudancas) {
        // The bids' script must come first, because the changes are mostly UPDATE and DELETE
        // statements on the rows it brings. The changes keep their own order too: a case that
        // widens a column has to do so before it stores the longer value.
        std::vector<std::string> extra{Adesao()};
        for (auto& m : mudancas) extra.push_back(std::move(m));
        // The new installation is complete before the assignment destroys the old one, so the two
        // exist side by side for a moment. An AmbienteGeracao made earlier still points to the old
        // data module and must not be used after this.
        base = std::make_unique<test::InstalacaoLicitacoes>(std::move(extra));
        // Lies under the new installation's root and is created here, since the tests that expect
        // no file call fs::is_empty, which fails on a folder that does not exist.
        pasta = base->inst->Root() / "xml";
        fs::create_directories(pasta);
    }
    // Built anew at each call because pasta changes with every Prepara; arguments kept from before
    // it would send the file to the former installation's folder.
    ArgumentosGeracao Argumentos() const {
        ArgumentosGeracao a;
        a.municipio = "3550";
        a.codigoEntidade = 103;
        a.pasta = pasta.string();
        a.layout = NomeLayout(kPrefixoLayoutLicRegSim);
        a.empresa = "3";
        return a;
    }
    // Hands out plain pointers to the fixture's own members and owns nothing, so the result is
    // good until base or tela is replaced. A null salvador still gives a file on disk, as the
    // golden file test shows; a test passes its own saver to make the saving fail.
    AmbienteGeracao Ambiente(shell::ISalvadorArquivoXML* salvador = nullptr) {
        AmbienteGeracao amb;
        amb.dm = &base->DM();
        amb.tela = tela.get();
        amb.lista = &lista;
        amb.salvador = salvador;
        // The marks are compared with the literal date 2026-09-04 and the file with a stored copy,
        // which works only with a clock that does not follow the real day.
        amb.relogio = &relogio;
        amb.salvamento.versao = "1.0.0.0";
        return amb;
    }
    OpcoesLicRegSim Opcoes() const { return OpcoesLicRegSim{kBase}; }
    // Goes through the public entry point, so findings, file, dialogs, marks and stored copies all
    // take effect; an exception from the run passes on to the test.
    void Gera(shell::ISalvadorArquivoXML* salvador = nullptr) { GERA_XML_LIC_REG_SIM(Argumentos(), Ambiente(salvador), Opcoes()); }
    // The document as the generator builds it (also with findings, when no file is written), unindented.
    std::string Documento() {
        // Repeats by hand the part of the run that builds the text, without the entry point, so a
        // test can look at a document that a finding would keep from being saved.
        TGeradorLicRegSim g(Opcoes());
        TExecucaoLicitacao run(g, Argumentos(), Ambiente());
        // The entry point is bypassed here, so the client has to be opened explicitly before the
        // generator writes.
        run.DM().AbreCliente();
        // Fills run.Documento and, on the way, puts the findings in tela's memo, which the tests
        // read after this call. The pattern applied next removes blanks only after a line break,
        // so blanks at the start of a value, as in "> 123 <", survive.
        g.Escreve(run);
        // one element a line, without the indentation
        return std::regex_replace(run.Documento.Texto(), std::regex("\n +"), "\n");
    }
    // Read from base, so Prepara starts it empty again. The tests compare the whole vector, which
    // makes an extra or repeated dialog fail as surely as a missing one.
    std::vector<std::string> Mensagens() const {
        std::vector<std::string> r;
        for (const auto& p : base->dialogos.Pedidos()) r.push_back(p.texto);
        return r;
    }
    // Compares whole lines, so the finding's full wording and its bid number count, but other
    // lines may stand beside it. Tests that allow no further finding compare Memo() itself.
    bool NoMemo(const std::string& linha) const {
        for (const auto& m : tela->Memo())
            if (m == linha) return true;
        return false;
    }
    // The query must yield a number: std::stoi throws on a text without one, which ends the test
    // instead of counting as zero.
    int Conta(const std::string& sql) { return std::stoi(base->Valor(sql)); }
    // Plain substring search. Since Documento strips the indentation, a fragment can join
    // neighbouring elements with "\n" and so prove their order and that nothing stands between
    // them.
    static bool Tem(const std::string& doc, const std::string& trecho) { return doc.find(trecho) != std::string::npos; }

    std::unique_ptr<test::InstalacaoLicitacoes> base;
    // Held by pointer so that a test can put an empty report in its place between cases; otherwise
    // the memo lines of one case would still be there for the next.
    std::unique_ptr<shell::RelatorioExecucaoMemoria> tela = std::make_unique<shell::RelatorioExecucaoMemoria>();
    TListaArquivos lista;
    RelogioFixo relogio;
    fs::path pasta;
};

TEST_F(LicRegSim, CleanBidsGiveTheValidGoldenFileTheMarksAndTheStoredCopies) {
    Gera();
    const fs::path arquivo = pasta / "MURAVE4_0_REGISTRO_PRECO_LT1.XML";
    // Asserted because everything below reads the file; the memo is printed since the findings
    // that would have stopped the file are listed there.
    ASSERT_TRUE(fs::is_regular_file(arquivo)) << ::testing::PrintToString(tela->Memo());
    EXPECT_TRUE(tela->Memo().empty()) << ::testing::PrintToString(tela->Memo());
    const auto esquema = xml::EsquemaXML::Carregar(kFixtures / "esquemas" / "regsim", "MURAVE4_LIC_REG_SIM_2026_A.XSD");
    // Each deviation from the schema becomes a failure of its own with its line in the file, so
    // one run shows them all.
    for (const auto& a : esquema.ValidarArquivo(arquivo)) ADD_FAILURE() << a.linha << ": " << a.mensagem;

    const fs::path referencia = kFixtures / "golden" / "MURAVE4_0_REGISTRO_PRECO_LT1.XML";
    // With this variable set the fresh file replaces the golden one before the comparison, which
    // then holds by itself. The schema check above and the checks on prefixes, values and tables
    // below still judge the new file.
    if (std::getenv("QVOR_ATUALIZA_GOLDEN")) {
        fs::create_directories(referencia.parent_path());
        fs::copy_file(arquivo, referencia, fs::copy_options::overwrite_existing);
    }
    const std::string texto = LeArquivo(arquivo);
    EXPECT_EQ(texto, LeArquivo(referencia));
    // every element carries its prefix
    EXPECT_FALSE(std::regex_search(texto, std::regex("<(?!ns[123]:|/ns[123]:|\\?|!)"))) << "unprefixed element";
    EXPECT_TRUE(Tem(texto, "<ns2:AnoExercicio>2026</ns2:AnoExercicio>"));
    EXPECT_TRUE(Tem(texto, "<ns2:TipoDocumento>LICITACAO-REGISTRO-PRECOS-SIM-TODAS-MODALIDADES</ns2:TipoDocumento>"));

    // the six register rows of each bid, one stored copy per bid
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE NUMLIC IN (31, 32) AND ENVIOU_TCE = 'S' AND CADLIC = 'S' "
                    "AND LOTEENVIO_TCE = '1' AND DTENVIO_TCE = '2026-09-04'"),
              2);
    // The same marks on the second table, which has its own column name for the status (ENVIOTCE,
    // not ENVIOU_TCE) and takes the lot as a number where the first takes it as text.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLIC WHERE NUMLIC IN (31, 32) AND ENVIOTCE = 'S' AND LOTEENVIO_TCE = 1 "
                    "AND DTENVIO_TCE = '2026-09-04'"),
              2);
    // Compares bytes with bytes: the document holds accented text, so a count of characters could
    // differ from the file's size. One row per bid is expected although both bids share the one
    // file.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE TABELA = 'CADLICITACAO' AND CHAVE IN ('31', '32') "
                    "AND ARQUIVO IS NOT NULL AND OCTET_LENGTH(ARQUIVO) = " + std::to_string(fs::file_size(arquivo))),
              2);
    EXPECT_EQ(Mensagens(), std::vector<std::string>{kArquivosGeradosSucesso});
    // Asserted because the next lines index the first entry.
    ASSERT_EQ(tela->Linhas().size(), 1u);
    EXPECT_EQ(tela->Linhas()[0].descricao, "Registro de Preço");
    EXPECT_EQ(tela->Linhas()[0].estado, shell::kEstadoGerado);
}

// The values the fixture's bids were made to show, each where the document puts it.
TEST_F(LicRegSim, ValuesTakeTheirDocumentForm) {
    // Holds both bids one after the other. The fragments below are searched in all of it, so a
    // match says that the value is present, not which bid it belongs to.
    const std::string doc = Documento();
    for (const char* trecho : {
             // agreements: the state number without its zeros, the federal one with a zero in front
             "<ns1:ConvenioEstadualNum>\n<ns1:Numero>123</ns1:Numero>",
             "<ns1:ConvenioFederalNum>\n<ns1:Numero>000123</ns1:Numero>",
             "<ns1:ContrapartidaConvenioEstadualValor>1000.10</ns1:ContrapartidaConvenioEstadualValor>",
             "<ns1:ContratoFinanciamentoNum>77/2026</ns1:ContratoFinanciamentoNum>",
             // coordinates
             "<ns1:Latitude>23.5431000</ns1:Latitude>", "<ns1:Longitude>46.6000000</ns1:Longitude>",
             // a lot bid's works lot: one quotation totalling the supplier's rows, 10 x 2.50 + 3 x 1.10
             "<ns1:ValorUnitario>28.30000</ns1:ValorUnitario>\n<ns1:Quantidade>1.00000</ns1:Quantidade>\n"
             "<ns1:UnidadeMedida>LOTE</ns1:UnidadeMedida>\n<ns1:DtOrcamento>2026-03-02</ns1:DtOrcamento>",
             // works codes in the order of the rows
             "<ns1:EstudosImpactoAmbiental>9</ns1:EstudosImpactoAmbiental>\n"
             "<ns1:AssessoriasConsultoriasTecnicas>7</ns1:AssessoriasConsultoriasTecnicas>",
             // the extra-budget allocation
             "<ns1:CodigoClassificacaoEconomicaOutros>88888888</ns1:CodigoClassificacaoEconomicaOutros>\n"
             "<ns1:DescricaoClassificacaoEconomicaOutros>12- Cauções de obras</ns1:DescricaoClassificacaoEconomicaOutros>",
             "<ns1:CodigoClassificacaoEconomica>33903000</ns1:CodigoClassificacaoEconomica>",
             // a text keeps its comma; a product loses its accents
             "<ns3:DescricaoObjeto>Tubo 1,5 m</ns3:DescricaoObjeto>", "<ns1:Produto>CAIXA D AGUA POLIETILENO UN</ns1:Produto>",
             "<ns1:ValorUnitario>250.70000</ns1:ValorUnitario>", "<ns1:Quantidade>10.00000</ns1:Quantidade>",
             // a lower-case s is no "S"
             "<ns1:AdequacaoPlano>N</ns1:AdequacaoPlano>",
             "<ns1:AmostrasItem>Item 5.2 do edital A</ns1:AmostrasItem>", "<ns3:NumeroProcessoAdm>87654321</ns3:NumeroProcessoAdm>",
             "<ns3:CodigoLicitacao>2026000123456</ns3:CodigoLicitacao>", "<ns3:Validade>11</ns3:Validade>",
             // funds of the indirect administration alone
             "<ns1:ExistenciaRecursosValor>1500.50</ns1:ExistenciaRecursosValor>\n"
             "<ns1:ExistenciaRecursosDt>2026-01-20</ns1:ExistenciaRecursosDt>\n"
             "<ns3:RecursosPropriosAdministracaoIndireta>S</ns3:RecursosPropriosAdministracaoIndireta>\n"
             "</ns3:ExistenciaRecursosSim>",
             "<ns3:LRF-NaoSeEnquadra>S</ns3:LRF-NaoSeEnquadra>", "<ns3:AudienciaPublica-Dt>2026-03-01</ns3:AudienciaPublica-Dt>",
             // the visit
             "<ns1:VTecQtidadeEmpresas>2</ns1:VTecQtidadeEmpresas>\n<ns1:VTecItemEdital>7</ns1:VTecItemEdital>",
         })
        EXPECT_TRUE(Tem(doc, trecho)) << trecho;
}

// Cuts the document into one stretch per kind of bidder, from the first opening tag of a kind to
// the first of the next, and checks each stretch for what must and must not be there. A second
// CNPJ bidder before the first foreign one would fall in the CNPJ stretch as well.
TEST_F(LicRegSim, BiddersComeByKindWithTheirResultsAndOnlyTheWinnerHasPartners) {
    const std::string doc = Documento();
    const auto cpf = doc.find("<ns3:LicitanteCPF>"), cnpj = doc.find("<ns3:LicitanteCNPJ>"),
               estrangeiro = doc.find("<ns3:LicitanteEstrangeiro>");
    // A missing kind has to stop the test here, since substr throws when it is given npos as its
    // start.
    ASSERT_NE(cpf, std::string::npos);
    ASSERT_NE(cnpj, std::string::npos);
    ASSERT_NE(estrangeiro, std::string::npos);
    // The stretches below rely on this order. Were it reversed, the unsigned difference cnpj - cpf
    // would wrap to a huge length and substr would return the rest of the document, so read a
    // failure here before those that follow.
    EXPECT_LT(cpf, cnpj);
    EXPECT_LT(cnpj, estrangeiro);
    const std::string blocoCpf = doc.substr(cpf, cnpj - cpf), blocoCnpj = doc.substr(cnpj, estrangeiro - cnpj),
                      blocoEstrangeiro = doc.substr(estrangeiro, doc.find("</ns3:LicitanteEstrangeiro>") - estrangeiro);
    // person classified out on documents: "Documentação."
    EXPECT_TRUE(Tem(blocoCpf, "<ns1:CPF>12345678909</ns1:CPF>"));
    // Result and reason are matched as one fragment, which proves that the reason comes straight
    // after result 3.
    EXPECT_TRUE(Tem(blocoCpf, "<ns1:ResultadoHabilitacao>3</ns1:ResultadoHabilitacao>\n"
                              "<ns1:MotivoDesab_Desclass>Documentação.</ns1:MotivoDesab_Desclass>"));
    // the winner: partner and administrator, the market pair, no reason
    EXPECT_TRUE(Tem(blocoCnpj, "<ns1:LicitanteSocio>\n<ns1:CPF>98765432100</ns1:CPF>\n</ns1:LicitanteSocio>\n"
                               "<ns1:LicitanteAdministrador>98765432100</ns1:LicitanteAdministrador>"));
    // The proposal's value must stand between the result and the market answer, with no reason in
    // between.
    EXPECT_TRUE(Tem(blocoCnpj, "<ns1:ResultadoHabilitacao>2</ns1:ResultadoHabilitacao>\n"
                               "<ns1:ValorProposta>2507.00</ns1:ValorProposta>\n"
                               "<ns1:CompativelMercadoValor>S</ns1:CompativelMercadoValor>"));
    // The bare name without brackets rules out the element in whatever form it might be written.
    EXPECT_FALSE(Tem(blocoCnpj, "MotivoDesab_Desclass"));
    // the foreign bidder won nothing: its document, "Proposta.", no partners
    EXPECT_TRUE(Tem(blocoEstrangeiro, "<ns1:OutroDoc>P1234</ns1:OutroDoc>"));
    EXPECT_TRUE(Tem(blocoEstrangeiro, "<ns1:MotivoDesab_Desclass>Proposta.</ns1:MotivoDesab_Desclass>"));
    EXPECT_FALSE(Tem(blocoEstrangeiro, "LicitanteSocio"));
    EXPECT_FALSE(Tem(blocoEstrangeiro, "LicitanteAdministrador"));
}

// The winner's place decides its result: second or later (6) keeps the market pair as the winner (2) has it, a
// lot not awarded (1) has a reason instead.
TEST_F(LicRegSim, TheMarketPairGoesWithTheWinnerAndTheLaterPlacesOnly) {
    // The place goes into the SQL as text; par tells whether the market pair is expected, and its
    // opposite whether a reason is.
    struct Caso {
        const char* subem;
        const char* resultado;
        bool par;
    };
    // Places 2 and 3 both have to give 6, which shows that the result is not tied to the second
    // place alone. Place 0 gives 1 and swaps the market pair for a reason.
    for (const Caso& c : {Caso{"2", "6", true}, Caso{"3", "6", true}, Caso{"0", "1", false}}) {
        SCOPED_TRACE(c.subem);
        // Starts from a fresh installation in each case, so the places do not pile up. tela and
        // lista are not renewed, as this test reads the document and not the memo.
        Prepara({std::string("UPDATE CADPRO_FINAL SET SUBEM = ") + c.subem + " WHERE PK_CADPRO_FINAL = 31"});
        const std::string doc = Documento();
        const auto cnpj = doc.find("<ns3:LicitanteCNPJ>");
        ASSERT_NE(cnpj, std::string::npos);
        // Ends at the closing tag of this same bidder, so nothing of a later one can supply the
        // elements looked for.
        const std::string bloco = doc.substr(cnpj, doc.find("</ns3:LicitanteCNPJ>") - cnpj);
        EXPECT_TRUE(Tem(bloco, std::string("<ns1:ResultadoHabilitacao>") + c.resultado + "</ns1:ResultadoHabilitacao>")) << bloco;
        // Compared with the flag rather than simply expected, so the same line demands the element
        // for 6 and forbids it for 1.
        EXPECT_EQ(Tem(bloco, "<ns1:CompativelMercadoValor>S</ns1:CompativelMercadoValor>"), c.par) << bloco;
        EXPECT_EQ(Tem(bloco, "<ns1:CompativelMercadoFonte>"), c.par) << bloco;
        // Pair and reason exclude each other: exactly one of the two must appear in each case.
        EXPECT_EQ(Tem(bloco, "<ns1:MotivoDesab_Desclass>"), !c.par) << bloco;
    }
}

// An answer left blank gets its placeholder in the document and its finding.
TEST_F(LicRegSim, BlankAnswersGetTheirPlaceholderAndFinding) {
    // elemento ends with "<" so that the whole value is matched: ">N<" does not accept "NA". oQue
    // starts with the article, because the message changes it with the field ("A", "O", "As").
    struct Caso {
        const char* coluna;
        const char* elemento;
        const char* oQue;
    };
    const Caso casos[] = {
        {"AUTORIZACAO_TCE", "<ns1:ExisteAutorizacao-SecretEstadual-DL41165-96>NA<",
         "A \"Autorização da Secretaria da Fazenda e Planejamento\""},
        {"DECLARA_DOC_TCE", "<ns1:ExisteAutorizacao-Resolucao7_2014>N<", "A \"Declaração de disponibilidade de documentos\""},
        {"PARECER", "<ns3:ParecerTecnicoJuridico>N<", "O \"Parecer técnico-jurídico\""},
        {"LRF_ESTIMATIVATRIENAL_TCE", "<ns1:EstimativaTrienal>N<", "As \"LRF - Estimativa trienal\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        Prepara({std::string("UPDATE CADLIC SET ") + c.coluna + " = NULL WHERE NUMLIC = 31"});
        // Prepara keeps the old report, and the exact comparison of the memo below would fail on
        // the line left by the previous case.
        tela = std::make_unique<shell::RelatorioExecucaoMemoria>();
        lista = TListaArquivos();
        const std::string doc = Documento();
        // Stops at the code of bid 32, so most of that bid's answers cannot pass for those of bid
        // 31, the one changed here.
        const std::string bid = doc.substr(0, doc.find("<ns3:CodigoLicitacao>2026000123457"));
        EXPECT_TRUE(Tem(bid, c.elemento)) << bid;
        // The memo must hold this single line: blanking one answer may not set off a second
        // finding, in this bid or the other.
        EXPECT_EQ(tela->Memo(), std::vector<std::string>{std::string("Licitação: ") + c.oQue +
                                                         " não pode ser vazio para o Processo Licitatório: 31/2026"});
    }
}

// Each change of the fixture gives its finding; with any finding the run writes no file and marks nothing.
TEST_F(LicRegSim, FindingsStopTheFileAndLeaveTheBidsMarked) {
    // mudancas run in the order given; mensagem is the complete memo line, bid number included.
    struct Caso {
        std::vector<std::string> mudancas;
        std::string mensagem;
        std::string ausente;  // what the document then lacks ("" nothing)
    };
    // Shared by two cases that break different halves of the rule: "2024/15" is short enough but
    // has a slash, and "987654321" is all digits but has nine, one more than allowed.
    const std::string alfanumerico = "Licitação: O \"Número do Processo Administrativo\" não pode ser alfanumérico e nem conter "
                                     "mais que 8 dígitos para o Processo Licitatório: 31/2026";
    // The limits are tested right at their edge. "Item 5.2 do edital AB" has 21 characters and is
    // refused, while the fixture's "Item 5.2 do edital A" has exactly 20 and is written in the
    // values test.
    const std::vector<Caso> casos = {
        {{"UPDATE CADLIC SET PROCESSO = '2024/15' WHERE NUMLIC = 31"}, alfanumerico, ""},
        {{"UPDATE CADLIC SET PROCESSO = '987654321' WHERE NUMLIC = 31"}, alfanumerico, ""},
        // the column holds 20 characters; an installation that widened it
        {{"ALTER TABLE CADLIC ALTER AMOSTRASITEM_TCE TYPE VARCHAR(40)",
          "UPDATE CADLIC SET AMOSTRASITEM_TCE = 'Item 5.2 do edital AB' WHERE NUMLIC = 31"},
         "Licitação: O \"Tópico do Item no Edital (Amostras)\" não pode conter mais que 20 caracteres para o Processo "
         "Licitatório: 31/2026",
         "<ns1:AmostrasItem>Item"},
        {{"UPDATE CADLIC SET LRF_ESPECIE_TCE = NULL WHERE NUMLIC = 31"},
         "Licitação: A \"Espécie de despesa da LRF\" não pode ser vazio para o Processo Licitatório: 31/2026", "LRF-Artigo16"},
        // a kind the catalogue does not code (neither article 16 nor 17 nor "not covered") reads as none
        {{"UPDATE CADLIC SET LRF_ESPECIE_TCE = 'Art. 18' WHERE NUMLIC = 31"},
         "Licitação: A \"Espécie de despesa da LRF\" não pode ser vazio para o Processo Licitatório: 31/2026", "LRF-Artigo16"},
        {{"UPDATE CADLIC SET TIPOOBJETOTCE = NULL WHERE NUMLIC = 31"},
         "Licitação: O \"Tipo de Objeto\" não pode ser vazio para o Processo Licitatório: 31/2026", "<ns3:ComprasServicos>"},
        {{"DELETE FROM VCADORC WHERE ID_CADORC = 32"},
         "Licitação: O item \"1\" não possuí cotação informada para o Processo Licitatório: 32/2026", "LOTE</ns1:UnidadeMedida>"},
        {{"UPDATE DESFOR SET ESTRANGEIRO = 'N' WHERE CODIF = 33"},
         "Licitação: Rever o cadastro do fornecedor com código \"33\", não se enquadra nos tipos: \"CNPJ\", \"CPF\" ou "
         "\"Documento Estrangeiro\" para o Processo Licitatório: 31/2026",
         ""},
        {{"UPDATE CADLIC SET CODTCE = NULL WHERE NUMLIC = 32"},
         "Licitação: O \"Código da Licitação do Tribunal\" não pode ser vazio para o Processo Licitatório: 32/2026", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Prepara(c.mudancas);
        tela = std::make_unique<shell::RelatorioExecucaoMemoria>();
        lista = TListaArquivos();
        // The guard is needed because searching for an empty text succeeds at position 0, so Tem
        // would report it as present.
        if (!c.ausente.empty()) {
            EXPECT_FALSE(Tem(Documento(), c.ausente));
        }
        // Renewed a second time within the case: Documento has already put the same finding in the
        // memo, and without an empty report the check below could pass on that line instead of on
        // one from the full run.
        tela = std::make_unique<shell::RelatorioExecucaoMemoria>();
        lista = TListaArquivos();
        Gera();
        // Looks for the one line and not for an exact memo, so a change that leads to further
        // findings is still accepted.
        EXPECT_TRUE(NoMemo(c.mensagem)) << ::testing::PrintToString(tela->Memo());
        // Covers a temporary file left behind as well as the final one.
        EXPECT_TRUE(fs::is_empty(pasta));
        EXPECT_EQ(Mensagens(), std::vector<std::string>{kErroGerarOsArquivos});
        // a later clean bid does not turn the row's mark back to generated
        ASSERT_EQ(tela->Linhas().size(), 1u);
        // The row must stay in the error state whichever of the two bids has the finding; some
        // cases change bid 31 and others bid 32.
        EXPECT_EQ(tela->Linhas()[0].estado, shell::kEstadoErros);
        // Both bids keep their mark although a case changes just one of them: they share one file,
        // so a finding in either holds back the two.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE NUMLIC IN (31, 32) AND ENVIOU_TCE = 'X'"), 2);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
    }
}

// A finding in bid 31 must not end the work before bid 32 has been checked, so that the user sees
// everything to correct after one run.
TEST_F(LicRegSim, FindingsOfTwoBidsAreAllListedAndTheErrorPageShownOnce) {
    Prepara({"UPDATE CADLIC SET CODTCE = NULL WHERE NUMLIC IN (31, 32)"});
    Gera();
    for (const char* processo : {"31/2026", "32/2026"})
        EXPECT_TRUE(NoMemo(std::string("Licitação: O \"Código da Licitação do Tribunal\" não pode ser vazio para o Processo "
                                       "Licitatório: ") + processo))
            << processo;
    // Together with the two lines found above, a count of two means that the memo holds these
    // findings and nothing else.
    EXPECT_EQ(tela->Memo().size(), 2u) << ::testing::PrintToString(tela->Memo());
    EXPECT_EQ(tela->Aba(), 1);
    EXPECT_EQ(Mensagens(), std::vector<std::string>{kErroGerarOsArquivos});
    ASSERT_EQ(tela->Linhas().size(), 1u);
    EXPECT_EQ(tela->Linhas()[0].estado, shell::kEstadoErros);
    EXPECT_TRUE(fs::is_empty(pasta));
    // The lot number must be absent too, so an attempt that fails uses up no lot on the bids.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE NUMLIC IN (31, 32) AND ENVIOU_TCE = 'X' AND LOTEENVIO_TCE IS NULL"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLIC WHERE NUMLIC IN (31, 32) AND ENVIOTCE IS NULL"), 2);
}

// Both the final classification and the status rows of bid 32 are deleted, so no source is left
// from which the bidder's lots or items could be taken.
TEST_F(LicRegSim, ABidderWithoutClassificationGetsNoResultsAndAFinding) {
    Prepara({"DELETE FROM CADPRO_FINAL WHERE NUMLIC = 32", "DELETE FROM CADPRO_STATUS WHERE NUMLIC = 32"});
    const std::string doc = Documento();
    EXPECT_TRUE(NoMemo("Licitação: Lotes / itens não encontrados do fornecedor com código \"31\" para o Processo Licitatório: "
                       "32/2026"))
        << ::testing::PrintToString(tela->Memo());
    // The search starts at bid 32's code because bid 31 keeps its classification rows and may hold
    // the element rightly.
    const auto bid = doc.find("<ns3:CodigoLicitacao>2026000123457");
    ASSERT_NE(bid, std::string::npos);
    EXPECT_FALSE(Tem(doc.substr(bid), "LicitanteLoteItens"));
}

// Clears the own-funds flag of bid 31 along with its date and value. Having no funds is a valid
// answer, which is why the memo is expected to be empty.
TEST_F(LicRegSim, NoFundingFlagGivesOnlyTheNoFundsFlag) {
    Prepara({"UPDATE RECURSOLIC SET RECURSOPROP_ADM = 'N', DTDECLARACAO = NULL, VALOR = NULL WHERE NUMLIC = 31"});
    const std::string doc = Documento();
    EXPECT_TRUE(Tem(doc, "<ns3:ExistenciaRecursosNao>N</ns3:ExistenciaRecursosNao>"));
    // The first and the last occurrence at one position mean that there is no second one.
    EXPECT_EQ(doc.find("<ns3:ExistenciaRecursosSim>"), doc.rfind("<ns3:ExistenciaRecursosSim>"));  // bid 32 alone
    EXPECT_TRUE(tela->Memo().empty()) << ::testing::PrintToString(tela->Memo());
}

// Texts checked trimmed and written as stored: the other sources of the funds (1 to 100 characters), the
// edital topic of the samples (1 to 20) and the administrative process number (digits only, at most 8).
TEST_F(LicRegSim, TextsCheckedTrimmedAreWrittenAsStored) {
    // Each case pairs a change with the exact element, blanks included. The process number " 123 "
    // passes since its trimmed form is three digits, yet the blanks reach the document.
    struct Caso {
        std::string mudanca, trecho;
    } casos[] = {
        {"UPDATE RECURSOLIC SET DESCROUTROS = '  Doacao de particulares ' WHERE NUMLIC = 32",
         "<ns1:OutrasFontesDescricao>  Doacao de particulares </ns1:OutrasFontesDescricao>"},
        {"UPDATE CADLIC SET AMOSTRASITEM_TCE = ' Item 5.2 ' WHERE NUMLIC = 31", "<ns1:AmostrasItem> Item 5.2 </ns1:AmostrasItem>"},
        {"UPDATE CADLIC SET PROCESSO = ' 123 ' WHERE NUMLIC = 31", "<ns3:NumeroProcessoAdm> 123 </ns3:NumeroProcessoAdm>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mudanca);
        Prepara({c.mudanca});
        tela = std::make_unique<shell::RelatorioExecucaoMemoria>();
        lista = TListaArquivos();
        const std::string doc = Documento();
        EXPECT_TRUE(Tem(doc, c.trecho)) << doc;
        // No finding may arise, which shows that the checks look at the trimmed text even though
        // the stored one is written.
        EXPECT_TRUE(tela->Memo().empty()) << ::testing::PrintToString(tela->Memo());
    }
}

// The counterpart of the lot total: once bid 32 is judged by items, its rows are no longer summed
// to 28.30 but written one by one with their own quantity and unit.
TEST_F(LicRegSim, AWorksLotOfABidByItemsHasOneQuotationPerRow) {
    // The criterion alone is not enough. The status rows must also name items instead of a lot, so
    // the existing row becomes item 1 and a new one stands for item 2, both with a null LOTELIC.
    Prepara({"UPDATE CADLIC SET DISCR7 = 'Menor Preco Unitario' WHERE NUMLIC = 32",
             "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, ITEM, LOTELIC, SESSAO) VALUES (33, 0, 32, 2, 2, NULL, 1)",
             "UPDATE CADPRO_STATUS SET ITEM = 1, LOTELIC = NULL WHERE PK_CADPRO_STATUS = 32"});
    const std::string doc = Documento();
    EXPECT_FALSE(Tem(doc, "<ns1:UnidadeMedida>LOTE</ns1:UnidadeMedida>"));
    // Price, quantity and unit are matched together, which ties 2.50 to 10 SC; the next check ties
    // 1.10 to 3 M3 in the same way.
    EXPECT_TRUE(Tem(doc, "<ns1:ValorUnitario>2.50000</ns1:ValorUnitario>\n<ns1:Quantidade>10.00000</ns1:Quantidade>\n"
                         "<ns1:UnidadeMedida>SC</ns1:UnidadeMedida>"));
    EXPECT_TRUE(Tem(doc, "<ns1:ValorUnitario>1.10000</ns1:ValorUnitario>\n<ns1:Quantidade>3.00000</ns1:Quantidade>\n"
                         "<ns1:UnidadeMedida>M3</ns1:UnidadeMedida>"));
}

// A lot-divided works lot quoted by two parties: the rows come item by item, each party's rows are brought
// together, so each party gets one quotation with its own total and the date of its own last row.
TEST_F(LicRegSim, AWorksLotQuotedByTwoPartiesHasOneQuotationPerParty) {
    // The second party quotes both items, so its total is 10 x 2.2 + 3 x 1.3 = 22.00 + 3.90 =
    // 25.90, against 28.30 for the first. It needs a row in FCADORC as well, for its own date.
    Prepara({"INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (34, 0, 32, 1, 32, 2.2)",
             "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (35, 0, 32, 2, 32, 1.3)",
             "INSERT INTO FCADORC (PK_FCADORC, DB, ID_CADORC, CODIF, DTORC) VALUES (33, 0, 32, 32, '2026-03-05')"});
    const std::string doc = Documento();
    EXPECT_TRUE(tela->Memo().empty()) << ::testing::PrintToString(tela->Memo());
    // The part that both quotations share between price and date: a lot is quoted as quantity 1 of
    // the unit LOTE.
    const std::string fim = "</ns1:ValorUnitario>\n<ns1:Quantidade>1.00000</ns1:Quantidade>\n"
                            "<ns1:UnidadeMedida>LOTE</ns1:UnidadeMedida>\n<ns1:DtOrcamento>";
    // A single fragment spans both quotations, which proves that they are neighbours, in this
    // order, and that neither takes the other's total or date.
    EXPECT_TRUE(Tem(doc, "<ns1:OrcamentoLoteSim>\n<ns1:CNPJ>11222333000181</ns1:CNPJ>\n<ns1:ValorUnitario>28.30000" + fim +
                             "2026-03-02</ns1:DtOrcamento>\n</ns1:OrcamentoLoteSim>\n<ns1:OrcamentoLoteSim>\n"
                             "<ns1:CPF>12345678909</ns1:CPF>\n<ns1:ValorUnitario>25.90000" + fim + "2026-03-05</"))
        << doc;
    std::size_t n = 0;
    // Going on from p + 1 steps past the hit just counted; searching from p would find it again
    // without end.
    for (auto p = doc.find("<ns1:OrcamentoLoteSim>"); p != std::string::npos; p = doc.find("<ns1:OrcamentoLoteSim>", p + 1)) ++n;
    // Item 1 and item 2 are quoted by both parties, so four rows have to end up in two quotations.
    EXPECT_EQ(n, 2u);
}

// A purchase lot: one composite item per item of the lot, each with the quotations of its own rows (two parties
// quoting the first item give it two quotations, not a second item).
TEST_F(LicRegSim, APurchaseLotHasOneItemPerItemWithItsOwnQuotations) {
    // The changed object type moves bid 32 from works to purchases. The second party quotes item 1
    // alone, so the two items have different numbers of quotations.
    Prepara({"UPDATE CADLIC SET TIPOOBJETOTCE = 'Compras e serviços' WHERE NUMLIC = 32",
             "INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (34, 0, 32, 1, 32, 2.2)",
             "INSERT INTO FCADORC (PK_FCADORC, DB, ID_CADORC, CODIF, DTORC) VALUES (33, 0, 32, 32, '2026-03-05')"});
    const std::string doc = Documento();
    EXPECT_TRUE(tela->Memo().empty()) << ::testing::PrintToString(tela->Memo());
    // The CPF party's quotation must follow the first one directly, with no new item opened
    // between them.
    EXPECT_TRUE(Tem(doc, "<ns1:DtOrcamento>2026-03-02</ns1:DtOrcamento>\n</ns1:OrcamentoItemSim>\n<ns1:OrcamentoItemSim>\n"
                         "<ns1:CPF>12345678909</ns1:CPF>\n<ns1:ValorUnitario>2.20000</ns1:ValorUnitario>"))
        << doc;
    // The first item closes after its quotations and AREIA M3 opens the second, so the extra
    // quotation of item 1 has not leaked into it.
    EXPECT_TRUE(Tem(doc, "</ns1:OrcamentoItemSim>\n</ns1:LoteCompostoItensSim>\n<ns1:LoteCompostoItensSim>\n"
                         "<ns1:Produto>AREIA M3</ns1:Produto>"));
    std::size_t n = 0;
    for (auto p = doc.find("<ns1:LoteCompostoItensSim>"); p != std::string::npos; p = doc.find("<ns1:LoteCompostoItensSim>", p + 1)) ++n;
    EXPECT_EQ(n, 3u);  // bid 31's item and the two of bid 32's lot
}

// Whole numbers read from digits: with no digit the placeholder and the finding; beyond 32 bits no number at
// all, and the run ends with the value in its log, without a file and without marks (never a cut or zero value).
TEST_F(LicRegSim, AWholeNumberThatDoesNotFitEndsTheRun) {
    struct Caso {
        std::vector<std::string> mudancas;
        std::string lido;      // the digits the run's error names ("" the run goes on)
        std::string mensagem;  // the finding when the run goes on ("" none)
        std::string trecho;    // what the document then has
    };
    // The finding for an ata number without a digit; the text "sem ata" and a null column both
    // lead to it.
    const std::string ata = "Licitação: O \"Número Controle Ata\" não pode ser vazio para o Processo Licitatório: 31/2026";
    // Eleven digits, beyond the 32-bit limit of 2147483647. It is written to three tables so that
    // the lot, its items and its status row still refer to one another.
    const std::string lote = "12345678901";
    // The limit is tested on both sides: 2147483647 is written, 2147483648 ends the run.
    // 4294967300 is 2^32 + 4, so a value cut to 32 bits would appear as an innocent 4. Where the
    // column is an integer type, it is widened to BIGINT first so that the large value can be
    // stored.
    const std::vector<Caso> casos = {
        {{"UPDATE CADLIC SET CONTROLE_ATA_RP = '12345678901' WHERE NUMLIC = 31"}, "12345678901", "", ""},
        {{"UPDATE CADLIC SET CONTROLE_ATA_RP = 'Ata 123456789012345678901' WHERE NUMLIC = 31"}, "123456789012345678901", "", ""},
        {{"UPDATE CADLIC SET CONTROLE_ATA_RP = 'sem ata' WHERE NUMLIC = 31"}, "", ata, "<ns3:NumAtaRegPreco>0</ns3:NumAtaRegPreco>"},
        {{"UPDATE CADLIC SET CONTROLE_ATA_RP = NULL WHERE NUMLIC = 31"}, "", ata, "<ns3:NumAtaRegPreco>0</ns3:NumAtaRegPreco>"},
        {{"UPDATE CADLIC SET CONTROLE_ATA_RP = ' 2147483647 ' WHERE NUMLIC = 31"}, "", "",
         "<ns3:NumAtaRegPreco>2147483647</ns3:NumAtaRegPreco>"},
        {{"UPDATE CADLIC SET CONTROLE_ATA_RP = '2147483648' WHERE NUMLIC = 31"}, "2147483648", "", ""},
        {{"ALTER TABLE CADLIC ALTER PROCESSO_ANO TYPE BIGINT", "UPDATE CADLIC SET PROCESSO_ANO = 20260000001 WHERE NUMLIC = 31"},
         "20260000001", "", ""},
        // the works lot of bid 32
        {{"UPDATE CADLOTELIC SET LOTELIC = '" + lote + "' WHERE PK_CADLOTELIC = 31",
          "UPDATE CADPROLIC SET LOTELIC = '" + lote + "' WHERE NUMLIC = 32",
          "UPDATE CADPRO_STATUS SET LOTELIC = '" + lote + "' WHERE PK_CADPRO_STATUS = 32"},
         lote, "", ""},
        {{"UPDATE CADLIC SET VISITATECITEM_TCE = '99999999999999999999' WHERE NUMLIC = 32"}, "99999999999999999999", "", ""},
        // a works kind under a heading takes any code: the code as written
        {{"UPDATE INFOBRAS_TP_LIC SET DESCTOPICO_INFOBRAS_TP = 'Construção, reforma ou ampliação de:', "
          "COD_INFOBRAS_TP_TCE = '4294967300' WHERE PK_INFOBRAS_TP_LIC = 1"},
         "4294967300", "", ""},
        // the funds of bid 32: a state agreement's year, a financing contract's year
        {{"ALTER TABLE RECURSOCONVLIC ALTER ANOCONV TYPE BIGINT",
          "UPDATE RECURSOCONVLIC SET ANOCONV = 20250000001 WHERE PK_RECURSOCONVLIC = 1"},
         "20250000001", "", ""},
        {{"ALTER TABLE RECURSOFINANLIC ALTER ANOCONTRATO TYPE BIGINT",
          "UPDATE RECURSOFINANLIC SET ANOCONTRATO = 20260000001 WHERE PK_RECURSOFINANLIC = 1"},
         "20260000001", "", ""},
    };
    for (const Caso& c : casos) {
        // Traces the last change, because the first may be just the ALTER that makes room for it.
        SCOPED_TRACE(c.mudancas.back());
        Prepara(c.mudancas);
        tela = std::make_unique<shell::RelatorioExecucaoMemoria>();
        lista = TListaArquivos();
        // The cases part here: without digits to name, the run goes on and the document is
        // inspected; the others must throw and are checked through the full run.
        if (c.lido.empty()) {
            const std::string doc = Documento();
            if (c.mensagem.empty())
                EXPECT_TRUE(tela->Memo().empty()) << ::testing::PrintToString(tela->Memo());
            else
                EXPECT_TRUE(NoMemo(c.mensagem)) << ::testing::PrintToString(tela->Memo());
            EXPECT_TRUE(Tem(doc, c.trecho)) << c.trecho;
            continue;
        }
        EXPECT_THROW(Gera(), std::runtime_error);
        // Names the digits as extracted and not the stored text: for "Ata 123456789012345678901"
        // the message shows the number alone.
        EXPECT_TRUE(NoMemo("ERRO: '" + c.lido + "' is not a valid integer value")) << ::testing::PrintToString(tela->Memo());
        EXPECT_TRUE(fs::is_empty(pasta));
        // The run ends in an exception rather than with findings, yet must leave the tables in the
        // same state.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE NUMLIC IN (31, 32) AND ENVIOU_TCE = 'X'"), 2);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLIC WHERE NUMLIC IN (31, 32) AND ENVIOTCE = 'S'"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
    }
}

TEST_F(LicRegSim, TheInformationTechnologyBlockAnswersEachQuestionAndReportsTheEmptyOnes) {
    // Seven of the questions get an answer and the one on brand names is left out, so a single
    // finding is due. The "x" counts as an answer: it is written as N and not reported.
    Prepara({"UPDATE CADLIC SET TIPOOBJETOTCE = 'Compras e serviços de TI', TI_FINALIDADEEQUIP_TCE = 'S', "
             "TI_COMPATCOMPUSISTEMAS_TCE = 'x', TI_PEDSUBEQUIPANTIGOS_TCE = 'N', TI_DESCRICAOTECNICA_TCE = 'S', "
             "TI_SOFTWAREPROPRIETARIO_TCE = 'S', TI_MANUAISPORTUGUES_TCE = 'S', TI_CERTIFICADOANATEL_TCE = 'S' WHERE NUMLIC = 31"});
    const std::string doc = Documento();
    // Fixes the order of the questions. The two from "x" and "N" and the unanswered one all read N
    // here, so just the memo tells the blank one apart.
    EXPECT_TRUE(Tem(doc, "<ns3:ComprasServicosTI>\n<ns3:ObjetoLicitacaoTI>3</ns3:ObjetoLicitacaoTI>\n"
                         "<ns3:FinalidadeEquipamento>S</ns3:FinalidadeEquipamento>\n"
                         "<ns3:CompatibilidadeCompuitadoresSistemas>N</ns3:CompatibilidadeCompuitadoresSistemas>\n"
                         "<ns3:PedidoSubstituicaoEquipamentoAntigos>N</ns3:PedidoSubstituicaoEquipamentoAntigos>\n"
                         "<ns3:PedidoNomesMarcas>N</ns3:PedidoNomesMarcas>\n<ns3:DescricaoTecnica>S</ns3:DescricaoTecnica>"));
    // The samples belong inside the block, after its last lot and before its closing tag.
    EXPECT_TRUE(Tem(doc, "</ns3:Lote>\n<ns3:Amostra>\n<ns1:AmostrasItem>Item 5.2 do edital A</ns1:AmostrasItem>\n"
                         "</ns3:Amostra>\n</ns3:ComprasServicosTI>"));
    EXPECT_EQ(tela->Memo(), std::vector<std::string>{"Licitação: \"Compras e Serviços de TI - Consta no pedido nomes e marcas de "
                                                     "equipamentos\" não pode ser vazio para o Processo Licitatório: 31/2026"});
}

TEST_F(LicRegSim, ARefusedRenameStoresNothingAndKeepsTheBidsMarked) {
    // Stands in for the saver and refuses the rename, the step that would give the file its final
    // name. It takes the same version text as the environment.
    test::SalvadorQueFalha salvador("renomear recusado", kFamiliaLicRegSim, "1.0.0.0");
    EXPECT_THROW(Gera(&salvador), std::exception);
    // The failed save has its own message with the file's name; neither the success text nor the
    // one for findings may appear.
    EXPECT_EQ(Mensagens(), std::vector<std::string>{"Erro ao Gerar o xml MURAVE4_0_REGISTRO_PRECO_LT1.XML!"});
    EXPECT_FALSE(fs::exists(pasta / "MURAVE4_0_REGISTRO_PRECO_LT1.XML"));
    // The temporary file must be gone as well, so a refused rename leaves nothing that could be
    // mistaken for a document.
    EXPECT_FALSE(fs::exists(pasta / "MURAVE4_0_REGISTRO_PRECO_LT1.XML.tmp"));
    // Marks and copies may stay only if the file reached its final name. Otherwise the bids would
    // count as sent with no document to show for it.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE NUMLIC IN (31, 32) AND ENVIOU_TCE = 'X'"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLIC WHERE NUMLIC IN (31, 32) AND ENVIOTCE = 'S'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
}

// ---- the value rules ----

TEST(ValoresLicitacao, TextsNumbersAndAnswers) {
    // Blanks around the answer are ignored but its case is not, and any other text means N. A
    // blank answer stays empty instead of becoming N, which lets it be told apart from a real no.
    EXPECT_EQ(RespostaSimNao(" S "), "S");
    for (const char* v : {"s", "X", "N", "Sim"}) EXPECT_EQ(RespostaSimNao(v), "N") << v;
    EXPECT_EQ(RespostaSimNao("  "), "");
    EXPECT_EQ(NumeroSemZeros("00123"), "123");
    // The last zero is kept so that a number made of zeros does not turn into an empty text; a
    // text with no digits at all does.
    EXPECT_EQ(NumeroSemZeros("000"), "0");
    EXPECT_EQ(NumeroSemZeros("a/b"), "");
    // Drops whatever is not a digit and joins the rest, so the two parts of "2024/15" become one
    // number.
    EXPECT_EQ(InteiroDeDigitos("2024/15"), 202415);
    EXPECT_EQ(InteiroDeDigitos(""), 0);
    // This helper answers 0 both for no digits and for too many, unlike the whole numbers in the
    // run test above, where a value that is too large ends the run.
    EXPECT_EQ(InteiroDeDigitos("99999999999999999999"), 0);
    // Halves are rounded away from zero: rounding to the even digit would give 1234.56 here and
    // zero for -0.000005 in the next check.
    EXPECT_EQ(ValorMoeda(db::Decimal::Parse("1234.565")), "1234.57");
    EXPECT_EQ(ValorCincoDecimais(db::Decimal::Parse("-0.000005")), "-0.00001");
    // Trimmed, without the sign and with a point for the comma. The results fit adding seven zeros
    // and keeping the first ten characters: "23.5431" becomes "23.54310000000" and then
    // "23.5431000".
    EXPECT_EQ(Coordenada(" -23,5431 "), "23.5431000");
    EXPECT_EQ(Coordenada("-46,6"), "46.6000000");
    EXPECT_EQ(Coordenada("-123,45678912"), "123.456789");
    EXPECT_EQ(Coordenada("-46"), "460000000");  // short: the seven zeros all kept
    // lengths in characters: a lot description of 1200, a product of 150 with accents
    const std::string lote = "  " + std::string(999, 'a') + "é" + std::string(200, 'b');
    // The two leading blanks go before the count, so 999 letters and the "é" make exactly 1000. In
    // UTF-8 the "é" takes two bytes, and a cut by bytes would split it.
    EXPECT_EQ(CortaAparado(lote, 1000), std::string(999, 'a') + "é");
    // Fifty times "ção" is 150 characters but 250 bytes in UTF-8, so a limit of 100 counted in
    // bytes would cut much earlier.
    std::string produto;
    for (int i = 0; i < 50; ++i) produto += "ção";
    // The expected text is 33 whole "cao" and one "c": 34 repetitions give 102 letters, cut to
    // 100.
    EXPECT_EQ(TextoLimpo(produto, 100), [] {
        std::string s;
        for (int i = 0; i < 34; ++i) s += "cao";
        return s.substr(0, 100);
    }());
}

// The kind decides first: 1 and 2, with or without a leading zero, take the number, trimmed. With
// another kind the foreign flag must be S and the foreign document filled in.
TEST(ValoresLicitacao, SupplierDocumentRule) {
    struct Caso {
        DadosFornecedor f;
        std::string documento, erro;
    };
    // The messages end just after "Processo Licitatório: " because the rule does not know the bid;
    // the number, such as 31/2026, follows in the finding.
    const std::string inicio = "Licitação: Rever o cadastro do fornecedor com código \"7\"";
    // The second case has a foreign flag and document as well, yet kind 2 wins and they are
    // ignored. A supplier that fits nothing gets "0" as its document together with the error, so
    // the element still has a value.
    const std::vector<Caso> casos = {
        {{"7", "01", " 11222333000181 ", "", ""}, "11222333000181", ""},
        {{"7", "2", "12345678909", "S", "X9"}, "12345678909", ""},
        {{"7", "03", "", "S", "P1234"}, "P1234", ""},
        {{"7", "05", "", "N", "P1234"}, "0",
         inicio + ", não se enquadra nos tipos: \"CNPJ\", \"CPF\" ou \"Documento Estrangeiro\" para o Processo Licitatório: "},
        {{"7", "", "", "S", "  "}, "0", inicio + ", não informado o \"Documento Estrangeiro\" para o Processo Licitatório: "},
    };
    for (const Caso& c : casos) {
        const auto d = RegraDocumentoFornecedor(c.f);
        EXPECT_EQ(d.documento, c.documento) << c.f.codtip;
        EXPECT_EQ(d.erro, c.erro) << c.f.codtip;
    }
}

// The all-modalities document reads the kind, the number and the foreign document as stored.
TEST(ValoresLicitacao, SupplierDocumentRuleAsStored) {
    struct Caso {
        DadosFornecedor f;
        std::string documento, erro;
    };
    const std::string inicio = "Licitação: Rever o cadastro do fornecedor com código \"7\"";
    const std::string naoSeEnquadra =
        inicio + ", não se enquadra nos tipos: \"CNPJ\", \"CPF\" ou \"Documento Estrangeiro\" para o Processo Licitatório: ";
    // Blanks now matter for the kind: "02 " is not taken as 2 and falls through to the foreign
    // document. The flag " S " is still accepted with its blanks, and a foreign document made of
    // blanks still counts as not given, while " P1234 " is returned untrimmed.
    const std::vector<Caso> casos = {
        {{"7", "01", " 11222333000181 ", "", ""}, " 11222333000181 ", ""},
        {{"7", "2", "12345678909", "", ""}, "12345678909", ""},
        {{"7", " 01", "11222333000181", "N", ""}, "0", naoSeEnquadra},  // "0 01" is no number
        {{"7", "02 ", "12345678909", " S ", " P1234 "}, " P1234 ", ""},
        {{"7", "03", "", "S", "  "}, "0", inicio + ", não informado o \"Documento Estrangeiro\" para o Processo Licitatório: "},
        {{"7", "", "", "", ""}, "0", naoSeEnquadra},
    };
    for (const Caso& c : casos) {
        const auto d = RegraDocumentoFornecedorComoGravado(c.f);
        // The brackets make blanks in the kind visible in a failure, where " 01" and "01" would
        // otherwise look alike.
        EXPECT_EQ(d.documento, c.documento) << '[' << c.f.codtip << ']';
        EXPECT_EQ(d.erro, c.erro) << '[' << c.f.codtip << ']';
    }
}

}  // namespace
