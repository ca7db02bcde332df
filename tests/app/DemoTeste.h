#pragma once
// The demo installation as the app tests build it: the demo's data over the scripts of this source tree.
//
// Building it takes a while (the synthetic municipality's whole year), so every test copies one demo built
// before instead: under CTest the run's own demo, built once by its fixture (QVOR_DEMO_PRONTO names its
// folder); started by hand, one this process builds on its first test and removes at its end.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "demo/DadosDemo.h"
#include "support/TestInstallation.h"

namespace qvor::testes {

// The demo's options as built from this source tree's scripts.
inline qvor::test::InstallationOptions OpcoesDemoConstruida() {
    auto o = qvor::demo::OpcoesDemo();
    o.scriptsDir = qvor::test::DefaultInstallationOptions().scriptsDir;
    return o;
}

// The folder of the demo the tests copy.
inline std::filesystem::path ModeloDemoTeste() {
    if (const char* pronto = std::getenv("QVOR_DEMO_PRONTO"); pronto && *pronto) {
        const std::filesystem::path pasta = pronto;
        if (!std::filesystem::is_regular_file(pasta / "QVOR.INI"))
            throw std::runtime_error("Nenhuma instalação de demonstração construída em " + pasta.string());
        return pasta;
    }
    static const std::unique_ptr<qvor::test::TestInstallation> modelo = [] {
        auto m = std::make_unique<qvor::test::TestInstallation>(OpcoesDemoConstruida());
        m->CloseAll();
        return m;
    }();
    return modelo->Root();
}

// The options of a test's own demo installation: a copy of the demo's databases in a folder of its own.
inline qvor::test::InstallationOptions OpcoesDemoTeste() {
    auto o = OpcoesDemoConstruida();
    o.copyFrom = ModeloDemoTeste();
    return o;
}

}  // namespace qvor::testes
