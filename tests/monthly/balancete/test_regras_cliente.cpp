// What depends on the client's state and fiscal year: the audit-system predicates, the resource-link detail
// code and the pension regime's account filters, on a test installation where the database is needed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataModules/UCadCli.h"
#include "monthly/balancete/Previdencia.h"
#include "monthly/balancete/uIPCASP.h"
#include "monthly/balancete/udmBalanceteVinculo.h"
#include "platform/db/Query.h"
#include "platform/os/ErroConversao.h"
#include "support/TestInstallation.h"
#include "support/balancete/FixtureBalancete.h"

using namespace qvor;
using namespace qvor::monthly::balancete;

namespace {

using Predicado = std::function<bool(const TRegistroCliente&)>;

// Each state code is paired with the one predicate that must hold for it. The table is built on
// the first call and shared by both loops of the test below. EhESFINGE_MS is left out because it
// needs a connection and can hold together with EhSICOM_MS.
const std::vector<std::pair<std::string, Predicado>>& PredicadosEstado() {
    static const std::vector<std::pair<std::string, Predicado>> p = {
        {"SP", EhMURAVE_SP}, {"PA", EhECONTAS_PA}, {"TO", EhSICAP_TO}, {"PE", EhSAGRES_PE}, {"PI", EhSAGRES_PI},
        {"RR", EhSAGRES_RR}, {"PB", EhSAGRES_PB}, {"SE", EhSAGRES_SE}, {"MS", EhSICOM_MS}, {"GO", EhSAEPC_GO},
        {"MG", EhSICOM_MG}, {"MT", EhAPLIC_MT}, {"RJ", EhSIGFIS_RJ}, {"RS", EhSIAPC_RS}, {"RO", EhSIGAP_RO},
        {"BA", EhSIGA_BA}, {"AM", EhECONTAS_AM}};
    return p;
}

// Letter case is not treated alike: "sp", "ms" and "rj" match in lower case, while "mg" and "ba"
// do not. SP also has a first year: 2005 gives false and 2006 true, and a year that is no number
// gives false without throwing.
TEST(PredicadosEstado, CaseRulesAndExclusivity) {
    struct Caso {
        const char *est, *mexer;
        const char* verdadeiro;  // the state whose predicate holds ("" none)
    } casos[] = {
        {"sp", "2024", "SP"}, {"SP", "2005", ""}, {"SP", "2006", "SP"}, {"mg", "2024", ""}, {"MG", "2024", "MG"},
        {"ms", "2024", "MS"}, {"ba", "2024", ""},  {"BA", "2024", "BA"}, {"rj", "2024", "RJ"}, {"am", "2024", "AM"},
        {"XX", "2024", ""},   {"", "", ""},        {"SP", "ano", ""},
    };
    for (const Caso& c : casos) {
        const TRegistroCliente cli{c.est, c.mexer};
        // All 17 predicates run on each case, so a row whose expected state is "" demands false
        // from every one of them. The comparison is by text, because uf is a std::string.
        for (const auto& [uf, p] : PredicadosEstado())
            EXPECT_EQ(p(cli), uf == c.verdadeiro) << c.est << " " << c.mexer << " " << uf;
    }
    // every state: its own predicate only
    for (const auto& [uf, _] : PredicadosEstado()) {
        const TRegistroCliente cli{uf, "2024"};
        // Counting the hits catches a predicate that also answers for another state. The size
        // check pins the table at 17 entries, so adding a state means changing that number too.
        int verdadeiros = 0;
        for (const auto& [outra, p] : PredicadosEstado()) verdadeiros += p(cli) ? 1 : 0;
        EXPECT_EQ(verdadeiros, 1) << uf;
        EXPECT_TRUE(PredicadosEstado().size() == 17u);
    }
}

class RegrasCliente : public ::testing::Test {
protected:
    // The fixture writes through the installation's fiscal connection, so the installation must
    // exist first; TearDown releases the two in the opposite order.
    void SetUp() override {
        inst = std::make_unique<test::TestInstallation>();
        fx = std::make_unique<test::FixtureBalancete>(inst->Fiscal());
    }
    void TearDown() override {
        fx.reset();
        inst.reset();
    }
    // The text is run as it stands, with no parameters, so callers must pass complete SQL with
    // their own quotes.
    void Exec(const std::string& sql) {
        db::Query q(inst->Fiscal());
        q.SetSQL(sql);
        q.ExecSQL();
    }
    // A client record read afresh (the record keeps what it read).
    datamodules::TCadCli& Cliente(const std::string& est, const std::string& ano) {
        // There is no WHERE, so the rows of all partitions change, and nothing changes when no
        // client row exists. A test therefore calls fx->Cliente before this helper. The values are
        // joined into the text and must not contain a quote.
        Exec("UPDATE CADCLI SET EST = '" + est + "', MEXER = '" + ano + "'");
        // Replacing the pointer destroys the previous record, so a reference returned by an
        // earlier call must not be used after the next one.
        cadcli = std::make_unique<datamodules::TCadCli>(inst->Fiscal(), 0);
        return *cadcli;
    }
    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<test::FixtureBalancete> fx;
    std::unique_ptr<datamodules::TCadCli> cadcli;
};

// Two things can switch the rule on for MS: a fiscal year of 2025 or later, or the column
// ESFINGE_MS holding "S". The test takes the year alone first, while the column does not exist,
// and then the column in 2024, where the year does not decide.
TEST_F(RegrasCliente, EsfingeMS) {
    fx->Cliente("MS", "", 1, 2024);
    db::Connection& con = inst->Fiscal();
    EXPECT_FALSE(EhESFINGE_MS(con, Cliente("MS", "2024")));  // no column ESFINGE_MS
    EXPECT_TRUE(EhESFINGE_MS(con, Cliente("MS", "2025")));
    EXPECT_FALSE(EhESFINGE_MS(con, Cliente("SP", "2025")));
    Exec("ALTER TABLE CADCLI ADD ESFINGE_MS VARCHAR(1)");
    Exec("UPDATE CADCLI SET ESFINGE_MS = 'S'");
    EXPECT_TRUE(EhESFINGE_MS(con, Cliente("MS", "2024")));
    // The state must be in upper case here, unlike EhSICOM_MS, which accepts "ms" as well.
    EXPECT_FALSE(EhESFINGE_MS(con, Cliente("ms", "2024")));
    EXPECT_TRUE(EhSICOM_MS(TRegistroCliente{"MS", "2024"}));  // both can hold
    // The entries are SQL literals with their own quotes, which lets NULL go in unquoted.
    for (const char* valor : {"'N'", "NULL", "'s'", "' '"}) {  // only "S" switches it on
        Exec(std::string("UPDATE CADCLI SET ESFINGE_MS = ") + valor);
        EXPECT_FALSE(EhESFINGE_MS(con, Cliente("MS", "2024"))) << valor;
    }
    // The loop has left a blank in the column, so this shows that the year is enough whatever the
    // column says.
    EXPECT_TRUE(EhESFINGE_MS(con, Cliente("MS", "2026")));
    // another partition's client does not count
    fx->Particao(1).Cliente("MS", "", 1, 2024);
    // Both client rows now carry MS and 2024, since the helper updates every partition, and only
    // the flag differs: "S" in partition 1, a blank in partition 0. A read that ignored the
    // partition could answer true.
    Exec("UPDATE CADCLI SET ESFINGE_MS = 'S' WHERE DB = 1");
    EXPECT_FALSE(EhESFINGE_MS(con, Cliente("MS", "2024")));
}

TEST_F(RegrasCliente, DetalheVinculo) {
    db::Connection& con = inst->Fiscal();
    // The connection is never opened, so each result in the table must come from the arguments
    // alone. With remap, group 260 turns "7001" into "701" and group 110 turns it into "001", but
    // in 2027 the code comes back unchanged.
    db::Connection fechada;  // a rule that reads the database fails on it
    struct Caso {
        const char *est, *ano, *grupo, *codigo;
        bool remap;
        const char* esperado;
    } casos[] = {
        {"SP", "2025", "100", "0001", false, "0001"}, {"SP", "2025", "260", "7001", true, "701"},
        {"SP", "2025", "260", "7002", true, "702"},   {"SP", "2025", "110", "7001", true, "001"},
        {"SP", "2025", "110", "01", true, "01"},      {"SP", "2020", "100", "01", false, ""},
        {"RJ", "2025", "100", "0001", false, ""},     {"sp", "2025", "100", "0001", false, ""},
        {"SP", "2027", "100", "1", false, "1"},       {"SP", "2027", "260", "7001", true, "7001"},
        {"SP", "2025", "", "01", false, ""},          {"SP", "2025", "100", "  ", false, ""},
        {"SP", "2025", "110", "001", true, "001"},    {"SP", "2025", "\x01\t", "01", false, ""},
    };
    // A result of "" means that no detail applies: another state, "sp" in lower case, the year
    // 2020, or a blank group or code. A group made only of control characters counts as blank.
    for (const Caso& c : casos)
        EXPECT_EQ(RETORNA_DETALHE_VINCULO(fechada, TRegistroCliente{c.est, c.ano}, 0, c.grupo, c.codigo, c.remap),
                  c.esperado)
            << c.est << c.ano << " " << c.grupo << "/" << c.codigo;
    // a fiscal year that is no whole number is a conversion error, also where the code would come back unchanged
    for (const char* ano : {"20x5", "", "2025.0"})
        EXPECT_THROW(RETORNA_DETALHE_VINCULO(fechada, TRegistroCliente{"SP", ano}, 0, "100", "0001", false),
                     qvor::os::ErroConversao)
            << ano;
    // a short code is asked of the database procedure, its values bound
    EXPECT_EQ(RETORNA_DETALHE_VINCULO(con, TRegistroCliente{"SP", "2025"}, 0, "100", "01", false), "001");
    // The quote comes back as part of the result, padded to three characters like any other code,
    // which shows that it travelled as a value and not as SQL text.
    EXPECT_EQ(RETORNA_DETALHE_VINCULO(con, TRegistroCliente{"SP", "2025"}, -1, "100", "1'", false), "01'");
    // the procedure's other callers pass no partition
    {
        // The procedure is called with two arguments, so its partition parameter has to stay
        // optional. The one-digit code '7' comes back padded to "007".
        db::Query q(con);
        q.SetSQL("select detalha_murave from murave_vinculo_detalhe('100', '7')");
        q.Open();
        EXPECT_EQ(q.FieldAt(0).AsString(), "007");
    }
    // With the procedure gone, the call that gave "001" above must fail. This proves that the
    // padding comes from the database and that no local fallback hides a missing procedure.
    Exec("DROP PROCEDURE MURAVE_VINCULO_DETALHE");
    EXPECT_ANY_THROW(RETORNA_DETALHE_VINCULO(con, TRegistroCliente{"SP", "2025"}, 0, "100", "01", false));
}

// The texts are compared character by character, double blanks and brackets included, so even a
// harmless change of spacing in a builder shows up here.
TEST(FiltrosPrevidencia, BuildersGiveTheTexts) {
    const TQVORPrevidencia p2026("2026", "RJ");
    EXPECT_EQ(p2026.GetContasRPPSSemISF({TRPPSContas::TRCPerdas}, "A", true),
              " ( (A.BALCO LIKE '1149%')  OR  (A.BALCO LIKE '1213199%') OR (A.BALCO LIKE '1229%') ) ");
    // This builder looks only at the flag: 2020 and 2026 give the same text. GetContasRPPS also
    // weighs the year and the state, as the cases further down show.
    EXPECT_EQ(TQVORPrevidencia("2020", "RJ").GetContasRPPSSemISF({TRPPSContas::TRCPerdas}, "A", true),
              p2026.GetContasRPPSSemISF({TRPPSContas::TRCPerdas}, "A", true));
    // The financial and permanent families share the prefix 114, so asking for both gives one
    // condition and not two.
    EXPECT_EQ(p2026.GetContasRPPSSemISF({TRPPSContas::TRCFinanceiro, TRPPSContas::TRCPermanente}, "A", false),
              " ( (A.BALCO LIKE '114%') ) ");
    EXPECT_EQ(p2026.GetContasRPPSSemISF({TRPPSContas::TRCTodosTipos, TRPPSContas::TRCPerdas}, "B", false),
              " ( (B.BALCO LIKE '114%')  OR  (B.BALCO LIKE '1149%') ) ");

    // The text has three parts: the account prefixes, the marks allowed for the family, and an
    // exclusion of the loss accounts. Account 114910000 matches '114%' but is dropped by '1149%',
    // so losses are not counted among the plans.
    const std::string fin = p2026.GetContasRPPS(TRPPSContas::TRCFinanceiro, "CONPLA_TCE", true, false);
    EXPECT_EQ(fin,
              "((  (CONPLA_TCE.BALCO LIKE '114%')  OR  (CONPLA_TCE.BALCO LIKE '1213%') OR (CONPLA_TCE.BALCO LIKE "
              "'1223%')  )  AND ((CONPLA_TCE.IDENTIFICADOR_SUP_FINAN IN ('X','F')) )  )  AND NOT ( "
              "(CONPLA_TCE.BALCO LIKE '1149%')  OR  (CONPLA_TCE.BALCO LIKE '1213199%') OR (CONPLA_TCE.BALCO LIKE "
              "'1229%') ) ");
    EXPECT_EQ(fin.find("/*TABELA*/"), std::string::npos);
    // A blank table name leaves the columns unqualified. The last argument adds TIPO = 'S' as an
    // alternative to the mark, which lets synthetic accounts through, and the loss family has no
    // exclusion part.
    EXPECT_EQ(p2026.GetContasRPPS(TRPPSContas::TRCPerdas, "  ", false, true),
              "((  (BALCO LIKE '1149%')  )  AND ((IDENTIFICADOR_SUP_FINAN IN ('X','P')  OR (TIPO = 'S') ))  ) ");
    // Passed as the table name, the marker is put before each column without a dot, so that it can
    // be replaced later. It is also a valid SQL comment, so the text runs even when nothing
    // replaces it.
    const std::string marcado = p2026.GetContasRPPS(TRPPSContas::TRCPermanente, "/*TABELA*/", true, true);
    EXPECT_EQ(marcado, p2026.GetContasRPPSPlano(true, true, true));
    EXPECT_NE(marcado.find("/*TABELA*/IDENTIFICADOR_SUP_FINAN IN ('X','P')"), std::string::npos);
    EXPECT_NE(marcado.find(" OR (/*TABELA*/TIPO = 'S') "), std::string::npos);

    // the long-term accounts by year and state
    struct Caso {
        // 2025 is the only one of these years in which the state matters: SP and MS have the
        // long-term accounts, RJ and lower-case "sp" do not. In 2024 SP is still without them, and
        // in 2026 RJ has them.
        const char *ano, *uf;
        bool longo;
    } casos[] = {{"2024", "SP", false}, {"2025", "SP", true}, {"2025", "MS", true}, {"2025", "RJ", false},
                 {"2025", "sp", false}, {"2026", "RJ", true}};
    for (const Caso& c : casos) {
        const TQVORPrevidencia p(c.ano, c.uf);
        const std::string f = p.GetContasRPPS(TRPPSContas::TRCFinanceiro, "", true, false);
        // The search includes the opening quote and the percent sign, so '1213199%' from the loss
        // accounts cannot be taken for '1213%'.
        EXPECT_EQ(f.find("'1213%'") != std::string::npos, c.longo) << c.ano << c.uf;
        EXPECT_EQ(f.find("'1229%'") != std::string::npos, c.longo) << c.ano << c.uf;
        EXPECT_NE(f.find("'1149%'"), std::string::npos);
        EXPECT_EQ(p.GetContasRPPSPerdas(true, false).find("'1229%'") != std::string::npos, c.longo);
        // without the long-term flag never
        EXPECT_EQ(p.GetContasRPPS(TRPPSContas::TRCFinanceiro, "", false, false).find("'1213%'"), std::string::npos);
    }
    const std::string todos = p2026.GetContasRPPS(TRPPSContas::TRCTodosTipos, "T", true, false);
    EXPECT_EQ(todos, " (" + p2026.GetContasRPPS(TRPPSContas::TRCFinanceiro, "T", true, false) + " OR " +
                         p2026.GetContasRPPS(TRPPSContas::TRCPermanente, "T", true, false) + " OR " +
                         p2026.GetContasRPPS(TRPPSContas::TRCPerdas, "T", true, false) + " )");

    // bad input
    EXPECT_THROW(TQVORPrevidencia("20x6", "SP").GetContasRPPS(TRPPSContas::TRCFinanceiro, "", true, false),
                 std::invalid_argument);
    // The year is converted only when the long-term flag is set, so a malformed year passes
    // unnoticed without it.
    EXPECT_NO_THROW(TQVORPrevidencia("20x6", "SP").GetContasRPPS(TRPPSContas::TRCFinanceiro, "", false, false));
    EXPECT_THROW(p2026.GetContasRPPS(TRPPSContas::TRCPerdas, "A; DROP", true, false), std::invalid_argument);
    EXPECT_THROW(p2026.GetContasRPPS(TRPPSContas::TRCPerdas, "1A", true, false), std::invalid_argument);
    // This builder is stricter than GetContasRPPS: it needs at least one family and a plain alias,
    // whereas the other accepts an empty table name.
    EXPECT_THROW(p2026.GetContasRPPSSemISF({}, "A", true), std::invalid_argument);
    EXPECT_THROW(p2026.GetContasRPPSSemISF({TRPPSContas::TRCPerdas}, "", true), std::invalid_argument);
    EXPECT_THROW(p2026.GetContasRPPSSemISF({TRPPSContas::TRCPerdas}, "A.B", true), std::invalid_argument);

    // The index is the account level and the value the number of leading characters it covers.
    // Level 5 takes 5, level 6 takes 7, and each further level adds 2 up to 21 at level 13. Zero,
    // negative and higher levels give the full 21.
    const int tamanhos[] = {21, 1, 2, 3, 4, 5, 7, 9, 11, 13, 15, 17, 19, 21, 21};
    for (int n = 0; n <= 14; ++n) EXPECT_EQ(TamanhoNivel(n), tamanhos[n]) << n;
    EXPECT_EQ(TamanhoNivel(-1), 21);
}

TEST_F(RegrasCliente, FiltrosPrevidenciaNoBanco) {
    // RJ in 2026 has the long-term accounts, which the cases on 121310000 and 122910000 depend on.
    fx->Cliente("RJ", "", 1, 2026);
    fx->Conta("114910000", "A", "P").Conta("114910001", "A", "F").Conta("114900000", "S", "P");
    fx->Conta("114100000", "A", "F").Conta("121310000", "A", "X").Conta("122910000", "A", "P");
    // Account 114910002 exists only in partition 1. The fixture is then set back to partition 0,
    // so that later rows would not land in the wrong one.
    fx->Particao(1).Conta("114910002", "A", "P").Particao(0);
    datamodules::TCadCli& cli = Cliente("RJ", "2026");
    const IQVORPrevidenciaPtr prev = TQVORPrevidencia::New(cli);
    db::Connection& con = inst->Fiscal();
    using F = std::vector<TRPPSContas>;
    struct Caso {
        F familias;
        const char* conta;
        // A positive level cuts the code with TamanhoNivel and searches by prefix. Level 6 cuts
        // "114910099" to "1149100", which finds 114910000, while level 7 keeps all 9 characters
        // and finds nothing.
        int16_t nivel;
        bool esperado;
    } casos[] = {
        {{TRPPSContas::TRCPerdas}, "114910000", -1, true},
        {{TRPPSContas::TRCPerdas}, "114910001", -1, false},  // marked "F"
        {{TRPPSContas::TRCPerdas}, "114900000", -1, false},  // synthetic
        {{TRPPSContas::TRCPerdas}, "114900000", 0, false},
        {{TRPPSContas::TRCPerdas}, "114910099", 6, true},    // first 7 characters: 1149100
        {{TRPPSContas::TRCPerdas}, "114910099", 0, false},
        {{TRPPSContas::TRCPerdas}, "114910099", 7, false},
        {{TRPPSContas::TRCPerdas}, "11491", 0, false},  // level 0 or below: the whole code, no prefix
        {{TRPPSContas::TRCPerdas}, "11491", -1, false},
        {{TRPPSContas::TRCPerdas}, "11491", 5, true},
        {{TRPPSContas::TRCPerdas}, "   ", -1, false},
        {{TRPPSContas::TRCPerdas}, "", 3, false},
        {{TRPPSContas::TRCPerdas}, "114910002", -1, false},  // another partition's chart
        {{TRPPSContas::TRCPerdas}, "122910000", -1, true},   // long-term losses
        {{TRPPSContas::TRCFinanceiro}, "114100000", -1, true},
        {{TRPPSContas::TRCFinanceiro}, "114910000", -1, false},  // losses are left out of the plans
        {{TRPPSContas::TRCPermanente}, "121310000", -1, true},
        {{TRPPSContas::TRCFinanceiro, TRPPSContas::TRCPerdas}, "114910000", -1, true},
        {{TRPPSContas::TRCTodosTipos}, "121310000", -1, true},
        {{}, "114910000", -1, false},
        {{TRPPSContas::TRCPerdas}, "1149' OR '1'='1", -1, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(prev->ContaRPPSIsValid(c.familias, c.conta, c.nivel, con, cli), c.esperado)
            << c.conta << " " << c.nivel;
    // the families' accounts read at once answer as the account-by-account test does
    for (const Caso& c : casos) {
        // The set answers for whole codes only, so the cases that search by prefix have no
        // counterpart here.
        if (c.nivel > 0) continue;
        // An empty text means there is nothing to select. The set then stays empty and contains no
        // account, which matches the false expected for an empty list of families.
        const std::string sql = prev->SQLContasRPPS(c.familias, cli);
        TContasRPPS contas;
        if (!sql.empty()) {
            db::Query q(con);
            q.SetSQL(sql);
            q.Open();
            contas = TContasRPPS::De(q);
        }
        EXPECT_EQ(contas.Contem(c.conta), c.esperado) << c.conta;
    }

    // every condition prepares inside a SELECT over CONPLA_TCE
    std::vector<std::string> condicoes;
    // The two years cover both outcomes of the long-term rule for SP. With four families, two
    // flags and four ways of naming the table, the loops build 2 x 4 x 2 x 2 x 4 = 128 statements.
    for (const char* ano : {"2024", "2026"}) {
        const TQVORPrevidencia p(ano, "SP");
        for (TRPPSContas t : {TRPPSContas::TRCFinanceiro, TRPPSContas::TRCPermanente, TRPPSContas::TRCPerdas,
                              TRPPSContas::TRCTodosTipos})
            for (bool longo : {false, true})
                for (bool sint : {false, true}) {
                    condicoes.push_back("SELECT CONPLA_TCE.BALCO FROM CONPLA_TCE WHERE " +
                                        p.GetContasRPPS(t, "CONPLA_TCE", longo, sint));
                    condicoes.push_back("SELECT BALCO FROM CONPLA_TCE WHERE " + p.GetContasRPPS(t, "", longo, sint));
                    condicoes.push_back("SELECT BALCO FROM CONPLA_TCE WHERE " + p.GetContasRPPS(t, "/*TABELA*/", longo, sint));
                    // The alias is mandatory for this builder, so the table is named A in the FROM
                    // clause as well.
                    condicoes.push_back("SELECT A.BALCO FROM CONPLA_TCE A WHERE " + p.GetContasRPPSSemISF({t}, "A", longo));
                }
    }
    for (const std::string& sql : condicoes) {
        db::Query q(con);
        q.SetSQL(sql);
        // Preparing makes the database parse the statement and resolve its columns without
        // fetching a row, so unbalanced brackets or a wrong prefix are found whatever the data.
        EXPECT_NO_THROW(q.Prepare()) << sql;
    }
}

}  // namespace
