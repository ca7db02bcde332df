#pragma once
// The court's detail code of a resource link of the budget (link group and code), and the current-account
// balance statement the rule checks use.
//
//   const std::string detalhe = RETORNA_DETALHE_VINCULO(dm, "100", "01", false);  // "" when the court has none
#include <string>

#include "monthly/balancete/uIPCASP.h"

namespace qvor::db {
class Connection;
}

namespace qvor::monthly::balancete {

// The detail code of (grupo, codigo) for a client of the state SP from 2021 to 2026; the code unchanged
// from 2027; the empty text otherwise. A short code without remapping is asked of the database procedure
// MURAVE_VINCULO_DETALHE on `conexao` with the partition `particao` (-1 without partitions); its errors
// reach the caller.
std::string RETORNA_DETALHE_VINCULO(db::Connection& conexao, const TRegistroCliente& cliente, int particao,
                                    const std::string& grupo, const std::string& codigo, bool remap);
// The same with the main data module's client record and connection (nothing is read for a blank group
// or code).
std::string RETORNA_DETALHE_VINCULO(datamodules::TDM& dm, const std::string& grupo, const std::string& codigo,
                                    bool remap);

// TDM::SQLSaldoContaCorrente with the same arguments in the same order.
std::string SQLSaldoContaCorrenteBalancete(datamodules::TDM& dm, const std::string& chave, const std::string& conta,
                                           int having, const std::string& condicaoExtra, bool somenteZeradas,
                                           const std::string& ug);

// The same statement for a run that has no main data module (the zero-balance accounts are not asked for):
// the key's detail groups of the journal under `condicaoExtra`, every account and unit.
std::string SQLSaldoContaCorrenteBalancete(const std::string& chave, int having, const std::string& condicaoExtra);

}  // namespace qvor::monthly::balancete
