/*
 * Checks the general routines mostly through tables of examples: text and code formatting, dates,
 * rounding, folders, SQL filters and sorting. The SQL filters come in two forms, one with the
 * terms quoted inside the condition and one with named parameters returned beside it, and both are
 * held to the same splitting and wildcard rules. Failures of conversion have their own exception
 * type, ErroConversao, while other bad arguments and empty input are shown to end in different
 * ways.
 */
#include "shell/RotinasGerais.h"

#include "platform/db/Decimal.h"
#include "platform/os/FormatoNumero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TestTemp.h"

namespace qvor::shell {
namespace {

// The call is stored as a function and runs only when the loop reaches its row, so building the
// table executes none of the routines.
struct CasoTexto {
    const char* rotina;
    std::function<std::string()> chamada;
    std::string esperado;
};

// Some results depend on the year passed. FormataCodigoNumerico pads to three digits for 2026 and
// to four for 2027, never cuts a longer code, and keeps the sign outside the padding, so " -7 "
// gives "-007". SoNumerosLetras drops all letters for 2025 but keeps upper-case ones for 2026,
// which is why "aBC" leaves "BC". TipoConvenioMurave translates only for SP from 2020 on; for MG
// or 2019 the code comes back as given.
TEST(RotinasGerais, TabelaDeExemplosDeTexto) {
    // Similar routines treat long input differently: NumeroComZeros keeps the last digits
    // ("1234567" in 4 gives "4567"), while CompletaZerosEsquerda returns a long text whole.
    // CopiaDireita counts letters, not bytes, so 3 takes all of "ção". UltimoCaractereMaiusculo
    // leaves an accented letter in lower case. RemoveAcentos keeps letters outside its table, such
    // as "ñ", and turns symbols like "*" into blanks. The literals with \x1F are split so that a
    // following digit is not read as part of the escape.
    const CasoTexto casos[] = {
        {"FormataCodigoNumerico 2026", [] { return FormataCodigoNumerico("7", 2026); }, "007"},
        {"FormataCodigoNumerico 2027", [] { return FormataCodigoNumerico("7", 2027); }, "0007"},
        {"FormataCodigoNumerico longo", [] { return FormataCodigoNumerico("12345", 2026); }, "12345"},
        {"FormataCodigoNumerico branco", [] { return FormataCodigoNumerico("   ", 2026); }, ""},
        {"FormataCodigoNumerico negativo", [] { return FormataCodigoNumerico(" -7 ", 2026); }, "-007"},
        {"SoNumerosLetras 2025", [] { return SoNumerosLetras("12.aBC.345/01DE-35", 2025); }, "123450135"},
        {"SoNumerosLetras 2026", [] { return SoNumerosLetras("12.aBC.345/01DE-35", 2026); }, "12BC34501DE35"},
        {"SoNumeros", [] { return SoNumeros("(11) 9.876-5432"); }, "1198765432"},
        {"RemoveEspacos", [] { return RemoveEspacos(" 12 3\x1F" "4\x1F "); }, "1234"},
        {"RemoveEspacos só brancos e separadores", [] { return RemoveEspacos("  \x1F \x1F"); }, ""},
        {"TipoConvenioMurave 7", [] { return TipoConvenioMurave("7", "SP", 2020); }, "09"},
        {"TipoConvenioMurave 8", [] { return TipoConvenioMurave("8", "SP", 2020); }, "09"},
        {"TipoConvenioMurave 10", [] { return TipoConvenioMurave(" 10 ", "SP", 2026); }, "07"},
        {"TipoConvenioMurave 15", [] { return TipoConvenioMurave("15", "SP", 2020); }, ""},
        {"TipoConvenioMurave branco", [] { return TipoConvenioMurave(" ", "SP", 2020); }, ""},
        {"TipoConvenioMurave MG", [] { return TipoConvenioMurave("7", "MG", 2020); }, "7"},
        {"TipoConvenioMurave 2019", [] { return TipoConvenioMurave("7", "SP", 2019); }, "7"},
        {"NumeroComZeros hifen", [] { return NumeroComZeros("123-", 6); }, "000123"},
        {"NumeroComZeros corta", [] { return NumeroComZeros("1234567", 4); }, "4567"},
        {"CompletaZerosEsquerda 5", [] { return CompletaZerosEsquerda(5, "123"); }, "00123"},
        {"CompletaZerosEsquerda 2", [] { return CompletaZerosEsquerda(2, "123"); }, "123"},
        {"CopiaDireita", [] { return CopiaDireita("abcção", 3); }, "ção"},
        {"CopiaDireita curto", [] { return CopiaDireita("ab", 5); }, "ab"},
        {"ReplicaCaractere", [] { return ReplicaCaractere(3, "*"); }, "***"},
        {"ReplicaCaractere zero", [] { return ReplicaCaractere(0, "*"); }, ""},
        {"UltimoCaractereMaiusculo", [] { return UltimoCaractereMaiusculo("abc"); }, "C"},
        {"UltimoCaractereMaiusculo digito", [] { return UltimoCaractereMaiusculo("ab1"); }, "1"},
        {"UltimoCaractereMaiusculo acento", [] { return UltimoCaractereMaiusculo("pé"); }, "é"},
        {"UltimoCaractereMaiusculo vazio", [] { return UltimoCaractereMaiusculo(""); }, ""},
        {"TrocaEspacoPorSublinhado", [] { return TrocaEspacoPorSublinhado("a b  c"); }, "a_b__c"},
        {"FormataCodigoAplicacao", [] { return FormataCodigoAplicacao(" 1.2 "); }, " 1.2 "},
        {"RemoveAcentos letras", [] { return RemoveAcentos("Ação É Ü ç º ª & x‡"); }, "Acao E U c o a E xc"},
        {"RemoveAcentos simbolos", [] { return RemoveAcentos("a*b'c,d\"e<f>g§h²i\x0Cj\x1Fk"); }, "a b c d e f g h i j k"},
        {"RemoveAcentos fora da tabela", [] { return RemoveAcentos("Î Ñ ñ ý"); }, "Î Ñ ñ ý"},
        {"FiltraCaracteresValidos", [] { return FiltraCaracteresValidos("a_b=c<d>e\tf\ng Àé%&'\"ñ"); }, "abcdefg Àé%&'\""},
        {"VersaoExecutavel parte", [] { return VersaoExecutavel("", "3", "8.1.22.7"); }, "22"},
        {"VersaoExecutavel completa", [] { return VersaoExecutavel("", "", "8.1.22.7"); }, "8.1.22.7"},
        {"VersaoExecutavel prefixo", [] { return VersaoExecutavel("Murave", "", "8.1.22.7"); }, "Murave (8.1.22.7)"},
        {"VersaoExecutavel outra parte", [] { return VersaoExecutavel("", "5", "8.1.22.7"); }, ""},
        {"VersaoExecutavel curta", [] { return VersaoExecutavel("", "", "8.1"); }, "8.1.0.0"},
        {"FormataMoeda execucao",
         [] { return FormataMoeda(db::Decimal::Parse("1234.5600"), os::FormatoNumero::Execucao()); }, "1.234,56"},
        {"FormataMoeda negativo",
         [] { return FormataMoeda(db::Decimal::Parse("-1234567.5"), os::FormatoNumero::Execucao()); }, "-1.234.567,50"},
        {"FormataMoeda exibicao",
         [] { return FormataMoeda(db::Decimal::Parse("1234.5"), os::FormatoNumero::Exibicao()); }, "1,234.50"},
    };
    for (const CasoTexto& c : casos) EXPECT_EQ(c.chamada(), c.esperado) << c.rotina;
}

TEST(RotinasGerais, VersaoDoPrograma) {
    // Without a third argument the version is the running program's own, so no fixed text can be
    // expected; the test checks its shape and its parts.
    const std::string v = VersaoExecutavel("", "");
    EXPECT_EQ(v, VersaoCompletaPrograma());
    EXPECT_EQ(std::count(v.begin(), v.end(), '.'), 3) << v;
    // Parts are numbered from 1, and the four of them joined by dots have to give the whole
    // version again.
    EXPECT_EQ(VersaoExecutavel("", "1") + "." + VersaoExecutavel("", "2") + "." + VersaoExecutavel("", "3") + "." +
                  VersaoExecutavel("", "4"),
              v);
}

// The court's agreement-type code for every code of the table (an SP client from 2020).
TEST(RotinasGerais, TipoConvenioMuraveTabelaInteira) {
    // The position in the array is the code itself. The order is not regular: 7 and 8 share "09",
    // 9 and 10 give "08" and "07", and 12 gives "10". The loop's upper bound of 14 has to follow
    // the array's length.
    const char* tribunal[] = {"00", "01", "02", "03", "04", "05", "06", "09", "09", "08", "07", "11", "10", "13", "12"};
    for (int codigo = 0; codigo <= 14; ++codigo)
        EXPECT_EQ(TipoConvenioMurave(std::to_string(codigo), "SP", 2021), tribunal[codigo]) << codigo;
    // A number outside the table gives an empty text, whereas a text that is no number throws, as
    // the next test shows.
    EXPECT_EQ(TipoConvenioMurave("-1", "SP", 2021), "");
    EXPECT_EQ(TipoConvenioMurave("7", "sp", 2021), "7");  // the state is compared exactly
}

TEST(RotinasGerais, ErrosDeConversao) {
    // Digits followed by a letter are refused as a whole; the leading 7 is not taken as the value.
    EXPECT_THROW(FormataCodigoNumerico("7a", 2026), ErroConversao);
    EXPECT_THROW(TipoConvenioMurave("x", "SP", 2020), ErroConversao);
    try {
        StrToInt("1.5");
        // Reached only when StrToInt returns normally; without it a missing exception would let
        // the test pass. The try block is there because the message is checked too.
        ADD_FAILURE();
    } catch (const ErroConversao& e) {
        EXPECT_STREQ(e.what(), "'1.5' não é um valor inteiro válido");
    }
    // A month outside 1 to 12 is reported as an invalid argument, not as a conversion error.
    EXPECT_THROW(UltimoDiaMes(13, 2026), std::invalid_argument);
}

// DataVazia counts an unfilled mask, zeros and 30/12/1899 as no date. EhNumero wants digits that
// follow one another in order, so "456" passes and "35" does not. For TextoEmBranco only spaces
// are blank; a tab counts as text.
TEST(RotinasGerais, TestesVerdadeiroFalso) {
    struct Caso {
        const char* descricao;
        bool obtido;
        bool esperado;
    };
    // Unlike the table of texts, these calls run while the array is built, so an exception from
    // one of them would end the test before any row is compared.
    const Caso casos[] = {
        {"DataVazia 1899 com brancos", DataVazia("  30/12/1899  "), true},
        {"DataVazia mascara", DataVazia("  /  /    "), true},
        {"DataVazia vazia", DataVazia(""), true},
        {"DataVazia zeros", DataVazia("00.00.0000"), true},
        {"DataVazia data real", DataVazia("01/01/2020"), false},
        {"EhNumero digito", EhNumero("5"), true},
        {"EhNumero sequencia", EhNumero("456"), true},
        {"EhNumero fora de ordem", EhNumero("35"), false},
        {"EhNumero vazio", EhNumero(""), false},
        {"EhNumero letra", EhNumero("a"), false},
        {"TextoEmBranco brancos", TextoEmBranco("   "), true},
        {"TextoEmBranco vazio", TextoEmBranco(""), true},
        {"TextoEmBranco letra", TextoEmBranco(" a"), false},
        {"TextoEmBranco tabulacao", TextoEmBranco("\t"), false},
        {"IIF", IIF<std::string>(true, "a", "b") == "a" && IIF(false, 1, 2) == 2, true},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.obtido, c.esperado) << c.descricao;
}

TEST(RotinasGerais, UltimoDiaMes) {
    EXPECT_EQ(UltimoDiaMes(2, 2024), 29);
    EXPECT_EQ(UltimoDiaMes(2, 2023), 28);
    // 1900 is divisible by 4 and by 100 but not by 400, so it is not a leap year.
    EXPECT_EQ(UltimoDiaMes(2, 1900), 28);
    EXPECT_EQ(UltimoDiaMes(4, 2026), 30);
    EXPECT_EQ(UltimoDiaMes(12, 2025), 31);
}

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. The comparison is exact,
// without tolerance. 999.995 has to carry through every digit, and 1e20 is larger than a 64-bit
// integer can hold, so a result taken through such an integer would not match.
TEST(RotinasGerais, ArredondaValor) {
    struct Caso {
        double valor;
        int decimais;
        double esperado;
    };
    const Caso casos[] = {
        {2.5, 0, 3.0},        {-2.5, 0, -3.0},       {0.125, 2, 0.13},     {-0.125, 2, -0.13},
        {1.235, 2, 1.24},     {1234.5678, 2, 1234.57}, {999.995, 2, 1000.0}, {0.004, 2, 0.0},
        {0.5, 0, 1.0},        {1e20, 2, 1e20},       {12.3456, 4, 12.3456}, {0.0, 2, 0.0},
    };
    for (const Caso& c : casos) EXPECT_EQ(ArredondaValor(c.valor, c.decimais), c.esperado) << c.valor << " " << c.decimais;
}

TEST(RotinasGerais, ArredondaValorDecimalArredondaNoTextoExato) {
    using qvor::db::Decimal;
    // The result is compared as text because the number of decimals counts too: "12.3" with five
    // decimals has to be "12.30000", and with none there is no point at all.
    struct Caso {
        const char* valor;
        int decimais;
        const char* esperado;
    };
    // 1.005 and 2.675 have no exact binary form: the double form may round them down.
    const Caso casos[] = {{"1.005", 2, "1.01"},     {"2.675", 2, "2.68"}, {"-2.5", 0, "-3"},
                          {"0.000005", 5, "0.00001"}, {"12.3", 5, "12.30000"}, {"999.995", 2, "1000.00"}};
    for (const Caso& c : casos)
        EXPECT_EQ(ArredondaValor(Decimal::Parse(c.valor), c.decimais).ToString(), c.esperado) << c.valor;
}

TEST(RotinasGerais, VerificaDiretorioDizOQueAconteceu) {
    teste::PastaTemporaria pasta;
    namespace fs = std::filesystem;
    // Two levels are missing, so creating the folder has to create its parent as well.
    const fs::path nova = pasta.Caminho() / "a" / "b";
    EXPECT_FALSE(VerificaDiretorio(nova, false));
    EXPECT_TRUE(VerificaDiretorio(nova, true));
    EXPECT_TRUE(fs::is_directory(nova));
    // A link to a folder counts as a folder. It is made only now because its target has to exist
    // first.
    fs::create_directory_symlink(nova, pasta.Caminho() / "link");
    EXPECT_TRUE(VerificaDiretorio(pasta.Caminho() / "link", false));
    std::ofstream(pasta.Caminho() / "arquivo") << "x";
    // The parent is an ordinary file, so nothing can be created below it; the answer is false, not
    // an exception.
    EXPECT_FALSE(VerificaDiretorio(pasta.Caminho() / "arquivo" / "sub", true));
}

TEST(FiltrosSQL, TermosComoLiterais) {
    // Terms are split at semicolons, trimmed and put in upper case, and blank ones are dropped. A
    // quote inside a term is doubled so that it does not end the literal.
    EXPECT_EQ(FiltroLikeLista("C.NOME", "ana;o'brien; ;"),
              "(Upper(C.NOME) LIKE 'ANA%' OR Upper(C.NOME) LIKE 'O''BRIEN%')");
    EXPECT_EQ(FiltroLikeLista("NOME", "  x  "), "(Upper(NOME) LIKE 'X%')");
    // Without any term the condition is empty, with no parentheses, so a caller has to add its AND
    // or WHERE only when there is text.
    EXPECT_EQ(FiltroLikeLista("NOME", ""), "");
    EXPECT_EQ(FiltroLikeLista("NOME", " ; ;"), "");
    // Here every term has to match: the first at the start of the field, later ones anywhere in
    // it. An "&" becomes "_", the LIKE wildcard for a single character.
    EXPECT_EQ(FiltroLikeListaE("NOME", "jo&o;d'avila;"),
              "Upper(NOME) LIKE 'JO_O%' AND Upper(NOME) LIKE '%D''AVILA%'");
    EXPECT_EQ(FiltroLikeListaE("NOME", "50%"), "Upper(NOME) LIKE '50%%'");
    // The semicolons only separate terms, and the quote is doubled, so the words of the statement
    // end up as text to search for inside three literals.
    EXPECT_EQ(FiltroLikeListaE("NOME", "';DROP TABLE X;--"),
              "Upper(NOME) LIKE '''%' AND Upper(NOME) LIKE '%DROP TABLE X%' AND Upper(NOME) LIKE '%--%'");
}

TEST(FiltrosSQL, ItensMarcadosSemLimite) {
    // An empty value stands for NULL and needs IS NULL, since a comparison with = never matches
    // NULL. The unmarked "B" is left out.
    std::vector<ItemMarcado> itens{{"A", true}, {"", true}, {"B", false}, {"C'D", true}};
    EXPECT_EQ(FiltroItensMarcados(itens, "TIPO"), "(TIPO = 'A' OR TIPO IS NULL OR TIPO = 'C''D')");
    EXPECT_EQ(FiltroItensMarcados({{"A", false}}, "TIPO"), "");

    std::vector<ItemMarcado> muitos;
    for (int i = 1; i <= 20; ++i) muitos.push_back({std::to_string(i), true});
    const std::string sql = FiltroItensMarcados(muitos, "T");
    EXPECT_NE(sql.find("T = '16'"), std::string::npos);
    // The closing parenthesis right after '20' shows that the list ends with the last of the
    // twenty items.
    EXPECT_NE(sql.find("T = '20')"), std::string::npos);
}

TEST(FiltrosSQL, TermosComoParametros) {
    // The condition holds only parameter names, numbered from 1. The wildcards travel in the
    // values, and the quote in "D'AVILA" stays single there, because a parameter's value is not
    // parsed as SQL.
    const CondicaoSQL c = FiltroLikeListaEParam("NOME", "jo&o; d'avila ;");
    EXPECT_EQ(c.sql, "Upper(NOME) LIKE :FILTRO1 AND Upper(NOME) LIKE :FILTRO2");
    // Stops the test here on a wrong size, since the next lines index the vector.
    ASSERT_EQ(c.parametros.size(), 2u);
    EXPECT_EQ(c.parametros[0], (std::pair<std::string, std::string>{"FILTRO1", "JO_O%"}));
    EXPECT_EQ(c.parametros[1], (std::pair<std::string, std::string>{"FILTRO2", "%D'AVILA%"}));

    const CondicaoSQL l = FiltroLikeListaParam("NOME", "a;b", "P");
    EXPECT_EQ(l.sql, "(Upper(NOME) LIKE :P1 OR Upper(NOME) LIKE :P2)");
    EXPECT_EQ(l.parametros[1].second, "B%");

    // The NULL item uses no parameter and no number, so "Y'" is ITEM2 although it is the third
    // item.
    const CondicaoSQL m = FiltroItensMarcadosParam({{"X", true}, {"", true}, {"Y'", true}}, "T");
    EXPECT_EQ(m.sql, "(T = :ITEM1 OR T IS NULL OR T = :ITEM2)");
    EXPECT_EQ(m.parametros[1].second, "Y'");
    EXPECT_TRUE(FiltroLikeListaParam("NOME", ";").sql.empty());
}

}  // namespace
}  // namespace qvor::shell

#include "platform/db/MemTable.h"

namespace qvor::shell {
namespace {

TEST(RotinasGerais, OrdenaDataSetAlternaAOrdem) {
    qvor::db::MemTable t("cds");
    t.AddField("NOME", qvor::db::FieldType::String);
    t.CreateDataSet();
    // The records start with "b", so neither "a" nor "c" can come first unless the table was
    // really sorted.
    for (const char* n : {"b", "c", "a"}) {
        t.Append();
        t.FieldByName("NOME").SetString(n);
        t.Post();
    }
    // Moves to the first record before reading, so the answer does not depend on where sorting
    // left the table.
    auto primeiro = [&] {
        t.First();
        return t.FieldByName("NOME").AsString();
    };
    // The same call repeated on one field turns the order round: ascending, descending, then
    // ascending again. The index name shows which one is active.
    OrdenaDataSet(t, "NOME");
    EXPECT_EQ(t.IndexName(), "NOME_index_asc");
    EXPECT_EQ(primeiro(), "a");
    OrdenaDataSet(t, "NOME");
    EXPECT_EQ(t.IndexName(), "NOME_index_desc");
    EXPECT_EQ(primeiro(), "c");
    OrdenaDataSet(t, "NOME");
    EXPECT_EQ(primeiro(), "a");
}

}  // namespace
}  // namespace qvor::shell
