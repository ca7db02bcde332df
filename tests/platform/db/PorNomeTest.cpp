// Columns and parameters found by name once, before a loop over many rows.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/db/Errors.h"
#include "platform/db/MemTable.h"
#include "platform/db/PorNome.h"
#include "platform/db/Query.h"

namespace qvor::db {
namespace {

// Checks that columns of an in-memory table and parameters of a query can be looked up by name in
// one call and used through the bindings it returns. Both tests build their table with the same
// three columns, created before any lookup. One covers names that exist, the other turns the error
// raised for an absent name into a kind and text to compare.
void DefineLinhas(MemTable& t) {
    t.AddField("UG", FieldType::Integer);
    t.AddField("BALCO", FieldType::String, 20);
    t.AddField("SALDO", FieldType::String, 20);
    t.CreateDataSet();
}

// The kind and text of the data-layer error that `chamada` raises.
template <class Chamada>
std::pair<DbErrorKind, std::string> ErroDe(Chamada chamada) {
    try {
        chamada();
    } catch (const DbError& e) {
        return {e.Kind(), e.what()};
    }
    // Reached only when the call raises nothing; the failure is recorded without leaving the
    // function, so a pair must still be returned.
    ADD_FAILURE() << "nenhum erro";
    return {};
}

TEST(PorNome, CadaNomeLigaASuaColunaOuParametroNaOrdemDada) {
    MemTable t("cdsLinhas");
    DefineLinhas(t);
    // named out of the table's order: each binding still reaches its own column, row after row
    auto [saldo, ug, balco] = CamposPorNome(t, "SALDO", "UG", "BALCO");
    // The bindings were taken while the table was empty, so they must follow the current row: the
    // second pass stores 2, "1.1.2" and "20".
    for (int i = 1; i <= 2; ++i) {
        t.Append();
        ug.SetInteger(i);
        balco.SetString("1.1." + std::to_string(i));
        saldo.SetString(std::to_string(10 * i));
        t.Post();
    }
    t.First();
    EXPECT_EQ(t.FieldByName("UG").AsInteger(), 1);
    EXPECT_EQ(t.FieldByName("BALCO").AsString(), "1.1.1");
    EXPECT_EQ(t.FieldByName("SALDO").AsString(), "10");
    t.Next();
    EXPECT_EQ(t.FieldByName("UG").AsInteger(), 2);
    EXPECT_EQ(t.FieldByName("BALCO").AsString(), "1.1.2");
    EXPECT_EQ(t.FieldByName("SALDO").AsString(), "20");

    // No connection is given, since the parameters come from the text alone.
    Query ins(nullptr, "qryInsere");
    ins.SetSQL("INSERT INTO T (MES, UG, BALCO) VALUES (:MES, :UG, :BALCO)");
    auto [pBalco, pMes] = ParametrosPorNome(ins, "BALCO", "MES");
    // Equal addresses show that the binding is the query's own parameter, not a copy.
    EXPECT_EQ(&pBalco, &ins.ParamByName("BALCO"));
    EXPECT_EQ(&pMes, &ins.ParamByName("MES"));
}

TEST(PorNome, UmNomeQueFaltaRecusaComOErroDoPrimeiroQueFalta) {
    MemTable t("cdsLinhas");
    DefineLinhas(t);
    // UG exists while NATUREZA and CONTA do not, so the error must name NATUREZA.
    EXPECT_EQ(ErroDe([&] { CamposPorNome(t, "UG", "NATUREZA", "CONTA"); }),
              std::make_pair(DbErrorKind::FieldNotFound, std::string("cdsLinhas: Field 'NATUREZA' not found")));

    Query ins(nullptr, "qryInsere");
    ins.SetSQL("INSERT INTO T (MES, UG) VALUES (:MES, :UG)");
    EXPECT_EQ(ErroDe([&] { ParametrosPorNome(ins, "MES", "ISF", "DB"); }),
              std::make_pair(DbErrorKind::ParamNotFound, std::string("qryInsere: Parameter 'ISF' not found")));
}

}  // namespace
}  // namespace qvor::db
