/*
 * Checks the sections on what the partnership had to publish: purchasing regulation, execution
 * statement, financial statements, opinions and minutes, and activity report. Three of them first
 * test that the document is of the one kind they belong to. The rules then follow a common path: a
 * flag or the section itself makes a list mandatory, a null or empty list is reported, and a
 * filled one goes to the shared vehicle rule. That rule moves the current node, the rule number
 * and a position counter, so whatever runs after it has to set its own number again.
 */
#include "MURAVE/Fase5/Validacoes/Publicacoes.h"

#include "MURAVE/Fase5/Validacoes/Descritor.h"
#include "MURAVE/Fase5/Validacoes/Narrativas.h"

namespace qvor::murave::fase5::validacoes {

namespace {
// Defined first because the hints below are built from it during static initialisation, which
// follows the order of definition within a file.
const std::string kTCE = "(Entidade) Acesse QVOR9 -> Terceiro Setor -> TCE -> (Selecione a osc) -> ";
const std::string kDicaVeiculoRegulamento = kTCE + "Aba Publicação do Regulamento de Compras -> Preencha o Veículo.";
const std::string kDicaPublicacaoExtrato = kTCE +
    "Aba Publicação do Extrato de Execução Física e Financeira -> (Selecione a Publicação) -> Alterar -> Preencha o "
    "Veículo.";
const std::string kDicaInsiraDemonstracao = kTCE + "Aba Demonstrações Contábeis -> Insira uma demonstração";
const std::string kDicaVeiculoDemonstracao =
    kTCE + "Aba Demonstrações Contábeis -> (Selecione a demonstração) -> Alterar -> Corrija o Campo Nome do Veículo";
const std::string kDicaCRCDemonstracao =
    kTCE + "Aba Demonstrações Contábeis -> (Selecione a demonstração) -> Alterar -> Corrija o Campo CRC Responsável";
const std::string kDicaCPFDemonstracao =
    kTCE + "Aba Demonstrações Contábeis -> (Selecione a demonstração) -> Alterar -> Corrija o Campo CPF Responsável";
const std::string kDicaTipoParecer = kTCE +
    "Aba Publicações de Parecer ou Ata -> (Selecione a Publicação) -> Alterar -> Corrija o Campo Tipo de parecer/ata.";
const std::string kDicaConclusaoParecer = kTCE + "Aba Publicações de Parecer ou Ata -> Corrija a conclusão do parecer.";
const std::string kDicaHouvePublicacao = kTCE + "Aba Publicações de Parecer ou Ata -> Informe se houve publicação.";
const std::string kDicaVeiculoParecer =
    kTCE + "Aba Publicações de Parecer ou Ata -> (Selecione a Publicação) -> Alterar -> Corrija o Campo Veículo.";
const std::string kDicaParecerConselho = kTCE +
    "Aba Publicações de Parecer ou Ata -> Inclua uma publicação do tipo \"Parecer ou Ata do Conselho Fiscal\" ou "
    "\"Parecer ou Ata do Conselho de Administração\".";
const std::string kDicaParecerAuditoria =
    kTCE + "Aba Publicações de Parecer ou Ata -> Inclua uma publicação do tipo \"Parecer da Auditoria Independente\".";
const std::string kDicaConselhoOuAprovacao = kTCE +
    "Aba Publicações de Parecer ou Ata -> Inclua uma publicação do tipo \"Parecer ou Ata do Conselho Fiscal\", "
    "\"Parecer ou Ata do Conselho de Administração\" ou \"Ata da Aprovação das Contas\".";
const std::string kDicaConselhoPoliticas = kTCE +
    "Aba Publicações de Parecer ou Ata -> Inclua uma publicação do tipo \"Parecer do Conselho de Políticas Públicas\".";
const std::string kDicaVeiculoRelatorio = kTCE +
    "Aba Publicação do Relatório de Atividades -> (Selecione a Publicação) -> Alterar -> Preencha o Veículo.";

// The pre-check of the sections that belong to one kind of document.
bool SomenteTipo(IFase5ValidacoesConformidade& pai, TFase5DocumentoTipo tipo, const char* secao,
                 const char* caminho) {
    // Set before the comparison so that a finding carries "XXX" and not the number of an earlier
    // rule. The message opens with the article "A", so "secao" has to be a feminine name, such as
    // "Publicação do Regulamento de Compras".
    pai.UpdateNumeroRegra("XXX");
    if (pai.TipoDocumento() == tipo) return true;
    pai.AddError(std::string("A ") + secao + " se aplica somente a prestações de contas do tipo \"" +
                     NomeTipoDocumento(tipo) + "\".",
                 caminho, kDicaErroInterno);
    return false;
}
}  // namespace

// --- Purchasing regulation -----------------------------------------------------------------------------

bool TFase5ValidacaoPublicacaoRegulamentoCompras::ValidateRNXXX() {
    return SomenteTipo(FParent, TFase5DocumentoTipo::dtContratoGestao, "Publicação do Regulamento de Compras",
                       "#.publicacao_regulamento_compras");
}

// Handles both lists of the section, the initial regulation and its alteration. A null list is
// reported with the caller's message, because the reason it is mandatory differs; an empty one
// gets a common message; a filled one goes to the vehicle rule under number 006.
void TFase5ValidacaoPublicacaoRegulamentoCompras::ValidarLista(const char* lista, const std::string& mensagemAusente) {
    const JsonValue* itens = LerListaFase5(MembroSecao(), lista);
    if (itens == nullptr) {
        Erro(mensagemAusente, std::string("#.publicacao_regulamento_compras.") + lista, kDicaErroInterno);
    } else if (itens->Items().empty()) {
        Erro(std::string("O array \"") + lista + "\" não pode estar vazio.", "#.publicacao_regulamento_compras",
             kDicaErroInterno);
    } else {
        ValidarVeiculosPublicacao(
            FParent, itens, FCount, "006",
            [lista](int i) {
                return std::string("#.publicacao_regulamento_compras.") + lista + "[" + std::to_string(i) +
                       "].nome_veiculo";
            },
            kDicaVeiculoRegulamento);
    }
}

void TFase5ValidacaoPublicacaoRegulamentoCompras::ValidarRegras() {
    const JsonValue* s = MembroSecao();
    Regra("001");
    Regra("002");
    // An absent flag counts as no publication here, so the list is then not asked for.
    if (VerdadeiroFase5(s, "houve_publicacao_inicial"))
        ValidarLista("publicacoes_regulamento_inicial",
                     "O array \"publicacoes_regulamento_inicial\" é obrigatório pois foi informado que houve "
                     "publicação inicial.");
    Regra("003");
    // The number has to be set again because the walk over the initial publications leaves 006 as
    // the current one.
    Regra("004");
    // Asks only that the question was answered: an explicit false satisfies the rule, and rule 005
    // then asks for no list.
    if (VerdadeiroFase5(s, "houve_alteracao_do_regulamento") && !PresenteFase5(s, "houve_publicacao_regulamento_alterado"))
        Erro("A informação \"houve_publicacao_regulamento_alterado\" é obrigatória pois foi informado que houve "
             "alteração no regulamento.",
             "#.publicacao_regulamento_compras.houve_publicacao_regulamento_alterado", kDicaErroInterno);
    Regra("005");
    // Depends on this flag alone. When it is true the list is mandatory, even if
    // "houve_alteracao_do_regulamento" is false or absent.
    if (VerdadeiroFase5(s, "houve_publicacao_regulamento_alterado"))
        ValidarLista("publicacoes_alteracao_regulamento",
                     "O array \"publicacoes_alteracao_regulamento\" é obrigatório pois foi informado que a alteração "
                     "foi publicada.");
}

// --- Execution statement -------------------------------------------------------------------------------

bool TFase5ValidacaoPublicacaoExtratoExecucaoFisicaFinanceira::ValidateRNXXX() {
    return SomenteTipo(FParent, TFase5DocumentoTipo::dtTermoParceria,
                       "Publicação do Extrato de Execução Física e Financeira",
                       "#.publicacao_extrato_execucao_fisica_financeira");
}

void TFase5ValidacaoPublicacaoExtratoExecucaoFisicaFinanceira::ValidarRegras() {
    const JsonValue* s = MembroSecao();
    // Read once because both rules hang on it; anything other than the boolean true counts as no
    // statement.
    const bool haExtrato = VerdadeiroFase5(s, "ha_extrato_execucao_fisica_financeira");
    Regra("001");
    // Presence is enough here: a false answer, meaning that the statement doesn't follow the
    // model, gives no finding.
    if (haExtrato && !PresenteFase5(s, "extrato_elaborado_conforme_modelo"))
        Erro("A informação \"extrato_elaborado_conforme_modelo\" é obrigatória pois foi informado que há extrato.",
             "#.publicacao_extrato_execucao_fisica_financeira.extrato_elaborado_conforme_modelo", kDicaErroInterno);
    Regra("002");
    // Without a statement there is nothing to publish, so the list isn't looked at, whatever it
    // holds.
    if (!haExtrato) return;
    const JsonValue* publicacoes = LerListaFase5(s, "publicacoes");
    if (publicacoes == nullptr) {
        Erro("O array \"publicacoes\" é obrigatório pois foi informado que há extrato.",
             "#.publicacao_extrato_execucao_fisica_financeira.publicacoes", kDicaPublicacaoExtrato);
    } else if (publicacoes->Items().empty()) {
        Erro("O array \"publicacoes\" não pode estar vazio quando se informa que há extrato.",
             "#.publicacao_extrato_execucao_fisica_financeira.publicacoes", kDicaPublicacaoExtrato);
    } else {
        // Reached only with at least one element. The walk replaces number 002 with 003 for the
        // findings on vehicles.
        ValidarVeiculosPublicacao(
            FParent, publicacoes, FCount, "003",
            [](int i) { return "#.publicacao_extrato_execucao_fisica_financeira.publicacoes[" + std::to_string(i) + "]"; },
            kDicaPublicacaoExtrato);
    }
}

// --- Financial statements ------------------------------------------------------------------------------

void TFase5ValidacaoDemonstracoesContabeis::ValidarRegras() {
    const JsonValue* s = MembroSecao();
    Regra("005");
    Regra("001");
    const JsonValue* publicacoes = LerListaFase5(s, "publicacoes");
    // No flag guards this list: the section itself makes at least one publication mandatory, so
    // null and empty share one finding. The method then goes on, so the person responsible is
    // checked even without publications.
    if (publicacoes == nullptr || publicacoes->Items().empty()) {
        Erro("É obrigatória a informação de ao menos um veículo de comunicação para a publicação das demonstrações "
             "contábeis.",
             "#.demonstracoes_contabeis.publicacoes", kDicaInsiraDemonstracao);
    } else {
        ValidarVeiculosPublicacao(
            FParent, publicacoes, FCount, "002",
            [](int i) { return "#.demonstracoes_contabeis.publicacoes[" + std::to_string(i) + "].nome_veiculo"; },
            kDicaVeiculoDemonstracao);
    }
    const JsonValue* responsavel = LerObjetoFase5(s, "responsavel");
    if (responsavel == nullptr) {
        Erro("O objeto \"responsavel\" é obrigatório na seção de Demonstrações Contábeis.",
             "#.demonstracoes_contabeis.responsavel", kDicaErroInterno);
        // The CRC and CPF rules read members of this object, so they can't run without it.
        return;
    }
    // The walk above may have left a publication as the current node; the findings that follow
    // concern the person responsible.
    FParent.UpdateCurrentNode(responsavel);
    Regra("003");
    const auto crc = LerTextoFase5(responsavel, "numero_crc");
    // The blank test must come first: the other branch dereferences the optional, which is allowed
    // only when it holds a text. The order also gives a blank number one finding instead of two.
    if (EmBranco(crc))
        Erro("O campo \"numero_crc\" do responsável é obrigatório.", "#.demonstracoes_contabeis.responsavel.numero_crc",
             kDicaCRCDemonstracao);
    else if (!IsCRCValido(*crc))
        Erro("O número do CRC \"" + *crc + "\" do responsável é inválido.",
             "#.demonstracoes_contabeis.responsavel.numero_crc", kDicaCRCDemonstracao);
    // Runs whatever the CRC rule found, so one person can receive a finding for each of the two
    // fields.
    Regra("004");
    const auto cpf = LerTextoFase5(responsavel, "cpf");
    if (EmBranco(cpf))
        Erro("O campo \"cpf\" do responsável é obrigatório.", "#.demonstracoes_contabeis.responsavel.cpf",
             kDicaCPFDemonstracao);
    else if (!IsCPFValido(*cpf))
        Erro("O CPF \"" + *cpf + "\" do responsável é inválido.", "#.demonstracoes_contabeis.responsavel.cpf",
             kDicaCPFDemonstracao);
}

// --- Opinions and minutes ------------------------------------------------------------------------------

bool TFase5ValidacaoPublicacoesParecerAta::TemTipo(int t) const {
    // Searches the raw list, so an element still counts here when another rule has reported it,
    // for example for its conclusion. The section must not be null, as it is dereferenced without
    // a test.
    for (const auto& item : MembroSecao()->Items())
        if (item->IsObject() && LerInteiroFase5(item.get(), "tipo_parecer_ata") == std::optional<int>(t)) return true;
    return false;
}

void TFase5ValidacaoPublicacoesParecerAta::ValidarRegras() {
    // The elements are checked one by one before the rules on the whole list. An element whose
    // type is missing, out of range or repeated gets no further checks of its own. Rule 005 comes
    // last because its walk over the inner publications changes the current node and the rule
    // number.
    ParaCadaObjeto(MembroSecao(), [&](const JsonValue* e) {
        if (!ValidateRN001(e)) return;
        ValidateRN007(e);
        ValidateRN008(e);
        ValidateRN005(e);
    });
    const auto tipo = FParent.TipoDocumento();
    Regra("002");
    // Two independent demands: type 1 or 2, and also type 3. A list holding only type 2 gets one
    // finding, for the missing audit opinion; an empty list gets two.
    if (tipo == TFase5DocumentoTipo::dtContratoGestao) {
        if (!TemTipo(1) && !TemTipo(2))
            Erro("Para \"Contrato de Gestão\", é obrigatório informar uma Ata/Parecer do Conselho Fiscal (1) ou de "
                 "Administração (2).",
                 "#.publicacoes_parecer_ata", kDicaParecerConselho);
        if (!TemTipo(3))
            Erro("Para \"Contrato de Gestão\", é obrigatório informar um Parecer da Auditoria Independente (3).",
                 "#.publicacoes_parecer_ata", kDicaParecerAuditoria);
    }
    Regra("003");
    // The range test relies on the order of the TFase5DocumentoTipo values: an enumerator placed
    // between dtConvenio and dtTermoColaboracao would fall under this rule too. One of types 1, 2
    // or 5 is enough, so a list with only type 3 gets the finding.
    if (tipo >= TFase5DocumentoTipo::dtConvenio && tipo <= TFase5DocumentoTipo::dtTermoColaboracao && !TemTipo(1) &&
        !TemTipo(2) && !TemTipo(5))
        Erro("Para este tipo de documento, é obrigatório informar uma Ata/Parecer do Conselho Fiscal (1), de "
             "Administração (2) ou Ata da Aprovação das Contas (5).",
             "#.publicacoes_parecer_ata", kDicaConselhoOuAprovacao);
    Regra("004");
    // Same pattern as for "Contrato de Gestão", but the second demand is type 4 instead of 3.
    // Types 1 and 4 together satisfy both.
    if (tipo == TFase5DocumentoTipo::dtTermoParceria) {
        if (!TemTipo(1) && !TemTipo(2))
            Erro("Para \"Termo de Parceria\", é obrigatório informar uma Ata/Parecer do Conselho Fiscal (1) ou de "
                 "Administração (2).",
                 "#.publicacoes_parecer_ata", kDicaParecerConselho);
        if (!TemTipo(4))
            Erro("Para \"Termo de Parceria\", é obrigatório informar um Parecer do Conselho de Políticas Públicas (4).",
                 "#.publicacoes_parecer_ata", kDicaConselhoPoliticas);
    }
}

// Returns true only for a type from 1 to 5 seen for the first time. The three tests run from
// absence to range to repetition, and the first to fail gives the only finding.
bool TFase5ValidacaoPublicacoesParecerAta::ValidateRN001(const JsonValue* parecer) {
    Regra("001");
    const std::string caminho = "#.publicacoes_parecer_ata[" + std::to_string(FCount) + "].tipo_parecer_ata";
    const auto t = LerInteiroFase5(parecer, "tipo_parecer_ata");
    if (!t) {
        Erro("O campo \"tipo_parecer_ata\" é obrigatório em cada item da lista.", caminho, kDicaTipoParecer);
        return false;
    }
    if (*t < 1 || *t > 5) {
        Erro("O tipo de parecer/ata \"" + std::to_string(*t) + "\" é inválido. Valores permitidos: 1 a 5.", caminho,
             kDicaTipoParecer);
        return false;
    }
    // insert() tests and records in one step: its second value is false when the type was already
    // in the set. With two elements of type 3 the first passes and the second is reported at its
    // own position. An invalid type such as 9 has returned earlier and never enters the set.
    if (!FUniqueTipos.insert(*t).second) {
        Erro("Foi informado mais de um parecer ou ata do tipo \"" + std::to_string(*t) + "\".", caminho,
             kDicaTipoParecer);
        return false;
    }
    return true;
}

void TFase5ValidacaoPublicacoesParecerAta::ValidateRN007(const JsonValue* parecer) {
    Regra("007");
    const std::string caminho = "#.publicacoes_parecer_ata[" + std::to_string(FCount) + "].conclusao_parecer";
    // Absence is reported apart from a bad value and ends the rule, so one element doesn't get
    // both findings.
    if (MembroFase5(parecer, "conclusao_parecer") == nullptr) {
        Erro("O campo \"conclusao_parecer\" é obrigatório para cada item da lista.", caminho, kDicaErroInterno);
        return;
    }
    const auto c = LerInteiroFase5(parecer, "conclusao_parecer");
    // A member that is present but yields no integer is treated like one out of range, such as 0
    // or 7. The empty optional has to be tested before it is dereferenced.
    if (!c || *c < 1 || *c > 6)
        Erro("O valor informado no campo \"conclusao_parecer\" é inválido. Valores válidos: 1 a 6.", caminho,
             kDicaConclusaoParecer);
}

void TFase5ValidacaoPublicacoesParecerAta::ValidateRN008(const JsonValue* parecer) {
    Regra("008");
    // Only conclusion 6, the absence of an opinion, waives the flag. A missing or invalid
    // conclusion doesn't, so such an element can receive findings from rules 007 and 008 alike.
    if (LerInteiroFase5(parecer, "conclusao_parecer") == std::optional<int>(6)) return;
    // Tests presence, not value: a false answer is accepted, and rule 005 then asks for no
    // publications.
    if (!PresenteFase5(parecer, "houve_publicacao"))
        Erro("O campo \"houve_publicacao\" é obrigatório quando a conclusão do parecer não for \"6 - Ausência de "
             "Parecer\".",
             "#.publicacoes_parecer_ata[" + std::to_string(FCount) + "].houve_publicacao", kDicaHouvePublicacao);
}

void TFase5ValidacaoPublicacoesParecerAta::ValidateRN005(const JsonValue* parecer) {
    Regra("005");
    // Follows the flag alone and doesn't consult the conclusion: an element with conclusion 6 and
    // a true flag still has to list its publications.
    if (!VerdadeiroFase5(parecer, "houve_publicacao")) return;
    const JsonValue* publicacoes = LerListaFase5(parecer, "publicacoes");
    if (publicacoes == nullptr) {
        Erro("O array \"publicacoes\" é obrigatório pois foi informado que houve publicação.", "", "");
        return;
    }
    if (publicacoes->Items().empty()) {
        Erro("O array \"publicacoes\" não pode estar vazio quando \"houve_publicacao\" é true.",
             "#.publicacoes_parecer_ata[" + std::to_string(FCount) + "].publicacoes", kDicaErroInterno);
        return;
    }
    // The position of the opinion is copied so that the lambda can capture it by value; FCount is
    // a member and can't be captured by name.
    const int parecerAtual = FCount;
    // The inner walk counts in FItem because FCount still holds the position in the outer list,
    // and the walk resets the counter it is given. For the opinion at position 2 and its first
    // publication the path is "#.publicacoes_parecer_ata[2].publicacoes[0].nome_veiculo".
    ValidarVeiculosPublicacao(
        FParent, publicacoes, FItem, "006",
        [parecerAtual](int i) {
            return "#.publicacoes_parecer_ata[" + std::to_string(parecerAtual) + "].publicacoes[" +
                   std::to_string(i) + "].nome_veiculo";
        },
        kDicaVeiculoParecer);
}

// --- Activity report publication -----------------------------------------------------------------------

bool TFase5ValidacaoPublicacaoRelatorioAtividades::ValidateRNXXX() {
    return SomenteTipo(FParent, TFase5DocumentoTipo::dtContratoGestao, "Publicação do Relatório de Atividades",
                       "#.publicacao_relatorio_atividades");
}

void TFase5ValidacaoPublicacaoRelatorioAtividades::ValidarRegras() {
    const JsonValue* s = MembroSecao();
    Regra("001");
    // An absent or false flag ends the checks of this section, so publications listed beside it
    // aren't examined.
    if (!VerdadeiroFase5(s, "houve_publicacao_exercicio")) return;
    const JsonValue* publicacoes = LerListaFase5(s, "publicacoes");
    if (publicacoes == nullptr) {
        Erro("O array \"publicacoes\" é obrigatório pois foi informado que houve publicação do relatório de "
             "atividades.",
             "#.publicacao_relatorio_atividades.publicacoes", kDicaErroInterno);
    } else if (publicacoes->Items().empty()) {
        Erro("O array \"publicacoes\" não pode ser vazio quando \"houve_publicacao_exercicio\" é true.",
             "#.publicacao_relatorio_atividades.publicacoes", kDicaErroInterno);
    } else {
        // From here on findings carry number 002 instead of 001. An element is reported only when
        // its vehicle type is 10 and its name is blank.
        ValidarVeiculosPublicacao(
            FParent, publicacoes, FCount, "002",
            [](int i) { return "#.publicacao_relatorio_atividades.publicacoes[" + std::to_string(i) + "]"; },
            kDicaVeiculoRelatorio);
    }
}

}  // namespace qvor::murave::fase5::validacoes
