#pragma once
// The run report kept in memory is the shell's (shell/RelatorioExecucaoMemoria.h).
#include "monthly/RelatorioExecucao.h"
#include "shell/RelatorioExecucaoMemoria.h"

namespace qvor::monthly {

using shell::RelatorioExecucaoMemoria;

}  // namespace qvor::monthly
