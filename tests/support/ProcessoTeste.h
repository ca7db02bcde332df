#pragma once
// A program started by a test or a benchmark (posix_spawn, this process's environment with some variables
// set), killed and reaped if the caller leaves it running, and the datagram socket on which such a program
// says its state (NOTIFY_SOCKET: "READY=1" once its main window is up).
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace qvor::test {

// A program started with posix_spawn; killed and reaped if the test leaves it running.
class Processo {
public:
    Processo(const std::vector<std::string>& argumentos, const std::vector<std::string>& ambienteExtra) {
        std::vector<std::string> ambiente;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            bool substituida = false;
            for (const auto& x : ambienteExtra) substituida = substituida || v.rfind(x.substr(0, x.find('=') + 1), 0) == 0;
            if (!substituida) ambiente.push_back(v);
        }
        ambiente.insert(ambiente.end(), ambienteExtra.begin(), ambienteExtra.end());
        std::vector<char*> argv, envp;
        for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const auto& a : ambiente) envp.push_back(const_cast<char*>(a.c_str()));
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    }
    ~Processo() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t Pid() const { return pid_; }
    // The wait status once the process ended within the limit; nullopt when it still runs.
    std::optional<int> Espera(std::chrono::milliseconds limite) {
        const auto fim = std::chrono::steady_clock::now() + limite;
        for (;;) {
            int estado = 0;
            if (waitpid(pid_, &estado, WNOHANG) == pid_) {
                pid_ = -1;
                return estado;
            }
            if (std::chrono::steady_clock::now() > fim) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    pid_t pid_ = -1;
};

// A datagram socket on which the program says "READY=1" once its main window is up.
class Aviso {
public:
    explicit Aviso(const std::filesystem::path& caminho) : caminho_(caminho.string()) {
        fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, caminho_.c_str(), sizeof a.sun_path - 1);
        unlink(caminho_.c_str());
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    ~Aviso() {
        close(fd_);
        unlink(caminho_.c_str());
    }
    bool Espera(const std::string& estado, int limiteMs) {
        pollfd p{fd_, POLLIN, 0};
        while (poll(&p, 1, limiteMs) == 1) {
            char buf[256] = {};
            if (recv(fd_, buf, sizeof buf - 1, 0) > 0 && std::string(buf).find(estado) != std::string::npos) return true;
        }
        return false;
    }
    const std::string& Caminho() const { return caminho_; }

private:
    std::string caminho_;
    int fd_ = -1;
};

// The program `exe` beside an installation's QVOR.INI in `raiz` (a hard link, or a copy where links are
// refused), with a lock folder of its own, raiz/travas: answers the program's path there.
inline std::filesystem::path ProgramaNaInstalacao(const std::filesystem::path& raiz, const std::filesystem::path& exe) {
    const std::filesystem::path destino = raiz / exe.filename();
    std::error_code ec;
    std::filesystem::create_hard_link(exe, destino, ec);
    if (ec) std::filesystem::copy_file(exe, destino, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_directories(raiz / "travas");
    return destino;
}

}  // namespace qvor::test
