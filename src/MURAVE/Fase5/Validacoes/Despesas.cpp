/*
 * Checks the contracts, fiscal documents and payments of a rendering of accounts, one list element
 * at a time. The shared walk stores the element in FElemento, runs the class's pre-check and, if
 * that passes, ValidarElemento, which loads the fields its rules share and then runs the numbered
 * rules. Those fields belong to the current element, while FUniqueList and the period dates are
 * kept from one element to the next, for finding duplicates and for sparing repeated work.
 * Findings go out through Erro, or through the parent in the helper for associated creditors.
 */
#include "MURAVE/Fase5/Validacoes/Despesas.h"

#include <charconv>
#include <utility>

#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "MURAVE/Fase5/Validacoes/Descritor.h"

namespace qvor::murave::fase5::validacoes {

namespace {

// These spans are in months because SomarMeses counts in months: 20 years is 240, 2 years 24 and
// 10 years 120.
constexpr int kMesesVinteAnos = 240;
constexpr int kMesesDoisAnos = 24;
constexpr int kMesesDezAnos = 120;
// Fiscal documents with this number, and payments that refer to one, are left out of the duplicate
// checks. The comparison is of text, so it must stay a string.
const char* const kFolha = "9999";

// A hint names the screen where the element is mended, then what to mend there.
const char* const kTelaContrato =
    "(OSC) Acesse QEL -> Financeiro -> Contratos -> (Selecione o contrato) -> Alterar -> ";
const char* const kTelaDocumento =
    "(OSC) Acesse QEL -> Lançamentos -> Documentos Fiscais -> (Selecione o documento fiscal) -> Alterar -> ";
const char* const kTelaDocumentoContrato =
    "(OSC) Acesse QEL -> Lançamentos -> Documentos Fiscais -> (Selecione o documento) -> Alterar -> ";
const char* const kTelaPagamento =
    "(OSC) Acesse QEL -> Lançamentos -> Documentos Fiscais -> (Selecione o pagamento) -> Alterar -> ";

std::string Dica(const char* tela, const char* acao) { return std::string(tela) + acao; }

std::string Q(const std::string& s) { return "\"" + s + "\""; }

// An absent member counts as blank too, so the rules for obligatory fields need only this one
// test.
bool EmBrancoMembro(const JsonValue* objeto, const char* nome) { return EmBranco(LerComoTexto(objeto, nome)); }

// The finding of a creditor whose document number is not a valid CPF (type 1) or CNPJ (type 2); deQuem names
// the creditor in it.
std::optional<std::string> DocumentoInvalido(const JsonValue* credor, const std::string& deQuem) {
    // Only types 1 and 2 are checked. Another type, or none, gives no finding here, and the rules
    // that need a type or a name test for it themselves. An empty number under type 1 or 2 fails
    // the check and is reported.
    const auto tipo = LerInteiroFase5(credor, "documento_tipo");
    const std::string numero = TextoChave(credor, "documento_numero");
    if (tipo == 1 && !IsCPFValido(numero)) return "O CPF " + Q(numero) + " " + deQuem + " é inválido.";
    if (tipo == 2 && !IsCNPJValido(numero)) return "O CNPJ " + Q(numero) + " " + deQuem + " é inválido.";
    return std::nullopt;
}

// The creditor that an associated record ("dono", at path "caminho") identifies: it must be there, with a
// document type and a valid number. deQuem names the creditor in the findings; dicaCredor goes with the
// first two, dicaDocumento with the number's.
void CredorAssociado(IFase5ValidacoesConformidade& pai, const JsonValue* dono, const std::string& deQuem,
                     const std::string& caminho, const std::string& dicaCredor, const std::string& dicaDocumento) {
    // Without a creditor there is nothing further to read, so the helper reports that and stops. A
    // missing type is reported next, and the number check then has no type to act on, so one
    // record does not get both findings. It reports through pai because a free function has no
    // access to the class's Erro.
    const JsonValue* credor = MembroFase5(dono, "identificacao_credor");
    if (credor == nullptr) {
        pai.AddError("A identificação " + deQuem + " é obrigatória.", caminho + ".identificacao_credor", dicaCredor);
        return;
    }
    if (MembroFase5(credor, "documento_tipo") == nullptr)
        pai.AddError("O tipo de documento " + deQuem + " é obrigatório.",
                     caminho + ".identificacao_credor.documento_tipo", dicaCredor);
    if (const auto erro = DocumentoInvalido(credor, deQuem))
        pai.AddError(*erro, caminho + ".identificacao_credor.documento_numero", dicaDocumento);
}

}  // namespace

// --- The walk ------------------------------------------------------------------------------------------

void TFase5ValidacaoElementos::ValidarRegras() {
    // FElemento must be set before anything else, as the pre-check, the rules and LerData read it.
    // The rule code goes back to "XXX" for each element because the rules of the previous one have
    // moved it on. A failed pre-check skips only that element, and the walk goes on to the next.
    ParaCadaObjeto(MembroSecao(), [this](const JsonValue* elemento) {
        FElemento = elemento;
        Regra("XXX");
        if (ValidateRNXXXElemento()) ValidarElemento();
    });
}

// Reports the missing member at its own path and returns false, which lets a pre-check return the
// result directly.
bool TFase5ValidacaoElementos::ExigeObjeto(const char* nome, const char* mensagem) {
    if (MembroFase5(FElemento, nome) != nullptr) return true;
    Erro(mensagem, Caminho(std::string(".") + nome), kDicaErroInterno);
    return false;
}

// Builds the path from the list's name and the element's index. With FCount at 2 and resto
// ".data_emissao" it ends in "[2].data_emissao"; with an empty resto it points at the element
// itself, as the duplicate findings do.
std::string TFase5ValidacaoElementos::Caminho(const std::string& resto) const {
    return std::string("#.") + FMembro + "[" + std::to_string(FCount) + "]" + resto;
}

// An empty result has two causes: the field is absent, which is silent, or its text is not a date,
// which is reported here. Either way the caller only has to skip its comparison. The message is
// put together as antes, the quoted text, then depois, so depois needs its own leading space.
std::optional<TFase5ValidacaoElementos::TDataLida> TFase5ValidacaoElementos::LerData(const char* campo,
                                                                                    const std::string& antes,
                                                                                    const std::string& depois,
                                                                                    const std::string& dica) {
    auto texto = LerComoTexto(FElemento, campo);
    if (!texto) return std::nullopt;
    const auto data = DataISO(*texto);
    if (!data) {
        Erro(antes + Q(*texto) + depois, Caminho(std::string(".") + campo), dica);
        return std::nullopt;
    }
    // The original text travels with the parsed day so that later messages can quote the value as
    // it was sent.
    return TDataLida{std::move(*texto), *data};
}

// --- Contracts -----------------------------------------------------------------------------------------
// The three lists' rules look alike, but each reads its own members, with its own messages and hints.

bool TFase5ValidacaoContratos::ValidateRNXXXElemento() {
    // Rules 1, 2 and 3 read the creditor, so a contract without one is reported once here and not
    // by each of them.
    return ExigeObjeto("credor", "A estrutura do contrato está inválida. O objeto \"credor\" não foi encontrado.");
}

// The key joins number, signing date, and the creditor's document type and number. Insertion fails
// when the key is already in the set, so the first contract passes and each later repeat gets the
// finding. The set has to outlive the element for this to work.
template <>
void TFase5ValidacaoContratos::ValidateRN<1>() {
    const JsonValue* credor = MembroFase5(FElemento, "credor");
    const std::string assinatura = TextoChave(FElemento, "data_assinatura");
    const std::string documento = TextoChave(credor, "documento_numero");
    if (!FUniqueList.insert({FNumero, assinatura, TextoChave(credor, "documento_tipo"), documento}).second)
        Erro("O contrato de número " + Q(FNumero) + " com o mesmo credor (documento " + documento +
                 ") e data de assinatura (" + assinatura + ") está duplicado.",
             Caminho(), Dica(kTelaContrato, "Corrigir os dados (Número, CPF/CNPJ e/ou Assinatura)."));
}

// DocumentoInvalido picks the check from the document type and returns the finished message, or
// nothing if there is no finding.
template <>
void TFase5ValidacaoContratos::ValidateRN<2>() {
    if (const auto erro = DocumentoInvalido(MembroFase5(FElemento, "credor"), "do credor"))
        Erro(*erro, Caminho(".documento_numero"), Dica(kTelaContrato, "Corrigir o Campo CPF/CNPJ."));
}

// Type 3 has no number check in this code, so the name is what must be filled in for such a
// creditor.
template <>
void TFase5ValidacaoContratos::ValidateRN<3>() {
    const JsonValue* credor = MembroFase5(FElemento, "credor");
    if (LerInteiroFase5(credor, "documento_tipo") == 3 && EmBrancoMembro(credor, "nome"))
        Erro("O nome/razão social do credor é obrigatório quando o tipo de documento é RNE.", Caminho(".nome"),
             Dica(kTelaContrato, "Corrigir o Campo Fornecedor/Credor."));
}

template <>
void TFase5ValidacaoContratos::ValidateRN<4>() {
    const auto data = LerData("data_assinatura", "A data de assinatura ",
                              " do contrato " + Q(FNumero) + " é inválida.", kDicaErroInterno);
    // The limit itself is accepted. If today is 2024-05-10 the limit is 2004-05-10: a contract
    // signed on that day passes and one signed on 2004-05-09 is reported.
    if (data && Antes(data->dia, SomarMeses(FParent.Hoje(), -kMesesVinteAnos)))
        Erro("A data de assinatura " + Q(data->texto) + " do contrato " + Q(FNumero) +
                 " não pode ser anterior a 20 anos.",
             Caminho(".data_assinatura"), Dica(kTelaContrato, "Corrigir o Campo Assinatura."));
}

template <>
void TFase5ValidacaoContratos::ValidateRN<5>() {
    const auto data = LerData("vigencia_data_inicial", "A data inicial de vigência ",
                              " do contrato " + Q(FNumero) + " é inválida.", kDicaErroInterno);
    if (!data) return;
    const Dia hoje = FParent.Hoje();
    // The window includes both ends. If today is 2024-05-10 it runs from 2004-05-10 to 2026-05-10.
    // Today's date is read once, so both limits start from the same day.
    if (Antes(data->dia, SomarMeses(hoje, -kMesesVinteAnos)) || Antes(SomarMeses(hoje, kMesesDoisAnos), data->dia))
        Erro("A data inicial de vigência " + Q(data->texto) + " do contrato " + Q(FNumero) +
                 " deve estar entre 20 anos no passado e 2 anos no futuro.",
             Caminho(".vigencia_data_inicial"), Dica(kTelaContrato, "Corrigir o Campo Início da Vigência."));
}

// Only validity type 1 makes the end date obligatory. For other types it may be blank, and rule 7
// then has nothing to compare.
template <>
void TFase5ValidacaoContratos::ValidateRN<6>() {
    if (LerInteiroFase5(FElemento, "vigencia_tipo") == 1 && EmBrancoMembro(FElemento, "vigencia_data_final"))
        Erro("A data final de vigência é obrigatória para o contrato " + Q(FNumero) +
                 " pois o tipo de vigência é \"Pré-Estabelecida\".",
             Caminho(".vigencia_data_final"), Dica(kTelaContrato, "Corrigir o Campo Fim da Vigência."));
}

template <>
void TFase5ValidacaoContratos::ValidateRN<7>() {
    const auto final = LerComoTexto(FElemento, "vigencia_data_final");
    const auto inicial = LerComoTexto(FElemento, "vigencia_data_inicial");
    // This rule compares two dates and stays silent unless both can be read. An unreadable start
    // date already has its finding from rule 5.
    if (EmBranco(final) || !inicial) return;
    const auto fim = DataISO(*final);
    const auto inicio = DataISO(*inicial);
    if (!fim || !inicio) return;
    const std::string dica = Dica(kTelaContrato, "Corrigir os dados (Início da Vigência e/ou Fim da Vigência).");
    // An end equal to the start passes, and so does one exactly ten years later. For a start on
    // 2015-03-01, an end on 2025-03-01 is accepted and 2025-03-02 is reported. The two tests
    // exclude each other, so there is at most one finding.
    if (Antes(*fim, *inicio))
        Erro("A data final de vigência (" + *final + ") do contrato " + Q(FNumero) +
                 " não pode ser anterior à data inicial (" + *inicial + ").",
             Caminho(), dica);
    else if (Antes(SomarMeses(*inicio, kMesesDezAnos), *fim))
        Erro("A data final de vigência (" + *final + ") do contrato " + Q(FNumero) +
                 " não pode ser mais de 10 anos após a data inicial (" + *inicial + ").",
             Caminho(), dica);
}

// Looks through the whole list for code 23 and asks for the free-text field if it turns up.
// However often the code is repeated, there is one finding.
template <>
void TFase5ValidacaoContratos::ValidateRN<8>() {
    const JsonValue* naturezas = LerListaFase5(FElemento, "natureza_contratacao");
    if (naturezas == nullptr) return;
    bool outros = false;
    for (const auto& n : naturezas->Items()) {
        if (!n->IsNumber()) continue;
        double d = 0;
        const std::string& t = n->Text();
        // The number is compared by value and not by its text, so 23, 23.0 and 2.3e1 all count.
        // std::from_chars does not depend on the locale, which keeps the decimal point a point. A
        // string "23" was already passed over by the IsNumber test.
        if (std::from_chars(t.data(), t.data() + t.size(), d).ec == std::errc{} && d == 23) outros = true;
    }
    if (outros && EmBrancoMembro(FElemento, "natureza_contratacao_outro"))
        Erro("O campo \"natureza_contratacao_outro\" é obrigatório para o contrato " + Q(FNumero) +
                 " pois a natureza \"23 - Outros Serviços\" foi selecionada.",
             Caminho(".natureza_contratacao_outro"),
             Dica(kTelaContrato, "Preencher o campo Natureza da Contratação."));
}

// Follows the same pattern as rule 8, but the criterion is a single integer, so no list has to be
// searched.
template <>
void TFase5ValidacaoContratos::ValidateRN<9>() {
    if (LerInteiroFase5(FElemento, "criterio_selecao") == 4 && EmBrancoMembro(FElemento, "criterio_selecao_outro"))
        Erro("O campo \"criterio_selecao_outro\" é obrigatório para o contrato " + Q(FNumero) +
                 " pois o critério \"4 - Outros\" foi selecionado.",
             Caminho(".criterio_selecao_outro"), Dica(kTelaContrato, "Preencher o campo Outros."));
}

// Last, as it runs the rules above.
void TFase5ValidacaoContratos::ValidarElemento() {
    // The number is loaded before the rules because rule 1 puts it in its key and most messages
    // quote it. A rule added later needs its own ValidateRN specialisation above this method and a
    // higher count in RegrasNumeradas.
    FNumero = TextoChave(FElemento, "numero");
    RegrasNumeradas<9>(*this);
}

// --- Fiscal documents ----------------------------------------------------------------------------------

bool TFase5ValidacaoDocumentosFiscais::ValidateRNXXXElemento() {
    // The structure is tested before the period, so a document without a creditor is reported even
    // when the period can't be computed.
    if (!ExigeObjeto("credor",
                     "A estrutura do documento fiscal está inválida. O objeto \"credor\" não foi encontrado."))
        return false;
    // The end of the period is computed on the first document that gets here and then reused. If
    // that fails, the document is skipped and the next one tries again. Rule 5 dereferences
    // FFimPeriodo without a test and depends on this.
    if (!FFimPeriodo) {
        FFimPeriodo = FimDoMesOuErro("as datas dos documentos fiscais");
        if (!FFimPeriodo) return false;
    }
    return true;
}

// The key has the number and the creditor's document type and number, but no date. The same number
// from the same creditor is therefore a duplicate even when the issue dates differ, while two
// creditors may share a number.
template <>
void TFase5ValidacaoDocumentosFiscais::ValidateRN<1>() {
    if (FNumero == kFolha) return;
    const JsonValue* credor = MembroFase5(FElemento, "credor");
    const std::string documento = TextoChave(credor, "documento_numero");
    if (!FUniqueList.insert({FNumero, TextoChave(credor, "documento_tipo"), documento}).second)
        Erro("O documento fiscal de número " + Q(FNumero) + " para o credor com documento " + Q(documento) +
                 " está duplicado.",
             Caminho(), Dica(kTelaDocumento, "Corrigir os dados (Número, Tipo e/ou CPF/CNPJ)."));
}

template <>
void TFase5ValidacaoDocumentosFiscais::ValidateRN<2>() {
    // The pre-check only proves that the member exists. FCredor is still null when the member is
    // not an object, and then rules 2 and 3 have nothing to read.
    if (FCredor == nullptr) return;
    if (const auto erro = DocumentoInvalido(FCredor, "do credor do documento fiscal"))
        Erro(*erro, Caminho(".credor.documento_numero"), Dica(kTelaDocumento, "Corrigir o campo CPF/CNPJ."));
}

template <>
void TFase5ValidacaoDocumentosFiscais::ValidateRN<3>() {
    if (FCredor == nullptr) return;
    if (LerInteiroFase5(FCredor, "documento_tipo") == 3 && EmBrancoMembro(FCredor, "nome"))
        Erro("O nome/razão social do credor (documento " + TextoChave(FCredor, "documento_numero") +
                 ") é obrigatório pois o tipo de documento é RNE.",
             Caminho(".credor.nome"), Dica(kTelaDocumento, "Corrigir o campo Fornecedor."));
}

// The link to a contract is optional, but once given it must be complete. Number, signing date and
// creditor are tested independently, so one document can get a finding for each.
template <>
void TFase5ValidacaoDocumentosFiscais::ValidateRN<4>() {
    const JsonValue* contrato = MembroFase5(FElemento, "identificacao_contrato");
    if (contrato == nullptr) return;
    const std::string dica = Dica(kTelaDocumentoContrato, "Corrigir o Contrato.");
    if (EmBrancoMembro(contrato, "numero"))
        Erro("O número do contrato associado ao documento fiscal é obrigatório.",
             Caminho(".identificacao_contrato.numero"), dica);
    if (EmBrancoMembro(contrato, "data_assinatura"))
        Erro("A data de assinatura do contrato associado ao documento fiscal é obrigatória.",
             Caminho(".identificacao_contrato.data_assinatura"), dica);
    CredorAssociado(FParent, contrato, "do credor do contrato associado ao documento fiscal",
                    Caminho(".identificacao_contrato"), dica,
                    Dica(kTelaDocumentoContrato, "Corrigir o CPF/CNPJ do Contrato."));
}

template <>
void TFase5ValidacaoDocumentosFiscais::ValidateRN<5>() {
    const std::string dica = Dica(kTelaDocumento, "Corrigir o campo Data.");
    const auto data =
        LerData("data_emissao", "A data de emissão ", " do documento fiscal " + Q(FNumero) + " é inválida.", dica);
    // There is only an upper limit here, and it is inclusive: with a period ending on 2023-12-31,
    // a document issued that day passes and one issued on 2024-01-01 is reported. An older
    // document passes whatever its age.
    if (data && Antes(*FFimPeriodo, data->dia))
        Erro("A data de emissão " + Q(data->texto) + " do documento fiscal " + Q(FNumero) +
                 " deve ser menor ou igual à data final do período da prestação (" + FormatarData(*FFimPeriodo) +
                 ").",
             Caminho(".data_emissao"), dica);
}

template <>
void TFase5ValidacaoDocumentosFiscais::ValidateRN<6>() {
    const auto bruto = LerNumero(FElemento, "valor_bruto");
    const auto encargos = LerNumero(FElemento, "valor_encargos");
    if (!bruto || !encargos) return;
    // Accepts charges from zero up to, but not including, the gross value. For a gross value of
    // 100, charges of 0 or 99.99 pass and 100 is reported. If either value can't be read, the rule
    // has already returned.
    if (*encargos < 0 || !(*encargos < *bruto))
        Erro("O valor dos encargos (" + TextoValor(*encargos) + ") do documento fiscal " + Q(FNumero) +
                 " deve ser maior ou igual a zero e menor que o valor bruto (" + TextoValor(*bruto) + ").",
             Caminho(".valor_encargos"), Dica(kTelaDocumento, "Corrigir o campo Encargos."));
}

template <>
void TFase5ValidacaoDocumentosFiscais::ValidateRN<7>() {
    // What is required is that the percentage be there; its value is not examined in this rule.
    if (LerInteiroFase5(FElemento, "rateio_proveniente_tipo") == 1 &&
        fase4::MembroJson(FElemento, "rateio_percentual") == nullptr)
        Erro("O campo \"rateio_percentual\" deve ser informado para o documento fiscal " + Q(FNumero) +
                 " pois o campo \"rateio_proveniente_tipo\" é \"Sim\".",
             Caminho(".rateio_percentual"), Dica(kTelaDocumento, "Corrigir o campo Porcentagem do Rateio."));
}

// Last, as it runs the rules above.
void TFase5ValidacaoDocumentosFiscais::ValidarElemento() {
    // Both fields must be refreshed for each document before the rules run. Otherwise the rules
    // would check and name the previous document's creditor and number.
    FCredor = LerObjetoFase5(FElemento, "credor");
    FNumero = TextoChave(FElemento, "numero");
    RegrasNumeradas<7>(*this);
}

// --- Payments ------------------------------------------------------------------------------------------

bool TFase5ValidacaoPagamentos::ValidateRNXXXElemento() {
    if (!ExigeObjeto("identificacao_documento_fiscal",
                     "Estrutura do pagamento inválida. O objeto \"identificacao_documento_fiscal\" não foi encontrado."))
        return false;
    // Start and end are stored together, so testing the end alone tells whether both are known.
    // Rule 3 dereferences both. A failed computation skips this payment and is tried again at the
    // next.
    if (!FFimPeriodo) {
        const auto periodo = PeriodoOuErro("as datas dos pagamentos");
        if (!periodo) return false;
        FInicioPeriodo = periodo->inicio;
        FFimPeriodo = periodo->fim;
    }
    return true;
}

// The key is the fiscal document's number with the payment's date, amount and funding source.
// Paying one document in parts is therefore accepted as long as the date, the amount or the source
// differs; only a repeat of all four is reported.
template <>
void TFase5ValidacaoPagamentos::ValidateRN<1>() {
    const std::string numero = TextoChave(FDocumento, "numero");
    if (numero == kFolha) return;
    const std::string data = TextoChave(FElemento, "pagamento_data");
    const std::string valor = TextoChave(FElemento, "pagamento_valor");
    const std::string fonte = TextoChave(FElemento, "fonte_recurso_tipo");
    if (!FUniqueList.insert({numero, data, valor, fonte}).second)
        Erro("O pagamento para o documento fiscal " + Q(numero) + " (credor " +
                 TextoChave(MembroFase5(FDocumento, "identificacao_credor"), "documento_numero") + ") na data " +
                 Q(data) + " com valor " + Q(valor) + " e fonte de recurso " + Q(fonte) + " está duplicado.",
             Caminho(), Dica(kTelaPagamento, "Corrigir os dados (Número, Data e/ou Valor)."));
}

// The fiscal document's own number is tested here, and its creditor goes through the same helper
// that fiscal documents use for their contract's creditor. The two tests are independent, so both
// can report.
template <>
void TFase5ValidacaoPagamentos::ValidateRN<2>() {
    if (EmBrancoMembro(FDocumento, "numero"))
        Erro("O número do documento fiscal associado ao pagamento é obrigatório.",
             Caminho(".identificacao_documento_fiscal.numero"), Dica(kTelaPagamento, "Corrigir o Documento Fiscal."));
    CredorAssociado(FParent, FDocumento, "do credor do documento fiscal associado ao pagamento",
                    Caminho(".identificacao_documento_fiscal"), Dica(kTelaPagamento, "Corrigir o Credor."),
                    Dica(kTelaPagamento, "Corrigir o CPF/CNPJ do Credor."));
}

template <>
void TFase5ValidacaoPagamentos::ValidateRN<3>() {
    const auto data = LerData("pagamento_data", "A data de pagamento ",
                              " está em um formato inválido (esperado: AAAA-MM-DD).", kDicaErroInterno);
    // The period is put together again from the two stored days so that its own Contem decides.
    // Unlike the issue date of a fiscal document, a payment is held to the start of the period as
    // well as its end.
    if (data && !TPeriodoPrestacao{*FInicioPeriodo, *FFimPeriodo}.Contem(data->dia))
        Erro("A data do pagamento " + Q(data->texto) + " deve estar dentro do período da prestação (de " +
                 FormatarData(*FInicioPeriodo) + " a " + FormatarData(*FFimPeriodo) + ").",
             Caminho(".pagamento_data"), kDicaErroInterno);
}

template <>
void TFase5ValidacaoPagamentos::ValidateRN<4>() {
    if (LerInteiroFase5(FElemento, "meio_pagamento_tipo") != 1) return;
    // Pairs each member with the wording used for it in the message. The order of this table is
    // the order in which the missing fields are listed.
    static const std::pair<const char*, const char*> campos[] = {{"banco", "\"número do banco\""},
                                                                 {"agencia", "\"número da agência\""},
                                                                 {"conta_corrente", "\"número da conta corrente\""},
                                                                 {"numero_transacao", "\"número da transação\""}};
    std::string lista;
    // Gathers the blank fields into one finding instead of one for each. With banco and
    // conta_corrente blank, lista becomes "número do banco","número da conta corrente"; the comma
    // is added only when the list already has text, so it never leads.
    for (const auto& [campo, texto] : campos)
        if (EmBrancoMembro(FElemento, campo)) lista += (lista.empty() ? "" : ",") + std::string(texto);
    if (!lista.empty())
        Erro("Os campos " + lista + " são obrigatórios pois o meio de pagamento é \"Banco\".", Caminho(),
             Dica(kTelaPagamento, "Aba Pagamento -> Corrigir os dados (Banco, Agência, Conta e/ou Referência)."));
}

// Last, as it runs the rules above.
void TFase5ValidacaoPagamentos::ValidarElemento() {
    // The pre-check has already found this member, so FDocumento is not null when rules 1 and 2
    // read it. It must be set again for each payment.
    FDocumento = MembroFase5(FElemento, "identificacao_documento_fiscal");
    RegrasNumeradas<4>(*this);
}

}  // namespace qvor::murave::fase5::validacoes
