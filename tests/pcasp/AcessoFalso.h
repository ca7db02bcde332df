#pragma once
// A query runner for the service's tests: answers from a script of rows and records every query.

#include <functional>
#include <string>
#include <vector>

#include "pcasp/DadosPCASP.h"

namespace qvor::pcasp::teste {

struct ConsultaFeita {
    bool pcasp;  // chart database (true) or fiscal year's database
    std::string sql;
    TParametrosPCASP parametros;

    const TValorPCASP* Parametro(const std::string& nome) const {
        for (const auto& p : parametros) {
            if (p.Nome == nome) return &p.Valor;
        }
        return nullptr;
    }
};

class AcessoFalso : public IPCASPDataAccess {
public:
    // Answers a query; the default answers every query with no rows.
    std::function<TDadosPCASP(const ConsultaFeita&)> responde = [](const ConsultaFeita&) { return TDadosPCASP{}; };
    std::vector<ConsultaFeita> consultas;
    int desconexoes = 0;

    TDadosPCASP GetDadosPCASP(const std::string& sql, const TParametrosPCASP& p) override {
        consultas.push_back({true, sql, p});
        return responde(consultas.back());
    }
    TDadosPCASP GetDados(const std::string& sql, const TParametrosPCASP& p) override {
        consultas.push_back({false, sql, p});
        return responde(consultas.back());
    }
    void Desconectar() override { ++desconexoes; }
};

inline TDadosPCASP Linhas(std::vector<std::string> campos, std::vector<std::vector<TValorPCASP>> linhas) {
    TDadosPCASP d;
    d.Campos = std::move(campos);
    d.Linhas = std::move(linhas);
    return d;
}

inline bool Contem(const std::string& s, const std::string& trecho) { return s.find(trecho) != std::string::npos; }

}  // namespace qvor::pcasp::teste
