// Builds the demo installation: qvor_demo [--nova] <folder>
// A fictional municipality, fiscal year 2026, with its client record, entities, a demo user and a small
// January journal, and the settings of its monthly package (MURAVE.INI, output folder <folder>/xml), so that
// the program can be started inside the folder.
//
// A folder that already holds a demo built by the same program version from the same seed (the demo's
// contents and the database scripts: its mark, DEMO.MARCA) is kept as it is, with what the user did in it;
// only its schema folder is written again. --nova, or a different mark, builds the databases again.
//
// The installation is built in "<folder>.parcial" beside the folder (a leftover of an interrupted run
// is removed first) and only then moved into the folder, QVOR.INI last, with the closing signals held
// back while the files move: a stop (SIGTERM, SIGINT, SIGHUP) during the build leaves the folder as it
// was, never a half-built installation. The exit status of a stopped run is 128 + the signal's number;
// a second signal ends the tool at once.
#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "demo/DadosDemo.h"
#include "demo/EsquemasDemo.h"
#include "install/Installation.h"
#include "platform/db/PreparaCliente.h"
#include "platform/os/Ini.h"
#include "platform/os/Sinais.h"

#ifndef QVOR_DEMO_SCRIPTS_DIR
#error "QVOR_DEMO_SCRIPTS_DIR must name the db/ folder"
#endif
#ifndef QVOR_DEMO_FONTES_DIR
#error "QVOR_DEMO_FONTES_DIR must name the source tree"
#endif
#ifndef QVOR_VERSAO_EXECUTAVEL
#error "QVOR_VERSAO_EXECUTAVEL must give the program's version"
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

constexpr const char* kArquivoMarca = "DEMO.MARCA";

// 64-bit FNV-1a, over the bytes given, continuing from `h`.
std::uint64_t Fnv(std::uint64_t h, const std::string& bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The demo's mark: the program's version and a digest of the demo's seed, the files it is built from (the
// demo's data, the synthetic municipality, the installation builder, this tool and the database scripts),
// by their paths and contents in path order.
std::string Marca() {
    const fs::path fontes = QVOR_DEMO_FONTES_DIR;
    std::vector<fs::path> arquivos;
    for (const char* pasta : {"tools/demo", "tools/municipio", "tools/install", "db"})
        for (const auto& e : fs::recursive_directory_iterator(fontes / pasta))
            if (e.is_regular_file()) arquivos.push_back(fs::relative(e.path(), fontes));
    arquivos.push_back("tools/qvor_demo.cpp");
    std::sort(arquivos.begin(), arquivos.end());
    std::uint64_t h = 14695981039346656037ull;
    for (const fs::path& a : arquivos) {
        std::ifstream in(fontes / a, std::ios::binary);
        h = Fnv(Fnv(h, a.generic_string() + '\0'), std::string(std::istreambuf_iterator<char>(in), {}));
    }
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(h));
    return std::string("versao=") + QVOR_VERSAO_EXECUTAVEL + "\nsemente=" + digest + "\n";
}

std::string LeTexto(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

// The schema folder of the demo and its place in MURAVE.INI (kept when it names an existing folder the user
// chose), so that the XML viewer validates on a fresh demo.
void InstalaEsquemasDemo(const fs::path& destino) {
    const fs::path pasta = destino / qvor::demo::kPastaEsquemasDemo;
    qvor::demo::InstalaEsquemas(fs::path(QVOR_DEMO_FONTES_DIR) / "tests", pasta, qvor::demo::kNamespaceDemo);
    const std::string ini = (destino / "MURAVE.INI").string();
    qvor::os::ArquivoIni arquivo = qvor::os::ArquivoIni::Ler(ini).value_or(qvor::os::ArquivoIni());
    const std::string atual = arquivo.LerTexto("PATH", "XSDOFICIAL", "");
    std::error_code ec;
    if (!atual.empty() && fs::is_directory(atual, ec) && fs::path(atual).lexically_normal() != pasta) return;
    arquivo.EscreverTexto("PATH", "XSDOFICIAL", pasta.string());
    if (!arquivo.Salvar(ini)) throw std::runtime_error("Não foi possível gravar " + ini);
}

}  // namespace

int main(int argc, char** argv) {
    bool nova = false, invalido = false;
    const char* pasta = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--nova")
            nova = true;
        else if (!pasta && argv[i][0] != '-')
            pasta = argv[i];
        else
            invalido = true;
    }
    if (!pasta || invalido) {
        std::cerr << "uso: qvor_demo [--nova] <pasta da instalação de demonstração>\n";
        return 2;
    }
    // the database client's own signal handlers first, ours over them
    qvor::db::PreparaBibliotecaCliente();
    qvor::os::InstalaSinaisEncerramento();
    const fs::path destino = fs::absolute(pasta).lexically_normal();
    const fs::path parcial = destino.string() + ".parcial";
    std::error_code ec;
    try {
        const std::string marca = Marca();
        if (!nova && fs::exists(destino / "QVOR.INI") && LeTexto(destino / kArquivoMarca) == marca) {
            InstalaEsquemasDemo(destino);
            std::cout << "Instalação de demonstração reaproveitada em " << destino.string()
                      << " (--nova cria outra)\n";
            return 0;
        }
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
            InstalaEsquemasDemo(destino);
            // the mark last: a demo without it (or with another) is built again by the next run
            std::ofstream(destino / kArquivoMarca, std::ios::binary | std::ios::trunc) << marca;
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
