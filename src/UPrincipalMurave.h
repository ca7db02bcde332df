#pragma once
// TFrmPrincipalMurave: the main window and only dispatcher. An MDI parent with the group bar of buttons
// on the left, a header with the product's name and a status bar. Created after the version gate; when
// shown it takes the current user, enables the buttons by permission, starts the submission services and
// updates the client's multi-year-plan cycle. Each button opens one working window at a time as a
// maximized MDI child, or starts the collector program or a web page.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolButton;
class QFrame;
class QWidget;

namespace qvor::datamodules {
class TDM;
}

namespace qvor::murave::servicos {
class TAvisosServicoTela;
}  // namespace qvor::murave::servicos

namespace qvor::app {

// The client's tax number, set when the main window is shown (the working screens' MURAVE.INI section).
const std::string& CNPJCliente();

// The multi-year-plan cycle of a fiscal year: 1 for 2006-2009 ... 6 for 2026-2029, 0 for any other year; a
// text that is not a whole number raises the conversion error (shell::ErroConversao).
int CicloPPA(const std::string& mexer);

// The width of the left panel: with the menu labels shown 170, or what the widest caption needs in the
// font in use when that is more; else 52 on a window taller than 855, else 69.
int LarguraBarra(bool rotulosVisiveis, int alturaJanela, int larguraRotulos = 0);

class TFrmPrincipalMurave : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* kCaptionDesign =
        "Programa de geração dos arquivos XML para o tribunal e incorporação na prefeitura";

    // FormCreate.
    explicit TFrmPrincipalMurave(datamodules::TDM& dm, QWidget* parent = nullptr);
    ~TFrmPrincipalMurave() override;

    // Opens the working window of a screen class (closing the current one first).
    void AbreFilho(const std::string& classe);
    void HabilitaBotoes();
    // The twelve buttons of a running monthly package off (false) or back on (true, refusals kept).
    void HabilitaBotoesExecucao(bool habilita);
    void FormShow();
    void FormResize();
    void AtualizaCicloPPA();

    QToolButton* Botao(const QString& nome) const;
    QMdiArea* Area() const { return area_; }
    QWidget* FilhoAtivo() const;
    QLabel* StatusAno() const { return statusAno_; }
    QLabel* StatusCliente() const { return statusCliente_; }
    QLabel* StatusVersao() const { return statusVersao_; }
    QToolButton* BtnSair() const { return btnsair_; }
    QWidget* Grupo(const QString& nome) const;

    // Button events.
    void BTNCONFIGClick();
    void BtnPermissoesClick();
    void BtnPlanejamentoClick();
    void btnMovimentosClick();
    void BtnLicitClick();
    void BtnContasAnuaisClick();
    void BtnAbrirArqClick();
    void btnFaseIVClick();
    void BtnFaseVClick();
    void BtnColetorClick();
    void BtnSiteMuraveClick();
    void BtnInstrucoesClick();
    void btnsairClick();
    void RzMenuAmburguerClick();
    void AmbienteProducaoClick();
    void AmbienteTesteClick();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct GrupoBarra {
        QFrame* painel;
        QLabel* titulo;
        std::vector<QToolButton*> botoes;
    };
    void MontaTela();
    GrupoBarra& NovoGrupo(const QString& nome, const QString& caption);
    QToolButton* NovoBotao(GrupoBarra& g, const QString& nome, const QString& caption, void (TFrmPrincipalMurave::*clique)());
    // Closes and frees the active working window; false when it refuses (a run under way), kept then.
    bool FechaFilhoAtivo();
    // Started by the purchasing program (third argument "COMPRAS"): the accounting buttons off.
    void DesabilitaCompras();
    bool AbreEndereco(const std::string& chave, const std::string& caminho, const std::vector<std::pair<std::string, std::string>>& consulta);
    std::string ArquivoMuraveIni() const;

    datamodules::TDM& dm_;
    QMdiArea* area_ = nullptr;
    QWidget* barra_ = nullptr;
    QWidget* panellblmenu_ = nullptr;
    QToolButton* menuAmburguer_ = nullptr;
    QToolButton* btnsair_ = nullptr;
    QLabel *statusAno_ = nullptr, *statusCliente_ = nullptr, *statusVersao_ = nullptr, *relogio_ = nullptr;
    QTimer* timerRelogio_ = nullptr;
    QMenu* pop_site_ = nullptr;
    std::vector<GrupoBarra*> grupos_;
    bool mostrado_ = false;
    bool destruindo_ = false;
    bool execucaoAtiva_ = false;  // a run holds the buttons off (HabilitaBotoesExecucao)
    bool bloqueada_ = false;      // a modal window is up over this one (a question, a box, an editor)
    // "Permissões" follows the run and the modal windows: off while a run's question (any modal window over a
    // run) is up, on otherwise
    void AtualizaPermissoes();
    QTimer* esperaFechar_ = nullptr;  // closing under a run: tries again until the screen lets go
    // The wait window and notices of the submission runs and of the integrations' calls.
    std::unique_ptr<murave::servicos::TAvisosServicoTela> avisosServicos_;
};

}  // namespace qvor::app
