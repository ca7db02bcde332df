// The Qt file dialog of the report routines' saves, so that the screen tests can show and photograph it.
#pragma once

#include <memory>
#include <string>

class QFileDialog;
class QWidget;

namespace qvor::shell::relatorios {

// A save dialog over `proposto` (folder and name) with the filters of `filtro` ("Descrição|*.a|..."), the
// first one chosen; a name typed without extension gets the one of the chosen filter ("*.*": none).
std::unique_ptr<QFileDialog> DialogoArquivoSalvar(const std::string& filtro, const std::string& proposto,
                                                  QWidget* pai = nullptr);

}  // namespace qvor::shell::relatorios
