#pragma once
// The Ata generator: the price-registration minute that closes a bid. It never stops at a problem: each
// one goes through IncluirErro (the run marshals the callback to the main thread), the progress through one RegistrarLog at the end, and a model (complete
// or not) is always returned.
#include <memory>
#include <string>

#include "MURAVE/Geradores/Fase4/Base.h"
#include "MURAVE/Models/Fase4/Ata.h"

namespace qvor::murave::geradores::fase4 {

class TGeradorFase4Ata : public TGeradorFase4Base<models::fase4::ata::TAta> {
public:
    using TGeradorFase4Base::TGeradorFase4Base;

    // `pCodigo` is the bid's process number (PROCLIC). The caller owns the result.
    std::unique_ptr<models::fase4::ata::TAta> Gerar(const std::string& pSIAFI, const std::string& pEntidadeQVOR,
                                                    const std::string& pCodigo, int pCodMURAVE, int pAmbiente,
                                                    bool pRetificacao);

    static constexpr const char* kRotulo = "Ata";
};

}  // namespace qvor::murave::geradores::fase4
