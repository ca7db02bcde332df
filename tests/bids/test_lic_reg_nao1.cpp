// The all-modalities bid document on the procurement fixture and its bids of every modality
// (fixtures/licitacoes_todas_modalidades.sql): the saved file against the schemas written for the tests and the
// golden file, the send status and stored copies, the values in their document form, and the findings that stop
// the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <regex>

#include "bids/GERA_MURAVE4_LIC_REG_NAO1.h"
#include "bids/GeracaoLicitacaoTeste.h"
#include "bids/InstalacaoLicitacoes.h"
#include "bids/ValoresLicitacao.h"
#include "platform/os/ErroConversao.h"
#include "platform/xml/Esquema.h"
#include "shell/RelatorioExecucaoMemoria.h"
#include "shell/SalvaArquivoXML.h"

using namespace qvor;
using namespace qvor::bids;
namespace fs = std::filesystem;

namespace {

using test::LeArquivo;

const fs::path kFixtures = fs::path(QVOR_TESTS_DIR) / "bids" / "fixtures";
const fs::path kEsquemas = fs::path(QVOR_TESTS_DIR) / "fixtures" / "licitacao_todas_modalidades";
constexpr const char* kBase = "http://tribunal.test";

// The fixture with the bids of every modality (licitacoes_todas_modalidades.sql), then each test's changes.
class LicRegNao1 : public test::GeracaoLicitacaoTeste {
protected:
    LicRegNao1()
        : GeracaoLicitacaoTeste(
              {"licitacoes_todas_modalidades.sql", 104, "4", kPrefixoLayoutLicRegNao1, kFamiliaLicRegNao1}) {}
    void Gera(shell::ISalvadorArquivoXML* salvador = nullptr) {
        GERA_XML_LIC_REG_NAO1(Argumentos(), Ambiente(salvador), OpcoesLicRegNao1{kBase});
    }
    std::string Documento() {
        TGeradorLicRegNao1 g(OpcoesLicRegNao1{kBase});
        return DocumentoDe(g);
    }
};

TEST_F(LicRegNao1, CleanBidsGiveTheValidGoldenFileTheMarksAndTheStoredCopies) {
    // the earlier batches of the table, whatever their entity: 41 above "9"
    base->Executa("UPDATE CADLICITACAO SET LOTEENVIO_TCE = '41' WHERE NUMLIC = 1");
    base->Executa("UPDATE CADLICITACAO SET LOTEENVIO_TCE = '9' WHERE NUMLIC = 2");
    Gera();
    const fs::path arquivo = pasta / "MURAVE4_1_LICITACAO_LT42.XML";
    ASSERT_TRUE(fs::is_regular_file(arquivo)) << ::testing::PrintToString(tela->Memo());
    EXPECT_TRUE(tela->Memo().empty()) << ::testing::PrintToString(tela->Memo());
    const auto esquema = xml::EsquemaXML::Carregar(kEsquemas, "licitacao1.xsd");
    for (const auto& a : esquema.ValidarArquivo(arquivo)) ADD_FAILURE() << a.linha << ": " << a.mensagem;

    const fs::path referencia = kFixtures / "golden" / "MURAVE4_1_LICITACAO_LT42.XML";
    if (std::getenv("QVOR_ATUALIZA_GOLDEN")) fs::copy_file(arquivo, referencia, fs::copy_options::overwrite_existing);
    const std::string texto = LeArquivo(arquivo);
    EXPECT_EQ(texto, LeArquivo(referencia));
    EXPECT_TRUE(Tem(texto, "<ns2:AnoExercicio>2026</ns2:AnoExercicio>"));
    EXPECT_TRUE(Tem(texto, "file:../licitacao1/MURAVE4_LIC_REG_NAO1_2026_A.XSD"));

    // six register rows per bid with batch 42 and the run's date; one stored copy per bid
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE NUMLIC IN (41, 42) AND ENVIOU_TCE = 'S' AND CADLIC = 'S' "
                    "AND LOTEENVIO_TCE = '42' AND DTENVIO_TCE = '2026-09-04'"),
              2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLIC WHERE NUMLIC IN (41, 42) AND ENVIOTCE = 'S' AND LOTEENVIO_TCE = 42 "
                    "AND DTENVIO_TCE = '2026-09-04'"),
              2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE TABELA = 'CADLICITACAO' AND CHAVE IN ('41', '42') "
                    "AND OCTET_LENGTH(ARQUIVO) = " + std::to_string(fs::file_size(arquivo))),
              2);
    EXPECT_EQ(Mensagens(), std::vector<std::string>{kArquivosGeradosSucesso});
    ASSERT_EQ(tela->Linhas().size(), 1u);
    EXPECT_EQ(tela->Linhas()[0].descricao, kDescricaoLicRegNao1);
    EXPECT_EQ(tela->Linhas()[0].estado, shell::kEstadoGerado);
}

TEST_F(LicRegNao1, NoMarkedBidIsDoneWithoutFileOrMessage) {
    base->Executa("UPDATE CADLICITACAO SET ENVIOU_TCE = 'N' WHERE EMPRESA = 4");
    Gera();
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_TRUE(Mensagens().empty());
    ASSERT_EQ(tela->Linhas().size(), 1u);
    EXPECT_EQ(tela->Linhas()[0].estado, shell::kEstadoGerado);
}

// The values the fixture's bids were made to show, each where the document puts it.
TEST_F(LicRegNao1, ValuesTakeTheirDocumentForm) {
    const std::string doc = Documento();
    for (const char* trecho : {
             // the process number with its blanks, the estimated value, money of four decimals then two
             "<ns3:NumeroProcessoAdm> 123 </ns3:NumeroProcessoAdm>", "<ns3:TotalLicitacaoValor>1234.50</ns3:TotalLicitacaoValor>",
             "<ns3:CodigoLicitacao>2026000000041</ns3:CodigoLicitacao>",
             // treasury alone: value, date, Tesouro
             "<ns1:ExistenciaRecursosValor>1234.50</ns1:ExistenciaRecursosValor>\n"
             "<ns1:ExistenciaRecursosDt>2026-02-01</ns1:ExistenciaRecursosDt>\n<ns1:Tesouro>S</ns1:Tesouro>\n"
             "</ns3:ExistenciaRecursosSim>",
             // agreements: the state number without its zeros, the federal one with a zero in front
             "<ns1:ConvenioEstadualNum>\n<ns1:Numero>12</ns1:Numero>", "<ns1:ConvenioFederalNum>\n<ns1:Numero>00012</ns1:Numero>",
             // a purchase item quoted by two suppliers: 12.3 at five decimals
             "<ns1:CNPJ>11444777000161</ns1:CNPJ>\n<ns1:ValorUnitario>12.30000</ns1:ValorUnitario>\n"
             "<ns1:Quantidade>100.00000</ns1:Quantidade>",
             "<ns1:CPF>11144477735</ns1:CPF>\n<ns1:ValorUnitario>13.00000</ns1:ValorUnitario>",
             // a works lot judged globally: one quotation per party, 2 x 10.5 + 1 x 3 and 1 x 20
             "<ns1:CNPJ>11444777000161</ns1:CNPJ>\n<ns1:ValorUnitario>24.00000</ns1:ValorUnitario>\n"
             "<ns1:Quantidade>1.00000</ns1:Quantidade>\n<ns1:UnidadeMedida>LOTE</ns1:UnidadeMedida>\n"
             "<ns1:DtOrcamento>2026-03-20</ns1:DtOrcamento>",
             "<ns1:CNPJ>22333444000105</ns1:CNPJ>\n<ns1:ValorUnitario>20.00000</ns1:ValorUnitario>",
             // works kind "07" without topic, coordinates with a decimal comma
             "<ns1:AssessoriasConsultoriasTecnicas>7</ns1:AssessoriasConsultoriasTecnicas>",
             "<ns1:Latitude>23.5505000</ns1:Latitude>", "<ns1:Longitude>46.6333000</ns1:Longitude>",
             // the visit of a closed bid: its companies; "007" as 7
             "<ns1:VTecQtidadeEmpresas>4</ns1:VTecQtidadeEmpresas>\n<ns1:VTecItemEdital>7</ns1:VTecItemEdital>",
             // the proposal and the guarantee
             "<ns1:ValorProposta>1234.50</ns1:ValorProposta>", "<ns1:GarantiaEditalValor>1500.00</ns1:GarantiaEditalValor>",
             // modality blocks: electronic auction 5 with its nature, concurrence 1 with the pre-qualification answer
             "<ns3:PregaoEletronico>\n<ns3:ModalidadeLicitacao>5</ns3:ModalidadeLicitacao>\n"
             "<ns3:NaturezaLicitacao>1</ns3:NaturezaLicitacao>\n<ns3:Licitante>",
             "<ns3:Concorrencia>\n<ns3:ModalidadeLicitacao>1</ns3:ModalidadeLicitacao>\n"
             "<ns3:NaturezaLicitacao>3</ns3:NaturezaLicitacao>\n<ns3:PreQualificacaoNao>N</ns3:PreQualificacaoNao>",
             // the winner with partner and administrator; the person classified out on documents
             "<ns1:LicitanteSocio>\n<ns1:CPF>52998224725</ns1:CPF>\n</ns1:LicitanteSocio>\n"
             "<ns1:LicitanteAdministrador>52998224725</ns1:LicitanteAdministrador>",
             "<ns1:ResultadoHabilitacao>3</ns1:ResultadoHabilitacao>\n<ns1:MotivoDesab_Desclass>Documentação.</ns1:MotivoDesab_Desclass>",
             // commission: members interleaved, kind of the last member, act kept with its zeros, its year, mandate
             "<ns1:CPFIntegrante>11144477735</ns1:CPFIntegrante>\n<ns1:NomeIntegrante>ANA PREGOEIRA</ns1:NomeIntegrante>\n"
             "<ns1:AtribuicaoIntegrante>3</ns1:AtribuicaoIntegrante>",
             "<ns1:TipoComissaoLicitacao>1</ns1:TipoComissaoLicitacao>\n<ns1:NumAtoDesignacao>00123</ns1:NumAtoDesignacao>\n"
             "<ns1:AnoAtoDesignacao>2026</ns1:AnoAtoDesignacao>\n<ns1:AtoDesignacaoComissaoDt>2026-01-06</ns1:AtoDesignacaoComissaoDt>\n"
             "<ns1:AtoDesignacaoComissaoInicio>2026-01-01</ns1:AtoDesignacaoComissaoInicio>",
             // certificate money, an index of type 8, an appeal of a company
             "<ns1:AtestadoPercentual>12.50</ns1:AtestadoPercentual>\n<ns1:AtestadoQuantidade>3.00</ns1:AtestadoQuantidade>",
             "<ns1:Outro>8</ns1:Outro>\n<ns1:Descricao>Índice de solvência</ns1:Descricao>",
             "<ns3:Recurso>\n<ns1:CNPJ>11444777000161</ns1:CNPJ>\n<ns1:RecursoDtImpetracao>2026-03-20</ns1:RecursoDtImpetracao>",
             // judgement without inversion (Lei13121 "N"), with inversion ("S")
             "<ns3:JulgamentoSemInversao>\n<ns1:ExisteAtaAberturaDocumentosHabilitacao>\n<ns1:ExisteData>S</ns1:ExisteData>\n"
             "<ns1:Data>2026-03-15</ns1:Data>",
             "<ns3:JulgamentoComInversao>\n<ns1:ExisteAtaAberturaJulgamentoPropostas>",
             // no homologation published: no element; the adjudication date
             "<ns3:SessaoPublica>S</ns3:SessaoPublica>\n<ns3:Adjudicacao-Dt>2026-06-08</ns3:Adjudicacao-Dt>",
             "<ns3:LRFNaoSeEnquadra>S</ns3:LRFNaoSeEnquadra>",
         })
        EXPECT_TRUE(Tem(doc, trecho)) << trecho;
    if (std::getenv("QVOR_MOSTRA_DOC")) std::cerr << doc;
    EXPECT_TRUE(tela->Memo().empty()) << ::testing::PrintToString(tela->Memo());
}

}  // namespace

// Each change of the fixture, the line it gives in the memo ("" none expected) and what the document then holds
// (and does not hold).
TEST_F(LicRegNao1, EachCheckWritesItsStandByValueAndItsFinding) {
    const std::string p41 = "41/2026", p42 = "42/2026";
    const std::string cem(100, 'x');
    struct Caso {
        std::vector<std::string> mudancas;
        std::string linha;
        std::vector<std::string> tem, naoTem;
    } casos[] = {
        {{"UPDATE CADLIC SET PROCESSO = '12A' WHERE NUMLIC = 41"},
         "Licitação: O \"Número do Processo Administrativo\" não pode ser alfanumérico e nem conter mais que 8 dígitos para o "
         "Processo Licitatório: " + p41,
         {"<ns3:NumeroProcessoAdm>0</ns3:NumeroProcessoAdm>"}, {}},
        {{"UPDATE CADLIC SET PROCESSO = '123456789' WHERE NUMLIC = 41"},
         "Licitação: O \"Número do Processo Administrativo\" não pode ser alfanumérico e nem conter mais que 8 dígitos para o "
         "Processo Licitatório: " + p41,
         {"<ns3:NumeroProcessoAdm>0</ns3:NumeroProcessoAdm>"}, {}},
        {{"UPDATE CADLIC SET VALOR = NULL WHERE NUMLIC = 41"},
         "Licitação: O \"Valor Previsto\" não pode ser menor ou igual à zero para o Processo Licitatório: " + p41,
         {"<ns3:TotalLicitacaoValor>0</ns3:TotalLicitacaoValor>"}, {}},
        {{"UPDATE CADLIC SET VALOR = 0 WHERE NUMLIC = 41"},
         "Licitação: O \"Valor Previsto\" não pode ser menor ou igual à zero para o Processo Licitatório: " + p41,
         {"<ns3:TotalLicitacaoValor>0</ns3:TotalLicitacaoValor>"}, {"<ns3:TotalLicitacaoValor>0.00<"}},
        {{"UPDATE CADLIC SET VALOR = -5 WHERE NUMLIC = 41"},
         "Licitação: O \"Valor Previsto\" não pode ser menor ou igual à zero para o Processo Licitatório: " + p41,
         {"<ns3:TotalLicitacaoValor>0</ns3:TotalLicitacaoValor>"}, {"<ns3:TotalLicitacaoValor>-5.00<"}},
        // a bid by item without items: no lots
        {{"DELETE FROM CADPROLIC WHERE NUMLIC = 41"},
         "Licitação: Os Itens ou Lotes devem ser informados para o Processo Licitatório: " + p41,
         {"<ns3:QuantidadeLotes>0</ns3:QuantidadeLotes>"}, {}},
        {{"UPDATE CADLIC SET DISCR7 = 'Sem criterio' WHERE NUMLIC = 41"},
         "Licitação: O \"Critério de Julgamento\" não pode ser vazio para para o Processo Licitatório: " + p41,
         {"<ns3:TipoLicitacao>1</ns3:TipoLicitacao>"}, {}},
        // a revoked bid leaves its empty dates out; the same bid closed gets the stand-by dates
        // (the edital's own date is the same column and still owes its finding)
        {{"UPDATE CADLIC SET COMP = '7', DTENV = NULL, DATAE = NULL, DTREAL = NULL WHERE NUMLIC = 42"},
         "Licitação: A \"Data do Edital / Ratificação\" não pode ser vazio para o Processo Licitatório: " + p42, {},
         {"<ns3:Datas-EntregaPropostaDt>0001-01-01", "<ns3:Datas-AberturaLicitacaoDt>0001-01-01",
          "<ns3:Datas-JulgamentoDt>0001-01-01"}},
        {{"UPDATE CADLIC SET DTENV = NULL, DATAE = NULL, DTREAL = NULL WHERE NUMLIC = 42"},
         "Licitação: A \"Data de Realização\" não pode ser vazio para o Processo Licitatório: " + p42,
         {"<ns3:Datas-EntregaPropostaDt>0001-01-01</ns3:Datas-EntregaPropostaDt>\n"
          "<ns3:Datas-AberturaLicitacaoDt>0001-01-01</ns3:Datas-AberturaLicitacaoDt>\n"
          "<ns3:Datas-JulgamentoDt>0001-01-01</ns3:Datas-JulgamentoDt>"},
         {}},
        {{"UPDATE CADLIC SET AUDIENCIAPUBLIC_TCE = 's' WHERE NUMLIC = 42"}, "", {}, {"AudienciaPublicaDt"}},
        // an empty answer on the inversion of phases is the judgement with inversion
        {{"UPDATE CADLIC SET LEI_INVERTFASESTCE = '' WHERE NUMLIC = 41"}, "", {"<ns3:Lei13121></ns3:Lei13121>"},
         {"<ns3:JulgamentoSemInversao>"}},
        {{"DELETE FROM RECURSOCONVLIC WHERE TIPOCONV = 'E'"},
         "Licitação: Pelo menos um Recurso de Convênio Estadual deve ser informado para o Processo Licitatório: " + p42, {},
         {"TransferenciasConveniosEstaduais"}},
        // the other sources' text is checked trimmed and written as stored
        {{"UPDATE RECURSOLIC SET OUTRASFONTE_REC = 'S', DESCROUTROS = '  Doacao de particulares ' WHERE NUMLIC = 41"}, "",
         {"<ns1:OutrasFontesDescricao>  Doacao de particulares </ns1:OutrasFontesDescricao>"}, {}},
        // 100 characters once trimmed are written as stored; 101 are too many
        {{"UPDATE RECURSOLIC SET OUTRASFONTE_REC = 'S', DESCROUTROS = ' " + cem + " ' WHERE NUMLIC = 41"}, "",
         {"<ns1:OutrasFontesDescricao> " + cem + " </ns1:OutrasFontesDescricao>"}, {}},
        {{"UPDATE RECURSOLIC SET OUTRASFONTE_REC = 'S', DESCROUTROS = '" + cem + "y' WHERE NUMLIC = 41"},
         "Licitação: A \"Especificação das Outras Fontes de Recursos da Declaração de Existência de Recursos\" não pode "
         "conter mais que 100 caracteres para o Processo Licitatório: " + p41,
         {"<ns1:OutrasFontesDescricao>0</ns1:OutrasFontesDescricao>"}, {}},
        // individual parliamentary amendments alone declare funds
        {{"UPDATE RECURSOLIC SET TESOURO = 's', EMENDAPARLAMENT_IND = 'S' WHERE NUMLIC = 41"}, "",
         {"<ns1:ExistenciaRecursosDt>2026-02-01</ns1:ExistenciaRecursosDt>\n"
          "<ns1:EmendasParlamentaresIndividuais>S</ns1:EmendasParlamentaresIndividuais>"},
         {"ExistenciaRecursosNao", "<ns1:Tesouro>"}},
        // a financing agent of blanks is none
        {{"UPDATE RECURSOLIC SET OPERACAOCRED = 'S' WHERE NUMLIC = 41",
          "INSERT INTO RECURSOFINANLIC (PK_RECURSOFINANLIC, DB, NUMLIC, CODRECURSO, ID, NOME_AGENTE, NUMCONTRATO, "
          "ANOCONTRATO, VALORREPASSE) VALUES (41, 0, 41, 1, 1, '   ', '77', 2026, 500)"},
         "Licitação: O \"Nome do Agente Financeiro da Declaração de Existência de Recursos\" não pode ser vazio para o "
         "Processo Licitatório: " + p41,
         {"<ns1:AgenteFinanceiro>0</ns1:AgenteFinanceiro>\n<ns1:ContratoFinanciamentoNum>77</ns1:ContratoFinanciamentoNum>"},
         {}},
        {{"UPDATE RECURSOLIC SET VALOR = NULL WHERE NUMLIC = 41"},
         "Licitação: O \"Valor da Declaração de Existência de Recursos\" não pode ser vazio para o Processo Licitatório: " + p41,
         {"<ns1:ExistenciaRecursosValor>0</ns1:ExistenciaRecursosValor>"}, {}},
        // a purchase lot without quotations above zero
        {{"UPDATE VCADORC SET VLRUNI = 0 WHERE ID_CADORC = 41"}, "", {"<ns1:OrcamentoItemNao>N</ns1:OrcamentoItemNao>"},
         {"<ns1:ValorUnitario>12.30000"}},
        {{"UPDATE PUBLICLIC SET NOMPUBL = '" + cem + "y' WHERE NUMLIC = 41"},
         "Licitação: O \"Detalhamento da Publicação\" não pode conter mais que 100 caracteres para a publicação com código "
         "\"1\" do Processo Licitatório: " + p41,
         {"<ns1:PublicacaoDescr>0</ns1:PublicacaoDescr>"}, {}},
        {{"UPDATE PUBLICLIC SET NOMPUBL = '" + cem + "' WHERE NUMLIC = 41"}, "", {"<ns1:PublicacaoDescr>" + cem + "<"}, {}},
        // 100 characters once trimmed: written with their blanks
        {{"UPDATE PUBLICLIC SET NOMPUBL = ' " + cem + " ' WHERE NUMLIC = 41"}, "",
         {"<ns1:PublicacaoDescr> " + cem + " </ns1:PublicacaoDescr>"}, {}},
        // a deserted bid: no companies for the visit, no proposals
        {{"UPDATE CADLIC SET COMP = '5' WHERE NUMLIC = 42"}, "",
         {"<ns1:VTecQtidadeEmpresas>0</ns1:VTecQtidadeEmpresas>",
          "<ns1:NaoExisteAtaAberturaJulgamentoPropostas>N</ns1:NaoExisteAtaAberturaJulgamentoPropostas>\n"
          "<ns1:NaoExisteAtaJulgamentoPropostas>N</ns1:NaoExisteAtaJulgamentoPropostas>"},
         {}},
        // a revoked bid has no proposals either, though its proposal date is filled
        {{"UPDATE CADLIC SET COMP = '7' WHERE NUMLIC = 42"}, "",
         {"<ns1:NaoExisteAtaAberturaJulgamentoPropostas>N</ns1:NaoExisteAtaAberturaJulgamentoPropostas>\n"
          "<ns1:NaoExisteAtaJulgamentoPropostas>N</ns1:NaoExisteAtaJulgamentoPropostas>"},
         {}},
        // a modality the catalogue does not name: the finding and no modality block for the bid
        {{"UPDATE MODLIC SET DESCMODLEI = 'CREDENCIAMENTO' WHERE PK_MODLIC = 1"},
         "Licitação: O \"Enquadramento / Modalidade\" não pode ser vazio para o Processo Licitatório: " + p41, {},
         {"<ns3:PregaoEletronico>"}},
        // auctions and contests are written as a concurrence
        {{"UPDATE MODLIC SET DESCMODLEI = 'LEILÃO' WHERE PK_MODLIC = 3"}, "",
         {"<ns3:Concorrencia>\n<ns3:ModalidadeLicitacao>1</ns3:ModalidadeLicitacao>\n"
          "<ns3:NaturezaLicitacao>3</ns3:NaturezaLicitacao>\n<ns3:PreQualificacaoNao>N</ns3:PreQualificacaoNao>"},
         {"<ns3:Outras"}},
        // each modality's block with its own code; the nature only in the auctions and the concurrence
        {{"UPDATE MODLIC SET DESCMODLEI = 'TOMADA DE PREÇOS' WHERE PK_MODLIC = 1"}, "",
         {"<ns3:TomadaPrecos>\n<ns3:ModalidadeLicitacao>3</ns3:ModalidadeLicitacao>\n<ns3:Licitante>"},
         {"<ns3:PregaoEletronico>", "<ns3:NaturezaLicitacao>1<"}},
        {{"UPDATE MODLIC SET DESCMODLEI = 'PREGÃO PRESENCIAL' WHERE PK_MODLIC = 1"}, "",
         {"<ns3:PregaoPresencial>\n<ns3:ModalidadeLicitacao>6</ns3:ModalidadeLicitacao>\n"
          "<ns3:NaturezaLicitacao>1</ns3:NaturezaLicitacao>\n<ns3:Licitante>"},
         {"<ns3:PregaoEletronico>"}},
        // a purchase without object code or without kind of execution: each its stand-by value and its finding
        {{"UPDATE CADLIC SET OBJETOLICTCE = NULL WHERE NUMLIC = 41"},
         "Licitação: O \"Objeto da licitação\" não pode ser vazio para o Processo Licitatório: " + p41,
         {"<ns3:ComprasServicos>\n<ns3:ObjetoLicitacao>0</ns3:ObjetoLicitacao>"}, {}},
        {{"UPDATE CADPROLIC SET TIPOEXECUCAO = NULL WHERE NUMLIC = 41"},
         "Licitação: O \"Tipo de Execução\" do Lote / Item não pode ser vazio para o Processo Licitatório: " + p41,
         {"<ns1:TipoExecucao>0</ns1:TipoExecucao>"}, {}},
        // no bidder in the last session: the block holds its header only
        {{"DELETE FROM PROLICS WHERE NUMLIC = 41"}, "",
         {"<ns3:PregaoEletronico>\n<ns3:ModalidadeLicitacao>5</ns3:ModalidadeLicitacao>\n"
          "<ns3:NaturezaLicitacao>1</ns3:NaturezaLicitacao>\n</ns3:PregaoEletronico>"},
         {}},
        // the nature: its digits; none is the stand-by 0 and the finding
        {{"UPDATE CADLIC SET NATUREZATCE = ' 2a' WHERE NUMLIC = 41"}, "",
         {"<ns3:ModalidadeLicitacao>5</ns3:ModalidadeLicitacao>\n<ns3:NaturezaLicitacao>2</ns3:NaturezaLicitacao>"}, {}},
        {{"UPDATE CADLIC SET NATUREZATCE = 'x' WHERE NUMLIC = 41"},
         "Licitação: A \"Natureza da Licitação\" não pode ser vazio para o Processo Licitatório: " + p41,
         {"<ns3:ModalidadeLicitacao>5</ns3:ModalidadeLicitacao>\n<ns3:NaturezaLicitacao>0</ns3:NaturezaLicitacao>"}, {}},
        // an invitation: a winner invited but not taking part owes neither partners nor administrator
        {{"UPDATE MODLIC SET DESCMODLEI = 'CONVITE' WHERE PK_MODLIC = 1", "DELETE FROM DESFOR_SOCIOS WHERE CODIF = 41",
          "DELETE FROM DESFOR_ADMIN WHERE CODIF = 41", "UPDATE PROLICS SET IDENTIFIC = 'convidado e não participante' WHERE NUMLIC = 41"},
         "", {"<ns1:IdentificacaoLicitante>1</ns1:IdentificacaoLicitante>", "<ns3:LicitanteConviteCNPJ>"},
         {"Informe os", "<ns1:LicitanteAdministrador>0"}},
        {{"UPDATE MODLIC SET DESCMODLEI = 'CONVITE' WHERE PK_MODLIC = 1", "DELETE FROM DESFOR_SOCIOS WHERE CODIF = 41",
          "DELETE FROM DESFOR_ADMIN WHERE CODIF = 41", "UPDATE PROLICS SET IDENTIFIC = 'convidado e participante' WHERE NUMLIC = 41"},
         "Licitação: Informe os administradores do fornecedor com código \"41\" para o Processo Licitatório: " + p41,
         {"<ns3:LicitanteConviteCNPJ>\n<ns1:CNPJ>11444777000161</ns1:CNPJ>\n<ns1:RazaoSocial>PAPELARIA BOA VISTA LTDA</ns1:RazaoSocial>\n"
          "<ns1:LicitanteAdministrador>0</ns1:LicitanteAdministrador>",
          "<ns1:IdentificacaoLicitante>2</ns1:IdentificacaoLicitante>",
          "<ns3:Convite>\n<ns3:ModalidadeLicitacao>4</ns3:ModalidadeLicitacao>\n<ns3:Licitante>"},
         {}},
        // a supplier that took part without invitation owes them too; without identification the bidder gets 0
        // and its finding, and owes nothing else
        {{"UPDATE MODLIC SET DESCMODLEI = 'CONVITE' WHERE PK_MODLIC = 1", "DELETE FROM DESFOR_SOCIOS WHERE CODIF = 41",
          "DELETE FROM DESFOR_ADMIN WHERE CODIF = 41", "UPDATE PROLICS SET IDENTIFIC = 'não convidado e participante' WHERE NUMLIC = 41"},
         "Licitação: Informe os sócios do fornecedor com código \"41\" para o Processo Licitatório: " + p41,
         {"<ns3:LicitanteConviteCNPJ>\n<ns1:CNPJ>11444777000161</ns1:CNPJ>\n<ns1:RazaoSocial>PAPELARIA BOA VISTA LTDA</ns1:RazaoSocial>\n"
          "<ns1:LicitanteAdministrador>0</ns1:LicitanteAdministrador>",
          "<ns1:IdentificacaoLicitante>3</ns1:IdentificacaoLicitante>"},
         {}},
        {{"UPDATE MODLIC SET DESCMODLEI = 'CONVITE' WHERE PK_MODLIC = 1", "DELETE FROM DESFOR_SOCIOS WHERE CODIF = 41",
          "DELETE FROM DESFOR_ADMIN WHERE CODIF = 41", "UPDATE PROLICS SET IDENTIFIC = NULL WHERE NUMLIC = 41"},
         "Licitação: Informe a Identificação do Proponente / Fornecedor para a Modalidade Convite, fornecedor com código "
         "\"41\" do Processo Licitatório: " + p41,
         {"<ns3:LicitanteConviteCNPJ>\n<ns1:CNPJ>11444777000161</ns1:CNPJ>\n<ns1:RazaoSocial>PAPELARIA BOA VISTA LTDA</ns1:RazaoSocial>\n"
          "<ns1:LicitanteDeclaracaoMicroEmpresa-PequenoPorte>",
          "<ns1:IdentificacaoLicitante>0</ns1:IdentificacaoLicitante>"},
         {}},
        // "1" is a document kind of its own: the bidder is foreign with its number, without finding
        {{"UPDATE DESFOR SET CODTIP = '1' WHERE CODIF = 42"}, "",
         {"<ns3:LicitanteEstrangeiro>\n<ns1:OutroDoc>11144477735</ns1:OutroDoc>"}, {"Rever o cadastro"}},
        {{"UPDATE MEMBROS SET CPF = NULL WHERE PK_MEMBROS = 41"},
         "Licitação: O \"CPF do Membro da Comissão\" não pode ser vazio para a Comissão código \"3\" do Processo Licitatório: " +
             p41,
         {"<ns1:CPFIntegrante>0</ns1:CPFIntegrante>", "<ns1:CPFIntegrante>52998224725</ns1:CPFIntegrante>"}, {}},
        {{"UPDATE COMISSAO SET PORTARIA = '12/2024'"},
         "Licitação: O \"Número da Portaria para a Comissão\" não pode ser alfanumérico e nem conter mais que 8 dígitos para "
         "a Comissão código \"3\" do Processo Licitatório: " + p41,
         {"<ns1:NumAtoDesignacao>0</ns1:NumAtoDesignacao>"}, {}},
        // a designation act's number: digits only, at most 8, written as stored; without any digit it is empty
        {{"UPDATE COMISSAO SET PORTARIA = ' 4711 '"}, "", {"<ns1:NumAtoDesignacao> 4711 </ns1:NumAtoDesignacao>"}, {}},
        {{"UPDATE COMISSAO SET PORTARIA = '123456789'"},
         "Licitação: O \"Número da Portaria para a Comissão\" não pode ser alfanumérico e nem conter mais que 8 dígitos para "
         "a Comissão código \"3\" do Processo Licitatório: " + p41,
         {"<ns1:NumAtoDesignacao>0</ns1:NumAtoDesignacao>"}, {}},
        {{"UPDATE COMISSAO SET PORTARIA = 'ABC'"},
         "Licitação: O \"Número da Portaria para a Comissão\" não pode ser vazio para a Comissão código \"3\" do Processo "
         "Licitatório: " + p41,
         {"<ns1:NumAtoDesignacao>0</ns1:NumAtoDesignacao>"}, {}},
        // an act not published owes no date; a mandate needs both its dates
        {{"UPDATE COMISSAO SET ATODESIGNACAO = 'N', DTATODESIGNACAO = NULL"}, "", {}, {"AtoDesignacaoComissaoDt"}},
        {{"UPDATE COMISSAO SET DTATODESIGNACAO = NULL"},
         "Licitação: A \"Data da Publicação do Ato de Designação da Comissão\" não pode ser vazio para a Comissão código \"3\" "
         "do Processo Licitatório: " + p41,
         {"<ns1:AtoDesignacaoComissaoDt>0001-01-01</ns1:AtoDesignacaoComissaoDt>"}, {}},
        {{"UPDATE MEMBROS SET DT_FIM_PI = NULL"}, "", {}, {"AtoDesignacaoComissaoInicio", "AtoDesignacaoComissaoFim"}},
        // no commission: no block and no finding
        {{"DELETE FROM LICITCOMISS"}, "", {}, {"<ns3:ComissaoLicitacao>"}},
        // two commissions: the type of the last member row, the mandate of the first
        {{"INSERT INTO COMISSAO (PK_COMISSAO, DB, CODCOMISS, PORTARIA, DATA, ATODESIGNACAO, TIPO) VALUES (42, 0, 4, '77', 2026, "
          "'N', 'e')",
          "INSERT INTO LICITCOMISS (PK_LICITCOMISS, DB, FK_CADLIC, CODCOMISS) VALUES (42, 0, 41, 4)",
          "INSERT INTO MEMBROS (PK_MEMBROS, DB, CODIGO, CODCOMISS, CPF, NOME, CARGO, CARGOTP, CARGO_ENTIDADE) "
          "VALUES (43, 0, 1, 4, '111.444.777-35', 'BIA MEMBRO', 'membro', 'servidor efetivo', 'Analista')"},
         "",
         {"<ns1:TipoComissaoLicitacao>2</ns1:TipoComissaoLicitacao>", "<ns1:AtoDesignacaoComissaoInicio>2026-01-01<"},
         {"<ns1:TipoComissaoLicitacao>1<"}},
        // a certificate's description: 100 characters trimmed are written as stored, 101 are too many
        {{"UPDATE CADPRO_ATESTADODESEMP SET DESCRICAO = ' " + cem + "'"}, "",
         {"<ns1:AtestadoDescricao> " + cem + "</ns1:AtestadoDescricao>"}, {}},
        {{"UPDATE CADPRO_ATESTADODESEMP SET DESCRICAO = '" + cem + "y'"},
         "Licitação: A \"Descrição do Atestado de Desempenho\" não pode conter mais que 100 caracteres para o Item \"1\" do "
         "Processo Licitatório: " + p41,
         {"<ns1:AtestadoDescricao>0</ns1:AtestadoDescricao>"}, {}},
        // without inversion both minutes of the qualification take the one date, each with its finding
        {{"UPDATE CADLIC SET JULGRECURSOSDT_TCE = NULL WHERE NUMLIC = 41"},
         "Licitação: A \"Data da ata de julgamento dos documentos de habilitação\" não pode ser vazio para o Processo "
         "Licitatório: " + p41,
         {"<ns1:ExisteAtaAberturaDocumentosHabilitacao>\n<ns1:ExisteData>S</ns1:ExisteData>\n<ns1:Data>0001-01-01</ns1:Data>",
          "<ns1:ExisteAtaJulgamentoDocumentosHabilitacao>\n<ns1:ExisteData>S</ns1:ExisteData>\n<ns1:Data>0001-01-01</ns1:Data>"},
         {}},
        // the public session's answer; a homologation not denied owes its date
        {{"UPDATE CADLIC SET SESSAOPUBLICA_TCE = 's' WHERE NUMLIC = 42"}, "", {"<ns3:SessaoPublica>N</ns3:SessaoPublica>"}, {}},
        {{"UPDATE CADLIC SET HOUVEPUBLIC_HOM_TCE = NULL WHERE NUMLIC = 42"},
         "Licitação: A \"Data da publicação (Procedimento comprovação da publicação da homologação)\" não pode ser vazio para o "
         "Processo Licitatório: " + p42,
         {"<ns3:Homologacao-PublicacaoDt>0001-01-01</ns3:Homologacao-PublicacaoDt>"}, {}},
        // an appellant of kind «1» keeps its number but is written as another document
        {{"UPDATE DESFOR SET CODTIP = '1' WHERE CODIF = 41"}, "", {"<ns3:Recurso>\n<ns1:OutroDoc>11444777000161</ns1:OutroDoc>"},
         {}},
        {{"UPDATE COMISSAO SET DATA = NULL"},
         "Licitação: A \"Data da Portaria para a Comissão\" não pode ser vazio para a Comissão código \"3\" do Processo "
         "Licitatório: " + p41,
         {"<ns1:AnoAtoDesignacao>1</ns1:AnoAtoDesignacao>"}, {}},
        {{"UPDATE CADLIC SET SESSAOPUBLICA_TCE = NULL WHERE NUMLIC = 42"},
         "Licitação: O campo \"Sessão Pública\" não pode ser vazio para o Processo Licitatório: " + p42, {},
         {"<ns3:SessaoPublica>N<", "<ns3:SessaoPublica></"}},
        {{"UPDATE INDICESLIC SET DESCROUTROS = NULL"},
         "Licitação: A \"Descrição do Outro Índice Econômico\" não pode ser vazio para o Processo Licitatório: " + p41,
         {"<ns1:Outro>8</ns1:Outro>\n<ns1:Descricao>0</ns1:Descricao>"}, {}},
        {{"UPDATE DESFOR SET CODTIP = '03', ESTRANGEIRO = 'S' WHERE CODIF = 41"},
         "Licitação: Rever o cadastro do fornecedor com código \"41\", não informado o \"Documento Estrangeiro\" para o "
         "Processo Licitatório: " + p41,
         {"<ns3:Recurso>\n<ns1:OutroDoc>0</ns1:OutroDoc>"}, {}},
        // a document kind that is no whole number is a kind of its own: the finding, not the end of the run
        {{"UPDATE DESFOR SET CODTIP = 'X1' WHERE CODIF = 42"},
         "Licitação: Rever o cadastro do fornecedor com código \"42\", não se enquadra nos tipos: \"CNPJ\", \"CPF\" ou "
         "\"Documento Estrangeiro\" para o Processo Licitatório: " + p41,
         {"<ns3:LicitanteEstrangeiro>\n<ns1:OutroDoc>0</ns1:OutroDoc>"}, {}},
        {{"UPDATE FCADORC SET DTORC = NULL WHERE ID_CADORC = 41"},
         "Licitação: A \"Data da Cotação\" não pode ser vazio para o Processo Licitatório: " + p41,
         {"<ns1:DtOrcamento>0001-01-01</ns1:DtOrcamento>"}, {}},
        // an allocation whose sheet the budget lacks: no economic element for the lot and its item
        {{"UPDATE DESDIS SET FICHA = 99 WHERE PK_DESDIS = 41"},
         "Licitação: A \"Classificação das Fichas da Despesa\" do Lote / Item não pode ser vazio para o Processo "
         "Licitatório: " + p41,
         {"<ns1:TipoClassificacaoEconomica>2</ns1:TipoClassificacaoEconomica>\n"
          "<ns1:CodigoClassificacaoEconomica>0</ns1:CodigoClassificacaoEconomica>"},
         {"<ns1:CodigoClassificacaoEconomica>33903000<"}},
        {{"UPDATE VCADORC SET VLRUNI = 0 WHERE ID_CADORC = 42"},
         "Licitação: O item \"1\" não possuí cotação informada para o Processo Licitatório: " + p42,
         {"<ns1:OrcamentoLoteNao>N</ns1:OrcamentoLoteNao>\n</ns3:Lote>"}, {"<ns1:ValorUnitario>24.00000"}},
        // IT purchases: a lower-case answer is "N" without finding
        {{"UPDATE CADLIC SET TIPOOBJETOTCE = 'Compras e Serviços de TI', TI_FINALIDADEEQUIP_TCE = 's', "
          "TI_COMPATCOMPUSISTEMAS_TCE = 'S', TI_PEDSUBEQUIPANTIGOS_TCE = 'S', TI_PEDIDONOMESMARCAS_TCE = 'N', "
          "TI_DESCRICAOTECNICA_TCE = 'S', TI_SOFTWAREPROPRIETARIO_TCE = 'N', TI_MANUAISPORTUGUES_TCE = 'S', "
          "TI_CERTIFICADOANATEL_TCE = 'S' WHERE NUMLIC = 41"},
         "",
         {"<ns3:ComprasServicosTI>\n<ns3:ObjetoLicitacaoTI>2</ns3:ObjetoLicitacaoTI>\n"
          "<ns3:FinalidadeEquipamento>N</ns3:FinalidadeEquipamento>\n"
          "<ns3:CompatibilidadeCompuitadoresSistemas>S</ns3:CompatibilidadeCompuitadoresSistemas>"},
         {"<ns3:ComprasServicos>"}},
        {{"UPDATE CADLIC SET TIPOOBJETOTCE = 'Compras e Serviços de TI' WHERE NUMLIC = 41"},
         "Licitação: \"Compras e Serviços de TI - Consta no pedido a exigência de certificação ou homologação da ANATEL\" não "
         "pode ser vazio para o Processo Licitatório: " + p41,
         {"<ns3:CertificadoANATEL>N</ns3:CertificadoANATEL>"}, {}},
        // a works topic: its first letter may be a capital; written all in capitals it matches no list
        {{"UPDATE INFOBRAS_TP_LIC SET DESCTOPICO_INFOBRAS_TP = 'Construção, reforma ou ampliação de:', "
          "COD_INFOBRAS_TP_TCE = '3' WHERE PK_INFOBRAS_TP_LIC = 41"},
         "", {"<ns1:ConstrucaoReformaAmpliacaoDe>3</ns1:ConstrucaoReformaAmpliacaoDe>"}, {"AssessoriasConsultoriasTecnicas"}},
        {{"UPDATE INFOBRAS_TP_LIC SET DESCTOPICO_INFOBRAS_TP = 'CONSTRUÇÃO, REFORMA OU AMPLIAÇÃO DE:', "
          "COD_INFOBRAS_TP_TCE = '3' WHERE PK_INFOBRAS_TP_LIC = 41"},
         "", {"<ns1:TipoObraServicoEng></ns1:TipoObraServicoEng>"}, {"ConstrucaoReformaAmpliacaoDe"}},
        // a quoting party without document number is still one party, named in the finding
        {{"UPDATE DESFOR SET MURAVE_NUMERO = NULL WHERE CODIF = 43"},
         "Licitação: Rever o cadastro do fornecedor com código \"43\", não se enquadra nos tipos: \"CNPJ\", \"CPF\" ou "
         "\"Documento Estrangeiro\" para o Processo Licitatório: " + p42,
         {"<ns1:CNPJ>0</ns1:CNPJ>\n<ns1:ValorUnitario>20.00000</ns1:ValorUnitario>"}, {}},
    };
    for (auto& c : casos) {
        Prepara(c.mudancas);
        const std::string doc = Documento();
        const std::string rotulo = c.mudancas.back();
        if (c.linha.empty()) {
            EXPECT_TRUE(tela->Memo().empty()) << rotulo << ::testing::PrintToString(tela->Memo());
        } else {
            EXPECT_TRUE(NoMemo(c.linha)) << rotulo << ::testing::PrintToString(tela->Memo());
        }
        for (const auto& t : c.tem) EXPECT_TRUE(Tem(doc, t)) << rotulo << ": " << t;
        for (const auto& t : c.naoTem) EXPECT_FALSE(Tem(doc, t)) << rotulo << ": " << t;
    }
}

// The modality block each modality gets (its code, nature and pre-qualification answer) and every bidder of the
// bid's last session in its kind's list: document and name, partners and administrator of a winning company, the
// invitation's identification; each change of the fixture with the whole memo it gives and what the document then
// holds (and does not hold).
TEST_F(LicRegNao1, ModalityBlocksAndTheirBidders) {
    const std::string p41 = "41/2026";
    const std::string convite = "UPDATE MODLIC SET DESCMODLEI = 'CONVITE' WHERE PK_MODLIC = 1";
    const std::string semSocios = "DELETE FROM DESFOR_SOCIOS WHERE CODIF = 41", semAdmin = "DELETE FROM DESFOR_ADMIN WHERE CODIF = 41";
    const std::string natureza = "Licitação: A \"Natureza da Licitação\" não pode ser vazio para o Processo Licitatório: " + p41;
    auto socios = [&](const char* codigo) {
        return "Licitação: Informe os sócios do fornecedor com código \"" + std::string(codigo) + "\" para o Processo Licitatório: " + p41;
    };
    auto administradores = [&](const char* codigo) {
        return "Licitação: Informe os administradores do fornecedor com código \"" + std::string(codigo) +
               "\" para o Processo Licitatório: " + p41;
    };
    auto identificacao = [&](const char* codigo) {
        return "Licitação: Informe a Identificação do Proponente / Fornecedor para a Modalidade Convite, fornecedor com código \"" +
               std::string(codigo) + "\" do Processo Licitatório: " + p41;
    };
    const std::string fimLotes = "</ns1:LicitanteLoteItens>\n";
    struct Caso {
        std::vector<std::string> mudancas;
        std::vector<std::string> memo;
        std::vector<std::string> tem, naoTem;
    } casos[] = {
        {{"UPDATE MODLIC SET DESCMODLEI = 'TOMADA DE PREÇOS' WHERE PK_MODLIC = 1"}, {},
         {"<ns3:TomadaPrecos>\n<ns3:ModalidadeLicitacao>3</ns3:ModalidadeLicitacao>\n<ns3:Licitante>\n<ns3:LicitanteCPF>"}, {}},
        // the nature: its digits; none is 0 and the finding
        {{"UPDATE MODLIC SET DESCMODLEI = 'PREGÃO PRESENCIAL' WHERE PK_MODLIC = 1",
          "UPDATE CADLIC SET NATUREZATCE = '2a' WHERE NUMLIC = 41"},
         {},
         {"<ns3:PregaoPresencial>\n<ns3:ModalidadeLicitacao>6</ns3:ModalidadeLicitacao>\n"
          "<ns3:NaturezaLicitacao>2</ns3:NaturezaLicitacao>\n<ns3:Licitante>\n<ns3:LicitanteCPF>"},
         {}},
        {{"UPDATE CADLIC SET NATUREZATCE = 'abc' WHERE NUMLIC = 41"}, {natureza},
         {"<ns3:ModalidadeLicitacao>5</ns3:ModalidadeLicitacao>\n<ns3:NaturezaLicitacao>0</ns3:NaturezaLicitacao>"}, {}},
        // no bidder in the last session: the block holds its header only; a company not winning in the last
        // session owes neither partners nor administrator
        {{"UPDATE PROLICS SET SESSAO = 0 WHERE NUMLIC = 42", "UPDATE CADPRO_FINAL SET SUBEM = 2 WHERE PK_CADPRO_FINAL = 41"}, {},
         {"<ns3:PreQualificacaoNao>N</ns3:PreQualificacaoNao>\n</ns3:Concorrencia>",
          "<ns1:RazaoSocial>PAPELARIA BOA VISTA LTDA</ns1:RazaoSocial>\n<ns1:LicitanteDeclaracaoMicroEmpresa-PequenoPorte>S<"},
         {}},
        // numbers as stored, the partner's and the administrator's too; partners in the order of their kinds, each
        // one's document checked and named by its own code
        {{"UPDATE DESFOR SET MURAVE_NUMERO = ' ' || MURAVE_NUMERO || ' ' WHERE CODIF IN (41, 44)",
          "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOMEFOR, CODTIP, MURAVE_NUMERO) VALUES (45, 0, 45, 'SOCIO EXTERIOR', '03', '99')",
          "INSERT INTO DESFOR_SOCIOS (PK_DESFOR_SOCIOS, DB, CODIF, CODIF_SOCIO) VALUES (43, 0, 41, 45)",
          "INSERT INTO DESFOR_SOCIOS (PK_DESFOR_SOCIOS, DB, CODIF, CODIF_SOCIO) VALUES (44, 0, 41, 43)"},
         {"Licitação: Rever o cadastro do fornecedor com código \"45\", não se enquadra nos tipos: \"CNPJ\", \"CPF\" ou "
          "\"Documento Estrangeiro\" para o Processo Licitatório: " + p41},
         {"<ns3:LicitanteCNPJ>\n<ns1:CNPJ> 11444777000161 </ns1:CNPJ>\n<ns1:RazaoSocial>PAPELARIA BOA VISTA LTDA</ns1:RazaoSocial>\n"
          "<ns1:LicitanteSocio>\n<ns1:CPF> 52998224725 </ns1:CPF>\n<ns1:CNPJ>22333444000105</ns1:CNPJ>\n<ns1:OutroDoc>0</ns1:OutroDoc>\n"
          "</ns1:LicitanteSocio>\n<ns1:LicitanteAdministrador> 52998224725 </ns1:LicitanteAdministrador>\n"
          "<ns1:LicitanteDeclaracaoMicroEmpresa-PequenoPorte>S</ns1:LicitanteDeclaracaoMicroEmpresa-PequenoPorte>"},
         {}},
        // a company flagged foreign is a company; a foreign bidder's document as stored (an empty kind sorts first)
        {{"UPDATE DESFOR SET ESTRANGEIRO = 'S' WHERE CODIF = 41",
          "UPDATE DESFOR SET CODTIP = '', ESTRANGEIRO = 'S', ESTRANGEIRO_DOC = ' P-9 ' WHERE CODIF = 42"},
         {},
         {"<ns3:LicitanteCNPJ>\n<ns1:CNPJ>11444777000161</ns1:CNPJ>",
          "<ns3:Licitante>\n<ns3:LicitanteEstrangeiro>\n<ns1:OutroDoc> P-9 </ns1:OutroDoc>\n"
          "<ns1:RazaoSocial>ANA LÚCIA PEREIRA</ns1:RazaoSocial>\n<ns1:LicitanteDeclaracaoMicroEmpresa-PequenoPorte>N<"},
         {"<ns3:LicitanteCPF>"}},
        // a winning company without partners and administrator: both findings, the administrator "0"
        {{semSocios, semAdmin}, {socios("41"), administradores("41")},
         {"<ns1:RazaoSocial>PAPELARIA BOA VISTA LTDA</ns1:RazaoSocial>\n<ns1:LicitanteAdministrador>0</ns1:LicitanteAdministrador>\n"
          "<ns1:LicitanteDeclaracaoMicroEmpresa-PequenoPorte>S<"},
         {}},
        // the invitation: the lists of its own, the identification after the lots
        {{convite, "UPDATE PROLICS SET IDENTIFIC = 'convidado e participante' WHERE NUMLIC = 41"}, {},
         {"<ns3:Convite>\n<ns3:ModalidadeLicitacao>4</ns3:ModalidadeLicitacao>\n<ns3:Licitante>\n<ns3:LicitanteConviteCPF>\n"
          "<ns1:CPF>11144477735</ns1:CPF>\n<ns1:Nome>ANA LÚCIA PEREIRA</ns1:Nome>\n"
          "<ns1:LicitanteDeclaracaoMicroEmpresa-PequenoPorte>N</ns1:LicitanteDeclaracaoMicroEmpresa-PequenoPorte>\n",
          fimLotes + "<ns1:IdentificacaoLicitante>2</ns1:IdentificacaoLicitante>\n</ns3:LicitanteConviteCPF>\n<ns3:LicitanteConviteCNPJ>",
          "<ns1:LicitanteSocio>\n<ns1:CPF>52998224725</ns1:CPF>\n</ns1:LicitanteSocio>\n",
          fimLotes + "<ns1:IdentificacaoLicitante>2</ns1:IdentificacaoLicitante>\n</ns3:LicitanteConviteCNPJ>\n</ns3:Licitante>\n"
                     "</ns3:Convite>"},
         {"<ns3:LicitanteCPF>"}},
        // without identification: 0 and the finding, and counted as none by the partners and administrator
        {{convite, semSocios, semAdmin}, {identificacao("42"), identificacao("41")},
         {fimLotes + "<ns1:IdentificacaoLicitante>0</ns1:IdentificacaoLicitante>\n</ns3:LicitanteConviteCPF>",
          fimLotes + "<ns1:IdentificacaoLicitante>0</ns1:IdentificacaoLicitante>\n</ns3:LicitanteConviteCNPJ>",
          "<ns1:RazaoSocial>PAPELARIA BOA VISTA LTDA</ns1:RazaoSocial>\n<ns1:LicitanteDeclaracaoMicroEmpresa-PequenoPorte>S<"},
         {}},
        // taking part uninvited, the winner owes both: its partners, then its administrator
        {{convite, semSocios, semAdmin, "UPDATE PROLICS SET IDENTIFIC = 'não convidado e participante' WHERE NUMLIC = 41"},
         {socios("41"), administradores("41")}, {"<ns1:LicitanteAdministrador>0</ns1:LicitanteAdministrador>"}, {}},
        // a foreign winner taking part owes them as a company does
        {{convite, semSocios, semAdmin, "UPDATE PROLICS SET IDENTIFIC = 'convidado e participante' WHERE NUMLIC = 41",
          "UPDATE DESFOR SET CODTIP = '03', ESTRANGEIRO = 'S', ESTRANGEIRO_DOC = 'P-41' WHERE CODIF = 41"},
         {socios("41"), administradores("41")},
         {"<ns3:LicitanteConviteEstrangeiro>\n<ns1:OutroDoc>P-41</ns1:OutroDoc>\n<ns1:RazaoSocial>PAPELARIA BOA VISTA LTDA</ns1:RazaoSocial>\n"
          "<ns1:LicitanteAdministrador>0</ns1:LicitanteAdministrador>"},
         {}},
    };
    for (auto& c : casos) {
        Prepara(c.mudancas);
        const std::string doc = Documento();
        const std::string rotulo = c.mudancas.back();
        EXPECT_EQ(tela->Memo(), c.memo) << rotulo;
        for (const auto& t : c.tem) EXPECT_TRUE(Tem(doc, t)) << rotulo << ": " << t;
        for (const auto& t : c.naoTem) EXPECT_FALSE(Tem(doc, t)) << rotulo << ": " << t;
    }
}

// One finding in the last bid keeps every bid of the run from being sent.
TEST_F(LicRegNao1, AFindingInTheLastBidWritesNoFileAndMarksNothing) {
    Prepara({"UPDATE CADLIC SET CODTCE = NULL WHERE NUMLIC = 42"});
    Gera();
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_TRUE(NoMemo("Licitação: O \"Código da Licitação do Tribunal\" não pode ser vazio para o Processo Licitatório: 42/2026"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE NUMLIC IN (41, 42) AND ENVIOU_TCE = 'X'"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
    EXPECT_EQ(Mensagens(), std::vector<std::string>{kErroGerarOsArquivos});
    EXPECT_EQ(tela->Aba(), 1);
    ASSERT_EQ(tela->Linhas().size(), 1u);
    EXPECT_EQ(tela->Linhas()[0].estado, shell::kEstadoErros);
}

// A bid query that cannot be opened is reported and keeps the row at 0: no file.
TEST_F(LicRegNao1, AFailedBidQueryIsReportedAndKeepsTheRowFailed) {
    Prepara({"ALTER TABLE CADLIC DROP NUMPRO"});
    Gera();
    EXPECT_TRUE(fs::is_empty(pasta));
    ASSERT_FALSE(tela->Memo().empty());
    EXPECT_EQ(tela->Memo()[0].rfind("ERRO: ", 0), 0u) << tela->Memo()[0];
    ASSERT_EQ(base->dialogos.Pedidos().size(), 1u);
    EXPECT_EQ(base->dialogos.Pedidos()[0].titulo, "Atenção");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE NUMLIC IN (41, 42) AND ENVIOU_TCE = 'X'"), 2);
}

// A save that fails after the bytes were written: its message, nothing marked, no copy, no file.
TEST_F(LicRegNao1, AFailedSaveMarksNothing) {
    test::SalvadorQueFalha salvador("renomear recusado", kFamiliaLicRegNao1, "1.0.0.0");
    EXPECT_THROW(Gera(&salvador), std::exception);
    EXPECT_EQ(Mensagens(), std::vector<std::string>{"Erro ao Gerar o xml MURAVE4_1_LICITACAO_LT1.XML!"});
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE NUMLIC IN (41, 42) AND ENVIOU_TCE = 'X'"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLIC WHERE NUMLIC IN (41, 42) AND ENVIOTCE = 'S'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
}

// A quoting party as its register holds it: number, foreign document and kind as read in each quotation of an
// item; a works lot judged by lot groups its parties on their trimmed values, and writes those; a party without
// a national number is its supplier code there; judged by item, each row is a quotation of its own.
TEST_F(LicRegNao1, AQuotingPartyIsWrittenAsRead) {
    const std::string p41 = "41/2026";
    const std::string naoSeEnquadra = "Licitação: Rever o cadastro do fornecedor com código \"42\", não se enquadra nos tipos: "
                                      "\"CNPJ\", \"CPF\" ou \"Documento Estrangeiro\" para o Processo Licitatório: " + p41;
    struct Caso {
        std::string mudanca, linha;
        std::vector<std::string> tem, naoTem;
    } casos[] = {
        {"UPDATE DESFOR SET MURAVE_NUMERO = ' 11444777000161' WHERE CODIF = 41", "",
         {"<ns1:CNPJ> 11444777000161</ns1:CNPJ>\n<ns1:ValorUnitario>12.30000</ns1:ValorUnitario>",
          "<ns1:CNPJ>11444777000161</ns1:CNPJ>\n<ns1:ValorUnitario>24.00000</ns1:ValorUnitario>"},
         {"<ns1:CNPJ>11444777000161</ns1:CNPJ>\n<ns1:ValorUnitario>12.30000"}},
        {"UPDATE DESFOR SET CODTIP = '03', ESTRANGEIRO = 'S', ESTRANGEIRO_DOC = ' P-123 ' WHERE CODIF = 42", "",
         {"<ns1:OutroDoc> P-123 </ns1:OutroDoc>\n<ns1:ValorUnitario>13.00000</ns1:ValorUnitario>"},
         {"<ns1:OutroDoc>P-123</ns1:OutroDoc>"}},
        // "0" and "2 " is no whole number: a kind of its own, as for the bidder
        {"UPDATE DESFOR SET CODTIP = '2 ' WHERE CODIF = 42", naoSeEnquadra,
         {"<ns1:OutroDoc>0</ns1:OutroDoc>\n<ns1:ValorUnitario>13.00000</ns1:ValorUnitario>"},
         {"<ns1:OutroDoc>11144477735</ns1:OutroDoc>\n<ns1:ValorUnitario>13.00000"}},
        {"UPDATE DESFOR SET MURAVE_NUMERO = '22333444000105 ' WHERE CODIF = 43", "",
         {"<ns1:CNPJ>22333444000105</ns1:CNPJ>\n<ns1:ValorUnitario>20.00000</ns1:ValorUnitario>"}, {}},
        // foreign parties without a national number: each one its own quotation of the works lot, by supplier code
        {"UPDATE DESFOR SET MURAVE_NUMERO = '', CODTIP = '03', ESTRANGEIRO = 'S', ESTRANGEIRO_DOC = 'P-' || CODIF "
         "WHERE CODIF IN (41, 43)",
         "",
         {"<ns1:OutroDoc>P-41</ns1:OutroDoc>\n<ns1:ValorUnitario>24.00000</ns1:ValorUnitario>\n"
          "<ns1:Quantidade>1.00000</ns1:Quantidade>\n<ns1:UnidadeMedida>LOTE</ns1:UnidadeMedida>",
          "<ns1:OutroDoc>P-43</ns1:OutroDoc>\n<ns1:ValorUnitario>20.00000</ns1:ValorUnitario>\n"
          "<ns1:Quantidade>1.00000</ns1:Quantidade>\n<ns1:UnidadeMedida>LOTE</ns1:UnidadeMedida>"},
         {"<ns1:ValorUnitario>44.00000"}},
        // the works lot of a bid judged by item: a quotation per row with the row's own value, quantity and unit
        {"UPDATE CADLIC SET DISCR7 = 'MENOR PRECO POR ITEM' WHERE NUMLIC = 42",
         "Licitação: O \"Critério de Julgamento\" não pode ser vazio para para o Processo Licitatório: 42/2026",
         {"<ns1:OrcamentoLoteSim>\n<ns1:CNPJ>11444777000161</ns1:CNPJ>\n<ns1:ValorUnitario>10.50000</ns1:ValorUnitario>\n"
          "<ns1:Quantidade>2.00000</ns1:Quantidade>\n<ns1:UnidadeMedida>MIL</ns1:UnidadeMedida>"},
         {"<ns1:ValorUnitario>24.00000"}},
    };
    for (auto& c : casos) {
        Prepara({c.mudanca});
        const std::string doc = Documento();
        if (c.linha.empty()) {
            EXPECT_TRUE(tela->Memo().empty()) << c.mudanca << ::testing::PrintToString(tela->Memo());
        } else {
            EXPECT_TRUE(NoMemo(c.linha)) << c.mudanca << ::testing::PrintToString(tela->Memo());
        }
        for (const auto& t : c.tem) EXPECT_TRUE(Tem(doc, t)) << c.mudanca << ": " << t;
        for (const auto& t : c.naoTem) EXPECT_FALSE(Tem(doc, t)) << c.mudanca << ": " << t;
    }
}

// An item's quotation without quantity is no number: the run ends with its line in the log, no file and no mark.
TEST_F(LicRegNao1, AQuotationWithoutQuantityEndsTheRun) {
    Prepara({"UPDATE CADPROLIC SET QUAN1 = NULL WHERE PK_CADPROLIC = 41"});
    EXPECT_THROW(Gera(), os::ErroConversao);
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_TRUE(NoMemo("ERRO: A \"Quantidade\" da cotação do fornecedor com código \"41\" não está informada e não pode "
                       "ser convertida em número para o Processo Licitatório: 41/2026"))
        << ::testing::PrintToString(tela->Memo());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE NUMLIC IN (41, 42) AND ENVIOU_TCE = 'X'"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLIC WHERE NUMLIC IN (41, 42) AND ENVIOTCE = 'S'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
    ASSERT_EQ(tela->Linhas().size(), 1u);
    EXPECT_EQ(tela->Linhas()[0].estado, shell::kEstadoErros);
}

TEST(LicRegNao1Valores, AgreementNumbersAreDigitStrings) {
    struct Caso {
        const char* texto;
        EsferaConvenio esfera;
        const char* esperado;
    } casos[] = {
        {"0012", EsferaConvenio::Estadual, "12"},         {"00012", EsferaConvenio::Federal, "000012"},
        {"123", EsferaConvenio::Federal, "0123"},         {"12/2026", EsferaConvenio::Estadual, "122026"},
        {"", EsferaConvenio::Estadual, ""},               {"000", EsferaConvenio::Estadual, "0"},
        // beyond 15 digits nothing is lost to floating point
        {"00123456789012345678", EsferaConvenio::Estadual, "123456789012345678"},
    };
    for (const auto& c : casos) EXPECT_EQ(NumeroConvenio(c.texto, c.esfera), c.esperado) << c.texto;
}
