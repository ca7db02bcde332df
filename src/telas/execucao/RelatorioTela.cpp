/*
 * Draws the state icons, builds the file list, the error page and the icon legend, and carries a
 * report's progress calls to those widgets. Each TRelatorioTela method that changes a widget wraps
 * the change in a function and passes it through NaTela to NaThreadDe, which runs it at once on
 * the widgets' thread or queues it there. File rows are addressed by their position in the list,
 * so appends, later changes and clears must reach it in the order they were made.
 */
#include "telas/execucao/RelatorioTela.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <iterator>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>


namespace qvor::shell {

namespace {
// Reads up to the first NUL byte and expects UTF-8.
QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
}  // namespace

// A state outside 0 to 6 gets image 3, the question mark: both -1 and 7 end there.
QPixmap ImagemEstado(int estado) {
    // the list holds seven images: the five of the legend, then 5 (a note) and 6 (an advice line under an alert)
    static const QColor cores[] = {QColor(200, 30, 30),  QColor(30, 150, 50),  QColor(230, 180, 20), QColor(110, 110, 110),
                                   QColor(240, 120, 20), QColor(120, 60, 170), QColor(30, 100, 200)};
    // The count of images comes from this array, so a new state needs an entry here and in cores
    // at the same index.
    static const char* const letras[] = {"X", "\u2713", "...", "?", "!", "*", "i"};
    constexpr int kImagens = static_cast<int>(std::size(letras));
    const int k = estado >= 0 && estado < kImagens ? estado : 3;
    // drawn once and kept in Qt's pixmap cache (a list changes its lines' images many times in a run); the
    // cache belongs to the screen's thread, any other one draws its own
    const bool naTela = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    const QString chave = QStringLiteral("qvor-estado-%1").arg(k);
    QPixmap p;
    if (naTela && QPixmapCache::find(chave, &p)) return p;
    p = QPixmap(16, 16);
    p.fill(Qt::transparent);
    QPainter pt(&p);
    pt.setRenderHint(QPainter::Antialiasing);
    pt.setBrush(cores[k]);
    pt.setPen(Qt::NoPen);
    pt.drawEllipse(1, 1, 14, 14);
    pt.setPen(Qt::white);
    QFont f = pt.font();
    // The three dots of state 2 need a smaller font to fit the circle.
    f.setPixelSize(k == 2 ? 8 : 10);
    f.setBold(true);
    pt.setFont(f);
    pt.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromUtf8(letras[k]));
    // The painter must let go of the pixmap before it is cached and returned.
    pt.end();
    if (naTela) QPixmapCache::insert(chave, p);
    return p;
}

QTreeWidget* CriaListaArquivos(QTabWidget* paginas) {
    auto* lista = new QTreeWidget(paginas);
    lista->setObjectName(QStringLiteral("lstArqs"));
    lista->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Regs."), QStringLiteral("Descrição")});
    lista->setRootIsDecorated(false);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setColumnWidth(0, 320);
    lista->setColumnWidth(2, 400);
    paginas->addTab(lista, QStringLiteral("Log Arquivos"));
    return lista;
}

// A null rotulo leaves the label out. Qt's parent chain owns the widgets, so the returned pointers
// are valid only while the page exists.
PaginaErros CriaPaginaErros(QTabWidget* paginas, const char* titulo, const char* rotulo) {
    auto* erros = new QWidget(paginas);
    auto* ve = new QVBoxLayout(erros);
    if (rotulo) ve->addWidget(new QLabel(QString::fromUtf8(rotulo), erros));
    PaginaErros p;
    p.memo = new QPlainTextEdit(erros);
    p.memo->setObjectName(QStringLiteral("Memo1"));
    p.memo->setReadOnly(true);
    p.memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ve->addWidget(p.memo);
    p.imprimir = new QPushButton(QStringLiteral("&Imprimir Erros"), erros);
    p.imprimir->setObjectName(QStringLiteral("BtnImprimir"));
    ve->addWidget(p.imprimir, 0, Qt::AlignRight);
    paginas->addTab(erros, QString::fromUtf8(titulo));
    return p;
}

// The labels belong to pai, but the layout has no parent yet: the caller has to place it in one.
QHBoxLayout* CriaLegendaEstados(QWidget* pai, const std::vector<std::pair<int, std::string>>& itens, int espaco) {
    auto* legenda = new QHBoxLayout;
    for (const auto& [estado, texto] : itens) {
        auto* icone = new QLabel(pai);
        icone->setPixmap(ImagemEstado(estado));
        legenda->addWidget(icone);
        legenda->addWidget(new QLabel(QString::fromStdString(texto), pai));
        if (espaco > 0) legenda->addSpacing(espaco);
    }
    legenda->addStretch();
    return legenda;
}

// On another thread this returns before f has run, so f must own what it uses and cannot hand back
// a result. Qt drops the queued call if dono is destroyed first.
void NaThreadDe(QObject* dono, std::function<void()> f) {
    if (QThread::currentThread() == dono->thread())
        f();
    else
        QMetaObject::invokeMethod(dono, std::move(f), Qt::QueuedConnection);
}

// The functions passed here capture this, so the report object must outlive the calls still
// queued.
void TRelatorioTela::NaTela(std::function<void()> f) const { NaThreadDe(Widgets().dono, std::move(f)); }

void TRelatorioTela::DefineLabel(const std::string& texto) {
    NaTela([this, texto] { Widgets().arquivoAtual->setText(Q(texto)); });
}

// The index is ignored and the row goes to the end, so a row's index is the number of rows added
// since the last clear.
void TRelatorioTela::AdicionaLinhaArquivo(int, const LinhaArquivo& linha) {
    NaTela([this, linha] {
        QTreeWidget* lista = Widgets().arquivos;
        auto* it = new QTreeWidgetItem(lista, {Q(linha.nome), Q(linha.registros), Q(linha.descricao)});
        it->setIcon(0, QIcon(ImagemEstado(linha.estado)));
        // Keeps the state number with the row, since it cannot be read back from the icon.
        it->setData(0, Qt::UserRole, linha.estado);
        lista->scrollToItem(it);
    });
}

void TRelatorioTela::AlteraEstadoLinha(int indice, int estado) {
    NaTela([this, indice, estado] {
        // An index without a row gives null and the change is skipped.
        if (auto* it = Widgets().arquivos->topLevelItem(indice)) {
            it->setIcon(0, QIcon(ImagemEstado(estado)));
            it->setData(0, Qt::UserRole, estado);
        }
    });
}

void TRelatorioTela::AlteraNomeLinha(int indice, const std::string& nome) {
    NaTela([this, indice, nome] {
        if (auto* it = Widgets().arquivos->topLevelItem(indice)) it->setText(0, Q(nome));
    });
}

void TRelatorioTela::DefineBarra(Barra barra, EstadoBarra e) {
    NaTela([this, barra, e] {
        const WidgetsExecucao w = Widgets();
        QProgressBar* b = barra == Barra::Progresso ? w.progresso : w.total;
        // With totalConcluidas_ set, the total bar stretches to the position and is at least 1:
        // total 5 at position 7 shows 7 of 7. Otherwise the position is cut to the total, giving 5
        // of 5, and a negative total becomes 0.
        const int total =
            barra == Barra::Progtotal && totalConcluidas_ ? std::max({e.total, e.posicao, 1}) : std::max(e.total, 0);
        // The maximum goes first because QProgressBar ignores a value outside its current range.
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

// Does nothing on a worker thread. On the widgets' thread it also delivers user input, so handlers
// can run in the middle of the caller's work.
void TRelatorioTela::ProcessaMensagens() {
    if (QThread::currentThread() == Widgets().dono->thread()) QCoreApplication::processEvents();
}

}  // namespace qvor::shell
