#pragma once
// The monthly run's trial-balance service over the real computation (TDmBalanceteMURAVE):
//
//   mensais.DefineCalculoBalancete(monthly::FabricaCalculoBalanceteMURAVE(*dm.CADCLI));
//   mensais.abreFormBalancete(3, 0, "1");   // raises ErroBalanceteNaoCalculado unless computed
//
// A computation that ends stopped or refused raises, so that no document is written from a trial balance
// that was not recomputed when it had to be.
#include <stdexcept>
#include <string>

#include "monthly/CalculoBalancete.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"

namespace qvor::datamodules {
class TCadCli;
class TDM;
}  // namespace qvor::datamodules

namespace qvor::monthly {

class TdmMensais;

// The trial balance was not computed (the computation was stopped or refused); the text is the message
// the computation gave, or a general one.
class ErroBalanceteNaoCalculado : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TCalculoBalanceteMURAVE final : public ICalculoBalancete {
public:
    TCalculoBalanceteMURAVE(db::Connection& conexao, datamodules::TCadCli& cadcli,
                            balancete::IProgressoBalancete& progresso = balancete::SemProgresso());
    void CALCULA_BALANCETE(int Mes, int Tipo, const std::string& ENTIDADE, bool pacoteMensal) override;
    const balancete::TResultadoBalancete& Resultado() const { return resultado_; }

private:
    balancete::TDmBalanceteMURAVE balancete_;
    balancete::IProgressoBalancete& progresso_;
    balancete::TResultadoBalancete resultado_;
};

// A computation for each call, on the run's connection, with the client record of the main data module.
FabricaCalculoBalancete FabricaCalculoBalanceteMURAVE(datamodules::TCadCli& cadcli);
// Installs the real computation in a monthly module (where the program starts its monthly run).
void InstalaCalculoBalanceteMURAVE(TdmMensais& mensais, datamodules::TDM& dm);

}  // namespace qvor::monthly
