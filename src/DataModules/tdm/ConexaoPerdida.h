#pragma once
// A lost database server as the runs see it.
#include <exception>
#include <string>

#include "platform/db/PerdasDeLigacao.h"

namespace qvor::datamodules {

// The error says that the database server was lost or cannot be reached (the engine's codes for a connection
// gone, or TConexaoPerdida of the main data module): no finding about the data; a run that meets it is undone
// whole.
bool EhConexaoPerdida(const std::exception& e);
// What a run that could not start says when its server cannot be reached: nothing was done; the server's own
// text, when it gave one, follows in parentheses.
std::string TextoServidorInalcancado(const std::exception& e);
// What a run undone whole because it lost its server at some moment says: the monthly package's run, and
// the other runs.
inline constexpr const char* kTextoConexaoPerdidaNaGeracao =
    "A conexão com o servidor do banco de dados foi perdida durante a geração. Nada desta geração foi gravado: os "
    "arquivos e os registros do mês ficaram como estavam. Verifique a rede e o servidor e gere novamente.";
using db::kTextoConexaoPerdidaNaExecucao;

}  // namespace qvor::datamodules
