/*
 * Replaces the month's rows of the trial balance by the rows given at construction and notes each
 * call. The delete and the inserts share one transaction, so a failed insert keeps the earlier
 * rows.
 */
#include "monthly/CalculoBalancete.h"

#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly {

TBalanceteFixo::TBalanceteFixo(db::Connection& conexao, int particao, std::vector<LinhaBalanceteFixo> linhas)
    : conexao_(conexao), particao_(particao), linhas_(std::move(linhas)) {}

void TBalanceteFixo::CALCULA_BALANCETE(int Mes, int Tipo, const std::string& ENTIDADE, bool pacoteMensal) {
    chamadas_.push_back({Mes, Tipo, ENTIDADE, pacoteMensal});
    const bool conjunto = Tipo == 1;
    // ENTIDADE is converted only for a single entity; for a joint package its text is recorded but
    // not read as a number.
    const int ug = conjunto ? 0 : shell::StrToInt(shell::Trim(ENTIDADE));
    db::Transaction tr(conexao_);
    db::TransactionGuard guarda(tr);
    db::Query q(conexao_, "qBalanceteFixo");
    q.SetTransaction(&tr);
    std::string apaga = "DELETE FROM CONPLA_TCE_MES WHERE MES = :MES";
    // The delete is narrowed by the same conditions that later pick the rows to insert, and each
    // parameter is bound only when its condition is in the text.
    if (!conjunto) apaga += " AND UG = :UG";
    if (particao_ >= 0) apaga += " AND DB = :DB";
    q.SetSQL(apaga);
    q.ParamByName("MES").SetInteger(Mes);
    if (!conjunto) q.ParamByName("UG").SetInteger(ug);
    if (particao_ >= 0) q.ParamByName("DB").SetInteger(particao_);
    q.ExecSQL();
    q.SetSQL(
        "INSERT INTO CONPLA_TCE_MES (PK_CONPLA_TCE_MES, DB, MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL, ISF) "
        "VALUES (-1, :DB, :MES, :UG, :BALCO, :SALDO_INICIAL, :CREDI, :DEBIT, :SALDO_FINAL, :ISF)");
    for (const LinhaBalanceteFixo& l : linhas_) {
        // For entity 2, rows of ug 1 are passed over; a joint package writes the rows of all
        // units.
        if (!conjunto && l.ug != ug) continue;
        if (particao_ >= 0)
            q.ParamByName("DB").SetInteger(particao_);
        else
            q.ParamByName("DB").SetInteger(0);
        // The statement is prepared once and run per row, so each turn must set all its parameters
        // again.
        q.ParamByName("MES").SetInteger(Mes);
        q.ParamByName("UG").SetInteger(l.ug);
        q.ParamByName("BALCO").SetString(l.balco);
        q.ParamByName("SALDO_INICIAL").SetFloat(l.saldoInicial);
        q.ParamByName("CREDI").SetFloat(l.credi);
        q.ParamByName("DEBIT").SetFloat(l.debit);
        q.ParamByName("SALDO_FINAL").SetFloat(l.saldoFinal);
        q.ParamByName("ISF").SetString(l.isf);
        q.ExecSQL();
    }
    guarda.Commit();
}

}  // namespace qvor::monthly
