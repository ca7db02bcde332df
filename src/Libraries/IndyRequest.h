#pragma once
// A small fluent HTTP request: one object per request, configured by chained calls, executed by one of
// five methods (GET, POST, PUT, DELETE, PATCH), its answer read through the response. It runs on the
// program's HTTP client (platform/http). Every setter returns the same request, so a chain reads base
// address, resource, time-out, headers, body, then the method.
//
// Defaults: "Connection: Keep-Alive", a browser User-Agent, content type "application/json", cookies kept
// in memory, HTTP error statuses failing the request, no retries, empty parameter values refused,
// parameters of a POST sent as a form. Redirects are followed (at most 20) only to the same scheme, host
// and port as the request's address: a redirect elsewhere fails, so the headers of a request (a key among
// them) never reach another host. TLS always verifies the peer and its host name.
//
// A request and its response belong to the thread that made them. No Qt here.
#include <cstdint>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/MemTable.h"
#include "platform/http/Http.h"
#include "platform/json/Json.h"

namespace qvor::libraries {

class ErroIndyRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IIndyResponse {
public:
    virtual ~IIndyResponse() = default;
    // The body decoded as Windows-1252 (given back as UTF-8 text).
    virtual std::string Content() const = 0;
    virtual int64_t ContentLength() const = 0;
    virtual std::string ContentType() const = 0;
    virtual std::string ContentEncoding() const = 0;
    // The body bytes as a stream at its start.
    virtual std::unique_ptr<std::istream> ContentStream() const = 0;
    virtual int StatusCode() const = 0;
    virtual std::string StatusText() const = 0;
    // The body bytes as received.
    virtual const std::string& RawBytes() const = 0;
    // The answer headers as "name=value" lines.
    virtual std::vector<std::string> Headers() const = 0;
    // The body as JSON, made on first use and kept: the trimmed Content must begin with "{" or "["
    // (else "The return content is not a valid JSON value."); it is parsed as 7-bit text (characters
    // beyond ASCII become "?"), so it tells the kind and shape of an answer; exact texts come from
    // RawBytes as UTF-8. Text that begins well but is not JSON gives nullptr.
    virtual const json::JsonValue* JSONValue() = 0;
};

// An object sent as a JSON body lists its fields itself: name (as declared, e.g. "FNome" or "Nome")
// and value, in declaration order. Member names follow the standard mapping: a leading "F" before a
// capital is dropped and the first letter is written in lower case.
class IObjetoJson {
public:
    virtual ~IObjetoJson() = default;
    virtual std::vector<std::pair<std::string, json::JsonPtr>> CamposJson() const = 0;
};
// The JSON object of such an object.
json::JsonPtr ObjetoParaJson(const IObjetoJson& objeto);
// "FNome" -> "nome", "ID" -> "iD", "Descricao" -> "descricao".
std::string NomeMembroJson(const std::string& campo);

using PartesMultipart = std::vector<http::ParteFormulario>;

class IIndyRequest;
using IndyRequestPtr = std::shared_ptr<IIndyRequest>;

class IIndyRequest {
public:
    virtual ~IIndyRequest() = default;
    virtual std::string AcceptEncoding() const = 0;
    virtual IIndyRequest& AcceptEncoding(const std::string& v) = 0;
    virtual std::string AcceptCharset() const = 0;
    virtual IIndyRequest& AcceptCharset(const std::string& v) = 0;
    virtual std::string Accept() const = 0;
    virtual IIndyRequest& Accept(const std::string& v) = 0;
    // Both the connect and the read time-out; the reading form gives the read time-out (0: none set).
    virtual int Timeout() const = 0;
    virtual IIndyRequest& Timeout(int milissegundos) = 0;
    virtual db::MemTable* DataSetAdapter() const = 0;
    virtual IIndyRequest& DataSetAdapter(db::MemTable* tabela) = 0;
    virtual std::string BaseURL() const = 0;
    virtual IIndyRequest& BaseURL(const std::string& v) = 0;
    virtual std::string Resource() const = 0;
    virtual IIndyRequest& Resource(const std::string& v) = 0;
    virtual bool RaiseExceptionOn500() const = 0;
    virtual IIndyRequest& RaiseExceptionOn500(bool v) = 0;
    virtual std::string ResourceSuffix() const = 0;
    virtual IIndyRequest& ResourceSuffix(const std::string& v) = 0;
    virtual IIndyRequest& Token(const std::string& v) = 0;
    virtual IIndyRequest& TokenBearer(const std::string& v) = 0;
    virtual IIndyRequest& BasicAuthentication(const std::string& usuario, const std::string& senha) = 0;
    virtual IIndyRequest& Retry(int tentativasExtras) = 0;
    virtual IIndyResponse& Get() = 0;
    virtual IIndyResponse& Post() = 0;
    virtual IIndyResponse& Put() = 0;
    virtual IIndyResponse& Delete() = 0;
    virtual IIndyResponse& Patch() = 0;
    virtual std::string FullRequestURL(bool incluiParametros) const = 0;
    virtual IIndyRequest& ClearBody() = 0;
    virtual IIndyRequest& AddParam(const std::string& nome, const std::string& valor) = 0;
    virtual IIndyRequest& AddBody(const std::string& texto) = 0;
    virtual IIndyRequest& AddHeader(const std::string& nome, const std::string& valor) = 0;
    // A JSON object or array, written with characters below 32 and above 127 escaped.
    virtual IIndyRequest& AddBody(const json::JsonValue& valor) = 0;
    virtual IIndyRequest& AddBody(const IObjetoJson& objeto) = 0;
    // The whole stream, copied in blocks of 1 MiB.
    virtual IIndyRequest& AddBody(std::istream& fluxo) = 0;
    virtual IIndyRequest& AddUrlSegment(const std::string& nome, const std::string& valor) = 0;
    virtual IIndyRequest& ClearHeaders() = 0;
    virtual IIndyRequest& ClearParams() = 0;
    virtual IIndyRequest& UserAgent(const std::string& v) = 0;
    virtual IIndyRequest& ContentType(const std::string& v) = 0;
    // "name=value" texts, kept as cookies of the request's address.
    virtual IIndyRequest& AddCookies(const std::vector<std::string>& cookies) = 0;
    virtual IIndyRequest& AddCookie(const std::string& nome, const std::string& valor) = 0;
    virtual IIndyRequest& AddField(const std::string& nome, const std::string& valor) = 0;
    // A file part read from the path; nothing when the file does not exist.
    virtual IIndyRequest& AddFile(const std::string& nome, const std::string& caminho, const std::string& tipo) = 0;
    // A file part from the stream (read from its start); the file name is the trimmed given name, or the
    // field name when that is empty; nothing when the stream is absent.
    virtual IIndyRequest& AddFile(const std::string& nome, std::istream* fluxo, const std::string& nomeArquivo,
                                  const std::string& tipo) = 0;
    virtual IIndyRequest& Proxy(const std::string& servidor, const std::string& senha, const std::string& usuario,
                                int porta) = 0;
    virtual IIndyRequest& DeactivateProxy() = 0;
    virtual IIndyRequest& CertFile(const std::string& caminho) = 0;
    virtual IIndyRequest& KeyFile(const std::string& caminho) = 0;
    // The request as the HTTP client will send it, for settings not covered here.
    virtual http::Pedido& IdHTTP() = 0;
    virtual int FormParamsLength() const = 0;
    virtual IIndyRequest& AllowCookies(bool v) = 0;
    virtual IIndyRequest& Silent(bool v) = 0;
    virtual bool EmptyParamValue() const = 0;
    virtual IIndyRequest& EmptyParamValue(bool v) = 0;
    virtual IIndyRequest& MultiPartFormDataStream(std::shared_ptr<PartesMultipart> partes) = 0;
    virtual bool SendParams() const = 0;
    virtual IIndyRequest& SendParams(bool v) = 0;
    virtual bool HeadersFoldLines() const = 0;
    virtual IIndyRequest& HeadersFoldLines(bool v) = 0;
    virtual IIndyResponse& Response() = 0;
};

class TIndyRequest {
public:
    // A new request on the given HTTP client (nullptr: the program's own client).
    static IndyRequestPtr New(http::IClienteHttp* cliente = nullptr);
};

}  // namespace qvor::libraries
