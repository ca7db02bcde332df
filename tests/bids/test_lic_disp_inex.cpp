// The direct-contracting document on the procurement fixture and its dispensation and non-requirement processes
// (fixtures/licitacoes_dispensa.sql): the legal-basis conversion, the saved file against the schema written for
// the tests and the golden file, the send status and stored copies, the values in their document form, and the
// findings that stop the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <regex>
#include <stdexcept>

#include "bids/GERA_MURAVE4_LIC_DISP_INEX.h"
#include "bids/GeracaoLicitacaoTeste.h"
#include "bids/InstalacaoLicitacoes.h"
#include "platform/xml/Esquema.h"
#include "shell/RelatorioExecucaoMemoria.h"
#include "shell/SalvaArquivoXML.h"

using namespace qvor;
using namespace qvor::bids;
namespace fs = std::filesystem;

namespace {

using test::LeArquivo;

// The function gives two results: it returns the number as text and writes the law-and-article
// code through its second argument. An empty number does not mean the code fell back: "art. 75,
// iii-a, lei 14.133/2021" gives no number but still the code of article 75, while "art. 75, i",
// which names no law, gives no number and the code of article 24. A caller therefore has to look
// at both.
TEST(ConverteFundamentoLegal, ReadsTheArticleAndIncisoOfEachLaw) {
    struct Caso {
        const char* texto;
        const char* numero;
        // This is the code the output argument must hold after the call, also when no number was
        // found; the rows for an empty text and for an unnamed law expect article 24 of law 8.666.
        const char* codigo;
    } casos[] = {
        {"Artigo 24, inciso IV, da Lei nº 8.666/93", "4", kFundamento8666Art24},
        {"ART. 24, IV", "4", kFundamento8666Art24},
        {"art. 24, inciso II da Lei 8.666/93", "", kFundamento8666Art24},  // no comma before the law
        {"art. 24, xxx", "39", kFundamento8666Art24},
        {"Art. 24, IV, Lei no 8.666/93", "4", kFundamento8666Art24},  // "no " dropped wherever it stands
        {"art. 24, xxxv, lei 8666/93", "35", kFundamento8666Art24},
        {"Art. 29, XV, da Lei 13303/16", "54", kFundamento13303Art29},
        {"Lei 11.947/2009", "38", kFundamento8666Art24},
        {"Chamada publica, lei 11947/09", "38", kFundamento8666Art24},
        {"art. 75, inc. I, da lei 14.133/21", "63", kFundamento14133Art75},
        {"a75i(", "63", kFundamento14133Art75},
        {"a75iii", "65", kFundamento14133Art75},
        {"art. 75, iii-a, lei 14.133/2021", "", kFundamento14133Art75},  // the third inciso wants a comma or blank
        {"art. 75, i", "", kFundamento8666Art24},  // no law named
        {"art. 75, xvii, lei 14.133/2021", "", kFundamento14133Art75},
        {"art. 75, iv e v, lei 14.133", "66", kFundamento14133Art75},  // the earlier inciso wins
        {"Art. 75, XVI, Lei 14133/2021", "78", kFundamento14133Art75},
        {"art. 25, caput", "34", kFundamento8666Art25},
        {"art. 25, caput, lei 8666/93", "", kFundamento8666Art24},  // only the four short caput forms
        {"Art. 25, III, da Lei nº 8.666/93", "37", kFundamento8666Art25},
        {"Art. 30, II, Lei 13.303/16", "56", kFundamento13303Art30},
        {"art. 30, i", "55", kFundamento13303Art30},
        {"art. 74, caput da lei 14.133/2021", "57", kFundamento14133Art74},
        {"a74iii", "60", kFundamento14133Art74},
        {"a74capt", "57", kFundamento14133Art74},
        {"Art. 74, V, da Lei 14.133/21", "62", kFundamento14133Art74},
        {"  \t art. 24, i \r\n", "1", kFundamento8666Art24},  // trimmed below code 33
        {"", "", kFundamento8666Art24},
    };
    for (const auto& c : casos) {
        // The string starts with a value that no row expects, so a path that returned without
        // assigning the output would fail here instead of passing on a leftover from the row
        // before.
        std::string codigo = "antes";
        // The call fills codigo, so this check has to come before the one on the code. Both are
        // non-fatal and print the text, so one run shows all the rows that differ.
        EXPECT_EQ(ConverteFundamentoLegal(c.texto, codigo), c.numero) << c.texto;
        EXPECT_EQ(codigo, c.codigo) << c.texto;
    }
}

const fs::path kFixtures = fs::path(QVOR_TESTS_DIR) / "bids" / "fixtures";
const fs::path kEsquemas = fs::path(QVOR_TESTS_DIR) / "fixtures" / "licitacao_todas_modalidades";
// The address goes into the document's namespace, and the golden file is compared as a whole, so
// changing this value means renewing the golden file and the namespace check too.
constexpr const char* kBase = "http://tribunal.test";
// The LT1 ending is the batch number: the fixture as loaded leads to batch 1. A fixture change
// that records an earlier batch would change the file name, the marks and the golden comparison
// together.
constexpr const char* kArquivo = "MURAVE4_3_DISPENSA_INEXIGIBILIDADE_LT1.XML";

// The tests enter in two ways. Gera goes through the full run, with its saved file, marks,
// messages and screen row; Documento asks a generator for the text alone, which is enough for
// checks on values and findings. The base class supplies the database, the output folder and the
// screen that both use.
class Dispensa : public test::GeracaoLicitacaoTeste {
protected:
    Dispensa()
        : GeracaoLicitacaoTeste({"licitacoes_dispensa.sql", 106, "6", kPrefixoLayoutDispensa, kFamiliaDispensa}) {}
    void Gera() { GERA_XML_LIC_DISP_INEX(Argumentos(), Ambiente(), OpcoesDispensa{kBase}); }
    // A new generator is built on each call, so a test that changes the data and asks again gets
    // nothing held over from the previous generator. Findings do not come back with the text; the
    // tests read them from the screen's memo.
    std::string Documento() {
        TGeradorDispensa g(OpcoesDispensa{kBase});
        return DocumentoDe(g);
    }
};

TEST_F(Dispensa, ThreeObjectKindsGiveTheValidGoldenFileTheMarksAndTheStoredCopies) {
    Gera();
    const fs::path arquivo = pasta / kArquivo;
    // This is fatal because everything below reads the file. The memo is printed since a finding
    // is what keeps the file from being written, so the failure shows its own cause.
    ASSERT_TRUE(fs::is_regular_file(arquivo)) << ::testing::PrintToString(tela->Memo());
    EXPECT_TRUE(tela->Memo().empty()) << ::testing::PrintToString(tela->Memo());
    const auto esquema = xml::EsquemaXML::Carregar(kEsquemas, "licitacao3.xsd");
    // Each schema finding becomes a separate non-fatal failure with its line in the document, so
    // one run lists them all; a valid file gives an empty list and the loop does nothing.
    for (const auto& a : esquema.ValidarArquivo(arquivo)) ADD_FAILURE() << a.linha << ": " << a.mensagem;

    const fs::path referencia = kFixtures / "golden" / kArquivo;
    // With the variable set, to whatever value, the golden file is replaced before it is read, so
    // the comparison below then matches by construction. The schema failures above are non-fatal
    // and do not hold back the copy, so a renewed golden file is only worth keeping from a run in
    // which they did not appear.
    if (std::getenv("QVOR_ATUALIZA_GOLDEN")) fs::copy_file(arquivo, referencia, fs::copy_options::overwrite_existing);
    const std::string texto = LeArquivo(arquivo);
    EXPECT_EQ(texto, LeArquivo(referencia));
    // every element prefixed
    EXPECT_FALSE(std::regex_search(texto, std::regex("</?[A-Za-z][A-Za-z0-9_-]*>"))) << "a bare tag remains";
    EXPECT_TRUE(Tem(texto, "file:../licitacao3/MURAVE4_LIC_REG_NAO3_2026_A.XSD"));
    // The blank before the closing quote is part of the expected namespace; trimming it here or in
    // the generator breaks the match.
    EXPECT_TRUE(Tem(texto, "xmlns=\"http://tribunal.test/murave/xml/licitacao3 \""));

    // six register rows per process with batch 1 and the run's date; one stored copy per process
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE NUMLIC IN (61, 62, 63) AND ENVIOU_TCE = 'S' AND CADLIC = 'S' "
                    "AND LOTEENVIO_TCE = '1' AND DTENVIO_TCE = '2026-09-04'"),
              3);
    // The send is marked in two tables with different column names, and the batch is compared as a
    // number here but as text in the register above. Both sets of marks must agree on batch and
    // date.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLIC WHERE NUMLIC IN (61, 62, 63) AND ENVIOTCE = 'S' AND LOTEENVIO_TCE = 1 "
                    "AND DTENVIO_TCE = '2026-09-04'"),
              3);
    // One file covers the three processes, so each stored copy has to be the whole file and not a
    // part for its own process. OCTET_LENGTH counts bytes, as file_size does, so accented
    // characters do not upset the comparison; it is the length that is compared, not the content.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE TABELA = 'CADLICITACAO' AND CHAVE IN ('61', '62', '63') "
                    "AND OCTET_LENGTH(ARQUIVO) = " + std::to_string(fs::file_size(arquivo))),
              3);
    EXPECT_EQ(Mensagens(), std::vector<std::string>{kArquivosGeradosSucesso});
    // Fatal, because the next two checks index the first row and would read past the end of an
    // empty list.
    ASSERT_EQ(tela->Linhas().size(), 1u);
    EXPECT_EQ(tela->Linhas()[0].descricao, kDescricaoDispensa);
    EXPECT_EQ(tela->Linhas()[0].estado, shell::kEstadoGerado);
}

// The values the fixture's processes were made to show, each where the document puts it.
TEST_F(Dispensa, ValuesTakeTheirDocumentForm) {
    // The fixture is used unchanged, so the memo must stay empty: a finding would mean that one of
    // the values below is a stand-by and not the stored one.
    const std::string d = Documento();
    EXPECT_TRUE(tela->Memo().empty()) << ::testing::PrintToString(tela->Memo());
    // Fragments that span several lines check parent, order and adjacency as well as the value,
    // and depend on the document having no indentation. Several values guard a form: 0122021 keeps
    // its leading zero, so it is handled as text; the blanks around 610 stay; 3000000062 is above
    // 2147483647, so the code does not fit a signed 32-bit integer; unit prices carry five
    // decimals and coordinates seven.
    const char* trechos[] = {
        // 61: the agreements' numbers, the modality and the unread basis
        "<ns1:ConvenioEstadualNum>\n<ns1:Numero>122021</ns1:Numero>\n<ns1:Ano>2021</ns1:Ano>\n</ns1:ConvenioEstadualNum>",
        "<ns1:ConvenioFederalNum>\n<ns1:Numero>0122021</ns1:Numero>",
        "<ns3:ContratacaoDiretaDispensaLicitacao>\n<ns3:ModalidadeLicitacao>10</ns3:ModalidadeLicitacao>\n"
        "<ns3:FundamentoLei8666Art24>903</ns3:FundamentoLei8666Art24>\n</ns3:ContratacaoDiretaDispensaLicitacao>",
        "<ns3:Artigo16>\n<ns1:Artigo16>S</ns1:Artigo16>\n<ns1:EstimativaTrienal>S</ns1:EstimativaTrienal>\n"
        "<ns1:AdequacaoPlano>N</ns1:AdequacaoPlano>",
        "<ns3:ObjetoLicitacao>7</ns3:ObjetoLicitacao>",
        "<ns3:NumeroProcessoAdm> 610 </ns3:NumeroProcessoAdm>",
        "<ns3:VlTotalLicitacao>812.40</ns3:VlTotalLicitacao>",
        "<ns3:Credenciamento>\n<ns3:PublicacaoCredenciamento>\n<ns1:VeiculoPublicacao>7</ns1:VeiculoPublicacao>",
        // one item, three suppliers: CNPJ, CPF and the kind «1» as another document, in supplier order
        "<ns1:LoteCompostoItensSim>\n<ns1:Produto>DETERGENTE NEUTRO  CONCENTRADO  LITRO</ns1:Produto>",
        "<ns1:OrcamentoItemSim>\n<ns1:CNPJ>11444777000161</ns1:CNPJ>\n<ns1:ValorUnitario>4.25000</ns1:ValorUnitario>",
        "<ns1:OrcamentoItemSim>\n<ns1:CPF>11144477735</ns1:CPF>",
        "<ns1:OrcamentoItemSim>\n<ns1:OutroDoc>22333444000105</ns1:OutroDoc>",
        "<ns3:Amostra>\n<ns1:AmostrasItem>5.2</ns1:AmostrasItem>",
        // 62: the non-requirement under article 74, the extra-budgetary item without quotes
        "<ns3:ContratacaoDiretaInexigibilidadeLicitacao>\n<ns3:ModalidadeLicitacao>11</ns3:ModalidadeLicitacao>\n"
        "<ns3:FundamentoLei14133Art74>57</ns3:FundamentoLei14133Art74>",
        "<ns3:PublicacaoAtoRatificacaoDt>2026-05-02</ns3:PublicacaoAtoRatificacaoDt>",
        "<ns3:NaoSeEnquadra>S</ns3:NaoSeEnquadra>",
        "<ns3:CodigoLicitacao>3000000062</ns3:CodigoLicitacao>",
        "<ns3:FinalidadeEquipamento>S</ns3:FinalidadeEquipamento>\n"
        "<ns3:CompatibilidadeCompuitadoresSistemas>S</ns3:CompatibilidadeCompuitadoresSistemas>\n"
        "<ns3:PedidoSubstituicaoEquipamentoAntigos>N</ns3:PedidoSubstituicaoEquipamentoAntigos>\n"
        "<ns3:PedidoNomesMarcas>N</ns3:PedidoNomesMarcas>",
        "<ns1:ClassificacaoEconomicaOutros>\n<ns1:CodigoClassificacaoEconomicaOutros>88888888</ns1:CodigoClassificacaoEconomicaOutros>",
        "<ns1:OrcamentoItemNao>N</ns1:OrcamentoItemNao>",
        // 63: article 75, the supplier totals of the global works lot, the kinds in row order, the coordinates
        "<ns3:FundamentoLei14133Art75>63</ns3:FundamentoLei14133Art75>",
        "<ns1:OrcamentoLoteSim>\n<ns1:CNPJ>11444777000161</ns1:CNPJ>\n<ns1:ValorUnitario>27.88046</ns1:ValorUnitario>\n"
        "<ns1:Quantidade>1.00000</ns1:Quantidade>\n<ns1:UnidadeMedida>LOTE</ns1:UnidadeMedida>\n"
        "<ns1:DtOrcamento>2026-06-13</ns1:DtOrcamento>",
        "<ns1:OrcamentoLoteSim>\n<ns1:CPF>11144477735</ns1:CPF>\n<ns1:ValorUnitario>30.66660</ns1:ValorUnitario>\n"
        "<ns1:Quantidade>1.00000</ns1:Quantidade>\n<ns1:UnidadeMedida>LOTE</ns1:UnidadeMedida>\n"
        "<ns1:DtOrcamento>2026-06-23</ns1:DtOrcamento>",
        "<ns1:TipoObraServicoEng>\n<ns1:ElaboracaoProjetoBasicoProjetoExecutivo>5</ns1:ElaboracaoProjetoBasicoProjetoExecutivo>\n"
        "<ns1:EstudosViabilidadeTecnicaEconomica>4</ns1:EstudosViabilidadeTecnicaEconomica>\n"
        "<ns1:ElaboracaoProjetoBasicoProjetoExecutivo>5</ns1:ElaboracaoProjetoBasicoProjetoExecutivo>\n</ns1:TipoObraServicoEng>",
        "<ns1:Latitude>23.5500000</ns1:Latitude>\n<ns1:Longitude>46.6333123</ns1:Longitude>",
        "<ns3:VistaTecnica>\n<ns1:VTecQtidadeEmpresas>3</ns1:VTecQtidadeEmpresas>\n<ns1:VTecItemEdital>9</ns1:VTecItemEdital>\n"
        "<ns1:VTecPrazoEmDias>5</ns1:VTecPrazoEmDias>",
    };
    for (const char* t : trechos) EXPECT_TRUE(Tem(d, t)) << t << "\n----\n" << d;
}

// A finding does not cut the document short: the element is still written with a stand-by such as
// 0, N or 0001-01-01, and the memo gets a line that ends in the process. Each row changes the
// fixture a little and states both sides, so a check that reports without the stand-by, or writes
// it without reporting, fails.
TEST_F(Dispensa, EachCheckWritesItsStandByValueAndItsFinding) {
    const std::string p61 = "61/2026", p62 = "62/2026", p63 = "63/2026";
    // Exactly the longest text allowed, so the rows can stand on both sides of the limit. For the
    // other funding sources, 101 letters give the finding and 0, while a blank followed by these
    // 100 passes although 101 characters are stored: the length is judged trimmed and the text is
    // written with its blank.
    const std::string cem(100, 'x');
    struct Caso {
        // SQL statements applied to the fixture before the document is made. The list needs at
        // least one, because the loop uses the first to name the case.
        std::vector<std::string> mudancas;
        // The memo line expected, in full. Left empty, it demands an empty memo, which is stricter
        // than a filled one: a filled line has to be there but does not rule out further findings.
        std::string linha;
        // Fragments the document must hold and must not hold. The second list matters where a
        // value could turn up under the wrong element, as when a basis of law 13.303 must not also
        // appear under article 24.
        std::vector<std::string> tem, naoTem;
    } casos[] = {
        {{"UPDATE CADLIC SET PROCESSO = '12/2024' WHERE NUMLIC = 61"},
         "Licitação: O \"Número do Processo Administrativo\" não pode ser alfanumérico e nem conter mais que 8 dígitos para o "
         "Processo Licitatório: " + p61,
         {"<ns3:NumeroProcessoAdm>0</ns3:NumeroProcessoAdm>"}, {}},
        {{"UPDATE CADLIC SET PROCESSO = ' 12345678 ' WHERE NUMLIC = 61"}, "", {"<ns3:NumeroProcessoAdm> 12345678 </"}, {}},
        {{"UPDATE CADLIC SET VALOR = 0 WHERE NUMLIC = 61"},
         "Licitação: O \"Valor Previsto\" não pode ser menor ou igual à zero para o Processo Licitatório: " + p61,
         {"<ns3:VlTotalLicitacao>0</ns3:VlTotalLicitacao>"}, {}},
        {{"UPDATE CADLIC SET CODTCE = '99999999999999999999' WHERE NUMLIC = 61"},
         "Licitação: O \"Código da Licitação do Tribunal\" não pode ser vazio para o Processo Licitatório: " + p61,
         {"<ns3:CodigoLicitacao>0</ns3:CodigoLicitacao>"}, {}},
        {{"UPDATE RECURSOLIC SET OUTRASFONTE_REC = 'S', DESCROUTROS = '" + cem + "x' WHERE NUMLIC = 61"},
         "Licitação: A \"Especificação das Outras Fontes de Recursos da Declaração de Existência de Recursos\" não pode conter "
         "mais que 100 caracteres para o Processo Licitatório: " + p61,
         {"<ns1:OutrasFontesDescricao>0</ns1:OutrasFontesDescricao>"}, {}},
        {{"UPDATE RECURSOLIC SET OUTRASFONTE_REC = 'S', DESCROUTROS = ' " + cem + "' WHERE NUMLIC = 61"}, "",
         {"<ns1:OutrasFontesDescricao> " + cem + "</ns1:OutrasFontesDescricao>"}, {}},
        {{"UPDATE FCADORC SET DTORC = NULL WHERE ID_CADORC = 61 AND CODIF = 62"},
         "Licitação: A \"Data da Cotação\" não pode ser vazio para o Processo Licitatório: " + p61,
         {"<ns1:DtOrcamento>0001-01-01</ns1:DtOrcamento>"}, {}},
        // an item's quote carries the supplier's document as read, a works lot's supplier total the group's
        // trimmed one
        {{"UPDATE DESFOR SET MURAVE_NUMERO = ' 11444777000161 ' WHERE CODIF = 61"}, "",
         {"<ns1:OrcamentoItemSim>\n<ns1:CNPJ> 11444777000161 </ns1:CNPJ>",
          "<ns1:OrcamentoLoteSim>\n<ns1:CNPJ>11444777000161</ns1:CNPJ>\n<ns1:ValorUnitario>27.88046"},
         {"<ns1:OrcamentoItemSim>\n<ns1:CNPJ>11444777000161</ns1:CNPJ>"}},
        // a supplier without document among a works lot's quotes judged by lot opens a group that the next
        // supplier's row drops: only the next supplier's total is written
        {{"UPDATE DESFOR SET MURAVE_NUMERO = '' WHERE CODIF = 61"}, "",
         {"<ns1:OrcamentoLoteSim>\n<ns1:CPF>11144477735</ns1:CPF>"}, {"<ns1:OrcamentoLoteSim>\n<ns1:CNPJ>"}},
        // an item's product is cut to 100 characters
        {{"UPDATE CADEST SET DISC1 = '" + std::string(130, 'L') + "' WHERE PK_CADEST = 62"}, "",
         {"<ns1:Produto>" + std::string(100, 'L') + "</ns1:Produto>"}, {}},
        // a quote row's kind is read as stored: with a blank in it the supplier fits no kind
        {{"UPDATE DESFOR SET CODTIP = ' 2' WHERE CODIF = 62"},
         "Licitação: Rever o cadastro do fornecedor com código \"62\", não se enquadra nos tipos: \"CNPJ\", \"CPF\" ou "
         "\"Documento Estrangeiro\" para o Processo Licitatório: " + p61,
         {"<ns1:OrcamentoItemSim>\n<ns1:OutroDoc>0</ns1:OutroDoc>"}, {}},
        {{"INSERT INTO PUBLICLIC (PK_PUBLICLIC, DB, FK_CADLIC, NUMLIC, CODPUBL, TIPOPUBL, NOMPUBL) "
          "VALUES (62, 0, 61, 61, 7, 'jornal regional', 'Aviso')"},
         "Licitação: A \"Data da Publicação\" não pode ser vazio para a publicação com código \"7\" do Processo Licitatório: " +
             p61,
         {"<ns1:PublicacaoData>0001-01-01</ns1:PublicacaoData>"}, {}},
        // a publication's detail is judged trimmed, 100 characters at most, and written as stored
        {{"UPDATE PUBLICLIC SET NOMPUBL = ' " + cem + "x' WHERE NUMLIC = 61"},
         "Licitação: O \"Detalhamento da Publicação\" não pode conter mais que 100 caracteres para a publicação com código "
         "\"1\" do Processo Licitatório: " + p61,
         {"<ns1:PublicacaoDescr>0</ns1:PublicacaoDescr>"}, {}},
        {{"UPDATE PUBLICLIC SET NOMPUBL = ' " + cem + " ' WHERE NUMLIC = 61"}, "",
         {"<ns1:PublicacaoDescr> " + cem + " </ns1:PublicacaoDescr>"}, {}},
        // a dispensation whose basis reads as article 74 (a non-requirement) writes no 58 under article 24
        {{"UPDATE CADLIC SET ARTIGO_INCISO = 'Art. 74, I, Lei 14.133/2021' WHERE NUMLIC = 61"},
         "Licitação: O \"Artigo / Inciso\" de uma Dispensa não pode ser do Art. 74 da Lei 14.133/2021 (Inexigibilidade) para o "
         "Processo Licitatório: " + p61,
         {"<ns3:FundamentoLei8666Art24>0</ns3:FundamentoLei8666Art24>"}, {"<ns3:FundamentoLei8666Art24>58"}},
        // the basis goes under the element of its law; a non-requirement whose basis is of another law stays under
        // article 25
        {{"UPDATE CADLIC SET ARTIGO_INCISO = 'Art. 29, XV, da Lei 13303/16' WHERE NUMLIC = 61"}, "",
         {"<ns3:ModalidadeLicitacao>10</ns3:ModalidadeLicitacao>\n<ns3:FundamentoLei13303Art29>54</ns3:FundamentoLei13303Art29>"},
         {"<ns3:FundamentoLei8666Art24>"}},
        {{"UPDATE CADLIC SET ARTIGO_INCISO = 'Art. 30, II, Lei 13.303/16' WHERE NUMLIC = 62"}, "",
         {"<ns3:ModalidadeLicitacao>11</ns3:ModalidadeLicitacao>\n<ns3:FundamentoLei13303Art30>56</ns3:FundamentoLei13303Art30>"},
         {"<ns3:FundamentoLei8666Art25>"}},
        {{"UPDATE CADLIC SET ARTIGO_INCISO = 'art. 75, inc. I, da lei 14.133/21' WHERE NUMLIC = 62"}, "",
         {"<ns3:ModalidadeLicitacao>11</ns3:ModalidadeLicitacao>\n<ns3:FundamentoLei8666Art25>63</ns3:FundamentoLei8666Art25>"},
         {}},
        {{"UPDATE CADLIC SET TCONTRATFUNDART3_TCE = ' ' WHERE NUMLIC = 62"},
         "Licitação: A \"Declaração de disponibilidade de documentos\" não pode ser vazio para o Processo Licitatório: " + p62,
         {"<ns3:TrataContratacaoFundArt3Resolucao07-2014>N</ns3:TrataContratacaoFundArt3Resolucao07-2014>"}, {}},
        {{"UPDATE CADLIC SET ARTIGO_INCISO = 'sem previsão' WHERE NUMLIC = 62"}, "",
         {"<ns3:FundamentoLei8666Art25>904</ns3:FundamentoLei8666Art25>"}, {}},
        {{"UPDATE CADLIC SET ARTIGO_INCISO = NULL WHERE NUMLIC = 62"},
         "Licitação: O \"Artigo / Inciso\" não pode ser vazio para o Processo Licitatório: " + p62,
         {"<ns3:FundamentoLei8666Art25>0</ns3:FundamentoLei8666Art25>"}, {}},
        // a heading lowers only A to Z: the capital initial matches, the accented capitals do not
        {{"UPDATE INFOBRAS_TP_LIC SET DESCTOPICO_INFOBRAS_TP = 'Conserto, instalação ou manutenção em:' WHERE PK_INFOBRAS_TP_LIC = 62"},
         "", {"<ns1:ElaboracaoProjetoBasicoProjetoExecutivo>5</ns1:ElaboracaoProjetoBasicoProjetoExecutivo>\n"
              "<ns1:ConsertoInstalacaoManutencaoEm>4</ns1:ConsertoInstalacaoManutencaoEm>\n"
              "<ns1:ElaboracaoProjetoBasicoProjetoExecutivo>5</"}, {}},
        {{"UPDATE INFOBRAS_TP_LIC SET DESCTOPICO_INFOBRAS_TP = 'CONSERTO, INSTALAÇÃO OU MANUTENÇÃO EM:' WHERE PK_INFOBRAS_TP_LIC = 62"},
         "", {}, {"<ns1:ConsertoInstalacaoManutencaoEm>", "<ns1:EstudosViabilidadeTecnicaEconomica>"}},
        {{"DELETE FROM VCADORC WHERE ID_CADORC IN (631, 632, 633)"},
         "Licitação: O item \"1\" não possuí cotação informada para o Processo Licitatório: " + p63,
         {"<ns1:OrcamentoLoteNao>N</ns1:OrcamentoLoteNao>"}, {"<ns1:OrcamentoLoteSim>"}},
        // a works location's description: trimmed, 100 characters at most
        {{"UPDATE INFOBRAS_LATLNG_LIC SET DESC_LATLNG = ' " + cem + "x' WHERE PK_INFOBRAS_LATLNG_LIC = 61"},
         "Licitação: A \"Descrição do Local da Obra ou da Prestação do Serviço\" do Lote / Item não pode conter mais que 100 "
         "caracteres para o Processo Licitatório: " + p63,
         {"<ns1:LocalObraServico>0</ns1:LocalObraServico>"}, {}},
        {{"UPDATE INFOBRAS_LATLNG_LIC SET DESC_LATLNG = ' " + cem + " ' WHERE PK_INFOBRAS_LATLNG_LIC = 61"}, "",
         {"<ns1:LocalObraServico>" + cem + "</ns1:LocalObraServico>"}, {}},
        {{"UPDATE INFOBRAS_LATLNG_LIC SET LONGITUDE = NULL WHERE PK_INFOBRAS_LATLNG_LIC = 61"},
         "Licitação: A \"Latitude e Longitude do Local da Obra ou da Prestação do Serviço\" do Lote / Item não pode ser vazio "
         "para o Processo Licitatório: " + p63,
         {"<ns1:Latitude>0</ns1:Latitude>\n<ns1:Longitude>0</ns1:Longitude>"}, {}},
        {{"UPDATE CADLIC SET COMP = '3', VISITATECQTDEMPRESAS_TCE = NULL WHERE NUMLIC = 63"},
         "Licitação: A \"Quantidade de empresa que realizaram visita técnica\" não pode ser vazio para o Processo Licitatório: " +
             p63,
         {"<ns1:VTecQtidadeEmpresas>0</ns1:VTecQtidadeEmpresas>"}, {}},
        // a process that is not closed writes no companies; an empty count is still its finding
        {{"UPDATE CADLIC SET COMP = '5' WHERE NUMLIC = 63"}, "",
         {"<ns3:VistaTecnica>\n<ns1:VTecQtidadeEmpresas>0</ns1:VTecQtidadeEmpresas>"}, {}},
        {{"UPDATE CADLIC SET COMP = '5', VISITATECQTDEMPRESAS_TCE = NULL WHERE NUMLIC = 63"},
         "Licitação: A \"Quantidade de empresa que realizaram visita técnica\" não pode ser vazio para o Processo Licitatório: " +
             p63,
         {"<ns3:VistaTecnica>\n<ns1:VTecQtidadeEmpresas>0</ns1:VTecQtidadeEmpresas>"}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mudancas.front());
        // The rows count on starting from the original fixture with a clean memo each time. For
        // example, the row that sets the value to 0 leaves a finding, and a later row that expects
        // no finding would fail if that change were still in the data.
        Prepara(c.mudancas);
        const std::string d = Documento();
        if (c.linha.empty())
            EXPECT_TRUE(tela->Memo().empty()) << ::testing::PrintToString(tela->Memo());
        else
            EXPECT_TRUE(NoMemo(c.linha)) << ::testing::PrintToString(tela->Memo());
        for (const auto& t : c.tem) EXPECT_TRUE(Tem(d, t)) << t << "\n----\n" << d;
        for (const auto& t : c.naoTem) EXPECT_FALSE(Tem(d, t)) << t;
    }
}

// The change touches process 62 alone, yet the outcome is judged for 61 to 63: one finding stops
// the file for the whole selection, so the two processes without a finding must not be marked as
// sent either.
TEST_F(Dispensa, AFindingWritesNoFileRegistersNothingAndKeepsEveryProcessSelected) {
    Prepara({"UPDATE CADLIC SET PROCESSO = '12/2024' WHERE NUMLIC = 62"});
    Gera();
    EXPECT_TRUE(fs::is_empty(pasta));
    // X is the mark of a selected process, which a successful run turns into S. Keeping it on all
    // three lets the user correct the data and run again without selecting them anew.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE NUMLIC IN (61, 62, 63) AND ENVIOU_TCE = 'X'"), 3);
    // The second table must not be touched at all, so the test is for null and not merely for a
    // value other than S.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLIC WHERE NUMLIC IN (61, 62, 63) AND ENVIOTCE IS NOT NULL"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
    EXPECT_EQ(Mensagens(), std::vector<std::string>{kErroGerarOsArquivos});
    EXPECT_EQ(tela->Aba(), 1);
    ASSERT_EQ(tela->Linhas().size(), 1u);
    EXPECT_EQ(tela->Linhas()[0].estado, shell::kEstadoErros);
}

// A works-kind row that names no list adds nothing, and a lot whose rows all name none has no kinds block; its
// code is still read, so one beyond 32 bits ends the run.
TEST_F(Dispensa, WorksKindRowsThatNameNoList) {
    // Without a WHERE, the change reaches all the rows of the table, and code 1 without a heading
    // names no list.
    Prepara({"UPDATE INFOBRAS_TP_LIC SET COD_INFOBRAS_TP_TCE = '1'"});
    const std::string d = Documento();
    EXPECT_TRUE(tela->Memo().empty()) << ::testing::PrintToString(tela->Memo());
    // The location shows that the works lot itself was written, so the missing kinds block below
    // is due to its rows and not to a missing lot.
    EXPECT_TRUE(Tem(d, "<ns1:LocalizacaoObra>"));
    EXPECT_FALSE(Tem(d, "TipoObraServicoEng")) << d;

    // 4294967300 is 2 to the power 32 plus 4. Cut to 32 bits it would become 4, the code this row
    // has in the fixture, and the document would look right; the exception shows that the range is
    // checked instead of the number being wrapped.
    Prepara({"UPDATE INFOBRAS_TP_LIC SET COD_INFOBRAS_TP_TCE = '4294967300' WHERE PK_INFOBRAS_TP_LIC = 62"});
    EXPECT_THROW(Documento(), std::runtime_error);
}

// Each works-kind row goes to the list its heading or, without heading, its code names; the others add nothing.
TEST_F(Dispensa, EachWorksKindGoesToItsList) {
    // Without a heading, the codes 4 to 14 each name a list, counting 4 and 5 from the fixture's
    // own rows, while 1 and 15 name none. A heading takes over from the code: code 7 alone goes to
    // AssessoriasConsultoriasTecnicas, but under the unknown heading "outros:" it adds nothing.
    // Blanks around a heading do not stop it from matching.
    const struct {
        const char* topico;
        const char* codigo;
        const char* lista;  // "" for none
    } linhas[] = {
        {"", "7", "AssessoriasConsultoriasTecnicas"},
        {"", "8", "AuditoriaObrasServicosEngenharia"},
        {"Conserto, instalação ou manutenção em:", "21", "ConsertoInstalacaoManutencaoEm"},
        {" conservação, reparação ou manutenção de: ", "22", "ConservacaoReparacaoManutencaoDe"},
        {"construção, reforma ou ampliação de:", "3", "ConstrucaoReformaAmpliacaoDe"},
        {"", "10", "EnsaiosTecnologicos"},
        {"", "9", "EstudosImpactoAmbiental"},
        {"", "12", "LevantamentoAerofotogrametrico"},
        {"", "11", "LevantamentosTopograficosBatimetricosGeodesicos"},
        {"", "14", "Outros"},
        {"", "6", "PericiasAvaliacoes"},
        {"", "13", "SondagensOutrosProcedimentosInvestigacaoGeotecnica"},
        {"", "1", ""},
        {"", "15", ""},
        {"outros:", "7", ""},
    };
    std::vector<std::string> mudancas;
    // the fixture's rows: 5, 4 and 5 without heading
    std::vector<std::string> esperados{"<ns1:ElaboracaoProjetoBasicoProjetoExecutivo>5</ns1:ElaboracaoProjetoBasicoProjetoExecutivo>",
                                       "<ns1:ElaboracaoProjetoBasicoProjetoExecutivo>5</ns1:ElaboracaoProjetoBasicoProjetoExecutivo>",
                                       "<ns1:EstudosViabilidadeTecnicaEconomica>4</ns1:EstudosViabilidadeTecnicaEconomica>"};
    // The inserted keys run from 70 to 84 for the fifteen rows and must not meet keys the fixture
    // already uses.
    int pk = 70;
    for (const auto& l : linhas) {
        // The rows share one COD_INFOBRAS_TP value, so they end up in the same kinds block as the
        // fixture's three. The texts are pasted into the statement as they are, so a heading added
        // to the table must not contain an apostrophe.
        mudancas.push_back("INSERT INTO INFOBRAS_TP_LIC (PK_INFOBRAS_TP_LIC, DB, COD_INFOBRAS_TP, DESCTOPICO_INFOBRAS_TP, "
                           "DESC_INFOBRAS_TP, COD_INFOBRAS_TP_TCE) VALUES (" + std::to_string(pk) + ", 0, 62, '" + l.topico +
                           "', 'tipo " + std::to_string(pk) + "', '" + l.codigo + "')");
        ++pk;
        // Rows that name no list are left out of the expected lines, so an element written for one
        // of them makes the final comparison fail. With twelve lists named here and the fixture's
        // three, fifteen lines are expected.
        if (*l.lista) esperados.push_back(std::string("<ns1:") + l.lista + ">" + l.codigo + "</ns1:" + l.lista + ">");
    }
    Prepara(mudancas);
    const std::string d = Documento();
    EXPECT_TRUE(tela->Memo().empty()) << ::testing::PrintToString(tela->Memo());
    // The opening text includes its line break, so the part cut out starts at the first child. The
    // last child's line break comes before the closing tag, so splitting by line leaves no empty
    // entry at the end.
    const std::string abre = "<ns1:TipoObraServicoEng>\n", fecha = "</ns1:TipoObraServicoEng>";
    const auto ini = d.find(abre), fim = d.find(fecha);
    // Both positions must be valid before the subtraction below: with npos in it, the start or the
    // length of the cut would be meaningless.
    ASSERT_TRUE(ini != std::string::npos && fim != std::string::npos) << d;
    std::vector<std::string> escritos;
    std::istringstream bloco(d.substr(ini + abre.size(), fim - ini - abre.size()));
    for (std::string linha; std::getline(bloco, linha);) escritos.push_back(linha);
    // Sorting both sides leaves the order of the kinds out of this test, since the values test
    // already checks it. Repeated lines are kept, so the fixture's two entries with code 5 must
    // both be written.
    std::sort(escritos.begin(), escritos.end());
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(escritos, esperados);
}

// Process 5 is not among the processes sent, yet its batch 8 decides the next one: the highest is
// taken over the whole table, not over the selection, and 8 leads to 9 in both the file name and
// the marks. Narrowing that query to the selected processes would give batch 1 here.
TEST_F(Dispensa, TheBatchIsTheTableWideHighestPlusOne) {
    base->Executa("UPDATE CADLICITACAO SET LOTEENVIO_TCE = '8' WHERE NUMLIC = 5");
    Gera();
    EXPECT_TRUE(fs::is_regular_file(pasta / "MURAVE4_3_DISPENSA_INEXIGIBILIDADE_LT9.XML")) << ::testing::PrintToString(tela->Memo());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CADLICITACAO WHERE NUMLIC IN (61, 62, 63) AND LOTEENVIO_TCE = '9'"), 3);
}

}  // namespace
