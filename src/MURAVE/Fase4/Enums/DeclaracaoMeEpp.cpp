/*
 * Looks up a declaration's record in a map that is filled from its text table on the first call
 * and only read afterwards.
 */
#include "MURAVE/Fase4/Enums/DeclaracaoMeEpp.h"

#include <map>

#include "MURAVE/Fase4/Enums/TabelaDados.h"

namespace qvor::murave::fase4::enums {

extern const char* const DadosDeclaracaoMeEpp;  // DeclaracaoMeEpp.tsv

TDeclaracaoMeEppMurave DeclaracaoMeEppInfo(TDeclaracaoMeEpp valor) {
    static const std::map<int, TDeclaracaoMeEppMurave> t = [] {
        std::map<int, TDeclaracaoMeEppMurave> r;
        for (const auto& l : LerTabelaDados(DadosDeclaracaoMeEpp)) {
            const int id = CampoInteiro(l.at(0), "DeclaracaoMeEpp");
            // The first column serves as key and as id, so the two cannot differ; a repeated id
            // keeps the later row.
            r[id] = {id, l.at(1)};
        }
        return r;
    }();
    auto it = t.find(static_cast<int>(valor));
    return it == t.end() ? TDeclaracaoMeEppMurave{} : it->second;
}

}  // namespace qvor::murave::fase4::enums
