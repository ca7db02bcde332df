#pragma once
// What the REST integrations over the plain HTTP client share (the document flow and the revenue API):
// the request recipe and the reading of an answer as JSON.
#include <string>

#include "platform/http/Http.h"
#include "platform/json/Json.h"

namespace qvor::integracao {

// A request to base + route: JSON content type, "Charset: utf-8", connect and read time-outs (seconds),
// no limit on the whole exchange, redirects followed only on the same origin.
http::Pedido PedidoRest(const std::string& base, const std::string& rota, long tempoLimiteSegundos);

// The answer's body as JSON. The trimmed body must begin with "{" or "[", otherwise it raises "The return
// content is not a valid JSON value."; one that begins so but does not parse gives nullptr (no value), a
// valid one its object or array. A transport failure raises its text; a body over the size kept raises
// what it was.
json::JsonPtr ValorJsonRest(const http::Resposta& resposta);
// True for nullptr or the JSON null.
inline bool NuloRest(const json::JsonPtr& v) { return !v || v->IsNull(); }
// The member of an object by path ("data.0": names after dots select object members); a missing one
// raises "A resposta do serviço não traz o valor '<path>'." (FaltaMembroRest).
const json::JsonValue& MembroRest(const json::JsonValue& objeto, const std::string& caminho);
[[noreturn]] void FaltaMembroRest(const std::string& caminho);
// A member's value as text (a string's text, a number as written, other values as compact JSON).
std::string TextoRest(const json::JsonValue& v);

// The test of a service by its ping: the may-save flag is cleared, then follows the answer; a failure
// gives false, or is raised again when asked.
template <class Ping, class DefineFlag>
bool TestePorPing(bool ARaise, Ping ping, DefineFlag defineFlag) {
    defineFlag(false);
    try {
        const bool r = ping();
        defineFlag(r);
        return r;
    } catch (...) {
        if (ARaise) throw;
        return false;
    }
}

}  // namespace qvor::integracao
