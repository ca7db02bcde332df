#pragma once
// The register of the entity's instalment agreements with the pension fund: number, dates, instalments,
// total of a new agreement and the four-month period of sending; the copy of the previous year's ones.
#include "pension/previdencia/telas/UTelaPrevidencia.h"

namespace qvor::pension {

class TFrmCadDParc : public TTelaPrevidencia {
public:
    explicit TFrmCadDParc(datamodules::TDM& dm, QWidget* parent = nullptr);

    void Incluir() override;
    void Alterar() override;
    void Excluir() override;
    void Confirmar() override;
    void Cancelar() override;
    void ImportaAnoAnterior();

    QComboBox* CbPeriodo() const { return cbPeriodo_; }
    QPushButton* BtnImportar() const { return btnImportar_; }
    QTableView* GradeParcelamentos() const { return grade_; }

protected:
    void AbreLista() override;

private:
    void Atualiza();
    QComboBox* cbPeriodo_ = nullptr;
    QPushButton* btnImportar_ = nullptr;
    QTableView* grade_ = nullptr;
    ui::ModeloDataset* modelo_ = nullptr;
};

}  // namespace qvor::pension
