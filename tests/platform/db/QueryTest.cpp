// Queries: parameters, typed fields, text, cached updates.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/db/Estatisticas.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

using namespace qvor::db;
using qvor::test::TestInstallation;

namespace {

class QueryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto o = qvor::test::DefaultInstallationOptions();
        o.previousYear = false;
        o.fiscalSql.push_back(R"(
CREATE TABLE TIPOS (
  ID INTEGER NOT NULL PRIMARY KEY, PEQ SMALLINT, GRANDE BIGINT, NOME VARCHAR(40), SIGLA CHAR(4),
  VALOR NUMERIC(15,2), TAXA NUMERIC(9,4), PERC DOUBLE PRECISION, DIA DATE, MOMENTO TIMESTAMP, HORA TIME,
  ATIVO BOOLEAN, TEXTO BLOB SUB_TYPE TEXT, DADOS BLOB SUB_TYPE 0, BYTES VARCHAR(300));
INSERT INTO TIPOS VALUES (1, -7, 9000000000000, 'Conceição', 'AB', 1234.56, 0.1234, 2.5, '2026-01-31',
  '2026-03-05 13:45:30', '08:30:00', TRUE, 'texto longo ção', NULL, NULL);
INSERT INTO TIPOS (ID) VALUES (2);
CREATE TABLE ITENS (PK_ITENS BIGINT NOT NULL PRIMARY KEY, DB INTEGER, NOME VARCHAR(40) NOT NULL,
  VALOR NUMERIC(15,2), CODIGO INTEGER, CONSTRAINT UQ_ITENS_CODIGO UNIQUE (CODIGO));
CREATE SEQUENCE GEN_ITENS;
SET TERM ^ ;
CREATE TRIGGER TPK_ITENS FOR ITENS BEFORE INSERT AS BEGIN
  IF (NEW.PK_ITENS IS NULL OR NEW.PK_ITENS < 0) THEN NEW.PK_ITENS = GEN_ID(GEN_ITENS, 1); END^
CREATE PROCEDURE GRAVA_ITEM (NOME VARCHAR(40)) RETURNS (PK BIGINT) AS BEGIN
  INSERT INTO ITENS (PK_ITENS, NOME) VALUES (-1, :NOME) RETURNING PK_ITENS INTO :PK; SUSPEND; END^
SET TERM ; ^
CREATE TABLE LARGAS (ID INTEGER NOT NULL PRIMARY KEY, CHAVE VARCHAR(60), NOME VARCHAR(250), OBS VARCHAR(250),
  SIGLA CHAR(6), CURTO VARCHAR(3), U8 VARCHAR(30) CHARACTER SET UTF8, VALOR NUMERIC(15,2),
  CONSTRAINT CK_LARGAS_OBS CHECK (OBS IS NULL OR OBS <> 'proibido'));
SET TERM ^ ;
CREATE TRIGGER TCH_LARGAS FOR LARGAS BEFORE INSERT AS BEGIN
  IF (NEW.CHAVE IS NULL AND NEW.ID > 4) THEN NEW.CHAVE = 'chave ' || NEW.ID; END^
SET TERM ; ^
)");
        inst_ = new TestInstallation(o);
    }
    static void TearDownTestSuite() {
        delete inst_;
        inst_ = nullptr;
    }
    void SetUp() override { inst_->Fiscal().ExecuteImmediate("DELETE FROM ITENS"); }
    Connection& C() { return inst_->Fiscal(); }
    int64_t Count(const std::string& sql) {
        Query q(C());
        q.SetSQL(sql);
        q.Open();
        return q.FieldAt(0).AsInt64();
    }
    static TestInstallation* inst_;
};

TestInstallation* QueryTest::inst_ = nullptr;

// The statement trace collected: the statements, and the ends of transactions apart.
struct Coleta final : IRastreioInstrucoes {
    std::vector<InstrucaoRastreada> lista;
    std::vector<InstrucaoRastreada::FimTransacao> fins;
    bool blobs = false;
    bool GuardaBlobs() const override { return blobs; }
    void Instrucao(InstrucaoRastreada&& i) override {
        if (i.fim != InstrucaoRastreada::FimTransacao::Nenhum)
            fins.push_back(i.fim);
        else
            lista.push_back(std::move(i));
    }
};

}  // namespace

TEST_F(QueryTest, TypedFieldsAndNulls) {
    Query q(C(), "QrTipos");
    q.SetSQL("SELECT * FROM TIPOS ORDER BY ID");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("PEQ").AsInteger(), -7);
    EXPECT_EQ(q.FieldByName("GRANDE").AsInt64(), 9000000000000);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Conceição");
    EXPECT_EQ(q.FieldByName("SIGLA").AsString(), "AB  ");  // CHAR keeps its blanks without "Trim Char"
    EXPECT_EQ(q.FieldByName("VALOR").AsDecimal(), Decimal::Parse("1234.56"));
    EXPECT_EQ(q.FieldByName("VALOR").AsString(), "1234.56");
    EXPECT_EQ(q.FieldByName("TAXA").AsDecimal().ToString(), "0.1234");
    EXPECT_DOUBLE_EQ(q.FieldByName("PERC").AsFloat(), 2.5);
    EXPECT_EQ(q.FieldByName("DIA").AsDate(), EncodeDate(2026, 1, 31));
    EXPECT_EQ(q.FieldByName("DIA").AsString(), "31/01/2026");
    EXPECT_DOUBLE_EQ(q.FieldByName("MOMENTO").AsDateTime(), EncodeDateTime(2026, 3, 5, 13, 45, 30));
    EXPECT_EQ(q.FieldByName("HORA").AsString(), "08:30:00");
    EXPECT_TRUE(q.FieldByName("ATIVO").AsBoolean());
    EXPECT_EQ(q.FieldByName("TEXTO").AsString(), "texto longo ção");
    EXPECT_TRUE(q.FieldByName("DADOS").IsNull());

    const FieldDef& valor = q.FieldByName("VALOR").Def();
    EXPECT_EQ(valor.type, FieldType::Decimal);
    EXPECT_EQ(valor.precision, 18);
    EXPECT_EQ(valor.scale, 2);
    EXPECT_EQ(q.FieldByName("NOME").Size(), 40);
    EXPECT_EQ(q.FieldByName("SIGLA").Type(), FieldType::FixedChar);
    EXPECT_EQ(q.FieldByName("TEXTO").Type(), FieldType::Memo);
    EXPECT_TRUE(q.FieldByName("ID").Required());
    EXPECT_FALSE(q.FieldByName("NOME").Required());
    EXPECT_EQ(valor.originTable, "TIPOS");

    q.Next();
    for (const char* f : {"PEQ", "NOME", "VALOR", "DIA", "MOMENTO", "ATIVO", "TEXTO"}) {
        EXPECT_TRUE(q.FieldByName(f).IsNull()) << f;
        EXPECT_EQ(q.FieldByName(f).AsString(), "") << f;
    }
    EXPECT_EQ(q.FieldByName("VALOR").AsDecimal(), Decimal());
    EXPECT_EQ(q.FieldByName("PEQ").AsInteger(), 0);
    EXPECT_FALSE(q.FieldByName("ATIVO").AsBoolean());
    q.Next();
    EXPECT_TRUE(q.Eof());

    Connection trimmed(inst_->Params(inst_->FiscalPath()));
    trimmed.Params().trimChar = true;
    Query t(trimmed);
    t.SetSQL("SELECT SIGLA FROM TIPOS WHERE ID = 1");
    t.Open();
    EXPECT_EQ(t.FieldByName("SIGLA").AsString(), "AB");
    EXPECT_EQ(t.FieldByName("SIGLA").AsBytes(), "AB  ");
}

TEST_F(QueryTest, FieldAndDatasetErrorTexts) {
    Query q(C(), "QrCliente");
    q.SetSQL("SELECT * FROM CADCLI");
    try {
        q.FieldByName("NOMCLI");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.Kind(), DbErrorKind::ClosedDataset);
        EXPECT_STREQ(e.what(), "Cannot perform this operation on a closed dataset");
    }
    q.Open();
    EXPECT_EQ(q.FindField("NOMCLI"), nullptr);
    EXPECT_NE(q.FindField("clnt1"), nullptr);
    try {
        q.FieldByName("NOMCLI");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.Kind(), DbErrorKind::FieldNotFound);
        EXPECT_STREQ(e.what(), "QrCliente: Field 'NOMCLI' not found");
    }
    try {
        q.FieldByName("CLNT1").SetString("x");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.Kind(), DbErrorKind::NotInEditMode);
        EXPECT_STREQ(e.what(), "QrCliente: Dataset not in edit or insert mode");
    }
    EXPECT_THROW(q.ParamByName("X"), DbError);

    Query bad(C(), "QrBad");
    bad.SetSQL("SELECT NOMCLI FROM CADCLI");
    try {
        bad.Open();
        FAIL();
    } catch (const FbError& e) {
        EXPECT_EQ(e.Code(), kGdsDsqlError);
        EXPECT_EQ(e.SqlCode(), -206);
        EXPECT_NE(std::string(e.what()).find("NOMCLI"), std::string::npos);
    }
    EXPECT_FALSE(bad.IsOpen());
}

// Fields are found by name without regard to the case of letters, and only of letters; of two columns of one
// name the first is found, as a search in column order finds it; a query opened again with other columns
// finds only the new ones. Every look-up is checked against that search over the columns.
TEST_F(QueryTest, FieldsFoundByNameAsASearchInColumnOrderFindsThem) {
    Query q(C());
    auto procura = [&q](const std::string& nome) -> Field* {
        for (int i = 0; i < q.FieldCount(); ++i) {
            const std::string& n = q.FieldAt(i).Name();
            bool igual = n.size() == nome.size();
            for (size_t k = 0; igual && k < n.size(); ++k)
                igual = n[k] == nome[k] || (std::isalpha(static_cast<unsigned char>(n[k])) &&
                                            std::toupper(static_cast<unsigned char>(n[k])) ==
                                                std::toupper(static_cast<unsigned char>(nome[k])));
            if (igual) return &q.FieldAt(i);
        }
        return nullptr;
    };
    // 40 columns C0..C39 (more than any first size of the table, so names share slots), a column named twice
    // in two cases, names with digits, underscores and other marks, and "A[" / "A{" (which differ by the bit
    // that tells the case of a letter, but are no letters).
    std::string sql = "SELECT 1 AS VALOR, 2 AS \"valor\", 3 AS VALOR_1, 4 AS \"A[\", 5 AS \"x-y\", 6 AS \"$\"";
    for (int i = 0; i < 40; ++i) sql += ", " + std::to_string(i) + " AS C" + std::to_string(i);
    q.SetSQL(sql + " FROM RDB$DATABASE");
    q.Open();
    ASSERT_EQ(q.FieldCount(), 46);
    const std::vector<std::string> nomes = {"VALOR", "valor", "Valor", "VALOR_1", "valor_1", "VALOR1", "A[", "a[", "A{",
                                            "a{", "x-y", "X-Y", "x_y", "$", "", "C", "C0", "c0", "C1", "C10", "c39", "C40",
                                            "C100", "VALOR ", " VALOR"};
    for (const auto& n : nomes) EXPECT_EQ(q.FindField(n), procura(n)) << "[" << n << "]";
    EXPECT_EQ(q.FindField("valor")->AsInteger(), 1);
    EXPECT_EQ(q.FindField("a{"), nullptr);
    EXPECT_EQ(q.FieldByName("c17").AsInteger(), 17);

    q.Close();
    EXPECT_EQ(q.FindField("VALOR"), nullptr);
    q.SetSQL("SELECT 7 AS OUTRO FROM RDB$DATABASE");
    q.Open();
    for (const auto& n : nomes) EXPECT_EQ(q.FindField(n), nullptr) << "[" << n << "]";
    ASSERT_NE(q.FindField("outro"), nullptr);
    EXPECT_EQ(q.FindField("outro")->AsInteger(), 7);
}

TEST_F(QueryTest, ParametersAreBoundNeverJoinedIntoTheText) {
    Query ins(C(), "QrIns");
    ins.SetSQL("INSERT INTO ITENS (NOME, VALOR, CODIGO, DB) VALUES (:NOME, :VALOR, :COD, :DB)");
    EXPECT_EQ(ins.ParamCount(), 4);
    const std::string nasty = "D'Ávila'); DELETE FROM ITENS; --";
    ins.ParamByName("nome").SetString(nasty);
    ins.ParamByName("VALOR").SetDecimal(Decimal::Parse("10.05"));
    ins.ParamByName("COD").SetString("42");  // text into an integer column: converted by the server
    ins.ParamByName("DB").SetNull();
    ins.ExecSQL();
    EXPECT_EQ(ins.RowsAffected(), 1);

    Query q(C(), "QrSel");
    q.SetSQL(
        "SELECT NOME, VALOR, DB FROM ITENS WHERE NOME = :NOME AND CODIGO = :COD AND ':COD' = ':COD' "
        "-- :COMENTARIO\n AND (:COD > 0 OR NOME LIKE '%' || :NOME || '%') /* :OUTRO */");
    EXPECT_EQ(q.ParamCount(), 2);
    q.ParamByName("NOME").SetString(nasty);
    q.ParamByName("COD").SetInteger(42);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), nasty);
    EXPECT_EQ(q.FieldByName("VALOR").AsString(), "10.05");
    EXPECT_TRUE(q.FieldByName("DB").IsNull());

    // values kept when the text is set again; dates and timestamps bound typed
    q.SetSQL("SELECT COUNT(*) FROM ITENS WHERE NOME = :NOME AND CAST(:D AS DATE) = DATE '2026-01-31'");
    q.ParamByName("D").SetDate(EncodeDate(2026, 1, 31));
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsInteger(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ITENS"), 1);
}

// A text set again gives what setting it on a new query gives (its parameters, in order), the values of the
// parameters kept; switching the parameter check, or another text, reads it again.
TEST_F(QueryTest, TextSetAgainKeepsItsParametersAndValues) {
    C().ExecuteImmediate("INSERT INTO ITENS (PK_ITENS, NOME, CODIGO) VALUES (-31, 'trinta e um', 31)");
    const std::string dois = "SELECT COUNT(*) FROM ITENS WHERE CODIGO = :C OR NOME = :N OR CODIGO = :C";
    const std::string um = "SELECT COUNT(*) FROM ITENS WHERE CODIGO = :C";
    struct Passo {
        const std::string& sql;
        bool verifica;
        std::vector<std::string> nomes;
        bool valoresGuardados;  // the values set before this step are still bound
    } passos[] = {
        {dois, true, {"C", "N"}, false}, {dois, true, {"C", "N"}, true}, {dois, false, {}, false},
        {dois, true, {"C", "N"}, false}, {um, true, {"C"}, true},       {um, true, {"C"}, true},
    };
    Query q(C(), "QrDeNovo");
    for (std::size_t k = 0; k < std::size(passos); ++k) {
        const Passo& p = passos[k];
        SCOPED_TRACE(k);
        q.SetParamCheck(p.verifica);
        q.SetSQL(p.sql);
        Query nova(C());
        nova.SetParamCheck(p.verifica);
        nova.SetSQL(p.sql);
        std::vector<std::string> nomes, daNova;
        for (int i = 0; i < q.ParamCount(); ++i) nomes.push_back(q.ParamAt(i).Name());
        for (int i = 0; i < nova.ParamCount(); ++i) daNova.push_back(nova.ParamAt(i).Name());
        EXPECT_EQ(nomes, p.nomes);
        EXPECT_EQ(nomes, daNova);
        if (!p.verifica) continue;
        EXPECT_EQ(q.ParamByName("C").IsNull(), !p.valoresGuardados);
        if (p.valoresGuardados) {
            q.Open();
            EXPECT_EQ(q.FieldAt(0).AsInteger(), 1);
            q.Close();
        }
        q.ParamByName("C").SetInteger(31);
        if (q.FindParam("N")) q.ParamByName("N").SetString("nenhum");
        q.Open();
        EXPECT_EQ(q.FieldAt(0).AsInteger(), 1);
    }
    C().ExecuteImmediate("DELETE FROM ITENS");
}

// An EXECUTE BLOCK's parameters are the :NAMEs of its input list; in its body a :NAME is one of its own
// variables, and the input list's types, comments and strings hold no parameter.
TEST_F(QueryTest, ExecuteBlockTakesTheParametersOfItsInputListOnly) {
    struct Caso {
        const char* sql;
        std::vector<std::string> nomes;
    } casos[] = {
        {"EXECUTE BLOCK AS DECLARE V INTEGER; BEGIN V = 1; END", {}},
        {"EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN N = 1; SUSPEND; END", {}},
        {"/* :ANTES */ execute  block (a integer = :a, b varchar(10) = :b) as begin end", {"A", "B"}},
        {"EXECUTE -- :X\n BLOCK (A NUMERIC(15, 2) = :P1 /* :COMENTARIO, ')' */, B VARCHAR(5) CHARACTER SET WIN1252 = "
         ":\"P2\", C INTEGER = :P1) RETURNS (R VARCHAR(10)) AS BEGIN R = ':P3' || :B; SUSPEND; END",
         {"P1", "P2"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        Query q(C());
        q.SetSQL(c.sql);
        std::vector<std::string> nomes;
        for (int k = 0; k < q.ParamCount(); ++k) nomes.push_back(q.ParamAt(k).Name());
        EXPECT_EQ(nomes, c.nomes);
        q.Prepare();  // the server takes the text as sent
    }

    // run: the header's values reach the body; a name used twice in the list is one parameter; a column type
    Query bloco(C(), "QrBloco");
    bloco.SetSQL(
        "EXECUTE BLOCK (NOME TYPE OF COLUMN ITENS.NOME = :NOME, VALOR TYPE OF COLUMN ITENS.VALOR = :VALOR, "
        "C1 INTEGER = :COD, C2 INTEGER = :COD) AS DECLARE VARIABLE NOMEBLOCO VARCHAR(40); BEGIN "
        "NOMEBLOCO = :NOME || ':NOME'; "
        "INSERT INTO ITENS (PK_ITENS, NOME, VALOR, CODIGO) VALUES (-1, :NOMEBLOCO, :VALOR, :C1); "
        "INSERT INTO ITENS (PK_ITENS, NOME, VALOR, CODIGO) VALUES (-1, :NOME, :VALOR, :C2 + 1); END");
    ASSERT_EQ(bloco.ParamCount(), 3);
    bloco.ParamByName("NOME").SetString("Conceição");
    bloco.ParamByName("VALOR").SetString("12.34");
    bloco.ParamByName("COD").SetInteger(7);
    bloco.ExecSQL();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ITENS WHERE NOME = 'Conceição:NOME' AND VALOR = 12.34 AND CODIGO = 7"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ITENS WHERE NOME = 'Conceição' AND VALOR = 12.34 AND CODIGO = 8"), 1);
    bloco.ParamByName("NOME").SetNull();  // a null reaches the body as null: NOT NULL refuses the row
    bloco.ParamByName("COD").SetInteger(20);
    EXPECT_THROW(bloco.ExecSQL(), FbError);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ITENS"), 2);

    // rows of a selectable block, its input bound
    Query linhas(C());
    linhas.SetSQL("EXECUTE BLOCK (N INTEGER = :N) RETURNS (K INTEGER) AS BEGIN K = 0; "
                  "WHILE (K < :N) DO BEGIN K = K + 1; SUSPEND; END END");
    linhas.ParamByName("N").SetInteger(3);
    linhas.Open();
    EXPECT_EQ(linhas.RecordCount(), 3);
}

// A number written as text and bound to a numeric parameter gives what the server's own conversion of the
// text gives (or fails as it fails), whatever form the text has.
TEST_F(QueryTest, NumbersBoundAsTextGiveTheServersConversion) {
    const std::vector<std::string> tipos = {"NUMERIC(15,2)", "NUMERIC(9,4)", "INTEGER", "SMALLINT", "BIGINT"};
    const std::vector<std::string> textos = {"1234.5", "-0.07", "12", "007", "1.", "1.234", "1.235", "-1.5", "0.5",
                                             " 12 ", "1E2", "+3", "-", "", ".5", "abc", "1.2.3", "40000",
                                             "99999999999999999999", "123456789012345678", "-9223372036854775808",
                                             "12345678901234.56"};
    for (const std::string& tipo : tipos) {
        Query q(C());
        q.SetSQL("SELECT CAST(:V AS " + tipo + ") AS A FROM RDB$DATABASE");
        Query servidor(C());
        servidor.SetSQL("SELECT CAST(CAST(:T AS VARCHAR(40)) AS " + tipo + ") AS A FROM RDB$DATABASE");
        for (const std::string& t : textos) {
            SCOPED_TRACE(tipo + " <- '" + t + "'");
            q.Close();
            servidor.Close();
            q.ParamByName("V").SetString(t);
            servidor.ParamByName("T").SetString(t);
            std::string nosso, doServidor;
            try {
                servidor.Open();
                doServidor = servidor.FieldAt(0).AsString();
            } catch (const FbError&) {
                doServidor = "(erro)";
            }
            try {
                q.Open();
                nosso = q.FieldAt(0).AsString();
            } catch (const FbError&) {
                nosso = "(erro)";
            }
            EXPECT_EQ(nosso, doServidor);
        }
    }
}

TEST_F(QueryTest, Win1252LettersAndRawBytesRoundTrip) {
    std::string raw;
    for (int b = 1; b < 256; ++b) raw += static_cast<char>(b);
    Query ins(C());
    ins.SetSQL("UPDATE TIPOS SET BYTES = :B, DADOS = :D, NOME = :N WHERE ID = 2");
    ins.ParamByName("B").SetBytes(raw);
    ins.ParamByName("D").SetBytes(std::string("\0\1\2\xff", 4));
    ins.ParamByName("N").SetString("ÁÉÍÓÚ àèìòù ãõ ç ÂÊÔ €");
    ins.ExecSQL();
    Query q(C());
    q.SetSQL("SELECT BYTES, DADOS, NOME, CHAR_LENGTH(BYTES) AS N FROM TIPOS WHERE ID = 2");
    q.Open();
    EXPECT_EQ(q.FieldByName("BYTES").AsBytes(), raw);
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 255);
    EXPECT_EQ(q.FieldByName("DADOS").AsBytes(), std::string("\0\1\2\xff", 4));
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "ÁÉÍÓÚ àèìòù ãõ ç ÂÊÔ €");
    EXPECT_EQ(q.FieldByName("NOME").AsBytes()[0], '\xC1');

    // a character WIN1252 cannot hold is refused before anything is sent
    Query bad(C());
    bad.SetSQL("UPDATE TIPOS SET NOME = :N WHERE ID = 2");
    bad.ParamByName("N").SetString("中");
    EXPECT_THROW(bad.ExecSQL(), DbError);
}

TEST_F(QueryTest, CachedUpdatesKeyViolationWritesNothing) {
    C().ExecuteImmediate("INSERT INTO ITENS (PK_ITENS, NOME, CODIGO) VALUES (100, 'existente', 7)");
    Query q(C(), "q2");
    q.SetSQL("SELECT * FROM ITENS ORDER BY PK_ITENS");
    // key and partition are the database's to fill (as the program's query defaults do)
    q.SetAfterOpen([](Dataset& d) {
        for (int i = 0; i < d.FieldCount(); ++i)
            if (d.FieldAt(i).Name().rfind("PK_", 0) == 0 || d.FieldAt(i).Name() == "DB") d.FieldAt(i).SetRequired(false);
    });
    q.Open();
    EXPECT_FALSE(q.FieldByName("PK_ITENS").Required());
    q.Append();
    q.FieldByName("NOME").SetString("novo");
    q.FieldByName("CODIGO").SetInteger(8);
    q.Post();
    q.Append();
    q.FieldByName("NOME").SetString("repetido");
    q.FieldByName("CODIGO").SetInteger(7);  // unique key of the existing row
    q.Post();
    q.First();
    q.Edit();
    q.FieldByName("NOME").SetString("alterado");
    q.Post();
    EXPECT_EQ(q.ChangeCount(), 3);

    EXPECT_EQ(q.ApplyUpdates(-1), 1);
    ASSERT_EQ(q.UpdateErrors().size(), 1u);
    EXPECT_EQ(q.UpdateErrors()[0].code, kGdsUniqueKeyViolation);
    EXPECT_NE(q.UpdateErrors()[0].message.find("UQ_ITENS_CODIGO"), std::string::npos) << q.UpdateErrors()[0].message;
    q.Last();
    EXPECT_EQ(q.RowError(), q.UpdateErrors()[0].message);
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ITENS"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ITENS WHERE NOME = 'alterado'"), 0);

    // the offending row fixed: everything goes, the new key comes back from the database
    q.Edit();
    q.FieldByName("CODIGO").SetInteger(9);
    q.Post();
    EXPECT_EQ(q.ApplyUpdates(0), 0);
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ITENS"), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ITENS WHERE NOME = 'alterado' AND PK_ITENS = 100"), 1);
    q.Last();
    EXPECT_GT(q.FieldByName("PK_ITENS").AsInt64(), 0);
    int64_t pk = q.FieldByName("PK_ITENS").AsInt64();
    EXPECT_EQ(Count("SELECT CODIGO FROM ITENS WHERE PK_ITENS = " + std::to_string(pk)), 9);

    q.Delete();
    q.First();
    q.Edit();
    q.FieldByName("VALOR").SetString("1,5");
    q.Post();
    EXPECT_EQ(q.ApplyUpdates(), 0);
    q.CommitUpdates();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ITENS"), 2);
    EXPECT_EQ(Count("SELECT VALOR * 100 FROM ITENS WHERE PK_ITENS = 100"), 150);
}

TEST_F(QueryTest, KeyFieldComputedByTheStatementFindsTheRowByItsColumn) {
    C().ExecuteImmediate("INSERT INTO ITENS (PK_ITENS, NOME, CODIGO) VALUES (100, 'um', 7)");
    C().ExecuteImmediate("INSERT INTO ITENS (PK_ITENS, NOME, CODIGO) VALUES (101, 'dois', 8)");
    Query q(C(), "q3");
    q.SetSQL("SELECT COALESCE(I.CODIGO, 0) AS CODIGO, I.NOME, I.VALOR FROM ITENS I ORDER BY 1");
    q.SetCachedUpdates(true);
    q.SetUpdateTable("ITENS");
    q.SetKeyFields({"CODIGO"});
    q.Open();
    q.Last();
    q.Edit();
    q.FieldByName("VALOR").SetString("2.50");
    q.Post();
    EXPECT_EQ(q.ApplyUpdates(-1), 0) << (q.UpdateErrors().empty() ? "" : q.UpdateErrors()[0].message);
    q.CommitUpdates();
    EXPECT_EQ(Count("SELECT VALOR * 100 FROM ITENS WHERE PK_ITENS = 101"), 250);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ITENS WHERE VALOR IS NULL"), 1);
}

TEST_F(QueryTest, CancelUpdatesAndRequiredFields) {
    Query q(C(), "QrItens");
    q.SetSQL("SELECT PK_ITENS, NOME, VALOR FROM ITENS");
    q.Open();
    q.Append();
    q.FieldByName("VALOR").SetDecimal(Decimal::Parse("3"));
    EXPECT_TRUE(q.FieldByName("PK_ITENS").Required());
    q.FieldByName("PK_ITENS").SetRequired(false);
    try {
        q.Post();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.Kind(), DbErrorKind::RequiredField);
        EXPECT_STREQ(e.what(), "Field 'NOME' must have a value");
    }
    EXPECT_EQ(q.State(), DatasetState::Insert);
    q.SetCheckRequired(false);
    q.Post();
    EXPECT_EQ(q.RecordCount(), 1);
    q.CancelUpdates();
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_FALSE(q.UpdatesPending());

    // hooks: new-record defaults and before-post checks
    q.SetCheckRequired(true);
    q.SetOnNewRecord([](Dataset& d) { d.FieldByName("NOME").SetString("padrão"); });
    q.SetBeforePost([](Dataset& d) {
        if (d.FieldByName("VALOR").AsDecimal() < Decimal()) throw DbError(DbErrorKind::RangeError, "negativo");
    });
    q.Append();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "padrão");
    q.FieldByName("VALOR").SetInteger(-1);
    EXPECT_THROW(q.Post(), DbError);
    q.FieldByName("VALOR").SetInteger(1);
    q.Post();
    EXPECT_EQ(q.ApplyUpdates(), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ITENS WHERE NOME = 'padrão'"), 1);
}

TEST_F(QueryTest, CursorAndLocate) {
    for (int i = 1; i <= 5; ++i)
        C().ExecuteImmediate("INSERT INTO ITENS (NOME, CODIGO, VALOR) VALUES ('item " + std::to_string(i) + "', " +
                             std::to_string(i) + ", " + std::to_string(i) + ".5)");
    Query q(C());
    q.SetSQL("SELECT NOME, CODIGO, VALOR FROM ITENS ORDER BY CODIGO");
    q.Open();
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecNo(), 1);
    q.Last();
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 5);
    q.Prior();
    EXPECT_EQ(q.RecNo(), 4);
    EXPECT_TRUE(q.Locate("NOME", std::string("ITEM 2"), {.caseInsensitive = true}));
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_TRUE(q.Locate("VALOR", Decimal::Parse("3.50")));
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 3);
    EXPECT_TRUE(q.Locate("CODIGO", int64_t{4}));
    EXPECT_FALSE(q.Locate("CODIGO", int64_t{99}));
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 4);  // cursor stays
    EXPECT_EQ(std::get<int64_t>(q.ValueAt(5, "CODIGO")), 5);
    EXPECT_EQ(q.Sum("VALOR").ToString(), "17.50");
    q.SetFilter([](Dataset& d) { return d.FieldByName("CODIGO").AsInteger() % 2 == 1; });
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.Sum("CODIGO").ToString(), "9");
}

// Locate by texts on padded and varying columns, with the connection's CHAR columns trimmed or not: the
// first row in the dataset's order whose value reads as the text sought.
TEST_F(QueryTest, LocateByText) {
    struct Caso {
        std::vector<std::string> campos;
        std::vector<Value> valores;
        LocateOptions opcoes;
        int aparado, inteiro;  // the ID found (0: none) with CHAR trimmed, and without
    };
    const std::vector<Caso> casos = {
        {{"NOME"}, {std::string("Conceição")}, {}, 1, 1},
        {{"NOME"}, {std::string("Conceicao")}, {}, 3, 3},
        {{"NOME"}, {std::string("conceicao")}, {}, 0, 0},
        {{"NOME"}, {std::string("conceicao")}, {.caseInsensitive = true}, 3, 3},
        {{"NOME"}, {std::string("Conc")}, {.partialKey = true}, 1, 1},
        {{"NOME"}, {std::string("")}, {}, 5, 5},
        {{"NOME"}, {Value{}}, {}, 2, 2},
        {{"SIGLA"}, {std::string("AB")}, {}, 1, 0},
        {{"SIGLA"}, {std::string("AB  ")}, {}, 0, 1},
        {{"SIGLA"}, {std::string("AB C")}, {}, 3, 3},
        {{"SIGLA"}, {std::string("ÇB")}, {}, 4, 0},
        {{"SIGLA"}, {std::string("ÇB  ")}, {}, 0, 4},
        {{"NOME", "SIGLA"}, {std::string("Conceicao"), std::string("AB C")}, {}, 3, 3},
        {{"NOME", "SIGLA"}, {std::string("Conceicao"), std::string("ÇB")}, {}, 4, 0},
        {{"NOME", "SIGLA"}, {std::string("Conceicao"), std::string("AB")}, {}, 0, 0},
        {{"ID"}, {std::string("3")}, {}, 3, 3},
    };
    for (bool aparado : {true, false}) {
        Connection c(inst_->Params(inst_->FiscalPath()));
        c.Params().trimChar = aparado;
        Query q(c);
        q.SetSQL("SELECT 1 AS ID, CAST('Conceição' AS VARCHAR(40)) AS NOME, CAST('AB' AS CHAR(4)) AS SIGLA "
                 "FROM RDB$DATABASE UNION ALL "
                 "SELECT 2, CAST(NULL AS VARCHAR(40)), CAST(NULL AS CHAR(4)) FROM RDB$DATABASE UNION ALL "
                 "SELECT 3, CAST('Conceicao' AS VARCHAR(40)), CAST('AB C' AS CHAR(4)) FROM RDB$DATABASE UNION ALL "
                 "SELECT 4, CAST('Conceicao' AS VARCHAR(40)), CAST('ÇB' AS CHAR(4)) FROM RDB$DATABASE UNION ALL "
                 "SELECT 5, CAST('' AS VARCHAR(40)), CAST('AB' AS CHAR(4)) FROM RDB$DATABASE ORDER BY 1");
        q.Open();
        for (const Caso& k : casos) {
            q.First();
            const bool achou = q.Locate(k.campos, k.valores, k.opcoes);
            const int esperado = aparado ? k.aparado : k.inteiro;
            EXPECT_EQ(achou ? q.FieldByName("ID").AsInteger() : 0, esperado)
                << k.campos.front() << " " << (aparado ? "trimmed" : "padded") << " case " << (&k - casos.data());
        }
    }
}

TEST_F(QueryTest, WritesAtOnceWithoutCachedUpdatesAndReportsLostRows) {
    Query q(C(), "QrConfig");
    q.SetSQL("SELECT PK_CONFIG_QVOR, MODULO, PARAMETRO, VALOR, DETALHAMENTO FROM CONFIG_QVOR WHERE MODULO = :M");
    q.ParamByName("M").SetString("TESTE");
    q.SetCachedUpdates(false);
    q.SetAfterOpen([](Dataset& d) { d.FieldByName("PK_CONFIG_QVOR").SetRequired(false); });
    q.Open();
    q.Append();
    q.FieldByName("MODULO").SetString("TESTE");
    q.FieldByName("PARAMETRO").SetString("P1");
    q.FieldByName("DETALHAMENTO").SetString(std::string(70000, 'a') + "ção");
    q.Post();
    EXPECT_FALSE(q.UpdatesPending());
    int64_t pk = q.FieldByName("PK_CONFIG_QVOR").AsInt64();
    EXPECT_GT(pk, 0);
    EXPECT_EQ(Count("SELECT CHAR_LENGTH(DETALHAMENTO) FROM CONFIG_QVOR WHERE MODULO = 'TESTE'"), 70003);

    // refused at once: the row stays in insert state with what was typed
    q.Append();
    q.FieldByName("PK_CONFIG_QVOR").SetInteger(pk);
    q.FieldByName("MODULO").SetString("TESTE");
    q.FieldByName("PARAMETRO").SetString("P2");
    try {
        q.Post();
        FAIL();
    } catch (const FbError& e) {
        EXPECT_EQ(e.Code(), kGdsUniqueKeyViolation);
    }
    EXPECT_EQ(q.State(), DatasetState::Insert);
    EXPECT_EQ(q.FieldByName("PARAMETRO").AsString(), "P2");
    q.Cancel();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_FALSE(q.UpdatesPending());

    // a row removed by someone else cannot be updated: the error says so and nothing is written
    C().ExecuteImmediate("DELETE FROM CONFIG_QVOR WHERE MODULO = 'TESTE'");
    q.SetCachedUpdates(true);
    q.Edit();
    q.FieldByName("VALOR").SetString("x");
    q.Post();
    EXPECT_EQ(q.ApplyUpdates(), 1);
    EXPECT_NE(q.UpdateErrors()[0].message.find("updated [0] instead of [1]"), std::string::npos);
    q.CancelUpdates();
    EXPECT_EQ(q.FieldByName("VALOR").AsString(), "");
}

TEST_F(QueryTest, RefusedRowsReachTheUpdateErrorEvent) {
    C().ExecuteImmediate("INSERT INTO ITENS (PK_ITENS, NOME, CODIGO) VALUES (1, 'um', 1)");
    C().ExecuteImmediate("INSERT INTO ITENS (PK_ITENS, NOME, CODIGO) VALUES (2, 'dois', 2)");
    Query q(C(), "q3");
    q.SetSQL("SELECT * FROM ITENS ORDER BY PK_ITENS");
    q.Open();
    struct Visto {
        std::string nome;
        UpdateStatus status;
        bool ativa;
    };
    std::vector<Visto> vistos;
    q.SetOnUpdateError([&](Query& d, const UpdateError& e, UpdateStatus status) {
        EXPECT_FALSE(e.message.empty());
        const bool visivel = status != UpdateStatus::Deleted;
        vistos.push_back({visivel ? d.FieldByName("NOME").AsString() : std::string(), status,
                          C().InTransaction()});
        return status == UpdateStatus::Deleted ? UpdateErrorAction::Cancel : UpdateErrorAction::Skip;
    });
    q.Edit();
    q.FieldByName("NOME").SetString("alterado");
    q.Post();
    q.Last();
    q.Delete();
    C().ExecuteImmediate("DELETE FROM ITENS");  // both rows gone meanwhile: neither write touches a row
    EXPECT_EQ(q.ApplyUpdates(-1), 2);
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[0].nome, "alterado");
    EXPECT_EQ(vistos[0].status, UpdateStatus::Modified);
    EXPECT_EQ(vistos[1].status, UpdateStatus::Deleted);
    EXPECT_FALSE(vistos[0].ativa);  // called once the write's transaction has ended
    EXPECT_EQ(q.ChangeCount(), 1);  // the deletion was undone, the change stays pending
    EXPECT_EQ(q.RecordCount(), 2);

    // rows written at once report through their error, not the event
    vistos.clear();
    Query direta(C(), "q4");
    direta.SetCachedUpdates(false);
    direta.SetSQL("SELECT * FROM ITENS");
    direta.SetOnUpdateError([&](Query&, const UpdateError&, UpdateStatus) {
        vistos.push_back({});
        return UpdateErrorAction::Skip;
    });
    C().ExecuteImmediate("INSERT INTO ITENS (PK_ITENS, NOME, CODIGO) VALUES (3, 'tres', 3)");
    direta.Open();
    direta.Append();
    direta.FieldByName("PK_ITENS").SetInteger(5);
    direta.FieldByName("NOME").SetString("repetido");
    direta.FieldByName("CODIGO").SetInteger(3);
    EXPECT_THROW(direta.Post(), FbError);  // the unique code of the other row
    EXPECT_TRUE(vistos.empty());
}

// The statement trace: every execution with its text as sent, its bound values and its rows, the rows
// written by cached updates and immediate executions included; nothing once the observer is removed.
TEST_F(QueryTest, StatementTraceKeepsTextValuesAndRows) {
    Coleta coleta;
    DefineRastreio(&coleta);
    Query sel(C());
    sel.SetSQL("SELECT ID, NOME FROM TIPOS WHERE ID >= :ID AND NOME = :NOME OR DIA = :DIA OR VALOR = :VALOR OR PEQ = :N");
    sel.ParamByName("ID").SetInteger(1);
    sel.ParamByName("NOME").SetString("Conceição");
    sel.ParamByName("DIA").SetDate(EncodeDate(2026, 1, 31));
    sel.ParamByName("VALOR").SetDecimal(Decimal::Parse("-0.05"));
    sel.ParamByName("N").SetNull();
    sel.Open();
    Query ins(C());
    ins.SetSQL("SELECT * FROM ITENS WHERE 1 = 0");
    ins.Open();
    ins.Append();
    ins.FieldByName("PK_ITENS").SetInteger(-1);
    ins.FieldByName("NOME").SetString("A");
    ins.Post();
    ASSERT_EQ(ins.ApplyUpdates(), 0);
    C().ExecuteImmediate("DELETE FROM ITENS");
    DefineRastreio(nullptr);
    sel.Close();
    sel.Open();

    // the select and the empty select first; then, among the layer's own catalogue reads, the savepoint, the
    // row, its release and the delete, in that order; nothing after the observer is removed
    ASSERT_GE(coleta.lista.size(), 6u);
    const auto& s = coleta.lista[0];
    EXPECT_EQ(s.sql, "SELECT ID, NOME FROM TIPOS WHERE ID >= ? AND NOME = ? OR DIA = ? OR VALOR = ? OR PEQ = ?");
    EXPECT_TRUE(s.cursor);
    EXPECT_EQ(s.linhas, 1u);
    EXPECT_EQ(s.base, C().Params().database);
    const auto v = ValoresRastreados(s);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0], "1");
    EXPECT_EQ(v[1], C().ToWire("Conceição"));
    EXPECT_EQ(v[2], "2026-01-31");
    EXPECT_EQ(v[3], "-0.05");
    EXPECT_EQ(v[4], "NULL");
    EXPECT_EQ(coleta.lista[1].sql, "SELECT * FROM ITENS WHERE 1 = 0");
    EXPECT_EQ(coleta.lista[1].linhas, 0u);
    const auto n = coleta.lista.size();
    EXPECT_EQ(coleta.lista[n - 4].sql, "SAVEPOINT QVOR_APPLY_UPDATES");
    EXPECT_EQ(coleta.lista[n - 3].sql.rfind("INSERT INTO", 0), 0u) << coleta.lista[n - 3].sql;
    EXPECT_FALSE(coleta.lista[n - 3].cursor);
    EXPECT_EQ(ValoresRastreados(coleta.lista[n - 3]), (std::vector<std::string>{"-1", "A"}));
    EXPECT_EQ(coleta.lista[n - 2].sql, "RELEASE SAVEPOINT QVOR_APPLY_UPDATES");
    EXPECT_EQ(coleta.lista[n - 1].sql, "DELETE FROM ITENS");
    EXPECT_TRUE(coleta.lista[n - 1].campos.empty());
    // the statements that started their own transaction ended it, committed
    ASSERT_FALSE(coleta.fins.empty());
    for (const auto f : coleta.fins) EXPECT_EQ(f, InstrucaoRastreada::FimTransacao::Commit);
}

// Rows applied one at a time through the same statement are each traced with their own values and the
// same description of the statement's input (what a replay binds them with), inserts and updates alike.
TEST_F(QueryTest, StatementTraceOfRowsAppliedOneAtATime) {
    Coleta coleta;
    DefineRastreio(&coleta);
    Query q(C(), "QrUmAUm");
    q.SetSQL("SELECT * FROM ITENS WHERE 1 = 0");
    q.Open();
    const std::vector<std::pair<int, std::string>> linhas{{-11, "um"}, {-12, "dois"}, {-13, "Conceição"}};
    std::vector<int64_t> gravadas;  // the keys read back
    for (const auto& [chave, nome] : linhas) {
        q.Append();
        q.FieldByName("PK_ITENS").SetInteger(chave);
        q.FieldByName("NOME").SetString(nome);
        q.Post();
        ASSERT_EQ(q.ApplyUpdates(), 0);
        q.CommitUpdates();
        gravadas.push_back(q.FieldByName("PK_ITENS").AsInt64());
    }
    for (const auto& [chave, nome] : linhas) {
        ASSERT_TRUE(q.Locate("NOME", Value(nome)));
        q.Edit();
        q.FieldByName("NOME").SetString(nome + "!");
        q.Post();
        ASSERT_EQ(q.ApplyUpdates(), 0);
        q.CommitUpdates();
    }
    DefineRastreio(nullptr);
    C().ExecuteImmediate("DELETE FROM ITENS");
    for (const char* comeco : {"INSERT INTO", "UPDATE"}) {
        SCOPED_TRACE(comeco);
        std::vector<const InstrucaoRastreada*> vistas;
        for (const auto& i : coleta.lista)
            if (i.sql.rfind(comeco, 0) == 0) vistas.push_back(&i);
        ASSERT_EQ(vistas.size(), linhas.size());
        const bool insere = std::string(comeco) == "INSERT INTO";
        for (std::size_t k = 0; k < linhas.size(); ++k) {
            const InstrucaoRastreada& i = *vistas[k];
            EXPECT_EQ(i.sql, vistas[0]->sql);
            ASSERT_EQ(i.campos.size(), 2u);
            for (std::size_t c = 0; c < i.campos.size(); ++c) {
                EXPECT_EQ(i.campos[c].tipo, vistas[0]->campos[c].tipo);
                EXPECT_EQ(i.campos[c].tamanho, vistas[0]->campos[c].tamanho);
                EXPECT_EQ(i.campos[c].deslocamento, vistas[0]->campos[c].deslocamento);
                EXPECT_EQ(i.campos[c].deslocamentoNulo, vistas[0]->campos[c].deslocamentoNulo);
            }
            const std::string nome = C().ToWire(linhas[k].second);
            EXPECT_EQ(ValoresRastreados(i), insere ? (std::vector<std::string>{std::to_string(linhas[k].first), nome})
                                                   : (std::vector<std::string>{nome + "!", std::to_string(gravadas[k])}));
        }
    }
}

// A trace that keeps blob bytes gets each blob parameter's bytes as written (the text in the connection's
// characters, binary bytes whole), by field, nothing for the other fields; any other trace only the flag.
TEST_F(QueryTest, StatementTraceKeepsBlobBytesWhenAsked) {
    const std::string binario = std::string("\0\x01\xff", 3) + std::string(70000, 'b');
    for (const bool guarda : {true, false}) {
        Coleta coleta;
        coleta.blobs = guarda;
        DefineRastreio(&coleta);
        Query ins(C());
        ins.SetSQL("INSERT INTO TIPOS (ID, TEXTO, DADOS, NOME) VALUES (:ID, :TEXTO, :DADOS, :NOME)");
        ins.ParamByName("ID").SetInteger(guarda ? 90 : 91);
        ins.ParamByName("TEXTO").SetString("Conceição");
        ins.ParamByName("DADOS").SetBytes(binario);
        ins.ParamByName("NOME").SetNull();
        ins.ExecSQL();
        DefineRastreio(nullptr);
        const auto e = std::find_if(coleta.lista.begin(), coleta.lista.end(),
                                    [](const InstrucaoRastreada& x) { return x.sql.rfind("INSERT INTO TIPOS", 0) == 0; });
        ASSERT_NE(e, coleta.lista.end());
        const InstrucaoRastreada& i = *e;
        EXPECT_TRUE(i.blob);
        if (!guarda) {
            EXPECT_TRUE(i.blobs.empty());
            continue;
        }
        ASSERT_EQ(i.blobs.size(), i.campos.size());
        EXPECT_EQ(i.blobs, (std::vector<std::string>{"", C().ToWire("Conceição"), binario, ""}));
    }
    C().ExecuteImmediate("DELETE FROM TIPOS WHERE ID IN (90, 91)");
}

// A blob bound from a file stores the file's bytes whole (and a trace that keeps blobs gets them); a file that
// cannot be read fails the statement and stores nothing, and a file bound to a non-blob parameter is refused.
TEST_F(QueryTest, FileBytesBindToABlob) {
    const auto arquivo = std::filesystem::temp_directory_path() / ("qvor_blob_" + std::to_string(::getpid()) + ".bin");
    std::string bytes;
    for (int k = 0; k < 200000; ++k) bytes += static_cast<char>(k * 7 % 256);
    {
        std::ofstream f(arquivo, std::ios::binary);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    Coleta coleta;
    coleta.blobs = true;
    DefineRastreio(&coleta);
    Query ins(C());
    ins.SetSQL("INSERT INTO TIPOS (ID, DADOS) VALUES (:ID, :DADOS)");
    ins.ParamByName("ID").SetInteger(92);
    ins.ParamByName("DADOS").SetBytesDeArquivo(arquivo.string());
    ins.ExecSQL();
    DefineRastreio(nullptr);
    const auto e = std::find_if(coleta.lista.begin(), coleta.lista.end(),
                                [](const InstrucaoRastreada& x) { return x.sql.rfind("INSERT INTO TIPOS", 0) == 0; });
    ASSERT_NE(e, coleta.lista.end());
    ASSERT_EQ(e->blobs.size(), 2u);
    EXPECT_TRUE(e->blobs[1] == bytes);

    ins.ParamByName("ID").SetInteger(93);
    ins.ParamByName("DADOS").SetBytesDeArquivo((arquivo.string() + ".nenhum"));
    EXPECT_THROW(ins.ExecSQL(), DbError);
    ins.ParamByName("DADOS").SetBytes("x");  // any other value forgets the file
    EXPECT_TRUE(ins.ParamByName("DADOS").ArquivoBytes().empty());
    Query nome(C());
    nome.SetSQL("UPDATE TIPOS SET NOME = :NOME WHERE ID = 92");
    nome.ParamByName("NOME").SetBytesDeArquivo(arquivo.string());
    EXPECT_THROW(nome.ExecSQL(), DbError);

    Query q(C());
    q.SetSQL("SELECT ID, DADOS, NOME FROM TIPOS WHERE ID IN (92, 93)");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_TRUE(q.FieldByName("DADOS").AsBytes() == bytes);
    EXPECT_TRUE(q.FieldByName("NOME").IsNull());
    q.Close();
    C().ExecuteImmediate("DELETE FROM TIPOS WHERE ID = 92");
    std::filesystem::remove(arquivo);
}

// One statement run again and again: each execution binds its own values, whatever the previous one bound
// (longer and shorter texts, NULL after a value, a value after NULL, a number of another kind), and a
// refused execution is traced as refused, its transaction as rolled back.
TEST_F(QueryTest, StatementRunAgainBindsEachExecutionsValues) {
    Coleta coleta;
    struct Caso {
        int codigo;
        Value nome, valor;
    };
    const std::vector<Caso> casos = {
        {1, Value(std::string("um nome bem mais longo que os outros")), Value(Decimal::Parse("1.5"))},
        {2, Value(std::string("B")), Value()},
        {3, Value(std::string("Conceição")), Value(int64_t(7))},
        {4, Value(std::string("")), Value(Decimal::Parse("-0.25"))},
        {5, Value(std::string(40, 'x')), Value(2.75)},
    };
    Query ins(C());
    ins.SetSQL("INSERT INTO ITENS (PK_ITENS, NOME, VALOR, CODIGO) VALUES (-1, :NOME, :VALOR, :CODIGO)");
    for (const Caso& c : casos) {
        ins.ParamByName("NOME").SetValue(c.nome);
        ins.ParamByName("VALOR").SetValue(c.valor);
        ins.ParamByName("CODIGO").SetInteger(c.codigo);
        ins.ExecSQL();
    }
    DefineRastreio(&coleta);
    ins.ParamByName("NOME").SetString("repetido");
    ins.ParamByName("CODIGO").SetInteger(5);
    EXPECT_THROW(ins.ExecSQL(), FbError);
    ins.ParamByName("NOME").SetString(std::string(41, 'y'));  // longer than the column
    ins.ParamByName("CODIGO").SetInteger(6);
    EXPECT_THROW(ins.ExecSQL(), FbError);
    DefineRastreio(nullptr);
    ASSERT_EQ(coleta.lista.size(), 2u);
    EXPECT_TRUE(coleta.lista[0].falhou);
    EXPECT_EQ(coleta.fins, (std::vector<InstrucaoRastreada::FimTransacao>(2, InstrucaoRastreada::FimTransacao::Rollback)));
    EXPECT_EQ(ValoresRastreados(coleta.lista[0])[0], "repetido");

    Query q(C());
    q.SetSQL("SELECT NOME, VALOR, CODIGO FROM ITENS ORDER BY CODIGO");
    q.Open();
    ASSERT_EQ(q.RecordCount(), static_cast<int>(casos.size()));
    const std::vector<std::pair<std::string, std::string>> esperado = {{"um nome bem mais longo que os outros", "1.50"},
                                                                       {"B", "NULL"},
                                                                       {"Conceição", "7.00"},
                                                                       {"", "-0.25"},
                                                                       {std::string(40, 'x'), "2.75"}};
    for (const auto& [nome, valor] : esperado) {
        EXPECT_EQ(q.FieldByName("NOME").AsString(), nome);
        if (valor == "NULL")
            EXPECT_TRUE(q.FieldByName("VALOR").IsNull());
        else
            EXPECT_EQ(q.FieldByName("VALOR").AsDecimal(), Decimal::Parse(valor)) << nome;
        q.Next();
    }
}

// One statement run again and again with a different parameter null each time, and now and then with a value
// that needs a message of its own (a double for the numeric parameter): every row keeps each of its values in
// its own column, and the trace of each execution reads back the values bound to it.
TEST_F(QueryTest, StatementRunAgainWithOtherValuesNullKeepsEachValueInItsColumn) {
    struct Caso {
        Value db, valor;
        std::string nome;
        std::vector<std::string> guardado;  // DB, NOME, VALOR as read back ("NULL" for a null)
        std::vector<std::string> rastro;    // the traced values; empty: not checked
    };
    const std::vector<Caso> casos = {
        {Value(int64_t(1)), Value(Decimal::Parse("1.25")), "a", {"1", "a", "1.25"}, {"1", "a", "1.25", "1"}},
        {Value(), Value(Decimal::Parse("2.50")), "bb", {"NULL", "bb", "2.50"}, {"NULL", "bb", "2.50", "2"}},
        {Value(int64_t(3)), Value(), "c", {"3", "c", "NULL"}, {"3", "c", "NULL", "3"}},
        {Value(int64_t(4)), Value(4.5), "d", {"4", "d", "4.50"}, {}},
        {Value(), Value(Decimal::Parse("5.75")), "e", {"NULL", "e", "5.75"}, {"NULL", "e", "5.75", "5"}},
        {Value(int64_t(6)), Value(), "", {"6", "", "NULL"}, {"6", "", "NULL", "6"}},
        {Value(), Value(), "g", {"NULL", "g", "NULL"}, {"NULL", "g", "NULL", "7"}},
    };
    Coleta coleta;
    DefineRastreio(&coleta);
    Query ins(C());
    // (a block's input takes a null in each of its parameters, as the server describes them)
    ins.SetSQL("EXECUTE BLOCK (DB TYPE OF COLUMN ITENS.DB = :DB, NOME TYPE OF COLUMN ITENS.NOME = :NOME, "
               "VALOR TYPE OF COLUMN ITENS.VALOR = :VALOR, CODIGO TYPE OF COLUMN ITENS.CODIGO = :CODIGO) AS BEGIN "
               "INSERT INTO ITENS (PK_ITENS, DB, NOME, VALOR, CODIGO) VALUES (-1, :DB, :NOME, :VALOR, :CODIGO); END");
    int codigo = 0;
    for (const Caso& c : casos) {
        ins.ParamByName("DB").SetValue(c.db);
        ins.ParamByName("NOME").SetString(c.nome);
        ins.ParamByName("VALOR").SetValue(c.valor);
        ins.ParamByName("CODIGO").SetInteger(++codigo);
        ins.ExecSQL();
    }
    DefineRastreio(nullptr);
    ASSERT_EQ(coleta.lista.size(), casos.size());
    for (size_t k = 0; k < casos.size(); ++k) {
        if (!casos[k].rastro.empty()) {
            EXPECT_EQ(ValoresRastreados(coleta.lista[k]), casos[k].rastro) << k;
        }
    }

    Query q(C());
    q.SetSQL("SELECT DB, NOME, VALOR FROM ITENS ORDER BY CODIGO");
    q.Open();
    ASSERT_EQ(q.RecordCount(), static_cast<int>(casos.size()));
    auto texto = [](Field& f) { return f.IsNull() ? std::string("NULL") : f.AsString(); };
    for (const Caso& c : casos) {
        const std::vector<std::string> lido = {texto(q.FieldAt(0)), texto(q.FieldAt(1)),
                                               q.FieldAt(2).IsNull() ? "NULL" : q.FieldAt(2).AsDecimal().ToString(2)};
        EXPECT_EQ(lido, c.guardado) << c.nome;
        q.Next();
    }
}

// A connection that keeps its prepared statements: a query built anew for the same text takes the kept
// statement (no second prepare), at most the limit is kept, and DDL through the connection releases them
// first (a kept statement reading a table would make its drop fail as "in use").
TEST_F(QueryTest, KeptPreparedStatementsAreTakenAgainAndReleasedBeforeDdl) {
    Connection c(C().Params());
    c.Open();
    c.GuardaPreparadas(2);
    auto conta = [&](const std::string& sql) {
        Query q(c);
        q.SetSQL(sql);
        q.Open();
        return q.FieldAt(0).AsInt64();
    };
    const std::string tipos = "SELECT COUNT(*) FROM TIPOS";
    EXPECT_EQ(conta(tipos), 2);
    EXPECT_EQ(c.PreparadasGuardadas(), 1u);
    std::uint64_t antes = InstrucoesEnviadas();
    EXPECT_EQ(conta(tipos), 2);
    EXPECT_EQ(InstrucoesEnviadas() - antes, 1u) << "the kept statement is executed, not prepared again";
    {
        // two queries of one text at once: the second prepares its own, both are kept afterwards
        Query a(c), b(c);
        a.SetSQL(tipos);
        b.SetSQL(tipos);
        a.Open();
        b.Open();
        EXPECT_EQ(a.FieldAt(0).AsInt64(), 2);
        EXPECT_EQ(b.FieldAt(0).AsInt64(), 2);
    }
    EXPECT_EQ(c.PreparadasGuardadas(), 2u);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TIPOS WHERE ID = 1"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ITENS"), 0);
    EXPECT_EQ(c.PreparadasGuardadas(), 2u) << "the oldest go beyond the limit";

    c.ExecuteImmediate("CREATE TABLE GUARDADAS_TEMP (ID INTEGER)");
    EXPECT_EQ(c.PreparadasGuardadas(), 0u);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GUARDADAS_TEMP"), 0);
    EXPECT_EQ(c.PreparadasGuardadas(), 1u);
    c.ExecuteImmediate("DROP TABLE GUARDADAS_TEMP");  // not refused as in use
    EXPECT_EQ(c.PreparadasGuardadas(), 0u);
    EXPECT_EQ(conta(tipos), 2);
    {
        Query ddl(c);
        ddl.SetSQL("CREATE TABLE GUARDADAS_TEMP (ID INTEGER)");
        ddl.ExecSQL();
        EXPECT_EQ(c.PreparadasGuardadas(), 0u);
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GUARDADAS_TEMP"), 0);
    {
        Query ddl(c);
        ddl.SetSQL("DROP TABLE GUARDADAS_TEMP");
        EXPECT_NO_THROW(ddl.ExecSQL());
    }
    EXPECT_EQ(conta(tipos), 2);
    c.Close();
    EXPECT_EQ(c.PreparadasGuardadas(), 0u);
    c.Open();
    EXPECT_EQ(conta(tipos), 2);
    c.GuardaPreparadas(0);
    EXPECT_EQ(c.PreparadasGuardadas(), 0u);
    EXPECT_EQ(conta(tipos), 2);
    EXPECT_EQ(c.PreparadasGuardadas(), 0u) << "off: released with the query";
}

// One query through statements of every kind in turn, on a connection that keeps them and shares its reads:
// each run acts by its own statement's kind, whether prepared or taken again from the kept ones (a select
// read in the shared read transaction, a write returning a row in a transaction of its own, an update run,
// an update opened refused as returning no rows).
TEST_F(QueryTest, OneQueryActsByTheKindOfEachStatementItRuns) {
    Connection c(C().Params());
    c.Open();
    c.GuardaPreparadas(8);
    c.LeiturasNumaTransacao(true);
    enum class Acao { Abre, Executa, Recusada };
    struct Passo {
        const char* sql;
        Acao acao;
        std::int64_t esperado;  // the first column read, or the rows changed
    } passos[] = {
        {"SELECT COUNT(*) FROM TIPOS", Acao::Abre, 2},
        {"INSERT INTO ITENS (PK_ITENS, NOME) VALUES (-41, 'k') RETURNING NOME", Acao::Abre, -1},
        {"UPDATE ITENS SET NOME = 'kk' WHERE NOME = 'k'", Acao::Executa, 1},
        {"UPDATE ITENS SET NOME = 'k' WHERE NOME = 'kk'", Acao::Recusada, 0},
        {"SELECT COUNT(*) FROM ITENS WHERE NOME = 'kk'", Acao::Abre, 1},
        {"DELETE FROM ITENS WHERE NOME = 'kk'", Acao::Executa, 1},
        {"SELECT COUNT(*) FROM ITENS", Acao::Abre, 0},
    };
    Query q(c, "QrTipos");
    for (int volta = 0; volta < 2; ++volta)
        for (const Passo& p : passos) {
            SCOPED_TRACE(std::to_string(volta) + ": " + p.sql);
            q.SetSQL(p.sql);
            switch (p.acao) {
                case Acao::Abre:
                    q.Open();
                    ASSERT_EQ(q.RecordCount(), 1);
                    if (p.esperado >= 0) {
                        EXPECT_EQ(q.FieldAt(0).AsInt64(), p.esperado);
                    } else {
                        EXPECT_EQ(q.FieldAt(0).AsString(), "k");
                    }
                    q.Close();
                    break;
                case Acao::Executa:
                    q.ExecSQL();
                    EXPECT_EQ(q.RowsAffected(), p.esperado);
                    break;
                case Acao::Recusada: EXPECT_THROW(q.Open(), DbError); break;
            }
        }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ITENS"), 0);
}

// A statement prepared ahead (the attaching thread's work at start-up) is taken by the next query of that
// text on the connection, whatever its limit of kept statements, and by a connection that borrows the
// attachment; with no limit it goes with that query. A text that does not prepare raises and keeps
// nothing; the query of another text prepares its own.
TEST_F(QueryTest, StatementPreparedAheadIsTakenByTheNextQueryOfItsTextAndGoesWithALentAttachment) {
    const std::string tipos = "SELECT COUNT(*) FROM TIPOS WHERE ID >= :MINIMO";
    auto conta = [&](Connection& c, const std::string& sql) {
        Query q(c);
        q.SetSQL(sql);
        if (sql == tipos) q.ParamByName("MINIMO").SetInteger(1);
        q.Open();
        return q.FieldAt(0).AsInt64();
    };
    {
        Connection c(C().Params());
        c.Open();
        c.PreparaAdiante(tipos);
        EXPECT_EQ(c.PreparadasGuardadas(), 1u);
        EXPECT_EQ(c.LimitePreparadas(), 0u);
        EXPECT_THROW(c.PreparaAdiante("SELECT * FROM TABELA_QUE_NAO_EXISTE"), FbError);
        EXPECT_EQ(c.PreparadasGuardadas(), 1u);
        std::uint64_t antes = InstrucoesEnviadas();
        EXPECT_EQ(conta(c, "SELECT COUNT(*) FROM TIPOS"), 2);
        EXPECT_EQ(InstrucoesEnviadas() - antes, 2u) << "another text prepares its own";
        antes = InstrucoesEnviadas();
        EXPECT_EQ(conta(c, tipos), 2);
        EXPECT_EQ(InstrucoesEnviadas() - antes, 1u) << "the statement prepared ahead is executed, not prepared again";
        EXPECT_EQ(c.PreparadasGuardadas(), 0u) << "with no limit it went with its query";
    }
    Connection dono(C().Params());
    dono.Open();
    dono.PreparaAdiante(tipos);
    Connection c(C().Params());
    c.EmprestaLigacaoDe(&dono);
    c.Open();
    ASSERT_TRUE(c.LigacaoEmprestada());
    EXPECT_EQ(c.PreparadasGuardadas(), 1u);
    EXPECT_EQ(dono.PreparadasGuardadas(), 0u);
    const std::uint64_t antes = InstrucoesEnviadas();
    EXPECT_EQ(conta(c, tipos), 2);
    EXPECT_EQ(InstrucoesEnviadas() - antes, 1u);
    c.Close();
    ASSERT_TRUE(dono.IsOpen());
    EXPECT_EQ(conta(dono, tipos), 2);
}

// Reads that share one transaction see what the others have committed when each read starts, as reads in
// a transaction of their own did, never what is not committed; a started default transaction keeps its
// reads (they see its own writes); a read that writes (a selectable procedure) runs in a transaction of its
// own and its write is kept; reads end no transaction.
TEST_F(QueryTest, SharedReadTransactionSeesWhatIsCommittedAsSeparateReadsDid) {
    Connection c(C().Params());
    c.Open();
    c.LeiturasNumaTransacao(true);
    auto nomes = [&]() {
        Query q(c);
        q.SetSQL("SELECT NOME FROM ITENS ORDER BY NOME");
        q.Open();
        std::string r;
        for (q.First(); !q.Eof(); q.Next()) r += q.FieldByName("NOME").AsString() + ";";
        return r;
    };
    Coleta coleta;
    DefineRastreio(&coleta);
    EXPECT_EQ(nomes(), "");
    C().ExecuteImmediate("INSERT INTO ITENS (PK_ITENS, NOME) VALUES (-1, 'A')");
    EXPECT_EQ(nomes(), "A;");
    {
        Transaction outra(C());
        TransactionGuard g(outra);
        C().ExecuteImmediate(outra, "INSERT INTO ITENS (PK_ITENS, NOME) VALUES (-1, 'B')");
        EXPECT_EQ(nomes(), "A;") << "not committed";
        g.Commit();
    }
    EXPECT_EQ(nomes(), "A;B;");
    DefineRastreio(nullptr);
    EXPECT_TRUE(coleta.fins.size() == 2u) << "only the two inserts' commits: " << coleta.fins.size();

    c.DefaultTransaction().Start();
    c.ExecuteImmediate(c.DefaultTransaction(), "INSERT INTO ITENS (PK_ITENS, NOME) VALUES (-1, 'C')");
    EXPECT_EQ(nomes(), "A;B;C;") << "the started default transaction reads its own write";
    c.DefaultTransaction().Rollback();
    EXPECT_EQ(nomes(), "A;B;");

    {
        Query q(c);
        q.SetSQL("SELECT PK FROM GRAVA_ITEM('D')");
        q.Open();
        EXPECT_FALSE(q.FieldAt(0).IsNull());
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ITENS WHERE NOME = 'D'"), 1) << "committed by its own transaction";
    EXPECT_EQ(nomes(), "A;B;D;");
    c.LeiturasNumaTransacao(false);
    EXPECT_EQ(nomes(), "A;B;D;");
}

TEST_F(QueryTest, ForwardOnlyReadGivesTheRowsOfAFullReadAndRefusesGoingBack) {
    for (int i = 1; i <= 5; ++i)
        C().ExecuteImmediate("INSERT INTO ITENS (NOME, CODIGO, VALOR) VALUES ('item " + std::to_string(i) + "', " +
                             std::to_string(i) + ", " + (i == 3 ? std::string("NULL") : std::to_string(i) + ".5") + ")");
    auto linhas = [](Query& q) {
        std::string r;
        for (q.First(); !q.Eof(); q.Next())
            r += std::to_string(q.RecNo()) + ":" + q.FieldByName("NOME").AsString() + "," +
                 (q.FieldByName("VALOR").IsNull() ? std::string("null") : q.FieldByName("VALOR").AsString()) + ";";
        return r;
    };
    const std::string sql = "SELECT NOME, CODIGO, VALOR FROM ITENS ORDER BY CODIGO";
    Query todas(C());
    todas.SetSQL(sql);
    todas.Open();
    const std::string esperado = linhas(todas);
    ASSERT_EQ(esperado, "1:item 1,1.5;2:item 2,2.5;3:item 3,null;4:item 4,4.5;5:item 5,5.5;");

    Connection c(C().Params());
    c.Open();
    Query q(c, "QrItens");
    q.SetUniDirectional(true);
    q.SetSQL(sql);
    q.Open();
    EXPECT_TRUE(q.UniDirectional());
    EXPECT_TRUE(c.DefaultTransaction().IsActive()) << "the cursor's transaction stays while rows are left";
    EXPECT_EQ(linhas(q), esperado);
    EXPECT_FALSE(c.DefaultTransaction().IsActive()) << "ended with the last row";
    q.Next();
    EXPECT_TRUE(q.Eof());

    // every way back, every count, search, order, filter and edit, refused with the same text; the read goes on
    using Operacao = std::function<void(Query&)>;
    const std::vector<std::pair<const char*, Operacao>> recusadas = {
        {"Prior", [](Query& d) { d.Prior(); }},
        {"Last", [](Query& d) { d.Last(); }},
        {"First after moving on", [](Query& d) { d.First(); }},
        {"RecordCount", [](Query& d) { (void)d.RecordCount(); }},
        {"SetRecNo", [](Query& d) { d.SetRecNo(1); }},
        {"Locate", [](Query& d) { (void)d.Locate("CODIGO", int64_t{4}); }},
        {"ValueAt", [](Query& d) { (void)d.ValueAt(1, "CODIGO"); }},
        {"GotoBookmark", [](Query& d) { (void)d.GotoBookmark(0); }},
        {"Sum", [](Query& d) { (void)d.Sum("VALOR"); }},
        {"CountNotNull", [](Query& d) { (void)d.CountNotNull("VALOR"); }},
        {"SetFilter", [](Query& d) { d.SetFilter([](Dataset&) { return true; }); }},
        {"SetIndexFieldNames", [](Query& d) { d.SetIndexFieldNames("NOME"); }},
        {"Edit", [](Query& d) { d.Edit(); }},
        {"Append", [](Query& d) { d.Append(); }},
        {"Delete", [](Query& d) { d.Delete(); }},
    };
    for (const auto& [nome, op] : recusadas) {
        q.Close();
        q.Open();
        q.Next();  // on the second row
        try {
            op(q);
            ADD_FAILURE() << nome << " was allowed";
        } catch (const DbError& e) {
            EXPECT_EQ(std::string(e.what()), "QrItens: Operation not allowed on a unidirectional dataset") << nome;
            EXPECT_EQ(e.Kind(), DbErrorKind::Usage) << nome;
        }
        EXPECT_EQ(q.RecNo(), 2) << nome;
        EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 2) << nome;
        q.Next();
        EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 3) << nome << ": the read goes on";
        EXPECT_EQ(q.State(), DatasetState::Browse) << nome;
    }
    q.Close();
    EXPECT_FALSE(c.DefaultTransaction().IsActive()) << "a read closed half-way ends its transaction";

    // no rows: at the end at once, nothing left open
    q.SetSQL("SELECT NOME FROM ITENS WHERE CODIGO > 99");
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecNo(), 0);
    EXPECT_FALSE(c.DefaultTransaction().IsActive());

    // an order asked before the open is refused by the open
    q.SetSQL(sql);
    q.SetIndexFieldNames("NOME");
    EXPECT_THROW(q.Open(), DbError);
    EXPECT_FALSE(q.IsOpen());
    EXPECT_FALSE(c.DefaultTransaction().IsActive()) << "the refused open rolled its transaction back";
    q.SetIndexFieldNames("");

    // in a given transaction: the transaction stays its owner's, the read sees its uncommitted rows
    {
        Transaction tr(c);
        tr.Start();
        c.ExecuteImmediate(tr, "INSERT INTO ITENS (NOME, CODIGO) VALUES ('item 6', 6)");
        q.SetTransaction(&tr);
        q.Open();
        int n = 0;
        for (q.First(); !q.Eof(); q.Next()) ++n;
        EXPECT_EQ(n, 6);
        EXPECT_TRUE(tr.IsActive());
        tr.Rollback();
        q.SetTransaction(nullptr);
    }

    // blobs are read with each row
    q.SetSQL("SELECT ID, TEXTO FROM TIPOS ORDER BY ID");
    q.Open();
    EXPECT_EQ(q.FieldByName("TEXTO").AsString(), "texto longo ção");
    q.Next();
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 2);
    EXPECT_TRUE(q.FieldByName("TEXTO").IsNull());
    q.Next();
    EXPECT_TRUE(q.Eof());

    // the connection closed half-way takes the cursor with it: the read is at its end, nothing breaks
    q.SetSQL(sql);
    q.Open();
    c.Close();
    q.Next();
    EXPECT_TRUE(q.Eof());
    q.Close();

    // back to the full read: every operation again
    q.SetUniDirectional(false);
    c.Open();
    q.Open();
    EXPECT_EQ(q.RecordCount(), 5);
    q.Last();
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 5);
}

// Reading ahead gives what the plain forward-only read gives: every row in order (with a reader slower than
// the fetches, so that the blocks ahead fill up, and faster), the end that ends the cursor's transaction, the
// engine's error at the row it happens after the rows before it, a close half-way and a new open, the
// connection closed half-way, and a read with blob columns.
TEST_F(QueryTest, ReadingAheadGivesThePlainReadsRowsEndAndError) {
    const std::string muitas =
        "EXECUTE BLOCK RETURNS (ID INTEGER, TEXTO VARCHAR(60), VALOR NUMERIC(15,2)) AS BEGIN ID = 0; "
        "WHILE (ID < 3000) DO BEGIN ID = ID + 1; TEXTO = 'linha ' || ID; VALOR = IIF(MOD(ID, 7) = 0, NULL, ID / 4.0); "
        "SUSPEND; END END";
    // the division fails on the 1,000th row
    const std::string falha = "EXECUTE BLOCK RETURNS (ID INTEGER, X INTEGER) AS BEGIN ID = 0; "
                              "WHILE (ID < 3000) DO BEGIN ID = ID + 1; X = 1000 / (1000 - ID); SUSPEND; END END";
    Connection c(C().Params());
    c.Open();
    // the rows read (a pause every `pausa` rows, none with 0) and the error that ended the read
    auto le = [&c](const std::string& sql, bool antecipada, int pausa) {
        Query q(c, "QrAntecipada");
        q.SetUniDirectional(true);
        q.SetLeituraAntecipada(antecipada);
        q.SetSQL(sql);
        std::string r;
        int n = 0;
        try {
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                for (int k = 0; k < q.FieldCount(); ++k)
                    r += (q.FieldAt(k).IsNull() ? std::string("null") : q.FieldAt(k).AsString()) + ",";
                r += ";";
                if (pausa && ++n % pausa == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        } catch (const std::exception& e) {
            r += std::string("error: ") + e.what();
        }
        EXPECT_FALSE(c.DefaultTransaction().IsActive()) << sql.substr(0, 40) << ": the read's transaction ended";
        return r;
    };
    for (const std::string& sql : {muitas, falha}) {
        const std::string esperado = le(sql, false, 0);
        ASSERT_GT(esperado.size(), 3000u);
        for (int pausa : {0, 250}) EXPECT_EQ(le(sql, true, pausa), esperado) << sql.substr(0, 40) << ", pause " << pausa;
    }
    EXPECT_NE(le(falha, true, 0).find("error: "), std::string::npos);
    EXPECT_EQ(le(falha, true, 0).find("999,-1000,;1000,"), std::string::npos) << "no row after the error";

    // closed half-way, with the rows ahead waiting for room, then opened again
    Query q(c, "QrAntecipada");
    q.SetUniDirectional(true);
    q.SetLeituraAntecipada(true);
    q.SetSQL(muitas);
    q.Open();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (int k = 0; k < 10; ++k) q.Next();
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 11);
    q.Close();
    EXPECT_FALSE(c.DefaultTransaction().IsActive()) << "a read closed half-way ends its transaction";
    int n = 0;
    for (q.Open(); !q.Eof(); q.Next()) ++n;
    EXPECT_EQ(n, 3000);

    // the connection closed half-way takes the cursor and the thread with it
    q.Open();
    q.Next();
    c.Close();
    q.Next();
    EXPECT_TRUE(q.Eof());

    // blob columns: read plainly
    c.Open();
    q.SetSQL("SELECT ID, TEXTO FROM TIPOS ORDER BY ID");
    q.Open();
    EXPECT_EQ(q.FieldByName("TEXTO").AsString(), "texto longo ção");
    q.Next();
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 2);
    q.Next();
    EXPECT_TRUE(q.Eof());
}

// A read of more rows than one block of row records and one chunk of row buffers (rows of about 1 KB: some
// 4,000 to a chunk) gives every row once, in the order read, and so do a filter over them, the rows left after
// deletions, those deletions cancelled and the read opened again on the memory the first one gave back.
TEST_F(QueryTest, ReadOfManyRowsKeepsEveryRowInOrderThroughFiltersDeletionsAndReopening) {
    constexpr int kLinhas = 10000;
    Query q(C(), "QrMuitas");
    q.SetSQL("EXECUTE BLOCK RETURNS (ID INTEGER, TEXTO VARCHAR(1000)) AS BEGIN ID = 0; "
             "WHILE (ID < " + std::to_string(kLinhas) + ") DO BEGIN ID = ID + 1; "
             "TEXTO = 'linha ' || ID; IF (MOD(ID, 4096) = 0) THEN TEXTO = TEXTO || ' fim de bloco'; SUSPEND; END END");
    // the keys of the visible rows, each row's text checked against its key
    auto chaves = [&q]() {
        std::vector<int> r;
        for (q.First(); !q.Eof(); q.Next()) {
            const int id = q.FieldByName("ID").AsInteger();
            const std::string texto = "linha " + std::to_string(id) + (id % 4096 == 0 ? " fim de bloco" : "");
            if (q.FieldByName("TEXTO").AsString() != texto) ADD_FAILURE() << "row " << id << ": " << q.FieldByName("TEXTO").AsString();
            r.push_back(id);
        }
        return r;
    };
    auto de = [](int primeiro, int ultimo, int passo = 1) {
        std::vector<int> r;
        for (int i = primeiro; i <= ultimo; i += passo) r.push_back(i);
        return r;
    };
    const std::vector<int> todas = de(1, kLinhas);
    for (int abertura = 0; abertura < 2; ++abertura) {
        q.Open();
        ASSERT_EQ(q.RecordCount(), kLinhas) << "opening " << abertura;
        EXPECT_EQ(chaves(), todas) << "opening " << abertura;

        q.SetFilter([](Dataset& d) { return d.FieldByName("ID").AsInteger() % 4096 < 2; });
        EXPECT_EQ(chaves(), (std::vector<int>{1, 4096, 4097, 8192, 8193})) << "opening " << abertura;
        q.ClearFilter();
        EXPECT_EQ(chaves(), todas) << "opening " << abertura;

        // the last row of the first block, the first of the second, the very last row
        for (int id : {4096, 4097, kLinhas}) {
            ASSERT_TRUE(q.Locate("ID", int64_t{id}));
            q.Delete();
        }
        std::vector<int> restantes = de(1, 4095);
        for (int id : de(4098, kLinhas - 1)) restantes.push_back(id);
        EXPECT_EQ(chaves(), restantes) << "opening " << abertura;
        q.ClearFilter();  // the visible rows worked out again from the store's
        EXPECT_EQ(chaves(), restantes) << "opening " << abertura << ", visible rows rebuilt";
        EXPECT_EQ(q.RecordCount(), kLinhas - 3);
        q.CancelUpdates();
        EXPECT_EQ(chaves(), todas) << "opening " << abertura;
        q.Close();
    }
}

// Rows narrow and wide, a few and many: every row read whole and in order, whether it sits in the store's
// first small buffer, past it, or in the large chunks that follow; a second opening reads the same.
TEST_F(QueryTest, RowsOfEveryWidthAreReadWholeAcrossTheStoresBuffers) {
    struct Caso {
        int largura;  // characters of the text column (0: no text column)
        int linhas;
    };
    const Caso casos[] = {{0, 1}, {0, 9000}, {40, 3}, {1000, 70}, {1000, 5000}, {16300, 5}, {32000, 300}};
    for (const Caso& c : casos) {
        SCOPED_TRACE("width " + std::to_string(c.largura) + ", " + std::to_string(c.linhas) + " rows");
        Query q(C(), "QrLarguras");
        const std::string texto = c.largura ? ", TEXTO VARCHAR(" + std::to_string(c.largura) + ")" : "";
        q.SetSQL("EXECUTE BLOCK RETURNS (ID INTEGER" + texto + ") AS BEGIN ID = 0; WHILE (ID < " +
                 std::to_string(c.linhas) + ") DO BEGIN ID = ID + 1; " +
                 (c.largura ? "TEXTO = LPAD(ID, " + std::to_string(c.largura) + ", '*'); " : "") + "SUSPEND; END END");
        for (int abertura = 0; abertura < 2; ++abertura) {
            q.Open();
            ASSERT_EQ(q.RecordCount(), c.linhas) << "opening " << abertura;
            int esperado = 0;
            for (q.First(); !q.Eof(); q.Next()) {
                const int id = q.FieldByName("ID").AsInteger();
                ASSERT_EQ(id, ++esperado) << "opening " << abertura;
                if (!c.largura) continue;
                const std::string numero = std::to_string(id);
                const std::string t = q.FieldByName("TEXTO").AsString();
                ASSERT_EQ(t, std::string(c.largura - numero.size(), '*') + numero) << "opening " << abertura;
            }
            EXPECT_EQ(esperado, c.linhas);
            q.Close();
        }
    }
}

namespace {

// A row of LARGAS as the program sees it (nullopt: null).
struct Larga {
    int id;
    std::optional<std::string> chave, nome, obs, sigla, curto, u8;
};

std::string Mostra(const std::optional<std::string>& v) { return v ? "'" + *v + "'" : "null"; }

// The text columns of a row, by name.
std::array<std::pair<std::string, std::optional<std::string>*>, 6> Textos(Larga& l) {
    return {{{"CHAVE", &l.chave}, {"NOME", &l.nome}, {"OBS", &l.obs}, {"SIGLA", &l.sigla}, {"CURTO", &l.curto}, {"U8", &l.u8}}};
}

void Grava(Connection& c, const Larga& l) {
    Query q(c);
    q.SetSQL("INSERT INTO LARGAS (ID, CHAVE, NOME, OBS, SIGLA, CURTO, U8) VALUES (:ID, :CHAVE, :NOME, :OBS, :SIGLA, :CURTO, :U8)");
    q.ParamByName("ID").SetInteger(l.id);
    Larga copia = l;
    for (const auto& [nome, valor] : Textos(copia)) {
        if (*valor) q.ParamByName(nome).SetString(**valor);
        else q.ParamByName(nome).Clear();
    }
    q.ExecSQL();
}

// The current row read through every text field, as AsString and null.
void ConfereLinha(Dataset& d, const Larga& l) {
    SCOPED_TRACE("row " + std::to_string(l.id));
    EXPECT_EQ(d.FieldByName("ID").AsInteger(), l.id);
    Larga copia = l;
    for (const auto& [nome, valor] : Textos(copia)) {
        const Field& f = d.FieldByName(nome);
        EXPECT_EQ(f.IsNull(), !*valor) << nome << " " << Mostra(*valor);
        EXPECT_EQ(f.AsString(), valor->value_or("")) << nome;
    }
}

// The table's rows as the database holds them, in key order.
std::vector<Larga> LinhasDaBase(Connection& c) {
    Query q(c);
    q.SetSQL("SELECT * FROM LARGAS ORDER BY ID");
    q.Open();
    std::vector<Larga> r;
    auto le = [&](const char* n) -> std::optional<std::string> {
        const Field& f = q.FieldByName(n);
        return f.IsNull() ? std::nullopt : std::optional<std::string>(f.AsString());
    };
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q.FieldByName("ID").AsInteger(), le("CHAVE"), le("NOME"), le("OBS"), le("SIGLA"), le("CURTO"), le("U8")});
    return r;
}

bool Iguais(const Larga& a, const Larga& b) {
    return a.id == b.id && a.chave == b.chave && a.nome == b.nome && a.obs == b.obs && a.sigla == b.sigla &&
           a.curto == b.curto && a.u8 == b.u8;
}

std::string Repete(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

const std::vector<Larga>& LinhasLargas() {
    static const std::vector<Larga> linhas = {
        // empty texts, a padded CHAR, accents in UTF8
        {1, "um", "", std::nullopt, "AB    ", "x", "ação €"},
        // every character of the wide column used, WIN1252 letters beyond Latin-1's
        {2, "dois", std::string(250, 'x'), "Conceição – € ‰", std::nullopt, "", std::nullopt},
        // a wide column full of two-byte letters, a full CHAR, a UTF8 column at its width in characters
        {3, std::string(60, 'k'), std::nullopt, Repete("ç", 250), "ABCDEF", std::nullopt, Repete("ã", 30)},
        // every text null
        {4, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    return linhas;
}

}  // namespace

TEST_F(QueryTest, RowsWithWideTextColumnsKeepEveryValueNullAndCharset) {
    C().ExecuteImmediate("DELETE FROM LARGAS");
    for (const Larga& l : LinhasLargas()) Grava(C(), l);
    Query q(C(), "QrLargas");
    q.SetSQL("SELECT * FROM LARGAS ORDER BY ID");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 4);
    for (const Larga& l : LinhasLargas()) {
        ASSERT_FALSE(q.Eof());
        ConfereLinha(q, l);
        q.Next();
    }
    // the stored bytes, the length as the database counts it
    q.First();
    q.Next();
    EXPECT_EQ(q.FieldByName("OBS").AsBytes(), "Concei\xE7\xE3o \x96 \x80 \x89");
    EXPECT_EQ(q.FieldByName("NOME").AsBytes(), std::string(250, 'x'));
    EXPECT_EQ(q.ValueAt(3, "OBS"), Value(Repete("ç", 250)));
    EXPECT_EQ(q.ValueAt(4, "NOME"), Value());

    // ordered and sought by a wide column (nulls first, then the texts' bytes)
    q.SetIndexFieldNames("NOME;ID");
    std::vector<int> ordem;
    for (q.First(); !q.Eof(); q.Next()) ordem.push_back(q.FieldByName("ID").AsInteger());
    EXPECT_EQ(ordem, (std::vector<int>{3, 4, 1, 2}));
    EXPECT_TRUE(q.Locate("OBS", Value(std::string("Conceição – € ‰"))));
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 2);
    EXPECT_TRUE(q.Locate("U8", Value(std::string("ação")), {false, true}));
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 1);
    EXPECT_FALSE(q.Locate("NOME", Value(std::string(249, 'x'))));
    EXPECT_TRUE(q.Locate("NOME", Value(std::string(249, 'x')), {false, true}));
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 2);

    // a memory copy holds the same rows
    MemTable m;
    m.CopyFrom(q);
    q.SetIndexFieldNames("");
    m.SetIndexFieldNames("ID");
    m.First();
    for (const Larga& l : LinhasLargas()) {
        ASSERT_FALSE(m.Eof());
        ConfereLinha(m, l);
        m.Next();
    }
}

TEST_F(QueryTest, RowsWithWideTextColumnsEditedRevertedAndApplied) {
    C().ExecuteImmediate("DELETE FROM LARGAS");
    for (const Larga& l : LinhasLargas()) Grava(C(), l);
    std::vector<Larga> esperado = LinhasLargas();
    Query q(C(), "QrLargas");
    q.SetSQL("SELECT * FROM LARGAS ORDER BY ID");
    q.SetCachedUpdates(true);
    q.Open();
    auto confereTudo = [&](const char* quando) {
        SCOPED_TRACE(quando);
        const int marca = q.Bookmark();
        ASSERT_EQ(q.RecordCount(), static_cast<int>(esperado.size()));
        q.First();
        for (const Larga& l : esperado) {
            ConfereLinha(q, l);
            q.Next();
        }
        if (marca >= 0) q.GotoBookmark(marca);
    };

    // each text written longer, shorter, empty, null and again within one edit
    struct Troca {
        int linha;  // 1-based
        const char* campo;
        std::optional<std::string> valor;
    };
    const Troca trocas[] = {
        {1, "NOME", std::string(250, 'n')}, {1, "OBS", std::string("nova ç")},  {1, "U8", std::nullopt},
        {2, "NOME", std::string("a")},      {2, "NOME", std::string("bem mais longo que antes")},
        {2, "OBS", std::string()},          {3, "CHAVE", std::string("k3")}, {3, "NOME", Repete("€", 250)},
        {3, "SIGLA", std::string("Z")},     {4, "OBS", std::string("era nulo")}, {4, "CURTO", std::string("abc")},
    };
    for (const Troca& t : trocas) {
        q.SetRecNo(t.linha);
        q.Edit();
        if (t.valor) q.FieldByName(t.campo).SetString(*t.valor);
        else q.FieldByName(t.campo).Clear();
        q.Post();
        for (const auto& [nome, valor] : Textos(esperado[t.linha - 1])) {
            if (nome != t.campo) continue;
            *valor = t.valor;
            if (*valor && nome == "SIGLA") (*valor)->resize(6, ' ');  // CHAR: read padded
        }
    }
    confereTudo("after the edits");

    // an edit cancelled leaves the posted values; a row reverted gets its read values back
    q.SetRecNo(2);
    const int marca2 = q.Bookmark();
    q.Edit();
    q.FieldByName("NOME").SetString("descartado");
    q.Cancel();
    q.First();
    ASSERT_TRUE(q.GotoBookmark(marca2));
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "bem mais longo que antes");
    EXPECT_TRUE(q.RevertRecord(marca2));
    esperado[1] = LinhasLargas()[1];
    confereTudo("after reverting the second row");

    // a row deleted, one appended with its key left to the database
    q.SetRecNo(4);
    q.Delete();
    esperado.pop_back();
    q.Append();
    q.FieldByName("ID").SetInteger(5);
    q.FieldByName("OBS").SetString(std::string(250, 'o'));
    q.FieldByName("U8").SetString("novo ç");
    q.Post();
    esperado.push_back({5, std::nullopt, std::nullopt, std::string(250, 'o'), std::nullopt, std::nullopt, std::string("novo ç")});
    confereTudo("before applying");

    ASSERT_EQ(q.ApplyUpdates(-1), 0) << (q.UpdateErrors().empty() ? "" : q.UpdateErrors()[0].message);
    q.CommitUpdates();
    esperado.back().chave = "chave 5";
    const std::vector<Larga> base = LinhasDaBase(C());
    ASSERT_EQ(base.size(), esperado.size());
    for (size_t i = 0; i < base.size(); ++i)
        EXPECT_TRUE(Iguais(base[i], esperado[i])) << "row " << esperado[i].id << ": " << Mostra(base[i].nome) << " "
                                                  << Mostra(base[i].obs) << " " << Mostra(base[i].u8);

    // a new row whose wide key the database gives back
    Query k(C(), "QrLargasChave");
    k.SetSQL("SELECT ID, CHAVE, NOME FROM LARGAS ORDER BY ID");
    k.SetCachedUpdates(true);
    k.SetUpdateTable("LARGAS");
    k.SetKeyFields({"CHAVE"});
    k.Open();
    k.Append();
    k.FieldByName("ID").SetInteger(6);
    k.FieldByName("NOME").SetString(std::string(200, 'w'));
    k.Post();
    ASSERT_EQ(k.ApplyUpdates(-1), 0) << (k.UpdateErrors().empty() ? "" : k.UpdateErrors()[0].message);
    k.CommitUpdates();
    k.Last();
    EXPECT_EQ(k.FieldByName("CHAVE").AsString(), "chave 6");
    EXPECT_EQ(k.FieldByName("NOME").AsString(), std::string(200, 'w'));
    k.Edit();
    k.FieldByName("NOME").SetString("curto");
    k.Post();
    ASSERT_EQ(k.ApplyUpdates(-1), 0) << (k.UpdateErrors().empty() ? "" : k.UpdateErrors()[0].message);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LARGAS WHERE ID = 6 AND NOME = 'curto' AND CHAVE = 'chave 6'"), 1);

    // written at once: a refused write leaves the row as it was read, the typed values still in the edit
    Query w(C(), "QrLargasDireto");
    w.SetSQL("SELECT * FROM LARGAS ORDER BY ID");
    w.SetCachedUpdates(false);
    w.Open();
    w.Edit();
    w.FieldByName("NOME").SetString(std::string(240, 'p'));
    w.FieldByName("OBS").SetString("proibido");
    EXPECT_THROW(w.Post(), FbError);
    EXPECT_EQ(w.State(), DatasetState::Edit);
    EXPECT_EQ(w.FieldByName("NOME").AsString(), std::string(240, 'p'));
    w.Cancel();
    ConfereLinha(w, esperado[0]);
    w.Close();
    w.Open();
    ConfereLinha(w, esperado[0]);
}
