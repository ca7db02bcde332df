#pragma once
// The one QApplication of the program's tests, made on first use (or the one already running).
#include <QApplication>

namespace qvor::testes {

inline QApplication& App() {
    static int argc = 1;
    static char nome[] = "test_app";
    static char* argv[] = {nome, nullptr};
    if (auto* a = qobject_cast<QApplication*>(QCoreApplication::instance())) return *a;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace qvor::testes
