#pragma once
// A small HTTP client over libcurl: GET and POST of a whole body. Only http and https addresses are
// used (also after a redirect); TLS always verifies the peer's certificate and the host name.
// Request headers are never logged.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qvor::http {

struct Pedido {
    std::string url;
    std::vector<std::pair<std::string, std::string>> cabecalhos;  // name, value
    std::string corpo;                                            // POST body
    long tempoLimiteSegundos = 30;
    bool seguirRedirecionamentos = true;
};

struct Resposta {
    bool ok = false;          // the exchange happened (any HTTP status)
    long status = 0;          // HTTP status code
    std::string corpo;
    std::string tipoConteudo; // Content-Type, as sent
    std::string urlFinal;     // after redirects
    std::string erro;         // why the exchange failed (ok false)
};

// True for an address whose scheme is http or https (any case).
bool EnderecoWeb(const std::string& url);

class IClienteHttp {
public:
    virtual ~IClienteHttp() = default;
    virtual Resposta Get(const Pedido& pedido) = 0;
    virtual Resposta Post(const Pedido& pedido) = 0;
};

class ClienteHttp final : public IClienteHttp {
public:
    ClienteHttp();
    ~ClienteHttp() override;
    Resposta Get(const Pedido& pedido) override;
    Resposta Post(const Pedido& pedido) override;

private:
    Resposta Executa(const Pedido& pedido, bool post);
};

}  // namespace qvor::http
