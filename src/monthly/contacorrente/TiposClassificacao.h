#pragma once
// The current-account types keyed by budget classification or revenue: commitments issued (9), the
// monthly disbursement schedule (12), the daily revenue collection (18), pre-commitments (26) and used
// appropriations (27), as descriptors of the one builder engine.
#include "monthly/contacorrente/ContasCorrentes.h"

namespace qvor::monthly::contacorrente {

DescritorTipo TipoEmissaoEmpenho();
DescritorTipo TipoCronogramaDesembolsoMensal();
DescritorTipo TipoArrecadacaoDiaria();
DescritorTipo TipoPreEmpenho();
DescritorTipo TipoDotacaoUtilizada();

}  // namespace qvor::monthly::contacorrente
