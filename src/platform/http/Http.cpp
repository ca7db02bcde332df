#include "platform/http/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <mutex>

namespace qvor::http {
namespace {

std::once_flag g_inicio;

// The body, kept up to the limit; what comes after it is counted and dropped.
struct Corpo {
    std::string* texto;
    std::size_t limite;
    std::size_t* descartados;
};

size_t Escreve(char* dados, size_t tamanho, size_t n, void* destino) {
    auto* c = static_cast<Corpo*>(destino);
    const size_t total = tamanho * n;
    const size_t cabe = c->texto->size() < c->limite ? std::min(total, c->limite - c->texto->size()) : 0;
    c->texto->append(dados, cabe);
    *c->descartados += total - cabe;
    return total;
}

// A header line's name and value may hold no line break: it would start a header (or a body) of its own.
bool CabecalhoValido(const std::string& s) {
    return std::none_of(s.begin(), s.end(), [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; });
}

// Read time-out: the exchange ends when no byte went either way for the given time.
struct Progresso {
    std::chrono::steady_clock::time_point ultimo = std::chrono::steady_clock::now();
    curl_off_t recebidos = 0, enviados = 0;
    long limiteSegundos = 0;
    bool esgotado = false;
};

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
        const size_t barra = url.find('/', esquema == std::string::npos ? 0 : esquema + 3);
        return barra == std::string::npos ? url.size() : barra;
    }();
    const size_t fimCaminho = std::min(url.find('?', inicioCaminho), url.size());
    std::string r = url.substr(0, inicioCaminho);
    size_t i = inicioCaminho;
    while (i < fimCaminho) {
        size_t fim = url.find('/', i + 1);
        if (fim == std::string::npos || fim > fimCaminho) fim = fimCaminho;
        std::string pedaco = url.substr(i, fim - i);  // "/segment"
        if (pedaco.size() > 2 && pedaco[1] == ':') {
            const std::string nome = pedaco.substr(2);
            for (const auto& [n, v] : segmentos)
                if (n == nome) {
                    char* esc = curl_easy_escape(nullptr, v.data(), static_cast<int>(v.size()));
                    pedaco = "/" + std::string(esc ? esc : "");
                    curl_free(esc);
                    break;
                }
        }
        r += pedaco;
        i = fim;
    }
    r += url.substr(fimCaminho);
    return r;
}

bool EnderecoWeb(const std::string& url) {
    std::string u = Minusculas(url.substr(0, 8));
    return u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0;
}

ClienteHttp::ClienteHttp() { std::call_once(g_inicio, [] { curl_global_init(CURL_GLOBAL_DEFAULT); }); }
ClienteHttp::~ClienteHttp() = default;

Resposta ClienteHttp::Get(const Pedido& pedido) { return Executa(pedido, false); }
Resposta ClienteHttp::Post(const Pedido& pedido) { return Executa(pedido, true); }

Resposta ClienteHttp::Executa(const Pedido& pedido, bool post) {
    Resposta r;
    const std::string url = PreencheSegmentos(pedido.url, pedido.segmentos);
    if (!EnderecoWeb(url)) {
        r.erro = "Endereço não permitido (somente http e https): " + url;
        return r;
    }
    for (const auto& [nome, valor] : pedido.cabecalhos)
        if (nome.empty() || !CabecalhoValido(nome) || !CabecalhoValido(valor)) {
            r.erro = "Cabeçalho HTTP inválido: \"" + (CabecalhoValido(nome) ? nome : std::string("?")) +
                     "\" tem quebra de linha ou caractere de controle; o pedido não foi enviado.";
            return r;
        }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        r.erro = "Não foi possível iniciar a conexão HTTP.";
        return r;
    }
    CURL* c = curl.get();
    curl_slist* lista = nullptr;
    for (const auto& [nome, valor] : pedido.cabecalhos) lista = curl_slist_append(lista, (nome + ": " + valor).c_str());
    lista = curl_slist_append(lista, "Expect:");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> cabecalhos(lista, &curl_slist_free_all);

    char erro[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (pedido.tempoConexaoSegundos > 0) curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, pedido.tempoConexaoSegundos);
    Progresso progresso;
    if (pedido.tempoLeituraSegundos > 0) {
        progresso.limiteSegundos = pedido.tempoLeituraSegundos;
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &AcompanhaProgresso);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progresso);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }
    if (!pedido.usuarioBasic.empty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, pedido.usuarioBasic.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, pedido.senhaBasic.c_str());
    }
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, pedido.seguirRedirecionamentos ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, pedido.tempoLimiteSegundos);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Escreve);
    Corpo corpo{&r.corpo, pedido.limiteCorpoBytes, &r.bytesDescartados};
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &corpo);
    if (lista) curl_easy_setopt(c, CURLOPT_HTTPHEADER, lista);
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> formulario(nullptr, &curl_mime_free);
    if (post && !pedido.partes.empty()) {
        formulario.reset(curl_mime_init(c));
        for (const ParteFormulario& p : pedido.partes) {
            curl_mimepart* parte = curl_mime_addpart(formulario.get());
            curl_mime_name(parte, p.nome.c_str());
            curl_mime_data(parte, p.conteudo.data(), p.conteudo.size());
            if (!p.tipoConteudo.empty()) curl_mime_type(parte, p.tipoConteudo.c_str());
            if (!p.nomeArquivo.empty()) curl_mime_filename(parte, p.nomeArquivo.c_str());
        }
        curl_easy_setopt(c, CURLOPT_MIMEPOST, formulario.get());
    } else if (post || (pedido.corpoNoGet && !pedido.corpo.empty())) {
        // A POST without body still sends "Content-Length: 0".
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, pedido.corpo.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(pedido.corpo.size()));
        if (!post) curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "GET");
    }
    CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        r.erro = progresso.esgotado ? "Tempo esgotado aguardando a resposta (" +
                                          std::to_string(pedido.tempoLeituraSegundos) + " s)."
                 : erro[0]           ? std::string(erro)
                                     : std::string(curl_easy_strerror(rc));
        r.corpo.clear();
        r.bytesDescartados = 0;
        return r;
    }
    r.ok = true;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    char* tipo = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &tipo) == CURLE_OK && tipo) r.tipoConteudo = tipo;
    char* final = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &final) == CURLE_OK && final) r.urlFinal = final;
    return r;
}

}  // namespace qvor::http
