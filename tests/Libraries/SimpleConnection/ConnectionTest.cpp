/*
 * Runs the fluent connection and query wrappers against a live Firebird database, with the db
 * layer underneath as the yardstick. The fixture supplies the database and an unopened connection,
 * which tests copy into a wrapper with Assign or read for its parameters; queries are then bound
 * to a connection. Failures are tried both raised and under Silence, where the state afterwards is
 * what tells the caller. Written rows are counted through the installation and not through the
 * wrapper that wrote them.
 */
#include "Libraries/SimpleConnection/Connection.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "platform/db/Query.h"
#include "support/TestInstallation.h"

using namespace qvor::libraries::simpleconnection;
using qvor::db::Value;
using qvor::os::FormatoNumero;

namespace {

class ConexaoFluente : public ::testing::Test {
protected:
    qvor::test::TestInstallation inst;
    // Must stay declared after inst: members are initialised in declaration order, and this
    // initialiser already reads inst. Constructing it does not open it, which the Assign test
    // relies on when it expects principal to be still closed.
    qvor::db::Connection principal{inst.Params(inst.FiscalPath())};

    int Linhas(const std::string& sistema) {
        qvor::db::Query q(inst.Fiscal());
        q.SetSQL("SELECT COUNT(*) AS N FROM INTEGRACAO WHERE SISTEMA = :S");
        q.ParamByName("S").SetString(sistema);
        q.Open();
        return q.FieldByName("N").AsInteger();
    }
};

}  // namespace

TEST_F(ConexaoFluente, DefinicaoDriverEntradasRepetidas) {
    auto c = TConnection::New();
    EXPECT_EQ(c->Driver(), "Firebird");
    EXPECT_FALSE(c->Connected());
    // Driver names are matched by exact spelling: "firebird" reads back as an empty name, not as
    // the default, until "Firebird" is set again.
    c->ClearParams().Driver("firebird");
    EXPECT_EQ(c->Driver(), "");
    c->Driver("Firebird");
    EXPECT_EQ(c->Driver(), "Firebird");

    // A repeated Username or Password replaces the earlier one. The password is not read back, so
    // the proof that "p1" was dropped is the successful Connect further down.
    c->Username("X").Username("Y").Password("p1").Password(principal.Params().password);
    EXPECT_EQ(c->Username(), "Y");
    c->Username(principal.Params().user);
    c->Database(inst.FiscalPath().string()).Database("/nao/existe.fdb");
    int bancos = 0;
    // Database entries accumulate instead of replacing each other. Each match adds 1 to the count,
    // so both paths are found, and the bad second one must not disturb the name read back or the
    // connection.
    for (const auto& e : c->Params()) bancos += e.first == "Database";
    EXPECT_EQ(bancos, 2);
    EXPECT_EQ(c->Database(), inst.FiscalPath().string());
    c->Connect();  // the first entry is used
    EXPECT_TRUE(c->Connected());
    c->Disconnect();
    EXPECT_FALSE(c->Connected());
}

TEST_F(ConexaoFluente, ClearParamsEsqueceTambemOQueAssignCopiou) {
    // A connection of another character set: after ClearParams and a definition of its own, the copy
    // connects with the layer's default (WIN1252, id 53), not with what Assign had copied (UTF8, id 4).
    auto p = principal.Params();
    p.charset = "UTF8";
    qvor::db::Connection outra(p);
    // Asks the server which character set the current attachment uses, so the answer does not
    // depend on what the wrapper reports about itself.
    auto conjunto = [](IConnection& c) {
        auto q = TQuery::New();
        q->Connection(c)
            .SQL("SELECT MON$CHARACTER_SET_ID AS CS FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION")
            .Open();
        return q->FieldAsInteger("CS");
    };
    auto copia = TConnection::New();
    copia->Assign(outra).Connect();
    EXPECT_EQ(conjunto(*copia), 4);
    copia->Disconnect();
    copia->ClearParams();
    EXPECT_TRUE(copia->Params().empty());
    // No character set is given here on purpose; any UTF8 left over from Assign would show up as 4
    // below.
    copia->Driver("Firebird").Database(p.database).Username(p.user).Password(p.password).VendorLib(p.clientLibrary);
    copia->Connect();
    EXPECT_EQ(conjunto(*copia), 53);
}

TEST_F(ConexaoFluente, FalhasGuardadasESilencio) {
    auto c = TConnection::New();
    c->Database("/nao/existe/banco.fdb").Username("SYSDBA");
    EXPECT_THROW(c->Connect(), std::runtime_error);
    // Silence suppresses the exception, not the failure, so Connected is what the caller has to
    // look at.
    c->Silence(true).Connect();
    EXPECT_FALSE(c->Connected());

    auto q = TQuery::New();
    EXPECT_THROW(q->SQL("SELECT 1 FROM RDB$DATABASE").Open(), std::runtime_error);  // no connection
    q->Silence(true).Open();
    EXPECT_FALSE(q->Active());
}

TEST_F(ConexaoFluente, FalhaGuardadaChegaComoErroGeralComOTextoDeOrigem) {
    // The layer's own error (its class and text), next to what the guarded operation raises instead.
    auto origem = [](auto f) {
        try {
            f();
        } catch (const std::exception& e) {
            return std::pair<std::string, std::string>(typeid(e).name(), e.what());
        }
        return std::pair<std::string, std::string>();
    };
    auto p = principal.Params();
    p.database = "/nao/existe/banco.fdb";
    auto c = TConnection::New();
    c->Database(p.database).Username(p.user).Password(p.password).VendorLib(p.clientLibrary);
    // Opened by hand because both the direct query and the wrapper query work on it.
    principal.Open();
    qvor::db::Query direta(principal);
    direta.SetSQL("SELECT 1 AS A FROM RDB$DATABASE");
    auto q = TQuery::New();
    q->Connection(principal).SQL("SELECT 1 AS A FROM RDB$DATABASE");
    // The left side of each case runs while the array is being built; the right side is only
    // stored and runs in the loop.
    const std::pair<std::pair<std::string, std::string>, std::function<void()>> casos[] = {
        {origem([&] { qvor::db::Connection(p).Open(); }), [&] { c->Connect(); }},
        {origem([&] { direta.ParamByName("NAO_HA"); }), [&] { q->ParamAsString("NAO_HA", "x"); }},
    };
    for (const auto& [antes, guardada] : casos) {
        ASSERT_FALSE(antes.second.empty());
        const auto depois = origem(guardada);
        // Comparing type names demands std::runtime_error itself; a class derived from it would
        // not pass. The message must arrive unchanged.
        EXPECT_EQ(depois.first, typeid(std::runtime_error).name()) << antes.first;
        EXPECT_NE(depois.first, antes.first);
        EXPECT_EQ(depois.second, antes.second);
    }
}

TEST_F(ConexaoFluente, AssignCopiaADefinicaoSemTocarNaOrigem) {
    auto c = TConnection::New();
    c->Assign(principal).Connect();
    EXPECT_TRUE(c->Connected());
    EXPECT_FALSE(principal.Connected());
    c->Assign(principal);
    EXPECT_FALSE(c->Connected());  // closed by the copy
    EXPECT_EQ(c->Database(), principal.Params().database);
    EXPECT_EQ(c->Username(), principal.Params().user);
    EXPECT_EQ(c->Driver(), "Firebird");
}

TEST_F(ConexaoFluente, LeituraDeCamposEmTexto) {
    auto c = TConnection::New();
    c->Assign(principal).Connect();
    auto q = TQuery::New();
    q->Connection(*c)
        .SQL("SELECT CAST('42' AS VARCHAR(5)) AS A, CAST('4x2' AS VARCHAR(5)) AS B, CAST('' AS VARCHAR(5)) AS C, "
             "CAST('1,5' AS VARCHAR(5)) AS D, CAST(2.25 AS DOUBLE PRECISION) AS E FROM RDB$DATABASE")
        .Open();
    // Text converts as a whole or not at all: "42" gives 42, while "4x2" gives 0 rather than 4,
    // and empty text also gives 0.
    EXPECT_EQ(q->FieldAsInteger("A"), 42);
    EXPECT_EQ(q->FieldAsLargeInt("A"), 42);
    EXPECT_EQ(q->FieldAsInteger("B"), 0);
    EXPECT_EQ(q->FieldAsInteger("C"), 0);
    // The format decides how text is read: "1,5" is 1.5 with the display format and 0 with the
    // document format. The native double in E gives 2.25 under both.
    EXPECT_DOUBLE_EQ(q->Formato(FormatoNumero::Exibicao()).FieldAsFloat("D"), 1.5);
    EXPECT_DOUBLE_EQ(q->FieldAsFloat("E"), 2.25);
    EXPECT_DOUBLE_EQ(q->Formato(FormatoNumero::Documento()).FieldAsFloat("D"), 0.0);
    EXPECT_DOUBLE_EQ(q->FieldAsFloat("E"), 2.25);

    q->Silence(true);
    // Silence does not extend to reading a field that does not exist: this still raises, whereas
    // Locate on the same name just returns false.
    EXPECT_THROW(q->FieldAsString("NAO_HA"), std::exception);
    EXPECT_FALSE(q->Locate("NAO_HA", {Value{std::string("42")}}));
    EXPECT_TRUE(q->Locate("A;B", {Value{std::string("42")}, Value{std::string("4x2")}}));
    q->Silence(false);
    EXPECT_THROW(q->Locate("NAO_HA", {Value{std::string("42")}}), std::runtime_error);
}

TEST_F(ConexaoFluente, FieldAsFloatLeNumerosENadaMais) {
    auto c = TConnection::New();
    c->Assign(principal).Connect();
    auto q = TQuery::New();
    q->Connection(*c)
        .SQL("SELECT CAST(1e20 AS DOUBLE PRECISION) AS D1, CAST(-1.25e-7 AS DOUBLE PRECISION) AS D2, "
             "CAST(1234.5 AS NUMERIC(15,2)) AS N, CAST('1 5' AS VARCHAR(9)) AS T1, CAST('1,5E3' AS VARCHAR(9)) AS T2, "
             "CAST(' -1,5 ' AS VARCHAR(9)) AS T3, CAST('1.5' AS VARCHAR(9)) AS T4, CAST('1.500,5' AS VARCHAR(9)) AS T5, "
             "CAST('1,5e' AS VARCHAR(9)) AS T6, CAST('+-1' AS VARCHAR(9)) AS T7, CAST('INF' AS VARCHAR(9)) AS T8 "
             "FROM RDB$DATABASE")
        .Open();
    struct Caso {
        const char* campo;
        double exibicao, documento;  // decimal comma; decimal point
    } casos[] = {
        {"D1", 1e20, 1e20},      {"D2", -1.25e-7, -1.25e-7}, {"N", 1234.5, 1234.5}, {"T1", 0, 0},
        {"T2", 1500, 0},         {"T3", -1.5, 0},           {"T4", 0, 1.5},        {"T5", 0, 0},
        {"T6", 0, 0},            {"T7", 0, 0},              {"T8", 0, 0},
    };
    for (const auto& k : casos) {
        EXPECT_DOUBLE_EQ(q->Formato(FormatoNumero::Exibicao()).FieldAsFloat(k.campo), k.exibicao) << k.campo;
        EXPECT_DOUBLE_EQ(q->Formato(FormatoNumero::Documento()).FieldAsFloat(k.campo), k.documento) << k.campo;
    }
}

TEST_F(ConexaoFluente, ApplyUpdatesTransacaoPropriaAlheiaERecusa) {
    auto c = TConnection::New();
    c->Assign(principal).Connect();
    // Builds a query holding one new posted row and returns it, leaving the caller to choose when
    // ApplyUpdates runs and in which transaction.
    auto nova = [&](const std::string& sistema, const char* campo) {
        auto q = TQuery::New();
        q->Connection(*c).SQL("SELECT * FROM INTEGRACAO WHERE PK_INTEGRACAO = -1").Open();
        q->Append().FieldAsLargeInt("PK_INTEGRACAO", -1).FieldAsInteger("DB", -1).FieldAsString("SISTEMA", sistema);
        if (campo) q->FieldAsString("CAMPO", campo);
        q->FieldNull("VALOR").Post();
        return q;
    };
    // No transaction open: one of its own, committed.
    nova("T1", "A")->ApplyUpdates();
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(Linhas("T1"), 1);

    // A transaction found open belongs to its owner: written inside it, not committed.
    c->StartTransaction();
    nova("T2", "A")->ApplyUpdates();
    EXPECT_TRUE(c->InTransaction());
    c->Rollback();
    EXPECT_EQ(Linhas("T2"), 0);

    // A refused row (CAMPO is required) rolls back and raises: the good row is not kept.
    auto q = TQuery::New();
    q->Connection(*c).SQL("SELECT * FROM INTEGRACAO WHERE PK_INTEGRACAO = -1").Open();
    // Lets the second Post below go through without CAMPO, so that the refusal comes from
    // ApplyUpdates, the call under test.
    q->Query().SetCheckRequired(false);
    q->Append().FieldAsLargeInt("PK_INTEGRACAO", -1).FieldAsString("SISTEMA", "T3").FieldAsString("CAMPO", "OK").Post();
    // The faulty row comes after the good one, so a count of zero shows that work already accepted
    // was undone too.
    q->Append().FieldAsLargeInt("PK_INTEGRACAO", -1).FieldAsString("SISTEMA", "T3").Post();
    EXPECT_THROW(q->ApplyUpdates(), std::runtime_error);
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(Linhas("T3"), 0);
}
