#pragma once
// The windows that show batch documents one by one and act on one of them: the maintenance window of
// one batch (its header and a tab per document kind that has documents, each with a JSON viewer and its
// search) and the batch search window of one record (every document generated for it). Both send a generated
// document, query the court for a sent one and show the court's message; the maintenance window also
// offers the manual mark for a document the court refused as already informed. Built over definitions
// (tables, kinds, columns, texts, services), so that each submission gives its own.
#include <QDialog>
#include <QIcon>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MURAVE/servicos/Envio.h"
#include "MURAVE/servicos/GeracaoFase4.h"
#include "MURAVE/servicos/uDmMuraveFase4Manutencao.h"
#include "MURAVE/telas/lotes/TelasLotes.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace qvor::db {
class Connection;
class Dataset;
}  // namespace qvor::db

namespace qvor::murave::telas {

class TVisualizadorJson;

// The services a document window calls; each screen's opener fills them.
struct TServicosDocumentoLote {
    std::function<bool()> podeEnviar;
    std::function<void(std::int64_t doc, const std::string& email, const std::string& senha)> enviaDocumento;
    std::function<void(const std::string& protocolo, const std::string& email, const std::string& senha)> consultaProtocolo;
    servicos::TPedeLogin pedeLogin;
    // The information dialog, shown modally: the stored message, the document, whether the manual mark
    // shows, and the mark itself.
    std::function<void(QWidget* dono, const std::string& mensagem, std::int64_t doc, bool manual,
                       std::function<void(std::int64_t)> marcar)> abreInformacoes;
};

// A group of read-only header fields of the maintenance window's "Dados" page; `consulta`, when given,
// is the disabled search hint ("[F2] Consultar") shown with a disabled search button after the fields.
struct TGrupoDadosLote {
    const char* titulo;
    std::vector<std::pair<const char*, const char*>> campos;  // caption, header field
    const char* consulta = nullptr;
};

struct TDefinicaoJanelaDocumentos {
    const char* classe;
    const char* legenda;
    const char* titulo;
    servicos::FaseEnvio fase;              // whose "batch tables changed" notice refreshes the window
    const char* chaveDoc;                   // the document key field: PK_ZMV_FASE4_LOTE_DOC
    std::vector<const char*> abas;          // maintenance: one caption per kind of the module, in order
    std::vector<TColunaLotes> colunas;
    int tipoCodigoAjuste;                   // the kind whose COD_DOC column reads "Código de Ajuste"; -1 none
    // Whether a document's message and status offer the manual mark (maintenance only).
    bool (*ofereceManual)(const std::string& mensagem, const std::string& status);
    // The font colour of the "Status" column by its text; nothing keeps the grid's colour.
    std::optional<QColor> (*corStatus)(const std::string& status);
    std::vector<TGrupoDadosLote> grupos = {};  // maintenance: the "Dados" page, top to bottom
    const char* campoSimNao = nullptr;      // a column drawn as the yes/no images ("RETIFICADO"); none
    // The "&JSON" button's image of the image list while the viewer is visible and while it is hidden;
    // -1: the style's arrows.
    int imagemJsonVisivel = -1;
    int imagemJsonOculto = -1;
    // Whether a message of blanks counts as none in the "Info." column (no image, the click opens nothing).
    bool mensagemEmBrancoSemImagem = false;
};

const TDefinicaoJanelaDocumentos& DefinicaoManutencaoFase4();
const TDefinicaoJanelaDocumentos& DefinicaoBuscaLoteFase4();

// The Fase 4 services: TMURAVEServicoFase4, the login and information dialogs of the Fase 4 screens.
TServicosDocumentoLote ServicosDocumentoFase4(std::string arquivoMuraveIni);

// The JSON viewer's text: the stored JSON indented, or nothing when it is not JSON.
std::string TextoJsonVisor(const std::string& json);
// Whether a message and status offer the manual mark: the message lower-cased with "á" read as "a"
// holds `texto`, and the status is exactly `status`.
bool OfereceMarcaManual(const std::string& mensagem, const std::string& status, const std::string& texto,
                        const std::string& statusExato);
// The AMBIENTE cell: "1 - Homologação", "2 - Produção", otherwise empty.
std::string TextoAmbienteDocumento(const db::Value& v);

// What both windows share: grids over document datasets, their popup, the actions and the message cell.
class TJanelaDocumentosLote : public QDialog {
    Q_OBJECT
public:
    TJanelaDocumentosLote(const TDefinicaoJanelaDocumentos& def, TServicosDocumentoLote servicos, QWidget* parent);
    ~TJanelaDocumentosLote() override;

    void pmDocumentosPopup();
    void ConsultarProtocolo1Click();
    void EnviarDocumento1Click();
    void BtnSairClick();
    // A click on a cell: the "Info." column with a message opens the information dialog.
    void dbgrdCellClick(shell::relatorios::TDBGrid* grade, const QModelIndex& indice);

    // The grid that has the focus (nullptr when none of the window's grids).
    shell::relatorios::TDBGrid* GradeAtual() const;
    QMenu* pmDocumentos() const { return pm_; }
    QAction* AcaoAtualizarStatus() const { return atualizar_; }
    QAction* AcaoEnviarDocumento() const { return enviar_; }
    const std::vector<shell::relatorios::TDBGrid*>& Grades() const { return grades_; }
    TPintorGradeLotes* Pintor(size_t i) const { return pintores_.at(i); }

protected:
    shell::relatorios::TDBGrid* CriaGrade(const QString& nome, db::Dataset& ds, QWidget* pai, int tipo);
    virtual bool OfereceManual() const { return false; }
    virtual void MarcaManual(std::int64_t) {}
    virtual void Recarrega() = 0;
    void AtualizaGrades();

    const TDefinicaoJanelaDocumentos& def_;
    TServicosDocumentoLote servicos_;

private:
    std::vector<shell::relatorios::TDBGrid*> grades_;
    std::vector<TPintorGradeLotes*> pintores_;
    QMenu* pm_;
    QAction* atualizar_;
    QAction* enviar_;
    servicos::TInscricaoLotes inscricao_ = 0;
};

class TFrmMuraveFase4Manutencao : public TJanelaDocumentosLote {
    Q_OBJECT
public:
    TFrmMuraveFase4Manutencao(const TDefinicaoJanelaDocumentos& def, servicos::TManutencaoLotes& dm,
                              TServicosDocumentoLote servicos, QWidget* parent = nullptr);

    // Loads the batch; a kind's tab shows only when it has documents.
    void CarregarLote(std::int64_t pPrimary);
    void FormShow();
    // Shows or hides the JSON viewer of a kind's tab.
    void AlternaJson(size_t tipo);
    void dbsyndtLoadData(size_t tipo);

    QTabWidget* Paginas() const { return paginas_; }
    bool AbaVisivel(size_t tipo) const;
    TVisualizadorJson* Visor(size_t tipo) const { return visores_.at(tipo); }
    QPushButton* BotaoJson(size_t tipo) const { return botoesJson_.at(tipo); }
    QLineEdit* Campo(const std::string& nome) const;
    // The image of the definition that the kind's "&JSON" button shows now.
    int ImagemJson(size_t tipo) const;

protected:
    void showEvent(QShowEvent* e) override;
    bool OfereceManual() const override { return true; }
    void MarcaManual(std::int64_t doc) override;
    void Recarrega() override;

private:
    void Mostra();
    QIcon IconeJson(bool visivel) const;

    servicos::TManutencaoLotes& dm_;
    std::int64_t lote_ = -1;
    QTabWidget* paginas_;
    std::vector<QWidget*> abas_;
    std::vector<TVisualizadorJson*> visores_;
    std::vector<QPushButton*> botoesJson_;
    std::vector<QLineEdit*> procuras_;  // the search field beside each "&JSON" button
    std::vector<std::pair<std::string, QLineEdit*>> campos_;
};

class TFrmMuraveFase4BuscaLote : public TJanelaDocumentosLote {
    Q_OBJECT
public:
    // `lotes` holds the record's documents; after a send or query its rows are read again from the
    // documents table of `tabelas` on `conexao`, in the partition `particao` (-1: none).
    TFrmMuraveFase4BuscaLote(const TDefinicaoJanelaDocumentos& def, db::Dataset& lotes, db::Connection& conexao,
                             const servicos::TDefinicaoLotes& tabelas, int particao, TServicosDocumentoLote servicos,
                             QWidget* parent = nullptr);

protected:
    void Recarrega() override;

private:
    db::Dataset& lotes_;
    db::Connection& conexao_;
    const servicos::TDefinicaoLotes& tabelas_;
    int particao_;
};

}  // namespace qvor::murave::telas
