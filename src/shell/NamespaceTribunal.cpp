/*
 * Builds a namespace name by plain joining; a base made of slashes alone leaves "/murave/xml/"
 * plus the word.
 */
#include "shell/NamespaceTribunal.h"

namespace qvor::shell {

std::string NamespaceTribunal(std::string_view base, std::string_view palavra) {
    std::string b(base);
    while (!b.empty() && b.back() == '/') b.pop_back();
    return b + "/murave/xml/" + std::string(palavra);
}

}  // namespace qvor::shell
