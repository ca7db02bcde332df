#pragma once
// The detail of one finding of a Fase 5 generation run or general analysis, as its detail window shows
// it. The table holds the finding shown: a table of more than one row loses its current row before the
// new finding is appended, which becomes the current row.
#include "MURAVE/servicos/uDmMuraveFase4ErroDetalhes.h"

namespace qvor::murave::servicos {

class TDmMuraveFase5ErroDetalhes : public TModuloInicial {
public:
    TDmMuraveFase5ErroDetalhes();
    ~TDmMuraveFase5ErroDetalhes();
    TDmMuraveFase5ErroDetalhes(const TDmMuraveFase5ErroDetalhes&) = delete;
    TDmMuraveFase5ErroDetalhes& operator=(const TDmMuraveFase5ErroDetalhes&) = delete;
    // The program's instance (the last one created and not yet freed); nullptr without one.
    static TDmMuraveFase5ErroDetalhes* Instancia();

    void AtualizaErro(const jsonschema::IError& AErro) { tabela_.AtualizaErro(AErro); }

    db::MemTable& mmtblErros() { return tabela_.Tabela(); }

private:
    TTabelaErroDetalhe tabela_;
};

}  // namespace qvor::murave::servicos
