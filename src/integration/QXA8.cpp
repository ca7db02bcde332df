#include "integration/QXA8.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <thread>

#include "integration/Rest.h"
#include "platform/os/Ini.h"

namespace qvor::integracao {
namespace {

constexpr const char* kPing = "/api/qxa/financeiro/ping";
constexpr const char* kLogin = "/api/auth/login";
constexpr const char* kDividas = "/api/qxa/financeiro/parcelas/debitos";
constexpr const char* kProcesso = "/api/qxa/principal/protocolos/processos/arquivos/:cod";
constexpr const char* kContribuinte = "/api/qxa/principal/contribuintes/:doc/cadastros";
constexpr const char* kGuia = "/api/qxa/principal/baixas/empenhos/guias";
constexpr const char* kEscrituracao = "/api/qxa/principal/baixas/empenhos/escrituracoes";
constexpr const char* kEstorno = "/api/qxa/principal/baixas/empenhos/:id/guias/estornar";
constexpr const char* kTributacoes = "/api/qxa/financeiro/fechamentos/baixas/concessor";
constexpr const char* kSemDados = "Erro ao retornar os dados da rota";
constexpr std::chrono::seconds kValidadeToken{600};
constexpr int kTentativasProcesso = 16;
constexpr std::chrono::milliseconds kEsperaInicial{1000};
constexpr std::chrono::milliseconds kEsperaTentativa{500};

void Parametros(http::Pedido& p, const std::vector<std::pair<std::string, std::string>>& parametros) {
    std::string q;
    for (const auto& [n, v] : parametros) q += (q.empty() ? "?" : "&") + http::CodificaPercentual(n) + "=" + http::CodificaPercentual(v);
    p.url += q;
}

// The error text of an answer: the member "error" of an array's first element; otherwise empty.
std::string TextoErro(const json::JsonPtr& v) {
    if (!v || !v->IsArray()) return {};
    if (v->Count() == 0) FaltaMembroRest("error");
    return TextoRest(MembroRest(*v->Item(0), "error"));
}

[[noreturn]] void FalhaEmbrulhada(const std::exception& e) { throw ErroQXA8(std::string("Ocorreu um erro: ") + e.what()); }

// Runs an operation under the wrapper: every failure becomes "Ocorreu um erro: ...".
template <class F>
auto Embrulha(F f) -> decltype(f()) {
    try {
        return f();
    } catch (const std::exception& e) {
        FalhaEmbrulhada(e);
    }
}

// The thirteen text members that a guide and a bookkeeping entry share, in order ("" when empty).
template <class Dados>
void TextosCadastro(json::JsonValue& o, const Dados& d) {
    const std::pair<const char*, const std::string*> textos[] = {
        {"nome", &d.Nome}, {"fantasia", &d.Fantasia}, {"documento", &d.Documento}, {"ie", &d.IE},
        {"cidade", &d.Cidade}, {"uf", &d.UF}, {"logradouro", &d.Logradouro}, {"bairro", &d.Bairro},
        {"numero", &d.Numero}, {"complemento", &d.Complemento}, {"cep", &d.CEP}, {"telefone", &d.Telefone},
        {"email", &d.Email}};
    for (const auto& [n, v] : textos) o.AddMember(n, json::JsonValue::MakeString(*v));
}

std::string Numero(double v) {
    char b[64];
    auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

}  // namespace

std::string ChaveClienteQXA8DaInstalacao(const std::string& caminhoQvorIni) {
    if (auto ini = os::ArquivoIni::Ler(caminhoQvorIni)) return ini->LerTexto("QXA8", "Chave_Cliente");
    return {};
}

std::string FormatoDataQXA::Formata(const DataQXA& data) const {
    if (!data) return {};
    char b[32];
    std::snprintf(b, sizeof b, "%02u%c%02u%c%04d", static_cast<unsigned>(data->day()), separador,
                  static_cast<unsigned>(data->month()), separador, static_cast<int>(data->year()));
    return b;
}

TIntegracaoQXA8::TIntegracaoQXA8(ContextoIntegracao contexto, int AEmpresa, bool AEncrypt, http::IClienteHttp& cliente,
                                 const os::IRelogio& relogio, AmbienteQXA8 ambiente)
    : TIntegracaoAPI<TIntegracaoQXA8>(std::move(contexto), "QXA8", AEncrypt, AEmpresa, -1),
      cliente_(cliente),
      relogio_(relogio),
      ambiente_(std::move(ambiente)) {}

http::Pedido TIntegracaoQXA8::Pedido(const std::string& rota) const { return PedidoRest(FullURL(), rota, tempoLimite_); }

void TIntegracaoQXA8::Espera(std::chrono::milliseconds ms) const {
    if (ambiente_.espera) ambiente_.espera(ms);
    else std::this_thread::sleep_for(ms);
}

void TIntegracaoQXA8::Autenticar(http::Pedido& pedido) {
    const auto agora = relogio_.Agora();
    std::exception_ptr falha;
    if (!(FExpire > std::chrono::system_clock::time_point{} && agora < FExpire)) {
        FToken.clear();
        FExpire = {};
        try {
            http::Pedido login = Pedido(kLogin);
            const TIntegracaoTarnivoWindows estacao = ambiente_.estacao ? ambiente_.estacao() : TIntegracaoTarnivoWindows();
            login.cabecalhos.emplace_back("x-system", "QXA");
            login.cabecalhos.emplace_back("x-headers", "x-qxa-exercicio;x-hostname;x-hostip;x-hostusername");
            login.cabecalhos.emplace_back("x-qxa-exercicio", ambiente_.exercicio ? ambiente_.exercicio() : std::string());
            login.cabecalhos.emplace_back("x-hostname", estacao.HostName());
            login.cabecalhos.emplace_back("x-hostip", estacao.HostIP());
            login.cabecalhos.emplace_back("x-hostusername", estacao.HostUsername());
            login.cabecalhos.emplace_back("Authorization", ambiente_.chaveCliente);
            const http::Resposta r = cliente_.Get(login);
            const json::JsonPtr v = ValorJsonRest(r);
            if (NuloRest(v)) throw ErroQXA8(kSemDados);
            if (r.status != 200) throw ErroQXA8(v->IsObject() ? TextoRest(MembroRest(*v, "error")) : std::string());
            if (v->IsObject()) FToken = TextoRest(MembroRest(*v, "access"));
            FExpire = agora + kValidadeToken;
        } catch (...) {
            falha = std::current_exception();
        }
    }
    if (!FToken.empty()) pedido.cabecalhos.emplace_back("Authorization", "Bearer " + FToken);
    if (falha) std::rethrow_exception(falha);
}

bool TIntegracaoQXA8::Ping() { return RespostaOnline(cliente_.Get(Pedido(kPing))); }

bool TIntegracaoQXA8::Test(bool ARaise) {
    return TestePorPing(ARaise, [this] { return Ping(); }, [this](bool v) { SetCanSave(v); });
}

std::vector<std::unique_ptr<TDivida>> TIntegracaoQXA8::BuscaDividas(const std::string& ADocumento) {
    return Embrulha([&] {
        std::vector<std::unique_ptr<TDivida>> resultado;
        http::Pedido p = Pedido(kDividas);
        Parametros(p, {{"totalintegral", "1"},
                       {"tipoconsulta", "1"},
                       {"documento", ADocumento},
                       {"referencia", formatoData_.Formata(relogio_.Hoje())},
                       {"numeroparcela", "1"},
                       {"segunda_via_agua", "N"},
                       {"modulo", "5"}});
        Autenticar(p);
        const json::JsonPtr v = ValorJsonRest(cliente_.Get(p));
        if (NuloRest(v)) throw ErroQXA8(kSemDados);
        int processo = 0;
        if (v->IsObject()) {
            const json::JsonValue& id = MembroRest(*v, "idProcess");
            // a whole 32-bit number, never the digits a longer text begins with
            const std::string t = TextoRest(id);
            const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), processo);
            if (t.empty() || erro != std::errc() || fim != t.data() + t.size())
                throw ErroQXA8("Valor inválido em idProcess: " + t);
        }
        if (processo == 0) throw ErroQXA8(TextoErro(v));
        const json::JsonPtr lista = ConsultarProcesso(processo);
        if (lista->IsArray())
            for (const auto& e : lista->Items()) resultado.push_back(std::make_unique<TDivida>(DividaDeJson(*e)));
        return resultado;
    });
}

json::JsonPtr TIntegracaoQXA8::ConsultarProcesso(int64_t ACodigo) {
    json::JsonPtr resultado = json::JsonValue::MakeNull();
    http::Pedido base = Pedido(kProcesso);
    base.segmentos = {{"cod", std::to_string(ACodigo)}};
    Espera(kEsperaInicial);
    for (int tentativa = 1; tentativa <= kTentativasProcesso; ++tentativa) {
        try {
            http::Pedido p = base;
            Autenticar(p);
            const http::Resposta r = cliente_.Get(p);
            json::JsonPtr v = ValorJsonRest(r);
            if (r.status == 200 && !NuloRest(v)) return v;
        } catch (...) {
            // an attempt that fails is dropped; the next one follows
        }
        if (tentativa < kTentativasProcesso) Espera(kEsperaTentativa);
    }
    return resultado;
}

std::unique_ptr<TContribuinte> TIntegracaoQXA8::BuscarContribuinte(const std::string& ADocumento) {
    return Embrulha([&] {
        http::Pedido p = Pedido(kContribuinte);
        p.segmentos = {{"doc", ADocumento}};
        Autenticar(p);
        const json::JsonPtr v = ValorJsonRest(cliente_.Get(p));
        if (NuloRest(v)) throw ErroQXA8(kSemDados);
        if (!v->IsObject()) throw ErroQXA8(TextoErro(v));
        auto c = std::make_unique<TContribuinte>();
        c->Dados = MembroRest(*v, "data.0").Clone();
        return c;
    });
}

std::string TIntegracaoQXA8::CorpoGuia(const TGuiaDados& d) const {
    auto o = json::JsonValue::MakeObject();
    TextosCadastro(*o, d);
    o->AddMember("dataMovimento", json::JsonValue::MakeString(FormataData(d.DataMovimento)));
    o->AddMember("dataPagamento", json::JsonValue::MakeString(FormataData(d.DataPagamento)));
    o->AddMember("empenho", json::JsonValue::MakeInteger(d.Empenho));
    return json::WriteCompact(*o);
}

std::string TIntegracaoQXA8::CorpoEscrituracao(const TEscrituracaoDados& d) const {
    auto o = json::JsonValue::MakeObject();
    TextosCadastro(*o, d);
    o->AddMember("valor", json::JsonValue::MakeNumberText(Numero(d.Valor)));
    o->AddMember("servico", json::JsonValue::MakeString(d.Servico));
    o->AddMember("atividade", json::JsonValue::MakeInteger(d.Atividade));
    o->AddMember("empenho", json::JsonValue::MakeInteger(d.Empenho));
    return json::WriteCompact(*o);
}

namespace {

// 203 is success, whatever its body holds ("Created", "OK", nothing); any other status fails with the
// answer's error text.
bool Criado(const http::Resposta& r) {
    if (r.ok && r.status == 203) return true;
    const json::JsonPtr v = ValorJsonRest(r);
    if (NuloRest(v)) throw ErroQXA8(kSemDados);
    throw ErroQXA8(TextoErro(v));
}

}  // namespace

bool TIntegracaoQXA8::GerarGuia(const TGuiaDados& ADados) {
    return Embrulha([&] {
        http::Pedido p = Pedido(kGuia);
        p.corpo = CorpoGuia(ADados);
        Autenticar(p);
        return Criado(cliente_.Post(p));
    });
}

bool TIntegracaoQXA8::GerarEscrituracao(const TEscrituracaoDados& ADados) {
    return Embrulha([&] {
        http::Pedido p = Pedido(kEscrituracao);
        p.corpo = CorpoEscrituracao(ADados);
        Autenticar(p);
        return Criado(cliente_.Post(p));
    });
}

bool TIntegracaoQXA8::EstornarGuia(int64_t AEmpenho) {
    return Embrulha([&] {
        http::Pedido p = Pedido(kEstorno);
        p.segmentos = {{"id", std::to_string(AEmpenho)}};
        Autenticar(p);
        return Criado(cliente_.Envia("DELETE", p));
    });
}

json::JsonPtr TIntegracaoQXA8::ImportarTributacoes(const DataQXA& AData) {
    return Embrulha([&] {
        http::Pedido p = Pedido(kTributacoes);
        char filtro[256];
        std::snprintf(filtro, sizeof filtro, "DATAFECHADO_FFC,eq,%s;TIPOBAIXA_FBA,seq,0,1,4", FormataData(AData).c_str());
        Parametros(p, {{"fields", filtro}, {"analitico", TipoImportacao() == "S" ? "True" : "False"}});
        Autenticar(p);
        const json::JsonPtr v = ValorJsonRest(cliente_.Get(p));
        if (NuloRest(v)) throw ErroQXA8(kSemDados);
        if (v->IsObject()) return MembroRest(*v, "data").Clone();
        if (v->IsArray()) return v->Clone();
        throw ErroQXA8("");
    });
}

std::vector<std::unique_ptr<TAtividade>> TIntegracaoQXA8::BuscarAtividades(const std::string&) {
    throw ErroQXA8("A função BuscarAtividades ainda necessita de implementação");
}

std::string TIntegracaoQXA8::BuscarGuiaPagamento(int64_t, int64_t) {
    throw ErroQXA8("A função BuscarGuiaPagamento ainda necessita de implementação");
}

int64_t TIntegracaoQXA8::GerarGuiaPagamento(const TPagamentoDados&) {
    throw ErroQXA8("A função GerarGuiaPagamento ainda necessita de implementação");
}

}  // namespace qvor::integracao
