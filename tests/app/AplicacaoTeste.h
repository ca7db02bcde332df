#pragma once
// The one QApplication of the program's tests, made on first use (or the one already running). Under the
// offscreen platform its one screen is 1280×800, the smallest the program is made for.
#include <QApplication>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace qvor::testes {

inline QApplication& App() {
    static int argc = 1;
    static char nome[] = "test_app";
    static char* argv[] = {nome, nullptr};
    if (auto* a = qobject_cast<QApplication*>(QCoreApplication::instance())) return *a;
    // the user's own settings the program writes (grid layouts) go to a folder of this run, not the
    // account's home; it goes when the run ends
    if (!std::getenv("XDG_CONFIG_HOME")) {
        static const std::string pasta =
            (std::filesystem::temp_directory_path() / ("qvor-config-" + std::to_string(::getpid()))).string();
        setenv("XDG_CONFIG_HOME", pasta.c_str(), 1);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(pasta, ec);
        });
    }
    if (const char* p = std::getenv("QT_QPA_PLATFORM"); p && std::strcmp(p, "offscreen") == 0)
        setenv("QT_QPA_PLATFORM", "offscreen:configfile=" QVOR_TESTS_DIR "/app/fixtures/tela_1280x800.json", 1);
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace qvor::testes
