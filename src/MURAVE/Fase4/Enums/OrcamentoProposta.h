// The court's budget kinds of a proposal (values 1 to 4; the court's code is the record's id, 0 to 3).
#pragma once

#include <string>

namespace qvor::murave::fase4::enums {

enum class TOrcamentoProposta : int {
    Nenhum = 0,
    Nao = 1,
    SimGlobal = 2,
    SimUnitario = 3,
    SimDescontoTabelaReferencia = 4,
};

struct TOrcamentoPropostaMurave {
    int id = -1;
    std::string descricao;
};

// The budget kind's record; a value outside 1 to 4 gives id -1 (0 is the code of "Não") and an empty text.
TOrcamentoPropostaMurave OrcamentoPropostaInfo(TOrcamentoProposta valor);

// The value of the bid's own budget type: 0, 1, 2, 3 give the values 1, 2, 3, 4; anything else 0.
TOrcamentoProposta OrcamentoPropostaPorTipo(int tipo);

}  // namespace qvor::murave::fase4::enums
