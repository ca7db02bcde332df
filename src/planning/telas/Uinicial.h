#pragma once

#include <chrono>
#include <map>
// Tfrminicial: the working window "Peças do Planejamento". The user picks the package type ("INICIAL" or
// "ATUALIZADO"), for an updated package the four-month period, ticks the documents and presses
// "&Gerar XML". The driver checks the court codes of entities, budget units and executing units, the fiscal
// year, the entity, the municipality code and the output folder, then runs the ticked documents in the order
// register, register re-send, PPA, LDO, LOA: each step takes its generator from the factory, shows the
// generator's steps, progress and findings as file-log rows with status icons, a progress bar and the error
// log, and saves the document through the shared XML file saver into the output folder.
//
// Runs stay on the main thread; the callbacks let pending events through, so the screen repaints and
// "Cancela&r" can be pressed. While a run is active the screen cannot close or start another run, its choice
// controls and the main window's buttons are off, and "Cancela&r" lets the current document finish and runs
// nothing more.
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "planning/FabricaGeradores.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;

namespace qvor::datamodules {
class TDM;
}

namespace qvor::planning {

class TdmInicial;

struct ContextoInicial {
    datamodules::TDM* dm = nullptr;                 // the main data module (required)
    std::string arquivoMuraveIni;                   // MURAVE.INI ("": the configuration-file resolver's)
    std::function<std::string()> cnpjCliente;       // the client's tax number (the main window's)
    // The main window's buttons off (false) or back on (true) around a run.
    std::function<void(bool)> habilitaBotoesPrincipal;
    // The generators (empty slots: the program's, FabricaGeradoresPrograma).
    TFabricaGeradores fabrica;
    TOpcoesGerador opcoesGerador;                   // namespace base and clock of the program's generators
    // Opens another screen modally: the viewer "TFrmVisualizaPlanejamento" and the re-send marking
    // "TFrmCadPlanej" (empty: the screen opens them itself).
    std::function<void(const std::string& classe)> abreTela;
    // The recent-files list of the main data module, told of each saved file.
    std::function<void(const std::string& arquivo)> xmlRecentes;
};

class Tfrminicial : public QWidget {
public:
    explicit Tfrminicial(ContextoInicial contexto, QWidget* parent = nullptr);
    ~Tfrminicial() override;

    // ---- events ----
    void COMBOTIPOChange();
    void RzCheckList1Change(int indice);
    void btngerarClick();
    void BtnCancelarClick();
    void BtnVisualizarClick();
    void BtnEnvioClick();
    void btnImprimirClick();

    // ---- what the screen shows ----
    QComboBox* COMBOTIPO() const { return COMBOTIPO_; }
    QWidget* panel_mes() const { return panel_mes_; }
    QComboBox* RzMes() const { return RzMes_; }
    QListWidget* RzCheckList1() const { return RzCheckList1_; }
    QPushButton* BtnGerar() const { return BtnGerar_; }
    QPushButton* BtnCancelar() const { return BtnCancelar_; }
    QPushButton* BtnEnvio() const { return BtnEnvio_; }
    QPushButton* BtnVisualizar() const { return BtnVisualizar_; }
    QPushButton* BtnImprimir() const { return BtnImprimir_; }
    QLabel* lblarqatu() const { return lblarqatu_; }
    QProgressBar* progresso() const { return progresso_; }
    QTabWidget* RzPageControl1() const { return RzPageControl1_; }
    QTreeWidget* lstArqs() const { return lstArqs_; }
    QPlainTextEdit* Memo1() const { return Memo1_; }
    TdmInicial* dmInicial() const { return dmInicial_.get(); }
    // The status icon of a file-log row (-1 for a missing row).
    int IconeLinha(int linha) const;
    bool Marcado(int linha) const;
    void Marca(int linha, bool marcado);

    // ---- the run ----
    bool Executando() const { return executando_; }
    // The 2019 planning register with the programs' sustainable-development goals, for the fiscal year and
    // the run values the last run left ("MURAVE_CADASTRO_PLANEJAMENTO_ODS_" + year + ".XML"); no control of the
    // screen reaches it. Without any goal it asks whether to go on; a refusal, a cancelled run or a database
    // error writes no file.
    void CADASTRO_PLANEJAMENTO_ODS();
    // The run values, kept after the run.
    const std::string& PastaSaida() const { return pasta_; }
    const std::string& CodigoMunicipio() const { return municipio_; }
    const std::string& CodigoEntidade() const { return entidade_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    struct Execucao;

    void MontaTela();
    std::string CAMINHO(const std::string& secao, const std::string& chave) const;
    int RETORNA_ENTIDADE(const std::string& empresa, const std::string& modulo, bool& encontrada);
    void Insere(const std::string& descricao, int qtdReg);
    void Aviso(const std::string& texto);
    void Bloqueia(bool emExecucao);
    bool Executa();  // steps 2 to 7; false when a check refused the run
    TEventosPlanejamento Eventos(bool cadastro);
    // One document step: the file name, the generator's run (creating it, calling GerarArquivo) and the save.
    void Etapa(const std::string& arquivo, const std::function<const TLinhasXML*(TEventosPlanejamento)>& gera,
               bool cadastro);
    int Exercicio() const;  // the client record's fiscal year
    int Particao() const;   // the current partition (-1 without partition structure)
    template <class I>
    void EtapaInicial(const std::string& arquivo, const TFabricaGeradores::Cria<I>& cria);
    template <class I>
    void EtapaAtualizada(const std::string& prefixo, const std::string& MES, const TFabricaGeradores::Cria<I>& cria);
    void CADASTRO_PLANEJAMENTO(const std::string& TIPO, const std::string& MES);
    void PPA_INICIAL();
    void PPA_ATUAL(const std::string& MES);
    void LDO_INICIAL();
    void LDO_ATUAL(const std::string& MES);
    void LOA_INICIAL();
    void LOA_ATUAL(const std::string& MES);
    void Processa();
    // The findings' log and the lines' icons change in batches: a log line or a line's new state waits
    // until the next step ends, a message is shown, the run ends or the screen is redrawn a fifth of a
    // second after the last batch (one append and one icon per finding laid the list and the log out again
    // each time). The state a line is in (IconeLinha) is always the latest. The list scrolls to its newest
    // line with a batch at most every fifth of a second, and always before a message or at the end (each
    // scroll lays the whole list out).
    void AnotaMemo(const QString& linha);
    void DescarregaMemo(bool rolaJa = true);
    void Rola();

    ContextoInicial ctx_;
    std::unique_ptr<TdmInicial> dmInicial_;
    int i = -1;
    std::string Ano;
    std::string pasta_, municipio_, entidade_;
    bool executando_ = false;
    bool sucesso_ = true;
    bool documentos_ = false;  // a document step of the run began

    QComboBox* COMBOTIPO_ = nullptr;
    QWidget* panel_mes_ = nullptr;
    QComboBox* RzMes_ = nullptr;
    QListWidget* RzCheckList1_ = nullptr;
    QStackedWidget* botoes_ = nullptr;
    QPushButton* BtnGerar_ = nullptr;
    QPushButton* BtnCancelar_ = nullptr;
    QPushButton* BtnEnvio_ = nullptr;
    QPushButton* BtnVisualizar_ = nullptr;
    QPushButton* BtnImprimir_ = nullptr;
    QLabel* lblarqatu_ = nullptr;
    QProgressBar* progresso_ = nullptr;
    QTabWidget* RzPageControl1_ = nullptr;
    QTreeWidget* lstArqs_ = nullptr;
    QPlainTextEdit* Memo1_ = nullptr;
    QString memoPendente_;
    bool haPendente_ = false;
    std::map<int, int> iconesPendentes_;  // line, state
    int rolaPara_ = -1;                   // the line the list scrolls to at the next batch (-1: none)
    std::chrono::steady_clock::time_point rolado_{};
    std::chrono::steady_clock::time_point memoDescarregado_{};
    std::chrono::steady_clock::time_point eventosProcessados_{};
    QWidget* escolhas_ = nullptr;
};

}  // namespace qvor::planning
