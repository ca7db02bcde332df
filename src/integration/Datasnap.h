#pragma once
// The command channel to the revenue product's application server (version 7). The program has no
// DataSnap client, so the connection speaks a small JSON protocol of its own over HTTP to HOST and
// PORT (a bridge beside the server answers it):
//
//   opening:  POST <base>/datasnap/conexao  {"propriedades":{"HostName":...,"Port":...,"DSAutentica":...}}
//             200 {"sessao":"..."} opens it; any other answer fails with its "erro" text (or the body).
//   a call:   POST <base>/datasnap/comando  {"comando":"TdtmFinanceiro._CalculaMultaT",
//             "parametros":[{"ordinal":0,"tipo":"string","valor":...},...]}, header "Pragma: dssession=<sessao>"
//             200 {"parametros":[{"ordinal":n,"valor":...},...]} gives back the "var" parameters and the
//             result by ordinal; any other answer fails with its "erro" text.
//
// <base> is HOST as written when it carries a scheme, else "https://" + HOST (a host without a scheme
// never goes over plain http), followed by ":" and PORT when PORT is above 0. The properties (the
// authentication token among them) travel only in the opening request's body and are never logged.
// Redirects are not followed.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/Http.h"
#include "platform/json/Json.h"

namespace qvor::integracao {

class ErroDatasnap : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TConexaoDatasnap {
public:
    explicit TConexaoDatasnap(http::IClienteHttp& cliente) : cliente_(cliente) {}

    bool LoginPrompt = true;
    // Connection properties, in the order set; setting one again replaces its value.
    void Propriedade(const std::string& nome, const std::string& valor);
    std::string Propriedade(const std::string& nome) const;
    const std::vector<std::pair<std::string, std::string>>& Propriedades() const { return propriedades_; }

    void Open();
    void Close();
    bool Connected() const { return aberta_; }
    std::string Base() const;
    // Time-out of every exchange, seconds.
    long tempoLimiteSegundos = 900;

    // Commands on this connection: preparing checks that it is open and counts; executing is one
    // round trip that answers the returned values by ordinal.
    void Prepara(const std::string& textoComando);
    int Preparacoes() const { return preparacoes_; }
    std::vector<std::pair<int, json::JsonPtr>> Executa(const std::string& textoComando, const json::JsonValue& parametros);

private:
    http::Resposta Envia(const std::string& rota, const std::string& corpo, bool comSessao);

    http::IClienteHttp& cliente_;
    std::vector<std::pair<std::string, std::string>> propriedades_;
    bool aberta_ = false;
    std::string sessao_;
    int preparacoes_ = 0;
};

}  // namespace qvor::integracao
