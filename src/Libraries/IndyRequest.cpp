#include "Libraries/IndyRequest.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "Libraries/DataSetSerialize.h"
#include "platform/db/Charset.h"

namespace qvor::libraries {
namespace {

constexpr const char* kUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/58.0.3029.96 "
    "Safari/537.36";
constexpr long kMaxRedirecionamentos = 20;
constexpr std::size_t kBlocoFluxo = 1048576;

std::string Apara(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
    return s.substr(a, b - a);
}

std::string Minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Every occurrence of `de` (letter case ignored) replaced by `para`.
std::string TrocaSemCaixa(const std::string& texto, const std::string& de, const std::string& para) {
    if (de.empty()) return texto;
    const std::string baixo = Minusculas(texto), alvo = Minusculas(de);
    std::string r;
    size_t i = 0;
    for (size_t p = baixo.find(alvo); p != std::string::npos; p = baixo.find(alvo, i)) {
        r += texto.substr(i, p - i) + para;
        i = p + de.size();
    }
    return r + texto.substr(i);
}

// Bytes that may not stand in an address are written as %XX; what is already escaped stays.
std::string CodificaEndereco(const std::string& url) { return http::CodificaPercentual(url, ":/?#[]@!$&'()*+,;=%"); }

std::string HostDe(const std::string& url) {
    size_t i = url.find("://");
    i = i == std::string::npos ? 0 : i + 3;
    size_t f = url.find_first_of(":/?#", i);
    return url.substr(i, f == std::string::npos ? std::string::npos : f - i);
}

class TResponseIndy final : public IIndyResponse {
public:
    http::Resposta resposta;
    json::JsonPtr json_;
    bool jsonFeito_ = false;

    std::string Content() const override { return db::Win1252ToUtf8(resposta.corpo); }
    int64_t ContentLength() const override { return static_cast<int64_t>(resposta.corpo.size()); }
    std::string ContentType() const override { return resposta.tipoConteudo; }
    std::string ContentEncoding() const override { return Cabecalho("Content-Encoding"); }
    std::unique_ptr<std::istream> ContentStream() const override {
        return std::make_unique<std::istringstream>(resposta.corpo);
    }
    int StatusCode() const override { return static_cast<int>(resposta.status); }
    std::string StatusText() const override { return resposta.textoStatus; }
    const std::string& RawBytes() const override { return resposta.corpo; }
    std::vector<std::string> Headers() const override {
        std::vector<std::string> r;
        for (const auto& [n, v] : resposta.cabecalhos) r.push_back(n + "=" + v);
        return r;
    }
    const json::JsonValue* JSONValue() override {
        if (jsonFeito_) return json_.get();
        const std::string texto = Apara(Content());
        if (texto.empty() || (texto[0] != '{' && texto[0] != '['))
            throw ErroIndyRequest("The return content is not a valid JSON value.");
        // Only 7-bit text reaches the parser: a character beyond ASCII becomes "?".
        std::string ascii;
        for (size_t i = 0; i < texto.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(texto[i]);
            if (c < 0x80) {
                ascii += static_cast<char>(c);
                continue;
            }
            ascii += '?';
            while (i + 1 < texto.size() && (static_cast<unsigned char>(texto[i + 1]) & 0xC0) == 0x80) ++i;
        }
        auto r = json::TryParse(ascii);
        if (r.Ok() && (r.value->IsObject() || r.value->IsArray())) json_ = std::move(r.value);
        jsonFeito_ = true;
        return json_.get();
    }

    std::string Cabecalho(const std::string& nome) const {
        for (const auto& [n, v] : resposta.cabecalhos)
            if (Minusculas(n) == Minusculas(nome)) return v;
        return {};
    }
};

class TRequestIndy final : public IIndyRequest {
public:
    explicit TRequestIndy(http::IClienteHttp& cliente) : cliente_(cliente) {
        FIdMultiPartFormDataStream = FIdStream;
        pedido_.seguirRedirecionamentos = true;
        pedido_.redirecionarSoMesmaOrigem = true;
        pedido_.maxRedirecionamentos = kMaxRedirecionamentos;
        pedido_.tempoLimiteSegundos = 0;
        pedido_.cookies = &FCookieManager;
    }

    std::string AcceptEncoding() const override { return acceptEncoding_; }
    IIndyRequest& AcceptEncoding(const std::string& v) override { acceptEncoding_ = v; return *this; }
    std::string AcceptCharset() const override { return acceptCharset_; }
    IIndyRequest& AcceptCharset(const std::string& v) override { acceptCharset_ = v; return *this; }
    std::string Accept() const override { return accept_; }
    IIndyRequest& Accept(const std::string& v) override { accept_ = v; return *this; }
    int Timeout() const override { return timeoutMs_; }
    IIndyRequest& Timeout(int ms) override {
        timeoutMs_ = ms;
        const long segundos = ms <= 0 ? 0 : (ms + 999) / 1000;
        pedido_.tempoConexaoSegundos = segundos;
        pedido_.tempoLeituraSegundos = segundos;
        return *this;
    }
    db::MemTable* DataSetAdapter() const override { return FDataSetAdapter; }
    IIndyRequest& DataSetAdapter(db::MemTable* t) override { FDataSetAdapter = t; return *this; }
    std::string BaseURL() const override { return FBaseURL; }
    IIndyRequest& BaseURL(const std::string& v) override { FBaseURL = v; return *this; }
    std::string Resource() const override { return FResource; }
    IIndyRequest& Resource(const std::string& v) override { FResource = v; return *this; }
    bool RaiseExceptionOn500() const override { return !semExcecaoProtocolo_; }
    IIndyRequest& RaiseExceptionOn500(bool v) override { semExcecaoProtocolo_ = !v; return *this; }
    std::string ResourceSuffix() const override { return FResourceSuffix; }
    IIndyRequest& ResourceSuffix(const std::string& v) override { FResourceSuffix = v; return *this; }
    IIndyRequest& Token(const std::string& v) override { return AddHeader("Authorization", v); }
    IIndyRequest& TokenBearer(const std::string& v) override { return AddHeader("Authorization", "Bearer " + v); }
    IIndyRequest& BasicAuthentication(const std::string& u, const std::string& s) override {
        pedido_.usuarioBasic = u;
        pedido_.senhaBasic = s;
        return *this;
    }
    IIndyRequest& Retry(int n) override { FRetries = n < 0 ? 0 : n; return *this; }
    IIndyResponse& Get() override { return Executa("GET"); }
    IIndyResponse& Post() override { return Executa("POST"); }
    IIndyResponse& Put() override { return Executa("PUT"); }
    IIndyResponse& Delete() override { return Executa("DELETE"); }
    IIndyResponse& Patch() override { return Executa("PATCH"); }

    std::string FullRequestURL(bool incluiParametros) const override {
        std::string r = FBaseURL;
        if (!Apara(FResource).empty()) {
            while (!r.empty() && r.back() == '/') r.pop_back();
            std::string recurso = FResource;
            size_t a = 0, b = recurso.size();
            while (a < b && recurso[a] == '/') ++a;
            while (b > a && recurso[b - 1] == '/') --b;
            r += "/" + recurso.substr(a, b - a);
        }
        if (!Apara(FResourceSuffix).empty()) {
            if (r.empty() || r.back() != '/') r += "/";
            r += FResourceSuffix;
        }
        for (const auto& [nome, valor] : FUrlSegments) {
            r = TrocaSemCaixa(r, "{" + nome + "}", valor);
            r = TrocaSemCaixa(r, ":" + nome, valor);
        }
        if (incluiParametros && !FParams.empty()) {
            r += "?";
            for (size_t i = 0; i < FParams.size(); ++i) r += (i ? "&" : "") + FParams[i].first + "=" + FParams[i].second;
        }
        return r;
    }

    IIndyRequest& ClearBody() override {
        FStreamSend.clear();
        temCorpo_ = false;
        return *this;
    }
    IIndyRequest& AddParam(const std::string& nome, const std::string& valor) override {
        if (Apara(nome).empty() || (!FEmptyParamValue && Apara(valor).empty())) return *this;
        FParams.emplace_back(nome, valor);
        return *this;
    }
    IIndyRequest& AddBody(const std::string& texto) override {
        FStreamSend += texto;
        temCorpo_ = true;
        return *this;
    }
    IIndyRequest& AddHeader(const std::string& nome, const std::string& valor) override {
        if (Apara(nome).empty() || Apara(valor).empty()) return *this;
        if (std::find(FHeaders.begin(), FHeaders.end(), nome) == FHeaders.end()) FHeaders.push_back(nome);
        cabecalhos_.emplace_back(nome, valor);
        return *this;
    }
    IIndyRequest& AddBody(const json::JsonValue& valor) override { return AddBody(json::WriteAsciiEscaped(valor)); }
    IIndyRequest& AddBody(const IObjetoJson& objeto) override {
        const json::JsonPtr j = ObjetoParaJson(objeto);
        return AddBody(json::WriteAsciiEscaped(*j));
    }
    IIndyRequest& AddBody(std::istream& fluxo) override {
        std::string bloco(kBlocoFluxo, '\0');
        while (fluxo.read(bloco.data(), static_cast<std::streamsize>(bloco.size())) || fluxo.gcount() > 0)
            FStreamSend.append(bloco.data(), static_cast<size_t>(fluxo.gcount()));
        temCorpo_ = true;
        return *this;
    }
    IIndyRequest& AddUrlSegment(const std::string& nome, const std::string& valor) override {
        if (Apara(nome).empty() || Apara(valor).empty()) return *this;
        if (FullRequestURL(false).find(nome) == std::string::npos) {
            if (!Apara(FResourceSuffix).empty() && FResourceSuffix.back() != '/') FResourceSuffix += "/";
            FResourceSuffix += "{" + nome + "}";
        }
        FUrlSegments.emplace_back(nome, valor);
        return *this;
    }
    IIndyRequest& ClearHeaders() override {
        for (const std::string& nome : FHeaders) {
            auto it = std::find_if(cabecalhos_.begin(), cabecalhos_.end(), [&](const auto& c) { return c.first == nome; });
            if (it != cabecalhos_.end()) cabecalhos_.erase(it);
        }
        FHeaders.clear();
        return *this;
    }
    IIndyRequest& ClearParams() override {
        FParams.clear();
        return *this;
    }
    IIndyRequest& UserAgent(const std::string& v) override { userAgent_ = v; return *this; }
    IIndyRequest& ContentType(const std::string& v) override { contentType_ = v; return *this; }
    IIndyRequest& AddCookies(const std::vector<std::string>& cookies) override {
        const std::string host = HostDe(FullRequestURL(false));
        for (const std::string& c : cookies) {
            const size_t ig = c.find('=');
            FCookieManager.Adiciona({host, "/", c.substr(0, ig), ig == std::string::npos ? "" : c.substr(ig + 1), false});
        }
        if (cookiesPermitidos_) pedido_.cookies = &FCookieManager;
        return *this;
    }
    IIndyRequest& AddCookie(const std::string& nome, const std::string& valor) override {
        return AddCookies({nome + "=" + valor});
    }
    IIndyRequest& AddField(const std::string& nome, const std::string& valor) override {
        FIdStream->push_back({nome, valor, "", ""});
        return *this;
    }
    IIndyRequest& AddFile(const std::string& nome, const std::string& caminho, const std::string& tipo) override {
        std::ifstream f(caminho, std::ios::binary);
        if (!f) return *this;
        std::stringstream s;
        s << f.rdbuf();
        const size_t barra = caminho.find_last_of("/\\");
        FIdStream->push_back({nome, s.str(), tipo, barra == std::string::npos ? caminho : caminho.substr(barra + 1)});
        return *this;
    }
    IIndyRequest& AddFile(const std::string& nome, std::istream* fluxo, const std::string& nomeArquivo,
                          const std::string& tipo) override {
        if (!fluxo) return *this;
        fluxo->clear();
        fluxo->seekg(0);
        std::stringstream s;
        s << fluxo->rdbuf();
        const std::string n = Apara(nomeArquivo).empty() ? nome : Apara(nomeArquivo);
        FIdStream->push_back({nome, s.str(), tipo, n});
        return *this;
    }
    IIndyRequest& Proxy(const std::string& servidor, const std::string& senha, const std::string& usuario,
                        int porta) override {
        pedido_.proxy = servidor;
        pedido_.senhaProxy = senha;
        pedido_.usuarioProxy = usuario;
        pedido_.portaProxy = porta;
        return *this;
    }
    IIndyRequest& DeactivateProxy() override { return Proxy("", "", "", 0); }
    IIndyRequest& CertFile(const std::string& c) override { pedido_.certificadoCliente = c; return *this; }
    IIndyRequest& KeyFile(const std::string& c) override { pedido_.chaveCliente = c; return *this; }
    http::Pedido& IdHTTP() override { return pedido_; }
    int FormParamsLength() const override {
        return FParams.empty() ? 0 : static_cast<int>(http::CodificaFormulario(FParams).size());
    }
    IIndyRequest& AllowCookies(bool v) override {
        cookiesPermitidos_ = v;
        pedido_.cookies = v ? &FCookieManager : nullptr;
        return *this;
    }
    IIndyRequest& Silent(bool v) override {
        FSilent = v;
        semExcecaoProtocolo_ = v;
        querCorpoDeErro_ = v;
        return *this;
    }
    bool EmptyParamValue() const override { return FEmptyParamValue; }
    IIndyRequest& EmptyParamValue(bool v) override { FEmptyParamValue = v; return *this; }
    IIndyRequest& MultiPartFormDataStream(std::shared_ptr<PartesMultipart> partes) override {
        FIdMultiPartFormDataStream = partes ? std::move(partes) : FIdStream;
        return *this;
    }
    bool SendParams() const override { return FSendParams; }
    IIndyRequest& SendParams(bool v) override { FSendParams = v; return *this; }
    bool HeadersFoldLines() const override { return dobraCabecalhos_; }
    IIndyRequest& HeadersFoldLines(bool v) override { dobraCabecalhos_ = v; return *this; }
    IIndyResponse& Response() override { return FResponse; }

private:
    // One exchange: the answer, or a failure (transport, or an HTTP error status when those fail).
    void UmaTentativa(const std::string& metodo, std::string& corpoMantido) {
        http::Pedido p = pedido_;
        p.url = CodificaEndereco(FullRequestURL(true));
        p.cabecalhos.clear();
        p.cabecalhos.emplace_back("Connection", "Keep-Alive");
        p.cabecalhos.emplace_back("User-Agent", userAgent_);
        if (!accept_.empty()) p.cabecalhos.emplace_back("Accept", accept_);
        if (!acceptCharset_.empty()) p.cabecalhos.emplace_back("Accept-Charset", acceptCharset_);
        if (!acceptEncoding_.empty()) p.cabecalhos.emplace_back("Accept-Encoding", acceptEncoding_);
        const bool multipart = !FIdMultiPartFormDataStream->empty();
        const bool formulario = metodo == "POST" && !FParams.empty() && FSendParams;
        if (metodo == "PUT" && multipart) throw ErroIndyRequest("Method Put not supported multipart/form-data.");
        if (formulario) {
            p.campos = FParams;
        } else if (metodo == "POST" && multipart) {
            p.partes = *FIdMultiPartFormDataStream;
        } else if (metodo != "GET" && metodo != "DELETE") {
            p.corpo = FStreamSend;
            if (!contentType_.empty()) p.cabecalhos.emplace_back("Content-Type", contentType_);
        }
        if (!formulario && !(metodo == "POST" && multipart) && (metodo == "GET" || metodo == "DELETE") &&
            !contentType_.empty())
            p.cabecalhos.emplace_back("Content-Type", contentType_);
        for (const auto& c : cabecalhos_) p.cabecalhos.push_back(c);

        FResponse.resposta = cliente_.Envia(metodo, p);
        FResponse.json_.reset();
        FResponse.jsonFeito_ = false;
        const http::Resposta& r = FResponse.resposta;
        if (!r.ok) throw ErroIndyRequest(r.erro);
        if (r.status < 200 || r.status >= 300) {
            if (semExcecaoProtocolo_) {
                if (!querCorpoDeErro_) FResponse.resposta.corpo.clear();
                return;
            }
            corpoMantido = r.corpo;
            throw ErroIndyRequest("HTTP/1.1 " + std::to_string(r.status) + " " + r.textoStatus);
        }
    }

    IIndyResponse& Executa(const std::string& metodo) {
        const int tentativas = FRetries + 1;
        for (int t = 1;; ++t) {
            std::string corpoMantido;
            try {
                UmaTentativa(metodo, corpoMantido);
                if (FDataSetAdapter) CarregaAdaptador();
                return FResponse;
            } catch (const std::exception& e) {
                if (t < tentativas) continue;
                if (FSilent) return FResponse;
                if (!Apara(corpoMantido).empty()) throw ErroIndyRequest(corpoMantido);
                throw;
            }
        }
    }

    void CarregaAdaptador() {
        FDataSetAdapter->Close();
        auto r = json::TryParse(Apara(FResponse.RawBytes()));
        if (!r.Ok()) throw ErroIndyRequest("The return content is not a valid JSON value.");
        if (r.value->IsArray()) {
            CarregaArrayJson(*FDataSetAdapter, *r.value);
        } else {
            auto lista = json::JsonValue::MakeArray();
            lista->Append(std::move(r.value));
            CarregaArrayJson(*FDataSetAdapter, *lista);
        }
    }

    http::IClienteHttp& cliente_;
    http::Pedido pedido_;
    bool FSilent = false;
    bool FSendParams = true;
    std::shared_ptr<PartesMultipart> FIdStream = std::make_shared<PartesMultipart>();
    std::shared_ptr<PartesMultipart> FIdMultiPartFormDataStream;
    std::vector<std::string> FHeaders;
    std::vector<std::pair<std::string, std::string>> cabecalhos_;
    std::vector<std::pair<std::string, std::string>> FParams;
    std::vector<std::pair<std::string, std::string>> FUrlSegments;
    http::PoteCookies FCookieManager;
    std::string FBaseURL, FResource, FResourceSuffix;
    db::MemTable* FDataSetAdapter = nullptr;
    TResponseIndy FResponse;
    std::string FStreamSend;
    bool temCorpo_ = false;
    int FRetries = 0;
    bool FEmptyParamValue = false;
    std::string accept_, acceptCharset_, acceptEncoding_;
    std::string userAgent_ = kUserAgent;
    std::string contentType_ = "application/json";
    int timeoutMs_ = 0;
    bool semExcecaoProtocolo_ = false;
    bool querCorpoDeErro_ = false;
    bool cookiesPermitidos_ = true;
    bool dobraCabecalhos_ = false;
};

http::IClienteHttp& ClientePrograma() {
    static http::ClienteHttp cliente;
    return cliente;
}

}  // namespace

std::string NomeMembroJson(const std::string& campo) {
    std::string n = campo;
    if (n.size() > 1 && n[0] == 'F' && std::isupper(static_cast<unsigned char>(n[1]))) n = n.substr(1);
    if (!n.empty()) n[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(n[0])));
    return n;
}

json::JsonPtr ObjetoParaJson(const IObjetoJson& objeto) {
    auto o = json::JsonValue::MakeObject();
    for (auto& [nome, valor] : objeto.CamposJson())
        o->AddMember(NomeMembroJson(nome), valor ? valor->Clone() : json::JsonValue::MakeNull());
    return o;
}

IndyRequestPtr TIndyRequest::New(http::IClienteHttp* cliente) {
    return std::make_shared<TRequestIndy>(cliente ? *cliente : ClientePrograma());
}

}  // namespace qvor::libraries
