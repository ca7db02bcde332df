// The account-detail choice on a test installation: the kinds by audit system, the moves across with
// their own commits, the filters as predicates each replacing the previous one, and a repeated choice.
#include <algorithm>

#include "FixtureImpressao.h"
#include "monthly/balancete/uDmBalanceteDetalha.h"
#include "shell/RotinasGerais.h"

using namespace qvor;
using namespace qvor::monthly::balancete;

namespace {

class DetalhaBalancete : public test::FixtureImpressao {
protected:
    void Plano() {
        // kinds 15 to 29 of MG and two of the general list
        const std::pair<const char*, int> contas[] = {{"631100000", 15}, {"632100000", 16}, {"633100000", 17},
                                                      {"634100000", 18}, {"635100000", 22}, {"636100000", 26},
                                                      {"637100000", 29}, {"638100000", 3},  {"639100000", 99}};
        test::FixtureBalancete fx(dm->Conexao);
        for (const auto& [balco, tag] : contas) {
            fx.Conta(balco, "A");
            const std::string t = std::to_string(tag);
            Exec(std::string("UPDATE CONPLA_TCE SET TITCO = 'CONTA ") + t + (tag == 22 ? " CAIXA" : "") +
                 "', ESPECIFIC = '(" + t + ")', TAG = " + t + " WHERE BALCO = '" + balco + "'");
        }
        Exec("DELETE FROM BALANCETE_DETALHA");
    }
    static std::vector<std::string> Contas(db::Dataset& d) {
        std::vector<std::string> r;
        for (d.First(); !d.Eof(); d.Next()) r.push_back(d.FieldByName("BALCO").AsString());
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(DetalhaBalancete, MgSeesOnlyItsKindsNotChosenAndMovesAccountsAcross) {
    Instala("MG", 2024);
    Plano();
    TDmBalanceteDetalha d(*dm);
    d.FormShow();
    EXPECT_EQ(d.Tipos(), "(15,16,17,18,22,23,26,29)");
    const std::vector<std::string> mg = {"631100000", "632100000", "633100000", "634100000",
                                         "635100000", "636100000", "637100000"};
    EXPECT_EQ(Contas(d.CDSNAODETALHA), mg);
    EXPECT_EQ(d.Especificacoes().size(), 7u);
    // ">" moves the current account right, "<" back; each statement is committed by itself
    ASSERT_TRUE(d.CDSNAODETALHA.Locate("BALCO", db::Value(std::string("633100000"))));
    d.Adiciona();
    EXPECT_EQ(Contas(d.cdsdetalha), (std::vector<std::string>{"633100000"}));
    EXPECT_EQ(Contas(d.CDSNAODETALHA).size(), 6u);
    {
        db::Query q(inst->Fiscal());   // another connection sees the committed choice
        q.SetSQL("SELECT COUNT(*) FROM BALANCETE_DETALHA");
        q.Open();
        EXPECT_EQ(q.FieldAt(0).AsInteger(), 1);
    }
    d.cdsdetalha.First();
    d.Remove();
    EXPECT_TRUE(Contas(d.cdsdetalha).empty());
    EXPECT_EQ(Contas(d.CDSNAODETALHA), mg);
}

TEST_F(DetalhaBalancete, FiltersReplaceEachOtherAndAllMovesOnlyWhatIsShown) {
    Instala("GO");
    Plano();
    TDmBalanceteDetalha d(*dm);
    d.FormShow();
    d.FiltraConta(d.CDSNAODETALHA, "638");
    EXPECT_EQ(Contas(d.CDSNAODETALHA), (std::vector<std::string>{"638100000"}));
    d.FiltraNome(d.CDSNAODETALHA, "CAIXA");   // replaces the account filter
    EXPECT_EQ(Contas(d.CDSNAODETALHA), (std::vector<std::string>{"635100000"}));
    // ">>" declined: nothing; accepted: only the filtered account, whichever row was current
    dialogos.Responde(ui::ResultadoModal::Nao).Responde(ui::ResultadoModal::Sim);
    EXPECT_FALSE(d.AdicionaTodas());
    EXPECT_TRUE(Contas(d.cdsdetalha).empty());
    EXPECT_TRUE(d.AdicionaTodas());
    EXPECT_EQ(dialogos.Ultimo().texto, "Adicionar todas as contas para detalhamento?");
    EXPECT_EQ(dialogos.Ultimo().titulo, "Atenção");
    EXPECT_EQ(Contas(d.cdsdetalha), (std::vector<std::string>{"635100000"}));
    // an empty detail-code choice shows every account of the list again
    d.FiltraEspecificacao(d.CDSNAODETALHA, "(99)");
    EXPECT_EQ(Contas(d.CDSNAODETALHA), (std::vector<std::string>{"639100000"}));
    d.FiltraEspecificacao(d.CDSNAODETALHA, "");
    EXPECT_EQ(Contas(d.CDSNAODETALHA).size(), 5u);   // every available account but the chosen one
    // "<<" removes every account shown
    dialogos.Responde(ui::ResultadoModal::Sim);
    EXPECT_TRUE(d.RemoveTodas());
    EXPECT_TRUE(Contas(d.cdsdetalha).empty());
}

TEST_F(DetalhaBalancete, ChoosingAnAccountAlreadyChosenRaisesAndKeepsTheEarlierStatements) {
    Instala("GO");
    Plano();
    TDmBalanceteDetalha d(*dm);
    d.FormShow();
    // another workstation chooses 639 while this list still shows it
    Exec("INSERT INTO BALANCETE_DETALHA (BALCO) VALUES ('639100000')");
    d.Ordena(d.CDSNAODETALHA, "BALCO");   // 639 is the last account shown
    dialogos.Responde(ui::ResultadoModal::Sim);
    EXPECT_THROW(d.AdicionaTodas(), std::exception);
    // the accounts before it in the list stay chosen
    const std::vector<std::string> escolhidas = Contas(d.cdsdetalha);
    EXPECT_TRUE(std::find(escolhidas.begin(), escolhidas.end(), "639100000") != escolhidas.end());
    EXPECT_EQ(escolhidas.size(), 6u);
}

TEST_F(DetalhaBalancete, RjFromTwentyTwentyTwoAlsoOffersThePensionFundInvestmentsAndReadsTheYearAsANumber) {
    // 114110101 (kind 7) is a pension-fund investment account of the financial plan
    const struct {
        const char* mexer;
        bool oferece;
    } casos[] = {{"2021", false}, {"2022", true}, {"2026", true}};
    Instala("RJ");
    for (const auto& c : casos) {
        Exec(std::string("UPDATE CADCLI SET MEXER = '") + c.mexer + "'");
        dm->QrCliente.Close();
        TDmBalanceteDetalha d(*dm);
        Exec("DELETE FROM BALANCETE_DETALHA");
        d.FormShow();
        const std::vector<std::string> contas = Contas(d.CDSNAODETALHA);
        EXPECT_EQ(std::find(contas.begin(), contas.end(), "114110101") != contas.end(), c.oferece) << c.mexer;
    }
    // a fiscal year that is not a number stops the screen instead of being read as year 20
    Exec("UPDATE CADCLI SET MEXER = '20X3'");
    dm->QrCliente.Close();
    TDmBalanceteDetalha d(*dm);
    EXPECT_THROW(d.FormShow(), shell::ErroConversao);
}

TEST_F(DetalhaBalancete, KindsOfTheClientsAuditSystem) {
    Instala("GO");
    const struct {
        const char* est;
        const char* tipos;
    } casos[] = {
        {"AM", "(2,3,6,13,22,23,25,99)"},      {"BA", "(2,3,6,22,23,25,99)"},       {"MT", "(2,3,4,55,16,43,80)"},
        {"RO", "(2,3,4,5,6,22,23,25,99)"},     {"MS", "(1,2,3,4,5,6,14,22,23,25,99)"}, {"MG", "(15,16,17,18,22,23,26,29)"},
        {"ba", "(1,2,3,4,22,23,25,99)"},       {"SP", "(1,2,3,4,22,23,25,99)"},
    };
    for (const auto& c : casos) {
        Exec(std::string("UPDATE CADCLI SET EST = '") + c.est + "'");
        dm->QrCliente.Close();
        TDmBalanceteDetalha d(*dm);
        d.FormShow();
        EXPECT_EQ(d.Tipos(), c.tipos) << c.est;
    }
}

// In MS from 2025 an account of another kind is offered when its alternative detail code names one of the
// kinds, shown with that code; one naming no kind of the list is not.
TEST_F(DetalhaBalancete, MsUnderEsfingeAlsoOffersAccountsByTheirAlternativeDetailCode) {
    Instala("MS", 2025);
    Plano();
    Exec("UPDATE CONPLA_TCE SET ESPECIFIC_P = 'TIPO (14)' WHERE BALCO = '636100000'");   // kind 26
    Exec("UPDATE CONPLA_TCE SET ESPECIFIC_P = '(29)' WHERE BALCO = '637100000'");        // kind 29
    TDmBalanceteDetalha d(*dm);
    d.FormShow();
    EXPECT_EQ(Contas(d.CDSNAODETALHA),
              (std::vector<std::string>{"111110201", "218810101", "621200000", "635100000", "636100000", "638100000",
                                        "639100000"}));
    ASSERT_TRUE(d.CDSNAODETALHA.Locate("BALCO", db::Value(std::string("636100000"))));
    EXPECT_EQ(d.CDSNAODETALHA.FieldByName("ESPECIFIC").AsString(), "TIPO (14)");
    d.Adiciona();   // chosen: no longer offered by either part
    d.FormShow();
    const std::vector<std::string> disponiveis = Contas(d.CDSNAODETALHA);
    EXPECT_EQ(std::count(disponiveis.begin(), disponiveis.end(), "636100000"), 0);
}

}  // namespace
