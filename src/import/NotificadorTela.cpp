#include "import/NotificadorTela.h"

#include <QApplication>
#include <QThread>

#include "shell/forms/UAguardeVista.h"
#include "shell/messages/Mensagens.h"

namespace qvor::importacao {

void TNotificadorTela::MostraAviso(const std::string& texto) { shell::MensagemOK(texto, ui::TipoDialogo::Aviso); }

void TNotificadorTela::MostraAguarde(const std::string& texto) {
    shell::TfrmAguardeVista::Abre(QString::fromStdString(texto));
    // from a worker the window is shown on the screen's thread, which keeps painting
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) QApplication::processEvents();
}

void TNotificadorTela::FechaAguarde() { shell::TfrmAguardeVista::Fecha(); }

}  // namespace qvor::importacao
