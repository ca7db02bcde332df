#pragma once
// Export of the accounting entities, budget units and executing units to the court's entity register
// workbook: the names go into column B from row 11 of the sheets "ORG", "UO" and "UE". The chosen
// workbook is left as it is; a filled copy is written beside it. No widgets.
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace qvor::shell {

struct NomesExportacao {
    std::vector<std::string> org, uo, ue;
};

// The names of the three sheets, from the main connection, in the order of the queries.
NomesExportacao LeNomesExportacao(db::Connection& conexao);

// The copy's name: the workbook's name with " - MURAVE" before the extension.
std::string CaminhoCopiaPreenchida(const std::string& planilha);

// Fills the copy. Every sheet must exist; otherwise nothing is written and ErroPlanilha is raised.
// Answers the path of the copy.
std::string ExportaEntidades(const std::string& planilha, const NomesExportacao& nomes);

}  // namespace qvor::shell
