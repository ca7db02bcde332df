#pragma once
// Numbers that continue a MAX+1 series (batch numbers, file numbers, court codes) taken by several
// workstations at once. The number is read inside the transaction that uses it, after that
// transaction has reserved the numbered table for protected write: a second workstation's
// transaction waits at its start until the first one ends, and then reads the first one's number.
// A transaction that fails leaves no gap: its number was never committed and is taken again.
//
//   db::Transaction tr(con);
//   datamodules::ReservaNumeracao(tr, "LOTES");      // before it starts
//   db::TransactionGuard g(tr);
//   int64_t n = datamodules::ProximoNumero(tr, "LOTES", "NUMERO", "DB = :DB AND ANO = :ANO",
//                                          {{"DB", int64_t{3}}, {"ANO", int64_t{2026}}});
//   ... INSERT INTO LOTES (..., NUMERO) VALUES (..., n) in tr ...
//   g.Commit();
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace qvor::datamodules {

// Makes `tr` (not started yet) reserve `tabela` for protected write when it starts.
void ReservaNumeracao(db::Transaction& tr, const std::string& tabela);

// How the numbered column holds its numbers.
enum class ColunaNumeracao {
    Numero,  // a numeric column: MAX on the server
    Texto,   // a text column (stored files and peers keep it text): each value read as the number its digits make,
             // every other character ignored, so "9" counts below "41"; a value without digits counts as 0
};

// MAX(coluna) + 1 of the rows of `tabela` that meet `condicao` (bound parameters only), 1 for none.
// `tr` must be active and hold the protected-write reservation of `tabela` (see ReservaNumeracao);
// table and column are identifiers of the program (letters, digits, "_" and "$").
std::int64_t ProximoNumero(db::Transaction& tr, const std::string& tabela, const std::string& coluna,
                           const std::string& condicao = {},
                           const std::vector<std::pair<std::string, db::Value>>& parametros = {},
                           ColunaNumeracao tipo = ColunaNumeracao::Numero);

// The number a text holds by its digits alone (others ignored); 0 without digits. Digits beyond the 18th
// are ignored, so the value stays within 64 bits.
std::int64_t NumeroDosDigitos(std::string_view texto);

}  // namespace qvor::datamodules
