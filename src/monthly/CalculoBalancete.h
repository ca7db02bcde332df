#pragma once
// The trial balance of the month (CONPLA_TCE_MES) as the monthly run asks for it: a service object made
// for each computation, with the package flag as an argument, and a fixed stand-in that writes given rows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace qvor::monthly {

class ICalculoBalancete {
public:
    virtual ~ICalculoBalancete() = default;
    // Recomputes the month's trial balance of the entity or, for a joint package (`Tipo` 1), of the
    // consolidated set. `pacoteMensal`: it runs inside a monthly package (and then also checks that the
    // entities sharing a court code agree). Database errors propagate.
    virtual void CALCULA_BALANCETE(int Mes, int Tipo, const std::string& ENTIDADE, bool pacoteMensal) = 0;
};

// Makes the computation for one call, on the run's connection.
using FabricaCalculoBalancete = std::function<std::unique_ptr<ICalculoBalancete>(db::Connection& conexao)>;

// One row of a fixed trial balance.
struct LinhaBalanceteFixo {
    int ug = 0;
    std::string balco;
    double saldoInicial = 0, credi = 0, debit = 0, saldoFinal = 0;
    std::string isf = "-";
};

// A stand-in computation: replaces the month's rows of CONPLA_TCE_MES of the given entity (all of them for
// a joint package) by fixed rows, in one transaction, within the partition (-1: no partition); records
// every call.
class TBalanceteFixo final : public ICalculoBalancete {
public:
    struct Chamada {
        int mes = 0;
        int tipo = 0;
        std::string entidade;
        bool pacoteMensal = false;
    };
    TBalanceteFixo(db::Connection& conexao, int particao, std::vector<LinhaBalanceteFixo> linhas);
    void CALCULA_BALANCETE(int Mes, int Tipo, const std::string& ENTIDADE, bool pacoteMensal) override;
    const std::vector<Chamada>& Chamadas() const { return chamadas_; }

private:
    db::Connection& conexao_;
    int particao_;
    std::vector<LinhaBalanceteFixo> linhas_;
    std::vector<Chamada> chamadas_;
};

}  // namespace qvor::monthly
