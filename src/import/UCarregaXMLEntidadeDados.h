#pragma once
// The data module of the entity import screen "Carregar XML das Entidades" (no widgets): the engine's
// state, the chosen file on a copy in memory (the file is only read), its parse check, the month markers,
// the economic-category check, the removal of a loaded month and the confirm, which removes or imports in
// one transaction of its own on the main connection and records the load in DESCRITOR. The walk of the
// document's records goes through IPercursoImportacao. Messages go through the dialog presenter, the wait
// texts through the notifier.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataModules/UInterceptadores.h"
#include "import/PreparaArquivo.h"
#include "platform/db/Connection.h"
#include "platform/ui/dialogos/Dialogos.h"
#include "platform/xml/Documento.h"
#include "shell/Notificador.h"

namespace qvor::datamodules {
class TDM;
}
namespace qvor::monthly::balancete {
struct TRegistroCliente;
}

namespace qvor::importacao {

class TdmCarregaXML;

// How the screen was opened: normal; previous-year mode (form tag 2 with XMLANTERIOR); registers only
// (CADASTRO "S", from the entity re-send screen).
struct TModoCarregaXML {
    int Tag = 0;
    bool XMLANTERIOR = false;
    std::string CADASTRO;
    bool AnoAnterior() const { return Tag == 2; }
};
// The mode from an opener's key/value pairs ("Tag", "XMLANTERIOR" "S", "CADASTRO").
TModoCarregaXML ModoDosDados(const std::vector<std::pair<std::string, std::string>>& dados);

// What the screen hands over on "&Confirmar".
struct TEscolhasCarregaXML {
    std::string OPERACAO;      // "I" import, "E" removal
    int tipo = -1;             // index of the type list (-1: none)
    int mes = 0;               // 1 to 14 (0: none)
    std::string entidade;      // EdtEntidade
    std::string nomeEntidade;  // LblEntidade
    std::string caminho;       // EdtLocal
};

// A record the import cannot store, its message in Portuguese naming the element, its line, the field and
// the value.
class ErroImportacao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The walk of the document's records into the staging tables. It runs inside the confirm's transaction
// (TdmCarregaXML::Transacao()): once it accepts the root it calls AceitaRaiz (which removes the month's
// earlier load), appends rows through NovaLinha/GravaLinhas and sets EXERC; a rejected document sets
// SITUACAO to 99 (the confirm then rolls back). It may run on a worker thread: it reads the database only
// through the run's connections (ConexaoExecucao, PCASPExecucao, PlanoExecucao) and touches no widget.
class IPercursoImportacao {
public:
    virtual ~IPercursoImportacao() = default;
    virtual void PERCORRE_XML(TdmCarregaXML& dm, const xml::TXMLDocument& documento) = 0;
    // The same walk over a large document kept as its prepared text, read piece by piece. By default the
    // text is parsed and prepared as a whole and walked as above.
    virtual void PERCORRE_PARTES(TdmCarregaXML& dm, const TTextoPreparado& texto);
};
// The walk of this program.
std::unique_ptr<IPercursoImportacao> CriaPercursoPrograma();

// A chosen file read and prepared, apart from the screen and the database (the file choice runs it on a
// worker thread): not read when missing or over the size limit, else its prepared copy.
struct TArquivoPreparado {
    bool lido = false;
    bool grandeDemais = false;  // over the limit: refused before it was read
    bool naoComum = false;      // no regular file (a device, a FIFO, a pseudo-file of the system): nothing of it is shown
    std::uintmax_t tamanho = 0;
    TCopiaPreparada copia;
};

// The size limit of a chosen file when MURAVE.INI ([XML] TAMANHO_MAXIMO_IMPORTACAO_MB) names none.
constexpr std::uintmax_t kTamanhoMaximoPadraoMB = 100;  // as shell::kTamanhoMaximoXmlPadraoMB

// Files up to this size are held as one parsed tree from the file choice to the confirm; larger ones are
// read piece by piece, so the import holds about the file's text and one record at a time.
constexpr std::uintmax_t kLimiteArvorePadrao = 4 * 1024 * 1024;

// The connections a confirm stores on: the main data module's, or a worker's own (made from their
// parameters, closed when the run ends).
struct TConexoesExecucao {
    db::Connection* principal = nullptr;
    db::Connection* plano = nullptr;  // the chart database (the main data module reaches it as ConexaoPCASP and `plano`)
};

// A box of a confirm's storing, shown on the screen's thread once the storing has ended.
struct TAvisoConfirmacao {
    std::string texto;
    ui::TipoDialogo tipo = ui::TipoDialogo::Aviso;
    std::string titulo;
};

// How a confirm ended.
enum class TResultadoConfirmacao {
    Recusado,   // a check or a question ended it; nothing changed
    Gravado,    // committed: the screen goes back to idle
    Falhou,     // rolled back (rows refused, document rejected or an error); the choices stay
};

class TdmCarregaXML {
public:
    // arquivoMuraveIni: MURAVE.INI (empty: shell::CaminhoMuraveIni()); baseNamespace: the court's namespace
    // base ([XML] NAMESPACE_BASE); escolhePasta: the schema folder dialog ("" when cancelled).
    TdmCarregaXML(datamodules::TDM& dm, TModoCarregaXML modo, std::unique_ptr<IPercursoImportacao> percurso,
                  shell::INotificador* notificador = nullptr, std::string arquivoMuraveIni = {},
                  std::string baseNamespace = {}, std::function<std::string()> escolhePasta = {});
    ~TdmCarregaXML();
    TdmCarregaXML(const TdmCarregaXML&) = delete;
    TdmCarregaXML& operator=(const TdmCarregaXML&) = delete;

    datamodules::TDM& DM() { return dm_; }
    const TModoCarregaXML& Modo() const { return modo_; }
    // The client record's fiscal year (its MEXER).
    int AnoFiscal();

    // The screen's show: the key counter back to 0.
    void FormShow();

    // The file choice: reads the file into the copy and prepares it on its parsed document; marked files
    // keep their root (BRESANTO "S"), others get the canonical one (BRESANTO "N"). Answers the copy's text
    // for the memo (UTF-8), or none when the file cannot be read or is over the size limit (after saying
    // so; the copy is then empty). The same in two steps: LePrepara touches neither the screen nor the
    // database (a worker thread may run it), AdotaArquivo takes its outcome.
    std::optional<std::string> CarregaArquivo(const std::string& caminho);
    // A file over `limiteArvore` bytes is prepared and imported piece by piece (never as a whole tree).
    static TArquivoPreparado LePrepara(const std::string& caminho, int anoFiscal, const std::string& baseNamespace,
                                       std::uintmax_t tamanhoMaximo, std::uintmax_t limiteArvore = kLimiteArvorePadrao);
    std::uintmax_t LimiteArvore() const { return limiteArvore_; }
    void DefineLimiteArvore(std::uintmax_t bytes) { limiteArvore_ = bytes; }
    std::optional<std::string> AdotaArquivo(const std::string& caminho, TArquivoPreparado preparado);
    // The size limit of a chosen file, in bytes (the setting of MURAVE.INI, else 100 MB); a test may set it.
    std::uintmax_t TamanhoMaximo() const;
    void DefineTamanhoMaximo(std::uintmax_t bytes) { tamanhoMaximo_ = bytes; }
    const std::string& BaseNamespace() const { return baseNamespace_; }
    static std::string MensagemGrandeDemais(const std::string& caminho, std::uintmax_t tamanho, std::uintmax_t maximo);
    const std::string& Copia() const { return copia_; }
    bool CopiaCompleta() const { return copiaCompleta_; }
    std::uintmax_t TamanhoArquivo() const { return tamanhoArquivo_; }
    // The copy's text as the memo shows it (UTF-8).
    std::string TextoMemo() const;
    void LimpaArquivo();  // forgets the copy and its file

    // The parse check of the chosen file, on its cleaned copy: false (after its message) when the file is
    // missing or the copy is not well formed.
    bool Valida_xml(const std::string& Caminho);
    // The schema folder, asked for when MURAVE.INI names none (shared with the XML viewer).
    std::string RETORNA_CAMINHO_MURAVE();

    // The months (1 to 14) of the entity and kind recorded in DESCRITOR, within the partition; the year
    // is the fiscal year (the year before in previous-year mode).
    std::array<bool, 14> StatusXML(const std::string& Entidade, TTipoArquivo tipo);
    // The economic-category check of the mapper (the chart's categories loaded once).
    bool VERIFICA_CATEC(const std::string& catec);

    // The entity search's statement and its look-up of a typed code (bound; partition).
    std::string SqlPesquisaEmpresa();
    void PreparaPesquisaEmpresa(db::Query& q);
    struct TEntidade {
        std::string nome;
        bool daCliente = true;  // in previous-year mode: the client's own entity
    };
    std::optional<TEntidade> LocalizaEntidade(const std::string& codigo);

    // The confirm. The checks and questions run on the calling thread; the storing (the removal of the
    // month's earlier load, the walk, DESCRITOR and the commit or rollback) runs through `emSegundoPlano`
    // when set, else on the calling thread on the main data module's connections. Its boxes are kept and
    // shown on the calling thread after it, in their order.
    TResultadoConfirmacao BtnOkClick(const TEscolhasCarregaXML& e);
    bool Executando() const { return executando_; }
    // Runs the storing on a worker thread and returns when it has ended, the calling thread's events
    // turning meanwhile (the wait window's texts are shown there; the screen keeps painting); the storing
    // then opens connections of its own with the main ones' parameters, in the same partition and client,
    // and never touches the main data module's connections or shared queries.
    std::function<void(const std::function<void()>& trabalho)> emSegundoPlano;
    // The run's connections (the main data module's outside a run on a worker).
    db::Connection& ConexaoExecucao() { return conexoes_.principal ? *conexoes_.principal : ConexaoPrincipal(); }
    db::Connection& PCASPExecucao() { return conexoes_.plano ? *conexoes_.plano : ConexaoPCASPPrincipal(); }
    db::Connection& PlanoExecucao() { return conexoes_.plano ? *conexoes_.plano : PlanoPrincipal(); }
    bool ConexoesProprias() const { return conexoes_.principal != nullptr; }
    // The partition condition of the current client (the main data module's, which no run changes).
    std::string FiltraDB(const std::string& alias = {}, const std::string& conj = {}) const;
    // The chart's correlations as the main data module gives them (TDM::Retorna_codre_correlacao,
    // InverteOrigemCorrelacao, ContaCorrelacionada), read on the run's chart connection.
    std::string Retorna_codre_correlacao(const std::string& codre, bool mantem);
    std::string InverteOrigemCorrelacao(const std::string& conta, const std::string& uf, const std::string& ano);
    std::string ContaCorrelacionada(const std::string& conta, const std::string& uf, const std::string& ano);
    // The court's detail code of a resource link (monthly::balancete::RETORNA_DETALHE_VINCULO), on the run's
    // connection with the client record read before the run.
    std::string DetalheVinculo(const std::string& grupo, const std::string& codigo);

    // For the walk: the confirm's transaction, the choices, the removal of the month's earlier load.
    db::Transaction& Transacao() { return *transacao_; }
    const TEscolhasCarregaXML& Escolhas() const { return escolhas_; }
    void AceitaRaiz();  // SITUACAO 1, then the month's earlier load removed (SITUACAO 2)
    void APAGA_TABELA(db::Transaction& tr);
    // The work query on the confirm's transaction: a new row with the next temporary key in `campoChave`,
    // and the pending rows written (the rows refused count in ERROR).
    datamodules::TQueryPrograma QRB;
    void NovaLinha(const std::string& campoChave);
    void GravaLinhas();
    // The walk's step in the wait window, and the rejection of the document: the wait window closed, the
    // warning shown, the work rows dropped and SITUACAO 99 (the confirm then rolls the run back).
    void Aguarde(const std::string& texto);
    void Rejeita(const std::string& texto);
    std::int64_t PkQRB() const { return _PkQRB; }

    // The engine's public fields.
    std::string TAGPAI, TAGMASTER, ARQUIVO;
    int SITUACAO = 0;
    int ERROR = 0;
    int ENTIDADEMURAVE = 0;
    int ENTIDADEQVOR = 0;
    bool GRAVAR = false;
    bool LANCA = false;
    std::string NATI, NATF;
    std::string EXERC;
    std::string ANO_ATUAL, EST;
    std::string BRESANTO = "N";
    bool CONJUNTO = false;
    bool FAZ_MSC_DEPARA = false;
    int ENTIDADE_MURAVE_PADRAO = 0;

    // The commitments carried over from earlier years and the agreements of the previous-year mode.
    datamodules::TQueryPrograma CdsResto, CdsConv, CdsDescritor;

    // Where the confirm asks the screen to put the focus after a refusal ("ArqRef", "MesRef",
    // "EdtEntidade", "EdtLocal").
    std::function<void(const std::string& controle)> foco;

private:
    void Prepara();
    void Fecha(bool importacao, TResultadoConfirmacao& resultado);
    void Grava(bool importacao, TResultadoConfirmacao& resultado);
    void GravaComConexoesProprias(bool importacao, TResultadoConfirmacao& resultado);
    void Armazena(bool importacao, TResultadoConfirmacao& resultado);
    void Diz(std::string texto, ui::TipoDialogo tipo = ui::TipoDialogo::Aviso, std::string titulo = "Atenção");
    void MostraAvisos();
    void FechaPlano();
    db::Connection& ConexaoPrincipal();
    db::Connection& ConexaoPCASPPrincipal();
    db::Connection& PlanoPrincipal();
    std::string ArquivoIni() const;

    datamodules::TDM& dm_;
    TModoCarregaXML modo_;
    std::unique_ptr<IPercursoImportacao> percurso_;
    shell::INotificador* notificador_;
    std::string arquivoIni_, baseNamespace_;
    std::function<std::string()> escolhePasta_;
    std::int64_t _PkQRB = 0;
    std::string copia_, arquivoCopia_;
    std::shared_ptr<xml::TXMLDocument> documento_;
    std::shared_ptr<const TTextoPreparado> emPartes_;
    std::uintmax_t limiteArvore_ = kLimiteArvorePadrao;
    struct TFalha {
        int linha = 0, coluna = 0;
        std::string motivo;
    } falha_;
    std::optional<std::uintmax_t> tamanhoMaximo_;
    bool copiaCompleta_ = true;
    std::string recusa_;  // the first row the database refused in this run, told before the failure
    std::uintmax_t tamanhoArquivo_ = 0;
    bool leituraRecusada_ = false;  // the last file was refused for its kind or size, with its message
    struct TCatec {
        std::string tipo, excluido, permiteRestos;
    };
    std::optional<std::map<std::string, TCatec>> CdsCatec;
    std::unique_ptr<db::Transaction> transacao_;
    TEscolhasCarregaXML escolhas_;
    bool executando_ = false;
    TConexoesExecucao conexoes_;
    std::vector<TAvisoConfirmacao> avisos_;  // the storing's boxes, shown after it
    bool guardaAvisos_ = false;
    std::optional<int> anoExecucao_;         // the fiscal year read before the storing
    std::string ufReceita_;                  // the state of the revenue correlation, read before the storing
    std::optional<std::map<std::string, std::string>> correlacaoReceita_;  // a run's own
    std::unique_ptr<datamodules::TQueryPrograma> correlacao_;             // a run's own, on its chart connection
    std::unique_ptr<monthly::balancete::TRegistroCliente> cliente_;       // a run's own, read before it
};

}  // namespace qvor::importacao
