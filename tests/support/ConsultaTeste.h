#pragma once
// The first column of the first row of a query, for the tests' checks ("<nenhuma linha>" when none).
#include <string>

#include "platform/db/Query.h"

namespace qvor::test {

inline std::string PrimeiroValor(db::Connection& c, const std::string& sql) {
    db::Query q(c, "qTeste");
    q.SetSQL(sql);
    q.Open();
    return q.Eof() ? std::string("<nenhuma linha>") : q.FieldAt(0).AsString();
}

}  // namespace qvor::test
