#pragma once
// The detail of one finding of a Fase 4 run, as the detail window shows it: message, paths, hints, the
// schema and instance nodes, and the part of the document around the faulty value with the lines to
// highlight. The table's current row is the finding shown; Fase 5 uses the same module with its findings.
#include <memory>

#include "MURAVE/servicos/Servicos.h"
#include "platform/db/MemTable.h"

namespace qvor::jsonschema {
class IError;
}

namespace qvor::murave::servicos {

// The lines around a faulty value shown at most.
inline constexpr int kLimiteLinhasErroDetalhe = 3000;

class TDmMuraveFase4ErroDetalhes : public TModuloInicial {
public:
    TDmMuraveFase4ErroDetalhes();
    ~TDmMuraveFase4ErroDetalhes();
    // The program's instance (the last one created and not yet freed); nullptr without one.
    static TDmMuraveFase4ErroDetalhes* Instancia();

    // Appends the finding's detail and makes it the current row.
    void AtualizaErro(const jsonschema::IError& AErro);

    db::MemTable& mtErroDetalhe() { return tabela_; }

private:
    db::MemTable tabela_;
};

}  // namespace qvor::murave::servicos
