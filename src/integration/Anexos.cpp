#include "integration/Anexos.h"

namespace qvor::integracao {

TIntegracaoAnexos::TIntegracaoAnexos(ContextoIntegracao contexto, bool AEncrypt, CredenciaisInstalacao instalacao)
    : TIntegracaoFirebird<TIntegracaoAnexos>(std::move(contexto), "ANEXOS", AEncrypt, -1, -1),
      instalacao_(std::move(instalacao)) {
    if (Username().empty()) Username(instalacao_.usuario);
    if (Password().empty()) Password(instalacao_.senha);
}

TIntegracaoAnexos& TIntegracaoAnexos::Clear() {
    TIntegracao::Clear();
    Username(instalacao_.usuario);
    Password(instalacao_.senha);
    return *this;
}

}  // namespace qvor::integracao
