/*
 * Fills a list of current accounts with sample items that can be told apart in the output. Each
 * block sets the fields particular to one item type, ComConta then adds the ledger account and a
 * numbered movement, and EscreveItem receives the result together with the list. The numbers run
 * from 1 to 38 without 13, which gives 37 items. Blocks are independent in code, but several
 * repeat the same commitment, creditor or agreement values, so related items stay consistent only
 * if those are edited together.
 */
#pragma once

// One fully filled item of each of the 37 current-account types, for the document tests.

#include "monthly/xml/ItensContaCorrente.h"

namespace qvor::monthly::xml::teste {

namespace cc = qvor::monthly::xml::MURAVE_CONTASCORRENTES_2026_A;

// Makes amounts that reveal both item and field: the leading digits come from n and the cents
// differ by field. For n = 7 the result is 700.00 D, 7.10, 70.20 and 710.90 C. The opposite
// letters also expose a swap of the first and last balance. The amounts are not meant to be
// summed.
inline cc::ValoresMovimento Movimento(int n) {
    const std::string s = std::to_string(n);
    return {s + "00.00", "D", s + ".10", s + "0.20", s + "10.90", "C"};
}

// Works for any item type that has contaContabil and movimento. The item is taken by value, so the
// caller's copy stays as it was, and the concrete type is returned, which lets EscreveItem be
// called with the exact item type.
template <class Item>
Item ComConta(Item item, const char* conta, int n) {
    item.contaContabil = conta;
    item.movimento = Movimento(n);
    return item;
}

// Shared by the items identified by budget entity; the others carry the plain entity number 12.
// The three numbers differ, so exchanged positions would be noticed.
inline const cc::ValoresEntidadeOrcamentaria kEntidadeOrcamentaria{2, 1, 3};
// Filled by position with text, so the leading zeros of "0012" survive.
inline const cc::ValoresFuncional kFuncional{"12", "361", "0012", "2034"};

// Appends one item of each type, in type order, every optional child present.
inline void PreencheUmItemDeCadaTipo(const cc::TXMLCCListaContasCorrentes_t& contas) {
    using namespace cc;
    {
        ItemDisponibilidadeFinanceira v;
        v.entidade = 12; v.fonteRecursos = "01"; v.codigoAplicacao = "1100000";
        EscreveItem(contas, ComConta(v, "111110100", 1));
    }
    {
        ItemDomicilioBancario v;
        // Agency digit and account digit are separate fields with different values, "5" and "X",
        // so one written in place of the other is visible.
        v.entidade = 12; v.banco = "001"; v.agencia = "1234"; v.dvAgencia = "5"; v.contaCorrente = "98765";
        v.dvContaCorrente = "X"; v.fonteRecursos = "01"; v.codigoAplicacao = "1100000";
        EscreveItem(contas, ComConta(v, "111110200", 2));
    }
    {
        ItemCredorFornecedor v;
        // A creditor is a pair of type and number. In this list "01" goes with 14-digit numbers
        // and "02" with 11-digit ones, while "05" and "10" go with texts that contain letters.
        v.entidade = 12; v.credor = {"01", "12345678000199"};
        EscreveItem(contas, ComConta(v, "213110100", 3));
    }
    {
        ItemIdentificadorReceitas v;
        v.entidade = 12; v.classificacaoEconomicaReceita = "1112500100";
        EscreveItem(contas, ComConta(v, "621200000", 4));
    }
    {
        ItemReceitaArrecadar v;
        v.entidade = 12; v.classificacaoEconomicaReceita = "1112500100"; v.fonteRecursos = "01";
        v.codigoAplicacao = "1100000";
        EscreveItem(contas, ComConta(v, "621100000", 5));
    }
    {
        ItemPrevisaoReceitaOrcamentaria v;
        v.entidade = 12; v.classificacaoEconomicaReceita = "1112500100"; v.fonteRecursos = "01";
        // The month is an integer in this item; the schedule of financial transfers further down
        // takes it as text.
        v.codigoAplicacao = "1100000"; v.mes = 3;
        EscreveItem(contas, ComConta(v, "521110000", 6));
    }
    {
        ItemDotacaoOrcamentaria v;
        v.entidadeOrcamentaria = kEntidadeOrcamentaria; v.funcional = kFuncional;
        v.classificacaoEconomicaDespesa = "33903000"; v.fonteRecursos = "01"; v.codigoAplicacao = "2100000";
        EscreveItem(contas, ComConta(v, "522110000", 7));
    }
    {
        ItemAlteracaoDotacaoOrcamentaria v;
        v.entidadeOrcamentaria = kEntidadeOrcamentaria; v.funcional = kFuncional;
        v.classificacaoEconomicaDespesa = "33903000"; v.fonteRecursos = "01"; v.codigoAplicacao = "2100000";
        // The law and the decree have different numbers and different years, 1234 of 2025 and 55
        // of 2026, so crossing the two pairs would show.
        v.numeroLei = "1234"; v.anoLei = "2025"; v.numeroDecreto = "55"; v.anoDecreto = "2026";
        v.dataAlteracaoOrcamentaria = "2026-03-10";
        EscreveItem(contas, ComConta(v, "522120100", 8));
    }
    {
        ItemEmissaoEmpenho v;
        v.entidadeOrcamentaria = kEntidadeOrcamentaria; v.funcional = kFuncional; v.classificacaoDespesa = "33903001";
        // Commitment 150 of 2026 is introduced here and cited again by the reinforcement,
        // annulment, due date, payment, issued and liquidation items below.
        v.fonteRecursos = "01"; v.codigoAplicacao = "2100000"; v.empenho = {"150", "2026"}; v.tipoEmpenho = "1";
        // Zero is an explicit value for the agreement type here, while the used-appropriation item
        // sets 7, so both a zero and a nonzero value are covered. The commitment type, unlike
        // these two, is text.
        v.tipoContratacao = 4; v.tipoConvenio = 0; v.credor = {"02", "12345678909"}; v.regimeDespesa = "1";
        v.codigoComLicitacao = "1"; v.numeroLicitacao = "12/2025"; v.dataEmissao = "2026-03-02";
        EscreveItem(contas, ComConta(v, "622130100", 9));
    }
    {
        ItemReforcoEmpenho v;
        // Reinforcement and annulment set the same fields and use the same ledger account as the
        // issue above. Only the item type, the date and the movement tell them apart.
        v.entidadeOrcamentaria = kEntidadeOrcamentaria; v.empenho = {"150", "2026"}; v.data = "2026-03-11";
        EscreveItem(contas, ComConta(v, "622130100", 10));
    }
    {
        ItemAnulacaoEmpenho v;
        v.entidadeOrcamentaria = kEntidadeOrcamentaria; v.empenho = {"150", "2026"}; v.data = "2026-03-12";
        EscreveItem(contas, ComConta(v, "622130100", 11));
    }
    {
        ItemCronogramaDesembolsoMensal v;
        v.entidade = 12; v.grupoDespesa = 3; v.fonteRecursos = "01"; v.codigoAplicacao = "2100000"; v.mes = 3;
        EscreveItem(contas, ComConta(v, "811100000", 12));
    }
    {
        ItemVencimentoEmpenho v;
        v.entidadeOrcamentaria = kEntidadeOrcamentaria; v.empenho = {"150", "2026"}; v.data = "2026-03-31";
        // The number jumps from 12 to 14 here. Renumbering the blocks to close the gap would
        // change the amounts of the items that follow.
        EscreveItem(contas, ComConta(v, "622130200", 14));
    }
    {
        ItemInscricaoRPNaoProcessado v;
        // This commitment belongs to the previous year and is dated on its last day; the
        // cancellation below cites the same 88 of 2025 with a date in March 2026.
        v.entidadeOrcamentaria = kEntidadeOrcamentaria; v.empenho = {"88", "2025"}; v.data = "2025-12-31";
        EscreveItem(contas, ComConta(v, "531100000", 15));
    }
    {
        ItemPagamentoEmpenho v;
        v.entidadeOrcamentaria = kEntidadeOrcamentaria; v.empenho = {"150", "2026"}; v.data = "2026-03-20";
        EscreveItem(contas, ComConta(v, "622130400", 16));
    }
    {
        ItemCancelamentoRP v;
        v.entidadeOrcamentaria = kEntidadeOrcamentaria; v.empenho = {"88", "2025"}; v.data = "2026-03-21";
        EscreveItem(contas, ComConta(v, "631900000", 17));
    }
    {
        ItemArrecadacaoDiaria v;
        v.entidade = 12; v.classificacaoEconomicaReceita = "1112500100"; v.fonteRecursos = "01";
        // Despite its name, the field receives a full date with the year.
        v.codigoAplicacao = "1100000"; v.mesDia = "2026-03-05";
        EscreveItem(contas, ComConta(v, "621200000", 18));
    }
    {
        ItemConcessaoAdiantamentos v;
        // The three advance items share commitment 151 and one creditor, with dates that run in
        // order: paid on the 3rd, used on the 25th and returned on the 26th. This one names its
        // date dataPagamento, the other two data.
        v.entidadeOrcamentaria = kEntidadeOrcamentaria; v.empenho = {"151", "2026"}; v.periodoAplicacao = 30;
        v.dataPagamento = "2026-03-03"; v.credor = {"02", "98765432100"};
        EscreveItem(contas, ComConta(v, "113110100", 19));
    }
    {
        ItemUtilizadoAdiantamentos v;
        v.entidadeOrcamentaria = kEntidadeOrcamentaria; v.empenho = {"151", "2026"}; v.data = "2026-03-25";
        v.credor = {"02", "98765432100"};
        EscreveItem(contas, ComConta(v, "113110100", 20));
    }
    {
        ItemDevolucaoAdiantamentos v;
        v.entidadeOrcamentaria = kEntidadeOrcamentaria; v.empenho = {"151", "2026"}; v.data = "2026-03-26";
        v.credor = {"02", "98765432100"};
        EscreveItem(contas, ComConta(v, "113110100", 21));
    }
    {
        ItemConcessaoConvenios v;
        // The three agreement items keep the same creditor but cite agreements 7, 8 and 9, so each
        // can be recognised by its agreement number as well as by its account.
        v.entidade = 12; v.credor = {"01", "11222333000181"}; v.convenio = {"7", "2025"}; v.fonteRecursos = "05";
        v.codigoAplicacao = "3100000"; v.data = "2026-03-06";
        EscreveItem(contas, ComConta(v, "812110000", 22));
    }
    {
        ItemRecebimentoConvenios v;
        v.entidade = 12; v.credor = {"01", "11222333000181"}; v.convenio = {"8", "2025"}; v.fonteRecursos = "05";
        v.codigoAplicacao = "3100000"; v.data = "2026-03-07";
        EscreveItem(contas, ComConta(v, "812210000", 23));
    }
    {
        ItemQuitacaoConvenios v;
        v.entidade = 12; v.credor = {"01", "11222333000181"}; v.convenio = {"9", "2024"}; v.fonteRecursos = "05";
        v.codigoAplicacao = "3100000"; v.data = "2026-03-08";
        EscreveItem(contas, ComConta(v, "812310000", 24));
    }
    {
        ItemContratos v;
        // The creditor number "EX-0042" is not numeric, so this item fails if the number is ever
        // treated as an integer.
        v.entidade = 12; v.credor = {"10", "EX-0042"}; v.contrato = {"31", "2025"};
        EscreveItem(contas, ComConta(v, "812320000", 25));
    }
    {
        ItemPreEmpenho v;
        v.entidadeOrcamentaria = kEntidadeOrcamentaria; v.funcional = kFuncional;
        v.classificacaoEconomicaDespesa = "33903000"; v.fonteRecursos = "01"; v.codigoAplicacao = "2100000";
        // The process number is free text with letters, a hyphen and a slash, which has to pass
        // through unchanged.
        v.numeroProcessoNoOrgao = "PROC-77/2026"; v.dataEmissao = "2026-03-01";
        EscreveItem(contas, ComConta(v, "622120000", 26));
    }
    {
        ItemDotacaoUtilizada v;
        v.entidadeOrcamentaria = kEntidadeOrcamentaria; v.funcional = kFuncional; v.classificacaoDespesa = "33903000";
        v.fonteRecursos = "01"; v.codigoAplicacao = "2100000"; v.tipoConvenio = 7;
        EscreveItem(contas, ComConta(v, "622130000", 27));
    }
    {
        ItemEmpenhoEmitido v;
        // Unlike the other items that cite this commitment, this one sets no date; its ledger
        // account is the one used for the issue, so the amounts starting with 28 distinguish it.
        v.entidadeOrcamentaria = kEntidadeOrcamentaria; v.empenho = {"150", "2026"};
        EscreveItem(contas, ComConta(v, "622130100", 28));
    }
    {
        ItemLiquidacaoEmpenho v;
        v.entidadeOrcamentaria = kEntidadeOrcamentaria; v.empenho = {"150", "2026"}; v.dataLiquidacao = "2026-03-15";
        EscreveItem(contas, ComConta(v, "622130300", 29));
    }
    {
        ItemOrgaoRecebedor v;
        // Body 7 is the receiver here and body 1 the grantor in a later item. The transfer
        // schedule sets both, 1 and 7, in separate fields, so reversing them would be seen.
        v.entidade = 12; v.orgao = 7; v.contrapartidaVP = "351100000"; v.codigoTipoLancamento = "12";
        v.dataLancamento = "2026-03-16";
        EscreveItem(contas, ComConta(v, "451100000", 30));
    }
    {
        ItemTransferenciaPrevidenciaria v;
        v.entidade = 12; v.funcional = kFuncional; v.fonteRecursos = "01"; v.codigoAplicacao = "1100000";
        EscreveItem(contas, ComConta(v, "351200000", 31));
    }
    {
        ItemOrgaoConcessor v;
        v.entidade = 12; v.orgao = 1;
        EscreveItem(contas, ComConta(v, "451200000", 32));
    }
    {
        ItemCronogramaTransferenciasFinanceiras v;
        v.entidade = 12; v.orgaoConcessor = 1; v.orgaoRecebedor = 7; v.fonteRecursos = "01";
        // The month is text in this item, whereas the social security schedule below takes the
        // integer 2 and keeps its fiscal year as text.
        v.codigoAplicacao = "1100000"; v.mes = "3";
        EscreveItem(contas, ComConta(v, "711100000", 33));
    }
    {
        ItemCronogramaTransferenciasPrevidenciarias v;
        v.entidade = 12; v.orgaoConcessor = 1; v.orgaoRecebedor = 9; v.fonteRecursos = "02";
        v.codigoAplicacao = "1200000"; v.codigoContribuicao = 2; v.exercicioCompetencia = "2026"; v.mes = 2;
        EscreveItem(contas, ComConta(v, "711200000", 34));
    }
    {
        ItemAntecipacaoReceitaOrcamentaria v;
        v.entidade = 12; v.credor = {"05", "INSC-9"}; v.fonteRecursos = "01"; v.codigoAplicacao = "1100000";
        v.contrato = {"3", "2026"}; v.data = "2026-03-04";
        EscreveItem(contas, ComConta(v, "212100000", 35));
    }
    {
        ItemContrapartidaVariacoesPatrimoniais v;
        // The counterpart account is separate from the item's own ledger account, 111110100, which
        // is also the account of the first item in the list.
        v.entidade = 12; v.contrapartidaVP = "311110100"; v.codigoTipoLancamento = "3";
        v.dataLancamento = "2026-03-17";
        EscreveItem(contas, ComConta(v, "111110100", 36));
    }
    {
        ItemContratosGestao v;
        // Management contract and commitment are both number and year pairs, so they differ in
        // both parts, 2 of 2024 and 152 of 2026, to make an exchange visible.
        v.entidade = 12; v.credor = {"01", "44555666000100"}; v.contratoGestao = {"2", "2024"};
        v.empenho = {"152", "2026"};
        EscreveItem(contas, ComConta(v, "812330000", 37));
    }
    {
        ItemPrestacaoContasContratosGestao v;
        v.entidade = 12; v.credor = {"01", "44555666000100"}; v.contratoGestao = {"2", "2024"};
        // The accountability item repeats the creditor, contract and commitment of the one before
        // and adds the date, so both describe the same management contract.
        v.empenho = {"152", "2026"}; v.dataPrestacaoContas = "2026-03-28";
        EscreveItem(contas, ComConta(v, "812340000", 38));
    }
}

}  // namespace qvor::monthly::xml::teste
