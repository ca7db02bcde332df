// Publishing report PDFs to the transparency portal: the portal reads the PDFs stored in TAB_TRANSP_WEB.
//   PodePublicarWeb: whether the client publishes (CADCLI.TRANSP_WEB = "S") and the current user may
//                    (20th character of the deciphered SENHA.PERMISSAO = "S"); always in development mode.
//   SalvaRelatorioWeb: stores one report's PDF (a given file, or the report exported now into a
//                    temporary folder), replacing the earlier copy of the same report and period.
#pragma once

#include <string>

#include "platform/report/Relatorio.h"
#include "shell/relatorios/ContextoRelatorios.h"

namespace qvor::db {
class Connection;
}

namespace qvor::shell::relatorios {

// Never raises and never shows anything: any failure answers false.
bool PodePublicarWeb(db::Connection& conexao, const ContextoRelatorios& ctx = ContextoAtual());

// True once the PDF is stored. A missing PDF (given or exported) and any error show one message
// ("O seguinte erro ocorreu:" and the error's text) and answer false; nothing is stored then.
bool SalvaRelatorioWeb(const std::string& exercicio, const std::string& entidade, const std::string& grupo,
                       const std::string& subgrupo, const std::string& codigorel, const std::string& relatorio,
                       const std::string& periodo, const std::string& arquivo, report::Relatorio* report,
                       const std::string& item, const ContextoRelatorios& ctx = ContextoAtual());

}  // namespace qvor::shell::relatorios
