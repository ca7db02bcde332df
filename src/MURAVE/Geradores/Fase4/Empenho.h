#pragma once
// The Empenho generator: one commitment issued under a contract already sent as an Ajuste.
#include <memory>
#include <string>

#include "MURAVE/Geradores/Fase4/Base.h"
#include "MURAVE/Mappers/Fase4/Empenho.h"
#include "MURAVE/Models/Fase4/Empenho.h"
#include "platform/json/Json.h"

namespace qvor::os {
class IRelogio;
}

namespace qvor::murave::geradores::fase4 {

class TGeradorFase4Empenho : public TGeradorFase4Base<models::fase4::empenho::TEmpenho> {
public:
    using TGeradorFase4Base::TGeradorFase4Base;

    // `pNEMPG` is the commitment number, optionally followed by "/" and its year. The caller owns the
    // result. Raises EGeradorFase4 when the commitment is not found, EMapeamentoFase4 when a check fails.
    std::unique_ptr<models::fase4::empenho::TEmpenho> Gerar(const std::string& pSIAFI, const std::string& pEntidadeQVOR,
                                                            const std::string& pNEMPG, int pCodMURAVE, int pAmbiente,
                                                            bool pRetificacao);
    json::JsonPtr GerarJSON(const std::string& pSIAFI, const std::string& pEntidadeQVOR, const std::string& pNEMPG,
                            int pCodMURAVE, int pAmbiente, bool pRetificacao);

    // The clock whose day the issue date may not pass (the program's clock when none is given).
    void DefinirRelogio(const os::IRelogio* relogio) { FRelogio = relogio; }

    static constexpr const char* kRotulo = "Empenho";

private:
    const os::IRelogio* FRelogio = nullptr;
};

}  // namespace qvor::murave::geradores::fase4
