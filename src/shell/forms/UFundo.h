#pragma once
// Modal display above a dimmed background that covers the work area. Up to five levels can be open one
// above the other, each on its own background form.

#include "shell/forms/InterceptTForm.h"

#include <QTimer>

class QCloseEvent;
class QKeyEvent;

namespace qvor::shell {

// Shows `form` modally above a new background level and returns its modal result; 0 (and nothing shown)
// when all five levels are in use. The form stays the caller's: created and released by it.
int MostraModalComFundo(QDialog* form);

// Background levels in use (0 to 5).
int NiveisFundoEmUso();

class TFrmFundoBase : public TForm {
public:
    TFrmFundoBase(const char* nomeClasse, int nivel, int intervaloMs, bool ignoraAltF4, bool ligaAoAtivar);
    QDialog* FormMostrar = nullptr;  // the form shown on this level
    QTimer Timer;
    int Nivel() const { return nivel_; }
    bool IgnoraAltF4() const { return ignoraAltF4_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void TimerDispara();
    int nivel_;
    bool ignoraAltF4_;
    bool ligaAoAtivar_;
    bool mostrado_ = false;
    bool encerrando_ = false;
};

// The five levels, in the order they are taken.
class TFrmFundo : public TFrmFundoBase {
public:
    TFrmFundo() : TFrmFundoBase("TFrmFundo", 1, 100, true, false) {}
};
class TFrmFundo2 : public TFrmFundoBase {
public:
    TFrmFundo2() : TFrmFundoBase("TFrmFundo2", 2, 100, false, false) {}
};
class TFrmFundo3 : public TFrmFundoBase {
public:
    TFrmFundo3() : TFrmFundoBase("TFrmFundo3", 3, 100, false, false) {}
};
class TFrmFundo4 : public TFrmFundoBase {
public:
    TFrmFundo4() : TFrmFundoBase("TFrmFundo4", 4, 50, false, true) {}
};
class TFrmFundo5 : public TFrmFundoBase {
public:
    TFrmFundo5() : TFrmFundoBase("TFrmFundo5", 5, 50, false, true) {}
};

}  // namespace qvor::shell
