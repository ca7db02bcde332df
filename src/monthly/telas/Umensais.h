#pragma once
// Tfrmmensais: the working window "Movimentos Contábeis". The user chooses the entity, the reference
// month, the package type and the documents of the monthly package; "Gerar XML" hands the choices to the
// package driver (TGeracaoMensal over a TdmMensais), which runs on a thread and a database connection of
// its own while the screen shows its progress (status label, step and total bars, file log with state
// images, error log, elapsed time). The driver's boxes and the dialogs it opens (stored months, the
// previous-year import) are shown on the main thread while the run waits. During a run the screen
// cannot start a second run or close, the main window's buttons are off and "Cancelar" acts.
#include <QWidget>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "telas/execucao/RelatorioTela.h"
#include <vector>

#include "monthly/GeracaoMensal.h"
#include "platform/db/Connection.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace qvor::os {
class IRelogio;
}
namespace qvor::shell {
class TEvTimeEdit;
}
namespace qvor::datamodules {
class TDM;
}

namespace qvor::monthly {

class TdmMensais;

// Another screen opened modally from this one: its class and its inputs (name, value).
using DadosTela = std::vector<std::pair<std::string, std::string>>;

struct ContextoMensais {
    datamodules::TDM* dm = nullptr;        // the main data module (required)
    std::string arquivoMuraveIni;          // MURAVE.INI ("": the configuration-file resolver's)
    std::function<std::string()> cnpjCliente;  // the client's tax number (the main window's)
    // The main window's twelve buttons off (false) or back on (true); called on the main thread.
    std::function<void(bool)> habilitaBotoesPrincipal;
    // The writers of a run over its monthly module: fills their slots, answers what keeps them alive.
    std::function<std::shared_ptr<void>(TdmMensais&, EscritoresMensais&)> escritores;
    // Opens a screen of another area modally (empty: nothing opens).
    std::function<void(const std::string& classe, const DadosTela& dados)> abreTela;
    // The run on a database connection of its own (false: on the main connection, still off the main thread).
    bool conexaoPropria = true;
    const os::IRelogio* relogio = nullptr;  // null: the program's clock
};

class Tfrmmensais : public QWidget {
public:
    explicit Tfrmmensais(ContextoMensais contexto, QWidget* parent = nullptr);
    ~Tfrmmensais() override;

    // ---- events ----
    void FormShow();
    void FormActivate();
    void COMBOTIPOChange();
    void RzMesChange();
    void RzCheckList1Change(int item);
    void RzCheckList1Click();
    void CkCadParcClick();
    void CkMovParcClick();
    void CKRENTClick();
    void EditempresaExit();
    void BtnconsultaPreClick();
    void BtngerarClick();
    void BtnCancelarClick();
    void Timer1Timer();
    void Criarxmlparcialmente1Click();
    void btnimprimirClick();
    void BtnPrevClick();
    void BtnConcilicaoClick();
    void BtnReenvioClick();
    void BtnCarregaClick();

    // The entity search (replaceable in tests): true with the chosen code and name.
    std::function<bool(std::string& codigo, std::string& nome)> pesquisaEmpresa;

    // ---- what the screen shows ----
    QComboBox* RzMes() const { return RzMes_; }
    QComboBox* COMBOTIPO() const { return COMBOTIPO_; }
    QListWidget* RzCheckList1() const { return lista_; }
    QLineEdit* Editempresa() const { return Editempresa_; }
    QLabel* Labelempresa() const { return Labelempresa_; }
    QLabel* NENTIDADE() const { return NENTIDADE_; }
    QWidget* PnEntidade() const { return PnEntidade_; }
    QWidget* PnlNENTIDADE() const { return PnlNENTIDADE_; }
    QWidget* PbtnConcilia() const { return PbtnConcilia_; }
    QWidget* Pbtnreenvio() const { return Pbtnreenvio_; }
    QWidget* PbtnFund() const { return PbtnFund_; }
    QPushButton* BtnReenvio() const { return BtnReenvio_; }
    QPushButton* BtnCarrega() const { return BtnCarrega_; }
    QCheckBox* Pensao(int k) const { return pensao_[k]; }  // Ckcadfundo ... CkMovParc
    QCheckBox* CKRENT() const { return pensao_[3]; }
    QCheckBox* CkCadParc() const { return pensao_[4]; }
    QCheckBox* CkMovParc() const { return pensao_[5]; }
    QWidget* panelParte() const { return panelParte_; }
    QCheckBox* Parte(int n) const { return partes_[n - 1]; }
    QPushButton* BtnGerar() const { return BtnGerar_; }
    QPushButton* BtnCancelar() const { return BtnCancelar_; }
    QLabel* lblarqatu() const { return lblarqatu_; }
    QProgressBar* ProgTotal() const { return ProgTotal_; }
    QProgressBar* progresso() const { return progresso_; }
    QTreeWidget* lstArqs() const { return lstArqs_; }
    QPlainTextEdit* Memo1() const { return Memo1_; }
    QTabWidget* RzPageControl1() const { return paginas_; }
    shell::TEvTimeEdit* evfim() const { return evfim_; }
    shell::TEvTimeEdit* evinicio() const { return evinicio_; }
    QLabel* DIR() const { return DIR_; }
    QMenu* PopPrev() const { return PopPrev_; }
    QTimer* Timer1() const { return Timer1_; }
    bool Marcado() const { return Marcado_; }
    bool Item(int n) const;          // checked
    bool ItemHabilitado(int n) const;
    const std::string& ENTIDADE() const;
    const std::string& LBLREF() const { return LBLREF_; }
    TdmMensais* dmMensais() const { return dmMensais_.get(); }

    // ---- the run ----
    bool Executando() const { return executando_; }
    ResultadoGeracao UltimoResultado() const { return ultimo_; }
    // Called on the main thread when a run ends (tests wait for it).
    std::function<void(ResultadoGeracao)> aoTerminar;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    class Tela;
    class Importacao;
    friend class Tela;

    void MontaTela();
    int MesEscolhido() const;   // 1..14, 0 when none
    int TipoEscolhido() const;  // -1, 0, 1
    int AnoCliente();
    QListWidgetItem* ItemLista(int n) const;
    void MarcaItem(int n, bool marcado);
    void HabilitaItem(int n, bool habilitado);
    void LimpaEntidade();
    void MostraEntidade(const std::string& codigo, const std::string& nome, bool noEdit);
    bool EntidadeCliente(std::string& codigo, std::string& nome);
    int QuantidadeCandidatas();
    void MostraPensao(bool mostra);
    void LimpaPensao();
    void MostraReenvio(bool mostra);
    void Bloqueia(bool emExecucao);
    void Executa(PedidoGeracao pedido, bool isolado, bool grava);
    void FimExecucao(ResultadoGeracao r, const std::string& erro);
    void AbreTela(const std::string& classe, const DadosTela& dados);
    void PeriodoPensao(QCheckBox* box, const std::vector<int>& meses, const std::string& mensagem);
    // Posted to the main thread (at once when already there).
    void NaTela(std::function<void()> f);

    ContextoMensais ctx_;
    std::unique_ptr<TdmMensais> dmMensais_;
    bool Marcado_ = false;
    bool regras_ = false;           // a choice rule is changing the items
    std::string LBLREF_;

    // the run
    std::unique_ptr<Tela> tela_;
    std::unique_ptr<Importacao> importacao_;
    std::unique_ptr<IDialogoArmazenado> armazenado_;
    std::thread execucao_;
    bool executando_ = false;
    std::atomic<bool> cancelaPedido_{false};
    bool paradaSemPergunta_ = false;  // destroyed under a run (guarded by mx_)
    std::atomic<bool> terminou_{true};  // the run's thread has posted its end
    std::mutex mx_;
    TdmMensais* mensaisExecucao_ = nullptr;
    ResultadoGeracao ultimo_ = ResultadoGeracao::PreCondicao;
    db::ConnectionParams paramsConexao_, paramsPlano_;
    bool temPlano_ = false;
    std::chrono::system_clock::time_point inicio_{};

    QComboBox* RzMes_ = nullptr;
    QComboBox* COMBOTIPO_ = nullptr;
    QWidget* escolhas_ = nullptr;
    QWidget* PnEntidade_ = nullptr;
    QWidget* PnlNENTIDADE_ = nullptr;
    QLineEdit* Editempresa_ = nullptr;
    QToolButton* BtnconsultaPre_ = nullptr;
    QLabel* Labelempresa_ = nullptr;
    QLabel* NENTIDADE_ = nullptr;
    QListWidget* lista_ = nullptr;
    std::array<QCheckBox*, 6> pensao_{};
    QWidget* PbtnConcilia_ = nullptr;
    QPushButton* BtnConcilicao_ = nullptr;
    QWidget* Pbtnreenvio_ = nullptr;
    QPushButton* BtnReenvio_ = nullptr;
    QPushButton* BtnCarrega_ = nullptr;
    QWidget* PbtnFund_ = nullptr;
    QPushButton* BtnPrev_ = nullptr;
    QMenu* PopPrev_ = nullptr;
    QTabWidget* paginas_ = nullptr;
    QTreeWidget* lstArqs_ = nullptr;
    QPlainTextEdit* Memo1_ = nullptr;
    QPushButton* BtnImprimir_ = nullptr;
    QLabel* lblarqatu_ = nullptr;
    QProgressBar* ProgTotal_ = nullptr;
    QProgressBar* progresso_ = nullptr;
    shell::TEvTimeEdit* evinicio_ = nullptr;
    shell::TEvTimeEdit* evtime_ = nullptr;
    shell::TEvTimeEdit* evfim_ = nullptr;
    QMenu* PopupMenu1_ = nullptr;
    QWidget* panelParte_ = nullptr;
    std::array<QCheckBox*, 7> partes_{};
    QStackedWidget* botoes_ = nullptr;
    QPushButton* BtnGerar_ = nullptr;
    QPushButton* BtnCancelar_ = nullptr;
    QLabel* DIR_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

using shell::ImagemEstado;

}  // namespace qvor::monthly
