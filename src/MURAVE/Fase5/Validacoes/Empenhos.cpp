/*
 * Checks the "empenhos" section against four numbered rules, each reporting its own findings.
 * ValidateRNXXX must succeed first because it fills FFimPeriodo, which the date rule dereferences
 * without testing. ValidarRegras then applies the rules to one commitment at a time, and FCount
 * gives the array index shown in each path. FUniqueList carries the keys from one element to the
 * next, so a repeated commitment is reported at its later occurrence.
 */
#include "MURAVE/Fase5/Validacoes/Empenhos.h"

#include "MURAVE/Fase5/Validacoes/Descritor.h"

namespace qvor::murave::fase5::validacoes {

namespace {
const char* const kDicaEmpenhoData =
    "(OSC) Acesse QEL -> Lançamentos -> Despesa -> Empenhos -> (Selecione o Empenho) -> Alterar -> Corrija o campo "
    "Data de Emissão.";

std::string Q(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

// The parts are left as written, so a caller that wants to ignore case must fold them itself, as
// ValidateRN001 does.
TChave ChaveEmpenho(const JsonValue* objeto) {
    return {TextoChave(objeto, "numero"), TextoChave(objeto, "data_emissao")};
}

bool TFase5ValidacaoEmpenhos::ValidateRNXXX() {
    Regra("XXX");
    // An end date already found is kept, so FimDoMesOuErro is asked again only while none has been
    // obtained.
    if (FFimPeriodo) return true;
    FFimPeriodo = FimDoMesOuErro("os empenhos");
    return FFimPeriodo.has_value();
}

void TFase5ValidacaoEmpenhos::ValidarRegras() {
    ParaCadaObjeto(FParent.Empenhos(), [&](const JsonValue* e) {
        ValidateRN001(e);
        ValidateRN002();
        ValidateRN003(e);
        ValidateRN004(e);
    });
}

void TFase5ValidacaoEmpenhos::ValidateRN001(const JsonValue* e) {
    Regra("001");
    const TChave chave = ChaveEmpenho(e);
    // Only the stored copy is folded: "12a" and "12A" with the same date collide, while the
    // message still quotes the text as it was sent.
    if (FUniqueList.insert({DobrarCaixa(chave[0]), DobrarCaixa(chave[1])}).second) return;
    Erro("O empenho de número " + Q(chave[0]) + " com data de emissão " + Q(chave[1]) + " está duplicado.",
         "#.empenhos[" + std::to_string(FCount) + "]", kDicaErroInterno);
}

void TFase5ValidacaoEmpenhos::ValidateRN002() { Regra("002"); }

void TFase5ValidacaoEmpenhos::ValidateRN003(const JsonValue* e) {
    Regra("003");
    const auto texto = LerComoTexto(e, "data_emissao");
    if (!texto) return;
    const std::string numero = TextoChave(e, "numero");
    const std::string caminho = "#.empenhos[" + std::to_string(FCount) + "].data_emissao";
    const auto data = DataISO(*texto);
    if (!data) {
        Erro("A data de emissão " + Q(*texto) + " do empenho " + Q(numero) +
                 " está em formato inválido (esperado: AAAA-MM-DD).",
             caminho, kDicaErroInterno);
        return;
    }
    // The comparison is strict, so an issue date on the last day of the period passes.
    if (Antes(*FFimPeriodo, *data))
        Erro("A data de emissão " + Q(*texto) + " do empenho " + Q(numero) +
                 " deve ser menor ou igual à data final do período da prestação (" + FormatarData(*FFimPeriodo) + ").",
             caminho, kDicaEmpenhoData);
}

void TFase5ValidacaoEmpenhos::ValidateRN004(const JsonValue* e) {
    Regra("004");
    const auto cpf = LerComoTexto(e, "cpf_ordenador_despesa");
    // A blank CPF is accepted. The blank test has to stay on the left, since *cpf is read only
    // after it fails.
    if (EmBranco(cpf) || IsCPFValido(*cpf)) return;
    Erro("O CPF " + Q(*cpf) + " do ordenador de despesa do empenho " + Q(TextoChave(e, "numero")) + " é inválido.",
         "#.empenhos[" + std::to_string(FCount) + "].cpf_ordenador_despesa", kDicaErroInterno);
}

}  // namespace qvor::murave::fase5::validacoes
