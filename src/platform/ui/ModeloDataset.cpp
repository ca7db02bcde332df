/*
 * Presents a dataset's records as rows that a Qt view can draw, edit and sort. A cell is read by
 * record number and field name, then becomes text through display masks or through the fixed rules
 * of TextoValor. An edit goes the other way, through Edit and Post on the dataset, with its
 * outcome passed to callbacks. LigaGrade joins a view to the model so that the view's current row
 * also moves the dataset's cursor. The model keeps only a pointer to the dataset, which must stay
 * alive while it is set.
 */
#include "platform/ui/ModeloDataset.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include "platform/os/FormatoNumero.h"

namespace qvor::ui {

namespace {

// A number with a display mask; other values as the lookups show them.
QString TextoComMascara(const db::Value& v, db::FieldType tipo, const std::string& mascara) {
    if (mascara.empty()) return TextoValor(v, tipo);
    const os::FormatoNumero& f = os::FormatoNumero::Exibicao();
    if (const auto* i = std::get_if<int64_t>(&v))
        return QString::fromStdString(f.Formatar(static_cast<double>(*i), mascara));
    if (const auto* d = std::get_if<double>(&v)) return QString::fromStdString(f.Formatar(*d, mascara));
    // A decimal reaches the formatter as its digits, not as a double, so no binary rounding can
    // change the value shown.
    if (const auto* dec = std::get_if<db::Decimal>(&v))
        return QString::fromStdString(f.FormatarDecimal(dec->ToString(), mascara));
    return TextoValor(v, tipo);
}

}  // namespace

// Red sits in the lowest byte: 15134703 is 0xE6EFEF, which gives red 239, green 239 and blue 230.
QColor CorWindows(unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

CoresGrade CoresLocaliza() { return {QColor(239, 239, 230), QColor(247, 247, 239), QColor(169, 211, 211)}; }

// These unpack to the same three colours as CoresLocaliza.
CoresGrade CoresConfiguracao() { return {CorWindows(15134703), CorWindows(15726583), CorWindows(13882281)}; }

// The type the value holds picks the format; `tipo` matters only for a double, where a Float field
// gets two decimals. A value matching none of the tests, such as a null, gives an empty text.
QString TextoValor(const db::Value& v, db::FieldType tipo) {
    if (const auto* s = std::get_if<std::string>(&v)) return QString::fromStdString(*s);
    if (const auto* i = std::get_if<int64_t>(&v)) return QString::number(*i);
    if (const auto* d = std::get_if<double>(&v)) {
        if (tipo == db::FieldType::Float)
            return QString::fromStdString(os::FormatoNumero::Exibicao().Formatar(*d, "#,0.00;-#,0.00"));
        return QString::fromStdString(os::FormatoNumero::Exibicao().Geral(*d));
    }
    if (const auto* dec = std::get_if<db::Decimal>(&v))
        return QString::fromStdString(dec->Format(dec->Scale(), ',', '.'));
    if (const auto* dt = std::get_if<db::DateValue>(&v))
        return QString::fromStdString(dt->withTime ? db::FormatDateTimeBR(dt->serial) : db::FormatDateBR(dt->serial));
    if (const auto* b = std::get_if<bool>(&v)) return *b ? QStringLiteral("True") : QStringLiteral("False");
    return {};
}

ModeloDataset::ModeloDataset(QObject* parent) : QAbstractTableModel(parent) {}

ModeloDataset::ModeloDataset(db::Dataset& ds, std::vector<ColunaGrade> colunas, CoresGrade cores, QObject* parent)
    : QAbstractTableModel(parent), ds_(&ds), colunas_(std::move(colunas)), cores_(cores) {}

// The stripes and the display-format setting survive the change. With a null dataset the titles
// remain but there are no rows.
void ModeloDataset::Define(db::Dataset* ds, std::vector<ColunaGrade> colunas) {
    beginResetModel();
    ds_ = ds;
    colunas_ = std::move(colunas);
    endResetModel();
}

// Nothing in the class turns this mode off again, and a later Define keeps it.
void ModeloDataset::UsaFormatosDosCampos(std::string mascaraPadrao) {
    beginResetModel();
    formatosDosCampos_ = true;
    mascaraPadrao_ = std::move(mascaraPadrao);
    endResetModel();
}

// The field's own format wins over the default mask. With only a default mask, an integer 1500
// stays "1500" while a double 1500 goes through the mask.
QString ModeloDataset::Texto(const db::Value& v, const db::Field& f) const {
    if (!formatosDosCampos_) return TextoValor(v, f.Type());
    const std::string& formato = f.DisplayFormat();
    // A whole number keeps its plain text unless its field has a format of its own.
    if (formato.empty() && std::holds_alternative<int64_t>(v)) return TextoValor(v, f.Type());
    return TextoComMascara(v, f.Type(), formato.empty() ? mascaraPadrao_ : formato);
}

int ModeloDataset::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell, and cells of a table have no children. The open check comes
    // before RecordCount, so a closed dataset shows as an empty grid.
    if (parent.isValid() || !ds_ || !ds_->IsOpen()) return 0;
    return ds_->RecordCount();
}

int ModeloDataset::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloDataset::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !ds_ || !ds_->IsOpen()) return {};
    const ColunaGrade& c = Coluna(index.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // A column naming a field the dataset lacks is left blank instead of raising an error
        // while the view paints.
        const db::Field* f = ds_->FindField(c.campo);
        if (!f) return {};
        // Model rows count from 0 and records from 1, so row 0 reads record 1.
        return Texto(ds_->ValueAt(index.row() + 1, c.campo), *f);
    }
    if (!cores_) return {};
    // Stripes follow the record number: row 0 is record 1 and takes `impar`, row 1 takes `par`.
    if (role == Qt::BackgroundRole) return (index.row() + 1) % 2 == 1 ? cores_->impar : cores_->par;
    if (role == Qt::ForegroundRole) return QColor(Qt::black);
    return {};
}

QVariant ModeloDataset::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return Coluna(section).titulo;
    return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags ModeloDataset::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && Coluna(index.column()).editavel) f |= Qt::ItemIsEditable;
    return f;
}

// Moves the dataset's cursor to the edited row and leaves it there. Blank input, after trimming,
// clears the field instead of storing an empty string.
bool ModeloDataset::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !ds_ || !Coluna(index.column()).editavel) return false;
    db::Dataset& ds = *ds_;
    try {
        ds.SetRecNo(index.row() + 1);
        ds.Edit();
        db::Field& f = ds.FieldByName(Coluna(index.column()).campo);
        const QString t = value.toString().trimmed();
        if (t.isEmpty()) f.Clear();
        else f.SetString(t.toStdString());
        ds.Post();
    } catch (const std::exception& e) {
        // The exception may come from SetRecNo or Edit, before any edit has begun, so Cancel runs
        // only when one is pending.
        if (ds.State() == db::DatasetState::Edit || ds.State() == db::DatasetState::Insert) ds.Cancel();
        if (erroGravacao) erroGravacao(e.what());
        return false;
    }
    // Only this cell is announced as changed; if posting alters other cells, the views need
    // Recarrega to show them.
    emit dataChanged(index, index);
    if (aposGravar) aposGravar(index.row());
    return true;
}

// The empty reset makes attached views drop their selection and ask for the row count and texts
// again.
void ModeloDataset::Recarrega() {
    beginResetModel();
    endResetModel();
}

void ModeloDataset::OrdenaPelaColuna(int coluna) {
    if (!ordenaPor || coluna < 0 || coluna >= columnCount()) return;
    // A refused sort skips the reload, so the view keeps its current row.
    if (ordenaPor(Coluna(coluna).campo)) Recarrega();
}

void LigaGrade(QTableView& grade, ModeloDataset& modelo, bool linhaInteira) {
    grade.setModel(&modelo);
    if (linhaInteira) grade.setSelectionBehavior(QAbstractItemView::SelectRows);
    grade.setSelectionMode(QAbstractItemView::SingleSelection);
    grade.verticalHeader()->hide();
    QPalette p = grade.palette();
    if (modelo.Cores()) p.setColor(QPalette::Highlight, modelo.Cores()->selecao);
    p.setColor(QPalette::HighlightedText, Qt::black);
    grade.setPalette(p);
    for (int i = 0; i < modelo.columnCount(); ++i)
        if (modelo.Coluna(i).largura > 0) grade.setColumnWidth(i, modelo.Coluna(i).largura);
    // setModel must come first, since it creates the selection model connected here; a later
    // setModel on the view would leave this connection behind. The lambda holds the model by
    // reference, so the model must outlive its use by the view.
    QObject::connect(grade.selectionModel(), &QItemSelectionModel::currentChanged, &grade,
                     [&modelo](const QModelIndex& atual, const QModelIndex&) {
                         // A reset can leave no current row, and Dataset() dereferences the
                         // pointer, so both are checked first.
                         if (atual.isValid() && modelo.TemDataset() && modelo.Dataset().IsOpen())
                             modelo.Dataset().SetRecNo(atual.row() + 1);
                     });
    // Checked once, here: `ordenaPor` must be set before this call for title clicks to sort.
    if (modelo.ordenaPor) {
        grade.horizontalHeader()->setSectionsClickable(true);
        QObject::connect(grade.horizontalHeader(), &QHeaderView::sectionClicked, &grade,
                         [&modelo](int coluna) { modelo.OrdenaPelaColuna(coluna); });
    }
}

}  // namespace qvor::ui
