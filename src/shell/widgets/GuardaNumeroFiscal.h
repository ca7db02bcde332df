// Guard of an edit's exit by a tax-number check (the "Associate" of the CNPJ and CPF components).
//
// While an edit is associated, leaving it with an invalid number calls OnError (a beep when it is not
// set), selects the edit's text and puts the focus back in it; leaving it with a valid number calls the
// edit's own exit reaction (aoSairValido) when there is one. Associating another edit releases the
// previous one; an edit that is destroyed simply stops being associated.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <string_view>

class QLineEdit;
class QEvent;

namespace qvor::shell::widgets {

class GuardaNumeroFiscal : public QObject {
public:
    using Verificacao = std::function<bool(std::string_view)>;

    // The check of CNPJ numbers (TEvCheckCNPJ::IsValid) and of CPF numbers (TEvCheckCPF::IsValid).
    static Verificacao VerificaCNPJ();
    static Verificacao VerificaCPF();

    explicit GuardaNumeroFiscal(Verificacao verificacao, QObject* pai = nullptr);
    ~GuardaNumeroFiscal() override;

    QLineEdit* Associate() const { return associado_.data(); }
    void SetAssociate(QLineEdit* edit);

    std::function<void()> OnError;
    // The edit's own exit reaction, run only when the number is valid.
    std::function<void(QLineEdit*)> aoSairValido;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Verifica(QLineEdit* edit);
    Verificacao verificacao_;
    QPointer<QLineEdit> associado_;
};

}  // namespace qvor::shell::widgets
