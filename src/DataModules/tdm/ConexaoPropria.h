#pragma once
// What work on a connection of its own (a run's) asks of the main data module without its connection: the
// module's state (partition, user) with statements on the caller's connection.
#include <map>
#include <string>

namespace qvor::db {
class Connection;
class Query;
}

namespace qvor::datamodules {

class TDM;

// Closes a query of the module when the scope that uses it ends (a failure to close is dropped).
struct FechaConsulta {
    db::Query& q;
    ~FechaConsulta();
};

// A parameter of CONFIG_QVOR ("" when absent), as TDM::RETORNA_PARAMETRO reads it, on `conexao`.
std::string RetornaParametro(TDM& dm, db::Connection& conexao, const std::string& modulo, const std::string& parametro);

// The chart-of-accounts log row, as TDM::GravaLogPCASP writes it, in a transaction of its own on `conexao`.
void GravaLogPCASP(TDM& dm, db::Connection& conexao, const std::string& referencia, const std::string& tipoLancamento,
                   const std::string& empresa);

// The revenue correlation of the chart database (previous code -> current code) of a state and year, read
// on `pcasp`, as TDM::Retorna_codre_correlacao loads it.
std::map<std::string, std::string> LeCorrelacaoReceita(db::Connection& pcasp, const std::string& uf, const std::string& ano);
// TDM::InverteOrigemCorrelacao and TDM::ContaCorrelacionada over `correlacao`, a query on the chart
// connection `plano` (the account correlation of the state and year is opened in it when it is closed).
std::string InverteOrigemCorrelacao(db::Connection& plano, db::Query& correlacao, const std::string& conta, const std::string& uf,
                                    const std::string& ano, const std::string& pula);
std::string ContaCorrelacionada(db::Connection& plano, db::Query& correlacao, const std::string& conta, const std::string& uf,
                                const std::string& ano, const std::string& pula);

}  // namespace qvor::datamodules
