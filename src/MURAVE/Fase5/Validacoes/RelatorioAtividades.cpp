/*
 * Checks three sections of the document: the activity report, the general data of the beneficiary
 * organisation and the officials of the granting body. The report is walked as programmes, then
 * goals, then periods, and a programme or goal whose identifier is missing or repeated is not
 * descended into. The position counters advance with the walk and are used to build the path in
 * each error, so the rule methods rely on the walk having set them first. The other two sections
 * are flat: their rules depend on which certificate fields are filled in and on the type of
 * document.
 */
#include "MURAVE/Fase5/Validacoes/RelatorioAtividades.h"

#include "MURAVE/Fase5/Validacoes/Narrativas.h"

namespace qvor::murave::fase5::validacoes {

namespace {
// These hints go to Erro as its last argument and tell the user which screens to open and which
// field to correct. The tag in front says who has to act, (OSC) or (Entidade).
const char* const kDicaPlanoTrabalho =
    "(OSC) Acesse QEL -> Cadastros -> Plano de Trabalho -> (Selecione o Plano de Trabalho) -> Alterar -> Corrigir o "
    "campo Projeto.";
const char* const kDicaExecucaoPlano =
    "(OSC) Acesse QEL -> Lançamentos -> Execução do Plano de Trabalho -> (Selecione a Execução do Plano de Trabalho) "
    "-> Alterar -> (Selecione a Meta) -> Alterar -> Corrigir o campo Justificativa.";
const char* const kDicaDadosEntidade =
    "(Entidade) Acesse QVOR9 -> Terceiro Setor -> TCE -> (Selecione a osc) -> Aba Dados Gerais da Entidade -> Deixe "
    "em branco o campo Certidão dos Responsáveis para ajustes que não sejam Contrato de Gestão.";
const char* const kDicaCertidaoFiscalizacao =
    "(Entidade) Acesse QVOR9 -> Terceiro Setor -> TCE -> (Selecione a osc) -> Aba Responsáveis e Membros do Órgão "
    "Concessor -> Preencha o campo Certidão resp. fiscalização execução.";
const char* const kDicaCertidaoComissao =
    "(Entidade) Acesse QVOR9 -> Terceiro Setor -> TCE -> (Selecione a osc) -> Aba Responsáveis e Membros do Órgão "
    "Concessor -> Preencha o campo Certidão membros comissão avaliação.";

}  // namespace

// --- Activity report -----------------------------------------------------------------------------------

bool TFase5ValidacaoRelatorioAtividades::ValidateRNXXX() {
    Regra("XXX");
    // Starts one below the first index, because the walk increments before it uses the counter;
    // the first programme is therefore reported as programas[0].
    FCount = -1;
    return true;
}

void TFase5ValidacaoRelatorioAtividades::ValidarRegras() {
    if (const JsonValue* programas = LerListaFase5(MembroSecao(), "programas")) {
        for (const auto& programa : programas->Items()) {
            // Counted before the object test, so that skipped elements still take up a position.
            // In a list holding null and then an object, the object is reported as programas[1],
            // its real place in the JSON.
            ++FCount;
            if (!programa->IsObject()) continue;
            FParent.UpdateCurrentNode(programa.get());
            // A programme without a name, or with one already met, ends here and none of its goals
            // are checked.
            if (!ValidateRN001(programa.get())) continue;
            // Goal codes need to be unique only within their programme, so the set is emptied for
            // each one. Without this, code "1" in two programmes would be reported as a duplicate.
            FUniqueMetas.clear();
            const JsonValue* metas = LerListaFase5(programa.get(), "metas");
            if (metas == nullptr) continue;
            // Restarts for each programme, since the goal index in the error paths is relative to
            // its own list.
            FMeta = -1;
            for (const auto& meta : metas->Items()) {
                ++FMeta;
                if (!meta->IsObject()) continue;
                FParent.UpdateCurrentNode(meta.get());
                // A goal with a missing or repeated code gets neither the justification check nor
                // the walk over its periods.
                if (!ValidateRN002(meta.get())) continue;
                Regra("004");
                Regra("006");
                ValidateRN010(meta.get());
                const JsonValue* periodicidades = LerListaFase5(meta.get(), "periodicidades");
                if (periodicidades == nullptr) continue;
                FPeriodicicade = -1;
                for (const auto& periodicidade : periodicidades->Items()) {
                    ++FPeriodicicade;
                    if (!periodicidade->IsObject()) continue;
                    FParent.UpdateCurrentNode(periodicidade.get());
                    for (const char* n : {"005", "007", "008", "009"}) Regra(n);
                }
            }
        }
    }
    Regra("003");
}

// Returns true only for a programme with a name that is new to the report. A missing name gives
// false without raising an error here.
bool TFase5ValidacaoRelatorioAtividades::ValidateRN001(const JsonValue* programa) {
    Regra("001");
    const auto nome = LerTextoFase5(programa, "nome_programa");
    if (!nome) return false;
    // insert tests and records in one step: its second value is false when the folded name is
    // already there. Names that differ only in case thus collide, while the message quotes the
    // text as it was written.
    if (!FUniqueProgramas.insert(ChaveSemCaixa(*nome)).second) {
        Erro("O programa com o nome \"" + *nome + "\" está duplicado no relatório de atividades.",
             "#.relatorio_atividades.programas[" + std::to_string(FCount) + "].nome_programa", kDicaPlanoTrabalho);
        return false;
    }
    return true;
}

// Works like ValidateRN001, but against the codes of the current programme, and its error path
// needs both FCount and FMeta.
bool TFase5ValidacaoRelatorioAtividades::ValidateRN002(const JsonValue* meta) {
    Regra("002");
    const auto codigo = LerTextoFase5(meta, "codigo_meta");
    if (!codigo) return false;
    if (!FUniqueMetas.insert(ChaveSemCaixa(*codigo)).second) {
        Erro("A meta com o código \"" + *codigo + "\" está duplicada dentro do mesmo programa.",
             "#.relatorio_atividades.programas[" + std::to_string(FCount) + "].metas[" + std::to_string(FMeta) +
                 "].codigo_meta",
             kDicaErroInterno);
        return false;
    }
    return true;
}

void TFase5ValidacaoRelatorioAtividades::ValidateRN010(const JsonValue* meta) {
    Regra("010");
    const auto atendida = LerLogicoFase5(meta, "meta_atendida");
    // The value has three states. Missing or true ends the rule; only an explicit false makes the
    // justification mandatory.
    if (!atendida || *atendida) return;
    if (EmBranco(LerTextoFase5(meta, "justificativa")))
        Erro("A justificativa da meta \"" + LerTextoFase5(meta, "codigo_meta").value_or("") +
                 "\" é obrigatória pois a meta não foi atendida.",
             "#.relatorio_atividades.programas[" + std::to_string(FCount) + "].metas[" + std::to_string(FMeta) +
                 "].justificativa",
             kDicaExecucaoPlano);
}

// --- General data of the organisation ------------------------------------------------------------------

void TFase5ValidacaoDadosGeraisEntidade::ValidarRegras() {
    const JsonValue* s = MembroSecao();
    auto regras = [&](std::initializer_list<const char*> numeros) {
        for (const char* n : numeros) Regra(n);
    };
    // For these three certificates it is enough that a text was read, whereas the responsible
    // persons' certificate below must also not be blank.
    if (LerTextoFase5(s, "identificacao_certidao_dados_gerais")) regras({"001", "002", "003"});
    if (LerTextoFase5(s, "identificacao_certidao_corpo_diretivo")) regras({"001", "002", "003", "004", "005"});
    if (LerTextoFase5(s, "identificacao_certidao_membros_conselho")) regras({"001", "002", "003", "004", "005"});
    const auto responsaveis = LerTextoFase5(s, "identificacao_certidao_responsaveis");
    // A blank certificate counts as not informed, so it raises no error for document types other
    // than dtContratoGestao.
    if (responsaveis && !EmBranco(responsaveis)) {
        Regra("006");
        if (FParent.TipoDocumento() != TFase5DocumentoTipo::dtContratoGestao)
            Erro("A certidão dos responsáveis da entidade gerenciada deve ser informada somente para prestação de "
                 "contas de contrato de gestão.",
                 "#.dados_gerais_entidade_beneficiaria.identificacao_certidao_responsaveis", kDicaDadosEntidade);
        regras({"001", "002", "003", "005"});
    }
}

// --- Granting body's officials -------------------------------------------------------------------------

void TFase5ValidacaoResponsaveisOrgaoConcessor::ValidarRegras() {
    const JsonValue* s = MembroSecao();
    for (const char* campo : {"identificacao_certidao_responsaveis", "identificacao_certidao_membros_comissao_avaliacao",
                              "identificacao_certidao_membros_controle_interno",
                              "identificacao_certidao_responsaveis_fiscalizacao_execucao"}) {
        // The common rules run once for each certificate that is filled in, so a section with two
        // of them goes through 001 to 003 twice.
        if (EmBranco(LerTextoFase5(s, campo))) continue;
        for (const char* n : {"001", "002", "003"}) Regra(n);
    }
    const auto tipo = FParent.TipoDocumento();
    Regra("004");
    // This is a range test on the enumerators, so it depends on their declaration order. Moving or
    // inserting a type between dtConvenio and dtTermoColaboracao changes which documents need this
    // certificate.
    if (tipo >= TFase5DocumentoTipo::dtConvenio && tipo <= TFase5DocumentoTipo::dtTermoColaboracao &&
        EmBranco(LerTextoFase5(s, "identificacao_certidao_responsaveis_fiscalizacao_execucao")))
        Erro("A certidão dos responsáveis pela fiscalização da execução é obrigatória para este tipo de prestação de "
             "contas.",
             "#.responsaveis_membros_orgao_concessor.identificacao_certidao_responsaveis_fiscalizacao_execucao",
             kDicaCertidaoFiscalizacao);
    Regra("005");
    // Every type but dtConvenio needs this certificate. With both certificates blank, a dtConvenio
    // document gets only the error of rule 004, while a dtTermoColaboracao one gets both errors.
    if (tipo != TFase5DocumentoTipo::dtConvenio &&
        EmBranco(LerTextoFase5(s, "identificacao_certidao_membros_comissao_avaliacao")))
        Erro("A certidão dos membros da comissão de avaliação é obrigatória para este tipo de prestação de contas "
             "(opcional apenas para Convênios).",
             "#.responsaveis_membros_orgao_concessor.identificacao_certidao_membros_comissao_avaliacao",
             kDicaCertidaoComissao);
}

}  // namespace qvor::murave::fase5::validacoes
