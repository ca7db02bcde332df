// The bank-account selection window offscreen: the month caption and the court-account panels, the movement
// box reloading both lists, a double click on a sent row, the release of every row, and a screenshot.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include <memory>
#include <string>
#include <vector>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/conciliacao/tela/UFrmContaConciliacao.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;

namespace {

// Runs during static initialization, so the environment is registered before any test starts. The
// pointer is kept only to give that call a place to run; GoogleTest owns the object and deletes
// it, so it must not be deleted here.
const auto* const kAmbiente =
    ::testing::AddGlobalTestEnvironment(new testes::AmbienteQt("test_monthly_conciliacao_tela"));

// A test writes its rows with Conta, Linha and Movimento, then calls Abre, which builds the data
// module and the window over them. After that it works on the window's own widgets and checks the
// grids, the dialog texts in Textos and the stored rows through Valor.
class TelaContaConciliacao : public ::testing::Test {
protected:
    // Each test gets a fresh installation, which is why keys such as 10 and 11 can be used again
    // from test to test. Entity 1 is the one Conta registers accounts for and Abre selects.
    void SetUp() override {
        inst = std::make_unique<test::TestInstallation>();
        fx = std::make_unique<test::FixtureBalancete>(inst->Fiscal());
        fx->Cliente("SP").Entidade(1, "PREFEITURA", "12");
    }
    // The window was built on the data module and goes first; the dialog presenter stays until
    // both are gone. The program paths are global state, so they are cleared here, before inst is
    // destroyed with the fixture.
    void TearDown() override {
        frm.reset();
        dm.reset();
        apresentador.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    void Executa(const std::string& sql) { inst->Fiscal().ExecuteImmediate(sql); }
    void Conta(int pk, const std::string& conta, const std::string& nome) {
        Executa("INSERT INTO DESCON (PK_DESCON, DB, CONTA, CONTAC, NOME, NOME_COMPLETO, EMPRESA, BANCO, AGENCIA, "
                "AGENCIA_XML, DVAGENCIA_XML, CONTA_XML, DV_CONTA_XML, BALCO, BALCO_TCE, DTLAN, CREDI, DEBIT) VALUES (" +
                std::to_string(pk) + ", 0, '" + conta + "', '1.1.1." + std::to_string(pk) + "', 'C', '" + nome +
                "', 1, '001', '1234-5', '01234', '5', '" + conta.substr(0, 6) + "', 'X', '111110100', '111110100', "
                "'2025-12-01', 1500.25, 320.10)");
    }
    // The month is two-digit text, as in the window's MES. SIT is S for an account selected for
    // the month and E for one already sent.
    void Linha(int pk, const std::string& mes, const std::string& sit) {
        Executa("INSERT INTO DESCON_CONCILIA (PK_DESCON_CONCILIA, DB, FK_DESCON, MES, SIT) VALUES (-1, 0, " +
                std::to_string(pk) + ", '" + mes + "', '" + sit + "')");
    }
    // Activity at the month's end: bank and book balances and, for `pendente`, a pending item.
    void Movimento(const std::string& conta, const std::string& data, bool pendente) {
        // Group 0 is the bank balance and group 5, below, the book balance.
        Executa("INSERT INTO CONCILIA_DADOS_SALDO (DATA, DB, CONTA, GRUPO, SALDO) VALUES ('" + data + "', 0, '" + conta +
                "', 0, 1180.15)");
        Executa("INSERT INTO CONCILIA_DADOS_SALDO (DATA, DB, CONTA, GRUPO, SALDO) VALUES ('" + data + "', 0, '" + conta +
                "', 5, 1200.15)");
        // The credit of 20 explains the gap between the two balances: 1180.15 + 20 = 1200.15.
        if (pendente)
            Executa("INSERT INTO CONCILIA_DADOS_PENDENCIA (DATA, DB, CONTA, GRUPO, DTLAN, CREDI, DEBIT) VALUES ('" + data +
                    "', 0, '" + conta + "', 1, '" + data + "', 20, 0)");
    }
    // May be called again in a test to reopen the window after a change in the data. The presenter
    // is installed before the window exists so that its messages are recorded in dialogos.
    // ENTIDADE and MES must be set before show(), because the constructor does not receive them,
    // and processEvents lets the pending events run before the test looks at the widgets.
    void Abre(const std::string& mes) {
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        frm = std::make_unique<monthly::TFrmContaConciliacao>(*dm);
        frm->ENTIDADE = "1";
        frm->MES = mes;
        frm->show();
        QApplication::processEvents();
    }
    // The dialog texts in the order they were requested, so comparing the whole vector also proves
    // that no other message came up.
    std::vector<std::string> Textos() const {
        std::vector<std::string> r;
        for (const auto& p : dialogos.Pedidos()) r.push_back(p.texto);
        return r;
    }
    // Gives the first column of the first row as text; no row and a null value both come back as
    // <null>. It reads through the data module's connection, so it works only after Abre.
    std::string Valor(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.Eof() || q.FieldAt(0).IsNull() ? std::string("<null>") : q.FieldAt(0).AsString();
    }
    // A grid without a model gives -1, which keeps it apart from a grid that is merely empty.
    static int Linhas(QTableView* v) { return v->model() ? v->model()->rowCount() : -1; }

    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<test::FixtureBalancete> fx;
    // Declared before apresentador, which is built on it, so that it is destroyed later.
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<monthly::TFrmContaConciliacao> frm;
};

TEST_F(TelaContaConciliacao, JaneiroLegendaPaineisEMovimento) {
    Conta(10, "001234-X", "BANCO DO BRASIL - MOVIMENTO");
    Conta(11, "005555-5", "CAIXA ECONOMICA - PARADA");
    // Only this account gets month-end rows. The other one is therefore left out of the list until
    // the movement box is clicked.
    Movimento("001234-X", "2026-01-31", true);
    Abre("01");
    EXPECT_EQ(frm->lblref->text().toStdString(), "Mês de Referência: JANEIRO");
    // Only the beginning is compared, as the version that follows may change.
    EXPECT_TRUE(frm->windowTitle().startsWith("Gerador XML Murave (Versão "));
    EXPECT_FALSE(frm->pnContaSel->isVisible());
    EXPECT_FALSE(frm->pnContaSit->isVisible());
    EXPECT_EQ(Linhas(frm->gridpesquisa), 1);
    // click() toggles the box and emits clicked as a user would; setChecked would not emit
    // clicked.
    frm->ckmovimento->click();
    EXPECT_EQ(Linhas(frm->gridpesquisa), 2);
    frm->ckmovimento->click();
    EXPECT_EQ(Linhas(frm->gridpesquisa), 1);

    // The panels depend on this client setting. The window has to be opened again for the change
    // to show.
    Executa("UPDATE CADCLI SET CONTATCE = 'S'");
    Abre("01");
    EXPECT_TRUE(frm->pnContaSel->isVisible());
    EXPECT_TRUE(frm->pnContaSit->isVisible());
}

// Each search box of either grid filters by its own column: the reduced account, the full account, the
// description.
TEST_F(TelaContaConciliacao, BuscasDeCadaGradePorSuasColunas) {
    Conta(10, "001234-X", "BANCO DO BRASIL");
    Conta(11, "005555-5", "CAIXA ECONOMICA");
    Conta(12, "007777-7", "BANCO SANTANDER");
    Conta(13, "008888-8", "BANCO ITAU");
    for (const char* c : {"001234-X", "005555-5", "007777-7", "008888-8"}) Movimento(c, "2026-03-31", true);
    // A row for the month puts the account in the right-hand grid: 11 and 13 go there, 10 and 12
    // stay on the left.
    Linha(11, "03", "S");
    Linha(13, "03", "S");
    Abre("03");
    ASSERT_EQ(Linhas(frm->gridpesquisa), 2);
    ASSERT_EQ(Linhas(frm->DBGrid1), 2);
    // Gives an empty string unless exactly one row is left, so a filter that lets both accounts
    // through fails instead of passing on the first row.
    auto primeira = [](QTableView* v) {
        return v->model()->rowCount() == 1 ? v->model()->index(0, 0).data().toString().toStdString() : std::string();
    };
    // Each text matches only one of the two accounts in its grid. A word such as BANCO would match
    // both on the left and prove nothing.
    const struct {
        QLineEdit* caixa;
        const char* texto;
        QTableView* grade;
        const char* conta;
    } casos[] = {
        {frm->EdConta, "0012", frm->gridpesquisa, "001234-X"},
        {frm->EdContac, "1.1.1.12", frm->gridpesquisa, "007777-7"},
        {frm->EdDescricao, "SANTANDER", frm->gridpesquisa, "007777-7"},
        {frm->edcontasit, "0055", frm->DBGrid1, "005555-5"},
        {frm->edcontacsit, "1.1.1.13", frm->DBGrid1, "008888-8"},
        {frm->eddescricaosit, "ITAU", frm->DBGrid1, "008888-8"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        c.caixa->setText(c.texto);
        EXPECT_EQ(primeira(c.grade), c.conta);
        // Clearing the box must bring both rows back, which also leaves the grid unfiltered for
        // the next case.
        c.caixa->clear();
        EXPECT_EQ(Linhas(c.grade), 2);
    }
}

TEST_F(TelaContaConciliacao, EnviadoNaoSaiEDesbloqueioDeTodas) {
    Conta(10, "001234-X", "BANCO DO BRASIL");
    Conta(11, "005555-5", "CAIXA ECONOMICA");
    Conta(12, "007777-7", "BANCO SANTANDER");
    Conta(13, "008888-8", "BANCO ITAU");
    for (const char* c : {"001234-X", "005555-5", "007777-7", "008888-8"}) Movimento(c, "2026-03-31", true);
    Linha(10, "03", "E");
    Linha(11, "03", "E");
    // The later month is what blocks the release of account 11 further down. It must not add a
    // fourth row to the March grid.
    Linha(11, "05", "E");
    Linha(12, "03", "E");
    Abre("03");
    ASSERT_EQ(Linhas(frm->DBGrid1), 3);
    EXPECT_EQ(Linhas(frm->gridpesquisa), 1);
    // Both grids filled: the screenshot.
    frm->gridpesquisa->setCurrentIndex(frm->gridpesquisa->model()->index(0, 0));
    frm->DBGrid1->setCurrentIndex(frm->DBGrid1->model()->index(1, 0));
    QApplication::processEvents();
    EXPECT_TRUE(frm->grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/tela_conta_conciliacao.png")));

    // The signal is emitted directly, so no mouse position has to be worked out in the offscreen
    // window.
    emit frm->DBGrid1->doubleClicked(frm->DBGrid1->model()->index(0, 0));
    EXPECT_EQ(Textos(), std::vector<std::string>{"Registro já enviado ao Murave!!!"});
    EXPECT_EQ(Linhas(frm->DBGrid1), 3);

    // Forgets the double-click message, so the next check sees only what the release says.
    dialogos.Limpa();
    // The action is taken by position, the second in the menu; reordering the menu changes what
    // this triggers.
    frm->PopupMenu1->actions().at(1)->trigger();
    EXPECT_EQ(Textos(), std::vector<std::string>{"A Conta Bancária \"005555-5\" não pode ser desbloqueada pois já foi "
                                                 "efetuada a conciliação em mês posterior!!!"});
    // The inner ORDER BY fixes the order in which LIST joins the rows. Accounts 10 and 12 go from
    // E back to S, while 11 keeps its E.
    EXPECT_EQ(Valor("SELECT LIST(FK_DESCON || SIT) FROM (SELECT FK_DESCON, SIT FROM DESCON_CONCILIA WHERE MES = '03' "
                    "ORDER BY FK_DESCON)"),
              "10S,11E,12S");
    // A released account is still selected for the month, so it stays in this grid.
    EXPECT_EQ(Linhas(frm->DBGrid1), 3);
    // the sent row in light blue, the released ones in the grid's stripes
    auto* m = frm->DBGrid1->model();
    for (int r = 0; r < 3; ++r) {
        // The first column holds the account, and the row is recognized by it, not by its
        // position.
        const bool enviado = m->index(r, 0).data().toString() == "005555-5";
        const QColor cor = m->index(r, 0).data(Qt::BackgroundRole).value<QColor>();
        EXPECT_EQ(cor == QColor(0xA6, 0xCA, 0xF0), enviado) << r;
        if (!enviado) {
            // The stripe follows the row number: even rows take the first color, odd rows the
            // second.
            EXPECT_EQ(cor, r % 2 == 0 ? QColor(0xEF, 0xEF, 0xE6) : QColor(0xF7, 0xF7, 0xEF)) << r;
        }
    }
}

}  // namespace
