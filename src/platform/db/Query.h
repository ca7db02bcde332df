// Query: an SQL statement with :NAME parameters on a connection and a transaction.
//
//   Query q(con, "QrCliente");
//   q.SetSQL("SELECT * FROM CADCLI WHERE DB = :DB");
//   q.ParamByName("DB").SetInteger(3);
//   q.Open();                      // every row fetched into memory at once
//
// Forward-only reading (SetUniDirectional(true), for a caller that walks the rows once, first to last):
// Open fetches the first row and each Next the following one, so that only the current row is held; the
// cursor, and the transaction the query started for it, stay open until the last row has been read or the
// query is closed. Going back, counting, searching, ordering, filtering and editing fail with
// "<name>: Operation not allowed on a unidirectional dataset". Such a read does not join the connection's
// shared read transaction (its rows are read in the query's own or given transaction), and the statement
// trace sees it when it is opened.
//   std::string nome = q.FieldByName("CLNT1").AsString();
// Reading ahead (SetLeituraAntecipada(true) on a forward-only query): from the open on, a thread of the
// query's own fetches the following rows into a few blocks while the caller works on the current one, so
// that the engine's work on the cursor and the caller's on the rows overlap. The rows, their order, the end
// and an error of the engine (raised by the Next that reaches it, after the rows before it) are those of
// the plain read; Close, a new open and the connection's close stop the thread first. It is for a caller
// that reads to the end, or closes, before it ends the cursor's transaction and that changes nothing the
// cursor reads meanwhile (the rows ahead are fetched before such a change). A read with blob columns is
// read plainly.
//
// Parameters are parsed out of the text (":NAME", not inside quotes or comments; names without
// regard to case; one name may appear several times) and always travel bound: the SQL text is
// never built from a value. In an EXECUTE BLOCK only its input list holds parameters
// ("EXECUTE BLOCK (X INTEGER = :X) AS BEGIN ... :X ... END": the body's :X is the block's variable);
// other PSQL texts (CREATE PROCEDURE/TRIGGER ...) are not scanned for parameters.
//
// Transaction: SetTransaction(&tr) uses `tr` (it must be active for Open/ExecSQL/ApplyUpdates, or it
// is started and ended around the command like the default one); without one, the connection's
// default transaction is used and, when it is not active, started for that command and committed
// right after (rolled back on error).
//
// Cached updates (on by default): Post/Delete change only the memory rows; ApplyUpdates(maxErrors)
// writes the pending rows with INSERT/UPDATE/DELETE for the query's base table (the first table after
// FROM, or SetUpdateTable) by its primary key (from the catalogue, or SetKeyFields), columns of other
// tables and computed columns left out; INSERT writes the non-null fields and reads the key fields
// back (RETURNING). It runs under a savepoint: when any row fails, everything it wrote is undone, the
// rows stay pending, each failed row keeps its message (RowError / UpdateErrors) and the error count
// is returned. maxErrors < 0: try every row; otherwise stop once more than maxErrors rows failed.
// Rows of one shape (the same change of the same columns) run as one statement, prepared once and executed
// per row with its values bound; the query keeps its write statements and what it read of the base table's
// columns for its later applies (let go when the connection closes or runs DDL, or the query goes).
// With cached updates off, Post and Delete write the row at once (an error is raised).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

namespace Firebird {
class IStatement;
class IResultSet;
class IStatus;
}

namespace qvor::db {

class Param {
public:
    const std::string& Name() const { return name_; }
    void Clear() { value_ = std::monostate{}; Marca(); }
    void SetNull() { Clear(); }
    void SetString(std::string_view utf8) { AssignText(utf8); Marca(); }
    void SetBytes(std::string_view raw) { AssignText(raw); Marca(true); }
    // The bytes of a file, for a blob parameter: read as the statement runs and written to the blob piece by
    // piece, never held whole (a file that cannot be read fails the statement).
    void SetBytesDeArquivo(std::string arquivo) { value_ = std::string(); Marca(true); arquivo_ = std::move(arquivo); }
    void SetInteger(int64_t v) { value_ = v; Marca(); }
    void SetInt(int64_t v) { SetInteger(v); }
    void SetInt64(int64_t v) { SetInteger(v); }
    void SetFloat(double v) { value_ = v; Marca(); }
    void SetDecimal(const Decimal& v) { value_ = v; Marca(); }
    void SetDate(TDateTime v) { value_ = DateValue{v, false}; Marca(); }
    void SetDateTime(TDateTime v) { value_ = DateValue{v, true}; Marca(); }
    void SetBoolean(bool v) { value_ = v; Marca(); }
    void SetValue(const Value& v) { value_ = v; Marca(); }
    bool IsNull() const { return qvor::db::IsNull(value_); }
    const Value& GetValue() const { return value_; }
    bool IsRaw() const { return raw_; }
    // The file whose bytes the parameter carries (SetBytesDeArquivo); empty for any other value.
    const std::string& ArquivoBytes() const { return arquivo_; }

private:
    friend class Query;
    explicit Param(std::string name) : name_(std::move(name)) {}
    // a text value kept in the parameter's own string when it holds one (a parameter set once per row
    // allocates nothing for values that fit its last one)
    void AssignText(std::string_view t) {
        if (auto* s = std::get_if<std::string>(&value_)) s->assign(t.data(), t.size());
        else value_ = std::string(t);
    }
    void Marca(bool raw = false) {
        raw_ = raw;
        arquivo_.clear();
    }
    std::string name_;
    Value value_;
    bool raw_ = false;
    std::string arquivo_;
};

struct UpdateError {
    int bookmark = -1;      // row identity (Dataset::GotoBookmark)
    std::string message;    // the engine's text (or the layer's)
    long code = 0;          // primary status code, 0 for the layer's own errors
};

// What happens to a row the database refused while applying cached updates.
enum class UpdateErrorAction {
    Skip,     // the row stays pending with its error
    Cancel,   // the row's pending change is undone (RevertRecord)
};

class Query : public Dataset {
public:
    explicit Query(Connection* connection = nullptr, std::string name = {});
    Query(Connection& connection, std::string name = {}) : Query(&connection, std::move(name)) {}
    ~Query() override;

    void SetConnection(Connection* connection);
    Connection* GetConnection() const { return connection_; }
    void SetTransaction(Transaction* transaction) { transaction_ = transaction; }
    Transaction* GetTransaction() const { return transaction_; }

    // Replaces the text (closing the query); parameters are parsed again, values of parameters
    // that keep their name are kept.
    void SetSQL(std::string sql);
    const std::string& SQL() const { return sql_; }
    void SetParamCheck(bool parse) { paramCheck_ = parse; }

    int ParamCount() const { return static_cast<int>(params_.size()); }
    Param& ParamAt(int index) { return *params_.at(index); }
    Param& ParamByName(std::string_view name);   // ParamNotFound: "<name>: Parameter 'X' not found"
    Param* FindParam(std::string_view name);

    // Runs a statement that returns rows (SELECT, selectable procedure, EXECUTE PROCEDURE or
    // INSERT ... RETURNING) and loads them.
    void Open() override;
    // Runs a statement; rows it might return are discarded.
    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }
    void Close() override;
    // Prepares the statement (syntax and names checked by the server) without running it.
    void Prepare();
    // The engine's plan of the statement as prepared now ("PLAN ..."; empty for a statement without one).
    std::string Plano();

    // Forward-only reading (see above); takes effect at the next Open (an open query is closed).
    void SetUniDirectional(bool on);
    void SetLeituraAntecipada(bool on) { leituraAntecipada_ = on; }

    void SetCachedUpdates(bool cached) { cached_ = cached; }
    bool CachedUpdates() const { return cached_; }
    void SetUpdateTable(std::string table) { updateTable_ = std::move(table); }
    void SetKeyFields(std::vector<std::string> fields) { keyFields_ = std::move(fields); }
    int ApplyUpdates(int maxErrors = -1);
    const std::vector<UpdateError>& UpdateErrors() const { return updateErrors_; }
    // Called by ApplyUpdates (cached updates only) for each refused row, in order, once the write has
    // been undone and its transaction ended; the dataset is positioned on the row when it is visible
    // (a deleted row is not). The status is the row's pending change.
    void SetOnUpdateError(std::function<UpdateErrorAction(Query&, const UpdateError&, UpdateStatus)> hook) {
        onUpdateError_ = std::move(hook);
    }

    // Internal (Connection::Close): the statement and those ApplyUpdates keeps.
    void ReleaseStatement();
    // Internal (Connection, before DDL): the statements ApplyUpdates keeps between its calls, and what it
    // read of the base tables' columns, let go.
    void LiberaAplicacao();

protected:
    void DoRowPosted() override;
    void DoRowDeleted() override;
    bool FetchNextRow() override;

private:
    struct ParamUse;
    Transaction& BeginCommand(bool& autoStarted, bool leitura = false);
    void EndCommand(Transaction& tr, bool autoStarted, bool ok);
    void Run(bool open);
    void Executa(bool open, bool leitura);
    void PrepareOn(Transaction& tr);
    std::string BaseTable() const;
    // Ends a forward-only read's open cursor and the transaction started for it (committed when `ok`).
    void FechaCursor(bool ok);
    void LiberaInstrucao();

    Connection* connection_ = nullptr;
    Transaction* transaction_ = nullptr;
    std::string sql_;
    std::string wireSql_;           // with "?" in place of the :NAMEs, in wire characters
    std::vector<int> paramOrder_;   // parameter index of each "?"
    std::vector<std::unique_ptr<Param>> params_;
    bool paramCheck_ = true;
    bool lido_ = false;               // sql_ read into wireSql_ and the parameters, with paramCheck_ as it was then
    bool lidoComParametros_ = true;
    bool cached_ = true;
    int rowsAffected_ = 0;
    std::string updateTable_;
    std::vector<std::string> keyFields_;
    std::vector<UpdateError> updateErrors_;
    std::function<UpdateErrorAction(Query&, const UpdateError&, UpdateStatus)> onUpdateError_;
    Firebird::IStatement* statement_ = nullptr;
    unsigned tipoInstrucao_ = 0;  // statement_'s kind (isc_info_sql_stmt_...)
    Firebird::IResultSet* cursorAberto_ = nullptr;  // a forward-only read's cursor, between Open and its end
    Transaction* cursorTransacao_ = nullptr;
    bool cursorIniciouTransacao_ = false;
    std::vector<uint8_t> proximaLinha_;            // the row being fetched, swapped in once it arrived
    Firebird::IStatus* statusLeitura_ = nullptr;    // the forward-only fetches' status, made once and cleared per row
    bool cursorComBlobs_ = false;                   // the forward-only read has blob columns to load per row
    bool leituraAntecipada_ = false;
    struct Antecipada;
    std::unique_ptr<Antecipada> antecipada_;        // the thread reading ahead, while it runs
    std::string statementWire_;     // the wire text statement_ was prepared from
    unsigned long statementEpoch_ = 0;
public:
    // Internal: the prepared statement's input description and the message layout of its last execution,
    // used again while the parameters keep their types and lengths (a statement run once per row then
    // builds no layout per row).
    struct LayoutEntrada;

    // Internal: what ApplyUpdates keeps between its calls (see QueryInterno.h).
    struct CacheAplicacao;

private:
    std::unique_ptr<LayoutEntrada> layout_;
    std::unique_ptr<CacheAplicacao> aplicacao_;
};

}  // namespace qvor::db
