// The program's cold start on the demo installation against a bare Qt window with one embedded attach.
//
// Ours: the program itself (beside the demo installation's QVOR.INI, offscreen, the demo user), from its
// launch to the "READY=1" it says on NOTIFY_SOCKET once its main window is shown; then it is stopped by
// SIGTERM. Bare: this executable started again as a bare window: the same Qt start, one attach of the same
// fiscal-year database through the Firebird object API of the same client library, a window shown
// maximized and the same "READY=1". Both are timed from the launch, alternately in the same run; the counters
// give the medians (launch_s, bare_s) and their ratio. QVOR_BENCH_ARRANQUES: the launches of each (21: a
// launch is tens of milliseconds, and the machine's moments move a median of a few by a tenth).
// QVOR_BENCH_PROGRAMA_ANTES: an earlier build of the program, started in turn with the two others from a
// folder of its own beside the same QVOR.INI (before_s, its median, and before_ratio).
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <signal.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <firebird/Interface.h>

#include "demo/DadosDemo.h"
#include "platform/db/Connection.h"
#include "platform/os/AvisoServico.h"
#include "support/ProcessoTeste.h"
#include "support/TestInstallation.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace qvor;

namespace {

constexpr const char* kJanelaNua = "--janela-nua";

// The bare side's child: Qt, one attach of `banco`, a maximized window, "READY=1"; SIGTERM ends it.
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
    // the client's handler of its own keeps the window up after SIGTERM: the bench's stop ends it at once
    signal(SIGTERM, SIG_DFL);
    QWidget janela;
    janela.setWindowTitle("QVOR");
    janela.showMaximized();
    QTimer::singleShot(0, &janela, [] { os::AvisaGerenciadorServico("READY=1"); });
    const int r = QApplication::exec();
    att->detach(&st);
    raw->dispose();
    return r;
}

// Seconds from the launch of `argumentos` to its "READY=1" (negative when it did not come up in 3 minutes);
// the process is then stopped by SIGTERM (killed if it has not ended 10 s later) and reaped.
double Arranque(const std::vector<std::string>& argumentos, const std::vector<std::string>& ambienteExtra,
                test::Aviso& aviso) {
    const auto t0 = Clock::now();
    test::Processo p(argumentos, ambienteExtra);
    if (p.Pid() <= 0) return -1;
    const bool pronto = aviso.Espera("READY=1", 180000);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    kill(p.Pid(), SIGTERM);
    p.Espera(std::chrono::seconds(10));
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
    const fs::path exe = test::ProgramaNaInstalacao(inst.Root(), QVOR_MURAVE_EXE);
    const fs::path travas = inst.Root() / "travas";
    test::Aviso aviso(inst.Root() / "aviso.sock");
    const std::vector<std::string> ambiente{"QT_QPA_PLATFORM=offscreen", "NOTIFY_SOCKET=" + aviso.Caminho(),
                                            "FIREBIRD_LOCK=" + travas.string()};
    const char* n = std::getenv("QVOR_BENCH_ARRANQUES");
    const int vezes = n && *n ? std::max(1, std::atoi(n)) : 21;
    // an earlier build to set against this one, in a folder of its own with the installation's settings
    fs::path antes;
    if (const char* a = std::getenv("QVOR_BENCH_PROGRAMA_ANTES"); a && *a) {
        const fs::path pasta = inst.Root() / "antes";
        fs::create_directories(pasta);
        for (const auto& e : fs::directory_iterator(inst.Root()))
            if (e.is_regular_file() && e.path().extension() != ".sock" && e.path() != exe)
                fs::copy_file(e.path(), pasta / e.path().filename(), fs::copy_options::overwrite_existing);
        antes = test::ProgramaNaInstalacao(pasta, a);
    }
    std::vector<double> nosso, bare, anterior;
    for (auto _ : state) {
        // one start of each first, not timed: the files in the page cache for both sides
        Arranque({exe.string(), "MURAVE", demo::kUsuarioDemo}, ambiente, aviso);
        Arranque({g_proprio, kJanelaNua, inst.FiscalPath().string()}, ambiente, aviso);
        if (!antes.empty()) Arranque({antes.string(), "MURAVE", demo::kUsuarioDemo}, ambiente, aviso);
        for (int k = 0; k < vezes; ++k) {
            nosso.push_back(Arranque({exe.string(), "MURAVE", demo::kUsuarioDemo}, ambiente, aviso));
            bare.push_back(Arranque({g_proprio, kJanelaNua, inst.FiscalPath().string()}, ambiente, aviso));
            if (!antes.empty())
                anterior.push_back(Arranque({antes.string(), "MURAVE", demo::kUsuarioDemo}, ambiente, aviso));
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
    if (!anterior.empty()) {
        if (std::any_of(anterior.begin(), anterior.end(), [](double s) { return s < 0; }))
            state.SkipWithError("the earlier build did not show its main window");
        const double c = Mediana(anterior);
        state.counters["before_s"] = c;
        state.counters["before_ratio"] = b > 0 ? c / b : 0;
    }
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
