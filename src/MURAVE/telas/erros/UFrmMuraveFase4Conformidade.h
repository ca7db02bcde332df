#pragma once
// The conformity findings of the records marked on the selection screen: one row per finding (document
// kind, code, origin, problem) over the dataset the pre-check filled, the selected row's problem and how
// to correct it below, and the way to unmark the inconsistent records.
#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPlainTextEdit;
class QTableView;

namespace qvor::db {
class Dataset;
}
namespace qvor::ui {
class ModeloDataset;
}

namespace qvor::murave::telas {

class TFrmMuraveFase4Conformidade : public QDialog {
    Q_OBJECT
public:
    // `desmarcar` unmarks the inconsistent records (the selection module's); empty: nothing to unmark.
    TFrmMuraveFase4Conformidade(db::Dataset& achados, const std::string& resumo, std::function<void()> desmarcar,
                                QWidget* parent = nullptr);
    ~TFrmMuraveFase4Conformidade() override;

    // Creates the dialog over the dataset, shows it modally and frees it.
    static void Mostrar(db::Dataset& achados, const std::string& resumo, std::function<void()> desmarcar,
                        QWidget* parent = nullptr);

    QTableView* Grade() const { return grade_; }
    QLabel* Resumo() const { return resumo_; }
    QPlainTextEdit* Detalhe() const { return detalhe_; }
    void AtualizaDetalhe();

private:
    db::Dataset& achados_;
    std::function<void()> desmarcar_;
    std::unique_ptr<ui::ModeloDataset> modelo_;
    QTableView* grade_;
    QLabel* resumo_;
    QPlainTextEdit* detalhe_;
};

}  // namespace qvor::murave::telas
