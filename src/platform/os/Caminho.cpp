/*
 * Cuts, joins and compares paths purely as text, without asking the disk whether they exist.
 * Routines that depend on the path style take it, or its separator, as an argument, so a Windows
 * path can be handled on Linux and the reverse. Results are new strings, and no state is kept.
 */
#include "platform/os/Caminho.h"

#include <algorithm>
#include <cctype>

namespace qvor::os {

EstiloCaminho EstiloLocal() {
#ifdef _WIN32
    return EstiloCaminho::Windows;
#else
    return EstiloCaminho::Linux;
#endif
}

char Separador(EstiloCaminho estilo) { return estilo == EstiloCaminho::Windows ? '\\' : '/'; }

bool TerminaCom(std::string_view texto, char separador) { return !texto.empty() && texto.back() == separador; }

std::string ComSeparadorFinal(std::string texto, char separador) {
    if (!texto.empty() && texto.back() != separador) texto.push_back(separador);
    return texto;
}

std::string Juntar(std::string pasta, std::string_view nome, char separador) {
    // An empty folder adds no separator, so a relative name does not turn into one at the root.
    if (pasta.empty()) return std::string(nome);
    if (pasta.back() != separador && (nome.empty() || nome.front() != separador)) pasta.push_back(separador);
    pasta.append(nome);
    return pasta;
}

bool TemUnidade(std::string_view caminho, EstiloCaminho estilo) {
    if (estilo == EstiloCaminho::Linux) return !caminho.empty() && caminho.front() == '/';
    // The letter and colon suffice, so "C:dados" counts as well as "C:\dados".
    if (caminho.size() >= 2 && std::isalpha(static_cast<unsigned char>(caminho[0])) && caminho[1] == ':') return true;
    return caminho.size() >= 2 && (caminho[0] == '\\' || caminho[0] == '/') && (caminho[1] == '\\' || caminho[1] == '/');
}

std::string PastaDe(std::string_view caminho, EstiloCaminho estilo) {
    // The colon also ends a folder in the Windows style: "C:x.fdb" gives "C:". NomeDe cuts at the
    // same place, so the two parts joined give back the whole path.
    const auto pos = caminho.find_last_of(estilo == EstiloCaminho::Windows ? std::string_view("\\/:") : std::string_view("/"));
    if (pos == std::string_view::npos) return {};
    return std::string(caminho.substr(0, pos + 1));
}

std::string NomeDe(std::string_view caminho, EstiloCaminho estilo) {
    const auto pos = caminho.find_last_of(estilo == EstiloCaminho::Windows ? std::string_view("\\/:") : std::string_view("/"));
    return std::string(pos == std::string_view::npos ? caminho : caminho.substr(pos + 1));
}

std::string ExtensaoDe(std::string_view caminho) {
    // Separators are searched together with the dot so that a dot in a folder name does not count:
    // "C:\a.b\c" has no extension, while "x.tar.gz" gives ".gz".
    const auto pos = caminho.find_last_of(".\\/:");
    if (pos == std::string_view::npos || caminho[pos] != '.') return {};
    return std::string(caminho.substr(pos));
}

std::string Maiusculas(std::string_view texto) {
    std::string r(texto);
    // The character is taken as unsigned because toupper is undefined for negative values other
    // than EOF.
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return r;
}

std::string Minusculas(std::string_view texto) {
    std::string r(texto);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return r;
}

std::string Aparar(std::string_view texto) {
    // Without the cast, bytes above 127 would be negative where char is signed, and accented
    // letters at the ends would be trimmed as blanks.
    auto branco = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t i = 0, f = texto.size();
    while (i < f && branco(texto[i])) ++i;
    while (f > i && branco(texto[f - 1])) --f;
    return std::string(texto.substr(i, f - i));
}

bool IguaisSemCaixa(std::string_view a, std::string_view b) {
    // Equal sizes also keep b[i] within range in the loop below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace qvor::os
