/*
 * Wraps a Firebird connection with its transaction, and a query, behind interfaces of chained
 * calls. Connection settings gather as name and value entries and become database parameters when
 * Connect runs. A query needs a connection first, then its SQL text and parameters, and is then
 * opened or executed; it shares the transaction of a wrapped connection, or owns one made for a
 * plain database connection. Row edits are cached in the query and written by ApplyUpdates.
 * Guarded steps go through one helper, so Silence decides whether a failure is thrown or dropped
 * while the chain goes on.
 */
#include "Libraries/SimpleConnection/Connection.h"

#include <charconv>
#include <stdexcept>

namespace qvor::libraries::simpleconnection {
namespace {

// Compares byte by byte after lowering each one, so "password" equals "PASSWORD". The cast to
// unsigned char is needed because tolower is undefined for negative char values.
bool IgualSemCaixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Runs `f`; any error becomes a general error with the same text, or is dropped when silenced.
template <typename F>
bool Guardado(bool silencio, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        // The false result lets a caller tell a dropped error from success; Locate relies on it,
        // while the chained setters ignore it.
        if (silencio) return false;
        // The new error keeps the text but loses the original type, so callers can't catch a more
        // specific class. Something thrown that isn't a std::exception passes through untouched,
        // even when silenced.
        throw std::runtime_error(e.what());
    }
}

// Keeps the settings apart from the live connection: setters change the entries, and Connect alone
// hands them to the connection. A setting changed while connected therefore has no effect until
// the next Connect.
class TConnectionFireDAC final : public IConnection {
public:
    TConnectionFireDAC() : transacao_(conexao_) {
        // Work left open must not be committed by closing. ClearParams and Assign replace the
        // whole of base_, so both have to switch this off again.
        base_.commitOnClose = false;
        Driver("Firebird");
    }
    // Rolls back before closing, while the connection is still there to do it. Errors are
    // swallowed because an exception leaving a destructor would end the program.
    ~TConnectionFireDAC() override {
        try {
            transacao_.Rollback();
            conexao_.Close();
        } catch (...) {
        }
    }

    IConnection& Database(std::string_view v) override { return Adiciona("Database", v); }
    std::string Database() override { return Le("Database"); }
    IConnection& VendorLib(std::string_view v) override { return Adiciona("VendorLib", v); }
    std::string VendorLib() override { return Le("VendorLib"); }
    // A name other than "Firebird" raises no error and leaves the current driver entry as it was.
    IConnection& Driver(std::string_view v) override {
        Guardado(silencio_, [&] {
            if (v == "Firebird") Define("DriverID", "FB");
        });
        return *this;
    }
    std::string Driver() override { return Entrada("DriverID") == "FB" ? "Firebird" : ""; }
    IConnection& Server(std::string_view v) override { return Adiciona("Server", v); }
    std::string Server() override { return Le("Server"); }
    IConnection& Port(std::string_view v) override { return Adiciona("Port", v); }
    std::string Port() override { return Le("Port"); }
    IConnection& Username(std::string_view v) override {
        Guardado(silencio_, [&] { Define("User_Name", v); });
        return *this;
    }
    std::string Username() const override { return Entrada("User_Name"); }
    IConnection& Password(std::string_view v) override {
        Guardado(silencio_, [&] { Define("Password", v); });
        return *this;
    }
    std::string Password() const override { return Entrada("Password"); }
    IConnection& Silence(bool v) override {
        silencio_ = v;
        return *this;
    }
    bool Silence() const override { return silencio_; }
    // Changes settings only; an open connection stays open. Driver must be called again before the
    // next Connect, which refuses to run without a "FB" driver entry.
    IConnection& ClearParams() override {
        // nothing of what Assign copied stays behind: the connection is as created, without its driver
        definicao_.clear();
        base_ = db::ConnectionParams{};
        base_.commitOnClose = false;
        return *this;
    }
    IConnection& Connect() override {
        Guardado(silencio_, [&] {
            if (Entrada("DriverID") != "FB") throw std::runtime_error("Driver da conexão não definido.");
            conexao_.SetParams(Parametros());
            conexao_.Open();
        });
        return *this;
    }
    // Uncommitted work is discarded, so Commit has to come before this call.
    IConnection& Disconnect() override {
        Guardado(silencio_, [&] {
            transacao_.Rollback();
            conexao_.Close();
        });
        return *this;
    }
    bool Connected() const override { return conexao_.Connected(); }
    IConnection& StartTransaction() override {
        Guardado(silencio_, [&] {
            if (!conexao_.Connected()) throw std::runtime_error("Conexão fechada.");
            transacao_.Start();
        });
        return *this;
    }
    IConnection& Commit() override {
        Guardado(silencio_, [&] { transacao_.Commit(); });
        return *this;
    }
    IConnection& Rollback() override {
        Guardado(silencio_, [&] { transacao_.Rollback(); });
        return *this;
    }
    bool InTransaction() const override { return conexao_.Connected() && transacao_.IsActive(); }
    // Takes over the settings of another connection, not its open session: this one ends up closed
    // and needs Connect. It runs outside the error guard, so failures reach the caller even when
    // silenced.
    IConnection& Assign(const db::Connection& outra) override {
        if (conexao_.Connected()) {
            transacao_.Rollback();
            conexao_.Close();
        }
        const db::ConnectionParams& p = outra.Params();
        // The full copy carries over settings that have no entry below, since Parametros starts
        // from base_.
        base_ = p;
        base_.commitOnClose = false;
        definicao_.clear();
        definicao_.emplace_back("DriverID", "FB");
        // The database text may already hold server and port. No Server entry is made from it, so
        // Parametros uses it unchanged.
        definicao_.emplace_back("Database", p.database);
        definicao_.emplace_back("User_Name", p.user);
        definicao_.emplace_back("Password", p.password);
        definicao_.emplace_back("CharacterSet", p.charset);
        definicao_.emplace_back("VendorLib", p.clientLibrary);
        if (!p.role.empty()) definicao_.emplace_back("RoleName", p.role);
        for (const auto& e : p.extra) definicao_.push_back(e);
        return *this;
    }
    db::Connection& Connection() override { return conexao_; }
    db::Transaction& Transaction() override { return transacao_; }
    // Gives the entries in the order they were added, leaving out the password so the list can be
    // shown or stored without it.
    std::vector<std::pair<std::string, std::string>> Params() const override {
        std::vector<std::pair<std::string, std::string>> r;
        for (const auto& e : definicao_)
            if (!IgualSemCaixa(e.first, "Password")) r.push_back(e);
        return r;
    }

private:
    // Appends without looking for an earlier entry, while Entrada returns the first match. With
    // Database called as "a" and then "b", "a" stays in force until ClearParams or Assign.
    IConnection& Adiciona(const char* nome, std::string_view v) {
        Guardado(silencio_, [&] { definicao_.emplace_back(nome, std::string(v)); });
        return *this;
    }
    // Replaces the value of an existing entry, so for the driver, user name and password the last
    // call wins and the name stays unique.
    void Define(const char* nome, std::string_view v) {
        for (auto& e : definicao_)
            if (IgualSemCaixa(e.first, nome)) {
                e.second = std::string(v);
                return;
            }
        definicao_.emplace_back(nome, std::string(v));
    }
    // A missing entry and an empty one both read as empty text; Tem tells them apart where that
    // matters.
    std::string Entrada(std::string_view nome) const {
        for (const auto& e : definicao_)
            if (IgualSemCaixa(e.first, nome)) return e.second;
        return {};
    }
    std::string Le(std::string_view nome) {
        std::string r;
        Guardado(silencio_, [&] { r = Entrada(nome); });
        return r;
    }
    bool Tem(std::string_view nome) const {
        for (const auto& e : definicao_)
            if (IgualSemCaixa(e.first, nome)) return true;
        return false;
    }
    // Builds the parameters from base_ overlaid with the entries. User, password and database
    // always come from the entries; character set, client library and role keep the value of base_
    // when they have no entry.
    db::ConnectionParams Parametros() const {
        db::ConnectionParams p = base_;
        // Assign has already turned the extras into entries, and the loop at the end adds them
        // back from there.
        p.extra.clear();
        std::string banco = Entrada("Database");
        // Server "srv", port "3051" and database "/d/a.fdb" give "srv/3051:/d/a.fdb"; an empty
        // port or "0" gives "srv:/d/a.fdb". Without a server the port is ignored and the database
        // text is used alone.
        if (Tem("Server") && !Entrada("Server").empty()) {
            std::string servidor = Entrada("Server");
            const std::string porta = Entrada("Port");
            if (!porta.empty() && porta != "0") servidor += "/" + porta;
            banco = servidor + ":" + banco;
        }
        p.database = banco;
        p.user = Entrada("User_Name");
        p.password = Entrada("Password");
        if (Tem("CharacterSet")) p.charset = Entrada("CharacterSet");
        if (Tem("VendorLib") && !Entrada("VendorLib").empty()) p.clientLibrary = Entrada("VendorLib");
        if (Tem("RoleName")) p.role = Entrada("RoleName");
        static const char* conhecidos[] = {"DriverID", "Database", "Server", "Port", "User_Name", "Password",
                                           "CharacterSet", "VendorLib", "RoleName"};
        // Entries with no field of their own go on as extra parameters. A name handled above must
        // also stand in the list of known names, or it would be passed twice.
        for (const auto& e : definicao_) {
            bool conhecido = false;
            for (const char* c : conhecidos) conhecido = conhecido || IgualSemCaixa(e.first, c);
            if (!conhecido) p.SetExtra(e.first, e.second);
        }
        return p;
    }

    // Must be declared before transacao_, which is constructed from it and has to be destroyed
    // first.
    db::Connection conexao_;
    db::Transaction transacao_;
    db::ConnectionParams base_;
    // A list rather than a map, so order is kept and a name can occur more than once; lookups
    // ignore case.
    std::vector<std::pair<std::string, std::string>> definicao_;
    bool silencio_ = false;
};

// Reads a whole text as an integer, giving 0 for anything else: "-7" is -7, while "", "12a", "
// 12", "+5" and a value too large for T are 0. A real zero can't be told from a failure.
template <typename T>
T NumeroInteiro(const std::string& s) {
    T v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return 0;
    return v;
}

// A number written with `decimal` as its separator, blanks around it allowed, an exponent too ("1,5E3");
// anything else (a blank inside, a grouping separator, another separator, a bare sign) reads 0.
double NumeroNoFormato(std::string_view texto, char decimal) {
    while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
    while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
    // from_chars accepts no leading plus, so one is removed here: "+2,5" reads 2.5. "+-3" is
    // refused, as it would otherwise pass for -3.
    if (!texto.empty() && texto.front() == '+') {
        texto.remove_prefix(1);
        if (!texto.empty() && texto.front() == '-') return 0;
    }
    // from_chars expects a point whatever the locale, so the separator is rewritten: with a comma,
    // "1,5E3" becomes "1.5E3" and reads 1500, while "1.234,5" reads 0 because of its point.
    // Letters other than e are refused, which also keeps out "inf" and "nan".
    std::string limpo;
    for (char c : texto) {
        if (c == decimal) limpo += '.';
        else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' || c == 'E') limpo += c;
        else return 0;
    }
    if (limpo.empty() || limpo.front() == '+') return 0;
    double v = 0;
    const auto r = std::from_chars(limpo.data(), limpo.data() + limpo.size(), v, std::chars_format::general);
    // Parsing must use up the whole text: "1,2,3" stops at the second separator and gives 0, as
    // does a value out of range such as "1E999".
    if (r.ec != std::errc() || r.ptr != limpo.data() + limpo.size()) return 0;
    return v;
}

// A dropped error leaves the chain running, so after a silenced Open the caller should look at
// Active rather than assume rows. The plain state readers and the field readers are not guarded
// and can throw despite Silence.
class TQueryFireDAC final : public IQuery {
public:
    TQueryFireDAC() { query_.SetCachedUpdates(true); }

    IQuery& Open() override { return G([&] { Exige(); query_.Open(); }); }
    IQuery& ExecSQL() override { return G([&] { Exige(); query_.ExecSQL(); }); }
    IQuery& ExecSQL(std::string_view s) override {
        return G([&] {
            // The new text is set before the connection check, so it stays in the query even when
            // execution fails.
            query_.SetSQL(std::string(s));
            Exige();
            query_.ExecSQL();
        });
    }
    IQuery& Close() override { return G([&] { query_.Close(); }); }
    IQuery& Next() override { return G([&] { query_.Next(); }); }
    IQuery& Prior() override { return G([&] { query_.Prior(); }); }
    IQuery& First() override { return G([&] { query_.First(); }); }
    IQuery& Last() override { return G([&] { query_.Last(); }); }
    bool Eof() const override { return query_.Eof(); }
    bool Bof() const override { return query_.Bof(); }
    int32_t RecordCount() const override { return query_.RecordCount(); }
    int32_t RecNo() const override { return query_.RecNo(); }
    bool IsEmpty() const override { return query_.IsEmpty(); }
    bool Active() const override { return query_.Active(); }
    // The query stores the addresses of the wrapper's connection and transaction, so the wrapper
    // must outlive its use here. Commit or Rollback on the wrapper then also covers this query's
    // work.
    IQuery& Connection(IConnection& c) override {
        db::Connection& con = c.Connection();
        db::Transaction& tr = c.Transaction();
        return G([&] {
            query_.SetConnection(&con);
            query_.SetTransaction(&tr);
            // Released last, once the query points to the shared transaction and no longer to this
            // one.
            transacaoPropria_ = nullptr;
        });
    }
    // The transaction made here belongs to the query, separate from others on the same connection.
    IQuery& Connection(db::Connection& c) override {
        return G([&] {
            query_.SetConnection(&c);
            transacaoPropria_ = std::make_unique<db::Transaction>(c);
            query_.SetTransaction(transacaoPropria_.get());
        });
    }
    db::Connection* Connection() const override { return query_.GetConnection(); }
    db::Query& Query() override { return query_; }
    IQuery& AddSQL(std::string_view linha) override {
        return G([&] {
            std::string s = query_.SQL();
            if (!s.empty()) s += "\n";
            s += linha;
            query_.SetSQL(std::move(s));
        });
    }
    IQuery& ClearSQL() override { return G([&] { query_.SetSQL({}); }); }
    IQuery& SQL(std::string_view t) override { return G([&] { query_.SetSQL(std::string(t)); }); }
    std::string SQL() override {
        std::string r;
        Guardado(silencio_, [&] { r = query_.SQL(); });
        return r;
    }
    IQuery& Silence(bool v) override {
        silencio_ = v;
        return *this;
    }
    bool Silence() const override { return silencio_; }
    // Keeps the address, not a copy, so the format must live as long as the query uses it.
    IQuery& Formato(const os::FormatoNumero& f) override {
        formato_ = &f;
        return *this;
    }
    IQuery& ParamAsString(std::string_view n, std::string_view v) override {
        return G([&] { query_.ParamByName(n).SetString(v); });
    }
    IQuery& ParamAsInteger(std::string_view n, int32_t v) override {
        return G([&] { query_.ParamByName(n).SetInteger(v); });
    }
    IQuery& ParamAsLargeInt(std::string_view n, int64_t v) override {
        return G([&] { query_.ParamByName(n).SetInt64(v); });
    }
    IQuery& ParamAsBoolean(std::string_view n, bool v) override {
        return G([&] { query_.ParamByName(n).SetBoolean(v); });
    }
    IQuery& ParamAsFloat(std::string_view n, double v) override {
        return G([&] { query_.ParamByName(n).SetFloat(v); });
    }
    std::string FieldAsString(std::string_view n) override { return query_.FieldByName(n).AsString(); }
    // Goes through the field's text, so a value with a fraction, such as "12.5", reads 0 instead
    // of being cut to 12.
    int32_t FieldAsInteger(std::string_view n) override { return NumeroInteiro<int32_t>(FieldAsString(n)); }
    int64_t FieldAsLargeInt(std::string_view n) override { return NumeroInteiro<int64_t>(FieldAsString(n)); }
    bool FieldAsBoolean(std::string_view n) override { return query_.FieldByName(n).AsBoolean(); }
    double FieldAsFloat(std::string_view n) override {
        // A numeric field is its value; a text is read in the query's format.
        db::Field& f = query_.FieldByName(n);
        switch (f.Def().type) {
            case db::FieldType::Float:
            case db::FieldType::Decimal:
            case db::FieldType::Integer:
            case db::FieldType::SmallInt:
            case db::FieldType::BigInt:
                return f.IsNull() ? 0.0 : f.AsFloat();
            default:
                return NumeroNoFormato(f.AsString(), formato_->SeparadorDecimal());
        }
    }
    // Returns false both when no row matches and when a silenced error stopped the search.
    bool Locate(std::string_view campos, const std::vector<db::Value>& valores, db::LocateOptions opcoes) override {
        bool achou = false;
        const bool ok = Guardado(silencio_, [&] {
            std::vector<std::string> nomes;
            std::string atual;
            // Splits at semicolons and drops every blank, so "ID; NOME" gives "ID" and "NOME". A
            // trailing semicolon adds an empty name, which is then looked up like the others.
            for (char c : campos) {
                if (c == ';') {
                    nomes.push_back(atual);
                    atual.clear();
                } else if (c != ' ') {
                    atual += c;
                }
            }
            nomes.push_back(atual);
            for (const auto& nome : nomes) query_.FieldByName(nome);  // unknown names are errors
            achou = query_.Locate(nomes, valores, opcoes);
        });
        return ok && achou;
    }
    IQuery& Append() override { return G([&] { query_.Append(); }); }
    IQuery& Edit() override { return G([&] { query_.Edit(); }); }
    IQuery& Post() override { return G([&] { query_.Post(); }); }
    // Writes the cached changes as one unit. When the caller already has a transaction open, it is
    // left for the caller to commit; otherwise the one started here is committed before returning.
    IQuery& ApplyUpdates() override {
        return G([&] {
            Exige();
            db::Transaction* tr = query_.GetTransaction();
            if (!tr) throw std::runtime_error("Consulta sem transação.");
            db::TransactionGuard guarda(*tr);  // starts the transaction only when none is open
            const int erros = query_.ApplyUpdates(-1);
            if (erros > 0) {
                // The message is copied before the rollback and the throw; the first row error
                // stands for them all.
                const std::string msg = query_.UpdateErrors().empty() ? std::string("Erro ao gravar as alterações.")
                                                                     : query_.UpdateErrors().front().message;
                guarda.Rollback();
                throw std::runtime_error(msg);
            }
            if (guarda.Owns()) {
                try {
                    guarda.Commit();
                } catch (...) {
                    // A failed commit would leave the transaction open, so it is rolled back
                    // before the original error goes on to the guard.
                    tr->Rollback();
                    throw;
                }
            }
            // Comes last, so the changes are accepted in the query only once writing, and any
            // commit made here, has succeeded; every failure above leaves before this point.
            query_.CommitUpdates();
        });
    }
    IQuery& FieldAsString(std::string_view n, std::string_view v) override {
        return G([&] { query_.FieldByName(n).SetString(v); });
    }
    IQuery& FieldAsInteger(std::string_view n, int32_t v) override {
        return G([&] { query_.FieldByName(n).SetInteger(v); });
    }
    IQuery& FieldAsLargeInt(std::string_view n, int64_t v) override {
        return G([&] { query_.FieldByName(n).SetInt64(v); });
    }
    IQuery& FieldAsBoolean(std::string_view n, bool v) override {
        return G([&] { query_.FieldByName(n).SetBoolean(v); });
    }
    IQuery& FieldAsFloat(std::string_view n, double v) override {
        return G([&] { query_.FieldByName(n).SetFloat(v); });
    }
    IQuery& FieldNull(std::string_view n) override { return G([&] { query_.FieldByName(n).SetNull(); }); }

private:
    // Runs a step under the query's current Silence setting and returns the query, whether the
    // step worked or its error was dropped.
    template <typename F>
    IQuery& G(F&& f) {
        Guardado(silencio_, f);
        return *this;
    }
    void Exige() {
        if (!query_.GetConnection()) throw std::runtime_error("Consulta sem conexão.");
    }

    db::Query query_;
    std::unique_ptr<db::Transaction> transacaoPropria_;
    const os::FormatoNumero* formato_ = &os::FormatoNumero::Exibicao();
    bool silencio_ = false;
};

}  // namespace

// Each call makes an independent connection, closed and already set to the Firebird driver, which
// lives until its last shared pointer goes.
std::shared_ptr<IConnection> TConnection::New() { return std::make_shared<TConnectionFireDAC>(); }
std::shared_ptr<IQuery> TQuery::New() { return std::make_shared<TQueryFireDAC>(); }

}  // namespace qvor::libraries::simpleconnection
