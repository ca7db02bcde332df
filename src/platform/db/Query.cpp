/*
 * Runs SQL statements through the Firebird client interface and turns their results into Dataset
 * rows. SetSQL rewrites named parameters as question marks and records which parameter each mark
 * stands for; Run picks the kind of transaction, and Executa prepares, binds, executes and fills a
 * RowStore that is installed only after the reading has succeeded. The prepared statement is kept
 * between executions and is good only for the connection epoch it was prepared in. A forward-only
 * read leaves its cursor and transaction open after Executa returns, so releasing the statement,
 * closing and destroying the query all have to deal with them.
 */
#include "platform/db/Query.h"
#include "platform/db/Estatisticas.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <unordered_map>

#include <firebird/Interface.h>

#include "platform/db/Charset.h"
#include "platform/db/QueryInterno.h"
#include "platform/db/RowStore.h"
#include "platform/db/StatusFirebird.h"
#include "platform/db/TextoInterno.h"

namespace qvor::db {

using namespace Firebird;
using namespace detail;

namespace {

// The cast matters for accented letters: as a signed char such a byte is negative, which isalpha
// does not accept.
bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// End of the comment that starts at `i`, or `i` when none starts there.
size_t SkipComment(std::string_view sql, size_t i) {
    if (sql[i] == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
        while (i < sql.size() && sql[i] != '\n') ++i;
        // Stops on the line break, not after it, so the break still separates words for the
        // caller.
        return i;
    }
    if (sql[i] == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
        // An unclosed comment runs to the end of the text. The result is always past `i` when a
        // comment starts there, which is why callers can test for a comment by comparing the two.
        size_t e = sql.find("*/", i + 2);
        return e == std::string_view::npos ? sql.size() : e + 2;
    }
    return i;
}

// First keyword of the text (comments skipped), upper-cased.
std::vector<std::string> LeadingWords(std::string_view sql, size_t count) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < sql.size() && words.size() < count) {
        char c = sql[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (size_t e = SkipComment(sql, i); e != i) {
            i = e;
        } else if (IdentStart(c)) {
            size_t b = i;
            while (i < sql.size() && IdentChar(sql[i])) ++i;
            words.push_back(Upper(sql.substr(b, i - b)));
        } else {
            // Anything else ends the search, so a text that opens with a parenthesis yields no
            // words; callers check the size before they index.
            break;
        }
    }
    return words;
}

bool IsPsqlText(std::string_view sql) {
    // Four words are just enough for the longest form looked for: CREATE OR ALTER TRIGGER has its
    // deciding word in fourth place.
    auto w = LeadingWords(sql, 4);
    if (w.empty()) return false;
    if (w[0] == "EXECUTE" && w.size() > 1 && w[1] == "BLOCK") return true;
    bool ddl = w[0] == "CREATE" || w[0] == "ALTER" || w[0] == "RECREATE";
    if (!ddl) return false;
    for (size_t k = 1; k < w.size(); ++k)
        if (w[k] == "PROCEDURE" || w[k] == "TRIGGER" || w[k] == "FUNCTION" || w[k] == "PACKAGE") return true;
    return false;
}

// End of the quoted name, string or comment that starts at `i`, or `i` when none starts there.
size_t SkipQuotedOrComment(std::string_view sql, size_t i) {
    const char c = sql[i];
    if (c == '\'' || c == '"') {
        ++i;
        while (i < sql.size()) {
            if (sql[i] == c) {
                // A doubled quote is part of the text: 'it''s' is one string, and stopping at its
                // second quote would misread what follows.
                if (i + 1 < sql.size() && sql[i + 1] == c) {
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            ++i;
        }
        return i;
    }
    return SkipComment(sql, i);
}

// Replaces each :NAME outside quotes and comments by "?", collecting the names in order.
std::string ExtractParams(std::string_view sql, std::vector<std::string>& names) {
    std::string out;
    out.reserve(sql.size());
    size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        // Quoted text and comments are copied whole, so the colon in '10:30' is not taken for a
        // parameter.
        if (size_t e = SkipQuotedOrComment(sql, i); e != i) {
            out.append(sql.substr(i, e - i));
            i = e;
        } else if (c == ':' && i + 1 < sql.size() && (IdentStart(sql[i + 1]) || sql[i + 1] == '"')) {
            // "A = :x OR B = :X" becomes "A = ? OR B = ?" with the names X and X: unquoted names
            // are upper-cased, quoted ones keep their case, and repeats stay in the list because
            // each mark needs its own entry.
            ++i;
            std::string name;
            if (sql[i] == '"') {
                size_t e = sql.find('"', i + 1);
                if (e == std::string_view::npos) e = sql.size();
                name = std::string(sql.substr(i + 1, e - i - 1));
                // Without a closing quote `e` is already the size of the text, so the minimum
                // keeps `i` from passing the end.
                i = std::min(e + 1, sql.size());
            } else {
                size_t b = i;
                while (i < sql.size() && IdentChar(sql[i])) ++i;
                name = Upper(sql.substr(b, i - b));
            }
            names.push_back(name);
            out += '?';
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The input parameter list of an EXECUTE BLOCK, "(" to its ")" included: the only place of a block where
// ":NAME" is a parameter (in the body it is one of the block's variables). Empty when the block has none.
std::string_view BlockInputList(std::string_view sql) {
    size_t i = 0;
    int palavras = 0;  // EXECUTE and BLOCK, which the caller found
    while (i < sql.size()) {
        if (size_t e = SkipQuotedOrComment(sql, i); e != i) {
            i = e;
        } else if (std::isspace(static_cast<unsigned char>(sql[i]))) {
            ++i;
        } else if (palavras < 2 && IdentStart(sql[i])) {
            while (i < sql.size() && IdentChar(sql[i])) ++i;
            ++palavras;
        } else {
            break;
        }
    }
    if (palavras < 2 || i >= sql.size() || sql[i] != '(') return {};
    const size_t inicio = i;
    int depth = 0;
    while (i < sql.size()) {
        if (size_t e = SkipQuotedOrComment(sql, i); e != i) {
            i = e;
            continue;
        }
        // Counting depth keeps the parentheses of a type from ending the list: "(A DECIMAL(15,2) =
        // :A)" goes 1, 2, 1, 0 and ends at the last one. The result is a view into `sql`, which
        // lets SetSQL work out its position by subtracting pointers.
        if (sql[i] == '(') ++depth;
        else if (sql[i] == ')' && --depth == 0) return sql.substr(inicio, i + 1 - inicio);
        ++i;
    }
    return {};
}

// Table name after the first top-level FROM of a SELECT.
std::string FirstFromTable(std::string_view sql) {
    int depth = 0;
    size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        if (c == '\'' || c == '"') {
            char q = c;
            ++i;
            while (i < sql.size() && sql[i] != q) ++i;
            ++i;
        } else if (size_t e = SkipComment(sql, i); e != i) {
            i = e;
        } else if (c == '(') {
            ++depth;
            ++i;
        } else if (c == ')') {
            --depth;
            ++i;
        } else if (IdentStart(c)) {
            size_t b = i;
            while (i < sql.size() && IdentChar(sql[i])) ++i;
            // Only a FROM outside parentheses counts: in "SELECT (SELECT MAX(X) FROM B),
            // EXTRACT(YEAR FROM D) FROM A" the first two are at depth 1, and the answer is A.
            if (depth == 0 && Upper(sql.substr(b, i - b)) == "FROM") {
                while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
                if (i < sql.size() && sql[i] == '"') {
                    size_t e = sql.find('"', i + 1);
                    if (e == std::string_view::npos) return {};
                    return std::string(sql.substr(i + 1, e - i - 1));
                }
                size_t s = i;
                while (i < sql.size() && IdentChar(sql[i])) ++i;
                return Upper(sql.substr(s, i - s));
            }
        } else {
            ++i;
        }
    }
    return {};
}

// Rounds `v` up to a multiple of `a`: 13 with 8 gives 20 / 8 * 8 = 16.
unsigned Align(unsigned v, unsigned a) { return (v + a - 1) / a * a; }

// Builds the layout of a result from its metadata.
std::unique_ptr<RowStore> StoreFor(Connection& con, IMessageMetadata* meta) {
    Status st(con.Library().Master());
    auto store = std::make_unique<RowStore>();
    unsigned n = meta->getCount(&st.wrapper);
    for (unsigned i = 0; i < n; ++i) {
        Slot s;
        // The lowest bit of a Firebird type code only says that the column accepts nulls; clearing
        // it turns 497 into 496, so the type comparisons need just one form.
        s.sqlType = static_cast<short>(meta->getType(&st.wrapper, i) & ~1u);
        s.subType = static_cast<short>(meta->getSubType(&st.wrapper, i));
        s.offset = meta->getOffset(&st.wrapper, i);
        s.nullOffset = meta->getNullOffset(&st.wrapper, i);
        s.length = meta->getLength(&st.wrapper, i);
        s.scale = meta->getScale(&st.wrapper, i);
        s.charset = meta->getCharSet(&st.wrapper, i);
        FieldDef d;
        d.name = con.FromWire(meta->getAlias(&st.wrapper, i));
        if (d.name.empty()) d.name = con.FromWire(meta->getField(&st.wrapper, i));
        d.originTable = con.FromWire(meta->getRelation(&st.wrapper, i));
        d.originColumn = con.FromWire(meta->getField(&st.wrapper, i));
        d.type = TypeOfSlot(s);
        // The server gives the length in bytes and the field's size is in characters: 40 bytes at
        // 4 per character make a size of 10.
        if (s.sqlType == kSqlText || s.sqlType == kSqlVarying)
            d.size = static_cast<int>(s.length / RowStore::BytesPerChar(s.charset));
        if (d.type == FieldType::Decimal) {
            // The precision follows from the width of the stored integer, and the scale changes
            // sign: Firebird's -2 is two decimal places here.
            d.precision = s.sqlType == kSqlShort ? 4 : (s.sqlType == kSqlLong ? 9 : 18);
            d.scale = -s.scale;
        }
        d.required = !meta->isNullable(&st.wrapper, i);
        store->slots.push_back(s);
        store->defs.push_back(std::move(d));
    }
    unsigned len = meta->getMessageLength(&st.wrapper);
    if (st.Failed()) con.Raise(st.raw);
    // At least 8 bytes and a multiple of 8, so rows laid one after another keep their values
    // aligned.
    store->rowSize = Align(std::max(len, 8u), 8);
    store->trimChar = con.Params().trimChar;
    store->win1252 = con.IsWin1252();
    return store;
}

// A forward-only read's one row: a buffer of its own (no chunk for a single row).
uint8_t* UmaLinha(RowStore& store) {
    store.wide.emplace_back(new uint8_t[std::max(store.rowSize, 1u)]);
    return store.wide.back().get();
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Query::Query(Connection* connection, std::string name) : Dataset(std::move(name)) { SetConnection(connection); }

Query::~Query() {
    try {
        // An exception must not leave a destructor, so an error in ending the cursor is dropped.
        // The connection is unregistered last because releasing the statement still uses it.
        FechaCursor(true);
    } catch (...) {
    }
    ReleaseStatement();
    if (statusLeitura_) statusLeitura_->dispose();
    if (connection_) connection_->Unregister(this);
}

void Query::SetConnection(Connection* connection) {
    if (connection == connection_) return;
    // The rows and the statement go while connection_ is still the old one, since that is the
    // connection the statement is handed back to.
    if (IsOpen()) Close();
    ReleaseStatement();
    if (connection_) connection_->Unregister(this);
    connection_ = connection;
    if (connection_) connection_->Register(this);
    // A transaction of another connection cannot run this query's statements, so it is dropped and
    // commands use the new connection's default one.
    if (transaction_ && connection_ && &transaction_->GetConnection() != connection_) transaction_ = nullptr;
}

void Query::ReleaseStatement() {
    LiberaInstrucao();
    aplicacao_.reset();
}

void Query::LiberaInstrucao() {
    // The read-ahead works on the open cursor, so it has to end before that cursor is closed.
    antecipada_.reset();
    if (cursorAberto_) {  // the connection goes: the cursor with it, its transaction the connection's to end
        Status st(connection_->Library().Master());
        cursorAberto_->close(&st.wrapper);
        // A successful close also releases the cursor in Firebird's interface; only after a failed
        // one is there still a reference to give up.
        if (st.Failed()) cursorAberto_->release();
        cursorAberto_ = nullptr;
        cursorTransacao_ = nullptr;
    }
    layout_.reset();
    if (statement_) {
        // handed back to a connection that keeps prepared statements, else released
        const bool guardada = connection_ && statementEpoch_ == connection_->Epoch() &&
                              connection_->DevolvePreparada(std::move(statementWire_), statement_);
        // A statement from an earlier epoch is not offered back, because it belongs to an
        // attachment the connection no longer uses; it is released here, as is one the connection
        // declines.
        if (!guardada) statement_->release();
        statement_ = nullptr;
        statementWire_.clear();
    }
}

void Query::SetSQL(std::string sql) {
    if (IsOpen()) Close();
    LiberaInstrucao();  // the apply's statements stay: they belong to the base table
    // the same text read the same way: its parameters, and their values, are what reading it again would give
    if (lido_ && lidoComParametros_ == paramCheck_ && sql == sql_) return;
    // Stays false until the parameters are rebuilt, so if an error interrupts the work, setting
    // the same text again reads it anew.
    lido_ = false;
    sql_ = std::move(sql);
    std::vector<std::string> names;
    if (!paramCheck_) {
        wireSql_ = sql_;
    } else if (!IsPsqlText(sql_)) {
        wireSql_ = ExtractParams(sql_, names);
    } else if (auto w = LeadingWords(sql_, 1); !w.empty() && w[0] == "EXECUTE") {
        const std::string_view texto = sql_;
        const std::string_view lista = BlockInputList(texto);
        // Only the block's input list is rewritten; the header before it and the body after it are
        // copied as they stand. With no list, the start is the end of the text, so the first piece
        // is the whole text and the other two are empty.
        const size_t inicio = lista.empty() ? texto.size() : static_cast<size_t>(lista.data() - texto.data());
        wireSql_ = std::string(texto.substr(0, inicio)) + ExtractParams(lista, names) +
                   std::string(texto.substr(std::min(texto.size(), inicio + lista.size())));
    } else {
        wireSql_ = sql_;
    }
    std::vector<std::unique_ptr<Param>> old = std::move(params_);
    params_.clear();
    paramOrder_.clear();
    // the earlier parameters by name (the last of a name, as a scan would find it), and the new ones
    std::unordered_map<std::string_view, size_t> antigos, novos;
    // The keys are views of names held inside the Param objects, which stay where they are on the
    // heap while their pointers move from one vector to the other.
    for (size_t k = 0; k < old.size(); ++k) antigos[old[k]->name_] = k;
    for (const std::string& n : names) {
        auto it = novos.find(n);
        if (it == novos.end()) {
            std::unique_ptr<Param> p;
            // A parameter whose name also occurs in the new text is moved over with the value it
            // holds; those not named again go away with `old`.
            if (auto a = antigos.find(n); a != antigos.end() && old[a->second]) p = std::move(old[a->second]);
            if (!p) p.reset(new Param(n));
            params_.push_back(std::move(p));
            it = novos.emplace(params_.back()->name_, params_.size() - 1).first;
        }
        // Maps each question mark to its parameter: ":X, :Y, :X" gives two parameters and the
        // order 0, 1, 0, so a value set once is bound in both places.
        paramOrder_.push_back(static_cast<int>(it->second));
    }
    lido_ = true;
    lidoComParametros_ = paramCheck_;
}

Param* Query::FindParam(std::string_view name) {
    for (auto& p : params_)
        if (EqualsUpper(p->name_, name)) return p.get();
    return nullptr;
}

Param& Query::ParamByName(std::string_view name) {
    Param* p = FindParam(name);
    if (!p) throw DbError(DbErrorKind::ParamNotFound, Prefix() + "Parameter '" + std::string(name) + "' not found");
    return *p;
}

Transaction& Query::BeginCommand(bool& autoStarted, bool leitura) {
    if (!connection_) throw DbError(DbErrorKind::NotConnected, Prefix() + "Conexão não foi definida");
    connection_->EnsureOpen();
    autoStarted = false;
    // The shared read transaction is not this command's to end, so autoStarted stays false and
    // EndCommand leaves it alone.
    if (leitura) return connection_->TransacaoDeLeitura();
    Transaction& tr = transaction_ ? *transaction_ : connection_->DefaultTransaction();
    if (!tr.IsActive()) {
        tr.Start();
        tr.startedAutomatically = true;
        autoStarted = true;
    }
    return tr;
}

void Query::EndCommand(Transaction& tr, bool autoStarted, bool ok) {
    // A transaction that was already active when the command began stays open, whether the command
    // worked or not.
    if (!autoStarted || !tr.IsActive()) return;
    if (ok) tr.Commit();
    else {
        try {
            // A failing rollback is ignored because the callers are about to rethrow the error
            // that led here, and that is the one to report.
            tr.Rollback();
        } catch (...) {
        }
    }
}

void Query::PrepareOn(Transaction& tr) {
    // A statement prepared in the current epoch is used again; after a new epoch it is dropped and
    // prepared afresh.
    if (statement_ && statementEpoch_ == connection_->Epoch()) return;
    LiberaInstrucao();
    std::string wire = connection_->ToWire(wireSql_);
    Status st(connection_->Library().Master());
    // A statement the connection kept for the same wire text saves the round trip of a prepare.
    IStatement* stmt = connection_->TomaPreparada(wire);
    if (!stmt) {
        detalhe::ContaInstrucaoEnviada();
        stmt = connection_->RawAttachment()->prepare(&st.wrapper, tr.Raw(), static_cast<unsigned>(wire.size()), wire.c_str(),
                                                     static_cast<unsigned>(connection_->Params().dialect),
                                                     IStatement::PREPARE_PREFETCH_METADATA);
        if (st.Failed()) connection_->Raise(st.raw);
    }
    // Stored before its type is asked for, so that if the question fails LiberaInstrucao still has
    // the statement to release.
    statement_ = stmt;
    statementWire_ = std::move(wire);
    statementEpoch_ = connection_->Epoch();
    // the kind of statement, read once for every execution of it (its prepared metadata holds it)
    tipoInstrucao_ = statement_->getType(&st.wrapper);
    if (st.Failed()) connection_->Raise(st.raw);
}

void Query::Prepare() {
    bool autoStarted = false;
    Transaction& tr = BeginCommand(autoStarted);
    try {
        PrepareOn(tr);
    } catch (...) {
        EndCommand(tr, autoStarted, false);
        throw;
    }
    EndCommand(tr, autoStarted, true);
}

std::string Query::Plano() {
    bool autoStarted = false;
    // Asking for the plan executes nothing, so the shared read transaction is enough and no other
    // one is started.
    Transaction& tr = BeginCommand(autoStarted, true);
    std::string plano;
    try {
        PrepareOn(tr);
        Status st(connection_->Library().Master());
        const char* p = statement_->getPlan(&st.wrapper, false);
        if (st.Failed()) connection_->Raise(st.raw);
        if (p) plano = p;
    } catch (...) {
        EndCommand(tr, autoStarted, false);
        throw;
    }
    EndCommand(tr, autoStarted, true);
    // the engine starts the text with a line break
    const size_t i = plano.find_first_not_of("\r\n ");
    return i == std::string::npos ? std::string() : plano.substr(i);
}

void Query::Run(bool open) {
    if (open && IsOpen()) return;
    // Called here and not in Executa, which may run twice for one opening.
    if (open) DoBeforeOpen();
    // a read with no transaction of its own, on a connection whose reads share one transaction
    const bool leitura = open && !UniDirectional() && !transaction_ && connection_ &&
                         connection_->LeiturasCompartilhadas() && !connection_->DefaultTransaction().IsActive();
    // The shared transaction is passed over while the default one is active, because it would not
    // see changes made there and not yet committed.
    if (!leitura) return Executa(open, false);
    try {
        Executa(open, true);
    } catch (const FbError& e) {
        // A SELECT can still write, through a procedure it calls for instance. Only the read-only
        // refusal leads to a second attempt; other errors go to the caller.
        if (!e.HasCode(isc_read_only_trans)) throw;
        Executa(open, false);  // it writes: in a transaction of its own, as any other statement
    }
}

void Query::Executa(bool open, bool leitura) {
    bool autoStarted = false;
    Transaction* trp = &BeginCommand(autoStarted, leitura);
    try {
        PrepareOn(*trp);
        Status st(connection_->Library().Master());
        const unsigned type = tipoInstrucao_;
        // The kind of statement is known only after the prepare. Anything but a plain SELECT, such
        // as one FOR UPDATE, moves to an ordinary transaction before it is executed.
        if (leitura && type != isc_info_sql_stmt_select) trp = &BeginCommand(autoStarted, false);
        Transaction& tr = *trp;
        Message in;
        BuildInput(*connection_, tr, statement_, paramOrder_, params_, in, layout_);
        if (type == isc_info_sql_stmt_ddl) connection_->DescartaPreparadas();  // DDL would find them in use
        IMessageMetadata* outMeta = statement_->getOutputMetadata(&st.wrapper);
        if (st.Failed()) connection_->Raise(st.raw);
        struct Rel {
            IMessageMetadata* m;
            // Releases the metadata on every way out, exceptions included.
            ~Rel() {
                if (m) m->release();
            }
        } rel{outMeta};
        unsigned outCount = outMeta ? outMeta->getCount(&st.wrapper) : 0;
        bool isSelect = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
        // the server refused the statement: traced as refused, then raised
        auto recusada = [&]() {
            if (IRastreioInstrucoes* r = Rastreio()) Rastreia(*r, *connection_, statementWire_, in, isSelect, 0, true);
            connection_->Raise(st.raw);
        };
        std::unique_ptr<RowStore> store;
        if (open) {
            // A statement that is no SELECT can still be opened if it returns columns, as INSERT
            // ... RETURNING does; it then gives a single row.
            if (!isSelect && outCount == 0)
                throw DbError(DbErrorKind::Usage, Prefix() + "CommandText does not return a result set");
            store = StoreFor(*connection_, outMeta);
        }
        detalhe::ContaInstrucaoEnviada();  // each execution counts, as its prepare did
        if (isSelect) {
            IResultSet* rs = statement_->openCursor(&st.wrapper, tr.Raw(), in.meta, in.meta ? in.buffer.data() : nullptr, outMeta, 0);
            if (st.Failed()) recusada();
            if (open && UniDirectional()) {
                // the first row only; the cursor stays open for the next ones
                uint8_t* buf = UmaLinha(*store);
                int rc = rs->fetchNext(&st.wrapper, buf);
                if (rc == IStatus::RESULT_OK) {
                    Row r;
                    r.data = buf;
                    store->natural.push_back(0);
                    store->rows.push_back(r);
                    proximaLinha_.assign(store->rowSize, 0);
                    cursorComBlobs_ = std::any_of(store->slots.begin(), store->slots.end(),
                                                  [](const Slot& s) { return s.sqlType == kSqlBlob; });
                    // From here on the cursor belongs to the query, and a non-null cursorAberto_
                    // keeps the code below from closing it or ending its transaction. An empty
                    // result leaves it null, so both happen at once.
                    cursorAberto_ = rs;
                    cursorTransacao_ = &tr;
                    // Remembered because EndCommand is skipped while the cursor is open, so
                    // whoever ends the cursor must know whether the transaction was started for
                    // it.
                    cursorIniciouTransacao_ = autoStarted;
                } else if (rc != IStatus::RESULT_NO_DATA) {
                    rs->release();
                    connection_->Raise(st.raw);
                }
            } else if (open) {
                // each row fetched straight into its place in the store, or, when the store is compact, into one
                // message buffer and kept at its used length; the natural order, every row in the order read, is
                // written once at the end
                Row r;
                const RowStore::PlanoCompacto plano = store->Compacta();
                if (!plano.Vazio()) {
                    // One buffer serves every fetch; DaMensagem stores each row before the next
                    // fetch overwrites it.
                    std::vector<uint8_t> mensagem(Align(std::max(outMeta->getMessageLength(&st.wrapper), 8u), 8), 0);
                    for (;;) {
                        const int rc = rs->fetchNext(&st.wrapper, mensagem.data());
                        if (rc == IStatus::RESULT_OK) {
                            r.data = store->DaMensagem(plano, mensagem.data());
                            store->rows.push_back(r);
                            continue;
                        }
                        if (rc == IStatus::RESULT_NO_DATA) break;
                        rs->release();
                        connection_->Raise(st.raw);
                    }
                } else {
                    for (;;) {
                        r.data = store->Allocate();
                        int rc = rs->fetchNext(&st.wrapper, r.data);
                        if (rc == IStatus::RESULT_OK) {
                            store->rows.push_back(r);
                            continue;
                        }
                        // Space is allocated before each fetch, so the last one, which brings no
                        // row, leaves a place unused: 3 rows take 4 allocations, and the fourth is
                        // given back here.
                        --store->chunkUsed;
                        if (rc == IStatus::RESULT_NO_DATA) break;
                        rs->release();
                        connection_->Raise(st.raw);
                    }
                }
                store->natural.resize(store->rows.size());
                std::iota(store->natural.begin(), store->natural.end(), 0);
            }
            if (!cursorAberto_) {
                rs->close(&st.wrapper);
                if (st.Failed()) {
                    rs->release();
                    connection_->Raise(st.raw);
                }
            }
            rowsAffected_ = 0;
        } else {
            std::vector<unsigned char> outBuf;
            // When opening, the buffer has the size of a store row because the copy below reads
            // that many bytes: a 13-byte message needs 16, and a shorter buffer would be read past
            // its end.
            if (outCount > 0) outBuf.assign(store ? store->rowSize : outMeta->getMessageLength(&st.wrapper), 0);
            statement_->execute(&st.wrapper, tr.Raw(), in.meta, in.meta ? in.buffer.data() : nullptr,
                                outCount > 0 ? outMeta : nullptr, outCount > 0 ? outBuf.data() : nullptr);
            if (st.Failed()) recusada();
            rowsAffected_ = static_cast<int>(statement_->getAffectedRecords(&st.wrapper));
            if (open) {
                uint8_t* buf = store->Allocate();
                std::memcpy(buf, outBuf.data(), store->rowSize);
                Row r;
                r.data = buf;
                store->natural.push_back(0);
                store->rows.push_back(r);
            }
        }
        // Blob contents are fetched before EndCommand, while the transaction that read the rows is
        // still active.
        if (open) LoadBlobs(*connection_, tr, *store);
        if (IRastreioInstrucoes* r = Rastreio())
            Rastreia(*r, *connection_, statementWire_, in, isSelect,
                     isSelect ? (store ? store->rows.size() : 0) : static_cast<std::uint64_t>(rowsAffected_), false,
                     layout_.get());
        if (!cursorAberto_) EndCommand(tr, autoStarted, true);
        if (open) {
            // Taken before the store is moved away, since the read-ahead needs it afterwards.
            const unsigned tamanhoLinha = store->rowSize;
            InstallStore(std::move(store));
            // Read-ahead starts only for rows without blobs, and only after the store is
            // installed.
            if (cursorAberto_ && leituraAntecipada_ && !cursorComBlobs_)
                antecipada_ = std::make_unique<Antecipada>(connection_->Library().Master(), cursorAberto_, tamanhoLinha);
            DoAfterOpen();
        }
    } catch (...) {
        // The order matters: the read-ahead goes before the cursor it reads, and the cursor before
        // its transaction is rolled back.
        antecipada_.reset();
        if (cursorAberto_) {
            cursorAberto_->release();
            cursorAberto_ = nullptr;
            cursorTransacao_ = nullptr;
            if (IsOpen()) Dataset::Close();
        }
        // Uses trp, not the transaction first chosen, since a statement that left the shared read
        // transaction must have its own one rolled back.
        EndCommand(*trp, autoStarted, false);
        throw;
    }
}

void Query::Open() { Run(true); }

void Query::ExecSQL() {
    // Rows left from an earlier opening are dropped, so after ExecSQL the query is closed.
    if (IsOpen()) Close();
    if (connection_) {
        // DDL would find the statements the connection's queries keep for their applies in use
        const std::vector<std::string> w = LeadingWords(sql_, 1);
        if (!w.empty() && (w[0] == "CREATE" || w[0] == "ALTER" || w[0] == "DROP" || w[0] == "RECREATE"))
            connection_->LiberaAplicacoes();
    }
    Run(false);
}

void Query::Close() {
    // The cursor is ended before the base class closes the rows, because a forward-only read may
    // still have it open.
    FechaCursor(true);
    Dataset::Close();
}

std::string Query::BaseTable() const {
    // A table set explicitly wins; otherwise the name is read from the text as it was given, and
    // it is empty when there is no top-level FROM.
    if (!updateTable_.empty()) return updateTable_;
    return FirstFromTable(sql_);
}

}  // namespace qvor::db
