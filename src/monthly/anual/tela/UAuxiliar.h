#pragma once
// TFrmAnual: the working window "Contas Anuais". The user picks the package type and the entity, checks
// the annual documents, and "Gerar Arquivos" hands them to the annual run (TExecucaoAnual), which runs on a
// thread and a database connection of its own while the screen shows its file log, error log and bars;
// the run's boxes are shown on the main thread by the dialog presenter. During a run the screen cannot
// start a second run or close, and "Cancelar" sets the cancel mark.
#include <QWidget>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "monthly/anual/ExecucaoAnual.h"
#include "monthly/anual/udmAuxiliar.h"
#include "platform/db/Connection.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace qvor::datamodules {
class TDM;
}

namespace qvor::monthly::anual {

struct ContextoAnual {
    datamodules::TDM* dm = nullptr;              // the main data module (required)
    std::string arquivoMuraveIni;                // MURAVE.INI ("": the configuration-file resolver's)
    std::function<std::string()> cnpjCliente;    // the client's tax number (the main window's)
    std::string baseNamespace;                   // the court's namespace base (setting)
    xml::ISalvadorXML* salvador = nullptr;       // the XML file saver (null: the shell's)
    const os::IRelogio* relogio = nullptr;       // null: the program's clock
    std::function<void(TExecucaoAnual&)> gerarBalancos;  // the balance-sheets writer (empty: none yet)
};

class TFrmAnual : public QWidget {
public:
    explicit TFrmAnual(ContextoAnual contexto, QWidget* parent = nullptr);
    ~TFrmAnual() override;

    // ---- events ----
    void FormShow();
    void ComboTipoChange();
    void editempresaExit();
    void btnconsultaPreClick();
    void CkAnualChange(int Index);
    void btngerarClick();
    void RzBitBtn1Click();  // "Cancelar"
    void BtnImpClick();

    // The entity search (replaceable in tests): true with the chosen code and name.
    std::function<bool(std::string& codigo, std::string& nome)> pesquisaEmpresa;
    // Called on the main thread when a run ends (tests wait for it).
    std::function<void(ResultadoAnual)> aoTerminar;

    // ---- what the screen shows ----
    QComboBox* ComboTipo() const { return ComboTipo_; }
    QLineEdit* editempresa() const { return editempresa_; }
    QLabel* labelempresa() const { return labelempresa_; }
    QLabel* NENTIDADE() const { return NENTIDADE_; }
    QWidget* PnEntidade() const { return PnEntidade_; }
    QWidget* PnNENTIDADE() const { return PnNENTIDADE_; }
    QListWidget* CkAnual() const { return CkAnual_; }
    QTreeWidget* lstArqs() const { return lstArqs_; }
    QPlainTextEdit* Memo1() const { return Memo1_; }
    QTabWidget* Paginas() const { return paginas_; }
    QPushButton* btngerar() const { return btngerar_; }
    QPushButton* RzBitBtn1() const { return RzBitBtn1_; }
    QPushButton* BtnImp() const { return BtnImp_; }
    QLabel* lblarqatu() const { return lblarqatu_; }
    QProgressBar* Progresso() const { return Progresso_; }
    QProgressBar* Progtotal() const { return Progtotal_; }
    const std::string& ENTIDADE() const { return ENTIDADE_; }
    bool Item(int n) const;
    void MarcaItem(int n, bool marcado);
    TdmAuxiliar& dmAuxiliar() { return *_dmAuxiliar; }

    bool Executando() const { return executando_; }
    ResultadoAnual UltimoResultado() const { return ultimo_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    class Tela;
    friend class Tela;

    void MontaTela();
    void LimpaEntidade();
    void MostraEntidade(const std::string& codigo, const std::string& nome);
    void Executa(PedidoAnual pedido);
    void FimExecucao(ResultadoAnual r, const std::string& erro);
    void NaTela(std::function<void()> f);
    int Particao() const;

    ContextoAnual ctx_;
    std::unique_ptr<TdmAuxiliar> _dmAuxiliar;
    std::string ENTIDADE_;
    bool mostrado_ = false;
    bool regras_ = false;

    std::unique_ptr<Tela> tela_;
    std::unique_ptr<TdmAuxiliar> auxExecucao_;
    std::thread execucao_;
    bool executando_ = false;
    std::atomic<bool> cancelaPedido_{false};
    std::mutex mx_;
    TdmMensais* kernelExecucao_ = nullptr;
    ResultadoAnual ultimo_ = ResultadoAnual::PreCondicao;
    db::ConnectionParams paramsConexao_;

    QComboBox* ComboTipo_ = nullptr;
    QWidget* PnEntidade_ = nullptr;
    QWidget* PnNENTIDADE_ = nullptr;
    QLineEdit* editempresa_ = nullptr;
    QToolButton* btnconsultaPre_ = nullptr;
    QLabel* labelempresa_ = nullptr;
    QLabel* NENTIDADE_ = nullptr;
    QListWidget* CkAnual_ = nullptr;
    QTabWidget* paginas_ = nullptr;
    QTreeWidget* lstArqs_ = nullptr;
    QPlainTextEdit* Memo1_ = nullptr;
    QStackedWidget* botoes_ = nullptr;
    QPushButton* btngerar_ = nullptr;
    QPushButton* RzBitBtn1_ = nullptr;
    QPushButton* BtnImp_ = nullptr;
    QLabel* lblarqatu_ = nullptr;
    QProgressBar* Progresso_ = nullptr;
    QProgressBar* Progtotal_ = nullptr;
};

}  // namespace qvor::monthly::anual
