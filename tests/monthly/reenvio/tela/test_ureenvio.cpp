// The screen "Relacionar Cadastros para Reenvio" under the offscreen platform: the choices, the missing-month
// warning with the focus on the month combo, a mark added through a scripted lookup and its status bar.
#include <gtest/gtest.h>

#include "support/qt/AmbienteQt.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <optional>

#include "DataModules/UCadCli.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/reenvio/tela/Ureenvio.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/forms/UAguardeVista.h"
#include "shell/relatorios/TDBGrid.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"

using namespace qvor;
using monthly::reenvio::ChaveRegistro;
using monthly::reenvio::TipoCadastro;

namespace {

[[maybe_unused]] ::testing::Environment* const g_ambiente = testes::RegistraAmbienteQt("test_monthly_reenvio_tela");

class LocalizadorFixo final : public monthly::reenvio::ILocalizaRegistro {
public:
    std::optional<ChaveRegistro> resposta;
    std::optional<ChaveRegistro> Localiza(TipoCadastro) override { return resposta; }
};

TEST(TfrmReenvio, EscolhasAvisoEMarcaNaLista) {
    test::TestInstallation inst;
    test::FixtureBalancete fx(inst.Fiscal());
    fx.Cliente("SP").Entidade(1, "PREFEITURA", "12");
    inst.Fiscal().ExecuteImmediate("INSERT INTO VERSAO (NROSCRIPT) VALUES (15344)");
    inst.Fiscal().ExecuteImmediate("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 0, 10, 'EMPRESA ALFA LTDA', '12.345.678/0001-95')");
    inst.CloseAll();
    test::DefineCaminhosTeste(inst);
    ui::ApresentadorRoteirizado dialogos;
    {
        ui::ApresentadorTemporario temp(dialogos);
        datamodules::TDM dm;
        dm.CADCLI->refreshConnection(0);
        LocalizadorFixo localiza;
        monthly::reenvio::TfrmReenvio f(dm, localiza);
        f.show();
        EXPECT_EQ(f.RzMes()->count(), 12);
        EXPECT_EQ(f.COMBOTIPO()->count(), 9);
        EXPECT_EQ(f.cbTipo()->itemText(1), QString::fromUtf8("ALTERAÇÃO"));
        EXPECT_EQ(f.RzMes()->currentIndex(), -1);

        localiza.resposta = ChaveRegistro{db::Value{int64_t{10}}};
        f.BtnAdicionarClick();
        ASSERT_EQ(dialogos.Pedidos().size(), 1u);
        EXPECT_EQ(dialogos.Pedidos()[0].texto, "Selecione um Mês de Referência antes de adicionar um registro!");
        EXPECT_EQ(dialogos.Pedidos()[0].tipo, ui::TipoDialogo::Aviso);

        f.RzMes()->setCurrentIndex(2);
        f.COMBOTIPO()->setCurrentIndex(0);
        f.cbTipo()->setCurrentIndex(1);
        EXPECT_EQ(f.StatusBar()->text().toStdString(), "Nenhum Registro Selecionado pra Reenvio");
        f.BtnAdicionarClick();
        EXPECT_EQ(f.StatusBar()->text().toStdString(), "1 Registro Selecionado para Reenvio");
        EXPECT_EQ(f.Grade()->model()->rowCount(), 1);
        f.wwDBGrid1TitleClick(2);  // ordered by the name column
        f.Grade()->setCurrentIndex(f.Grade()->model()->index(0, 0));
        // Removing shows the wait window "Aguarde..." while it works and frees it afterwards.
        struct EsperasMostradas final : QObject {
            std::vector<std::string> textos;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Show)
                    if (auto* w = dynamic_cast<shell::TfrmAguardeVista*>(o)) textos.push_back(w->Lmens1->text().toStdString());
                return false;
            }
        } esperas;
        qApp->installEventFilter(&esperas);
        f.BtnRemoverClick();
        EXPECT_EQ(f.StatusBar()->text().toStdString(), "Nenhum Registro Selecionado pra Reenvio");
        EXPECT_EQ(esperas.textos, std::vector<std::string>{"Aguarde..."});
        EXPECT_EQ(shell::TfrmAguardeVista::Atual(), nullptr);
        // Refreshing after a removal without a month fails: the error is shown by the button and the wait window
        // is freed all the same.
        f.RzMes()->setCurrentIndex(-1);
        const std::size_t mensagens = dialogos.Quantidade();
        f.BtnRemoverClick();
        EXPECT_EQ(dialogos.Quantidade(), mensagens + 1);
        EXPECT_EQ(dialogos.Ultimo().texto, "Mês não selecionado!");
        EXPECT_EQ(esperas.textos.size(), 2u);
        EXPECT_EQ(shell::TfrmAguardeVista::Atual(), nullptr);
        qApp->removeEventFilter(&esperas);
    }
    datamodules::DefinirCaminhosPrograma(nullptr);
}

}  // namespace
