#pragma once
// Client of the revenue product's REST API (version 8): a status ping, a token login, the debts of a
// taxpayer (an asynchronous process, then polled), a taxpayer, a process, a payment guide and a
// bookkeeping entry for a commitment, the reversal of a commitment's guides and the day's closed
// collections.
//
// The login sends the client key of the installation ([QXA8] "Chave_Cliente" of QVOR.INI, no built-in
// value); the token lives in memory only and is reused for 600 seconds on the given clock. Neither is
// ever logged or shown. Waits of the process consult go through an injected routine (tests do not sleep).
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "integration/QXA8Records.h"
#include "integration/Tarnivo.h"
#include "integration/Transportes.h"
#include "platform/http/Http.h"
#include "platform/json/Json.h"
#include "platform/os/Ambiente.h"

namespace qvor::integracao {

class ErroQXA8 : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string ChaveClienteQXA8DaInstalacao(const std::string& caminhoQvorIni);

// The date texts of the API: "dd/mm/yyyy" with the format's date separator; empty for the zero date.
struct FormatoDataQXA {
    char separador = '/';
    std::string Formata(const DataQXA& data) const;
};

// What the client needs besides its settings.
struct AmbienteQXA8 {
    std::string chaveCliente;
    std::function<std::string()> exercicio;  // the fiscal year of the client record, as text
    std::function<TIntegracaoTarnivoWindows()> estacao;  // empty: this workstation
    std::function<void(std::chrono::milliseconds)> espera;  // empty: sleeps
};

class TIntegracaoQXA8 : public TIntegracaoAPI<TIntegracaoQXA8> {
public:
    // System key "QXA8", the company, all users; the token empty.
    TIntegracaoQXA8(ContextoIntegracao contexto, int AEmpresa, bool AEncrypt, http::IClienteHttp& cliente,
                    const os::IRelogio& relogio, AmbienteQXA8 ambiente);

    bool Test(bool ARaise) override;

    std::string Integrado() const { return GetParam("INTEGRADO"); }
    TIntegracaoQXA8& Integrado(std::string_view v) { SetParam("INTEGRADO", v); return *this; }
    std::string TipoImportacao() const { return GetParam("TIPO_IMPORTACAO"); }
    TIntegracaoQXA8& TipoImportacao(std::string_view v) { SetParam("TIPO_IMPORTACAO", v); return *this; }

    bool Ping();
    std::vector<std::unique_ptr<TDivida>> BuscaDividas(const std::string& ADocumento);
    json::JsonPtr ConsultarProcesso(int64_t ACodigo);
    std::unique_ptr<TContribuinte> BuscarContribuinte(const std::string& ADocumento);
    bool GerarGuia(const TGuiaDados& ADados);
    bool GerarEscrituracao(const TEscrituracaoDados& ADados);
    bool EstornarGuia(int64_t AEmpenho);
    json::JsonPtr ImportarTributacoes(const DataQXA& AData);
    std::vector<std::unique_ptr<TAtividade>> BuscarAtividades(const std::string& ADocumento);
    std::string BuscarGuiaPagamento(int64_t ACodigo, int64_t ALancamento);
    int64_t GerarGuiaPagamento(const TPagamentoDados& ADados);

    // The JSON bodies of the guide and of the bookkeeping entry.
    std::string CorpoGuia(const TGuiaDados& ADados) const;
    std::string CorpoEscrituracao(const TEscrituracaoDados& ADados) const;
    std::string FormataData(const DataQXA& data) const { return formatoData_.Formata(data); }

    TIntegracaoQXA8& TempoLimite(long segundos) { tempoLimite_ = segundos; return *this; }
    // Whether a token is held (never the token itself).
    bool TemToken() const { return !FToken.empty(); }

private:
    http::Pedido Pedido(const std::string& rota) const;
    // The token step: reuses or renews the token, then puts "Authorization" on the request.
    void Autenticar(http::Pedido& pedido);
    void Espera(std::chrono::milliseconds ms) const;

    http::IClienteHttp& cliente_;
    const os::IRelogio& relogio_;
    AmbienteQXA8 ambiente_;
    FormatoDataQXA formatoData_;
    std::string FToken;
    std::chrono::system_clock::time_point FExpire{};
    long tempoLimite_ = 900;
};

}  // namespace qvor::integracao
