/*
 * Shows notices and the wait window from whatever thread the caller is on. Two hand-over styles
 * are at work: NaThreadPrincipal blocks the caller until the main thread has done the work, while
 * NoPrincipal posts it and returns at once. Both run the work directly when already on the main
 * thread and drop it when there is no application object. The tray icon is created on the first
 * balloon and reused for later ones.
 */
#include "MURAVE/servicos/tela/AvisosServicoTela.h"

#include <QApplication>
#include <QMetaObject>
#include <QSystemTrayIcon>
#include <QThread>

#include "shell/forms/UAguardeVista.h"
#include "shell/messages/Mensagens.h"

namespace qvor::murave::servicos {

namespace {

template <class F>
void NaThreadPrincipal(F f) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    // A blocking queued call made to the caller's own thread would deadlock, so on the main thread
    // the work runs directly.
    if (QThread::currentThread() == app->thread())
        f();
    else
        QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
}

}  // namespace

TAvisosServicoTela::TAvisosServicoTela() = default;

TAvisosServicoTela::~TAvisosServicoTela() {
    // An exception leaving a destructor would end the program.
    try {
        if (FTrayMsg) FTrayMsg->hide();
    } catch (...) {
    }
}

void TAvisosServicoTela::AbreAguarde() {
    try {
        shell::TfrmAguardeVista::Fecha();  // a window still open is replaced by a new one
        shell::TfrmAguardeVista::Abre(QStringLiteral("Aguarde..."));
    } catch (...) {
    }
}

void TAvisosServicoTela::FechaAguarde() {
    try {
        shell::TfrmAguardeVista::Fecha();
    } catch (...) {
    }
}

bool TAvisosServicoTela::BalaoDisponivel() {
    return QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages();
}

void TAvisosServicoTela::Notification(TipoNotificacao tipo, const std::string& texto) {
    if (tipo == TipoNotificacao::Erro) {
        shell::MostraMensagem(texto, ui::TipoDialogo::Erro, ui::Botoes{ui::Botao::OK});
        return;
    }
    // Stays false when there is no application, no tray or an exception, and the dialog below then
    // takes over. Capturing it by reference works because NaThreadPrincipal returns only after the
    // lambda has run.
    bool mostrado = false;
    NaThreadPrincipal([&] {
        try {
            if (!BalaoDisponivel()) return;
            if (!FTrayMsg) {
                FTrayMsg = std::make_unique<QSystemTrayIcon>();
                if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()); app && !app->windowIcon().isNull())
                    FTrayMsg->setIcon(app->windowIcon());
                FTrayMsg->setVisible(true);
            }
            FTrayMsg->showMessage(QStringLiteral("MURAVE"), QString::fromStdString(texto),
                                  tipo == TipoNotificacao::Aviso ? QSystemTrayIcon::Warning : QSystemTrayIcon::Information);
            mostrado = true;
        } catch (...) {
        }
    });
    // without the balloon, a box of the notice's own kind: a warning (a send with refusals) is a warning box
    if (!mostrado)
        shell::MostraMensagem(texto, tipo == TipoNotificacao::Aviso ? ui::TipoDialogo::Aviso : ui::TipoDialogo::Informacao,
                              ui::Botoes{ui::Botao::OK});
}

void TAvisosServicoTela::Informacao(const std::string& texto) {
    NaThreadPrincipal([&texto] { shell::MostraMensagem(texto, ui::TipoDialogo::Informacao, ui::Botoes{ui::Botao::OK}); });
}

// From another thread this returns before the work has run, so whatever it captures by reference
// must still exist later.
void TAvisosServicoTela::NoPrincipal(std::function<void()> trabalho) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    if (QThread::currentThread() == app->thread())
        trabalho();
    else
        QMetaObject::invokeMethod(app, std::move(trabalho), Qt::QueuedConnection);
}

}  // namespace qvor::murave::servicos
