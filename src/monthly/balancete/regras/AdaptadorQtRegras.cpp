/*
 * Fills the hook set of a rule run with closures that touch the given widgets only when called and
 * do not switch thread themselves, so a call from a worker thread has to go through
 * naThreadPrincipal.
 */
#include "monthly/balancete/regras/AdaptadorQtRegras.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QThread>

namespace qvor::monthly::balancete::regras {

void NaThreadPrincipalQt(const std::function<void()>& f) {
    QCoreApplication* app = QCoreApplication::instance();
    // A blocking queued call to the thread that is already running would deadlock, so that case
    // calls f directly.
    if (!app || QThread::currentThread() == app->thread()) {
        f();
        return;
    }
    // Capturing f by reference holds because this call returns only after the lambda has run.
    QMetaObject::invokeMethod(app, [&f] { f(); }, Qt::BlockingQueuedConnection);
}

TGanchosInconsistencias GanchosQt(QPlainTextEdit* memo, QLabel* rotulo, QLabel* imagem,
                                  std::vector<QPixmap> imagens, QTabWidget* paginas) {
    TGanchosInconsistencias g;
    g.naThreadPrincipal = NaThreadPrincipalQt;
    if (memo) {
        g.acrescentaMemo = [memo](const std::string& s) { memo->appendPlainText(QString::fromStdString(s)); };
        g.limpaMemo = [memo] { memo->clear(); };
    }
    if (rotulo)
        g.rotulo = [rotulo](const std::string& s, TCorRGB c) {
            rotulo->setVisible(true);
            rotulo->setText(QString::fromStdString(s));
            rotulo->setStyleSheet(QString("color: rgb(%1, %2, %3);").arg(c.r).arg(c.g).arg(c.b));
        };
    // The closure keeps its own copy of the pictures. An index outside the list still shows the
    // label, with its previous picture.
    if (imagem && imagens.size() >= 3)
        g.figura = [imagem, imagens](int i) {
            imagem->setVisible(true);
            if (i >= 0 && i < static_cast<int>(imagens.size())) imagem->setPixmap(imagens[static_cast<size_t>(i)]);
        };
    if (paginas)
        g.pagina = [paginas](int i) {
            if (i < paginas->count()) paginas->setCurrentIndex(i);
        };
    return g;
}

}  // namespace qvor::monthly::balancete::regras
