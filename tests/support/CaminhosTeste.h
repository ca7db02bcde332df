#pragma once
// Points the program's paths at a test installation, as start-up would (the executable taken to stand
// in the installation's folder), without the exception screen. Undo with DefinirCaminhosPrograma(nullptr).
#include <memory>

#include "DataModules/UCaminhos.h"
#include "support/TestInstallation.h"

namespace qvor::test {

inline void DefineCaminhosTeste(const TestInstallation& inst) {
    datamodules::ContextoCaminhos ctx = datamodules::ContextoDoProcesso({}, false);
    ctx.caminhoExecutavel = (inst.Root() / "murave").string();
    ctx.instalaTelaExcecao = nullptr;
    datamodules::DefinirCaminhosPrograma(std::make_unique<datamodules::TCaminhos>(ctx));
}

}  // namespace qvor::test
