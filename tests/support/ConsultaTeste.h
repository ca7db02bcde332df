#pragma once
// Query results for the tests' checks: the first column of the first row ("<nenhuma linha>" when none), and
// every row of an open query as text.
#include <string>
#include <vector>

#include "platform/db/Query.h"

namespace qvor::test {

inline std::string PrimeiroValor(db::Connection& c, const std::string& sql) {
    db::Query q(c, "qTeste");
    q.SetSQL(sql);
    q.Open();
    return q.Eof() ? std::string("<nenhuma linha>") : q.FieldAt(0).AsString();
}

// Every row of the open query, in the order read, each as its columns' texts joined by "|" ("[text]", "<null>"
// for a null); the query is closed after.
inline std::vector<std::string> LinhasComoTexto(db::Query& q) {
    std::vector<std::string> r;
    for (q.First(); !q.Eof(); q.Next()) {
        std::string l;
        for (int i = 0; i < q.FieldCount(); ++i)
            l += (i ? "|" : "") + (q.FieldAt(i).IsNull() ? std::string("<null>") : "[" + q.FieldAt(i).AsString() + "]");
        r.push_back(l);
    }
    q.Close();
    return r;
}

}  // namespace qvor::test
