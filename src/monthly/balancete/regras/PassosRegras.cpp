// The two steps that only call a state check: the financial assets of MT and TO (21) and the extra-budget
// records of SP (28). The numbered rules are in PassosParesContas, PassosMatrizSaldos, PassosGruposSistema,
// PassosConferenciaPlano and PassosConferenciaContas.
#include "monthly/balancete/regras/PassosRegras.h"

namespace qvor::monthly::balancete::regras {

void Passo21(TContextoRegras& ctx) { CONFERE_ATIVO_FINANCEIRO(ctx, ctx.Mes()); }
void Passo28(TContextoRegras& ctx) { CONFERE_FICHAS_EXTRAS(ctx, ctx.Mes()); }

}  // namespace qvor::monthly::balancete::regras
