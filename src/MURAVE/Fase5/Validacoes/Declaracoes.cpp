/*
 * Checks four sections of a rendering of accounts: the entity's declarations, the term for ceded
 * goods, the dates of its own rendering of accounts and its internet transparency. Each class
 * reads its JSON member through MembroSecao, calls Regra with a rule number and reports through
 * Erro with a message, a path and a hint of where to mend the data. The declarations rules lean on
 * one another: 002 and 003 walk lists and pass their elements to 004 for the CPF and CNPJ checks.
 * The rendering of accounts needs its pre-check first, as that fills the period which rule 002
 * dereferences.
 */
#include "MURAVE/Fase5/Validacoes/Declaracoes.h"

#include "MURAVE/Fase5/Validacoes/Descritor.h"
#include "MURAVE/Fase5/Validacoes/Narrativas.h"

namespace qvor::murave::fase5::validacoes {

using namespace std::chrono;

namespace {
// These strings are built at start-up in the order they are written, and the later ones are made
// from kTCE and kDeclaracoes. A hint moved above the prefix it uses would read a string that is
// not yet constructed.
const std::string kTCE = "(Entidade) Acesse QVOR9 -> Terceiro Setor -> TCE -> (Selecione a osc) -> ";
const std::string kDeclaracoes = kTCE + "Aba Declarações -> ";
const std::string kDicaCPFPertencente = kDeclaracoes + "(Selecione o pertencente) -> Corrija o CPF.";
const std::string kDicaEmpresas = kDeclaracoes + "Preencha as empresas pertencentes.";
const std::string kDicaContratados = kDeclaracoes + "Preencha os Contratados.";
const std::string kDicaCNPJ = kDeclaracoes + "Corrija o CNPJ.";
const std::string kDicaCPF = kDeclaracoes + "Corrija o CPF.";
const std::string kDicaTermoBens =
    kTCE + "Aba Termo da Relação de Bens Cedidos -> Preencha o campo Foi formalizado termo de cessão/permissão de bens "
           "no exercício?.";
const std::string kDicaSite = kTCE + "Aba Transparência -> Preencha o campo Site.";

// True only for a list that is there and has at least one item. A true result also tells the
// caller that LerListaFase5 gives a non-null list for the same object and name, which rules 002
// and 003 use to dereference it without a further test.
bool ListaComItens(const JsonValue* objeto, std::string_view nome) {
    const JsonValue* lista = LerListaFase5(objeto, nome);
    return lista != nullptr && !lista->Items().empty();
}
}  // namespace

// --- Declarations --------------------------------------------------------------------------------------

void TFase5ValidacaoDeclaracoes::ValidarRegras() {
    ValidateRN001();
    ValidateRN002();
    ValidateRN003();
}

// Only management contracts and partnership terms may carry this member. For other document types
// its presence alone gives the finding, with no look at what was declared.
void TFase5ValidacaoDeclaracoes::ValidateRN001() {
    Regra("001");
    const auto tipo = FParent.TipoDocumento();
    if (PresenteFase5(MembroSecao(), "compras_contratacoes_adequados_regulamento_proprio") &&
        tipo != TFase5DocumentoTipo::dtContratoGestao && tipo != TFase5DocumentoTipo::dtTermoParceria)
        Erro("A declaração \"compras_contratacoes_adequados_regulamento_proprio\" não se aplica a este tipo de "
             "prestação de contas.",
             "#.declaracoes.compras_contratacoes_adequados_regulamento_proprio", kDicaCPFPertencente);
}

// Applies only when the flag says that such companies were hired. An absent list and an empty one
// give the same finding and end the rule, so the loop starts only with items to check.
void TFase5ValidacaoDeclaracoes::ValidateRN002() {
    Regra("002");
    const JsonValue* s = MembroSecao();
    if (!VerdadeiroFase5(s, "houve_contratacao_empresas_pertencentes")) return;
    if (!ListaComItens(s, "empresas_pertencentes")) {
        Erro("O array \"empresas_pertencentes\" é obrigatório e não pode ser vazio pois foi informado que houve "
             "contratação de empresas pertencentes.",
             "#.declaracoes.empresas_pertencentes", kDicaEmpresas);
        return;
    }
    for (const auto& empresa : LerListaFase5(s, "empresas_pertencentes")->Items()) {
        // The parent gets the element as its current node before the checks run, because the path
        // that rule 004 reports is the section's and carries no index.
        FParent.UpdateCurrentNode(empresa.get());
        ValidateRN004(empresa.get(), {"cnpj", "cpf"});
    }
}

// Works in two levels: each participation has its director's CPF checked by rule 004, then its own
// list of contractors checked here. A participation without that list gets no finding for it.
void TFase5ValidacaoDeclaracoes::ValidateRN003() {
    Regra("003");
    const JsonValue* s = MembroSecao();
    if (!VerdadeiroFase5(s, "houve_participacao_quadro_diretivo_administrativo")) return;
    const char* nome = "participacoes_quadro_diretivo_administrativo";
    if (!ListaComItens(s, nome)) {
        Erro("O array \"participacoes_quadro_diretivo_administrativo\" é obrigatório e não pode ser vazio pois foi "
             "informado que houve participação do quadro diretivo.",
             "#.declaracoes.participacoes_quadro_diretivo_administrativo", kDicaContratados);
        return;
    }
    int i = -1;
    for (const auto& participacao : LerListaFase5(s, nome)->Items()) {
        // The index moves before the object test, so an item that is skipped still counts and the
        // reported path keeps the real array position. The third CPF of the second participation
        // is reported at [1].cpf_contratados[2].
        ++i;
        FParent.UpdateCurrentNode(participacao.get());
        if (!participacao->IsObject()) continue;
        ValidateRN004(participacao.get(), {"cpf_dirigente"});
        const JsonValue* contratados = LerListaFase5(participacao.get(), "cpf_contratados");
        if (contratados == nullptr) continue;
        int j = -1;
        for (const auto& cpf : contratados->Items()) {
            ++j;
            // A null item is turned into empty text, which fails the CPF check and is reported.
            // This differs from rule 004, where a blank field is passed over.
            const std::string texto = cpf->IsNull() ? std::string() : cpf->Text();
            if (!IsCPFValido(texto))
                Erro("O CPF \"" + texto + "\" na lista de contratados é inválido.",
                     "#.declaracoes.participacoes_quadro_diretivo_administrativo[" + std::to_string(i) +
                         "].cpf_contratados[" + std::to_string(j) + "]",
                     kDicaCPFPertencente);
        }
    }
}

// Shared by rules 002 and 003, which name the fields to look at. The field's own name picks the
// check: one containing "cnpj" gets the CNPJ check, otherwise one containing "cpf" gets the CPF
// check, and a name with neither is not checked at all. A field added to a caller's list must
// therefore carry one of the two in its name.
void TFase5ValidacaoDeclaracoes::ValidateRN004(const JsonValue* elemento, std::initializer_list<const char*> campos) {
    Regra("004");
    if (elemento == nullptr || !elemento->IsObject()) return;
    for (const char* campo : campos) {
        const auto texto = LerTextoFase5(elemento, campo);
        // EmBranco also covers the absent field, so the dereferences of texto below rely on this
        // line coming first.
        if (EmBranco(texto)) continue;
        const std::string_view nome(campo);
        if (nome.find("cnpj") != std::string_view::npos) {
            if (!IsCNPJValido(*texto))
                Erro("O CNPJ \"" + *texto + "\" informado no campo \"" + campo + "\" é inválido.", "#.declaracoes",
                     kDicaCNPJ);
        } else if (nome.find("cpf") != std::string_view::npos && !IsCPFValido(*texto)) {
            Erro("O CPF \"" + *texto + "\" informado no campo \"" + campo + "\" é inválido.", "#.declaracoes",
                 kDicaCPF);
        }
    }
}

// --- Ceded goods ---------------------------------------------------------------------------------------

bool TFase5ValidacaoTermoRelacaoBensCedidos::ValidateRNXXX() {
    // Gives the answer without a finding: for document types other than the management contract,
    // the term is simply not asked for.
    Regra("XXX");
    return FParent.TipoDocumento() == TFase5DocumentoTipo::dtContratoGestao;
}

void TFase5ValidacaoTermoRelacaoBensCedidos::ValidarRegras() {
    Regra("001");
    const JsonValue* bens = FParent.RelacaoBens();
    // One non-empty list, of movable or of immovable goods, is enough to make the term obligatory.
    // The finding comes from the term's member being absent, so this rule has to run without it.
    const bool haCedidos =
        ListaComItens(bens, "relacao_bens_moveis_cedidos") || ListaComItens(bens, "relacao_bens_imoveis_cedidos");
    if (haCedidos && MembroSecao() == nullptr)
        Erro("A informação sobre a formalização do termo de cessão/permissão de bens é obrigatória, pois existem bens "
             "cedidos informados na Relação de Bens.",
             "#.termo_cessao_permissao_bens", kDicaTermoBens);
}

// --- Rendering of accounts -----------------------------------------------------------------------------

bool TFase5ValidacaoPrestacaoContasEntidadeBeneficiaria::ValidateRNXXX() {
    Regra("XXX");
    // The period is computed once and kept. A failed attempt leaves FPeriodo empty, so a later
    // call tries again.
    if (FPeriodo) return true;
    FPeriodo = PeriodoOuErro("a prestação de contas da entidade");
    return FPeriodo.has_value();
}

void TFase5ValidacaoPrestacaoContasEntidadeBeneficiaria::ValidarRegras() {
    ValidateRN001();
    ValidateRN002();
    Regra("003");
}

// Gives at most one finding, since each failed step returns before the next comparison. With
// either date absent there is nothing to compare and the rule stays silent.
void TFase5ValidacaoPrestacaoContasEntidadeBeneficiaria::ValidateRN001() {
    Regra("001");
    const JsonValue* s = MembroSecao();
    const auto prestacao = LerTextoFase5(s, "data_prestacao");
    const auto final = LerTextoFase5(s, "periodo_referencia_data_final");
    if (!prestacao || !final) return;
    year_month_day diaPrestacao{}, diaFinal{};
    if (!TryDataISO(*prestacao, diaPrestacao) || !TryDataISO(*final, diaFinal)) {
        Erro("As datas de prestação (" + *prestacao + ") ou referência final (" + *final +
                 ") estão em formato inválido.",
             "#.prestacao_contas_entidade_beneficiaria", kDicaErroInterno);
        return;
    }
    // Both limits are inclusive: a rendering dated today passes, and so does one dated on the last
    // day of the reference period. With a period ending on 2023-12-31, 2023-12-31 is accepted and
    // 2023-12-30 is reported.
    if (sys_days{diaPrestacao} > sys_days{FParent.Hoje()}) {
        Erro("A data da prestação (" + *prestacao + ") não pode ser posterior à data corrente.",
             "#.prestacao_contas_entidade_beneficiaria.data_prestacao", kDicaErroInterno);
        return;
    }
    if (sys_days{diaPrestacao} < sys_days{diaFinal})
        Erro("A data da prestação (" + *prestacao + ") não pode ser anterior à data final do período de referência (" +
                 *final + ").",
             "#.prestacao_contas_entidade_beneficiaria.periodo_referencia_data_final", kDicaErroInterno);
}

// Needs a successful ValidateRNXXX before it, because FPeriodo is dereferenced without a test.
// Missing or unreadable dates end the rule with no finding, and a single finding covers both ends
// of the reference period.
void TFase5ValidacaoPrestacaoContasEntidadeBeneficiaria::ValidateRN002() {
    Regra("002");
    const JsonValue* s = MembroSecao();
    const auto inicial = LerTextoFase5(s, "periodo_referencia_data_inicial");
    const auto final = LerTextoFase5(s, "periodo_referencia_data_final");
    year_month_day diaInicial{}, diaFinal{};
    if (!inicial || !final || !TryDataISO(*inicial, diaInicial) || !TryDataISO(*final, diaFinal)) return;
    if (!FPeriodo->Contem(diaInicial) || !FPeriodo->Contem(diaFinal))
        Erro("O período de referência (de " + *inicial + " a " + *final +
                 ") deve estar contido no período da prestação de contas (de " + FormatarData(FPeriodo->inicio) +
                 " a " + FormatarData(FPeriodo->fim) + ").",
             "#.prestacao_contas_entidade_beneficiaria", kDicaErroInterno);
}

// --- Transparency --------------------------------------------------------------------------------------

void TFase5ValidacaoTransparencia::ValidarRegras() {
    const JsonValue* s = MembroSecao();
    const bool mantemSite = VerdadeiroFase5(s, "entidade_beneficiaria_mantem_sitio_internet");
    Regra("001");
    // The list of sites must have items, whereas the three requirement lists below need only
    // exist: an empty one passes. With the flag not true, none of the four rules reports anything.
    if (mantemSite && !ListaComItens(s, "sitios_internet"))
        Erro("A relação de \"sitios_internet\" é obrigatória e não pode ser vazia, pois foi informado que a entidade "
             "mantém site.",
             "#.transparencia.sitios_internet", kDicaSite);
    // The two arrays are paired by index, so position 1 ties rule 003 to
    // requisitos_sitio_artigo_8o_paragrafo_3o. A new list needs an entry in both, at the same
    // position, and a higher loop bound.
    const char* const numeros[] = {"002", "003", "004"};
    const char* const listas[] = {"requisitos_artigos_7o_8o_paragrafo_1o", "requisitos_sitio_artigo_8o_paragrafo_3o",
                                  "requisitos_divulgacao_informacoes"};
    for (int k = 0; k < 3; ++k) {
        Regra(numeros[k]);
        if (mantemSite && LerListaFase5(s, listas[k]) == nullptr)
            Erro(std::string("A relação de \"") + listas[k] +
                     "\" é obrigatória, pois foi informado que a entidade mantém site.",
                 std::string("#.transparencia.") + listas[k], kDicaErroInterno);
    }
}

}  // namespace qvor::murave::fase5::validacoes
