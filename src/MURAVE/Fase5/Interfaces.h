#pragma once
// The Fase 5 conformity rules as the section checkers see them: the driver (IFase5ValidacoesConformidade)
// with its member accessors and its scope stack, and one section checker (IFase5Validacao).
//
// - Every accessor gives the document's member of that name (first match ignoring ASCII case, directly
//   under the root) when it is present and of the expected JSON type, else nullptr. The nodes belong to
//   the document, which the caller keeps alive.
// - The scope stack names each finding: AddError writes "RN<number>-<section>: <message>" from the top
//   scope and points the finding at the top scope's node.
// - Hoje is the calendar day read once from the clock when Validate starts; every rule that compares with
//   today uses it.
#include <chrono>
#include <string>
#include <vector>

#include "MURAVE/Types.h"
#include "platform/json/Json.h"

namespace qvor::murave::fase5 {

using json::JsonValue;

// The kinds of agreement; the checkers compare ordinals (equality, and the range dtConvenio to
// dtTermoColaboracao), so the order is fixed.
enum class TFase5DocumentoTipo { dtContratoGestao, dtConvenio, dtTermoFomento, dtTermoColaboracao, dtTermoParceria };

// The kind's name in messages and hints ("Contrato de Gestão", "Convênio", ...).
std::string NomeTipoDocumento(TFase5DocumentoTipo tipo);

class IFase5ValidacoesConformidade {
public:
    virtual ~IFase5ValidacoesConformidade() = default;

    virtual const JsonValue* Descritor() const = 0;
    virtual const JsonValue* CodigoAjuste() const = 0;
    virtual const JsonValue* RelacaoEmpregados() const = 0;
    virtual const JsonValue* RelacaoBens() const = 0;
    virtual const JsonValue* Contratos() const = 0;
    virtual const JsonValue* DocumentosFiscais() const = 0;
    virtual const JsonValue* Pagamentos() const = 0;
    virtual const JsonValue* Disponibilidades() const = 0;
    virtual const JsonValue* Receitas() const = 0;
    virtual const JsonValue* AjustesSaldo() const = 0;
    virtual const JsonValue* RelacaoServidores() const = 0;
    virtual const JsonValue* Descontos() const = 0;
    virtual const JsonValue* Devolucoes() const = 0;
    virtual const JsonValue* Glosas() const = 0;
    virtual const JsonValue* Empenhos() const = 0;
    virtual const JsonValue* Repasses() const = 0;
    virtual const JsonValue* RelatorioAtividades() const = 0;
    virtual const JsonValue* DadosGeraisEntidade() const = 0;
    virtual const JsonValue* ResponsaveisOrgaoConcessor() const = 0;
    virtual const JsonValue* PublicacaoRegulamentoCompras() const = 0;
    virtual const JsonValue* PublicacaoExtratoExecucaoFisicaFinanceira() const = 0;
    virtual const JsonValue* Declaracoes() const = 0;
    virtual const JsonValue* RelatorioComissaoAvaliacao() const = 0;
    virtual const JsonValue* RelatorioGovernamentalAnaliseExecucao() const = 0;
    virtual const JsonValue* RelatorioMonitoramentoAvaliacao() const = 0;
    virtual const JsonValue* DemonstracoesContabeis() const = 0;
    virtual const JsonValue* PublicacoesParecerAta() const = 0;
    virtual const JsonValue* PublicacaoRelatorioAtividades() const = 0;
    virtual const JsonValue* TermoRelacaoBensCedidos() const = 0;
    virtual const JsonValue* PrestacaoContasEntidadeBeneficiaria() const = 0;
    virtual const JsonValue* ParecerConclusivo() const = 0;
    virtual const JsonValue* Transparencia() const = 0;

    // A copy of the top scope.
    virtual TScope CurrentScope() const = 0;
    virtual IFase5ValidacoesConformidade& UpdateScope(const TScope& scope) = 0;
    virtual IFase5ValidacoesConformidade& PushScope(const TScope& scope) = 0;
    // Removes the top scope and gives it back, the root scope too. The stack is never read or popped empty:
    // popping, reading or changing the top of an empty stack raises std::logic_error.
    virtual TScope PopScope() = 0;
    virtual IFase5ValidacoesConformidade& AddError(const std::string& message, const std::string& instancePath,
                                                   const std::string& customHint) = 0;
    virtual void UpdateNumeroRegra(const std::string& numeroRegra) = 0;
    virtual void UpdateCurrentNode(const JsonValue* currentNode) = 0;
    virtual const JsonValue* CurrentNode() const = 0;
    virtual TFase5DocumentoTipo TipoDocumento() const = 0;
    virtual std::vector<TError> Validate() = 0;

    // Today's calendar day for this run.
    virtual std::chrono::year_month_day Hoje() const = 0;
    // Depth of the scope stack (1 when only the root scope is on it).
    virtual std::size_t ProfundidadeScope() const = 0;
};

class IFase5Validacao {
public:
    virtual ~IFase5Validacao() = default;
    virtual IFase5ValidacoesConformidade& Parent() = 0;
    virtual void Validate() = 0;
};

}  // namespace qvor::murave::fase5
