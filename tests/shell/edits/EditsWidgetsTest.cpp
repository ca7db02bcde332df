#include <gtest/gtest.h>

#include "support/qt/AmbienteQt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "shell/edits/EvEdits.h"
#include "shell/edits/EvGauge.h"

using namespace qvor::shell;
using qvor::db::EncodeDate;
using qvor::db::kEmptyDate;

namespace {

// A drag with the left button from `local` of `w`, moved by `desloca`, then released.
void ArrastaComBotaoEsquerdo(QWidget* w, QPoint local, QPoint desloca) {
    const QPoint global = w->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(local + desloca), QPointF(global + desloca), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local + desloca), QPointF(global + desloca),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

}  // namespace

namespace {


[[maybe_unused]] ::testing::Environment* const g_ambiente = qvor::testes::RegistraAmbienteQt("test_shell_edits");

const QLocale kPtBr(QLocale::Portuguese, QLocale::Brazil);

void Tecla(QWidget& w, Qt::Key key, const QString& texto, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, key, mods, texto);
    QApplication::sendEvent(&w, &e);
}

class DateEditTest : public ::testing::Test {
protected:
    qvor::os::RelogioFixo hoje{std::chrono::year_month_day{std::chrono::year{2025}, std::chrono::month{6},
                                                            std::chrono::day{15}}};
    TEvDateEdit edit{nullptr, kPtBr};
    void SetUp() override { edit.SetRelogio(&hoje); }
    // Enters the control, types the text and leaves it.
    bool Digita(const QString& texto) {
        edit.Entrar();
        edit.setInputMask(QString());
        edit.setText(texto);
        return edit.Sair();
    }
};

TEST_F(DateEditTest, CompletaAoSairComHojeFixo) {
    int saidas = 0;
    edit.OnExit = [&] { ++saidas; };
    EXPECT_TRUE(Digita("1/2/5"));
    EXPECT_EQ(edit.DateValue(), EncodeDate(2025, 2, 1));
    EXPECT_EQ(edit.DateText(), "01/02/2025");
    edit.SetOverCentury(50);
    EXPECT_TRUE(Digita("1/2/78"));
    EXPECT_EQ(edit.DateText(), "01/02/1978");
    EXPECT_TRUE(Digita("31/02/2024"));
    EXPECT_EQ(edit.DateText(), "29/02/2024");
    EXPECT_TRUE(Digita("1/13/2025"));
    EXPECT_EQ(edit.DateText(), "01/12/2025");
    EXPECT_EQ(saidas, 4);
}

TEST_F(DateEditTest, DataVaziaNaoPintaNada) {
    edit.SetDateValue(EncodeDate(2025, 1, 1));
    EXPECT_TRUE(Digita("00/00/0000"));
    EXPECT_TRUE(edit.DateEmpty());
    EXPECT_EQ(edit.DateText(), "00/00/0000");
    EXPECT_TRUE(edit.text().isEmpty());
    edit.SetDateValue(EncodeDate(2025, 1, 1));
    edit.SetDateText("00/00/0000");
    EXPECT_FALSE(edit.DateValue() > 0);
}

TEST_F(DateEditTest, SemAssumeDefaultRecusaESemOnExit) {
    edit.SetAssumeDefault(false);
    int erros = 0, saidas = 0;
    edit.OnDateError = [&] { ++erros; };
    edit.OnExit = [&] { ++saidas; };
    EXPECT_FALSE(Digita("00/13/2025"));
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(saidas, 0);
    // An empty entry is no invalid one: it is left without a refusal and keeps the date empty.
    EXPECT_TRUE(Digita("00/00/0000"));
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(saidas, 1);
    EXPECT_TRUE(edit.DateEmpty());
}

TEST_F(DateEditTest, MascaraNaEntradaETeclas) {
    edit.SetDateValue(EncodeDate(2025, 3, 4));
    edit.Entrar();
    EXPECT_EQ(edit.inputMask(), "00/00/0000;_");
    EXPECT_EQ(edit.text(), "04/03/2025");
    int cliques = 0;
    edit.OnBtnClick = [&] { ++cliques; };
    Tecla(edit, Qt::Key_C, "c");  // the button is hidden but enabled
    EXPECT_EQ(cliques, 1);
    edit.SetEnabledBtn(false);
    Tecla(edit, Qt::Key_C, "c");
    EXPECT_EQ(cliques, 1);
    edit.selectAll();
    edit.del();
    edit.setCursorPosition(0);
    Tecla(edit, Qt::Key_1, "1");
    Tecla(edit, Qt::Key_2, "2");
    Tecla(edit, Qt::Key_Period, ".");
    EXPECT_TRUE(edit.text().startsWith("12/")) << edit.text().toStdString();
}

// A change of Century or of the blank character re-masks the control also outside editing, so a date shown
// with two-digit years leaves no blanks after it.
TEST_F(DateEditTest, SeculoECaractereEmBrancoRemascaramForaDaEdicao) {
    edit.SetDateValue(EncodeDate(2025, 2, 1));
    edit.Entrar();
    ASSERT_TRUE(edit.Sair());
    edit.SetCentury(false);
    EXPECT_EQ(edit.displayText(), "01/02/25");
    EXPECT_EQ(edit.inputMask(), "00/00/00;_");
    EXPECT_EQ(edit.DateValue(), EncodeDate(2025, 2, 1));
    edit.SetBaseChar('*');
    EXPECT_EQ(edit.inputMask(), "00/00/00;*");
    EXPECT_EQ(edit.DateText(), "01/02/25");
}

TEST(TimeEdit, VinteEQuatroHoras) {
    TEvTimeEdit t(nullptr, kPtBr);
    EXPECT_EQ(t.text(), "00:00:00");
    t.Entrar();
    t.setText("24:00:00");
    EXPECT_TRUE(t.Sair());
    EXPECT_EQ(t.TimeValue(), qvor::db::EncodeTime(23, 59, 59, 999));
    EXPECT_EQ(t.TimeText(), "24:00:00");
    int erros = 0;
    t.OnTimeError = [&] { ++erros; };
    t.Entrar();
    t.setText("24:00:01");
    EXPECT_FALSE(t.Sair());
    EXPECT_EQ(erros, 1);
    t.setText("09:05");
    EXPECT_TRUE(t.Sair());
    EXPECT_EQ(t.TimeText(), "09:05:00");
    t.SetShowSeconds(false);
    EXPECT_EQ(t.TimeText(), "09:05");
    t.SetTimeValue(45000.5);
    EXPECT_EQ(t.text(), "24:00");

    // The keypad's decimal key types the time separator: 9, "." and 5 give 09:05:00.
    TEvTimeEdit k(nullptr, kPtBr);
    k.Entrar();
    k.selectAll();
    k.del();
    k.setCursorPosition(0);
    Tecla(k, Qt::Key_9, "9");
    Tecla(k, Qt::Key_Period, ".");
    Tecla(k, Qt::Key_5, "5");
    EXPECT_TRUE(k.Sair()) << k.text().toStdString();
    EXPECT_EQ(k.TimeText(), "09:05:00");
}

// A time written through TimeValue is the time the control shows: seconds hidden give seconds 00, a value
// with a date part (shown as 24:00:00) reads back as the end of the day, a plain time stays as it is.
TEST(TimeEdit, ValorEscritoRelidoDoTextoMostrado) {
    using qvor::db::EncodeTime;
    const struct {
        bool segundos;
        double escrito, lido;
        const char* texto;
    } casos[] = {{false, EncodeTime(10, 30, 45), EncodeTime(10, 30, 0), "10:30"},
                 {true, EncodeTime(10, 30, 45), EncodeTime(10, 30, 45), "10:30:45"},
                 {true, 45000.5, EncodeTime(23, 59, 59, 999), "24:00:00"},
                 {false, 45000.5, EncodeTime(23, 59, 59, 999), "24:00"},
                 {true, 0, 0, "00:00:00"}};
    for (const auto& c : casos) {
        TEvTimeEdit t(nullptr, kPtBr);
        t.SetShowSeconds(c.segundos);
        t.SetTimeValue(c.escrito);
        EXPECT_EQ(t.text().toStdString(), c.texto) << c.escrito;
        EXPECT_EQ(t.TimeValue(), c.lido) << c.texto << " " << c.escrito;
    }
    // also when the text shown stays the same
    TEvTimeEdit t(nullptr, kPtBr);
    t.SetShowSeconds(false);
    t.SetTimeValue(EncodeTime(10, 30, 0));
    t.SetTimeValue(EncodeTime(10, 30, 45));
    EXPECT_EQ(t.text().toStdString(), "10:30");
    EXPECT_EQ(t.TimeValue(), EncodeTime(10, 30, 0));
}

TEST(NumEdit, DecimaisColarFaixaESeparadores) {
    TEvNumEdit n(nullptr, kPtBr);
    n.resize(200, 24);
    n.Entrar();
    n.setText(QString());
    for (QChar c : QString("1234.567")) Tecla(n, Qt::Key_unknown, QString(c));
    EXPECT_EQ(n.text(), "1234,56");
    n.Cola("1.234,56");
    EXPECT_EQ(n.text(), "1234,56");
    EXPECT_DOUBLE_EQ(n.Value(), 1234.56);
    n.SetDecimals(0);
    n.setText("12");
    n.setCursorPosition(2);
    Tecla(n, Qt::Key_Comma, ",");
    EXPECT_EQ(n.text(), "12");

    n.SetDecimals(2);
    n.SetMinValue(1);
    n.SetMaxValue(12);
    int foraDaFaixa = 0, saidas = 0;
    n.OnOutOfRange = [&] { ++foraDaFaixa; };
    n.OnExit = [&] { ++saidas; };
    n.Entrar();
    n.setText("0");
    EXPECT_FALSE(n.Sair());
    EXPECT_EQ(foraDaFaixa, 1);
    EXPECT_EQ(saidas, 0);

    n.SetMinValue(0);
    n.SetMaxValue(0);
    n.Entrar();
    n.setText("7654321,5");
    EXPECT_TRUE(n.Sair());
    EXPECT_EQ(n.text(), "7.654.321,50");
    EXPECT_DOUBLE_EQ(n.Value(), 7654321.5);
    n.SetShowSeparator(false);
    EXPECT_EQ(n.text(), "7654321,50");
}

TEST(NumEdit, NomeDoComponenteLeZero) {
    TEvNumEdit n(nullptr, kPtBr);
    n.setObjectName("EvNumEdit1");
    n.setText("EvNumEdit1");
    EXPECT_EQ(n.Value(), 0);
    n.Entrar();
    EXPECT_EQ(n.text(), "0,00");
}

TEST(NumEdit, ZeroVazioSemFoco) {
    TEvNumEdit n(nullptr, kPtBr);
    n.SetZeroVazio(true);
    EXPECT_EQ(n.text(), "");
    EXPECT_EQ(n.Value(), 0);
    n.Entrar();
    EXPECT_EQ(n.text(), "0,00");
    n.setText("1234,5");
    n.Sair();
    EXPECT_EQ(n.text(), "1.234,50");
    n.SetValue(0);
    EXPECT_EQ(n.text(), "");
}

TEST(NumEdit, Calculadora) {
    TEvNumEdit n(nullptr, kPtBr);
    n.SetValue(200);
    TFrmNumEdCalc calc(n);
    EXPECT_EQ(calc.Visor(), "200");
    Tecla(calc, Qt::Key_5, "5");
    Tecla(calc, Qt::Key_Percent, "%");
    EXPECT_EQ(calc.Visor(), "10");
    calc.Confirma();
    EXPECT_DOUBLE_EQ(n.Value(), 10);
}

// The popup follows a drag with the left button on its display or its background; a drag begun on a button
// does not move it.
TEST(NumEdit, CalculadoraArrastadaPeloVisorEPeloFundo) {
    TEvNumEdit n(nullptr, kPtBr);
    TFrmNumEdCalc calc(n);
    calc.move(100, 100);
    QLabel* visor = calc.findChild<QLabel*>();
    ASSERT_NE(visor, nullptr);
    ArrastaComBotaoEsquerdo(visor, QPoint(5, 5), QPoint(30, 20));
    EXPECT_EQ(calc.pos(), QPoint(130, 120));
    ArrastaComBotaoEsquerdo(&calc, QPoint(1, calc.height() - 2), QPoint(-10, 5));
    EXPECT_EQ(calc.pos(), QPoint(120, 125));
    auto* botao = calc.findChild<QPushButton*>(QStringLiteral("BtnOK"));
    ASSERT_NE(botao, nullptr);
    ArrastaComBotaoEsquerdo(botao, QPoint(3, 3), QPoint(40, 40));
    EXPECT_EQ(calc.pos(), QPoint(120, 125));
}

TEST(Gauge, PreenchimentoDasCaixas) {
    TEvGauge g;
    EXPECT_EQ(g.width(), 203);  // 200 wide at creation, fitted to 20 whole boxes
    g.SetMaxValue(11);
    g.SetShowPercent(true);
    g.SetProgress(1);
    EXPECT_EQ(g.Modelo().TextoPercentual(), "9%");
    g.SetGaugeStyle(TEvGaugeStyle::gsBar);
    g.SetShowPercent(false);
    g.SetProgress(11);
    QImage area = g.Area();
    EXPECT_EQ(area.pixelColor(area.width() - 1, 0), g.BoxColor());
    g.SetProgress(0);
    EXPECT_NE(g.Area().pixelColor(0, 0), g.BoxColor());

    // Without AutoSize a new box count becomes the number of boxes that fill the width.
    TEvGauge fixo;
    fixo.SetAutoSize(false);
    fixo.resize(200, 18);
    fixo.SetBoxNumber(30);  // boxes of 6 plus 1 between them: 196 / 7 = 28
    EXPECT_EQ(fixo.BoxNumber(), 28);
    EXPECT_EQ(fixo.width(), 200);
}

}  // namespace

namespace {

// The popup on 15 January 2025, shown and the active window.
void MostraAtivo(TFrmDateEdCal& cal) {
    cal.Define(EncodeDate(2025, 1, 15));
    cal.show();
    cal.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(cal.isActiveWindow());
}

TEST(Calendario, NavegaEAceita) {
    TEvDateEdit edit(nullptr, kPtBr);
    TFrmDateEdCal cal(edit);
    cal.Define(EncodeDate(2025, 1, 31));
    EXPECT_EQ(cal.Cabecalho(), "Janeiro/2025");
    cal.Move(1, Qt::NoModifier);
    EXPECT_EQ(cal.DataAtiva(), EncodeDate(2025, 2, 28));
    cal.Move(1, Qt::ShiftModifier);
    EXPECT_EQ(cal.DataAtiva(), EncodeDate(2026, 2, 28));
    cal.Move(-1, Qt::ControlModifier);
    EXPECT_EQ(cal.DataAtiva(), EncodeDate(2016, 2, 28));
    cal.Aceita();
    EXPECT_EQ(edit.DateValue(), EncodeDate(2016, 2, 28));
    EXPECT_EQ(edit.DateText(), "28/02/2016");
}

// The month's title turns dark slate with white text while the popup is active.
TEST(Calendario, TituloDaJanelaAtiva) {
    TEvDateEdit edit(nullptr, kPtBr);
    edit.SetAutoHideCalendar(false);
    TFrmDateEdCal cal(edit);
    MostraAtivo(cal);
    QLabel* titulo = cal.findChild<QLabel*>();
    ASSERT_NE(titulo, nullptr);
    EXPECT_TRUE(titulo->autoFillBackground());
    EXPECT_EQ(titulo->palette().color(QPalette::Window), QColor(0x2B, 0x44, 0x53));
    EXPECT_EQ(titulo->palette().color(QPalette::WindowText), QColor(Qt::white));
}

// Dragging with the left button on the month's title or on the day grid moves the popup; the drag does not
// pick another day.
TEST(Calendario, ArrastadoPeloTituloEPelaGrade) {
    TEvDateEdit edit(nullptr, kPtBr);
    TFrmDateEdCal cal(edit);
    cal.Define(EncodeDate(2025, 1, 15));
    cal.move(100, 100);
    QLabel* titulo = cal.findChild<QLabel*>();
    ASSERT_NE(titulo, nullptr);
    ArrastaComBotaoEsquerdo(titulo, QPoint(5, 5), QPoint(30, 20));
    EXPECT_EQ(cal.pos(), QPoint(130, 120));
    auto* grade = cal.findChild<QTableWidget*>();
    ASSERT_NE(grade, nullptr);
    // The cell of 15 January 2025 (row 3, Wednesday): the drag starts on the active day.
    const QRect celula = grade->visualRect(grade->model()->index(3, 3));
    ArrastaComBotaoEsquerdo(grade->viewport(), celula.center(), QPoint(-40, 25));
    EXPECT_EQ(cal.pos(), QPoint(90, 145));
    EXPECT_EQ(cal.DataAtiva(), EncodeDate(2025, 1, 15));
}

}  // namespace

#include <QTimer>

namespace {

// The calendar opens on the edit's date, or on today when the edit has none.
TEST(Calendario, AbreNaDataDoEditOuEmHoje) {
    qvor::os::RelogioFixo hoje{std::chrono::year_month_day{std::chrono::year{2025}, std::chrono::month{6},
                                                            std::chrono::day{15}}};
    const struct {
        qvor::db::TDateTime data;
        qvor::db::TDateTime ativa;
    } casos[] = {{EncodeDate(2024, 3, 9), EncodeDate(2024, 3, 9)}, {kEmptyDate, EncodeDate(2025, 6, 15)}};
    for (const auto& c : casos) {
        TEvDateEdit edit(nullptr, kPtBr);
        edit.SetRelogio(&hoje);
        edit.SetDateValue(c.data);
        qvor::db::TDateTime ativa = 0;
        QTimer::singleShot(0, [&] {
            auto* cal = dynamic_cast<TFrmDateEdCal*>(QApplication::activeModalWidget());
            if (!cal) cal = dynamic_cast<TFrmDateEdCal*>(QApplication::activePopupWidget());
            ASSERT_NE(cal, nullptr);
            ativa = cal->DataAtiva();
            cal->reject();
        });
        edit.ShowCalendar();
        EXPECT_EQ(ativa, c.ativa);
    }
}

// The first row names the days, Sunday first; picking a day makes it the active date, and a grey day of another
// month moves the grid to that month.
TEST(Calendario, NomesDosDiasECliqueNumDia) {
    TEvDateEdit edit(nullptr, kPtBr);
    TFrmDateEdCal cal(edit);
    cal.Define(EncodeDate(2025, 1, 15));
    auto* grade = cal.findChild<QTableWidget*>();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->item(0, 0)->text(), kPtBr.dayName(Qt::Sunday, QLocale::ShortFormat));
    EXPECT_EQ(grade->item(0, 1)->text(), kPtBr.dayName(Qt::Monday, QLocale::ShortFormat));
    EXPECT_EQ(grade->item(0, 6)->text(), kPtBr.dayName(Qt::Saturday, QLocale::ShortFormat));
    grade->setCurrentCell(1, 5);   // Friday 3 January
    EXPECT_EQ(cal.DataAtiva(), EncodeDate(2025, 1, 3));
    EXPECT_EQ(cal.Cabecalho(), "Janeiro/2025");
    grade->setCurrentCell(1, 0);   // Sunday 29 December, grey
    EXPECT_EQ(cal.DataAtiva(), EncodeDate(2024, 12, 29));
    EXPECT_EQ(cal.Cabecalho(), "Dezembro/2024");
    EXPECT_EQ(grade->item(1, 0)->text(), "1");   // December 2024 begins on a Sunday
}

// Losing the activation closes the popup only when the edit's AutoHideCalendar is on.
TEST(Calendario, FechaAoPerderAAtivacaoSoComAutoHide) {
    for (bool autoHide : {true, false}) {
        TEvDateEdit edit(nullptr, kPtBr);
        edit.SetAutoHideCalendar(autoHide);
        QWidget outra;
        outra.show();
        TFrmDateEdCal cal(edit);
        MostraAtivo(cal);
        outra.activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(cal.isVisible(), !autoHide) << autoHide;
    }
}

// A left click on an edit without the focus selects its whole text.
TEST(EditBase, CliqueSemFocoSelecionaTudo) {
    QWidget janela;
    auto* outro = new QLineEdit(&janela);
    auto* edit = new TEvDateEdit(&janela, kPtBr);
    edit->move(0, 40);
    edit->resize(120, 24);
    edit->SetDateValue(EncodeDate(2025, 3, 4));
    janela.show();
    janela.activateWindow();
    QApplication::processEvents();
    outro->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(outro->hasFocus());
    const QPoint p(60, 12);
    // a real click: the application gives the focus to the control, then hands it the press
    edit->setFocus(Qt::MouseFocusReason);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(edit->mapToGlobal(p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(edit->mapToGlobal(p)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &release);
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_FALSE(edit->text().isEmpty());
}

}  // namespace
