#pragma once
// Small text helpers of the chart-rules library.

#include <initializer_list>
#include <string>
#include <string_view>

namespace qvor::pcasp {

std::string MaiusculasAscii(std::string_view s);
std::string Apara(std::string_view s);                 // leading and trailing blanks removed
std::string SemPontos(std::string_view s);             // every "." removed
std::string SubstituiTodos(std::string s, std::string_view de, std::string_view para);
// Characters [inicio, inicio+n) of s (0-based); shorter when s ends first, empty past its end.
std::string Trecho(std::string_view s, size_t inicio, size_t n);

// A fiscal-year text as a whole number (optional sign and digits, surrounding blanks allowed);
// anything else raises the platform's conversion error (os::ErroConversao), as every other reader
// of whole numbers does.
int InteiroDoTexto(std::string_view s);

// Digits only (and not empty).
bool SoDigitos(std::string_view s);

// An SQL identifier [A-Za-z_][A-Za-z0-9_$]*.
bool EhIdentificadorSQL(std::string_view s);

// Empty, or an identifier; anything else raises EPCASPErro.
void ValidaAlias(std::string_view alias);

// Exact membership of a text in a closed list.
inline bool EstaEm(std::string_view v, std::initializer_list<std::string_view> lista) {
    for (auto s : lista) {
        if (v == s) return true;
    }
    return false;
}

}  // namespace qvor::pcasp
