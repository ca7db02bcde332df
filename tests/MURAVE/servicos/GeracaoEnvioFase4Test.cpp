// A clean Fase 4 run of two Editais end to end: the real generator, schema and rules, batch saving on
// the run's connection, then the question, the login and the send through the real court client to the
// stand-in court on 127.0.0.1.
#include <cstdlib>
#include <fstream>
#include <optional>

#include "FixtureEnvio.h"
#include "MURAVE/Models/Fase4/Esquemas.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "PainelGeracaoGravador.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/messages/Mensagens.h"

using namespace qvor;
using namespace qvor::test::envio;
using namespace qvor::murave::servicos;
using test::RespostaSimulada;

namespace {

// The route a document of type Edital takes under the production address that FixtureEnvio sets.
const std::string kEdital = "/producao/recepcao-fase-4/f4/enviar-edital";

// Joins the real selection, generator and send service through the callbacks a screen would
// supply. These read the fixture's members when called, so a test can change podeEnviar, login or
// even murave after SetUp() and the next run follows it.
class GeracaoEnvioFase4 : public FixtureEnvio {
protected:
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> temporario;
    std::unique_ptr<TDmMuraveFase4Selecao> selecao;
    std::unique_ptr<TDmMuraveFase4Geracao> geracao;
    std::unique_ptr<TMURAVEServicoFase4> servico;
    test::PainelGravador painel;
    // The generator's today is 5 March, while the court client keeps the base's clock at 10 March.
    os::RelogioFixo hoje{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}}};
    bool podeEnviar = true;
    // An empty value plays the user who closes the login without filling it in.
    std::optional<TLoginEnvio> login = TLoginEnvio{"contador@municipio.example", "senha-de-teste"};
    int logins = 0, resets = 0;

    void SetUp() override {
        FixtureEnvio::SetUp();
        // While temporario lives, the dialogs of a run go to dialogos, which gives the queued
        // answers and keeps the texts. It is declared after dialogos and so is destroyed first.
        temporario = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        // The login is stored in capitals while the run's context below says "maria"; the batch
        // header must still find this user.
        Executa("INSERT INTO SENHA (PK_SENHA, DB, LOGIN, NOME, CPF) VALUES (9001, 0, 'MARIA', 'Maria Souza', "
                "'12345678901')");
        Executa("UPDATE OR INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC, CODMURAVE) VALUES (901, 0, 1, "
                "'Prefeitura', '12.345.678/0001-95', 12) MATCHING (PK_TABEMPRESA)");
        Executa("INSERT INTO MODLIC (PK_MODLIC, CODMOD, DESCMOD, DESCMODLEI, DISPUTA, PORTALCOMPRAS) "
                "VALUES (1, 6, 'Pregão Eletrônico', 'Pregão', 'S', 'S')");
        Executa("INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC, ANO) VALUES (1, 1, 2026)");
        Executa("INSERT INTO CADEST (PK_CADEST, TIPOPRO, UNID1, DISC1) VALUES (1, 'M', 'UN', 'Papel A4, resma')");
        // The last argument becomes part of the document code. For 42, entity number
        // 12345678000195 is followed by 1, 000042 and 2026, giving 1234567800019510000422026.
        Processo(1, "123/2026", 42);
        Processo(2, "124/2026", 43);
        const std::string ini = (inst.Root() / "MURAVE.INI").string();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the generator reads it. Its section is the entity's number in digits only, the
        // same form as cnpjCliente.
        std::ofstream(ini, std::ios::binary) << "[12345678000195]\r\nSIAFI_CODIGO=" << std::string(29, 'x') << "7107\r\n";

        TContextoSelecaoFase4 cs;
        cs.conexao = &principal;
        cs.exercicio = "2026";
        cs.particao = 0;
        // The generator keeps working on this selection, so the selection is built first.
        selecao = std::make_unique<TDmMuraveFase4Selecao>(std::move(cs));
        geracao = std::make_unique<TDmMuraveFase4Geracao>(*selecao);
        servico = std::make_unique<TMURAVEServicoFase4>(principal);
        TContextoGeracaoFase4 c;
        c.principal = &principal;
        // This fixture works in partition 0, which is why envia builds its own parameters instead
        // of using the base's, set to partition 1.
        c.particao = 0;
        c.login = "maria";
        c.cnpjCliente = "12345678000195";
        c.arquivoMuraveIni = ini;
        c.relogio = &hoje;
        // Just the send permission can be granted; a question about another key gets no.
        c.pode = [this](const std::string& chave) { return chave == "MURAVE_F4_ENVIAR" && podeEnviar; };
        c.pedeLogin = [this] {
            ++logins;
            return login;
        };
        // murave is dereferenced at the time of the send, so replacing the client in a test body
        // takes effect. The call returns after the send has ended, so the run includes it.
        c.envia = [this](const std::vector<std::int64_t>& chaves, const std::string& email, const std::string& senha) {
            servico->ProcessaEnvio(*murave, chaves, TParametrosEnvio{email, senha, 0, db::EncodeDateTime(2026, 3, 5, 9, 0, 0)},
                                   gravador);
        };
        // The callback counts and does nothing else, so a selection found empty after a run was
        // not emptied here.
        c.resetarSelecao = [this] { ++resets; };
        geracao->DefineGeracao(std::move(c), &painel);
        selecao->_Editais.Chaves = {"123/2026", "124/2026"};
        // One flag for each kind of document. The first ticks Edital; the test with Ata and
        // Empenho shows that the third and fifth tick those.
        painel.tipos = {true, false, false, false, false};
    }
    void TearDown() override {
        // The generator goes first because its callbacks reach servico and it was built on
        // selecao.
        geracao.reset();
        servico.reset();
        FixtureEnvio::TearDown();
    }
    // A published pregão of entity 1 with its Edital PDF and one item.
    void Processo(int pk, const std::string& proclic, int sequencial) {
        // NUMLIC is kept different from the primary key: process 1 has NUMLIC 5. A query that
        // joined on the wrong column would find no rows instead of passing by luck.
        const std::string k = std::to_string(pk), n = std::to_string(pk + 4);
        // The start time is written as 08:30 and the end time as 17:00:00, so both forms go
        // through the generator.
        Executa("INSERT INTO CADLIC (PK_CADLIC, PROCLIC, EMPRESA, NUMLIC, DB, ANO, NUMERO, MASCMOD, LICIT, FK_MODLICANO, "
                "DTPROPOSTAINI, HRPROPOSTAINI, DTPROPOSTAFIM, HRPROPOSTAFIM, ARTIGO_INCISO, ORCAMENTO_SIGILOSO, CARONA, "
                "DATAE, CHAMADAPUB, DISCR7, MODO_DISPUTA_PE, PROCESSO, DISCR, REGISTROPRECO) VALUES (" + k + ", '" +
                proclic + "', 1, '" + n + "', 0, 2026, '12', '12/2026', 'Pregão Eletrônico', 1, '2026-03-10', '08:30', "
                "'2026-03-20', '17:00:00', 'Lei 14.133/2021, Art. 28, I', 'N', 'N', '2026-03-01', 'N', "
                "'Menor Preco por Item', '1', 'PROC-77/2026', 'Aquisição de material de expediente', 'N')");
        Executa("INSERT INTO CADLICITACAO (PK_CADLICITACAO, FK_CADLIC) VALUES (" + k + ", " + k + ")");
        // A process needs this record for its sequential number, from which the document code is
        // formed.
        Executa("INSERT INTO CADLIC_PNCP (PK_CADLIC_PNCP, FK_CADLIC, SITUACAO, SEQUENCIAL, ANO_LIC) VALUES (" + k + ", " +
                k + ", '1', " + std::to_string(sequencial) + ", 2026)");
        Executa("INSERT INTO PUBLICLIC (PK_PUBLICLIC, FK_CADLIC, EDITAL, DTPUB, NOMPUBL, TIPOPUBL) VALUES (" + k + ", " +
                k + ", 'S', '2026-03-02 09:00:00', 'DOM', 'Diário Oficial do Município')");
        // The PDF reaches the Edital through the publication, by the link row inserted next.
        // Deleting the link and the file is how a later test makes an Edital without PDF.
        Executa("INSERT INTO DOCUMENTOS_RTF (PK_DOCUMENTOS_RTF, NUMLIC, TIPO, TPARQDIGITAL, ARQDIGITAL) VALUES (" + k +
                ", '" + n + "', 1, 'PDF', x'255044462D')");
        Executa("INSERT INTO DOCUMENTOS_RTF_PUBLICLIC (FK_PUBLICLIC, FK_DOCUMENTOS_RTF) VALUES (" + k + ", " + k + ")");
        // The amounts agree with each other: 10 units at 25.5 make 255.00.
        Executa("INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, NUMLIC, ITEM, FK_CADEST, QUAN1, VAMED1, VATOMED1) "
                "VALUES (" + k + ", " + k + ", " + n + ", 1, 1, 10, 25.5, 255.00)");
    }
    // Gerar() may return while the work goes on, so the checks must wait for the end of the run.
    void Roda() {
        geracao->Gerar();
        geracao->AguardaTermino();
    }
    // A row becomes one string with its fields joined by a bar, as in "Edital|1|Gerado". With no
    // rows the vector is empty, and the at(0) used by callers then throws and fails the test
    // instead of reading out of range.
    std::vector<std::string> Coluna(const std::string& sql) {
        db::Query q(principal);
        q.SetSQL(sql);
        q.Open();
        std::vector<std::string> r;
        for (; !q.Eof(); q.Next()) {
            std::string l;
            for (int i = 0; i < q.FieldCount(); ++i) l += (i ? "|" : "") + q.FieldAt(i).AsString();
            r.push_back(l);
        }
        return r;
    }
    std::vector<std::string> Status() {
        // The rows of the whole table come in key order, so a test that runs more than once has to
        // delete the earlier batches or filter them.
        return Coluna("SELECT STATUS FROM ZMV_FASE4_LOTE_DOC ORDER BY PK_ZMV_FASE4_LOTE_DOC");
    }
};

TEST_F(GeracaoEnvioFase4, ExecucaoLimpaSalvaOLoteSemPermissaoDeEnvio) {
    // Without the permission the batch is saved and reported, but the question about sending is
    // not asked.
    podeEnviar = false;
    Roda();
    // Image 2 is the one carried by the findings of the tests with a missing PDF or date, so a
    // clean run must have no node with it.
    for (const auto& n : painel.nos) EXPECT_NE(n.imagem, 2) << n.texto << ": " << (n.achado ? n.achado->ErrorMessage() : "");
    EXPECT_EQ(painel.Filhos(-1), "Edital[0];");
    EXPECT_EQ(Coluna("SELECT CODIGO, EMPRESA, EMPRESA_NOME, LOGIN, NOME, CPF, AMBIENTE FROM ZMV_FASE4_LOTE_ENVIO"),
              std::vector<std::string>{"1|1|Prefeitura|MARIA|Maria Souza|12345678901|2"});
    // Both documents share one batch and are numbered from 1 within it. The two codes differ only
    // in the sequential, 000042 and 000043.
    EXPECT_EQ(Coluna("SELECT TIPO, CODIGO, COD_DOC, PROCLIC, STATUS, DB FROM ZMV_FASE4_LOTE_DOC ORDER BY CODIGO"),
              (std::vector<std::string>{"Edital|1|1234567800019510000422026|123/2026|Gerado|0",
                                        "Edital|2|1234567800019510000432026|124/2026|Gerado|0"}));
    // the stored text is ASCII, passes the Edital schema and equals its golden file
    const std::string json = Coluna("SELECT JSON FROM ZMV_FASE4_LOTE_DOC WHERE CODIGO = 1").at(0);
    // Accented letters must be stored as escapes, as the next check shows for the ç and ã of
    // "Aquisição".
    for (unsigned char ch : json) EXPECT_LT(ch, 128u);
    EXPECT_NE(json.find("Aquisi\\u00e7\\u00e3o"), std::string::npos);
    const std::string golden = std::string(QVOR_TESTS_DIR) + "/fixtures/MURAVE/lote_fase4_edital.json";
    // With this variable set the golden file is rewritten from the present result, and the
    // comparison below then matches by construction. Check the changed file by hand and run again
    // without the variable.
    if (std::getenv("QVOR_GRAVA_GOLDEN")) std::ofstream(golden, std::ios::binary) << json;
    EXPECT_EQ(json, LeArquivo(golden));
    auto doc = json::Parse(json);
    jsonschema::IValidationResultPtr r;
    jsonschema::JsonSchema::Validate(*murave::models::fase4::EsquemaFase4("SCHEMA_EDITAL"), *doc, 0, r);
    EXPECT_TRUE(r->IsValid());
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    // the success message, with its subject
    EXPECT_NE(dialogos.Ultimo().texto.find("<span>Geração de lotes</span>"), std::string::npos);
    EXPECT_NE(dialogos.Ultimo().texto.find(">O lote de envio 1 foi salvo com sucesso!<"), std::string::npos);
    EXPECT_EQ(logins, 0);
    // Saving is enough to reset the selection; nothing was sent in this run.
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(selecao->_Editais.Chaves.empty());
    // the next batch continues the series; the documents sent before are marked as rectifications
    Executa("UPDATE ZMV_FASE4_LOTE_DOC SET STATUS = 'Armazenado'");
    // The first run emptied the keys, so they are filled again before the second.
    selecao->_Editais.Chaves = {"123/2026"};
    Roda();
    EXPECT_EQ(Coluna("SELECT MAX(CODIGO) FROM ZMV_FASE4_LOTE_ENVIO").at(0), "2");
    const std::string retificacao = Coluna("SELECT D.JSON FROM ZMV_FASE4_LOTE_DOC D JOIN ZMV_FASE4_LOTE_ENVIO E ON "
                                           "E.PK_ZMV_FASE4_LOTE_ENVIO = D.FK_ZMV_FASE4_LOTE_ENVIO WHERE E.CODIGO = 2")
                                        .at(0);
    // The first document was generated when nothing had been sent and says false; the second was
    // generated after the first became "Armazenado" and says true.
    EXPECT_NE(retificacao.find("\"retificacao\":true"), std::string::npos) << retificacao;
    EXPECT_NE(json.find("\"retificacao\":false"), std::string::npos);
}

// A document an earlier, refused run left in the slot of a kind not ticked now stays out of the batch:
// only what this run generated and checked is saved.
TEST_F(GeracaoEnvioFase4, DocumentoDeUmaExecucaoAnteriorNaoEntraNoLote) {
    podeEnviar = false;
    // This process has a Licitação document in its slot, but painel.tipos still ticks Edital
    // alone.
    selecao->_Licitacoes.Chaves = {"123/2026"};
    selecao->_Licitacoes.Documentos["123/2026"] =
        std::shared_ptr<json::JsonValue>(json::Parse(R"({"descritor": {"codigoEdital": "X"}})").release());
    Roda();
    EXPECT_EQ(Coluna("SELECT TIPO, PROCLIC FROM ZMV_FASE4_LOTE_DOC ORDER BY TIPO, CODIGO"),
              (std::vector<std::string>{"Edital|123/2026", "Edital|124/2026"}));
}

TEST_F(GeracaoEnvioFase4, EnvioLogoAposSalvar) {
    struct Caso {
        const char* nome;
        std::vector<RespostaSimulada> respostas;
        std::vector<std::string> status;
    };
    // No reply counts against the document, which becomes "Invalido" and the run goes on to its
    // end. In the second case the 403 stops the run and leaves the second document "Gerado".
    RespostaSimulada lenta = Aceito("P-2");
    lenta.atrasoMs = 2500;  // past the client's read time-out
    const Caso casos[] = {
        {"aceito e depois sem resposta", {Aceito("P-1"), lenta}, {"Recebido", "Invalido"}},
        {"aceito e depois recusa de acesso", {Aceito("P-1"), Proibido()}, {"Recebido", "Gerado"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Deleting the header must take its documents with it, since Status() expects exactly two
        // rows in the second case as well. It also makes the next batch number 1 again, as the
        // question's text requires.
        Executa("DELETE FROM ZMV_FASE4_LOTE_ENVIO");
        selecao->_Editais.Chaves = {"123/2026", "124/2026"};
        // Cleared before the answer is queued, so that Pedidos().at(0) below is the question of
        // this case and not of the one before.
        dialogos.Limpa();
        dialogos.Responde(ui::ResultadoModal::Sim);
        LoginOk();
        servidor.Roteiro("POST", kEdital, c.respostas);
        Roda();
        EXPECT_EQ(dialogos.Pedidos().at(0).texto,
                  "O lote de envio 1 foi salvo com sucesso!" + shell::QuebraLinha() + "Deseja enviar o lote agora?");
        EXPECT_EQ(Status(), c.status);
        // The first document was accepted in both cases, and what happens to the second must not
        // undo its protocol.
        EXPECT_EQ(Coluna("SELECT PROTOCOLO FROM ZMV_FASE4_LOTE_DOC WHERE CODIGO = 1").at(0), "P-1");
    }
    // One reset for each run: a send that partly fails still counts as done for the selection.
    EXPECT_EQ(resets, 2);
}

TEST_F(GeracaoEnvioFase4, LoginRecusadoDeixaOLoteGeradoEASelecao) {
    // The user agrees to send but then gives no login. The batch is already saved by then, so it
    // stays, and nothing reaches the court.
    dialogos.Responde(ui::ResultadoModal::Sim);
    login.reset();
    Roda();
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(Status(), (std::vector<std::string>{"Gerado", "Gerado"}));
    EXPECT_EQ(servidor.Pedidos().size(), 0u);
    // No reset here, in contrast with answering "Não" to the question: the selection stays as it
    // was.
    EXPECT_EQ(resets, 0);
}

// "Não" to sending now: the batch stays saved and unsent, no login is asked and the selection is reset.
TEST_F(GeracaoEnvioFase4, NaoEnviarAgoraDeixaOLoteGeradoEReseta) {
    dialogos.Responde(ui::ResultadoModal::Nao);
    Roda();
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(Status(), (std::vector<std::string>{"Gerado", "Gerado"}));
    EXPECT_TRUE(servidor.Pedidos().empty());
    EXPECT_EQ(resets, 1);
}

// "Sim" to the send with no court address installed: the send stops before the first document, the
// batch stays ready to send and the only word after the question is the error naming the setting.
TEST_F(GeracaoEnvioFase4, EnvioSemEnderecoDoTribunalNaoMarcaNada) {
    integracao::ContextoIntegracao c;
    c.conexaoPrincipal = &principal;
    // The new client has empty addresses. The send callback uses it because it looks at murave
    // only when called.
    murave = std::make_unique<integracao::TIntegracaoMURAVE>(c, integracao::EnderecosMurave{}, false, http, relogio);
    dialogos.Responde(ui::ResultadoModal::Sim);
    Roda();
    // The login is still asked: the address is found to be empty only when the send starts.
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(Status(), (std::vector<std::string>{"Gerado", "Gerado"}));
    // Neither a send date nor a message may be written, so the rows look as if no attempt had been
    // made.
    EXPECT_EQ(Coluna("SELECT COUNT(*) FROM ZMV_FASE4_LOTE_DOC WHERE DTENVIO IS NOT NULL OR MENSAGEM IS NOT NULL").at(0),
              "0");
    EXPECT_TRUE(servidor.Pedidos().empty());
    ASSERT_EQ(dialogos.Quantidade(), 1u);  // the question only: no success box
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Erro);
    EXPECT_EQ(gravador.avisos[0].second,
              "Erro ao enviar o documento: O endereço do serviço MURAVE do ambiente de Produção não está configurado: "
              "informe-o no QVOR.INI, seção [MURAVE], chave URL_Producao.\r\n\r\nNenhum documento foi enviado: todos "
              "continuam prontos para envio (\"Gerado\").");
}

// A connection of the program finds its server gone in the middle of the run (the main one here, marked as the
// client library marks an attachment the server dropped) and attaches again afterwards: the loss is the run's,
// its batch is not saved and the message says that the connection was lost; the selection stays.
TEST_F(GeracaoEnvioFase4, ServidorPerdidoNoMeioNaoSalvaOLote) {
    // With no permission to send there is no question, so the one dialog expected below must be
    // the message about the loss.
    podeEnviar = false;
    bool perdeu = false;
    painel.aoAdicionar = [&](int) {
        // The loss waits until the tree has three nodes, so the run is already under way, and the
        // flag makes it happen just once.
        if (perdeu || painel.nos.size() < 3) return;
        perdeu = true;
        principal.MarkLost();
    };
    Roda();
    EXPECT_TRUE(perdeu);
    // These reads go through principal itself, the connection marked as lost, so they also show
    // that it works again after the run.
    EXPECT_TRUE(Coluna("SELECT CODIGO FROM ZMV_FASE4_LOTE_ENVIO").empty());
    EXPECT_TRUE(Status().empty());
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_NE(dialogos.Ultimo().texto.find("A conexão com o servidor do banco de dados foi perdida durante a geração. "
                                           "Nada desta geração foi gravado"),
              std::string::npos)
        << dialogos.Ultimo().texto;
    // A run that saved nothing keeps the two chosen processes, so the user can generate again
    // without choosing them anew.
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(selecao->_Editais.Chaves.size(), 2u);
}

TEST_F(GeracaoEnvioFase4, FalhaNaGravacaoNaoDeixaNada) {
    // the second document row fails inside the batch's transaction: neither header nor documents stay
    Executa("CREATE EXCEPTION E_TESTE 'falha de teste'");
    // The trigger lets document 1 in and refuses document 2, so the failure comes when the header
    // and one document are already written. Failing on the first would not show that the earlier
    // rows are rolled back.
    Executa("CREATE TRIGGER T_FALHA FOR ZMV_FASE4_LOTE_DOC BEFORE INSERT AS BEGIN IF (NEW.CODIGO = 2) THEN "
            "EXCEPTION E_TESTE; END");
    Roda();
    EXPECT_TRUE(Coluna("SELECT CODIGO FROM ZMV_FASE4_LOTE_ENVIO").empty());
    EXPECT_TRUE(Status().empty());
    const int raiz = painel.Indice("Edital");
    ASSERT_GE(raiz, 0);
    bool achou = false;
    // The failure is shown as a node at the root, not under a document, and must carry the
    // database's own message after the "SalvarLote: " prefix.
    for (const auto& n : painel.nos)
        if (n.pai == -1 && n.texto.find("SalvarLote: ") == 0) achou = n.texto.find("falha de teste") != std::string::npos;
    EXPECT_TRUE(achou) << painel.Filhos(-1);
    EXPECT_EQ(painel.paginas[1], 3);
}

TEST_F(GeracaoEnvioFase4, AtaEEmpenhoNumaExecucaoReal) {
    // the price-registry Ata of process 1 (its Licitação already stored) and a commitment of its stored contract
    for (const char* sql : {
             "UPDATE CADLIC SET REGISTROPRECO = 'S', CONTROLE_ATA_RP = '7/2026', DTHOM = '2026-04-10', DTORD = "
             "'2026-04-12' WHERE PK_CADLIC = 1",
             "UPDATE CADLIC_PNCP SET SEQUENCIAL_ATA = 3 WHERE FK_CADLIC = 1",
             "INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, NUMLIC, ITEMP, ITEM, SESSAO) VALUES (1, 5, 1, 1, 1)",
             "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, MURAVE_TIPO) VALUES (11, 0, 101, 'Papelaria Alfa "
             "Ltda', '11.222.333/0001-81', 'J')",
             "INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, CODIF, SESSAO, TIPO_EMPRESA, STATUS, INABILITADO) VALUES "
             "(1, 0, 5, 101, 1, 'ME', 'A', 'N')",
             "INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CODIF, ITEMP, ITEM, QUAN1, VAUN1, VATO1, STATUS, SUBEM) VALUES "
             "(1, 0, 5, 101, 1, 1, 10, 9.5, 95, 'C', 1)",
             "INSERT INTO REGPRECODOC (PK_REGPRECODOC, FK_CADLIC, ULTIMA, DTPRAZO) VALUES (1, 1, 'S', '2027-04-11')",
             "INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, CODIGO, AMBIENTE, EMPRESA) VALUES "
             "(900, 0, 0, 2, 1)",
             "INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, "
             "COD_DOC, STATUS, DTSTATUS) VALUES (900, 0, 900, 'Licitacao', '123/2026', '123/2026', 'Armazenado', "
             "'2026-03-04 10:00:00')",
             "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, FONGRUPO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO) "
             "VALUES (1, 0, 7, 1, '1', '3', '3', '90', '30')",
             "INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, EMPRESA, FK_CADLICITACAO, CODAJUSTE, NUMAJUSTE, INSTRUMENTO) "
             "VALUES (1, 1, 1, 10, '15/2026', 'C')",
             "INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, ANO, TIPOCO, OBJETO, DTASSI, VALCON, EMPRESA, CODIF, "
             "FK_AJUSTE_MURAVE, AJUSTE_MURAVE, ATAREGPRECO, CONTRATONUM, UNIDADECO, VIGENI, VIGENF) VALUES (1, 0, "
             "'CT-15/2026', '2026', '01', 'Fornecimento de papel', '2026-03-03', 1000, 1, 101, 1, 10, 'N', '15', "
             "'02.01', '2026-03-03', '2027-03-02')",
             "INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, "
             "COD_DOC, STATUS, DTSTATUS) VALUES (901, 0, 900, 'Ajuste', '15/2026', '15/2026', 'Armazenado', "
             "'2026-03-04 10:00:00')",
             "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, ANULA, NEMPG, ANO_RESTO, FK_CONTRATOS, "
             "CODIF, EMPRESA_UG, FRG, ELEMENTO) VALUES (1, 0, 500, 7, '2026-03-04', 400, 0, 123, 2026, 1, 101, 1, "
             "'2', '39')",
         })
        Executa(sql);
    // The rows above use NUMLIC 5 because Processo() gives process 1 that number. Batch 900 has
    // CODIGO 0, so the first batch generated here gets 1, and its "Armazenado" documents stand for
    // the Licitação and the contract sent before.
    podeEnviar = false;
    selecao->_Editais.Chaves.clear();
    selecao->_Atas.Chaves = {"123/2026"};
    selecao->_Empenhos.Chaves = {"123/2026"};
    painel.tipos = {false, false, true, false, true};
    Roda();
    for (const auto& n : painel.nos)
        EXPECT_NE(n.imagem, 2) << n.texto << ": " << (n.achado ? n.achado->ErrorMessage() : "");
    EXPECT_EQ(painel.Filhos(-1), "Ata[0];Empenho[0];");
    // Batch 900 is left out because its rows were inserted by the test. Numbering starts at 1 for
    // each kind, so the Ata and the Empenho both have code 1.
    EXPECT_EQ(Coluna("SELECT TIPO, CODIGO, STATUS FROM ZMV_FASE4_LOTE_DOC WHERE FK_ZMV_FASE4_LOTE_ENVIO <> 900 ORDER BY "
                     "TIPO"),
              (std::vector<std::string>{"Ata|1|Gerado", "Empenho|1|Gerado"}));
    // the stored Empenho lacks the six members the service does not take; the Ata keeps its document as generated
    EXPECT_EQ(Coluna("SELECT CODIGO FROM ZMV_FASE4_LOTE_ENVIO WHERE PK_ZMV_FASE4_LOTE_ENVIO <> 900"),
              std::vector<std::string>{"1"});
    // The JSON is read back from the table, so the check is on what was stored and not on the
    // document in memory.
    const auto empenho =
        json::Parse(Coluna("SELECT JSON FROM ZMV_FASE4_LOTE_DOC WHERE TIPO = 'Empenho' AND CODIGO = 1").at(0));
    EXPECT_NE(empenho->Find("descritor"), nullptr);
    for (const char* m : {"valorTotal", "tipoPessoa", "niCredorFornecedor", "nomeCredorFornecedor",
                          "codigoNaturezaDespesa", "fonteRecurso"})
        EXPECT_EQ(empenho->Find(m), nullptr) << m;
    const auto ata =
        json::Parse(Coluna("SELECT JSON FROM ZMV_FASE4_LOTE_DOC WHERE TIPO = 'Ata' AND CODIGO = 1").at(0));
    jsonschema::IValidationResultPtr r;
    jsonschema::JsonSchema::Validate(*murave::models::fase4::EsquemaFase4("SCHEMA_ATA"), *ata, 0, r);
    EXPECT_TRUE(r->IsValid());

    // The commitment saved and sent at once: the court receives it as it was stored, without those members.
    podeEnviar = true;
    selecao->_Atas.Chaves.clear();
    selecao->_Empenhos.Chaves = {"123/2026"};
    painel.tipos = {false, false, false, false, true};
    // The nodes of the first run are dropped so that the loop below judges the second run alone.
    painel.nos.clear();
    dialogos.Limpa();
    dialogos.Responde(ui::ResultadoModal::Sim);
    LoginOk();
    const std::string rota = "/producao/recepcao-fase-4/f4/enviar-empenho";
    servidor.Roteiro("POST", rota, Aceito("P-E1"));
    Roda();
    for (const auto& n : painel.nos)
        EXPECT_NE(n.imagem, 2) << n.texto << ": " << (n.achado ? n.achado->ErrorMessage() : "");
    // The second run's batch has CODIGO 2, following the 1 of the first.
    EXPECT_EQ(Coluna("SELECT D.STATUS, D.PROTOCOLO FROM ZMV_FASE4_LOTE_DOC D JOIN ZMV_FASE4_LOTE_ENVIO E ON "
                     "E.PK_ZMV_FASE4_LOTE_ENVIO = D.FK_ZMV_FASE4_LOTE_ENVIO WHERE E.CODIGO = 2"),
              std::vector<std::string>{"Recebido|P-E1"});
    const std::string guardado = Coluna("SELECT D.JSON FROM ZMV_FASE4_LOTE_DOC D JOIN ZMV_FASE4_LOTE_ENVIO E ON "
                                        "E.PK_ZMV_FASE4_LOTE_ENVIO = D.FK_ZMV_FASE4_LOTE_ENVIO WHERE E.CODIGO = 2")
                                     .at(0);
    std::vector<test::PedidoRecebido> envios;
    // The server also received the login, so the requests are filtered by route before they are
    // counted.
    for (const auto& p : servidor.Pedidos())
        if (p.caminho == rota) envios.push_back(p);
    ASSERT_EQ(envios.size(), 1u);
    const test::ParteRecebida* parte = envios[0].Parte("documentoJSON");
    ASSERT_NE(parte, nullptr);
    // The text is compared byte for byte: the send must pass on the stored JSON without parsing it
    // and writing it again.
    EXPECT_EQ(parte->conteudo, guardado);
    const auto enviado = json::Parse(parte->conteudo);
    for (const char* m : {"descritor", "codigoContrato", "dataEmissaoEmpenho"}) EXPECT_NE(enviado->Find(m), nullptr) << m;
    for (const char* m : {"valorTotal", "tipoPessoa", "niCredorFornecedor", "nomeCredorFornecedor",
                          "codigoNaturezaDespesa", "fonteRecurso"})
        EXPECT_EQ(enviado->Find(m), nullptr) << m;
    // The check for an empty list comes first because back() on an empty vector is undefined.
    ASSERT_FALSE(gravador.avisos.empty());
    EXPECT_EQ(gravador.avisos.back().second, "Todos os documentos foram enviados!");
}

TEST_F(GeracaoEnvioFase4, EditalSemPdfPelaModalidade) {
    // without any PDF the inexigibilidade (modality 9) is only advised and saved; the pregão (6) is blocked
    Executa("DELETE FROM DOCUMENTOS_RTF_PUBLICLIC");
    // The files go after the link rows, which refer to them.
    Executa("DELETE FROM DOCUMENTOS_RTF");
    podeEnviar = false;
    // Here cabecalhos is the number of batches saved, 0 or 1. It also serves as the number of
    // documents, since one process is chosen.
    struct Caso {
        const char* modalidade;
        const char* disputa;
        int paginaErros;
        int cabecalhos;
    };
    // The pregão is blocked: page value 3 and no batch. The inexigibilidade has the same finding
    // but gets 2 and its batch is saved.
    const Caso casos[] = {{"Pregão Eletrônico", "S", 3, 0}, {"Inexigibilidade", "N", 2, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modalidade);
        Executa("DELETE FROM ZMV_FASE4_LOTE_ENVIO");
        Executa(std::string("UPDATE CADLIC SET LICIT = '") + c.modalidade + "' WHERE PK_CADLIC = 1");
        Executa(std::string("UPDATE MODLIC SET DISPUTA = '") + c.disputa + "'");
        selecao->_Editais.Chaves = {"123/2026"};
        // Old nodes would make Indice() find the previous case's document, so the tree starts
        // empty each time.
        painel.nos.clear();
        Roda();
        const int doc = painel.Indice("123/2026");
        ASSERT_GE(doc, 0);
        const int pdf = painel.Indice("#.edital_pdf");
        ASSERT_GE(pdf, 0) << painel.Filhos(doc);
        EXPECT_EQ(painel.nos[static_cast<size_t>(pdf)].pai, doc);
        EXPECT_EQ(painel.nos[static_cast<size_t>(pdf)].achado->CustomHint(), TDmMuraveFase4Geracao::DicaPDFEdital());
        // Another finding under the same document would mean that the process is refused or
        // advised for a different reason, so it fails the test even when the page value is right.
        for (const auto& n : painel.nos)
            if (n.pai == doc && n.texto != "#.edital_pdf") ADD_FAILURE() << "outro achado: " << n.texto;
        EXPECT_EQ(painel.paginas[1], c.paginaErros);
        EXPECT_EQ(Coluna("SELECT COUNT(*) FROM ZMV_FASE4_LOTE_ENVIO").at(0), std::to_string(c.cabecalhos));
        EXPECT_EQ(Status().size(), static_cast<size_t>(c.cabecalhos));
    }
    // the "Erros" page keeps the worst image of the run: a blocked pregão, then an advised inexigibilidade
    Executa("DELETE FROM ZMV_FASE4_LOTE_ENVIO");
    Executa("UPDATE CADLIC SET LICIT = 'Pregão Eletrônico' WHERE PK_CADLIC = 1");
    Executa("UPDATE CADLIC SET LICIT = 'Inexigibilidade' WHERE PK_CADLIC = 2");
    // The blocked process comes first and the advised one second, so a page that simply kept the
    // last value would show 2 and not 3.
    selecao->_Editais.Chaves = {"123/2026", "124/2026"};
    painel.nos.clear();
    Roda();
    EXPECT_EQ(painel.Filhos(painel.Indice("124/2026")), "#.edital_pdf[2];");
    EXPECT_EQ(painel.paginas[1], 3);
    // One blocked document holds back the whole batch: process 124/2026 could have been saved if
    // chosen alone, as the loop showed for its modality.
    EXPECT_EQ(Coluna("SELECT COUNT(*) FROM ZMV_FASE4_LOTE_ENVIO").at(0), "0");
}

TEST_F(GeracaoEnvioFase4, DataZeradaBloqueiaODocumento) {
    // The publication of process 1 loses its date; the rest of the record stays complete, so the
    // date is the one thing that can be refused.
    Executa("UPDATE PUBLICLIC SET DTPUB = NULL WHERE PK_PUBLICLIC = 1");
    selecao->_Editais.Chaves = {"123/2026"};
    Roda();
    const int doc = painel.Indice("123/2026");
    ASSERT_GE(doc, 0);
    // the one finding names the member's path
    EXPECT_EQ(painel.Filhos(doc), MensagemDataZerada("#.publicidade.publicacoes[0].dataPublicacao") + "[2];");
    EXPECT_EQ(MensagemDataZerada("#.x"),
              "A data em #.x não está preenchida no cadastro. Informe a data no registro de origem e gere o documento "
              "novamente.");
    EXPECT_EQ(painel.paginas[1], 3);
    // Sending is permitted in this test and no dialog answer is queued: a blocked document ends
    // the run before there is a batch to ask about.
    EXPECT_TRUE(Coluna("SELECT CODIGO FROM ZMV_FASE4_LOTE_ENVIO").empty());
}

}  // namespace
