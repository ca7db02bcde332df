// Connections, transactions and the Firebird client library.
//
//   ConnectionParams p;                    // defaults: user SYSDBA, charset WIN1252, dialect 3
//   p.database = "/dados/ARQ2026/QVOR2026.FDB";   // a file (embedded engine) or "server:path",
//                                                 // "server/port:path"
//   Connection con(p);
//   con.Open();
//   Transaction tr(con);                   // read committed, wait
//   TransactionGuard g(tr);                // starts tr; rolls it back unless g.Commit() is reached
//   ... queries with q.SetTransaction(&tr) ...
//   g.Commit();
//
// The client library is loaded at run time (dlopen) by the file name of the parameters, once per
// file name for the whole process. A library that cannot be loaded raises DbError(LibraryLoad) whose
// text holds "Cannot load vendor library [<file>]" and, for a library of the wrong architecture,
// "architecture".
//
// Default transaction: each Connection has one (DefaultTransaction()). A query or statement that is
// given no transaction uses it; when it is not active the layer starts it for that one command and
// ends it right after (commit on success, rollback on error): "stopped only when started
// automatically". A default transaction started explicitly (DefaultTransaction().Start()) stays open
// until its owner ends it.
//
// Lost connection: an error whose codes say the attachment is gone marks the connection lost; the
// next Open()/use re-attaches (the hooks run again). Transactions of the lost attachment are inactive.
//
// Text: SQL texts and string values are UTF-8 in the program; with charset WIN1252 they travel as
// WIN1252 (characters WIN1252 lacks raise DbError(Charset)). With charset UTF8 or NONE, bytes pass
// unchanged.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Firebird {
class IMaster;
class IUtil;
class IProvider;
class IAttachment;
class ITransaction;
class IStatement;
class IStatus;
}  // namespace Firebird

namespace qvor::db {

inline constexpr const char* kDefaultClientLibrary = "libfbclient.so.2";

class ClientLibrary {
public:
    // Loads (once per file name, for the whole process) and returns the library. Thread-safe.
    static std::shared_ptr<ClientLibrary> Load(const std::string& fileName = kDefaultClientLibrary);
    ~ClientLibrary();

    const std::string& FileName() const { return fileName_; }
    Firebird::IMaster* Master() const { return master_; }
    Firebird::IUtil* Util() const { return util_; }
    Firebird::IProvider* Provider() const { return provider_; }
    // The client's version text (e.g. "LI-V3.0.11.33703 Firebird 3.0").
    std::string ClientVersion() const;

    // Turns a status holding errors into an FbError (message by the library's formatStatus).
    [[noreturn]] void Raise(Firebird::IStatus* status) const;

    ClientLibrary(const ClientLibrary&) = delete;
    ClientLibrary& operator=(const ClientLibrary&) = delete;

private:
    ClientLibrary() = default;
    std::string fileName_;
    void* handle_ = nullptr;
    Firebird::IMaster* master_ = nullptr;
    Firebird::IUtil* util_ = nullptr;
    Firebird::IProvider* provider_ = nullptr;
    int (*isc_sqlcode_)(const long*) = nullptr;   // optional symbols of the client
    void (*fb_sqlstate_)(char*, const long*) = nullptr;
};

struct ConnectionParams {
    std::string database;                        // file path, "server:path" or "server/port:path"
    std::string user = "SYSDBA";
    std::string password;                        // never logged or shown by the layer
    std::string role;
    std::string charset = "WIN1252";
    std::string clientLibrary = kDefaultClientLibrary;
    int dialect = 3;
    // "Trim Char": when true, AsString of CHAR columns drops trailing blanks (AsBytes never does).
    bool trimChar = false;
    // When the connection closes, an active default transaction (and other active transactions
    // of the connection) is committed (true) or rolled back (false).
    bool commitOnClose = true;
    // Other name/value parameters, kept for whoever reads them (e.g. "PageSize" of a new database).
    std::vector<std::pair<std::string, std::string>> extra;

    // Value of an extra parameter (name compared without regard to case), or `fallback`.
    std::string Extra(std::string_view name, std::string_view fallback = {}) const;
    void SetExtra(const std::string& name, const std::string& value);

    // Every member equal (the extra parameters in the same order).
    friend bool operator==(const ConnectionParams&, const ConnectionParams&) = default;
};

enum class Isolation { ReadCommitted, Snapshot, SnapshotTableStability };

struct TransactionOptions {
    Isolation isolation = Isolation::ReadCommitted;
    bool readOnly = false;
    bool wait = true;         // wait on lock conflicts
    int lockTimeoutSeconds = 0;  // with wait: 0 = wait for ever
};

class Transaction;
class Query;

class Connection {
public:
    Connection();
    explicit Connection(ConnectionParams params);
    ~Connection();  // Close()
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ConnectionParams& Params() { return params_; }
    const ConnectionParams& Params() const { return params_; }
    void SetParams(ConnectionParams params);  // takes effect at the next Open()

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Hooks: before-connect may change Params() (it runs before the library is loaded).
    void SetBeforeConnect(std::function<void(Connection&)> hook) { beforeConnect_ = std::move(hook); }
    void SetAfterConnect(std::function<void(Connection&)> hook) { afterConnect_ = std::move(hook); }
    void SetBeforeDisconnect(std::function<void(Connection&)> hook) { beforeDisconnect_ = std::move(hook); }

    // Attaches (runs before-connect first, after-connect last). No-op when open and not lost.
    void Open();
    // Ends the connection's transactions (see ConnectionParams::commitOnClose) and detaches.
    void Close();
    bool IsOpen() const { return attachment_ != nullptr && !lost_; }
    bool Connected() const { return IsOpen(); }
    // Re-attaches when the connection was lost, attaches when closed.
    void EnsureOpen();
    // An attachment lent by another connection: while `dono` is set, Open() takes dono's attachment
    // (after the before-connect hook, before the after-connect one) instead of attaching, when dono is
    // open with the same attachment parameters (database, user, password, role, charset, library,
    // dialect) and has no active transaction; Close() ends this connection's transactions and statements
    // as always and hands the attachment back to dono instead of detaching. Connecting and disconnecting
    // again and again then costs no attachment. nullptr ends the loan: an attachment held then is this
    // connection's own. `dono` must outlive the loan.
    void EmprestaLigacaoDe(Connection* dono) {
        if (dono != emprestador_) emprestada_ = false;
        emprestador_ = dono;
    }
    Connection* Emprestador() const { return emprestador_; }
    // The open attachment is the lender's.
    bool LigacaoEmprestada() const { return emprestada_ && attachment_ != nullptr; }
    bool IsLost() const { return lost_; }
    void MarkLost();

    // Creates the database file named by Params().database (page size 8192 unless `pageSize`),
    // dialect 3, default character set WIN1252, and leaves the connection open on it.
    void CreateDatabase(int pageSize = 8192);
    // Drops the open database (for fixtures).
    void DropDatabase();

    // Runs one statement without parameters and without result set (DDL, EXECUTE PROCEDURE ...).
    void ExecuteImmediate(std::string_view sql);                    // default transaction, auto
    void ExecuteImmediate(Transaction& transaction, std::string_view sql);

    Transaction& DefaultTransaction();
    bool InTransaction() const;  // the default transaction is active

    // Server version text (isc_info_firebird_version) and the engine version ("3.0.11").
    std::string ServerVersion();
    std::string EngineVersion();

    ClientLibrary& Library();
    bool IsWin1252() const { return win1252_; }
    // Program text (UTF-8) to wire text and back, per the connection's charset.
    std::string ToWire(std::string_view utf8) const;
    std::string FromWire(std::string_view wire) const;

    // For the benchmark and rare tools: the raw attachment (nullptr when closed).
    Firebird::IAttachment* RawAttachment() const { return attachment_; }

    // Internal: transactions and queries register so that Close() can release their handles.
    void Register(Transaction* t);
    void Unregister(Transaction* t);
    void Register(Query* q);
    void Unregister(Query* q);
    // Internal: raises FbError for the status, marking the connection lost when it says so.
    [[noreturn]] void Raise(Firebird::IStatus* status);
    // Increases on every attach; statements prepared on an older attachment are re-prepared.
    unsigned long Epoch() const { return epoch_; }

    // Prepared statements kept for reuse: with a limit above 0, a query that lets go of its statement
    // hands it back to the connection, and the next query of the same text takes it instead of preparing
    // the text again (a run that builds its queries anew for every document then prepares each text
    // once). At most `limite` idle statements are kept, the least recently returned going first; they
    // are released when the connection closes or is lost, when it runs DDL, and when the limit is set to
    // 0 (the default: every statement released with its query).
    void GuardaPreparadas(std::size_t limite);
    std::size_t LimitePreparadas() const { return limitePreparadas_; }
    std::size_t PreparadasGuardadas() const { return preparadas_.size(); }
    void DescartaPreparadas();
    // The statements the connection's queries keep between their applies of cached updates, let go
    // (before DDL, which would find them in use).
    void LiberaAplicacoes();
    // Prepares `sql` as a query of this connection would and keeps the statement for the next query of
    // that text, whatever the limit above (once: after that query it goes as the limit says). A
    // connection that borrows this one's attachment takes its kept statements with it.
    void PreparaAdiante(const std::string& sql);
    // Internal (Query): an idle statement of this wire text, taken out of the connection (nullptr when
    // none); and a statement handed back, which the connection keeps (true) or leaves to the caller.
    Firebird::IStatement* TomaPreparada(const std::string& wire);
    bool DevolvePreparada(std::string wire, Firebird::IStatement* statement);

    // Reads outside a transaction in one transaction: when on, a query opened with no transaction of its
    // own while the default transaction is not active reads (a plain SELECT) in one read-only
    // read-committed transaction the connection keeps open, instead of starting and committing the
    // default one around each read. Each read sees what was committed when it started, as it would in
    // a transaction of its own; a read-only read-committed transaction holds back no garbage collection.
    // A read the engine refuses as an update (a selectable procedure that writes) runs again the usual
    // way. Off by default; turning it off ends the transaction.
    void LeiturasNumaTransacao(bool sim);
    bool LeiturasCompartilhadas() const { return leiturasCompartilhadas_; }
    // The reads' transaction, started when needed (for a reader that names its transaction).
    Transaction& TransacaoDeLeitura();

private:
    void Attach(bool create, int pageSize);
    bool TomaEmprestada();
    void ReleaseHandles(bool commit);

    ConnectionParams params_;
    std::string name_;
    std::shared_ptr<ClientLibrary> lib_;
    Firebird::IAttachment* attachment_ = nullptr;
    bool lost_ = false;
    bool win1252_ = true;
    Connection* emprestador_ = nullptr;  // see EmprestaLigacaoDe
    bool emprestada_ = false;
    unsigned long epoch_ = 0;
    std::function<void(Connection&)> beforeConnect_, afterConnect_, beforeDisconnect_;
    std::unique_ptr<Transaction> default_;
    std::vector<Transaction*> transactions_;
    std::vector<Query*> queries_;
    struct Preparada {
        std::size_t hash;
        std::string wire;
        Firebird::IStatement* statement;
    };
    bool leiturasCompartilhadas_ = false;
    std::unique_ptr<Transaction> leitura_;
    std::size_t limitePreparadas_ = 0;
    std::vector<Preparada> preparadas_;  // oldest first
};

// A transaction must not outlive its connection's use: when the connection object is destroyed first,
// the transaction is orphaned and every further call raises DbError(NotConnected).
class Transaction {
public:
    explicit Transaction(Connection& connection, TransactionOptions options = {});
    ~Transaction();  // rolls back when still active
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Start();            // DbError(Usage) when already active
    void Commit();           // no-op when not active
    void Rollback();         // no-op when not active
    void CommitRetaining();
    void RollbackRetaining();
    bool IsActive() const { return handle_ != nullptr; }

    Connection& GetConnection();
    TransactionOptions& Options() { return options_; }
    // Tables reserved for protected write at the next Start() (names as stored, e.g. "LOTES"): another
    // transaction reserving or writing one of them waits (or fails, without wait) until this one ends.
    // DbError(Usage) while active.
    void ReserveProtectedWrite(std::vector<std::string> tables);
    const std::vector<std::string>& ProtectedWrite() const { return protectedWrite_; }
    // Raw handle (nullptr when not active).
    Firebird::ITransaction* Raw() const { return handle_; }

    // Internal (Connection::Close): end without error reporting.
    void Abandon(bool commit);
    // Internal: auto-start bookkeeping of the default transaction.
    bool startedAutomatically = false;
    // Internal (~Connection): the connection is gone; later calls raise NotConnected.
    void Orphan() {
        handle_ = nullptr;
        connection_ = nullptr;
    }

private:
    Connection* connection_;
    TransactionOptions options_;
    std::vector<std::string> protectedWrite_;
    Firebird::ITransaction* handle_ = nullptr;
    unsigned long epoch_ = 0;
};

// Starts the transaction when it is not active; on destruction rolls back what it started unless
// Commit() was called. A guard over an already active transaction neither commits nor rolls back
// (the transaction belongs to whoever started it).
class TransactionGuard {
public:
    explicit TransactionGuard(Transaction& transaction);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void Commit();    // commits when the guard started the transaction
    void Rollback();  // rolls back when the guard started the transaction
    bool Owns() const { return owns_; }

private:
    Transaction& transaction_;
    bool owns_ = false;
    bool done_ = false;
};

}  // namespace qvor::db
