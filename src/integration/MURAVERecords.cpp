#include "integration/MURAVERecords.h"

#include <cctype>
#include <charconv>

namespace qvor::integracao::murave {
namespace {

using json::JsonValue;

// The member of a field: its name with the first letter in lower case.
const JsonValue* Membro(const JsonValue& o, std::string campo) {
    if (!campo.empty()) campo[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(campo[0])));
    return o.Find(campo);
}

[[noreturn]] void TipoErrado(const char* campo, const char* esperado) {
    std::string nome(campo);
    if (!nome.empty()) nome[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(nome[0])));
    throw ErroRespostaMurave("Resposta inválida do MURAVE: o campo \"" + nome + "\" deveria ser " + esperado + ".");
}

void Texto(const JsonValue& o, const char* campo, std::string& destino) {
    const JsonValue* v = Membro(o, campo);
    if (!v || v->IsNull()) return;
    if (!v->IsString()) TipoErrado(campo, "um texto");
    destino = v->Text();
}

// A whole number (written as a number or as the text of one) within the range of the field.
template <typename N>
void Numero(const JsonValue& o, const char* campo, N& destino) {
    const JsonValue* v = Membro(o, campo);
    if (!v || v->IsNull()) return;
    if (!v->IsNumber() && !v->IsString()) TipoErrado(campo, "um número inteiro");
    const std::string& t = v->Text();
    N n = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) TipoErrado(campo, "um número inteiro");
    destino = n;
}

const JsonValue* Lista(const JsonValue& o, const char* campo) {
    const JsonValue* v = Membro(o, campo);
    if (!v || v->IsNull()) return nullptr;
    if (!v->IsArray()) TipoErrado(campo, "uma lista");
    return v;
}

}  // namespace

bool Ler(const JsonValue& v, TAuth& r) {
    if (!v.IsObject()) return false;
    Texto(v, "access_token", r.access_token);
    Numero(v, "expire_in", r.expire_in);
    Texto(v, "token_type", r.token_type);
    return true;
}

bool Ler(const JsonValue& v, TEnvio& r) {
    if (!v.IsObject()) return false;
    Texto(v, "Protocolo", r.Protocolo);
    Texto(v, "Mensagem", r.Mensagem);
    return true;
}

bool Ler(const JsonValue& v, TDocumento& r) {
    if (!v.IsObject()) return false;
    Texto(v, "Protocolo", r.Protocolo);
    Texto(v, "TipoDocumento", r.TipoDocumento);
    Texto(v, "Status", r.Status);
    Texto(v, "DataHora", r.DataHora);
    if (const JsonValue* erros = Lista(v, "Erros")) {
        for (const auto& item : erros->Items()) {
            if (!item->IsObject()) TipoErrado("Erros", "uma lista de objetos");
            TDocumentoErro e;
            Texto(*item, "Mensagem", e.Mensagem);
            Texto(*item, "Classificacao", e.Classificacao);
            Texto(*item, "CodigoErro", e.CodigoErro);
            Texto(*item, "Campo", e.Campo);
            Texto(*item, "Origem", e.Origem);
            r.Erros.push_back(std::move(e));
        }
    }
    return true;
}

bool Ler(const JsonValue& v, TErro& r) {
    if (!v.IsObject()) return false;
    Texto(v, "Timestamp", r.Timestamp);
    Numero(v, "Status", r.Status);
    Texto(v, "Error", r.Error);
    Texto(v, "Message", r.Message);
    Texto(v, "Path", r.Path);
    return true;
}

bool Ler(const JsonValue& v, TErro400& r) {
    if (!v.IsObject()) return false;
    Texto(v, "Timestamp", r.Timestamp);
    Numero(v, "Status", r.Status);
    Texto(v, "Error", r.Error);
    Texto(v, "Path", r.Path);
    if (const JsonValue* m = Membro(v, "Message"); m && !m->IsNull()) {
        if (!m->IsObject()) TipoErrado("Message", "um objeto");
        Texto(*m, "Mensagem", r.Message.Mensagem);
        if (const JsonValue* erros = Lista(*m, "Erros"))
            for (const auto& item : erros->Items()) {
                if (!item->IsString()) TipoErrado("Erros", "uma lista de textos");
                r.Message.Erros.push_back(item->Text());
            }
    }
    return true;
}

}  // namespace qvor::integracao::murave
