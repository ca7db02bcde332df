// MemTable: an in-memory dataset (the stand-in for client datasets) with field definitions given at
// run time, named indexes, C++ predicate filters and the Dataset aggregates.
//
//   MemTable t("cdsItens");
//   t.AddField("PK_ITEM", FieldType::Integer);
//   t.AddField("NOME", FieldType::String, 60);
//   t.AddField("VALOR", FieldType::Decimal, 0, /*required*/ false, /*precision*/ 15, /*scale*/ 2);
//   t.CreateDataSet();
//   t.Append(); t.FieldByName("PK_ITEM").SetInteger(1); ...; t.Post();
//   t.AddIndex("porNome", {"NOME"}); t.SetIndexName("porNome");
//   Decimal total = t.Sum("VALOR");
//
// A String field of size 0 holds text of any length. Close() discards the rows. Pending-change
// tracking (UpdatesPending, CommitUpdates, CancelUpdates) works as in queries.
#pragma once

#include <string>
#include <vector>

#include "platform/db/Dataset.h"

namespace qvor::db {

struct IndexDef {
    std::string name;
    std::vector<std::string> fields;
    std::vector<bool> descending;   // per field; missing entries mean ascending
    bool unique = false;            // Post of a duplicate raises "Key violation"
    bool caseInsensitive = false;
};

class MemTable : public Dataset {
public:
    explicit MemTable(std::string name = {});
    ~MemTable() override;

    // Field definitions (while closed).
    void AddField(FieldDef def);
    void AddField(const std::string& name, FieldType type, int size = 0, bool required = false,
                  int precision = 0, int scale = 0);
    void ClearFields();
    std::vector<FieldDef>& Definitions() { return defs_; }

    // Opens empty with the definitions.
    void CreateDataSet();
    void Open() override;          // CreateDataSet when closed
    void Close() override;         // rows are discarded
    void EmptyDataSet();           // removes every row (no pending changes remain)

    // Replaces structure and rows with those of `source` (its visible rows, in its order; the rows
    // arrive as saved rows, without pending changes). The table is open afterwards.
    void CopyFrom(const Dataset& source);
    // The same, then `source` closed: its rows are taken, not copied, when they are all saved and visible in
    // the order read (a query just opened), and copied as by CopyFrom otherwise.
    void TakeFrom(Dataset& source);
    // Appends the visible rows of `source`, matching fields by name (missing ones stay null).
    void AppendFrom(const Dataset& source);

    // Post of an edited row as its saved state, as Post then CommitUpdates would leave it but without keeping
    // its old values (a column computed for every row loaded). A row that already holds pending changes, or
    // a new one, is posted as by Post.
    void PostAsSaved();

    void AddIndex(IndexDef index);
    void AddIndex(const std::string& name, std::vector<std::string> fields, bool unique = false);
    void DeleteIndex(const std::string& name);
    // "" = the order in which rows were added. A named index and IndexFieldNames exclude each other.
    void SetIndexName(const std::string& name);
    void SetIndexFieldNames(const std::string& names) override;
    const std::string& IndexName() const { return indexName_; }

protected:
    void DoBeforePost() override;

private:
    void ApplyIndex();
    std::vector<FieldDef> defs_;
    std::vector<IndexDef> indexes_;
    std::string indexName_;
};

}  // namespace qvor::db
