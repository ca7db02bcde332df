// The main data module on a temporary installation: layout names, saving, parameters, locks.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/CaminhosTeste.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/Layouts.h"
#include "DataModules/tdm/PacoteDados.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"
#include "platform/os/ErroConversao.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "rules/Verificacoes_Cadastro.h"
#include "shell/Notificador.h"
#include "shell/messages/uAppException.h"
#include "support/TestInstallation.h"

using namespace qvor;
using datamodules::TDM;

namespace {

// The layout year follows the fiscal year but does not go below 2014: 2012, 2007 and 2006 all give
// "2014", while 2014 and 2026 stay as they are. Names then take their year in different ways.
// LayoutLDOInicial carries the layout year, LayoutBalancos the year after it (2026 gives 2027,
// 2014 gives 2015), and LayoutPPAInicial keeps 2026 even for fiscal year 2012.
TEST(LayoutsExercicio, NamesOfTheFiscalYear) {
    // One row ties a fiscal year to its layout year and to the name of one layout. An empty
    // `valor` is a real expectation: in 2006 that layout has no name, whereas 2007 already has
    // one.
    struct Caso {
        const char* ano;
        const char* anoLayout;
        const char* global;
        const char* valor;
    } casos[] = {
        {"2026", "2026", "LayoutContasContabeis", "MURAVE_CONTASCONTABEIS_2026_A"},
        {"2026", "2026", "LayoutBalancos", "MURAVE_BALANCOS_2027_A"},
        {"2026", "2026", "LayoutPPAInicial", "MURAVE_PPA_INICIAL_2026_A"},
        {"2014", "2014", "LayoutBalancos", "MURAVE_BALANCOS_2015_A"},
        {"2012", "2014", "LayoutBalancos", "MURAVE_BALANCOS_2015_A"},
        {"2012", "2014", "LayoutLDOInicial", "MURAVE_LDO_INICIAL_2014_A"},
        {"2012", "2014", "LayoutPPAInicial", "MURAVE_PPA_INICIAL_2026_A"},
        {"2012", "2014", "LayoutAjuste", "MURAVE4_AJUSTE_2026_A"},
        {"2012", "2014", "LayoutCadastroPlanejamentoODS", "MURAVE_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A"},
        {"2007", "2014", "LayoutPPAInicial", "MURAVE_PPA_INICIAL_2026_A"},  // the first year with them
        {"2007", "2014", "LayoutLOAInicial", "MURAVE_LOA_INICIAL_2014_A"},
        {"2006", "2014", "LayoutPPAInicial", ""},
        {"2006", "2014", "LayoutLOAInicial", ""},
        {"2006", "2014", "LayoutDREI", "MURAVE_DREI_2014_A"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(datamodules::CalculaAnoLayout(c.ano), c.anoLayout) << c.ano;
        datamodules::TGlobaisBaseDados g;
        g.Layouts = datamodules::CalculaLayouts(c.ano);
        // The count is the same for every year in the table, 2006 included, so a layout without a
        // name in some year does not make the set smaller. A layout added to or removed from
        // CalculaLayouts has to change this number too.
        EXPECT_EQ(g.Layouts.size(), 37u);
        EXPECT_EQ(g.Layout(c.global), c.valor) << c.ano << " " << c.global;
    }
    // Nine digits is also the length to which CompletaContaComZeros fills an account, as in
    // "111200000", and the length of the chart accounts inserted by the tests further down. A
    // change to the mask therefore reaches all of those.
    EXPECT_EQ(datamodules::DigitosDaMascara(datamodules::kMascaraConta), 9);
    EXPECT_EQ(datamodules::NiveisDaMascara(datamodules::kMascaraConta), 7);
}

// Fixture with a new temporary installation and a new data module for each test. The module is
// reached both through `dm` and through the global datamodules::DM(), and dialogs go to the
// scripted presenter `dialogos`, so a test can queue answers beforehand and read the last dialog
// afterwards.
class BaseDadosTDM : public ::testing::Test {
protected:
    // The order matters: the databases must exist and be released, the program paths must point at
    // them, and the scripted presenter must be in place before TDM is constructed, because its
    // constructor connects and reads the client row.
    void SetUp() override {
        auto o = test::DefaultInstallationOptions();
        // Many expected values below depend on these rows. Entities 1, 2 and 3 share code '9' and
        // 4 has '8'; 1 and 2 have a diary lock, 3 and 4 have none; only entity 2 has a budget row;
        // group 7 holds entities 1 and 3. Parameter P1 exists in partitions 0 and 1 with different
        // values. Another row here can change counts in distant tests.
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1');",
            "INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) VALUES (1, 0, 'MURAVE', 'P1', '  valor  ');",
            "INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) VALUES (2, 1, 'MURAVE', 'P1', 'outro');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVADIARIO) VALUES (1, 0, 1, 1, 'N', '9', '2026-03-31');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVADIARIO) VALUES (2, 0, 2, 2, 'S', '9', '2026-01-31');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (3, 0, 3, 2, 'N', '9');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (4, 0, 4, 2, 'S', '8');",
            "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA) VALUES (1, 0, 2);",
            "INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO, DESCRICAO) VALUES (1, 0, 7, 'CONSORCIO');",
            "INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (1, 0, 7, 1);",
            "INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (2, 0, 7, 3);",
        };
        // One account correlation, valid for SP in 2013 with the inversion flag 'S', and one
        // revenue correlation for SP in 2026, the client's own year. The Correlations test asks
        // for both matching and missing keys against these two rows.
        o.chartSql = {
            "INSERT INTO CORRELACAO (UF, ANO, CONTAANTERIOR, CONTAATUAL, INVERTE_ORIGEM) VALUES ('SP', '2013', '111', '222', 'S');",
            "INSERT INTO CORRELACAO_RECEITA (UF, ANO, CODRE_ANT, CODRE_ATUAL) VALUES ('SP', '2026', '11120101', '11180101');",
        };
        inst = std::make_unique<test::TestInstallation>(o);
        // The connections used to create the databases and load the rows are closed here, so the
        // data module starts with its own connections to the same files.
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        // Built last, since it needs the paths and the presenter set above. A test may reset this
        // pointer and build another module, as the attachment and partition tests do.
        dm = std::make_unique<TDM>();
    }
    // The module goes first, while the paths it was built with are still set; only then is the
    // global path object cleared, because the installation behind it ends with the fixture.
    // Resetting `dm` is harmless when a test has already done so.
    void TearDown() override {
        dm.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    // Returns the first column of the first row as an integer, so it is meant for statements such
    // as SELECT COUNT(*), which give exactly one row. It runs on the module's main connection and
    // therefore needs a live `dm`.
    int Contagem(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.FieldAt(0).AsInteger();
    }

    // Members are destroyed in reverse order of declaration: data module, temporary presenter, the
    // script it refers to, then the installation. Moving `dm` or `apresentador` above what it uses
    // would leave it referring to destroyed objects if it is still alive at that point.
    std::unique_ptr<test::TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<TDM> dm;
};

TEST_F(BaseDadosTDM, CreationFillsTheClientAndGlobals) {
    // Constructing the module registers it as the global one. Code that goes through DM() must
    // therefore see the same object as the fixture, not a second instance.
    EXPECT_EQ(datamodules::DM(), dm.get());
    EXPECT_EQ(dm->Cliente().CLNT1, "CLIENTE");
    EXPECT_EQ(dm->Cliente().MEXER, "2026");
    EXPECT_EQ(dm->Cliente().NROSCRIPT, 18546);
    // The global fiscal year comes from the client row's MEXER, and the layouts are computed from
    // it: 2026 gives the balance layout of 2027.
    EXPECT_EQ(datamodules::GlobaisBaseDados().AnoExercicio, "2026");
    EXPECT_EQ(datamodules::GlobaisBaseDados().Layout("LayoutBalancos"), "MURAVE_BALANCOS_2027_A");
    ASSERT_NE(dm->PCASP_OBJ, nullptr);
    ASSERT_NE(dm->CADCLI, nullptr);
    EXPECT_EQ(dm->GetQVOR_Empresa(), "");
    EXPECT_EQ(TDM::GET_MODULO(), "MURAVE");
    EXPECT_EQ(dm->GetclVerificacoesCadastro().GetDB(), -1);  // one client: no partition, as always
    // Both calls must give the same address: the checker is kept by the module and not created per
    // call, so settings made on it stay in force for the next caller.
    EXPECT_EQ(&dm->GetclVerificacoesCadastro(), &dm->GetclVerificacoesCadastro());
    datamodules::TConsultasRestricaoTDM consultas(*dm);
    std::string a, b, c;
    EXPECT_TRUE(consultas.ParametrosDesconto(a, b));
    EXPECT_FALSE(consultas.BloqueioBanco(a, b, c));  // no block columns in this database
}

TEST_F(BaseDadosTDM, ParameterOfTheCurrentPartition) {
    // Selecting partition 0 decides which of the two P1 rows is read: '  valor  ' and not the
    // 'outro' of partition 1. The value comes back without its surrounding spaces, and a parameter
    // that does not exist gives an empty string instead of an error.
    dm->CADCLI->refreshConnection(0);
    EXPECT_EQ(dm->RETORNA_PARAMETRO("MURAVE", "P1"), "valor");
    EXPECT_EQ(dm->RETORNA_PARAMETRO("MURAVE", "P2"), "");
    EXPECT_EQ(dm->RETORNA_PARAMETRO("MURAVE' OR '1'='1", "P1"), "");  // values are bound, never SQL
}

// A save error shown where the caller has no look-ups of its own (a screen's own data module) is judged
// on the main data module's database all the same; with no main data module the tests do not match.
TEST_F(BaseDadosTDM, SaveErrorsWithoutLookUpsOfTheirOwnUseTheMainModule) {
    // This parameter belongs to the look-ups that decide which text the error gets. It is added
    // here and not in the fixture, and the refresh of the connection on the next step selects
    // partition 0, where the row lives.
    dm->Conexao.ExecuteImmediate("INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) VALUES "
                                 "(3, 0, 'CONTAS', 'RECEITA_DETALHE', 'N')");
    dm->CADCLI->refreshConnection(0);
    const std::string desconto = "UNQ1_DESCON_DETALHE X_RECEIT_DESCON_DETALHE Y_DESCSUB Z_SUBORD";
    auto r = shell::MensagensErroRestricao(desconto);
    ASSERT_EQ(r.size(), 1u);
    // rfind with start position 0 equals 0 only when the text begins with the phrase, so the
    // message may go on after it. The same idiom is used further down for other dialog texts.
    EXPECT_EQ(r[0].texto.rfind("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!", 0), 0u);
    EXPECT_EQ(r[0].tipo, ui::TipoDialogo::Aviso);
    // From here there is no main data module. The same error text now gets the general message
    // with the original text appended, which shows that the specific wording depended on the
    // look-ups and not on the text alone.
    dm.reset();
    r = shell::MensagensErroRestricao(desconto);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].texto, "Ocorreram Problemas...\r" + desconto);
}

TEST_F(BaseDadosTDM, SaveCommitsOnlyWhatItStarted) {
    datamodules::TQueryPrograma q(dm->Conexao, "qEmpresa");
    q.SetSQL("SELECT * FROM TABEMPRESA");
    q.Open();
    // With no pending changes the save succeeds and has nothing to write, so callers need not test
    // UpdatesPending beforehand.
    EXPECT_TRUE(dm->SalvarQuery(q, 0, false));  // nothing pending
    q.Append();
    q.FieldByName("PK_TABEMPRESA").SetInteger(10);
    q.FieldByName("EMPRESA").SetInteger(10);
    q.Post();
    // a transaction the caller holds open is neither committed nor rolled back
    dm->Conexao.DefaultTransaction().Start();
    // The save writes row 10 inside the caller's transaction and leaves that transaction open. The
    // rollback that follows removes the row, which proves that nothing was committed on the way.
    EXPECT_TRUE(dm->SalvarQuery(q, 0, false));
    EXPECT_TRUE(dm->Conexao.InTransaction());
    dm->Conexao.DefaultTransaction().Rollback();
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA = 10"), 0);

    // Reopening reads the table again. The query still holds row 10 from before, although the
    // rollback has removed it from the database.
    q.Close();
    q.Open();
    q.Append();
    q.FieldByName("PK_TABEMPRESA").SetInteger(11);
    q.FieldByName("EMPRESA").SetInteger(11);
    q.Post();
    // This time no transaction is open, so the save starts one itself and must also end it:
    // afterwards InTransaction is false and row 11 is found by a separate query.
    EXPECT_TRUE(dm->SalvarQuery(q, 0, false));
    EXPECT_FALSE(dm->Conexao.InTransaction());
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA = 11"), 1);

    // A query without a connection cannot be saved. The last argument of SalvarQuery decides how
    // that is told: true returns false, false throws, with the query's name in front of the
    // message so the culprit can be found.
    db::Query semConexao(nullptr, "qSemConexao");
    EXPECT_FALSE(dm->SalvarQuery(semConexao, 0, true));
    try {
        dm->SalvarQuery(semConexao, 0, false);
        // FAIL leaves the test function by a return and not by an exception, so the handler below
        // does not swallow the missing-exception case.
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "qSemConexao: Conexão não foi definida");
    }
}

// Both queries are saved in one call. The first row would be accepted on its own, so finding
// neither entity 20 nor 21 shows that the failure of the second undoes the first.
TEST_F(BaseDadosTDM, MultiQuerySaveIsAllOrNothing) {
    datamodules::TQueryPrograma a(dm->Conexao, "qA"), b(dm->Conexao, "qB");
    a.SetSQL("SELECT * FROM TABEMPRESA");
    b.SetSQL("SELECT * FROM TABEMPRESA");
    a.Open();
    b.Open();
    a.Append();
    a.FieldByName("PK_TABEMPRESA").SetInteger(20);
    a.FieldByName("EMPRESA").SetInteger(20);
    a.Post();
    b.Append();
    b.FieldByName("PK_TABEMPRESA").SetInteger(20);  // the same key: the second fails
    b.FieldByName("EMPRESA").SetInteger(21);
    b.Post();
    // With true as the last argument the duplicate key is answered by false instead of an
    // exception, in line with the silent case of the single-query save.
    EXPECT_FALSE(dm->SalvarQuery({&a, &b}, 0, true));
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA IN (20, 21)"), 0);
    // After the failure the first query no longer holds its row as pending. A later save of the
    // same query would otherwise try to write it again.
    EXPECT_FALSE(a.UpdatesPending());
}

TEST_F(BaseDadosTDM, ChartFillOfAnSPClientWithoutTheFile) {
    // Opening an empty chart for an SP client tries to fill it from PLANO_MURAVE.XML, which the
    // fixture does not create. The absence is told in a dialog and Open still returns normally, so
    // the set can be closed as usual.
    dm->CdsConpla_Tce.Open();
    EXPECT_NE(dialogos.Ultimo().texto.find("O arquivo PLANO_MURAVE.XML não foi encontrado no caminho "), std::string::npos)
        << dialogos.Ultimo().texto;
    dm->CdsConpla_Tce.Close();
}

TEST_F(BaseDadosTDM, OneRegistrationRulesCheckerThatShowsItsNotices) {
    // State and year are taken from the client row, without the test setting them on the checker.
    // Its notifier leads to the same presenter as the module's dialogs, which is why the notice
    // can be read back from `dialogos`.
    auto& v = dm->GetclVerificacoesCadastro();
    EXPECT_EQ(v.GetUF(), "SP");
    EXPECT_EQ(v.GetMexer(), "2026");
    EXPECT_FALSE(v.Verifica_CamaraTirvelMG());  // no exempt chamber is set up
    ASSERT_NE(v.Notificador(), nullptr);
    v.Notificador()->MostraAviso("Tabela atualizada.");
    EXPECT_EQ(dialogos.Ultimo().texto, "Tabela atualizada.");
}

// The balance statement is for São Paulo clients from fiscal year 2010 on; with only the accounts whose debits
// and credits cancel out, and none of them, it asks for the account '0' alone.
TEST_F(BaseDadosTDM, CurrentAccountBalanceSqlOnlyForSaoPauloFrom2010) {
    // This is a reference to the global itself, so assigning to it changes the year that
    // SQLSaldoContaCorrente sees. The copy on the next line keeps the old value for the way out.
    auto& ano = datamodules::GlobaisBaseDados().AnoExercicio;
    const std::string anoAntes = ano;
    // The rows vary one condition at a time: SP in 2009 fails by year, MG in 2026 fails by state,
    // and SP in 2010 is the first accepted year. `vazio` tells that an empty statement is
    // expected, not an exception.
    struct Caso {
        const char* ano;
        const char* estado;
        bool vazio;
    } casos[] = {{"2009", "SP", true}, {"2010", "SP", false}, {"2026", "MG", true}, {"2026", "SP", false}};
    for (const auto& c : casos) {
        {
            db::Query q(dm->Conexao);
            q.SetSQL(std::string("UPDATE CADCLI SET EST = '") + c.estado + "'");
            q.ExecSQL();
        }
        // The client query is closed so that the new EST is read from the table at the next use.
        // Without this the row read for the previous case could still answer for the state.
        dm->QrCliente.Close();
        ano = c.ano;
        EXPECT_EQ(dm->SQLSaldoContaCorrente("(1)", "", 0, "", false, "").empty(), c.vazio) << c.ano << " " << c.estado;
    }
    // The loop ended on 2026 and SP, so the statement is not empty here. No account qualifies, and
    // the list becomes ('0') because SQL does not accept an empty IN list; the statement stays
    // valid and matches no account.
    const std::string s = dm->SQLSaldoContaCorrente("(1)", "", 0, "", true, "");
    // The global year is put back before the last check, so a failure reported there cannot leave
    // the altered year behind.
    ano = anoAntes;
    EXPECT_NE(s.find(" WHERE CONPLA_TCE.BALCO IN ('0')  AND CONPLA_TCE.ESPECIFIC LIKE '%(1)%'"), std::string::npos) << s;
}

TEST_F(BaseDadosTDM, LocksAreLiftedAndRestoredPerEntity) {
    // Reads the stored lock straight from the table, as dd/mm/yyyy, or "nula" when there is none.
    // Going around the module shows what was really written and not what the module remembers.
    auto trava = [&](int e) {
        db::Query q(dm->Conexao);
        q.SetSQL("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = :E");
        q.ParamByName("E").SetInteger(e);
        q.Open();
        return q.FieldAt(0).IsNull() ? std::string("nula") : db::FormatDateBR(q.FieldAt(0).AsDate());
    };
    // An unknown kind of lock gives an empty string, the same answer as for an entity without a
    // lock. An empty result therefore means that nothing was lifted.
    EXPECT_EQ(dm->LiberaTrava("XYZ", "1", false), "");
    EXPECT_EQ(dm->LiberaTrava("TDO", "4", false), "");  // no lock: nothing written
    // With true the call reaches beyond the entity named: it returns entity 1's date, yet entity 2
    // loses its lock as well. The date returned is the one the caller hands back later to restore.
    EXPECT_EQ(dm->LiberaTrava("TDO", "1", true), "31/03/2026");
    EXPECT_EQ(trava(1), "nula");
    EXPECT_EQ(trava(2), "nula");
    // The restore passes only 31/03/2026, but entity 2 returns to 31/01/2026, the date it had. The
    // module must therefore have kept the dates per entity when it lifted the locks; entity 4,
    // which had none, stays without one.
    dm->RestauraTrava("TDO", "", "31/03/2026", true);  // each entity gets its own date back
    EXPECT_EQ(trava(1), "31/03/2026");
    EXPECT_EQ(trava(2), "31/01/2026");
    EXPECT_EQ(trava(4), "nula");
    // With false the date passed is what counts, for the named entity alone. 28/02/2026 is later
    // than the stored 31/01/2026 and is written; 15/01/2026 is then earlier than 28/02/2026 and
    // changes nothing.
    dm->RestauraTrava("TDO", "2", "28/02/2026", false);  // forward only
    EXPECT_EQ(trava(2), "28/02/2026");
    dm->RestauraTrava("TDO", "2", "15/01/2026", false);
    EXPECT_EQ(trava(2), "28/02/2026");
    // Entity and date are checked before use. Anything but a plain entity code is refused, and so
    // is a date in the ISO form, since dates travel here as dd/mm/yyyy.
    EXPECT_THROW(dm->LiberaTrava("TDO", "1 OR 1=1", false), std::invalid_argument);
    EXPECT_THROW(dm->RestauraTrava("TDO", "2", "2026-02-28", false), std::invalid_argument);
}

TEST_F(BaseDadosTDM, EntityListsAndGroups) {
    // Entities 1, 2 and 3 all have code '9', yet 3 is left out: it has TIPO 2 like entity 2, but
    // GERA_MURAVE 'N'. Entity 1 also has 'N' but TIPO 1, and is kept. Entity 4 has another code.
    EXPECT_EQ(dm->UG_MESMO_COD_MURAVE(), "(1,2)");
    std::string descricao = "antes", filtro;
    // Group 7 gives a ready SQL condition with one comparison per member, in parentheses so it can
    // be joined to others with AND. The description is an output as well.
    dm->FiltroGrupoEmpresa("EMPRESA", "7", descricao, filtro);
    EXPECT_EQ(descricao, "CONSORCIO");
    EXPECT_EQ(filtro, "(EMPRESA=1 OR EMPRESA=3)");
    descricao = "antes";
    // For a group that does not exist the two outputs behave differently: the description keeps
    // what the caller had in it, while the filter is emptied. A caller reusing both variables must
    // not take the old description for a result.
    dm->FiltroGrupoEmpresa("EMPRESA", "8", descricao, filtro);
    EXPECT_EQ(descricao, "antes");
    EXPECT_EQ(filtro, "");
    EXPECT_THROW(dm->FiltroGrupoEmpresa("EMPRESA", "7) OR (1=1", descricao, filtro), std::invalid_argument);
    EXPECT_TRUE(dm->EstadoSP());
    EXPECT_FALSE(dm->EstadoMG());
}

TEST_F(BaseDadosTDM, Correlations) {
    EXPECT_EQ(dm->ContaCorrelacionada("111", "SP", "2013", "N"), "222");
    // Up to 2013 a missing account gives this fixed text instead of an account. Its spelling is
    // part of the value, so code that compares with it must use the same letters.
    EXPECT_EQ(dm->ContaCorrelacionada("999", "SP", "2013", "N"), "NAO_ECONTRADO");
    EXPECT_EQ(dm->ContaCorrelacionada("999", "SP", "2014", "N"), "999");  // from 2014 a missing account stays
    // an account is looked up as given: one the table does not hold is neither translated nor inverted
    EXPECT_EQ(dm->ContaCorrelacionada(" 111", "SP", "2014", "N"), " 111");
    EXPECT_EQ(dm->InverteOrigemCorrelacao(" 111", "SP", "2014", "N"), "N");
    // The last argument is the flag the caller already has, and a correlation marked 'S' turns it
    // round: 'N' becomes 'S', and 'S' becomes 'N' two checks below. An account without a
    // correlation gives the flag back as it came.
    EXPECT_EQ(dm->InverteOrigemCorrelacao("111", "SP", "2013", "N"), "S");
    EXPECT_EQ(dm->InverteOrigemCorrelacao("999", "SP", "2013", "N"), "N");
    EXPECT_EQ(dm->InverteOrigemCorrelacao("111", "SP", "2013", "S"), "N");
    // Dots are removed before the look-up, so "1112.01.01" is searched as 11120101 and gives
    // 11180101. For a code that is not found the last argument chooses between an empty string and
    // the code's own digits, "9.9" becoming "99".
    EXPECT_EQ(dm->Retorna_codre_correlacao("1112.01.01", false, false), "11180101");
    EXPECT_EQ(dm->Retorna_codre_correlacao("9.9", false, false), "");
    EXPECT_EQ(dm->Retorna_codre_correlacao("9.9", false, true), "99");
}

// Every key of the current-account balance statement groups by its own columns, after "UG,CONDIA_TCE.BALCO,".
TEST_F(BaseDadosTDM, CurrentAccountBalanceSqlGroupsEachKeyByItsColumns) {
    // The column groups shared by several keys are written once and extended per key, so a change
    // to `l7` moves the expectation of (7) and (27) and of the longer (8), (9) and (26) together.
    const std::string l7 = "CDCATEC,UO,UE,CDFUNCAO,CDSUBFUNCAO,CDPROGRAMA,CDPROJATIV,FONGRUPO,VINGRUPO,VINCODIGO";
    const std::string l33 = "FONGRUPO,VINGRUPO,VINCODIGO,ORGAOCONCESSOR,ORGAORECEBEDOR,MES";
    const std::string doc = "UO,UE,DATA_XML,ANO_DOC,NDOC";
    const std::string conv = "ANO_CONV,NUMCONV,DATA_XML,FORN_TIPO,FORN_IDENT";
    const std::pair<const char*, std::string> casos[] = {
        {"(1)", "FONGRUPO,VINGRUPO,VINCODIGO"}, {"(2)", "BANCO,AGENCIA,DVAGENCIA,CONTA_XML,DVCONTA_XML"},
        {"(3)", "FORN_TIPO,FORN_IDENT"}, {"(4)", "CODRE"}, {"(5)", "CODRE,FONGRUPO,VINGRUPO,VINCODIGO"},
        {"(6)", "CODRE,FONGRUPO,VINGRUPO,VINCODIGO,MES"}, {"(7)", l7}, {"(27)", l7}, {"(8)", l7 + ",DATA_XML"},
        {"(9)", l7 + ",DATA_XML,ANO_DOC,NDOC,TPEM_NDOC,LICIT,NUMLIC,REGIMEDESPESA,FORN_TIPO,FORN_IDENT"},
        {"(10)", doc}, {"(11)", doc}, {"(14)", doc}, {"(15)", doc}, {"(16)", doc}, {"(17)", doc}, {"(29)", doc},
        {"(12)", "FONGRUPO,VINGRUPO,VINCODIGO,GRUPO_DES,MES"}, {"(18)", "CODRE,FONGRUPO,VINGRUPO,DATA_XML"},
        {"(19)", doc + ",FORN_TIPO,FORN_IDENT,AD_PERIODO"}, {"(20)", doc + ",FORN_TIPO,FORN_IDENT"},
        {"(21)", doc + ",FORN_TIPO,FORN_IDENT"}, {"(22)", conv}, {"(23)", conv}, {"(24)", conv},
        {"(25)", "ANO_CONTRATO,NUMCONTRATO,FORN_TIPO,FORN_IDENT"}, {"(26)", l7 + ",PROCESSO,DATA_XML"},
        {"(28)", "CDCATEC,UO,UE,NDOC,ANO_DOC"}, {"(30)", "ORGAORECEBEDOR"},
        {"(31)", "CDFUNCAO,CDSUBFUNCAO,CDPROGRAMA,CDPROJATIV,FONGRUPO,VINGRUPO,VINCODIGO"}, {"(32)", "ORGAOCONCESSOR"},
        {"(33)", l33}, {"(34)", l33 + ",ANO_DOC,CODCONTRIBUICAO"},
        {"(35)", "FONGRUPO,VINGRUPO,VINCODIGO,ANO_CONTRATO,NUMCONTRATO,FORN_TIPO,FORN_IDENT,DATA_XML"},
    };
    for (const auto& [chave, colunas] : casos) {
        const std::string g = "UG,CONDIA_TCE.BALCO," + colunas;
        const std::string s = dm->SQLSaldoContaCorrente(chave, "", 0, "", false, "");
        // Seven characters for "SELECT ", the columns, and one more for the comma. Including the
        // comma makes the last column name match whole and shows that the aggregated columns
        // follow directly after the grouped ones.
        EXPECT_EQ(s.substr(0, 7 + g.size() + 1), "SELECT " + g + ",") << chave;
        const std::string fim = " GROUP BY " + g;
        // Checked with ASSERT because the subtraction below is unsigned: for a statement shorter
        // than the expected ending it would wrap round, and substr would throw instead of naming
        // the key.
        ASSERT_GE(s.size(), fim.size()) << chave;
        // Comparing the very end also proves that nothing follows the GROUP BY in this form of the
        // call: no HAVING and no ordering. Every selected plain column must appear there, or the
        // database refuses the statement.
        EXPECT_EQ(s.substr(s.size() - fim.size()), fim) << chave;
    }
}

TEST_F(BaseDadosTDM, CurrentAccountBalanceSql) {
    const std::string s20 = dm->SQLSaldoContaCorrente("(20)", "", 0, "", false, "");
    const std::string s21 = dm->SQLSaldoContaCorrente("(21)", "", 0, "", false, "");
    // The first 60 characters end inside "FORN_TIPO": 7 for "SELECT ", 20 for
    // "UG,CONDIA_TCE.BALCO,", 28 for the five document columns and 5 for "FORN_". Keys (20) and
    // (21) must agree up to there.
    EXPECT_EQ(s20.substr(0, 60), s21.substr(0, 60));
    EXPECT_NE(s20.find("GROUP BY UG,CONDIA_TCE.BALCO,UO,UE,DATA_XML,ANO_DOC,NDOC,FORN_TIPO,FORN_IDENT"), std::string::npos) << s20;
    // The same key with an account, 1 as third argument and entity 12. The account and entity
    // become further conditions, and the entity is joined with the list (1,2), the one
    // UG_MESMO_COD_MURAVE gives for these rows. The HAVING clause drops balances that are zero at
    // two decimals.
    const std::string s = dm->SQLSaldoContaCorrente("(1)", "1.1.1", 1, "", false, "12");
    EXPECT_NE(s.find(" WHERE CONPLA_TCE.ESPECIFIC LIKE '%(1)%' AND CONDIA_TCE.BALCO='1.1.1'"), std::string::npos) << s;
    EXPECT_NE(s.find(" AND ( CONDIA_TCE.UG=12 OR CONDIA_TCE.UG IN (1,2))"), std::string::npos) << s;
    EXPECT_NE(s.find(" HAVING CAST(SUM(CONDIA_TCE.DEBIT)-SUM(CONDIA_TCE.CREDI) AS NUMERIC(14,2)) <>0 "), std::string::npos);
    // (13) is the one number between 1 and 35 that has no key, so it is refused. Account and
    // entity go into the text of the statement, which is why a value that is not a plain code
    // throws instead of being passed on.
    EXPECT_THROW(dm->SQLSaldoContaCorrente("(13)", "", 0, "", false, ""), std::invalid_argument);
    EXPECT_THROW(dm->SQLSaldoContaCorrente("(1)", "1' OR '1'='1", 0, "", false, ""), std::invalid_argument);
    EXPECT_THROW(dm->SQLSaldoContaCorrente("(1)", "", 0, "", false, "1 OR 1=1"), std::invalid_argument);
    // Zeros are added on the right up to nine digits, so "1112" becomes 111200000. A longer
    // account, here with ten digits, comes back whole and is not cut.
    EXPECT_EQ(datamodules::CompletaContaComZeros("1112"), "111200000");
    EXPECT_EQ(datamodules::CompletaContaComZeros("1234567890"), "1234567890");
}

TEST_F(BaseDadosTDM, GeneratedFileLog) {
    const auto pasta = test::MakeTempFolder("qvor-arq-");
    const auto arquivo = pasta / "LOTE.XML";
    std::ofstream(arquivo) << "<xml/>";
    // The set collects one row per record that a generated file contains; MURAVE4_CARREGA_ARQ
    // later stores all of them together with the file's date and time.
    dm->CdsArqMurave.Open();
    for (int i = 0; i < 2; ++i) {
        dm->CdsArqMurave.Append();
        dm->CdsArqMurave.FieldByName("TABELA").SetString("LICITACAO");
        dm->CdsArqMurave.FieldByName("CHAVE").SetString(std::to_string(i));
        dm->CdsArqMurave.Post();
    }
    // Appended rows get provisional negative keys counting down, -1 and then -2, so they cannot
    // meet a key already in the table. The stored rows are looked up with CODIGO > 0 because the
    // final numbers are given when saving.
    EXPECT_EQ(dm->_PkMuraveArquivos, -2);
    EXPECT_TRUE(dm->MURAVE4_CARREGA_ARQ(arquivo.string(), db::EncodeDate(2026, 5, 4), db::EncodeTime(10, 30, 0)));
    // A successful load closes the set, so rows of this file cannot be stored again with the next
    // one. The next file has to open it anew, as is done below.
    EXPECT_FALSE(dm->CdsArqMurave.IsOpen());
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE CODIGO > 0 AND DATA = '2026-05-04'"), 2);
    // a failure is reported and writes nothing
    dm->CdsArqMurave.Open();
    dm->CdsArqMurave.Append();
    dm->CdsArqMurave.FieldByName("TABELA").SetString("X");
    dm->CdsArqMurave.Post();
    // FALTA.XML is never created, so the load fails although a row is waiting. The result is false
    // plus a dialog, and the count stays at the 2 rows of the first file.
    EXPECT_FALSE(dm->MURAVE4_CARREGA_ARQ((pasta / "FALTA.XML").string(), 0, 0));
    EXPECT_NE(dialogos.Ultimo().texto.find("Erro ao Gravar Log dos Arquivos !!!"), std::string::npos);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 2);
    std::filesystem::remove_all(pasta);
}

// The log rows of one file are written in the order of their table and key, whatever the order in which the
// generator appended them: the server's numbers follow that order.
TEST_F(BaseDadosTDM, GeneratedFileLogRowsInTableAndKeyOrder) {
    const auto pasta = test::MakeTempFolder("qvor-arq-");
    const auto arquivo = pasta / "LOTE.XML";
    std::ofstream(arquivo) << "<xml/>";
    dm->CdsArqMurave.Open();
    // Appended out of order on purpose, with tables mixed and keys of different lengths, so that
    // neither the order of arrival nor a numeric order gives the expected result.
    for (const auto& [tabela, chave] : std::vector<std::pair<const char*, const char*>>{
             {"LICITACAO", "2"}, {"AJUSTE", "9"}, {"LICITACAO", "10"}, {"LICITACAO", "1"}}) {
        dm->CdsArqMurave.Append();
        dm->CdsArqMurave.FieldByName("TABELA").SetString(tabela);
        dm->CdsArqMurave.FieldByName("CHAVE").SetString(chave);
        dm->CdsArqMurave.Post();
    }
    ASSERT_TRUE(dm->MURAVE4_CARREGA_ARQ(arquivo.string(), db::EncodeDate(2026, 5, 4), db::EncodeTime(10, 30, 0)));
    db::Query q(dm->Conexao);
    // CODIGO is the number given at saving, so sorting by it shows the order in which the rows
    // were written. The rows must therefore be sorted before the numbers are assigned.
    q.SetSQL("SELECT TABELA, CHAVE FROM MURAVE4_ARQUIVOS ORDER BY CODIGO");
    q.Open();
    std::vector<std::string> ordem;
    for (; !q.Eof(); q.Next()) ordem.push_back(q.FieldByName("TABELA").AsString() + "/" + q.FieldByName("CHAVE").AsString());
    // Keys are ordered as text, which puts "10" between "1" and "2".
    EXPECT_EQ(ordem, (std::vector<std::string>{"AJUSTE/9", "LICITACAO/1", "LICITACAO/10", "LICITACAO/2"}));
    std::filesystem::remove_all(pasta);
}

TEST_F(BaseDadosTDM, StoredDocumentsAndLog) {
    const auto pasta = test::MakeTempFolder("qvor-xmldb-");
    // The loose file and an older imported copy lie side by side, so the test also covers the case
    // in which the name for the moved file is already taken.
    const auto solto = pasta / "assinatura_relatorio.xml";
    std::ofstream(solto) << "<a/>";
    std::ofstream(pasta / "_IMPORTADO_assinatura_relatorio.xml") << "antigo";
    // Asking whether the document exists has a side effect: a file found on disk is stored in the
    // database and renamed with the prefix _IMPORTADO_. The rename replaces the older copy, as its
    // text "<a/>" instead of "antigo" shows.
    EXPECT_TRUE(dm->XML_DB_EXISTE(solto.string()));  // imported under the upper-case name without folder
    EXPECT_FALSE(std::filesystem::exists(solto));
    std::ifstream movido(pasta / "_IMPORTADO_assinatura_relatorio.xml");
    std::string texto((std::istreambuf_iterator<char>(movido)), std::istreambuf_iterator<char>());
    EXPECT_EQ(texto, "<a/>");
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM XMLFORFILES WHERE NOMEARQUIVO = 'ASSINATURA_RELATORIO.XML'"), 1);
    // The length is given explicitly because the text contains a zero byte, at which a plain
    // literal would end. Content is stored by length, and it replaces what was imported before
    // under the same name.
    dm->GravaXML_DB("ASSINATURA_RELATORIO.XML", std::string("x\0y", 3));
    // The name is reduced to its file part in upper case, so another folder and other letter case
    // still reach the same document. value() throws if nothing is found, which fails the test
    // instead of comparing with an empty text.
    EXPECT_EQ(dm->LeXML_DB("/outra/pasta/Assinatura_Relatorio.xml").value(), std::string("x\0y", 3));
    EXPECT_TRUE(dm->XML_DB_DELETE("ASSINATURA_RELATORIO.XML"));
    EXPECT_FALSE(dm->XML_DB_EXISTE("ASSINATURA_RELATORIO.XML"));
    // The entity number is passed as text. The first call writes one row for entity 1; the second,
    // whose text is no number, must neither throw nor write, so the count stays at 1.
    dm->GravaLogPCASP("01", "XML_CONTABIL", "1");
    dm->GravaLogPCASP("01", "XML_CONTABIL", "não é número");  // ignored
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM PCASP_LOG WHERE REF = '01' AND EMPRESA = 1 AND TIPO_LANC = 'XML_CONTABIL'"), 1);
    EXPECT_EQ(TDM::CaptionForm().rfind("Murave (", 0), 0u);
    std::filesystem::remove_all(pasta);
}

TEST_F(BaseDadosTDM, RecentFilesAndSignatures) {
    // A is added, then B, then A again. Two records remain and A is the last one: a repeated path
    // moves to the end of the list and does not appear twice.
    dm->XML_RECENTES("/saida/A.XML");
    dm->XML_RECENTES("/saida/B.XML");
    dm->XML_RECENTES("/saida/A.XML");
    db::MemTable lista;
    // The list lives in a file in the folder of the fiscal year, so it is read back from disk with
    // the package loader. This checks what the next program start would find, not a set in memory.
    std::ifstream in(inst->Root() / "ARQ2026" / "ARQMURAVERECENTE.XML");
    std::string pacote((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    datamodules::CarregaPacoteDados(lista, pacote);
    ASSERT_EQ(lista.RecordCount(), 2);
    lista.Last();
    EXPECT_EQ(lista.FieldByName("ARQUIVO").AsString(), "/saida/A.XML");
    // A loose bound that only rules out an empty or zero time stamp; the exact moment cannot be
    // known in advance.
    EXPECT_GT(lista.FieldByName("DATAHORA").AsDateTime(), 40000.0);

    // Answers are queued before the call that asks, since the scripted presenter replies at once.
    // "No" lets the report go on without signatures and gives true; "Yes" means the user wants to
    // define them first, so the result is false.
    dialogos.Responde(ui::ResultadoModal::Nao);
    EXPECT_TRUE(dm->VerificaAssinatura("0001"));  // no signatures; "No" prints without them
    EXPECT_EQ(dialogos.Ultimo().titulo, "Definir Assinaturas?");
    EXPECT_NE(dialogos.Ultimo().texto.find("Entidade: \"1\" "), std::string::npos) << dialogos.Ultimo().texto;
    dialogos.Responde(ui::ResultadoModal::Sim);
    EXPECT_FALSE(dm->VerificaAssinatura("1"));
    // No Open is needed here because VerificaAssinatura has left the set open. The entity is
    // stored as "0001" and asked for below as "1": leading zeros do not count, as the dialog's "1"
    // for "0001" already showed.
    dm->CdsAssinatura.Append();
    dm->CdsAssinatura.FieldByName("COD_EMPRESA").SetString("0001");
    dm->CdsAssinatura.FieldByName("FAZ_CENTRO").SetBoolean(true);
    dm->CdsAssinatura.FieldByName("NOME_CENTRO").SetString("JOSÉ");
    dm->CdsAssinatura.Post();
    dm->SAVE_XML_DB(dm->CdsAssinatura, "ASSINATURA_RELATORIO.XML");
    // The earlier dialogs are cleared so that the count of 0 proves the next check asked nothing.
    // It finds the signature in the stored document and leaves the set on that row.
    dialogos.Limpa();
    EXPECT_TRUE(dm->VerificaAssinatura("1"));
    EXPECT_EQ(dialogos.Quantidade(), 0u);
    EXPECT_EQ(dm->CdsAssinatura.FieldByName("NOME_CENTRO").AsString(), "JOSÉ");
}

TEST_F(BaseDadosTDM, ChartFillFromTheCourtsFile) {
    db::MemTable plano("plano");
    for (const char* c : {"CONTA", "DESCR", "NATUR", "TIPO", "SISTEMA", "CONTACORRENTE", "FUNCAO"})
        plano.AddField(c, db::FieldType::String, 100);
    plano.CreateDataSet();
    // Appends one account with the fields the fill needs; the remaining columns stay without a
    // value, so the fill also has to cope with those.
    auto linha = [&](const char* conta, const char* descr) {
        plano.Append();
        plano.FieldByName("CONTA").SetString(conta);
        plano.FieldByName("DESCR").SetString(descr);
        plano.FieldByName("NATUR").SetString("D");
        plano.Post();
    };
    // The category is the account without its first digit: 3|3 1 90 11 00 becomes 3.1.90.11.00,
    // with element 11. The next account would give 3.1.90.00.00 and is left out of the categories,
    // and 111110100 is not an expense account at all.
    linha("331901100", "VENCIMENTOS");
    linha("331900000", "APLICAÇÕES DIRETAS");  // element and breakdown "00": no category
    linha("111110100", "CAIXA");
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before the chart is opened.
    std::ofstream(inst->Root() / "TABDEF" / "PLANO_MURAVE.XML") << datamodules::SalvaPacoteDados(plano);
    // Opening the empty chart is what starts the fill: all 3 accounts go to CONPLA_TCE, but only
    // VENCIMENTOS yields a category and an element. The stored NAME begins with a space, which the
    // look-up on TABCATEC has to include.
    dm->CdsConpla_Tce.Open();
    dm->CdsConpla_Tce.Close();
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM CONPLA_TCE"), 3);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM TABCATEC WHERE CATEC = '3.1.90.11.00' AND NOME = ' VENCIMENTOS'"), 1);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM TABCATEC"), 1);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM TABELEMENTO WHERE ELEMENTO = '11'"), 1);
    dm->CdsConpla_Tce.Open();  // a filled chart is left alone
    EXPECT_EQ(dm->CdsConpla_Tce.RecordCount(), 3);
}

TEST_F(BaseDadosTDM, FlatteningForTheDataReports) {
    // The first record has every part: attribute, entity, account, movement and both balances. The
    // second has only an opening balance, to show what happens to the missing ones. The schema
    // name in the root matters, because the accounts document is treated differently.
    const std::string xml =
        "<?xml version=\"1.0\"?>"
        "<doc xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"MURAVE_CONTASCORRENTES_2026_A.xsd\">"
        "<CONTASCORRENTES>"
        "<REG tipo=\"1\"><ENTIDADE>3</ENTIDADE><contaContabil>111</contaContabil><NATINICIAL>D</NATINICIAL>"
        "<SALDOINICIAL>100.00</SALDOINICIAL><MOVIMENTODEBITO>5.5</MOVIMENTODEBITO><NATFINAL>C</NATFINAL><SALDOFINAL>7</SALDOFINAL></REG>"
        "<REG><NATINICIAL>C</NATINICIAL><SALDOINICIAL>100.00</SALDOINICIAL></REG>"
        "</CONTASCORRENTES></doc>";
    xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "t.xml", nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    // Each REG becomes one row of Qrb. The rows hold their own copies of the texts, so the XML
    // tree can be freed right after the call and before the rows are read.
    dm->NoXMLParaTexto(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    ASSERT_EQ(dm->Qrb.RecordCount(), 2);
    dm->Qrb.First();
    // The sign comes from the nature: opening 100.00 with "D" is stored as -100, closing 7 with
    // "C" stays 7. Movements such as 5.5 take no sign.
    EXPECT_EQ(dm->Qrb.FieldByName("SALDOINICIAL").AsDecimal(), db::Decimal::Parse("-100"));
    EXPECT_EQ(dm->Qrb.FieldByName("SALDOATUAL").AsDecimal(), db::Decimal::Parse("7"));
    EXPECT_EQ(dm->Qrb.FieldByName("DEBIT").AsDecimal(), db::Decimal::Parse("5.5"));
    EXPECT_EQ(dm->Qrb.FieldByName("ENTIDADE").AsInteger(), 3);
    EXPECT_EQ(dm->Qrb.FieldByName("CONTA").AsString(), "111");
    EXPECT_EQ(dm->Qrb.FieldByName("TAG").AsString(), "REG");
    EXPECT_EQ(dm->Qrb.FieldByName("CAMPOS").AsString(), "  ENTIDADE");
    // Attributes of the record have no column of their own; they are kept as text inside CORRENTE,
    // in brackets with name and value.
    EXPECT_NE(dm->Qrb.FieldByName("CORRENTE").AsString().find("[tipo = \"1\"]"), std::string::npos);
    dm->Qrb.Next();
    EXPECT_EQ(dm->Qrb.FieldByName("SALDOINICIAL").AsDecimal(), db::Decimal::Parse("100"));
    // The first record had entity 3, but this one names none and must not inherit it.
    EXPECT_TRUE(dm->Qrb.FieldByName("ENTIDADE").IsNull());

    // the five data reports print these rows under the client's header
    for (report::Relatorio* r : {&dm->RELATORIO_TAG, &dm->RELATORIO_CONTA, &dm->CADASTROS, &dm->CONTA_CONTABIL,
                                 &dm->PLANEJAMENTO}) {
        // Both pointers are checked with ASSERT before they are followed, so a report without data
        // or without the client item ends the test by name and not with a crash.
        ASSERT_NE(r->dados, nullptr) << r->nome;
        EXPECT_EQ(r->dados->Registros(), 2) << r->nome;
        ASSERT_NE(report::ProcuraItem(*r, "CLNT1"), nullptr) << r->nome;
        EXPECT_EQ(report::ProcuraItem(*r, "CLNT1")->texto, "CLIENTE") << r->nome;
    }
    EXPECT_EQ(&dm->ppDBPipeline2.GetDataset(), &dm->Qrb);
}

// In the accounts document a record without its own entity or account keeps the ones of the record before
// it (in other documents they are cleared, as above); a balance whose nature is not "C" (another letter or
// none) is negated.
TEST_F(BaseDadosTDM, FlatteningOfTheAccountsDocument) {
    // Only the schema name tells this document apart, and it changes how missing fields are
    // filled. The second record leaves out entity, account and opening nature, and has "X" as its
    // closing nature.
    const std::string xml =
        "<?xml version=\"1.0\"?>"
        "<doc xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"MURAVE_CONTASCONTABEIS_2026_A.xsd\">"
        "<MOVIMENTOMENSAL>"
        "<REG><ENTIDADE>3</ENTIDADE><contaContabil>111</contaContabil><NATINICIAL>C</NATINICIAL><SALDOINICIAL>1</SALDOINICIAL></REG>"
        "<REG><SALDOINICIAL>4</SALDOINICIAL><NATFINAL>X</NATFINAL><SALDOFINAL>2</SALDOFINAL></REG>"
        "</MOVIMENTOMENSAL></doc>";
    xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "t.xml", nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    dm->NoXMLParaTexto(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    ASSERT_EQ(dm->Qrb.RecordCount(), 2);
    dm->Qrb.First();
    EXPECT_EQ(dm->Qrb.FieldByName("SALDOINICIAL").AsDecimal(), db::Decimal::Parse("1"));
    dm->Qrb.Next();
    // Entity 3 and account 111 come from the record before. The nature is not carried over: the
    // first record's "C" would have kept 4 positive, but without one of its own the balance
    // becomes -4; "X" likewise makes 2 into -2.
    EXPECT_EQ(dm->Qrb.FieldByName("ENTIDADE").AsInteger(), 3);
    EXPECT_EQ(dm->Qrb.FieldByName("CONTA").AsString(), "111");
    EXPECT_EQ(dm->Qrb.FieldByName("SALDOINICIAL").AsDecimal(), db::Decimal::Parse("-4"));
    EXPECT_EQ(dm->Qrb.FieldByName("SALDOATUAL").AsDecimal(), db::Decimal::Parse("-2"));
}

// A value of a record that does not convert stops the flattening with the conversion error; no row is
// added with an empty or partial value. A decimal comma is read as the point.
TEST_F(BaseDadosTDM, FlatteningRefusesValuesThatDoNotConvert) {
    // Flattens one record inside a document without a schema name, so the rules of the accounts
    // document do not apply.
    auto achata = [&](const std::string& registro) {
        const std::string xml = "<?xml version=\"1.0\"?><doc><CONTASCORRENTES>" + registro + "</CONTASCORRENTES></doc>";
        xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "t.xml", nullptr, XML_PARSE_NONET);
        EXPECT_NE(doc, nullptr);
        // Frees the tree when the lambda is left, also by an exception. The refused values below
        // all throw out of NoXMLParaTexto, and a plain xmlFreeDoc after the call would be skipped.
        struct Libera {
            xmlDoc* d;
            ~Libera() { xmlFreeDoc(d); }
        } libera{doc};
        dm->NoXMLParaTexto(xmlDocGetRootElement(doc));
    };
    // Each record has one bad value, and together they cover the integer and the decimal columns:
    // trailing letters, a fraction for an entity, two points, two signs and a currency sign. A
    // conversion that stops at the first odd character would accept some of them, such as 3 out of
    // "3x".
    const char* ruins[] = {
        "<REG><ENTIDADE>3x</ENTIDADE></REG>",
        "<REG><ENTIDADE>3.5</ENTIDADE></REG>",
        "<REG><NATINICIAL>D</NATINICIAL><SALDOINICIAL>12a</SALDOINICIAL></REG>",
        "<REG><MOVIMENTOCREDITO>1.2.3</MOVIMENTOCREDITO></REG>",
        "<REG><MOVIMENTODEBITO>--5</MOVIMENTODEBITO></REG>",
        "<REG><NATFINAL>C</NATFINAL><SALDOFINAL>R$ 7</SALDOFINAL></REG>",
    };
    for (const char* r : ruins) {
        SCOPED_TRACE(r);
        try {
            achata(r);
            // Unlike FAIL this does not end the test, so the remaining values are still tried and
            // each one is named by the trace.
            ADD_FAILURE() << "no conversion error";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.Kind(), db::DbErrorKind::TypeConversion);
        }
        // The row begun before the bad value must have been given up. If the set stayed in Insert,
        // the next record could post or overwrite a half-filled row.
        EXPECT_NE(dm->Qrb.State(), db::DatasetState::Insert);
    }
    // Starts again from an empty set, so that the count of 1 below can only come from the accepted
    // record.
    if (dm->Qrb.IsOpen()) dm->Qrb.Close();
    // Spaces around the number are tolerated and " 12 " gives 12. "1,5" is read as 1.5 and, with
    // nature "D", stored as -1.5.
    achata("<REG><ENTIDADE> 12 </ENTIDADE><NATINICIAL>D</NATINICIAL><SALDOINICIAL>1,5</SALDOINICIAL></REG>");
    ASSERT_EQ(dm->Qrb.RecordCount(), 1);
    EXPECT_EQ(dm->Qrb.FieldByName("ENTIDADE").AsInteger(), 12);
    EXPECT_EQ(dm->Qrb.FieldByName("SALDOINICIAL").AsDecimal(), db::Decimal::Parse("-1.5"));
}

// The previous year's database is named by the client row's fiscal year less one: a year that is not a
// number is a conversion error before any attach, not a database "QVOR-1.FDB" or "QVOR19.FDB".
TEST_F(BaseDadosTDM, PreviousYearOfAFiscalYearThatIsNoNumberIsAConversionError) {
    // Two ways in which a lenient conversion would go wrong: "20X6" could be read as 20, which
    // less one names the 19 database, and "ABCD" as 0, which names -1.
    for (const char* mexer : {"20X6", "ABCD"}) {
        {
            db::Query q(dm->Conexao);
            q.SetSQL(std::string("UPDATE CADCLI SET MEXER = '") + mexer + "'");
            q.ExecSQL();
        }
        // Forces the changed MEXER to be read at the next use; ConexaoAnt takes the year from the
        // client row when it is opened.
        dm->QrCliente.Close();
        EXPECT_THROW(dm->ConexaoAnt.Open(), qvor::os::ErroConversao) << mexer;
        EXPECT_FALSE(dm->ConexaoAnt.IsOpen()) << mexer;
    }
}

TEST_F(BaseDadosTDM, OtherConnectionsFindTheirDatabases) {
    // 2026 less one gives QVOR2025.FDB. The name is settled while connecting, so the parameters
    // are looked at after Open and not before.
    dm->ConexaoAnt.Open();  // the previous fiscal year's database
    EXPECT_NE(dm->ConexaoAnt.Params().database.find("QVOR2025.FDB"), std::string::npos);
    dm->ConexaoAnt.Close();
    dm->plano.Open();
    EXPECT_NE(dm->plano.Params().database.find("TCE_PCASP.FDB"), std::string::npos);
    dm->plano.Close();
    // The chart connection is closed first, and then the file is removed so that the next connect
    // cannot find it. The user gets the dialog and the caller still gets an exception, so nobody
    // goes on without a chart.
    std::filesystem::remove(inst->ChartPath());
    EXPECT_ANY_THROW(dm->ConexaoPCASP.Open());
    EXPECT_EQ(dialogos.Ultimo().texto,
              "Base de Dados com o plano de contas MURAVE não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado.");
    EXPECT_EQ(dialogos.Ultimo().titulo, "Erro na Base de Dados");
}

// The database test of a connect keeps its own attachment open until the connect, and the tested
// connection goes on with it: the file is attached once for both; nothing else is left attached
// afterwards, and closing the connection ends that attachment. Each database counts, at every connect,
// the user attachments already there (a connect trigger).
TEST_F(BaseDadosTDM, DatabaseTestsAttachmentIsTheTestedConnections) {
    // The module has to go before the triggers are created; it is built again further down, so
    // that every one of its connects is counted from the start.
    dm.reset();
    // Adds a numbered log of connects to a database. The row is written in an autonomous
    // transaction, so it is kept whatever becomes of the connecting transaction. The count leaves
    // out the new attachment itself and the server's own system attachments.
    const auto registra = [](db::Connection& c) {
        c.ExecuteImmediate("CREATE SEQUENCE G_LIGACOES_TESTE");
        c.ExecuteImmediate("CREATE TABLE LIGACOES_TESTE (N BIGINT, OUTRAS INTEGER)");
        c.ExecuteImmediate(
            "CREATE TRIGGER REGISTRA_LIGACOES_TESTE ON CONNECT AS BEGIN IN AUTONOMOUS TRANSACTION DO "
            "INSERT INTO LIGACOES_TESTE (N, OUTRAS) VALUES (GEN_ID(G_LIGACOES_TESTE, 1), (SELECT COUNT(*) FROM "
            "MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0)); END");
    };
    registra(inst->Fiscal());
    registra(inst->Chart());
    inst->CloseAll();
    // the attachments other than the caller's own at each connect since `desde`, in their order
    const auto outras = [this](const std::filesystem::path& banco, long long desde) {
        // The look-up connects too and thereby adds a row of its own, numbered last. That row is
        // useful: it tells how many other attachments exist at this moment.
        db::Connection c(inst->Params(banco));
        c.Open();
        db::Query q(c);
        q.SetSQL("SELECT OUTRAS FROM LIGACOES_TESTE WHERE N > :N ORDER BY N");
        q.ParamByName("N").SetInt64(desde);
        q.Open();
        std::vector<int> r;
        for (; !q.Eof(); q.Next()) r.push_back(q.FieldAt(0).AsInteger());
        return r;  // the last is this look-up's own connect
    };
    // Built after the triggers exist and the installation's connections are closed, so the first
    // row of the fiscal database stems from the module's own connect.
    dm = std::make_unique<TDM>();
    ASSERT_TRUE(dm->Conexao.IsOpen());
    // Both chart connections are closed so that the chart case starts without attachments from the
    // module; otherwise the counts of 0 and 1 could not be told apart.
    dm->ConexaoPCASP.Close();
    dm->plano.Close();
    const struct Caso {
        const char* nome;
        std::filesystem::path banco;
        db::Connection* conexao;
    } casos[] = {
        {"fiscal year, main connection", inst->FiscalPath(), &dm->Conexao},
        {"chart, chart connection", inst->ChartPath(), &dm->plano},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        long long desde = 0;
        // For the main connection the module's creation is the connect under test, so counting
        // starts at 0. The chart connection is opened again here, and `desde` skips the rows
        // written before that.
        if (c.conexao != &dm->Conexao) {
            // the chart: the data module's creation connected it already; one more connect of it now
            desde = static_cast<long long>(outras(c.banco, 0).size());  // numbered from 1, the look-up's last
            c.conexao->Open();
        }
        // the test's attach alone (then the look-up's own)
        const auto depois = outras(c.banco, desde);
        // Two rows are the tested connect and this look-up. If the database test and the
        // connection attached separately, there would be three. The first row counts 0 others and
        // the second counts 1, the tested connection itself.
        ASSERT_EQ(depois.size(), 2u);
        EXPECT_EQ(depois[0], 0);
        EXPECT_TRUE(c.conexao->IsOpen());
        // once open, the tested connection is the only attachment left
        EXPECT_EQ(depois.back(), 1);
        c.conexao->Close();
        // After closing, the look-up sees no other attachment, so the one used for the database
        // test has ended with the connection and does not linger.
        EXPECT_EQ(outras(c.banco, 0).back(), 0);
    }
}

TEST_F(BaseDadosTDM, EntityQueriesEditExistingRowsOnly) {
    dm->AbreCdsEntidade();
    ASSERT_EQ(dm->CdsEntidade.RecordCount(), 1);  // the entity with a budget record
    // The set is for editing only: Append raises no error but is taken back at once, leaving the
    // state at Browse and the number of rows unchanged.
    dm->CdsEntidade.Append();
    EXPECT_EQ(dm->CdsEntidade.State(), db::DatasetState::Browse);
    EXPECT_EQ(dm->CdsEntidade.RecordCount(), 1);
    dm->CdsEntidade.Edit();
    dm->CdsEntidade.FieldByName("NOME").SetString("CÂMARA");
    dm->CdsEntidade.Post();  // saved at once
    EXPECT_FALSE(dm->CdsEntidade.UpdatesPending());
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA = 2 AND NOME = 'CÂMARA'"), 1);
    // The tag switches off the saving on each Post. With 0 the change goes to the table at once,
    // as for CÂMARA; with 1 it stays pending until the caller applies or cancels it.
    dm->TagCdsEntidade = 1;  // a batch of the caller's own
    dm->CdsEntidade.Edit();
    dm->CdsEntidade.FieldByName("NOME").SetString("OUTRO");
    dm->CdsEntidade.Post();
    EXPECT_TRUE(dm->CdsEntidade.UpdatesPending());
    // The pending change is dropped and the tag set back, so the module is not destroyed with
    // unsaved rows or in batch mode.
    dm->CdsEntidade.CancelUpdates();
    dm->TagCdsEntidade = 0;
}

TEST(CodigoUsuario, CommandLineForm) {
    // The user name arrives from the command line with %20 for each space, since a real space
    // would split the argument.
    EXPECT_EQ(datamodules::CodigoUsuarioLinhaComando("JOAO%20DA%20SILVA"), "JOAO DA SILVA");
    // An empty text or an empty key gives an empty result instead of an error. Otherwise the
    // result is as long as the text, three characters for "ABC" whatever the length of the key.
    EXPECT_EQ(datamodules::CodigoCifrado("", "k"), "");
    EXPECT_EQ(datamodules::CodigoCifrado("A", ""), "");
    EXPECT_EQ(datamodules::CodigoCifrado("ABC", "k").size(), 3u);
}

}  // namespace

TEST_F(BaseDadosTDM, RecordChangesGoToTheAuditLog) {
    // Describes one inserted record with a single field that has a new value and no old one, as
    // fits an insert.
    datamodules::TRegistroDelta inserido;
    datamodules::TCampoDelta campo;
    campo.nome = "VALOR";
    campo.novo = db::Value(std::string("novo valor"));
    inserido.campos.push_back(campo);
    const std::string conta = "SELECT COUNT(*) FROM LOG_DB WHERE TABELA = 'CONFIG_QVOR'";

    // without an audit log nothing is written
    dm->LogAlteracoesDataSet("ana", "CONFIG_QVOR", inserido, datamodules::ukInsert);
    EXPECT_EQ(Contagem(conta), 0);

    datamodules::TContextoLog ctx;
    // The context holds functions and not values, so connection, user and client are asked for
    // when a change is logged. They capture the fixture and must not be called after it has ended.
    ctx.conexaoPrincipal = [this] { return &dm->Conexao; };
    ctx.usuario = [] { return std::string("ana"); };
    ctx.cadCli = [this] { return dm->CADCLI.get(); };
    // The log is directed to the fiscal database itself, which is why Contagem can find the row
    // through the main connection.
    ctx.parametrosBDLog = [this] { return inst->Params(inst->FiscalPath()); };
    ctx.executavel = datamodules::TInfoExecutavel{"/opt/qvor/murave", "murave", "1.0.0.0"};
    datamodules::TdmLog log(std::move(ctx));
    // Only the address of a local object is registered. It is taken back right after the call,
    // before `log` goes out of scope, or the global would point to a destroyed object in later
    // tests.
    datamodules::DefinirDmLog(&log);
    dm->LogAlteracoesDataSet("ana", "CONFIG_QVOR", inserido, datamodules::ukInsert);
    datamodules::DefinirDmLog(nullptr);
    EXPECT_EQ(Contagem(conta), 1);
}

namespace {

// Adds a shortcut for further rows to the base fixture. It derives from it so that these tests
// start from the same client, entities and empty chart.
class ComponentesTDM : public BaseDadosTDM {
protected:
    // Runs one statement without a result on the main connection. What it writes outlives the
    // module: the partition test inserts a client, builds a new module, and that one sees it.
    void Executa(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.ExecSQL();
    }
};

// An entity is in use with any one of a budget row, an expense sheet, a bank account or a plan action; one
// with none of them is not listed.
TEST_F(ComponentesTDM, EntitiesInUseByAnyOfTheirRecords) {
    // Entities 5, 6 and 7 get one kind of record each, and entity 2 has the fixture's budget row.
    // That makes each kind decisive on its own; 1, 3 and 4 have none and must be missing from the
    // list.
    for (const char* sql : {
             "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO) VALUES (5, 0, 5, 2)",
             "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO) VALUES (6, 0, 6, 2)",
             "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO) VALUES (7, 0, 7, 2)",
             "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA) VALUES (1, 0, 1, 5)",
             "INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA) VALUES (1, 0, '1', 6)",
             "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA) VALUES (1, 0, 7)",
         })
        Executa(sql);
    dm->AbreCdsEntidade();
    std::vector<std::string> listadas;
    for (dm->CdsEntidade.First(); !dm->CdsEntidade.Eof(); dm->CdsEntidade.Next())
        listadas.push_back(dm->CdsEntidade.FieldByName("EMPRESA").AsString());
    EXPECT_EQ(listadas, (std::vector<std::string>{"2", "5", "6", "7"}));
}

TEST_F(ComponentesTDM, SharedQueriesOpenAndSelectWhatTheyShould) {
    // Body 01/02 qualifies by a budget row, 01/03 by a diary row; 99/01 has a diary row too but is
    // not to be listed. Unit 010302 belongs to a listed body but has neither row. The rows with DB
    // 1 have to vanish once a partition filter applies.
    for (const char* sql : {
             "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (1, 0, '01', '02', 'CAMARA')",
             "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (2, 0, '01', '03', 'DIARIO')",
             "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (3, 0, '99', '01', 'EXTRA')",
             "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (4, 1, '01', '04', 'OUTRA PARTICAO')",
             "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, FK_TABORGAO, CODLO) VALUES (1, 0, '01', '02', '01', 1, '010201')",
             "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, FK_TABORGAO, CODLO) VALUES (2, 0, '01', '03', '01', 2, '010301')",
             "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, FK_TABORGAO, CODLO) VALUES (3, 0, '01', '03', '02', 2, '010302')",
             "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, FK_TABORGAO, CODLO) VALUES (4, 1, '01', '04', '01', 4, '010401')",
             "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (2, 0, 1, '01', '02', '01')",
             "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (3, 1, 1, '01', '04', '01')",
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, CDPODER, CDORGAO, CODLO) VALUES (1, 0, '01', '03', '010301')",
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, CDPODER, CDORGAO, CODLO) VALUES (2, 0, '99', '01', '990101')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('411200000', 'RECEITA')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('331900000', 'DESPESA')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('111100000', 'CAIXA')",
             "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, NIVEL) VALUES (1, 0, '11120101', 'IPTU', 4)",
             "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOMRE, NIVEL) VALUES (2, 1, '11120101', 'OUTRA', 4)",
             "INSERT INTO RECORC (PK_RECORC, DB, EMPRESA, CODRE, VALOR) VALUES (1, 0, 1, '11120101', 10.00)",
             "INSERT INTO RECORC (PK_RECORC, DB, EMPRESA, CODRE, VALOR) VALUES (2, 1, 1, '11120101', 10.00)",
             "INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, CODRE, VALOR) VALUES (1, 0, '11120101', 1.25)",
             "INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, CODRE, VALOR) VALUES (2, 0, '11120102', 2.50)",
             "INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, CODRE, VALOR) VALUES (3, 1, '11120102', 9.00)",
         })
        Executa(sql);
    // first with one client (no partition), then with a second client: everything of partition 1 is left out
    for (const bool particao : {false, true}) {
        if (particao) {
            // The partition filter exists only when there is more than one client, and it is
            // settled when the module is created. So the second client is inserted first and the
            // module is built again; the old one is released before the new one registers itself.
            Executa("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (2, 1, 1, 'OUTRO', '2026', 'SP', '2')");
            dm.reset();
            dm = std::make_unique<TDM>();
            ASSERT_FALSE(dm->FiltraDB().empty());
        }
        SCOPED_TRACE(particao ? "with partition" : "without partition");
        dm->AbreCDS_UO();  // the budget body and the one with diary rows; not the '99' one
        std::vector<std::string> uos;
        for (dm->CDS_UO.First(); !dm->CDS_UO.Eof(); dm->CDS_UO.Next())
            uos.push_back(dm->CDS_UO.FieldByName("UO").AsString());
        EXPECT_EQ(uos, (particao ? std::vector<std::string>{"0102", "0103"}
                                 : std::vector<std::string>{"0102", "0103", "0104"}));
        dm->AbreCDS_UE();
        std::vector<int64_t> ues;
        for (dm->CDS_UE.First(); !dm->CDS_UE.Eof(); dm->CDS_UE.Next())
            ues.push_back(dm->CDS_UE.FieldByName("PK_TABUNIDADE").AsInt64());
        // Unit 3 (010302) is missing in both passes, since a unit must have a budget or diary row
        // itself. Unit 4 belongs to partition 1 and shows up only in the first pass.
        EXPECT_EQ(ues, (particao ? std::vector<int64_t>{1, 2} : std::vector<int64_t>{1, 2, 4}));
        dm->CDS_UO.Append();  // editing existing rows only
        EXPECT_EQ(dm->CDS_UO.State(), db::DatasetState::Browse);
        if (particao) {  // a body with a court code: its unit "00" gets 0; cleared: null
            // The unit "00" stands for the body itself and follows its court code. Changing the
            // code of 0102 to 12 has to reach two tables, TABORGAO and TABUNIDADE, in one saved
            // Post.
            Executa("INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, FK_TABORGAO) VALUES (5, 0, '01', '02', '00', 1)");
            ASSERT_TRUE(dm->CDS_UO.Locate("UO", db::Value(std::string("0102"))));
            dm->CDS_UO.Edit();
            dm->CDS_UO.FieldByName("CODMURAVE").SetString("12");
            dm->CDS_UO.Post();
            EXPECT_FALSE(dm->CDS_UO.UpdatesPending());
            EXPECT_EQ(Contagem("SELECT COUNT(*) FROM TABORGAO WHERE PK_TABORGAO = 1 AND CODMURAVE = '12'"), 1);
            EXPECT_EQ(Contagem("SELECT COUNT(*) FROM TABUNIDADE WHERE PK_TABUNIDADE = 5 AND CODMURAVE = '0'"), 1);
            dm->CDS_UO.Edit();
            dm->CDS_UO.FieldByName("CODMURAVE").SetNull();
            dm->CDS_UO.Post();
            EXPECT_EQ(Contagem("SELECT COUNT(*) FROM TABUNIDADE WHERE PK_TABUNIDADE = 5 AND CODMURAVE IS NULL"), 1);
        }

        // The first digit of the account separates the queries: 411200000 is revenue, 331900000 is
        // expense, and 111100000 appears in neither.
        dm->QrBalcoRec.Open();
        dm->QrBalcoDes.Open();
        EXPECT_EQ(dm->QrBalcoRec.RecordCount(), 1);
        EXPECT_EQ(dm->QrBalcoDes.FieldByName("BALCO").AsString(), "331900000");
        dm->CdsRecorc.Open();  // the revenue names of its own partition only
        // Two revenue rows and two names share code 11120101. Without a partition each row joins
        // both names, giving 2 × 2 = 4; with one, a single row meets a single name.
        ASSERT_EQ(dm->CdsRecorc.RecordCount(), particao ? 1 : 4);
        if (particao) {
            EXPECT_EQ(dm->CdsRecorc.FieldByName("NOMRE").AsString(), "IPTU");
        }
        dm->CdsDescontos.Open();
        // Within partition 0 the sum is 1.25 + 2.50 = 3.75. The 9.00 of partition 1 is added only
        // while no partition applies, giving 12.75.
        EXPECT_EQ(dm->TotalDescontos().ToString(2), particao ? "3.75" : "12.75");
        dm->cdsCabRel.Open();
        EXPECT_EQ(dm->cdsCabRel.FieldByName("CLNT1").AsString(), "CLIENTE");
        dm->cdsLogo.Open();
        EXPECT_NE(dm->cdsLogo.FindField("MOSTRA"), nullptr);
        dm->CdsConpla_Tce.Open();
        for (const char* campo : {"BALCO", "TITCO", "D_C", "CREDIT", "DEBIT", "SALDO", "TIPO", "GRUPO", "ESPECIFIC", "FUNCAO"})
            EXPECT_NE(dm->CdsConpla_Tce.FindField(campo), nullptr) << campo;
        dm->CdsConpla_Tce.Close();
    }

    // None of the queries above may open this connection as a side effect. The sets opened next
    // need only their field definitions, including the fourth year of the plan.
    EXPECT_FALSE(dm->ConexaoZJK.IsOpen());
    dm->CdsTempPPA.Open();
    EXPECT_NE(dm->CdsTempPPA.FindField("ANO4"), nullptr);
    dm->CdsDadosAcao.Open();
    EXPECT_NE(dm->CdsDadosAcao.FindField("VALOR4"), nullptr);
    EXPECT_NE(dm->CdsDadosAcao.FindField("UNIDORC"), nullptr);
}

TEST_F(ComponentesTDM, RefusedRowsShowTheirQueriesMessageAndNothingIsWritten) {
    EXPECT_EQ(TDM::MensagemR("falhou"), "Atenção: O seguinte erro ocorreu: \r\rfalhou\r\rOperação Cancelada !!!");
    Executa("INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, CODRE, VALOR) VALUES (1, 0, '1', 1)");
    dm->CdsDescontos.Open();
    EXPECT_EQ(dm->CdsDescontos.FieldByName("VALOR").DisplayFormat(), "#,##0.00");
    EXPECT_EQ(dm->CdsDescontos.FieldByName("CODRE").EditMask(), "0000\\.00\\.00\\.00;1;_");
    dm->CdsDescontos.Append();
    // Key 1 was inserted just above, so the row is accepted by the set and refused only by the
    // database when the updates are applied.
    dm->CdsDescontos.FieldByName("PK_RECORC_DEDUCOES").SetInteger(1);  // a key already taken
    dm->CdsDescontos.FieldByName("CODRE").SetString("2");
    dm->CdsDescontos.Post();
    // The result is the number of rows that were refused, so 0 means success. The row stays
    // pending with its error, which allows correcting the key to 5 and applying the same set
    // again.
    EXPECT_EQ(dm->AplicaAtualizacoes(dm->CdsDescontos), 1);
    // the revenue deductions show the database-error message of a failed save, not message R
    const std::string erro = dm->CdsDescontos.UpdateErrors().at(0).message;
    EXPECT_EQ(dialogos.Ultimo().texto, shell::MensagensErroRestricao(erro).back().texto);
    EXPECT_TRUE(dm->CdsDescontos.UpdatesPending());
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM RECORC_DEDUCOES"), 1);
    dm->CdsDescontos.Edit();
    dm->CdsDescontos.FieldByName("PK_RECORC_DEDUCOES").SetInteger(5);
    dm->CdsDescontos.Post();
    EXPECT_EQ(dm->AplicaAtualizacoes(dm->CdsDescontos), 0);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM RECORC_DEDUCOES"), 2);

    // a refused post: the message, then a silent abort that leaves the row being edited
    dm->CdsDescontos.SetBeforePost([](db::Dataset&) {
        throw db::DbError(db::DbErrorKind::RequiredField, "Field 'CODRE' must have a value");
    });
    dm->CdsDescontos.Append();
    const size_t antes = dialogos.Quantidade();
    EXPECT_THROW(dm->CdsDescontos.Post(), db::AbortError);
    EXPECT_EQ(dm->CdsDescontos.State(), db::DatasetState::Insert);
    // Compared by count because one error may produce several messages; the dialogs shown must be
    // exactly as many as the error text yields. The AbortError itself adds none.
    EXPECT_EQ(dialogos.Quantidade(), antes + shell::MensagensErroRestricao("Field 'CODRE' must have a value").size());
    dm->CdsDescontos.Cancel();
    dm->CdsDescontos.SetBeforePost(nullptr);

    // the budget bodies show message R for a refused row, whoever applies them
    Executa("INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (1, 0, '01', '02', 'CAMARA')");
    Executa("INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (9, 0, 1, '01', '02', '01')");
    dm->AbreCDS_UO();
    ASSERT_EQ(dm->CDS_UO.RecordCount(), 1);
    Executa("DELETE FROM TABORGAO");  // gone meanwhile: the update touches no row
    // Batch mode keeps the Post below from saving at once, so the refusal can be produced by an
    // explicit ApplyUpdates as any caller might do it.
    dm->TagCDS_UO = 1;
    dm->CDS_UO.Edit();
    dm->CDS_UO.FieldByName("ORGAO").SetString("07");
    dm->CDS_UO.Post();
    // UO is made of PODER "01" and ORGAO, so changing the latter to "07" gives 0107 in the set
    // itself, before anything is saved.
    EXPECT_EQ(dm->CDS_UO.FieldByName("UO").AsString(), "0107");  // the body's code follows its parts
    EXPECT_EQ(dm->CDS_UO.ApplyUpdates(-1), 1);
    EXPECT_EQ(dialogos.Ultimo().texto.rfind("Atenção: O seguinte erro ocorreu: \r\r", 0), 0u);
    EXPECT_TRUE(dm->CDS_UO.UpdatesPending());
    dm->CDS_UO.CancelUpdates();
    dm->TagCDS_UO = 0;
}

TEST_F(ComponentesTDM, OrderOfTheChartQueries) {
    // The titles are in another order than the accounts: sorted by TITCO the result would be
    // 411100000, 411300000, 411200000. The expected list can therefore only come from sorting by
    // BALCO.
    for (const char* sql : {"INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('411300000', 'B')",
                            "INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('411100000', 'A')",
                            "INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('411200000', 'C')"})
        Executa(sql);
    dm->QrBalcoRec.Open();
    EXPECT_EQ(dm->QrBalcoRec.IndexFieldNames(), "BALCO");
    std::vector<std::string> contas;
    for (dm->QrBalcoRec.First(); !dm->QrBalcoRec.Eof(); dm->QrBalcoRec.Next())
        contas.push_back(dm->QrBalcoRec.FieldByName("BALCO").AsString());
    EXPECT_EQ(contas, (std::vector<std::string>{"411100000", "411200000", "411300000"}));
    dm->CdsConpla_Tce.Open();  // a filled chart is only ordered by account
    EXPECT_EQ(dm->CdsConpla_Tce.IndexFieldNames(), "BALCO");
    EXPECT_TRUE(dm->CdsConpla_Tce.FieldByName("BALCO").Required());
    dm->CdsConpla_Tce.Close();
    // the scratch query leaves no order for its next user
    dm->QrAux.SetSQL("SELECT BALCO FROM CONPLA_TCE");
    dm->QrAux.Open();
    dm->QrAux.SetIndexFieldNames("BALCO");
    dm->QrAux.Close();
    EXPECT_EQ(dm->QrAux.IndexFieldNames(), "");
}

TEST_F(ComponentesTDM, PublishingAsksAndHandsTheReportOver) {
    // Copies of what is handed over are kept here, so they can be compared after the calls. `pode`
    // is captured by reference, which lets the test change the permission between two calls.
    std::vector<TDM::TPublicacaoWeb> publicados;
    bool pode = false;
    dm->PodePublicarWeb = [&](db::Connection& c) {
        EXPECT_EQ(&c, &dm->Conexao);
        return pode;
    };
    dm->SalvaRelatorioWeb = [&](const TDM::TPublicacaoWeb& p) {
        publicados.push_back(p);
        return true;
    };
    const size_t antes = dialogos.Quantidade();
    // Permission is asked before the user is. Without it the call returns false and the number of
    // dialogs does not change.
    EXPECT_FALSE(dm->SALVA_WEB("", "REL01", "BALANCO", "Balanço", "01/2026", nullptr));  // may not: no question
    EXPECT_EQ(dialogos.Quantidade(), antes);

    pode = true;
    dialogos.Responde(ui::ResultadoModal::Nao);
    EXPECT_FALSE(dm->SALVA_WEB("", "REL01", "BALANCO", "Balanço", "01/2026", nullptr));
    // A copy, because later dialogs replace the last one. The default button is "No", so
    // confirming by accident does not publish anything.
    const auto pedido = dialogos.Ultimo();
    EXPECT_EQ(pedido.titulo, "PUBLICAR WEB ?");
    EXPECT_EQ(pedido.texto, "Deseja publicar ou republicar esse relatório no Portal da Transparência?");
    EXPECT_EQ(pedido.tipo, ui::TipoDialogo::Confirmacao);
    EXPECT_EQ(pedido.padrao, ui::Botao::Nao);
    EXPECT_TRUE(publicados.empty());

    dialogos.Responde(ui::ResultadoModal::Sim);
    EXPECT_TRUE(dm->SALVA_WEB("", "REL01", "BALANCO", "Balanço", "01/2026", nullptr));
    dialogos.Responde(ui::ResultadoModal::Sim);
    EXPECT_TRUE(dm->SALVA_WEB("7", "REL02", "RREO", "Anexo", "02/2026", nullptr));
    dialogos.Responde(ui::ResultadoModal::Sim);
    // This form publishes a finished file by its path and not a report object. It asks with a
    // longer question and takes entity and year from the client, since the caller passes neither.
    EXPECT_TRUE(dm->SALVA_WEB_TCE("RGF", "REL03", "Gestão", "1Q", "/tmp/rel.pdf"));
    EXPECT_EQ(dialogos.Ultimo().texto,
              "Deseja publicar ou republicar esse relatório no Portal da Transparência também no menu Prestação de Contas?");
    ASSERT_EQ(publicados.size(), 3u);
    // An empty entity is replaced by the client's own, "1", while "7" in the second call is kept.
    // The year comes from the client's fiscal year and not from the period "01/2026".
    EXPECT_EQ(publicados[0].entidade, "1");  // the client's own entity
    EXPECT_EQ(publicados[0].exercicio, "2026");
    EXPECT_EQ(publicados[0].grupo, "PRESTACAO");
    EXPECT_EQ(publicados[0].subgrupo, "BALANCO");
    EXPECT_EQ(publicados[0].codigorel, "REL01");
    EXPECT_TRUE(publicados[0].arquivo.empty());
    EXPECT_EQ(publicados[1].entidade, "7");
    EXPECT_EQ(publicados[2].entidade, "1");
    EXPECT_EQ(publicados[2].exercicio, "2026");
    EXPECT_EQ(publicados[2].arquivo, "/tmp/rel.pdf");
    EXPECT_EQ(publicados[2].report, nullptr);
}

}  // namespace
