// The shape of the code lists' data files, and that the program reads them as they are written.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "MURAVE/Fase4/Enums/AmparoLegal.h"
#include "MURAVE/Fase4/Enums/DeclaracaoMeEpp.h"
#include "MURAVE/Fase4/Enums/FonteRecursos.h"
#include "MURAVE/Fase4/Enums/IndiceEconomico.h"
#include "MURAVE/Fase4/Enums/ModalidadeContratacao.h"
#include "MURAVE/Fase4/Enums/OrcamentoProposta.h"
#include "MURAVE/Fase4/Enums/ResultadoHabilitacao.h"
#include "MURAVE/Fase4/Enums/SituacaoItem.h"
#include "MURAVE/Fase4/Enums/TabelaDados.h"
#include "MURAVE/Fase4/Enums/VeiculoComunicacao.h"

namespace {

using namespace qvor::murave::fase4::enums;

// Loads one list from the source tree, checks its raw shape and returns the parsed rows for the
// tests to compare with the program's lookups. The checks are EXPECT and not ASSERT because
// gtest's fatal assertions need a function returning void; a caller that depends on the row count
// must assert it itself.
std::vector<LinhaDados> Arquivo(const std::string& nome, std::size_t campos) {
    // Binary mode keeps the bytes as stored. In text mode Windows would turn CR LF into LF, and
    // the check for '\r' below could not see the difference.
    std::ifstream f(std::string(QVOR_SOURCE_DIR) + "/src/MURAVE/Fase4/Enums/" + nome + ".tsv", std::ios::binary);
    EXPECT_TRUE(f) << nome;
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str().find('\r'), std::string::npos) << nome << ": line ends are LF";
    auto linhas = LerTabelaDados(s.str());
    for (std::size_t i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i].size(), campos) << nome << " line " << i + 1 << " starting " << linhas[i].at(0);
    return linhas;
}

// Converts a column with the same CampoInteiro that the tables' header offers, so the tests have
// no number parsing of their own.
int N(const std::string& campo) { return CampoInteiro(campo, "teste"); }

// Values of a list's file: strictly increasing, as the lookups scan them in order.
std::vector<int> Valores(const std::vector<LinhaDados>& linhas) {
    std::vector<int> r;
    for (const auto& l : linhas) {
        // The first row has no predecessor to compare with. After that each value must exceed the
        // last one, so 3, 3 fails just as 4, 3 does, and a passing list is free of duplicates as
        // well as sorted.
        if (!r.empty()) {
            EXPECT_LT(r.back(), N(l[0]));
        }
        r.push_back(N(l[0]));
    }
    return r;
}

// Expected description of legal basis 195, compared character for character. The adjacent literals
// are joined without a separator, so the space at the end of each piece is part of the text.
const std::string kDescricao195 =
    "O artigo 86, §2º, da Lei nº 14.133/2021 ainda não consta na relação oficial de leis, artigos, incisos e "
    "parágrafos disponibilizada pela MURAVE, cuja base é derivada da tabela do PNCP. Atualmente, na Nova Fase IV "
    "da MURAVE, são enviados apenas os dados referentes ao edital, enquanto as demais informações do processo "
    "licitatório permanecem sendo transmitidas pela Fase IV antiga. Dessa forma, foi disponibilizada "
    "temporariamente a seleção deste dispositivo legal para atender aos casos de adesão (\"carona\") previstos no "
    "art. 86, §2º, da Lei nº 14.133/2021. Entretanto, quando o envio completo das licitações, ajustes e demais "
    "informações for migrado integralmente para a Nova Fase IV, este dispositivo poderá ser considerado inválido "
    "até que seja oficialmente incluído na tabela disponibilizada pela MURAVE.";

TEST(DadosListasFase4, ModalidadesTemAs22LinhasComoOProgramaAsLe) {
    const auto linhas = Arquivo("ModalidadeContratacao", 5);
    ASSERT_EQ(linhas.size(), 22u);
    // Called only for the ordering checks inside it; the returned values are not needed here.
    Valores(linhas);
    for (const auto& l : linhas) {
        // Columns are value, court code, PNCP id, S or N flag, and description. The value is cast
        // straight to the enum, so this also ties the enum's numbering to the file.
        const auto info = ModalidadeContratacaoInfo(static_cast<TModalidadeContratacao>(N(l[0])));
        EXPECT_EQ(N(l[0]), N(l[1])) << "the value is the court's code";
        EXPECT_EQ(info.IdMurave, N(l[1]));
        EXPECT_EQ(info.IdPNCP, N(l[2]));
        EXPECT_TRUE(l[3] == "S" || l[3] == "N");
        EXPECT_EQ(info.PermitePNCP, l[3] == "S");
        // The flag and the PNCP id must agree: S goes with a non-zero id and N with 0. Changing
        // one column of a row without the other fails here.
        EXPECT_EQ(info.PermitePNCP, info.IdPNCP != 0);
        EXPECT_EQ(info.Descricao, l[4]);
        EXPECT_FALSE(l[4].empty());
    }
}

TEST(DadosListasFase4, AmparoLegalTem205PosicoesE203LinhasComIdsUnicos) {
    // Columns are value, court id, article, permitted modalities, description status, and
    // description.
    const auto linhas = Arquivo("AmparoLegal", 6);
    ASSERT_EQ(linhas.size(), 203u);
    const auto valores = Valores(linhas);
    std::set<int> semLinha;
    std::size_t i = 0;
    // Walks the positions 1 to 205 alongside the sorted values, and i advances only on a match. At
    // v = 109 the next value in the file is 110, so 109 is recorded as missing and 110 is still
    // there to match on the next turn. The bound on i covers a file that ends early.
    for (int v = 1; v <= 205; ++v) {
        if (i < valores.size() && valores[i] == v)
            ++i;
        else
            semLinha.insert(v);
    }
    // Two gaps in 205 positions account for the 203 rows. Closing a gap or renumbering the rows
    // after it would shift the enum values away from the file.
    EXPECT_EQ(semLinha, (std::set<int>{109, 113}));
    EXPECT_EQ(valores.front(), 1);
    EXPECT_EQ(valores.back(), 205);

    std::set<int> modalidades;
    // Taken from the other list's file so that a permitted modality can be checked as one that
    // really exists there.
    for (const auto& l : Arquivo("ModalidadeContratacao", 5)) modalidades.insert(N(l[0]));
    std::set<int> ids;
    std::set<int> dadas, vazias;
    for (const auto& l : linhas) {
        const int valor = N(l[0]);
        // insert reports false in second when the id is already in the set, which is how a
        // repeated court id is caught.
        EXPECT_TRUE(ids.insert(N(l[1])).second) << "id " << l[1] << " repeated";
        EXPECT_FALSE(l[2].empty()) << valor;
        const auto info = AmparoLegalInfo(static_cast<TAmparoLegal>(valor));
        EXPECT_EQ(info.IdMurave, N(l[1]));
        EXPECT_EQ(info.ArtigoInciso, l[2]);
        EXPECT_EQ(info.Descricao, l[5]);
        std::string lidas;
        for (auto m : info.ModalidadesPermitidas) {
            EXPECT_TRUE(modalidades.count(static_cast<int>(m))) << "row " << valor << " permits " << static_cast<int>(m);
            // Rebuilds the column's text from the parsed list, with a comma before every item but
            // the first: modalities 1 and 13 give "1,13", and no modalities give "". Comparing
            // text rather than sets also pins the order and rules out spaces in the file.
            lidas += (lidas.empty() ? "" : ",") + std::to_string(static_cast<int>(m));
        }
        EXPECT_EQ(lidas, l[3]) << valor;
        // The status tells apart two kinds of empty description, VAZIA and FALTA; DADA is the one
        // that comes with text. The program's Descricao is empty for both, so the distinction
        // exists only in the file.
        ASSERT_TRUE(l[4] == "DADA" || l[4] == "VAZIA" || l[4] == "FALTA") << valor;
        EXPECT_EQ(l[4] == "DADA", !l[5].empty()) << valor;
        if (l[4] == "DADA") dadas.insert(valor);
        if (l[4] == "VAZIA") vazias.insert(valor);
    }
    // The ids were already shown to be unique, so this only asks whether -1 is present. It is a
    // real row's id, that of value 195, and must not be treated as a marker for a missing row.
    EXPECT_EQ(ids.count(-1), 1u);
    EXPECT_EQ(dadas, (std::set<int>{1, 6, 19, 136, 195}));
    std::set<int> vaziasEsperadas{133, 151, 155};
    // Together with the three single values this makes 39 rows marked VAZIA. The range stops at
    // 194 because 195 has a description and belongs to the DADA set.
    for (int v = 159; v <= 194; ++v) vaziasEsperadas.insert(v);
    EXPECT_EQ(vazias, vaziasEsperadas);

    // The five descriptions that are given are also compared with literals, since the loop above
    // would accept a wrong text as long as the file and the program agreed on it.
    EXPECT_EQ(AmparoLegalInfo(TAmparoLegal{1}).Descricao,
              "pregão: modalidade de licitação obrigatória para aquisição de bens e serviços comuns");
    EXPECT_EQ(AmparoLegalInfo(TAmparoLegal{6}).Descricao,
              "Inexigibilidade de Licitação: Todas as formas de inexigibilidade não previstas no art. 74");
    EXPECT_EQ(AmparoLegalInfo(TAmparoLegal{19}).Descricao,
              "Dispensa de Licitação: para contratação que envolva valores inferiores a R$ 100.000,00 (cem mil "
              "reais), no caso de obras e serviços de engenharia ou de serviços de manutenção de veículos automotores");
    EXPECT_EQ(AmparoLegalInfo(TAmparoLegal{136}).Descricao, "Critério de desempate: Realização de sorteio.");
    EXPECT_EQ(AmparoLegalInfo(TAmparoLegal{195}).Descricao, kDescricao195);
}

// Every row of the legal bases as the court publishes it: value, court id, article and permitted modalities.
TEST(DadosListasFase4, AmparoLegalLinhaALinha) {
    // Value and id are separate numberings: value 6 has court id 50, and value 7 has id 6. The
    // modalities are kept as the comma-separated text of the file, so they can be compared without
    // parsing.
    struct Linha { int valor, id; const char* artigo; const char* modalidades; };
    // Written out in full and compared without opening the data file, so an accidental edit to the
    // file is noticed even though the program would read it faithfully. An intended change has to
    // be made in both places. Values 109 and 113 are skipped, and an empty last column means that
    // no modality is listed.
    const std::vector<Linha> esperadas = {
        {1, 1, "Lei 14.133/2021, Art. 28, I", "6,7"},
        {2, 2, "Lei 14.133/2021, Art. 28, II", "4,5"},
        {3, 3, "Lei 14.133/2021, Art. 28, III", "3"},
        {4, 4, "Lei 14.133/2021, Art. 28, IV", "1,13"},
        {5, 5, "Lei 14.133/2021, Art. 28, V", "2"},
        {6, 50, "Lei 14.133/2021, Art. 74, caput", "8"},
        {7, 6, "Lei 14.133/2021, Art. 74, I", "9"},
        {8, 7, "Lei 14.133/2021, Art. 74, II", "9"},
        {9, 8, "Lei 14.133/2021, Art. 74, III, a", "9"},
        {10, 9, "Lei 14.133/2021, Art. 74, III, b", "9"},
        {11, 10, "Lei 14.133/2021, Art. 74, III, c", "9"},
        {12, 11, "Lei 14.133/2021, Art. 74, III, d", "9"},
        {13, 12, "Lei 14.133/2021, Art. 74, III, e", "9"},
        {14, 13, "Lei 14.133/2021, Art. 74, III, f", "9"},
        {15, 14, "Lei 14.133/2021, Art. 74, III, g", "9"},
        {16, 15, "Lei 14.133/2021, Art. 74, III, h", "9"},
        {17, 16, "Lei 14.133/2021, Art. 74, IV", "12"},
        {18, 17, "Lei 14.133/2021, Art. 74, V", "9"},
        {19, 18, "Lei 14.133/2021, Art. 75, I", "8"},
        {20, 19, "Lei 14.133/2021, Art. 75, II", "8"},
        {21, 20, "Lei 14.133/2021, Art. 75, III, a", "8"},
        {22, 21, "Lei 14.133/2021, Art. 75, III, b", "8"},
        {23, 22, "Lei 14.133/2021, Art. 75, IV, a", "8"},
        {24, 23, "Lei 14.133/2021, Art. 75, IV, b", "8"},
        {25, 24, "Lei 14.133/2021, Art. 75, IV, c", "8"},
        {26, 25, "Lei 14.133/2021, Art. 75, IV, d", "8"},
        {27, 26, "Lei 14.133/2021, Art. 75, IV, e", "8"},
        {28, 27, "Lei 14.133/2021, Art. 75, IV, f", "8"},
        {29, 28, "Lei 14.133/2021, Art. 75, IV, g", "8"},
        {30, 29, "Lei 14.133/2021, Art. 75, IV, h", "8"},
        {31, 30, "Lei 14.133/2021, Art. 75, IV, i", "8"},
        {32, 31, "Lei 14.133/2021, Art. 75, IV, j", "8"},
        {33, 32, "Lei 14.133/2021, Art. 75, IV, k", "8"},
        {34, 33, "Lei 14.133/2021, Art. 75, IV, l", "8"},
        {35, 34, "Lei 14.133/2021, Art. 75, IV, m", "8"},
        {36, 35, "Lei 14.133/2021, Art. 75, V", "8"},
        {37, 36, "Lei 14.133/2021, Art. 75, VI", "8"},
        {38, 37, "Lei 14.133/2021, Art. 75, VII", "8"},
        {39, 38, "Lei 14.133/2021, Art. 75, VIII", "8"},
        {40, 39, "Lei 14.133/2021, Art. 75, IX", "8"},
        {41, 40, "Lei 14.133/2021, Art. 75, X", "8"},
        {42, 41, "Lei 14.133/2021, Art. 75, XI", "8"},
        {43, 42, "Lei 14.133/2021, Art. 75, XII", "8"},
        {44, 43, "Lei 14.133/2021, Art. 75, XIII", "8"},
        {45, 44, "Lei 14.133/2021, Art. 75, XIV", "8"},
        {46, 45, "Lei 14.133/2021, Art. 75, XV", "8"},
        {47, 46, "Lei 14.133/2021, Art. 75, XVI", "8"},
        {48, 60, "Lei 14.133/2021, Art. 75, XVII", "8"},
        {49, 77, "Lei 14.133/2021, Art. 75, XVIII", "8"},
        {50, 61, "Lei 14.133/2021, Art. 76, I, a", "8"},
        {51, 62, "Lei 14.133/2021, Art. 76, I, b", "8"},
        {52, 63, "Lei 14.133/2021, Art. 76, I, c", "8"},
        {53, 64, "Lei 14.133/2021, Art. 76, I, d", "8"},
        {54, 65, "Lei 14.133/2021, Art. 76, I, e", "8"},
        {55, 66, "Lei 14.133/2021, Art. 76, I, f", "8"},
        {56, 67, "Lei 14.133/2021, Art. 76, I, g", "8"},
        {57, 68, "Lei 14.133/2021, Art. 76, I, h", "8"},
        {58, 69, "Lei 14.133/2021, Art. 76, I, i", "8"},
        {59, 70, "Lei 14.133/2021, Art. 76, I, j", "8"},
        {60, 71, "Lei 14.133/2021, Art. 76, II, a", "8"},
        {61, 72, "Lei 14.133/2021, Art. 76, II, b", "8"},
        {62, 73, "Lei 14.133/2021, Art. 76, II, c", "8"},
        {63, 74, "Lei 14.133/2021, Art. 76, II, d", "8"},
        {64, 75, "Lei 14.133/2021, Art. 76, II, e", "8"},
        {65, 76, "Lei 14.133/2021, Art. 76, II, f", "8"},
        {66, 47, "Lei 14.133/2021, Art. 78, I", "12"},
        {67, 48, "Lei 14.133/2021, Art. 78, II", "11"},
        {68, 49, "Lei 14.133/2021, Art. 78, III", "10"},
        {69, 140, "Lei 14.133/2021, Art. 79, I", ""},
        {70, 141, "Lei 14.133/2021, Art. 79, II", ""},
        {71, 142, "Lei 14.133/2021, Art. 79, III", ""},
        {72, 80, "Lei 14.133/2021, Art. 1º, § 2º", ""},
        {73, 143, "Lei 14.133/2021, art. 26, §1º, II", ""},
        {74, 144, "Lei 14.133/2021, art. 26, §2º", ""},
        {75, 145, "Lei 14.133/2021, art. 60, I", ""},
        {76, 146, "Lei 14.133/2021, art. 60, §1º, I", ""},
        {77, 147, "Lei 14.133/2021, art. 60, §1º, II", ""},
        {78, 148, "Lei 14.133/2021, art. 60, outros incisos", ""},
        {79, 51, "Lei 14.284/2021, Art. 29, caput", ""},
        {80, 52, "Lei 14.284/2021, Art. 24 § 1º", ""},
        {81, 53, "Lei 14.284/2021, Art. 25 § 1º", ""},
        {82, 54, "Lei 14.284/2021, Art. 34", ""},
        {83, 55, "Lei 9.636/1998, Art. 11-C, I", ""},
        {84, 56, "Lei 9.636/1998, Art. 11-C, II", ""},
        {85, 57, "Lei 9.636/1998, Art. 24-C, I", ""},
        {86, 58, "Lei 9.636/1998, Art. 24-C, II", ""},
        {87, 59, "Lei 9.636/1998, Art. 24-C, III", ""},
        {88, 81, "Lei 13.303/2016, Art. 27, § 3º", ""},
        {89, 82, "Lei 13.303/2016, Art. 28, § 3º, I", ""},
        {90, 83, "Lei 13.303/2016, Art. 28, § 3º, II", ""},
        {91, 84, "Lei 13.303/2016, Art. 29, I", "8"},
        {92, 85, "Lei 13.303/2016, Art. 29, II", "8"},
        {93, 86, "Lei 13.303/2016, Art. 29, III", "8"},
        {94, 87, "Lei 13.303/2016, Art. 29, IV", "8"},
        {95, 88, "Lei 13.303/2016, Art. 29, V", "8"},
        {96, 89, "Lei 13.303/2016, Art. 29, VI", "8"},
        {97, 90, "Lei 13.303/2016, Art. 29, VII", "8"},
        {98, 91, "Lei 13.303/2016, Art. 29, VIII", "8"},
        {99, 92, "Lei 13.303/2016, Art. 29, IX", "8"},
        {100, 93, "Lei 13.303/2016, Art. 29, X", "8"},
        {101, 94, "Lei 13.303/2016, Art. 29, XI", "8"},
        {102, 95, "Lei 13.303/2016, Art. 29, XII", "8"},
        {103, 96, "Lei 13.303/2016, Art. 29, XIII", "8"},
        {104, 97, "Lei 13.303/2016, Art. 29, XIV", "8"},
        {105, 98, "Lei 13.303/2016, Art. 29, XV", "8"},
        {106, 99, "Lei 13.303/2016, Art. 29, XVI", "8"},
        {107, 100, "Lei 13.303/2016, Art. 29, XVII", "8"},
        {108, 101, "Lei 13.303/2016, Art. 29, XVIII", "8"},
        {110, 102, "Lei 13.303/2016, Art. 30, caput - inexigibilidade", "9"},
        {111, 103, "Lei 13.303/2016, Art. 30, caput - credenciamento", "12"},
        {112, 104, "Lei 13.303/2016, Art. 30, I", "9"},
        {114, 105, "Lei 13.303/2016, Art. 30, II, a", "9"},
        {115, 106, "Lei 13.303/2016, Art. 30, II, b", "9"},
        {116, 107, "Lei 13.303/2016, Art. 30, II, c", "9"},
        {117, 108, "Lei 13.303/2016, Art. 30, II, d", "9"},
        {118, 109, "Lei 13.303/2016, Art. 30, II, e", "9"},
        {119, 110, "Lei 13.303/2016, Art. 30, II, f", "9"},
        {120, 111, "Lei 13.303/2016, Art. 30, II, g", "9"},
        {121, 112, "Lei 13.303/2016, Art. 31, § 4º", ""},
        {122, 113, "Lei 13.303/2016, Art. 32, IV", ""},
        {123, 114, "Lei 13.303/2016, Art. 54, I", ""},
        {124, 115, "Lei 13.303/2016, Art. 54, II", ""},
        {125, 116, "Lei 13.303/2016, Art. 54, III", ""},
        {126, 117, "Lei 13.303/2016, Art. 54, IV", ""},
        {127, 118, "Lei 13.303/2016, Art. 54, V", ""},
        {128, 119, "Lei 13.303/2016, Art. 54, VI", ""},
        {129, 120, "Lei 13.303/2016, Art. 54, VII", ""},
        {130, 121, "Lei 13.303/2016, Art. 54, VIII", ""},
        {131, 122, "Lei 13.303/2016, Art. 63, I", ""},
        {132, 123, "Lei 13.303/2016, Art. 63, III", ""},
        {133, 1000, "Lei 13.303/2016, outra opção não elencada abaixo", ""},
        {134, 124, "Regulamento Interno de Licitações e Contratos Estatais - diálogo competitivo", "2"},
        {135, 125, "Regulamento Interno de Licitações e Contratos Estatais - credenciamento", "12"},
        {136, 157, "Instrução normativa de critério de julgamento e/ou edital (Sorteio)", ""},
        {137, 126, "Lei 12.850/2013, Art. 3º, §1º, II", "8"},
        {138, 127, "Lei 12.850/2013, Art. 3º, §1º, V", "8"},
        {139, 128, "Lei 13.529/2017, Art. 5º", ""},
        {140, 129, "Lei 8.629/1993, Art. 17, § 3º, V", ""},
        {141, 130, "Lei 10.847/2004, Art. 6º", ""},
        {142, 131, "Lei 11.516/2007, Art. 14-A", ""},
        {143, 132, "Lei 11.652/2008, Art. 8º, § 2º, I", ""},
        {144, 133, "Lei 11.652/2008, Art. 8º, § 2º, II", ""},
        {145, 134, "Lei 11.759/2008, Art. 18-A", ""},
        {146, 135, "Lei 12.865/2013, Art. 18, § 1º", ""},
        {147, 136, "Lei 12.873/2013, Art. 42", ""},
        {148, 137, "Lei 13.979/2020, Art. 4º, § 1º", ""},
        {149, 138, "Lei 11.947/2009, Art. 14, 1º", ""},
        {150, 139, "Lei 11.947/2009, Art. 21", ""},
        {151, 1020, "Lei 11.947/2009", ""},
        {152, 152, "Lei 6.855/1980, art. 30, §3º", ""},
        {153, 155, "Lei 14.744/2023, art 2º, I", ""},
        {154, 156, "Lei 14.744/2023, art 2º, II", ""},
        {155, 1019, "Lei 14.124/2021, Art. 2º", "8"},
        {156, 149, "MP nº 1.221/2024, art. 2º, I (Calamidade pública)", ""},
        {157, 151, "MP nº 1.221/2024, art. 2º, II (Calamidade pública)", ""},
        {158, 150, "MP nº 1.221/2024, art. 2º, IV (Calamidade pública)", ""},
        {159, 967, "Lei 8666/1993, Art. 25, caput", "9"},
        {160, 966, "Lei 8666/1993, Art. 25, I", "9"},
        {161, 965, "Lei 8666/1993, Art. 25, II", "9"},
        {162, 964, "Lei 8666/1993, Art. 25, III", "9"},
        {163, 995, "Lei 8666/1993, Art. 24, I", "8"},
        {164, 994, "Lei 8666/1993, Art. 24, II", "8"},
        {165, 993, "Lei 8666/1993, Art. 24, III", "8"},
        {166, 992, "Lei 8666/1993, Art. 24, IV", "8"},
        {167, 991, "Lei 8666/1993, Art. 24, V", "8"},
        {168, 990, "Lei 8666/1993, Art. 24, VII", "8"},
        {169, 989, "Lei 8666/1993, Art. 24, VIII", "8"},
        {170, 988, "Lei 8666/1993, Art. 24, X", "8"},
        {171, 987, "Lei 8666/1993, Art. 24, XI", "8"},
        {172, 986, "Lei 8666/1993, Art. 24, XII", "8"},
        {173, 985, "Lei 8666/1993, Art. 24, XIII", "8"},
        {174, 984, "Lei 8666/1993, Art. 24, XIV", "8"},
        {175, 983, "Lei 8666/1993, Art. 24, XV", "8"},
        {176, 982, "Lei 8666/1993, Art. 24, XVI", "8"},
        {177, 981, "Lei 8666/1993, Art. 24, XVII", "8"},
        {178, 980, "Lei 8666/1993, Art. 24, XVIII", "8"},
        {179, 979, "Lei 8666/1993, Art. 24, XX", "8"},
        {180, 978, "Lei 8666/1993, Art. 24, XXI", "8"},
        {181, 977, "Lei 8666/1993, Art. 24, XXII", "8"},
        {182, 976, "Lei 8666/1993, Art. 24, XXIII", "8"},
        {183, 975, "Lei 8666/1993, Art. 24, XXIV", "8"},
        {184, 974, "Lei 8666/1993, Art. 24, XXV", "8"},
        {185, 973, "Lei 8666/1993, Art. 24, XXVI", "8"},
        {186, 972, "Lei 8666/1993, Art. 24, XXVII", "8"},
        {187, 971, "Lei 8666/1993, Art. 24, XXX", "8"},
        {188, 970, "Lei 8666/1993, Art. 24, XXXI", "8"},
        {189, 969, "Lei 8666/1993, Art. 24, XXXII", "8"},
        {190, 968, "Lei 8666/1993, Art. 24, XXXIII", "8"},
        {191, 998, "Lei 8666/1993, Art. 17, I", "1,4,5,8,9,13"},
        {192, 997, "Lei 8666/1993, Art. 17, II", "1,4,5,8,9,13"},
        {193, 996, "Lei 8666/1993, Art. 17,§2", "1,4,5,8,9,13"},
        {194, 999, "Lei 8666/1993, outra opção não elencada acima", ""},
        {195, -1, "Lei 14.133/2021, Art. 86, §2º", ""},
        {196, 158, "Lei 14.981/2024, art. 2º, I (Calamidade pública)", "8"},
        {197, 159, "Lei 14.981/2024, art. 2º, II (Calamidade pública)", ""},
        {198, 160, "Lei 14.981/2024, art. 2º, IV (Calamidade pública)", ""},
        {199, 165, "Lei nº 14.002/2020, Art. 5º, Parágrafo único", "8"},
        {200, 166, "Medida Provisória nº 1.309/2025, art. 3º", "8"},
        {201, 167, "Medida Provisória nº 1.309/2025, art. 12, I", "8"},
        {202, 168, "Medida Provisória nº 1.309/2025, art. 12, IV (dispensa)", "8"},
        {203, 169, "Medida Provisória nº 1.309/2025, art. 12, IV (pregão)", "6,7,18,19"},
        {204, 170, "Medida Provisória nº 1.309/2025, art. 12, IV (concorrência)", "4,5,16,17"},
        {205, 171, "Medida Provisória nº 1.314/2025, art. 2º, paragráfo 4º", ""},
    };
    // Guards the table itself: a row deleted from it would otherwise go untested in silence.
    ASSERT_EQ(esperadas.size(), 203u);
    std::set<int> comLinha;
    for (const auto& e : esperadas) {
        comLinha.insert(e.valor);
        const auto info = AmparoLegalInfo(static_cast<TAmparoLegal>(e.valor));
        EXPECT_EQ(info.IdMurave, e.id) << e.valor;
        EXPECT_EQ(info.ArtigoInciso, e.artigo) << e.valor;
        // Joined the same way as in the previous test, so {6, 7} becomes "6,7" and a basis without
        // modalities compares equal to "".
        std::string lidas;
        for (auto m : info.ModalidadesPermitidas)
            lidas += (lidas.empty() ? "" : ",") + std::to_string(static_cast<int>(m));
        EXPECT_EQ(lidas, e.modalidades) << e.valor;
    }
    // Looks up the values that the table leaves out, 109 and 113. The lookup must answer them with
    // id 0 instead of a neighbouring row, and no listed row has id 0, so the two cases cannot be
    // confused.
    for (int v = 1; v <= 205; ++v) {
        if (!comLinha.count(v)) {
            EXPECT_EQ(AmparoLegalInfo(static_cast<TAmparoLegal>(v)).IdMurave, 0) << v;
        }
    }
}

TEST(DadosListasFase4, PalavrasIgnoradasSao32NaOrdem) {
    const auto linhas = Arquivo("PalavrasIgnoradas", 1);
    ASSERT_EQ(linhas.size(), 32u);
    // Both sizes are asserted before the loop, which uses one index for the file and for the
    // program's list and would run past the end of a shorter one.
    ASSERT_EQ(PalavrasIgnoradas().size(), 32u);
    for (std::size_t i = 0; i < linhas.size(); ++i) EXPECT_EQ(PalavrasIgnoradas()[i], linhas[i][0]);
    EXPECT_EQ(PalavrasIgnoradas().front(), "LEI");
    // Indexes start at 0, so 11 is the twelfth word.
    EXPECT_EQ(PalavrasIgnoradas()[11], "CAPUT");
    EXPECT_EQ(PalavrasIgnoradas().back(), "1998");
    // The whole list as literals, order included; the years at the end are strings like the other
    // words and are not in numeric order.
    EXPECT_EQ(PalavrasIgnoradas(), (std::vector<std::string>{
        "LEI", "FEDERAL", "ART", "ARTIGO", "ARTS", "INC", "INCISO", "PAR", "PARAGRAFO", "ALINEA", "ITEM", "CAPUT",
        "DA", "DO", "DE", "COM", "EM", "OU", "E", "N", "NR", "NUMERO", "PARA", "PELO", "PELA", "2021", "1993",
        "2016", "2002", "2023", "2024", "1998"}));
}

TEST(DadosListasFase4, VeiculosENomesAntigos) {
    const auto linhas = Arquivo("VeiculoComunicacao", 2);
    ASSERT_EQ(linhas.size(), 10u);
    const auto valores = Valores(linhas);
    // Ten strictly increasing integers that start at 1 and end at 10 leave no room for a gap, so
    // these two checks are enough to fix the whole sequence.
    EXPECT_EQ(valores.front(), 1);
    EXPECT_EQ(valores.back(), 10);
    for (const auto& l : linhas) {
        const auto v = VeiculoComunicacaoInfo(static_cast<TVeiculoComunicacao>(N(l[0])));
        EXPECT_EQ(v.id, N(l[0]));
        EXPECT_EQ(v.descricao, l[1]);
    }
    // Here the first column is a name and the second the value it stands for, so Valores does not
    // apply to this file.
    const auto antigos = Arquivo("VeiculoComunicacaoNomesAntigos", 2);
    ASSERT_EQ(antigos.size(), 7u);
    for (const auto& l : antigos) {
        // Keeps an old name from pointing outside the ten current entries. Several old names may
        // share a target, so uniqueness is not asked for.
        EXPECT_GE(N(l[1]), 1);
        EXPECT_LE(N(l[1]), 10);
        // The lookup by description has to accept the old spellings too, and lead each one to its
        // current entry.
        EXPECT_EQ(static_cast<int>(VeiculoComunicacaoPorDescricao(l[0])), N(l[1])) << l[0];
    }
}

TEST(DadosListasFase4, FontesDeRecursosTem17LinhasEOsDetalhamentosDados) {
    // Columns are value, id, description, status, and detail. The values run from 1 to 17 without
    // gaps, but the ids do not follow them: 93 and 96 are among them.
    const auto linhas = Arquivo("FonteRecursos", 5);
    ASSERT_EQ(linhas.size(), 17u);
    const auto valores = Valores(linhas);
    EXPECT_EQ(valores.front(), 1);
    EXPECT_EQ(valores.back(), 17);
    std::set<int> ids, dadas;
    for (const auto& l : linhas) {
        const auto f = FonteRecursosInfo(static_cast<TFonteRecursos>(N(l[0])));
        EXPECT_TRUE(ids.insert(N(l[1])).second);
        EXPECT_EQ(f.id, N(l[1]));
        EXPECT_EQ(f.descricao, l[2]);
        EXPECT_EQ(f.detalhamento, l[4]);
        // Unlike the legal bases, this list has just two states, so DADA with text and FALTA
        // without it cover every row.
        ASSERT_TRUE(l[3] == "DADA" || l[3] == "FALTA");
        EXPECT_EQ(l[3] == "DADA", !l[4].empty());
        // Collects ids and not values, which is why the expected set below can hold 93 and 96 in a
        // list of 17 rows.
        if (l[3] == "DADA") dadas.insert(N(l[1]));
    }
    EXPECT_EQ(dadas, (std::set<int>{1, 3, 7, 93, 96}));
    // Goes from the id to the enum and from there to the entry, so these checks cover
    // FonteRecursosPorCodigo along with the texts.
    auto detalhe = [](int codigo) { return FonteRecursosInfo(FonteRecursosPorCodigo(codigo)).detalhamento; };
    EXPECT_EQ(detalhe(1), "Recursos próprios gerados pelo Município, ou decorrentes de Cota-Parte Constitucional;");
    EXPECT_EQ(detalhe(7), "Recursos originários de operações de crédito internas ou externas;");
    EXPECT_EQ(detalhe(96), "Recursos não enquadrados em especificações próprias;");
    EXPECT_EQ(detalhe(3),
              "Recursos gerados pelos Fundos Especiais de Despesa ou a eles pertencentes, com destinação vinculada "
              "conforme legislação específica de criação de cada Fundo;");
    // The two sources share one text, so editing the detail of only one of them fails here.
    EXPECT_EQ(detalhe(93), detalhe(3));
    // The 9 is the value, not the id that detalhe takes. The bracketed remark is part of the
    // description and has to reach the caller intact.
    EXPECT_EQ(FonteRecursosInfo(TFonteRecursos{9}).descricao, "RECURSOS EXTRAORÇAMENTÁRIOS [DEPRECIADO/RISCADO]");
}

// The lists whose value is the court's id, with id and descricao as the program reads them.
TEST(DadosListasFase4, ListasDoResultadoDaLicitacao) {
    // One row per list: file name, column count, row count, and a function from value to id and
    // description. The four info types differ, and std::function over a plain pair lets a single
    // loop handle them all.
    struct Caso {
        const char* nome;
        std::size_t campos, linhas;
        std::function<std::pair<int, std::string>(int)> info;
    };
    const Caso casos[] = {
        {"IndiceEconomico", 2, 8, [](int v) { auto i = IndiceEconomicoInfo(TIndiceEconomico(v)); return std::pair{i.id, i.descricao}; }},
        {"SituacaoItem", 3, 5, [](int v) { auto i = SituacaoItemInfo(TSituacaoItem(v)); return std::pair{i.id, i.descricao}; }},
        {"DeclaracaoMeEpp", 2, 3, [](int v) { auto i = DeclaracaoMeEppInfo(TDeclaracaoMeEpp(v)); return std::pair{i.id, i.descricao}; }},
        {"ResultadoHabilitacao", 2, 7, [](int v) { auto i = ResultadoHabilitacaoInfo(TResultadoHabilitacao(v)); return std::pair{i.id, i.descricao}; }},
    };
    for (const auto& c : casos) {
        const auto linhas = Arquivo(c.nome, c.campos);
        ASSERT_EQ(linhas.size(), c.linhas) << c.nome;
        const auto valores = Valores(linhas);
        // With the order checked by Valores and the count asserted above, a first value of 1 and a
        // last value equal to the count mean that no number is skipped.
        EXPECT_EQ(valores.front(), 1) << c.nome;
        EXPECT_EQ(valores.back(), static_cast<int>(c.linhas)) << c.nome;
        // The expected id is the value itself, since these lists have no separate id column. A
        // third column, as in SituacaoItem, is not looked at here; its texts are compared at the
        // end of the test.
        for (const auto& l : linhas) EXPECT_EQ(c.info(N(l[0])), (std::pair{N(l[0]), l[1]})) << c.nome;
        // Just outside the list on either side the lookup must return id 0 and an empty
        // description, without raising. For IndiceEconomico, with 8 rows, the values tried are 0
        // and 9.
        EXPECT_EQ(c.info(0), (std::pair{0, std::string()})) << c.nome;
        EXPECT_EQ(c.info(static_cast<int>(c.linhas) + 1), (std::pair{0, std::string()})) << c.nome;
    }
    // Kept out of the table above because its ids are one less than its values: value 1 has id 0.
    // In this list 0 is therefore a real id and cannot be read as "not found".
    const auto orcamento = Arquivo("OrcamentoProposta", 3);
    ASSERT_EQ(orcamento.size(), 4u);
    for (const auto& l : orcamento) {
        const auto o = OrcamentoPropostaInfo(static_cast<TOrcamentoProposta>(N(l[0])));
        EXPECT_EQ(o.id, N(l[1]));
        EXPECT_EQ(o.id, N(l[0]) - 1);
        EXPECT_EQ(o.descricao, l[2]);
    }
    // Uses the enum's names instead of numbers, so swapping two enumerators would show up as the
    // wrong text even though the numeric checks above still passed.
    EXPECT_EQ(SituacaoItemInfo(TSituacaoItem::EmAndamento).detalhamento,
              "Item com disputa/seleção do fornecedor/arrematante não finalizada.");
    EXPECT_EQ(SituacaoItemInfo(TSituacaoItem::Homologado).detalhamento,
              "Item com resultado (fornecedor/arrematante informado).");
    EXPECT_EQ(SituacaoItemInfo(TSituacaoItem::AnuladoRevogadoCancelado).detalhamento,
              "Item cancelado conforme justificativa.");
    EXPECT_EQ(SituacaoItemInfo(TSituacaoItem::Deserto).detalhamento,
              "Item sem resultado (sem fornecedores/arrematantes interessados).");
    EXPECT_EQ(SituacaoItemInfo(TSituacaoItem::Fracassado).detalhamento,
              "Item sem resultado (fornecedores/arrematantes desclassificados ou inabilitados).");
}

}  // namespace
