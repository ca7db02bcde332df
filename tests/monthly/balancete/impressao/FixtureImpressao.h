/*
 * Sets up a database for a test and wires the trial balance's production objects onto it, so a
 * test writes rows with SQL and reads back what those objects make of them. Instala must run
 * first: until then the pointers are null and the row helpers have no connection. It seeds the
 * rows through the installation's own connection, closes that, and then starts the data module and
 * the objects that borrow it. CriaImpressao adds the printing on top when a test wants it, and
 * TearDown dismantles it all in reverse.
 */
#pragma once
// A test installation with the main data module, the trial balance's objects and the printing, for the
// printed trial balance's tests: one client and its entities, a few chart accounts with their current-account
// kinds, and helpers for journal lines with their current-account columns.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/balancete/impressao/udmBalanceteImpressao.h"
#include "monthly/balancete/udmBalanceteCredor.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"
#include "monthly/balancete/udmBalanceteVisao.h"
#include "platform/db/Query.h"
#include "platform/report/SaidaRelatorio.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/relatorios/ContextoRelatorios.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"

namespace qvor::test {

class FixtureImpressao : public ::testing::Test {
protected:
    // The client's state and fiscal year; the rows every test shares are written before TDM starts.
    void Instala(const std::string& estado, int ano = 2026) {
        inst = std::make_unique<TestInstallation>(DefaultInstallationOptions());
        {
            // The inner block ends fx before CloseAll runs, so the seeding helper no longer holds
            // the installation's connection when that is closed.
            FixtureBalancete fx(inst->Fiscal());
            fx.Cliente(estado, "", 1, ano)
                .Entidade(1, "PREFEITURA")
                .Entidade(2, "CAMARA")
                .Entidade(3, "INSTITUTO")
                .ContaAnalitica("218810101", "P", "C")
                .ContaAnalitica("111110201", "F")
                .ContaAnalitica("621200000")
                .ContaAnalitica("114110101", "F")
                .ContaAnalitica("821140000", "", "C");
        }
        inst->CloseAll();
        DefineCaminhosTeste(*inst);
        // Installed before TDM is built, so a dialog raised during start-up already goes to the
        // scripted presenter.
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        // The order follows the borrowing: bal works on dm's connection and client dataset, while
        // visao and credor take both dm and bal by reference.
        bal = std::make_unique<monthly::balancete::TDmBalanceteMURAVE>(dm->Conexao, *dm->CADCLI);
        visao = std::make_unique<monthly::balancete::TVisaoBalanceteMURAVE>(*dm, *bal);
        credor = std::make_unique<monthly::balancete::TCredorBalanceteMURAVE>(*dm, *bal);
        // A raw pointer into dm kept in shared context; TearDown has to clear it before dm goes.
        shell::relatorios::ContextoAtual().conexao = &dm->Conexao;
        // With dm set, Exec now writes through its connection. TAG and ESPECIFIC give these
        // accounts their current-account kind, which the detail goes by.
        Exec("UPDATE CONPLA_TCE SET TITCO = 'FORNECEDORES A PAGAR', ESPECIFIC = '(3) CREDOR', TAG = 3 WHERE BALCO = '218810101'");
        Exec("UPDATE CONPLA_TCE SET TITCO = 'BANCOS CONTA MOVIMENTO', ESPECIFIC = '(2) DOMICILIO', TAG = 2 WHERE BALCO = '111110201'");
        Exec("UPDATE CONPLA_TCE SET TITCO = 'RECEITA REALIZADA', ESPECIFIC = '(4)', TAG = 4 WHERE BALCO = '621200000'");
        Exec("UPDATE CONPLA_TCE SET TITCO = 'APLICACOES RPPS', TAG = 7 WHERE BALCO = '114110101'");
        // The keys here and in the next two inserts match the constants Linha writes: type 01 with
        // 111, bank account 55, and revenue 1112 for the dotted 1.1.1.2.
        Exec("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, MURAVE_TIPO, MURAVE_NUMERO) VALUES (NULL, 0, 7, 'ACME LTDA', '01', '111')");
        Exec("INSERT INTO DESCON (PK_DESCON, DB, CONTA, NOME, BANCO, AGENCIA, CONTAC, NOME_COMPLETO) "
             "VALUES (NULL, 0, '55', 'BANCO', '001', '1234', '9999-9', 'MOVIMENTO')");
        Exec("INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE) VALUES (NULL, 0, '1.1.1.2', 'IPTU')");
        // Marks the accounts chosen for detail. 821140000 stays out, so lines on it serve the
        // closing checks and not the detail.
        for (const char* b : {"218810101", "111110201", "621200000", "114110101"})
            Exec(std::string("INSERT INTO BALANCETE_DETALHA (BALCO) VALUES ('") + b + "')");
    }
    // May also be called in the middle of a test that installs twice; the framework then runs it
    // again, which is harmless because resetting an empty pointer does nothing.
    void TearDown() override {
        report::DefineVisualizador(nullptr);
        shell::relatorios::ContextoAtual().conexao = nullptr;
        // Borrowers go before what they borrow: the printing first, then credor and visao, then
        // bal, and dm last.
        imp.reset();
        credor.reset();
        visao.reset();
        bal.reset();
        dm.reset();
        apresentador.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    // Uses dm's connection once dm exists and the installation's before that, so a statement lands
    // on the connection in use at the time.
    void Exec(const std::string& sql) {
        db::Query q(dm ? dm->Conexao : inst->Fiscal());
        q.SetSQL(sql);
        q.ExecSQL();
    }
    // One journal line with the creditor, bank or revenue columns of its kind.
    void Linha(int ug, const std::string& balco, const std::string& data, const std::string& debit,
               const std::string& credi, int ie = 4) {
        db::Query q(dm->Conexao);
        q.SetSQL("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, DEBIT, CREDI, IE, FORN_TIPO, FORN_IDENT, "
                 "CONTA, CODRE) VALUES (NULL, 0, :UG, :BALCO, :DATA, :D, :C, :IE, '01', '111', '55', '1112')");
        q.ParamByName("UG").SetInteger(ug);
        q.ParamByName("BALCO").SetString(balco);
        // Cuts by fixed position, so the date must be written as yyyy-mm-dd with leading zeros:
        // "2026-02-03" gives 2026, 2 and 3.
        const int a = std::stoi(data.substr(0, 4)), m = std::stoi(data.substr(5, 2)), d = std::stoi(data.substr(8, 2));
        q.ParamByName("DATA").SetDate(db::EncodeDate(a, m, d));
        // Amounts arrive as text and are parsed to decimals, so no binary rounding enters the
        // journal.
        q.ParamByName("D").SetDecimal(db::Decimal::Parse(debit));
        q.ParamByName("C").SetDecimal(db::Decimal::Parse(credi));
        q.ParamByName("IE").SetInteger(ie);
        q.ExecSQL();
    }
    // Kept apart from Instala because many tests never print; it needs the four objects Instala
    // builds.
    void CriaImpressao() {
        imp = std::make_unique<monthly::balancete::TImpressaoBalanceteMURAVE>(*dm, *bal, *visao, *credor);
    }
    // The stored trial balance of one period (CONPLA_TCE_MES).
    void Saldo(int mes, int ug, const std::string& balco, const std::string& isf, double inicial, double debit,
               double credi, double final) {
        db::Query q(dm->Conexao);
        // The columns list CREDI before DEBIT while the arguments come debit first; binding by
        // name keeps the two from being swapped.
        q.SetSQL("INSERT INTO CONPLA_TCE_MES (PK_CONPLA_TCE_MES, DB, MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, "
                 "SALDO_FINAL, ISF) VALUES (NULL, 0, :MES, :UG, :BALCO, :I, :C, :D, :F, :ISF)");
        q.ParamByName("MES").SetInteger(mes);
        q.ParamByName("UG").SetInteger(ug);
        q.ParamByName("BALCO").SetString(balco);
        q.ParamByName("I").SetFloat(inicial);
        q.ParamByName("C").SetFloat(credi);
        q.ParamByName("D").SetFloat(debit);
        q.ParamByName("F").SetFloat(final);
        q.ParamByName("ISF").SetString(isf);
        q.ExecSQL();
    }

    // Members are destroyed in reverse order of declaration, so inst outlives the objects working
    // on its database and dialogos outlives the presenter that refers to it.
    std::unique_ptr<TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<monthly::balancete::TDmBalanceteMURAVE> bal;
    std::unique_ptr<monthly::balancete::TVisaoBalanceteMURAVE> visao;
    std::unique_ptr<monthly::balancete::TCredorBalanceteMURAVE> credor;
    std::unique_ptr<monthly::balancete::TImpressaoBalanceteMURAVE> imp;
};

}  // namespace qvor::test
