// Datasets: rows held in memory with a cursor, typed fields, cached updates, filters and indexes.
// Query (a database SELECT) and MemTable (an in-memory table) share this interface.
//
// Reading:   q.Open(); for (q.First(); !q.Eof(); q.Next()) total += q.FieldByName("VALOR").AsDecimal();
// Changing:  q.Edit(); q.FieldByName("NOME").SetString("Ana"); q.Post();   (cached: kept in memory)
//            q.Insert()/q.Append() ... q.Post(); q.Delete(); q.Cancel();
//            Query::ApplyUpdates writes the pending rows; CommitUpdates forgets them as saved;
//            CancelUpdates throws them away.
//
// Rows live in compact per-row buffers (the wire layout of the columns); fields are decoded only
// when read. Text is UTF-8 on the program side (AsString/SetString) and WIN1252 in the buffers;
// AsBytes/SetBytes give and take the stored bytes unchanged (any byte 0..255).
//
// Texts of the layer's errors (DbError) are those the message translators expect:
//   "<name>: Field 'X' not found", "Cannot perform this operation on a closed dataset",
//   "<name>: Dataset not in edit or insert mode", "Field 'X' must have a value",
//   "<v> is not a valid value for field 'X'. The allowed range is <a> to <b>", "Key violation".
//
// Conversions: AsString of a number uses "." and no grouping (a decimal without trailing zero
// decimals: 12.50 -> "12.5"); of a date "DD/MM/YYYY"; of a timestamp "DD/MM/YYYY HH:MM:SS" (the time
// left out at midnight); of a Boolean "True"/"False". A null field reads as "", 0, 0.0, false or the
// date serial 0. AsInteger/AsInt64 of a decimal or double truncate toward zero.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DateTime.h"
#include "platform/db/Decimal.h"
#include "platform/db/Errors.h"
#include "platform/db/Value.h"

namespace qvor::db {

enum class FieldType {
    Unknown,
    String,     // VARCHAR
    FixedChar,  // CHAR
    SmallInt,
    Integer,
    BigInt,
    Float,      // FLOAT / DOUBLE PRECISION
    Decimal,    // NUMERIC / DECIMAL with a scale
    Date,
    Time,
    DateTime,   // TIMESTAMP
    Boolean,
    Blob,       // BLOB SUB_TYPE 0 (binary)
    Memo,       // BLOB SUB_TYPE TEXT
};

const char* FieldTypeName(FieldType type);

struct FieldDef {
    std::string name;          // as the dataset shows it (the column's alias)
    FieldType type = FieldType::Unknown;
    int size = 0;              // characters for String/FixedChar (0 in a MemTable: unlimited text)
    int precision = 0;         // Decimal: 4, 9 or 18 by storage (or as defined in a MemTable)
    int scale = 0;             // Decimal: number of decimals
    bool required = false;     // NOT NULL column (queries) or as defined (MemTables)
    bool readOnly = false;
    std::string originTable;   // queries: the column's table and column, empty for expressions
    std::string originColumn;
};

enum class DatasetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// What happens to a post that failed once the post-error hook has seen the error.
enum class PostErrorAction {
    Fail,    // the error reaches the caller
    Abort,   // the post ends with a silent AbortError; the dataset stays in edit or insert state
};

// Settings of a field that belong to the dataset's design, kept across opens. A listed field that the
// opened statement does not have makes the open fail ("<name>: Field 'X' not found").
struct FieldSettings {
    std::string name;
    std::optional<bool> required;
    std::string displayFormat;   // FormatFloat mask for numbers ("#,##0.00")
    std::string editMask;        // the edit controls' mask, e.g. 0000\.00\.00\.00;1;_
};

class Dataset;
namespace detail { struct RowStore; }

// Rules a program gives every dataset it creates, run after the dataset's own work: once an open has
// built the fields (before the after-open event), once a new row has been started (after the new-record
// event) and before a row is posted (after the before-post event, before the required-field check).
// One set per process, installed at start-up before any dataset is used; none by default.
class DatasetRules {
public:
    virtual ~DatasetRules() = default;
    virtual void AfterOpen(Dataset&) const {}
    virtual void NewRecord(Dataset&) const {}
    virtual void BeforePost(Dataset&) const {}
};
// Not owned: the rules live as long as the process (nullptr: no rules).
void InstallDatasetRules(const DatasetRules* rules);
const DatasetRules* InstalledDatasetRules();

// Gives back to the system the memory that closed datasets left for later loads (row blocks kept for reuse)
// and what the allocator keeps free, so that a long job ends without holding its largest moment. For the end
// of a job (a package, a run), not for a loop: the next loads pay their page faults again.
void LiberaMemoriaOciosa();

class Field {
public:
    const std::string& Name() const;
    const FieldDef& Def() const;
    FieldType Type() const { return Def().type; }
    int Size() const { return Def().size; }
    int Precision() const { return Def().precision; }
    int Scale() const { return Def().scale; }
    int Index() const { return index_; }
    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Numeric range checked on assignment (RangeError with the classic text).
    void SetRange(long double minValue, long double maxValue);
    void ClearRange() { hasRange_ = false; }
    // Display format of a number (a FormatFloat mask; empty: as read) and the edit controls' mask.
    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(std::string mask) { displayFormat_ = std::move(mask); }
    const std::string& EditMask() const { return editMask_; }
    void SetEditMask(std::string mask) { editMask_ = std::move(mask); }

    bool IsNull() const;
    std::string AsString() const;
    std::string AsBytes() const;
    int32_t AsInteger() const;
    int64_t AsInt64() const;
    double AsFloat() const;
    Decimal AsDecimal() const;
    TDateTime AsDate() const;      // day part
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    Value AsValue() const;         // monostate for null

    // Assignment: only in edit or insert state (NotInEditMode otherwise).
    void Clear();                  // null
    void SetNull() { Clear(); }
    void SetString(std::string_view utf8);
    void SetBytes(std::string_view raw);
    void SetInteger(int64_t v);
    void SetInt64(int64_t v) { SetInteger(v); }
    void SetFloat(double v);
    void SetDecimal(const Decimal& v);
    void SetDate(TDateTime v);
    void SetDateTime(TDateTime v);
    void SetBoolean(bool v);
    void SetValue(const Value& v);

    Dataset& GetDataset() const { return *dataset_; }

private:
    friend class Dataset;
    Field(Dataset* dataset, int index) : dataset_(dataset), index_(index) {}
    void CheckRange(long double v, const std::string& shown) const;
    Dataset* dataset_;
    int index_;
    bool required_ = false;
    bool readOnly_ = false;
    bool hasRange_ = false;
    long double min_ = 0, max_ = 0;
    std::string displayFormat_, editMask_;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // text fields: the field starts with the value
};

class Dataset {
public:
    explicit Dataset(std::string name = {});
    virtual ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    virtual void Open() = 0;
    virtual void Close();
    bool IsOpen() const { return state_ != DatasetState::Inactive; }
    bool Active() const { return IsOpen(); }
    DatasetState State() const { return state_; }

    // Fields (valid while the dataset is open with this structure).
    int FieldCount() const;
    Field& FieldAt(int index);
    Field& FieldByName(std::string_view name);   // FieldNotFound: "<name>: Field 'X' not found"
    Field* FindField(std::string_view name);     // nullptr when missing (names without regard to case)
    const std::vector<FieldDef>& FieldDefs() const;
    std::vector<std::string> FieldNames() const;

    // Cursor over the visible rows (deleted rows and rows refused by the filter are not visible).
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const;
    int RecordCount() const;
    int RecNo() const;               // 1-based; 0 when empty
    void SetRecNo(int recNo);
    bool Locate(std::string_view field, const Value& value, LocateOptions options = {});
    bool Locate(const std::vector<std::string>& fields, const std::vector<Value>& values,
                LocateOptions options = {});
    // A field of another visible row (1-based), without moving the cursor.
    Value ValueAt(int recNo, std::string_view field) const;
    // Whether a row other than the one being edited holds `value` in the numeric field `fieldIndex`,
    // looking at every row that is not deleted, whatever the filter (a second cursor on the same data).
    bool OtherRowHolds(int fieldIndex, int64_t value) const;
    // Stable row identity for the current row (survives sorting and filtering); -1 when none.
    int Bookmark() const;
    bool GotoBookmark(int bookmark);

    // Editing.
    void Edit();
    void Insert();                   // new row before the current one
    void Append();                   // new row at the end
    void Post();
    void Cancel();
    void Delete();
    // Required fields that are null make Post fail with "Field 'X' must have a value" (default on).
    void SetCheckRequired(bool check) { checkRequired_ = check; }
    bool CheckRequired() const { return checkRequired_; }

    // Cached updates.
    bool UpdatesPending() const;
    int ChangeCount() const;
    UpdateStatus RowStatus() const;  // of the current row
    void CommitUpdates();            // pending changes become the saved state
    void CancelUpdates();            // pending changes are thrown away
    // Per-row error of the last ApplyUpdates for the current row ("" when none).
    std::string RowError() const;
    // Undoes the pending change of one row (by its bookmark, deleted rows included): a changed or
    // deleted row gets its saved values back, an inserted row goes away. False when the row has none.
    bool RevertRecord(int bookmark);

    // Order by fields: "A;B" (ascending, kept across opens and re-applied after every change);
    // "" = the natural order. An unknown field fails with "<name>: Field 'X' not found".
    virtual void SetIndexFieldNames(const std::string& names);
    const std::string& IndexFieldNames() const { return indexFieldNames_; }

    // Field settings of the design (see FieldSettings), applied at every open.
    void SetFieldSettings(std::vector<FieldSettings> settings) { fieldSettings_ = std::move(settings); }
    const std::vector<FieldSettings>& GetFieldSettings() const { return fieldSettings_; }

    // Filter: a C++ predicate evaluated with the dataset positioned on the row being tested.
    void SetFilter(std::function<bool(Dataset&)> predicate);
    void ClearFilter() { SetFilter(nullptr); }
    bool Filtered() const { return static_cast<bool>(filter_); }

    // A forward-only dataset (Query::SetUniDirectional) holds its current row only: moving on reads the next
    // one; going back, counting, searching, ordering, filtering, editing and the aggregates fail with
    // "<name>: Operation not allowed on a unidirectional dataset".
    bool UniDirectional() const { return uniDirectional_; }

    // Aggregates over the visible rows (nulls skipped).
    Decimal Sum(std::string_view field) const;       // integer and decimal fields (floats rounded to 6)
    double SumFloat(std::string_view field) const;
    int64_t CountNotNull(std::string_view field) const;

    // Hooks (derived classes may override the Do... operations instead).
    void SetBeforeOpen(std::function<void(Dataset&)> hook) { beforeOpen_ = std::move(hook); }
    void SetAfterOpen(std::function<void(Dataset&)> hook) { afterOpen_ = std::move(hook); }
    void SetOnNewRecord(std::function<void(Dataset&)> hook) { onNewRecord_ = std::move(hook); }
    void SetBeforePost(std::function<void(Dataset&)> hook) { beforePost_ = std::move(hook); }
    void SetAfterPost(std::function<void(Dataset&)> hook) { afterPost_ = std::move(hook); }
    void SetBeforeClose(std::function<void(Dataset&)> hook) { beforeClose_ = std::move(hook); }
    void SetAfterClose(std::function<void(Dataset&)> hook) { afterClose_ = std::move(hook); }
    // Asked before Delete removes the current row: false refuses the deletion silently (nothing changes).
    void SetBeforeDelete(std::function<bool(Dataset&)> hook) { beforeDelete_ = std::move(hook); }
    // Called when Post fails (required field, range, a refused write ...), the dataset still in edit or
    // insert state; its answer says whether the error goes on or the post is silently aborted.
    void SetOnPostError(std::function<PostErrorAction(Dataset&, const std::exception&)> hook) {
        onPostError_ = std::move(hook);
    }

protected:
    virtual void DoBeforeOpen();
    virtual void DoAfterOpen();
    virtual void DoOnNewRecord();
    virtual void DoBeforePost();
    virtual void DoAfterPost();
    // Called after a row change is kept in memory (non-cached queries write it at once).
    virtual void DoRowPosted() {}
    virtual void DoRowDeleted() {}

    // For Query and MemTable: install a new structure and rows, and go to Browse on the first row.
    void InstallStore(std::unique_ptr<detail::RowStore> store);
    void ReleaseStore();
    void CheckOpen() const;
    void CheckBrowse();
    void Rebuild(bool keepPosition);  // recompute the visible order (filter, index, deletions)
    detail::RowStore* Store() const { return store_.get(); }
    [[noreturn]] void RaiseFieldNotFound(std::string_view name) const;
    std::string Prefix() const;   // "<name>: " or ""
    void SetOrderComparator(std::function<bool(int, int)> less);  // row indexes of the store
    // Whether the visible rows' order or choice can depend on the column `field` (a filter, or an order
    // that takes it or a comparator of the caller's): a change of its value written into a row needs a
    // Rebuild.
    bool VisaoDependeDe(int field) const;
    const std::vector<int>& VisibleRows() const { return order_; }
    int CurrentRow() const;       // store index of the current row, -1 when none
    void SetUpdateError(int row, std::string message);
    void ClearUpdateErrors();
    // Forward-only reading: the store holds the current row only (row 0) and Next asks for the following one,
    // written over it (false at the end of the rows).
    void SetUniDirectionalMode(bool on) { uniDirectional_ = on; }
    virtual bool FetchNextRow() { return false; }
    void CheckBidirectional() const;

private:
    friend class Field;
    friend class MemTable;
    const uint8_t* ReadBuffer() const;
    uint8_t* WriteBuffer();
    void BeginNewRow(bool append);
    // Post; `pendente` false: an edited row without pending changes takes its new values as saved ones
    void PostCom(bool pendente);
    void PostRow(bool pendente);
    int PositionOfRow(int row) const;
    void ApplyIndexFieldNames();
    void ApplyFieldSettings();
    void IndexFieldNamesForLookUp();

    std::string name_;
    DatasetState state_ = DatasetState::Inactive;
    std::unique_ptr<detail::RowStore> store_;
    std::vector<std::unique_ptr<Field>> fields_;
    // The fields by name without regard to case: an open-addressed table of field indexes (-1: free), built
    // with the fields; the first field of a name is the one found, as a search in field order finds it.
    std::vector<int> fieldsByName_;
    std::vector<int> order_;   // visible rows, store indexes
    int cursor_ = -1;          // position in order_
    bool eof_ = true, bof_ = true;
    int evalRow_ = -1;         // row being tested by the filter
    std::vector<uint8_t> editBuf_;
    int editRow_ = -1;         // store index being edited (Edit state)
    bool appendMode_ = false;
    int insertBefore_ = -1;    // store index before which an inserted row goes
    bool checkRequired_ = true;
    bool uniDirectional_ = false;
    int uniRecNo_ = 0;         // forward-only: rows read so far
    std::function<bool(Dataset&)> filter_;
    std::function<bool(int, int)> orderLess_;
    std::vector<int> orderCols_;   // the columns of the order of SetIndexFieldNames (none: a caller's comparator)
    // The visible order without a Rebuild: an appended row, or an edited one whose values still sort it
    // strictly between its neighbours, put where the full stable sort would put it (false: not known).
    bool RecolocaSemReordenar(bool inserida, int row);
    // What Rebuild(true) sets when it would give the same order (the cursor on the same row, bof and eof).
    void ReposicionaComoRebuild();
    std::function<bool(Dataset&)> beforeDelete_;
    std::function<void(Dataset&)> beforeOpen_, afterOpen_, onNewRecord_, beforePost_, afterPost_, beforeClose_,
        afterClose_;
    std::function<PostErrorAction(Dataset&, const std::exception&)> onPostError_;
    std::string indexFieldNames_;
    std::vector<FieldSettings> fieldSettings_;
};

}  // namespace qvor::db
