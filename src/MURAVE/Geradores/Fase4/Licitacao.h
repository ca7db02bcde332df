#pragma once
// The Licitacao generator: how one bid process went, item by item and bidder by bidder, as a TLicitacao
// model. It follows the Edital: its codigoEdital is the code under which the court accepted the Edital.
#include <memory>
#include <string>
#include <string_view>

#include "MURAVE/Geradores/Fase4/Base.h"
#include "MURAVE/Models/Fase4/Licitacao.h"

namespace qvor::murave::geradores::fase4 {

class TGeradorFase4Licitacao : public TGeradorFase4Base<models::fase4::licitacao::TLicitacao> {
public:
    using TGeradorFase4Base::TGeradorFase4Base;

    // A new model of the process `pCodigo` (PROCLIC) of the entity `pEntidadeQVOR`; the caller owns it.
    // Raises EGeradorFase4 when the process cannot give a Licitacao; an item homologated without bidders
    // goes through IncluirErro.
    std::unique_ptr<models::fase4::licitacao::TLicitacao> Gerar(const std::string& pSIAFI,
                                                                const std::string& pEntidadeQVOR,
                                                                const std::string& pCodigo, int pCodMURAVE,
                                                                int pAmbiente, bool pRetificacao);

    // The label of this document kind in item messages.
    static constexpr const char* kRotulo = "Licitação";
};

// The private routines of the generator, visible for the tests and the benchmark.
namespace licitacao_detalhe {
std::string ApenasDigitos(const std::string& texto);
// The item situation (1 to 5) of the process status COMP and the item's acceptance letter.
int SituacaoItemInterna(std::string_view comp, std::string_view aceito);
// The economic-index kind (1 to 8) whose name TPINDICE contains, ignoring case.
int TipoIndiceEconomico(std::string_view tpIndice);
// The header query, fixed lines ending in CR LF with comments between the groups.
std::string SqlCabecalho(const TGeradorFase4Nucleo& g);
// The bidder queries: with the process's partition, without it, and the register fallback of one item
// condition.
std::string SqlLicitantesComParticao(const TGeradorFase4Nucleo& g);
std::string SqlLicitantesSemParticao(const TGeradorFase4Nucleo& g);
std::string SqlLicitantesCadastro(const TGeradorFase4Nucleo& g, std::string_view condicaoItem);
// The item-budget query (parameter PK_CADLIC).
const char* SqlOrcamento();
// The register fallback's condition of a lot (parameter LOTE_CAD): the item mask (or the item) read as a
// number when it is made of digits; any other mask ("1.2") matches no lot and never fails the statement.
const char* CondicaoLoteCadastro();
}  // namespace licitacao_detalhe

}  // namespace qvor::murave::geradores::fase4
