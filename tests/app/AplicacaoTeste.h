#pragma once
// The one QApplication of the program's tests, made on first use (or the one already running). Under the
// offscreen platform its one screen is 1280×800, the smallest the program is made for.
#include <QApplication>

#include <cstdlib>
#include <cstring>

namespace qvor::testes {

inline QApplication& App() {
    static int argc = 1;
    static char nome[] = "test_app";
    static char* argv[] = {nome, nullptr};
    if (auto* a = qobject_cast<QApplication*>(QCoreApplication::instance())) return *a;
    if (const char* p = std::getenv("QT_QPA_PLATFORM"); p && std::strcmp(p, "offscreen") == 0)
        setenv("QT_QPA_PLATFORM", "offscreen:configfile=" QVOR_TESTS_DIR "/app/fixtures/tela_1280x800.json", 1);
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace qvor::testes
