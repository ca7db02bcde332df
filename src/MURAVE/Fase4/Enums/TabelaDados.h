// Reading of the code lists' data files (tab-separated UTF-8 text built into the program) and the
// text helpers the lists' lookups share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qvor::murave::fase4::enums {

// The fields of one line of a data file.
using LinhaDados = std::vector<std::string>;

// The lines of a data file's text split at tabs; blank lines and lines beginning with '#' are skipped
// and a carriage return before the line feed is dropped.
std::vector<LinhaDados> LerTabelaDados(std::string_view texto);

// A whole number field of a data file (optional '-' and digits); a malformed field is a fault of the
// data file and raises std::logic_error naming the list.
int CampoInteiro(std::string_view campo, std::string_view lista);

// The text in capitals by the rules of the user's locale (Unicode upper-casing: accented small letters
// become accented capitals, "jurídica" gives "JURÍDICA").
std::string MaiusculasLocalidade(std::string_view texto);
// The text in small letters by the same rules ("JURÍDICA" gives "jurídica").
std::string MinusculasLocalidade(std::string_view texto);

}  // namespace qvor::murave::fase4::enums
