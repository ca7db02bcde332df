#pragma once
// What the MSC fragments, the category filters and the follow-up code lists read of the
// chart-rules service, handed in as a small context so that the rules stay free functions.
//
//   TContextoMSC ctx = ContextoDe(pcasp);        // from the service
//   TContextoMSC ctx{"2024", "PB", "PB", [] { return 8; }};   // or by hand (tests)

#include <functional>
#include <string>
#include <string_view>

namespace qvor::pcasp {
class TPCASP;
}

namespace qvor::pcasp::msc {

struct TContextoMSC {
    std::string Exercicio;   // FExercicio: the fiscal year as text
    std::string Estado;      // FEstado: the client's state code
    std::string UFReceita;   // F_UF_RECEITA: the state whose revenue layout applies
    // Revenue-code length of the state and year; asked only where a rule needs it.
    std::function<int()> TamanhoCodre;
    // Receives the failures that an operation swallows by design; stderr when empty.
    std::function<void(const std::string&)> RegistraErro;

    int Ano() const;  // the fiscal year as a number; raises the conversion error when it is not one
    void Registra(const std::string& mensagem) const;
};

// The context of a service object (the object must outlive the context).
TContextoMSC ContextoDe(const TPCASP& pcasp);

// An alias or column prefix handed to the library: blank (empty or only blanks, returned as the
// empty text) or an SQL identifier [A-Za-z_][A-Za-z0-9_$]* (returned as passed); anything else
// raises EPCASPErro.
std::string AliasVerificado(std::string_view alias);

}  // namespace qvor::pcasp::msc
