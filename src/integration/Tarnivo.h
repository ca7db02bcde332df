#pragma once
// The document-flow system Tarnivo: its settings and a ping of its REST service. Beside it, the
// workstation's identity (computer name, IP address, user name) that the revenue API sends.
#include <optional>
#include <string>

#include "integration/Transportes.h"
#include "platform/http/Http.h"

namespace qvor::integracao {

// The workstation's identity, read once at creation: the host name cut to 15 characters, the first
// IPv4 address that is not a loopback one, and the login name of the process's user, or "Usuário não
// identificado" when it cannot be read or is longer than 19 characters.
class TIntegracaoTarnivoWindows {
public:
    TIntegracaoTarnivoWindows();
    // From given readings (a login that could not be read is nullopt), with the same limits.
    TIntegracaoTarnivoWindows(std::string nomeMaquina, std::string ip, std::optional<std::string> login);
    const std::string& HostName() const { return FMachineName; }
    const std::string& HostIP() const { return FHostIP; }
    const std::string& HostUsername() const { return FHostUsername; }

private:
    std::string FMachineName, FHostIP, FHostUsername;
};

class TIntegracaoTarnivo : public TIntegracaoAPI<TIntegracaoTarnivo> {
public:
    // System key "TARNIVO", company -1, user -1.
    TIntegracaoTarnivo(ContextoIntegracao contexto, bool AEncrypt, http::IClienteHttp& cliente);

    // The service answered "online"; the flag follows the answer. A failure raises when ARaise.
    bool Test(bool ARaise) override;
    bool Integrado() override { return Integrar(); }

    bool Integrar() const { return GetParam("INTEGRAR") == "S"; }
    bool Autenticacao() const { return GetParam("USAR_AUTENTICACAO") == "S"; }
    bool APIArquivos() const { return GetParam("USAR_API_ARQUIVOS") == "S"; }
    std::string Endereco() const { return GetParam("ENDERECO_TARNIVO"); }
    TIntegracaoTarnivo& Integrar(bool v) { SetParam("INTEGRAR", v ? "S" : "N"); return *this; }
    TIntegracaoTarnivo& Autenticacao(bool v) { SetParam("USAR_AUTENTICACAO", v ? "S" : "N"); return *this; }
    TIntegracaoTarnivo& APIArquivos(bool v) { SetParam("USAR_API_ARQUIVOS", v ? "S" : "N"); return *this; }
    TIntegracaoTarnivo& Endereco(std::string_view v) { SetParam("ENDERECO_TARNIVO", v); return *this; }

    // GET FULL_URL "/api/auth/ping": the answer's "serverStatus" is "online" in any letter case (the
    // status code is not examined). Failures pass unchanged.
    bool Ping();

    TIntegracaoTarnivo& TempoLimite(long segundos) { tempoLimite_ = segundos; return *this; }

private:
    http::IClienteHttp& cliente_;
    long tempoLimite_ = 900;
};

// "serverStatus" of a status answer in lower case equals "online": a body that is no object or array
// (an empty body, the JSON null) raises "The return content is not a valid JSON value.", one that begins
// as an object or an array but does not parse raises "Erro ao retornar os dados da rota", an object
// without the member raises the path error, any other value is false.
bool RespostaOnline(const http::Resposta& resposta);

}  // namespace qvor::integracao
