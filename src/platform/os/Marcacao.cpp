/*
 * Escapes in one pass over the input, so the & of an entity it writes is never escaped again,
 * while entities already in s are.
 */
#include "platform/os/Marcacao.h"

namespace qvor::os {

std::string EscapaMarcacao(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            default: r += c;
        }
    }
    return r;
}

}  // namespace qvor::os
