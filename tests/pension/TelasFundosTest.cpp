// The investment-fund screens offscreen: the fund register driven through "Incluir", its fields and
// "&Confirmar" (with a screenshot of a filled provider tab), the movement register saving a month and
// leaving the application's number format alone, and the Pró-Gestão screen saving an entity's row.
#include "pension/FundosTeste.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <filesystem>

#include "pension/UCadFundoInv.h"
#include "pension/UCadFundoInvCertif.h"
#include "pension/URIRPP.h"
#include "support/AnalyticsGravado.h"

namespace {

using namespace qvor;

// TEST_F uses the class name as the suite name and builds a new fixture object for each test, so
// no form or local state passes from one test to the next.
class TelasFundos : public testes::FundosTeste {};

// Walks one fund from the empty list to the table. The typed text is in Brazilian form and the
// queries at the end check what it became in the database.
TEST_F(TelasFundos, CadastroIncluiPeloFormulario) {
    Abre();
    pension::TFrmCadFundoInv frm(*dm);
    frm.show();
    QApplication::processEvents();
    EXPECT_EQ(frm.pnTitulo->text().toStdString(), "CADASTRO DE FUNDOS DE INVESTIMENTO");
    EXPECT_EQ(frm.GridLista->model()->rowCount(), 0);
    // Until "Incluir" is clicked the form only shows the list: confirming and editing are both
    // closed, and the same two checks must flip right after the click.
    EXPECT_FALSE(frm.BtnOk->isEnabled());
    EXPECT_FALSE(frm.edfundotipo->isEnabled());
    frm.BtnIncluir->click();
    EXPECT_TRUE(frm.BtnOk->isEnabled());
    EXPECT_TRUE(frm.edfundotipo->isEnabled());
    EXPECT_FALSE(frm.EdRendaFixa_Ant->isEnabled());
    // Id 0 is the Cnpj button, so the code typed further down is taken as a CNPJ and not as a
    // SELIC code.
    EXPECT_EQ(frm.grupoTipo->checkedId(), 0);
    EXPECT_EQ(frm.EdTipoPrazo->currentText().toStdString(), "ANOS");
    // Tabs count from zero: index 4 is the fifth of the six.
    EXPECT_EQ(frm.PageControl->count(), 6);
    EXPECT_EQ(frm.PageControl->tabText(4).toStdString(), "Gestor");
    // The combo is set by position but the table receives the code: position 4 must come back as
    // RENDAFIXA 405, so reordering the items changes what is saved.
    frm.EdRendaFixa->setCurrentIndex(4);  // 405
    frm.EdCnpj->setText(QStringLiteral("11.222.333/0001-81"));
    // Typed in lower case on purpose; the grid must show it in capitals after the save.
    frm.EdNome->setText(QStringLiteral("fundo de renda fixa"));
    // The point groups thousands and the comma marks decimals, so "1.234,56" must be stored as
    // 1234.56. Of these five fields only the invested percentage is read back.
    for (QLineEdit* e : {frm.EdLimite, frm.EdPercInvestido, frm.EdPercAutorizado, frm.EdPatrimonio, frm.EdVlrAplic})
        e->setText(QStringLiteral("1.234,56"));
    frm.EdQtdCotistas->setText(QStringLiteral("15"));
    frm.EdPrazoResgate->setText(QStringLiteral("2"));
    // Day first: the stored date must be 2026-01-05. Day and month differ, so swapping them would
    // give 2026-05-01 and fail.
    frm.EdDtAplic->setText(QStringLiteral("05/01/2026"));
    frm.EdQtdCotas->setText(QStringLiteral("10,5"));
    frm.EdVlrCota->setText(QStringLiteral("1,25"));
    frm.CBTipoIdentificacao->setCurrentIndex(2);
    frm.EdBenchmark->setText(QStringLiteral("CDI"));
    frm.EdEmpresa->setText(QStringLiteral("1"));
    frm.EdMesAno->setText(QStringLiteral("03/2026"));
    frm.EdTipoEnvio->setCurrentIndex(0);
    // Entry 0 of prest is the custodian: its name and assets are read back from TABFUNDOINVCUSTOD,
    // not from the fund's own table.
    frm.prest[0].nome->setText(QStringLiteral("banco custodiante"));
    frm.prest[0].documento->setText(QStringLiteral("11.444.777/0001-61"));
    frm.prest[0].tempo->setText(QStringLiteral("36"));
    frm.prest[0].patrimonio->setText(QStringLiteral("5.000,00"));
    // The picture is taken before confirming, while the tab still shows the values as typed;
    // processEvents lets the tab change take effect before the grab.
    frm.PageControl->setCurrentIndex(0);
    QApplication::processEvents();
    const QPixmap foto = frm.grab();
    // The same picture goes to the working folder and to the temporary one. A failed write is
    // reported but does not stop the test, so the save is still checked.
    for (const auto& pasta : {std::filesystem::current_path(), std::filesystem::temp_directory_path()})
        EXPECT_TRUE(foto.save(QString::fromStdString((pasta / "CadFundoInv_Custodiante.png").string())));
    frm.BtnOk->click();
    EXPECT_EQ(Ultimo(), "Registro Salvo com Sucesso!!!");
    EXPECT_FALSE(frm.BtnOk->isEnabled());
    // ASSERT, because without a row the grid check below would only compare an empty text.
    ASSERT_EQ(frm.GridLista->model()->rowCount(), 1);
    EXPECT_EQ(frm.GridLista->model()->index(0, 4).data().toString().toStdString(), "FUNDO DE RENDA FIXA");
    // Three columns are checked in one text. In SQL a NULL in any of them makes the whole
    // concatenation NULL, so a column left unsaved fails the comparison too.
    EXPECT_EQ(Valor("SELECT RENDAFIXA || '/' || PERCINVESTIDO || '/' || DTAPLICINICIAL FROM TABFUNDOINVEST"),
              "405/1234.56/2026-01-05");
    EXPECT_EQ(Valor("SELECT QTDINICIALCOTAS FROM TABFUNDOINVEST"), "10.5");
    EXPECT_EQ(Valor("SELECT NOMECUSTODIANTE || '/' || TOTPATRIMCUSTODIANTE FROM TABFUNDOINVCUSTOD"), "BANCO CUSTODIANTE/5000.00");
    // The edit itself must also show the name in capitals after the save, in agreement with the
    // table.
    EXPECT_EQ(frm.prest[0].nome->text().toStdString(), "BANCO CUSTODIANTE");
}

// A SELIC code takes only digits and "-" (backspace and Enter still work); a CNPJ edit keeps its letters.
TEST_F(TelasFundos, CodigoSelicAceitaSoDigitosEHifen) {
    Abre();
    pension::TFrmCadFundoInv frm(*dm);
    frm.show();
    QApplication::processEvents();
    frm.BtnIncluir->click();
    // The key goes to the edit as an event, passing the same handlers as a real key press; setText
    // would put the characters in without any key being pressed. sendEvent is synchronous, so the
    // event can live on the stack.
    auto tecla = [&frm](Qt::Key k, const QString& t) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, t);
        QApplication::sendEvent(frm.EdCnpj, &e);
    };
    // Qt's key codes for Latin letters are those of the capitals, hence toUpper for the key, while
    // the text keeps the case: "a" is sent as Key_A with the text "a".
    auto digita = [&](const char* texto) {
        for (const QChar c : QString::fromUtf8(texto)) tecla(static_cast<Qt::Key>(c.toUpper().unicode()), QString(c));
    };
    // click() and not setChecked(), so that whatever is connected to the button's clicked signal
    // runs as well.
    frm.grupoTipo->button(1)->click();  // Selic
    frm.EdCnpj->setFocus();
    frm.EdCnpj->clear();
    // The letters "a" and "x", the point and the space are dropped; 7, 1, 0, the hyphen and 2
    // stay, giving "710-2".
    digita("7a1.0-x 2");
    EXPECT_EQ(frm.EdCnpj->text().toStdString(), "710-2");
    // Backspace carries a control character as its text, so a filter that looked only for digits
    // and "-" would swallow it.
    tecla(Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(frm.EdCnpj->text().toStdString(), "710-");
    frm.grupoTipo->button(0)->click();  // Cnpj: the alphanumeric CNPJ takes letters
    frm.EdCnpj->setFocus();
    // With the cursor at the start the letters land in the first two places, whatever text the
    // change of type left behind them.
    frm.EdCnpj->setCursorPosition(0);
    digita("AB");
    EXPECT_EQ(frm.EdCnpj->text().left(2).toStdString(), "AB");
}

// The fund is inserted before the form exists; with no fund registered "Incluir" is refused, as
// the next test shows.
TEST_F(TelasFundos, MovimentoSalvaSemMudarFormatoNumerico) {
    Executa(Fundo(10, 0, 100, "401", "11.222.333/0001-81", "FUNDO RENDA FIXA"));
    Abre();
    // A default-constructed QLocale copies the application's default at this moment. The later
    // QLocale() reads it again, so a form that replaced the default while being built or shown
    // would be caught if the separators differ.
    const QLocale antes;
    pension::TFrmRIRPP frm(*dm);
    std::vector<std::string> abertas;
    // Requests to open another screen are recorded by name instead of opening one. With a fund
    // registered, showing the form must request none.
    frm.abreTela = [&abertas](const char* c) { abertas.emplace_back(c); };
    frm.show();
    QApplication::processEvents();
    EXPECT_EQ(QLocale().decimalPoint(), antes.decimalPoint());
    EXPECT_EQ(QLocale().groupSeparator(), antes.groupSeparator());
    EXPECT_TRUE(frm.BtnImprimir->isVisible());
    EXPECT_TRUE(abertas.empty());
    frm.BtnIncluir->click();
    frm.EdFundo->setText(QStringLiteral("10"));
    // Position 2 is March, stored as "03".
    frm.EdMes->setCurrentIndex(2);
    frm.EdNumeroApr->setText(QStringLiteral("APR 7"));
    frm.EdQtdCotistas->setText(QStringLiteral("8"));
    frm.EdPatrimonio->setText(QStringLiteral("2.500,75"));
    frm.EdOutrosValores->setCurrentIndex(1);
    frm.BtnOk->click();
    EXPECT_EQ(Ultimo(), "Registro Salvo com Sucesso!!!");
    ASSERT_EQ(frm.GridLista->model()->rowCount(), 1);
    // The fund was typed by its key, 10; the label shows the 100 and the name given when it was
    // inserted.
    EXPECT_EQ(frm.lblnomefundo->text().toStdString(), "Cód.Murave :100-FUNDO RENDA FIXA");
    EXPECT_EQ(Valor("SELECT MES || '/' || PATRIMONIOLIQUIDO || '/' || OUTROSVALORES FROM TABFUNDOINVESTMOV"), "03/2500.75/N");
}

// With no fund there is nothing to move: "Incluir" warns and asks for the fund register, exactly
// once.
TEST_F(TelasFundos, MovimentoSemFundoAbreCadastro) {
    Abre();
    pension::TFrmRIRPP frm(*dm);
    std::vector<std::string> abertas;
    frm.abreTela = [&abertas](const char* c) { abertas.emplace_back(c); };
    frm.show();
    QApplication::processEvents();
    frm.BtnIncluir->click();
    EXPECT_EQ(Ultimo(), "Efetue o Cadastro de pelo menos um Fundo de Investimento!!!");
    EXPECT_EQ(abertas, std::vector<std::string>{"TFrmCadFundoInv"});
    // click() does nothing on a disabled button, so this message also shows that the refused
    // inclusion left "Alterar" open.
    frm.BtnAlterar->click();
    EXPECT_EQ(Ultimo(), "Não há registros para alterar!!!");
}

// The entity is the gate of this screen: accepting it locks its edit and opens the rest, and
// saving brings the screen back to asking for an entity.
TEST_F(TelasFundos, CertificadoSalvaEVoltaAoInicio) {
    Abre();
    // The recorder must exist before the form, or a page view sent while the form is built would
    // be missed.
    testes::AnalyticsGravado analytics;  // a plain form with the base form's bars: no page view
    pension::TFrmCadFundoInvCertif frm(*dm);
    frm.show();
    QApplication::processEvents();
    EXPECT_TRUE(analytics.paginas.empty());
    EXPECT_TRUE(frm.EdtEntidade->isEnabled());
    EXPECT_FALSE(frm.EdtPossuiCert->isEnabled());
    EXPECT_FALSE(frm.BtnOk->isEnabled());
    // The exit handler is called directly, so the test does not depend on focus moving. Its result
    // tells whether the entity was accepted; an empty one is refused with a message.
    EXPECT_FALSE(frm.EdtEntidadeExit());
    EXPECT_EQ(Ultimo(), "Informe a Entidade!!!");
    frm.EdtEntidade->setText(QStringLiteral("1"));
    ASSERT_TRUE(frm.EdtEntidadeExit());
    EXPECT_EQ(frm.lblNomeEntidade->text().toStdString(), "PREFEITURA");
    EXPECT_FALSE(frm.EdtEntidade->isEnabled());
    EXPECT_TRUE(frm.BtnOk->isEnabled());
    EXPECT_FALSE(frm.BtnSair->isEnabled());
    frm.EdtPossuiCert->setCurrentIndex(0);
    // Choosing the answer in code is followed by its exit handler, after which the dates are open;
    // position 0 is "SIM", stored as "S".
    frm.EdtPossuiCertExit();
    EXPECT_TRUE(frm.EdtVigenI->isEnabled());
    frm.EdtVigenI->setText(QStringLiteral("01/01/2026"));
    frm.EdtVigenF->setText(QStringLiteral("31/12/2027"));
    // Levels are stored from 1: position 2 becomes NIVELCERT 3.
    frm.EdtNivel->setCurrentIndex(2);
    frm.BtnOk->click();
    EXPECT_EQ(Ultimo(), "Registro Salvo com Sucesso!!!");
    EXPECT_TRUE(frm.EdtEntidade->isEnabled());
    EXPECT_TRUE(frm.EdtEntidade->text().isEmpty());
    EXPECT_EQ(Valor("SELECT EMPRESA || '/' || POSSUICERT || '/' || NIVELCERT || '/' || VIGENI FROM TABFUNDOINVCERTIF"),
              "1/S/3/2026-01-01");
    // the entity's row loaded again: "SIM" opens its dates and level; "NÃO" closes and clears them
    frm.EdtEntidade->setText(QStringLiteral("1"));
    ASSERT_TRUE(frm.EdtEntidadeExit());
    EXPECT_EQ(frm.EdtPossuiCert->currentText().toStdString(), "SIM");
    EXPECT_TRUE(frm.EdtVigenI->isEnabled());
    EXPECT_TRUE(frm.EdtNivel->isEnabled());
    EXPECT_EQ(frm.EdtVigenF->text().toStdString(), "31/12/2027");
    frm.EdtPossuiCert->setCurrentIndex(1);
    frm.EdtPossuiCertExit();
    EXPECT_FALSE(frm.EdtVigenF->isEnabled());
    EXPECT_TRUE(frm.EdtVigenF->text().isEmpty());
    // The answer itself stays open after "NÃO", so it can still be changed back.
    EXPECT_TRUE(frm.EdtPossuiCert->isEnabled());
}

}  // namespace
