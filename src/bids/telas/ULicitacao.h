#pragma once
// TFrmLicitacao: the working window "Gerar Arquivos XML - Licitação". The user picks the entity, may open the
// record selection for it, ticks document kinds in the check list and presses "&Gerar XML". The driver checks
// the entity, the court codes of every entity with movement, the municipality code and the output folder of
// MURAVE.INI, then runs the generator of every ticked row in the list's order, handing each the contract's
// arguments and the screen's run report; the file log lists the documents, the error log collects the data
// errors of all of them, and "&Imprimir Erros" prints it.
//
// Runs stay on the main thread; while one is active the screen cannot start another or close, and the main
// window's buttons are off. The screen changes no process-wide number format: every generator formats its
// numbers with its own format.
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bids/GeradorLicitacao.h"
#include "bids/uDmLicitacao.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace qvor::datamodules {
class TDM;
}

namespace qvor::bids {

// The code of the chosen entity, for the program's life (empty when none).
std::string& EmpresaSelecionada();

// A generator of a check-list row, called with the contract's arguments and the run's surroundings.
using GeradorDaLinha = std::function<void(const ArgumentosGeracao&, const AmbienteGeracao&)>;

// The check-list rows: their text, the layout-name prefix and instrument of the generator, whether the
// purchasing mode leaves them on. Headings ("//") have no box and no generator.
struct LinhaLicitacao {
    const char* texto;
    const char* prefixo;      // nullptr: a heading
    const char* instrumento;  // the adjustment generator's instrument ("" none)
    bool compras;             // left on in purchasing mode
};
inline constexpr int kLinhasLicitacao = 14;
extern const LinhaLicitacao kLinhaLicitacao[kLinhasLicitacao];

struct ContextoLicitacao {
    datamodules::TDM* dm = nullptr;                      // the main data module (required)
    std::string arquivoMuraveIni;                        // MURAVE.INI ("": the configuration-file resolver's)
    std::function<std::string()> cnpjCliente;            // the client's tax number (the main window's)
    std::string terceiroArgumento;                       // the third command-line argument ("COMPRAS")
    std::function<void(bool)> habilitaBotoesPrincipal;   // the main window's buttons off / on around a run
    // The generators by check-list row; a row without one stays disabled.
    std::map<int, GeradorDaLinha> geradores;
    const os::IRelogio* relogio = nullptr;               // "today" of the runs (none: the system clock)
    shell::INotificador* notificador = nullptr;          // the wait window of the runs
    shell::OpcoesSalvaArquivoXML salvamento;             // banner version, recent-files list
    // The entity search (none: the shared TFrmPesquisaEmpresa); answers the chosen code and name.
    std::function<bool(QWidget* dono, const std::string& sql, EntidadeLicitacao& escolhida)> pesquisaEmpresa;
    // Opens another screen modally for the entity ("TFrmSelecaoLicit").
    std::function<void(const std::string& classe, const std::string& empresa)> abreTela;
};

class TFrmLicitacao : public QWidget {
public:
    explicit TFrmLicitacao(ContextoLicitacao contexto, QWidget* parent = nullptr);
    ~TFrmLicitacao() override;

    // ---- events ----
    void editempresaExit();
    void btnconsultaPreClick();
    void BtnSelecaoClick();
    void btngerarClick();
    void BtnImprimirClick();

    // ---- what the screen shows ----
    QLineEdit* editempresa() const { return editempresa_; }
    QLabel* labelempresa() const { return labelempresa_; }
    QListWidget* RzCheckList1() const { return RzCheckList1_; }
    QTreeWidget* lstArqs() const { return lstArqs_; }
    QPlainTextEdit* Memo1() const { return Memo1_; }
    QTabWidget* RzPageControl1() const { return RzPageControl1_; }
    QLabel* lblarqatu() const { return lblarqatu_; }
    QProgressBar* progresso() const { return progresso_; }
    QProgressBar* ProgTotal() const { return ProgTotal_; }
    QPushButton* BtnGerar() const { return BtnGerar_; }
    QPushButton* BtnSelecao() const { return BtnSelecao_; }
    QPushButton* BtnImprimir() const { return BtnImprimir_; }
    bool Marcado(int linha) const;
    void Marca(int linha, bool marcado);
    bool Habilitada(int linha) const;
    // The state of a file-log row (-1 for a missing row).
    int EstadoLinha(int linha) const;
    bool Executando() const { return executando_; }
    const TListaArquivos& Lista() const { return lista_; }

    // MURAVE.INI's key B of section A ("" when the file or the key is missing).
    std::string CAMINHO(const std::string& A, const std::string& B) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    class Tela;

    void MontaTela();
    void FormCreate();
    void Aviso(const std::string& texto);
    void Bloqueia(bool emExecucao);
    void Executa();

    ContextoLicitacao ctx_;
    TdmLicitacao dm_;
    TListaArquivos lista_;
    std::unique_ptr<Tela> tela_;
    bool executando_ = false;

    QLineEdit* editempresa_ = nullptr;
    QToolButton* BtnConsultaPre_ = nullptr;
    QLabel* labelempresa_ = nullptr;
    QPushButton* BtnSelecao_ = nullptr;
    QListWidget* RzCheckList1_ = nullptr;
    QTabWidget* RzPageControl1_ = nullptr;
    QTreeWidget* lstArqs_ = nullptr;
    QPlainTextEdit* Memo1_ = nullptr;
    QPushButton* BtnImprimir_ = nullptr;
    QPushButton* BtnGerar_ = nullptr;
    QLabel* lblarqatu_ = nullptr;
    QProgressBar* ProgTotal_ = nullptr;
    QProgressBar* progresso_ = nullptr;
    QWidget* escolhas_ = nullptr;
};

}  // namespace qvor::bids
