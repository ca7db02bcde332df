// What the initial and the updated annual budget documents share about their programs: the plan's
// indicators and action goals and the budget's actions, read once and kept in memory by program code, the
// year index of the plan, the index rule of an indicator, the goal look-up by its seven key values and the
// indicator checks with their messages. A program's own elements are written by EscreveIndicadoresLOA and by
// the document's action loop over AcoesDoPrograma.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planning/GeradorPlanejamento.h"

namespace qvor::planning {

// The year index of the plan: 1 for the plan's first year (kAnoInicioPlano), 4 for its last; any other value
// for a year outside the cycle.
int IndiceAnoPlano(int ano);

// One indicator of a program, as the plan's goal list gives it (indices already in document text).
struct TIndicadorLOA {
    std::string codigo;
    std::string inr, inf;
    std::array<std::string, 4> ano;
};

// The recent and the expected index of an indicator: a program of type exactly "A" takes INR and INF
// whatever the year; any other by the year index (1: INR and ANO1, 2: ANO1 and ANO2, 3: ANO2 and ANO3,
// 4: ANO3 and ANO4), "0" and "0" outside the cycle.
std::pair<std::string, std::string> IndicesIndicador(const std::string& tipoPrograma, int indiceAno,
                                                     const TIndicadorLOA& indicador);

// One budget action of a program (the budget lines grouped by court codes, functional and action).
struct TAcaoLOA {
    std::string orgao, uo, ue;  // court codes as read ("" when null)
    bool orgaoNulo = false, uoNulo = false, ueNulo = false;
    std::string funcao, subfuncao, projativ;
    db::Decimal dotac;
};

// The seven values an action's plan goal is found by: ORGAO, UO, UE, PROGRAMA, ACAO, FUNCAO, SUBFUNCAO
// (exact and case-sensitive).
using TChaveMetaLOA = std::array<std::string, 7>;

struct TDadosProgramasLOA {
    std::map<std::string, std::vector<TIndicadorLOA>> indicadores;  // by program code, in the list's order
    std::map<std::string, std::vector<TAcaoLOA>> acoes;             // by program code, in the query's order
    std::map<TChaveMetaLOA, std::array<db::Decimal, 4>> metas;      // META1 to META4; the first row of a key

    const std::vector<TIndicadorLOA>& IndicadoresDoPrograma(const std::string& programa) const;
    const std::vector<TAcaoLOA>& AcoesDoPrograma(const std::string& programa) const;
    // The goal row of an action of a program, when the plan has one.
    const std::array<db::Decimal, 4>* Meta(const std::string& programa, const TAcaoLOA& acao) const;

    // The current row of an open query: of the indicator list (PROGRAMA, INDICADOR, INR, INF, ANO1 to
    // ANO4), of the budget's actions (ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC) and of
    // the plan's action goals (ORGAO, UO, UE, PROGRAMA, ACAO, FUNCAO, SUBFUNCAO, META1 to META4).
    void AdicionaIndicador(db::Query& q);
    void AdicionaAcao(db::Query& q);
    void AdicionaMeta(db::Query& q);
};

// The document text of an index column: as the database value gives it, with a point ("" when null).
std::string TextoIndice(const db::Field& f);
// A text column as read ("" when null).
std::string TextoCampo(const db::Field& f);

// Writes a program's indicators into `lista` (an IndicadorAnual list of either program class): one item per
// indicator with its two indices by the index rule, "ERRO: Código do Indicador inválido no Programa " + code
// for a code that is empty or "0"; with none, "ERRO: Indicador da meta vazio para o Programa " + code and
// one placeholder item (empty code, "0" and "0"). `erro` reports a finding (status 0).
template <class Lista, class Erro>
void EscreveIndicadoresLOA(Lista lista, const TDadosProgramasLOA& dados, const std::string& programa,
                           const std::string& tipo, int indiceAno, Erro&& erro) {
    const auto& indicadores = dados.IndicadoresDoPrograma(programa);
    if (indicadores.empty()) {
        erro("ERRO: Indicador da meta vazio para o Programa " + programa);
        auto i = lista.Add();
        i.SetCodigoIndicador("");
        i.SetIndiceRecente("0");
        i.SetIndiceFuturo("0");
        return;
    }
    for (const auto& ind : indicadores) {
        if (ind.codigo.empty() || ind.codigo == "0") erro("ERRO: Código do Indicador inválido no Programa " + programa);
        auto i = lista.Add();
        i.SetCodigoIndicador(ind.codigo);
        const auto [recente, futuro] = IndicesIndicador(tipo, indiceAno, ind);
        i.SetIndiceRecente(recente);
        i.SetIndiceFuturo(futuro);
    }
}

}  // namespace qvor::planning
