/*
 * Runs an HTTP server on a free loopback port in a thread of its own and answers from scripts that
 * the test registers by method and exact path. Each request that reaches the handler is copied
 * into a record, shown to an optional verifier, and then matched with the next scripted answer.
 * The test thread and the server's threads share scripts, record and verifier under one mutex, so
 * a test may change them while the server runs. Answers can also be late, cut off or announced
 * with a false length.
 */
#include "support/http/ServidorHttpSimulado.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace qvor::test {
namespace {

std::string Minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// Decodes percent escapes only; a plus sign stays a plus sign. "%2Fa" gives "/a", a "%" without
// two characters after it is copied as it is, and two characters that do not start a hexadecimal
// number make std::stoi throw.
std::string Decodifica(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            r += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            r += s[i];
        }
    }
    return r;
}

// An absent header and an empty one both give an empty text; TemCabecalho tells them apart. Case
// does not matter, because Atende stores the names in lower case.
std::string PedidoRecebido::Cabecalho(const std::string& nome) const {
    const auto it = cabecalhos.find(Minusculas(nome));
    return it == cabecalhos.end() ? std::string() : it->second;
}

bool PedidoRecebido::TemCabecalho(const std::string& nome) const { return cabecalhos.count(Minusculas(nome)) > 0; }

// The pointer leads into this request's own `partes`, so the request must outlive it; with
// Pedidos(), keep the returned vector.
const ParteRecebida* PedidoRecebido::Parte(const std::string& nome) const {
    for (const auto& p : partes)
        if (p.nome == nome) return &p;
    return nullptr;
}

struct ServidorHttpSimulado::Impl {
    httplib::Server servidor;
    std::thread linha;
    int porta = 0;
    // Guards roteiros, pedidos and verificador.
    mutable std::mutex trava;
    std::map<std::pair<std::string, std::string>, std::vector<RespostaSimulada>> roteiros;
    std::vector<PedidoRecebido> pedidos;
    std::function<void(const PedidoRecebido&)> verificador;

    void Atende(const httplib::Request& req, httplib::Response& res) {
        PedidoRecebido p;
        p.metodo = req.method;
        p.caminho = req.path;
        p.corpo = req.body;
        // The query is kept raw, with its escapes, as it came in the request target.
        if (const auto q = req.target.find('?'); q != std::string::npos) p.consulta = req.target.substr(q + 1);
        for (const auto& [n, v] : req.headers) p.cabecalhos.emplace(Minusculas(n), v);
        for (const auto& [n, f] : req.files) p.partes.push_back({f.name, f.content, f.content_type, f.filename});
        RespostaSimulada r;
        // This 404 with an empty body is the answer to any request without a script.
        r.status = 404;
        r.tipoConteudo = "text/plain";
        bool achou = false;
        {
            std::lock_guard<std::mutex> g(trava);
            // Runs while the lock is held, so a verifier must not call Pedidos, Roteiro or other
            // methods that take the same mutex: it would block for ever.
            if (verificador) verificador(p);
            pedidos.push_back(std::move(p));
            auto it = roteiros.find({req.method, req.path});
            if (it != roteiros.end() && !it->second.empty()) {
                r = it->second.front();
                // The last answer is never removed. A script of 404, 404, 200 gives 404 twice and
                // then 200 to every later request.
                if (it->second.size() > 1) it->second.erase(it->second.begin());
                achou = true;
            }
        }
        (void)achou;
        // The wait comes after the lock is released, so a slow answer does not hold up other
        // requests or the test.
        if (r.atrasoMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(r.atrasoMs));
        res.status = r.status;
        for (const auto& [n, v] : r.cabecalhos) res.set_header(n, v);
        if (r.cortarNoMeio) {
            // The provider runs after this function has returned, so the lambda needs its own copy
            // of the body. An empty body is replaced by 64 characters, of which 32 are sent, so
            // that there is something to cut.
            const std::string corpo = r.corpo.empty() ? std::string(64, 'x') : r.corpo;
            res.set_content_provider(corpo.size(), r.tipoConteudo,
                                     [corpo](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == 0) {
                                             sink.write(corpo.data(), corpo.size() / 2);
                                             return true;
                                         }
                                         return false;  // closes the connection mid-answer
                                     });
        } else if (r.comprimentoAnunciado > 0 && r.comprimentoAnunciado < r.corpo.size()) {
            // With a body of 25 bytes and an announced length of 10, the header says 10 while the
            // sink is handed all 25.
            const std::string corpo = r.corpo;
            res.set_content_provider(r.comprimentoAnunciado, r.tipoConteudo, [corpo](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0) sink.write(corpo.data(), corpo.size());
                return true;
            });
        } else {
            res.set_content(r.corpo, r.tipoConteudo);
        }
    }
};

ServidorHttpSimulado::ServidorHttpSimulado() : impl_(std::make_unique<Impl>()) {
    auto h = [this](const httplib::Request& req, httplib::Response& res) { impl_->Atende(req, res); };
    impl_->servidor.Get(".*", h);
    impl_->servidor.Post(".*", h);
    impl_->servidor.Put(".*", h);
    impl_->servidor.Patch(".*", h);
    impl_->servidor.Delete(".*", h);
    // Binding happens before the thread starts, so the port is known and a failure can throw while
    // there is no thread to join.
    impl_->porta = impl_->servidor.bind_to_any_port("127.0.0.1");
    if (impl_->porta <= 0) throw std::runtime_error("stand-in server: no port on 127.0.0.1");
    impl_->linha = std::thread([this] { impl_->servidor.listen_after_bind(); });
    // A stop that comes before the listening loop has begun would be lost and the destructor would wait
    // for ever: the server is ready only once it listens.
    while (!impl_->servidor.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServidorHttpSimulado::~ServidorHttpSimulado() {
    // stop() ends the listening loop; without it join() would not return, and destroying a
    // joinable thread would end the process.
    impl_->servidor.stop();
    if (impl_->linha.joinable()) impl_->linha.join();
}

std::string ServidorHttpSimulado::Base() const { return "http://127.0.0.1:" + std::to_string(impl_->porta); }

void ServidorHttpSimulado::Roteiro(const std::string& metodo, const std::string& caminho, RespostaSimulada resposta) {
    Roteiro(metodo, caminho, std::vector<RespostaSimulada>{std::move(resposta)});
}

void ServidorHttpSimulado::Roteiro(const std::string& metodo, const std::string& caminho,
                                   std::vector<RespostaSimulada> respostas) {
    std::lock_guard<std::mutex> g(impl_->trava);
    // Replaces the whole queue of this route, including answers not yet given; an empty vector
    // brings back the 404.
    impl_->roteiros[{metodo, caminho}] = std::move(respostas);
}

void ServidorHttpSimulado::Verificador(std::function<void(const PedidoRecebido&)> verificador) {
    std::lock_guard<std::mutex> g(impl_->trava);
    // An empty function switches the check off.
    impl_->verificador = std::move(verificador);
}

std::vector<PedidoRecebido> ServidorHttpSimulado::Pedidos() const {
    // A request is recorded before its answer goes out, so a client that has its answer will find
    // the request in this copy.
    std::lock_guard<std::mutex> g(impl_->trava);
    return impl_->pedidos;
}

void ServidorHttpSimulado::LimpaPedidos() {
    std::lock_guard<std::mutex> g(impl_->trava);
    // Scripts stay as far advanced as they were; only the record is emptied.
    impl_->pedidos.clear();
}

}  // namespace qvor::test
