// Database tests of the client record, the program defaults, the transaction executor and the base
// data module, each on a fresh installation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DataModules/UCadCli.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/UInterceptadores.h"
#include "DataModules/UQVORCommit.h"
#include "DataModules/UdmBase.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "support/ConsultaTeste.h"
#include "support/RastroInstrucoes.h"
#include "support/TestInstallation.h"

using namespace qvor;
using datamodules::TCadCli;
using datamodules::TQueryPrograma;

namespace {

std::string Texto(db::Connection& c, const std::string& sql) { return test::PrimeiroValor(c, sql); }

// The table name goes straight into the statement, so it must be a plain identifier. COUNT(*)
// gives one row even for an empty table, so stoi has a number to read.
int Contagem(db::Connection& c, const std::string& tabela) {
    return std::stoi(Texto(c, "SELECT COUNT(*) FROM " + tabela));
}

// Googletest builds a new fixture object for each test, so every test gets its own installation
// and starts with the two small tables, the second already holding key 1 for the duplicate-key
// cases.
class BaseDados : public ::testing::Test {
protected:
    void SetUp() override {
        con = &inst.Fiscal();
        con->ExecuteImmediate("CREATE TABLE TESTE_COMMIT (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
        con->ExecuteImmediate("CREATE TABLE TESTE_COMMIT2 (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
        con->ExecuteImmediate("INSERT INTO TESTE_COMMIT2 (ID, NOME) VALUES (1, 'existente')");
    }
    // The options and the main client are shared by the whole process. They are put back here even
    // when an ASSERT or FAIL leaves a test early, so the next test does not inherit them or a
    // pointer to a client object that is gone.
    void TearDown() override {
        datamodules::DefinirOpcoesPrograma(datamodules::TOpcoesPrograma{});
        datamodules::DefinirCadCliPrincipal(nullptr);
    }
    // Two clients in one database: partitions 0 and 3.
    void DuasParticoes(int nroScript) {
        // The script number decides whether the client object works with partitions: the tests get
        // them with 15344 and 15345, and none with 15343.
        con->ExecuteImmediate("UPDATE VERSAO SET NROSCRIPT = " + std::to_string(nroScript));
        // Existing client rows go first, so that partitions 0 and 3 are the only ones with a
        // client. The two rows differ in name, city, company and both flags, which makes a read
        // from the wrong partition visible.
        con->ExecuteImmediate("DELETE FROM CADCLI");
        con->ExecuteImmediate(
            "INSERT INTO CADCLI (DB, EST, MEXER, CGC, CLNT1, CID, ENDERE, EMPRESA, PCASP, ORDCRE) "
            "VALUES (0, 'SP', '2026', '11.111.111/0001-11', 'PREFEITURA ZERO', 'ZEROPOLIS', 'RUA A', 1, 'S', 'N')");
        con->ExecuteImmediate(
            "INSERT INTO CADCLI (DB, EST, MEXER, CGC, CLNT1, CID, ENDERE, EMPRESA, PCASP, ORDCRE) "
            "VALUES (3, 'SP', '2026', '33.333.333/0001-33', 'CAMARA TRES', 'TRESOPOLIS', 'RUA C', 2, 'N', 'S')");
    }

    test::TestInstallation inst;
    // Points to the connection that inst hands out in SetUp; the fixture does not own it.
    db::Connection* con = nullptr;
};

}  // namespace

TEST_F(BaseDados, PartitionThreeReadsItsOwnRow) {
    DuasParticoes(15344);
    TCadCli cad(*con, 3);
    EXPECT_TRUE(cad.EstruturaDB());
    EXPECT_EQ(cad.NROSCRIPT(), 15344);
    EXPECT_EQ(cad.DB(), 3);
    EXPECT_EQ(cad.CLNT1(), "CAMARA TRES");
    EXPECT_EQ(cad.CNPJ(), "33.333.333/0001-33");
    EXPECT_EQ(cad.Exercicio(), "2026");
    EXPECT_TRUE(cad.GeraOrdemCreditoAutomatico());
    EXPECT_FALSE(cad.PCASP());
    EXPECT_EQ(cad.Empresa(), "2");
    // Company 2 exists in both partitions, with type 9 in partition 0 and type 5 in partition 3,
    // so the answer "5" shows that the partition takes part in the search.
    con->ExecuteImmediate("INSERT INTO TABEMPRESA (DB, EMPRESA, NOME, TIPO) VALUES (0, 2, 'OUTRA', 9)");
    con->ExecuteImmediate("INSERT INTO TABEMPRESA (DB, EMPRESA, NOME, TIPO) VALUES (3, 2, 'CAMARA', 5)");
    EXPECT_EQ(cad.EmpresaTipo(), "5");
    // The exact blanks matter, as the text is pasted into statements: two before the conjunction
    // and one at the end. A blank alias drops the "CADCLI." prefix, and without a conjunction only
    // the bare condition remains.
    EXPECT_EQ(cad.FiltraDB("CADCLI", "WHERE"), "  WHERE CADCLI.DB = 3 ");
    EXPECT_EQ(cad.FiltraDB("  ", "AND"), "  AND DB = 3 ");
    EXPECT_EQ(cad.FiltraDB(), " DB = 3 ");
    // The partition is also kept in a Firebird session variable of this connection, where SQL can
    // read it; it has to follow each change of partition, as the check for "0" further down
    // confirms.
    EXPECT_EQ(Texto(*con, "SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') FROM RDB$DATABASE"), "3");

    // The row is changed behind the object's back, so the old name below can only come from what
    // the object already holds.
    con->ExecuteImmediate("UPDATE CADCLI SET CLNT1 = 'CAMARA ALTERADA' WHERE DB = 3");
    cad.refreshConnection(3);  // the same partition: the row is not read again
    EXPECT_EQ(cad.CLNT1(), "CAMARA TRES");

    cad.refreshConnection(0);  // partition 0 is a partition too
    EXPECT_EQ(cad.CLNT1(), "PREFEITURA ZERO");
    EXPECT_EQ(cad.Empresa(), "1");
    EXPECT_EQ(cad.FiltraDB("A", "where"), "  where A.DB = 0 ");
    EXPECT_EQ(Texto(*con, "SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') FROM RDB$DATABASE"), "0");
    // An alias becomes part of the SQL text, so one that is not a plain name is refused with an
    // exception instead of being written into the condition.
    EXPECT_THROW(cad.FiltraDB("A; DELETE", "AND"), std::invalid_argument);
    cad.refreshConnection(5);  // a partition without a client row
    EXPECT_EQ(cad.CLNT1(), "");
    // With no row to read, the fiscal year falls back to "0" while the other texts become empty;
    // nothing of partition 0 may linger from before.
    EXPECT_EQ(cad.Exercicio(), "0");
    EXPECT_EQ(cad.Empresa(), "");
}

TEST_F(BaseDados, GuaranteedColumnsAreLookedForOnceAPartitionChangesOnTheSameDatabase) {
    DuasParticoes(15345);
    // The trace has to exist before the first client object, because the column search it counts
    // already runs while that object is built.
    test::RastroInstrucoes rodados;
    TCadCli cad(*con, 3);
    cad.refreshConnection(0);
    EXPECT_EQ(cad.CLNT1(), "PREFEITURA ZERO");  // the other partition's row is read
    // Still one search after the move from partition 3 to 0: changing partition reads the client
    // row again but not the catalogue.
    EXPECT_EQ(rodados.Com({"RDB$RELATION_FIELDS"}), 1);
    TCadCli outro(*con, 0);  // another object looks for itself
    EXPECT_EQ(rodados.Com({"RDB$RELATION_FIELDS"}), 2);
}

TEST_F(BaseDados, WithoutPartitionStructureThereIsNoCondition) {
    // One below the number used elsewhere, which is the last value without partition structure.
    // The requested partition 3 is then ignored and DB() answers -1.
    DuasParticoes(15343);
    TCadCli cad(*con, 3);
    EXPECT_FALSE(cad.EstruturaDB());
    EXPECT_EQ(cad.DB(), -1);
    EXPECT_EQ(cad.FiltraDB("CADCLI", "WHERE"), "");
    EXPECT_EQ(cad.FiltraDB("  ", "AND"), "");
    EXPECT_EQ(cad.LeiLOAInicial(), "");  // the statement stays valid without a condition
}

TEST_F(BaseDados, ColumnUpgradeAndFieldAccess) {
    DuasParticoes(15344);
    con->ExecuteImmediate("ALTER TABLE CADCLI DROP CIDADE_IBGE");
    // The connection is closed and reopened after the column is dropped, so the client object
    // meets the reduced table on a new attachment. The Connection object stays the same, so con
    // remains valid.
    con->Close();
    con->Open();
    TCadCli cad(*con, 3);
    // Building the object is enough to bring the column back; no other method has been called yet.
    EXPECT_EQ(Texto(*con, "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADCLI' AND "
                          "RDB$FIELD_NAME = 'CIDADE_IBGE'"),
              "1");
    {  // a second object on the same database finds the column present and adds nothing
        TCadCli segundo(*con, 0);
        EXPECT_EQ(segundo.CLNT1(), "PREFEITURA ZERO");
        EXPECT_EQ(Texto(*con, "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADCLI' AND "
                              "RDB$FIELD_NAME = 'CIDADE_IBGE'"),
                  "1");
    }
    EXPECT_EQ(cad.GetCampo("CLNT1"), "CAMARA TRES");
    try {
        cad.GetCampo("NAO_EXISTE");
        // Reached only if nothing was thrown. FAIL records the failure and returns from the test,
        // so the catch below does not swallow it.
        FAIL();
    } catch (const datamodules::ErroCampoCadCli& e) {
        EXPECT_STREQ(e.what(),
                     "Campo: NAO_EXISTE não encontrado na tabela cadcli.\r\n"
                     "Por favor atualizar o sistema ou entra em contato com o nosso suporte");
    }
    // The field name is found whatever its case, and the apostrophe would end the literal early if
    // the value were pasted into the statement.
    cad.SetCampo("clnt1", "CÂMARA D'OESTE");  // the value travels bound
    EXPECT_EQ(cad.GetCampo("CLNT1"), "CÂMARA D'OESTE");
    // The write touches only the object's own partition; partition 0 keeps its name.
    EXPECT_EQ(Texto(*con, "SELECT CLNT1 FROM CADCLI WHERE DB = 0"), "PREFEITURA ZERO");
    // A field name cannot be bound like a value, so text that is not a column of the table gets
    // the same error as an unknown field.
    EXPECT_THROW(cad.SetCampo("CLNT1 = 'x', CID", "y"), datamodules::ErroCampoCadCli);
    EXPECT_TRUE(cad.Implantado());  // no budget state written: implanted
    // The date is given with dots and comes back with slashes.
    cad.SetTRAVA("31.01.2026");
    EXPECT_EQ(cad.TRAVA(), "31/01/2026");
    // New objects read the stored row, so these two lines show that the date reached the database,
    // and only for partition 3.
    EXPECT_EQ(TCadCli(*con, 3).TRAVA(), "31/01/2026");
    EXPECT_EQ(TCadCli(*con, 0).TRAVA(), "");
    // An empty text is stored as NULL, which COALESCE turns into 'nulo' here; an empty string in
    // the column would come back as "".
    cad.SetCampo("CID", "");
    EXPECT_EQ(Texto(*con, "SELECT COALESCE(CID, 'nulo') FROM CADCLI WHERE DB = 3"), "nulo");
}

// Each value of the client record comes from its own column; a flag is set only by "S".
TEST_F(BaseDados, EachClientValueFromItsOwnColumn) {
    DuasParticoes(15344);
    // SEMXML and CARREGA_XML get opposite values, and the update of partition 0 below swaps them,
    // so a getter reading its neighbour's column would fail in at least one of the two partitions.
    con->ExecuteImmediate(
        "UPDATE CADCLI SET SEMXML = 'S', CARREGA_XML = 'N', CONTROLE_RESERVA = 's', CICLO_PPA = 2022, "
        "CIDADE_IBGE = '3550308', PCASP = 'N', ORDCRE = 'S' WHERE DB = 3");
    TCadCli cad(*con, 3);
    EXPECT_EQ(cad.Estado(), "SP");
    EXPECT_EQ(cad.CIDADE(), "TRESOPOLIS");
    EXPECT_EQ(cad.ENDERECO(), "RUA C");
    EXPECT_EQ(cad.Cidade_IBGE(), "3550308");
    EXPECT_EQ(cad.CICLO_PPA(), 2022);
    EXPECT_TRUE(cad.SEMXML());
    EXPECT_FALSE(cad.CARREGAXML());
    EXPECT_FALSE(cad.CONTROLE_RESERVA());  // "s" is not "S"
    con->ExecuteImmediate("UPDATE CADCLI SET SEMXML = 'N', CARREGA_XML = 'S', CONTROLE_RESERVA = 'S' WHERE DB = 0");
    cad.refreshConnection(0);
    EXPECT_FALSE(cad.SEMXML());
    EXPECT_TRUE(cad.CARREGAXML());
    EXPECT_TRUE(cad.CONTROLE_RESERVA());
}

// The upgrade adds each guaranteed column a database lacks, with its type.
TEST_F(BaseDados, TheUpgradeAddsEachMissingColumnWithItsType) {
    DuasParticoes(15344);
    const std::pair<const char*, const char*> colunas[] = {
        {"CONTROLE_RESERVA", "VARCHAR(1)"}, {"SEMXML", "VARCHAR(1)"},      {"CICLO_PPA", "INTEGER"},
        {"CIDADE_IBGE", "VARCHAR(7)"},      {"CARREGA_XML", "VARCHAR(1)"}, {"CLNT1", "VARCHAR(80)"},
        {"CID", "VARCHAR(30)"},             {"PCASP", "VARCHAR(1)"}};
    // Dropping the columns also discards their contents, so this test looks only at the types that
    // come back, not at the client's values.
    for (const auto& [coluna, tipo] : colunas) con->ExecuteImmediate(std::string("ALTER TABLE CADCLI DROP ") + coluna);
    con->ExecuteImmediate("ALTER TABLE TABEMPRESA DROP TIPO");
    con->Close();
    con->Open();
    TCadCli cad(*con, 3);
    // Reads a column's type from Firebird's catalogue, where type code 8 is INTEGER and 37 is
    // VARCHAR. The length is counted in characters, not bytes, so it matches the declared size
    // under a multi-byte character set as well.
    auto tipoDe = [&](const std::string& tabela, const std::string& coluna) {
        return Texto(*con,
                     "SELECT CASE F.RDB$FIELD_TYPE WHEN 8 THEN 'INTEGER' WHEN 37 THEN 'VARCHAR(' || F.RDB$CHARACTER_LENGTH || ')' "
                     "ELSE 'OUTRO' END FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                     "WHERE RF.RDB$RELATION_NAME = '" + tabela + "' AND RF.RDB$FIELD_NAME = '" + coluna + "'");
    };
    for (const auto& [coluna, tipo] : colunas) EXPECT_EQ(tipoDe("CADCLI", coluna), tipo) << coluna;
    EXPECT_EQ(tipoDe("TABEMPRESA", "TIPO"), "INTEGER");
}

TEST_F(BaseDados, ParametersPerModuleAndEntity) {
    DuasParticoes(15344);
    // The per-company rows refer to CONFIG_QVOR through FK_CONFIG_QVOR, so they are removed before
    // the rows they point to.
    con->ExecuteImmediate("DELETE FROM CONFIG_QVOR_EMPRESA");
    con->ExecuteImmediate("DELETE FROM CONFIG_QVOR");
    con->ExecuteImmediate(
        "INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, MODULO, PARAMETRO, VALOR, PARAMETROPOR, DB) VALUES (1, 'MURAVE', 'PASTA', ' tres ', 'E', 3)");
    con->ExecuteImmediate(
        "INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, MODULO, PARAMETRO, VALOR, PARAMETROPOR, DB) VALUES (2, 'MURAVE', 'PASTA', 'zero', 'E', 0)");
    con->ExecuteImmediate(
        "INSERT INTO CONFIG_QVOR_EMPRESA (PK_CONFIG_QVOR_EMPRESA, FK_CONFIG_QVOR, EMPRESA, VALOR, DB) VALUES (1, 1, 7, ' sete ', 3)");
    TCadCli cad(*con, 3);
    // No source for the current company is set yet, so the general value of partition 3 answers,
    // with ' tres ' trimmed to "tres".
    EXPECT_EQ(cad.RETORNA_PARAMETRO("MURAVE", "PASTA"), "tres");
    EXPECT_EQ(cad.RETORNA_PARAMETRO("MURAVE", "OUTRO"), "");
    std::string empresa = "7";
    // The function is asked again at each call and sees the variable by reference, so changing
    // empresa is enough to switch company.
    cad.SetFonteEmpresaAtual([&] { return empresa; });
    EXPECT_EQ(cad.RETORNA_PARAMETRO("MURAVE", "PASTA"), "sete");
    // Company 8 has no row of its own, so the answer falls back to the general value instead of
    // becoming empty.
    empresa = "8";
    EXPECT_EQ(cad.RETORNA_PARAMETRO("MURAVE", "PASTA"), "tres");
}

TEST_F(BaseDados, InitialLawsOfThePlans) {
    DuasParticoes(15344);
    con->ExecuteImmediate("DELETE FROM AUTORCAM");
    con->ExecuteImmediate("INSERT INTO AUTORCAM (PK_AUTORCAM, LEI, TIPOLEI, DTVIG, DB) VALUES (1, 'LDO 10/2025', 'LDO', '2026-01-01', 3)");
    con->ExecuteImmediate("INSERT INTO AUTORCAM (PK_AUTORCAM, LEI, TIPOLEI, DTVIG, DB) VALUES (2, 'LOA 11/2025', 'LOA', '2026-01-01', 3)");
    // Same law type and date as row 2 but in partition 0; it must not be the one found for
    // partition 3.
    con->ExecuteImmediate("INSERT INTO AUTORCAM (PK_AUTORCAM, LEI, TIPOLEI, DTVIG, DB) VALUES (3, 'LOA ZERO', 'LOA', '2026-01-01', 0)");
    TCadCli cad(*con, 3);
    EXPECT_EQ(cad.LeiLDOInicial(), "LDO 10/2025");
    EXPECT_EQ(cad.LeiLOAInicial(), "LOA 11/2025");
    EXPECT_EQ(cad.PKLeiLDOInicial(), "1");
    // No PPA law was inserted, and a missing law gives an empty text rather than an error.
    EXPECT_EQ(cad.LeiPPAInicial(), "");
}

TEST_F(BaseDados, ExecutarSqlIsAllOrNothing) {
    auto commit = datamodules::TQVORCommit::New();
    // The first statement succeeds, the blank one is passed over, and the third repeats key 1. The
    // failure therefore comes after a row has already been written inside the transaction.
    const std::vector<std::string> comErro = {"INSERT INTO TESTE_COMMIT (ID, NOME) VALUES (1, 'um')", "   ",
                                              "INSERT INTO TESTE_COMMIT (ID, NOME) VALUES (1, 'repetido')"};
    try {
        commit->ExecutarSql(*con, comErro, false);
        FAIL();
    } catch (const db::FbError& e) {
        EXPECT_EQ(e.Code(), db::kGdsUniqueKeyViolation);
        EXPECT_NE(std::string(e.what()).find("TESTE_COMMIT"), std::string::npos) << e.what();
    }
    // Zero rows shows that the first insert was undone together with the failing one.
    EXPECT_EQ(Contagem(*con, "TESTE_COMMIT"), 0);
    // With the last argument true the same failure is answered with false instead of an exception;
    // the rollback is the same.
    EXPECT_FALSE(commit->ExecutarSql(*con, comErro, true));
    EXPECT_EQ(Contagem(*con, "TESTE_COMMIT"), 0);

    EXPECT_TRUE(commit->ExecutarSql(
        *con, {"INSERT INTO TESTE_COMMIT (ID, NOME) VALUES (1, 'um')", "", "INSERT INTO TESTE_COMMIT (ID, NOME) VALUES (2, 'dois')"},
        false));
    EXPECT_EQ(Contagem(*con, "TESTE_COMMIT"), 2);

    try {  // an unknown column: Firebird's own message reaches the caller, nothing is written
        // Key 3 is inserted before the second statement fails, so the count staying at 2 shows it
        // was taken back.
        commit->ExecutarSql(*con, {"INSERT INTO TESTE_COMMIT (ID) VALUES (3)", "UPDATE TESTE_COMMIT SET NAO_EXISTE = 1"}, false);
        FAIL();
    } catch (const db::FbError& e) {
        EXPECT_NE(std::string(e.what()).find("NAO_EXISTE"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Contagem(*con, "TESTE_COMMIT"), 2);
}

TEST_F(BaseDados, SalvarQueryWritesAllOrNothing) {
    auto commit = datamodules::TQVORCommit::New();
    // The names matter: the error text checked below starts with the name of the query that
    // failed.
    TQueryPrograma q1(*con, "q1"), q2(*con, "q2");
    q1.SetSQL("SELECT * FROM TESTE_COMMIT");
    q2.SetSQL("SELECT * FROM TESTE_COMMIT2");
    // Prepares one round: both queries are reopened and each gets a new row. Post only keeps the
    // row pending in the query, so the clash on key 1 does not show until SalvarQuery applies it
    // to the database.
    auto preparar = [&] {
        q1.Close();
        q2.Close();
        q1.Open();
        q2.Open();
        q1.Append();
        q1.FieldByName("ID").SetInteger(10);
        q1.FieldByName("NOME").SetString("novo");
        q1.Post();
        q2.Append();
        q2.FieldByName("ID").SetInteger(1);  // the key of the existing row
        q2.FieldByName("NOME").SetString("duplicado");
        q2.Post();
    };
    preparar();
    try {
        commit->SalvarQuery({&q1, &q2}, false);
        FAIL();
    } catch (const std::exception& e) {
        const std::string texto = e.what();
        // rfind with position 0 tests only the start of the text, so this demands the prefix. The
        // failure belongs to q2, although q1 was listed first and had nothing wrong.
        EXPECT_EQ(texto.rfind("q2(1) - ApplyUpdates: Erro: ", 0), 0u) << texto;
        EXPECT_NE(texto.find("violation of PRIMARY or UNIQUE KEY"), std::string::npos) << texto;
    }
    // The row of q1 was valid but shares the transaction with q2, so it is not kept either.
    EXPECT_EQ(Contagem(*con, "TESTE_COMMIT"), 0);
    EXPECT_EQ(Contagem(*con, "TESTE_COMMIT2"), 1);
    // A failed save also empties the pending changes of both queries. The rows have to be entered
    // again, which is why preparar() runs before each new attempt.
    EXPECT_FALSE(q1.UpdatesPending());
    EXPECT_FALSE(q2.UpdatesPending());

    preparar();
    EXPECT_FALSE(commit->SalvarQuery({&q1, &q2}, true));
    EXPECT_EQ(Contagem(*con, "TESTE_COMMIT"), 0);

    preparar();
    // Cancelling removes the clashing row of q2, so only key 10 of q1 is left to save.
    q2.CancelUpdates();
    EXPECT_TRUE(commit->SalvarQuery({&q1, &q2}, false));
    EXPECT_EQ(Contagem(*con, "TESTE_COMMIT"), 1);
    EXPECT_FALSE(q1.UpdatesPending());
    EXPECT_TRUE(commit->SalvarQuery({&q1, &q2}, false));  // nothing pending: an empty transaction
}

// A query's key and partition columns are not required of the user, unless development mode is on without
// "ignorapk"; a new row gets them from the program's rule either way, so its post is accepted.
TEST_F(BaseDados, KeyAndPartitionColumnsAreNotRequiredOfTheUser) {
    // Both the PK_ column and DB are NOT NULL in the database, so whether they are required in the
    // query depends on the program's options alone; NOME is nullable and serves as the contrast.
    con->ExecuteImmediate("CREATE TABLE CONTRATO_TESTE (PK_CONTRATO INTEGER NOT NULL PRIMARY KEY, DB INTEGER NOT NULL, NOME VARCHAR(40))");
    struct Caso {
        datamodules::TOpcoesPrograma opcoes;
        bool requeridas;
    } casos[] = {{{false, false}, false}, {{true, false}, true}, {{true, true}, false}};
    for (const auto& c : casos) {
        // The options are set before the query is created and opened, so each case sees its own
        // setting.
        datamodules::DefinirOpcoesPrograma(c.opcoes);
        TQueryPrograma q(*con, "cdsContrato");
        q.SetSQL("SELECT * FROM CONTRATO_TESTE");
        q.Open();
        EXPECT_EQ(q.FieldByName("PK_CONTRATO").Required(), c.requeridas);
        EXPECT_EQ(q.FieldByName("DB").Required(), c.requeridas);
        EXPECT_FALSE(q.FieldByName("NOME").Required());
        q.Append();
        // The new row already has a negative key and a partition before the user types anything,
        // even though this test registers no main client.
        EXPECT_LT(q.FieldByName("PK_CONTRATO").AsInt64(), 0);
        EXPECT_FALSE(q.FieldByName("DB").IsNull());
        q.FieldByName("NOME").SetString("contrato");
        EXPECT_NO_THROW(q.Post());
        EXPECT_TRUE(q.UpdatesPending());
    }
    datamodules::DefinirOpcoesPrograma(datamodules::TOpcoesPrograma{});
}

TEST_F(BaseDados, ProgramTableLoadsWithThePartitionParameter) {
    DuasParticoes(15344);
    TCadCli cad(*con, 3);
    // Only a pointer is registered, so cad must live until it is withdrawn at the end of the test;
    // cad is destroyed before TearDown runs.
    datamodules::DefinirCadCliPrincipal(&cad);
    EXPECT_EQ(datamodules::FiltraDBPadrao("C", "AND"), "  AND C.DB = 3 ");
    TQueryPrograma provedor(*con, "sqlCliente");
    provedor.SetSQL("SELECT DB, CLNT1 FROM CADCLI WHERE DB = :DB");
    provedor.ParamByName("DB").SetInteger(0);  // replaced by the current partition
    datamodules::TMemTablePrograma cds("cdsCliente");
    cds.SetProvedor(&provedor);
    cds.Open();
    // ASSERT stops the test here if the table came back empty, before a field is read from a
    // missing row.
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("CLNT1").AsString(), "CAMARA TRES");
    cds.Close();
    // a value the screen gives the parameter as the table opens gives way to the current partition too
    cds.SetBeforeOpen([&](db::Dataset&) { provedor.ParamByName("DB").SetInteger(0); });
    // The current partition has to be put in after the before-open handler has run. Put in
    // earlier, it would be overwritten by the handler's 0, and PREFEITURA ZERO would be loaded.
    cds.Open();
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("CLNT1").AsString(), "CAMARA TRES");
    datamodules::DefinirCadCliPrincipal(nullptr);
    // Without a main client there is no partition to filter by, so the condition is empty.
    EXPECT_EQ(datamodules::FiltraDBPadrao("C", "AND"), "");
}

// The table's name reaches the key procedure trimmed and in upper case, whatever the procedure does with it:
// here one that knows the name only as written in the catalogue.
TEST_F(BaseDados, BaseModuleKeyAsksForTheTableInUpperCase) {
    // This version of the procedure answers -5 for any spelling other than 'CADCLI', so a name
    // passed on with its blanks or in lower case fails the check for a positive key.
    con->ExecuteImmediate("ALTER PROCEDURE GEN_PK (TABELA VARCHAR(63), QTD INTEGER) RETURNS (ID BIGINT) AS BEGIN "
                          "ID = IIF(TABELA = 'CADCLI', GEN_ID(GEN_CADCLI, 1), -5); SUSPEND; END");
    datamodules::TdmBase dm(con);
    const int64_t chave = dm.Gerar_PGE("  cadcli ");
    EXPECT_GT(chave, 0);
    // GEN_ID with step 0 reads the generator without advancing it. Equality shows that the key
    // came from this generator and that no further number was taken.
    EXPECT_EQ(Texto(*con, "SELECT GEN_ID(GEN_CADCLI, 0) FROM RDB$DATABASE"), std::to_string(chave));
}

TEST_F(BaseDados, BaseModuleKeysAndSave) {
    class TdmTeste : public datamodules::TdmBase {
    public:
        // The base part is built before cdsItens, so the registration waits for the constructor's
        // body, when the member exists. The query starts without a connection and is opened only
        // after being registered.
        explicit TdmTeste(db::Connection* c) : TdmBase(c), cdsItens(nullptr, "cdsItens") { RegistrarQuery(cdsItens); }
        TQueryPrograma cdsItens;
    };
    TdmTeste dm(con);
    const int64_t chave = dm.Gerar_PGE("  cadcli ");
    EXPECT_GT(chave, 0);
    EXPECT_EQ(Texto(*con, "SELECT GEN_ID(GEN_CADCLI, 0) FROM RDB$DATABASE"), std::to_string(chave));
    dm.cdsItens.SetSQL("SELECT * FROM TESTE_COMMIT2");
    dm.cdsItens.Open();
    dm.cdsItens.Append();
    dm.cdsItens.FieldByName("ID").SetInteger(1);  // violates the key
    dm.cdsItens.Post();
    // Key 1 is already in the table, so applying the posted row fails; the module passes the error
    // on and leaves the query closed.
    EXPECT_THROW(dm._Salvar({"cdsItens"}), std::exception);
    EXPECT_FALSE(dm.cdsItens.IsOpen());
    EXPECT_EQ(Contagem(*con, "TESTE_COMMIT2"), 1);

    // The query needs a new Open after the failed save but keeps its SQL text, and the rejected
    // row does not come back with it.
    dm.cdsItens.Open();
    dm.cdsItens.Append();
    dm.cdsItens.FieldByName("ID").SetInteger(2);
    dm.cdsItens.Post();
    db::MemTable resultado("resultado");
    // Registered names are matched without regard to case. The result table receives the query's
    // rows, here the existing one and the one just saved.
    dm._Salvar({"CDSITENS"}, &resultado);
    EXPECT_EQ(Contagem(*con, "TESTE_COMMIT2"), 2);
    EXPECT_EQ(resultado.RecordCount(), 2);
    // A name that was never registered is an error, not a save silently skipped.
    EXPECT_THROW(dm._Salvar({"naoExiste"}), std::invalid_argument);
}

// A derived module's registered query is its own member, destroyed (without closing hooks) before the
// base part: the base part closes only its own queries and never touches the destroyed one.
TEST_F(BaseDados, BaseModuleClosesOnlyItsOwnQueries) {
    // Declared outside the inner block because the close handlers still write to it while the
    // module is being destroyed.
    std::vector<std::string> fechadas;
    {
        class TdmTeste : public datamodules::TdmBase {
        public:
            TdmTeste(db::Connection* c, std::vector<std::string>& f) : TdmBase(c), cdsItens(nullptr, "cdsItens") {
                RegistrarQuery(cdsItens);
                // The same handler goes on both queries, so a close of either one would leave its
                // name in the list.
                auto anota = [&f](db::Dataset& d) { f.push_back(d.Name()); };
                cdsItens.SetBeforeClose(anota);
                sqlAux.SetBeforeClose(anota);
            }
            TQueryPrograma cdsItens;
        };
        TdmTeste dm(con, fechadas);
        dm.cdsItens.SetSQL("SELECT * FROM TESTE_COMMIT2");
        dm.cdsItens.Open();
        dm.sqlAux.SetSQL("SELECT * FROM TESTE_COMMIT2");
        // Both queries are left open on purpose, so the destructors at the end of the block have
        // something to close.
        dm.sqlAux.Open();
    }
    EXPECT_EQ(fechadas, std::vector<std::string>{"sqlAux"});
}

TEST_F(BaseDados, DatabaseTestAndBadPaths) {
    const std::filesystem::path pasta = test::MakeTempFolder("qvor-caminhos-");
    const std::string raiz = inst.RootText();
    auto caminhos = [&](const std::string& cbd) {
        // The temporary stream is closed at the end of this statement, so the settings are on disk
        // before TCaminhos is built. Each call replaces the previous file.
        std::ofstream(pasta / "QVOR.INI") << "[QVOR]\nAno=2026\nSO_Servidor=LINUX\nCaminho_Base_Dados=" << cbd << "\n";
        datamodules::ContextoCaminhos ctx = datamodules::ContextoDoProcesso({}, false);
        // The program's path lies in the temporary folder, beside the QVOR.INI just written; the
        // executable itself is never created.
        ctx.caminhoExecutavel = (pasta / "murave8_2026").string();
        ctx.instalaTelaExcecao = nullptr;
        return datamodules::TCaminhos(ctx);
    };
    auto certo = caminhos(raiz);
    EXPECT_TRUE(certo.TestaConexaoBase("QVOR2026.FDB", "D"));
    // A failed connection test is answered with false and not with an exception, whether the file
    // or, as below, the whole folder is missing.
    EXPECT_FALSE(certo.TestaConexaoBase("QVOR2030.FDB", "D"));  // missing file
    auto errado = caminhos("/nao/existe/");
    EXPECT_FALSE(errado.TestaConexaoBase("QVOR2026.FDB", "D"));

    db::ConnectionParams p = inst.Params(inst.FiscalPath());
    // Everything but the file path comes from the working fiscal database, so the missing file is
    // what makes the opening fail.
    p.database = (pasta / "QVOR2030.FDB").string();
    db::Connection faltando(p);
    try {
        faltando.Open();
        FAIL();
    } catch (const db::FbError& e) {
        EXPECT_NE(e.Code(), 0);
        // Opened directly, the connection throws, and its message has to name the file so that a
        // user can tell which database was not found.
        EXPECT_NE(std::string(e.what()).find("QVOR2030.FDB"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(pasta);
}
