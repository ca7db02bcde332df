#pragma once
// The investment-fund documents of the pension fund's monthly package: the register of the funds
// registered or changed in the month (CadastrosFundosInvestimento) and the month's fund movements with the
// management-certificate level (FundosInvestimento).
//
//   previdencia::OpcoesPrevidencia o;  o.baseNamespace = base;  o.salvador = &salvador;
//   previdencia::FundoInvestCad(mensais, "03", "2026", o);
//   previdencia::FundoInvestMov(mensais, "03", o);
//
// Both read the registers of the run's entity (every entity with its court code in group mode) and
// partition, write their findings to the run's error log (the document is still written) and save through
// the shared XML file saver; a failed save shows the collector message and raises.
#include <string>

#include "monthly/previdencia/DocumentoPrevidencia.h"

namespace qvor::monthly {
class TdmMensais;
}

namespace qvor::monthly::previdencia {

inline constexpr const char* kSemEnquadramento =
    "Existem registros do cadastro de Fundo de Investimento sem informação do Enquadramento!!!\r"
    "Entre no cadastro de Fundo de Investimento e Informe!!!";
inline constexpr const char* kSemNivelProGestao = "Não foi definido informação se possui nível Pró Gestão!!!";
inline constexpr const char* kMaisDeUmNivelProGestao = "Não pode haver mais de um nível Pró Gestão!!!";
inline constexpr const char* kSemMovimentoFundos = "Não foi informada nenhuma movimentação de Fundo de Investimento";
inline constexpr const char* kDeclaracaoNegativaFundos = "Nenhum dado a declarar";

// The register document of the month: Mes the month as two digits, EXERC the fiscal year, both compared
// with MESANOENVIO and used in the file name. A fund of the run's scope without classification stops it
// (message and error-log line, no file); a month without register rows writes no file and removes the
// earlier one.
ResultadoPrevidencia FundoInvestCad(TdmMensais& mensais, const std::string& Mes, const std::string& EXERC,
                                    const OpcoesPrevidencia& opcoes);

// The movement document of the month (Mes as two digits): none or several certificate rows stop it
// (message and error-log line, no file); a month without movements is written as the negative
// declaration, with its line in the error log.
ResultadoPrevidencia FundoInvestMov(TdmMensais& mensais, const std::string& Mes, const OpcoesPrevidencia& opcoes);

}  // namespace qvor::monthly::previdencia
