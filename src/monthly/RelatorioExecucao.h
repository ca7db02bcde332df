#pragma once
// The run report of the monthly package is the shell's (shell/RelatorioExecucao.h), shared with the planning
// and bid-document runs; the monthly code keeps its names.
#include "shell/RelatorioExecucao.h"

namespace qvor::monthly {

using shell::Barra;
using shell::EstadoBarra;
using shell::IRelatorioExecucao;
using shell::kEstadoErros;
using shell::kEstadoGerado;
using shell::kEstadoPreenchendo;
using shell::LinhaArquivo;

}  // namespace qvor::monthly
