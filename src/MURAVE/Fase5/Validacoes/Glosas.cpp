/*
 * Checks three sections: discounts, refunds and the disallowances ("glosas") decided for each
 * fiscal document or payroll payment. The first two share one walk that loads the period and then
 * applies a duplicate, a date and an amount rule. The disallowance walk first indexes the fiscal
 * documents by key, then matches every analysis to its document or payroll payment. It ends with a
 * second pass that reports documents nobody analysed, which depends on the keys gathered in the
 * first. FCount is the index used in paths and changes meaning between those two passes.
 */
#include "MURAVE/Fase5/Validacoes/Glosas.h"

#include "MURAVE/Fase5/Validacoes/Descritor.h"

namespace qvor::murave::fase5::validacoes {

namespace {

// A macro rather than a constant, because adjacent string literals can then be joined at compile
// time into each full hint.
#define DICA_DEV "(Entidade) Acesse QVOR9 -> Terceiro Setor -> Movimentação -> Devoluções -> (Selecione a devolução) -> Alterar -> "
const char* const kDicaDevolucaoDados = DICA_DEV "Corrigir os dados (Data, Natureza da devolução e/ou Valor).";
const char* const kDicaDevolucaoData = DICA_DEV "Corrigir os campo Data.";
const char* const kDicaDevolucaoValor = DICA_DEV "Corrigir os campo Valor.";
#undef DICA_DEV
#define DICA_GLOSA "(Entidade) Acesse QVOR9 -> Terceiro Setor -> Movimentação -> Glosas -> (Selecione a glosa) -> Alterar -> "
const char* const kDicaAnaliseDados = DICA_GLOSA "Corrigir os dados.";
const char* const kDicaAnaliseValor = DICA_GLOSA "Corrigir o campo Valor.";
#undef DICA_GLOSA
const char* const kDicaSemAnalise =
    "(OSC) Acesse QEL -> Lançamentos -> Documentos Fiscais -> (Selecione o documento) -> Alterar -> Certifique-se de "
    "que a glosa está informada ou preencha a aba de glosas.";
// Compared as text, so only exactly "9999" selects the payroll branch.
const char* const kFolha = "9999";

std::string Q(const std::string& s) { return "\"" + s + "\""; }

// Number, creditor type and creditor number (the creditor from "identificacao_credor", else "credor"),
// and for the payroll number a date as the fourth part.
TChave ChaveDocumento(const JsonValue* doc, const std::string& data) {
    // Both a disallowance's document reference and the entries of "documentos_fiscais" are keyed
    // here, so their keys match whichever of the two member names holds the creditor. The second
    // name is tried only when the first is absent.
    const JsonValue* credor = MembroFase5(doc, "identificacao_credor");
    if (credor == nullptr) credor = MembroFase5(doc, "credor");
    TChave chave{TextoChave(doc, "numero"), TextoChave(credor, "documento_tipo"), TextoChave(credor, "documento_numero")};
    // For an ordinary document the date is dropped and the key has three parts. For "9999" it is
    // the fourth part, so one creditor paid on two dates yields two distinct keys.
    if (chave[0] == kFolha) chave.push_back(data);
    return chave;
}

}  // namespace

// --- Discounts and refunds -----------------------------------------------------------------------------

bool TFase5ValidacaoLancamentosPeriodo::ValidateRNXXX() {
    // Both ends of the period are stored here for the date rules, which use them without any
    // further test. The rules must therefore not run when this returns false.
    Regra("XXX");
    const auto periodo = PeriodoOuErro(FOQue);
    if (!periodo) return false;
    FInicioPeriodo = periodo->inicio;
    FFimPeriodo = periodo->fim;
    return true;
}

void TFase5ValidacaoLancamentosPeriodo::ValidarRegras() {
    // The duplicate rule goes first, but it does not stop the others: a repeated entry still has
    // its date and amount checked.
    ParaCadaObjeto(MembroSecao(), [&](const JsonValue* e) {
        ValidateRN001(e);
        ValidateRN002(e);
        ValidateRN003(e);
    });
}

// --- Discounts -----------------------------------------------------------------------------------------

void TFase5ValidacaoDescontos::ValidateRN001(const JsonValue* e) {
    Regra("001");
    // The amount is left out of the key on purpose of the rule: two discounts with the same date
    // and description are duplicates even when their amounts differ, and the message asks for them
    // to be added up.
    const TChave chave{TextoChave(e, "data"), TextoChave(e, "descricao")};
    if (FUniqueList.insert(chave).second) return;
    Erro("O desconto com data " + Q(chave[0]) + " e descrição " + Q(chave[1]) +
             " está duplicado. Os valores devem ser somados em um único registro.",
         "#.descontos[" + std::to_string(FCount) + "]", "");
}

void TFase5ValidacaoDescontos::ValidateRN002(const JsonValue* e) {
    Regra("002");
    const auto texto = LerComoTexto(e, "data");
    // An absent date is no finding of this rule, and a malformed one is reported once and never
    // reaches the period test.
    if (!texto) return;
    const std::string descricao = TextoChave(e, "descricao");
    const std::string caminho = "#.descontos[" + std::to_string(FCount) + "].data";
    const auto data = DataISO(*texto);
    if (!data) {
        Erro("A data " + Q(*texto) + " para o desconto " + Q(descricao) +
                 " está em formato inválido (esperado: AAAA-MM-DD).",
             caminho, "");
        return;
    }
    if (!TPeriodoPrestacao{FInicioPeriodo, FFimPeriodo}.Contem(*data))
        Erro("A data do desconto " + Q(descricao) + " (" + *texto + ") deve estar dentro do período da prestação (de " +
                 FormatarData(FInicioPeriodo) + " a " + FormatarData(FFimPeriodo) + ").",
             caminho, "");
}

void TFase5ValidacaoDescontos::ValidateRN003(const JsonValue* e) {
    Regra("003");
    const auto valor = LerNumero(e, "valor");
    // Zero and negative amounts are reported; a missing or non-numeric one is passed over.
    if (valor && !(*valor > 0))
        Erro("O valor do desconto " + Q(TextoChave(e, "descricao")) + " deve ser maior que zero.",
             "#.descontos[" + std::to_string(FCount) + "].valor", "");
}

// --- Refunds -------------------------------------------------------------------------------------------

void TFase5ValidacaoDevolucoes::ValidateRN001(const JsonValue* e) {
    Regra("001");
    // Unlike discounts, the amount belongs to the key, so two refunds of the same date and nature
    // but with different amounts are both accepted.
    const TChave chave{TextoChave(e, "data"), TextoChave(e, "natureza_devolucao_tipo"), TextoChave(e, "valor")};
    if (FUniqueList.insert(chave).second) return;
    Erro("A devolução com data " + Q(chave[0]) + ", natureza " + Q(chave[1]) + " e valor " + Q(chave[2]) +
             " está duplicada. Os valores devem ser somados.",
         "#.devolucoes[" + std::to_string(FCount) + "]", kDicaDevolucaoDados);
}

void TFase5ValidacaoDevolucoes::ValidateRN002(const JsonValue* e) {
    Regra("002");
    const auto texto = LerComoTexto(e, "data");
    if (!texto) return;
    const std::string caminho = "#.devolucoes[" + std::to_string(FCount) + "].data";
    const auto data = DataISO(*texto);
    // The return in this branch matters, because the period test below dereferences the parsed
    // day.
    if (!data) {
        Erro("A data de devolução " + Q(*texto) + " está em formato inválido (esperado: AAAA-MM-DD).", caminho,
             kDicaErroInterno);
        return;
    }
    if (!TPeriodoPrestacao{FInicioPeriodo, FFimPeriodo}.Contem(*data))
        Erro("A data da devolução " + Q(*texto) + " deve estar dentro do período da prestação (de " +
                 FormatarData(FInicioPeriodo) + " a " + FormatarData(FFimPeriodo) + ").",
             caminho, kDicaDevolucaoData);
}

void TFase5ValidacaoDevolucoes::ValidateRN003(const JsonValue* e) {
    Regra("003");
    const auto valor = LerNumero(e, "valor");
    if (valor && !(*valor > 0))
        Erro("O valor da devolução deve ser maior que zero.", "#.devolucoes[" + std::to_string(FCount) + "].valor",
             kDicaDevolucaoValor);
}

// --- Disallowances -------------------------------------------------------------------------------------

bool TFase5ValidacaoGlosas::ValidateRNXXX() {
    Regra("XXX");
    // Only the end of the period is needed: ValidateRN004 and ValidateRN008 reject dates after it
    // and set no lower limit.
    const auto fim = FimDoMesOuErro("as glosas");
    if (!fim) return false;
    FFimPeriodo = *fim;
    return true;
}

std::string TFase5ValidacaoGlosas::Caminho(const char* resto) const {
    // Valid only while FCount walks the disallowances. During the second pass it counts fiscal
    // documents, which is why ValidateRN005 builds its own path.
    return "#.glosas[" + std::to_string(FCount) + "]" + resto;
}

void TFase5ValidacaoGlosas::ValidarRegras() {
    // The index must be complete before the first disallowance is read. It holds plain pointers
    // into the parsed JSON, so that tree has to outlive it, and emplace keeps the first document
    // when two share a key.
    const JsonValue* documentos = FParent.DocumentosFiscais();
    if (documentos != nullptr)
        for (const auto& doc : documentos->Items())
            if (doc->IsObject())
                FDocsFiscaisMap.emplace(ChaveDocumento(doc.get(), TextoChave(doc.get(), "data_emissao")), doc.get());

    // Counting starts at -1 and advances before any skip, so entries that are not objects still
    // take up an index: in [5, {...}] the object is reported as #.glosas[1].
    FCount = -1;
    for (const auto& item : FParent.Glosas()->Items()) {
        ++FCount;
        if (!item->IsObject()) continue;
        const JsonValue* e = item.get();
        FParent.UpdateCurrentNode(e);
        const JsonValue* doc = LerObjetoFase5(e, "identificacao_documento_fiscal");
        // Without the document reference there is no key, so none of the remaining rules can be
        // applied to this element.
        if (doc == nullptr) {
            Erro("Estrutura da glosa inválida. O objeto \"identificacao_documento_fiscal\" não foi encontrado.",
                 Caminho(".identificacao_documento_fiscal"), kDicaErroInterno);
            continue;
        }
        // The date comes from the disallowance itself and enters the key only for payroll.
        const TChave chave = ChaveDocumento(doc, TextoChave(e, "pagamento_data"));
        const bool folha = chave[0] == kFolha;
        // Runs before the duplicate test, so a repeated analysis still has its payment date
        // checked.
        ValidateRN006(e, folha);
        if (!folha) {
            // A duplicate stops here. Its key was already recorded as analysed by the first
            // occurrence, so the document is not reported again in the second pass.
            if (!ValidateRN002(chave)) continue;
            FDocsAnalisados.insert(chave);
            const auto achado = FDocsFiscaisMap.find(chave);
            ValidateRN001();
            // The gross amount and the issue date belong to the listed document, so these two
            // rules need a match in the index.
            if (achado != FDocsFiscaisMap.end()) {
                ValidateRN003(e, LerNumero(achado->second, "valor_bruto"));
                ValidateRN004(achado->second);
            }
        } else {
            if (!ValidateRN007(chave)) continue;
            // Payroll has no gross amount in the index, so the amount paid takes its place as the
            // ceiling in ValidateRN003.
            const double valor = ValorFolha(e);
            ValidateRN001();
            ValidateRN003(e, valor);
            ValidateRN008(e);
        }
    }

    // Has to follow the loop above, since a document counts as unanalysed only once every
    // disallowance has been seen. Payroll entries are left out because their analyses are tied to
    // payments and never enter FDocsAnalisados.
    if (documentos != nullptr) {
        FCount = -1;
        for (const auto& doc : documentos->Items()) {
            ++FCount;
            if (!doc->IsObject()) continue;
            const TChave chave = ChaveDocumento(doc.get(), TextoChave(doc.get(), "data_emissao"));
            if (chave[0] == kFolha || FDocsAnalisados.count(chave) != 0) continue;
            FParent.UpdateCurrentNode(doc.get());
            ValidateRN005(doc.get());
        }
    }
    ValidateRN009();
}

double TFase5ValidacaoGlosas::ValorFolha(const JsonValue* e) const {
    const JsonValue* pagamentos = FParent.Pagamentos();
    const JsonValue* doc = MembroFase5(e, "identificacao_documento_fiscal");
    const JsonValue* credor = LerObjetoFase5(doc, "identificacao_credor");
    // Zero stands for "no amount known": ValidateRN003 compares against the ceiling only when it
    // is above zero, so a payroll analysis without a matching payment gets no ceiling finding.
    if (pagamentos == nullptr || credor == nullptr) return 0;
    const std::string data = TextoChave(e, "pagamento_data");
    const std::string tipo = TextoChave(credor, "documento_tipo");
    const std::string numero = TextoChave(credor, "documento_numero");
    for (const auto& p : pagamentos->Items()) {
        if (!p->IsObject()) continue;
        const JsonValue* pdoc = MembroFase5(p.get(), "identificacao_documento_fiscal");
        const JsonValue* pcredor = MembroFase5(pdoc, "identificacao_credor");
        // A payment matches when it is payroll and its date, creditor type and creditor number are
        // all textually equal to those of the disallowance.
        if (TextoChave(pdoc, "numero") != kFolha || TextoChave(p.get(), "pagamento_data") != data ||
            TextoChave(pcredor, "documento_tipo") != tipo || TextoChave(pcredor, "documento_numero") != numero)
            continue;
        // The first match with a numeric amount wins. A match without one does not end the search,
        // and amounts of several payments are not added together.
        if (const auto valor = LerNumero(p.get(), "pagamento_valor")) return *valor;
    }
    return 0;
}

void TFase5ValidacaoGlosas::ValidateRN001() { Regra("001"); }

bool TFase5ValidacaoGlosas::ValidateRN002(const TChave& chave) {
    Regra("002");
    // The result tells the caller whether to go on with the element. The set is shared with
    // ValidateRN007, but ordinary keys have three parts and payroll keys four, so the two kinds
    // cannot collide.
    if (FUniqueList.insert(chave).second) return true;
    Erro("A análise para o documento fiscal com chave " + Q(JuntarChave(chave)) + " está duplicada.", Caminho(),
         kDicaAnaliseDados);
    return false;
}

// The result code decides what the amount may be: none or zero for 1, at least 0.01 and below the
// ceiling for 2, none at all for 3. Any other code produces no finding here. An empty "bruto", or
// one that is not positive, turns off the ceiling test alone.
void TFase5ValidacaoGlosas::ValidateRN003(const JsonValue* e, std::optional<double> bruto) {
    Regra("003");
    const auto resultado = LerInteiroFase5(e, "resultado_analise");
    const auto valor = LerNumero(e, "valor_glosa");
    const std::string caminho = Caminho(".valor_glosa");
    if (resultado == 1) {
        // An explicit zero is accepted here, whereas result 3 below reports any numeric amount,
        // zero included.
        if (valor && *valor != 0)
            Erro("Para resultado \"Aprovado\", o valor da glosa não deve ser informado ou deve ser zero.", caminho,
                 kDicaAnaliseValor);
    } else if (resultado == 2) {
        if (!valor) {
            Erro("Para resultado \"Aprovado parcialmente\", o valor da glosa deve ser informado.", caminho,
                 kDicaErroInterno);
            return;
        }
        // Returning after this finding keeps a too small amount from being measured against the
        // ceiling as well.
        if (*valor < 0.01) {
            Erro("O valor da glosa deve ser maior ou igual a R$ 0,01.", caminho, kDicaAnaliseValor);
            return;
        }
        // The amount must stay strictly below the gross value: with 100.00, a disallowance of
        // 99.99 passes and 100.00 is reported.
        if (bruto && *bruto > 0 && !(*valor < *bruto))
            Erro("O valor da glosa (" + TextoValor(*valor) + ") deve ser menor que o valor bruto (" +
                     TextoValor(*bruto) + ").",
                 caminho, kDicaAnaliseValor);
    } else if (resultado == 3) {
        if (valor)
            Erro("Para resultado \"Reprovado\", o valor da glosa não deve ser informado.", caminho, kDicaAnaliseValor);
    }
}

void TFase5ValidacaoGlosas::ValidateRN004(const JsonValue* documento) {
    Regra("004");
    const auto texto = LerComoTexto(documento, "data_emissao");
    if (!texto) return;
    const auto data = DataISO(*texto);
    // A text that is no ISO date is passed over here without a finding. The last day of the period
    // itself is accepted.
    if (data && Antes(FFimPeriodo, *data))
        Erro("A data de emissão do documento analisado (" + *texto +
                 ") não pode ser posterior à data final do período da prestação (" + FormatarData(FFimPeriodo) + ").",
             Caminho(".data_emissao"), kDicaErroInterno);
}

// The caller has already established that the analysis is missing, so this only reports it. FCount
// must be the document's index at this point.
void TFase5ValidacaoGlosas::ValidateRN005(const JsonValue* documento) {
    Regra("005");
    Erro("O documento fiscal de número " + Q(TextoChave(documento, "numero")) +
             " informado na seção documentos_fiscais não possui análise na seção de glosas.",
         "#.documentos_fiscais[" + std::to_string(FCount) + "]", kDicaSemAnalise);
}

void TFase5ValidacaoGlosas::ValidateRN006(const JsonValue* e, bool folha) {
    Regra("006");
    const auto data = LerComoTexto(e, "pagamento_data");
    // For an ordinary document the mere presence of the member is reported, even with an empty
    // text. For payroll an empty text counts as missing.
    if (!folha && data)
        Erro("O campo \"pagamento_data\" não deve ser informado para documentos fiscais (é exclusivo de Folha "
             "Ordinária).",
             Caminho(".pagamento_data"), kDicaErroInterno);
    else if (folha && EmBranco(data))
        Erro("O campo \"pagamento_data\" é obrigatório para a análise de glosa de pagamento de Folha Ordinária.",
             Caminho(".pagamento_data"), kDicaErroInterno);
}

bool TFase5ValidacaoGlosas::ValidateRN007(const TChave& chave) {
    Regra("007");
    // The key includes the payment date, so the same creditor may be analysed once for each date;
    // only a repeat of the same date is a duplicate.
    if (FUniqueList.insert(chave).second) return true;
    Erro("A análise para o pagamento de Folha Ordinária está duplicada no documento.", Caminho(), kDicaAnaliseDados);
    return false;
}

void TFase5ValidacaoGlosas::ValidateRN008(const JsonValue* e) {
    Regra("008");
    const auto texto = LerComoTexto(e, "pagamento_data");
    if (!texto) return;
    const auto data = DataISO(*texto);
    // The payroll counterpart of ValidateRN004: it tests the payment date, because a payroll
    // analysis is identified by its payment and not by an issue date.
    if (data && Antes(FFimPeriodo, *data))
        Erro("A data do pagamento de Folha Ordinária analisado (" + *texto +
                 ") não pode ser posterior à data final do período da prestação (" + FormatarData(FFimPeriodo) + ").",
             Caminho(".pagamento_data"), kDicaErroInterno);
}

void TFase5ValidacaoGlosas::ValidateRN009() { Regra("009"); }

}  // namespace qvor::murave::fase5::validacoes
