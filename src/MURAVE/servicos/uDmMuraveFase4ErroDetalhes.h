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

// The detail table of the findings and its filling, shared by the Fase 4 and Fase 5 modules.
class TTabelaErroDetalhe {
public:
    // `substituiAtual`: a table of more than one row loses its current row before the new one is appended.
    TTabelaErroDetalhe(const char* nomeTabela, bool substituiAtual);

    // Appends the finding's detail and makes it the current row.
    void AtualizaErro(const jsonschema::IError& AErro);

    db::MemTable& Tabela() { return tabela_; }

private:
    db::MemTable tabela_;
    bool substituiAtual_;
};

class TDmMuraveFase4ErroDetalhes : public TModuloInicial {
public:
    TDmMuraveFase4ErroDetalhes();
    ~TDmMuraveFase4ErroDetalhes();
    // The program's instance (the last one created and not yet freed); nullptr without one.
    static TDmMuraveFase4ErroDetalhes* Instancia();

    // Appends the finding's detail and makes it the current row.
    void AtualizaErro(const jsonschema::IError& AErro);

    db::MemTable& mtErroDetalhe() { return tabela_.Tabela(); }

private:
    TTabelaErroDetalhe tabela_;
};

}  // namespace qvor::murave::servicos
