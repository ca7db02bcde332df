// The court's qualification results of a bidder (values 1 to 7, equal to the court's id) and the result
// of one bidder of an item.
#pragma once

#include <string>
#include <string_view>

namespace qvor::murave::fase4::enums {

enum class TResultadoHabilitacao : int {
    Nenhum = 0,
    ClassificadoVencedor = 1,
    Classificado = 2,
    Habilitado = 3,
    Desclassificado = 4,
    DesistiuNaoCompareceu = 5,
    PropostaNaoAnalisada = 6,
    Inabilitado = 7,
};

struct TResultadoHabilitacaoMurave {
    int id = 0;
    std::string descricao;
};

// The result's record; any other value gives id 0 and an empty text.
TResultadoHabilitacaoMurave ResultadoHabilitacaoInfo(TResultadoHabilitacao valor);

// The result of a bidder, the first true line deciding: the bidder won the item (vencedor) 1;
// inabilitado is "S" 7; statusItem is "D" 4; statusFornecedor is "D" 4; statusLicitante is "N" 5;
// valor 0 or less 6; otherwise 2. The texts are trimmed and compared ignoring ASCII case.
TResultadoHabilitacao ResultadoHabilitacaoLicitante(std::string_view statusItem, std::string_view statusFornecedor,
                                                    std::string_view statusLicitante, double valor, bool vencedor,
                                                    std::string_view inabilitado);

}  // namespace qvor::murave::fase4::enums
