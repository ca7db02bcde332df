#pragma once
// The planning dialogs' bottom bar: "&Confirmar" accepts and "Cancela&r" rejects, at the right, neither of them
// the default button.
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace qvor::planning {

inline QHBoxLayout* BotoesConfirma(QDialog* dialogo, QPushButton*& confirma, QPushButton*& cancela) {
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    confirma = new QPushButton("&Confirmar", dialogo);
    cancela = new QPushButton("Cancela&r", dialogo);
    confirma->setAutoDefault(false);
    cancela->setAutoDefault(false);
    QObject::connect(confirma, &QPushButton::clicked, dialogo, [dialogo] { dialogo->accept(); });
    QObject::connect(cancela, &QPushButton::clicked, dialogo, [dialogo] { dialogo->reject(); });
    barra->addWidget(confirma);
    barra->addWidget(cancela);
    return barra;
}

}  // namespace qvor::planning
