// The value of a bidder's proposal for an item, as the bid-result document writes it.
#pragma once

namespace qvor::murave::fase4 {

// The first candidate above 0, rounded to 4 decimals with ties to the even neighbour (0 when none).
// Candidates for a percentage item: the final percentage, then the initial one; otherwise the final
// total value, the final unit value times the quantity, the initial total value, the initial unit
// value times the quantity.
double ValorLicitante(bool percentual, double quantidade, double valorTotalFinal, double valorUnitarioFinal,
                      double percentualFinal, double valorTotalInicial, double valorUnitarioInicial,
                      double percentualInicial);

// The number rounded to the given decimals (0 to 15) with a tie going to the even neighbour, decided on
// the number's decimal value (its shortest text), not on its binary approximation: 0.00005 rounded to
// 4 decimals is 0 and 0.00015 is 0.0002. A number that is not finite is returned as it is.
double ArredondarMeioPar(double valor, int casas);

}  // namespace qvor::murave::fase4
