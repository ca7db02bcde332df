// Internal: the text helpers shared by the log modules.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "shell/RotinasGerais.h"

namespace qvor::datamodules::detail {

inline std::string Aparar(std::string_view s) { return shell::Trim(s); }

// The first n characters of a UTF-8 text.
inline std::string Primeiros(const std::string& s, std::size_t n) {
    std::size_t i = 0, cont = 0;
    while (i < s.size() && cont < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++cont;
    }
    return s.substr(0, std::min(i, s.size()));
}

}  // namespace qvor::datamodules::detail
