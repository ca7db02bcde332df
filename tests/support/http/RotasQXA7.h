#pragma once
// The command channel of the revenue product's application server (version 7) as the stand-in server
// plays it: an opening that gives a session and a queue of command answers (values by ordinal).
#include <string>
#include <utility>
#include <vector>

#include "support/http/ServidorHttpSimulado.h"

namespace qvor::test {

inline RespostaSimulada RespostaQXA7(int status, std::string corpo) {
    RespostaSimulada r;
    r.status = status;
    r.corpo = std::move(corpo);
    return r;
}

// {"parametros":[{"ordinal":o,"valor":v},...]} with the JSON texts given.
inline RespostaSimulada ValoresQXA7(const std::vector<std::pair<int, std::string>>& valores) {
    std::string c = "{\"parametros\":[";
    for (size_t i = 0; i < valores.size(); ++i)
        c += (i ? "," : "") + std::string("{\"ordinal\":") + std::to_string(valores[i].first) + ",\"valor\":" +
             valores[i].second + "}";
    return RespostaQXA7(200, c + "]}");
}

inline void RoteiroQXA7(ServidorHttpSimulado& s, std::vector<RespostaSimulada> comandos) {
    s.Roteiro("POST", "/datasnap/conexao", RespostaQXA7(200, "{\"sessao\":\"sessao-7\"}"));
    if (!comandos.empty()) s.Roteiro("POST", "/datasnap/comando", std::move(comandos));
}

}  // namespace qvor::test
