/*
 * Checks the evaluation reports and the conclusive opinion. The reports run through one checker
 * driven by a parameter record, which supplies the admitted kinds of document, the path and the
 * hints. The opinion is checked in two stages: first the set of declarations as a whole, then, if
 * it is complete, each declaration's answer and justification. Every finding is preceded by a call
 * that sets the rule number, so that call has to stay ahead of the test it belongs to.
 */
#include "MURAVE/Fase5/Validacoes/Pareceres.h"

#include <algorithm>

#include "MURAVE/Fase5/Validacoes/Narrativas.h"

namespace qvor::murave::fase5::validacoes {

namespace {
// Strings at namespace scope in one file are initialised in order of definition, so the two
// prefixes must stay above the hints built from them.
const std::string kTCE = "(Entidade) Acesse QVOR9 -> Terceiro Setor -> TCE -> (Selecione a osc) -> ";
const std::string kConclusivo =
    "(Entidade) Acesse QVOR9 -> Terceiro Setor -> Conclusivo -> Relatório -> (Selecione o parecer) -> Alterar -> ";
const std::string kDicaConsideracoes = kConclusivo + "Aba Irregularidades/Ressalvas -> Preencha as considerações.";
const std::string kDicaQuestoes = kConclusivo + "Adicione as questões relativas a Fase 5 da Murave.";
const std::string kDicaJustificar =
    kConclusivo + "(Selecione a conclusão) -> Justificar -> Preencha a justificativa da questão.";

// Ordered by "tipo_declaracao", which starts at 1 while the array starts at 0: type 4 is found at
// index 3, "Regularidade dos recolhimentos dos encargos trabalhistas".
const char* const kNomesDeclaracao[] = {"Cumprimento das cláusulas",
                                        "Regularidade dos gastos",
                                        "Identificação nos comprovantes",
                                        "Regularidade dos recolhimentos dos encargos trabalhistas",
                                        "Atendimento aos princípios",
                                        "Realização de visita",
                                        "Aplicação de sanções"};
// Serves as the required count, as the highest type and as the bound for reading kNomesDeclaracao,
// so it must change together with that array.
constexpr int kDeclaracoes = 7;
}  // namespace

// --- Evaluation reports --------------------------------------------------------------------------------

const TParametrosRelatorioAvaliacao& ParametrosRelatorioComissaoAvaliacao() {
    // Built on the first call and kept until the program ends. The checker stores a reference to
    // this record, not a copy, so it can't be a plain local.
    static const TParametrosRelatorioAvaliacao p{
        "relatorio_comissao_avaliacao", "RELCOMISSAOAVALIACAO", &IFase5ValidacoesConformidade::RelatorioComissaoAvaliacao,
        {TFase5DocumentoTipo::dtContratoGestao},
        "O Relatório da Comissão de Avaliação se aplica somente a prestações de contas do tipo \"Contrato de Gestão\".",
        "Aba Relatório da Comissão de Avaliação"};
    return p;
}

const TParametrosRelatorioAvaliacao& ParametrosRelatorioGovernamentalAnaliseExecucao() {
    static const TParametrosRelatorioAvaliacao p{
        "relatorio_governamental_analise_execucao", "RELGOVERNAMENTALANALISE",
        &IFase5ValidacoesConformidade::RelatorioGovernamentalAnaliseExecucao, {TFase5DocumentoTipo::dtConvenio},
        "O Relatório Governamental da Análise da Execução se aplica somente a prestações de contas do tipo "
        "\"Convênio\".",
        "Aba Relatório Governamental da Análise da Execução"};
    return p;
}

const TParametrosRelatorioAvaliacao& ParametrosRelatorioMonitoramentoAvaliacao() {
    // The one record that admits two kinds of document; the pre-check accepts either.
    static const TParametrosRelatorioAvaliacao p{
        "relatorio_monitoramento_avaliacao", "RELMONITORAMENTOAVALIACAO",
        &IFase5ValidacoesConformidade::RelatorioMonitoramentoAvaliacao,
        {TFase5DocumentoTipo::dtTermoFomento, TFase5DocumentoTipo::dtTermoColaboracao},
        "O Relatório de Monitoramento e Avaliação se aplica somente a \"Termo de Colaboração\" e \"Termo de "
        "Fomento\".",
        "Aba Relatório de Monitoramento e Avaliação"};
    return p;
}

// Looks up the document's kind in the admitted list. A kind outside it gives one finding on the
// report's own member and a false result.
bool TFase5ValidacaoRelatorioAvaliacao::ValidateRNXXX() {
    Regra("XXX");
    const auto& tipos = FParametros.tiposAdmitidos;
    if (std::find(tipos.begin(), tipos.end(), FParent.TipoDocumento()) != tipos.end()) return true;
    Erro(FParametros.mensagemTipo, std::string("#.") + FParametros.membro, kDicaErroInterno);
    return false;
}

void TFase5ValidacaoRelatorioAvaliacao::ValidarRegras() {
    const JsonValue* s = MembroSecao();
    const std::string base = std::string("#.") + FParametros.membro;
    const std::string dica = kTCE + FParametros.aba + " -> Preencha o campo ";
    Regra("001");
    // Only the boolean true triggers the rule; an absent or false flag asks for no conclusion.
    if (VerdadeiroFase5(s, "houve_emissao_relatorio_final") && MembroFase5(s, "conclusao_relatorio") == nullptr)
        Erro("O campo \"conclusao_relatorio\" é obrigatório pois foi informado que houve emissão do relatório final.",
             base + ".conclusao_relatorio", dica + "Conclusão.");
    Regra("002");
    // Looks at the conclusion alone, not at the flag of rule 001: a conclusion of 3 needs a
    // justification even when "houve_emissao_relatorio_final" is false.
    if (LerInteiroFase5(s, "conclusao_relatorio") == std::optional<int>(3) && EmBranco(LerTextoFase5(s, "justificativa")))
        Erro("O campo \"justificativa\" é obrigatório pois a conclusão do relatório foi \"Desfavorável\".",
             base + ".justificativa", dica + "Justificativa.");
}

// --- Conclusive opinion --------------------------------------------------------------------------------

void TFase5ValidacaoParecerConclusivo::ValidarRegras() {
    const JsonValue* s = MembroSecao();
    Regra("001");
    // Tested before the declarations are read, so a missing array doesn't hide this finding.
    if (LerInteiroFase5(s, "conclusao_parecer") == std::optional<int>(3) &&
        EmBranco(LerTextoFase5(s, "consideracoes_parecer")))
        Erro("O campo \"consideracoes_parecer\" é obrigatório pois a conclusão do parecer foi \"Desfavorável\".",
             "#.parecer_conclusivo.consideracoes_parecer", kDicaConsideracoes);
    const JsonValue* declaracoes = LerListaFase5(s, "declaracoes");
    if (declaracoes == nullptr) {
        Erro("O array \"declaracoes\" é obrigatório no Parecer Conclusivo.", "#.parecer_conclusivo.declaracoes",
             kDicaErroInterno);
        return;
    }
    // The rules per declaration run only on a complete set; otherwise the user gets the findings
    // about the set alone.
    if (!ValidateRN002(declaracoes)) return;
    ParaCadaObjeto(declaracoes, [&](const JsonValue* e) {
        ValidateRN003(e);
        ValidateRN004(e);
        ValidateRN005(e);
    });
}

// The count is tested first, then the presence of each type from 1 to 7. Seven elements that cover
// seven types leave no room for a repeat, so duplicates need no test of their own: types 1, 2, 3,
// 4, 5, 6, 6 pass the count and fail because 7 is missing. An element that isn't an object is
// counted but can't stand for a type.
bool TFase5ValidacaoParecerConclusivo::ValidateRN002(const JsonValue* declaracoes) {
    Regra("002");
    const int n = static_cast<int>(declaracoes->Items().size());
    if (n != kDeclaracoes) {
        Erro("O número de declarações deve ser " + std::to_string(kDeclaracoes) + ", mas foram encontradas " +
                 std::to_string(n) + ".",
             "#.parecer_conclusivo.declaracoes", kDicaQuestoes);
        return false;
    }
    bool ok = true;
    // Goes on after a missing type, so each one gets its own finding and a hint with its name.
    for (int t = 1; t <= kDeclaracoes; ++t) {
        const bool tem = std::any_of(declaracoes->Items().begin(), declaracoes->Items().end(), [t](const auto& d) {
            return d->IsObject() && LerInteiroFase5(d.get(), "tipo_declaracao") == std::optional<int>(t);
        });
        if (tem) continue;
        ok = false;
        Erro("A declaração do tipo \"" + std::to_string(t) + "\" não foi informada.", "#.parecer_conclusivo.declaracoes",
             kConclusivo + "Adicione as questão do tipo \"" + kNomesDeclaracao[t - 1] + "\".");
    }
    return ok;
}

void TFase5ValidacaoParecerConclusivo::ValidateRN003(const JsonValue* declaracao) {
    Regra("003");
    const auto tipo = LerInteiroFase5(declaracao, "tipo_declaracao");
    const auto resposta = LerInteiroFase5(declaracao, "declaracao");
    // A declaration without a readable answer leaves this rule with no finding, since there is no
    // value to compare.
    if (!tipo || !resposta) return;
    const std::string caminho = "#.parecer_conclusivo.declaracoes[" + std::to_string(FCount) + "]";
    // Type 4 alone accepts 3 (Prejudicado). An answer of 3 passes for type 4 and is reported for
    // type 2.
    if (*tipo == 4) {
        if (*resposta < 1 || *resposta > 3)
            Erro("O valor \"" + std::to_string(*resposta) +
                     "\" para a declaração tipo 4 é inválido. Valores permitidos: 1 (Sim), 2 (Não) ou 3 (Prejudicado).",
                 caminho, kDicaErroInterno);
    } else if (*resposta != 1 && *resposta != 2) {
        Erro("O valor \"" + std::to_string(*resposta) + "\" para a declaração tipo " + std::to_string(*tipo) +
                 " é inválido. Valores permitidos: 1 (Sim) ou 2 (Não).",
             caminho, kDicaErroInterno);
    }
}

// Doesn't depend on the type or on the result of rule 003: an answer of 3 to type 2 with a blank
// justification is reported by both rules.
void TFase5ValidacaoParecerConclusivo::ValidateRN004(const JsonValue* declaracao) {
    Regra("004");
    const auto resposta = LerInteiroFase5(declaracao, "declaracao");
    if ((resposta == std::optional<int>(2) || resposta == std::optional<int>(3)) &&
        EmBranco(LerTextoFase5(declaracao, "justificativa")))
        Erro("O campo \"justificativa\" é obrigatório pois a declaração foi respondida com \"Não\" ou \"Prejudicado\".",
             "#.parecer_conclusivo.declaracoes[" + std::to_string(FCount) + "].justificativa", kDicaJustificar);
}

// For sanctions a "Sim" has to be explained as well. Rule 004 covers answers 2 and 3 and this one
// covers 1, so type 7 needs a justification for every valid answer and never gets both findings.
void TFase5ValidacaoParecerConclusivo::ValidateRN005(const JsonValue* declaracao) {
    Regra("005");
    if (LerInteiroFase5(declaracao, "tipo_declaracao") == std::optional<int>(7) &&
        LerInteiroFase5(declaracao, "declaracao") == std::optional<int>(1) &&
        EmBranco(LerTextoFase5(declaracao, "justificativa")))
        Erro("O campo \"justificativa\" é obrigatório pois a declaração de \"Aplicação de sanções\" foi respondida com "
             "\"Sim\".",
             "#.parecer_conclusivo.declaracoes[" + std::to_string(FCount) + "].justificativa", kDicaJustificar);
}

}  // namespace qvor::murave::fase5::validacoes
