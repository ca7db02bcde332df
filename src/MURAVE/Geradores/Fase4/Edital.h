#pragma once
// The Edital generator: one bid process of the procurement tables as a TEdital model.
#include <memory>
#include <string>

#include "MURAVE/Geradores/Fase4/Base.h"
#include "MURAVE/Models/Fase4/Edital.h"

namespace qvor::murave::geradores::fase4 {

class TGeradorFase4Edital : public TGeradorFase4Base<models::fase4::edital::TEdital> {
public:
    using TGeradorFase4Base::TGeradorFase4Base;

    // A new model of the process `pCodigo` (PROCLIC) of the entity `pEntidadeQVOR`; the caller owns it.
    // Raises EGeradorFase4 when the process cannot give an Edital; data errors go through IncluirErro.
    std::unique_ptr<models::fase4::edital::TEdital> Gerar(const std::string& pSIAFI, const std::string& pEntidadeQVOR,
                                                          const std::string& pCodigo, int pCodMURAVE, int pAmbiente,
                                                          bool pRetificacao);

    // The label of this document kind in item messages.
    static constexpr const char* kRotulo = "Edital";
};

// The private routines of the generator, visible for the tests.
namespace edital_detalhe {
// "yyyy-mm-ddThh:nn:ss" of the date's day and the time text (blank or unreadable: 00:00:00); "" when the
// date is <= 0.
std::string MontarDataHora(const std::string& hora, double data);
std::string TipoMaterialServico(const std::string& tipoProduto);
int TipoBeneficioMicroempresa(const std::string& microempresa);
int CategoriaItemLeilao(int modalidade, const std::string& descricao);
std::string ApenasDigitos(const std::string& texto);
}  // namespace edital_detalhe

}  // namespace qvor::murave::geradores::fase4
