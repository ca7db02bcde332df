#pragma once
// What start-up and the main window both hand the screens from the main data module: the reports'
// context, the development-mode switch and the installation's [QVOR] settings.
#include <string>

namespace qvor::datamodules {
class TDM;
}

namespace qvor::app {

// A key of the [QVOR] section of the installation's QVOR.INI ("" when absent).
std::string ConfiguracaoQvor(const char* chave);

// Whether the development-mode value handed over on the command line equals the local setting.
bool ModoDesenvolvimento(const datamodules::TDM& dm);

// Fills the reports' context from the main data module once the user is known.
void PreencheContextoRelatorios(datamodules::TDM& dm);

}  // namespace qvor::app
