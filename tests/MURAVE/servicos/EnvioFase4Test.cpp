#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "MURAVE/servicos/Servicos.h"
#include "integration/MURAVE.h"
#include "jsonschema/JsonSchema.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"
#include "support/http/ServidorHttpSimulado.h"

using namespace qvor;
using murave::servicos::IAvisosServico;
using murave::servicos::TipoNotificacao;
using murave::servicos::TMURAVEServicoFase4;
using test::RespostaSimulada;

namespace {

const std::string kLicitacao = "/producao/recepcao-fase-4/f4/enviar-licitacao";

std::string Le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

RespostaSimulada Bruta(int status, const std::string& corpo, const std::string& tipo = "application/json") {
    RespostaSimulada a;
    a.status = status;
    a.corpo = corpo;
    a.tipoConteudo = tipo;
    return a;
}

// A well-formed answer: it passes the schema written for its record.
RespostaSimulada Json(int status, const std::string& esquema, const std::string& corpo) {
    auto s = json::Parse(Le(std::string(QVOR_TESTS_DIR) + "/integration/esquemas/" + esquema + ".schema.json"));
    auto d = json::Parse(corpo);
    jsonschema::IValidationResultPtr r;
    jsonschema::JsonSchema::Validate(*s, *d, 0, r);
    EXPECT_TRUE(r->IsValid()) << esquema << ": " << corpo;
    RespostaSimulada a;
    a.status = status;
    a.corpo = corpo;
    return a;
}

struct Gravador : IAvisosServico {
    int abertas = 0, fechadas = 0, atualizacoes = 0;
    std::vector<std::pair<TipoNotificacao, std::string>> avisos;
    void AbreAguarde() override { ++abertas; }
    void FechaAguarde() override { ++fechadas; }
    void Notification(TipoNotificacao t, const std::string& s) override { avisos.emplace_back(t, s); }
    void AtualizaDataSets() override { ++atualizacoes; }
};

struct Linha {
    std::string status, protocolo, mensagem;
    bool datada = false;
};

class EnvioFase4 : public ::testing::Test {
protected:
    test::TestInstallation inst;
    db::Connection principal{inst.Params(inst.FiscalPath())};
    test::ServidorHttpSimulado servidor;
    http::ClienteHttp http;
    os::RelogioFixo relogio{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{10}},
                            std::chrono::hours{9}};
    std::unique_ptr<integracao::TIntegracaoMURAVE> murave;
    std::unique_ptr<TMURAVEServicoFase4> servico;
    Gravador gravador;
    murave::servicos::TParametrosEnvio parametros{"contador@municipio.example", "senha-de-teste", 1,
                                                  db::EncodeDateTime(2026, 3, 10, 9, 0, 0)};

    void SetUp() override {
        principal.Open();
        Executa("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, AMBIENTE, EMPRESA) VALUES (10, 1, 2, 7)");
        Executa("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, AMBIENTE, EMPRESA) VALUES (20, 2, 2, 7)");
        for (int pk : {1, 2, 3}) Documento(pk, 1, 10, "Gerado");
        Documento(4, 1, 10, "Recebido");
        Documento(5, 2, 20, "Gerado");  // another partition
        integracao::ContextoIntegracao c;
        c.conexaoPrincipal = &principal;
        murave = std::make_unique<integracao::TIntegracaoMURAVE>(
            c, integracao::EnderecosMurave{servidor.Base() + "/piloto", servidor.Base() + "/producao"}, false, http,
            relogio);
        murave->TemposLimite(2, 1, 10);
        servico = std::make_unique<TMURAVEServicoFase4>(principal);
    }

    void Executa(const std::string& sql) {
        db::Query q(principal);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    void Documento(int pk, int particao, int lote, const std::string& status) {
        db::Query q(principal);
        q.SetSQL("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, JSON, STATUS)"
                 " VALUES (:PK, :DB, :LOTE, 'Licitacao', :JSON, :STATUS)");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("DB").SetInteger(particao);
        q.ParamByName("LOTE").SetInteger(lote);
        q.ParamByName("JSON").SetBytes("{\"numero\":" + std::to_string(pk) + ",\"objeto\":\"Aquisição\"}");
        q.ParamByName("STATUS").SetString(status);
        q.ExecSQL();
    }
    Linha Le(int pk) {
        db::Connection c(inst.Params(inst.FiscalPath()));
        c.Open();
        db::Query q(c);
        q.SetSQL("SELECT STATUS, PROTOCOLO, MENSAGEM, DTENVIO FROM ZMV_FASE4_LOTE_DOC WHERE PK_ZMV_FASE4_LOTE_DOC = :PK");
        q.ParamByName("PK").SetInteger(pk);
        q.Open();
        return {q.FieldByName("STATUS").AsString(), q.FieldByName("PROTOCOLO").AsString(),
                q.FieldByName("MENSAGEM").AsString(), !q.FieldByName("DTENVIO").IsNull()};
    }
    void LoginOk() {
        servidor.Roteiro("POST", "/producao/login",
                         Json(200, "auth", "{\"access_token\":\"tok\",\"expire_in\":" +
                                               std::to_string(integracao::AgoraToken(relogio) + 1000000) +
                                               ",\"token_type\":\"bearer\"}"));
    }
    static RespostaSimulada Aceito(const std::string& p) {
        return Json(200, "envio", "{\"protocolo\":\"" + p + "\",\"mensagem\":\"Documento recebido\"}");
    }
    static RespostaSimulada Recusado(int status) {
        return Json(status, "erro400", "{\"status\":" + std::to_string(status) +
                                           ",\"message\":{\"mensagem\":\"Campo inválido\",\"erros\":[\"numero\"]}}");
    }
    static RespostaSimulada Proibido() {
        return Json(403, "erro", "{\"status\":403,\"error\":\"Forbidden\",\"message\":\"Sem acesso ao ente\"}");
    }
    int Envios() const {
        int n = 0;
        for (const auto& p : servidor.Pedidos()) n += p.caminho == kLicitacao;
        return n;
    }
};

}  // namespace

TEST_F(EnvioFase4, AceitosRecebidosERecusadoInvalido) {
    LoginOk();
    servidor.Roteiro("POST", kLicitacao, std::vector<RespostaSimulada>{Aceito("P-1"), Recusado(400), Aceito("P-3")});
    servico->ProcessaEnvio(*murave, {1, 2, 3, 5}, parametros, gravador);

    const Linha a = Le(1), b = Le(2), c = Le(3);
    EXPECT_EQ(a.status, "Recebido");
    EXPECT_EQ(a.protocolo, "P-1");
    EXPECT_EQ(a.mensagem, "[b][color=FFC107]Documento recebido[/color][/b]");
    EXPECT_TRUE(a.datada);
    EXPECT_EQ(b.status, "Invalido");
    EXPECT_NE(b.mensagem.find("Status Code 400"), std::string::npos) << b.mensagem;
    EXPECT_TRUE(b.datada);
    EXPECT_EQ(c.status, "Recebido");
    EXPECT_EQ(c.protocolo, "P-3");
    EXPECT_EQ(Le(5).status, "Gerado");  // key of another partition: not pending here
    EXPECT_EQ(Envios(), 3);
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Informacao);
    EXPECT_EQ(gravador.avisos[0].second, "Todos os documentos foram enviados!");
    EXPECT_EQ(gravador.abertas, 1);
    EXPECT_EQ(gravador.fechadas, 1);
    EXPECT_EQ(gravador.atualizacoes, 1);
}

TEST_F(EnvioFase4, RecusaDeAcessoParaORunMasGuardaOAceito) {
    LoginOk();
    servidor.Roteiro("POST", kLicitacao, std::vector<RespostaSimulada>{Aceito("P-1"), Recusado(400), Proibido()});
    servico->ProcessaEnvio(*murave, {1, 2, 3}, parametros, gravador);

    EXPECT_EQ(Le(1).status, "Recebido");
    EXPECT_EQ(Le(1).protocolo, "P-1");
    EXPECT_EQ(Le(2).status, "Gerado");
    EXPECT_FALSE(Le(2).datada);
    EXPECT_EQ(Le(3).status, "Gerado");
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Erro);
    EXPECT_NE(gravador.avisos[0].second.find("Envio - Sem acesso ao ente"), std::string::npos)
        << gravador.avisos[0].second;
    EXPECT_EQ(gravador.avisos[0].second.rfind("Erro ao enviar o documento: Status Code 403", 0), 0u);
    EXPECT_EQ(gravador.fechadas, 1);
}

TEST_F(EnvioFase4, SenhaErradaNaoMudaNada) {
    servidor.Roteiro("POST", "/producao/login", Bruta(401, "", "text/plain"));
    servico->ProcessaEnvio(*murave, {1, 2}, parametros, gravador);
    EXPECT_EQ(Le(1).status, "Gerado");
    EXPECT_EQ(Le(2).status, "Gerado");
    EXPECT_EQ(Envios(), 0);
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].second, "Erro ao enviar o documento: Login - Email e/ou senha errado(s)!");
}

TEST_F(EnvioFase4, RespostaSemProtocoloOuSemJsonFicaInvalida) {
    LoginOk();
    servidor.Roteiro("POST", kLicitacao, std::vector<RespostaSimulada>{Bruta(200, "ok", "text/plain"),
                                                                       Bruta(200, "{\"mensagem\":\"sem protocolo\"}")});
    servico->ProcessaEnvio(*murave, {1, 2}, parametros, gravador);
    EXPECT_EQ(Le(1).status, "Invalido");
    EXPECT_EQ(Le(2).status, "Invalido");
    EXPECT_EQ(Le(1).protocolo, "");
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Informacao);
}

TEST_F(EnvioFase4, SemPendentes) {
    servico->ProcessaEnvio(*murave, {4}, parametros, gravador);
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Aviso);
    EXPECT_EQ(gravador.avisos[0].second, "Nenhum documento pendente foi localizado para envio.");

    Executa("UPDATE ZMV_FASE4_LOTE_DOC SET STATUS = 'Recebido' WHERE DB = 1");
    Gravador outro;
    servico->ProcessaEnvio(*murave, {1}, parametros, outro);
    EXPECT_TRUE(outro.avisos.empty());
    EXPECT_EQ(outro.fechadas, 1);
    EXPECT_TRUE(servidor.Pedidos().empty());
}

TEST(ModalidadeDoEdital, LidaDoJson) {
    EXPECT_EQ(TMURAVEServicoFase4::ModalidadeDoEdital("{\"modalidadeId\":9}"), 9);
    EXPECT_EQ(TMURAVEServicoFase4::ModalidadeDoEdital("{\"modalidadeId\":null}"), 0);
    EXPECT_EQ(TMURAVEServicoFase4::ModalidadeDoEdital("{\"outro\":5}"), 0);
    EXPECT_EQ(TMURAVEServicoFase4::ModalidadeDoEdital("[5]"), 0);
    EXPECT_EQ(TMURAVEServicoFase4::ModalidadeDoEdital("não é json"), 0);
}
