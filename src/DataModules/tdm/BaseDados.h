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
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataModules/UCadCli.h"
#include "DataModules/UInterceptadores.h"
#include "DataModules/tdm/Layouts.h"
#include "MURAVE/servicos/Servicos.h"
#include "pcasp/IPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

namespace qvor::datamodules {

// Raised when start-up must end the program (the fiscal year's database is missing); the message has
// already been shown.
class TFimPrograma : public std::runtime_error {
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
};

class TDM {
public:
    explicit TDM(TOpcoesTDM opcoes = {});
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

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

    // Opens QrCliente on the current client row when it is closed.
    void AbreCliente();
    // Closes and opens CdsEntidade (the entities with budget, expense or planning records).
    void AbreCdsEntidade();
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
    murave::servicos::TVerificacoesCadastro& GetclVerificacoesCadastro();
    void CdsConpla_TceAfterOpen();

    int _PkMuraveArquivos = 0;

private:
    void DataModuleCreate();
    void ConexaoBeforeConnect(db::Connection& c);
    void ConexaoPCASPBeforeConnect(db::Connection& c, const char* anoPadrao, const std::string& arquivo,
                                   const std::string& mensagem, bool win1252);
    void ConexaoAntBeforeConnect(db::Connection& c);
    void IdentificaUsuarioEParticao();
    std::string ArquivoQvorIni() const;
    TCredenciaisBase Credenciais() const;

    TOpcoesTDM opcoes_;
    TCliente FCliente;
    std::string chaveCriptografia_;
    std::optional<TUsuarioIdentificado> usuario_;
    int particaoInicial_ = -1;
    std::unique_ptr<murave::servicos::TVerificacoesCadastro> cVCad;
    std::string QVOR_Codigo, QVOR_Login, QVOR_Usuario, QVOR_Pk_Senha, QVOR_Empresa;
};

// The global reference of the main data module (nullptr before it exists).
TDM* DM();

// Version gate: true when the fiscal year's database has at least script kScriptMinimo and the chart of
// accounts at least version kVersaoMinimaPCASP. Shows M1, M2 or M3 when it answers false.
inline constexpr int kScriptMinimo = 18546;
inline constexpr int kVersaoMinimaPCASP = 2469;
bool VerificaVersaoBase(TDM& dm, bool MostraMensagens);

// The user code handed over on the command line, with every "%20" replaced by a blank.
std::string CodigoUsuarioLinhaComando(const std::string& argumento);
// The code enciphered as SENHA.CODIGO stores it (raw bytes); empty for an empty code or key.
std::string CodigoCifrado(const std::string& codigo, const std::string& chave);

}  // namespace qvor::datamodules
