#pragma once
// A small HTTP client over libcurl: GET, POST, PUT, PATCH and DELETE of a whole body, of multipart
// parts or of a form. Only http and https addresses are used (also after a redirect); TLS is 1.2 or
// newer and always verifies the peer's certificate and the host name. "Expect: 100-continue" is never sent. Request headers are
// never logged; a header whose name or value holds a line break (or another control character but the
// tab) is refused before anything is sent. The answer body is kept up to the request's limit.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qvor::http {

// The HTTP library, loaded by name on the first request or address parsed (not linked into the program).
inline constexpr const char* kBibliotecaCurl = "libcurl.so.4";

// One part of a multipart/form-data body.
struct ParteFormulario {
    std::string nome;
    std::string conteudo;
    std::string tipoConteudo;  // empty: no Content-Type line (a file part too)
    std::string nomeArquivo;   // empty: a plain field
};

// Cookies kept in memory between requests (one jar may serve several requests and threads). A cookie
// belongs to a host and a path; a request sends the cookies of its host whose path starts its own.
class PoteCookies {
public:
    struct Cookie {
        std::string host, caminho = "/", nome, valor;
        bool seguro = false;
    };
    void Adiciona(Cookie cookie);  // replaces the cookie of the same host, path and name
    std::vector<Cookie> Cookies() const;
    void Limpa();
    // Internal: lines in libcurl's cookie-file form, and the cookies libcurl reports after an exchange.
    std::vector<std::string> LinhasCurl() const;
    void RegistraLinhasCurl(const std::vector<std::string>& linhas);

private:
    mutable std::mutex trava_;
    std::vector<Cookie> cookies_;
};

struct Pedido {
    std::string url;
    std::vector<std::pair<std::string, std::string>> cabecalhos;  // name, value
    std::string corpo;                                            // POST body (GET too, with corpoNoGet)
    long tempoLimiteSegundos = 30;                                // whole exchange
    bool seguirRedirecionamentos = true;
    // With seguirRedirecionamentos: follow only to the same scheme, host and port; a redirect elsewhere
    // fails the request with "Redirecionamento recusado: …" (nothing is sent there, neither the headers
    // nor the body). At most maxRedirecionamentos are followed. A call that may go to another host sets
    // this to false where it is made, and says why.
    bool redirecionarSoMesmaOrigem = true;
    long maxRedirecionamentos = 10;
    // ":name" segments of the address filled (escaped) from these, e.g. "/f4/consulta/:protocolo".
    std::vector<std::pair<std::string, std::string>> segmentos;
    // Basic authentication (sent only when usuarioBasic is not empty).
    std::string usuarioBasic, senhaBasic;
    // A POST with parts is sent as multipart/form-data (corpo is then ignored).
    std::vector<ParteFormulario> partes;
    // A POST with fields (and no parts) is sent as application/x-www-form-urlencoded (corpo ignored).
    std::vector<std::pair<std::string, std::string>> campos;
    bool corpoNoGet = false;          // GET sends corpo as its body
    long tempoConexaoSegundos = 0;    // 0: libcurl's default
    long tempoLeituraSegundos = 0;    // no byte received for this long ends the exchange; 0: off
    // The answer body kept: bytes beyond it are read and dropped (Resposta::bytesDescartados), chunked
    // answers alike, up to kLeituraPorLimite times the limit (at least that many megabytes): there the
    // reading stops (Resposta::leituraInterrompida).
    std::size_t limiteCorpoBytes = kLimiteCorpoPadrao;
    static constexpr std::size_t kLeituraPorLimite = 16;
    // Cookies sent from and kept in this jar (nullptr: no cookies).
    PoteCookies* cookies = nullptr;
    // A proxy "host" with its port (0: the scheme's default) and account; empty host: none.
    std::string proxy, usuarioProxy, senhaProxy;
    long portaProxy = 0;
    // TLS client certificate and private key (PEM files); empty: none.
    std::string certificadoCliente, chaveCliente;
    static constexpr std::size_t kLimiteCorpoPadrao = std::size_t(2) << 20;
};

struct Resposta {
    bool ok = false;          // the exchange happened (any HTTP status)
    long status = 0;          // HTTP status code
    std::string corpo;
    std::string tipoConteudo; // Content-Type, as sent
    std::string urlFinal;     // after redirects
    std::string textoStatus;  // the reason phrase of the status line
    std::vector<std::pair<std::string, std::string>> cabecalhos;  // answer headers, in order (last answer)
    std::string erro;         // why the exchange failed (ok false)
    std::size_t bytesDescartados = 0;  // body bytes beyond the request's limit, dropped
    bool leituraInterrompida = false;  // the body went on past the reading's bound: the rest was not read
    // ok false and the request never reached a server: an address that is not http(s), a host not
    // found, a connection refused or not made in time, a failed TLS handshake.
    bool semConexao = false;
};

// The body of an answer as text for a message: every NUL and other control character but the tab, CR and LF
// left out (a message ends at its first NUL: a compressed answer of zeros would hide all that follows it).
std::string CorpoComoTexto(std::string_view corpo);
// The value of an answer's header, the name compared without regard to case ("" when absent).
std::string CabecalhoDaResposta(const Resposta& r, std::string_view nome);
// What kept an answer from being whole, in Portuguese, for a message; "" when it is whole: a redirect not
// followed ("o servidor redirecionou o pedido para …"), a body over the size kept or not read to its end.
std::string RespostaIncompleta(const Resposta& r);

// The address with every ":name" segment (a path segment that is exactly ":" and a name) replaced
// by the escaped value of that name; names without a value stay as they are.
std::string PreencheSegmentos(const std::string& url, const std::vector<std::pair<std::string, std::string>>& segmentos);

// True for an address whose scheme is http or https (any case).
bool EnderecoWeb(const std::string& url);
// Whether two addresses have the same scheme, host and port (the scheme's port when none is written).
bool MesmaOrigem(const std::string& a, const std::string& b);
// Every byte but letters, digits, "-._~" and those of `tambemMantidos` written as %XX (upper-case hex).
std::string CodificaPercentual(std::string_view texto, std::string_view tambemMantidos = {});
// name=value pairs joined by "&", names and values form-encoded.
std::string CodificaFormulario(const std::vector<std::pair<std::string, std::string>>& campos);

class IClienteHttp {
public:
    virtual ~IClienteHttp() = default;
    virtual Resposta Get(const Pedido& pedido) = 0;
    virtual Resposta Post(const Pedido& pedido) = 0;
    // Any of "GET", "POST", "PUT", "PATCH", "DELETE". A client that knows only GET and POST refuses
    // the others.
    virtual Resposta Envia(const std::string& metodo, const Pedido& pedido);
};

class ClienteHttp final : public IClienteHttp {
public:
    ClienteHttp();
    ~ClienteHttp() override;
    Resposta Get(const Pedido& pedido) override;
    Resposta Post(const Pedido& pedido) override;
    Resposta Envia(const std::string& metodo, const Pedido& pedido) override;

private:
    Resposta Executa(const Pedido& pedido, const std::string& metodo);
    Resposta UmaVez(const Pedido& pedido, const std::string& url, const std::string& metodo, std::string* proximo);
};

}  // namespace qvor::http
