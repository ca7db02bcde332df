#pragma once
// The detail window of one finding of a Fase 5 run or general analysis: the Fase 4 window with the Fase 5
// captions and the message above the paths.
#include "MURAVE/telas/erros/UFrmMuraveFase4ErroDetalhes.h"

namespace qvor::jsonschema {
class IError;
}

namespace qvor::murave::telas {

class TFrmMuraveFase5ErroDetalhes : public TFrmMuraveFase4ErroDetalhes {
    Q_OBJECT
public:
    TFrmMuraveFase5ErroDetalhes(db::Dataset& detalhe, QWidget* parent = nullptr);
};

// Shows a finding of a Fase 5 run or analysis: the program's detail module takes it as its current row,
// then the window opens modally over the module's table. Nothing without the module.
void AbreDetalheErroFase5(QWidget* dono, const jsonschema::IError& achado);

}  // namespace qvor::murave::telas
