// Builds the demo installation: qvor_demo <folder>
// A fictional municipality, fiscal year 2026, with its client record, entities, a demo user and a small
// January journal, and the settings of its monthly package (MURAVE.INI, output folder <folder>/xml), so that
// the program can be started inside the folder. Re-running rebuilds the folder's databases.
//
// The installation is built in "<folder>.parcial" beside the folder (a leftover of an interrupted run
// is removed first) and only then moved into the folder, QVOR.INI last, with the closing signals held
// back while the files move: a stop (SIGTERM, SIGINT, SIGHUP) during the build leaves the folder as it
// was, never a half-built installation. The exit status of a stopped run is 128 + the signal's number;
// a second signal ends the tool at once.
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "demo/DadosDemo.h"
#include "install/Installation.h"
#include "platform/db/PreparaCliente.h"
#include "platform/os/Sinais.h"

#ifndef QVOR_DEMO_SCRIPTS_DIR
#error "QVOR_DEMO_SCRIPTS_DIR must name the db/ folder"
#endif

namespace fs = std::filesystem;

namespace {

struct Interrompido : std::runtime_error {
    Interrompido() : std::runtime_error("interrompido") {}
};

void VerificaSinal() {
    if (qvor::os::EncerramentoPedido()) throw Interrompido();
}

// The closing signals held back while the finished files move into the folder.
class SinaisRetidos {
public:
    SinaisRetidos() {
        sigemptyset(&conjunto_);
        for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&conjunto_, s);
        sigprocmask(SIG_BLOCK, &conjunto_, &anterior_);
    }
    ~SinaisRetidos() { sigprocmask(SIG_SETMASK, &anterior_, nullptr); }

private:
    sigset_t conjunto_, anterior_;
};

void Move(const fs::path& de, const fs::path& para) {
    fs::create_directories(para.parent_path());
    fs::rename(de, para);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "uso: qvor_demo <pasta da instalação de demonstração>\n";
        return 2;
    }
    // the database client's own signal handlers first, ours over them
    qvor::db::PreparaBibliotecaCliente();
    qvor::os::InstalaSinaisEncerramento();
    const fs::path destino = fs::absolute(argv[1]).lexically_normal();
    const fs::path parcial = destino.string() + ".parcial";
    std::error_code ec;
    try {
        fs::remove_all(parcial);
        fs::create_directories(parcial);
        qvor::install::InstallationOptions o = qvor::demo::OpcoesDemo();
        o.scriptsDir = QVOR_DEMO_SCRIPTS_DIR;
        o.useTemplates = false;
        o.iniRoot = destino;
        VerificaSinal();
        o.betweenSteps = VerificaSinal;
        const auto feito = qvor::install::BuildInstallation(parcial, o);
        VerificaSinal();
        {
            SinaisRetidos retidos;
            fs::create_directories(destino);
            for (const fs::path& f : {feito.fiscal, feito.previous, feito.chart}) {
                if (f.empty()) continue;
                Move(f, destino / fs::relative(f, parcial));
            }
            Move(feito.ini, destino / "QVOR.INI");
            for (const fs::path& f : feito.files) Move(f, destino / fs::relative(f, parcial));
            // the program's own settings file, kept when it holds settings: the configuration-file resolver
            // then finds it in the demo's folder, not beside the program; a new one (or the empty one of an
            // earlier demo) names the output folder of the monthly package, the SIAFI code and the namespace base
            fs::create_directories(destino / "xml");
            if (!fs::exists(destino / "MURAVE.INI") || fs::file_size(destino / "MURAVE.INI", ec) == 0)
                std::ofstream(destino / "MURAVE.INI", std::ios::binary) << qvor::demo::MuraveIniDemo(destino / "xml");
        }
        fs::remove_all(parcial, ec);
        std::cout << "Instalação de demonstração criada em " << destino.string() << "\n";
        return qvor::os::CodigoSaidaSinal(qvor::os::SinalEncerramento());
    } catch (const Interrompido&) {
        fs::remove_all(parcial, ec);
        const int s = qvor::os::SinalEncerramento();
        std::cerr << "Criação da instalação de demonstração interrompida (" << qvor::os::NomeSinal(s)
                  << "): a pasta " << destino.string() << " ficou como estava.\n";
        return qvor::os::CodigoSaidaSinal(s);
    } catch (const std::exception& e) {
        fs::remove_all(parcial, ec);
        std::cerr << "Erro ao criar a instalação de demonstração: " << e.what() << "\n";
        return qvor::os::EncerramentoPedido() ? qvor::os::CodigoSaidaSinal(qvor::os::SinalEncerramento()) : 1;
    }
}
