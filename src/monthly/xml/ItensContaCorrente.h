// The current-account detail document: its skeleton (the framed root with its one ContasCorrentes) and one
// item writer per current-account type. A writer appends an item to its type's list and sets the item's
// children in element order, MovimentoContabil last, applying the type's rules for optional children.
// Values arrive as the builders staged them: texts are written as given (amounts already "0.00", dates
// "YYYY-MM-DD", natures "D" or "C"), integers typed.
#pragma once

#include <optional>
#include <string>

#include "monthly/xml/DocumentoMensal.h"
#include "monthly/xml/MURAVE_CONTASCORRENTES_2026_A.h"
#include "platform/xml/Documento.h"

namespace qvor::monthly::xml::MURAVE_CONTASCORRENTES_2026_A {

// ---- the skeleton ----

struct DocumentoContasCorrentes {
    qvor::xml::TXMLDocument documento;
    TXMLCCDetalheMovimentoMensal_t raiz;
    TXMLCCListaContasCorrentes_t contasCorrentes;  // the one ContasCorrentes that every item goes into
};

// The framed document (root, namespaces, schema location, Descritor) with exactly one ContasCorrentes.
DocumentoContasCorrentes NovoDetalheMovimentoMensal(const PedidoDocumentoMensal& pedido);

// ---- values shared by several types ----

struct ValoresMovimento {
    std::string saldoInicial;
    std::string natInicial;
    std::string movimentoCredito;
    std::string movimentoDebito;
    std::string saldoFinal;
    std::string natFinal;
};

struct ValoresEntidadeOrcamentaria {
    int orgao = 0;
    int uo = 0;
    int ue = 0;
};

// Number and year of a commitment, agreement or contract.
struct ValoresNumeroAno {
    std::string numero;
    std::string ano;
};

// A creditor: its identification type code ("01" CNPJ, "02" CPF, "03" or "10" special identification, any
// other a generic inscription) and its number.
struct ValoresCredor {
    std::string tipo;
    std::string numero;
};

struct ValoresFuncional {
    std::string funcao;
    std::string subFuncao;
    std::string programa;
    std::string acao;
};

// The tail of every item.
struct ValoresConta {
    std::string contaContabil;
    ValoresMovimento movimento;
};

// Source and application code; each type's rule decides when the code is written.
struct ValoresFonte {
    std::string fonteRecursos;
    std::string codigoAplicacao;
};

// (5), (6) and (18): entity, revenue classification, source and code.
struct ValoresReceita : ValoresConta, ValoresFonte {
    int entidade = 0;
    std::string classificacaoEconomicaReceita;
};

// (7) to (9), (26) and (27): the budget entity and the functional classification, before the type's expense
// classification; then source and code.
struct ValoresDotacao : ValoresConta, ValoresFonte {
    ValoresEntidadeOrcamentaria entidadeOrcamentaria;
    ValoresFuncional funcional;
};

// (33) and (34): entity, granting and receiving bodies, source and code.
struct ValoresCronogramaTransferencias : ValoresConta, ValoresFonte {
    int entidade = 0;
    int orgaoConcessor = 0;
    int orgaoRecebedor = 0;
};

// (30) and (36): the counterpart entry.
struct ValoresLancamento : ValoresConta {
    int entidade = 0;
    std::string contrapartidaVP;
    std::string codigoTipoLancamento;
    std::string dataLancamento;
};

// ---- one value set per type ----

// (1) CodigoAplicacao left out when blank.
struct ItemDisponibilidadeFinanceira : ValoresConta, ValoresFonte {
    int entidade = 0;
};

// (2) DVAgencia and DVContaCorrente left out when blank; CodigoAplicacao always, an empty element when blank.
struct ItemDomicilioBancario : ValoresConta, ValoresFonte {
    int entidade = 0;
    std::string banco;
    std::string agencia;
    std::string dvAgencia;
    std::string contaCorrente;
    std::string dvContaCorrente;
};

// (3)
struct ItemCredorFornecedor : ValoresConta {
    int entidade = 0;
    ValoresCredor credor;
};

// (4)
struct ItemIdentificadorReceitas : ValoresConta {
    int entidade = 0;
    std::string classificacaoEconomicaReceita;
};

// (5) CodigoAplicacao left out when blank.
struct ItemReceitaArrecadar : ValoresReceita {};

// (6) CodigoAplicacao left out when blank.
struct ItemPrevisaoReceitaOrcamentaria : ValoresReceita {
    int mes = 0;
};

// (7) CodigoAplicacao left out when blank or "000000".
struct ItemDotacaoOrcamentaria : ValoresDotacao {
    std::string classificacaoEconomicaDespesa;
};

// (8) CodigoAplicacao as in (7); NumeroDecreto and AnoDecreto when the decree number is not blank, else an
// empty NaoHouveDecreto in their place.
struct ItemAlteracaoDotacaoOrcamentaria : ValoresDotacao {
    std::string classificacaoEconomicaDespesa;
    std::string numeroLei;
    std::string anoLei;
    std::string numeroDecreto;
    std::string anoDecreto;
    std::string dataAlteracaoOrcamentaria;
};

// (9) CodigoAplicacao left out when blank; TipoConvenio "00" for 0; DespesaSemLicitacao when the expense
// without a bid has a code (an empty one included), DespesaComLicitacao when the bid has one, each as given.
struct ItemEmissaoEmpenho : ValoresDotacao {
    std::string classificacaoDespesa;
    ValoresNumeroAno empenho;
    std::string tipoEmpenho;
    int tipoContratacao = 0;
    int tipoConvenio = 0;
    ValoresCredor credor;
    std::string regimeDespesa;
    std::optional<std::string> despesaSemLicitacao;  // the code of an expense without a bid
    std::optional<std::string> codigoComLicitacao;   // the code of a bid, written with its number
    std::string numeroLicitacao;
    std::string dataEmissao;
};

// (10), (11), (14) to (17): budget entity, commitment, the type's date.
struct ValoresEmpenhoComData : ValoresConta {
    ValoresEntidadeOrcamentaria entidadeOrcamentaria;
    ValoresNumeroAno empenho;
    std::string data;  // DataEmissaoReforco, DataEmissaoAnulacao, DataVencimento, DataInscricao, DataPagamento,
                       // DataCancelamento
};
struct ItemReforcoEmpenho : ValoresEmpenhoComData {};
struct ItemAnulacaoEmpenho : ValoresEmpenhoComData {};
struct ItemVencimentoEmpenho : ValoresEmpenhoComData {};
struct ItemInscricaoRPNaoProcessado : ValoresEmpenhoComData {};
struct ItemPagamentoEmpenho : ValoresEmpenhoComData {};
struct ItemCancelamentoRP : ValoresEmpenhoComData {};

// (12) CodigoAplicacao left out when blank.
struct ItemCronogramaDesembolsoMensal : ValoresConta, ValoresFonte {
    int entidade = 0;
    int grupoDespesa = 0;
    int mes = 0;
};

// (18) CodigoAplicacao left out when blank; MesDia the full date of the collection.
struct ItemArrecadacaoDiaria : ValoresReceita {
    std::string mesDia;
};

// (19)
struct ItemConcessaoAdiantamentos : ValoresConta {
    ValoresEntidadeOrcamentaria entidadeOrcamentaria;
    ValoresNumeroAno empenho;
    int periodoAplicacao = 0;
    std::string dataPagamento;
    ValoresCredor credor;
};

// (20) and (21): the date is DataPrestacaoContas or DataDevolucao.
struct ValoresAdiantamento : ValoresConta {
    ValoresEntidadeOrcamentaria entidadeOrcamentaria;
    ValoresNumeroAno empenho;
    std::string data;
    ValoresCredor credor;
};
struct ItemUtilizadoAdiantamentos : ValoresAdiantamento {};
struct ItemDevolucaoAdiantamentos : ValoresAdiantamento {};

// (22) to (24): CodigoAplicacao always; the date is DataConcessao, DataRecebimento or DataQuitacao.
struct ValoresConvenio : ValoresConta, ValoresFonte {
    int entidade = 0;
    ValoresCredor credor;
    ValoresNumeroAno convenio;
    std::string data;
};
struct ItemConcessaoConvenios : ValoresConvenio {};
struct ItemRecebimentoConvenios : ValoresConvenio {};
struct ItemQuitacaoConvenios : ValoresConvenio {};

// (25)
struct ItemContratos : ValoresConta {
    int entidade = 0;
    ValoresCredor credor;
    ValoresNumeroAno contrato;
};

// (26) CodigoAplicacao only when not empty after trimming spaces.
struct ItemPreEmpenho : ValoresDotacao {
    std::string classificacaoEconomicaDespesa;
    std::string numeroProcessoNoOrgao;
    std::string dataEmissao;
};

// (27) CodigoAplicacao as in (26); TipoConvenio "00" for 0.
struct ItemDotacaoUtilizada : ValoresDotacao {
    std::string classificacaoDespesa;
    int tipoConvenio = 0;
};

// (28)
struct ItemEmpenhoEmitido : ValoresConta {
    ValoresEntidadeOrcamentaria entidadeOrcamentaria;
    ValoresNumeroAno empenho;
};

// (29)
struct ItemLiquidacaoEmpenho : ValoresConta {
    ValoresEntidadeOrcamentaria entidadeOrcamentaria;
    ValoresNumeroAno empenho;
    std::string dataLiquidacao;
};

// (30)
struct ItemOrgaoRecebedor : ValoresLancamento {
    int orgao = 0;  // written between Entidade and ContrapartidaVP
};

// (31) CodigoAplicacao only when not empty after trimming spaces.
struct ItemTransferenciaPrevidenciaria : ValoresConta, ValoresFonte {
    int entidade = 0;
    ValoresFuncional funcional;
};

// (32)
struct ItemOrgaoConcessor : ValoresConta {
    int entidade = 0;
    int orgao = 0;
};

// (33) CodigoAplicacao as in (31); Mes is the row's month text, 0 when it is blank.
struct ItemCronogramaTransferenciasFinanceiras : ValoresCronogramaTransferencias {
    std::string mes;
};

// (34) CodigoAplicacao as in (31).
struct ItemCronogramaTransferenciasPrevidenciarias : ValoresCronogramaTransferencias {
    int codigoContribuicao = 0;
    std::string exercicioCompetencia;
    int mes = 0;
};

// (35) CodigoAplicacao as in (31).
struct ItemAntecipacaoReceitaOrcamentaria : ValoresConta, ValoresFonte {
    int entidade = 0;
    ValoresCredor credor;
    ValoresNumeroAno contrato;
    std::string data;
};

// (36)
struct ItemContrapartidaVariacoesPatrimoniais : ValoresLancamento {};

// (37) Credor is the tax-number type itself: Tipo and gen:Numero directly, whatever the code.
struct ItemContratosGestao : ValoresConta {
    int entidade = 0;
    ValoresCredor credor;
    ValoresNumeroAno contratoGestao;
    ValoresNumeroAno empenho;
};

// (38) as (37), with DataPrestacaoContas.
struct ItemPrestacaoContasContratosGestao : ItemContratosGestao {
    std::string dataPrestacaoContas;
};

// ---- the item writers: each appends one item to its type's list of `contas` and returns it ----

TXMLCC_DisponibilidadeFinanceira_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                               const ItemDisponibilidadeFinanceira& v);
TXMLCC_DomicilioBancario_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemDomicilioBancario& v);
TXMLCC_CredorFornecedor_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemCredorFornecedor& v);
TXMLCC_IdentificadorReceitas_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                           const ItemIdentificadorReceitas& v);
TXMLCC_ReceitaArrecadar_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemReceitaArrecadar& v);
TXMLCC_PrevisaoReceitaOrcamentaria_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                 const ItemPrevisaoReceitaOrcamentaria& v);
TXMLCC_DotacaoOrcamentaria_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemDotacaoOrcamentaria& v);
TXMLCC_AlteracaoDotacaoOrcamentaria_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                  const ItemAlteracaoDotacaoOrcamentaria& v);
TXMLCC_EmissaoEmpenho_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemEmissaoEmpenho& v);
TXMLCC_ReforcoEmpenho_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemReforcoEmpenho& v);
TXMLCC_AnulacaoEmpenho_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemAnulacaoEmpenho& v);
TXMLCC_CronogramaDesembolsoMensal_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                const ItemCronogramaDesembolsoMensal& v);
TXMLCC_VencimentoEmpenho_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemVencimentoEmpenho& v);
TXMLCC_InscricaoRPNaoProcessado_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                              const ItemInscricaoRPNaoProcessado& v);
TXMLCC_PagamentoEmpenho_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemPagamentoEmpenho& v);
TXMLCC_CancelamentoRP_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemCancelamentoRP& v);
TXMLCC_ArrecadacaoDiaria_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemArrecadacaoDiaria& v);
TXMLCC_ConcessaoAdiantamentos_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                            const ItemConcessaoAdiantamentos& v);
TXMLCC_UtilizadoAdiantamentos_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                            const ItemUtilizadoAdiantamentos& v);
TXMLCC_DevolucaoAdiantamentos_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                            const ItemDevolucaoAdiantamentos& v);
TXMLCC_ConcessaoConvenios_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemConcessaoConvenios& v);
TXMLCC_RecebimentoConvenios_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                          const ItemRecebimentoConvenios& v);
TXMLCC_QuitacaoConvenios_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemQuitacaoConvenios& v);
TXMLCC_Contratos_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemContratos& v);
TXMLCC_PreEmpenho_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemPreEmpenho& v);
TXMLCC_DotacaoUtilizada_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemDotacaoUtilizada& v);
TXMLCC_EmpenhoEmitido_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemEmpenhoEmitido& v);
TXMLCC_LiquidacaoEmpenho_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemLiquidacaoEmpenho& v);
TXMLCC_OrgaoRecebedor_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemOrgaoRecebedor& v);
TXMLCC_TransferenciaPrevidenciaria_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                 const ItemTransferenciaPrevidenciaria& v);
TXMLCC_OrgaoConcessor_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemOrgaoConcessor& v);
// std::invalid_argument, before anything is appended, when the month is neither blank nor an integer.
TXMLCC_CronogramaTransferenciasFinanceiras_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                         const ItemCronogramaTransferenciasFinanceiras& v);
TXMLCC_CronogramaTransferenciasPrevidenciarias_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                             const ItemCronogramaTransferenciasPrevidenciarias& v);
TXMLCC_AntecipacaoReceitaOrcamentaria_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                    const ItemAntecipacaoReceitaOrcamentaria& v);
TXMLCC_ContrapartidaVariacoesPatrimoniais_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                        const ItemContrapartidaVariacoesPatrimoniais& v);
TXMLCC_ContratosGestao_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas, const ItemContratosGestao& v);
TXMLCC_PrestacaoContasContratosGestao_t EscreveItem(const TXMLCCListaContasCorrentes_t& contas,
                                                    const ItemPrestacaoContasContratosGestao& v);

// ---- the shared pieces, for the writers above and for callers that fill a child themselves ----

// Credor by the type code: exactly one alternative is read (and so created), Tipo set before gen:Numero.
void EscreveCredor(const TXMLIdentificacao_t_gen& credor, const ValoresCredor& v);
void EscreveMovimento(const TXMLMovimentoContabil_t& movimento, const ValoresMovimento& v);
// TipoConvenio: "00" for 0, otherwise the decimal numeral.
std::string TextoTipoConvenio(int tipoConvenio);

}  // namespace qvor::monthly::xml::MURAVE_CONTASCORRENTES_2026_A
