// TFrmCadFundoInvCertif: the Pró-Gestão level of an entity ("Nível Pró-Gestão") over TDMCadFundoInvCert:
// choosing the entity, then editing its certificate row. The opener creates it, shows it modally and frees it.
#pragma once

#include <memory>

#include "pension/UdmCadFundoInvCert.h"
#include "pension/VinculoCampos.h"
#include "shell/forms/UFormBase.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace qvor::pension {

class TFrmCadFundoInvCertif : public shell::TFormBase {
public:
    explicit TFrmCadFundoInvCertif(datamodules::TDM& dm, QWidget* parent = nullptr);
    ~TFrmCadFundoInvCertif() override;

    TDMCadFundoInvCert& Dados() { return *FDmCertif; }

    void FormShow();
    // Leaving the entity edit; true when the entity's row was loaded.
    bool EdtEntidadeExit();
    void EdtPossuiCertExit();
    void BtnEntidadeClick();
    void BtnOkClick();
    void btnCancelClick();

    QLineEdit *EdtEntidade = nullptr, *EdtVigenI = nullptr, *EdtVigenF = nullptr;
    QLabel* lblNomeEntidade = nullptr;
    QComboBox *EdtNivel = nullptr, *EdtPossuiCert = nullptr;
    QPushButton* BtnEntidade = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void HabilitaEntidade(bool habilita);
    void EstadoInicial();

    std::unique_ptr<TDMCadFundoInvCert> FDmCertif;
    TVinculoCampos vinc_;
    datamodules::TDM& tdm_;
    bool editando_ = false;
};

}  // namespace qvor::pension
