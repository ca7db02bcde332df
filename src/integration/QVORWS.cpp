#include "integration/QVORWS.h"

#include <cctype>
#include <functional>

#include "platform/xml/Documento.h"
#include "platform/xml/LeituraSegura.h"

namespace qvor::integracao {

namespace soap {

namespace {

bool MesmoNome(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Every element of the document whose local name is `nome` (without regard to case), in document order.
std::vector<xml::TXMLNode> Elementos(const xml::TXMLDocument& doc, std::string_view nome) {
    std::vector<xml::TXMLNode> achados;
    std::function<void(const xml::TXMLNode&)> visita = [&](const xml::TXMLNode& no) {
        if (MesmoNome(no.LocalName(), nome)) achados.push_back(no);
        for (const auto& filho : no.ChildElements()) visita(filho);
    };
    const xml::TXMLNode raiz = doc.DocumentElement();
    if (raiz.Valido()) visita(raiz);
    return achados;
}

}  // namespace

std::string Envelope(std::string_view ANamespace, std::string_view AOperacao,
                     const std::vector<TSOAPParameter>& AParametros) {
    xml::TXMLDocument doc;
    xml::TXMLNode envelope = doc.CreateDocumentElement("SOAP-ENV:Envelope");
    envelope.DeclareNamespace("xsd", kNamespaceXSD);
    envelope.DeclareNamespace("xsi", kNamespaceXSI);
    envelope.DeclareNamespace("SOAP-ENC", kNamespaceCodificacao);
    envelope.DeclareNamespace("SOAP-ENV", kNamespaceEnvelope);
    xml::TXMLNode corpo = envelope.AddChild("SOAP-ENV:Body");
    corpo.SetAttributeNS("SOAP-ENV:encodingStyle", kNamespaceEnvelope, kNamespaceCodificacao);
    xml::TXMLNode operacao = corpo.AddChild("NS1:" + std::string(AOperacao));
    operacao.DeclareNamespace("NS1", ANamespace);
    for (const auto& p : AParametros) operacao.AddChild(p.Name()).SetText(p.Value());
    return xml::TextoCorrido(doc);
}

std::string MensagemStatus(long status) {
    switch (status) {
        case 400: return "Requisição com erros";
        case 401: return "Usuário não autorizado";
        case 403: return "Acesso restrito";
        case 404: return "Página não encontrada";
        case 405: return "Método não permitido";
        case 408: return "Tempo limite esgotado";
        case 500: return "Erro interno do servidor";
        case 501: return "Não implementado";
        case 502: return "Requisição inválida";
        case 503: return "Serviço indisponível";
        default: return {};
    }
}

std::size_t ContaElementos(std::string_view corpo, std::string_view nome) {
    return Elementos(xml::LerDocumentoExterno(corpo, "resposta SOAP"), nome).size();
}

std::string Retorno(std::string_view corpo) {
    const xml::TXMLDocument doc = xml::LerDocumentoExterno(corpo, "resposta SOAP");
    const auto falhas = Elementos(doc, "faultstring");
    if (falhas.size() == 1) throw ErroSOAP(falhas.front().Text());
    const auto retornos = Elementos(doc, "return");
    if (retornos.size() != 1) throw ErroSOAP("Resposta inválida do servidor");
    return retornos.front().Text();
}

std::string Chamada(http::IClienteHttp& cliente, std::string_view fullURL, std::string_view AInterface,
                    std::string_view ANamespace, std::string_view AOperacao,
                    const std::vector<TSOAPParameter>& AParametros, long tempoLimiteSegundos) {
    http::Pedido p;
    p.url = std::string(fullURL) + "/soap/" + std::string(AInterface);
    p.cabecalhos = {{"Content-Type", "text/xml"},
                    {"SOAPAction", std::string(ANamespace) + "#" + std::string(AOperacao)}};
    p.corpo = Envelope(ANamespace, AOperacao, AParametros);
    p.tempoLimiteSegundos = tempoLimiteSegundos;
    // The envelope follows a redirect only on the service's own scheme, host and port (the request's
    // default): another host is refused before anything is posted there.
    http::Resposta r = cliente.Post(p);
    if (!r.ok) throw ErroSOAP(r.erro);
    if (const std::string m = MensagemStatus(r.status); !m.empty()) throw ErroSOAP(m);
    // an answer longer than the body kept is cut: say so, rather than what the reader makes of its part
    if (r.bytesDescartados > 0 || r.leituraInterrompida)
        throw ErroSOAP("Resposta inválida do servidor: " + http::RespostaIncompleta(r) + ".");
    return std::move(r.corpo);
}

}  // namespace soap

namespace {

constexpr const char* kInterface = "IsvQVOR";
constexpr const char* kNamespace = "urn:svQVORIntf-IsvQVOR";

}  // namespace

TIntegracaoQVORWS::TIntegracaoQVORWS(ContextoIntegracao contexto, bool AEncrypt, http::IClienteHttp& cliente)
    : TIntegracaoSOAP<TIntegracaoQVORWS>(std::move(contexto), "QVOR_WS", AEncrypt, -1, -1), cliente_(cliente) {
    SOAPService("IsvQVORservice");
    SOAPPort("IsvQVORPort");
}

TIntegracaoQVORWS& TIntegracaoQVORWS::Clear() {
    TIntegracao::Clear();
    SOAPService("IsvQVORservice");
    SOAPPort("IsvQVORPort");
    return *this;
}

bool TIntegracaoQVORWS::Test(bool ARaise) {
    SetCanSave(false);
    try {
        StatusWS();
    } catch (...) {
        if (ARaise) throw;
        return false;
    }
    SetCanSave(true);
    return true;
}

bool TIntegracaoQVORWS::StatusWS() {
    std::string r = soap::Retorno(soap::Chamada(cliente_, FullURL(), kInterface, kNamespace, "StatusWS", {}));
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (r != "ativo") throw ErroSOAP("O servidor está inativo.");
    return true;
}

json::JsonPtr TIntegracaoQVORWS::SQLJson(int AExercicio, ConsultaConstante ASQL, std::string_view ASistema) {
    const std::string r = soap::Retorno(soap::Chamada(cliente_, FullURL(), kInterface, kNamespace, "SQLJson",
                                                      {TSOAPParameter::New("Exercicio", std::to_string(AExercicio)),
                                                       TSOAPParameter::New("vSQL", ASQL.Texto()),
                                                       TSOAPParameter::New("Sistema", std::string(ASistema))}));
    auto j = json::TryParse(r);
    if (!j.Ok() || !j.value->IsArray()) return nullptr;
    return std::move(j.value);
}

}  // namespace qvor::integracao
