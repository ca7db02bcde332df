// The four pension screens offscreen: the title, include, a refused confirmation that keeps the edit
// state, a good one back to browse state, the help buttons opening the help window on their page, and
// the opener of the monthly screen's pension menu.
#include "FixturePrevidencia.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <fstream>

#include "pension/previdencia/telas/UFrmCadDParc.h"
#include "pension/previdencia/telas/UFrmCadDREI.h"
#include "pension/previdencia/telas/UFrmCadDRPA.h"
#include "pension/previdencia/telas/UFrmMovDParc.h"
#include "shell/ajuda/uAjudaPadrao.h"
#include "shell/forms/uAppExceptionForm.h"
#include "support/qt/AmbienteQt.h"

namespace {

using namespace qvor;
using pension::TTelaPrevidencia;

// The initializer runs before main, so the environment is registered by the time the tests start.
// GoogleTest owns the object and deletes it, so nothing here may free it.
const auto* const kAmbiente = ::testing::AddGlobalTestEnvironment(new testes::AmbienteQt("test_pension_previdencia"));

// Holds the steps the four screens share. Each test builds its screen on the fixture's dm, reads
// the messages from dialogos and checks saved rows with SQL. The state of a screen is judged only
// from its confirm and include buttons.
class PrevRegTelas : public testes::FixturePrevidencia {
protected:
    // One agreement of company 7: 48 instalments, 4800 in total. Other tests count on it being
    // alone: the agreements grid must show 2 rows after one include, and the monthly screen must
    // offer exactly 1 agreement.
    std::vector<std::string> LinhasExercicio() const override {
        return {"INSERT INTO ZMV_CADDPARC (ID, CODMURAVE, EMPRESA, DTPARC, DTPARCVENC, QTDPARC, VLRPARC, MESENVIO, PK_ZMV_CADDPARC, DB)"
                " VALUES (101, 1, 7, '2026-02-01', '2026-03-01', 48, 4800, '04/2026', -1, 0)"};
    }
    // The company is set before show(), so the screen already has it when it is displayed.
    // processEvents() delivers the pending events before the caller looks at the buttons.
    void Abre(TTelaPrevidencia& t) {
        t.LEmpresa = 7;
        t.show();
        QApplication::processEvents();
    }
    // Not the plain opposite of EmNavegacao: with both buttons enabled, or both disabled, the two
    // return false, so a half-switched screen passes as neither state.
    bool EmEdicao(TTelaPrevidencia& t) { return t.BtnOk->isEnabled() && !t.BtnIncluir->isEnabled(); }
    bool EmNavegacao(TTelaPrevidencia& t) { return !t.BtnOk->isEnabled() && t.BtnIncluir->isEnabled(); }
    void Texto(TTelaPrevidencia& t, const char* campo, const char* texto) {
        auto* e = qobject_cast<QLineEdit*>(t.Controle(campo));
        // A fatal assertion leaves only this helper. The calling test goes on, but is marked as
        // failed with the name of the field.
        ASSERT_NE(e, nullptr) << campo;
        // setText() does not emit textEdited and works on disabled fields too, so a test that
        // cares whether a field is open must check isEnabled() itself.
        e->setText(QString::fromUtf8(texto));
    }
    // Include, a refused confirmation, the fields filled in and a good confirmation.
    void Percorre(TTelaPrevidencia& t, const std::string& recusa, const std::function<void()>& preenche) {
        // As in Texto, a failed ASSERT below ends only this walk; the caller's checks after it
        // still run.
        Abre(t);
        ASSERT_TRUE(EmNavegacao(t));
        for (QPushButton* b : t.BotoesAjuda()) EXPECT_TRUE(b->isEnabled());
        t.BtnIncluir->click();
        ASSERT_TRUE(EmEdicao(t));
        for (QPushButton* b : t.BotoesAjuda()) EXPECT_TRUE(b->isEnabled());
        // Emptying the record before a click makes the count below cover that click alone.
        dialogos.Limpa();
        t.BtnOk->click();
        EXPECT_TRUE(EmEdicao(t));
        // Fatal because the next two lines read the last dialog, which must exist.
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        EXPECT_EQ(dialogos.Ultimo().texto, recusa);
        EXPECT_EQ(dialogos.Ultimo().tipo, ui::TipoDialogo::Aviso);
        // Runs in edit state and must leave the screen ready to be saved. It may make refused
        // confirmations of its own, which is why the record is emptied again after it.
        preenche();
        dialogos.Limpa();
        t.BtnOk->click();
        EXPECT_TRUE(EmNavegacao(t));
        // At least one, not exactly one: other messages may come first, but the success message
        // must be the last.
        ASSERT_GE(dialogos.Quantidade(), 1u);
        EXPECT_EQ(dialogos.Ultimo().texto, "Registro Saldo com Sucesso!!!");
    }
};

TEST_F(PrevRegTelas, Drpa) {
    pension::TFrmCadDRPA t(*dm);
    EXPECT_EQ(t.pnTitulo->text().toStdString(), "DRPA – Demonstrativo de Receitas Previstas e Arrecadas – RPPS (municipais)");
    // The screen has not been shown yet, so isVisible() would be false for any button.
    // isVisibleTo() tells whether this one would appear once its parent is shown.
    EXPECT_FALSE(t.BtnImprimir->isVisibleTo(&t));
    Percorre(t, "Mês de referência deve ser informado!!!", [&] {
        // The index counts from zero, so 2 is the third month, saved as "03" in the query further
        // down.
        t.CbMes()->setCurrentIndex(2);
        // Eight codes with a planned and a received field each: sixteen fields in all.
        for (const char* c : {"CPA", "CSE", "PAR", "AEQ", "ACO", "ACODF", "CPR", "RCMT"}) {
            Texto(t, (std::string(c) + "_PREVISTO").c_str(), "1.234,56");
            Texto(t, (std::string(c) + "_RECEBIDO").c_str(), "10,00");
        }
        // a refusal by the save keeps the edit state too
        Texto(t, "CSE_RECEBIDO", "-1,00");
        dialogos.Limpa();
        t.BtnOk->click();
        EXPECT_TRUE(EmEdicao(t));
        EXPECT_EQ(dialogos.Ultimo().texto, "Valor de \"Contribuição de Servidores Arrecadada\" informado é inválido!!!");
        // Percorre confirms again right after this function, so the refused value has to be
        // replaced for that save to succeed.
        Texto(t, "CSE_RECEBIDO", "10,00");
    });
    // "1.234,56" typed on the screen is stored as 1234.56. In SQL a null in a concatenation makes
    // the whole result null, so this also shows that none of the three columns is null.
    EXPECT_EQ(Valor("SELECT MESREF || '|' || CPA_PREVISTO || '|' || CSE_RECEBIDO FROM ZMV_DRPA WHERE EMPRESA = 7"), "03|1234.56|10.00");
    EXPECT_EQ(t.GradeDrpa()->model()->rowCount(), 1);
    EXPECT_FALSE(t.BtnImportar()->isEnabled());
    // the change keeps the month
    t.BtnAlterar->click();
    EXPECT_TRUE(EmEdicao(t));
    // The month is locked during a change, so the focus goes to the note instead.
    EXPECT_FALSE(t.CbMes()->isEnabled());
    // focusWidget() gives the child that last received setFocus() in this window, even when the
    // window itself is not active.
    EXPECT_EQ(t.focusWidget(), t.Controle("OBS"));   // the note
    EXPECT_TRUE(t.BtnImportar()->isEnabled());
    t.btnCancel->click();
    EXPECT_TRUE(EmNavegacao(t));
}

TEST_F(PrevRegTelas, Drei) {
    pension::TFrmCadDREI t(*dm);
    EXPECT_EQ(t.pnTitulo->text().toStdString(),
              "DREI – Demonstrativo da Rentabilidade e Evolução da Carteira de Investimentos – RPPS (municipais)");
    Percorre(t, "Período de referência deve ser informado!!!", [&] {
        // Index 1 is saved as month "06".
        t.CbPeriodo()->setCurrentIndex(1);
        Texto(t, "RENTACUM", "-2,5");
        Texto(t, "RENTMETA", "5");
        Texto(t, "INFLACUM", "0,53");
        // Confirms with only the date still missing, so the refusal must name the date. The date
        // filled in afterwards lets Percorre's own confirmation pass.
        dialogos.Limpa();
        t.BtnOk->click();
        EXPECT_EQ(dialogos.Ultimo().texto, "\"Data de Avaliação Atuarial\" deve ser informada!!!");
        Texto(t, "DTAVALIACAO", "31/12/2025");
    });
    // A negative return is accepted here and padded to two decimals: "-2,5" becomes -2.50. The
    // date changes from day/month/year to 2025-12-31.
    EXPECT_EQ(Valor("SELECT MESREF || '|' || RENTACUM || '|' || DTAVALIACAO FROM ZMV_DREI"), "06|-2.50|2025-12-31");
}

TEST_F(PrevRegTelas, CadastroDeParcelamentos) {
    pension::TFrmCadDParc t(*dm);
    EXPECT_EQ(t.pnTitulo->text().toStdString(), "Cadastro de Parcelamentos com o RPPS");
    // Three periods a year from 2026 back to 2020: 7 x 3 = 21. Years run backwards but the periods
    // within a year run forwards, so index 0 is the first of 2026 and index 20 the third of 2020.
    ASSERT_EQ(t.CbPeriodo()->count(), 21);
    EXPECT_EQ(t.CbPeriodo()->itemText(0).toStdString(), "1º QUADRIM. 2026");
    EXPECT_EQ(t.CbPeriodo()->itemData(0).toString().toStdString(), "04/2026");
    EXPECT_EQ(t.CbPeriodo()->itemText(20).toStdString(), "3º QUADRIM. 2020");
    EXPECT_EQ(t.CbPeriodo()->itemData(20).toString().toStdString(), "12/2020");
    Percorre(t, "Período de envio deve ser informado!!!", [&] {
        // The reverse of the DRPA screen: here the import is closed in edit state and open in
        // browse state.
        EXPECT_FALSE(t.BtnImportar()->isEnabled());
        // Index 1 is the second period of 2026, saved as "08/2026".
        t.CbPeriodo()->setCurrentIndex(1);
        Texto(t, "CODMURAVE", "7");
        Texto(t, "DTPARC", "10/03/2026");
        Texto(t, "QTDPARC", "12");
        Texto(t, "DTPARCVENC", "10/04/2026");
        Texto(t, "VLRPARC", "1.200,00");
    });
    EXPECT_TRUE(t.BtnImportar()->isEnabled());
    // Code 7 picks out the new row, as the fixture's agreement has code 1.
    EXPECT_EQ(Valor("SELECT MESENVIO || '|' || CODMURAVE || '|' || DTPARC || '|' || VLRPARC FROM ZMV_CADDPARC WHERE CODMURAVE = 7"),
              "08/2026|7|2026-03-10|1200.00");
    EXPECT_EQ(t.GradeParcelamentos()->model()->rowCount(), 2);
}

TEST_F(PrevRegTelas, MovimentoDeParcelamentos) {
    pension::TFrmMovDParc t(*dm);
    EXPECT_EQ(t.pnTitulo->text().toStdString(), "Movimento de Parcelamentos com o RPPS");
    Percorre(t, "Período de envio deve ser informado!!!", [&] {
        // no value field before a period and an agreement are chosen
        EXPECT_FALSE(t.Controle("TOTRECEB")->isEnabled());
        EXPECT_TRUE(t.BtnAddParcela()->isEnabled());
        EXPECT_TRUE(t.BtnDelParcela()->isEnabled());
        t.CbPeriodo()->setCurrentIndex(0);
        // The only choice is the fixture's agreement; fatal because the next line selects it.
        ASSERT_EQ(t.CbParcelamento()->count(), 1);
        t.CbParcelamento()->setCurrentIndex(0);
        // Called directly because setCurrentIndex() does not emit QComboBox::activated, which is
        // kept for choices made by the user.
        t.HabilitaCamposMovimento(true);
        // an agreement of the fiscal year in its first period: zero opening balance, locked
        EXPECT_FALSE(t.Controle("SLDINICIAL")->isEnabled());
        EXPECT_EQ(qobject_cast<QLineEdit*>(t.Controle("SLDINICIAL"))->text().toStdString(), "0,00");
        EXPECT_TRUE(t.Controle("TOTRECEB")->isEnabled());
        for (const char* c : {"TOTAPREV", "JUR_ATU_MON_PREV", "JUR_ATU_MON_REC", "JUROS_MULTA_REC", "JUR_ATU_MON_SLD"})
            Texto(t, c, "0,00");
        Texto(t, "TOTRECEB", "200,00");
        // The agreement's 4800 less the 200 received.
        Texto(t, "SLDFINAL", "4.600,00");
        // 34 and the first 35 are added; the repeated 35 and "abc" are not, which leaves 2 rows.
        // The record is emptied on each pass, so the message checked after the loop belongs to
        // "abc".
        for (const char* n : {"34", "35", "35", "abc"}) {
            t.EdParcela()->setText(n);
            dialogos.Limpa();
            t.BtnAddParcela()->click();
        }
        EXPECT_EQ(dialogos.Ultimo().texto, "Número da Parcela informada é inválido!!!");
        EXPECT_EQ(t.GradeParcelas()->model()->rowCount(), 2);
    });
    // The join counts only instalments whose ID_MOVDPARC points at a saved movement, so detail
    // rows without a parent would not make up the 2.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_MOVDPARC_DET D JOIN ZMV_MOVDPARC M ON M.ID = D.ID_MOVDPARC"), 2);
    EXPECT_EQ(t.GradeParcelas()->model()->rowCount(), 2);
    // the instalment buttons act in edit state only
    EXPECT_FALSE(t.BtnAddParcela()->isEnabled());
    EXPECT_FALSE(t.BtnDelParcela()->isEnabled());
    t.resize(1000, 760);
    // Lets the resize be handled before the picture is taken.
    QApplication::processEvents();
    const QString arquivo = QStringLiteral("/tmp/qvor_TFrmMovDParc.png");
    EXPECT_TRUE(t.grab().save(arquivo));
}

TEST_F(PrevRegTelas, HelpButtonsOpenTheHelpWindowOnTheirPage) {
    pension::TFrmCadDRPA t(*dm);
    Abre(t);
    std::string aberta;
    // Must be set before the click: the help window is modal and the click does not return until
    // it closes. The timer fires inside the window's own event loop, notes the address and closes
    // it.
    QTimer::singleShot(0, [&] {
        if (auto* w = dynamic_cast<shell::TFrmAjudaPadrao*>(QApplication::activeModalWidget())) {
            aberta = w->Url();
            w->close();
        }
    });
    t.BotaoAjuda("DRPA_CPA")->click();
    EXPECT_EQ(aberta, (pastaAjuda / "murave" / "ajuda").generic_string() + "/help_drpa_cpa.html");
    std::vector<std::string> enderecos;
    // With abreAjuda replaced, the address is only recorded and no window opens, so the clicks
    // below need no timer.
    t.abreAjuda = [&](const std::string& e) { enderecos.push_back(e); };
    t.BotaoAjuda("MOVDPARC_OBS")->click();
    pension::TFrmCadDREI drei(*dm);
    drei.abreAjuda = t.abreAjuda;
    Abre(drei);
    drei.BotaoAjuda("MOVDPARC_OBS")->click();
    ASSERT_EQ(enderecos.size(), 2u);
    // 18 is the length of "help_caddparc.html", so the comparison takes the end of the address.
    // The same key must lead to the same page from both screens.
    for (const auto& e : enderecos) EXPECT_EQ(e.substr(e.size() - 18), "help_caddparc.html");
}

TEST_F(PrevRegTelas, APageThatCannotBeWrittenOpensNoWindow) {
    const auto arquivo = pastaAjuda / "ocupado";
    // An ordinary file stands where the cache folder would be, so no folder or page can be created
    // below it. The temporary stream closes at the end of the statement, which leaves the file on
    // disk before the variable points to it.
    std::ofstream(arquivo) << "x";
    setenv("XDG_CACHE_HOME", arquivo.string().c_str(), 1);
    pension::TFrmCadDParc t(*dm);
    Abre(t);
    int erros = 0, janelas = 0;
    // The handler captures a local counter by reference, so the previous one is put back before
    // the test ends.
    auto anterior = shell::DefineManipuladorExcecao([&](const shell::ErroAplicacao&) { ++erros; });
    t.abreAjuda = [&](const std::string&) { ++janelas; };
    t.BotaoAjuda("CADDPARC_QTD")->click();
    shell::DefineManipuladorExcecao(anterior);
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(janelas, 0);
}

TEST_F(PrevRegTelas, OpenerOfThePensionMenu) {
    // A name outside the pension screens gives false and opens nothing; no timer is waiting here
    // to close a window.
    EXPECT_FALSE(pension::AbreTelaPrevidencia(*dm, "TFrmCadFundoInv", {{"LEmpresa", "7"}}, nullptr));
    int empresa = -1;
    // The opener blocks while its screen is open, so the timer reads the company from inside and
    // leaves by the exit button. The -1 remains if no pension screen was found.
    QTimer::singleShot(0, [&] {
        if (auto* w = dynamic_cast<TTelaPrevidencia*>(QApplication::activeModalWidget())) {
            empresa = w->ADMPrevidencia().AEmpresa;
            w->BtnSair->click();
        }
    });
    EXPECT_TRUE(pension::AbreTelaPrevidencia(*dm, "TFrmCadDREI", {{"LEmpresa", "7"}}, nullptr));
    EXPECT_EQ(empresa, 7);
}

}  // namespace

namespace {

// The statements' buttons in each state: refusals shown as warnings and the state kept, the focus each action
// moves to, and the import's own refusal and question (a successful import says nothing).
TEST_F(PrevRegTelas, StatementButtonsFocusAndImportQuestion) {
    pension::TFrmCadDRPA t(*dm);
    Abre(t);
    // No statement has been saved yet, so both change and delete must refuse.
    const struct {
        QPushButton* botao;
        const char* mensagem;
    } vazios[] = {{t.BtnAlterar, "Não há registros para alterar!!!"}, {t.BtnExcluir, "Não há registros para Excluir!!!"}};
    for (const auto& c : vazios) {
        dialogos.Limpa();
        c.botao->click();
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        EXPECT_EQ(dialogos.Ultimo().texto, c.mensagem);
        EXPECT_EQ(dialogos.Ultimo().tipo, ui::TipoDialogo::Aviso);
        EXPECT_TRUE(EmNavegacao(t));
    }
    t.BtnIncluir->click();
    ASSERT_TRUE(EmEdicao(t));
    EXPECT_EQ(t.focusWidget(), t.CbMes());
    // Clears the selection so that the import finds no month.
    t.CbMes()->setCurrentIndex(-1);
    dialogos.Limpa();
    t.BtnImportar()->click();
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Informe o Mês de Referência!!!");
    EXPECT_EQ(dialogos.Ultimo().tipo, ui::TipoDialogo::Aviso);
    EXPECT_EQ(t.focusWidget(), t.CbMes());
    t.CbMes()->setCurrentIndex(2);
    // A recognisable value that shows whether the import touched the fields.
    Texto(t, "CPA_PREVISTO", "5,00");
    // No comes first because it must leave 5,00 in place for Yes to overwrite with 0,00. In the
    // other order the typed value would already be gone.
    for (auto resposta : {ui::ResultadoModal::Nao, ui::ResultadoModal::Sim}) {
        dialogos.Limpa();
        dialogos.Responde(resposta);
        t.BtnImportar()->click();
        // Exactly one dialog, the question itself, for either answer: a successful import adds
        // none.
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        EXPECT_EQ(dialogos.Ultimo().texto, "Os dados digitados manualmente serão modificados!!!\r\nDeseja Continuar?");
        auto* cpa = qobject_cast<QLineEdit*>(t.Controle("CPA_PREVISTO"));
        EXPECT_EQ(cpa->text().toStdString(), resposta == ui::ResultadoModal::Sim ? "0,00" : "5,00");
    }
    t.btnCancel->click();
    EXPECT_TRUE(EmNavegacao(t));
    for (QPushButton* b : t.BotoesAjuda()) EXPECT_TRUE(b->isEnabled());

    pension::TFrmCadDREI d(*dm);
    Abre(d);
    d.BtnIncluir->click();
    EXPECT_EQ(d.focusWidget(), d.CbPeriodo());
    d.CbPeriodo()->setCurrentIndex(0);
    Texto(d, "RENTACUM", "1");
    Texto(d, "RENTMETA", "5");
    Texto(d, "INFLACUM", "0,5");
    Texto(d, "DTAVALIACAO", "31/12/2025");
    dialogos.Limpa();
    d.BtnOk->click();
    ASSERT_TRUE(EmNavegacao(d)) << dialogos.Ultimo().texto;
    EXPECT_EQ(d.focusWidget(), d.BtnIncluir);
    d.BtnAlterar->click();
    ASSERT_TRUE(EmEdicao(d));
    // The period is locked during a change, so the focus starts at the first value field.
    EXPECT_FALSE(d.CbPeriodo()->isEnabled());
    EXPECT_EQ(d.focusWidget(), d.Controle("RENTACUM"));
    d.btnCancel->click();
}

}  // namespace

namespace {

// Enter and the down arrow move the focus to the next control, the up arrow to the previous one.
TEST_F(PrevRegTelas, EnterAndArrowsMoveTheFocus) {
    pension::TFrmCadDREI t(*dm);
    Abre(t);
    t.activateWindow();
    t.BtnIncluir->click();
    ASSERT_TRUE(EmEdicao(t));
    // passo gives the direction in the focus chain: 1 for the next control, -1 for the previous
    // one.
    const struct {
        const char* de;
        Qt::Key tecla;
        int passo;
    } casos[] = {{"RENTACUM", Qt::Key_Return, 1}, {"RENTACUM", Qt::Key_Down, 1}, {"RENTACUM", Qt::Key_Up, -1},
                 {"MESREF", Qt::Key_Down, 1}, {"MESREF", Qt::Key_Up, -1}, {"MESREF", Qt::Key_Return, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.de) + " " + std::to_string(c.tecla));
        QWidget* w = t.Controle(c.de);
        ASSERT_NE(w, nullptr);
        // Each case starts again from its own control, so it does not depend on where the last one
        // ended.
        w->setFocus();
        ASSERT_EQ(t.focusWidget(), w);
        QWidget* esperado = c.passo > 0 ? w->nextInFocusChain() : w->previousInFocusChain();
        // Qt's chain also holds disabled, hidden and non-Tab widgets, which the screen must skip.
        // The chain is circular, so the search stops at the starting control if nothing else
        // qualifies.
        while (esperado && esperado != w && !(esperado->isEnabled() && esperado->isVisibleTo(&t) &&
                                             (esperado->focusPolicy() & Qt::TabFocus)))
            esperado = c.passo > 0 ? esperado->nextInFocusChain() : esperado->previousInFocusChain();
        QKeyEvent e(QEvent::KeyPress, c.tecla, Qt::NoModifier);
        // sendEvent() delivers the key at once and does not take ownership, so the event can live
        // on the stack and the focus can be checked on the next line.
        QApplication::sendEvent(w, &e);
        EXPECT_EQ(t.focusWidget(), esperado);
    }
    t.btnCancel->click();
}

}  // namespace
