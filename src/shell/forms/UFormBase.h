#pragma once
// The base form of the register screens: a title bar, the bar of Incluir/Alterar/Excluir/Localizar/Imprimir,
// the working area the descendant fills and the bar of Confirmar/Cancelar/Sair.

#include "shell/forms/InterceptTForm.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;

namespace qvor::shell {

class TFormBase : public TForm {
public:
    explicit TFormBase(const char* nomeClasse = "TFormBase", QWidget* parent = nullptr);

    QLabel* pnTitulo;
    QWidget* PnInc;
    QPushButton* BtnIncluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnExcluir;
    QPushButton* BtnLocalizar;
    QPushButton* BtnImprimir;
    QFrame* SeparatorTop;
    QWidget* AreaTrabalho;  // filled by the descendant
    QFrame* SeparatorBottom;
    QWidget* PnConf;
    QWidget* pnButton;
    QPushButton* BtnOk;
    QPushButton* btnCancel;
    QWidget* pnlBtnSair;  // hidden by default
    QPushButton* BtnSair;

    void BtnSairClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;  // FormKeyDown: Esc closes while BtnSair is enabled
};

}  // namespace qvor::shell
