// The spreadsheet output of reports: an XLSX workbook written through libxlsxwriter.
//
//   GeraXlsx(relatorio, "/x/balancete.xlsx");   // replaced atomically; ErroRelatorio on failure
//
// A report laid out by bands becomes one sheet (one per value of its outermost group when it has
// groups; see FolhasPlanilha): every text it prints (labels, data fields, sums, counts, variables, memos)
// and every image, as the report's export components allow, lands in the cell of its place: items that
// start at the same left edge share a column, items at the same height of a band print share a row; a
// text of several lines (a memo, an error list) takes one row per line. The columns are as wide as the
// layout leaves between their left edges; a row holding an image is as high as the image. Numbers stay numbers with the
// item's display format turned into the spreadsheet's format code ("#,##0.00" for ",0.00": the
// spreadsheet program shows the grouping and the decimal comma of its locale), dates stay dates
// ("dd/mm/yyyy"). Lines, frames and shapes are not exported.
//
// A grid print (the report's planilha.colunas given) becomes one table instead: the captions in the first
// row (kept in view), then one row per record with the data's values in the grid's columns and widths.
//
// The workbook's properties: title the report's name, author planilha.autor, application
// planilha.aplicacao.
#pragma once

#include <string>

#include "platform/report/Relatorio.h"

namespace qvor::report {

// Writes the workbook to `arquivo` through a temporary file in the same folder, then renames it; an
// earlier file of that name stays as it was when anything fails. Raises ErroRelatorio (Portuguese).
void GeraXlsx(Relatorio& r, const std::string& arquivo);

// The spreadsheet number format for a display mask of numbers (",0.00" -> "#,##0.00"; sections,
// literal texts and zero padding kept); empty mask: "0" for whole numbers, "General" otherwise.
std::string FormatoNumeroPlanilha(const std::string& mascara, bool inteiro);

// A sheet name the spreadsheet programs accept: the characters : \ / ? * [ ] dropped, at most 31
// characters, no apostrophe at the ends, not empty ("Planilha"), and unique among `usados` ignoring case
// (" (2)", " (3)" ... appended); the name is added to `usados`.
std::string NomeFolhaPlanilha(const std::string& nome, std::vector<std::string>& usados);

}  // namespace qvor::report
