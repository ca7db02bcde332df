/*
 * Runs a caller's dialog inside the modal loop of a dimmed background window. MostraModalComFundo
 * takes the first free slot and executes its background; a short timer fires in that loop, and
 * TimerDispara runs the dialog in a nested one. The dialog's result then closes the background and
 * goes back to the caller. A dialog that opens another this way takes the next free slot.
 */
#include "shell/forms/UFundo.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <array>
#include <memory>

namespace qvor::shell {

namespace {

// Does not own the backgrounds: each belongs to a MostraModalComFundo call still running.
std::array<TFrmFundoBase*, 5> g_niveis{};  // one slot per level, empty while the level is not in use
constexpr int kResultadoCancelar = 2;

std::unique_ptr<TFrmFundoBase> CriaNivel(int i) {
    switch (i) {
        case 0: return std::make_unique<TFrmFundo>();
        case 1: return std::make_unique<TFrmFundo2>();
        case 2: return std::make_unique<TFrmFundo3>();
        case 3: return std::make_unique<TFrmFundo4>();
        default: return std::make_unique<TFrmFundo5>();
    }
}

}  // namespace

TFrmFundoBase::TFrmFundoBase(const char* nomeClasse, int nivel, int intervaloMs, bool ignoraAltF4, bool ligaAoAtivar)
    : TForm(nomeClasse, nullptr, Qt::FramelessWindowHint | Qt::Dialog),
      nivel_(nivel),
      ignoraAltF4_(ignoraAltF4),
      ligaAoAtivar_(ligaAoAtivar) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(83, 83, 83));
    setPalette(p);
    setWindowOpacity(200.0 / 255.0);
    // the work area of the screen (the whole screen when it cannot be read)
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect a = s->availableGeometry();
        if (a.isEmpty()) a = s->geometry();
        // Starts at the origin and reaches the area's far edges: an area of 1920 by 1040 at (0,
        // 40) gives a window of 1920 by 1080.
        setGeometry(QRect(QPoint(0, 0), QSize(a.right() + 1, a.bottom() + 1)));
    }
    Timer.setSingleShot(true);
    Timer.setInterval(intervaloMs);
    QObject::connect(&Timer, &QTimer::timeout, this, [this] { TimerDispara(); });
    // Cannot fire until exec() runs an event loop, which leaves time to set FormMostrar after
    // construction.
    Timer.start();
}

void TFrmFundoBase::showEvent(QShowEvent* e) {
    TForm::showEvent(e);
    if (!mostrado_ && !ligaAoAtivar_) Timer.start();  // levels 4 and 5: when activated (changeEvent)
}

void TFrmFundoBase::changeEvent(QEvent* e) {
    TForm::changeEvent(e);
    if (ligaAoAtivar_ && e->type() == QEvent::ActivationChange && isActiveWindow() && !mostrado_) Timer.start();
}

void TFrmFundoBase::TimerDispara() {
    Timer.stop();
    if (mostrado_) return;
    // Set before exec(), because a later show or activation of the background would otherwise
    // start the timer and show the form again.
    mostrado_ = true;
    if (!FormMostrar) {
        encerrando_ = true;
        done(kResultadoCancelar);
        return;
    }
    int r = 0;
    try {
        r = FormMostrar->exec();
    } catch (...) {
        r = 0;
    }
    // Set before done(), so that closeEvent no longer refuses to close level 1.
    encerrando_ = true;
    // zero (the form closed without a result) closes the background with the cancel result
    done(r != 0 ? r : kResultadoCancelar);
}

void TFrmFundoBase::closeEvent(QCloseEvent* e) {
    if (ignoraAltF4_ && !encerrando_) {
        e->ignore();
        return;
    }
    TForm::closeEvent(e);
}

void TFrmFundoBase::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier) && ignoraAltF4_) {
        e->accept();
        return;
    }
    // Left to QDialog, Esc pressed before the form appears would close the background with 0.
    if (e->key() == Qt::Key_Escape) {  // the background itself has no cancel button
        e->accept();
        return;
    }
    TForm::keyPressEvent(e);
}

int NiveisFundoEmUso() {
    int n = 0;
    for (auto* p : g_niveis) n += p != nullptr;
    return n;
}

int MostraModalComFundo(QDialog* form) {
    int livre = -1;
    for (int i = 0; i < 5; ++i)
        if (!g_niveis[i]) {
            livre = i;
            break;
        }
    if (livre < 0) return 0;
    std::unique_ptr<TFrmFundoBase> fundo = CriaNivel(livre);
    g_niveis[livre] = fundo.get();
    fundo->FormMostrar = form;
    int r = 0;
    try {
        r = fundo->exec();
    } catch (...) {
        // Otherwise the slot would stay taken and point to a background destroyed as the exception
        // leaves.
        g_niveis[livre] = nullptr;
        throw;
    }
    g_niveis[livre] = nullptr;
    return r;
}

}  // namespace qvor::shell
