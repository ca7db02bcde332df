#include "integration/Rest.h"

#include <stdexcept>

namespace qvor::integracao {

http::Pedido PedidoRest(const std::string& base, const std::string& rota, long tempoLimiteSegundos) {
    http::Pedido p;
    p.url = base + rota;
    p.cabecalhos = {{"Content-Type", "application/json"}, {"Charset", "utf-8"}};
    p.tempoConexaoSegundos = tempoLimiteSegundos;
    p.tempoLeituraSegundos = tempoLimiteSegundos;
    p.tempoLimiteSegundos = 0;
    p.seguirRedirecionamentos = true;
    p.redirecionarSoMesmaOrigem = true;
    return p;
}

json::JsonPtr ValorJsonRest(const http::Resposta& resposta) {
    if (!resposta.ok) throw std::runtime_error(resposta.erro);
    // a body over the size kept says so, not what its kept part looks like
    if (resposta.bytesDescartados > 0 || resposta.leituraInterrompida)
        throw std::runtime_error("Resposta inválida do serviço: " + http::RespostaIncompleta(resposta) + ".");
    size_t a = 0, b = resposta.corpo.size();
    while (a < b && static_cast<unsigned char>(resposta.corpo[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(resposta.corpo[b - 1]) <= ' ') --b;
    // Only an object or an array is a JSON answer; anything else (an empty body, null, a bare text, number
    // or Boolean, an HTML page) is refused before parsing.
    if (a == b || (resposta.corpo[a] != '{' && resposta.corpo[a] != '['))
        throw std::runtime_error("The return content is not a valid JSON value.");
    // A body that starts as an object or an array but does not parse gives no value.
    auto r = json::TryParse(std::string_view(resposta.corpo).substr(a, b - a));
    if (!r.Ok()) return nullptr;
    return std::move(r.value);
}

void FaltaMembroRest(const std::string& caminho) {
    throw std::runtime_error("A resposta do serviço não traz o valor '" + caminho + "'.");
}

const json::JsonValue& MembroRest(const json::JsonValue& objeto, const std::string& caminho) {
    const json::JsonValue* v = &objeto;
    size_t i = 0;
    while (true) {
        const size_t p = caminho.find('.', i);
        const std::string nome = caminho.substr(i, p == std::string::npos ? std::string::npos : p - i);
        v = v->IsObject() ? v->Find(nome) : nullptr;
        if (!v) FaltaMembroRest(caminho);
        if (p == std::string::npos) return *v;
        i = p + 1;
    }
}

std::string TextoRest(const json::JsonValue& v) {
    if (v.IsString() || v.IsNumber()) return v.Text();
    return json::WriteCompact(v);
}

}  // namespace qvor::integracao
