// Whether the court of the client's state accepts an application-code group in the fiscal year.
#include <limits>
#include <optional>

#include "pcasp/Texto.h"
#include "rules/DadosRegras.h"
#include "rules/Verificacoes_Cadastro.h"

namespace qvor::rules {

const TTabelaFaixas& TabelaGrupoVinculo() {
    static const TTabelaFaixas t = TTabelaFaixas::Le(DadosGrupoVinculo, "GrupoVinculo");
    return t;
}

bool TVerificacoesCadastro::VERIFICA_GRUPO_VINCULO(const std::string& X, bool ARestos) {
    const TTabelaFaixas& tabela = TabelaGrupoVinculo();
    if (!tabela.TemEstado(UF)) return true;
    // ES reads a blank code as empty and names the type in its conversion error.
    const bool es = UF == "ES";
    const char* tipo = es ? "Integer" : "";
    const bool vazio = es ? Trim(X).empty() : X.empty();
    auto aplica = [&](const TFaixaRegra& l) {
        if (l.condicao.empty()) return true;
        if (l.condicao == "standard chart") return VUtilizaPlanoPadrao;
        if (l.condicao == "ARestos true") return ARestos;
        if (l.condicao == "ARestos false") return !ARestos;
        return false;
    };
    TEscolhaGrupoVinculo& escolha = escolhasGrupoVinculo_[ARestos ? 1 : 0];
    if (!escolha.faixasLidas) {
        escolha.faixas.clear();
        for (const TFaixaRegra* l : tabela.DoEstado(UF))
            if (aplica(*l)) escolha.faixas.push_back(l);
        escolha.faixasLidas = true;
    }
    const std::vector<const TFaixaRegra*>& faixas = escolha.faixas;
    auto responde = [&](const TFaixaRegra& l) -> bool {
        if (l.aceitaPara == "the chamber" && Verifica_CamaraTirvelMG()) return true;
        if (vazio) {
            if (l.vazio == RespostaVazio::Aceito) return true;
            if (l.vazio == RespostaVazio::Recusado) return false;
            LeInteiro(X, tipo);  // raises: the empty text is no number
            return false;
        }
        if (l.regra == TipoRegra::Aceita) return true;
        if (l.regra == TipoRegra::Recusa) return false;
        return l.AceitaValor(LeInteiro(X, tipo));
    };
    auto escolhe = [&](int ano) -> const TFaixaRegra* {
        for (const TFaixaRegra* l : faixas)
            if (l->anos.Contem(ano)) return l;
        return nullptr;
    };
    // These states read the fiscal year before anything else; the others only when the ranges differ:
    // SP for a code that is not empty, GO for one below the values every range accepts.
    const bool anoPrimeiro = pcasp::EstaEm(UF, {"PI", "RR", "RN", "MS", "MG"});
    if (!anoPrimeiro) {
        if (faixas.size() == 1 && faixas.front()->anos.TodoAno()) return responde(*faixas.front());
        if (vazio) {
            bool iguais = true;
            for (const TFaixaRegra* l : faixas)
                iguais = iguais && l->vazio == faixas.front()->vazio && l->vazio != RespostaVazio::ErroConversao &&
                         l->aceitaPara.empty();
            if (iguais && !faixas.empty()) return faixas.front()->vazio == RespostaVazio::Aceito;
        } else if (UF == "GO") {
            // A value in the open range every list ends with ("every value from 500 up") needs no year.
            const int v = LeInteiro(X, tipo);
            bool todas = !faixas.empty();
            for (const TFaixaRegra* l : faixas) {
                const auto& f = l->valores.Faixas();
                todas = todas && l->regra == TipoRegra::Valores && !f.empty() &&
                        f.back().second == std::numeric_limits<int64_t>::max() && v >= f.back().first;
            }
            if (todas) return true;
        }
    }
    if (!escolha.faixaEscolhida) {
        escolha.faixa = escolhe(Ano());
        escolha.faixaEscolhida = true;
    }
    const TFaixaRegra* l = escolha.faixa;
    return l ? responde(*l) : true;
}

}  // namespace qvor::rules
