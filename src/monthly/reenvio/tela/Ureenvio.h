#pragma once
// TfrmReenvio: the screen "Relacionar Cadastros para Reenvio", opened modally from the monthly screen. It
// holds the three choices (month, register type, status), the list of the marked records and the buttons;
// every event goes to its data module TdmReenvio. The lookups of the records come from `localiza`
// (TLocalizaRegistroTela on screen).
#include <QDialog>

#include <memory>

#include "monthly/reenvio/uDm_Reenvio.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace qvor::shell::relatorios {
class TDBGrid;
}

namespace qvor::monthly::reenvio {

class TfrmReenvio : public QDialog {
public:
    TfrmReenvio(datamodules::TDM& dm, ILocalizaRegistro& localiza, QWidget* parent = nullptr);
    ~TfrmReenvio() override;

    void RzMesChange();
    void COMBOTIPOChange();
    void BtnAdicionarClick();
    void BtnRemoverClick();
    void wwDBGrid1TitleClick(int coluna);

    TdmReenvio& Dados() { return *dm_; }
    QComboBox* RzMes() const { return rzMes_; }
    QComboBox* COMBOTIPO() const { return comboTipo_; }
    QComboBox* cbTipo() const { return cbTipo_; }
    QLabel* StatusBar() const { return status_; }
    shell::relatorios::TDBGrid* Grade() const { return grade_; }

private:
    void Atualiza();
    void MostraErro(const std::exception& e, int erro, bool adicionando);

    std::unique_ptr<TdmReenvio> dm_;
    ILocalizaRegistro& localiza_;
    QComboBox* rzMes_ = nullptr;
    QComboBox* comboTipo_ = nullptr;
    QComboBox* cbTipo_ = nullptr;
    QLabel* status_ = nullptr;
    shell::relatorios::TDBGrid* grade_ = nullptr;
};

}  // namespace qvor::monthly::reenvio
