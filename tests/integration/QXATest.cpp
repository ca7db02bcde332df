// The revenue product's facade on a fixture database: the version setting routes Test, Save and Clear.
#include <algorithm>
#include <regex>

#include "FixtureIntegracoes.h"
#include "integration/QXA.h"

using namespace qvor;
using integracao::TIntegracaoQXA;
using test::TextoDaFalha;

namespace {

class QXA : public test::FixtureIntegracoes {
protected:
    os::RelogioFixo relogio{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}}};
    integracao::DependenciasQXA deps;
    void SetUp() override {
        principal.Open();
        deps.cliente = &http;
        deps.relogio = &relogio;
        deps.tokenQXA7 = "12345678ABCDEFGH";
        deps.ambienteQXA8.chaveCliente = "chave-de-teste";
        // rows of both branches for company 3, and a row of another company that no save touches
        Insere("QXA7", "HOST", "qxa7.exemplo", "3");
        Insere("QXA7", "PORT", "3063", "3");
        Insere("QXA8", "FULL_URL", "https://qxa8.exemplo/api", "3");
        Insere("QXA8", "TIPO_IMPORTACAO", "S", "3");
        Insere("QXA7", "HOST", "outra.exemplo", "4");
    }
    std::unique_ptr<TIntegracaoQXA> Facade(int empresa = 3) {
        return std::make_unique<TIntegracaoQXA>(Ctx(), empresa, false, deps);
    }
};

TEST_F(QXA, SemVersaoNaoTestaNadaEOSalvarApagaOsDoisRamos) {
    auto qxa = Facade();
    EXPECT_EQ(qxa->VersaoQXA(), "sem_integracao");
    EXPECT_FALSE(qxa->Integrado());
    EXPECT_EQ(qxa->QXA7().Host(), "qxa7.exemplo");
    EXPECT_EQ(qxa->QXA8().TipoImportacao(), "S");
    EXPECT_TRUE(qxa->Test(false));
    EXPECT_TRUE(qxa->CanSave());
    EXPECT_TRUE(servidor.Pedidos().empty());
    EXPECT_TRUE(qxa->Save(true));
    EXPECT_EQ(Linhas("QXA7"), (std::vector<std::string>{"HOST=outra.exemplo 4"}));
    EXPECT_TRUE(Linhas("QXA8").empty());
}

TEST_F(QXA, VersaoOitoGuardaSoOsDadosDela) {
    auto qxa = Facade();
    qxa->VersaoQXA("QXA8");
    EXPECT_TRUE(qxa->Integrado());
    EXPECT_TRUE(qxa->Save(true));
    EXPECT_EQ(Linhas("QXA"), (std::vector<std::string>{"VERSAO_QXA=QXA8 3"}));
    EXPECT_EQ(Linhas("QXA7"), (std::vector<std::string>{"HOST=outra.exemplo 4"}));
    const auto oito = Linhas("QXA8");
    EXPECT_NE(std::find(oito.begin(), oito.end(), "TIPO_IMPORTACAO=S 3"), oito.end());
    EXPECT_NE(std::find(oito.begin(), oito.end(), "FULL_URL=https://qxa8.exemplo/api 3"), oito.end());

    auto relido = Facade();
    EXPECT_EQ(relido->VersaoQXA(), "QXA8");
    relido->Clear();
    EXPECT_EQ(relido->VersaoQXA(), "sem_integracao");
    EXPECT_TRUE(relido->QXA8().FullURL().empty());
    EXPECT_TRUE(relido->QXA7().Host().empty());
}

TEST_F(QXA, EntidadePrincipalEVersaoSete) {
    auto qxa = Facade();
    qxa->VersaoQXA("entidade_principal");
    EXPECT_TRUE(qxa->Integrado());
    EXPECT_TRUE(qxa->Test(true));
    EXPECT_TRUE(servidor.Pedidos().empty());

    // version 7 with its server unreachable: false, or the branch's own failure when asked to raise
    qxa->VersaoQXA("QXA75");
    qxa->QXA7().Host("http://127.0.0.1").Port(1).TempoLimite(2);
    EXPECT_FALSE(qxa->Test(false));
    EXPECT_FALSE(qxa->CanSave());
    // the same failure; the time the refused connect took, which the client library puts in its text, can differ
    const auto semDuracao = [](std::string t) { return std::regex_replace(t, std::regex("after [0-9]+ ms"), "after N ms"); };
    const std::string direto = semDuracao(TextoDaFalha([&] { qxa->QXA7().Test(true); }));
    EXPECT_EQ(semDuracao(TextoDaFalha([&] { qxa->Test(true); })), direto);
    EXPECT_FALSE(qxa->CanSave());

    // version 7 saved: the version 8 rows of the company go
    EXPECT_TRUE(qxa->Save(true));
    EXPECT_TRUE(Linhas("QXA8").empty());
    EXPECT_EQ(Linhas("QXA7").size(), 3u);
}

}  // namespace
