#include "MURAVE/telas/erros/UFrmMuraveFase5ErroDetalhes.h"

namespace qvor::murave::telas {

TFrmMuraveFase5ErroDetalhes::TFrmMuraveFase5ErroDetalhes(db::Dataset& detalhe, QWidget* parent)
    : TFrmMuraveFase4ErroDetalhes(detalhe,
                                  {"FrmMuraveFase5ErroDetalhes", "MURAVE Fase V - Erro Detalhes",
                                   "Detalhes do erro - FASE V - MURAVE", true},
                                  parent) {}

}  // namespace qvor::murave::telas
