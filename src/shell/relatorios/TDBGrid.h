// A data grid: a QTableView over a dataset of the data layer, with the column collection the grid
// functions work on (field, title, width in pixels, visibility, in display order). Its model shows the
// visible columns, numbers with their field's display format.
#pragma once

#include <QTableView>

#include <string>
#include <vector>

#include "platform/ui/ModeloDataset.h"

class QMenu;

namespace qvor::shell::relatorios {

struct ColunaGrid {
    std::string campo;
    std::string titulo;
    int largura = 64;      // pixels
    bool visivel = true;
    bool operator==(const ColunaGrid&) const = default;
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
    // Index in the column collection of a visible column (-1 when out of range).
    int ColunaDaVisivel(int visivel) const;

    db::Dataset* ds_ = nullptr;
    std::vector<ColunaGrid> colunas_;
    ui::ModeloDataset modelo_;
    int selecionada_ = -1;
};

}  // namespace qvor::shell::relatorios
