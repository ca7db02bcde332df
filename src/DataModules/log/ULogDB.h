#pragma once
// The server-side log context. Databases that log their changes by triggers learn who works, from
// which computer and with which program through context variables of the connection, set with the
// database procedure SET_CONTEXTO; free texts go to the procedure ADDLOG.
//
//   CriaLogDB(conexao)->iniciaLog().logNomeUsuarioQVOR(usuario);
//
// Every value travels as a bound parameter. Each statement runs in a short transaction of its own
// (the variables belong to the connection, not to a transaction), so a caller's transaction is
// never ended here.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "DataModules/log/UAcaoLog.h"
#include "platform/db/Connection.h"

namespace qvor::datamodules {

// The running program: full path, file name and four-part file version ("0.0.0.0" when unknown).
struct TInfoExecutavel {
    std::string caminho;
    std::string nome;
    std::string versao = "0.0.0.0";
};
// The values of the running executable (its version is the one stamped into the program).
TInfoExecutavel InfoExecutavelPrograma();

// Where the context values come from. Every member may be replaced (tests fix them); unset members
// fall back to the running system. None of them raises, except `versaoServidor` (a failing server
// query reaches the caller) and an empty `chaveContexto` (the proof values cannot be made).
struct TAmbienteLogDB {
    std::function<TInfoExecutavel()> executavel;
    std::function<std::string()> nomeComputador;     // empty when unknown
    std::function<std::string()> enderecoComputador; // dotted IPv4 of the host name, empty when unknown
    std::function<std::string()> usuarioSO;          // "Unknown" when it cannot be read
    std::function<std::string()> descricaoSO;
    std::function<std::string()> tipoConexao;        // [QVOR] Tipo of QVOR.INI, default "TERMINAL"
    std::function<std::string(db::Connection&)> versaoServidor;
    // The key of the proof values (a setting of the installation: [QVOR] Chave_Contexto_Log of QVOR.INI).
    std::function<std::string()> chaveContexto;
};
// The environment of the running program (the members above filled from the system and QVOR.INI).
TAmbienteLogDB AmbienteLogDBSistema();
// The environment used by CriaLogDB(conexao); a test may replace it (an empty object restores the system's).
const TAmbienteLogDB& AmbienteLogDBPrograma();
void DefinirAmbienteLogDB(TAmbienteLogDB ambiente);

class ErroLogDB : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ILogDB {
public:
    virtual ~ILogDB() = default;
    virtual ILogDB& iniciaLog() = 0;
    virtual ILogDB& logLigado() = 0;
    virtual ILogDB& logDesligado() = 0;
    virtual ILogDB& logNomeUsuarioQVOR(const std::string& ANomeUsuarioQVOR) = 0;
    virtual ILogDB& logCpfUsuarioQVOR(const std::string& ACpfUsuarioQVOR) = 0;
    virtual ILogDB& logAddHeaderLog(const std::string& ATexto) = 0;
    virtual ILogDB& addTabelaIgnoraLog(const std::string& ATabela) = 0;
    virtual ILogDB& removeTabelaIgnoraLog(const std::string& ATabela) = 0;
    virtual ILogDB& addTextoLog(const std::string& ATexto, int ADB) = 0;
    virtual ILogDB& addTextoLog(const std::string& ATexto, TAcaoLogDB AAcao, int ADB) = 0;
    virtual ILogDB& addTextoLog(const std::string& ATexto, TAcaoLogDB AAcao, const std::string& ATabela, int ADB) = 0;
};

// The context values computed by iniciaLog (exposed for tests and diagnostics).
struct TProvaContexto {
    std::string idConexao = "-1";
    std::string origem;  // the source text, blanks removed
    std::string CH1, CH2;
};

class TLogDB final : public ILogDB {
    struct Chave {};

public:
    // Direct construction is refused: raises "Não use o constructor da classe diretamente, recupere a
    // instância ativa com TLogDB.GetInstance".
    static std::shared_ptr<ILogDB> Create();

    TLogDB(Chave, db::Connection& conexao, TAmbienteLogDB ambiente);

    ILogDB& iniciaLog() override;
    ILogDB& logLigado() override;
    ILogDB& logDesligado() override;
    ILogDB& logNomeUsuarioQVOR(const std::string& ANomeUsuarioQVOR) override;
    ILogDB& logCpfUsuarioQVOR(const std::string& ACpfUsuarioQVOR) override;
    ILogDB& logAddHeaderLog(const std::string& ATexto) override;
    ILogDB& addTabelaIgnoraLog(const std::string& ATabela) override;
    ILogDB& removeTabelaIgnoraLog(const std::string& ATabela) override;
    ILogDB& addTextoLog(const std::string& ATexto, int ADB) override;
    ILogDB& addTextoLog(const std::string& ATexto, TAcaoLogDB AAcao, int ADB) override;
    ILogDB& addTextoLog(const std::string& ATexto, TAcaoLogDB AAcao, const std::string& ATabela, int ADB) override;

    // The proof values for a source row (connection id and source pieces) under a key.
    static TProvaContexto CalculaProva(const std::string& idConexao, const std::string& origem, const std::string& chave);

    friend std::shared_ptr<ILogDB> CriaLogDB(db::Connection* conexao, TAmbienteLogDB ambiente);

// Lets the script runner of the maintenance class set the log context of its connection (the user's
// name; the trigger log off when asked). Called once at start-up.
void InstalaLogEmScripts();

private:
    void Contexto(const std::string& nome, const std::string& valor);
    void ExceptTables(const std::string& tabela);
    void AddLog(const std::string& texto, const std::string& acao, const std::string* tabela, int db);
    TProvaContexto LeProva();

    db::Connection& conexao_;
    TAmbienteLogDB ambiente_;
};

// A log object on the connection (raises ErroLogDB "Obrigado informar a conexão!!!" without one). A
// closed connection that names a database is opened and given the whole context (iniciaLog); an open
// one is used as it is.
std::shared_ptr<ILogDB> CriaLogDB(db::Connection* conexao);
std::shared_ptr<ILogDB> CriaLogDB(db::Connection* conexao, TAmbienteLogDB ambiente);

// Lets the script runner of the maintenance class set the log context of its connection (the user's
// name; the trigger log off when asked). Called once at start-up.
void InstalaLogEmScripts();

}  // namespace qvor::datamodules
