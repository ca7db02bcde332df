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
// Prints on the report's device: "PDF" (into arquivoSaida), "Printer", "Screen" or empty (preview).
// An unknown device raises ErroRelatorio.
void Imprime(Relatorio& r);

using SaidaTela = std::function<void(Relatorio&)>;
// Installs the preview / the printer output (empty: the Qt windows); returns the previous hook.
SaidaTela DefineVisualizador(SaidaTela visualizador);
SaidaTela DefineImpressora(SaidaTela impressora);

// The Qt windows themselves.
void VisualizaNaTela(Relatorio& r);
void ImprimeNaImpressora(Relatorio& r);

}  // namespace qvor::report
