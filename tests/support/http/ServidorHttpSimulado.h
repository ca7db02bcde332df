#pragma once
// A stand-in HTTP server for tests: in process, on 127.0.0.1 only, on a free port. Answers are
// scripted per (method, path): status, headers, body, a delay before answering (time-outs) or a
// connection closed in the middle of the answer. Every request is recorded (method, path, raw query,
// headers, body and multipart parts). Routes are matched on the path without its query. An unscripted
// request gets 404 with an empty body. Methods: GET, POST, PUT, PATCH, DELETE.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace qvor::test {

struct RespostaSimulada {
    int status = 200;
    std::string corpo;
    std::string tipoConteudo = "application/json";
    std::vector<std::pair<std::string, std::string>> cabecalhos;
    int atrasoMs = 0;           // waits before answering
    bool cortarNoMeio = false;  // sends half of the body, then closes the connection
    // The Content-Length announced, when shorter than the body: the whole body is written, and a client reads
    // only that many bytes of it (0: the body's own length).
    std::size_t comprimentoAnunciado = 0;
};

// An answer of the given status and body.
inline RespostaSimulada Responde(int status, std::string corpo, std::string tipo = "application/json") {
    RespostaSimulada r;
    r.status = status;
    r.corpo = std::move(corpo);
    r.tipoConteudo = std::move(tipo);
    return r;
}

struct ParteRecebida {
    std::string nome, conteudo, tipoConteudo, nomeArquivo;
};

struct PedidoRecebido {
    std::string metodo, caminho, corpo;
    std::string consulta;  // the query as sent, without "?" ("" when none); names and values still encoded
    std::multimap<std::string, std::string> cabecalhos;  // names in lower case
    std::vector<ParteRecebida> partes;
    // The first value of a header (name without regard to case); "" when absent.
    std::string Cabecalho(const std::string& nome) const;
    bool TemCabecalho(const std::string& nome) const;
    const ParteRecebida* Parte(const std::string& nome) const;
};

// A path or query piece as it was sent, with its "%XX" escapes decoded ("+" stays).
std::string Decodifica(const std::string& s);

class ServidorHttpSimulado {
public:
    ServidorHttpSimulado();
    ~ServidorHttpSimulado();
    ServidorHttpSimulado(const ServidorHttpSimulado&) = delete;
    ServidorHttpSimulado& operator=(const ServidorHttpSimulado&) = delete;

    // "http://127.0.0.1:<port>" (no trailing slash).
    std::string Base() const;
    // Answers for (method, path); a queue: each request takes the next, the last one stays.
    void Roteiro(const std::string& metodo, const std::string& caminho, RespostaSimulada resposta);
    void Roteiro(const std::string& metodo, const std::string& caminho, std::vector<RespostaSimulada> respostas);
    // Called with every request before it is answered (from the server's thread), e.g. to check its body.
    void Verificador(std::function<void(const PedidoRecebido&)> verificador);
    std::vector<PedidoRecebido> Pedidos() const;
    void LimpaPedidos();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qvor::test
