// PE's sources of funds (the court's SAGRES table), for the fiscal year 2021 only, into an empty
// FONRO of the partition.
#include "rules/ConjuntosEstado.h"

namespace qvor::rules {

extern const char* const DadosFontesPE;

void CargaPE(TCargaTabelas& c) {
    try {
        if (c.UF() != "PE") return;
        if (c.Ano() != 2021) return;
        TConjuntoCarga conjunto(c, "FONRO");
        if (ContaQ(c, "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO " + c.Filtro("where")) != 0) return;
        PassoTabela(c, DadosFontesPE, "FontesPE", "fonro", "FONRO");
        conjunto.Confirma();
    } catch (const std::exception& e) {
        c.FalhaBloco("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SAGRES ! \r\rERRO:",
                     e);
    }
}

}  // namespace qvor::rules
