#include "shell/forms/PosicaoDialogos.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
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

bool ConteudoEmRolagem(QWidget& janela, const QSize& livre) {
    QLayout* l = janela.layout();
    if (!l || janela.property("conteudoRolavel").toBool()) return false;
    // a message box lays its parts out by its own rules: moved into a scroll area it shows nothing
    if (janela.inherits("QMessageBox")) return false;
    const QSize minimo = l->totalMinimumSize().expandedTo(janela.minimumSize());
    if (minimo.width() <= livre.width() && minimo.height() <= livre.height()) return false;
    janela.setProperty("conteudoRolavel", true);
    const QSize tamanho = janela.size();
    // the window's layout (and the widgets it places) moves into the scrolled page as it is
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("paginaRolavel"));
    pagina->setLayout(l);
    auto* rolagem = new QScrollArea(&janela);
    rolagem->setObjectName(QStringLiteral("rolagemConteudo"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(pagina);
    janela.setMinimumSize(0, 0);
    auto* v = new QVBoxLayout(&janela);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(rolagem);
    v->activate();
    janela.resize(tamanho.boundedTo(livre));
    return true;
}

void AjustaPosicaoDialogo(QWidget& d) {
    if (d.isMaximized() || d.isFullScreen()) return;
    QWidget* dono = d.parentWidget() ? d.parentWidget()->window() : nullptr;
    QScreen* tela = dono && dono->screen() ? dono->screen() : d.screen();
    if (!tela) tela = QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect area = tela->availableGeometry();
    // the frame around the client area (title bar, borders) counts against the screen
    const QRect moldura = d.frameGeometry();
    const int extraL = std::max(0, moldura.width() - d.width()), extraA = std::max(0, moldura.height() - d.height());
    // content that cannot shrink to the screen scrolls, so that no control is out of reach
    ConteudoEmRolagem(d, QSize(area.width() - extraL, area.height() - extraA));
    if (d.property("posicaoPropria").toBool()) return;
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
