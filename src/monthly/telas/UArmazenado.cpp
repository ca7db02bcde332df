/*
 * Runs the stored-months dialog and the hop to the main thread that lets a worker thread show it.
 * The dialog keeps no answers of its own: a click goes to the data object, and the grid is then
 * redrawn from that object's rows. Loading happens on the first show, and confirming records the
 * answers behind a wait window. The dialog ends when the recording reports success; an error or a
 * missing answer shows a message and leaves it open. A caller on another thread stays blocked
 * until the dialog has closed.
 */
#include "monthly/telas/UArmazenado.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <exception>

#include "shell/forms/UAguardeVista.h"
#include "shell/messages/Mensagens.h"

namespace qvor::monthly {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }

// Image 0 (the box) with image 1 (marked) or 2 (unmarked) drawn over it.
QPixmap Marca(bool marcada) {
    // The white box is drawn in both cases and the green tick only when marked, so an unmarked
    // cell shows an empty box. The pixmap starts transparent so that the row colour shows around
    // the box.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pt(&p);
    pt.setRenderHint(QPainter::Antialiasing);
    pt.setPen(QPen(QColor(90, 90, 90), 1));
    pt.setBrush(Qt::white);
    pt.drawRect(1, 1, 13, 13);
    if (marcada) {
        pt.setPen(QPen(QColor(0, 128, 0), 2.2));
        pt.drawLine(4, 8, 7, 11);
        pt.drawLine(7, 11, 12, 4);
    }
    return p;
}

const QColor kImpar(239, 239, 230), kPar(247, 247, 239), kSelecionada(247, 222, 156);

}  // namespace

// Any exception thrown by `f` reaches the caller, whichever thread it is on. With no application
// object `f` simply runs in place, as there is no event loop to post to.
void NaThreadPrincipal(const std::function<void()>& f) {
    QCoreApplication* app = QCoreApplication::instance();
    // The direct call is required on the main thread: a blocking queued call from a thread to
    // itself would deadlock.
    if (!app || QThread::currentThread() == app->thread()) {
        f();
        return;
    }
    // An exception must not escape into Qt's event loop, so it is caught there, carried in this
    // variable and thrown again on the calling thread. The captures by reference hold because the
    // caller waits until the lambda has finished.
    std::exception_ptr erro;
    QMetaObject::invokeMethod(
        app,
        [&] {
            try {
                f();
            } catch (...) {
                erro = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (erro) std::rethrow_exception(erro);
}

TFrmArmazenado::TFrmArmazenado(TdmMensais& dm, const std::string& AMES, const std::string& ACODMURAVE, bool ACONJUNTO,
                               QWidget* parent)
    : QDialog(parent), dados_(dm, AMES, ACODMURAVE, ACONJUNTO) {
    setObjectName(QStringLiteral("FrmArmazenado"));
    setWindowTitle(QStringLiteral("Murave"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* v = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("Informe se o mês do murave já foi armazenado ou \nestá aguardando liberação:"), this);
    faixa->setObjectName(QStringLiteral("lblTitulo"));
    faixa->setStyleSheet(QStringLiteral("QLabel { background: #1f4e79; color: white; font-weight: bold; padding: 6px; }"));
    v->addWidget(faixa);
    grade_ = new QTableWidget(0, 3, this);
    grade_->setObjectName(QStringLiteral("DBGrid3"));
    grade_->setHorizontalHeaderLabels({QStringLiteral("Mês de Referência"), QStringLiteral("Sim"), QStringLiteral("Não")});
    grade_->setColumnWidth(0, 218);
    grade_->setColumnWidth(1, 42);
    grade_->setColumnWidth(2, 45);
    grade_->verticalHeader()->setVisible(false);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setStyleSheet(QStringLiteral("QTableWidget { color: black; } QTableWidget::item:selected { background: rgb(247, 222, 156); "
                                         "color: black; }"));
    connect(grade_, &QTableWidget::cellClicked, this, [this](int l, int c) { DBGrid3CellClick(l, c); });
    v->addWidget(grade_);
    auto* h = new QHBoxLayout;
    h->addStretch();
    btnOk_ = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnOk_->setObjectName(QStringLiteral("BtnOk"));
    connect(btnOk_, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    h->addWidget(btnOk_);
    v->addLayout(h);
    resize(340, 320);
}

TFrmArmazenado::~TFrmArmazenado() = default;

// Centres the dialog on its parent's window and loads the months on the first show only; a later
// show keeps the answers already given.
void TFrmArmazenado::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

// Left empty on purpose: QDialog calls reject() for Esc and when it is asked to close, so both do
// nothing here. accept() does not pass through it and still ends the dialog.
void TFrmArmazenado::reject() {}

void TFrmArmazenado::FormShow() {
    dados_.Carrega();
    Mostra();
}

// Rebuilds the grid from the data object's rows. Cells that exist are reused, so repeated calls
// after each click update them in place.
void TFrmArmazenado::Mostra() {
    const auto& linhas = dados_.Linhas();
    grade_->setRowCount(static_cast<int>(linhas.size()));
    for (int r = 0; r < static_cast<int>(linhas.size()); ++r) {
        const auto& l = linhas[r];
        // rows numbered from 1: odd ones on the first colour
        const QColor fundo = (r + 1) % 2 == 1 ? kImpar : kPar;
        auto item = [&](int c, const QString& texto, const QPixmap* imagem) {
            auto* it = grade_->item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                grade_->setItem(r, c, it);
            }
            it->setText(texto);
            it->setData(Qt::UserRole, texto);
            it->setIcon(imagem ? QIcon(*imagem) : QIcon());
            it->setBackground(fundo);
            it->setForeground(Qt::black);
        };
        const QPixmap sim = Marca(l.SIM == "S"), nao = Marca(l.NAO == "S");
        item(0, Q(l.MESREF), nullptr);
        item(1, QString(), &sim);
        // The helper has just stored the empty text under UserRole; this replaces it with the
        // row's flag, so the mark can be read from the cell as well as seen.
        grade_->item(r, 1)->setData(Qt::UserRole, Q(l.SIM));
        item(2, QString(), &nao);
        grade_->item(r, 2)->setData(Qt::UserRole, Q(l.NAO));
    }
}

// The row index is passed on as it is, since grid rows follow the order of Linhas(). A click on
// the month column changes nothing.
void TFrmArmazenado::DBGrid3CellClick(int linha, int coluna) {
    if (coluna == 1)
        dados_.Marca(linha, TArmazenadoDados::Coluna::Sim);
    else if (coluna == 2)
        dados_.Marca(linha, TArmazenadoDados::Coluna::Nao);
    else
        return;
    Mostra();
}

void TFrmArmazenado::BtnOkClick() {
    shell::TfrmAguardeVista::Abre(QStringLiteral("Aguarde..."));
    // Repainting is held back while the answers are recorded and is turned on again on both the
    // normal and the failing path, because the exception is caught before that point.
    grade_->setUpdatesEnabled(false);
    TArmazenadoDados::Confirmacao r = TArmazenadoDados::Confirmacao::SemResposta;
    std::string erro;
    try {
        r = dados_.Confirma();
    } catch (const std::exception& e) {
        erro = e.what();
    }
    shell::TfrmAguardeVista::Fecha();
    grade_->setUpdatesEnabled(true);
    if (grade_->rowCount() > 0) grade_->setCurrentCell(0, 0);
    if (!erro.empty()) {
        shell::MostraMensagem(erro, ui::TipoDialogo::Erro, {ui::Botao::OK});
        return;
    }
    if (r == TArmazenadoDados::Confirmacao::Gravado) {
        accept();
        return;
    }
    shell::MostraMensagem(TArmazenadoDados::MensagemSemResposta(), ui::TipoDialogo::Informacao, {ui::Botao::OK});
}

void TDialogoArmazenadoQt::Mostra(TdmMensais& dm, const std::string& AMES, const std::string& ACODMURAVE, bool ACONJUNTO) {
    NaThreadPrincipal([&] {
        TFrmArmazenado d(dm, AMES, ACODMURAVE, ACONJUNTO, dono_);
        d.exec();
    });
}

}  // namespace qvor::monthly
