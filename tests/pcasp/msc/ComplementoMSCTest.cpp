// The MSC complement fragments: which fragment each kind, letter, year and state gets.
#include <gtest/gtest.h>

#include "platform/os/ErroConversao.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>

#include "pcasp/PCASPUF.h"
#include "pcasp/msc/ComplementoMSC.h"

namespace qvor::pcasp::msc {
namespace {

// The defaults describe an SP client whose revenue layout is also SP with an 8-character code, so
// a test names only what it varies. The length goes in as a callable that captures the number by
// value, which keeps the returned context usable after this function ends.
TContextoMSC Ctx(const char* ano, const char* estado = "SP", const char* ufReceita = "SP", int tamanho = 8) {
    return {ano, estado, ufReceita, [tamanho] { return tamanho; }, {}};
}

// Expected values come from the same fragment lookup by name, so these tests pin which fragment is
// chosen, not its SQL text. The conversion to std::string is what lets two fragments be joined
// with + in the table below.
std::string F(const char* nome) { return std::string(FragmentoMSC(nome)); }

TEST(ComplementoMSC, JuncaoDeReceitaPorAnoEstadoETamanho) {
    struct Caso {
        const char* ano;
        const char* estado;
        const char* ufReceita;
        int tamanho;
        std::string esperado;
    };
    // The rows set the two states apart on purpose: for 2019 and length 8, client SP with revenue
    // PB gives J5, while client PB with revenue SP gives J6, so swapping the two fields fails. In
    // the years outside 2018 to 2021 J19 is appended to the join whatever the length, as in 2017
    // with length 11, which gives J16 followed by J19.
    const Caso casos[] = {
        {"2019", "PB", "PB", 8, F("J5")},
        {"2024", "PB", "PB", 8, F("J10") + F("J19")},
        {"2019", "SP", "SP", 8, F("J6")},
        {"2018", "SP", "SP", 10, F("J3")},
        {"2021", "PA", "SP", 9, F("J12")},
        {"2024", "MS", "SP", 10, F("J18") + F("J19")},
        {"2020", "MS", "SP", 10, F("J14")},
        {"2030", "SP", "SP", 8, F("J17") + F("J19")},
        {"2017", "RS", "SP", 11, F("J16") + F("J19")},
        // Every other cell of the table; the state tests read the revenue layout's state for
        // length 8 and the client's own state for lengths 9 and 10.
        {"2018", "PB", "PB", 8, F("J1")},
        {"2019", "SP", "PB", 8, F("J5")},
        {"2019", "PB", "SP", 8, F("J6")},
        {"2020", "SP", "PB", 8, F("J10")},
        {"2021", "PB", "SP", 8, F("J11")},
        {"2024", "PB", "SP", 8, F("J17") + F("J19")},
        {"2018", "PA", "PA", 9, F("J2")},
        {"2019", "PA", "PA", 9, F("J7")},
        {"2020", "SP", "PA", 9, F("J13")},
        {"2024", "PA", "SP", 9, F("J12") + F("J19")},
        {"2024", "SP", "PA", 9, F("J13") + F("J19")},
        {"2019", "MS", "MS", 10, F("J8")},
        {"2021", "SP", "MS", 10, F("J15")},
        {"2024", "SP", "MS", 10, F("J15") + F("J19")},
        {"2018", "SP", "SP", 11, F("J4")},
        {"2019", "SP", "SP", 11, F("J9")},
        {"2021", "PB", "PB", 11, F("J16")},
    };
    for (const auto& c : casos) {
        // Kind 6 with letter L is the request that depends on both states and on the length.
        const auto l = ComplementoMSC(Ctx(c.ano, c.estado, c.ufReceita, c.tamanho), 6, "L");
        // The fatal check must come before the dereference below; it ends the test at the first
        // row without a value.
        ASSERT_TRUE(l.has_value()) << c.ano << c.estado;
        EXPECT_EQ(*l, c.esperado) << c.ano << " " << c.estado << " " << c.tamanho;
    }
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with this join.
    EXPECT_EQ(F("J5").rfind(" LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ", 0), 0u);
}

// The select, join and group-by fragments of every kind in each year band ("J": the revenue join,
// pinned above).
TEST(ComplementoMSC, FragmentosDeCadaTipoPorAno) {
    struct Caso {
        int tipo;
        const char* bandas[4];  // 2018, 2019, 2020 and 2021, other years: "S L G", "" for none
    };
    // Fragments are shared across kinds: L1 serves kinds 1 to 5 and 8, G2 serves 2 and 3, and G4a
    // serves 4 and 8. Changing the text of one therefore changes several queries.
    const Caso casos[] = {
        {1, {"S1 L1 G1", "S1 L1 G1", "S1 L1 G1", "S1 L1 G1"}},
        {2, {"S2 L1 G2", "S2 L1 G2", "S2 L1 G2", "S2 L1 G2"}},
        {3, {"S3b L1 G2", "S3b L1 G2", "S3b L1 G2", "S3c L1 G2"}},
        {4, {"S4a L1 G4a", "S4a L1 G4a", "S4a L1 G4a", "S4b L1 G4b"}},
        {5, {"S5a L1 G5a", "S5a L1 G5a", "S5a L1 G5a", "S5b L1 G5b"}},
        {6, {"S6a J G6a", "S6a J G6a", "S6b J G6b", "S6c J G6c"}},
        {7, {"S7a L7a G7a", "S7b L7b G7b", "S7c L7b G7c", "S7d L7b G7d"}},
        {8, {"S8a L1 G4a", "S8b L1 G8b", "S8b L1 G8b", "S8c L1 G4a"}},
        {9, {"", "S9a L7b G9a", "S9b L7b G9b", "S9c L7b G9c"}},
    };
    // One year stands for each column of the table, in the same order: 2021 covers the 2020 and
    // 2021 column, and 2025 the other years.
    const char* anos[4] = {"2018", "2019", "2021", "2025"};
    for (const auto& c : casos) {
        for (int b = 0; b < 4; ++b) {
            // Extraction splits a cell at its blanks, so "S7a L7a G7a" fills the three names. From
            // an empty cell nothing is read and the names stay empty, which is how kind 9 in 2018
            // comes to expect no value.
            std::istringstream nomes(c.bandas[b]);
            std::string nome[3];
            nomes >> nome[0] >> nome[1] >> nome[2];
            const char* letras[3] = {"S", "L", "G"};
            for (int i = 0; i < 3; ++i) {
                if (nome[i] == "J") continue;
                const auto r = ComplementoMSC(Ctx(anos[b]), c.tipo, letras[i]);
                if (nome[i].empty()) {
                    EXPECT_EQ(r, std::nullopt) << c.tipo << " " << anos[b] << " " << letras[i];
                } else {
                    // Wrapping the expected text in an optional lets a missing result fail the
                    // comparison instead of being dereferenced.
                    EXPECT_EQ(r, std::optional<std::string>(F(nome[i].c_str())))
                        << c.tipo << " " << anos[b] << " " << letras[i] << " " << nome[i];
                }
            }
        }
    }
    // The year is compared as the whole text: any other text is one of the other years.
    for (const char* ano : {" 2019", "2019 ", "02019"}) {
        // Kind 3 shows the difference: "2019" exactly gives S3b, whereas these spellings give S3c.
        // Trimming the year or converting it to a number would break this.
        EXPECT_EQ(ComplementoMSC(Ctx(ano), 3, "S"), std::optional<std::string>(F("S3c"))) << ano;
    }
}

TEST(ComplementoMSC, TamanhoDeCodigoSemJuncaoFalha) {
    for (const char* ano : {"2019", "2024"}) {
        // A length of 7 matches no join and raises an exception rather than returning no value,
        // both in a year with its own table and in one of the other years.
        EXPECT_THROW(ComplementoMSC(Ctx(ano, "SP", "SP", 7), 6, "L"), std::invalid_argument);
        // Only the revenue join reads the length.
        EXPECT_TRUE(ComplementoMSC(Ctx(ano, "SP", "SP", 7), 6, "S").has_value());
    }
}

TEST(ComplementoMSC, SemValorVersusTextoVazio) {
    for (const char* letra : {"S", "L", "G"}) {
        // Kind 0 is a valid request with nothing to add, so it returns an empty string. An
        // optional holding "" is not equal to nullopt, and callers can tell the two apart.
        EXPECT_EQ(ComplementoMSC(Ctx("2024"), 0, letra), std::optional<std::string>(""));
        EXPECT_EQ(ComplementoMSC(Ctx("2018"), 9, letra), std::nullopt) << letra;
        EXPECT_EQ(ComplementoMSC(Ctx("2024"), 10, letra), std::nullopt);
        EXPECT_EQ(ComplementoMSC(Ctx("2024"), -1, letra), std::nullopt);
    }
    // Kind 0 accepts S, L and G, so it is the letter that is refused here. Letters match whole and
    // case-sensitively: "s" is not S, and "SL" is not read as its first character.
    EXPECT_EQ(ComplementoMSC(Ctx("2024"), 0, "A"), std::nullopt);
    EXPECT_EQ(ComplementoMSC(Ctx("2024"), 0, "s"), std::nullopt);
    EXPECT_EQ(ComplementoMSC(Ctx("2024"), 1, "SL"), std::nullopt);
}

TEST(ComplementoMSC, TabelasPorAno) {
    // Years outside 2018 to 2021 share the table of the other years; 2020 and 2021 share one.
    for (int tipo = 1; tipo <= 9; ++tipo) {
        for (const char* l : {"S", "L", "G"}) {
            // The default context has a length with a join, so kind 6 can take part in the
            // comparison for letter L.
            EXPECT_EQ(ComplementoMSC(Ctx("2022"), tipo, l), ComplementoMSC(Ctx("2030"), tipo, l));
            EXPECT_EQ(ComplementoMSC(Ctx("2017"), tipo, l), ComplementoMSC(Ctx("2030"), tipo, l));
            EXPECT_EQ(ComplementoMSC(Ctx("2020"), tipo, l), ComplementoMSC(Ctx("2021"), tipo, l));
        }
    }
    // Comparing years with each other would also pass if every year shared one table, so these
    // lines anchor the bands to named fragments.
    EXPECT_EQ(*ComplementoMSC(Ctx("2018"), 3, "S"), F("S3b"));
    EXPECT_EQ(*ComplementoMSC(Ctx("2019"), 3, "S"), F("S3b"));
    EXPECT_EQ(*ComplementoMSC(Ctx("2024"), 3, "S"), F("S3c"));
    EXPECT_EQ(*ComplementoMSC(Ctx("2018"), 7, "L"), F("L7a"));
    EXPECT_EQ(*ComplementoMSC(Ctx("2019"), 8, "G"), F("G8b"));
    EXPECT_EQ(*ComplementoMSC(Ctx("2024"), 8, "G"), F("G4a"));
    // The fragments keep their shapes: select text ends with a comma, group-by begins with " ,".
    for (const char* ano : {"2018", "2019", "2020", "2024"}) {
        for (int tipo = 1; tipo <= 9; ++tipo) {
            const auto s = ComplementoMSC(Ctx(ano), tipo, "S");
            // Kind 9 has no value in 2018. For the rest, the dereferences below rely on G and L
            // having a value whenever S has one.
            if (!s) continue;
            EXPECT_EQ(s->front(), ' ');
            // Trailing blanks are skipped before looking for the comma. Because of that comma, a
            // query must put another column after the select text; likewise the group-by text
            // needs a column before it.
            EXPECT_EQ((*s)[s->find_last_not_of(' ')], ',');
            EXPECT_EQ(ComplementoMSC(Ctx(ano), tipo, "G")->rfind(" ,", 0), 0u);
            EXPECT_EQ(ComplementoMSC(Ctx(ano), tipo, "L")->rfind(" LEFT JOIN", 0), 0u);
        }
    }
}

TEST(ComplementoMSCTipoEntidade, AnosEChaves) {
    // The length callable is left empty, as in the other contexts built for this function; its
    // join needs no revenue code length, even for kind 6.
    const TContextoMSC c2021{"2021", "SP", "SP", {}, {}};
    for (const char* l : {"A", "S", "L", "G"}) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(ComplementoMSCTipoEntidade(c2021, 1, l)));
    }
    const TContextoMSC c2023{"2023", "SP", "SP", {}, {}};
    // std::get throws if the variant holds another alternative, so this checks the kind of result
    // as well as its content. The extra parentheses keep the macro from splitting the braced list
    // at its comma.
    EXPECT_EQ(std::get<TCamposChaveMSC>(ComplementoMSCTipoEntidade(c2023, 0, "A")),
              (TCamposChaveMSC{"UG", "BALCO"}));
    EXPECT_EQ(std::get<std::string>(ComplementoMSCTipoEntidade(c2023, 0, "S")), "");
    const auto nove = std::get<TCamposChaveMSC>(ComplementoMSCTipoEntidade(c2023, 9, "A"));
    // The size must be confirmed first, since indexing past the end is undefined.
    ASSERT_EQ(nove.size(), 8u);
    EXPECT_EQ(nove[6], "ANO_DOC");
    EXPECT_EQ(nove[7], "NDOC");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ComplementoMSCTipoEntidade(c2023, 10, "A")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ComplementoMSCTipoEntidade(c2023, 1, "X")));
    for (int tipo = 1; tipo <= 9; ++tipo) {
        EXPECT_EQ(std::get<std::string>(ComplementoMSCTipoEntidade(c2023, tipo, "L")),
                  " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ");
    }
    // Here the year is converted to a number, so malformed text raises a conversion error;
    // ComplementoMSC would treat it as one of the other years.
    const TContextoMSC ruim{"20x4", "SP", "SP", {}, {}};
    EXPECT_THROW(ComplementoMSCTipoEntidade(ruim, 1, "S"), qvor::os::ErroConversao);
}

// The key fields of the kinds 1 to 8 in their order, and the select and group-by fragments of every
// kind in each year band.
TEST(ComplementoMSCTipoEntidade, ChavesEFragmentosDeCadaTipo) {
    const TCamposChaveMSC chaves[] = {
        {"UG", "BALCO"},
        {"UG", "BALCO", "ISF"},
        {"UG", "BALCO", "ISF"},
        {"UG", "BALCO", "ISF", "FONRO"},
        {"UG", "BALCO", "FONRO"},
        {"UG", "BALCO", "CODRE", "FONRO"},
        {"UG", "BALCO", "CDCATEC", "CDFUNCAO", "CDSUBFUNCAO", "FONRO"},
        {"UG", "BALCO", "ISF", "FONRO"},
    };
    const TContextoMSC c2022{"2022", "SP", "SP", {}, {}};
    for (int tipo = 1; tipo <= 8; ++tipo) {
        // The array starts at kind 1, hence the index tipo - 1. Field order counts in the
        // comparison.
        EXPECT_EQ(std::get<TCamposChaveMSC>(ComplementoMSCTipoEntidade(c2022, tipo, "A")), chaves[tipo - 1])
            << tipo;
    }
    struct Caso {
        int tipo;
        const char* bandas[3][2];  // 2022 to 2024, 2025, from 2026: select and group-by
    };
    // Kind 1 is the same in all bands, kinds 2 and 3 change in 2025 and again in 2026, and kinds 4
    // to 9 change only in 2026.
    const Caso casos[] = {
        {1, {{"TS1", "TG1"}, {"TS1", "TG1"}, {"TS1", "TG1"}}},
        {2, {{"TS2a", "TG2a"}, {"TS2b", "TG2b"}, {"TS2c", "TG2c"}}},
        {3, {{"TS3a", "TG2a"}, {"TS3b", "TG2b"}, {"TS3c", "TG2c"}}},
        {4, {{"TS4b", "TG2b"}, {"TS4b", "TG2b"}, {"TS4c", "TG2c"}}},
        {5, {{"TS5b", "TG5b"}, {"TS5b", "TG5b"}, {"TS5c", "TG5c"}}},
        {6, {{"TS6b", "TG6b"}, {"TS6b", "TG6b"}, {"TS6c", "TG6c"}}},
        {7, {{"TS7b", "TG7b"}, {"TS7b", "TG7b"}, {"TS7c", "TG7c"}}},
        {8, {{"TS8b", "TG8b"}, {"TS8b", "TG8b"}, {"TS8c", "TG8c"}}},
        {9, {{"TS9b", "TG9b"}, {"TS9b", "TG9b"}, {"TS9c", "TG9c"}}},
    };
    // Each pair holds the first and last year of its band; 2025 is repeated to fill its pair, and
    // 2031 samples the open-ended one.
    const char* anos[][2] = {{"2022", "2024"}, {"2025", "2025"}, {"2026", "2031"}};
    for (const auto& c : casos) {
        for (int b = 0; b < 3; ++b) {
            for (const char* ano : anos[b]) {
                const TContextoMSC ctx{ano, "SP", "SP", {}, {}};
                EXPECT_EQ(std::get<std::string>(ComplementoMSCTipoEntidade(ctx, c.tipo, "S")), F(c.bandas[b][0]))
                    << c.tipo << " " << ano;
                EXPECT_EQ(std::get<std::string>(ComplementoMSCTipoEntidade(ctx, c.tipo, "G")), F(c.bandas[b][1]))
                    << c.tipo << " " << ano;
            }
        }
    }
}

TEST(ComplementoMSCTipoEntidade, FonteDoTipo2PorAno) {
    auto s = [](const char* ano) {
        return std::get<std::string>(ComplementoMSCTipoEntidade({ano, "SP", "SP", {}, {}}, 2, "S"));
    };
    EXPECT_EQ(s("2024").find("FONRO"), std::string::npos);  // PO and FP only
    // The source is cut to 4 characters in 2025. From 2026 it keeps up to 11 and is filled with
    // zeros on the right, so "150000" becomes "15000000000".
    EXPECT_NE(s("2025").find("SUBSTRING(A.FONRO FROM 1 FOR 4) FR"), std::string::npos);
    EXPECT_NE(s("2025").find(" CO, "), std::string::npos);
    EXPECT_NE(s("2026").find("RPAD(SUBSTRING(A.FONRO FROM 1 FOR 11), 11, '0') FR"), std::string::npos);
    EXPECT_EQ(s("2030"), s("2026"));
    // Power and organ code by entity type.
    EXPECT_NE(s("2024").find("WHEN C.TIPO = 8 THEN '10132' ELSE '10131' END"), std::string::npos);
}

}  // namespace
}  // namespace qvor::pcasp::msc
