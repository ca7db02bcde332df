#pragma once
// The pension fund's two statements of the monthly package: the month's revenue statement (DRPR, root
// "DRPR", saved as "fi:DRPR") from the entity's ZMV_DRPA row, and the quarter's investment-return statement
// (DREI, root "DREI") from its ZMV_DREI row.
//
//   previdencia::OpcoesPrevidencia o;  o.baseNamespace = base;  o.salvador = &salvador;
//   previdencia::RecFundoInvest(mensais, "05", o);
//   previdencia::Rentabilidade(mensais, "06", o);
//
// Both read only the run's entity's own row of the month (the first one, by key) in the current partition.
// Without a row they write nothing and leave the earlier file of that name in place, with one error-log line;
// with a row their findings go to the error log and the document is still written. A failed save shows the
// collector message and raises FalhaSalvamento.
#include <string>

#include "monthly/previdencia/DocumentoPrevidencia.h"

namespace qvor::monthly {
class TdmMensais;
}

namespace qvor::monthly::previdencia {

inline constexpr const char* kPatronalNaoPositiva = "Valor Previsto da Contribuição Patronal deve ser maior que zero";
inline constexpr const char* kSemDataAvaliacao = "\"Data de Avaliação Atuarial\" deve ser informada!!!";

// The line of a month without its DRPA row (Mes as two digits).
std::string SemDRPA(const std::string& Mes);
// The quarter's name of a last month of quarter ("03" "1º Trimestre" ... "12" "4º Trimestre"), empty otherwise.
std::string NomeTrimestre(const std::string& Mes);
// The line of a quarter without its DREI row.
std::string SemDREI(const std::string& Mes);

// The revenue statement of the month (Mes as two digits, the run's month).
ResultadoPrevidencia RecFundoInvest(TdmMensais& mensais, const std::string& Mes, const OpcoesPrevidencia& opcoes);
// The investment-return statement of the quarter ending in the month (Mes as two digits, the run's month).
ResultadoPrevidencia Rentabilidade(TdmMensais& mensais, const std::string& Mes, const OpcoesPrevidencia& opcoes);

}  // namespace qvor::monthly::previdencia
