// Losses of the database server, remembered by a run.
//
// An error whose codes say that an attachment is gone marks its connection lost, and the next use attaches
// again (see Connection.h). The process counts every such loss, and every attach that could not reach its
// server: a run that notes the count at its start (MemoriaDePerdas) and finds it grown at its end lost the
// server meanwhile, whatever its connections' state is by then (they may have attached again since).
#pragma once

namespace qvor::db {

class Connection;

// How many times, in this process, a connection found its attachment gone or could not reach its server.
// It only grows.
unsigned long PerdasDeLigacao();

// The losses of a run: notes the count when made; Perdeu() answers whether any connection of the process lost
// its server since, even when it attached again afterwards.
class MemoriaDePerdas {
public:
    MemoriaDePerdas() : inicio_(PerdasDeLigacao()) {}
    bool Perdeu() const { return PerdasDeLigacao() != inicio_; }

private:
    unsigned long inicio_;
};

// EnsureOpen after a round trip to the server: an open attachment the server no longer knows (it stopped and
// came back, or the network fell, since the connection's last use) is marked lost (a loss counted) and
// attached again. Raises the attach's error when the server cannot be reached. Meant before a run notes its
// MemoriaDePerdas.
void Revalida(Connection& conexao);

// What a run undone whole because it lost its server at some moment says (the monthly package says it of the
// month's files and records: see DataModules/tdm/ConexaoPerdida.h).
inline constexpr const char* kTextoConexaoPerdidaNaExecucao =
    "A conexão com o servidor do banco de dados foi perdida durante a geração. Nada desta geração foi gravado: os "
    "arquivos e os registros ficaram como estavam. Verifique a rede e o servidor e gere novamente.";

}  // namespace qvor::db
