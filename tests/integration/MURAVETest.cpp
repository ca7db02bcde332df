/*
 * Drives the MURAVE client against a scripted local HTTP server and checks both ends of the
 * exchange: the requests the server recorded, and the result or error text the caller got. The
 * shared fixture owns the server, a clock that does not move and the client, so token expiry gives
 * the same answer on every run. A test scripts the login and a route, calls the client, then reads
 * the recorded requests or the message caught by ErroDe. Order inside a test matters: a login must
 * be scripted before the first call that needs a token, and the token it yields stays cached for
 * later calls until it expires, is refused or gives way to another environment's.
 */
#include "integration/MURAVE.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "jsonschema/JsonSchema.h"
#include "platform/db/Connection.h"
#include "support/TestInstallation.h"
#include "support/http/ServidorHttpSimulado.h"

using namespace qvor::integracao;
using qvor::test::RespostaSimulada;
using qvor::test::ServidorHttpSimulado;

namespace {

const std::string kEmail = "contador@municipio.example";
const std::string kSenha = "senha-de-teste";  // fixture value
const std::string kCRLF = "\r\n";

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string and no
// error here, so a wrong path shows up only when the text is parsed.
std::string Le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Every scripted JSON answer passes the schema written for its record.
std::string Valido(const std::string& esquema, const std::string& corpo) {
    // The schema name is the stem of a file in integration/esquemas, so "envio" reads
    // envio.schema.json.
    auto s = qvor::json::Parse(Le(std::string(QVOR_TESTS_DIR) + "/integration/esquemas/" + esquema + ".schema.json"));
    auto d = qvor::json::Parse(corpo);
    qvor::jsonschema::IValidationResultPtr r;
    qvor::jsonschema::JsonSchema::Validate(*s, *d, 0, r);
    // EXPECT and not ASSERT: gtest's fatal assertions cannot be used in a function that returns a
    // value. A body that breaks its schema marks the test as failed, yet it is still returned and
    // the test goes on.
    EXPECT_TRUE(r->IsValid()) << esquema << ": " << corpo;
    return corpo;
}

// For bodies that follow a record's schema. The content type stays at the default of
// RespostaSimulada.
RespostaSimulada Json(int status, const std::string& esquema, const std::string& corpo) {
    RespostaSimulada r;
    r.status = status;
    r.corpo = Valido(esquema, corpo);
    return r;
}

// Skips the schema check, so malformed bodies are scripted through here. The text/plain type does
// not stop the client from reading JSON: RespostasForaDoFormatoSaoRecusadas gets a protocol out of
// such an answer.
RespostaSimulada Texto(int status, const std::string& corpo) {
    RespostaSimulada r;
    r.status = status;
    r.corpo = corpo;
    r.tipoConteudo = "text/plain";
    return r;
}

// The BBCode wrapping expected around most send errors. Login errors are compared without it.
std::string Vermelho(const std::string& t) { return "[b][color=FF0000]" + t + "[/color][/b]"; }

// Member order counts. The connection is built from inst, so inst comes first; murave comes last,
// so it is destroyed before the server, HTTP client, clock and connection it was set up with.
class ClienteMurave : public ::testing::Test {
protected:
    qvor::test::TestInstallation inst;
    qvor::db::Connection principal{inst.Params(inst.FiscalPath())};
    ServidorHttpSimulado servidor;
    qvor::http::ClienteHttp http;
    qvor::os::RelogioFixo relogio{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3},
                                                              std::chrono::day{10}},
                                  std::chrono::hours{9}};
    std::unique_ptr<TIntegracaoMURAVE> murave;

    void SetUp() override {
        ContextoIntegracao c;
        c.conexaoPrincipal = &principal;
        // The pilot address goes first and production second. The tests reach them by environment
        // number: 1 sends to /piloto and 2 to /producao.
        murave = std::make_unique<TIntegracaoMURAVE>(
            c, EnderecosMurave{servidor.Base() + "/piloto", servidor.Base() + "/producao"}, false, http, relogio);
        // Short limits, so that the answer delayed by 3000 ms in NadaETomadoPorSucesso ends as an
        // error. Tests with large bodies raise them.
        murave->TemposLimite(2, 1, 10);
    }

    // The token clock runs at 10,000 units per second, as ExpiracaoPeloRelogio checks, so the
    // default vida of 1000000 in LoginOk is 100 seconds.
    int64_t Agora() const { return AgoraToken(relogio); }
    // expira is an absolute instant on the token clock, not a duration, so callers add Agora()
    // themselves. The token is pasted into the JSON unescaped and must hold no quotes or
    // backslashes.
    std::string Auth(const std::string& token, int64_t expira, const std::string& tipo = "bearer") {
        return Valido("auth", "{\"access_token\":\"" + token + "\",\"expire_in\":" + std::to_string(expira) +
                                  ",\"token_type\":\"" + tipo + "\"}");
    }
    // Scripting a path again replaces its answer, which the loops over cases rely on. A single
    // answer serves repeated requests; a vector of answers is used up in order.
    void LoginResponde(const std::string& amb, RespostaSimulada r) { servidor.Roteiro("POST", "/" + amb + "/login", r); }
    // vida is counted from the fixed clock. A value of 30 is the smallest that still lets the
    // token be reused; 29 is already expired.
    void LoginOk(const std::string& amb = "producao", const std::string& token = "tok-1", int64_t vida = 1000000) {
        RespostaSimulada r;
        r.corpo = Auth(token, Agora() + vida);
        LoginResponde(amb, r);
    }
    RespostaSimulada Protocolo(const std::string& p) {
        return Json(200, "envio", "{\"protocolo\":\"" + p + "\",\"mensagem\":\"Recebido\"}");
    }
    // Counts logins of both environments since the last LimpaPedidos, so a test that clears the
    // record starts again from zero.
    int Logins() const {
        int n = 0;
        for (const auto& p : servidor.Pedidos()) n += p.caminho.ends_with("/login");
        return n;
    }
    // Turns the expected exception into text that can be compared. Only ErroMurave is caught;
    // another exception leaves the helper and fails the test. The "(sem erro)" result makes a call
    // that wrongly succeeds show up as a mismatch.
    std::string ErroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const ErroMurave& e) {
            return e.what();
        }
        return "(sem erro)";
    }
};

// Routes as the client knows them, without the environment. Scripts put "/producao" or "/piloto"
// in front, while the 404 texts quote the bare route.
const std::string kLicitacao = "/recepcao-fase-4/f4/enviar-licitacao";
const std::string kEmpenho = "/recepcao-fase-4/f4/enviar-empenho";
const std::string kEdital = "/recepcao-fase-4/f4/enviar-edital";

}  // namespace

// The court's addresses of the installation: the service URLs and the web host of the guidance lines.
TEST(EnderecosMurave, LidosDoQvorIni) {
    struct Caso {
        const char* secao;
        const char* host;
    } casos[] = {
        {"", "www.tce.sp.gov.br"},                                            // no [MURAVE] section
        {"[MURAVE]\r\nURL_Piloto=https://p\r\n", "www.tce.sp.gov.br"},         // no key
        {"[MURAVE]\r\nHost_Tribunal=  \r\n", "www.tce.sp.gov.br"},            // blank
        {"[murave]\r\nhost_tribunal= portal.tce.example \r\n", "portal.tce.example"},
    };
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto pasta = std::filesystem::temp_directory_path() / ("qvor-enderecos-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    const auto ini = pasta / "QVOR.INI";
    // The last case shows that section and key match without regard to case and that the value is
    // trimmed: " portal.tce.example " is read as "portal.tce.example".
    for (const auto& c : casos) {
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before the next line reads it. Opening it also truncates what the
        // previous case wrote.
        std::ofstream(ini, std::ios::binary) << "[QVOR]\r\nAno=2026\r\n" << c.secao;
        EXPECT_EQ(EnderecosMuraveDaInstalacao(ini.string()).hostTribunal, c.host) << c.secao;
    }
    std::filesystem::remove_all(pasta);
    // The folder is gone by now, so this reads a file that does not exist and expects the default
    // host.
    EXPECT_EQ(EnderecosMuraveDaInstalacao((pasta / "nenhum.ini").string()).hostTribunal, "www.tce.sp.gov.br");
}

TEST(TokenMurave, ExpiracaoPeloRelogio) {
    const int64_t agora = 17000000000000;
    // A token holds while expiry minus 30 is not below now. With agora + 30 the two are equal and
    // it holds; with agora + 29 the result is one less than now and it has expired.
    EXPECT_TRUE(TokenVigente(agora + 30, agora));
    EXPECT_FALSE(TokenVigente(agora + 29, agora));
    EXPECT_TRUE(TokenVigente(agora + 31, agora));
    qvor::os::RelogioFixo r{std::chrono::year_month_day{std::chrono::year{1970}, std::chrono::month{1}, std::chrono::day{2}}};
    // The reading falls on whole seconds, so the last four digits are zero.
    EXPECT_EQ(AgoraToken(r) % 10000, 0);
    // The local clock reading taken as if it were UTC: three hours west of Greenwich, 1970-01-02 00:00 UTC
    // reads 1970-01-01 21:00, that is 75,600 seconds.
    {
        const char* tz = std::getenv("TZ");
        // Copied because setenv may invalidate the pointer that getenv returned. The pointer
        // itself is kept only to tell an unset TZ from an empty one, since the two are restored
        // differently.
        const std::string anterior = tz ? tz : "";
        ::setenv("TZ", "BRT3", 1);
        ::tzset();
        const int64_t oeste = AgoraToken(r);
        if (tz) ::setenv("TZ", anterior.c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
        EXPECT_EQ(oeste, int64_t{75600} * 10000);
    }
    EXPECT_EQ(Rota(OperacaoMurave::Empenho).rota, kEmpenho);
    EXPECT_STREQ(Rota(OperacaoMurave::ConsultaF5).metodo, "GET");
}

// Pins the exact shape of both requests: an empty POST that logs in, then a multipart send that
// carries the token.
TEST_F(ClienteMurave, LoginEEnvioComoOServicoEspera) {
    LoginOk();
    servidor.Roteiro("POST", "/producao" + kLicitacao, Protocolo("P-1"));
    auto envio = murave->Licitacao(kEmail, kSenha, "{\"a\":1}", 2);
    EXPECT_EQ(envio->Protocolo, "P-1");
    EXPECT_EQ(envio->Mensagem, "Recebido");
    const auto pedidos = servidor.Pedidos();
    // Fatal, because the lines below index both requests.
    ASSERT_EQ(pedidos.size(), 2u);
    const auto& login = pedidos[0];
    EXPECT_EQ(login.metodo, "POST");
    EXPECT_EQ(login.caminho, "/producao/login");
    EXPECT_EQ(login.corpo, "");
    EXPECT_EQ(login.Cabecalho("Content-Length"), "0");
    EXPECT_EQ(login.Cabecalho("Accept"), "application/json");
    EXPECT_EQ(login.Cabecalho("Content-Type"), "application/json");
    EXPECT_EQ(login.Cabecalho("Accept-Charset"), "utf-8");
    // The credentials travel in this header of the login alone; the send below must carry the
    // token and not the password.
    EXPECT_EQ(login.Cabecalho("x-authorization"), kEmail + ":" + kSenha);
    // An Expect: 100-continue header would ask the server for an interim answer before the body.
    EXPECT_FALSE(login.TemCabecalho("Expect"));
    const auto& envioPedido = pedidos[1];
    EXPECT_EQ(envioPedido.caminho, "/producao" + kLicitacao);
    EXPECT_EQ(envioPedido.Cabecalho("Authorization"), "Bearer tok-1");
    EXPECT_FALSE(envioPedido.TemCabecalho("x-authorization"));
    ASSERT_NE(envioPedido.Parte("documentoJSON"), nullptr);
    EXPECT_EQ(envioPedido.Parte("documentoJSON")->conteudo, "{\"a\":1}");
    EXPECT_EQ(envioPedido.Parte("documentoJSON")->tipoConteudo, "application/json");
    // The password is kept only as a bcrypt hash.
    ASSERT_NE(murave->Cache(kEmail), nullptr);
    // rfind with position 0 tests for a prefix. The prefix names the bcrypt variant 2a and a cost
    // of 10.
    EXPECT_EQ(murave->Cache(kEmail)->password.rfind("$2a$10$", 0), 0u);
    // The entry records the environment its token came from, which is how a call to the other one
    // knows it must log in again.
    EXPECT_EQ(murave->Cache(kEmail)->ambiente, 2);
}

TEST_F(ClienteMurave, FalhasDoLogin) {
    struct Caso { int status; std::string mensagem; };
    // 401 and 403 share one text, 404 and 500 have their own, and 502 stands for the rest, which
    // report the bare status.
    for (const Caso& k : {Caso{401, "Login - Email e/ou senha errado(s)!"}, Caso{403, "Login - Email e/ou senha errado(s)!"},
                          Caso{404, "Login - Página não encontrada!"}, Caso{500, "Login - Erro no servidor!"},
                          Caso{502, "Login - Status Code 502"}}) {
        LoginResponde("producao", Texto(k.status, "recusado"));
        EXPECT_EQ(ErroDe([&] { murave->Ata(kEmail, kSenha, "{}", 2); }), k.mensagem) << k.status;
        // A failed login leaves no entry behind. If one stayed, the next case would reuse it and
        // its scripted answer would not be asked for.
        EXPECT_EQ(murave->Cache(kEmail), nullptr);
    }
    // an answer of status 200 that is no login answer says what is wrong with it
    for (const auto& [resposta, motivo] : std::vector<std::pair<RespostaSimulada, std::string>>{
             {Json(200, "envio", "{\"protocolo\":\"sem token\"}"), "a resposta do login não traz o token de acesso (access_token)."},
             {Texto(200, ""), "a resposta do login veio vazia."},
             {Texto(200, "<html>manutenção</html>"), "a resposta do login não é JSON."}}) {
        // The first of these is sound JSON that passes another record's schema, so only the absent
        // access_token gives it away.
        LoginResponde("producao", resposta);
        EXPECT_EQ(ErroDe([&] { murave->Ata(kEmail, kSenha, "{}", 2); }),
                  "Login - Status Code 200" + kCRLF + "Resposta inválida do MURAVE: " + motivo);
        EXPECT_EQ(murave->Cache(kEmail), nullptr);
    }

    // Clears the logins made above, so the empty record checked below speaks only for the blank
    // passwords, which must be refused before a request is made.
    servidor.LimpaPedidos();
    for (const std::string branca : {"   ", " \x01\t\x1f "})  // blanks and control characters only
        EXPECT_EQ(ErroDe([&] { murave->Ata(kEmail, branca, "{}", 2); }), "Login - Senha está vazia");
    EXPECT_TRUE(servidor.Pedidos().empty());
}

TEST_F(ClienteMurave, ErrosDeEnvioEmBBCode) {
    LoginOk();
    // With an object in message, its mensagem is shown in red and the entries of erros follow
    // uncoloured, each after a blank line.
    servidor.Roteiro("POST", "/producao" + kLicitacao,
                     Json(400, "erro400", "{\"status\":400,\"message\":{\"mensagem\":\"M\",\"erros\":[\"A\",\"B\"]}}"));
    EXPECT_EQ(ErroDe([&] { murave->Licitacao(kEmail, kSenha, "{}", 2); }),
              "Status Code 400" + kCRLF + Vermelho("M") + kCRLF + kCRLF + "A" + kCRLF + kCRLF + "B");

    // A 403 on a send is uncoloured and starts with "Envio - ", unlike the other send errors here.
    servidor.Roteiro("POST", "/producao" + kLicitacao,
                     Json(403, "erro", "{\"status\":403,\"error\":\"Forbidden\",\"message\":\"Sem permissão\"}"));
    EXPECT_EQ(ErroDe([&] { murave->Licitacao(kEmail, kSenha, "{}", 2); }),
              "Status Code 403" + kCRLF + "Envio - Sem permissão");

    const std::string textoEmpenho =
        "Status Code 404" + kCRLF +
        Vermelho("Endpoint de Empenho não encontrado no MURAVE (HTTP 404)." + kCRLF + "A rota \"" + kEmpenho +
                 "\" consta na Planilha v03 do TCE, mas aguarda disponibilização oficial na API do MURAVE (OpenAPI 1.18.0).");
    servidor.Roteiro("POST", "/producao" + kEmpenho, Texto(404, ""));
    EXPECT_EQ(ErroDe([&] { murave->Empenho(kEmail, kSenha, "{}", 2); }), textoEmpenho);
    // any route that holds the commitment's gets its text (an unscripted path answers 404)
    EXPECT_EQ(ErroDe([&] { murave->EnviarDocumento(kEmail, kSenha, "/v2" + kEmpenho, "{}", 2); }), textoEmpenho);
    // Other routes get a general text that quotes the route without its environment.
    servidor.Roteiro("POST", "/producao" + kLicitacao, Texto(404, ""));
    EXPECT_EQ(ErroDe([&] { murave->Licitacao(kEmail, kSenha, "{}", 2); }),
              "Status Code 404" + kCRLF + Vermelho("Endpoint não encontrado no servidor MURAVE (HTTP 404): " + kLicitacao));
    // The bid-notice send has no 404 branch: the general one, with the raw body.
    servidor.Roteiro("POST", "/producao" + kEdital, Texto(404, "nada aqui"));
    EXPECT_EQ(ErroDe([&] { murave->Edital(kEmail, kSenha, "{}", nullptr, 2); }),
              "Status Code 404" + kCRLF + Vermelho("nada aqui"));
    servidor.Roteiro("POST", "/producao" + kLicitacao, Texto(500, "<html>falha</html>"));
    EXPECT_EQ(ErroDe([&] { murave->Licitacao(kEmail, kSenha, "{}", 2); }),
              "Status Code 500" + kCRLF + Vermelho("<html>falha</html>"));
    // Here message is a plain string, not the object of the 400 case, and it is shown in red by
    // itself.
    servidor.Roteiro("POST", "/producao" + kLicitacao,
                     Json(422, "erro", "{\"status\":422,\"message\":\"Documento duplicado\"}"));
    EXPECT_EQ(ErroDe([&] { murave->Licitacao(kEmail, kSenha, "{}", 2); }),
              "Status Code 422" + kCRLF + Vermelho("Documento duplicado"));
    // One login served all the sends above: these errors, the 403 included, leave the cached token
    // in place. Only a 401 drops it, as RecusaDoTokenEncerraComoFalhaDeLogin shows.
    EXPECT_EQ(Logins(), 1);
}

// Status 200 alone is not success: without JSON that holds a protocol, the send must end in an
// error.
TEST_F(ClienteMurave, NadaETomadoPorSucesso) {
    LoginOk();
    auto rota = "/producao" + kLicitacao;
    servidor.Roteiro("POST", rota, Texto(200, "OK"));
    EXPECT_NE(ErroDe([&] { murave->Licitacao(kEmail, kSenha, "{}", 2); }).find("Status Code 200"), std::string::npos);
    servidor.Roteiro("POST", rota, Json(200, "erro", "{\"status\":200,\"message\":\"sem protocolo\"}"));
    EXPECT_NE(ErroDe([&] { murave->Licitacao(kEmail, kSenha, "{}", 2); }).find("sem protocolo"), std::string::npos);

    // The body is scripted to break off halfway. What follows is a transport failure, so the
    // message must exist but quote no status code.
    RespostaSimulada cortada = Protocolo("P-9");
    cortada.cortarNoMeio = true;
    servidor.Roteiro("POST", rota, cortada);
    const std::string corte = ErroDe([&] { murave->Licitacao(kEmail, kSenha, "{}", 2); });
    EXPECT_NE(corte, "(sem erro)");
    EXPECT_EQ(corte.find("Status Code"), std::string::npos);

    RespostaSimulada lenta = Protocolo("P-8");
    // Longer than the limits set in SetUp allow, so the call gives up; as with the cut answer, no
    // status may be quoted.
    lenta.atrasoMs = 3000;
    servidor.Roteiro("POST", rota, lenta);
    const std::string tempo = ErroDe([&] { murave->Licitacao(kEmail, kSenha, "{}", 2); });
    EXPECT_NE(tempo, "(sem erro)");
    EXPECT_EQ(tempo.find("Status Code"), std::string::npos);
}

TEST_F(ClienteMurave, CacheDoTokenPeloRelogioFixo) {
    auto rota = "/producao" + kLicitacao;
    servidor.Roteiro("POST", rota, Protocolo("P-1"));
    // expire_in - 30 equal to now: reused.
    LoginOk("producao", "tok-1", 30);
    // The first call logs in and the second finds the entry still current: Agora() + 30 less the
    // margin of 30 equals Agora().
    murave->Licitacao(kEmail, kSenha, "{}", 2);
    murave->Licitacao(kEmail, kSenha, "{}", 2);
    EXPECT_EQ(Logins(), 1);
    // A wrong password against a current entry: refused without a request.
    servidor.LimpaPedidos();
    // The typed password is checked against the cached entry, so a wrong one is refused locally
    // even though the token is still good.
    EXPECT_EQ(ErroDe([&] { murave->Licitacao(kEmail, "outra-senha", "{}", 2); }), "Login - Senha inválida.");
    EXPECT_TRUE(servidor.Pedidos().empty());
    // The other environment logs in again, on its own base.
    LoginOk("piloto", "tok-p", 1000);
    servidor.Roteiro("POST", "/piloto" + kLicitacao, Protocolo("P-2"));
    EXPECT_EQ(murave->Licitacao(kEmail, kSenha, "{}", 1)->Protocolo, "P-2");
    // The record was cleared before the wrong password was tried, so this one login is the
    // pilot's.
    EXPECT_EQ(Logins(), 1);
    EXPECT_EQ(servidor.Pedidos().back().Cabecalho("Authorization"), "Bearer tok-p");
    // One less than now: logs in again; "BEARER" and another token type.
    {
        RespostaSimulada r;
        // The type is matched without regard to case and sent as "Bearer". The token counts as
        // expired at once, yet it still serves the send that fetched it.
        r.corpo = Auth("tok-2", Agora() + 29, "BEARER");
        LoginResponde("producao", r);
    }
    servidor.LimpaPedidos();
    // Production's first token would still be current, but the cache holds one entry per e-mail
    // and the pilot login has replaced it, so this call must log in again.
    murave->Licitacao(kEmail, kSenha, "{}", 2);
    EXPECT_EQ(Logins(), 1);
    EXPECT_EQ(servidor.Pedidos().back().Cabecalho("Authorization"), "Bearer tok-2");
    {
        RespostaSimulada r;
        // A type other than bearer sends the bare token with no scheme in front. This login
        // happens because tok-2 was already expired.
        r.corpo = Auth("tok-3", Agora() + 29, "jwt");
        LoginResponde("producao", r);
    }
    murave->Licitacao(kEmail, kSenha, "{}", 2);
    EXPECT_EQ(servidor.Pedidos().back().Cabecalho("Authorization"), "tok-3");
}

TEST_F(ClienteMurave, RecusaDoTokenEncerraComoFalhaDeLogin) {
    LoginOk();
    auto rota = "/producao" + kLicitacao;
    // The second answer would be taken by a retry inside the same call. It is still there for the
    // caller's next send, which proves that a 401 ends the call.
    servidor.Roteiro("POST", rota, std::vector<RespostaSimulada>{Json(401, "erro", "{\"status\":401,\"message\":\"expirado\"}"),
                                                                 Protocolo("P-1")});
    // A token refused on a send is reported as a login failure and drops the entry, so the next
    // call begins with a fresh login, the second one counted below.
    EXPECT_EQ(ErroDe([&] { murave->Licitacao(kEmail, kSenha, "{}", 2); }).rfind("Login - ", 0), 0u);
    EXPECT_EQ(murave->Cache(kEmail), nullptr);
    EXPECT_EQ(murave->Licitacao(kEmail, kSenha, "{}", 2)->Protocolo, "P-1");
    EXPECT_EQ(Logins(), 2);
}

TEST_F(ClienteMurave, EditalComPdfEConsultas) {
    LoginOk();
    servidor.Roteiro("POST", "/producao" + kEdital, Protocolo("E-1"));
    const std::string pdf = "%PDF-1.4 fixture";
    // The PDF goes by pointer and is optional: null sends no file, and an empty string is treated
    // the same way below.
    EXPECT_EQ(murave->Edital(kEmail, kSenha, "{\"e\":1}", &pdf, 2)->Protocolo, "E-1");
    const auto p = servidor.Pedidos().back();
    ASSERT_NE(p.Parte("arquivoPDF"), nullptr);
    EXPECT_EQ(p.Parte("arquivoPDF")->nomeArquivo, "edital.pdf");
    EXPECT_EQ(p.Parte("arquivoPDF")->tipoConteudo, "application/pdf");
    EXPECT_EQ(p.Parte("arquivoPDF")->conteudo, pdf);
    const std::string vazio;
    murave->Edital(kEmail, kSenha, "{}", &vazio, 2);
    // An empty PDF must leave the part out altogether, not send it with no content.
    EXPECT_EQ(servidor.Pedidos().back().Parte("arquivoPDF"), nullptr);

    servidor.Roteiro("GET", "/producao/f4/consulta/ABC-1",
                     Json(200, "documento",
                          "{\"protocolo\":\"ABC-1\",\"tipoDocumento\":\"LICITACAO\",\"status\":\"REJEITADO\","
                          "\"dataHora\":\"2026-03-10T09:00:00\",\"erros\":[{\"mensagem\":\"Campo vazio\","
                          "\"classificacao\":\"ERRO\",\"codigoErro\":\"E12\",\"campo\":\"numero\",\"origem\":\"schema\"}]}"));
    // Consults use the token cached by the sends above. The protocol goes into the path and the
    // result keeps the date as text.
    auto d = murave->ConsultaF4(kEmail, kSenha, "ABC-1", 2);
    EXPECT_EQ(d->TipoDocumento, "LICITACAO");
    EXPECT_EQ(d->Status, "REJEITADO");
    EXPECT_EQ(d->DataHora, "2026-03-10T09:00:00");
    // Fatal, because the next lines read the first element.
    ASSERT_EQ(d->Erros.size(), 1u);
    EXPECT_EQ(d->Erros[0].CodigoErro, "E12");
    EXPECT_EQ(d->Erros[0].Campo, "numero");
    EXPECT_EQ(servidor.Pedidos().back().metodo, "GET");

    servidor.Roteiro("GET", "/producao/f5/consulta/X-2",
                     Json(200, "documento",
                          "{\"protocolo\":\"X-2\",\"tipoDocumento\":\"CONVENIO\",\"status\":\"ACEITO\","
                          "\"dataHora\":\"2026-03-10\",\"erros\":[]}"));
    EXPECT_TRUE(murave->ConsultaF5(kEmail, kSenha, "X-2", 2)->Erros.empty());
    // This path has no script, so the server answers 404. A consult reports the status alone, with
    // no route, body or colour.
    EXPECT_EQ(ErroDe([&] { murave->ConsultaF5(kEmail, kSenha, "NAO-HA", 2); }), "Status Code 404");
}

namespace {

// Answers of the wrong type or shape are refused with their own message, and nothing is taken for a send.
TEST_F(ClienteMurave, RespostasForaDoFormatoSaoRecusadas) {
    LoginOk();
    const auto rota = "/producao" + kLicitacao;
    struct Caso {
        std::string corpo;
        std::string erro;
    };
    // 1e999 is too large for a double and -0 is a legal JSON number. Both must pass the parser and
    // fail on type, with the same text as true. The escaped control characters are found only once
    // the JSON string is decoded.
    const Caso casos[] = {
        {"{\"protocolo\":true}", Vermelho("Resposta inválida do MURAVE: o campo \"protocolo\" deveria ser um texto.")},
        {"{\"protocolo\":1e999}", Vermelho("Resposta inválida do MURAVE: o campo \"protocolo\" deveria ser um texto.")},
        {"{\"protocolo\":-0}", Vermelho("Resposta inválida do MURAVE: o campo \"protocolo\" deveria ser um texto.")},
        {"{\"protocolo\":\"\\u0000\"}", Vermelho("Resposta inválida do MURAVE: o protocolo tem caracteres de controle.")},
        {"{\"protocolo\":\"P-1\\r\\nX: y\"}", Vermelho("Resposta inválida do MURAVE: o protocolo tem caracteres de controle.")},
        {"{\"protocolo\":\"P-1\",\"mensagem\":[\"a\"]}",
         Vermelho("Resposta inválida do MURAVE: o campo \"mensagem\" deveria ser um texto.")},
    };
    for (const Caso& c : casos) {
        // Scripted through Texto because these bodies break the schema that Json would check.
        servidor.Roteiro("POST", rota, Texto(200, c.corpo));
        EXPECT_EQ(ErroDe([&] { murave->Licitacao(kEmail, kSenha, "{}", 2); }), "Status Code 200" + kCRLF + c.erro) << c.corpo;
    }
    // a null member is an absent one
    servidor.Roteiro("POST", rota, Texto(200, "{\"protocolo\":\"P-2\",\"mensagem\":null}"));
    EXPECT_EQ(murave->Licitacao(kEmail, kSenha, "{}", 2)->Protocolo, "P-2");
}

TEST_F(ClienteMurave, TokenComQuebraDeLinhaNaoViraCabecalho) {
    // The doubled backslashes leave JSON escapes in the body, so the line break and the NUL appear
    // only after the client decodes the token. The check must therefore run on the decoded value.
    for (const std::string token : {"tok\\r\\nX-Injetado: 1", "tok\\u0000"}) {
        LoginResponde("producao", Texto(200, "{\"access_token\":\"" + token + "\",\"expire_in\":" +
                                                 std::to_string(Agora() + 1000000) + ",\"token_type\":\"bearer\"}"));
        servidor.LimpaPedidos();
        EXPECT_EQ(ErroDe([&] { murave->Licitacao(kEmail, kSenha, "{}", 2); }),
                  "Login - Status Code 200\r\nResposta inválida do MURAVE: o token de acesso tem caracteres de controle.");
        EXPECT_EQ(murave->Cache(kEmail), nullptr);
        EXPECT_EQ(Logins(), 1);
        // The only request is the login itself.
        EXPECT_EQ(servidor.Pedidos().size(), 1u);  // nothing sent with it
    }
    // an expiry so small that the margin overflows: expired, so every call logs in again
    servidor.Roteiro("POST", "/producao" + kLicitacao, Protocolo("P-1"));
    // This is the smallest int64_t, so taking the margin of 30 from it does not fit the type. Both
    // calls below still succeed, each with the token it has just fetched.
    LoginResponde("producao", Texto(200, "{\"access_token\":\"t\",\"expire_in\":-9223372036854775808,\"token_type\":\"bearer\"}"));
    servidor.LimpaPedidos();
    murave->Licitacao(kEmail, kSenha, "{}", 2);
    murave->Licitacao(kEmail, kSenha, "{}", 2);
    EXPECT_EQ(Logins(), 2);
}

// A header line never carries a line break, whoever builds it.
TEST(ClienteHttp, CabecalhoComQuebraDeLinhaNaoEEnviado) {
    // Refused before any connection: the address has no server, and the error is not a connection's.
    qvor::http::ClienteHttp http;
    // Covers CRLF in a value, a lone line feed, CRLF in a name, and an empty name.
    for (const auto& [nome, valor] : std::vector<std::pair<std::string, std::string>>{
             {"Authorization", "Bearer a\r\nX-Injetado: 1"}, {"Authorization", "a\nb"}, {"X\r\nY", "1"}, {"", "1"}}) {
        qvor::http::Pedido p;
        p.url = "http://127.0.0.1:9/x";
        p.cabecalhos = {{nome, valor}};
        const auto r = http.Get(p);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.erro.find("Cabeçalho HTTP inválido"), std::string::npos) << r.erro;
        EXPECT_EQ(r.erro.find("Bearer"), std::string::npos);  // the value is never shown
    }
}

// Answer bodies are kept up to a few megabytes; the rest is dropped and the message says so.
TEST_F(ClienteMurave, CorpoDeRespostaLimitado) {
    LoginOk();
    murave->TemposLimite(5, 30, 60);  // a large body on a busy machine
    const auto rota = "/producao" + kLicitacao;
    const std::size_t limite = qvor::http::Pedido::kLimiteCorpoPadrao;
    struct Caso {
        std::size_t tamanho;
        bool cortado;
    };
    // A body of exactly the limit is kept whole; 8 MiB, which is 8,388,608 bytes, goes over it.
    for (const Caso& c : {Caso{1000, false}, Caso{limite, false}, Caso{8u << 20, true}}) {
        servidor.Roteiro("POST", rota, Texto(500, std::string(c.tamanho, 'e')));
        const std::string erro = ErroDe([&] { murave->Licitacao(kEmail, kSenha, "{}", 2); });
        // Built for all the cases but used only for the cut one. For 1000 bytes the unsigned
        // subtraction wraps round and the text is ignored.
        const std::string nota = "(resposta do MURAVE cortada: " + std::to_string(c.tamanho - limite) +
                                 " bytes além dos primeiros " + std::to_string(limite) + " foram descartados)";
        if (c.cortado) {
            // The note comes after a blank line inside the red tags, so the closing tags still end
            // the message.
            EXPECT_EQ(erro, "Status Code 500" + kCRLF + Vermelho(std::string(limite, 'e') + kCRLF + kCRLF + nota));
        } else {
            EXPECT_EQ(erro, "Status Code 500" + kCRLF + Vermelho(std::string(c.tamanho, 'e')));  // as it came
        }
    }
}

}  // namespace

namespace {

// An answer that is not the service's says what it was: a page, a JSON text cut on its way by a short
// Content-Length, a compressed body that expands past what is kept (its zeros never end the message), a
// redirect that is not followed; on a send and on a consult alike.
TEST_F(ClienteMurave, UmaRespostaQueNaoEDoServicoDizOQueFoi) {
    LoginOk();
    murave->TemposLimite(5, 30, 60);  // a large body on a busy machine
    const std::string envio = "{\"protocolo\":\"P-1\",\"mensagem\":\"Recebido\"}";
    RespostaSimulada pagina = Texto(200, "<html><body>Manutenção</body></html>");
    pagina.tipoConteudo = "text/html";
    RespostaSimulada curta = Texto(200, envio);
    curta.tipoConteudo = "application/json";
    // Only 20 of the bytes are announced, so the client receives {"protocolo":"P-1"," and the JSON
    // stops at the opening quote of the next key.
    curta.comprimentoAnunciado = 20;
    // 40 MiB of NUL bytes, far past what is kept. Text handled as a C string would end at the
    // first of them.
    RespostaSimulada zeros = Texto(200, std::string(std::size_t(40) << 20, '\0'));
    RespostaSimulada redirecionada = Texto(302, "");
    redirecionada.cabecalhos = {{"Location", servidor.Base() + "/outro"}};
    const std::size_t limite = qvor::http::Pedido::kLimiteCorpoPadrao;
    struct Caso {
        const char* nome;
        RespostaSimulada resposta;
        std::string erro;  // the whole message, or (with `inicio`) its beginning
        bool inicio = false;
    };
    const Caso casos[] = {
        {"página", pagina,
         "Status Code 200" + kCRLF +
             Vermelho("Resposta inválida do MURAVE: a resposta não é JSON (text/html)." + kCRLF + kCRLF +
                      "<html><body>Manutenção</body></html>")},
        {"cortada pelo Content-Length", curta,
         "Status Code 200" + kCRLF +
             Vermelho("Resposta inválida do MURAVE: a resposta veio cortada: o JSON termina antes de se fechar (20 bytes recebidos)." +
                      kCRLF + kCRLF + envio.substr(0, 20))},
        {"grande demais depois de descomprimida", zeros,
         "Status Code 200" + kCRLF + "[b][color=FF0000]Resposta inválida do MURAVE: a resposta passa do tamanho aceito: só os primeiros " +
             std::to_string(limite) + " bytes foram guardados, mais ",
         true},
        {"redirecionada", redirecionada,
         "Status Code 302" + kCRLF +
             Vermelho("Resposta inválida do MURAVE: o servidor redirecionou o pedido (Status Code 302) para " + servidor.Base() +
                      "/outro, e o redirecionamento não foi seguido.")},
    };
    // The same answer is scripted on both routes, and the send and the consult must word the
    // problem identically.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor.Roteiro("POST", "/producao" + kLicitacao, c.resposta);
        servidor.Roteiro("GET", "/producao/f4/consulta/P-1", c.resposta);
        for (const bool consulta : {false, true}) {
            if (consulta && c.resposta.status != 200) continue;  // a consult's other statuses give their status alone
            const std::string erro = ErroDe([&] {
                if (consulta) murave->ConsultaF4(kEmail, kSenha, "P-1", 2);
                else murave->Licitacao(kEmail, kSenha, "{}", 2);
            });
            // A NUL in the message would hide the rest of it from code that reads it as a C
            // string.
            EXPECT_EQ(erro.find('\0'), std::string::npos);
            if (!c.inicio) {
                EXPECT_EQ(erro, c.erro);
                continue;
            }
            // Only the beginning is compared, because the count of bytes that follows is not fixed
            // by the test. The checks after it cover the rest in pieces.
            EXPECT_EQ(erro.rfind(c.erro, 0), 0u) << erro.substr(0, 300);
            EXPECT_NE(erro.find("(resposta do MURAVE cortada: mais de "), std::string::npos) << erro.substr(0, 300);
            // What was kept is nothing but control characters, so the message gives their number
            // in place of the content.
            EXPECT_NE(erro.find("(a resposta não é texto: " + std::to_string(limite) + " bytes de caracteres de controle)"),
                      std::string::npos);
            // The closing tags must survive, which shows that the long answer did not cut the
            // message. The min keeps the offset at zero when the message is shorter than 300
            // characters.
            EXPECT_TRUE(erro.ends_with("e o restante não foi lido)[/color][/b]")) << erro.substr(erro.size() - std::min<std::size_t>(erro.size(), 300));
        }
    }
    // a login answered by a redirect says so too
    LoginResponde("producao", redirecionada);
    // A different e-mail, because kEmail still has a current token from the loop and would not log
    // in. The text carries no colour tags, unlike the same redirect on a send.
    EXPECT_EQ(ErroDe([&] { murave->Licitacao("outro@municipio.example", kSenha, "{}", 2); }),
              "Login - Status Code 302" + kCRLF + "Resposta inválida do MURAVE: o servidor redirecionou o pedido (Status Code 302) para " +
                  servidor.Base() + "/outro, e o redirecionamento não foi seguido.");
}

}  // namespace
