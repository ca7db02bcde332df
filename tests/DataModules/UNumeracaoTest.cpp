// The MAX+1 numbering inside a reserving transaction (the several-workstation case runs on the real
// server, in the server tests).
#include <gtest/gtest.h>

#include "DataModules/UNumeracao.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "support/TestInstallation.h"

using namespace qvor;

TEST(Numeracao, NextNumberOfItsScopeOnlyInsideAReservingTransaction) {
    test::TestInstallation inst;
    db::Connection& con = inst.Fiscal();
    con.ExecuteImmediate("CREATE TABLE TESTE_LOTE (DB INTEGER, ANO INTEGER, NUMERO INTEGER)");
    con.ExecuteImmediate("INSERT INTO TESTE_LOTE VALUES (0, 2026, 4)");
    con.ExecuteImmediate("INSERT INTO TESTE_LOTE VALUES (0, 2025, 9)");
    con.ExecuteImmediate("INSERT INTO TESTE_LOTE VALUES (3, 2026, 12)");

    db::Transaction tr(con);
    datamodules::ReservaNumeracao(tr, "TESTE_LOTE");
    db::TransactionGuard g(tr);
    auto proximo = [&](int db, int ano) {
        return datamodules::ProximoNumero(tr, "TESTE_LOTE", "NUMERO", "DB = :DB AND ANO = :ANO",
                                          {{"DB", int64_t{db}}, {"ANO", int64_t{ano}}});
    };
    EXPECT_EQ(proximo(0, 2026), 5);
    EXPECT_EQ(proximo(3, 2026), 13);
    EXPECT_EQ(proximo(5, 2026), 1);  // an empty scope starts at 1
    EXPECT_EQ(datamodules::ProximoNumero(tr, "TESTE_LOTE", "NUMERO"), 13);
    EXPECT_THROW(datamodules::ReservaNumeracao(tr, "TESTE_LOTE"), db::DbError);  // already running
    g.Commit();

    // Without the reservation, or with a name that is not an identifier, nothing is read.
    db::Transaction sem(con);
    db::TransactionGuard g2(sem);
    EXPECT_THROW(datamodules::ProximoNumero(sem, "TESTE_LOTE", "NUMERO"), db::DbError);
    db::Transaction tr2(con);
    EXPECT_THROW(datamodules::ReservaNumeracao(tr2, "TESTE_LOTE; DROP"), db::DbError);
}

// A batch column kept as text is numbered by the numbers its texts hold, not by text order.
TEST(Numeracao, TextColumnNumberedByItsDigits) {
    EXPECT_EQ(datamodules::NumeroDosDigitos("41"), 41);
    EXPECT_EQ(datamodules::NumeroDosDigitos(" 0042 "), 42);
    EXPECT_EQ(datamodules::NumeroDosDigitos("L-7a"), 7);
    EXPECT_EQ(datamodules::NumeroDosDigitos("sem"), 0);
    EXPECT_EQ(datamodules::NumeroDosDigitos(""), 0);

    test::TestInstallation inst;
    db::Connection& con = inst.Fiscal();
    con.ExecuteImmediate("CREATE TABLE TESTE_LOTE_TEXTO (DB INTEGER, LOTE VARCHAR(100))");
    for (const char* v : {"'9'", "'41'", "NULL", "'x'", "'100'"}) {
        const int db = std::string(v) == "'100'" ? 3 : 0;
        con.ExecuteImmediate("INSERT INTO TESTE_LOTE_TEXTO VALUES (" + std::to_string(db) + ", " + v + ")");
    }
    db::Transaction tr(con);
    datamodules::ReservaNumeracao(tr, "TESTE_LOTE_TEXTO");
    db::TransactionGuard g(tr);
    const auto texto = datamodules::ColunaNumeracao::Texto;
    EXPECT_EQ(datamodules::ProximoNumero(tr, "TESTE_LOTE_TEXTO", "LOTE", "DB = :DB", {{"DB", int64_t{0}}}, texto), 42);
    EXPECT_EQ(datamodules::ProximoNumero(tr, "TESTE_LOTE_TEXTO", "LOTE", {}, {}, texto), 101);
    EXPECT_EQ(datamodules::ProximoNumero(tr, "TESTE_LOTE_TEXTO", "LOTE", "DB = :DB", {{"DB", int64_t{7}}}, texto), 1);
    g.Commit();
}
