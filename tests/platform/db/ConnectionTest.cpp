// Connections, the client library, transactions and the installation fixture.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

using namespace qvor::db;
using qvor::test::TestInstallation;

namespace {

int64_t Count(Connection& c, const std::string& sql) {
    Query q(c);
    q.SetSQL(sql);
    q.Open();
    return q.FieldAt(0).AsInt64();
}

}  // namespace

TEST(Connection, MissingDatabaseFileGivesFirebirdsMessage) {
    auto dir = qvor::test::MakeTempFolder();
    ConnectionParams p;
    p.database = (dir / "NAO_EXISTE.FDB").string();
    Connection c(p);
    try {
        c.Open();
        FAIL() << "opened a missing file";
    } catch (const FbError& e) {
        EXPECT_EQ(e.Code(), kGdsIoError);
        EXPECT_NE(std::string(e.what()).find("NAO_EXISTE.FDB"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(c.IsOpen());
    std::filesystem::remove_all(dir);
}

TEST(Connection, ClientLibraryThatCannotBeLoaded) {
    try {
        ClientLibrary::Load("libnao_existe_fbclient.so");
        FAIL();
    } catch (const DbError& e) {
        std::string m = e.what();
        EXPECT_EQ(e.Kind(), DbErrorKind::LibraryLoad);
        EXPECT_NE(m.find("Cannot load vendor library [libnao_existe_fbclient.so]"), std::string::npos) << m;
        EXPECT_EQ(m.find("architecture"), std::string::npos) << m;
    }
    // a 32-bit ELF shared object: the loader refuses it as of another class
    auto dir = qvor::test::MakeTempFolder();
    auto file = dir / "fbclient32.so";
    {
        unsigned char h[8192] = {0x7f, 'E', 'L', 'F', 1 /*ELFCLASS32*/, 1, 1, 0};
        h[16] = 3;  // ET_DYN
        h[18] = 3;  // EM_386
        h[20] = 1;
        h[40] = 52;
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(h), sizeof h);
    }
    try {
        ClientLibrary::Load(file.string());
        FAIL();
    } catch (const DbError& e) {
        std::string m = e.what();
        for (char& ch : m) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_NE(m.find("cannot load vendor library"), std::string::npos) << m;
        EXPECT_NE(m.find("architecture"), std::string::npos) << m;
    }
    std::filesystem::remove_all(dir);
    ConnectionParams p;
    p.database = "/tmp/x.fdb";
    p.clientLibrary = "libnao_existe_fbclient.so";
    Connection c(p);
    EXPECT_THROW(c.Open(), DbError);
}

TEST(Connection, HooksVersionsAndReconnectAfterLoss) {
    TestInstallation inst;
    Connection c(inst.Params(inst.FiscalPath()));
    int before = 0, after = 0;
    c.SetBeforeConnect([&](Connection& con) {
        ++before;
        con.Params().trimChar = true;
    });
    c.SetAfterConnect([&](Connection& con) {
        ++after;
        con.ExecuteImmediate("EXECUTE PROCEDURE SET_CONTEXTO('_DB', '3')");
    });
    c.Open();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(c.Params().trimChar);
    EXPECT_EQ(c.EngineVersion().substr(0, 2), "3.");
    EXPECT_NE(c.ServerVersion().find("Firebird"), std::string::npos);

    Query ctx(c);
    ctx.SetSQL("SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') AS V, CURRENT_CONNECTION AS ID FROM RDB$DATABASE");
    ctx.Open();
    EXPECT_EQ(ctx.FieldByName("V").AsString(), "3");
    int64_t id = ctx.FieldByName("ID").AsInt64();
    ctx.Close();

    // another attachment ends this one; the next use raises and the one after reconnects
    Connection killer(inst.Params(inst.FiscalPath()));
    Query kill(killer);
    kill.SetSQL("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID");
    kill.ParamByName("ID").SetInteger(id);
    kill.ExecSQL();
    EXPECT_THROW(ctx.Open(), FbError);
    EXPECT_FALSE(c.IsOpen());
    ctx.Open();
    EXPECT_EQ(before, 2);
    EXPECT_EQ(ctx.FieldByName("V").AsString(), "3");
    EXPECT_NE(ctx.FieldByName("ID").AsInt64(), id);
}

TEST(Transaction, GuardRollsBackUnlessCommitted) {
    TestInstallation inst;
    Connection& c = inst.Fiscal();
    Connection other(inst.Params(inst.FiscalPath()));
    Transaction tr(c);
    {
        TransactionGuard g(tr);
        EXPECT_TRUE(g.Owns());
        c.ExecuteImmediate(tr, "INSERT INTO TAB_INIDB (CODIGO_USER, ARQUIVO, SECAO, CHAVE) VALUES ('A', 'B', 'C', '1')");
        EXPECT_EQ(Count(other, "SELECT COUNT(*) FROM TAB_INIDB"), 0);  // not committed yet
    }
    EXPECT_FALSE(tr.IsActive());
    EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM TAB_INIDB"), 0);
    {
        TransactionGuard g(tr);
        c.ExecuteImmediate(tr, "INSERT INTO TAB_INIDB (CODIGO_USER, ARQUIVO, SECAO, CHAVE) VALUES ('A', 'B', 'C', '2')");
        g.Commit();
    }
    EXPECT_EQ(Count(other, "SELECT COUNT(*) FROM TAB_INIDB"), 1);

    // a guard over a transaction someone else started leaves it alone
    tr.Start();
    {
        TransactionGuard g(tr);
        EXPECT_FALSE(g.Owns());
    }
    EXPECT_TRUE(tr.IsActive());
    tr.Rollback();

    // without a transaction of its own a statement runs in the default one, committed at once
    Query ins(c);
    ins.SetSQL("INSERT INTO TAB_INIDB (CODIGO_USER, ARQUIVO, SECAO, CHAVE) VALUES ('A', 'B', 'C', '3')");
    ins.ExecSQL();
    EXPECT_FALSE(c.InTransaction());
    EXPECT_EQ(Count(other, "SELECT COUNT(*) FROM TAB_INIDB"), 2);
    // an explicitly started default transaction stays open
    c.DefaultTransaction().Start();
    Query ins2(c);
    ins2.SetSQL("INSERT INTO TAB_INIDB (CODIGO_USER, ARQUIVO, SECAO, CHAVE) VALUES ('A', 'B', 'C', '4')");
    ins2.ExecSQL();
    EXPECT_TRUE(c.InTransaction());
    c.DefaultTransaction().Rollback();
    EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM TAB_INIDB"), 2);
}

TEST(Installation, CreatesTheThreeDatabasesAndTheIni) {
    auto o = qvor::test::DefaultInstallationOptions();
    o.year = 2025;
    o.nroScript = 15343;
    o.nroVersao = 2470;
    o.fiscalSql.push_back("INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, MEXER) VALUES (1, 0, 'CLIENTE', '2025')");
    TestInstallation inst(o);
    EXPECT_TRUE(std::filesystem::exists(inst.Root() / "ARQ2025" / "QVOR2025.FDB"));
    EXPECT_TRUE(std::filesystem::exists(inst.Root() / "ARQ2024" / "QVOR2024.FDB"));
    EXPECT_TRUE(std::filesystem::exists(inst.Root() / "TABDEF" / "TCE_PCASP.FDB"));
    std::ifstream ini(inst.IniPath());
    std::string all((std::istreambuf_iterator<char>(ini)), {});
    EXPECT_NE(all.find("[QVOR]\nAno=2025\n"), std::string::npos) << all;
    EXPECT_NE(all.find("Servidor=\n"), std::string::npos);
    EXPECT_NE(all.find("Caminho_Base_Dados=" + inst.RootText() + "\n"), std::string::npos);
    EXPECT_NE(all.find("SO_Servidor=LINUX"), std::string::npos);

    EXPECT_EQ(Count(inst.Fiscal(), "SELECT NROSCRIPT FROM VERSAO"), 15343);
    EXPECT_EQ(Count(inst.Previous(), "SELECT NROSCRIPT FROM VERSAO"), 15343);
    EXPECT_EQ(Count(inst.Chart(), "SELECT NROVERSAO FROM VERSAO"), 2470);
    EXPECT_EQ(Count(inst.Fiscal(), "SELECT COUNT(*) FROM CADCLI"), 1);
    EXPECT_EQ(Count(inst.Previous(), "SELECT COUNT(*) FROM CADCLI"), 0);

    // server stand-ins: keys from the table's generator, session context
    Query pk(inst.Fiscal());
    pk.SetSQL("SELECT ID FROM GEN_PK('SENHA', 2)");
    pk.Open();
    EXPECT_EQ(pk.RecordCount(), 2);
    int64_t first = pk.FieldByName("ID").AsInt64();
    pk.Next();
    EXPECT_EQ(pk.FieldByName("ID").AsInt64(), first + 1);
    inst.Fiscal().ExecuteImmediate("INSERT INTO SENHA (PK_SENHA, LOGIN) VALUES (-7, 'X')");
    EXPECT_EQ(Count(inst.Fiscal(), "SELECT PK_SENHA FROM SENHA"), first + 2);

    // a second installation is a fresh copy
    TestInstallation again;
    EXPECT_EQ(Count(again.Fiscal(), "SELECT NROSCRIPT FROM VERSAO"), 18546);
    EXPECT_EQ(Count(again.Chart(), "SELECT NROVERSAO FROM VERSAO"), 2469);
    EXPECT_EQ(Count(again.Fiscal(), "SELECT COUNT(*) FROM SENHA"), 0);
}

// An installation copied from one built before holds that one's rows (neither the extra SQL nor the seed runs
// again), in databases of its own, with its own QVOR.INI and further files; a folder without the databases is
// refused.
TEST(Installation, ACopiedInstallationHoldsTheBuiltOnesRowsInDatabasesOfItsOwn) {
    auto o = qvor::test::DefaultInstallationOptions();
    o.fiscalSql.push_back("INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, MEXER) VALUES (1, 0, 'CLIENTE', '2026')");
    int semeado = 0;
    o.seed = [&semeado](Connection& fiscal, Connection&) {
        ++semeado;
        fiscal.ExecuteImmediate("INSERT INTO SENHA (PK_SENHA, LOGIN) VALUES (-7, 'X')");
    };
    o.files.push_back({std::filesystem::path("TABDEF") / "AUX.txt", "auxiliar"});
    TestInstallation modelo(o);
    modelo.CloseAll();
    ASSERT_EQ(semeado, 1);
    o.copyFrom = modelo.Root();
    TestInstallation copia(o);
    EXPECT_EQ(semeado, 1);
    EXPECT_NE(copia.Root(), modelo.Root());
    EXPECT_EQ(Count(copia.Fiscal(), "SELECT COUNT(*) FROM CADCLI"), 1);
    EXPECT_EQ(Count(copia.Fiscal(), "SELECT COUNT(*) FROM SENHA"), 1);
    EXPECT_EQ(Count(copia.Fiscal(), "SELECT COUNT(*) FROM VERSAO"), 1);
    EXPECT_EQ(Count(copia.Previous(), "SELECT COUNT(*) FROM VERSAO"), 1);
    EXPECT_EQ(Count(copia.Chart(), "SELECT COUNT(*) FROM VERSAO"), 1);
    std::ifstream ini(copia.IniPath());
    const std::string texto((std::istreambuf_iterator<char>(ini)), {});
    EXPECT_NE(texto.find("Caminho_Base_Dados=" + copia.RootText() + "\n"), std::string::npos) << texto;
    std::ifstream aux(copia.Root() / "TABDEF" / "AUX.txt");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(aux)), {}), "auxiliar");
    // the copy's writes stay in it
    copia.Fiscal().ExecuteImmediate("DELETE FROM CADCLI");
    copia.CloseAll();
    EXPECT_EQ(Count(modelo.Fiscal(), "SELECT COUNT(*) FROM CADCLI"), 1);
    modelo.CloseAll();

    auto semBancos = o;
    semBancos.copyFrom = qvor::test::MakeTempFolder();
    EXPECT_THROW(TestInstallation{semBancos}, std::runtime_error);
    std::filesystem::remove_all(semBancos.copyFrom);
}

// Altering a sequence (the fund register's previous-year import) is the program's role's right, not
// everyone's: the program's user with its role may, the same user without the role and another user with
// the role's name may not.
TEST(Installation, AlteringASequenceIsTheProgramRolesRight) {
    TestInstallation inst;
    inst.CloseAll();
    struct Caso {
        const char* usuario;
        const char* papel;
        bool altera;
    };
    const Caso casos[] = {{"JVXQVOR8", "RoleName", true}, {"JVXQVOR8", "", false}, {"OUTROUSUARIO", "RoleName", false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.usuario) + "/" + k.papel);
        auto p = inst.Params(inst.FiscalPath());
        p.user = k.usuario;
        p.role = k.papel;
        Connection c(p);
        c.Open();
        bool alterou = true;
        try {
            c.ExecuteImmediate("ALTER SEQUENCE GEN_TABFUNDOINVEST RESTART WITH 41");
        } catch (const std::exception&) {
            alterou = false;
        }
        EXPECT_EQ(alterou, k.altera);
        // the ordinary work of every user stays: reading and inserting rows
        EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM RDB$DATABASE"), 1);
    }
}

TEST(Installation, DatabasesWorkForAnotherUserThanTheOwner) {
    TestInstallation inst;
    inst.CloseAll();
    auto p = inst.Params(inst.FiscalPath());
    p.user = "JVXQVOR8";
    p.role = "RoleName";
    Connection c(p);
    c.Open();
    c.ExecuteImmediate("INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, MODULO, PARAMETRO, VALOR) VALUES (NULL, 'M', 'P', 'V')");
    EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM CONFIG_QVOR"), 1);
    Query pk(c);
    pk.SetSQL("SELECT ID FROM GEN_PK('CONFIG_QVOR', 1)");
    pk.Open();
    EXPECT_GT(pk.FieldByName("ID").AsInt64(), 0);
}

namespace {

int64_t Ligacao(Connection& c) { return Count(c, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE"); }

}  // namespace

// A connection that borrows another's attachment: its hooks run as on any connect, it reads and writes on
// the owner's attachment, its close ends its own transaction (committing with commitOnClose) and hands the
// attachment back; connecting again borrows it again. Once the loan is cut the attachment it holds is its
// own and its close detaches it. A borrowed attachment that is lost leaves the owner closed.
TEST(Connection, LentAttachmentIsUsedAndHandedBackOnClose) {
    TestInstallation inst;
    inst.Fiscal().ExecuteImmediate("CREATE TABLE EMPRESTIMO_TESTE (N INTEGER)");
    inst.CloseAll();
    Connection dono(inst.Params(inst.FiscalPath()));
    dono.Open();
    const int64_t id = Ligacao(dono);
    Connection c(inst.Params(inst.FiscalPath()));
    int antes = 0, depois = 0;
    c.SetBeforeConnect([&](Connection&) { ++antes; });
    c.SetAfterConnect([&](Connection&) { ++depois; });
    c.EmprestaLigacaoDe(&dono);
    c.Open();
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(depois, 1);
    EXPECT_TRUE(c.LigacaoEmprestada());
    EXPECT_FALSE(dono.IsOpen());
    EXPECT_EQ(Ligacao(c), id);
    c.DefaultTransaction().Start();
    c.ExecuteImmediate(c.DefaultTransaction(), "INSERT INTO EMPRESTIMO_TESTE VALUES (1)");
    c.Close();
    ASSERT_TRUE(dono.IsOpen());
    EXPECT_FALSE(c.IsOpen());
    EXPECT_EQ(Ligacao(dono), id);
    EXPECT_EQ(Count(dono, "SELECT COUNT(*) FROM EMPRESTIMO_TESTE"), 1);  // committed by the close, as always
    {
        Connection outra(inst.Params(inst.FiscalPath()));
        outra.Open();
        EXPECT_EQ(Count(outra, "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + std::to_string(id)), 1);
    }

    // again, then the loan cut while connected: the close detaches
    c.Open();
    EXPECT_EQ(Ligacao(c), id);
    c.EmprestaLigacaoDe(nullptr);
    EXPECT_FALSE(c.LigacaoEmprestada());
    c.Close();
    EXPECT_FALSE(dono.IsOpen());
    Connection vigia(inst.Params(inst.FiscalPath()));
    vigia.Open();
    EXPECT_EQ(Count(vigia, "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + std::to_string(id)), 0);
    // the owner closed: an attachment of its own
    c.EmprestaLigacaoDe(&dono);
    c.Open();
    EXPECT_FALSE(c.LigacaoEmprestada());
    c.Close();

    // a borrowed attachment ended from outside: the next use reattaches its own, the owner stays closed
    dono.Open();
    const int64_t id2 = Ligacao(dono);
    c.Open();
    ASSERT_TRUE(c.LigacaoEmprestada());
    Query kill(vigia);
    kill.SetSQL("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID");
    kill.ParamByName("ID").SetInteger(id2);
    kill.ExecSQL();
    EXPECT_THROW(Ligacao(c), FbError);
    EXPECT_FALSE(c.LigacaoEmprestada());
    EXPECT_NE(Ligacao(c), id2);
    EXPECT_FALSE(c.LigacaoEmprestada());
    EXPECT_FALSE(dono.IsOpen());
    c.Close();
}

// The owner's attachment is lent only to a connect of the same attachment parameters, and not while the
// owner has a transaction under way; otherwise the connection attaches its own and the owner stays open.
TEST(Connection, AttachmentIsLentOnlyForTheSameParametersAndAnIdleOwner) {
    TestInstallation inst;
    inst.CloseAll();
    struct Caso {
        const char* nome;
        std::function<void(ConnectionParams&)> muda;
        bool donoEmTransacao;
    };
    const Caso casos[] = {
        {"same parameters", [](ConnectionParams&) {}, false},
        {"another database", [&](ConnectionParams& p) { p.database = inst.ChartPath().string(); }, false},
        {"another role", [](ConnectionParams& p) { p.role = "OUTRO_PAPEL"; }, false},
        {"another charset", [](ConnectionParams& p) { p.charset = "UTF8"; }, false},
        {"another dialect", [](ConnectionParams& p) { p.dialect = 1; }, false},
        {"owner in a transaction", [](ConnectionParams&) {}, true},
        // behaviour of this connection alone, not of the attachment
        {"other trimming and closing", [](ConnectionParams& p) { p.trimChar = !p.trimChar; p.commitOnClose = !p.commitOnClose; }, false},
        {"charset in other letters", [](ConnectionParams& p) { p.charset = "win1252"; }, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const bool empresta = !k.donoEmTransacao && std::string(k.nome).rfind("another", 0) != 0;
        Connection dono(inst.Params(inst.FiscalPath()));
        dono.Open();
        const int64_t id = Ligacao(dono);
        if (k.donoEmTransacao) dono.DefaultTransaction().Start();
        ConnectionParams p = inst.Params(inst.FiscalPath());
        k.muda(p);
        Connection c(p);
        c.EmprestaLigacaoDe(&dono);
        c.Open();
        EXPECT_EQ(c.LigacaoEmprestada(), empresta);
        EXPECT_EQ(dono.IsOpen(), !empresta);
        EXPECT_EQ(Ligacao(c) == id, empresta);
        c.Close();
        EXPECT_TRUE(dono.IsOpen());
        EXPECT_EQ(Ligacao(dono), id);
        if (k.donoEmTransacao) dono.DefaultTransaction().Rollback();
    }
}
