// The help pages of the pension screens: written into the help folder, overwriting, with their address
// in forward slashes and without a scheme; the page texts are plain ASCII and one of them a golden file.
#include "FixturePrevidencia.h"

#include <fstream>
#include <set>
#include <sstream>

namespace {

using namespace qvor;
using Previdencia = testes::FixturePrevidencia;
using PrevRegAjuda = Previdencia;

// Reads the file as bytes, with no translation of line ends, so that comparing two files is exact.
// A file that cannot be opened gives an empty text.
std::string Le(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST_F(PrevRegAjuda, HelpPageWrittenIntoTheHelpFolder) {
    const std::filesystem::path pasta = prev->PastaAjuda();
    const std::string endereco = prev->DRPA_HELP("DRPA_CPA");
    // generic_string() joins with "/" on Windows too, which is the form the returned address must
    // have.
    EXPECT_EQ(endereco, pasta.generic_string() + "/help_drpa_cpa.html");
    EXPECT_EQ(endereco.find("file:"), std::string::npos);
    EXPECT_EQ(endereco.find('\\'), std::string::npos);
    // Compared byte for byte with the stored page, so any change to the text or to the markup
    // around it needs a new golden file.
    EXPECT_EQ(Le(pasta / "help_drpa_cpa.html"), Le(std::filesystem::path(QVOR_TESTS_DIR) / "fixtures/pension/help_drpa_cpa.html"));

    // the register and the movement share one file: the second page replaces the first
    const std::string a = prev->CADDPARC_HELP("CADDPARC_QTD");
    const std::string b = prev->MOVDPARC_HELP("MOVDPARC_SLDINI");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, pasta.generic_string() + "/help_caddparc.html");
    // Read after both calls. A phrase of the first page must be gone, which would fail if the
    // second page were appended instead of replacing it.
    const std::string pagina = Le(pasta / "help_caddparc.html");
    EXPECT_NE(pagina.find("<b>Saldo Anterior (Valor Principal)</b>"), std::string::npos);
    EXPECT_EQ(pagina.find("Quantidade de Parcelas"), std::string::npos);
    EXPECT_NE(pagina.find("\"VALOR TOTAL DO NOVO PARCELAMENTO\""), std::string::npos);

    // each routine answers for its own keys only
    EXPECT_THROW(prev->DRPA_HELP("MOVDPARC_OBS"), std::invalid_argument);
    EXPECT_THROW(prev->MOVDPARC_HELP("DESCONHECIDA"), std::invalid_argument);
    // The file name does not simply follow the key: DREI_RENT is written to
    // help_drei_rentacum.html.
    EXPECT_EQ(prev->DREI_HELP("DREI_RENT"), pasta.generic_string() + "/help_drei_rentacum.html");
}

TEST_F(PrevRegAjuda, HelpPagesAreAsciiWithTheirHeadings) {
    const auto& paginas = pension::PaginasAjudaPrevidencia();
    ASSERT_EQ(paginas.size(), 34u);
    // The set drops repeated keys, so a size of 34 at the end proves that no two pages share one.
    std::set<std::string> chaves;
    for (const auto& p : paginas) {
        SCOPED_TRACE(p.chave);
        // Must stop here on null: building a std::string from a null pointer is undefined.
        ASSERT_NE(p.texto, nullptr);
        chaves.insert(p.chave);
        const std::string t = p.texto;
        // The bytes are read as unsigned because a signed char above 127 is negative and would
        // pass the comparison. Accents must therefore be written as entities, such as &aacute;.
        for (unsigned char c : t) EXPECT_LT(c, 128u);
        EXPECT_EQ(t.find('\n'), std::string::npos);
        // IMPORTA is the one page that need not open with a bold heading; rfind with position 0
        // tests the start of the text only.
        if (std::string(p.chave) != "IMPORTA") {
            EXPECT_EQ(t.rfind("<p><b>", 0), 0u);
        }
    }
    EXPECT_EQ(chaves.size(), 34u);
    struct Caso {
        const char* chave;
        const char* trecho;
    };
    const Caso casos[] = {
        {"IMPORTA", "<font color=\"#ff0000\">"},
        {"IMPORTA", "Preenchimento manual pelo usu&aacute;rio respons&aacute;vel;"},
        {"DRPA_ACO", "(somente quando houver Plano Financeiro)"},
        {"DRPA_ACODF", "D&Eacute;FICIT FINANCEIRO ( do Plano Previdenci&aacute;rio)"},
        {"CADDPARC_VLRNOVOPARC", "<font color=\"#ff0000\">(somente para novos parcelamentos firmados a partir de 2021)</font>"},
        {"MOVDPARC_MES", "<b>Per&iacute;odo de Ref&ecirc;ncia</b>"},
        {"CADDPARC_DATAVENC", "<b>Data de Vencimento da 1&ordf; Parcela estabelecida no acordo de Parcelamento</b>"},
        {"MOVDPARC_NUMEROPARCELAS", "34, 35, 36 e 37"},
    };
    for (const auto& c : casos) {
        // Stays false both when the key is missing and when its text lacks the passage, so either
        // case fails with the key and passage shown.
        bool achou = false;
        for (const auto& p : paginas)
            if (std::string(p.chave) == c.chave) achou = std::string(p.texto).find(c.trecho) != std::string::npos;
        EXPECT_TRUE(achou) << c.chave << ": " << c.trecho;
    }
}

// The help folder is placed below a regular file, so it cannot be created whatever rights the user
// running the test has.
TEST_F(PrevRegAjuda, HelpPageThatCannotBeWrittenRaises) {
    const auto arquivo = pastaAjuda / "ocupado";
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the next object is built.
    std::ofstream(arquivo) << "x";
    // Built outside the expectation: the constructor must accept the folder, and the error must
    // come only when a page is asked for.
    pension::TDMPrevidencia outro(*dm, arquivo / "paginas");
    EXPECT_ANY_THROW(outro.DRPA_HELP("DRPA_CPA"));
}

}  // namespace
