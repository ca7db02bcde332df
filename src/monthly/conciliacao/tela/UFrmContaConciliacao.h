#pragma once
// TFrmContaConciliacao: the modal window in which the user chooses the bank accounts of the month's
// bank-reconciliation document and releases accounts already sent. The window holds layout, colours and
// wiring only; every operation is a call into its own TdmContaConciliacao.
//
//   monthly::AbreContaConciliacao(dm, mensais.ENTIDADE, "03", this);   // the monthly screen's button
#include <QDialog>

#include <memory>
#include <string>

#include "monthly/conciliacao/uDmContaConciliacao.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QToolButton;
class QWidget;

namespace qvor::datamodules {
class TDM;
}
namespace qvor::ui {
class ModeloDataset;
}

namespace qvor::monthly {

class TFrmContaConciliacao : public QDialog {
public:
    explicit TFrmContaConciliacao(datamodules::TDM& dm, QWidget* parent = nullptr);
    ~TFrmContaConciliacao() override;

    std::string ENTIDADE;  // set by the caller before the window is shown
    std::string MES;       // "01" to "12"

    TdmContaConciliacao& dmConc() { return *dmConc_; }

    // The events, callable from tests.
    void FormShow();
    void abre_cds();
    void BtnIncluirTodosClick();
    void BtnIncluirSelecionadoClick();
    void BtnRemoverSelecionadoClick();
    void BtnRemoverTodosClick();
    void DesbloquearSelecionada();  // popup item 1
    void DesbloquearTodas();        // popup item 2

    QLabel* lblref = nullptr;
    QCheckBox* ckmovimento = nullptr;
    QLineEdit *EdConta = nullptr, *EdContac = nullptr, *EdDescricao = nullptr;
    QTableView* gridpesquisa = nullptr;
    QToolButton *BtnIncluirTodos = nullptr, *BtnIncluirSelecionado = nullptr, *BtnRemoverSelecionado = nullptr,
                *BtnRemoverTodos = nullptr;
    QLabel *lblBancoSel = nullptr, *lblAgenciaSel = nullptr, *lblContacSel = nullptr;
    QWidget* pnContaSel = nullptr;
    QLabel *lblAgenciaTceSel = nullptr, *lblDvAgenciaSel = nullptr, *lblContaTceSel = nullptr, *lblDvContaSel = nullptr;
    QLineEdit *edcontasit = nullptr, *edcontacsit = nullptr, *eddescricaosit = nullptr;
    QTableView* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QLabel *lblBancoSit = nullptr, *lblAgenciaSit = nullptr, *lblContacSit = nullptr;
    QWidget* pnContaSit = nullptr;
    QLabel *lblAgenciaTceSit = nullptr, *lblDvAgenciaSit = nullptr, *lblContaTceSit = nullptr, *lblDvContaSit = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Runs an operation; both grids follow their reloaded lists; an error is shown.
    template <class F>
    void Opera(F&& f);
    // Releases the locked accounts whose keys `chaves(list)` gives, each in turn; the list is reloaded after.
    template <class Chaves>
    void Desbloqueia(Chaves chaves);
    void Atualiza();
    void MostraLinha(bool selecao);

    std::unique_ptr<TdmContaConciliacao> dmConc_;
    std::unique_ptr<ui::ModeloDataset> modeloConta_, modeloSit_;
    bool mostrado_ = false;
};

// Creates the window for the entity and month, shows it modally and frees it.
void AbreContaConciliacao(datamodules::TDM& dm, const std::string& entidade, const std::string& mes,
                          QWidget* parent = nullptr);

}  // namespace qvor::monthly
