#pragma once
// The Fase 5 conformity rule driver: reads the document's top-level members once, in the member table's
// order, hands each section to its checker in that order, and gathers every finding.
//
// - A member absent, null or of another JSON type leaves its accessor empty and its checker does not run,
//   with no finding; the "termo_cessao_permissao_bens" checker (row 28) runs for every document.
// - Findings come back in the order they were added. A required read that fails inside a checker
//   (ELeituraObrigatoriaFase5) leaves Validate: the findings gathered so far are dropped and the scope
//   stack goes back to the root scope.
// - One driver serves one document and one Validate; the findings point into the document.
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <stack>
#include <vector>

#include "MURAVE/Fase5/Interfaces.h"

namespace qvor::os {
class IRelogio;
}

namespace qvor::murave::fase5 {

enum class TTipoMembro { Objeto, Lista, Texto, Logico };

struct TMembroFase5 {
    int linha;             // 1 to 31; 0 for "codigo_ajuste", which has no checker
    const char* membro;    // the member's name in the document
    TTipoMembro tipo;      // the JSON type it must have
    const char* secao;     // the section code of its findings (empty for "codigo_ajuste")
};

// The 32 rows in reading order ("codigo_ajuste" second).
const std::array<TMembroFase5, 32>& TabelaMembrosFase5();

using TFabricaValidacao = std::function<std::unique_ptr<IFase5Validacao>(IFase5ValidacoesConformidade&)>;
// The checker of each row, index 0 being row 1; an empty entry is a section without checker.
using TFabricasValidacao = std::array<TFabricaValidacao, 31>;
// The checkers of the program.
const TFabricasValidacao& FabricasValidacaoFase5();

class TFase5ValidacoesConformidade final : public IFase5ValidacoesConformidade {
public:
    // The program's checkers and clock.
    TFase5ValidacoesConformidade(const JsonValue* ADocumento, TFase5DocumentoTipo ATipoDocumento);
    TFase5ValidacoesConformidade(const JsonValue* ADocumento, TFase5DocumentoTipo ATipoDocumento,
                                 const os::IRelogio& relogio);
    TFase5ValidacoesConformidade(const JsonValue* ADocumento, TFase5DocumentoTipo ATipoDocumento,
                                 const os::IRelogio& relogio, TFabricasValidacao fabricas);

    const JsonValue* Descritor() const override { return membros_[0]; }
    const JsonValue* CodigoAjuste() const override { return membros_[1]; }
    const JsonValue* RelacaoEmpregados() const override { return membros_[2]; }
    const JsonValue* RelacaoBens() const override { return membros_[3]; }
    const JsonValue* Contratos() const override { return membros_[4]; }
    const JsonValue* DocumentosFiscais() const override { return membros_[5]; }
    const JsonValue* Pagamentos() const override { return membros_[6]; }
    const JsonValue* Disponibilidades() const override { return membros_[7]; }
    const JsonValue* Receitas() const override { return membros_[8]; }
    const JsonValue* AjustesSaldo() const override { return membros_[9]; }
    const JsonValue* RelacaoServidores() const override { return membros_[10]; }
    const JsonValue* Descontos() const override { return membros_[11]; }
    const JsonValue* Devolucoes() const override { return membros_[12]; }
    const JsonValue* Glosas() const override { return membros_[13]; }
    const JsonValue* Empenhos() const override { return membros_[14]; }
    const JsonValue* Repasses() const override { return membros_[15]; }
    const JsonValue* RelatorioAtividades() const override { return membros_[16]; }
    const JsonValue* DadosGeraisEntidade() const override { return membros_[17]; }
    const JsonValue* ResponsaveisOrgaoConcessor() const override { return membros_[18]; }
    const JsonValue* PublicacaoRegulamentoCompras() const override { return membros_[19]; }
    const JsonValue* PublicacaoExtratoExecucaoFisicaFinanceira() const override { return membros_[20]; }
    const JsonValue* Declaracoes() const override { return membros_[21]; }
    const JsonValue* RelatorioComissaoAvaliacao() const override { return membros_[22]; }
    const JsonValue* RelatorioGovernamentalAnaliseExecucao() const override { return membros_[23]; }
    const JsonValue* RelatorioMonitoramentoAvaliacao() const override { return membros_[24]; }
    const JsonValue* DemonstracoesContabeis() const override { return membros_[25]; }
    const JsonValue* PublicacoesParecerAta() const override { return membros_[26]; }
    const JsonValue* PublicacaoRelatorioAtividades() const override { return membros_[27]; }
    const JsonValue* TermoRelacaoBensCedidos() const override { return membros_[28]; }
    const JsonValue* PrestacaoContasEntidadeBeneficiaria() const override { return membros_[29]; }
    const JsonValue* ParecerConclusivo() const override { return membros_[30]; }
    const JsonValue* Transparencia() const override { return membros_[31]; }

    TScope CurrentScope() const override;
    IFase5ValidacoesConformidade& UpdateScope(const TScope& scope) override;
    IFase5ValidacoesConformidade& PushScope(const TScope& scope) override;
    TScope PopScope() override;
    IFase5ValidacoesConformidade& AddError(const std::string& message, const std::string& instancePath,
                                           const std::string& customHint) override;
    void UpdateNumeroRegra(const std::string& numeroRegra) override;
    void UpdateCurrentNode(const JsonValue* currentNode) override;
    const JsonValue* CurrentNode() const override;
    TFase5DocumentoTipo TipoDocumento() const override { return tipoDocumento_; }
    std::vector<TError> Validate() override;
    std::chrono::year_month_day Hoje() const override { return hoje_; }
    std::size_t ProfundidadeScope() const override { return scope_.size(); }

    // The member of a row of the table (index as in TabelaMembrosFase5()).
    const JsonValue* Membro(std::size_t indice) const { return membros_.at(indice); }

private:
    void LoadMembers();
    // The top scope; std::logic_error when the stack is empty.
    TScope& Topo();
    const TScope& Topo() const;

    std::vector<TScope> scope_;
    std::vector<TError> errors_;
    const JsonValue* documento_;
    TFase5DocumentoTipo tipoDocumento_;
    std::array<const JsonValue*, 32> membros_{};
    const os::IRelogio& relogio_;
    TFabricasValidacao fabricas_;
    std::chrono::year_month_day hoje_{};
};

}  // namespace qvor::murave::fase5
