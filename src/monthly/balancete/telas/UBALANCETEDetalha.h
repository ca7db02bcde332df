#pragma once
// "Detalhar Conta no balancete": the accounts that can be detailed on the left, the chosen ones on the
// right, the buttons that move accounts between them and the filters above each list. The form holds the
// widgets; TDmBalanceteDetalha holds the lists and the moves.
#include "shell/forms/InterceptTForm.h"

#include "monthly/balancete/uDmBalanceteDetalha.h"
#include "platform/ui/ModeloDataset.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace qvor::monthly::balancete {

class TFrmBalanceteDetalha : public shell::TForm {
    Q_OBJECT
public:
    explicit TFrmBalanceteDetalha(datamodules::TDM& dm, QWidget* parent = nullptr);

    TDmBalanceteDetalha& Dados() { return dm_; }
    QTableView* DBGrid1 = nullptr;   // available
    QTableView* DBGrid2 = nullptr;   // chosen
    QLineEdit *EdConta1 = nullptr, *EdConta2 = nullptr, *EdNome1 = nullptr, *EdNome2 = nullptr;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
                *btncancel = nullptr;

    // FormShow: the lists filled (also called by showEvent the first time).
    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Move(void (TDmBalanceteDetalha::*acao)());
    void MoveTodas(bool (TDmBalanceteDetalha::*acao)());
    void Recarrega();

    TDmBalanceteDetalha dm_;
    ui::ModeloDataset modelo1_, modelo2_;
    bool mostrado_ = false;
};

}  // namespace qvor::monthly::balancete
