// The program's output settings for every printed report.
//   ImprimeRelatorio: on screen with the preview settings, or straight into a PDF file when a file name
//                     is given.
//   ExportaRelatorioArquivo: into a file through a named device ("PDF", or "CSV" for the spreadsheet
//                     export of UExportaPlanilha.h), without any dialog; the report goes back to the
//                     screen device afterwards.
// Both install the spreadsheet writer and the preview's "Exportar para Planilha" action.
// Errors of the report engine (unknown device, file not written) reach the caller unchanged.
#pragma once

#include <string>

#include "platform/report/Relatorio.h"
#include "shell/relatorios/ContextoRelatorios.h"

namespace qvor::shell::relatorios {

// The preview settings every printed report shares: continuous pages at 100%, the spreadsheet export's
// components and the exported file opened.
void PreviaPadrao(report::Relatorio& relatorio);

void ImprimeRelatorio(report::Relatorio& relatorio, const std::string& arquivo, const std::string& titulo = {},
                      int numero = 0, const std::string& formulario = {},
                      const ContextoRelatorios& ctx = ContextoAtual());

void ExportaRelatorioArquivo(report::Relatorio& relatorio, const std::string& tipoDispositivo,
                             const std::string& arquivo, bool copiaPdf = false,
                             const ContextoRelatorios& ctx = ContextoAtual());

}  // namespace qvor::shell::relatorios
