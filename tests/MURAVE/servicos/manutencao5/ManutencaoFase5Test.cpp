#include <gtest/gtest.h>

#include "MURAVE/servicos/Envio.h"
#include "MURAVE/servicos/uDmMuraveFase5Manutencao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::murave::servicos;

namespace {

const char* const kJaExiste = "Erro: JÁ EXISTE UMA PRESTAÇÃO DE CONTAS para este ajuste.";

// Batch 10 delivered the agreement C1 as a Convenio; batch 11, later, holds it again (refused, with the
// court's "already exists" answer) and as a Termo de Fomento; batch 12 of partition 3, earlier still,
// holds a delivered one that partition 0 never sees.
class ManutencaoFase5 : public ::testing::Test {
protected:
    test::TestInstallation inst;
    db::Connection& con = inst.Fiscal();
    ui::ApresentadorRoteirizado apresentador;
    ui::ApresentadorTemporario temporario{apresentador};
    std::vector<std::string> permissoes;
    bool permitido = true;
    std::unique_ptr<TDmMuraveFase5Manutencao> dm;

    void Lote(int pk, int db, int codigo, const char* dtlan) {
        db::Query q(con);
        q.SetSQL("INSERT INTO ZMV_FASE5_LOTE_ENVIO (PK_ZMV_FASE5_LOTE_ENVIO, DB, CODIGO, AMBIENTE, ENTIDADE, "
                 "ENTIDADE_NOME, EMPRESA, EMPRESA_NOME, NOME, DTLAN) VALUES (:PK, :DB, :CODIGO, 1, 5, 'Prefeitura', "
                 "77, 'Associação Esperança', 'Ana', :DTLAN)");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("DB").SetInteger(db);
        q.ParamByName("CODIGO").SetInteger(codigo);
        q.ParamByName("DTLAN").SetString(dtlan);
        q.ExecSQL();
    }
    void Doc(int pk, int db, int lote, const char* tipo, const char* status, const char* mensagem = nullptr) {
        db::Query q(con);
        q.SetSQL("INSERT INTO ZMV_FASE5_LOTE_DOC (PK_ZMV_FASE5_LOTE_DOC, DB, FK_ZMV_FASE5_LOTE_ENVIO, TIPO, CODIGO, "
                 "COD_CADCONV, STATUS, DTSTATUS, PROTOCOLO, MENSAGEM) VALUES (:PK, :DB, :LOTE, :TIPO, 1, 'C1', "
                 ":STATUS, '2026-03-02 11:00:00', 'P-1', :MENSAGEM)");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("DB").SetInteger(db);
        q.ParamByName("LOTE").SetInteger(lote);
        q.ParamByName("TIPO").SetString(tipo);
        q.ParamByName("STATUS").SetString(status);
        if (mensagem)
            q.ParamByName("MENSAGEM").SetString(mensagem);
        else
            q.ParamByName("MENSAGEM").SetNull();
        q.ExecSQL();
    }

    void SetUp() override {
        Lote(10, 0, 1, "2026-02-01 10:00:00");
        Lote(11, 0, 2, "2026-03-01 10:00:00");
        Lote(12, 3, 3, "2026-01-01 10:00:00");
        Doc(100, 0, 10, "Convenio", "Armazenado");
        Doc(110, 0, 11, "Convenio", "Rejeitado", kJaExiste);
        Doc(111, 0, 11, "Termo de Fomento", "Manual");
        Doc(120, 3, 12, "Termo de Fomento", "Armazenado");
        con.ExecuteImmediate("INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, NUMCONV, FASE5_STATUS_ENVIO) "
                             "VALUES (1, 0, 'C1', '12/2026', 'A')");
        dm = std::make_unique<TDmMuraveFase5Manutencao>(
            con,
            [this](const std::string& chave, const std::string& acao) {
                permissoes.push_back(chave + "|" + acao);
                return permitido;
            },
            0);
    }

    std::string Status(int pk) {
        db::Query q(con);
        q.SetSQL("SELECT STATUS FROM ZMV_FASE5_LOTE_DOC WHERE PK_ZMV_FASE5_LOTE_DOC = :PK");
        q.ParamByName("PK").SetInteger(pk);
        q.Open();
        return q.FieldByName("STATUS").AsString();
    }

    static std::string Erro(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
};

}  // namespace

TEST_F(ManutencaoFase5, CarregaOLoteComNumeroEAjusteRetificado) {
    EXPECT_EQ(Erro([&] { dm->LoadLote(99); }), "Não foi encontrado o lote de envio.");
    dm->LoadLote(11);
    EXPECT_EQ(dm->qryEditLotesEnvio.FieldByName("CODIGO").AsInteger(), 2);
    EXPECT_EQ(dm->qryEditLotesEnvio.FieldByName("EMPRESA_NOME").AsString(), "Associação Esperança");
    EXPECT_EQ(db::FormatDateISO(dm->qryEditLotesEnvio.FieldByName("DTGERACAO").AsDate()),
              db::FormatDateISO(db::EncodeDate(2026, 3, 1)));
    // only the kinds the batch holds have rows: the screen shows their pages alone
    EXPECT_EQ(dm->qryEditLoteConvenio.RecordCount(), 1);
    EXPECT_EQ(dm->qryEditLoteTermoFomento.RecordCount(), 1);
    for (db::Query* q : {&dm->qryEditLoteContratoGestao, &dm->qryEditLoteTermoColaboracao, &dm->qryEditLoteTermoParceria}) {
        EXPECT_TRUE(q->IsOpen());
        EXPECT_TRUE(q->IsEmpty());
    }
    db::Query& conv = dm->qryEditLoteConvenio;
    EXPECT_EQ(conv.FieldByName("NUMCONV").AsString(), "12/2026");
    EXPECT_EQ(TDmMuraveFase5Manutencao::qryEditLoteAMBIENTEGetText(conv.FieldByName("AMBIENTE")), "1 - Homologação");
    // the Convenio was delivered by the earlier batch 10; the Termo de Fomento only by batch 12 of
    // another partition
    EXPECT_EQ(TDmMuraveFase5Manutencao::qryEditLoteRETIFICADOGetText(conv.FieldByName("RETIFICADO")), "Sim");
    EXPECT_EQ(TDmMuraveFase5Manutencao::qryEditLoteRETIFICADOGetText(dm->qryEditLoteTermoFomento.FieldByName("RETIFICADO")),
              "Não");
    // the first delivery is no rectification; an agreement that is gone has no number
    con.ExecuteImmediate("DELETE FROM CADCONV");
    dm->LoadLote(10);
    EXPECT_EQ(dm->qryEditLoteConvenio.FieldByName("RETIFICADO").AsString(), "N");
    EXPECT_EQ(dm->qryEditLoteConvenio.FieldByName("NUMCONV").AsString(), "");
    // another partition does not see the batches of partition 0
    TDmMuraveFase5Manutencao outra(con, nullptr, 3);
    EXPECT_EQ(Erro([&] { outra.LoadLote(11); }), "Não foi encontrado o lote de envio.");
    outra.LoadLote(12);
    EXPECT_EQ(outra.qryEditLoteTermoFomento.RecordCount(), 1);
    EXPECT_EQ(TDmMuraveFase5Manutencao::Instancia(), &outra);
}

// A later batch's document is a rectification only when the earlier one of the same agreement and kind
// was delivered: stored, marked by hand or validated.
TEST_F(ManutencaoFase5, RetificadoPelaSituacaoDoDocumentoAnterior) {
    Lote(13, 0, 4, "2026-03-05 10:00:00");
    Doc(130, 0, 13, "Termo de Fomento", "Gerado");
    struct Caso {
        const char* anterior;
        const char* retificado;
    };
    for (const Caso& c : {Caso{"Armazenado", "S"}, Caso{"Manual", "S"}, Caso{"Validado", "S"}, Caso{"Recebido", "N"},
                          Caso{"Rejeitado", "N"}, Caso{"Gerado", "N"}, Caso{"Invalido", "N"}}) {
        con.ExecuteImmediate(std::string("UPDATE ZMV_FASE5_LOTE_DOC SET STATUS = '") + c.anterior +
                             "' WHERE PK_ZMV_FASE5_LOTE_DOC = 111");
        dm->LoadLote(13);
        EXPECT_EQ(dm->qryEditLoteTermoFomento.FieldByName("RETIFICADO").AsString(), c.retificado) << c.anterior;
    }
}

TEST_F(ManutencaoFase5, MarcacaoManual) {
    dm->LoadLote(11);
    permitido = false;
    dm->MarcarEnvioManual(110);
    ASSERT_EQ(permissoes.size(), 1u);
    EXPECT_EQ(permissoes[0], "MURAVE_F5_MANUAL|marcar documentos como enviados manualmente");
    EXPECT_EQ(apresentador.Quantidade(), 0u);
    EXPECT_EQ(Status(110), "Rejeitado");

    permitido = true;
    apresentador.Responde(ui::ResultadoModal::Nao);
    dm->MarcarEnvioManual(110);
    ASSERT_EQ(apresentador.Quantidade(), 1u);
    const std::string pergunta = apresentador.Ultimo().texto;
    EXPECT_EQ(pergunta.rfind("ATENÇÃO: Marcar este documento como \"enviado manualmente", 0), 0u);
    EXPECT_NE(pergunta.find("para \"já armazenado no MURAVE\". Nenhum dado"), std::string::npos);
    EXPECT_TRUE(pergunta.ends_with("usuário declarante.\r\n\r\nDeseja prosseguir mesmo assim?"));
    EXPECT_EQ(Status(110), "Rejeitado");

    apresentador.Responde(ui::ResultadoModal::Sim);
    dm->MarcarEnvioManual(110);
    EXPECT_EQ(Status(110), "Manual");
    EXPECT_EQ(dm->qryEditLoteConvenio.FieldByName("STATUS").AsString(), "Manual");
    // the agreement's letter waits for the next batch saving
    db::Query c(con);
    c.SetSQL("SELECT FASE5_STATUS_ENVIO FROM CADCONV WHERE PK_CADCONV = 1");
    c.Open();
    EXPECT_EQ(c.FieldByName("FASE5_STATUS_ENVIO").AsString(), "A");

    // changed by someone else after the query: nothing is written and the screen shows the new status
    con.ExecuteImmediate("UPDATE ZMV_FASE5_LOTE_DOC SET STATUS = 'Rejeitado' WHERE PK_ZMV_FASE5_LOTE_DOC = 111");
    apresentador.Responde(ui::ResultadoModal::Sim);
    EXPECT_EQ(Erro([&] { dm->MarcarEnvioManual(111); }),
              "O documento mudou de situação desde a consulta. Pesquise de novo e repita.");
    EXPECT_EQ(Status(111), "Rejeitado");
    EXPECT_EQ(dm->qryEditLoteTermoFomento.FieldByName("STATUS").AsString(), "Rejeitado");
}

// The batch list's history marks a document of a batch the module has not opened, with the status the
// history shows: marked while it still holds, refused once it changed.
TEST_F(ManutencaoFase5, MarcacaoManualComStatusDaTela) {
    permitido = true;
    apresentador.Responde(ui::ResultadoModal::Sim);
    EXPECT_EQ(Erro([&] { dm->MarcarEnvioManual(110, db::Value(std::string("Gerado"))); }),
              "O documento mudou de situação desde a consulta. Pesquise de novo e repita.");
    EXPECT_EQ(Status(110), "Rejeitado");
    apresentador.Responde(ui::ResultadoModal::Sim);
    dm->MarcarEnvioManual(110, db::Value(std::string("Rejeitado")));
    EXPECT_EQ(Status(110), "Manual");
}

// A send or a consult of the Fase 5 service reopens the open document queries.
TEST_F(ManutencaoFase5, AvisoDeLotesAlteradosReabreOsDocumentos) {
    dm->LoadLote(11);
    con.ExecuteImmediate("UPDATE ZMV_FASE5_LOTE_DOC SET STATUS = 'Armazenado' WHERE PK_ZMV_FASE5_LOTE_DOC = 110");
    NotificaLotesAlterados(FaseEnvio::Fase4);
    EXPECT_EQ(dm->qryEditLoteConvenio.FieldByName("STATUS").AsString(), "Rejeitado");
    NotificaLotesAlterados(FaseEnvio::Fase5);
    EXPECT_EQ(dm->qryEditLoteConvenio.FieldByName("STATUS").AsString(), "Armazenado");
    dm.reset();
    NotificaLotesAlterados(FaseEnvio::Fase5);
    EXPECT_EQ(TDmMuraveFase5Manutencao::Instancia(), nullptr);
}

TEST(OfertaMarcacaoManual, MensagemEStatus) {
    struct Caso {
        const char* mensagem;
        const char* status;
        bool oferece;
    };
    const Caso casos[] = {
        {kJaExiste, "Rejeitado", true},
        {"já existe uma prestação de contas", "Rejeitado", true},
        {"JA EXISTE UMA PRESTACAO DE CONTAS", "Rejeitado", true},
        // the capitals with accents are lower-cased before the accents go
        {"JÁ EXISTE UMA PRESTAÇÃO DE CONTAS", "Rejeitado", true},
        // only "á", "ç" and "ã" are read without accent
        {"já existe uma prestaçâo de contas", "Rejeitado", false},
        {"já existe uma prestação  de contas", "Rejeitado", false},
        {"já existe uma prestação de contas", "rejeitado", false},
        {"já existe uma prestação de contas", "Rejeitado ", false},
        {"já existe uma prestação de contas", "Invalido", false},
        {"", "Rejeitado", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(OfereceMarcacaoManual(c.mensagem, c.status), c.oferece) << c.mensagem << " / " << c.status;
}
