/*
 * Holds one Qt application for the whole test run, built in SetUp by the given factory or as a
 * plain QApplication.
 */
#include "support/qt/AmbienteQt.h"

#include <QApplication>

namespace qvor::testes {

AmbienteQt::AmbienteQt(std::string nome, CriaAplicacao cria) : nome_(std::move(nome)), cria_(std::move(cria)) {
    argv_[0] = nome_.data();
}

AmbienteQt::~AmbienteQt() = default;

// QApplication keeps references to argc and argv, hence members, not locals.
void AmbienteQt::SetUp() { app_ = cria_ ? cria_(argc_, argv_) : std::make_unique<QApplication>(argc_, argv_); }

void AmbienteQt::TearDown() { app_.reset(); }

::testing::Environment* RegistraAmbienteQt(const char* nome, CriaAplicacao cria) {
    return ::testing::AddGlobalTestEnvironment(new AmbienteQt(nome, std::move(cria)));
}

}  // namespace qvor::testes
