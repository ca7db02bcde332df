#pragma once
// The demo installation as the app tests build it: the demo's data over the scripts of this source tree.
#include "demo/DadosDemo.h"
#include "support/TestInstallation.h"

namespace qvor::testes {

inline qvor::test::InstallationOptions OpcoesDemoTeste() {
    auto o = qvor::demo::OpcoesDemo();
    o.scriptsDir = qvor::test::DefaultInstallationOptions().scriptsDir;
    return o;
}

}  // namespace qvor::testes
