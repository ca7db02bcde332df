#pragma once
// Value classes that normalise budget codes: expense economic category (TCatec) and revenue
// nature (TCodre).

#include <string>
#include <string_view>
#include <vector>

#include "pcasp/PCASPUF.h"

namespace qvor::pcasp {

// Splits a text the way a delimited list is read: the delimiter and blanks separate parts,
// double quotes enclose a part (a doubled quote inside stands for one).
std::vector<std::string> DivideDelimitado(std::string_view valor, char delimitador);

class TCatec {
public:
    std::string Categoria;
    std::string Grupo;
    std::string Modalidade;
    std::string Elemento;
    std::string Desdobro;
    std::string Subdesdobro;

    TCatec() = default;
    explicit TCatec(std::string_view valor);

    // Dotted form: 3.3.90.30[.01[.0203]].
    std::string ToString() const;
    // Undotted key of the expense table; an empty sub-breakdown takes the state's default suffix.
    // The fiscal year does not change the result.
    std::string ToString(TPCASPUF uf, std::string_view exercicio = {}) const;
};

class TCodre {
public:
    std::string Codre;

    TCodre() = default;
    explicit TCodre(std::string_view valor) : Codre(valor) {}

    // Undotted revenue key: the first digits that the revenue table keys on for the state and year.
    std::string ToString(TPCASPUF uf, std::string_view exercicio) const;
};

}  // namespace qvor::pcasp
