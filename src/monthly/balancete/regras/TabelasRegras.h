#pragma once
// What the numbered rules share besides the account checks: account lists built from codes (each code
// completed to nine digits and quoted), the account line of an account row and the formats of the steps.
#include <initializer_list>
#include <string>
#include <vector>

#include "monthly/balancete/regras/ContextoRegras.h"

namespace qvor::monthly::balancete::regras {

// "'522920000','622130000'": every code completed to nine digits (CompletaConta) and quoted.
std::string ListaContas(std::initializer_list<const char*> contas);
std::string ListaContas(const std::vector<std::string>& contas);

// "->CONTA \"<BALCO>-<TITCO>\" NATUREZA -><D_C>" and, unless `semSaldo`, " SALDO FINAL:" and the amount,
// from the current row of `ds` (BALCO, TITCO, D_C, SALDO_FINAL).
std::string LinhaConta(db::Dataset& ds, bool semSaldo = false);

// Amount formats the steps name besides "#,##0.00".
inline constexpr const char* kFormatoCurto = "#,0.00";
inline constexpr const char* kFormatoBranco = "#,##0.00 ";

// The condition "(<col> LIKE 'p1%' OR <col> LIKE 'p2%' ...)" over code prefixes (digits only).
std::string PrefixosContas(const std::string& coluna, std::initializer_list<const char*> prefixos);

}  // namespace qvor::monthly::balancete::regras
