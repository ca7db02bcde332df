#pragma once
// Small text helper shared by the report routines.
#include <string>

namespace qvor::shell::relatorios {

// The text without blanks, tabs and line breaks (" \t\r\n") at both ends; other control characters stay.
inline std::string Apara(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace qvor::shell::relatorios
