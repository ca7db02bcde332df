/*
 * Expands a condition template in one left-to-right pass that alternates between expecting a piece
 * and expecting a +, throwing std::logic_error as soon as the alternation breaks.
 */
#include "pcasp/msc/Notacao.h"

#include <stdexcept>

namespace qvor::pcasp::msc {

std::string Expande(std::string_view modelo, std::string_view a, std::string_view b,
                    std::string_view t) {
    std::string r;
    r.reserve(modelo.size() + 64);
    bool esperaPeca = true;  // a piece is due (at the start and after each +)
    size_t i = 0;
    auto falha = [&](const char* o_que) {
        throw std::logic_error(std::string("Modelo de condição mal formado (") + o_que + ") em: " +
                               std::string(modelo.substr(0, 60)));
    };
    while (i < modelo.size()) {
        const char c = modelo[i];
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '+') {
            if (esperaPeca) falha("+ sem peça");
            esperaPeca = true;
            ++i;
            continue;
        }
        if (!esperaPeca) falha("falta +");
        if (c == '"') {
            // A literal runs to the next double quote with no escape, so it cannot hold one
            // itself; blanks and + inside it are copied as they are.
            const size_t fim = modelo.find('"', i + 1);
            if (fim == std::string_view::npos) falha("aspas sem par");
            r.append(modelo.substr(i + 1, fim - i - 1));
            i = fim + 1;
        } else if (c == 'A') {
            // Values are appended verbatim and not scanned again, so a quote or + in them is plain
            // text.
            r.append(a);
            ++i;
        } else if (c == 'B') {
            r.append(b);
            ++i;
        } else if (c == 'T') {
            r.append(t);
            ++i;
        } else {
            falha("símbolo desconhecido");
        }
        esperaPeca = false;
    }
    // An empty template gives an empty text, but one of blanks only still awaits a piece and
    // throws.
    if (esperaPeca && !modelo.empty()) falha("termina em +");
    return r;
}

}  // namespace qvor::pcasp::msc
