#pragma once
// The current-account detail of the printed trial balance: for the chosen entity, period and type, the
// current accounts (creditors, bank accounts, agreements, contracts, revenue codes, extra-budget records
// and sources of funds) of the accounts chosen in BALANCETE_DETALHA, with their opening balance, credits,
// debits and final balance.
//
//   TCredorBalanceteMURAVE credor(dm, bal);
//   credor.FILTRAR_DETALHE = true;
//   if (credor.CARREGA_SQL_CREDOR("1", 3, kTipoIsolado, false, "", "") == TSituacaoCredor::Carregado)
//       credor.FiltraCredor("111110101", 1, "F");   // the current accounts of one printed line
//
// Entity, court code, group, account prefix and dates reach the statements as bound values or checked
// integers. cdsCredor carries the four values of each current account, looked up in memory on BALCO, UG,
// ISF and CORRENTE from the three value queries.
#include <functional>
#include <string>

#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::monthly::balancete {

class TDmBalanceteMURAVE;

enum class TSituacaoCredor {
    Carregado,     // the four datasets are open (empty queries when the detail is off)
    Interrompido,  // a message was shown (no final-closing entry); nothing loaded, datasets closed
    Recusado,      // the typed entity is not a number; a message was shown before any statement
};

// The period window of the detail: start and end dates and the entry-class condition.
struct TJanelaCredor {
    bool valida = false;     // false: the message below was shown
    double D1 = 0, D2 = 0;   // db::TDateTime
    std::string IE;          // as written into the statements (" AND IE<32 ")
    std::string mensagem;
};

class TCredorBalanceteMURAVE {
public:
    TCredorBalanceteMURAVE(datamodules::TDM& dm, TDmBalanceteMURAVE& balancete);
    TCredorBalanceteMURAVE(const TCredorBalanceteMURAVE&) = delete;
    TCredorBalanceteMURAVE& operator=(const TCredorBalanceteMURAVE&) = delete;

    // The printed trial balance shows the detail.
    bool FILTRAR_DETALHE = false;

    db::Query SqlCredor, SQLCredorSaldoInicial, SQLCREDORMOV, sqlCredorSaldo;
    // The current accounts to print with their four values (BALCO, UG, ISF, CORRENTE, SALDO_INICIAL,
    // SALDO_FINAL, CREDI, DEBIT), ordered by BALCO, UG, ISF and CORRENTE.
    db::MemTable cdsCredor{"cdsCredor"};

    TSituacaoCredor CARREGA_SQL_CREDOR(const std::string& ENTIDADE, int RzMesITEMINDEX, int COMBOTIPOITEMINDEX,
                                       bool PAINELGRUPOVISIBLE, const std::string& EDGRUPOTEXT,
                                       const std::string& EDFILTRACONTATEXT);

    // Narrows cdsCredor to one printed line; answers whether rows remain.
    bool FiltraCredor(const std::string& balco, int ug, const std::string& isf);

    // The period window (messages shown through the dialog presenter when no closing entry exists).
    TJanelaCredor JanelaPeriodo(int periodo, int ano, long long entidade);

    // The texts of the four statements of the last load (for the benchmark and tests).
    const std::string& TextoCredor() const { return textoCredor_; }

private:
    void Preenche();

    datamodules::TDM& dm_;
    TDmBalanceteMURAVE& bal_;
    std::string textoCredor_;
};

}  // namespace qvor::monthly::balancete
