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
