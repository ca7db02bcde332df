#pragma once
// The columns of a dataset, or the parameters of a statement, found by name once before a loop over many
// rows, for readers and writers that bind a fixed list of them:
//   auto [ug, saldo] = CamposPorNome(q, "UG", "SALDO");        // each a Field&, in the order named
//   auto [mes, conta] = ParametrosPorNome(ins, "MES", "BALCO");  // each a Param&
// The names are looked up from left to right, so a missing one raises the error of the first one missing.
#include <tuple>

namespace qvor::db {

template <class Conjunto, class... Nomes>
auto CamposPorNome(Conjunto& conjunto, const Nomes&... nomes) {
    return std::tuple<decltype(conjunto.FieldByName(nomes))...>{conjunto.FieldByName(nomes)...};
}

template <class Comando, class... Nomes>
auto ParametrosPorNome(Comando& comando, const Nomes&... nomes) {
    return std::tuple<decltype(comando.ParamByName(nomes))...>{comando.ParamByName(nomes)...};
}

}  // namespace qvor::db
