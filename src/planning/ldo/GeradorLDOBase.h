// What the two budget-guidelines law (LDO) documents share: the plan-year column of the fiscal year, the
// summary count and the prioritised-programs list over the plan's action listing, and the fiscal-goals block
// (six amounts with their caption steps and the two alerts). The texts and conditions that differ between the
// initial and the updated document are parameters. The law step and the altering-laws list are those of the
// plan documents (planning/LeisPlanejamento.h).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "planning/GeradorPlanejamento.h"

namespace qvor::planning {

// The plan's four year columns of the action listing, for the fiscal years 2026 to 2029.
inline constexpr int kAnoFimPlano = kAnoInicioPlano + 3;
// The action-listing column that holds the fiscal year's amount ("ANO1_FINAL" for 2026); throws
// std::runtime_error for a year outside the plan.
std::string ColunaAnoPlano(int exercicio);

// The listing the programs are read from: the kind "I" with an empty date, or "A" with "dd.mm.yyyy".
struct TListagemPlano {
    std::string tipo;
    std::string data;
};

// The six fiscal goals as read (four decimals), and whether the goals query gave a row.
struct TMetasFiscaisLidas {
    bool linha = false;
    db::Decimal receitas, despesas, primario, nominal, flutuante, fundada;
};

class TGeradorLDOBase : public TGeradorPlanejamentoBase {
protected:
    using TGeradorPlanejamentoBase::TGeradorPlanejamentoBase;

    // " AND A.DB = :DB" (nothing on a database without partitions), and its parameter.
    std::string CondicaoDB(const char* alias) const;
    // " AND A.DB = B.DB", the partition match of a join (nothing on a database without partitions).
    std::string JuncaoDB(const char* alias, const char* outro) const;
    void DefineDB(db::Query& q) const;

    // The number of distinct programs of the LDO with a non-zero amount in the fiscal year.
    int ContaProgramas(const TListagemPlano& listagem, int exercicio);
    // The distinct programs of the same selection, ascending, as the "Programas Priorizados" steps;
    // `adiciona(codigo)` writes one.
    void ListaProgramas(const TListagemPlano& listagem, int exercicio,
                        const std::function<void(const std::string&)>& adiciona);

    // The goals query: the first CADCLI row of the partition with the goal sums of the fiscal year's goal
    // lines whose law meets `condicaoLei` (on LDO_META B joined to AUTORCAM L; a parameter :LEI is bound to
    // `chaveLei` when the condition names it) and the two debts.
    TMetasFiscaisLidas LeMetas(int exercicio, const std::string& condicaoLei, long long chaveLei);
    // The six goals through `escreve(elemento, texto)` in document order, each followed by its caption step,
    // then the two alerts.
    void EscreveMetas(const TMetasFiscaisLidas& m, const std::function<void(int, const std::string&)>& escreve);
};

}  // namespace qvor::planning
