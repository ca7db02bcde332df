#pragma once
// A statement of the reconciliation and the values it binds, with a fresh parameter name per value.
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Query.h"
#include "platform/db/Value.h"

namespace qvor::monthly::conciliacao {

struct ComandoSQL {
    std::string texto;
    std::vector<std::pair<std::string, db::Value>> parametros;
    // Binds the value under a new name and answers ":<name>" for the text.
    std::string P(const std::string& base, db::Value v) {
        std::string nome = base + std::to_string(parametros.size() + 1);
        parametros.emplace_back(nome, std::move(v));
        return ":" + nome;
    }
    void Liga(db::Query& q) const {
        for (const auto& [n, v] : parametros) q.ParamByName(n).SetValue(v);
    }
};

}  // namespace qvor::monthly::conciliacao
