/*
 * Holds the XML writer to exact bytes, from the rewriting of a single line to the moment a file
 * appears in its folder. Lines are rewritten according to the family, encoded as ISO-8859-1, and
 * written to a temporary file that then takes the final name. Text may come as a list of lines or
 * in pieces through TGravadorArquivoXML; the list form supplies the expected bytes for the other.
 * While a TArquivosDaExecucao object is open, writes and removals are recorded in it, so that a
 * whole run can be undone or published together. Preparation has to come before conclusion, and a
 * run has to be open before the writes it is to cover.
 */
#include "shell/SalvaArquivoXML.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TestTemp.h"

namespace qvor::shell {
namespace {

namespace fs = std::filesystem;
using teste::LeBytes;
using teste::PastaTemporaria;

// QVOR_TESTS_DIR has to be defined when this source is compiled and has to lead to the folder that
// holds shell/fixtures.
const fs::path kFixtures = fs::path(QVOR_TESTS_DIR) / "shell" / "fixtures";

// The banner carries the version, so the comparisons need a fixed one; with the program's own, the
// reference files would stop matching at each new version.
OpcoesSalvaArquivoXML VersaoFixa() {
    OpcoesSalvaArquivoXML o;
    o.versao = "1.2.3.4";
    return o;
}

TEST(SalvaArquivoXML, DocumentoSimplesIgualAoArquivoDeReferencia) {
    PastaTemporaria pasta;
    const fs::path arquivo = pasta.Caminho() / "DOC.XML";
    SalvaArquivoXML({R"(<?xml version="1.0"?>)", R"(<a xmlns="">1,5</a>)"}, arquivo, "", VersaoFixa());
    const std::string bytes = LeBytes(arquivo);
    EXPECT_EQ(bytes, LeBytes(kFixtures / "SalvaArquivoXML_basico.xml"));
    ASSERT_GE(bytes.size(), 3u);
    // A UTF-8 byte order mark would contradict the ISO-8859-1 encoding that the file declares.
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
}

TEST(SalvaArquivoXML, LetrasEmLatin1EDemaisComoReferenciaNumerica) {
    PastaTemporaria pasta;
    const fs::path arquivo = pasta.Caminho() / "DOC.XML";
    // The dash, the curly quotes and the euro sign do not exist in ISO-8859-1 and have to be
    // written as numeric references, while "ç" and "ã" fit in one byte each. The address line
    // holds commas that are not decimal, next to a value whose comma is.
    SalvaArquivoXML({R"(<?xml version="1.0"?>)",
                     R"(<Doc xmlns="http://tce.exemplo/murave/xml/balancos ">)",
                     "<Nome>Ação – “x” €</Nome>",
                     "<Valor>-1234,56</Valor>",
                     "<End>Rua X,12 itens 1,2 e 3 R$ 1.234,56</End>",
                     "</Doc>"},
                    arquivo, "LIC_DISP_INEX", VersaoFixa());
    EXPECT_EQ(LeBytes(arquivo), LeBytes(kFixtures / "SalvaArquivoXML_latin1.xml"));
}

// A declaration alone still gets its encoding but no banner. The last line ends with CR LF like
// the others, as the single element below shows.
TEST(SalvaArquivoXML, DocumentoDeUmaLinhaSemBanner) {
    const auto linhas = MontaLinhasXML({R"(<?xml version="1.0"?>)"}, "", "1.2.3.4");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0], R"(<?xml version="1.0" encoding="ISO-8859-1"?>)");
    EXPECT_EQ(MontaBytesArquivoXML({"<a/>"}, "", "1.2.3.4"), "<a/>\r\n");
}

TEST(SalvaArquivoXML, BannerDeSeteLinhasComVersao) {
    // The banner is framed by an empty line on each side, which leaves five comment lines, the
    // first and last of them the same row of asterisks.
    const auto banner = BannerXML("8.0.0.1");
    ASSERT_EQ(banner.size(), 7u);
    EXPECT_EQ(banner[0], "");
    EXPECT_EQ(banner[6], "");
    EXPECT_EQ(banner[1], "<!--***************************************************-->");
    EXPECT_EQ(banner[5], banner[1]);
    for (int i : {1, 2, 3}) {
        // Each of these lines is 58 characters wide, so the four characters of "*-->" start at 54.
        // The version line is left out of the loop and compared whole, because its text depends on
        // the version.
        EXPECT_EQ(banner[i].size(), 58u) << i;
        if (i > 1) {
            EXPECT_EQ(banner[i].substr(0, 5), "<!--*");
            EXPECT_EQ(banner[i].substr(54), "*-->");
        }
    }
    EXPECT_EQ(banner[4], "<!--*      Q.V.O.R.-GERADOR XML VERSAO(8.0.0.1)    *-->");
}

// One text, the family, steers the rules in different ways. Empty, it leaves the general ones; a
// word such as LIC_REG_SIM selects namespace prefixes; and it is also what gets appended to
// certain element names, as "_13" does. That is why BalanceteContabilGeral under LIC_REG_SIM
// becomes BalanceteContabilGeralLIC_REG_SIM.
struct CasoLinha {
    const char* familia;
    const char* entrada;
    const char* esperado;
};

// Blanks around the family do not stop a word from being recognised, as " LIC_REG_NAO " shows, but
// an appended family is used untrimmed: " _13" gives a name with a blank inside it.
class RegrasDaLinha : public ::testing::TestWithParam<CasoLinha> {};

// Rules work on text and do not parse the XML, so a name is changed even where the line starts or
// ends in the middle of an element. Precision comes from the text each rule looks for: with
// LIC_REG_SIM "<CPF>" gets a prefix while "<CPFx>" does not, and with LIC_REG_NAO "<CPF/>" stays
// as it is.
TEST_P(RegrasDaLinha, ReescreveComoAFamiliaPede) {
    const CasoLinha& c = GetParam();
    EXPECT_EQ(ReescreveLinhaXML(c.entrada, c.familia), c.esperado) << "familia '" << c.familia << "'";
}

// Each row is a test of its own, named by its position, so a row put in the middle renumbers those
// after it. The order of the rules matters: in the row with xmlns="" in the middle of
// "BalanceteContabilGeral", the name exists only once the empty namespace is gone, and it still
// has to receive "_14". A comma becomes a point only if the element's whole content is one number
// with one comma, so "1,2,3", "12, 5" and "1," stay.
INSTANTIATE_TEST_SUITE_P(
    Familias, RegrasDaLinha,
    ::testing::Values(
        // declaration and namespaces
        CasoLinha{"", R"(<?xml version="1.0"?>)", R"(<?xml version="1.0" encoding="ISO-8859-1"?>)"},
        CasoLinha{"", R"(<?xml version="1.0" encoding="UTF-8"?>)", R"(<?xml version="1.0" encoding="UTF-8"?>)"},
        CasoLinha{"", R"(<a xmlns=""><b xmlns="">x</b></a>)", "<a><b>x</b></a>"},
        CasoLinha{"", R"(<C xmlns="http://h/murave/xml/conciliacoes ">)", R"(<C xmlns="http://h/murave/xml/conciliacoes">)"},
        CasoLinha{"", R"(<C xmlns="http://h/murave/xml/outros ">)", R"(<C xmlns="http://h/murave/xml/outros ">)"},
        // decimal comma only for a whole numeric content
        CasoLinha{"", "<v>1234,56</v><w>-0,5</w>", "<v>1234.56</v><w>-0.5</w>"},
        CasoLinha{"", "<e>Rua X,12</e>", "<e>Rua X,12</e>"},
        CasoLinha{"", "<e>itens 1,2 e 3</e>", "<e>itens 1,2 e 3</e>"},
        CasoLinha{"", "<e>R$ 1.234,56</e>", "<e>R$ 1.234,56</e>"},
        CasoLinha{"", "<e>1,2,3</e>", "<e>1,2,3</e>"},
        CasoLinha{"", "<e>12, 5</e>", "<e>12, 5</e>"},
        // family words
        CasoLinha{"TERMOADITIVO", "<ns3:TAditivoOutros>1</ns3:TAditivoOutros>", "<ns1:TAditivoOutros>1</ns1:TAditivoOutros>"},
        CasoLinha{"RECEITA_PREV", "<DRPR_t a=\"1\"></DRPR>", "<fi:DRPR_t a=\"1\"></fi:DRPR>"},
        CasoLinha{"RECEITA_PREV_2026", "<DRPRx>", "<fi:DRPRx>"},  // the word anywhere in the tag
        CasoLinha{"CADASTRO_PARCELAMENTOS_RPPS", "<CadastrodeParcelamentoscomRPPS></CadastrodeParcelamentoscomRPPS>",
                  "<fi:CadastrodeParcelamentoscomRPPS></fi:CadastrodeParcelamentoscomRPPS>"},
        CasoLinha{"MOV_PARCELAMENTOS_RPPS", "<ParcelamentoscomRPPS x></ParcelamentoscomRPPS>",
                  "<fi:ParcelamentoscomRPPS x></fi:ParcelamentoscomRPPS>"},
        CasoLinha{"CADASTRO_PLANEJAMENTO_ODS", "<NaoAtreladoODS></NaoAtreladoODS>", "<NaoAtreladoODS/>"},
        CasoLinha{"", "<NaoAtreladoODS></NaoAtreladoODS>", "<NaoAtreladoODS></NaoAtreladoODS>"},
        // bid family
        CasoLinha{"LIC_REG_SIM", "<CPF>1</CPF><CPFIntegrante>2</CPFIntegrante>",
                  "<ns1:CPF>1</ns1:CPF><CPFIntegrante>2</CPFIntegrante>"},
        CasoLinha{"LIC_REG_NAO", "<CPF>1</CPF><CPFIntegrante>2</CPFIntegrante>",
                  "<ns1:CPF>1</ns1:CPF><ns1:CPFIntegrante>2</ns1:CPFIntegrante>"},
        CasoLinha{" LIC_REG_NAO ", "<NumAtoDesignacao>", "<ns1:NumAtoDesignacao>"},
        CasoLinha{"LIC_DISP_INEX", "<ns3:ClassificacaoEconomica>x</ns3:ClassificacaoEconomica>",
                  "<ns1:ClassificacaoEconomica>x</ns1:ClassificacaoEconomica>"},
        CasoLinha{"LIC_DISP_INEX", "<ns3:LocalizacaoObra></ns3:LocalizacaoObra><ns3:TipoObraServicoEng>",
                  "<ns1:LocalizacaoObra></ns1:LocalizacaoObra><ns1:TipoObraServicoEng>"},
        CasoLinha{"LIC_DISP_INEX", "<PublicacaoCredenciamento/><PublicacaoCredenciamento>",
                  "<PublicacaoCredenciamento/><ns3:PublicacaoCredenciamento>"},
        CasoLinha{"", "<CPF>1</CPF>", "<CPF>1</CPF>"},
        // closing-month suffixes
        CasoLinha{"_13", "<BalanceteContabilGeral><ContasCorrentes>", "<BalanceteContabilGeral_13><ContasCorrentes>"},
        CasoLinha{"_13", "</DetalheMovimentoMensal>", "</DetalheMovimentoMensal_13>"},
        CasoLinha{"_14", "<EmissaoEmpenho>1</EmissaoEmpenho>", "<EmissaoEmpenho_14>1</EmissaoEmpenho_14>"},
        CasoLinha{"_14", "<ContasCorrentes/><ContasCorrentes>", "<ContasCorrentes_14/><ContasCorrentes_14>"},
        CasoLinha{" ", "<BalanceteContabilGeral>", "<BalanceteContabilGeral>"},  // a blank tag is no tag
        CasoLinha{" _13", "<BalanceteContabilGeral>", "<BalanceteContabilGeral _13>"},  // the tag as given
        // a rule applies to what the rules before it made of the line
        CasoLinha{"_14", R"(<Balancete xmlns=""ContabilGeral>)", "<BalanceteContabilGeral_14>"},
        CasoLinha{"_14", R"(<ContasCorrentes xmlns="">)", "<ContasCorrentes_14>"},
        CasoLinha{"LIC_X", R"(<CPF xmlns="">1</CPF>)", "<ns1:CPF>1</ns1:CPF>"},
        CasoLinha{"_14", "<AlteracaoDotacaoOrcamentaria></AlteracaoDotacaoOrcamentaria><DotacaoOrcamentaria/>",
                  "<AlteracaoDotacaoOrcamentaria_14></AlteracaoDotacaoOrcamentaria_14><DotacaoOrcamentaria/>"},
        CasoLinha{"_14", "<AntecipacaoReceitaOrcamentaria>", "<AntecipacaoReceitaOrcamentaria_14>"},
        CasoLinha{"LIC_REG_SIM", "<BalanceteContabilGeral>", "<BalanceteContabilGeralLIC_REG_SIM>"},
        // a rule's text at the very start or end of the line, after a part of it seen alone, or cut short by
        // either end
        CasoLinha{"_13", "<a>DetalheMovimentoMensal", "<a>DetalheMovimentoMensal_13"},
        CasoLinha{"_13", "DetalheMovimentoMensal</a>", "DetalheMovimentoMensal_13</a>"},
        CasoLinha{"_13", "<a>D DetalheMovimentoMensa", "<a>D DetalheMovimentoMensa"},
        CasoLinha{"", R"(<a  xmlns="">)", "<a >"},
        CasoLinha{"", R"(<a xmlns=")", R"(<a xmlns=")"},
        CasoLinha{"", R"(?xml version="1.0"?>)", R"(?xml version="1.0"?>)"},
        CasoLinha{"", R"(<? <?xml version="1.0"?>)", R"(<? <?xml version="1.0" encoding="ISO-8859-1"?>)"},
        CasoLinha{"", R"(xmlns=""> <b xmlns="">)", R"(xmlns=""> <b>)"},
        // a decimal comma with and without rule texts in the same line: the comma alone, or every rule as well
        CasoLinha{"LIC_DISP_INEX", "<Valor>1,5</Valor><e>Rua X,12</e>", "<Valor>1.5</Valor><e>Rua X,12</e>"},
        CasoLinha{"LIC_DISP_INEX", "<CPF>1,5</CPF>", "<ns1:CPF>1.5</ns1:CPF>"},
        CasoLinha{"LIC_REG_NAO", "<v>-0,25</v><NumAtoDesignacao>7,0</NumAtoDesignacao>",
                  "<v>-0.25</v><ns1:NumAtoDesignacao>7.0</ns1:NumAtoDesignacao>"},
        CasoLinha{"_14", "<EmissaoEmpenho>2,50</EmissaoEmpenho><v>3,1</v>", "<EmissaoEmpenho_14>2.50</EmissaoEmpenho_14><v>3.1</v>"},
        CasoLinha{"_13", "<v>1,5</v>DetalheMovimentoMensal", "<v>1.5</v>DetalheMovimentoMensal_13"},
        CasoLinha{"", R"(<a xmlns="">1,5</a>)", "<a>1.5</a>"},
        CasoLinha{"", R"(<?xml version="1.0"?><v>4,5</v>)", R"(<?xml version="1.0" encoding="ISO-8859-1"?><v>4.5</v>)"},
        CasoLinha{"_14", "<e>1,2,3</e><v>9,9</v><e>12, 5</e>", "<e>1,2,3</e><v>9.9</v><e>12, 5</e>"},
        CasoLinha{"LIC_REG_SIM", "<CPFx>1,5</CPFx>", "<CPFx>1.5</CPFx>"},
        CasoLinha{"LIC_REG_SIM", "<v>1,</v>", "<v>1,</v>"},
        // several rules in one line, one of them found only after another's change
        CasoLinha{"_14", R"(<DotacaoOrcamentaria xmlns="">1,5</DotacaoOrcamentaria><Balancete xmlns=""ContabilGeral>)",
                  "<DotacaoOrcamentaria_14>1.5</DotacaoOrcamentaria_14><BalanceteContabilGeral_14>"},
        CasoLinha{"LIC_REG_NAO", "<CPF>1</CPF><CNPJ>2,5</CNPJ><ns3:LocalizacaoObra/><OutroDoc>x</OutroDoc><CPF/>",
                  "<ns1:CPF>1</ns1:CPF><ns1:CNPJ>2.5</ns1:CNPJ><ns3:LocalizacaoObra/><ns1:OutroDoc>x</ns1:OutroDoc><CPF/>"}));

TEST(SalvaArquivoXML, EscritaQueFalhaPreservaOArquivoAnterior) {
    PastaTemporaria pasta;
    const fs::path arquivo = pasta.Caminho() / "DOC.XML";
    // Gives the failures below an earlier file to preserve; its bytes are read back for comparison
    // after each of them.
    SalvaArquivoXML({"<?xml version=\"1.0\"?>", "<a>1</a>"}, arquivo, "", VersaoFixa());
    const std::string anterior = LeBytes(arquivo);
    ASSERT_FALSE(anterior.empty());

    // The temporary name is taken by a folder, so the new bytes cannot be written.
    fs::create_directory(pasta.Caminho() / "DOC.XML.tmp");
    // Counts the calls to the recent-files callback, which a failed save must not make.
    int chamadas = 0;
    OpcoesSalvaArquivoXML opcoes = VersaoFixa();
    opcoes.xmlRecentes = [&](const std::string&) { ++chamadas; };
    EXPECT_THROW(SalvaArquivoXML({"<?xml version=\"1.0\"?>", "<a>2</a>"}, arquivo, "", opcoes), ErroArquivo);
    EXPECT_EQ(LeBytes(arquivo), anterior);
    EXPECT_EQ(chamadas, 0);

    // A line that is not UTF-8 stops before anything is written.
    fs::remove(pasta.Caminho() / "DOC.XML.tmp");
    // The two bytes are "çã" in ISO-8859-1 but not valid UTF-8. The input has to be UTF-8 even
    // though the output is not, and the failure has its own exception type, apart from the file
    // errors.
    EXPECT_THROW(SalvaArquivoXML({"<a>\xE7\xE3o</a>"}, arquivo, "", opcoes), ErroCodificacao);
    EXPECT_EQ(LeBytes(arquivo), anterior);
    // The folder that held this name was removed just before, so anything found here would have
    // been left by the failed save.
    EXPECT_FALSE(fs::exists(pasta.Caminho() / "DOC.XML.tmp"));

    // A missing target folder is an error; the writer does not create it.
    EXPECT_THROW(SalvaArquivoXML({"<a/>"}, pasta.Caminho() / "naoexiste" / "X.XML", "", opcoes), ErroArquivo);
}

TEST(SalvaArquivoXML, SubstituiOArquivoERegistraNosRecentes) {
    PastaTemporaria pasta;
    const fs::path arquivo = pasta.Caminho() / "DOC.XML";
    std::vector<std::string> recentes;
    OpcoesSalvaArquivoXML opcoes = VersaoFixa();
    opcoes.xmlRecentes = [&](const std::string& a) { recentes.push_back(a); };
    // The second save to the same path replaces the file whole, so only its own line is expected
    // afterwards.
    SalvaArquivoXML({"<a>1</a>"}, arquivo, "", opcoes);
    SalvaArquivoXML({"<a>2</a>"}, arquivo, "", opcoes);
    EXPECT_EQ(LeBytes(arquivo), "<a>2</a>\r\n");
    // The callback gets the full path once for each save, the same path twice here; dropping
    // duplicates is not done before the call.
    EXPECT_EQ(recentes, (std::vector<std::string>{arquivo.string(), arquivo.string()}));
    EXPECT_FALSE(fs::exists(pasta.Caminho() / "DOC.XML.tmp"));

    // A failing recent-files list leaves the file written.
    opcoes.xmlRecentes = [](const std::string&) { throw std::runtime_error("lista"); };
    // By the time the callback runs the save counts as done, so its exception does not reach the
    // caller and does not undo the file.
    EXPECT_NO_THROW(SalvaArquivoXML({"<a>3</a>"}, arquivo, "", opcoes));
    EXPECT_EQ(LeBytes(arquivo), "<a>3</a>\r\n");
}

TEST(SalvaArquivoXML, EmDuasEtapasOArquivoSoApareceNaConclusao) {
    PastaTemporaria pasta;
    const fs::path arquivo = pasta.Caminho() / "DOC.XML";
    // With an earlier file in place, the test can tell whether preparing alone already touches it.
    SalvaArquivoXML({"<a>1</a>"}, arquivo, "", VersaoFixa());

    // Prepared, then the run stops: the earlier file stays and the temporary one goes.
    const fs::path temporario = PreparaArquivoXML({"<a>2</a>"}, arquivo, "", VersaoFixa());
    // The temporary file lies beside the target under its name plus ".tmp", so taking the final
    // name is a rename within one folder.
    EXPECT_EQ(temporario, pasta.Caminho() / "DOC.XML.tmp");
    EXPECT_EQ(LeBytes(temporario), "<a>2</a>\r\n");
    EXPECT_EQ(LeBytes(arquivo), "<a>1</a>\r\n");
    // Takes the target's path, not the temporary one, and removes only the prepared file.
    DescartaTemporario(arquivo);
    EXPECT_FALSE(fs::exists(temporario));
    EXPECT_EQ(LeBytes(arquivo), "<a>1</a>\r\n");

    // Prepared and concluded.
    int recentes = 0;
    OpcoesSalvaArquivoXML opcoes = VersaoFixa();
    opcoes.xmlRecentes = [&](const std::string&) { ++recentes; };
    // The returned path can be ignored, since ConcluiArquivoXML finds the temporary file from the
    // target's name.
    PreparaArquivoXML({"<a>3</a>"}, arquivo, "", opcoes);
    ConcluiArquivoXML(arquivo, opcoes);
    EXPECT_EQ(LeBytes(arquivo), "<a>3</a>\r\n");
    // The two steps together make a single entry in the recent files.
    EXPECT_EQ(recentes, 1);
    // The first conclusion used up the temporary file. The second has nothing to move, and it has
    // to fail without harming the file already in place.
    EXPECT_THROW(ConcluiArquivoXML(arquivo, opcoes), ErroArquivo);  // nothing prepared
    EXPECT_EQ(LeBytes(arquivo), "<a>3</a>\r\n");
}

TEST(SalvaArquivoXML, GravadorEmPedacosDaOsMesmosBytesDasLinhas) {
    // Lines with letters beyond ASCII, an empty line inside and empty lines at the end, which the document's
    // line list leaves out.
    const std::vector<std::string> linhas{R"(<?xml version="1.0"?>)", "<Doc>", "  <Nome>Ação € nº 1,5</Nome>", "",
                                          "  <Valor>-10,25</Valor>", "</Doc>"};
    // Builds the document as one text with plain line feeds; the CR LF of the file is the writer's
    // work.
    std::string texto;
    for (const auto& l : linhas) texto += l + "\n";
    texto += "\n\n";
    // The expected bytes come from the list of lines without the two empty ones at the end, which
    // the writer therefore has to hold back until it knows that no text follows.
    const std::string esperado = MontaBytesArquivoXML(linhas, "_14", "1.2.3.4");
    PastaTemporaria pasta;
    // Pieces of one byte cut every multi-byte letter, rule text and number, so the writer has to
    // carry unfinished parts from one call to the next. The euro sign, three bytes in UTF-8, is
    // cut by pieces of one or two bytes.
    for (std::size_t passo : {std::size_t{1}, std::size_t{2}, std::size_t{7}, texto.size()}) {
        SCOPED_TRACE("pedacos de " + std::to_string(passo));
        // A separate name for each size keeps the later check meaningful that nothing is there
        // before the conclusion.
        const fs::path arquivo = pasta.Caminho() / ("DOC" + std::to_string(passo) + ".XML");
        int recentes = 0;
        OpcoesSalvaArquivoXML opcoes = VersaoFixa();
        opcoes.xmlRecentes = [&](const std::string&) { ++recentes; };
        TGravadorArquivoXML gravador(arquivo, "_14", opcoes);
        // substr stops at the end of the text, so the last piece may be shorter.
        for (std::size_t i = 0; i < texto.size(); i += passo) gravador.Escreve(std::string_view(texto).substr(i, passo));
        EXPECT_FALSE(fs::exists(arquivo));
        gravador.Conclui();
        EXPECT_EQ(LeBytes(arquivo), esperado);
        EXPECT_EQ(recentes, 1);
        EXPECT_FALSE(fs::exists(pasta.Caminho() / (arquivo.filename().string() + ".tmp")));
    }
}

// Past the banner, pieces of whole lines are the writers' usual case (a finished item's text): whatever the
// piece holds (a rule's text in any of its lines or across two, a decimal comma, letters beyond ASCII, an
// empty line, one at the very end, a line begun in an earlier piece), the bytes are those of the document's
// lines.
TEST(SalvaArquivoXML, GravadorComLinhasInteirasPorPedacoDaOsMesmosBytesDasLinhas) {
    struct Caso {
        const char* nome;
        std::vector<std::string> corpo;
    };
    // The bodies aim at the points where treating a piece as a whole could differ from treating
    // its lines one by one: a rule's text or a number broken by a line end must not be joined, and
    // an empty last line must not be lost when the closing tag still follows it.
    const std::vector<Caso> casos{
        {"plain", {"  <Item>", "    <Conta>821110101</Conta>", "    <Valor>10.25</Valor>", "  </Item>"}},
        {"rule text in a later line",
         {"  <Item>", "    <Conta>1</Conta>", "    <DisponibilidadeFinanceira>2</DisponibilidadeFinanceira>", "  </Item>"}},
        {"rule text across two lines", {"  <Item>Disponibilidade", "Financeira></Item>", "  <a/>"}},
        {"empty default namespace", {"  <Item>", "    <b xmlns=\"\">1</b>", "  </Item>"}},
        {"decimal comma", {"  <Item>", "    <Valor>-10,25</Valor>", "  </Item>"}},
        {"letters beyond ASCII", {"  <Item>", "    <Nome>A\xC3\xA7\xC3\xA3o \xE2\x82\xAC</Nome>", "  </Item>"}},
        {"empty line inside", {"  <Item>", "", "    <a>1</a>", "  </Item>"}},
        {"empty line last", {"  <Item>", "    <a>1</a>", ""}},
        {"decimal commas and a rule text",
         {"  <Item>", "    <Valor>-10,25</Valor>", "    <EmissaoEmpenho>1,5</EmissaoEmpenho>", "  </Item>"}},
        {"commas that stay", {"  <e>Rua X,12</e>", "  <v>1,2,3</v>", "  <v>4,5</v>"}},
        {"decimal comma cut by a line end", {"  <v>1,", "5</v>", "  <v>2", ",5</v>", "  <w>3,5</w>"}},
    };
    PastaTemporaria pasta;
    for (const Caso& c : casos) {
        // The empty family leaves the general rules alone, while "_14" adds the rules that append
        // it to names, so each body passes with and without them.
        for (const char* familia : {"", "_14"}) {
            std::vector<std::string> linhas{R"(<?xml version="1.0"?>)", "<DetalheMovimentoMensal>"};
            linhas.insert(linhas.end(), c.corpo.begin(), c.corpo.end());
            linhas.push_back("</DetalheMovimentoMensal>");
            // This proves only that both ways agree. What a rule makes of a line is fixed by the
            // cases of RegrasDaLinha.
            const std::string esperado = MontaBytesArquivoXML(linhas, familia, "1.2.3.4");
            // pieces of 1, 2 and every body line, and pieces cut inside lines
            for (const std::size_t porPedaco : {std::size_t{1}, std::size_t{2}, c.corpo.size(), std::size_t{0}}) {
                SCOPED_TRACE(std::string(c.nome) + ", family '" + familia + "', " + std::to_string(porPedaco) +
                             " lines a piece");
                const fs::path arquivo = pasta.Caminho() / "DOC.XML";
                TGravadorArquivoXML gravador(arquivo, familia, VersaoFixa());
                // The first two lines go in as a piece of their own, so each piece of the body
                // arrives after the banner's place.
                gravador.Escreve(linhas[0] + "\n" + linhas[1] + "\n");
                std::string corpo;
                // Starts at 2 because the declaration and the opening element are already written.
                for (std::size_t k = 2; k < linhas.size(); ++k) corpo += linhas[k] + "\n";
                corpo += "\n";  // an empty line at the very end, left out
                // Zero is a marker, not a size: the text is then cut every five bytes, without
                // regard to lines. The other branch hands over whole lines.
                if (porPedaco == 0) {
                    for (std::size_t i = 0; i < corpo.size(); i += 5) gravador.Escreve(std::string_view(corpo).substr(i, 5));
                } else {
                    std::string pedaco;
                    std::size_t n = 0;
                    for (std::size_t k = 2; k < linhas.size(); ++k) {
                        pedaco += linhas[k] + "\n";
                        // The empty line at the end travels in the same piece as the closing tag,
                        // the case in which a piece of whole lines ends with a line to leave out.
                        if (k + 1 == linhas.size()) pedaco += "\n";
                        // Writes the piece when it is full or when the lines run out; without the
                        // second condition a short last piece would be lost. Four body lines and
                        // the closing tag in pairs give pieces of 2, 2 and 1.
                        if (++n == porPedaco || k + 1 == linhas.size()) {
                            gravador.Escreve(pedaco);
                            pedaco.clear();
                            n = 0;
                        }
                    }
                }
                gravador.Conclui();
                // Every round writes to the same name, so each conclusion also has to replace the
                // previous round's file.
                EXPECT_EQ(LeBytes(arquivo), esperado);
            }
        }
    }
}

TEST(SalvaArquivoXML, GravadorAbandonadoOuComTextoInvalidoNaoDeixaArquivo) {
    PastaTemporaria pasta;
    const fs::path arquivo = pasta.Caminho() / "DOC.XML";
    SalvaArquivoXML({"<a>1</a>"}, arquivo, "", VersaoFixa());
    {
        // The inner block decides when the writer is destroyed, and its destructor is what has to
        // remove the temporary file.
        TGravadorArquivoXML gravador(arquivo, "", VersaoFixa());
        gravador.Escreve("<a>2</a>\n");
        // Prepara completes the temporary file but does not hand it over, so without Conclui it
        // still belongs to the writer.
        gravador.Prepara();
        EXPECT_TRUE(fs::exists(pasta.Caminho() / "DOC.XML.tmp"));
    }  // a cancelled run: never concluded
    EXPECT_FALSE(fs::exists(pasta.Caminho() / "DOC.XML.tmp"));
    EXPECT_EQ(LeBytes(arquivo), "<a>1</a>\r\n");
    {
        TGravadorArquivoXML gravador(arquivo, "", VersaoFixa());
        // The encoding error comes out of Escreve itself, so the caller learns of it before it
        // tries to conclude.
        EXPECT_THROW(gravador.Escreve("<a>\xE7\xE3o</a>\n"), ErroCodificacao);
    }
    EXPECT_FALSE(fs::exists(pasta.Caminho() / "DOC.XML.tmp"));
    EXPECT_EQ(LeBytes(arquivo), "<a>1</a>\r\n");
    // A missing folder is noticed already in the constructor, before any text is written.
    EXPECT_THROW(TGravadorArquivoXML(pasta.Caminho() / "naoexiste" / "X.XML", "", VersaoFixa()), ErroArquivo);
}

// A run's files: undone, the folder is as it was (a new file gone, a replaced and a removed one back);
// confirmed, or ended without a word, the run's files stay and nothing of the earlier ones is left aside.
TEST(SalvaArquivoXML, ArquivosDaExecucaoDesfeitosOuConfirmados) {
    // Both ends go through the same steps. In the second round nothing is called at the end:
    // leaving the block is what confirms the run.
    for (const bool desfaz : {true, false}) {
        SCOPED_TRACE(desfaz ? "desfeita" : "confirmada");
        PastaTemporaria pasta;
        const fs::path novo = pasta.Caminho() / "NOVO.XML", trocado = pasta.Caminho() / "TROCADO.XML",
                       removido = pasta.Caminho() / "REMOVIDO.XML", fora = pasta.Caminho() / "FORA.XML";
        // Both files are written before the run opens, so they count as the earlier state that an
        // undo has to bring back.
        GravaArquivoAtomico(trocado, "antes");
        GravaArquivoAtomico(removido, "antes");
        {
            TArquivosDaExecucao arquivos;
            // The open run is reachable without being passed along, which is how the save and
            // write functions below, called without it, take part in it.
            EXPECT_EQ(TArquivosDaExecucao::Aberta(), &arquivos);
            SalvaArquivoXML({R"(<a xmlns="">1</a>)"}, novo, "", VersaoFixa());
            GravaArquivoAtomico(trocado, "primeira");
            GravaArquivoAtomico(trocado, "segunda");  // twice in the run: the earlier file is the one before it
            std::error_code ec;
            // Within a run the removed file's content has to be kept somewhere until the run ends,
            // or the undo below could not bring it back.
            EXPECT_TRUE(RemoveArquivoDaExecucao(removido, ec));
            EXPECT_FALSE(fs::exists(removido));
            if (desfaz) arquivos.Desfaz();
        }
        // The destructor closes the run. Had it stayed registered, the writes at the end of the
        // loop would still count as part of it.
        EXPECT_EQ(TArquivosDaExecucao::Aberta(), nullptr);
        EXPECT_EQ(fs::exists(novo), !desfaz);
        // After the undo the content is "antes", not "primeira": the second write must not replace
        // the copy kept at the first.
        EXPECT_EQ(LeBytes(trocado), desfaz ? "antes" : "segunda");
        EXPECT_EQ(fs::exists(removido), desfaz);
        if (desfaz) {
            EXPECT_EQ(LeBytes(removido), "antes");
        }
        std::vector<std::string> nomes;
        for (const auto& e : fs::directory_iterator(pasta.Caminho())) nomes.push_back(e.path().filename().string());
        // A directory iterator gives no fixed order, so the names are sorted before the
        // comparison. Comparing the whole listing also exposes any copy or temporary file left in
        // the folder.
        std::sort(nomes.begin(), nomes.end());
        const std::vector<std::string> esperados =
            desfaz ? std::vector<std::string>{"REMOVIDO.XML", "TROCADO.XML"} : std::vector<std::string>{"NOVO.XML", "TROCADO.XML"};
        EXPECT_EQ(nomes, esperados);
        // outside a run a file is just written
        GravaArquivoAtomico(fora, "x");
        std::error_code ec;
        // With no run open there is nothing to undo later, and the file simply goes.
        EXPECT_TRUE(RemoveArquivoDaExecucao(fora, ec));
        EXPECT_FALSE(fs::exists(fora));
    }
}


// A run that publishes at its end: while it builds, the folder keeps its earlier files and only temporary ones
// appear; published, every file is in place at once (an older name removed, the recent-files list told); ended
// or undone before that, the folder is as it was. A rename that fails puts back what was already done.
TEST(SalvaArquivoXML, ArquivosDaExecucaoPublicadosNoFim) {
    // The five ends of a run: published, undone before publication, left without a word, published
    // and then undone, and stopped by a rename that fails. Only the first is to leave the new
    // files in place.
    enum class Fim { Publica, Desfaz, Abandona, PublicaEDesfaz, FalhaNaPublicacao };
    for (const Fim fim : {Fim::Publica, Fim::Desfaz, Fim::Abandona, Fim::PublicaEDesfaz, Fim::FalhaNaPublicacao}) {
        // An enum class does not convert to a number by itself, so the trace shows the position in
        // the list, starting at 0.
        SCOPED_TRACE(static_cast<int>(fim));
        PastaTemporaria pasta;
        const fs::path novo = pasta.Caminho() / "NOVO.XML", trocado = pasta.Caminho() / "TROCADO.XML",
                       removido = pasta.Caminho() / "REMOVIDO.XML", abandonado = pasta.Caminho() / "VELHO.XML.tmp";
        GravaArquivoAtomico(trocado, "antes");
        GravaArquivoAtomico(removido, "antes");
        GravaArquivoAtomico(abandonado, "de uma execução interrompida");
        // Clears what an interrupted run left behind. It is called before the run opens, when the
        // run has no temporary files of its own in the folder yet.
        RemoveTemporariosAbandonados(pasta.Caminho());
        EXPECT_FALSE(fs::exists(abandonado));
        std::vector<std::string> recentes;
        OpcoesSalvaArquivoXML opcoes = VersaoFixa();
        opcoes.xmlRecentes = [&](const std::string& a) { recentes.push_back(a); };
        int marcas = 0;
        {
            // The argument true makes the run hold everything back until Publica. In this mode
            // leaving the block without publishing discards the work, whereas a run without the
            // argument keeps it.
            TArquivosDaExecucao arquivos(true);
            SalvaArquivoXML({"<a>1</a>"}, novo, "", opcoes);
            {
                // Inside such a run Conclui passes the temporary file on to the run. The writer is
                // destroyed at the end of this block, before any publication, and the file has to
                // outlive it.
                TGravadorArquivoXML gravador(trocado, "", opcoes);
                gravador.Linha("<a>2</a>");
                gravador.Conclui();
            }
            std::error_code ec;
            // The answer is already true although the removal is only noted; the file is still
            // there a few lines below.
            EXPECT_TRUE(RemoveArquivoDaExecucao(removido, ec));
            // Hands the run a function to be called later with a transaction. It is not called
            // here, nor by Publica, as the count at the end shows.
            arquivos.AdiaMarcas([&](db::Transaction&) { ++marcas; });
            // nothing in place yet
            EXPECT_FALSE(fs::exists(novo));
            EXPECT_EQ(LeBytes(trocado), "antes");
            EXPECT_TRUE(fs::exists(removido));
            EXPECT_TRUE(fs::exists(pasta.Caminho() / "NOVO.XML.tmp"));
            EXPECT_TRUE(recentes.empty());
            // The list holds the final paths in the order of the saves, not the temporary names,
            // and the pending removal is not in it.
            EXPECT_EQ(arquivos.Adiados(), (std::vector<fs::path>{novo, trocado}));
            // Takes away the temporary file of the second target, so its rename has nothing to
            // move. NOVO.XML stands before it in the list, and it must not be left in place after
            // the failure.
            if (fim == Fim::FalhaNaPublicacao) fs::remove(pasta.Caminho() / "TROCADO.XML.tmp");
            if (fim == Fim::Publica || fim == Fim::PublicaEDesfaz) arquivos.Publica();
            if (fim == Fim::FalhaNaPublicacao) {
                EXPECT_THROW(arquivos.Publica(), ErroArquivo);
            }
            if (fim == Fim::Publica) {
                EXPECT_FALSE(fs::exists(removido));
            }
            // Undoing has to work after publication too, so the replaced and removed files must
            // still be available until the run ends.
            if (fim == Fim::Desfaz || fim == Fim::PublicaEDesfaz) arquivos.Desfaz();
        }
        EXPECT_EQ(marcas, 0);  // the owner writes them, in its transaction
        // Published and then undone counts as not published: the folder has to look as it did
        // before the run.
        const bool publicado = fim == Fim::Publica;
        std::vector<std::string> nomes;
        for (const auto& e : fs::directory_iterator(pasta.Caminho())) nomes.push_back(e.path().filename().string());
        std::sort(nomes.begin(), nomes.end());
        const std::vector<std::string> esperados = publicado ? std::vector<std::string>{"NOVO.XML", "TROCADO.XML"}
                                                             : std::vector<std::string>{"REMOVIDO.XML", "TROCADO.XML"};
        EXPECT_EQ(nomes, esperados);
        // Looks at how the content begins: "antes" has to be there in every case except the
        // published one.
        EXPECT_EQ(LeBytes(trocado).find("antes") == 0, !publicado);
        if (publicado) {
            // Publication reports the files to the recent list in the order in which they were
            // saved, not in the order of their renames or removals.
            EXPECT_EQ(recentes, (std::vector<std::string>{novo.string(), trocado.string()}));
        }
        // The case of publication followed by undo is left out on purpose: there publication came
        // first, and the test does not settle what the list holds afterwards.
        if (fim == Fim::Desfaz || fim == Fim::Abandona || fim == Fim::FalhaNaPublicacao) {
            EXPECT_TRUE(recentes.empty());
        }
    }
}

}  // namespace
}  // namespace qvor::shell
