#pragma once
// The wait window: borderless, 400 by 100, with an hourglass cursor while it is shown. One at a time.

#include "shell/forms/InterceptTForm.h"

class QLabel;
class QProgressBar;

namespace qvor::shell {

class TfrmAguardeVista : public TForm {
public:
    // Creating a new one first releases the previous one.
    static TfrmAguardeVista* Cria();
    static TfrmAguardeVista* Atual();  // the one in use, or nullptr
    ~TfrmAguardeVista() override;

    int Tag = 0;  // 99: the progress bar shows when its maximum is above 1
    QLabel* lblCaption;
    QLabel* Lmens1;
    QLabel* Image1;
    QLabel* Image2;
    QProgressBar* ProgressBar1;

    // Opens (or reuses) the window with a message and closes it, from any thread: the window itself lives on
    // the main thread.
    static void Abre(const QString& mensagem);
    static void Fecha();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    TfrmAguardeVista();
    bool cursorTrocado_ = false;
};

}  // namespace qvor::shell
