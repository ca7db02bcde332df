#pragma once
// The Fase 4 generation screen and its two dialogs: the court login before a send and a document's
// service message with the manual mark. The screen holds the layout and forwards its events to the
// generation module; it is the module's panel while it is open (a screen opened later from the batch
// list takes the module over and hands it back when it closes).
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "MURAVE/telas/geracao/TelaGeracao.h"

class QCheckBox;
class QTextBrowser;

namespace qvor::db {
class Connection;
}

namespace qvor::murave::servicos {
class TDmMuraveFase4ErroDetalhes;
}

namespace qvor::murave::telas {

// The environment remembered in MURAVE.ini: section NOVA_FASE_IV, key AMBIENTE ("1" homologation,
// anything else production); written as the entry's position plus 1, a failure ignored.
int LerAmbienteFase4(const std::string& arquivoIni);
void GravarAmbienteFase4(const std::string& arquivoIni, int ambiente);
// The title band: text and colour of an environment.
std::string TextoFaixaFase4(bool producao);
void CorFaixaFase4(bool producao, int& r, int& g, int& b);

// What the screen needs of the program besides the run's own context.
struct TContextoTelaFase4 {
    servicos::TDmMuraveFase4Geracao* dm = nullptr;
    servicos::TDmMuraveFase4ErroDetalhes* erroDetalhes = nullptr;
    servicos::TContextoGeracaoFase4 geracao;  // the run's context; the screen fills executor, login and reset
    std::string arquivoMuraveIni;             // MURAVE.ini (environment, login)
    // The selection screen (modal), given the entity and the environment: true when accepted.
    std::function<bool(QWidget* dono, const std::string& empresa, int ambiente)> abreSelecao;
    // The batch list screen (modal).
    std::function<void(QWidget* dono)> abreLotes;
    // The entity search: true with EMPRESA, NOME and CGC of the chosen row.
    std::function<bool(QWidget* dono, std::string& empresa, std::string& nome, std::string& cgc)> buscaEntidade;
    // The main window's buttons while a run is active.
    std::function<void(bool)> habilitaBotoesPrincipal;
};

class TFrmMuraveFase4Geracao : public TFrmMuraveGeracao {
    Q_OBJECT
public:
    explicit TFrmMuraveFase4Geracao(TContextoTelaFase4 contexto, QWidget* parent = nullptr);

    // ---- the screen's operations ----
    void AtualizarAmbientes();
    void GravarAmbiente();
    bool AmbienteEhProducao() const;
    void AtualizaFaixa();
    void AtualizarHabilitacaoTipos();
    void ResetarSelecao() override;
    void EntidadeQVORExit();
    void Select() override;
    void LotesGerados() override;
    void DoubleClickTreeView() override;

    // For tests and the screenshot.
    QLabel* Faixa() const { return faixa_; }

protected:
    void Gerar() override;
    bool Trabalhando() const override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TContextoTelaFase4 ctx_;
    QLabel* faixa_;
    TVinculoPainel<servicos::TDmMuraveFase4Geracao, servicos::IPainelGeracao> vinculo_;
};

// What a submission phase's login and information dialogs show: object name, caption, heading and
// (login) the section of MURAVE.ini that remembers the e-mail.
struct TTextosDialogoMurave {
    const char* objeto;
    const char* titulo;
    const char* faixa;
    const char* secao;
};
const TTextosDialogoMurave& TextosLoginFase4();
const TTextosDialogoMurave& TextosInformacoesFase4();

// The court login: e-mail (remembered in MURAVE.ini, section FASE4, when asked) and password (never
// stored; its edit is emptied once read).
class TFrmMuraveFase4Login : public QDialog {
    Q_OBJECT
public:
    TFrmMuraveFase4Login(std::string arquivoIni, QWidget* parent = nullptr);
    TFrmMuraveFase4Login(std::string arquivoIni, const TTextosDialogoMurave& textos, QWidget* parent = nullptr);

    QLineEdit* Email() const { return email_; }
    QLineEdit* Senha() const { return senha_; }
    QCheckBox* Guardar() const { return guardar_; }
    void Confirmar();

    // Shows the dialog: the e-mail and password when confirmed, nothing when cancelled.
    static std::optional<servicos::TLoginEnvio> Pede(const std::string& arquivoIni, QWidget* parent);
    static std::optional<servicos::TLoginEnvio> Pede(const std::string& arquivoIni, const TTextosDialogoMurave& textos,
                                                     QWidget* parent);

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::string ini_;
    std::string secao_;
    QLineEdit* email_;
    QLineEdit* senha_;
    QCheckBox* guardar_;
};

// A batch document's service message; the manual mark when the opener shows its button.
class TFrmMuraveFase4Informacoes : public QDialog {
    Q_OBJECT
public:
    TFrmMuraveFase4Informacoes(const std::string& mensagem, std::function<void(std::int64_t)> marcarManual,
                               QWidget* parent = nullptr);
    TFrmMuraveFase4Informacoes(const std::string& mensagem, std::function<void(std::int64_t)> marcarManual,
                               const TTextosDialogoMurave& textos, QWidget* parent = nullptr);

    std::int64_t FPKLoteDoc = 0;
    void MostraMarcarManual(bool mostra);
    QTextBrowser* Texto() const { return texto_; }
    QPushButton* BotaoManual() const { return btnManual_; }

private:
    std::function<void(std::int64_t)> marcarManual_;
    QTextBrowser* texto_;
    QPushButton* btnManual_;
};

}  // namespace qvor::murave::telas
