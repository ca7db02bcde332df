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
#include "MURAVE/telas/geracao/TelaGeracao.h"
#include "MURAVE/telas/geracao/UFrmMuraveFase4Geracao.h"

class QTableView;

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

class TFrmMuraveFase5Geracao : public TFrmMuraveGeracao, public servicos::IPainelGeracaoFase5 {
    Q_OBJECT
public:
    explicit TFrmMuraveFase5Geracao(TContextoTelaFase5 contexto, QWidget* parent = nullptr);

    // ---- the panel of the run beyond the shared one (main thread) ----
    std::string EntidadeQelTexto() const override;
    std::string RazaoSocialQel() const override;
    std::string CnpjQel() const override;
    void FocaEntidadeQel() override;
    void TotalDocumentos(int total) override;

    // ---- the screen's operations ----
    void AtualizarAmbientes();
    void ResetarSelecao() override;
    void EntidadeQVORExit();
    void BuscaEntidadeQEL();
    void EntidadeQELExit();
    void Select() override;
    void AnaliseGeral();
    void LotesGerados() override;
    void DoubleClickTreeView() override;

    // For tests and the screenshot.
    QLineEdit* EditEntidadeQel() const { return edtQel_; }
    QLineEdit* EditRazaoQel() const { return edtRazaoQel_; }

protected:
    void Gerar() override;
    bool Trabalhando() const override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool TeclaBusca(int tecla);
    void LimpaEntidade(QLineEdit* codigo, QLineEdit* razao, QLineEdit* cnpj);

    TContextoTelaFase5 ctx_;
    bool saindo_ = false;  // an exit handler is running (its message takes the focus)
    QLineEdit* edtQel_;
    QToolButton* btnBuscaQel_;
    QLineEdit* edtRazaoQel_;
    QLineEdit* edtCnpjQel_;
    QPushButton* btnAnalise_;
    TVinculoPainel<servicos::TDmMuraveFase5Geracao, servicos::IPainelGeracaoFase5> vinculo_;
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
    // `marcar`: the manual mark of the dialog's document; empty: the program's (`marcarEnvioManual`).
    explicit TFrmMuraveFase5Informacoes(const std::string& mensagem, QWidget* parent = nullptr,
                                        std::function<void(std::int64_t)> marcar = {});
};

}  // namespace qvor::murave::telas
