// The planning data module and the plan listing stand-ins on a temporary installation with two partitions:
// the LDO year's position in the plan, the completion of court goal codes, the look-ups (partition-bound,
// existing rows only, a posted code saved at once), the error report, and what the listing procedures
// return for each kind, date and program.
#include <gtest/gtest.h>

#include <memory>

#include "DataModules/tdm/BaseDados.h"
#include "planning/udmInicial.h"
#include "shell/RotinasGerais.h"
#include "platform/db/Query.h"
#include "platform/report/RenderizaRelatorio.h"
#include "platform/report/SaidaRelatorio.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;

namespace {

// Kept for the effect of its initializer, which sets up the Qt environment before any test runs;
// the pointer itself is not used.
[[maybe_unused]] auto* const kAmbiente = testes::RegistraAmbienteQt("test_planning_dm");

// Each test works on its own installation, filled by the SQL in SetUp. TDM holds the connection,
// TdmInicial is built on it, and Executa and Texto go through that same connection, so a test can
// change a row behind the module's back or check what the module has written. Partition 0 is the
// current one; the rows of partition 1 are decoys that must not show up in any result.
class DmInicial : public ::testing::Test {
protected:
    void SetUp() override {
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        // The rows are picked for the look-ups. In partition 0, entity 1 is in use through the
        // budget row in DESORC and has court code 101, while entity 2 is in use just through the
        // plan action and has no code. That action points to unit 2, which makes body 0401 count
        // as in use too. Bodies are looked up by PODER and ORGAO joined, so 02 and 01 give 0201.
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, ENDERE) VALUES (1, 0, 1, "
            "'PREFEITURA DE TESTE', '2026', 'SP', '11.222.333/0001-81', 'RUA UM, 10');",
            // a second client: the database has partitions, and the first one (DB 0) is current
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (2, 1, 1, 'OUTRO CLIENTE', '2026', "
            "'SP', '99.888.777/0001-66');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE) VALUES (1, 0, 1, 'PREFEITURA', 1, '101');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE) VALUES (2, 0, 2, 'CAMARA', 2, NULL);",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE) VALUES (3, 1, 1, 'OUTRA', 1, '901');",
            "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, PODER, ORGAO, UNIDADE, FICHA) VALUES (1, 0, 1, '02', '01', '01', 1);",
            "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, PODER, ORGAO, UNIDADE, FICHA) VALUES (2, 1, 1, '03', '01', '01', 1);",
            "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABUNIDADE) VALUES (1, 0, 2, 2);",
            "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME, CODMURAVE) VALUES (1, 0, '02', '01', 'GABINETE', '21');",
            "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME, CODMURAVE) VALUES (2, 0, '04', '01', 'OBRAS', NULL);",
            "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME, CODMURAVE) VALUES (3, 1, '03', '01', 'OUTRO', '31');",
            "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME, CODMURAVE, FK_TABORGAO) "
            "VALUES (1, 0, '02', '01', '01', '020101', 'GABINETE', '211', 1);",
            "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME, CODMURAVE, FK_TABORGAO) "
            "VALUES (2, 0, '04', '01', '01', '040101', 'OBRAS', NULL, 2);",
        };
        inst = std::make_unique<test::TestInstallation>(o);
        // What the installation holds open is closed before the data module opens the same
        // databases.
        inst->CloseAll();
        // The program paths are global and must point to the installation before TDM is built.
        test::DefineCaminhosTeste(*inst);
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        // TdmInicial is given a reference to TDM, so it has to be created after it and destroyed
        // before it.
        m = std::make_unique<planning::TdmInicial>(*dm);
    }
    // The modules go in reverse order of creation, then the global paths are cleared so that they
    // do not point to a deleted installation in the next test. The presenter and the installation
    // are left to the member destructors.
    void TearDown() override {
        m.reset();
        dm.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    // The statement is sent as text with its values already in it, which suits the fixed values of
    // these tests.
    void Executa(const std::string& sql) {
        db::Query q(&dm->Conexao);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    // Gives the first column of the first row as text. A missing row and a NULL both come back as
    // the same marker, so a test that expects the marker must know that its row exists.
    std::string Texto(const std::string& sql) {
        db::Query q(&dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.Eof() || q.FieldAt(0).IsNull() ? std::string("<null>") : q.FieldAt(0).AsString();
    }

    // Declared first and so destroyed last: the installation outlives the modules that work on it.
    std::unique_ptr<test::TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<planning::TdmInicial> m;
};

TEST_F(DmInicial, CampoLdoPelaPosicaoDoAnoDaLdoNoPlano) {
    struct Caso {
        int anoPpa;  // 0: no plan law
        int anoLdo;  // 0: no LDO law
        const char *campo, *meta, *exerc, *lei;
    };
    // The position is the LDO year minus the plan's first year plus one: 2027 - 2026 + 1 = 2 gives
    // ANO2 and META2, and 2029 gives 4. For 2030 it would be 5, past the plan's four years, so the
    // fields are blank and the year is 0, but the law 77 is still found. Without a plan law, CAMPO
    // is four zeros and the LDO law is not reported, although its row is there.
    const Caso casos[] = {
        {2026, 2027, "ANO2", "META2", "2027", "77"}, {2026, 2026, "ANO1", "META1", "2026", "77"},
        {2026, 2029, "ANO4", "META4", "2029", "77"}, {2026, 2030, "", "", "0", "77"},
        {2026, 0, "", "", "0", "0"},                 {0, 2027, "0000", "", "0", "0"},
    };
    for (const auto& c : casos) {
        // Each case starts from an empty table, as the same primary keys are inserted again every
        // time.
        Executa("DELETE FROM PPA_CADASTRO");
        if (c.anoPpa)
            Executa("INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, CODLEI, ANOINI, MODULO, TIPO_LANC) VALUES (1, 0, 55, " +
                    std::to_string(c.anoPpa) + ", 'PPA', 'NV')");
        if (c.anoLdo)
            Executa("INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, CODLEI, ANOINI, MODULO, TIPO_LANC) VALUES (2, 0, 77, " +
                    std::to_string(c.anoLdo) + ", 'LDO', 'NV')");
        // another partition's laws and a law of another kind are never read
        Executa("INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, CODLEI, ANOINI, MODULO, TIPO_LANC) VALUES (3, 1, 99, 2026, 'LDO', 'NV')");
        // Had either decoy been read, LEI would give 99 or 98. The case 2026/0 shows it best: both
        // decoys are there, and the answer is still 0.
        Executa("INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, CODLEI, ANOINI, MODULO, TIPO_LANC) VALUES (4, 0, 98, 2026, 'LDO', 'AL')");
        const std::string caso = std::to_string(c.anoPpa) + "/" + std::to_string(c.anoLdo);
        EXPECT_EQ(m->CAMPO_LDO("CAMPO"), c.campo) << caso;
        EXPECT_EQ(m->CAMPO_LDO("META"), c.meta) << caso;
        EXPECT_EQ(m->CAMPO_LDO("EXERC"), c.exerc) << caso;
        EXPECT_EQ(m->CAMPO_LDO("LEI"), c.lei) << caso;
        // A request the method does not know gives empty text, not an error.
        EXPECT_EQ(m->CAMPO_LDO("OUTRO"), "") << caso;
    }
}

TEST_F(DmInicial, VerificaCodtceCompletaSoAsMetasSemCodigoDaParticao) {
    // One row for each outcome: this goal has no code and must receive its own CODMETA, the second
    // already has T2 and must keep it, the third lacks a code but belongs to partition 1.
    Executa("INSERT INTO PPA_METAS (PK_PPA_METAS, DB, CODMETA, CODTCE) VALUES (1, 0, 'M1', NULL)");
    Executa("INSERT INTO PPA_METAS (PK_PPA_METAS, DB, CODMETA, CODTCE) VALUES (2, 0, 'M2', 'T2')");
    Executa("INSERT INTO PPA_METAS (PK_PPA_METAS, DB, CODMETA, CODTCE) VALUES (3, 1, 'M3', NULL)");
    m->VERIFICA_CODTCE();
    EXPECT_EQ(Texto("SELECT CODTCE FROM PPA_METAS WHERE PK_PPA_METAS = 1"), "M1");
    EXPECT_EQ(Texto("SELECT CODTCE FROM PPA_METAS WHERE PK_PPA_METAS = 2"), "T2");
    EXPECT_EQ(Texto("SELECT CODTCE FROM PPA_METAS WHERE PK_PPA_METAS = 3"), "<null>");
    // every goal coded: nothing is written (a second run sends no UPDATE)
    m->VERIFICA_CODTCE();
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM PPA_METAS WHERE CODTCE IS NULL AND DB = 0"), "0");
}

TEST_F(DmInicial, CodigoDoTribunalQueNaoEInteiroEOErroDeConversao) {
    // a court code must be a whole number: its leading digits or a 0 would write another body's code
    const struct {
        const char* tabela;
        const char* onde;
        // A pointer to member lets one loop run both look-ups, which share this signature.
        bool (planning::TdmInicial::*consulta)(const std::string&, int&);
        const char* chave;
    } casos[] = {{"TABEMPRESA", "PK_TABEMPRESA = 1", &planning::TdmInicial::CodigoEntidade, "1"},
                 {"TABORGAO", "PK_TABORGAO = 1", &planning::TdmInicial::CodigoUO, "0201"}};
    for (const auto& c : casos) {
        // A lenient conversion would turn these into 10, 0 and 1, each of them a plausible code.
        for (const char* codigo : {"10A", "X", "1.5"}) {
            Executa(std::string("UPDATE ") + c.tabela + " SET CODMURAVE = '" + codigo + "' WHERE " + c.onde);
            // Both sets are closed so that the next look-up loads the row just updated and does
            // not answer from data read in an earlier round.
            m->cdsEntidade.Close();
            m->cds_UO.Close();
            int lido = -1;
            // The get is needed because a unique_ptr has no operator for pointers to members.
            EXPECT_THROW((m.get()->*c.consulta)(c.chave, lido), shell::ErroConversao) << c.tabela << " " << codigo;
        }
    }
}

TEST_F(DmInicial, ConsultasDaParticaoSoEditamLinhasExistentes) {
    int codigo = -1;
    EXPECT_TRUE(m->CodigoEntidade("1", codigo));
    EXPECT_EQ(codigo, 101);  // partition 0's row, not partition 1's 901
    // The result says whether the entity was found, not whether it has a code: a NULL code gives
    // true with the number 0, whereas an unknown entity gives false.
    EXPECT_TRUE(m->CodigoEntidade("2", codigo));  // in use through a plan action
    EXPECT_EQ(codigo, 0);
    EXPECT_FALSE(m->CodigoEntidade("7", codigo));
    // Blanks around the key are ignored.
    EXPECT_TRUE(m->CodigoUO(" 0201 ", codigo));
    EXPECT_EQ(codigo, 21);
    EXPECT_TRUE(m->CodigoUO("0401", codigo));  // in use through the plan action's unit
    EXPECT_FALSE(m->CodigoUO("0301", codigo));  // another partition's body
    // Units are looked up by CODLO, which joins PODER, ORGAO and UNIDADE: 04, 01 and 01.
    EXPECT_TRUE(m->CodigoUE("040101", codigo));
    EXPECT_EQ(codigo, 0);
    // Of the three bodies stored, the set holds 0201 and 0401; the third is in partition 1.
    EXPECT_EQ(m->cds_UO.RecordCount(), 2);

    // inserting and deleting change nothing and show nothing
    const int antes = m->cdsEntidade.RecordCount();
    m->cdsEntidade.Append();
    EXPECT_EQ(m->cdsEntidade.RecordCount(), antes);
    // Moving to the first row gives Delete a real row to act on, so the unchanged count means that
    // the deletion was ignored and not that there was nothing to delete.
    m->cdsEntidade.First();
    m->cdsEntidade.Delete();
    EXPECT_EQ(m->cdsEntidade.RecordCount(), antes);
    EXPECT_EQ(dialogos.Quantidade(), 0u);

    // a posted court code is saved at once
    ASSERT_TRUE(m->cds_UE.Locate("CODLO", db::Value(std::string("040101"))));
    m->cds_UE.Edit();
    m->cds_UE.FieldByName("CODMURAVE").SetString("411");
    m->cds_UE.Post();
    // The value is read back by a separate query without any further call to save, which shows
    // that Post alone wrote it to the table.
    EXPECT_EQ(Texto("SELECT CODMURAVE FROM TABUNIDADE WHERE PK_TABUNIDADE = 2"), "411");
}

TEST_F(DmInicial, RelatorioDeErrosComCabecalhoDoClienteEAsLinhasDoLog) {
    // The log has Windows line ends and an empty line in the middle, and still has to fit on one
    // page.
    m->PreparaRelatorioErros("ERRO: primeira linha\r\n\r\nAlerta Indicativo: terceira");
    auto paginas = report::PaginaRelatorio(m->relatorio_erros);
    ASSERT_EQ(paginas.size(), 1u);
    std::string tudo;
    // The line break after each text keeps the end of one and the start of the next from forming a
    // match that is not on the page. The client's name, registration and address looked for below
    // come from the partition 0 row of CADCLI.
    for (const auto& t : report::TextosDaPagina(paginas[0])) tudo += t + "\n";
    EXPECT_NE(tudo.find("RELATÓRIOS DE ERROS BÁSICOS PARA GERAÇÃO DOS ARQUIVOS MURAVE"), std::string::npos) << tudo;
    EXPECT_NE(tudo.find("PREFEITURA DE TESTE"), std::string::npos);
    EXPECT_NE(tudo.find("11.222.333/0001-81"), std::string::npos);
    EXPECT_NE(tudo.find("RUA UM, 10"), std::string::npos);
    EXPECT_NE(tudo.find("ERRO: primeira linha"), std::string::npos);
    // The signature that opens a PDF file shows that the same report can also be exported.
    EXPECT_EQ(report::GeraPdfMemoria(m->relatorio_erros).substr(0, 5), "%PDF-");
    // an empty log still prints its page
    m->PreparaRelatorioErros("");
    EXPECT_EQ(report::PaginaRelatorio(m->relatorio_erros).size(), 1u);
}

TEST_F(DmInicial, ProcedimentosDeListaDoPlanoPorTipoDataEPrograma) {
    // Stores one listing row that the procedure is expected to return. The amount goes in without
    // quotes as an SQL number, the other arguments as quoted text.
    auto acao = [&](int pk, const char* tipo, const char* data, const char* programa, const char* valor) {
        Executa(std::string("INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, "
                            "PPA, LDO, PROGRAMA, EMPRESA, PROJATIV, ANO1_FINAL, META1_FINAL) VALUES (") +
                std::to_string(pk) + ", '" + tipo + "', '" + data + "', 0, 'S', 'N', '" + programa + "', 1, '1001', " + valor +
                ", 2.5)");
    };
    acao(1, "I", "", "0001", "100.10");
    acao(2, "I", "", "0002", "200.20");
    acao(3, "A", "30.04.2026", "0001", "150.00");
    Executa("INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, "
            "NUMINDMOV, INDICADOR_NOME, INDICE1_FINAL) VALUES (1, 'A', '31.08.2026', 0, '0001', 1, 'TAXA', 0.75)");
    auto conta = [&](const std::string& chamada) { return Texto("SELECT COUNT(*) FROM " + chamada); };
    EXPECT_EQ(conta("PLA_PPA_LISTA_ACOES('I', '')"), "2");
    // The third argument is optional and narrows the result to one program: 1 row out of the 2 of
    // kind I.
    EXPECT_EQ(conta("PLA_PPA_LISTA_ACOES('I', '', '0002')"), "1");
    EXPECT_EQ(conta("PLA_PPA_LISTA_ACOES('A', '30.04.2026')"), "1");
    // A well-formed date without stored rows gives an empty result, not an error.
    EXPECT_EQ(conta("PLA_PPA_LISTA_ACOES('A', '31.08.2026')"), "0");
    // The amount went in as 150.00 and comes back without its trailing zeros.
    EXPECT_EQ(Texto("SELECT ANO1_FINAL FROM PLA_PPA_LISTA_ACOES('A', '30.04.2026', '0001')"), "150");
    EXPECT_EQ(conta("PLA_PPA_LISTA_METAS('A', '31.08.2026')"), "1");
    EXPECT_EQ(Texto("SELECT INDICE1_FINAL FROM PLA_PPA_LISTA_METAS('A', '31.08.2026', '0001')"), "0.75");
    // every column the generators rely on is there
    db::Query q(&dm->Conexao);
    // Naming the columns makes the query fail if one of them is missing. This call also passes the
    // arguments as parameters, where the ones above write them into the statement.
    q.SetSQL("SELECT DB, PPA, LDO, FK_TABPROGRAMA, PROGRAMA, EMPRESA, FK_TABUNIDADE, FK_TABPROJATIV, PROJATIV, "
             "TIPO_PROJATIV, NOMEPROJATIV, PRODUTO_NOME, UNIMEDIDA_NOME, FK_TABFUNCAO, FK_TABSUBFUNCAO, ANO1_FINAL, "
             "ANO2_FINAL, ANO3_FINAL, ANO4_FINAL, META1_FINAL, META2_FINAL, META3_FINAL, META4_FINAL "
             "FROM PLA_PPA_LISTA_ACOES(:TIPO, :DATA)");
    q.ParamByName("TIPO").SetString("I");
    q.ParamByName("DATA").SetString("");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    q.Close();
    q.SetSQL("SELECT DB, PROGRAMA, NUMINDMOV, INDICADOR_NOME, UNIMEDIDA_NOME, PK_PLA_PPAINDICADOR, INDICER_FINAL, "
             "INDICEF_FINAL, INDICE1_FINAL, INDICE2_FINAL, INDICE3_FINAL, INDICE4_FINAL FROM PLA_PPA_LISTA_METAS('I', '')");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 0);
    // a date in the wrong form, a date with the kind "I" and an unknown kind are refused
    EXPECT_ANY_THROW(conta("PLA_PPA_LISTA_ACOES('A', '2026-04-30')"));
    EXPECT_ANY_THROW(conta("PLA_PPA_LISTA_ACOES('I', '30.04.2026')"));
    EXPECT_ANY_THROW(conta("PLA_PPA_LISTA_METAS('X', '')"));
}

}  // namespace
