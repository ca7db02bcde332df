#pragma once
// The notifier of the import screens: a notice in a box, the wait texts in the one wait window (painted at
// once, so that it shows before the work it announces).
#include "shell/Notificador.h"

namespace qvor::importacao {

class TNotificadorTela final : public shell::INotificador {
public:
    void MostraAviso(const std::string& texto) override;
    void MostraAguarde(const std::string& texto) override;
    void FechaAguarde() override;
};

}  // namespace qvor::importacao
