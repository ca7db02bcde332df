#pragma once
// The audit log: one LOG_DB row of the fiscal year's database per logged event.
//
// - A record change (LogDataSet / LogRegistroDataSet): the key lines and the field lines of an
//   inserted, changed or deleted record, built from a TRegistroDelta (old and new value per field).
// - A free text with an action (GravaLog / GravaLogCPF).
//
// Two modes, decided per database of the main connection: without the trigger TLOG_CADCLI the rows
// are inserted by the program through BDLog, a connection of its own, each row committed at once in
// a transaction of its own, whatever the caller's transaction then does. With TLOG_CADCLI the
// database logs record changes itself: before every logged event the program sends the server-side
// log context (ULogDB.h) on the main connection, writes no record-change row and hands free texts to
// the database's ADDLOG.
//
// Change texts never hold secrets: columns whose name contains SENHA, PASSWORD or HASH are left out
// (key columns such as PK_SENHA or FK_SENHA are no secret and stay). The user's CPF comes from the
// SENHA row of the current user (its PK_SENHA).
//
// Errors of the lookups, the log context or the insert reach the caller; the row is then not written.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DataModules/UCadCli.h"
#include "DataModules/log/UAcaoLog.h"
#include "DataModules/log/ULogDB.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"

namespace qvor::datamodules {

// Update kinds of a record change, as a dataset provider reports them.
inline constexpr int ukModify = 0;
inline constexpr int ukInsert = 1;
inline constexpr int ukDelete = 2;

// One field of a changed record: its old and new value; an unset optional is an unassigned value
// (in a changed record the new value of a field that did not change).
struct TCampoDelta {
    std::string nome;
    db::FieldType tipo = db::FieldType::String;
    std::optional<db::Value> antigo;
    std::optional<db::Value> novo;
    bool matriz = false;  // array field (never listed)
};

struct TRegistroDelta {
    std::vector<TCampoDelta> campos;

    // The field of that name (without regard to case), or nullptr.
    const TCampoDelta* Campo(std::string_view nome) const;

    // The current row of a dataset as an inserted record (new values) or a deleted one (old values).
    static TRegistroDelta Inclusao(db::Dataset& dataset);
    static TRegistroDelta Exclusao(db::Dataset& dataset);
    // A changed record: old values from `antes` (a snapshot taken with Exclusao or Inclusao), new values
    // from the current row of `depois`, assigned only for the fields whose value changed.
    static TRegistroDelta Alteracao(const TRegistroDelta& antes, db::Dataset& depois);
};

// The text of one field value: "Em branco" for an unassigned, NULL or empty value; numbers with a
// decimal point and two decimals ("1234.50"), whole numbers plain, dates "DD/MM/YYYY", times
// "HH:MM:SS", time stamps "DD/MM/YYYY HH:MM:SS", Booleans "True"/"False", texts as they are.
std::string Ret_Valor_Formatado(db::FieldType tipo, const std::optional<db::Value>& valor);

// True for a column whose content is a secret (name with SENHA, PASSWORD or HASH, other than a key
// column PK_.../FK_...).
bool CampoSecreto(std::string_view nome);

// The 28 module captions of the rights block of a SENHA record.
const std::vector<std::string>& LegendasPermissoesModulos();

// What the log takes from the main data module and the installation.
struct TContextoLog {
    // The main connection (TDM.Conexao); nullptr or unset: no main data module.
    std::function<db::Connection*()> conexaoPrincipal;
    // The current user's name (TDM.QVOR_Usuario), sent as the log context's user.
    std::function<std::string()> usuario;
    // The current user's SENHA key (TDM.QVOR_Pk_Senha); empty: no CPF lookup.
    std::function<std::string()> pkSenha;
    // The client record (partition structure, partition number, FiltraDB); nullptr: none.
    std::function<TCadCli*()> cadCli;
    // The parameters of the log database, asked for when BDLog connects; raises when the fiscal year's
    // database is not found (see ParametrosBDLogPrograma).
    std::function<db::ConnectionParams()> parametrosBDLog;
    // The key of the text cipher that deciphers SENHA rights strings (a setting); empty: not deciphered.
    std::u16string chaveCifra;
    // The running executable written into every row.
    std::optional<TInfoExecutavel> executavel;
    // The environment of the server-side log context; unset members take the program's.
    std::optional<TAmbienteLogDB> ambienteLogDB;
};

// The log database of the running program: the fiscal year ([QVOR] ano of QVOR.INI, default "2015")
// gives "QVOR<year>.FDB"; when the database test of kind "D" succeeds, the kind "B" path of that
// file, with the database user of QVOR.INI. Otherwise `aviso` receives (title, text) - "Erro na Base
// de Dados", "Base de Dados do sistema não encontrada <file>!!! Verifique..." - unless the running
// executable is the product family's backup tool (`nomeFerramentaBackup`, a setting), and the call
// raises the connection error.
db::ConnectionParams ParametrosBDLogPrograma(
    const std::function<void(const std::string& titulo, const std::string& texto)>& aviso,
    const std::string& nomeFerramentaBackup);

// Prepares the insert of one LOG_DB row on `sqlLog` (the statement with the partition columns when the
// client record has the partition structure; every parameter NULL except the key -1, the partition and
// the executable's path, name and version).
void MontaInsercaoLogDB(db::Query& sqlLog, TCadCli* cadCli, const TInfoExecutavel& executavel);

class TdmLog {
public:
    explicit TdmLog(TContextoLog contexto);
    ~TdmLog();
    TdmLog(const TdmLog&) = delete;
    TdmLog& operator=(const TdmLog&) = delete;

    // The log connection and its queries.
    db::Connection BDLog;
    db::Query sqlLog, sqlAux, cdsPesq;
    db::Query qrPK, qrUnqIXU;   // on the main connection

    // Cached user and CPF; database path of the last trigger test and its result.
    std::string vUsuarioAtivo, vUsuarioCPF, vCamCnxDataBase;
    bool vLogPorTriggers = false;
    db::Connection* dmConexaoLogPorTriggers = nullptr;

    // The CPF to store for the user (NULL when none).
    db::Value getUsuarioCPF(const std::string& Usuario, const std::string& CPF);
    void logEstruturaDB();
    bool logPorTriggers();
    std::string FiltraDB(std::string_view Alias, std::string_view Conj);
    // Opens cdsPesq (an empty statement takes the browse of LOG_DB with the partition condition).
    void AbrePesquisa();

    void LogRegistroDataSet(const std::string& Usuario, const std::string& CPF, const std::string& Tabela, int kind,
                            const TRegistroDelta& DataSet);
    void GravaLogCPF(const std::string& Usuario, const std::string& CPF, const std::string& Texto, TAcao Acao);

    // The lines of a record change (the LOG text without its line ends), for the given table and kind.
    std::vector<std::string> LinhasRegistro(const std::string& tabela, int kind, const TRegistroDelta& registro);
    // How many SENHA lookups were made (the cache answers repeated users).
    int ConsultasCPF() const { return consultasCpf_; }

private:
    db::Connection* Principal() const;
    TCadCli* CadCli() const;
    void BDLogAntesConectar(db::Connection& c);
    void BDLogDepoisConectar(db::Connection& c);
    void ExecutaInsercao();
    std::string LinhaChave(db::Query& qr, const char* rotuloAntigo, const char* rotuloNovo, int kind,
                           const TRegistroDelta& registro);
    void LinhasCampos(const std::string& tabela, int kind, const TRegistroDelta& registro,
                      std::vector<std::string>& linhas);
    void LinhaLoginPermissao(const TRegistroDelta& registro, std::vector<std::string>& linhas);
    std::string DecifraPermissao(const std::optional<db::Value>& valor) const;
    void AbreChaves(db::Query& qr, const std::string& tabela);
    TAmbienteLogDB Ambiente() const;

    TContextoLog ctx_;
    TInfoExecutavel exe_;
    std::string vPkSenhaAtivo_;
    int consultasCpf_ = 0;
};

// The application's audit log (created at start-up right after TDM); nullptr when there is none.
TdmLog* dmLog();
void DefinirDmLog(TdmLog* log);

// Routines over dmLog(); they do nothing when it does not exist.
void LogDataSet(const std::string& Usuario, const std::string& Tabela, const TRegistroDelta& DataSet, int kind);
void LogRegistroDataSet(const std::string& Usuario, const std::string& CPF, const std::string& Tabela, int kind,
                        const TRegistroDelta& DataSet);
void GravaLog(const std::string& Usuario, const std::string& Texto, TAcao Acao);
void GravaLogCPF(const std::string& Usuario, const std::string& CPF, const std::string& Texto, TAcao Acao);

}  // namespace qvor::datamodules
