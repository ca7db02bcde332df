// The 37 current-account types of the current-account detail document: the number the chart of accounts
// gives them (CONPLA_TCE.TAG, (1) to (38) without (13)), their element under ContasCorrentes, their place
// among its lists, the generation part that produces them and whether the consolidated run produces them.
#pragma once

#include <span>
#include <string>

namespace qvor::monthly::xml::MURAVE_CONTASCORRENTES_2026_A {

struct TipoContaCorrente {
    int numero;              // (1) to (38), no (13): the TAG of the ledger accounts the type details
    const char* elemento;    // the type's element under ContasCorrentes
    int posicao;             // 1 to 37: the place of its list among the lists of ContasCorrentes
    int parte;               // 1 to 7: "Parte 1" to "Parte 7"
    const char* classeItem;  // the binding class of an item
    bool consolidado;        // produced by the consolidated run
};

inline constexpr int kQuantidadeTiposContaCorrente = 37;
inline constexpr int kQuantidadePartesContaCorrente = 7;

// The 37 types in the order of their lists (and of their numbers).
std::span<const TipoContaCorrente> TiposContaCorrente();

// The type of a number; std::logic_error for (13) or any number outside (1) to (38): a fault of the caller.
const TipoContaCorrente& TipoContaCorrentePorNumero(int numero);

// The types of one generation part, in their order; std::logic_error for a part outside 1 to 7.
std::span<const TipoContaCorrente> TiposDaParte(int parte);

// "Parte 1" to "Parte 7".
std::string TextoParte(int parte);

// The number as the builders' messages write it before the type's name: "(1)", "(19)".
std::string NumeroEntreParenteses(const TipoContaCorrente& tipo);

}  // namespace qvor::monthly::xml::MURAVE_CONTASCORRENTES_2026_A
