// Rows for the trial balance in a test installation's fiscal-year database:
//
//   qvor::test::TestInstallation inst;
//   qvor::test::FixtureBalancete f(inst.Fiscal());
//   f.Cliente("SP").Entidade(1, "PREFEITURA", "10")
//    .ContaAnalitica("111110101")                  // with its six synthetic ancestors
//    .Lancamento(1, "111110101", "F", "100.00", "0", "2026-01-01", 1);
//
// Account codes have nine digits in seven levels (1, 2, 3, 4, 5, 7 and 9 leading digits); N1 to N7 of a
// chart row are the account's codes at each level, padded with zeros (the deeper levels of a synthetic
// account repeat its own code). Every row is written under the fixture's partition (DB, default 0).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace qvor::test {

class FixtureBalancete {
public:
    explicit FixtureBalancete(qvor::db::Connection& fiscal, int particao = 0);

    FixtureBalancete& Particao(int particao);
    // The client record (CADCLI) of the partition.
    FixtureBalancete& Cliente(const std::string& estado, const std::string& tipoBalanc = "", int empresa = 1,
                              int ano = 2026);
    // An entity (TABEMPRESA); `dataExt` as "YYYY-MM-DD".
    FixtureBalancete& Entidade(int empresa, const std::string& nome, const std::string& codMurave = "",
                               const std::optional<std::string>& dataExt = std::nullopt);
    // One chart row ("A" analytic, "S" synthetic); `isf` is IDENTIFICADOR_SUP_FINAN (empty: null).
    FixtureBalancete& Conta(const std::string& balco, const std::string& tipo, const std::string& isf = "",
                            const std::string& dc = "D");
    // An analytic account and every synthetic ancestor that the chart does not hold yet.
    FixtureBalancete& ContaAnalitica(const std::string& balco, const std::string& isf = "", const std::string& dc = "D");
    // One journal line (CONDIA_TCE); `isf` empty: null; amounts as decimal texts; `data` as "YYYY-MM-DD".
    FixtureBalancete& Lancamento(int ug, const std::string& balco, const std::string& isf, const std::string& debit,
                                 const std::string& credi, const std::string& data, int ie = 1);

    // A generated chart of `contas` analytic accounts (with their ancestors) and `linhas` journal lines over
    // `entidades` entities (1..n), both indicators, dates through the year, built by the server.
    FixtureBalancete& PlanoGerado(int contas);
    FixtureBalancete& DiarioGerado(long long linhas, int contas, int entidades, int ano = 2026);
    // A municipality's journal: `linhas` lines over the given nine-digit analytic accounts (line I on account
    // MOD(I, n)), entities 1 + MOD(I / 11, entidades), dated from `inicio` ("YYYY-MM-DD") over `dias` days, with
    // the current-account keys of every line varied over small domains: source, application code (110.0000),
    // bank domicile, supplier (FK_DESFOR 1..fornecedores), revenue code, commitment document (NDOC
    // 1..empenhos), contract ("C0001".. over contratos, on accounts starting with 81), budget classification,
    // counterpart nature and counterpart bodies. Every 50th line opens the year (IE 1 and 2), the others are
    // routine entries (IE 4).
    struct DiarioMunicipio {
        long long linhas = 0;
        std::vector<std::string> contas;
        int entidades = 1;
        std::string inicio = "2026-01-01";
        int dias = 31;
        int fornecedores = 1, empenhos = 1, contratos = 1;
    };
    FixtureBalancete& DiarioGerado(const DiarioMunicipio& d);
    // The code of the generated analytic account number i (0-based).
    static std::string ContaGerada(int i);

    // The account's codes at levels 1 to 7.
    static std::array<std::string, 7> Niveis(const std::string& balco);

    qvor::db::Connection& Conexao() { return con_; }

private:
    qvor::db::Connection& con_;
    int db_;
};

}  // namespace qvor::test
