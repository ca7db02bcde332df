// TFrmFundoInvestTipoNovo: the reclassification of the funds that have an old classification and no
// current one: each row gets a code of the fund-classification list through the type picker (F2).
#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

#include "pension/UdmLocFundoInvest.h"

class QPushButton;
class QTableView;

namespace qvor::ui {
class ModeloDataset;
}

namespace qvor::pension {

class TFrmFundoInvestTipoNovo : public QDialog {
public:
    explicit TFrmFundoInvestTipoNovo(datamodules::TDM& dm, QWidget* parent = nullptr);
    ~TFrmFundoInvestTipoNovo() override;

    TDadosFundoInvestTipoNovo& Dados() { return dados_; }
    QTableView* Grade = nullptr;
    QPushButton *BtnOk = nullptr, *BtnCancel = nullptr;
    // The picker's choice (tests replace it); empty: the picker window.
    std::function<std::optional<int>()> escolheCodigo;

    void FormShow();
    void F2();
    void BtnOkClick();
    void BtnCancelClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    datamodules::TDM& dm_;
    TDadosFundoInvestTipoNovo dados_;
    std::unique_ptr<ui::ModeloDataset> modelo_;
};

}  // namespace qvor::pension
