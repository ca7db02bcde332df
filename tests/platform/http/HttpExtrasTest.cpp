// The request forms added for the web-service clients, against the stand-in server.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/http/Http.h"
#include "support/http/ServidorHttpSimulado.h"

using namespace qvor::http;

TEST(HttpExtras, SegmentosNomeadosBasicEGetComCorpo) {
    EXPECT_EQ(PreencheSegmentos("https://h.example/f4/consulta/:protocolo?x=:protocolo", {{"protocolo", "a/b c"}}),
              "https://h.example/f4/consulta/a%2Fb%20c?x=:protocolo");
    EXPECT_EQ(PreencheSegmentos("http://h/:a/:b", {{"b", "2"}}), "http://h/:a/2");

    qvor::test::ServidorHttpSimulado s;
    qvor::test::RespostaSimulada ok;
    ok.corpo = "{}";
    s.Roteiro("GET", "/itens/7", ok);
    ClienteHttp c;
    Pedido p;
    p.url = s.Base() + "/itens/:id";
    p.segmentos = {{"id", "7"}};
    p.usuarioBasic = "usuario";
    p.senhaBasic = "fixture";
    p.corpo = "{\"filtro\":1}";
    p.corpoNoGet = true;
    const Resposta r = c.Get(p);
    ASSERT_TRUE(r.ok) << r.erro;
    EXPECT_EQ(r.status, 200);
    const auto pedidos = s.Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].metodo, "GET");
    // The stand-in server does not read GET bodies; the length shows that one was sent.
    EXPECT_EQ(pedidos[0].Cabecalho("Content-Length"), "12");
    EXPECT_EQ(pedidos[0].Cabecalho("Authorization"), "Basic dXN1YXJpbzpmaXh0dXJl");

    // A POST without body sends length 0 and no "Expect"; an unscripted path answers 404 with its body.
    Pedido vazio;
    vazio.url = s.Base() + "/nada";
    const Resposta r2 = c.Post(vazio);
    EXPECT_TRUE(r2.ok);
    EXPECT_EQ(r2.status, 404);
    EXPECT_EQ(s.Pedidos().back().Cabecalho("Content-Length"), "0");
    EXPECT_FALSE(s.Pedidos().back().TemCabecalho("Expect"));
}

TEST(HttpExtras, OServidorSimuladoGuardaAConsultaComoEnviada) {
    qvor::test::ServidorHttpSimulado s;
    qvor::test::RespostaSimulada ok;
    ok.corpo = "[]";
    s.Roteiro("GET", "/g/collect", ok);
    ClienteHttp c;
    Pedido p;
    p.url = s.Base() + "/g/collect?v=2&dt=Tela%20X&seg=1";
    const Resposta r = c.Get(p);
    ASSERT_TRUE(r.ok) << r.erro;
    EXPECT_EQ(r.status, 200);  // the route matches the path without its query
    Pedido sem;
    sem.url = s.Base() + "/g/collect";
    ASSERT_TRUE(c.Get(sem).ok);
    const auto pedidos = s.Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].caminho, "/g/collect");
    EXPECT_EQ(pedidos[0].consulta, "v=2&dt=Tela%20X&seg=1");
    EXPECT_EQ(pedidos[1].consulta, "");
}

TEST(HttpExtras, MetodosFormularioProxyEOrigem) {
    qvor::test::ServidorHttpSimulado s;
    qvor::test::RespostaSimulada ok;
    ok.corpo = "{}";
    ok.cabecalhos = {{"X-Resposta", "sim"}};
    for (const char* m : {"PUT", "PATCH", "DELETE", "POST"}) s.Roteiro(m, "/r", ok);
    ClienteHttp c;
    Pedido p;
    p.url = s.Base() + "/r";
    p.corpo = "corpo";
    for (const char* m : {"PUT", "PATCH", "DELETE"}) {
        const Resposta r = c.Envia(m, p);
        ASSERT_TRUE(r.ok) << m << " " << r.erro;
        EXPECT_EQ(s.Pedidos().back().metodo, m);
        EXPECT_EQ(s.Pedidos().back().corpo, "corpo");
        EXPECT_EQ(r.textoStatus, "OK");
        EXPECT_NE(std::find(r.cabecalhos.begin(), r.cabecalhos.end(), std::make_pair(std::string("X-Resposta"), std::string("sim"))),
                  r.cabecalhos.end());
    }
    EXPECT_FALSE(c.Envia("TRACE", p).ok);

    Pedido f;
    f.url = s.Base() + "/r";
    f.campos = {{"a b", "1&2"}, {"ç", ""}};
    ASSERT_TRUE(c.Post(f).ok);
    EXPECT_EQ(s.Pedidos().back().corpo, "a+b=1%262&%C3%A7=");
    EXPECT_EQ(s.Pedidos().back().Cabecalho("Content-Type"), "application/x-www-form-urlencoded");

    // Through a proxy: the stand-in receives the request for a host it is not.
    Pedido x;
    x.url = "http://servico.invalid/r";
    x.proxy = "127.0.0.1";
    x.portaProxy = std::stol(s.Base().substr(s.Base().rfind(':') + 1));
    c.Get(x);
    EXPECT_EQ(s.Pedidos().back().Cabecalho("Host"), "servico.invalid");

    EXPECT_TRUE(MesmaOrigem("http://h:80/a", "HTTP://H/b"));
    EXPECT_FALSE(MesmaOrigem("http://h/a", "https://h/a"));
    EXPECT_FALSE(MesmaOrigem("http://h:81/a", "http://h/a"));
}

// A redirect is followed on its own origin only, unless the request says otherwise: another port of
// 127.0.0.1 is another host, and it receives nothing (neither the custom headers nor the body).
TEST(HttpExtras, RedirecionamentoSoNaMesmaOrigemPorPadrao) {
    using qvor::test::RespostaSimulada;
    qvor::test::ServidorHttpSimulado servico, outro;
    RespostaSimulada ok;
    ok.corpo = "{\"de\":\"servico\"}";
    servico.Roteiro("GET", "/novo", ok);
    servico.Roteiro("POST", "/novo", ok);
    RespostaSimulada deOutro;
    deOutro.corpo = "{\"de\":\"outro\"}";
    outro.Roteiro("GET", "/novo", deOutro);
    outro.Roteiro("POST", "/novo", deOutro);
    auto redireciona = [](int status, const std::string& destino) {
        RespostaSimulada r;
        r.status = status;
        r.cabecalhos = {{"Location", destino}};
        return r;
    };
    struct Caso {
        int status;
        const char* metodo;
        bool paraOutro;
        bool ok;
        const char* metodoChegado;  // at the target, when followed
    };
    const Caso casos[] = {
        {302, "GET", false, true, "GET"},   {301, "POST", false, true, "GET"},  {307, "POST", false, true, "POST"},
        {308, "POST", false, true, "POST"}, {302, "GET", true, false, ""},      {303, "POST", true, false, ""},
        {307, "POST", true, false, ""},     {308, "POST", true, false, ""},
    };
    for (const Caso& k : casos) {
        servico.LimpaPedidos();
        outro.LimpaPedidos();
        const std::string destino = (k.paraOutro ? outro.Base() : servico.Base()) + "/novo";
        servico.Roteiro(k.metodo, "/velho", redireciona(k.status, destino));
        Pedido p;
        p.url = servico.Base() + "/velho";
        p.cabecalhos = {{"X-Chave", "segredo"}};
        p.corpo = "<Envelope/>";
        ClienteHttp c;
        Resposta r = c.Envia(k.metodo, p);
        const std::string caso = std::to_string(k.status) + " " + k.metodo + (k.paraOutro ? " para outro" : "");
        EXPECT_TRUE(outro.Pedidos().empty()) << caso;
        EXPECT_EQ(r.ok, k.ok) << caso << " " << r.erro;
        if (k.ok) {
            EXPECT_EQ(r.corpo, "{\"de\":\"servico\"}") << caso;
            const auto pedidos = servico.Pedidos();
            ASSERT_EQ(pedidos.size(), 2u) << caso;
            EXPECT_EQ(pedidos[1].metodo, k.metodoChegado) << caso;
            EXPECT_EQ(pedidos[1].corpo, std::string(k.metodoChegado) == "POST" ? "<Envelope/>" : "") << caso;
        } else {
            EXPECT_EQ(r.erro, "Redirecionamento recusado: o endereço " + destino + " não é o do serviço.") << caso;
        }
    }
    // A request that says so goes to the other host.
    servico.Roteiro("GET", "/velho", redireciona(302, outro.Base() + "/novo"));
    Pedido p;
    p.url = servico.Base() + "/velho";
    p.redirecionarSoMesmaOrigem = false;
    ClienteHttp c;
    Resposta r = c.Get(p);
    ASSERT_TRUE(r.ok) << r.erro;
    EXPECT_EQ(r.corpo, "{\"de\":\"outro\"}");
    EXPECT_EQ(outro.Pedidos().size(), 1u);
}
