// The rules of the ata (RN-ATA00 to RN-ATA03), the ajuste (RN-AJ00 to RN-AJ08) and the empenho
// (RN-EMP00 to RN-EMP05).
#include <set>

#include "MURAVE/Fase4/Regras/ConformidadeInterno.h"
#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "platform/os/Ambiente.h"
#include "platform/os/FormatoNumero.h"

namespace qvor::murave::fase4 {

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

// The number of an element of an item list: an object's "numeroItem", a number truncated, any other
// value's text read as a whole number; 0 when there is none.
int NumeroDoElemento(const JsonValue& el) {
    // The fallback 0 lies below the first valid item number, so the ata's check reports an element
    // without a number as invalid.
    if (el.IsObject()) return LerInteiro(&el, "numeroItem", 0);
    return detail::InteiroDoValor(&el, 0);
}

// Start after end, when both texts read as dates.
bool InicioAposFim(const std::string& inicio, const std::string& fim) {
    year_month_day a, b;
    // A text that does not read as a date gives false, so it raises no finding about order; equal
    // dates pass as well. The && order matters: a and b are compared only after both have been
    // filled.
    return LerDataISO(inicio, a) && LerDataISO(fim, b) && sys_days{a} > sys_days{b};
}

}  // namespace

// Gathers every finding in r instead of stopping at the first; only a document refused by
// SemDocumento ends the check early. In each finding, the first of the two long texts says how to
// correct the data and the second says what is wrong.
TApontamentos ValidarConformidadeAta(const JsonValue* doc) {
    TApontamentos r;
    if (detail::SemDocumento(doc, TFase4DocumentoTipo::f4dAta, r)) return r;
    // A null descritor skips only the three checks inside this block; the fields at the root of
    // the document are still checked below.
    if (const JsonValue* descritor = detail::Descritor(doc, TFase4DocumentoTipo::f4dAta, r)) {
        // The default 0 makes an absent year fail the same test as a zero or negative one.
        if (LerInteiro(descritor, "anoCompra", 0) <= 0)
            AdicionarApontamento(r, "RN-ATA01", "#.descritor.anoCompra", descritor,
                                 "Informe o ano de realização do processo licitatório.",
                                 "Ano de compra da licitação da ata não informado.");
        if (LerTexto(descritor, "codigoEdital").empty())
            AdicionarApontamento(r, "RN-ATA01", "#.descritor.codigoEdital", descritor,
                                 "Vincule a ata ao certame licitatório correspondente.",
                                 "Código do Edital que originou a Ata é obrigatório.");
        if (LerTexto(descritor, "codigoAta").empty())
            AdicionarApontamento(r, "RN-ATA01", "#.descritor.codigoAta", descritor,
                                 "Informe o número ou código identificador da ARP.",
                                 "Código da Ata de Registro de Preços é obrigatório.");
    }
    // This number belongs to the document itself and is required in addition to the descritor's
    // codigoAta; one does not stand in for the other.
    if (LerTexto(doc, "numeroAtaRegistroPreco").empty())
        AdicionarApontamento(r, "RN-ATA01", "#.numeroAtaRegistroPreco", doc, "Preencha o número do instrumento de ARP.",
                             "Número oficial da Ata de Registro de Preços é obrigatório.");
    if (LerInteiro(doc, "anoAta", 0) <= 0)
        AdicionarApontamento(r, "RN-ATA01", "#.anoAta", doc, "Informe o ano de assinatura da ata.",
                             "Ano da Ata não informado.");

    if (LerTexto(doc, "dataAssinatura").empty())
        AdicionarApontamento(r, "RN-ATA02", "#.dataAssinatura", doc, "Informe a data em que a ata foi firmada.",
                             "Data de assinatura da Ata de Registro de Preços é obrigatória.");
    const std::string inicio = LerTexto(doc, "dataVigenciaInicio");
    const std::string fim = LerTexto(doc, "dataVigenciaFim");
    // One missing end is enough for this finding, which points at the start field in either case.
    // The order is compared only when both texts are present: a start of 2024-05-10 with an end of
    // 2024-05-09 is reported, the same day twice is not.
    if (inicio.empty() || fim.empty())
        AdicionarApontamento(r, "RN-ATA02", "#.dataVigenciaInicio", doc, "Informe o início e término da vigência da ARP.",
                             "Período de vigência da ata (início e fim) é obrigatório.");
    else if (InicioAposFim(inicio, fim))
        AdicionarApontamento(r, "RN-ATA02", "#.dataVigenciaFim", doc,
                             "Ajuste o término da vigência para data igual ou posterior ao início.",
                             "Data de encerramento da vigência (" + fim + ") é anterior ao início (" + inicio + ").");

    const JsonValue* itens = LerLista(doc, "numeroItem");
    // The item list is accepted under either name. "itens" is read only when the first lookup
    // gives null, so an empty "numeroItem" list is not replaced by it. The findings use the
    // "numeroItem" path for both.
    if (itens == nullptr) itens = LerLista(doc, "itens");
    if (itens == nullptr || itens->Count() == 0) {
        AdicionarApontamento(r, "RN-ATA03", "#.numeroItem", doc, "Associe os itens da licitação que fazem parte desta ARP.",
                             "A ata deve registrar ao menos um item de preço registrado.");
    } else {
        // Holds the valid numbers met so far. insert tells whether the number was new, so each
        // repetition after the first is reported: items 3, 3, 3 give two findings, at positions 1
        // and 2.
        std::set<int> vistos;
        for (size_t i = 0; i < itens->Count(); ++i) {
            const int numero = NumeroDoElemento(*itens->Item(i));
            // The position counts from 0, as in the list, so the second element is
            // "#.numeroItem[1]".
            const std::string caminho = "#.numeroItem[" + std::to_string(i) + "]";
            // An invalid number is reported here and never enters vistos, so two elements of 0
            // give two findings of an invalid number and none of a duplicate.
            if (numero <= 0)
                AdicionarApontamento(r, "RN-ATA03", caminho, nullptr, "O número do item deve ser um inteiro positivo.",
                                     "Número de item inválido na ata: " + std::to_string(numero) + ".");
            else if (!vistos.insert(numero).second)
                AdicionarApontamento(r, "RN-ATA03", caminho, nullptr, "Remova a duplicidade do item na ata.",
                                     "Item " + std::to_string(numero) + " informado em duplicidade na ata.");
        }
    }
    return r;
}

// Runs the rules of the ajuste one after another and returns all their findings together. The
// parts do not depend on each other, except that the start of the term and the contract type are
// read once and used again by later rules.
TApontamentos ValidarConformidadeAjuste(const JsonValue* doc) {
    TApontamentos r;
    if (detail::SemDocumento(doc, TFase4DocumentoTipo::f4dAjuste, r)) return r;
    const JsonValue* descritor = detail::Descritor(doc, TFase4DocumentoTipo::f4dAjuste, r);
    // The managing body's data is demanded only of an adhesion. An absent flag reads as false and
    // leaves out the whole block, as does a null descritor.
    if (descritor != nullptr && LerLogico(descritor, "adesaoParticipacao", false)) {
        // Decides how the managing body must be identified: by municipality and entity numbers,
        // both above 0, when this is true, and by a valid CNPJ otherwise. The two tests exclude
        // each other, so an adhesion gets at most one RN-AJ01 finding from this block.
        const bool jurisdicionada = LerLogico(descritor, "gerenciadoraJurisdicionada", false);
        if (jurisdicionada &&
            (LerInteiro(descritor, "municipioGerenciador", 0) <= 0 || LerInteiro(descritor, "entidadeGerenciadora", 0) <= 0))
            AdicionarApontamento(r, "RN-AJ01", "#.descritor.municipioGerenciador", descritor,
                                 "Selecione o município e entidade gerenciadora da ata de registro de preços.",
                                 "Para Adesão jurisdicionada (órgão gerenciador paulista), os campos "
                                 "\"municipioGerenciador\" e \"entidadeGerenciadora\" são obrigatórios.");
        const std::string cnpj = LerTexto(descritor, "cnpjGerenciadora");
        if (!jurisdicionada && !CnpjValido(cnpj))
            AdicionarApontamento(r, "RN-AJ01", "#.descritor.cnpjGerenciadora", descritor,
                                 "Informe o CNPJ com 14 dígitos válidos da instituição gerenciadora da ARP.",
                                 "Para Adesão não jurisdicionada, o CNPJ da entidade gerenciadora (\"" + cnpj +
                                     "\") é obrigatório e deve ser válido.");
    }

    const std::string fornecedor = LerTexto(doc, "niFornecedor");
    // The main supplier's document goes to the check even when it is empty, unlike the
    // subcontractor's below. The kind of person is passed along because the document is judged
    // together with it.
    if (!DocumentoPessoaValido(fornecedor, LerTexto(doc, "tipoPessoaFornecedor")))
        AdicionarApontamento(r, "RN-AJ03", "#.niFornecedor", doc, "Corrija o CPF ou CNPJ do credor nos dados do contrato.",
                             "Documento (CPF/CNPJ) do fornecedor principal (\"" + fornecedor + "\") é inválido.");
    const std::string subcontratado = LerTexto(doc, "niFornecedorSubContratado");
    // A subcontractor is optional: an empty document means there is none and passes, while a
    // filled one must be valid for its own kind of person.
    if (!subcontratado.empty() &&
        !DocumentoPessoaValido(subcontratado, LerTexto(doc, "tipoPessoaFornecedorSubContratado")))
        AdicionarApontamento(r, "RN-AJ03", "#.niFornecedorSubContratado", doc,
                             "Corrija o CPF ou CNPJ do subcontratado ou remova o vínculo.",
                             "Documento (CPF/CNPJ) do fornecedor subcontratado (\"" + subcontratado + "\") é inválido.");

    // The rule, path and texts of the finding go into the call along with the list's name, so the
    // missing-list case is dealt with there; a null result only skips the search for duplicates.
    const JsonValue* itens = detail::ListaComItens(doc, "itens", r, "RN-AJ04", "#.itens", doc,
                                                   "Associe os itens contratados.",
                                                   "O contrato deve estar associado a pelo menos um item licitado.");
    if (itens != nullptr) {
        std::set<int> vistos;
        for (size_t i = 0; i < itens->Count(); ++i) {
            const int numero = NumeroDoElemento(*itens->Item(i));
            // Only repetition is tested at this point. The first occurrence passes and each later
            // one is reported at its own position: items 4, 7, 4 give one finding, at
            // "#.itens[2]".
            if (!vistos.insert(numero).second)
                AdicionarApontamento(r, "RN-AJ04", "#.itens[" + std::to_string(i) + "]", nullptr,
                                     "Remova o item duplicado no contrato.",
                                     "Item " + std::to_string(numero) + " associado em duplicidade ao contrato.");
        }
    }

    // Absent values read as 0 and pass, since only negative amounts are refused. One finding
    // covers both fields, so two negative values still give a single entry, placed at
    // valorInicial.
    if (LerNumero(doc, "valorInicial", 0) < 0 || LerNumero(doc, "valorGlobal", 0) < 0)
        AdicionarApontamento(r, "RN-AJ06", "#.valorInicial", doc, "Informe valores financeiros positivos para o ajuste.",
                             "Valores do contrato (inicial e global) não podem ser negativos.");

    if (LerTexto(doc, "dataAssinatura").empty())
        AdicionarApontamento(r, "RN-AJ07", "#.dataAssinatura", doc,
                             "Informe a data em que o instrumento foi firmado pelas partes.",
                             "Data de assinatura do contrato/ajuste é obrigatória.");
    const std::string inicio = LerTexto(doc, "dataVigenciaInicio");
    const std::string fim = LerTexto(doc, "dataVigenciaFim");
    // A missing start or end is not a finding here, unlike in the ata, because the term may also
    // be given in months; the check further down deals with that.
    if (!inicio.empty() && !fim.empty() && InicioAposFim(inicio, fim))
        AdicionarApontamento(r, "RN-AJ07", "#.dataVigenciaFim", doc,
                             "A data final de vigência deve ser igual ou posterior à data inicial.",
                             "Data de encerramento da vigência (" + fim + ") é anterior à data de início (" + inicio +
                                 ").");
    // An absent type reads as 0, which belongs neither to the types that need a term nor to type
    // 7, so the rules tied to a type leave it alone.
    const int tipoContrato = LerInteiro(doc, "tipoContratoId", 0);
    const bool pedeVigencia = tipoContrato == 1 || tipoContrato == 2 || tipoContrato == 3 || tipoContrato == 4 ||
                              tipoContrato == 5 || tipoContrato == 8 || tipoContrato == 12;
    // Either a start date or a positive number of months is enough. A contract of type 8 without a
    // start passes with vigenciaMeses 12 and is reported with 0; type 7 is not asked for either.
    if (pedeVigencia && inicio.empty() && LerInteiro(doc, "vigenciaMeses", 0) <= 0)
        AdicionarApontamento(r, "RN-AJ07", "#.dataVigenciaInicio", doc,
                             "Informe a vigência no cadastro do contrato (Compras > Contratos).",
                             "Contrato do tipo " + std::to_string(tipoContrato) +
                                 " sem início de vigência nem vigência em meses.");

    const JsonValue* despesas = LerLista(doc, "despesas");
    // A null list counts as zero classifications, so a missing list and an empty one are treated
    // alike.
    const size_t classificacoes = despesas != nullptr ? despesas->Count() : 0;
    // Type 7 needs a classification even when receita is true; the other types need one unless
    // receita is true. With no classification, type 1 passes as revenue and is reported otherwise.
    // With two, type 1 passes and type 7 goes to the branch below, which allows it exactly one.
    if (classificacoes == 0 && (tipoContrato == 7 || !LerLogico(doc, "receita", false)))
        AdicionarApontamento(r, "RN-AJ08", "#.despesas", doc,
                             "A classificação vem das fichas do contrato ou do empenho: confira categoria, grupo, "
                             "modalidade e elemento das dotações do contrato (Contratos > aba Dotações) ou da ficha do "
                             "empenho no Contas.",
                             "Ajuste de despesa sem a classificação econômica da despesa (lista \"despesas\").");
    else if (tipoContrato == 7 && classificacoes > 1)
        AdicionarApontamento(r, "RN-AJ08", "#.despesas", doc,
                             "O empenho com força de contrato tem uma natureza de despesa. Confira a ficha do empenho no "
                             "Contas.",
                             "Ajuste do tipo empenho (tipoContratoId = 7) com " + std::to_string(classificacoes) +
                                 " classificações de despesa; o TCE aceita apenas uma.");
    return r;
}

// Takes the clock and the number format from the caller: relogio supplies the day against which
// the issue date is judged, and formato only shapes the amount shown in a message, without
// influence on which findings are raised.
TApontamentos ValidarConformidadeEmpenho(const JsonValue* doc, const os::FormatoNumero& formato,
                                         const os::IRelogio& relogio) {
    TApontamentos r;
    if (detail::SemDocumento(doc, TFase4DocumentoTipo::f4dEmpenho, r)) return r;
    const year_month_day hoje = relogio.Hoje();

    // Read from the root and checked before the descritor, so a commitment without a descritor
    // still gets this finding.
    if (LerTexto(doc, "codigoContrato").empty())
        AdicionarApontamento(r, "RN-EMP01", "#.codigoContrato", doc, "Vincule o empenho ao contrato aceito no MURAVE.",
                             "O campo \"codigoContrato\" é obrigatório no empenho vinculado.");
    if (const JsonValue* descritor = detail::Descritor(doc, TFase4DocumentoTipo::f4dEmpenho, r)) {
        if (LerTexto(descritor, "numeroEmpenho").empty())
            AdicionarApontamento(r, "RN-EMP01", "#.descritor.numeroEmpenho", descritor,
                                 "Informe o número oficial da nota de empenho.",
                                 "O campo \"numeroEmpenho\" é obrigatório.");
        // A year that is absent, zero or negative gives the same finding; whether it agrees with
        // the issue date is not compared.
        if (LerInteiro(descritor, "anoEmpenho", 0) <= 0)
            AdicionarApontamento(r, "RN-EMP01", "#.descritor.anoEmpenho", descritor,
                                 "Informe o exercício contábil da emissão do empenho.",
                                 "O campo \"anoEmpenho\" não foi informado.");
    }

    const std::string credor = LerTexto(doc, "niCredorFornecedor");
    // An absent creditor is accepted; once filled, the document must be valid for the kind of
    // person stated in tipoPessoa.
    if (!credor.empty() && !DocumentoPessoaValido(credor, LerTexto(doc, "tipoPessoa")))
        AdicionarApontamento(r, "RN-EMP02", "#.niCredorFornecedor", doc,
                             "Corrija o CPF ou CNPJ do credor na nota de empenho.",
                             "Documento (CPF/CNPJ) do credor do empenho (\"" + credor + "\") é inválido.");

    const double valorTotal = LerNumero(doc, "valorTotal", 0);
    // Zero passes, as when the cancelled amount equals the committed one; only a cancelled amount
    // above it, such as 100 committed and 120 cancelled, gives a negative total and a finding.
    if (valorTotal < 0)
        AdicionarApontamento(r, "RN-EMP03", "#.valorTotal", doc,
                             "O valor é o empenhado menos o anulado: confira as anulações do empenho no Contas.",
                             "O valor total do empenho (" + formato.Formatar(valorTotal, "0.00") +
                                 ") não pode ser negativo.");

    const std::string natureza = LerTexto(doc, "codigoNaturezaDespesa");
    if (!natureza.empty() && ApenasDigitos(natureza).size() != 8)
        AdicionarApontamento(r, "RN-EMP04", "#.codigoNaturezaDespesa", doc,
                             "Informe a classificação da despesa orçamentária até o elemento (categoria, grupo, "
                             "modalidade, elemento e 00).",
                             "Natureza de despesa (\"" + natureza + "\") incompleta ou inválida: o TCE pede 8 dígitos.");
    // Presence is tested apart from the value, because the default 0 would make an absent source
    // look like an invalid one. A document without this member passes, and one that holds 0 is
    // reported.
    if (MembroJson(doc, "fonteRecurso") != nullptr) {
        const int fonte = LerInteiro(doc, "fonteRecurso", 0);
        if (fonte <= 0)
            AdicionarApontamento(r, "RN-EMP04", "#.fonteRecurso", doc, "Informe a fonte de recursos vinculada à despesa.",
                                 "Fonte de recursos (" + std::to_string(fonte) + ") deve ser maior que zero.");
    }

    const std::string emissao = LerTexto(doc, "dataEmissaoEmpenho");
    year_month_day data;
    // An empty text and a future date exclude each other, so at most one finding comes from here.
    // The day of the check itself is accepted. A text that does not read as a date raises neither
    // finding, and data is compared only after LerDataISO has filled it.
    if (emissao.empty())
        AdicionarApontamento(r, "RN-EMP05", "#.dataEmissaoEmpenho", doc,
                             "Informe a data de emissão constante da nota de empenho.",
                             "Data de emissão do empenho é obrigatória.");
    else if (LerDataISO(emissao, data) && sys_days{data} > sys_days{hoje})
        AdicionarApontamento(r, "RN-EMP05", "#.dataEmissaoEmpenho", doc,
                             "Corrija a data de emissão para uma data corrente ou passada.",
                             "Data de emissão do empenho (" + emissao + ") não pode ser futura.");
    return r;
}

}  // namespace qvor::murave::fase4
