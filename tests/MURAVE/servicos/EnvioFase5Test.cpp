// The Fase 5 runs: the same engine over the third-sector tables, with the agreement's send status.
#include "FixtureEnvio.h"

using namespace qvor;
using namespace qvor::test::envio;
using murave::servicos::TMURAVEServicoFase5;
using test::RespostaSimulada;

namespace {

// The paths start with /producao because the fixture gives the court client Base() + "/producao"
// as its production address. A send that picked the /piloto address would find none of these
// scripted answers.
const std::string kConvenio = "/producao/f5/enviar-prestacao-contas-convenio";
const std::string kFomento = "/producao/f5/enviar-prestacao-contas-termo-fomento";

// Batch 10 of entity 7 holds five documents, and each agreement starts with status "X". No outcome
// checked here writes "X", so a test can tell an agreement the run left alone from one it cleared
// to null or set to R or A.
class EnvioFase5 : public FixtureEnvio {
protected:
    std::unique_ptr<TMURAVEServicoFase5> servico;

    void SetUp() override {
        // The base goes first: it opens principal, which the inserts below use.
        FixtureEnvio::SetUp();
        Executa("INSERT INTO ZMV_FASE5_LOTE_ENVIO (PK_ZMV_FASE5_LOTE_ENVIO, DB, AMBIENTE, ENTIDADE) VALUES (10, 1, 2, 7)");
        // Documents 1 to 3 are ready to send, and the third has another type so that it takes the
        // kFomento route. Documents 4 and 5 already carry a protocol, which is what a consult
        // looks up.
        Documento(1, "Convenio", "C-1", "Gerado");
        Documento(2, "Convenio", "C-2", "Gerado");
        Documento(3, "Termo de Fomento", "C-3", "Gerado");
        Documento(4, "Convenio", "C-4", "Recebido", "P-4");
        Documento(5, "Convenio", "C-5", "Recebido", "P-5");
        int pk = 1;
        // The counter gives agreement C-n the key n, the same as its seeded document: document 2
        // belongs to C-2, so StatusConvenio(2) reads the agreement of document 2.
        for (const char* c : {"C-1", "C-2", "C-3", "C-4", "C-5"}) Convenio(pk++, c, 7, 1, "X");
        Convenio(9, "C-1", 8, 1, "X");  // same code, another entity
        Convenio(10, "C-1", 7, 2, "X");  // same code, another partition
        servico = std::make_unique<TMURAVEServicoFase5>(principal);
    }
    void TearDown() override {
        servico.reset();
        FixtureEnvio::TearDown();
    }
    // The row goes to batch 10 in partition 1, whatever the arguments. The agreement is linked by
    // its code alone, so two documents given the same code share one status.
    void Documento(int pk, const std::string& tipo, const std::string& convenio, const std::string& status,
                   const std::string& protocolo = "") {
        db::Query q(principal);
        q.SetSQL("INSERT INTO ZMV_FASE5_LOTE_DOC (PK_ZMV_FASE5_LOTE_DOC, DB, FK_ZMV_FASE5_LOTE_ENVIO, TIPO, COD_CADCONV,"
                 " JSON, STATUS, PROTOCOLO) VALUES (:PK, 1, 10, :TIPO, :CONV, :JSON, :STATUS, :PROTOCOLO)");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("TIPO").SetString(tipo);
        q.ParamByName("CONV").SetString(convenio);
        q.ParamByName("JSON").SetBytes("{\"codigo\":" + std::to_string(pk) + "}");
        q.ParamByName("STATUS").SetString(status);
        // A document not yet sent has a null protocol, not an empty one.
        if (protocolo.empty())
            q.ParamByName("PROTOCOLO").SetNull();
        else
            q.ParamByName("PROTOCOLO").SetString(protocolo);
        q.ExecSQL();
    }
    void Convenio(int pk, const std::string& convenio, int empresa, int particao, const std::string& status) {
        db::Query q(principal);
        q.SetSQL("INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, FASE5_STATUS_ENVIO)"
                 " VALUES (:PK, :DB, :CONV, :EMP, :ST)");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("DB").SetInteger(particao);
        q.ParamByName("CONV").SetString(convenio);
        q.ParamByName("EMP").SetInteger(empresa);
        q.ParamByName("ST").SetString(status);
        q.ExecSQL();
    }
    // The agreement's status; "null" for a null one.
    std::string StatusConvenio(int pk) {
        // The read uses a connection of its own, so it sees what the run committed and not what is
        // still pending on principal.
        db::Connection c(inst.Params(inst.FiscalPath()));
        c.Open();
        db::Query q(c);
        q.SetSQL("SELECT FASE5_STATUS_ENVIO FROM CADCONV WHERE PK_CADCONV = :PK");
        q.ParamByName("PK").SetInteger(pk);
        q.Open();
        return q.FieldAt(0).IsNull() ? "null" : q.FieldAt(0).AsString();
    }
    // This name hides the two-argument Le of the base, hence the qualified call; the tests below
    // pass just the key.
    Linha Le(int pk) { return FixtureEnvio::Le("ZMV_FASE5_LOTE_DOC", pk); }
};

}  // namespace

// One run with mixed outcomes: document 1 is accepted, 2 is refused with a 400 and 3 goes to the
// other route and is accepted. A refusal of this kind does not stop the run, since document 3 is
// still sent after it.
TEST_F(EnvioFase5, EnvioMarcaOConvenio) {
    LoginOk();
    // The answers are used in list order, so they pair with the keys passed to ProcessaEnvio: the
    // first POST, document 1, gets P-1 and the second, document 2, gets the 400.
    servidor.Roteiro("POST", kConvenio, std::vector<RespostaSimulada>{Aceito("P-1"), Recusado(400)});
    servidor.Roteiro("POST", kFomento, Aceito("P-3"));
    servico->ProcessaEnvio(*murave, {1, 2, 3}, parametros, gravador);

    EXPECT_EQ(Le(1).status, "Recebido");
    EXPECT_EQ(Le(1).protocolo, "P-1");
    EXPECT_EQ(Le(2).status, "Invalido");
    EXPECT_EQ(Le(3).status, "Recebido");
    EXPECT_EQ(StatusConvenio(1), "R");
    // A refusal clears the agreement's status instead of leaving the old one: "X" became null.
    EXPECT_EQ(StatusConvenio(2), "null");
    EXPECT_EQ(StatusConvenio(3), "R");
    // Agreements 9 and 10 share the code C-1 with agreement 1 but differ in entity or partition.
    // An update filtered by code alone would turn them to "R" too.
    EXPECT_EQ(StatusConvenio(9), "X");
    EXPECT_EQ(StatusConvenio(10), "X");
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Aviso);
    // rfind with position 0 tests that the text starts with this prefix; what follows it is left
    // open and is printed when the check fails.
    EXPECT_EQ(gravador.avisos[0].second.rfind("Envio concluído com recusas: 2 documento(s) recebido(s) pelo Tribunal "
                                              "de Contas e 1 recusado(s).\r\nOs recusados ficaram com o status "
                                              "\"Invalido\"", 0),
              0u) << gravador.avisos[0].second;
    // The notice to subscribers comes once for the run, not once for each of the three documents,
    // and does not reach those of Fase 4.
    EXPECT_EQ(atualizacoes5, 1);
    EXPECT_EQ(atualizacoes4, 0);
}

// Two documents of one agreement: the later outcome is the agreement's status.
TEST_F(EnvioFase5, UltimoResultadoDoConvenioVale) {
    Documento(6, "Convenio", "C-1", "Gerado");
    LoginOk();
    servidor.Roteiro("POST", kConvenio, std::vector<RespostaSimulada>{Aceito("P-1"), Recusado(400)});
    servico->ProcessaEnvio(*murave, {1, 6}, parametros, gravador);
    EXPECT_EQ(Le(1).status, "Recebido");
    EXPECT_EQ(Le(6).status, "Invalido");
    EXPECT_EQ(StatusConvenio(1), "null");

    Documento(7, "Convenio", "C-2", "Gerado");
    // The opposite order on C-2: document 2 is refused first, then document 7 is accepted, so the
    // status ends as "R". Together with the case above this shows that neither outcome outranks
    // the other.
    servidor.Roteiro("POST", kConvenio, std::vector<RespostaSimulada>{Recusado(400), Aceito("P-7")});
    servico->ProcessaEnvio(*murave, {2, 7}, parametros, gravador);
    EXPECT_EQ(StatusConvenio(2), "R");
}

// In Fase 5 only login and access refusals stop the run.
TEST_F(EnvioFase5, RecusaDeAcessoParaORun) {
    LoginOk();
    servidor.Roteiro("POST", kConvenio, std::vector<RespostaSimulada>{Aceito("P-1"), Proibido()});
    servico->ProcessaEnvio(*murave, {1, 2, 3}, parametros, gravador);
    EXPECT_EQ(Le(1).status, "Recebido");
    EXPECT_EQ(StatusConvenio(1), "R");
    // Unlike a 400, a 403 says nothing about the document: document 2 stays ready to send and its
    // agreement keeps "X".
    EXPECT_EQ(Le(2).status, "Gerado");
    EXPECT_EQ(StatusConvenio(2), "X");
    // Document 3 is the one bound for this route, so zero requests here prove that the run ended
    // before reaching it.
    EXPECT_EQ(Pedidos(kFomento), 0);
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Erro);
}

// A state the court answers and the agreement status it must lead to, where "null" is the text
// StatusConvenio gives for a null column.
struct CasoConsulta {
    const char* status;
    const char* convenio;
};

class ConsultaFase5 : public EnvioFase5, public ::testing::WithParamInterface<CasoConsulta> {};

TEST_P(ConsultaFase5, StatusDoConvenio) {
    LoginOk();
    servidor.Roteiro("GET", "/producao/f5/consulta/P-4", Consultado("P-4", GetParam().status));
    servico->ProcessaConsulta(*murave, {"P-4"}, parametros, gravador);
    EXPECT_EQ(Le(4).status, GetParam().status);
    EXPECT_EQ(StatusConvenio(4), GetParam().convenio);
    // Document 5 was also sent and waits for a result, but its protocol is not in the list, so its
    // agreement stays as it was.
    EXPECT_EQ(StatusConvenio(5), "X");
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].second, "Todos os status foram atualizados!");
}

// Recebido gives R, Armazenado and Manual give A, and the other two clear the status. The index in
// the generated name, as in "Manual_2", keeps test names distinct even if a state is listed twice.
INSTANTIATE_TEST_SUITE_P(Casos, ConsultaFase5,
                         ::testing::Values(CasoConsulta{"Recebido", "R"}, CasoConsulta{"Armazenado", "A"},
                                           CasoConsulta{"Manual", "A"}, CasoConsulta{"Rejeitado", "null"},
                                           CasoConsulta{"Validado", "null"}),
                         [](const auto& i) { return std::string(i.param.status) + "_" + std::to_string(i.index); });

// ---- The screens' calls: the permission, the program's environment and the integrations' client.
class ChamadasDaTela : public EnvioFase5 {
protected:
    std::vector<std::pair<std::string, std::string>> perguntas;
    bool permite = false;

    void SetUp() override {
        EnvioFase5::SetUp();
        murave::servicos::TAmbienteServicos a;
        // The callback records the question before answering and reads permite at the moment of
        // the call, so a test can change the answer after SetUp.
        a.podeOuAvisaPermissao = [this](const std::string& chave, const std::string& acao) {
            perguntas.emplace_back(chave, acao);
            return permite;
        };
        a.avisos = &gravador;
        a.relogio = &relogio;
        a.particao = [] { return 1; };
        a.principal = &principal;
        murave::servicos::DefineAmbienteServicos(a);
    }
    // The court's addresses in the installation's QVOR.INI and the integrations read from it.
    void IntegracoesPeloIni() {
        const std::string ini = inst.IniPath().string();
        {
            // The inner block closes the stream, so the text is on disk before the integrations
            // read the file. The leading line break keeps the section header on its own line
            // whatever the file ends with.
            std::ofstream f(ini, std::ios::app);
            f << "\n[MURAVE]\nURL_Piloto=" << servidor.Base() << "/piloto\nURL_Producao=" << servidor.Base()
              << "/producao\n";
        }
        integracao::TIntegracoes::DefineInstalacao({&principal, ini, &http, &relogio, nullptr, nullptr, {}, {}, {}});
        // 7 is the entity of the seeded batch.
        integracao::TIntegracoes::Refresh(7, -1);
    }
    void TearDown() override {
        // The services stop while what they were given still exists. The environment and the
        // integrations hold pointers to members of this fixture, so both are emptied before it is
        // destroyed; otherwise they would dangle into the next test.
        murave::servicos::TMURAVEServicoFase4::Para();
        TMURAVEServicoFase5::Para();
        murave::servicos::DefineAmbienteServicos({});
        integracao::TIntegracoes::DefineInstalacao({});
        integracao::TIntegracoes::DestroyAll();
        EnvioFase5::TearDown();
    }
};

TEST_F(ChamadasDaTela, PermissaoRecusadaNaoEnviaNada) {
    TMURAVEServicoFase5::EnviaDocumentos(1, "contador@municipio.example", "senha-de-teste");
    murave::servicos::TMURAVEServicoFase4::EnviaDocumentos(std::vector<int64_t>{1}, "c@m", "s");
    ASSERT_EQ(perguntas.size(), 2u);
    EXPECT_EQ(perguntas[0], std::make_pair(std::string("MURAVE_F5_ENVIAR"),
                                           std::string("enviar documentos da Fase V ao Tribunal de Contas")));
    EXPECT_EQ(perguntas[1], std::make_pair(std::string("MURAVE_F4_ENVIAR"),
                                           std::string("enviar documentos da Nova Fase IV ao Tribunal de Contas")));
    // The refusal comes before any contact with the court: not even a login is requested, and the
    // service object is not started.
    EXPECT_TRUE(servidor.Pedidos().empty());
    EXPECT_TRUE(gravador.avisos.empty());
    EXPECT_FALSE(TMURAVEServicoFase5::Iniciado());
}

TEST_F(ChamadasDaTela, EnviaEConsultaPeloClienteDasIntegracoes) {
    IntegracoesPeloIni();
    ASSERT_NE(integracao::TIntegracoes::IntegracaoMURAVE(), nullptr);
    ASSERT_NE(integracao::TIntegracoes::IntegracaoQEL(), nullptr);

    permite = true;
    LoginOk();
    servidor.Roteiro("POST", kConvenio, Aceito("P-1"));
    TMURAVEServicoFase5::EnviaDocumentos(1, "contador@municipio.example", "senha-de-teste");
    EXPECT_TRUE(TMURAVEServicoFase5::Iniciado());
    EXPECT_EQ(Le(1).status, "Recebido");

    servidor.Roteiro("GET", "/producao/f5/consulta/P-1", Consultado("P-1", "Manual"));
    // The consult finds the document by the protocol that the send above stored, so this step
    // depends on the first one having succeeded.
    TMURAVEServicoFase5::ConsultaProtocolos("P-1", "contador@municipio.example", "senha-de-teste");
    EXPECT_EQ(Le(1).status, "Manual");
    EXPECT_EQ(StatusConvenio(1), "A");
    ASSERT_EQ(gravador.avisos.size(), 2u);
    EXPECT_EQ(gravador.avisos[1].second, "Todos os status foram atualizados!");
}

TEST_F(ChamadasDaTela, SemIntegracaoAvisaOErro) {
    permite = true;
    // IntegracoesPeloIni was not called, so permission is granted but there is no court client.
    // The outcome is an error notice and an untouched document.
    TMURAVEServicoFase5::EnviaDocumentos(1, "c@m", "s");
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Erro);
    EXPECT_EQ(gravador.avisos[0].second,
              "Erro ao enviar o documento: A integração com o MURAVE não está configurada.");
    EXPECT_EQ(Le(1).status, "Gerado");
}

// A consult changes no document of the court's and asks no permission: a user who may not send still
// learns the state of what was sent.
TEST_F(ChamadasDaTela, ConsultaNaoPedePermissao) {
    IntegracoesPeloIni();
    ASSERT_NE(integracao::TIntegracoes::IntegracaoMURAVE(), nullptr);

    permite = false;
    LoginOk();
    servidor.Roteiro("GET", "/producao/f5/consulta/P-4", Consultado("P-4", "Armazenado"));
    // The vector is spelled out because a bare {"P-4"} could also initialise the string of the
    // other overload.
    TMURAVEServicoFase5::ConsultaProtocolos(std::vector<std::string>{"P-4"}, "contador@municipio.example",
                                            "senha-de-teste");
    // A refused question would be recorded too, so an empty list shows that permission was not
    // asked at all.
    EXPECT_TRUE(perguntas.empty());
    EXPECT_EQ(Le(4).status, "Armazenado");
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].second, "Todos os status foram atualizados!");
}
