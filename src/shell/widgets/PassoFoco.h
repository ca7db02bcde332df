#pragma once
// The screens' keys that move the focus like Tab (Return, Enter and Down to the next control, Up to the
// previous one) and the run screens' entity edit that uses them.
#include <QEvent>
#include <QKeyEvent>
#include <Qt>

namespace qvor::shell::widgets {

// 1 (next) for Return, Enter and Down, -1 (previous) for Up, 0 for any other key.
inline int PassoFoco(int tecla) {
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) return 1;
    return tecla == Qt::Key_Up ? -1 : 0;
}

// The events of a run screen's entity edit: leaving it calls `sai()`; a focus key calls `move(next)` and is
// taken (true). Any other event is the screen's to handle.
template <class Sai, class Move>
bool FiltraEdicaoEntidade(QEvent* e, Sai sai, Move move) {
    if (e->type() == QEvent::FocusOut) {
        sai();
        return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    const int passo = PassoFoco(static_cast<QKeyEvent*>(e)->key());
    if (passo == 0) return false;
    move(passo > 0);
    return true;
}

}  // namespace qvor::shell::widgets
