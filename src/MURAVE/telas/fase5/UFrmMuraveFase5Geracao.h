#pragma once
// The Fase 5 generation screen, the third-sector entity search, and the Fase 5 login and information
// dialogs. The screen holds the layout and forwards its events to the generation module; it is the
// module's panel while it is open. The windows of the analysis and of the batches open through the
// registered openers (DefineAberturasFase5).
#include <QDialog>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MURAVE/servicos/uDmMuraveFase5Geracao.h"
#include "MURAVE/telas/geracao/UFrmMuraveFase4Geracao.h"

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QComboBox;
class QTabWidget;
class QTableWidget;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qvor::ui {
class ModeloDataset;
}
namespace qvor::murave::servicos {
class TDmMuraveFase5;
class TDmMuraveFase5Selecao;
}  // namespace qvor::murave::servicos

namespace qvor::murave::telas {

// The windows the generation screen and its dialogs open that belong to the analysis and batch screens.
// An opener not registered does nothing.
struct TAberturasFase5 {
    std::function<void(QWidget* dono)> analiseGeral;  // the general analysis (modal)
    std::function<void(QWidget* dono)> lotesGerados;  // the batch list (modal)
    // The detail of a finding of the tree (modal).
    std::function<void(QWidget* dono, const jsonschema::IErrorPtr& achado)> detalheErro;
    // The batch search of an agreement of the QVOR entity (modal).
    std::function<void(QWidget* dono, const std::string& convenio, const std::string& entidade)> buscaLotes;
    // Marks a batch document as delivered by other means (the information dialog's button).
    std::function<void(std::int64_t chaveDocumento)> marcarEnvioManual;
};
void DefineAberturasFase5(TAberturasFase5 aberturas);
const TAberturasFase5& AberturasFase5();

// What the screen needs of the program besides the run's context.
struct TContextoTelaFase5 {
    servicos::TDmMuraveFase5Geracao* dm = nullptr;
    servicos::TDmMuraveFase5* fase5 = nullptr;  // the entity table
    servicos::TContextoGeracaoFase5 geracao;    // the run's context; the screen fills executor, login and reset
    std::string arquivoMuraveIni;               // MURAVE.ini (login)
    // The QVOR entity search: true with EMPRESA, NOME and CGC of the chosen row.
    std::function<bool(QWidget* dono, std::string& empresa, std::string& nome, std::string& cgc)> buscaEntidade;
    // The main window's buttons while a run is active.
    std::function<void(bool)> habilitaBotoesPrincipal;
};

class TFrmMuraveFase5Geracao : public QWidget, public servicos::IPainelGeracaoFase5 {
    Q_OBJECT
public:
    explicit TFrmMuraveFase5Geracao(TContextoTelaFase5 contexto, QWidget* parent = nullptr);
    ~TFrmMuraveFase5Geracao() override;

    // ---- the panel of the run (main thread) ----
    std::string EntidadeTexto() const override;
    std::string RazaoSocial() const override;
    std::string Cnpj() const override;
    std::string EntidadeQelTexto() const override;
    std::string RazaoSocialQel() const override;
    std::string CnpjQel() const override;
    int Ambiente() const override;
    bool TipoMarcado(int indice) const override;
    void FocaEntidade() override;
    void FocaEntidadeQel() override;
    void Executando(bool ativo) override;
    void MostraPagina(int pagina) override;
    void ImagemPagina(int pagina, int imagem) override;
    void BarraDocumento(int posicao) override;
    void TotalDocumentos(int total) override;
    void BarraGeral(int posicao, int total) override;
    void LimpaArvore() override;
    int AdicionaNo(int pai, const std::string& texto, int imagem, jsonschema::IErrorPtr achado) override;
    void ImagemNo(int no, int imagem) override;
    void LimpaObjetos() override;
    void Objeto(const std::string& nome, std::int64_t quantidade, int imagem) override;

    // ---- the screen's operations ----
    void AtualizarAmbientes();
    void DesmarcarTipos();
    void ResetarSelecao();
    void BuscaEntidadeQVOR();
    void EntidadeQVORExit();
    void BuscaEntidadeQEL();
    void EntidadeQELExit();
    void Select();
    void AnaliseGeral();
    void LotesGerados();
    void DoubleClickTreeView();

    // For tests and the screenshot.
    QLineEdit* EditEntidade() const { return edtEntidade_; }
    QLineEdit* EditRazao() const { return edtRazao_; }
    QLineEdit* EditEntidadeQel() const { return edtQel_; }
    QLineEdit* EditRazaoQel() const { return edtRazaoQel_; }
    QComboBox* ComboAmbiente() const { return cbbAmbiente_; }
    QListWidget* Tipos() const { return tipos_; }
    QPushButton* BotaoGerar() const { return btnGerar_; }
    QTreeWidget* Arvore() const { return arvore_; }
    QTabWidget* Paginas() const { return paginas_; }
    QProgressBar* BarraGeralWidget() const { return barraGeral_; }
    QProgressBar* BarraDocumentoWidget() const { return barraDocumento_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Executa(const std::function<void()>& f);
    bool TeclaBusca(int tecla);
    void LimpaEntidade(QLineEdit* codigo, QLineEdit* razao, QLineEdit* cnpj);

    TContextoTelaFase5 ctx_;
    servicos::IPainelGeracaoFase5* anterior_ = nullptr;
    servicos::TContextoGeracaoFase5 contextoAnterior_;
    bool saindo_ = false;  // an exit handler is running (its message takes the focus)
    QLineEdit* edtQel_;
    QToolButton* btnBuscaQel_;
    QLineEdit* edtRazaoQel_;
    QLineEdit* edtCnpjQel_;
    QLineEdit* edtEntidade_;
    QToolButton* btnBuscaEntidade_;
    QLineEdit* edtRazao_;
    QLineEdit* edtCnpj_;
    QComboBox* cbbAmbiente_;
    QPushButton* btnSelecao_;
    QPushButton* btnAnalise_;
    QPushButton* btnLotes_;
    QListWidget* tipos_;
    QTabWidget* paginas_;
    QTableWidget* objetos_;
    QTreeWidget* arvore_;
    QPushButton* btnGerar_;
    QProgressBar* barraDocumento_;
    QProgressBar* barraGeral_;
    std::vector<QTreeWidgetItem*> nos_;
    std::vector<jsonschema::IErrorPtr> achados_;
};

// The search of third-sector entities over the shared entity table; the chosen entity is the table's
// current row.
class TFrmMuraveFase5Entidades : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMuraveFase5Entidades(servicos::TDmMuraveFase5& fase5, QWidget* parent = nullptr);
    ~TFrmMuraveFase5Entidades() override;
    QTableView* Grade() const { return grade_; }
    ui::ModeloDataset& Modelo() { return *modelo_; }

private:
    servicos::TDmMuraveFase5& fase5_;
    QTableView* grade_;
    std::unique_ptr<ui::ModeloDataset> modelo_;
};

// The court login of Fase 5 (e-mail remembered in section FASE5 of MURAVE.ini).
const TTextosDialogoMurave& TextosLoginFase5();
class TFrmMuraveFase5Login : public TFrmMuraveFase4Login {
    Q_OBJECT
public:
    explicit TFrmMuraveFase5Login(std::string arquivoIni, QWidget* parent = nullptr)
        : TFrmMuraveFase4Login(std::move(arquivoIni), TextosLoginFase5(), parent) {}
    static std::optional<servicos::TLoginEnvio> Pede(const std::string& arquivoIni, QWidget* parent) {
        return TFrmMuraveFase4Login::Pede(arquivoIni, TextosLoginFase5(), parent);
    }
};

// A Fase 5 batch document's message; its manual-mark button calls the registered marking.
const TTextosDialogoMurave& TextosInformacoesFase5();
class TFrmMuraveFase5Informacoes : public TFrmMuraveFase4Informacoes {
    Q_OBJECT
public:
    explicit TFrmMuraveFase5Informacoes(const std::string& mensagem, QWidget* parent = nullptr);
};

}  // namespace qvor::murave::telas
