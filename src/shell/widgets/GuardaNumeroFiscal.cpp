/*
 * Watches one line edit through an event filter and tests its text when the focus leaves it. The
 * test is a function given at construction, so the same guard serves either number. A refusal does
 * not block the focus change; it queues the focus's return.
 */
#include "shell/widgets/GuardaNumeroFiscal.h"

#include "shell/EvCheckCNPJ.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace qvor::shell::widgets {

GuardaNumeroFiscal::Verificacao GuardaNumeroFiscal::VerificaCNPJ() {
    return [](std::string_view t) { return TEvCheckCNPJ::IsValid(t); };
}

GuardaNumeroFiscal::Verificacao GuardaNumeroFiscal::VerificaCPF() {
    return [](std::string_view t) { return TEvCheckCPF::IsValid(t); };
}

GuardaNumeroFiscal::GuardaNumeroFiscal(Verificacao verificacao, QObject* pai)
    : QObject(pai), verificacao_(std::move(verificacao)) {}

GuardaNumeroFiscal::~GuardaNumeroFiscal() { SetAssociate(nullptr); }

void GuardaNumeroFiscal::SetAssociate(QLineEdit* edit) {
    if (edit == associado_.data()) return;
    // The old edit loses the filter first, or its events would go on arriving here.
    if (associado_) associado_->removeEventFilter(this);
    associado_ = edit;
    if (edit != nullptr) edit->installEventFilter(this);
}

bool GuardaNumeroFiscal::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut && objeto == associado_.data()) Verifica(associado_.data());
    return QObject::eventFilter(objeto, evento);
}

void GuardaNumeroFiscal::Verifica(QLineEdit* edit) {
    if (verificacao_(edit->text().toStdString())) {
        if (aoSairValido) aoSairValido(edit);
        return;
    }
    if (OnError) OnError();
    else QApplication::beep();
    edit->selectAll();
    // The focus goes back once the focus change in progress is over.
    QPointer<QLineEdit> alvo(edit);
    // The edit is the timer's context object, so the queued call is dropped if the edit is
    // destroyed before it runs.
    QTimer::singleShot(0, edit, [alvo] {
        if (alvo) {
            alvo->setFocus();
            alvo->selectAll();
        }
    });
}

}  // namespace qvor::shell::widgets
