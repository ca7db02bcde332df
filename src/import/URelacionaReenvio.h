#pragma once
// TFrmRelacionaReenvio: the screen "Relaciona Registros para Reenvio": for a month and a register type the
// rows of its ZMV_CAD_ table marked for that month; "Remover" clears the current row's mark, "Adicionar" marks
// a row picked in TFrmZmvCad. Every event goes to its data module TdmRelacionaReenvio.
#include <QDialog>

#include <functional>
#include <memory>

#include "import/URelacionaReenvioDados.h"
#include "platform/ui/ModeloDataset.h"

class QComboBox;
class QPushButton;
class QTableView;

namespace qvor::importacao {

class TFrmZmvCad;

class TFrmRelacionaReenvio : public QDialog {
public:
    explicit TFrmRelacionaReenvio(datamodules::TDM& dm, QWidget* parent = nullptr);
    ~TFrmRelacionaReenvio() override;

    // The picker shown modally (tests answer here): its modal result.
    std::function<int(TFrmZmvCad& picker)> mostraPicker;

    void COMBOTIPOChange();
    void RzBitBtn3Click();  // "Adicionar"
    void RzBitBtn1Click();  // "Remover"
    void BitBtn2Click();    // "Fechar"

    TdmRelacionaReenvio& Dados() { return dados_; }
    ui::ModeloDataset& Modelo() { return *modelo_; }
    QComboBox* RzMes = nullptr;
    QComboBox* COMBOTIPO = nullptr;
    QTableView* wwDBGrid1 = nullptr;
    QPushButton* RzBitBtn3 = nullptr;
    QPushButton* RzBitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

private:
    void Atualiza();

    TdmRelacionaReenvio dados_;
    std::unique_ptr<ui::ModeloDataset> modelo_;
};

}  // namespace qvor::importacao
