// The product family's SOAP web service over libcurl against the stand-in on 127.0.0.1: the envelopes
// against the schema of the requests, one of them against its golden file, and the reading of answers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <type_traits>

#include "integration/QVORWS.h"
#include "platform/xml/Esquema.h"
#include "support/TestInstallation.h"
#include "support/http/RotasIntegracoes.h"
#include "TextoDaFalha.h"

using namespace qvor;
using integracao::ConsultaConstante;
using integracao::TIntegracaoQVORWS;
using test::FalhaSOAP;
using test::Resposta;
using test::RespostaSOAP;

// Only a literal makes the statement: no text of the caller's can reach the service's database.
static_assert(!std::is_constructible_v<ConsultaConstante, std::string>);
static_assert(!std::is_constructible_v<ConsultaConstante, const char*>);

namespace {

constexpr const char* kRota = "/ws/soap/IsvQVOR";

std::string Le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

template <class F>
std::string Falha(F f) {
    return test::TextoDaFalha(f);
}

class QVORWS : public ::testing::Test {
protected:
    test::TestInstallation inst;
    db::Connection principal{inst.Params(inst.FiscalPath())};
    test::ServidorHttpSimulado servidor;
    http::ClienteHttp http;
    std::unique_ptr<TIntegracaoQVORWS> ws;
    xml::EsquemaXML esquema =
        xml::EsquemaXML::Carregar(std::string(QVOR_TESTS_DIR) + "/integration/esquemas/soap", "envelope.xsd");

    void SetUp() override {
        principal.Open();
        integracao::ContextoIntegracao c;
        c.conexaoPrincipal = &principal;
        ws = std::make_unique<TIntegracaoQVORWS>(c, false, http);
        ws->FullURL(servidor.Base() + "/ws");
    }
    // Every envelope sent is valid against the request schema.
    void TearDown() override {
        for (const auto& p : servidor.Pedidos()) {
            const auto achados = esquema.ValidarTexto(p.corpo);
            EXPECT_TRUE(achados.empty()) << p.corpo << "\n" << (achados.empty() ? "" : achados.front().mensagem);
        }
    }
};

}  // namespace

TEST_F(QVORWS, StatusWSPostaOEnvelopeComAAcao) {
    servidor.Roteiro("POST", kRota, RespostaSOAP(200, "StatusWS", "<return xsi:type=\"xsd:string\">ATIVO</return>"));
    EXPECT_TRUE(ws->StatusWS());
    const auto pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    const auto& p = pedidos.front();
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.caminho, kRota);
    EXPECT_EQ(p.Cabecalho("Content-Type"), "text/xml");
    EXPECT_EQ(p.Cabecalho("SOAPAction"), "urn:svQVORIntf-IsvQVOR#StatusWS");
    EXPECT_EQ(p.corpo,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
              "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body "
              "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><NS1:StatusWS "
              "xmlns:NS1=\"urn:svQVORIntf-IsvQVOR\"/></SOAP-ENV:Body></SOAP-ENV:Envelope>");
    EXPECT_FALSE(p.TemCabecalho("Authorization"));  // the stored credentials are not sent
}

TEST_F(QVORWS, SQLJsonEscapaOsParametrosComoNoGabarito) {
    servidor.Roteiro("POST", kRota,
                     RespostaSOAP(200, "SQLJson", "<return>[{\"NOME\":\"Prefeitura &amp; C&#226;mara\"}]</return>"));
    json::JsonPtr r = ws->SQLJson(2026, "SELECT NOME FROM CADCLI WHERE CODIGO < 10 AND SIGLA = 'A&B'", "Contabil & Folha");
    ASSERT_TRUE(r && r->IsArray());
    EXPECT_EQ(json::WriteCompact(*r), "[{\"NOME\":\"Prefeitura & Câmara\"}]");
    const auto pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].Cabecalho("SOAPAction"), "urn:svQVORIntf-IsvQVOR#SQLJson");
    EXPECT_EQ(pedidos[0].corpo, Le(std::string(QVOR_TESTS_DIR) + "/integration/dados/soap/SQLJson.xml"));
}

TEST_F(QVORWS, SQLJsonSemListaNaoDaResultadoNemErro) {
    for (const char* retorno : {"isto nao e JSON", "{\"NOME\":\"x\"}", "", "[1,"}) {
        servidor.Roteiro("POST", kRota, RespostaSOAP(200, "SQLJson", std::string("<return>") + retorno + "</return>"));
        json::JsonPtr r;
        EXPECT_NO_THROW(r = ws->SQLJson(2026, "SELECT 1 FROM RDB$DATABASE", "QVOR")) << retorno;
        EXPECT_FALSE(r) << retorno;
    }
}

TEST_F(QVORWS, RespostasQueSaoErros) {
    struct Caso {
        test::RespostaSimulada resposta;
        const char* erro;
    };
    const Caso casos[] = {
        {RespostaSOAP(200, "StatusWS", "<return>inativo</return>"), "O servidor está inativo."},
        {RespostaSOAP(200, "StatusWS", "<return>ATIVO</return><RETURN>ATIVO</RETURN>"), "Resposta inválida do servidor"},
        {RespostaSOAP(200, "StatusWS", "<resultado>ATIVO</resultado>"), "Resposta inválida do servidor"},
        {FalhaSOAP(500, "Banco fora do ar"), "Erro interno do servidor"},
        {FalhaSOAP(200, "Banco fora do ar"), "Banco fora do ar"},
        {FalhaSOAP(422, "Exercício fechado"), "Exercício fechado"},
        // only a single "faultstring" is a fault: two leave the answer to be read for its "return"
        {RespostaSOAP(200, "StatusWS", "<faultstring>a</faultstring><FaultString>b</FaultString>"),
         "Resposta inválida do servidor"},
        {Resposta(404, "<html>não é XML</html", "text/html"), "Página não encontrada"},
        {Resposta(400, ""), "Requisição com erros"},
        {Resposta(401, ""), "Usuário não autorizado"},
        {Resposta(403, ""), "Acesso restrito"},
        {Resposta(405, ""), "Método não permitido"},
        {Resposta(408, ""), "Tempo limite esgotado"},
        {Resposta(501, ""), "Não implementado"},
        {Resposta(502, ""), "Requisição inválida"},
        {Resposta(503, ""), "Serviço indisponível"},
    };
    for (const auto& c : casos) {
        servidor.Roteiro("POST", kRota, c.resposta);
        EXPECT_EQ(Falha([&] { ws->StatusWS(); }), c.erro) << c.resposta.status << " " << c.resposta.corpo;
    }
    // a "return" at any depth, its name in any case, counts
    servidor.Roteiro("POST", kRota, RespostaSOAP(200, "StatusWS", "<x><y><Return>Ativo</Return></y></x>"));
    EXPECT_TRUE(ws->StatusWS());
    // the name is the element's own, without the prefix its writer chose
    servidor.Roteiro("POST", kRota, RespostaSOAP(200, "StatusWS", "<NS1:return>ativo</NS1:return>"));
    EXPECT_TRUE(ws->StatusWS());
    // an answer that is not XML fails with the reader's message
    servidor.Roteiro("POST", kRota, Resposta(200, "ATIVO", "text/plain"));
    EXPECT_NE(Falha([&] { ws->StatusWS(); }), "(sem falha)");
}

// The envelope follows a redirect on the service's own address only: another host (another port) gets
// nothing, and the call fails with the reason instead of taking that host's answer.
TEST_F(QVORWS, RedirecionamentoParaOutroHostRecusado) {
    test::ServidorHttpSimulado outro;
    outro.Roteiro("POST", kRota, RespostaSOAP(200, "StatusWS", "<return>ATIVO</return>"));
    for (int status : {301, 302, 303, 307, 308}) {
        test::RespostaSimulada r = Resposta(status, "");
        r.cabecalhos = {{"Location", outro.Base() + kRota}};
        servidor.Roteiro("POST", kRota, r);
        EXPECT_EQ(Falha([&] { ws->StatusWS(); }),
                  "Redirecionamento recusado: o endereço " + outro.Base() + kRota + " não é o do serviço.")
            << status;
    }
    EXPECT_TRUE(outro.Pedidos().empty());
    // on its own address the envelope is posted again (307) and the answer taken
    test::RespostaSimulada r = Resposta(307, "");
    r.cabecalhos = {{"Location", servidor.Base() + "/ws/soap/IsvQVOR2"}};
    servidor.Roteiro("POST", kRota, r);
    servidor.Roteiro("POST", "/ws/soap/IsvQVOR2", RespostaSOAP(200, "StatusWS", "<return>ATIVO</return>"));
    servidor.LimpaPedidos();
    EXPECT_TRUE(ws->StatusWS());
    const auto pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[1].corpo, pedidos[0].corpo);
}

TEST_F(QVORWS, EntidadeExternaNaoEBuscada) {
    servidor.Roteiro("GET", "/segredo", Resposta(200, "ATIVO", "text/plain"));
    servidor.Roteiro("POST", kRota,
                     Resposta(200,
                              "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e SYSTEM \"" + servidor.Base() +
                                  "/segredo\">]><r><return>&e;</return></r>",
                              "text/xml"));
    EXPECT_NE(Falha([&] { ws->StatusWS(); }), "(sem falha)");
    for (const auto& p : servidor.Pedidos()) EXPECT_NE(p.caminho, "/segredo");
}

TEST_F(QVORWS, TestIntegradoEClear) {
    EXPECT_TRUE(ws->Integrado());
    EXPECT_EQ(ws->SOAPService(), "IsvQVORservice");
    EXPECT_EQ(ws->SOAPPort(), "IsvQVORPort");
    servidor.Roteiro("POST", kRota, RespostaSOAP(200, "StatusWS", "<return>inativo</return>"));
    EXPECT_FALSE(ws->Test(false));
    EXPECT_FALSE(ws->CanSave());
    EXPECT_EQ(Falha([&] { ws->Test(true); }), "O servidor está inativo.");
    servidor.Roteiro("POST", kRota, RespostaSOAP(200, "StatusWS", "<return>ativo</return>"));
    EXPECT_TRUE(ws->Test(true));
    EXPECT_TRUE(ws->CanSave());
    ws->SOAPService("outro").Clear();
    EXPECT_FALSE(ws->Integrado());
    EXPECT_EQ(ws->SOAPService(), "IsvQVORservice");
    EXPECT_EQ(ws->SOAPPort(), "IsvQVORPort");
    EXPECT_TRUE(ws->FullURL().empty());
}

// An answer longer than the body kept is reported as cut, not as the reader's complaint about the part
// that was kept.
TEST_F(QVORWS, RespostaMaiorQueOAceitoEDitaCortada) {
    const std::string linhas = "[" + std::string(3u << 20, ' ') + "1]";
    servidor.Roteiro("POST", kRota, RespostaSOAP(200, "SQLJson", "<return>" + linhas + "</return>"));
    const std::string erro = Falha([&] { ws->SQLJson(2026, "SELECT 1 FROM RDB$DATABASE", "QVOR"); });
    EXPECT_EQ(erro.rfind("Resposta inválida do servidor: a resposta passa do tamanho aceito: só os primeiros 2097152 bytes "
                         "foram guardados", 0), 0u) << erro;
    // a status of the table is still reported by its message
    servidor.Roteiro("POST", kRota, Resposta(503, std::string(3u << 20, 'x'), "text/html"));
    EXPECT_EQ(Falha([&] { ws->StatusWS(); }), "Serviço indisponível");
}

// A failing test takes back the permission to save that a passing one gave, whether it raises or not.
TEST_F(QVORWS, TesteQueFalhaTiraALicencaDeSalvar) {
    for (bool levanta : {false, true}) {
        servidor.Roteiro("POST", kRota, RespostaSOAP(200, "StatusWS", "<return>ativo</return>"));
        ASSERT_TRUE(ws->Test(false));
        ASSERT_TRUE(ws->CanSave());
        servidor.Roteiro("POST", kRota, RespostaSOAP(200, "StatusWS", "<return>inativo</return>"));
        if (levanta)
            EXPECT_EQ(Falha([&] { ws->Test(true); }), "O servidor está inativo.");
        else
            EXPECT_FALSE(ws->Test(false));
        EXPECT_FALSE(ws->CanSave()) << levanta;
    }
}

// The service and port names are set after the stored settings are read: whatever was stored under them,
// a new integration holds the defaults, while the address it read stays.
TEST_F(QVORWS, NomesDoServicoEDaPortaPadraoAoCriar) {
    ws->SOAPService("outro").SOAPPort("porta").Save(true);
    integracao::ContextoIntegracao c;
    c.conexaoPrincipal = &principal;
    TIntegracaoQVORWS lida(c, false, http);
    EXPECT_EQ(lida.SOAPService(), "IsvQVORservice");
    EXPECT_EQ(lida.SOAPPort(), "IsvQVORPort");
    EXPECT_EQ(lida.FullURL(), servidor.Base() + "/ws");
}
