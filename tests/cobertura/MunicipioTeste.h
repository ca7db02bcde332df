#pragma once
// The small synthetic municipality some coverage tests build their documents on: a fresh installation without
// the previous year and the municipality of 1,000 journal lines, seed 7, January only.
#include <memory>

#include "municipio/MunicipioSintetico.h"
#include "support/TestInstallation.h"

namespace qvor::test {

inline municipio::OpcoesMunicipio OpcoesMunicipioPequeno() {
    municipio::OpcoesMunicipio o;
    o.linhas = 1000;
    o.semente = 7;
    return o;
}

inline std::unique_ptr<TestInstallation> InstalacaoMunicipioPequeno() {
    auto oi = DefaultInstallationOptions();
    oi.previousYear = false;
    auto inst = std::make_unique<TestInstallation>(oi);
    municipio::SemeiaMunicipio(inst->Fiscal(), OpcoesMunicipioPequeno());
    return inst;
}

}  // namespace qvor::test
