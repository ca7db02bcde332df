#pragma once
// Two rules of the Fase 4 selection: the cut below which a process is not sent (2,500 UFESP units, the
// check box "Corte UFESP (2.500)"), and whether a works procedure may go to the new Fase IV.
namespace qvor::murave::fase4 {

inline constexpr double MultiplicadorCorteUFESP = 2500.0;

class TMuraveFase4RegrasSelecao {
public:
    // 0 when the UFESP value is zero or negative, otherwise the value times the multiplier.
    static double ObterValorCorte(double AMultiplicador, double AValorUFESP);
    // False only for works or engineering services already informed in the former Fase IV.
    static bool PermiteNovaFaseIV(bool AObra, bool AJaInformado);
};

}  // namespace qvor::murave::fase4
