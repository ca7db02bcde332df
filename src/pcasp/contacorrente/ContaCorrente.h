#pragma once
// Current-account keys: for a current-account kind and a part letter, the key fields ("A", and
// "A2"/"AP" where a state has them), the select list ("S", "TCES"), or the grouping list or key
// expression ("G", "TCEG") over the journal CONDIA_TCE, by the chart state and the fiscal year.
//
//   TResultadoContaCorrente r;                         // left as it is when nothing answers
//   GetCamposContaCorrente({"SP", "2024", ""}, 2, "A", r);
//   const auto& campos = std::get<TCamposChave>(r);   // UG, BALCO, BANCO, ...
//
// The answer never clears the result first (except Mato Grosso do Sul from 2024, which answers an
// empty text to every request its table does not cover). A fiscal year that is not a whole number
// raises the conversion error (os::ErroConversao) exactly where the state's rules read the year.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qvor::pcasp::contacorrente {

// Key-field array: bare column names, in the key's order.
using TCamposChave = std::vector<std::string>;

// The caller's result, in and out: nothing yet, a text (select list, grouping list, key
// expression, or the empty text), or a key-field array.
using TResultadoContaCorrente = std::variant<std::monostate, std::string, TCamposChave>;

// What the rules read of the chart-rules service.
struct TContextoContaCorrente {
    std::string_view UFPlano;      // F_UF_PLANO: the state whose chart layout applies
    std::string_view Exercicio;    // FExercicio: the fiscal year as text
    std::string_view FiltroFonte;  // FFiltroFonte: the court source expression (MG only)
};

// The current-account dispatch: the state's own rules when it has them, else the generic answer.
void GetCamposContaCorrente(const TContextoContaCorrente& contexto, int tipo, std::string_view parte,
                            TResultadoContaCorrente& result);

// The generic answer of the states without rules of their own (every kind alike, no year).
void ContaCorrenteGenerica(std::string_view parte, TResultadoContaCorrente& result);

// The builders, by their names: "ContaCorrenteAC", "ContaCorrenteAM", "ContaCorrenteBA",
// "ContaCorrenteMT", "ContaCorrenteMG", "ContaCorrenteMS", "ContaCorrentePA", "ContaCorrentePB",
// "ContaCorrentePR", "ContaCorrentePE", "ContaCorrentePI", "ContaCorrenteRO", "ContaCorrenteRR",
// "ContaCorrenteSE", "ContaCorrenteSPGO". An unknown name raises EPCASPErro.
void ContaCorrenteDoConstrutor(std::string_view construtor, const TContextoContaCorrente& contexto,
                               int tipo, std::string_view parte, TResultadoContaCorrente& result);

// The builder that the dispatch chooses for a chart state (empty: the generic answer).
std::string_view ConstrutorDaUF(std::string_view ufPlano);

}  // namespace qvor::pcasp::contacorrente
