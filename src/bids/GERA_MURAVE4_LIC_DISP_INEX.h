#pragma once
// GERA_XML_LIC_DISP_INEX: the direct-contracting document ("LICITACAO-REGISTRO-PRECOS-NAO-CONTRATACAO-DIRETA"),
// row "DISPENSA/INEXIGIBILIDADE" of the older-layout bid-documents screen. One file with every dispensation and
// non-requirement process of the entity marked for sending ("X"): the object block with its bid data, lots,
// items, quotes, works kinds and locations, then ratification, resources, fiscal-law kind, legal opinion, public
// hearing, legal basis and authorisations. Every data finding goes to the error memo and the run goes on; with any
// finding no file is written and nothing is marked (the frame of GeradorLicitacao.h). No widgets.
//
//   OpcoesDispensa o;  o.baseNamespace = ini.LerTexto("XML", "NAMESPACE_BASE", "");
//   GERA_XML_LIC_DISP_INEX(argumentos, ambiente, o);
#include <string>

#include "bids/GeradorLicitacao.h"

namespace qvor::bids {

inline constexpr const char* kNomeBaseDispensa = "MURAVE4_3_DISPENSA_INEXIGIBILIDADE.XML";
inline constexpr const char* kFamiliaDispensa = "LIC_DISP_INEX";
inline constexpr const char* kDescricaoDispensa = "Dispensa/Inexigibilidade";
inline constexpr const char* kPrefixoLayoutDispensa = "MURAVE4_LIC_REG_NAO3_";

// The legal-basis codes the conversion answers; each names the element of the contracting block it goes to.
inline constexpr const char* kFundamento8666Art24 = "FundamentoLei8666_Art24";
inline constexpr const char* kFundamento13303Art29 = "FundamentoLei13303_Art29";
inline constexpr const char* kFundamento14133Art75 = "FundamentoLei14133_Art75";
inline constexpr const char* kFundamento8666Art25 = "FundamentoLei8666_Art25";
inline constexpr const char* kFundamento13303Art30 = "FundamentoLei13303_Art30";
inline constexpr const char* kFundamento14133Art74 = "FundamentoLei14133_Art74";

// The free-text legal basis of a direct contracting ("art. 24, inciso I, da Lei nº 8.666/93", "a75ii(") read as
// the court's number of the basis and its legal-basis code: the number text ("" when not recognised) is the
// result, the code goes to `codigo` ("FundamentoLei8666_Art24" when nothing decides). Pure; never fails.
std::string ConverteFundamentoLegal(const std::string& texto, std::string& codigo);

struct OpcoesDispensa {
    std::string baseNamespace;  // the court's namespace base (setting of the installation)
};

class TGeradorDispensa final : public TGeradorLicitacao {
public:
    explicit TGeradorDispensa(OpcoesDispensa opcoes = {});
    const TDescricaoGerador& Descricao() const override { return descricao_; }
    bool Escreve(TExecucaoLicitacao& run) override;

private:
    TDescricaoGerador descricao_;
    OpcoesDispensa opcoes_;
};

// The whole run: the generator on the frame with the contract's arguments (an empty layout name takes
// "MURAVE4_LIC_REG_NAO3_" with the layout year and "_A").
void GERA_XML_LIC_DISP_INEX(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                            const OpcoesDispensa& opcoes = {});

}  // namespace qvor::bids
