// Application-category filters and the education and health conditions.
#include <gtest/gtest.h>

#include <string>

#include "pcasp/PCASPUF.h"
#include "pcasp/msc/FiltrosCategoria.h"

namespace qvor::pcasp::msc {
namespace {

// Checks, by string comparison alone, the SQL conditions built for an application category, a year
// and a state. The Condicao functions give the text of one category; the Filtro functions enclose
// it in outer parentheses, join several picked categories with OR, or fill a list control with
// legends, depending on the number they receive. Contexts come from the helper on this line, which
// gives one state to both state members and leaves the last two members empty. The tables of cases
// go through the year bands and pair a required fragment with a forbidden one.
TContextoMSC Ctx(const char* ano, const char* estado = "SP") { return {ano, estado, estado, {}, {}}; }

// Case-sensitive search, so `A.FONTE_STN` and `A.fonte_stn` are different needles and a case must
// copy the letter case of its category's text. An empty needle is found in any string.
bool Contem(const std::string& s, const std::string& parte) { return s.find(parte) != std::string::npos; }

// One list goes through three fills in a row, so the counts 3, 8 and 16 show that a fill replaces
// what was there. Appending would give 4 after the first call, because of the old entry, and 12
// after the second. In this mode the returned text is empty: the result is the changed list.
TEST(FiltrosCategoria, PreencheAListaComAsLegendas) {
    TListaMarcavel lista;
    lista.Adiciona("antigo");
    EXPECT_EQ(FiltroCovidEmendas(Ctx("2024"), "A", kCovidEmendaPreenche, &lista), "");
    ASSERT_EQ(lista.Quantidade(), 3);
    EXPECT_EQ(lista.Itens[2].Legenda, "Transf.União Emenda Parlam. bancada");
    EXPECT_EQ(FiltroFonteAplicacao(Ctx("2024"), "A", kFonteAplicacaoPreenche, &lista), "");
    ASSERT_EQ(lista.Quantidade(), 8);
    EXPECT_EQ(lista.Itens[6].Legenda, "Saúde Vínculado (100%)");
    EXPECT_EQ(FiltroEnsinoSaude(Ctx("2024"), "A", "B", kEnsinoSaudePreenche, &lista), "");
    ASSERT_EQ(lista.Quantidade(), 16);
    EXPECT_EQ(lista.Itens[0].Legenda, "Ensino Infantil - Creche (R.Próprios-25%)");
    EXPECT_EQ(lista.Itens[6].Legenda, "Fundeb Prof .Educação Básica - Fundamental");
    EXPECT_EQ(lista.Itens[15].Legenda, "Transf.União Emenda Parlam. bancada");
    // The sixteen legends have the indexes 0 to 15, so 16 is the first number past the end; it
    // gives an empty text and no exception.
    EXPECT_EQ(DescricaoCategoriaEnsinoSaude(16), "");
    EXPECT_EQ(DescricaoCategoriaEnsinoSaude(17), "");
}

TEST(FiltrosCategoria, ItensMarcados) {
    TListaMarcavel lista;
    FiltroCovidEmendas(Ctx("2024"), "X", kCovidEmendaPreenche, &lista);
    EXPECT_EQ(FiltroCovidEmendas(Ctx("2024"), "X", kCovidEmendaMarcados, &lista), "");
    // Items 1 and 2 are ticked and item 0 is not; their conditions come out in list order inside
    // one outer pair of parentheses. The double spaces around OR are part of the exact text
    // compared.
    lista.Itens[1].Marcado = lista.Itens[2].Marcado = true;
    EXPECT_EQ(FiltroCovidEmendas(Ctx("2024"), "X", kCovidEmendaMarcados, &lista),
              "( (X.compfr_stn = '3110')  OR  (X.compfr_stn = '3120') )");
    // Any other object is ignored by the modes that use the control.
    TListaTextos outro;
    EXPECT_EQ(FiltroCovidEmendas(Ctx("2024"), "X", kCovidEmendaMarcados, &outro), "");
    EXPECT_EQ(FiltroCovidEmendas(Ctx("2024"), "X", kCovidEmendaMarcados, nullptr), "");
    EXPECT_EQ(FiltroFonteAplicacao(Ctx("2024"), "X", 12, nullptr), "");
}

TEST(FiltrosCategoria, CategoriaSemCondicaoNaoDeixaOrSolto) {
    // "Ensino R.Próprios (25%)" has no condition from 2022 on: alone it gives nothing, and ticked
    // before another category it adds nothing to the joined condition.
    EXPECT_EQ(FiltroFonteAplicacao(Ctx("2022"), "A", 0, nullptr), "");
    TListaMarcavel lista;
    FiltroFonteAplicacao(Ctx("2022"), "A", kFonteAplicacaoPreenche, &lista);
    // Item 0 has no condition and item 7 has one, so the joined text must equal category 7 alone
    // in parentheses. A separator added by list position, not by text already written, would give
    // `( OR ...)`, which is not valid SQL.
    lista.Itens[0].Marcado = lista.Itens[7].Marcado = true;
    EXPECT_EQ(FiltroFonteAplicacao(Ctx("2022"), "A", kFonteAplicacaoMarcados, &lista),
              "(" + CondicaoFonteAplicacao(Ctx("2022"), "A", 7) + ")");
    lista.Itens[7].Marcado = false;
    lista.Itens[1].Marcado = true;
    EXPECT_EQ(FiltroFonteAplicacao(Ctx("2022"), "A", kFonteAplicacaoMarcados, &lista),
              "(" + CondicaoFonteAplicacao(Ctx("2022"), "A", 1) + ")");
    // Nor does a category without a condition that comes after one with it: with both aliases
    // blank only COVID-19 has a condition.
    const TContextoMSC pb = Ctx("2024", "PB");
    // A list of integers picks the categories by number instead of by tick. Category 10 writes
    // text here and 14 writes none, so a separator added before looking at the second text would
    // leave a trailing OR.
    TListaInteiros numeros({10, 14});
    EXPECT_EQ(FiltroEnsinoSaude(pb, "", "", kEnsinoSaudeMarcados, &numeros),
              "(" + CondicaoEnsinoSaude(10, "", "", pb) + ")");
}

TEST(FiltrosCategoria, CovidPorEstadoEAno) {
    const std::string mt = "(A.FONRO IN (72000,73000,74000,75000,76000,77000,80000) )";
    EXPECT_EQ(FiltroCovidEmendas(Ctx("2021", "MT"), "A", 0, nullptr), "(" + mt + ")");
    EXPECT_EQ(FiltroCovidEmendas(Ctx("2022", "MT"), "A", 0, nullptr),
              "(((" + mt + ") OR A.FONTE_STN LIKE '_.602%' OR A.FONTE_STN LIKE '_.603%' ))");
    // A blank alias in MT takes the application-code condition, with the blank alias written in.
    const std::string branco = FiltroCovidEmendas(Ctx("2021", "MT"), "", 0, nullptr);
    // With alias A the text would have `A.vingrupo` after the equals sign, so this fragment, with
    // a space straight before the dot, matches a blank alias and not a given one.
    EXPECT_TRUE(Contem(branco, "where z.vingrupo = .vingrupo ")) << branco;
    // RS the same, with its own sources.
    EXPECT_EQ(FiltroCovidEmendas(Ctx("2021", "RS"), "A", 0, nullptr), "((A.FONRO IN (3140,3150,3160) ))");
    EXPECT_TRUE(Contem(FiltroCovidEmendas(Ctx("2021", "RS"), "", 0, nullptr), "where z.vingrupo = .vingrupo "));
    EXPECT_TRUE(Contem(FiltroCovidEmendas(Ctx("2021", "SP"), "A", 0, nullptr), "(A.vingrupo = '312')"));
    EXPECT_TRUE(Contem(FiltroCovidEmendas(Ctx("2021", "RN"), "A", 0, nullptr), "(A.FONCODIGO = '919')"));
}

// Calls the single-category function directly, so the texts lack the filter's outer parentheses.
// The years lie on either side of two changes: source 118 is absent in 2020 and present in 2021,
// and 2022 has one test of prefix 54 with complement 1070.
TEST(FiltrosCategoria, FundebMagisterioPorAno) {
    const std::string c2020 = CondicaoFonteAplicacao(Ctx("2020"), "A", 2);
    const std::string c2021 = CondicaoFonteAplicacao(Ctx("2021"), "A", 2);
    const std::string c2022 = CondicaoFonteAplicacao(Ctx("2022"), "A", 2);
    EXPECT_FALSE(Contem(c2020, "_.118%"));
    EXPECT_TRUE(Contem(c2021, "(A.FONTE_STN LIKE '_.118%')"));
    EXPECT_TRUE(Contem(c2021, "(A.FONTE_STN LIKE '_.129.0060%')"));
    // In LIKE, `_` stands for exactly one character and `%` for any run, so '_.54%' accepts
    // 1.540.0000 and 2.546.0000 but not 1.550.0000. The equality also covers the two trailing
    // spaces.
    EXPECT_EQ(c2022, "(A.FONTE_STN LIKE '_.54%' AND A.COMPFR_STN = '1070')  ");
}

// Each year band of the source-of-funds categories, and the COVID-19 category by state: a text the
// filter must hold and one it must not.
TEST(FiltrosCategoria, FontesDeAplicacaoPorAnoEEstado) {
    struct Caso {
        int categoria;
        const char* ano;
        const char* estado;
        const char* alias;
        // Many of these fragments run on into the closing parentheses, so a changed nesting fails
        // even when the sources are right.
        const char* tem;
        // Often taken from a neighbouring band: '_.119%' is forbidden for category 3 in 2020 and
        // required in 2021, so a year limit that moves by one fails in one of the two rows.
        const char* naoTem;
    };
    // Category 5 compares with '_.211%' in 2019 and '1.211%' in 2020; neither contains the other,
    // while the 2022 row forbids the shorter `211%` and so rules out both. Category 4 depends on
    // the state too: in MT a blank alias keeps the FONRO list here (`.FONRO`), where
    // FiltroCovidEmendas switches to the vingrupo lookup. The PB row for 2021 forbids `OR`, so its
    // lookup must stand without an alternative.
    const Caso casos[] = {
        {0, "2021", "SP", "A", "( ((A.FONTE_STN LIKE '_.111%') OR (A.FONTE_STN LIKE '_.001%' AND A.TIPO_MSC = 'ED')))", "COMPFR"},
        {1, "2021", "SP", "A", "A.FONTE_STN LIKE '_.190%') )", "_.550%"},
        {1, "2022", "SP", "A", "A.FONTE_STN LIKE '_.574%' OR A.FONTE_STN LIKE '_.573%' OR A.FONTE_STN LIKE '_.599%') )", "_.120%"},
        {3, "2020", "SP", "A", "(A.FONTE_STN LIKE '_.117.0040%')) )", "_.119%"},
        {3, "2021", "SP", "A", "(A.FONTE_STN LIKE '_.119%') OR (A.FONTE_STN LIKE '_.129.0040%') ) )", "_.54%"},
        {3, "2022", "SP", "A", "((A.FONTE_STN LIKE '_.54%' AND COALESCE(A.COMPFR_STN,0) <> 1070) )", "_.113%"},
        {4, "2021", "MT", "A", "((A.FONRO in (72000,73000,74000,75000,76000,77000,80000)))", "vincodigo"},
        {4, "2021", "MT", "", "((.FONRO in (72000,", "vincodigo"},
        {4, "2022", "MT", "A", "((((A.FONRO in (72000,73000,74000,75000,76000,77000,80000))) OR A.FONTE_STN LIKE '_.602%' OR A.FONTE_STN LIKE '_.603%' ))", "vincodigo"},
        {4, "2021", "RS", "A", "((A.FONRO in (3140,3150,3160)))", "_.602%"},
        {4, "2021", "RN", "A", "OR (A.FONCODIGO = '919')))", "FONRO"},
        {4, "2021", "SP", "A", "upper(filtropadrao) = 'COVID19')) OR (A.VINGRUPO = '312')))", "FONRO"},
        {4, "2021", "PB", "A", "((exists (select z.vingrupo from vincodigo z where z.vingrupo = A.vingrupo and z.vincodigo = A.vincodigo and upper(filtropadrao) = 'COVID19')))", "OR"},
        {4, "2022", "PB", "A", "'COVID19'))) OR A.FONTE_STN LIKE '_.602%' OR A.FONTE_STN LIKE '_.603%' ))", "312"},
        {5, "2019", "SP", "A", "( ((A.fonte_stn like '_.211%') or (A.fonte_stn like '_.001%' and A.tipo_msc = 'SD')) )", "1.211%"},
        {5, "2020", "SP", "A", "( ((A.fonte_stn like '1.211%') or (A.fonte_stn like '1.001%' and A.tipo_msc = 'SD')) )", "_.211%"},
        {5, "2021", "SP", "A", "(A.fonte_stn like '1.211%')", "1.500%"},
        {5, "2022", "SP", "A", "(A.FONTE_STN LIKE '1.503%')) AND COALESCE(A.COMPFR_STN,0) = 1002) )", "211%"},
        {6, "2019", "SP", "A", "(A.fonte_stn like '_.290%') ) )", "2.211%"},
        {6, "2020", "SP", "A", "(A.fonte_stn like '2.211%') or      (A.fonte_stn like '_.560%') or      (A.fonte_stn like '2.001%' and coalesce(A.tipo_msc, 'N') = 'SD') ) )", "_.622%"},
        {6, "2021", "SP", "A", "(A.fonte_stn like '_.560%')", "_.707%"},
        {6, "2022", "SP", "A", "  (A.fonte_stn like '_.659%') or   (A.fonte_stn like '_.707%') ) )", "_.212%"},
        {7, "2021", "SP", "A", "A.fonte_stn like '_.910%') and coalesce(A.tipo_msc, 'N') = 'N') )", "_.880%"},
        {7, "2022", "SP", "A", "( (A.CONTA IS NOT NULL and (A.fonte_stn like '_.50_%' OR A.fonte_stn like '_.880%')  ) )", "_.910%"},
    };
    for (const auto& c : casos) {
        const std::string t = FiltroFonteAplicacao(Ctx(c.ano, c.estado), c.alias, c.categoria, nullptr);
        // EXPECT lets the remaining rows run after a failure, so one run shows which bands broke,
        // with the whole generated text of each.
        EXPECT_TRUE(Contem(t, c.tem)) << c.categoria << " " << c.ano << " " << c.estado << ": " << t;
        EXPECT_FALSE(Contem(t, c.naoTem)) << c.categoria << " " << c.ano << " " << c.estado << ": " << t;
    }
}

// The alias is written into the SQL text, so a value that is not an identifier would change the
// structure of the condition. Such a value makes the functions throw EPCASPErro instead of
// returning a text.
TEST(FiltrosCategoria, ApelidoPrecisaSerIdentificador) {
    EXPECT_THROW(FiltroCovidEmendas(Ctx("2024"), "A.X", 1, nullptr), EPCASPErro);
    EXPECT_THROW(FiltroFonteAplicacao(Ctx("2024"), "A) OR (1=1", 1, nullptr), EPCASPErro);
    EXPECT_THROW(FiltroEnsinoSaude(Ctx("2024"), "A", "B;", 1, nullptr), EPCASPErro);
    // A leading digit is refused, and the single-category function makes the check too, not just
    // the filters.
    EXPECT_THROW(CondicaoEnsinoSaude(1, "1A", "", Ctx("2024")), EPCASPErro);
    EXPECT_NO_THROW(FiltroEnsinoSaude(Ctx("2024"), "CONDIA_TCE", "b$1", 1, nullptr));
    // Blanks only are a blank alias.
    EXPECT_EQ(FiltroEnsinoSaude(Ctx("2024"), "  ", "", 1, nullptr), "");
}

TEST(EnsinoSaude, ComposicaoDasPartes) {
    const TContextoMSC c = Ctx("2024");
    // The first alias alone gives one part, read from that alias; the second alone gives the part
    // for accounts 3211 with CFPRO_ANT; both together give the two parts joined by OR.
    const std::string atual = CondicaoEnsinoSaude(1, "A", "", c);
    const std::string anterior = CondicaoEnsinoSaude(1, "", "B", c);
    const std::string ambas = CondicaoEnsinoSaude(1, "A", "B", c);
    // rfind with position 0 can match at the start alone, which makes it a starts-with test. The
    // second part still takes BALCO from A, while its programme comes from B.
    EXPECT_EQ(ambas.rfind(atual + " OR  ((A.BALCO LIKE '3211%')", 0), 0u) << ambas;
    // size() - 4 needs a text of at least four characters: a shorter one would wrap the unsigned
    // value and make substr throw.
    EXPECT_NE(atual.substr(atual.size() - 4), " OR ");  // no separator without a second part
    EXPECT_EQ(atual.find("B."), std::string::npos);
    EXPECT_EQ(anterior.rfind(" ((.BALCO LIKE '3211%')", 0), 0u) << anterior;  // blank first alias as written
    EXPECT_TRUE(Contem(anterior, "B.CFPRO_ANT LIKE '12.365%'"));
    // Category 10 is left out because it can write text even with both aliases blank, as checked
    // below.
    for (int cat = 0; cat <= 15; ++cat) {
        if (cat == 10) continue;
        EXPECT_EQ(CondicaoEnsinoSaude(cat, "", "", c), "") << cat;
    }
    EXPECT_EQ(CondicaoEnsinoSaude(16, "A", "B", c), "");
    EXPECT_EQ(CondicaoEnsinoSaude(17, "A", "B", c), "");
    // COVID-19 with both aliases blank: the first-alias text, blank alias written in.
    EXPECT_EQ(CondicaoEnsinoSaude(10, "", "", Ctx("2024", "PB")),
              " (exists (select z.vingrupo from vincodigo z where z.vingrupo = .vingrupo and z.vincodigo = "
              ".vincodigo and upper(filtropadrao) = 'COVID19')) ");
    // MT differs from PB: with both aliases blank it has no text at all.
    EXPECT_EQ(CondicaoEnsinoSaude(10, "", "", Ctx("2024", "MT")), "");
    EXPECT_EQ(CondicaoEnsinoSaude(10, "", "B", Ctx("2024", "RS")), "(B.FONRO IN (3140,3150,3160) )");
    EXPECT_EQ(CondicaoEnsinoSaude(10, "A", "", Ctx("2024", "RS")), "(A.FONRO IN (3140,3150,3160) )");
    EXPECT_TRUE(Contem(CondicaoEnsinoSaude(10, "A", "B", Ctx("2024", "SP")), "(B.vingrupo = '312')"));
}

TEST(EnsinoSaude, FundebProfissionaisCreche2025e2026) {
    const std::string f2025 = FiltroEnsinoSaude(Ctx("2025"), "A", "B", 4, nullptr);
    const std::string f2026 = FiltroEnsinoSaude(Ctx("2026"), "A", "B", 4, nullptr);
    EXPECT_TRUE(Contem(f2025, "A.FONTE_STN LIKE '_.54%' AND COALESCE(A.COMPFR_STN,0) = 1070"));
    // `_.540%` does not occur inside `_.54%`, where the percent sign follows the 4, so this check
    // cannot trip on the broader prefix required above.
    EXPECT_FALSE(Contem(f2025, "_.540%"));
    EXPECT_FALSE(Contem(f2025, "1071"));
    EXPECT_EQ(f2026.rfind("( (((A.CFPRO LIKE '12.365%' OR A.CFPRO LIKE '12.367%' or ", 0), 0u) << f2026;
    // The parentheses around the two LIKE tests are needed because AND binds tighter than OR:
    // without them a row with source 1.540.0000 would pass whatever its COMPFR_STN.
    EXPECT_TRUE(Contem(f2026, "((A.FONTE_STN LIKE '_.540%' OR A.FONTE_STN LIKE '_.546%') AND COALESCE(A.COMPFR_STN,0) IN (1071,1072))"));
    // Spans the seam between the two parts: the first must close its parentheses before OR, and
    // the second must open with the account test on A.
    EXPECT_TRUE(Contem(f2026, "))))  OR  (((A.BALCO LIKE '3211%') AND (B.CFPRO_ANT LIKE '12.365%'"));
    EXPECT_TRUE(Contem(f2026, "B.CFPRO_ANT LIKE '12.122%'or B.CFPRO_ANT LIKE '12.272%'"));
    EXPECT_TRUE(Contem(f2026, "COALESCE(B.COMPFR_STN,0) IN (1071,1072)))) )"));
}

TEST(EnsinoSaude, FundebOutrosComplementos) {
    const TContextoMSC c = Ctx("2022");
    // COALESCE matters for rows without a complement: null becomes 0 and passes `<> 1070`, while a
    // bare comparison with null would be unknown and drop the row.
    EXPECT_TRUE(Contem(CondicaoEnsinoSaude(9, "A", "B", c), "COALESCE(A.COMPFR_STN,0) <> 1070"));
    // The same step makes rows with a null complement match together with those that hold 0.
    EXPECT_TRUE(Contem(CondicaoEnsinoSaude(7, "A", "B", c), "COALESCE(A.COMPFR_STN,0) = 0"));
    EXPECT_TRUE(Contem(CondicaoEnsinoSaude(8, "A", "B", c), "COALESCE(B.COMPFR_STN,0) = 0"));
}

TEST(EnsinoSaude, ListaDeNumeros) {
    const TContextoMSC c = Ctx("2024");
    // 99 is not a category and stands between two valid ones, so it must be skipped without
    // doubling the separator, and the order of the list must be kept.
    TListaInteiros numeros({14, 99, 15});
    EXPECT_EQ(FiltroEnsinoSaude(c, "A", "", kEnsinoSaudeMarcados, &numeros),
              "(" + CondicaoEnsinoSaude(14, "A", "", c) + " OR " + CondicaoEnsinoSaude(15, "A", "", c) + ")");
    TListaInteiros vazia;
    EXPECT_EQ(FiltroEnsinoSaude(c, "A", "B", kEnsinoSaudeMarcados, &vazia), "");
}


// Each year band of the source and programme conditions that are built from their lists: a piece
// the band must hold and one it must not (over the first alias A or the second B).
TEST(EnsinoSaude, FaixasDeAnoDasFontes) {
    struct Caso {
        int categoria;
        const char* ano;
        const char* tem;
        const char* naoTem;
    };
    // A category and year can have several rows, because one row requires just one fragment. For
    // category 3 in 2020 the first part compares SUBFUNCAO, while the second cuts three digits out
    // of CFPRO_ANT: SUBSTRING(... FROM 4 FOR 3) on '12.365.0001' gives '365'. The two parts may
    // differ in their sources as well: category 12 in 2020 must have '_.560%' for A and must not
    // have it for B.
    const Caso casos[] = {
        {0, "2021", "(B.FONTE_STN LIKE '1.111%') OR (B.FONTE_STN LIKE '_.001%' AND B.TIPO_MSC = 'ED')", "COMPFR"},
        {0, "2022", "(B.TIPO_QVOR IN ('CR')) )", "B.FONTE_STN"},
        {1, "2019", "(A.FONTE_STN LIKE '_.111%') OR (A.FONTE_STN LIKE '_.001%' AND A.TIPO_MSC = 'ED')", "1.111%"},
        {1, "2020", "(A.FONTE_STN LIKE '1.111%')", "'_.111%'"},
        {1, "2022", "(A.FONTE_STN LIKE '_.500%' OR A.FONTE_STN LIKE '_.502%' OR A.FONTE_STN LIKE '_.503%') AND COALESCE(A.COMPFR_STN,0) = 1001", "111%"},
        {2, "2024", "(A.CFPRO LIKE '12.361%' OR A.CFPRO LIKE '12.366%' OR ((A.CFPRO LIKE '12.367%' OR A.CFPRO LIKE '12.368%' OR A.CFPRO LIKE '12.122%' OR A.CFPRO LIKE '12.272%') AND A.TIPO_QVOR = 'EF'))", "12.365%"},
        {3, "2019", "(A.FUNCAO = '12' AND (A.FONTE_STN LIKE '_.120%' OR", "SUBFUNCAO"},
        {3, "2019", "((A.BALCO LIKE '3211%') AND B.CFPRO_ANT LIKE '12%' AND (B.FONTE_STN LIKE '_.120%'", "SUBSTRING"},
        {3, "2020", "A.SUBFUNCAO NOT IN ('361','365','366','367','368','122','272') AND A.FONTE_STN LIKE '1.111%') OR (A.FONTE_STN LIKE '1.001%' AND A.TIPO_MSC = 'ED')", "'EM'"},
        {3, "2020", "((A.BALCO LIKE '3211%' AND B.CFPRO_ANT LIKE '12%' AND (B.FONTE_STN LIKE '_.120%'", "'_.550%'"},
        {3, "2020", "(B.CFPRO_ANT LIKE '12%' AND SUBSTRING(B.CFPRO_ANT FROM 4 FOR 3) NOT IN ('361','365','366','367','368','122','272') AND B.FONTE_STN LIKE '1.111%') OR (B.FONTE_STN LIKE '1.001%' AND B.TIPO_MSC = 'ED')", "_.550%"},
        {3, "2021", "A.FONTE_STN LIKE '_.190%') OR (A.FONTE_STN LIKE '_.001%' AND COALESCE(A.TIPO_MSC,'N') = 'N'))", "_.550%"},
        {3, "2021", "(B.CFPRO_ANT LIKE '12%' AND SUBSTRING(B.CFPRO_ANT FROM 4 FOR 3) IN ('362','363','364'))", "B.FUNCAO"},
        {3, "2022", "B.FONTE_STN LIKE '_.599%')", "_.001%"},
        {5, "2020", "(A.FONTE_STN LIKE '_.112%' OR A.FONTE_STN LIKE '_.114%' OR A.FONTE_STN LIKE '_.116.0060%' OR A.FONTE_STN LIKE '_.117.0060%')", "_.118%"},
        {5, "2021", "A.FONTE_STN LIKE '_.117.0060%' OR A.FONTE_STN LIKE '_.118%' OR A.FONTE_STN LIKE '_.129.0060%')", "_.54%"},
        {6, "2022", "(B.FONTE_STN LIKE '_.54%' AND COALESCE(B.COMPFR_STN,0) = 1070)", "1071"},
        {5, "2025", "(A.FONTE_STN LIKE '_.54%' AND COALESCE(A.COMPFR_STN,0) = 1070)", "1071"},
        {5, "2026", "((A.FONTE_STN LIKE '_.540%' OR A.FONTE_STN LIKE '_.546%') AND COALESCE(A.COMPFR_STN,0) IN (1071,1072))", "_.118%"},
        {6, "2026", "((B.FONTE_STN LIKE '_.540%' OR B.FONTE_STN LIKE '_.546%') AND COALESCE(B.COMPFR_STN,0) IN (1071,1072))", "_.129.0060%"},
        {8, "2020", "(A.FONTE_STN LIKE '_.113%' OR A.FONTE_STN LIKE '_.115%' OR A.FONTE_STN LIKE '_.116.0040%' OR A.FONTE_STN LIKE '_.117.0040%')", "_.119%"},
        {8, "2021", "A.FONTE_STN LIKE '_.119%' OR A.FONTE_STN LIKE '_.129.0040%')", "_.54%"},
        {11, "2019", "(A.funcao = '10' AND ((A.FONTE_STN LIKE '_.211%') OR (A.FONTE_STN LIKE '_.001%' AND A.tipo_msc = 'SD')))", "1.211%"},
        {11, "2021", "(A.BALCO LIKE '3211%' AND B.CFPRO_ANT LIKE '10%' AND ((B.FONTE_STN LIKE '1.211%') OR (B.FONTE_STN LIKE '1.001%' AND B.tipo_msc = 'SD')))", "_.211%"},
        {11, "2022", "(A.FONTE_STN LIKE '1.500%' OR A.FONTE_STN LIKE '1.502%' OR A.FONTE_STN LIKE '1.503%') AND COALESCE(A.COMPFR_STN,0) = 1002", "'1.211%'"},
        {12, "2019", "A.fonte_stn LIKE '_.290%')", "2.211%"},
        {12, "2020", "A.fonte_stn like '2.211%' OR A.fonte_stn like '_.560%' OR (A.fonte_stn like '2.001%' AND coalesce(A.tipo_msc, 'N') = 'SD')", "B.fonte_stn like '_.560%'"},
        {12, "2021", "B.cfpro_ant like '10%' AND (", "B.fonte_stn like '_.560%'"},
        {12, "2022", "(B.fonte_stn LIKE '_.600%' OR", "_.212%"},
        {13, "2021", "(A.FUNCAO IS NOT NULL AND ((A.fonte_stn LIKE '_.001%' OR A.fonte_stn LIKE '_.090%' OR A.fonte_stn LIKE '_.910%') AND coalesce(A.tipo_msc, 'N') = 'N'))", "_.880%"},
        {13, "2022", "(A.BALCO LIKE '3211%' AND (B.fonte_stn LIKE '_.50_%' OR B.fonte_stn LIKE '_.880%'))", "_.910%"},
        {15, "2024", "(A.BALCO LIKE '3211%' and B.compfr_stn = '3120')", "3110"},
    };
    for (const auto& c : casos) {
        const std::string t = CondicaoEnsinoSaude(c.categoria, "A", "B", Ctx(c.ano));
        EXPECT_TRUE(Contem(t, c.tem)) << c.categoria << " " << c.ano << ": " << t;
        EXPECT_FALSE(Contem(t, c.naoTem)) << c.categoria << " " << c.ano << ": " << t;
    }
}

// COVID-19 is chosen by the state and by which of the two aliases are given: a fragment that only
// the right choice writes (a blank alias is written in as it is).
TEST(EnsinoSaude, CovidPeloEstadoEPelosApelidos) {
    struct Caso {
        const char* estado;
        const char* a;
        const char* b;
        const char* tem;  // "" : the empty text
    };
    // The state is matched with its case: `mt` with alias A gives the same lookup as PB, not the
    // MT source list. With two aliases, MT and RS read coalesce(B.FONRO,A.FONRO), so A's value
    // counts when B's is null. The MT list here ends at 76000, whereas the other two filters add
    // 77000 and 80000.
    const Caso casos[] = {
        {"MT", "A", "B", "(coalesce(B.FONRO,A.FONRO) IN (72000,73000,74000,75000,76000))"},
        {"MT", "", "B", "((B.FONRO IN (72000,73000,74000,75000,76000))  or "},
        {"MT", "A", "", "((A.FONRO IN (72000,73000,74000,75000,76000)) OR "},
        {"MT", "", "", ""},
        {"RS", "A", "B", "((coalesce(B.FONRO,A.FONRO) IN (3140,3150,3160)) or "},
        {"RS", "", "B", "(B.FONRO IN (3140,3150,3160) )"},
        {"RS", "A", "", "(A.FONRO IN (3140,3150,3160) )"},
        {"RS", "", "", ""},
        {"SP", "A", "B", "OR (B.vingrupo = '312') OR (exists (select z.evgrupo"},
        {"SP", "", "B", "OR (B.vingrupo = '312') OR (exists (select z.evgrupo"},
        {"SP", "A", "", "z.vingrupo = A.vingrupo and z.vincodigo = A.vincodigo and upper(filtropadrao) = 'COVID19')) OR (A.vingrupo = '312')) "},
        {"SP", "", "", "z.vingrupo = .vingrupo and z.vincodigo = .vincodigo and upper(filtropadrao) = 'COVID19')) OR (.vingrupo = '312')) "},
        {"RN", "A", "B", "OR (B.foncodigo = '919') or (exists (select z.evgrupo"},
        {"RN", "", "B", "OR (B.foncodigo = '919') or (exists (select z.evgrupo"},
        {"RN", "A", "", "upper(filtropadrao) = 'COVID19')) OR (A.FONCODIGO = '919')) "},
        {"RN", "", "", "upper(filtropadrao) = 'COVID19')) OR (.FONCODIGO = '919')) "},
        {"PB", "A", "B", "upper(filtropadrao) = 'COVID19')) or (exists (select z.evgrupo from evcodigo z where z.evgrupo = B.evgrupo"},
        {"PB", "", "B", "upper(filtropadrao) = 'COVID19')) or (exists (select z.evgrupo from evcodigo z where z.evgrupo = B.evgrupo"},
        {"PB", "A", "", " (exists (select z.vingrupo from vincodigo z where z.vingrupo = A.vingrupo and z.vincodigo = A.vincodigo and upper(filtropadrao) = 'COVID19')) "},
        {"sp", "", "B", "upper(filtropadrao) = 'COVID19')) or (exists (select z.evgrupo from evcodigo z where z.evgrupo = B.evgrupo"},
        {"mt", "A", "", " (exists (select z.vingrupo from vincodigo z where z.vingrupo = A.vingrupo and z.vincodigo = A.vincodigo and upper(filtropadrao) = 'COVID19')) "},
    };
    for (const auto& c : casos) {
        const std::string t = CondicaoEnsinoSaude(10, c.a, c.b, Ctx("2024", c.estado));
        const std::string caso = std::string(c.estado) + " [" + c.a + "] [" + c.b + "]: " + t;
        // Contem would accept any text for an empty fragment, so these rows need an exact
        // comparison; continue then skips the alias checks.
        if (std::string(c.tem).empty()) {
            EXPECT_EQ(t, "") << caso;
            continue;
        }
        EXPECT_TRUE(Contem(t, c.tem)) << caso;
        // A given second alias is always the one read; a blank alias names no column.
        EXPECT_EQ(Contem(t, "B."), *c.b != '\0') << caso;
        if (!*c.a) {
            EXPECT_FALSE(Contem(t, "A.")) << caso;
        }
    }
}

}  // namespace
}  // namespace qvor::pcasp::msc
