// The states' blocks of the source-of-funds driver, run through the driver on a test installation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "InstalacaoCarga.h"

namespace qvor::rules {
namespace {

using teste::Carga;
using teste::Rastro;

// Fixture with the helpers the state tests share. Many of them follow one scheme: run the blocks,
// compare Contagens with the expected rows, overwrite the text columns with 'mexida', run again,
// and see which rows lost that word. A row still saying 'mexida' was left alone by the second run,
// and an unchanged Chaves string shows that rows were edited in place and not replaced.
class CargaEstados : public Carga {
protected:
    // The states' blocks as the driver runs them, without the national-treasury load before them.
    void Blocos(TVerificacoesCadastro& v) {
        // Runs the blocks of all the states one after another on a single TCargaTabelas. The state
        // and year set by Cliente decide which of them writes, so a test never names the block it
        // wants.
        TCargaTabelas c(v);
        // Some positions carry no function; they are passed over.
        for (const TPosicaoBloco& p : kPosicoesBlocos)
            if (p.bloco) p.bloco(c);
        // Reached only when no block throws: an exception leaves Blocos before this call.
        c.FechaTabela();
    }
    // The rows of the six tables, one count each (FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO).
    std::vector<int> Contagens() {
        // The order of the names below is the order of each expected vector in these tests. Moving
        // one would shift the meaning of all of them.
        std::vector<int> r;
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO"})
            r.push_back(Conta(std::string("SELECT COUNT(*) FROM ") + t));
        return r;
    }
    // Returns the primary keys of a table in ascending order as one text, such as "3,5,8". Two
    // equal results mean that no row was added, removed or written anew under another key; changed
    // texts do not show in it.
    std::string Chaves(const std::string& tabela) {
        return Valor("SELECT LIST(PK_" + tabela + ", ',') FROM (SELECT PK_" + tabela + " FROM " + tabela + " ORDER BY 1)");
    }
    // The statements sent by one run that name `tabela` and are no write of the data layer.
    static std::vector<std::string> Consultas(const Rastro& r, const std::string& tabela) {
        std::vector<std::string> c;
        // Compares in capitals but returns the statement as it was sent, so tests can search for
        // its exact wording. The table name has to be given in capitals. A match is any
        // occurrence, so a statement using a column of the same name counts too.
        for (const std::string& t : r.Textos()) {
            std::string maiusculas = t;
            // The cast to unsigned char is needed because std::toupper is undefined for negative
            // values, which the bytes of accented letters can be in a plain char.
            for (char& ch : maiusculas) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            // Statements with a double quote are dropped, and so are those on Firebird's system
            // tables, whose names begin with RDB$.
            if (t.find('"') == std::string::npos && t.find("RDB$") == std::string::npos &&
                maiusculas.find(tabela) != std::string::npos)
                c.push_back(t);
        }
        return c;
    }
};

// --- AL ---------------------------------------------------------------------------------------------

TEST_F(CargaEstados, ALWritesBothGroupsOnEveryRunFrom2022) {
    // mexer is the year given to Cliente and fonro the rows expected in FONRO. 2021 lies before
    // the first year with a table; 2030 shows that later years still get it.
    struct Caso {
        const char* mexer;
        int fonro;
    };
    for (const Caso& k : {Caso{"2021", 0}, Caso{"2022", 200}, Caso{"2030", 200}}) {
        // Only FONRO is emptied between the years, as the block for AL leaves the other five
        // tables at zero.
        Executa("DELETE FROM FONRO");
        Cliente("AL", k.mexer);
        auto v = Cria();
        // Goes through the whole driver and not just Blocos, so the final counts also hold with
        // the load that comes before the states.
        v->ATUALIZA_FONTES();
        EXPECT_EQ(v->Erros(), "") << k.mexer;
        EXPECT_EQ(Contagens(), (std::vector<int>{0, 0, 0, k.fonro, 0, 0})) << k.mexer;
    }
    // 2030: the rows of both groups, the one row without a prefix moved in the previous years' group.
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '15000000'"),
              "Exercício Corrente - Recursos não Vinculados de Impostos");
    // Codes that begin with 2 carry the prefix "Exercícios Anteriores - ", as those beginning with
    // 1 carry "Exercício Corrente - " above.
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '28990000'"),
              "Exercícios Anteriores - Outros Recursos Vinculados");
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '25421070'"),
              "Exercícios Anteriores - Identificação do percentual aplicado no pagamento da remuneração dos "
              "profissionais da educação básica em efetivo exercício");
    // Expected without a prefix for both 17070000 and 27077071. The second stands where 27070000
    // would be, and that code must not appear.
    const std::string lc = "Transferências da União – inciso I do art. 5º da Lei Complementar 173/2020";
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '17070000'"), lc);
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '27077071'"), lc);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONRO WHERE FONRO = '27070000'"), 0);
    // Half of the 200 rows, so each of the two groups has 100.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONRO WHERE FONRO STARTING WITH '1'"), 100);
    EXPECT_EQ(Valor("SELECT FIRST 1 FONRO FROM FONRO ORDER BY PK_FONRO DESC"), "28990000");  // written last

    // A second run rewrites the same rows: present rows keep their keys, a row 27077071 gets its text
    // back, a row 27070000 stays as it is.
    Executa("UPDATE FONRO SET DESCRICAO = 'mexida' WHERE FONRO = '27077071'");
    // Rows put in by hand get keys from 900001 up, well away from the keys the load gives out.
    Executa("INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900001, 0, '27070000', 'antiga')");
    // Taken after the row 27070000 was added, so the comparison below also shows that the run
    // neither deletes that row nor adds another.
    const std::string chaves = Chaves("FONRO");
    auto v = Cria();
    v->ATUALIZA_FONTES();
    // Equal keys together with the restored text of 27077071 mean the existing row was updated.
    EXPECT_EQ(Chaves("FONRO"), chaves);
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '27077071'"), lc);
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '27070000'"), "antiga");
}

// CargaAL is called directly, because the driver turns an exception into a message. The block lets
// the error of an unreadable year out before any row is written, unlike the block for SE, which
// handles the same year itself.
TEST_F(CargaEstados, ALWithAYearThatIsNoNumberEndsTheRun) {
    Cliente("AL", "20X2");
    auto v = Cria();
    TCargaTabelas c(*v);
    EXPECT_THROW(CargaAL(c), std::exception);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONRO"), 0);
}

// --- CE ---------------------------------------------------------------------------------------------

TEST_F(CargaEstados, CEByBranch) {
    // linhas holds the six counts in the order of Contagens.
    struct Caso {
        const char* mexer;
        std::vector<int> linhas;  // after the first run (FONINDUSO … VINCODIGO)
    };
    // For 2019 the 47 group calls name two groups twice, which leaves 47 - 2 = 45 rows in
    // VINGRUPO; each has a standard code, and four more codes make 45 + 4 = 49 in VINCODIGO. The
    // branch of 2018 and 2021 has 49 groups with one code each. From 2022 the application-code
    // tables stay empty and FONGRUPO is filled instead.
    const Caso casos[] = {
        {"2018", {2, 0, 0, 132, 49, 49}},  // branch B, as 2020 and 2021
        {"2019", {2, 0, 0, 62, 45, 49}},   // 47 group calls, 410 and 420 twice; four codes more
        {"2021", {2, 0, 0, 132, 49, 49}},
        {"2022", {0, 71, 0, 180, 0, 0}},
        {"2023", {0, 85, 0, 202, 0, 0}},
    };
    for (const Caso& k : casos) {
        // The tables are emptied for each year, otherwise a marker left by the previous case would
        // stop the sets of this one. FONCODIGO is missing from the list because no year of CE
        // writes to it.
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONRO", "VINGRUPO", "VINCODIGO"})
            Executa(std::string("DELETE FROM ") + t);
        Cliente("CE", k.mexer);
        auto v = Cria();
        Blocos(*v);
        EXPECT_EQ(v->Erros(), "") << k.mexer;
        EXPECT_EQ(Contagens(), k.linhas) << k.mexer;
        // A second run: the sets guarded by a marker of their own (a code the set writes) are not written
        // again; the indicators are found and edited in place.
        std::vector<std::string> chaves;
        // Keys after the first run, in the order of this list; the loop after the second run walks
        // the same list with the index i, so both lists must stay alike.
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONRO", "VINGRUPO", "VINCODIGO"}) chaves.push_back(Chaves(t));
        // Overwrites each text column, so that the second run leaves a visible trace wherever it
        // writes.
        for (const char* u : {"UPDATE FONINDUSO SET DESCRICAO = 'mexida'", "UPDATE FONGRUPO SET FONGRUPODESC = 'mexida'",
                              "UPDATE FONRO SET DESCRICAO = 'mexida'", "UPDATE VINGRUPO SET VINGRUPONOME = 'mexida'",
                              "UPDATE VINCODIGO SET VINCODIGONOME = 'mexida'"})
            Executa(u);
        Blocos(*v);
        int i = 0;
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONRO", "VINGRUPO", "VINCODIGO"})
            EXPECT_EQ(Chaves(t), chaves[i++]) << k.mexer << " " << t;
        // Years are compared as text, which gives the right order because each has four digits.
        const bool ate2021 = std::string(k.mexer) <= "2021", em2019 = std::string(k.mexer) == "2019";
        // No indicator keeps the word, so the second run wrote them all again. For 2022 and 2023
        // the table is empty and the count is zero anyway.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONINDUSO WHERE DESCRICAO = 'mexida'"), 0) << k.mexer;
        // Here the test is turned round: no row may have lost the word, so the second run left the
        // whole set alone.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONRO WHERE DESCRICAO <> 'mexida'"), 0) << k.mexer;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPODESC <> 'mexida'"), 0) << k.mexer;
        // (2019's markers, group 116 and its code 040, are rows its sets never write: its groups, their
        // standard codes and its four codes are written again on every run)
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINGRUPO WHERE VINGRUPONOME = 'mexida'"), ate2021 && !em2019 ? 49 : 0)
            << k.mexer;
        // 49 rows untouched for 2018 and 2021, whose marker stops the set. Zero for 2019, where
        // everything is written again, and zero from 2022, where the table has no rows.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINCODIGO WHERE VINCODIGONOME = 'mexida'"), ate2021 && !em2019 ? 49 : 0)
            << k.mexer;
        if (em2019) {
            // Deleted groups and codes come back on the next run.
            Executa("DELETE FROM VINCODIGO WHERE NOT (VINGRUPO = '410' AND VINCODIGO = '231')");
            // The delete above spares at most one code, 231 of group 410, and this one takes away
            // two groups. The next run has to bring both tables back to the full counts of the
            // case, so neither remaining groups nor a remaining code may hold it up.
            Executa("DELETE FROM VINGRUPO WHERE VINGRUPO IN ('111', '990')");
            Blocos(*v);
            EXPECT_EQ(Contagens(), k.linhas) << k.mexer;
            // Code 131 of group 420 was among the deleted ones and comes back with its own name,
            // not with that of its group.
            EXPECT_EQ(Valor("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '420' AND VINCODIGO = '131'"),
                      "Recursos vinculados ao RPPS - Plano Financeiro - Poder Executivo Estadual");
        }
    }
}

TEST_F(CargaEstados, CERows) {
    Cliente("CE", "2023");
    Cria()->ATUALIZA_FONTES();
    // Keys grow as rows are added, so the highest key marks the row written last.
    EXPECT_EQ(Valor("SELECT FIRST 1 FONRO || ' ' || DESCRICAO FROM FONRO ORDER BY PK_FONRO DESC"),
              "2899000002 Recursos Destinados ao Meio Ambiente-Exerc. Anter.");
    EXPECT_EQ(Valor("SELECT FIRST 1 FONGRUPO FROM FONGRUPO ORDER BY PK_FONGRUPO DESC"), "899");
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '860'"),
              "Recursos extraorçamentários vinculados a precatórios (NÃO PASSÍVEL DE EXECUÇÃO ORÇAMENTÁRIA)");
    // The groups of CE are stored without a type.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO WHERE FONTIPO IS NOT NULL"), 0);
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '2753000000'"),
              "Recursos Provenientes de Taxas, Contribuições e Preços Públicos-Exerc. Anter.");

    // Empties the two tables so that the 2022 set starts afresh and its texts, not those of 2023,
    // are read below.
    for (const char* t : {"FONGRUPO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
    Cliente("CE", "2022");
    Cria()->ATUALIZA_FONTES();
    // The same code has another text in 2023, checked above, so the two years cannot share one
    // list unchanged.
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '2753000000'"),
              "Recursos provenientes de taxas e contribuições-Exerc. Anter.");
    // Codes that must be absent from the set for 2022.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONRO WHERE FONRO IN ('1502000000', '1712000000', '2719000000')"), 0);

    // 2022 with its marker present and nothing else: no source of funds is written.
    Executa("DELETE FROM FONRO");
    // The marker alone stands for the whole set: with this single row present the run adds none of
    // the 180 rows, and the count stays 1.
    Executa("INSERT INTO FONRO (PK_FONRO, DB, FONRO) VALUES (900001, 0, '1500000000')");
    Cria()->ATUALIZA_FONTES();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONRO"), 1);

    // Up to 2021 the texts of the group rows come from the group set, the previous years' with their
    // suffix; 2019's groups 410 and 420 end with the Legislative names, in their standard codes too.
    Cliente("CE", "2020");
    Executa("DELETE FROM FONRO");
    Cria()->ATUALIZA_FONTES();
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '1001000000'"), "Recursos Ordinários");
    // Built from the text of the group plus the suffix "-Exerc.Ant.", which is written differently
    // from the "-Exerc. Anter." of 2022 and 2023. Codes beginning with 1, such as the one above,
    // take the text of the group alone.
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '2111000000'"),
              "Receitas de Impostos e de Transferência de Impostos - Educação 25%-Exerc.Ant.");
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '2990000003'"), "FUNDEF-Exerc.Ant.");
    // The name before the 2019 run; the check after it shows that the same group is renamed.
    EXPECT_EQ(Valor("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '410'"),
              "Recursos vinculados ao RPPS - Plano Previdenciário");
    Cliente("CE", "2019");
    // Runs on top of the 2020 tables, which are not emptied. The 2019 set finds groups 410 and 420
    // there and gives them their Legislative names.
    Cria()->ATUALIZA_FONTES();
    EXPECT_EQ(Valor("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '410'"),
              "Recursos vinculados ao RPPS - Plano Previdenciário - Poder Legislativo Municipal");
    // Code 000 is the standard code of the group and follows its last name, while code 131 below
    // is written on its own and keeps the Executive name.
    EXPECT_EQ(Valor("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '420' AND VINCODIGO = '000'"),
              "Recursos vinculados ao RPPS - Plano Financeiro - Poder Legislativo Municipal");
    EXPECT_EQ(Valor("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '420' AND VINCODIGO = '131'"),
              "Recursos vinculados ao RPPS - Plano Financeiro - Poder Executivo Estadual");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINGRUPO"), 49);  // 2020's 49 groups found again, none added
}

// --- RN ---------------------------------------------------------------------------------------------

TEST_F(CargaEstados, RNByYear) {
    // primeira has the row counts after one run. segunda has, for each table, how many rows a
    // second run writes again, measured by the lost 'mexida'. Zeros in segunda beside rows in
    // primeira mean a marker stopped the set, as in 2023; in 2024 only the 21 rows of FONCODIGO
    // are written again; in 2025 all three filled tables are.
    struct Caso {
        const char* mexer;
        std::vector<int> primeira, segunda;  // rows after one run; rows the second run writes or edits
    };
    // (FONINDUSO … VINCODIGO; a VINGRUPO call also writes the group's code "000")
    const Caso casos[] = {
        {"2018", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"2019", {2, 0, 0, 0, 54, 76}, {2, 0, 0, 0, 0, 0}},
        {"2020", {2, 0, 0, 0, 57, 63}, {2, 0, 0, 0, 0, 0}},
        {"2021", {2, 57, 4, 0, 0, 0}, {2, 57, 4, 0, 0, 0}},
        {"2022", {3, 79, 20, 0, 0, 0}, {3, 79, 20, 0, 0, 0}},
        {"2023", {3, 84, 21, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"2024", {3, 88, 21, 0, 0, 0}, {0, 0, 21, 0, 0, 0}},
        {"2025", {3, 94, 40, 0, 0, 0}, {3, 94, 40, 0, 0, 0}},
        {"2026", {3, 95, 44, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"2027", {3, 95, 49, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    };
    // Runs parallel to textos: the same index gives a table and the column with its text. The
    // order is that of Contagens, so reescritas can be compared with segunda directly.
    const char* const tabelas[] = {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO"};
    const char* const textos[] = {"DESCRICAO", "FONGRUPODESC", "FONCODIGODESC", "DESCRICAO", "VINGRUPONOME", "VINCODIGONOME"};
    for (const Caso& k : casos) {
        // All six tables are emptied, because the years of RN do not fill the same ones: 2019 and
        // 2020 use the VIN tables, later years the FON ones.
        for (const char* t : tabelas) Executa(std::string("DELETE FROM ") + t);
        Cliente("RN", k.mexer);
        auto v = Cria();
        Blocos(*v);
        EXPECT_EQ(v->Erros(), "") << k.mexer;
        EXPECT_EQ(Contagens(), k.primeira) << k.mexer;
        for (int i = 0; i < 6; ++i) Executa(std::string("UPDATE ") + tabelas[i] + " SET " + textos[i] + " = 'mexida'");
        Blocos(*v);
        // The counts must not grow: a row written again has to be found by its code and edited,
        // not added a second time.
        EXPECT_EQ(Contagens(), k.primeira) << k.mexer;
        std::vector<int> reescritas;
        // IS DISTINCT FROM also counts a row whose text has become null. With <> such a row would
        // compare as unknown and be left out.
        for (int i = 0; i < 6; ++i)
            reescritas.push_back(Conta(std::string("SELECT COUNT(*) FROM ") + tabelas[i] + " WHERE " + textos[i] +
                                       " IS DISTINCT FROM 'mexida'"));
        EXPECT_EQ(reescritas, k.segunda) << k.mexer;
    }
    // The tables still hold the last case, 2027, which has 49 source details against the 44 of
    // 2026.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGO IN ('1110', '1120', '1130', '1140', '1190')"), 5);
}

// When several calls name the same group, the row ends with the text of the last one. The standard
// code 000 is edited along with its group, so the two must show the same name.
TEST_F(CargaEstados, RN2019NamesTheGroupsByTheirLastCall) {
    Cliente("RN", "2019");
    Cria()->ATUALIZA_FONTES();
    EXPECT_EQ(Valor("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '116'"), "Transferências do FUNDEB - Destinação 40%");
    EXPECT_EQ(Valor("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '116' AND VINCODIGO = '000'"),
              "Transferências do FUNDEB - Destinação 40%");
    // Group 410 keeps the name that ends with the Defensoria Pública, the one of its last call.
    EXPECT_EQ(Valor("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '410'"),
              "Recursos vinculados ao RPPS - Plano Previdenciário - Defensoria Pública do Estado");
    EXPECT_EQ(Valor("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '117' AND VINCODIGO = '000'"),
              "Transferências do FUNDEB - Complementação da União - Entrada de Recursos");
    // One row for 117 and 000, so a repeated code is edited in place and not doubled.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINCODIGO WHERE VINGRUPO = '117' AND VINCODIGO = '000'"), 1);

    // Runs 2021 over the tables of 2019. The two years write to different tables apart from the
    // indicators, so nothing has to be emptied first.
    Cliente("RN", "2021");
    Blocos(*Cria());
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '560'"),
              "Transferências da União – inciso I do art. 5º da Lei Complementar173/2020.");
    // In FONGRUPO group 410 has another name than the one just checked in VINGRUPO: the two tables
    // are separate, even where their codes coincide.
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '410'"),
              "Recursos vinculados ao RPPS - Plano Previdenciário - Entrada de Recursos");
    EXPECT_EQ(Valor("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '2100'"),
              "Recursos destinados ao enfrentamento da COVID-19 no bojo da ação 21C0");
    // Valor gives back a null column as the text "<nulo>", so this asks for a group stored without
    // a type.
    EXPECT_EQ(Valor("SELECT FONTIPO FROM FONGRUPO WHERE FONGRUPO = '001'"), "<nulo>");
}

// --- RR ---------------------------------------------------------------------------------------------

TEST_F(CargaEstados, RRByYear) {
    // Read as in the test for RN. In 2023 and 2025 a second run leaves indicators and groups alone
    // but writes the other four filled tables again, so the groups have a marker of their own
    // apart from the rest. In 2022 and 2026 both parts are stopped, and from 2018 to 2021 the sets
    // are written on each run.
    struct Caso {
        const char* mexer;
        std::vector<int> primeira, segunda;  // rows after one run; rows the second run writes or edits
    };
    // (FONINDUSO … VINCODIGO; a VINGRUPO call also writes the group's standard code)
    const Caso casos[] = {
        {"2017", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"2018", {0, 43, 0, 0, 0, 0}, {0, 43, 0, 0, 0, 0}},
        {"2019", {2, 52, 0, 6, 0, 0}, {2, 52, 0, 6, 0, 0}},
        {"2021", {2, 54, 0, 6, 0, 0}, {2, 54, 0, 6, 0, 0}},
        {"2022", {3, 78, 26, 1, 42, 42}, {0, 0, 0, 0, 0, 0}},
        {"2023", {3, 86, 28, 1, 42, 42}, {0, 0, 28, 1, 42, 42}},
        {"2025", {3, 96, 40, 1, 42, 42}, {0, 0, 40, 1, 42, 42}},  // 762 is its own; 3230 comes in 2026
        {"2026", {3, 98, 44, 1, 42, 42}, {0, 0, 0, 0, 0, 0}},
    };
    const char* const tabelas[] = {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO"};
    const char* const textos[] = {"DESCRICAO", "FONGRUPODESC", "FONCODIGODESC", "DESCRICAO", "VINGRUPONOME", "VINCODIGONOME"};
    for (const Caso& k : casos) {
        // Without this the groups of one year would be taken for the markers of the next and its
        // set would be skipped.
        for (const char* t : tabelas) Executa(std::string("DELETE FROM ") + t);
        Cliente("RR", k.mexer);
        auto v = Cria();
        Blocos(*v);
        EXPECT_EQ(v->Erros(), "") << k.mexer;
        EXPECT_EQ(Contagens(), k.primeira) << k.mexer;
        // Marks the rows of all six tables, empty ones included, for which the update does
        // nothing.
        for (int i = 0; i < 6; ++i) Executa(std::string("UPDATE ") + tabelas[i] + " SET " + textos[i] + " = 'mexida'");
        Blocos(*v);
        EXPECT_EQ(Contagens(), k.primeira) << k.mexer;  // found again, never added twice
        std::vector<int> reescritas;
        for (int i = 0; i < 6; ++i)
            reescritas.push_back(Conta(std::string("SELECT COUNT(*) FROM ") + tabelas[i] + " WHERE " + textos[i] +
                                       " IS DISTINCT FROM 'mexida'"));
        EXPECT_EQ(reescritas, k.segunda) << k.mexer;
    }
}

TEST_F(CargaEstados, RRRows) {
    Cliente("RR", "2021");
    Cria()->ATUALIZA_FONTES();
    // Ordered by key, so the list is the order of writing: 0000 first and then the years downwards
    // from 2020 to 2016.
    EXPECT_EQ(Coluna("SELECT FONRO FROM FONRO ORDER BY PK_FONRO"),
              (std::vector<std::string>{"0000", "2020", "2019", "2018", "2017", "2016"}));
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '2020'"), "Recursos de 2020 Não Comprometidos (Livres)");
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '119'"),
              "Transferências do FUNDEB 30% – Complementação da União - VAAT");

    // The VIN tables are not in the list: 2021 leaves them empty, as its counts above show.
    for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
    Cliente("RR", "2022");
    Cria()->ATUALIZA_FONTES();
    EXPECT_EQ(Valor("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '2124'"),
              "Benefícios Previdenciários - Ministério Público de Contas - Fundo em Repartição (Plano Previdenciário)");
    // Two columns in one comparison: TIPO is P and VINCULADO is S.
    EXPECT_EQ(Valor("SELECT TIPO || VINCULADO FROM FONCODIGO WHERE FONCODIGO = '0000'"), "PS");
    EXPECT_EQ(Valor("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '270' AND VINCODIGO = '000'"),
              "FUNDEB 70% - Ano anterior (§3º, art. 25 da Lei 14.133/2020)");
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONINDUSO WHERE FONINDUSO = '9'"), "Recursos Condicionados");

    // 2024 with group 605 present: the first part is skipped (no 720 and 721); 2026's texts.
    Cliente("RR", "2024");
    // Added to the tables of 2022, which have no group 605. It is the marker for 2024, so the run
    // must skip the groups even though the rest of that year's groups are missing.
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (900001, 0, '605')");
    Blocos(*Cria());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPO IN ('720', '721')"), 0);
    // The marker for 2026 is another group, 863, which is still absent, so this run does write the
    // groups and 721 appears.
    Cliente("RR", "2026");
    Blocos(*Cria());
    // The text begins with a no-break space, U+00A0, and is compared with it.
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '753'"),
              "\u00a0Recursos Provenientes de Taxas, Contribuições e Preços Públicos");
    // The two blanks after "Lei" are part of the stored text.
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '721'"),
              "Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei  nº 13.885/2019");
    EXPECT_EQ(Valor("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '1132'"),
              "Benefícios previdenciários - Tribunal de Justiça Militar – Fundo em Capitalização (Plano Previdenciário)");
}

// From 2022 the indicators and groups are written when the year's own group marker is missing: a
// database holding only another group (another year's marker) gets them.
TEST_F(CargaEstados, RRGroupMarkerByYear) {
    // Pairs of a year and the group that marks its set. 2023 and 2024 share 605, and 2031 shows
    // that years after 2026 keep 863.
    const std::pair<const char*, const char*> marcas[] = {{"2022", "715"}, {"2023", "605"}, {"2024", "605"},
                                                          {"2025", "762"}, {"2026", "863"}, {"2031", "863"}};
    for (const auto& [mexer, propria] : marcas)
        for (const char* marca : {"500", "605", "715", "762", "863"}) {
            // Each of the six years meets each of the five groups, 30 runs in all. Only these two
            // tables are emptied, since the marker guards only them.
            for (const char* t : {"FONINDUSO", "FONGRUPO"}) Executa(std::string("DELETE FROM ") + t);
            Executa(std::string("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (900001, 0, '") + marca + "')");
            Cliente("RR", mexer);
            Blocos(*Cria());
            // Turning marca into a std::string makes this a comparison of the texts; two const
            // char pointers would be compared by address. For 2023 the group 605 gives false and
            // the other four give true.
            const bool escreve = std::string(marca) != propria;
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONINDUSO"), escreve ? 3 : 0) << mexer << " " << marca;
            // The group put in by hand counts as one row, so more than one means the set was
            // written.
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO") > 1, escreve) << mexer << " " << marca;
        }
}

TEST_F(CargaEstados, RRStaysInThePartitionAndAFailureEndsTheRun) {
    // A marker of another partition does not stop the load.
    Cliente("RR", "2026", true);
    // The markers of 2026 for groups and details, both with DB 1 while the run works in partition
    // 0. A search that ignored DB would find them and skip the sets.
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (900001, 1, '863')");
    Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (900001, 1, '3230')");
    // Cria(0) picks the partition; the count for DB 0 must then be the full 98 groups and 44
    // details of 2026.
    Blocos(*Cria(0));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO WHERE DB = 0"), 98);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONCODIGO WHERE DB = 0"), 44);

    // A table that cannot be read: the general message, the set that failed leaves nothing.
    for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO"})
        Executa(std::string("DELETE FROM ") + t);
    Cliente("RR", "2022");
    // A computed column that divides by zero makes each read of a row fail. An empty table would
    // still read without error, which is why a row is added next.
    Executa("ALTER TABLE FONRO ADD ILEGIVEL COMPUTED BY (1 / 0)");
    Executa("INSERT INTO FONRO (PK_FONRO, DB, FONRO) VALUES (900001, 0, '9999')");
    auto v = Cria();
    // The driver catches the failure and reports it, so nothing is thrown here and the checks look
    // at the message shown.
    v->ATUALIZA_FONTES();
    ASSERT_EQ(notas_.erros.size(), 1u);
    // rfind with position 0 returns 0 only when the message starts with this text. What follows
    // comes from the database and is left open.
    EXPECT_EQ(notas_.erros[0].rfind("Atualizando Fontes \rErro: ", 0), 0u) << notas_.erros[0];
    // Only the row put in by hand is left. Whatever the set had written before it reached FONRO
    // was rolled back with it.
    EXPECT_EQ(Contagens(), (std::vector<int>{0, 0, 0, 1, 0, 0}));
    EXPECT_FALSE(v->GetConexao().IsOpen());  // closed on the way out of the failed run too
}

// --- PB ---------------------------------------------------------------------------------------------

TEST_F(CargaEstados, PBByYear) {
    // The columns read as in the tests for RN and RR.
    struct Caso {
        const char* mexer;
        std::vector<int> primeira, segunda;  // rows after one run; rows the second run writes or edits
    };
    // 2019 and 2021 fill only groups and source details, and write them again on each run. 2022
    // and 2025 also rewrite all their rows, whereas 2023 and 2026 find their markers and write
    // nothing. FONCODIGO jumps from 28 rows in 2023 to 48 in 2025.
    const Caso casos[] = {
        {"2017", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"2019", {0, 2, 37, 0, 0, 0}, {0, 2, 37, 0, 0, 0}},
        {"2021", {0, 2, 58, 0, 0, 0}, {0, 2, 58, 0, 0, 0}},
        {"2022", {3, 83, 26, 1, 42, 42}, {3, 83, 26, 1, 42, 42}},
        {"2023", {3, 86, 28, 1, 42, 42}, {0, 0, 0, 0, 0, 0}},
        {"2025", {3, 96, 48, 1, 42, 42}, {3, 96, 48, 1, 42, 42}},
        {"2026", {3, 97, 50, 1, 42, 42}, {0, 0, 0, 0, 0, 0}},
    };
    const char* const tabelas[] = {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO"};
    const char* const textos[] = {"DESCRICAO", "FONGRUPODESC", "FONCODIGODESC", "DESCRICAO", "VINGRUPONOME", "VINCODIGONOME"};
    for (const Caso& k : casos) {
        // Starts each year from empty tables, so primeira counts the rows of that year alone.
        for (const char* t : tabelas) Executa(std::string("DELETE FROM ") + t);
        Cliente("PB", k.mexer);
        auto v = Cria();
        Blocos(*v);
        EXPECT_EQ(v->Erros(), "") << k.mexer;
        EXPECT_EQ(Contagens(), k.primeira) << k.mexer;
        for (int i = 0; i < 6; ++i) Executa(std::string("UPDATE ") + tabelas[i] + " SET " + textos[i] + " = 'mexida'");
        Blocos(*v);
        // The same counts after the second run show that 2019, 2021, 2022 and 2025 edit their rows
        // and add none.
        EXPECT_EQ(Contagens(), k.primeira) << k.mexer;
        std::vector<int> reescritas;
        for (int i = 0; i < 6; ++i)
            reescritas.push_back(Conta(std::string("SELECT COUNT(*) FROM ") + tabelas[i] + " WHERE " + textos[i] +
                                       " IS DISTINCT FROM 'mexida'"));
        EXPECT_EQ(reescritas, k.segunda) << k.mexer;
    }
}

TEST_F(CargaEstados, PBRows) {
    Cliente("PB", "2019");
    Cria()->ATUALIZA_FONTES();
    // The bars around the text make its closing blank visible: the name is stored as "Recursos do
    // Exercício Corrente " and must keep that blank.
    EXPECT_EQ(Valor("SELECT FONTIPO || '|' || FONGRUPODESC || '|' FROM FONGRUPO WHERE FONGRUPO = '1'"),
              "1|Recursos do Exercício Corrente |");
    EXPECT_EQ(Valor("SELECT FONTIPO FROM FONGRUPO WHERE FONGRUPO = '2'"), "91");
    // TIPO and VINCULADO in one text: 130 has S and S, 001 has P and N.
    EXPECT_EQ(Valor("SELECT TIPO || VINCULADO FROM FONCODIGO WHERE FONCODIGO = '130'"), "SS");
    EXPECT_EQ(Valor("SELECT TIPO || VINCULADO FROM FONCODIGO WHERE FONCODIGO = '001'"), "PN");

    // 2021 leaves 2019's 970 as it is.
    Cliente("PB", "2021");
    Blocos(*Cria());
    // The 58 details of 2021 plus 970, which only 2019 writes: 58 + 1 = 59.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONCODIGO"), 59);
    EXPECT_EQ(Valor("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '992'"),
              "Auxílio Financeiro da União aos Municípios (Saúde e Assistência Social) - inciso I do Art. 5º da LC nº 173/2020");

    // 2023 with group 605 present: nothing; from 2023 753 keeps its leading no-break space.
    Cliente("PB", "2023");
    // Group 605 marks 2023. The table has the two groups of the earlier runs, so with this row it
    // has three, and three must remain.
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (900001, 0, '605')");
    Blocos(*Cria());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO"), 3);
    // The marker changes after 2023: from 2024 it is group 863, which is absent, so the row 605 no
    // longer stops the set.
    Cliente("PB", "2024");
    Blocos(*Cria());
    // FONGRUPO is compared as text, where '1' and '2' sort before '3' and codes such as '500'
    // after it. The filter leaves out the two groups of 2019 and counts the 88 of 2024.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPO > '3'"), 88);
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '753'"),
              "\u00a0Recursos Provenientes de Taxas, Contribuições e Preços Públicos");
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '634'"), "Operações de Crédito vinculadas à Saúde");
    // The code 000 is flagged as standard, PADRAO S, and has the name of group 560.
    EXPECT_EQ(Valor("SELECT PADRAO || '|' || VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '560' AND VINCODIGO = '000'"),
              "S|RPPS - Plano Financeiro");
}

// The markers: 605 guards all of 2023; from 2024 group 863 guards the indicators and groups, code 1072
// the details, the source of funds and the application-code groups.
TEST_F(CargaEstados, PBMarkersByYear) {
    struct Caso {
        // One row of each table is put in before the run; whether it is the marker of the year
        // decides what gets written.
        const char *mexer, *grupo, *codigo;  // the one group and the one detail already there
        bool grupos, detalhes;               // written: indicators and groups; source of funds and the rest
    };
    // The pairs separate the two markers for 2026: with 863 and 1071 only the details are written,
    // with 605 and 1072 only the indicators and groups. For 2023 neither 863 nor 1072 is a marker,
    // so everything is written.
    const Caso casos[] = {
        {"2023", "863", "1072", true, true},  {"2024", "863", "1072", false, false},
        {"2026", "863", "1071", false, true}, {"2026", "605", "1072", true, false},
        {"2030", "863", "1072", false, false},
    };
    for (const Caso& k : casos) {
        // The VIN tables are left as they are, because the checks below do not look at them.
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
        Executa(std::string("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (900001, 0, '") + k.grupo + "')");
        Executa(std::string("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (900001, 0, '") + k.codigo + "')");
        Cliente("PB", k.mexer);
        Blocos(*Cria());
        const std::string caso = std::string(k.mexer) + " " + k.grupo + " " + k.codigo;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONINDUSO"), k.grupos ? 3 : 0) << caso;
        // The group put in by hand is one row; a second one proves that the set ran. The check on
        // FONCODIGO below works in the same way.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO") > 1, k.grupos) << caso;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONRO"), k.detalhes ? 1 : 0) << caso;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONCODIGO") > 1, k.detalhes) << caso;
    }
}

// --- PI ---------------------------------------------------------------------------------------------

TEST_F(CargaEstados, PIByYear) {
    // The columns read as in the tests for RN, RR and PB.
    struct Caso {
        const char* mexer;
        std::vector<int> primeira, segunda;  // rows after one run; rows the second run writes or edits
    };
    // 2019 writes everything again on a second run. 2020 and the years from 2022 find their
    // markers and leave all tables alone. In 2021 only FONGRUPO is written again, because its
    // markers are tested by their texts, which the test itself has overwritten.
    const Caso casos[] = {
        {"2016", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"2019", {2, 44, 0, 0, 28, 28}, {2, 44, 0, 0, 28, 28}},
        {"2020", {2, 51, 0, 12, 28, 28}, {0, 0, 0, 0, 0, 0}},
        {"2021", {2, 54, 0, 13, 31, 31}, {0, 54, 0, 0, 0, 0}},  // the markers' texts no longer say VAAT
        {"2022", {3, 81, 0, 9, 9, 9}, {0, 0, 0, 0, 0, 0}},
        {"2023", {3, 86, 0, 13, 9, 9}, {0, 0, 0, 0, 0, 0}},
        {"2024", {3, 88, 0, 13, 9, 9}, {0, 0, 0, 0, 0, 0}},
        {"2025", {3, 95, 0, 24, 9, 9}, {0, 0, 0, 0, 0, 0}},
        {"2026", {3, 97, 0, 27, 11, 11}, {0, 0, 0, 0, 0, 0}},
    };
    const char* const tabelas[] = {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO"};
    const char* const textos[] = {"DESCRICAO", "FONGRUPODESC", "FONCODIGODESC", "DESCRICAO", "VINGRUPONOME", "VINCODIGONOME"};
    for (const Caso& k : casos) {
        for (const char* t : tabelas) Executa(std::string("DELETE FROM ") + t);
        Cliente("PI", k.mexer);
        auto v = Cria();
        Blocos(*v);
        EXPECT_EQ(v->Erros(), "") << k.mexer;
        EXPECT_EQ(Contagens(), k.primeira) << k.mexer;
        for (int i = 0; i < 6; ++i) Executa(std::string("UPDATE ") + tabelas[i] + " SET " + textos[i] + " = 'mexida'");
        Blocos(*v);
        // For 2021 the 54 groups written again must be the same 54 rows.
        EXPECT_EQ(Contagens(), k.primeira) << k.mexer;
        std::vector<int> reescritas;
        for (int i = 0; i < 6; ++i)
            reescritas.push_back(Conta(std::string("SELECT COUNT(*) FROM ") + tabelas[i] + " WHERE " + textos[i] +
                                       " IS DISTINCT FROM 'mexida'"));
        EXPECT_EQ(reescritas, k.segunda) << k.mexer;
    }
    const std::string aviso = "TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO SAGRES 2019!";
    // The notice appears twice because 2019 is run twice and writes both times. The other years of
    // the loop add no notice, on the first run or the second.
    EXPECT_EQ(notas_.avisos, (std::vector<std::string>{aviso, aviso}));
}

// 2021's source groups are kept only while both 118 and 129 say VAAT; 2024's markers all belong to
// 2023's sets, so a 2024 database that holds 2023's tables gets nothing.
TEST_F(CargaEstados, PIMarkersOf2021And2024) {
    // One case runs 2021, spoils all group texts but those of mantidos, and runs again.
    struct Caso {
        const char* mantidos;  // the groups whose texts keep saying VAAT before the second run
        int reescritos;        // source groups whose text is not 'mexida' after it
    };
    // With only 118 or only 129 intact the marker fails and all 54 groups get their texts back.
    // With both intact the set is skipped, and the 2 rows without 'mexida' are just the ones that
    // were never overwritten.
    for (const Caso& k : {Caso{"'118'", 54}, Caso{"'129'", 54}, Caso{"'118', '129'", 2}}) {
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONRO", "VINGRUPO", "VINCODIGO"})
            Executa(std::string("DELETE FROM ") + t);
        Cliente("PI", "2021");
        auto v = Cria();
        Blocos(*v);
        Executa(std::string("UPDATE FONGRUPO SET FONGRUPODESC = 'mexida' WHERE FONGRUPO NOT IN (") + k.mantidos + ")");
        Blocos(*v);
        EXPECT_EQ(v->Erros(), "") << k.mantidos;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPODESC <> 'mexida'"), k.reescritos) << k.mantidos;
        // Rewritten or not, the table keeps 54 groups.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO"), 54) << k.mantidos;
    }
    for (const char* t : {"FONINDUSO", "FONGRUPO", "FONRO", "VINGRUPO", "VINCODIGO"}) Executa(std::string("DELETE FROM ") + t);
    Cliente("PI", "2023");
    Blocos(*Cria());
    // Taken before the change to 2024 and compared after it. On empty tables 2024 would have 88
    // groups against the 86 of 2023, so equal counts show that nothing was added.
    const std::vector<int> de2023 = Contagens();
    Cliente("PI", "2024");
    auto v = Cria();
    Blocos(*v);
    EXPECT_EQ(v->Erros(), "");
    EXPECT_EQ(Contagens(), de2023);
}

TEST_F(CargaEstados, PI2014Conversion) {
    Cliente("PI", "2014");
    // A group "5" the expense budget names, one "1" nothing names, an application code EXTRA names and
    // a standard one nothing names (of another group whose joined text would match: 1+23 and 12+3).
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (900001, 0, '5', 'usado')");
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (900002, 0, '1', 'livre')");
    // This row makes group 5 a group in use; there is none like it for group 1.
    Executa("INSERT INTO DESORC (PK_DESORC, DB, FONGRUPO) VALUES (900001, 0, '5')");
    Executa("INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO) VALUES (900001, 0, '1')");
    Executa("INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO) VALUES (900002, 0, '12')");
    // This code and the next join to the same text, 1 + 23 = 123 and 12 + 3 = 123. The row in
    // EXTRA refers to the first pair only, so group and code have to be matched as two columns.
    Executa("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, PADRAO) VALUES (900001, 0, '1', '23', 'N')");
    Executa("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, PADRAO) VALUES (900002, 0, '12', '3', 'N')");
    Executa("INSERT INTO EXTRA (PK_EXTRA, DB, VINGRUPO, VINCODIGO) VALUES (900001, 0, '1', '23')");
    auto v = Cria();
    v->ATUALIZA_FONTES();
    // "1" was deleted, "5" is used: left and listed, "005" written beside it.
    EXPECT_EQ(Coluna("SELECT FONGRUPO FROM FONGRUPO WHERE PK_FONGRUPO >= 900000"), (std::vector<std::string>{"5"}));
    // The keys below 900000 are those given out by the load, which keeps the 22 new groups apart
    // from the rows put in by hand.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO WHERE PK_FONGRUPO < 900000"), 22);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPO = '005'"), 1);
    // A group that cannot be deleted is reported in Erros, and the conversion goes on: the new
    // groups are written all the same.
    EXPECT_NE(v->Erros().find("Grupo de fonte 5 em uso"), std::string::npos) << v->Erros();
    // 26 groups from the load, and the two put in above.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINGRUPO"), 26 + 2);  // the groups with codes stay (no standard code)
    EXPECT_EQ(Valor("SELECT FONTIPO FROM FONGRUPO WHERE FONGRUPO = '901'"), "91");
    EXPECT_EQ(notas_.avisos, (std::vector<std::string>{"TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM "
                                                       "ATUALIZADOS PARA A TABELA DO SAGRES 2014!"}));
    // With the standard codes now present: nothing, and no notice.
    notas_.avisos.clear();
    const std::string chaves = Chaves("FONGRUPO");
    // The same object runs a second time. Equal keys and an empty list of notices show that the
    // conversion is not repeated.
    v->ATUALIZA_FONTES();
    EXPECT_EQ(Chaves("FONGRUPO"), chaves);
    EXPECT_TRUE(notas_.avisos.empty());
}

TEST_F(CargaEstados, PI2018Conversion) {
    Cliente("PI", "2018");
    // Group 540 present: the codes that none of EXTRA, DESCON, RECORC and DESORC names go, the others
    // stay, standard or not.
    Executa("INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO) VALUES (900001, 0, '540')");
    // Of the three codes only 002 is named elsewhere, by the RECORC row below. 001 is flagged as
    // standard and goes all the same, so the flag does not protect a code.
    Executa("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, PADRAO) VALUES (900001, 0, '540', '001', 'S')");
    Executa("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, PADRAO) VALUES (900002, 0, '540', '002', 'N')");
    Executa("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, PADRAO) VALUES (900003, 0, '540', '003', 'N')");
    Executa("INSERT INTO RECORC (PK_RECORC, DB, VINGRUPO, VINCODIGO) VALUES (900001, 0, '540', '002')");
    // A group without codes is removed as well, although nothing marks it as old.
    Executa("INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO) VALUES (900002, 0, '777')");  // no codes
    Blocos(*Cria());
    EXPECT_EQ(Coluna("SELECT VINCODIGO FROM VINCODIGO WHERE PK_VINCODIGO >= 900000 ORDER BY 1"),
              (std::vector<std::string>{"002"}));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINGRUPO WHERE VINGRUPO = '777'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO"), 34);
    // The brackets show the closing blank that the text must keep.
    EXPECT_EQ(Valor("SELECT '[' || FONGRUPODESC || ']' FROM FONGRUPO WHERE FONGRUPO = '230'"),
              "[Operações de Crédito Vinculadas à Saúde ]");
    EXPECT_EQ(Valor("SELECT FONTIPO FROM FONGRUPO WHERE FONGRUPO = '110'"), "2");
    // Group 960 now present: nothing more.
    notas_.avisos.clear();
    Blocos(*Cria());
    EXPECT_TRUE(notas_.avisos.empty());
}

TEST_F(CargaEstados, PIFailureShowsTheSagresMessageAndLeavesTheSet) {
    Cliente("PI", "2014");
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (900001, 0, 'X1')");
    // DESORC names X1, so the purge may not drop that group, and its presence makes the set for
    // 2014 fail.
    Executa("INSERT INTO DESORC (PK_DESORC, DB, FONGRUPO) VALUES (900001, 0, 'X1')");
    // Nothing names this group, so the purge would delete it. Finding it again afterwards shows
    // that the deletion was rolled back.
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (900002, 0, '7')");
    auto v = Cria();
    // The failure of the block is shown as its own message, with the year of the table, and no
    // exception reaches the test.
    v->ATUALIZA_FONTES();
    ASSERT_EQ(notas_.erros.size(), 1u);
    EXPECT_EQ(notas_.erros[0].rfind("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o "
                                    "SAGRES 2014! \r\rERRO:",
                                    0),
              0u)
        << notas_.erros[0];
    // The purge is undone with the rest of the set: "7" is still there, no group written.
    EXPECT_EQ(Coluna("SELECT FONGRUPO FROM FONGRUPO ORDER BY 1"), (std::vector<std::string>{"7", "X1"}));
    // The notice of success must not appear when the set failed.
    EXPECT_TRUE(notas_.avisos.empty());

    // 2022 with a table that cannot be read: the message with the year.
    notas_.erros.clear();
    Cliente("PI", "2022");
    // Only FONGRUPO is emptied, so the 2022 groups can be written in full. FONRO has no row yet
    // and gets the one that makes it unreadable.
    Executa("DELETE FROM FONGRUPO");
    Executa("ALTER TABLE FONRO ADD ILEGIVEL COMPUTED BY (1 / 0)");
    Executa("INSERT INTO FONRO (PK_FONRO, DB, FONRO) VALUES (900001, 0, '9999')");
    Blocos(*Cria());
    ASSERT_EQ(notas_.erros.size(), 1u);
    EXPECT_EQ(notas_.erros[0].rfind("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o "
                                    "SAGRES 2022! \r\rERRO:",
                                    0),
              0u);
    // Only FONRO lacks its rows: the indicators, groups and application codes stay. The sets of
    // this block are thus kept one by one, unlike those of RR for 2022, where one failure undoes
    // them all.
    EXPECT_EQ(Contagens(), (std::vector<int>{3, 81, 0, 1, 9, 9}));
}

// --- TO ---------------------------------------------------------------------------------------------

TEST_F(CargaEstados, TOByYearAndOnASecondRun) {
    struct Caso {
        const char* mexer;
        std::vector<int> linhas;
    };
    // 2021 lies before the first table. From 2022 to 2025 the groups grow from 73 to 95 and the
    // source details from 37 to 63, while FONRO has a single row.
    for (const Caso& k : {Caso{"2021", {0, 0, 0, 0, 0, 0}}, Caso{"2022", {3, 73, 37, 1, 0, 0}},
                          Caso{"2024", {3, 87, 39, 1, 0, 0}}, Caso{"2025", {3, 95, 63, 1, 0, 0}}}) {
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
        Cliente("TO", k.mexer);
        auto v = Cria();
        Blocos(*v);
        EXPECT_EQ(v->Erros(), "") << k.mexer;
        EXPECT_EQ(Contagens(), k.linhas) << k.mexer;
        // A second run writes nothing: every marker belongs to its set.
        std::vector<std::string> chaves;
        // Same order as the loop after the second run, which pairs the entries by the index i.
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) chaves.push_back(Chaves(t));
        Executa("UPDATE FONGRUPO SET FONGRUPODESC = 'mexida'");
        Executa("UPDATE FONCODIGO SET FONCODIGODESC = 'mexida'");
        Blocos(*v);
        // No group may have lost the word, and the same holds for the source details below.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPODESC <> 'mexida'"), 0) << k.mexer;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGODESC <> 'mexida'"), 0) << k.mexer;
        int i = 0;
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) EXPECT_EQ(Chaves(t), chaves[i++]) << t;
    }
    // 2025's rows as the court's table writes them.
    for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
    // The state and year are still those of the last case, TO in 2025, because Cliente is not
    // called again.
    Blocos(*Cria());
    // The brackets show that the text keeps its blank at the end.
    EXPECT_EQ(Valor("SELECT '[' || FONGRUPODESC || ']' FROM FONGRUPO WHERE FONGRUPO = '604'"),
              "[Transferências provenientes do Governo Federal destinadas ao vencimento dos agentes comunitários de "
              "saúde e dos agentes de combate às endemias ]");
    // A group without a type; Valor shows the null as "<nulo>".
    EXPECT_EQ(Valor("SELECT FONTIPO FROM FONGRUPO WHERE FONGRUPO = '573'"), "<nulo>");
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '573'"),
              "Royalties e Participação Especial de Petróleo e Gás Natural Vinculados à Educação - Lei nº 12.858/2013");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPO = '704'"), 0);  // 2022's only
    // Three columns in one text: TIPO P, VINCULADO N and then the description, with nothing
    // between them.
    EXPECT_EQ(Valor("SELECT TIPO || VINCULADO || FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '3110'"),
              "PNIdentificação das Transferências da União decorrentes de emendas parlamentares individuais");
    // Rows 28 to 30 in the order of the keys, that is of writing: 2211 and 2301 come after 3120,
    // so the list is not sorted by code.
    EXPECT_EQ(Coluna("SELECT FONCODIGO FROM FONCODIGO ORDER BY PK_FONCODIGO ROWS 28 TO 30"),
              (std::vector<std::string>{"3120", "2211", "2301"}));
    // In SQL a null joined to a text makes the whole result null; COALESCE prevents that, so a
    // null description would show as "<nulo>" before the bar.
    EXPECT_EQ(Valor("SELECT COALESCE(DESCRICAO, '<nulo>') || '|' || FONRO FROM FONRO"), "|0");
}

TEST_F(CargaEstados, TOMarkers) {
    // 2023 on the 2022 tables: the groups (604 is new), not the source details (9020 is stored).
    Cliente("TO", "2022");
    // The tables of 2022 are the starting point for the run of 2023 and are not emptied in
    // between.
    Blocos(*Cria());
    Cliente("TO", "2023");
    Blocos(*Cria());
    EXPECT_EQ(Contagens(), (std::vector<int>{3, 87 + 1, 37, 1, 0, 0}));  // 704 of 2022 stays
    // These two details are missing because the marker 9020, written by 2022, stops the set for
    // 2023.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGO IN ('1071', '1072')"), 0);

    // Indicator 9 with another text: the three indicators again, then the text matches.
    Executa("UPDATE FONINDUSO SET DESCRICAO = 'outra'");
    Blocos(*Cria());
    // Only indicator 9 is tested, but all three rows get their texts back, so the set is written
    // as a whole.
    EXPECT_EQ(Coluna("SELECT DESCRICAO FROM FONINDUSO ORDER BY FONINDUSO"),
              (std::vector<std::string>{"Recursos do Exercício Corrente", "Recursos de Exercícios Anteriores",
                                        "Recursos Condicionados"}));

    // 2025 with everything but source detail 2301: only the source details, all 63.
    Cliente("TO", "2025");
    // The literals form the key from 90 and the code: group 546 gets the key 90546. Both groups
    // are needed, since a missing one would have the groups written again.
    for (const char* g : {"546", "804"})
        Executa(std::string("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (90") + g + ", 0, '" + g + "')");
    Executa("UPDATE FONGRUPO SET FONGRUPODESC = 'mexida'");
    auto v = Cria();
    // Created just before the run, so that the trace holds the statements of that run and not the
    // setup above.
    Rastro r;
    Blocos(*v);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONCODIGO"), 63);
    // The groups keep the spoiled text, which shows that their set was skipped while the source
    // details were written.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPODESC <> 'mexida'"), 0);
    const auto consultas = Consultas(r, "FONCODIGO");
    // The text must match to the last character, including the blank at the end, and has no DB
    // condition.
    EXPECT_NE(std::find(consultas.begin(), consultas.end(), "SELECT * FROM FONCODIGO WHERE FONCODIGO = '3130' "),
              consultas.end());
}

// From 2025 any one of the markers missing writes its table again, and that table only.
TEST_F(CargaEstados, TOEachMarkerOf2025) {
    // One load fills the tables, and the loop then removes one marker at a time. Each run restores
    // what was removed, so every pass starts from complete tables again.
    Cliente("TO", "2025");
    Blocos(*Cria());
    const std::pair<const char*, const char*> marcas[] = {{"FONGRUPO", "546"},  {"FONGRUPO", "804"},
                                                          {"FONCODIGO", "3130"}, {"FONCODIGO", "2301"},
                                                          {"FONCODIGO", "5001"}, {"FONCODIGO", "1071"},
                                                          {"FONCODIGO", "3230"}};
    // The table and its code column have the same name, so one value serves for both in the delete
    // below.
    for (const auto& [tabela, codigo] : marcas) {
        const std::string t = tabela;
        Executa("DELETE FROM " + t + " WHERE " + t + " = '" + codigo + "'");
        Executa("UPDATE FONGRUPO SET FONGRUPODESC = 'mexida'");
        Executa("UPDATE FONCODIGO SET FONCODIGODESC = 'mexida'");
        Blocos(*Cria());
        // If the removed marker was a group, all 95 groups are written again and none keeps the
        // word. Otherwise all 95 keep it.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPODESC = 'mexida'"), t == "FONGRUPO" ? 0 : 95) << codigo;
        // The mirror of the check above: 63 source details keep the word unless the removed marker
        // was one of them.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGODESC = 'mexida'"), t == "FONCODIGO" ? 0 : 63)
            << codigo;
    }
}

TEST_F(CargaEstados, TOFailureShowsTheSicapMessageAndSkipsTheLaterSteps) {
    Cliente("TO", "2022");
    // Makes each read of a row of FONCODIGO fail; the row added next gives the failure something
    // to read.
    Executa("ALTER TABLE FONCODIGO ADD ILEGIVEL COMPUTED BY (1 / 0)");
    Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (900001, 0, '9020')");
    auto v = Cria();
    // The counts below show how far the block got: indicators and 73 groups written, FONCODIGO
    // with only the row put in by hand, and FONRO never reached.
    v->ATUALIZA_FONTES();
    ASSERT_EQ(notas_.erros.size(), 1u);
    EXPECT_EQ(notas_.erros[0].rfind("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o "
                                    "SICAP 2022! \r\rERRO:",
                                    0),
              0u)
        << notas_.erros[0];
    // The steps before stay, the one after did not run.
    EXPECT_EQ(Contagens(), (std::vector<int>{3, 73, 1, 0, 0, 0}));
    // The shared query must be closed after the failed step too. It is looked at through a new
    // TCargaTabelas on the same object.
    EXPECT_FALSE(TCargaTabelas(*v).CDSAUX().IsOpen());
}

// --- SE ---------------------------------------------------------------------------------------------

TEST_F(CargaEstados, SEByYear) {
    // Only FONRO is filled for SE, so a single number stands for each run. grupos lists the first
    // digits that its codes may have.
    struct Caso {
        const char* mexer;
        int primeira, segunda;  // FONRO rows after one run; rows written by a second
        std::vector<std::string> grupos;
    };
    // The totals divide evenly among the groups: 194 / 2 = 97, 297 / 3 = 99, 333 / 3 = 111 and 339
    // / 3 = 113. Only for 2026 does the second run write nothing; the earlier years write all
    // their rows again.
    const Caso casos[] = {
        {"2019", 0, 0, {}},
        {"2021", 194, 194, {"1", "2"}},
        {"2022", 297, 297, {"1", "2", "9"}},
        {"2023", 333, 333, {"1", "2", "9"}},
        {"2024", 333, 333, {"1", "2", "9"}},
        {"2026", 339, 0, {"1", "2", "9"}},
    };
    for (const Caso& k : casos) {
        Executa("DELETE FROM FONRO");
        Cliente("SE", k.mexer);
        auto v = Cria();
        Blocos(*v);
        EXPECT_EQ(v->Erros(), "") << k.mexer;
        EXPECT_EQ(Contagens(), (std::vector<int>{0, 0, 0, k.primeira, 0, 0})) << k.mexer;
        EXPECT_EQ(Coluna("SELECT DISTINCT SUBSTRING(FONRO FROM 1 FOR 1) FROM FONRO ORDER BY 1"), k.grupos) << k.mexer;
        // 2019 has no rows and no groups. Going on would divide by a group count of zero.
        if (!k.primeira) continue;
        // ROWS 1 takes the size of one first-digit group, which must be an equal share of the
        // total.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONRO GROUP BY SUBSTRING(FONRO FROM 1 FOR 1) ROWS 1"),
                  k.primeira / static_cast<int>(k.grupos.size()))
            << k.mexer;
        Executa("UPDATE FONRO SET DESCRICAO = 'mexida'");
        const std::string chaves = Chaves("FONRO");
        Blocos(*v);
        // The same keys before and after, so the rows of 2021 to 2024 are updated in place.
        EXPECT_EQ(Chaves("FONRO"), chaves) << k.mexer;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONRO WHERE DESCRICAO IS DISTINCT FROM 'mexida'"), k.segunda) << k.mexer;
    }
    // 2026 (the texts as the first run wrote them, the second having written nothing): the group-9
    // FUNDEB rows, the salary-education transfer without a prefix, the closing blanks kept.
    Executa("DELETE FROM FONRO");
    // The year is still 2026, the last of the loop, and the table was emptied to get the original
    // texts back.
    Blocos(*Cria());
    for (const char* codigo : {"95401071", "95401072"})
        EXPECT_EQ(Valor(std::string("SELECT DESCRICAO FROM FONRO WHERE FONRO = '") + codigo + "'")
                      .rfind("Recursos Condicionados - Transferências do FUNDEB", 0),
                  0u)
            << codigo;
    // DISTINCT folds the three rows into one text, so the groups 1, 2 and 9 share it with no
    // prefix to tell them apart.
    EXPECT_EQ(Coluna("SELECT DISTINCT DESCRICAO FROM FONRO WHERE FONRO IN ('15500000', '25500000', '95500000')"),
              (std::vector<std::string>{"Transferência do Salário-Educação"}));
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '27540000'"),
              "Exercícios Anteriores - Recursos de Operações de Crédito ");
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '96693120'"),
              "Recursos Condicionados - Transferências da União decorrentes de emendas parlamentares de bancada");
    EXPECT_EQ(Valor("SELECT FIRST 1 FONRO || ' ' || DESCRICAO FROM FONRO ORDER BY PK_FONRO DESC"),
              "98981401 Recursos Condicionados - Transferências da União para ações emergenciais destinadas ao setor "
              "cultural");
    // The 2020 layout's order and its last row.
    Executa("DELETE FROM FONRO");
    Cliente("SE", "2020");
    Blocos(*Cria());
    // The last row of this layout ends with a full stop, whereas the text for 96693120 in 2026 has
    // none.
    EXPECT_EQ(Valor("SELECT FIRST 1 FONRO || ' ' || DESCRICAO FROM FONRO ORDER BY PK_FONRO DESC"),
              "29903120 Exercícios Anteriores - Transferências da União decorrentes de emendas parlamentares de bancada.");
    // Conta reads a key here and not a count. The lower key belongs to the earlier row, so
    // 13909919 was written before 13903120 although its code is higher.
    EXPECT_LT(Conta("SELECT PK_FONRO FROM FONRO WHERE FONRO = '13909919'"),
              Conta("SELECT PK_FONRO FROM FONRO WHERE FONRO = '13903120'"));
}

TEST_F(CargaEstados, SEMarkerAndFailure) {
    // 2025 with 15401071 present: nothing written.
    Cliente("SE", "2025");
    // The marker of 2025; with this one row in the table none of that year's rows may be added.
    Executa("INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900001, 0, '15401071', 'marca')");
    Blocos(*Cria());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONRO"), 1);

    // A year that is no number and a table that cannot be read: the block's own message, shown, nothing
    // written, and the run goes on (no exception leaves the block).
    const std::string m = "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SAGRES ";
    Cliente("SE", "20X2");
    {
        // The block limits v and c to this part, so both are gone before the next client is set
        // up.
        auto v = Cria();
        TCargaTabelas c(*v);
        // CargaSE handles the unreadable year itself, where CargaAL throws for the same value.
        EXPECT_NO_THROW(CargaSE(c));
        // Compared in full, because the text after ERRO: comes from the conversion of the year and
        // not from the database.
        EXPECT_EQ(notas_.erros, (std::vector<std::string>{m + "20X2! \r\rERRO:'20X2' is not a valid integer value"}));
    }
    notas_.erros.clear();
    Cliente("SE", "2022");
    // The divisor is the length of the code less 8. The row 15401071 left from above has eight
    // characters, so 8 - 8 = 0 and reading it fails, while a three-character code would give 1 /
    // (3 - 8) and read normally.
    Executa("ALTER TABLE FONRO ADD ILEGIVEL COMPUTED BY (1 / (CHAR_LENGTH(FONRO) - 8))");
    auto v = Cria();
    Blocos(*v);
    ASSERT_EQ(notas_.erros.size(), 1u);
    EXPECT_EQ(notas_.erros[0].rfind(m + "2022! \r\rERRO:", 0), 0u) << notas_.erros[0];
    // Nothing was written or changed: the only row is the one put in at the start of the test.
    EXPECT_EQ(Coluna("SELECT DESCRICAO FROM FONRO"), (std::vector<std::string>{"marca"}));
}

// --- BA ---------------------------------------------------------------------------------------------

TEST_F(CargaEstados, BAByYearAndOnASecondRun) {
    // segunda has row counts after the second run, not the number of rewritten rows as in the
    // tests for RN, RR, PB and PI. Whether details were rewritten is told by detalhesReescritos.
    struct Caso {
        const char* mexer;
        std::vector<int> primeira, segunda;  // the rows after one run and after two
        std::string detalhesReescritos;      // a second run writes the details again ("s") or not
    };
    // The counts are the same after both runs in each case, so no run adds a row twice. 2020 and
    // 2021 store a single source code; the indicators, groups and details appear from 2023.
    const Caso casos[] = {
        {"2019", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, "n"},
        {"2020", {0, 0, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, "n"},
        {"2021", {0, 0, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, "n"},
        {"2023", {3, 86, 1, 28, 0, 0}, {3, 86, 1, 28, 0, 0}, "s"},
        {"2026", {3, 93, 1, 30, 0, 0}, {3, 93, 1, 30, 0, 0}, "s"},
    };
    for (const Caso& k : casos) {
        // The two VIN tables are left out because BA does not write to them.
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
        Cliente("BA", k.mexer);
        auto v = Cria();
        Blocos(*v);
        EXPECT_EQ(v->Erros(), "") << k.mexer;
        EXPECT_EQ(Contagens(), k.primeira) << k.mexer;
        // Spoils the texts of all four tables; the checks below then show that only the details in
        // FONRO are written again.
        Executa("UPDATE FONGRUPO SET FONGRUPODESC = 'mexida'");
        Executa("UPDATE FONRO SET DESCRICAO = 'mexida'");
        Executa("UPDATE FONINDUSO SET DESCRICAO = 'mexida'");
        Executa("UPDATE FONCODIGO SET FONCODIGODESC = 'mexida'");
        Blocos(*v);
        EXPECT_EQ(Contagens(), k.segunda) << k.mexer;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO WHERE FONGRUPODESC <> 'mexida'"), 0) << k.mexer;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONINDUSO WHERE DESCRICAO <> 'mexida'"), 0) << k.mexer;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGODESC <> 'mexida'"), 0) << k.mexer;
        // Index 3 is FONRO. Years without details are skipped, because an empty table has no row
        // saying 'mexida' and would pass for rewritten.
        if (k.primeira[3]) {
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONRO WHERE DESCRICAO = 'mexida'") == 0 ? "s" : "n",
                      k.detalhesReescritos)
                << k.mexer;
        }
    }
    // 2026's rows, as the court's table writes them.
    for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
    Blocos(*Cria());
    EXPECT_EQ(Valor("SELECT FIRST 1 FONGRUPO FROM FONGRUPO ORDER BY PK_FONGRUPO DESC"), "899");
    EXPECT_EQ(Valor("SELECT FONTIPO FROM FONGRUPO WHERE FONGRUPO = '500'"), "<nulo>");
    // TIPO P and VINCULADO N, followed by the description with no separator.
    EXPECT_EQ(Valor("SELECT TIPO || VINCULADO || FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '55'"),
              "PNTRANSFERÊNCIA ESPECIAL DA UNIÃO - EMENDAS");
    // The position counts in the order of writing, as the keys grow with each new row.
    EXPECT_EQ(Valor("SELECT FONRO FROM FONRO ORDER BY PK_FONRO ROWS 28 TO 28"), "3140");  // after 3120
}

TEST_F(CargaEstados, BAPresenceTests) {
    // 2024 on the 2023 sets: 704 present, 546 missing, so the 89 groups; the details without 7000 again.
    Cliente("BA", "2023");
    // Leaves the 86 groups of 2023 in the tables, so the run for 2024 starts from a database in
    // use.
    Blocos(*Cria());
    Cliente("BA", "2024");
    Executa("UPDATE FONGRUPO SET FONGRUPODESC = 'mexida'");
    Blocos(*Cria());
    // The 86 groups were found again and three were added.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO"), 89);
    // Group 721 has its text back after being overwritten, so the set was written as a whole and
    // not just the missing groups. The two blanks after "Lei" belong to the text.
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '721'"),
              "Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei  nº 13.885/2019");
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '605'"),
              "Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para "
              "profissionais da enfermagem.");

    // A detail 7000 in 2024 and an indicator 9 without 1: neither set is written.
    for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
    // Each of these rows is the only one in its table, so a count of 1 after the run shows that
    // the set was skipped.
    Executa("INSERT INTO FONRO (PK_FONRO, DB, FONRO) VALUES (900001, 0, '7000')");
    Executa("INSERT INTO FONINDUSO (PK_FONINDUSO, DB, FONINDUSO) VALUES (900001, 0, '9')");
    auto v = Cria();
    Rastro r;
    Blocos(*v);
    // One indicator and one detail, the rows put in by hand; the 89 groups and the single source
    // code come from the run.
    EXPECT_EQ(Contagens(), (std::vector<int>{1, 89, 1, 1, 0, 0}));
    EXPECT_FALSE(TCargaTabelas(*v).CDSAUX().IsOpen());
    // The presence queries as the court's table reads them, each in the partition (none here).
    const auto c = Consultas(r, "FONRO");
    // The exact query with its closing blank. It has no DB condition, as this installation is not
    // partitioned; the partition test below asks for one.
    EXPECT_NE(std::find(c.begin(), c.end(), "SELECT * FROM FONRO WHERE FONRO = '7000' "), c.end());

    // The details' marker by year: 7000 up to 2024, 3030 from 2025.
    struct Caso {
        const char* ano;
        // One row is enough, because it is either the marker of the year or that of another year.
        const char* marcador;  // the one FONRO row before the run
        int detalhes;          // FONRO rows after it
    } casos[] = {{"2024", "3030", 29}, {"2025", "7000", 31}, {"2025", "3030", 1}};
    // 3030 does not stop 2024 and 7000 does not stop 2025, so the details are written beside the
    // row put in. For 2025 with 3030 the table keeps its one row.
    for (const Caso& k : casos) {
        Executa("DELETE FROM FONRO");
        Executa(std::string("INSERT INTO FONRO (PK_FONRO, DB, FONRO) VALUES (900001, 0, '") + k.marcador + "')");
        Cliente("BA", k.ano);
        Blocos(*Cria());
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONRO"), k.detalhes) << k.ano << " " << k.marcador;
    }
}

TEST_F(CargaEstados, BAStaysInThePartition) {
    // The third argument makes the installation partitioned, and rows are then told apart by DB.
    Cliente("BA", "2026", true);
    // The rows in partition 1 have codes that the block also looks for or writes. Found by
    // mistake, they would stop a set or be overwritten.
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (900001, 1, '605')");
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (900002, 1, '704')");
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (900003, 1, '546')");
    Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (900001, 1, '55')");
    Executa("INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900001, 1, '0', 'outra')");
    auto v = Cria(0);
    // Declared outside the block, so the collected statements remain after the trace has ended.
    std::vector<std::string> consultas;
    {
        Rastro r;
        Blocos(*v);
        // Sorted by table name; the loop over the four tables gathers the reads of all the steps
        // into one list.
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"})
            for (const std::string& s : Consultas(r, t)) consultas.push_back(s);
    }
    EXPECT_EQ(v->Erros(), "");
    // The same numbers as for 2026 without partitions: 93 groups, 1 source code and 30 details.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO WHERE DB = 0"), 93);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONCODIGO WHERE DB = 0"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONRO WHERE DB = 0"), 30);
    // The row of partition 1 keeps its text, although the run works on the same table.
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE PK_FONRO = 900001"), "outra");
    EXPECT_EQ(consultas.size(), 7u);  // presence tests and whole tables of the four steps
    // Each read has to be limited to partition 0; a single one without the condition could take
    // rows of another partition for its own.
    for (const std::string& s : consultas) EXPECT_NE(s.find("DB = 0 "), std::string::npos) << s;
}

TEST_F(CargaEstados, BARefusedDetailsAreUndoneAndCountedOnce) {
    Cliente("BA", "2023");
    // The database now refuses codes of four or more characters. Of the 28 details of 2023 only
    // one is shorter, so 27 are refused and one row is left.
    Executa("ALTER TABLE FONRO ADD CONSTRAINT FONRO_CURTO CHECK (CHAR_LENGTH(FONRO) < 4)");
    auto v = Cria();
    v->ATUALIZA_FONTES();
    // The details the database refuses are undone one by one and reported once; the rest of the set
    // and the sets before it stay.
    EXPECT_EQ(Contagens(), (std::vector<int>{3, 86, 1, 1, 0, 0}));
    // The refusals are gathered into one message with their number, 28 - 1 = 27; the reason given
    // by the database follows and is not compared.
    EXPECT_EQ(v->Erros().rfind("Erro :27 registro(s) de FONRO recusado(s) pelo banco de dados: ", 0), 0u) << v->Erros();
    // Refused rows must not leave the shared query open for the next step either.
    EXPECT_FALSE(TCargaTabelas(*v).CDSAUX().IsOpen());
}

}  // namespace
}  // namespace qvor::rules
