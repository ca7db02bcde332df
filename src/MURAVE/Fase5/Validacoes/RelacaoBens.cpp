#include "MURAVE/Fase5/Validacoes/RelacaoBens.h"

#include <functional>

#include "MURAVE/Fase5/Validacoes/Descritor.h"

namespace qvor::murave::fase5::validacoes {

using namespace std::chrono;

namespace {
const char* const kDicaAquisicao =
    "(OSC) Acesse QEL -> Cadastros -> Bens -> (Selecione o bem) -> Alterar -> Corrigir o campo Aquisição.";
const char* const kDicaValorCessao =
    "(OSC) Acesse QEL -> Cadastros -> Bens -> (Selecione o bem) -> Alterar -> Corrigir o campo Valor da Cessão.";
const char* const kDicaBaixa =
    "(OSC) Acesse QEL -> Cadastros -> Bens -> (Selecione o bem) -> Alterar -> Corrigir o campo Baixa/Devolução.";

struct TBem {
    const JsonValue* no;
    bool movel;
    std::string caminho;     // "#.relacao_bens.<list>[<position>]."
    std::string texto;       // the date as written
    std::string patrimonio;  // the asset number, empty when absent
    year_month_day data;
    const char* campo;     // the date's member
    const char* nomeData;  // the date as the findings name it ("a data de <nomeData>")
};

// Walks the movable list, then the immovable one, of the given suffix; entries without the date field (or
// with it blank) are passed over. A date that is not one gets the format finding, and the rule ends there;
// every good with a date goes to `regra`.
void Percorrer(IFase5ValidacoesConformidade& pai, int& contador, const char* sufixo, const char* campo,
               const char* nomeData, const std::function<void(const TBem&)>& regra) {
    for (const char* tipo : {"moveis", "imoveis"}) {
        const std::string lista = std::string("relacao_bens_") + tipo + sufixo;
        const JsonValue* itens = LerListaFase5(pai.RelacaoBens(), lista);
        if (itens == nullptr) continue;
        contador = -1;
        for (const auto& item : itens->Items()) {
            ++contador;
            if (!item->IsObject()) continue;
            pai.UpdateCurrentNode(item.get());
            const auto texto = LerTextoFase5(item.get(), campo);
            if (EmBranco(texto)) continue;
            TBem bem{item.get(), tipo[0] == 'm', "#.relacao_bens." + lista + "[" + std::to_string(contador) + "].",
                     *texto, LerTextoFase5(item.get(), "numero_patrimonio").value_or(""), {}, campo, nomeData};
            if (!TryDataISO(bem.texto, bem.data)) {
                pai.AddError(std::string("A data de ") + bem.nomeData + " \"" + bem.texto + "\" do bem (patrimônio: " +
                                 bem.patrimonio + ") está em um formato inválido (esperado: AAAA-MM-DD).",
                             bem.caminho + bem.campo, kDicaErroInterno);
                return;
            }
            regra(bem);
        }
    }
}

// The finding of a good's date after the period's last day.
void AteOFim(IFase5ValidacoesConformidade& pai, const TBem& b, const Dia& fim) {
    if (sys_days{b.data} > sys_days{fim})
        pai.AddError(std::string("A data de ") + b.nomeData + " \"" + b.texto + "\" do bem (patrimônio: " +
                         b.patrimonio + ") deve ser menor ou igual à data final do período da prestação (" +
                         FormatarData(fim) + ").",
                     b.caminho + b.campo, kDicaAquisicao);
}
}  // namespace

bool TFase5ValidacaoRelacaoBens::ValidateRNXXX() {
    Regra("XXX");
    const auto periodo = PeriodoOuErro("as datas da relação de bens");
    if (!periodo) return false;
    FInicioPeriodo = periodo->inicio;
    FFimPeriodo = periodo->fim;
    return true;
}

template <>
void TFase5ValidacaoRelacaoBens::ValidateRN<1>() {
    Percorrer(
        FParent, FCount, "_adquiridos", "data_aquisicao", "aquisição",
        [&](const TBem& b) { AteOFim(FParent, b, FFimPeriodo); });
}

template <>
void TFase5ValidacaoRelacaoBens::ValidateRN<2>() {
    Percorrer(
        FParent, FCount, "_cedidos", "data_cessao", "cessão",
        [&](const TBem& b) {
            if (b.movel && !EhNumeroFase5(b.no, "valor_cessao"))
                Erro("O campo \"valor_cessao\" é obrigatório para bens móveis cedidos (patrimônio: " + b.patrimonio +
                         ").",
                     b.caminho + "valor_cessao", kDicaValorCessao);
            AteOFim(FParent, b, FFimPeriodo);
        });
}

template <>
void TFase5ValidacaoRelacaoBens::ValidateRN<3>() {
    Percorrer(
        FParent, FCount, "_baixados_devolvidos", "data_baixa_devolucao", "baixa/devolução",
        [&](const TBem& b) {
            if (!TPeriodoPrestacao{FInicioPeriodo, FFimPeriodo}.Contem(b.data))
                Erro("A data de baixa/devolução \"" + b.texto + "\" do bem (patrimônio: " + b.patrimonio +
                         ") deve estar dentro do período da prestação (de " + FormatarData(FInicioPeriodo) + " a " +
                         FormatarData(FFimPeriodo) + ").",
                     b.caminho + "data_baixa_devolucao", kDicaBaixa);
        });
}

// Last, as it runs the rules above.
void TFase5ValidacaoRelacaoBens::ValidarRegras() {
    RegrasNumeradas<3>(*this);
}

}  // namespace qvor::murave::fase5::validacoes
