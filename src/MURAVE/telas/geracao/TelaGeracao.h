#pragma once
// What the two generation screens share: the QVOR entity row, the kinds check list, the pages "Objetos"
// and "Erros" with the findings tree, the generate button, the two bars and the legend, and the panel
// calls of the run over them. Each screen lays out its own top part, adds its own controls and events,
// and becomes its generation module's panel while it is open.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MURAVE/servicos/GeracaoFase4.h"

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace qvor::db {
class Connection;
}

namespace qvor::murave::telas {

// The whole text of an entity code edit, trimmed, read as an integer (a sign and leading zeros allowed);
// nothing when it is empty or anything else.
std::optional<long long> InteiroDigitado(const std::string& texto);

// The check-list labels of a run's kinds table.
template <class Tipos>
std::vector<std::string> RotulosDosTipos(const Tipos& tipos) {
    std::vector<std::string> r;
    for (const auto& t : tipos) r.emplace_back(t.rotulo);
    return r;
}

class TFrmMuraveGeracao : public QWidget, public virtual servicos::IPainelGeracao {
    Q_OBJECT
public:
    // The check list holds the kinds' labels with the given item flags.
    TFrmMuraveGeracao(const std::vector<std::string>& tipos, int flagsTipos, QWidget* parent);

    // ---- the panel of the run (main thread) ----
    std::string EntidadeTexto() const override;
    std::string RazaoSocial() const override;
    std::string Cnpj() const override;
    int Ambiente() const override;
    bool TipoMarcado(int indice) const override;
    void FocaEntidade() override;
    void Executando(bool ativo) override;
    void MostraPagina(int pagina) override;
    void ImagemPagina(int pagina, int imagem) override;
    void BarraDocumento(int posicao) override;
    void BarraGeral(int posicao, int total) override;
    void TotalDocumentos(int total) override;
    void LimpaArvore() override;
    int AdicionaNo(int pai, const std::string& texto, int imagem, jsonschema::IErrorPtr achado) override;
    void ImagemNo(int no, int imagem) override;
    void LimpaObjetos() override;
    void Objeto(const std::string& nome, std::int64_t quantidade, int imagem) override;

    // ---- what both screens do ----
    void DesmarcarTipos();
    void BuscaEntidadeQVOR();
    // Leaving the QVOR entity edit: a code that reads as an integer is looked up in TABEMPRESA; found, the
    // edit, "Razão Social" and "C.N.P.J." show it and the selection is emptied unless that same entity was
    // shown; not found, "Não foi encontrado a entidade do QVOR!". Every other case empties the selection and
    // the three edits.
    void LeEntidadeQVOR(db::Connection* conexao, int particao);
    virtual void ResetarSelecao() = 0;
    virtual void Select() = 0;
    virtual void LotesGerados() = 0;
    virtual void DoubleClickTreeView() = 0;

    // For tests and the screenshot.
    QLineEdit* EditEntidade() const { return edtEntidade_; }
    QLineEdit* EditRazao() const { return edtRazao_; }
    QComboBox* ComboAmbiente() const { return cbbAmbiente_; }
    QListWidget* Tipos() const { return tipos_; }
    QPushButton* BotaoGerar() const { return btnGerar_; }
    QTreeWidget* Arvore() const { return arvore_; }
    QTabWidget* Paginas() const { return paginas_; }
    QProgressBar* BarraGeralWidget() const { return barraGeral_; }
    QProgressBar* BarraDocumentoWidget() const { return barraDocumento_; }
    QTableWidget* Objetos() const { return objetos_; }

    // Runs a piece of the run's work on the main thread and waits for it.
    static void Executa(const std::function<void()>& f);

protected:
    virtual void Gerar() = 0;
    virtual bool Trabalhando() const = 0;
    void closeEvent(QCloseEvent* e) override;

    // The title band (object lblTitulo).
    QLabel* NovaFaixa(QVBoxLayout* v, const char* texto);
    QLineEdit* NovoEdit(const char* nome, bool leitura, int largura);
    QToolButton* NovaBusca(const char* nome);
    // Lays out the kinds band and list, the pages and the foot (with the estimated-time labels when asked).
    void MontaCorpo(QVBoxLayout* v, bool tempoEstimado);
    // The finding of the tree's current node; nothing for kind and document nodes.
    jsonschema::IErrorPtr AchadoAtual() const;

    // The entry controls a run turns off, the main window's buttons, the QVOR entity search.
    std::vector<QWidget*> entradas_;
    std::function<void(bool)> habilitaPrincipal_;
    std::function<bool(QWidget*, std::string&, std::string&, std::string&)> buscaEntidade_;
    int fatorBarraDocumento_ = 1;  // the document bar's maximum grows to this many times a position beyond it

    QLineEdit* edtEntidade_;
    QToolButton* btnBuscaEntidade_;
    QLineEdit* edtRazao_;
    QLineEdit* edtCnpj_;
    QComboBox* cbbAmbiente_;
    QPushButton* btnSelecao_;
    QPushButton* btnLotes_;
    QListWidget* tipos_;
    QTabWidget* paginas_;
    QTableWidget* objetos_;
    QTreeWidget* arvore_;
    QPushButton* btnGerar_;
    QProgressBar* barraDocumento_;
    QProgressBar* barraGeral_;

private:
    std::vector<QTreeWidgetItem*> nos_;
    std::vector<jsonschema::IErrorPtr> achados_;
};

// The dialogs' foot: "&Confirmar" (the default, btnConfirmar) and "C&ancelar" (btnCancelar) at the right.
struct TBotoesDialogo {
    QPushButton* confirmar;
    QPushButton* cancelar;
};
TBotoesDialogo BotoesConfirmarCancelar(QDialog* dono, QVBoxLayout* v);

// A screen as its generation module's panel while it is open: the run reaches the main thread through
// the screen, the login dialog is the screen's unless the context brings one, and the send resets the
// screen's selection. When the screen goes, the screen it was opened over gets the module back.
template <class Dm, class Painel>
class TVinculoPainel {
public:
    template <class Contexto>
    void Liga(Dm* dm, Contexto g, Painel* painel, std::function<std::optional<servicos::TLoginEnvio>()> pedeLogin,
              std::function<void()> resetar) {
        dm_ = dm;
        painel_ = painel;
        if (!dm_) return;
        anterior_ = dm_->Painel();
        contextoAnterior_ = dm_->ContextoGeracao();
        g.executor = [](const std::function<void()>& f) { TFrmMuraveGeracao::Executa(f); };
        if (!g.pedeLogin) g.pedeLogin = std::move(pedeLogin);
        g.resetarSelecao = std::move(resetar);
        dm_->DefineGeracao(std::move(g), painel_);
    }
    ~TVinculoPainel() {
        if (dm_ && dm_->Painel() == painel_) {
            dm_->LiberaPainel(painel_);
            if (anterior_) dm_->DefineGeracao(contextoAnterior_, anterior_);
        }
    }

private:
    Dm* dm_ = nullptr;
    Painel* painel_ = nullptr;
    Painel* anterior_ = nullptr;
    std::decay_t<decltype(std::declval<Dm&>().ContextoGeracao())> contextoAnterior_;
};

}  // namespace qvor::murave::telas
