// TdmCadPlanej: the queries and statements of the re-send register "Acerto do Cadastro de Planejamento".
// It lists the marked records of one planning register (programs, actions, legislation, indicators), loads
// the pick lists, marks records for re-sending (REENVIO "S", with TIPOREENVIO on the first three registers)
// and clears marks. Every statement is restricted to the current partition, takes the picked codes as bound
// values and runs in a transaction of its own; a database error propagates to the caller with nothing
// written. Marking a whole register touches only the rows its list can show: the plan's programs and
// actions, the partition's laws, the plan's indicators. No widgets.
#pragma once

#include <string>

#include "DataModules/UInterceptadores.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::planning {

// The register types in the order of the type list.
enum class TipoCadastroReenvio : int { Programas = 0, Acoes = 1, Legislacao = 2, Indicadores = 3 };

// A record of a register: the program or action code, the law's number with its year and type, or the
// indicator's key.
struct ChaveReenvio {
    std::string codigo;
    std::string ano;
    std::string tipo;
};

class TdmCadPlanej {
public:
    explicit TdmCadPlanej(datamodules::TDM& dm);

    // The list of marked records of a register ("Inserir abaixo os Registros que deseja Reenviar").
    datamodules::TQueryPrograma cdsQuery;
    void AbreLista(TipoCadastroReenvio tipo);
    // The status pane's text for the open list.
    std::string TextoStatus() const;
    static std::string TextoStatus(int registros);

    // The pick lists: every program or action of the plan (marked or not), the plan's indicators not yet
    // marked, ordered; loaded once, searched in memory.
    void AbrePesquisaProgramas(db::Query& q) const;
    void AbrePesquisaAcoes(db::Query& q) const;
    void AbrePesquisaIndicadores(db::Query& q) const;

    // Marks one record with the re-send type letter ("I" or "A"; ignored for indicators).
    void Marca(TipoCadastroReenvio tipo, const std::string& letra, const ChaveReenvio& chave);
    // Marks every record of the register that its list can show.
    void MarcaTodos(TipoCadastroReenvio tipo, const std::string& letra);
    // Clears the mark of one record, or of every record of the table in the partition.
    void Remove(TipoCadastroReenvio tipo, const ChaveReenvio& chave);
    void RemoveTodos(TipoCadastroReenvio tipo);

    // The indicators' list date: "31.12." followed by the fiscal year.
    std::string DataIndicadores() const;

private:
    void Executa(const std::string& sql, const std::function<void(db::Query&)>& parametros);
    std::string P(const std::string& alias, const std::string& conj) const;

    datamodules::TDM& dm_;
};

}  // namespace qvor::planning
