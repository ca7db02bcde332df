#pragma once
// The Fase 5 module that every Fase 5 screen shares: the table of third-sector entities (the partner
// organisations as QEL knows them), fetched once from QEL or, when QEL does not answer, rebuilt from the
// batches already saved, and whether QEL answered; and the batch list (uDmMuraveFase5Lotes.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "MURAVE/servicos/Servicos.h"
#include "MURAVE/servicos/uDmMuraveFase4.h"

namespace qvor::db {
class Connection;
class MemTable;
class Query;
}  // namespace qvor::db
namespace qvor::integracao {
class TIntegracaoQEL;
}

namespace qvor::murave::servicos {

// What the module works with: the main connection, the partition, the fiscal year, the QEL client (empty:
// the integrations' one) and how a message reaches the user (empty: the message routine).
struct TContextoFase5 {
    db::Connection* conexao = nullptr;
    int particao = -1;
    int exercicio = 0;
    std::function<integracao::TIntegracaoQEL*()> qel;
    std::function<void(const std::string&)> aviso;
    // The batch list's permission check, saving and submission service (empty: the program's own).
    TServicosListaLotes lotes;
};

// The Fase 5 batch list: tables, columns (the rectification situation of each batch and the agreement
// codes of its documents), the delete permission and TMURAVEServicoFase5.
const TDefinicaoListaLotes& DefinicaoListaLotesFase5();

// The situation of a batch, document or agreement as shown: "Retificação" for "Retificacao",
// "Substituído" for "Substituido", any other value as it is.
std::string TextoSituacaoEnvio(const std::string& situacao);

// The message shown while QEL does not answer.
std::string MensagemOfflineFase5();

class TDmMuraveFase5 : public TModuloInicial {
public:
    explicit TDmMuraveFase5(TContextoFase5 contexto = {});
    ~TDmMuraveFase5() override;

    static TDmMuraveFase5* Instancia();
    void DefineContexto(TContextoFase5 contexto);
    const TContextoFase5& Contexto() const { return contexto_; }

    // The entity table: CODIGO (64-bit), NOME (255), CNPJ.
    db::MemTable& mmtblEntidades() { return *entidades_; }
    bool FOffline = false;

    // Tests QEL for the fiscal year (without raising): FOffline when it fails; then AtualizaEntidades.
    void AtualizaAPI();
    // Loads the table once (nothing when it is open with rows): from QEL while online, else (or when the
    // list fails) from the saved batches; shows the offline message whenever FOffline is set.
    void AtualizaEntidades();
    // Loads the table when it is closed or empty.
    void GaranteEntidades();
    // The row of an entity code (the table's current row moves to it), and its CNPJ.
    bool LocalizaEntidade(std::int64_t codigo);
    std::optional<std::string> CnpjEntidade(const std::string& codigo);

    // ---- the batch list (TFrmMuraveFase5): the batches with their counts and rectification situation,
    // the Fase 5 agreements with their latest document, and the sending history of the current agreement.
    // Filters are predicates over the loaded rows; every statement carries the partition condition.
    TControlsLotes Controls;
    TJanelasLotes Janelas;
    // After the lists were searched or refreshed (the screen redraws its grids).
    std::function<void()> OnListasAtualizadas;

    void Start();  // AtualizaAPI, UpdateCombo, LimparFiltros, Pesquisar
    void UpdateCombo();
    void LimparFiltros();
    void Pesquisar();
    void Edit();
    void VisualizarLote(std::int64_t lote);
    void Delete();
    // The accountability report: on screen, or into the PDF file given.
    void ImprimirRelatorio(const std::string& arquivo = {});
    // The history rows of the current agreement row, closed when there is none.
    void HistoricoConvenio();
    // The open lists read again on the same batch and agreement (after a send, a consult, a mark); a
    // failure leaves them as they were.
    void AtualizaListas();

    TEstadoAcoes EstadoAcoes();
    void EnviarSelecionado();
    void EnviarTodos();
    void AtualizarSelecionado();
    void AtualizarTodos();

    db::Query& qryConsLotesEnvio();
    db::Query& qryConvenios();
    db::Query& qryHistorico();
    TListaLotes& Lista();  // fails without a connection

private:
    void Aviso(const std::string& texto) const;
    void CriaLista();
    void AbreConvenios();
    void Avisa();
    TContextoFase5 contexto_;
    std::unique_ptr<db::MemTable> entidades_;
    std::unique_ptr<TListaLotes> lista_;
    std::unique_ptr<db::Query> convenios_, historico_;
    TInscricaoLotes inscricao_ = 0;
};

}  // namespace qvor::murave::servicos
