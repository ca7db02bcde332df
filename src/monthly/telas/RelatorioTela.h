#pragma once
// The run report on a screen is the shared one of telas/ (telas/execucao/RelatorioTela.h).
#include "monthly/RelatorioExecucao.h"
#include "telas/execucao/RelatorioTela.h"

namespace qvor::monthly {

using shell::NaThreadDe;
using shell::TRelatorioTela;
using shell::WidgetsExecucao;

}  // namespace qvor::monthly
