#pragma once
// The program's defaults for every connection, query and in-memory dataset it creates.
//
// - TOpcoesPrograma: the development-mode and "ignorapk" switches, read once from the command line at
//   start-up and kept for the whole run.
// - Program connections (NovaConexaoPrograma): read-committed transactions, commit when the connection
//   closes, reconnection after a lost connection; user, password and client library from the
//   installation's settings (never logged).
// - TQueryPrograma: the key columns ("PK_...") and the partition column "DB" are never required of the
//   user, unless development mode is on without "ignorapk".
// - TMemTablePrograma: a new row gets the current partition in "DB" and a temporary negative key,
//   unique in the set; a "DB" parameter of its loading query carries the current partition; in
//   development mode required fields left empty are reported before each post.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/os/Ini.h"

namespace qvor::datamodules {

struct TOpcoesPrograma {
    bool modoDesenvolvimento = false;
    bool ignoraPk = false;

    // argumentos: the command line without the program's own name (argumentos[1] is the second
    // argument). Development mode needs a configured value: with an empty value nothing turns it on.
    static TOpcoesPrograma DaLinhaComando(const std::vector<std::string>& argumentos, const std::string& valorDesenvolvimento);
    // Key and partition fields stay required (development mode without "ignorapk").
    bool ChavesRequeridas() const { return modoDesenvolvimento && !ignoraPk; }
};

// The program's switches; set once at start-up before any data module exists.
const TOpcoesPrograma& OpcoesPrograma();
void DefinirOpcoesPrograma(const TOpcoesPrograma& opcoes);
// The development-mode value of this installation: the environment variable QVOR_MODO_DESENVOLVIMENTO
// (a local setting with no default).
std::string ValorModoDesenvolvimento(const os::IAmbiente& ambiente);

// The current partition number used for new rows and "DB" parameters: the main client record's DB
// (-1 without partition structure or without a client record).
int ParticaoAtual();
void DefinirFonteParticao(std::function<int()> fonte);

// Database user settings of the program's connections, from section [QVOR] of QVOR.INI:
// "Usuario_Base" (default JVXQVOR8), "Senha_Base" (no default), "Biblioteca_Cliente" (default
// libfbclient.so.2).
struct TCredenciaisBase {
    std::string usuario = "JVXQVOR8";
    std::string senha;
    std::string bibliotecaCliente = db::kDefaultClientLibrary;

    static TCredenciaisBase DoIni(const os::IFonteIni& ini, const std::string& caminhoQvorIni);
};

// The parameters of a program connection to a database ("server:path" or a file).
db::ConnectionParams ParametrosConexaoPrograma(const std::string& banco, const TCredenciaisBase& credenciais);
std::unique_ptr<db::Connection> NovaConexaoPrograma(const db::ConnectionParams& parametros);
// Opens and closes a program connection with the parameters of the database test; true when it worked.
// Never raises.
bool AbreEFechaBanco(const std::string& banco, const TCredenciaisBase& credenciais);

// True for a key column name ("PK_...", any case) and for the partition column ("DB").
bool CampoChave(std::string_view nome);
bool CampoParticao(std::string_view nome);

class TQueryPrograma : public db::Query {
public:
    explicit TQueryPrograma(db::Connection* conexao = nullptr, std::string nome = {});
    TQueryPrograma(db::Connection& conexao, std::string nome = {}) : TQueryPrograma(&conexao, std::move(nome)) {}

protected:
    void DoAfterOpen() override;
};

class TMemTablePrograma : public db::MemTable {
public:
    explicit TMemTablePrograma(std::string nome = {});

    // The query that loads the table on Open (the provider of a client dataset); not owned.
    void SetProvedor(db::Query* provedor) { provedor_ = provedor; }
    db::Query* Provedor() const { return provedor_; }

    // The key field ("" when none): the first definition "PK_..." other than PK_AD_REQ and PK_ORIGEM.
    std::string CampoChaveNome();
    std::string CampoParticaoNome();

    // Reports the required fields left empty (development mode); default: nothing is shown.
    void SetAvisoCamposRequeridos(std::function<void(const std::string&)> aviso) { aviso_ = std::move(aviso); }

    void Open() override;

protected:
    // Rows copied from a query keep the query's rule: key and partition fields are not required.
    void DoAfterOpen() override;
    void DoOnNewRecord() override;
    void DoBeforePost() override;

private:
    void ChaveTemporaria(db::Field& chave);
    bool ChaveUsada(const std::string& campo, int64_t valor) const;
    db::Query* provedor_ = nullptr;
    std::string chave_, particao_;
    std::function<void(const std::string&)> aviso_;
    std::mt19937 aleatorio_;
};

// The global notice used by program in-memory tables that were given none (development mode only).
void DefinirAvisoCamposRequeridos(std::function<void(const std::string&)> aviso);

}  // namespace qvor::datamodules
