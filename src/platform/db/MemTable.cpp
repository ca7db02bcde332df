/*
 * Holds a dataset in memory, in a RowStore laid out from field definitions or taken over from
 * another dataset. The paths that open the table share one order: build the store aside, install
 * it, apply the selected index, then run DoAfterOpen. Indexes are kept as definitions only:
 * ApplyIndex turns the selected one into a comparator over row numbers, and DoBeforePost checks
 * the unique ones by scanning the rows. Definitions and indexes outlive the rows, so a closed
 * table can be opened again with the same structure.
 */
#include "platform/db/MemTable.h"

#include <algorithm>
#include <cctype>

#include "platform/db/RowStore.h"
#include "platform/db/TextoInterno.h"

namespace qvor::db {

using namespace detail;

MemTable::MemTable(std::string name) : Dataset(std::move(name)) {}
MemTable::~MemTable() = default;

void MemTable::AddField(FieldDef def) {
    // Closing first discards the rows, because a store laid out from the old definitions has no
    // place for the new field.
    if (IsOpen()) Close();
    defs_.push_back(std::move(def));
}

void MemTable::AddField(const std::string& name, FieldType type, int size, bool required, int precision, int scale) {
    FieldDef d;
    d.name = name;
    d.type = type;
    d.size = size;
    d.required = required;
    d.precision = precision;
    d.scale = scale;
    AddField(std::move(d));
}

void MemTable::ClearFields() {
    if (IsOpen()) Close();
    defs_.clear();
}

void MemTable::CreateDataSet() {
    auto store = std::make_unique<RowStore>();
    store->defs = defs_;
    store->Layout();
    store->win1252 = true;
    // The store must be installed before ApplyIndex, which returns at once on a closed table and
    // captures the pointer of the installed store.
    InstallStore(std::move(store));
    ApplyIndex();
    DoAfterOpen();
}

void MemTable::Open() {
    if (IsOpen()) return;
    // Only this path runs DoBeforeOpen; a direct call of CreateDataSet goes without it.
    DoBeforeOpen();
    CreateDataSet();
}

void MemTable::Close() { Dataset::Close(); }

void MemTable::EmptyDataSet() {
    CheckOpen();
    Cancel();
    RowStore* st = Store();
    st->Mudou();
    st->rows.clear();
    st->natural.clear();
    st->blobs.clear();
    st->errors.clear();
    st->originals.clear();
    // the row memory too, for the rows that come next (a table filled and emptied in parts stays small)
    st->chunks.clear();
    st->wide.clear();
    // These counters and the pointer describe the chunks just cleared, so they go back to zero
    // with them; left alone, they would describe memory the store no longer holds.
    st->chunkUsed = st->chunkRows = 0;
    st->bytesUsados = st->bytesChunk = 0;
    st->chunkAtual = nullptr;
    st->primeiroBuffer = false;
    Rebuild(false);
}

void MemTable::CopyFrom(const Dataset& source) {
    source.CheckOpen();
    const RowStore* src = source.Store();
    // The copy is built aside, so an error while rows are being copied leaves this table as it
    // was.
    auto store = std::make_unique<RowStore>();
    store->defs = src->defs;
    store->slots = src->slots;
    store->rowSize = src->rowSize;
    store->trimChar = src->trimChar;
    store->win1252 = src->win1252;
    store->compacta = src->compacta;
    for (int r : source.VisibleRows()) {
        uint8_t* buf = store->Guarda(src->rows[r].data);
        // A blob's text is kept apart from the row bytes, so each one that is not null is read
        // from the source and put into the new store.
        for (const Slot& s : store->slots)
            if (s.sqlType == kSqlBlob && !RowStore::IsNull(s, buf)) store->PutBlob(s, buf, std::string(src->Bytes(s, src->rows[r].data)));
        Row row;
        row.data = buf;
        store->natural.push_back(static_cast<int>(store->rows.size()));
        store->rows.push_back(row);
    }
    defs_ = store->defs;
    // Only the definitions kept for later openings lose their origin; the store's own defs, copied
    // just before, still carry it.
    for (FieldDef& d : defs_) {
        d.originTable.clear();
        d.originColumn.clear();
    }
    InstallStore(std::move(store));
    // required flags follow the source's fields
    for (int i = 0; i < FieldCount(); ++i) FieldAt(i).SetRequired(const_cast<Dataset&>(source).FieldAt(i).Required());
    ApplyIndex();
    DoAfterOpen();
}

void MemTable::TakeFrom(Dataset& source) {
    source.CheckOpen();
    RowStore* src = source.Store();
    // The rows can be taken whole only if row i is also the i-th visible and the i-th natural one.
    // A filter showing 2 of 3 rows fails on the sizes, and a sort giving 2, 0, 1 fails in the
    // loop, which relies on the sizes being equal to index safely.
    bool inteiro = source.State() == DatasetState::Browse && src->originals.empty() && src->errors.empty() &&
                   source.VisibleRows().size() == src->rows.size() && src->natural.size() == src->rows.size();
    for (std::size_t i = 0; inteiro && i < src->rows.size(); ++i)
        inteiro = source.VisibleRows()[i] == static_cast<int>(i) && src->natural[i] == static_cast<int>(i) &&
                  !src->rows[i].dead && src->rows[i].status == UpdateStatus::Unmodified;
    if (!inteiro) {
        CopyFrom(source);
        source.Close();
        return;
    }
    // what CopyFrom's copy would hold: the same rows, layout and texts, fresh bookkeeping
    std::vector<bool> obrigatorios;
    // Read while the source is still open, then applied to this table's fields once InstallStore
    // has run.
    for (int i = 0; i < source.FieldCount(); ++i) obrigatorios.push_back(source.FieldAt(i).Required());
    std::unique_ptr<RowStore> store = std::move(source.store_);
    source.store_ = std::make_unique<RowStore>();  // empty, for the source's own closing
    source.Close();
    store->contagem = {};
    store->geracao = 0;
    defs_ = store->defs;
    for (FieldDef& d : defs_) {
        d.originTable.clear();
        d.originColumn.clear();
    }
    InstallStore(std::move(store));
    for (int i = 0; i < FieldCount(); ++i) FieldAt(i).SetRequired(obrigatorios[static_cast<std::size_t>(i)]);
    ApplyIndex();
    DoAfterOpen();
}

void MemTable::AppendFrom(const Dataset& source) {
    CheckOpen();
    Dataset& src = const_cast<Dataset&>(source);
    // Pairs of field positions, this table's and the source's, found once so that the row loop
    // needs no search by name.
    std::vector<std::pair<int, int>> map;
    for (int i = 0; i < FieldCount(); ++i) {
        Field* f = src.FindField(FieldAt(i).Name());
        if (f) map.emplace_back(i, f->Index());
    }
    int keep = src.Bookmark();
    for (int r : source.VisibleRows()) {
        src.evalRow_ = r;
        Append();
        for (auto [mine, theirs] : map) FieldAt(mine).SetValue(src.FieldAt(theirs).AsValue());
        // The source row is selected only while its values are read; it is let go before Post, so
        // the handlers Post runs do not see the source held on this row.
        src.evalRow_ = -1;
        Post();
    }
    src.evalRow_ = -1;
    if (keep >= 0) src.GotoBookmark(keep);
}

void MemTable::PostAsSaved() { PostCom(false); }

void MemTable::AddIndex(IndexDef index) {
    // Names are compared in upper case, so adding "PORNOME" replaces "porNome" instead of standing
    // beside it.
    indexes_.erase(std::remove_if(indexes_.begin(), indexes_.end(), [&](const IndexDef& i) { return Upper(i.name) == Upper(index.name); }),
                   indexes_.end());
    indexes_.push_back(std::move(index));
    // Redefining the index in use sorts again at once. The name is read from the list because
    // `index` has already been moved from.
    if (Upper(indexName_) == Upper(indexes_.back().name)) ApplyIndex();
}

void MemTable::AddIndex(const std::string& name, std::vector<std::string> fields, bool unique) {
    IndexDef d;
    d.name = name;
    d.fields = std::move(fields);
    d.unique = unique;
    AddIndex(std::move(d));
}

void MemTable::DeleteIndex(const std::string& name) {
    indexes_.erase(std::remove_if(indexes_.begin(), indexes_.end(), [&](const IndexDef& i) { return Upper(i.name) == Upper(name); }),
                   indexes_.end());
    if (Upper(indexName_) == Upper(name)) SetIndexName("");
}

void MemTable::SetIndexName(const std::string& name) {
    if (!name.empty()) {
        bool found = false;
        for (const IndexDef& i : indexes_)
            if (Upper(i.name) == Upper(name)) found = true;
        // Raised before anything changes, so an unknown name leaves the current order in place.
        if (!found) throw DbError(DbErrorKind::Usage, Prefix() + "Index '" + name + "' not found");
    }
    // The base version is called because this class's override would apply the index still named
    // in indexName_ before the new name is set.
    if (!name.empty() && !IndexFieldNames().empty()) Dataset::SetIndexFieldNames("");
    indexName_ = name;
    ApplyIndex();
}

void MemTable::SetIndexFieldNames(const std::string& names) {
    if (!names.empty()) indexName_.clear();
    Dataset::SetIndexFieldNames(names);
    if (names.empty()) ApplyIndex();
}

void MemTable::ApplyIndex() {
    if (!IsOpen()) return;
    const IndexDef* idx = nullptr;
    for (const IndexDef& i : indexes_)
        if (!indexName_.empty() && Upper(i.name) == Upper(indexName_)) idx = &i;
    if (!idx) {
        // The order is removed only when IndexFieldNames is empty too; otherwise the order in
        // force belongs to those fields.
        if (IndexFieldNames().empty()) SetOrderComparator(nullptr);
        return;
    }
    std::vector<int> cols;
    for (const std::string& f : idx->fields) cols.push_back(FieldByName(f).Index());
    std::vector<bool> desc = idx->descending;
    // Missing entries become ascending: fields A and B with descending {true} give {true, false},
    // so A runs down and B up.
    desc.resize(cols.size(), false);
    bool ci = idx->caseInsensitive;
    RowStore* st = Store();
    // Columns and directions are captured by value, so later changes to indexes_ do not reach the
    // comparator; the store is captured by pointer, so a new store needs ApplyIndex again. Rows
    // equal in every column answer false both ways, as a sort requires.
    SetOrderComparator([st, cols, desc, ci](int a, int b) {
        for (size_t k = 0; k < cols.size(); ++k) {
            int c = CompareSlot(*st, st->slots[cols[k]], st->rows[a].data, st->rows[b].data, ci);
            if (c != 0) return desc[k] ? c > 0 : c < 0;
        }
        return false;
    });
}

void MemTable::DoBeforePost() {
    Dataset::DoBeforePost();
    // unique indexes refuse a second row with the same key
    RowStore* st = Store();
    const uint8_t* mine = ReadBuffer();
    // An edited row is left out of the search, or it would clash with its own stored version; -1
    // matches no row, so a new one is compared with them all.
    int self = State() == DatasetState::Edit ? Bookmark() : -1;
    for (const IndexDef& idx : indexes_) {
        if (!idx.unique) continue;
        std::vector<int> cols;
        for (const std::string& f : idx.fields) cols.push_back(FieldByName(f).Index());
        // The natural list is scanned, not the visible rows, so a duplicate hidden by a filter is
        // still refused. Dead and deleted rows give their key back.
        for (int r : st->natural) {
            const Row& row = st->rows[r];
            if (r == self || row.dead || row.status == UpdateStatus::Deleted) continue;
            bool same = true;
            for (int c : cols)
                if (CompareSlot(*st, st->slots[c], row.data, mine, idx.caseInsensitive) != 0) {
                    same = false;
                    break;
                }
            if (same) throw DbError(DbErrorKind::KeyViolation, "Key violation");
        }
    }
}

}  // namespace qvor::db
