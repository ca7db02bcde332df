/*
 * Builds connection parameters for a Firebird test server from a key=value file, and runs private
 * servers through an external bash script. The file's values end up in a TestServer, which joins
 * host, port and database path into the connection target. A ServidorPrivado owns a temporary
 * folder through which it and the script exchange servidor.conf and servidor.pid. Its constructor
 * must run the script's start before it reads the configuration.
 */
#include "support/TestServer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "support/TestInstallation.h"

#ifndef QVOR_SUPPORT_SERVER_SCRIPT
#error "QVOR_SUPPORT_SERVER_SCRIPT must name scripts/servidor-teste.sh"
#endif

namespace qvor::test {

namespace fs = std::filesystem;

// Splits each line at its first "=", so a value may itself hold "=". Nothing is trimmed, lines
// without "=" and unknown keys are skipped, and a repeated key keeps its last value.
std::optional<ConfigServidorTeste> LeConfigServidor(const fs::path& arquivo) {
    std::ifstream in(arquivo);
    if (!in) return std::nullopt;
    ConfigServidorTeste c;
    std::string linha;
    while (std::getline(in, linha)) {
        const auto igual = linha.find('=');
        if (igual == std::string::npos) continue;
        const std::string chave = linha.substr(0, igual), valor = linha.substr(igual + 1);
        if (chave == "host") c.host = valor;
        else if (chave == "porta") c.porta = valor;
        else if (chave == "usuario") c.usuario = valor;
        else if (chave == "senha") c.senha = valor;
        else if (chave == "administrador") c.administrador = valor;
        else if (chave == "senha_administrador") c.senhaAdministrador = valor;
        else if (chave == "pasta") c.pasta = valor;
    }
    if (c.porta.empty()) return std::nullopt;
    return c;
}

std::optional<ConfigServidorTeste> ServidorTesteConfigurado() {
    const char* conf = std::getenv("QVOR_TEST_SERVER_CONF");
    // A variable set to the empty text counts as not set.
    if (!conf || !*conf) return std::nullopt;
    return LeConfigServidor(conf);
}

db::ConnectionParams TestServer::Params(const fs::path& banco) const {
    db::ConnectionParams p;
    p.database = Alvo(banco);
    p.user = cfg_.usuario;
    p.password = cfg_.senha;
    return p;
}

db::ConnectionParams TestServer::ParamsAdministrador(const fs::path& banco) const {
    db::ConnectionParams p = Params(banco);
    p.user = cfg_.administrador;
    p.password = cfg_.senhaAdministrador;
    return p;
}

namespace {

// Runs the server script without a shell (the folder is ours, but no text is ever interpreted).
void RodaScript(const std::vector<std::string>& argumentos) {
    std::vector<std::string> textos = {"bash", QVOR_SUPPORT_SERVER_SCRIPT};
    textos.insert(textos.end(), argumentos.begin(), argumentos.end());
    // argv points into the strings of textos, so textos must not change or go out of scope before
    // execv.
    std::vector<char*> argv;
    for (auto& t : textos) argv.push_back(t.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (pid == 0) {
        execv("/bin/bash", argv.data());
        // Reached only when execv fails. _exit ends the child without running the exit handlers
        // and buffer flushes inherited from the test process.
        _exit(127);
    }
    int estado = 0;
    while (waitpid(pid, &estado, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        throw std::runtime_error("o script do servidor de teste falhou: " + argumentos.front());
}

}  // namespace

ServidorPrivado::ServidorPrivado() : pasta_(MakeTempFolder("qvor-servidor-")) {
    RodaScript({"start", pasta_.string()});
    auto cfg = LeConfigServidor(pasta_ / "servidor.conf");
    if (!cfg) throw std::runtime_error("servidor privado sem configuração");
    porta_ = cfg->porta;
    servidor_.emplace(*cfg);
}

ServidorPrivado::~ServidorPrivado() {
    // The server stops before its folder is removed; a failing script must not let an exception
    // leave the destructor.
    try {
        RodaScript({"stop", pasta_.string()});
    } catch (...) {
    }
    std::error_code ec;
    fs::remove_all(pasta_, ec);
}

void ServidorPrivado::Parar() {
    std::ifstream in(pasta_ / "servidor.pid");
    pid_t pid = 0;
    in >> pid;
    // A missing or unreadable pid file leaves 0 here, and kill with 0 would signal the test's own
    // process group.
    if (pid > 0) {
        kill(pid, SIGTERM);
        // Signal 0 only asks whether the process exists: 200 waits of 10 ms give the two seconds.
        for (int i = 0; i < 200 && kill(pid, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // a server still finishing its work after two seconds is killed: it is gone when this returns
        if (kill(pid, 0) == 0) {
            kill(pid, SIGKILL);
            for (int i = 0; i < 500 && kill(pid, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

void ServidorPrivado::Iniciar() {
    // The same users and passwords: only the process starts again.
    RodaScript({"restart", pasta_.string()});
}

}  // namespace qvor::test
