#pragma once
// The screens' keys that move the focus like Tab: Return, Enter and Down to the next control, Up to the
// previous one.
#include <Qt>

namespace qvor::shell::widgets {

// 1 (next) for Return, Enter and Down, -1 (previous) for Up, 0 for any other key.
inline int PassoFoco(int tecla) {
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) return 1;
    return tecla == Qt::Key_Up ? -1 : 0;
}

}  // namespace qvor::shell::widgets
