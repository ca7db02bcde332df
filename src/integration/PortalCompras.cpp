#include "integration/PortalCompras.h"

namespace qvor::integracao {

TIntegracaoPortalCompras::TIntegracaoPortalCompras(ContextoIntegracao contexto, bool AEncrypt)
    : TIntegracaoWebSocket<TIntegracaoPortalCompras>(std::move(contexto), "PORTAL_COMPRAS", AEncrypt, -1, -1) {}

TIntegracaoPortalCompras& TIntegracaoPortalCompras::Integrar(bool AValue) {
    SetParam("INTEGRAR", AValue ? "S" : "N");
    return *this;
}

TIntegracaoPortalCompras& TIntegracaoPortalCompras::UsaSSL(bool AValue) {
    SetParam("USA_SSL", AValue ? "S" : "N");
    return *this;
}

TIntegracaoPortalCompras& TIntegracaoPortalCompras::ArquivoPFX(std::string_view AValue) {
    SetParam("ARQUIVO_PFX", AValue);
    return *this;
}

TIntegracaoPortalCompras& TIntegracaoPortalCompras::SenhaPFX(std::string_view AValue) {
    SetParam("SENHA_PFX", AValue);
    return *this;
}

bool TIntegracaoPortalCompras::Test(bool) {
    SetCanSave(true);
    return true;
}

}  // namespace qvor::integracao
