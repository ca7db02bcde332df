/*
 * Adapts the trial-balance computation to the interface the monthly run calls: the installer hands
 * the module a factory, the factory builds a calculator on the connection it receives, and a
 * computation that does not finish becomes an exception.
 */
#include "monthly/contabeis/CalculoBalanceteMURAVE.h"

#include "DataModules/UCadCli.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/uDm_Mensais.h"

namespace qvor::monthly {

TCalculoBalanceteMURAVE::TCalculoBalanceteMURAVE(db::Connection& conexao, datamodules::TCadCli& cadcli,
                                                 balancete::IProgressoBalancete& progresso)
    : balancete_(conexao, cadcli), progresso_(progresso) {}

void TCalculoBalanceteMURAVE::CALCULA_BALANCETE(int Mes, int Tipo, const std::string& ENTIDADE, bool pacoteMensal) {
    balancete::TPedidoBalancete pedido;
    pedido.mes = Mes;
    pedido.tipo = Tipo;
    pedido.entidade = ENTIDADE;
    pedido.verificaMesmoCodigo = pacoteMensal;
    resultado_ = balancete_.CALCULA_BALANCETE(pedido, progresso_);
    // The result is stored before this test, so Resultado() still tells the outcome after the
    // exception.
    if (!resultado_.Calculado())
        throw ErroBalanceteNaoCalculado(resultado_.mensagem.empty() ? std::string("O balancete não foi calculado!")
                                                                    : resultado_.mensagem);
}

FabricaCalculoBalancete FabricaCalculoBalanceteMURAVE(datamodules::TCadCli& cadcli) {
    // The client record is held by reference and must outlive the factory and its calculators.
    return [&cadcli](db::Connection& conexao) -> std::unique_ptr<ICalculoBalancete> {
        return std::make_unique<TCalculoBalanceteMURAVE>(conexao, cadcli);
    };
}

void InstalaCalculoBalanceteMURAVE(TdmMensais& mensais, datamodules::TDM& dm) {
    if (!dm.CADCLI) throw std::runtime_error("O cadastro do cliente não está aberto.");
    mensais.DefineCalculoBalancete(FabricaCalculoBalanceteMURAVE(*dm.CADCLI));
}

}  // namespace qvor::monthly
