/*
 * Scopes the attachments settings to the whole installation and puts its account back when they
 * are emptied.
 */
#include "integration/Anexos.h"

namespace qvor::integracao {

TIntegracaoAnexos::TIntegracaoAnexos(ContextoIntegracao contexto, bool AEncrypt, CredenciaisInstalacao instalacao)
    : TIntegracaoFirebird<TIntegracaoAnexos>(std::move(contexto), "ANEXOS", AEncrypt, -1, -1),
      instalacao_(std::move(instalacao)) {
    DefineContaInstalacao(*this, instalacao_, true);
}

TIntegracaoAnexos& TIntegracaoAnexos::Clear() {
    TIntegracao::Clear();
    // Must follow the base Clear, which would wipe the account's lines.
    DefineContaInstalacao(*this, instalacao_, false);
    return *this;
}

}  // namespace qvor::integracao
