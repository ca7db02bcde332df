#pragma once
// The pieces the fund registers' standard report layouts share: the report emptied for a new layout, captions
// and data fields 4 mm high, the page number, and the client's columns for the header.
#include <string>

#include "platform/report/Relatorio.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::pension {

// The report emptied but for its name, with the registers' 6.35 mm margin.
void ReiniciaRelatorio(report::Relatorio& r);
report::Item* RotuloBanda(report::Banda& b, const std::string& texto, double topo, double esq, double larg,
                          bool negrito = false);
report::Item* CampoBanda(report::Banda& b, const char* campo, double esq, double larg, const char* formato = "");
// The page number ("pag 00") at the header's right, under the fiscal year.
void NumeroPagina(report::Banda& cab);
// A column of the client's row as text; empty when the row is closed or has no such column.
std::string CampoCliente(datamodules::TDM& dm, const char* coluna);

}  // namespace qvor::pension
