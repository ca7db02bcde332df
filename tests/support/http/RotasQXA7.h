#pragma once
// The command channel of the revenue product's application server (version 7) as the stand-in server
// plays it: an opening that gives a session and a queue of command answers (values by ordinal).
#include <string>
#include <utility>
#include <vector>

#include "support/http/ServidorHttpSimulado.h"

namespace qvor::test {

// {"parametros":[{"ordinal":o,"valor":v},...]} with the JSON texts given.
inline RespostaSimulada ValoresQXA7(const std::vector<std::pair<int, std::string>>& valores) {
    std::string c = "{\"parametros\":[";
    for (size_t i = 0; i < valores.size(); ++i)
        c += (i ? "," : "") + std::string("{\"ordinal\":") + std::to_string(valores[i].first) + ",\"valor\":" +
             valores[i].second + "}";
    return Responde(200, c + "]}");
}

inline void RoteiroQXA7(ServidorHttpSimulado& s, std::vector<RespostaSimulada> comandos) {
    s.Roteiro("POST", "/datasnap/conexao", Responde(200, "{\"sessao\":\"sessao-7\"}"));
    if (!comandos.empty()) s.Roteiro("POST", "/datasnap/comando", std::move(comandos));
}

}  // namespace qvor::test
