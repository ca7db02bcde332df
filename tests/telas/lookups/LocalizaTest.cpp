/*
 * Checks the lookup screens for accounts, entities and links, and the functions beneath them. The
 * first tests call MontaConsultaDescon and MontaArvoreVinculos directly and compare SQL text,
 * parameters and tree nodes, with VerificacoesFixas supplying the rule answers; one test puts the
 * real registration checker behind the same interface. The PesquisaContaTest cases then run the
 * forms against a seeded database, setting fields and calling the event handlers by hand. Fields
 * keep their values between calls, so the steps inside a test depend on their order.
 */
#include <gtest/gtest.h>

#include "support/qt/AmbienteQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "rules/Verificacoes_Cadastro.h"
#include "telas/lookups/Localiza.h"
#include "telas/lookups/VerificacoesVinculo.h"
#include "support/TestInstallation.h"

using namespace qvor::shell;

namespace {

[[maybe_unused]] ::testing::Environment* const g_ambiente = qvor::testes::RegistraAmbienteQt("test_telas_lookups");

// Rule answers set by the test: a group is accepted only if it is in validos, and the integer
// argument is ignored. Tests change the members between calls to see the same rows judged
// differently.
class VerificacoesFixas : public IVerificacoesVinculo {
public:
    std::set<std::string> validos;
    bool camara = false;
    std::string MontaFiltroVinculoReceitaFonte(const std::string&, const std::string&, const std::vector<std::string>&,
                                               const std::string&) override {
        return {};
    }
    bool VERIFICA_GRUPO_VINCULO(const std::string& g, int) override { return validos.count(g) > 0; }
    bool Verifica_CamaraTirvelMG() override { return camara; }
};

TEST(ConsultaDescon, SemFiltrosECondicoesLigadas) {
    // The base text ends in a blank even without filters, which is why the filtered text below has
    // two blanks before WHERE.
    EXPECT_EQ(MontaConsultaDescon({}).sql, "SELECT * FROM DESCON ");
    FiltrosConta f;
    f.recur = " d'agua ";
    f.banco = "001";
    f.vingrupo = "1 ";
    f.situacao = SituacaoConta::Abertas;
    ConsultaSQL c = MontaConsultaDescon(f);
    EXPECT_EQ(c.sql,
              "SELECT * FROM DESCON  WHERE Upper(DESCON.RECUR) LIKE CAST(:RECUR1 AS VARCHAR(250)) AND DESCON.BANCO = "
              "CAST(:BANCO AS VARCHAR(250)) AND DESCON.VINGRUPO LIKE CAST(:VINGRUPO AS VARCHAR(250)) AND "
              "DESCON.DATA_ENCERRA IS NULL");
    // Typed text must reach the database only as parameters; the apostrophe in d'agua would show
    // up here if it were pasted into the SQL.
    EXPECT_EQ(c.sql.find('\''), std::string::npos);
    // Four filters but three parameters: the open-account condition is a plain IS NULL.
    ASSERT_EQ(c.parametros.size(), 3u);
    // Trimmed, put in upper case to match Upper(DESCON.RECUR), then given a % for a prefix search.
    EXPECT_EQ(c.parametros[0].second, "D'AGUA%");
    EXPECT_EQ(c.parametros[2].second, "1%");
    // a blank inside the group or the code typed stands for any one character
    FiltrosConta v;
    v.vingrupo = "0 1";
    v.vincodigo = " 1 0 ";
    const ConsultaSQL cv = MontaConsultaDescon(v);
    ASSERT_EQ(cv.parametros.size(), 2u);
    EXPECT_EQ(cv.parametros[0], (std::pair<std::string, std::string>{"VINGRUPO", "0_1%"}));
    // Outer blanks are trimmed before inner ones become _, so " 1 0 " gives 1_0% and not _1_0_%.
    EXPECT_EQ(cv.parametros[1], (std::pair<std::string, std::string>{"VINCODIGO", "1_0%"}));
}

// The same refused group, 002, is treated in four ways: SP keeps it with a suffix and in red, MG
// drops it, MG with camara set keeps it marked but not red, and RS does not mark it.
TEST(ArvoreVinculos, GruposRecusadosPorEstado) {
    std::vector<LinhaVinculo> linhas = {
        {"001", "GERAL", "100", "RECURSOS"}, {"001", "GERAL", "110", "OUTROS"}, {"002", "SAUDE", "200", "SUS"}};
    VerificacoesFixas v;
    v.validos = {"001"};
    auto sp = MontaArvoreVinculos(linhas, "SP", &v);
    ASSERT_EQ(sp.size(), 2u);
    EXPECT_EQ(sp[0].texto, "001   GERAL");
    EXPECT_EQ(sp[0].filhos[1].texto, "001 110   OUTROS");
    EXPECT_EQ(sp[1].filhos[0].texto, "002 200   SUS (Inválido p/ MURAVE)");
    EXPECT_TRUE(VinculoEmVermelho("SP", sp[1].filhos[0].texto));
    auto mg = MontaArvoreVinculos(linhas, "MG", &v);
    ASSERT_EQ(mg.size(), 1u);
    v.camara = true;
    auto camara = MontaArvoreVinculos(linhas, "MG", &v);
    ASSERT_EQ(camara.size(), 2u);
    EXPECT_TRUE(camara[1].filhos[0].invalido);
    EXPECT_FALSE(VinculoEmVermelho("MG", camara[1].filhos[0].texto));
    auto rs = MontaArvoreVinculos(linhas, "RS", &v);
    EXPECT_FALSE(rs[1].filhos[0].invalido);
}

// A group that comes back after another, or under another name, is judged as itself each time.
TEST(ArvoreVinculos, GrupoQueVoltaOuMudaDeNome) {
    // A new top node starts whenever the code or the name differs from the row before. Six rows
    // give five nodes, because only the two adjacent 002 SAUDE rows share one.
    const std::vector<LinhaVinculo> linhas = {{"001", "GERAL", "100", "A"}, {"002", "SAUDE", "200", "B"},
                                              {"002", "SAUDE", "210", "C"}, {"001", "GERAL", "110", "D"},
                                              {"001", "OUTRO", "120", "E"}, {"002", "SAUDE", "220", "F"}};
    VerificacoesFixas v;
    v.validos = {"001"};
    const auto sp = MontaArvoreVinculos(linhas, "SP", &v);
    ASSERT_EQ(sp.size(), 5u);
    const std::vector<std::pair<std::string, std::vector<std::string>>> esperado = {
        {"001   GERAL", {"001 100   A"}},
        {"002   SAUDE", {"002 200   B (Inválido p/ MURAVE)", "002 210   C (Inválido p/ MURAVE)"}},
        {"001   GERAL", {"001 110   D"}},
        {"001   OUTRO", {"001 120   E"}},
        {"002   SAUDE", {"002 220   F (Inválido p/ MURAVE)"}}};
    for (std::size_t i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sp[i].texto, esperado[i].first);
        ASSERT_EQ(sp[i].filhos.size(), esperado[i].second.size());
        for (std::size_t j = 0; j < sp[i].filhos.size(); ++j) {
            EXPECT_EQ(sp[i].filhos[j].texto, esperado[i].second[j]);
            // The expected mark is derived from the node's own text: children of a 002 node are
            // refused, the others are not.
            EXPECT_EQ(sp[i].filhos[j].invalido, sp[i].texto.rfind("002", 0) == 0);
        }
    }
    // MG leaves the refused group's rows out, each time it comes.
    const auto mg = MontaArvoreVinculos(linhas, "MG", &v);
    // The nodes holding A and D stay apart although the 002 rows between them are dropped, so MG
    // gives three nodes, not two.
    ASSERT_EQ(mg.size(), 3u);
    EXPECT_EQ(mg[1].filhos.front().texto, "001 110   D");
    EXPECT_EQ(mg[2].texto, "001   OUTRO");
}

// The tree through the registration-rules checker: the lookup asks without the groups of earlier years'
// payables, so SP's groups withdrawn in 2027 are marked.
TEST(ArvoreVinculos, RegrasDoVerificadorDeCadastros) {
    qvor::test::TestInstallation inst;
    // The configuration row is replaced by one for SP and 2027 before the checker is built, since
    // state and year decide which groups it refuses.
    inst.Fiscal().ExecuteImmediate("DELETE FROM CADCLI");
    inst.Fiscal().ExecuteImmediate(
        "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, MEXER, EST, CGC) VALUES (1, 0, 1, '2027', 'SP', '1')");
    qvor::rules::TConfiguracaoVerificacoes cfg;
    cfg.credenciais.usuario = "SYSDBA";
    qvor::rules::TVerificacoesCadastro checador("1", inst.FiscalPath().string(), inst.ChartPath().string(), false, -1,
                                                cfg);
    // The adapter is declared after the checker it is built on, so it is destroyed first.
    TVerificacoesVinculoCadastro v(checador);
    const std::vector<LinhaVinculo> linhas = {
        {"201", "A", "001", "X"}, {"380", "B", "001", "Y"}, {"100", "C", "001", "Z"}};
    const auto arvore = MontaArvoreVinculos(linhas, "SP", &v);
    ASSERT_EQ(arvore.size(), 3u);
    // Of the three groups only 201 is refused; being SP, its node stays in the tree and is marked.
    EXPECT_TRUE(arvore[0].filhos[0].invalido);
    EXPECT_FALSE(arvore[1].filhos[0].invalido);
    EXPECT_FALSE(arvore[2].filhos[0].invalido);
    EXPECT_EQ(v.MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", "1112.50.01", {}, "VINGRUPO"), "");
    EXPECT_FALSE(v.Verifica_CamaraTirvelMG());
}

// Four accounts that differ in bank, entity and RECUR. Only account 2 has a closing date and only
// account 1 has a link, 110/100, which also exists in VINGRUPO and VINCODIGO.
class PesquisaContaTest : public ::testing::Test {
protected:
    qvor::test::TestInstallation inst;
    void SetUp() override {
        auto& c = inst.Fiscal();
        const char* linhas[] = {
            "INSERT INTO DESCON (CONTA, BANCO, BALCO, RECUR, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('1', '001', "
            "'111', 'zeta', 1, '110', '100')",
            "INSERT INTO DESCON (CONTA, BANCO, BALCO, RECUR, EMPRESA, DATA_ENCERRA) VALUES ('2', '104', '111', "
            "'Alfa', 2, '2025-01-31')",
            "INSERT INTO DESCON (CONTA, BANCO, BALCO, RECUR, EMPRESA) VALUES ('3', '001', '111', 'BETA D''AGUA', 1)",
            "INSERT INTO DESCON (CONTA, BANCO, BALCO, RECUR, EMPRESA) VALUES ('4', '237', '111', 'gama', 3)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC) VALUES (1, 'PREFEITURA', '1')",
            "INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('110', 'GERAL')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('110', '100', 'RECURSOS')",
        };
        for (const char* sql : linhas) c.ExecuteImmediate(sql);
    }
    // Returns the accounts in the dataset's current order, so a comparison checks sorting as well
    // as filtering. It moves the cursor and leaves it at the end.
    std::vector<std::string> Contas(qvor::db::Dataset& d) {
        std::vector<std::string> r;
        for (d.First(); !d.Eof(); d.Next()) r.push_back(d.FieldByName("CONTA").AsString());
        return r;
    }
};

TEST_F(PesquisaContaTest, TodosOsCamposVaziosListaTudoPorRecurso) {
    TFrmpesqconta f(inst.Fiscal(), "SP", nullptr);
    f.FormShow();
    // FormShow already lists everything without a search: Alfa, BETA D'AGUA, gama, zeta.
    EXPECT_EQ(Contas(f.cdsLocDescon()), (std::vector<std::string>{"2", "3", "4", "1"}));
    f.btnprocurarClick();
    EXPECT_EQ(Contas(f.cdsLocDescon()), (std::vector<std::string>{"2", "3", "4", "1"}));
    // The query text has no ORDER BY, so the order by RECUR seen above is applied outside it.
    EXPECT_EQ(f.Dados().Consulta().SQL(), "SELECT * FROM DESCON ");
}

TEST_F(PesquisaContaTest, TermosComApostrofoESituacao) {
    TFrmpesqconta f(inst.Fiscal(), "SP", nullptr);
    f.FormShow();
    f.editRECUR->setText("beta d'agua");
    f.btnprocurarClick();
    EXPECT_EQ(Contas(f.cdsLocDescon()), (std::vector<std::string>{"3"}));
    // Further terms match anywhere; a term longer than the column finds nothing.
    f.editRECUR->setText("b;d'ag");
    // The terms are split at the semicolon and must both hold: the text starts with B and contains
    // D'AG.
    f.btnprocurarClick();
    EXPECT_EQ(Contas(f.cdsLocDescon()), (std::vector<std::string>{"3"}));
    // The query casts its parameter to VARCHAR(250), so these 20 characters and the added % fit,
    // and the search ends in an empty result instead of an error.
    f.editRECUR->setText("12345678901234567890");
    f.btnprocurarClick();
    EXPECT_TRUE(f.cdsLocDescon().IsEmpty());
    // Filters add up and survive between searches; the long term left in place would keep every
    // later result empty.
    f.editRECUR->clear();
    f.rbEncerradas->setChecked(true);
    f.btnprocurarClick();
    EXPECT_EQ(Contas(f.cdsLocDescon()), (std::vector<std::string>{"2"}));
    f.rbAbertas->setChecked(true);
    f.editbanco->setText("001");
    f.edempresa->setText("1");
    f.btnprocurarClick();
    // Open accounts of bank 001 and entity 1, by RECUR: BETA D'AGUA (3), then zeta (1).
    EXPECT_EQ(Contas(f.cdsLocDescon()), (std::vector<std::string>{"3", "1"}));
    f.GridPesquisaTitleClick(2);  // CONTA
    // The title click reorders the rows already found; no new search is run.
    EXPECT_EQ(Contas(f.cdsLocDescon()), (std::vector<std::string>{"1", "3"}));
}

TEST_F(PesquisaContaTest, SaidaDoVinculoSemCorrespondencia) {
    qvor::ui::ApresentadorRoteirizado ap;
    qvor::ui::ApresentadorTemporario temp(ap);
    TFrmpesqconta f(inst.Fiscal(), "SP", nullptr);
    // The callbacks only count, so the test sees when the form would open a lookup without opening
    // one.
    int lookups = 0, empresas = 0;
    f.btnconsultaPreClick = [&] { ++lookups; };
    f.btnconsultaEmpresaClick = [&] { ++empresas; };
    f.edVingrupo->setText("1");
    f.edVinCodigo->setText("0");
    f.edVingrupoExit();
    // Group 110 starts with 1, so leaving the group field stays silent, whatever the code field
    // holds.
    EXPECT_EQ(lookups, 0);
    f.edVinCodigoExit();
    // Leaving the code field checks the pair: 110 fits the group, but its only code, 100, does not
    // start with 0.
    EXPECT_EQ(lookups, 1);
    ASSERT_EQ(ap.Quantidade(), 1u);
    EXPECT_EQ(ap.Ultimo().titulo, "Atenção");
    EXPECT_EQ(ap.Ultimo().texto, "Não existem vinculos iniciando com grupo \"1\" and subgrupo iniciando com \"0\"");
    f.edVingrupo->setText("9");
    f.edVingrupoExit();
    // The code field still holds 0, but leaving the group checks and reports the group alone.
    EXPECT_EQ(ap.Ultimo().texto, "Não existem vinculos iniciando com 9");
    EXPECT_EQ(lookups, 2);
    // A blank in the group matches any character.
    f.edVingrupo->setText("1 0");
    // "1 0" is matched as 1_0% and finds 110, so the count stays at 2.
    f.edVingrupoExit();
    EXPECT_EQ(lookups, 2);
    f.edempresa->setText("1");
    f.edEmpresaExit();
    // Entity 1 is in TABEMPRESA and passes silently; 7 is not, and opens the lookup.
    EXPECT_EQ(empresas, 0);
    f.edempresa->setText("7");
    f.edEmpresaExit();
    EXPECT_EQ(empresas, 1);
}

TEST_F(PesquisaContaTest, EntidadesEVinculos) {
    TFrmPesquisaEmpresa e(inst.Fiscal());
    e.FormShow();
    ASSERT_EQ(e.cdsLocEmpresa().RecordCount(), 1);
    EXPECT_EQ(e.cdsLocEmpresa().FieldByName("NOME").AsString(), "PREFEITURA");

    VerificacoesFixas v;
    // The set of accepted groups is empty, but under RS no group is refused, so the link still
    // shows. The form is given a pointer to v, which is declared first and outlives it.
    TFrmPesquisaVinculo l(inst.Fiscal(), "RS", &v);
    l.FormActivate();
    ASSERT_EQ(l.Arvore()->topLevelItemCount(), 1);
    QTreeWidgetItem* grupo = l.Arvore()->topLevelItem(0);
    EXPECT_EQ(grupo->text(0), "110   GERAL");
    l.Arvore()->setCurrentItem(grupo->child(0));
    // Selecting a node in the tree has to move the dataset to the matching row.
    EXPECT_EQ(l.cdsLocVinculo().FieldByName("VINCODIGO").AsString(), "100");
    // Only links used by a revenue, an expense or an account (DESCON row 1 uses 110/100).
    l.CHECK()->click();
    EXPECT_TRUE(l.Edit1()->text().isEmpty());
    EXPECT_EQ(l.Arvore()->topLevelItemCount(), 1);
    // The second click lifts the restriction to used links, so the searches below run on all of
    // them.
    l.CHECK()->click();
    l.Edit1()->setText("REC'");
    l.CARREGA();
    // RECURSOS starts with REC, but the apostrophe is searched for as an ordinary character and
    // nothing matches.
    EXPECT_EQ(l.Arvore()->topLevelItemCount(), 0);
    l.Edit1()->setText("1");
    // With this option on, the text is compared with the group, and 110 starts with 1.
    l.RbVingrupo()->setChecked(true);
    l.CARREGA();
    EXPECT_EQ(l.Arvore()->topLevelItemCount(), 1);
}

}  // namespace
