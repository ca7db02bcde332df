#pragma once
// The demo installation's contents: a fictional municipality, fiscal year 2026, with its client record,
// entities and the demo user (code "DEMO", an administrator), as the demo builder writes them. The
// main-window tests start the program on the same contents.
#include "install/Installation.h"

namespace qvor::demo {

// The user code the launching program hands over for the demo user.
inline constexpr const char* kUsuarioDemo = "DEMO";

// The options of the demo installation (scriptsDir is the caller's).
install::InstallationOptions OpcoesDemo();

}  // namespace qvor::demo
