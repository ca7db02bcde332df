#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

class QApplication;

namespace qvor::testes {

// Creates the test program's QApplication (named after the program) before the first test and frees it
// after the last one.
class AmbienteQt : public ::testing::Environment {
public:
    explicit AmbienteQt(std::string nome);
    ~AmbienteQt() override;
    void SetUp() override;
    void TearDown() override;

private:
    std::string nome_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Registers the environment with GoogleTest; call it from a namespace-scope initialiser.
::testing::Environment* RegistraAmbienteQt(const char* nome);

}  // namespace qvor::testes
