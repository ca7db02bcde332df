#pragma once
// The commitments-with-contract document (MURAVE4_EMPENHO_LT<batch>.XML): the entity's commitment notes marked
// for sending that belong to a contract whose adjustment and bid the court already holds, one ns3:ArrayNovoEmpenho
// per note in NEMPG order; the notes are marked "S", "E", the batch and the run's date; one stored copy per note.
#include <string>

#include "bids/GeradorLicitacao.h"

namespace qvor::bids {

// The check-list row's generator. `baseNamespace`: the court's host origin (MURAVE.INI [XML] NAMESPACE_BASE).
class TGeradorEmpenhoContrato final : public TGeradorLicitacao {
public:
    explicit TGeradorEmpenhoContrato(std::string baseNamespace);
    const TDescricaoGerador& Descricao() const override { return d_; }
    bool Escreve(TExecucaoLicitacao& run) override;

private:
    TDescricaoGerador d_;
    std::string base_;
};

// The records query: the twelve conditions, the entity and the partition bound, in NEMPG order.
TConsultaLic ConsultaEmpenhosContrato(const std::string& empresa, const std::string& filtroParticao);

// One run of the document (the screen's row "EMPENHOS COM CONTRATO").
void GERA_XML_EMPENHO(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                      const std::string& baseNamespace);

}  // namespace qvor::bids
