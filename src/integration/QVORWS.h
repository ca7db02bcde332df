#pragma once
// The product family's own web service, interface "IsvQVOR", reached with SOAP 1.1 requests built here
// (no service description is read). The SOAP transport's call lives here too: the envelope, the POST
// with its action, the statuses that are errors and the fault of the answer. Answers are outside
// documents: they are read without network access, DTD or entities.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "integration/Transportes.h"
#include "platform/http/Http.h"
#include "platform/json/Json.h"

namespace qvor::integracao {

class ErroSOAP : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One parameter of a request: an element of that name holding the value as text.
class TSOAPParameter {
public:
    static TSOAPParameter New() { return {}; }
    static TSOAPParameter New(std::string AName, std::string AValue) {
        TSOAPParameter p;
        p.nome_ = std::move(AName);
        p.valor_ = std::move(AValue);
        return p;
    }
    const std::string& Name() const { return nome_; }
    TSOAPParameter& Name(std::string v) { nome_ = std::move(v); return *this; }
    const std::string& Value() const { return valor_; }
    TSOAPParameter& Value(std::string v) { valor_ = std::move(v); return *this; }

private:
    std::string nome_, valor_;
};

namespace soap {

inline constexpr const char* kNamespaceEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kNamespaceCodificacao = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr const char* kNamespaceXSD = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* kNamespaceXSI = "http://www.w3.org/2001/XMLSchema-instance";

// The request envelope: declaration, Envelope, Body, "NS1:" + the operation, one element per
// parameter, with nothing between the elements (UTF-8).
std::string Envelope(std::string_view ANamespace, std::string_view AOperacao,
                     const std::vector<TSOAPParameter>& AParametros);
// The error message of a status that is an error ("" for any other status).
std::string MensagemStatus(long status);
// The text of the single "return" of an answer (names compared without regard to case, at any
// depth). A single "faultstring" raises its text; no "return" or more than one raises
// "Resposta inválida do servidor"; a body that is not XML raises the reader's error.
std::string Retorno(std::string_view corpo);
// The number of elements of that name (without regard to case) in the whole answer.
std::size_t ContaElementos(std::string_view corpo, std::string_view nome);

// POSTs the envelope to `fullURL` + "/soap/" + the interface with "Content-Type: text/xml" and
// "SOAPAction: <namespace>#<operation>"; raises for the statuses of the table and for an answer longer
// than the body kept; returns the answer's body (its fault is read by Retorno).
std::string Chamada(http::IClienteHttp& cliente, std::string_view fullURL, std::string_view AInterface,
                    std::string_view ANamespace, std::string_view AOperacao,
                    const std::vector<TSOAPParameter>& AParametros, long tempoLimiteSegundos = 60);

}  // namespace soap

// A statement fixed in the program: only a string literal builds one, so no outside text can become
// the statement the service runs.
class ConsultaConstante {
public:
    template <std::size_t N>
    consteval ConsultaConstante(const char (&texto)[N]) : texto_(texto) {}
    const char* Texto() const { return texto_; }

private:
    const char* texto_;
};

class TIntegracaoQVORWS : public TIntegracaoSOAP<TIntegracaoQVORWS> {
public:
    // System key "QVOR_WS", all companies, all users; "SOAP_SERVICE" and "SOAP_PORT" get their defaults.
    TIntegracaoQVORWS(ContextoIntegracao contexto, bool AEncrypt, http::IClienteHttp& cliente);

    TIntegracaoQVORWS& Clear() override;
    bool Integrado() override { return !FullURL().empty(); }
    // StatusWS; passing sets the may-save flag. An error is raised again when ARaise, else false.
    bool Test(bool ARaise) override;

    // True when the service answers "ativo" (any case); otherwise ErroSOAP.
    bool StatusWS();
    // The rows of the statement on the database of the year and product; null when the answer's text is
    // not a JSON array.
    json::JsonPtr SQLJson(int AExercicio, ConsultaConstante ASQL, std::string_view ASistema);

private:
    http::IClienteHttp& cliente_;
};

}  // namespace qvor::integracao
