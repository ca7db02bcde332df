#pragma once
// State codes of the chart-of-accounts rules and the per-state constant tables that hang on them.

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qvor::pcasp {

// General failure of the chart-rules library (its own message or a rule that cannot be answered).
class EPCASPErro : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The 27 Brazilian state codes in alphabetical order of the code (ordinals 0 to 26).
enum class TPCASPUF : int {
    UfAC, UfAL, UfAM, UfAP, UfBA, UfCE, UfDF, UfES, UfGO, UfMA, UfMG, UfMS, UfMT, UfPA,
    UfPB, UfPE, UfPI, UfPR, UfRJ, UfRN, UfRO, UfRR, UfRS, UfSC, UfSE, UfSP, UfTO
};

inline constexpr int QuantidadeUF = 27;

// The codes in the order of TPCASPUF.
const std::array<std::string_view, QuantidadeUF>& CodigosUF();

// Position of a state code (case-blind) in the list above, or -1 when the text is no state code.
int IndiceUF(std::string_view uf);

// The state of a code; an unknown code raises EPCASPErro with a clear message.
TPCASPUF UFDoCodigo(std::string_view uf);

// Two-letter code of a state.
std::string_view CodigoUF(TPCASPUF uf);

// Sub-breakdown suffix that completes an expense code whose sub-breakdown is empty.
std::string_view SubdesdobroPadrao(TPCASPUF uf);

// Number of leading digits of a revenue code that the revenue table keys on, for a state and year.
int TamanhoCodreUF(TPCASPUF uf, int ano);

}  // namespace qvor::pcasp
