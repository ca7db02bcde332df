#pragma once
// "Definições de Assinaturas para os Relatórios": the entity (and, in RR, the unit) and its three signature
// positions. The form holds the widgets; TDmDefineAssina holds the record and the storage.
#include "shell/forms/InterceptTForm.h"

#include <array>

#include "monthly/balancete/uDmDefineAssina.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qvor::monthly::balancete {

class TFDefineAssina : public shell::TForm {
    Q_OBJECT
public:
    explicit TFDefineAssina(datamodules::TDM& dm, QWidget* parent = nullptr);

    TDmDefineAssina& Dados() { return dm_; }
    QComboBox* cboEmp = nullptr;
    QCheckBox* checkUnidade = nullptr;
    QWidget* panelUnidade = nullptr;
    QComboBox* cboUnidade = nullptr;
    struct TPainel {
        QGroupBox* painel = nullptr;
        QCheckBox* check = nullptr;
        QComboBox* tipo = nullptr;
        QLineEdit *nome = nullptr, *cargo = nullptr, *cpf = nullptr;
    };
    std::array<TPainel, 3> Paineis;   // ESQ, CEN, DIR
    QPushButton *btnConfirmar = nullptr, *btnFechar = nullptr;

    // FormShow: false when the show ended (the form then closes itself).
    bool FormShow();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Mostra();       // the record's positions into the widgets
    void LeTela();       // the widgets into the positions
    void MostraUnidade();

    TDmDefineAssina dm_;
    bool mostrado_ = false, atualizando_ = false;
};

}  // namespace qvor::monthly::balancete
