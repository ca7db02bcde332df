/*
 * Lets the user mark agreements for generation on five tabs, one per document kind. CriaAba ties
 * each tab's grid to the selection module's table of that kind, and the first showing of the
 * dialog runs the search that fills them all. A click sets the table's current record and lets the
 * module mark it, after which the row is repainted. Grid rows count from 0 and table records from
 * 1, so each step between them adds one. The tab index is the shared key: it selects the entry in
 * abasControles_, the kind in TiposFase5() and the page.
 */
#include "MURAVE/telas/fase5selecao/UFrmMuraveFase5Selecao.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/db/MemTable.h"
#include "platform/ui/ModeloDataset.h"
#include "shell/widgets/RotinasWidgets.h"

namespace qvor::murave::telas {

using fase5::TFase5DocumentoTipo;

namespace {

constexpr const char* kCampoStatus = "FASE5_STATUS_ENVIO";

// Ends in a plain return instead of a default label, so compilers can still warn about an
// enumerator missing from the switch.
const char* TituloAba(TFase5DocumentoTipo tipo) {
    switch (tipo) {
        case TFase5DocumentoTipo::dtContratoGestao: return "Contratos de Gestão";
        case TFase5DocumentoTipo::dtConvenio: return "Convênios";
        case TFase5DocumentoTipo::dtTermoFomento: return "Termos de Fomento";
        case TFase5DocumentoTipo::dtTermoColaboracao: return "Termos de Colaboração";
        case TFase5DocumentoTipo::dtTermoParceria: break;
    }
    return "Termos de Parceria";
}

// The circle is inset by one pixel in the 16x16 image, which leaves room for its smoothed outline.
QPixmap DesenhaStatus(const QColor& cor, const QString& letra) {
    QPixmap px(16, 16);
    px.fill(Qt::transparent);
    QPainter g(&px);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(cor.darker(140));
    g.setBrush(cor);
    g.drawEllipse(QRectF(1, 1, 14, 14));
    QFont f = g.font();
    f.setPixelSize(10);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letra);
    return px;
}

// The "Status" cell: the grid's own drawing, then the letter's image over it.
class DelegadoStatus : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class paints first, because its background would otherwise cover the image.
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QStyledItemDelegate::paint(p, opcao, indice);
        const std::string status = indice.data(Qt::DisplayRole).toString().toStdString();
        shell::widgets::DesenhaImagemColunaGrid(*p, opcao.rect, QString::fromLatin1(kCampoStatus),
                                                servicos::ImagemStatusFase5(status), ImagensStatusFase5(),
                                                QString::fromLatin1(kCampoStatus));
    }
};

// Money to the right.
class DelegadoValor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The alignment is set after the base call, which fills the option from the model and would
    // overwrite it.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        opcao->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

}  // namespace

// The position in the list is the image number, so the unused numbers from 0 to 13 hold blank
// images to keep the others in place. The list is built on the first call, which must come after
// the QApplication exists, since QPixmap needs it.
const QList<QPixmap>& ImagensStatusFase5() {
    static const QList<QPixmap> imagens = [] {
        QList<QPixmap> l;
        for (int i = 0; i < 14; ++i) {
            QPixmap vazio(16, 16);
            vazio.fill(Qt::transparent);
            l << vazio;
        }
        l[4] = DesenhaStatus(QColor(0x0D, 0x6E, 0xFD), QStringLiteral("S"));   // selected
        l[6] = DesenhaStatus(QColor(0x21, 0x25, 0x29), QStringLiteral("G"));   // generated
        l[8] = DesenhaStatus(QColor(0xFF, 0xC1, 0x07), QStringLiteral("R"));   // received
        l[10] = DesenhaStatus(QColor(0x19, 0x87, 0x54), QStringLiteral("A"));  // stored
        l[12] = DesenhaStatus(QColor(0x0F, 0x51, 0x32), QStringLiteral("M"));  // stored by hand
        return l;
    }();
    return imagens;
}

TFrmMuraveFase5Selecao::TFrmMuraveFase5Selecao(servicos::TDmMuraveFase5Selecao& dm, std::string empresaQel,
                                               std::string empresaQvor, QWidget* parent)
    : QDialog(parent), dm_(dm), empresaQel_(std::move(empresaQel)), empresaQvor_(std::move(empresaQvor)) {
    setObjectName(QStringLiteral("TFrmMuraveFase5Selecao"));
    setWindowTitle(QString::fromUtf8("MURAVE Fase V - Seleção"));
    resize(1000, 620);
    auto* v = new QVBoxLayout(this);

    titulo_ = new QLabel(QString::fromUtf8("Seleção dos itens para geração do JSON - Fase V"), this);
    QFont f = titulo_->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    titulo_->setFont(f);
    v->addWidget(titulo_);

    popup_ = new QMenu(this);
    acaoBuscarLotes_ = popup_->addAction(QStringLiteral("&Buscar por lotes gerados"));
    connect(acaoBuscarLotes_, &QAction::triggered, this, [this] { BuscarLotes(); });
    // The item's state is worked out each time the menu opens, as focus and table contents change
    // in between.
    connect(popup_, &QMenu::aboutToShow, this, [this] { AtualizaPopup(); });

    abas_ = new QTabWidget(this);
    // Title and kind both come from TiposFase5() at the same index, here and in CriaAba, so a
    // tab's caption matches its table.
    for (int i = 0; i < 5; ++i) abas_->addTab(CriaAba(i), QString::fromUtf8(TituloAba(servicos::TiposFase5()[i])));
    v->addWidget(abas_, 1);

    // the legend of the status images
    auto* legenda = new QHBoxLayout;
    const std::pair<int, const char*> itens[] = {
        {4, "Selecionado"}, {6, "Gerado"}, {10, "Armazenado"}, {8, "Recebido"}, {12, "Armazenado Manualmente"}};
    for (const auto& [imagem, texto] : itens) {
        auto* img = new QLabel(this);
        img->setPixmap(ImagensStatusFase5().at(imagem));
        legenda->addWidget(img);
        legenda->addWidget(new QLabel(QString::fromUtf8(texto), this));
        legenda->addSpacing(12);
    }
    legenda->addStretch(1);
    btnConfirmar_ = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnCancelar_ = new QPushButton(QStringLiteral("C&ancelar"), this);
    btnConfirmar_->setDefault(true);
    // Both buttons just end the dialog with a result; the marks were already made in the module at
    // each click.
    connect(btnConfirmar_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar_, &QPushButton::clicked, this, &QDialog::reject);
    legenda->addWidget(btnConfirmar_);
    legenda->addWidget(btnCancelar_);
    v->addLayout(legenda);
}

// The models are members and are destroyed before the QDialog base deletes the grids, so each grid
// is detached here while its model still exists.
TFrmMuraveFase5Selecao::~TFrmMuraveFase5Selecao() {
    // the views go before their models
    for (auto& c : abasControles_)
        if (c.grade) c.grade->setModel(nullptr);
}

// Fills the tab's entry in abasControles_ and returns the page. The handlers capture the tab index
// and look the entry up again when they run.
QWidget* TFrmMuraveFase5Selecao::CriaAba(int aba) {
    ControlesAba& c = abasControles_.at(static_cast<size_t>(aba));
    c.dm = &dm_;
    c.tipo = servicos::TiposFase5()[static_cast<size_t>(aba)];
    auto* pagina = new QWidget(this);
    auto* v = new QVBoxLayout(pagina);

    auto* filtros = new QGroupBox(QStringLiteral("FILTROS"), pagina);
    auto* hf = new QHBoxLayout(filtros);
    c.pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), filtros);
    connect(c.pesquisar, &QPushButton::clicked, this, [this, aba] { Pesquisar(aba); });
    hf->addWidget(c.pesquisar);
    hf->addStretch(1);
    v->addWidget(filtros);

    c.grade = new QTableView(pagina);
    c.grade->setObjectName(QStringLiteral("grd%1").arg(aba));
    c.grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The order of the columns matters: the delegates below are attached by position, 0 for the
    // status and 4 for the value, and CliqueGrade treats column 0 as the status.
    c.modelo = std::make_unique<ui::ModeloDataset>(
        dm_.Tabela(c.tipo),
        std::vector<ui::ColunaGrade>{{kCampoStatus, QStringLiteral("Status"), 50},
                                     {"CONVENIO", QString::fromUtf8("Número"), 90},
                                     {"DATA", QStringLiteral("Data"), 80},
                                     {"NOME", QStringLiteral("Nome"), 260},
                                     {"VALOR", QStringLiteral("Valor"), 110},
                                     {"INSMF", QStringLiteral("CNPJ"), 130},
                                     {"FORNECEDOR", QStringLiteral("Fornecedor"), 220}},
        ui::CoresLocaliza());
    c.modelo->UsaFormatosDosCampos("#,##0.00");
    ui::LigaGrade(*c.grade, *c.modelo);
    c.grade->setItemDelegateForColumn(0, new DelegadoStatus(c.grade));
    c.grade->setItemDelegateForColumn(4, new DelegadoValor(c.grade));
    c.grade->horizontalHeader()->setStretchLastSection(true);
    c.grade->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, so it is the viewport and not the grid that
    // maps it to the screen.
    connect(c.grade, &QTableView::customContextMenuRequested, this,
            [this, aba](const QPoint& p) { popup_->exec(Grade(aba)->viewport()->mapToGlobal(p)); });
    connect(c.grade, &QTableView::clicked, this,
            [this, aba](const QModelIndex& i) { CliqueGrade(aba, i.row(), i.column()); });
    // A view gets its selection model together with its model, so this connection has to come
    // after LigaGrade.
    connect(c.grade->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, aba] { AtualizaMemo(aba); });
    v->addWidget(c.grade, 1);

    c.memo = new QPlainTextEdit(pagina);
    c.memo->setReadOnly(true);
    c.memo->setMaximumHeight(90);
    v->addWidget(c.memo);
    return pagina;
}

// Qt calls this at each showing, but the search runs just once. The flag is set before the search,
// so a showing during it does not start another.
void TFrmMuraveFase5Selecao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (buscou_) return;
    buscou_ = true;
    dm_.BuscaTudo(empresaQel_);
    for (int i = 0; i < 5; ++i) Recarrega(i);
}

// The model is refreshed before a row is chosen, so the index refers to the new contents. The memo
// is updated explicitly as well, because an empty table gets no current row here and its old text
// has to go.
void TFrmMuraveFase5Selecao::Recarrega(int aba) {
    ControlesAba& c = abasControles_.at(static_cast<size_t>(aba));
    c.modelo->Recarrega();
    db::MemTable& t = dm_.Tabela(c.tipo);
    if (t.IsOpen() && !t.IsEmpty()) c.grade->setCurrentIndex(c.modelo->index(0, 1));
    AtualizaMemo(aba);
}

// Shows the ESPECIF text of the current grid row. The row is checked against the record count, as
// the table may have shrunk; a value that is not a string, such as null, gives an empty memo.
void TFrmMuraveFase5Selecao::AtualizaMemo(int aba) {
    ControlesAba& c = abasControles_.at(static_cast<size_t>(aba));
    db::MemTable& t = dm_.Tabela(c.tipo);
    const QModelIndex atual = c.grade->currentIndex();
    if (!t.IsOpen() || t.IsEmpty() || !atual.isValid() || atual.row() >= t.RecordCount()) {
        c.memo->clear();
        return;
    }
    const db::Value v = t.ValueAt(atual.row() + 1, "ESPECIF");
    const auto* s = std::get_if<std::string>(&v);
    c.memo->setPlainText(s ? QString::fromStdString(*s) : QString());
}

// Repeats the search for this tab's kind alone, unlike the first showing, which searches them all.
void TFrmMuraveFase5Selecao::Pesquisar(int aba) {
    dm_.Busca(abasControles_.at(static_cast<size_t>(aba)).tipo, empresaQel_);
    Recarrega(aba);
}

void TFrmMuraveFase5Selecao::CliqueGrade(int aba, int linha, int coluna) {
    ControlesAba& c = abasControles_.at(static_cast<size_t>(aba));
    // the promotion terms mark on any cell, the other kinds on the status only
    if (coluna != 0 && c.tipo != TFase5DocumentoTipo::dtTermoFomento) return;
    db::MemTable& t = dm_.Tabela(c.tipo);
    if (!t.IsOpen() || linha < 0 || linha >= t.RecordCount()) return;
    // Seleciona receives just the kind, so the record must be made current first: a click on row 2
    // marks record 3.
    t.SetRecNo(linha + 1);
    dm_.Seleciona(c.tipo);
    // The whole row is announced as changed, not just the status cell, so that everything drawn
    // from the record is refreshed.
    emit c.modelo->dataChanged(c.modelo->index(linha, 0), c.modelo->index(linha, c.modelo->columnCount() - 1));
}

// Falls back to the visible tab when no grid has the focus, for example after a click on a button.
int TFrmMuraveFase5Selecao::AbaComFoco() const {
    for (int i = 0; i < 5; ++i)
        if (Grade(i)->hasFocus()) return i;
    return abas_->currentIndex();
}

void TFrmMuraveFase5Selecao::AtualizaPopup() {
    const int aba = AbaComFoco();
    const db::MemTable& t = dm_.Tabela(abasControles_.at(static_cast<size_t>(aba)).tipo);
    acaoBuscarLotes_->setEnabled(t.IsOpen() && !t.IsEmpty());
}

// Checks the table again because this can be called without the menu. The grid's current row is
// copied to the table before CONVENIO is read; with no valid row, the table's own current record
// is used.
void TFrmMuraveFase5Selecao::BuscarLotes() {
    const int aba = AbaComFoco();
    ControlesAba& c = abasControles_.at(static_cast<size_t>(aba));
    db::MemTable& t = dm_.Tabela(c.tipo);
    if (!t.IsOpen() || t.IsEmpty()) return;
    const QModelIndex atual = c.grade->currentIndex();
    if (atual.isValid() && atual.row() < t.RecordCount()) t.SetRecNo(atual.row() + 1);
    dm_.BuscaLotes(t.FieldByName("CONVENIO").AsString(), empresaQvor_);
}

}  // namespace qvor::murave::telas
