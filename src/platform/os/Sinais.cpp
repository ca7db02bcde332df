/*
 * Turns a closing signal into state a program can poll and a byte it can wait for. The handler
 * stores the first signal's number in g_sinal and writes it to a non-blocking pipe, which
 * LeSinalEncerramento drains. g_sinal never returns to 0; g_pedido records a closing that came
 * from the program itself and leaves the exit status alone.
 */
#include "platform/os/Sinais.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace qvor::os {
namespace {

constexpr int kSinais[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> g_sinal{0};
std::atomic<bool> g_pedido{false};
int g_pipe[2] = {-1, -1};

void Manipulador(int sinal) {
    int esperado = 0;
    // g_sinal stays set, so a second signal, even the same one, fails the exchange and exits; for
    // SIGINT (2) the status is 130.
    if (!g_sinal.compare_exchange_strong(esperado, sinal)) _exit(CodigoSaidaSinal(sinal));  // the second one
    // The interrupted code may be about to read errno, which write can change.
    const int erro = errno;
    const unsigned char byte = static_cast<unsigned char>(sinal);
    if (g_pipe[1] >= 0) {
        const ssize_t escrito = write(g_pipe[1], &byte, 1);
        (void)escrito;  // a full pipe already holds a pending signal
    }
    errno = erro;
}

bool CriaPipe() {
    if (g_pipe[0] >= 0) return true;
    int p[2];
    if (pipe(p) != 0) return false;
    for (int fd : p) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
    }
    g_pipe[0] = p[0];
    g_pipe[1] = p[1];
    return true;
}

}  // namespace

void InstalaSinaisEncerramento() {
    CriaPipe();
    struct sigaction sa {};
    sa.sa_handler = Manipulador;
    sigemptyset(&sa.sa_mask);
    // The other two signals wait while the handler runs on a thread.
    for (int s : kSinais) sigaddset(&sa.sa_mask, s);
    sa.sa_flags = SA_RESTART;
    for (int s : kSinais) sigaction(s, &sa, nullptr);
    // the signals may have been blocked by whoever started this process or thread
    sigset_t conjunto;
    sigemptyset(&conjunto);
    for (int s : kSinais) sigaddset(&conjunto, s);
    pthread_sigmask(SIG_UNBLOCK, &conjunto, nullptr);
}

int DescritorSinaisEncerramento() { return g_pipe[0]; }

int LeSinalEncerramento() {
    if (g_pipe[0] < 0) return 0;
    unsigned char byte = 0;
    for (;;) {
        const ssize_t lido = read(g_pipe[0], &byte, 1);
        if (lido == 1) return byte;
        if (lido < 0 && errno == EINTR) continue;
        // An empty pipe gives EAGAIN instead of blocking, hence 0.
        return 0;
    }
}

bool EncerramentoPedido() { return g_sinal.load() != 0 || g_pedido.load(); }
void PedeEncerramento() { g_pedido.store(true); }
int SinalEncerramento() { return g_sinal.load(); }

int CodigoSaidaSinal(int sinal) { return sinal > 0 ? 128 + sinal : 0; }

const char* NomeSinal(int sinal) {
    switch (sinal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "sinal";
    }
}

}  // namespace qvor::os
