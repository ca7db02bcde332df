/*
 * Checks the account balances, the transfers received as revenue and the adjustments to earlier
 * balances. Duplicates are found by building a key of several text fields for each element and
 * inserting it into a set, where a failed insertion means a repeat. Dates are compared with limits
 * that each ValidateRNXXX stores beforehand, so it must succeed before the rules run. The error
 * paths use FCount, which is not set here but has to follow the element that ParaCadaObjeto is
 * handing over.
 */
#include "MURAVE/Fase5/Validacoes/Saldos.h"

#include "MURAVE/Fase5/Validacoes/Descritor.h"

namespace qvor::murave::fase5::validacoes {

namespace {

const char* const kDicaConta =
    "(OSC) Acesse QEL -> Financeiro -> Conta Corrente -> (Selecione a conta corrente) -> Alterar -> Corrigir os "
    "dados (Banco, Agência, Conta Corrente e/ou Tipo da Conta).";
const char* const kDicaCreditoDados =
    "(OSC) Acesse QEL -> Lançamentos -> Crédito -> (Selecione o crédito) -> Alterar -> Corrigir os dados (Data e/ou "
    "Conta Corrente\\Convênio).";
const char* const kDicaCreditoData =
    "(OSC) Acesse QEL -> Lançamentos -> Crédito -> (Selecione o crédito) -> Alterar -> Corrigir o campo Data.";
const char* const kDicaDocumentoData =
    "(OSC) Acesse QEL -> Lançamentos -> Documentos Fiscais -> (Selecione o documento fiscal) -> Alterar -> Corrigir "
    "o campo Data do Documento.";

std::string Q(const std::string& s) { return "\"" + s + "\""; }

// The messages pick parts of this key by position: 0 is the planned date, 1 the transfer date and
// 2 the type of funding source. A change of order here must be followed in each of them.
TChave ChaveRepasse(const JsonValue* e) {
    return {TextoChave(e, "data_prevista"), TextoChave(e, "data_repasse"), TextoChave(e, "fonte_recurso_tipo")};
}

// The payment's value and funding source are part of the key, so two payments of one fiscal
// document on the same day are distinct if either differs. Messages use positions 0, 2 and 3:
// document number, creditor's document and payment date.
TChave ChavePagamento(const JsonValue* e) {
    const JsonValue* doc = MembroFase5(e, "identificacao_documento_fiscal");
    const JsonValue* credor = MembroFase5(doc, "identificacao_credor");
    return {TextoChave(doc, "numero"),          TextoChave(credor, "documento_tipo"),
            TextoChave(credor, "documento_numero"), TextoChave(e, "pagamento_data"),
            TextoChave(e, "pagamento_valor"),   TextoChave(e, "fonte_recurso_tipo")};
}

}  // namespace

// --- Balances ------------------------------------------------------------------------------------------

bool TFase5ValidacaoDisponibilidades::ValidateRNXXX() {
    Regra("XXX");
    // Kept in a field because ValidarRegras walks this same list. Unlike the lists of the other
    // sections below, its absence is an error and stops the section.
    FSaldos = LerListaFase5(FParent.Disponibilidades(), "saldos");
    if (FSaldos != nullptr) return true;
    Erro("A estrutura do objeto \"disponibilidades\" está inválida. O array \"saldos\" não foi encontrado ou não é "
         "um array.",
         "#.disponibilidades.saldos", kDicaErroInterno);
    return false;
}

void TFase5ValidacaoDisponibilidades::ValidarRegras() {
    ParaCadaObjeto(FSaldos, [&](const JsonValue* e) {
        ValidateRN001(e);
    });
}

void TFase5ValidacaoDisponibilidades::ValidateRN001(const JsonValue* s) {
    Regra("001");
    // All four fields make up the identity, so one account number with two values of conta_tipo
    // gives two valid balances.
    TChave chave{TextoChave(s, "banco"), TextoChave(s, "agencia"), TextoChave(s, "conta"), TextoChave(s, "conta_tipo")};
    if (FUniqueList.insert(chave).second) return;
    Erro("O saldo para o banco " + Q(chave[0]) + ", agência " + Q(chave[1]) + ", conta " + Q(chave[2]) + " e tipo " +
             Q(chave[3]) + " está duplicado no documento.",
         "#.disponibilidades.saldos[" + std::to_string(FCount) + "]", kDicaConta);
}

// --- Revenues ------------------------------------------------------------------------------------------

bool TFase5ValidacaoReceitas::ValidateRNXXX() {
    Regra("XXX");
    const auto periodo = PeriodoOuErro("as datas das receitas");
    if (!periodo) return false;
    // Copied into fields because ValidateRN002 needs both limits for each transfer and for its
    // message.
    FInicioPeriodo = periodo->inicio;
    FFimPeriodo = periodo->fim;
    return true;
}

void TFase5ValidacaoReceitas::ValidarRegras() {
    const JsonValue* lista = LerListaFase5(FParent.Receitas(), "repasses_recebidos");
    // A section without this list simply has no transfers to check and raises no error here.
    if (lista == nullptr) return;
    ParaCadaObjeto(lista, [&](const JsonValue* e) {
        ValidateRN001(e);
        ValidateRN002(e);
    });
}

void TFase5ValidacaoReceitas::ValidateRN001(const JsonValue* r) {
    Regra("001");
    const TChave chave = ChaveRepasse(r);
    if (FUniqueList.insert(chave).second) return;
    // Two transfers that share both dates and the funding source count as one, even when their
    // values differ, which is why the message asks for them to be added together.
    Erro("O repasse com data prevista " + Q(chave[0]) + " e data de repasse " + Q(chave[1]) +
             " está duplicado. Os valores devem ser somados em um único registro.",
         "#.receitas.repasses_recebidos[" + std::to_string(FCount) + "]",
         chave[2] == "0" ? kDicaDocumentoData : kDicaCreditoDados);
}

void TFase5ValidacaoReceitas::ValidateRN002(const JsonValue* r) {
    Regra("002");
    const auto texto = LerComoTexto(r, "data_repasse");
    // A blank date is passed over, while a filled one that cannot be read as a date is an error.
    // This test also has to come before texto is dereferenced.
    if (EmBranco(texto)) return;
    const std::string caminho = "#.receitas.repasses_recebidos[" + std::to_string(FCount) + "].data_repasse";
    const auto data = DataISO(*texto);
    if (!data) {
        Erro("A data do repasse " + Q(*texto) + " está em um formato inválido (esperado: AAAA-MM-DD).", caminho,
             kDicaErroInterno);
        return;
    }
    if (!TPeriodoPrestacao{FInicioPeriodo, FFimPeriodo}.Contem(*data))
        Erro("A data do repasse " + Q(*texto) + " deve estar dentro do período da prestação de contas (de " +
                 FormatarData(FInicioPeriodo) + " a " + FormatarData(FFimPeriodo) + ").",
             caminho, TextoChave(r, "fonte_recurso_tipo") == "0" ? kDicaDocumentoData : kDicaCreditoData);
}

// --- Balance adjustments -------------------------------------------------------------------------------

bool TFase5ValidacaoAjustesSaldo::ValidateRNXXX() {
    Regra("XXX");
    const auto fim = FimDoMesOuErro("os ajustes de saldo");
    if (!fim) return false;
    // A period ending in December is taken as the whole year, and one ending in any other month as
    // that month alone. An end of 2024-12-31 gives a start of 2024-01-01, and an end of 2024-05-31
    // gives 2024-05-01.
    FInicioPeriodo =
        fim->month() == std::chrono::December ? fim->year() / std::chrono::January / 1 : PrimeiroDiaDoMes(*fim);
    return true;
}

// The suffix is appended as it stands, so callers that name a field must include the leading dot,
// as in ".data_repasse".
std::string TFase5ValidacaoAjustesSaldo::Caminho(const char* resto) const {
    return "#.ajustes_saldo[" + std::to_string(FCount) + "]" + resto;
}

void TFase5ValidacaoAjustesSaldo::ValidarRegras() {
    const JsonValue* secao = FParent.AjustesSaldo();
    // Each of the four lists is optional; one that is absent is skipped and the next is still
    // walked.
    auto percorrer = [&](const char* nome, auto&& regras) {
        const JsonValue* lista = LerListaFase5(secao, nome);
        if (lista == nullptr) return;
        ParaCadaObjeto(lista, regras);
    };
    // Corrections and inclusions keep separate sets, so the same transfer may appear once in each
    // list without being a duplicate. The same holds for the payments.
    percorrer("retificacao_repasses", [&](const JsonValue* e) {
        ValidateRN001();
        ValidateRN002(e);
    });
    percorrer("inclusao_repasses", [&](const JsonValue* e) {
        ValidateRN003(e);
        ValidateRN004(e);
    });
    percorrer("retificacao_pagamentos", [&](const JsonValue* e) {
        ValidateRN005();
        ValidateRN006(e);
    });
    percorrer("inclusao_pagamentos", [&](const JsonValue* e) {
        ValidateRN007(e);
        ValidateRN008(e);
        ValidateRN009();
        ValidateRN010(e);
    });
}

void TFase5ValidacaoAjustesSaldo::ValidateRN001() { Regra("001"); }

void TFase5ValidacaoAjustesSaldo::ValidateRN002(const JsonValue* e) {
    Regra("002");
    const TChave chave = ChaveRepasse(e);
    if (FUniqueRetRepasse.insert(chave).second) return;
    Erro("A retificação de repasse com data prevista " + Q(chave[0]) + ", data de repasse " + Q(chave[1]) +
             " e tipo de fonte de recurso " + Q(chave[2]) + " está duplicada.",
         Caminho(), "");
}

// An included transfer must belong to the time before the period. Only a missing date ends the
// rule quietly; any text that was read goes to DataISO and is reported if it is not a date.
void TFase5ValidacaoAjustesSaldo::ValidateRN003(const JsonValue* e) {
    Regra("003");
    const auto texto = LerComoTexto(e, "data_repasse");
    if (!texto) return;
    const auto data = DataISO(*texto);
    if (!data) {
        Erro("A data de repasse " + Q(*texto) + " da inclusão está em formato inválido.", Caminho(".data_repasse"), "");
        return;
    }
    // The comparison is strict. With a start of 2024-05-01, a transfer on 2024-04-30 is accepted
    // and one on 2024-05-01 is an error.
    if (!Antes(*data, FInicioPeriodo))
        Erro("A data do repasse incluído (" + *texto + ") deve ser anterior ao período da prestação de contas (início em " +
                 FormatarData(FInicioPeriodo) + ").",
             Caminho(".data_repasse"), "");
}

void TFase5ValidacaoAjustesSaldo::ValidateRN004(const JsonValue* e) {
    Regra("004");
    const TChave chave = ChaveRepasse(e);
    if (FUniqueIncRepasse.insert(chave).second) return;
    Erro("A inclusão de repasse com data prevista " + Q(chave[0]) + ", data de repasse " + Q(chave[1]) +
             " e tipo de fonte de recurso " + Q(chave[2]) + " está duplicada.",
         Caminho(".data_prevista"), "");
}

void TFase5ValidacaoAjustesSaldo::ValidateRN005() { Regra("005"); }

// Corrections of payments are tested for repeats only; the limit on the date applies to the
// inclusions.
void TFase5ValidacaoAjustesSaldo::ValidateRN006(const JsonValue* e) {
    Regra("006");
    const TChave chave = ChavePagamento(e);
    if (FUniqueRetPagamento.insert(chave).second) return;
    Erro("A retificação de pagamento para o documento " + Q(chave[0]) + " (credor " + chave[2] + ") e data " +
             Q(chave[3]) + " está duplicada.",
         Caminho(".credor"), "");
}

void TFase5ValidacaoAjustesSaldo::ValidateRN007(const JsonValue* e) {
    Regra("007");
    const auto texto = LerComoTexto(e, "pagamento_data");
    if (!texto) return;
    const auto data = DataISO(*texto);
    if (!data) {
        Erro("A data de pagamento " + Q(*texto) + " da inclusão está em formato inválido.",
             "#.ajustes_saldo.pagamento_data", "");
        return;
    }
    // Uses the same strict limit as the included transfers. For a period ending in December, a
    // payment from March of that year is therefore rejected, since the start is 1 January.
    if (!Antes(*data, FInicioPeriodo))
        Erro("A data do pagamento incluído (" + *texto + ") deve ser anterior ao período da prestação (início em " +
                 FormatarData(FInicioPeriodo) + ").",
             Caminho(".pagamento_data"), "");
}

void TFase5ValidacaoAjustesSaldo::ValidateRN008(const JsonValue* e) {
    Regra("008");
    const TChave chave = ChavePagamento(e);
    // The message shows only part of the key, but a repeat means that the creditor's document
    // type, the value and the funding source are equal too.
    if (FUniqueIncPagamento.insert(chave).second) return;
    Erro("A inclusão de pagamento para o documento " + Q(chave[0]) + " (credor " + chave[2] + ") e data " +
             Q(chave[3]) + " está duplicada.",
         Caminho(".credor"), "");
}

void TFase5ValidacaoAjustesSaldo::ValidateRN009() { Regra("009"); }

void TFase5ValidacaoAjustesSaldo::ValidateRN010(const JsonValue* e) {
    Regra("010");
    // Type 1 is payment through a bank, the only one that needs the account data. An absent type
    // also differs from 1 and ends the rule.
    if (LerInteiroFase5(e, "meio_pagamento_tipo") != 1) return;
    std::string lista;
    // Collects the names of the blank fields so that one error covers them all. With agencia and
    // numero_transacao blank, the list becomes "agencia","numero_transacao": the first name only
    // opens a quote, and later ones put a comma before it.
    for (const char* campo : {"banco", "agencia", "conta_corrente", "numero_transacao"})
        if (EmBranco(LerComoTexto(e, campo))) lista += (lista.empty() ? "\"" : ",\"") + std::string(campo) + "\"";
    if (!lista.empty())
        Erro("Para o pagamento incluído, os campos " + lista + " são obrigatórios pois o meio de pagamento é \"Banco\".",
             Caminho(), "");
}

}  // namespace qvor::murave::fase5::validacoes
