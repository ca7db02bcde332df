#pragma once
// The fiscal year's derived values: the layout year, the account-code sizes and the names of the court's
// document layouts that the generators, the viewer and the annual and planning screens read.
#include <string>
#include <vector>

namespace qvor::datamodules {

// The layout edition this program was built for (names the executable, the bid layouts and the annual notice).
inline constexpr const char* kAnoLayoutPrograma = "2026";
// The account edit mask the account sizes come from.
inline constexpr const char* kMascaraConta = "!9.9.9.9.9.99.99;0;_";

// The layout year: the fiscal year, or "2014" for 2014 and earlier years.
std::string CalculaAnoLayout(const std::string& anoExercicio);

// Digits (positions of the mask's first section minus one) and levels ("." plus one) of an account code.
int DigitosDaMascara(const std::string& mascara);
int NiveisDaMascara(const std::string& mascara);

// One layout name of the fiscal year.
struct TLayoutNome {
    std::string global;  // the name's variable, e.g. "LayoutBalancos"
    std::string valor;   // empty for the initial planning layouts of 2006 and earlier
};

// The 37 names, in their order, for a fiscal year.
std::vector<TLayoutNome> CalculaLayouts(const std::string& anoExercicio);

// Values of the main data module's unit, set when the main connection connects.
struct TGlobaisBaseDados {
    std::string AnoExercicio;
    std::string AnoLayout;
    int DigitosConta = 9;
    int NiveisConta = 7;
    int VersaoPCASP = 0;
    std::vector<TLayoutNome> Layouts;

    // The value of one layout name ("" when unknown).
    std::string Layout(const std::string& global) const;
};

TGlobaisBaseDados& GlobaisBaseDados();

}  // namespace qvor::datamodules
