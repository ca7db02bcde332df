/*
 * Looks up an economic index's record in a map that is filled from its text table on the first
 * call and only read afterwards.
 */
#include "MURAVE/Fase4/Enums/IndiceEconomico.h"

#include <map>

#include "MURAVE/Fase4/Enums/TabelaDados.h"

namespace qvor::murave::fase4::enums {

extern const char* const DadosIndiceEconomico;  // IndiceEconomico.tsv

TIndiceEconomicoMurave IndiceEconomicoInfo(TIndiceEconomico valor) {
    static const std::map<int, TIndiceEconomicoMurave> t = [] {
        std::map<int, TIndiceEconomicoMurave> r;
        for (const auto& l : LerTabelaDados(DadosIndiceEconomico)) {
            const int id = CampoInteiro(l.at(0), "IndiceEconomico");
            // Key and id come from the same column; a repeated id keeps the later row.
            r[id] = {id, l.at(1)};
        }
        return r;
    }();
    auto it = t.find(static_cast<int>(valor));
    return it == t.end() ? TIndiceEconomicoMurave{} : it->second;
}

}  // namespace qvor::murave::fase4::enums
