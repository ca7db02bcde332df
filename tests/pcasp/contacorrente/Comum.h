#pragma once
// Helpers of the current-account tests.

#include <string>
#include <string_view>
#include <vector>

#include "pcasp/contacorrente/ContaCorrente.h"
#include "pcasp/contacorrente/TabelaContaCorrente.h"

namespace qvor::pcasp::contacorrente::teste {

// The three source expressions a Minas Gerais client can have.
inline constexpr std::string_view kFiltroFonte2017 = " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ";
inline constexpr std::string_view kFiltroFonte2022 =
    "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
    "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)";
inline constexpr std::string_view kFiltroFonte2023 = " CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo ";

inline std::string FiltroFonteDoAno(int ano) {
    if (ano <= 2017) return std::string(kFiltroFonte2017);
    if (ano <= 2022) return std::string(kFiltroFonte2022);
    return std::string(kFiltroFonte2023);
}

// A list text in a comparable form: its items trimmed, joined by ", ".
inline std::string Normalizada(std::string_view lista) {
    std::string r;
    for (const auto& item : ItensDaLista(lista)) {
        if (!r.empty()) r += ", ";
        r += item;
    }
    return r;
}

// "UG, BALCO, ISF" as an array (", , " gives empty names).
inline TCamposChave Campos(std::string_view texto) {
    TCamposChave r;
    size_t i = 0;
    while (true) {
        const size_t p = texto.find(", ", i);
        r.emplace_back(texto.substr(i, p == std::string_view::npos ? std::string_view::npos : p - i));
        if (p == std::string_view::npos) break;
        i = p + 2;
    }
    return r;
}

inline const char* const kAnterior = "resultado anterior";

// One request with a result that holds kAnterior beforehand.
inline TResultadoContaCorrente Pede(std::string_view uf, std::string_view exercicio, int tipo, std::string_view parte,
                                    std::string_view filtroFonte = {}) {
    TResultadoContaCorrente r = std::string(kAnterior);
    GetCamposContaCorrente({uf, exercicio, filtroFonte}, tipo, parte, r);
    return r;
}

inline bool Inalterado(const TResultadoContaCorrente& r) {
    return std::holds_alternative<std::string>(r) && std::get<std::string>(r) == kAnterior;
}

}  // namespace qvor::pcasp::contacorrente::teste
