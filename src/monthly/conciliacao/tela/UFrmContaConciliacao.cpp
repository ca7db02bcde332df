/*
 * Builds a modal dialog with two grids over the tables of one data module: candidate accounts
 * above, the month's selection below. User actions go to the data module through a common wrapper
 * that then redraws both grids and the account strips, and shows a message if the call threw.
 * Typing in a search box filters the matching table and redraws directly. Entity and month must be
 * set after construction and before the first show, because the first show reads them, attaches
 * the grids to their models and loads the data.
 */
#include "monthly/conciliacao/tela/UFrmContaConciliacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

#include "DataModules/tdm/BaseDados.h"
#include "shell/RotinasGerais.h"
#include "shell/forms/PosicaoDialogos.h"
#include "shell/forms/UAguardeVista.h"
#include "platform/ui/ModeloDataset.h"
#include "shell/messages/Mensagens.h"

namespace qvor::monthly {

namespace {

const char* const kEstiloGrade =
    "QHeaderView::section { color: white; padding: 2px; border: 0px; border-right: 1px solid #036068;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #046C74, stop:1 #05858F); }";

// The selection grid: the stripes, a sent row in light blue (the selected cell keeps its own colour).
class ModeloSelecao final : public ui::ModeloDataset {
public:
    using ui::ModeloDataset::ModeloDataset;
    // A grid row is zero-based while the dataset counts records from 1, so row 0 asks for record
    // 1. The value is read by record number, so painting works from the row asked for and not from
    // the current record. A null or non-text SITUACAO fails the get_if and the row keeps the base
    // colours. The const_cast is there because this override is const and Dataset() is called on a
    // non-const object.
    QVariant data(const QModelIndex& index, int role) const override {
        auto& ds = const_cast<ModeloSelecao*>(this)->Dataset();
        if (role == Qt::BackgroundRole && index.isValid() && ds.IsOpen()) {
            const db::Value v = ds.ValueAt(index.row() + 1, "SITUACAO");
            if (const auto* t = std::get_if<std::string>(&v); t && shell::Trim(*t) == "ENVIADO") return QColor(0xA6, 0xCA, 0xF0);
        }
        return ui::ModeloDataset::data(index, role);
    }
};

// The candidates' grid: the stripes, the pending-items column centred.
class ModeloCandidatas final : public ui::ModeloDataset {
public:
    using ui::ModeloDataset::ModeloDataset;
    // The column is recognised by its field name, so reordering ColunasCandidatas keeps the
    // centring on the right column. Renaming the field there without changing it here would
    // silently lose it.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::TextAlignmentRole && index.isValid() && Coluna(index.column()).campo == "POSSUI_PENDENCIAS")
            return QVariant(Qt::AlignCenter);
        return ui::ModeloDataset::data(index, role);
    }
};

// Stacks the caption over the edit and returns the edit, so the caller can keep the pointer. Both
// widgets belong to `pai`; the layout only places them.
QLineEdit* Busca(QHBoxLayout* l, QWidget* pai, const QString& legenda, const char* nome, int largura) {
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    col->addWidget(new QLabel(legenda, pai));
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setFixedWidth(largura);
    col->addWidget(e);
    l->addLayout(col);
    return e;
}

// A search strip over a grid: the reduced account, the full account and the description, in that order.
QHBoxLayout* Buscas(QWidget* pai, const char* nomeConta, const char* nomeContac, const char* nomeDescricao,
                    QLineEdit*& conta, QLineEdit*& contac, QLineEdit*& descricao) {
    // The layout has no parent here, so the caller has to add it to another layout, which then
    // owns it. The three edits come back through the reference parameters.
    auto* l = new QHBoxLayout;
    l->setContentsMargins(6, 0, 6, 0);
    conta = Busca(l, pai, "Conta Reduzida", nomeConta, 121);
    contac = Busca(l, pai, "Conta Completa", nomeContac, 121);
    descricao = Busca(l, pai, "Descrição Completa", nomeDescricao, 414);
    l->addStretch();
    return l;
}

QToolButton* Botao(QHBoxLayout* l, QWidget* pai, const char* nome, QStyle::StandardPixmap icone, const QString& dica) {
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setFixedSize(22, 22);
    b->setIcon(pai->style()->standardIcon(icone));
    b->setToolTip(dica);
    l->addWidget(b);
    return b;
}

// Adds a plain caption and, after it, a bold label for the value, and returns the value label. The
// minimum width of 60 keeps room for the value while the label is still empty.
QLabel* Negrito(QHBoxLayout* l, QWidget* pai, const QString& legenda, const char* nome) {
    l->addWidget(new QLabel(legenda, pai));
    auto* v = new QLabel(pai);
    v->setObjectName(nome);
    QFont f = v->font();
    f.setBold(true);
    v->setFont(f);
    v->setMinimumWidth(60);
    l->addWidget(v);
    return v;
}

// The court's agency and account panel of a strip.
QWidget* PainelTribunal(QWidget* pai, const char* nome, QLabel*& agencia, QLabel*& dvAgencia, QLabel*& conta,
                        QLabel*& dvConta) {
    // The four labels sit in a widget of their own so that FormShow can show or hide them with one
    // call. Both strips use this function, so names such as "AGENCIA_XML" occur twice in the
    // dialog; a lookup by name has to start from the panel, whose name is unique.
    auto* p = new QWidget(pai);
    p->setObjectName(nome);
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    agencia = Negrito(l, p, "Agência TCE:", "AGENCIA_XML");
    dvAgencia = Negrito(l, p, "DV:", "DVAGENCIA_XML");
    conta = Negrito(l, p, "Conta TCE:", "CONTA_XML");
    dvConta = Negrito(l, p, "DV:", "DV_CONTA_XML");
    return p;
}

// The chosen account's part of a strip: bank, agency, full account and the court's panel, the names ending
// in `fim`; then the rest of the strip is left free.
void ContaEscolhida(QHBoxLayout* l, QWidget* pai, const std::string& fim, QLabel*& banco, QLabel*& agencia,
                    QLabel*& contac, QWidget*& painel, QLabel*& agenciaTce, QLabel*& dvAgencia, QLabel*& contaTce,
                    QLabel*& dvConta) {
    // `fim` completes the object names: "Sel" gives "lblBancoSel", "Sit" gives "lblBancoSit". The
    // temporary string behind c_str() lives until the end of the statement, and the object name is
    // copied before that.
    banco = Negrito(l, pai, "Banco: ", ("lblBanco" + fim).c_str());
    agencia = Negrito(l, pai, "Agência: ", ("lblAgencia" + fim).c_str());
    contac = Negrito(l, pai, "Conta Completa:", ("lblContac" + fim).c_str());
    painel = PainelTribunal(pai, ("pnConta" + fim).c_str(), agenciaTce, dvAgencia, contaTce, dvConta);
    l->addWidget(painel);
    l->addStretch();
}

// Each entry is field name, heading and width. The names have to match fields of FDTempConta, and
// POSSUI_PENDENCIAS is also looked up by ModeloCandidatas.
std::vector<ui::ColunaGrade> ColunasCandidatas() {
    return {{"CONTA", "Conta Reduzida", 110},
            {"CONTAC", "Conta Completa", 110},
            {"NOME_COMPLETO", "Descrição", 230},
            {"BALCO_TCE", "Conta Contábil", 100},
            {"CREDI", "Mov. Crédito", 90},
            {"DEBIT", "Móv. Débito", 90},
            {"SALDO_BANCO", "Sld.conforme Banco", 130},
            {"SALDO_CONTABIL", "Sld.conforme Contabilidade", 175},
            {"POSSUI_PENDENCIAS", "Possui Lançamentos não Compensados", 240}};
}

// SITUACAO is shown here as a column, but ModeloSelecao reads it from the dataset for the row
// colour, so the colour does not depend on this list.
std::vector<ui::ColunaGrade> ColunasSelecao() {
    return {{"CONTA", "Conta Reduzida", 110},
            {"CONTAC", "Conta Completa", 110},
            {"NOME_COMPLETO", "Descrição", 400},
            {"BALCO_TCE", "Conta Contábil", 120},
            {"SITUACAO", "Situação", 110}};
}

// Gives an empty text for a closed or empty table, a position past the end, an unknown field or a
// null value. MostraLinha relies on this to clear its labels when there is no current record.
QString Campo(db::Dataset& ds, const char* nome) {
    if (!ds.IsOpen() || ds.IsEmpty() || ds.Eof()) return {};
    db::Field* f = ds.FindField(nome);
    return f && !f->IsNull() ? QString::fromStdString(f->AsString()) : QString();
}

}  // namespace

// Creates the data module, the widgets and the signal connections, but loads nothing: ENTIDADE and
// MES are not set yet at this point. The data comes with FormShow.
TFrmContaConciliacao::TFrmContaConciliacao(datamodules::TDM& dm, QWidget* parent)
    : QDialog(parent), dmConc_(std::make_unique<TdmContaConciliacao>(dm)) {
    setObjectName("FrmContaConciliacao");
    setModal(true);
    resize(1079, 588);
    dmConc_->mostraAguarde = [](const std::string& t) { shell::TfrmAguardeVista::Abre(QString::fromStdString(t)); };
    dmConc_->fechaAguarde = [] { shell::TfrmAguardeVista::Fecha(); };

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(2);

    // 1. The title strip.
    auto* titulo = new QWidget(this);
    titulo->setObjectName("pnTitulo");
    titulo->setFixedHeight(25);
    titulo->setAutoFillBackground(true);
    titulo->setStyleSheet("QWidget#pnTitulo { background: #005F5F; } QLabel, QCheckBox { color: white; font-weight: bold; }");
    auto* lt = new QHBoxLayout(titulo);
    lt->setContentsMargins(6, 0, 6, 0);
    lblref = new QLabel("Mês de Referência", titulo);
    lblref->setObjectName("lblref");
    lt->addWidget(lblref);
    lt->addStretch();
    ckmovimento = new QCheckBox("Mostrar apenas contas com movimento ou pendências", titulo);
    ckmovimento->setObjectName("ckmovimento");
    ckmovimento->setChecked(true);
    lt->addWidget(ckmovimento);
    raiz->addWidget(titulo);

    // 2. The candidates' search strip.
    raiz->addLayout(Buscas(this, "EdConta", "EdContac", "EdDescricao", EdConta, EdContac, EdDescricao));

    // 3. The candidates.
    gridpesquisa = new QTableView(this);
    gridpesquisa->setObjectName("gridpesquisa");
    gridpesquisa->setFixedHeight(208);
    gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridpesquisa->setStyleSheet(kEstiloGrade);
    raiz->addWidget(gridpesquisa);

    // 4. The action strip.
    auto* acoes = new QWidget(this);
    acoes->setFixedHeight(40);
    auto* la = new QHBoxLayout(acoes);
    la->setContentsMargins(6, 0, 6, 0);
    BtnIncluirTodos = Botao(la, acoes, "BtnIncluirTodos", QStyle::SP_MediaSeekForward, "Incluir todas");
    BtnIncluirSelecionado = Botao(la, acoes, "BtnIncluirSelecionado", QStyle::SP_ArrowDown, "Incluir a conta selecionada");
    BtnRemoverSelecionado = Botao(la, acoes, "BtnRemoverSelecionado", QStyle::SP_ArrowUp, "Retirar a conta selecionada");
    BtnRemoverTodos = Botao(la, acoes, "BtnRemoverTodos", QStyle::SP_MediaSeekBackward, "Retirar todas");
    la->addSpacing(12);
    // Despite its suffix, the "Sel" strip describes the current candidate of the upper grid; the
    // "Sit" strip at the bottom describes the current row of the selection.
    ContaEscolhida(la, acoes, "Sel", lblBancoSel, lblAgenciaSel, lblContacSel, pnContaSel, lblAgenciaTceSel,
                   lblDvAgenciaSel, lblContaTceSel, lblDvContaSel);
    raiz->addWidget(acoes);

    // 5. The selection's search strip and the note.
    auto* ls = Buscas(this, "edcontasit", "edcontacsit", "eddescricaosit", edcontasit, edcontacsit, eddescricaosit);
    auto* nota = new QLabel(
        "Para  gerar  novamente  o envio  de  uma Conta  já  gerada, \n"
        "clique com o Botão Direito do Mouse sobre a Conta desejada\ne efetue o desbloqueio",
        this);
    nota->setObjectName("lblNota");
    nota->setStyleSheet("color: #8B0000; font-weight: bold;");
    ls->addWidget(nota);
    raiz->addLayout(ls);

    // 6. The selection.
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setStyleSheet(kEstiloGrade);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The stretch of 1 gives the selection grid the height left over when the dialog grows; the
    // candidates' grid stays at its fixed height.
    raiz->addWidget(DBGrid1, 1);
    PopupMenu1 = new QMenu(this);
    QAction* item1 = PopupMenu1->addAction("1 - Desbloquear Conta selecionada para Geração do XML");
    QAction* item2 = PopupMenu1->addAction("2 - Desbloquear Todas para Geração do XML");

    // 7. The bottom strip.
    auto* rodape = new QWidget(this);
    rodape->setFixedHeight(40);
    auto* lr = new QHBoxLayout(rodape);
    lr->setContentsMargins(6, 0, 6, 0);
    ContaEscolhida(lr, rodape, "Sit", lblBancoSit, lblAgenciaSit, lblContacSit, pnContaSit, lblAgenciaTceSit,
                   lblDvAgenciaSit, lblContaTceSit, lblDvContaSit);
    raiz->addWidget(rodape);

    // The models are created over the data module's tables here, but the views receive them in
    // FormShow. Until then the views have no selection model, a case Atualiza checks for.
    modeloConta_ = std::make_unique<ModeloCandidatas>(dmConc_->FDTempConta, ColunasCandidatas(), ui::CoresLocaliza());
    modeloSit_ = std::make_unique<ModeloSelecao>(dmConc_->FDTempSit, ColunasSelecao(), ui::CoresLocaliza());

    // `clicked` reacts to the user and not to setChecked, so setting the box from code does not
    // reload the data.
    connect(ckmovimento, &QCheckBox::clicked, this, [this] { abre_cds(); });
    // Every change in one box sends the text of all three, so the filter reflects the whole strip;
    // a cleared box is passed as an empty string.
    for (QLineEdit* e : {EdConta, EdContac, EdDescricao})
        connect(e, &QLineEdit::textChanged, this, [this] {
            dmConc_->FilterCdsConta(EdConta->text().toStdString(), EdContac->text().toStdString(),
                                    EdDescricao->text().toStdString());
            Atualiza();
        });
    for (QLineEdit* e : {edcontasit, edcontacsit, eddescricaosit})
        connect(e, &QLineEdit::textChanged, this, [this] {
            // The order differs from FilterCdsConta: description, full account, reduced account.
            // All three are strings, so a swap would compile and filter the wrong fields.
            dmConc_->FilterCdsSit(eddescricaosit->text().toStdString(), edcontacsit->text().toStdString(),
                                  edcontasit->text().toStdString());
            Atualiza();
        });
    connect(BtnIncluirTodos, &QToolButton::clicked, this, [this] { BtnIncluirTodosClick(); });
    connect(BtnIncluirSelecionado, &QToolButton::clicked, this, [this] { BtnIncluirSelecionadoClick(); });
    connect(BtnRemoverSelecionado, &QToolButton::clicked, this, [this] { BtnRemoverSelecionadoClick(); });
    connect(BtnRemoverTodos, &QToolButton::clicked, this, [this] { BtnRemoverTodosClick(); });
    connect(gridpesquisa, &QTableView::doubleClicked, this, [this] { BtnIncluirSelecionadoClick(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { BtnRemoverSelecionadoClick(); });
    // The requested point is in viewport coordinates, below the header, so it has to be mapped
    // through the viewport for the menu to open at the pointer. popup() returns at once; the
    // chosen item arrives through the `triggered` connections.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(item1, &QAction::triggered, this, [this] { DesbloquearSelecionada(); });
    connect(item2, &QAction::triggered, this, [this] { DesbloquearTodas(); });
}

TFrmContaConciliacao::~TFrmContaConciliacao() {
    // The views are child widgets and are deleted by the base destructor, after this class's own
    // members, the models among them, are gone. Detaching first keeps a view from outliving the
    // model it is attached to.
    gridpesquisa->setModel(nullptr);
    DBGrid1->setModel(nullptr);
}

void TFrmContaConciliacao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A dialog can receive more than one show event. The flag keeps FormShow to a single run; a
    // second one would connect the selection signals again and reload the tables.
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFrmContaConciliacao::FormShow() {
    setWindowTitle(QString::fromStdString("Gerador XML Murave (Versão " + shell::VersaoExecutavel("", "") + ")"));
    // centred on the window it belongs to (the screen when none), wholly on the screen
    shell::AjustaPosicaoDialogo(*this);
    // A view gets its selection model when a model is attached, so the two connections below must
    // come after these calls.
    ui::LigaGrade(*gridpesquisa, *modeloConta_, false);
    ui::LigaGrade(*DBGrid1, *modeloSit_);
    connect(gridpesquisa->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { MostraLinha(false); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { MostraLinha(true); });
    dmConc_->ENTIDADE = ENTIDADE;
    dmConc_->MES = MES;
    // A failure here is shown and the opening goes on to abre_cds. When no caption is returned,
    // the label keeps the text given in the constructor.
    try {
        const auto r = dmConc_->setDataReferencia();
        if (r.legenda) lblref->setText(QString::fromStdString(*r.legenda));
        pnContaSel->setVisible(r.mostraContasTribunal);
        pnContaSit->setVisible(r.mostraContasTribunal);
    } catch (const std::exception& ex) {
        shell::MostraMensagem(ex.what(), ui::TipoDialogo::Erro, {ui::Botao::OK});
    }
    abre_cds();
}

// Runs one data operation and redraws the grids whether or not it threw, since a failed operation
// may already have changed some rows. The redraw comes before the message, so the error appears
// over current data. Only exceptions derived from std::exception are caught; others pass through.
template <class F>
void TFrmContaConciliacao::Opera(F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        Atualiza();
        shell::MostraMensagem(ex.what(), ui::TipoDialogo::Erro, {ui::Botao::OK});
        return;
    }
    Atualiza();
}

// Copies the checkbox, the entity and the month into the data module before it opens the tables,
// so its settings are the dialog's at each reload made here.
void TFrmContaConciliacao::abre_cds() {
    Opera([this] {
        dmConc_->ckmovimento = ckmovimento->isChecked();
        dmConc_->ENTIDADE = ENTIDADE;
        dmConc_->MES = MES;
        dmConc_->abre_cds();
    });
}

void TFrmContaConciliacao::Atualiza() {
    for (auto [grade, modelo] : {std::pair{gridpesquisa, modeloConta_.get()}, std::pair{DBGrid1, modeloSit_.get()}}) {
        db::Dataset& ds = modelo->Dataset();
        // The record number is taken before the reload so the grid can return to it: record 3
        // becomes row 2. With a closed or empty table the value is -1 and no row is set.
        const int linha = ds.IsOpen() && !ds.IsEmpty() ? ds.RecNo() - 1 : -1;
        modelo->Recarrega();
        if (linha >= 0 && grade->selectionModel()) {
            grade->setCurrentIndex(modelo->index(linha, 0));
            grade->scrollTo(modelo->index(linha, 0));
        }
    }
    // Called directly because currentChanged does not fire when the current index stays the same,
    // although the record under it may be another one or may be gone.
    MostraLinha(false);
    MostraLinha(true);
}

// The texts come from the dataset's current record, not from the index that the grid's signal
// carries. `selecao` picks both the table and the label set: true for the lower grid, false for
// the candidates.
void TFrmContaConciliacao::MostraLinha(bool selecao) {
    db::Dataset& ds = selecao ? static_cast<db::Dataset&>(dmConc_->FDTempSit) : dmConc_->FDTempConta;
    (selecao ? lblBancoSit : lblBancoSel)->setText(Campo(ds, "BANCO"));
    (selecao ? lblAgenciaSit : lblAgenciaSel)->setText(Campo(ds, "AGENCIA"));
    (selecao ? lblContacSit : lblContacSel)->setText(Campo(ds, "CONTAC"));
    (selecao ? lblAgenciaTceSit : lblAgenciaTceSel)->setText(Campo(ds, "AGENCIA_XML"));
    (selecao ? lblDvAgenciaSit : lblDvAgenciaSel)->setText(Campo(ds, "DVAGENCIA_XML"));
    (selecao ? lblContaTceSit : lblContaTceSel)->setText(Campo(ds, "CONTA_XML"));
    (selecao ? lblDvContaSit : lblDvContaSel)->setText(Campo(ds, "DV_CONTA_XML"));
}

void TFrmContaConciliacao::BtnIncluirTodosClick() {
    // Painting is held back while the rows move. Opera returns normally after a std::exception, so
    // the grid is switched on again after such a failure too.
    gridpesquisa->setUpdatesEnabled(false);
    Opera([this] { dmConc_->AdicionarTodasContasGeracao(); });
    gridpesquisa->setUpdatesEnabled(true);
}
void TFrmContaConciliacao::BtnIncluirSelecionadoClick() {
    Opera([this] { dmConc_->AdicionarApenasContasSelecionadaGeracao(); });
}
void TFrmContaConciliacao::BtnRemoverSelecionadoClick() { Opera([this] { dmConc_->RetirarApenasContaSelecionada(); }); }
void TFrmContaConciliacao::BtnRemoverTodosClick() { Opera([this] { dmConc_->RetirarTodasContas(); }); }

// `chaves` receives the selection table and returns the complete list of keys before the first
// account is released, so the loop does not depend on the table's position. An exception from one
// release ends the loop, and the keys after it are not tried.
template <class Chaves>
void TFrmContaConciliacao::Desbloqueia(Chaves chaves) {
    shell::TfrmAguardeVista::Abre("Aguarde...");
    DBGrid1->setUpdatesEnabled(false);
    Opera([this, &chaves] {
        // The destructor runs on success and on failure, and in the second case before Opera's
        // handler. The tables are therefore reloaded and the wait window closed before the grids
        // are redrawn and an error is shown.
        struct Fim {
            TFrmContaConciliacao& f;
            ~Fim() {
                f.DBGrid1->setUpdatesEnabled(true);
                // An exception leaving a destructor would end the program, so a failed reload has
                // to be stopped here. The data module's abre_cds is called directly because the
                // dialog's own would start a nested Opera with its own redraw and message.
                try {
                    f.dmConc_->abre_cds();
                } catch (...) {
                    // the failure of a release is the one shown
                }
                shell::TfrmAguardeVista::Fecha();
            }
        } fim{*this};
        for (int64_t pk : chaves(dmConc_->FDTempSit)) dmConc_->DESBLOQUEIA_CONTA(MES, pk);
    });
}

void TFrmContaConciliacao::DesbloquearSelecionada() {
    Desbloqueia([](db::MemTable& sit) {
        // The braces build a list of exactly one key. With a closed or empty selection that key is
        // 0, and it is still handed to DESBLOQUEIA_CONTA.
        return std::vector<int64_t>{sit.IsOpen() && !sit.IsEmpty() ? sit.FieldByName("PK_DESCON").AsInt64() : 0};
    });
}

void TFrmContaConciliacao::DesbloquearTodas() {
    Desbloqueia([](db::MemTable& sit) {
        std::vector<int64_t> chaves;
        // The walk moves the table's current record to the end; the reload in Desbloqueia follows
        // it. A closed table gives an empty list, so nothing is released but the reload still
        // happens.
        if (sit.IsOpen())
            for (sit.First(); !sit.Eof(); sit.Next()) chaves.push_back(sit.FieldByName("PK_DESCON").AsInt64());
        return chaves;
    });
}

// Blocks until the dialog is closed and ignores its result. ENTIDADE and MES are assigned before
// exec(), whose first show event makes FormShow read them.
void AbreContaConciliacao(datamodules::TDM& dm, const std::string& entidade, const std::string& mes, QWidget* parent) {
    TFrmContaConciliacao frm(dm, parent);
    frm.ENTIDADE = entidade;
    frm.MES = mes;
    frm.exec();
}

}  // namespace qvor::monthly
