/*
 * Holds two stateless calculations; a unit value of 40 with multiplier 2500, for example, gives a
 * cut of 100000.
 */
#include "MURAVE/Fase4/RegrasSelecao.h"

namespace qvor::murave::fase4 {

double TMuraveFase4RegrasSelecao::ObterValorCorte(double AMultiplicador, double AValorUFESP) {
    return AValorUFESP <= 0 ? 0.0 : AValorUFESP * AMultiplicador;
}

bool TMuraveFase4RegrasSelecao::PermiteNovaFaseIV(bool AObra, bool AJaInformado) { return !(AObra && AJaInformado); }

}  // namespace qvor::murave::fase4
