#pragma once
// TdmContaConciliacao: the month's selection of bank accounts for the bank-reconciliation document. It lists
// the entity's candidate accounts of the month (with bank balance, book balance and whether they have pending
// items) and the month's selection (DESCON_CONCILIA, "SELECIONADO" or "ENVIADO"), checks an account before it
// is selected (previous month sent, no "114" ledger detail with a cash-book balance), removes selected rows
// and releases the lock of an account already sent so that it can be generated again.
//
// No widgets: messages go through the dialog presenter in force, the wait window through two callbacks.
// Every change runs in a transaction of its own; every value reaches SQL as a bound parameter.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/db/MemTable.h"

namespace qvor::datamodules {
class TDM;
}

namespace qvor::monthly {

namespace conciliacao {
struct ComandoSQL;
}

class TdmContaConciliacao {
public:
    explicit TdmContaConciliacao(datamodules::TDM& dm);
    TdmContaConciliacao(const TdmContaConciliacao&) = delete;
    TdmContaConciliacao& operator=(const TdmContaConciliacao&) = delete;

    std::string ENTIDADE;     // ledger entity code of the package
    std::string MES;          // reference month, "01" to "12"
    std::string DTFIM;        // "dd.mm.yyyy": last day of the month
    std::string DTINICIO;     // first day of the month
    std::string DTANTERIOR;   // last day of the previous month (January: DTINICIO)
    bool ckmovimento = true;  // only accounts with movement or pending items

    // What the screen shows after the reference dates are set.
    struct Referencia {
        std::optional<std::string> legenda;  // "Mês de Referência: JANEIRO", ...; none for another MES
        bool mostraContasTribunal = false;   // the court's agency and account panels (CADCLI.CONTATCE "S")
    };
    Referencia setDataReferencia();
    // Both lists built and loaded.
    void abre_cds();
    void AdicionarApenasContasSelecionadaGeracao();
    void AdicionarTodasContasGeracao();
    void RetirarApenasContaSelecionada();
    void RetirarTodasContas();
    // Releases the account's lock of the month; false (its message shown) when a later month was sent.
    bool DESBLOQUEIA_CONTA(const std::string& mes, int64_t PK_DESCON);
    void FilterCdsConta(const std::string& conta, const std::string& contac, const std::string& descricao);
    void FilterCdsSit(const std::string& descricao, const std::string& contac, const std::string& conta);

    // The candidates (DESCON columns, POSSUI_PENDENCIAS, SALDO_BANCO, SALDO_CONTABIL) and the selection
    // (DESCON columns, SITUACAO); ordered by PK_DESCON after a change.
    db::MemTable FDTempConta{"FDTempConta"};
    db::MemTable FDTempSit{"FDTempSit"};

    // The wait window ("Aguarde...") around the long operations (optional).
    std::function<void(const std::string&)> mostraAguarde;
    std::function<void()> fechaAguarde;

private:
    struct Cliente {
        int ano = 0;
        std::string tipoBalanc, contaTce;
        int empresa = 0;
    };
    Cliente LeCliente();
    void CarregaCandidatas();
    void CarregaSelecao();
    // The checks of one candidate (the previous-month test by the account's detail rows when `viaDetalhe`).
    bool PodeSelecionar(int64_t pk, const std::string& conta, bool viaDetalhe);
    void Insere(int64_t pk);
    void Ordena(db::MemTable& t);
    // The rows of the statement `c` (run as the query `consulta`) copied into `lista`, its filter and order
    // set again.
    void Preenche(db::MemTable& lista, const char* consulta, const conciliacao::ComandoSQL& c,
                  const std::function<bool(db::Dataset&)>& filtro);
    int Mes() const;

    datamodules::TDM& dm_;
    std::function<bool(db::Dataset&)> filtroConta_, filtroSit_;
};

}  // namespace qvor::monthly
