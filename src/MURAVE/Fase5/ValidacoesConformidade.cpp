/*
 * Runs the section checkers over one JSON document and collects their findings. The constructor
 * pushes a root scope and resolves the top-level members into an array that follows the member
 * table; Validate then walks that table, builds the checker of a row through its factory and
 * passes itself as the parent. Checkers read sections through the accessors and report through
 * AddError, which stamps a finding with the rule, section and node of the top scope. The table,
 * the member array and the factory array must therefore stay aligned.
 */
#include "MURAVE/Fase5/ValidacoesConformidade.h"

#include <stdexcept>

#include "MURAVE/Fase5/Validacoes/Base.h"
#include "MURAVE/Fase5/Validacoes/Declaracoes.h"
#include "MURAVE/Fase5/Validacoes/Descritor.h"
#include "MURAVE/Fase5/Validacoes/Despesas.h"
#include "MURAVE/Fase5/Validacoes/Empenhos.h"
#include "MURAVE/Fase5/Validacoes/Glosas.h"
#include "MURAVE/Fase5/Validacoes/Repasses.h"
#include "MURAVE/Fase5/Validacoes/Saldos.h"
#include "MURAVE/Fase5/Validacoes/RelacaoBens.h"
#include "MURAVE/Fase5/Validacoes/RelacaoEmpregados.h"
#include "MURAVE/Fase5/Validacoes/Pareceres.h"
#include "MURAVE/Fase5/Validacoes/Publicacoes.h"
#include "MURAVE/Fase5/Validacoes/RelacaoServidores.h"
#include "MURAVE/Fase5/Validacoes/RelatorioAtividades.h"
#include "platform/os/Ambiente.h"

namespace qvor::murave::fase5 {

namespace {
// This is a row number, not a table index. The two agree from row 2 on, while row 1 sits at index
// 0 and row 0 at index 1.
constexpr std::size_t kLinhaTermoBensCedidos = 28;
}

const std::array<TMembroFase5, 32>& TabelaMembrosFase5() {
    using T = TTipoMembro;
    // Position matters as much as content: the header's accessors read membros_ by this index, so
    // moving a row makes them return another section, and it also changes the order of the
    // findings.
    static const std::array<TMembroFase5, 32> tabela{{
        {1, "descritor", T::Objeto, "DESCRITOR"},
        {0, "codigo_ajuste", T::Texto, ""},
        {2, "relacao_empregados", T::Lista, "RELEMPREGADOS"},
        {3, "relacao_bens", T::Objeto, "RELBENS"},
        {4, "contratos", T::Lista, "CONTRATOS"},
        {5, "documentos_fiscais", T::Lista, "DOCFISCAIS"},
        {6, "pagamentos", T::Lista, "PAGAMENTOS"},
        {7, "disponibilidades", T::Objeto, "DISPONIBILIDADES"},
        {8, "receitas", T::Objeto, "RECEITAS"},
        {9, "ajustes_saldo", T::Objeto, "AJUSTESSALDO"},
        {10, "servidores_cedidos", T::Lista, "RELSERVIDORES"},
        {11, "descontos", T::Lista, "DESCONTOS"},
        {12, "devolucoes", T::Lista, "DEVOLUCOES"},
        {13, "glosas", T::Lista, "GLOSAS"},
        {14, "empenhos", T::Lista, "EMPENHOS"},
        {15, "repasses", T::Lista, "REPASSES"},
        {16, "relatorio_atividades", T::Objeto, "RELATATividades"},
        {17, "dados_gerais_entidade_beneficiaria", T::Objeto, "DADOSGERAISENTIDADE"},
        {18, "responsaveis_membros_orgao_concessor", T::Objeto, "RESPONSAVEISORGAOCONCESSOR"},
        {19, "publicacao_regulamento_compras", T::Objeto, "PUBREGCOMPRAS"},
        {20, "publicacao_extrato_execucao_fisica_financeira", T::Objeto, "PUBEXTRATOEXEC"},
        {21, "declaracoes", T::Objeto, "DECLARACOES"},
        {22, "relatorio_comissao_avaliacao", T::Objeto, "RELCOMISSAOAVALIACAO"},
        {23, "relatorio_governamental_analise_execucao", T::Objeto, "RELGOVERNAMENTALANALISE"},
        {24, "relatorio_monitoramento_avaliacao", T::Objeto, "RELMONITORAMENTOAVALIACAO"},
        {25, "demonstracoes_contabeis", T::Objeto, "DEMONSTRACOESCONTABEIS"},
        {26, "publicacoes_parecer_ata", T::Lista, "PUBPARECERATA"},
        {27, "publicacao_relatorio_atividades", T::Objeto, "PUBRELATORIOATIVIDADES"},
        {28, "termo_cessao_permissao_bens", T::Logico, "TERMORELACAOBENSCEDIDOS"},
        {29, "prestacao_contas_entidade_beneficiaria", T::Objeto, "PRESTACAOCONTASENTIDADE"},
        {30, "parecer_conclusivo", T::Objeto, "PARECERCONCLUSIVO"},
        {31, "transparencia", T::Objeto, "TRANSPARENCIA"},
    }};
    return tabela;
}

namespace {
template <class T>
TFabricaValidacao Fabrica() {
    // The lambda captures nothing and builds no checker until it is called, so a T has to be
    // constructible from the parent reference alone.
    return [](IFase5ValidacoesConformidade& pai) -> std::unique_ptr<IFase5Validacao> {
        return std::make_unique<T>(pai);
    };
}

// Needs a non-null v, which LoadMembers tests first. A JSON null fails all four tests and so
// counts as missing.
bool TemTipo(const JsonValue* v, TTipoMembro tipo) {
    switch (tipo) {
        case TTipoMembro::Objeto: return v->IsObject();
        case TTipoMembro::Lista: return v->IsArray();
        case TTipoMembro::Texto: return v->IsString();
        case TTipoMembro::Logico: return v->IsBool();
    }
    return false;
}
}  // namespace

const TFabricasValidacao& FabricasValidacaoFase5() {
    // Built once, on the first call, and shared afterwards; a driver keeps its own copy because
    // the constructor takes the array by value. Entry i belongs to row i + 1, so f[3] is the
    // checker of row 4, "contratos".
    static const TFabricasValidacao fabricas = [] {
        TFabricasValidacao f{};
        f[0] = Fabrica<validacoes::TFase5ValidacaoDescritor>();
        f[1] = Fabrica<validacoes::TFase5ValidacaoRelacaoEmpregados>();
        f[2] = Fabrica<validacoes::TFase5ValidacaoRelacaoBens>();
        f[3] = Fabrica<validacoes::TFase5ValidacaoContratos>();
        f[4] = Fabrica<validacoes::TFase5ValidacaoDocumentosFiscais>();
        f[5] = Fabrica<validacoes::TFase5ValidacaoPagamentos>();
        f[6] = Fabrica<validacoes::TFase5ValidacaoDisponibilidades>();
        f[7] = Fabrica<validacoes::TFase5ValidacaoReceitas>();
        f[8] = Fabrica<validacoes::TFase5ValidacaoAjustesSaldo>();
        f[9] = Fabrica<validacoes::TFase5ValidacaoRelacaoServidores>();
        f[10] = Fabrica<validacoes::TFase5ValidacaoDescontos>();
        f[11] = Fabrica<validacoes::TFase5ValidacaoDevolucoes>();
        f[12] = Fabrica<validacoes::TFase5ValidacaoGlosas>();
        f[13] = Fabrica<validacoes::TFase5ValidacaoEmpenhos>();
        f[14] = Fabrica<validacoes::TFase5ValidacaoRepasses>();
        f[15] = Fabrica<validacoes::TFase5ValidacaoRelatorioAtividades>();
        f[16] = Fabrica<validacoes::TFase5ValidacaoDadosGeraisEntidade>();
        f[17] = Fabrica<validacoes::TFase5ValidacaoResponsaveisOrgaoConcessor>();
        f[18] = Fabrica<validacoes::TFase5ValidacaoPublicacaoRegulamentoCompras>();
        f[19] = Fabrica<validacoes::TFase5ValidacaoPublicacaoExtratoExecucaoFisicaFinanceira>();
        f[20] = Fabrica<validacoes::TFase5ValidacaoDeclaracoes>();
        f[21] = Fabrica<validacoes::TFase5ValidacaoRelatorioComissaoAvaliacao>();
        f[22] = Fabrica<validacoes::TFase5ValidacaoRelatorioGovernamentalAnaliseExecucao>();
        f[23] = Fabrica<validacoes::TFase5ValidacaoRelatorioMonitoramentoAvaliacao>();
        f[24] = Fabrica<validacoes::TFase5ValidacaoDemonstracoesContabeis>();
        f[25] = Fabrica<validacoes::TFase5ValidacaoPublicacoesParecerAta>();
        f[26] = Fabrica<validacoes::TFase5ValidacaoPublicacaoRelatorioAtividades>();
        f[27] = Fabrica<validacoes::TFase5ValidacaoTermoRelacaoBensCedidos>();
        f[28] = Fabrica<validacoes::TFase5ValidacaoPrestacaoContasEntidadeBeneficiaria>();
        f[29] = Fabrica<validacoes::TFase5ValidacaoParecerConclusivo>();
        f[30] = Fabrica<validacoes::TFase5ValidacaoTransparencia>();
        return f;
    }();
    return fabricas;
}

TFase5ValidacoesConformidade::TFase5ValidacoesConformidade(const JsonValue* ADocumento,
                                                           TFase5DocumentoTipo ATipoDocumento)
    : TFase5ValidacoesConformidade(ADocumento, ATipoDocumento, os::RelogioPrograma()) {}

TFase5ValidacoesConformidade::TFase5ValidacoesConformidade(const JsonValue* ADocumento,
                                                           TFase5DocumentoTipo ATipoDocumento,
                                                           const os::IRelogio& relogio)
    : TFase5ValidacoesConformidade(ADocumento, ATipoDocumento, relogio, FabricasValidacaoFase5()) {}

TFase5ValidacoesConformidade::TFase5ValidacoesConformidade(const JsonValue* ADocumento,
                                                           TFase5DocumentoTipo ATipoDocumento,
                                                           const os::IRelogio& relogio, TFabricasValidacao fabricas)
    : documento_(ADocumento), tipoDocumento_(ATipoDocumento), relogio_(relogio), fabricas_(std::move(fabricas)) {
    // The root scope must exist before any checker runs, since Topo throws on an empty stack. Its
    // node is the document itself.
    scope_.push_back(TScope{"", "", ADocumento});
    LoadMembers();
}

void TFase5ValidacoesConformidade::LoadMembers() {
    // A null or non-object document is not an error here: all the members stay null, and Validate
    // then runs just the row 28 checker.
    if (documento_ == nullptr || !documento_->IsObject()) return;
    const auto& tabela = TabelaMembrosFase5();
    for (std::size_t i = 0; i < tabela.size(); ++i) {
        const JsonValue* v = documento_->FindIgnoreCase(tabela[i].membro);
        // A member of the wrong type is stored as null. If "contratos" arrives as an object
        // instead of a list, Contratos() returns null.
        membros_[i] = v != nullptr && TemTipo(v, tabela[i].tipo) ? v : nullptr;
    }
}

namespace {
// Calling back() or pop_back() on an empty vector is undefined behaviour, so Topo turns an
// unbalanced pop into an exception.
[[noreturn]] void PilhaVazia() { throw std::logic_error("Unbalanced stack or queue operation"); }
}  // namespace

TScope& TFase5ValidacoesConformidade::Topo() {
    if (scope_.empty()) PilhaVazia();
    return scope_.back();
}

const TScope& TFase5ValidacoesConformidade::Topo() const {
    if (scope_.empty()) PilhaVazia();
    return scope_.back();
}

TScope TFase5ValidacoesConformidade::CurrentScope() const { return Topo(); }

IFase5ValidacoesConformidade& TFase5ValidacoesConformidade::UpdateScope(const TScope& scope) {
    // Replaces the top scope and leaves the depth unchanged, so no matching PopScope is due for
    // it.
    Topo() = scope;
    return *this;
}

IFase5ValidacoesConformidade& TFase5ValidacoesConformidade::PushScope(const TScope& scope) {
    scope_.push_back(scope);
    return *this;
}

TScope TFase5ValidacoesConformidade::PopScope() {
    // The copy is taken before pop_back destroys the element. Each push needs exactly one pop: one
    // pop too many removes the root scope, and the next access to the top throws.
    TScope topo = Topo();
    scope_.pop_back();
    return topo;
}

IFase5ValidacoesConformidade& TFase5ValidacoesConformidade::AddError(const std::string& message,
                                                                     const std::string& instancePath,
                                                                     const std::string& customHint) {
    // Rule number and node come from the top scope, so a checker has to set them before it
    // reports. With NumeroRegra "001" and Validacao "RECEITAS" the text becomes "RN001-RECEITAS: "
    // followed by the message.
    const TScope& topo = Topo();
    TError e;
    e.ErrorMessage("RN" + topo.NumeroRegra + "-" + topo.Validacao + ": " + message)
        .InstancePath(instancePath)
        .InstanceNode(topo.CurrentNode)
        .CustomHint(customHint);
    errors_.push_back(std::move(e));
    return *this;
}

// Changes the top scope alone; the scope below keeps its own rule number and shows it again after
// the pop.
void TFase5ValidacoesConformidade::UpdateNumeroRegra(const std::string& numeroRegra) { Topo().NumeroRegra = numeroRegra; }

void TFase5ValidacoesConformidade::UpdateCurrentNode(const JsonValue* currentNode) { Topo().CurrentNode = currentNode; }

const JsonValue* TFase5ValidacoesConformidade::CurrentNode() const { return Topo().CurrentNode; }

std::vector<TError> TFase5ValidacoesConformidade::Validate() {
    errors_.clear();
    // The date is read once per run, so checkers that ask for Hoje() agree even when the run
    // crosses midnight.
    hoje_ = relogio_.Hoje();
    const auto& tabela = TabelaMembrosFase5();
    try {
        for (std::size_t i = 0; i < tabela.size(); ++i) {
            const int linha = tabela[i].linha;
            // Row 0 has no checker, and without this test linha - 1 would turn into a huge index
            // into fabricas_.
            if (linha == 0) continue;
            const auto& fabrica = fabricas_[static_cast<std::size_t>(linha - 1)];
            // Calling an empty std::function would throw std::bad_function_call, so a section
            // without a factory is passed over.
            if (!fabrica) continue;
            // Row 28 goes on with a null member, so its checker has to cope with
            // TermoRelacaoBensCedidos() returning null.
            if (membros_[i] == nullptr && static_cast<std::size_t>(linha) != kLinhaTermoBensCedidos) continue;
            // The checker lives for this iteration only, which keeps its state out of the next
            // section. After a normal return the scope stack is not reset, so a checker must pop
            // whatever it pushed.
            std::unique_ptr<IFase5Validacao> verificador = fabrica(*this);
            verificador->Validate();
        }
    } catch (...) {
        // the stack as Create left it: the root scope alone
        errors_.clear();
        // A checker that threw may have left scopes pushed at any depth; assign drops them all
        // before the same exception goes on to the caller.
        scope_.assign(1, TScope{"", "", documento_});
        throw;
    }
    std::vector<TError> r = std::move(errors_);
    // A moved-from vector is valid but its content is unspecified; clear makes it certainly empty.
    errors_.clear();
    return r;
}

}  // namespace qvor::murave::fase5
