// Private to the folder: the data files built into the library and the tables read from them.
#pragma once

#include "rules/KitRegras.h"

namespace qvor::rules {

extern const char* const DadosComplementoSTN;
extern const char* const DadosDerivacaoComplementoSTN;
extern const char* const DadosDerivacaoFonteSTN;
extern const char* const DadosFonteExtra;
extern const char* const DadosFonteExtraMensagens;
extern const char* const DadosFonteOrcamMensagens;
extern const char* const DadosFonteSTN;
extern const char* const DadosGrupoVinculo;
extern const char* const DadosSicomMG;

// Each table read once (a fault of a data file raises std::logic_error on first use).
const TTabelaFaixas& TabelaGrupoVinculo();
const TTabelaFaixas& TabelaFonteSTN();
const TTabelaFaixas& TabelaComplementoSTN();

}  // namespace qvor::rules
