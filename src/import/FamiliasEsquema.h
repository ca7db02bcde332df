#pragma once
// The court's schema families: which schema file, under the schema root, validates a document, told by
// its schema reference. The table is the data file FamiliasEsquema.tsv, built into the library.
#include <optional>
#include <string>
#include <vector>

namespace qvor::importacao {

struct TFamiliaEsquema {
    std::string texto;  // sought in the upper-cased schema reference
    std::string pasta;  // folder under the schema root ("/" between its parts)
    std::string base;   // base name; {Y} layout year, {Y+1} the year after it, {L} bid-document layout year
};

// The rows in their order (the first one that a reference contains decides).
const std::vector<TFamiliaEsquema>& FamiliasEsquema();

// The first row whose text the upper-cased reference contains; none when no row matches.
std::optional<TFamiliaEsquema> FamiliaDaReferencia(const std::string& referencia);

// The base name with its years filled: anoLayout is the fiscal year's layout year ("2014" up to 2014).
std::string BaseEsquema(const TFamiliaEsquema& familia, const std::string& anoLayout);

// The schema's path for a reference: root + "/" + folder + "/" + base name + ".XSD" (the root's final
// separator dropped); none when no row matches.
std::optional<std::string> CaminhoEsquemaFamilia(const std::string& referencia, const std::string& raiz,
                                                 const std::string& anoLayout);

}  // namespace qvor::importacao
