#pragma once
// The QEL service of the third sector as the stand-in server plays it: a healthy service below a
// prefix (the pings, the version, the entity list, the hints, the six schemas and an accountability
// document). A test changes single routes afterwards to play failures.
#include <string>

#include "support/http/ServidorHttpSimulado.h"

namespace qvor::test {

inline RespostaSimulada RespostaQEL(int status, std::string corpo, std::string tipo = "application/json") {
    RespostaSimulada r;
    r.status = status;
    r.corpo = std::move(corpo);
    r.tipoConteudo = std::move(tipo);
    return r;
}

inline void RoteiroQELSaudavel(ServidorHttpSimulado& s, const std::string& prefixo, int exercicio) {
    s.Roteiro("GET", prefixo + "/ping", RespostaQEL(200, "pong", "text/plain"));
    s.Roteiro("GET", prefixo + "/pingqel", RespostaQEL(200, "{\"connected\":true}"));
    s.Roteiro("GET", prefixo + "/pingqvor/" + std::to_string(exercicio), RespostaQEL(200, "{\"connected\":true}"));
    s.Roteiro("GET", prefixo + "/versao", RespostaQEL(200, "9.4.2", "text/plain"));
    s.Roteiro("POST", prefixo + "/listaentidades",
              RespostaQEL(200, "[{\"cod_emp\":1,\"nome_emp\":\"Associação Esperança\",\"cnpj_emp\":\"12.345.678/0001-90\","
                               "\"cnpjEmp\":\"12345678000190\"},"
                               "{\"cod_emp\":2,\"nome_emp\":\"Instituto Vida\",\"cnpj_emp\":\"98.765.432/0001-10\","
                               "\"cnpjEmp\":\"98765432000110\"}]"));
    s.Roteiro("POST", prefixo + "/custom-hints", RespostaQEL(200, "{\"valor\":\"Informe o valor do repasse\"}"));
    for (const char* n : {"contrato-gestao", "convenio", "declaracao-negativa", "termo-colaboracao", "termo-fomento",
                          "termo-parceria"})
        s.Roteiro("POST", prefixo + "/schemas/" + n,
                  RespostaQEL(200, std::string("{\"$schema\":\"http://json-schema.org/draft-07/schema#\",\"title\":\"") +
                                       n + "\",\"type\":\"object\"}"));
    s.Roteiro("POST", prefixo + "/listacontacorrente", RespostaQEL(200, "[{\"id\":4,\"conta\":\"12345-6\"}]"));
    s.Roteiro("POST", prefixo + "/listafonterecurso", RespostaQEL(200, "[{\"fonte\":\"1500\"}]"));
    s.Roteiro("POST", prefixo + "/fase5/prestacao-contas",
              RespostaQEL(200, "{\"objeto\":{\"codigo\":7},\"declaracao_negativa\":false}"));
}

}  // namespace qvor::test
