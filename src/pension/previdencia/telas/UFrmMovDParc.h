#pragma once
// The four-monthly movements of the entity's instalment agreements: opening balance (carried forward from
// the previous period or the previous year), predicted and received amounts, final balance, the note
// and the numbers of the instalments paid in the period.
#include "pension/previdencia/telas/UTelaPrevidencia.h"

namespace qvor::pension {

class TFrmMovDParc : public TTelaPrevidencia {
public:
    explicit TFrmMovDParc(datamodules::TDM& dm, QWidget* parent = nullptr);

    void Incluir() override;
    void Alterar() override;
    void Excluir() override;
    void Confirmar() override;
    void Cancelar() override;
    void InserirParcela();
    void ExcluirParcela();
    // The value edits' states: with a period and an agreement, the opening balance is looked up and its
    // two fields stay editable only where the user types it.
    void HabilitaCamposMovimento(bool AAltera);

    QComboBox* CbPeriodo() const { return cbPeriodo_; }
    QComboBox* CbParcelamento() const { return cbParc_; }
    QLineEdit* EdParcela() const { return edParcela_; }
    QPushButton* BtnAddParcela() const { return btnAdd_; }
    QPushButton* BtnDelParcela() const { return btnDel_; }
    QTableView* GradeMovimentos() const { return grade_; }
    QTableView* GradeParcelas() const { return gradeParcelas_; }

protected:
    void AbreLista() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Atualiza();
    void CarregaParcelamentos();
    QComboBox* cbPeriodo_ = nullptr;
    QComboBox* cbParc_ = nullptr;
    QLineEdit* edParcela_ = nullptr;
    QPushButton* btnAdd_ = nullptr;
    QPushButton* btnDel_ = nullptr;
    QTableView* grade_ = nullptr;
    QTableView* gradeParcelas_ = nullptr;
    ui::ModeloDataset* modelo_ = nullptr;
    ui::ModeloDataset* modeloParcelas_ = nullptr;
    std::vector<QWidget*> valores_;
};

}  // namespace qvor::pension
