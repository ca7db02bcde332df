/*
 * Hands out the next number of a series, computed as the highest stored value plus one.
 * ReservaNumeracao adds the table to the transaction's protected-write list before the start, and
 * ProximoNumero refuses to read unless that transaction is active and lists the table. Numeric
 * columns are computed by the server, while text columns are fetched and compared here through
 * NumeroDosDigitos.
 */
#include "DataModules/UNumeracao.h"

#include <algorithm>
#include <regex>
#include <stdexcept>

#include "platform/db/Errors.h"
#include "platform/db/Query.h"

namespace qvor::datamodules {

namespace {

// Table and column names cannot be bound as parameters and go into the SQL as text, so only a
// letter followed by up to 62 letters, digits, "_" or "$" passes.
void ExigeIdentificador(const std::string& nome) {
    static const std::regex kIdentificador("[A-Za-z][A-Za-z0-9_$]{0,62}");
    if (!std::regex_match(nome, kIdentificador))
        throw db::DbError(db::DbErrorKind::Usage, "Nome inválido para numeração: " + nome);
}

}  // namespace

void ReservaNumeracao(db::Transaction& tr, const std::string& tabela) {
    ExigeIdentificador(tabela);
    std::vector<std::string> reservas = tr.ProtectedWrite();
    // The existing list is copied and extended, so tables reserved earlier stay in it and a
    // repeated call adds no duplicate.
    if (std::find(reservas.begin(), reservas.end(), tabela) == reservas.end()) reservas.push_back(tabela);
    tr.ReserveProtectedWrite(std::move(reservas));
}

std::int64_t ProximoNumero(db::Transaction& tr, const std::string& tabela, const std::string& coluna,
                           const std::string& condicao,
                           const std::vector<std::pair<std::string, db::Value>>& parametros,
                           ColunaNumeracao tipo) {
    ExigeIdentificador(tabela);
    ExigeIdentificador(coluna);
    const auto& reservas = tr.ProtectedWrite();
    if (!tr.IsActive() || std::find(reservas.begin(), reservas.end(), tabela) == reservas.end())
        throw db::DbError(db::DbErrorKind::Usage,
                          "A numeração de " + tabela + " exige uma transação ativa que reserve a tabela");
    db::Query q(tr.GetConnection(), "qProximoNumero");
    q.SetTransaction(&tr);
    if (tipo == ColunaNumeracao::Texto) {
        // the distinct texts, few for a numbering column; their numbers compared here
        std::string sql = "SELECT DISTINCT " + coluna + " FROM " + tabela + " WHERE " + coluna + " IS NOT NULL";
        // The parentheses keep an OR inside the condition from escaping the IS NOT NULL test.
        if (!condicao.empty()) sql += " AND (" + condicao + ")";
        q.SetSQL(sql);
        for (const auto& [nome, valor] : parametros) q.ParamByName(nome).SetValue(valor);
        q.Open();
        std::int64_t maior = 0;
        // Texts "9", "41" and "A-007" count as 9, 41 and 7, so the answer is 42.
        for (; !q.Eof(); q.Next()) maior = std::max(maior, NumeroDosDigitos(q.FieldAt(0).AsString()));
        q.Close();
        return maior + 1;
    }
    std::string sql = "SELECT COALESCE(MAX(" + coluna + "), 0) + 1 FROM " + tabela;
    if (!condicao.empty()) sql += " WHERE " + condicao;
    q.SetSQL(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).SetValue(valor);
    q.Open();
    const std::int64_t n = q.FieldAt(0).AsInt64();
    q.Close();
    return n;
}

std::int64_t NumeroDosDigitos(std::string_view texto) {
    std::int64_t n = 0;
    int digitos = 0;
    for (char c : texto) {
        if (c < '0' || c > '9') continue;
        if (digitos == 0 && c == '0') continue;  // leading zeros add nothing
        // Eighteen digits give at most 10^18 - 1, so the caller's + 1 still fits in 64 bits.
        if (++digitos > 18) break;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace qvor::datamodules
