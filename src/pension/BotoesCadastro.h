// What the fund register screens share: their register buttons tied to the handlers of the same names, and the
// list grid put back on the list's current record.
#pragma once

#include <QPushButton>
#include <QTableView>

#include "platform/db/Dataset.h"
#include "platform/ui/ModeloDataset.h"

namespace qvor::pension {

// Include, change, delete, find, print, OK and cancel, each clicked to the screen's handler of its name.
template <class Tela>
void LigaBotoesCadastro(Tela* t) {
    QObject::connect(t->BtnIncluir, &QPushButton::clicked, t, [t] { t->BtnIncluirClick(); });
    QObject::connect(t->BtnAlterar, &QPushButton::clicked, t, [t] { t->BtnAlterarClick(); });
    QObject::connect(t->BtnExcluir, &QPushButton::clicked, t, [t] { t->BtnExcluirClick(); });
    QObject::connect(t->BtnLocalizar, &QPushButton::clicked, t, [t] { t->BtnLocalizarClick(); });
    QObject::connect(t->BtnImprimir, &QPushButton::clicked, t, [t] { t->BtnImprimirClick(); });
    QObject::connect(t->BtnOk, &QPushButton::clicked, t, [t] { t->BtnOkClick(); });
    QObject::connect(t->btnCancel, &QPushButton::clicked, t, [t] { t->BtnCancelClick(); });
}

// The grid's rows read again from the list, the current one on the list's record.
inline void RecarregaGrade(ui::ModeloDataset& modelo, QTableView& grade, db::Dataset& lista) {
    modelo.Recarrega();
    if (lista.IsOpen() && !lista.IsEmpty()) grade.setCurrentIndex(modelo.index(lista.RecNo() - 1, 0));
}

}  // namespace qvor::pension
