// The court's sources of funds of a bid item (values 1 to 17; the court's code is the record's id).
#pragma once

#include <string>

namespace qvor::murave::fase4::enums {

enum class TFonteRecursos : int { Nenhuma = 0 };

struct TFonteRecursosMurave {
    int id = 0;
    std::string descricao;
    std::string detalhamento;  // the explanation of the source (empty where it is not known)
};

// The source's record; a value outside 1 to 17 gives id 0 and empty texts.
TFonteRecursosMurave FonteRecursosInfo(TFonteRecursos valor);

// The value whose id is the code; 0 for any other code.
TFonteRecursos FonteRecursosPorCodigo(int codigo);

}  // namespace qvor::murave::fase4::enums
