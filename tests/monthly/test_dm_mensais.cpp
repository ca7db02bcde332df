// The monthly data module on a temporary installation: the run's reporting and cancel flag, the staging
// insert, the application-code checks, the look-ups and validators, and the diary lock move.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "support/CaminhosTeste.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/CalculoBalancete.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/SalvarRegistros.h"
#include "platform/db/Estatisticas.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/DateTime.h"
#include "platform/db/Errors.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/os/ErroConversao.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/TestInstallation.h"

using namespace qvor;
using monthly::Barra;
using monthly::EstadoBarra;

namespace {

// Runs the monthly data module against a throwaway installation whose fiscal and chart databases
// are seeded with a few rows. Each test calls the module, then checks what it left behind: rows
// and bars on the in-memory screen, dialogs caught by the scripted presenter, lines in the error
// log, and table contents read back by SQL. The module, the screen and the presenter share state
// for the length of one test, so the order of calls inside a test matters. A fresh fixture per
// test keeps the seeded rows and dialog counts independent. Tests near the end give the module
// connections of its own.
class Mensais : public ::testing::Test {
protected:
    // The order matters: the installation comes first, the program paths then point at it, and the
    // scripted presenter is in place before the data modules are built. Clearing the dialogs last
    // makes every test count from zero, whatever was shown during construction.
    void SetUp() override {
        auto o = test::DefaultInstallationOptions();
        // The expected values of the tests rest on these rows. Entities 2, 3 and 4 share code 20,
        // but 4 alone of them has type 1; 2 and 3 are the ones with GERA_MURAVE 'S'. Entities 1, 3
        // and 4 own a row in DESORC or PPA_ACOES, while 2 and 5 own none. The four supplier
        // documents hold 11 digits, 14 digits already punctuated, 9 digits and 16 digits.
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (1, 0, 1, 1, 'N', '10');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (2, 0, 2, 2, 'S', '20');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (3, 0, 3, 2, 'S', '20');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (4, 0, 4, 1, 'N', '20');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (5, 0, 5, 2, 'N', '30');",
            "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA) VALUES (1, 0, 1);",
            "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA) VALUES (2, 0, 3);",
            "INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, EMPRESA) VALUES (1, 0, 4);",
            "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, CODMURAVE) VALUES (1, 0, '01', '01', '7');",
            "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, CODMURAVE) VALUES (1, 0, '01', '01', '01', '010101', '8');",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO) VALUES ('111', 0, 'D', 'N');",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO) VALUES ('211', 0, 'C', 'S');",
            "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 0, 1, 'A', '12345678901');",
            "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (2, 0, 2, 'B', '12.345.678/0001-95');",
            "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (3, 0, 3, 'C', '123456789');",
            "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (4, 0, 4, 'D', '1234567800019599');",
        };
        // One revenue code is accepted and two are refused, one for TIPO 'S' and one for UTILIZA
        // 'N'. The two categories of TIPO 'S' differ in PERMITE_RESTOS, which is what separates
        // them in the category test.
        o.chartSql = {
            "INSERT INTO TABRECEITA (CODRE, UF, ANO, TIPO, UTILIZA) VALUES ('1112500100', 'SP', '2026', 'A', 'S');",
            "INSERT INTO TABRECEITA (CODRE, UF, ANO, TIPO, UTILIZA) VALUES ('1112000000', 'SP', '2026', 'S', 'S');",
            "INSERT INTO TABRECEITA (CODRE, UF, ANO, TIPO, UTILIZA) VALUES ('1113000000', 'SP', '2026', 'A', 'N');",
            "INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, PERMITE_RESTOS) VALUES ('3.1.90.11.00', 'SP', '2026', 'A', 'N');",
            "INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, PERMITE_RESTOS) VALUES ('3.1.90.00.00', 'SP', '2026', 'S', 'S');",
            "INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, PERMITE_RESTOS) VALUES ('3.3.90.00.00', 'SP', '2026', 'S', 'N');",
        };
        inst = std::make_unique<test::TestInstallation>(o);
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        mensais = std::make_unique<monthly::TdmMensais>(*dm);
        mensais->DefineTela(&tela);
        dialogos.Limpa();
    }
    // The monthly module was built on a reference to dm, so it goes first. The program paths are
    // global state and are reset here so that they do not outlive the installation they describe.
    void TearDown() override {
        mensais.reset();
        dm.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    // Returns the first column of the first row, which suits COUNT queries because they yield a
    // row even when nothing matches. It reads through the main connection, so work done on another
    // connection is seen here once it is committed.
    int Contagem(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.FieldAt(0).AsInteger();
    }
    // Returns the entity's stored lock date as dd/mm/yyyy, or an empty string when the column is
    // null, so that the tests can compare both cases as text.
    std::string Trava(int empresa) {
        db::Query q(dm->Conexao);
        q.SetSQL("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = :E");
        q.ParamByName("E").SetInteger(empresa);
        q.Open();
        return q.FieldAt(0).IsNull() ? std::string() : db::FormatDateBR(q.FieldAt(0).AsDate());
    }
    void Executa(const std::string& sql) { dm->Conexao.ExecuteImmediate(sql); }

    std::unique_ptr<test::TestInstallation> inst;
    // Declared before the presenter object built from it: members are destroyed in reverse order,
    // so the object holding the reference goes first.
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    // The module receives the address of this screen, so it is declared before mensais and
    // outlives it.
    monthly::RelatorioExecucaoMemoria tela;
    std::unique_ptr<monthly::TdmMensais> mensais;
};

// ---- run reporting -------------------------------------------------------------------------------------

TEST_F(Mensais, ProgressBarPrecedenceAndRows) {
    auto& m = *mensais;
    // The arguments are the position, the maximum, the flag that advances by one and the flag that
    // fills the bar.
    m.atualizaProgressBar(Barra::Progresso, 0, 10, false, false);
    EXPECT_EQ(tela.EstadoDaBarra(Barra::Progresso), (EstadoBarra{0, 10}));
    // The advance flag wins over everything else in the call: the position goes from 0 to 1, the
    // maximum stays 10 instead of becoming 20, and the fill flag is ignored.
    m.atualizaProgressBar(Barra::Progresso, 5, 20, true, true);  // only the one-part advance
    EXPECT_EQ(tela.EstadoDaBarra(Barra::Progresso), (EstadoBarra{1, 10}));
    // A value of -1 means "leave as it is", separately for the position and for the maximum; the
    // call with 7 and -1 below moves the position and keeps the maximum of 10.
    m.atualizaProgressBar(Barra::Progresso, -1, -1, false, false);  // nothing changes
    EXPECT_EQ(tela.EstadoDaBarra(Barra::Progresso), (EstadoBarra{1, 10}));
    m.atualizaProgressBar(Barra::Progresso, 7, -1, false, false);
    EXPECT_EQ(m.EstadoDaBarra(Barra::Progresso), (EstadoBarra{7, 10}));
    // With the fill flag alone the position jumps to the current maximum, here from 7 to 10.
    m.atualizaProgressBar(Barra::Progresso, -1, -1, false, true);
    EXPECT_EQ(m.EstadoDaBarra(Barra::Progresso), (EstadoBarra{10, 10}));

    m.atualizaProgressBar(Barra::Progtotal, 0, 1, false, false);
    // These two calls change the maximum of the bar and not its position: 1 + 9 - 1 leaves 9, with
    // the position still at 0.
    m.incrementaProgressBar(Barra::Progtotal, 9);
    m.decrementaProgressBar(Barra::Progtotal, 1);
    EXPECT_EQ(tela.EstadoDaBarra(Barra::Progtotal), (EstadoBarra{0, 9}));

    m.alteraLabel("(1)DisponibilidadeFinanceira");
    // Closes a step: the row takes its name from the last alteraLabel and its count from the step
    // just run, the step's counter and bar return to 0, and the total bar advances by one.
    m.Insere("DESCRICAO", monthly::kEstadoGerado);
    ASSERT_EQ(tela.Linhas().size(), 1u);
    EXPECT_EQ(tela.Linhas()[0].nome, "(1)DisponibilidadeFinanceira");
    EXPECT_EQ(tela.Linhas()[0].registros, "10");
    EXPECT_EQ(tela.Linhas()[0].estado, monthly::kEstadoGerado);
    EXPECT_EQ(m.i, 0);
    EXPECT_EQ(tela.EstadoDaBarra(Barra::Progresso).posicao, 0);
    EXPECT_EQ(tela.EstadoDaBarra(Barra::Progtotal).posicao, 1);
    EXPECT_GE(tela.MensagensProcessadas(), 1);

    EXPECT_TRUE(m.MemoVazio());
    m.adicionaLinhaMemo("");
    EXPECT_FALSE(m.MemoVazio());  // an empty line still is a line of the error log
    m.ControlaAba(1);
    m.mostraBotaoGerar(false);
    // The module is given the address of this clock, so the object has to live as long as the
    // module may ask it for the time.
    const os::RelogioFixo relogio(std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{5}},
                                  std::chrono::seconds{10 * 3600 + 20 * 60 + 30});
    m.DefineRelogio(&relogio);
    m.TimerAtivo(true);
    EXPECT_EQ(tela.Aba(), 1);
    EXPECT_FALSE(tela.BotaoGerarVisivel());
    EXPECT_TRUE(tela.Timer());
    EXPECT_TRUE(std::regex_match(tela.HoraInicio(), std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]")));
    // The part is ticked on the screen and asked for through the module, which shows that the
    // module reads the screen's own marks.
    tela.MarcaParte(3);
    EXPECT_TRUE(m.verificaCheckBox(3));
    EXPECT_FALSE(m.verificaCheckBox(4));
    m.MsgDialog("Mensagem", "", ui::TipoDialogo::Aviso);  // no title: a plain message with OK
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().botoes, ui::Botoes{ui::Botao::OK});
    EXPECT_EQ(dialogos.Ultimo().tipo, ui::TipoDialogo::Personalizado);
    // Clears both sides at once: the module's error log and the rows and memo shown on the screen.
    // A run that skipped this would start with the errors of the previous one.
    m.limpaTela();
    EXPECT_TRUE(m.MemoVazio());
    EXPECT_TRUE(tela.Linhas().empty());
    EXPECT_TRUE(tela.Memo().empty());
}

TEST_F(Mensais, QueryOfAStepBindsItsValuesAndReportsAFailureAsOne) {
    auto& m = *mensais;
    m.alteraLabel("Entidades");
    // The rows stay open in QrGeral for the caller, and the step gets a screen row with the record
    // count. Entities 2, 3 and 4 carry code 20, hence "3".
    ASSERT_TRUE(m.sql("ENTIDADES", "SELECT EMPRESA FROM TABEMPRESA WHERE CODMURAVE = :COD", {{"COD", db::Value(std::string("20"))}}));
    ASSERT_EQ(tela.Linhas().size(), 1u);
    EXPECT_EQ(tela.Linhas()[0].registros, "3");
    EXPECT_EQ(tela.Linhas()[0].descricao, "ENTIDADES");
    EXPECT_EQ(tela.Linhas()[0].estado, monthly::kEstadoPreenchendo);
    EXPECT_EQ(m.QrGeral.RecordCount(), 3);

    // A statement that fails makes the call return false instead of throwing, so a caller has to
    // test the result before it touches QrGeral.
    EXPECT_FALSE(m.sql("FALHA", "SELECT COLUNA_QUE_NAO_EXISTE FROM TABEMPRESA"));
    ASSERT_EQ(tela.Linhas().size(), 1u);  // no new row
    EXPECT_EQ(tela.Linhas()[0].estado, monthly::kEstadoErros);  // the previous row turns to errors
    ASSERT_EQ(tela.Memo().size(), 1u);
    // A result of 0 from rfind with start position 0 means that the line begins with this prefix.
    EXPECT_EQ(tela.Memo()[0].rfind("ERRO: ", 0), 0u);
    EXPECT_NE(tela.Memo()[0].find("COLUNA_QUE_NAO_EXISTE"), std::string::npos);
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().titulo, "Atenção");
    EXPECT_EQ(dialogos.Ultimo().tipo, ui::TipoDialogo::Aviso);
    // The query is left closed after a failure, so the three rows of the step before cannot be
    // taken for the result of this one.
    EXPECT_FALSE(m.QrGeral.IsOpen());

    // a step without rows counts 0, not the rows of the step before it
    ASSERT_TRUE(m.sql("NENHUMA", "SELECT EMPRESA FROM TABEMPRESA WHERE CODMURAVE = :COD", {{"COD", db::Value(std::string("99"))}}));
    ASSERT_EQ(tela.Linhas().size(), 2u);
    EXPECT_EQ(tela.Linhas()[1].registros, "0");
    EXPECT_EQ(tela.Linhas()[1].estado, monthly::kEstadoPreenchendo);
}

TEST_F(Mensais, CancelIsAskedOnceAndReset) {
    auto& m = *mensais;
    // Without a request CONTINUA returns true and shows nothing, so a loop can call it for every
    // record.
    EXPECT_TRUE(m.CONTINUA());
    EXPECT_EQ(dialogos.Quantidade(), 0u);
    // The request merely raises a flag, which CANCELA reads back; the question itself is put by
    // the next CONTINUA.
    m.PedeCancelamento();
    EXPECT_TRUE(m.CANCELA());
    // The answer has to be scripted before the call that opens the dialog, because CONTINUA waits
    // for it inside the call.
    dialogos.Responde(ui::ResultadoModal::Nao);
    EXPECT_TRUE(m.CONTINUA());
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Cancelar?");
    EXPECT_EQ(dialogos.Ultimo().titulo, "Atenção");
    // The default button is the one that keeps the run going, so a stray Enter does not end it.
    EXPECT_EQ(dialogos.Ultimo().padrao, ui::Botao::Nao);
    EXPECT_TRUE(dialogos.Ultimo().botoes.Contem(ui::Botao::Sim));
    // Answering no withdraws the request, and the next CONTINUA has nothing left to ask.
    EXPECT_FALSE(m.CANCELA());
    EXPECT_TRUE(m.CONTINUA());  // asks nothing
    EXPECT_EQ(dialogos.Quantidade(), 1u);
    m.PedeCancelamento();
    dialogos.Responde(ui::ResultadoModal::Sim);
    EXPECT_FALSE(m.CONTINUA());
    // a confirmed cancel holds for the rest of the run without asking again (a second question answered
    // "Não" would let the writer go on and write its file)
    m.PedeCancelamento();
    EXPECT_FALSE(m.CONTINUA());
    EXPECT_FALSE(m.CONTINUA());
    // The count stays at 2 after three refusals in a row: the dialog was shown for the first of
    // them, and the later request did not reopen it.
    EXPECT_EQ(dialogos.Quantidade(), 2u);
    EXPECT_TRUE(m.CANCELA());
    m.mostraBotaoGerar(true);  // the end of the run clears the request and its confirmation
    EXPECT_FALSE(m.CANCELA());
    m.PedeCancelamento();
    dialogos.Responde(ui::ResultadoModal::Nao);
    EXPECT_TRUE(m.CONTINUA());
    EXPECT_EQ(dialogos.Quantidade(), 3u);
}

TEST_F(Mensais, MuraveIniReadOnly) {
    auto& m = *mensais;
    m.ArquivoMuraveIni = (inst->Root() / "MURAVE.INI").string();
    EXPECT_EQ(m.CAMINHO("123", "DIR2026"), "");  // no file
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the next line reads it. The file is created after the first look-up and is found by the
    // second, so its absence is not remembered.
    std::ofstream(m.ArquivoMuraveIni) << "[123]\r\nDIR2026=/saida/\r\nSIAFI_CODIGO=AMERICANA                    6131\r\n";
    EXPECT_EQ(m.CAMINHO("123", "DIR2026"), "/saida/");
    EXPECT_EQ(m.CAMINHO("123", "DIR2025"), "");  // absent key
    // The value keeps its text up to the number behind the run of blanks; the check looks for the
    // number inside it instead of comparing the whole value.
    EXPECT_NE(m.CAMINHO("123", "SIAFI_CODIGO").find("6131"), std::string::npos);
}

// ---- staging insert --------------------------------------------------------------------------------------

void Disponibilidade(db::MemTable& t, int linhas, bool ultimaNula = true, int chaveRepetida = 0) {
    // Builds a staging table in memory with the given number of rows. By default NATFINAL is left
    // unset in every row, so it stays null; passing false for ultimaNula fills it with 'D'.
    t.AddField("PK_ZMV_CCR_DISPONIBILIDADE", db::FieldType::BigInt);
    t.AddField("DB", db::FieldType::Integer);
    t.AddField("ENTIDADE_QVOR", db::FieldType::Integer);
    t.AddField("MES", db::FieldType::String, 2);
    t.AddField("EXERC", db::FieldType::String, 4);
    t.AddField("CODIGO", db::FieldType::Integer);
    t.AddField("CONTACONTABIL", db::FieldType::String, 21);
    t.AddField("SALDOINICIAL", db::FieldType::String, 20);
    t.AddField("NATFINAL", db::FieldType::String, 1);
    t.CreateDataSet();
    for (int k = 0; k < linhas; ++k) {
        t.Append();
        // A key of -1 asks for a key from the database. A nonzero chaveRepetida gives every row
        // that same key, so the second row breaks the primary key.
        t.FieldByName("PK_ZMV_CCR_DISPONIBILIDADE").SetInteger(chaveRepetida ? chaveRepetida : -1);
        t.FieldByName("DB").SetInteger(0);
        t.FieldByName("ENTIDADE_QVOR").SetInteger(1);
        t.FieldByName("MES").SetString("03");
        t.FieldByName("EXERC").SetString("2026");
        t.FieldByName("CODIGO").SetInteger(0);
        // The account ends in the row's index, 111110 for the first row and 111111 for the second,
        // so a test can tell which rows arrived.
        t.FieldByName("CONTACONTABIL").SetString("11111" + std::to_string(k));
        t.FieldByName("SALDOINICIAL").SetString("1234.56");
        if (!ultimaNula) t.FieldByName("NATFINAL").SetString("D");
        t.Post();
    }
}

TEST_F(Mensais, StagingInsertKeepsNullsAndTakesKeysFromTheDatabase) {
    auto& m = *mensais;
    db::MemTable t("FdAdpTemp");
    Disponibilidade(t, 3);
    EXPECT_TRUE(m.SalvarRegistros(t, 0, "ZMV_CCR_DISPONIBILIDADE"));  // a count of 0 runs nothing
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE"), 0);
    EXPECT_TRUE(m.SalvarRegistros(t, t.RecordCount(), "ZMV_CCR_DISPONIBILIDADE"));
    // The amount is staged as the text 1234.56 and compared here as a number, which checks that
    // the decimal point survives the binding. NATFINAL must arrive as null and not as an empty
    // string.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE WHERE NATFINAL IS NULL AND SALDOINICIAL = 1234.56"), 3);
    EXPECT_EQ(Contagem("SELECT COUNT(DISTINCT PK_ZMV_CCR_DISPONIBILIDADE) FROM ZMV_CCR_DISPONIBILIDADE WHERE PK_ZMV_CCR_DISPONIBILIDADE > 0"), 3);
    EXPECT_EQ(dialogos.Quantidade(), 0u);
    EXPECT_TRUE(m.MemoVazio());
    // The same table can be saved again because its keys are still taken from the database. Two of
    // its three rows are added to the three already stored, which gives 5.
    EXPECT_TRUE(m.SalvarRegistros(t, 2, "ZMV_CCR_DISPONIBILIDADE"));  // the first rows only
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE"), 5);
}

// The staged rows go as one array insert, in blocks of rows: every row arrives with a key of its own, values
// bound as they were, and the statements grow by the block, not by the row.
TEST_F(Mensais, StagingInsertWritesBlocksOfRows) {
    auto& m = *mensais;
    struct Caso {
        int linhas;
        int quantidade;  // rows asked for
    } casos[] = {{1, 1}, {129, 129}, {300, 300}, {300, 257}};
    // The last case stages 300 rows and asks for 257, so the insert has to stop partway through
    // the table instead of running to its end.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas);
        // Every case starts from an empty table, because the counts below cover the whole table.
        dm->Conexao.ExecuteImmediate("DELETE FROM ZMV_CCR_DISPONIBILIDADE");
        db::MemTable t("FdAdpTemp");
        Disponibilidade(t, c.linhas, true);
        // The counter runs on across statements, so the cost of the save is the difference around
        // it. The second reading comes before the counting queries, which would otherwise be
        // included.
        const auto antes = db::InstrucoesEnviadas();
        EXPECT_TRUE(m.SalvarRegistros(t, c.quantidade, "ZMV_CCR_DISPONIBILIDADE"));
        const auto enviadas = db::InstrucoesEnviadas() - antes;
        EXPECT_EQ(Contagem("SELECT COUNT(DISTINCT PK_ZMV_CCR_DISPONIBILIDADE) FROM ZMV_CCR_DISPONIBILIDADE "
                           "WHERE PK_ZMV_CCR_DISPONIBILIDADE > 0 AND NATFINAL IS NULL AND SALDOINICIAL = 1234.56"),
                  c.quantidade);
        // Looks for the last row asked for. With 257 rows that is index 256, account 11111256, and
        // finding it once shows that the final, partly filled block was written too.
        EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE WHERE CONTACONTABIL = '11111" +
                           std::to_string(c.quantidade - 1) + "'"),
                  1);
        // The bound uses integer division: 300 rows allow 8 + 15 = 23 statements, 129 allow 8 + 6
        // = 14, and a single row allows 8. One statement per row would go far past it for the
        // larger cases.
        EXPECT_LE(enviadas, 8u + static_cast<unsigned>(c.quantidade) / 20u);
    }
}

TEST_F(Mensais, StagingInsertIsAllOrNothing) {
    auto& m = *mensais;
    db::MemTable t("FdAdpTemp");
    Disponibilidade(t, 3, false, 77);  // the second row repeats the first row's key
    // Without a transaction from the caller the call undoes its own work: the first row is valid
    // by itself, yet it is gone once the second one fails.
    EXPECT_FALSE(m.SalvarRegistros(t, 3, "ZMV_CCR_DISPONIBILIDADE"));
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE"), 0);
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto.rfind("Erro ao tentar salvar o registro!!!\r", 0), 0u);
    ASSERT_EQ(m.LinhasMemo().size(), 1u);
    EXPECT_EQ(m.LinhasMemo()[0].rfind("ERRO: ", 0), 0u);

    // in the caller's unit of work: the caller's own change stays, the call's rows go, nothing is ended
    db::Transaction tr(dm->Conexao);
    // The caller starts and ends this transaction; SalvarRegistros must neither commit it nor roll
    // it back, whichever way the call turns out.
    tr.Start();
    dm->Conexao.ExecuteImmediate(tr, "UPDATE TABEMPRESA SET NOME = 'MARCA' WHERE EMPRESA = 5");
    // The failed save takes back its own rows and leaves the earlier UPDATE pending. Rolling back
    // the whole transaction here would lose the mark that is counted after the commit.
    EXPECT_FALSE(m.SalvarRegistros(t, 3, "ZMV_CCR_DISPONIBILIDADE", &tr));
    EXPECT_TRUE(tr.IsActive());
    db::MemTable boa("FdAdpTemp");
    Disponibilidade(boa, 2);
    EXPECT_TRUE(m.SalvarRegistros(boa, 2, "ZMV_CCR_DISPONIBILIDADE", &tr));
    EXPECT_TRUE(tr.IsActive());
    tr.Commit();
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM TABEMPRESA WHERE NOME = 'MARCA'"), 1);
    // The two rows come from the good table; the failed save inside the same transaction added
    // nothing.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE"), 2);

    // only the staging tables, only their columns
    dialogos.Limpa();
    // The table name is checked against the list of staging tables, so an ordinary table is
    // refused even though it exists in the database.
    EXPECT_FALSE(m.SalvarRegistros(boa, 2, "TABEMPRESA"));
    db::MemTable estranha("x");
    estranha.AddField("NAO_EXISTE", db::FieldType::Integer);
    estranha.CreateDataSet();
    estranha.Append();
    estranha.FieldByName("NAO_EXISTE").SetInteger(1);
    estranha.Post();
    // Here the table is a staging table but the field is not one of its columns. This is refused
    // as well, with a dialog of its own, which makes two since the list was cleared.
    EXPECT_FALSE(m.SalvarRegistros(estranha, 1, "ZMV_CCR_BANCARIO"));
    EXPECT_EQ(dialogos.Quantidade(), 2u);
    // The list in the code and the tables in the database must agree. A new staging table has to
    // be added to both, and the number in these two checks raised with it.
    EXPECT_EQ(monthly::TabelasContaCorrente().size(), 37u);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'ZMV_CCR_'"), 37);
}

// ---- application codes -------------------------------------------------------------------------------------

TEST_F(Mensais, ApplicationCodeChecksWriteTheirLines) {
    auto& m = *mensais;
    // A row has to exist first, because a failed check turns the state of the current row to
    // errors.
    m.alteraLabel("(1)DisponibilidadeFinanceira");
    m.Insere("", monthly::kEstadoPreenchendo);
    const std::string P = "(5)RECEITAARRECADAR - ERRO: ";
    EXPECT_TRUE(m.VERIFICA_DESDOBRO_CODIGO_APLICACAO("1", "001", P));  // checked as 110 with 000
    EXPECT_TRUE(m.MemoVazio());
    EXPECT_FALSE(m.VERIFICA_DESDOBRO_CODIGO_APLICACAO("1", "002", P));
    ASSERT_EQ(m.LinhasMemo().size(), 1u);
    // The whole line is compared, uneven spacing of the list included, so any change to the
    // message has to be repeated here.
    EXPECT_EQ(m.LinhasMemo()[0],
              P + "VINCULO 1 002 NÃO PODE POSSUIR DESDOBRO DIFERENTE DE 000. Só é permitido desdobro p/ os códigos(100, 112, "
                  "130, 200, 201, 202, 203, 204, 205, 206, 207, 210, 212, 213, 220, 230, 232, 233,240, 242, 243, 260, 264, 265, "
                  "266, 267, 268, 269, 280, 281, 282, 283, 284, 285, 287,288, 291, 292, 293, 294, 295, 296, 297, 298, 299, 300, "
                  "301, 302, 303, 304, 305, 307,308, 309, 400, 500, 600.");
    EXPECT_EQ(tela.Linhas()[0].estado, monthly::kEstadoErros);
    // An empty group is reported as a line with -1 in place of the group, whereas the check of the
    // detail further down throws for the same input.
    EXPECT_FALSE(m.VERIFICA_CODIGO_APLICACAO("", P));
    EXPECT_EQ(m.LinhasMemo().back(), P + "GRUPO DO VINCULO -1INVÁLIDO PARA O MURAVE");
    EXPECT_TRUE(m.VERIFICA_CODIGO_APLICACAO("903", P));  // 2026
    // Text that is not a number raises the conversion error, both for the group and for the
    // detail, and is not written to the log as a refused code.
    EXPECT_THROW(m.VERIFICA_DESDOBRO_CODIGO_APLICACAO("", "000", P), os::ErroConversao);
    EXPECT_THROW(m.VERIFICA_DESDOBRO_CODIGO_APLICACAO("261", "ABC", P), os::ErroConversao);
}

TEST_F(Mensais, AmendmentMarks) {
    auto& m = *mensais;
    // The code is read as a group of three digits followed by the detail: 8000001 is group 800
    // with detail 0001. Each of the first five calls breaks one condition, so the table must still
    // be empty after them.
    m.MarcaObrigaEmenda("5211101", "8000001", 10);   // account of unpaid commitments
    m.MarcaObrigaEmenda("1111101", "8000000", 10);   // no detail
    m.MarcaObrigaEmenda("1111101", "8000001", 0.004);  // rounds to zero
    m.MarcaObrigaEmenda("1111101", "9030001", 10);   // 903 is never marked
    m.MarcaObrigaEmenda("1111101", "0800001", 10);   // not a group of the list
    EXPECT_EQ(m.FdObrigaEmenda.RecordCount(), 0);
    m.MarcaObrigaEmenda("1111101", "8000001", 10);
    // The code is already marked by the call above, so no second row appears: three accepted calls
    // leave two rows. A negative amount counts like a positive one.
    m.MarcaObrigaEmenda("2111101", "8000001", -5);
    // One cent is the smallest amount that still counts after rounding to two decimals; 0.004
    // above falls to zero.
    m.MarcaObrigaEmenda("1111101", "9040002", -0.01);
    ASSERT_EQ(m.FdObrigaEmenda.RecordCount(), 2);
    m.FdObrigaEmenda.First();
    EXPECT_EQ(m.FdObrigaEmenda.FieldByName("codigoaplicacao").AsString(), "8000001");
    EXPECT_EQ(m.FdObrigaEmenda.FieldByName("obriga").AsString(), "S");
    m.MarcaObrigaEmenda("1111101", "90400021234", 5);  // too long for the column: not marked, no error
    EXPECT_EQ(m.FdObrigaEmenda.RecordCount(), 2);
}

// ---- look-ups, validators and formatters --------------------------------------------------------------------

TEST_F(Mensais, BankStateAndPostalCode) {
    auto& m = *mensais;
    struct Caso {
        const char* entrada;
        const char* saida;
        bool aceito;
    } bancos[] = {{"", "001", true}, {"002", "002", true}, {"005", "005", false}, {"01", "001", true},
                  {"999", "999", true}, {"0", "000", false}, {"00", "000", false}, {"1 - 0", "1 - 0", false}};
    for (const auto& c : bancos) {
        // The argument is both input and output, so each case works on a copy. An empty bank
        // becomes 001, and short numbers are padded with zeros even when they are then refused, as
        // 0 becomes 000.
        std::string e = c.entrada;
        EXPECT_EQ(m.VALIDA_BANCO(e), c.aceito) << c.entrada;
        EXPECT_EQ(e, c.saida) << c.entrada;
    }
    struct CasoUF {
        const char* entrada;
        const char* saida;
        bool aceito;
    } ufs[] = {{"sp", "SP", true}, {"S", "S", false}, {"", "SP", true}, {"TO", "TO", true}, {"P -", "P -", false},
               {"XX", "XX", false}, {"SPX", "SPX", false}};
    // An empty state becomes SP and lower case is raised. The code must match a state as a whole,
    // so a single letter, a longer text or a piece with a dash is refused.
    for (const auto& c : ufs) {
        std::string e = c.entrada;
        EXPECT_EQ(m.VALIDA_UF(e), c.aceito) << c.entrada;
        EXPECT_EQ(e, c.saida) << c.entrada;
    }
    // Eight digits are required. An accepted value loses its dot and keeps its dash, while a
    // refused one is left exactly as it was typed.
    std::string cep = "13.480-000";
    EXPECT_TRUE(m.Valida_CEP(cep));
    EXPECT_EQ(cep, "13480-000");
    cep = "1348000";
    EXPECT_FALSE(m.Valida_CEP(cep));
    EXPECT_EQ(cep, "1348000");
    cep = "13.480-0001";  // nine digits: refused as well
    EXPECT_FALSE(m.Valida_CEP(cep));
    EXPECT_EQ(cep, "13.480-0001");
}

TEST_F(Mensais, CourtCodesOfEntitiesAndUnits) {
    auto& m = *mensais;
    EXPECT_EQ(m.RETORNA_ENTIDADE(""), 0);
    EXPECT_EQ(m.RETORNA_ENTIDADE("0"), 0);
    EXPECT_EQ(m.RETORNA_ENTIDADE("1"), 10);
    EXPECT_EQ(m.RETORNA_ENTIDADE("5"), 30);  // outside the entities with records: read directly
    EXPECT_EQ(m.RETORNA_ENTIDADE("9"), 0);
    // Entities 2, 3 and 4 carry this code, and 4 is returned for its type although 2 and 3 have
    // lower numbers.
    EXPECT_EQ(m.RETORNA_ENTIDADE_QVOR("20"), 4);  // the one of type 1 wins
    EXPECT_EQ(m.RETORNA_ENTIDADE_QVOR("10"), 1);
    EXPECT_EQ(m.RETORNA_ENTIDADE_QVOR("99"), 0);
    // The unit is looked up by PODER and ORGAO joined together, '01' + '01', and the executing
    // unit below by its six-character CODLO.
    EXPECT_EQ(m.RETORNA_UO("0101"), 7);
    EXPECT_EQ(m.RETORNA_UE("010101"), 8);
    EXPECT_EQ(dialogos.Quantidade(), 0u);
    // A unit that is not found answers -1 and shows a dialog, unlike an unknown entity, which
    // answers 0 in silence. Callers have to test for a different value in each case.
    EXPECT_EQ(m.RETORNA_UO("0102"), -1);
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "UNIDADE ORÇAMENTÁRIA 0102 NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!");
    EXPECT_EQ(dialogos.Ultimo().titulo, "Atenção");
    EXPECT_EQ(m.RETORNA_UO(" 0101 "), -1);  // the characters as given; the message names the unit without blanks
    EXPECT_EQ(dialogos.Ultimo().texto, "UNIDADE ORÇAMENTÁRIA 0101 NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!");
    EXPECT_EQ(m.RETORNA_UE("019999"), -1);
    // Of the two seeded accounts the one with D and N is loaded; the one with C and S is left out.
    m.AbreFDBalco();
    ASSERT_EQ(m.FDBalco.RecordCount(), 1);
    EXPECT_EQ(m.FDBalco.FieldByName("BALCO").AsString(), "111");
    EXPECT_EQ(dialogos.Ultimo().texto, "UNIDADE EXECUTORA 019999 NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!");
}

TEST_F(Mensais, RevenueClassificationsAndEconomicCategories) {
    auto& m = *mensais;
    m.alteraLabel("(4)IdentificadorReceitas");
    m.Insere("", monthly::kEstadoPreenchendo);
    // Traced: the text becomes 1112500111, its first eight characters are 11125001, and adding
    // "00" gives 1112500100, the key seeded in TABRECEITA.
    EXPECT_TRUE(m.DEVOLVE_CODRE("1.1.1.2.50.01.1.1"));  // dots removed, then 8 characters, then "00"
    EXPECT_EQ(tela.Linhas()[0].estado, monthly::kEstadoPreenchendo);
    EXPECT_FALSE(m.DEVOLVE_CODRE("11120000"));  // synthetic
    EXPECT_EQ(tela.Linhas()[0].estado, monthly::kEstadoErros);
    EXPECT_FALSE(m.DEVOLVE_CODRE("11130000"));  // not in use
    EXPECT_FALSE(dm->ConexaoPCASP.IsOpen());   // connected for the load only

    EXPECT_FALSE(m.DEVOLVE_CATEC("", false, "5"));
    // The last level does not take part in the look-up: the stored category is 3.1.90.11.00, and
    // the extra .01 is dropped before comparing.
    EXPECT_TRUE(m.DEVOLVE_CATEC("3.1.90.11.00.01", true, "6221"));
    // With the flag off, a synthetic category is accepted whatever the account. With it on, the
    // same category depends on the account and on PERMITE_RESTOS, as the next lines show.
    EXPECT_TRUE(m.DEVOLVE_CATEC("3.1.90.00.00", false, "6221"));
    EXPECT_TRUE(m.DEVOLVE_CATEC("3.1.90.00.00", true, "5311"));    // synthetic, unpaid commitments allowed
    EXPECT_FALSE(m.DEVOLVE_CATEC("3.1.90.00.00", true, "6211"));
    EXPECT_FALSE(m.DEVOLVE_CATEC("3.3.90.00.00", true, "5311"));   // not allowed for this category
    EXPECT_FALSE(m.DEVOLVE_CATEC("4.4.90.00.00", false, "5311"));  // unknown
    EXPECT_FALSE(dm->ConexaoPCASP.IsOpen());
    // a synthetic category that allows unpaid commitments: only on the accounts of unpaid commitments
    for (const auto& [conta, aceita] : std::vector<std::pair<std::string, bool>>{
             {"5311", true}, {"8961", true}, {"8951", true}, {"8941", false}, {"8901", false}, {"5211", false}, {"6221", false}}) {
        SCOPED_TRACE(conta);
        // The account decides the result here, since the category is the same in every case. 8951
        // and 8961 pass while 8941 and 8901 do not, so testing the first two digits of the account
        // would not be enough.
        EXPECT_EQ(m.DEVOLVE_CATEC("3.1.90.00.00", true, conta), aceita);
    }
}

TEST_F(Mensais, SupplierDocumentsFormattedWithinOneTransaction) {
    auto& m = *mensais;
    EXPECT_EQ(m.FormataDocumento("12345678901"), std::optional<std::string>("123.456.789-01"));
    EXPECT_EQ(m.FormataDocumento("12345678000195"), std::optional<std::string>("12.345.678/0001-95"));
    // A number with neither 11 nor 14 digits yields no value, so the caller can tell "cannot be
    // formatted" from an empty text.
    EXPECT_EQ(m.FormataDocumento("123456789"), std::nullopt);
    EXPECT_EQ(m.FormataDocumento("1234567890123"), std::nullopt);
    // Returns the suppliers whose document could not be formatted, so that the caller can report
    // them; the others are corrected in the table.
    auto naoFormatados = m.CORRIGE_DOCUMENTOS_FORNECEDORES();
    ASSERT_EQ(naoFormatados.size(), 1u);
    EXPECT_EQ(naoFormatados[0].codif, "3");
    auto insmf = [&](int codif) {
        db::Query q(dm->Conexao);
        q.SetSQL("SELECT INSMF FROM DESFOR WHERE CODIF = :C");
        q.ParamByName("C").SetInteger(codif);
        q.Open();
        return q.FieldAt(0).AsString();
    };
    EXPECT_EQ(insmf(1), "123.456.789-01");
    EXPECT_EQ(insmf(2), "12.345.678/0001-95");
    EXPECT_EQ(insmf(3), "123456789");  // left as stored and reported
    // Sixteen digits are stored for this supplier. The first fourteen, 12345678000195, are
    // formatted and the trailing 99 is dropped.
    EXPECT_EQ(insmf(4), "12.345.678/0001-95");
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_NE(dialogos.Ultimo().texto.find("Fornecedor 3: 123456789"), std::string::npos);
    EXPECT_TRUE(m.MemoVazio());  // the package is not failed for it
}

TEST_F(Mensais, MissingColumnExplained) {
    auto& m = *mensais;
    m.SiteFornecedor = "https://fornecedor.exemplo";
    // The name given to the query is the one the message shows as the table, so it has to be set
    // for the text to be of use.
    db::Query q(dm->Conexao, "QrGeral");
    q.SetSQL("SELECT EMPRESA FROM TABEMPRESA");
    q.Open();
    try {
        // Asking for an absent column throws, and FAIL marks the test if it does not.
        q.FieldByName("VINCODIGO_DET");
        FAIL();
    } catch (const std::exception& e) {
        // Returns true when the exception was a missing column and has been explained to the user.
        // The dialog carries the explanation, and the log keeps the original text of the
        // exception.
        EXPECT_TRUE(m.TrataErroEstrutura(e));
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        EXPECT_EQ(dialogos.Ultimo().titulo, "ERRO DE ESTRUTURA");
        EXPECT_EQ(dialogos.Ultimo().texto,
                  "O Campo \"VINCODIGO_DET\" não foi encontrado na tabela QrGeral!! \r"
                  "Atualize a estrutura dos arquivos!!!\r"
                  "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
                  "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
                  "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"https://fornecedor.exemplo\" - \"Downloads\".");
        ASSERT_EQ(m.LinhasMemo().size(), 1u);
        EXPECT_EQ(m.LinhasMemo()[0], std::string("ERRO: ") + e.what());
    }
    // Any other error answers false, which leaves it to the caller to handle.
    EXPECT_FALSE(m.TrataErroEstrutura(std::runtime_error("outro")));
}

// ---- trial balance and log -----------------------------------------------------------------------------

TEST_F(Mensais, TrialBalanceIsAServicePerCall) {
    auto& m = *mensais;
    // Without a factory there is no service to calculate with, so the call throws instead of going
    // on with no balance.
    EXPECT_THROW(m.abreFormBalancete(3, 0, "1"), std::runtime_error);
    int criados = 0;
    std::vector<monthly::TBalanceteFixo::Chamada> chamadas;
    // Ownership of each service passes to the module, so its record of calls could be gone by the
    // time the test looks. The wrapper copies the calls to a vector of the test right after each
    // calculation.
    struct Registro : monthly::ICalculoBalancete {
        std::unique_ptr<monthly::TBalanceteFixo> b;
        std::vector<monthly::TBalanceteFixo::Chamada>* destino;
        void CALCULA_BALANCETE(int Mes, int Tipo, const std::string& E, bool p) override {
            b->CALCULA_BALANCETE(Mes, Tipo, E, p);
            destino->insert(destino->end(), b->Chamadas().begin(), b->Chamadas().end());
        }
    };
    m.DefineCalculoBalancete([&](db::Connection& c) -> std::unique_ptr<monthly::ICalculoBalancete> {
        ++criados;
        auto r = std::make_unique<Registro>();
        r->b = std::make_unique<monthly::TBalanceteFixo>(
            c, -1, std::vector<monthly::LinhaBalanceteFixo>{{1, "1", 0, 10, 30, 20, "-"}, {1, "111", 0, 10, 30, 20, "D"}, {2, "1", 0, 0, 5, 5, "-"}});
        r->destino = &chamadas;
        return r;
    });
    m.abreFormBalancete(3, 0, "1");
    m.abreFormBalancete(3, 0, "1");
    // Two calls create two services, so no state is carried from one calculation to the next.
    EXPECT_EQ(criados, 2);
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_TRUE(chamadas[0].pacoteMensal);
    // The fixed rows include one for entity 2, which is not written for a run of entity 1. The
    // balance ran twice and still holds two rows, so a repeated calculation replaces its rows
    // instead of adding to them.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = 3 AND UG = 1"), 2);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM CONPLA_TCE_MES"), 2);
}

TEST_F(Mensais, DocumentLogRowsCarryTheirKindAsText) {
    monthly::TRegistroPcaspLogTDM registro(*dm);
    // The arguments are the reference month, the kind and the entity; the kind is stored as the
    // text given.
    registro.GravaLogPCASP("03", "XML_CORRENTE", "1");
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM PCASP_LOG WHERE REF = '03' AND TIPO_LANC = 'XML_CORRENTE' AND EMPRESA = 1"), 1);
}

// The client record's fiscal year is read as a whole number: one that is not a number is the conversion
// error the other readers of whole numbers raise (not year 0 going on into the run's dates and names).
TEST_F(Mensais, FiscalYearThatIsNoNumberIsAConversionError) {
    struct Caso {
        const char* mexer;
        int ano;  // 0: the conversion error
    } casos[] = {{"2026", 2026}, {"2013", 2013}, {"20X6", 0}, {"ABCD", 0}, {"", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mexer);
        Executa(std::string("UPDATE CADCLI SET MEXER = '") + c.mexer + "'");
        // The module keeps the client record it has read, so it must read it again after the
        // UPDATE. The error is expected later, from Exercicio, because this call stands outside
        // the try block.
        mensais->AtualizaCliente();
        if (c.ano) {
            EXPECT_EQ(mensais->Exercicio(), c.ano);
            continue;
        }
        try {
            (void)mensais->Exercicio();
            ADD_FAILURE() << "no error";
        } catch (const os::ErroConversao& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + c.mexer + "' não é um valor inteiro válido");
        }
    }
    // A missing record is a different case from an empty year: it answers 0, while the empty text
    // above raises the error.
    Executa("DELETE FROM CADCLI");
    mensais->AtualizaCliente();
    EXPECT_EQ(mensais->Exercicio(), 0);  // no client record
}

// ---- the diary lock ---------------------------------------------------------------------------------------

TEST_F(Mensais, DiaryLockMovesForwardToTheMonthsLastDay) {
    const std::string caixa = "Trava de segurança contra alterações no DIÁRIO-MURAVE foi alterada até \"";
    struct Caso {
        const char* guardada;  // nullptr: none
        int mes;
        const char* exercicio;
        const char* esperada;
        bool mensagem;
    } casos[] = {
        {"2026-01-31", 3, "2026", "31/03/2026", true},
        {"2026-03-31", 3, "2026", "31/03/2026", true},  // the stored month itself is moved to again
        {"2026-04-30", 2, "2026", "30/04/2026", false},
        {nullptr, 3, "2026", "31/03/2026", false},
        {"2026-01-31", 13, "2026", "31/12/2026", true},
        {nullptr, 13, "2026", "", false},
        {"2026-01-31", 14, "2026", "31/01/2026", false},
        {nullptr, 2, "2028", "29/02/2028", false},
    };
    // The lock moves forward or stays, and does not go back: April is kept when February is run. A
    // null lock is set without a message. Month 13 moves an existing lock to 31/12 but leaves a
    // null one null, and month 14 changes nothing.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.mes) + " " + (c.guardada ? c.guardada : "-"));
        Executa(std::string("UPDATE TABEMPRESA SET TRAVADIARIO = ") + (c.guardada ? std::string("'") + c.guardada + "'" : "NULL") +
                " WHERE EMPRESA = 1");
        // Both client columns start with a date because the call must clear them in every case,
        // even when the entity's lock does not move. The year is written here without refreshing
        // the module, yet the 2028 case ends on 29/02, so the call takes the year from the table.
        Executa(std::string("UPDATE CADCLI SET MEXER = '") + c.exercicio + "', TRAVA = '2026-05-31', TRAVADIARIO = '2026-05-31'");
        // Each case counts its own dialogs, so those of the case before are dropped.
        dialogos.Limpa();
        // The combo index starts at 0: month 3 is index 2, and month 13 is index 12.
        mensais->ComboMesIndex = c.mes - 1;
        mensais->CONJUNTO = false;
        mensais->TRAVA_DIARIO_ENTIDADE("1");
        EXPECT_EQ(Trava(1), c.esperada);
        EXPECT_EQ(Trava(2), "");  // only the run's entity
        EXPECT_EQ(Contagem("SELECT COUNT(*) FROM CADCLI WHERE TRAVA IS NULL AND TRAVADIARIO IS NULL"), 1);
        if (c.mensagem) {
            ASSERT_EQ(dialogos.Quantidade(), 1u);
            EXPECT_EQ(dialogos.Ultimo().texto, caixa + c.esperada + "\"!");
            EXPECT_EQ(dialogos.Ultimo().titulo, "SEGURANÇA MURAVE");
            EXPECT_EQ(dialogos.Ultimo().tipo, ui::TipoDialogo::Aviso);
        } else {
            EXPECT_EQ(dialogos.Quantidade(), 0u);
        }
    }
}

TEST_F(Mensais, JointPackageMovesEachEntityForwardOnly) {
    // The run is for March. Entity 2 is already past it, entity 3 is behind it, and entity 5 is
    // behind it too but has GERA_MURAVE 'N'.
    Executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2026-04-30' WHERE EMPRESA = 2");
    Executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2026-01-31' WHERE EMPRESA = 3");
    Executa("UPDATE TABEMPRESA SET TRAVADIARIO = '2026-02-28' WHERE EMPRESA = 5");  // does not generate
    mensais->ComboMesIndex = 2;
    // In a joint package the move covers the entities with GERA_MURAVE 'S' as well as the one
    // passed in. Entity 1 has 'N' and is moved because it is the run's own.
    mensais->CONJUNTO = true;
    mensais->TRAVA_DIARIO_ENTIDADE("1");
    EXPECT_EQ(Trava(2), "30/04/2026");
    EXPECT_EQ(Trava(3), "31/03/2026");
    EXPECT_EQ(Trava(1), "31/03/2026");  // the client's own entity
    EXPECT_EQ(Trava(5), "28/02/2026");
    // One message is shown for the whole package, although two entities were moved.
    EXPECT_EQ(dialogos.Quantidade(), 1u);
}

}  // namespace

namespace {

// While the main connection holds a transaction with uncommitted changes of the rows a run reads (the
// supplier site parameter, an entity's court code), the run on its own connection reads the committed values
// without waiting, answers every entity without records from one read, and writes its chart log row on its
// own connection even when the main one cannot connect at all.
TEST_F(Mensais, ARunNeverReadsOrWritesThroughTheMainConnection) {
    dm->Conexao.ExecuteImmediate("INSERT INTO CONFIG_QVOR (PK_CONFIG_QVOR, DB, MODULO, PARAMETRO, VALOR) VALUES (NULL, 0, "
                                 "'MURAVE', 'SITE_FORNECEDOR', 'http://fornecedor.test')");
    db::Transaction& principal = dm->Conexao.DefaultTransaction();
    // This transaction stays open while the run works below, so the changed rows are uncommitted
    // for as long as the run reads them.
    principal.Start();
    dm->Conexao.ExecuteImmediate(principal, "UPDATE CONFIG_QVOR SET VALOR = 'alterado' WHERE PARAMETRO = 'SITE_FORNECEDOR'");
    dm->Conexao.ExecuteImmediate(principal, "UPDATE TABEMPRESA SET CODMURAVE = '99' WHERE EMPRESA IN (2, 5)");
    db::Connection fiscal(inst->Params(inst->FiscalPath()));
    // The run gets its own fiscal connection and has already read the supplier site when the
    // constructor returns.
    monthly::TdmMensais run(*dm, fiscal);
    // The committed value is expected, not 'alterado', which exists in the open transaction of the
    // main connection alone.
    EXPECT_EQ(run.SiteFornecedor, "http://fornecedor.test");
    struct Caso {
        const char* entidade;
        int codigo;
    };
    // 1 and 4 have records; 2 and 5 have none and come from one read of the partition's codes
    const Caso casos[] = {{"1", 10}, {"2", 20}, {"4", 20}, {"5", 30}, {"9", 0}};
    for (const Caso& c : casos) EXPECT_EQ(run.RETORNA_ENTIDADE(c.entidade), c.codigo) << c.entidade;
    // Ends the pending changes before entity 5 is updated through the other connection; the two
    // updates would otherwise conflict on the same row.
    principal.Rollback();
    fiscal.ExecuteImmediate("UPDATE TABEMPRESA SET CODMURAVE = '31' WHERE EMPRESA = 5");
    EXPECT_EQ(run.RETORNA_ENTIDADE("5"), 30);  // read once for the run

    int tentativas = 0;
    // From here on the main connection is closed and refuses to open. The hook counts before it
    // throws, so an attempt would show in the counter even if the error were swallowed on the way.
    dm->Conexao.Close();
    dm->Conexao.SetBeforeConnect([&tentativas](db::Connection&) {
        ++tentativas;
        throw std::runtime_error("a conexão principal não se abre");
    });
    // The optional connection sends the log row through the run's own connection; without it, as
    // in the earlier log test, the data module is the sole argument.
    monthly::TRegistroPcaspLogTDM registro(*dm, &run.Conexao());
    registro.GravaLogPCASP("03", "XML_CONTABIL", "1");
    EXPECT_EQ(tentativas, 0);
    // The hook has to go before Contagem, which opens the main connection again. It also holds a
    // reference to a local variable and must not be called after this test ends.
    dm->Conexao.SetBeforeConnect(nullptr);  // its parameters are still the installation's
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM PCASP_LOG WHERE REF = '03' AND TIPO_LANC = 'XML_CONTABIL'"), 1);
}

TEST_F(Mensais, ARunOnConnectionsOfItsOwn) {
    db::Connection fiscal(inst->Params(inst->FiscalPath()));
    db::Connection plano(inst->Params(inst->ChartPath()));
    // The third argument supplies the chart connection. The code look-up further down loads
    // through it, and the chart connection of the data module stays closed.
    monthly::TdmMensais propria(*dm, fiscal, &plano);
    EXPECT_EQ(&propria.Conexao(), &fiscal);
    EXPECT_EQ(propria.Exercicio(), 2026);
    EXPECT_EQ(propria.RETORNA_ENTIDADE("1"), 10);
    EXPECT_TRUE(propria.DEVOLVE_CODRE("11125001"));
    EXPECT_FALSE(plano.IsOpen());  // opened for the load only
    EXPECT_FALSE(dm->ConexaoPCASP.IsOpen());
    db::MemTable t("FdAdpTemp");
    Disponibilidade(t, 2);
    // No transaction is passed, so the save commits its own. That is why the main connection, used
    // by Contagem, can see the two rows.
    EXPECT_TRUE(propria.SalvarRegistros(t, 2, "ZMV_CCR_DISPONIBILIDADE"));
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE"), 2);
}

}  // namespace
