/*
 * Checks each transfer against the commitment it refers to, and then the total transferred per
 * commitment. The commitments are first indexed by key; a transfer that finds its commitment there
 * goes through the date, value and justification rules and is added to that commitment's sum. The
 * totals are compared only after the walk, when the sums are complete. The end of the period has
 * to be obtained before the rules run, because the date rule dereferences it.
 */
#include "MURAVE/Fase5/Validacoes/Repasses.h"

#include "MURAVE/Fase5/Validacoes/Descritor.h"
#include "MURAVE/Fase5/Validacoes/Empenhos.h"

namespace qvor::murave::fase5::validacoes {

namespace {
const char* const kDicaEmpenhoConvenio =
    "(Entidade) Acesse QVOR9 -> Contas -> Despesa -> Empenhos -> (Selecione o Empenho) -> Alterar -> Altere o campo "
    "Convênio/Termo.";
const char* const kDicaRepasseData =
    "(OSC) Acesse QEL -> Lançamentos -> Crédito -> (Selecione o Repasse) -> Alterar -> Altere o campo Data.";
const char* const kDicaCronograma =
    "(OSC) Acesse QEL -> Financeiro -> Previsão de Repasses -> (Selecione o Cronograma) -> Alterar -> Altere o campo "
    "Valor referente ao mês e data do Empenho.";
const char* const kDicaAnotacoes =
    "(OSC) Acesse QEL -> Lançamentos -> Crédito -> (Selecione o Repasse) -> Alterar -> Altere o campo Anotações.";

std::string Q(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

bool TFase5ValidacaoRepasses::ValidateRNXXX() {
    Regra("XXX");
    FCount = -1;
    // An end date already obtained is kept, so a repeated call does not ask for it again. Without
    // a date the method returns false.
    if (FFimPeriodo) return true;
    FFimPeriodo = FimDoMesOuErro("os repasses");
    return FFimPeriodo.has_value();
}

void TFase5ValidacaoRepasses::ValidarRegras() {
    // The map holds pointers into the parent's JSON, not copies, so that tree must stay alive and
    // unchanged while the rules run. With no commitments the map stays empty and every transfer
    // fails rule 001.
    if (const JsonValue* empenhos = FParent.Empenhos())
        for (const auto& e : empenhos->Items())
            if (e->IsObject()) FEmpenhosMap.emplace(ChaveEmpenho(e.get()), e.get());

    FCount = -1;
    for (const auto& item : FParent.Repasses()->Items()) {
        ++FCount;
        if (!item->IsObject()) continue;
        const JsonValue* r = item.get();
        FParent.UpdateCurrentNode(r);
        const JsonValue* empenho = ValidateRN001(r);
        // A transfer without a matching commitment is left out of the sums as well. That is why
        // each key in FRepasseSums is sure to exist in FEmpenhosMap when ValidateRN004 looks it
        // up.
        if (empenho == nullptr) continue;
        ValidateRN002(r, empenho);
        ValidateRN003(r, empenho);
        ValidateRN005(r);
        ValidateRN006(r);
        if (const auto valor = LerDecimal(r, "valor_repasse")) {
            const TChave chave = ChaveEmpenho(LerObjetoFase5(r, "identificacao_empenho"));
            // The current size is the index the next new sum will get. For commitments A, B, A,
            // the first two transfers take slots 0 and 1, and the third finds slot 0 and adds to
            // it.
            const auto [it, novo] = FIndiceSomas.emplace(chave, FRepasseSums.size());
            if (novo) {
                FRepasseSums.emplace_back(chave, *valor);
            } else if (auto& soma = FRepasseSums[it->second].second) {
                // A failed addition empties the sum instead of ending the validation. Later
                // transfers of that commitment then skip the addition, and ValidateRN004 passes
                // over it.
                try {
                    *soma += *valor;
                } catch (const std::exception&) {
                    soma.reset();
                }
            }
        }
    }
    ValidateRN004();
}

// Returns the commitment the transfer points to, or nullptr after reporting either a missing
// identification object or a key that is not in the document.
const JsonValue* TFase5ValidacaoRepasses::ValidateRN001(const JsonValue* r) {
    Regra("001");
    const std::string caminho = "#.repasses[" + std::to_string(FCount) + "].identificacao_empenho";
    const JsonValue* identificacao = LerObjetoFase5(r, "identificacao_empenho");
    if (identificacao == nullptr) {
        Erro("Estrutura do repasse inválida. Objeto \"identificacao_empenho\" não encontrado.", caminho,
             kDicaErroInterno);
        return nullptr;
    }
    const TChave chave = ChaveEmpenho(identificacao);
    const auto it = FEmpenhosMap.find(chave);
    if (it != FEmpenhosMap.end()) return it->second;
    Erro("O empenho " + Q(JuntarChave(chave)) + " associado ao repasse não foi encontrado na prestação de contas atual.",
         caminho, kDicaEmpenhoConvenio);
    return nullptr;
}

void TFase5ValidacaoRepasses::ValidateRN002(const JsonValue* r, const JsonValue* empenho) {
    Regra("002");
    const auto textoRepasse = LerComoTexto(r, "data_repasse");
    const auto textoEmissao = LerComoTexto(empenho, "data_emissao");
    // A missing date, or below one that DataISO cannot read, ends the rule without an error.
    if (!textoRepasse || !textoEmissao) return;
    const auto repasse = DataISO(*textoRepasse);
    const auto emissao = DataISO(*textoEmissao);
    if (!repasse || !emissao) return;
    const std::string caminho = "#.repasses[" + std::to_string(FCount) + "].data_repasse";
    if (Antes(*repasse, *emissao)) {
        Erro("A data do repasse (" + *textoRepasse + ") não pode ser anterior à data de emissão do empenho (" +
                 *textoEmissao + ").",
             caminho, kDicaRepasseData);
        // Leaves after the first error, so a transfer gets at most one message about its date.
        return;
    }
    // A transfer made in the month after the period is accepted.
    const Dia carencia = UltimoDiaDoMes(SomarMeses(*FFimPeriodo, 1));
    // With a period ending on 2024-11-30 the last accepted day is 2024-12-31, so a transfer on
    // 2025-01-01 is an error. The message still quotes the end of the period, not the extended
    // limit.
    if (Antes(*FFimPeriodo, *repasse) && Antes(carencia, *repasse))
        Erro("A data do repasse (" + *textoRepasse + ") não pode ser posterior à data final do período da prestação (" +
                 FormatarData(*FFimPeriodo) + ").",
             caminho, kDicaRepasseData);
}

void TFase5ValidacaoRepasses::ValidateRN003(const JsonValue* r, const JsonValue* empenho) {
    Regra("003");
    const auto previsto = LerNumero(r, "valor_previsto");
    const auto valor = LerNumero(empenho, "valor");
    // Equal values pass: against a commitment of 1000.00, a planned 1000.00 is accepted and
    // 1000.01 is not. The rule is skipped if either number is missing.
    if (previsto && valor && *valor < *previsto)
        Erro("O valor previsto do repasse (" + TextoValor(*previsto) + ") não pode ser maior que o valor do empenho (" +
                 TextoValor(*valor) + ").",
             "#.repasses[" + std::to_string(FCount) + "].valor_previsto", kDicaCronograma);
}

void TFase5ValidacaoRepasses::ValidateRN004() {
    Regra("004");
    for (const auto& [chave, soma] : FRepasseSums) {
        const auto valor = LerDecimal(FEmpenhosMap.at(chave), "valor");
        // There is nothing to compare when the commitment has no readable value or its sum was
        // emptied by a failed addition.
        if (!valor || !soma) continue;
        // The sum is kept exact during the walk and rounded once here, the same way as the
        // commitment's value, so rounding differences do not build up from one transfer to the
        // next.
        const db::Decimal somaArredondada = ArredondarCentavosPar(*soma);
        const db::Decimal valorArredondado = ArredondarCentavosPar(*valor);
        if (somaArredondada > valorArredondado)
            Erro("A soma dos repasses (" + TextoValor(somaArredondada) + ") para o empenho " + Q(JuntarChave(chave)) +
                     " excede o valor do empenho (" + TextoValor(valorArredondado) + ").",
                 "#.repasses[" + std::to_string(FCount) + "]", kDicaCronograma);
    }
}

void TFase5ValidacaoRepasses::ValidateRN005(const JsonValue* r) {
    Regra("005");
    const auto previsto = LerNumero(r, "valor_previsto");
    const auto repasse = LerNumero(r, "valor_repasse");
    // A justification is asked for only when both values are present and differ, in either
    // direction.
    if (!previsto || !repasse || *previsto == *repasse) return;
    if (EmBranco(LerComoTexto(r, "justificativa_diferenca_valor")))
        Erro("A justificativa é obrigatória pois o valor previsto do repasse é diferente do valor efetivamente "
             "repassado.",
             "#.repasses[" + std::to_string(FCount) + "].justificativa_diferenca_valor", kDicaAnotacoes);
}

void TFase5ValidacaoRepasses::ValidateRN006(const JsonValue* r) {
    Regra("006");
    // An absent type is an empty optional, which never equals 2, so the description is then not
    // required.
    if (LerInteiroFase5(r, "tipo_documento_bancario") == 2 && EmBranco(LerComoTexto(r, "descricao_outros")))
        Erro("A descrição de outros tipos de documentos bancários é obrigatória quando o tipo selecionado é \"2 - "
             "Outros\".",
             "#.repasses[" + std::to_string(FCount) + "].descricao_outros", kDicaErroInterno);
}

}  // namespace qvor::murave::fase5::validacoes
