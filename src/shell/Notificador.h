#pragma once
// The notifier through which library code and runs tell the user something without opening a dialog
// themselves: a screen shows it, a headless caller collects it. No widgets.
#include <string>

namespace qvor::shell {

class INotificador {
public:
    virtual ~INotificador() = default;
    virtual void MostraAviso(const std::string& texto) = 0;
    // A failure the user must read (a screen shows it as an error); by default as a notice.
    virtual void MostraErro(const std::string& texto) { MostraAviso(texto); }
    virtual void MostraAguarde(const std::string& /*texto*/) {}
    virtual void FechaAguarde() {}
};

// Shows the wait window with a text for the life of the guard (nothing when there is no notifier).
class TAguardeNotificador {
public:
    TAguardeNotificador(INotificador* notificador, const std::string& texto) : n_(notificador) {
        if (n_) n_->MostraAguarde(texto);
    }
    ~TAguardeNotificador() {
        if (n_) n_->FechaAguarde();
    }
    TAguardeNotificador(const TAguardeNotificador&) = delete;
    TAguardeNotificador& operator=(const TAguardeNotificador&) = delete;

private:
    INotificador* n_;
};

}  // namespace qvor::shell
