// The court's ME/EPP declarations of a bidder (values 1 to 3, equal to the court's id).
#pragma once

#include <string>

namespace qvor::murave::fase4::enums {

enum class TDeclaracaoMeEpp : int {
    Nenhuma = 0,
    SimME = 1,
    SimEPP = 2,
    Nao = 3,
};

struct TDeclaracaoMeEppMurave {
    int id = 0;
    std::string descricao;
};

// The declaration's record; any other value gives id 0 and an empty text.
TDeclaracaoMeEppMurave DeclaracaoMeEppInfo(TDeclaracaoMeEpp valor);

}  // namespace qvor::murave::fase4::enums
