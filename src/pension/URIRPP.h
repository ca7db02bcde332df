// TFrmRIRPP: the fund movement register ("MOVIMENTAÇÕES DO FUNDO DE INVESTIMENTO") over TdmCadUrirpp, and
// TFrmImpRIRPP, its print dialog over TDM_ImpRIRPP. The openers create them, show them modally and free them.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

#include "pension/UdmCadUrirpp.h"
#include "pension/UdmImpRIRPP.h"
#include "pension/VinculoCampos.h"
#include "shell/forms/UFormBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace qvor::ui {
class ModeloDataset;
}

namespace qvor::pension {

class TFrmRIRPP : public shell::TFormBase {
public:
    explicit TFrmRIRPP(datamodules::TDM& dm, QWidget* parent = nullptr);
    ~TFrmRIRPP() override;

    TdmCadUrirpp& Dados() { return *dm_; }

    // The buttons' handlers, named as on the fund register's screen; each screen does its own work in them.
    void FormShow();
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnOkClick();
    void BtnCancelClick();
    void BtnExcluirClick();
    void BtnLocalizarClick();
    void BtnImprimirClick();
    void BtnCadFundoClick();
    void BtnFundoClick();

    QTableView* GridLista = nullptr;
    QLabel* lblnomefundo = nullptr;
    QComboBox *EdMes = nullptr, *EdOutrosValores = nullptr;
    QLineEdit *EdFundo = nullptr, *EdPercInvestido = nullptr, *EdResgate = nullptr, *EdReinvestimento = nullptr,
              *EdRendimento = nullptr, *EdSaldo = nullptr, *EdNumeroApr = nullptr, *EdValorRisco = nullptr,
              *EdVolatilidade = nullptr, *EdFatoRelevante = nullptr, *EdProvisionamento = nullptr, *EdQtdCotas = nullptr,
              *EdValorCota = nullptr, *EdQtdCotistas = nullptr, *EdPatrimonio = nullptr, *EdObservacao = nullptr,
              *EdDescrOutros = nullptr, *EdValorOutros = nullptr;
    QPushButton *BtnCadFundo = nullptr, *BtnFundo = nullptr;
    // Opens another pension screen modally (the fund register, the reclassification); tests replace it.
    std::function<void(const char* classe)> abreTela;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Mostra();
    void AtualizaGrade();
    bool Editando() const { return editando_; }
    bool SaiControle(QWidget* w);
    QWidget* ControleDoErro(int id);

    std::unique_ptr<TdmCadUrirpp> dm_;
    std::unique_ptr<ui::ModeloDataset> modelo_;
    TVinculoCampos vinc_;
    datamodules::TDM& tdm_;
    bool editando_ = false, mostrando_ = false;
    std::vector<QWidget*> ordem_;
};

class TFrmImpRIRPP : public QDialog {
public:
    explicit TFrmImpRIRPP(datamodules::TDM& dm, QWidget* parent = nullptr);
    ~TFrmImpRIRPP() override;

    TDM_ImpRIRPP& Dados() { return *dm_; }
    QComboBox* EdMes = nullptr;
    QPushButton *BtnImprimir = nullptr, *BtnLayout = nullptr, *BtnSair = nullptr;

private:
    std::unique_ptr<TDM_ImpRIRPP> dm_;
};

}  // namespace qvor::pension
