// The revenue API client (version 8) over libcurl against the stand-in service, at a fixed clock.
#include <chrono>

#include "FixtureIntegracoes.h"
#include "integration/QXA8.h"
#include "support/http/RotasQXA8.h"
#include "support/http/ServidorHttpSimulado.h"

using namespace qvor;
using namespace std::chrono_literals;
using integracao::TIntegracaoQXA8;
using test::Responde;
using test::TextoDaFalha;

namespace {

// A clock the test moves.
struct RelogioManual final : os::IRelogio {
    std::chrono::system_clock::time_point agora = std::chrono::sys_days{2026y / 3 / 5} + 10h;
    std::chrono::system_clock::time_point Agora() const override { return agora; }
    std::chrono::year_month_day Hoje() const override { return std::chrono::floor<std::chrono::days>(agora); }
};

using test::Decodifica;

class QXA8 : public test::FixtureIntegracoes {
protected:
    RelogioManual relogio;
    std::vector<std::chrono::milliseconds> esperas;
    std::unique_ptr<TIntegracaoQXA8> qxa8;

    void SetUp() override {
        principal.Open();
        test::RoteiroQXA8Saudavel(servidor, "/qxa8", 41, 2);
        integracao::AmbienteQXA8 a;
        a.chaveCliente = "chave-cliente-de-teste";
        a.exercicio = [] { return std::string("2026"); };
        a.estacao = [] { return integracao::TIntegracaoTarnivoWindows("ESTACAO-07", "10.1.2.3", std::string("ana")); };
        a.espera = [this](std::chrono::milliseconds ms) { esperas.push_back(ms); };
        qxa8 = std::make_unique<TIntegracaoQXA8>(Ctx(), 3, false, http, relogio, a);
        qxa8->FullURL(servidor.Base() + "/qxa8").TempoLimite(1);
    }
    int Logins() const {
        int n = 0;
        for (const auto& p : servidor.Pedidos()) n += p.caminho == "/qxa8/api/auth/login";
        return n;
    }
};

TEST_F(QXA8, LoginComOsCabecalhosDaEstacaoETokenPorSeiscentosSegundos) {
    auto dividas = qxa8->BuscaDividas("123.456.789-00");
    ASSERT_EQ(dividas.size(), 2u);
    EXPECT_TRUE(dividas[0]->PermiteSelecionar);
    EXPECT_EQ(dividas[0]->ParcelaPar, 2);
    EXPECT_DOUBLE_EQ(dividas[0]->Valor, 150.25);
    EXPECT_EQ(dividas[0]->DescricaoSit, "Em aberto");
    EXPECT_EQ(dividas[0]->CodCadDiv, "C-9");
    EXPECT_FALSE(dividas[1]->PermiteSelecionar);  // names matched without regard to case
    EXPECT_DOUBLE_EQ(dividas[1]->Valor, 10);
    // 1 s before the first poll, 500 ms between polls; the third poll answered
    EXPECT_EQ(esperas, (std::vector<std::chrono::milliseconds>{1000ms, 500ms, 500ms}));

    const auto pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos[0].caminho, "/qxa8/api/auth/login");
    const auto& login = pedidos[0];
    EXPECT_EQ(login.Cabecalho("x-system"), "QXA");
    EXPECT_EQ(login.Cabecalho("x-headers"), "x-qxa-exercicio;x-hostname;x-hostip;x-hostusername");
    EXPECT_EQ(login.Cabecalho("x-qxa-exercicio"), "2026");
    EXPECT_EQ(login.Cabecalho("x-hostname"), "ESTACAO-07");
    EXPECT_EQ(login.Cabecalho("x-hostip"), "10.1.2.3");
    EXPECT_EQ(login.Cabecalho("x-hostusername"), "ana");
    EXPECT_EQ(login.Cabecalho("Authorization"), "chave-cliente-de-teste");
    EXPECT_EQ(login.Cabecalho("Charset"), "utf-8");
    EXPECT_EQ(pedidos[1].caminho, "/qxa8/api/qxa/financeiro/parcelas/debitos");
    EXPECT_EQ(Decodifica(pedidos[1].consulta),
              "totalintegral=1&tipoconsulta=1&documento=123.456.789-00&referencia=05/03/2026&numeroparcela=1&"
              "segunda_via_agua=N&modulo=5");
    for (size_t i = 1; i < pedidos.size(); ++i) EXPECT_EQ(pedidos[i].Cabecalho("Authorization"), "Bearer token-de-teste");
    EXPECT_EQ(Logins(), 1);  // the polls reuse the token

    servidor.Roteiro("GET", "/qxa8/api/qxa/financeiro/fechamentos/baixas/concessor", Responde(200, "[]"));
    relogio.agora += 599s;
    qxa8->ImportarTributacoes(std::nullopt);
    EXPECT_EQ(Logins(), 1);
    relogio.agora += 1s;
    qxa8->ImportarTributacoes(std::nullopt);
    EXPECT_EQ(Logins(), 2);
}

TEST_F(QXA8, LoginRecusadoEDividasSemProcesso) {
    struct Caso {
        test::RespostaSimulada login;
        const char* falha;
    } logins[] = {
        {Responde(401, "{\"error\":\"T\"}"), "Ocorreu um erro: T"},
        {Responde(401, "{\"mensagem\":\"T\"}"), "Ocorreu um erro: A resposta do serviço não traz o valor 'error'."},
        {Responde(403, "[]"), "Ocorreu um erro: "},
        {Responde(200, "{\"access\":"), "Ocorreu um erro: Erro ao retornar os dados da rota"},
        {Responde(200, "{\"acesso\":\"t\"}"), "Ocorreu um erro: A resposta do serviço não traz o valor 'access'."},
        {Responde(200, "null"), "Ocorreu um erro: The return content is not a valid JSON value."},
        {Responde(200, "<html>"), "Ocorreu um erro: The return content is not a valid JSON value."},
    };
    for (const auto& c : logins) {
        servidor.Roteiro("GET", "/qxa8/api/auth/login", c.login);
        EXPECT_EQ(TextoDaFalha([&] { qxa8->BuscarContribuinte("1"); }), c.falha) << c.login.corpo;
        EXPECT_FALSE(qxa8->TemToken());
    }
    // a failed login is tried again by the next operation
    servidor.LimpaPedidos();
    EXPECT_EQ(TextoDaFalha([&] { qxa8->BuscarContribuinte("1"); }), "Ocorreu um erro: The return content is not a valid JSON value.");
    EXPECT_EQ(Logins(), 1);
    // a login answered 200 with a list brings no token but holds for 600 seconds: no further login, and
    // the requests of that time go without "Authorization"
    servidor.Roteiro("GET", "/qxa8/api/auth/login", Responde(200, "[]"));
    servidor.Roteiro("GET", "/qxa8/api/qxa/principal/contribuintes/1/cadastros", Responde(200, "{\"data\":{\"0\":{}}}"));
    servidor.LimpaPedidos();
    qxa8->BuscarContribuinte("1");
    relogio.agora += 599s;
    qxa8->BuscarContribuinte("1");
    EXPECT_FALSE(qxa8->TemToken());
    EXPECT_EQ(Logins(), 1);
    ASSERT_EQ(servidor.Pedidos().size(), 3u);
    for (const auto& p : servidor.Pedidos()) EXPECT_EQ(p.Cabecalho("Authorization") == "", p.caminho != "/qxa8/api/auth/login");

    test::RoteiroQXA8Saudavel(servidor, "/qxa8", 41, 2);
    struct CasoDivida {
        test::RespostaSimulada resposta;
        const char* falha;
    } dividas[] = {
        {Responde(200, "{\"idProcess\":0}"), "Ocorreu um erro: "},
        {Responde(500, "[{\"error\":\"Documento inválido\"}]"), "Ocorreu um erro: Documento inválido"},
        {Responde(200, "[{\"error\""), "Ocorreu um erro: Erro ao retornar os dados da rota"},
        {Responde(200, "{}"), "Ocorreu um erro: A resposta do serviço não traz o valor 'idProcess'."},
        {Responde(200, "[]"), "Ocorreu um erro: A resposta do serviço não traz o valor 'error'."},
        // a process number that is not a whole 32-bit number is refused, never polled as its first digits
        {Responde(200, "{\"idProcess\":\"77abc\"}"), "Ocorreu um erro: Valor inválido em idProcess: 77abc"},
        {Responde(200, "{\"idProcess\":77.5}"), "Ocorreu um erro: Valor inválido em idProcess: 77.5"},
    };
    for (const auto& c : dividas) {
        servidor.Roteiro("GET", "/qxa8/api/qxa/financeiro/parcelas/debitos", c.resposta);
        EXPECT_EQ(TextoDaFalha([&] { qxa8->BuscaDividas("1"); }), c.falha) << c.resposta.corpo;
    }
    // every one of the 16 polls fails: an empty result, no error
    servidor.Roteiro("GET", "/qxa8/api/qxa/financeiro/parcelas/debitos", Responde(200, "{\"idProcess\":77}"));
    servidor.Roteiro("GET", "/qxa8/api/qxa/principal/protocolos/processos/arquivos/77", Responde(500, "{}"));
    esperas.clear();
    servidor.LimpaPedidos();
    EXPECT_TRUE(qxa8->BuscaDividas("1").empty());
    int polls = 0;
    for (const auto& p : servidor.Pedidos()) polls += p.caminho == "/qxa8/api/qxa/principal/protocolos/processos/arquivos/77";
    EXPECT_EQ(polls, 16);
    EXPECT_EQ(esperas.size(), 16u);  // 1 s, then 15 of 500 ms
}

TEST_F(QXA8, GuiaEscrituracaoEstornoETributacoes) {
    integracao::TGuiaDados g;
    g.Nome = "Construtora Ipê Ltda";
    g.Fantasia = "Ipê";
    g.Documento = "12345678000190";
    g.Cidade = "São José";
    g.UF = "SP";
    g.Logradouro = "Rua A";
    g.Bairro = "Centro";
    g.Numero = "10";
    g.CEP = "15000000";
    g.Email = "obras@ipe.exemplo";
    g.DataMovimento = 2026y / 3 / 5;
    g.Empenho = 123;
    integracao::TEscrituracaoDados e;
    e.Nome = g.Nome, e.Fantasia = g.Fantasia, e.Documento = g.Documento, e.Cidade = g.Cidade, e.UF = g.UF;
    e.Logradouro = g.Logradouro, e.Bairro = g.Bairro, e.Numero = g.Numero, e.CEP = g.CEP, e.Email = g.Email;
    e.Valor = 1234.56;
    e.Servico = "Obras";
    e.Atividade = 7;
    e.Empenho = 123;

    servidor.Roteiro("POST", "/qxa8/api/qxa/principal/baixas/empenhos/guias",
                     {Responde(203, "Created"), Responde(200, "[{\"error\":\"G\"}]")});
    servidor.Roteiro("POST", "/qxa8/api/qxa/principal/baixas/empenhos/escrituracoes", Responde(203, "{}"));
    EXPECT_TRUE(qxa8->GerarGuia(g));
    const std::string guia = servidor.Pedidos().back().corpo;
    EXPECT_TRUE(test::PassaEsquema("qxa8/guia", guia)) << guia;
    EXPECT_EQ(guia, test::LeArquivoTeste("dados/qxa8_guia.json"));
    EXPECT_EQ(TextoDaFalha([&] { qxa8->GerarGuia(g); }), "Ocorreu um erro: G");
    EXPECT_TRUE(qxa8->GerarEscrituracao(e));
    const std::string escrituracao = servidor.Pedidos().back().corpo;
    EXPECT_TRUE(test::PassaEsquema("qxa8/escrituracao", escrituracao)) << escrituracao;
    EXPECT_EQ(escrituracao, test::LeArquivoTeste("dados/qxa8_escrituracao.json"));
    integracao::TGuiaDados zero;
    EXPECT_TRUE(test::PassaEsquema("qxa8/guia", qxa8->CorpoGuia(zero)));
    EXPECT_NE(qxa8->CorpoGuia(zero).find("\"dataMovimento\":\"\",\"dataPagamento\":\"\""), std::string::npos);

    servidor.Roteiro("DELETE", "/qxa8/api/qxa/principal/baixas/empenhos/55/guias/estornar",
                     {Responde(203, "OK"), Responde(200, "[{\"error\":\"E\"}]"), Responde(200, "[{"), Responde(200, "")});
    EXPECT_TRUE(qxa8->EstornarGuia(55));
    EXPECT_EQ(TextoDaFalha([&] { qxa8->EstornarGuia(55); }), "Ocorreu um erro: E");
    EXPECT_EQ(TextoDaFalha([&] { qxa8->EstornarGuia(55); }), "Ocorreu um erro: Erro ao retornar os dados da rota");
    EXPECT_EQ(TextoDaFalha([&] { qxa8->EstornarGuia(55); }), "Ocorreu um erro: The return content is not a valid JSON value.");

    const std::string rota = "/qxa8/api/qxa/financeiro/fechamentos/baixas/concessor";
    servidor.Roteiro("GET", rota, {Responde(200, "{\"data\":[{\"receita\":1}]}"), Responde(200, "[{\"r\":2}]"),
                                   Responde(200, "\"texto\"")});
    auto objeto = qxa8->ImportarTributacoes(std::nullopt);
    EXPECT_EQ(json::WriteCompact(*objeto), "[{\"receita\":1}]");
    EXPECT_EQ(Decodifica(servidor.Pedidos().back().consulta), "fields=DATAFECHADO_FFC,eq,;TIPOBAIXA_FBA,seq,0,1,4&analitico=False");
    qxa8->TipoImportacao("S");
    auto lista = qxa8->ImportarTributacoes(2026y / 1 / 31);
    EXPECT_EQ(json::WriteCompact(*lista), "[{\"r\":2}]");
    EXPECT_EQ(Decodifica(servidor.Pedidos().back().consulta), "fields=DATAFECHADO_FFC,eq,31/01/2026;TIPOBAIXA_FBA,seq,0,1,4&analitico=True");
    EXPECT_EQ(TextoDaFalha([&] { qxa8->ImportarTributacoes(std::nullopt); }),
              "Ocorreu um erro: The return content is not a valid JSON value.");

    servidor.Roteiro("GET", "/qxa8/api/qxa/principal/contribuintes/99/cadastros",
                     {Responde(200, "{\"data\":{\"0\":{\"nome\":\"Ana\"}}}"), Responde(200, "{\"data\":[{\"nome\":\"Ana\"}]}")});
    EXPECT_EQ(qxa8->BuscarContribuinte("99")->Dados->Find("nome")->Text(), "Ana");
    EXPECT_EQ(TextoDaFalha([&] { qxa8->BuscarContribuinte("99"); }), "Ocorreu um erro: A resposta do serviço não traz o valor 'data.0'.");
}

TEST_F(QXA8, PingTesteEOperacoesPorFazer) {
    struct Caso {
        const char* corpo;
        bool online;
    } casos[] = {{"{\"serverStatus\":\"OnLine\"}", true}, {"{\"serverStatus\":\"on\"}", false}, {"[]", false},
                 {" [\"online\"] ", false}};
    for (const auto& c : casos) {
        servidor.Roteiro("GET", "/qxa8/api/qxa/financeiro/ping", Responde(503, c.corpo));
        EXPECT_EQ(qxa8->Test(false), c.online) << c.corpo;
        EXPECT_EQ(qxa8->CanSave(), c.online);
    }
    servidor.Roteiro("GET", "/qxa8/api/qxa/financeiro/ping", Responde(200, "{}"));
    EXPECT_FALSE(qxa8->Test(false));
    EXPECT_EQ(TextoDaFalha([&] { qxa8->Test(true); }), "A resposta do serviço não traz o valor 'serverStatus'.");  // not wrapped

    servidor.LimpaPedidos();
    EXPECT_EQ(TextoDaFalha([&] { qxa8->BuscarAtividades("1"); }), "A função BuscarAtividades ainda necessita de implementação");
    EXPECT_EQ(TextoDaFalha([&] { qxa8->BuscarGuiaPagamento(1, 2); }), "A função BuscarGuiaPagamento ainda necessita de implementação");
    EXPECT_EQ(TextoDaFalha([&] { qxa8->GerarGuiaPagamento({}); }), "A função GerarGuiaPagamento ainda necessita de implementação");
    EXPECT_TRUE(servidor.Pedidos().empty());

    EXPECT_EQ(integracao::CamposDivida().size(), 66u);
    EXPECT_EQ(integracao::CamposDivida().front(), "PermiteSelecionar");
    EXPECT_EQ(integracao::CamposDivida().back(), "IssqnPar");
    EXPECT_EQ(qxa8->FormataData(2026y / 7 / 4), "04/07/2026");
    EXPECT_EQ(qxa8->FormataData(std::nullopt), "");
}

// Only an object or an array is an answer: null, a bare text, a number or a Boolean fail with the reading's
// message in every operation that reads the body, and the wrapper keeps a long message whole.
TEST_F(QXA8, RespostaQueNaoEObjetoNemListaFalha) {
    const char* corpos[] = {"null", "\"online\"", "123", "true", " false "};
    const std::string falha = "The return content is not a valid JSON value.";
    for (const char* corpo : corpos) {
        servidor.Roteiro("GET", "/qxa8/api/qxa/financeiro/ping", Responde(200, corpo));
        EXPECT_EQ(TextoDaFalha([&] { qxa8->Ping(); }), falha) << corpo;
        EXPECT_FALSE(qxa8->Test(false)) << corpo;
        servidor.Roteiro("GET", "/qxa8/api/qxa/financeiro/parcelas/debitos", Responde(200, corpo));
        EXPECT_EQ(TextoDaFalha([&] { qxa8->BuscaDividas("1"); }), "Ocorreu um erro: " + falha) << corpo;
        servidor.Roteiro("GET", "/qxa8/api/qxa/financeiro/fechamentos/baixas/concessor", Responde(200, corpo));
        EXPECT_EQ(TextoDaFalha([&] { qxa8->ImportarTributacoes(std::nullopt); }), "Ocorreu um erro: " + falha) << corpo;
        servidor.Roteiro("GET", "/qxa8/api/qxa/principal/contribuintes/9/cadastros", Responde(200, corpo));
        EXPECT_EQ(TextoDaFalha([&] { qxa8->BuscarContribuinte("9"); }), "Ocorreu um erro: " + falha) << corpo;
    }
    // a process consult answered by a bare value is a failed attempt: all 16 fail, an empty result
    servidor.Roteiro("GET", "/qxa8/api/qxa/financeiro/parcelas/debitos", Responde(200, "{\"idProcess\":8}"));
    servidor.Roteiro("GET", "/qxa8/api/qxa/principal/protocolos/processos/arquivos/8", Responde(200, "\"pronto\""));
    EXPECT_TRUE(qxa8->BuscaDividas("1").empty());

    std::string longo;
    while (longo.size() < 5000) longo += "Não há débitos em aberto — ";
    servidor.Roteiro("POST", "/qxa8/api/qxa/principal/baixas/empenhos/guias", Responde(400, "[{\"error\":\"" + longo + "\"}]"));
    EXPECT_EQ(TextoDaFalha([&] { qxa8->GerarGuia({}); }), "Ocorreu um erro: " + longo);
}

}  // namespace
