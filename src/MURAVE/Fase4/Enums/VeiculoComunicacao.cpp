/*
 * Keeps the current vehicles and their older names in two tables, each read from its data text on
 * first use, and answers lookups by scanning them in data order. All current descriptions are
 * tried before the older names, so an older name equal to a current description has no effect.
 */
#include "MURAVE/Fase4/Enums/VeiculoComunicacao.h"

#include <utility>
#include <vector>

#include "MURAVE/Fase4/Enums/TabelaDados.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::fase4::enums {

extern const char* const DadosVeiculoComunicacao;             // VeiculoComunicacao.tsv
extern const char* const DadosVeiculoComunicacaoNomesAntigos;  // VeiculoComunicacaoNomesAntigos.tsv

namespace {

// A vector keeps the order of the data, which decides the first match when a description or an id
// is repeated. The reference stays valid because the table is static.
const std::vector<TVeiculoComunicacaoMurave>& Veiculos() {
    static const std::vector<TVeiculoComunicacaoMurave> t = [] {
        std::vector<TVeiculoComunicacaoMurave> r;
        for (const auto& l : LerTabelaDados(DadosVeiculoComunicacao))
            r.push_back({CampoInteiro(l.at(0), "VeiculoComunicacao"), l.at(1)});
        return r;
    }();
    return t;
}

// Here the text is the first field and the id the second, the reverse of the vehicles' table.
const std::vector<std::pair<std::string, int>>& NomesAntigos() {
    static const std::vector<std::pair<std::string, int>> t = [] {
        std::vector<std::pair<std::string, int>> r;
        for (const auto& l : LerTabelaDados(DadosVeiculoComunicacaoNomesAntigos))
            r.emplace_back(l.at(0), CampoInteiro(l.at(1), "VeiculoComunicacaoNomesAntigos"));
        return r;
    }();
    return t;
}

}  // namespace

TVeiculoComunicacaoMurave VeiculoComunicacaoInfo(TVeiculoComunicacao valor) {
    for (const auto& v : Veiculos())
        if (v.id == static_cast<int>(valor)) return v;
    return {};
}

TVeiculoComunicacao VeiculoComunicacaoPorDescricao(std::string_view texto) {
    for (const auto& v : Veiculos())
        if (os::IguaisSemCaixa(v.descricao, texto)) return static_cast<TVeiculoComunicacao>(v.id);
    for (const auto& [nome, valor] : NomesAntigos())
        if (os::IguaisSemCaixa(nome, texto)) return static_cast<TVeiculoComunicacao>(valor);
    return TVeiculoComunicacao::Nenhum;
}

}  // namespace qvor::murave::fase4::enums
