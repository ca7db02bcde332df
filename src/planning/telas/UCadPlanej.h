// TFrmCadPlanej: the window "Acerto do Cadastro de Planejamento", which chooses the planning records that are
// sent to the court again. The user picks a register type; the grid lists its marked records and the status
// pane counts them. "&Adicionar" marks the record picked in the register's pick list (programs, actions,
// indicators, or the legislation register), or, with "Adicionar todos os Registros do Tipo de Cadastro"
// checked and confirmed, every record its list can show; "R&emover" clears the selected record's mark or
// every mark of the table. A database error is shown and the list is not re-read.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

#include "planning/UCadPlanejDados.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace qvor::ui {
class ModeloDataset;
}

namespace qvor::planning {

class TFrmCadPlanej : public QDialog {
public:
    explicit TFrmCadPlanej(datamodules::TDM& dm, QWidget* parent = nullptr);
    ~TFrmCadPlanej() override;

    void COMBOTIPOChange();
    void BtnAdicionarClick();
    void BtnRemoverClick();
    void cdsQueryAfterOpen();

    // Shows a pick window modally (tests drive the window here and return its result).
    std::function<int(QDialog&)> executaModal;

    TdmCadPlanej& Dados() { return dados_; }
    QComboBox* COMBOTIPO = nullptr;
    QLabel* lblStatus = nullptr;
    QComboBox* cbTipo = nullptr;
    QCheckBox* CkAdiciona = nullptr;
    QTableView* Grade = nullptr;
    QLabel* StatusBar = nullptr;
    QPushButton* BtnAdicionar = nullptr;
    QPushButton* BtnRemover = nullptr;
    QPushButton* BtnFechar = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TipoCadastroReenvio Tipo() const;
    void ReabreLista();
    bool Executa(const std::function<void()>& acao);  // false: a database error was shown

    datamodules::TDM& dm_;
    TdmCadPlanej dados_;
    std::unique_ptr<ui::ModeloDataset> modelo_;
};

}  // namespace qvor::planning
