#include "integration/QEL.h"

#include <algorithm>
#include <cctype>

#include "platform/os/Ini.h"

namespace qvor::integracao {

namespace {

constexpr RotaQEL kRotas[] = {
    {OperacaoQEL::Online, "GET", "/ping", nullptr},
    {OperacaoQEL::BaseQELOnline, "GET", "/pingqel", nullptr},
    {OperacaoQEL::BaseQVOROnline, "GET", "/pingqvor/:exercicio", nullptr},
    {OperacaoQEL::Versao, "GET", "/versao", nullptr},
    {OperacaoQEL::ListarEntidades, "POST", "/listaentidades", "Erro ao retornar os dados das entidades"},
    {OperacaoQEL::ListarContasCorrentes, "POST", "/listacontacorrente", "Erro ao retornar os dados das contas correntes"},
    {OperacaoQEL::ListarFontesRecurso, "POST", "/listafonterecurso", "Erro ao retornar os dados das fontes de recurso"},
    {OperacaoQEL::CustomHints, "POST", "/custom-hints", "Erro ao retornar os dados do Convênio"},
    {OperacaoQEL::SchemaContratoGestao, "POST", "/schemas/contrato-gestao", "Erro ao retornar o schema"},
    {OperacaoQEL::SchemaConvenio, "POST", "/schemas/convenio", "Erro ao retornar o schema"},
    {OperacaoQEL::SchemaDeclaracaoNegativa, "POST", "/schemas/declaracao-negativa", "Erro ao retornar o schema"},
    {OperacaoQEL::SchemaTermoColaboracao, "POST", "/schemas/termo-colaboracao", "Erro ao retornar o schema"},
    {OperacaoQEL::SchemaTermoFomento, "POST", "/schemas/termo-fomento", "Erro ao retornar o schema"},
    {OperacaoQEL::SchemaTermoParceria, "POST", "/schemas/termo-parceria", "Erro ao retornar o schema"},
    {OperacaoQEL::PrestacaoContas, "POST", "/fase5/prestacao-contas", "Erro ao retornar os dados"},
};

std::string SemPontuacao(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c != '.' && c != '-' && c != '/') r += c;
    return r;
}

// A JSON object of integer members, in the order given.
std::string Corpo(std::initializer_list<std::pair<const char*, json::JsonPtr>> membros) {
    auto o = json::JsonValue::MakeObject();
    for (const auto& [n, v] : membros) o->AddMember(n, v->Clone());
    return json::WriteCompact(*o);
}

// Closes the wait window when the call ends, whatever happens.
struct Aguarde {
    TIntegracaoQEL& q;
    explicit Aguarde(TIntegracaoQEL& i) : q(i) { q.AbreAguarde(); }
    ~Aguarde() { q.FechaAguarde(); }
};

}  // namespace

const RotaQEL& Rota(OperacaoQEL operacao) {
    for (const auto& r : kRotas)
        if (r.operacao == operacao) return r;
    throw std::logic_error("Operação do QEL desconhecida.");
}

CredenciaisQEL CredenciaisQELDaInstalacao(const std::string& caminhoQvorIni) {
    CredenciaisQEL c;
    if (auto ini = os::ArquivoIni::Ler(caminhoQvorIni)) {
        c.usuario = ini->LerTexto("QEL", "Usuario");
        c.senha = ini->LerTexto("QEL", "Senha");
    }
    return c;
}

bool RespostaPong(std::string_view corpo) {
    std::string t(corpo);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t == "pong";
}

bool RespostaConectado(std::string_view corpo, std::string& erro) {
    auto r = json::TryParse(corpo);
    const json::JsonValue* c = r.Ok() && r.value->IsObject() ? r.value->Find("connected") : nullptr;
    if (!c || !c->IsBool()) throw ErroQEL("Resposta inválida do QEL: " + std::string(corpo));
    if (c->IsTrue()) return true;
    const json::JsonValue* e = r.value->Find("error");
    erro = e && e->IsString() ? e->Text() : (e ? json::WriteCompact(*e) : std::string());
    return false;
}

TIntegracaoQEL::TIntegracaoQEL(ContextoIntegracao contexto, bool AEncrypt, http::IClienteHttp& cliente,
                               CredenciaisQEL instalacao, IAguardeIntegracao* aguarde)
    : TIntegracaoAPI<TIntegracaoQEL>(std::move(contexto), "QEL", AEncrypt, -1, -1),
      cliente_(cliente),
      instalacao_(std::move(instalacao)),
      aguarde_(aguarde) {}

std::string TIntegracaoQEL::UsuarioEfetivo() const {
    const std::string v = Username();
    return v.empty() ? instalacao_.usuario : v;
}

std::string TIntegracaoQEL::SenhaEfetiva() const {
    const std::string v = Password();
    return v.empty() ? instalacao_.senha : v;
}

bool TIntegracaoQEL::Integrado() {
    return !FullURL().empty() && !UsuarioEfetivo().empty() && !SenhaEfetiva().empty();
}

http::Pedido TIntegracaoQEL::NovoPedido(const RotaQEL& rota, std::string corpo) const {
    http::Pedido p;
    p.url = FullURL() + rota.rota;
    p.cabecalhos = {{"Content-Type", "application/json"}, {"Charset", "utf-8"}};
    p.corpo = std::move(corpo);
    p.corpoNoGet = !p.corpo.empty();
    p.usuarioBasic = UsuarioEfetivo();
    p.senhaBasic = SenhaEfetiva();
    p.tempoConexaoSegundos = tempoLimite_;
    p.tempoLeituraSegundos = tempoLimite_;
    p.tempoLimiteSegundos = 0;  // no limit on the whole exchange: only connect and read
    p.seguirRedirecionamentos = false;  // the credentials never reach another host
    return p;
}

http::Resposta TIntegracaoQEL::Executa(const RotaQEL& rota, std::string corpo) const {
    http::Pedido p = NovoPedido(rota, std::move(corpo));
    return std::string_view(rota.metodo) == "GET" ? cliente_.Get(p) : cliente_.Post(p);
}

bool TIntegracaoQEL::Ping(const RotaQEL& rota, std::string segmento) {
    http::Pedido p = NovoPedido(rota, {});
    if (!segmento.empty()) p.segmentos = {{"exercicio", std::move(segmento)}};
    const http::Resposta r = cliente_.Get(p);
    if (!r.ok) throw ErroQEL(r.erro);
    if (r.status != 200) throw ErroQEL(r.corpo);
    if (rota.operacao == OperacaoQEL::Online) {
        if (!RespostaPong(r.corpo)) throw ErroQEL("Api não esta online!");
        return true;
    }
    std::string erro;
    if (!RespostaConectado(r.corpo, erro)) throw ErroQEL(erro);
    return true;
}

bool TIntegracaoQEL::Online() { return Ping(Rota(OperacaoQEL::Online), {}); }
bool TIntegracaoQEL::BaseQELOnline() { return Ping(Rota(OperacaoQEL::BaseQELOnline), {}); }
bool TIntegracaoQEL::BaseQVOROnline(int AExercicio) {
    return Ping(Rota(OperacaoQEL::BaseQVOROnline), std::to_string(AExercicio));
}

bool TIntegracaoQEL::Test(int AExercicio, bool ARaise) {
    SetCanSave(false);
    try {
        Online();
        BaseQELOnline();
        BaseQVOROnline(AExercicio);
    } catch (...) {
        if (ARaise) throw;
        return false;
    }
    SetCanSave(true);
    return true;
}

bool TIntegracaoQEL::Test(bool ARaise) {
    SetCanSave(false);
    if (ARaise) throw ErroQEL("O teste da integração com o QEL precisa do exercício.");
    return false;
}

std::string TIntegracaoQEL::Versao() {
    const http::Resposta r = Executa(Rota(OperacaoQEL::Versao), "{}");
    if (!r.ok) throw ErroQEL(r.erro);
    if (r.status != 200) throw ErroQEL(r.corpo);
    if (r.corpo.empty() || r.corpo[0] != '9') throw ErroQEL("Não retornou uma versão válida!");
    return r.corpo;
}

json::JsonPtr TIntegracaoQEL::Dados(OperacaoQEL operacao, std::string corpo) {
    Aguarde aguarde(*this);
    try {
        const RotaQEL& rota = Rota(operacao);
        const http::Resposta r = Executa(rota, std::move(corpo));
        if (!r.ok) throw ErroQEL(r.erro);
        if (r.status != 200) throw ErroQEL(rota.erro);
        // a body over the size kept says so, not what its kept part looks like
        if (r.bytesDescartados > 0 || r.leituraInterrompida)
            throw ErroQEL("Resposta inválida do serviço: " + http::RespostaIncompleta(r) + ".");
        auto j = json::TryParse(r.corpo);
        return j.Ok() ? std::move(j.value) : json::JsonValue::MakeNull();
    } catch (const std::exception& e) {
        throw ErroQEL(std::string("Erro ao acessar a API: \"") + e.what() + "\"");
    }
}

json::JsonPtr TIntegracaoQEL::ListarEntidades() { return Dados(OperacaoQEL::ListarEntidades); }

json::JsonPtr TIntegracaoQEL::ListarEntidades(const std::string& ACNPJ) {
    auto resultado = json::JsonValue::MakeArray();
    Aguarde aguarde(*this);
    const json::JsonPtr lista = ListarEntidades();
    if (!lista || !lista->IsArray()) return resultado;
    const std::string procurado = SemPontuacao(ACNPJ);
    for (const auto& e : lista->Items()) {
        const json::JsonValue* c = e->IsObject() ? e->Find("cnpjEmp") : nullptr;
        const std::string texto = !c ? std::string() : c->IsString() || c->IsNumber() ? c->Text() : json::WriteCompact(*c);
        if (SemPontuacao(texto) == procurado) resultado->Append(e->Clone());
    }
    return resultado;
}

json::JsonPtr TIntegracaoQEL::ListarContasCorrentes(const std::string& ACNPJ, int AExercicio) {
    return Dados(OperacaoQEL::ListarContasCorrentes,
                 Corpo({{"cnpj", json::JsonValue::MakeString(ACNPJ)}, {"exercicio", json::JsonValue::MakeInteger(AExercicio)}}));
}

json::JsonPtr TIntegracaoQEL::ListarFontesRecurso(const std::string& ACNPJ, int AExercicio, int AID) {
    return Dados(OperacaoQEL::ListarFontesRecurso,
                 Corpo({{"cnpj", json::JsonValue::MakeString(ACNPJ)},
                        {"exercicio", json::JsonValue::MakeInteger(AExercicio)},
                        {"idconta", json::JsonValue::MakeInteger(AID)}}));
}

json::JsonPtr TIntegracaoQEL::CustomHints() { return Dados(OperacaoQEL::CustomHints); }
json::JsonPtr TIntegracaoQEL::SchemaDeclaracaoNegativa() { return Dados(OperacaoQEL::SchemaDeclaracaoNegativa); }
json::JsonPtr TIntegracaoQEL::SchemaContratoGestao() { return Dados(OperacaoQEL::SchemaContratoGestao); }
json::JsonPtr TIntegracaoQEL::SchemaConvenio() { return Dados(OperacaoQEL::SchemaConvenio); }
json::JsonPtr TIntegracaoQEL::SchemaTermoColaboracao() { return Dados(OperacaoQEL::SchemaTermoColaboracao); }
json::JsonPtr TIntegracaoQEL::SchemaTermoFomento() { return Dados(OperacaoQEL::SchemaTermoFomento); }
json::JsonPtr TIntegracaoQEL::SchemaTermoParceria() { return Dados(OperacaoQEL::SchemaTermoParceria); }

json::JsonPtr TIntegracaoQEL::PrestacaoContas(int AExercicio, int AQuadrimestre, int ACodigo, int AMurave, int ASiafi) {
    return Dados(OperacaoQEL::PrestacaoContas, Corpo({{"exercicio", json::JsonValue::MakeInteger(AExercicio)},
                                                      {"quadrimestre", json::JsonValue::MakeInteger(AQuadrimestre)},
                                                      {"codigo", json::JsonValue::MakeInteger(ACodigo)},
                                                      {"murave", json::JsonValue::MakeInteger(AMurave)},
                                                      {"siafi", json::JsonValue::MakeInteger(ASiafi)}}));
}

void TIntegracaoQEL::AbreAguarde() {
    if (!aguarde_) return;
    try {
        aguarde_->AbreAguarde();
    } catch (...) {
    }
}

void TIntegracaoQEL::FechaAguarde() {
    if (!aguarde_) return;
    try {
        aguarde_->FechaAguarde();
    } catch (...) {
    }
}

}  // namespace qvor::integracao
