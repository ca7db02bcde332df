#pragma once
// GERA_XML_LIC_REG_SIM: the price-registration-by-adhesion bid document ("LICITACAO-REGISTRO-PRECOS-SIM-
// TODAS-MODALIDADES"), row "REGISTRO DE PREÇO (APENAS CARONA / ADESÃO)" of the bid-documents screen. One file
// with every closed bid (COMP "3") of the entity in which the body adheres to another body's price
// registration (CARONA "S") and whose CADLICITACAO row is marked for sending ("X"): the bid, its object block
// with lots, items and quotations, the funds, the fiscal-responsibility declarations, the bidders with their
// results per lot and the authorisations. Every data finding goes to the error memo and the run goes on; with
// any finding no file is written and nothing is marked (the frame of GeradorLicitacao.h). No widgets.
//
//   OpcoesLicRegSim o;  o.baseNamespace = ini.LerTexto("XML", "NAMESPACE_BASE", "");
//   GERA_XML_LIC_REG_SIM(argumentos, ambiente, o);
#include <string>

#include "bids/GeradorLicitacao.h"

namespace qvor::bids {

inline constexpr const char* kNomeBaseLicRegSim = "MURAVE4_0_REGISTRO_PRECO.XML";
inline constexpr const char* kFamiliaLicRegSim = "LIC_REG_SIM";
inline constexpr const char* kDescricaoLicRegSim = "Registro de Preço";
inline constexpr const char* kPrefixoLayoutLicRegSim = "MURAVE4_LIC_REG_SIM_";

struct OpcoesLicRegSim {
    std::string baseNamespace;  // the court's namespace base (setting of the installation)
};

class TGeradorLicRegSim final : public TGeradorLicitacao {
public:
    explicit TGeradorLicRegSim(OpcoesLicRegSim opcoes = {});
    const TDescricaoGerador& Descricao() const override { return descricao_; }
    bool Escreve(TExecucaoLicitacao& run) override;

private:
    TDescricaoGerador descricao_;
    OpcoesLicRegSim opcoes_;
};

// The whole run: the generator on the frame with the contract's arguments (an empty layout name takes the
// layout "LayoutLicRegSim" of the fiscal year's names).
void GERA_XML_LIC_REG_SIM(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                          const OpcoesLicRegSim& opcoes = {});

}  // namespace qvor::bids
