#pragma once
// The commitment current accounts keyed by budget organisation, commitment and one document date:
// reinforcement (10), annulment (11), due date (14), unprocessed payables registration (15), payment (16)
// and payables cancellation (17).
#include <map>
#include <string>

#include "monthly/contacorrente/ContasCorrentes.h"

namespace qvor::monthly::contacorrente {

// The descriptor of one of the types 10, 11, 14, 15, 16 and 17 (std::invalid_argument for any other).
DescritorTipo DescritorEmpenho(int numero);

// The joins of the commitment types after the chart: the budget unit and the executing unit of the diary's
// location code, and the entity (all left joins, matching the partition when the database has one).
std::string JuncoesEmpenho(bool particionado);

// An amount as a plain number text: no trailing decimal zeros, no point for a whole amount ("100", "100.5").
std::string TextoSimples(const std::string& valor);

// The model with each {field} replaced by its value (an unknown field stays as written).
std::string Preenche(const std::string& modelo, const std::map<std::string, std::string>& campos);

// A diary date ("DD/MM/YYYY", "DD.MM.YYYY" or "YYYY-MM-DD") as "YYYY-MM-DD"; an error for any other text.
std::string DataISO(const std::string& data);

// A date key from the diary: false, the staged key left as it is, when blank; else the date by DataISO.
bool ChaveData(const Texto& de, Texto& para);

}  // namespace qvor::monthly::contacorrente
