/*
 * Sends HTTP requests through a libcurl loaded at run time, and holds the URL, form and cookie
 * helpers around it. A request enters through Get, Post or Envia and reaches Executa, which fills
 * the path segments, checks address and headers and decides who follows redirects. UmaVez then
 * makes one exchange on a handle of its own, while callbacks fill the Resposta and watch for
 * silence. Failures come back in the answer's erro field, not as exceptions. Between exchanges,
 * only the function table and the request's cookie jar, if it has one, carry state.
 */
#include "platform/http/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <mutex>
#include <type_traits>

namespace qvor::http {
namespace {

// libcurl and the libraries it needs are loaded on the first use of HTTP, not with the program: most runs
// send nothing, and loading them costs every start.
struct FuncoesCurl {
    // Each type is taken from curl's own header, so calls through the table are checked by the
    // compiler like direct ones.
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_perform) easy_perform;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_easy_escape) easy_escape;
    decltype(&::curl_free) free;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_mime_init) mime_init;
    decltype(&::curl_mime_free) mime_free;
    decltype(&::curl_mime_addpart) mime_addpart;
    decltype(&::curl_mime_name) mime_name;
    decltype(&::curl_mime_data) mime_data;
    decltype(&::curl_mime_type) mime_type;
    decltype(&::curl_mime_filename) mime_filename;
    decltype(&::curl_mime_headers) mime_headers;
    decltype(&::curl_url) url;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_url_set) url_set;
    decltype(&::curl_url_get) url_get;
};

// The library's functions, or null when it cannot be loaded (a request then fails as a handle that could
// not be created does). Loaded once, kept for the rest of the process.
const FuncoesCurl* Curl() {
    // The static runs this once, even when several threads arrive together. A failed load is
    // remembered too: later calls get null without trying again. The library is not closed after
    // success, because the table points into it.
    static const FuncoesCurl* const funcoes = []() -> const FuncoesCurl* {
        // RTLD_NOW resolves the library's functions at once, so an unmet dependency shows up here
        // and not in the middle of a request.
        void* h = dlopen(kBibliotecaCurl, RTLD_NOW | RTLD_LOCAL);
        if (!h) return nullptr;
        static FuncoesCurl f;
        bool todas = true;
        auto liga = [&](auto& destino, const char* nome) {
            // The cast takes its type from the destination field, so the compiler cannot notice a
            // name that belongs to another function. Field and name must be kept in step by hand.
            destino = reinterpret_cast<std::remove_reference_t<decltype(destino)>>(dlsym(h, nome));
            todas = todas && destino;
        };
        liga(f.global_init, "curl_global_init");
        liga(f.easy_init, "curl_easy_init");
        liga(f.easy_cleanup, "curl_easy_cleanup");
        liga(f.easy_setopt, "curl_easy_setopt");
        liga(f.easy_getinfo, "curl_easy_getinfo");
        liga(f.easy_perform, "curl_easy_perform");
        liga(f.easy_strerror, "curl_easy_strerror");
        liga(f.easy_escape, "curl_easy_escape");
        liga(f.free, "curl_free");
        liga(f.slist_append, "curl_slist_append");
        liga(f.slist_free_all, "curl_slist_free_all");
        liga(f.mime_init, "curl_mime_init");
        liga(f.mime_free, "curl_mime_free");
        liga(f.mime_addpart, "curl_mime_addpart");
        liga(f.mime_name, "curl_mime_name");
        liga(f.mime_data, "curl_mime_data");
        liga(f.mime_type, "curl_mime_type");
        liga(f.mime_filename, "curl_mime_filename");
        liga(f.mime_headers, "curl_mime_headers");
        liga(f.url, "curl_url");
        liga(f.url_cleanup, "curl_url_cleanup");
        liga(f.url_set, "curl_url_set");
        liga(f.url_get, "curl_url_get");
        // One missing function rejects the whole library. Callers therefore test only the table
        // pointer and not each entry.
        if (!todas) return nullptr;
        // Running inside the static's initialiser puts this before any handle is created, and
        // makes it happen once per process.
        f.global_init(CURL_GLOBAL_DEFAULT);
        return &f;
    }();
    return funcoes;
}

// The body, kept up to the limit; what comes after it is counted and dropped, up to a bound of its own: an
// answer that goes on past it (a chunked answer that never ends, a length beyond reason) is not read on
// until the time-out but stopped there, its kept part and status as read.
struct Corpo {
    // texto and descartados point into the Resposta being filled, which must outlive the transfer.
    std::string* texto;
    std::size_t limite;
    std::size_t* descartados;
    std::size_t maximoLido;
    // Tells a stop made by Escreve from other write errors, which libcurl reports with the same
    // code.
    bool parado = false;
};

// A name or file name inside the quotes of a part's disposition, escaped as libcurl escapes it: '"', CR
// and LF as "%22", "%0D" and "%0A".
std::string AspasDeFormulario(const std::string& texto) {
    std::string r;
    for (const char c : texto) {
        if (c == '"') r += "%22";
        else if (c == '\r') r += "%0D";
        else if (c == '\n') r += "%0A";
        else r += c;
    }
    return r;
}

// libcurl's write callback, called for each piece of the body. Returning anything but the full
// size makes libcurl end the transfer with CURLE_WRITE_ERROR. With a limit of 10, 8 bytes held and
// 5 arriving, 2 are kept and 3 counted as dropped.
size_t Escreve(char* dados, size_t tamanho, size_t n, void* destino) {
    auto* c = static_cast<Corpo*>(destino);
    const size_t total = tamanho * n;
    const size_t cabe = c->texto->size() < c->limite ? std::min(total, c->limite - c->texto->size()) : 0;
    // The dropped bytes have a budget of maximoLido less limite. With 400 and 100 that is 300:
    // after 290 dropped, a piece with 20 more stops the transfer, and those 20 are not added to
    // the count. The inner min keeps the unsigned subtraction from wrapping when limite is the
    // larger.
    if (total - cabe > 0 && *c->descartados + (total - cabe) > c->maximoLido - std::min(c->maximoLido, c->limite)) {
        c->parado = true;
        c->texto->append(dados, cabe);
        return 0;  // the transfer ends here
    }
    c->texto->append(dados, cabe);
    *c->descartados += total - cabe;
    return total;
}

// The Portuguese reason of a failed exchange, libcurl's own text after it.
std::string MotivoFalha(CURLcode rc, const std::string& original) {
    const char* motivo = nullptr;
    switch (rc) {
        case CURLE_OUT_OF_MEMORY:
            motivo = "a resposta do servidor não pôde ser lida: um cabeçalho dela passa do tamanho aceito (100 KB) ou falta memória";
            break;
        case CURLE_COULDNT_RESOLVE_HOST: motivo = "o endereço do servidor não foi encontrado"; break;
        case CURLE_COULDNT_RESOLVE_PROXY: motivo = "o endereço do proxy não foi encontrado"; break;
        case CURLE_COULDNT_CONNECT: motivo = "a conexão com o servidor foi recusada ou não pôde ser feita"; break;
        case CURLE_OPERATION_TIMEDOUT: motivo = "o servidor não respondeu dentro do tempo limite"; break;
        case CURLE_GOT_NOTHING: motivo = "o servidor fechou a conexão sem responder"; break;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_UNSUPPORTED_PROTOCOL: motivo = "a resposta do servidor não é uma resposta HTTP válida"; break;
        case CURLE_PARTIAL_FILE: motivo = "a resposta do servidor veio incompleta"; break;
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR: motivo = "a conexão com o servidor caiu durante a troca de dados"; break;
        case CURLE_BAD_CONTENT_ENCODING: motivo = "a resposta do servidor veio numa compressão inválida"; break;
        case CURLE_TOO_MANY_REDIRECTS: motivo = "o servidor redirecionou o pedido vezes demais"; break;
        case CURLE_URL_MALFORMAT: motivo = "o endereço do serviço é inválido"; break;
        case CURLE_PEER_FAILED_VERIFICATION: motivo = "o certificado do servidor não foi aceito"; break;
        case CURLE_SSL_CONNECT_ERROR: motivo = "a conexão segura (TLS) com o servidor não pôde ser feita"; break;
        case CURLE_ABORTED_BY_CALLBACK: motivo = "a troca de dados foi interrompida"; break;
        default: break;
    }
    // A code without a sentence of its own gives libcurl's text alone.
    if (!motivo) return original;
    return std::string(motivo) + (original.empty() ? std::string() : " (" + original + ")");
}

// A header line's name and value may hold no line break: it would start a header (or a body) of its own.
bool CabecalhoValido(const std::string& s) {
    // Tab is allowed, and so are bytes from 0x80 up, which lets UTF-8 values through. The unsigned
    // parameter matters: as signed chars those bytes would be negative and count as control
    // characters.
    return std::none_of(s.begin(), s.end(), [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; });
}

// Read time-out: the exchange ends when no byte went either way for the given time.
struct Progresso {
    // The clock starts when the object is created, so time spent connecting before the first byte
    // counts as silence too.
    std::chrono::steady_clock::time_point ultimo = std::chrono::steady_clock::now();
    curl_off_t recebidos = 0, enviados = 0;
    long limiteSegundos = 0;
    bool esgotado = false;
};

// libcurl calls this repeatedly during the transfer with running totals, so a changed total means
// that bytes moved. With a limit of 30 s, bytes at second 10 and silence afterwards, it gives up
// at the first call from second 40 on. The non-zero return aborts the transfer, and esgotado
// records why.
int AcompanhaProgresso(void* dados, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
    auto* p = static_cast<Progresso*>(dados);
    const auto agora = std::chrono::steady_clock::now();
    if (dlnow != p->recebidos || ulnow != p->enviados) {
        p->recebidos = dlnow;
        p->enviados = ulnow;
        p->ultimo = agora;
        return 0;
    }
    if (agora - p->ultimo >= std::chrono::seconds(p->limiteSegundos)) {
        p->esgotado = true;
        return 1;
    }
    return 0;
}

std::string Minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::string PreencheSegmentos(const std::string& url, const std::vector<std::pair<std::string, std::string>>& segmentos) {
    if (segmentos.empty()) return url;
    const size_t inicioCaminho = [&] {
        const size_t esquema = url.find("://");
        // The search starts after "://", whose slashes would otherwise be taken for the start of
        // the path.
        const size_t barra = url.find('/', esquema == std::string::npos ? 0 : esquema + 3);
        return barra == std::string::npos ? url.size() : barra;
    }();
    // Without a "?" find gives npos, and min turns that into the end of the address.
    const size_t fimCaminho = std::min(url.find('?', inicioCaminho), url.size());
    std::string r = url.substr(0, inicioCaminho);
    size_t i = inicioCaminho;
    while (i < fimCaminho) {
        // Each piece begins with its own "/", so the next one is looked for from the character
        // after it.
        size_t fim = url.find('/', i + 1);
        if (fim == std::string::npos || fim > fimCaminho) fim = fimCaminho;
        std::string pedaco = url.substr(i, fim - i);  // "/segment"
        if (pedaco.size() > 2 && pedaco[1] == ':') {
            const std::string nome = pedaco.substr(2);
            for (const auto& [n, v] : segmentos)
                if (n == nome) {
                    const FuncoesCurl* f = Curl();
                    char* esc = f ? f->easy_escape(nullptr, v.data(), static_cast<int>(v.size())) : nullptr;
                    pedaco = "/" + std::string(esc ? esc : "");
                    // The text was allocated by libcurl and has to go back through its free
                    // function.
                    if (esc) f->free(esc);
                    break;
                }
        }
        r += pedaco;
        i = fim;
    }
    r += url.substr(fimCaminho);
    return r;
}

// Drops control characters other than tab, CR and LF. Bytes from 0x80 up stay, so UTF-8 sequences
// are not broken.
std::string CorpoComoTexto(std::string_view corpo) {
    std::string r;
    r.reserve(corpo.size());
    for (const char c : corpo) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 ? u != 0x7F : (c == '\t' || c == '\r' || c == '\n')) r += c;
    }
    return r;
}

// Names are compared without regard to case and the first match wins when a header repeats. An
// absent header and an empty one both give an empty text.
std::string CabecalhoDaResposta(const Resposta& r, std::string_view nome) {
    for (const auto& [n, v] : r.cabecalhos)
        if (Minusculas(n) == Minusculas(std::string(nome))) return v;
    return {};
}

// An empty result means there is nothing to report. A redirect is tested first, so it hides a cut
// body. The stopped read comes before the plain count of dropped bytes because both can hold for
// one answer, and only the first message says that the rest was not read.
std::string RespostaIncompleta(const Resposta& r) {
    if (r.status >= 300 && r.status < 400) {
        const std::string destino = CorpoComoTexto(CabecalhoDaResposta(r, "Location"));
        return "o servidor redirecionou o pedido (Status Code " + std::to_string(r.status) + ")" +
               (destino.empty() ? std::string(" sem dizer para onde") : " para " + destino) +
               ", e o redirecionamento não foi seguido";
    }
    if (r.leituraInterrompida)
        return "a resposta passa do tamanho aceito: só os primeiros " + std::to_string(r.corpo.size()) + " bytes foram guardados, mais " +
               std::to_string(r.bytesDescartados) + " foram descartados e o restante não foi lido";
    if (r.bytesDescartados > 0)
        return "a resposta passa do tamanho aceito: só os primeiros " + std::to_string(r.corpo.size()) + " bytes foram guardados e " +
               std::to_string(r.bytesDescartados) + " foram descartados";
    return {};
}

bool EnderecoWeb(const std::string& url) {
    std::string u = Minusculas(url.substr(0, 8));
    return u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0;
}

namespace {

struct Origem {
    std::string esquema, host, porta;
    // Stays false when the address cannot be parsed, and an invalid origin equals no other, not
    // even itself.
    bool valida = false;
};

Origem OrigemDe(const std::string& url) {
    Origem o;
    const FuncoesCurl* f = Curl();
    if (!f) return o;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(f->url(), f->url_cleanup);
    if (!u || f->url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return o;
    // Copies one part of the parsed address and releases libcurl's string. The chain of && below
    // stops at the first part that cannot be read.
    auto parte = [&](CURLUPart qual, unsigned flags, std::string& destino) {
        char* v = nullptr;
        if (f->url_get(u.get(), qual, &v, flags) != CURLUE_OK) return false;
        destino = v ? v : "";
        f->free(v);
        return true;
    };
    o.valida = parte(CURLUPART_SCHEME, 0, o.esquema) && parte(CURLUPART_HOST, 0, o.host) &&
               parte(CURLUPART_PORT, CURLU_DEFAULT_PORT, o.porta);
    o.esquema = Minusculas(o.esquema);
    o.host = Minusculas(o.host);
    return o;
}

// Status line and header lines of the answer; a new status line (after a 1xx) starts again.
size_t RecebeCabecalho(char* dados, size_t tamanho, size_t n, void* destino) {
    auto* r = static_cast<Resposta*>(destino);
    // libcurl passes one header line per call without a closing zero, so its length has to come
    // from the arguments.
    std::string linha(dados, tamanho * n);
    while (!linha.empty() && (linha.back() == '\r' || linha.back() == '\n')) linha.pop_back();
    if (linha.rfind("HTTP/", 0) == 0) {
        // When libcurl follows redirects itself, this also leaves only the last answer's headers.
        r->cabecalhos.clear();
        const size_t a = linha.find(' ');
        const size_t b = a == std::string::npos ? std::string::npos : linha.find(' ', a + 1);
        // "HTTP/1.1 404 Not Found" leaves "Not Found". A status line without a reason phrase
        // leaves an empty text.
        r->textoStatus = b == std::string::npos ? std::string() : linha.substr(b + 1);
    } else if (const size_t dp = linha.find(':'); dp != std::string::npos) {
        size_t i = dp + 1;
        while (i < linha.size() && (linha[i] == ' ' || linha[i] == '\t')) ++i;
        // Repeated headers are kept as separate entries in order of arrival. The blank line that
        // ends the headers has no colon and adds nothing.
        r->cabecalhos.emplace_back(linha.substr(0, dp), linha.substr(i));
    }
    return tamanho * n;
}

}  // namespace

// The path plays no part, but the scheme does: http and https on the same host are different
// origins.
bool MesmaOrigem(const std::string& a, const std::string& b) {
    const Origem x = OrigemDe(a), y = OrigemDe(b);
    return x.valida && y.valida && x.esquema == y.esquema && x.host == y.host && x.porta == y.porta;
}

std::string CodificaPercentual(std::string_view texto, std::string_view tambemMantidos) {
    static const char* hex = "0123456789ABCDEF";
    std::string o;
    // Works byte by byte: "ã" in UTF-8 is C3 A3 and becomes "%C3%A3". The unsigned type keeps c >>
    // 4 within the 16 digits.
    for (unsigned char c : texto) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' ||
            tambemMantidos.find(static_cast<char>(c)) != std::string_view::npos) {
            o += static_cast<char>(c);
        } else {
            o += '%';
            o += hex[c >> 4];
            o += hex[c & 15];
        }
    }
    return o;
}

std::string CodificaFormulario(const std::vector<std::pair<std::string, std::string>>& campos) {
    std::string r;
    // form encoding: a blank is "+" (the "+" itself is escaped first)
    auto codifica = [](const std::string& s) {
        // The blank passes through unescaped so that it can be told from a real "+": "a b+c"
        // becomes "a b%2Bc" and then "a+b%2Bc".
        std::string o = CodificaPercentual(s, " ");
        std::replace(o.begin(), o.end(), ' ', '+');
        return o;
    };
    for (const auto& [n, v] : campos) {
        if (!r.empty()) r += '&';
        r += codifica(n) + "=" + codifica(v);
    }
    return r;
}

// Host, path and name together identify a cookie: one with the same three is replaced, otherwise
// it is appended. The host is lower-cased and an empty path becomes "/" before the comparison, so
// spelling variants do not create duplicates.
void PoteCookies::Adiciona(Cookie cookie) {
    std::lock_guard<std::mutex> l(trava_);
    cookie.host = Minusculas(cookie.host);
    if (cookie.caminho.empty()) cookie.caminho = "/";
    for (auto& c : cookies_)
        if (c.host == cookie.host && c.caminho == cookie.caminho && c.nome == cookie.nome) {
            c = std::move(cookie);
            return;
        }
    cookies_.push_back(std::move(cookie));
}

std::vector<PoteCookies::Cookie> PoteCookies::Cookies() const {
    std::lock_guard<std::mutex> l(trava_);
    // Returns a copy, so the caller can go through it after the lock is released.
    return cookies_;
}

void PoteCookies::Limpa() {
    std::lock_guard<std::mutex> l(trava_);
    cookies_.clear();
}

std::vector<std::string> PoteCookies::LinhasCurl() const {
    std::lock_guard<std::mutex> l(trava_);
    std::vector<std::string> r;
    for (const auto& c : cookies_)
        r.push_back(c.host + "\tFALSE\t" + c.caminho + "\t" + (c.seguro ? "TRUE" : "FALSE") + "\t0\t" + c.nome + "\t" +
                    c.valor);
    return r;
}

// Takes no lock itself because Adiciona locks for each cookie. Holding trava_ here as well would
// lock a non-recursive mutex twice.
void PoteCookies::RegistraLinhasCurl(const std::vector<std::string>& linhas) {
    for (const std::string& linha : linhas) {
        std::vector<std::string> p;
        size_t i = 0;
        // Only the first six fields are cut at tabs. The rest of the line is the value, which may
        // hold tabs of its own. A line with fewer fields is skipped.
        while (p.size() < 6) {
            const size_t t = linha.find('\t', i);
            if (t == std::string::npos) break;
            p.push_back(linha.substr(i, t - i));
            i = t + 1;
        }
        if (p.size() < 6) continue;
        std::string host = p[0];
        // libcurl marks HttpOnly cookies with this ten-character prefix on the host. It has to go
        // before the leading dot is looked for, since the dot comes after it.
        if (host.rfind("#HttpOnly_", 0) == 0) host = host.substr(10);
        if (!host.empty() && host[0] == '.') host = host.substr(1);
        Adiciona({host, p[2], p[5], linha.substr(i), p[3] == "TRUE"});
    }
}

Resposta IClienteHttp::Envia(const std::string& metodo, const Pedido& pedido) {
    if (metodo == "GET") return Get(pedido);
    if (metodo == "POST") return Post(pedido);
    Resposta r;
    r.erro = "Método HTTP não suportado: " + metodo;
    return r;
}

ClienteHttp::ClienteHttp() = default;
ClienteHttp::~ClienteHttp() = default;

Resposta ClienteHttp::Get(const Pedido& pedido) { return Executa(pedido, "GET"); }
Resposta ClienteHttp::Post(const Pedido& pedido) { return Executa(pedido, "POST"); }
Resposta ClienteHttp::Envia(const std::string& metodo, const Pedido& pedido) {
    // The base class turns any other method into an answer with an error text, so nothing is sent.
    if (metodo != "GET" && metodo != "POST" && metodo != "PUT" && metodo != "PATCH" && metodo != "DELETE")
        return IClienteHttp::Envia(metodo, pedido);
    return Executa(pedido, metodo);
}

Resposta ClienteHttp::Executa(const Pedido& pedido, const std::string& metodoPedido) {
    Resposta r;
    std::string url = PreencheSegmentos(pedido.url, pedido.segmentos);
    // Tested after the segments are filled in, so the check sees the address that will be
    // requested.
    if (!EnderecoWeb(url)) {
        r.erro = "Endereço não permitido (somente http e https): " + url;
        r.semConexao = true;
        return r;
    }
    // One bad header refuses the whole request before a connection is made. A name that is itself
    // invalid appears as "?", which keeps its control characters out of the message.
    for (const auto& [nome, valor] : pedido.cabecalhos)
        if (nome.empty() || !CabecalhoValido(nome) || !CabecalhoValido(valor)) {
            r.erro = "Cabeçalho HTTP inválido: \"" + (CabecalhoValido(nome) ? nome : std::string("?")) +
                     "\" tem quebra de linha ou caractere de controle; o pedido não foi enviado.";
            return r;
        }
    // With a null last argument, libcurl follows the redirects itself if the request asks for
    // them.
    if (!(pedido.seguirRedirecionamentos && pedido.redirecionarSoMesmaOrigem)) return UmaVez(pedido, url, metodoPedido, nullptr);
    // Redirects followed here, one by one, only while they stay on the first address's origin.
    std::string metodo = metodoPedido;
    // Each hop is compared with the first address, not with the one before it.
    const std::string origem = url;
    for (long saltos = 0;; ++saltos) {
        std::string proximo;
        r = UmaVez(pedido, url, metodo, &proximo);
        // An empty proximo means the answer is not a redirect, or is one without a target. Either
        // way it is the final answer.
        if (!r.ok || proximo.empty()) return r;
        // With a maximum of 2, the first two redirects are followed and a third is refused, so at
        // most three requests are sent.
        if (saltos >= pedido.maxRedirecionamentos) {
            r = {};
            r.erro = "Redirecionamentos demais (mais de " + std::to_string(pedido.maxRedirecionamentos) + ").";
            return r;
        }
        if (!MesmaOrigem(origem, proximo)) {
            r = {};
            r.erro = "Redirecionamento recusado: o endereço " + proximo + " não é o do serviço.";
            return r;
        }
        // After a 303, or a 301 or 302 to a POST, the next request is a GET, and UmaVez then
        // leaves out campos and partes. Other redirects, such as 307 and 308, repeat the method
        // with its body.
        if (r.status == 303 || ((r.status == 301 || r.status == 302) && metodo == "POST")) metodo = "GET";
        url = proximo;
    }
}

// Makes one exchange on a new handle. A non-null proximo turns off libcurl's own redirects and
// receives the target of a 3xx answer, so that Executa can judge it first.
Resposta ClienteHttp::UmaVez(const Pedido& pedido, const std::string& url, const std::string& metodo,
                             std::string* proximo) {
    Resposta r;
    const FuncoesCurl* f = Curl();
    // Without the library both pointer and deleter are null. A unique_ptr does not call its
    // deleter for a null pointer, so the early return below is sound.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(f ? f->easy_init() : nullptr,
                                                              f ? f->easy_cleanup : nullptr);
    if (!curl) {
        r.erro = "Não foi possível iniciar a conexão HTTP.";
        return r;
    }
    CURL* c = curl.get();
    // The fields are sent only by a POST, and parts take precedence over them when both are
    // filled.
    const bool formulario = metodo == "POST" && pedido.partes.empty() && !pedido.campos.empty();
    curl_slist* lista = nullptr;
    bool temTipo = false;
    for (const auto& [nome, valor] : pedido.cabecalhos) {
        if (Minusculas(nome) == "content-type") temTipo = true;
        lista = f->slist_append(lista, (nome + ": " + valor).c_str());
    }
    // A Content-Type given by the caller, in any letter case, is kept instead of this one.
    if (formulario && !temTipo) lista = f->slist_append(lista, "Content-Type: application/x-www-form-urlencoded");
    // A name with nothing after the colon removes the header, so libcurl does not hold a larger
    // body back waiting for "100 Continue".
    lista = f->slist_append(lista, "Expect:");
    // libcurl does not copy the list, so it has to live until the transfer is over.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> cabecalhos(lista, f->slist_free_all);

    char erro[CURL_ERROR_SIZE] = {0};
    f->easy_setopt(c, CURLOPT_URL, url.c_str());
    f->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // EnderecoWeb sees only the first address. This holds the redirects that libcurl follows
    // itself to the same two schemes.
    f->easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    f->easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    f->easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    f->easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!pedido.certificadoCliente.empty()) f->easy_setopt(c, CURLOPT_SSLCERT, pedido.certificadoCliente.c_str());
    if (!pedido.chaveCliente.empty()) f->easy_setopt(c, CURLOPT_SSLKEY, pedido.chaveCliente.c_str());
    if (!pedido.proxy.empty()) {
        f->easy_setopt(c, CURLOPT_PROXY, pedido.proxy.c_str());
        if (pedido.portaProxy > 0) f->easy_setopt(c, CURLOPT_PROXYPORT, pedido.portaProxy);
        if (!pedido.usuarioProxy.empty()) {
            f->easy_setopt(c, CURLOPT_PROXYUSERNAME, pedido.usuarioProxy.c_str());
            f->easy_setopt(c, CURLOPT_PROXYPASSWORD, pedido.senhaProxy.c_str());
        }
    } else {
        f->easy_setopt(c, CURLOPT_PROXY, "");  // no proxy from the environment either
    }
    if (pedido.tempoConexaoSegundos > 0) f->easy_setopt(c, CURLOPT_CONNECTTIMEOUT, pedido.tempoConexaoSegundos);
    Progresso progresso;
    if (pedido.tempoLeituraSegundos > 0) {
        progresso.limiteSegundos = pedido.tempoLeituraSegundos;
        f->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &AcompanhaProgresso);
        f->easy_setopt(c, CURLOPT_XFERINFODATA, &progresso);
        // libcurl leaves the progress callback uncalled unless NOPROGRESS is switched off.
        f->easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }
    if (!pedido.usuarioBasic.empty()) {
        f->easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        f->easy_setopt(c, CURLOPT_USERNAME, pedido.usuarioBasic.c_str());
        f->easy_setopt(c, CURLOPT_PASSWORD, pedido.senhaBasic.c_str());
    }
    f->easy_setopt(c, CURLOPT_FOLLOWLOCATION, pedido.seguirRedirecionamentos && !proximo ? 1L : 0L);
    f->easy_setopt(c, CURLOPT_MAXREDIRS, pedido.maxRedirecionamentos);
    // This bounds the whole exchange, while the progress callback bounds only a stretch of
    // silence. Either can end the request first.
    f->easy_setopt(c, CURLOPT_TIMEOUT, pedido.tempoLimiteSegundos);
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    f->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    f->easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    f->easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    f->easy_setopt(c, CURLOPT_WRITEFUNCTION, &Escreve);
    // The reading bound is a multiple of the body limit, but of at least 1 MiB: a limit of 10
    // bytes counts as 1,048,576 here, so a small limit does not cut the connection over a modest
    // answer.
    Corpo corpo{&r.corpo, pedido.limiteCorpoBytes, &r.bytesDescartados,
                std::max(pedido.limiteCorpoBytes, std::size_t(1) << 20) * Pedido::kLeituraPorLimite};
    f->easy_setopt(c, CURLOPT_WRITEDATA, &corpo);
    f->easy_setopt(c, CURLOPT_HEADERFUNCTION, &RecebeCabecalho);
    f->easy_setopt(c, CURLOPT_HEADERDATA, &r);
    if (lista) f->easy_setopt(c, CURLOPT_HTTPHEADER, lista);
    if (pedido.cookies) {
        f->easy_setopt(c, CURLOPT_COOKIEFILE, "");
        for (const std::string& linha : pedido.cookies->LinhasCurl()) f->easy_setopt(c, CURLOPT_COOKIELIST, linha.c_str());
    }
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> multipart(nullptr, f->mime_free);
    // POSTFIELDS keeps only the pointer, so this text is declared out here to last through the
    // transfer.
    const std::string campos = formulario ? CodificaFormulario(pedido.campos) : std::string();
    if (metodo != "GET" && !pedido.partes.empty()) {
        multipart.reset(f->mime_init(c));
        for (const ParteFormulario& p : pedido.partes) {
            curl_mimepart* parte = f->mime_addpart(multipart.get());
            // The explicit size lets the content hold zero bytes.
            f->mime_data(parte, p.conteudo.data(), p.conteudo.size());
            if (!p.tipoConteudo.empty()) f->mime_type(parte, p.tipoConteudo.c_str());
            if (p.nomeArquivo.empty() || !p.tipoConteudo.empty()) {
                f->mime_name(parte, p.nome.c_str());
                if (!p.nomeArquivo.empty()) f->mime_filename(parte, p.nomeArquivo.c_str());
            } else {
                // A file part without a type: libcurl would add one guessed from the file name, so the
                // part's disposition is written here and the part carries no Content-Type line.
                const std::string disposicao = "Content-Disposition: form-data; name=\"" + AspasDeFormulario(p.nome) +
                                               "\"; filename=\"" + AspasDeFormulario(p.nomeArquivo) + "\"";
                // The 1 hands the list over to the part, which frees it together with the
                // multipart body.
                f->mime_headers(parte, f->slist_append(nullptr, disposicao.c_str()), 1);
            }
        }
        f->easy_setopt(c, CURLOPT_MIMEPOST, multipart.get());
    } else if (formulario) {
        f->easy_setopt(c, CURLOPT_POSTFIELDS, campos.data());
        f->easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(campos.size()));
    } else if (metodo == "POST" || metodo == "PUT" || metodo == "PATCH" ||
               (!pedido.corpo.empty() && (metodo == "DELETE" || pedido.corpoNoGet))) {
        // A POST, PUT or PATCH without body still sends "Content-Length: 0".
        f->easy_setopt(c, CURLOPT_POSTFIELDS, pedido.corpo.data());
        f->easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(pedido.corpo.size()));
    }
    const bool getSimples = metodo == "GET" && !(pedido.corpoNoGet && !pedido.corpo.empty());
    // A body set through POSTFIELDS or MIMEPOST makes libcurl send a POST, and no body makes it
    // send a GET. The real verb is written over that for PUT, PATCH, DELETE and a GET with a body.
    if (metodo != "POST" && !getSimples) f->easy_setopt(c, CURLOPT_CUSTOMREQUEST, metodo.c_str());
    CURLcode rc = f->easy_perform(c);
    if (rc == CURLE_WRITE_ERROR && corpo.parado) {
        rc = CURLE_OK;  // stopped by the body's bound: the answer as read
        r.leituraInterrompida = true;
    }
    if (rc != CURLE_OK) {
        // A stop by the silence timer reaches this point as an aborted callback, so the flag is
        // looked at before the code is translated.
        r.erro = progresso.esgotado ? "Tempo esgotado aguardando a resposta (" +
                                          std::to_string(pedido.tempoLeituraSegundos) + " s)."
                                    : MotivoFalha(rc, erro[0] ? std::string(erro) : std::string(f->easy_strerror(rc)));
        // What had arrived is thrown away, so a caller cannot take half an answer for a whole one.
        r.corpo.clear();
        r.bytesDescartados = 0;
        r.cabecalhos.clear();
        r.textoStatus.clear();
        // Stays 0 when no connection was completed. A time-out after connecting leaves semConexao
        // false, because the server may already have received the request.
        curl_off_t conectado = 0;
        f->easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &conectado);
        r.semConexao = rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_RESOLVE_PROXY ||
                       rc == CURLE_COULDNT_CONNECT || rc == CURLE_SSL_CONNECT_ERROR ||
                       rc == CURLE_PEER_FAILED_VERIFICATION || rc == CURLE_URL_MALFORMAT ||
                       (rc == CURLE_OPERATION_TIMEDOUT && conectado == 0);
        return r;
    }
    // ok means that an HTTP answer was received, whatever its status: a 500 also sets it.
    r.ok = true;
    f->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    char* tipo = nullptr;
    // The text belongs to the handle and goes away with it, so it is copied here.
    if (f->easy_getinfo(c, CURLINFO_CONTENT_TYPE, &tipo) == CURLE_OK && tipo) r.tipoConteudo = tipo;
    char* final = nullptr;
    if (f->easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &final) == CURLE_OK && final) r.urlFinal = final;
    if (proximo && r.status >= 300 && r.status < 400) {
        char* destino = nullptr;
        // libcurl gives the target as an absolute address even when Location is relative, which
        // MesmaOrigem needs.
        if (f->easy_getinfo(c, CURLINFO_REDIRECT_URL, &destino) == CURLE_OK && destino) *proximo = destino;
    }
    if (pedido.cookies) {
        curl_slist* lidos = nullptr;
        if (f->easy_getinfo(c, CURLINFO_COOKIELIST, &lidos) == CURLE_OK && lidos) {
            std::vector<std::string> linhas;
            for (curl_slist* i = lidos; i; i = i->next) linhas.emplace_back(i->data);
            // This list, unlike the texts above, belongs to the caller. Its lines are copied
            // before it is freed.
            f->slist_free_all(lidos);
            // The cookies are stored before returning, so the next hop of a redirect already sends
            // them.
            pedido.cookies->RegistraLinhasCurl(linhas);
        }
    }
    return r;
}

}  // namespace qvor::http
