/*
 * Edits the partition's laws in a grid over one dataset, whose state and current record are shared
 * by the grid, the navigator and the closing code. A value typed in a cell passes from the editor
 * to the model's setData and on to Digita, which puts the dataset in edit or insert and stores it
 * in the field. Navigating, inserting, saving and closing first post the pending row through the
 * data class, and a refusal stops the move or the close. After a change Atualiza resets the model
 * and puts the grid's cursor back on the dataset's record.
 */
#include "planning/telas/UCadLegis.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "DataModules/tdm/BaseDados.h"
#include "planning/telas/BotoesConfirma.h"
#include "platform/db/DateTime.h"
#include "platform/ui/ModeloDataset.h"
#include "shell/messages/Mensagens.h"

namespace qvor::planning {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }

// Describes one grid column. A tamanho of 0 is what sends typed text down the date path in Digita;
// any other value is the length the text is cut to.
struct ColunaLegis {
    const char* campo;
    const char* titulo;
    int largura;
    int tamanho;  // characters (0: a date)
};

// The position here is the model's column index. The count 6 is repeated as a literal in the
// model, the width loop and Digita, and kColunaTipo points at the first entry, so adding or moving
// a column means changing those too.
const ColunaLegis kColunas[] = {
    {"TIPO", "Tipo", 110, 15},          {"NUMERO", "Núm.Legis.", 90, 15}, {"ANO", "Ano", 50, 4},
    {"DTPUBL", "Dt.Publ.", 85, 0},      {"DTVIGE", "Dt.Vigência", 85, 0}, {"DESCRICAO", "Descrição", 320, 255},
};
constexpr int kColunaTipo = 0;

// A date typed as dd/mm/yyyy; false for an incomplete or impossible date.
bool LeData(const QString& t, db::TDateTime& data) {
    // Day and month may have one digit, but the year needs four: "5/3/2024" is taken, "05/03/24"
    // is not. A date such as "31/02/2024" passes the number checks and is refused by
    // TryEncodeDate.
    const QStringList p = t.trimmed().split('/');
    if (p.size() != 3) return false;
    bool a = false, b = false, c = false;
    const int d = p[0].toInt(&a), m = p[1].toInt(&b), y = p[2].toInt(&c);
    return a && b && c && p[2].size() == 4 && db::TryEncodeDate(y, m, d, data);
}

// The type column edits through the list of the two instrument types.
class DelegadoTipo : public QStyledItemDelegate {
public:
    DelegadoTipo(db::MemTable& tipos, QObject* parent) : QStyledItemDelegate(parent), tipos_(tipos) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* c = new QComboBox(parent);
        // With the type list closed the editor opens empty. Dataset rows count from 1 here, not
        // from 0.
        if (tipos_.IsOpen())
            for (int r = 1; r <= tipos_.RecordCount(); ++r)
                c->addItem(ui::TextoValor(tipos_.ValueAt(r, "TIPOLEI"), db::FieldType::String));
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* c = static_cast<QComboBox*>(editor);
        // findText gives -1 for a text outside the list, which leaves the combo with nothing
        // selected.
        c->setCurrentIndex(c->findText(index.data(Qt::EditRole).toString()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    db::MemTable& tipos_;
};

}  // namespace

// The rows of the register, the row being typed included (a new row shows at the end).
class ModeloLegis : public QAbstractTableModel {
public:
    // Keeps references to the form and its dataset, so the model must not outlive them.
    ModeloLegis(TFrmCadLegis& form, db::Dataset& ds) : form_(form), ds_(ds) {}
    int rowCount(const QModelIndex& p = {}) const override {
        if (p.isValid() || !ds_.IsOpen()) return 0;
        // RecordCount leaves out the row being inserted, so one is added for it: with 3 records
        // and an insert under way the grid has 4 rows, and the new one has index 3.
        return ds_.RecordCount() + (ds_.State() == db::DatasetState::Insert ? 1 : 0);
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 6; }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 6) return Q(kColunas[s].titulo);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        // Each cell offers an editor; whether a value is accepted is decided later, in Digita.
        return QAbstractTableModel::flags(i) | Qt::ItemIsEditable;
    }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || !ds_.IsOpen()) return {};
        if (role == Qt::BackgroundRole) {
            const auto cores = ui::CoresConfiguracao();
            // Stripes count from 1, so the first row (index 0) takes the odd colour.
            return (i.row() + 1) % 2 == 1 ? cores.impar : cores.par;
        }
        if (role == Qt::ForegroundRole) return QColor(Qt::black);
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        const char* campo = kColunas[i.column()].campo;
        db::Value v;
        // The row being typed is read from the live fields, because its values are not yet among
        // the stored records. It is the extra last row during an insert and row RecNo - 1 during
        // an edit; the remaining rows are read by record number, index + 1.
        const bool editando = (ds_.State() == db::DatasetState::Insert && i.row() == ds_.RecordCount()) ||
                              (ds_.State() == db::DatasetState::Edit && i.row() == ds_.RecNo() - 1);
        v = editando ? ds_.FieldByName(campo).AsValue() : ds_.ValueAt(i.row() + 1, campo);
        if (db::IsNull(v)) return QString();
        if (const auto* d = std::get_if<db::DateValue>(&v)) return Q(db::FormatDateBR(d->serial));
        const QString texto = ui::TextoValor(v, ds_.FieldByName(campo).Type());
        // the type column shows the list's entry for the stored type: none for a type outside the list
        if (i.column() == kColunaTipo && !DaLista(texto)) return QString();
        return texto;
    }
    bool setData(const QModelIndex& i, const QVariant& valor, int role) override {
        if (role != Qt::EditRole || !i.isValid()) return false;
        return form_.Digita(i.column(), valor.toString());
    }
    // A full reset makes the view drop its current cell, which is why Atualiza sets it again right
    // after calling this.
    void Recarrega() {
        beginResetModel();
        endResetModel();
    }

private:
    bool DaLista(const QString& tipo) const {
        // A closed type list counts as containing nothing, so the type column then shows blanks.
        auto& tipos = form_.Dados().CdSTipoLei;
        if (!tipos.IsOpen()) return false;
        for (int r = 1; r <= tipos.RecordCount(); ++r)
            if (ui::TextoValor(tipos.ValueAt(r, "TIPOLEI"), db::FieldType::String) == tipo) return true;
        return false;
    }

    TFrmCadLegis& form_;
    db::Dataset& ds_;
};

TFrmCadLegis::TFrmCadLegis(datamodules::TDM& dm, QWidget* parent) : QDialog(parent), dados_(dm) {
    setWindowTitle("Acerto de Legislação");
    // CustomizeWindowHint turns off the default title-bar hints, leaving just the ones named here;
    // no close button is among them.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    // Set before FormShow opens the data, so that messages from the data class already have a way
    // to reach the user.
    dados_.mensagem = [](const std::string& m) { shell::MostraMensagem(m, ui::TipoDialogo::Informacao, {ui::Botao::OK}); };
    auto* v = new QVBoxLayout(this);
    auto* nav = new QHBoxLayout;
    const std::pair<const char*, void (TFrmCadLegis::*)()> botoes[] = {
        {"|<", &TFrmCadLegis::Primeiro}, {"<", &TFrmCadLegis::Anterior}, {">", &TFrmCadLegis::Proximo},
        {">|", &TFrmCadLegis::Ultimo},   {"+", &TFrmCadLegis::Inserir},  {"-", &TFrmCadLegis::Excluir}};
    // Paired with the buttons above by position, so both lists must keep the same order and
    // length.
    const char* dicas[] = {"Primeiro", "Anterior", "Próximo", "Último", "Incluir", "Excluir"};
    int k = 0;
    for (const auto& [texto, acao] : botoes) {
        auto* b = new QToolButton(this);
        b->setText(texto);
        b->setToolTip(Q(dicas[k++]));
        // The member pointer is copied into a capture of its own, since the loop's structured
        // binding ends with each turn and C++17 does not let a lambda capture it by name.
        connect(b, &QToolButton::clicked, this, [this, a = acao] { (this->*a)(); });
        navegador.push_back(b);
        nav->addWidget(b);
    }
    auto* gravar = new QToolButton(this);
    gravar->setText("✓");
    gravar->setToolTip("Gravar");
    // Gravar returns bool and so does not fit the table of void methods above; its button is wired
    // separately but joins the same list, as the last one.
    connect(gravar, &QToolButton::clicked, this, [this] { Gravar(); });
    navegador.push_back(gravar);
    nav->addWidget(gravar);
    nav->addStretch();
    v->addLayout(nav);
    Grade = new QTableView(this);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->verticalHeader()->hide();
    Grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    modelo_ = std::make_unique<ModeloLegis>(*this, dados_.cdslegis);
    Grade->setModel(modelo_.get());
    Grade->setItemDelegateForColumn(kColunaTipo, new DelegadoTipo(dados_.CdSTipoLei, Grade));
    for (int c = 0; c < 6; ++c) Grade->setColumnWidth(c, kColunas[c].largura);
    QPalette p = Grade->palette();
    p.setColor(QPalette::Highlight, ui::CoresConfiguracao().selecao);
    p.setColor(QPalette::HighlightedText, Qt::black);
    Grade->setPalette(p);
    // leaving the row being typed posts it; a refused row keeps the cursor
    connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                auto& q = dados_.cdslegis;
                // The current index may be invalid, for example when the view is emptied; there is
                // no row to go to then.
                if (!atual.isValid() || !q.IsOpen()) return;
                const bool pendente = q.State() == db::DatasetState::Edit || q.State() == db::DatasetState::Insert;
                // Only a change of row counts. Moving between columns of the same row leaves the
                // edit open, so a law can be filled in cell by cell before it is checked.
                if (pendente && anterior.isValid() && atual.row() != anterior.row()) {
                    if (!ProntoParaMover()) {
                        QMetaObject::invokeMethod(this, [this, linha = anterior.row(), col = anterior.column()] {
                            Grade->selectionModel()->setCurrentIndex(modelo_->index(linha, col), QItemSelectionModel::NoUpdate);
                        }, Qt::QueuedConnection);
                        return;
                    }
                    Atualiza();
                    return;
                }
                // With nothing pending the dataset follows the grid: row index 4 becomes record 5.
                // This keeps the record the caller reads equal to the highlighted one.
                if (!pendente && atual.row() < q.RecordCount()) q.SetRecNo(atual.row() + 1);
            });
    v->addWidget(Grade, 1);
    v->addLayout(BotoesConfirma(this, BtnOk, BtnCancel));
    resize(800, 420);
}

TFrmCadLegis::~TFrmCadLegis() {
    // The members are destroyed before the base class deletes the child widgets, so the grid would
    // otherwise outlive its model.
    if (Grade) Grade->setModel(nullptr);
}

void TFrmCadLegis::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // showEvent can come more than once in a window's life. The flag, set first thing in FormShow,
    // keeps the data from being opened again, also when FormShow was called directly before the
    // window was shown.
    if (!mostrado_) FormShow();
}

void TFrmCadLegis::FormShow() {
    mostrado_ = true;
    dados_.Abre();
    Atualiza();
}

// The reset has to come before the cursor is placed, so that an inserted row already exists in the
// view. The row is RecordCount during an insert (index 5 after 5 records) and RecNo - 1 otherwise;
// an empty table without an insert leaves no current row.
void TFrmCadLegis::Atualiza() {
    auto& q = dados_.cdslegis;
    modelo_->Recarrega();
    if (!q.IsOpen()) return;
    int linha = -1;
    if (q.State() == db::DatasetState::Insert) linha = q.RecordCount();
    else if (!q.IsEmpty()) linha = q.RecNo() - 1;
    if (linha >= 0) {
        // With signals blocked, placing the cursor does not run the row-change handler, which
        // would otherwise try to post the pending row or move the record.
        QSignalBlocker b(Grade->selectionModel());
        Grade->selectionModel()->setCurrentIndex(modelo_->index(linha, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

bool TFrmCadLegis::ProntoParaMover() { return dados_.PostaPendente(); }

// As in the other three moves, the pending row is posted first and a refusal leaves record and
// cursor where they are.
void TFrmCadLegis::Primeiro() {
    if (!ProntoParaMover()) return;
    dados_.cdslegis.First();
    Atualiza();
}
void TFrmCadLegis::Anterior() {
    if (!ProntoParaMover()) return;
    dados_.cdslegis.Prior();
    Atualiza();
}
void TFrmCadLegis::Proximo() {
    if (!ProntoParaMover()) return;
    dados_.cdslegis.Next();
    Atualiza();
}
void TFrmCadLegis::Ultimo() {
    if (!ProntoParaMover()) return;
    dados_.cdslegis.Last();
    Atualiza();
}

void TFrmCadLegis::Inserir() {
    // Append leaves the dataset in insert state, and that state is what makes the model show the
    // extra row.
    if (!dados_.cdslegis.IsOpen() || !ProntoParaMover()) return;
    dados_.cdslegis.Append();
    Atualiza();
}

void TFrmCadLegis::Excluir() {
    // No pending row is posted from here first; what happens to one is left to Exclui.
    dados_.Exclui();
    Atualiza();
}

bool TFrmCadLegis::Gravar() {
    // The grid is refreshed whether or not the post succeeded; the result tells the caller which
    // it was.
    const bool ok = dados_.PostaPendente();
    Atualiza();
    return ok;
}

bool TFrmCadLegis::Digita(int coluna, const QString& texto) {
    auto& q = dados_.cdslegis;
    if (!q.IsOpen() || coluna < 0 || coluna >= 6) return false;
    // The first value typed opens the edit, or starts a new record when the table is empty. Later
    // values join the same pending row, since the state is no longer Browse.
    if (q.State() == db::DatasetState::Browse) {
        if (q.IsEmpty()) q.Append();
        else q.Edit();
    }
    const ColunaLegis& c = kColunas[coluna];
    auto& f = q.FieldByName(c.campo);
    if (c.tamanho == 0) {
        db::TDateTime d{};
        // Blank text and the unfilled mask both clear the date. A text that is no valid date
        // returns false and leaves the field as it was.
        if (texto.trimmed().isEmpty() || texto.trimmed() == "__/__/____") f.Clear();
        else if (LeData(texto, d)) f.SetDate(d);
        else return false;
    } else {
        // Longer text is cut without a message: "20245" typed in ANO is stored as "2024". The cut
        // counts characters, before the conversion to UTF-8.
        const std::string t = texto.left(c.tamanho).toStdString();
        if (t.empty()) f.Clear();
        else f.SetString(t);
    }
    modelo_->Recarrega();
    Atualiza();
    return true;
}

// accept and reject both end here, so "Cancela&r" posts the pending row too; it only changes the
// result code. A refused row keeps the window open with either button.
void TFrmCadLegis::done(int r) {
    // a row being typed is posted first: its checks and its save run before the window closes
    if (!ProntoParaMover()) {
        Atualiza();
        return;
    }
    QDialog::done(r);
}

void TFrmCadLegis::closeEvent(QCloseEvent* e) {
    // QDialog's own closeEvent goes on to reject and so to done, where the second call normally
    // finds nothing left to post. Ignoring the event is what keeps the window open after a
    // refusal.
    if (!ProntoParaMover()) {
        Atualiza();
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

}  // namespace qvor::planning
