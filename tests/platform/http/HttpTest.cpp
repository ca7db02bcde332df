#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/http/Http.h"

using namespace qvor::http;

namespace {

// A one-request server on a free local port; answers with the text that `resposta` builds from the request.
class ServidorLocal {
public:
    explicit ServidorLocal(std::function<std::string(const std::string&)> resposta) : resposta_(std::move(resposta)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        porta_ = ntohs(a.sin_port);
        listen(fd_, 1);
        th_ = std::thread([this] {
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string pedido;
            char buf[4096];
            while (true) {
                ssize_t k = recv(c, buf, sizeof buf, 0);
                if (k <= 0) break;
                pedido.append(buf, static_cast<size_t>(k));
                auto fim = pedido.find("\r\n\r\n");
                if (fim != std::string::npos) {
                    auto cl = pedido.find("Content-Length: ");
                    size_t tam = cl == std::string::npos ? 0 : std::stoul(pedido.substr(cl + 16));
                    if (pedido.size() >= fim + 4 + tam) break;
                }
            }
            pedido_ = pedido;
            std::string r = resposta_(pedido);
            send(c, r.data(), r.size(), 0);
            close(c);
        });
    }
    ~ServidorLocal() {
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        if (th_.joinable()) th_.join();
    }
    std::string Url(const std::string& caminho) const { return "http://127.0.0.1:" + std::to_string(porta_) + caminho; }
    const std::string& PedidoRecebido() const { return pedido_; }

private:
    std::function<std::string(const std::string&)> resposta_;
    int fd_ = -1;
    int porta_ = 0;
    std::thread th_;
    std::string pedido_;
};

Pedido P(std::string url) {
    Pedido p;
    p.url = std::move(url);
    return p;
}

std::string Ok(const std::string& corpo) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(corpo.size()) +
           "\r\nConnection: close\r\n\r\n" + corpo;
}

TEST(Http, GetDevolveCorpoStatusETipo) {
    ServidorLocal s([](const std::string&) { return Ok("<p>Ajuda</p>"); });
    ClienteHttp c;
    Pedido p = P(s.Url("/ajuda"));
    p.cabecalhos = {{"X-Teste", "1"}};
    Resposta r = c.Get(p);
    ASSERT_TRUE(r.ok) << r.erro;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.corpo, "<p>Ajuda</p>");
    EXPECT_EQ(r.tipoConteudo, "text/html; charset=utf-8");
    EXPECT_NE(s.PedidoRecebido().find("X-Teste: 1"), std::string::npos);
}

TEST(Http, PostEnviaOCorpo) {
    ServidorLocal s([](const std::string& p) { return Ok(p.substr(p.find("\r\n\r\n") + 4)); });
    ClienteHttp c;
    Pedido p = P(s.Url("/x"));
    p.corpo = "{\"a\":1}";
    Resposta r = c.Post(p);
    ASSERT_TRUE(r.ok) << r.erro;
    EXPECT_EQ(r.corpo, "{\"a\":1}");
    EXPECT_EQ(s.PedidoRecebido().rfind("POST /x ", 0), 0u);
}

TEST(Http, SomenteHttpEHttps) {
    ClienteHttp c;
    for (const char* u : {"file:///etc/hostname", "ftp://127.0.0.1/", "javascript:alert(1)", ""}) {
        Resposta r = c.Get(P(u));
        EXPECT_FALSE(r.ok) << u;
        EXPECT_FALSE(r.erro.empty());
    }
    EXPECT_TRUE(EnderecoWeb("HTTPS://exemplo"));
    EXPECT_FALSE(EnderecoWeb("mailto:x@y"));
}

TEST(Http, RedirecionamentoParaArquivoRecusado) {
    ServidorLocal s([](const std::string&) {
        return std::string("HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n");
    });
    ClienteHttp c;
    Resposta r = c.Get(P(s.Url("/")));
    EXPECT_FALSE(r.ok);
}

TEST(Http, ErroDeConexaoRelatado) {
    ClienteHttp c;
    Pedido p = P("http://127.0.0.1:1/");
    p.tempoLimiteSegundos = 5;
    Resposta r = c.Get(p);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erro.empty());
}

// A local server that answers its one request with `inicio` and then, while `chunks`, sends chunks of a
// kilobyte until the client goes away.
class ServidorSemFim {
public:
    ServidorSemFim(std::string inicio, bool chunks) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        porta_ = ntohs(a.sin_port);
        listen(fd_, 1);
        th_ = std::thread([this, inicio = std::move(inicio), chunks] {
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[4096];
            recv(c, buf, sizeof buf, 0);
            bool vivo = send(c, inicio.data(), inicio.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(inicio.size());
            const std::string pedaco = "400\r\n" + std::string(1024, 'x') + "\r\n";
            for (int i = 0; vivo && chunks && i < 10 * 1024 * 1024; ++i)
                vivo = send(c, pedaco.data(), pedaco.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(pedaco.size());
            close(c);
        });
    }
    ~ServidorSemFim() {
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        if (th_.joinable()) th_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(porta_) + "/"; }

private:
    int fd_ = -1;
    int porta_ = 0;
    std::thread th_;
};

// An answer past what the client takes: a header of a megabyte is told in Portuguese (not libcurl's "Out of
// memory"); a chunked body that never ends is read to the body's bound and stopped there, long before the
// time-out, with its kept part and status.
TEST(Http, RespostasAlemDoQueOClienteToma) {
    ClienteHttp c;
    {
        ServidorSemFim s("HTTP/1.1 200 OK\r\nX-Grande: " + std::string(1 << 20, 'a') + "\r\nContent-Length: 2\r\n\r\nok", false);
        Pedido p = P(s.Url());
        p.tempoLimiteSegundos = 20;
        const Resposta r = c.Get(p);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.erro.rfind("a resposta do servidor não pôde ser lida: um cabeçalho dela passa do tamanho aceito", 0), 0u) << r.erro;
    }
    {
        ServidorSemFim s("HTTP/1.1 500 Erro\r\nTransfer-Encoding: chunked\r\n\r\n", true);
        Pedido p = P(s.Url());
        p.tempoLimiteSegundos = 20;
        p.limiteCorpoBytes = 64 * 1024;
        const auto inicio = std::chrono::steady_clock::now();
        const Resposta r = c.Get(p);
        const auto segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        ASSERT_TRUE(r.ok) << r.erro;
        EXPECT_EQ(r.status, 500);
        EXPECT_TRUE(r.leituraInterrompida);
        EXPECT_EQ(r.corpo, std::string(64 * 1024, 'x'));
        EXPECT_GE(r.bytesDescartados, (std::size_t(15) << 20) - 64 * 1024);
        EXPECT_LT(segundos, 10.0);
    }
}

// The HTTP library stays out of a process until it sends its first request; the request then works as
// before. In a fresh process of this executable, so that no earlier test has loaded it.
TEST(Http, BibliotecaCarregadaSoNoPrimeiroPedido) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto carregada = [] {
        void* h = dlopen(kBibliotecaCurl, RTLD_NOW | RTLD_NOLOAD);
        if (h) dlclose(h);
        return h != nullptr;
    };
    EXPECT_EXIT(
        {
            if (carregada()) std::_Exit(1);
            ClienteHttp c;
            if (carregada()) std::_Exit(2);
            ServidorLocal s([](const std::string&) { return Ok("pronto"); });
            Resposta r = c.Get(P(s.Url("/")));
            if (!r.ok || r.corpo != "pronto") std::_Exit(3);
            std::_Exit(carregada() ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
