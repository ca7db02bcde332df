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

void Texto(const JsonValue& o, const char* campo, std::string& destino) {
    if (const JsonValue* v = Membro(o, campo)) {
        if (v->IsString() || v->IsNumber() || v->IsBool()) destino = v->Text();
    }
}

template <typename N>
void Numero(const JsonValue& o, const char* campo, N& destino) {
    if (const JsonValue* v = Membro(o, campo)) {
        if (!v->IsNumber() && !v->IsString()) return;
        const std::string& t = v->Text();
        N n = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
        if (r.ec == std::errc() && r.ptr == t.data() + t.size()) destino = n;
    }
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
    if (const JsonValue* erros = Membro(v, "Erros"); erros && erros->IsArray()) {
        for (const auto& item : erros->Items()) {
            if (!item->IsObject()) continue;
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
    if (const JsonValue* m = Membro(v, "Message"); m && m->IsObject()) {
        Texto(*m, "Mensagem", r.Message.Mensagem);
        if (const JsonValue* erros = Membro(*m, "Erros"); erros && erros->IsArray())
            for (const auto& item : erros->Items())
                if (item->IsString()) r.Message.Erros.push_back(item->Text());
    }
    return true;
}

}  // namespace qvor::integracao::murave
