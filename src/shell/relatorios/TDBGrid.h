// A data grid: a QTableView over a dataset of the data layer, with the column collection the grid
// functions work on (field, title, width in pixels, visibility, in display order).
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include <string>
#include <vector>

namespace qvor::db {
class Dataset;
}

class QMenu;

namespace qvor::shell::relatorios {

struct ColunaGrid {
    std::string campo;
    std::string titulo;
    int largura = 64;      // pixels
    bool visivel = true;
    bool operator==(const ColunaGrid&) const = default;
};

// The visible columns of a grid over the visible rows of a dataset (read-only display).
class TModeloDataset : public QAbstractTableModel {
    Q_OBJECT
public:
    TModeloDataset(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void Define(db::Dataset* ds, const std::vector<ColunaGrid>* colunas);
    void Recarrega();
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    // Index in the column collection of a visible column (-1 when out of range).
    int ColunaDaVisivel(int visivel) const;

private:
    db::Dataset* ds_ = nullptr;
    const std::vector<ColunaGrid>* colunas_ = nullptr;
};

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(const QString& nome, QWidget* parent = nullptr);

    void DefineDataset(db::Dataset* ds);
    db::Dataset* Dataset() const { return ds_; }
    std::vector<ColunaGrid>& Colunas() { return colunas_; }
    const std::vector<ColunaGrid>& Colunas() const { return colunas_; }
    void DefineColunas(std::vector<ColunaGrid> colunas);
    // Redraws after a change of columns or rows (widths taken from the collection).
    void Atualiza();
    // The selected column: its index in the collection (-1 none); settable for callers and tests.
    int ColunaSelecionada() const;
    void SelecionaColuna(int indiceColecao);

    int tag = 0;
    QMenu* popupMenu = nullptr;   // owned by the form

private:
    db::Dataset* ds_ = nullptr;
    std::vector<ColunaGrid> colunas_;
    TModeloDataset modelo_;
    int selecionada_ = -1;
};

}  // namespace qvor::shell::relatorios
