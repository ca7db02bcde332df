#pragma once
// A table model over a dataset's visible rows (db::Query, db::MemTable), for the lookup and
// configuration grids: text per column, the striped row colours, editable columns written back
// through Edit/Post, and the dataset's cursor following the view's current row.
#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/Dataset.h"

namespace qvor::shell {

struct ColunaGrade {
    std::string campo;
    QString titulo;
    int largura = 0;        // 0: the view's default
    bool editavel = false;
};

struct CoresGrade {
    QColor impar, par, selecao;
};
// RGB (239,239,230) / (247,247,239) / (169,211,211): the lookups' stripes.
CoresGrade CoresLocaliza();
// Windows colours 15134703 / 15726583 / 13882281: the configuration grids' stripes.
CoresGrade CoresConfiguracao();
// A Windows colour value (0x00BBGGRR).
QColor CorWindows(unsigned valor);

class ModeloDataset : public QAbstractTableModel {
public:
    ModeloDataset(db::Dataset& dataset, std::vector<ColunaGrade> colunas, CoresGrade cores, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // After the dataset was reopened, filtered or re-sorted.
    void Recarrega();
    db::Dataset& Dataset() { return ds_; }
    const ColunaGrade& Coluna(int i) const { return colunas_.at(static_cast<size_t>(i)); }
    const CoresGrade& Cores() const { return cores_; }
    // Called after a cell edit was posted (a save error is the callback's to show).
    std::function<void(int linha)> aposGravar;
    // Called when a posted edit failed (the row's error text).
    std::function<void(const std::string& erro)> erroGravacao;

private:
    db::Dataset& ds_;
    std::vector<ColunaGrade> colunas_;
    CoresGrade cores_;
};

// Binds a view to a model: selection of whole rows, the dataset's cursor following the current row,
// the selection colour, and the column widths.
void LigaGrade(QTableView& grade, ModeloDataset& modelo, bool linhaInteira = true);

// The text of a field value as the grids show it ("#,0.00;-#,0.00" for floating values).
QString TextoValor(const db::Value& v, db::FieldType tipo);

}  // namespace qvor::shell
