/*
 * Holds a fixed table of current-account types, built at compile time, and answers lookups on it
 * by number, by generation part or as a whole. A static_assert checks the order of the table
 * during compilation, and the lookup by part relies on that order to return one contiguous slice.
 * The spans and references handed out point into the table itself, which has static storage, so
 * they stay valid for the whole run and nothing is copied. A number or part that does not exist
 * ends in std::logic_error, not in an empty result.
 */
#include "monthly/xml/TiposContaCorrente.h"

#include <array>
#include <stdexcept>

namespace qvor::monthly::xml::MURAVE_CONTASCORRENTES_2026_A {

namespace {

// number, element, position, part, item class, consolidated
constexpr std::array<TipoContaCorrente, kQuantidadeTiposContaCorrente> kTipos{{
    {1, "DisponibilidadeFinanceira", 1, 1, "TXMLCC_DisponibilidadeFinanceira_t", true},
    {2, "DomicilioBancario", 2, 1, "TXMLCC_DomicilioBancario_t", true},
    {3, "CredorFornecedor", 3, 1, "TXMLCC_CredorFornecedor_t", false},
    {4, "IdentificadorReceitas", 4, 1, "TXMLCC_IdentificadorReceitas_t", true},
    {5, "ReceitaArrecadar", 5, 1, "TXMLCC_ReceitaArrecadar_t", true},
    {6, "PrevisaoReceitaOrcamentaria", 6, 1, "TXMLCC_PrevisaoReceitaOrcamentaria_t", true},
    {7, "DotacaoOrcamentaria", 7, 1, "TXMLCC_DotacaoOrcamentaria_t", true},
    {8, "AlteracaoDotacaoOrcamentaria", 8, 1, "TXMLCC_AlteracaoDotacaoOrcamentaria_t", true},
    {9, "EmissaoEmpenho", 9, 2, "TXMLCC_EmissaoEmpenho_t", false},
    {10, "ReforcoEmpenho", 10, 3, "TXMLCC_ReforcoEmpenho_t", false},
    {11, "AnulacaoEmpenho", 11, 3, "TXMLCC_AnulacaoEmpenho_t", false},
    {12, "CronogramaDesembolsoMensal", 12, 3, "TXMLCC_CronogramaDesembolsoMensal_t", true},
    {14, "VencimentoEmpenho", 13, 3, "TXMLCC_VencimentoEmpenho_t", false},
    {15, "InscricaoRPNaoProcessado", 14, 3, "TXMLCC_InscricaoRPNaoProcessado_t", false},
    {16, "PagamentoEmpenho", 15, 4, "TXMLCC_PagamentoEmpenho_t", false},
    {17, "CancelamentoRP", 16, 4, "TXMLCC_CancelamentoRP_t", false},
    {18, "ArrecadacaoDiaria", 17, 4, "TXMLCC_ArrecadacaoDiaria_t", false},
    {19, "ConcessaoAdiantamentos", 18, 5, "TXMLCC_ConcessaoAdiantamentos_t", false},
    {20, "UtilizadoAdiantamentos", 19, 5, "TXMLCC_UtilizadoAdiantamentos_t", false},
    {21, "DevolucaoAdiantamentos", 20, 5, "TXMLCC_DevolucaoAdiantamentos_t", false},
    {22, "ConcessaoConvenios", 21, 5, "TXMLCC_ConcessaoConvenios_t", false},
    {23, "RecebimentoConvenios", 22, 5, "TXMLCC_RecebimentoConvenios_t", false},
    {24, "QuitacaoConvenios", 23, 5, "TXMLCC_QuitacaoConvenios_t", false},
    {25, "Contratos", 24, 5, "TXMLCC_Contratos_t", false},
    {26, "PreEmpenho", 25, 5, "TXMLCC_PreEmpenho_t", false},
    {27, "DotacaoUtilizada", 26, 5, "TXMLCC_DotacaoUtilizada_t", true},
    {28, "EmpenhoEmitido", 27, 6, "TXMLCC_EmpenhoEmitido_t", false},
    {29, "LiquidacaoEmpenho", 28, 7, "TXMLCC_LiquidacaoEmpenho_t", false},
    {30, "OrgaoRecebedor", 29, 7, "TXMLCC_OrgaoRecebedor_t", true},
    {31, "TransferenciaPrevidenciaria", 30, 7, "TXMLCC_TransferenciaPrevidenciaria_t", true},
    {32, "OrgaoConcessor", 31, 7, "TXMLCC_OrgaoConcessor_t", true},
    {33, "CronogramaTransferenciasFinanceiras", 32, 7, "TXMLCC_CronogramaTransferenciasFinanceiras_t", true},
    {34, "CronogramaTransferenciasPrevidenciarias", 33, 7, "TXMLCC_CronogramaTransferenciasPrevidenciarias_t", true},
    {35, "AntecipacaoReceitaOrcamentaria", 34, 7, "TXMLCC_AntecipacaoReceitaOrcamentaria_t", true},
    {36, "ContrapartidaVariacoesPatrimoniais", 35, 7, "TXMLCC_ContrapartidaVariacoesPatrimoniais_t", true},
    {37, "ContratosGestao", 36, 7, "TXMLCC_ContratosGestao_t", true},
    {38, "PrestacaoContasContratosGestao", 37, 7, "TXMLCC_PrestacaoContasContratosGestao_t", true},
}};

// The table is kept in list order, one entry per position, numbers rising, parts never falling back.
constexpr bool TabelaCoerente() {
    // Runs at compile time only through the static_assert below, so it may use nothing that is not
    // constexpr.
    for (std::size_t i = 0; i < kTipos.size(); ++i) {
        // Positions follow the index without gaps while numbers skip 13, so the two drift apart:
        // index 11 holds position 12 and number 12, index 12 holds position 13 and number 14.
        if (kTipos[i].posicao != static_cast<int>(i) + 1 || kTipos[i].numero == 13) return false;
        // An entry with a part outside this range could not be reached through TiposDaParte, which
        // refuses such parts.
        if (kTipos[i].parte < 1 || kTipos[i].parte > kQuantidadePartesContaCorrente) return false;
        // Equal numbers fail, so no number can occur twice; equal parts pass, because one part may
        // cover several entries. The test of i comes first so that entry 0 has no predecessor
        // read.
        if (i > 0 && (kTipos[i].numero <= kTipos[i - 1].numero || kTipos[i].parte < kTipos[i - 1].parte))
            return false;
    }
    return true;
}
// An entry left out of the initialiser also stops the build here: the array size is fixed, so the
// last element would be zero-filled and its posicao 0 would not match.
static_assert(TabelaCoerente());

// Shared guard of the functions that take a part number; 0 and 8 are the nearest values it
// refuses.
void ExigeParte(int parte) {
    if (parte < 1 || parte > kQuantidadePartesContaCorrente)
        throw std::logic_error("Parte de contas correntes inexistente: " + std::to_string(parte) + ".");
}

}  // namespace

std::span<const TipoContaCorrente> TiposContaCorrente() { return kTipos; }

const TipoContaCorrente& TipoContaCorrentePorNumero(int numero) {
    // The number cannot serve as an index because of the gap at 13, hence the search; the
    // static_assert guarantees that at most one entry matches.
    for (const auto& t : kTipos)
        if (t.numero == numero) return t;
    throw std::logic_error("Tipo de conta corrente inexistente: (" + std::to_string(numero) + ").");
}

std::span<const TipoContaCorrente> TiposDaParte(int parte) {
    // Without this check a part such as 8 would run both loops to the end and give an empty span
    // instead of an error.
    ExigeParte(parte);
    // The first loop skips the lower parts and the second measures the run of equal ones. For part
    // 3, inicio stops at 9 and fim at 14, which gives the five entries from ReforcoEmpenho to
    // InscricaoRPNaoProcessado. This works only while parts never fall back in the table.
    std::size_t inicio = 0;
    while (inicio < kTipos.size() && kTipos[inicio].parte < parte) ++inicio;
    std::size_t fim = inicio;
    while (fim < kTipos.size() && kTipos[fim].parte == parte) ++fim;
    return std::span<const TipoContaCorrente>(kTipos).subspan(inicio, fim - inicio);
}

std::string TextoParte(int parte) {
    ExigeParte(parte);
    return "Parte " + std::to_string(parte);
}

std::string NumeroEntreParenteses(const TipoContaCorrente& tipo) { return "(" + std::to_string(tipo.numero) + ")"; }

}  // namespace qvor::monthly::xml::MURAVE_CONTASCORRENTES_2026_A
