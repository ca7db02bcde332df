#pragma once
// The procurement portal's WebSocket server: only its settings are kept. Flags are stored "S" or "N"
// and read as true only for exactly "S".
#include <string>
#include <string_view>

#include "integration/Transportes.h"

namespace qvor::integracao {

class TIntegracaoPortalCompras : public TIntegracaoWebSocket<TIntegracaoPortalCompras> {
public:
    // System key "PORTAL_COMPRAS", all companies, all users.
    TIntegracaoPortalCompras(ContextoIntegracao contexto, bool AEncrypt);

    bool Integrar() const { return GetParam("INTEGRAR") == "S"; }
    TIntegracaoPortalCompras& Integrar(bool AValue);
    bool UsaSSL() const { return GetParam("USA_SSL") == "S"; }
    TIntegracaoPortalCompras& UsaSSL(bool AValue);
    std::string ArquivoPFX() const { return GetParam("ARQUIVO_PFX"); }
    TIntegracaoPortalCompras& ArquivoPFX(std::string_view AValue);
    // The certificate's password: never logged or shown.
    std::string SenhaPFX() const { return GetParam("SENHA_PFX"); }
    TIntegracaoPortalCompras& SenhaPFX(std::string_view AValue);

    bool Integrado() override { return Integrar(); }
    // Nothing is contacted: sets the may-save flag and answers true.
    bool Test(bool ARaise) override;
};

}  // namespace qvor::integracao
