#pragma once
// A small HTTP client over libcurl: GET and POST of a whole body or of multipart parts. Only http and
// https addresses are used (also after a redirect); TLS is 1.2 or newer and always verifies the
// peer's certificate and the host name. "Expect: 100-continue" is never sent. Request headers are
// never logged; a header whose name or value holds a line break (or another control character but the
// tab) is refused before anything is sent. The answer body is kept up to the request's limit.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qvor::http {

// One part of a multipart/form-data body.
struct ParteFormulario {
    std::string nome;
    std::string conteudo;
    std::string tipoConteudo;  // empty: libcurl's default
    std::string nomeArquivo;   // empty: a plain field
};

struct Pedido {
    std::string url;
    std::vector<std::pair<std::string, std::string>> cabecalhos;  // name, value
    std::string corpo;                                            // POST body (GET too, with corpoNoGet)
    long tempoLimiteSegundos = 30;                                // whole exchange
    bool seguirRedirecionamentos = true;
    // ":name" segments of the address filled (escaped) from these, e.g. "/f4/consulta/:protocolo".
    std::vector<std::pair<std::string, std::string>> segmentos;
    // Basic authentication (sent only when usuarioBasic is not empty).
    std::string usuarioBasic, senhaBasic;
    // A POST with parts is sent as multipart/form-data (corpo is then ignored).
    std::vector<ParteFormulario> partes;
    bool corpoNoGet = false;          // GET sends corpo as its body
    long tempoConexaoSegundos = 0;    // 0: libcurl's default
    long tempoLeituraSegundos = 0;    // no byte received for this long ends the exchange; 0: off
    // The answer body kept: bytes beyond it are read and dropped (Resposta::bytesDescartados).
    std::size_t limiteCorpoBytes = kLimiteCorpoPadrao;
    static constexpr std::size_t kLimiteCorpoPadrao = std::size_t(2) << 20;
};

struct Resposta {
    bool ok = false;          // the exchange happened (any HTTP status)
    long status = 0;          // HTTP status code
    std::string corpo;
    std::string tipoConteudo; // Content-Type, as sent
    std::string urlFinal;     // after redirects
    std::string erro;         // why the exchange failed (ok false)
    std::size_t bytesDescartados = 0;  // body bytes beyond the request's limit, dropped
};

// The address with every ":name" segment (a path segment that is exactly ":" and a name) replaced
// by the escaped value of that name; names without a value stay as they are.
std::string PreencheSegmentos(const std::string& url, const std::vector<std::pair<std::string, std::string>>& segmentos);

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
