// Code masks and code rules: pure answers from the service's settings and the code passed in.

#include "pcasp/TPCASP.h"
#include "pcasp/Texto.h"

namespace qvor::pcasp {

// The new layout starts in 2018, but for TO in 2019.
bool TPCASP::GetNovoLayoutReceita() const {
    const int ano = Ano();
    if (FEstado == "TO" && ano == 2018) return false;
    return ano >= 2018;
}

// The first match wins. SP, RJ, ES and MA are tested by the revenue layout's state, so a client of
// another state that follows one of them also gets 9; the other tests use the client's own state.
// MS gets 10 only from 2021.
int TPCASP::GetTamanhoCodre() const {
    const int ano = Ano();
    if (GetNovoLayoutReceita()) {
        if (EstaEm(FEstado, {"RS", "MT", "TO", "RO", "PR", "AL"})) return 11;
        if (FEstado == "BA" || (FEstado == "MS" && ano >= 2021)) return 10;
        if (EstaEm(FEstado, {"AC", "CE", "PA", "RN"})) return 9;
        if (EstaEm(F_UF_RECEITA, {"SP", "RJ", "ES", "MA"}) && ano >= 2019) return 9;
        return 8;
    }
    if (EstaEm(FEstado, {"TO", "AL"})) return 11;
    if (EstaEm(FEstado, {"RO", "RS"})) return 10;
    if (FEstado == "PR") return 9;
    if (EstaEm(FEstado, {"MT", "PA", "AC"})) return 8;
    return 7;
}

std::string TPCASP::GetMascaraCodre() const {
    // The size selects the mask but is not its number of digits: in the new layout size 8 has 10
    // digit places and size 11 has 16, two more per step.
    const int digitos = GetTamanhoCodre();
    if (GetNovoLayoutReceita()) {
        switch (digitos) {
            case 11: return "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_";
            case 10: return "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_";
            case 9: return "0000\\.00\\.0\\.0\\.00\\.00;1;_";
            default: return "0000\\.00\\.0\\.0\\.00;1;_";
        }
    }
    switch (digitos) {
        case 11: return "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_";
        case 10: return "0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_";
        case 9: return "0000\\.00\\.00\\.00\\.00\\.00;1;_";
        case 8: return "0000\\.00\\.00\\.00\\.00;1;_";
        default: return "0000\\.00\\.00\\.00;1;_";
    }
}

std::string TPCASP::GetMascaraFonteSTN() const {
    const int ano = Ano();
    if (ano >= 2019 && ano <= 2021) return "9.999.9999;1;";
    return "9.999;1;";
}

int TPCASP::GetTamanhoSubelemento(const std::string& uf) const {
    return static_cast<int>(SubdesdobroPadrao(UFDoCodigo(uf)).size());
}

bool TPCASP::EhMaterialConsumo(const std::string& catec) const {
    const std::string codigo = SemPontos(catec);
    const std::string modalidade = Trecho(codigo, 2, 2);
    const std::string elemento = Trecho(codigo, 4, 2);
    // Element 32 is settled here by state and year. With modality 71 it falls through to the last
    // line, which is false for it. For element 30, 33903000 is accepted and 33503000 is not.
    if (elemento == "32" && modalidade != "71") {
        return (FEstado == "MT" && Ano() >= 2020) || (FEstado == "RS" && Ano() >= 2026);
    }
    return elemento == "30" && modalidade != "71" && modalidade != "50";
}

bool TPCASP::GetPlanoUF2022() const {
    // Goes by the chart layout's state, which can differ from the client's.
    return Ano() >= 2022 &&
           EstaEm(F_UF_PLANO, {"AL", "CE", "ES", "GO", "MA", "MG", "MS", "MT", "PA", "PB", "PI", "PR",
                           "RJ", "RO", "RR", "RS", "SP", "TO"});
}

}  // namespace qvor::pcasp
