#pragma once
// The contract-amendment document (MURAVE4_TERMOADITIVO_LT<batch>.XML): the entity's amendments of the fiscal
// year marked for sending whose contract's adjustment and bid the court holds, one ns3:ArrayTermoAditivo each,
// with their commitment notes, publications and signatories. The amendments are checked as they are written;
// with any finding nothing is written or marked. An amendment without a court code gets one in the completion's
// transaction (the layout year and nine digits, MAX+1 of the entity's codes of that year), so two workstations
// never hand out one code.
#include <cstddef>
#include <string>
#include <vector>

#include "bids/GeradorLicitacao.h"
#include "bids/bindings/MURAVE4_TERMOADITIVO_2021_A.h"

namespace qvor::bids {

// Solutions of the amendment findings.
inline constexpr const char* kSolucaoAditamento =
    "Solução: Entre no módulo Contas ou Compras, altere o Contrato, clique na aba Aditamentos e informe!";
inline constexpr const char* kSolucaoAditamentoCiencia =
    "Solução: Entre no módulo Contas ou Compras, altere o Contrato, clique na aba Aditamentos em seguida clique no "
    "botão \"Termo de Ciência\" e informe!";

class TGeradorTermoAditivo final : public TGeradorLicitacao {
public:
    explicit TGeradorTermoAditivo(std::string baseNamespace);
    const TDescricaoGerador& Descricao() const override { return d_; }
    bool Escreve(TExecucaoLicitacao& run) override;
    // Codes the amendments written without one and their "CODTCE" register rows.
    void Conclusao(TConclusaoLicitacao& c) override;

private:
    struct Consultas;
    struct SemCodigo {
        documentos::MURAVE4_TERMOADITIVO_2021_A::TXMLArrayTermoAditivo_t item;
        std::size_t linhaRegistro;
    };
    void EscreveAditamento(TExecucaoLicitacao& run, Consultas& consultas,
                           documentos::MURAVE4_TERMOADITIVO_2021_A::TXMLArrayTermoAditivo_t item);

    TDescricaoGerador d_;
    std::string base_;
    std::vector<SemCodigo> semCodigo_;
};

// The amendments query of the entity and fiscal year (MEXER), partition bound.
TConsultaLic ConsultaTermosAditivos(const std::string& empresa, int ano, const std::string& filtroParticao);

// The highest court code of the entity's amendments beginning with `ano` whose adjustment and bid were sent,
// plus one; `ano` and "000000001" for none.
std::int64_t ProximoCodigoAditamento(db::Transaction& tr, const std::string& empresa, const std::string& ano,
                                     const std::string& filtroParticao);

// One run of the document (the screen's row "TERMOS ADITIVO DO CONTRATO").
void GERA_XML_TERMOADITIVO(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                           const std::string& baseNamespace);

}  // namespace qvor::bids
