#include "import/NotificadorTela.h"

#include <QApplication>

#include "shell/forms/UAguardeVista.h"
#include "shell/messages/Mensagens.h"

namespace qvor::importacao {

void TNotificadorTela::MostraAviso(const std::string& texto) { shell::MensagemOK(texto, ui::TipoDialogo::Aviso); }

void TNotificadorTela::MostraAguarde(const std::string& texto) {
    shell::TfrmAguardeVista::Abre(QString::fromStdString(texto));
    QApplication::processEvents();
}

void TNotificadorTela::FechaAguarde() { shell::TfrmAguardeVista::Fecha(); }

}  // namespace qvor::importacao
