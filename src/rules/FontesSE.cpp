// SE's sources of funds (the court's SAGRES table): one layout for 2020 and 2021, one for 2022 and one
// from 2023, each written for every group of its layout in one set, under the block's own handler.
#include "rules/CargaTabelas.h"

namespace qvor::rules {

extern const char* const DadosCargaSE;

namespace {

const TGrupoFonte kCorrente{'1', "Exercício Corrente - "};
const TGrupoFonte kAnteriores{'2', "Exercícios Anteriores - "};
const TGrupoFonte kCondicionados{'9', "Recursos Condicionados - "};

void Escreve(TCargaTabelas& c, const char* layout, const std::string& consulta, const std::vector<TGrupoFonte>& grupos,
             const std::vector<std::string>& semPrefixo = {}) {
    const std::vector<TChamadaEscritor> correntes = ChamadasConjunto(DadosCargaSE, "CargaSE", layout, c.Ano());
    TConjuntoCarga conjunto(c, "FONRO");
    c.AbreTabela(consulta + c.Filtro("where"));
    GravaGruposFonte(c, correntes, grupos, semPrefixo);
    conjunto.Confirma();
}

}  // namespace

void CargaSE(TCargaTabelas& c) {
    if (c.UF() != "SE") return;
    try {
        if (c.Ano() >= 2023) {
            if (c.Presente("select first 1 fonro from fonro where fonro = '15401071' " + c.Filtro("AND"))) return;
            // The salary-education transfer is written without a group prefix from 2023.
            Escreve(c, "2023", "select * from fonro ", {kCorrente, kAnteriores, kCondicionados}, {"5500000"});
        } else if (c.Ano() == 2022) {
            Escreve(c, "2022", "select * from fonro", {kCorrente, kAnteriores, kCondicionados});
        } else if (c.Ano() >= 2020) {
            Escreve(c, "2020", "select * from fonro", {kCorrente, kAnteriores});
        }
    } catch (const std::exception& e) {
        c.FalhaBloco("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SAGRES " +
                         c.Mexer() + "! \r\rERRO:",
                     e);
    }
}

}  // namespace qvor::rules
