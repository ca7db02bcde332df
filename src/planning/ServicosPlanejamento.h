// The document-preparation services of the planning data module that stand apart from it: the four-month
// reference period, the rules of a plan row being in force on a date and of its value on a date (written once
// here and used by every service that reads the plan), the checks that report into the planning screen's log,
// and the application-code group check of the planning documents (another check of that name, in the monthly
// documents, means another thing and lives elsewhere).
#pragma once

#include <functional>
#include <string>

#include "platform/db/DateTime.h"

namespace qvor::planning {

// The planning screen's log: a line of the error memo and the state image of a file-list row.
struct TLogPlanejamento {
    std::function<void(const std::string& linha)> adicionaLinha;
    std::function<void(int linha, int imagem)> imagemLinha;
};

// A period of the plan: its first and last day.
struct TPeriodoPlanejamento {
    db::TDateTime inicio = 0;
    db::TDateTime fim = 0;
    std::string TextoInicio() const;  // "dd.mm.yyyy"
    std::string TextoFim() const;
};

// The four-month reference: the months "04", "08" and "12" stand for 1 January, 1 May and 1 September to the
// last day of that month of the year. With an empty year or month (or another month) the period given stays.
TPeriodoPlanejamento PeriodoQuadrimestre(const std::string& ano, const std::string& mes, TPeriodoPlanejamento dado = {});

// The plan's tables whose rows are in force on a date: programs, actions and goals with their alteration tables.
enum class TabelaPlano { Programa, Acao, Meta };

// The condition (beginning with " AND ") that a plan row of alias `alias` is in force on the date bound as
// the parameters `<parametro>1` and `<parametro>2`: a row of the plan as approved ("NV"), or one included
// ("IN") by a law applying on or before the date, that no exclusion ("EX") of a law applying on or before the
// date has removed. Alteration rows and laws are matched in the row's partition.
std::string CondicaoEmVigor(TabelaPlano tabela, const std::string& alias, const std::string& parametro);
// The part of that condition that no exclusion of a law applying on or before the date bound as `parametro`
// has removed the row.
std::string CondicaoNaoExcluido(TabelaPlano tabela, const std::string& alias, const std::string& parametro);
// The condition that a plan row of alias `alias` was included ("IN") by a law applying within the dates
// bound as `inicio` and `fim`.
std::string CondicaoIncluidoEntre(const std::string& alias, const std::string& inicio, const std::string& fim);
// The value of a column of a plan row on the date bound as `parametro`: its own value plus the same column of
// its alterations ("AL") whose law applies on or before the date.
std::string ValorNaData(TabelaPlano tabela, const std::string& alias, const std::string& coluna, const std::string& parametro);

// The function code of a module: "1" to "28" and "99" are valid. An empty code or an invalid one adds its
// "ERRO: MÓDULO " line to the log and sets the row's image to 3. The code comes back unchanged.
std::string VALIDA_FUNCAO(const std::string& modulo, const std::string& funcao, int linha, const TLogPlanejamento& log);
// The second text, unchanged.
std::string VALIDA_ACAO(const std::string& primeiro, const std::string& segundo);

namespace codigo_aplicacao {
// 1 when the application-code group (as a whole number) is one of the court's planning groups; otherwise
// the row's image is set to `imagem`, the prefix followed by " GRUPO DO CODIGO DE APLICAÇÃO = " and the code
// is logged, and 0 comes back.
int VERIFICA_CODIGO_APLICACAO(const std::string& grupo, const std::string& prefixo, int imagem, int linha,
                              const TLogPlanejamento& log);
}  // namespace codigo_aplicacao

}  // namespace qvor::planning
