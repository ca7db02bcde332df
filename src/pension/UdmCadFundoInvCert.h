// TDMCadFundoInvCert: the Pró-Gestão certificate of an entity (TABFUNDOINVCERTIF, one row per entity):
// loading or starting the entity's row, the checks and the save in one transaction, cancel. No widgets.
#pragma once

#include <string>

#include "DataModules/UInterceptadores.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::pension {

class TDMCadFundoInvCert {
public:
    explicit TDMCadFundoInvCert(datamodules::TDM& dm);
    TDMCadFundoInvCert(const TDMCadFundoInvCert&) = delete;
    TDMCadFundoInvCert& operator=(const TDMCadFundoInvCert&) = delete;

    datamodules::TQueryPrograma CdsCad, QrAux;

    bool CarregaDados(const std::string& AEmpresa);
    bool Salvar();
    bool Cancelar();
    void LimparCampos();
    // The entity's name for the screen's label ("" when unknown).
    std::string NomeEntidade(const std::string& empresa);

private:
    datamodules::TDM& dm_;
};

}  // namespace qvor::pension
