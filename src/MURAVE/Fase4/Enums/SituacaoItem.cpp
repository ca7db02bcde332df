/*
 * Looks up a situation's record in a map built from the tab-separated data text on the first call
 * and kept for the rest of the run.
 */
#include "MURAVE/Fase4/Enums/SituacaoItem.h"

#include <map>

#include "MURAVE/Fase4/Enums/TabelaDados.h"

namespace qvor::murave::fase4::enums {

extern const char* const DadosSituacaoItem;  // SituacaoItem.tsv

TSituacaoItemMurave SituacaoItemInfo(TSituacaoItem valor) {
    static const std::map<int, TSituacaoItemMurave> t = [] {
        std::map<int, TSituacaoItemMurave> r;
        for (const auto& l : LerTabelaDados(DadosSituacaoItem)) {
            const int id = CampoInteiro(l.at(0), "SituacaoItem");
            // A repeated id keeps the last line read.
            r[id] = {id, l.at(1), l.at(2)};
        }
        return r;
    }();
    auto it = t.find(static_cast<int>(valor));
    return it == t.end() ? TSituacaoItemMurave{} : it->second;
}

}  // namespace qvor::murave::fase4::enums
