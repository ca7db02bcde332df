#pragma once
// The payments document (MURAVE4_PAGAMENTO_LT<batch>.XML): for every payment of the entity above zero, made
// through a payment order, of a sub-commitment marked for sending whose liquidation's fiscal document the court
// already holds, one ns1:ArrayPagamento with the adjustment number, the measurement, the commitment, the fiscal
// document, the amount and date paid and whether social-security charges were withheld (a deduction into the extra
// account of court balance 218830102). The sub-commitments are marked "S" with the run's date and the batch (one
// above the highest of every partition); one stored copy per payment.
#include <cstdint>
#include <string>

#include "bids/DocumentosExecucao.h"

namespace qvor::bids {

class TGeradorPagamento final : public TGeradorExecucaoContrato {
public:
    explicit TGeradorPagamento(std::string baseNamespace);
    bool Escreve(TExecucaoLicitacao& run) override;
};

// The selection: payments of a note or another document, each through the contract or the commitment, the
// entity and the partition bound (no partition: partition < 0); no order imposed. RECOLHIDO: "S" when the
// payment's sub-commitment has the social-security deduction (as ConsultaRetencaoPrevidenciaria finds it), else "N".
TConsultaLic ConsultaPagamentos(std::int64_t entidade, int particao);
// The social-security deduction of one sub-commitment (pkemp and numsub bound), within the partition.
TConsultaLic ConsultaRetencaoPrevidenciaria(const std::string& pkemp, const std::string& numsub, int particao);

// One run of the document (the screen's row "PAGAMENTOS").
void GERA_XML_PAGAMENTO(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                        const std::string& baseNamespace);

}  // namespace qvor::bids
