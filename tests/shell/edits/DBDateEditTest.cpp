#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>

#include "platform/db/MemTable.h"
#include "shell/edits/EvEdits.h"

using namespace qvor::shell;
using qvor::db::DatasetState;
using qvor::db::EncodeDate;

namespace {

class DBDateEditTest : public ::testing::Test {
protected:
    qvor::os::RelogioFixo hoje{std::chrono::year_month_day{std::chrono::year{2025}, std::chrono::month{6},
                                                            std::chrono::day{15}}};
    qvor::db::MemTable tabela{"cdsFundo"};
    TEvDBDateEdit edit{nullptr, QLocale(QLocale::Portuguese, QLocale::Brazil)};
    void SetUp() override {
        tabela.AddField("DATA", qvor::db::FieldType::Date);
        tabela.CreateDataSet();
        tabela.Append();
        tabela.FieldByName("DATA").SetDate(EncodeDate(2024, 3, 9));
        tabela.Post();
        edit.SetRelogio(&hoje);
    }
};

TEST_F(DBDateEditTest, SemCampoOBotaoFicaDesabilitado) {
    EXPECT_FALSE(edit.EnabledBtn());
    int cliques = 0;
    edit.OnBtnClick = [&] { ++cliques; };
    QKeyEvent c(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c");
    QApplication::sendEvent(&edit, &c);
    EXPECT_EQ(cliques, 0);
    edit.SetDataSet(&tabela, "DATA");
    EXPECT_TRUE(edit.EnabledBtn());
    EXPECT_EQ(edit.text(), "09/03/2024");
    EXPECT_EQ(edit.DateValue(), EncodeDate(2024, 3, 9));
}

TEST_F(DBDateEditTest, SaidaGravaACompletacaoNoCampo) {
    edit.SetDataSet(&tabela, "DATA");
    edit.Entrar();
    edit.setInputMask(QString());
    edit.setText("1/2/5");
    EXPECT_TRUE(edit.Sair());
    EXPECT_EQ(tabela.State(), DatasetState::Edit);
    EXPECT_EQ(tabela.FieldByName("DATA").AsDate(), EncodeDate(2025, 2, 1));
    tabela.Post();
    edit.Entrar();
    edit.setInputMask(QString());
    edit.setText("00/00/0000");
    EXPECT_TRUE(edit.Sair());
    EXPECT_TRUE(tabela.FieldByName("DATA").IsNull());
}

TEST_F(DBDateEditTest, RecusaSemAssumeDefaultESemEdicaoAutomatica) {
    edit.SetDataSet(&tabela, "DATA");
    edit.SetAssumeDefault(false);
    int erros = 0;
    edit.OnDateError = [&] { ++erros; };
    edit.Entrar();
    edit.setInputMask(QString());
    edit.setText("00/13/2025");
    EXPECT_FALSE(edit.Sair());
    EXPECT_EQ(erros, 1);
    tabela.Cancel();
    edit.SetAutoEdit(false);
    edit.DataChange();
    EXPECT_FALSE(edit.Edita());
    EXPECT_TRUE(edit.isReadOnly());
    edit.ShowCalendar();  // refused: the dataset is not being edited
    EXPECT_EQ(tabela.State(), DatasetState::Browse);
}

// Esc discards what was typed: the field is read again, and the key still reaches the form.
TEST_F(DBDateEditTest, EscDescartaODigitadoERelOCampo) {
    edit.SetDataSet(&tabela, "DATA");
    edit.Entrar();
    edit.setInputMask(QString());
    edit.setText("1/2/5");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&edit, &esc);
    EXPECT_EQ(edit.text(), "09/03/2024");
    EXPECT_FALSE(esc.isAccepted());
    EXPECT_EQ(tabela.FieldByName("DATA").AsDate(), EncodeDate(2024, 3, 9));
}

// Without editing a field without a date paints as an empty edit (no mask blanks); the mask, with the control's
// blank character, comes back on entry.
TEST_F(DBDateEditTest, CampoSemDataNaoPintaAMascaraForaDaEdicao) {
    tabela.Edit();
    tabela.FieldByName("DATA").Clear();
    tabela.Post();
    edit.resize(120, 24);
    TEvDBDateEdit vazio{nullptr, QLocale(QLocale::Portuguese, QLocale::Brazil)};  // no field: no text, no mask
    vazio.resize(120, 24);
    vazio.setReadOnly(false);
    edit.SetDataSet(&tabela, "DATA");
    edit.setReadOnly(false);
    EXPECT_EQ(edit.grab().toImage(), vazio.grab().toImage());
    edit.SetBaseChar('*');
    edit.Entrar();
    EXPECT_EQ(edit.inputMask(), "00/00/0000;*");
    EXPECT_NE(edit.grab().toImage(), vazio.grab().toImage());
    EXPECT_TRUE(edit.Sair());
    EXPECT_EQ(edit.grab().toImage(), vazio.grab().toImage());
    EXPECT_TRUE(tabela.FieldByName("DATA").IsNull());
}

}  // namespace

#include "platform/db/Dataset.h"

namespace {

// An error while the record takes the typed date on leaving selects the text, keeps the control in its editing
// and is raised again (no OnExit).
TEST(DBDateEditSaida, ErroAoGravarOCampoESelecionaEPropaga) {
    qvor::db::MemTable t{"cds"};
    t.AddField("DATA", qvor::db::FieldType::SmallInt);   // holds day 100, not the days of 2025
    t.CreateDataSet();
    t.Append();
    t.FieldByName("DATA").SetInteger(100);
    t.Post();
    TEvDBDateEdit edit{nullptr, QLocale(QLocale::Portuguese, QLocale::Brazil)};
    edit.SetDataSet(&t, "DATA");
    int saidas = 0;
    edit.OnExit = [&] { ++saidas; };
    edit.Entrar();
    edit.setInputMask(QString());
    edit.setText("01/02/2025");
    edit.deselect();
    EXPECT_ANY_THROW(edit.Sair());
    EXPECT_EQ(saidas, 0);
    EXPECT_EQ(edit.selectedText(), edit.text());
}

}  // namespace
