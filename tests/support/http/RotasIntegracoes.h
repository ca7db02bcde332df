#pragma once
// The ZJK web services and the product family's SOAP service as the stand-in server plays them.
#include <string>

#include "support/http/ServidorHttpSimulado.h"

namespace qvor::test {

inline constexpr const char* kRotaCompatibilidadeZJK =
    "/zjkwebservices/api/integracao/contabil/usuarios/trabalhador/registro/__qvor_teste_inexistente__";

// The delay comes last, so a caller that wants one must also name the content type.
inline RespostaSimulada Resposta(int status, std::string corpo, std::string tipo = "application/json",
                                 int atrasoMs = 0) {
    RespostaSimulada r;
    r.status = status;
    r.corpo = std::move(corpo);
    r.tipoConteudo = std::move(tipo);
    r.atrasoMs = atrasoMs;
    return r;
}

// A SOAP answer whose body holds the given elements (e.g. "<return>ATIVO</return>").
inline RespostaSimulada RespostaSOAP(int status, const std::string& operacao, const std::string& conteudo) {
    // `conteudo` goes in as it stands and must already be well-formed, escaped XML; `operacao`
    // names the element, with Response appended.
    return Resposta(status,
                    "<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
                    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                    "<NS1:" + operacao + "Response xmlns:NS1=\"urn:svQVORIntf-IsvQVOR\">" + conteudo + "</NS1:" +
                        operacao + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                    "text/xml");
}

// `texto` is not escaped either, so an ampersand or an opening angle bracket in it would make the
// envelope unreadable.
inline RespostaSimulada FalhaSOAP(int status, const std::string& texto) {
    return Resposta(status,
                    "<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
                    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><SOAP-ENV:Fault>"
                    "<faultcode>SOAP-ENV:Server</faultcode><faultstring>" + texto +
                        "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                    "text/xml");
}

}  // namespace qvor::test
