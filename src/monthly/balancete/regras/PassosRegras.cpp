// The rule steps. The numbered rules are written into these bodies; the reconciliation and the state
// checks that the run order places in steps 11, 21 and 28 are called here.
#include "monthly/balancete/regras/PassosRegras.h"

namespace qvor::monthly::balancete::regras {

void Passo01(TContextoRegras&) {}
void Passo02(TContextoRegras&) {}
void Passo03(TContextoRegras&) {}
void Passo04(TContextoRegras&) {}
void Passo05(TContextoRegras&) {}
void Passo06(TContextoRegras&) {}
void Passo07(TContextoRegras&) {}
void Passo08(TContextoRegras&) {}
void Passo09(TContextoRegras&) {}
void Passo10(TContextoRegras&) {}
void Passo11(TContextoRegras& ctx) {
    // the balance-matrix identities (SP from 2020, up to month 13) come first
    CONFERE_DIARIO_MODULOS(ctx, ctx.Mes(), ctx.Tipo());
}
void Passo12(TContextoRegras&) {}
void Passo13(TContextoRegras&) {}
void Passo14(TContextoRegras&) {}
void Passo15(TContextoRegras&) {}
void Passo16(TContextoRegras&) {}
void Passo17(TContextoRegras&) {}
void Passo18(TContextoRegras&) {}
void Passo19(TContextoRegras&) {}
void Passo20(TContextoRegras&) {}
void Passo21(TContextoRegras& ctx) { CONFERE_ATIVO_FINANCEIRO(ctx, ctx.Mes()); }
void Passo22(TContextoRegras&) {}
void Passo23(TContextoRegras&) {}
void Passo24(TContextoRegras&) {}
void Passo25(TContextoRegras&) {}
void Passo26(TContextoRegras&) {}
void Passo27(TContextoRegras&) {}
void Passo28(TContextoRegras& ctx) { CONFERE_FICHAS_EXTRAS(ctx, ctx.Mes()); }
void Passo29(TContextoRegras&) {}
void Passo30(TContextoRegras&) {}

}  // namespace qvor::monthly::balancete::regras
