/*
 * Lets the user pick two entities, start the general analysis and read its findings as a tree. The
 * constructor registers the window with the analysis module as its panel, and the destructor
 * releases it. The panel methods build the tree in order: LimpaArvore empties it, AdicionaNo and
 * ImagemNo work on nodes by their position in nos_, and Conclui shows the result. Findings are
 * kept in achados_, and each tree item carries the index of its finding or -1. Closing is refused
 * while the module is working.
 */
#include "MURAVE/telas/fase5analise/UFrmMuraveFase5AnaliseGeral.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "MURAVE/telas/fase5/UFrmMuraveFase5Geracao.h"
#include "shell/messages/Mensagens.h"

namespace qvor::murave::telas {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }

// The tree's pictures by their image number.
QIcon IconeAnalise(int imagem) {
    static const std::pair<int, QStyle::StandardPixmap> figuras[] = {
        {servicos::kImagemAnaliseCorreta, QStyle::SP_DialogApplyButton},
        {servicos::kImagemAnaliseIncorreta, QStyle::SP_DialogCancelButton},
        {servicos::kImagemAnaliseAchado, QStyle::SP_MessageBoxCritical},
        {servicos::kImagemAnaliseAnalisando, QStyle::SP_BrowserReload},
    };
    for (const auto& [n, figura] : figuras)
        if (n == imagem) return QApplication::style()->standardIcon(figura);
    return {};
}

}  // namespace

// The parent passed here decides which window is watched: window() is looked up once, in this
// constructor, to install the event filter.
TfrmMuraveFase5AnaliseGeral::TfrmMuraveFase5AnaliseGeral(TContextoTelaAnaliseFase5 contexto, QWidget* parent)
    : QWidget(parent), ctx_(std::move(contexto)) {
    setObjectName(QStringLiteral("TfrmMuraveFase5AnaliseGeral"));
    setWindowTitle(QStringLiteral("MURAVE Fase V - Análise Geral de Erros"));
    resize(900, 600);
    auto* v = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("Análise Geral de Erros da FASE V - MURAVE"), this);
    faixa->setObjectName(QStringLiteral("lblTitulo"));
    faixa->setMinimumHeight(34);
    faixa->setStyleSheet(QStringLiteral("QLabel{background:#005f5f;color:white;font-weight:bold;font-size:14px;padding:6px;}"));
    v->addWidget(faixa);

    auto* filtros = new QGroupBox(QStringLiteral("FILTROS"), this);
    filtros->setObjectName(QStringLiteral("gbFiltros"));
    auto* h = new QHBoxLayout(filtros);
    cbbQel_ = new QComboBox(filtros);
    cbbQel_->setObjectName(QStringLiteral("cbbEntidadeQEL"));
    cbbQel_->setMinimumWidth(260);
    cbbQvor_ = new QComboBox(filtros);
    cbbQvor_->setObjectName(QStringLiteral("cbbEntidadeQVOR"));
    cbbQvor_->setMinimumWidth(260);
    btnAnalisar_ = new QPushButton(QStringLiteral("&Analisar"), filtros);
    btnAnalisar_->setObjectName(QStringLiteral("btnAnalisar"));
    btnAnalisar_->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    h->addWidget(new QLabel(QStringLiteral("Entidade QEL"), filtros));
    h->addWidget(cbbQel_, 1);
    h->addWidget(new QLabel(QStringLiteral("Entidade QVOR"), filtros));
    h->addWidget(cbbQvor_, 1);
    h->addWidget(btnAnalisar_);
    v->addWidget(filtros);

    arvore_ = new QTreeWidget(this);
    arvore_->setObjectName(QStringLiteral("tvErros"));
    arvore_->setHeaderHidden(true);
    v->addWidget(arvore_, 1);

    auto* legenda = new QHBoxLayout();
    const std::pair<int, const char*> itens[] = {
        {servicos::kImagemAnaliseIncorreta, "Existem dados incorretos"},
        {servicos::kImagemAnaliseCorreta, "Todos os dados estão corretos"},
        {servicos::kImagemAnaliseAchado, "Existem detalhes do erro (duplo clique para exibir)"}};
    for (const auto& [imagem, texto] : itens) {
        auto* l = new QLabel(this);
        l->setPixmap(IconeAnalise(imagem).pixmap(14, 14));
        legenda->addWidget(l);
        legenda->addWidget(new QLabel(Q(texto), this));
        legenda->addSpacing(16);
    }
    legenda->addStretch(1);
    v->addLayout(legenda);

    connect(btnAnalisar_, &QPushButton::clicked, this, [this] { Analisar(); });
    connect(arvore_, &QTreeWidget::itemDoubleClicked, this, [this] { DoubleClickTreeView(); });
    // inside a dialog, its closing and its Escape are refused while an analysis runs
    if (QWidget* janela = window(); janela != this) janela->installEventFilter(this);

    if (ctx_.dm) {
        // The executor goes into a copy, so ctx_.analise stays as the caller gave it. Panel and
        // executor are registered first, so the module already has both when AtualizaDados is
        // called.
        servicos::TContextoAnaliseFase5 a = ctx_.analise;
        a.executor = [this](const std::function<void()>& f) { Executa(f); };
        ctx_.dm->DefineAnalise(std::move(a), this);
        ctx_.dm->AtualizaDados();
    }
}

TfrmMuraveFase5AnaliseGeral::~TfrmMuraveFase5AnaliseGeral() {
    if (ctx_.dm) ctx_.dm->LiberaPainel(this);
}

// Runs f on the main thread, where widgets must be touched. A worker waits until f returns, so f
// may refer to the worker's locals. The direct call is needed on the main thread, where a blocking
// queued call to itself would deadlock.
void TfrmMuraveFase5AnaliseGeral::Executa(const std::function<void()>& f) {
    if (QThread::currentThread() == qApp->thread())
        f();
    else
        QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
}

std::string TfrmMuraveFase5AnaliseGeral::EntidadeQvorEscolhida() const { return cbbQvor_->currentText().toStdString(); }
std::string TfrmMuraveFase5AnaliseGeral::EntidadeQelEscolhida() const { return cbbQel_->currentText().toStdString(); }

// An empty list leaves its combo box at index -1, and the chosen entity then reads as an empty
// string.
void TfrmMuraveFase5AnaliseGeral::PreencheListas(const std::vector<std::string>& qvor, const std::vector<std::string>& qel) {
    for (auto [lista, itens] : {std::pair{cbbQvor_, &qvor}, std::pair{cbbQel_, &qel}}) {
        lista->clear();
        for (const std::string& s : *itens) lista->addItem(Q(s));
        lista->setCurrentIndex(0);
    }
}

void TfrmMuraveFase5AnaliseGeral::Analisando(bool ativo) {
    for (QWidget* w : {static_cast<QWidget*>(cbbQel_), static_cast<QWidget*>(cbbQvor_),
                       static_cast<QWidget*>(btnAnalisar_)})
        w->setEnabled(!ativo);
    // Qt keeps override cursors on a stack, so a call with true needs one matching call with
    // false.
    if (ativo)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Painting stays off from here until Conclui, which avoids a repaint per node. clear() deletes the
// items, so nos_ has to be emptied with it or it would hold dangling pointers.
void TfrmMuraveFase5AnaliseGeral::LimpaArvore() {
    arvore_->setUpdatesEnabled(false);
    arvore_->clear();
    nos_.clear();
    achados_.clear();
}

// Returns the new node's number for later use as pai or in ImagemNo. A pai outside nos_ makes a
// top-level node: on an empty tree, pai -1 returns 0, and a child added with pai 0 returns 1.
int TfrmMuraveFase5AnaliseGeral::AdicionaNo(int pai, const std::string& texto, int imagem, jsonschema::IErrorPtr achado) {
    QTreeWidgetItem* item = pai >= 0 && pai < static_cast<int>(nos_.size())
                                ? new QTreeWidgetItem(nos_[static_cast<size_t>(pai)])
                                : new QTreeWidgetItem(arvore_);
    item->setText(0, Q(texto));
    item->setIcon(0, IconeAnalise(imagem));
    // The -1 must be written, because an unset role reads as 0 and would point at the first
    // finding.
    item->setData(0, Qt::UserRole, -1);
    if (achado) {
        // Taken before the push, so the size is the index the finding is about to get.
        item->setData(0, Qt::UserRole, static_cast<int>(achados_.size()));
        item->setToolTip(0, Q(achado->ErrorMessage()));
        achados_.push_back(std::move(achado));
    }
    nos_.push_back(item);
    return static_cast<int>(nos_.size()) - 1;
}

void TfrmMuraveFase5AnaliseGeral::ImagemNo(int no, int imagem) {
    if (no >= 0 && no < static_cast<int>(nos_.size())) nos_[static_cast<size_t>(no)]->setIcon(0, IconeAnalise(imagem));
}

// Without this call after LimpaArvore the tree would stay unpainted.
void TfrmMuraveFase5AnaliseGeral::Conclui() {
    arvore_->expandAll();
    arvore_->setUpdatesEnabled(true);
}

void TfrmMuraveFase5AnaliseGeral::Analisar() {
    if (ctx_.dm) ctx_.dm->Analisar();
}

void TfrmMuraveFase5AnaliseGeral::DoubleClickTreeView() {
    QTreeWidgetItem* item = arvore_->currentItem();
    if (!item) return;
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i < 0 || i >= static_cast<int>(achados_.size())) return;  // entity, kind and agreement nodes hold none
    if (AberturasFase5().detalheErro) AberturasFase5().detalheErro(this, achados_[static_cast<size_t>(i)]);
}

// Asked by closeEvent when this is a window of its own and by eventFilter when a dialog surrounds
// it. With no module there is nothing to wait for.
bool TfrmMuraveFase5AnaliseGeral::PodeFechar() {
    if (!ctx_.dm || !ctx_.dm->Trabalhando()) return true;
    shell::MostraMensagem("Aguarde a análise finalizar!", ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK});
    return false;
}

void TfrmMuraveFase5AnaliseGeral::closeEvent(QCloseEvent* e) {
    if (!PodeFechar()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// Closing a surrounding dialog sends no close event to this child, so the dialog's own events are
// watched. Escape is tested apart because QDialog rejects on that key. Returning true keeps the
// event from reaching the dialog.
bool TfrmMuraveFase5AnaliseGeral::eventFilter(QObject* o, QEvent* e) {
    if (o == window() && o != this) {
        const bool fecha = e->type() == QEvent::Close;
        const bool escape = e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape;
        if ((fecha || escape) && !PodeFechar()) {
            e->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace qvor::murave::telas
