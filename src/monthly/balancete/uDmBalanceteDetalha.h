#pragma once
// The choice of the accounts whose current accounts the printed trial balance details (BALANCETE_DETALHA),
// without widgets: the accounts that can be detailed (CDSNAODETALHA), the chosen ones (cdsdetalha), the
// detail-code ("especificação") lists, the filters over the loaded rows and the moves across.
//
//   TDmBalanceteDetalha d(dm);
//   d.FormShow();                                  // kinds by audit system, both lists open
//   d.FiltraNome(d.CDSNAODETALHA, "CAIXA");        // each filter replaces the grid's previous one
//   d.Adiciona();                                  // ">": the current available account, committed by itself
//
// Every insert and delete runs in a transaction of its own; a failing one raises the database error and the
// statements already run stay. Typed filter texts never reach SQL: they are predicates over the rows.
#include <string>
#include <vector>

#include "platform/db/Query.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::monthly::balancete {

class TDmBalanceteDetalha {
public:
    explicit TDmBalanceteDetalha(datamodules::TDM& dm);
    TDmBalanceteDetalha(const TDmBalanceteDetalha&) = delete;
    TDmBalanceteDetalha& operator=(const TDmBalanceteDetalha&) = delete;

    db::Query CDSNAODETALHA;   // available: balco, TITCO (upper case), ESPECIFIC
    db::Query cdsdetalha;      // chosen: the same fields

    // The kinds of current account of the client's audit system, as "(1,2,3)".
    std::string Tipos() const { return tipos_; }
    // The detail codes of those kinds (both lists), in the order the server returns them.
    const std::vector<std::string>& Especificacoes() const { return especificacoes_; }

    void FormShow();
    // Reopens both lists (their filters stay).
    void Atualiza();

    // Filters of a list: each replaces the list's previous filter. An empty detail-code choice shows every row.
    void FiltraConta(db::Dataset& lista, const std::string& texto);
    void FiltraNome(db::Dataset& lista, const std::string& texto);
    void FiltraEspecificacao(db::Dataset& lista, const std::string& especificacao);
    // Sorts a list by one of its fields and moves to the first row.
    void Ordena(db::Dataset& lista, const std::string& campo);

    // ">" and "<": the current row of the list. ">>" and "<<": every row shown, after the question
    // (answered through the dialog presenter); false when the user declined.
    void Adiciona();
    void Remove();
    bool AdicionaTodas();
    bool RemoveTodas();

private:
    void Executa(const std::string& sql, const std::string& balco);
    // After the question `pergunta` is answered yes, `sql` for every account of `lista`; the lists are
    // reloaded even when one fails. False when the answer is no.
    bool ExecutaTodas(const char* pergunta, db::Dataset& lista, const std::string& sql);

    datamodules::TDM& dm_;
    std::string tipos_;
    std::vector<std::string> especificacoes_;
};

}  // namespace qvor::monthly::balancete
