/*
 * Gives the record of a proposal's budget kind from a map loaded once, and converts the bid's own
 * type number to the enumeration by arithmetic, without the table.
 */
#include "MURAVE/Fase4/Enums/OrcamentoProposta.h"

#include <map>

#include "MURAVE/Fase4/Enums/TabelaDados.h"

namespace qvor::murave::fase4::enums {

extern const char* const DadosOrcamentoProposta;  // OrcamentoProposta.tsv

TOrcamentoPropostaMurave OrcamentoPropostaInfo(TOrcamentoProposta valor) {
    static const std::map<int, TOrcamentoPropostaMurave> t = [] {
        std::map<int, TOrcamentoPropostaMurave> r;
        for (const auto& l : LerTabelaDados(DadosOrcamentoProposta))
            r[CampoInteiro(l.at(0), "OrcamentoProposta")] = {CampoInteiro(l.at(1), "OrcamentoProposta"), l.at(2)};
        return r;
    }();
    auto it = t.find(static_cast<int>(valor));
    return it == t.end() ? TOrcamentoPropostaMurave{} : it->second;
}

TOrcamentoProposta OrcamentoPropostaPorTipo(int tipo) {
    // The enumeration is one ahead because its 0 means none: type 2 gives 3, SimUnitario. The
    // range check keeps -1 from becoming 0 and 4 from becoming a value with no enumerator.
    if (tipo >= 0 && tipo <= 3) return static_cast<TOrcamentoProposta>(tipo + 1);
    return TOrcamentoProposta::Nenhum;
}

}  // namespace qvor::murave::fase4::enums
