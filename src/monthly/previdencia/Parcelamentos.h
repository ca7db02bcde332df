#pragma once
// The pension fund's instalment-agreement documents of the monthly package, sent by four-month period: the
// register of the agreements to be sent in the period (root "CadastrodeParcelamentoscomRPPS") and the
// period's movement of every agreement with its paid instalments (root "ParcelamentoscomRPPS"), or the
// negative declaration when the period has none. Both roots are saved with the prefix "fi".
//
//   previdencia::OpcoesPrevidencia o;  o.baseNamespace = base;  o.salvador = &salvador;
//   previdencia::CadParcRPPS(mensais, "08", o);
//   previdencia::MovParcRPPS(mensais, "08", o);
//
// Both read the run's entity's own rows in the current partition and walk all of them (a cancel is heard
// only before the rows and before the save). A register without agreements for the period writes nothing
// and leaves the earlier file of that name, with two error-log lines. A failed save shows the collector
// message and raises FalhaSalvamento.
#include <string>

#include "monthly/previdencia/DocumentoPrevidencia.h"

namespace qvor::monthly {
class TdmMensais;
}

namespace qvor::monthly::previdencia {

inline constexpr const char* kDeclaracaoSemParcelamento =
    "Não havia nenhum parcelamento vigente no quadrimestre de referência.";
inline constexpr const char* kSemParcelasPagas = "Não houve parcelas pagas.";
inline constexpr const char* kCadastroDeclaracaoNegativa =
    "Caso seja \"Declaração Negativa\" o arquivo deve ser gerado pela opção \"Movimento de Parcelamento\" sem "
    "informar registros de movimento para o Período de Referência";
// The characters of a movement's note that the document carries.
inline constexpr int kCaracteresObservacaoMovimento = 1000;

// The period's name of its last month ("04" "1º Quadrimestre", "08" "2º Quadrimestre", "12" "3º
// Quadrimestre"), empty for any other month.
std::string NomeQuadrimestre(const std::string& Mes);
// The first line of a period without agreements in the register.
std::string SemCadastroParcelamentos(const std::string& Mes);
// The information message of a period without movements.
std::string MensagemSemMovimentoParcelamentos(const std::string& Mes);

// The register of the agreements whose MESENVIO is the month (Mes as two digits, the run's month) of the
// fiscal year.
ResultadoPrevidencia CadParcRPPS(TdmMensais& mensais, const std::string& Mes, const OpcoesPrevidencia& opcoes);
// The movements of the period ending in the month (Mes as two digits, the run's month).
ResultadoPrevidencia MovParcRPPS(TdmMensais& mensais, const std::string& Mes, const OpcoesPrevidencia& opcoes);

}  // namespace qvor::monthly::previdencia
