/*
 * Gives the inherited detail window its Fase V captions and opens it over the shared module's
 * table.
 */
#include "MURAVE/telas/erros/UFrmMuraveFase5ErroDetalhes.h"

#include "MURAVE/servicos/uDmMuraveFase5ErroDetalhes.h"

namespace qvor::murave::telas {

TFrmMuraveFase5ErroDetalhes::TFrmMuraveFase5ErroDetalhes(db::Dataset& detalhe, QWidget* parent)
    : TFrmMuraveFase4ErroDetalhes(detalhe,
                                  {"FrmMuraveFase5ErroDetalhes", "MURAVE Fase V - Erro Detalhes",
                                   "Detalhes do erro - FASE V - MURAVE", true},
                                  parent) {}

void AbreDetalheErroFase5(QWidget* dono, const jsonschema::IError& achado) {
    auto* dm = servicos::TDmMuraveFase5ErroDetalhes::Instancia();
    if (!dm) return;
    // Must precede the window: its constructor copies the table's current row, so a later update
    // would leave the previous finding on screen.
    dm->AtualizaErro(achado);
    TFrmMuraveFase5ErroDetalhes d(dm->mmtblErros(), dono);
    d.exec();
}

}  // namespace qvor::murave::telas
