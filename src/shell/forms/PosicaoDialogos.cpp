#include "shell/forms/PosicaoDialogos.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace qvor::shell {
namespace {

class TFiltroPosicao final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show) {
            auto* d = qobject_cast<QDialog*>(objeto);
            if (d && d->isWindow() && !d->property("posicaoAjustada").toBool()) {
                // once per dialog: a dialog moved by the user stays where it was put when shown again
                d->setProperty("posicaoAjustada", true);
                AjustaPosicaoDialogo(*d);
            }
        }
        return QObject::eventFilter(objeto, evento);
    }
};

}  // namespace

void AjustaPosicaoDialogo(QWidget& d) {
    if (d.isMaximized() || d.isFullScreen() || d.property("posicaoPropria").toBool()) return;
    QWidget* dono = d.parentWidget() ? d.parentWidget()->window() : nullptr;
    QScreen* tela = dono && dono->screen() ? dono->screen() : d.screen();
    if (!tela) tela = QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect area = tela->availableGeometry();
    // the frame around the client area (title bar, borders) counts against the screen
    const QRect moldura = d.frameGeometry();
    const int extraL = std::max(0, moldura.width() - d.width()), extraA = std::max(0, moldura.height() - d.height());
    const int largura = std::max(d.minimumWidth(), std::min(d.width(), area.width() - extraL));
    const int altura = std::max(d.minimumHeight(), std::min(d.height(), area.height() - extraA));
    if (largura != d.width() || altura != d.height()) d.resize(largura, altura);
    const QRect centro = dono && dono->isVisible() ? dono->frameGeometry() : area;
    QRect r(0, 0, d.width() + extraL, d.height() + extraA);
    r.moveCenter(centro.center());
    // wholly inside the available area (its top left corner first when it is larger)
    r.moveRight(std::min(r.right(), area.right()));
    r.moveBottom(std::min(r.bottom(), area.bottom()));
    r.moveLeft(std::max(r.left(), area.left()));
    r.moveTop(std::max(r.top(), area.top()));
    d.move(r.topLeft());
}

void InstalaPosicaoDialogos() {
    static bool instalado = false;
    QCoreApplication* app = QCoreApplication::instance();
    if (instalado || !app) return;
    app->installEventFilter(new TFiltroPosicao(app));
    instalado = true;
}

}  // namespace qvor::shell
