// The program's cold start on the demo installation against a bare Qt window with one embedded attach.
//
// Ours: the program itself (beside the demo installation's QVOR.INI, offscreen, the demo user), from its
// launch to the "READY=1" it says on NOTIFY_SOCKET once its main window is shown; then it is stopped by
// SIGTERM. Bare: this executable started again as a bare window: the same Qt start, one attach of the same
// fiscal-year database through the Firebird object API of the same client library, a window shown
// maximized and the same "READY=1". Both are timed from the launch, alternately in the same run; the counters
// give the medians (launch_s, bare_s) and their ratio. QVOR_BENCH_ARRANQUES: the launches of each (5).
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <firebird/Interface.h>

#include "demo/DadosDemo.h"
#include "platform/db/Connection.h"
#include "platform/os/AvisoServico.h"
#include "support/TestInstallation.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace qvor;

namespace {

constexpr const char* kJanelaNua = "--janela-nua";

// The bare side's child: Qt, one attach of `banco`, a maximized window, "READY=1"; ends on SIGTERM.
int JanelaNua(int argc, char** argv, const char* banco) {
    QApplication app(argc, argv);
    void* h = dlopen(db::kDefaultClientLibrary, RTLD_NOW | RTLD_GLOBAL);
    if (!h) return 3;
    using GetMaster = Firebird::IMaster* (*)();
    auto* master = reinterpret_cast<GetMaster>(dlsym(h, "fb_get_master_interface"))();
    Firebird::IStatus* raw = master->getStatus();
    Firebird::CheckStatusWrapper st(raw);
    Firebird::IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
    Firebird::IAttachment* att = master->getDispatcher()->attachDatabase(&st, banco, dpb->getBufferLength(&st),
                                                                         dpb->getBuffer(&st));
    dpb->dispose();
    if (st.getState() & Firebird::IStatus::STATE_ERRORS) return 4;
    QWidget janela;
    janela.setWindowTitle("QVOR");
    janela.showMaximized();
    QTimer::singleShot(0, &janela, [] { os::AvisaGerenciadorServico("READY=1"); });
    const int r = QApplication::exec();
    att->detach(&st);
    raw->dispose();
    return r;
}

// A datagram socket on which a started program says "READY=1".
class Aviso {
public:
    explicit Aviso(const fs::path& caminho) : caminho_(caminho.string()) {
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
    bool Espera(int limiteMs) {
        pollfd p{fd_, POLLIN, 0};
        while (poll(&p, 1, limiteMs) == 1) {
            char buf[256] = {};
            if (recv(fd_, buf, sizeof buf - 1, 0) > 0 && std::strstr(buf, "READY=1")) return true;
        }
        return false;
    }
    const std::string& Caminho() const { return caminho_; }

private:
    std::string caminho_;
    int fd_ = -1;
};

// Seconds from the launch of `argumentos` to its "READY=1" (negative when it did not come up in 3 minutes);
// the process is stopped by SIGTERM and reaped.
double Arranque(const std::vector<std::string>& argumentos, const std::vector<std::string>& ambienteExtra,
                Aviso& aviso) {
    std::vector<std::string> ambiente;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        bool trocada = false;
        for (const auto& x : ambienteExtra) trocada = trocada || v.rfind(x.substr(0, x.find('=') + 1), 0) == 0;
        if (!trocada) ambiente.push_back(v);
    }
    ambiente.insert(ambiente.end(), ambienteExtra.begin(), ambienteExtra.end());
    std::vector<char*> argv, envp;
    for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& a : ambiente) envp.push_back(const_cast<char*>(a.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    const auto t0 = Clock::now();
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    const bool pronto = aviso.Espera(180000);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    kill(pid, SIGTERM);
    int estado = 0;
    for (int k = 0; k < 500 && waitpid(pid, &estado, WNOHANG) != pid; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (kill(pid, 0) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &estado, 0);
    }
    return pronto ? s : -1;
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

std::string g_proprio;  // this executable

void BM_Arranque(benchmark::State& state) {
    auto o = demo::OpcoesDemo();
    o.scriptsDir = test::DefaultInstallationOptions().scriptsDir;
    test::TestInstallation inst(o);
    inst.CloseAll();
    // the program beside the installation's QVOR.INI, with a lock folder of its own
    const fs::path exe = inst.Root() / "murave";
    std::error_code ec;
    fs::create_hard_link(QVOR_MURAVE_EXE, exe, ec);
    if (ec) fs::copy_file(QVOR_MURAVE_EXE, exe, fs::copy_options::overwrite_existing);
    const fs::path travas = inst.Root() / "travas";
    fs::create_directories(travas);
    Aviso aviso(inst.Root() / "aviso.sock");
    const std::vector<std::string> ambiente{"QT_QPA_PLATFORM=offscreen", "NOTIFY_SOCKET=" + aviso.Caminho(),
                                            "FIREBIRD_LOCK=" + travas.string()};
    const char* n = std::getenv("QVOR_BENCH_ARRANQUES");
    const int vezes = n && *n ? std::max(1, std::atoi(n)) : 5;
    std::vector<double> nosso, bare;
    for (auto _ : state) {
        // one start of each first, not timed: the files in the page cache for both sides
        Arranque({exe.string(), "MURAVE", demo::kUsuarioDemo}, ambiente, aviso);
        Arranque({g_proprio, kJanelaNua, inst.FiscalPath().string()}, ambiente, aviso);
        for (int k = 0; k < vezes; ++k) {
            nosso.push_back(Arranque({exe.string(), "MURAVE", demo::kUsuarioDemo}, ambiente, aviso));
            bare.push_back(Arranque({g_proprio, kJanelaNua, inst.FiscalPath().string()}, ambiente, aviso));
        }
    }
    if (std::any_of(nosso.begin(), nosso.end(), [](double s) { return s < 0; }))
        state.SkipWithError("the program did not show its main window");
    if (std::any_of(bare.begin(), bare.end(), [](double s) { return s < 0; }))
        state.SkipWithError("the bare window did not come up");
    const double a = Mediana(nosso), b = Mediana(bare);
    state.counters["launches"] = vezes;
    state.counters["launch_s"] = a;
    state.counters["bare_s"] = b;
    state.counters["ratio"] = b > 0 ? a / b : 0;
}
BENCHMARK(BM_Arranque)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], kJanelaNua) == 0) return JanelaNua(argc, argv, argv[2]);
    g_proprio = fs::canonical("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
