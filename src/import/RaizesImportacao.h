#pragma once
// What the line rewrite and the document rewrite of an imported file share: the roots of the monthly
// documents and the length of a character or entity reference.
#include <cstddef>
#include <span>
#include <string_view>

namespace qvor::importacao {

struct RaizImportacao {
    const char* elemento;
    const char* padrao;   // word of the default namespace
    const char* cadc;     // word of the cadc namespace (nullptr: none)
    const char* esquema;  // schema file before the year
    bool anoAnterior;     // the schema of the year before the client record's
};
// In the order they are tested (a longer name before its prefix).
std::span<const RaizImportacao> RaizesImportacao();

// Length of the reference that starts at `p` (an "&"), 0 when it starts none.
std::size_t Referencia(std::string_view t, std::size_t p);

}  // namespace qvor::importacao
