#include "support/qt/AmbienteQt.h"

#include <QApplication>

namespace qvor::testes {

AmbienteQt::AmbienteQt(std::string nome) : nome_(std::move(nome)) { argv_[0] = nome_.data(); }

AmbienteQt::~AmbienteQt() = default;

void AmbienteQt::SetUp() { app_ = std::make_unique<QApplication>(argc_, argv_); }

void AmbienteQt::TearDown() { app_.reset(); }

::testing::Environment* RegistraAmbienteQt(const char* nome) {
    return ::testing::AddGlobalTestEnvironment(new AmbienteQt(nome));
}

}  // namespace qvor::testes
