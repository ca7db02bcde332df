// The record selection's data module on the procurement fixture and its selection rows: which bids are
// candidates, their deadlines (thresholds, working days, holidays, the UFESP value and its failed read), the
// marks and their limit, the manual send with its table-wide batch, the unlocking questions and resets, and the
// searches over the loaded rows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "DataModules/tdm/BaseDados.h"

#include "bids/InstalacaoLicitacoes.h"
#include "bids/uDm_SelecaoLicit.h"
#include "platform/os/Ambiente.h"
#include "platform/os/ErroConversao.h"

using namespace qvor;
using namespace qvor::bids;

namespace {

// Reads the script as raw bytes, so line endings and accented text reach the database unchanged.
// An unopened file raises nothing here: the function then returns empty text, and the trouble
// shows only later, as missing rows.
std::string FixtureSelecao() {
    std::ifstream in(std::filesystem::path(QVOR_TESTS_DIR) / "bids" / "fixtures" / "selecao_licitacoes.sql",
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fixed clock, so that dates written by the module can be compared literally. Both methods must
// stay on the same day, which is why Agora is derived from Hoje; changing the day also changes the
// 2026-09-04 expected by the manual send test.
class Relogio final : public os::IRelogio {
public:
    std::chrono::system_clock::time_point Agora() const override { return std::chrono::sys_days{Hoje()}; }
    std::chrono::year_month_day Hoje() const override { return std::chrono::year{2026} / 9 / 4; }
};

class SelecaoLicit : public ::testing::Test {
protected:
    // Also called directly by a test that needs a fresh installation for each of its cases, so it
    // must work more than once on the same object. The two UFESP rows give the value for 2018 and
    // 2019; the threshold figures in the tests depend on them.
    void SetUp() override {
        inst = std::make_unique<test::InstalacaoLicitacoes>(std::vector<std::string>{FixtureSelecao()});
        inst->inst->Chart().ExecuteImmediate("INSERT INTO INDICE (INDICE, ANO, VALOR) VALUES ('UFESP', 2018, 25.70)");
        inst->inst->Chart().ExecuteImmediate("INSERT INTO INDICE (INDICE, ANO, VALOR) VALUES ('UFESP', 2019, 26.53)");
    }
    // Builds the module on first use, not in SetUp, so a test can alter tables before the first
    // load. InicializaCds already loads the list with the sent bids left out; a test that changes
    // data after that has to reload, usually through Vai.
    TdmSelecaoLicit& Sel() {
        if (!sel) {
            sel = std::make_unique<TdmSelecaoLicit>(inst->DM(), &relogio);
            sel->_empresa = "1";
            sel->InicializaCds(true, false, false, false, false, false, false, false);
        }
        return *sel;
    }
    // The bid of a CADLICITACAO key made current (the filter opened to every row of the entity).
    void Vai(int pk) {
        // Opening the filter matters because the default one hides the sent bids, and Locate finds
        // only loaded rows. The ASSERT leaves this helper alone, not the calling test, so after a
        // failed search the test goes on with the wrong current row.
        FiltroLicitacao f;
        f.licitacaonaoenviada = kTodos;
        Sel().Pesquisa_licitacao(f);
        ASSERT_TRUE(Sel().CdsLic.Locate("PK_CADLICITACAO", db::Value(std::int64_t{pk}))) << pk;
    }
    // Collects keys regardless of the order of the rows. The walk leaves the dataset at its end,
    // so a test that acts on the current bid afterwards must position it again with Vai.
    std::set<int> Visiveis() {
        std::set<int> r;
        auto& ds = Sel().CdsLic;
        for (ds.First(); !ds.Eof(); ds.Next()) r.insert(ds.FieldByName("PK_CADLICITACAO").AsInteger());
        return r;
    }
    std::string Campo(const std::string& sql) { return inst->Valor(sql); }

    Relogio relogio;
    std::unique_ptr<test::InstalacaoLicitacoes> inst;
    // Declared last so that it is destroyed first: the module keeps working with the clock and
    // with the data module of the installation, and both must outlive it.
    std::unique_ptr<TdmSelecaoLicit> sel;
};

TEST_F(SelecaoLicit, ListaSoAsLicitacoesCandidatasDaEntidadeENaoEnviadas) {
    // open situations, no court code and sales of assets never; entity 2 and the other partition neither;
    // the sent bids only under "ENVIADOS"
    EXPECT_EQ(Visiveis(), (std::set<int>{101, 102, 103, 104, 109, 116}));
    FiltroLicitacao f;
    f.licitacaonaoenviada = kTodos;
    Sel().Pesquisa_licitacao(f);
    EXPECT_EQ(Visiveis(), (std::set<int>{101, 102, 103, 104, 105, 109, 112, 113, 114, 115, 116}));
    // the marked rows of the entity count, not the rows shown
    EXPECT_EQ(Sel().vContLic, 1);
    EXPECT_TRUE(Sel().MsgErro.empty()) << Sel().MsgErro;
}

// The cases sit on the edges of the rules. 250 x 26.53 is 6632.50, so 101 misses the threshold by
// one cent while 102 meets it exactly, which shows that the comparison is inclusive. For 102,
// Friday 10/05/2019 is not counted: 13 to 17/05 are days one to five and 20 to 24/05 days six to
// ten.
TEST_F(SelecaoLicit, PrazosPorLimiteDataEUFESP) {
    struct Caso {
        int pk;
        const char* texto;
    } casos[] = {
        {101, "SEM PREVISÃO"},  // 6632.49 < 250 x 26.53
        {102, "24/05/2019"},    // 6632.50: the tenth working day after 10/05/2019 (the earlier of the two dates)
        {103, "SEM PREVISÃO"},  // 01/03/2017: before every threshold
        {104, "19/04/2017"},    // 05/04/2017 with exactly 40000
        {105, "JÁ ENVIADA"},
        {109, "09/03/2020"},    // revoked: five working days after the last publication
        {116, "17/06/2019"},    // a ratified dispensation counts from its publication
    };
    for (const Caso& c : casos) {
        Vai(c.pk);
        EXPECT_EQ(Sel().CdsLic.FieldByName("DTPREVISAO_ENVIO").AsString(), c.texto) << c.pk;
    }
    Vai(101);
    EXPECT_TRUE(Sel().CdsLic.FieldByName("DTPREVISAO_AUX").IsNull());  // no deadline is no date at all
}

// A revoked bid has a deadline only from a reference date of 08/08/2016 on: its last publication, else the
// closing date when it has none.
TEST_F(SelecaoLicit, LicitacaoRevogadaTemPrazoDesde08082016) {
    struct Caso {
        const char* mudanca;
        const char* texto;
    } casos[] = {
        {"UPDATE PUBLICLIC SET DTPUB = '2016-08-08' WHERE FK_CADLIC = 109", "15/08/2016"},
        {"UPDATE PUBLICLIC SET DTPUB = '2016-08-07' WHERE FK_CADLIC = 109", "SEM PREVISÃO"},
        {"DELETE FROM PUBLICLIC WHERE FK_CADLIC = 109", "17/01/2020"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mudanca);
        // The order matters: the module goes before SetUp replaces the installation it was built
        // on. The fresh database keeps the change of one case out of the next.
        sel.reset();
        SetUp();
        inst->Executa(c.mudanca);
        Vai(109);
        EXPECT_EQ(Sel().CdsLic.FieldByName("DTPREVISAO_ENVIO").AsString(), c.texto);
    }
}

// A holiday in the middle of the count is ignored; only a count that ends on one moves forward.
// From Friday 10/05/2019, 23/05 is the ninth working day and the tenth stays 24/05. Had it been
// skipped, the answer would be 27/05.
TEST_F(SelecaoLicit, FeriadoSoContaNoUltimoDia) {
    auto& i = *inst;
    i.inst->Fiscal().ExecuteImmediate("INSERT INTO FERIADO (PK_FERIADO, DB, DIA, MES, ANO) VALUES (1, 0, '23', '05', '2019')");
    TdmSelecaoLicit& s = Sel();
    const db::TDateTime base = db::EncodeDate(2019, 5, 10);
    EXPECT_EQ(db::FormatDateBR(s.SomaDiasUteis(10, true, false, base)), "24/05/2019");  // the ninth day changes nothing

    // The module is dropped so that the next Sel() starts with the new holidays already in the
    // table.
    sel.reset();
    i.Executa("INSERT INTO FERIADO (PK_FERIADO, DB, DIA, MES, ANO) VALUES (2, 0, '24', '05', '2019')");
    i.Executa("INSERT INTO FERIADO (PK_FERIADO, DB, DIA, MES, ANO) VALUES (3, 0, '27', '05', 'NACI')");
    i.Executa("INSERT INTO FERIADO (PK_FERIADO, DB, DIA, MES, ANO) VALUES (4, 1, '28', '05', 'NACI')");
    // Friday 24/05 a holiday, Monday 27/05 a holiday of every year; the other partition's holiday does not count
    EXPECT_EQ(db::FormatDateBR(Sel().SomaDiasUteis(10, true, false, base)), "28/05/2019");
    Vai(102);
    EXPECT_EQ(Sel().CdsLic.FieldByName("DTPREVISAO_ENVIO").AsString(), "28/05/2019");
    // A count of -1 moves nothing: the base date comes back as it was.
    EXPECT_EQ(db::FormatDateBR(Sel().SomaDiasUteis(-1, true, false, base)), "10/05/2019");
}

TEST_F(SelecaoLicit, LeituraDaUFESPFalhaComAviso) {
    // The table has to go before the first Vai, while no module exists yet, so that the read of
    // the value fails during loading. The load itself still completes, and the failure is told
    // through MsgErro and TemUFESP.
    inst->inst->Chart().ExecuteImmediate("DROP TABLE INDICE");
    Vai(101);
    EXPECT_FALSE(Sel().MsgErro.empty());
    EXPECT_FALSE(Sel().TemUFESP());
    // from 08/04/2019 every value but 0 then reaches the threshold
    EXPECT_EQ(Sel().CdsLic.FieldByName("DTPREVISAO_ENVIO").AsString(), "24/05/2019");
}

// A year with its own row uses it; 2025 has none and takes the row of 2019, the latest year there
// is. Comparing two-decimal text keeps binary rounding out of the check.
TEST_F(SelecaoLicit, UFESPDoAnoOuDoUltimoAno) {
    TdmSelecaoLicit& s = Sel();
    EXPECT_EQ(s.ValorUFESP(2018).ToString(2), "25.70");
    EXPECT_EQ(s.ValorUFESP(2019).ToString(2), "26.53");
    EXPECT_EQ(s.ValorUFESP(2025).ToString(2), "26.53");
}

// A mark is written in two tables, ENVIOU_TCE of CADLICITACAO and ENVIOTCE of CADLIC, and the two
// must stay equal. The cycle is empty, X, N: unmarking writes N and does not restore the empty
// value. The call returns true also when it has nothing to do, so true does not mean that a row
// changed.
TEST_F(SelecaoLicit, MarcaEDesmarcaNaMesmaTransacaoDoCadastro) {
    Vai(101);
    EXPECT_TRUE(Sel().AtualizaStatusLicitacao("PROCLIC"));  // another column changes nothing
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE PK_CADLICITACAO = 101"), "");
    EXPECT_TRUE(Sel().AtualizaStatusLicitacao("ENVIOU_TCE"));
    EXPECT_EQ(Sel().vContLic, 2);
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || CADLIC FROM CADLICITACAO WHERE PK_CADLICITACAO = 101"), "XS");
    EXPECT_EQ(Campo("SELECT ENVIOTCE FROM CADLIC WHERE PK_CADLIC = 101"), "X");
    EXPECT_TRUE(Sel().AtualizaStatusLicitacao("ENVIOU_TCE"));
    EXPECT_EQ(Sel().vContLic, 1);
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE PK_CADLICITACAO = 101"), "N");
    EXPECT_EQ(Campo("SELECT ENVIOTCE FROM CADLIC WHERE PK_CADLIC = 101"), "N");
    // a sent bid is not toggled by a click
    Vai(105);
    EXPECT_TRUE(Sel().AtualizaStatusLicitacao("ENVIOU_TCE"));
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE PK_CADLICITACAO = 105"), "S");
}

TEST_F(SelecaoLicit, LimiteDeCinquentaMarcas) {
    Vai(101);
    // The counter is set by hand instead of marking fifty rows. It survives the reloads done by
    // Vai below: 50 falls to 49 when 104 is unmarked and returns to 50 when 101 is marked.
    Sel().vContLic = kLimiteSelecao;
    // The refusal comes before any write, so the column is still empty afterwards.
    EXPECT_FALSE(Sel().AtualizaStatusLicitacao("ENVIOU_TCE"));
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE PK_CADLICITACAO = 101"), "");
    EXPECT_EQ(MensagemLimiteSelecao(), "Número de registros selecionados não pode passar de: 50.");
    // unmarking one allows one more
    Vai(104);
    EXPECT_TRUE(Sel().AtualizaStatusLicitacao("ENVIOU_TCE"));
    Vai(101);
    EXPECT_TRUE(Sel().AtualizaStatusLicitacao("ENVIOU_TCE"));
    EXPECT_EQ(Sel().vContLic, kLimiteSelecao);
}

// Batches 113 to 115 carry 60, so the next number is 61. The numbers are stored as text in
// CADLICITACAO and must be compared as numbers: as text "9" sorts above "60", and the next batch
// would come out as 10. The date is the one of the test's fixed clock.
TEST_F(SelecaoLicit, EnviadaAMaoTomaOLoteSeguinteDeTodaATabela) {
    Vai(101);
    ASSERT_TRUE(Sel().BloqueiaLicitacao()) << Sel().MsgErro;
    // 41 in the other partition is the highest (the text "9" of this partition counts as 9, not above 41)
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || '|' || LOTEENVIO_TCE || '|' || DTENVIO_TCE || '|' || CADLIC FROM CADLICITACAO "
                    "WHERE PK_CADLICITACAO = 101"),
              "S|61|2026-09-04|S");
    EXPECT_EQ(Campo("SELECT ENVIOTCE || '|' || LOTEENVIO_TCE || '|' || DTENVIO_TCE FROM CADLIC WHERE PK_CADLIC = 101"),
              "S|61|2026-09-04");
    Vai(101);
    EXPECT_EQ(Sel().CdsLic.FieldByName("DTPREVISAO_ENVIO").AsString(), "JÁ ENVIADA");  // reloaded
    // A second send of the same bid is refused instead of taking another batch number.
    EXPECT_FALSE(Sel().BloqueiaLicitacao());
    EXPECT_EQ(Sel().MsgErro, "Licitação já Enviada ao TCE!!!");
}

TEST_F(SelecaoLicit, EnviadaAMaoComOMaiorLoteNoutraParticao) {
    // Rows without a batch are left alone, because a comparison with NULL is not true. The current
    // partition keeps only 9, so a search limited to it would give 10; the expected 42 follows
    // from the 41 of the other partition.
    inst->Executa("UPDATE CADLICITACAO SET LOTEENVIO_TCE = NULL, ENVIOU_TCE = NULL WHERE DB = 0 AND LOTEENVIO_TCE <> '9'");
    Vai(102);
    ASSERT_TRUE(Sel().BloqueiaLicitacao()) << Sel().MsgErro;
    EXPECT_EQ(Campo("SELECT LOTEENVIO_TCE FROM CADLICITACAO WHERE PK_CADLICITACAO = 102"), "42");
    EXPECT_EQ(Campo("SELECT LOTEENVIO_TCE FROM CADLIC WHERE PK_CADLIC = 102"), "42");
}

TEST_F(SelecaoLicit, DuasEstacoesAoMesmoTempoNuncaTomamOMesmoLote) {
    // Positions the first module, and thereby creates it, before the threads start. Sel() builds
    // on demand without a lock, so inside the thread it must only return the existing object.
    Vai(101);
    // The second station has its own data module, so the two sends do not share one. It keeps the
    // default list, where 102 is present because it is not yet sent.
    datamodules::TDM outroDm;
    TdmSelecaoLicit outra(outroDm, &relogio);
    outra._empresa = "1";
    outra.InicializaCds(true, false, false, false, false, false, false, false);
    ASSERT_TRUE(outra.CdsLic.Locate("PK_CADLICITACAO", db::Value(std::int64_t{102})));
    bool ok1 = false, ok2 = false;
    std::thread a([&] { ok1 = Sel().BloqueiaLicitacao(); });
    std::thread b([&] { ok2 = outra.BloqueiaLicitacao(); });
    // Both threads are joined before the flags, messages and rows are read. The checks stay
    // outside the threads for the same reason.
    a.join();
    b.join();
    EXPECT_TRUE(ok1) << Sel().MsgErro;
    EXPECT_TRUE(ok2) << outra.MsgErro;
    // Either station may win, so the test does not say which bid gets 61. Sorting inside the
    // subquery gives "61,62" in both cases; a shared number would show as "61,61".
    EXPECT_EQ(Campo("SELECT LIST(LOTEENVIO_TCE, ',') FROM (SELECT LOTEENVIO_TCE FROM CADLICITACAO "
                    "WHERE PK_CADLICITACAO IN (101, 102) ORDER BY LOTEENVIO_TCE)"),
              "61,62");
}

// The trigger rejects the change to S on CADLICITACAO, which makes the send fail inside the
// database. The grant lets the module's connection raise the exception whichever user it runs
// under.
TEST_F(SelecaoLicit, FalhaAoEnviarAMaoVoltaAtrasComMensagem) {
    inst->Executa("CREATE EXCEPTION E_TESTE 'recusado'");
    inst->Executa("GRANT USAGE ON EXCEPTION E_TESTE TO PUBLIC");
    inst->Executa("CREATE TRIGGER CADLICITACAO_TESTE FOR CADLICITACAO BEFORE UPDATE AS BEGIN "
                  "IF (NEW.ENVIOU_TCE = 'S') THEN EXCEPTION E_TESTE; END");
    Vai(101);
    EXPECT_FALSE(Sel().BloqueiaLicitacao());
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with "Erro:".
    EXPECT_EQ(Sel().MsgErro.rfind("Erro:", 0), 0u);
    EXPECT_NE(Sel().MsgErro.find("recusado"), std::string::npos) << Sel().MsgErro;
    EXPECT_NE(Sel().MsgErro.find("\r\rOperação Cancelada!"), std::string::npos) << Sel().MsgErro;
    // the register's update of the same transaction is gone too
    EXPECT_EQ(Campo("SELECT COALESCE(ENVIOTCE, '') || LOTEENVIO_TCE FROM CADLIC WHERE PK_CADLIC = 101"), "");
}

// Two separate refusals: 101 was never sent, and 112 was sent but has adjustments that were sent
// as well. In both the method returns false with its reason in MsgErro, and 112 keeps its S.
TEST_F(SelecaoLicit, DesbloqueioRecusado) {
    Vai(101);
    EXPECT_FALSE(Sel().DesbloqueiaLicitacao());
    EXPECT_EQ(Sel().MsgErro, "Licitação não Enviada ao TCE!!!");
    Vai(112);
    EXPECT_FALSE(Sel().DesbloqueiaLicitacao());
    EXPECT_EQ(Sel().MsgErro, "Desbloqueio não permitido!!!\rExistem Ajustes - Contrato/Empenho enviados ao TCE!!!");
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE PK_CADLICITACAO = 112"), "S");
}

// The batch question is asked only when other bids share the number. 105 is alone in its batch, so
// it is released at once, with no dialog.
TEST_F(SelecaoLicit, DesbloqueioSozinhoNoLoteSemPergunta) {
    Vai(105);
    inst->dialogos.Limpa();
    ASSERT_TRUE(Sel().DesbloqueiaLicitacao()) << Sel().MsgErro;
    EXPECT_EQ(inst->dialogos.Quantidade(), 0u);
    // Unlocking sets the mark and the batch to NULL, unlike unmarking, which writes N. COALESCE
    // makes the NULLs visible: "-", "-" and the S of CADLIC give "--S", and in the register "-"
    // and -1 give "--1".
    EXPECT_EQ(Campo("SELECT COALESCE(ENVIOU_TCE, '-') || COALESCE(LOTEENVIO_TCE, '-') || CADLIC FROM CADLICITACAO "
                    "WHERE PK_CADLICITACAO = 105"),
              "--S");
    EXPECT_EQ(Campo("SELECT COALESCE(ENVIOTCE, '-') || COALESCE(LOTEENVIO_TCE, -1) FROM CADLIC WHERE PK_CADLIC = 105"), "--1");
    EXPECT_TRUE(Visiveis().count(105));  // reloaded among the rows not yet sent
}

TEST_F(SelecaoLicit, DesbloqueioDoLote) {
    const std::string pergunta = "Deseja desbloquear os \"3\" processos licitatórios do Lote de Geração Número \"60\"?";
    const char* enviadas = "SELECT COUNT(*) FROM CADLICITACAO WHERE ENVIOU_TCE = 'S' AND LOTEENVIO_TCE = '60'";
    // No, then No: nothing changes, true
    Vai(114);
    inst->dialogos.Limpa();
    // Answers are queued in the order of the questions: first the whole batch, then, after a No,
    // the selected bid alone. Refusing both is a normal outcome, so the method returns true and
    // all three bids stay sent.
    inst->dialogos.Responde(ui::ResultadoModal::Nao).Responde(ui::ResultadoModal::Nao);
    EXPECT_TRUE(Sel().DesbloqueiaLicitacao());
    auto pedidos = inst->dialogos.Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].texto, pergunta);
    EXPECT_EQ(pedidos[0].padrao, ui::Botao::Nao);
    EXPECT_EQ(pedidos[1].texto, "Deseja desbloquear apenas o processo licitatório \"000114/24\" selecionado?");
    EXPECT_EQ(Campo(enviadas), "3");
    // No, then Yes: the selected one alone
    inst->dialogos.Responde(ui::ResultadoModal::Nao).Responde(ui::ResultadoModal::Sim);
    EXPECT_TRUE(Sel().DesbloqueiaLicitacao());
    EXPECT_EQ(Campo(enviadas), "2");
    EXPECT_EQ(Campo("SELECT COALESCE(ENVIOTCE, '-') FROM CADLIC WHERE PK_CADLIC = 114"), "-");
    // Yes: the rest of the batch and their registers
    Vai(113);
    // One answer is enough here, because a Yes to the batch skips the second question.
    inst->dialogos.Responde(ui::ResultadoModal::Sim);
    EXPECT_TRUE(Sel().DesbloqueiaLicitacao()) << Sel().MsgErro;
    EXPECT_EQ(Campo(enviadas), "0");
    // AND binds tighter than OR: the query counts registers that still hold batch 60, plus 113 or
    // 115 if still marked S.
    EXPECT_EQ(Campo("SELECT COUNT(*) FROM CADLIC WHERE LOTEENVIO_TCE = 60 OR ENVIOTCE = 'S' AND PK_CADLIC IN (113, 115)"), "0");
    EXPECT_EQ(Campo("SELECT COUNT(*) FROM CADLICITACAO WHERE ENVIOU_TCE = 'S'"), "3");  // 105, 111 and 112 untouched
}

// A batch number of the current partition: a bid of another partition that carries the same number is neither
// counted nor taken back, and neither is its register.
TEST_F(SelecaoLicit, DesbloqueioDoLoteSoDaParticaoAtual) {
    // 111 belongs to the other partition, and now four rows carry 60. The question must still say
    // 3, and after the Yes only 111 may keep the number, in both tables.
    inst->Executa("UPDATE CADLICITACAO SET LOTEENVIO_TCE = '60' WHERE PK_CADLICITACAO = 111");
    inst->Executa("UPDATE CADLIC SET LOTEENVIO_TCE = 60 WHERE PK_CADLIC = 111");
    Vai(113);
    inst->dialogos.Limpa();
    inst->dialogos.Responde(ui::ResultadoModal::Sim);
    ASSERT_TRUE(Sel().DesbloqueiaLicitacao()) << Sel().MsgErro;
    ASSERT_EQ(inst->dialogos.Quantidade(), 1u);
    EXPECT_EQ(inst->dialogos.Pedidos()[0].texto,
              "Deseja desbloquear os \"3\" processos licitatórios do Lote de Geração Número \"60\"?");
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || LOTEENVIO_TCE FROM CADLICITACAO WHERE PK_CADLICITACAO = 111"), "S60");
    EXPECT_EQ(Campo("SELECT ENVIOTCE || LOTEENVIO_TCE FROM CADLIC WHERE PK_CADLIC = 111"), "S60");
    EXPECT_EQ(Campo("SELECT COUNT(*) FROM CADLICITACAO WHERE LOTEENVIO_TCE = '60'"), "1");
}

// A batch is released whole or not at all. 113 has no obstacle of its own, but 112, moved into the
// batch, has sent adjustments, so the Yes is refused, the message names process 000112/24, and all
// four bids stay sent.
TEST_F(SelecaoLicit, DesbloqueioDoLoteRecusadoPorAjusteDeOutraLicitacao) {
    inst->Executa("UPDATE CADLICITACAO SET LOTEENVIO_TCE = '60' WHERE PK_CADLICITACAO = 112");
    Vai(113);
    inst->dialogos.Responde(ui::ResultadoModal::Sim);
    EXPECT_FALSE(Sel().DesbloqueiaLicitacao());
    EXPECT_EQ(Sel().MsgErro, "Processo Licitatório: 000112/24\rDesbloqueio não permitido!!!\r"
                             "Existem Ajustes - Contrato/Empenho enviados ao TCE!!!");
    EXPECT_EQ(Campo("SELECT COUNT(*) FROM CADLICITACAO WHERE ENVIOU_TCE = 'S' AND LOTEENVIO_TCE = '60'"), "4");
}

// Each case adjusts a filter with default values, so the expected set without further conditions
// is the six bids not yet sent. Unknown choices differ by field: in licitacaonaoenviada they open
// the list to the sent bids as well, while in Situacao they add no condition. Situacao is trimmed,
// but its case must match.
TEST_F(SelecaoLicit, Pesquisas) {
    struct Caso {
        const char* nome;
        std::function<void(FiltroLicitacao&)> ajusta;
        std::set<int> esperado;
    } casos[] = {
        {"TODOS", [](FiltroLicitacao& f) { f.licitacaonaoenviada = kTodos; },
         {101, 102, 103, 104, 105, 109, 112, 113, 114, 115, 116}},
        {"ENVIADOS", [](FiltroLicitacao& f) { f.licitacaonaoenviada = kEnviados; }, {105, 112, 113, 114, 115}},
        {"escolha fora da lista: ainda a entidade", [](FiltroLicitacao& f) { f.licitacaonaoenviada = "QUALQUER"; },
         {101, 102, 103, 104, 105, 109, 112, 113, 114, 115, 116}},
        {"valor cotado com as duas pontas",
         [](FiltroLicitacao& f) {
             f.ValorCotDe = 1000.50;
             f.ValorCotAte = 2000.75;
         },
         {101, 102}},
        {"valor 0 sem condição", [](FiltroLicitacao& f) { f.ValorCotDe = 0; }, {101, 102, 103, 104, 109, 116}},
        {"ano", [](FiltroLicitacao& f) { f.Ano = "2017"; }, {103, 104}},
        {"REVOGADA", [](FiltroLicitacao& f) { f.Situacao = "REVOGADA"; }, {109}},
        {"situação fora da lista", [](FiltroLicitacao& f) { f.Situacao = "OUTRA"; }, {101, 102, 103, 104, 109, 116}},
        {"situação em minúsculas está fora da lista", [](FiltroLicitacao& f) { f.Situacao = " revogada "; },
         {101, 102, 103, 104, 109, 116}},
        {"situação aparada", [](FiltroLicitacao& f) { f.Situacao = " REVOGADA "; }, {109}},
        {"ABERTA nunca", [](FiltroLicitacao& f) { f.Situacao = "ABERTA"; }, {}},
        {"processo com a máscara vazia", [](FiltroLicitacao& f) { f.Licitacao = "      /  "; },
         {101, 102, 103, 104, 109, 116}},
        {"processo", [](FiltroLicitacao& f) { f.Licitacao = "000103/17"; }, {103}},
        {"datas vazias", [](FiltroLicitacao& f) { f.DtEnvioDe = "  /  /    "; f.DtPrevisaoEnvioAte = "  /  /    "; },
         {101, 102, 103, 104, 109, 116}},
        {"previsão até", [](FiltroLicitacao& f) { f.DtPrevisaoEnvioAte = "31/12/2019"; }, {102, 104, 116}},
        {"objeto em qualquer caixa", [](FiltroLicitacao& f) { f.Desc = "PAPEL"; }, {101}},
        {"aspas são texto", [](FiltroLicitacao& f) { f.Desc = "' or '1'='1"; }, {}},
        {"registro de preço", [](FiltroLicitacao& f) { f.CkRegPrecoChecked = true; }, {101}},
        {"lote", [](FiltroLicitacao& f) { f.licitacaonaoenviada = kTodos; f.LoteEnvioTCE = "60"; }, {113, 114, 115}},
        {"data de envio", [](FiltroLicitacao& f) { f.licitacaonaoenviada = kTodos; f.DtEnvioDe = "01/03/2024"; f.DtEnvioAte = "01/03/2024"; },
         {105, 112, 113, 114, 115}},
    };
    Sel();
    for (const Caso& c : casos) {
        FiltroLicitacao f;
        c.ajusta(f);
        Sel().Pesquisa_licitacao(f);
        EXPECT_EQ(Visiveis(), c.esperado) << c.nome;
    }
}

// Any case takes the accented capitals too: the typed text and the column both lowered.
TEST_F(SelecaoLicit, QualquerCaixaComAcentos) {
    inst->Executa("UPDATE CADLIC SET DISCR = 'AQUISIÇÃO DE PAPÉIS' WHERE PK_CADLIC = 102");
    // The last text starts and ends inside words, so the match is on any part of the description,
    // not on its beginning.
    for (const char* digitado : {"aquisição de papéis", "Aquisição", "ÇÃO DE PAPÉ"}) {
        FiltroLicitacao f;
        f.Desc = digitado;
        Sel().Pesquisa_licitacao(f);
        EXPECT_EQ(Visiveis(), (std::set<int>{102})) << digitado;
    }
}

// Each check box of the bid panel keeps the bids with "S" in its own column.
TEST_F(SelecaoLicit, CadaMarcaDaLicitacaoNaSuaColuna) {
    inst->Executa("UPDATE CADLIC SET CHAMADAPUB = 'S' WHERE PK_CADLIC = 102");
    inst->Executa("UPDATE CADLIC SET CARONA = 'S' WHERE PK_CADLIC = 103");
    const std::pair<std::function<void(FiltroLicitacao&)>, std::set<int>> casos[] = {
        {[](FiltroLicitacao& f) { f.CkChamamentoChecked = true; }, {102}},
        {[](FiltroLicitacao& f) { f.CkCaronaChecked = true; }, {103}},
    };
    for (const auto& [ajusta, esperado] : casos) {
        FiltroLicitacao f;
        ajusta(f);
        Sel().Pesquisa_licitacao(f);
        EXPECT_EQ(Visiveis(), esperado) << f.CkChamamentoChecked << f.CkCaronaChecked;
    }
}

// The dates must be converted before the current filter is touched. 31/02/2024 does not exist and
// raises ErroConversao; the list then still shows 103 and 104 of the 2017 search. The second
// filter has no year, so applying it even in part would bring other bids in.
TEST_F(SelecaoLicit, DataIlegivelNaoMudaOFiltro) {
    FiltroLicitacao f;
    f.Ano = "2017";
    Sel().Pesquisa_licitacao(f);
    FiltroLicitacao ruim;
    ruim.DtEnvioDe = "31/02/2024";
    EXPECT_THROW(Sel().Pesquisa_licitacao(ruim), os::ErroConversao);
    EXPECT_EQ(Visiveis(), (std::set<int>{103, 104}));
}

}  // namespace
