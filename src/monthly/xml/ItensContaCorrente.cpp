/*
 * Writes the entries of the current-account document, one typed item per call, into the list made
 * by NovoDetalheMovimentoMensal. Each EscreveItem overload adds its item through Novo, sets the
 * children of its type and ends in EscreveConta, which adds the ledger account with its movement
 * and hands the item back. The order of the calls is the order of the elements, so the shared
 * blocks stand for runs of children that several types have in common. What varies within a run,
 * such as a date setter or the rule for a blank code, is passed in as an argument.
 */
#include "monthly/xml/ItensContaCorrente.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace qvor::monthly::xml::MURAVE_CONTASCORRENTES_2026_A {

namespace {

// Blank: nothing but blanks and control characters (the test trims both ends of those).
bool EmBranco(std::string_view s) {
    // True for an empty text as well, since all_of holds on an empty range. The cast matters:
    // where char is signed, the byte of an accented letter is negative and would otherwise pass
    // for a control character.
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// Empty once the spaces around it are trimmed.
bool VazioSemEspacos(std::string_view s) {
    // Narrower than EmBranco: a code holding a lone tab is blank there but counts as content here,
    // so it is written.
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// Returns a view into the caller's text, not a copy, so that text must outlive the result. A text
// of blanks only comes back empty; blanks between other characters stay.
std::string_view SemBrancos(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// Matched as exactly six zeros after trimming; "0" or "0000000" is an ordinary code.
constexpr std::string_view kCodigoAplicacaoZerado = "000000";

// When a type writes its CodigoAplicacao.
enum class RegraCodigoAplicacao {
    OmiteEmBranco,          // (1), (5), (6), (9), (12), (18)
    OmiteEmBrancoOuZerado,  // (7), (8): "000000" counts as no code
    OmiteSemEspacos,        // (26), (27), (31), (33), (34), (35): absent when empty after trimming spaces
    VazioEmBranco,          // (2): always, an empty element when blank
    Sempre,                 // (22) to (24): always, as stored
};

template <class Item>
void EscreveCodigoAplicacao(const Item& item, const std::string& codigo, RegraCodigoAplicacao regra) {
    // Apart from VazioEmBranco, a rule decides only whether the element appears: a code that is
    // written goes out as stored, outer spaces included. For " 000000 ", OmiteEmBrancoOuZerado
    // leaves the element out while OmiteEmBranco writes it with both spaces. For a code of three
    // spaces, VazioEmBranco writes an empty element and Sempre writes the three spaces.
    switch (regra) {
        case RegraCodigoAplicacao::OmiteEmBranco:
            if (EmBranco(codigo)) return;
            break;
        case RegraCodigoAplicacao::OmiteEmBrancoOuZerado:
            if (EmBranco(codigo) || SemBrancos(codigo) == kCodigoAplicacaoZerado) return;
            break;
        case RegraCodigoAplicacao::OmiteSemEspacos:
            if (VazioSemEspacos(codigo)) return;
            break;
        case RegraCodigoAplicacao::VazioEmBranco:
            if (EmBranco(codigo)) {
                item.SetCodigoAplicacao("");
                return;
            }
            break;
        case RegraCodigoAplicacao::Sempre: break;
    }
    item.SetCodigoAplicacao(codigo);
}

void EscreveEntidadeOrcamentaria(const TXMLCCEntidadeOrcamentaria_t_gen& eo, const ValoresEntidadeOrcamentaria& v) {
    eo.SetOrgao(v.orgao);
    eo.SetUO(v.uo);
    eo.SetUE(v.ue);
}

// A template because the numbers of commitments, agreements, contracts and management contracts
// are separate element types that share these two setters.
template <class Numero>
void EscreveNumeroAno(const Numero& n, const ValoresNumeroAno& v) {
    n.SetNumero(v.numero);
    n.SetAno(v.ano);
}

template <class Item>
void EscreveFuncional(const Item& item, const ValoresFuncional& v) {
    item.SetFuncao(v.funcao);
    item.SetSubFuncao(v.subFuncao);
    item.SetPrograma(v.programa);
    item.SetAcao(v.acao);
}

template <class Item>
void EscreveFonte(const Item& item, const ValoresFonte& v, RegraCodigoAplicacao regra) {
    item.SetFonteRecursos(v.fonteRecursos);
    // The one place where an application code is written, so it directly follows its source in
    // each type that has one. The caller names the rule because the types differ on what a blank
    // code means.
    EscreveCodigoAplicacao(item, v.codigoAplicacao, regra);
}

// A new item at the end of its type's list, the items before it written out.
template <class Lista>
auto Novo(Lista&& lista) {
    // The new item is added first because it marks where the writing ahead stops. An item must
    // therefore have all its children before the next one is begun: what has already been written
    // out cannot take later changes.
    auto item = lista.Add();
    qvor::xml::DescarregaAnteriores(item);
    return item;
}

template <class Item>
Item EscreveConta(const Item& item, const ValoresConta& v) {
    // Account and movement close the item in every type, so this is a writer's last call. A child
    // set afterwards would come behind the movement and break the layout's order.
    item.SetContaContabil(v.contaContabil);
    EscreveMovimento(item.MovimentoContabil(), v.movimento);
    return item;
}

template <class Alternativa>
void EscreveNumeroTipado(const Alternativa& a, const ValoresCredor& v) {
    // Fills the element it is given without choosing one by type. EscreveCredor passes the
    // alternative it picked, EscreveContratoGestao a Credor that holds type and number itself.
    a.SetTipo(v.tipo);
    a.SetNumero(v.numero);
}

// The budget classification of (7) to (9), (26) and (27): the type's own expense classification element goes
// between the functional classification and the source.
template <class Item, class SetClassificacao>
void EscreveDotacao(const Item& item, const ValoresDotacao& v, SetClassificacao setClassificacao,
                    const std::string& classificacao, RegraCodigoAplicacao regra) {
    // The classification setter comes as a member pointer because the element is
    // ClassificacaoEconomicaDespesa in some types and ClassificacaoDespesa in others. This keeps
    // the sequence in one place: budget entity, functional classification, expense classification,
    // source, code.
    EscreveEntidadeOrcamentaria(item.EntidadeOrcamentaria(), v.entidadeOrcamentaria);
    EscreveFuncional(item, v.funcional);
    (item.*setClassificacao)(classificacao);
    EscreveFonte(item, v, regra);
}

// (5), (6) and (18), up to the code.
template <class Item>
void EscreveReceita(const Item& item, const ValoresReceita& v) {
    // Stops at the code so that each caller can add what its type has next: nothing more for (5),
    // Mes for (6) and MesDia for (18).
    item.SetEntidade(v.entidade);
    item.SetClassificacaoEconomicaReceita(v.classificacaoEconomicaReceita);
    EscreveFonte(item, v, RegraCodigoAplicacao::OmiteEmBranco);
}

// (33) and (34), up to the code.
template <class Item>
void EscreveCronogramaTransferencias(const Item& item, const ValoresCronogramaTransferencias& v) {
    // Stops before the month because (34) has two further children ahead of it, while (33) goes on
    // with the month at once.
    item.SetEntidade(v.entidade);
    item.SetOrgaoConcessor(v.orgaoConcessor);
    item.SetOrgaoRecebedor(v.orgaoRecebedor);
    EscreveFonte(item, v, RegraCodigoAplicacao::OmiteSemEspacos);
}

// The counterpart entry of (30) and (36), after the entity (and the body of 30).
template <class Item>
void EscreveLancamento(const Item& item, const ValoresLancamento& v) {
    // The entity is left to the caller because (30) puts Orgao between it and this block, while
    // (36) has nothing there.
    item.SetContrapartidaVP(v.contrapartidaVP);
    item.SetCodigoTipoLancamento(v.codigoTipoLancamento);
    item.SetDataLancamento(v.dataLancamento);
}

// The shape of (10), (11) and (14) to (17): budget entity, commitment, the type's date, the tail.
template <class Item, class SetData>
Item EscreveEmpenhoComData(const Item& item, const ValoresEmpenhoComData& v, SetData setData) {
    // setData points to the date setter of the item's own type, SetDataVencimento for
    // VencimentoEmpenho for instance. The date has to stand between the commitment number and the
    // account, which is why it cannot be left to the caller before or after this block.
    EscreveEntidadeOrcamentaria(item.EntidadeOrcamentaria(), v.entidadeOrcamentaria);
    EscreveNumeroAno(item.NumeroEmpenho(), v.empenho);
    (item.*setData)(v.data);
    return EscreveConta(item, v);
}

template <class Item, class SetData>
Item EscreveAdiantamento(const Item& item, const ValoresAdiantamento& v, SetData setData) {
    // Used by (20) and (21), which have a creditor after the date, unlike the shape above. (19)
    // does not fit: it has two children, PeriodoAplicacao and DataPagamento, where this block has
    // a single date.
    EscreveEntidadeOrcamentaria(item.EntidadeOrcamentaria(), v.entidadeOrcamentaria);
    EscreveNumeroAno(item.NumeroEmpenho(), v.empenho);
    (item.*setData)(v.data);
    EscreveCredor(item.Credor(), v.credor);
    return EscreveConta(item, v);
}

template <class Item, class SetData>
Item EscreveConvenio(const Item& item, const ValoresConvenio& v, SetData setData) {
    // For (22) to (24). The date stands behind the source and the code, not beside the agreement
    // number, and the rule Sempre keeps the code element present even when the stored code is
    // empty.
    item.SetEntidade(v.entidade);
    EscreveCredor(item.Credor(), v.credor);
    EscreveNumeroAno(item.NumeroConvenio(), v.convenio);
    EscreveFonte(item, v, RegraCodigoAplicacao::Sempre);
    (item.*setData)(v.data);
    return EscreveConta(item, v);
}

template <class Item>
void EscreveContratoGestao(const Item& item, const ItemContratosGestao& v) {
    // Also serves PrestacaoContasContratosGestao, whose values convert to ItemContratosGestao. It
    // stops before the account so that this second type can still put its date in front of it.
    item.SetEntidade(v.entidade);
    EscreveNumeroTipado(item.Credor(), v.credor);
    EscreveNumeroAno(item.NumeroContratoGestao(), v.contratoGestao);
    EscreveNumeroAno(item.NumeroEmpenho(), v.empenho);
}

// Mes of (33): 0 for a blank month text, else its integer.
int MesDoCronograma(const std::string& mes) {
    // A blank text counts as month 0 and not as an error, " 7 " gives 7, and a text that does not
    // convert raises. The message quotes the text as stored, not trimmed, so stray characters
    // around it can be seen.
    auto aparado = SemBrancos(mes);
    if (aparado.empty()) return 0;
    auto n = qvor::xml::ConverteInteiro(aparado);
    if (!n)
        throw std::invalid_argument("Mês do cronograma de transferências financeiras inválido: \"" + mes + "\".");
    return *n;
}

}  // namespace

// ---- the skeleton ----

DocumentoContasCorrentes NovoDetalheMovimentoMensal(const PedidoDocumentoMensal& pedido) {
    // The request is checked and the descriptor filled by this call, so both come before the list.
    // raiz and contas are handles into the document that is moved into the result, and contas is
    // what the EscreveItem calls receive.
    auto d = NovoContasCorrentes(pedido);
    auto contas = d.raiz.ContasCorrentes().Add();
    return {std::move(d.documento), d.raiz, contas};
}

// ---- shared pieces ----

void EscreveCredor(const TXMLIdentificacao_t_gen& credor, const ValoresCredor& v) {
    // The type is compared exactly: "02" goes to CPF, "03" and "10" share IdentificacaoEspecial,
    // and whatever is left, an empty text or "1" included, goes to InscricaoGenerica. The type is
    // written inside the chosen element as well. Only the chosen accessor is called, since reading
    // one can create its element and the other alternatives must not appear.
    if (v.tipo == "01")
        EscreveNumeroTipado(credor.CNPJ(), v);
    else if (v.tipo == "02")
        EscreveNumeroTipado(credor.CPF(), v);
    else if (v.tipo == "03" || v.tipo == "10")
        EscreveNumeroTipado(credor.IdentificacaoEspecial(), v);
    else
        EscreveNumeroTipado(credor.InscricaoGenerica(), v);
}

void EscreveMovimento(const TXMLMovimentoContabil_t& m, const ValoresMovimento& v) {
    // The figures arrive computed and nothing is derived from them here. Each balance is followed
    // by its nature, and credit comes before debit.
    m.SetSaldoInicial(v.saldoInicial);
    m.SetNatInicial(v.natInicial);
    m.SetMovimentoCredito(v.movimentoCredito);
    m.SetMovimentoDebito(v.movimentoDebito);
    m.SetSaldoFinal(v.saldoFinal);
    m.SetNatFinal(v.natFinal);
}

// Zero is the only value brought to two digits here: 0 gives "00", 3 gives "3" and 12 gives "12".
std::string TextoTipoConvenio(int tipoConvenio) { return tipoConvenio == 0 ? "00" : std::to_string(tipoConvenio); }

// ---- the item writers, in type order ----
// Each writes its type's own children in the element order of its layout; the blocks above are what types share.

TXMLCC_DisponibilidadeFinanceira_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                               const ItemDisponibilidadeFinanceira& v) {
    auto item = Novo(contas.DisponibilidadeFinanceira());
    item.SetEntidade(v.entidade);
    // A blank code leaves no element, but "000000" is written: only (7) and (8) take zeros for no
    // code.
    EscreveFonte(item, v, RegraCodigoAplicacao::OmiteEmBranco);
    return EscreveConta(item, v);
}

TXMLCC_DomicilioBancario_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemDomicilioBancario& v) {
    auto item = Novo(contas.DomicilioBancario());
    item.SetEntidade(v.entidade);
    item.SetBanco(v.banco);
    item.SetAgencia(v.agencia);
    // A blank check digit is left out altogether, whereas a blank application code further down
    // becomes an empty element. The two kinds of optional value in this type follow different
    // rules.
    if (!EmBranco(v.dvAgencia)) item.SetDVAgencia(v.dvAgencia);
    item.SetContaCorrente(v.contaCorrente);
    if (!EmBranco(v.dvContaCorrente)) item.SetDVContaCorrente(v.dvContaCorrente);
    EscreveFonte(item, v, RegraCodigoAplicacao::VazioEmBranco);
    return EscreveConta(item, v);
}

TXMLCC_CredorFornecedor_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemCredorFornecedor& v) {
    auto item = Novo(contas.CredorFornecedor());
    item.SetEntidade(v.entidade);
    EscreveCredor(item.Credor(), v.credor);
    return EscreveConta(item, v);
}

TXMLCC_IdentificadorReceitas_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                           const ItemIdentificadorReceitas& v) {
    auto item = Novo(contas.IdentificadorReceitas());
    // Not built on EscreveReceita, although it starts with the same two children, because that
    // block would go on to write a source and a code, which this type lacks.
    item.SetEntidade(v.entidade);
    item.SetClassificacaoEconomicaReceita(v.classificacaoEconomicaReceita);
    return EscreveConta(item, v);
}

TXMLCC_ReceitaArrecadar_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemReceitaArrecadar& v) {
    auto item = Novo(contas.ReceitaArrecadar());
    EscreveReceita(item, v);
    return EscreveConta(item, v);
}

TXMLCC_PrevisaoReceitaOrcamentaria_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                 const ItemPrevisaoReceitaOrcamentaria& v) {
    auto item = Novo(contas.PrevisaoReceitaOrcamentaria());
    EscreveReceita(item, v);
    // Set after the shared block because Mes stands behind the code, or directly behind the source
    // when the code is omitted.
    item.SetMes(v.mes);
    return EscreveConta(item, v);
}

TXMLCC_DotacaoOrcamentaria_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemDotacaoOrcamentaria& v) {
    auto item = Novo(contas.DotacaoOrcamentaria());
    // With this rule a code of "000000" leaves no element; EmissaoEmpenho uses the same block with
    // OmiteEmBranco and writes it.
    EscreveDotacao(item, v, &TXMLCC_DotacaoOrcamentaria_t::SetClassificacaoEconomicaDespesa,
                   v.classificacaoEconomicaDespesa, RegraCodigoAplicacao::OmiteEmBrancoOuZerado);
    return EscreveConta(item, v);
}

TXMLCC_AlteracaoDotacaoOrcamentaria_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                  const ItemAlteracaoDotacaoOrcamentaria& v) {
    auto item = Novo(contas.AlteracaoDotacaoOrcamentaria());
    EscreveDotacao(item, v, &TXMLCC_AlteracaoDotacaoOrcamentaria_t::SetClassificacaoEconomicaDespesa,
                   v.classificacaoEconomicaDespesa, RegraCodigoAplicacao::OmiteEmBrancoOuZerado);
    item.SetNumeroLei(v.numeroLei);
    item.SetAnoLei(v.anoLei);
    // A blank number means that there was no decree, and anoDecreto is then ignored. With a number
    // given, the accessor in the other branch must not be called, because reading it alone would
    // add its element beside the decree.
    if (!EmBranco(v.numeroDecreto)) {
        item.SetNumeroDecreto(v.numeroDecreto);
        item.SetAnoDecreto(v.anoDecreto);
    } else {
        item.NaoHouveDecreto();  // reading creates the empty element in the decree's place
    }
    item.SetDataAlteracaoOrcamentaria(v.dataAlteracaoOrcamentaria);
    return EscreveConta(item, v);
}

TXMLCC_EmissaoEmpenho_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemEmissaoEmpenho& v) {
    auto item = Novo(contas.EmissaoEmpenho());
    EscreveDotacao(item, v, &TXMLCC_EmissaoEmpenho_t::SetClassificacaoDespesa, v.classificacaoDespesa,
                   RegraCodigoAplicacao::OmiteEmBranco);
    EscreveNumeroAno(item.NumeroEmpenho(), v.empenho);
    item.SetTipoEmpenho(v.tipoEmpenho);
    // Plain conversion without padding, so a zero here gives "0", while the agreement type on the
    // next line turns it into "00".
    item.SetTipoContratacao(std::to_string(v.tipoContratacao));
    item.SetTipoConvenio(TextoTipoConvenio(v.tipoConvenio));
    EscreveCredor(item.Credor(), v.credor);
    item.SetRegimeDespesa(v.regimeDespesa);
    // This value and the one below are tested independently: each is written when present and
    // leaves no element when absent, so the values given decide which of the two appears.
    if (v.despesaSemLicitacao) item.SetDespesaSemLicitacao(*v.despesaSemLicitacao);
    if (v.codigoComLicitacao) {
        // Read only inside the test, so that an absent code cannot leave an empty
        // DespesaComLicitacao behind. numeroLicitacao counts only together with that code.
        auto licitacao = item.DespesaComLicitacao();
        licitacao.SetCodigoComLicitacao(*v.codigoComLicitacao);
        licitacao.SetNumeroLicitacao(v.numeroLicitacao);
    }
    item.SetDataEmissao(v.dataEmissao);
    return EscreveConta(item, v);
}

TXMLCC_ReforcoEmpenho_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemReforcoEmpenho& v) {
    // Novo is evaluated as an argument, so the item is already in the list when the block sets its
    // first child, and a handle to that same item comes back as the result.
    return EscreveEmpenhoComData(Novo(contas.ReforcoEmpenho()), v, &TXMLCC_ReforcoEmpenho_t::SetDataEmissaoReforco);
}

TXMLCC_AnulacaoEmpenho_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemAnulacaoEmpenho& v) {
    return EscreveEmpenhoComData(Novo(contas.AnulacaoEmpenho()), v, &TXMLCC_AnulacaoEmpenho_t::SetDataEmissaoAnulacao);
}

TXMLCC_CronogramaDesembolsoMensal_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                const ItemCronogramaDesembolsoMensal& v) {
    auto item = Novo(contas.CronogramaDesembolsoMensal());
    item.SetEntidade(v.entidade);
    item.SetGrupoDespesa(v.grupoDespesa);
    EscreveFonte(item, v, RegraCodigoAplicacao::OmiteEmBranco);
    item.SetMes(v.mes);
    return EscreveConta(item, v);
}

TXMLCC_VencimentoEmpenho_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemVencimentoEmpenho& v) {
    return EscreveEmpenhoComData(Novo(contas.VencimentoEmpenho()), v, &TXMLCC_VencimentoEmpenho_t::SetDataVencimento);
}

TXMLCC_InscricaoRPNaoProcessado_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                              const ItemInscricaoRPNaoProcessado& v) {
    return EscreveEmpenhoComData(Novo(contas.InscricaoRPNaoProcessado()), v,
                                 &TXMLCC_InscricaoRPNaoProcessado_t::SetDataInscricao);
}

TXMLCC_PagamentoEmpenho_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemPagamentoEmpenho& v) {
    return EscreveEmpenhoComData(Novo(contas.PagamentoEmpenho()), v, &TXMLCC_PagamentoEmpenho_t::SetDataPagamento);
}

TXMLCC_CancelamentoRP_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemCancelamentoRP& v) {
    return EscreveEmpenhoComData(Novo(contas.CancelamentoRP()), v, &TXMLCC_CancelamentoRP_t::SetDataCancelamento);
}

TXMLCC_ArrecadacaoDiaria_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemArrecadacaoDiaria& v) {
    auto item = Novo(contas.ArrecadacaoDiaria());
    EscreveReceita(item, v);
    // Takes the place that Mes has in PrevisaoReceitaOrcamentaria; the two layouts are otherwise
    // built by the same calls.
    item.SetMesDia(v.mesDia);
    return EscreveConta(item, v);
}

TXMLCC_ConcessaoAdiantamentos_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                            const ItemConcessaoAdiantamentos& v) {
    auto item = Novo(contas.ConcessaoAdiantamentos());
    EscreveEntidadeOrcamentaria(item.EntidadeOrcamentaria(), v.entidadeOrcamentaria);
    EscreveNumeroAno(item.NumeroEmpenho(), v.empenho);
    item.SetPeriodoAplicacao(v.periodoAplicacao);
    item.SetDataPagamento(v.dataPagamento);
    EscreveCredor(item.Credor(), v.credor);
    return EscreveConta(item, v);
}

TXMLCC_UtilizadoAdiantamentos_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                            const ItemUtilizadoAdiantamentos& v) {
    return EscreveAdiantamento(Novo(contas.UtilizadoAdiantamentos()), v,
                               &TXMLCC_UtilizadoAdiantamentos_t::SetDataPrestacaoContas);
}

TXMLCC_DevolucaoAdiantamentos_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                            const ItemDevolucaoAdiantamentos& v) {
    return EscreveAdiantamento(Novo(contas.DevolucaoAdiantamentos()), v,
                               &TXMLCC_DevolucaoAdiantamentos_t::SetDataDevolucao);
}

TXMLCC_ConcessaoConvenios_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemConcessaoConvenios& v) {
    return EscreveConvenio(Novo(contas.ConcessaoConvenios()), v, &TXMLCC_ConcessaoConvenios_t::SetDataConcessao);
}

TXMLCC_RecebimentoConvenios_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                          const ItemRecebimentoConvenios& v) {
    return EscreveConvenio(Novo(contas.RecebimentoConvenios()), v, &TXMLCC_RecebimentoConvenios_t::SetDataRecebimento);
}

TXMLCC_QuitacaoConvenios_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemQuitacaoConvenios& v) {
    return EscreveConvenio(Novo(contas.QuitacaoConvenios()), v, &TXMLCC_QuitacaoConvenios_t::SetDataQuitacao);
}

TXMLCC_Contratos_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemContratos& v) {
    auto item = Novo(contas.Contratos());
    item.SetEntidade(v.entidade);
    EscreveCredor(item.Credor(), v.credor);
    EscreveNumeroAno(item.NumeroContrato(), v.contrato);
    return EscreveConta(item, v);
}

TXMLCC_PreEmpenho_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemPreEmpenho& v) {
    auto item = Novo(contas.PreEmpenho());
    // Only a code that is empty or all spaces is dropped here; "000000" is written, unlike in
    // DotacaoOrcamentaria.
    EscreveDotacao(item, v, &TXMLCC_PreEmpenho_t::SetClassificacaoEconomicaDespesa, v.classificacaoEconomicaDespesa,
                   RegraCodigoAplicacao::OmiteSemEspacos);
    item.SetNumeroProcessoNoOrgao(v.numeroProcessoNoOrgao);
    item.SetDataEmissao(v.dataEmissao);
    return EscreveConta(item, v);
}

TXMLCC_DotacaoUtilizada_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemDotacaoUtilizada& v) {
    auto item = Novo(contas.DotacaoUtilizada());
    EscreveDotacao(item, v, &TXMLCC_DotacaoUtilizada_t::SetClassificacaoDespesa, v.classificacaoDespesa,
                   RegraCodigoAplicacao::OmiteSemEspacos);
    // Goes through TextoTipoConvenio, as in EmissaoEmpenho, so that zero reads "00" in both types.
    item.SetTipoConvenio(TextoTipoConvenio(v.tipoConvenio));
    return EscreveConta(item, v);
}

TXMLCC_EmpenhoEmitido_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemEmpenhoEmitido& v) {
    auto item = Novo(contas.EmpenhoEmitido());
    EscreveEntidadeOrcamentaria(item.EntidadeOrcamentaria(), v.entidadeOrcamentaria);
    EscreveNumeroAno(item.NumeroEmpenho(), v.empenho);
    return EscreveConta(item, v);
}

TXMLCC_LiquidacaoEmpenho_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemLiquidacaoEmpenho& v) {
    auto item = Novo(contas.LiquidacaoEmpenho());
    EscreveEntidadeOrcamentaria(item.EntidadeOrcamentaria(), v.entidadeOrcamentaria);
    EscreveNumeroAno(item.NumeroEmpenho(), v.empenho);
    item.SetDataLiquidacao(v.dataLiquidacao);
    return EscreveConta(item, v);
}

TXMLCC_OrgaoRecebedor_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemOrgaoRecebedor& v) {
    auto item = Novo(contas.OrgaoRecebedor());
    item.SetEntidade(v.entidade);
    item.SetOrgao(v.orgao);
    EscreveLancamento(item, v);
    return EscreveConta(item, v);
}

TXMLCC_TransferenciaPrevidenciaria_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                 const ItemTransferenciaPrevidenciaria& v) {
    auto item = Novo(contas.TransferenciaPrevidenciaria());
    item.SetEntidade(v.entidade);
    // Called directly and not through EscreveDotacao, which would also write a budget entity and
    // an expense classification that this type does not have.
    EscreveFuncional(item, v.funcional);
    EscreveFonte(item, v, RegraCodigoAplicacao::OmiteSemEspacos);
    return EscreveConta(item, v);
}

TXMLCC_OrgaoConcessor_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemOrgaoConcessor& v) {
    auto item = Novo(contas.OrgaoConcessor());
    item.SetEntidade(v.entidade);
    item.SetOrgao(v.orgao);
    return EscreveConta(item, v);
}

TXMLCC_CronogramaTransferenciasFinanceiras_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                         const ItemCronogramaTransferenciasFinanceiras& v) {
    const int mes = MesDoCronograma(v.mes);  // before the item exists, so a bad month leaves nothing behind
    auto item = Novo(contas.CronogramaTransferenciasFinanceiras());
    EscreveCronogramaTransferencias(item, v);
    // The converted number is written, so a blank month text goes out as 0.
    item.SetMes(mes);
    return EscreveConta(item, v);
}

TXMLCC_CronogramaTransferenciasPrevidenciarias_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                             const ItemCronogramaTransferenciasPrevidenciarias& v) {
    auto item = Novo(contas.CronogramaTransferenciasPrevidenciarias());
    EscreveCronogramaTransferencias(item, v);
    // This and the next child stand between the code and the month. Mes is passed on as it comes,
    // without MesDoCronograma.
    item.SetCodigoContribuicao(v.codigoContribuicao);
    item.SetExercicioCompetencia(v.exercicioCompetencia);
    item.SetMes(v.mes);
    return EscreveConta(item, v);
}

TXMLCC_AntecipacaoReceitaOrcamentaria_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                    const ItemAntecipacaoReceitaOrcamentaria& v) {
    auto item = Novo(contas.AntecipacaoReceitaOrcamentaria());
    item.SetEntidade(v.entidade);
    EscreveCredor(item.Credor(), v.credor);
    // Source and code stand between the creditor and the contract number here, whereas in
    // Contratos the number follows the creditor at once.
    EscreveFonte(item, v, RegraCodigoAplicacao::OmiteSemEspacos);
    EscreveNumeroAno(item.NumeroContrato(), v.contrato);
    item.SetData(v.data);
    return EscreveConta(item, v);
}

TXMLCC_ContrapartidaVariacoesPatrimoniais_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                        const ItemContrapartidaVariacoesPatrimoniais& v) {
    auto item = Novo(contas.ContrapartidaVariacoesPatrimoniais());
    item.SetEntidade(v.entidade);
    EscreveLancamento(item, v);
    return EscreveConta(item, v);
}

TXMLCC_ContratosGestao_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemContratosGestao& v) {
    auto item = Novo(contas.ContratosGestao());
    EscreveContratoGestao(item, v);
    return EscreveConta(item, v);
}

TXMLCC_PrestacaoContasContratosGestao_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                    const ItemPrestacaoContasContratosGestao& v) {
    auto item = Novo(contas.PrestacaoContasContratosGestao());
    EscreveContratoGestao(item, v);
    // The one child that sets this type apart from ContratosGestao; it has to be set before
    // EscreveConta closes the item.
    item.SetDataPrestacaoContas(v.dataPrestacaoContas);
    return EscreveConta(item, v);
}

}  // namespace qvor::monthly::xml::MURAVE_CONTASCORRENTES_2026_A
