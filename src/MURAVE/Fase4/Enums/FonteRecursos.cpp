/*
 * Translates between the enumeration's values, the court's codes and their texts through one map,
 * loaded on first use and shared by both lookups.
 */
#include "MURAVE/Fase4/Enums/FonteRecursos.h"

#include <map>

#include "MURAVE/Fase4/Enums/TabelaDados.h"

namespace qvor::murave::fase4::enums {

extern const char* const DadosFonteRecursos;  // FonteRecursos.tsv

namespace {

// Keyed by the enumeration's value, with the court's code inside the record; the column at index 3
// is not read.
const std::map<int, TFonteRecursosMurave>& Tabela() {
    static const std::map<int, TFonteRecursosMurave> t = [] {
        std::map<int, TFonteRecursosMurave> r;
        for (const auto& l : LerTabelaDados(DadosFonteRecursos))
            r[CampoInteiro(l.at(0), "FonteRecursos")] = {CampoInteiro(l.at(1), "FonteRecursos"), l.at(2), l.at(4)};
        return r;
    }();
    return t;
}

}  // namespace

TFonteRecursosMurave FonteRecursosInfo(TFonteRecursos valor) {
    auto it = Tabela().find(static_cast<int>(valor));
    return it == Tabela().end() ? TFonteRecursosMurave{} : it->second;
}

TFonteRecursos FonteRecursosPorCodigo(int codigo) {
    // The map is walked in ascending order, so the lowest value wins if two rows share a code.
    for (const auto& [valor, info] : Tabela())
        if (info.id == codigo) return static_cast<TFonteRecursos>(valor);
    return TFonteRecursos::Nenhuma;
}

}  // namespace qvor::murave::fase4::enums
