/*
 * Opens and closes Firebird attachments through a client library loaded at run time, and runs
 * transactions and direct statements on them. A connection lists its queries and transactions
 * without owning them all, so that closing or losing the attachment can first release what depends
 * on it. Errors arrive in a status object that ClientLibrary::Raise turns into an FbError;
 * Connection::Raise also marks the connection lost when the error says so. An attachment can be
 * borrowed from another connection and handed back on Close, and prepared statements are kept by
 * their wire text for reuse.
 */
#include "platform/db/Connection.h"
#include "platform/db/Estatisticas.h"
#include "platform/db/PerdasDeLigacao.h"
#include "platform/db/PreparaCliente.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>

#include <firebird/Interface.h>

#include "platform/db/Charset.h"
#include "platform/db/DateTime.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/StatusFirebird.h"
#include "platform/db/TextoInterno.h"

namespace qvor::db {

namespace {
// Counts for the whole process, over all connections, hence atomic.
std::atomic<std::uint64_t> instrucoesEnviadas{0};
}

std::uint64_t InstrucoesEnviadas() { return instrucoesEnviadas.load(); }

namespace {
// Raised in two places: by Attach when the server cannot be reached, and by MarkLost once for each
// attachment lost.
std::atomic<unsigned long> perdasDeLigacao{0};
}

unsigned long PerdasDeLigacao() { return perdasDeLigacao.load(); }
void detalhe::ContaInstrucaoEnviada() { ++instrucoesEnviadas; }

namespace {
// The observer is not owned here; null means that nothing is traced.
std::atomic<IRastreioInstrucoes*> rastreio{nullptr};
}

void DefineRastreio(IRastreioInstrucoes* observador) { rastreio.store(observador); }
IRastreioInstrucoes* Rastreio() { return rastreio.load(std::memory_order_relaxed); }

// Turns the raw message of a traced statement into one text per field, reading each value at the
// offset the field gives.
std::vector<std::string> ValoresRastreados(const InstrucaoRastreada& r) {
    std::vector<std::string> v;
    const unsigned char* m = r.mensagem.data();
    for (const CampoRastreado& c : r.campos) {
        int16_t nulo = 0;
        // A null flag that would lie beyond the message is not read, and the field then counts as
        // not null.
        if (c.deslocamentoNulo + 2 <= r.mensagem.size()) std::memcpy(&nulo, m + c.deslocamentoNulo, 2);
        if (nulo) {
            v.emplace_back("NULL");
            continue;
        }
        const unsigned char* p = m + c.deslocamento;
        // Puts the decimal point into a scaled integer. With scale -2, -5 becomes "5", is padded
        // to "005", gets its point as "0.05" and its sign back as "-0.05"; 1234 becomes "12.34".
        auto escalado = [&](int64_t i) {
            if (c.escala >= 0) return std::to_string(i);
            std::string t = std::to_string(i < 0 ? -i : i);
            const size_t casas = static_cast<size_t>(-c.escala);
            if (t.size() <= casas) t.insert(0, casas + 1 - t.size(), '0');
            t.insert(t.size() - casas, ".");
            return (i < 0 ? "-" : "") + t;
        };
        // The lowest bit of a Firebird type code only says that the field may be null, so it is
        // masked out before the comparison.
        switch (c.tipo & ~1u) {
            case SQL_VARYING: {
                uint16_t n;
                std::memcpy(&n, p, 2);
                v.emplace_back(reinterpret_cast<const char*>(p + 2), n);
                break;
            }
            // Fixed-length text has no length prefix, so the full declared size is taken, padding
            // included.
            case SQL_TEXT: v.emplace_back(reinterpret_cast<const char*>(p), c.tamanho); break;
            case SQL_SHORT: { int16_t i; std::memcpy(&i, p, 2); v.push_back(escalado(i)); break; }
            case SQL_LONG: { int32_t i; std::memcpy(&i, p, 4); v.push_back(escalado(i)); break; }
            case SQL_INT64: { int64_t i; std::memcpy(&i, p, 8); v.push_back(escalado(i)); break; }
            case SQL_BOOLEAN: v.emplace_back(*p ? "TRUE" : "FALSE"); break;
            case SQL_DOUBLE: { double d; std::memcpy(&d, p, 8); v.push_back(std::to_string(d)); break; }
            // A timestamp begins with its four-byte date, so both types can share this read; the
            // text shows the date alone.
            case SQL_TYPE_DATE:
            case SQL_TIMESTAMP: {
                int32_t d;
                std::memcpy(&d, p, 4);
                v.push_back(FormatDateISO(FromIscDate(d)));
                break;
            }
            case SQL_BLOB: v.emplace_back("<blob>"); break;
            default: v.emplace_back("<tipo " + std::to_string(c.tipo & ~1u) + ">"); break;
        }
    }
    return v;
}

using namespace detail;

using namespace Firebird;

namespace {

// Checks only that each lead byte is followed by the right number of continuation bytes. That is
// enough to tell UTF-8 messages from WIN1252 ones, where an accented letter is rarely followed by
// such bytes.
bool ValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (n < 0) return false;
        for (int k = 1; k <= n; ++k)
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ClientLibrary

std::shared_ptr<ClientLibrary> ClientLibrary::Load(const std::string& fileName) {
    // One instance per library name is shared by the whole process, and the lock covers the load
    // itself, so two threads cannot load the same name twice. A failed load is not stored, and the
    // next call tries again.
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<ClientLibrary>> loaded;
    std::lock_guard<std::mutex> lock(mutex);
    std::string name = fileName.empty() ? std::string(kDefaultClientLibrary) : fileName;
    auto it = loaded.find(name);
    if (it != loaded.end()) return it->second;

    // Clears an earlier error, so that the text read after a failed dlopen belongs to that call.
    dlerror();
    // RTLD_NOW makes unresolved symbols fail here and not at a later call; RTLD_LOCAL keeps the
    // client's symbols from being used to resolve other libraries.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        std::string why = e ? e : "unknown error";
        std::string text = "Cannot load vendor library [" + name + "]: " + why;
        if (why.find("wrong ELF class") != std::string::npos || why.find("ELFCLASS") != std::string::npos ||
            why.find("wrong machine") != std::string::npos)
            text += ". The library was built for another architecture (32/64 bit): use a client library of the "
                    "program's architecture";
        throw DbError(DbErrorKind::LibraryLoad, text);
    }
    using GetMaster = IMaster* (*)();
    auto getMaster = reinterpret_cast<GetMaster>(dlsym(handle, "fb_get_master_interface"));
    if (!getMaster) {
        dlclose(handle);
        throw DbError(DbErrorKind::LibraryLoad,
                      "Cannot load vendor library [" + name + "]: fb_get_master_interface not found (not a Firebird 3 client)");
    }
    auto lib = std::shared_ptr<ClientLibrary>(new ClientLibrary());
    lib->fileName_ = name;
    lib->handle_ = handle;
    lib->master_ = getMaster();
    lib->util_ = lib->master_->getUtilInterface();
    lib->provider_ = lib->master_->getDispatcher();
    // These two entry points may be missing: the pointers are then null, and Raise tests them
    // before each use.
    lib->isc_sqlcode_ = reinterpret_cast<int (*)(const long*)>(dlsym(handle, "isc_sqlcode"));
    lib->fb_sqlstate_ = reinterpret_cast<void (*)(char*, const long*)>(dlsym(handle, "fb_sqlstate"));
    loaded[name] = lib;
    return lib;
}

// Loads the library and makes it initialise ahead of the first real connection. Failures are
// swallowed because this is only preparation: a real connection calls Load again and reports the
// error itself.
void PreparaBibliotecaCliente(const std::string& fileName) {
    try {
        auto lib = ClientLibrary::Load(fileName);
        detail::Status st(lib->Master());
        // an attachment to no database: it fails at once, after the library's set-up has run
        IAttachment* a = lib->Provider()->attachDatabase(&st.wrapper, "", 0, nullptr);
        if (a && !st.Failed()) {
            detail::Status fim(lib->Master());
            a->detach(&fim.wrapper);
        }
    } catch (...) {
    }
}

ClientLibrary::~ClientLibrary() {
    // The library stays loaded for the life of the process (the client does not support unloading).
}

// Returns an empty string when the library does not export the version function.
std::string ClientLibrary::ClientVersion() const {
    char buf[256] = {0};
    using GetVersion = void (*)(char*);
    auto fn = reinterpret_cast<GetVersion>(dlsym(handle_, "isc_get_client_version"));
    if (fn) fn(buf);
    return buf;
}

// Always throws. Collects the error codes and the SQLSTATE from the status vector and lets the
// library format the message.
void ClientLibrary::Raise(IStatus* status) const {
    const intptr_t* v = status->getErrors();
    std::vector<long> codes;
    std::string sqlState;
    // The vector is a run of a kind followed by its argument, closed by isc_arg_end. Most kinds
    // take one argument, but isc_arg_cstring takes two, a length and a pointer; stepping by the
    // wrong amount would read an argument as a kind.
    for (const intptr_t* p = v; p && *p != isc_arg_end;) {
        intptr_t kind = *p++;
        switch (kind) {
            case isc_arg_gds: codes.push_back(static_cast<long>(*p++)); break;
            case isc_arg_cstring: p += 2; break;
            case isc_arg_sql_state: sqlState = reinterpret_cast<const char*>(*p++); break;
            default: ++p; break;
        }
    }
    char buf[4096];
    unsigned n = util_->formatStatus(buf, sizeof buf - 1, status);
    std::string text(buf, std::min<unsigned>(n, sizeof buf - 1));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    // A message can come in the database's character set. Bytes that are not UTF-8 are read as
    // WIN1252, a conversion that has a result for every byte and so cannot hide the real error
    // behind a new one.
    if (!ValidUtf8(text)) text = Win1252ToUtf8(text);
    int sqlCode = 0;
    if (isc_sqlcode_) sqlCode = isc_sqlcode_(reinterpret_cast<const long*>(v));
    // The SQLSTATE in the vector has priority; the library is asked only when there was none.
    if (sqlState.empty() && fb_sqlstate_) {
        char st[8] = {0};
        fb_sqlstate_(st, reinterpret_cast<const long*>(v));
        sqlState = st;
    }
    throw FbError(text, std::move(codes), sqlCode, sqlState);
}

// ---------------------------------------------------------------------------------------------
// ConnectionParams

std::string ConnectionParams::Extra(std::string_view name, std::string_view fallback) const {
    // Names are compared without regard to case, and the first match wins.
    std::string u = Upper(name);
    for (const auto& [k, v] : extra)
        if (Upper(k) == u) return v;
    return std::string(fallback);
}

void ConnectionParams::SetExtra(const std::string& name, const std::string& value) {
    // A match keeps the spelling of its stored name and only changes value, so setting "Port"
    // after "PORT" adds no second entry.
    std::string u = Upper(name);
    for (auto& [k, v] : extra)
        if (Upper(k) == u) {
            v = value;
            return;
        }
    extra.emplace_back(name, value);
}

// ---------------------------------------------------------------------------------------------
// Connection

Connection::Connection() { default_ = std::make_unique<Transaction>(*this); }

Connection::Connection(ConnectionParams params) : params_(std::move(params)) {
    default_ = std::make_unique<Transaction>(*this);
}

// Closes first, while queries and transactions can still reach the connection, and only then cuts
// their links to it. Errors are swallowed because a destructor must not throw.
Connection::~Connection() {
    try {
        Close();
    } catch (...) {
    }
    // The loop walks a copy, so a query that leaves the list during the call does not disturb it.
    auto queries = queries_;
    for (Query* q : queries) q->SetConnection(nullptr);
    // The read transaction must go before the loop below: its destructor takes it off the list, so
    // the loop does not meet it.
    leitura_.reset();
    for (Transaction* t : std::vector<Transaction*>(transactions_))
        if (t != default_.get()) {
            // These transactions belong to others and may outlive the connection, so they are
            // detached from it and not destroyed.
            t->Orphan();
            Unregister(t);
        }
    default_.reset();
}

void Connection::SetParams(ConnectionParams params) { params_ = std::move(params); }

// Loaded on first use, so building a connection does not need the client library yet.
ClientLibrary& Connection::Library() {
    if (!lib_) lib_ = ClientLibrary::Load(params_.clientLibrary);
    return *lib_;
}

void Connection::Register(Transaction* t) { transactions_.push_back(t); }
void Connection::Unregister(Transaction* t) { transactions_.erase(std::remove(transactions_.begin(), transactions_.end(), t), transactions_.end()); }
void Connection::Register(Query* q) { queries_.push_back(q); }
void Connection::Unregister(Query* q) { queries_.erase(std::remove(queries_.begin(), queries_.end(), q), queries_.end()); }

// Never returns: the library's Raise throws, and the error goes on to the caller. A lost
// connection is marked before that, so whoever catches the error finds the statements and
// transactions already released.
void Connection::Raise(IStatus* status) {
    try {
        Library().Raise(status);
    } catch (const FbError& e) {
        if (e.IsConnectionLost()) MarkLost();
        throw;
    }
}

void Connection::Attach(bool create, int pageSize) {
    if (params_.database.empty()) throw DbError(DbErrorKind::NotConnected, "Nenhum banco de dados informado para a conexão");
    ClientLibrary& lib = Library();
    std::string cs = Upper(params_.charset.empty() ? "NONE" : params_.charset);
    // Decides whether ToWire and FromWire convert; with any other character set, NONE included,
    // the bytes pass unchanged.
    win1252_ = cs == "WIN1252";
    Status st(lib.Master());
    IXpbBuilder* dpb = lib.Util()->getXpbBuilder(&st.wrapper, IXpbBuilder::DPB, nullptr, 0);
    if (st.Failed()) lib.Raise(st.raw);
    // Frees the builder on every way out, exceptions included. It has to live until the attach
    // call is over, since the buffer passed there belongs to the builder.
    struct Disposer {
        IXpbBuilder* b;
        ~Disposer() { b->dispose(); }
    } disposer{dpb};
    if (!params_.user.empty()) dpb->insertString(&st.wrapper, isc_dpb_user_name, params_.user.c_str());
    if (!params_.password.empty()) dpb->insertString(&st.wrapper, isc_dpb_password, params_.password.c_str());
    if (!params_.role.empty()) dpb->insertString(&st.wrapper, isc_dpb_sql_role_name, params_.role.c_str());
    dpb->insertString(&st.wrapper, isc_dpb_lc_ctype, cs.c_str());
    dpb->insertInt(&st.wrapper, isc_dpb_sql_dialect, params_.dialect);
    if (create) {
        dpb->insertInt(&st.wrapper, isc_dpb_page_size, pageSize);
        // A database created over a connection without a character set still gets WIN1252 as its
        // default.
        dpb->insertString(&st.wrapper, isc_dpb_set_db_charset, cs == "NONE" ? "WIN1252" : cs.c_str());
        dpb->insertInt(&st.wrapper, isc_dpb_set_db_sql_dialect, params_.dialect);
    }
    if (st.Failed()) lib.Raise(st.raw);
    const unsigned len = dpb->getBufferLength(&st.wrapper);
    const unsigned char* buf = dpb->getBuffer(&st.wrapper);
    IAttachment* att = create ? lib.Provider()->createDatabase(&st.wrapper, params_.database.c_str(), len, buf)
                              : lib.Provider()->attachDatabase(&st.wrapper, params_.database.c_str(), len, buf);
    if (st.Failed() || !att) {
        try {
            lib.Raise(st.raw);
        } catch (const FbError& e) {
            // Counted here because there is no attachment yet, and MarkLost does nothing without
            // one.
            if (e.IsConnectionLost()) ++perdasDeLigacao;  // the server could not be reached
            throw;
        }
    }
    attachment_ = att;
    lost_ = false;
    emprestada_ = false;
    // A new number for each attachment gained. Transaction::Start copies it, which ties a
    // transaction to the attachment it was started on.
    ++epoch_;
}

// Takes over the lender's open attachment in place of a new one, and returns false, with nothing
// changed, when that is not possible. Afterwards the lender has no attachment until Close gives it
// back.
bool Connection::TomaEmprestada() {
    Connection* dono = emprestador_;
    if (!dono || dono == this || !dono->IsOpen()) return false;
    const ConnectionParams& a = params_;
    const ConnectionParams& b = dono->params_;
    // Each setting that shapes the session must agree, or statements would run as another user or
    // in another character set. An empty character set counts as NONE, as it does in Attach.
    if (a.database != b.database || a.user != b.user || a.password != b.password || a.role != b.role ||
        Upper(a.charset.empty() ? "NONE" : a.charset) != Upper(b.charset.empty() ? "NONE" : b.charset) ||
        a.clientLibrary != b.clientLibrary || a.dialect != b.dialect)
        return false;
    // An active transaction of the lender still needs the attachment, so it is not taken away.
    if (std::any_of(dono->transactions_.begin(), dono->transactions_.end(), [](Transaction* t) { return t->IsActive(); }))
        return false;
    lib_ = dono->lib_ ? dono->lib_ : ClientLibrary::Load(params_.clientLibrary);
    win1252_ = dono->win1252_;
    attachment_ = dono->attachment_;
    // Only one of the two connections holds the pointer at a time, so it cannot be detached twice.
    dono->attachment_ = nullptr;
    // the statements the owner kept belong to the attachment: they go with it
    DescartaPreparadas();
    preparadas_ = std::move(dono->preparadas_);
    dono->preparadas_.clear();
    lost_ = false;
    emprestada_ = true;
    ++epoch_;
    return true;
}

void Connection::Open() {
    if (IsOpen()) return;
    // Drops what is left of a lost attachment before a new one is made.
    if (lost_) ReleaseHandles(false);
    // Runs before the parameters are used, so the handler can still change them.
    if (beforeConnect_) beforeConnect_(*this);
    // Borrowing is tried first; the handler below runs in either case.
    if (!TomaEmprestada()) Attach(false, 0);
    if (afterConnect_) afterConnect_(*this);
}

void Connection::EnsureOpen() {
    if (!IsOpen()) Open();
}

// Makes sure the connection answers. A failed ping that means a lost connection has already
// dropped the attachment through Raise, so EnsureOpen connects again; another error is passed on.
void Revalida(Connection& conexao) {
    if (conexao.IsOpen()) {
        Status st(conexao.Library().Master());
        conexao.RawAttachment()->ping(&st.wrapper);
        if (st.Failed()) {
            try {
                conexao.Raise(st.raw);
            } catch (const FbError&) {
                if (!conexao.IsLost()) throw;
            }
        }
    }
    conexao.EnsureOpen();
}

void Connection::CreateDatabase(int pageSize) {
    // A new database cannot use a borrowed attachment, so this goes straight to Attach after
    // closing whatever was open.
    Close();
    if (beforeConnect_) beforeConnect_(*this);
    Attach(true, pageSize);
    if (afterConnect_) afterConnect_(*this);
}

void Connection::DropDatabase() {
    if (!attachment_) throw DbError(DbErrorKind::NotConnected, "Conexão não está aberta");
    // Statements and transactions must be gone before the drop, or the database would be in use;
    // open work is rolled back.
    ReleaseHandles(false);
    Status st(Library().Master());
    emprestada_ = false;
    attachment_->dropDatabase(&st.wrapper);
    if (st.Failed()) {
        // Even when the drop fails the connection ends up closed: the reference is given up, and
        // only then is the error raised.
        attachment_->release();
        attachment_ = nullptr;
        Library().Raise(st.raw);
    }
    attachment_ = nullptr;
}

// Releases from the inside out: statements of queries, kept statements, transactions and, only if
// lost, the attachment. Otherwise the attachment is left for the caller to detach, drop or give
// back.
void Connection::ReleaseHandles(bool commit) {
    for (Query* q : std::vector<Query*>(queries_)) q->ReleaseStatement();
    DescartaPreparadas();
    // A lost connection has no server to commit on, so the work is abandoned whatever was asked.
    for (Transaction* t : std::vector<Transaction*>(transactions_)) t->Abandon(commit && !lost_);
    if (lost_ && attachment_) {
        attachment_->release();
        attachment_ = nullptr;
        emprestada_ = false;  // the lender stays closed: its attachment is gone
    }
}

void Connection::Close() {
    if (!attachment_) return;
    // Skipped on a lost connection, where a handler could no longer use the database.
    if (!lost_ && beforeDisconnect_) beforeDisconnect_(*this);
    ReleaseHandles(params_.commitOnClose);
    // Checked again because the loss may have been noticed since the first check, and
    // ReleaseHandles then has already let the attachment go.
    if (!attachment_) return;
    // Given back only while the lender has none; if it opened its own in the meantime, the
    // borrowed one is detached below like any other.
    if (emprestada_ && emprestador_ && !emprestador_->attachment_) {
        // back to its owner, still attached
        emprestador_->attachment_ = attachment_;
        emprestador_->lost_ = false;
        attachment_ = nullptr;
        emprestada_ = false;
        lost_ = false;
        return;
    }
    emprestada_ = false;
    Status st(Library().Master());
    attachment_->detach(&st.wrapper);
    // After a failed detach the client object still exists, and its reference is given up here.
    if (st.Failed()) attachment_->release();
    attachment_ = nullptr;
    lost_ = false;
}

void Connection::MarkLost() {
    if (!attachment_) return;
    if (!lost_) ++perdasDeLigacao;
    // Set before the release, because ReleaseHandles looks at it to skip commits and to let the
    // attachment go. The statements and transactions are then usable again after a new Open.
    lost_ = true;
    ReleaseHandles(false);
}

namespace {

// A statement that reads or writes rows only (no DDL): its first word is one of the data commands.
bool ComandoDeDados(std::string_view sql) {
    // Skips opening brackets too, so "(select ..." counts as data. A text that starts with a
    // comment yields an empty word and counts as not data, which costs only the preparing of kept
    // statements again.
    std::size_t i = 0;
    while (i < sql.size() && (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == '(')) ++i;
    std::string w;
    while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])) && w.size() < 8)
        w += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i++])));
    return w == "SELECT" || w == "INSERT" || w == "UPDATE" || w == "DELETE" || w == "MERGE" || w == "WITH";
}

// A statement that changes the schema (tables, views, procedures ... made, changed or dropped).
bool MudaEsquema(std::string_view sql) {
    std::size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    std::string w;
    // Reads up to nine letters, one more than RECREATE has, so that a longer word beginning with
    // it does not match.
    while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])) && w.size() < 9)
        w += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i++])));
    return w == "CREATE" || w == "ALTER" || w == "DROP" || w == "RECREATE";
}

}  // namespace

// Sets how many prepared statements are kept; the oldest go first. Going from 5 to 2 releases the
// three oldest, and 0 empties the store and makes DevolvePreparada refuse new ones.
void Connection::GuardaPreparadas(std::size_t limite) {
    limitePreparadas_ = limite;
    while (preparadas_.size() > limitePreparadas_) {
        preparadas_.front().statement->release();
        preparadas_.erase(preparadas_.begin());
    }
}

void Connection::LeiturasNumaTransacao(bool sim) {
    leiturasCompartilhadas_ = sim;
    // Leaving the shared mode ends the read transaction, which would otherwise stay open on the
    // server.
    if (!sim && leitura_ && leitura_->IsActive()) leitura_->Commit();
}

// Created on first use and started again whenever it has ended, for instance after a close. Read
// committed lets each statement see what others have committed since.
Transaction& Connection::TransacaoDeLeitura() {
    if (!leitura_) {
        TransactionOptions o;
        o.isolation = Isolation::ReadCommitted;
        o.readOnly = true;
        leitura_ = std::make_unique<Transaction>(*this, o);
    }
    if (!leitura_->IsActive()) leitura_->Start();
    return *leitura_;
}

void Connection::LiberaAplicacoes() {
    for (Query* q : std::vector<Query*>(queries_)) q->LiberaAplicacao();
}

void Connection::DescartaPreparadas() {
    for (Preparada& p : preparadas_) p.statement->release();
    preparadas_.clear();
}

// Prepares a statement now, so that a later query with the same text finds it in the store, even
// if the limit is 0.
void Connection::PreparaAdiante(const std::string& sql) {
    // the query hands its statement back on the way out, while the limit has room for it
    struct Repoe {
        std::size_t& limite;
        std::size_t antes;
        ~Repoe() { limite = antes; }
    } repoe{limitePreparadas_, limitePreparadas_};
    // Room for exactly one more, so that nothing already kept is pushed out.
    limitePreparadas_ = preparadas_.size() + 1;
    // Must be declared after `repoe`: locals are destroyed in reverse order, so the query returns
    // its statement while the raised limit still holds. With limit 0 and an empty store, the limit
    // goes to 1, the statement is stored, and the limit returns to 0 with the statement still
    // there.
    Query q(*this);
    q.SetSQL(sql);
    q.Prepare();
}

// Takes the statement out of the store and hands it to the caller, so two queries never share one.
// Null means the caller has to prepare it.
IStatement* Connection::TomaPreparada(const std::string& wire) {
    if (preparadas_.empty()) return nullptr;
    const std::size_t h = std::hash<std::string>{}(wire);
    // Searches from the newest entry backwards; the hash spares most comparisons of the full text.
    for (auto it = preparadas_.end(); it != preparadas_.begin();) {
        --it;
        if (it->hash != h || it->wire != wire) continue;
        IStatement* s = it->statement;
        preparadas_.erase(it);
        return s;
    }
    return nullptr;
}

// True means the store now owns the statement; false leaves it with the caller, who must release
// it. The same text may be stored more than once, when several queries with equal text return
// theirs.
bool Connection::DevolvePreparada(std::string wire, IStatement* statement) {
    if (limitePreparadas_ == 0 || !statement || !IsOpen()) return false;
    // The oldest makes room for the new one, so the store does not grow past its present size.
    if (preparadas_.size() >= limitePreparadas_) {
        preparadas_.front().statement->release();
        preparadas_.erase(preparadas_.begin());
    }
    const std::size_t h = std::hash<std::string>{}(wire);
    preparadas_.push_back({h, std::move(wire), statement});
    return true;
}

Transaction& Connection::DefaultTransaction() { return *default_; }
bool Connection::InTransaction() const { return default_ && default_->IsActive(); }

std::string Connection::ToWire(std::string_view utf8) const {
    // Throws for a character that WIN1252 cannot hold, so text is refused and not silently altered
    // on its way to the database.
    return win1252_ ? Utf8ToWin1252(utf8) : std::string(utf8);
}

std::string Connection::FromWire(std::string_view wire) const {
    return win1252_ ? Win1252ToUtf8(wire) : std::string(wire);
}

// Uses the default transaction. If none is active, one is started and committed for this statement
// alone; if the caller has one open, the statement joins it and the caller decides its end.
void Connection::ExecuteImmediate(std::string_view sql) {
    EnsureOpen();
    Transaction& tr = *default_;
    bool autoStarted = false;
    if (!tr.IsActive()) {
        tr.Start();
        autoStarted = true;
    }
    try {
        ExecuteImmediate(tr, sql);
    } catch (...) {
        // The transaction may already be gone, when the error was a lost connection. An error of
        // the rollback itself is swallowed so that the original one reaches the caller.
        if (autoStarted && tr.IsActive()) {
            try {
                tr.Rollback();
            } catch (...) {
            }
        }
        throw;
    }
    if (autoStarted) tr.Commit();
}

void Connection::ExecuteImmediate(Transaction& transaction, std::string_view sql) {
    EnsureOpen();
    if (!transaction.IsActive()) throw DbError(DbErrorKind::Usage, "Transação não está ativa");
    if (!preparadas_.empty() && !ComandoDeDados(sql)) DescartaPreparadas();  // DDL would find them in use
    if (MudaEsquema(sql)) LiberaAplicacoes();  // ... and the statements kept for applies
    std::string wire = ToWire(sql);
    // Counted before sending, so a statement that fails counts too; the trace below sees only
    // those that succeeded.
    detalhe::ContaInstrucaoEnviada();
    Status st(Library().Master());
    attachment_->execute(&st.wrapper, transaction.Raw(), static_cast<unsigned>(wire.size()), wire.c_str(),
                         static_cast<unsigned>(params_.dialect), nullptr, nullptr, nullptr, nullptr);
    if (st.Failed()) Raise(st.raw);
    detalhe::RastreiaSemMensagem(*this, wire);
}

std::string Connection::ServerVersion() {
    EnsureOpen();
    const unsigned char items[] = {isc_info_firebird_version, isc_info_end};
    unsigned char buf[512] = {0};
    Status st(Library().Master());
    attachment_->getInfo(&st.wrapper, sizeof items, items, sizeof buf, buf);
    if (st.Failed()) Raise(st.raw);
    // An answer that does not start with the requested item gives an empty version.
    if (buf[0] != isc_info_firebird_version) return {};
    // item, length (2 bytes), count, then length-prefixed texts
    unsigned count = buf[3];
    if (count == 0) return {};
    // Only the first text is returned. Its length is the single byte at 4 and its characters start
    // at 5; the minimum keeps the read inside the buffer.
    unsigned n = buf[4];
    return std::string(reinterpret_cast<const char*>(buf + 5), std::min<unsigned>(n, sizeof buf - 5));
}

std::string Connection::EngineVersion() {
    Query q(this, "EngineVersion");
    // Asks the engine itself; RDB$DATABASE holds exactly one row, so the query gives one value.
    q.SetSQL("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') AS V FROM RDB$DATABASE");
    q.Open();
    return q.FieldByName("V").AsString();
}

// ---------------------------------------------------------------------------------------------
// Transaction

Transaction::Transaction(Connection& connection, TransactionOptions options) : connection_(&connection), options_(options) {
    connection_->Register(this);
}

Connection& Transaction::GetConnection() {
    if (!connection_) throw DbError(DbErrorKind::NotConnected, "A conexão desta transação não existe mais");
    return *connection_;
}

Transaction::~Transaction() {
    // Without a connection there is no handle to end and no list to leave.
    if (!connection_) return;
    if (handle_) {
        try {
            // A transaction destroyed while active is rolled back, not committed.
            Abandon(false);
        } catch (...) {
        }
    }
    connection_->Unregister(this);
}

// The tables become part of the start parameters, so they must be set before Start; they stay in
// force for later starts of the same object.
void Transaction::ReserveProtectedWrite(std::vector<std::string> tables) {
    if (handle_) throw DbError(DbErrorKind::Usage, "Transação já está ativa");
    protectedWrite_ = std::move(tables);
}

void Transaction::Start() {
    if (!connection_) throw DbError(DbErrorKind::NotConnected, "A conexão desta transação não existe mais");
    if (handle_) throw DbError(DbErrorKind::Usage, "Transação já está ativa");
    connection_->EnsureOpen();
    ClientLibrary& lib = connection_->Library();
    Status st(lib.Master());
    IXpbBuilder* tpb = lib.Util()->getXpbBuilder(&st.wrapper, IXpbBuilder::TPB, nullptr, 0);
    if (st.Failed()) lib.Raise(st.raw);
    struct Disposer {
        IXpbBuilder* b;
        ~Disposer() { b->dispose(); }
    } disposer{tpb};
    tpb->insertTag(&st.wrapper, options_.readOnly ? isc_tpb_read : isc_tpb_write);
    switch (options_.isolation) {
        case Isolation::ReadCommitted:
            tpb->insertTag(&st.wrapper, isc_tpb_read_committed);
            // Reads take the newest committed version of a record and do not stop at another
            // transaction's uncommitted change.
            tpb->insertTag(&st.wrapper, isc_tpb_rec_version);
            break;
        case Isolation::Snapshot: tpb->insertTag(&st.wrapper, isc_tpb_concurrency); break;
        case Isolation::SnapshotTableStability: tpb->insertTag(&st.wrapper, isc_tpb_consistency); break;
    }
    tpb->insertTag(&st.wrapper, options_.wait ? isc_tpb_wait : isc_tpb_nowait);
    // A lock timeout has meaning only for a transaction that waits.
    if (options_.wait && options_.lockTimeoutSeconds > 0) tpb->insertInt(&st.wrapper, isc_tpb_lock_timeout, options_.lockTimeoutSeconds);
    for (const std::string& tabela : protectedWrite_) {
        // The order matters: the tag after the table name sets the sharing mode of that table's
        // reservation.
        tpb->insertString(&st.wrapper, isc_tpb_lock_write, connection_->ToWire(tabela).c_str());
        tpb->insertTag(&st.wrapper, isc_tpb_protected);
    }
    if (st.Failed()) lib.Raise(st.raw);
    ITransaction* t = connection_->RawAttachment()->startTransaction(&st.wrapper, tpb->getBufferLength(&st.wrapper),
                                                                     tpb->getBuffer(&st.wrapper));
    if (st.Failed() || !t) connection_->Raise(st.raw);
    handle_ = t;
    epoch_ = connection_->Epoch();
    // Cleared at each start, so code that starts a transaction on its own account has to set it
    // after this call.
    startedAutomatically = false;
}

void detalhe::RastreiaSemMensagem(const Connection& c, const std::string& sql, InstrucaoRastreada::FimTransacao fim) {
    // The record is built only when someone listens. The text is in the wire's character set,
    // which is why that name goes along with it.
    if (IRastreioInstrucoes* r = Rastreio()) {
        InstrucaoRastreada i;
        i.base = c.Params().database;
        i.charset = c.Params().charset;
        i.sql = sql;
        i.fim = fim;
        r->Instrucao(std::move(i));
    }
}

void Transaction::Commit() {
    if (!connection_) throw DbError(DbErrorKind::NotConnected, "A conexão desta transação não existe mais");
    // Nothing to commit is not an error here, unlike in CommitRetaining.
    if (!handle_) return;
    Status st(connection_->Library().Master());
    handle_->commit(&st.wrapper);
    // After a failure the handle is kept, so the caller can still roll back, unless the connection
    // was lost and Raise has abandoned the transaction.
    if (st.Failed()) connection_->Raise(st.raw);
    handle_ = nullptr;
    startedAutomatically = false;
    detalhe::RastreiaSemMensagem(*connection_, {}, InstrucaoRastreada::FimTransacao::Commit);
}

void Transaction::Rollback() {
    if (!connection_) throw DbError(DbErrorKind::NotConnected, "A conexão desta transação não existe mais");
    if (!handle_) return;
    Status st(connection_->Library().Master());
    handle_->rollback(&st.wrapper);
    if (st.Failed()) {
        // the transaction is gone either way (e.g. a lost connection): release the handle
        if (handle_) {
            handle_->release();
            handle_ = nullptr;
        }
        connection_->Raise(st.raw);
    }
    handle_ = nullptr;
    startedAutomatically = false;
    detalhe::RastreiaSemMensagem(*connection_, {}, InstrucaoRastreada::FimTransacao::Rollback);
}

void Transaction::CommitRetaining() {
    if (!connection_) throw DbError(DbErrorKind::NotConnected, "A conexão desta transação não existe mais");
    if (!handle_) throw DbError(DbErrorKind::Usage, "Transação não está ativa");
    Status st(connection_->Library().Master());
    // Makes the work permanent but keeps the transaction open, so the handle stays valid.
    handle_->commitRetaining(&st.wrapper);
    if (st.Failed()) connection_->Raise(st.raw);
    detalhe::RastreiaSemMensagem(*connection_, {}, InstrucaoRastreada::FimTransacao::Commit);
}

void Transaction::RollbackRetaining() {
    if (!connection_) throw DbError(DbErrorKind::NotConnected, "A conexão desta transação não existe mais");
    if (!handle_) throw DbError(DbErrorKind::Usage, "Transação não está ativa");
    Status st(connection_->Library().Master());
    handle_->rollbackRetaining(&st.wrapper);
    if (st.Failed()) connection_->Raise(st.raw);
}

// Ends the transaction without raising database errors, for closing and clean-up. The handle is
// cleared first, so the object already counts as inactive while the work is ended.
void Transaction::Abandon(bool commit) {
    if (!handle_ || !connection_) return;
    ITransaction* h = handle_;
    handle_ = nullptr;
    startedAutomatically = false;
    Status st(connection_->Library().Master());
    if (commit) {
        h->commit(&st.wrapper);
        if (!st.Failed()) return;
        // A failed commit falls through to a rollback; the status is emptied so that the last
        // check sees only the rollback's own result.
        st.raw->init();
    }
    h->rollback(&st.wrapper);
    if (st.Failed()) h->release();
}

// ---------------------------------------------------------------------------------------------
// TransactionGuard

TransactionGuard::TransactionGuard(Transaction& transaction) : transaction_(transaction) {
    // Takes charge only of a transaction it started itself. Inside one already active, the guard's
    // Commit and Rollback leave it untouched, so guards can be nested and the outermost decides.
    if (!transaction_.IsActive()) {
        transaction_.Start();
        owns_ = true;
    }
}

TransactionGuard::~TransactionGuard() {
    if (owns_ && !done_ && transaction_.IsActive()) {
        try {
            transaction_.Rollback();
        } catch (...) {
        }
    }
}

void TransactionGuard::Commit() {
    // `done_` is set only after the commit succeeds: if it throws, the destructor still rolls
    // back.
    if (owns_ && !done_) transaction_.Commit();
    done_ = true;
}

void TransactionGuard::Rollback() {
    if (owns_ && !done_) {
        // Set before the call, so that a rollback that throws is not tried a second time by the
        // destructor.
        done_ = true;
        transaction_.Rollback();
    }
    done_ = true;
}

}  // namespace qvor::db
