#pragma once
// Annex 13A: the revenue and expense accounts that make up "Diversas Contas" of the financial balance. For a
// fixed list of account groups of the court's chart it sums the year's debits and credits of one entity (or
// of every entity of a court code) and splits the result into revenue and expense, group by group; groups
// 211 to 213 and classes 3 and 4 are then adjusted by the balances of their counterpart accounts. Nothing is
// written to the database.
//
//   TFRMBALANCOFINANCEIRO13A anexo(conexao, particao);
//   anexo.Calcula({"1", "12"}, 2025, /*porCodigoTribunal*/ false);
//   for (auto& l : anexo.CDSATIVO) receita += l.RECEITA;
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/MemTable.h"
#include "platform/report/Relatorio.h"

namespace qvor::monthly::anual {

// The years that change which accounts of group 114 count.
inline constexpr int kUltimoAnoLista114 = 2014;       // up to it: six sub-accounts left out by code
inline constexpr int kUltimoAnoIndicador114 = 2018;   // from the next year up to it: those marked 'F' left out

// The entity row the annex is computed for (TABEMPRESA.EMPRESA and CODMURAVE).
struct EntidadeAnexo13A {
    std::string EMPRESA;
    std::string CODMURAVE;
};

// One row of the annex (one account group).
struct LinhaAnexo13A {
    std::string CALCULADO = "N";  // "S" once adjusted
    std::string N1, N2, N3;
    db::Decimal CREDI, DEBIT, RECEITA, DESPESA;
    std::string TITCO1, TITCO2, TITCO3;
};

class TFRMBALANCOFINANCEIRO13A {
public:
    // `particao`: the current partition (-1: none).
    TFRMBALANCOFINANCEIRO13A(db::Connection& conexao, int particao);
    ~TFRMBALANCOFINANCEIRO13A();

    // Computes the rows for the entity (or, `porCodigoTribunal`, for every entity sharing its court code)
    // over the entries up to 31 December of `ano`. A database error goes to the caller.
    void Calcula(const EntidadeAnexo13A& entidade, int ano, bool porCodigoTribunal);

    // The rows, ordered by N3.
    std::vector<LinhaAnexo13A> CDSATIVO;
    // "C38", "D39", "D40": present only when some entry counts.
    std::map<std::string, db::Decimal> CdsSaldo3_4;
    // (expense group, account) -> balance.
    std::map<std::pair<std::string, std::string>, db::Decimal> CdsSaldoFinal;

    db::Decimal TotalReceita() const;
    db::Decimal TotalDespesa() const;

    // The statement of the account groups for a fiscal year (its group-114 condition).
    static std::string CondicaoContas(int ano);

    // The printed annex over the computed rows (a blank page without rows): the client's header, a group per
    // N2 and one per N3 (hidden for classes 3 and 4 and group 23) with their sums, the totals and the three
    // signature blocks (hidden). Nothing in the program prints it yet.
    struct Cabecalho {
        std::string nome, endereco, cnpj;
        struct Assinatura {
            std::string nome, cargo, cpf;
        };
        std::vector<Assinatura> assinaturas;  // up to three
    };
    report::Relatorio& Relatorio(const Cabecalho& cabecalho);

private:
    std::string D(const char* alias) const;

    db::Connection& c_;
    int particao_;
    int ano_ = 0;
    report::Relatorio relatorio_;
    db::MemTable tabela_{"CDSATIVO"};
    std::unique_ptr<report::FonteDataset> fonte_;
};

}  // namespace qvor::monthly::anual
