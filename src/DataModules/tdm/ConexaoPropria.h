#pragma once
// What work on a connection of its own (a run's) asks of the main data module without its connection: the
// module's state (partition, user) with statements on the caller's connection.
#include <string>

namespace qvor::db {
class Connection;
}

namespace qvor::datamodules {

class TDM;

// A parameter of CONFIG_QVOR ("" when absent), as TDM::RETORNA_PARAMETRO reads it, on `conexao`.
std::string RetornaParametro(TDM& dm, db::Connection& conexao, const std::string& modulo, const std::string& parametro);

// The chart-of-accounts log row, as TDM::GravaLogPCASP writes it, in a transaction of its own on `conexao`.
void GravaLogPCASP(TDM& dm, db::Connection& conexao, const std::string& referencia, const std::string& tipoLancamento,
                   const std::string& empresa);

}  // namespace qvor::datamodules
