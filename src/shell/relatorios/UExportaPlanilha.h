// The spreadsheet output of reports: an XLSX workbook (report::GeraXlsx: the report's texts, numbers,
// dates and images in the cells of their places, one sheet per report or per value of its outermost
// group; grid prints as a table of the grid's columns), or, for a file named ".csv", the records of the
// report's dataset written as a semicolon-separated file (the kit's CSV export, UTF-8 with a byte-order
// mark, replaced atomically).
//
//   relatorio.dispositivo = report::kDispositivoPlanilha; relatorio.arquivoSaida = "/x/lista.xlsx";
//   ImprimeRelatorio(relatorio, "");   // or ExportaRelatorioArquivo(relatorio, "CSV", "/x/lista.csv")
//
// CSV: the columns are the fields the detail band prints (every field of the dataset when it prints
// none), in the dataset's field order, under their names; the dataset's current record is restored.
#pragma once

#include <string>

#include "platform/report/Relatorio.h"
#include "shell/relatorios/ContextoRelatorios.h"

namespace qvor::shell::relatorios {

// The spreadsheet's application name in the workbook's properties.
inline constexpr const char* kAplicacaoPlanilha = "QVOR 8.0";
// The export's file types: the workbook first, CSV second.
inline constexpr const char* kFiltroPlanilha = "Planilha Excel|*.xlsx|Planilha (CSV)|*.csv|Todos (*.*)|*.*";

// The CSV form. Raises report::ErroRelatorio when the report has no dataset or no records, or the file
// cannot be written; the earlier file of that name then stays as it was.
void ExportaPlanilha(report::Relatorio& relatorio, const std::string& arquivo);
// The XLSX form, over any source of records. The report's spreadsheet settings left empty are filled:
// application kAplicacaoPlanilha, author the context's company name. Raises report::ErroRelatorio when
// the report has no data or no records, or the file cannot be written; the earlier file then stays.
void ExportaXlsx(report::Relatorio& relatorio, const std::string& arquivo,
                 const ContextoRelatorios& ctx = ContextoAtual());
// True for a file named ".csv" (any case).
bool ArquivoCsv(const std::string& arquivo);
// The report engine's spreadsheet writer: CSV for a ".csv" file, XLSX otherwise.
void ExportaPlanilhaArquivo(report::Relatorio& relatorio, const std::string& arquivo);

// The preview's export: asks the file (kFiltroPlanilha; "<report name>.xlsx" proposed in the folder of
// the last export, kept in the user's own settings); a name without extension gets ".xlsx"; nothing on
// Cancel; a failure is shown as an error message. After the export the folder is remembered and, when the
// report asks for it (planilha.abrirAposExportar), the file is opened with the desktop's program for it;
// when none opens it a message tells where the file is. True when the file was written.
bool ExportaPlanilhaInterativa(report::Relatorio& relatorio, const ContextoRelatorios& ctx = ContextoAtual());

// The folder of the last spreadsheet export in the user's settings (QSettings, user scope); empty: none.
std::string PastaPlanilhaGuardada();
void GuardaPastaPlanilha(const std::string& pasta);
// Opens the file with the desktop's default program for its type; false when none took it.
bool AbreComProgramaPadrao(const std::string& arquivo);

// The preview's PDF save: asks the file name ("<report name>.pdf" in the context's output folder
// proposed) and writes the report's PDF; nothing on Cancel; a failure is shown as an error message.
bool SalvaPdfInterativo(report::Relatorio& relatorio, const ContextoRelatorios& ctx = ContextoAtual());

// Installs ExportaPlanilha as the report engine's spreadsheet writer, and ExportaPlanilhaInterativa and
// SalvaPdfInterativo as the preview's export and PDF save, where none is installed.
void InstalaExportadorPlanilha();

}  // namespace qvor::shell::relatorios
