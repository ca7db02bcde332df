// The spreadsheet output of reports: the records of a report's dataset written as a semicolon-separated
// file (the kit's CSV export, UTF-8 with a byte-order mark, replaced atomically).
//
//   relatorio.dispositivo = report::kDispositivoPlanilha; relatorio.arquivoSaida = "/x/lista.csv";
//   ImprimeRelatorio(relatorio, "");   // or ExportaRelatorioArquivo(relatorio, "CSV", "/x/lista.csv")
//
// The columns are the fields the detail band prints (every field of the dataset when it prints none),
// in the dataset's field order, under their names; the dataset's current record is restored.
#pragma once

#include <string>

#include "platform/report/Relatorio.h"
#include "shell/relatorios/ContextoRelatorios.h"

namespace qvor::shell::relatorios {

// Raises report::ErroRelatorio when the report has no dataset or no records, or the file cannot be
// written; the earlier file of that name then stays as it was.
void ExportaPlanilha(report::Relatorio& relatorio, const std::string& arquivo);

// The preview's export: asks the file name ("<report name>.csv" proposed); nothing on Cancel; a failure
// is shown as an error message. True when the file was written.
bool ExportaPlanilhaInterativa(report::Relatorio& relatorio);

// The preview's PDF save: asks the file name ("<report name>.pdf" in the context's output folder
// proposed) and writes the report's PDF; nothing on Cancel; a failure is shown as an error message.
bool SalvaPdfInterativo(report::Relatorio& relatorio, const ContextoRelatorios& ctx = ContextoAtual());

// Installs ExportaPlanilha as the report engine's spreadsheet writer, and ExportaPlanilhaInterativa and
// SalvaPdfInterativo as the preview's export and PDF save, where none is installed.
void InstalaExportadorPlanilha();

}  // namespace qvor::shell::relatorios
