/*
 * Keeps a single wait window on top of the program and ties the wait cursor to its visibility.
 * Abre and Fecha can be called from a worker: their work runs on the application's thread and they
 * return once it is done. Cria, Atual and those two share one pointer, which the destructor
 * empties. A flag pairs each cursor override with one restore, whether the window is hidden or
 * deleted.
 */
#include "shell/forms/UAguardeVista.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QVBoxLayout>

namespace qvor::shell {

namespace {

// Has no lock, so it is read and written on the main thread only; Cria and Atual do not switch
// threads themselves.
QPointer<TfrmAguardeVista> g_aguarde;

template <class F>
void NaThreadPrincipal(F f) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    // A blocking queued call made from the application's own thread would wait for itself for
    // ever, hence the direct call. A worker waits until f has run, so the main thread must not be
    // waiting for that worker meanwhile.
    if (QThread::currentThread() == app->thread()) f();
    else QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
}

}  // namespace

TfrmAguardeVista::TfrmAguardeVista()
    : TForm("TfrmAguardeVista", nullptr, Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));  // money green
    setPalette(p);
    setFixedSize(400, 100);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 4);
    auto* h = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    h->addWidget(Image1);
    auto* textos = new QVBoxLayout;
    lblCaption = new QLabel(QStringLiteral("Aguarde..."), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setAlignment(Qt::AlignCenter);
    QFont f = lblCaption->font();
    f.setBold(true);
    lblCaption->setFont(f);
    Lmens1 = new QLabel(QStringLiteral("..."), this);
    Lmens1->setObjectName(QStringLiteral("Lmens1"));
    Lmens1->setAlignment(Qt::AlignCenter);
    Lmens1->setWordWrap(true);
    textos->addWidget(lblCaption);
    textos->addWidget(Lmens1);
    h->addLayout(textos, 1);
    Image2 = new QLabel(this);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    h->addWidget(Image2);
    v->addLayout(h, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(12);
    ProgressBar1->hide();
    v->addWidget(ProgressBar1);
    // Relies on the fixed size set above: on a 1920 by 1080 screen at the origin, (959, 539) minus
    // (199, 49) gives (760, 490).
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

TfrmAguardeVista::~TfrmAguardeVista() {
    // Deleting a visible window does not reach the hideEvent override, this part of the object
    // being gone when the base classes hide it.
    if (cursorTrocado_) QApplication::restoreOverrideCursor();
    if (g_aguarde == this) g_aguarde = nullptr;
}

TfrmAguardeVista* TfrmAguardeVista::Cria() {
    delete g_aguarde.data();
    g_aguarde = new TfrmAguardeVista();
    return g_aguarde;
}

TfrmAguardeVista* TfrmAguardeVista::Atual() { return g_aguarde.data(); }

void TfrmAguardeVista::showEvent(QShowEvent* e) {
    TForm::showEvent(e);
    if (!cursorTrocado_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorTrocado_ = true;
    }
    // Tag and the maximum are read only here, so they are set before show(): with Tag 99, a
    // maximum of 100 shows the bar and 1 hides it.
    if (Tag == 99) {
        ProgressBar1->setVisible(ProgressBar1->maximum() > 1);
        lblCaption->setText(QStringLiteral("Aguarde..."));
    } else {
        ProgressBar1->hide();
    }
    QApplication::processEvents();  // painted at once
}

void TfrmAguardeVista::hideEvent(QHideEvent* e) {
    TForm::hideEvent(e);
    if (cursorTrocado_) {
        QApplication::restoreOverrideCursor();
        cursorTrocado_ = false;
    }
}

void TfrmAguardeVista::Abre(const QString& mensagem) {
    NaThreadPrincipal([mensagem] {
        TfrmAguardeVista* w = g_aguarde ? g_aguarde.data() : Cria();
        w->Lmens1->setText(mensagem);
        w->show();
    });
}

void TfrmAguardeVista::Fecha() {
    NaThreadPrincipal([] { delete g_aguarde.data(); });
}

}  // namespace qvor::shell
