// The data of the fund screens around the register: the fund look-up and the movement look-up (their
// lists, restricted to the partition, with the typed values bound) and the reclassification list of the
// funds that have an old classification and no current one. No widgets.
#pragma once

#include <string>

#include "DataModules/UInterceptadores.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::pension {

struct TFiltroLocFundo {
    std::string entidade, nome, cnpj, mes;   // mes: "01" to "12" or empty (movement look-up)
};

// The fund look-up's list: every fund of the partition (no box filled) or those matching the boxes.
void AbreLocFundoInvest(datamodules::TDM& dm, datamodules::TQueryPrograma& lista, const TFiltroLocFundo& filtro);
// The movement look-up's list.
void AbreLocFundoInvestMov(datamodules::TDM& dm, datamodules::TQueryPrograma& lista, const TFiltroLocFundo& filtro);

// The reclassification screen's data.
class TDadosFundoInvestTipoNovo {
public:
    explicit TDadosFundoInvestTipoNovo(datamodules::TDM& dm);
    TDadosFundoInvestTipoNovo(const TDadosFundoInvestTipoNovo&) = delete;
    TDadosFundoInvestTipoNovo& operator=(const TDadosFundoInvestTipoNovo&) = delete;

    datamodules::TQueryPrograma CdsTp;

    // Loads the funds to reclassify.
    void Abre();
    // Gives the current row a code chosen in the picker.
    void DefineCodigo(int codigo);
    // "&Confirmar": true when every fund got its code and the changes were committed (the query closed).
    bool Confirmar();
    // "Cancela&r" and closing: the query closed, the pending codes dropped.
    void Cancelar();

private:
    datamodules::TDM& dm_;
};

}  // namespace qvor::pension
