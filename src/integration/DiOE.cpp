#include "integration/DiOE.h"

#include <charconv>
#include <cstdio>

#include "Libraries/IndyRequest.h"
#include "integration/CryptAES.h"
#include "platform/os/Ini.h"

namespace qvor::integracao {
namespace {

using libraries::IIndyRequest;
using libraries::IndyRequestPtr;

constexpr struct {
    int status;
    const char* texto;
} kStatus[] = {
    {400, "Requisição com erros"}, {401, "Usuário não autorizado"}, {403, "Acesso restrito"},
    {404, "Página não encontrada"}, {405, "Método não permitido"}, {408, "Tempo limite esgotado"},
    {500, "Erro interno do servidor"}, {501, "Não implementado"}, {502, "Requisição inválida"},
    {503, "Serviço indisponível"},
};

std::string Apara(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
    return s.substr(a, b - a);
}

// The answer's exact text: the raw body as UTF-8, trimmed and parsed.
json::JsonPtr CorpoExato(libraries::IIndyResponse& r) {
    auto j = json::TryParse(Apara(r.RawBytes()));
    if (!j.Ok()) throw ErroDiOE("The return content is not a valid JSON value.");
    return std::move(j.value);
}

// A whole 32-bit number written as a JSON number or a text; anything else ("12abc", 1.5, a number
// beyond 32 bits) is refused, never read as the digits it begins with.
int Inteiro(const json::JsonValue* v) {
    if (!v || v->IsNull()) return 0;
    if (v->IsNumber() || v->IsString()) {
        const std::string t = v->Text();
        int r = 0;
        const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), r);
        if (!t.empty() && erro == std::errc() && fim == t.data() + t.size()) return r;
    }
    throw ErroDiOE("Valor inteiro inválido na resposta.");
}

std::string Texto(const json::JsonValue* v) {
    if (!v || v->IsNull()) return {};
    return v->IsString() || v->IsNumber() ? v->Text() : json::WriteCompact(*v);
}

// One record per element, fields matched by name without regard to case.
template <class T, class Preenche>
std::vector<std::unique_ptr<T>> Registros(const json::JsonValue& lista, Preenche preenche) {
    std::vector<std::unique_ptr<T>> r;
    for (const auto& e : lista.Items()) {
        if (e->IsNull()) {
            r.push_back(nullptr);
            continue;
        }
        if (!e->IsObject()) throw ErroDiOE("The input value is not a valid Object");
        auto item = std::make_unique<T>();
        preenche(*item, *e);
        r.push_back(std::move(item));
    }
    return r;
}

}  // namespace

std::string EnderecoDiOEDaInstalacao(const std::string& caminhoQvorIni) {
    if (auto ini = os::ArquivoIni::Ler(caminhoQvorIni)) return ini->LerTexto("DiOE", "URL");
    return {};
}

const char* TextoStatusDiOE(int status) {
    for (const auto& s : kStatus)
        if (s.status == status) return s.texto;
    return nullptr;
}

TIntegracaoDiOE::TIntegracaoDiOE(ContextoIntegracao contexto, int64_t AUsuario, bool AEncrypt,
                                 http::IClienteHttp& cliente, std::string enderecoPadrao)
    : TIntegracaoAPI<TIntegracaoDiOE>(std::move(contexto), "DOSP", AEncrypt, -1, AUsuario),
      cliente_(cliente),
      enderecoPadrao_(std::move(enderecoPadrao)) {
    FullURL(enderecoPadrao_);
}

TIntegracaoDiOE& TIntegracaoDiOE::Clear() {
    TIntegracao::Clear();
    DefineFullURL(enderecoPadrao_);
    return *this;
}

namespace {

struct Rota {
    const char* metodo;
    const char* caminho;
    const char* tipo;
};
constexpr Rota kEntidades{"GET", "/api/dioeapi.php/entidades", "application/json"};
constexpr Rota kSecoes{"GET", "/api/dioeapi.php/secoes", "application/json"};
constexpr Rota kSubSecoes{"GET", "/api/dioeapi.php/secoes/:secao/subsecoes", "application/json"};
constexpr Rota kProtocolo{"GET", "/api/dioeapi.php/protocolos/:protocolo", "application/json"};
constexpr Rota kPublicar{"POST", "/api/dioeapi.php/publicacoes", "multipart/form-data"};
constexpr Rota kCancelar{"DELETE", "/api/dioeapi.php/publicacoes/:protocolo", "application/json"};

}  // namespace

// The recipe every route shares; `prepara` adds the route's segment or parts. A failure anywhere in
// the call, reading included, comes back as "Ocorreu um erro: ...".
template <class Prepara, class Le>
static auto Chama(TIntegracaoDiOE& dioe, http::IClienteHttp& cliente, int tempoMs, const Rota& rota,
                  Prepara prepara, Le le) -> decltype(le(std::declval<libraries::IIndyResponse&>())) {
    try {
        IndyRequestPtr r = libraries::TIndyRequest::New(&cliente);
        r->BaseURL(dioe.FullURL()).Resource(rota.caminho).Timeout(tempoMs).RaiseExceptionOn500(false);
        r->ContentType(rota.tipo);
        prepara(*r);
        r->AddHeader("BRESANTOQVOR", CodificaBase64(dioe.ChaveSistema() + ":" + dioe.ChaveUsuario(), false));
        const std::string m = rota.metodo;
        libraries::IIndyResponse& resp = m == "GET" ? r->Get() : m == "POST" ? r->Post() : r->Delete();
        if (const char* t = TextoStatusDiOE(resp.StatusCode())) throw ErroDiOE(t);
        return le(resp);
    } catch (const std::exception& e) {
        throw ErroDiOE(std::string("Ocorreu um erro: ") + e.what());
    }
}

namespace {

// A list answer: the records of an array, read from the exact text; an object gives none.
template <class T, class Preenche>
std::vector<std::unique_ptr<T>> Lista(libraries::IIndyResponse& resp, Preenche preenche) {
    const json::JsonValue* v = resp.JSONValue();
    if (!v || !v->IsArray()) return {};
    json::JsonPtr exato = CorpoExato(resp);
    if (!exato->IsArray()) return {};
    return Registros<T>(*exato, preenche);
}

}  // namespace

std::vector<std::unique_ptr<TEntidade>> TIntegracaoDiOE::BuscarEntidades() {
    return Chama(*this, cliente_, tempoLimiteMs_, kEntidades, [](IIndyRequest&) {}, [](libraries::IIndyResponse& r) {
        return Lista<TEntidade>(r, [](TEntidade& t, const json::JsonValue& o) {
            t.ID = Inteiro(o.FindIgnoreCase("ID"));
            t.Nome = Texto(o.FindIgnoreCase("Nome"));
        });
    });
}

std::vector<std::unique_ptr<TSecao>> TIntegracaoDiOE::BuscarSecoes() {
    return Chama(*this, cliente_, tempoLimiteMs_, kSecoes, [](IIndyRequest&) {}, [](libraries::IIndyResponse& r) {
        return Lista<TSecao>(r, [](TSecao& t, const json::JsonValue& o) {
            t.ID = Inteiro(o.FindIgnoreCase("ID"));
            t.Descricao = Texto(o.FindIgnoreCase("Descricao"));
        });
    });
}

std::vector<std::unique_ptr<TSubSecao>> TIntegracaoDiOE::BuscarSubSecoes(int pSecao) {
    return Chama(
        *this, cliente_, tempoLimiteMs_, kSubSecoes,
        [pSecao](IIndyRequest& r) { r.AddUrlSegment("secao", std::to_string(pSecao)); },
        [](libraries::IIndyResponse& r) {
            return Lista<TSubSecao>(r, [](TSubSecao& t, const json::JsonValue& o) {
                t.ID = Inteiro(o.FindIgnoreCase("ID"));
                t.SubDescricao = Texto(o.FindIgnoreCase("SubDescricao"));
            });
        });
}

json::JsonPtr TIntegracaoDiOE::ConsultarProtocolo(const std::string& pProtocolo) {
    return Chama(
        *this, cliente_, tempoLimiteMs_, kProtocolo,
        [&](IIndyRequest& r) { r.AddUrlSegment("protocolo", pProtocolo); },
        [](libraries::IIndyResponse& r) {
            const json::JsonValue* v = r.JSONValue();
            if (v && v->IsObject()) return CorpoExato(r);
            return json::JsonValue::MakeNull();
        });
}

std::vector<std::unique_ptr<TArquivo>> TIntegracaoDiOE::Publicar(std::chrono::year_month_day pDataPublicacao,
                                                                 int pEntidade, int pSecao, int pSubSecao,
                                                                 const std::vector<std::istream*>& pArquivos) {
    auto dados = json::JsonValue::MakeObject();
    char data[16];
    std::snprintf(data, sizeof data, "%04d-%02u-%02u", static_cast<int>(pDataPublicacao.year()),
                  static_cast<unsigned>(pDataPublicacao.month()), static_cast<unsigned>(pDataPublicacao.day()));
    dados->AddMember("datapublicacao", json::JsonValue::MakeString(data));
    if (pEntidade > 0) dados->AddMember("entidade", json::JsonValue::MakeInteger(pEntidade));
    if (pSecao > 0) dados->AddMember("secao", json::JsonValue::MakeInteger(pSecao));
    if (pSubSecao > 0) dados->AddMember("subsecao", json::JsonValue::MakeInteger(pSubSecao));
    const std::string texto = json::WriteAsciiEscaped(*dados);
    return Chama(
        *this, cliente_, tempoLimiteMs_, kPublicar,
        [&](IIndyRequest& r) {
            r.AddField("data", texto);
            for (std::istream* a : pArquivos) r.AddFile("arquivo[]", a, "Arquivo.pdf", "");
        },
        [](libraries::IIndyResponse& r) -> std::vector<std::unique_ptr<TArquivo>> {
            const json::JsonValue* v = r.JSONValue();
            if (v && v->IsObject()) {
                json::JsonPtr exato = CorpoExato(r);
                const json::JsonValue* erro = exato->IsObject() ? exato->Find("error") : nullptr;
                throw ErroDiOE("Erro: " + Texto(erro));
            }
            return Lista<TArquivo>(r, [](TArquivo& t, const json::JsonValue& o) {
                t.ID = Inteiro(o.FindIgnoreCase("ID"));
                t.FileName = Texto(o.FindIgnoreCase("FileName"));
            });
        });
}

bool TIntegracaoDiOE::CancelarPublicacao(const std::string& pProtocolo) {
    return Chama(
        *this, cliente_, tempoLimiteMs_, kCancelar, [&](IIndyRequest& r) { r.AddUrlSegment("protocolo", pProtocolo); },
        [](libraries::IIndyResponse& r) { return r.StatusCode() == 204; });
}

bool TIntegracaoDiOE::Test(bool ARaise) {
    SetCanSave(false);
    try {
        BuscarEntidades();
    } catch (...) {
        if (ARaise) throw;
        return false;
    }
    SetCanSave(true);
    return true;
}

}  // namespace qvor::integracao
