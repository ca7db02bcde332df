#pragma once
// The candidate search of the Fase 4 selection: for each of the five document kinds one query of the
// procurement and contract tables, run into an in-memory table, with the state of each record's latest
// live batch document, its deadline at the court and, when it cannot be sent yet, the earlier document it
// waits for; the marks the user made are put back after every search.
//
// - Every value reaches the queries bound: the entity (as an integer), the fiscal year, the UFESP cut,
//   the transition window and each filter value. UltimaConsulta keeps a display copy of the statement
//   with the values written in, for "Copiar consulta do grid" only.
// - Every table with the partition column, and every sub-select on one, carries the partition condition
//   (pcasp::FiltraDBParticao) when a partition is given (-1: none).
// - The waiting expressions (SqlAguardando...) are the ones the precedence rules of the generation run
//   ask with, so the list and the run agree on why a record waits.
// - The module lives from start-up to the end of the program: the marks and the three options survive
//   the selection screen. Everything runs on the main thread on the main connection.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MURAVE/Fase4/StatusEnvio.h"
#include "MURAVE/servicos/GeracaoFase4.h"
#include "MURAVE/servicos/Servicos.h"
#include "MURAVE/servicos/uDmMuraveFase4Manutencao.h"
#include "platform/db/DateTime.h"
#include "platform/db/MemTable.h"

namespace qvor::db {
class Connection;
class Dataset;
class Query;
}  // namespace qvor::db

namespace qvor::murave::fase4 {
class TParametrosSql;
}

namespace qvor::json {
class JsonValue;
}

namespace qvor::os {
class IRelogio;
}

namespace qvor::murave::servicos {

// ---- the filter controls: what the selection screen hands over, as small interfaces ----

class IControleTextoFiltro {  // an edit, a masked edit
public:
    virtual ~IControleTextoFiltro() = default;
    virtual std::string Texto() const = 0;
    virtual void Limpa() = 0;
};

class IControleMemoFiltro {
public:
    virtual ~IControleMemoFiltro() = default;
    virtual int QuantidadeLinhas() const = 0;
    virtual std::string Texto() const = 0;  // the lines joined with CR LF
    virtual void Limpa() = 0;
};

class IControleDataFiltro {
public:
    virtual ~IControleDataFiltro() = default;
    virtual db::TDateTime Data() const = 0;  // 0 or less: no date
    virtual void Limpa() = 0;
};

class IControleMarcadoFiltro {
public:
    virtual ~IControleMarcadoFiltro() = default;
    virtual bool Marcado() const = 0;
    virtual void Limpa() = 0;  // unchecks
};

class IControleListaFiltro {
public:
    virtual ~IControleListaFiltro() = default;
    virtual int Indice() const = 0;                           // -1: none chosen
    virtual std::string Texto() const = 0;                    // the chosen entry's text
    virtual void SelecionaTexto(const std::string& texto) = 0;  // the entry of that text, when present
};

// The controls of one tab; a field that holds no control (nullptr) is skipped.
struct TEditalFiltrosControls {
    IControleListaFiltro* _cbbStatus = nullptr;
    IControleListaFiltro* _cbbSituacao = nullptr;
    IControleTextoFiltro* _edtProcessoLicitatorio = nullptr;  // mask "999999/99"
    IControleTextoFiltro* _edtAnoLicitacao = nullptr;
    IControleMarcadoFiltro* _chkNaturezaRegistroPreco = nullptr;
    IControleMarcadoFiltro* _chkNaturezaChamamentoPublico = nullptr;
    IControleMarcadoFiltro* _chkNaturezaCarona = nullptr;
    IControleMemoFiltro* _mmoObjeto = nullptr;
    IControleTextoFiltro* _edtModalidadeNumero = nullptr;
    IControleTextoFiltro* _edtModalidadeAno = nullptr;
    IControleTextoFiltro* _edtModalidadeCodigo = nullptr;
    IControleTextoFiltro* _edtModalidadeDescricao = nullptr;
    IControleDataFiltro* _dtpEnvioDe = nullptr;
    IControleDataFiltro* _dtpEnvioAte = nullptr;
    IControleDataFiltro* _dtpPrevisaoEnvioDe = nullptr;
    IControleDataFiltro* _dtpPrevisaoEnvioAte = nullptr;
    IControleTextoFiltro* _edtValorCotadoDe = nullptr;
    IControleTextoFiltro* _edtValorCotadoAte = nullptr;
    IControleTextoFiltro* _edtProcAdmNumero = nullptr;
    IControleTextoFiltro* _edtProcAdmAno = nullptr;
};
using TLicitacaoFiltrosControls = TEditalFiltrosControls;

struct TAtaFiltrosControls {
    IControleListaFiltro* _cbbStatus = nullptr;
    IControleListaFiltro* _cbbSituacao = nullptr;
    IControleTextoFiltro* _edtProcessoLicitatorio = nullptr;
    IControleTextoFiltro* _edtAnoLicitacao = nullptr;
    IControleMarcadoFiltro* _chkNaturezaRegistroPreco = nullptr;
    IControleMarcadoFiltro* _chkNaturezaCarona = nullptr;
    IControleTextoFiltro* _edtControleRP = nullptr;
    IControleTextoFiltro* _edtModalidadeNumero = nullptr;
    IControleTextoFiltro* _edtModalidadeAno = nullptr;
    IControleTextoFiltro* _edtModalidadeCodigo = nullptr;
    IControleTextoFiltro* _edtModalidadeDescricao = nullptr;
    IControleDataFiltro* _dtpDocIni = nullptr;
    IControleDataFiltro* _dtpDocFim = nullptr;
    IControleDataFiltro* _dtpPrevisaoIni = nullptr;
    IControleDataFiltro* _dtpPrevisaoFim = nullptr;
    IControleTextoFiltro* _valorCotDe = nullptr;
    IControleTextoFiltro* _valorCotAte = nullptr;
    IControleTextoFiltro* _edtOrgaoCarona = nullptr;
    IControleDataFiltro* _dtpAutoCaronaDe = nullptr;
    IControleDataFiltro* _dtpAutoCaronaAte = nullptr;
    IControleTextoFiltro* _edtProcAdmNumero = nullptr;
    IControleTextoFiltro* _edtProcAdmAno = nullptr;
    IControleMemoFiltro* _mmoObjeto = nullptr;
};

struct TAjusteFiltrosControls {
    IControleListaFiltro* _cbbStatus = nullptr;
    IControleListaFiltro* _cbbInstrumento = nullptr;
    IControleTextoFiltro* _edtNumAjuste = nullptr;
    IControleTextoFiltro* _edtAnoAjuste = nullptr;
    IControleTextoFiltro* _edtProcessoLicitatorio = nullptr;
    IControleTextoFiltro* _edtCodContrato = nullptr;
    IControleTextoFiltro* _edtNumContrato = nullptr;
    IControleDataFiltro* _dtpAssinaturaDe = nullptr;
    IControleDataFiltro* _dtpAssinaturaAte = nullptr;
    IControleDataFiltro* _dtpPrevisaoDe = nullptr;
    IControleDataFiltro* _dtpPrevisaoAte = nullptr;
    IControleTextoFiltro* _edtValorTotalDe = nullptr;
    IControleTextoFiltro* _edtValorTotalAte = nullptr;
    IControleTextoFiltro* _edtValorMensalDe = nullptr;
    IControleTextoFiltro* _edtValorMensalAte = nullptr;
    IControleTextoFiltro* _edtCredorNome = nullptr;
    IControleTextoFiltro* _edtCredorDoc = nullptr;
    IControleMarcadoFiltro* _chkAtaRP = nullptr;
    IControleTextoFiltro* _edtProcAdmNumero = nullptr;
    IControleTextoFiltro* _edtProcAdmAno = nullptr;
};

struct TEmpenhoFiltrosControls {
    IControleListaFiltro* _cbbStatus = nullptr;
    IControleTextoFiltro* _edtNumEmp = nullptr;
    IControleTextoFiltro* _edtAnoEmp = nullptr;
    IControleTextoFiltro* _edtCredor = nullptr;
    IControleTextoFiltro* _edtContrato = nullptr;
    IControleDataFiltro* _dtpEmissaoDe = nullptr;
    IControleDataFiltro* _dtpEmissaoAte = nullptr;
    IControleDataFiltro* _dtpPrevisaoDe = nullptr;
    IControleDataFiltro* _dtpPrevisaoAte = nullptr;
    IControleTextoFiltro* _edtValorDe = nullptr;
    IControleTextoFiltro* _edtValorAte = nullptr;
    IControleTextoFiltro* _edtProcessoLicitatorio = nullptr;
    IControleTextoFiltro* _edtCredorDoc = nullptr;
};

// The entries of the combo boxes, in order.
const std::vector<std::string>& ListaStatusFiltro();         // Editais, Licitações, Atas, Ajustes
const std::vector<std::string>& ListaStatusFiltroEmpenho();  // "Todos", "Não enviado", "Enviado"
const std::vector<std::string>& ListaSituacaoFiltro();
// "Todos", "Contrato" (instrument "C"), "Empenho" (instrument "E").
const std::vector<std::string>& ListaInstrumentoFiltro();

// ---- the selection lists ----

// Copies the rows of an open query into a memory table whose columns can all be changed; numbers are
// shown as money (both selections' grids).
void CarregaTabela(db::MemTable& t, db::Query& q);

// The marked keys of one kind, in marking order, each with the slot where the generation run puts the
// JSON document it builds for the key (empty until then). A key stays while its row is hidden by a filter.
struct TListaSelecao {
    TListaChaves Chaves;
    std::map<std::string, std::shared_ptr<json::JsonValue>> Documentos;

    bool Contem(const std::string& chave) const;
    void Limpa();
    // Drops the slots of keys no longer marked.
    void AjustaDocumentos();
};

// The transition window "Estoque de Transição (90 Dias)": from its first day, up to its last day
// excluded.
inline constexpr int kAnoTransicao = 2026;
db::TDateTime InicioJanelaTransicao();  // 2026-02-02
db::TDateTime FimJanelaTransicao();     // 2026-11-03 (excluded)
// The first year of the new Fase IV: records of earlier years are of the former layouts.
inline constexpr int kAnoNovaFaseIV = 2026;
// The UFESP value when the index table has none (or a value not above 0).
inline constexpr double kValorUFESPPadrao = 37.04;

// The table index of each kind (FUltimasConsultas, TipoDocumentoDaAba).
enum TIndiceTabelaFase4 : int { itEditais = 0, itLicitacoes, itAtas, itAjustes, itEmpenhos, itBuscaLotes };

// What the module works on: the main connection, the fiscal year's text and the partition.
struct TContextoSelecaoFase4 {
    db::Connection* conexao = nullptr;
    std::string exercicio;
    // The application's fiscal-year text as it is when a filter is built (the program's); when empty,
    // `exercicio`.
    std::function<std::string()> exercicioAtual;
    int particao = -1;
};

// What the conformity pre-check and the manual declaration need of the program: the permission checks
// (empty: allowed), MURAVE.INI and the client's section (the municipality code), the clock.
struct TProgramaSelecaoFase4 {
    TPodeOuAvisa podeOuAvisa;
    TPode pode;
    std::string arquivoMuraveIni;
    std::string cnpjCliente;
    const os::IRelogio* relogio = nullptr;  // nullptr: the program's clock
};

// The pre-check's progress: records checked and records marked.
using TProgressoConformidade = std::function<void(int feitos, int total)>;
// Hands a piece of work to the main thread without waiting for it (the screen's event loop).
using TPostaPrincipal = std::function<void(std::function<void()>)>;

class TDmMuraveFase4Selecao;
// Opens the batch search window over the found batch documents (registered by the screens).
using TAbreBuscaLotes = std::function<void(TDmMuraveFase4Selecao& dm, db::MemTable& lotes)>;
void DefineAbreBuscaLotes(TAbreBuscaLotes abre);

class TDmMuraveFase4Selecao : public TModuloInicial {
    // first: the table references below point into it
    std::array<std::unique_ptr<db::MemTable>, 6> tabelas_;

public:
    explicit TDmMuraveFase4Selecao(TContextoSelecaoFase4 contexto);
    ~TDmMuraveFase4Selecao() override;

    // 1 ("1 - Homologação") or 2 ("2 - Produção"); any other stored value reads as 1.
    int Ambiente() const { return (FAmbiente == 1 || FAmbiente == 2) ? FAmbiente : 1; }
    void SetAmbiente(int valor) { FAmbiente = valor; }

    void BuscaEditais(const std::string& pEmpresa);
    void BuscaLicitacoes(const std::string& pEmpresa);
    void BuscaAtas(const std::string& pEmpresa);
    void BuscaAjustes(const std::string& pEmpresa);
    void BuscaEmpenhos(const std::string& pEmpresa);
    // A new entity first clears every mark; then the five searches in order.
    void BuscaTudo(const std::string& pEmpresa);
    void LimpaTudo();

    std::string TipoDocumentoDaAba(const db::Dataset* ADataSet) const;
    std::string UltimaConsulta(const db::Dataset* ADataSet) const;
    int AnoExercicio() const;
    std::string FiltroExercicio(const std::string& ATipo) const;

    double ObterValorUFESP(int AAno);
    double ObterValorCorteUFESP(int AAno);
    std::string FmtCorteUFESP();

    // The waiting expressions over the aliases of their kind's query; `pEmpresa` is the entity's
    // parameter (":EMPRESA").
    std::string SqlAguardandoLicitacao(fase4::TExpressaoSql pEmpresa, int pAmbiente) const;
    std::string SqlAguardandoAta(fase4::TExpressaoSql pEmpresa, int pAmbiente) const;
    std::string SqlAguardandoAjuste(fase4::TExpressaoSql pEmpresa, int pAmbiente) const;
    std::string SqlAguardandoEmpenho(fase4::TExpressaoSql pEmpresa, int pAmbiente) const;
    std::string SqlAguardandoEdital(fase4::TExpressaoSql pEmpresa, int pAmbiente) const;

    // Runs the statement into the table of `indice` (trailing blanks of every line removed) and keeps its
    // display copy.
    void CarregarConsulta(int indice, const std::string& sql, const fase4::TParametrosSql& parametros);

    // The batch documents of a record key in this environment; opens the batch search window when there
    // are some, else says so.
    void BuscaLotes(const std::string& pConvenio, const std::string& pEmpresa);
    // How the batch search shows its AMBIENTE column: "1 - Homologação", "2 - Produção", otherwise empty
    // (the batch maintenance's one rule).
    static std::string mmtblBuscaLotesAMBIENTEGetText(const db::Field& campo) {
        return TDmMuraveFase4Manutencao::qryEditLoteAMBIENTEGetText(campo);
    }

    // ---- marking ----

    // Toggle the mark of the current row of their table.
    void SelecionaEdital();
    void SelecionaLicitacao();
    void SelecionaAta();
    void SelecionaAjuste();
    void SelecionaEmpenho();
    // The toggle of the current row of `T` (its mark list `L`, key column `K`): a waiting row is refused,
    // a row without PNCP may ask (policy "P"), a row already sent asks before a rectification.
    void AlternarMarcacao(db::Dataset& T, TListaSelecao& L, const std::string& K);
    // Marks or unmarks every row of one of the five tables; another dataset is ignored.
    void SelecionarTodos(db::Dataset* pDataSet, bool pMarcar);
    // "Registros: n", the waiting ones and the marks of the tab (0 Editais to 4 Empenhos); empty otherwise.
    std::string TextoTotalizador(int AIndice);
    // The JSON of the record's newest batch document in this entity and environment; empty without one.
    std::string UltimoJsonGerado(db::Dataset* ADataSet, const std::string& pEmpresa);
    void AbrirLotesDoRegistro(db::Dataset* ADataSet, const std::string& pEmpresa);
    // The table index of one of the five tables; -1 for another dataset.
    int IndiceDaTabela(const db::Dataset* ADataSet) const;

    // ---- the manual declaration ----

    bool PodeMarcarEnviadaOuAvisa();
    // The record's live batch document and whether its status allows the declaration (APk 0 when not).
    bool DocumentoParaMarcarEnviada(db::Dataset* ADataSet, const std::string& pEmpresa, std::string& AMotivo,
                                    std::int64_t& APk);
    // The document goes from "Gerado" to "Manual" in a short transaction of its own; raises without the
    // permission, when the document changed meanwhile, and on database errors (nothing written).
    void GravarMarcadaComoEnviada(std::int64_t APk);

    // ---- the conformity pre-check ----

    // Builds every marked record's document as the run would and checks it, saving nothing: the rows get
    // STATUS_CONFORMIDADE and MENSAGEM_CONFORMIDADE, the findings go to FResultadoConformidade. Returns
    // the number of marked documents that would fail. Here the work runs on a thread of its own and this
    // call waits for it (tests, benchmarks); the screen starts it with IniciarVerificacaoConformidade.
    int VerificarConformidadeSelecionados(const std::string& pEmpresa);
    // The same without waiting: the marked records are taken now, the documents are built on a thread of
    // its own with its own connection, progress and the end reach the main thread through `posta` (empty:
    // run where they are asked, for tests); the rows and the findings are written there, then `termino`
    // gets the failing count. False (nothing started) while a pre-check runs.
    bool IniciarVerificacaoConformidade(const std::string& pEmpresa, TProgressoConformidade progresso,
                                        std::function<void(int falhas)> termino, TPostaPrincipal posta);
    bool VerificandoConformidade() const { return FVerificando.load(); }
    // Unmarks every record the last pre-check found inconsistent.
    void DesmarcarInconsistentes();
    db::MemTable& ResultadoConformidade() { return FResultadoConformidade; }
    const std::string& ResumoConformidade() const { return FResumoConformidade; }

    TProgramaSelecaoFase4 Programa;

    // Resetting the filters of a tab.
    void LimpaFiltroEditais();
    void LimpaFiltroLicitacoes();
    void LimpaFiltroAtas();
    void LimpaFiltroAjustes();
    void LimpaFiltroEmpenhos();
    void LimpaTodosFiltros();

    // The number of a value edit, or the warning and the end of the search.
    std::string ValorNumericoFiltro(const std::string& texto);

    db::MemTable& Tabela(int indice) { return *tabelas_.at(static_cast<size_t>(indice)); }
    TListaSelecao& ListaDoIndice(int indice);
    static const char* CampoChaveDoIndice(int indice);

    // Fired after every change of marks and after each search.
    std::function<void(TDmMuraveFase4Selecao&)> FOnSelecaoAlterada;
    void SelecaoAlterada();
    // The display of a table while a walk runs (the screen's grid).
    std::array<TControlesDataset, 5> ControlesTabela;

    db::MemTable& mmtblEditais;
    db::MemTable& mmtblLicitacoes;
    db::MemTable& mmtblAtas;
    db::MemTable& mmtblAjustes;
    db::MemTable& mmtblEmpenhos;
    db::MemTable& mmtblBuscaLotes;
    // The conformity pre-check's findings, one row each (TIPO, DOCUMENTO, ORIGEM, MENSAGEM, DETALHE), and the
    // summary of the last pre-check; they stay until the next pre-check.
    db::MemTable FResultadoConformidade{"FResultadoConformidade"};
    std::string FResumoConformidade;

    TListaSelecao _Editais, _Licitacoes, _Atas, _Ajustes, _Empenhos;
    TEditalFiltrosControls _FiltrosEdital;
    TLicitacaoFiltrosControls _FiltrosLicitacao;
    TAtaFiltrosControls _FiltrosAta;
    TAjusteFiltrosControls _FiltrosAjuste;
    TEmpenhoFiltrosControls _FiltrosEmpenho;
    bool _FiltroEstoqueTransicao = false;
    bool _FiltroCorteUFESP = true;
    bool _MostrarAguardando = false;

    const std::string& EntidadeAtual() const { return FEntidadeAtual; }
    int Particao() const { return contexto_.particao; }
    db::Connection& Conexao() const { return *contexto_.conexao; }

private:
    struct Consulta;
    struct Conformidade;
    std::shared_ptr<Conformidade> PreparaConformidade(const std::string& pEmpresa);
    void AplicaConformidade(Conformidade& c);
    void AguardaVerificacao();
    void Executa(int indice, const std::string& pEmpresa, const std::function<std::string(Consulta&)>& monta);
    template <class Filtros>
    void FiltrosDoProcesso(Consulta& c, const Filtros& f, const std::string& letra, const std::string& envio,
                           const std::string& prev, const std::string& codmod, const std::string& valor) const;
    std::string P(const std::string& alias) const;  // the partition condition of an alias, with AND

    TContextoSelecaoFase4 contexto_;
    std::string FEntidadeAtual;
    int FAmbiente = 1;
    std::array<std::string, 6> FUltimasConsultas;
    std::atomic<bool> FVerificando{false};
    std::thread FThreadConformidade;
};

}  // namespace qvor::murave::servicos
