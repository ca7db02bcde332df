// The court's economic indices of a bid's qualification (values 1 to 8, equal to the court's id).
#pragma once

#include <string>

namespace qvor::murave::fase4::enums {

enum class TIndiceEconomico : int {
    Nenhum = 0,
    CapitalSocialMinimo = 1,
    EndividamentoCurtoPrazo = 2,
    EndividamentoTotal = 3,
    LiquidezCorrente = 4,
    LiquidezGeral = 5,
    LiquidezImediata = 6,
    LiquidezSeca = 7,
    Outro = 8,
};

struct TIndiceEconomicoMurave {
    int id = 0;
    std::string descricao;
};

// The index's record; any other value gives id 0 and an empty text.
TIndiceEconomicoMurave IndiceEconomicoInfo(TIndiceEconomico valor);

}  // namespace qvor::murave::fase4::enums
