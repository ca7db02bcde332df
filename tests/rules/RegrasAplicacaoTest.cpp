// The checker's pure rules: application codes, the Piauí SAGRES checks, MA's compositions and the OCA
// areas, each on a client row of the state and year a case asks for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VerificacoesTeste.h"
#include "rules/DadosRegras.h"

namespace qvor::rules {
namespace {

// Builds a checker for one client row, so each test names a state and a year and then calls a rule
// on the result. The cases run as tables: one loop builds the checker through Para, calls the
// rule, and compares the answer, the message or the exception text with the row. Separate plain
// tests read the rule tables directly and pin their sizes, so an edit to the data shows up even
// where no case touches the changed row.
class RegrasPuras : public Verificacoes {
protected:
    // The client row must be set before Cria is called, since the checker is made for that row.
    // The year stays text, so a case can pass "abc" and show whether, and at what point, a rule
    // reads it as a number. The caller owns the checker.
    std::unique_ptr<TVerificacoesCadastro> Para(const std::string& uf, const std::string& ano) {
        Cliente(uf, ano);
        return Cria();
    }
};

// Pins VALIDA_APLICACAO for each state's own rule, including the order in which group, code and
// year are read. That order shows in the outcome: one bad value gives a plain refusal if an
// earlier test settles the case, and an exception if it doesn't.
TEST_F(RegrasPuras, ApplicationCodes) {
    struct Caso {
        const char* uf;
        const char* ano;
        const char* grupo;
        const char* codigo;
        bool invalidaZero;
        bool restos;
        // Compared only when erro is empty, because a call that raises returns no answer.
        bool aceito;
        // The exact exception text expected from the call; empty means that the call must return
        // normally.
        const char* erro;
    };
    // Rows often come in pairs that differ in one value, so keep both halves when editing. For SP
    // group 264 in 2027, "2026" and "0126" pass while "2027", "0127" and "0526" are refused. For
    // RN, group 90 with code "X" raises in 2020, but in 2021 even "X" with "Y" passes and only the
    // empty group is refused.
    const Caso casos[] = {
        {"SP", "2026", "800", "0000", true, false, false, ""},
        {"SP", "2026", "800", "0000", false, false, true, ""},
        {"SP", "2025", "800", "0000", true, false, true, ""},   // the zero-code refusal starts in 2026
        {"SP", "2026", "903", " 000", true, false, false, ""},
        {"SP", "2026", "805", "0000", true, false, false, ""},
        {"SP", "2026", "805", "0000", false, false, false, ""},
        {"SP", "2026", "100", " 000 ", false, false, true, ""},
        {"SP", "2026", "100", "  ", false, false, false, ""},
        {"SP", "2026", " ", "001", false, false, false, ""},
        {"SP", "2026", "100", "001", false, false, true, ""},
        {"SP", "2026", "110", "001", false, false, false, ""},  // not in the code list
        {"SP", "2027", "264", "2026", false, false, true, ""},
        {"SP", "2027", "264", "0126", false, false, true, ""},
        {"SP", "2027", "264", "2027", false, false, false, ""},
        {"SP", "2027", "264", "0127", false, false, false, ""},
        {"SP", "2027", "264", "0526", false, false, false, ""},
        {"SP", "2027", "264", "1999", false, false, false, ""},
        {"SP", "2027", "264", " 2026", false, false, false, ""},  // the first character is a blank
        {"SP", "2026", "264", "2026", false, false, true, ""},    // before 2027 the code list decides
        {"SP", "2027", "201", "000", false, false, false, ""},
        {"SP", "2027", "201", "000", false, true, true, ""},
        {"SP", "2027", "201", "0001", false, true, true, ""},
        {"SP", "2027", "100", "001", false, false, true, ""},
        {"SP", "2027", "100", "001", false, true, false, ""},  // the ARestos code list replaces the other
        {"SP", "2027", "380", "001", false, false, true, ""},
        {"SP", "2024", "261", "3", false, false, true, ""},
        {"SP", "2024", "261", "4", false, false, false, ""},
        {"SP", "2025", "261", "4", false, false, true, ""},
        {"SP", "2025", "271", "4", false, false, false, ""},
        {"SP", "2024", "0261", "3", false, false, false, ""},
        {"SP", "2020", "261", "1", false, false, false, ""},  // no special codes before 2021
        {"SP", "2020", "261", "X", false, false, false, ""},  // ... so the code is not read
        {"SP", "2024", "261", "X", false, false, false, "'X' is not a valid integer value"},
        {"SP", "2024", "261", "3 ", false, false, false, "'3 ' is not a valid integer value"},  // read as passed
        {"SP", "2024", "271", "3 ", false, false, false, "'3 ' is not a valid integer value"},
        {"SP", "2025", "263", "4", false, false, true, ""},
        {"SP", "2025", "274", "3", false, false, true, ""},
        {"SP", "2025", "274", "4", false, false, false, ""},
        {"SP", "2027", " 264", "2026", false, false, false, ""},  // not the year-of-origin group: the code list
        {"SP", "2019", "100 ", "001", false, false, false, "'100 ' is not a valid integer value"},
        {"SP", "2018", "100 ", "001", false, false, true, ""},
        {"SP", "2019", "306", "000", false, false, false, ""},
        {"SP", "2018", "306", "000", false, false, true, ""},
        {"SP", "abc", "", "001", false, false, false, ""},  // the year is read after the emptiness test
        {"SP", "abc", "100", "001", false, false, false, "'abc' is not a valid integer value"},
        {"ES", "2026", "151", "30", false, false, true, ""},
        {"ES", "2026", "151", "31", false, false, false, ""},
        {"ES", "2026", "151", "0", false, false, false, ""},
        {"ES", "2026", "1", "0", false, false, true, ""},
        {"ES", "2026", "1", "77", false, false, true, ""},
        {"ES", "2026", "215", "210", false, false, true, ""},
        {"ES", "2026", "390", "90", false, false, true, ""},
        {"ES", "2026", "920", "30", false, false, false, ""},
        {"ES", "2026", "116", "1", false, false, false, ""},
        {"ES", "abc", "151", "30", false, false, true, ""},  // ES never reads the year
        {"ES", "2026", "1", "X", false, false, false, "'X' is not a valid integer value"},
        {"RN", "2020", "90", "0", false, false, true, ""},
        {"RN", "2020", "90", "000", false, false, true, ""},
        {"RN", "2020", "90", "40", false, false, true, ""},
        {"RN", "2020", "90", "41", false, false, false, ""},
        {"RN", "2020", "560", "60", false, false, true, ""},
        {"RN", "2019", "560", "0", false, false, false, ""},
        {"RN", "2019", "1", "410", false, false, true, ""},
        {"RN", "2020", "90", "X", false, false, false, "'X' is not a valid integer value"},
        {"RN", "2021", "X", "Y", false, false, true, ""},
        {"RN", "2021", "", "Y", false, false, false, ""},
        {"RR", "2022", "135", "1", false, false, true, ""},
        {"RR", "2022", "136", "1", false, false, false, ""},
        {"RR", "2022", "135", "X", false, false, true, ""},
        {"RR", "2023", "136", "1", false, false, true, ""},
        {"MG", "2026", "", "", false, false, true, ""},
        {"MG", "abc", "X", "Y", false, false, true, ""},
    };
    for (const Caso& c : casos) {
        // The group and code are quoted so that blanks show in a failure report: " 000 " and "000"
        // are different cases here. The two flags are named only when set.
        SCOPED_TRACE(std::string(c.uf) + " " + c.ano + " '" + c.grupo + "'/'" + c.codigo + "'" +
                     (c.invalidaZero ? " zero inválido" : "") + (c.restos ? " restos" : ""));
        auto v = Para(c.uf, c.ano);
        // Starts as false because a call that raises never assigns it. The lambda captures it by
        // reference, so the answer gets out of ErroDe, which itself hands back only the error
        // text.
        bool r = false;
        EXPECT_EQ(ErroDe([&] { r = v->VALIDA_APLICACAO(c.grupo, c.codigo, c.invalidaZero, c.restos); }), c.erro);
        if (!*c.erro) {
            EXPECT_EQ(r, c.aceito);
        }
    }
}

TEST(RegrasAplicacaoDados, TablesAsWritten) {
    // The row counts catch a row that is dropped, doubled or merged, which the sampled cases above
    // could miss. A deliberate change to the tables has to change these numbers too.
    EXPECT_EQ(TabelaAplicacaoGruposSP().Linhas().size(), 11u);
    EXPECT_EQ(TabelaAplicacaoCodigosSP().Linhas().size(), 11u);
    EXPECT_EQ(EspeciaisSP().size(), 4u);
    // SP's 2026 group list is the 121 groups the group check writes out for that year, less its zero group.
    const TConjuntoValores inteira = LeListaValores(
        "100, 110–113, 120–121, 130–131, 140–141, 190, 200–207, 210–213, 220–221, 230–233, 240–243, 250–253, "
        "260–269, 271–274, 280–288, 291–305, 307–313, 320, 330, 340, 350–351, 360–361, 370, 400, 410–411, 420, "
        "430, 440, 450, 460, 470, 500, 510–511, 600–606, 690, 700, 800–804, 900–903",
        "SP 2026");
    // Compares the whole set, so an extra group fails as surely as a lacking one. The gaps between
    // the ranges count as well: 270, 289, 290 and 306 are not listed. Neither is 805, which agrees
    // with the 2026 cases that refuse 805 with the zero flag on or off.
    EXPECT_TRUE(TabelaAplicacaoGruposSP().Escolhe("", 2026)->valores == inteira);
    // RN 2020 is 2019's list and three more.
    EXPECT_EQ(TabelaAplicacaoEstados().Escolhe("RN", 2020, [](const TFaixaRegra& l) { return l.condicao == "groups"; })
                  ->valores.Tamanho(),
              TabelaAplicacaoEstados().Escolhe("RN", 2019, [](const TFaixaRegra& l) { return l.condicao == "groups"; })
                      ->valores.Tamanho() + 3);
}

// Covers the match of a complement to a source: which pairs pass, what the refusal says, and which
// arguments are read as numbers before the answer is known.
TEST_F(RegrasPuras, PiauiComplementOfSource) {
    // The fixed start of a refusal. The cases hold only what follows it, from the quoted
    // complement onwards.
    const std::string cab = "Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para o complemento de fonte ";
    struct Caso {
        const char* ano;
        const char* fonte;
        const char* complemento;
        const char* tipo;
        bool aceito;
        // When the complement has no row for the year, the tail stops after "Fontes " with no
        // list. In 2023, complement 3111 gives this, although it has rows in 2022 and in 2025.
        std::string msg;  // the tail after the heading, for a refusal
        const char* erro;
    };
    // A blank complement or "0" passes before the source is read, so "ABC" or "X" as source does
    // no harm there, while "X" with "1111" raises. The type is read as a number: "08" and " 8 "
    // select the same row for 1010 in 2026, and "1" selects the other one. Acceptance can't be
    // worked out from the list text: in 2022 source 604 passes for 3111, though the text shown
    // when 605 is refused does not name it.
    const Caso casos[] = {
        {"2020", "002", "1111", "", false, "\"1111\" seriam apenas as Fontes \"001, 090, 410, 930, 940, 990\"", ""},
        {"2020", "090", "1111", "", true, "", ""},
        {"2022", "604", "3111", "", true, "", ""},
        {"2022", "605", "3111", "", false, "\"3111\" seriam apenas as Fontes \"600, 601, 602, 603, 631 ou 659\"", ""},
        {"2022", "659", "3111", "", true, "", ""},
        {"2022", "604", "3120", "", true, "", ""},
        {"2023", "600", "3111", "", false, "\"3111\" seriam apenas as Fontes ", ""},
        {"2025", "600", "3111", "", true, "", ""},
        {"2020", "410", "9999", "", false, "\"9999\" seriam apenas as Fontes \"410,420\"", ""},
        {"2020", "001", "9999", "", true, "", ""},
        {"2022", "801", "9999", "", false, "\"9999\" seriam apenas as Fontes \"800 e 801\"", ""},
        {"2023", "410", "9999", "", true, "", ""},
        {"2021", "214", "2100", "", true, "", ""},
        {"2022", "214", "2100", "", false, "\"2100\" seriam apenas as Fontes ", ""},
        {"2024", "705", "9120", "", true, "", ""},
        {"2023", "705", "9120", "", false, "\"9120\" seriam apenas as Fontes \"704\"", ""},
        {"2025", "599", "3221", "", true, "", ""},  // the same list as 3220's of 2023–2024
        {"2025", "710", "3221", "", false,
         "\"3221\" seriam apenas as Fontes \"571, 576, 599, 621, 632, 659, 661, 665, 669, 701, 749, 799, 899\"", ""},
        {"2026", "500", "1010", "08", false,
         "\"1010\" seriam apenas as Fontes Todas as fontes, exceto: \"500, 501, 749, 755, 756, 799, 899\"", ""},
        {"2026", "800", "1010", " 8 ", true, "", ""},
        {"2026", "800", "1010", "1", false, "\"1010\" seriam apenas as Fontes Todas as fontes, exceto: \"800, 801\"", ""},
        {"2025", "500", "3101", "2", true, "", ""},
        {"2025", "500", "1010", "2", false, "\"1010\" seriam apenas as Fontes ", ""},  // its row starts in 2026
        {"2026", "500", "1010", "X", false, "", "'X' is not a valid integer value"},
        {"2026", "ABC", "", "", true, "", ""},
        {"2022", "ABC", "  ", "", true, "", ""},
        {"2020", "002", " 1111", "", false, "\" 1111\" seriam apenas as Fontes \"001, 090, 410, 930, 940, 990\"", ""},
        {"2020", "1", "1111", "", true, "", ""},  // the source is read as a number
        {"2020", "001", "11A1", "", false, "", "'11A1' is not a valid integer value"},
        {"2020", "X", "1111", "", false, "", "'X' is not a valid integer value"},
        {"2020", "X", "0", "", true, "", ""},
        {"2019", "002", "1111", "", true, "", ""},  // no table before 2020
        {"abc", "002", "1111", "", false, "", "'abc' is not a valid integer value"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ano) + " '" + c.fonte + "' '" + c.complemento + "' '" + c.tipo + "'");
        auto v = Para("SP", c.ano);  // the check does not look at the state
        // Seeded with old text so that an untouched message is noticed. The call must leave it
        // empty both on acceptance and when it raises, and must replace it on a refusal.
        std::string msg = "velha";
        bool r = false;
        EXPECT_EQ(ErroDe([&] { r = v->VALIDA_COMPL_FONTE_SAGRES_PI(c.fonte, c.complemento, msg, c.tipo); }), c.erro);
        // Even when a number or the year can't be read, the message must already be empty, so a
        // caller that catches the exception never shows the text of an earlier check.
        if (*c.erro) {
            EXPECT_EQ(msg, "");
            continue;
        }
        EXPECT_EQ(r, c.aceito);
        EXPECT_EQ(msg, c.aceito ? std::string() : cab + c.msg);
    }
}

// Every row of the complement table, in a year of its band: a source it admits and one it refuses with
// the row's list text; then years just outside a band, where the complement has no row.
TEST_F(RegrasPuras, PiauiComplementTableRowByRow) {
    const std::string cab = "Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para o complemento de fonte ";
    // The list text for type 8, used by the complements whose row depends on the type. The source
    // list here names the exceptions, so a source outside it is the one admitted: with type 8, 800
    // passes and 799 is refused.
    const std::string oito = "Todas as fontes, exceto: \"500, 501, 749, 755, 756, 799, 899\"";
    // The list text for the other types, tried below with 3 and 0. It reverses the outcome for
    // some sources: 500 passes here but is an exception under type 8.
    const std::string outro = "Todas as fontes, exceto: \"800, 801\"";
    // One row stands for up to two calls, one with each source. There is no column for an
    // exception, since the values in these rows can all be read as numbers.
    struct Caso {
        const char* ano;
        const char* complemento;
        const char* tipo;
        const char* aceita;  // a source admitted (nullptr: none tried)
        const char* recusa;  // a source refused (nullptr: none tried)
        std::string lista;   // the refusal's list text
    };
    // The year picks the band, and one complement can change its list several times. For 9120 the
    // text is "990" in 2020, "704, 899" in 2022, "704" in 2023 and "704, 705" in 2027, so 899
    // passes in 2022 and is refused in 2023. A new band needs a row here with a source on each
    // side of its limit.
    const Caso casos[] = {
        {"2020", "0", "", "777", nullptr, ""},
        {"2021", "1121", "", "990", "091", "\"001, 090, 410, 930, 940, 990\""},
        {"2030", "1121", "", "899", "802", "\"500, 501, 749, 755, 756, 799, 800, 899\""},
        {"2020", "2121", "", "420", "410", "\"001, 090, 420, 930, 940, 990\""},
        {"2022", "2111", "", "801", "800", "\"500, 501, 749, 755, 756, 799, 801, 899\""},
        {"2021", "2100", "", "215", "216", "\"214, 215\""},
        {"2021", "3111", "", "290", "600", "\"214, 215, 220, 221, 290\""},
        {"2022", "3111", "", "600", "290", "\"600, 601, 602, 603, 631 ou 659\""},
        {"2025", "3111", "", "899", "214",
         "\"569, 570, 599, 600, 601, 602, 603, 604, 631, 659, 660, 665, 669, 700, 706, 749, 799, 899\""},
        {"2020", "3112", "", "550", "214", "\"124, 125, 190, 311, 312, 390, 510, 550, 940, 990\""},
        {"2022", "3112", "", "706", "604", "\"569, 570, 599, 660, 665, 669, 700, 706, 749, 799 ou 899\""},
        {"2021", "3120", "", "221", "550", "\"124, 125, 190, 214, 215, 220, 221, 290, 311, 312, 390, 510, 940, 990\""},
        {"2022", "3120", "", "660", "706", "\"569, 570, 599, 600, 601, 602, 603, 631, 659,660, 665, 669, 700, 749, 799, 899\""},
        {"2024", "3120", "", "604", "706",
         "\"569, 570, 599, 600, 601, 602, 603, 604, 631, 659,660, 665, 669, 700, 749, 799, 899\""},
        {"2025", "3121", "", "749", "706",
         "\"569, 570, 599, 600, 601, 602, 603, 604, 631, 659, 660, 665, 669, 700, 749, 799, 899\""},
        {"2026", "3211", "", "710", "600", "\"571, 576, 599, 621, 632, 659, 661, 665, 669, 701, 710, 749, 799, 899\""},
        {"2023", "3220", "", "661", "710", "\"571, 576, 599, 621, 632, 659, 661, 665, 669, 701, 749, 799, 899\""},
        {"2025", "3220", "", "899", "710", "\"571, 576, 599, 621, 632, 659, 661, 665, 669, 701, 749, 799, 899\""},
        {"2025", "5001", "", "761", "759", "\"500, 501, 502, 751, 752, 753, 760, 761\""},
        {"2023", "7000", "", "659", "660", "\"600, 601, 602, 603, 604, 631, 659\""},
        {"2024", "7001", "", "706", "600", "\"569, 570, 599, 660, 665, 669, 700, 706, 749, 799, 899\""},
        {"2026", "7002", "", "710", "661", "\"571, 576, 599, 621, 632, 659, 701, 710, 749, 799, 899\""},
        {"2023", "7003", "", "661", "571", "\"661, 665, 669, 701, 710, 749, 799, 899\""},
        {"2025", "7004", "", "753", "752", "\"753\""},
        {"2025", "7005", "", "545", "546", "\"544, 545\""},
        {"2021", "9110", "", "190", "990", "\"190\""},
        {"2020", "9120", "", "990", "190", "\"990\""},
        {"2022", "9120", "", "899", "705", "\"704, 899\""},
        {"2023", "9120", "", "704", "899", "\"704\""},
        {"2027", "9120", "", "705", "899", "\"704, 705\""},
        {"2021", "9130", "", "940", "990", "\"940\""},
        {"2021", "9999", "", "001", "420", "\"410,420\""},
        {"2022", "9999", "", "410", "800", "\"800 e 801\""},
        {"2024", "9999", "", "800", nullptr, ""},
        {"2025", "3202", "8", "800", "799", oito},
        {"2025", "3130", "3", "500", "801", outro},
        {"2026", "3240", "08", "801", "755", oito},
        {"2027", "3230", "0", "899", "800", outro},
        // outside the bands: no row
        {"2022", "7000", "", nullptr, "600", ""},
        {"2024", "7005", "", nullptr, "545", ""},
        {"2024", "3211", "", nullptr, "710", ""},
        {"2022", "2100", "", nullptr, "215", ""},
        {"2025", "3240", "8", nullptr, "800", ""},
    };
    for (const Caso& c : casos) {
        auto v = Para("SP", c.ano);
        for (const char* fonte : {c.aceita, c.recusa}) {
            if (!fonte) continue;
            SCOPED_TRACE(std::string(c.ano) + " " + c.complemento + " " + fonte + " '" + c.tipo + "'");
            std::string msg = "velha";
            // Compares pointers, not text. It works because fonte was copied from one of the two
            // fields, and the null ones were skipped just before. The two fields of a row must
            // therefore hold different sources: equal literals may share one address, and both
            // calls would then count as accepted.
            const bool aceito = fonte == c.aceita;
            EXPECT_EQ(v->VALIDA_COMPL_FONTE_SAGRES_PI(fonte, c.complemento, msg, c.tipo), aceito);
            EXPECT_EQ(msg, aceito ? std::string() : cab + "\"" + c.complemento + "\" seriam apenas as Fontes " + c.lista);
        }
    }
}

// Covers the match of a source to an application group. Its refusals come in two shapes, one for a
// blank group and one that lists the groups allowed, so these cases hold the whole message instead
// of a tail.
TEST_F(RegrasPuras, PiauiGroupOfSource) {
    const std::string cab = "Conforme tabela auxiliar do SAGRES as possíveis combinações corretas para a Fonte ";
    const std::string meio = " seriam apenas os grupos de código de aplicação ";
    struct Caso {
        const char* ano;
        const char* fonte;
        const char* grupo;
        bool aceito;
        std::string msg;  // the whole message
        const char* erro;
    };
    // The blank-group test comes first: with year "abc" and a blank group the answer is a message,
    // not an exception. Groups are compared as numbers and not by prefix: in 2018 source 970 takes
    // both "0" and "000", while in 2022 source 500 takes 1501 but refuses 150. Source 804 with
    // group 999 passes in 2023 and 2025 and has no list in 2024.
    const Caso casos[] = {
        {"2022", "X", "", false, "Fonte de recurso \"X\" inválido para o SAGRES!", ""},
        {"abc", " 500", "  ", false, "Fonte de recurso \" 500\" inválido para o SAGRES!", ""},
        {"2022", "500", "1501", true, "", ""},
        {"2022", "500", "150", false, cab + "\"500\"" + meio + "\"120, 1501, 200, 215, 220, 300, 315,999\"", ""},
        {"2023", "500", "150", true, "", ""},
        {"2024", "804", "999", false, cab + "\"804\"" + meio, ""},
        {"2023", "804", "999", true, "", ""},
        {"2025", "804", "999", true, "", ""},
        {"2026", "545", "231", true, "", ""},
        {"2025", "545", "231", false, cab + "\"545\"" + meio + "\"999\"", ""},
        {"2026", "863", "1", true, "", ""},
        {"2026", "863", "X", true, "", ""},  // a row of any group does not read the group
        {"2025", "863", "1", false, cab + "\"863\"" + meio, ""},
        {"2022", "542", "231", false, cab + "\"542\"" + meio + "\"215, 220, 230 ou 999\"", ""},
        {"2021", "90", "310", true, "", ""},
        {"2019", "90", "305", false, cab + "\"90\"" + meio + "\"100, 110, 115, 120, 135, 140, 150, 160, 170, 210,  310, 400\"", ""},
        {"2019", "970", "000", true, "", ""},
        {"2018", "970", "000", true, "", ""},
        {"2018", "970", "0", true, "", ""},
        {"2018", "970", "100", false, cab + "\"970\"" + meio + "\"000\"", ""},
        {"2018", "110", "270", true, "", ""},
        {"2017", "8", "240", true, "", ""},
        {"2017", "908", "240", false, cab + "\"908\"" + meio + "\"200,210,220\"", ""},
        {"2017", "901", "500", true, "", ""},  // the same cell as source 1
        {"2017", "0901", "501", false, cab + "\"0901\"" + meio + "\"100,120,130,131,200,300,340,400,500\"", ""},
        {"2026", "0500", "100", false, cab + "\"0500\"" + meio + "\"120, 150, 200, 215, 220, 300, 315, 999\"", ""},
        // the source and the group are read trimmed; the message shows the source as passed
        {"2023", " 500 ", "150\t", true, "", ""},
        {"2023", "\t500 ", "100", false, cab + "\"\t500 \"" + meio + "\"120, 150, 200, 215, 220, 300, 315, 999\"", ""},
        {"2026", "X", "100", false, "", "'X' is not a valid integer value"},
        {"2026", "500", "1X", false, "", "'1X' is not a valid integer value"},
        {"abc", "500", "100", false, "", "'abc' is not a valid integer value"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ano) + " '" + c.fonte + "' '" + c.grupo + "'");
        // The client is in MG although the rules are Piauí's, so the check must not depend on the
        // client's own state.
        auto v = Para("MG", c.ano);
        std::string msg = "velha";
        bool r = false;
        EXPECT_EQ(ErroDe([&] { r = v->VALIDA_VINGRUPO_SAGRES_PI(c.fonte, c.grupo, msg); }), c.erro);
        if (*c.erro) {
            EXPECT_EQ(msg, "");
            continue;
        }
        EXPECT_EQ(r, c.aceito);
        EXPECT_EQ(msg, c.msg);
    }
}

TEST(RegrasAplicacaoDados, PiauiTablesAsWritten) {
    EXPECT_EQ(ComplementoSagresPI().size(), 36u);
    // Asserted, not merely expected, because the next three checks index the bands 0 to 2 and must
    // not run on a shorter list.
    ASSERT_EQ(GrupoSagresPI().size(), 3u);
    EXPECT_EQ(GrupoSagresPI()[0].linhas.size(), 21u);
    EXPECT_EQ(GrupoSagresPI()[1].linhas.size(), 28u);
    EXPECT_EQ(GrupoSagresPI()[2].linhas.size(), 35u);
    // The numbers are found whatever stands between them: quotes, a comma with or without a blank,
    // "ou" or "e". The table texts mix these forms, as in "659,660" and "631 ou 659".
    EXPECT_EQ(NumerosDoTexto("\"600, 601 ou 659,660 e 7\""), (std::set<int64_t>{600, 601, 659, 660, 7}));
}

// Follows the compositions through the years 2017 to 2021, as the padding, the accepted parts and
// the size of the list change. The four parts are passed by reference and can be rewritten, so
// they are set again before a call that needs fresh input.
TEST_F(RegrasPuras, CompositionsOfMA) {
    auto v = Para("MA", "2019");
    std::string i = "0", g = "1", c = "5", d = "15";
    EXPECT_TRUE(v->Composicao_valida(i, g, c, d));
    // In 2019 the call pads the caller's own strings with zeros, the third part to two digits and
    // the fourth to six: "5" becomes "05" and "15" becomes "000015".
    EXPECT_EQ(i + "|" + g + "|" + c + "|" + d, "0|1|05|000015");
    i = "123", g = "1", c = "05", d = "000015";
    EXPECT_FALSE(v->Composicao_valida(i, g, c, d));  // never shortened
    EXPECT_EQ(i, "123");
    // The argument filters on the fourth part. A carriage return can open the filtered text, so a
    // caller can't count on the first character being a digit.
    EXPECT_EQ(v->Composicao_valida_string("000054"),
              "\r0.1.22.000054  0.1.23.000054  \r0.1.24.000054  0.1.25.000054  ");
    const std::string todas = v->Composicao_valida_string("");
    EXPECT_EQ(todas.substr(0, 30), "0.1.00.000000  0.1.01.000000  ");
    // Each entry takes 15 characters, 13 for "0.1.00.000000" and two blanks, so the first break of
    // the full list falls after five entries, at position 75.
    EXPECT_EQ(todas.find('\r'), 5 * 15u);
    // Must hold before the next line dereferences the result, which is empty for a state without
    // compositions, as SP shows below.
    ASSERT_TRUE(v->Composicoes("MA"));
    EXPECT_EQ(v->Composicoes("MA")->size(), 57u);
    EXPECT_FALSE(v->Composicoes("SP"));

    v = Para("MA", "2020");
    i = "0", g = "1", c = "5", d = "15";
    EXPECT_FALSE(v->Composicao_valida(i, g, c, d));
    // In 2020 the fourth part is padded to nine digits, and it stays padded in the caller's string
    // even though the composition was refused.
    EXPECT_EQ(d, "000000015");
    i = "0", g = "1", c = "05", d = "105000015";
    EXPECT_TRUE(v->Composicao_valida(i, g, c, d));
    EXPECT_EQ(v->Composicoes("MA")->size(), 73u);

    v = Para("MA", "2021");
    i = "0", g = "1", c = "5", d = "15";
    // The same input that 2020 refuses passes in 2021, and the parts come back as typed, without
    // zeros. The list itself is still offered, with the same 73 entries as in 2020.
    EXPECT_TRUE(v->Composicao_valida(i, g, c, d));
    EXPECT_EQ(c + "|" + d, "5|15");
    EXPECT_EQ(v->Composicoes("MA")->size(), 73u);

    v = Para("MA", "2018");
    i = "0", g = "1", c = "14", d = "000001";
    EXPECT_FALSE(v->Composicao_valida(i, g, c, d));
    // Only the fourth part changes between the two calls, so the refusal above is due to it alone:
    // in 2018 "000001" does not go with "14", and "000008" does.
    d = "000008";
    EXPECT_TRUE(v->Composicao_valida(i, g, c, d));
    EXPECT_EQ(v->Composicoes("MA")->size(), 56u);

    v = Para("MA", "2017");
    EXPECT_FALSE(v->Composicoes("MA"));
    EXPECT_EQ(v->Composicao_valida_string(""), "");

    // Outside MA the composition passes whatever its parts, and the unreadable year shows that it
    // is not read. With MA and the same year the call raises.
    v = Para("SP", "abc");
    i = "X";
    EXPECT_TRUE(v->Composicao_valida(i, g, c, d));
    EXPECT_EQ(v->Composicao_valida_string("000054"), "");
    EXPECT_TRUE(v->VALIDA_FUNCAOSUBFUNCAO("", "X"));
    v = Para("MA", "abc");
    EXPECT_EQ(ErroDe([&] { v->Composicao_valida(i, g, c, d); }), "'abc' is not a valid integer value");
    EXPECT_EQ(LinhasComposicoesMA(), 36u);
}

// Covers the check that looks at a group without a code, and how it hands the group on to the
// general group rule.
TEST_F(RegrasPuras, GroupOfTheApplicationCode) {
    // A blank group is refused before the group rule is asked (which would accept it, or raise).
    auto rn = Para("RN", "2019");
    EXPECT_FALSE(rn->VALIDA_VINGRUPO("   "));
    EXPECT_EQ(ErroDe([&] { rn->VERIFICA_GRUPO_VINCULO("   ", false); }), "'   ' is not a valid integer value");
    EXPECT_TRUE(rn->VALIDA_VINGRUPO("90"));
    auto sp = Para("SP", "2027");
    // Group 201 is one that the 2027 code cases accept only with the ARestos flag set, so its
    // refusal here shows which value the check passes on.
    EXPECT_FALSE(sp->VALIDA_VINGRUPO("201"));  // asked with ARestos false
    EXPECT_TRUE(sp->VALIDA_VINGRUPO("100"));
    // The group goes to the group rule as typed, not trimmed.
    EXPECT_EQ(ErroDe([&] { sp->VALIDA_VINGRUPO("100 "); }), "'100 ' is not a valid integer value");
}

// Covers the group, areas and sub-areas found for a function and subfunction. The lists are
// compared as vectors, so their order and any repeated entry are part of the expected result.
TEST_F(RegrasPuras, ChildBudgetGroupsAndAreas) {
    auto v = Para("SP", "abc");  // the group rule never reads the year
    const std::pair<const char*, const char*> pares[] = {{"12", "361"}, {"12", "363"}, {"08", "243"}, {"10", "30"},
                                                         {"10", ""},    {"99", "301"}, {"8", "243"},  {"27", "245"}};
    // Runs parallel to pares, index by index, so a pair added there needs its answer here. The
    // codes are matched as text: "08" with "243" gives "EXC", but "8" with "243" gives an empty
    // group.
    const char* grupos[] = {"EXC", "NEX", "EXC", "NEX", "", "", "", "EXC"};
    for (std::size_t i = 0; i < std::size(pares); ++i)
        EXPECT_EQ(v->RetornaGrupo_OCA(pares[i].first, pares[i].second), grupos[i]) << pares[i].first << "/" << pares[i].second;
    // A blank subfunction, or a blank area in the next call, ends the search early with an empty
    // list. With both filled, the same client raises on its year.
    EXPECT_TRUE(v->CarregaComboarea_OCA("12", " ", "D", false).empty());  // before the year is read
    EXPECT_TRUE(v->CarregaComboSubArea_OCA("", "D", false, "08", "244").empty());
    EXPECT_EQ(ErroDe([&] { v->CarregaComboarea_OCA("12", "361", "D", false); }), "'abc' is not a valid integer value");

    using L = std::vector<std::string>;
    struct Caso {
        const char* ano;
        const char* funcao;
        const char* sub;
        // "D" returns the code with its description and "V" the code alone. The match is exact:
        // "d" or an empty value gives an empty list.
        const char* tp;
        L areas;
    };
    // The 2026 and 2027 rows differ in both content and wording, so the same function is tried on
    // each side. For 08/423 in 2027 the entry 3.4 comes twice, first and again in fourth place,
    // and both must stay. Function 27 with subfunction 999 finds an area in 2026 and none in 2027.
    const Caso casos[] = {
        {"2026", "12", "361", "D", {"2.2 - Ensino Fundamental", "2.8 - Combate a Evasão Escolar", "2.9 - Material Didático e Transporte Escolar"}},
        {"2026", "12", "361", "V", {"2.2", "2.8", "2.9"}},
        {"2027", "12", "361", "D", {"2.2 - Ensino Fundamental", "2.8 - Combate à Evasão Escolar"}},
        {"2027", "12", "306", "D", {"2.7 - Alimentação Escolar"}},
        {"2027", "08", "423", "D", {"3.4 - Assistência Social", "3.2 - Exploração Sexual", "3.3 - Trabalho Infantil", "3.4 - Assistência Social", "3.5 - Inclusão Social"}},
        {"2026", "08", "243", "V", {"3.2", "3.3", "3.4"}},
        {"2026", "04", "122", "D", {"1.10 - Atividades Administrativas"}},
        {"2027", "04", "122", "D", {}},
        {"2026", "27", "999", "D", {"2.12 - Desporto e Lazer"}},
        {"2027", "27", "999", "D", {}},
        {"2027", "12", "36", "D", {"2.15 - Educação Básica"}},
        {"2026", "12", "36", "D", {}},
        {"2027", "10", "301", "V", {"1.1", "1.2", "1.3", "1.6", "1.7"}},
        {"2026", "12", "361", "d", {}},
        {"2026", "12", "361", "", {}},
        {"2026", "8", "243", "D", {}},
    };
    for (const Caso& c : casos) {
        v = Para("SP", c.ano);
        EXPECT_EQ(v->CarregaComboarea_OCA(c.funcao, c.sub, c.tp, true), c.areas)
            << c.ano << " " << c.funcao << "/" << c.sub << " " << c.tp;
    }

    struct CasoSub {
        const char* ano;
        const char* area;
        const char* funcao;
        const char* sub;
        const char* tp;
        L subAreas;
    };
    // In 2027 the function and subfunction narrow the list: area 3.4 gives only 3.4.2 for 08/244,
    // but all three entries for 10/244. In 2026 they don't: 08/244 gets all three, and area 2.1 is
    // answered even with both blank. The area is matched as typed, so "3.1 " with its trailing
    // blank finds nothing.
    const CasoSub subs[] = {
        {"2027", "3.4", "08", "244", "V", {"3.4.2"}},
        {"2027", "3.4", "10", "244", "V", {"3.4.1", "3.4.2", "3.4.3"}},
        {"2027", "3.4", "08", "845", "V", {"3.4.1", "3.4.3"}},
        {"2026", "3.4", "08", "244", "V", {"3.4.1", "3.4.2", "3.4.3"}},
        {"2027", "2.1", "12", "365", "D", {}},
        {"2026", "2.1", "", "", "D", {"2.1.1 - Creche", "2.1.2 - Educação Pré-Escolar"}},
        {"2027", "1.4", "17", "45", "V", {"1.4.1", "1.4.2", "1.4.3", "1.4.4"}},
        {"2027", "1.4", "17", "", "V", {}},
        {"2027", "3.1", "14", "846", "D", {"3.1.1 - Defesa dos Direitos das Crianças e Adolescentes", "3.1.2 - Qualificação do Sistema Socioeducativo", "3.1.3 - Conselhos Tutelares"}},
        {"2026", "3.1 ", "14", "846", "D", {}},
        {"2026", "9.9", "14", "846", "D", {}},
    };
    for (const CasoSub& c : subs) {
        v = Para("SP", c.ano);
        EXPECT_EQ(v->CarregaComboSubArea_OCA(c.area, c.tp, false, c.funcao, c.sub), c.subAreas)
            << c.ano << " " << c.area << " " << c.funcao << "/" << c.sub;
    }
}

TEST(RegrasAplicacaoDados, ChildBudgetTablesAsWritten) {
    EXPECT_EQ(GrupoOCA().size(), 14u);
    std::size_t antes = 0, depois = 0;
    // The conditional picks which counter to increase, so one pass splits the rows by whether
    // their years include 2026. A row without 2026 counts as depois, whatever its years are.
    for (const TRegraAreaOCA& r : AreasOCA()) (r.anos.Contem(2026) ? antes : depois) += 1;
    EXPECT_EQ(antes, 26u);
    EXPECT_EQ(depois, 24u);
    std::set<std::string> areas;
    for (const TSubAreaOCA& s : SubAreasOCA()) areas.insert(s.area);
    // The set drops repeats, so this counts the distinct areas that have sub-areas, not the rows
    // of the table.
    EXPECT_EQ(areas.size(), 6u);
}

}  // namespace
}  // namespace qvor::rules
