#pragma once
// A process-wide count of the statement texts sent to the server (each prepare of a query and each
// immediate execution counts once; running a prepared statement again does not). Tests use it to show that
// a unit of work sends a fixed number of statements whatever its row count.
#include <cstdint>

namespace qvor::db {

std::uint64_t InstrucoesEnviadas();

namespace detalhe {
void ContaInstrucaoEnviada();
}

}  // namespace qvor::db
