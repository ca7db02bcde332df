#pragma once
// Staging of current-account rows: the rows of a memory table inserted into one of the current-account
// staging tables (ZMV_CCR_<type>), all or nothing.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

namespace qvor::monthly {

inline constexpr int kQuantidadeTabelasContaCorrente = 37;

// The staging tables of the current-account types, in the order of the types (1 to 12, 14 to 38).
const std::array<const char*, kQuantidadeTabelasContaCorrente>& TabelasContaCorrente();
// Whether the name (exactly, in upper case) is one of them.
bool EhTabelaContaCorrente(std::string_view nome);
// The staging tables SalvarRegistros accepts: the current-account tables and the two bank-reconciliation
// tables (ZMV_CONCILIA, ZMV_CONCILIAMOV).
bool EhTabelaStaging(std::string_view nome);

// Inserts the first `Quantidade` rows of `Tabela` into `NomeTabela` as one array insert: each statement
// writes a block of rows (an EXECUTE BLOCK of one-row inserts, its values in the block's input list, as
// many rows as the engine's limits allow, up to 32), the columns being the table's fields in field order (every field must be a column of the target;
// null fields insert null; a null or negative key gets its value from the table's generator).
// `NomeTabela` must be one of the staging tables (EhTabelaStaging).
//
// Transaction: in `transacao` when given and active (the caller's unit of work, neither committed nor
// rolled back here; the rows of the call run under a savepoint), otherwise in a transaction of its own,
// committed here. A count of 0 or less does nothing and succeeds.
//
// On any failure none of the call's rows stays, the box "Erro ao tentar salvar o registro!!!" with the
// error is shown, `registraErro` (when given) receives a line beginning with "ERRO: ", and the answer
// is false. A server lost meanwhile (the connection gone, or not reached again) is no such failure: its
// error goes on to the caller, with nothing of the call kept and no box.
bool SalvarRegistros(db::Connection& Conexao, db::Dataset& Tabela, int Quantidade, const std::string& NomeTabela,
                     db::Transaction* transacao = nullptr,
                     const std::function<void(const std::string&)>& registraErro = {});

}  // namespace qvor::monthly
