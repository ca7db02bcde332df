/*
 * Checks the audit rows TdmLog writes to LOG_DB and the lines it composes for them, on a test
 * installation with a database. The fixture inserts the client and user rows and creates two
 * tables, and Contexto() hands TdmLog its connection, user and environment through callbacks. A
 * change goes in as a TRegistroDelta of old and new values; LinhasRegistro shows the lines alone,
 * while LogRegistroDataSet stores them as one row. Linhas() reads the rows back on a separate
 * connection, so a row has to be committed to be seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DataModules/UCadCli.h"
#include "DataModules/log/UdmLog.h"
#include "platform/db/Query.h"
#include "platform/os/Ini.h"
#include "shell/EvCriptografa.h"
#include "support/TestInstallation.h"

using namespace qvor;
using datamodules::TAcao;
using datamodules::TCampoDelta;
using datamodules::TContextoLog;
using datamodules::TdmLog;
using datamodules::TRegistroDelta;

namespace {

// Shared by Contexto() and by the tests that encipher rights strings: with different keys the log
// could not read those strings back.
const char16_t* kChaveCifraTeste = u"chave-de-teste-da-cifra";

// Fixed values of the environment, so that no test depends on the machine.
datamodules::TAmbienteLogDB AmbienteFixo() {
    datamodules::TAmbienteLogDB a;
    a.executavel = [] { return datamodules::TInfoExecutavel{"/opt/qvor/murave", "murave", "1.2.3.4"}; };
    a.nomeComputador = [] { return std::string("estacao01"); };
    a.enderecoComputador = [] { return std::string("10.0.0.7"); };
    a.usuarioSO = [] { return std::string("contador.municipal.longo"); };
    a.descricaoSO = [] { return std::string("Linux 6.1"); };
    a.tipoConexao = [] { return std::string("TERMINAL"); };
    a.versaoServidor = [](db::Connection&) { return std::string("LI-V3.0.11.33637 Firebird 3.0"); };
    a.chaveContexto = [] { return std::string("0123456789abcdef0123456789ABCDEF"); };
    return a;
}

class AuditLog : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows below are tied to the rest of the fixture: PK_SENHA 10 is the initial pkSenha,
        // and CODIGO X1 with LOGIN ANA is what the permission test looks up.
        auto& c = inst.Fiscal();
        c.ExecuteImmediate("INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, CGC, CID, EST, MEXER) "
                           "VALUES (1, 0, 'PREFEITURA TESTE', '12.345.678/0001-90', 'CIDADE', 'SP', 'S')");
        c.ExecuteImmediate("INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, NOME, CPF) "
                           "VALUES (10, 0, 'X1', 'ANA', 'Ana Contadora', '123.456.789-00')");
        // Both kinds of key line come from this table: ID, the primary key, gives the PK text and
        // the unique CODIGO gives the UNQ_IXU text.
        c.ExecuteImmediate("CREATE TABLE TESTE_LOG (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), "
                           "VALOR DOUBLE PRECISION, CODIGO VARCHAR(10), CONSTRAINT IXU_TESTE_LOG UNIQUE (CODIGO))");
        // Has neither a primary key nor a unique constraint, for the case where no key line can be
        // built.
        c.ExecuteImmediate("CREATE TABLE SEM_CHAVE (NOME VARCHAR(20))");
        // Created once the CADCLI row of partition 0 is in the database.
        cadcli = std::make_unique<datamodules::TCadCli>(c, 0);
    }

    // The callbacks read the fixture when they are called, so a test can change pkSenha after its
    // TdmLog exists. cadcli is lent as a plain pointer and stays owned by the fixture, which
    // therefore has to outlive the log.
    TContextoLog Contexto() {
        TContextoLog ctx;
        ctx.conexaoPrincipal = [this] { return &inst.Fiscal(); };
        ctx.usuario = [] { return std::string("Ana Contadora"); };
        ctx.pkSenha = [this] { return pkSenha; };
        ctx.cadCli = [this] { return cadcli.get(); };
        // The log's connection goes to the same database as the main one, which is why Linhas()
        // opens FiscalPath() too.
        ctx.parametrosBDLog = [this] { return inst.Params(inst.FiscalPath()); };
        ctx.chaveCifra = kChaveCifraTeste;
        ctx.executavel = datamodules::TInfoExecutavel{"/opt/qvor/murave", "murave", ""};
        ctx.ambienteLogDB = AmbienteFixo();
        return ctx;
    }

    // The LOG_DB rows, read on a connection of their own.
    struct Linha {
        std::string usuario, cpf, acao, tabela, log, versao;
        // Kept apart from the texts so that a test can tell a NULL column from an empty one.
        bool tabelaNula = false, sqlNulo = false;
        int db = -99;
    };
    // A new connection for each call, so its transaction sees what was committed up to then. The
    // tests index the result, which makes the order by ID part of what they rely on.
    std::vector<Linha> Linhas() {
        db::Connection c(inst.Params(inst.FiscalPath()));
        c.Open();
        db::Query q(c);
        q.SetSQL("SELECT USUARIO, CPF, ACAO, TABELA, LOG, SQL, VERSAOARQ, DB FROM LOG_DB ORDER BY ID");
        q.Open();
        std::vector<Linha> r;
        for (q.First(); !q.Eof(); q.Next())
            r.push_back(Linha{q.FieldByName("USUARIO").AsString(), q.FieldByName("CPF").AsString(),
                              q.FieldByName("ACAO").AsString(), q.FieldByName("TABELA").AsString(),
                              q.FieldByName("LOG").AsString(), q.FieldByName("VERSAOARQ").AsString(),
                              q.FieldByName("TABELA").IsNull(), q.FieldByName("SQL").IsNull(),
                              q.FieldByName("DB").AsInteger()});
        return r;
    }

    // An inserted record has no old side, written as nullopt. That differs from db::Value{}, a
    // value that is present and NULL, as CODIGO has here on the new side.
    static TRegistroDelta Inserido() {
        TRegistroDelta r;
        r.campos = {
            TCampoDelta{"ID", db::FieldType::Integer, std::nullopt, db::Value{int64_t{7}}},
            TCampoDelta{"NOME", db::FieldType::String, std::nullopt, db::Value{std::string("Ana")}},
            TCampoDelta{"VALOR", db::FieldType::Float, std::nullopt, db::Value{1234.5}},
            TCampoDelta{"CODIGO", db::FieldType::String, std::nullopt, db::Value{}},
        };
        return r;
    }

    // Declared before cadcli, which was built on its connection: members are destroyed in reverse
    // order, so the connection outlasts its user.
    test::TestInstallation inst;
    std::unique_ptr<datamodules::TCadCli> cadcli;
    std::string pkSenha = "10";
};

TEST_F(AuditLog, InsertedRecordWritesOneRowWithKeyAndFieldLines) {
    TdmLog log(Contexto());
    // An empty CPF asks the log to find it by the current user, and the table name given in lower
    // case is stored in upper case.
    log.LogRegistroDataSet("Ana Contadora", "", "teste_log", datamodules::ukInsert, Inserido());
    auto linhas = Linhas();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].acao, "INCLUIU");
    EXPECT_EQ(linhas[0].tabela, "TESTE_LOG");
    EXPECT_EQ(linhas[0].usuario, "Ana Contadora");
    EXPECT_EQ(linhas[0].cpf, "123.456.789-00");  // the current user's SENHA row, from the first row on
    EXPECT_EQ(linhas[0].versao, "0.0.0.0");
    EXPECT_EQ(linhas[0].db, 0);
    EXPECT_TRUE(linhas[0].sqlNulo);
    // VALOR is written with a point and two decimals, 1234.5 becoming 1234.50. The NULL CODIGO
    // gives no field line, yet its key still takes up one empty line.
    EXPECT_EQ(linhas[0].log,
              " -> New PK: ID=7\r\n"
              "\r\n"  // the unique key's line stays empty: its first field is NULL
              "\r\n---[ Registro Incluído ]---\r\n\r\n"
              "ID=7\r\nNOME=Ana\r\nVALOR=1234.50\r\n");
}

TEST_F(AuditLog, ChangedAndDeletedRecordsFromADataset) {
    inst.Fiscal().ExecuteImmediate("INSERT INTO TESTE_LOG (ID, NOME, VALOR, CODIGO) VALUES (3, 'Ana', NULL, 'C3')");
    db::Query q(inst.Fiscal());
    q.SetSQL("SELECT ID, NOME, VALOR, CODIGO FROM TESTE_LOG WHERE ID = 3");
    q.Open();
    // Has to be taken before Edit. The snapshot serves twice: as the old side of the change and,
    // further down, as the record deleted.
    const TRegistroDelta antes = TRegistroDelta::Exclusao(q);
    q.Edit();
    q.FieldByName("NOME").SetNull();
    q.FieldByName("VALOR").SetFloat(10);
    q.Post();
    // Called after Post, so it pairs the snapshot with the values the row holds now.
    const TRegistroDelta alterado = TRegistroDelta::Alteracao(antes, q);

    TdmLog log(Contexto());
    log.LogRegistroDataSet("Ana Contadora", "", "TESTE_LOG", datamodules::ukModify, alterado);
    log.LogRegistroDataSet("Ana Contadora", "", "TESTE_LOG", datamodules::ukDelete, antes);
    auto linhas = Linhas();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].acao, "ALTEROU");
    // unchanged fields give no line; a field set to NULL reads "Apagou"; an old NULL "Em branco"
    EXPECT_EQ(linhas[0].log,
              "Old PK: ID=3\r\nOld UNQ_IXU: CODIGO=C3\r\n"
              "\r\n---[ Campo(s) Alterado(s) ]---\r\n\r\n"
              "NOME -> Old=Ana -> New=Apagou\r\nVALOR -> Old=Em branco -> New=10.00\r\n");
    EXPECT_EQ(linhas[1].acao, "EXCLUIU");
    // VALOR was NULL in the snapshot, so the deleted record has no line for it.
    EXPECT_EQ(linhas[1].log,
              "Old PK: ID=3\r\nOld UNQ_IXU: CODIGO=C3\r\n"
              "\r\n---[ Registro Excluído ]---\r\n\r\n"
              "ID=3\r\nNOME=Ana\r\nCODIGO=C3\r\n");
}

TEST_F(AuditLog, ChangedKeyExtendsTheKeyLineAndMissingKeyFieldsReadMinusOne) {
    TdmLog log(Contexto());
    TRegistroDelta r;
    // The delta holds ID alone. The unique key needs CODIGO, which is not there, so both of its
    // sides read -1.
    r.campos = {TCampoDelta{"ID", db::FieldType::Integer, db::Value{int64_t{3}}, db::Value{int64_t{4}}}};
    auto linhas = log.LinhasRegistro("teste_log", datamodules::ukModify, r);
    ASSERT_GE(linhas.size(), 2u);
    EXPECT_EQ(linhas[0], "Old PK: ID=3 -> New PK: ID=4");
    EXPECT_EQ(linhas[1], "Old UNQ_IXU: CODIGO=-1 -> New UNQ_IXU: CODIGO=-1");

    auto semChave = log.LinhasRegistro("sem_chave", datamodules::ukInsert, r);
    ASSERT_FALSE(semChave.empty());
    // A table that exists but has no key gives this line as well.
    EXPECT_EQ(semChave[0], "Tabela não existe... Erro no processo de LOG");
    // 7 is none of the update kinds, and the answer is an empty list, not an error.
    EXPECT_TRUE(log.LinhasRegistro("teste_log", 7, r).empty());
}

// A field of empty text is no field line of an inserted or a deleted record.
TEST_F(AuditLog, EmptyTextsAreLeftOutOfInsertedAndDeletedRecords) {
    TdmLog log(Contexto());
    TRegistroDelta r;
    for (const auto& [nome, valor] : {std::pair<const char*, const char*>{"ID", "5"}, {"NOME", ""}, {"CODIGO", "C5"}}) {
        // Old and new sides carry the same value, so one record serves the insertion, which reads
        // the new side, and the deletion, which reads the old one.
        const db::Value v{std::string(valor)};
        r.campos.push_back(TCampoDelta{nome, db::FieldType::String, v, v});
    }
    for (int kind : {datamodules::ukInsert, datamodules::ukDelete}) {
        const auto linhas = log.LinhasRegistro("teste_log", kind, r);
        ASSERT_GE(linhas.size(), 5u) << kind;
        EXPECT_EQ(std::vector<std::string>(linhas.end() - 2, linhas.end()), (std::vector<std::string>{"ID=5", "CODIGO=C5"}))
            << kind;
        // The blank line that closes the heading stands right before ID=5, and CODIGO=C5 follows
        // at once, so NOME has left no line at either place.
        EXPECT_EQ(linhas[linhas.size() - 3], "") << kind;
    }
}

TEST_F(AuditLog, PasswordColumnsStayOutAndRightsAreDeciphered) {
    shell::TEvCriptografa crip(kChaveCifraTeste);
    // The alternating S and N fill the first 24 characters; the five different letters after them
    // show which character each of the last captions takes. X is character 25, then come A, B, D
    // and C.
    const std::string direitos = "SNSNSNSNSNSNSNSNSNSNSNSNXABDC";  // 29 characters
    // Builds the value as the column stores it: the enciphered bytes are taken as Windows-1252
    // text and converted to UTF-8. The log has to undo both steps before it can decipher.
    const std::string cifrado = os::Win1252ParaUtf8(shell::BytesDeTexto16(crip.TextToCriptoBin(shell::Texto16DeUtf8(direitos))));
    TRegistroDelta r;
    r.campos = {
        TCampoDelta{"PK_SENHA", db::FieldType::BigInt, std::nullopt, db::Value{int64_t{11}}},
        TCampoDelta{"LOGIN", db::FieldType::String, std::nullopt, db::Value{std::string("BIA")}},
        TCampoDelta{"SENHA", db::FieldType::String, std::nullopt, db::Value{std::string("segredo")}},
        TCampoDelta{"SENHA_HASH", db::FieldType::String, std::nullopt, db::Value{std::string("h")}},
        TCampoDelta{"PERMISSAO", db::FieldType::String, std::nullopt, db::Value{cifrado}},
    };
    TdmLog log(Contexto());
    auto linhas = log.LinhasRegistro("senha", datamodules::ukInsert, r);
    std::string texto;
    // Ending each line with a newline lets the searches below match whole lines and not parts of
    // them.
    for (auto& l : linhas) texto += l + "\n";
    // Searches for the password itself, so it would be found under whatever label it was written.
    EXPECT_EQ(texto.find("segredo"), std::string::npos);
    EXPECT_EQ(texto.find("SENHA_HASH"), std::string::npos);
    EXPECT_NE(texto.find("\nPK_SENHA=11\n"), std::string::npos);
    EXPECT_NE(texto.find("----- Permissões de Módulos -> Início New -----------------------\n"), std::string::npos);
    const auto& legendas = datamodules::LegendasPermissoesModulos();
    // Stops the test here if the list is shorter, since the checks below index it up to 27.
    ASSERT_EQ(legendas.size(), 28u);
    EXPECT_NE(texto.find(legendas[0] + " = S\n"), std::string::npos);
    EXPECT_NE(texto.find(legendas[1] + " = N\n"), std::string::npos);
    // captions 25 to 28 show characters 26, 27, 29 and 28; character 25 is not shown
    EXPECT_NE(texto.find(legendas[24] + " = A\n"), std::string::npos);
    EXPECT_NE(texto.find(legendas[25] + " = B\n"), std::string::npos);
    EXPECT_NE(texto.find(legendas[26] + " = C\n"), std::string::npos);
    EXPECT_NE(texto.find(legendas[27] + " = D\n"), std::string::npos);
    EXPECT_EQ(texto.find(" = X\n"), std::string::npos);

    // a short rights string leaves the missing characters empty
    r.campos.back().novo = db::Value{os::Win1252ParaUtf8(shell::BytesDeTexto16(crip.TextToCriptoBin(u"SN")))};
    auto curtas = log.LinhasRegistro("senha", datamodules::ukInsert, r);
    texto.clear();
    for (auto& l : curtas) texto += l + "\n";
    // "SN" covers the first two captions; the third still has its line, with nothing after the
    // equals sign.
    EXPECT_NE(texto.find(legendas[2] + " = \n"), std::string::npos);
}

// A permission row names the login of its user's code; a change of a user row shows its login before and
// after and both rights blocks, the old one first.
TEST_F(AuditLog, PermissionAndUserRowsNameTheLogin) {
    TdmLog log(Contexto());
    const auto texto = [](const char* v) { return std::optional<db::Value>(db::Value{std::string(v)}); };
    TRegistroDelta p;
    // X1 is the code of the user inserted in SetUp, whose login is ANA.
    p.campos = {TCampoDelta{"CODIGO", db::FieldType::String, std::nullopt, texto("X1")},
                TCampoDelta{"MODULO", db::FieldType::String, std::nullopt, texto("7")}};
    EXPECT_EQ(log.LinhasRegistro("permissao", datamodules::ukInsert, p).back(), "Login = ANA");
    // Here the code has only its old side, as an unchanged field does, and the login has to be
    // found from that.
    p.campos = {TCampoDelta{"CODIGO", db::FieldType::String, texto("X1"), std::nullopt},
                TCampoDelta{"MODULO", db::FieldType::String, texto("7"), texto("8")}};
    const auto alterada = log.LinhasRegistro("permissao", datamodules::ukModify, p);
    ASSERT_GE(alterada.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(alterada.end() - 2, alterada.end()),
              (std::vector<std::string>{"MODULO -> Old=7 -> New=8", "Login = ANA"}));

    shell::TEvCriptografa crip(kChaveCifraTeste);
    const auto cifra = [&](const char16_t* d) {
        return std::optional<db::Value>(db::Value{os::Win1252ParaUtf8(shell::BytesDeTexto16(crip.TextToCriptoBin(d)))});
    };
    TRegistroDelta u;
    // The rights change from SN to NS, so the first caption reads S in the old block and N in the
    // new one, which tells the two blocks apart.
    u.campos = {TCampoDelta{"LOGIN", db::FieldType::String, texto("BIA"), texto("BEA")},
                TCampoDelta{"PERMISSAO", db::FieldType::String, cifra(u"SN"), cifra(u"NS")}};
    const auto linhas = log.LinhasRegistro("senha", datamodules::ukModify, u);
    // A line that is not found gives the size of the list, one past the last valid position.
    const auto pos = [&](const std::string& l) { return std::find(linhas.begin(), linhas.end(), l) - linhas.begin(); };
    const std::string primeira = datamodules::LegendasPermissoesModulos()[0];
    const std::vector<std::ptrdiff_t> ordem = {pos("Login -> Old = BIA"),
                                               pos("Login -> New = BEA"),
                                               pos("----- Permissões de Módulos -> Início Old -----------------------"),
                                               pos(primeira + " = S"),
                                               pos("----- Permissões de Módulos -> Início New -----------------------"),
                                               pos(primeira + " = N")};
    EXPECT_TRUE(std::is_sorted(ordem.begin(), ordem.end())) << testing::PrintToString(ordem);
    // Completes the order check. Positions of lines not found equal the size and would sort last
    // without disturbing the order; with the last position below the size, all six lines are known
    // to be present.
    EXPECT_LT(ordem.back(), static_cast<std::ptrdiff_t>(linhas.size()));
}

TEST_F(AuditLog, FreeTextAndTheCallersRollback) {
    TdmLog log(Contexto());
    // Opened on the main connection and rolled back after the log call, to show that the row was
    // written in a transaction of its own.
    db::Transaction tr(inst.Fiscal());
    tr.Start();
    log.GravaLogCPF("Ana Contadora", "", "UPDATE X SET ENVIADO = 'S'", TAcao::acSQL);
    tr.Rollback();  // the caller's transaction does not take the log row with it
    log.GravaLogCPF("Ana Contadora", "999.888.777-66", "texto", TAcao::acMsg);
    auto linhas = Linhas();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].acao, "SQL");
    EXPECT_TRUE(linhas[0].tabelaNula);
    // Even for acSQL the statement goes into the LOG column, and the SQL column stays NULL.
    EXPECT_TRUE(linhas[0].sqlNulo);
    EXPECT_EQ(linhas[0].log, "UPDATE X SET ENVIADO = 'S'");
    EXPECT_EQ(linhas[1].acao, "MSG");
    EXPECT_EQ(linhas[1].cpf, "999.888.777-66");  // a given CPF is stored as given
}

TEST_F(AuditLog, LongUserAndCpfTextsAreCut) {
    TdmLog log(Contexto());
    // The blanks in front show that trimming comes before the cut: cutting first would leave 253
    // letters after the two blanks, not 255.
    const std::string usuario = "  " + std::string(300, 'u') + "  ";
    log.GravaLogCPF(usuario, "123.456.789-00 e mais texto", "x", TAcao::acEntrou);
    auto linhas = Linhas();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].usuario, std::string(255, 'u'));
    // The CPF is cut at 18 characters: the 14 of the number and the 4 of " e m".
    EXPECT_EQ(linhas[0].cpf, "123.456.789-00 e m");
    EXPECT_EQ(linhas[0].acao, "ENTROU");
}

TEST_F(AuditLog, CpfLookupOncePerUserAndNoneWithoutACurrentUser) {
    TdmLog log(Contexto());
    EXPECT_EQ(std::get<std::string>(log.getUsuarioCPF("Ana Contadora", "")), "123.456.789-00");
    // Case and the trailing blank are ignored when the user is compared with the one already
    // looked up, so the count stays at 1.
    EXPECT_EQ(std::get<std::string>(log.getUsuarioCPF("ana contadora ", "")), "123.456.789-00");
    EXPECT_EQ(log.ConsultasCPF(), 1);
    pkSenha = "";
    // Without a current user the answer is null; the CPF found for the earlier name is not reused.
    EXPECT_TRUE(db::IsNull(log.getUsuarioCPF("ANA", "")));
    pkSenha = "999";
    // Punctuation without digits counts as no CPF given, so the lookup runs, and 999 matches no
    // SENHA row.
    EXPECT_TRUE(db::IsNull(log.getUsuarioCPF("Outro", "..-")));
}

TEST_F(AuditLog, RoutinesDoNothingWithoutTheModuleAndUseItWhenSet) {
    // No module is registered yet, so the call returns without writing and without raising.
    datamodules::GravaLog("Ana", "nada", TAcao::acMsg);
    EXPECT_TRUE(Linhas().empty());
    {
        TdmLog log(Contexto());
        // The module is a local object that the routines reach by pointer. It has to withdraw
        // itself when destroyed at the end of this block, which the check on dmLog() confirms.
        datamodules::DefinirDmLog(&log);
        datamodules::GravaLog("Ana", "algo", TAcao::acBackup);
        datamodules::LogDataSet("Ana", "teste_log", Inserido(), datamodules::ukInsert);
    }
    EXPECT_EQ(datamodules::dmLog(), nullptr);
    auto linhas = Linhas();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].acao, "BACKUP");
    EXPECT_EQ(linhas[1].acao, "INCLUIU");
}

TEST_F(AuditLog, BrowseQueryTakesThePartitionCondition) {
    TdmLog log(Contexto());
    log.AbrePesquisa();
    // The condition ID = 0 opens the browse without rows, and the partition of the fixture is
    // joined to it as DB = 0.
    EXPECT_NE(log.cdsPesq.SQL().find("FROM LOG_DB WHERE ID = 0"), std::string::npos);
    EXPECT_NE(log.cdsPesq.SQL().find("DB = 0"), std::string::npos);
    EXPECT_TRUE(log.cdsPesq.IsEmpty());
}

TEST(AuditLogValues, FormattedTexts) {
    using datamodules::Ret_Valor_Formatado;
    using db::FieldType;
    struct Caso {
        FieldType tipo;
        std::optional<db::Value> valor;
        const char* esperado;
    };
    const Caso casos[] = {
        {FieldType::String, std::nullopt, "Em branco"},
        {FieldType::String, db::Value{}, "Em branco"},
        {FieldType::String, db::Value{std::string()}, "Em branco"},
        {FieldType::String, db::Value{std::string("Rua X, 12")}, "Rua X, 12"},
        {FieldType::Integer, db::Value{int64_t{-42}}, "-42"},
        {FieldType::BigInt, db::Value{int64_t{1234567890123}}, "1234567890123"},
        {FieldType::Boolean, db::Value{true}, "True"},
        {FieldType::Float, db::Value{1234567.5}, "1234567.50"},
        {FieldType::Decimal, db::Value{db::Decimal::Parse("-0.005")}, "-0.01"},
        {FieldType::Date, db::Value{db::DateValue{db::EncodeDate(2026, 3, 5), false}}, "05/03/2026"},
        {FieldType::DateTime, db::Value{db::DateValue{db::EncodeDateTime(2026, 3, 5, 0, 0, 0), true}},
         "05/03/2026 00:00:00"},
        {FieldType::Time, db::Value{db::DateValue{db::EncodeTime(9, 5, 7), true}}, "09:05:07"},
    };
    // No value, NULL and empty text all read "Em branco". Numbers with decimals get two, without
    // thousands separators, and halves round away from zero: -0.005 becomes -0.01. The field type
    // decides whether a time is shown, so a DateTime at midnight still ends in 00:00:00.
    for (const Caso& c : casos) EXPECT_EQ(Ret_Valor_Formatado(c.tipo, c.valor), c.esperado) << c.esperado;
    EXPECT_TRUE(datamodules::CampoSecreto("senha"));
    EXPECT_TRUE(datamodules::CampoSecreto("USER_PASSWORD"));
    // Names that hold SENHA after PK_ or FK_ are keys, not passwords; treating them as secret
    // would drop lines such as PK_SENHA=11 from the log.
    EXPECT_FALSE(datamodules::CampoSecreto("PK_SENHA"));
    EXPECT_FALSE(datamodules::CampoSecreto("FK_SENHA"));
    EXPECT_FALSE(datamodules::CampoSecreto("NOME"));
}

}  // namespace
