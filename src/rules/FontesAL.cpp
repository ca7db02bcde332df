// AL's sources of funds from 2022: the court's 100 eight-digit codes of the current year, then the same
// codes of previous years, rewritten on every run in one set.
#include "rules/CargaTabelas.h"

namespace qvor::rules {

extern const char* const DadosCargaAL;

void CargaAL(TCargaTabelas& c) {
    if (c.UF() != "AL") return;
    const int ano = c.Ano();
    if (ano < 2022) return;
    const std::vector<TChamadaEscritor> correntes = ChamadasConjunto(DadosCargaAL, "CargaAL", "grupo 1", ano);
    TConjuntoCarga conjunto(c, "FONRO");
    c.AbreTabela("select * from fonro" + c.Filtro("where"));
    // The relief of the 2020 complementary law carries no prefix, and has a code of its own in the
    // previous years' group.
    GravaGruposFonte(c, correntes, {{'1', "Exercício Corrente - "}, {'2', "Exercícios Anteriores - "}}, {"7070000"},
                     {{"27070000", "27077071"}});
    conjunto.Confirma();
}

}  // namespace qvor::rules
