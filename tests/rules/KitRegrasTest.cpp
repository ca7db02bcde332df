// The rule kit: the integer reading, the value lists and the rule tables read from the data files.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rules/DadosRegras.h"
#include "rules/KitRegras.h"

namespace qvor::rules {
namespace {

// A valid text is optional blanks, an optional sign and decimal digits to the very end, with a
// value that fits in 32 bits. A leading zero does not switch to octal, so "0110" reads as 110, and
// a tab is not a blank here although Trim removes it. Callers with text that may end in blanks
// have to trim before reading, since "90 " is refused.
TEST(LeInteiro, BlanksBeforeASignAndDigitsNothingElse) {
    struct Caso {
        // In the refused cases valor is a filler 0 that nothing compares.
        const char* texto;
        bool valido;
        int valor;
    };
    const Caso casos[] = {
        {"90", true, 90},         {" 90", true, 90},           {"  -1", true, -1},   {"+7", true, 7},
        {"0110", true, 110},      {"2147483647", true, 2147483647}, {"-2147483648", true, INT32_MIN},
        {"90 ", false, 0},        {"", false, 0},               {" ", false, 0},     {"1A", false, 0},
        {"0x5A", false, 0},       {"$5A", false, 0},            {"2147483648", false, 0}, {"- 1", false, 0},
        {"\t90", false, 0},       {"+", false, 0},
        // nine digits and more, a sign or a bad character at either end of them
        {"999999999", true, 999999999}, {" 1000000000", true, 1000000000}, {"0000000012", true, 12},
        {"-999999999", true, -999999999}, {"12345678A", false, 0}, {"A12345678", false, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("'") + c.texto + "'");
        if (c.valido) {
            EXPECT_EQ(LeInteiro(c.texto), c.valor);
        } else {
            // EXPECT_THROW could not look inside the exception, so the error is caught by hand.
            // ADD_FAILURE is reached when LeInteiro returns without throwing, and the case is then
            // reported instead of passing unnoticed.
            try {
                LeInteiro(c.texto);
                ADD_FAILURE() << "no error";
            } catch (const os::ErroConversao& e) {
                // The message and TextoLido both carry the text exactly as it came, blanks and
                // tabs included, so a user can see why " " or "90 " was turned down.
                EXPECT_EQ(std::string(e.what()), std::string("'") + c.texto + "' is not a valid integer value");
                EXPECT_EQ(e.TextoLido(), c.texto);
            }
        }
    }
    // The optional second argument names the target type and adds "for Integer type" to the end of
    // the message; without it the message stops after "value", as in the loop above.
    try {
        LeInteiro("90 ", "Integer");
        ADD_FAILURE() << "no error";
    } catch (const os::ErroConversao& e) {
        EXPECT_STREQ(e.what(), "'90 ' is not a valid integer value for Integer type");
    }
}

TEST(LeInteiro, SixtyFourBitsWhereARuleAsks) {
    EXPECT_EQ(LeInteiro64(" 9223372036854775807"), INT64_MAX);
    EXPECT_EQ(LeInteiro64("-9223372036854775808"), INT64_MIN);
    // The same twelve digits are read here and refused by LeInteiro below, so a value too wide for
    // 32 bits raises an error and is not cut down to its low bits.
    EXPECT_EQ(LeInteiro64("123456789012"), 123456789012LL);
    EXPECT_THROW(LeInteiro64("9223372036854775808"), os::ErroConversao);
    EXPECT_THROW(LeInteiro64("12 "), os::ErroConversao);
    EXPECT_THROW(LeInteiro("123456789012"), os::ErroConversao);
}

// Trim and TrimVista are held to the same results. Control characters at either end go along with
// blanks, and a text made of nothing else becomes empty.
TEST(Trim, CharactersOfCode32AndBelow) {
    for (const char* t : {"\t\r 90 \n\x01", "90", " 90", "90\x20"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Trim(t), "90");
        EXPECT_EQ(TrimVista(t), "90");
    }
    for (const char* t : {"", " \t\x01 "}) {
        EXPECT_EQ(Trim(t), "");
        EXPECT_EQ(TrimVista(t), "");
    }
    // The blank between 9 and 0 stays because trimming works at the ends alone. The last blank is
    // removed, then code 127 stops the trimming although it is a control character too.
    EXPECT_EQ(TrimVista(" 9 0\x7f "), "9 0\x7f");  // only code 32 and below
}

TEST(ListaValores, RangesPointsAndOpenEnds) {
    // One text mixes the separators: single values, a dash range, a hyphen range, a "to" range and
    // an open end. Points inside a number are dropped, so 410.0211 is stored as 4100211.
    const TConjuntoValores c = LeListaValores("0, 2–4, 10-11, 410.0211 to 410.0213, every value from 500 up", "t");
    for (int64_t v : {0, 2, 3, 4, 10, 11, 4100211, 4100213, 500, 999999})
        EXPECT_TRUE(c.Contem(v)) << v;
    for (int64_t v : {-1, 1, 5, 12, 499})
        EXPECT_FALSE(c.Contem(v)) << v;
    // In the list above, the open range from 500 already covers 4100211, so that check alone would
    // pass even if the dotted range were lost. Read by itself, the range must hold exactly
    // 4100211, 4100212 and 4100213, with 4100210 outside.
    const TConjuntoValores pontos = LeListaValores("410.0211 to 410.0213", "t");
    EXPECT_FALSE(pontos.Contem(4100210));
    EXPECT_EQ(pontos.Tamanho(), 3u);
    // An empty item between two commas is an error and is not skipped, and so is an item that is
    // no number.
    EXPECT_THROW(LeListaValores("1, , 2", "t"), std::logic_error);
    EXPECT_THROW(LeListaValores("1, x", "t"), std::logic_error);
}

TEST(FaixaAnos, EveryWrittenForm) {
    struct Caso {
        const char* texto;
        // Both limits are inclusive, and INT32_MIN or INT32_MAX marks a side left open. That is
        // why "before 2019" ends at 2018 while "up to 2013" ends at 2013.
        int de, ate;
    };
    const Caso casos[] = {{"up to 2013", INT32_MIN, 2013}, {"2014–2015", 2014, 2015},     {"2026 on", 2026, INT32_MAX},
                          {"every year", INT32_MIN, INT32_MAX}, {"2020 and 2021", 2020, 2021}, {"2017 and earlier", INT32_MIN, 2017},
                          {"2026 and later", 2026, INT32_MAX}, {"before 2019", INT32_MIN, 2018}, {"2016", 2016, 2016}};
    for (const Caso& c : casos) {
        const TFaixaAnos f = LeFaixaAnos(c.texto, "t");
        EXPECT_EQ(f.de, c.de) << c.texto;
        EXPECT_EQ(f.ate, c.ate) << c.texto;
    }
    // A range written backwards is refused; it does not become a range that matches no year.
    EXPECT_THROW(LeFaixaAnos("2015–2014", "t"), std::logic_error);
}

TEST(TabelaFaixas, ExpandsReferencesAndChecksWrittenCounts) {
    // The tab-separated columns are state, years, answer to an empty code and rule. PI 2014 holds
    // 1 to 5; PI 2015 takes that list, drops 3 and adds 9, giving 1, 2, 4, 5, 9; RR takes PI 2015
    // and adds 20, giving six values. A reference can thus point to a row that is itself built
    // from a reference, and to another state.
    const char* dados =
        "# comment\n"
        "PI\tup to 2013\taccepted\taccept\n"
        "PI\t2014\trefused\t1, 2–5\n"
        "PI\t2015\tconversion error\tas 2014 without 3, and 9\n"
        "RR\t2014 on\taccepted\tas PI 2015, and 20\n"
        "any other\tevery year\taccepted\taccept\n";
    const TTabelaFaixas t = TTabelaFaixas::Le(dados, "t");
    // Six lines are written, but the comment line yields no row.
    ASSERT_EQ(t.Linhas().size(), 5u);
    const TFaixaRegra* l = t.Escolhe("PI", 2015);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->vazio, RespostaVazio::ErroConversao);
    EXPECT_EQ(l->valores.Valores(), (std::vector<int64_t>{1, 2, 4, 5, 9}));
    EXPECT_EQ(t.Escolhe("RR", 2030)->valores.Tamanho(), 6u);
    // The "any other" row is stored with an empty state, and BA gets it because the table has no
    // row of its own for BA.
    EXPECT_EQ(t.Escolhe("BA", 1990)->estado, "");
    // PI is named in the table, so a year that none of its rows covers gives null and does not
    // fall back to "any other". Callers must be ready for null even when such a row exists for
    // every year.
    EXPECT_EQ(t.Escolhe("PI", 2016), nullptr);
    // A reference to a row that is not there, and a count that does not match, are faults of the file.
    EXPECT_THROW(TTabelaFaixas::Le("PI\t2014\taccepted\tas 2013\n", "t"), std::logic_error);
    // This layout has neither the state nor the empty-answer column, so the row starts with the
    // year. Two values are listed against a written count of three.
    EXPECT_THROW(TTabelaFaixas::Le("2019\t1, 2 (3 entries)\n", "t", {false, false}), std::logic_error);
    EXPECT_THROW(TTabelaFaixas::Le("PI\t2014\taccepted\n", "t"), std::logic_error);
}

// The rows of a state, in table order, are those of "any other" for a state the table does not name; a
// copy answers with its own rows, and a moved table with the rows it took.
TEST(TabelaFaixas, RowsOfAStateInTableOrderInCopiesToo) {
    const char* dados =
        "PI\t2014\taccepted\t1\n"
        "any other\tevery year\taccepted\t2\n"
        "RR\t2014\taccepted\t3\n"
        "PI\t2015\taccepted\t4\n"
        "any other\t2020\taccepted\t5\n";
    // Each row of the data holds one distinct value, so that value identifies the row and the
    // resulting lists show both which rows came back and in what order.
    auto valores = [](const std::vector<const TFaixaRegra*>& linhas) {
        std::vector<int64_t> r;
        for (const TFaixaRegra* l : linhas) r.push_back(l->valores.Valores().front());
        return r;
    };
    auto confere = [&](const TTabelaFaixas& t) {
        EXPECT_EQ(valores(t.DoEstado("PI")), (std::vector<int64_t>{1, 4}));
        EXPECT_EQ(valores(t.DoEstado("RR")), (std::vector<int64_t>{3}));
        EXPECT_EQ(valores(t.DoEstado("BA")), (std::vector<int64_t>{2, 5}));
        EXPECT_EQ(valores(t.DoEstado("")), (std::vector<int64_t>{2, 5}));
        EXPECT_TRUE(t.TemEstado("PI"));
        EXPECT_FALSE(t.TemEstado("BA"));
        // The "any other" rows are stored under an empty state, yet TemEstado denies it, while
        // DoEstado with an empty state still returns them.
        EXPECT_FALSE(t.TemEstado(""));
        // The row pointers have to lie inside this table's own storage. A copy that kept pointers
        // into its source could still return the right values while the source lived, and this
        // bounds check would catch it.
        for (const TFaixaRegra* l : t.DoEstado("PI")) {
            EXPECT_GE(l, t.Linhas().data());
            EXPECT_LT(l, t.Linhas().data() + t.Linhas().size());
        }
    };
    // The source sits behind a unique_ptr so that it can be destroyed before the copies are
    // examined; both copy construction and copy assignment are covered.
    auto original = std::make_unique<TTabelaFaixas>(TTabelaFaixas::Le(dados, "t"));
    const TTabelaFaixas copia = *original;
    TTabelaFaixas atribuida;
    atribuida = *original;
    original.reset();
    confere(copia);
    confere(atribuida);
    TTabelaFaixas movida = std::move(atribuida);
    confere(movida);
    // With no "any other" row to fall back on, an unnamed state gets an empty list.
    EXPECT_TRUE(TTabelaFaixas::Le("PI\t2014\taccepted\t1\n", "t").DoEstado("BA").empty());
}

TEST(TabelaFaixas, ARowWithAConditionRefersToItsOwnListFirst) {
    // The text in parentheses after the state becomes the row's condicao. "as 2019" looks first
    // for a 2019 row with the same condition: groups finds 1, 2 and adds 3, while codes has none,
    // takes 7 from the plain row and adds 4.
    const char* dados =
        "RN\t2019\t7\n"
        "RN (groups)\t2019\t1, 2\n"
        "RN (groups)\t2020\tas 2019, and 3\n"
        "RN (codes)\t2020\tas 2019, and 4\n";
    const TTabelaFaixas t = TTabelaFaixas::Le(dados, "t", {true, false});
    // Both 2020 rows match the state and the year, so the predicate on condicao is what picks
    // between them.
    auto lista = [&](const char* c) {
        return t.Escolhe("RN", 2020, [&](const TFaixaRegra& l) { return l.condicao == c; })->valores.Valores();
    };
    EXPECT_EQ(lista("groups"), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(lista("codes"), (std::vector<int64_t>{4, 7}));  // no 2019 row of its own: the plain one
}

TEST(TabelaFaixas, NamedListsLengthsTextsAndPrefixedValues) {
    const std::map<std::string, TConjuntoValores> listas{{"base list", LeListaValores("500–502, 700", "t")}};
    TLayoutTabela layout;
    // The layout holds a pointer to the map, so the map must stay alive while Le reads with this
    // layout.
    layout.listas = &listas;
    const char* dados =
        "RN\t2021\taccepted\tthree characters: base list without 501, and 90; other lengths accepted\n"
        "RN\t2022\taccepted\tas 2021, and 91, without 90\n"
        "RN\t2023\taccepted\ttext list after trimming: \"0040\"; a code of blanks alone is accepted\n"
        "RN\t2024\taccepted\tmore than three characters: a first digit 1 or 9 followed by a value of the base list "
        "(from 1500 to 9700, 8 values)\n"
        "RN\t2025\taccepted\t0–4; for the chamber, accept\n"
        "RN\t2026\taccepted\tlength rule: at most four characters\n";
    const TTabelaFaixas t = TTabelaFaixas::Le(dados, "t", layout);
    const TFaixaRegra* l = t.Escolhe("RN", 2021);
    // The base list is 500, 501, 502 and 700; without 501 and with 90 added, four values remain,
    // in ascending order.
    EXPECT_EQ(l->valores.Valores(), (std::vector<int64_t>{90, 500, 502, 700}));
    EXPECT_EQ(l->tamanhoMin, 3u);
    EXPECT_EQ(l->tamanhoMax, 3u);
    EXPECT_TRUE(l->outrosTamanhos);
    l = t.Escolhe("RN", 2022);
    // Starting from 2021's 90, 500, 502, 700, adding 91 and removing 90 gives this list. The
    // reference brings the values alone: the three-character rule of 2021 is not inherited.
    EXPECT_EQ(l->valores.Valores(), (std::vector<int64_t>{91, 500, 502, 700}));
    EXPECT_FALSE(l->TemTamanho());
    l = t.Escolhe("RN", 2023);
    EXPECT_EQ(l->regra, TipoRegra::Textos);
    EXPECT_TRUE(l->textosAparados);
    // Codes are trimmed before comparison, so a code of blanks alone arrives as an empty text;
    // accepting it is expressed by the empty entry in the set.
    EXPECT_EQ(l->textos, (std::set<std::string>{"", "0040"}));
    l = t.Escolhe("RN", 2024);
    // Each first digit is put before each base value: 1 and 9 before 500, 501, 502 and 700 give
    // eight values, which agrees with the bounds and the count written in the row.
    EXPECT_EQ(l->valores.Valores(), (std::vector<int64_t>{1500, 1501, 1502, 1700, 9500, 9501, 9502, 9700}));
    EXPECT_EQ(l->tamanhoMin, 4u);
    EXPECT_FALSE(l->outrosTamanhos);
    EXPECT_EQ(t.Escolhe("RN", 2025)->aceitaPara, "the chamber");
    l = t.Escolhe("RN", 2026);
    // A length rule with no list accepts any value within the length, so four characters pass and
    // five do not.
    EXPECT_EQ(l->regra, TipoRegra::Aceita);
    EXPECT_TRUE(l->TamanhoAceito(4));
    EXPECT_FALSE(l->TamanhoAceito(5));
    // Bounds or a count that do not match, and a list not given, are faults of the file.
    EXPECT_THROW(TTabelaFaixas::Le("RN\t2024\taccepted\ta first digit 1 followed by a value of 500 (from 1500 to 1501, 1 values)\n",
                                   "t", layout), std::logic_error);
    EXPECT_THROW(TTabelaFaixas::Le("RN\t2024\taccepted\tbase list\n", "t"), std::logic_error);
}

TEST(DadosRegras, SourceClassificationFunctionAndSubFunctionTables) {
    // These sizes pin the data files: a row or code lost or added by an edit shows up here, and an
    // intended change needs its number updated.
    EXPECT_EQ(ListasBase().at("base group list").Tamanho(), 88u);
    EXPECT_EQ(ListasBase().at("base complement list").Tamanho(), 26u);
    EXPECT_EQ(ListasBase().at("base sub-function list").Tamanho(), 111u);
    EXPECT_EQ(TabelaIdUsoFR().Linhas().size(), 38u);
    EXPECT_EQ(TabelaGrupoFR().Linhas().size(), 81u);
    EXPECT_EQ(TabelaCodigoFR().Linhas().size(), 77u);
    EXPECT_EQ(TabelaFuncao().Linhas().size(), 5u);
    EXPECT_EQ(TabelaSubfuncao().Linhas().size(), 39u);
    EXPECT_FALSE(LeiturasCodigo().empty());
    EXPECT_EQ(TabelaFonroFR().Linhas().size(), 70u);
    const std::pair<const char*, std::size_t> listas[] = {{"list B", 27},   {"list R", 26},        {"list G", 24},
                                                          {"list T", 30},   {"list MA-2020", 74},  {"list MA-2021", 120}};
    for (const auto& [nome, n] : listas) EXPECT_EQ(ListasBase().at(nome).Tamanho(), n) << nome;
    // Sizes alone would not reveal two lists swapped or a code replaced by another, so one code
    // that sets list B and list R apart is checked as well.
    EXPECT_FALSE(ListasBase().at("list B").Contem(2122));
    EXPECT_TRUE(ListasBase().at("list R").Contem(2122));
    // The long lists not yet filled, with the number of codes each of the court's lists holds.
    std::vector<std::string> lacunas;
    for (const auto& c : LeArquivoDados(DadosFonroListasLongas, "FonroListasLongas", 5))
        if (c[3] == "FALTA") lacunas.push_back(c[0] + " " + c[1] + " " + c[2]);
    // The comparison is exact and follows the file's order, so filling in one of these lists fails
    // the test until its entry is removed here.
    EXPECT_EQ(lacunas, (std::vector<std::string>{
                           "PA 2019 198", "PA 2021 186", "PA 2023 216", "PA 2024 218", "CE 2020–2021 120",
                           "CE 2022 179", "CE 2023 204", "CE 2024 on 208", "PE 2021 73", "PE 2022 222", "PE 2023 285",
                           "PE 2024 291", "PE 2025 302", "PE 2026 on 1785"}));
    // The complete ones hold as many codes as the court's lists.
    const std::pair<const char*, int> completas[] = {{"PA", 2020}, {"PA", 2022}, {"PA", 2030}, {"CE", 2019},
                                                     {"SE", 2021}, {"SE", 2022}, {"SE", 2025}, {"SE", 2026}};
    // Paired with the array above by position: PA 2020 expects 150 codes and SE 2026 expects 339.
    // An entry added to one array needs its partner at the same place in the other.
    const std::size_t tamanhos[] = {150, 189, 274, 62, 194, 297, 333, 339};
    for (std::size_t i = 0; i < std::size(completas); ++i)
        EXPECT_EQ(TabelaFonroFR().Escolhe(completas[i].first, completas[i].second)->valores.Tamanho(), tamanhos[i])
            << completas[i].first << " " << completas[i].second;
    // RS from 2025: a first digit 1, 2 or 9 before each of 96 source numbers.
    const TFaixaRegra* rs = TabelaCodigoFR().Escolhe("RS", 2025);
    ASSERT_NE(rs, nullptr);
    // Three first digits times 96 sources make 288. The lowest value is 1 before 500 and the
    // highest is 9 before 899.
    EXPECT_EQ(rs->valores.Tamanho(), 288u);
    EXPECT_EQ(rs->valores.Faixas().front().first, 1500);
    EXPECT_EQ(rs->valores.Faixas().back().second, 9899);
    // Sub-functions: MT's 2016–2024 list is the base less 368 and 847, plus 601–604 and 779.
    EXPECT_EQ(TabelaSubfuncao().Escolhe("MT", 2020)->valores.Tamanho(), 111u - 2 + 5);
}

TEST(DadosRegras, GroupAcceptanceTableAsWritten) {
    const TTabelaFaixas& t = TabelaGrupoVinculo();
    EXPECT_EQ(t.Linhas().size(), 50u);
    // SP's 2026 list, written out in full.
    const TFaixaRegra* sp2026 = t.Escolhe("SP", 2026);
    ASSERT_NE(sp2026, nullptr);
    const TConjuntoValores inteira = LeListaValores(
        "100, 110–113, 120–121, 130–131, 140–141, 190, 200–207, 210–213, 220–221, 230–233, 240–243, 250–253, "
        "260–269, 271–274, 280–288, 291–305, 307–313, 320, 330, 340, 350–351, 360–361, 370, 400, 410–411, 420, "
        "430, 440, 450, 460, 470, 500, 510–511, 600–606, 690, 700, 800–804, 900–903",
        "SP 2026");
    // Counting the list typed here first tells a typing slip in the test from a difference in the
    // data file.
    EXPECT_EQ(inteira.Tamanho(), 121u);
    EXPECT_TRUE(sp2026->valores == inteira);
}

TEST(DadosRegras, SicomAndNationalTreasuryCounts) {
    EXPECT_EQ(LeArquivoDados(DadosSicomMG, "SicomMG", 3).size(), 17u);
    // The table has no state, so it is asked with an empty one. 2040 expects the same 97 codes as
    // 2026, since the last row has no final year.
    const std::pair<int, std::size_t> fontes[] = {{2019, 92}, {2020, 65}, {2021, 71}, {2022, 79},
                                                  {2023, 86}, {2024, 89}, {2025, 96}, {2026, 97}, {2040, 97}};
    for (const auto& [ano, n] : fontes) {
        const TFaixaRegra* l = TabelaFonteSTN().Escolhe("", ano);
        ASSERT_NE(l, nullptr) << ano;
        EXPECT_EQ(l->valores.Tamanho(), n) << ano;
    }
    // Years before the first list accept any source, through a row that says so. The complement
    // table has no row at all for 2019 and answers null, which a caller has to handle separately.
    EXPECT_EQ(TabelaFonteSTN().Escolhe("", 2018)->regra, TipoRegra::Aceita);
    const std::pair<int, std::size_t> complementos[] = {{2020, 22}, {2021, 22}, {2022, 25}, {2023, 27},
                                                        {2024, 35}, {2025, 48}, {2026, 52}};
    for (const auto& [ano, n] : complementos) {
        const TFaixaRegra* l = TabelaComplementoSTN().Escolhe("", ano);
        ASSERT_NE(l, nullptr) << ano;
        EXPECT_EQ(l->valores.Tamanho(), n) << ano;
    }
    EXPECT_EQ(TabelaComplementoSTN().Escolhe("", 2019), nullptr);
    EXPECT_EQ(LeArquivoDados(DadosFonteExtra, "FonteExtra", 2).size(), 5u);
    EXPECT_EQ(LeArquivoDados(DadosFonteExtraMensagens, "FonteExtraMensagens", 3).size(), 4u);
    EXPECT_EQ(LeArquivoDados(DadosFonteOrcamMensagens, "FonteOrcamMensagens", 5).size(), 5u);
    EXPECT_EQ(LeArquivoDados(DadosDerivacaoFonteSTN, "DerivacaoFonteSTN", 2).size(), 5u);
    EXPECT_EQ(LeArquivoDados(DadosDerivacaoComplementoSTN, "DerivacaoComplementoSTN", 2).size(), 3u);
}

}  // namespace
}  // namespace qvor::rules
