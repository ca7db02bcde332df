// Lookups of the modality, legal-basis and publication-vehicle lists.
#include <gtest/gtest.h>

#include "MURAVE/Fase4/Enums/AmparoLegal.h"
#include "MURAVE/Fase4/Enums/ModalidadeContratacao.h"
#include "MURAVE/Fase4/Enums/VeiculoComunicacao.h"

namespace {

using namespace qvor::murave::fase4::enums;
using M = TModalidadeContratacao;
using Palavras = std::vector<std::string>;

// Search results are compared as plain numbers, so the tables below can write 0 for a text that
// identifies no row.
int Amparo(std::string_view texto) { return static_cast<int>(IdentificarAmparoLegal(texto)); }

TEST(ModalidadeContratacao, LinhasValoresForaDaListaEBuscaPeloCodigo) {
    // This modality has a court code but no portal code: IdPNCP 0 goes together with PermitePNCP
    // false, and 0 must not be read as a portal code.
    const auto i16 = ModalidadeContratacaoInfo(M::ConcorrenciaEletronicaInternacional);
    EXPECT_EQ(i16.IdMurave, 16);
    EXPECT_EQ(i16.IdPNCP, 0);
    EXPECT_FALSE(i16.PermitePNCP);
    EXPECT_EQ(i16.Descricao, "Concorrência - Eletrônica Internacional");
    const auto i8 = ModalidadeContratacaoInfo(M::DispensaLicitacao);
    EXPECT_EQ(i8.IdPNCP, 8);
    EXPECT_TRUE(i8.PermitePNCP);
    // The list runs from 1 to 19 and from 997 to 999, so 20 and 996 sit at the edges of the gap
    // and 1000 just past the end. Such a value gives an empty row instead of an error, so a caller
    // has to look at IdMurave to notice it.
    for (int fora : {0, 20, 996, 1000, -1}) {
        const auto i = ModalidadeContratacaoInfo(static_cast<M>(fora));
        EXPECT_EQ(i.IdMurave, 0);
        EXPECT_EQ(i.IdPNCP, 0);
        EXPECT_EQ(i.Descricao, "");
        EXPECT_FALSE(i.PermitePNCP);
    }
    EXPECT_EQ(ModalidadePorIdMurave(998), M::Convite);
    EXPECT_EQ(ModalidadePorIdMurave(20), M::Nenhuma);
    EXPECT_EQ(ModalidadePorIdMurave(1000), M::Nenhuma);
    // The codes tried here sit mostly at the ends of the two ranges, and each must come back as
    // the enum value with the same number.
    for (int v : {1, 9, 15, 19, 997, 999}) EXPECT_EQ(static_cast<int>(ModalidadePorIdMurave(v)), v);
}

// Every modality of the court: value, court code, portal code, name and whether the portal has it.
TEST(ModalidadeContratacao, CadaLinha) {
    // The number in valor goes in as the enum value and idMurave is read back as the court code;
    // they agree in each row. A row with permitePncp false carries idPncp 0, a pairing that a new
    // row has to keep.
    struct Linha { int valor, idMurave, idPncp; const char* descricao; bool permitePncp; };
    const std::vector<Linha> linhas = {
        {1, 1, 1, "Leilão - Eletrônico", true},
        {2, 2, 2, "Diálogo Competitivo", true},
        {3, 3, 3, "Concurso", true},
        {4, 4, 4, "Concorrência - Eletrônica", true},
        {5, 5, 5, "Concorrência - Presencial", true},
        {6, 6, 6, "Pregão - Eletrônico", true},
        {7, 7, 7, "Pregão - Presencial", true},
        {8, 8, 8, "Dispensa de Licitação", true},
        {9, 9, 9, "Inexigibilidade", true},
        {10, 10, 10, "Manifestação de Interesse", true},
        {11, 11, 11, "Pré-Qualificação", true},
        {12, 12, 12, "Credenciamento", true},
        {13, 13, 13, "Leilão - Presencial", true},
        {14, 14, 14, "Inaplicabilidade da Licitação", true},
        {15, 15, 0, "Chamada pública", false},
        {16, 16, 0, "Concorrência - Eletrônica Internacional", false},
        {17, 17, 0, "Concorrência - Presencial Internacional", false},
        {18, 18, 0, "Pregão - Eletrônico Internacional", false},
        {19, 19, 0, "Pregão - Presencial Internacional", false},
        {997, 997, 0, "Regime Diferenciado de Contratação (RDC)", false},
        {998, 998, 0, "Convite", false},
        {999, 999, 0, "Tomada de Preços", false},
    };
    for (const auto& l : linhas) {
        const auto i = ModalidadeContratacaoInfo(static_cast<M>(l.valor));
        EXPECT_EQ(i.IdMurave, l.idMurave) << l.valor;
        EXPECT_EQ(i.IdPNCP, l.idPncp) << l.valor;
        // The expected name is a char pointer, so this compares content only while the returned
        // Descricao is a string class. With pointers on both sides EXPECT_EQ would compare
        // addresses.
        EXPECT_EQ(i.Descricao, l.descricao) << l.valor;
        EXPECT_EQ(i.PermitePNCP, l.permitePncp) << l.valor;
    }
}

// Names are joined with a comma and a space in the order given. A value without a row adds an
// empty name but keeps its separator, which is why 20 in the middle yields "Concurso, , Convite".
TEST(ModalidadeContratacao, DescricaoDeVariasModalidades) {
    EXPECT_EQ(DescricaoModalidades({M::PregaoEletronico, M::PregaoPresencial}), "Pregão - Eletrônico, Pregão - Presencial");
    EXPECT_EQ(DescricaoModalidades({}), "");
    EXPECT_EQ(DescricaoModalidades({M::Concurso, static_cast<M>(20), M::Convite}), "Concurso, , Convite");
}

TEST(AmparoLegal, LinhasEValoresSemLinha) {
    // Row 195 exists but has no court code, which it shows with -1 and an empty list of
    // modalities. That differs from the 0 of a value without a row, so the two must not be merged
    // into one test for "missing".
    const auto i195 = AmparoLegalInfo(TAmparoLegal{195});
    EXPECT_EQ(i195.IdMurave, -1);
    EXPECT_TRUE(i195.ModalidadesPermitidas.empty());
    EXPECT_EQ(i195.ArtigoInciso, "Lei 14.133/2021, Art. 86, §2º");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and the rest of the sentence may change freely.
    EXPECT_EQ(i195.Descricao.rfind("O artigo 86, §2º, da Lei nº 14.133/2021 ainda não consta", 0), 0u);
    for (int sem : {109, 113, 206, 0, -5}) {
        const auto i = AmparoLegalInfo(TAmparoLegal{sem});
        EXPECT_EQ(i.IdMurave, 0) << sem;
        EXPECT_EQ(i.ArtigoInciso, "");
        EXPECT_EQ(i.Descricao, "");
        EXPECT_TRUE(i.ModalidadesPermitidas.empty());
    }
    const auto i6 = AmparoLegalInfo(TAmparoLegal{6});
    EXPECT_EQ(i6.ArtigoInciso, "Lei 14.133/2021, Art. 74, caput");
    // The court code is not the enum value here: 6 maps to 50 and 20 maps to 19. Casting one to
    // the other would pick a wrong legal basis.
    EXPECT_EQ(i6.IdMurave, 50);
    EXPECT_EQ(i6.ModalidadesPermitidas, std::vector<M>{M::DispensaLicitacao});
    // The parentheses around the expected vector keep the macro from splitting it at the commas
    // inside the braces. Vector equality also checks order, so the modalities must stay in this
    // sequence.
    EXPECT_EQ(AmparoLegalInfo(TAmparoLegal{191}).ModalidadesPermitidas,
              (std::vector<M>{M::LeilaoEletronico, M::ConcorrenciaEletronica, M::ConcorrenciaPresencial,
                              M::DispensaLicitacao, M::Inexigibilidade, M::LeilaoPresencial}));
    EXPECT_EQ(AmparoLegalInfo(TAmparoLegal{20}).IdMurave, 19);
}

TEST(AmparoLegal, PorArtigoIncisoIgnoraSoACaixaAscii) {
    EXPECT_EQ(AmparoLegalPorArtigoInciso("lei 14.133/2021, art. 75, ii"), TAmparoLegal{20});
    EXPECT_EQ(AmparoLegalPorArtigoInciso("Lei 14.133/2021, Art. 75, II"), TAmparoLegal{20});
    EXPECT_EQ(AmparoLegalPorArtigoInciso("LEI 8666/1993, ART. 17,§2"), TAmparoLegal{193});
    // Accented letters are compared as they are: a capital É does not match é.
    EXPECT_EQ(AmparoLegalPorArtigoInciso("Lei 14.981/2024, art. 2º, I (Calamidade pública)"), TAmparoLegal{196});
    EXPECT_EQ(AmparoLegalPorArtigoInciso("LEI 14.981/2024, ART. 2º, I (CALAMIDADE PúBLICA)"), TAmparoLegal{196});
    EXPECT_EQ(AmparoLegalPorArtigoInciso("LEI 14.981/2024, ART. 2º, I (CALAMIDADE PÚBLICA)"), TAmparoLegal::Nenhum);
    // The text is not trimmed: one leading blank is enough to miss row 20, which the same text
    // without it finds above.
    EXPECT_EQ(AmparoLegalPorArtigoInciso(" Lei 14.133/2021, Art. 75, II"), TAmparoLegal::Nenhum);
    // A value without a row has no article text to match.
    EXPECT_EQ(AmparoLegalPorArtigoInciso(""), TAmparoLegal::Nenhum);
}

TEST(AmparoLegal, PalavrasDeUmTexto) {
    // The text is upper-cased and split, LEI and ART are dropped, and so is the year 2021. The dot
    // in 14.133 is removed before splitting, so the law number stays one word; otherwise it would
    // give 14 and 133.
    EXPECT_EQ(PalavrasAmparoLegal("Lei 14.133/2021, Art. 75, IV, m"), (Palavras{"14133", "75", "IV", "M"}));
    // A two-digit year is kept: 93 stays a word here, while 2021 and 2016 in the neighbouring
    // texts disappear.
    EXPECT_EQ(PalavrasAmparoLegal("Lei 8.666/93, art. 24, inciso II"), (Palavras{"8666", "93", "24", "II"}));
    EXPECT_EQ(PalavrasAmparoLegal("lei 13.303/2016 (art. 29 - I) §2º nº 10.520 14.284"),
              (Palavras{"13303", "29", "I", "2", "10520", "14284"}));
    // Accents stay (alínea is not the ignored ALINEA); repetitions are kept; other numbers split at the dot.
    EXPECT_EQ(PalavrasAmparoLegal("alínea a, alínea a, 9.636"), (Palavras{"ALÍNEA", "A", "ALÍNEA", "A", "9", "636"}));
    EXPECT_EQ(PalavrasAmparoLegal("Lei do Artigo, inciso E parágrafo"), (Palavras{"PARÁGRAFO"}));
    EXPECT_TRUE(PalavrasAmparoLegal("  ").empty());
    // PalavraIgnorada compares exactly, so a word has to be upper-cased before it is asked about:
    // CAPUT is ignored and caput is not. The empty word counts as ignored, in line with a blank
    // text giving no words.
    EXPECT_TRUE(PalavraIgnorada(""));
    EXPECT_TRUE(PalavraIgnorada("CAPUT"));
    EXPECT_FALSE(PalavraIgnorada("caput"));
    EXPECT_FALSE(PalavraIgnorada("ALÍNEA"));
    // The first list is searched for the words of the second. An empty second list answers false;
    // if it answered true, a text with no usable words would match everything. Repeats are not
    // counted, so one B satisfies two.
    EXPECT_FALSE(ContemTodasPalavras({"A", "B"}, {}));
    EXPECT_TRUE(ContemTodasPalavras({"A", "B"}, {"B", "A", "B"}));
    EXPECT_FALSE(ContemTodasPalavras({"A", "B"}, {"a"}));
}

TEST(AmparoLegal, IdentificarPorCodigoEPelasPalavras) {
    struct Caso {
        const char* texto;
        int valor;
    };
    // A code is tried before the words, with case and blanks ignored. In "Lei 14.133/2021, Art.
    // 74, I" the words are 14133, 74 and I; row 6 needs only 14133 and 74 because its caput is
    // ignored, so it matches. The order of the rows therefore affects the first pass, while the
    // second accepts a row only if no other one fits.
    const Caso casos[] = {
        {"a75 iv m", 35},
        {"A75IV,", 35},
        {"A75 XVIII", 49},
        {"A75XIX", 0},  // no code: the word search finds nothing
        {"A86", 195},
        {"a86 qualquer coisa", 195},
        {"A24 II", 164},
        {"A25III", 162},
        {"A24XIX", 0},
        {"Chamada Publica", 151},
        {"Chamada Pública", 0},
        {"Lei 8.666/93, art. 24, inciso II", 164},  // first pass: every word of row 164 is in the text
        {"Lei 14.133/2021, Art. 74, I", 6},        // first pass: "Art. 74, caput" comes first
        {"Lei 11.947/2009, art. 21", 150},
        {"Medida Provisória nº 1.309/2025, art. 12, IV (pregão)", 203},
        {"12.850", 0},            // second pass: two rows hold both words
        {"1.221/2024 art. 2º, IV", 158},
        {"Calamidade", 0},        // second pass: several rows
        {"Sorteio", 136},         // second pass: exactly one row
        {"Lei artigo inciso caput", 0},
        {"", 0},
        {"   ", 0},
    };
    for (const auto& c : casos) EXPECT_EQ(Amparo(c.texto), c.valor) << c.texto;
}

// Every article code of articles 75, 24 and 25, written as a code, gives its row.
TEST(AmparoLegal, CadaCodigoDeArtigo) {
    // Article 24 skips some numerals, so the value cannot be computed from the numeral: V is 167
    // but VII is 168. Codes also begin with one another, as A75I does with A75II and A75IVA, so
    // taking the first code that fits as a prefix could return 19 instead of 20 or 23.
    const std::vector<std::pair<const char*, int>> codigos = {
        {"A75I", 19}, {"A75II", 20}, {"A75IIIA", 21}, {"A75IIIB", 22}, {"A75IVA", 23}, {"A75IVB", 24},
        {"A75IVC", 25}, {"A75IVD", 26}, {"A75IVE", 27}, {"A75IVF", 28}, {"A75IVG", 29}, {"A75IVH", 30},
        {"A75IVI", 31}, {"A75IVJ", 32}, {"A75IVK", 33}, {"A75IVL", 34}, {"A75IV,", 35}, {"A75IVM", 35}, {"A75V", 36},
        {"A75VI", 37}, {"A75VII", 38}, {"A75VIII", 39}, {"A75IX", 40}, {"A75X", 41}, {"A75XI", 42}, {"A75XII", 43},
        {"A75XIII", 44}, {"A75XIV", 45}, {"A75XV", 46}, {"A75XVI", 47}, {"A75XVII", 48}, {"A75XVIII", 49},
        {"A24I", 163}, {"A24II", 164}, {"A24III", 165}, {"A24IV", 166}, {"A24V", 167}, {"A24VII", 168},
        {"A24VIII", 169}, {"A24X", 170}, {"A24XI", 171}, {"A24XII", 172}, {"A24XIII", 173}, {"A24XIV", 174},
        {"A24XV", 175}, {"A24XVI", 176}, {"A24XVII", 177}, {"A24XVIII", 178}, {"A24XX", 179}, {"A24XXI", 180},
        {"A24XXII", 181}, {"A24XXIII", 182}, {"A24XXIV", 183}, {"A24XXV", 184}, {"A24XXVI", 185}, {"A24XXVII", 186},
        {"A24XXX", 187}, {"A24XXXI", 188}, {"A24XXXII", 189}, {"A24XXXIII", 190}, {"A25I", 160}, {"A25II", 161},
        {"A25III", 162}};
    // The 63 codes cover 62 rows, since "A75IV," and A75IVM both give 35. The assertion stops the
    // test if an entry is lost in an edit, which the loop alone would not notice.
    ASSERT_EQ(codigos.size(), 63u);
    for (const auto& [codigo, valor] : codigos) EXPECT_EQ(Amparo(codigo), valor) << codigo;
}

TEST(VeiculoComunicacao, LinhasENomes) {
    EXPECT_EQ(VeiculoComunicacaoInfo(TVeiculoComunicacao::Outros).descricao, "Outros");
    EXPECT_EQ(VeiculoComunicacaoInfo(TVeiculoComunicacao{5}).descricao, "Portal Nacional de Compras Públicas");
    for (int fora : {0, 11, -1}) {
        EXPECT_EQ(VeiculoComunicacaoInfo(TVeiculoComunicacao{fora}).id, 0);
        EXPECT_EQ(VeiculoComunicacaoInfo(TVeiculoComunicacao{fora}).descricao, "");
    }
    struct Caso {
        const char* texto;
        int valor;
    };
    // Several wordings lead to one vehicle, such as two kinds of "quadro" giving 8, but the
    // abbreviation PNCP is not among them. Only ASCII case is folded, so á matches and Á does not.
    // Text after a known name matters: adding "regional/municipal" moves the newspaper from 6 to
    // 7.
    const Caso casos[] = {
        {"jornal regional", 7},
        {"PNCP", 0},
        {"diário oficial da união", 3},
        {"DIáRIO OFICIAL DO ESTADO", 2},
        {"DIÁRIO OFICIAL DO ESTADO", 0},
        {"quadro ou mural de acesso público", 8},
        {"Quadro de aviso", 8},
        {"JORNAL DE GRANDE CIRCULAçãO", 6},
        {"jornal de grande circulação regional/municipal", 7},
        {"outros", 10},
        {"", 0},
    };
    for (const auto& c : casos) EXPECT_EQ(static_cast<int>(VeiculoComunicacaoPorDescricao(c.texto)), c.valor) << c.texto;
}

}  // namespace
