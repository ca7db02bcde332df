#pragma once
// The table model of every grid over a dataset's visible rows (db::Query, db::MemTable): the lookup,
// configuration and report-printing grids. Text per column (the field's display format when the grid
// asks for it), striped row colours, read-only or editable columns written back through Edit/Post,
// sorting by a column's title, and the dataset's cursor following the view's current row.
#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Dataset.h"

namespace qvor::ui {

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
    // A grid whose dataset and columns come later (Define); no stripes.
    explicit ModeloDataset(QObject* parent = nullptr);
    ModeloDataset(db::Dataset& dataset, std::vector<ColunaGrade> colunas, CoresGrade cores, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Another dataset (or none) and other columns; the view is reset.
    void Define(db::Dataset* dataset, std::vector<ColunaGrade> colunas);
    // Numbers shown with their field's display format, and with `mascaraPadrao` where the field has none
    // (the report-printing grids); by default values are shown as the lookups show them (TextoValor).
    void UsaFormatosDosCampos(std::string mascaraPadrao);
    // After the dataset was reopened, filtered or re-sorted.
    void Recarrega();
    bool TemDataset() const { return ds_ != nullptr; }
    db::Dataset& Dataset() { return *ds_; }
    const ColunaGrade& Coluna(int i) const { return colunas_.at(static_cast<size_t>(i)); }
    // The stripes; none for a grid built without them.
    const std::optional<CoresGrade>& Cores() const { return cores_; }

    // Sorting by a column's title: `ordenaPor` puts the dataset in the order of the field (a new index,
    // a new ORDER BY) and answers whether it did; OrdenaPelaColuna calls it with the column's field and
    // then shows the rows again.
    std::function<bool(const std::string& campo)> ordenaPor;
    void OrdenaPelaColuna(int coluna);

    // Called after a cell edit was posted (a save error is the callback's to show).
    std::function<void(int linha)> aposGravar;
    // Called when a posted edit failed (the row's error text).
    std::function<void(const std::string& erro)> erroGravacao;

private:
    QString Texto(const db::Value& v, const db::Field& f) const;

    db::Dataset* ds_ = nullptr;
    std::vector<ColunaGrade> colunas_;
    std::optional<CoresGrade> cores_;
    bool formatosDosCampos_ = false;
    std::string mascaraPadrao_;
};

// Binds a view to a model: selection of whole rows, the dataset's cursor following the current row,
// the selection colour, the column widths, and sorting by a title click when the model sorts.
void LigaGrade(QTableView& grade, ModeloDataset& modelo, bool linhaInteira = true);

// The text of a field value as the lookups show it ("#,0.00;-#,0.00" for floating values).
QString TextoValor(const db::Value& v, db::FieldType tipo);

}  // namespace qvor::ui
