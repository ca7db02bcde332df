#pragma once
// The investment-return statement (DREI) of the entity, quarter by quarter: the accumulated return, the
// last actuarial evaluation's date and target, the accumulated inflation and the note for the court.
#include "pension/previdencia/telas/UTelaPrevidencia.h"

namespace qvor::pension {

class TFrmCadDREI : public TTelaPrevidencia {
public:
    explicit TFrmCadDREI(datamodules::TDM& dm, QWidget* parent = nullptr);

    void Incluir() override;
    void Alterar() override;
    void Excluir() override;
    void Confirmar() override;
    void Cancelar() override;

    QComboBox* CbPeriodo() const { return cbPeriodo_; }
    QTableView* GradeDREI() const { return grade_; }

protected:
    void AbreLista() override;

private:
    void Atualiza();
    QComboBox* cbPeriodo_ = nullptr;
    QTableView* grade_ = nullptr;
    ui::ModeloDataset* modelo_ = nullptr;
};

}  // namespace qvor::pension
