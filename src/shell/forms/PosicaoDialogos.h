#pragma once
// Where the program's dialogs open: centred on the window they belong to, and never larger than the screen's
// available area nor reaching past it. A dialog that places itself (maximized, or with the property
// "posicaoPropria" set to true, such as a screen centred on the screen by its own rule) is left alone.
//
//   shell::InstalaPosicaoDialogos();   // once, after the application object exists
//   shell::AjustaPosicaoDialogo(d);    // what the filter does when d is shown
class QWidget;

namespace qvor::shell {

// Installs the placement on every dialog shown from now on (once per process).
void InstalaPosicaoDialogos();

// Shrinks the window to the available area of its screen (as far as its minimum size allows), centres it on
// its parent window (the screen when it has none) and moves it wholly inside the available area.
void AjustaPosicaoDialogo(QWidget& dialogo);

}  // namespace qvor::shell
