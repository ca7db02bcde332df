// TFrmCadFundoInv: the investment-fund register screen ("CADASTRO DE FUNDOS DE INVESTIMENTO"): the list of
// the partition's funds, the fund's fields and the six provider tabs, over its data module TdmCadFundoInv.
// The opener creates it, shows it modally and frees it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "pension/UdmCadFundoInv.h"
#include "pension/VinculoCampos.h"
#include "shell/forms/UFormBase.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace qvor::ui {
class ModeloDataset;
}

namespace qvor::pension {

class TFrmCadFundoInv : public shell::TFormBase {
public:
    explicit TFrmCadFundoInv(datamodules::TDM& dm, QWidget* parent = nullptr);
    ~TFrmCadFundoInv() override;

    TdmCadFundoInv& Dados() { return *dmCad; }

    void FormShow();
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnOkClick();
    void BtnCancelClick();
    void BtnExcluirClick();
    void BtnLocalizarClick();
    void BtnImprimirClick();
    void BtnLayoutClick();
    void btnImportaClick();
    void btnEntidadeClick();

    QTableView* GridLista = nullptr;
    QComboBox *EdRendaFixa = nullptr, *EdRendaFixa_Ant = nullptr, *EdTipoPrazo = nullptr, *EdTipoEnvio = nullptr,
              *CBTipoIdentificacao = nullptr, *EdTipoDocGestor = nullptr;
    QGroupBox* edfundotipo = nullptr;
    QButtonGroup* grupoTipo = nullptr;
    QLabel* lblNome = nullptr;
    QLineEdit *EdCnpj = nullptr, *EdNome = nullptr, *EdLimite = nullptr, *EdPercInvestido = nullptr, *EdPercAutorizado = nullptr,
              *EdPatrimonio = nullptr, *EdQtdCotistas = nullptr, *EdPrazoResgate = nullptr, *EdPrazoResgDt = nullptr,
              *EdDtAplic = nullptr, *EdVlrAplic = nullptr, *EdQtdCotas = nullptr, *EdVlrCota = nullptr, *EdEmpresa = nullptr,
              *EdMesAno = nullptr, *EdObservacao = nullptr, *EdCodTce = nullptr, *EdMoeda = nullptr, *EdNrIdentificacao = nullptr,
              *EdBenchmark = nullptr, *EdClasse = nullptr, *EdSubclasse = nullptr;
    QTabWidget* PageControl = nullptr;
    // Per provider tab: name, document, patrimony (custodian, administrator, manager) and time edits.
    struct EditsPrestador {
        QLineEdit *nome = nullptr, *documento = nullptr, *patrimonio = nullptr, *tempo = nullptr;
    };
    EditsPrestador prest[6];
    QPushButton *BtnLayout = nullptr, *btnImporta = nullptr, *btnEntidade = nullptr;
    // The modal result of the fund look-up and its code, for tests that drive "Localizar" (empty: show it).
    std::function<std::optional<int64_t>()> escolheFundo;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void MontaTela();
    void Mostra();
    void Navega(QWidget* de, bool proximo);
    bool SaiControle(QWidget* w);
    void AjustaTipoFundo();
    void AjustaPrazo();
    void AtualizaGrade();
    bool Editando() const;

    std::unique_ptr<TdmCadFundoInv> dmCad;
    std::unique_ptr<ui::ModeloDataset> modelo_;
    TVinculoCampos vinc_;
    datamodules::TDM& tdm_;
    bool mostrando_ = false;
    std::vector<QWidget*> ordem_;   // the Enter/Down order of the controls
};

}  // namespace qvor::pension
