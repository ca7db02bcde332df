#pragma once
// The client library's one-time set-up of the process, run when the program chooses.
#include <string>

#include "platform/db/Connection.h"

namespace qvor::db {

// Loads the client library and lets it finish its one-time set-up of the process now: with its first
// attachment attempt it installs handlers of its own for SIGINT and SIGTERM. A program that handles those
// signals itself calls this before it installs its handlers. Errors are ignored (a library that does not
// load is reported by the first real connection).
void PreparaBibliotecaCliente(const std::string& fileName = kDefaultClientLibrary);

}  // namespace qvor::db
