/*
 * Keeps a file-local pointer to the detail module created last, which the destructor clears only
 * while it still points at the object being destroyed.
 */
#include "MURAVE/servicos/uDmMuraveFase5ErroDetalhes.h"

namespace qvor::murave::servicos {
namespace {
TDmMuraveFase5ErroDetalhes* instancia = nullptr;
}

TDmMuraveFase5ErroDetalhes::TDmMuraveFase5ErroDetalhes()
    : TModuloInicial("TDmMuraveFase5ErroDetalhes"), tabela_("mmtblErros", true) {
    instancia = this;
}

TDmMuraveFase5ErroDetalhes::~TDmMuraveFase5ErroDetalhes() {
    if (instancia == this) instancia = nullptr;
}

TDmMuraveFase5ErroDetalhes* TDmMuraveFase5ErroDetalhes::Instancia() { return instancia; }

}  // namespace qvor::murave::servicos
