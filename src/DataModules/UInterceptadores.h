#pragma once
// The program's defaults for every connection, query and in-memory dataset it creates.
//
// - TOpcoesPrograma: the development-mode and "ignorapk" switches, read once from the command line at
//   start-up and kept for the whole run.
// - Program connections (NovaConexaoPrograma): read-committed transactions, commit when the connection
//   closes, reconnection after a lost connection; user, password and client library from the
//   installation's settings (never logged).
// - The dataset rules (InstalaRegrasPrograma), held by every query and in-memory table the program
//   creates once start-up or the main data module has installed them:
//   * a query's key columns ("PK_...") and partition column "DB" are never required of the user,
//     unless development mode is on without "ignorapk";
//   * a new row gets the current partition in "DB" and a temporary negative key, unique in the set;
//   * in development mode, required fields left empty are reported before each post.
// - TMemTablePrograma: a "DB" parameter of its loading query carries the current partition.
#include <functional>
#include <memory>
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
// The database test's connection, left open; null when it could not be opened. Never raises.
std::unique_ptr<db::Connection> AbreBancoTeste(const std::string& banco, const TCredenciaisBase& credenciais);
// The parameters that connection is attached with.
db::ConnectionParams ParametrosBancoTeste(const std::string& banco, const TCredenciaisBase& credenciais);

// True for a key column name ("PK_...", any case) and for the partition column ("DB").
bool CampoChave(std::string_view nome);
bool CampoParticao(std::string_view nome);
// The key field of a dataset's rows ("" when none): the first definition "PK_..." other than PK_AD_REQ
// and PK_ORIGEM; and its partition field ("DB", "" when none). Definitions of an open dataset, else of a
// closed in-memory table.
std::string CampoChaveDe(db::Dataset& dataset);
std::string CampoParticaoDe(db::Dataset& dataset);

// Installs the program's dataset rules for the whole process (idempotent). Start-up and the main data
// module call it before any dataset is used; the program's dataset classes call it when created.
void InstalaRegrasPrograma();

// A free temporary key for the new row's key field `chave` (null or negative): a negative value kept
// when no other row holds it, otherwise a fresh draw from -2147483647 to -1. Raises DbError (Usage)
// when no free key is found after 1000 draws. `sorteio` draws a candidate (default: the program's
// pseudo-random generator).
void ChaveTemporaria(db::Field& chave, const std::function<int64_t()>& sorteio = {});

class TQueryPrograma : public db::Query {
public:
    explicit TQueryPrograma(db::Connection* conexao = nullptr, std::string nome = {});
    TQueryPrograma(db::Connection& conexao, std::string nome = {}) : TQueryPrograma(&conexao, std::move(nome)) {}
};

class TMemTablePrograma : public db::MemTable {
public:
    explicit TMemTablePrograma(std::string nome = {});

    // The query that loads the table on Open (the provider of a client dataset); not owned.
    void SetProvedor(db::Query* provedor) { provedor_ = provedor; }
    db::Query* Provedor() const { return provedor_; }

    std::string CampoChaveNome() { return CampoChaveDe(*this); }
    std::string CampoParticaoNome() { return CampoParticaoDe(*this); }

    // Rows copied from the provider keep its fields' rules (key and partition fields not required).
    void Open() override;

private:
    db::Query* provedor_ = nullptr;
};

// Shows the development-mode report of required fields left empty (the program installs the dialog
// presenter's plain message; nothing is shown while none is installed).
void DefinirAvisoCamposRequeridos(std::function<void(const std::string&)> aviso);
// The report's text for the dataset's required fields left empty ("" when none is).
std::string TextoCamposRequeridos(db::Dataset& dataset);

}  // namespace qvor::datamodules
