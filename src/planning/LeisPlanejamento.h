// The law step of the plan documents (PPA, LDO): the plan law of the partition with its approval check, and
// the laws that altered the plan and are in force by a reference date. The documents word their findings
// apart and leave out other kinds of altering laws, so the texts and kinds come from the caller; the step's
// callbacks are the generator's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "planning/GeradorPlanejamento.h"
#include "platform/db/DateTime.h"

namespace qvor::planning {

// How one document reads and reports its plan law.
struct TTextosLei {
    std::string tipoLei;         // AUTORCAM.TIPOLEI of the plan law ("PPA", "LDO")
    std::string naoEncontrada;   // followed by the fiscal year when the partition has no such law
    std::string naoAprovada;     // the first of the three lines of a law not approved
    std::string comoResolver;    // the second line
    // >= 0: the step "Legislação" begins with this many parts once the law query is open, before any
    // finding; < 0: the caller began the step before.
    int partesAposAbrir = -1;
};

// The plan law as the document writes it.
struct TLeiPlano {
    bool encontrada = false;
    std::int64_t chave = 0;      // PK_AUTORCAM
    std::string numero;          // "LEI/ano" ("LEI/" without a law date)
};

// Reads the first law of `textos.tipoLei` of the partition (lowest key). None: progress with status 3 and
// the not-found finding with status 0. A phase that does not upper-case to "APROVADA": the three lines
// (the two texts and the 55 hyphens) with status 0, then progress with status 0. The partition (-1: none)
// is bound as a parameter.
TLeiPlano LeLeiPlano(db::Connection& conexao, const char* unidade, int particao, const TEventosPlanejamento& eventos,
                     const TTextosLei& textos, int exercicio);

// The numbers ("LEI/ano", "0/exercicio" for a law without number) of the distinct laws of none of the kinds
// `tiposExcluidos` that PLA_PPA_LEI_ALT puts in force on or before `dataReferencia`, leaving out the plan
// law's key when one was found; ordered by year and number.
std::vector<std::string> LeisAlteradoras(db::Connection& conexao, const char* unidade, int particao,
                                         const std::vector<std::string>& tiposExcluidos, const TLeiPlano& leiPlano,
                                         db::TDateTime dataReferencia, int exercicio);

}  // namespace qvor::planning
