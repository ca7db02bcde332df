// Output of a report: a PDF file (QPdfWriter, PDF/A-1b when the report's PDF settings ask for it), the
// preview window (QPrintPreviewDialog) or a printer, chosen by the report's device type.
//
//   r.dispositivo = "PDF"; r.arquivoSaida = "/tmp/x.pdf"; Imprime(r);   // file written atomically
//   r.dispositivo = "Screen"; Imprime(r);                                // the preview in force
//
// The preview and the printer are hooks, so screens get the Qt windows and tests a recorder.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/report/Relatorio.h"

namespace qvor::report {

class ErroRelatorio : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The report's pages as PDF bytes.
std::string GeraPdfMemoria(Relatorio& r);
// Writes the PDF to `arquivo` through a temporary name in the same folder, then renames it.
void GeraPdf(Relatorio& r, const std::string& arquivo);
// Prints on the report's device: "PDF" (into arquivoSaida), "CSV" (the spreadsheet export of the
// report into arquivoSaida: XLSX, or CSV for a ".csv" file), "Printer", "Screen" or empty (preview).
// An unknown device, or "CSV" with no spreadsheet writer installed, raises ErroRelatorio.
void Imprime(Relatorio& r);

// The spreadsheet device's name.
inline constexpr const char* kDispositivoPlanilha = "CSV";
// The spreadsheet writer (the report into the given file); installed by the program's kit.
using SaidaPlanilha = std::function<void(Relatorio&, const std::string& arquivo)>;
// Installs the spreadsheet writer (empty: none); returns the previous one.
SaidaPlanilha DefineExportadorPlanilha(SaidaPlanilha exportador);
bool TemExportadorPlanilha();

using SaidaTela = std::function<void(Relatorio&)>;
// Installs the preview / the printer output (empty: the Qt windows); returns the previous hook.
SaidaTela DefineVisualizador(SaidaTela visualizador);
SaidaTela DefineImpressora(SaidaTela impressora);
// The preview's "Exportar para Planilha" action (offered while one is installed and the report allows
// files): asks the file and writes it; installed by the program's kit. Returns the previous one.
SaidaTela DefineExportacaoNaVisualizacao(SaidaTela exportacao);
// The preview's "Salvar em PDF" action (offered while one is installed and the report allows files): asks
// the file and writes the report's PDF; installed by the program's kit. Returns the previous one.
SaidaTela DefineSalvarPdfNaVisualizacao(SaidaTela salvar);

// The Qt windows themselves.
void VisualizaNaTela(Relatorio& r);
void ImprimeNaImpressora(Relatorio& r);

}  // namespace qvor::report
