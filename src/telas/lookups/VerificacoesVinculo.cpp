/*
 * Adapts the link lookup's three checks to the registration-rules checker, changing only argument
 * order and types. It holds that checker by reference, so the checker has to outlive this object.
 */
#include "telas/lookups/VerificacoesVinculo.h"

#include "rules/Verificacoes_Cadastro.h"

namespace qvor::shell {

std::string TVerificacoesVinculoCadastro::MontaFiltroVinculoReceitaFonte(const std::string& campoSQL,
                                                                         const std::string& receita,
                                                                         const std::vector<std::string>& filtros,
                                                                         const std::string& campoRetorno) {
    // The return field moves ahead of the filters, and the filters travel as a pointer to the
    // caller's own vector.
    return v_.MontaFiltroVinculoReceitaFonte(campoSQL, receita, campoRetorno, filtros.empty() ? nullptr : &filtros);
}

bool TVerificacoesVinculoCadastro::VERIFICA_GRUPO_VINCULO(const std::string& grupo, int tipo) {
    // Every nonzero type, negative ones included, asks with true.
    return v_.VERIFICA_GRUPO_VINCULO(grupo, tipo != 0);
}

bool TVerificacoesVinculoCadastro::Verifica_CamaraTirvelMG() { return v_.Verifica_CamaraTirvelMG(); }

}  // namespace qvor::shell
