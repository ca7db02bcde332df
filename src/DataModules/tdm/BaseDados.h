#pragma once
// TDM: the main data module. It holds the program's connections (the fiscal year's database, the previous
// year's, the court's chart-of-accounts database twice and the court's database), the shared queries, the
// client row in memory, the current user's values and the services the other modules share.
//
// Created once at start-up; the global reference (DM()) is set before the creation event runs, so code
// called from it can reach TDM.Conexao. Creation identifies the current user from the user code that the
// launching program hands over (second command-line argument) and, when CADCLI holds several clients,
// the partition of that user, before the partition-bound objects (the chart rules, the client record)
// are created.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataModules/UCadCli.h"
#include "DataModules/UInterceptadores.h"
#include "DataModules/log/UdmLog.h"
#include "DataModules/tdm/Layouts.h"
#include "DataModules/tdm/RelatoriosXML.h"
#include "pcasp/IPCASP.h"
#include "shell/messages/uAppException.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

struct _xmlNode;

namespace qvor::db {
class LigacaoAntecipada;
}
namespace qvor::rules {
class TVerificacoesCadastro;
}
namespace qvor::shell {
class INotificador;
}

namespace qvor::datamodules {

// Raised when start-up must end the program (the fiscal year's database is missing); the message has
// already been shown.
class TFimPrograma : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when the fiscal year's database cannot be reached again after start-up found it (the server stopped
// or the network fell): nothing has been shown; whoever was working tells the user what it means for its work.
class TConexaoPerdida : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TCliente {
    std::string CGC, CLNT1, CLNT2, CLNT3, CID, ENDERE, MEXER;
    int32_t EMPRESA = 0;
    int32_t NROSCRIPT = 0;
};

// A SENHA row that matches the handed-over user code.
struct TUsuarioIdentificado {
    int64_t PK_SENHA = 0;
    std::string CODIGO;  // the stored (enciphered) bytes
    std::string LOGIN, NOME;
    std::optional<int> DB;
};

// A client of a database with several partitions, offered when the user code matches several of them.
struct TClienteParticao {
    int DB = 0;
    std::string CLNT1;
};

struct TOpcoesTDM {
    // The command line without the program's own name (argumentos[1] is the user code).
    std::vector<std::string> argumentos;
    // Installs the main data module's exception handler (step 2 of the creation).
    std::function<void()> instalaManipuladorExcecao;
    // Receives an error raised inside the creation event (the handler in force shows it). Default: rethrow.
    std::function<void()> trataErroCriacao;
    // Chooses among the clients whose partitions hold the user code; returns the index (default: 0).
    std::function<size_t(const std::vector<TClienteParticao>&)> escolheCliente;
    // Start-up: the first test attachment of the chart database is kept until LargaPlanoArranque(), so that
    // the connects and disconnects of the chart database that follow find it open in the engine; while it
    // is open, it answers those connects' database test and is the attachment they use (lent to the chart
    // connection while it is connected, back when it disconnects). That attachment is made on a thread of its own
    // as soon as the main connection is open, unless the program's start attached it already
    // (AntecipaTesteConexaoPrincipal); one that cannot attach leaves the chart's first connect to test the
    // file itself, with its message when the file is missing.
    bool mantemPlanoNoArranque = false;
    // Start-up: from the main connection's first connect until FimLeiturasArranque(), its reads outside a
    // transaction of their own share one read-only read-committed transaction (db::Connection::
    // LeiturasNumaTransacao) instead of starting and committing one each.
    bool leiturasNumaTransacaoNoArranque = false;
};

class TDM {
public:
    explicit TDM(TOpcoesTDM opcoes = {});
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;
    // Lets go of the chart attachment kept for start-up (TOpcoesTDM::mantemPlanoNoArranque).
    void LargaPlanoArranque();
    bool PlanoArranqueMantido() const { return planoArranque_ != nullptr; }
    // Ends start-up's shared reads (TOpcoesTDM::leiturasNumaTransacaoNoArranque): each read in a
    // transaction of its own again, that transaction committed.
    void FimLeiturasArranque();

    // Connections.
    db::Connection Conexao, ConexaoAnt, ConexaoPCASP, plano, ConexaoTCEFDB;

    // Shared queries on Conexao (callers set the SQL of the scratch ones).
    TQueryPrograma QrCliente, CdsAux, QrAtualiza, QrAtualiza2, QrGeral, QrAux, cdsAux2, cdsAux3;
    TQueryPrograma CdsConpla_Tce, CdsCatec, CdsElemento, CdsEntidade, CDS_UO, CDS_UE, cdsUG, cdsEnt;
    TQueryPrograma CdsConfig_QVOR, cdsXML_DB, CdsArqMurave, CdsLogPcasp, cdsCabRel;
    // On ConexaoPCASP, plano and ConexaoTCEFDB.
    TQueryPrograma CdsPCasp, cdsPcaspAux, cdsCorrelacao, cdsTCEFDB;
    // The client query under the name callers use for the client dataset.
    TQueryPrograma& CdsCliente = QrCliente;
    // More scratch queries on Conexao (QrAux2 and QrAux3 write at once, without cached updates) and on
    // ConexaoPCASP; callers set their SQL.
    TQueryPrograma SQL{Conexao, "SQL"}, QrAux2{Conexao, "QrAux2"}, QrAux3{Conexao, "QrAux3"},
        cdsConjunto{Conexao, "cdsConjunto"}, cdsTabAnt{Conexao, "cdsTabAnt"}, cdsTabela{Conexao, "cdsTabela"},
        cdsProg{Conexao, "cdsProg"}, cdsLdo{Conexao, "cdsLdo"}, cdsRetornaEnt{Conexao, "cdsRetornaEnt"},
        cdsAuxiliar{Conexao, "cdsAuxiliar"}, CdsVincDetalhe{Conexao, "CdsVincDetalhe"}, qrXML{Conexao, "qrXML"};
    TQueryPrograma cdsLocReceita{ConexaoPCASP, "cdsLocReceita"}, cdsLocDespesa{ConexaoPCASP, "cdsLocDespesa"};
    // The report logo ("select * from LOGO").
    TQueryPrograma cdsLogo{Conexao, "cdsLogo"}, qrLogo{Conexao, "qrLogo"};
    // The chart's revenue ("4") and expense ("3") accounts.
    TQueryPrograma QrBalcoRec{Conexao, "QrBalcoRec"}, QrBalcoDes{Conexao, "QrBalcoDes"};
    // The revenue deductions and the budgeted revenues with their names.
    TQueryPrograma CdsDescontos{Conexao, "CdsDescontos"}, CdsRecorc{Conexao, "CdsRecorc"};
    // The transparency-portal table (its SQL is set by the publishing routine).
    TQueryPrograma DSTABWEB{Conexao, "DSTABWEB"};
    // The remote-procedure connection of the design: configured, never connected.
    db::Connection ConexaoZJK;
    // In-memory tables of the planning documents (fields defined at creation).
    db::MemTable CdsTempPPA{"CdsTempPPA"}, CdsPrograma{"CdsPrograma"}, CdsMetasPPA{"CdsMetasPPA"}, CdsAcao{"CdsAcao"},
        Sumario{"Sumario"}, CdsDadosAcao{"CdsDadosAcao"}, CdsReceita{"CdsReceita"}, CdsTempDadosAcao{"CdsTempDadosAcao"},
        CdsCadIndicador{"CdsCadIndicador"}, CdsCadIndicadorPai{"CdsCadIndicadorPai"};
    // The total of VALOR over the rows of CdsDescontos (the query's aggregate TOTAL).
    db::Decimal TotalDescontos();
    // Opens CDS_UO (budget bodies) and CDS_UE (budget units) with budget, non-extra expense, planned
    // actions or diary rows; closed first.
    void AbreCDS_UO();
    void AbreCDS_UE();
    // Applies the pending rows of a query in a transaction of its own, all or nothing: each row the
    // database refuses reaches the query's error event (message R for the entity queries) and every row
    // stays pending. Answers the number of refused rows.
    int AplicaAtualizacoes(db::Query& q);
    // "Atenção: O seguinte erro ocorreu: " + the error + "Operação Cancelada !!!", with two line breaks between.
    static std::string MensagemR(const std::string& erro);
    // The reconcile event of the entity look-ups: message R shown, the refused row skipped (stays pending).
    static db::UpdateErrorAction ReconciliaComMensagemR(db::Query& q, const db::UpdateError& e, db::UpdateStatus status);

    // Publishing a report to the transparency portal. The program installs the two routines (they live
    // with the report screens); while they are not set the operations do nothing.
    struct TPublicacaoWeb {
        std::string exercicio, entidade, grupo, subgrupo, codigorel, relatorio, periodo, arquivo;
        report::Relatorio* report = nullptr;
    };
    std::function<bool(db::Connection&)> PodePublicarWeb;
    std::function<bool(const TPublicacaoWeb&)> SalvaRelatorioWeb;
    // Asks, when the user may publish, and publishes the report layout printed to PDF (group "PRESTACAO");
    // the entity is the given one or the client's own. Answers whether the report was published.
    bool SALVA_WEB(const std::string& entidade, const std::string& codigorel, const std::string& subgrupo,
                   const std::string& relatorio, const std::string& periodo, report::Relatorio* layout);
    // The same for a PDF file already printed, in the rendering-of-accounts menu too.
    bool SALVA_WEB_TCE(const std::string& subgrupo, const std::string& codigorel, const std::string& relatorio,
                       const std::string& periodo, const std::string& arquivoPdf);

    // Opens QrCliente on the current client row when it is closed.
    void AbreCliente();
    // Closes and opens CdsEntidade (the entities with budget, expense or planning records).
    void AbreCdsEntidade();
    // The text of CdsEntidade, partition-bound (the planning data module's entity look-up runs it too).
    std::string TextoCdsEntidade() const;
    // The entity queries edit existing rows only: a new row is cancelled at once, and a posted row is
    // saved at once unless the query's tag is non-zero (a caller saving a batch of its own sets it to 1).
    int TagCdsEntidade = 0, TagCDS_UO = 0, TagCDS_UE = 0;
    // The client row in memory (AtualizaCliente).
    const TCliente& Cliente() const { return FCliente; }
    void AtualizaCliente();

    pcasp::IPCASPPtr PCASP_OBJ;
    std::unique_ptr<TCadCli> CADCLI;

    // The current user: set by the main window when it is shown (SetUsuarioAtual).
    std::string GetQVOR_Codigo() const { return QVOR_Codigo; }
    std::string GetQVOR_Login() const { return QVOR_Login; }
    std::string GetQVOR_Usuario() const { return QVOR_Usuario; }
    std::string GetQVOR_Pk_Senha() const { return QVOR_Pk_Senha; }
    std::string GetQVOR_Empresa() const { return QVOR_Empresa; }
    void SetUsuarioAtual(const TUsuarioIdentificado& usuario);
    // The SENHA row found for the handed-over user code at creation (none without a match).
    const std::optional<TUsuarioIdentificado>& UsuarioIdentificado() const { return usuario_; }
    // The partition found at creation (-1: the database has one client, or no partition structure).
    int ParticaoInicial() const { return particaoInicial_; }

    static std::string GET_MODULO() { return "MURAVE"; }
    bool getMulti_Empresa() const { return false; }
    bool GravaLOG = false;

    // The text-cipher key of this installation ([QVOR] "Chave_Criptografia" of QVOR.INI; empty when unset).
    const std::string& ChaveCriptografia() const { return chaveCriptografia_; }
    const std::vector<std::string>& Argumentos() const { return opcoes_.argumentos; }
    // The argument at a position of the command line counted from 1 (the program's own name is 0); "" when absent.
    std::string Argumento(size_t posicao) const;

    // The partition condition of the current client (empty without partition).
    std::string FiltraDB(const std::string& alias = {}, const std::string& conj = {}) const;

    // Saving (the transaction is the caller's when one is open on the connection; otherwise one is
    // started and committed here).
    bool SalvarQuery(db::Query& pQuery, int pApplyUpdates, bool pSilent);
    // Every query in one transaction (all or nothing).
    bool SalvarQuery(const std::vector<db::Query*>& pQuerys, int pApplyUpdates, bool pSilent);
    bool SalvarQuery(db::Connection& pConexao, const std::vector<db::Query*>& pQuerys, int pApplyUpdates);
    // A new query on Conexao, owned by the caller.
    std::unique_ptr<TQueryPrograma> CriaFDQuery();
    static bool Diretorio(const std::string& diret, bool cria);

    // Services (stored XML documents, parameters, chart fill, locks ...).
    std::string RETORNA_PARAMETRO(const std::string& modulo, const std::string& parametro);
    // The registration-rules checker, created on the first read (a failed creation keeps nothing).
    rules::TVerificacoesCadastro& GetclVerificacoesCadastro();
    void CdsConpla_TceAfterOpen();

    int _PkMuraveArquivos = 0;

    // Generated bid-document files: stores the file's bytes once (MURAVE4_ARQUIVOS_CONTEUDO) and a log row
    // naming them for every row appended to CdsArqMurave (MURAVE4_ARQUIVOS_ENVIOS), with the date and time, so
    // that MURAVE4_ARQUIVOS gives each of those rows the file; in `tr` when given (the caller's marks
    // transaction, which it commits) or in a transaction of its own. A failure rolls back what it started,
    // shows "Erro ao Gravar Log dos Arquivos !!!" and answers false, with the cause in `motivo` when given.
    // CdsArqMurave is closed on every path.
    bool MURAVE4_CARREGA_ARQ(const std::string& arquivo, db::TDateTime data, db::TDateTime hora,
                             db::Transaction* tr = nullptr, std::string* motivo = nullptr);
    // Small documents kept in XMLFORFILES under the file's name without folder, in upper case. A loose
    // file of that path is imported first (stored, then moved to "_IMPORTADO_" + its name in its folder).
    bool XML_DB_EXISTE(const std::string& arquivo);
    std::optional<std::string> LeXML_DB(const std::string& arquivo);
    void GravaXML_DB(const std::string& arquivo, const std::string& conteudo);
    bool XML_DB_DELETE(const std::string& arquivo);
    static std::string NomeXML_DB(const std::string& arquivo);
    // A table kept as an XML data packet: loaded from the stored document (left as it was when there is
    // none) and stored from the table's rows.
    void LOAD_XML_DB(db::MemTable& tabela, const std::string& arquivo);
    void SAVE_XML_DB(db::MemTable& tabela, const std::string& arquivo);
    // The recent-files list "ARQMURAVERECENTE.XML" of the database folder: the name once, with the current
    // date and time. Errors are ignored.
    void XML_RECENTES(const std::string& arquivo);
    db::MemTable cdsRecente{"cdsRecente"};
    // Report signatures of an entity: true when the report is printed without further steps (signatures
    // defined, or the user chose to print without them).
    bool VerificaAssinatura(const std::string& entidade);
    db::MemTable CdsAssinatura{"CdsAssinatura"};
    // CdsAssinatura empty, with its fields (entity, unit and the three positions), open.
    void CriaCdsAssinatura();
    // Appends a row to the chart-of-accounts log; errors are ignored.
    void GravaLogPCASP(const std::string& referencia, const std::string& tipoLancamento, const std::string& empresa);
    // Flattens an XML document for the viewer's data reports: each record element (a child of
    // CONTASCORRENTES, LISTACADASTROS, MOVIMENTOMENSAL, PPAINICIAL, LDOINICIAL or LOAINICIAL) becomes one
    // row of Qrb. Called on the document's root; it walks the children itself.
    void NoXMLParaTexto(_xmlNode* no);
    db::MemTable Qrb{"Qrb"};
    int Tag = 0;

    // The XML viewer's five data reports over Qrb (their page headers show the client record).
    TRelatoriosXML RelatoriosXML{Qrb};
    report::Relatorio &RELATORIO_TAG = RelatoriosXML.RELATORIO_TAG, &RELATORIO_CONTA = RelatoriosXML.RELATORIO_CONTA,
                      &CADASTROS = RelatoriosXML.CADASTROS, &CONTA_CONTABIL = RelatoriosXML.CONTA_CONTABIL,
                      &PLANEJAMENTO = RelatoriosXML.PLANEJAMENTO;
    // Report pipelines: the client record, the flattened rows, the logo ("Logotipo") and the signatures.
    report::FonteDataset ppDBPipeline1{QrCliente}, ppDBPipeline2{Qrb}, ppLogo{qrLogo}, DBPAssinatura{CdsAssinatura};

    // The caption of a working form: "Murave (a.b.c.d)".
    static std::string CaptionForm();

    // The entities sharing the court code of the client's own entity, as "(1,3)".
    std::string UG_MESMO_COD_MURAVE();

    // Ledger locks: type "TRA" (TRAVA) or "TDO" (TRAVADIARIO) of one entity, or of every generating entity
    // (GERA_MURAVE = 'S' and the client's own). LiberaTrava clears the locks and answers the cleared date
    // ("DD/MM/YYYY"; for all entities the latest one), remembering each entity's own date; RestauraTrava
    // only moves locks forward: for all entities, given the lifted text each entity gets its own date
    // back, given another date each entity gets the later of its own and that date. Both run in `tr`
    // when given (the caller's unit of work), else in a transaction of their own.
    std::string LiberaTrava(const std::string& tipo, const std::string& empresa, bool todas, db::Transaction* tr = nullptr);
    void RestauraTrava(const std::string& tipo, const std::string& empresa, const std::string& salva, bool todas,
                       db::Transaction* tr = nullptr);

    // The audit log of a changed record (kind 0 changed, 1 inserted, 2 deleted), handed unchanged to the
    // record-change log; callers pass QVOR_Login as the user. Nothing happens while there is no audit log.
    void LogAlteracoesDataSet(const std::string& Usuario, const std::string& Tabela, const TRegistroDelta& DataSet,
                              int kind);

    // Correlations of the court's chart-of-accounts database.
    std::string Retorna_codre_correlacao(const std::string& codre, bool recarrega, bool mantem);
    std::string InverteOrigemCorrelacao(const std::string& conta, const std::string& uf, const std::string& ano,
                                        const std::string& pula);
    std::string ContaCorrelacionada(const std::string& conta, const std::string& uf, const std::string& ano,
                                    const std::string& pula);
    // The SQL that sums the journal by current-account detail (SP clients from 2010 on; empty otherwise).
    // The key comes from the closed table of keys, the account must be digits and dots, the managing unit
    // a whole number; anything else raises std::invalid_argument.
    std::string SQLSaldoContaCorrente(const std::string& chave, const std::string& conta, int having,
                                      const std::string& condicaoExtra, bool somenteZeradas, const std::string& ug);
    // The filter of the entities of a group ("(EMPRESA=1 OR EMPRESA=3)"); the group must be a whole number.
    void FiltroGrupoEmpresa(const std::string& campo, const std::string& grupo, std::string& descricao, std::string& filtro);

    bool EstadoSP() { return Estado() == "SP"; }
    bool EstadoMG() { return Estado() == "MG"; }
    bool EstadoGO() { return Estado() == "GO"; }
    bool EstadoMS() { return Estado() == "MS"; }
    bool EstadoRO() { return Estado() == "RO"; }
    bool EstadoRR() { return Estado() == "RR"; }
    bool EstadoPI() { return Estado() == "PI"; }
    static bool TesteDesativado() { return false; }

private:
    void DataModuleCreate();
    void ConexaoBeforeConnect(db::Connection& c);
    void ConexaoPCASPBeforeConnect(db::Connection& c, const char* anoPadrao, const std::string& arquivo,
                                   const std::string& mensagem, bool win1252);
    void ConexaoAntBeforeConnect(db::Connection& c);
    void IdentificaUsuarioEParticao();
    void ConfiguraConsultasEntidade();
    void DefineComponentes();
    void DefineEventosComponentes();
    void DefineSQLParticao();
    bool SalvaEntidadePostada(db::Query& q);
    std::string ArquivoQvorIni() const;
    std::string Estado();
    std::map<std::string, std::string> travasSalvas_[2];  // per lock type: entity -> own date ("" for none)
    std::optional<std::map<std::string, std::string>> _CdsCorReceita;
    struct TEstadoAchatado {
        std::string entidade, corrente, conta, campos, tag, natInicial, natFinal, saldoInicial, credito, debito, saldoFinal;
    } achatado_;
    void ColetaRegistro(_xmlNode* no);
    TCredenciaisBase Credenciais() const;

    TOpcoesTDM opcoes_;
    TCliente FCliente;
    std::string chaveCriptografia_;
    std::optional<TUsuarioIdentificado> usuario_;
    int particaoInicial_ = -1;
    bool clienteAposIdentificacao_ = false;  // creation: the first connect leaves the client row for later
    std::unique_ptr<shell::INotificador> notificadorVerificacoes_;  // shows MensagemOK
    std::unique_ptr<rules::TVerificacoesCadastro> cVCad;
    std::string QVOR_Codigo, QVOR_Login, QVOR_Usuario, QVOR_Pk_Senha, QVOR_Empresa;
    // the database test's connection of the connect under way, held until that connection has attached
    // the database (or the next connect's test), so that the engine opens the file once for both
    std::unique_ptr<db::Connection> testeAberto_;
    bool baseEncontrada_ = false;  // start-up found the fiscal year's database (later failures are a lost connection)
    std::unique_ptr<db::Connection> planoArranque_;  // see TOpcoesTDM::mantemPlanoNoArranque
    // start-up: that attachment, made on a thread of its own once the main connection is open
    std::unique_ptr<db::LigacaoAntecipada> planoAntecipado_;
    void AntecipaPlanoArranque();
    void RecebePlanoAntecipado();
    void LargaEmprestimosPlano();
    void SoltaTesteAberto(db::Connection& c);
};

// Start-up: the main connection's database test (its attachment of the fiscal year's database, with the
// year and the settings of QVOR.INI as they are now) attached on a thread from here on, so that the engine
// loads and opens the file while the application starts; the main data module's first connect takes it as
// its test when made with the parameters the test would use then (else it tests as always). The chart
// database that start-up holds from its first test is attached beside it, taken the same way by the main
// connection's after-connect. Not while the context has a database test of its own. LargaTesteAntecipado
// ends the ones nothing took.
void AntecipaTesteConexaoPrincipal();
void LargaTesteAntecipado();

// The two database look-ups of the save-error messages, over the main data module.
class TConsultasRestricaoTDM final : public shell::IConsultasRestricao {
public:
    explicit TConsultasRestricaoTDM(TDM& dm) : dm_(dm) {}
    bool ParametrosDesconto(std::string& receitaDetalhe, std::string& ctaPagDesco) override;
    bool BloqueioBanco(std::string& bloqBanco, std::string& bloqNome, std::string& bloqMsg) override;

private:
    TDM& dm_;
};

// The global reference of the main data module (nullptr before it exists).
TDM* DM();

// Version gate: true when the fiscal year's database has at least script kScriptMinimo and the chart of
// accounts at least version kVersaoMinimaPCASP. Shows M1, M2 or M3 when it answers false.
inline constexpr int kScriptMinimo = 18546;
inline constexpr int kVersaoMinimaPCASP = 2469;
bool VerificaVersaoBase(TDM& dm, bool MostraMensagens);

// The account completed with zeros on the right up to DigitosConta positions.
std::string CompletaContaComZeros(const std::string& conta);

// The statement of TDM::SQLSaldoContaCorrente once the zero-balance accounts are known: the journal summed
// by the key's detail columns, under `condicaoExtra` (may be empty), the account (empty: any) and
// `condicaoUG` (the rendered managing-unit condition, may be empty); `having` 1 keeps the non-zero groups.
// The key and the account are checked as TDM::SQLSaldoContaCorrente checks them.
std::string SQLSaldoContaCorrenteDetalhe(const std::string& chave, const std::string& conta, int having,
                                         const std::string& condicaoExtra, const std::string& condicaoUG);

// The user code handed over on the command line, with every "%20" replaced by a blank.
std::string CodigoUsuarioLinhaComando(const std::string& argumento);
// The code enciphered as SENHA.CODIGO stores it (raw bytes); empty for an empty code or key.
std::string CodigoCifrado(const std::string& codigo, const std::string& chave);

}  // namespace qvor::datamodules
