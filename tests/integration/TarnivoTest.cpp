// The document-flow ping over libcurl against the stand-in service, and the workstation's identity.
#include "FixtureIntegracoes.h"
#include "integration/Tarnivo.h"

using namespace qvor;
using integracao::TIntegracaoTarnivo;
using integracao::TIntegracaoTarnivoWindows;
using test::Simulada;
using test::TextoDaFalha;

namespace {

class Tarnivo : public test::FixtureIntegracoes {
protected:
    std::unique_ptr<TIntegracaoTarnivo> tarnivo;
    void SetUp() override {
        principal.Open();
        tarnivo = std::make_unique<TIntegracaoTarnivo>(Ctx(), false, http);
        tarnivo->FullURL(servidor.Base() + "/fluxo").TempoLimite(1);
    }
};

TEST_F(Tarnivo, PingPeloEstadoDoServidor) {
    struct Caso {
        test::RespostaSimulada resposta;
        bool online;
        const char* falha;  // nullptr: no failure
    } casos[] = {
        {Simulada(200, "{\"serverStatus\":\"ONLINE\"}"), true, nullptr},
        {Simulada(200, "{\"serverStatus\":\"online \"}"), false, nullptr},
        {Simulada(200, "[{\"serverStatus\":\"online\"}]"), false, nullptr},
        {Simulada(500, "{\"serverStatus\":\"online\"}"), true, nullptr},  // the status is not examined
        {Simulada(200, "{\"serverStatus\":\"offline\"}"), false, nullptr},
        {Simulada(200, "{\"serverStatus\""), false, "Erro ao retornar os dados da rota"},
        {Simulada(200, "null"), false, "The return content is not a valid JSON value."},
        {Simulada(200, ""), false, "The return content is not a valid JSON value."},
        {Simulada(200, "\"online\""), false, "The return content is not a valid JSON value."},
        {Simulada(200, "{\"status\":\"online\"}"), false, "A resposta do serviço não traz o valor 'serverStatus'."},
        {Simulada(200, "<html>"), false, "The return content is not a valid JSON value."},
    };
    for (const auto& c : casos) {
        servidor.Roteiro("GET", "/fluxo/api/auth/ping", c.resposta);
        if (c.falha) {
            EXPECT_EQ(TextoDaFalha([&] { tarnivo->Ping(); }), c.falha) << c.resposta.corpo;
            EXPECT_FALSE(tarnivo->Test(false));
            EXPECT_FALSE(tarnivo->CanSave());
            EXPECT_EQ(TextoDaFalha([&] { tarnivo->Test(true); }), c.falha);
            continue;
        }
        EXPECT_EQ(tarnivo->Test(false), c.online) << c.resposta.corpo;
        EXPECT_EQ(tarnivo->CanSave(), c.online);
    }
    const auto p = servidor.Pedidos().back();
    EXPECT_EQ(p.Cabecalho("Content-Type"), "application/json");
    EXPECT_EQ(p.Cabecalho("Charset"), "utf-8");
    EXPECT_FALSE(p.TemCabecalho("Authorization"));

    // an answer over the size kept says so, not what its kept part looks like
    const std::size_t limite = http::Pedido::kLimiteCorpoPadrao;
    servidor.Roteiro("GET", "/fluxo/api/auth/ping", Simulada(200, "{\"serverStatus\":\"online\",\"x\":\"" + std::string(limite, 'a') + "\"}"));
    EXPECT_EQ(TextoDaFalha([&] { tarnivo->Ping(); }),
              "Resposta inválida do serviço: a resposta passa do tamanho aceito: só os primeiros " + std::to_string(limite) +
                  " bytes foram guardados e 32 foram descartados.");
    EXPECT_FALSE(tarnivo->Test(false));

    test::RespostaSimulada lenta = Simulada(200, "{\"serverStatus\":\"online\"}");
    lenta.atrasoMs = 2500;
    servidor.Roteiro("GET", "/fluxo/api/auth/ping", lenta);
    EXPECT_FALSE(tarnivo->Test(false));
}

TEST_F(Tarnivo, IndicadoresSoComSMaiusculo) {
    Insere("TARNIVO", "INTEGRAR", "s");
    Insere("TARNIVO", "USAR_AUTENTICACAO", "S");
    TIntegracaoTarnivo lido(Ctx(), false, http);
    EXPECT_FALSE(lido.Integrar());
    EXPECT_FALSE(lido.Integrado());
    EXPECT_TRUE(lido.Autenticacao());
    EXPECT_FALSE(lido.APIArquivos());
    lido.Integrar(true).APIArquivos(false).Endereco("https://fluxo.exemplo");
    EXPECT_TRUE(lido.Integrado());
    EXPECT_EQ(lido.GetParam("USAR_API_ARQUIVOS"), "N");
    EXPECT_EQ(lido.Endereco(), "https://fluxo.exemplo");
}

TEST(EstacaoDeTrabalho, LimitesDosNomes) {
    const TIntegracaoTarnivoWindows longa("maquina-de-nome-comprido", "10.0.0.5", std::string(20, 'u'));
    EXPECT_EQ(longa.HostName(), "maquina-de-nome");
    EXPECT_EQ(longa.HostIP(), "10.0.0.5");
    EXPECT_EQ(longa.HostUsername(), "Usuário não identificado");
    EXPECT_EQ(TIntegracaoTarnivoWindows("m", "", std::string(19, 'u')).HostUsername(), std::string(19, 'u'));
    EXPECT_EQ(TIntegracaoTarnivoWindows("m", "", std::nullopt).HostUsername(), "Usuário não identificado");
    const TIntegracaoTarnivoWindows real;
    EXPECT_LE(real.HostName().size(), 15u);
    EXPECT_EQ(real.HostIP().rfind("127.", 0), std::string::npos);
    EXPECT_FALSE(real.HostUsername().empty());
}

}  // namespace
