#pragma once
// The balance-sheets step of the annual run: for the package chosen on the screen, one block of totals per
// entity (or per court-code group) with the budget balance, the financial balance (annex 13A's sums in its
// extra-budget totals), the balance sheet and the equity variations, saved as
// MURAVE_BALANCO_<package>_<year>.XML in the run's output folder. A cancel ends it silently (db::AbortError)
// with nothing saved; a database error or a failed save goes to the caller.
//
//   OpcoesAnual o;  o.gerarBalancos = GerarBalancos;
#include <string>

namespace qvor::monthly::anual {

class TExecucaoAnual;

inline constexpr const char* kTipoDocumentoIsolados = "Dados de Balanços Isolados";
inline constexpr const char* kTipoDocumentoConjuntos = "Dados de Balanços Conjuntos";

// "Diário não Finalizado em 31/12/<year>!!!"
std::string MensagemDiarioNaoFinalizado(const std::string& ano);

void GerarBalancos(TExecucaoAnual& run);

}  // namespace qvor::monthly::anual
