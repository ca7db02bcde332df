#pragma once
// Where the program's dialogs open: centred on the window they belong to, and never larger than the screen's
// available area nor reaching past it; a dialog whose content cannot shrink so far scrolls. A dialog that places
// itself (maximized, or with the property "posicaoPropria" set to true, such as a screen centred on the screen
// by its own rule) keeps its place.
//
//   shell::InstalaPosicaoDialogos();   // once, after the application object exists
//   shell::AjustaPosicaoDialogo(d);    // what the filter does when d is shown
class QSize;
class QWidget;

namespace qvor::shell {

// Installs the placement on every dialog shown from now on (once per process).
void InstalaPosicaoDialogos();

// Shrinks the window to the available area of its screen (its content put in a scroll area first when its
// minimum size does not fit), centres it on its parent window (the screen when it has none) and moves it
// wholly inside the available area. A window placing itself only gets the scroll area.
void AjustaPosicaoDialogo(QWidget& dialogo);

// When the minimum size of the window's layout exceeds `livre`, moves that layout with its widgets into a
// scroll area filling the window (once per window) and answers true; a window that fits is left alone.
bool ConteudoEmRolagem(QWidget& janela, const QSize& livre);

}  // namespace qvor::shell
