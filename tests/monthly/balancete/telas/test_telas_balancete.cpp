// The account-detail choice and the report signatures offscreen: their captions and headings, the moves
// through the buttons, the grid colours, and the signature form's fill and store through its widgets.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/balancete/telas/UBALANCETEDetalha.h"
#include "monthly/balancete/telas/UDefineAssina.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/AnalyticsGravado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::monthly::balancete;

namespace {

[[maybe_unused]] auto* const kAmbiente = testes::RegistraAmbienteQt("test_monthly_balancete_telas");

// Each test works on its own installation with entities 1 and 3 and two analytic accounts. Windows
// take their data from dm, and the dialogs they request end up in dialogos instead of on screen.
class TelasBalancete : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<test::TestInstallation>(test::DefaultInstallationOptions());
        {
            // The inner block ends the builder, which works on the connection from inst->Fiscal(),
            // before CloseAll runs.
            test::FixtureBalancete fx(inst->Fiscal());
            fx.Cliente("GO", "", 1, 2026).Entidade(1, "PREFEITURA").Entidade(3, "INSTITUTO");
            fx.ContaAnalitica("218810101", "P", "C").ContaAnalitica("111110201", "F");
        }
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        // These updates go through dm->Conexao, so they have to follow the creation of dm.
        Exec("UPDATE CONPLA_TCE SET TITCO = 'FORNECEDORES', ESPECIFIC = '(3)', TAG = 3 WHERE BALCO = '218810101'");
        Exec("UPDATE CONPLA_TCE SET TITCO = 'BANCOS', ESPECIFIC = '(2)', TAG = 2 WHERE BALCO = '111110201'");
        // Entity 3 alone gets treasurer data; the signature test picks that entity and expects
        // this name and post in the centre panel.
        Exec("UPDATE TABEMPRESA SET NOME_TESOU = 'ANA TESOUREIRA', CARGO_TESOU = 'TESOUREIRA', CPF_TESOU = '1' WHERE EMPRESA = 3");
    }
    void TearDown() override {
        // The data module goes first and the global program paths are cleared last. inst is a
        // member, so it is destroyed only after this method and outlives dm.
        dm.reset();
        apresentador.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    void Exec(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    std::unique_ptr<test::TestInstallation> inst;
    // Declared before apresentador, which is built from it, so default member destruction would
    // also release the presenter first.
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
};

// Both windows report a page view under their class name each time they are shown.
TEST_F(TelasBalancete, PageViewsUnderTheirClassNames) {
    // Has to exist before the first show(), or that page view would be missed. Comparing the whole
    // vector also checks the order and that no extra view is reported.
    testes::AnalyticsGravado vistas;
    TFrmBalanceteDetalha detalha(*dm);
    detalha.show();
    TFDefineAssina assina(*dm);
    assina.show();
    EXPECT_EQ(vistas.paginas, (std::vector<std::string>{"TFrmBalanceteDetalha", "TFDefineAssina"}));
}

TEST_F(TelasBalancete, DetailChoiceMovesAccountsThroughItsButtons) {
    TFrmBalanceteDetalha f(*dm);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Detalhar Conta no balancete");
    QStringList textos;
    for (QLabel* l : f.findChildren<QLabel*>()) textos << l->text();
    EXPECT_TRUE(textos.contains(QString::fromUtf8("CONTAS DISPONÍVEIS")));
    EXPECT_TRUE(textos.contains(QString::fromUtf8("CONTAS QUE MOSTRARÃO DETALHAMENTO  NO BALANCETE")));
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Contas localizadas do lado direito serão detalhadas na impressão do balancete!")));
    EXPECT_EQ(f.btncancel->text(), "Fecha&r");
    // Fatal on mismatch because the row and colour checks below index into this grid.
    ASSERT_EQ(f.DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(f.DBGrid2->model()->rowCount(), 0);
    EXPECT_EQ(f.ComboBox1->count(), 3);   // the empty entry and the two detail codes
    // odd rows painted 247, 247, 239
    EXPECT_EQ(f.DBGrid1->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(247, 247, 239));
    EXPECT_EQ(f.DBGrid1->palette().color(QPalette::Highlight), QColor(247, 222, 156));
    // With two accounts on the left, moving the second leaves one on each side.
    f.DBGrid1->selectRow(1);
    f.SpeedButton4->click();   // ">"
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(f.DBGrid2->model()->rowCount(), 1);
    f.EdNome1->setText("XYZ");
    // Qt emits textEdited for typing but not for setText, so the test emits it by hand to make the
    // filter run.
    emit f.EdNome1->textEdited("XYZ");
    // No remaining account matches XYZ, so the left grid empties; clearing the text brings its one
    // row back.
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 0);
    f.EdNome1->setText("");
    emit f.EdNome1->textEdited("");
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 1);
    f.grab().save("/tmp/i28_detalha.png");
    f.DBGrid2->selectRow(0);
    f.SpeedButton3->click();   // "<"
    EXPECT_EQ(f.DBGrid2->model()->rowCount(), 0);
    // Neither the moves nor the filter may have asked for a dialog.
    EXPECT_TRUE(dialogos.Pedidos().empty());
}

TEST_F(TelasBalancete, SignatureFormFillsFromTheRegisterAndStores) {
    TFDefineAssina f(*dm);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Definições de Assinaturas para os Relatórios");
    // The consolidated entry plus entities 1 and 3. Index 2 is therefore entity 3, which is why
    // VarCodEMP becomes "3" below: the position is not the code.
    ASSERT_EQ(f.cboEmp->count(), 3);
    EXPECT_EQ(f.cboEmp->itemText(0), "0 - CONSOLIDADO");
    EXPECT_FALSE(f.checkUnidade->isVisible());
    f.cboEmp->setCurrentIndex(2);
    EXPECT_EQ(f.Dados().VarCodEMP, "3");
    EXPECT_EQ(f.Paineis[0].painel->title(), "Assinatura da Esquerda");
    EXPECT_TRUE(f.Paineis[1].check->isChecked());
    // Choosing the type by index must fill name and post from the entity's register row. The same
    // index 3 is later read back as TIPO_CENTRO.
    f.Paineis[1].tipo->setCurrentIndex(3);   // TESOUREIRO
    EXPECT_EQ(f.Paineis[1].nome->text(), "ANA TESOUREIRA");
    EXPECT_EQ(f.Paineis[1].cargo->text(), "TESOUREIRA");
    EXPECT_EQ(f.Paineis[1].nome->maxLength(), 46);
    // Typed by hand in the left panel, so the store is checked for free text as well as for values
    // filled from the register.
    f.Paineis[0].nome->setText("JOSÉ");
    f.grab().save("/tmp/i28_assina.png");
    f.btnConfirmar->click();
    EXPECT_EQ(dialogos.Ultimo().texto, "Salvo com Sucesso!");
    // Called before reading CdsAssinatura, so the checks below look at the signature of entity 3
    // after the store.
    EXPECT_TRUE(dm->VerificaAssinatura("3"));
    dm->CdsAssinatura.First();
    EXPECT_EQ(dm->CdsAssinatura.FieldByName("NOME_ESQUERDA").AsString(), "JOSÉ");
    EXPECT_EQ(dm->CdsAssinatura.FieldByName("TIPO_CENTRO").AsInteger(), 3);
}

}  // namespace
