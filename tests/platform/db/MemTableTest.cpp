// In-memory tables: definitions, indexes, filters, sums, copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

using namespace qvor::db;

namespace {

void Add(MemTable& t, int pk, const char* nome, const char* valor) {
    t.Append();
    t.FieldByName("PK_ITEM").SetInteger(pk);
    t.FieldByName("NOME").SetString(nome);
    if (valor) t.FieldByName("VALOR").SetDecimal(Decimal::Parse(valor));
    t.Post();
}

void Define(MemTable& t) {
    t.AddField("PK_ITEM", FieldType::Integer, 0, true);
    t.AddField("NOME", FieldType::String, 20);
    t.AddField("VALOR", FieldType::Decimal, 0, false, 15, 2);
    t.AddField("OBS", FieldType::String);  // size 0: any length
    t.AddField("DIA", FieldType::Date);
    t.CreateDataSet();
}

std::vector<int> Keys(MemTable& t) {
    std::vector<int> r;
    for (t.First(); !t.Eof(); t.Next()) r.push_back(t.FieldByName("PK_ITEM").AsInteger());
    return r;
}

}  // namespace

TEST(MemTable, IndexesFiltersAndSums) {
    MemTable t("cdsItens");
    Define(t);
    Add(t, 3, "Carla", "10.10");
    Add(t, 1, "ana", "0.20");
    Add(t, 2, "Bruno", nullptr);
    Add(t, 4, "Ângelo", "-5.00");
    EXPECT_EQ(Keys(t), (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(t.Sum("VALOR").ToString(), "5.30");
    EXPECT_EQ(t.CountNotNull("VALOR"), 3);

    t.AddIndex("porChave", {"PK_ITEM"});
    t.AddIndex(IndexDef{"porValorDesc", {"VALOR"}, {true}, false, false});
    t.SetIndexName("porChave");
    EXPECT_EQ(Keys(t), (std::vector<int>{1, 2, 3, 4}));
    t.SetIndexName("porValorDesc");
    EXPECT_EQ(Keys(t), (std::vector<int>{3, 1, 4, 2}));  // nulls last when descending
    Add(t, 5, "Eva", "1.00");
    EXPECT_EQ(t.FieldByName("PK_ITEM").AsInteger(), 5);  // the cursor follows the new row
    EXPECT_EQ(Keys(t), (std::vector<int>{3, 5, 1, 4, 2}));

    t.SetFilter([](Dataset& d) { return !d.FieldByName("VALOR").IsNull() && d.FieldByName("VALOR").AsDecimal() > Decimal(); });
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(t.Sum("VALOR").ToString(), "11.30");
    t.ClearFilter();
    t.SetIndexName("");
    EXPECT_EQ(Keys(t), (std::vector<int>{3, 1, 2, 4, 5}));

    // long text in a size-0 field, dates
    t.First();
    t.Edit();
    t.FieldByName("OBS").SetString(std::string(5000, 'x') + "ção");
    t.FieldByName("DIA").SetDate(EncodeDate(2026, 2, 28));
    t.Post();
    EXPECT_EQ(t.FieldByName("OBS").AsString().size(), 5000u + 5u);
    EXPECT_EQ(t.FieldByName("DIA").AsString(), "28/02/2026");
}

TEST(MemTable, UniqueIndexRangeAndRequired) {
    MemTable t("cds");
    Define(t);
    t.AddIndex("pk", {"PK_ITEM"}, true);
    Add(t, 1, "a", "1");
    try {
        Add(t, 1, "b", "2");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.Kind(), DbErrorKind::KeyViolation);
        EXPECT_STREQ(e.what(), "Key violation");
    }
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 1);
    t.Append();
    try {
        t.Post();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_STREQ(e.what(), "Field 'PK_ITEM' must have a value");
    }
    t.Cancel();
    t.FieldByName("VALOR").SetRange(0, 100);
    t.Edit();
    try {
        t.FieldByName("VALOR").SetInteger(5000);
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.Kind(), DbErrorKind::RangeError);
        EXPECT_STREQ(e.what(), "5000 is not a valid value for field 'VALOR'. The allowed range is 0 to 100");
    }
    t.FieldByName("NOME").SetString("12345678901234567890");
    EXPECT_THROW(t.FieldByName("NOME").SetString("123456789012345678901"), DbError);
    t.Cancel();
}

TEST(MemTable, NewRecordHookAndChangeTracking) {
    MemTable t("cds");
    t.AddField("PK_ITEM", FieldType::Integer);
    t.AddField("DB", FieldType::Integer);
    t.SetOnNewRecord([](Dataset& d) {
        d.FieldByName("DB").SetInteger(3);
        d.FieldByName("PK_ITEM").SetInteger(-static_cast<int64_t>(d.RecordCount()) - 1);
    });
    t.Open();
    t.Append();
    t.Post();
    t.Append();
    t.Post();
    EXPECT_EQ(t.FieldByName("DB").AsInteger(), 3);
    EXPECT_EQ(t.FieldByName("PK_ITEM").AsInteger(), -2);
    EXPECT_EQ(t.ChangeCount(), 2);
    t.CommitUpdates();
    EXPECT_FALSE(t.UpdatesPending());
    t.First();
    t.Delete();
    EXPECT_EQ(t.RecordCount(), 1);
    t.CancelUpdates();
    EXPECT_EQ(t.RecordCount(), 2);
    t.EmptyDataSet();
    EXPECT_TRUE(t.IsEmpty());
}

// PostAsSaved writes a saved row's new values as saved ones; anything else is posted as by Post.
TEST(MemTable, PostAsSavedLeavesASavedRowWithoutPendingChanges) {
    MemTable t("cdsItens");
    Define(t);
    t.AddIndex("porNome", {"NOME"}, true);
    t.Open();
    Add(t, 1, "A", "1.00");
    Add(t, 2, "B", "2.00");
    t.CommitUpdates();

    // a saved row: its new value is the saved one
    t.First();
    t.Edit();
    t.FieldByName("VALOR").SetDecimal(Decimal::Parse("7.50"));
    t.PostAsSaved();
    EXPECT_EQ(t.RowStatus(), UpdateStatus::Unmodified);
    EXPECT_FALSE(t.UpdatesPending());
    EXPECT_FALSE(t.RevertRecord(t.Bookmark()));
    t.CancelUpdates();
    t.First();
    EXPECT_EQ(t.FieldByName("VALOR").AsDecimal().ToString(), "7.50");

    // a row with a pending change keeps it, and its saved values
    t.Next();
    t.Edit();
    t.FieldByName("VALOR").SetDecimal(Decimal::Parse("3.00"));
    t.Post();
    t.Edit();
    t.FieldByName("VALOR").SetDecimal(Decimal::Parse("4.00"));
    t.PostAsSaved();
    EXPECT_EQ(t.RowStatus(), UpdateStatus::Modified);
    t.CancelUpdates();
    t.Last();
    EXPECT_EQ(t.FieldByName("VALOR").AsDecimal().ToString(), "2.00");

    // a new row is an insertion; the unique index still refuses a duplicate
    t.Append();
    t.FieldByName("PK_ITEM").SetInteger(3);
    t.FieldByName("NOME").SetString("C");
    t.PostAsSaved();
    EXPECT_EQ(t.RowStatus(), UpdateStatus::Inserted);
    EXPECT_EQ(t.ChangeCount(), 1);
    t.First();
    t.Edit();
    t.FieldByName("NOME").SetString("B");
    EXPECT_THROW(t.PostAsSaved(), DbError);
    t.Cancel();

    // a filtered view drops the row its new values leave out
    t.CommitUpdates();
    t.SetFilter([](Dataset& d) { return d.FieldByName("VALOR").IsNull() || d.FieldByName("VALOR").AsDecimal() < Decimal::Parse("5"); });
    EXPECT_EQ(t.RecordCount(), 2);
    t.First();
    t.Edit();
    t.FieldByName("VALOR").SetDecimal(Decimal::Parse("9.00"));
    t.PostAsSaved();
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_FALSE(t.UpdatesPending());
}

TEST(MemTable, CopyFromQuery) {
    qvor::test::TestInstallation inst;
    inst.Fiscal().ExecuteImmediate(
        "INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, MODULO, PARAMETRO, VALOR, DETALHAMENTO) VALUES (1, 'MURAVE', 'B', 'ção', 'memo 1')");
    inst.Fiscal().ExecuteImmediate(
        "INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, MODULO, PARAMETRO, VALOR) VALUES (2, 'MURAVE', 'A', 'x')");
    Query q(inst.Fiscal(), "QrConfig");
    q.SetSQL("SELECT PK_CONFIG_QVOR, MODULO, PARAMETRO, VALOR, DETALHAMENTO FROM CONFIG_QVOR ORDER BY PK_CONFIG_QVOR");
    q.Open();
    MemTable t("cdsConfig");
    t.CopyFrom(q);
    q.Close();
    ASSERT_EQ(t.RecordCount(), 2);
    EXPECT_FALSE(t.UpdatesPending());
    EXPECT_EQ(t.FieldByName("VALOR").AsString(), "ção");
    EXPECT_EQ(t.FieldByName("DETALHAMENTO").AsString(), "memo 1");
    EXPECT_EQ(t.FieldByName("PARAMETRO").Size(), 60);
    t.AddIndex("modPar", {"MODULO", "PARAMETRO"});
    t.SetIndexName("modPar");
    EXPECT_EQ(t.FieldByName("PARAMETRO").AsString(), "B");  // the current row stays current
    t.First();
    EXPECT_EQ(t.FieldByName("PARAMETRO").AsString(), "A");
    EXPECT_TRUE(t.Locate(std::vector<std::string>{"MODULO", "PARAMETRO"}, std::vector<Value>{std::string("MURAVE"), std::string("B")}));
    EXPECT_EQ(t.FieldByName("PK_CONFIG_QVOR").AsInteger(), 1);
}

// TakeFrom leaves the table as CopyFrom would, whether it takes the query's rows or copies them, and closes
// the query.
TEST(MemTable, TakeFromHoldsWhatACopyHoldsAndClosesTheSource) {
    qvor::test::TestInstallation inst;
    for (const char* s : {"INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, MODULO, PARAMETRO, VALOR, DETALHAMENTO) VALUES (1, 'MURAVE', "
                          "'B', 'ção', 'memo 1')",
                          "INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, MODULO, PARAMETRO, VALOR) VALUES (2, 'MURAVE', 'A', 'x')",
                          "INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, MODULO, PARAMETRO, VALOR, DETALHAMENTO) VALUES (3, 'MURAVE', "
                          "'C', 'y', 'memo 3')"})
        inst.Fiscal().ExecuteImmediate(s);
    struct Caso {
        const char* nome;
        void (*prepara)(Query&);
    } casos[] = {
        {"just opened", [](Query&) {}},
        {"filtered", [](Query& q) { q.SetFilter([](Dataset& d) { return d.FieldByName("PARAMETRO").AsString() != "A"; }); }},
        {"ordered", [](Query& q) { q.SetIndexFieldNames("PARAMETRO"); }},
        {"edited", [](Query& q) {
             q.Edit();
             q.FieldByName("VALOR").SetString("z");
             q.Post();
         }},
    };
    auto linhas = [](Dataset& d) {
        std::vector<std::string> r;
        for (d.First(); !d.Eof(); d.Next()) {
            std::string l;
            for (int i = 0; i < d.FieldCount(); ++i) l += d.FieldAt(i).Name() + "=" + d.FieldAt(i).AsString() + ";";
            r.push_back(l);
        }
        return r;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto abre = [&](Query& q) {
            q.SetSQL("SELECT PK_CONFIG_QVOR, MODULO, PARAMETRO, VALOR, DETALHAMENTO FROM CONFIG_QVOR ORDER BY PK_CONFIG_QVOR");
            q.Open();
            c.prepara(q);
        };
        Query qc(inst.Fiscal(), "QrCopia"), qt(inst.Fiscal(), "QrTomada");
        abre(qc);
        abre(qt);
        MemTable copia("cdsCopia"), tomada("cdsTomada");
        copia.CopyFrom(qc);
        tomada.TakeFrom(qt);
        EXPECT_FALSE(qt.IsOpen());
        EXPECT_FALSE(tomada.UpdatesPending());
        ASSERT_EQ(tomada.FieldCount(), copia.FieldCount());
        for (int i = 0; i < copia.FieldCount(); ++i) {
            EXPECT_EQ(tomada.FieldAt(i).Type(), copia.FieldAt(i).Type());
            EXPECT_EQ(tomada.FieldAt(i).Size(), copia.FieldAt(i).Size());
            EXPECT_EQ(tomada.FieldAt(i).Required(), copia.FieldAt(i).Required());
        }
        EXPECT_EQ(linhas(tomada), linhas(copia));
        // the table's own changes are tracked from its saved rows on
        tomada.Last();
        tomada.Edit();
        tomada.FieldByName("DETALHAMENTO").SetString("outro");
        tomada.Post();
        tomada.Append();
        tomada.FieldByName("PK_CONFIG_QVOR").SetInteger(9);
        tomada.FieldByName("MODULO").SetString("MURAVE");
        tomada.FieldByName("PARAMETRO").SetString("D");
        tomada.Post();
        EXPECT_EQ(tomada.ChangeCount(), 2);
        tomada.CancelUpdates();
        EXPECT_EQ(linhas(tomada), linhas(copia));
    }
}

TEST(MemTable, OrderByFieldNamesAndNamedIndexesExcludeEachOther) {
    MemTable t("cdsItens");
    Define(t);
    Add(t, 3, "Bia", "1");
    Add(t, 1, "Caio", "2");
    Add(t, 2, "Ana", "3");
    t.SetIndexFieldNames("NOME");
    EXPECT_EQ(Keys(t), (std::vector<int>{2, 3, 1}));
    Add(t, 4, "Aldo", nullptr);  // a new row takes its place in the order
    EXPECT_EQ(Keys(t), (std::vector<int>{4, 2, 3, 1}));
    EXPECT_THROW(t.SetIndexFieldNames("NOME;NADA"), DbError);
    EXPECT_EQ(t.IndexFieldNames(), "NOME");  // a refused order leaves the one in force

    t.AddIndex("porChave", {"PK_ITEM"});
    t.SetIndexName("porChave");
    EXPECT_EQ(t.IndexFieldNames(), "");
    EXPECT_EQ(Keys(t), (std::vector<int>{1, 2, 3, 4}));
    t.SetIndexFieldNames("VALOR;NOME");  // nulls first
    EXPECT_EQ(t.IndexName(), "");
    EXPECT_EQ(Keys(t), (std::vector<int>{4, 3, 1, 2}));
    t.SetIndexFieldNames("");
    EXPECT_EQ(Keys(t), (std::vector<int>{3, 1, 2, 4}));

    // the order survives closing and opening again
    t.SetIndexFieldNames("NOME");
    t.Close();
    t.Open();
    Add(t, 9, "Zeca", nullptr);
    Add(t, 8, "Ari", nullptr);
    EXPECT_EQ(Keys(t), (std::vector<int>{8, 9}));
}

// An ordered view puts each appended or edited row where sorting every row again would, ties in the order
// the rows came in, and leaves the cursor on it; committing the changes keeps the rows and the cursor.
TEST(MemTable, AnOrderedViewPlacesEachPostedRowAsAFullSortWould) {
    MemTable t("cdsItens");
    Define(t);
    t.SetIndexFieldNames("NOME");
    auto ordemCompleta = [&t] {
        t.SetIndexFieldNames("");
        t.SetIndexFieldNames("NOME");
        return Keys(t);
    };
    const char* nomes[] = {"Bia", "Ana", "Bia", "Caio", "Ana", "Bia", "Aldo", "Caio", "Bia", "Zé"};
    for (int i = 0; i < 10; ++i) {
        Add(t, i + 1, nomes[i], nullptr);
        EXPECT_EQ(t.FieldByName("PK_ITEM").AsInteger(), i + 1);
        const std::vector<int> vista = Keys(t);
        EXPECT_EQ(vista, ordemCompleta()) << "after row " << i + 1;
    }
    // the same name, one strictly between its neighbours, one tied with others, one to each end
    const std::pair<int, const char*> edicoes[] = {{3, "Bia"}, {4, "Beto"}, {7, "Bia"}, {2, "Zz"}, {10, "A"}, {5, "Caio"}};
    for (const auto& e : edicoes) {
        ASSERT_TRUE(t.Locate("PK_ITEM", Value(int64_t{e.first})));
        t.Edit();
        t.FieldByName("NOME").SetString(e.second);
        t.Post();
        EXPECT_EQ(t.FieldByName("PK_ITEM").AsInteger(), e.first);
        const std::vector<int> vista = Keys(t);
        EXPECT_EQ(vista, ordemCompleta()) << "after editing row " << e.first;
    }
    ASSERT_TRUE(t.Locate("PK_ITEM", Value(int64_t{4})));
    t.CommitUpdates();
    EXPECT_EQ(t.FieldByName("PK_ITEM").AsInteger(), 4);
    EXPECT_FALSE(t.Eof());
    const std::vector<int> vista = Keys(t);
    EXPECT_EQ(vista, ordemCompleta());
}

TEST(MemTable, FieldSettingsRevertAndPostErrors) {
    MemTable t("cdsItens");
    FieldSettings valor;
    valor.name = "VALOR";
    valor.displayFormat = "#,##0.00";
    FieldSettings nome;
    nome.name = "NOME";
    nome.required = true;
    nome.editMask = "!>aaa;0;_";
    t.SetFieldSettings({valor, nome});
    Define(t);
    for (int vez = 0; vez < 2; ++vez) {  // kept across opens
        EXPECT_EQ(t.FieldByName("VALOR").DisplayFormat(), "#,##0.00");
        EXPECT_EQ(t.FieldByName("NOME").EditMask(), "!>aaa;0;_");
        EXPECT_TRUE(t.FieldByName("NOME").Required());
        t.Close();
        t.Open();
    }
    FieldSettings falta;
    falta.name = "NADA";
    t.SetFieldSettings({falta});
    t.Close();
    try {
        t.Open();
        FAIL() << "a design field the table lacks must fail the open";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Kind(), DbErrorKind::FieldNotFound);
        EXPECT_EQ(std::string(e.what()), "cdsItens: Field 'NADA' not found");
    }
    EXPECT_FALSE(t.IsOpen());
    t.SetFieldSettings({});
    t.Open();

    // reverting one row's pending change
    Add(t, 1, "Ana", "1");
    Add(t, 2, "Bia", "2");
    t.CommitUpdates();
    t.First();
    const int ana = t.Bookmark();
    t.Edit();
    t.FieldByName("NOME").SetString("Ana Maria");
    t.Post();
    t.Next();
    const int bia = t.Bookmark();
    t.Delete();
    Add(t, 3, "Caio", nullptr);
    const int caio = t.Bookmark();
    EXPECT_EQ(t.ChangeCount(), 3);
    EXPECT_TRUE(t.RevertRecord(bia));   // the deleted row comes back
    EXPECT_TRUE(t.RevertRecord(ana));   // with its saved values
    EXPECT_TRUE(t.RevertRecord(caio));  // the new row goes away
    EXPECT_FALSE(t.RevertRecord(ana));  // nothing pending any more
    EXPECT_FALSE(t.UpdatesPending());
    EXPECT_EQ(Keys(t), (std::vector<int>{1, 2}));
    t.First();
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "Ana");

    // a failed post: the hook sees the error and decides
    std::vector<std::string> vistos;
    PostErrorAction acao = PostErrorAction::Abort;
    t.SetOnPostError([&](Dataset& d, const std::exception& e) {
        EXPECT_EQ(d.State(), DatasetState::Insert);
        vistos.push_back(e.what());
        return acao;
    });
    t.Append();
    t.FieldByName("NOME").SetString("sem chave");
    EXPECT_THROW(t.Post(), AbortError);
    EXPECT_EQ(t.State(), DatasetState::Insert);
    acao = PostErrorAction::Fail;
    EXPECT_THROW(t.Post(), DbError);
    EXPECT_EQ(vistos, (std::vector<std::string>(2, "Field 'PK_ITEM' must have a value")));
    t.FieldByName("PK_ITEM").SetInteger(7);
    t.Post();
    EXPECT_EQ(vistos.size(), 2u);

    int antes = 0, depois = 0;
    t.SetBeforeClose([&](Dataset& d) { antes += d.IsOpen() ? 1 : 100; });
    t.SetAfterClose([&](Dataset& d) { depois += d.IsOpen() ? 100 : 1; });
    t.Close();
    t.Close();  // already closed: no events
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(depois, 1);
}

// Whether another row holds a whole-number value (what a new row's temporary key asks for every row) follows
// every change of the rows: rows appended, a value written back, a row deleted and brought back, the row in
// edit left out, the changes committed or undone, the rows emptied. Each answer is compared with the rows as
// the cursor reads them.
TEST(MemTable, OtherRowHoldsFollowsEveryChangeOfTheRows) {
    MemTable t("cdsChaves");
    t.AddField("PK_ITEM", FieldType::Integer);
    t.AddField("VALOR", FieldType::Decimal, 0, false, 15, 2);
    t.Open();
    const int pk = t.FieldByName("PK_ITEM").Index();
    const std::vector<int64_t> sondas{-1, -5, -6, -7, 77, -1500, -1501, 0};
    const auto confere = [&](const std::string& passo) {
        SCOPED_TRACE(passo);
        std::vector<int64_t> valores;
        for (t.First(); !t.Eof(); t.Next()) valores.push_back(t.FieldAt(pk).AsInt64());
        for (int64_t v : sondas)
            EXPECT_EQ(t.OtherRowHolds(pk, v), std::find(valores.begin(), valores.end(), v) != valores.end()) << v;
    };
    for (int k = 1; k <= 1500; ++k) {
        t.Append();
        EXPECT_FALSE(t.OtherRowHolds(pk, -k));
        if (k > 1) {
            EXPECT_TRUE(t.OtherRowHolds(pk, -(k - 1)));
        }
        t.FieldByName("PK_ITEM").SetInteger(-k);
        t.FieldByName("VALOR").SetDecimal(Decimal::Parse("1.50"));
        t.Post();
    }
    confere("appended");
    t.CommitUpdates();
    confere("committed");

    t.SetRecNo(5);  // key -5
    t.Edit();
    EXPECT_FALSE(t.OtherRowHolds(pk, -5));  // its own row only
    EXPECT_TRUE(t.OtherRowHolds(pk, -6));
    t.FieldByName("PK_ITEM").SetInteger(77);
    t.Post();
    confere("written back");
    t.SetRecNo(6);
    t.Delete();
    confere("deleted");
    t.CancelUpdates();
    confere("undone");
    t.SetRecNo(7);
    t.Delete();
    t.CommitUpdates();
    confere("deletion committed");
    t.Append();
    t.FieldByName("PK_ITEM").SetInteger(-7);
    t.Post();
    const int nova = t.RecNo();
    confere("appended again");
    t.SetRecNo(nova);
    EXPECT_TRUE(t.RevertRecord(t.Bookmark()));
    confere("reverted");
    t.EmptyDataSet();
    confere("emptied");
    for (int64_t v : sondas) EXPECT_FALSE(t.OtherRowHolds(pk, v)) << v;
}

// Rows applied one at a time move the rows' generation before each new row's question, so the first question
// after every change is answered by walking the rows and a second one by the count: both give the cursor's
// answer, the row in edit left out, whether the value asked first is held or not.
TEST(MemTable, OtherRowHoldsAnswersTheFirstQuestionAfterEachChange) {
    MemTable t("cdsChaves");
    t.AddField("PK_ITEM", FieldType::Integer);
    t.Open();
    const int pk = t.FieldByName("PK_ITEM").Index();
    constexpr int kLinhas = 40;
    for (int k = 1; k <= kLinhas; ++k) {
        t.Append();
        t.FieldByName("PK_ITEM").SetInteger(-k);
        t.Post();
    }
    t.CommitUpdates();
    const auto guardadas = [&] {
        std::vector<int64_t> v;
        for (t.First(); !t.Eof(); t.Next()) v.push_back(t.FieldAt(pk).AsInt64());
        return v;
    };
    for (int k = 1; k <= kLinhas; ++k) {
        SCOPED_TRACE(k);
        t.SetRecNo(k);
        t.Edit();
        t.FieldByName("PK_ITEM").SetInteger(k);  // the key read back after the row's insert
        t.Post();
        t.CommitUpdates();
        const std::vector<int64_t> valores = guardadas();
        // held and not held, each asked first in turn
        const std::vector<int64_t> sondas = k % 2 ? std::vector<int64_t>{k, -k, -(k + 1)} : std::vector<int64_t>{-k, -(k + 1), k};
        for (int64_t v : sondas)
            EXPECT_EQ(t.OtherRowHolds(pk, v), std::find(valores.begin(), valores.end(), v) != valores.end()) << v;
        // the row in edit holds its own value only: asked first after a change, then again
        t.SetRecNo(k);
        t.Edit();
        t.FieldByName("PK_ITEM").SetInteger(k);
        t.Post();
        t.SetRecNo(k);
        t.Edit();
        EXPECT_FALSE(t.OtherRowHolds(pk, k));
        EXPECT_FALSE(t.OtherRowHolds(pk, k));
        if (k > 1) {
            EXPECT_TRUE(t.OtherRowHolds(pk, k - 1));
        }
        t.Cancel();
    }
}

namespace {
// The resident memory of this process, in MiB.
double ResidenteMiB() {
    std::ifstream f("/proc/self/status");
    std::string linha;
    while (std::getline(f, linha))
        if (linha.rfind("VmRSS:", 0) == 0) return std::atof(linha.c_str() + 6) / 1024.0;
    return 0;
}
// A table of numbered items with a long name (about 250 bytes a row).
void DefineItens(MemTable& t) {
    t.AddField("PK_ITEM", FieldType::Integer, 0, true);
    t.AddField("NOME", FieldType::String, 240);
    t.CreateDataSet();
}
// The items' names: this text and the item's number within its call.
const std::string kNomeItem(230, 'x');
// n items appended from the key `primeiro` on.
void AcrescentaItens(MemTable& t, int primeiro, int n) {
    for (int i = 0; i < n; ++i) {
        t.Append();
        t.FieldByName("PK_ITEM").SetInteger(primeiro + i);
        t.FieldByName("NOME").SetString(kNomeItem + std::to_string(i));
        t.Post();
    }
}
}  // namespace

// A table filled and emptied in parts (the staged rows of a long month) reuses its row memory, keeps nothing of
// the earlier parts, and what closed tables left for later loads goes back to the system when asked.
TEST(MemTable, EmptiedInPartsReusesItsMemoryAndIdleMemoryGoesBack) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator holds freed memory back in its quarantine: the resident size says nothing of ours.
    GTEST_SKIP() << "resident memory is not measurable under the address sanitizer";
#endif
    constexpr int kPorParte = 40000;  // about 10 MiB of rows
    MemTable t("FdPartes");
    DefineItens(t);
    double depoisDaPrimeira = 0;
    for (int parte = 0; parte < 5; ++parte) {
        AcrescentaItens(t, parte * kPorParte, kPorParte);
        ASSERT_EQ(t.RecordCount(), kPorParte);
        t.First();
        EXPECT_EQ(t.FieldByName("PK_ITEM").AsInteger(), parte * kPorParte) << "only this part's rows";
        t.Last();
        EXPECT_EQ(t.FieldByName("NOME").AsString(), kNomeItem + std::to_string(kPorParte - 1));
        t.EmptyDataSet();
        EXPECT_TRUE(t.IsEmpty());
        if (parte == 0) depoisDaPrimeira = ResidenteMiB();
    }
    EXPECT_LT(ResidenteMiB() - depoisDaPrimeira, 6.0) << "four more parts took new memory";

    t.Close();  // its row blocks are kept for the next loads
    const double antes = ResidenteMiB();
    LiberaMemoriaOciosa();
    EXPECT_GT(antes - ResidenteMiB(), 4.0) << "the kept row blocks were not given back";
    t.Open();  // and a new load still finds memory
    t.Append();
    t.FieldByName("PK_ITEM").SetInteger(1);
    t.Post();
    EXPECT_EQ(t.RecordCount(), 1);
}

// What a closed table left for the next loads serves a load that follows at once, and goes back to the system
// by itself when no load takes it for a few seconds.
TEST(MemTable, RowMemoryLeftByAClosedTableServesTheNextLoadAndGoesBackWhenIdle) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "resident memory is not measurable under the address sanitizer";
#endif
    constexpr int kLinhas = 80000;  // about 20 MiB of rows
    auto carrega = [&](MemTable& t) {
        DefineItens(t);
        AcrescentaItens(t, 0, kLinhas);
    };
    LiberaMemoriaOciosa();
    {
        MemTable t("FdPrimeira");
        carrega(t);
    }
    const double guardada = ResidenteMiB();
    {
        MemTable t("FdSegunda");
        carrega(t);
        EXPECT_LT(ResidenteMiB() - guardada, 6.0) << "the second load did not reuse the first one's memory";
    }
    const double antes = ResidenteMiB();
    double agora = antes;
    for (int i = 0; i < 150 && antes - agora < 16.0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        agora = ResidenteMiB();
    }
    EXPECT_GT(antes - agora, 16.0) << "the idle row memory stayed with the process";
}

// A text field read as a number: blanks around the digits are dropped, an empty text is zero, and what is no
// number of the kind asked for fails with the error's classic text; a whole number read as a 32-bit integer
// fails when it does not fit.
TEST(MemTable, TextAndWideNumbersReadAsNumbersGiveTheValueOrTheClassicError) {
    MemTable t("cdsConversoes");
    t.AddField("TEXTO", FieldType::String, 30);
    t.AddField("GRANDE", FieldType::BigInt);
    t.CreateDataSet();
    Field& texto = t.FieldByName("TEXTO");
    Field& grande = t.FieldByName("GRANDE");
    // what each read gives: the value, or "!" and the error's text
    auto leitura = [](auto ler) -> std::string {
        try {
            return ler();
        } catch (const DbError& e) {
            return std::string("!") + e.what();
        }
    };
    struct Caso {
        const char* texto;
        const char* inteiro;  // AsInteger, the same as AsInt64 where it fits
        const char* real;     // AsFloat
        const char* decimal;  // AsDecimal
    };
    const Caso casos[] = {
        {" 42 ", "42", "42", "42"},
        {"-7", "-7", "-7", "-7"},
        {"", "0", "0", "0"},
        {"   ", "0", "0", "0"},
        {"12.50", "!'12.50' is not a valid integer value", "12.5", "12.50"},
        {"abc", "!'abc' is not a valid integer value", "!'abc' is not a valid floating point value", nullptr},
    };
    for (const Caso& c : casos) {
        t.Append();
        texto.SetString(c.texto);
        t.Post();
        EXPECT_EQ(leitura([&] { return std::to_string(texto.AsInteger()); }), c.inteiro) << "'" << c.texto << "'";
        EXPECT_EQ(leitura([&] { return std::to_string(texto.AsInt64()); }), c.inteiro) << "'" << c.texto << "'";
        EXPECT_EQ(leitura([&] {
                      std::ostringstream o;
                      o << texto.AsFloat();
                      return o.str();
                  }),
                  c.real)
            << "'" << c.texto << "'";
        if (c.decimal)
            EXPECT_EQ(leitura([&] { return texto.AsDecimal().ToString(); }), c.decimal) << "'" << c.texto << "'";
        else
            EXPECT_THROW(texto.AsDecimal(), std::exception) << "'" << c.texto << "'";
    }

    const std::pair<int64_t, const char*> inteiros[] = {
        {2147483647, "2147483647"},
        {-2147483648LL, "-2147483648"},
        {2147483648LL, "!2147483648 is not a valid integer value"},
        {-9000000000LL, "!-9000000000 is not a valid integer value"},
    };
    for (const auto& [valor, esperado] : inteiros) {
        t.Append();
        grande.SetInteger(valor);
        t.Post();
        EXPECT_EQ(leitura([&] { return std::to_string(grande.AsInteger()); }), esperado) << valor;
        EXPECT_EQ(grande.AsInt64(), valor);
    }
}
