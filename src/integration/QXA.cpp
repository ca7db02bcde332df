#include "integration/QXA.h"

namespace qvor::integracao {

TIntegracaoQXA::TIntegracaoQXA(ContextoIntegracao contexto, int AEmpresa, bool AEncrypt, const DependenciasQXA& d)
    : TIntegracao(contexto, "QXA", AEncrypt, AEmpresa, -1) {
    FQXA7 = std::make_unique<TIntegracaoQXA7>(contexto, AEmpresa, AEncrypt, *d.cliente, d.tokenQXA7);
    FQXA8 = std::make_unique<TIntegracaoQXA8>(contexto, AEmpresa, AEncrypt, *d.cliente, *d.relogio, d.ambienteQXA8);
}

TIntegracaoQXA::~TIntegracaoQXA() {
    FQXA7.reset();
    FQXA8.reset();
}

std::string TIntegracaoQXA::VersaoQXA() const {
    const std::string v = GetParam("VERSAO_QXA");
    return v.empty() ? "sem_integracao" : v;
}

TIntegracaoQXA& TIntegracaoQXA::Clear() {
    TIntegracao::Clear();
    FQXA7->Clear();
    FQXA8->Clear();
    return *this;
}

bool TIntegracaoQXA::Test(bool ARaise) {
    SetCanSave(false);
    const std::string versao = VersaoQXA();
    bool r = true;
    try {
        if (versao == "QXA75") r = FQXA7->Test(ARaise);
        else if (versao == "QXA8") r = FQXA8->Test(ARaise);
    } catch (...) {
        if (ARaise) throw;
        return false;
    }
    SetCanSave(r);
    return r;
}

bool TIntegracaoQXA::Save(bool AForce) {
    const bool proprio = TIntegracao::Save(AForce);
    const std::string versao = VersaoQXA();
    if (versao == "QXA75") {
        const bool r = FQXA7->Save(AForce);
        FQXA8->Clear();
        FQXA8->Save(AForce);
        return r;
    }
    if (versao == "QXA8") {
        const bool r = FQXA8->Save(AForce);
        FQXA7->Clear();
        FQXA7->Save(AForce);
        return r;
    }
    FQXA7->Clear();
    FQXA7->Save(AForce);
    FQXA8->Clear();
    FQXA8->Save(AForce);
    return proprio;
}

}  // namespace qvor::integracao
