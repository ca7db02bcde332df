#pragma once
// The Fase 4 batch list: the send batches with their documents counted by status, the same documents
// grouped by bid process, and the batch actions (send, status query, delete, open for maintenance).
//
// Every statement carries the partition condition (-1: none). The batch filter is a predicate over the
// loaded rows; the by-process view is built in memory in one walk over the by-process query. The screen
// hands its filter controls (Controls) and its windows (the hooks of TJanelasLotesFase4) to the module;
// a control left null is skipped. The module subscribes to the "batch tables changed" notice of the
// Fase 4 service and refreshes the batch list then.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MURAVE/servicos/GeracaoFase4.h"
#include "MURAVE/servicos/Servicos.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "platform/db/DateTime.h"

namespace qvor::db {
class Connection;
class Dataset;
class MemTable;
class Query;
}  // namespace qvor::db

namespace qvor::murave::servicos {

// A drop-down list the module fills.
class IControleListaLotes : public IControleListaFiltro {
public:
    virtual void Preenche(const std::vector<std::string>& itens) = 0;  // selects nothing
    virtual void SelecionaNenhum() = 0;
};

// The filter controls of the batch list screen.
struct TControlsLotesFase4 {
    IControleTextoFiltro* edtCodigo = nullptr;
    IControleDataFiltro* dtedtGeracao = nullptr;
    IControleListaLotes* cbbEntidade = nullptr;
    IControleListaLotes* cbbUsuario = nullptr;
    IControleTextoFiltro* edtProcesso = nullptr;
    IControleTextoFiltro* edtModalidade = nullptr;
    IControleListaFiltro* cbbAmbiente = nullptr;  // "Todos", "1 - Homologação", "2 - Produção"
    void* btnGerar = nullptr;                     // left unset by this screen
};

// What the module needs of the program.
struct TContextoLotesFase4 {
    db::Connection* conexao = nullptr;
    int particao = -1;
    TPodeOuAvisa podeOuAvisa;                            // PodeOuAvisaPermissao
    std::function<bool(db::Query&)> salvarQuery;         // TDM::SalvarQuery; empty: the module's own
    // The submission service (empty: TMURAVEServicoFase4's).
    std::function<bool()> podeEnviar;
    TEnviaDocumentos enviaDocumentos;
    std::function<void(const std::vector<std::string>&, const std::string&, const std::string&)> consultaProtocolos;
};

// The windows the module opens, set by the screen.
struct TJanelasLotesFase4 {
    TPedeLogin pedeLogin;                                 // the court login
    std::function<void(std::int64_t lote)> abreManutencao;  // creates, loads (CarregarLote), shows modally
    std::function<void()> abreGeracao;                    // the generation window, modally
};

// The batch an action works on: its key and number; -1 both when none.
struct TLoteSelecionado {
    std::int64_t chave = -1;
    std::int64_t codigo = -1;
};

// Which entries of the action menu are enabled.
struct TEstadoAcoes {
    bool atualizarSelecionado = false, atualizarTodos = false, enviarSelecionado = false, enviarTodos = false;
};

// The by-process filters as read from the controls.
struct TFiltrosLicitacao {
    int empresa = -1;            // -1: none
    db::TDateTime data{};        // 0: none
    std::string usuario, processo, modalidade;
    int ambiente = 0;            // 0: none
};

// The text of an environment number: "1 - Homologação", "2 - Produção", otherwise the number.
std::string TextoAmbienteLote(int ambiente);
// The bid situation of CADLIC.COMP: '0' "INICIADA" ... '7' "REVOGADA", anything else empty.
std::string SituacaoLicitacao(const std::string& comp);
// "%d (%d armazenado(s))", or empty when the kind has no document.
std::string TextoContagemTipo(int documentos, int armazenados);

class TDmMuraveFase4 : public TModuloInicial {
    struct Dados;
    TContextoLotesFase4 ctx_;
    std::unique_ptr<Dados> d_;  // before the references below, which point into it

public:
    explicit TDmMuraveFase4(TContextoLotesFase4 contexto);
    ~TDmMuraveFase4() override;
    TDmMuraveFase4(const TDmMuraveFase4&) = delete;
    TDmMuraveFase4& operator=(const TDmMuraveFase4&) = delete;

    // The module start-up created (nullptr before and after).
    static TDmMuraveFase4* Instancia();

    TControlsLotesFase4 Controls;
    TJanelasLotesFase4 Janelas;
    // After the document rows of a process were rebuilt (no handler by this screen).
    std::function<void(TDmMuraveFase4&)> OnDetalheLicitacao;
    // After the lists were searched or refreshed (the screen redraws its grids).
    std::function<void()> OnListasAtualizadas;

    void Start();
    void AtualizaEntidades();
    void UpdateCombo();
    void LimparFiltros();
    void Pesquisar();
    void PesquisarPorLicitacao();
    void Delete();
    void Edit();
    void EditLote(std::int64_t pLote);
    void Insert();

    // The current process row moved: its document rows are rebuilt (nothing while the view is built).
    void DetalheLicitacao();
    TFiltrosLicitacao FiltrosLicitacao() const;
    bool PassaFiltro(const TFiltrosLicitacao& f) const;  // the by-process query's current row

    // The batch of the actions: the current document row on "Por Licitação", the current batch row
    // on "Por Lotes".
    TLoteSelecionado LoteSelecionado(bool porLicitacao);
    TEstadoAcoes EstadoAcoes(bool porLicitacao);
    void EnviarSelecionado(bool porLicitacao);
    void EnviarTodos();
    void AtualizarSelecionado(bool porLicitacao);
    void AtualizarTodos();
    // The document keys and protocols the actions hand to the service (for the tests).
    std::vector<std::int64_t> ChavesParaEnvio(std::int64_t lote);      // -1: all
    std::vector<std::string> ProtocolosParaConsulta(std::int64_t lote);  // -1: all

    db::Query& qryConsLotesEnvio;
    db::Query& qryUsuarios;
    db::MemTable& mmtblEntidades;
    db::Query& qryConsLotesDocs;
    db::Query& qryLicitacaoDocs;
    db::MemTable& mmtblLicitacoes;
    db::MemTable& mmtblLicitacaoDocs;

    bool FMontandoLicitacoes = false;
    int FFiltroEmpresa = -1;
    db::TDateTime FFiltroData{};
    std::string FFiltroUsuario, FFiltroProcesso, FFiltroModalidade;
    int FFiltroAmbiente = 0;

    const TContextoLotesFase4& Contexto() const { return ctx_; }

private:
    void Salva(db::Query& q);
    void AtualizaListaLotes();
    void Avisa();
    std::optional<TLoginEnvio> PedeLogin();
    // The batch documents reopened: with a batch given, only its documents in the status (-1: all).
    db::Query& DocumentosParaAcao(std::int64_t lote, const char* status);

    TInscricaoLotes inscricao_ = 0;
};

}  // namespace qvor::murave::servicos
