/*
 * Shows a dataset in a table view whose model gets only the visible columns, while the collection
 * keeps them all. Atualiza hands the model its columns and then sets the widths; code that edits
 * Colunas() in place must call it afterwards. The current cell drives both the selected column and
 * the dataset's record.
 */
#include "shell/relatorios/TDBGrid.h"

#include "platform/db/Dataset.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace qvor::shell::relatorios {

// With visibility yes, no, yes, visible column 1 is collection index 2; hidden columns do not
// advance the count.
int TDBGrid::ColunaDaVisivel(int visivel) const {
    int n = -1;
    for (int i = 0; i < static_cast<int>(colunas_.size()); ++i)
        if (colunas_[i].visivel && ++n == visivel) return i;
    return -1;
}

TDBGrid::TDBGrid(const QString& nome, QWidget* parent) : QTableView(parent), modelo_(this) {
    setObjectName(nome);
    modelo_.UsaFormatosDosCampos("#,0.00");   // numbers without a format of their own: two decimals
    setModel(&modelo_);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
        if (!atual.isValid()) return;
        selecionada_ = ColunaDaVisivel(atual.column());
        // Rows count from 0, records from 1. Only a dataset in Browse state is moved, so selecting
        // a cell does not leave a record being edited.
        if (ds_ && ds_->IsOpen() && ds_->State() == db::DatasetState::Browse && atual.row() + 1 != ds_->RecNo())
            ds_->SetRecNo(atual.row() + 1);
    });
}

void TDBGrid::DefineDataset(db::Dataset* ds) {
    ds_ = ds;
    Atualiza();
}

void TDBGrid::DefineColunas(std::vector<ColunaGrid> colunas) {
    colunas_ = std::move(colunas);
    Atualiza();
}

void TDBGrid::Atualiza() {
    std::vector<ui::ColunaGrade> visiveis;
    for (const ColunaGrid& c : colunas_)
        if (c.visivel) visiveis.push_back({c.campo, QString::fromStdString(c.titulo), c.largura});
    modelo_.Define(ds_, std::move(visiveis));
    int v = 0;
    for (const ColunaGrid& c : colunas_)
        if (c.visivel) setColumnWidth(v++, c.largura);
}

int TDBGrid::ColunaSelecionada() const {
    // The collection may have shrunk since the selection, so the index is checked at each read.
    if (selecionada_ >= 0 && selecionada_ < static_cast<int>(colunas_.size())) return selecionada_;
    return -1;
}

void TDBGrid::SelecionaColuna(int indiceColecao) { selecionada_ = indiceColecao; }

}  // namespace qvor::shell::relatorios
