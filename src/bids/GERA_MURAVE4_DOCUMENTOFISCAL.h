#pragma once
// The fiscal-documents document (MURAVE4_DOCUMENTOFISCAL_LT<batch>.XML): for every liquidation of the entity
// whose fiscal document (a note, or another document) was marked for sending, one ns1:ArrayDocumentoFiscal with the
// adjustment number, the measurement, the commitment and the document's number, state, value and date, in
// adjustment-number order. The liquidation and both fiscal-document tables are marked "S" with the run's date and
// the batch (the liquidations' batch column is the one the execution document also sets); one stored copy per row.
#include <cstdint>
#include <string>

#include "bids/DocumentosExecucao.h"

namespace qvor::bids {

class TGeradorDocumentoFiscal final : public TGeradorExecucaoContrato {
public:
    explicit TGeradorDocumentoFiscal(std::string baseNamespace);
    bool Escreve(TExecucaoLicitacao& run) override;
};

// The selection: notes and other documents, each through the contract or the commitment, the entity and the
// partition bound (no partition: partition < 0), "order by 3 ".
TConsultaLic ConsultaDocumentosFiscais(std::int64_t entidade, int particao);

// One run of the document (the screen's row "DOCUMENTO FISCAL").
void GERA_XML_DOCUMENTOFISCAL(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                              const std::string& baseNamespace);

}  // namespace qvor::bids
