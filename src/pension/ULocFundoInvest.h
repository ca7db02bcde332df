// The two fund look-ups: TFrmLocFundoInvest ("PESQUISA DE FUNDOS DE INVESTIMENTOS", the caller reads codfi)
// and TFrmLocFundoInvestMov ("PESQUISA MOVIMENTO DOS FUNDOS DE INVESTIMENTO", the caller reads codmov). One
// window, its search boxes and list chosen by the kind. The caller creates it, shows it modally and reads
// the current row of CdsLista when the result is OK.
#pragma once

#include <QDialog>

#include <memory>

#include "DataModules/UInterceptadores.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace qvor::datamodules {
class TDM;
}
namespace qvor::ui {
class ModeloDataset;
}

namespace qvor::pension {

class TFrmLocFundoBase : public QDialog {
public:
    TFrmLocFundoBase(datamodules::TDM& dm, bool movimento, QWidget* parent);
    ~TFrmLocFundoBase() override;

    datamodules::TQueryPrograma CdsLista;
    QLineEdit *EdEntidade = nullptr, *EdNome = nullptr, *EdCnpj = nullptr;
    QComboBox* EdMes = nullptr;
    QTableView* Grade = nullptr;
    QPushButton *BtnLocalizar = nullptr, *BtnOk = nullptr, *BtnCancel = nullptr, *BtnEntidade = nullptr;

    void FormShow();
    void BtnLocalizarClick();
    void BtnEntidadeClick();
    // The chosen row's number (codfi or codmov); empty when the list is empty.
    std::string Escolhido();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    datamodules::TDM& dm_;
    bool movimento_;
    std::unique_ptr<ui::ModeloDataset> modelo_;
};

class TFrmLocFundoInvest : public TFrmLocFundoBase {
public:
    explicit TFrmLocFundoInvest(datamodules::TDM& dm, QWidget* parent = nullptr) : TFrmLocFundoBase(dm, false, parent) {}
};

class TFrmLocFundoInvestMov : public TFrmLocFundoBase {
public:
    explicit TFrmLocFundoInvestMov(datamodules::TDM& dm, QWidget* parent = nullptr) : TFrmLocFundoBase(dm, true, parent) {}
};

}  // namespace qvor::pension
