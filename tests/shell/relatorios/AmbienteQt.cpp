// The test program's QApplication.
#include "support/qt/AmbienteQt.h"

namespace {
const auto* const kAmbiente = qvor::testes::RegistraAmbienteQt("test_shell_relatorios");
}  // namespace
