// Private to the folder: the reading of its data files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "MURAVE/Fase4/Enums/TabelaDados.h"

namespace qvor::enums {

using murave::fase4::enums::LinhaDados;

extern const char* const DadosLicitacaoUF;
extern const char* const DadosServicoCessaoMO;
extern const char* const DadosIndicativoAquisicaoRural;
extern const char* const DadosIndicativoObra;
extern const char* const DadosLicitacaoDispensaInexigivel;
extern const char* const DadosLeisDispensa;
extern const char* const DadosCodigosTCE;
extern const char* const DadosDescricoesTCE;
extern const char* const DadosCitacoesRS;
extern const char* const DadosBasesPermitidas;

// The lines of a data file, each with exactly `campos` fields and, when `ordinais`, the ordinals 0, 1, 2...
// in its first field; any other shape is a fault of the file (std::logic_error naming it).
std::vector<LinhaDados> LerLista(const char* dados, std::string_view nome, std::size_t campos, bool ordinais);

// "\n" becomes CR LF and "\t" a tab; every other character stays.
std::string Desescapar(std::string_view texto);

// Ordinals and runs "a-b" separated by commas ("10-14,16,20-22").
std::vector<int> LerMembros(std::string_view texto, std::string_view nome);

}  // namespace qvor::enums
