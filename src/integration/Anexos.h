#pragma once
// The attachments database of the product family (Firebird), one set of settings for the whole
// installation. Only its connection settings are kept and tested here.
#include "integration/Credenciais.h"
#include "integration/Transportes.h"

namespace qvor::integracao {

class TIntegracaoAnexos : public TIntegracaoFirebird<TIntegracaoAnexos> {
public:
    // System key "ANEXOS", all companies, all users. An empty USERNAME or PASSWORD takes the
    // installation's account at creation and after Clear.
    TIntegracaoAnexos(ContextoIntegracao contexto, bool AEncrypt, CredenciaisInstalacao instalacao);
    // Empties the settings, then sets the installation's account (which clears the may-save flag again).
    TIntegracaoAnexos& Clear() override;

private:
    CredenciaisInstalacao instalacao_;
};

}  // namespace qvor::integracao
