#pragma once
// The view of a computed month of the trial balance (no widgets): the month's rows of CONPLA_TCE_MES with
// the chart's columns, the totals row and the legend of the entities, the calculated fields of a row, the
// client-side filter of the rows and the check for journal lines whose account is missing from the chart.
//
//   TDmBalanceteMURAVE bal(dm.Conexao, *dm.CADCLI);
//   TVisaoBalanceteMURAVE visao(dm, bal);
//   visao.INCONSISTENCIAS = [](const TPedidoInconsistencias& p) { ... start the rule-check run ... };
//   if (visao.VISUALIZAR("1", 3, kTipoIsolado, false, "", true, false) == TSituacaoVisao::Aberta) ...
//
// Entity, period, court code and group reach the statements as bound values or checked integers. Changes
// made to qryBalancete are written by BALCO, UG, MES and ISF; the chart's columns are never written.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::monthly::balancete {

class TDmBalanceteMURAVE;

// What the rule-check run is started with.
struct TPedidoInconsistencias {
    std::string ENTIDADE;
    bool panelEntidadeVisible = false;
    int RzMesITEMINDEX = 0;
    int COMBOTIPOITEMINDEX = 0;
    bool AnaliseOrigemExtra = false;
};

enum class TSituacaoVisao {
    Aberta,     // the month has rows; the rule-check run was started
    Vazia,      // no rows: "Clique em recalcular! ..." was shown, nothing started
    Cancelada,  // the user cancelled the choice between the opening and the loaded closing
};

// The calculated fields of a row of the view.
struct TCamposCalculados {
    std::string CC;  // "(" + the digits of ESPECIFIC + ")", empty without ESPECIFIC
    db::Decimal SALDO_INICIAL_D, SALDO_INICIAL_C, SALDO_FINAL_D, SALDO_FINAL_C;
    // Filled for analytic rows only (TIPO "A"), so that totals count each amount once.
    std::optional<db::Decimal> SALDO_INICIAL_D_SOMA, SALDO_INICIAL_C_SOMA, DEBITO_SOMA, CREDITO_SOMA,
        SALDO_FINAL_C_SOMA, SALDO_FINAL_D_SOMA;
};

// The client-side filter of the view: the condition as the system writes it (for display) and the same
// condition as a predicate over the loaded rows (what is applied).
struct TFiltroBalancete {
    std::string texto;
    std::function<bool(db::Dataset&)> predicado;
};

class TVisaoBalanceteMURAVE {
public:
    TVisaoBalanceteMURAVE(datamodules::TDM& dm, TDmBalanceteMURAVE& balancete);
    TVisaoBalanceteMURAVE(const TVisaoBalanceteMURAVE&) = delete;
    TVisaoBalanceteMURAVE& operator=(const TVisaoBalanceteMURAVE&) = delete;

    // The rows of the month shown, the totals row and the legend (open after VISUALIZAR).
    db::Query qryBalancete, cds_saldos, cdsLegenda;

    // Starts the rule-check run; nothing happens while it is not set.
    std::function<void(const TPedidoInconsistencias&)> INCONSISTENCIAS;

    // Opens the period RzMesITEMINDEX (0 to 15) of type COMBOTIPOITEMINDEX (0 to 2). ENTIDADE is a whole
    // number for type 0 (std::invalid_argument otherwise); EDGRUPOTEXT a group code (types 1 and 2).
    TSituacaoVisao VISUALIZAR(const std::string& ENTIDADE, int RzMesITEMINDEX, int COMBOTIPOITEMINDEX,
                              bool PAINELGRUPOVISIBLE, const std::string& EDGRUPOTEXT, bool panelEntidadeVisible,
                              bool AnaliseOrigemExtra);
    const std::string& UltimaUGVisualizada() const { return FUltimaUGVisualizada; }

    // The calculated fields of the current row of a dataset with the view's columns.
    static TCamposCalculados qryBalanceteCalcFields(db::Dataset& ds);

    // The filter of the view's rows. UG and GRUPOUG are whole numbers when given (std::invalid_argument
    // otherwise); conta and isf are lists separated by ";".
    TFiltroBalancete retorna_filtro(int TIPO, bool MOSTRAENTIDADES, const std::string& GRUPOUG, const std::string& UG,
                                    const std::string& conta, const std::string& natureza, const std::string& isf,
                                    const std::string& SinteticaAnalitica);

    // Journal lines whose account is missing from the chart, one line each in memo1 (cleared first).
    bool CONTAS_INEXISTENTES_COM_LANCAMENTO(const std::string& ENTIDADE, std::vector<std::string>& memo1,
                                            int COMBOTIPOITEMINDEX);

    // Writes the pending changes of qryBalancete (refused rows go to the database-error translation and
    // stay pending); answers the number of refused rows.
    int AplicaAlteracoes();

private:
    // The entities of a group, as FiltroGrupoEmpresa gives them (empty when the group has none).
    std::vector<int> EntidadesGrupo(const std::string& grupo, std::string& condicaoUG);

    datamodules::TDM& dm_;
    TDmBalanceteMURAVE& bal_;
    std::string FUltimaUGVisualizada;
};

}  // namespace qvor::monthly::balancete
