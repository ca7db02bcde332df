#pragma once
// The revenue product's application server (version 7): three look-ups (a taxpayer, a company, the
// collection of a day) and a connection test, each on a connection of its own that is closed before
// returning. Every connection carries the property "DSAutentica" with the installation's
// authentication token ([QXA7] "Token_Autenticacao" of QVOR.INI; no built-in value, never logged).
#include <string>

#include "integration/QXA7Proxy.h"
#include "integration/Transportes.h"
#include "platform/http/Http.h"

namespace qvor::integracao {

std::string TokenQXA7DaInstalacao(const std::string& caminhoQvorIni);

class TIntegracaoQXA7 : public TIntegracaoDatasnap<TIntegracaoQXA7> {
public:
    // System key "QXA7", the company, all users.
    TIntegracaoQXA7(ContextoIntegracao contexto, int AEmpresa, bool AEncrypt, http::IClienteHttp& cliente,
                    std::string tokenAutenticacao);

    // Opens a connection (no server method is called): true when it opens; the flag follows. A failure
    // raises when ARaise, else false.
    bool Test(bool ARaise) override;

    std::string Integrado() const { return GetParam("INTEGRADO"); }
    TIntegracaoQXA7& Integrado(std::string_view v) { SetParam("INTEGRADO", v); return *this; }

    // The look-ups: the server's answer unchanged (failures pass).
    json::JsonPtr BuscaContribuinte(const std::string& ACodigo);
    json::JsonPtr BuscaEmpresa(const std::string& ACodigo);
    json::JsonPtr BuscaReceitasPorData(const std::string& AData);

    // A connection with the token, not yet opened.
    std::unique_ptr<TConexaoDatasnap> Conexao() const;
    TIntegracaoQXA7& TempoLimite(long segundos) { tempoLimite_ = segundos; return *this; }

private:
    http::IClienteHttp& cliente_;
    std::string token_;
    long tempoLimite_ = 900;
};

}  // namespace qvor::integracao
