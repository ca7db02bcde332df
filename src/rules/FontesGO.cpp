// GO's source groups, source codes and application-code groups (the court's tables): the set of 2021,
// written on every run, and the set from 2022, written unless it is present. No handler of its own:
// a failure reaches the driver's.
#include "rules/ConjuntosEstado.h"

namespace qvor::rules {

extern const char* const DadosFontesGO;

namespace {

void PassoGO(TCargaTabelas& c, const char* tabela) { PassoTabela(c, DadosFontesGO, "FontesGO", "tabelas", tabela); }

}  // namespace

void CargaGO(TCargaTabelas& c) {
    if (c.UF() != "GO") return;
    if (c.Ano() < 2022) {
        if (c.Ano() != 2021) return;
        // No presence test: each table step is a set of its own.
        for (const char* tabela : {"FONGRUPO", "FONCODIGO", "VINGRUPO"}) {
            TConjuntoCarga conjunto(c, tabela);
            PassoGO(c, tabela);
            conjunto.Confirma();
        }
        return;
    }
    TConjuntoCarga conjunto(c, "FONGRUPO/FONCODIGO/VINGRUPO");
    const std::string f = c.Filtro("AND");
    bool presente;
    if (c.Ano() >= 2023)
        presente = c.Presente("SELECT * FROM FONCODIGO WHERE FONCODIGO = '52' " + f) &&
                   c.Presente("SELECT * FROM VINGRUPO WHERE VINGRUPO = '034' " + f);
    else
        presente = c.Presente("SELECT * FROM FONCODIGO WHERE FONCODIGO = '95' " + f);
    c.FechaTabela();
    if (presente) return;
    for (const char* tabela : {"FONGRUPO", "FONCODIGO", "VINGRUPO"}) PassoGO(c, tabela);
    conjunto.Confirma();
}

}  // namespace qvor::rules
