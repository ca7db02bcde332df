// AM's national layout of the sources of funds, from 2025: the use indicators and sources, then the
// accompaniment codes with the one FONRO row, each a set under its own presence test. No handler of
// its own: a failure reaches the driver's, the work query closed.
#include "rules/ConjuntosEstado.h"

namespace qvor::rules {

extern const char* const DadosFontesAM;

namespace {

void PassoAM(TCargaTabelas& c, const char* passo, const std::string& tabela) {
    PassoTabela(c, DadosFontesAM, "FontesAM", passo, tabela, tabela);
}

void Blocos(TCargaTabelas& c) {
    {
        TConjuntoCarga conjunto(c, "FONINDUSO/FONGRUPO");
        if (!c.Presente("select fongrupo from fongrupo where fongrupo = '762' " + c.Filtro("AND"))) {
            PassoAM(c, "fontes", "FONINDUSO");
            PassoAM(c, "fontes", "FONGRUPO");
            conjunto.Confirma();
        }
        c.FechaTabela();
    }
    TConjuntoCarga conjunto(c, "FONCODIGO/FONRO");
    const std::string marcador = c.Ano() >= 2026 ? "3230" : "2301";
    if (c.Presente("select foncodigo from foncodigo where foncodigo = '" + marcador + "'" + c.Filtro("AND"))) return;
    PassoAM(c, "codigos", "FONCODIGO");
    PassoAM(c, "codigos", "FONRO");
    conjunto.Confirma();
}

}  // namespace

void CargaAM(TCargaTabelas& c) {
    if (c.UF() != "AM" || c.Ano() <= 2024) return;
    try {
        Blocos(c);
    } catch (...) {
        c.FechaTabela();
        throw;
    }
    c.FechaTabela();
}

}  // namespace qvor::rules
