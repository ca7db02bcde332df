#pragma once
// Connections attached on a thread of their own while the caller goes on: start-up attaches what its later
// steps will need beside its other work, and those steps take them when they come.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/Connection.h"

namespace qvor::db {

class LigacaoAntecipada {
public:
    // Starts attaching `quantas` connections with the parameters `p`, one after the other; one that cannot
    // attach ends the attaching (the caller then attaches its own and reports as without them). The texts
    // of `preparar` are prepared ahead on the first one (Connection::PreparaAdiante); one that does not
    // prepare is left to its query.
    explicit LigacaoAntecipada(ConnectionParams p, int quantas = 1, std::vector<std::string> preparar = {});
    // Waits for the thread; the connections none took are closed (an attachment already lost quietly).
    ~LigacaoAntecipada();
    LigacaoAntecipada(const LigacaoAntecipada&) = delete;
    LigacaoAntecipada& operator=(const LigacaoAntecipada&) = delete;

    // The parameters the connections were attached with.
    const ConnectionParams& Params() const { return parametros_; }
    // Waits for the thread; one attached connection, or null when none is left.
    std::unique_ptr<Connection> Toma();
    // Waits for the thread to have attached what it could.
    void Espera();

private:
    ConnectionParams parametros_;
    std::vector<std::unique_ptr<Connection>> abertas_;  // written by the thread, read once it has ended
    std::thread linha_;
};

}  // namespace qvor::db
