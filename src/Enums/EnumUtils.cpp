/*
 * Trims by narrowing the caller's view, with no copy, so the result must not outlive that text.
 */
#include "Enums/EnumUtils.h"

namespace qvor::enums {

// The unsigned cast keeps accented UTF-8 bytes (128 and up) out of the trimmed range.
std::string_view Aparar(std::string_view texto) {
    while (!texto.empty() && static_cast<unsigned char>(texto.front()) <= ' ') texto.remove_prefix(1);
    while (!texto.empty() && static_cast<unsigned char>(texto.back()) <= ' ') texto.remove_suffix(1);
    return texto;
}

}  // namespace qvor::enums
