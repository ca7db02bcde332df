#pragma once
// The monthly trial balance: CALCULA_BALANCETE recomputes, for one period and one entity set, the table
// CONPLA_TCE_MES from the accounting journal CONDIA_TCE and the court chart CONPLA_TCE, one row per
// account at every chart level, entity and financial-surplus indicator.
//
//   TDmBalanceteMURAVE bal(dm.Conexao, *dm.CADCLI);      // one object per computation
//   TPedidoBalancete p;  p.mes = 3;  p.tipo = 0;  p.entidade = "1";  p.verificaMesmoCodigo = true;
//   TResultadoBalancete r = bal.CALCULA_BALANCETE(p, progresso);
//   if (r.Calculado()) ... write the general-ledger balance from CONPLA_TCE_MES ...
//
// Questions and messages go through the dialog presenter in force; progress through IProgressoBalancete.
// The result says computed, stopped (a message was shown, nothing written) or refused. Database errors
// are raised to the caller (with the server's message) once the session log is back on; the delete of the
// period's old rows, the new rows and the period-15 parameter are written in one transaction, so a failure
// leaves the earlier rows in place.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/DateTime.h"
#include "platform/db/Decimal.h"

namespace qvor::datamodules {
class TCadCli;
}

namespace qvor::monthly::balancete {

// Periods (MES) and types (TIPO) of the trial balance.
inline constexpr int kMesAbertura = 0;
inline constexpr int kMesEncerramentoParcial = 13;
inline constexpr int kMesEncerramentoFinal = 14;
inline constexpr int kMesAcumulado = 15;
inline constexpr int kTipoIsolado = 0;
inline constexpr int kTipoConjunto = 1;
inline constexpr int kTipoConsolidado = 2;

// The system's names of the periods ("Saldo Abertura", "Janeiro" ... "Acumulado do Ano") and types.
std::string NomePeriodoBalancete(int mes);
std::string NomeTipoBalancete(int tipo);

// Account shape, from the account edit mask (taken from the mask once, not written as constants).
int NiveisConta();
int DigitosConta();
std::string MascaraConta();
std::string CompletaConta(const std::string& conta);

// Progress of a computation (the wait window on screen; a recorder in tests). Updated at step marks of
// about a hundredth of the work, never per row.
class IProgressoBalancete {
public:
    virtual ~IProgressoBalancete() = default;
    virtual void Texto(const std::string& texto) = 0;  // the wait window's detail text
    virtual void Maximo(int maximo) = 0;               // the progress bar's maximum
    virtual void Posicao(int posicao) = 0;             // the progress bar's position
};
// Progress that goes nowhere.
IProgressoBalancete& SemProgresso();

struct TPedidoBalancete {
    int mes = 0;               // 0 to 15
    int tipo = kTipoIsolado;   // 0 isolated, 1 joint, 2 consolidated
    std::string entidade;      // the entity code (a whole number) for type 0 and the period-15 parameter
    // Run the same-court-code check first (what the monthly package asks); otherwise the object's
    // CALCULA_MESMO_CODMURAVE and CODMURAVE are used as they stand.
    bool verificaMesmoCodigo = false;
};

enum class TSituacaoBalancete {
    Calculado,     // the period's rows were replaced
    Interrompido,  // a message stopped the computation; nothing was deleted or written
    Recusado,      // refused (bad entity code, the user declined, another computation running)
};

struct TResultadoBalancete {
    TSituacaoBalancete situacao = TSituacaoBalancete::Recusado;
    std::string mensagem;      // the message shown when stopped or refused
    int linhasGravadas = 0;    // rows written to CONPLA_TCE_MES
    bool Calculado() const { return situacao == TSituacaoBalancete::Calculado; }
};

// Columns the entity condition of EMPRESA_MESMO_COD_MURAVE may name (the rule checks' own).
enum class TColunaEntidade { A_UG, A_EMPRESA, DESDIS_EMPRESA };
std::string NomeColunaEntidade(TColunaEntidade coluna);

// The rendered condition of EMPRESA_MESMO_COD_MURAVE: " AND <col>=<entity>" or, for a client grouping by
// court code, " AND <col> IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.CODMURAVE='<code>')". Entity and
// court code are checked whole numbers before they are written into the text; nullopt when either is not.
struct TCondicaoEmpresa {
    std::optional<std::string> texto;
    std::string erro;  // why no text was rendered
};

// A row of the computed trial balance (what is inserted into CONPLA_TCE_MES).
struct TLinhaBalancete {
    int mes = 0;
    int ug = 0;
    std::string balco;
    std::string isf;
    db::Decimal saldoInicial, credi, debit, saldoFinal;
};

class TDmBalanceteMURAVE {
public:
    TDmBalanceteMURAVE(db::Connection& conexao, datamodules::TCadCli& cadcli);
    TDmBalanceteMURAVE(const TDmBalanceteMURAVE&) = delete;
    TDmBalanceteMURAVE& operator=(const TDmBalanceteMURAVE&) = delete;

    // Set by VERIFICA_MESMO_CODIGO_MURAVE: an isolated computation covers every entity of CODMURAVE.
    bool CALCULA_MESMO_CODMURAVE = false;
    std::string CODMURAVE;
    // Called with false before the computation and with true after it (on every way out), when set.
    std::function<void(bool)> _BloquearFunc;

    TResultadoBalancete CALCULA_BALANCETE(const TPedidoBalancete& pedido,
                                          IProgressoBalancete& progresso = SemProgresso());

    // Same-court-code check of an isolated computation (client in SP grouping by court code).
    // Raises std::invalid_argument for an entity code that is not a whole number.
    void VERIFICA_MESMO_CODIGO_MURAVE(const std::string& ENTIDADE, int COMBOTIPOITEMINDEX);
    TCondicaoEmpresa EMPRESA_MESMO_COD_MURAVE(TColunaEntidade coluna, const std::string& empresa);
    // The check before a consolidated computation: false when active entities lack the period's rows and
    // the user declines to go on.
    bool entidades_balancete_sem_calcular(int MES, db::TDateTime fim);
    // Writes one per-month parameter in the caller's transaction (none: a transaction of its own).
    void GRAVA_CONFIG_MES(int UG, int MES, const std::string& PARAMETRO, const std::string& VALOR,
                          db::Transaction* transacao = nullptr);

    // The rows of the last computation (kept for the caller; cleared at the start of each).
    const std::vector<TLinhaBalancete>& Linhas() const { return linhas_; }

    // The balance statement for a type and its entity condition (exposed for tests and the benchmark).
    std::string SQLBalancete(int tipo, const std::string& filtroEntidade, const std::string& condicaoAbertura,
                             const std::string& condicaoPeriodo);

private:
    struct TLeituraCliente {
        std::string estado, tipoBalanc, empresa, exercicio;
    };
    TLeituraCliente LeCliente();
    std::string CodMuraveDe(int empresa);
    void GarantirTabelaConfig();

    db::Connection& conexao_;
    datamodules::TCadCli& cadcli_;
    std::vector<TLinhaBalancete> linhas_;
};

// Parses a whole number (optional sign, digits, blanks around allowed); nullopt otherwise.
std::optional<long long> InteiroDe(std::string_view texto);

}  // namespace qvor::monthly::balancete
