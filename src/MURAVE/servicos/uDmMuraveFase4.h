#pragma once
// The batch list of the submissions and the Fase 4 batch list.
//
// TListaLotes is what both phases' batch lists share over a definition of their tables and texts: the
// send batches with their documents counted by status, the filter of the batches as a predicate over the
// loaded rows, and the batch actions (send, status query, delete). TDmMuraveFase4 adds the Fase 4 entity
// table and the same documents grouped by bid process, built in memory in one walk over the by-process
// query; the Fase 5 batch list is part of TDmMuraveFase5.
//
// Every statement carries the partition condition (-1: none). The screen hands its filter controls
// (Controls) and its windows (TJanelasLotes) to the module; a control left null is skipped. The module
// subscribes to the "batch tables changed" notice of its phase's service and refreshes the batch list then.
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

// A check box the module reads and sets.
class IControleMarcaLotes : public IControleMarcadoFiltro {
public:
    virtual void Marca(bool marcado) = 0;
};

// The filter controls of a batch list screen (a filter the screen leaves out is null).
struct TControlsLotes {
    IControleTextoFiltro* edtCodigo = nullptr;
    IControleDataFiltro* dtedtGeracao = nullptr;
    IControleListaLotes* cbbEntidade = nullptr;
    IControleListaLotes* cbbUsuario = nullptr;
    IControleTextoFiltro* edtProcesso = nullptr;
    IControleTextoFiltro* edtModalidade = nullptr;
    IControleListaFiltro* cbbAmbiente = nullptr;  // "Todos", "1 - Homologação", "2 - Produção"
    void* btnGerar = nullptr;                     // left unset by the batch lists
    IControleMarcaLotes* chkOcultarSubstituidos = nullptr;  // "Ocultar substituídos"
};
using TControlsLotesFase4 = TControlsLotes;

// What a batch list module needs of the program besides its connection.
struct TServicosListaLotes {
    TPodeOuAvisa podeOuAvisa;                            // PodeOuAvisaPermissao
    std::function<bool(db::Query&)> salvarQuery;         // TDM::SalvarQuery; empty: the module's own
    // The submission service (empty: the phase's own, TMURAVEServicoFase4 or TMURAVEServicoFase5).
    std::function<bool()> podeEnviar;
    TEnviaDocumentos enviaDocumentos;
    std::function<void(const std::vector<std::string>&, const std::string&, const std::string&)> consultaProtocolos;
};
struct TContextoListaLotes : TServicosListaLotes {
    db::Connection* conexao = nullptr;
    int particao = -1;
};
using TContextoLotesFase4 = TContextoListaLotes;

// The windows a batch list module opens, set by its screen.
struct TJanelasLotes {
    TPedeLogin pedeLogin;                                 // the court login
    std::function<void(std::int64_t lote)> abreManutencao;  // creates, loads the batch, shows modally
    std::function<void()> abreGeracao;                    // the generation window, modally
};
using TJanelasLotesFase4 = TJanelasLotes;

// The batch an action works on: its key and number; -1 both when none.
struct TLoteSelecionado {
    std::int64_t chave = -1;
    std::int64_t codigo = -1;
};

// Which entries of the action menu are enabled.
struct TEstadoAcoes {
    bool atualizarSelecionado = false, atualizarTodos = false, enviarSelecionado = false, enviarTodos = false;
};

// What differs between the batch lists of the submissions: the tables, the batch query's columns, the
// delete permission, how a batch number that is not a number filters, and the phase's service.
struct TDefinicaoListaLotes {
    FaseEnvio fase;
    const char* tabelaLote;  // ZMV_FASE4_LOTE_ENVIO
    const char* chaveLote;   // PK_ZMV_FASE4_LOTE_ENVIO
    const char* tabelaDoc;   // ZMV_FASE4_LOTE_DOC
    const char* chaveDoc;    // PK_ZMV_FASE4_LOTE_DOC
    const char* fkDoc;       // FK_ZMV_FASE4_LOTE_ENVIO
    // The header's own columns (alias LE) and the derived ones of the phase beyond the common ones.
    const char* colunasLote;
    std::string (*colunasDerivadas)(int particao);  // null: none
    const char* colunasDoc;  // the document rows the actions collect, without alias
    const char* permissaoExcluir;
    const char* acaoExcluir;
    bool codigoNaoNumericoZero;  // true: filters by batch 0; false: the search stops with the conversion error
    bool (*podeEnviar)();
    void (*enviaDocumentos)(const std::vector<std::int64_t>&, const std::string&, const std::string&);
    void (*consultaProtocolos)(const std::vector<std::string>&, const std::string&, const std::string&);
};

const TDefinicaoListaLotes& DefinicaoListaLotesFase4();

// The entity drop-down's items of an entity table (CODIGO, NOME): "CODIGO - NOME".
std::vector<std::string> ItensEntidadesLotes(db::MemTable& entidades);

// The batch list of a submission: the send batches with their documents counted by status ("Gerado",
// "Invalido", "Recebido", "Rejeitado", "Validado", and "Armazenado" with "Manual"), filtered in memory
// by the screen's filters, the users who created batches, and the batch actions: send, status query,
// delete. Every statement carries the partition condition (-1: none).
class TListaLotes {
public:
    TListaLotes(const TDefinicaoListaLotes& definicao, TContextoListaLotes contexto);
    ~TListaLotes();
    TListaLotes(const TListaLotes&) = delete;
    TListaLotes& operator=(const TListaLotes&) = delete;

    const TDefinicaoListaLotes& Definicao() const { return def_; }
    const TContextoListaLotes& Contexto() const { return ctx_; }
    db::Query& Lotes() { return *lotes_; }
    db::Query& Usuarios() { return *usuarios_; }
    db::Query& Documentos() { return *docs_; }

    // The users list again, and the entity and user drop-downs refilled, each keeping its choice.
    void UpdateCombo(const TControlsLotes& c, const std::vector<std::string>& entidades);
    // Empties every filter that is there; "Todos" environments; "Ocultar substituídos" checked.
    static void LimparFiltros(const TControlsLotes& c);
    // The batch list reopened and filtered by the controls' conditions.
    void Pesquisar(const TControlsLotes& c);
    // The batch list reopened when open, on the same batch; its filter stays.
    void Atualiza();

    TLoteSelecionado Atual();
    TEstadoAcoes EstadoAcoes(const TLoteSelecionado& selecionado);
    std::vector<std::int64_t> ChavesParaEnvio(std::int64_t lote);      // -1: all
    std::vector<std::string> ProtocolosParaConsulta(std::int64_t lote);  // -1: all
    // Sends the "Gerado" documents of a batch (-1: every document) after the permission and the login.
    void Enviar(std::int64_t lote, const TPedeLogin& pedeLogin);
    // Asks the court for the status of the received documents of a batch (-1: every document).
    void AtualizarStatus(std::int64_t lote, const TPedeLogin& pedeLogin);
    // Deletes the current batch after the permission, the refusals and the question; true when deleted.
    bool Delete();

private:
    db::Query& DocumentosParaAcao(std::int64_t lote, const char* status);
    void Salva(db::Query& q);

    const TDefinicaoListaLotes& def_;
    TContextoListaLotes ctx_;
    std::unique_ptr<db::Query> lotes_, usuarios_, docs_;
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
    std::unique_ptr<Dados> d_;  // before the references below, which point into it

public:
    explicit TDmMuraveFase4(TContextoListaLotes contexto);
    ~TDmMuraveFase4() override;
    TDmMuraveFase4(const TDmMuraveFase4&) = delete;
    TDmMuraveFase4& operator=(const TDmMuraveFase4&) = delete;

    // The module start-up created (nullptr before and after).
    static TDmMuraveFase4* Instancia();

    TControlsLotes Controls;
    TJanelasLotes Janelas;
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

    const TContextoListaLotes& Contexto() const;
    TListaLotes& Lista();

private:
    void AtualizaListaLotes();
    void Avisa();

    TInscricaoLotes inscricao_ = 0;
};

}  // namespace qvor::murave::servicos
