// TdmCadLegis: the legislation register LEGIS_MURAVE ("Acerto de Legislação") of the current partition, by
// year and number. A posted row is checked first (type, number, year, year of four characters, the two dates,
// description: the first failing check is told and the row stays in edit) and saved at once, all pending
// changes in one transaction; a deletion is saved at once too. A save the database refuses is rolled back,
// told as "Erro ao Gravar!!!" and the change stays pending. A new row belongs to the current partition.
// No widgets: messages go through `mensagem`.
#pragma once

#include <functional>
#include <string>

#include "DataModules/UInterceptadores.h"
#include "planning/UCadPlanejDados.h"
#include "platform/db/MemTable.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::planning {

class TdmCadLegis {
public:
    explicit TdmCadLegis(datamodules::TDM& dm);

    datamodules::TQueryPrograma cdslegis;
    // The two instrument types, in this order: "03 - LEI", "06 - DECRETO".
    db::MemTable CdSTipoLei;
    // Tells a refused check or a failed save (the form shows it in a plain message box).
    std::function<void(const std::string&)> mensagem;

    // Rebuilds the type list and reopens the register.
    void Abre();
    // The first refused check of the row in edit ("" when the row may be saved).
    static std::string Valida(db::Dataset& d);
    // Applies every pending change in one transaction; false (change kept pending) when refused, with the
    // database's text in `ultimoErro`.
    bool Salva();
    std::string ultimoErro;
    // Deletes the current row and saves at once.
    bool Exclui();
    // Posts a row being edited or inserted; false when a check refused it (the row stays in edit).
    bool PostaPendente();
    // The law of the current row (empty texts on an empty table).
    ChaveReenvio ChaveAtual();

private:
    datamodules::TDM& dm_;
};

}  // namespace qvor::planning
