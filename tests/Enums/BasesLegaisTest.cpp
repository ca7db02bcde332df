// The legal bases of direct contracting: parts of the names, citations, court codes and labels, and the
// allowed sets and lists per state.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Enums/LicitacaoDispensaInexigivel.h"
#include "Enums/LicitacaoUF.h"

namespace {

using namespace qvor::enums;
using B = TLicitacaoDispensaInexigivelEnum;
using H = TLicitacaoDispensaInexigivelEnumHelper;
using UF = TLicitacaoUFEnum;

// Turns an ordinal into a member without any range check, so callers keep to 0 up to
// kQuantidadeBasesLegais - 1. The tests below name most members by ordinal, which is why a changed
// order of the enum breaks them.
B M(int i) { return static_cast<B>(i); }

// The state texts for the sweeps: the sigla of each member plus five awkward ones. "go" and "mt"
// try lower case, " GO" a leading blank, "XX" an unknown state. The empty text comes twice, since
// the last member's sigla is also empty.
std::vector<std::string> Estados() {
    std::vector<std::string> r = {"", "XX", "go", " GO", "mt"};
    for (int i = 0; i < kQuantidadeLicitacaoUF; ++i) r.push_back(TLicitacaoUFEnumHelper::ObterSigla(static_cast<UF>(i)));
    return r;
}

TEST(BasesLegais, NomesEOrdinais) {
    EXPECT_EQ(TEnumConverter::ObterNome(M(0)), "Art_Inciso_DispensaInexigivel_Indefinido");
    EXPECT_EQ(TEnumConverter::ObterNome(B::Lei8666_93_Art24_IncisoXXXV), "Lei8666_93_Art24_IncisoXXXV");
    EXPECT_EQ(TEnumConverter::ObterOrdinal(B::Lei8666_93_Art24_IncisoXXXV), 44);
    EXPECT_EQ(TEnumConverter::ObterOrdinal(B::Lei13303_2016_Art29_IncisoXVIII), 78);
    EXPECT_EQ(TEnumConverter::ObterOrdinal(B::Lei14133_2021_Art75_IncisoIV_AlineaM), 102);
    EXPECT_EQ(TEnumConverter::ObterOrdinal(B::Lei14133_2021_Art75_IncisoXVIII), 116);
    EXPECT_EQ(TEnumConverter::ObterOrdinal(B::Lei14133_2021_Art76_IncisoII_AlineaF), 129);
    EXPECT_EQ(TEnumConverter::ObterOrdinal(B::Lei13303_2016_Art30_IncisoII_AlineaG), 178);
    EXPECT_EQ(TEnumConverter::ObterOrdinal(B::Lei14133_2021_Art74_IncisoIII_AlineaH), 191);
    EXPECT_EQ(TEnumConverter::ObterOrdinal(B::Lei14981_2024_Art2_IncisoIV_Inexigibilidade), 196);
}

// Member 0 stands for no legal basis: each text asked of it is empty, whatever the state or year,
// and it gets no fallback code or label.
TEST(BasesLegais, Membro0VazioEmTudo) {
    EXPECT_EQ(H::ObterTipo(M(0)), "");
    EXPECT_EQ(H::ObterLei(M(0)), "");
    EXPECT_EQ(H::Formatar(M(0)), "");
    EXPECT_EQ(H::ObterInciso(M(0)), "");
    EXPECT_EQ(H::ObterTextoLegal(M(0)), "");
    EXPECT_EQ(H::ObterRedacao(M(0)), "");
    // The years lie on both sides of the change of codes between 2022 and 2023, so neither set of
    // codes may have an entry for member 0.
    for (const auto& uf : Estados())
        for (int ano : {2010, 2022, 2023, 2026}) {
            EXPECT_EQ(H::ObterCodigoTCE(M(0), uf, ano), "") << uf;
            EXPECT_EQ(H::ObterDescricaoTCE(M(0), uf), "") << uf;
        }
}

// The parts expected from each member's name. A part that the name lacks is an empty text, not an
// error.
TEST(BasesLegais, PartesDoNome) {
    struct Caso {
        B m;
        const char *artigo, *paragrafo, *inciso, *alinea;
    };
    // The less regular names matter most here. A joined inciso stays whole ("III_IV_V"), Caput
    // counts as an inciso, and a paragraph may stand with or without one. "Arts_17_24_25" gives no
    // article at all. The suffix _Dispensa is not part of "Caput", while _Inexigibilidade does
    // stay in "IV_Inexigibilidade".
    const Caso casos[] = {
        {B::Lei8666_93_Art17_Paragrafo2, "17", "2", "", ""},
        {B::Lei8666_93_Art24_IncisoI, "24", "", "I", ""},
        {B::Lei14981_2024_Art2_IncisoI, "2", "", "I", ""},
        {B::Lei8666_93_Art116, "116", "", "", ""},
        {B::Lei13303_2016_Art28_Paragrafo3_IncisoI, "28", "3", "I", ""},
        {B::Lei14133_2021_Art75_IncisoIII_AlineaB, "75", "", "III", "B"},
        {B::Lei14133_2021_Art75_IncisoIV_AlineaA, "75", "", "IV", "A"},
        {B::Lei14133_2021_Art74_IncisoIII_IV_V, "74", "", "III_IV_V", ""},
        {B::Lei13303_2016_Art30_Caput_Dispensa, "30", "", "Caput", ""},
        {B::Lei11947_2009_Art14_Inciso1_AlineaP1, "14", "", "1", "P1"},
        {B::Lei11947_2009_Art21_Inciso1_Alinea21, "21", "", "1", "21"},
        {B::Lei14133_2021_Art95_Paragrafo1_IncisoII, "95", "1", "II", ""},
        {B::Lei14133_2021_Art184, "184", "", "", ""},
        {B::DespesaSemLicitacaoNaoAplicavelArts_17_24_25, "", "", "", ""},
        {B::Lei1221_2024_Art2_IncisoIV_Inexigibilidade, "2", "", "IV_Inexigibilidade", ""},
    };
    for (const auto& c : casos) {
        // The name goes into each failure message, because the number of the member alone would
        // not tell which case broke.
        const std::string nome = TEnumConverter::ObterNome(c.m);
        EXPECT_EQ(H::ObterArtigo(c.m), c.artigo) << nome;
        EXPECT_EQ(H::ObterParagrafo(c.m), c.paragrafo) << nome;
        EXPECT_EQ(H::ObterInciso(c.m), c.inciso) << nome;
        EXPECT_EQ(H::ObterAlinea(c.m), c.alinea) << nome;
    }
}

// Sorts all the members by type. The three totals add up to 153 + 39 + 5 = 197, the whole enum
// with last ordinal 196, so a new member must change one of them.
TEST(BasesLegais, TiposELeis) {
    int dispensa = 0, inexig = 0, vazio = 0;
    for (int i = 0; i < kQuantidadeBasesLegais; ++i) {
        // Whatever is neither of the two exact texts falls into vazio, so a misspelt type shows as
        // one too few in its own total and one too many there.
        const std::string t = H::ObterTipo(M(i));
        (t == "Dispensa" ? dispensa : t == "Inexigibilidade" ? inexig : vazio) += 1;
        // Names the ordinals that may lack a type; the total alone would not notice one of them
        // trading places with another member.
        if (t.empty()) {
            EXPECT_TRUE(i == 0 || i == 130 || i == 131 || i == 132 || i == 147) << i;
        }
    }
    EXPECT_EQ(dispensa, 153);
    EXPECT_EQ(inexig, 39);
    EXPECT_EQ(vazio, 5);
    // Neighbouring ordinals on the two sides of a change of type.
    EXPECT_EQ(H::ObterTipo(M(157)), "Dispensa");
    EXPECT_EQ(H::ObterTipo(M(158)), "Inexigibilidade");
    // A law does not own one unbroken run of ordinals: Lei 14.981/2024 has both 142 and 196, with
    // members that have no law, such as 147 and 157, in between. A range check on the ordinal
    // would therefore not find the law.
    const std::vector<std::pair<int, std::string>> leis = {
        {1, ""}, {2, "Lei 8.666/93"}, {48, "Lei 10.520/2002"}, {49, "Lei 11.947/2009"}, {50, "Lei 12.816/2013"},
        {51, "Lei 13.019/2014"}, {58, "Lei 13.303/2016"}, {82, "Lei 13.979/2020"}, {83, "Lei 14.133/2021"},
        {142, "Lei 14.981/2024"}, {147, ""}, {149, ""}, {153, ""}, {157, ""}, {196, "Lei 14.981/2024"}};
    for (const auto& [i, lei] : leis) EXPECT_EQ(H::ObterLei(M(i)), lei) << i;
}

// A citation joins the parts that exist, in the order article, paragraph, inciso, alínea and law.
// Member 88 has article 75, inciso III and alínea B, and gives the alínea in lower case and in
// quotes.
TEST(BasesLegais, Citacoes) {
    // Missing parts leave no stray comma: 147 has no law and ends after "Art. 34". Members 1 and
    // 155 have no citation although they are not member 0. Others do not follow the pattern: 48
    // and 52 show the law alone, 49 and 51 put a wording before it, and 194 adds one after it.
    const std::vector<std::pair<int, std::string>> casos = {
        {1, ""},
        {4, "Art. 17, § 2º, Lei 8.666/93"},
        {10, "Art. 24, inciso I, Lei 8.666/93"},
        {34, "Art. 24, inciso XXV, Lei 8.666/93"},
        {48, "Lei 10.520/2002"},
        {49, "Chamada Publica, Lei 11.947/2009"},
        {51, "Lei 13.019/2014 (Dispensa/Inexigibilidade), Lei 13.019/2014"},
        {52, "Lei 13.019/2014"},
        {53, "Art. 29, Lei 13.019/2014"},
        {58, "Art. 28, § 3º, inciso I, Lei 13.303/2016"},
        {88, "Art. 75, inciso III, alínea \"b\", Lei 14.133/2021"},
        {145, "Art. 14, inciso 1, alínea \"p1\", Lei 11.947/2009"},
        {147, "Art. 34"},
        {155, ""},
        {179, "Art. 74, inciso Caput, Lei 14.133/2021"},
        {194, "Art. 81, Lei 14.133/2021 - Chamamento Público"},
    };
    for (const auto& [i, c] : casos) EXPECT_EQ(H::Formatar(M(i)), c) << i;
    // For member 90 the GO label and the general citation must be the same text; the next line
    // pins what that text is.
    EXPECT_EQ(H::Formatar(M(90)), H::ObterDescricaoTCE(M(90), "GO"));
    EXPECT_EQ(H::Formatar(M(90)), "Art. 75, inciso IV, alínea \"a\", Lei 14.133/2021");
}

// The wording of the law and the notes on its amendments are separate texts, and either may be
// empty for a real member: 48 has no legal text and 3 has no note.
TEST(BasesLegais, TextosLegaisENotas) {
    EXPECT_EQ(H::ObterTextoLegal(M(6)), "concorrência");
    EXPECT_EQ(H::ObterTextoLegal(M(7)), "tomada de preços");
    EXPECT_EQ(H::ObterTextoLegal(M(8)), "convite");
    EXPECT_EQ(H::ObterTextoLegal(M(60)), "Dispensa - Empresas Públicas e Sociedades de Economia Mista");
    EXPECT_EQ(H::ObterTextoLegal(M(133)), "I - credenciamento");
    // rfind with position 0 can match only at the start, so this is a prefix test: the opening
    // words are pinned and the rest of the long text is left open.
    EXPECT_EQ(H::ObterTextoLegal(M(92)).rfind("IV - para CONTRATAÇÃO que tenha por objeto:", 0), 0u);
    EXPECT_EQ(H::ObterTextoLegal(M(48)), "");
    // The lines of a note are parted by CR LF, although the data files checked at the end of this
    // suite may hold no CR.
    EXPECT_EQ(H::ObterRedacao(M(2)),
              "alínea \"b\": redação dada pela Lei nº 11.952, de 2009\r\nalínea \"f\": redação dada pela Lei nº 11.481, "
              "de 2007\r\nalínea \"g\": incluída pela Lei nº 11.196, de 2005\r\nalínea \"i\": redação dada pela Lei nº "
              "13.465, de 2017");
    EXPECT_EQ(H::ObterRedacao(M(44)), "Incluído pela Lei nº 13.500, de 2017");
    EXPECT_EQ(H::ObterRedacao(M(16)), "Vide § 3º do art. 48");
    EXPECT_EQ(H::ObterRedacao(M(165)).rfind("“Caput” do artigo com redação dada pela Lei nº 13.204, de 14/12/2015;\r\n", 0), 0u);
    // Starts at one because the breaks stand between the lines: four line feeds make five lines.
    int linhas54 = 1;
    for (char c : H::ObterRedacao(M(54))) linhas54 += c == '\n' ? 1 : 0;
    EXPECT_EQ(linhas54, 5);
    EXPECT_EQ(H::ObterRedacao(M(3)), "");
}

// A code depends on the member, the state and the year together, and an empty code means that the
// court has none for that member.
TEST(BasesLegais, CodigosDosTribunais) {
    struct Caso {
        int membro;
        const char* uf;
        int ano;
        const char* codigo;
    };
    // Member 10 shows the variation: "5" in GO, "A24I" in RS, and in MS "01" up to 2022 but "41"
    // from 2023. Case does not matter ("go" gives "5"), but blanks are not trimmed: " GO" gives
    // "3", the same as an empty state. Member 88 has an MS code from 2023 only. Members 9 and 169
    // mirror each other: "104" belongs to 9 in PR and to 169 in MT.
    const Caso casos[] = {
        {10, "GO", 2024, "5"},     {10, "MS", 2022, "01"},   {10, "MS", 2023, "41"},    {10, "RJ", 2024, "01"},
        {10, "RS", 2024, "A24I"},  {10, "SP", 2024, "1"},    {10, "MT", 2024, "3"},     {10, "PR", 2024, "3"},
        {9, "PR", 2024, "104"},    {9, "MT", 2024, ""},      {169, "MT", 2024, "104"},  {169, "PR", 2024, ""},
        {10, "go", 2024, "5"},     {10, " GO", 2024, "3"},   {10, "ms", 2010, "01"},    {44, "GO", 2024, "39"},
        {158, "GO", 2024, "2"},    {162, "GO", 2024, "2"},   {114, "GO", 2024, "427"},  {40, "MS", 2022, "31"},
        {39, "MS", 2023, "66"},    {88, "MS", 2023, "07"},   {88, "MS", 2022, ""},      {179, "MS", 2024, "79"},
        {34, "RJ", 2024, "39"},    {192, "RJ", 2024, "100"}, {152, "RJ", 2024, "32"},   {162, "RS", 2024, "A25CAPT"},
        {83, "RS", 2024, "A75P7"}, {87, "RS", 2024, "A75IIIA"}, {79, "RS", 2024, "A30CAPT"},
        {168, "RS", 2024, "A30CAPT"}, {138, "RS", 2024, "A86P2"}, {145, "RS", 2024, "11947A14P1"},
        {34, "RS", 2024, ""},      {39, "SP", 2024, "39"},   {40, "SP", 2024, "31"},    {9, "SP", 2024, "60"},
        {154, "BA", 2024, "1"},    {132, "BA", 2024, "102"}, {133, "BA", 2024, "103"},  {133, "MT", 2024, ""},
        {60, "mt", 2024, "103"},   {51, "MT", 2024, "105"},  {51, "PR", 2024, ""},      {10, "", 2024, "3"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(H::ObterCodigoTCE(M(c.membro), c.uf, c.ano), c.codigo) << c.membro << " " << c.uf << " " << c.ano;
    // The rows above are samples; this total over all members catches a code gained or lost in RS
    // outside them.
    int rs = 0;
    for (int i = 0; i < kQuantidadeBasesLegais; ++i) rs += H::ObterCodigoTCE(M(i), "RS", 2024).empty() ? 0 : 1;
    EXPECT_EQ(rs, 131);  // 110 mnemonic codes and 21 others
}

// Labels take no year, unlike codes. The MS label of member 10 therefore begins with "01-" in each
// year, even when its code is "41".
TEST(BasesLegais, RotulosDosTribunais) {
    struct Caso {
        int membro;
        const char* uf;
        std::string rotulo;
    };
    // Each court has its own style, and spacing, case and punctuation are part of the expected
    // text. Where a state has no label of its own the full citation can appear instead: member 34
    // has no RS code and shows "Art. 24, inciso XXV, Lei 8.666/93", while member 10 shows its code
    // with the citation in parentheses. A label may also be empty, as for member 1 in PR.
    const Caso casos[] = {
        {34, "GO", "Art. 24, inciso XXV"},
        {78, "GO", "Art. 29, inciso XVIII"},
        {158, "GO", "Art. 25, Lei 8666/93"},
        {162, "GO", "Art. 25, Caput"},
        {191, "GO", "Art. 74, inciso III, alínea \"h\", Lei 14.133/2021"},
        {83, "GO", "Art. 75, § 7º, Lei 14.133/2021"},
        {34, "RS", "Art. 24, inciso XXV, Lei 8.666/93"},
        {10, "RS", "A24I(Art. 24, inc. I, da Lei nº 8.666/93)"},
        {87, "RS", "A75IIIA(Art. 75, inc. III, alínea \"a\" da Lei n° 14.133/21)"},
        {90, "RS", "A75IVA(Art. 75, inc. IV, alínea \"a\" da Lei n° 14.133/21)"},
        {139, "RS", "A95II(Art. 95, inc. II, da Lei nº 14.133/2021)"},
        {75, "RS", "A29XV(Art. 29, inc.XV, da Lei n° 13.303/2016)"},
        {196, "RS", "14981A2IV(Art. 2º, inc. IV, da Lei n° 14.981/24)"},
        {1, "RS", "Lei Complementar nº 195/2022 (Lei Cultur Via)"},
        {164, "RS", "LF13019(Lei Federal n° 13.019/14)"},
        {10, "MS", "01- Art. 24, inciso I"},
        {40, "MS", "31- Art. 24, inciso XXXI"},
        {161, "MS", "73- Art. 25, inciso III"},
        {162, "MS", "79- Art. 25, Caput"},
        {183, "MS", "Art. 74, incisos III, IV e V, Lei 14.133/2021"},
        {10, "RJ", "01 - DISPENSAVEL, ART. 24, INCISO I, LEI 8.666/93"},
        {34, "RJ", "39 - DISPENSAVEL, ART. 24, INCISO XXV, LEI 8.666/93"},
        {152, "RJ", "32 - DISPENSADO\t2000"},
        {46, "RJ", "37 - ART.116 PARAGAFO 1º LEI 8.666/93"},
        {10, "SP", "Art. 24, I, Lei 8666/93"},
        {75, "SP", "Art. 29, XV, Lei 13.303/2016"},
        {114, "SP", "Art. 75, XVI, Lei 14.133/2021"},
        {179, "SP", "Art. 74, Caput, Lei 14.133/2021"},
        {162, "SP", "Art. 25.  Caput"},
        {2, "PR", "Art. 17, inciso I"},
        {32, "MT", "Art. 24, inciso XXIII"},
        {133, "PR", "Art. 78, I, da Lei 14.133/2021"},
        {90, "PR", "Art. 75, IV, a, da Lei 14.133/2021"},
        {159, "PR", "Art. 25 inciso I"},
        {162, "PR", "Art. 25, caput"},
        {10, " GO", "Art. 24, inciso I"},
        {1, "PR", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(H::ObterDescricaoTCE(M(c.membro), c.uf), c.rotulo) << c.membro << " " << c.uf;
    // No label keeps a mark of its data file, and every RS label with a code shows its code and a citation.
    for (const auto& uf : Estados())
        for (int i = 1; i < kQuantidadeBasesLegais; ++i) {
            // An empty label passes both checks, so members without one need no exception here.
            // Braces would be placeholders left unfilled, and "()" a citation that came out empty.
            const std::string r = H::ObterDescricaoTCE(M(i), uf);
            EXPECT_EQ(r.find_first_of("{}"), std::string::npos) << i << " " << uf << ": " << r;
            EXPECT_EQ(r.find("()"), std::string::npos) << i << " " << uf << ": " << r;
        }
    for (int i = 1; i < kQuantidadeBasesLegais; ++i) {
        const std::string c = H::ObterCodigoTCE(M(i), "RS", 2024);
        // Members without an RS code have no code to show. Members 1, 49 and 82 are left out
        // because their labels need not take this form: member 1 has the code "OUTC" but its label
        // is only the name of the law.
        if (c.empty() || i == 1 || i == 49 || i == 82) continue;
        // The label must open with the code and a parenthesis at once: for member 10, "A24I(".
        EXPECT_EQ(H::ObterDescricaoTCE(M(i), "RS").rfind(c + "(", 0), 0u) << i;
    }
}

// The size of the allowed set. The type is passed on as free text, just as the callers below write
// it.
std::size_t Quantos(UF uf, const char* tipo, int ano) {
    return TLicitacaoUFEnumHelper::ObterBasesLegaisPermitidas(uf, tipo, ano).count();
}

// The type text is matched regardless of case, blanks around it and shortening: "inexig" is
// enough. A text that names neither type, or an empty one, does not give an empty set but the
// widest one, 108 for GO.
TEST(BasesLegais, ConjuntosPermitidos) {
    EXPECT_EQ(Quantos(UF::LicitacaoGO, "DISPENSA", 2010), 53u);
    EXPECT_EQ(Quantos(UF::LicitacaoGO, "DISPENSA", 2024), 82u);
    // A year before the older period does not fall back to the set of 2010: 1999 gives 82, the
    // same count as 2024.
    EXPECT_EQ(Quantos(UF::LicitacaoGO, "DISPENSA", 1999), 82u);
    EXPECT_EQ(Quantos(UF::LicitacaoGO, "Outro texto", 2024), 108u);
    EXPECT_EQ(Quantos(UF::LicitacaoGO, "", 2024), 108u);
    // A text naming both types gives both sets. The count is the plain sum, 82 + 14 = 96, so no
    // member is in the two at once; it is still 12 short of the 108 for an unrecognised text.
    EXPECT_EQ(Quantos(UF::LicitacaoGO, " Dispensa / Inexigibilidade ", 2024), 82u + 14u);
    EXPECT_EQ(Quantos(UF::LicitacaoMT, "inexig", 2024), 26u);
    EXPECT_EQ(Quantos(UF::LicitacaoMT, "DISPENSA", 2024), 86u);
    // MS changes by year in steps: 25 waivers in 2017, 26 in 2018, and in 2023 those 26 plus 25
    // more.
    EXPECT_EQ(Quantos(UF::LicitacaoMS, "dispensa", 2017), 25u);
    EXPECT_EQ(Quantos(UF::LicitacaoMS, "dispensa", 2018), 26u);
    EXPECT_EQ(Quantos(UF::LicitacaoMS, "dispensa", 2023), 26u + 25u);
    EXPECT_EQ(Quantos(UF::LicitacaoPadrao, "inexigibilidade", 2024), 26u);
    // The set is indexed by ordinal. Both 158 and 159 are of the type Inexigibilidade, yet only
    // 159 is allowed here, so the type alone does not decide; member 0 is not allowed either.
    const auto go2010 = TLicitacaoUFEnumHelper::ObterBasesLegaisPermitidas(UF::LicitacaoGO, "inexigibilidade", 2010);
    EXPECT_TRUE(go2010.test(159));
    EXPECT_FALSE(go2010.test(158));
    EXPECT_FALSE(go2010.test(0));
}

TEST(BasesLegais, ListaDeBasesLegais) {
    // A null list is accepted and ignored. Nothing is asserted: the test has only to get past the
    // call.
    TLicitacaoUFEnumHelper::ListarBasesLegais(UF::LicitacaoMT, nullptr, "inexig", 2024);  // nothing happens
    TListaTextos lista;
    TLicitacaoUFEnumHelper::ListarBasesLegais(UF::LicitacaoMT, &lista, "inexig", 2024);
    // The same 26 as the allowed set for these arguments, so the list has one item per allowed
    // member. It is an ASSERT because the first item is read next.
    ASSERT_EQ(lista.size(), 26u);
    EXPECT_EQ(lista[0].Texto, "Art. 78, I, da Lei 14.133/2021");  // 133: no code for MT
    // An item without a code is still listed, but with a null Objeto, so code that reads the list
    // must test the pointer before asking for StringValue.
    EXPECT_EQ(lista[0].Objeto, nullptr);
    // Without this flag the loop would pass unnoticed when the item is not in the list at all.
    bool achou159 = false;
    for (const auto& item : lista)
        if (item.Texto == "Art. 25 inciso I") {
            achou159 = true;
            ASSERT_NE(item.Objeto, nullptr);
            EXPECT_EQ(item.Objeto->StringValue(), "40");
        }
    EXPECT_TRUE(achou159);
    TListaTextos rs;
    TLicitacaoUFEnumHelper::ListarBasesLegais(UF::LicitacaoRS, &rs, "DISPENSA", 2024);
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(rs[0].Texto, "Lei Complementar nº 195/2022 (Lei Cultur Via)");
    // Guards the dereference below: a failed ASSERT leaves the test, where an EXPECT would go on
    // to read a null pointer.
    ASSERT_NE(rs[0].Objeto, nullptr);
    EXPECT_EQ(rs[0].Objeto->StringValue(), "OUTC");
    // the codes are the year's: MS's waiver of Art. 24, inciso I is "01" up to 2022 and "41" from 2023
    for (const auto& [ano, codigo] : {std::pair{2022, "01"}, std::pair{2023, "41"}}) {
        // A new list for each year, so that an item of 2022 cannot be found when 2023 is checked.
        TListaTextos ms;
        TLicitacaoUFEnumHelper::ListarBasesLegais(UF::LicitacaoMS, &ms, "Dispensa", ano);
        // The item is searched by its label, which is the same in both years, and only the code
        // behind it differs. The pointer stays valid because the list is not changed after the
        // search.
        const TItemLista* item = nullptr;
        for (const auto& i : ms)
            if (i.Texto == "01- Art. 24, inciso I") item = &i;
        ASSERT_NE(item, nullptr) << ano;
        ASSERT_NE(item->Objeto, nullptr) << ano;
        EXPECT_EQ(item->Objeto->StringValue(), codigo) << ano;
    }
}

// The data files as written: LF line ends and the fields each file's reader expects.
TEST(BasesLegais, FormaDosArquivosDeDados) {
    // Each data file with the number of tab-separated fields that a line must have. A column added
    // to a file has to be counted here too.
    const std::vector<std::pair<std::string, std::size_t>> arquivos = {
        {"LicitacaoUF", 5},   {"ServicoCessaoMO", 4}, {"IndicativoAquisicaoRural", 5}, {"IndicativoObra", 4},
        {"LicitacaoDispensaInexigivel", 6}, {"LeisDispensa", 2}, {"CodigosTCE", 5}, {"DescricoesTCE", 3},
        {"CitacoesRS", 2},    {"BasesPermitidas", 5}};
    for (const auto& [nome, campos] : arquivos) {
        // Opened in binary so that no platform turns CR LF into LF while reading and hides the
        // very character looked for.
        std::ifstream f(std::string(QVOR_SOURCE_DIR) + "/src/Enums/" + nome + ".tsv", std::ios::binary);
        ASSERT_TRUE(f) << nome;
        std::stringstream s;
        s << f.rdbuf();
        EXPECT_EQ(s.str().find('\r'), std::string::npos) << nome;
        std::istringstream linhas(s.str());
        std::string linha;
        int n = 0;
        while (std::getline(linhas, linha)) {
            // Blank lines and lines starting with # are not data and do not count towards n.
            if (linha.empty() || linha[0] == '#') continue;
            ++n;
            // Tabs are counted instead of splitting the line, because splitting with getline loses
            // an empty last field: two fields and a final tab are three fields here, but only two
            // pieces.
            std::size_t tabs = 0;
            for (char c : linha) tabs += c == '\t' ? 1 : 0;
            EXPECT_EQ(tabs + 1, campos) << nome << ": " << linha;
        }
        // A file with nothing but comments would pass the loop without a single check.
        EXPECT_GT(n, 0) << nome;
    }
    // Every legal text still to be written in is marked as such, and a text is written only where marked.
    std::ifstream f(std::string(QVOR_SOURCE_DIR) + "/src/Enums/LicitacaoDispensaInexigivel.tsv");
    std::string linha;
    int faltam = 0;
    while (std::getline(f, linha)) {
        if (linha.empty() || linha[0] == '#') continue;
        // Field 3 is the mark of the line and field 4 its legal text. The resize restores an empty
        // last field lost by getline and also keeps both indexes valid for a line that is too
        // short, since the field count above is only an EXPECT and does not stop the test.
        std::vector<std::string> c;
        std::stringstream ss(linha);
        std::string campo;
        while (std::getline(ss, campo, '\t')) c.push_back(campo);
        c.resize(6);
        // FALTA and VAZIA demand an empty text, and any other mark demands a written one.
        if (c[3] == "FALTA" || c[3] == "VAZIA") {
            EXPECT_EQ(c[4], "") << linha;
        } else {
            EXPECT_NE(c[4], "") << linha;
        }
        // INICIO counts as still to be written although it has a text: it must pass the check
        // above for a written one and is counted here as well.
        faltam += c[3] == "FALTA" || c[3] == "INICIO" ? 1 : 0;
    }
    // Also fails when the file could not be opened, since the loop then never runs and the count
    // stays at zero. It needs at least one line marked FALTA or INICIO.
    EXPECT_GT(faltam, 0);
}

}  // namespace
