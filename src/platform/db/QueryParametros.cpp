/*
 * Turns the parameter values of a statement into the Firebird input message it runs with, and
 * hands executed statements to the trace. BuildInput works in passes: it prepares each value and
 * notes the shape it will travel in, settles the message layout from those shapes, then writes the
 * prepared values at the layout's offsets. Blob parameters are written to the server during the
 * first pass, in the given transaction, so the message carries just their ids. LayoutEntrada lives
 * between executions and holds the statement's description, the last layout with its offsets, and
 * the trace's field list. Rastreia reuses that list while the message still has the same layout.
 */
#include "platform/db/Query.h"
#include "platform/db/Estatisticas.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <firebird/Interface.h>

#include "platform/db/Charset.h"
#include "platform/db/QueryInterno.h"
#include "platform/db/RowStore.h"
#include "platform/db/StatusFirebird.h"

namespace qvor::db {

using namespace Firebird;
using namespace detail;

namespace {

// Bytes of a value for a blob parameter or column.
std::string TextOf(const Value& v) {
    // Blob contents travel as text whatever the value's type, so a number or date is written out
    // here. A null gives an empty string, the same as an empty text; BuildInput sets nulls apart
    // before it calls this.
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) return {};
            else if constexpr (std::is_same_v<T, bool>) return x ? "True" : "False";
            else if constexpr (std::is_same_v<T, int64_t>) return std::to_string(x);
            else if constexpr (std::is_same_v<T, double>) {
                // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is written
                // "0.3". The longest output of this format is far below 64 characters.
                char b[64];
                std::snprintf(b, sizeof b, "%.15g", x);
                return b;
            } else if constexpr (std::is_same_v<T, Decimal>) return x.ToString();
            else if constexpr (std::is_same_v<T, std::string>) return x;
            else return x.withTime ? FormatDateTimeISO(x.serial) : FormatDateISO(x.serial);
        },
        v);
}

// A file's bytes written to a new blob piece by piece; `copia`, when given, gets them too (for the trace).
ISC_QUAD WriteBlobDeArquivo(Connection& con, Transaction& tr, const std::string& arquivo, std::string* copia) {
    // The file is opened before the blob is created, so an unreadable path fails without leaving a
    // blob begun on the server.
    std::FILE* f = std::fopen(arquivo.c_str(), "rb");
    if (!f) throw DbError(DbErrorKind::Usage, "Não foi possível ler o arquivo " + arquivo);
    // Closes the file on each way out, including the throws below.
    struct Fecha {
        std::FILE* f;
        ~Fecha() { std::fclose(f); }
    } fecha{f};
    Status st(con.Library().Master());
    ISC_QUAD id{};
    IBlob* blob = con.RawAttachment()->createBlob(&st.wrapper, tr.Raw(), &id, 0, nullptr);
    if (st.Failed()) con.Raise(st.raw);
    // A blob segment's length is a 16-bit number on the server, so pieces of 32768 bytes stay
    // under its limit. An empty file skips the writing and yields an empty blob, not a null.
    char buf[32768];
    for (;;) {
        // fread gives 0 both at the end of the file and on a read error; the ferror test after the
        // loop tells them apart.
        const std::size_t n = std::fread(buf, 1, sizeof buf, f);
        if (n == 0) break;
        if (copia) copia->append(buf, n);
        blob->putSegment(&st.wrapper, static_cast<unsigned>(n), buf);
        if (st.Failed()) {
            blob->release();
            con.Raise(st.raw);
        }
    }
    // A file that failed midway must not leave a shortened blob behind, so the blob is cancelled
    // rather than closed. A successful cancel gives up the interface itself, hence release only
    // when it failed.
    if (std::ferror(f)) {
        blob->cancel(&st.wrapper);
        if (st.Failed()) blob->release();
        throw DbError(DbErrorKind::Usage, "Não foi possível ler o arquivo " + arquivo);
    }
    // A successful close also frees the interface, so blob must not be touched afterwards; only a
    // failed close leaves it to be released here.
    blob->close(&st.wrapper);
    if (st.Failed()) {
        blob->release();
        con.Raise(st.raw);
    }
    return id;
}

using CampoEntrada = Query::LayoutEntrada::Campo;

// The mantissa at `casas` decimals of a text that is a plain decimal number ("-12", "1234.5"): an optional
// minus, digits, and at most `casas` decimals after a point, at most 18 digits in all. Any other text (blanks,
// a sign "+", an exponent, more decimals than the parameter keeps) is left for the server to convert.
bool TextoNumericoExato(std::string_view t, int casas, int64_t& mantissa) {
    // `casas` is the parameter's scale with its sign turned. A positive Firebird scale arrives
    // here negative and is refused, leaving the text to the server.
    if (casas < 0 || casas > 18) return false;
    size_t i = 0;
    const bool negativo = !t.empty() && t[0] == '-';
    if (negativo) ++i;
    int64_t m = 0;
    int digitos = 0, decimais = 0;
    bool ponto = false, inteira = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        // A point counts once and only after a digit: ".5" is refused, while "5." passes as 5. A
        // second point falls through to the digit test and fails there.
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
        // Eighteen digits stay below 10^18, which fits in int64_t, so the multiplication on the
        // next line cannot overflow. Leading zeros count towards the limit too.
        if (++digitos > 18) return false;
        m = m * 10 + (c - '0');
    }
    // Refuses the empty text and a lone "-".
    if (!inteira) return false;
    // Pads to the parameter's scale: "12.5" with `casas` 2 leaves the loop as 125 with one decimal
    // and becomes 1250. The padding zeros count towards the eighteen digits as well.
    for (; decimais < casas; ++decimais) {
        if (++digitos > 18) return false;
        m *= 10;
    }
    // `mantissa` is written only on success; a refused text leaves the caller's variable as it
    // was.
    mantissa = negativo ? -m : m;
    return true;
}

}  // namespace

namespace detail {

// Writes bytes already in memory to a new blob and returns its id. The bytes go as they are, so
// any charset conversion must be done before the call. An empty view gives an empty blob.
ISC_QUAD WriteBlob(Connection& con, Transaction& tr, std::string_view bytes) {
    Status st(con.Library().Master());
    ISC_QUAD id{};
    IBlob* blob = con.RawAttachment()->createBlob(&st.wrapper, tr.Raw(), &id, 0, nullptr);
    if (st.Failed()) con.Raise(st.raw);
    size_t pos = 0;
    while (pos < bytes.size()) {
        // 70000 bytes go as segments of 32768, 32768 and 4464.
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

// Input message for the statement's "?" from the parameter values. The layout of the previous execution
// is used again when every parameter is described the same way; texts bound to text parameters take the
// parameter's declared length, so that their layout does not change with each value's length.
void BuildInput(Connection& con, Transaction& tr, IStatement* stmt, const std::vector<int>& order,
                const std::vector<std::unique_ptr<Param>>& params, Message& msg,
                std::unique_ptr<Query::LayoutEntrada>& layout) {
    Status st(con.Library().Master());
    // The kept layout belongs to one prepared statement; another statement discards it together
    // with its offsets and trace fields.
    if (!layout || layout->statement != stmt) {
        // Filled apart and moved into `layout` at the end, so an error raised while describing
        // leaves no half-filled layout behind.
        auto l = std::make_unique<Query::LayoutEntrada>();
        l->statement = stmt;
        l->descrita = stmt->getInputMetadata(&st.wrapper);
        if (st.Failed()) con.Raise(st.raw);
        l->n = l->descrita->getCount(&st.wrapper);
        for (unsigned k = 0; k < l->n; ++k) {
            // The lowest bit of a Firebird type code marks it nullable. It is cleared so that
            // types compare by kind: 449 becomes 448, VARYING.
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
    // A statement without "?" leaves `msg` as the caller passed it.
    if (n == 0) return;
    // value prepared per position
    using Prepared = Query::LayoutEntrada::Preparado;
    // These work vectors live in the layout so that their memory serves the next execution too.
    std::vector<Prepared>& prep = lay.preparados;
    std::vector<CampoEntrada>& campos = lay.camposExecucao;
    prep.resize(n);
    campos.resize(n);
    // Blob contents kept for an earlier execution's trace must not be taken for this one's.
    msg.blobs.clear();
    for (unsigned k = 0; k < n; ++k) {
        // `order` gives, for each "?" position, the index of its parameter. A parameter used at
        // two positions is prepared twice, and a blob value is then written as two blobs.
        const Param& p = *params.at(static_cast<size_t>(order.at(k)));
        const Value& v = p.GetValue();
        const unsigned dt = lay.tipo[k];
        Prepared& pr = prep[k];
        CampoEntrada& c = campos[k];
        pr.null = true;
        pr.scale = 0;
        // The entry still holds the last execution's shape. It is reset whole because fields a
        // branch doesn't set take part in the comparison with `lay.campos`, and leftovers would
        // make equal shapes look different.
        c = CampoEntrada{};
        // a typed parameter of the message: its type (nullable), byte length and scale
        auto describe = [&](unsigned type, unsigned length, int scale) {
            c.tipo = CampoEntrada::Valor;
            c.sqlType = type;
            c.length = length;
            c.scale = scale;
        };
        // The null test comes first, so a null value skips the file and conversion steps below. It
        // keeps the described type, as the message still needs a typed field for it.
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
            // Sized to all positions so that the index matches the "?" position, and sized before
            // the address of the element is taken. Later calls with the same n don't move the
            // elements.
            if (guarda) msg.blobs.resize(n);
            pr.blob = WriteBlobDeArquivo(con, tr, p.ArquivoBytes(), guarda ? &msg.blobs[k] : nullptr);
            pr.type = SQL_BLOB;
            c.tipo = CampoEntrada::Blob;
            continue;
        }
        if (dt == SQL_BLOB) {
            std::string bytes = TextOf(v);
            // Only a string bound to a text blob (subtype 1) is converted to the connection's
            // charset. Raw strings and other subtypes keep their bytes.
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
        // The text "12.34" for a parameter of scale -2 is sent as the integer 1234 with scale -2.
        // When this test fails for a string, `s` is still set and the next branch sends it as
        // text.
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
            // An empty text still declares one byte. For a text parameter of 20 bytes, "abc"
            // declares 20, so another short text keeps the layout; one of 25 bytes declares 25 and
            // changes it.
            c.length = static_cast<unsigned>(std::max<size_t>(pr.bytes.size(), 1));
            if (texto) c.length = std::max(c.length, lay.length[k]);
            // A text sent to a parameter that isn't text declares charset 0 (none).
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
            // Firebird writes decimals as a negative scale, so a Decimal scale of 2 becomes -2.
            pr.scale = -dec->Scale();
            pr.type = SQL_INT64;
            describe(SQL_INT64, 8, pr.scale);
        } else if (auto dv = std::get_if<DateValue>(&v)) {
            pr.d = dv->serial;
            pr.type = dv->withTime ? SQL_TIMESTAMP : SQL_TYPE_DATE;
            describe(pr.type, dv->withTime ? 8 : 4, 0);
        }
    }
    // The same shapes as last time keep the layout and its offsets, and only the values are
    // written again below.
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
            // Every position must be nullable in the description, even those whose value isn't
            // null now. Otherwise a message is built in which each field is nullable.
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
                // `descrita` and `meta` each hold a reference, even when they are the same object.
                // The release above then drops only the one belonging to `meta`.
                lay.descrita->addRef();
                lay.meta = lay.descrita;
            }
        }
    }
    if (nova && !lay.meta) {
        // The builder starts from the statement's own description, so the loop sets only what this
        // execution's values change.
        IMetadataBuilder* b = lay.descrita->getBuilder(&st.wrapper);
        if (st.Failed()) con.Raise(st.raw);
        // Releases the builder on every way out, also when an error is raised below.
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
                    // A text may stand for a numeric parameter whose described scale would
                    // otherwise stay on the VARYING field.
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
        // The trace's fields include offsets of the old layout; emptied, they are described again
        // at the next traced execution.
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
    // The message takes its own reference, so replacing `lay.meta` at a later execution doesn't
    // take the metadata from it.
    lay.meta->addRef();
    msg.meta = lay.meta;
    // Zeroed whole, so null fields and the gaps between fields hold zeros rather than bytes of an
    // earlier execution.
    msg.buffer.assign(lay.messageLength, 0);
    unsigned char* buf = msg.buffer.data();
    for (unsigned k = 0; k < n; ++k) {
        const Prepared& pr = prep[k];
        unsigned off = lay.offset[k];
        unsigned noff = lay.nullOffset[k];
        // The null flag is a 16-bit integer: -1 for null, 0 for a value.
        int16_t nf = pr.null ? -1 : 0;
        std::memcpy(buf + noff, &nf, 2);
        if (pr.null) continue;
        switch (pr.type) {
            case SQL_BLOB: std::memcpy(buf + off, &pr.blob, sizeof(ISC_QUAD)); break;
            // A VARYING is a two-byte length followed by the bytes: "abc" takes five bytes, and
            // the rest of the declared length stays zero.
            case SQL_VARYING: {
                uint16_t len = static_cast<uint16_t>(pr.bytes.size());
                std::memcpy(buf + off, &len, 2);
                std::memcpy(buf + off + 2, pr.bytes.data(), pr.bytes.size());
                break;
            }
            case SQL_INT64: std::memcpy(buf + off, &pr.i, 8); break;
            // The narrowing loses nothing: this type is chosen only for integers already checked
            // against the 32-bit range.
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
            // A timestamp is two 4-byte halves, the date and then the time of day, which make up
            // the 8 bytes described for it.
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
              std::uint64_t linhas, bool falhou, Query::LayoutEntrada* layout, std::vector<CampoRastreado>* descricao) {
    InstrucaoRastreada i;
    i.falhou = falhou;
    i.base = con.Params().database;
    i.charset = con.Params().charset;
    i.sql = textoNoFio;
    i.cursor = cursor;
    i.linhas = linhas;
    // Without input metadata the statement had no parameters to show, and the record goes out with
    // its text and counts alone.
    if (in.meta) {
        std::vector<CampoRastreado> descritos;
        // The list to use is the layout's when the message has that layout, else the caller's
        // `descricao` when given, else a local one that lasts for this call. An empty list is
        // filled below, so the first two serve later calls without asking the metadata again.
        std::vector<CampoRastreado>& campos = layout && layout->meta == in.meta ? layout->camposRastreados
                                              : descricao                       ? *descricao
                                                                                : descritos;
        if (campos.empty()) {
            Status st(con.Library().Master());
            const unsigned n = in.meta->getCount(&st.wrapper);
            campos.resize(n);
            for (unsigned k = 0; k < n; ++k) {
                CampoRastreado& c = campos[k];
                // The type keeps its nullable bit here, which is why the blob test below masks it.
                c.tipo = in.meta->getType(&st.wrapper, k);
                c.subtipo = static_cast<unsigned>(in.meta->getSubType(&st.wrapper, k));
                c.tamanho = in.meta->getLength(&st.wrapper, k);
                c.charset = in.meta->getCharSet(&st.wrapper, k);
                c.escala = in.meta->getScale(&st.wrapper, k);
                c.deslocamento = in.meta->getOffset(&st.wrapper, k);
                c.deslocamentoNulo = in.meta->getNullOffset(&st.wrapper, k);
            }
        }
        // Copied, not moved: `campos` may be the kept list that later executions read.
        i.campos = campos;
        i.blob = std::any_of(i.campos.begin(), i.campos.end(), [](const CampoRastreado& c) { return (c.tipo & ~1u) == SQL_BLOB; });
        // For a blob the buffer holds only its id; the contents, when the observer asked for them,
        // are in `in.blobs`.
        i.mensagem = in.buffer;
        if (i.blob) i.blobs = std::move(in.blobs);
    }
    r.Instrucao(std::move(i));
}

}  // namespace detail

}  // namespace qvor::db
