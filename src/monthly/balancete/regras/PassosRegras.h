#pragma once
// The thirty steps of the rule body, one function each, called by the catalogue (CatalogoRegras.h) only when
// the step's condition holds. A step reads the month's rows under ctx.FiltroUG() unless it says otherwise.
#include "monthly/balancete/regras/ContextoRegras.h"

namespace qvor::monthly::balancete::regras {

void Passo01(TContextoRegras& ctx);
void Passo02(TContextoRegras& ctx);
void Passo03(TContextoRegras& ctx);
void Passo04(TContextoRegras& ctx);
void Passo05(TContextoRegras& ctx);
void Passo06(TContextoRegras& ctx);
void Passo07(TContextoRegras& ctx);
void Passo08(TContextoRegras& ctx);
void Passo09(TContextoRegras& ctx);
void Passo10(TContextoRegras& ctx);
void Passo11(TContextoRegras& ctx);
void Passo12(TContextoRegras& ctx);
void Passo13(TContextoRegras& ctx);
void Passo14(TContextoRegras& ctx);
void Passo15(TContextoRegras& ctx);
void Passo16(TContextoRegras& ctx);
void Passo17(TContextoRegras& ctx);
void Passo18(TContextoRegras& ctx);
void Passo19(TContextoRegras& ctx);
void Passo20(TContextoRegras& ctx);
void Passo21(TContextoRegras& ctx);
void Passo22(TContextoRegras& ctx);
void Passo23(TContextoRegras& ctx);
void Passo24(TContextoRegras& ctx);
void Passo25(TContextoRegras& ctx);
void Passo26(TContextoRegras& ctx);
void Passo27(TContextoRegras& ctx);
void Passo28(TContextoRegras& ctx);
void Passo29(TContextoRegras& ctx);
void Passo30(TContextoRegras& ctx);

}  // namespace qvor::monthly::balancete::regras
