// The record selection's seven other kinds on the contract, execution and payment fixture: which records are
// candidates with their deadlines, the adjustments' checks, the marks, the manual sends with their batches and
// companion rows, the unlocking refusals, questions and resets (a batch touching only its kind's rows) and the
// searches over the loaded rows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "DataModules/tdm/BaseDados.h"

#include "bids/InstalacaoLicitacoes.h"
#include "bids/uDm_SelecaoLicit.h"
#include "platform/os/Ambiente.h"
#include "platform/os/ErroConversao.h"

using namespace qvor;
using namespace qvor::bids;

namespace {

// Reads the whole file in binary mode, so line endings and accented bytes reach the SQL script
// untouched. A file that can't be opened gives an empty string here, without an exception.
std::string Fixture(const char* nome) {
    std::ifstream in(std::filesystem::path(QVOR_TESTS_DIR) / "bids" / "fixtures" / nome, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A clock stopped at 4 September 2026. The manual sends take their date from it, which is why a
// payment sent by hand is expected to carry 2026-09-04 whatever day the tests run.
class Relogio final : public os::IRelogio {
public:
    // Built from Hoje() so the two answers can't disagree; sys_days gives midnight of that day.
    std::chrono::system_clock::time_point Agora() const override { return std::chrono::sys_days{Hoje()}; }
    std::chrono::year_month_day Hoje() const override { return std::chrono::year{2026} / 9 / 4; }
};

class SelecaoCadastros : public ::testing::Test {
protected:
    // Replaces the installation with a fresh one on both scripts. Besides the framework, the tests
    // that loop over cases call it directly to undo the previous case; they reset `sel` first,
    // because it was built on the data module of the installation being replaced.
    void SetUp() override {
        inst = std::make_unique<test::InstalacaoLicitacoes>(
            std::vector<std::string>{Fixture("selecao_licitacoes.sql"), Fixture("selecao_cadastros.sql")});
    }
    // Builds the selection on first use and keeps it until `sel.reset()`. A test can therefore
    // change the database first and have the module start from the changed rows.
    TdmSelecaoLicit& Sel() {
        if (!sel) {
            sel = std::make_unique<TdmSelecaoLicit>(inst->DM(), &relogio);
            // The entity has to be in place before the datasets are initialised, because the rows
            // depend on it: with "2" the payment search finds nothing.
            sel->_empresa = "1";
            sel->InicializaCds(false, true, true, true, true, true, true, true);
        }
        return *sel;
    }
    // The keys of the rows a kind shows.
    std::multiset<int> Visiveis(TipoSelecao t, const char* chave) {
        // A multiset keeps repeated keys, so a liquidation with two documents counts twice: 601,
        // 602, 602. The walk leaves the dataset past its last row, so a test that goes on to act
        // on a record calls Vai again.
        std::multiset<int> r;
        auto& ds = Sel().Cds(t);
        for (ds.First(); !ds.Eof(); ds.Next()) r.insert(ds.FieldByName(chave).AsInteger());
        return r;
    }
    // Every row of the entity in view, and the row of key `pk` made current.
    void Vai(TipoSelecao t, const char* chave, int pk) {
        // Every search asks for kTodos, so a row already sent can be reached too; the default
        // candidates would hide it. Bids have no search here and leave the switch without doing
        // anything.
        switch (t) {
            case TipoSelecao::Ajuste: { FiltroAjuste f; f.ajustenaoenviado = kTodos; Sel().Pesquisa_ajuste(f); break; }
            case TipoSelecao::Empenho: { FiltroEmpenho f; f.empenhonaoenviado = kTodos; Sel().Pesquisa_empenho(f); break; }
            case TipoSelecao::Aditivo: { FiltroAditivo f; f.aditivonaoenviado = kTodos; Sel().Pesquisa_aditivo(f); break; }
            case TipoSelecao::RegObra: { FiltroObra f; f.obranaoenviado = kTodos; Sel().Pesquisa_obra(f); break; }
            case TipoSelecao::Exec: { FiltroExec f; f.ExecNaoEnviado = kTodos; Sel().Pesquisa_exec(f); break; }
            case TipoSelecao::DocFiscal: { FiltroDoc f; f.docnaoenviado = kTodos; Sel().Pesquisa_doc(f); break; }
            case TipoSelecao::Pag: { FiltroPag f; f.pagnaoenviado = kTodos; Sel().Pesquisa_pag(f); break; }
            case TipoSelecao::Licitacao: break;
        }
        // ASSERT in a helper leaves the helper, not the test: when the key isn't found the failure
        // is recorded with column and key, the scroll handlers below are skipped and the calling
        // test goes on.
        ASSERT_TRUE(Sel().Cds(t).Locate(chave, db::Value(std::int64_t{pk}))) << chave << " " << pk;
        // The scroll handlers are called by hand after the Locate, so that what depends on the
        // current row, such as the side rows in CdsAjusteEmp and CdsExecLiq, belongs to the record
        // just found.
        if (t == TipoSelecao::Ajuste) Sel().CdsAjusteAfterScroll();
        if (t == TipoSelecao::Exec) Sel().CdsExecAfterScroll();
        if (t == TipoSelecao::Aditivo) Sel().CdsAditivoAfterScroll();
    }
    // Asks the database directly, so it shows what was really written, whereas Texto reads the row
    // loaded in the dataset.
    std::string Campo(const std::string& sql) { return inst->Valor(sql); }
    // A null field comes back as an empty string, so the two can't be told apart through this
    // helper.
    std::string Texto(TipoSelecao t, const char* campo) {
        db::Field& f = Sel().Cds(t).FieldByName(campo);
        return f.IsNull() ? std::string() : f.AsString();
    }

    // The order of these three members matters. Members are destroyed in reverse, so `sel` goes
    // first, while the installation and the clock whose address it received still exist.
    Relogio relogio;
    std::unique_ptr<test::InstalacaoLicitacoes> inst;
    std::unique_ptr<TdmSelecaoLicit> sel;
};

// No search runs in this test: Visiveis reads the rows as InicializaCds leaves them, which makes
// this the check of what the user sees on opening each tab.
TEST_F(SelecaoCadastros, CandidatosDeCadaTipo) {
    // not yet sent, of this entity and partition
    EXPECT_EQ(Visiveis(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE"), (std::multiset<int>{202, 203, 204}));
    EXPECT_EQ(Visiveis(TipoSelecao::Empenho, "PK_DESPES"), (std::multiset<int>{302}));  // 301 went with the contract
    EXPECT_EQ(Visiveis(TipoSelecao::Aditivo, "PK_CONTRATOSADITAMENTO"), (std::multiset<int>{451}));
    // Register 471 belongs to adjustment 201, which is itself sent. It is still a candidate
    // because a works register has its own status column on that adjustment.
    EXPECT_EQ(Visiveis(TipoSelecao::RegObra, "PK_CADOBRA"), (std::multiset<int>{471}));
    EXPECT_EQ(Visiveis(TipoSelecao::Exec, "PK_AJUSTE_MURAVE_EXECUCAO"), (std::multiset<int>{501, 502}));
    // liquidation 602 has two documents, so two rows; 603's document is sent
    EXPECT_EQ(Visiveis(TipoSelecao::DocFiscal, "PK_VIEWLIQ"), (std::multiset<int>{601, 602, 602}));
    EXPECT_EQ(Visiveis(TipoSelecao::Pag, "PK_DESSUB"), (std::multiset<int>{801}));
    // Nothing in the fixture carries the mark "X", so the counters start at zero. An "X" already
    // stored is counted on loading, as the test with adjustment 202 shows further down.
    for (auto t : {TipoSelecao::Ajuste, TipoSelecao::Empenho, TipoSelecao::Pag}) EXPECT_EQ(Sel().Contador(t), 0);
}

TEST_F(SelecaoCadastros, ColunasCalculadasEPrazos) {
    Vai(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE", 201);
    EXPECT_EQ(Texto(TipoSelecao::Ajuste, "NOMEINSTR"), "CONTRATO");
    EXPECT_EQ(Texto(TipoSelecao::Ajuste, "NUMINSTRUMENTO"), "0001/26");
    EXPECT_EQ(Texto(TipoSelecao::Ajuste, "APTO_A_ENVIAR"), "S");
    // The ten days fit a count of weekdays. 2 February 2026 is a Monday: the 3rd to the 6th make
    // four, the 9th to the 13th make nine, and Monday the 16th is the tenth. Ten calendar days
    // would have given 12/02.
    EXPECT_EQ(db::FormatDateBR(Sel().CdsAjuste.FieldByName("DTPREVISAO_ENVIO").AsDate()), "16/02/2026");  // 02/02 + 10
    // the contract's commitments sent with it, in the side panel
    ASSERT_TRUE(Sel().CdsAjusteEmp.IsOpen());
    // One row, although contract 201 has more commitments: 305 and 306 are sent as well and hold
    // back its unlocking in the Ajustes cases, but they went in a batch of their own.
    EXPECT_EQ(Sel().CdsAjusteEmp.RecordCount(), 1);
    Vai(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE", 204);
    EXPECT_EQ(Texto(TipoSelecao::Ajuste, "NUMINSTRUMENTO"), "18/2026");
    EXPECT_FALSE(Sel().CdsAjusteEmp.IsOpen());  // a commitment adjustment has no side rows
    Vai(TipoSelecao::Exec, "PK_AJUSTE_MURAVE_EXECUCAO", 503);
    EXPECT_EQ(Texto(TipoSelecao::Exec, "SITUACAO"), "01 - Em Execução");
    EXPECT_EQ(Texto(TipoSelecao::Exec, "FORNECEDOR"), "FORNECEDOR UM");
    // The total of the three liquidations of execution 503, the same three counted in CdsExecLiq
    // below.
    EXPECT_EQ(Sel().CdsExec.FieldByName("TOTLIQ").AsDecimal().ToString(2), "750.00");
    EXPECT_TRUE(Sel().CdsExec.FieldByName("DTPREVISAO_ENVIO").IsNull());  // sent
    EXPECT_EQ(Sel().CdsExecLiq.RecordCount(), 3);
    Vai(TipoSelecao::Exec, "PK_AJUSTE_MURAVE_EXECUCAO", 502);
    // Execution 502 is not sent, so unlike 503 it has a forecast date.
    EXPECT_EQ(db::FormatDateBR(Sel().CdsExec.FieldByName("DTPREVISAO_ENVIO").AsDate()), "18/05/2026");  // measurement
    Vai(TipoSelecao::DocFiscal, "PK_VIEWLIQ", 601);
    EXPECT_EQ(Texto(TipoSelecao::DocFiscal, "TIPODOC"), "Nota Fiscal");
    EXPECT_EQ(Texto(TipoSelecao::DocFiscal, "NOMECODLO"), "SECRETARIA");
    // The execution's send and the document's send are separate: liquidation 601 went with
    // execution 503, yet its document is still a candidate.
    EXPECT_EQ(Texto(TipoSelecao::DocFiscal, "ENVIOU_TCE_EXEC"), "S");
    Vai(TipoSelecao::Pag, "PK_DESSUB", 801);
    EXPECT_EQ(Texto(TipoSelecao::Pag, "ORDPGSEQ"), "33");
    EXPECT_EQ(Texto(TipoSelecao::Pag, "DOCUMENTO"), "125");
}

// A refused adjustment still returns true. The refusal shows as one dialog and an unchanged row,
// so a caller can't read the return value as "marked"; false is what the full limit gives in the
// tests that follow.
TEST_F(SelecaoCadastros, ChecagensDoAjusteAntesDeMarcar) {
    struct Caso {
        int pk;
        const char* mensagem;
    } casos[] = {
        {202, "O ajuste não pode ser selecionado pois a licitação precisa ser enviada ao tribunal de contas antes do "
              "ajuste"},
        {203, "O ajuste do tipo Empenho não pode ser selecionado pois o valor do empenho deve ser maior que zero"},
    };
    for (const Caso& c : casos) {
        Vai(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE", c.pk);
        // Earlier requests are dropped so that the count of one below belongs to this call alone.
        inst->dialogos.Limpa();
        EXPECT_TRUE(Sel().AtualizaStatusAjuste("ENVIOU"));
        ASSERT_EQ(inst->dialogos.Quantidade(), 1u) << c.pk;
        EXPECT_EQ(inst->dialogos.Pedidos()[0].texto, c.mensagem);
        // COALESCE turns a null status into "-", which tells a row that was not touched from one
        // unmarked, whose status is "N".
        EXPECT_EQ(Campo("SELECT COALESCE(ENVIOU, '-') FROM AJUSTE_MURAVE WHERE PK_AJUSTE_MURAVE = " +
                        std::to_string(c.pk)),
                  "-");
    }
    Vai(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE", 204);
    EXPECT_TRUE(Sel().AtualizaStatusAjuste("ENVIOU"));
    EXPECT_EQ(Campo("SELECT ENVIOU FROM AJUSTE_MURAVE WHERE PK_AJUSTE_MURAVE = 204"), "X");
    // The two refusals before it added nothing: the counter holds just this mark.
    EXPECT_EQ(Sel().vContAjuste, 1);
}

// Shows what a mark does in three kinds: commitments and payments toggle the column themselves,
// each with its own counter, while an execution is merely checked and GravaMarca has to follow.
TEST_F(SelecaoCadastros, MarcasELimitePorAba) {
    Vai(TipoSelecao::Empenho, "PK_DESPES", 302);
    // A click on a column other than the status is accepted and writes nothing, so the caller gets
    // true and the row stays null.
    EXPECT_TRUE(Sel().AtualizaStatusEmpenho("NEMPG"));  // another column
    EXPECT_EQ(Campo("SELECT COALESCE(ENVIOU_TCE, '-') FROM DESPES WHERE PK_DESPES = 302"), "-");
    // The counter is set directly, which reaches the limit without needing fifty rows in the
    // fixture.
    Sel().vContEmp = kLimiteSelecao;
    EXPECT_FALSE(Sel().AtualizaStatusEmpenho("ENVIOU_TCE"));
    // the payments' limit is their own
    Vai(TipoSelecao::Pag, "PK_DESSUB", 801);
    // Accepted although the commitments' counter was just set to the limit.
    EXPECT_TRUE(Sel().AtualizaStatusPag("ENVIOU_TCE"));
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE FROM DESSUB WHERE PK_DESSUB = 801"), "X");
    EXPECT_EQ(Sel().vContPag, 1);
    // The second call on the same row takes the mark back. The status goes from "X" to "N", not
    // back to null, and the counter from 1 to 0.
    EXPECT_TRUE(Sel().AtualizaStatusPag("ENVIOU_TCE"));
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE FROM DESSUB WHERE PK_DESSUB = 801"), "N");
    EXPECT_EQ(Sel().vContPag, 0);
    // executions only check the limit; the screen writes the mark
    Vai(TipoSelecao::Exec, "PK_AJUSTE_MURAVE_EXECUCAO", 501);
    EXPECT_TRUE(Sel().AtualizaStatusExec("ENVIOU_TCE"));
    EXPECT_EQ(Campo("SELECT COALESCE(ENVIOU_TCE, '-') FROM AJUSTE_MURAVE_EXECUCAO WHERE PK_AJUSTE_MURAVE_EXECUCAO = 501"), "-");
    // This is the step that stores the mark and raises the counter. Without it the execution would
    // stay unmarked in spite of the true above.
    Sel().GravaMarca(TipoSelecao::Exec, "X");
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE FROM AJUSTE_MURAVE_EXECUCAO WHERE PK_AJUSTE_MURAVE_EXECUCAO = 501"), "X");
    EXPECT_EQ(Sel().vContExec, 1);
    // a fiscal document's liquidation with two documents
    EXPECT_EQ(Sel().DocumentosDaLiquidacao("1015", "2"), 2);
    // The arguments are the commitment key (PKEMP) and the instalment (NUMSUB). Instalment 2 is
    // liquidation 602, the one with two rows in the candidates; instalment 1 is 601, with a single
    // document.
    EXPECT_EQ(Sel().DocumentosDaLiquidacao("1015", "1"), 1);
}

// Each kind numbers its batches by itself: the new batch is one above the highest already used by
// that kind in the partition. From the fixture this gives 7 + 1 = 8 for payments and for
// executions, 9 + 1 = 10 for documents, and 1 for amendments, which have none sent.
TEST_F(SelecaoCadastros, EnviadosAMaoComLoteECompanheiros) {
    // a payment: the highest of this partition is 7 (9 in the other one)
    Vai(TipoSelecao::Pag, "PK_DESSUB", 801);
    ASSERT_TRUE(Sel().BloqueiaPag()) << Sel().MsgErro;
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || '|' || LOTEENVIO_TCE || '|' || DTENVIO_TCE FROM DESSUB WHERE PK_DESSUB = 801"),
              "S|8|2026-09-04");
    // The search runs again with kTodos, so the payment is found even though it has just left the
    // candidates.
    Vai(TipoSelecao::Pag, "PK_DESSUB", 801);
    // Sending twice is refused with a message in MsgErro and no new batch; the same row must not
    // take number 9.
    EXPECT_FALSE(Sel().BloqueiaPag());
    EXPECT_EQ(Sel().MsgErro, "Pagamento já Enviado ao TCE!!!");
    // an execution with the liquidations listed for it
    Vai(TipoSelecao::Exec, "PK_AJUSTE_MURAVE_EXECUCAO", 502);
    // Hands liquidation 602 over to execution 502 and makes it unsent, so that the execution has a
    // companion to take along.
    inst->Executa("UPDATE DESLIQ SET FK_AJUSTE_MURAVE_EXECUCAO = 502, ENVIOU_TCE = NULL WHERE PK_DESLIQ = 602");
    // The side rows were loaded by Vai before the UPDATE. The handler runs again so that
    // BloqueiaExec works from a list that includes 602.
    Sel().CdsExecAfterScroll();
    ASSERT_TRUE(Sel().BloqueiaExec()) << Sel().MsgErro;
    EXPECT_EQ(Campo("SELECT LOTEENVIO_TCE FROM AJUSTE_MURAVE_EXECUCAO WHERE PK_AJUSTE_MURAVE_EXECUCAO = 502"), "8");
    // The write is checked through the view VIEWLIQ, while the statement above changed DESLIQ. The
    // liquidation has the same batch number as its execution.
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || LOTEENVIO_TCE FROM VIEWLIQ WHERE PK_VIEWLIQ = 602"), "S8");
    // an amendment with its term's unsent commitments
    Vai(TipoSelecao::Aditivo, "PK_CONTRATOSADITAMENTO", 451);
    ASSERT_TRUE(Sel().BloqueiaAdt()) << Sel().MsgErro;
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || LOTEENVIO_TCE FROM CONTRATOSADITAMENTO WHERE PK_CONTRATOSADITAMENTO = 451"), "S1");
    // The commitment gets the amendment's status and batch but no type, shown as "-". The empty
    // type is what later separates a commitment marked by hand from one sent in the amendment
    // document, which carries "A".
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || LOTEENVIO_TCE || COALESCE(ENVIO_TIPO_TCE, '-') FROM DESPES WHERE PK_DESPES = 308"),
              "S1-");
    // a fiscal document: the invoice, the other document and the liquidation
    Vai(TipoSelecao::DocFiscal, "PK_VIEWLIQ", 601);
    ASSERT_TRUE(Sel().BloqueiaDoc()) << Sel().MsgErro;
    // Liquidation 601 held batch 7 from its execution and now shows 10: the execution's send and
    // the document's send share the one LOTEENVIO_TCE column of a liquidation.
    EXPECT_EQ(Campo("SELECT ENVIOU_DOC_TCE || LOTEENVIO_TCE FROM VIEWLIQ WHERE PK_VIEWLIQ = 601"), "S10");
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || LOTEENVIO_TCE FROM NOTA WHERE PK_NOTA = 701"), "S10");
}

// The fiftieth mark of a kind is taken, the fifty-first refused; unmarking needs no check: an adjustment marked
// before its bid went back to unsent is unmarked without a word.
TEST_F(SelecaoCadastros, OQuinquagesimoEntraODesmarcarNaoChecaNada) {
    Vai(TipoSelecao::Empenho, "PK_DESPES", 302);
    // Starts at 49, so the next mark is the fiftieth and brings the counter exactly to the limit.
    Sel().vContEmp = kLimiteSelecao - 1;
    EXPECT_TRUE(Sel().AtualizaStatusEmpenho("ENVIOU_TCE"));
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE FROM DESPES WHERE PK_DESPES = 302"), "X");
    EXPECT_EQ(Sel().vContEmp, kLimiteSelecao);
    // Unmarking works with the counter full, otherwise a user at the limit could not free a place.
    EXPECT_TRUE(Sel().AtualizaStatusEmpenho("ENVIOU_TCE"));  // unmarked at the limit
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE FROM DESPES WHERE PK_DESPES = 302"), "N");
    // The unmarking lowered the counter, so it is filled again before the refusal is tried.
    Sel().vContEmp = kLimiteSelecao;
    EXPECT_FALSE(Sel().AtualizaStatusEmpenho("ENVIOU_TCE"));
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE FROM DESPES WHERE PK_DESPES = 302"), "N");

    // The module is dropped before the UPDATE so that the next one loads row 202 already marked
    // and counts it, which gives the 1 expected below.
    sel.reset();
    inst->Executa("UPDATE AJUSTE_MURAVE SET ENVIOU = 'X' WHERE PK_AJUSTE_MURAVE = 202");
    Vai(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE", 202);
    EXPECT_EQ(Sel().vContAjuste, 1);
    inst->dialogos.Limpa();
    // Adjustment 202 is the one refused in the earlier checks because its bid is not sent. Here it
    // already has the mark, so the call is an unmarking: no dialog, status "N", counter back to 0.
    EXPECT_TRUE(Sel().AtualizaStatusAjuste("ENVIOU"));
    EXPECT_EQ(inst->dialogos.Quantidade(), 0u);
    EXPECT_EQ(Campo("SELECT ENVIOU FROM AJUSTE_MURAVE WHERE PK_AJUSTE_MURAVE = 202"), "N");
    EXPECT_EQ(Sel().vContAjuste, 0);
}

// An amendment sent by hand takes along the commitments of its contract and term that are not sent, of this
// partition, with a sent bid and a value left; the commitment's numbers are compared as stored.
TEST_F(SelecaoCadastros, AnAmendmentSentByHandTakesOnlyItsTermsUnsentCommitments) {
    // Each case changes one thing on commitment 308 and leaves the rest fitting. A blank before
    // the contract number, another term, the whole value annulled (150) or another partition
    // leaves it unsent; a null or "N" status is taken. A row marked "X" keeps its mark, since it
    // waits for a send of its own.
    struct Caso {
        const char* mudanca;  // on commitment 308 ("" none)
        const char* status;   // its status afterwards ("-" none)
    } casos[] = {
        {"", "S"},
        {"UPDATE DESPES SET ENVIOU_TCE = 'N' WHERE PK_DESPES = 308", "S"},
        {"UPDATE DESPES SET CONTRATO = ' 0001/26' WHERE PK_DESPES = 308", "-"},
        {"UPDATE DESPES SET TERMO = '00002/26' WHERE PK_DESPES = 308", "-"},
        {"UPDATE DESPES SET ENVIOU_TCE = 'X' WHERE PK_DESPES = 308", "X"},
        {"UPDATE DESPES SET ANULA = 150 WHERE PK_DESPES = 308", "-"},
        {"UPDATE DESPES SET DB = 1 WHERE PK_DESPES = 308", "-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mudanca);
        // The old module goes before SetUp replaces the installation it works on; the next Sel()
        // builds a new one on the new database.
        sel.reset();
        SetUp();
        // An empty string means the unchanged fixture, so no statement is run.
        if (*c.mudanca) inst->Executa(c.mudanca);
        Vai(TipoSelecao::Aditivo, "PK_CONTRATOSADITAMENTO", 451);
        // The amendment itself is sent in each case. What varies is just whether the commitment
        // goes along.
        ASSERT_TRUE(Sel().BloqueiaAdt()) << Sel().MsgErro;
        EXPECT_EQ(Campo("SELECT COALESCE(ENVIOU_TCE, '-') FROM DESPES WHERE PK_DESPES = 308"), c.status);
    }
}

// Refusals that come without a question: MsgErro has the reason and the call returns false.
TEST_F(SelecaoCadastros, DesbloqueiosRecusados) {
    Vai(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE", 204);
    EXPECT_FALSE(Sel().DesbloqueiaAjuste());
    EXPECT_EQ(Sel().MsgErro, "Ajuste não Enviado ao TCE!!!");
    // the contract's liquidations are sent
    Vai(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE", 201);
    EXPECT_FALSE(Sel().DesbloqueiaAjuste());
    // The message names each sent liquidation as commitment number and instalment, 15/1 to 15/3,
    // with a carriage return after each, the last one included. The whole text is compared,
    // separators too.
    EXPECT_EQ(Sel().MsgErro, "Desbloqueio não permitido!!!\rExistem Liquidações enviadas ao TCE!!!\r"
                             "Empenho: 15/1\rEmpenho: 15/2\rEmpenho: 15/3\r");
    // a document whose payment is sent
    inst->Executa("UPDATE NOTA SET ENVIOU_TCE = NULL WHERE PK_NOTA = 703");
    // With the invoice's own status cleared, the liquidation's ENVIOU_DOC_TCE is what makes the
    // document count as sent. Otherwise the call would stop at "not sent" and not reach the
    // payment check.
    inst->Executa("UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'S' WHERE PK_DESLIQ = 603");
    sel.reset();
    Vai(TipoSelecao::DocFiscal, "PK_VIEWLIQ", 603);
    EXPECT_FALSE(Sel().DesbloqueiaDocFiscal());
    EXPECT_EQ(Sel().MsgErro, "Desbloqueio não permitido!!!\rExistem Pagamentos deste Documento Fiscal enviados ao TCE!!!");
}

// Number 5 is used by two batches at once: the commitments' batch (305 and 306) and the
// adjustments' batch (201 with commitment 301). The type column keeps them apart, so unlocking the
// first must not change the second.
TEST_F(SelecaoCadastros, DesbloqueioDeLoteDeEmpenhosDeixaOsDeOutroTipo) {
    Vai(TipoSelecao::Empenho, "PK_DESPES", 305);
    inst->dialogos.Limpa();
    // The answer is queued before the call, because the dialog is answered while
    // DesbloqueiaEmpenho runs.
    inst->dialogos.Responde(ui::ResultadoModal::Sim);
    ASSERT_TRUE(Sel().DesbloqueiaEmpenho()) << Sel().MsgErro;
    // A yes to the batch question ends the dialogue; the question about the single record follows
    // a no.
    ASSERT_EQ(inst->dialogos.Quantidade(), 1u);
    EXPECT_EQ(inst->dialogos.Pedidos()[0].texto,
              "Deseja desbloquear os \"2\" empenhos do Lote de Geração Número \"5\"?");
    // Both status and batch must be null again, so that the two commitments become candidates as
    // if they had not been sent.
    EXPECT_EQ(Campo("SELECT COUNT(*) FROM DESPES WHERE PK_DESPES IN (305, 306) AND ENVIOU_TCE IS NULL AND "
                    "LOTEENVIO_TCE IS NULL"),
              "2");
    // the commitment sent with the contract adjustment of the same number keeps its batch, and so does the adjustment
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || LOTEENVIO_TCE || ENVIO_TIPO_TCE FROM DESPES WHERE PK_DESPES = 301"), "S5C");
    EXPECT_EQ(Campo("SELECT ENVIOU || LOTEENVIO_TCE FROM AJUSTE_MURAVE WHERE PK_AJUSTE_MURAVE = 201"), "S5");
}

TEST_F(SelecaoCadastros, DesbloqueioDoLoteDeDocumentosRecusadoPorPagamentoEnviado) {
    // documents 701 and 703 in batch 9; payment 803 of 703's liquidation is sent
    inst->Executa("UPDATE NOTA SET ENVIOU_TCE = 'S', LOTEENVIO_TCE = 9 WHERE PK_NOTA = 701");
    inst->Executa("UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'S', LOTEENVIO_TCE = 9 WHERE PK_DESLIQ = 601");
    Vai(TipoSelecao::DocFiscal, "PK_VIEWLIQ", 601);
    inst->dialogos.Limpa();
    inst->dialogos.Responde(ui::ResultadoModal::Sim);
    // The question comes before the check, and the check covers the whole batch. The selected
    // liquidation is 601, but the sent payment belongs to 603, and that is enough to refuse.
    EXPECT_FALSE(Sel().DesbloqueiaDocFiscal());
    ASSERT_EQ(inst->dialogos.Quantidade(), 1u);
    EXPECT_EQ(inst->dialogos.Pedidos()[0].texto,
              "Deseja desbloquear os \"2\" documentos fiscais do Lote de Geração Número \"9\"?");
    EXPECT_EQ(Sel().MsgErro, "Desbloqueio não permitido!!!\rExistem Pagamentos deste Documento Fiscal enviados ao TCE!!!");
    // A refusal must leave the batch whole: both invoices are still sent with number 9.
    EXPECT_EQ(Campo("SELECT COUNT(*) FROM NOTA WHERE ENVIOU_TCE = 'S' AND LOTEENVIO_TCE = 9"), "2");
    // with that payment unlocked the batch goes back, the invoices and the liquidations' document columns
    inst->Executa("UPDATE DESSUB SET ENVIOU_TCE = 'N' WHERE PK_DESSUB = 803");
    inst->dialogos.Responde(ui::ResultadoModal::Sim);
    // Traced on the batch column of the three liquidations: 601 and 603 held 9 and lose it, 602
    // holds 7 from its execution and keeps it. With -1 standing for null, that is the "-1,7,-1"
    // expected at the end.
    ASSERT_TRUE(Sel().DesbloqueiaDocFiscal()) << Sel().MsgErro;
    EXPECT_EQ(Campo("SELECT COUNT(*) FROM NOTA WHERE LOTEENVIO_TCE = 9 OR ENVIOU_TCE = 'S'"), "0");
    EXPECT_EQ(Campo("SELECT COUNT(*) FROM VIEWLIQ WHERE ENVIOU_DOC_TCE = 'S'"), "0");
    // the execution's batch 7 on the liquidations stays
    EXPECT_EQ(Campo("SELECT LIST(COALESCE(LOTEENVIO_TCE, -1), ',') FROM (SELECT LOTEENVIO_TCE FROM VIEWLIQ ORDER BY PK_VIEWLIQ)"),
              "-1,7,-1");
}

TEST_F(SelecaoCadastros, DesbloqueioDoPagamentoPerguntaEmpenhoEParcela) {
    // Puts payment 801 into batch 7, where 803 already is, so the batch has two payments and the
    // question is asked.
    inst->Executa("UPDATE DESSUB SET ENVIOU_TCE = 'S', LOTEENVIO_TCE = 7 WHERE PK_DESSUB = 801");
    Vai(TipoSelecao::Pag, "PK_DESSUB", 801);
    inst->dialogos.Limpa();
    // Answers are used in the order they were queued: no to the whole batch, then yes to the
    // selected payment.
    inst->dialogos.Responde(ui::ResultadoModal::Nao).Responde(ui::ResultadoModal::Sim);
    ASSERT_TRUE(Sel().DesbloqueiaPagamento()) << Sel().MsgErro;
    auto pedidos = inst->dialogos.Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].texto, "Deseja desbloquear os \"2\" pagamentos do Lote de Geração Número \"7\"?");
    EXPECT_EQ(pedidos[1].texto, "Deseja desbloquear apenas o pagamento do empenho: \"15, parcela: 2\" selecionado?");
    // The second question has No as its default button, so pressing Enter by habit unlocks
    // nothing.
    EXPECT_EQ(pedidos[1].padrao, ui::Botao::Nao);
    // Unlocking one record writes "N" and clears the batch; its neighbour 803 in the same batch
    // stays sent.
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE || COALESCE(LOTEENVIO_TCE, -1) FROM DESSUB WHERE PK_DESSUB = 801"), "N-1");
    EXPECT_EQ(Campo("SELECT ENVIOU_TCE FROM DESSUB WHERE PK_DESSUB = 803"), "S");
}

TEST_F(SelecaoCadastros, Pesquisas) {
    Sel();
    FiltroDoc d;
    // With kTodos the sent document of liquidation 603 appears too, which the opening candidates
    // leave out.
    d.docnaoenviado = kTodos;
    d.codlo = "01";
    Sel().Pesquisa_doc(d);
    EXPECT_EQ(Visiveis(TipoSelecao::DocFiscal, "PK_VIEWLIQ"), (std::multiset<int>{601, 602, 602, 603}));
    // The document number is matched in part: "12" finds 603, whose document is 125. One of the
    // two rows of 602 drops out, so its key now appears once.
    d.nroDoc = "12";
    Sel().Pesquisa_doc(d);
    EXPECT_EQ(Visiveis(TipoSelecao::DocFiscal, "PK_VIEWLIQ"), (std::multiset<int>{601, 602, 603}));
    d.codlo = "02";
    Sel().Pesquisa_doc(d);
    EXPECT_TRUE(Visiveis(TipoSelecao::DocFiscal, "PK_VIEWLIQ").empty());

    FiltroEmpenho e;
    // Commitment 301 is sent as well but does not appear, because it went with the contract
    // adjustment and not in the commitments' own batch.
    e.empenhonaoenviado = kEnviados;
    e.ContratoEmp = "    /  ";  // the empty mask adds nothing
    Sel().Pesquisa_empenho(e);
    EXPECT_EQ(Visiveis(TipoSelecao::Empenho, "PK_DESPES"), (std::multiset<int>{305, 306}));
    e.LoteEnvioEmp = "5";
    // Just the first date is filled in; the empty end leaves the period open on that side.
    e.dtEnvioDe = "05/03/2026";
    Sel().Pesquisa_empenho(e);
    EXPECT_EQ(Visiveis(TipoSelecao::Empenho, "PK_DESPES"), (std::multiset<int>{305, 306}));

    FiltroPag p;
    p.pagnaoenviado = "QUALQUER";  // still the entity
    // The same day at both ends still finds the payment, so both limits are inclusive.
    p.depag = "01/04/2026";
    p.atepag = "01/04/2026";
    Sel().Pesquisa_pag(p);
    EXPECT_EQ(Visiveis(TipoSelecao::Pag, "PK_DESSUB"), (std::multiset<int>{801}));
    // The entity is read at each search, not just on initialisation: changing it on the live
    // module is enough to empty the result, and it is put back for the searches that follow.
    sel->_empresa = "2";
    Sel().Pesquisa_pag(p);
    EXPECT_TRUE(Visiveis(TipoSelecao::Pag, "PK_DESSUB").empty());
    sel->_empresa = "1";

    // the executions: supplier and instrument contain the typed text as typed, measurement and code are equal
    const std::pair<std::function<void(FiltroExec&)>, std::multiset<int>> execucoes[] = {
        {[](FiltroExec& x) { x.fornec = "UM"; }, {501, 502, 503}},
        {[](FiltroExec& x) { x.fornec = "um"; }, {}},
        {[](FiltroExec& x) { x.InstrExec = "TRATO"; }, {501, 502, 503}},
        {[](FiltroExec& x) { x.medicao = "2"; }, {502}},
        {[](FiltroExec& x) { x.edCodExec = "3"; }, {503}},
    };
    // A new filter for each case, so that the criterion of one case isn't added to the next. "UM"
    // finds the three executions of FORNECEDOR UM while "um" finds none, because case counts.
    for (const auto& [ajusta, esperado] : execucoes) {
        FiltroExec x;
        x.ExecNaoEnviado = kTodos;
        ajusta(x);
        Sel().Pesquisa_exec(x);
        EXPECT_EQ(Visiveis(TipoSelecao::Exec, "PK_AJUSTE_MURAVE_EXECUCAO"), esperado);
    }

    FiltroAjuste a;
    a.Instrumento = "EMPENHO";
    Sel().Pesquisa_ajuste(a);
    EXPECT_EQ(Visiveis(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE"), (std::multiset<int>{203, 204}));
    FiltroAjuste ruim;
    ruim.dtEnvioAte = "32/01/2026";
    // 32 January is not a date, so the search throws. The rows of the previous search are still
    // there afterwards, which means a bad filter must be noticed before the dataset is touched.
    EXPECT_THROW(Sel().Pesquisa_ajuste(ruim), os::ErroConversao);
    EXPECT_EQ(Visiveis(TipoSelecao::Ajuste, "PK_AJUSTE_MURAVE"), (std::multiset<int>{203, 204}));
}

// An amendment is searched by its own term, not its contract's number; a works register by its own send date and
// batch, not those of the adjustment it belongs to (sent on 01/03/2026 in batch 5).
TEST_F(SelecaoCadastros, PesquisasDoTermoEDaObraPelasSuasColunas) {
    // Gives the works register a date and batch that differ from those of its adjustment, so a
    // search on the wrong columns would give a visibly wrong result.
    inst->Executa("UPDATE AJUSTE_MURAVE SET ENVIOU_TCE_CADOBRA = 'S', DTENVIO_TCE_CADOBRA = '2026-04-05', "
                  "LOTEENVIO_TCE_CADOBRA = 4 WHERE PK_AJUSTE_MURAVE = 201");
    const std::pair<std::function<void(FiltroAditivo&)>, std::multiset<int>> termos[] = {
        {[](FiltroAditivo& f) { f.TermoAdt = "00001/26"; }, {451}},
        {[](FiltroAditivo& f) { f.TermoAdt = "0001/26"; }, {}},  // the contract's number
    };
    // The second text, 0001/26, is also the tail of the term 00001/26. That it finds nothing shows
    // that the term isn't matched anywhere inside the text, as supplier and instrument are in the
    // execution search.
    for (const auto& [ajusta, esperado] : termos) {
        FiltroAditivo f;
        f.aditivonaoenviado = kTodos;
        ajusta(f);
        Sel().Pesquisa_aditivo(f);
        EXPECT_EQ(Visiveis(TipoSelecao::Aditivo, "PK_CONTRATOSADITAMENTO"), esperado) << f.TermoAdt;
    }
    const std::pair<std::function<void(FiltroObra&)>, std::multiset<int>> obras[] = {
        {[](FiltroObra& f) { f.LoteEnvioObra = "4"; }, {471}},
        {[](FiltroObra& f) { f.LoteEnvioObra = "5"; }, {}},
        {[](FiltroObra& f) { f.dtEnvioDe = f.dtEnvioAte = "05/04/2026"; }, {471}},
        {[](FiltroObra& f) { f.dtEnvioDe = f.dtEnvioAte = "01/03/2026"; }, {}},
    };
    for (const auto& [ajusta, esperado] : obras) {
        FiltroObra f;
        // The sent filter looks at the works status. Batch 4 and 05/04/2026 find register 471;
        // batch 5 and 01/03/2026, which are on the same database row but belong to the adjustment,
        // find nothing.
        f.obranaoenviado = kEnviados;
        ajusta(f);
        Sel().Pesquisa_obra(f);
        EXPECT_EQ(Visiveis(TipoSelecao::RegObra, "PK_CADOBRA"), esperado) << f.LoteEnvioObra << f.dtEnvioDe;
    }
}

}  // namespace

// ---- unlocking, kind by kind: the refusals, the questions and exactly which rows each answer resets ----

namespace {

// A row's send state as "status|date|batch" (commitments and liquidations add a fourth part: the document
// they went with, or the liquidation's fiscal-document status); "-" for an empty column, "d" for a date.
struct Estado {
    const char* linha;  // "DESPES 305": table (or OBRA for the works columns of an adjustment) and key
    const char* valor;
};

// Turns a row name into a query that returns its state as one string. "ADITAMENTO 451" reads
// status, date and batch from CONTRATOSADITAMENTO for key 451, and a row unlocked on its own comes
// back as "N|-|-".
std::string SqlEstado(const std::string& linha) {
    // The name must have one blank between label and key; what follows it goes into the WHERE
    // clause as it is.
    const auto blank = linha.find(' ');
    const std::string tabela = linha.substr(0, blank), pk = linha.substr(blank + 1);
    // The label used in the cases is separate from the real table, so two labels can read
    // different columns of one row: AJUSTE and OBRA on AJUSTE_MURAVE, LIQUIDACAO and DOCLIQ on
    // DESLIQ.
    struct Colunas {
        const char* tabela;
        const char* real;
        const char* chave;
        std::vector<const char*> colunas;
    };
    // LIQUIDACAO and DOCLIQ share the batch column but not status and date, because a liquidation
    // has one batch number for both sends. A case that changes it for one label changes it for the
    // other.
    static const Colunas todas[] = {
        {"DESPES", "DESPES", "PK_DESPES", {"ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE", "ENVIO_TIPO_TCE"}},
        {"AJUSTE", "AJUSTE_MURAVE", "PK_AJUSTE_MURAVE", {"ENVIOU", "DTENVIO", "LOTEENVIO_TCE"}},
        {"OBRA", "AJUSTE_MURAVE", "PK_AJUSTE_MURAVE", {"ENVIOU_TCE_CADOBRA", "DTENVIO_TCE_CADOBRA", "LOTEENVIO_TCE_CADOBRA"}},
        {"ADITAMENTO", "CONTRATOSADITAMENTO", "PK_CONTRATOSADITAMENTO", {"ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE"}},
        {"EXECUCAO", "AJUSTE_MURAVE_EXECUCAO", "PK_AJUSTE_MURAVE_EXECUCAO", {"ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE"}},
        {"LIQUIDACAO", "DESLIQ", "PK_DESLIQ", {"ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE", "ENVIOU_DOC_TCE"}},
        {"DOCLIQ", "DESLIQ", "PK_DESLIQ", {"ENVIOU_DOC_TCE", "DTENVIO_DOC_TCE", "LOTEENVIO_TCE"}},
        {"NOTA", "NOTA", "PK_NOTA", {"ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE"}},
        {"DOCFISCAL", "VIEWLIQ_DOCFISCAL", "PK_VIEWLIQ_DOCFISCAL", {"ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE"}},
    };
    for (const Colunas& c : todas) {
        if (tabela != c.tabela) continue;
        std::string sql = "SELECT ";
        for (size_t i = 0; i < c.colunas.size(); ++i) {
            const std::string col = c.colunas[i];
            // Joining with || gives null as soon as one part is null, so each column is wrapped
            // below to yield a text in any case.
            if (i) sql += " || '|' || ";
            // Date columns are recognised by their DT prefix and reduced to "d" or "-": the cases
            // care whether a date was cleared, not which one it was. A new date column needs that
            // prefix to be treated so.
            if (col.rfind("DT", 0) == 0)
                sql += "IIF(" + col + " IS NULL, '-', 'd')";
            else
                sql += "COALESCE(NULLIF(TRIM(CAST(" + col + " AS VARCHAR(100))), ''), '-')";
        }
        return sql + " FROM " + c.real + " WHERE " + c.chave + " = " + pk;
    }
    // Records a failure without leaving the test, so a mistyped label is reported by name and not
    // taken for an empty state.
    ADD_FAILURE() << "unknown row " << linha;
    return {};
}

// One unlocking from start to end: statements, selected row, queued answers, and then what must
// come back, be asked and be stored. The cases are positional initialisers, so the order of the
// fields can't change without changing them too.
struct CasoDesbloqueio {
    const char* nome;
    std::vector<std::string> preparo;  // statements run on the fixture first
    TipoSelecao tipo;
    const char* chave;
    int pk;
    // Used in this order; left empty where no question is expected.
    std::vector<ui::ResultadoModal> respostas;
    // True also when both questions are answered no: declining is not an error, and the rows stay
    // as they were.
    bool resultado;
    std::string mensagem;  // MsgErro
    // The full texts in the order shown. A question too many or too few fails the case as much as
    // a wrong text.
    std::vector<std::string> perguntas;
    // Just the rows listed are compared, so a row that must stay unchanged has to be listed as
    // well.
    std::vector<Estado> depois;
};

// Takes the first list by value, so the shared base lists stay intact for other cases. The second
// list runs after it and can override it: the executions' list clears invoice 703, and one case
// adds a statement that sends it again.
std::vector<std::string> Mais(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr auto Sim = ui::ResultadoModal::Sim;
constexpr auto Nao = ui::ResultadoModal::Nao;
// The common start of the refusals, carriage return included; the reason follows directly.
const std::string kNaoPermitido = "Desbloqueio não permitido!!!\r";

}  // namespace

// Runs tables of unlocking cases on the fixture inherited from SelecaoCadastros. Roda rebuilds
// database and module for each case, so the cases don't depend on their order.
class DesbloqueioPorTipo : public SelecaoCadastros {
protected:
    // Picks the unlocking method for the kind, which lets one table runner serve them all. The
    // method works on the current row, so Vai must have been called.
    bool Desbloqueia(TipoSelecao t) {
        switch (t) {
            case TipoSelecao::Licitacao: return Sel().DesbloqueiaLicitacao();
            case TipoSelecao::Ajuste: return Sel().DesbloqueiaAjuste();
            case TipoSelecao::Empenho: return Sel().DesbloqueiaEmpenho();
            case TipoSelecao::Aditivo: return Sel().DesbloqueiaAditivo();
            case TipoSelecao::RegObra: return Sel().DesbloqueiaRegObra();
            case TipoSelecao::Exec: return Sel().DesbloqueiaExec();
            case TipoSelecao::DocFiscal: return Sel().DesbloqueiaDocFiscal();
            case TipoSelecao::Pag: return Sel().DesbloqueiaPagamento();
        }
        return false;
    }
    void Roda(const std::vector<CasoDesbloqueio>& casos) {
        for (const CasoDesbloqueio& c : casos) {
            SCOPED_TRACE(c.nome);
            sel.reset();
            SetUp();  // every case on the fixture as it stands
            // Before Vai, because that is where the new module is built and loads its rows; a
            // later change would be missing from them.
            for (const std::string& sql : c.preparo) inst->Executa(sql);
            Vai(c.tipo, c.chave, c.pk);
            // Cleared after the row is selected, so that the questions compared below come from
            // the unlocking alone.
            inst->dialogos.Limpa();
            for (auto r : c.respostas) inst->dialogos.Responde(r);
            // EXPECT rather than ASSERT: after a mismatch the messages, questions and row states
            // are still checked, and the remaining cases still run under their own trace name.
            EXPECT_EQ(Desbloqueia(c.tipo), c.resultado) << Sel().MsgErro;
            EXPECT_EQ(Sel().MsgErro, c.mensagem);
            std::vector<std::string> perguntas;
            for (const auto& p : inst->dialogos.Pedidos()) perguntas.push_back(p.texto);
            EXPECT_EQ(perguntas, c.perguntas);
            for (const Estado& e : c.depois) EXPECT_EQ(Campo(SqlEstado(e.linha)), e.valor) << e.linha;
        }
    }
};

// Amendments: only the commitments sent with the amendment document ("A") follow it; those marked as sent by
// hand together with it, and commitments of other kinds carrying the same number, keep theirs.
TEST_F(DesbloqueioPorTipo, Aditamentos) {
    // Batch 3 with one amendment and three commitments that differ in type: 308 has "A", 313 none
    // and 314 "E". Contract number and batch are the same on all three, so the type decides which
    // one follows the amendment.
    const std::vector<std::string> um = {
        "UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2026-03-10', LOTEENVIO_TCE = 3 "
        "WHERE PK_CONTRATOSADITAMENTO = 451",
        "UPDATE DESPES SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2026-03-10', LOTEENVIO_TCE = 3, ENVIO_TIPO_TCE = 'A' "
        "WHERE PK_DESPES = 308",
        // marked by hand with the amendment; and a commitment document's commitment of batch 3
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, DATAE, VADEM, ANULA, FK_DESDIS, FK_DESFOR, FK_CADLICITACAO, "
        "FK_CONTRATOS, CONTRATO, TERMO, FK_CONTRATOSADITAMENTO, ENVIOU_TCE, DTENVIO_TCE, LOTEENVIO_TCE) VALUES (313, 0, "
        "1031, 31, '2026-03-06', 50, 0, 1, 1, 112, 401, '0001/26', '00001/26', 451, 'S', '2026-03-10', 3)",
        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, DATAE, VADEM, ANULA, FK_DESDIS, FK_DESFOR, FK_CADLICITACAO, "
        "FK_CONTRATOS, CONTRATO, ENVIOU_TCE, DTENVIO_TCE, LOTEENVIO_TCE, ENVIO_TIPO_TCE) VALUES (314, 0, 1032, 32, "
        "'2026-02-16', 60, 0, 1, 1, 112, 401, '0001/26', 'S', '2026-03-10', 3, 'E')"};
    // Adds a second amendment to batch 3 with a commitment of its own, 315, so that the batch
    // question appears and the single unlock has a neighbour to leave alone.
    const std::vector<std::string> dois = Mais(
        um, {"INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, FK_CONTRATOS, CODIGO, CONTRATO, TERMO, DTLAN, "
             "ENVIOU_TCE, DTENVIO_TCE, LOTEENVIO_TCE) VALUES (452, 0, 401, 2, '0001/26', '00002/26', '2026-03-07', 'S', "
             "'2026-03-10', 3)",
             "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, DATAE, VADEM, ANULA, FK_DESDIS, FK_DESFOR, "
             "FK_CADLICITACAO, FK_CONTRATOS, CONTRATO, TERMO, FK_CONTRATOSADITAMENTO, ENVIOU_TCE, DTENVIO_TCE, "
             "LOTEENVIO_TCE, ENVIO_TIPO_TCE) VALUES (315, 0, 1033, 33, '2026-03-08', 70, 0, 1, 1, 112, 401, '0001/26', "
             "'00002/26', 452, 'S', '2026-03-10', 3, 'A')"});
    const std::string lote = "Deseja desbloquear os \"2\" aditamentos do Lote de Geração Número \"3\"?";
    const std::string apenas = "Deseja desbloquear apenas o aditamento \"00001/26\" selecionado?";
    const auto A = TipoSelecao::Aditivo;
    const char* k = "PK_CONTRATOSADITAMENTO";
    // The two ways of unlocking leave different traces. A single unlock writes status "N" and
    // clears the commitment's type, so 308 ends as "N|-|-|-"; the batch writes null and keeps the
    // type, "-|-|-|A". An amendment alone in its batch is unlocked without a question, and no to
    // both questions changes nothing.
    Roda({
        {"não enviado", {}, A, k, 451, {}, false, "Termo Aditivo não Enviado ao TCE!!!", {}, {{"ADITAMENTO 451", "-|-|-"}}},
        {"sozinho no lote", um, A, k, 451, {}, true, "", {},
         {{"ADITAMENTO 451", "N|-|-"}, {"DESPES 308", "N|-|-|-"}, {"DESPES 313", "S|d|3|-"}, {"DESPES 314", "S|d|3|E"}}},
        {"o lote", dois, A, k, 451, {Sim}, true, "", {lote},
         {{"ADITAMENTO 451", "-|-|-"}, {"ADITAMENTO 452", "-|-|-"}, {"DESPES 308", "-|-|-|A"}, {"DESPES 315", "-|-|-|A"},
          {"DESPES 313", "S|d|3|-"}, {"DESPES 314", "S|d|3|E"}}},
        {"só o selecionado", dois, A, k, 451, {Nao, Sim}, true, "", {lote, apenas},
         {{"ADITAMENTO 451", "N|-|-"}, {"ADITAMENTO 452", "S|d|3"}, {"DESPES 308", "N|-|-|-"}, {"DESPES 315", "S|d|3|A"},
          {"DESPES 313", "S|d|3|-"}}},
        {"nenhum", dois, A, k, 451, {Nao, Nao}, true, "", {lote, apenas},
         {{"ADITAMENTO 451", "S|d|3"}, {"DESPES 308", "S|d|3|A"}}},
    });
}

// Works registers: their own three columns on the adjustment; the adjustment's send and another batch of the
// same number stay.
TEST_F(DesbloqueioPorTipo, RegistrosDeObra) {
    // Stops before the condition, so that the cases can add "= 201" for one register or "IN (201,
    // 202)" for two.
    const std::string obra = "UPDATE AJUSTE_MURAVE SET ENVIOU_TCE_CADOBRA = 'S', DTENVIO_TCE_CADOBRA = '2026-04-05', "
                             "LOTEENVIO_TCE_CADOBRA = 4 WHERE PK_AJUSTE_MURAVE ";
    const std::vector<std::string> um = {obra + "= 201"};
    // Adjustment 203 is sent in an adjustments' batch that is also number 4. The question must
    // still say two, and 203 must still be "S|d|4" afterwards.
    const std::vector<std::string> dois = {
        obra + "IN (201, 202)",
        "UPDATE AJUSTE_MURAVE SET ENVIOU = 'S', DTENVIO = '2026-03-01', LOTEENVIO_TCE = '4' WHERE PK_AJUSTE_MURAVE = 203"};
    // Compared character by character, the two blanks before the number included.
    const std::string lote = "Deseja desbloquear os  \"2\" registros de obras do Lote de Geração Número \"4\"?";
    const auto O = TipoSelecao::RegObra;
    const char* k = "PK_CADOBRA";
    // Here the single unlock and the batch both write null, unlike the amendments with their "N".
    // The number in the second question is the register's code, 7, not its key 471.
    Roda({
        {"não enviado", {}, O, k, 471, {}, false, "Registro de Obra não Enviado ao TCE!!!", {}, {}},
        {"sozinho no lote", um, O, k, 471, {}, true, "", {}, {{"OBRA 201", "-|-|-"}, {"AJUSTE 201", "S|d|5"}}},
        {"o lote", dois, O, k, 471, {Sim}, true, "", {lote},
         {{"OBRA 201", "-|-|-"}, {"OBRA 202", "-|-|-"}, {"AJUSTE 201", "S|d|5"}, {"AJUSTE 203", "S|d|4"}}},
        {"só o selecionado", dois, O, k, 471, {Nao, Sim}, true, "",
         {lote, "Deseja desbloquear apenas a obra \"7\" selecionado?"}, {{"OBRA 201", "-|-|-"}, {"OBRA 202", "S|d|4"}}},
    });
}

// Executions: refused while an invoice of their liquidations is sent; the batch takes the liquidations sent with
// its executions, not a fiscal-document batch of the same number.
TEST_F(DesbloqueioPorTipo, ExecucoesDoAjuste) {
    // Invoice 703 is sent in the fixture and would refuse execution 503, so the cases that should
    // succeed clear it first.
    const std::vector<std::string> semNota = {"UPDATE NOTA SET ENVIOU_TCE = NULL WHERE PK_NOTA = 703"};
    // Execution 502 joins 503 in batch 7. Liquidation 604 has the same batch number but through
    // its document, with no execution status, so the batch must pass it by.
    const std::vector<std::string> lote = Mais(
        semNota,
        {"UPDATE AJUSTE_MURAVE_EXECUCAO SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2026-04-01', LOTEENVIO_TCE = 7 "
         "WHERE PK_AJUSTE_MURAVE_EXECUCAO = 502",
         "INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, ANULA, FK_DESPES, ENVIOU_DOC_TCE, "
         "DTENVIO_DOC_TCE, LOTEENVIO_TCE) VALUES (604, 0, 1015, 4, '2026-03-13', 20, 0, 301, 'S', '2026-04-10', 7)"});
    const std::string pergunta = "Deseja desbloquear os \"2\" execuções do ajuste do Lote de Geração Número \"7\"?";
    const std::string notas = kNaoPermitido + "Existem Notas Fiscais enviadas ao TCE!!!";
    const auto E = TipoSelecao::Exec;
    const char* k = "PK_AJUSTE_MURAVE_EXECUCAO";
    // Liquidation 603 shows the difference in reach. Unlocking 503 alone takes its three
    // liquidations whatever their batch, so 603 goes from "S|d|9|S" to "N|-|-|S"; the batch takes
    // those numbered 7, and 603 with its 9 stays. The document status survives both. In the
    // refused batch the selected execution is 502, yet the sent invoice belongs to 503: the check
    // covers every execution of the batch.
    Roda({
        {"não enviada", {}, E, k, 501, {}, false, "Execução do Ajuste não Enviado ao TCE!!!", {}, {}},
        {"nota fiscal enviada", {}, E, k, 503, {}, false, notas, {}, {{"EXECUCAO 503", "S|d|7"}, {"LIQUIDACAO 601", "S|d|7|-"}}},
        {"sozinha no lote", semNota, E, k, 503, {}, true, "", {},
         {{"EXECUCAO 503", "N|-|-"}, {"LIQUIDACAO 601", "N|-|-|-"}, {"LIQUIDACAO 602", "N|-|-|-"},
          {"LIQUIDACAO 603", "N|-|-|S"}}},
        {"o lote", lote, E, k, 503, {Sim}, true, "", {pergunta},
         {{"EXECUCAO 502", "-|-|-"}, {"EXECUCAO 503", "-|-|-"}, {"LIQUIDACAO 601", "N|-|-|-"},
          {"LIQUIDACAO 602", "N|-|-|-"}, {"LIQUIDACAO 603", "S|d|9|S"}, {"LIQUIDACAO 604", "-|-|7|S"}}},
        {"o lote com a nota de outra execução enviada",
         Mais(lote, {"UPDATE NOTA SET ENVIOU_TCE = 'S' WHERE PK_NOTA = 703"}), E, k, 502, {Sim}, false, notas, {pergunta},
         {{"EXECUCAO 502", "S|d|7"}, {"EXECUCAO 503", "S|d|7"}, {"LIQUIDACAO 601", "S|d|7|-"}}},
        {"só a selecionada", lote, E, k, 503, {Nao, Sim}, true, "",
         {pergunta, "Deseja desbloquear apenas a execução do ajuste \"3\" selecionado?"},
         {{"EXECUCAO 503", "N|-|-"}, {"EXECUCAO 502", "S|d|7"}, {"LIQUIDACAO 601", "N|-|-|-"}, {"LIQUIDACAO 604", "-|-|7|S"}}},
    });
}

// Adjustments: the four dependant checks in their order, then the resets of a contract and of a commitment
// adjustment, with the commitments sent with them ("C" or "E") and nothing of a commitments' batch of that number.
TEST_F(DesbloqueioPorTipo, Ajustes) {
    // The sent liquidations of contract 201 are checked before its commitments, so they have to be
    // out of the way for a case to reach the later check.
    const std::vector<std::string> semLiquidacoes = {"UPDATE DESLIQ SET ENVIOU_TCE = 'N' WHERE PK_DESLIQ IN (601, 602, 603)"};
    // Also takes commitments 305 and 306 out, the last obstacle to unlocking contract 201.
    const std::vector<std::string> contrato =
        Mais(semLiquidacoes, {"UPDATE DESPES SET ENVIOU_TCE = 'N' WHERE PK_DESPES IN (305, 306)"});
    // Contract 202 and its commitment 309 (type "C") join batch 5. Commitment 316 belongs to the
    // same second contract and has the same number, but went in a commitment document (type "E"),
    // so it must keep its send.
    const std::vector<std::string> contratos = Mais(
        contrato,
        {"UPDATE AJUSTE_MURAVE SET ENVIOU = 'S', DTENVIO = '2026-03-01', LOTEENVIO_TCE = '5' WHERE PK_AJUSTE_MURAVE = 202",
         "UPDATE DESPES SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2026-03-01', LOTEENVIO_TCE = 5, ENVIO_TIPO_TCE = 'C' "
         "WHERE PK_DESPES = 309",
         // a commitment document's commitment of contract 402 in the commitments' batch 5
         "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, DATAE, VADEM, ANULA, FK_DESDIS, FK_DESFOR, FK_CADLICITACAO, "
         "FK_CONTRATOS, CONTRATO, ENVIOU_TCE, DTENVIO_TCE, LOTEENVIO_TCE, ENVIO_TIPO_TCE) VALUES (316, 0, 1030, 30, "
         "'2026-02-20', 100, 0, 1, 1, 101, 402, '0002/26', 'S', '2026-03-05', 5, 'E')"});
    // A commitment adjustment sent in batch 6; its commitment 304 has type "E" where a contract's
    // has "C".
    const std::vector<std::string> empenho = {
        "UPDATE AJUSTE_MURAVE SET ENVIOU = 'S', DTENVIO = '2026-03-03', LOTEENVIO_TCE = '6' WHERE PK_AJUSTE_MURAVE = 204",
        "UPDATE DESPES SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2026-03-03', LOTEENVIO_TCE = 6, ENVIO_TIPO_TCE = 'E' "
        "WHERE PK_DESPES = 304"};
    // Links liquidation 605 both to commitment 304 and, through execution 504, to adjustment 204,
    // and marks it as sent.
    const std::vector<std::string> liquidacaoDoEmpenho = Mais(
        empenho,
        {"INSERT INTO AJUSTE_MURAVE_EXECUCAO (PK_AJUSTE_MURAVE_EXECUCAO, DB, ID, FK_AJUSTE_MURAVE, CODAJUSTE, SITUACAO, "
         "NUMEROMEDICAO, HOUVEMEDICAO, ENVIOU_TCE, DTENVIO_TCE, LOTEENVIO_TCE) VALUES (504, 0, 4, 204, 204, '1', 1, 'N', "
         "'S', '2026-04-01', 8)",
         "INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, ANULA, FK_DESPES, FK_AJUSTE_MURAVE_EXECUCAO, "
         "AJUSTEEXEC, ENVIOU_TCE, DTENVIO_TCE, LOTEENVIO_TCE) VALUES (605, 0, 1018, 1, '2026-03-15', 100, 0, 304, 504, 4, "
         "'S', '2026-04-01', 8)"});
    const std::string lote = "Deseja desbloquear os \"2\" ajuste - contrato/empenho do Lote de Geração Número \"5\"?";
    const std::string apenas = "Deseja desbloquear apenas o ajuste - contrato/empenho \"2026000201\" selecionado?";
    const std::string empenhos = kNaoPermitido + "Existem Empenhos enviados ao TCE!!!";
    const auto J = TipoSelecao::Ajuste;
    const char* k = "PK_AJUSTE_MURAVE";
    // The first case leaves the fixture's liquidations sent and still gets the amendment message,
    // which fixes amendments as the earlier check. After a successful unlock the commitments end
    // as "N|-|5|-": status, date and type are cleared but the batch number stays, while the
    // adjustment loses its own. With 305 set to "N", the still sent 306 alone is enough to refuse.
    Roda({
        {"aditamento enviado", {"UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = 'S' WHERE PK_CONTRATOSADITAMENTO = 451"}, J,
         k, 201, {}, false, kNaoPermitido + "Existem Aditamentos enviados ao TCE!!!", {}, {{"AJUSTE 201", "S|d|5"}}},
        {"liquidação enviada pelo vínculo do próprio empenho", liquidacaoDoEmpenho, J, k, 204, {}, false,
         kNaoPermitido + "Existem Liquidações enviadas ao TCE!!!\rEmpenho: 18/1\r", {}, {{"AJUSTE 204", "S|d|6"}}},
        {"empenho do contrato enviado no documento de empenho", semLiquidacoes, J, k, 201, {}, false, empenhos, {},
         {{"AJUSTE 201", "S|d|5"}, {"DESPES 301", "S|d|5|C"}}},
        {"empenho do contrato marcado à mão", Mais(semLiquidacoes, {"UPDATE DESPES SET ENVIOU_TCE = 'N' WHERE PK_DESPES = 305"}),
         J, k, 201, {}, false, empenhos, {}, {{"AJUSTE 201", "S|d|5"}}},
        {"contrato sozinho no lote", contrato, J, k, 201, {}, true, "", {},
         {{"AJUSTE 201", "N|-|-"}, {"DESPES 301", "N|-|5|-"}, {"DESPES 305", "N|d|5|E"}}},
        {"lote de contratos", contratos, J, k, 201, {Sim}, true, "", {lote},
         {{"AJUSTE 201", "N|-|-"}, {"AJUSTE 202", "N|-|-"}, {"DESPES 301", "N|-|5|-"}, {"DESPES 309", "N|-|5|-"},
          {"DESPES 316", "S|d|5|E"}}},
        {"só o contrato selecionado", contratos, J, k, 201, {Nao, Sim}, true, "", {lote, apenas},
         {{"AJUSTE 201", "N|-|-"}, {"AJUSTE 202", "S|d|5"}, {"DESPES 301", "N|-|5|-"}, {"DESPES 309", "S|d|5|C"}}},
        {"nenhum contrato", contratos, J, k, 201, {Nao, Nao}, true, "", {lote, apenas},
         {{"AJUSTE 201", "S|d|5"}, {"DESPES 301", "S|d|5|C"}}},
        {"ajuste de empenho", empenho, J, k, 204, {}, true, "", {}, {{"AJUSTE 204", "N|-|-"}, {"DESPES 304", "N|-|6|-"}}},
    });
}

// The commitments tab's batch is its own commitments: a commitment adjustment's batch of the same number marks
// its commitments "E" as well, and neither counts them, nor is refused by their liquidations, nor resets them.
TEST_F(DesbloqueioPorTipo, EmpenhosDoLoteSemOsDoAjusteDeEmpenho) {
    // Moves commitment adjustment 204 into batch 5 as well. Its commitment 304 then has the same
    // status, type and number as 305, so type and number alone can't separate the two.
    const std::vector<std::string> ajuste = {
        "UPDATE AJUSTE_MURAVE SET ENVIOU = 'S', DTENVIO = '2026-03-03', LOTEENVIO_TCE = '5' WHERE PK_AJUSTE_MURAVE = 204",
        "UPDATE DESPES SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2026-03-03', LOTEENVIO_TCE = 5, ENVIO_TIPO_TCE = 'E' "
        "WHERE PK_DESPES = 304"};
    // A sent liquidation on 304. It would refuse that commitment, but must not hold back a batch
    // it isn't part of.
    const std::vector<std::string> liquidada = Mais(
        ajuste,
        {"INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, ANULA, FK_DESPES, ENVIOU_TCE, DTENVIO_TCE, "
         "LOTEENVIO_TCE) VALUES (605, 0, 1018, 1, '2026-03-15', 100, 0, 304, 'S', '2026-04-01', 8)"});
    // Two are 305 and 306; a count of three would mean that 304 had been taken in.
    const std::string lote = "Deseja desbloquear os \"2\" empenhos do Lote de Geração Número \"5\"?";
    const auto M = TipoSelecao::Empenho;
    const char* k = "PK_DESPES";
    // The batch keeps the type of 305 ("-|-|-|E"), while the single unlock clears it and writes
    // "N". In the refused case liquidation 601 is moved to 306, a member of the batch, and the yes
    // to the question is followed by the refusal, with no list of liquidations as the adjustments
    // have.
    Roda({
        {"o lote", ajuste, M, k, 305, {Sim}, true, "", {lote},
         {{"DESPES 305", "-|-|-|E"}, {"DESPES 306", "-|-|-|-"}, {"DESPES 304", "S|d|5|E"}, {"DESPES 301", "S|d|5|C"},
          {"AJUSTE 204", "S|d|5"}}},
        {"o lote, com a liquidação do ajuste de empenho enviada", liquidada, M, k, 305, {Sim}, true, "", {lote},
         {{"DESPES 305", "-|-|-|E"}, {"DESPES 304", "S|d|5|E"}}},
        {"o lote com uma liquidação sua enviada",
         Mais(ajuste, {"UPDATE DESLIQ SET FK_DESPES = 306 WHERE PK_DESLIQ = 601"}), M, k, 305, {Sim}, false,
         kNaoPermitido + "Existem Liquidações enviadas ao TCE!!!", {lote}, {{"DESPES 305", "S|d|5|E"}}},
        {"só o selecionado", ajuste, M, k, 305, {Nao, Sim}, true, "",
         {lote, "Deseja desbloquear apenas o empenho \"19\" selecionado?"},
         {{"DESPES 305", "N|-|-|-"}, {"DESPES 306", "S|d|5|-"}, {"DESPES 304", "S|d|5|E"}}},
    });
}

// Fiscal documents: the single unlock takes back the liquidation's document columns, the invoice of that very
// commitment and instalment and the liquidation's other documents; the batch's other documents keep theirs.
TEST_F(DesbloqueioPorTipo, DocumentosFiscais) {
    // Frees the payment that would refuse, then fills batch 9 with three documents: invoices 701
    // and 703 and the extra document 712, which hangs on the same liquidation as 703.
    const std::vector<std::string> lote = {
        "UPDATE DESSUB SET ENVIOU_TCE = 'N' WHERE PK_DESSUB = 803",
        "UPDATE NOTA SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2026-04-10', LOTEENVIO_TCE = 9 WHERE PK_NOTA = 701",
        "INSERT INTO VIEWLIQ_DOCFISCAL (PK_VIEWLIQ_DOCFISCAL, DB, PKEMP, NUMSUB, FK_VIEWLIQ, NUMDOC, TIPODOC, DESCR, "
        "DATADOC, VALORDOC, UF_ORIGEM, ENVIOU_TCE, DTENVIO_TCE, LOTEENVIO_TCE) VALUES (712, 0, 1015, 3, 603, '10', '1', "
        "'Recibo', '2026-03-12', 5, 'SP', 'S', '2026-04-10', 9)"};
    // The count adds invoices and other documents together: 701, 703 and 712.
    const std::string pergunta = "Deseja desbloquear os \"3\" documentos fiscais do Lote de Geração Número \"9\"?";
    const auto F = TipoSelecao::DocFiscal;
    const char* k = "PK_VIEWLIQ";
    // The single unlock starts from liquidation 603 and reaches invoice 703 and document 712, both
    // belonging to it. Invoice 701 is in the same batch but belongs to another instalment, so it
    // stays "S|d|9". Liquidation 601 keeps the send it had with its execution.
    Roda({
        {"sozinho no lote", {"UPDATE DESSUB SET ENVIOU_TCE = 'N' WHERE PK_DESSUB = 803"}, F, k, 603, {}, true, "", {},
         {{"DOCLIQ 603", "N|-|-"}, {"NOTA 703", "N|-|-"}, {"NOTA 701", "-|-|-"}, {"LIQUIDACAO 601", "S|d|7|-"}}},
        {"só o selecionado", lote, F, k, 603, {Nao, Sim}, true, "",
         {pergunta, "Deseja desbloquear apenas o documento \"125\" selecionado?"},
         {{"DOCLIQ 603", "N|-|-"}, {"NOTA 703", "N|-|-"}, {"DOCFISCAL 712", "N|-|-"}, {"NOTA 701", "S|d|9"},
          {"DOCFISCAL 711", "-|-|-"}}},
        {"nenhum", lote, F, k, 603, {Nao, Nao}, true, "", {pergunta, "Deseja desbloquear apenas o documento \"125\" selecionado?"},
         {{"DOCLIQ 603", "S|d|9"}, {"NOTA 703", "S|d|9"}, {"DOCFISCAL 712", "S|d|9"}}},
    });
}
