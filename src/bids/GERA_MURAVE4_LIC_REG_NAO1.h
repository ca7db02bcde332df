#pragma once
// GERA_XML_LIC_REG_NAO1: the all-modalities bid document ("LICITACAO-REGISTRO-PRECOS-NAO-TODAS-MODALIDADES-MENOS-
// INTERNACIONAL"), row 2 of the bid-documents screen. One file with every bid of the entity marked for sending
// ("X") of any modality but direct contracting and adhesion: the bid's own elements, the funds, the object
// block with lots, items and quotations, the modality block with the bidders and their lots, the fiscal-law
// articles, opinion, hearing and dates, then the commission, certificates, indices, taxes, judgement, appeals,
// publications, authorisations and situation. Every data finding goes to the error memo and the run goes on;
// with any finding no file is written and nothing is marked (the frame of GeradorLicitacao.h). No widgets.
//
//   OpcoesLicRegNao1 o;  o.baseNamespace = ini.LerTexto("XML", "NAMESPACE_BASE", "");
//   GERA_XML_LIC_REG_NAO1(argumentos, ambiente, o);
#include <string>

#include "bids/GeradorLicitacao.h"

namespace qvor::bids {

inline constexpr const char* kNomeBaseLicRegNao1 = "MURAVE4_1_LICITACAO.XML";
inline constexpr const char* kFamiliaLicRegNao1 = "LIC_REG_NAO";
inline constexpr const char* kDescricaoLicRegNao1 = "Licitação todas Modalidades";
inline constexpr const char* kPrefixoLayoutLicRegNao1 = "MURAVE4_LIC_REG_NAO1_";

struct OpcoesLicRegNao1 {
    std::string baseNamespace;  // the court's namespace base (setting of the installation)
};

class TGeradorLicRegNao1 final : public TGeradorLicitacao {
public:
    explicit TGeradorLicRegNao1(OpcoesLicRegNao1 opcoes = {});
    const TDescricaoGerador& Descricao() const override { return descricao_; }
    bool Escreve(TExecucaoLicitacao& run) override;

private:
    TDescricaoGerador descricao_;
    OpcoesLicRegNao1 opcoes_;
};

// The whole run: the generator on the frame with the contract's arguments (an empty layout name takes
// "MURAVE4_LIC_REG_NAO1_" with the layout year and "_A").
void GERA_XML_LIC_REG_NAO1(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                           const OpcoesLicRegNao1& opcoes = {});

}  // namespace qvor::bids
