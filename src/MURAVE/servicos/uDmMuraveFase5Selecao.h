#pragma once
// The selection module of the Fase 5 submission: the agreements marked for the next generation run,
// one list per kind of agreement, in marking order and without duplicates. Each entry has the slot where
// the run puts the document it fetched for the agreement; the lists own those documents until an entry
// is removed or its list is cleared. The generation run walks the lists, batch saving empties them.
#include <functional>
#include <optional>
#include <string>

#include "MURAVE/Fase5/Interfaces.h"
#include "MURAVE/servicos/Servicos.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"

namespace qvor::murave::servicos {

class TDmMuraveFase5Selecao;

// The CNPJ of a third-sector entity by its code in the entity table; nothing when the table has no such
// entity. The Fase 5 module hands it over once its entity table exists.
using TCnpjEntidadeFase5 = std::function<std::optional<std::string>(const std::string& codigo)>;

// Opens the selection screen modally for the third-sector and the QVOR entity codes; true when it was
// confirmed. The screens register it; without one nothing opens and the answer is false.
using TAbreSelecaoFase5 =
    std::function<bool(TDmMuraveFase5Selecao&, const std::string& empresaQel, const std::string& empresaQvor)>;
void DefineAbreSelecaoFase5(TAbreSelecaoFase5 abre);
bool AbreSelecaoFase5(TDmMuraveFase5Selecao& dm, const std::string& empresaQel, const std::string& empresaQvor);

class TDmMuraveFase5Selecao : public TModuloInicial {
public:
    TDmMuraveFase5Selecao();

    TListaSelecao ContratosGestao, Convenios, TermosFomento, TermosColaboracao, TermosParceria;
    // The third-sector entity code the lists were built for (empty at creation).
    std::string FEmpresaAtual;

    // The list of a kind.
    TListaSelecao& Lista(fase5::TFase5DocumentoTipo tipo);
    void LimpaTudo();

    TCnpjEntidadeFase5 CnpjEntidade;
};

}  // namespace qvor::murave::servicos
