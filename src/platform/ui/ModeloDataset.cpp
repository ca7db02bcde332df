#include "platform/ui/ModeloDataset.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include "platform/os/FormatoNumero.h"

namespace qvor::shell {

QColor CorWindows(unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

CoresGrade CoresLocaliza() { return {QColor(239, 239, 230), QColor(247, 247, 239), QColor(169, 211, 211)}; }

CoresGrade CoresConfiguracao() { return {CorWindows(15134703), CorWindows(15726583), CorWindows(13882281)}; }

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

ModeloDataset::ModeloDataset(db::Dataset& ds, std::vector<ColunaGrade> colunas, CoresGrade cores, QObject* parent)
    : QAbstractTableModel(parent), ds_(ds), colunas_(std::move(colunas)), cores_(cores) {}

int ModeloDataset::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !ds_.IsOpen()) return 0;
    return ds_.RecordCount();
}

int ModeloDataset::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloDataset::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !ds_.IsOpen()) return {};
    const ColunaGrade& c = Coluna(index.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        auto& ds = const_cast<db::Dataset&>(ds_);
        db::Field* f = ds.FindField(c.campo);
        if (!f) return {};
        return TextoValor(ds_.ValueAt(index.row() + 1, c.campo), f->Type());
    }
    if (role == Qt::BackgroundRole) return (index.row() + 1) % 2 == 1 ? cores_.impar : cores_.par;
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

bool ModeloDataset::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !Coluna(index.column()).editavel) return false;
    try {
        ds_.SetRecNo(index.row() + 1);
        ds_.Edit();
        db::Field& f = ds_.FieldByName(Coluna(index.column()).campo);
        const QString t = value.toString().trimmed();
        if (t.isEmpty()) f.Clear();
        else f.SetString(t.toStdString());
        ds_.Post();
    } catch (const std::exception& e) {
        if (ds_.State() == db::DatasetState::Edit || ds_.State() == db::DatasetState::Insert) ds_.Cancel();
        if (erroGravacao) erroGravacao(e.what());
        return false;
    }
    emit dataChanged(index, index);
    if (aposGravar) aposGravar(index.row());
    return true;
}

void ModeloDataset::Recarrega() {
    beginResetModel();
    endResetModel();
}

void LigaGrade(QTableView& grade, ModeloDataset& modelo, bool linhaInteira) {
    grade.setModel(&modelo);
    if (linhaInteira) grade.setSelectionBehavior(QAbstractItemView::SelectRows);
    grade.setSelectionMode(QAbstractItemView::SingleSelection);
    grade.verticalHeader()->hide();
    QPalette p = grade.palette();
    p.setColor(QPalette::Highlight, modelo.Cores().selecao);
    p.setColor(QPalette::HighlightedText, Qt::black);
    grade.setPalette(p);
    for (int i = 0; i < modelo.columnCount(); ++i)
        if (modelo.Coluna(i).largura > 0) grade.setColumnWidth(i, modelo.Coluna(i).largura);
    QObject::connect(grade.selectionModel(), &QItemSelectionModel::currentChanged, &grade,
                     [&modelo](const QModelIndex& atual, const QModelIndex&) {
                         if (atual.isValid() && modelo.Dataset().IsOpen()) modelo.Dataset().SetRecNo(atual.row() + 1);
                     });
}

}  // namespace qvor::shell
