/*
 * Implements line edits for dates, dates bound to a dataset field, times and numbers, plus the
 * calendar and calculator windows that open from them. The shared base routes events: gaining
 * focus runs Entrar, which prepares the text for editing, losing it runs Sair, which checks,
 * completes and may refuse the text, and ordinary keys go to TeclaComum. Parsing, masks,
 * completion and formatting come from the regras functions, and the widgets join them to Qt.
 * Writing the text fires textChanged, which makes the date and time edits parse their value again,
 * so code that rewrites text often saves the value first and restores it after. A Silencio guard
 * marks rewrites that must not reach OnChange. The popups run modally and write their result
 * straight into the edit that owns them.
 */
#include "shell/edits/EvEdits.h"

#include <utility>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "platform/db/Dataset.h"

namespace qvor::shell {
namespace {

// Scans a Qt locale pattern for its first ASCII character that is neither a letter nor a quote:
// "dd/MM/yyyy" gives '/', "HH:mm" gives ':'. Characters outside ASCII are passed over because the
// result has to fit a char.
char PrimeiroNaoLetra(const QString& formato, char padrao) {
    for (QChar c : formato) {
        if (!c.isLetter() && c.unicode() < 128 && c != QLatin1Char('\'')) return static_cast<char>(c.unicode());
    }
    return padrao;
}

// Only a one-character ASCII string passes through. A no-break space (U+00A0), which some locales
// use to group digits, becomes a plain space; a longer string or another non-ASCII character gives
// the fallback.
char Ascii(const QString& s, char padrao) {
    if (s.size() == 1 && s.at(0).unicode() < 128) return static_cast<char>(s.at(0).unicode());
    if (s.size() == 1 && s.at(0).unicode() == 0xA0) return ' ';
    return padrao;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Falls back to the primary screen, then to a fixed 1024 by 768 area, so popup placement has a
// size to work with even when no screen is reported.
QRect AreaTela(const QWidget* w) {
    QScreen* tela = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return tela ? tela->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

char SeparadorData(const QLocale& locale) { return PrimeiroNaoLetra(locale.dateFormat(QLocale::ShortFormat), '/'); }
char SeparadorHora(const QLocale& locale) { return PrimeiroNaoLetra(locale.timeFormat(QLocale::ShortFormat), ':'); }

// Both separators are reduced to a single char. A decimal point that cannot be becomes '.', while
// a grouping mark that cannot be becomes '\0'.
regras::SeparadoresNumero SeparadoresDe(const QLocale& locale) {
    regras::SeparadoresNumero s;
    s.decimal = Ascii(locale.decimalPoint(), '.');
    s.milhar = Ascii(locale.groupSeparator(), '\0');
    return s;
}

// Translates a mask such as "!99/99/9999;1;_" into Qt's notation: the part before the first ';'
// gives "00/00/0000" and the last character becomes the blank, so the result is "00/00/0000;_".
// The middle section is not carried over.
QString MascaraQt(const std::string& mascara) {
    // "!99/99/9999;1;_": every 9 an optional digit; literals kept; the blank character last.
    std::string corpo = mascara.substr(0, mascara.find(';'));
    // back() on an empty string is undefined, hence the test; any other mask has to end in its
    // blank character.
    char branco = mascara.empty() ? '_' : mascara.back();
    QString r;
    for (char c : corpo) {
        if (c == '!') continue;
        if (c == '9') r += QLatin1Char('0');
        else {
            // These characters have a meaning of their own in a Qt input mask; the backslash makes
            // them plain literals.
            if (std::string_view("AaNnXx90Dd#HhBb><![]{};\\").find(c) != std::string_view::npos) r += QLatin1Char('\\');
            r += QLatin1Char(c);
        }
    }
    r += QLatin1Char(';');
    r += QLatin1Char(branco);
    return r;
}

// --- Base ------------------------------------------------------------------------------------------

TEvEditBase::TEvEditBase(QWidget* parent) : QLineEdit(parent) {
    // The edit is the button's parent, so Qt deletes the button with it. Without a focus policy of
    // its own, a click on the button leaves the focus in the edit and does not run Sair.
    botao_ = new QToolButton(this);
    botao_->setFocusPolicy(Qt::NoFocus);
    botao_->setCursor(Qt::ArrowCursor);
    botao_->setText(QStringLiteral("…"));
    botao_->hide();
    // An assigned OnBtnClick replaces the built-in action, CliqueBotao, rather than running beside
    // it.
    connect(botao_, &QToolButton::clicked, this, [this] {
        if (OnBtnClick) OnBtnClick();
        else CliqueBotao();
    });
}

void TEvEditBase::SetShowButton(bool mostra) {
    showButton_ = mostra;
    PosicionaBotao();
}

// The requested state is kept in a flag of its own because QWidget::isEnabled() also turns false
// when a parent is disabled. The flag also decides whether the C key acts as the button.
void TEvEditBase::SetEnabledBtn(bool habilitado) {
    botaoHabilitado_ = habilitado;
    botao_->setEnabled(habilitado);
}

bool TEvEditBase::EnabledBtn() const { return botaoHabilitado_; }

void TEvEditBase::SetHintBtn(const QString& dica) { botao_->setToolTip(dica); }

// Swaps the mask with OnChange held back. The old text is cleared first so that it is not fitted
// into the new mask; without a new text the edit keeps just the mask's blanks and literals. The
// clearing can still make the subclass parse an empty text, so callers save their value and put it
// back afterwards.
void TEvEditBase::TrocaMascara(const QString& mascara, const std::optional<QString>& texto) {
    Silencio silencio(*this);
    clear();
    setInputMask(mascara);
    if (texto) setText(*texto);
}

// Lets "." stand for the separator in use: with '/' as separator, typing "." enters "/". The
// replacement event keeps the key and modifiers and changes only the text.
void TEvEditBase::TeclaComSeparador(QKeyEvent* e, char sep) {
    if (e->text() == QLatin1String(".") && sep != '.') {
        QKeyEvent troca(e->type(), e->key(), e->modifiers(), QString(QLatin1Char(sep)));
        QLineEdit::keyPressEvent(&troca);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// Places a square button at the right edge and keeps the text clear of it. At 100 by 20 pixels the
// button starts at x = 79, is 20 wide, and the right text margin is 22. Hiding the button gives
// the margin back.
void TEvEditBase::PosicionaBotao() {
    if (!showButton_) {
        botao_->hide();
        setTextMargins(0, 0, 0, 0);
        return;
    }
    int h = height();
    botao_->setGeometry(width() - h - 1, 0, h, h);
    botao_->show();
    setTextMargins(0, 0, h + 2, 0);
}

// The button's place and side depend on the edit's size, so each resize lays it out again.
void TEvEditBase::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    PosicionaBotao();
}

// Rejects the content: the handler, if there is one, takes the place of the beep. Sair calls this
// while the focus is still moving to another widget, so taking it back waits for the next turn of
// the event loop; done at once, it could be undone by the move in progress. Passing this as
// context drops the call if the edit is destroyed first.
void TEvEditBase::Recusa(const Evento& erro) {
    if (erro) erro();
    else QApplication::beep();
    selectAll();
    QTimer::singleShot(0, this, [this] {
        setFocus();
        selectAll();
    });
}

void TEvEditBase::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
        // Passed on to the form, whose default and cancel buttons react.
        e->ignore();
        return;
    }
    // A plain C, in either case, works as a click on the button and does not reach the text. It
    // depends on the button being enabled, not on it being shown; combinations with Ctrl or Alt go
    // on to TeclaComum.
    if ((e->text() == QLatin1String("c") || e->text() == QLatin1String("C")) && botaoHabilitado_ &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (OnBtnClick) OnBtnClick();
        else CliqueBotao();
        e->accept();
        return;
    }
    TeclaComum(e);
}

// Entrar runs before OnEnter, so the handler finds the edit already prepared for editing.
void TEvEditBase::focusInEvent(QFocusEvent* e) {
    // A click gives the focus before the control sees the press: that press is still one on a control
    // without the focus.
    focoPeloClique_ = e->reason() == Qt::MouseFocusReason;
    QLineEdit::focusInEvent(e);
    Entrar();
    if (OnEnter) OnEnter();
}

// Sair's result is not needed here: when it refuses the text, Recusa has already arranged for the
// focus to come back.
void TEvEditBase::focusOutEvent(QFocusEvent* e) {
    focoPeloClique_ = false;
    QLineEdit::focusOutEvent(e);
    Sair();
}

void TEvEditBase::mousePressEvent(QMouseEvent* e) {
    // exchange uses the flag up, so only the press that brought the focus selects everything; the
    // next click places the caret as usual.
    const bool semFoco = !hasFocus() || std::exchange(focoPeloClique_, false);
    QLineEdit::mousePressEvent(e);
    // Has to follow the base handler, which sets the caret and would clear a selection made
    // earlier.
    if (semFoco && e->button() == Qt::LeftButton) selectAll();
}

// --- Date ------------------------------------------------------------------------------------------

TEvDateEdit::TEvDateEdit(QWidget* parent, const QLocale& locale) : TEvDateEditComum(parent, locale) {
    // Runs for typed and programmed changes alike, so data_ follows the text. A method that writes
    // text for a value it already knows must set data_ again afterwards.
    connect(this, &QLineEdit::textChanged, this, [this] { TextoMudou(); });
}

TEvDateEditComum::TEvDateEditComum(QWidget* parent, const QLocale& locale) : TEvEditBase(parent) {
    SetLocale(locale);
}

// Keeps the separator for parsing and masks, and sets the widget's own locale too, because the
// calendar takes its day and month names from there.
void TEvDateEditComum::SetLocale(const QLocale& locale) {
    locale_ = locale;
    setLocale(locale);
    sep_ = SeparadorData(locale);
}

// An injected clock takes precedence over the program's clock. Completion of partial dates and the
// calendar's starting day both depend on this.
regras::Hoje TEvDateEditComum::DiaDeHoje() const {
    auto d = (relogio_ ? *relogio_ : os::RelogioPrograma()).Hoje();
    return {static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
            static_cast<int>(static_cast<unsigned>(d.day()))};
}

// Normalises the text and returns it if it can be accepted. An empty text passes, and with
// assumeDefault_ so does an invalid one, which CompletaData then has to fill in. nullopt means the
// text was refused and Recusa has already run, so the caller just stops.
std::optional<std::string> TEvDateEditComum::TextoDigitado(const regras::Hoje& hoje) {
    std::string t = regras::NormalizaData(text().toStdString(), sep_, hoje.ano, overCentury_);
    const bool vazia = regras::DataTextoVazia(t);
    const bool valida = regras::DataTextoValida(t, hoje.ano);
    if (!valida && !vazia && !assumeDefault_) {
        Recusa(OnDateError);
        return std::nullopt;
    }
    return t;
}

// The calendar gets its fixed size while being built, so its width and height are final here
// although it has not been shown yet.
void TEvDateEditComum::PosicionaCalendario(QWidget& cal) const {
    QPoint canto = mapToGlobal(QPoint(0, 0));
    QRect tela = AreaTela(this);
    auto pos = regras::PosicaoPopup(canto.x(), canto.y(), width(), height(), cal.width(), cal.height(), tela.width(),
                                    tela.height(), 179, 131);
    cal.move(pos.x, pos.y);
}

void TEvDateEdit::TextoMudou() {
    // data_ is updated before OnChange, so a handler that asks for the date gets the one just
    // typed.
    data_ = regras::LeData(regras::NormalizaData(text().toStdString(), sep_, AnoAtual(), overCentury_), AnoAtual());
    if (!silencio_ && OnChange) OnChange();
}

QString TEvDateEdit::DateText() const { return Q(regras::FormataData(data_, sep_, century_)); }

// The text given takes the same route as typed text, so short forms are normalised before being
// read, and is then shown again in the edit's own format.
void TEvDateEdit::SetDateText(const QString& texto) {
    data_ = regras::LeData(regras::NormalizaData(texto.toStdString(), sep_, AnoAtual(), overCentury_), AnoAtual());
    Reexibe();
}

void TEvDateEdit::SetDateValue(db::TDateTime data) {
    data_ = data;
    Reexibe();
}

// Shows data_ in the current format. setText makes TextoMudou parse the shown text back into
// data_, which need not give the same value, so the value is saved first and restored at the end.
// An empty date also drops the mask, leaving the edit blank instead of showing separators; Entrar
// puts the mask back.
void TEvDateEdit::Reexibe() {
    const db::TDateTime data = data_;
    if (data == db::kEmptyDate) {
        setInputMask(QString());
        setText(QString());
    } else {
        setText(Q(regras::FormataData(data, sep_, century_)));
    }
    data_ = data;
    if (hasFocus()) selectAll();
}

// Builds the mask again for the current separator, century and blank character. The date is saved
// because clearing the text resets data_; an empty date passes no text, so only the mask's blanks
// appear.
void TEvDateEdit::Remascara() {
    const db::TDateTime data = data_;
    TrocaMascara(MascaraQt(regras::MascaraData(sep_, century_, baseChar_)),
                 data != db::kEmptyDate ? std::optional<QString>(Q(regras::FormataData(data, sep_, century_)))
                                        : std::nullopt);
    data_ = data;
}

// Remascara comes first so the new text meets a mask of the right length. Reexibe then takes the
// mask away again if the date is empty.
void TEvDateEdit::SetCentury(bool v) {
    if (v == century_) return;
    century_ = v;
    Remascara();
    Reexibe();
}

// '\0' is ignored, as it could not serve as the mask's blank.
void TEvDateEdit::SetBaseChar(char c) {
    if (c == '\0' || c == baseChar_) return;
    baseChar_ = c;
    Remascara();
    Reexibe();
}

// The mask goes on only at the first entry. After a refused exit editando_ is still true, so
// coming back keeps the typed text for correction instead of rebuilding it from data_.
void TEvDateEdit::Entrar() {
    if (!editando_) {
        data_ = regras::LeData(regras::NormalizaData(text().toStdString(), sep_, AnoAtual(), overCentury_), AnoAtual());
        Remascara();
    }
    selectAll();
    editando_ = true;
}

// Leaves in a fixed order: check, complete the text, read the completed text back into data_, then
// call OnExit, whose handler sees the final date. A refusal returns false with editando_ still
// set.
bool TEvDateEdit::Sair() {
    const regras::Hoje hoje = DiaDeHoje();
    const std::optional<std::string> digitado = TextoDigitado(hoje);
    if (!digitado) return false;
    const std::string& t = *digitado;
    const bool vazia = regras::DataTextoVazia(t);
    if (!vazia) setText(Q(regras::CompletaData(t, hoje, sep_, century_)));
    editando_ = false;
    regras::PartesData p = regras::SeparaData(text().toStdString(), hoje.ano);
    db::TDateTime d;
    // Parts that do not form a real date give the empty date instead of an error, and the block
    // below then removes mask and text so the edit looks blank.
    data_ = db::TryEncodeDate(p.ano, p.mes, p.dia, d) ? d : db::kEmptyDate;
    if (data_ == db::kEmptyDate) {
        Silencio silencio(*this);
        setInputMask(QString());
        setText(QString());
    }
    update();
    if (OnExit) OnExit();
    return true;
}

void TEvDateEdit::TeclaComum(QKeyEvent* e) {
    TeclaComSeparador(e, sep_);
}

void TEvDateEdit::CliqueBotao() { ShowCalendar(); }

// Opens on the current date, or on today when there is none. The result of exec is not looked at
// because Aceita writes the chosen day into the edit itself.
void TEvDateEdit::ShowCalendar() {
    TFrmDateEdCal cal(*this);
    PosicionaCalendario(cal);
    cal.Define(DateEmpty() ? [this] {
        auto h = DiaDeHoje();
        return db::EncodeDate(h.ano, h.mes, h.dia);
    }()
                           : data_);
    cal.exec();
}

// --- Calendar popup --------------------------------------------------------------------------------

// A borderless window that stays on top, not a Qt pop-up: a pop-up closes on any click outside it, and the
// calendar closes on losing the activation only when its edit's AutoHideCalendar is on.
constexpr Qt::WindowFlags kJanelaCalendario = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// Each constructor sets just one of donoData_ and donoCampo_; that pointer later decides how the
// day is written back and whose AutoHideCalendar applies.
TFrmDateEdCal::TFrmDateEdCal(TEvDateEdit& dono)
    : QDialog(&dono, kJanelaCalendario), dono_(dono), donoData_(&dono) {
    Monta();
}

TFrmDateEdCal::TFrmDateEdCal(TEvDBDateEdit& dono)
    : QDialog(&dono, kJanelaCalendario), dono_(dono), donoCampo_(&dono) {
    Monta();
}

// Builds a title bar with the month buttons above a 7 by 7 grid: row 0 holds the weekday names,
// rows 1 to 6 the 42 days that Preenche fills in.
void TFrmDateEdCal::Monta() {
    setFixedSize(179, 131);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(1, 1, 1, 1);
    lay->setSpacing(0);
    auto* topo = new QWidget(this);
    auto* lt = new QHBoxLayout(topo);
    lt->setContentsMargins(0, 0, 0, 0);
    auto* ant = new QToolButton(topo);
    ant->setText(QStringLiteral("<"));
    auto* prox = new QToolButton(topo);
    prox->setText(QStringLiteral(">"));
    auto* fecha = new QToolButton(topo);
    fecha->setText(QStringLiteral("x"));
    mes_ = new QLabel(topo);
    mes_->setAlignment(Qt::AlignCenter);
    mes_->setAutoFillBackground(true);
    {
        QPalette p = mes_->palette();
        p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Active, QPalette::HighlightedText));
        mes_->setPalette(p);
    }
    lt->addWidget(ant);
    lt->addWidget(mes_, 1);
    lt->addWidget(prox);
    lt->addWidget(fecha);
    topo->setFixedHeight(16);
    lay->addWidget(topo);
    grade_ = new QTableWidget(7, 7, this);
    grade_->horizontalHeader()->hide();
    grade_->verticalHeader()->hide();
    // Seven columns of 25 take 175 of the 177 pixels between the margins, and seven rows of 15
    // take 105 of the 113 below the title bar. The scroll bars are off, so a change to one of
    // these sizes must keep the sum within the window.
    grade_->horizontalHeader()->setDefaultSectionSize(25);
    grade_->verticalHeader()->setDefaultSectionSize(15);
    grade_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lay->addWidget(grade_, 1);
    QLocale loc = dono_.locale();
    for (int c = 0; c < 7; ++c) {
        // Qt numbers weekdays from Monday = 1 to Sunday = 7, while the grid starts on Sunday:
        // column 0 asks for day 7, columns 1 to 6 for Monday to Saturday.
        auto* it = new QTableWidgetItem(loc.dayName(c == 0 ? 7 : c, QLocale::ShortFormat));
        it->setFlags(Qt::ItemIsEnabled);
        it->setTextAlignment(Qt::AlignCenter);
        grade_->setItem(0, c, it);
    }
    // The modifiers are read at the moment of the click, so Ctrl or Shift held with the button
    // changes the step in Move.
    connect(ant, &QToolButton::clicked, this, [this] { Move(-1, QApplication::keyboardModifiers()); });
    connect(prox, &QToolButton::clicked, this, [this] { Move(1, QApplication::keyboardModifiers()); });
    connect(fecha, &QToolButton::clicked, this, &QDialog::reject);
    connect(grade_, &QTableWidget::currentCellChanged, this, [this](int linha, int coluna, int, int) {
        // mudando_ is set while Preenche moves the current cell itself; without the test that move
        // would come back here. Rows below 1 are the weekday names, or -1 when there is no current
        // cell.
        if (mudando_ || linha < 1) return;
        // Turns the grid position into an index from 0 to 41: row 3, column 2 is (3 - 1) * 7 + 2 =
        // 16.
        db::TDateTime d = cal_.Celula((linha - 1) * 7 + coluna);
        int mesAntes = cal_.mes;
        cal_.Define(d);
        // Picking a grey day moves to the month before or after, and only then does the grid need
        // new numbers.
        if (cal_.mes != mesAntes) Preenche();
    });
    connect(grade_, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        if (linha >= 1) Aceita();
    });
    // Mouse events over the grid arrive at its viewport, not at the table, so the filter has to
    // sit there for dragging to work.
    mes_->installEventFilter(this);
    grade_->viewport()->installEventFilter(this);
}

// Lets the frameless window be dragged by the month label or by the grid.
bool TFrmDateEdCal::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo != mes_ && alvo != grade_->viewport()) return QDialog::eventFilter(alvo, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        // Keeps the pointer's distance from the window's corner: window at (100, 200), press at
        // (150, 210), distance (50, 10). A move to (170, 215) then puts the window at (120, 205).
        if (m->button() == Qt::LeftButton) arrasto_ = m->globalPosition().toPoint() - pos();
        break;  // the grid still picks the day pressed
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (arrasto_ && (m->buttons() & Qt::LeftButton)) {
            move(m->globalPosition().toPoint() - *arrasto_);
            return true;  // a drag picks no other day
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) arrasto_.reset();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(alvo, e);
}

// Gives month and year, such as "Março/2024", raising the first letter for locales that write
// months in lower case. Only a to z is raised.
QString TFrmDateEdCal::Cabecalho() const {
    QString s = dono_.locale().monthName(cal_.mes, QLocale::LongFormat) + QLatin1Char('/') + QString::number(cal_.ano);
    if (!s.isEmpty() && s.at(0) >= QLatin1Char('a') && s.at(0) <= QLatin1Char('z')) s[0] = s.at(0).toUpper();
    return s;
}

void TFrmDateEdCal::Define(db::TDateTime data) {
    cal_.Define(data);
    Preenche();
}

// Redraws title and days from cal_. Cell i goes to row i / 7 + 1 and column i % 7, so 16 lands on
// row 3, column 2, the inverse of the selection handler. setItem hands the new item to the table,
// which deletes the one it replaces.
void TFrmDateEdCal::Preenche() {
    mudando_ = true;
    mes_->setText(Cabecalho());
    for (int i = 0; i < 42; ++i) {
        int a, m, d;
        db::DecodeDate(cal_.Celula(i), a, m, d);
        auto* it = new QTableWidgetItem(QString::number(d));
        it->setTextAlignment(Qt::AlignCenter);
        // The 42 cells run past the month at its ends; days of neighbouring months stay selectable
        // but are greyed.
        if (m != cal_.mes) it->setForeground(Qt::gray);
        grade_->setItem(i / 7 + 1, i % 7, it);
    }
    int ativa = cal_.CelulaAtiva();
    if (ativa >= 0) grade_->setCurrentCell(ativa / 7 + 1, ativa % 7);
    mudando_ = false;
}

// A plain click moves one month, Shift twelve (a year) and Ctrl 120 (ten years); with both held
// Ctrl wins.
void TFrmDateEdCal::Move(int passo, Qt::KeyboardModifiers mods) {
    int meses = passo;
    if (mods & Qt::ControlModifier) meses = passo * 120;
    else if (mods & Qt::ShiftModifier) meses = passo * 12;
    cal_.MoveMeses(meses);
    Preenche();
}

void TFrmDateEdCal::Aceita() {
    if (donoData_) {
        donoData_->SetDateValue(cal_.Data());
    } else if (donoCampo_) {
        // The dataset has to accept editing before the text changes; if it does not, the calendar
        // closes as cancelled. Only the edit's text is written here, and the field gets the date
        // later through UpdateData.
        if (!donoCampo_->Edita()) {
            reject();
            return;
        }
        donoCampo_->setText(Q(regras::FormataData(cal_.Data(), donoCampo_->Separador(), donoCampo_->Century())));
    }
    dono_.setFocus();
    dono_.selectAll();
    accept();
}

// Enter takes the current day directly. Other keys go to QDialog, where Esc closes without
// choosing.
void TFrmDateEdCal::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Aceita();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmDateEdCal::CoresDoTitulo(bool ativo) {
    // Starts from the label's own palette so that only the two title colours change.
    QPalette p = mes_->palette();
    if (ativo) {
        p.setColor(QPalette::Window, QColor(0x2B, 0x44, 0x53));  // colour 5456939 (blue 0x53, green 0x44, red 0x2B)
        p.setColor(QPalette::WindowText, Qt::white);
    } else {
        const QPalette& sistema = QApplication::palette();
        p.setColor(QPalette::Window, sistema.color(QPalette::Inactive, QPalette::Highlight));
        p.setColor(QPalette::WindowText, sistema.color(QPalette::Inactive, QPalette::HighlightedText));
    }
    mes_->setPalette(p);
}

// The calendar takes the activation (and the keyboard) when it is shown.
void TFrmDateEdCal::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    activateWindow();
    // Activation can arrive after this call on some platforms; the title then starts in the
    // inactive colours and changeEvent corrects it.
    CoresDoTitulo(isActiveWindow());
}

void TFrmDateEdCal::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange) CoresDoTitulo(isActiveWindow());
    const bool autoHide = donoData_ ? donoData_->AutoHideCalendar() : donoCampo_ && donoCampo_->AutoHideCalendar();
    // isVisible() keeps out the loss of activation that comes from the calendar being closed
    // already, which would otherwise reject it a second time.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && autoHide) reject();
}

// --- Data-aware date -------------------------------------------------------------------------------

TEvDBDateEdit::TEvDBDateEdit(QWidget* parent, const QLocale& locale) : TEvDateEditComum(parent, locale) {
    // Nothing can be edited until DataChange finds a field, so the edit starts read-only with its
    // button off.
    setReadOnly(true);
    SetEnabledBtn(false);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!silencio_ && OnChange) OnChange();
    });
}


// Looks the field up again at each use instead of keeping a pointer, so closing or reopening the
// dataset leaves nothing stale. Callers must expect null for a missing or closed dataset, an empty
// name or an unknown field. A non-null result also means dataset_ can be used.
db::Field* TEvDBDateEdit::Campo() const {
    if (!dataset_ || !dataset_->IsOpen() || campo_.empty()) return nullptr;
    return dataset_->FindField(campo_);
}

// Keeps a plain pointer, so the dataset must outlive this edit or be replaced here before it goes.
void TEvDBDateEdit::SetDataSet(db::Dataset* dataset, std::string campo) {
    dataset_ = dataset;
    campo_ = std::move(campo);
    DataChange();
}

// DataChange takes the text from the field again, so typed text not yet written by UpdateData is
// replaced.
void TEvDBDateEdit::SetCentury(bool v) {
    century_ = v;
    DataChange();
}

void TEvDBDateEdit::SetBaseChar(char c) {
    if (c == '\0') return;
    baseChar_ = c;
    DataChange();
}

// No date is stored in this edit; it is parsed from the text on each call.
db::TDateTime TEvDBDateEdit::DateValue() const {
    const int ano = DiaDeHoje().ano;
    return regras::LeData(regras::NormalizaData(text().toStdString(), sep_, ano, overCentury_), ano);
}

// Brings mask, text, button and read-only state in line with the field, without firing OnChange.
// Without a field the mask goes too, so the edit is blank.
void TEvDBDateEdit::DataChange() {
    db::Field* f = nullptr;
    {
        Silencio silencio(*this);
        f = Campo();
        SetEnabledBtn(f != nullptr);
        if (!f) {
            setInputMask(QString());
            setText(QString());
        } else {
            setInputMask(MascaraQt(regras::MascaraData(sep_, century_, baseChar_)));
            setText(f->IsNull() || f->AsString().empty() ? QString() : Q(regras::FormataData(f->AsDate(), sep_, century_)));
        }
    }
    const bool editandoDataset = dataset_ && (dataset_->State() == db::DatasetState::Edit ||
                                             dataset_->State() == db::DatasetState::Insert);
    // With autoEdit_ on, the edit accepts typing even while the dataset is only browsing; the
    // first changing key then starts the edit through Edita. With it off, the dataset must already
    // be in Edit or Insert.
    setReadOnly(!f || somenteLeitura_ || (!editandoDataset && !autoEdit_));
    if (hasFocus() && !editandoDataset) selectAll();
}

// Answers whether the field may be changed now, starting the dataset's edit if needed. A dataset
// already in Edit or Insert needs no autoEdit_; one that is browsing needs it, and a record to
// edit.
bool TEvDBDateEdit::Edita() {
    db::Field* f = Campo();
    if (!f || somenteLeitura_ || f->ReadOnly()) return false;
    const auto estado = dataset_->State();
    if (estado == db::DatasetState::Edit || estado == db::DatasetState::Insert) return true;
    if (!autoEdit_ || dataset_->IsEmpty()) return false;
    dataset_->Edit();
    setReadOnly(false);
    return true;
}

// Writes the text to the field. False means the text was refused; true covers the cases where
// nothing was written as well, such as no field or a dataset that does not accept editing.
bool TEvDBDateEdit::UpdateData() {
    db::Field* f = Campo();
    if (!f) return true;
    const regras::Hoje hoje = DiaDeHoje();
    const std::string t = regras::NormalizaData(text().toStdString(), sep_, hoje.ano, overCentury_);
    const auto estado = dataset_->State();
    const bool emEdicao = estado == db::DatasetState::Edit || estado == db::DatasetState::Insert;
    if (regras::DataTextoVazia(t)) {
        // A field that is already null is left alone, so passing through an empty edit does not
        // put the dataset into editing.
        if (!f->IsNull() && (emEdicao || Edita())) f->Clear();
        return true;
    }
    if (!regras::DataTextoValida(t, hoje.ano) && !assumeDefault_) {
        Recusa(OnDateError);
        return false;
    }
    const std::string completa = regras::CompletaData(t, hoje, sep_, century_);
    regras::PartesData p = regras::SeparaData(completa, hoje.ano);
    if (!emEdicao) {
        // While browsing, editing starts only if the date differs from the field's. The empty test
        // comes first so that AsDate is not asked of a field with no content.
        if (f->AsString().empty() || f->AsDate() != db::EncodeDate(p.ano, p.mes, p.dia)) {
            if (!Edita()) return true;
        } else {
            return true;
        }
    }
    f->SetDate(db::EncodeDate(p.ano, p.mes, p.dia));
    return true;
}

void TEvDBDateEdit::Entrar() {
    // Coming back after a refused exit skips DataChange, which would overwrite the typed text with
    // the field's value.
    if (!editando_) {
        editando_ = true;
        DataChange();
    }
    selectAll();
}

bool TEvDBDateEdit::Sair() {
    const regras::Hoje hoje = DiaDeHoje();
    const std::optional<std::string> digitado = TextoDigitado(hoje);
    if (!digitado) return false;
    const std::string& t = *digitado;
    const bool vazia = regras::DataTextoVazia(t);
    // The completed text must be in place before UpdateData, which reads the edit's text again.
    // The guard keeps this formatting from counting as a change by the user.
    if (!vazia) {
        Silencio silencio(*this);
        setText(Q(regras::CompletaData(t, hoje, sep_, century_)));
    }
    // A failed write selects the text, brings the focus back once the current focus change is
    // over, and passes the exception on. editando_ stays true, so Entrar keeps what was typed.
    try {
        if (!UpdateData()) return false;
    } catch (...) {
        selectAll();
        QTimer::singleShot(0, this, [this] { setFocus(); });
        throw;
    }
    editando_ = false;
    update();
    if (OnExit) OnExit();
    return true;
}

// Outside editing a text that is no date (the mask's blanks of an empty field) is not painted: only the frame.
void TEvDBDateEdit::paintEvent(QPaintEvent* e) {
    if (editando_ || DateValue() != db::kEmptyDate) {
        QLineEdit::paintEvent(e);
        return;
    }
    // Draws the style's own line edit panel, so the frame matches that of an edit with text.
    QPainter pintor(this);
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opcao, &pintor, this);
}

void TEvDBDateEdit::keyPressEvent(QKeyEvent* e) {
    TEvEditBase::keyPressEvent(e);
    // The base handler has already ignored Esc, so it still goes up to the form; here the field's
    // value also replaces what was typed.
    if (e->key() == Qt::Key_Escape) {
        DataChange();
        selectAll();
    }
}

void TEvDBDateEdit::TeclaComum(QKeyEvent* e) {
    QKeyEvent* ev = e;
    QKeyEvent troca(e->type(), e->key(), e->modifiers(), QString(QLatin1Char(sep_)));
    if (e->text() == QLatin1String(".") && sep_ != '.') ev = &troca;
    const QString t = ev->text();
    // Keys that would change the text must first get the dataset into editing, and are dropped if
    // Edita refuses. Caret movement, copying and the like go on without starting an edit.
    const bool muda = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete || ev->matches(QKeySequence::Paste) ||
                      ev->matches(QKeySequence::Cut) ||
                      (t.size() == 1 && (t.at(0).isDigit() || t.at(0) == QLatin1Char(sep_)));
    if (muda && !Edita()) return;
    QLineEdit::keyPressEvent(ev);
}

void TEvDBDateEdit::ShowCalendar() {
    if (!Campo() || !EnabledBtn()) return;
    const auto estado = dataset_->State();
    // Choosing a day would be refused without autoEdit_ or an edit in progress, so the calendar
    // does not open in that case.
    if (!autoEdit_ && estado != db::DatasetState::Edit && estado != db::DatasetState::Insert) return;
    TFrmDateEdCal cal(*this);
    PosicionaCalendario(cal);
    db::TDateTime d = DateValue();
    if (d == db::kEmptyDate) {
        auto h = DiaDeHoje();
        d = db::EncodeDate(h.ano, h.mes, h.dia);
    }
    cal.Define(d);
    cal.exec();
}

// --- Time ------------------------------------------------------------------------------------------

TEvTimeEdit::TEvTimeEdit(QWidget* parent, const QLocale& locale) : TEvEditBase(parent) {
    // The separator has to be known before Remascara builds the mask below. Unlike the date
    // edit's, this mask stays on from construction, whether or not the edit has the focus.
    SetLocale(locale);
    connect(this, &QLineEdit::textChanged, this, [this] {
        hora_ = regras::LeHora(text().toStdString(), sep_);
        if (!silencio_ && OnChange) OnChange();
    });
    Remascara();
}

void TEvTimeEdit::SetLocale(const QLocale& locale) {
    locale_ = locale;
    setLocale(locale);
    sep_ = SeparadorHora(locale);
}

QString TEvTimeEdit::TimeText() const { return Q(regras::FormataHora(hora_, sep_, segundos_)); }

// as the date edit's, but a time is read as typed: no year to complete, no empty value to unmask
void TEvTimeEdit::SetTimeText(const QString& texto) {
    hora_ = regras::LeHora(texto.toStdString(), sep_);
    Reexibe();
}

void TEvTimeEdit::SetTimeValue(db::TDateTime hora) {
    hora_ = hora;
    Reexibe();
}

// The time shown is the time kept: the text written is read back, so with the seconds hidden a written
// 10:30:45 is 10:30:00 and a value with a date part (shown as 24:00) the end of the day.
void TEvTimeEdit::Reexibe() {
    setText(Q(regras::FormataHora(hora_, sep_, segundos_)));
    hora_ = regras::LeHora(text().toStdString(), sep_);
    if (hasFocus()) selectAll();
}

// Clearing the text makes the textChanged handler parse an empty time into hora_, so the value is
// held in h and put back after the mask is changed.
void TEvTimeEdit::Remascara() {
    const db::TDateTime h = hora_;
    TrocaMascara(MascaraQt(regras::MascaraHora(sep_, segundos_, baseChar_)), Q(regras::FormataHora(h, sep_, segundos_)));
    hora_ = h;
}

// Reexibe reads the shown text back, so hiding the seconds drops them: 10:30:45 becomes 10:30:00,
// and showing them again does not bring the 45 back.
void TEvTimeEdit::SetShowSeconds(bool v) {
    if (v == segundos_) return;
    segundos_ = v;
    Remascara();
    Reexibe();
}

void TEvTimeEdit::SetBaseChar(char c) {
    if (c == '\0' || c == baseChar_) return;
    baseChar_ = c;
    Remascara();
}

// The mask is already in place and hora_ follows the text, so there is nothing to rebuild on
// entry.
void TEvTimeEdit::Entrar() { editando_ = true; }

// Checks the normalised text before anything changes: a refused time leaves the text as typed and
// editando_ set. An accepted one is written back in full format before OnExit runs.
bool TEvTimeEdit::Sair() {
    const std::string t = regras::NormalizaHora(text().toStdString(), sep_);
    if (!regras::HoraTextoValida(t)) {
        Recusa(OnTimeError);
        return false;
    }
    editando_ = false;
    SetTimeText(Q(t));
    update();
    if (OnExit) OnExit();
    return true;
}

void TEvTimeEdit::TeclaComum(QKeyEvent* e) {
    TeclaComSeparador(e, sep_);
}

// --- Number ----------------------------------------------------------------------------------------

TEvNumEdit::TEvNumEdit(QWidget* parent, const QLocale& locale) : TEvEditBase(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetLocale(locale);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!silencio_ && OnChange) OnChange();
    });
}

void TEvNumEdit::SetLocale(const QLocale& locale) {
    locale_ = locale;
    setLocale(locale);
    sep_ = SeparadoresDe(locale);
}

// The text is the only place the number is kept, so its precision is that of the decimals shown. A
// text equal to the widget's object name counts as zero.
double TEvNumEdit::Value() const {
    if (!objectName().isEmpty() && text() == objectName()) return 0;
    return regras::LeNumeroEdicao(text().toStdString(), sep_.decimal);
}

void TEvNumEdit::Exibe(const std::string& texto) { setText(Q(texto)); }

void TEvNumEdit::SetValue(double valor) {
    Exibe(regras::FormatoFixo(valor, decimais_, sep_));
    if (hasFocus()) selectAll();
    else ExibeSemFoco();
}

void TEvNumEdit::SetDecimals(int d) {
    if (d < 0 || d > 255) return;
    // The value must be read before the format changes. Going to fewer decimals loses digits for
    // good, since the text holds the only copy.
    double v = Value();
    decimais_ = d;
    SetValue(v);
}

// With the focus the text stays ungrouped for typing, so a change made then appears when the edit
// is left.
void TEvNumEdit::SetShowSeparator(bool v) {
    if (v == mostraSeparador_) return;
    mostraSeparador_ = v;
    if (!hasFocus()) ExibeSemFoco();
}

void TEvNumEdit::ExibeSemFoco() {
    // The unfocused display: grouped when ShowSeparator is on (the value reads the same either way).
    Silencio silencio(*this);
    double v = Value();
    if (zeroVazio_ && v == 0) {
        Exibe({});
        return;
    }
    Exibe(mostraSeparador_ ? regras::FormatoNumeroAgrupado(v, decimais_, sep_) : regras::FormatoFixo(v, decimais_, sep_));
}

void TEvNumEdit::SetZeroVazio(bool v) {
    zeroVazio_ = v;
    if (!hasFocus()) ExibeSemFoco();
}

// Goes from the display form to the plain fixed form: grouping marks disappear, and a zero shown
// as blank is written out again.
void TEvNumEdit::Entrar() {
    valorEntrada_ = Value();
    {
        Silencio silencio(*this);
        Exibe(regras::FormatoFixo(valorEntrada_, decimais_, sep_));
    }
    selectAll();
}

bool TEvNumEdit::Sair() {
    double v = Value();
    {
        Silencio silencio(*this);
        Exibe(regras::FormatoFixo(v, decimais_, sep_));
    }
    setModified(v != valorEntrada_);
    // The range is checked on leaving, not while typing, since a number half typed may be outside
    // it. A refusal leaves the text in its plain form, ready to correct.
    if (!regras::DentroDaFaixa(v, min_, max_)) {
        Recusa(OnOutOfRange);
        return false;
    }
    ExibeSemFoco();
    if (OnExit) OnExit();
    return true;
}

regras::OpcoesNumero TEvNumEdit::Opcoes() const {
    regras::OpcoesNumero o;
    o.decimais = decimais_;
    o.decimal = sep_.decimal;
    // Tells the key rules whether one more character would overflow the edit. With a width of 100,
    // a button of 20 and a text of 50, 100 - 20 - 50 - 3 - 6 leaves 21 pixels, so an 8-pixel digit
    // still fits.
    o.semEspaco = [this](const regras::EdicaoNumero& e, char k) {
        QFontMetrics fm(font());
        int botao = ShowButton() ? height() : 0;
        int livre = width() - botao - 2 * textMargins().left() - fm.horizontalAdvance(Q(e.texto)) - 3 - 6;
        return livre < fm.horizontalAdvance(QChar(QLatin1Char(k)));
    };
    return o;
}

// The result replaces the whole text, not just the selection. The caret is set last because
// setText moves it to the end.
void TEvNumEdit::Cola(const QString& area) {
    if (isReadOnly()) return;
    regras::EdicaoNumero e = regras::ColaNumero(area.toStdString(), Opcoes());
    setText(Q(e.texto));
    setCursorPosition(e.cursor);
}

void TEvNumEdit::TeclaComum(QKeyEvent* ev) {
    // Paste is taken over so that clipboard text passes through ColaNumero instead of entering the
    // edit unfiltered.
    if (ev->matches(QKeySequence::Paste)) {
        QString area = QGuiApplication::clipboard()->text();
        if (!area.isEmpty()) Cola(area);
        return;
    }
    if (ev->matches(QKeySequence::Copy) || ev->matches(QKeySequence::Cut) || ev->matches(QKeySequence::SelectAll)) {
        QLineEdit::keyPressEvent(ev);
        return;
    }
    char k = 0;
    // k is the backspace code or a printable ASCII character; what remains 0 is left to QLineEdit.
    if (ev->key() == Qt::Key_Backspace) k = regras::kBackspace;
    else if (ev->text().size() == 1 && ev->text().at(0).unicode() >= 32 && ev->text().at(0).unicode() < 127)
        k = static_cast<char>(ev->text().at(0).unicode());
    if (k == 0) {
        // Caret movement, Delete and the like.
        QLineEdit::keyPressEvent(ev);
        return;
    }
    regras::EdicaoNumero e;
    e.texto = text().toStdString();
    e.cursor = cursorPosition();
    if (hasSelectedText()) {
        e.selInicio = selectionStart();
        e.selTamanho = static_cast<int>(selectedText().size());
    } else {
        // selectionStart() is -1 when nothing is selected, so the caret position stands in for it.
        e.selInicio = e.cursor;
    }
    // TeclaNumero works on a copy of text, caret and selection and says what to do: beep and
    // change nothing, let QLineEdit handle the key, or take the edited copy over.
    switch (regras::TeclaNumero(e, k, Opcoes())) {
        case regras::ReacaoTecla::Bip:
            if (k != '\r') QApplication::beep();
            break;
        case regras::ReacaoTecla::Padrao:
            QLineEdit::keyPressEvent(ev);
            break;
        case regras::ReacaoTecla::Digitada:
        case regras::ReacaoTecla::Cancelada:
            // Writing only a text that differs keeps the edit's undo history when nothing changed.
            // The caret follows, because setText would move it.
            if (Q(e.texto) != text()) setText(Q(e.texto));
            setCursorPosition(e.cursor);
            break;
    }
    ev->accept();
}

void TEvNumEdit::ShowCalculator() {
    // Runs modally; Confirma writes the result into this edit, so nothing is read from the
    // calculator afterwards.
    TFrmNumEdCalc calc(*this);
    QPoint canto = mapToGlobal(QPoint(0, 0));
    QRect tela = AreaTela(this);
    auto pos = regras::PosicaoPopup(canto.x(), canto.y(), width(), height(), calc.width(), calc.height(),
                                    tela.width(), tela.height(), 135, 205);
    calc.move(pos.x, pos.y);
    calc.exec();
}

// --- Calculator popup ------------------------------------------------------------------------------

TFrmNumEdCalc::TFrmNumEdCalc(TEvNumEdit& dono)
    : QDialog(&dono, Qt::Tool | Qt::WindowStaysOnTopHint), dono_(dono), calc_(dono.Separadores()) {
    setWindowTitle(QStringLiteral("Calculadora"));
    setFixedSize(124, 166);
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(2, 2, 2, 2);
    grade->setSpacing(2);
    visor_ = new QLabel(QStringLiteral("0"), this);
    visor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    visor_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont f = visor_->font();
    f.setBold(true);
    visor_->setFont(f);
    grade->addWidget(visor_, 0, 0, 1, 4);
    const QString sep(QLatin1Char(dono.Separadores().decimal));
    // One entry per button: object name, caption, grid position and action. The actions change
    // only calc_; the loop below connects them and refreshes the display after each click.
    struct Def {
        const char* nome;
        QString legenda;
        int linha, coluna;
        std::function<void()> acao;
    };
    using Op = regras::Calculadora::Operador;
    std::vector<Def> defs = {
        {"BtnCE", QStringLiteral("CE"), 1, 0, [this] { calc_.LimpaEntrada(); }},
        {"BtnC", QStringLiteral("C"), 1, 1, [this] { calc_.Limpa(); }},
        {"BtnSgn", QStringLiteral("±"), 1, 2, [this] { calc_.Sinal(); }},
        {"BtnPerc", QStringLiteral("%"), 1, 3, [this] { calc_.Percentual(); }},
        {"BtnMult", QStringLiteral("×"), 2, 3, [this] { calc_.Opera(Op::Multiplica); }},
        {"BtnDiv", QStringLiteral("÷"), 3, 3, [this] { calc_.Opera(Op::Divide); }},
        {"BtnSub", QStringLiteral("-"), 4, 3, [this] { calc_.Opera(Op::Subtrai); }},
        {"BtnAdd", QStringLiteral("+"), 5, 3, [this] { calc_.Opera(Op::Soma); }},
        {"Btn0", QStringLiteral("0"), 5, 0, [this] { calc_.Tecla('0'); }},
        {"BtnSep", sep, 5, 1, [this] { calc_.Tecla(dono_.Separadores().decimal); }},
        {"BtnRes", QStringLiteral("="), 5, 2, [this] { calc_.Igual(); }},
    };
    // Rows for the digits 1 to 9, laid out like a numeric keypad with 7, 8 and 9 on top: 5 goes to
    // row 3, column (5 - 1) % 3 = 1.
    const int linhas[] = {4, 4, 4, 3, 3, 3, 2, 2, 2};
    for (int d = 1; d <= 9; ++d) {
        char c = static_cast<char>('0' + d);
        defs.push_back({nullptr, QString(QLatin1Char(c)), linhas[d - 1], (d - 1) % 3, [this, c] { calc_.Tecla(c); }});
    }
    for (auto& d : defs) {
        auto* b = new QPushButton(d.legenda, this);
        b->setFixedSize(27, 19);
        // Buttons that take neither the focus nor the default role leave the keyboard to the
        // dialog, so Enter reaches keyPressEvent and works as "=" instead of pressing a button.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        if (d.nome) b->setObjectName(QString::fromLatin1(d.nome));
        // The action is copied into the connection because defs ceases to exist when the
        // constructor ends.
        auto acao = d.acao;
        connect(b, &QPushButton::clicked, this, [this, acao] {
            acao();
            Atualiza();
        });
        grade->addWidget(b, d.linha, d.coluna);
    }
    auto* cancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    cancela->setObjectName(QStringLiteral("BtnCancel"));
    ok->setObjectName(QStringLiteral("BtnOK"));
    for (auto* b : {cancela, ok}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    grade->addWidget(cancela, 6, 0, 1, 2);
    grade->addWidget(ok, 6, 2, 1, 2);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, [this] { Confirma(); });
    calc_.Abre(dono.Value());
    Atualiza();
}

QString TFrmNumEdCalc::Visor() const { return visor_->text(); }

void TFrmNumEdCalc::Atualiza() { visor_->setText(Q(calc_.Visor())); }

// The display replaces the edit's text unless the calculator is in error; then the edit keeps its
// number, and the window closes all the same.
void TFrmNumEdCalc::Confirma() {
    if (!calc_.Erro()) {
        dono_.setText(Q(calc_.Visor()));
        dono_.setFocus();
        dono_.selectAll();
    }
    accept();
}

// Maps the keyboard to the buttons. Enter means "=" and O confirms; Esc only clears the entry,
// while C closes without a result. Keys that act on calc_ fall through to Atualiza at the end, and
// those that close or are not recognised return before it.
void TFrmNumEdCalc::keyPressEvent(QKeyEvent* e) {
    using Op = regras::Calculadora::Operador;
    const QString t = e->text();
    const QChar c = t.isEmpty() ? QChar() : t.at(0);
    if (e->key() == Qt::Key_Backspace) calc_.Tecla(regras::kBackspace);
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || c == QLatin1Char('=')) calc_.Igual();
    else if (e->key() == Qt::Key_Escape) calc_.LimpaEntrada();
    else if (c.isDigit() && c.unicode() < 128) calc_.Tecla(static_cast<char>(c.unicode()));
    else if (c == QLatin1Char(',') || c == QLatin1Char('.') || c == QChar(0x00B7)) calc_.Tecla(dono_.Separadores().decimal);
    else if (c == QLatin1Char('+')) calc_.Opera(Op::Soma);
    else if (c == QLatin1Char('-')) calc_.Opera(Op::Subtrai);
    else if (c == QLatin1Char('*')) calc_.Opera(Op::Multiplica);
    else if (c == QLatin1Char('/')) calc_.Opera(Op::Divide);
    else if (c == QLatin1Char('%')) calc_.Percentual();
    else if (c == QLatin1Char('l') || c == QLatin1Char('L')) calc_.Limpa();
    else if (c == QLatin1Char('t') || c == QLatin1Char('T')) calc_.Sinal();
    else if (c == QLatin1Char('c') || c == QLatin1Char('C')) {
        reject();
        return;
    } else if (c == QLatin1Char('o') || c == QLatin1Char('O')) {
        Confirma();
        return;
    } else {
        QDialog::keyPressEvent(e);
        return;
    }
    Atualiza();
}

void TFrmNumEdCalc::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Closes as cancelled when the user moves to another window and the edit asks for it;
    // isVisible() leaves out the deactivation caused by closing itself.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && dono_.AutoHideCalculator())
        reject();
}

// The buttons take their own clicks; a press on the background or on the display (which lets it through)
// reaches the popup.
void TFrmNumEdCalc::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(e);
        return;
    }
    // Holds the pointer's distance from the window's corner; mouseMoveEvent subtracts it from the
    // pointer's position, so the window keeps its place under the pointer.
    arrasto_ = e->globalPosition().toPoint() - pos();
    e->accept();
}

void TFrmNumEdCalc::mouseMoveEvent(QMouseEvent* e) {
    // A move counts as a drag only if it began with a press on the popup itself and the left
    // button is still down.
    if (!arrasto_ || !(e->buttons() & Qt::LeftButton)) {
        QDialog::mouseMoveEvent(e);
        return;
    }
    move(e->globalPosition().toPoint() - *arrasto_);
    e->accept();
}

void TFrmNumEdCalc::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) arrasto_.reset();
    QDialog::mouseReleaseEvent(e);
}

}  // namespace qvor::shell
