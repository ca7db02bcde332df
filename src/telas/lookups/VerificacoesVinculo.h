#pragma once
// The link lookup's checks answered by the registration-rules checker.
#include <string>
#include <vector>

#include "telas/lookups/ConsultasLocaliza.h"

namespace qvor::rules {
class TVerificacoesCadastro;
}

namespace qvor::shell {

class TVerificacoesVinculoCadastro final : public IVerificacoesVinculo {
public:
    explicit TVerificacoesVinculoCadastro(rules::TVerificacoesCadastro& verificacoes) : v_(verificacoes) {}
    // An empty list of filters is handed on as none.
    std::string MontaFiltroVinculoReceitaFonte(const std::string& campoSQL, const std::string& receita,
                                               const std::vector<std::string>& filtros,
                                               const std::string& campoRetorno) override;
    // Type 0 asks without the groups of earlier years' payables (ARestos false).
    bool VERIFICA_GRUPO_VINCULO(const std::string& grupo, int tipo) override;
    bool Verifica_CamaraTirvelMG() override;

private:
    rules::TVerificacoesCadastro& v_;
};

}  // namespace qvor::shell
