#pragma once
// The current-account types of the transfers to the pension regime (31), the financial and the pension
// transfer schedules (33, 34), the budget revenue anticipations (35) and the management contracts with
// their accountability (37, 38), as descriptors of the one builder engine.
#include "monthly/contacorrente/ContasCorrentes.h"

namespace qvor::monthly::contacorrente {

DescritorTipo Tipo31();
DescritorTipo Tipo33();
DescritorTipo Tipo34();
DescritorTipo Tipo35();
DescritorTipo Tipo37();
DescritorTipo Tipo38();

}  // namespace qvor::monthly::contacorrente
