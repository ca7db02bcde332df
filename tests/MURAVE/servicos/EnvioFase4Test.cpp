// The Fase 4 send and consult runs against the stand-in court.
#include "FixtureEnvio.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"

using namespace qvor;
using namespace qvor::test::envio;
using murave::servicos::TMURAVEServicoFase4;
using test::RespostaSimulada;

namespace {

const std::string kLicitacao = "/producao/recepcao-fase-4/f4/enviar-licitacao";
const std::string kEdital = "/producao/recepcao-fase-4/f4/enviar-edital";
const char* const kSemPdf =
    "Erro ao enviar o documento: Não há um arquivo PDF do edital vinculado aos documentos desta licitação. Na "
    "contratação direta servem também o aviso, o termo de referência ou o ato que autoriza a contratação.";

class EnvioFase4 : public FixtureEnvio {
protected:
    std::unique_ptr<TMURAVEServicoFase4> servico;

    void SetUp() override {
        FixtureEnvio::SetUp();
        Executa("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, AMBIENTE, EMPRESA) VALUES (10, 1, 2, 7)");
        Executa("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, AMBIENTE, EMPRESA) VALUES (20, 2, 2, 7)");
        for (int pk : {1, 2, 3}) Documento(pk, 1, 10, "Gerado");
        Documento(4, 1, 10, "Recebido", "P-4");
        Documento(5, 2, 20, "Gerado");  // another partition
        servico = std::make_unique<TMURAVEServicoFase4>(principal);
    }
    void TearDown() override {
        servico.reset();
        FixtureEnvio::TearDown();
    }
    void Documento(int pk, int particao, int lote, const std::string& status, const std::string& protocolo = "",
                   const std::string& tipo = "Licitacao", const std::string& json = "") {
        db::Query q(principal);
        q.SetSQL("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, JSON, STATUS,"
                 " PROTOCOLO, PROCLIC) VALUES (:PK, :DB, :LOTE, :TIPO, :JSON, :STATUS, :PROTOCOLO, '12/2026')");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("DB").SetInteger(particao);
        q.ParamByName("LOTE").SetInteger(lote);
        q.ParamByName("TIPO").SetString(tipo);
        q.ParamByName("JSON").SetBytes(json.empty() ? "{\"numero\":" + std::to_string(pk) + ",\"objeto\":\"Aquisição\"}"
                                                    : json);
        q.ParamByName("STATUS").SetString(status);
        if (protocolo.empty())
            q.ParamByName("PROTOCOLO").SetNull();
        else
            q.ParamByName("PROTOCOLO").SetString(protocolo);
        q.ExecSQL();
    }
    Linha Le(int pk) { return FixtureEnvio::Le("ZMV_FASE4_LOTE_DOC", pk); }
    int Envios() const { return Pedidos(kLicitacao); }
};

}  // namespace

TEST_F(EnvioFase4, AceitosRecebidosERecusadoInvalido) {
    LoginOk();
    servidor.Roteiro("POST", kLicitacao, std::vector<RespostaSimulada>{Aceito("P-1"), Recusado(400), Aceito("P-3")});
    servico->ProcessaEnvio(*murave, {1, 2, 3, 1, 5}, parametros, gravador);

    const Linha a = Le(1), b = Le(2), c = Le(3);
    EXPECT_EQ(a.status, "Recebido");
    EXPECT_EQ(a.protocolo, "P-1");
    EXPECT_EQ(a.mensagem, "[b][color=FFC107]Documento recebido[/color][/b]");
    EXPECT_TRUE(a.enviada);
    EXPECT_EQ(b.status, "Invalido");
    EXPECT_NE(b.mensagem.find("Status Code 400"), std::string::npos) << b.mensagem;
    EXPECT_TRUE(b.enviada && b.datada);
    EXPECT_EQ(c.status, "Recebido");
    EXPECT_EQ(c.protocolo, "P-3");
    EXPECT_EQ(Le(5).status, "Gerado");  // key of another partition: not pending here
    EXPECT_EQ(Envios(), 3);             // the key given twice went once
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Aviso);
    EXPECT_EQ(gravador.avisos[0].second.rfind("Envio concluído com recusas: 2 documento(s) recebido(s) pelo Tribunal "
                                              "de Contas e 1 recusado(s).", 0),
              0u) << gravador.avisos[0].second;
    EXPECT_EQ(gravador.abertas, 1);
    EXPECT_EQ(gravador.fechadas, 1);
    EXPECT_EQ(atualizacoes4, 1);
    EXPECT_EQ(atualizacoes5, 0);
}

// The closing notice says what the court did: the words that all went only when every document was taken;
// otherwise how many were taken, how many refused (left "Invalido") and where to read why.
TEST_F(EnvioFase4, AvisoFinalContaRecebidosERecusados) {
    const std::string onde = "\r\nOs recusados ficaram com o status \"Invalido\": o motivo de cada recusa está na "
                             "coluna \"Info.\" do documento, ao visualizar o lote em \"Lotes Gerados\".";
    struct Caso {
        const char* nome;
        std::vector<RespostaSimulada> respostas;
        TipoNotificacao tipo;
        std::string texto;
        std::vector<std::string> status;
    };
    const Caso casos[] = {
        {"todos recebidos", {Aceito("P-1"), Aceito("P-2"), Aceito("P-3")}, TipoNotificacao::Informacao,
         "Todos os documentos foram enviados!", {"Recebido", "Recebido", "Recebido"}},
        {"um recusado", {Aceito("P-1"), Aceito("P-2"), Recusado(400)}, TipoNotificacao::Aviso,
         "Envio concluído com recusas: 2 documento(s) recebido(s) pelo Tribunal de Contas e 1 recusado(s)." + onde,
         {"Recebido", "Recebido", "Invalido"}},
        {"dois recusados", {Recusado(404), Aceito("P-2"), Recusado(400)}, TipoNotificacao::Aviso,
         "Envio concluído com recusas: 1 documento(s) recebido(s) pelo Tribunal de Contas e 2 recusado(s)." + onde,
         {"Invalido", "Recebido", "Invalido"}},
        {"todos recusados", {Recusado(400), Recusado(400), Recusado(422)}, TipoNotificacao::Aviso,
         "Nenhum documento foi recebido pelo Tribunal de Contas: 3 documento(s) recusado(s)." + onde,
         {"Invalido", "Invalido", "Invalido"}},
    };
    LoginOk();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa("UPDATE ZMV_FASE4_LOTE_DOC SET STATUS = 'Gerado', PROTOCOLO = NULL, MENSAGEM = NULL WHERE "
                "PK_ZMV_FASE4_LOTE_DOC IN (1, 2, 3)");
        gravador.avisos.clear();
        servidor.Roteiro("POST", kLicitacao, c.respostas);
        servico->ProcessaEnvio(*murave, {1, 2, 3}, parametros, gravador);
        EXPECT_EQ((std::vector<std::string>{Le(1).status, Le(2).status, Le(3).status}), c.status);
        ASSERT_EQ(gravador.avisos.size(), 1u);
        EXPECT_EQ(gravador.avisos[0].first, c.tipo);
        EXPECT_EQ(gravador.avisos[0].second, c.texto);
    }
}

TEST_F(EnvioFase4, RecusaDeAcessoParaORunMasGuardaOAceito) {
    LoginOk();
    servidor.Roteiro("POST", kLicitacao, std::vector<RespostaSimulada>{Aceito("P-1"), Recusado(400), Proibido()});
    servico->ProcessaEnvio(*murave, {1, 2, 3}, parametros, gravador);

    EXPECT_EQ(Le(1).status, "Recebido");
    EXPECT_EQ(Le(1).protocolo, "P-1");
    EXPECT_EQ(Le(2).status, "Gerado");
    EXPECT_FALSE(Le(2).enviada);
    EXPECT_EQ(Le(3).status, "Gerado");
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Erro);
    EXPECT_EQ(gravador.avisos[0].second, "Erro ao enviar o documento: Status Code 403\r\nEnvio - Sem acesso ao ente");
    EXPECT_EQ(gravador.fechadas, 1);
    EXPECT_EQ(atualizacoes4, 1);  // the accepted send shows on the screens
}

TEST_F(EnvioFase4, SenhaErradaNaoMudaNada) {
    servidor.Roteiro("POST", "/producao/login", Bruta(401, "", "text/plain"));
    servico->ProcessaEnvio(*murave, {1, 2}, parametros, gravador);
    EXPECT_EQ(Le(1).status, "Gerado");
    EXPECT_EQ(Le(2).status, "Gerado");
    EXPECT_EQ(Envios(), 0);
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].second, "Erro ao enviar o documento: Login - Email e/ou senha errado(s)!");
    EXPECT_EQ(atualizacoes4, 0);
}

// A token the court refuses mid-run stops it as a login failure; no document is marked.
TEST_F(EnvioFase4, Recusa401ParaComoLogin) {
    LoginOk();
    servidor.Roteiro("POST", kLicitacao, std::vector<RespostaSimulada>{Recusado(400), Bruta(401, "", "text/plain")});
    servico->ProcessaEnvio(*murave, {1, 2, 3}, parametros, gravador);
    EXPECT_EQ(Le(1).status, "Gerado");
    EXPECT_EQ(Le(2).status, "Gerado");
    EXPECT_EQ(Le(3).status, "Gerado");
    EXPECT_EQ(Envios(), 2);
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].second.rfind("Erro ao enviar o documento: Login - ", 0), 0u) << gravador.avisos[0].second;
    EXPECT_EQ(murave->Cache(parametros.email), nullptr);
}

// Nothing is taken for an accepted send unless the court answered with a protocol.
TEST_F(EnvioFase4, RespostaDuvidosaFicaInvalidaEORunSegue) {
    LoginOk();
    RespostaSimulada lenta = Aceito("P-X");
    lenta.atrasoMs = 2500;  // past the client's read time-out
    RespostaSimulada cortada = Aceito("P-Y");
    cortada.cortarNoMeio = true;
    servidor.Roteiro("POST", kLicitacao,
                     std::vector<RespostaSimulada>{lenta, cortada, Bruta(200, "ok", "text/plain"),
                                                   Bruta(200, "{\"mensagem\":\"sem protocolo\"}")});
    Documento(6, 1, 10, "Gerado");
    servico->ProcessaEnvio(*murave, {1, 2, 3, 6}, parametros, gravador);
    for (int pk : {1, 2, 3, 6}) {
        EXPECT_EQ(Le(pk).status, "Invalido") << pk;
        EXPECT_EQ(Le(pk).protocolo, "") << pk;
        EXPECT_FALSE(Le(pk).mensagem.empty()) << pk;
    }
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Aviso);
    EXPECT_EQ(gravador.avisos[0].second.rfind("Nenhum documento foi recebido pelo Tribunal de Contas: 4 documento(s) "
                                              "recusado(s).", 0),
              0u) << gravador.avisos[0].second;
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

// The court accepted the third document but its record cannot be written: the run stops there and
// the protocol reaches the user and the service's list instead of being lost.
TEST_F(EnvioFase4, AceitoQueNaoSeGravaTemOProtocoloGuardado) {
    Executa("CREATE EXCEPTION E_TESTE_GRAVACAO 'gravação recusada'");
    Executa("CREATE TRIGGER T_TESTE_RECEBIDO FOR ZMV_FASE4_LOTE_DOC BEFORE UPDATE AS BEGIN"
            " IF (NEW.PK_ZMV_FASE4_LOTE_DOC = 3 AND NEW.STATUS = 'Recebido') THEN EXCEPTION E_TESTE_GRAVACAO; END");
    Documento(6, 1, 10, "Gerado");
    LoginOk();
    servidor.Roteiro("POST", kLicitacao,
                     std::vector<RespostaSimulada>{Aceito("P-1"), Recusado(400), Aceito("P-3"), Aceito("P-6")});
    servico->ProcessaEnvio(*murave, {1, 2, 3, 6}, parametros, gravador);

    EXPECT_EQ(Le(1).status, "Recebido");
    EXPECT_EQ(Le(2).status, "Gerado");
    EXPECT_EQ(Le(3).status, "Gerado");
    EXPECT_EQ(Le(6).status, "Gerado");
    EXPECT_EQ(Envios(), 3);  // nothing more went out
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Erro);
    EXPECT_EQ(gravador.avisos[0].second.rfind("Erro ao enviar o documento: O documento 3 foi recebido pelo Tribunal de "
                                              "Contas com o protocolo P-3, mas o envio não pôde ser gravado: ",
                                              0),
              0u)
        << gravador.avisos[0].second;
    ASSERT_EQ(servico->EnviosNaoGravados().size(), 1u);
    EXPECT_EQ(servico->EnviosNaoGravados()[0].chave, 3);
    EXPECT_EQ(servico->EnviosNaoGravados()[0].protocolo, "P-3");
}

// The run's own writes fail at the end: the accepted sends stay recorded.
TEST_F(EnvioFase4, FalhaNoFimGuardaOsAceitos) {
    Executa("CREATE EXCEPTION E_TESTE_GRAVACAO 'gravação recusada'");
    Executa("CREATE TRIGGER T_TESTE_INVALIDO FOR ZMV_FASE4_LOTE_DOC BEFORE UPDATE AS BEGIN"
            " IF (NEW.STATUS = 'Invalido') THEN EXCEPTION E_TESTE_GRAVACAO; END");
    LoginOk();
    servidor.Roteiro("POST", kLicitacao, std::vector<RespostaSimulada>{Aceito("P-1"), Recusado(400), Aceito("P-3")});
    servico->ProcessaEnvio(*murave, {1, 2, 3}, parametros, gravador);
    EXPECT_EQ(Le(1).status, "Recebido");
    EXPECT_EQ(Le(2).status, "Gerado");
    EXPECT_EQ(Le(3).status, "Recebido");
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Erro);
    EXPECT_EQ(gravador.avisos[0].second.rfind("Erro ao enviar o documento: ", 0), 0u);
}

TEST_F(EnvioFase4, TipoDesconhecidoFicaInvalido) {
    Documento(6, 1, 10, "Gerado", "", "Contrato");
    LoginOk();
    servico->ProcessaEnvio(*murave, {6}, parametros, gravador);
    EXPECT_EQ(Le(6).status, "Invalido");
    EXPECT_EQ(Le(6).mensagem, "Tipo de documento desconhecido para envio: Contrato");
}

// ---- The bid notice and its PDF.
struct CasoEdital {
    const char* nome;
    const char* pncpTipo;  // nullptr: the bid has no PDF at all
    int modalidade;
    bool enviado;
    bool comPdf;
};

class EditalFase4 : public EnvioFase4, public ::testing::WithParamInterface<CasoEdital> {};

TEST_P(EditalFase4, PdfDoEdital) {
    const CasoEdital& c = GetParam();
    Executa("INSERT INTO CADLIC (PK_CADLIC, DB, PROCLIC, EMPRESA, NUMLIC) VALUES (1, 1, '12/2026', 7, 55)");
    Executa("INSERT INTO CADLIC (PK_CADLIC, DB, PROCLIC, EMPRESA, NUMLIC) VALUES (2, 1, '12/2026', 8, 56)");
    // a notice of the same process in another company never counts
    Executa("INSERT INTO PUBLICLIC (PK_PUBLICLIC, FK_CADLIC, EDITAL) VALUES (1, 2, 'S')");
    Executa("INSERT INTO DOCUMENTOS_RTF (PK_DOCUMENTOS_RTF, NUMLIC, TIPO, TPARQDIGITAL, ARQDIGITAL)"
            " VALUES (1, 56, 1, 'PDF', 'OUTRO')");
    Executa("INSERT INTO DOCUMENTOS_RTF_PUBLICLIC (FK_PUBLICLIC, FK_DOCUMENTOS_RTF) VALUES (1, 1)");
    if (c.pncpTipo) {
        db::Query q(principal);
        q.SetSQL("INSERT INTO MODELO_RTF (CODIGO, CONTROLE, PNCP_TIPO_DOC_ID) VALUES (9, 'LICITACAO', :T)");
        q.ParamByName("T").SetString(c.pncpTipo);
        q.ExecSQL();
        Executa("INSERT INTO DOCUMENTOS_RTF (PK_DOCUMENTOS_RTF, NUMLIC, TIPO, TPARQDIGITAL, ARQDIGITAL)"
                " VALUES (2, 55, 9, ' pdf ', '%PDF-1.4 edital')");
    }
    Documento(7, 1, 10, "Gerado", "", "Edital", "{\"modalidadeId\":" + std::to_string(c.modalidade) + "}");
    LoginOk();
    servidor.Roteiro("POST", kEdital, Aceito("P-7"));
    servico->ProcessaEnvio(*murave, {7}, parametros, gravador);

    ASSERT_EQ(gravador.avisos.size(), 1u);
    if (!c.enviado) {
        EXPECT_EQ(gravador.avisos[0].second, kSemPdf);
        EXPECT_EQ(Le(7).status, "Gerado");
        EXPECT_EQ(Pedidos(kEdital), 0);
        return;
    }
    EXPECT_EQ(Le(7).status, "Recebido");
    const auto pedidos = servidor.Pedidos();
    const auto it = std::find_if(pedidos.begin(), pedidos.end(), [](const auto& p) { return p.caminho == kEdital; });
    ASSERT_NE(it, pedidos.end());
    ASSERT_NE(it->Parte("documentoJSON"), nullptr);
    const auto* pdf = it->Parte("arquivoPDF");
    if (c.comPdf) {
        ASSERT_NE(pdf, nullptr);
        EXPECT_EQ(pdf->conteudo, "%PDF-1.4 edital");
    } else {
        EXPECT_EQ(pdf, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EditalFase4,
    ::testing::Values(CasoEdital{"SemPdfModalidade5", nullptr, 5, false, false},
                      CasoEdital{"SemPdfModalidade9", nullptr, 9, true, false},
                      CasoEdital{"PreferidoModalidade5", "2", 5, true, true},
                      CasoEdital{"AlternativoModalidade8", "4", 8, true, true},
                      CasoEdital{"AlternativoModalidade9", "20", 9, true, true},
                      CasoEdital{"AlternativoModalidade5", "4", 5, false, false},
                      CasoEdital{"TipoIgnorado", "7", 5, false, false}),
    [](const auto& i) { return std::string(i.param.nome); });

// The bid's PDF among its documents: the notice's own PDF first, then the preferred documents by their
// national kind ('2', then '1'), then the fallback ones ('4', '20'); a PDF of the notice counts only typed
// exactly "PDF", a document of the bid's own with its type read trimmed and in any case.
TEST_F(EnvioFase4, PdfDoEditalPelaOrdemDosDocumentos) {
    struct Doc {
        int pk;
        int lic;              // CADLIC of the document's bid
        const char* pncp;     // the model's national kind; nullptr: linked to a notice publication
        const char* controle;
        const char* tipoArq;
        const char* bytes;    // nullptr: no bytes
    };
    struct Caso {
        const char* proclic;
        int empresa;
        int tipo;
        const char* bytes;
    };
    int modelo = 0;
    const Doc docs[] = {
        {1, 1, "2", "LICITACAO", "PDF", "preferido"},      // A: the notice comes before it
        {2, 1, nullptr, nullptr, "PDF", "edital"},
        {3, 2, nullptr, nullptr, " pdf ", "edital mal tipado"},  // B: not exactly "PDF"
        {4, 3, "1", "LICITACAO", "PDF", "termo"},          // C: the second preferred kind
        {5, 4, "20", "CONTRATO", "Pdf ", "ato"},           // D: a fallback kind of a contract model
        {6, 5, "2", "OUTRO", "PDF", "outro controle"},     // E: a model of another use
        {7, 5, "2", "LICITACAO", "PDF", nullptr},          // E: no bytes
        {8, 7, "2", "LICITACAO", "PDF", "outra empresa"},  // F: the same process of another company
        {9, 8, "4", "LICITACAO", "PDF", "alternativo"},    // G: written before the preferred one
        {10, 8, "2", "LICITACAO", "PDF", "preferido G"},
        {11, 9, " 2 ", "LICITACAO", "PDF", "tipo com brancos"},  // H
        {12, 10, "7", "LICITACAO", "PDF", "tipo ignorado"},      // I
    };
    const char* const processos[] = {"A", "B", "C", "D", "E", "F", "F", "G", "H", "I"};
    for (int lic = 1; lic <= 10; ++lic) {
        db::Query q(principal);
        q.SetSQL("INSERT INTO CADLIC (PK_CADLIC, PROCLIC, EMPRESA, NUMLIC) VALUES (:PK, :P, :E, :N)");
        q.ParamByName("PK").SetInteger(lic);
        q.ParamByName("P").SetString(processos[lic - 1]);
        q.ParamByName("E").SetInteger(lic == 7 ? 8 : 7);
        q.ParamByName("N").SetInteger(100 + lic);
        q.ExecSQL();
    }
    for (const Doc& d : docs) {
        db::Query q(principal);
        q.SetSQL("INSERT INTO DOCUMENTOS_RTF (PK_DOCUMENTOS_RTF, NUMLIC, TIPO, TPARQDIGITAL, ARQDIGITAL)"
                 " VALUES (:PK, :N, :T, :TA, :A)");
        q.ParamByName("PK").SetInteger(d.pk);
        q.ParamByName("TA").SetString(d.tipoArq);
        if (d.bytes)
            q.ParamByName("A").SetBytes(d.bytes);
        else
            q.ParamByName("A").SetNull();
        if (d.pncp) {
            ++modelo;
            db::Query m(principal);
            m.SetSQL("INSERT INTO MODELO_RTF (CODIGO, CONTROLE, PNCP_TIPO_DOC_ID) VALUES (:C, :CT, :P)");
            m.ParamByName("C").SetInteger(modelo);
            m.ParamByName("CT").SetString(d.controle);
            m.ParamByName("P").SetString(d.pncp);
            m.ExecSQL();
            q.ParamByName("N").SetString(std::to_string(100 + d.lic));
            q.ParamByName("T").SetInteger(modelo);
        } else {
            // a notice's document of no model of the bid's own
            q.ParamByName("N").SetNull();
            q.ParamByName("T").SetNull();
            Executa("INSERT INTO PUBLICLIC (PK_PUBLICLIC, FK_CADLIC, EDITAL) VALUES (" + std::to_string(d.pk) + ", " +
                    std::to_string(d.lic) + ", 'S')");
            Executa("INSERT INTO DOCUMENTOS_RTF_PUBLICLIC (FK_PUBLICLIC, FK_DOCUMENTOS_RTF) VALUES (" +
                    std::to_string(d.pk) + ", " + std::to_string(d.pk) + ")");
        }
        q.ExecSQL();
    }
    // a publication not marked as the notice never counts
    Executa("INSERT INTO CADLIC (PK_CADLIC, PROCLIC, EMPRESA, NUMLIC) VALUES (11, 'J', 7, 111)");
    Executa("INSERT INTO DOCUMENTOS_RTF (PK_DOCUMENTOS_RTF, TPARQDIGITAL, ARQDIGITAL) VALUES (13, 'PDF', 'aviso')");
    Executa("INSERT INTO PUBLICLIC (PK_PUBLICLIC, FK_CADLIC, EDITAL) VALUES (13, 11, 'N')");
    Executa("INSERT INTO DOCUMENTOS_RTF_PUBLICLIC (FK_PUBLICLIC, FK_DOCUMENTOS_RTF) VALUES (13, 13)");

    const Caso casos[] = {{"A", 7, 1, "edital"},      {"B", 7, 0, ""},          {"C", 7, 1, "termo"},
                          {"D", 7, 2, "ato"},         {"E", 7, 0, ""},          {"F", 7, 0, ""},
                          {"F", 8, 1, "outra empresa"}, {"G", 7, 1, "preferido G"}, {"H", 7, 1, "tipo com brancos"},
                          {"I", 7, 0, ""},            {"J", 7, 0, ""}};
    db::Transaction tr(principal);
    tr.Start();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.proclic) + "/" + std::to_string(c.empresa));
        std::string pdf;
        EXPECT_EQ(TMURAVEServicoFase4::CarregaPdfEdital(principal, tr, c.proclic, c.empresa, &pdf), c.tipo);
        EXPECT_EQ(pdf, c.bytes);
        EXPECT_EQ(TMURAVEServicoFase4::CarregaPdfEdital(principal, tr, c.proclic, c.empresa, nullptr), c.tipo);
    }
    tr.Rollback();
}

// The bid of the notice is the one of the document's own partition: a bid of the same process and company in
// another partition lends it no PDF.
TEST_F(EnvioFase4, PdfDoEditalSoDaLicitacaoDaParticao) {
    Executa("INSERT INTO CADLIC (PK_CADLIC, DB, PROCLIC, EMPRESA, NUMLIC) VALUES (1, 1, '12/2026', 7, 55)");
    Executa("INSERT INTO CADLIC (PK_CADLIC, DB, PROCLIC, EMPRESA, NUMLIC) VALUES (2, 2, '12/2026', 7, 56)");
    Executa("INSERT INTO MODELO_RTF (CODIGO, CONTROLE, PNCP_TIPO_DOC_ID) VALUES (9, 'LICITACAO', '2')");
    Executa("INSERT INTO DOCUMENTOS_RTF (PK_DOCUMENTOS_RTF, NUMLIC, TIPO, TPARQDIGITAL, ARQDIGITAL)"
            " VALUES (1, 56, 9, 'PDF', 'de outra particao')");
    Executa("INSERT INTO PUBLICLIC (PK_PUBLICLIC, FK_CADLIC, EDITAL) VALUES (1, 2, 'S')");
    Executa("INSERT INTO DOCUMENTOS_RTF (PK_DOCUMENTOS_RTF, TPARQDIGITAL, ARQDIGITAL) VALUES (2, 'PDF', 'edital 2')");
    Executa("INSERT INTO DOCUMENTOS_RTF_PUBLICLIC (FK_PUBLICLIC, FK_DOCUMENTOS_RTF) VALUES (1, 2)");
    Documento(7, 1, 10, "Gerado", "", "Edital", "{\"modalidadeId\":5}");
    LoginOk();
    servidor.Roteiro("POST", kEdital, Aceito("P-7"));
    servico->ProcessaEnvio(*murave, {7}, parametros, gravador);
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].second, kSemPdf);
    EXPECT_EQ(Le(7).status, "Gerado");
    EXPECT_EQ(Pedidos(kEdital), 0);
}

// The generation's and the pre-check's PDF category look the bid up in the run's partition too: another
// partition's bid of the same process lends its notice to no one.
TEST_F(EnvioFase4, CategoriaDoPdfDoEditalPelaParticao) {
    Executa("INSERT INTO CADLIC (PK_CADLIC, DB, PROCLIC, EMPRESA, NUMLIC) VALUES (1, 1, '12/2026', 7, 55)");
    Executa("INSERT INTO CADLIC (PK_CADLIC, DB, PROCLIC, EMPRESA, NUMLIC) VALUES (2, 2, '12/2026', 7, 56)");
    Executa("INSERT INTO PUBLICLIC (PK_PUBLICLIC, FK_CADLIC, EDITAL) VALUES (1, 2, 'S')");
    Executa("INSERT INTO DOCUMENTOS_RTF (PK_DOCUMENTOS_RTF, TPARQDIGITAL, ARQDIGITAL) VALUES (2, 'PDF', 'edital 2')");
    Executa("INSERT INTO DOCUMENTOS_RTF_PUBLICLIC (FK_PUBLICLIC, FK_DOCUMENTOS_RTF) VALUES (1, 2)");
    using murave::servicos::TDmMuraveFase4Geracao;
    EXPECT_EQ(TDmMuraveFase4Geracao::CategoriaPDFEdital(principal, "12/2026", "7", 1), 0);
    EXPECT_EQ(TDmMuraveFase4Geracao::CategoriaPDFEdital(principal, "12/2026", "7", 2), 1);
}

// ---- Consults.
TEST_F(EnvioFase4, ConsultaGravaStatusEMensagem) {
    LoginOk();
    servidor.Roteiro("GET", "/producao/f4/consulta/P-4",
                     Consultado("P-4", "Armazenado", {{"Valor divergente", "Erro", "E12", "valor", "Licitacao"}}));
    servico->ProcessaConsulta(*murave, {"P-9", "P-4"}, parametros, gravador);
    const Linha l = Le(4);
    EXPECT_EQ(l.status, "Armazenado");
    EXPECT_TRUE(l.datada);
    EXPECT_FALSE(l.enviada);  // a consult dates the state only, never the send
    EXPECT_EQ(l.mensagem,
              "[b][color=0D6EFD]Protocolo:[/color][/b] P-4\r\n"
              "[b][color=0D6EFD]Tipo de Documento:[/color][/b] Licitacao\r\n"
              "[b][color=0D6EFD]Status:[/color][/b] Armazenado\r\n"
              "[b][color=0D6EFD]Data/Hora do Registro:[/color][/b] 2026-03-10T09:00:00\r\n"
              "\r\n"
              "[b][color=DC3545]Erros:[/color][/b]\r\n"
              "\r\n"
              "[b][color=DC3545]Mensagem:[/color][/b] Valor divergente\r\n"
              "[b][color=DC3545]Classificação:[/color][/b] Erro\r\n"
              "[b][color=DC3545]Código do Erro:[/color][/b] E12\r\n"
              "[b][color=DC3545]Campo:[/color][/b] valor\r\n"
              "[b][color=DC3545]Origem:[/color][/b] Licitacao");
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Informacao);
    EXPECT_EQ(gravador.avisos[0].second, "Todos os status foram atualizados!");
    EXPECT_EQ(atualizacoes4, 1);
    EXPECT_EQ(Pedidos("/producao/f4/consulta/P-9"), 0);
}

TEST_F(EnvioFase4, ConsultaQueFalhaNaoGravaNada) {
    Documento(6, 1, 10, "Recebido", "P-6");
    LoginOk();
    servidor.Roteiro("GET", "/producao/f4/consulta/P-4", Consultado("P-4", "Armazenado"));
    RespostaSimulada lenta = Consultado("P-6", "Armazenado");
    lenta.atrasoMs = 2500;
    servidor.Roteiro("GET", "/producao/f4/consulta/P-6", lenta);
    servico->ProcessaConsulta(*murave, {"P-4", "P-6"}, parametros, gravador);
    EXPECT_EQ(Le(4).status, "Recebido");
    EXPECT_EQ(Le(6).status, "Recebido");
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Erro);
    EXPECT_EQ(gravador.avisos[0].second.rfind("Erro ao consultar o protocolo: ", 0), 0u);
    EXPECT_EQ(gravador.fechadas, 1);
}

TEST_F(EnvioFase4, ConsultaSemRecebidosNaoAvisa) {
    Executa("UPDATE ZMV_FASE4_LOTE_DOC SET STATUS = 'Armazenado' WHERE STATUS = 'Recebido'");
    servico->ProcessaConsulta(*murave, {"P-4"}, parametros, gravador);
    EXPECT_TRUE(gravador.avisos.empty());
    EXPECT_TRUE(servidor.Pedidos().empty());
    // protocols that match none still end with the notice
    Executa("UPDATE ZMV_FASE4_LOTE_DOC SET STATUS = 'Recebido' WHERE PK_ZMV_FASE4_LOTE_DOC = 4");
    servico->ProcessaConsulta(*murave, {"P-0"}, parametros, gravador);
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].second, "Todos os status foram atualizados!");
}

TEST(FormataDocumento, SemErrosSoOsQuatroCampos) {
    integracao::murave::TDocumento d;
    d.Protocolo = "P-1";
    d.Status = "Recebido";
    EXPECT_EQ(murave::servicos::FormataDocumento(d),
              "[b][color=0D6EFD]Protocolo:[/color][/b] P-1\r\n"
              "[b][color=0D6EFD]Tipo de Documento:[/color][/b] \r\n"
              "[b][color=0D6EFD]Status:[/color][/b] Recebido\r\n"
              "[b][color=0D6EFD]Data/Hora do Registro:[/color][/b]");
}

TEST(ModalidadeDoEdital, LidaDoJson) {
    EXPECT_EQ(TMURAVEServicoFase4::ModalidadeDoEdital("{\"modalidadeId\":9}"), 9);
    EXPECT_EQ(TMURAVEServicoFase4::ModalidadeDoEdital("{\"modalidadeId\":null}"), 0);
    EXPECT_EQ(TMURAVEServicoFase4::ModalidadeDoEdital("{\"outro\":5}"), 0);
    EXPECT_EQ(TMURAVEServicoFase4::ModalidadeDoEdital("[5]"), 0);
    EXPECT_EQ(TMURAVEServicoFase4::ModalidadeDoEdital("não é json"), 0);
}

namespace {

// A consult answer's status is stored only when it is one of the court's: any other refuses the answer,
// the run stops with its message and no row changes (none goes back to the send queue).
TEST_F(EnvioFase4, ConsultaComStatusForaDaListaDoTribunalERecusada) {
    struct Caso {
        const char* status;
        bool aceito;
    };
    for (const Caso& c : {Caso{"Gerado", false}, Caso{"Invalido", false}, Caso{"", false}, Caso{"armazenado", false},
                          Caso{"Rejeitado", true}, Caso{"Validado", true}}) {
        Executa("UPDATE ZMV_FASE4_LOTE_DOC SET STATUS = 'Recebido', PROTOCOLO = 'P-4' WHERE PK_ZMV_FASE4_LOTE_DOC = 4");
        LoginOk();
        servidor.Roteiro("GET", "/producao/f4/consulta/P-4", Consultado("P-4", c.status));
        gravador.avisos.clear();
        servico->ProcessaConsulta(*murave, {"P-4"}, parametros, gravador);
        EXPECT_EQ(Le(4).status, c.aceito ? c.status : "Recebido") << c.status;
        ASSERT_EQ(gravador.avisos.size(), 1u) << c.status;
        if (c.aceito) {
            EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Informacao);
        } else {
            EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Erro);
            EXPECT_EQ(gravador.avisos[0].second, std::string("Erro ao consultar o protocolo: O MURAVE respondeu ao protocolo P-4 "
                                                             "com o status \"") +
                                                     c.status + "\", que não é um status do Tribunal (Recebido, Rejeitado, "
                                                                "Validado, Armazenado ou Manual); nenhum documento foi alterado.");
        }
    }
}

}  // namespace
