// TDM_ImpRIRPP: the report of one month's fund movements of the partition (built-in layout A4 portrait,
// the client in the header, every other row shaded), printed to the preview in force.
#pragma once

#include <string>

#include "DataModules/UInterceptadores.h"
#include "platform/report/Relatorio.h"
#include "shell/relatorios/ContextoRelatorios.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::pension {

class TDM_ImpRIRPP {
public:
    explicit TDM_ImpRIRPP(datamodules::TDM& dm);
    TDM_ImpRIRPP(const TDM_ImpRIRPP&) = delete;
    TDM_ImpRIRPP& operator=(const TDM_ImpRIRPP&) = delete;

    datamodules::TQueryPrograma CDS;
    report::Relatorio RELATORIO;

    // Prints the month of the box's text ("03 - MARÇO"); false (after the warning) when it has no movement.
    bool _Imprimir(const std::string& textoMes);
    // "&Leiaute": the layout manager on the report (over no rows).
    void Leiaute();
    void MontaLayoutPadrao(report::Relatorio& r, const std::string& mes);
    void AbreCDS();

private:
    datamodules::TDM& dm_;
    shell::relatorios::ContextoRelatorios ctxRel_;
    report::FonteDataset fonte_{CDS};
};

}  // namespace qvor::pension
