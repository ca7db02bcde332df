#include "integration/Datasnap.h"

#include <algorithm>

namespace qvor::integracao {
namespace {

std::string Apara(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
    return s.substr(a, b - a);
}

// The failure of an answer other than 200: its "erro" text, else the body, else the status.
std::string Falha(const http::Resposta& r) {
    if (!r.ok) return r.erro;
    auto j = json::TryParse(r.corpo);
    if (j.Ok() && j.value->IsObject())
        if (const json::JsonValue* e = j.value->Find("erro"); e && e->IsString()) return e->Text();
    if (!Apara(r.corpo).empty()) return Apara(r.corpo);
    return "HTTP " + std::to_string(r.status);
}

}  // namespace

void TConexaoDatasnap::Propriedade(const std::string& nome, const std::string& valor) {
    for (auto& [n, v] : propriedades_)
        if (n == nome) {
            v = valor;
            return;
        }
    propriedades_.emplace_back(nome, valor);
}

std::string TConexaoDatasnap::Propriedade(const std::string& nome) const {
    for (const auto& [n, v] : propriedades_)
        if (n == nome) return v;
    return {};
}

std::string TConexaoDatasnap::Base() const {
    std::string host = Apara(Propriedade("HostName"));
    while (!host.empty() && host.back() == '/') host.pop_back();
    if (host.find("://") == std::string::npos) host = "https://" + host;
    int porta = 0;
    try {
        porta = std::stoi(Propriedade("Port"));
    } catch (...) {
    }
    if (porta > 0) host += ":" + std::to_string(porta);
    return host;
}

http::Resposta TConexaoDatasnap::Envia(const std::string& rota, const std::string& corpo, bool comSessao) {
    http::Pedido p;
    p.url = Base() + rota;
    p.cabecalhos = {{"Content-Type", "application/json"}};
    if (comSessao && !sessao_.empty()) p.cabecalhos.emplace_back("Pragma", "dssession=" + sessao_);
    p.corpo = corpo;
    p.seguirRedirecionamentos = false;
    p.tempoConexaoSegundos = tempoLimiteSegundos;
    p.tempoLeituraSegundos = tempoLimiteSegundos;
    p.tempoLimiteSegundos = 0;
    return cliente_.Post(p);
}

void TConexaoDatasnap::Open() {
    if (aberta_) return;
    auto props = json::JsonValue::MakeObject();
    for (const auto& [n, v] : propriedades_) props->AddMember(n, json::JsonValue::MakeString(v));
    auto corpo = json::JsonValue::MakeObject();
    corpo->AddMember("propriedades", std::move(props));
    const http::Resposta r = Envia("/datasnap/conexao", json::WriteAsciiEscaped(*corpo), false);
    if (!r.ok || r.status != 200) throw ErroDatasnap(Falha(r));
    auto j = json::TryParse(r.corpo);
    const json::JsonValue* s = j.Ok() && j.value->IsObject() ? j.value->Find("sessao") : nullptr;
    sessao_ = s && s->IsString() ? s->Text() : std::string();
    aberta_ = true;
}

void TConexaoDatasnap::Close() {
    aberta_ = false;
    sessao_.clear();
}

void TConexaoDatasnap::Prepara(const std::string& textoComando) {
    ++preparacoes_;
    if (!aberta_) throw ErroDatasnap("A conexão não está aberta: o comando " + textoComando + " não foi preparado.");
}

std::vector<std::pair<int, json::JsonPtr>> TConexaoDatasnap::Executa(const std::string& textoComando,
                                                                     const json::JsonValue& parametros) {
    if (!aberta_) throw ErroDatasnap("A conexão não está aberta.");
    auto corpo = json::JsonValue::MakeObject();
    corpo->AddMember("comando", json::JsonValue::MakeString(textoComando));
    corpo->AddMember("parametros", parametros.Clone());
    const http::Resposta r = Envia("/datasnap/comando", json::WriteAsciiEscaped(*corpo), true);
    if (!r.ok || r.status != 200) throw ErroDatasnap(Falha(r));
    auto j = json::TryParse(r.corpo);
    const json::JsonValue* lista = j.Ok() && j.value->IsObject() ? j.value->Find("parametros") : nullptr;
    if (!lista || !lista->IsArray()) throw ErroDatasnap("Resposta inválida do servidor para " + textoComando + ".");
    std::vector<std::pair<int, json::JsonPtr>> r2;
    for (const auto& e : lista->Items()) {
        const json::JsonValue* o = e->IsObject() ? e->Find("ordinal") : nullptr;
        const json::JsonValue* v = e->IsObject() ? e->Find("valor") : nullptr;
        if (!o || !o->IsNumber() || !v) throw ErroDatasnap("Resposta inválida do servidor para " + textoComando + ".");
        r2.emplace_back(std::stoi(o->Text()), v->Clone());
    }
    return r2;
}

}  // namespace qvor::integracao
