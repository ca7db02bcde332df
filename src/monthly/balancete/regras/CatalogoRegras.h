#pragma once
// The rule body: the preparation (opening totals, document-number expression, entity scope by type, the
// early end of an isolated balance without entity, the December payables flag) and the thirty rule steps
// in their order, each run only under its condition. Each step is a function of PassosRegras.h.
#include <string>
#include <vector>

#include "monthly/balancete/regras/ContextoRegras.h"

namespace qvor::monthly::balancete::regras {

// One step of the run order.
struct TPassoRegra {
    int passo = 0;
    const char* regras = "";                     // the rules the step checks (for reading and tests)
    bool (*condicao)(const TContextoRegras&) = nullptr;  // nullptr: always
    void (*executa)(TContextoRegras&) = nullptr;
    bool nomeiaMes = false;                      // the condition names a month
};

// The thirty steps in their order.
const std::vector<TPassoRegra>& CatalogoPassos();

// Preparation steps 1 to 5; false when the body ends here (isolated balance without entity).
bool PreparaRegras(TContextoRegras& ctx);
// The three opening-total rules (preparation step 2).
void ConfereTotaisAbertura(TContextoRegras& ctx);
// The entity scope of preparation step 4 (type 0 with an entity: `condicaoEntidadeUG` is the rendered
// same-court-code condition on A.UG, e.g. " AND A.UG=5").
void DefineEscopo(TContextoRegras& ctx, const std::string& condicaoEntidadeUG);

// The whole body: the preparation, then every step of `passos` whose condition holds.
void ExecutaCorpoRegras(TContextoRegras& ctx, const std::vector<TPassoRegra>& passos = CatalogoPassos());

}  // namespace qvor::monthly::balancete::regras
