#pragma once
// The revenue product's REST API as the stand-in server plays it below a prefix: the ping, the login
// (a token) and a debts process answering after some polls. A test changes single routes to play faults.
#include <string>
#include <vector>

#include "support/http/ServidorHttpSimulado.h"

namespace qvor::test {

// The process `processo` answers 404 to the first `esperas` polls, then its instalments.
inline void RoteiroQXA8Saudavel(ServidorHttpSimulado& s, const std::string& prefixo, int processo, int esperas) {
    s.Roteiro("GET", prefixo + "/api/qxa/financeiro/ping", Responde(200, "{\"serverStatus\":\"online\"}"));
    s.Roteiro("GET", prefixo + "/api/auth/login", Responde(200, "{\"access\":\"token-de-teste\"}"));
    s.Roteiro("GET", prefixo + "/api/qxa/financeiro/parcelas/debitos",
              Responde(200, "{\"idProcess\":" + std::to_string(processo) + "}"));
    std::vector<RespostaSimulada> polls(static_cast<size_t>(esperas), Responde(404, "{\"status\":\"processando\"}"));
    polls.push_back(Responde(200, "[{\"permiteSelecionar\":true,\"parcelaPar\":2,\"valor\":150.25,"
                                      "\"descricaoSit\":\"Em aberto\",\"anoDiv\":2025,\"codCadDiv\":\"C-9\"},"
                                      "{\"PERMITESELECIONAR\":false,\"VALOR\":10}]"));
    s.Roteiro("GET", prefixo + "/api/qxa/principal/protocolos/processos/arquivos/" + std::to_string(processo), polls);
}

}  // namespace qvor::test
