// The current-account dispatch, the generic answer and the states' tables, by their edge rows.

#include <gtest/gtest.h>

#include "platform/os/ErroConversao.h"

#include <cctype>
#include <map>
#include <ostream>
#include <sstream>
#include <tuple>
#include <vector>

#include "Comum.h"
#include "pcasp/PCASPUF.h"

using namespace qvor::pcasp;
using namespace qvor::pcasp::contacorrente;
using namespace qvor::pcasp::contacorrente::teste;

namespace {

// Expected text for the letter S, compared character by character and not through Normalizada. The
// spacing is therefore part of the contract: no blank after the first comma, one after the second,
// and one at the very end. An edit that tidies these blanks makes the dispatch test fail even
// though the SQL means the same.
const char* const kGenericaS =
    "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ";
// Expected text for the letter G: the same three columns joined with || into a single expression,
// so there are no separating commas and no AS ISF alias. Where ISF is null, COALESCE takes the
// chart of accounts' indicator, as in the S form.
const char* const kGenericaG =
    "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)";

}  // namespace

// Crosses 12 codes with 4 kinds, and each of the 48 combinations makes three requests that must be
// answered and five that must not. Pede starts every result at kAnterior, so a builder that stays
// silent shows up as a wrong text or, for the letter A, as a std::bad_variant_access from
// std::get, which also fails the test.
TEST(DespachoContaCorrente, EstadosSemRegrasTemARespostaGenerica) {
    // a state code with a blank or a letter more is no state code of the chart
    for (const char* uf : {"RS", "AL", "RJ", "TO", "", "sp", "go", "XX", "MG ", " SP", "SPX", "PEX"}) {
        // Kinds far outside the states' tables, 1000 and -7, stand beside ordinary ones because
        // the generic answer must not depend on the kind: all four have to give the same three
        // columns.
        for (int tipo : {0, 5, 1000, -7}) {
            // The letter A yields the key fields as an array of bare names, without table prefix
            // or COALESCE. Order counts, since the two vectors are compared element by element.
            EXPECT_EQ(std::get<TCamposChave>(Pede(uf, "2024", tipo, "A")), (TCamposChave{"UG", "BALCO", "ISF"})) << uf;
            EXPECT_EQ(std::get<std::string>(Pede(uf, "2024", tipo, "S")), kGenericaS) << uf;
            // The year here is "abc" on purpose. The generic answer has to come out without the
            // year being converted, because a conversion would raise ErroConversao and end the
            // test.
            EXPECT_EQ(std::get<std::string>(Pede(uf, "abc", tipo, "G")), kGenericaG) << uf;
            // Letters are matched whole and in upper case. "a" is not taken for "A", and "TCES",
            // which Minas Gerais answers, means nothing to the generic answer, so the caller's
            // previous result must survive.
            for (const char* parte : {"a", "s", "g", "", "TCES"}) EXPECT_TRUE(Inalterado(Pede(uf, "2024", tipo, parte)));
        }
    }
    // Checks the mapping from state to builder name directly. Goiás is sent to the builder it
    // shares with São Paulo, while a state without rules of its own gets an empty name and not an
    // error.
    EXPECT_EQ(ConstrutorDaUF("GO"), "ContaCorrenteSPGO");
    EXPECT_EQ(ConstrutorDaUF("RS"), "");
}

// Goiás shares São Paulo's rules in every kind, letter and year.
TEST(DespachoContaCorrente, GoiasRespondeOQueSaoPauloResponde) {
    // The span 2013 to 2027 straddles the years at which São Paulo's kinds change according to
    // AnosDasTabelas (2014, 2018, 2020, 2021 and 2026), so both sides of each change are compared.
    // If a later range is added for São Paulo, the upper bound has to move beyond it.
    for (int ano = 2013; ano <= 2027; ++ano) {
        const std::string exercicio = std::to_string(ano);
        // Starts at -1 and ends at 39, a kind São Paulo leaves unanswered, so that the agreement
        // also covers requests without an answer. With 15 years, 41 kinds and 4 letters this makes
        // 2460 comparisons.
        for (int tipo = -1; tipo <= 39; ++tipo) {
            for (const char* parte : {"A", "S", "G", "a"}) {
                // Comparing the whole variants checks the kind of answer as well as its content:
                // an array never equals a text. Where neither state answers, both sides hold
                // kAnterior and are equal, so this test alone does not prove that an answer
                // exists; the table rows do that.
                EXPECT_EQ(Pede("GO", exercicio, tipo, parte), Pede("SP", exercicio, tipo, parte))
                    << ano << " tipo " << tipo << " " << parte;
            }
        }
    }
}

// A letter lower case, an empty letter, an unknown kind: the result keeps what the caller had,
// in every state; Mato Grosso do Sul from 2024 answers the empty text instead.
TEST(DespachoContaCorrente, PedidoSemRespostaDeixaOResultado) {
    // The 15 states with tables of their own. Goiás is left out because the test above already
    // ties it to São Paulo for these letters' common case and for the unknown kind -1.
    for (const char* uf : {"AC", "AM", "BA", "MT", "MG", "MS", "PA", "PB", "PR", "PE", "PI", "RO", "RR", "SE", "SP"}) {
        for (const char* parte : {"a", "s", "g", "", "tces"}) {
            // Kinds 0 and 1 are mixed with the impossible -1 and 500, so an unrecognised letter
            // must be ignored whether or not the kind has a row. The year is 2023 because Mato
            // Grosso do Sul still leaves the result alone then; one year later the same requests
            // would write an empty text.
            for (int tipo : {0, 1, -1, 500}) {
                const auto r = Pede(uf, "2023", tipo, parte, kFiltroFonte2023);
                EXPECT_TRUE(Inalterado(r)) << uf << " " << parte << " " << tipo;
            }
        }
        // The reverse case: valid letters with kinds that no state lists. The year is now 2024,
        // which is why Mato Grosso do Sul needs an exemption in the check below.
        for (int tipo : {-1, 500}) {
            for (const char* parte : {"A", "S", "G"}) {
                // For MS the second operand makes the check pass whatever came back, since from
                // 2024 that state overwrites the result with an empty text. Its real answers are
                // pinned by the separate expectations after the loop. All other states must still
                // hold kAnterior.
                EXPECT_TRUE(Inalterado(Pede(uf, "2024", tipo, parte, kFiltroFonte2023)) || std::string(uf) == "MS")
                    << uf << " " << tipo << " " << parte;
            }
        }
    }
    // Even for the letter A, which normally gives an array, the answer is a text, and it is empty.
    // A caller that read it as TCamposChave would get std::bad_variant_access. This also differs
    // from an untouched result, which would still be kAnterior.
    EXPECT_EQ(std::get<std::string>(Pede("MS", "2024", 20, "A")), "");
    EXPECT_EQ(std::get<std::string>(Pede("MS", "2024", -1, "S")), "");
    EXPECT_EQ(std::get<std::string>(Pede("MS", "2024", 3, "X")), "");
    EXPECT_TRUE(Inalterado(Pede("SE", "2024", 22, "S")));
    // Kind 1 does exist for São Paulo and has a list for S in 2024, but G is not answered, so a
    // known kind does not imply an answer to every letter.
    EXPECT_TRUE(Inalterado(Pede("SP", "2024", 1, "G")));
}

// Rows from the states' tables. Kind of answer: 'A' key-field array, 'T' list compared item by
// item, 'X' the text exactly, 'U' the result left as it was.
struct Linha {
    // State code as the caller would pass it; it also becomes the first part of the test's name.
    const char* uf;
    // Kept as text and not as a number so that rows can pass "abc" to states that answer without
    // reading the year, as Pará and Sergipe do in the rows below.
    const char* exercicio;
    // May be negative: rows with -1 check how a state treats a kind below its table. NomeDaLinha
    // writes such a kind with an "m" in front.
    int tipo;
    // Not limited to one character: Minas Gerais also takes AP, TCES and TCEG, and Mato Grosso do
    // Sul takes A2.
    const char* parte;
    // Picks the branch in RespondeComoATabela, and with it how strictly esperado is read. 'X' and
    // 'T' both expect a text, but use 'X' when the blanks must match too.
    char forma;
    // For 'A' the names are separated by a comma and exactly one blank, because Campos splits on
    // that pair; a comma without the blank would leave two names glued together. For 'U' the value
    // is not looked at.
    const char* esperado;
};

// GoogleTest finds this function through argument-dependent lookup, so it must stay in the same
// namespace as Linha. Without it a failing parameter is shown as the raw bytes of the structure,
// mostly pointers, which does not tell which row failed.
void PrintTo(const Linha& l, std::ostream* os) {
    *os << l.uf << " " << l.exercicio << " tipo " << l.tipo << " " << l.parte;
}

// Builds the suffix GoogleTest gives to each row's test. Such names must be unique and may hold
// only letters, digits and underscores, or the suite cannot be registered properly.
std::string NomeDaLinha(const ::testing::TestParamInfo<Linha>& info) {
    // The zero-based index at the end keeps names apart when two rows share state, year, kind and
    // letter. The first row becomes SP_2017_2_A_0, and the Bahia row with kind -1 begins
    // BA_2016_m1_A. A row inserted in the middle shifts the index of all later ones, so a test
    // filter that quotes a full name has to be adjusted.
    std::string nome = std::string(info.param.uf) + "_" + info.param.exercicio + "_" +
                       (info.param.tipo < 0 ? "m" + std::to_string(-info.param.tipo) : std::to_string(info.param.tipo)) +
                       "_" + info.param.parte + "_" + std::to_string(info.index);
    for (char& c : nome) {
        // Anything that is not a letter or digit becomes an underscore; the separators already
        // present are replaced by themselves. The cast is needed because std::isalnum has
        // undefined behaviour for negative values, which a plain char can hold for accented
        // letters.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return nome;
}

// Carries no state of its own. It only gives the parameter type, so each row runs as an
// independent test and one failing row does not hide the others.
class LinhasDosEstados : public ::testing::TestWithParam<Linha> {};

// Runs one row: makes the request with a result preset to kAnterior, then compares according to
// forma. The preset is what lets 'U' tell a silent builder from one that wrote an empty text.
TEST_P(LinhasDosEstados, RespondeComoATabela) {
    const Linha& l = GetParam();
    // std::atoi returns 0 for "abc" instead of failing. The number serves just to choose the
    // source expression, here the earliest one; the builder still receives the original text of
    // the year.
    const int ano = std::atoi(l.exercicio);
    // The source expression follows the row's year because Minas Gerais places it inside its court
    // lists. The 2022 row of kind 11 with TCES, for instance, expects the SUBSTRING(LPAD(...))
    // text of kFiltroFonte2022 under the alias FONTERECURSO, while the 2023 rows expect the
    // FONINDUSO, FONGRUPO and FONCODIGO concatenation.
    const auto r = Pede(l.uf, l.exercicio, l.tipo, l.parte, FiltroFonteDoAno(ano));
    // There is no default branch, so a new row must use one of these four letters for its
    // expectation to be checked.
    switch (l.forma) {
    case 'U':
        EXPECT_TRUE(Inalterado(r));
        break;
    case 'A':
        // ASSERT and not EXPECT, since it leaves the test when the variant holds a text. The
        // std::get on the next line would otherwise throw and hide the plain message.
        ASSERT_TRUE(std::holds_alternative<TCamposChave>(r));
        // Order, repetition and empty names all count. The Pará row of kind 7 ends in ", , " and
        // so expects six entries, the last two empty; the Mato Grosso do Sul row of kind 14 with
        // A2 expects FORN_IDENT twice.
        EXPECT_EQ(std::get<TCamposChave>(r), Campos(l.esperado));
        break;
    case 'T':
        ASSERT_TRUE(std::holds_alternative<std::string>(r));
        // Both sides go through Normalizada, so blanks around the commas do not matter:
        // "CONDIA_TCE.UG,CONDIA_TCE.BALCO " matches "CONDIA_TCE.UG, CONDIA_TCE.BALCO". The order
        // of the items still does, as they are joined in the order they come.
        EXPECT_EQ(Normalizada(std::get<std::string>(r)), Normalizada(l.esperado));
        break;
    case 'X':
        ASSERT_TRUE(std::holds_alternative<std::string>(r));
        // Compares the text as it is, including leading, doubled and trailing blanks. An expected
        // "" here, as for Acre's kind 0 with S, means that the builder did write an empty text,
        // which is not the same as the 'U' rows, where it wrote nothing.
        EXPECT_EQ(std::get<std::string>(r), l.esperado);
        break;
    }
}

const char* const kISF = "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF";

// Rows sit mostly on the edges of a rule: the last year before a change next to the first year
// after it, or a kind just beyond a table. Bahia's kind 0 answers in 2015 and is silent in 2016,
// and Rondônia's kind 9 is silent in 2016 and answers in 2017. When a range of years moves, both
// rows of such a pair have to move with it. Several rows differ from a neighbour just in column
// order or in one missing column, so do not align them with each other.
INSTANTIATE_TEST_SUITE_P(
    Estados, LinhasDosEstados,
    ::testing::Values(
        // São Paulo and Goiás
        Linha{"SP", "2017", 2, "A", 'A', "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML"},
        Linha{"SP", "2018", 2, "A", 'A', "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO"},
        Linha{"SP", "2018", 2, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.DVAGENCIA, CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO"},
        Linha{"SP", "2024", 1, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO "},
        Linha{"SP", "2024", 0, "S", 'T', "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "},
        Linha{"SP", "2013", 8, "A", 'A', "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML"},
        Linha{"SP", "2025", 8, "A", 'A', "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, CA_COMPLETO, VINCODIGO, DATA_XML, NUMEROATO, TIPOATO"},
        Linha{"SP", "2026", 8, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.UO, CONDIA_TCE.UE, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.DATA_XML, CONDIA_TCE.NUMEROATO,CONDIA_TCE.ATO_ANO, CONDIA_TCE.LEI_NUMERO, CONDIA_TCE.LEI_ANO "},
        Linha{"SP", "2020", 23, "A", 'A', "UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT"},
        Linha{"SP", "2021", 24, "A", 'A', "UG, BALCO, ANO_CONV, NUMCONV, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, DATA_XML, FORN_TIPO, FORN_IDENT"},
        Linha{"SP", "2019", 30, "A", 'A', "UG, BALCO, ORGAORECEBEDOR"},
        Linha{"SP", "2020", 30, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ORGAORECEBEDOR, CONDIA_TCE.BALCOC, CONDIA_TCE.NATCONTRAPARTIDA, CONDIA_TCE.DATA_XML"},
        Linha{"SP", "2024", 29, "A", 'A', "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC"},
        Linha{"SP", "2024", 39, "A", 'U', ""},
        Linha{"GO", "2024", 13, "S", 'T', "CONDIA_TCE.UG,CONDIA_TCE.BALCO "},
        // like rows that differ: kind 14 is kind 10 without CODLO, kind 28 without DATA_XML and with
        // NDOC before ANO_DOC; kind 36 selects the counterpart's nature its key does not name
        Linha{"SP", "2024", 14, "A", 'A', "UG, BALCO, UO, UE, DATA_XML, ANO_DOC, NDOC"},
        Linha{"SP", "2024", 28, "A", 'A', "UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC"},
        Linha{"SP", "2024", 36, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BALCOC, CONDIA_TCE.NATCONTRAPARTIDA, CONDIA_TCE.DATA_XML"},
        // Acre
        Linha{"AC", "2024", 0, "A", 'A', "UG, BALCO"},
        Linha{"AC", "2024", 0, "S", 'X', ""},
        Linha{"AC", "2024", 0, "G", 'X', ""},
        Linha{"AC", "2024", 7, "G", 'X', "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO,CONDIA_TCE.CDPROGRAMA,CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDCATEC, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO "},
        Linha{"AC", "2024", 9, "A", 'A', "UG, BALCO, CONTRATO, ANO_CONTRATO"},
        Linha{"AC", "2024", 10, "A", 'U', ""},
        // Paraíba
        Linha{"PB", "2024", 0, "G", 'X', "'Sem conta corrente'"},
        Linha{"PB", "2021", 3, "G", 'X', "COALESCE(VINCODIGO.VINCODIGO_TCE, '00')"},
        Linha{"PB", "2022", 3, "G", 'X', "CONDIA_TCE.FONCODIGO"},
        Linha{"PB", "2016", 4, "A", 'A', "UG, BALCO, CODRE, VINCODIGO_TCE"},
        Linha{"PB", "2016", 4, "G", 'X', "REPLACE(CONDIA_TCE.CODRE,'.','') "},
        Linha{"PB", "2022", 4, "A", 'A', "UG, BALCO, CODRE, FONCODIGO"},
        Linha{"PB", "2017", 5, "G", 'X', "DESCON.BANCO||RIGHT('000000'||replace(DESCON.AGENCIA, '-', ''),6)||RIGHT('0000000000000'||replace(CONDIA_TCE.CONTA, '-', ''),13)||CASE DESCON_DETALHE.BALCO_TCE WHEN '111115000' THEN 2 WHEN '111115001' THEN 3 WHEN '111115002' THEN 4 WHEN '111115003' THEN 5 WHEN '111115004' THEN 6 WHEN '111115099' THEN 7 ELSE 1 END|| COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) "},
        Linha{"PB", "2024", 8, "A", 'A', "UG, BALCO, CODLO, NDOC, NUMLIQ, ISF"},
        Linha{"PB", "2024", 11, "A", 'U', ""},
        // Paraná
        Linha{"PR", "2024", 0, "A", 'A', "UG, BALCO, ISF"},
        Linha{"PR", "2024", 3, "G", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"},
        Linha{"PR", "2024", 2, "G", 'U', ""},
        Linha{"PR", "2024", 1, "A", 'U', ""},
        Linha{"PR", "2024", 16, "S", 'U', ""},
        // Amazonas
        Linha{"AM", "2024", 1, "A", 'A', "UG, CODLO, FONCODIGO"},
        Linha{"AM", "2024", 1, "G", 'T', " CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO "},
        Linha{"AM", "2025", 1, "A", 'A', "UG, CODLO, FONINDUSO, FONGRUPO, FONCODIGO"},
        Linha{"AM", "2025", 2, "A", 'A', "FONINDUSO, FONGRUPO, FONCODIGO, BANCO, AGENCIA, CONTA"},
        Linha{"AM", "2024", 0, "G", 'U', ""},
        Linha{"AM", "2024", 34, "A", 'U', ""},
        Linha{"AM", "2024", 19, "G", 'T', " CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, SUBSTRING(CONDIA_TCE.CDCATEC FROM 3 FOR 1), CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CASE WHEN FICHA_DES >= 8000 AND FICHA_DES < 9000 THEN '2' ELSE '1' END "},
        Linha{"AM", "2024", 13, "G", 'T', " CONDIA_TCE.UG, COALESCE(CONDIA_TCE.CONTRATO, CONDIA_TCE.NUMCONTRATO), CONDIA_TCE.ANO_CONTRATO, CONDIA_TCE.CONTRATO_ADIT, CONDIA_TCE.CONTRATO_ADIT_ANO, COALESCE(CONDIA_TCE.FORN_IDENT, DF_CONTR.MURAVE_NUMERO), COALESCE(CONDIA_TCE.FORN_TIPO, DF_CONTR.CODTIP), COALESCE(DESFOR.NOME, DF_CONTR.NOME) "},
        Linha{"AM", "2024", 30, "S", 'X', " CONDIA_TCE.UG, CONDIA_TCE.CODRE, RECTAB.NOMRE AS RECTAB_NOME "},
        // the differences between like rows: the document keyed without its year, kind 9 without
        // the creditor code, kind 16's creditor order, kind 22's second name
        Linha{"AM", "2024", 28, "A", 'A', "UG, BALCO, FORN_TIPO, FORN_IDENT, CODLO, NDOC"},
        Linha{"AM", "2025", 12, "A", 'A', "UG, BALCO, FORN_TIPO, FORN_IDENT, CODLO, NDOC"},
        Linha{"AM", "2024", 9, "S", 'X', " CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, DESFOR.NOME AS DESFOR_NOME, CONDIA_TCE.DATA_XML "},
        Linha{"AM", "2025", 16, "S", 'X', " CONDIA_TCE.UG, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, DESFOR.NOME AS DESFOR_NOME, CONDIA_TCE.CODIF "},
        Linha{"AM", "2024", 22, "S", 'X', " CONDIA_TCE.UG, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, COALESCE(DESFOR.NOME, DF_CONC.NOME) AS DESFOR_NOME "},
        // Minas Gerais
        Linha{"MG", "2025", 16, "TCES", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, CASE   WHEN COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN  CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo    ELSE NULL END AS FONTERECURSO, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO, CASE WHEN COALESCE(CONDIA_TCE.FONRO,0) not IN (3110,3120,3210,3220,7000,7001) THEN 0 ELSE COALESCE(CONDIA_TCE.FONRO,0) end AS FONRO"},
        Linha{"MG", "2026", 16, "TCES", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, CASE   WHEN COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN  CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo    ELSE NULL END AS FONTERECURSO, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO, CASE WHEN COALESCE(CONDIA_TCE.FONRO,0) not IN (3101,3110,3120,3210,3220,7000,7001) THEN 0 ELSE COALESCE(CONDIA_TCE.FONRO,0) end AS FONRO"},
        Linha{"MG", "2020", 16, "G", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.VINGRUPO"},
        Linha{"MG", "2023", 11, "G", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV,  CONDIA_TCE.CDACAO, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, COALESCE(CONDIA_TCE.FONRO,0) ,  CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO "},
        Linha{"MG", "2022", 11, "TCES", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, TABUNIDADE.CODTCE, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2) AS FONTERECURSO"},
        Linha{"MG", "2021", 29, "A", 'A', "UG, BALCO, FONCODIGO, VINGRUPO, ISF"},
        Linha{"MG", "2020", 29, "A", 'U', ""},
        Linha{"MG", "2022", 32, "S", 'U', ""},
        Linha{"MG", "2025", 29, "A", 'A', "UG, BALCO, DIVIDACONSOLIDADA, PROCESSO, DTREF, NUMEROATO, ATO_DATA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, ISF"},
        Linha{"MG", "2025", 29, "TCEG", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.PROCESSO, CONDIA_TCE.DTREF, CONDIA_TCE.NUMEROATO, CONDIA_TCE.ATO_DATA, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, COALESCE(CONDIA_TCE.FONRO,0), CONDIA_TCE.VINGRUPO, CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"},
        Linha{"MG", "2023", 17, "AP", 'A', "UG, BALCO, ISF, CONTA"},
        Linha{"MG", "2022", 17, "AP", 'U', ""},
        Linha{"MG", "2023", 16, "AP", 'U', ""},
        Linha{"MG", "2024", 0, "G", 'U', ""},
        Linha{"MG", "2024", 0, "TCES", 'U', ""},
        Linha{"MG", "2024", 0, "TCEG", 'U', ""},
        Linha{"MG", "2024", 5, "A", 'U', ""},
        Linha{"MG", "2024", 19, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT"},
        Linha{"MG", "2024", 21, "G", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, COALESCE(CONDIA_TCE.FONRO,0), CONDIA_TCE.VINGRUPO"},
        Linha{"MG", "2022", 30, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.TIPO_MOV AS TIPOEMP_RPPS"},
        // kind 19 keys on the creditor type it does not select; the court lists of kind 12, of kind 20
        // before and from 2024, and of kind 31 with the contract and the kept FONRO codes of 2026
        Linha{"MG", "2024", 19, "A", 'A', "UG, BALCO, FORN_IDENT, FORN_TIPO"},
        Linha{"MG", "2023", 12, "TCES", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, COALESCE(CONDIA_TCE.FONRO,0) AS FONRO,  CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo  AS FONTERECURSO"},
        Linha{"MG", "2023", 20, "TCES", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, COALESCE(NULLIF(CONDIA_TCE.CDACAO, ''), '0000') AS CDACAO,  CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo  AS FONTERECURSO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO, COALESCE(CONDIA_TCE.FONRO,0) AS FONRO, CONDIA_TCE.ANO_DOC, CASE WHEN ((CONDIA_TCE.ANO_DOC = (SELECT FIRST 1 CADCLI.MEXER FROM CADCLI)) OR (CONDIA_TCE.ANO_DOC IS NULL)) THEN '10000' ELSE '2'||CONDIA_TCE.ANO_DOC END AS  TIPORECURSO"},
        Linha{"MG", "2024", 20, "TCES", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, COALESCE(NULLIF(CONDIA_TCE.CDACAO, ''), '0000') AS CDACAO,  CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo  AS FONTERECURSO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO, COALESCE(CONDIA_TCE.FONRO,0) AS FONRO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.TIPO_RECURSO TIPORECURSO"},
        Linha{"MG", "2026", 31, "TCES", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO, CASE WHEN COALESCE(CONDIA_TCE.FONRO,0) not IN (3101,3110,3120,3210,3220,7000,7001) THEN 0 ELSE COALESCE(CONDIA_TCE.FONRO,0) end AS FONRO, CONDIA_TCE.NUMCONTRATO, CONDIA_TCE.ano_contrato, CONDIA_TCE.contrato,  CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo  AS FONTERECURSO, CONDIA_TCE.COMPFR_STN"},
        // Mato Grosso
        Linha{"MT", "2015", 28, "A", 'U', ""},
        Linha{"MT", "2016", 28, "A", 'A', "UG, BALCO, CODDIVIDA_FUNDADA, PROCESSO"},
        Linha{"MT", "2014", 28, "A", 'A', "UG, BALCO, CODDIVIDA_FUNDADA, PROCESSO"},
        Linha{"MT", "2016", 11, "A", 'A', "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"},
        Linha{"MT", "2016", 11, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO,CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS CDCATEC, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO"},
        Linha{"MT", "2020", 66, "A", 'A', "UG, BALCO, NUMCONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_XML, CONTRATO_ADIT, CONTRATO_ADIT_ANO, FORN_TIPO, FORN_IDENT, CDFUNCAO, CDSUBFUNCAO, CDCATEC, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TIPO_MSC"},
        Linha{"MT", "2015", 0, "S", 'T', "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "},
        Linha{"MT", "2020", 47, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.FONINDUSO, 0) AS FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO"},
        Linha{"MT", "2020", 24, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00'), CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT"},
        Linha{"MT", "2020", 6, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO, ORGAORECEBEDOR, ORGAOCONCESSOR, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT"},
        Linha{"MT", "2015", 12, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO"},
        Linha{"MT", "2015", 3, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT"},
        Linha{"MT", "2020", 35, "A", 'U', ""},
        Linha{"MT", "2020", 84, "A", 'U', ""},
        Linha{"MT", "2020", 0, "G", 'U', ""},
        // Rondônia, kind 9 across its eras
        Linha{"RO", "2016", 9, "A", 'U', ""},
        Linha{"RO", "2017", 9, "A", 'A', "UG, BALCO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, ISF"},
        Linha{"RO", "2020", 9, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO,COALESCE(CONDIA_TCE.FONRO,0)AS FONRO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, COALESCE(CONDIA_TCE.ISF,CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "},
        Linha{"RO", "2021", 9, "A", 'A', "UG, BALCO"},
        Linha{"RO", "2024", 9, "A", 'A', "UG, BALCO, ANO_DOC, NDOC, TPEM_NDOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, FONCODIGO, FONINDUSO, FONRO, FORN_TIPO, FORN_IDENT, DATA_XML, MES, EXERC_COMPET, REGIMEDESPESA"},
        Linha{"RO", "2019", 5, "A", 'U', ""},
        Linha{"RO", "2023", 5, "A", 'A', "UG, BALCO, BANCO, AGENCIA, CONTA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"},
        Linha{"RO", "2023", 14, "S", 'T', " CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CONTRATO, CONDIA_TCE.ANO_CONTRATO AS ANO_CONTRATO_TCE,  CONDIA_TCE.CONVENIO, CONDIA_TCE.ANO_CONV AS ANO_CONVENIO_TCE, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT "},
        Linha{"RO", "2023", 1, "G", 'U', ""},
        Linha{"RO", "2024", 1, "G", 'T', " CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONRO"},
        Linha{"RO", "2024", 0, "G", 'U', ""},
        Linha{"RO", "2024", 25, "A", 'U', ""},
        Linha{"RO", "2025", 25, "A", 'A', "UG, BALCO, FORN_TIPO, FORN_IDENT, PROCESSO, ANO_CONV, NUMCONV, DTREF"},
        Linha{"RO", "2025", 28, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CONTRATO_PNCP, CONDIA_TCE.ATO_ANO, CONDIA_TCE.NUMEROATO, CONDIA_TCE.TIPO_MOV, CONDIA_TCE.NUMCONTRATO, CONDIA_TCE.ANO_CONTRATO, CONDIA_TCE.PROCESSO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT"},
        Linha{"RO", "2024", 10, "A", 'U', ""},
        // Roraima
        Linha{"RR", "2018", 1, "A", 'A', "UG, BALCO, FONGRUPO, ISF"},
        Linha{"RR", "2019", 1, "A", 'A', "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, ISF"},
        Linha{"RR", "2018", 1, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CAST(COALESCE(NULLIF(FONGRUPO.FONGRUPOTCE, ''), NULLIF(FONGRUPO.FONGRUPO, ''), 0) AS INTEGER) AS FONGRUPO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "},
        Linha{"RR", "2018", 1, "G", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO,  CAST(COALESCE(NULLIF(FONGRUPO.FONGRUPOTCE, ''), NULLIF(FONGRUPO.FONGRUPO, ''), 0) AS INTEGER), COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"},
        Linha{"RR", "2020", 15, "G", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, CONDIA_TCE.DATA_XML, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.DVAGENCIA, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONINDUSO, CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.CONTA_TIPO, CONDIA_TCE.ORDPGSEQ, CONDIA_TCE.NDOC_TIPO"},
        Linha{"RR", "2020", 20, "G", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) "},
        Linha{"RR", "2020", 0, "S", 'T', "CONDIA_TCE.UG,CONDIA_TCE.BALCO "},
        Linha{"RR", "2020", 0, "G", 'U', ""},
        Linha{"RR", "2020", 13, "A", 'A', "UG, BALCO, CODLO, UO, DTREF, ANO_DOC, NDOC, NDOC_TIPO"},
        Linha{"RR", "2020", 22, "A", 'U', ""},
        // Bahia
        Linha{"BA", "2015", 0, "A", 'A', "UG, BALCO, ISF"},
        Linha{"BA", "2016", 0, "A", 'U', ""},
        Linha{"BA", "2016", 1, "S", 'T', "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "},
        Linha{"BA", "2013", 8, "A", 'A', "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML"},
        Linha{"BA", "2014", 8, "A", 'A', "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, NUMEROATO, TIPOATO"},
        Linha{"BA", "2016", 8, "A", 'A', "UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC"},
        Linha{"BA", "2015", 19, "A", 'A', "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT, AD_PERIODO"},
        Linha{"BA", "2016", 19, "A", 'U', ""},
        Linha{"BA", "2016", 99, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FICHA_DES"},
        Linha{"BA", "2016", 9, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.ISF"},
        Linha{"BA", "2015", 26, "A", 'U', ""},
        Linha{"BA", "2016", 12, "A", 'U', ""},
        Linha{"BA", "2016", 1, "G", 'U', ""},
        Linha{"BA", "2016", 9, "A", 'A', "UG, BALCO, FONGRUPO, ISF"},
        Linha{"BA", "2015", 36, "A", 'U', ""},
        Linha{"BA", "2016", 36, "S", 'U', ""},
        Linha{"BA", "2015", 100, "S", 'U', ""},
        Linha{"BA", "2016", 100, "A", 'U', ""},
        Linha{"BA", "2016", 13, "A", 'U', ""},
        Linha{"BA", "2016", 15, "S", 'U', ""},
        Linha{"BA", "2016", 16, "A", 'U', ""},
        Linha{"BA", "2015", 13, "A", 'U', ""},
        Linha{"BA", "2016", -1, "A", 'U', ""},
        Linha{"BA", "2016", 1, "a", 'U', ""},
        // Piauí
        Linha{"PI", "2022", 2, "A", 'A', "UG, FONINDUSO, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ISF, FONRO, FONGRUPO, TIPO_MOV"},
        Linha{"PI", "2023", 2, "A", 'A', "UG, FONINDUSO, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ISF, FONRO, FONGRUPO, TIPO_MOV"},
        Linha{"PI", "2022", 2, "G", 'T', "CONDIA_TCE.UG, CONDIA_TCE.FONINDUSO, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.DVAGENCIA, CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.CONTA, CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100' THEN '0'   ELSE CONDIA_TCE.CONTA_TIPO END, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), CONDIA_TCE.FONRO, CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER), CONDIA_TCE.TIPO_MOV, CONDIA_TCE.IE"},
        Linha{"PI", "2023", 2, "G", 'T', "CONDIA_TCE.UG, CONDIA_TCE.FONINDUSO, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.DVAGENCIA, CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.CONTA, CASE     WHEN CONDIA_TCE.CONTA_TIPO = '5' THEN '1'     WHEN CONDIA_TCE.CONTA_TIPO = '6' THEN '2'     ELSE CONDIA_TCE.CONTA_TIPO   END AS CONTA_TIPO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), CONDIA_TCE.FONRO, CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER), CONDIA_TCE.TIPO_MOV, CONDIA_TCE.IE"},
        Linha{"PI", "2015", 15, "A", 'A', "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ"},
        Linha{"PI", "2016", 15, "A", 'A', "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NDOC_TIPO, NUMLIQ"},
        Linha{"PI", "2016", 16, "A", 'A', "UG, BALCO, CODLO, UO, NDOC, NDOC_TIPO, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, NUMLIQ, FONRO, FONGRUPO, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ORDPGSEQ, CONTA, FONINDUSO"},
        Linha{"PI", "2021", 20, "A", 'A', "UG, BALCO, ISF, ANO_DOC, DATA_XML, NUMLIQ"},
        Linha{"PI", "2022", 20, "G", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CODLO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.DATA_XML, CONDIA_TCE.NUMLIQ, CONDIA_TCE.IE, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.TIPO_RECURSO "},
        Linha{"PI", "2024", 1, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.FONINDUSO ,CONDIA_TCE.BALCO, CONDIA_TCE.FONRO, CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER) AS FONGRUPO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, CONDIA_TCE.IE "},
        Linha{"PI", "2024", 1, "G", 'T', "CONDIA_TCE.UG, CONDIA_TCE.FONINDUSO, CONDIA_TCE.BALCO, CONDIA_TCE.FONRO, CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER), COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), CONDIA_TCE.IE"},
        Linha{"PI", "2024", 9, "G", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, CONDIA_TCE.NDOC "},
        Linha{"PI", "2024", 0, "G", 'U', ""},
        Linha{"PI", "2024", 0, "S", 'T', "CONDIA_TCE.UG,CONDIA_TCE.BALCO "},
        // Mato Grosso do Sul, 2023 against 2024
        Linha{"MS", "2023", 5, "A", 'A', "UG, BALCO"},
        Linha{"MS", "2023", 50, "S", 'X', "CONDIA_TCE.UG,CONDIA_TCE.BALCO"},
        Linha{"MS", "2023", -1, "G", 'X', "CONDIA_TCE.UG,CONDIA_TCE.BALCO"},
        Linha{"MS", "2023", 5, "A2", 'U', ""},
        Linha{"MS", "2023", 5, "X", 'U', ""},
        Linha{"MS", "2024", 5, "A", 'A', "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, FONINDUSO, FONGRUPO, FONCODIGO"},
        Linha{"MS", "2024", 14, "A2", 'A', "UG, BALCO, ANO_CONV, NUMCONV, FORN_IDENT, FORN_TIPO, FORN_IDENT, TIPOATO"},
        Linha{"MS", "2024", 13, "A2", 'X', ""},
        Linha{"MS", "2024", 0, "G", 'T', "CONDIA_TCE.UG,CONDIA_TCE.BALCO"},
        Linha{"MS", "2024", 14, "G", 'T', "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.ANO_CONTRATO, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONTRATO, CONDIA_TCE.NUMCONV, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.TIPOATO "},
        Linha{"MS", "2024", 16, "S", 'T', "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.EXERC_COMPET, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, (SELECT FIRST 1 X.NOME FROM DESFOR X WHERE X.MURAVE_NUMERO = (SELECT Z.NUMERO FROM PEGA_NUMERO(CONDIA_TCE.FORN_IDENT) Z) AND X.MURAVE_TIPO = CONDIA_TCE.FORN_TIPO ORDER BY X.CODIF) AS NOME "},
        Linha{"MS", "2024", 16, "G", 'T', "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.EXERC_COMPET, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO "},
        Linha{"MS", "2024", 19, "G", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDCATEC, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO"},
        Linha{"MS", "2024", 12, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.PROCESSO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO"},
        // Pará, kind 7 among its neighbours
        Linha{"PA", "2024", 7, "A", 'A', "UG, BALCO, FORN_TIPO, FORN_IDENT, , "},
        Linha{"PA", "abc", 7, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT"},
        Linha{"PA", "2024", 6, "A", 'A', "UG, BALCO, FORN_TIPO, FORN_IDENT"},
        Linha{"PA", "2024", 6, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT"},
        Linha{"PA", "2024", 0, "A", 'A', "UG, BALCO, EVTCE, HISTOTCE"},
        Linha{"PA", "2024", 0, "S", 'T', "CONDIA_TCE.UG,CONDIA_TCE.BALCO "},
        Linha{"PA", "2024", 4, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO,CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS CDCATEC, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO "},
        Linha{"PA", "2024", 8, "A", 'A', "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONINDUSO, FONGRUPO, FONCODIGO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, FORN_TIPO, FORN_IDENT, EVTCE, HISTOTCE"},
        Linha{"PA", "2024", 16, "A", 'U', ""},
        Linha{"PA", "2024", 1, "G", 'U', ""},
        // Pernambuco
        Linha{"PE", "2024", 0, "G", 'X', "CONDIA_TCE.UG||CONDIA_TCE.BALCO||CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END  AS ISF "},
        Linha{"PE", "2024", 1, "G", 'X', "CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END"},
        Linha{"PE", "2020", 2, "S", 'T', "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDCATEC, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO "},
        Linha{"PE", "2014", 2, "G", 'X', "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||VINCODIGO.VINCODIGO_TCE),'.','') "},
        Linha{"PE", "2017", 3, "G", 'X', "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')"},
        Linha{"PE", "2018", 3, "G", 'X', "REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for 8)||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')"},
        Linha{"PE", "2021", 5, "S", 'T', "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.FONRO "},
        Linha{"PE", "2021", 5, "G", 'X', "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||(CONDIA_TCE.FONRO)||CONDIA_TCE.ANO_DOC),'.','') "},
        Linha{"PE", "2021", 7, "A", 'A', "UG, BALCO, FONRO"},
        Linha{"PE", "2021", 7, "G", 'X', "(CONDIA_TCE.FONRO) "},
        Linha{"PE", "2015", 7, "G", 'X', "(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) "},
        Linha{"PE", "2024", 6, "G", 'X', "REPLACE(( RIGHT(('000'||CONDIA_TCE.BANCO),3)    || RIGHT(('000000'||CONDIA_TCE.AGENCIA),5) || RIGHT(('0'||CONDIA_TCE.DVAGENCIA),1) ||  RIGHT(('00000000000'||CONDIA_TCE.CONTA_XML),11) || RIGHT(('0'||CONDIA_TCE.DVCONTA_XML),1) || CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END),'.','') "},
        Linha{"PE", "2024", 8, "A", 'U', ""},
        Linha{"PE", "2024", 0, "TCES", 'U', ""},
        // Sergipe
        Linha{"SE", "2024", 0, "A", 'A', "UG, BALCO"},
        Linha{"SE", "2024", 0, "S", 'T', "CONDIA_TCE.UG,CONDIA_TCE.BALCO "},
        Linha{"SE", "2024", 0, "G", 'U', ""},
        Linha{"SE", "2024", 1, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONRO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, CONDIA_TCE.IE "},
        Linha{"SE", "2024", 1, "G", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONRO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), CONDIA_TCE.IE"},
        Linha{"SE", "2024", 2, "G", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.CONTA, CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100' THEN '0'   ELSE CONDIA_TCE.CONTA_TIPO END, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), CONDIA_TCE.IE"},
        Linha{"SE", "abc", 21, "G", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"},
        Linha{"SE", "2024", 16, "S", 'T', "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, CONDIA_TCE.DATA_XML, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.CONTA_TIPO, CONDIA_TCE.ORDPGSEQ, CONDIA_TCE.CONTA, CONDIA_TCE.NDOC_TIPO, CONDIA_TCE.PKEMP, CONDIA_TCE.CDCATEC"}),
    NomeDaLinha);

// A fiscal year that is not a whole number raises exactly where the state reads it, and the result
// then holds what the builder wrote before.
TEST(AnoInvalido, ErroSoOndeOEstadoLeOAno) {
    // One request with an unreadable year. The two flags are independent, and all four
    // combinations occur: an error before anything is written (AM 40), an answer without error (SP
    // 3), neither (SP 39), and an error after a first answer was written (PI 2 with A).
    struct Caso {
        const char* uf;
        int tipo;
        const char* parte;
        // Whether ErroConversao must come out of the call. It shows where a builder converts the
        // year: São Paulo's kind 2 fails even for G, while Paraíba's kind 3 fails for G but
        // answers A.
        bool falha;
        // Compared with whether the result stopped holding kAnterior, so it is also true for
        // requests that simply succeed. Moving a year test above or below the first assignment in
        // a builder changes this flag.
        bool escreveAntes;  // the result holds an answer despite the error
    } casos[] = {
        {"AM", 40, "A", true, false},  // AM converts first, whatever the kind
        {"MG", 5, "A", true, false},
        {"RO", -1, "A", true, false},
        {"BA", 0, "X", true, false},
        {"MS", 3, "A", true, false},
        {"SP", 2, "G", true, false},   // kind with ranges of years: before the letters
        {"SP", 3, "A", false, true},   // kind without ranges answers
        {"SP", 39, "A", false, false},
        {"PB", 3, "A", false, true},   // the letter's answer does not change with the year
        {"PB", 3, "G", true, false},
        {"PB", 4, "S", true, false},
        {"PE", 6, "G", false, true},
        {"PE", 2, "S", true, false},
        {"PI", 2, "A", true, true},    // key fields written before the year test
        {"PI", 2, "S", true, false},
        {"PI", 15, "X", true, false},
        {"PI", 5, "S", false, true},
        {"RR", 1, "A", true, true},    // the form before 2019 written first
        {"RR", 3, "A", false, true},
        {"RR", 22, "A", false, false},
        {"MT", 28, "A", false, true},  // the text is compared, never converted
        {"AC", 4, "S", false, true},
        {"PR", 3, "G", false, true},
        {"SE", 2, "S", false, true},
        {"PA", 8, "A", false, true},
    };
    for (const auto& c : casos) {
        // Built here instead of through Pede, because Pede returns its result by value: when the
        // call throws, what the builder had already written would be lost with Pede's local
        // variable. It is renewed in every pass so that one case cannot affect the next.
        TResultadoContaCorrente r = std::string(kAnterior);
        bool falhou = false;
        try {
            // "20x5" starts with digits on purpose. A lenient conversion such as std::atoi would
            // read it as 20 and carry on, whereas a year is accepted just when the whole text is a
            // number. The other year used in these tests, "abc", would not show that difference.
            GetCamposContaCorrente({c.uf, "20x5", ""}, c.tipo, c.parte, r);
        } catch (const qvor::os::ErroConversao&) {
            falhou = true;
        }
        // An exception of another type is not caught above, so it ends the test as a failure and
        // does not count as the expected error.
        EXPECT_EQ(falhou, c.falha) << c.uf << " " << c.tipo << " " << c.parte;
        // Checked after both outcomes, with or without the error, since the result passed by
        // reference remains readable after the throw.
        EXPECT_EQ(!Inalterado(r), c.escreveAntes) << c.uf << " " << c.tipo << " " << c.parte;
    }
    // Roraima's earlier form, then the error
    TResultadoContaCorrente r;
    // EXPECT_THROW catches the exception, so r can be inspected afterwards. r was declared before
    // the call for that reason.
    EXPECT_THROW(GetCamposContaCorrente({"RR", "x", ""}, 1, "A", r), qvor::os::ErroConversao);
    // These are the key fields that the 2018 row of Roraima expects. The builder writes this form
    // first and reads the year afterwards, so the array from before the failure stays in the
    // result.
    EXPECT_EQ(std::get<TCamposChave>(r), (TCamposChave{"UG", "BALCO", "FONGRUPO", "ISF"}));
}

// The fiscal years, from 2011 to 2030, at which a kind's answer to a letter changes; every kind
// and letter not listed answers alike in every year. Minas Gerais with one source expression.
TEST(AnosDasTabelas, CadaTipoMudaSoNosAnosDasSuasFaixas) {
    // The states to scan, each with the letters to try. Goiás needs no entry because its answers
    // are compared with São Paulo's for the years 2013 to 2027 in the dispatch test.
    struct Estado {
        const char* uf;
        // Letters separated by blanks, split by letrasDe. A letter named in mudancas but left out
        // here would never be looked up, so its expected years would go unchecked.
        const char* letras;
    } estados[] = {{"AM", "A S G"}, {"SP", "A S"}, {"MG", "A AP S G TCES TCEG"}};
    // The expected changes. One entry stands for every letter it names, and a kind whose letters
    // change in different years needs several entries, as Minas Gerais's kind 16 does: A, S and G
    // change in 2023, TCES and TCEG in 2021, 2023 and 2026.
    struct Mudanca {
        const char* uf;
        int tipo;
        const char* letras;
        // Each year is the first one with the new answer, not the last with the old. They must be
        // in ascending order, because the scan collects them that way and the vectors are compared
        // element by element.
        std::vector<int> anos;
    } mudancas[] = {
        // Amazonas: the source of funds gains FONINDUSO and FONGRUPO from 2025
        {"AM", 1, "A S G", {2025}}, {"AM", 2, "A S G", {2025}}, {"AM", 17, "A S G", {2025}}, {"AM", 19, "A S G", {2025}},
        // São Paulo and Goiás: eight kinds with ranges of years
        {"SP", 2, "A S", {2018}}, {"SP", 8, "A S", {2014, 2026}}, {"SP", 9, "A S", {2020}}, {"SP", 22, "A S", {2021}},
        {"SP", 23, "A S", {2021}}, {"SP", 24, "A S", {2021}}, {"SP", 27, "A S", {2020}}, {"SP", 30, "A S", {2020}},
        // Minas Gerais: the layouts of 2021 and 2023, kind 20's court list of 2024, kind 29's lists of
        // 2025 and the kept FONRO codes of 2026
        {"MG", 11, "A S G TCES TCEG", {2023}}, {"MG", 12, "A S G TCES TCEG", {2023}}, {"MG", 14, "A S G TCES TCEG", {2023}},
        {"MG", 16, "A S G", {2023}}, {"MG", 16, "TCES TCEG", {2021, 2023, 2026}},
        {"MG", 17, "A AP", {2023}}, {"MG", 17, "S G", {2021, 2023}}, {"MG", 17, "TCES TCEG", {2021, 2023, 2026}},
        {"MG", 18, "A S G TCES TCEG", {2023}}, {"MG", 20, "A", {2023}}, {"MG", 20, "S G TCEG", {2021, 2023}},
        {"MG", 20, "TCES", {2021, 2023, 2024}}, {"MG", 21, "A S G TCES TCEG", {2023}}, {"MG", 22, "S G TCES TCEG", {2021}},
        {"MG", 27, "A S G TCES TCEG", {2023}}, {"MG", 28, "A", {2023}}, {"MG", 28, "S G TCES TCEG", {2021, 2023}},
        {"MG", 29, "A S G TCES TCEG", {2021, 2023, 2025}}, {"MG", 30, "A S G TCES TCEG", {2021, 2023}},
        {"MG", 31, "A S G", {2021, 2023}}, {"MG", 31, "TCES TCEG", {2021, 2023, 2026}},
        {"MG", 32, "A S G", {2023}}, {"MG", 32, "TCES TCEG", {2023, 2026}},
    };
    // Splits a text on blanks into letters, so "TCES TCEG" gives two entries and not eight
    // characters. Extraction with >> skips repeated blanks, and an empty text would give no letter
    // at all.
    auto letrasDe = [](const char* texto) {
        std::vector<std::string> r;
        std::istringstream in(texto);
        for (std::string l; in >> l;) r.push_back(l);
        return r;
    };
    // Turns the compact entries into one list of years per state, kind and letter, the same key
    // the scan uses for its lookup.
    std::map<std::tuple<std::string, int, std::string>, std::vector<int>> esperado;
    for (const auto& m : mudancas) {
        // Plain assignment: if two entries named the same state, kind and letter, the later one
        // would replace the earlier one and the years would not be merged. Keep all years of a
        // letter in a single entry.
        for (const auto& l : letrasDe(m.letras)) esperado[{m.uf, m.tipo, l}] = m.anos;
    }
    for (const auto& e : estados) {
        // Covers -1 to 45, which includes kinds without a row. These leave kAnterior in both
        // years, so they show no change and agree with the empty list expected for them. A table
        // extended past 45 needs a higher bound here.
        for (int tipo = -1; tipo <= 45; ++tipo) {
            for (const auto& letra : letrasDe(e.letras)) {
                std::vector<int> anos;
                // The first comparison is 2011 against 2010 and the last 2030 against 2029. A
                // range that starts outside this window would not be noticed.
                for (int ano = 2011; ano <= 2030; ++ano) {
                    // Both years get the same source expression so that just the builder's own
                    // tables can cause a difference. With FiltroFonteDoAno, a Minas Gerais list
                    // that contains the expression could also report 2018, the year in which that
                    // helper switches from the first text to the second.
                    if (Pede(e.uf, std::to_string(ano), tipo, letra, kFiltroFonte2023) !=
                        Pede(e.uf, std::to_string(ano - 1), tipo, letra, kFiltroFonte2023)) {
                        // Records the later year of the pair. For kind 16 of Minas Gerais with
                        // TCES, 2025 and 2026 differ because the kept FONRO codes gain 3101, so
                        // 2026 is added.
                        anos.push_back(ano);
                    }
                }
                // Looks the key up with find and not with [], which would insert an empty entry
                // and change the map during the scan.
                const auto it = esperado.find({e.uf, tipo, letra});
                // Works in both directions: a listed year at which nothing changes fails, and so
                // does a change that is not listed. A key without an entry expects an empty list,
                // so a new range of years in these three states must be entered in mudancas as
                // well.
                EXPECT_EQ(anos, it == esperado.end() ? std::vector<int>{} : it->second)
                    << e.uf << " tipo " << tipo << " " << letra;
            }
        }
    }
}

// Names the builder directly, which lets the builder and the state code disagree. The Pernambuco
// builder checks the state code itself.
TEST(ConstrutoresContaCorrente, PernambucoSoRespondeParaPE) {
    TResultadoContaCorrente r = std::string(kAnterior);
    // Kind 0 and the letter A form a request that Pernambuco does answer, so the state code SP is
    // the sole reason for the silence expected next.
    ContaCorrenteDoConstrutor("ContaCorrentePE", {"SP", "2024", ""}, 0, "A", r);
    EXPECT_TRUE(Inalterado(r));
    // The same request with the matching state. r still holds kAnterior from the first call, so
    // the array checked below can only come from this one.
    ContaCorrenteDoConstrutor("ContaCorrentePE", {"PE", "2024", ""}, 0, "A", r);
    EXPECT_EQ(std::get<TCamposChave>(r), (TCamposChave{"UG", "BALCO", "ISF"}));
    // An unknown builder name raises EPCASPErro, unlike an unknown state code, which the dispatch
    // meets with the generic answer. What r holds after this call is not checked.
    EXPECT_THROW(ContaCorrenteDoConstrutor("ContaCorrenteXX", {"PE", "2024", ""}, 0, "A", r), EPCASPErro);
}

// Like rows answer alike; key-field lists written once through "as kind".
TEST(ConstrutoresContaCorrente, LinhasIguaisRespondemIgual) {
    // Two kinds of one state that must give the same answer in the year given. Someone who changes
    // the list of one kind learns here that the other one shared it.
    struct Par {
        const char* uf;
        // The year belongs to the pair, since kinds can move to another list over time. Bahia's
        // kind 7 is paired with kind 27 in 2015 but with kind 6 in 2016.
        const char* exercicio;
        // The order of the two does not matter, because the check is a plain equality. A kind may
        // appear in several pairs, as Rondônia's kind 3 does with 13 in 2019 and with 35 in 2024.
        int a, b;
    } pares[] = {
        {"AC", "2024", 7, 4}, {"AC", "2024", 9, 8}, {"AM", "2024", 11, 10}, {"AM", "2025", 30, 15},
        {"AM", "2024", 21, 20}, {"SP", "2020", 23, 22}, {"SP", "2021", 24, 22}, {"SP", "2024", 17, 10},
        {"SE", "2024", 6, 5}, {"RR", "2018", 6, 5}, {"RR", "2019", 6, 5}, {"PA", "2024", 12, 0},
        {"PA", "2024", 18, 1}, {"PI", "2024", 6, 5}, {"BA", "2015", 27, 7}, {"BA", "2016", 7, 6},
        {"RO", "2019", 13, 3}, {"RO", "2024", 35, 3}, {"MT", "2020", 81, 66},
    };
    for (const auto& p : pares) {
        // All three letters are tried even where a state does not answer one of them. Then both
        // results are kAnterior and equal, so a letter must also be unanswered for both kinds or
        // for neither.
        for (const char* parte : {"A", "S", "G"}) {
            EXPECT_EQ(Pede(p.uf, p.exercicio, p.a, parte), Pede(p.uf, p.exercicio, p.b, parte))
                << p.uf << " " << p.a << "/" << p.b << " " << parte;
        }
    }
    // MT 2015's table differs from the main one; Bahia's tables share lists under other numbers
    EXPECT_EQ(Pede("BA", "2016", 1, "S"), Pede("BA", "2015", 0, "S"));
    // Bahia's numbering from 2016 does not follow from the earlier one by a constant offset: the
    // list of kind 0 is found under 1, but that of kind 28 under 8. The two years' tables
    // therefore cannot be mapped onto each other by arithmetic on the kind.
    EXPECT_EQ(Pede("BA", "2016", 8, "A"), Pede("BA", "2015", 28, "A"));
    // Guards against 2015 being merged into the main table. The table rows show that this year
    // stands alone: Mato Grosso's kind 28 answers in 2014 and in 2016 but leaves the result
    // untouched in 2015.
    EXPECT_NE(Pede("MT", "2015", 16, "A"), Pede("MT", "2016", 16, "A"));
}
