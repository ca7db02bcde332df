#include "platform/db/Query.h"
#include "platform/db/Estatisticas.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <numeric>
#include <thread>
#include <unordered_map>

#include <firebird/Interface.h>

#include "platform/db/Charset.h"
#include "platform/db/RowStore.h"
#include "platform/db/StatusFirebird.h"
#include "platform/db/TextoInterno.h"

namespace qvor::db {

using namespace Firebird;
using namespace detail;

namespace {

bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// First keyword of the text (comments skipped), upper-cased.
std::vector<std::string> LeadingWords(std::string_view sql, size_t count) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < sql.size() && words.size() < count) {
        char c = sql[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            while (i < sql.size() && sql[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            size_t e = sql.find("*/", i + 2);
            i = e == std::string_view::npos ? sql.size() : e + 2;
        } else if (IdentStart(c)) {
            size_t b = i;
            while (i < sql.size() && IdentChar(sql[i])) ++i;
            words.push_back(Upper(sql.substr(b, i - b)));
        } else {
            break;
        }
    }
    return words;
}

bool IsPsqlText(std::string_view sql) {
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
    if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
        while (i < sql.size() && sql[i] != '\n') ++i;
        return i;
    }
    if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
        size_t e = sql.find("*/", i + 2);
        return e == std::string_view::npos ? sql.size() : e + 2;
    }
    return i;
}

// Replaces each :NAME outside quotes and comments by "?", collecting the names in order.
std::string ExtractParams(std::string_view sql, std::vector<std::string>& names) {
    std::string out;
    out.reserve(sql.size());
    size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        if (size_t e = SkipQuotedOrComment(sql, i); e != i) {
            out.append(sql.substr(i, e - i));
            i = e;
        } else if (c == ':' && i + 1 < sql.size() && (IdentStart(sql[i + 1]) || sql[i + 1] == '"')) {
            ++i;
            std::string name;
            if (sql[i] == '"') {
                size_t e = sql.find('"', i + 1);
                if (e == std::string_view::npos) e = sql.size();
                name = std::string(sql.substr(i + 1, e - i - 1));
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
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            while (i < sql.size() && sql[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            size_t e = sql.find("*/", i + 2);
            i = e == std::string_view::npos ? sql.size() : e + 2;
        } else if (c == '(') {
            ++depth;
            ++i;
        } else if (c == ')') {
            --depth;
            ++i;
        } else if (IdentStart(c)) {
            size_t b = i;
            while (i < sql.size() && IdentChar(sql[i])) ++i;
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

std::string Quote(const std::string& ident) {
    std::string r = "\"";
    for (char c : ident) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

unsigned Align(unsigned v, unsigned a) { return (v + a - 1) / a * a; }

// Bytes of a value for a blob parameter or column.
std::string TextOf(const Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) return {};
            else if constexpr (std::is_same_v<T, bool>) return x ? "True" : "False";
            else if constexpr (std::is_same_v<T, int64_t>) return std::to_string(x);
            else if constexpr (std::is_same_v<T, double>) {
                char b[64];
                std::snprintf(b, sizeof b, "%.15g", x);
                return b;
            } else if constexpr (std::is_same_v<T, Decimal>) return x.ToString();
            else if constexpr (std::is_same_v<T, std::string>) return x;
            else return x.withTime ? FormatDateTimeISO(x.serial) : FormatDateISO(x.serial);
        },
        v);
}

struct Message {
    IMessageMetadata* meta = nullptr;
    std::vector<unsigned char> buffer;
    // the blob parameters' bytes by field, kept only for a trace that asks for them (moved into it)
    mutable std::vector<std::string> blobs;
    ~Message() {
        if (meta) meta->release();
    }
};

ISC_QUAD WriteBlob(Connection& con, Transaction& tr, std::string_view bytes) {
    Status st(con.Library().Master());
    ISC_QUAD id{};
    IBlob* blob = con.RawAttachment()->createBlob(&st.wrapper, tr.Raw(), &id, 0, nullptr);
    if (st.Failed()) con.Raise(st.raw);
    size_t pos = 0;
    while (pos < bytes.size()) {
        unsigned n = static_cast<unsigned>(std::min<size_t>(32768, bytes.size() - pos));
        blob->putSegment(&st.wrapper, n, bytes.data() + pos);
        if (st.Failed()) {
            blob->release();
            con.Raise(st.raw);
        }
        pos += n;
    }
    blob->close(&st.wrapper);
    if (st.Failed()) {
        blob->release();
        con.Raise(st.raw);
    }
    return id;
}

// A file's bytes written to a new blob piece by piece; `copia`, when given, gets them too (for the trace).
ISC_QUAD WriteBlobDeArquivo(Connection& con, Transaction& tr, const std::string& arquivo, std::string* copia) {
    std::FILE* f = std::fopen(arquivo.c_str(), "rb");
    if (!f) throw DbError(DbErrorKind::Usage, "Não foi possível ler o arquivo " + arquivo);
    struct Fecha {
        std::FILE* f;
        ~Fecha() { std::fclose(f); }
    } fecha{f};
    Status st(con.Library().Master());
    ISC_QUAD id{};
    IBlob* blob = con.RawAttachment()->createBlob(&st.wrapper, tr.Raw(), &id, 0, nullptr);
    if (st.Failed()) con.Raise(st.raw);
    char buf[32768];
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, f);
        if (n == 0) break;
        if (copia) copia->append(buf, n);
        blob->putSegment(&st.wrapper, static_cast<unsigned>(n), buf);
        if (st.Failed()) {
            blob->release();
            con.Raise(st.raw);
        }
    }
    if (std::ferror(f)) {
        blob->cancel(&st.wrapper);
        if (st.Failed()) blob->release();
        throw DbError(DbErrorKind::Usage, "Não foi possível ler o arquivo " + arquivo);
    }
    blob->close(&st.wrapper);
    if (st.Failed()) {
        blob->release();
        con.Raise(st.raw);
    }
    return id;
}

std::string ReadBlob(Connection& con, Transaction& tr, ISC_QUAD id) {
    Status st(con.Library().Master());
    IBlob* blob = con.RawAttachment()->openBlob(&st.wrapper, tr.Raw(), &id, 0, nullptr);
    if (st.Failed()) con.Raise(st.raw);
    std::string out;
    char buf[32768];
    for (;;) {
        unsigned got = 0;
        int rc = blob->getSegment(&st.wrapper, sizeof buf, buf, &got);
        if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT) {
            out.append(buf, got);
            continue;
        }
        if (rc == IStatus::RESULT_NO_DATA) break;
        blob->release();
        con.Raise(st.raw);
    }
    blob->close(&st.wrapper);
    if (st.Failed()) blob->release();
    return out;
}

// Builds the layout of a result from its metadata.
std::unique_ptr<RowStore> StoreFor(Connection& con, IMessageMetadata* meta) {
    Status st(con.Library().Master());
    auto store = std::make_unique<RowStore>();
    unsigned n = meta->getCount(&st.wrapper);
    for (unsigned i = 0; i < n; ++i) {
        Slot s;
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
        if (s.sqlType == kSqlText || s.sqlType == kSqlVarying)
            d.size = static_cast<int>(s.length / RowStore::BytesPerChar(s.charset));
        if (d.type == FieldType::Decimal) {
            d.precision = s.sqlType == kSqlShort ? 4 : (s.sqlType == kSqlLong ? 9 : 18);
            d.scale = -s.scale;
        }
        d.required = !meta->isNullable(&st.wrapper, i);
        store->slots.push_back(s);
        store->defs.push_back(std::move(d));
    }
    unsigned len = meta->getMessageLength(&st.wrapper);
    if (st.Failed()) con.Raise(st.raw);
    store->rowSize = Align(std::max(len, 8u), 8);
    store->trimChar = con.Params().trimChar;
    store->win1252 = con.IsWin1252();
    return store;
}

}  // namespace

namespace {

struct TableInfo {
    std::vector<std::string> key;
    std::vector<std::string> writable;  // non-computed columns
};

// At most this many write statements are kept by one query between its applies.
constexpr std::size_t kInstrucoesAplicacao = 32;

}  // namespace

// What ApplyUpdates keeps between its calls on one attachment: each base table's key and writable columns
// (read from the catalogue once), and its INSERT/UPDATE/DELETE statements, each prepared once per text
// and kept with the input layouts it has been run with, so that an apply of many rows of one shape, or
// many applies of one row each, prepares and describes nothing again.
struct Query::CacheAplicacao {
    struct Entrada {                     // one input layout of a statement
        std::vector<unsigned> assinatura;  // per column: type, subtype, length, scale, charset
        IMessageMetadata* meta = nullptr;
        std::vector<unsigned> off, noff;
        unsigned tamanho = 0;
    };
    struct Instrucao {
        IStatement* stmt = nullptr;
        std::string wire;                  // the text as sent
        IMessageMetadata* saida = nullptr; // RETURNING's
        std::vector<unsigned> saidaTipo, saidaTam, saidaOff, saidaNoff;
        unsigned saidaTamanho = 0;
        std::deque<Entrada> entradas;      // added to while formas point into it
        unsigned long uso = 0;
    };
    unsigned long epoch = 0;
    unsigned long relogio = 0;
    std::map<std::string, TableInfo> tabelas;
    std::unordered_map<std::string, Instrucao> instrucoes;
    // the apply's savepoint statements (set, released, rolled back to), prepared once
    IStatement* pontos[3] = {nullptr, nullptr, nullptr};

    ~CacheAplicacao() { Libera(); }
    static void Solta(Instrucao& i) {
        for (Entrada& e : i.entradas)
            if (e.meta) e.meta->release();
        i.entradas.clear();
        if (i.saida) i.saida->release();
        i.saida = nullptr;
        if (i.stmt) i.stmt->release();
        i.stmt = nullptr;
    }
    void Libera() {
        for (auto& kv : instrucoes) Solta(kv.second);
        instrucoes.clear();
        tabelas.clear();
        for (IStatement*& p : pontos) {
            if (p) p->release();
            p = nullptr;
        }
    }
    // Keeps the statements used last when there are too many.
    void Apara() {
        if (instrucoes.size() <= kInstrucoesAplicacao) return;
        std::vector<unsigned long> usos;
        for (auto& kv : instrucoes) usos.push_back(kv.second.uso);
        std::nth_element(usos.begin(), usos.begin() + kInstrucoesAplicacao / 2, usos.end(), std::greater<>());
        const unsigned long corte = usos[kInstrucoesAplicacao / 2];
        for (auto it = instrucoes.begin(); it != instrucoes.end();) {
            if (it->second.uso <= corte) {
                Solta(it->second);
                it = instrucoes.erase(it);
            } else {
                ++it;
            }
        }
    }
};

// ---------------------------------------------------------------------------------------------

Query::Query(Connection* connection, std::string name) : Dataset(std::move(name)) { SetConnection(connection); }

Query::~Query() {
    try {
        FechaCursor(true);
    } catch (...) {
    }
    ReleaseStatement();
    if (statusLeitura_) statusLeitura_->dispose();
    if (connection_) connection_->Unregister(this);
}

void Query::SetConnection(Connection* connection) {
    if (connection == connection_) return;
    if (IsOpen()) Close();
    ReleaseStatement();
    if (connection_) connection_->Unregister(this);
    connection_ = connection;
    if (connection_) connection_->Register(this);
    if (transaction_ && connection_ && &transaction_->GetConnection() != connection_) transaction_ = nullptr;
}

void Query::ReleaseStatement() {
    LiberaInstrucao();
    aplicacao_.reset();
}

void Query::LiberaInstrucao() {
    antecipada_.reset();
    if (cursorAberto_) {  // the connection goes: the cursor with it, its transaction the connection's to end
        Status st(connection_->Library().Master());
        cursorAberto_->close(&st.wrapper);
        if (st.Failed()) cursorAberto_->release();
        cursorAberto_ = nullptr;
        cursorTransacao_ = nullptr;
    }
    layout_.reset();
    if (statement_) {
        // handed back to a connection that keeps prepared statements, else released
        const bool guardada = connection_ && statementEpoch_ == connection_->Epoch() &&
                              connection_->DevolvePreparada(std::move(statementWire_), statement_);
        if (!guardada) statement_->release();
        statement_ = nullptr;
        statementWire_.clear();
    }
}

void Query::SetSQL(std::string sql) {
    if (IsOpen()) Close();
    LiberaInstrucao();  // the apply's statements stay: they belong to the base table
    sql_ = std::move(sql);
    std::vector<std::string> names;
    if (!paramCheck_) {
        wireSql_ = sql_;
    } else if (!IsPsqlText(sql_)) {
        wireSql_ = ExtractParams(sql_, names);
    } else if (auto w = LeadingWords(sql_, 1); !w.empty() && w[0] == "EXECUTE") {
        const std::string_view texto = sql_;
        const std::string_view lista = BlockInputList(texto);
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
    for (size_t k = 0; k < old.size(); ++k) antigos[old[k]->name_] = k;
    for (const std::string& n : names) {
        auto it = novos.find(n);
        if (it == novos.end()) {
            std::unique_ptr<Param> p;
            if (auto a = antigos.find(n); a != antigos.end() && old[a->second]) p = std::move(old[a->second]);
            if (!p) p.reset(new Param(n));
            params_.push_back(std::move(p));
            it = novos.emplace(params_.back()->name_, params_.size() - 1).first;
        }
        paramOrder_.push_back(static_cast<int>(it->second));
    }
}

Param* Query::FindParam(std::string_view name) {
    std::string u = Upper(name);
    for (auto& p : params_)
        if (Upper(p->name_) == u) return p.get();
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
    if (!autoStarted || !tr.IsActive()) return;
    if (ok) tr.Commit();
    else {
        try {
            tr.Rollback();
        } catch (...) {
        }
    }
}

void Query::PrepareOn(Transaction& tr) {
    if (statement_ && statementEpoch_ == connection_->Epoch()) return;
    LiberaInstrucao();
    std::string wire = connection_->ToWire(wireSql_);
    if (IStatement* guardada = connection_->TomaPreparada(wire)) {
        statement_ = guardada;
        statementWire_ = std::move(wire);
        statementEpoch_ = connection_->Epoch();
        return;
    }
    detalhe::ContaInstrucaoEnviada();
    Status st(connection_->Library().Master());
    IStatement* stmt = connection_->RawAttachment()->prepare(&st.wrapper, tr.Raw(), static_cast<unsigned>(wire.size()), wire.c_str(),
                                                            static_cast<unsigned>(connection_->Params().dialect),
                                                            IStatement::PREPARE_PREFETCH_METADATA);
    if (st.Failed()) connection_->Raise(st.raw);
    statement_ = stmt;
    statementWire_ = std::move(wire);
    statementEpoch_ = connection_->Epoch();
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

struct Query::LayoutEntrada {
    // One parameter's place in the message: how it is described to the server.
    struct Campo {
        enum Tipo : unsigned char { Nulo, Blob, Texto, Valor } tipo = Nulo;
        unsigned sqlType = 0, length = 0, charset = 0;
        int scale = 0;
        bool operator==(const Campo&) const = default;
    };
    IStatement* statement = nullptr;
    IMessageMetadata* descrita = nullptr;  // the server's description of the "?"
    unsigned n = 0;
    std::vector<unsigned> tipo, charset, length;
    std::vector<int> subtipo, escala;
    std::vector<unsigned char> nulavel;  // the server takes a null there in its own description
    std::vector<Campo> campos;  // the layout of `meta`
    // One parameter's value as it goes into the message (kept between executions, so that a statement run
    // again and again reuses its room).
    struct Preparado {
        unsigned type = 0;
        std::string bytes;  // text or raw value bytes
        int64_t i = 0;
        double d = 0;
        int scale = 0;
        ISC_QUAD blob{};
        bool null = true;
    };
    std::vector<Preparado> preparados;
    std::vector<Campo> camposExecucao;  // the layout the current values ask for
    IMessageMetadata* meta = nullptr;
    std::vector<unsigned> offset, nullOffset;
    unsigned messageLength = 0;
    std::vector<CampoRastreado> camposRastreados;  // the statement trace's description of `meta`, once traced
    ~LayoutEntrada() {
        if (meta) meta->release();
        if (descrita) descrita->release();
    }
};

namespace {

using CampoEntrada = Query::LayoutEntrada::Campo;

// The mantissa at `casas` decimals of a text that is a plain decimal number ("-12", "1234.5"): an optional
// minus, digits, and at most `casas` decimals after a point, at most 18 digits in all. Any other text (blanks,
// a sign "+", an exponent, more decimals than the parameter keeps) is left for the server to convert.
bool TextoNumericoExato(std::string_view t, int casas, int64_t& mantissa) {
    if (casas < 0 || casas > 18) return false;
    size_t i = 0;
    const bool negativo = !t.empty() && t[0] == '-';
    if (negativo) ++i;
    int64_t m = 0;
    int digitos = 0, decimais = 0;
    bool ponto = false, inteira = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '.' && !ponto && inteira) {
            ponto = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        if (ponto) {
            if (++decimais > casas) return false;
        } else {
            inteira = true;
        }
        if (++digitos > 18) return false;
        m = m * 10 + (c - '0');
    }
    if (!inteira) return false;
    for (; decimais < casas; ++decimais) {
        if (++digitos > 18) return false;
        m *= 10;
    }
    mantissa = negativo ? -m : m;
    return true;
}

// Input message for the statement's "?" from the parameter values. The layout of the previous execution
// is used again when every parameter is described the same way; texts bound to text parameters take the
// parameter's declared length, so that their layout does not change with each value's length.
void BuildInput(Connection& con, Transaction& tr, IStatement* stmt, const std::vector<int>& order,
                const std::vector<std::unique_ptr<Param>>& params, Message& msg,
                std::unique_ptr<Query::LayoutEntrada>& layout) {
    Status st(con.Library().Master());
    if (!layout || layout->statement != stmt) {
        auto l = std::make_unique<Query::LayoutEntrada>();
        l->statement = stmt;
        l->descrita = stmt->getInputMetadata(&st.wrapper);
        if (st.Failed()) con.Raise(st.raw);
        l->n = l->descrita->getCount(&st.wrapper);
        for (unsigned k = 0; k < l->n; ++k) {
            l->tipo.push_back(l->descrita->getType(&st.wrapper, k) & ~1u);
            l->charset.push_back(l->descrita->getCharSet(&st.wrapper, k));
            l->length.push_back(l->descrita->getLength(&st.wrapper, k));
            l->subtipo.push_back(l->descrita->getSubType(&st.wrapper, k));
            l->escala.push_back(l->descrita->getScale(&st.wrapper, k));
            l->nulavel.push_back(l->descrita->isNullable(&st.wrapper, k) ? 1 : 0);
        }
        if (st.Failed()) con.Raise(st.raw);
        layout = std::move(l);
    }
    Query::LayoutEntrada& lay = *layout;
    const unsigned n = lay.n;
    if (n == 0) return;
    // value prepared per position
    using Prepared = Query::LayoutEntrada::Preparado;
    std::vector<Prepared>& prep = lay.preparados;
    std::vector<CampoEntrada>& campos = lay.camposExecucao;
    prep.resize(n);
    campos.resize(n);
    msg.blobs.clear();
    for (unsigned k = 0; k < n; ++k) {
        const Param& p = *params.at(static_cast<size_t>(order.at(k)));
        const Value& v = p.GetValue();
        const unsigned dt = lay.tipo[k];
        Prepared& pr = prep[k];
        CampoEntrada& c = campos[k];
        pr.null = true;
        pr.scale = 0;
        c = CampoEntrada{};
        // a typed parameter of the message: its type (nullable), byte length and scale
        auto describe = [&](unsigned type, unsigned length, int scale) {
            c.tipo = CampoEntrada::Valor;
            c.sqlType = type;
            c.length = length;
            c.scale = scale;
        };
        if (IsNull(v)) {
            c.tipo = CampoEntrada::Nulo;
            c.sqlType = dt;
            pr.type = dt;
            continue;
        }
        pr.null = false;
        if (!p.ArquivoBytes().empty() && dt != SQL_BLOB)
            throw DbError(DbErrorKind::Usage, "parameter " + p.Name() + ": a file's bytes bind to a blob only");
        if (dt == SQL_BLOB && !p.ArquivoBytes().empty()) {
            const IRastreioInstrucoes* r = Rastreio();
            const bool guarda = r && r->GuardaBlobs();
            if (guarda) msg.blobs.resize(n);
            pr.blob = WriteBlobDeArquivo(con, tr, p.ArquivoBytes(), guarda ? &msg.blobs[k] : nullptr);
            pr.type = SQL_BLOB;
            c.tipo = CampoEntrada::Blob;
            continue;
        }
        if (dt == SQL_BLOB) {
            std::string bytes = TextOf(v);
            if (std::holds_alternative<std::string>(v) && !p.IsRaw() && lay.subtipo[k] == 1) bytes = con.ToWire(bytes);
            pr.blob = WriteBlob(con, tr, bytes);
            if (const IRastreioInstrucoes* r = Rastreio(); r && r->GuardaBlobs()) {
                msg.blobs.resize(n);
                msg.blobs[k] = std::move(bytes);
            }
            pr.type = SQL_BLOB;
            c.tipo = CampoEntrada::Blob;
            continue;
        }
        int64_t exato = 0;
        if (auto s = std::get_if<std::string>(&v);
            s && !p.IsRaw() && (dt == SQL_SHORT || dt == SQL_LONG || dt == SQL_INT64) &&
            TextoNumericoExato(*s, -lay.escala[k], exato)) {
            // a plain number bound as text to a numeric parameter travels as the number it writes
            pr.i = exato;
            pr.type = SQL_INT64;
            describe(SQL_INT64, 8, lay.escala[k]);
        } else if (s) {
            if (p.IsRaw()) pr.bytes.assign(*s);
            else pr.bytes = con.ToWire(*s);
            pr.type = SQL_VARYING;
            const bool texto = dt == SQL_TEXT || dt == SQL_VARYING;
            c.tipo = CampoEntrada::Texto;
            c.sqlType = SQL_VARYING;
            c.length = static_cast<unsigned>(std::max<size_t>(pr.bytes.size(), 1));
            if (texto) c.length = std::max(c.length, lay.length[k]);
            c.charset = texto ? lay.charset[k] : 0;
        } else if (auto i = std::get_if<int64_t>(&v)) {
            pr.i = *i;
            // an integer parameter takes the integer in its own width when it fits (else the server checks it)
            if (dt == SQL_LONG && lay.escala[k] == 0 && *i >= INT32_MIN && *i <= INT32_MAX) pr.type = SQL_LONG;
            else if (dt == SQL_SHORT && lay.escala[k] == 0 && *i >= INT16_MIN && *i <= INT16_MAX) pr.type = SQL_SHORT;
            else pr.type = SQL_INT64;
            describe(pr.type, pr.type == SQL_LONG ? 4 : pr.type == SQL_SHORT ? 2 : 8, 0);
        } else if (auto bo = std::get_if<bool>(&v)) {
            pr.i = *bo ? 1 : 0;
            pr.type = SQL_BOOLEAN;
            describe(SQL_BOOLEAN, 1, 0);
        } else if (auto d = std::get_if<double>(&v)) {
            pr.d = *d;
            pr.type = SQL_DOUBLE;
            describe(SQL_DOUBLE, 8, 0);
        } else if (auto dec = std::get_if<Decimal>(&v)) {
            pr.i = dec->Mantissa();
            pr.scale = -dec->Scale();
            pr.type = SQL_INT64;
            describe(SQL_INT64, 8, pr.scale);
        } else if (auto dv = std::get_if<DateValue>(&v)) {
            pr.d = dv->serial;
            pr.type = dv->withTime ? SQL_TIMESTAMP : SQL_TYPE_DATE;
            describe(pr.type, dv->withTime ? 8 : 4, 0);
        }
    }
    bool nova = !lay.meta || campos != lay.campos;
    if (nova) {
        // values that all take the statement's own description travel in its own message, as a bare
        // execution's do (the server then maps no other layout onto the statement's)
        bool descrito = true;
        for (unsigned k = 0; k < n && descrito; ++k) {
            const CampoEntrada& c = campos[k];
            switch (c.tipo) {
                case CampoEntrada::Nulo: break;
                case CampoEntrada::Blob: descrito = lay.tipo[k] == SQL_BLOB; break;
                case CampoEntrada::Texto:
                    descrito = lay.tipo[k] == SQL_VARYING && c.length == lay.length[k] && c.charset == lay.charset[k];
                    break;
                case CampoEntrada::Valor:
                    descrito = c.sqlType == lay.tipo[k] && c.length == lay.length[k] && c.scale == lay.escala[k];
                    break;
            }
            descrito = descrito && lay.nulavel[k];
        }
        lay.campos = campos;
        if (descrito && lay.meta == lay.descrita) {
            // other values null than the last time, in the same message: its offsets and its trace stay
            nova = false;
        } else {
            if (lay.meta) lay.meta->release();
            lay.meta = nullptr;
            if (descrito) {
                lay.descrita->addRef();
                lay.meta = lay.descrita;
            }
        }
    }
    if (nova && !lay.meta) {
        IMetadataBuilder* b = lay.descrita->getBuilder(&st.wrapper);
        if (st.Failed()) con.Raise(st.raw);
        struct Rel {
            IMetadataBuilder* b;
            ~Rel() { b->release(); }
        } rel{b};
        for (unsigned k = 0; k < n && !st.Failed(); ++k) {
            const CampoEntrada& c = campos[k];
            switch (c.tipo) {
                case CampoEntrada::Nulo: b->setType(&st.wrapper, k, c.sqlType | 1); break;
                case CampoEntrada::Blob: b->setType(&st.wrapper, k, SQL_BLOB | 1); break;
                case CampoEntrada::Texto:
                    b->setType(&st.wrapper, k, SQL_VARYING | 1);
                    b->setLength(&st.wrapper, k, c.length);
                    b->setCharSet(&st.wrapper, k, c.charset);
                    b->setScale(&st.wrapper, k, 0);
                    break;
                case CampoEntrada::Valor:
                    b->setType(&st.wrapper, k, c.sqlType | 1);
                    b->setLength(&st.wrapper, k, c.length);
                    b->setScale(&st.wrapper, k, c.scale);
                    break;
            }
        }
        if (st.Failed()) con.Raise(st.raw);
        lay.meta = b->getMetadata(&st.wrapper);
        if (st.Failed()) con.Raise(st.raw);
    }
    if (nova) {
        IMessageMetadata* meta = lay.meta;
        lay.camposRastreados.clear();
        lay.offset.assign(n, 0);
        lay.nullOffset.assign(n, 0);
        for (unsigned k = 0; k < n; ++k) {
            lay.offset[k] = meta->getOffset(&st.wrapper, k);
            lay.nullOffset[k] = meta->getNullOffset(&st.wrapper, k);
        }
        lay.messageLength = meta->getMessageLength(&st.wrapper);
        if (st.Failed()) con.Raise(st.raw);
    }
    lay.meta->addRef();
    msg.meta = lay.meta;
    msg.buffer.assign(lay.messageLength, 0);
    unsigned char* buf = msg.buffer.data();
    for (unsigned k = 0; k < n; ++k) {
        const Prepared& pr = prep[k];
        unsigned off = lay.offset[k];
        unsigned noff = lay.nullOffset[k];
        int16_t nf = pr.null ? -1 : 0;
        std::memcpy(buf + noff, &nf, 2);
        if (pr.null) continue;
        switch (pr.type) {
            case SQL_BLOB: std::memcpy(buf + off, &pr.blob, sizeof(ISC_QUAD)); break;
            case SQL_VARYING: {
                uint16_t len = static_cast<uint16_t>(pr.bytes.size());
                std::memcpy(buf + off, &len, 2);
                std::memcpy(buf + off + 2, pr.bytes.data(), pr.bytes.size());
                break;
            }
            case SQL_INT64: std::memcpy(buf + off, &pr.i, 8); break;
            case SQL_LONG: {
                const int32_t v = static_cast<int32_t>(pr.i);
                std::memcpy(buf + off, &v, 4);
                break;
            }
            case SQL_SHORT: {
                const int16_t v = static_cast<int16_t>(pr.i);
                std::memcpy(buf + off, &v, 2);
                break;
            }
            case SQL_BOOLEAN: buf[off] = static_cast<unsigned char>(pr.i); break;
            case SQL_DOUBLE: std::memcpy(buf + off, &pr.d, 8); break;
            case SQL_TYPE_DATE: {
                int32_t dd = ToIscDate(pr.d);
                std::memcpy(buf + off, &dd, 4);
                break;
            }
            case SQL_TIMESTAMP: {
                int32_t dd;
                unsigned tt;
                ToIscTimestamp(pr.d, dd, tt);
                std::memcpy(buf + off, &dd, 4);
                std::memcpy(buf + off + 4, &tt, 4);
                break;
            }
            default: break;
        }
    }
}

// Hands one execution to the statement trace (only called while an observer is installed).
// The statement as the trace keeps it: its text as sent (`textoNoFio`), its input message with the message's
// fields. A query's statement run again with the same message layout takes the fields it described the last
// time (kept with the layout).
void Rastreia(IRastreioInstrucoes& r, Connection& con, const std::string& textoNoFio, const Message& in, bool cursor,
              std::uint64_t linhas, bool falhou = false, Query::LayoutEntrada* layout = nullptr) {
    InstrucaoRastreada i;
    i.falhou = falhou;
    i.base = con.Params().database;
    i.charset = con.Params().charset;
    i.sql = textoNoFio;
    i.cursor = cursor;
    i.linhas = linhas;
    if (in.meta) {
        std::vector<CampoRastreado> descritos;
        std::vector<CampoRastreado>& campos = layout && layout->meta == in.meta ? layout->camposRastreados : descritos;
        if (campos.empty()) {
            Status st(con.Library().Master());
            const unsigned n = in.meta->getCount(&st.wrapper);
            campos.resize(n);
            for (unsigned k = 0; k < n; ++k) {
                CampoRastreado& c = campos[k];
                c.tipo = in.meta->getType(&st.wrapper, k);
                c.subtipo = static_cast<unsigned>(in.meta->getSubType(&st.wrapper, k));
                c.tamanho = in.meta->getLength(&st.wrapper, k);
                c.charset = in.meta->getCharSet(&st.wrapper, k);
                c.escala = in.meta->getScale(&st.wrapper, k);
                c.deslocamento = in.meta->getOffset(&st.wrapper, k);
                c.deslocamentoNulo = in.meta->getNullOffset(&st.wrapper, k);
            }
        }
        i.campos = campos;
        i.blob = std::any_of(i.campos.begin(), i.campos.end(), [](const CampoRastreado& c) { return (c.tipo & ~1u) == SQL_BLOB; });
        i.mensagem = in.buffer;
        if (i.blob) i.blobs = std::move(in.blobs);
    }
    r.Instrucao(std::move(i));
}

void LoadBlobs(Connection& con, Transaction& tr, RowStore& store) {
    for (const Slot& s : store.slots) {
        if (s.sqlType != kSqlBlob) continue;
        for (size_t i = 0; i < store.rows.size(); ++i) {
            Row& r = store.rows[i];
            if (RowStore::IsNull(s, r.data)) continue;
            ISC_QUAD id;
            std::memcpy(&id, r.data + s.offset, sizeof id);
            store.PutBlob(s, r.data, ReadBlob(con, tr, id));
        }
    }
}

// A forward-only read's one row: a buffer of its own (no chunk for a single row).
uint8_t* UmaLinha(RowStore& store) {
    store.wide.emplace_back(new uint8_t[std::max(store.rowSize, 1u)]);
    return store.wide.back().get();
}

}  // namespace

void Query::Run(bool open) {
    if (open && IsOpen()) return;
    if (open) DoBeforeOpen();
    // a read with no transaction of its own, on a connection whose reads share one transaction
    const bool leitura = open && !UniDirectional() && !transaction_ && connection_ &&
                         connection_->LeiturasCompartilhadas() && !connection_->DefaultTransaction().IsActive();
    if (!leitura) return Executa(open, false);
    try {
        Executa(open, true);
    } catch (const FbError& e) {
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
        unsigned type = statement_->getType(&st.wrapper);
        if (leitura && type != isc_info_sql_stmt_select) trp = &BeginCommand(autoStarted, false);
        Transaction& tr = *trp;
        Message in;
        BuildInput(*connection_, tr, statement_, paramOrder_, params_, in, layout_);
        if (type == isc_info_sql_stmt_ddl) connection_->DescartaPreparadas();  // DDL would find them in use
        IMessageMetadata* outMeta = statement_->getOutputMetadata(&st.wrapper);
        if (st.Failed()) connection_->Raise(st.raw);
        struct Rel {
            IMessageMetadata* m;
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
                    cursorAberto_ = rs;
                    cursorTransacao_ = &tr;
                    cursorIniciouTransacao_ = autoStarted;
                } else if (rc != IStatus::RESULT_NO_DATA) {
                    rs->release();
                    connection_->Raise(st.raw);
                }
            } else if (open) {
                // each row fetched straight into its place in the store; the natural order, every row in the
                // order read, is written once at the end
                Row r;
                for (;;) {
                    r.data = store->Allocate();
                    int rc = rs->fetchNext(&st.wrapper, r.data);
                    if (rc == IStatus::RESULT_OK) {
                        store->rows.push_back(r);
                        continue;
                    }
                    --store->chunkUsed;
                    if (rc == IStatus::RESULT_NO_DATA) break;
                    rs->release();
                    connection_->Raise(st.raw);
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
        if (open) LoadBlobs(*connection_, tr, *store);
        if (IRastreioInstrucoes* r = Rastreio())
            Rastreia(*r, *connection_, statementWire_, in, isSelect,
                     isSelect ? (store ? store->rows.size() : 0) : static_cast<std::uint64_t>(rowsAffected_), false,
                     layout_.get());
        if (!cursorAberto_) EndCommand(tr, autoStarted, true);
        if (open) {
            const unsigned tamanhoLinha = store->rowSize;
            InstallStore(std::move(store));
            if (cursorAberto_ && leituraAntecipada_ && !cursorComBlobs_)
                antecipada_ = std::make_unique<Antecipada>(connection_->Library().Master(), cursorAberto_, tamanhoLinha);
            DoAfterOpen();
        }
    } catch (...) {
        antecipada_.reset();
        if (cursorAberto_) {
            cursorAberto_->release();
            cursorAberto_ = nullptr;
            cursorTransacao_ = nullptr;
            if (IsOpen()) Dataset::Close();
        }
        EndCommand(*trp, autoStarted, false);
        throw;
    }
}

// ---- reading ahead ----
//
// The thread fetches into blocks of rows and hands each one over when it is full or when the reader waits
// for rows; a few blocks at most wait to be read, so the memory is that of those blocks whatever the rows.
struct Query::Antecipada {
    static constexpr unsigned kLinhasPorBloco = 256;
    static constexpr std::size_t kBlocosProntos = 4;
    struct Bloco {
        std::vector<uint8_t> dados;
        unsigned linhas = 0;
    };
    enum class Resultado { Linha, Fim, Erro };

    Antecipada(IMaster* master, IResultSet* cursor, unsigned tamanhoLinha)
        : rs(cursor), tamanho(std::max(tamanhoLinha, 1u)), status(master->getStatus()) {
        thread = std::thread([this] { Busca(); });
    }
    ~Antecipada() {
        Para();
        status->dispose();
    }
    Antecipada(const Antecipada&) = delete;
    Antecipada& operator=(const Antecipada&) = delete;

    // Stops the thread (after the fetch it is in) and waits for it.
    void Para() {
        {
            std::lock_guard<std::mutex> l(mx);
            parar = true;
        }
        pararJa.store(true, std::memory_order_relaxed);
        temEspaco.notify_all();
        if (thread.joinable()) thread.join();
    }

    // The next row copied into `destino`.
    Resultado Proxima(uint8_t* destino) {
        if (proxima == atual.linhas) {
            std::unique_lock<std::mutex> l(mx);
            if (!atual.dados.empty()) livres.push_back(std::move(atual));
            atual = Bloco{};
            proxima = 0;
            if (prontos.empty() && !fim) {
                esperando.store(true, std::memory_order_release);
                temLinhas.wait(l, [this] { return !prontos.empty() || fim; });
                esperando.store(false, std::memory_order_relaxed);
            }
            if (prontos.empty()) return falhou || erroInterno ? Resultado::Erro : Resultado::Fim;
            atual = std::move(prontos.front());
            prontos.pop_front();
            temEspaco.notify_one();
        }
        std::memcpy(destino, atual.dados.data() + std::size_t(proxima++) * tamanho, tamanho);
        return Resultado::Linha;
    }

    IResultSet* rs;
    const unsigned tamanho;
    IStatus* status;  // the thread's fetches; holds the engine's error once it failed
    std::exception_ptr erroInterno;

private:
    Bloco Livre() {
        {
            std::lock_guard<std::mutex> l(mx);
            if (!livres.empty()) {
                Bloco b = std::move(livres.back());
                livres.pop_back();
                b.linhas = 0;
                return b;
            }
        }
        Bloco b;
        b.dados.resize(std::size_t(tamanho) * kLinhasPorBloco);
        return b;
    }
    bool Entrega(Bloco&& b) {
        std::unique_lock<std::mutex> l(mx);
        temEspaco.wait(l, [this] { return parar || prontos.size() < kBlocosProntos; });
        if (parar) return false;
        prontos.push_back(std::move(b));
        temLinhas.notify_one();
        return true;
    }
    void Termina(Bloco&& b, bool comErro, std::exception_ptr interno = nullptr) {
        std::lock_guard<std::mutex> l(mx);
        if (b.linhas) prontos.push_back(std::move(b));
        falhou = comErro;
        erroInterno = std::move(interno);
        fim = true;
        temLinhas.notify_one();
    }
    void Busca() {
        Bloco b;
        try {
            b = Livre();
            CheckStatusWrapper st(status);
            while (!pararJa.load(std::memory_order_relaxed)) {
                status->init();
                const int rc = rs->fetchNext(&st, b.dados.data() + std::size_t(b.linhas) * tamanho);
                if (rc != IStatus::RESULT_OK) return Termina(std::move(b), rc != IStatus::RESULT_NO_DATA);
                if (++b.linhas == kLinhasPorBloco || esperando.load(std::memory_order_acquire)) {
                    if (!Entrega(std::move(b))) return;
                    b = Livre();
                }
            }
        } catch (...) {
            Termina(std::move(b), true, std::current_exception());
        }
    }

    std::mutex mx;
    std::condition_variable temLinhas, temEspaco;
    std::deque<Bloco> prontos;   // fetched, not yet read, in order
    std::vector<Bloco> livres;   // read, their room used again
    bool fim = false;            // no more blocks will come
    bool falhou = false;         // ... because the fetch failed
    bool parar = false;
    std::atomic<bool> pararJa{false};
    std::atomic<bool> esperando{false};  // the reader waits: hand over what there is
    Bloco atual;                 // the reader's block and its next row
    unsigned proxima = 0;
    std::thread thread;
};

bool Query::FetchNextRow() {
    if (!cursorAberto_) return false;
    RowStore& store = *Store();
    if (antecipada_) {
        const Antecipada::Resultado r = antecipada_->Proxima(store.rows[0].data);
        if (r == Antecipada::Resultado::Linha) return true;
        if (r == Antecipada::Resultado::Fim) {
            FechaCursor(true);  // stops the thread first
            return false;
        }
        // the engine's error (or the thread's own), raised here as the plain read raises it, once the thread ended
        antecipada_->Para();
        try {
            if (antecipada_->erroInterno) std::rethrow_exception(antecipada_->erroInterno);
            connection_->Raise(antecipada_->status);
        } catch (...) {
            FechaCursor(false);
            throw;
        }
        return false;
    }
    if (!statusLeitura_) statusLeitura_ = connection_->Library().Master()->getStatus();
    statusLeitura_->init();
    CheckStatusWrapper st(statusLeitura_);
    const int rc = cursorAberto_->fetchNext(&st, proximaLinha_.data());
    if (rc == IStatus::RESULT_OK) {
        uint8_t* buf = store.rows[0].data;
        std::memcpy(buf, proximaLinha_.data(), store.rowSize);
        if (!store.blobs.empty() || cursorComBlobs_) {
            store.blobs.clear();
            try {
                LoadBlobs(*connection_, *cursorTransacao_, store);
            } catch (...) {
                FechaCursor(false);
                throw;
            }
        }
        return true;
    }
    if (rc == IStatus::RESULT_NO_DATA) {
        FechaCursor(true);
        return false;
    }
    // the engine's error: the read ends with it
    try {
        connection_->Raise(statusLeitura_);
    } catch (...) {
        FechaCursor(false);
        throw;
    }
    return false;
}

void Query::FechaCursor(bool ok) {
    antecipada_.reset();
    if (!cursorAberto_) return;
    IResultSet* rs = cursorAberto_;
    Transaction* tr = cursorTransacao_;
    const bool iniciou = cursorIniciouTransacao_;
    cursorAberto_ = nullptr;
    cursorTransacao_ = nullptr;
    cursorIniciouTransacao_ = false;
    Status st(connection_->Library().Master());
    rs->close(&st.wrapper);
    if (st.Failed()) rs->release();  // its transaction already ended: nothing left to read
    if (tr) EndCommand(*tr, iniciou, ok);
}

void Query::SetUniDirectional(bool on) {
    if (on == UniDirectional()) return;
    if (IsOpen()) Close();
    SetUniDirectionalMode(on);
}

void Query::Open() { Run(true); }

void Query::ExecSQL() {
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
    FechaCursor(true);
    Dataset::Close();
}

std::string Query::BaseTable() const {
    if (!updateTable_.empty()) return updateTable_;
    return FirstFromTable(sql_);
}

// ---------------------------------------------------------------------------------------------
// Cached updates

namespace {

TableInfo LoadTableInfo(Connection& con, Transaction& tr, const std::string& table) {
    TableInfo info;
    Query q(&con, "CatalogoChave");
    q.SetTransaction(&tr);
    q.SetSQL(
        "SELECT TRIM(S.RDB$FIELD_NAME) AS NOME FROM RDB$RELATION_CONSTRAINTS RC "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        "WHERE RC.RDB$RELATION_NAME = :T AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY S.RDB$FIELD_POSITION");
    q.ParamByName("T").SetString(table);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) info.key.push_back(q.FieldByName("NOME").AsString());
    q.Close();
    q.SetSQL(
        "SELECT TRIM(RF.RDB$FIELD_NAME) AS NOME FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = :T AND F.RDB$COMPUTED_BLR IS NULL");
    q.ParamByName("T").SetString(table);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) info.writable.push_back(q.FieldByName("NOME").AsString());
    return info;
}

}  // namespace

void Query::LiberaAplicacao() { aplicacao_.reset(); }

namespace {

const char* const kPontosAplicacao[3] = {"SAVEPOINT QVOR_APPLY_UPDATES", "RELEASE SAVEPOINT QVOR_APPLY_UPDATES",
                                         "ROLLBACK TO SAVEPOINT QVOR_APPLY_UPDATES"};

// One of the apply's savepoint statements (0 set, 1 release, 2 roll back to), prepared on its first use and
// kept, run as the connection would run it at once (and traced the same way).
void PontoAplicacao(Connection& con, Transaction& tr, IStatement*& s, int qual) {
    const std::string wire = kPontosAplicacao[qual];  // ASCII: the same in the connection's characters
    Status st(con.Library().Master());
    if (!s) {
        detalhe::ContaInstrucaoEnviada();
        s = con.RawAttachment()->prepare(&st.wrapper, tr.Raw(), static_cast<unsigned>(wire.size()), wire.c_str(),
                                         static_cast<unsigned>(con.Params().dialect), 0);
        if (st.Failed()) {
            s = nullptr;
            con.Raise(st.raw);
        }
    }
    detalhe::ContaInstrucaoEnviada();
    s->execute(&st.wrapper, tr.Raw(), nullptr, nullptr, nullptr, nullptr);
    if (st.Failed()) con.Raise(st.raw);
    if (IRastreioInstrucoes* r = Rastreio()) {
        InstrucaoRastreada i;
        i.base = con.Params().database;
        i.charset = con.Params().charset;
        i.sql = wire;
        r->Instrucao(std::move(i));
    }
}

}  // namespace

int Query::ApplyUpdates(int maxErrors) {
    CheckOpen();
    if (State() == DatasetState::Edit || State() == DatasetState::Insert) Post();
    updateErrors_.clear();
    ClearUpdateErrors();
    if (!UpdatesPending()) return 0;
    RowStore& store = *Store();
    std::string table = BaseTable();
    if (table.empty()) throw DbError(DbErrorKind::NoUpdateTable, Prefix() + "Tabela de atualização não identificada");

    bool autoStarted = false;
    Transaction& tr = BeginCommand(autoStarted);
    int errors = 0;
    // a key read back changed a column the visible order or filter looks at: the visible rows are put in
    // order again once the keys are in, whatever the apply's end
    bool reordena = false;
    try {
        if (aplicacao_ && aplicacao_->epoch != connection_->Epoch()) aplicacao_.reset();
        if (!aplicacao_) {
            aplicacao_ = std::make_unique<CacheAplicacao>();
            aplicacao_->epoch = connection_->Epoch();
        }
        CacheAplicacao& cache = *aplicacao_;
        cache.Apara();
        auto ti = cache.tabelas.find(table);
        if (ti == cache.tabelas.end()) {
            TableInfo lida = LoadTableInfo(*connection_, tr, table);
            if (lida.writable.empty())
                throw DbError(DbErrorKind::NoUpdateTable, Prefix() + "Tabela '" + table + "' não encontrada");
            ti = cache.tabelas.emplace(table, std::move(lida)).first;
        }
        const TableInfo& info = ti->second;
        std::vector<std::string> key = keyFields_.empty() ? info.key : keyFields_;
        // dataset columns of the base table that can be written
        std::vector<int> own;
        for (int i = 0; i < static_cast<int>(store.defs.size()); ++i) {
            const FieldDef& d = store.defs[i];
            if (d.originTable != table || d.originColumn.empty()) continue;
            if (std::find(info.writable.begin(), info.writable.end(), d.originColumn) == info.writable.end()) continue;
            own.push_back(i);
        }
        std::vector<int> keyCols;
        // the base-table column each key field stands for: its origin, or the key's own name for a field
        // that the statement computes (e.g. COALESCE(T.ISF, '-') AS ISF)
        std::map<int, std::string> keyColumn;
        for (const std::string& k : key) {
            int found = -1;
            for (int i : own)
                if (Upper(store.defs[i].originColumn) == Upper(k)) found = i;
            if (found < 0) {
                Field* f = FindField(k);
                if (f) {
                    found = f->Index();
                    const FieldDef& d = store.defs[found];
                    if (d.originTable != table || d.originColumn.empty()) keyColumn[found] = Upper(k);
                }
            }
            if (found >= 0) keyCols.push_back(found);
        }
        if (keyCols.size() != key.size()) keyCols.clear();

        PontoAplicacao(*connection_, tr, cache.pontos[0], 0);
        auto col = [&](int i) { return Quote(store.defs[i].originColumn); };
        IMaster* master = connection_->Library().Master();
        Status st(master);

        // One shape of row of this apply (its change, which columns it writes): the statement, its input
        // layout and the columns bound, made once and used for every row of that shape.
        struct Forma {
            CacheAplicacao::Instrucao* ins = nullptr;
            CacheAplicacao::Entrada* ent = nullptr;
            std::vector<int> cols;
            std::size_t chavesDoFim = 0;  // the last ones are the key, read from the row as it was read
            bool checkCount = false;
            std::vector<int> returning;
            std::vector<unsigned char> buffer, saida;
        };
        std::unordered_map<std::string, Forma> formas;
        std::string chaveForma;

        // The statement of `sql`, prepared on this attachment once, and its input layout for `cols`.
        auto monta = [&](Forma& f, const std::string& sql) {
            CacheAplicacao::Instrucao& ins = cache.instrucoes[sql];
            if (!ins.stmt) {
                ins.wire = connection_->ToWire(sql);
                detalhe::ContaInstrucaoEnviada();
                Status sp(master);
                IStatement* s = connection_->RawAttachment()->prepare(
                    &sp.wrapper, tr.Raw(), static_cast<unsigned>(ins.wire.size()), ins.wire.c_str(),
                    static_cast<unsigned>(connection_->Params().dialect), IStatement::PREPARE_PREFETCH_METADATA);
                if (sp.Failed()) {
                    cache.instrucoes.erase(sql);
                    connection_->Raise(sp.raw);
                }
                ins.stmt = s;
                if (!f.returning.empty()) {
                    ins.saida = s->getOutputMetadata(&sp.wrapper);
                    if (sp.Failed()) connection_->Raise(sp.raw);
                    const unsigned n = ins.saida->getCount(&sp.wrapper);
                    for (unsigned k = 0; k < n; ++k) {
                        ins.saidaTipo.push_back(ins.saida->getType(&sp.wrapper, k) & ~1u);
                        ins.saidaTam.push_back(ins.saida->getLength(&sp.wrapper, k));
                        ins.saidaOff.push_back(ins.saida->getOffset(&sp.wrapper, k));
                        ins.saidaNoff.push_back(ins.saida->getNullOffset(&sp.wrapper, k));
                    }
                    ins.saidaTamanho = ins.saida->getMessageLength(&sp.wrapper);
                }
            }
            ins.uso = ++cache.relogio;
            f.ins = &ins;
            std::vector<unsigned> assinatura;
            assinatura.reserve(f.cols.size() * 5);
            for (int c : f.cols) {
                const Slot& s = store.slots[c];
                assinatura.insert(assinatura.end(), {static_cast<unsigned>(s.sqlType), static_cast<unsigned>(s.subType),
                                                     s.length, static_cast<unsigned>(s.scale), s.charset});
            }
            for (CacheAplicacao::Entrada& e : ins.entradas)
                if (e.assinatura == assinatura) f.ent = &e;
            if (!f.ent && !f.cols.empty()) {
                Status sb(master);
                IMetadataBuilder* b = master->getMetadataBuilder(&sb.wrapper, static_cast<unsigned>(f.cols.size()));
                if (sb.Failed()) connection_->Raise(sb.raw);
                struct Rel {
                    IMetadataBuilder* b;
                    ~Rel() { b->release(); }
                } rel{b};
                for (unsigned k = 0; k < f.cols.size(); ++k) {
                    const Slot& s = store.slots[f.cols[k]];
                    b->setType(&sb.wrapper, k, static_cast<unsigned>(s.sqlType) | 1);
                    b->setSubType(&sb.wrapper, k, s.subType);
                    b->setLength(&sb.wrapper, k, s.sqlType == kSqlBlob ? 8 : s.length);
                    b->setScale(&sb.wrapper, k, s.scale);
                    b->setCharSet(&sb.wrapper, k, s.charset);
                }
                CacheAplicacao::Entrada e;
                e.assinatura = std::move(assinatura);
                e.meta = b->getMetadata(&sb.wrapper);
                if (sb.Failed()) connection_->Raise(sb.raw);
                e.tamanho = e.meta->getMessageLength(&sb.wrapper);
                for (unsigned k = 0; k < f.cols.size(); ++k) {
                    e.off.push_back(e.meta->getOffset(&sb.wrapper, k));
                    e.noff.push_back(e.meta->getNullOffset(&sb.wrapper, k));
                }
                ins.entradas.push_back(std::move(e));
                f.ent = &ins.entradas.back();
            }
            f.buffer.assign(f.ent ? f.ent->tamanho : 0, 0);
            f.saida.assign(ins.saidaTamanho, 0);
        };

        for (int row = 0; row < static_cast<int>(store.rows.size()); ++row) {
            Row& r = store.rows[row];
            if (r.dead || r.status == UpdateStatus::Unmodified) continue;
            if (maxErrors >= 0 && errors > maxErrors) break;
            try {
                const uint8_t* original = store.Original(row);
                // the row's shape: its change and the columns it writes
                chaveForma.clear();
                if (r.status == UpdateStatus::Inserted) {
                    chaveForma += 'I';
                    for (int i : own) chaveForma += RowStore::IsNull(store.slots[i], r.data) ? '0' : '1';
                } else if (r.status == UpdateStatus::Modified) {
                    chaveForma += 'U';
                    bool algum = false;
                    for (int i : own) {
                        const bool mudou = !SameSlot(store, store.slots[i], original, r.data);
                        chaveForma += mudou ? '1' : '0';
                        algum = algum || mudou;
                    }
                    if (!algum) continue;  // nothing of the base table changed
                } else {
                    chaveForma += 'D';
                }
                auto fi = formas.find(chaveForma);
                if (fi == formas.end()) {
                    Forma f;
                    std::string sql;
                    if (r.status == UpdateStatus::Inserted) {
                        std::string names, marks;
                        for (std::size_t k = 0; k < own.size(); ++k) {
                            if (chaveForma[k + 1] != '1') continue;
                            if (!names.empty()) {
                                names += ", ";
                                marks += ", ";
                            }
                            names += col(own[k]);
                            marks += "?";
                            f.cols.push_back(own[k]);
                        }
                        if (f.cols.empty()) sql = "INSERT INTO " + Quote(table) + " DEFAULT VALUES";
                        else sql = "INSERT INTO " + Quote(table) + " (" + names + ") VALUES (" + marks + ")";
                        if (!keyCols.empty()) {
                            sql += " RETURNING ";
                            for (size_t k = 0; k < keyCols.size(); ++k) {
                                const auto kc = keyColumn.find(keyCols[k]);
                                sql += (k ? ", " : "") + (kc == keyColumn.end() ? col(keyCols[k]) : Quote(kc->second));
                            }
                            f.returning = keyCols;
                        }
                    } else {
                        if (keyCols.empty())
                            throw DbError(DbErrorKind::NoUpdateTable,
                                          Prefix() + "Unable to find record. No key specified (" + table + ")");
                        std::string where;
                        for (int k : keyCols) {
                            if (!where.empty()) where += " AND ";
                            const auto kc = keyColumn.find(k);
                            where += (kc == keyColumn.end() ? col(k) : Quote(kc->second)) + " = ?";
                        }
                        if (r.status == UpdateStatus::Modified) {
                            std::string sets;
                            for (std::size_t k = 0; k < own.size(); ++k) {
                                if (chaveForma[k + 1] != '1') continue;
                                if (!sets.empty()) sets += ", ";
                                sets += col(own[k]) + " = ?";
                                f.cols.push_back(own[k]);
                            }
                            sql = "UPDATE " + Quote(table) + " SET " + sets + " WHERE " + where;
                        } else {
                            sql = "DELETE FROM " + Quote(table) + " WHERE " + where;
                        }
                        for (int k : keyCols) f.cols.push_back(k);
                        f.chavesDoFim = keyCols.size();
                        f.checkCount = true;
                    }
                    monta(f, sql);
                    fi = formas.emplace(chaveForma, std::move(f)).first;
                }
                Forma& f = fi->second;
                CacheAplicacao::Instrucao& ins = *f.ins;
                ins.uso = ++cache.relogio;
                // the row's values into the layout (blobs written first)
                const std::size_t n = f.cols.size();
                for (std::size_t k = 0; k < n; ++k) {
                    const Slot& s = store.slots[f.cols[k]];
                    const uint8_t* src = (k >= n - f.chavesDoFim && original) ? original : r.data;
                    unsigned char* dst = f.buffer.data();
                    const bool null = RowStore::IsNull(s, src);
                    const int16_t nf = null ? -1 : 0;
                    std::memcpy(dst + f.ent->noff[k], &nf, 2);
                    if (null) continue;
                    if (s.sqlType == kSqlBlob) {
                        ISC_QUAD id = WriteBlob(*connection_, tr, store.Bytes(s, src));
                        std::memcpy(dst + f.ent->off[k], &id, sizeof id);
                    } else if (s.sqlType == kSqlVarying) {
                        std::memcpy(dst + f.ent->off[k], src + s.offset, 2 + s.length);
                    } else {
                        std::memcpy(dst + f.ent->off[k], src + s.offset, s.length);
                    }
                }
                IMessageMetadata* inMeta = f.ent ? f.ent->meta : nullptr;
                st.raw->init();
                detalhe::ContaInstrucaoEnviada();
                ins.stmt->execute(&st.wrapper, tr.Raw(), inMeta, inMeta ? f.buffer.data() : nullptr, ins.saida,
                                  ins.saida ? f.saida.data() : nullptr);
                if (st.Failed()) connection_->Raise(st.raw);
                if (IRastreioInstrucoes* rastreio = Rastreio()) {
                    Message in;
                    if (inMeta) {
                        inMeta->addRef();
                        in.meta = inMeta;
                        in.buffer = f.buffer;
                    }
                    Rastreia(*rastreio, *connection_, ins.wire, in, false, 1);
                }
                if (f.checkCount) {
                    auto afetadas = ins.stmt->getAffectedRecords(&st.wrapper);
                    if (afetadas != 1)
                        throw DbError(DbErrorKind::NoUpdateTable, "Update command updated [" + std::to_string(afetadas) +
                                                                      "] instead of [1] record");
                }
                if (ins.saida) {
                    for (size_t k = 0; k < f.returning.size() && k < ins.saidaTipo.size(); ++k) {
                        const Slot& s = store.slots[f.returning[k]];
                        const unsigned t = ins.saidaTipo[k], len = ins.saidaTam[k];
                        if (static_cast<short>(t) != s.sqlType || len != s.length || s.sqlType == kSqlBlob) continue;
                        const std::size_t bytes = s.sqlType == kSqlVarying ? 2 + len : len;
                        if (!reordena && VisaoDependeDe(f.returning[k]) &&
                            (std::memcmp(r.data + s.offset, f.saida.data() + ins.saidaOff[k], bytes) != 0 ||
                             std::memcmp(r.data + s.nullOffset, f.saida.data() + ins.saidaNoff[k], 2) != 0))
                            reordena = true;
                        std::memcpy(r.data + s.offset, f.saida.data() + ins.saidaOff[k], bytes);
                        std::memcpy(r.data + s.nullOffset, f.saida.data() + ins.saidaNoff[k], 2);
                        store.Mudou();
                    }
                }
            } catch (const FbError& e) {
                if (connection_->IsLost()) throw;
                ++errors;
                updateErrors_.push_back({row, e.what(), e.Code()});
                SetUpdateError(row, e.what());
            } catch (const DbError& e) {
                ++errors;
                updateErrors_.push_back({row, e.what(), 0});
                SetUpdateError(row, e.what());
            }
        }
        if (errors > 0) PontoAplicacao(*connection_, tr, cache.pontos[2], 2);
        else PontoAplicacao(*connection_, tr, cache.pontos[1], 1);
    } catch (...) {
        EndCommand(tr, autoStarted, false);
        if (reordena) {
            try {
                Rebuild(true);
            } catch (...) {
            }
        }
        throw;
    }
    EndCommand(tr, autoStarted, errors == 0);
    if (reordena) Rebuild(true);
    if (errors > 0 && cached_ && onUpdateError_) {
        const std::vector<UpdateError> refused = updateErrors_;
        for (const UpdateError& e : refused) {
            const UpdateStatus status = store.rows[e.bookmark].status;
            if (status != UpdateStatus::Deleted) GotoBookmark(e.bookmark);
            if (onUpdateError_(*this, e, status) == UpdateErrorAction::Cancel) RevertRecord(e.bookmark);
        }
    }
    return errors;
}

void Query::DoRowPosted() {
    if (cached_) return;
    if (ApplyUpdates(0) > 0) {
        UpdateError e = updateErrors_.front();
        if (e.code != 0) throw FbError(e.message, {e.code});
        throw DbError(DbErrorKind::NoUpdateTable, e.message);
    }
    CommitUpdates();
}

void Query::DoRowDeleted() { DoRowPosted(); }

}  // namespace qvor::db
