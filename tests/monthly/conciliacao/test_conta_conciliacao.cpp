// The month's selection of bank accounts on a temporary installation: the reference dates, the two lists,
// the checks before a selection, removal, the release of a sent account and the search filters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/conciliacao/uDmContaConciliacao.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"

using namespace qvor;

namespace {

// Runs TdmContaConciliacao against a temporary database. A test writes its rows with Conta, Linha
// and Executa, then calls Abre, which builds the data module for one month and entity and loads
// two in-memory lists: FDTempConta with the accounts that can still be selected, FDTempSit with
// those selected or sent. The test then acts on the current row of a list and reads the outcome
// from the lists, from the tables through Valor, and from the scripted dialogs through Textos.
// Rows that a list should show must exist before Abre, because the loading happens there.
class ContaConciliacao : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<test::TestInstallation>();
        fx = std::make_unique<test::FixtureBalancete>(inst->Fiscal());
    }
    // The module was built on *dm and the presenter on dialogos, so they are released in the
    // reverse of the order in which Abre made them. Clearing the program-wide paths pointer keeps
    // the next test from starting with this installation's paths.
    void TearDown() override {
        mod.reset();
        dm.reset();
        apresentador.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    void Executa(const std::string& sql) { inst->Fiscal().ExecuteImmediate(sql); }
    // The texts are pasted between SQL quotes, so a caller doubles an apostrophe itself: "D''AGUA"
    // is stored as D'AGUA. The nome argument goes to NOME_COMPLETO, while NOME is the fixed 'C'.
    // The default dtlan of December 2025 lies before the months opened here, so an account counts
    // as opened earlier unless a test passes a date.
    void Conta(int pk, const std::string& conta, int empresa, const std::string& contac = "1.1.1",
               const std::string& nome = "BANCO DO BRASIL", const std::string& dtlan = "2025-12-01") {
        Executa("INSERT INTO DESCON (PK_DESCON, DB, CONTA, CONTAC, NOME, NOME_COMPLETO, EMPRESA, BANCO, AGENCIA, BALCO, "
                "DTLAN) VALUES (" + std::to_string(pk) + ", 0, '" + conta + "', '" + contac + "', 'C', '" + nome + "', " +
                std::to_string(empresa) + ", '001', '1234-5', '111110100', '" + dtlan + "')");
    }
    // CONTA is left out of the row on purpose of contrast: when a test later reads CONTA from
    // DESCON_CONCILIA, the value was put there by the module. The sit argument is "S" for a
    // selected account and "E" for a sent one.
    void Linha(int pk, const std::string& mes, const std::string& sit) {
        Executa("INSERT INTO DESCON_CONCILIA (PK_DESCON_CONCILIA, DB, FK_DESCON, MES, SIT) VALUES (-1, 0, " +
                std::to_string(pk) + ", '" + mes + "', '" + sit + "')");
    }
    // The order matters: ENTIDADE and MES are set before setDataReferencia, which works out the
    // dates from the month, and ckmovimento before abre_cds, which applies it while loading. The
    // dialogs are cleared last, so Textos starts empty for the action under test.
    void Abre(const std::string& mes, const std::string& entidade = "1", bool movimento = false) {
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        mod = std::make_unique<monthly::TdmContaConciliacao>(*dm);
        mod->ENTIDADE = entidade;
        mod->MES = mes;
        referencia = mod->setDataReferencia();
        mod->ckmovimento = movimento;
        mod->abre_cds();
        dialogos.Limpa();
    }
    // Reads the first column of the first row. An empty result and a NULL both give "<null>", so a
    // test that must tell them apart needs another query.
    std::string Valor(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.Eof() || q.FieldAt(0).IsNull() ? std::string("<null>") : q.FieldAt(0).AsString();
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> r;
        for (const auto& p : dialogos.Pedidos()) r.push_back(p.texto);
        return r;
    }
    // Walks the table's own cursor and leaves it past the last row. Before an action on the
    // current row, a test has to call First or Posiciona again.
    static std::vector<std::string> Contas(db::MemTable& t) {
        std::vector<std::string> r;
        for (t.First(); !t.Eof(); t.Next()) r.push_back(t.FieldByName("CONTA").AsString());
        return r;
    }
    bool Posiciona(db::MemTable& t, int pk) { return t.Locate("PK_DESCON", db::Value(static_cast<int64_t>(pk))); }

    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<test::FixtureBalancete> fx;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<monthly::TdmContaConciliacao> mod;
    monthly::TdmContaConciliacao::Referencia referencia;
};

TEST_F(ContaConciliacao, DatasDeReferenciaEPaineis) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
    Abre("01");
    EXPECT_EQ(referencia.legenda, std::optional<std::string>("Mês de Referência: JANEIRO"));
    EXPECT_EQ(mod->DTINICIO, "01.01.2026");
    // January has no earlier month inside the fiscal year, so DTANTERIOR equals DTINICIO instead
    // of 31.12.2025. For March it is the last day of February, 28.02.2026.
    EXPECT_EQ(mod->DTANTERIOR, "01.01.2026");
    EXPECT_EQ(mod->DTFIM, "31.01.2026");
    EXPECT_FALSE(referencia.mostraContasTribunal);
    Executa("UPDATE CADCLI SET CONTATCE = 'S'");
    Abre("03");
    EXPECT_EQ(referencia.legenda, std::optional<std::string>("Mês de Referência: MARÇO"));
    EXPECT_EQ(mod->DTANTERIOR, "28.02.2026");
    EXPECT_EQ(mod->DTFIM, "31.03.2026");
    EXPECT_TRUE(referencia.mostraContasTribunal);
}

TEST_F(ContaConciliacao, SelecionarRetirarEListas) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12").Entidade(2, "CAMARA", "13");
    Conta(10, "001234-X", 1);
    Conta(11, "002222-2", 1);
    Conta(12, "003333-3", 1);
    Conta(20, "009999-9", 2);
    Executa("UPDATE TABEMPRESA SET GERA_MURAVE = 'S' WHERE EMPRESA = 2");
    Linha(11, "03", "E");
    Linha(20, "03", "S");
    Abre("03");
    EXPECT_EQ(Contas(mod->FDTempConta), (std::vector<std::string>{"001234-X", "003333-3"}));
    EXPECT_EQ(Contas(mod->FDTempSit), std::vector<std::string>{"002222-2"});
    // Contas left the cursor at the end; without this First the removal below would not stand on
    // the sent row 002222-2.
    mod->FDTempSit.First();
    EXPECT_EQ(mod->FDTempSit.FieldByName("SITUACAO").AsString(), "ENVIADO");

    // A sent row is not removed.
    mod->RetirarApenasContaSelecionada();
    EXPECT_EQ(Textos(), std::vector<std::string>{"Registro já enviado ao Murave!!!"});
    EXPECT_EQ(Contas(mod->FDTempSit), std::vector<std::string>{"002222-2"});

    // Select one: the row moves to the selection; CONTA is filled from the account.
    ASSERT_TRUE(Posiciona(mod->FDTempConta, 10));
    mod->AdicionarApenasContasSelecionadaGeracao();
    EXPECT_EQ(Contas(mod->FDTempConta), std::vector<std::string>{"003333-3"});
    EXPECT_EQ(Contas(mod->FDTempSit), (std::vector<std::string>{"001234-X", "002222-2"}));
    EXPECT_EQ(Valor("SELECT CONTA || '|' || SIT FROM DESCON_CONCILIA WHERE FK_DESCON = 10"), "001234-X|S");

    // Remove all: this entity's selected rows only; the sent row and entity 2's row stay.
    mod->AdicionarTodasContasGeracao();
    // The three rows are accounts 10 and 12, just selected, and account 20 of entity 2, which was
    // there from the start. Account 11 is "E" and does not count.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESCON_CONCILIA WHERE MES = '03' AND SIT = 'S'"), "3");
    mod->RetirarTodasContas();
    EXPECT_EQ(Valor("SELECT LIST(FK_DESCON || SIT) FROM (SELECT FK_DESCON, SIT FROM DESCON_CONCILIA ORDER BY FK_DESCON)"),
              "11E,20S");
    EXPECT_EQ(Contas(mod->FDTempConta), (std::vector<std::string>{"001234-X", "003333-3"}));

    // Nothing to select or remove.
    mod->FDTempConta.EmptyDataSet();
    dialogos.Limpa();
    mod->AdicionarApenasContasSelecionadaGeracao();
    mod->FDTempSit.EmptyDataSet();
    mod->RetirarApenasContaSelecionada();
    EXPECT_EQ(Textos(), (std::vector<std::string>{"Não há registros para selecionar!!!", "Não há registros selecionados!!!"}));
}

TEST_F(ContaConciliacao, AgrupadoComOutraEntidadeDeixaAsListasVazias) {
    fx->Cliente("SP", "G").Entidade(1, "PREFEITURA", "12").Entidade(2, "CAMARA", "12");
    Conta(10, "001234-X", 1);
    Conta(20, "009999-9", 2);
    Linha(20, "03", "S");
    Executa("UPDATE TABEMPRESA SET GERA_MURAVE = 'S' WHERE EMPRESA = 2");
    // Opened from entity 2 both lists stay empty, although account 20 has a selected row. Opened
    // from entity 1, the group's lists hold both entities' accounts, and account 20 appears as
    // selected.
    Abre("03", "2");
    EXPECT_TRUE(Contas(mod->FDTempConta).empty());
    EXPECT_TRUE(Contas(mod->FDTempSit).empty());
    Abre("03", "1");
    EXPECT_EQ(Contas(mod->FDTempConta), std::vector<std::string>{"001234-X"});
    EXPECT_EQ(Contas(mod->FDTempSit), std::vector<std::string>{"009999-9"});
}

// Grouped scope: an entity of the court code that does not generate for the court (GERA_MURAVE not "S") has its
// accounts listed when only accounts with movement are asked for, and not otherwise; in both lists.
TEST_F(ContaConciliacao, AgrupadoComMovimentoListaEntidadeQueNaoGera) {
    fx->Cliente("SP", "G").Entidade(1, "PREFEITURA", "12").Entidade(2, "FUNDO", "12");
    Conta(10, "001234-X", 1);
    Conta(20, "009999-9", 2);
    Conta(21, "008888-8", 2);
    Linha(21, "03", "S");
    for (const char* conta : {"001234-X", "009999-9", "008888-8"})
        Executa(std::string("INSERT INTO CONCILIA_DADOS_PENDENCIA (DATA, DB, CONTA, GRUPO, DTLAN, CREDI, DEBIT) VALUES "
                            "('2026-03-31', 0, '") + conta + "', 1, '2026-03-30', 10, 0)");
    Abre("03", "1", true);
    EXPECT_EQ(Contas(mod->FDTempConta), (std::vector<std::string>{"001234-X", "009999-9"}));
    EXPECT_EQ(Contas(mod->FDTempSit), std::vector<std::string>{"008888-8"});
    Abre("03", "1", false);
    EXPECT_EQ(Contas(mod->FDTempConta), std::vector<std::string>{"001234-X"});
    EXPECT_TRUE(Contas(mod->FDTempSit).empty());
}

TEST_F(ContaConciliacao, ChecagensAntesDeSelecionar) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12").Conta("114110100", "A");
    Conta(10, "001234-X", 1);
    Conta(11, "005555-5", 1);
    Conta(12, "006666-6", 1, "1.1.1", "NOVA", "2026-02-01");  // opened on the month's first day
    Conta(13, "007777-7", 1);
    // January of 10 and 12 had a pending item on the first day of the window; 13 was sent in January.
    for (const char* conta : {"001234-X", "006666-6", "007777-7"})
        Executa(std::string("INSERT INTO CONCILIA_DADOS_PENDENCIA (DATA, DB, CONTA, GRUPO, DTLAN, CREDI, DEBIT) VALUES "
                            "('2026-01-01', 0, '") + conta + "', 1, '2025-12-30', 10, 0)");
    Linha(13, "01", "E");
    // Account 11 counts as sent in January, so the previous-month refusal cannot hide the refusal
    // for its "114" detail.
    Linha(11, "01", "E");
    // 11 has a "114" detail with a positive cash-book balance.
    Executa("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FK_DESCON, BALCO_TCE) VALUES "
            "(1, 0, '005555-5', '1', 11, '114110100')");
    Executa("INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI, FK_DESCON_DETALHE) VALUES "
            "(1, 0, '005555-5', '2026-01-15', 0, 50, 1)");
    Abre("02");
    ASSERT_TRUE(Posiciona(mod->FDTempConta, 10));
    mod->AdicionarApenasContasSelecionadaGeracao();
    ASSERT_EQ(Textos(), std::vector<std::string>{"Não foi enviada Conciliação da Conta 001234-X no mês anterior!!!"});
    dialogos.Limpa();
    ASSERT_TRUE(Posiciona(mod->FDTempConta, 11));
    mod->AdicionarApenasContasSelecionadaGeracao();
    ASSERT_EQ(Textos().size(), 1u);
    // rfind with position 0 finds the text at the very start or not at all, so this checks the
    // opening of the message and leaves its continuation open.
    EXPECT_EQ(Textos()[0].rfind("Atenção: Conta: 005555-5!!! O Murave não aceita detalhamento de conta bancária com plano "
                                "de contas iniciados com 114xx para as Conciliações Bancárias!!!", 0),
              0u);
    EXPECT_EQ(dialogos.Pedidos()[0].tipo, ui::TipoDialogo::Aviso);
    // Opened in the month (no previous-month query) and sent in January: both selected.
    dialogos.Limpa();
    ASSERT_TRUE(Posiciona(mod->FDTempConta, 12));
    mod->AdicionarApenasContasSelecionadaGeracao();
    ASSERT_TRUE(Posiciona(mod->FDTempConta, 13));
    mod->AdicionarApenasContasSelecionadaGeracao();
    EXPECT_TRUE(Textos().empty());
    EXPECT_EQ(Contas(mod->FDTempSit), (std::vector<std::string>{"006666-6", "007777-7"}));

    // Select all: two refusals, nothing else left to select.
    dialogos.Limpa();
    // Accounts 12 and 13 are already selected, so select all meets 10 and 11 again and refuses
    // each for its own reason: two messages, and both remain in the list.
    mod->AdicionarTodasContasGeracao();
    EXPECT_EQ(Textos().size(), 2u);
    EXPECT_EQ(Contas(mod->FDTempConta), (std::vector<std::string>{"001234-X", "005555-5"}));
}

TEST_F(ContaConciliacao, DesbloqueioDeContaEnviada) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
    Conta(10, "001234-X", 1);
    Linha(10, "04", "E");
    Linha(10, "05", "E");
    Linha(10, "07", "E");
    Executa("UPDATE DESCON SET TRAVA_CONCILIA = '2026-07-31' WHERE PK_DESCON = 10");
    Abre("05");
    // July is sent and June has no row, yet May stays locked: the check looks for any later month,
    // not just the next one.
    EXPECT_FALSE(mod->DESBLOQUEIA_CONTA("05", 10));
    EXPECT_EQ(Textos(), std::vector<std::string>{"A Conta Bancária \"001234-X\" não pode ser desbloqueada pois já foi "
                                                 "efetuada a conciliação em mês posterior!!!"});
    EXPECT_EQ(Valor("SELECT SIT FROM DESCON_CONCILIA WHERE MES = '05'"), "E");
    Executa("DELETE FROM DESCON_CONCILIA WHERE MES = '07'");
    EXPECT_TRUE(mod->DESBLOQUEIA_CONTA("05", 10));
    EXPECT_EQ(Valor("SELECT SIT FROM DESCON_CONCILIA WHERE MES = '05'"), "S");
    EXPECT_EQ(Valor("SELECT SIT FROM DESCON_CONCILIA WHERE MES = '04'"), "E");
    // Releasing May moves the lock from 31 July back to the end of April, the latest month still
    // sent. EXTRACT gives numbers without leading zeros, hence "30.4".
    EXPECT_EQ(Valor("SELECT EXTRACT(DAY FROM TRAVA_CONCILIA) || '.' || EXTRACT(MONTH FROM TRAVA_CONCILIA) FROM DESCON"),
              "30.4");
    Executa("DELETE FROM DESCON_CONCILIA WHERE MES <> '04'");
    Executa("UPDATE DESCON_CONCILIA SET MES = '01'");
    // With January as the sole sent month nothing earlier remains to lock, so the date becomes
    // NULL. The month comes from the argument, not from mod->MES, which is still "05".
    EXPECT_TRUE(mod->DESBLOQUEIA_CONTA("01", 10));
    EXPECT_EQ(Valor("SELECT TRAVA_CONCILIA FROM DESCON"), "<null>");
}

TEST_F(ContaConciliacao, FiltrosLiterais) {
    fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
    Conta(10, "1001-1", 1, "1.1.1.01", "BANCO A");
    Conta(11, "1002-2", 1, "1.2.1.01", "BANCO B");
    Conta(12, "2003-3", 1, "1.1.1.02", "CAIXA D''AGUA 10%");
    Conta(13, "1004-4", 1, "1.1.1.03", "CAIXA D AGUA 10X");
    Abre("03");
    mod->FilterCdsConta("1", "1.1", "");
    EXPECT_EQ(Contas(mod->FDTempConta), (std::vector<std::string>{"1001-1", "1004-4"}));
    mod->FilterCdsConta("", "", "D'AGUA 10%");
    EXPECT_EQ(Contas(mod->FDTempConta), std::vector<std::string>{"2003-3"});
    // An underscore is a wildcard in SQL LIKE and would match any name; here it is taken literally
    // and matches none. The single blank below counts as no filter and brings back the four
    // accounts.
    mod->FilterCdsConta("", "", "_");
    EXPECT_TRUE(Contas(mod->FDTempConta).empty());
    mod->FilterCdsConta(" ", "", "");
    EXPECT_EQ(Contas(mod->FDTempConta).size(), 4u);
    // The filter stays through a reload.
    mod->FilterCdsConta("2", "", "");
    mod->abre_cds();
    EXPECT_EQ(Contas(mod->FDTempConta), std::vector<std::string>{"2003-3"});
}

}  // namespace
