// The QEL client over libcurl against the stand-in service on 127.0.0.1.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "integration/QEL.h"
#include "jsonschema/JsonSchema.h"
#include "platform/db/Connection.h"
#include "support/TestInstallation.h"
#include "support/http/RotasQEL.h"
#include "TextoDaFalha.h"

using namespace qvor;
using integracao::TIntegracaoQEL;
using test::RespostaQEL;
using test::RespostaSimulada;

namespace {

// Binary mode keeps the bytes as stored, so the golden comparison of the accountability request is
// exact down to line ends. A file that cannot be opened gives an empty string, not an error.
std::string Le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The schema is read from disk and parsed on each call. Text that is not JSON gives false and
// leaves erro untouched. When the schema refuses the text, erro receives the refused text itself,
// not the validator's reason, so a failing expectation can print the body.
bool ValidoContra(const std::string& esquema, const std::string& texto, std::string* erro = nullptr) {
    auto s = json::Parse(Le(std::string(QVOR_TESTS_DIR) + "/integration/esquemas/qel/" + esquema + ".schema.json"));
    auto d = json::TryParse(texto);
    if (!d.Ok()) return false;
    jsonschema::IValidationResultPtr r;
    jsonschema::JsonSchema::Validate(*s, *d.value, 0, r);
    if (erro && !r->IsValid()) *erro = texto;
    return r->IsValid();
}

// Counts the wait window's openings and closings instead of showing anything. The window is open
// while the totals differ: two openings and two closings read as closed, so a call that raises
// must still close what it opened.
struct Janela : integracao::IAguardeIntegracao {
    int abertas = 0, fechadas = 0;
    void AbreAguarde() override { ++abertas; }
    void FechaAguarde() override { ++fechadas; }
    bool Aberta() const { return abertas > fechadas; }
};

// The client is declared after http and janela, which it is given in SetUp, so it is destroyed
// before them. The error list and its mutex come after the server and die before it, which is why
// TearDown has to take the verifier away first.
class QEL : public ::testing::Test {
protected:
    test::TestInstallation inst;
    db::Connection principal{inst.Params(inst.FiscalPath())};
    test::ServidorHttpSimulado servidor;
    http::ClienteHttp http;
    Janela janela;
    std::unique_ptr<TIntegracaoQEL> qel;

    // Held both where the verifier adds an error and where TearDown reads the list, so the check
    // does not depend on the thread the server calls the verifier from.
    std::mutex travaErros;
    // Errors are gathered here instead of being asserted inside the callback; TearDown turns them
    // into one test failure that shows the first.
    std::vector<std::string> errosDePedido;

    void SetUp() override {
        principal.Open();
        // Gives the routes their healthy answers under /api for the year 2025. A test then
        // replaces just the route it wants to break, and the others go on answering.
        test::RoteiroQELSaudavel(servidor, "/api", 2025);
        // Every body the client sends passes the schema of its route; routes without a body get none.
        servidor.Verificador([this](const test::PedidoRecebido& p) {
            // Keys are full paths, with the /api prefix. A new route that sends a body needs an
            // entry here and a schema file, or the branch for routes without a body reports it.
            static const std::map<std::string, std::string> esquemas = {
                {"/api/listacontacorrente", "pedido-listacontacorrente"},
                {"/api/listafonterecurso", "pedido-listafonterecurso"},
                {"/api/fase5/prestacao-contas", "pedido-prestacao-contas"}};
            const auto it = esquemas.find(p.caminho);
            std::string erro;
            if (it != esquemas.end()) {
                if (!ValidoContra(it->second, p.corpo)) erro = p.caminho + ": " + p.corpo;
            } else if (!p.corpo.empty()) {
                // GET /api/versao passes although the client sends "{}" with it, because the
                // server does not read the body of a GET and corpo stays empty.
                erro = p.caminho + " com corpo: " + p.corpo;
            }
            // rfind with position 0 is a "starts with" test. A header problem replaces a body
            // problem already found in the same request, so one request adds at most one error.
            if (p.Cabecalho("Charset") != "utf-8" || p.Cabecalho("Authorization").rfind("Basic ", 0) != 0)
                erro = p.caminho + " sem Charset ou sem autenticação";
            if (!erro.empty()) {
                std::lock_guard<std::mutex> l(travaErros);
                errosDePedido.push_back(erro);
            }
        });
        integracao::ContextoIntegracao c;
        c.conexaoPrincipal = &principal;
        // These credentials play the installation's account, the one used for whichever of user
        // name and password has no stored value.
        qel = std::make_unique<TIntegracaoQEL>(c, false, http, integracao::CredenciaisQEL{"conta-qel", "senha-qel"},
                                               &janela);
        // The address includes /api; the client appends the route, so "/ping" arrives as
        // "/api/ping".
        qel->FullURL(servidor.Base() + "/api");
        // Short on purpose: the answer delayed by 2500 ms in FalhasDasOperacoesDeDados has to run
        // out of time.
        qel->TempoLimite(1);
    }
    void TearDown() override {
        // The verifier captures this fixture, so it is removed before the list is judged and
        // before the members it writes to are destroyed.
        servidor.Verificador({});
        std::lock_guard<std::mutex> l(travaErros);
        // The message after << is evaluated only when the expectation fails, so front() is not
        // reached on an empty list.
        EXPECT_TRUE(errosDePedido.empty()) << errosDePedido.front();
    }
    // Paths in the order the server lists its requests, which lets a test check sequence and count
    // in one comparison.
    std::vector<std::string> Caminhos() const {
        std::vector<std::string> r;
        for (const auto& p : servidor.Pedidos()) r.push_back(p.caminho);
        return r;
    }
    // The failure text of a call.
    template <class F>
    std::string Falha(F f) {
        return test::TextoDaFalha(f);
    }
};

}  // namespace

TEST_F(QEL, TestePassaPelasTresVerificacoesEmOrdem) {
    // The upper-case answer shows that the case of "pong" does not matter.
    servidor.Roteiro("GET", "/api/ping", RespostaQEL(200, "PONG", "text/plain"));
    EXPECT_TRUE(qel->Test(2025, false));
    EXPECT_TRUE(qel->CanSave());
    // Order matters: the API itself, then the QEL database, then the QVOR database of the year.
    // Each step runs only if the one before it passed.
    EXPECT_EQ(Caminhos(), (std::vector<std::string>{"/api/ping", "/api/pingqel", "/api/pingqvor/2025"}));
    const std::string basic = "Basic " + std::string("Y29udGEtcWVsOnNlbmhhLXFlbA==");  // conta-qel:senha-qel
    for (const auto& p : servidor.Pedidos()) {
        EXPECT_EQ(p.Cabecalho("Charset"), "utf-8") << p.caminho;
        EXPECT_EQ(p.Cabecalho("Authorization"), basic) << p.caminho;
        EXPECT_EQ(p.Cabecalho("Content-Type"), "application/json") << p.caminho;
    }
    EXPECT_EQ(janela.abertas, 0);  // the pings open no wait window

    // a failing test after a passing one takes the permission to save back
    servidor.Roteiro("GET", "/api/pingqel", RespostaQEL(200, "{\"connected\":false,\"error\":\"sem banco\"}"));
    // Runs on the same object that has just passed, so a permission left over from the first test
    // would show here.
    EXPECT_FALSE(qel->Test(2025, false));
    EXPECT_FALSE(qel->CanSave());
}

// A stored user name or password is sent before the installation's account, each on its own.
TEST_F(QEL, ContaGuardadaVemAntesDaDaInstalacao) {
    struct Caso {
        const char *usuario, *senha, *basic;
    };
    // Covers both values stored, only the user name and only the password. An empty stored value
    // falls back to the account given in SetUp: "guardado" with no password is sent as
    // guardado:senha-qel.
    for (const Caso& c : {Caso{"guardado", "tambem", "Z3VhcmRhZG86dGFtYmVt"},        // guardado:tambem
                          Caso{"guardado", "", "Z3VhcmRhZG86c2VuaGEtcWVs"},          // guardado:senha-qel
                          Caso{"", "tambem", "Y29udGEtcWVsOnRhbWJlbQ=="}}) {        // conta-qel:tambem
        // All cases share one client, so setting "" must also undo the value the previous case
        // stored; the third case depends on that for the user name.
        qel->Username(c.usuario).Password(c.senha);
        // Without this the count of one below would include the requests of the earlier cases.
        servidor.LimpaPedidos();
        EXPECT_TRUE(qel->Online());
        ASSERT_EQ(servidor.Pedidos().size(), 1u);
        EXPECT_EQ(servidor.Pedidos()[0].Cabecalho("Authorization"), std::string("Basic ") + c.basic) << c.usuario << c.senha;
    }
}

// One way for the connection test to fail: the route to break, its answer, the text expected when
// the test raises, and how many requests go out up to and including the failing one.
struct CasoTeste {
    const char* nome;
    const char* rota;
    RespostaSimulada resposta;
    const char* erro;
    int pedidos;
};

class QELTesteFalha : public QEL, public ::testing::WithParamInterface<CasoTeste> {};

// The same failure is checked in both modes: with false the test returns false quietly, with true
// it raises the text of the failing step. The steps after the broken one must not be requested.
TEST_P(QELTesteFalha, ParaNaPrimeiraFalha) {
    const CasoTeste& c = GetParam();
    servidor.Roteiro("GET", c.rota, c.resposta);
    EXPECT_FALSE(qel->Test(2025, false));
    EXPECT_FALSE(qel->CanSave());
    EXPECT_EQ(static_cast<int>(servidor.Pedidos().size()), c.pedidos);
    servidor.LimpaPedidos();
    EXPECT_EQ(Falha([&] { qel->Test(2025, true); }), c.erro);
}

// The counts follow the order of the pings: a broken /ping stops after 1 request, /pingqel after 2
// and /pingqvor/2025 after 3. " pong" is refused because the blank is not trimmed, and a 503
// reports its own body. The last lambda turns nome into the test's name, so it must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, QELTesteFalha,
    ::testing::Values(
        CasoTeste{"PingComBranco", "/api/ping", RespostaQEL(200, " pong", "text/plain"), "Api não esta online!", 1},
        CasoTeste{"PingFora", "/api/ping", RespostaQEL(503, "em manutenção", "text/plain"), "em manutenção", 1},
        CasoTeste{"BaseQELDesligada", "/api/pingqel", RespostaQEL(200, "{\"connected\":false,\"error\":\"sem banco\"}"),
                  "sem banco", 2},
        CasoTeste{"BaseQVORNaoJson", "/api/pingqvor/2025", RespostaQEL(200, "ok", "text/plain"),
                  "Resposta inválida do QEL: ok", 3}),
    [](const auto& i) { return std::string(i.param.nome); });

// The overload without a year cannot build the last ping's address, so it fails before sending
// anything: quietly with false, with a message with true.
TEST_F(QEL, TesteSemExercicio) {
    EXPECT_FALSE(qel->Test(false));
    EXPECT_EQ(Falha([&] { qel->Test(true); }), "O teste da integração com o QEL precisa do exercício.");
    EXPECT_TRUE(servidor.Pedidos().empty());
}

// Data calls wrap their failure in "Erro ao acessar a API" with a quoted reason, and an error
// status gives the route's own text instead of the body: the 500 that says "falhou" is not quoted.
TEST_F(QEL, FalhasDasOperacoesDeDados) {
    servidor.Roteiro("POST", "/api/schemas/convenio", RespostaQEL(404, "", "text/plain"));
    EXPECT_EQ(Falha([&] { qel->SchemaConvenio(); }), "Erro ao acessar a API: \"Erro ao retornar o schema\"");
    EXPECT_FALSE(janela.Aberta());
    // Opened once and closed again although the call raised; the count shows that the window was
    // really used and not merely skipped.
    EXPECT_EQ(janela.abertas, 1);

    servidor.Roteiro("POST", "/api/custom-hints", RespostaQEL(500, "falhou", "text/plain"));
    EXPECT_EQ(Falha([&] { qel->CustomHints(); }), "Erro ao acessar a API: \"Erro ao retornar os dados do Convênio\"");

    RespostaSimulada lenta = RespostaQEL(200, "{}");
    lenta.atrasoMs = 2500;
    servidor.Roteiro("POST", "/api/listaentidades", lenta);
    const std::string t = Falha([&] { qel->ListarEntidades(); });
    // The reason for a timeout comes from the transport, so just the wrapping is checked: the
    // prefix and the closing quote.
    EXPECT_EQ(t.rfind("Erro ao acessar a API: \"", 0), 0u) << t;
    EXPECT_EQ(t.back(), '"');
    EXPECT_FALSE(janela.Aberta());

    servidor.Roteiro("POST", "/api/fase5/prestacao-contas", RespostaQEL(401, "", "text/plain"));
    EXPECT_EQ(Falha([&] { qel->PrestacaoContas(2025, 12, 7, 3, 6291); }),
              "Erro ao acessar a API: \"Erro ao retornar os dados\"");
    // only 200 is an answer: another success status is the route's failure as well
    servidor.Roteiro("POST", "/api/schemas/termo-fomento", RespostaQEL(201, "{}"));
    EXPECT_EQ(Falha([&] { qel->SchemaTermoFomento(); }), "Erro ao acessar a API: \"Erro ao retornar o schema\"");
}

// An answer longer than the client keeps is not read as a body that is no JSON: the call fails and says so.
TEST_F(QEL, RespostaMaiorQueOAceitoEDitaCortada) {
    // 3u << 20 is 3145728 letters, plus 8 characters of JSON around them, well past the 2097152
    // bytes the client keeps.
    const std::string grande = "{\"x\":\"" + std::string(3u << 20, 'a') + "\"}";
    servidor.Roteiro("POST", "/api/fase5/prestacao-contas", RespostaQEL(200, grande));
    const std::string erro = Falha([&] { qel->PrestacaoContas(2025, 12, 7, 3, 6291); });
    // Compares the beginning of the message and prints at most 300 bytes of it, since the rest may
    // carry part of the huge body.
    EXPECT_EQ(erro.rfind("Erro ao acessar a API: \"Resposta inválida do serviço: a resposta passa do tamanho aceito: só os "
                         "primeiros 2097152 bytes foram guardados", 0), 0u) << erro.substr(0, 300);
    EXPECT_FALSE(janela.Aberta());
    // a status other than 200 keeps the route's text
    servidor.Roteiro("POST", "/api/schemas/convenio", RespostaQEL(500, grande));
    // The status is judged before the length: the same oversized body with a 500 gives the schema
    // route's text and says nothing of the cut.
    EXPECT_EQ(Falha([&] { qel->SchemaConvenio(); }), "Erro ao acessar a API: \"Erro ao retornar o schema\"");
}

// A 200 whose body is not JSON gives a JSON null value, not a null pointer, so a caller can use
// the result without checking the pointer but has to ask IsNull.
TEST_F(QEL, RespostaNaoJsonDaNulo) {
    servidor.Roteiro("POST", "/api/schemas/termo-fomento", RespostaQEL(200, "ok", "text/plain"));
    const auto v = qel->SchemaTermoFomento();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->IsNull());
    // The other schema route still has its healthy answer, so one bad answer does not spoil the
    // next call.
    const auto s = qel->SchemaTermoParceria();
    ASSERT_TRUE(s->IsObject());
    EXPECT_EQ(s->Find("title")->Text(), "termo-parceria");
}

TEST_F(QEL, PrestacaoContasEnviaOCorpoDoRoteiro) {
    const auto r = qel->PrestacaoContas(2025, 12, 7, 3, 6291);
    ASSERT_TRUE(r && r->IsObject());
    EXPECT_TRUE(ValidoContra("resposta-prestacao-contas", json::WriteCompact(*r)));
    const auto pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].metodo, "POST");
    EXPECT_EQ(pedidos[0].caminho, "/api/fase5/prestacao-contas");
    std::string erro;
    EXPECT_TRUE(ValidoContra("pedido-prestacao-contas", pedidos[0].corpo, &erro)) << erro;
    // Compared byte by byte with the golden file, so the order of the keys and the spacing count
    // as well as the values the schema checks.
    EXPECT_EQ(pedidos[0].corpo, Le(std::string(QVOR_TESTS_DIR) + "/integration/dados/qel_prestacao_contas.json"));
    EXPECT_EQ(pedidos[0].Cabecalho("Charset"), "utf-8");
    EXPECT_EQ(janela.abertas, 1);
    EXPECT_EQ(janela.fechadas, 1);
}

// The requests are read by index, in the order of the three calls. The CNPJ goes out with its
// punctuation, as the caller wrote it.
TEST_F(QEL, CorposDasListas) {
    qel->ListarContasCorrentes("12.345.678/0001-90", 2025);
    qel->ListarFontesRecurso("12.345.678/0001-90", 2025, 4);
    EXPECT_EQ(qel->Versao(), "9.4.2");
    const auto pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_TRUE(ValidoContra("pedido-listacontacorrente", pedidos[0].corpo)) << pedidos[0].corpo;
    EXPECT_EQ(pedidos[0].corpo, "{\"cnpj\":\"12.345.678/0001-90\",\"exercicio\":2025}");
    EXPECT_TRUE(ValidoContra("pedido-listafonterecurso", pedidos[1].corpo)) << pedidos[1].corpo;
    EXPECT_EQ(pedidos[1].corpo, "{\"cnpj\":\"12.345.678/0001-90\",\"exercicio\":2025,\"idconta\":4}");
    EXPECT_EQ(pedidos[2].metodo, "GET");
    // the stand-in does not read the body of a GET: its length shows the empty object went out
    EXPECT_TRUE(ValidoContra("pedido-versao", "{}"));
    EXPECT_EQ(pedidos[2].Cabecalho("Content-Length"), "2");

    servidor.Roteiro("GET", "/api/versao", RespostaQEL(200, "8.0", "text/plain"));
    EXPECT_EQ(Falha([&] { qel->Versao(); }), "Não retornou uma versão válida!");
    // The body starts like an accepted version, but the status decides: with a 503 the body
    // becomes the failure's text.
    servidor.Roteiro("GET", "/api/versao", RespostaQEL(503, "9 em manutenção", "text/plain"));
    EXPECT_EQ(Falha([&] { qel->Versao(); }), "9 em manutenção");
}

TEST_F(QEL, EntidadesPorCnpj) {
    const auto todas = qel->ListarEntidades();
    ASSERT_TRUE(todas->IsArray());
    EXPECT_TRUE(ValidoContra("resposta-entidades", json::WriteCompact(*todas)));
    // The argument's punctuation does not affect the match, and the result is still an array when
    // one entity matches.
    const auto uma = qel->ListarEntidades("12.345.678/0001-90");
    ASSERT_TRUE(uma->IsArray());
    ASSERT_EQ(uma->Count(), 1u);
    EXPECT_EQ(uma->Item(0)->Find("cod_emp")->Text(), "1");
    EXPECT_FALSE(janela.Aberta());

    // the punctuation goes from the element's CNPJ as well
    servidor.Roteiro("POST", "/api/listaentidades",
                     RespostaQEL(200, "[{\"cod_emp\":5,\"cnpjEmp\":\"12.345.678/0001-90\"},{\"cod_emp\":6,\"cnpjEmp\":\"1\"}]"));
    const auto pontuada = qel->ListarEntidades("12345678000190");
    // Element 5 becomes 12345678000190 without its punctuation and matches; element 6 holds "1"
    // and is dropped.
    ASSERT_EQ(pontuada->Count(), 1u);
    EXPECT_EQ(pontuada->Item(0)->Find("cod_emp")->Text(), "5");

    // An object where a list is expected gives an empty array, not null and not a failure.
    servidor.Roteiro("POST", "/api/listaentidades", RespostaQEL(200, "{\"cod_emp\":1}"));
    const auto nenhuma = qel->ListarEntidades("12345678000190");
    ASSERT_TRUE(nenhuma->IsArray());
    EXPECT_EQ(nenhuma->Count(), 0u);
}

TEST_F(QEL, IntegradoPrecisaDeEnderecoEConta) {
    EXPECT_TRUE(qel->Integrado());
    integracao::ContextoIntegracao c;
    c.conexaoPrincipal = &principal;
    // Has an address but no account, and no wait window either. Storing a user name and password
    // completes it.
    TIntegracaoQEL semConta(c, false, http, {}, nullptr);
    semConta.FullURL(servidor.Base() + "/api");
    EXPECT_FALSE(semConta.Integrado());
    semConta.Username("guardado").Password("tambem");
    EXPECT_TRUE(semConta.Integrado());
    // The opposite case: an account but no address. The address set on qel was not saved, so this
    // new object does not pick it up.
    TIntegracaoQEL semEndereco(c, false, http, {"conta-qel", "senha-qel"}, nullptr);
    EXPECT_FALSE(semEndereco.Integrado());
}

// The stand-in's healthy answers have the shapes the callers rely on.
TEST_F(QEL, RespostasDoRoteiroSeguemOsEsquemas) {
    // The plain requests below carry neither Charset nor Authorization, so the fixture's verifier
    // would record each of them as an error.
    servidor.Verificador({});  // plain requests of the test itself
    http::Pedido p;
    p.url = servidor.Base() + "/api/pingqel";
    EXPECT_TRUE(ValidoContra("resposta-conectado", http.Get(p).corpo));
    p.url = servidor.Base() + "/api/pingqvor/2025";
    EXPECT_TRUE(ValidoContra("resposta-conectado", http.Get(p).corpo));
    p.url = servidor.Base() + "/api/listaentidades";
    EXPECT_TRUE(ValidoContra("resposta-entidades", http.Post(p).corpo));
}

// Every request waits up to 15 minutes to connect and 15 minutes between bytes, with no limit on the whole
// exchange (a long accountability document is computed while the call waits).
TEST(PedidosQEL, TemposLimiteDeCadaPedido) {
    // Keeps a copy of each request and answers with a transport error, so the limits can be read
    // without any network traffic.
    struct Gravador : http::IClienteHttp {
        std::vector<http::Pedido> pedidos;
        http::Resposta Get(const http::Pedido& p) override { return Grava(p); }
        http::Resposta Post(const http::Pedido& p) override { return Grava(p); }
        http::Resposta Grava(const http::Pedido& p) {
            pedidos.push_back(p);
            http::Resposta r;
            r.erro = "sem rede";
            return r;
        }
    } gravador;
    test::TestInstallation inst;
    db::Connection principal{inst.Params(inst.FiscalPath())};
    integracao::ContextoIntegracao c;
    c.conexaoPrincipal = &principal;
    // TempoLimite is not called here, unlike in the fixture, so the requests show the client's
    // default limits.
    TIntegracaoQEL qel(c, false, gravador, {"conta-qel", "senha-qel"});
    qel.FullURL("http://127.0.0.1:9/api");
    EXPECT_FALSE(qel.Test(2025, false));
    // The unary plus turns each lambda into a function pointer; without it the four would have
    // different types and could not share one initializer list.
    for (auto chamada : {+[](TIntegracaoQEL& q) { q.BaseQVOROnline(2025); }, +[](TIntegracaoQEL& q) { q.Versao(); },
                         +[](TIntegracaoQEL& q) { q.SchemaConvenio(); },
                         +[](TIntegracaoQEL& q) { q.PrestacaoContas(2025, 12, 7, 3, 6291); }})
        EXPECT_NE(test::TextoDaFalha([&] { chamada(qel); }), "(sem falha)");
    // Test stops at its first ping and adds one request, and each of the four calls adds one: 1 +
    // 4 = 5.
    ASSERT_EQ(gravador.pedidos.size(), 5u);
    for (const auto& p : gravador.pedidos) {
        EXPECT_EQ(p.tempoConexaoSegundos, 900) << p.url;
        EXPECT_EQ(p.tempoLeituraSegundos, 900) << p.url;
        EXPECT_EQ(p.tempoLimiteSegundos, 0) << p.url;
    }
}

TEST(RespostasQEL, Leitores) {
    EXPECT_TRUE(integracao::RespostaPong("PoNg"));
    // Case is ignored, but nothing is trimmed: a trailing newline is enough to refuse the answer.
    EXPECT_FALSE(integracao::RespostaPong("pong\n"));
    std::string erro;
    EXPECT_TRUE(integracao::RespostaConectado("{\"connected\":true}", erro));
    EXPECT_FALSE(integracao::RespostaConectado("{\"connected\":false,\"error\":\"x\"}", erro));
    EXPECT_EQ(erro, "x");
    // "connected" must be a JSON boolean. A text or an array raises instead of counting as not
    // connected, so a malformed answer is told apart from a database that is down.
    EXPECT_THROW(integracao::RespostaConectado("{\"connected\":\"true\"}", erro), integracao::ErroQEL);
    EXPECT_THROW(integracao::RespostaConectado("[true]", erro), integracao::ErroQEL);
}
