/*
 * Builds the common frame of a screen as one vertical layout, with fixed bars above and below a
 * work area that takes the remaining height. Only BtnSair is connected here: its click and the Esc
 * key both end in BtnSairClick, which closes the form. The other buttons do nothing until a
 * descendant connects them, and AreaTrabalho starts without a layout.
 */
#include "shell/forms/UFormBase.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qvor::shell {

namespace {

// The 105 wide panel around the 100 wide button makes the gap between buttons, as the rows have no
// spacing. To take a button out without leaving a hole, hide its panel, not the button.
QPushButton* BotaoEmPainel(QWidget* barra, QHBoxLayout* h, const QString& nome, const QString& legenda) {
    auto* painel = new QWidget(barra);
    painel->setFixedWidth(105);
    auto* l = new QHBoxLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    auto* b = new QPushButton(legenda, painel);
    b->setObjectName(nome);
    b->setFixedSize(100, 32);
    l->addWidget(b);
    h->addWidget(painel);
    return b;
}

QFrame* Separador(QWidget* pai, const char* nome) {
    auto* f = new QFrame(pai);
    f->setObjectName(QLatin1String(nome));
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

}  // namespace

TFormBase::TFormBase(const char* nomeClasse, QWidget* parent) : TForm(nomeClasse, parent) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    pnTitulo = new QLabel(this);
    pnTitulo->setObjectName(QStringLiteral("pnTitulo"));
    pnTitulo->setFixedHeight(25);
    pnTitulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pnTitulo->setContentsMargins(10, 0, 10, 0);
    v->addWidget(pnTitulo);

    PnInc = new QWidget(this);
    PnInc->setObjectName(QStringLiteral("PnInc"));
    PnInc->setFixedHeight(50);
    auto* hi = new QHBoxLayout(PnInc);
    hi->setContentsMargins(4, 0, 4, 0);
    hi->setSpacing(0);
    BtnIncluir = BotaoEmPainel(PnInc, hi, QStringLiteral("BtnIncluir"), QStringLiteral("&Incluir"));
    BtnAlterar = BotaoEmPainel(PnInc, hi, QStringLiteral("BtnAlterar"), QStringLiteral("&Alterar"));
    BtnExcluir = BotaoEmPainel(PnInc, hi, QStringLiteral("BtnExcluir"), QStringLiteral("&Excluir"));
    BtnLocalizar = BotaoEmPainel(PnInc, hi, QStringLiteral("BtnLocalizar"), QStringLiteral("&Localizar"));
    BtnImprimir = BotaoEmPainel(PnInc, hi, QStringLiteral("BtnImprimir"), QStringLiteral("Im&primir"));
    hi->addStretch(1);
    v->addWidget(PnInc);

    SeparatorTop = Separador(this, "SeparatorTop");
    v->addWidget(SeparatorTop);
    AreaTrabalho = new QWidget(this);
    AreaTrabalho->setObjectName(QStringLiteral("AreaTrabalho"));
    // The only item that stretches: of the initial height of 390, the bars take 25 + 50 + 50,
    // leaving 265 less the two lines.
    v->addWidget(AreaTrabalho, 1);
    SeparatorBottom = Separador(this, "SeparatorBottom");
    v->addWidget(SeparatorBottom);

    PnConf = new QWidget(this);
    PnConf->setObjectName(QStringLiteral("PnConf"));
    PnConf->setFixedHeight(50);
    auto* hc = new QHBoxLayout(PnConf);
    hc->setContentsMargins(4, 0, 4, 0);
    hc->addStretch(1);
    pnButton = new QWidget(PnConf);
    pnButton->setObjectName(QStringLiteral("pnButton"));
    auto* hb = new QHBoxLayout(pnButton);
    hb->setContentsMargins(0, 0, 0, 0);
    hb->setSpacing(0);
    BtnOk = BotaoEmPainel(pnButton, hb, QStringLiteral("BtnOk"), QStringLiteral("&Confirmar"));
    btnCancel = BotaoEmPainel(pnButton, hb, QStringLiteral("btnCancel"), QStringLiteral("Cancela&r"));
    BtnSair = BotaoEmPainel(pnButton, hb, QStringLiteral("BtnSair"), QStringLiteral("Sair (Esc)"));
    // The panel is created inside BotaoEmPainel, so it is reached through its button. Hiding it
    // leaves BtnSair enabled, so Esc still closes the form.
    pnlBtnSair = BtnSair->parentWidget();
    pnlBtnSair->setObjectName(QStringLiteral("pnlBtnSair"));
    pnlBtnSair->hide();
    hc->addWidget(pnButton);
    v->addWidget(PnConf);

    QObject::connect(BtnSair, &QPushButton::clicked, this, [this] { BtnSairClick(); });

    resize(566, 390);
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void TFormBase::BtnSairClick() {
    // Neither QDialog::Accepted (1) nor QDialog::Rejected (0), so a caller testing for a cancelled
    // form compares with 2.
    done(2);  // closes with the cancel result
}

void TFormBase::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        if (BtnSair->isEnabled()) BtnSairClick();
        // Accepted even when BtnSair is disabled: passed on, Esc would make QDialog reject the
        // form with 0. Disabling PnConf disables BtnSair too, and so blocks Esc.
        e->accept();
        return;
    }
    TForm::keyPressEvent(e);
}

}  // namespace qvor::shell
