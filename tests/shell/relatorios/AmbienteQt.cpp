#include <QApplication>

#include <gtest/gtest.h>

namespace {

class AmbienteQt : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char nome[] = "test_shell_relatorios";
        static char* argv[] = {nome, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

private:
    QApplication* app_ = nullptr;
};
const auto* const kAmbiente = ::testing::AddGlobalTestEnvironment(new AmbienteQt);

}  // namespace
