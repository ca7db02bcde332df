#include "shell/relatorios/TDBGrid.h"

#include "platform/db/Dataset.h"
#include "platform/os/FormatoNumero.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace qvor::shell::relatorios {

namespace {

// A value as the grid shows it; numbers with the field's display format when it has one.
QString TextoValor(const db::Value& v, const std::string& formato) {
    struct Visita {
        const std::string& formato;
        QString operator()(std::monostate) const { return {}; }
        QString operator()(bool b) const { return b ? "True" : "False"; }
        QString operator()(int64_t i) const {
            if (!formato.empty())
                return QString::fromStdString(os::FormatoNumero::Exibicao().Formatar(static_cast<double>(i), formato));
            return QString::number(i);
        }
        QString operator()(double d) const {
            return QString::fromStdString(os::FormatoNumero::Exibicao().Formatar(d, Mascara()));
        }
        QString operator()(const db::Decimal& d) const {
            return QString::fromStdString(os::FormatoNumero::Exibicao().FormatarDecimal(d.ToString(), Mascara()));
        }
        std::string Mascara() const { return formato.empty() ? std::string("#,0.00") : formato; }
        QString operator()(const std::string& s) const { return QString::fromStdString(s); }
        QString operator()(const db::DateValue& d) const {
            return QString::fromStdString(d.withTime ? db::FormatDateTimeBR(d.serial) : db::FormatDateBR(d.serial));
        }
    };
    return std::visit(Visita{formato}, v);
}

}  // namespace

void TModeloDataset::Define(db::Dataset* ds, const std::vector<ColunaGrid>* colunas) {
    beginResetModel();
    ds_ = ds;
    colunas_ = colunas;
    endResetModel();
}

void TModeloDataset::Recarrega() {
    beginResetModel();
    endResetModel();
}

int TModeloDataset::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !ds_ || !ds_->IsOpen()) return 0;
    return ds_->RecordCount();
}

int TModeloDataset::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !colunas_) return 0;
    int n = 0;
    for (const ColunaGrid& c : *colunas_) n += c.visivel ? 1 : 0;
    return n;
}

int TModeloDataset::ColunaDaVisivel(int visivel) const {
    if (!colunas_) return -1;
    int n = -1;
    for (int i = 0; i < static_cast<int>(colunas_->size()); ++i)
        if ((*colunas_)[i].visivel && ++n == visivel) return i;
    return -1;
}

QVariant TModeloDataset::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || !ds_) return {};
    int c = ColunaDaVisivel(index.column());
    if (c < 0) return {};
    const std::string& campo = (*colunas_)[c].campo;
    const db::Field* f = ds_->FindField(campo);
    if (!f) return {};
    return TextoValor(ds_->ValueAt(index.row() + 1, campo), f->DisplayFormat());
}

QVariant TModeloDataset::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole || o != Qt::Horizontal) return QAbstractTableModel::headerData(section, o, role);
    int c = ColunaDaVisivel(section);
    return c < 0 ? QVariant() : QString::fromStdString((*colunas_)[c].titulo);
}

TDBGrid::TDBGrid(const QString& nome, QWidget* parent) : QTableView(parent), modelo_(this) {
    setObjectName(nome);
    setModel(&modelo_);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
        if (!atual.isValid()) return;
        selecionada_ = modelo_.ColunaDaVisivel(atual.column());
        if (ds_ && ds_->IsOpen() && ds_->State() == db::DatasetState::Browse && atual.row() + 1 != ds_->RecNo())
            ds_->SetRecNo(atual.row() + 1);
    });
}

void TDBGrid::DefineDataset(db::Dataset* ds) {
    ds_ = ds;
    modelo_.Define(ds_, &colunas_);
    Atualiza();
}

void TDBGrid::DefineColunas(std::vector<ColunaGrid> colunas) {
    colunas_ = std::move(colunas);
    Atualiza();
}

void TDBGrid::Atualiza() {
    modelo_.Define(ds_, &colunas_);
    int v = 0;
    for (const ColunaGrid& c : colunas_)
        if (c.visivel) setColumnWidth(v++, c.largura);
}

int TDBGrid::ColunaSelecionada() const {
    if (selecionada_ >= 0 && selecionada_ < static_cast<int>(colunas_.size())) return selecionada_;
    return -1;
}

void TDBGrid::SelecionaColuna(int indiceColecao) { selecionada_ = indiceColecao; }

}  // namespace qvor::shell::relatorios
