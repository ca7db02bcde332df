#pragma once
// The revenue product as one integration: it owns the version 7 branch (application server) and the
// version 8 branch (REST API), keeps which one is in use ("VERSAO_QXA") and answers the framework's
// questions by asking the chosen one.
#include <memory>
#include <string>

#include "integration/QXA7.h"
#include "integration/QXA8.h"

namespace qvor::integracao {

// What the two branches need besides their settings.
struct DependenciasQXA {
    http::IClienteHttp* cliente = nullptr;
    const os::IRelogio* relogio = nullptr;
    std::string tokenQXA7;
    AmbienteQXA8 ambienteQXA8;
};

class TIntegracaoQXA : public TIntegracao {
public:
    // System key "QXA", the company, all users (loads VERSAO_QXA), then both branches for the same
    // company and cipher flag.
    TIntegracaoQXA(ContextoIntegracao contexto, int AEmpresa, bool AEncrypt, const DependenciasQXA& dependencias);
    ~TIntegracaoQXA() override;

    // "QXA75", "QXA8", "sem_integracao" (also for a missing or empty value) or "entidade_principal".
    std::string VersaoQXA() const;
    TIntegracaoQXA& VersaoQXA(std::string_view AValue) { SetParam("VERSAO_QXA", AValue); return *this; }

    TIntegracaoQXA7& QXA7() { return *FQXA7; }
    TIntegracaoQXA8& QXA8() { return *FQXA8; }

    TIntegracaoQXA& Clear() override;
    bool Test(bool ARaise) override;
    bool Integrado() override { return VersaoQXA() != "sem_integracao"; }
    bool Save(bool AForce) override;

private:
    std::unique_ptr<TIntegracaoQXA7> FQXA7;
    std::unique_ptr<TIntegracaoQXA8> FQXA8;
};

}  // namespace qvor::integracao
