/*
 * Writes the changed rows of a query's row store back to their base table as INSERT, UPDATE and
 * DELETE statements. ApplyUpdates sorts the rows into shapes (kind of change plus columns
 * written), builds one statement per shape and runs it for the rows of that shape between setting
 * and ending a savepoint. Table descriptions, prepared statements and input layouts stay in
 * aplicacao_ from one call to the next, for as long as the connection's epoch is the same. A
 * refused row is noted and counted, and one refusal is enough to undo the whole apply. Without
 * cached updates, DoRowPosted and DoRowDeleted run the same path for a change at once and raise
 * its first error.
 */
#include "platform/db/Query.h"
#include "platform/db/Estatisticas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <unordered_map>

#include <firebird/Interface.h>

#include "platform/db/QueryInterno.h"
#include "platform/db/RowStore.h"
#include "platform/db/StatusFirebird.h"
#include "platform/db/TextoInterno.h"

namespace qvor::db {

using namespace Firebird;
using namespace detail;

// ---------------------------------------------------------------------------------------------
// Cached updates

namespace {

// Makes a delimited identifier, so case and odd characters survive. A quote inside the name is
// doubled: A"B becomes "A""B".
std::string Quote(const std::string& ident) {
    std::string r = "\"";
    for (char c : ident) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

// Reads the primary key columns, in key order, and the columns that can be written, through a
// Query of its own in the caller's transaction. A table without a primary key gives an empty key;
// a name the catalogue doesn't hold gives both lists empty, which ApplyUpdates takes as table not
// found.
TableInfo LoadTableInfo(Connection& con, Transaction& tr, const std::string& table) {
    TableInfo info;
    Query q(&con, "CatalogoChave");
    q.SetTransaction(&tr);
    // The catalogue pads its names with blanks; TRIM removes them so that they compare equal to
    // the origin names of the fields.
    q.SetSQL(
        "SELECT TRIM(S.RDB$FIELD_NAME) AS NOME FROM RDB$RELATION_CONSTRAINTS RC "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        "WHERE RC.RDB$RELATION_NAME = :T AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY S.RDB$FIELD_POSITION");
    q.ParamByName("T").SetString(table);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) info.key.push_back(q.FieldByName("NOME").AsString());
    q.Close();
    // Computed columns are left out because the server refuses a value for them.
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

// Drops the kept statements, layouts and table descriptions; the next ApplyUpdates reads and
// prepares them again.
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
            // The handle goes back to null before the error is raised, so a later call prepares
            // again instead of running a failed statement.
            s = nullptr;
            con.Raise(st.raw);
        }
    }
    detalhe::ContaInstrucaoEnviada();
    s->execute(&st.wrapper, tr.Raw(), nullptr, nullptr, nullptr, nullptr);
    if (st.Failed()) con.Raise(st.raw);
    detalhe::RastreiaSemMensagem(con, wire);
}

}  // namespace

// Returns how many rows were refused; 0 also means that nothing was pending. The rows keep their
// update status here: marking them as applied is left to CommitUpdates, as DoRowPosted does after
// a result of 0.
int Query::ApplyUpdates(int maxErrors) {
    CheckOpen();
    // A row still being edited is posted first, so that its values are in the store the loop below
    // walks.
    if (State() == DatasetState::Edit || State() == DatasetState::Insert) Post();
    updateErrors_.clear();
    ClearUpdateErrors();
    if (!UpdatesPending()) return 0;
    RowStore& store = *Store();
    std::string table = BaseTable();
    // Thrown before BeginCommand, so there is no command to end on this path.
    if (table.empty()) throw DbError(DbErrorKind::NoUpdateTable, Prefix() + "Tabela de atualização não identificada");

    bool autoStarted = false;
    Transaction& tr = BeginCommand(autoStarted);
    int errors = 0;
    // a key read back changed a column the visible order or filter looks at: the visible rows are put in
    // order again once the keys are in, whatever the apply's end
    bool reordena = false;
    try {
        // Prepared statements belong to the attachment they were made on. A cache with another
        // epoch is dropped whole and begun anew.
        if (aplicacao_ && aplicacao_->epoch != connection_->Epoch()) aplicacao_.reset();
        if (!aplicacao_) {
            aplicacao_ = std::make_unique<CacheAplicacao>();
            aplicacao_->epoch = connection_->Epoch();
        }
        CacheAplicacao& cache = *aplicacao_;
        // Trimming has to come before the loop: the shapes below hold pointers into the cached
        // statements. With 33 statements kept, the 16 used last stay and the other 17 are
        // released.
        cache.Apara();
        auto ti = cache.tabelas.find(table);
        if (ti == cache.tabelas.end()) {
            // Read into a local first, so that a table that isn't found leaves no empty entry in
            // the cache for later calls.
            TableInfo lida = LoadTableInfo(*connection_, tr, table);
            if (lida.writable.empty())
                throw DbError(DbErrorKind::NoUpdateTable, Prefix() + "Tabela '" + table + "' não encontrada");
            ti = cache.tabelas.emplace(table, std::move(lida)).first;
        }
        const TableInfo& info = ti->second;
        // Key fields set on the query take the place of the table's primary key.
        std::vector<std::string> key = keyFields_.empty() ? info.key : keyFields_;
        // dataset columns of the base table that can be written
        std::vector<int> own;
        // A column of a joined table, an expression without an origin and a computed column are
        // passed over here; `own` holds the store indexes of the rest, in column order. The digits
        // of a shape's key follow this order.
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
                // A key field that isn't among the writable columns is looked for by its name in
                // the dataset, which also finds an alias over an expression.
                Field* f = FindField(k);
                if (f) {
                    found = f->Index();
                    const FieldDef& d = store.defs[found];
                    if (d.originTable != table || d.originColumn.empty()) keyColumn[found] = Upper(k);
                }
            }
            if (found >= 0) keyCols.push_back(found);
        }
        // A key found only in part counts as no key, since a WHERE on some of its columns could
        // reach several rows. UPDATE and DELETE are then refused row by row, while INSERT still
        // runs, without RETURNING.
        if (keyCols.size() != key.size()) keyCols.clear();

        // Set once the table is known and before the first row is written, so that rolling back to
        // it undoes the rows of this apply and leaves earlier work of the same transaction in
        // place.
        PontoAplicacao(*connection_, tr, cache.pontos[0], 0);
        auto col = [&](int i) { return Quote(store.defs[i].originColumn); };
        IMaster* master = connection_->Library().Master();
        Status st(master);

        // One shape of row of this apply (its change, which columns it writes): the statement, its input
        // layout and the columns bound, made once and used for every row of that shape.
        struct Forma {
            // Both pointers lead into the cache. They stay good while statements and layouts are
            // added, because an unordered_map keeps its elements in place and a deque does so when
            // it grows at its end.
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
            // Creates the entry if the text is new; the missing stmt tells that it still has to be
            // prepared.
            CacheAplicacao::Instrucao& ins = cache.instrucoes[sql];
            if (!ins.stmt) {
                ins.wire = connection_->ToWire(sql);
                detalhe::ContaInstrucaoEnviada();
                Status sp(master);
                IStatement* s = connection_->RawAttachment()->prepare(
                    &sp.wrapper, tr.Raw(), static_cast<unsigned>(ins.wire.size()), ins.wire.c_str(),
                    static_cast<unsigned>(connection_->Params().dialect), IStatement::PREPARE_PREFETCH_METADATA);
                if (sp.Failed()) {
                    // The entry made above is removed, or the cache would keep a text without a
                    // statement. The shape isn't stored either, so the next row of that shape
                    // tries again.
                    cache.instrucoes.erase(sql);
                    connection_->Raise(sp.raw);
                }
                ins.stmt = s;
                // The output layout is described only for an INSERT with RETURNING; for the others
                // `saida` stays null, and execute gets no output buffer.
                if (!f.returning.empty()) {
                    ins.saida = s->getOutputMetadata(&sp.wrapper);
                    if (sp.Failed()) connection_->Raise(sp.raw);
                    const unsigned n = ins.saida->getCount(&sp.wrapper);
                    for (unsigned k = 0; k < n; ++k) {
                        // The lowest bit of the type says only that the column can be null. It is
                        // cleared here so that the type can be compared with the slot's.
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
            // One text can be run with differently described columns, so a layout is found by five
            // numbers per column: three columns make a signature of 15. Equal signatures share one
            // layout.
            std::vector<unsigned> assinatura;
            assinatura.reserve(f.cols.size() * 5);
            for (int c : f.cols) {
                const Slot& s = store.slots[c];
                assinatura.insert(assinatura.end(), {static_cast<unsigned>(s.sqlType), static_cast<unsigned>(s.subType),
                                                     s.length, static_cast<unsigned>(s.scale), s.charset});
            }
            for (CacheAplicacao::Entrada& e : ins.entradas)
                if (e.assinatura == assinatura) f.ent = &e;
            // Without columns, as in INSERT ... DEFAULT VALUES, there is no layout: `ent` stays
            // null, and the code that runs the row tests for that.
            if (!f.ent && !f.cols.empty()) {
                Status sb(master);
                IMetadataBuilder* b = master->getMetadataBuilder(&sb.wrapper, static_cast<unsigned>(f.cols.size()));
                if (sb.Failed()) connection_->Raise(sb.raw);
                // Releases the builder on each way out of this block, also when Raise throws.
                struct Rel {
                    IMetadataBuilder* b;
                    ~Rel() { b->release(); }
                } rel{b};
                for (unsigned k = 0; k < f.cols.size(); ++k) {
                    const Slot& s = store.slots[f.cols[k]];
                    // The added bit marks the parameter as nullable, whatever the column says,
                    // because the row may hold a null there.
                    b->setType(&sb.wrapper, k, static_cast<unsigned>(s.sqlType) | 1);
                    b->setSubType(&sb.wrapper, k, s.subType);
                    // A blob travels as its 8-byte id; its content is written apart, before the
                    // statement runs.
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
            // The buffers are made once per shape and used again for its later rows, which write
            // over the values of the row before.
            f.buffer.assign(f.ent ? f.ent->tamanho : 0, 0);
            f.saida.assign(ins.saidaTamanho, 0);
        };

        for (int row = 0; row < static_cast<int>(store.rows.size()); ++row) {
            Row& r = store.rows[row];
            if (r.dead || r.status == UpdateStatus::Unmodified) continue;
            // Tested before a row is begun: with maxErrors 0 the loop ends after the first
            // refusal, with 2 after the third, and a negative value sets no limit.
            if (maxErrors >= 0 && errors > maxErrors) break;
            try {
                const uint8_t* original = store.Original(row);
                // the row's shape: its change and the columns it writes
                chaveForma.clear();
                // The key is a letter and one digit per entry of `own`. An insert with three
                // columns whose second is null gives I101. The null column is left out of the
                // statement, so the server can fill in its default.
                if (r.status == UpdateStatus::Inserted) {
                    chaveForma += 'I';
                    for (int i : own) chaveForma += RowStore::IsNull(store.slots[i], r.data) ? '0' : '1';
                } else if (r.status == UpdateStatus::Modified) {
                    chaveForma += 'U';
                    bool algum = false;
                    for (int i : own) {
                        // Compared with the row as it was read, so only changed columns are
                        // written: a change in the last of three gives U001.
                        const bool mudou = !SameSlot(store, store.slots[i], original, r.data);
                        chaveForma += mudou ? '1' : '0';
                        algum = algum || mudou;
                    }
                    // The row may have changed only in columns of another table or of an
                    // expression. It is passed over without a statement and without an error.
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
                            // Position 0 of the key is the letter, hence k + 1. For I101 the first
                            // and third columns are named, with two "?" marks.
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
                        // The key is asked back because the server may set or change it, by a
                        // default or a trigger; the values go into the row after the execute.
                        if (!keyCols.empty()) {
                            sql += " RETURNING ";
                            for (size_t k = 0; k < keyCols.size(); ++k) {
                                const auto kc = keyColumn.find(keyCols[k]);
                                sql += (k ? ", " : "") + (kc == keyColumn.end() ? col(keyCols[k]) : Quote(kc->second));
                            }
                            f.returning = keyCols;
                        }
                    } else {
                        // Thrown inside the row's own try, so it counts as that row's refusal and
                        // the loop goes on within maxErrors.
                        if (keyCols.empty())
                            throw DbError(DbErrorKind::NoUpdateTable,
                                          Prefix() + "Unable to find record. No key specified (" + table + ")");
                        std::string where;
                        for (int k : keyCols) {
                            if (!where.empty()) where += " AND ";
                            const auto kc = keyColumn.find(k);
                            where += (kc == keyColumn.end() ? col(k) : Quote(kc->second)) + " = ?";
                        }
                        // The bound columns must follow the order of the "?" marks: those of SET
                        // first, then those of WHERE, which are added after this block. A DELETE
                        // has the key columns alone.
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
                    // Stored among the shapes only once it has been prepared. Moving `f` is
                    // harmless to its pointers, as they lead into the cache and not into `f`
                    // itself.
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
                    // The last chavesDoFim values come from the row as read, so a changed key
                    // still finds its old record. With ID changed from 7 to 8, n is 2 and
                    // chavesDoFim 1: k = 0 sends the new 8 for SET, k = 1 the old 7 for WHERE.
                    const uint8_t* src = (k >= n - f.chavesDoFim && original) ? original : r.data;
                    unsigned char* dst = f.buffer.data();
                    const bool null = RowStore::IsNull(s, src);
                    const int16_t nf = null ? -1 : 0;
                    // The null flag is written for each value, also as 0, because the buffer still
                    // holds the flag of the row before. For a null the old value bytes may stay,
                    // as the server goes by the flag.
                    std::memcpy(dst + f.ent->noff[k], &nf, 2);
                    if (null) continue;
                    if (s.sqlType == kSqlBlob) {
                        // The bytes become a new blob in this transaction, and its id is what the
                        // message carries.
                        ISC_QUAD id = WriteBlob(*connection_, tr, store.Bytes(s, src));
                        std::memcpy(dst + f.ent->off[k], &id, sizeof id);
                    } else if (s.fora) {
                        // Text held outside the row is put in the form the message wants, a 2-byte
                        // length and then the bytes: "abc" is sent as 3 followed by three bytes.
                        const std::string_view texto = store.Bytes(s, src);
                        const uint16_t len = static_cast<uint16_t>(texto.size());
                        std::memcpy(dst + f.ent->off[k], &len, 2);
                        std::memcpy(dst + f.ent->off[k] + 2, texto.data(), texto.size());
                    } else if (s.sqlType == kSqlVarying) {
                        // The slot already begins with its 2-byte length, so prefix and full room
                        // are copied together.
                        std::memcpy(dst + f.ent->off[k], src + s.offset, 2 + s.length);
                    } else {
                        std::memcpy(dst + f.ent->off[k], src + s.offset, s.length);
                    }
                }
                IMessageMetadata* inMeta = f.ent ? f.ent->meta : nullptr;
                // The status is shared by the rows; it is emptied so that the error of a refused
                // row isn't taken for one of this row.
                st.raw->init();
                detalhe::ContaInstrucaoEnviada();
                ins.stmt->execute(&st.wrapper, tr.Raw(), inMeta, inMeta ? f.buffer.data() : nullptr, ins.saida,
                                  ins.saida ? f.saida.data() : nullptr);
                if (st.Failed()) connection_->Raise(st.raw);
                if (IRastreioInstrucoes* rastreio = Rastreio()) {
                    Message in;
                    if (inMeta) {
                        // Message releases its meta when it is destroyed. The extra reference
                        // keeps the cached layout alive for the next row.
                        inMeta->addRef();
                        in.meta = inMeta;
                        in.buffer = f.buffer;
                    }
                    Rastreia(*rastreio, *connection_, ins.wire, in, false, 1, false, nullptr,
                             f.ent ? &f.ent->rastreados : nullptr);
                }
                if (f.checkCount) {
                    // A count of 0 means that no record has the key any more, a higher one that
                    // the key isn't unique. Both refuse the row, and the rollback below undoes
                    // what the statement did.
                    auto afetadas = ins.stmt->getAffectedRecords(&st.wrapper);
                    if (afetadas != 1)
                        throw DbError(DbErrorKind::NoUpdateTable, "Update command updated [" + std::to_string(afetadas) +
                                                                      "] instead of [1] record");
                }
                if (ins.saida) {
                    for (size_t k = 0; k < f.returning.size() && k < ins.saidaTipo.size(); ++k) {
                        const Slot& s = store.slots[f.returning[k]];
                        const unsigned t = ins.saidaTipo[k], len = ins.saidaTam[k];
                        // A returned value is taken over only if type and length equal the slot's,
                        // since it is copied byte by byte; otherwise the row keeps what it had.
                        if (static_cast<short>(t) != s.sqlType || len != s.length || s.sqlType == kSqlBlob) continue;
                        if (s.fora) {
                            // a compact row's text: compared as bytes and the row written anew
                            const unsigned char* v = f.saida.data() + ins.saidaOff[k];
                            int16_t nf;
                            std::memcpy(&nf, f.saida.data() + ins.saidaNoff[k], 2);
                            uint16_t n = 0;
                            if (!nf) std::memcpy(&n, v, 2);
                            const std::string_view novo(reinterpret_cast<const char*>(v + 2), n);
                            const bool eraNulo = RowStore::IsNull(s, r.data);
                            // Has to come before TrocaTexto, while the old text is still there to
                            // compare with.
                            if (!reordena && VisaoDependeDe(f.returning[k]) &&
                                (eraNulo != (nf != 0) || store.Bytes(s, r.data) != novo))
                                reordena = true;
                            store.TrocaTexto(r, s, novo, nf != 0);
                            store.Mudou();
                            continue;
                        }
                        // For varying text `len` leaves out the 2-byte prefix: a column of length
                        // 10 takes 12 bytes.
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
                // With the connection gone the remaining rows would fail as well, so the error
                // leaves the loop and ends the apply.
                if (connection_->IsLost()) throw;
                ++errors;
                updateErrors_.push_back({row, e.what(), e.Code()});
                SetUpdateError(row, e.what());
            } catch (const DbError& e) {
                ++errors;
                // Code 0 marks an error that didn't come from the server; DoRowPosted chooses the
                // exception type by it.
                updateErrors_.push_back({row, e.what(), 0});
                SetUpdateError(row, e.what());
            }
        }
        // One refusal takes back the accepted rows too, so the table receives the whole apply or
        // nothing of it.
        if (errors > 0) PontoAplicacao(*connection_, tr, cache.pontos[2], 2);
        else PontoAplicacao(*connection_, tr, cache.pontos[1], 1);
    } catch (...) {
        EndCommand(tr, autoStarted, false);
        if (reordena) {
            try {
                // A failure of the reordering is swallowed, so that the caller gets the error that
                // ended the apply.
                Rebuild(true);
            } catch (...) {
            }
        }
        throw;
    }
    EndCommand(tr, autoStarted, errors == 0);
    if (reordena) Rebuild(true);
    // The handler is called after the command has ended and only with cached updates; in the other
    // mode DoRowPosted raises the error.
    if (errors > 0 && cached_ && onUpdateError_) {
        // Works on a copy because the handler may call back into this query, and another
        // ApplyUpdates empties updateErrors_.
        const std::vector<UpdateError> refused = updateErrors_;
        for (const UpdateError& e : refused) {
            // The status is read before the handler runs. A deleted row is not made the current
            // one, but its error is still reported and Cancel can still revert it.
            const UpdateStatus status = store.rows[e.bookmark].status;
            if (status != UpdateStatus::Deleted) GotoBookmark(e.bookmark);
            if (onUpdateError_(*this, e, status) == UpdateErrorAction::Cancel) RevertRecord(e.bookmark);
        }
    }
    return errors;
}

// With cached updates the change waits for ApplyUpdates. Otherwise it is written now, with no
// refusal allowed: a server error is raised again as FbError with its code, others as DbError, and
// CommitUpdates is reached only after success.
void Query::DoRowPosted() {
    if (cached_) return;
    if (ApplyUpdates(0) > 0) {
        UpdateError e = updateErrors_.front();
        if (e.code != 0) throw FbError(e.message, {e.code});
        throw DbError(DbErrorKind::NoUpdateTable, e.message);
    }
    CommitUpdates();
}

// The row's Deleted status is what makes the shared path send a DELETE.
void Query::DoRowDeleted() { DoRowPosted(); }

}  // namespace qvor::db
