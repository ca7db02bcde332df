#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class QApplication;

namespace qvor::testes {

// Makes the application object of a test program (a QApplication or a class of its own).
using CriaAplicacao = std::function<std::unique_ptr<QApplication>(int& argc, char** argv)>;

// Creates the test program's QApplication (named after the program) before the first test and frees it
// after the last one.
class AmbienteQt : public ::testing::Environment {
public:
    explicit AmbienteQt(std::string nome, CriaAplicacao cria = {});
    ~AmbienteQt() override;
    void SetUp() override;
    void TearDown() override;

private:
    std::string nome_;
    CriaAplicacao cria_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Registers the environment with GoogleTest; call it from a namespace-scope initialiser.
::testing::Environment* RegistraAmbienteQt(const char* nome, CriaAplicacao cria = {});

}  // namespace qvor::testes
