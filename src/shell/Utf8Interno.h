// Small UTF-8 helpers used inside the shell library (not a public interface).
#pragma once

#include <string>
#include <string_view>

namespace qvor::shell::detalhe {

// The text's characters; a byte that does not start a valid UTF-8 sequence counts as one character of
// its own code (0x80-0xFF), so nothing is lost.
std::u32string DecodificaUtf8(std::string_view texto);
void AnexaUtf8(std::string& destino, char32_t c);
std::string CodificaUtf8(std::u32string_view texto);

}  // namespace qvor::shell::detalhe
