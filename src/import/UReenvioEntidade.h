#pragma once
// TFrmReenvioEntidade: the screen "Reenvio dos Cadastros Contábeis das Entidades (Exceto Prefeitura)",
// opened modally by the monthly screen for the joint package. It takes the month and the entity, shows the
// run's log and bars and forwards every event to its data module TdmReenvioEntidade; it opens the import
// form in its registers-only mode and the re-send marking screen, both modal and owned by it. While a run is
// active its buttons do nothing and it cannot close.
#include <QDialog>

#include <functional>
#include <memory>
#include <string>

#include "import/UCarregaXMLEntidadeDados.h"
#include "import/UReenvioEntidadeDados.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace qvor::shell {
class TEvGauge;
}

namespace qvor::importacao {

class TFrmReenvioEntidade : public QDialog {
public:
    TFrmReenvioEntidade(datamodules::TDM& dm, TContextoReenvioEntidade contexto, QWidget* parent = nullptr);
    ~TFrmReenvioEntidade() override;

    // The openers (tests answer here): the import form in a mode, a screen by its class (modal, owned by
    // `dono`), the entity search (true with the chosen code and name).
    std::function<void(QWidget* dono, const TModoCarregaXML& modo)> abreCarregaXML;
    std::function<void(QWidget* dono, const std::string& classe)> abreTela;
    std::function<bool(std::string& empresa, std::string& nome)> pesquisaEmpresa;

    void FormShow();
    void editempresaExit();
    void btnconsultaPreClick();
    void btngerarClick();
    void Cadastros();
    void RzBitBtn2Click();
    void RzBitBtn3Click();
    // Escape and the window's close are refused while a run is active.
    void reject() override;

    TdmReenvioEntidade& Dados() { return *dados_; }
    TResultadoReenvio UltimoResultado() const { return ultimo_; }

    QLabel* PnTitulo = nullptr;
    QComboBox* RzMes = nullptr;
    QLineEdit* editempresa = nullptr;
    QToolButton* btnconsultaPre = nullptr;
    QLabel* labelempresa = nullptr;
    QPushButton* RzBitBtn2 = nullptr;
    QPushButton* RzBitBtn3 = nullptr;
    QPushButton* btngerar = nullptr;
    QLabel* lblarqatu = nullptr;
    QProgressBar* progresso = nullptr;
    shell::TEvGauge* progtotal = nullptr;
    QTabWidget* paginas = nullptr;
    QTreeWidget* lstArqs = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    class TRelatorio;
    std::unique_ptr<shell::INotificador> aguarde_;
    std::unique_ptr<TRelatorio> relatorio_;
    std::unique_ptr<TdmReenvioEntidade> dados_;
    datamodules::TDM& dm_;
    TResultadoReenvio ultimo_ = TResultadoReenvio::Recusado;
    bool saindo_ = false;  // the entity check is running
    QWidget* janela_ = nullptr;  // the window that holds the screen when it is not one itself
};

}  // namespace qvor::importacao
