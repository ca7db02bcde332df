#pragma once
// TFrmZmvCad: the picker of the re-send marking, every row of one ZMV_CAD_ table with a search by column;
// "Confirmar" closes it with the OK result, and the caller reads the current row. Its data module is
// TdmZmvCad.
#include <QDialog>

#include <memory>

#include "import/URelacionaReenvioDados.h"
#include "platform/ui/ModeloDataset.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace qvor::importacao {

// The cell colours of both marking grids: odd records, even records, the selected cell; the font black.
ui::CoresGrade CoresMarcacaoReenvio();

class TFrmZmvCad : public QDialog {
public:
    explicit TFrmZmvCad(datamodules::TDM& dm, QWidget* parent = nullptr);
    ~TFrmZmvCad() override;

    TdmZmvCad& Dados() { return dados_; }
    // RzCampo gets the data module's columns; the grid shows cdsPesquisa.
    void CarregaCampos();
    void Mostra();

    void RzBitBtn3Click();  // "Localizar"
    void RzBitBtn1Click();  // "Confirmar"
    void BitBtn2Click();    // "Fechar"

    QComboBox* RzCampo = nullptr;
    QLineEdit* Edit1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* RzBitBtn3 = nullptr;
    QPushButton* RzBitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    ui::ModeloDataset& Modelo() { return *modelo_; }

private:
    TdmZmvCad dados_;
    std::unique_ptr<ui::ModeloDataset> modelo_;
};

// The grid of a marking screen shows all columns of its query again.
void MostraLinhas(QTableView& grade, ui::ModeloDataset& modelo, db::Query& q);

}  // namespace qvor::importacao
