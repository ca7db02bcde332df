#pragma once
// The in-house entry controls: date (TEvDateEdit), number (TEvNumEdit) and time (TEvTimeEdit), and
// their popups. The separators come from the QLocale each control is given (never from a
// process-wide setting); "today" comes from the program clock, or the clock the control is given.
// Events are plain callbacks; an empty OnDateError / OnOutOfRange / OnTimeError means a beep.
#include <QDialog>
#include <QLineEdit>
#include <QLocale>

#include <functional>
#include <optional>

#include "platform/db/DateTime.h"
#include "platform/os/Ambiente.h"
#include "shell/edits/regras/RegrasData.h"
#include "shell/edits/regras/RegrasHora.h"
#include "shell/edits/regras/RegrasNumero.h"

class QLabel;
class QTableWidget;
class QToolButton;

namespace qvor::db {
class Dataset;
class Field;
}  // namespace qvor::db

namespace qvor::shell {

using Evento = std::function<void()>;

// The date separator, time separator, decimal and thousands separators of a locale.
char SeparadorData(const QLocale& locale);
char SeparadorHora(const QLocale& locale);
regras::SeparadoresNumero SeparadoresDe(const QLocale& locale);
// A mask of the controls' notation ("!99/99/9999;1;_") in Qt's notation ("00/00/0000;_").
QString MascaraQt(const std::string& mascara);

// Shared base: the embedded button at the right edge, Enter/Esc passed on to the form, the "C" key,
// selection on a click without focus, and the entry/exit hooks (OnExit fires only after a good exit).
class TEvEditBase : public QLineEdit {
public:
    explicit TEvEditBase(QWidget* parent = nullptr);

    void SetShowButton(bool mostra);
    bool ShowButton() const { return showButton_; }
    void SetEnabledBtn(bool habilitado);
    bool EnabledBtn() const;
    void SetHintBtn(const QString& dica);
    QToolButton* Botao() const { return botao_; }

    // Runs the entry and exit handling as focus changes do; Sair answers false when the control
    // refuses to be left (the focus is then taken back).
    virtual void Entrar() {}
    virtual bool Sair() { return true; }

    Evento OnChange, OnEnter, OnExit, OnBtnClick;

protected:
    virtual void CliqueBotao() = 0;
    void Recusa(const Evento& erro);
    void keyPressEvent(QKeyEvent* e) override;
    // A key other than Enter, Esc and "C"; default: the edit's own handling.
    virtual void TeclaComum(QKeyEvent* e) { QLineEdit::keyPressEvent(e); }
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void PosicionaBotao();
    // While one lives, the control's own rewrites of its text fire no OnChange (the earlier state
    // comes back when it ends).
    class Silencio {
    public:
        explicit Silencio(TEvEditBase& e) : e_(e), antes_(e.silencio_) { e.silencio_ = true; }
        ~Silencio() { e_.silencio_ = antes_; }
        Silencio(const Silencio&) = delete;
        Silencio& operator=(const Silencio&) = delete;

    private:
        TEvEditBase& e_;
        bool antes_;
    };
    // Puts a new input mask on the cleared text, then shows `texto` when there is one; silently.
    void TrocaMascara(const QString& mascara, const std::optional<QString>& texto);
    // The "." key types the separator `sep` of a date or time in its place; other keys go to the edit.
    void TeclaComSeparador(QKeyEvent* e, char sep);
    bool silencio_ = false;

private:
    QToolButton* botao_ = nullptr;
    bool focoPeloClique_ = false;   // the focus came with a click whose press is still to come
    bool showButton_ = false;
    bool botaoHabilitado_ = true;
};

// What the two date edits share: the locale's date separator, the clock that gives "today", the entry
// settings and the check of a typed date.
class TEvDateEditComum : public TEvEditBase {
public:
    explicit TEvDateEditComum(QWidget* parent, const QLocale& locale);

    void SetLocale(const QLocale& locale);
    void SetRelogio(const os::IRelogio* relogio) { relogio_ = relogio; }
    char Separador() const { return sep_; }

    bool AssumeDefault() const { return assumeDefault_; }
    void SetAssumeDefault(bool v) { assumeDefault_ = v; }
    bool AutoHideCalendar() const { return autoHideCalendar_; }
    void SetAutoHideCalendar(bool v) { autoHideCalendar_ = v; }
    bool Century() const { return century_; }
    int OverCentury() const { return overCentury_; }
    void SetOverCentury(int v) { if (v >= 0 && v <= 99) overCentury_ = v; }

    Evento OnDateError;

protected:
    regras::Hoje DiaDeHoje() const;
    // The typed text with its year read against `hoje`; nothing (OnDateError raised) when it is neither
    // empty nor a date and no default is assumed.
    std::optional<std::string> TextoDigitado(const regras::Hoje& hoje);
    // Places the calendar popup by the edit, inside the screen.
    void PosicionaCalendario(QWidget& cal) const;

    QLocale locale_;
    char sep_ = '/';
    const os::IRelogio* relogio_ = nullptr;
    bool assumeDefault_ = true, autoHideCalendar_ = true, century_ = true;
    int overCentury_ = 0;
};

class TEvDateEdit : public TEvDateEditComum {
public:
    explicit TEvDateEdit(QWidget* parent = nullptr, const QLocale& locale = QLocale());


    QString DateText() const;
    void SetDateText(const QString& texto);
    db::TDateTime DateValue() const { return data_; }
    void SetDateValue(db::TDateTime data);
    bool DateEmpty() const { return data_ == db::kEmptyDate; }

    void SetCentury(bool v);
    char BaseChar() const { return baseChar_; }
    void SetBaseChar(char c);

    void ShowCalendar();
    void Entrar() override;
    bool Sair() override;

protected:
    void CliqueBotao() override;
    void TeclaComum(QKeyEvent* e) override;

private:
    int AnoAtual() const { return DiaDeHoje().ano; }
    void Remascara();
    void Reexibe();
    void TextoMudou();

    db::TDateTime data_ = db::kEmptyDate;
    bool editando_ = false;
    char baseChar_ = '_';
};

// The data-aware twin of TEvDateEdit: shows and edits a date field of a dataset. The dataset layer has
// no change notifications, so the owner calls DataChange after moving or reopening the dataset.
class TEvDBDateEdit : public TEvDateEditComum {
public:
    explicit TEvDBDateEdit(QWidget* parent = nullptr, const QLocale& locale = QLocale());

    // DataSource and DataField.
    void SetDataSet(db::Dataset* dataset, std::string campo);
    db::Dataset* DataSet() const { return dataset_; }
    const std::string& DataField() const { return campo_; }
    bool ReadOnlyLink() const { return somenteLeitura_; }
    void SetReadOnlyLink(bool v) { somenteLeitura_ = v; }
    // The dataset's automatic edit (the calendar and typing put it into edit mode).
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool v) { autoEdit_ = v; }

    void SetCentury(bool v);
    char BaseChar() const { return baseChar_; }
    void SetBaseChar(char c);

    // The date of the current text (the empty date when empty or invalid).
    db::TDateTime DateValue() const;
    bool DateEmpty() const { return DateValue() == db::kEmptyDate; }
    // Re-reads the field (the data link's data-change notification).
    void DataChange();
    // Writes the text into the field (the data link's update): false when the entry is refused.
    bool UpdateData();
    void ShowCalendar();
    void Entrar() override;
    bool Sair() override;
    // Puts the dataset into edit mode; false when it cannot be edited.
    bool Edita();

protected:
    void CliqueBotao() override { ShowCalendar(); }
    // Enter and Esc reach the form; Esc also discards what was typed (the field is read again).
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void TeclaComum(QKeyEvent* e) override;

private:
    db::Field* Campo() const;
    db::Dataset* dataset_ = nullptr;
    std::string campo_;
    bool editando_ = false, somenteLeitura_ = false, autoEdit_ = true;
    char baseChar_ = '_';
};

class TEvTimeEdit : public TEvEditBase {
public:
    explicit TEvTimeEdit(QWidget* parent = nullptr, const QLocale& locale = QLocale());

    void SetLocale(const QLocale& locale);
    QString TimeText() const;
    void SetTimeText(const QString& texto);
    db::TDateTime TimeValue() const { return hora_; }
    void SetTimeValue(db::TDateTime hora);
    bool ShowSeconds() const { return segundos_; }
    void SetShowSeconds(bool v);
    char BaseChar() const { return baseChar_; }
    void SetBaseChar(char c);

    void Entrar() override;
    bool Sair() override;

    Evento OnTimeError;

protected:
    void CliqueBotao() override {}
    void TeclaComum(QKeyEvent* e) override;

private:
    void Remascara();
    void Reexibe();

    QLocale locale_;
    char sep_ = ':';
    db::TDateTime hora_ = 0;
    bool editando_ = false;
    bool segundos_ = true;
    char baseChar_ = '_';
};

class TEvNumEdit : public TEvEditBase {
public:
    explicit TEvNumEdit(QWidget* parent = nullptr, const QLocale& locale = QLocale());

    void SetLocale(const QLocale& locale);
    double Value() const;
    void SetValue(double valor);
    int Decimals() const { return decimais_; }
    void SetDecimals(int d);
    double MinValue() const { return min_; }
    double MaxValue() const { return max_; }
    void SetMinValue(double v) { min_ = v; }
    void SetMaxValue(double v) { max_ = v; }
    bool ShowSeparator() const { return mostraSeparador_; }
    void SetShowSeparator(bool v);
    // Without the focus a zero value shows empty.
    bool ZeroVazio() const { return zeroVazio_; }
    void SetZeroVazio(bool v);
    bool AutoHideCalculator() const { return autoHideCalc_; }
    void SetAutoHideCalculator(bool v) { autoHideCalc_ = v; }
    const regras::SeparadoresNumero& Separadores() const { return sep_; }

    void ShowCalculator();
    void Cola(const QString& area);
    void Entrar() override;
    bool Sair() override;

    Evento OnOutOfRange;

protected:
    void CliqueBotao() override { ShowCalculator(); }
    void TeclaComum(QKeyEvent* e) override;

private:
    regras::OpcoesNumero Opcoes() const;
    void Exibe(const std::string& texto);
    void ExibeSemFoco();

    QLocale locale_;
    regras::SeparadoresNumero sep_;
    int decimais_ = 2;
    double min_ = 0, max_ = 0;
    double valorEntrada_ = 0;
    bool mostraSeparador_ = true, autoHideCalc_ = true, zeroVazio_ = false;
};

// The calendar popup of the date edit.
class TFrmDateEdCal : public QDialog {
public:
    explicit TFrmDateEdCal(TEvDateEdit& dono);
    explicit TFrmDateEdCal(TEvDBDateEdit& dono);
    void Define(db::TDateTime data);
    // Moves by months; with Shift a year, with Ctrl ten years.
    void Move(int passo, Qt::KeyboardModifiers mods);
    void Aceita();
    db::TDateTime DataAtiva() const { return cal_.Data(); }
    QString Cabecalho() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Dragging with the left button on the month's title or on the day grid moves the popup.
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void Monta();
    void Preenche();
    // The title's colours while the popup is active, and the inactive ones.
    void CoresDoTitulo(bool ativo);
    TEvEditBase& dono_;
    TEvDateEdit* donoData_ = nullptr;
    TEvDBDateEdit* donoCampo_ = nullptr;
    regras::Calendario cal_;
    QLabel* mes_ = nullptr;
    QTableWidget* grade_ = nullptr;
    bool mudando_ = false;
    std::optional<QPoint> arrasto_;  // while dragging: the pointer's place relative to the popup's corner
};

// The calculator popup of the numeric edit.
class TFrmNumEdCalc : public QDialog {
public:
    explicit TFrmNumEdCalc(TEvNumEdit& dono);
    regras::Calculadora& Calc() { return calc_; }
    QString Visor() const;
    void Confirma();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Dragging with the left button on the background or the display moves the popup.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void Atualiza();
    TEvNumEdit& dono_;
    regras::Calculadora calc_;
    QLabel* visor_ = nullptr;
    std::optional<QPoint> arrasto_;  // while dragging: the pointer's place relative to the popup's corner
};

}  // namespace qvor::shell
