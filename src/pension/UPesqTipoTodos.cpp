/*
 * Shows a filterable, sortable list of types with an optional detail text, and leaves the chosen
 * record in dados_ for the caller. Each showing calls Preparar, whose answer sets the title,
 * columns, width and detail panel, and then builds a new modelo_ over the dataset. Filtering and
 * sorting change the dataset first, reload the model next and then reposition the grid. Accepting
 * and rejecting both end in done, which closes CdsTipo only on rejection. An accepted caller can
 * therefore still read the current record.
 */
#include "pension/UPesqTipoTodos.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "DataModules/tdm/BaseDados.h"
#include "telas/lookups/Localiza.h"
#include "platform/ui/ModeloDataset.h"
#include "shell/messages/Mensagens.h"

namespace qvor::pension {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Odd rows RGB (215,232,227), the others the window colour; the selected cell RGB (255,204,102).
ui::CoresGrade Cores() {
    // The palette is read at each call, so the next grid built picks up a changed window colour.
    return {QColor(215, 232, 227), QGuiApplication::palette().color(QPalette::Base), QColor(255, 204, 102)};
}

}  // namespace

// The context holds the address of dm.Conexao, and its FiltraDB captures the raw CADCLI pointer,
// so it must not be used after either is gone. Without a CADCLI, Estado, Exercicio and FiltraDB
// keep their default values.
TContextoPesqTipo ContextoPesqTipo(datamodules::TDM& dm) {
    TContextoPesqTipo c;
    c.Conexao = &dm.Conexao;
    if (datamodules::TCadCli* cadcli = dm.CADCLI.get()) {
        c.Estado = cadcli->Estado();
        c.Exercicio = cadcli->Exercicio();
        c.FiltraDB = [cadcli](std::string_view alias, std::string_view conj) { return cadcli->FiltraDB(alias, conj); };
    }
    return c;
}

// Builds only the widgets; the grid has no model until FormShow knows which list is wanted.
// Handlers that can run before that, such as EditFiltroChange, therefore test modelo_ first.
TFrmPesqTipoTodos::TFrmPesqTipoTodos(TContextoPesqTipo contexto, QWidget* parent)
    : shell::TForm("TFrmPesqTipoTodos", parent), dados_(std::move(contexto)) {
    setObjectName("FrmPesqTipoTodos");
    resize(larguraBase_, 560);
    shell::CaptionForm(*this);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(2);
    PnTitulo = new QLabel("  Tipos", this);
    PnTitulo->setObjectName("PnTitulo");
    PnTitulo->setMinimumHeight(30);
    PnTitulo->setStyleSheet(
        "QLabel#PnTitulo { color: white; font-weight: bold; "
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4e79, stop:1 #6fa8dc); }");
    raiz->addWidget(PnTitulo);

    EditFiltro = new QLineEdit(this);
    EditFiltro->setObjectName("EditFiltro");
    EditFiltro->setToolTip(
        " Digite aqui código, número ou parte do texto para filtrar (separar com espaço os termos para refinar "
        "resultados)");
    EditFiltro->installEventFilter(this);
    raiz->addWidget(EditFiltro);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    gridpesquisa = new QTableView(Splitter1);
    gridpesquisa->setObjectName("gridpesquisa");
    gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridpesquisa->installEventFilter(this);
    gridpesquisa->horizontalHeader()->setSectionsClickable(true);
    gridpesquisa->horizontalHeader()->setHighlightSections(true);
    gridpesquisa->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    gridpesquisa->setWordWrap(false);  // one line per row, as the list always showed it
    gridpesquisa->setTextElideMode(Qt::ElideRight);
    PanelDetalhe = new QWidget(Splitter1);
    PanelDetalhe->setObjectName("PanelDetalhe");
    auto* det = new QVBoxLayout(PanelDetalhe);
    det->setContentsMargins(0, 0, 0, 0);
    DBMemo1 = new QPlainTextEdit(PanelDetalhe);
    DBMemo1->setObjectName("DBMemo1");
    DBMemo1->setReadOnly(true);
    det->addWidget(DBMemo1);
    Splitter1->addWidget(gridpesquisa);
    Splitter1->addWidget(PanelDetalhe);
    Splitter1->setStretchFactor(0, 1);
    raiz->addWidget(Splitter1, 1);

    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(6, 4, 6, 6);
    barra->addStretch();
    BtnOk = new QPushButton("&Confirmar", this);
    BtnOk->setObjectName("BtnOk");
    BtnCancel = new QPushButton("Cancela&r", this);
    BtnCancel->setObjectName("BtnCancel");
    barra->addWidget(BtnOk);
    barra->addWidget(BtnCancel);
    raiz->addLayout(barra);
    AbrirDetalhe(false);

    connect(EditFiltro, &QLineEdit::textChanged, this, [this] { EditFiltroChange(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    // A double click goes through BtnOkClick, so it passes the same PodeConfirmar check as the
    // button and the Enter key.
    connect(gridpesquisa, &QTableView::doubleClicked, this, [this] { BtnOkClick(); });
    connect(gridpesquisa->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { GridTitleClick(c); });
}

// modelo_ is destroyed before the child widgets are, so the grid is detached while the model still
// exists.
TFrmPesqTipoTodos::~TFrmPesqTipoTodos() {
    if (gridpesquisa) gridpesquisa->setModel(nullptr);
}

void TFrmPesqTipoTodos::OcultarDetalhe(bool ocultar) {
    detalheOculto_ = ocultar;
    DBMemo1->setVisible(!ocultar);
}

void TFrmPesqTipoTodos::AbrirDetalhe(bool abrir) {
    // Collapsed: a height of 1 (the splitter's handle 1 as well); opened: 100 and 4.
    PanelDetalhe->setMinimumHeight(abrir ? 100 : 1);
    PanelDetalhe->setMaximumHeight(abrir ? QWIDGETSIZE_MAX : 1);
    Splitter1->setHandleWidth(abrir ? 4 : 1);
    // The sizes act as proportions: QSplitter scales them to the room it has. With a height of 560
    // they are 360 for the list and 100 for the detail.
    if (abrir) Splitter1->setSizes({height() - 200, 100});
}

void TFrmPesqTipoTodos::showEvent(QShowEvent* e) {
    TForm::showEvent(e);
    FormShow();
}

// Whatever the caller sets in dados_, such as FormVindo, has to be in place before the window is
// shown, because Preparar runs here. The columns, the model and the selection all depend on its
// result, so it comes first.
void TFrmPesqTipoTodos::FormShow() {
    setResult(0);
    const TListaEscolhida lista = dados_.Preparar();
    PnTitulo->setText(Q(lista.Titulo));
    if (!lista.CaptionJanela.empty()) setWindowTitle(Q(lista.CaptionJanela));

    // The positions are fixed: the adjustments below and the setColumnHidden calls refer to these
    // columns by index, 2 being Modalidade and 3 Fonte.
    std::vector<ui::ColunaGrade> colunas = {{"Codigo", "Código/Número", 79},
                                               {"Descr", "Descrição", 277},
                                               {"Modalidade", "Modalidade", 116},
                                               {"Fonte", "Fonte", 86}};
    // Starts from larguraBase_ at each showing, so the extra width of one list does not add up
    // with that of the next.
    int largura = larguraBase_;
    bool ocultaModalidade = false, ocultaFonte = false;
    switch (lista.Ajuste) {
        case TAjusteGrade::Nenhum:
            break;
        case TAjusteGrade::CessaoMO:
            colunas[0].titulo = "Código";
            colunas[1].titulo = "Descrição";
            colunas[1].largura = 470;
            ocultaModalidade = ocultaFonte = true;
            break;
        case TAjusteGrade::Reinf:
        case TAjusteGrade::Retencao:
            colunas[0].titulo = lista.Ajuste == TAjusteGrade::Retencao ? "% Retenção" : "Código";
            colunas[1].titulo = lista.Ajuste == TAjusteGrade::Retencao ? "Casos previstos" : "Descrição";
            colunas[1].largura = 720;
            ocultaModalidade = ocultaFonte = true;
            largura += 250;
            break;
        case TAjusteGrade::Fornecedores:
            colunas[0].titulo = "CPF/CNPJ";
            colunas[0].largura = 115;
            colunas[1].titulo = "Razão Social / Nome";
            colunas[1].largura = 500;
            colunas[3].titulo = "Fonte";
            colunas[3].largura = 100;
            ocultaModalidade = true;
            largura += 150;
            break;
    }
    resize(largura, height());
    if (const QScreen* tela = screen()) {
        const QRect area = tela->availableGeometry();
        // Subtracting the two centres gives the top left corner. A 900 by 560 window in a 1920 by
        // 1040 area at the origin goes to (959 - 449, 519 - 279) = (510, 240).
        move(area.center() - rect().center());
    }

    // The assignment below destroys the previous model, so the grid must let go of it first.
    gridpesquisa->setModel(nullptr);
    modelo_ = std::make_unique<ui::ModeloDataset>(dados_.DataSetGrade(), colunas, Cores());
    ui::LigaGrade(*gridpesquisa, *modelo_);
    gridpesquisa->setColumnHidden(2, ocultaModalidade);
    gridpesquisa->setColumnHidden(3, ocultaFonte);
    // Connected after LigaGrade because setting a model gives the view a new selection model; a
    // connection made earlier would stay with the old one.
    connect(gridpesquisa->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex&, const QModelIndex&) { MostrarDetalhe(); });
    AbrirDetalhe(lista.AbrirDetalhe);

    db::Dataset& ds = dados_.DataSetGrade();
    if (ds.IsOpen() && !ds.IsEmpty()) {
        // RecNo counts from 1 and model rows from 0, so record 5 is row 4. This keeps the record
        // on which Preparar left the dataset.
        const int linha = ds.RecNo() - 1;
        gridpesquisa->setCurrentIndex(modelo_->index(linha, 0));
        gridpesquisa->scrollTo(modelo_->index(linha, 0));
    }
    MostrarDetalhe();
    if (lista.Ajuste == TAjusteGrade::Fornecedores) EditFiltro->setFocus();
    else gridpesquisa->setFocus();
    setResult(0);
}

// Reads the dataset's current record, not the grid's index. FindField lets lists without a
// Detalhado field through; for these, for an empty list and for a null value the memo is cleared.
void TFrmPesqTipoTodos::MostrarDetalhe() {
    db::Dataset& ds = dados_.DataSetGrade();
    db::Field* f = ds.IsOpen() && !ds.IsEmpty() ? ds.FindField("Detalhado") : nullptr;
    DBMemo1->setPlainText(f && !f->IsNull() ? Q(f->AsString()) : QString());
}

// The reload has to follow the filter, or row 0 would still refer to the old set of rows. The
// selection then returns to the first match; with no match only the detail is cleared.
void TFrmPesqTipoTodos::EditFiltroChange() {
    dados_.AplicarFiltro(EditFiltro->text().toStdString());
    if (modelo_) modelo_->Recarrega();
    db::Dataset& ds = dados_.DataSetGrade();
    if (modelo_ && ds.IsOpen() && !ds.IsEmpty()) {
        ds.First();
        gridpesquisa->setCurrentIndex(modelo_->index(0, 0));
    }
    MostrarDetalhe();
}

// Translates the clicked column into its field name for Ordenar. The sort can move the current
// record, so its row is worked out again from RecNo.
void TFrmPesqTipoTodos::GridTitleClick(int coluna) {
    if (!modelo_) return;
    dados_.Ordenar(modelo_->Coluna(coluna).campo);
    modelo_->Recarrega();
    db::Dataset& ds = dados_.DataSetGrade();
    if (ds.IsOpen() && !ds.IsEmpty()) gridpesquisa->setCurrentIndex(modelo_->index(ds.RecNo() - 1, 0));
}

// When PodeConfirmar refuses, it supplies the text in aviso and the window stays open for another
// choice.
void TFrmPesqTipoTodos::BtnOkClick() {
    std::string aviso;
    if (dados_.PodeConfirmar(aviso)) {
        accept();
        return;
    }
    shell::MensagemOK(aviso, ui::TipoDialogo::Aviso);
}

void TFrmPesqTipoTodos::BtnCancelClick() {
    reject();
}

// accept and reject both arrive here. On rejection the grid is detached, then the model freed and
// then CdsTipo closed, so that nothing is left reading a closed dataset. On acceptance all three
// stay, because the caller reads CdsTipo after exec returns. LimparPropriedades runs in both
// cases.
void TFrmPesqTipoTodos::done(int r) {
    if (r == QDialog::Rejected) {
        gridpesquisa->setModel(nullptr);
        modelo_.reset();
        dados_.CdsTipo.Close();
    }
    dados_.LimparPropriedades();
    QDialog::done(r);
}

// Links the filter box and the list for keyboard use: Down enters the list, and Up on its first
// row returns to the box. Other keys go on to the focused widget.
bool TFrmPesqTipoTodos::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == EditFiltro && k->key() == Qt::Key_Down) {
        gridpesquisa->setFocus();
        return true;
    }
    if (o == gridpesquisa) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            BtnOkClick();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            BtnCancelClick();
            return true;
        }
        db::Dataset& ds = dados_.DataSetGrade();
        // A grid without a current cell reports row -1, so Up also leaves an open list that the
        // filter has emptied.
        if (k->key() == Qt::Key_Up && ds.IsOpen() && gridpesquisa->currentIndex().row() <= 0) {
            EditFiltro->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace qvor::pension
