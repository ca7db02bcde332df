#pragma once
// The pension regime's (RPPS) account filters: SQL conditions on the court chart CONPLA_TCE that pick the
// investment accounts of the financial and permanent plans and the adjustments for losses on them, and
// the test whether one account belongs to a family.
//
//   IQVORPrevidenciaPtr prev = TQVORPrevidencia::New(cadcli);     // state and fiscal year of the client
//   sql += " AND " + prev->GetContasRPPSSemISF({TRPPSContas::TRCFinanceiro}, "B", true);
//   if (prev->ContaRPPSIsValid({TRPPSContas::TRCPerdas}, balco, -1, conexao, cadcli)) ...
//
// Every column of a condition is preceded by the table placeholder "/*TABELA*/", which the builders replace
// by a table name and a point or remove. Table names must be empty or SQL names (std::invalid_argument).
// The long-term accounts join the plan and loss conditions from fiscal year 2025 for MS and SP and from
// 2026 for every state; a fiscal year that is not a whole number fails with std::invalid_argument.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qvor::db {
class Connection;
class Dataset;
}
namespace qvor::datamodules {
class TCadCli;
}

namespace qvor::monthly::balancete {

enum class TRPPSContas : int {
    TRCFinanceiro = 0,  // investments of the financial plan
    TRCPermanente = 1,  // investments of the permanent plan
    TRCPerdas = 2,      // adjustments for losses on investments
    TRCTodosTipos = 3,  // all three families
};

// The account fragments.
extern const char* const kRPPSInvestimentosCurtoPrazo;
extern const char* const kRPPSInvestimentosLongoPrazo;
extern const char* const kRPPSPerdasCurtoPrazo;
extern const char* const kRPPSPerdasLongoPrazo;
inline constexpr const char* kPlaceholderTabela = "/*TABELA*/";

// The analytic accounts of some families, read at once: what ContaRPPSIsValid (level <= 0) answers account
// by account, for a loop over many accounts.
struct TContasRPPS {
    std::set<std::string> codigos;  // without trailing blanks
    bool Contem(const std::string& AContaContabil) const;
    // The BALCO of every row of an open dataset of SQLContasRPPS.
    static TContasRPPS De(db::Dataset& ds);
};

// The number of leading characters of an account code that make up a chart level (1 to 13; 21 otherwise).
int TamanhoNivel(int nivel);

class IQVORPrevidencia {
public:
    virtual ~IQVORPrevidencia() = default;
    virtual std::string GetContasRPPSPlano(bool APermanente, bool ALongoPrazo, bool AMostraSintetica) const = 0;
    virtual std::string GetContasRPPSPerdas(bool ALongoPrazo, bool AMostraSintetica) const = 0;
    // True when the analytic account (or, with ANivel above zero, an analytic account sharing its first
    // TamanhoNivel(ANivel) characters) belongs to one of the families. The query runs on `conexao` with
    // the partition condition of `cadcli`; its errors reach the caller.
    virtual bool ContaRPPSIsValid(const std::vector<TRPPSContas>& ATipoConta, const std::string& AContaContabil,
                                  int16_t ANivel, db::Connection& conexao, datamodules::TCadCli& cadcli) const = 0;
    // The statement of the analytic accounts of the families (column BALCO, the partition condition of
    // `cadcli`); empty without a family.
    virtual std::string SQLContasRPPS(const std::vector<TRPPSContas>& ATipoConta, datamodules::TCadCli& cadcli) const = 0;
    virtual std::string GetContasRPPS(TRPPSContas ATipoConta, const std::string& ANomeTabela, bool ALongoPrazo,
                                      bool AMostraSintetica) const = 0;
    // By account code alone; an empty family list or table name fails with std::invalid_argument.
    virtual std::string GetContasRPPSSemISF(const std::vector<TRPPSContas>& ATipoConta, const std::string& ANomeTabela,
                                            bool ALongoPrazo) const = 0;
};
using IQVORPrevidenciaPtr = std::shared_ptr<const IQVORPrevidencia>;

class TQVORPrevidencia : public IQVORPrevidencia {
public:
    // The filters for the client's fiscal year and state (read from the record now; nothing is kept of it).
    static IQVORPrevidenciaPtr New(datamodules::TCadCli& ACadCli);
    TQVORPrevidencia(std::string exercicio, std::string estado);

    std::string GetContasRPPSPlano(bool APermanente, bool ALongoPrazo, bool AMostraSintetica) const override;
    std::string GetContasRPPSPerdas(bool ALongoPrazo, bool AMostraSintetica) const override;
    bool ContaRPPSIsValid(const std::vector<TRPPSContas>& ATipoConta, const std::string& AContaContabil, int16_t ANivel,
                          db::Connection& conexao, datamodules::TCadCli& cadcli) const override;
    std::string SQLContasRPPS(const std::vector<TRPPSContas>& ATipoConta, datamodules::TCadCli& cadcli) const override;
    std::string GetContasRPPS(TRPPSContas ATipoConta, const std::string& ANomeTabela, bool ALongoPrazo,
                              bool AMostraSintetica) const override;
    std::string GetContasRPPSSemISF(const std::vector<TRPPSContas>& ATipoConta, const std::string& ANomeTabela,
                                    bool ALongoPrazo) const override;

private:
    bool ConsideraLongoPrazo() const;
    // The families' condition on CONPLA_TCE (blank without a family).
    std::string CondicaoFamilias(const std::vector<TRPPSContas>& ATipoConta) const;
    std::string exercicio_, estado_;
};

}  // namespace qvor::monthly::balancete
