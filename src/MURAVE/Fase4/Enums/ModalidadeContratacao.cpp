/*
 * Gives the codes and names of a contracting modality from a map loaded once on first use. The
 * reverse search and the joined description both go through the same single-value lookup, so a
 * value without a row behaves alike in all of them.
 */
#include "MURAVE/Fase4/Enums/ModalidadeContratacao.h"

#include <map>

#include "MURAVE/Fase4/Enums/TabelaDados.h"

namespace qvor::murave::fase4::enums {

extern const char* const DadosModalidadeContratacao;  // ModalidadeContratacao.tsv

namespace {

const std::map<int, TModalidadeContratacaoInfo>& Tabela() {
    static const std::map<int, TModalidadeContratacaoInfo> tabela = [] {
        std::map<int, TModalidadeContratacaoInfo> t;
        for (const auto& l : LerTabelaDados(DadosModalidadeContratacao)) {
            TModalidadeContratacaoInfo info;
            info.IdMurave = CampoInteiro(l.at(1), "ModalidadeContratacao");
            info.IdPNCP = CampoInteiro(l.at(2), "ModalidadeContratacao");
            // Only an exact capital "S" sets the flag; any other text leaves it false.
            info.PermitePNCP = l.at(3) == "S";
            info.Descricao = l.at(4);
            t[CampoInteiro(l.at(0), "ModalidadeContratacao")] = std::move(info);
        }
        return t;
    }();
    return tabela;
}

}  // namespace

TModalidadeContratacaoInfo ModalidadeContratacaoInfo(TModalidadeContratacao valor) {
    auto it = Tabela().find(static_cast<int>(valor));
    return it == Tabela().end() ? TModalidadeContratacaoInfo{} : it->second;
}

TModalidadeContratacao ModalidadePorIdMurave(int id) {
    // Tries every number instead of walking the map; the limit must reach the highest enumerator,
    // 999. A number without a row reads as IdMurave 0, so an id of 0 stops at the first such
    // number.
    for (int v = 0; v <= 999; ++v)
        if (ModalidadeContratacaoInfo(static_cast<TModalidadeContratacao>(v)).IdMurave == id)
            return static_cast<TModalidadeContratacao>(v);
    return TModalidadeContratacao::Nenhuma;
}

std::string DescricaoModalidades(const std::vector<TModalidadeContratacao>& valores) {
    std::string r;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        if (i > 0) r += ", ";
        r += ModalidadeContratacaoInfo(valores[i]).Descricao;
    }
    return r;
}

}  // namespace qvor::murave::fase4::enums
