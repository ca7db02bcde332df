// The licitação's rules RN-LIC00 to RN-LIC08.
#include <set>

#include "MURAVE/Fase4/Regras/ConformidadeInterno.h"
#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "platform/os/Ambiente.h"

namespace qvor::murave::fase4 {

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

// The same day 30 calendar years back; 29 February falls back to 28 February.
year_month_day TrintaAnosAntes(const year_month_day& hoje) {
    // Subtracting from the year alone keeps month and day as they are, so the result may be a date
    // that does not exist; ok() detects that.
    const year_month_day r{hoje.year() - std::chrono::years{30}, hoje.month(), hoje.day()};
    if (r.ok()) return r;
    // Only 29 February can get here, and it always does: a leap year minus 30 is never a leap
    // year. 2024-02-29 becomes 1994-02-29, which is not valid, and then 1994-02-28.
    return year_month_day{std::chrono::year_month_day_last{r.year(), std::chrono::month_day_last{r.month()}}};
}

// Checks the requirements declared at document level. Each block is switched on by its own flag,
// and a flag that is absent leaves the block out without a finding.
void Exigencias(const JsonValue* doc, TApontamentos& r) {
    // An absent percentage reads as 0, so a missing, zero or negative one gives the same finding.
    if (LerInteiro(doc, "exigenciaGarantiaLicitantes", 0) == 1 && LerNumero(doc, "percentualValor", 0) <= 0)
        AdicionarApontamento(r, "RN-LIC01", "#.percentualValor", doc,
                             "Informe o percentual da garantia no cadastro da licitação (Compras > Licitação).",
                             "Exigência de garantia para licitantes informada sem o percentual da garantia.");

    if (LerInteiro(doc, "exigenciaVisitaTecnica", 0) == 1) {
        // Tests presence, not value: answering "false" is valid. Reading the field with a default
        // would make that answer look the same as no answer.
        if (MembroJson(doc, "exigenciaCurriculo") == nullptr)
            AdicionarApontamento(r, "RN-LIC02", "#.exigenciaCurriculo", doc,
                                 "Indique se há exigência de currículo do profissional responsável.",
                                 "O campo \"exigenciaCurriculo\" é obrigatório quando há exigência de visita técnica.");
        if (MembroJson(doc, "exigenciaVistoCREA") == nullptr)
            AdicionarApontamento(r, "RN-LIC02", "#.exigenciaVistoCREA", doc,
                                 "Indique se há exigência de visto no CREA/CAU do profissional.",
                                 "O campo \"exigenciaVistoCREA\" é obrigatório quando há exigência de visita técnica.");
    }

    // The returned list is not used; the call is made for the RN-LIC03 finding it adds when the
    // list is absent or empty. The sources themselves are not examined.
    if (LerLogico(doc, "declaracaoRecursosContratacao", false))
        detail::ListaComItens(doc, "fonteRecursosContratacao", r, "RN-LIC03", "#.fonteRecursosContratacao", doc,
                              "Adicione ao menos uma fonte de recursos orçamentários para a contratação.",
                              "Declaração de recursos informada como verdadeira, mas nenhuma fonte de recursos foi "
                              "preenchida.");

    if (LerLogico(doc, "contratacaoConduzida", false)) {
        const JsonValue* cpfs =
            detail::ListaComItens(doc, "cpfsCondutores", r, "RN-LIC04", "#.cpfsCondutores", doc,
                                  "Cadastre o CPF do agente de contratação ou equipe de apoio responsável.",
                                  "Contratação conduzida informada como verdadeira, mas nenhum condutor/pregoeiro foi "
                                  "informado.");
        if (cpfs != nullptr) {
            // A plain loop, because ParaCadaObjeto passes over values that are not objects and
            // would skip CPFs given directly as text.
            for (size_t i = 0; i < cpfs->Count(); ++i) {
                const JsonValue* el = cpfs->Item(i);
                // Accepts both shapes of element: an object with "cpfCondutor" or a bare value,
                // whose text is taken as the CPF.
                const std::string cpf = el->IsObject() ? LerTexto(el, "cpfCondutor") : el->Text();
                if (!CpfValido(cpf))
                    AdicionarApontamento(r, "RN-LIC04", "#.cpfsCondutores[" + std::to_string(i) + "]", nullptr,
                                         "Verifique os dígitos verificadores do CPF do condutor da licitação.",
                                         "CPF do condutor \"" + cpf + "\" é inválido.");
            }
        }
    }

    if (LerInteiro(doc, "exigenciaIndicesEconomicos", 0) == 1) {
        const JsonValue* indices =
            detail::ListaComItens(doc, "indicesEconomicos", r, "RN-LIC05", "#.indicesEconomicos", doc,
                                  "Informe os índices de qualificação econômico-financeira exigidos no certame.",
                                  "Exigência de índices econômicos assinalada, mas nenhum índice contábil foi "
                                  "detalhado.");
        // Leaves the whole function, not just this block. That skips nothing only while the index
        // block is the last one; a check added after it would not run for a document with an empty
        // index list.
        if (indices == nullptr) return;
        detail::ParaCadaObjeto(indices, "#.indicesEconomicos", [&](const JsonValue* el, size_t,
                                                                   const std::string& base) {
            const int tipo = LerInteiro(el, "tipoIndice", 0);
            if (tipo <= 0)
                AdicionarApontamento(r, "RN-LIC05", base + "tipoIndice", el,
                                     "Selecione o tipo de índice de liquidez/solvência.",
                                     "Tipo de índice econômico é obrigatório.");
            // Presence is tested apart from the value because an absent field would read as 0, and
            // 0 is an accepted minimum. Only a missing or negative value is reported.
            if (MembroJson(el, "valorIndice") == nullptr || LerNumero(el, "valorIndice", 0) < 0)
                AdicionarApontamento(r, "RN-LIC05", base + "valorIndice", el, "Informe o valor mínimo exigido.",
                                     "Valor exigido do índice econômico não informado ou negativo.");
            // Type 8 is the only one that needs a name; the other types are accepted without it.
            if (tipo == 8 && LerTexto(el, "nomeIndice").empty())
                AdicionarApontamento(r, "RN-LIC05", base + "nomeIndice", el,
                                     "Descreva a fórmula ou denominação do índice alternativo.",
                                     "Nome do índice econômico é obrigatório quando o tipo for \"Outro\" (8).");
        });
    }
}

// Checks the bidders of one item. "i" is the item's position and goes into the paths, while
// "numero" is its own number and goes into the messages: the second item, numbered 7, is
// "#.itens[1]" in a path and "item 7" in the text. An item without a "licitantes" list gives no
// finding here.
void Licitantes(const JsonValue* doc, const JsonValue* item, size_t i, int numero, TApontamentos& r) {
    const JsonValue* licitantes = LerLista(item, "licitantes");
    if (licitantes == nullptr) return;
    const std::string n = std::to_string(numero);
    int vencedores = 0;
    // Lives for one call, that is, for one item, so the same bidder may appear in several items
    // but not twice in the same one.
    std::set<std::string> vistos;
    const std::string caminho = "#.itens[" + std::to_string(i) + "].licitantes";
    detail::ParaCadaObjeto(licitantes, caminho, [&](const JsonValue* l, size_t, const std::string& base) {
        const std::string ni = LerTexto(l, "niPessoa");
        const std::string tipoPessoa = LerTexto(l, "tipoPessoaId");
        const int resultado = LerInteiro(l, "resultadoHabilitacao", 0);
        const double valor = LerNumero(l, "valor", 0);
        // The document is reduced to its digits before comparison, so that punctuation does not
        // hide a repetition. insert(...).second is false when the digits were already in the set.
        // The message still shows the document as it was written.
        if (!vistos.insert(ApenasDigitos(ni)).second)
            AdicionarApontamento(r, "RN-LIC07", base + "niPessoa", l,
                                 "Remova a proposta duplicada do mesmo fornecedor neste item.",
                                 "Licitante \"" + ni + "\" informado em duplicidade no item " + n + ".");
        if (!DocumentoPessoaValido(ni, tipoPessoa))
            AdicionarApontamento(r, "RN-LIC07", base + "niPessoa", l,
                                 "Verifique o cadastro do fornecedor e corrija os dígitos verificadores.",
                                 "Documento (CPF/CNPJ) \"" + ni + "\" do licitante é inválido.");
        // Counted whatever the other checks found, so a winner with an invalid or repeated
        // document still weighs in the limit tested after the loop.
        if (resultado == 1) ++vencedores;
        // Results 1 and 2 need a positive value, and an absent one reads as 0 and is reported.
        // With any other result the value is not looked at.
        if ((resultado == 1 || resultado == 2) && valor <= 0)
            AdicionarApontamento(r, "RN-LIC07", base + "valor", l,
                                 "Se o fornecedor foi classificado neste item, informe o valor final da proposta "
                                 "homologada.\r\nSe ele não teve proposta válida neste item, registre a "
                                 "desclassificação em Compras > Propostas Escritas e gere o JSON novamente.",
                                 "Valor da proposta do fornecedor classificado/vencedor \"" +
                                     LerTexto(l, "nomeRazaoSocial") + "\" (" + ni + ") no item " + n +
                                     " deve ser positivo.");
        if (MembroJson(l, "declaracaoMEouEPP") == nullptr)
            AdicionarApontamento(r, "RN-LIC07", base + "declaracaoMEouEPP", l,
                                 "Informe se a empresa se enquadra nos benefícios da LC 123/2006.",
                                 "Declaração ME/EPP não informada para o licitante \"" + ni + "\" no item " + n + ".");
    });
    // Needs the complete count, hence after the loop, and gives one finding per item however many
    // winners exceed the limit. With "tipoNatureza" 8 several winners are allowed; an absent
    // "tipoNatureza" reads as 0, so the limit applies. Having no winner at all is not reported.
    if (vencedores > 1 && LerInteiro(doc, "tipoNatureza", 0) != 8)
        AdicionarApontamento(r, "RN-LIC07", "#.itens[" + std::to_string(i) + "].licitantes", item,
                             "Apenas uma proposta pode ser homologada como vencedora para cada item/lote.",
                             "Item " + n + " possui " + std::to_string(vencedores) +
                                 " licitantes marcados como vencedores (máximo permitido: 1).");
}

// Checks each item's number, estimated value and situation date, then passes the item to
// Licitantes. "hoje" comes from the caller, which keeps the date rule independent of the system
// clock.
void Itens(const JsonValue* doc, const year_month_day& hoje, TApontamentos& r) {
    const JsonValue* itens = detail::ListaComItens(doc, "itens", r, "RN-LIC06", "#.itens", doc,
                                                   "Cadastre os itens da licitação e seus respectivos resultados.",
                                                   "A licitação deve conter pelo menos um item adjudicado/julgado.");
    if (itens == nullptr) return;
    // Both limits are themselves accepted. If today is 2024-06-15, dates from 1994-06-15 to
    // 2024-06-15 pass, while 1994-06-14 and 2024-06-16 are reported. They are held as sys_days so
    // that the comparison is between day counts.
    const sys_days limiteSuperior{hoje};
    const sys_days limiteInferior{TrintaAnosAntes(hoje)};
    detail::TNumerosItens numeros(r, "RN-LIC06",
                                  "Corrija a listagem de itens para que cada item apareça apenas uma vez.", "Item ",
                                  " duplicado no resultado da licitação.");
    detail::ParaCadaObjeto(itens, "#.itens", [&](const JsonValue* item, size_t i, const std::string& base) {
        const int numero = numeros.Ler(item, base);
        const int tipo = LerInteiro(item, "tipoOrcamento", 0);
        const double valor = LerNumero(item, "valor", 0);
        const std::string n = std::to_string(numero);
        // A type of 0, which is also what an absent field reads as, needs no value. Any other type
        // makes a missing, zero or negative value a finding.
        if (tipo != 0 && valor <= 0)
            AdicionarApontamento(r, "RN-LIC06", base + "valor", item, "Informe o valor orçado para o item.",
                                 "Para tipo de orçamento " + std::to_string(tipo) + " no item " + n +
                                     ", o valor deve ser positivo.");
        const std::string dataSituacao = LerTexto(item, "dataSituacaoItem");
        year_month_day data;
        // LerDataISO must come before the comparisons, since it fills "data". An empty or
        // unreadable date stops the chain and gives no finding under this rule.
        if (!dataSituacao.empty() && LerDataISO(dataSituacao, data) &&
            (sys_days{data} > limiteSuperior || sys_days{data} < limiteInferior))
            AdicionarApontamento(r, "RN-LIC08", base + "dataSituacaoItem", item,
                                 "A data vem da homologação (ou do encerramento) da licitação: confira as datas no "
                                 "Compras.",
                                 "Data da situação do item " + n + " (" + dataSituacao +
                                     ") fora do intervalo aceito (de hoje - 30 anos até hoje).");
        // "i" is the index in the original list, counting elements that were passed over, so the
        // bidders' paths agree with this item's "base".
        Licitantes(doc, item, i, numero, r);
    });
}

}  // namespace

// Shaped like the Edital's checks, but another document's rules, codes and messages.
TApontamentos ValidarConformidadeLicitacao(const JsonValue* doc, const os::IRelogio& relogio) {
    // Collects the findings in the order the checks run: requirements first, then the items with
    // their bidders. Problems in the requirements do not keep the items from being checked.
    TApontamentos r;
    if (detail::SemDocumento(doc, TFase4DocumentoTipo::f4dLicitacao, r)) return r;
    // The clock is read once, so all items are judged against the same day even if midnight passes
    // during the run.
    const year_month_day hoje = relogio.Hoje();
    Exigencias(doc, r);
    Itens(doc, hoje, r);
    return r;
}

}  // namespace qvor::murave::fase4
