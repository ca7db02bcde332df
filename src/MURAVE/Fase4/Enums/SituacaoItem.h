// The court's situations of a bid item (values 1 to 5, equal to the court's id).
#pragma once

#include <string>

namespace qvor::murave::fase4::enums {

enum class TSituacaoItem : int {
    Nenhuma = 0,
    EmAndamento = 1,
    Homologado = 2,
    AnuladoRevogadoCancelado = 3,
    Deserto = 4,
    Fracassado = 5,
};

struct TSituacaoItemMurave {
    int id = 0;
    std::string descricao;
    std::string detalhamento;
};

// The situation's record; any other value gives id 0 and empty texts.
TSituacaoItemMurave SituacaoItemInfo(TSituacaoItem valor);

}  // namespace qvor::murave::fase4::enums
