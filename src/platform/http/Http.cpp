#include "platform/http/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace qvor::http {
namespace {

std::once_flag g_inicio;

size_t Escreve(char* dados, size_t tamanho, size_t n, void* destino) {
    static_cast<std::string*>(destino)->append(dados, tamanho * n);
    return tamanho * n;
}

std::string Minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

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
    if (!EnderecoWeb(pedido.url)) {
        r.erro = "Endereço não permitido (somente http e https): " + pedido.url;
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
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> cabecalhos(lista, &curl_slist_free_all);

    char erro[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, pedido.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, pedido.seguirRedirecionamentos ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, pedido.tempoLimiteSegundos);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Escreve);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.corpo);
    if (lista) curl_easy_setopt(c, CURLOPT_HTTPHEADER, lista);
    if (post) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, pedido.corpo.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(pedido.corpo.size()));
    }
    CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        r.erro = erro[0] ? std::string(erro) : std::string(curl_easy_strerror(rc));
        r.corpo.clear();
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
