// The SQL script splitter and runner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/db/Script.h"
#include "support/TestInstallation.h"

using namespace qvor::db;

TEST(Script, SplitsOnTerminatorOutsideQuotesAndComments) {
    const char* text =
        "-- a comment; with a semicolon\n"
        "CREATE TABLE A (X VARCHAR(10));\n"
        "INSERT INTO A VALUES ('a;b');  /* ; inside */ INSERT INTO A VALUES ('it''s');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS BEGIN INSERT INTO A VALUES ('x'); END^\n"
        "SET TERM ; ^\n"
        "COMMIT;";
    auto s = SplitScript(text);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].sql, "CREATE TABLE A (X VARCHAR(10))");
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[1].sql, "INSERT INTO A VALUES ('a;b')");
    EXPECT_EQ(s[2].sql, "INSERT INTO A VALUES ('it''s')");
    EXPECT_EQ(s[3].sql, "CREATE PROCEDURE P AS BEGIN INSERT INTO A VALUES ('x'); END");
    EXPECT_EQ(s[3].line, 5);
    EXPECT_EQ(s[4].sql, "COMMIT");
}

TEST(Script, RunsProceduresAndNamesTheFailingLine) {
    qvor::test::TestInstallation inst;
    Connection& c = inst.Fiscal();
    RunScript(c,
              "CREATE TABLE T_SCRIPT (ID INTEGER, NOME VARCHAR(20));\n"
              "SET TERM !! ;\n"
              "CREATE PROCEDURE P_SCRIPT (N VARCHAR(20)) AS BEGIN INSERT INTO T_SCRIPT VALUES (1, :N); END!!\n"
              "SET TERM ; !!\n"
              "EXECUTE PROCEDURE P_SCRIPT('São Paulo');\n",
              "teste.sql");
    Query q(c);
    q.SetSQL("SELECT NOME FROM T_SCRIPT");
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "São Paulo");

    auto file = inst.Root() / "falha.sql";
    std::ofstream(file) << "INSERT INTO T_SCRIPT VALUES (2, 'ok');\n\nINSERT INTO NAO_EXISTE VALUES (1);\n";
    try {
        RunScriptFile(c, file);
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Kind(), DbErrorKind::Script);
        EXPECT_NE(std::string(e.what()).find("falha.sql:3"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("NAO_EXISTE"), std::string::npos) << e.what();
    }
}

TEST(Script, FoldersGiveOneListInFileNameOrderAndRefuseANameInTwoFolders) {
    char modelo[] = "/tmp/qvor-scripts-XXXXXX";
    ASSERT_NE(mkdtemp(modelo), nullptr);
    const std::filesystem::path raiz = modelo, comum = raiz / "comum", propria = raiz / "propria";
    std::filesystem::create_directories(comum);
    std::filesystem::create_directories(propria);
    for (const char* n : {"000_a.sql", "990_c.SQL", "leia.txt"}) std::ofstream(comum / n) << "--\n";
    for (const char* n : {"010_b.sql", "999_d.sql"}) std::ofstream(propria / n) << "--\n";

    std::vector<std::string> nomes;
    for (const auto& f : ScriptFiles(std::vector<std::filesystem::path>{propria, comum}))
        nomes.push_back(f.parent_path().filename().string() + "/" + f.filename().string());
    EXPECT_EQ(nomes, (std::vector<std::string>{"comum/000_a.sql", "propria/010_b.sql", "comum/990_c.SQL",
                                               "propria/999_d.sql"}));
    EXPECT_EQ(ScriptFiles(propria).size(), 2u);

    std::ofstream(propria / "000_a.sql") << "--\n";
    try {
        ScriptFiles(std::vector<std::filesystem::path>{comum, propria});
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Kind(), DbErrorKind::Script);
        EXPECT_NE(std::string(e.what()).find("000_a.sql"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(raiz);
}

// Text columns as long as their documents: a new installation has them, and the script widens an
// installation made by an earlier version keeping its rows.
TEST(Script, DocumentColumnsWidenedOnNewAndEarlierInstallations) {
    qvor::test::TestInstallation inst;
    auto comprimento = [](Connection& c) {
        Query q(c);
        q.SetSQL("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                 "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'VINCODIGO' AND RF.RDB$FIELD_NAME = 'VINCODIGONOME'");
        q.Open();
        return q.FieldAt(0).AsInteger();
    };
    EXPECT_EQ(comprimento(inst.Fiscal()), 250);
    const std::string nome(180, 'N');
    inst.Fiscal().ExecuteImmediate("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES "
                                   "(NULL, 0, '110', '000', '" + nome + "')");

    auto p = inst.Params(inst.Root() / "anterior.fdb");
    Connection antiga(p);
    antiga.CreateDatabase();
    antiga.ExecuteImmediate("CREATE TABLE VINCODIGO (PK_VINCODIGO BIGINT NOT NULL PRIMARY KEY, VINCODIGONOME VARCHAR(100))");
    antiga.ExecuteImmediate("INSERT INTO VINCODIGO VALUES (1, 'APLICAÇÃO ANTIGA')");
    const auto script = std::filesystem::path(QVOR_DB_SCRIPTS_DIR) / "fiscal" / "760_colunas_documentos.sql";
    for (int vez = 0; vez < 2; ++vez) RunScriptFile(antiga, script);  // a second run changes nothing
    EXPECT_EQ(comprimento(antiga), 250);
    Query q(antiga);
    q.SetSQL("SELECT VINCODIGONOME FROM VINCODIGO WHERE PK_VINCODIGO = 1");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsString(), "APLICAÇÃO ANTIGA");
    q.Close();
    antiga.DropDatabase();
}

// The bid number of the bid register is an INTEGER as in its peer tables: a new installation has it, and
// the script turns the text column of an installation made by an earlier version into one, keeping every
// row (what is no bid number stays in NUMLIC_ANTERIOR) and the index; a bid is still found by its number
// given as text.
TEST(Script, BidNumberAnIntegerOnNewAndEarlierInstallations) {
    auto tipo = [](Connection& c, const std::string& coluna) {
        Query q(c);
        q.SetSQL("SELECT F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                 "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'CADLIC' AND RF.RDB$FIELD_NAME = '" + coluna + "'");
        q.Open();
        return q.Eof() ? -1 : q.FieldAt(0).AsInteger();
    };
    constexpr int kInteger = 8, kVarchar = 37;
    qvor::test::TestInstallation inst;
    EXPECT_EQ(tipo(inst.Fiscal(), "NUMLIC"), kInteger);
    EXPECT_EQ(tipo(inst.Fiscal(), "NUMLIC_ANTERIOR"), -1);

    auto p = inst.Params(inst.Root() / "anterior.fdb");
    Connection antiga(p);
    antiga.CreateDatabase();
    antiga.ExecuteImmediate("CREATE TABLE CADLIC (PK_CADLIC BIGINT NOT NULL PRIMARY KEY, PROCLIC VARCHAR(20), EMPRESA "
                            "INTEGER, NUMLIC VARCHAR(20))");
    antiga.ExecuteImmediate("CREATE INDEX IX_CADLIC_NUMLIC ON CADLIC (NUMLIC)");
    struct Linha {
        const char* numlic;  // as stored by the earlier version (nullptr: null)
        std::string numero, anterior;
    };
    const Linha linhas[] = {{"5", "5", "-"},          {" 12 ", "12", "-"},          {"007", "7", "-"},
                            {"12/2026", "-", "12/2026"}, {"9999999999", "-", "9999999999"}, {"-3", "-", "-3"},
                            {nullptr, "-", "-"},       {"", "-", ""}};
    int pk = 0;
    for (const Linha& l : linhas) {
        const std::string k = std::to_string(++pk);
        antiga.ExecuteImmediate("INSERT INTO CADLIC VALUES (" + k + ", 'P" + k + "', 1, " +
                                (l.numlic ? "'" + std::string(l.numlic) + "'" : std::string("NULL")) + ")");
    }
    EXPECT_EQ(tipo(antiga, "NUMLIC"), kVarchar);
    const auto pasta = std::filesystem::path(QVOR_DB_SCRIPTS_DIR) / "fiscal";
    for (int vez = 0; vez < 2; ++vez) {  // a second run changes nothing
        RunScriptFile(antiga, pasta / "725_numero_licitacao.sql");
        RunScriptFile(antiga, pasta / "745_murave_fase4_lotes_indices.sql");
    }
    EXPECT_EQ(tipo(antiga, "NUMLIC"), kInteger);
    Query q(antiga);
    q.SetSQL("SELECT PROCLIC, NUMLIC, NUMLIC_ANTERIOR FROM CADLIC ORDER BY PK_CADLIC");
    q.Open();
    pk = 0;
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.numlic ? l.numlic : "null");
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.FieldAt(0).AsString(), "P" + std::to_string(++pk));
        EXPECT_EQ(q.FieldAt(1).IsNull() ? std::string("-") : q.FieldAt(1).AsString(), l.numero);
        EXPECT_EQ(q.FieldAt(2).IsNull() ? std::string("-") : q.FieldAt(2).AsString(), l.anterior);
        q.Next();
    }
    q.Close();
    // the index is there again, and a reader giving the number as text finds its bid
    q.SetSQL("SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'IX_CADLIC_NUMLIC' AND RDB$FIELD_NAME = 'NUMLIC'");
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsInteger(), 1);
    q.Close();
    q.SetSQL("SELECT PROCLIC FROM CADLIC WHERE NUMLIC = :NUMLIC");
    q.ParamByName("NUMLIC").SetString("12");
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldAt(0).AsString(), "P2");
    q.Close();
    q.SetSQL("SELECT PROCLIC FROM CADLIC WHERE NUMLIC = '7'");
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldAt(0).AsString(), "P3");
    q.Close();
    antiga.DropDatabase();
}
