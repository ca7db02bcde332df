#pragma once
// The adjustment document (MURAVE4_0_AJUSTE_<instrument>_LT<batch>.XML): the entity's adjustments marked for
// sending whose bid the court holds, one ns3:ArrayAjuste each, run once per instrument with a file of its own.
// "CONTRATO" writes the contract form (one ns3:Contrato per contract, with its lots, counts, commitments,
// publications and both signatory sides); "EMPENHO" the commitment form (one ns3:NotaEmpenhoDocSimilar per
// commitment note that stands in for a contract). Every record is checked as it is written; with any finding
// nothing is written or marked. The per-adjustment, per-contract and per-commitment statements are prepared once
// per run and run again with their keys bound.
#include <string>
#include <string_view>

#include "bids/GeradorLicitacao.h"

namespace qvor::bids {

// The instruments of the document.
inline constexpr const char* kInstrumentoContrato = "CONTRATO";
inline constexpr const char* kInstrumentoEmpenho = "EMPENHO";

// Solutions and second lines of the adjustment findings.
inline constexpr const char* kSolucaoContrato = "Solução: Entre nos Módulos Contas ou Compras altere o contrato e informe";
inline constexpr const char* kSolucaoContratoTCE =
    "Solução: Entre nos Módulos Contas ou Compras altere o contrato, clique na aba TCE e informe";
inline constexpr const char* kSolucaoContratoCiencia =
    "Solução: Entre nos Módulos Contas ou Compras altere o contrato, clique no Botão \"Termo de Ciência\" e informe";
inline constexpr const char* kSolucaoEmpenhoCiencia =
    "Entre no módulo Contas e altere o Empenho, clique na aba Murave e em seguida clique no botão \"Termo de Ciência\"!";

// The lot (or item) number of the bid product CP of the bid LI, as one SQL expression both forms' queries
// share: for a global award of a bid that is no reference table, the adhesion item of the product's lot (every
// item in a lot) or of the bid's first item (some item without lot); otherwise the adhesion item of the
// product's item; the product's ITEMP when that is null.
std::string ExpressaoNumeroLote(std::string_view cp, std::string_view li);

// The commitment form's statements of one commitment note (PKEMP bound), the partition's condition on its
// items (I) given: its items' lot (or item) numbers for a bid by item, each once, in order; and its lots'
// numbers for a bid whose every item is in a lot (0 for an item that matches no product).
std::string ConsultaItensEmpenhoAjuste(const std::string& filtroParticao);
std::string ConsultaLotesEmpenhoAjuste(const std::string& filtroParticao);

// The records query of the instrument ("CONTRATO" or any other text for "EMPENHO"), entity and partition bound.
TConsultaLic ConsultaAjustes(const std::string& instrumento, const std::string& empresa,
                             const std::string& filtroParticao);

class TGeradorAjuste final : public TGeradorLicitacao {
public:
    TGeradorAjuste(std::string instrumento, std::string baseNamespace);
    const TDescricaoGerador& Descricao() const override { return d_; }
    bool Escreve(TExecucaoLicitacao& run) override;

private:
    TDescricaoGerador d_;
    std::string instrumento_;
    std::string base_;
};

// One run of the document for `argumentos.instrumento` (the screen's rows "AJUSTE - CONTRATO" and
// "AJUSTE - EMPENHO SEM CONTRATO").
void GERA_XML_AJUSTE(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                     const std::string& baseNamespace);

}  // namespace qvor::bids
