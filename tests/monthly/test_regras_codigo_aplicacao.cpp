// The application-code lists of each fiscal year and the two acceptance checks.
#include <gtest/gtest.h>

#include <algorithm>

#include "monthly/RegrasCodigoAplicacao.h"
#include "platform/os/ErroConversao.h"

using namespace qvor::monthly::codigo_aplicacao;

namespace {

// One table drives both checks. The 261 rows show the year widening what is accepted: split 3 is
// refused in 2022 and accepted in 2024, split 4 is refused in 2024 and accepted in 2025.
TEST(RegrasCodigoAplicacao, GroupAndSplitByFiscalYear) {
    struct Caso {
        int ano;
        const char* grupo;
        const char* desdobro;  // nullptr: the group check
        bool aceito;
    } casos[] = {
        {2025, "610", nullptr, false}, {2025, "610", "000", true},
        {2016, "0", nullptr, true},    {2016, "0", "000", false},
        {2026, "100", "ABC", true},
        {2022, "261", "2", true},      {2022, "261", "3", false},
        {2024, "261", "3", true},      {2024, "261", "4", false},
        {2025, "261", "4", true},      {2025, "271", "4", false},
        {2025, "600", "001", false},   {2026, "600", "001", true},
        {2020, "261", "1", false},     // no special rule before 2021, 261 takes no split
        {2021, "274", "0000", true},   {2026, "903", "5", true},
        {2026, "", "000", false},      {2026, "100", " ", false},
        {2026, "-5", nullptr, false},  {2026, "1000", nullptr, false},
        {2010, "0", nullptr, true},    {2010, "140", nullptr, false},  // before 2014: the 2014 list
        {2015, "140", nullptr, true},  {2016, "212", nullptr, true},   {2015, "212", nullptr, false},
        {2020, "312", nullptr, true},  {2019, "312", nullptr, false},  {2020, "606", nullptr, true},
        {2024, "690", nullptr, true},  {2022, "690", nullptr, false},  {2030, "903", nullptr, true},
        {2018, "305", "001", true},    {2017, "305", "001", false},
    };
    for (const Caso& c : casos) {
        // A null split selects the group check, and it is not the same as "000": group 0 in 2016
        // passes the group check but is refused with split "000".
        bool r = c.desdobro ? DesdobroAplicacaoValido(c.ano, c.grupo, c.desdobro) : GrupoAplicacaoValido(c.ano, c.grupo);
        // The rows share this one assertion, so the message carries year, group and split to
        // identify the failing row; "-" marks a group check.
        EXPECT_EQ(r, c.aceito) << c.ano << " [" << c.grupo << "] [" << (c.desdobro ? c.desdobro : "-") << "]";
    }
    EXPECT_FALSE(GrupoAplicacaoValido(2026, ""));
    // Conversion of the split depends on the group: "ABC" throws for 261, yet the table accepts it
    // for 100 in 2026. Empty or blank input is refused without throwing.
    EXPECT_THROW(DesdobroAplicacaoValido(2026, "261", "ABC"), qvor::os::ErroConversao);
    EXPECT_THROW(GrupoAplicacaoValido(2026, "1A"), qvor::os::ErroConversao);
    EXPECT_THROW(DesdobroAplicacaoValido(2026, "X", "000"), qvor::os::ErroConversao);
}

TEST(RegrasCodigoAplicacao, ListsExpandedFromTheirBase) {
    // 2023 and 2024 share one list; 2016 is 2014 with 140-141 and 212-213
    EXPECT_EQ(GruposDaLista(Lista::Grupos, 2023), GruposDaLista(Lista::Grupos, 2024));
    auto g2014 = GruposDaLista(Lista::Grupos, 2014), g2016 = GruposDaLista(Lista::Grupos, 2016);
    // Only the sizes are compared here, 54 against 50; the table above probes codes 140 and 212
    // themselves.
    EXPECT_EQ(g2016.size(), g2014.size() + 4);
    EXPECT_EQ(g2014.size(), 50u);
    // the split check's groups up to 2017 are the 2017 list without 0
    auto gd = GruposDaLista(Lista::GruposDesdobro, 2016), g17 = GruposDaLista(Lista::Grupos, 2017);
    // The removal keeps the remaining codes in order, so the comparison below also checks their
    // order.
    g17.erase(std::remove(g17.begin(), g17.end(), 0), g17.end());
    EXPECT_EQ(gd, g17);
    EXPECT_TRUE(NaLista(Lista::GruposDesdobro, 2025, 618));
    EXPECT_FALSE(NaLista(Lista::Grupos, 2025, 618));
    // 2018: 300-309 in place of 300
    EXPECT_TRUE(NaLista(Lista::Desdobros, 2018, 309));
    EXPECT_FALSE(NaLista(Lista::Desdobros, 2017, 301));
    EXPECT_TRUE(NaLista(Lista::Desdobros, 2021, 286));
    EXPECT_FALSE(NaLista(Lista::Desdobros, 2025, 600));
}

TEST(RegrasCodigoAplicacao, AmendmentGroupsAndTheFixedRefusalText) {
    for (const char* g : {"800", "804", "900", "902", "904"}) EXPECT_TRUE(GrupoObrigaEmenda(g)) << g;
    // "0,8" occurs inside a joined list such as "800,804", so a plain substring search would
    // wrongly accept it. The whole code must match.
    for (const char* g : {"903", "805", "0,8", "80", "8000", ""}) EXPECT_FALSE(GrupoObrigaEmenda(g)) << g;
    const std::string& t = TextoDesdobroInvalido();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that includes the leading space.
    EXPECT_EQ(t.rfind(" NÃO PODE POSSUIR DESDOBRO DIFERENTE DE 000. Só é permitido desdobro p/ os códigos(100, 112,", 0), 0u);
    // The uneven spacing after the commas is part of the expected text; tidying it would fail
    // these checks.
    EXPECT_NE(t.find("232, 233,240, 242"), std::string::npos);
    EXPECT_NE(t.find("285, 287,288, 291"), std::string::npos);
    EXPECT_NE(t.find("305, 307,308, 309, 400, 500, 600."), std::string::npos);
}

}  // namespace
