/*
 * Gives the send and consult tests their scripted answers, their recorder and a base fixture. A
 * test scripts the court's replies on servidor with the builders below, starting with LoginOk(),
 * then runs a service through murave. It checks the outcome in the rows read by Le(), in the
 * notices kept by gravador, in the counters of changed batches and in the requests the server
 * received. SetUp() opens the connection before anything uses it, and TearDown() cancels the
 * subscriptions. The globals set by LigaServicosDaTela() are not undone here and are left to its
 * callers.
 */
#pragma once
// The common ground of the send and consult tests: a fresh installation, the stand-in court on
// 127.0.0.1 answering with bodies that pass the answer schemas, the real court client over libcurl and
// a recorder of the wait window, the notices and the "batch tables changed" notice.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MURAVE/servicos/Servicos.h"
#include "integration/MURAVE.h"
#include "jsonschema/JsonSchema.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "support/TestInstallation.h"
#include "support/http/ServidorHttpSimulado.h"

namespace qvor::test::envio {

using murave::servicos::FaseEnvio;
using murave::servicos::IAvisosServico;
using murave::servicos::TipoNotificacao;

// Binary mode keeps the bytes as they are, line ends included, which an exact comparison needs. A
// file that cannot be opened gives an empty string, not an error.
inline std::string LeArquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Nothing is validated here, so this is the way to script a malformed body or another content
// type.
inline RespostaSimulada Bruta(int status, const std::string& corpo, const std::string& tipo = "application/json") {
    RespostaSimulada a;
    a.status = status;
    a.corpo = corpo;
    a.tipoConteudo = tipo;
    return a;
}

// A well-formed answer: it passes the schema written for its record.
inline RespostaSimulada Json(int status, const std::string& esquema, const std::string& corpo) {
    // The short name picks the file: "envio" becomes integration/esquemas/envio.schema.json under
    // the tests' directory.
    auto s = json::Parse(LeArquivo(std::string(QVOR_TESTS_DIR) + "/integration/esquemas/" + esquema + ".schema.json"));
    auto d = json::Parse(corpo);
    jsonschema::IValidationResultPtr r;
    jsonschema::JsonSchema::Validate(*s, *d, 0, r);
    // EXPECT and not ASSERT, because an ASSERT needs a function that returns void. A body that
    // breaks its schema fails the test, but the answer is still returned and the test goes on.
    EXPECT_TRUE(r->IsValid()) << esquema << ": " << corpo;
    return Bruta(status, corpo);
}

// The protocol is spliced into the JSON without escaping, so it must not contain quotes or
// backslashes.
inline RespostaSimulada Aceito(const std::string& p) {
    return Json(200, "envio", "{\"protocolo\":\"" + p + "\",\"mensagem\":\"Documento recebido\"}");
}
// The same number goes into the HTTP status and the body. The body is checked against the erro400
// schema whichever status is passed.
inline RespostaSimulada Recusado(int status) {
    return Json(status, "erro400", "{\"status\":" + std::to_string(status) +
                                       ",\"message\":{\"mensagem\":\"Campo inválido\",\"erros\":[\"numero\"]}}");
}
inline RespostaSimulada Proibido() {
    return Json(403, "erro", "{\"status\":403,\"error\":\"Forbidden\",\"message\":\"Sem acesso ao ente\"}");
}
// A consult answer with the given state and errors (each: mensagem, classificacao, codigoErro, campo, origem).
inline RespostaSimulada Consultado(const std::string& protocolo, const std::string& status,
                                   const std::vector<std::vector<std::string>>& erros = {}) {
    std::string e;
    // Each inner list must have five strings, since x[0] to x[4] are read without a bounds check.
    // The comma goes before each element but the first, so no errors gives "erros":[] and two give
    // "{...},{...}".
    for (const auto& x : erros)
        e += std::string(e.empty() ? "" : ",") + "{\"mensagem\":\"" + x[0] + "\",\"classificacao\":\"" + x[1] +
             "\",\"codigoErro\":\"" + x[2] + "\",\"campo\":\"" + x[3] + "\",\"origem\":\"" + x[4] + "\"}";
    return Json(200, "documento", "{\"protocolo\":\"" + protocolo + "\",\"tipoDocumento\":\"Licitacao\",\"status\":\"" +
                                      status + "\",\"dataHora\":\"2026-03-10T09:00:00\",\"erros\":[" + e + "]}");
}

// Openings and closings of the wait window are counted apart, so a test can check that they match.
// The notices stay in the order they came.
struct Gravador : IAvisosServico {
    int abertas = 0, fechadas = 0;
    std::vector<std::pair<TipoNotificacao, std::string>> avisos;
    void AbreAguarde() override { ++abertas; }
    void FechaAguarde() override { ++fechadas; }
    void Notification(TipoNotificacao t, const std::string& s) override { avisos.emplace_back(t, s); }
};

// The two dates are reduced to whether they are filled: enviada stands for DTENVIO and datada for
// DTSTATUS.
struct Linha {
    std::string status, protocolo, mensagem;
    bool enviada = false, datada = false;
};

class FixtureEnvio : public ::testing::Test {
protected:
    // Declaration order matters: principal is initialised from inst, so inst must come first, and
    // it is destroyed after the connection.
    TestInstallation inst;
    db::Connection principal{inst.Params(inst.FiscalPath())};
    ServidorHttpSimulado servidor;
    http::ClienteHttp http;
    os::RelogioFixo relogio{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{10}},
                            std::chrono::hours{9}};
    // A pointer, because the client needs the server's address in SetUp() and a test may swap in a
    // client with other addresses.
    std::unique_ptr<integracao::TIntegracaoMURAVE> murave;
    Gravador gravador;
    // The partition is 1 and the moment equals that of relogio, 09:00 on 10 March 2026.
    murave::servicos::TParametrosEnvio parametros{"contador@municipio.example", "senha-de-teste", 1,
                                                  db::EncodeDateTime(2026, 3, 10, 9, 0, 0)};
    int atualizacoes4 = 0, atualizacoes5 = 0;
    std::vector<murave::servicos::TInscricaoLotes> inscricoes;

    void SetUp() override {
        principal.Open();
        integracao::ContextoIntegracao c;
        c.conexaoPrincipal = &principal;
        murave = std::make_unique<integracao::TIntegracaoMURAVE>(
            c, integracao::EnderecosMurave{servidor.Base() + "/piloto", servidor.Base() + "/producao"}, false, http,
            relogio);
        // The limits are short so that an answer held back for 2500 ms, as one Fase 4 test does,
        // counts as no reply without a long wait.
        murave->TemposLimite(2, 1, 10);
        inscricoes.push_back(murave::servicos::InscreveLotesAlterados(FaseEnvio::Fase4, [this] { ++atualizacoes4; }));
        inscricoes.push_back(murave::servicos::InscreveLotesAlterados(FaseEnvio::Fase5, [this] { ++atualizacoes5; }));
        // a subscriber that fails changes nothing for the others
        inscricoes.push_back(murave::servicos::InscreveLotesAlterados(
            FaseEnvio::Fase4, [] { throw std::runtime_error("tela fechada"); }));
    }
    void TearDown() override {
        // The subscribed callbacks capture this; left in place, they would write to the counters
        // of a destroyed fixture.
        for (auto i : inscricoes) murave::servicos::CancelaLotesAlterados(i);
    }

    void Executa(const std::string& sql) {
        db::Query q(principal);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    Linha Le(const std::string& tabela, int pk) {
        // A second connection reads the row, so a change the service did not commit does not show
        // up.
        db::Connection c(inst.Params(inst.FiscalPath()));
        c.Open();
        db::Query q(c);
        // Table and column names cannot be bound as parameters, so they are concatenated. The key
        // column must be named PK_ plus the table's name.
        q.SetSQL("SELECT STATUS, PROTOCOLO, MENSAGEM, DTENVIO, DTSTATUS FROM " + tabela + " WHERE PK_" + tabela + " = :PK");
        q.ParamByName("PK").SetInteger(pk);
        q.Open();
        return {q.FieldByName("STATUS").AsString(), q.FieldByName("PROTOCOLO").AsString(),
                q.FieldByName("MENSAGEM").AsString(), !q.FieldByName("DTENVIO").IsNull(),
                !q.FieldByName("DTSTATUS").IsNull()};
    }
    void LoginOk() {
        // The expiry is counted from the fixed clock, not from the machine's, so the token stays
        // valid for the client, which uses the same clock.
        servidor.Roteiro("POST", "/producao/login",
                         Json(200, "auth", "{\"access_token\":\"tok\",\"expire_in\":" +
                                               std::to_string(integracao::AgoraToken(relogio) + 1000000) +
                                               ",\"token_type\":\"bearer\"}"));
    }
    // The screens' calls as the program makes them: the court's addresses in QVOR.INI pointing to the
    // stand-in, every permission granted, the recorder, the clock, the partition and the integrations'
    // court client with short time-outs. False when the client is not there.
    // comEndereco false: the installation names no court address (as the demo).
    bool LigaServicosDaTela(int particao, bool comEndereco = true) {
        const std::string ini = inst.IniPath().string();
        if (comEndereco) {
            std::ofstream f(ini, std::ios::app);
            f << "\n[MURAVE]\nURL_Piloto=" << servidor.Base() << "/piloto\nURL_Producao=" << servidor.Base()
              << "/producao\n";
        }
        murave::servicos::TAmbienteServicos a;
        a.podeOuAvisaPermissao = [](const std::string&, const std::string&) { return true; };
        a.avisos = &gravador;
        a.relogio = &relogio;
        a.particao = [particao] { return particao; };
        a.principal = &principal;
        murave::servicos::DefineAmbienteServicos(a);
        integracao::TIntegracoes::DefineInstalacao({&principal, ini, &http, &relogio, nullptr, nullptr, {}, {}, {}});
        integracao::TIntegracoes::Refresh(7, -1);
        if (!integracao::TIntegracoes::IntegracaoMURAVE()) return false;
        // This client is built by the integrations and is not the one in murave, so it needs its
        // own short limits.
        integracao::TIntegracoes::IntegracaoMURAVE()->TemposLimite(2, 1, 10);
        return true;
    }
    int Pedidos(const std::string& caminho) const {
        int n = 0;
        // The comparison adds 1 for each request whose path matches exactly, whatever its method.
        for (const auto& p : servidor.Pedidos()) n += p.caminho == caminho;
        return n;
    }
};

}  // namespace qvor::test::envio
