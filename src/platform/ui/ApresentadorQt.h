#pragma once
// The dialog presenter on screen (Qt Widgets). Requests made from a worker thread are shown on the main
// thread, and the worker waits for the answer.

#include "platform/ui/dialogos/Dialogos.h"

#include <functional>
#include <memory>

class QDialog;
class QImage;
class QString;
class QWidget;

namespace qvor::ui {

class ApresentadorQt : public IDialogos {
public:
    ResultadoModal Mostrar(const PedidoDialogo& pedido) override;

    // Builds the dialog of a request without showing it (tests and screenshots). The dialog's result after
    // it closes is read with ResultadoDoDialogo.
    static std::unique_ptr<QDialog> CriaDialogo(const PedidoDialogo& pedido, QWidget* dono = nullptr);
    static ResultadoModal ResultadoDoDialogo(const QDialog& dialogo);

    // Called with each dialog once it is shown (tests drive the dialog from here).
    std::function<void(QDialog&)> aoExibir;

private:
    ResultadoModal MostraNaThreadPrincipal(const PedidoDialogo& pedido);
};

// The copy of the builder's page that the rich-text view draws: inline icons become images of the
// document, the band, question and acknowledgement become tables and widgets the view can show.
// `ciencia` receives the acknowledgement's HTML when the page has one (it is drawn as a real check box).
QString CopiaParaExibicao(const QString& pagina, QString* ciencia = nullptr);
// The icons the copy refers to ("qvor-icone:info", ":sucesso", ":aviso", ":erro", ":pergunta", ":fala").
QImage IconeMensagem(const QString& nome, int lado = 22);

}  // namespace qvor::ui
