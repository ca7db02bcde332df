// The Fase 4 and Fase 5 submission services on a temporary installation: one instance each, on an
// attachment of its own, stopped at once and leaving nothing committed.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "MURAVE/servicos/Servicos.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace std::chrono_literals;

namespace {

int64_t Inteiro(db::Connection& con, const char* sql) {
    db::Query q(con);
    q.SetSQL(sql);
    q.Open();
    return q.FieldAt(0).AsInteger();
}

int64_t Linhas(db::Connection& con) {
    db::Query q(con);
    q.SetSQL("SELECT COUNT(*) FROM CONFIG_QVOR WHERE MODULO = :M");
    q.ParamByName("M").SetString("SERVICO");
    q.Open();
    return q.FieldAt(0).AsInteger();
}

void Insere(murave::servicos::TMURAVEServicoBase& s, int pk) {
    auto q = s.NovaQuery();
    q->SetSQL("INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) VALUES (:PK, 0, :M, 'P', 'V')");
    q->ParamByName("PK").SetInteger(pk);
    q->ParamByName("M").SetString("SERVICO");
    q->ExecSQL();
}

template <class T>
class ServicoEnvio : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<test::TestInstallation>();
        principal = std::make_unique<db::Connection>(inst->Params(inst->FiscalPath()));
        principal->Open();
    }
    void TearDown() override {
        murave::servicos::TMURAVEServicoFase4::Para();
        murave::servicos::TMURAVEServicoFase5::Para();
        principal.reset();
        inst.reset();
    }
    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<db::Connection> principal;
};

using Servicos = ::testing::Types<murave::servicos::TMURAVEServicoFase4, murave::servicos::TMURAVEServicoFase5>;
TYPED_TEST_SUITE(ServicoEnvio, Servicos);

TYPED_TEST(ServicoEnvio, StartCreatesOneInstanceOnItsOwnAttachment) {
    EXPECT_FALSE(TypeParam::Iniciado());
    EXPECT_EQ(TypeParam::Instancia(), nullptr);

    TypeParam::Start(*this->principal);
    auto* primeira = TypeParam::Instancia();
    ASSERT_NE(primeira, nullptr);
    TypeParam::Start(*this->principal);
    EXPECT_EQ(TypeParam::Instancia(), primeira);
    EXPECT_TRUE(TypeParam::Iniciado());

    db::Connection& propria = primeira->Conexao();
    EXPECT_NE(&propria, this->principal.get());
    EXPECT_TRUE(propria.Connected());
    const int64_t idPrincipal = Inteiro(*this->principal, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    const int64_t idServico = Inteiro(propria, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    EXPECT_NE(idServico, idPrincipal);
    // the service's attachment is one of this database's attachments, as the main connection sees them
    db::Query q(*this->principal);
    q.SetSQL("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID");
    q.ParamByName("ID").SetInteger(idServico);
    q.Open();
    EXPECT_EQ(q.FieldAt(0).AsInteger(), 1);

    // the thread runs until it is asked to stop
    for (int i = 0; i < 200 && !primeira->EmExecucao(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(primeira->EmExecucao());
}

TYPED_TEST(ServicoEnvio, StartConnectsAClosedMainConnection) {
    this->principal->Close();
    TypeParam::Start(*this->principal);
    EXPECT_TRUE(this->principal->Connected());
    ASSERT_TRUE(TypeParam::Iniciado());
    EXPECT_TRUE(TypeParam::Instancia()->Conexao().Connected());
}

TYPED_TEST(ServicoEnvio, FailingCloneRaisesAndLeavesNoInstance) {
    // the main connection stays open on its file; its parameters now name one that does not exist
    this->principal->Params().database = (this->inst->Root() / "NAOEXISTE" / "QVOR2026.FDB").string();
    EXPECT_ANY_THROW(TypeParam::Start(*this->principal));
    EXPECT_FALSE(TypeParam::Iniciado());
    EXPECT_EQ(TypeParam::Instancia(), nullptr);
    EXPECT_NO_THROW(TypeParam::Para());
}

TYPED_TEST(ServicoEnvio, TransactionOperationsUseTheServiceTransaction) {
    TypeParam::Start(*this->principal);
    auto& s = *TypeParam::Instancia();

    s.IniciaTransacao();
    s.IniciaTransacao();  // already active: nothing
    Insere(s, 900001);
    EXPECT_EQ(Linhas(*this->principal), 0);
    s.ConfirmaTransacao();
    EXPECT_FALSE(s.Transacao().IsActive());
    EXPECT_EQ(Linhas(*this->principal), 1);

    s.IniciaTransacao();
    Insere(s, 900002);
    s.DesfazTransacao();
    EXPECT_EQ(Linhas(*this->principal), 1);
    EXPECT_FALSE(s.Conexao().InTransaction());  // the default transaction was never used

    EXPECT_NO_THROW(s.ConfirmaTransacao());  // not active: nothing
    EXPECT_NO_THROW(s.DesfazTransacao());
}

TYPED_TEST(ServicoEnvio, ParaRollsBackTheOpenTransactionAndReturnsAtOnce) {
    TypeParam::Start(*this->principal);
    auto& s = *TypeParam::Instancia();
    // let the thread settle into its wait, so the stop has to wake it
    for (int i = 0; i < 200 && !s.EmExecucao(); ++i) std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(50ms);

    s.IniciaTransacao();
    Insere(s, 900003);
    const auto inicio = std::chrono::steady_clock::now();
    TypeParam::Para();
    const auto duracao = std::chrono::steady_clock::now() - inicio;

    EXPECT_LT(duracao, 500ms);
    EXPECT_FALSE(TypeParam::Iniciado());
    EXPECT_EQ(TypeParam::Instancia(), nullptr);
    EXPECT_EQ(Linhas(*this->principal), 0);
    EXPECT_EQ(Inteiro(*this->principal, "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"), 0);
}

TYPED_TEST(ServicoEnvio, ParaWhenNotStartedDoesNothing) {
    EXPECT_NO_THROW(TypeParam::Para());
    EXPECT_FALSE(TypeParam::Iniciado());
    // and a service stopped may be started again
    TypeParam::Start(*this->principal);
    TypeParam::Para();
    EXPECT_NO_THROW(TypeParam::Para());
    EXPECT_FALSE(TypeParam::Iniciado());
}

TEST(ServicosEnvio, TheTwoServicesAreSeparate) {
    test::TestInstallation inst;
    db::Connection principal(inst.Params(inst.FiscalPath()));
    murave::servicos::TMURAVEServicoFase4::Start(principal);
    EXPECT_TRUE(murave::servicos::TMURAVEServicoFase4::Iniciado());
    EXPECT_FALSE(murave::servicos::TMURAVEServicoFase5::Iniciado());
    murave::servicos::TMURAVEServicoFase5::Start(principal);
    auto* f4 = murave::servicos::TMURAVEServicoFase4::Instancia();
    auto* f5 = murave::servicos::TMURAVEServicoFase5::Instancia();
    ASSERT_NE(f5, nullptr);
    EXPECT_NE(&f4->Conexao(), &f5->Conexao());
    murave::servicos::TMURAVEServicoFase4::Para();
    EXPECT_TRUE(murave::servicos::TMURAVEServicoFase5::Iniciado());
    murave::servicos::TMURAVEServicoFase5::Para();
}

// Copies attached ahead: a service started on a main connection of the same parameters takes one
// instead of attaching its own, one each; with other parameters it attaches its own; those left over
// are closed when let go. The database counts its attachments (a sequence stepped by a connect trigger).
TEST(ServicosEnvio, StartTakesACopyAttachedAheadWithTheSameParameters) {
    using murave::servicos::TMURAVEServicoBase;
    using murave::servicos::TMURAVEServicoFase4;
    using murave::servicos::TMURAVEServicoFase5;
    test::TestInstallation inst;
    db::Connection principal(inst.Params(inst.FiscalPath()));
    principal.Open();
    principal.ExecuteImmediate("CREATE SEQUENCE G_LIGACOES_TESTE");
    principal.ExecuteImmediate("CREATE TRIGGER CONTA_LIGACOES_TESTE ON CONNECT AS DECLARE N BIGINT; BEGIN "
                               "N = GEN_ID(G_LIGACOES_TESTE, 1); END");
    const auto ligacoes = [&principal] { return Inteiro(principal, "SELECT GEN_ID(G_LIGACOES_TESTE, 0) FROM RDB$DATABASE"); };
    // each look-up in a transaction of its own: a new snapshot of the monitoring tables
    const auto outras = [&principal] {
        return Inteiro(principal, "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0");
    };
    const struct Caso {
        const char* nome;
        bool outrosParametros;  // the main connection's parameters change after the copies were made
        int64_t ligacoesDosServicos;
    } casos[] = {{"same parameters", false, 2}, {"other parameters", true, 4}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        principal.Params().trimChar = false;
        const auto antes = ligacoes();
        TMURAVEServicoBase::AntecipaLigacoes(principal, 2);
        if (c.outrosParametros) principal.Params().trimChar = true;
        TMURAVEServicoFase4::Start(principal);
        TMURAVEServicoFase5::Start(principal);
        ASSERT_TRUE(TMURAVEServicoFase4::Iniciado() && TMURAVEServicoFase5::Iniciado());
        EXPECT_TRUE(TMURAVEServicoFase4::Instancia()->Conexao().Connected());
        EXPECT_TRUE(TMURAVEServicoFase5::Instancia()->Conexao().Connected());
        EXPECT_NE(Inteiro(TMURAVEServicoFase4::Instancia()->Conexao(), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE"),
                  Inteiro(TMURAVEServicoFase5::Instancia()->Conexao(), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
        EXPECT_EQ(ligacoes() - antes, c.ligacoesDosServicos);
        TMURAVEServicoBase::LargaLigacoesAntecipadas();
        EXPECT_EQ(outras(), 2);  // the two services' own, nothing left over
        TMURAVEServicoFase4::Para();
        TMURAVEServicoFase5::Para();
        EXPECT_EQ(outras(), 0);
    }
    principal.Params().trimChar = false;
    principal.ExecuteImmediate("DROP TRIGGER CONTA_LIGACOES_TESTE");
    principal.ExecuteImmediate("DROP SEQUENCE G_LIGACOES_TESTE");
}

// Copies that could not attach are not there: Start attaches its own and its failure raises as before.
TEST(ServicosEnvio, CopiesThatCouldNotAttachLeaveStartToFailAsBefore) {
    test::TestInstallation inst;
    db::Connection principal(inst.Params(inst.FiscalPath()));
    principal.Open();
    principal.Params().database = (inst.Root() / "NAOEXISTE" / "QVOR2026.FDB").string();
    murave::servicos::TMURAVEServicoBase::AntecipaLigacoes(principal, 2);
    EXPECT_ANY_THROW(murave::servicos::TMURAVEServicoFase4::Start(principal));
    EXPECT_FALSE(murave::servicos::TMURAVEServicoFase4::Iniciado());
    EXPECT_NO_THROW(murave::servicos::TMURAVEServicoBase::LargaLigacoesAntecipadas());
}

}  // namespace
