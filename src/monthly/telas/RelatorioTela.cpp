/*
 * Carries the screen updates of a run over to the thread that owns the widgets. Each update is
 * packed into a function for NaTela, which runs it at once on that thread and queues it from
 * another, so a worker may call these methods. Queued functions run later, so they capture their
 * arguments by value, and the object itself must still exist then.
 */
#include "monthly/telas/RelatorioTela.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>
#include <algorithm>

#include "monthly/telas/Umensais.h"

namespace qvor::monthly {

namespace {
QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
}  // namespace

// From another thread this returns before `f` has run. Qt drops the pending call if `dono` is
// destroyed first.
void NaThreadDe(QObject* dono, std::function<void()> f) {
    if (QThread::currentThread() == dono->thread())
        f();
    else
        QMetaObject::invokeMethod(dono, std::move(f), Qt::QueuedConnection);
}

void TRelatorioTela::NaTela(std::function<void()> f) const { NaThreadDe(Widgets().dono, std::move(f)); }

void TRelatorioTela::DefineLabel(const std::string& texto) {
    NaTela([this, texto] { Widgets().arquivoAtual->setText(Q(texto)); });
}

// The index is ignored and the row appended, so AlteraEstadoLinha's `indice` must follow the order
// of adding.
void TRelatorioTela::AdicionaLinhaArquivo(int, const LinhaArquivo& linha) {
    NaTela([this, linha] {
        QTreeWidget* lista = Widgets().arquivos;
        auto* it = new QTreeWidgetItem(lista, {Q(linha.nome), Q(linha.registros), Q(linha.descricao)});
        it->setIcon(0, QIcon(ImagemEstado(linha.estado)));
        it->setData(0, Qt::UserRole, linha.estado);
        lista->scrollToItem(it);
    });
}

void TRelatorioTela::AlteraEstadoLinha(int indice, int estado) {
    NaTela([this, indice, estado] {
        // Null when no such row exists, for example after LimpaTela; the change is then ignored.
        if (auto* it = Widgets().arquivos->topLevelItem(indice)) {
            it->setIcon(0, QIcon(ImagemEstado(estado)));
            it->setData(0, Qt::UserRole, estado);
        }
    });
}

void TRelatorioTela::DefineBarra(Barra barra, EstadoBarra e) {
    NaTela([this, barra, e] {
        const WidgetsExecucao w = Widgets();
        QProgressBar* b = barra == Barra::Progresso ? w.progresso : w.total;
        // With totalConcluidas_, total 3 and position 5 give a maximum of 5, and 0 of 0 gives 1,
        // as a maximum of 0 would show Qt's busy indicator. Otherwise the position is cut to the
        // total, since setValue ignores values out of range.
        const int total =
            barra == Barra::Progtotal && totalConcluidas_ ? std::max({e.total, e.posicao, 1}) : std::max(e.total, 0);
        b->setMaximum(total);
        b->setValue(std::min(e.posicao, total));
    });
}

void TRelatorioTela::AdicionaLinhaMemo(const std::string& texto) {
    NaTela([this, texto] { Widgets().memo->appendPlainText(Q(texto)); });
}

void TRelatorioTela::LimpaTela() {
    NaTela([this] {
        Widgets().memo->clear();
        Widgets().arquivos->clear();
    });
}

void TRelatorioTela::MostraAba(int indice) {
    NaTela([this, indice] { Widgets().paginas->setCurrentIndex(indice); });
}

void TRelatorioTela::ProcessaMensagens() {
    // Lets the window repaint during a run on its own thread; user events are handled inside this
    // call too.
    if (QThread::currentThread() == Widgets().dono->thread()) QCoreApplication::processEvents();
}

}  // namespace qvor::monthly
