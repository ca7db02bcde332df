#pragma once
// The pension-revenue statement (DRPA) of the entity, month by month: the eight revenue lines, predicted
// and collected, the note for the court, and the import of five lines from the month's budget data.
#include "pension/previdencia/telas/UTelaPrevidencia.h"

namespace qvor::pension {

class TFrmCadDRPA : public TTelaPrevidencia {
public:
    explicit TFrmCadDRPA(datamodules::TDM& dm, QWidget* parent = nullptr);

    void Incluir() override;
    void Alterar() override;
    void Excluir() override;
    void Confirmar() override;
    void Cancelar() override;
    void Importar();

    QComboBox* CbMes() const { return cbMes_; }
    QPushButton* BtnImportar() const { return btnImportar_; }
    QTableView* GradeDrpa() const { return grade_; }

protected:
    void AbreLista() override;

private:
    void Atualiza();
    QComboBox* cbMes_ = nullptr;
    QPushButton* btnImportar_ = nullptr;
    QTableView* grade_ = nullptr;
    ui::ModeloDataset* modelo_ = nullptr;
};

}  // namespace qvor::pension
