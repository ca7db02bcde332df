#pragma once
// The monthly screen made ready for January's package of the city hall (entity 1) with the registers, the
// ledger balance, the current accounts and the bank reconciliation ticked, as a user leaves it before "Gerar".
#include <QListWidget>

#include "monthly/telas/Umensais.h"

namespace qvor::testes {

inline void EscolheJaneiroDaPrefeitura(monthly::Tfrmmensais& tela) {
    tela.COMBOTIPO()->setCurrentIndex(0);
    tela.COMBOTIPOChange();
    tela.RzMes()->setCurrentIndex(0);
    tela.RzMesChange();
    tela.Editempresa()->setText(QStringLiteral("1"));
    tela.EditempresaExit();
    for (int item : {0, 2, 3, 4}) {
        tela.RzCheckList1()->item(item)->setCheckState(Qt::Checked);
        tela.RzCheckList1Click();
    }
}

}  // namespace qvor::testes
