/*
 * Gives the texts of the qualification results from a map loaded once, and derives a bidder's
 * result from the status fields by a fixed order of tests that does not touch the table.
 */
#include "MURAVE/Fase4/Enums/ResultadoHabilitacao.h"

#include <map>

#include "MURAVE/Fase4/Enums/TabelaDados.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::fase4::enums {

extern const char* const DadosResultadoHabilitacao;  // ResultadoHabilitacao.tsv

TResultadoHabilitacaoMurave ResultadoHabilitacaoInfo(TResultadoHabilitacao valor) {
    static const std::map<int, TResultadoHabilitacaoMurave> t = [] {
        std::map<int, TResultadoHabilitacaoMurave> r;
        for (const auto& l : LerTabelaDados(DadosResultadoHabilitacao)) {
            const int id = CampoInteiro(l.at(0), "ResultadoHabilitacao");
            r[id] = {id, l.at(1)};
        }
        return r;
    }();
    auto it = t.find(static_cast<int>(valor));
    return it == t.end() ? TResultadoHabilitacaoMurave{} : it->second;
}

// The first test that holds decides, so the order is the precedence: a winner stays
// ClassificadoVencedor even with inabilitado "S", and a disqualified item outranks a bidder marked
// "N".
TResultadoHabilitacao ResultadoHabilitacaoLicitante(std::string_view statusItem, std::string_view statusFornecedor,
                                                    std::string_view statusLicitante, double valor, bool vencedor,
                                                    std::string_view inabilitado) {
    // Trims the field and ignores ASCII case, so "d " counts as "D"; an empty status matches no
    // letter and falls through.
    auto igual = [](std::string_view texto, std::string_view letra) { return os::IguaisSemCaixa(os::Aparar(texto), letra); };
    if (vencedor) return TResultadoHabilitacao::ClassificadoVencedor;
    if (igual(inabilitado, "S")) return TResultadoHabilitacao::Inabilitado;
    if (igual(statusItem, "D")) return TResultadoHabilitacao::Desclassificado;
    if (igual(statusFornecedor, "D")) return TResultadoHabilitacao::Desclassificado;
    if (igual(statusLicitante, "N")) return TResultadoHabilitacao::DesistiuNaoCompareceu;
    // Written as a negation so that NaN, for which every comparison is false, is treated like zero
    // and negative values.
    if (!(valor > 0)) return TResultadoHabilitacao::PropostaNaoAnalisada;
    return TResultadoHabilitacao::Classificado;
}

}  // namespace qvor::murave::fase4::enums
