// The state blocks of the source-of-funds driver for PA, PE, RS, GO, MA, MS and AM on the databases of a test
// installation: entry tests, presence and count tests, the sets by year, the partition and failures.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "DataModules/UCadCli.h"
#include "DataModules/log/ULogDB.h"
#include "platform/db/Query.h"
#include "platform/os/Ini.h"
#include "rules/ConjuntosEstado.h"
#include "shell/Notificador.h"
#include "support/TestInstallation.h"
#include "InstalacaoCarga.h"

namespace qvor::rules {

// The ten data texts are declared here by hand, so a name that no longer matches its definition
// shows up as a link error. The Estados tests never touch them: those go through the database.
// Only the FontesEstadosDados tests at the end read these texts, through ChamadasEstado and
// LeArquivoDados, to check the sets without running a loader.
extern const char* const DadosFontesPA;
extern const char* const DadosFontesPE;
extern const char* const DadosFontesRS;
extern const char* const DadosFontesGO;
extern const char* const DadosFontesMA;
extern const char* const DadosFontesMS;
extern const char* const DadosFontesMG;
extern const char* const DadosFontesRO;
extern const char* const DadosFontesMT;
extern const char* const DadosFontesAM;

namespace {

// Shared ground of the database tests. A test sets the state and year with Cliente, puts in the
// rows its case needs with Executa, runs the whole driver with Roda or one block by itself, and
// reads the tables back with Conta, Contagens, Valor or Chaves. Messages gather in notas_ over all
// the runs of a test, and so do the rows, so a test with several cases empties the tables, and
// where it matters notas_, between them.
class Estados : public teste::Carga {
protected:
    // The client row of partition 0 (and, with `outro`, one of partition 1 of the same state).
    void Cliente(const std::string& est, const std::string& mexer, bool outro = false) {
        // The state goes in twice: once for partition 0's client and once as the state of the
        // other client, so both partitions would run the same block. The call has to be qualified,
        // because this three-argument Cliente hides the base class's one.
        Carga::Cliente(est, mexer, outro, est);
    }
    // One run of the driver on a fresh checker: its error text.
    std::string Roda(int particao = -1) {
        // A new checker for each run keeps the returned text to that run's own errors, unlike
        // notas_, which keeps growing. Tests with one client leave particao at its default; those
        // that create a second client pass 0 or 1 and so choose whose rows the run may touch.
        auto v = Cria(particao);
        v->ATUALIZA_FONTES();
        return v->Erros();
    }
    // The default condition is true for all rows, which keeps the WHERE clause valid when the
    // caller gives none. The count covers both partitions unless the condition names DB. COUNT
    // returns a row even for an empty table, so stoi has a number to read.
    int Conta(const std::string& tabela, const std::string& condicao = "1 = 1") {
        return std::stoi(Valor("SELECT COUNT(*) FROM " + tabela + " WHERE " + condicao));
    }
    // The row counts of the six tables, in the writers' order.
    std::vector<int> Contagens(const std::string& condicao = "1 = 1") {
        // The result is compared with V literals by position. V{0, 2, 70, 0, 76, 76}, for
        // instance, means no indicators, two groups, 70 source codes, no details, 76
        // application-code groups and 76 application codes. Changing the order of the names below
        // would shift the meaning of those literals throughout the tests.
        std::vector<int> r;
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO"})
            r.push_back(Conta(t, condicao));
        return r;
    }
    // The primary keys as one text. Equal texts before and after a run show that no row was
    // deleted, added or replaced by a new one, but a row updated in place keeps its key. That is
    // why several tests also spoil a description first: only the text tells a rewrite in place
    // from no write at all.
    std::string Chaves(const std::string& tabela) { return Valor("SELECT LIST(PK_" + tabela + ") FROM " + tabela); }
    // A run whose block failed: its message, shown once, begins with `inicio` followed by the error's, and
    // is the error text the run left.
    void FalhouUmaVez(const std::string& inicio) {
        // Uses the whole driver, so it suits blocks that catch their own failure. The test must
        // not have collected an earlier error, since the count below covers the whole test.
        const std::string erros = Roda();
        // The size is asserted, not just expected, because the next lines index the first message.
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_EQ(notas_.erros.size(), 1u);
        EXPECT_EQ(notas_.erros[0].substr(0, inicio.size()), inicio);
        // Longer than the prefix: the text of the error itself has to follow the block's fixed
        // wording.
        EXPECT_GT(notas_.erros[0].size(), inicio.size());
        EXPECT_EQ(erros, notas_.erros[0]);
    }
};

using V = std::vector<int>;

// --- PA -------------------------------------------------------------------------------------------

TEST_F(Estados, PA2018FillsAnEmptyTableAndSaysSo) {
    // The notice is compared whole further down, so a second copy of it or any other notice would
    // fail the test too.
    const std::string aviso = "TABELA DE FONTE DE RECURSO FOI ATUALIZADA DE ACORDO COM O ECONTAS!";
    Cliente("PA", "2018");
    EXPECT_EQ(Roda(), "");
    // 86 rows are 43 codes of the year and 43 twins for the year before. A twin is built from a
    // '2', the last three digits of the code and '2017': 1001 gives 20012017, and the text gains
    // the ending for earlier years.
    EXPECT_EQ(Conta("FONRO"), 86);
    EXPECT_EQ(notas_.avisos, (std::vector<std::string>{aviso}));
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '20012017'"), "Recursos Ordinários - Exerc.Ant.");
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '29902017'"),
              "Outras Destinações Vinculadas de Recursos - Exerc.Ant.");
    // Each underscore stands for exactly one character, so the pattern picks the eight-character
    // twins and leaves out the four-character codes: 43 of the 86.
    EXPECT_EQ(Conta("FONRO", "CHAR_LENGTH(FONRO) = 8 AND FONRO LIKE '2___2017'"), 43);
    // With a row in the table: nothing, and no notice.
    EXPECT_EQ(Roda(), "");
    EXPECT_EQ(Conta("FONRO"), 86);
    // Still one notice after two runs. notas_ was not cleared, so a notice from the second run
    // would make it two.
    EXPECT_EQ(notas_.avisos.size(), 1u);
    EXPECT_TRUE(notas_.erros.empty());
}

TEST_F(Estados, PASetsByYearAreWrittenOnce) {
    // One year with the number of rows it should leave in FONRO. 2017 and 2019 have no set, 2023
    // and 2024 give the same number, and 2031 stands for the years after the last change, which go
    // on with the set of 2025.
    struct Caso {
        const char* ano;
        int linhas;
    } casos[] = {{"2017", 0}, {"2019", 0}, {"2020", 151}, {"2021", 185}, {"2022", 189},
                 {"2023", 222}, {"2024", 222}, {"2025", 274}, {"2031", 274}};
    for (const Caso& k : casos) {
        // The rows of the case before would otherwise still be there and could hold the marker
        // that stops the next year's set, or add to its count.
        Executa("DELETE FROM FONRO");
        Cliente("PA", k.ano);
        EXPECT_EQ(Roda(), "") << k.ano;
        EXPECT_EQ(Conta("FONRO"), k.linhas) << k.ano;
        const std::string chaves = Chaves("FONRO");
        // The second run of the same year must leave the keys as they are: the set has been found
        // and is not written again.
        EXPECT_EQ(Roda(), "") << k.ano;
        EXPECT_EQ(Chaves("FONRO"), chaves) << k.ano;
    }
    // Read after the loop, so this is the text left by the last case, 2031.
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '15460000'"),
              "Transferências do FUNDEB - Complementação da União - ETI");
    // None of these years gives the notice; among the years tested here it belongs to 2018 alone.
    EXPECT_TRUE(notas_.avisos.empty());
    EXPECT_TRUE(notas_.erros.empty());
}

// 2018's notice follows the set, not each row: rows the database refuses leave it, and are reported.
TEST_F(Estados, PA2018NoticeAfterRefusedRows) {
    Cliente("PA", "2018");
    // The constraint lets the 43 four-character codes through and makes the database refuse the 43
    // eight-character twins. One run thus has accepted and refused rows together.
    Executa("ALTER TABLE FONRO ADD CONSTRAINT FONRO_CURTO CHECK (CHAR_LENGTH(FONRO) < 5)");
    const std::string erros = Roda();
    EXPECT_EQ(Conta("FONRO"), 43);
    // rfind with position 0 looks for the text at the very start only, so a result of 0 means that
    // the error begins with it. The number in the message counts the refused rows of the set, and
    // the database's own reason follows the colon.
    EXPECT_EQ(erros.rfind("Erro :43 registro(s) de FONRO recusado(s) pelo banco de dados: ", 0), 0u) << erros;
    EXPECT_EQ(notas_.avisos,
              (std::vector<std::string>{"TABELA DE FONTE DE RECURSO FOI ATUALIZADA DE ACORDO COM O ECONTAS!"}));
}

// The marker alone keeps a set from being written, whatever else is missing; another partition's
// marker does not count.
TEST_F(Estados, PAMarkerOfThePartition) {
    Cliente("PA", "2022", true);
    // The one row stored is the marker of 2022 in partition 0. A count of 1 after the run shows
    // that the other 188 codes were not filled in around it.
    Executa("INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900001, 0, '28990000', 'x')");
    EXPECT_EQ(Roda(0), "");
    EXPECT_EQ(Conta("FONRO"), 1);
    // Moving the same row to partition 1 takes the marker away from partition 0. The next run then
    // writes all 189 rows there and leaves the moved row with its own text.
    Executa("UPDATE FONRO SET DB = 1");
    EXPECT_EQ(Roda(0), "");
    EXPECT_EQ(Conta("FONRO", "DB = 0"), 189);
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE DB = 1"), "x");
}

// A stored code that is not a number no longer fails the marker's count (a text compared with a text):
// the set is written beside it. A year that is no number fails the block: its message once, nothing written.
TEST_F(Estados, PAFailureShowsTheBlocksMessageOnce) {
    Cliente("PA", "2020");
    Executa("INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900001, 0, 'A1', 'x')");
    EXPECT_EQ(Roda(), "");
    EXPECT_TRUE(notas_.erros.empty());
    // This code is the last of the 2020 set, so finding it shows that the writing went through to
    // the end.
    EXPECT_EQ(Conta("FONRO", "FONRO = '99999999'"), 1);
    // Only 'A1' stays, which makes the final count of 1 a proof that the failing run wrote
    // nothing.
    Executa("DELETE FROM FONRO WHERE FONRO <> 'A1'");
    // Calling Cliente again changes the year that the following runs read, on the same database.
    Cliente("PA", "20x1");
    // The block is called directly on a loader built over the checker, without the driver, which
    // would stop at such a year before it reached any state block. The checker is kept in v
    // because its error text is read after the block has returned.
    auto v = Cria();
    TCargaTabelas c(*v);
    CargaPA(c);
    const std::string erros = v->Erros();
    ASSERT_EQ(notas_.erros.size(), 1u);
    // The wording, the blanks and the two carriage returns are part of what is compared, so a
    // change to the message in the block has to be made here as well.
    const std::string inicio =
        "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o ECONTAS ! \r\rERRO:";
    EXPECT_EQ(notas_.erros[0].substr(0, inicio.size()), inicio);
    EXPECT_GT(notas_.erros[0].size(), inicio.size());
    EXPECT_EQ(erros, notas_.erros[0]);
    EXPECT_EQ(Conta("FONRO"), 1);
}

// --- PE -------------------------------------------------------------------------------------------

TEST_F(Estados, PE2021FillsAnEmptyTableOnce) {
    Cliente("PE", "2021");
    EXPECT_EQ(Roda(), "");
    // Counting the six tables shows more than the 61 details: this state's block writes to no
    // other table.
    EXPECT_EQ(Contagens(), (V{0, 0, 0, 61, 0, 0}));
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '001'"), "Recursos Ordinários");
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '990'"), "Outros Recursos Vinculados");
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '941'"),
              "Recursos oriundos da Lei Complementar n. 173/20 para aplicação em Saúde e Assistência Social");
    // The keys are taken after the first run and compared after the second, which finds the table
    // filled and must not touch it.
    const std::string chaves = Chaves("FONRO");
    EXPECT_EQ(Roda(), "");
    EXPECT_EQ(Chaves("FONRO"), chaves);
    EXPECT_TRUE(notas_.erros.empty());
}

// Four reasons for PE's block to stay out: a row already in the table, the year before, the year
// after and another state. The row '777' is not a marker of any kind; for this state a single row
// of the partition is enough.
TEST_F(Estados, PEWritesNothingBesideAnyRowOrInAnotherYear) {
    struct Caso {
        const char* est;
        const char* ano;
        bool linha;  // one row of its own in FONRO
    } casos[] = {{"PE", "2021", true}, {"PE", "2020", false}, {"PE", "2022", false}, {"SC", "2021", false}};
    for (const Caso& k : casos) {
        Executa("DELETE FROM FONRO");
        Cliente(k.est, k.ano);
        // The row goes in after the table has been emptied for the case, so it is the only one
        // there and the expected count is 1 instead of 61.
        if (k.linha) Executa("INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900001, 0, '777', 'x')");
        EXPECT_EQ(Roda(), "") << k.est << k.ano;
        EXPECT_EQ(Conta("FONRO"), k.linha ? 1 : 0) << k.est << k.ano;
    }
    EXPECT_TRUE(notas_.erros.empty());
}

// Outside 2021 the block reads nothing: a database of another year that has no FONRO shows no failure,
// while 2021's count on it fails the block with its message.
TEST_F(Estados, PEOutside2021LeavesAMissingTableAlone) {
    // The table is not put back, so the years share one damaged database. 2021 is the one year
    // that has to notice.
    Executa("DROP TABLE FONRO");
    for (const char* ano : {"2020", "2022", "2021"}) {
        Cliente("PE", ano);
        auto v = Cria();
        TCargaTabelas c(*v);
        // notas_ carries over from year to year; cleared here, the size below counts the message
        // of this year alone.
        notas_.erros.clear();
        CargaPE(c);
        // One side of the comparison is made a std::string so that the characters are compared.
        // Two plain const char pointers would be compared by address.
        EXPECT_EQ(notas_.erros.size(), ano == std::string("2021") ? 1u : 0u) << ano;
    }
}

// The count looks only at the partition's rows: a row of another partition leaves the table "empty".
TEST_F(Estados, PECountsThePartitionsRowsOnly) {
    Cliente("PE", "2021", true);
    // The row has the same code as one of the set, yet in partition 1. Partition 0 still gets all
    // 61 rows, and the foreign one keeps its text.
    Executa("INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900001, 1, '001', 'da outra')");
    EXPECT_EQ(Roda(0), "");
    EXPECT_EQ(Conta("FONRO", "DB = 0"), 61);
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE DB = 1"), "da outra");
}

// A year that is not a number ends the driver before any block (in the national-treasury loader), so
// the blocks are run by themselves: the blocks with a handler show their messages, GO and AM have none.
TEST_F(Estados, AYearThatIsNoNumber) {
    // The reason that the number conversion gives for '20x1'. Each message expected below is the
    // block's own wording with this text added directly after it.
    const std::string valor = "'20x1' is not a valid integer value";
    const std::string fonte = "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO ";
    // State, block and message prefix. The blocks are function pointers, so one loop can call them
    // all. The last message is special in holding the year's text itself, which is why 20x1
    // appears inside its prefix. PA and MS have the same check in tests of their own.
    const std::vector<std::tuple<const char*, TBlocoEstado, std::string>> comMensagem = {
        {"PE", &CargaPE, fonte + "de acordo com o SAGRES ! \r\rERRO:"},
        {"MA", &CargaMA, fonte + "de acordo com a tabela do TCE-MA em conformidade com PORTARIA Nº 1107, DE 05 DE "
                                 "SETEMBRO DE 2018!\r\rERRO:"},
        {"MG", &CargaMG, fonte + "e CODIGO DE APLICAÇÃO de acordo com o SICOM! \r\rERRO:"},
        {"RO", &CargaRO, fonte + "e CODIGO DE APLICAÇÃO de acordo com o SIGAP! \r\rERRO:"},
        {"MT", &CargaMT, "Ocorreram problemas na atualização das tabelas de FONTE E DESTINAÇÃO DE RECURSOS conforme a "
                         "tabela do APLIC.\rErro: "},
        {"TO", &CargaTO, fonte + "de acordo com o SICAP 20x1! \r\rERRO:"}};
    for (const auto& [est, bloco, inicio] : comMensagem) {
        Cliente(est, "20x1");
        auto v = Cria();
        TCargaTabelas c(*v);
        // The vector is compared whole further down, so the message of the state before must be
        // gone.
        notas_.erros.clear();
        bloco(c);
        // Comparing the whole vector checks two things at once: exactly one message was shown, and
        // its text is the prefix followed by the reason with nothing in between or after.
        EXPECT_EQ(notas_.erros, (std::vector<std::string>{inicio + valor})) << est;
        EXPECT_EQ(v->Erros(), inicio + valor) << est;
        // The failure comes before anything is written, so all six tables are still empty. That
        // also leaves a clean start for the next state in the loop.
        EXPECT_EQ(Contagens(), (V{0, 0, 0, 0, 0, 0})) << est;
    }
    for (const char* est : {"GO", "AM"}) {
        Cliente(est, "20x1");
        auto v = Cria();
        TCargaTabelas c(*v);
        notas_.erros.clear();
        // These two let the exception pass to the caller. Within the driver it is the general
        // handler that reports it, as AMBefore2025LeavesAMissingTableAlone shows for AM.
        EXPECT_THROW(est == std::string("GO") ? CargaGO(c) : CargaAM(c), std::exception) << est;
        EXPECT_TRUE(notas_.erros.empty()) << est;
        // The work query must not be left open when the exception goes through, since the loader's
        // owner may use it again.
        EXPECT_FALSE(c.CDSAUX().IsOpen()) << est;
        EXPECT_EQ(Contagens(), (V{0, 0, 0, 0, 0, 0})) << est;
    }
    // Another state never reads the year.
    Cliente("SC", "20x1");
    // One loader serves all the blocks in turn, which they allow because the state test comes
    // before the year is converted: a conversion of '20x1' would raise. RS has the same check in
    // RSFailuresByBranch.
    auto v = Cria();
    TCargaTabelas c(*v);
    notas_.erros.clear();
    for (TBlocoEstado b : {&CargaPA, &CargaPE, &CargaGO, &CargaAM, &CargaMA, &CargaMG, &CargaRO, &CargaMT})
        EXPECT_NO_THROW(b(c));
    EXPECT_TRUE(notas_.erros.empty());
}

// --- RS -------------------------------------------------------------------------------------------

TEST_F(Estados, RS2023And2024) {
    // Expected counts of the year, and whether a second run brings back a text that was changed by
    // hand in between.
    struct Caso {
        const char* ano;
        V contagens;
        bool reescreve;  // the markers are not in the set: every run writes it again
    } casos[] = {{"2022", {0, 0, 0, 0, 0, 0}, false}, {"2023", {0, 3, 86, 28, 0, 0}, false},
                 {"2024", {0, 3, 89, 36, 0, 0}, true}};
    for (const Caso& k : casos) {
        // The three tables this block fills. Without this the rows of 2023 would still be there
        // when 2024 is tried.
        for (const char* t : {"FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
        Cliente("RS", k.ano);
        EXPECT_EQ(Roda(), "") << k.ano;
        EXPECT_EQ(Contagens(), k.contagens) << k.ano;
        // 2022 writes nothing, so there are no texts to read and no rows to spoil.
        if (k.contagens[1] == 0) continue;
        EXPECT_EQ(Valor("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '0502'"),
                  "Recursos não vinculados da compensação de impostos");
        EXPECT_EQ(Conta("FONGRUPO", "FONTIPO IS NULL"), 3);
        // The spoilt text tells the two years apart. After the second run 2024 has 'Não se aplica'
        // again, as it writes its set on each run, while 2023 has found its markers and keeps
        // 'mexida'.
        Executa("UPDATE FONRO SET DESCRICAO = 'mexida' WHERE FONRO = '0000'");
        const std::string chaves = Chaves("FONCODIGO") + Chaves("FONRO");
        EXPECT_EQ(Roda(), "") << k.ano;
        EXPECT_EQ(Contagens(), k.contagens) << k.ano;
        // The keys stay the same even in 2024: writing the set again updates the rows found by
        // their code and adds no second copies.
        EXPECT_EQ(Chaves("FONCODIGO") + Chaves("FONRO"), chaves) << k.ano;
        EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '0000'"), k.reescreve ? "Não se aplica" : "mexida");
    }
    // The database now holds the set of 2024, the last case.
    EXPECT_EQ(Valor("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '0721'"),
              "Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei nº 13.885/2019");
}

// 2025: the old codes of the partition that none of its records uses go, then the six new codes; a
// NULL code in a referring table keeps every old code, as the purge always has.
TEST_F(Estados, RS2025DeletesTheUnusedOldCodes) {
    // The two cases differ by one row: a DESORC record of partition 0 that has no source code.
    struct Caso {
        bool nulo;
        std::vector<std::string> restantes;  // the partition's old codes after the run
    } casos[] = {{false, {"0500"}}, {true, {"0500", "0501", "0502"}}};
    for (const Caso& k : casos) {
        for (const char* t : {"FONCODIGO", "RECORC", "DESORC"}) Executa(std::string("DELETE FROM ") + t);
        Cliente("RS", "2025", true);
        int pk = 900001;
        // Three old codes with three fates. 0500 is used by a record of partition 0 and stays.
        // 0501 is used by nobody and goes. 0502 is used, but only by a record of partition 1, and
        // so goes as well.
        for (const char* c : {"0500", "0501", "0502"})
            Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (" + std::to_string(pk++) +
                    ", 0, '" + c + "', 'x')");
        // Partition 1 has an unused 0501 of its own. The run is for partition 0, so this row has
        // to survive it.
        Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900009, 1, '0501', 'outra')");
        Executa("INSERT INTO RECORC (PK_RECORC, DB, FONCODIGO) VALUES (1, 0, '0500')");
        Executa("INSERT INTO RECORC (PK_RECORC, DB, FONCODIGO) VALUES (2, 1, '0502')");  // another partition's record
        // With this row in place the purge deletes nothing: 0501 and 0502 remain beside 0500.
        if (k.nulo) Executa("INSERT INTO DESORC (PK_DESORC, DB) VALUES (1, 0)");
        EXPECT_EQ(Roda(0), "");
        std::vector<std::string> restantes;
        db::Query q(inst_.Fiscal());
        // The leading digit separates the layouts: the old codes here start with 0 and the six new
        // ones, 1546 among them, do not. The order makes the list comparable with the expected
        // one, element by element.
        q.SetSQL("SELECT FONCODIGO FROM FONCODIGO WHERE DB = 0 AND FONCODIGO STARTING WITH '0' ORDER BY 1");
        q.Open();
        for (; !q.Eof(); q.Next()) restantes.push_back(q.FieldAt(0).AsString());
        EXPECT_EQ(restantes, k.restantes) << k.nulo;
        // The six new codes are written in both cases, whether the purge removed something or not.
        EXPECT_EQ(Conta("FONCODIGO", "DB = 0 AND FONCODIGO NOT STARTING WITH '0'"), 6);
        EXPECT_EQ(Conta("FONCODIGO", "DB = 1"), 1);
        EXPECT_EQ(Conta("FONRO"), 0);
        // A second run finds 1546.
        Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900010, 0, '0503', 'x')");
        // 0503 is used by nothing, so a purge would take it. It stays because the marker stops the
        // block before the purge, not only before the writing.
        EXPECT_EQ(Roda(0), "");
        EXPECT_EQ(Conta("FONCODIGO", "FONCODIGO = '0503'"), 1);
    }
}

// 2026 has two things to write: the six source codes that 2025 brought and four details. The keys
// of both tables are compared after a second run, so each part has to find what it wrote before.
TEST_F(Estados, RS2026AddsFourDetailsOnce) {
    Cliente("RS", "2026");
    EXPECT_EQ(Roda(), "");
    EXPECT_EQ(Contagens(), (V{0, 0, 6, 4, 0, 0}));
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '3240'"),
              "Identificação das Transferências dos estados decorrentes de emendas parlamentares de relator");
    const std::string chaves = Chaves("FONCODIGO") + Chaves("FONRO");
    EXPECT_EQ(Roda(), "");
    EXPECT_EQ(Chaves("FONCODIGO") + Chaves("FONRO"), chaves);
}

// From 2027 the block writes five details and no source codes.
TEST_F(Estados, RS2027AmendmentDetailsAndTheirHandler) {
    Cliente("RS", "2027");
    EXPECT_EQ(Roda(), "");
    EXPECT_EQ(Contagens(), (V{0, 0, 0, 5, 0, 0}));
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '1190'"), "Identificação de Outras Emendas");
    // With one of the five left, 1110, the next run adds nothing back. The count is therefore on
    // the details' presence and does not ask for the full set.
    Executa("DELETE FROM FONRO WHERE FONRO <> '1110'");
    EXPECT_EQ(Roda(), "");
    EXPECT_EQ(Conta("FONRO"), 1);

    // A stored detail that is not a number no longer fails the count (a text compared with a text).
    Executa("INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900001, 0, 'A1', 'x')");
    // Two rows are expected afterwards, 1110 and 'A1': the odd code neither stops the run nor
    // causes the five details to be written again.
    EXPECT_EQ(Roda(), "");
    EXPECT_TRUE(notas_.erros.empty());
    EXPECT_EQ(Conta("FONRO"), 2);
}

// Only the branch from 2027 has a handler of its own (SIAPC's message, the run goes on); a failure in the
// other branches, or a year that is no number, leaves the block for the driver's handler (2023 and 2024
// close the work query on the way). Another state never reads the year.
TEST_F(Estados, RSFailuresByBranch) {
    const std::string siapc = "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SIAPC ! \r\rERRO:";
    // A case either raises out of the block or returns. For SC mensagem is true only in the sense
    // that the block returns; that no message was shown is checked separately below.
    struct Caso {
        const char* uf;
        const char* ano;
        const char* removida;  // the table dropped first ("" none)
        bool mensagem;         // the block's own message; otherwise it raises, showing nothing
    } casos[] = {{"RS", "20x1", "", false},
                 {"SC", "20x1", "", true},  // nothing at all: no message either
                 {"RS", "2023", "FONGRUPO", false},
                 {"RS", "2025", "PPA_ACOES", false},
                 {"RS", "2027", "FONRO", true}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.uf) + " " + k.ano + " " + k.removida);
        // Dropped tables stay dropped for the cases that follow. The two cases with a bad year
        // come first, on a complete database, so their outcome can only come from the year and the
        // state.
        if (*k.removida) Executa(std::string("DROP TABLE ") + k.removida);
        Cliente(k.uf, k.ano);
        auto v = Cria();
        TCargaTabelas c(*v);
        notas_.erros.clear();
        if (!k.mensagem) {
            // The exception must reach the caller with nothing shown yet; otherwise the driver's
            // handler would report the same failure a second time.
            EXPECT_THROW(CargaRS(c), std::exception);
            EXPECT_TRUE(notas_.erros.empty());
            if (std::string(k.ano) == "2023") {
                // The branch opens the work query before it fails, so it has to close it on the
                // way out. The check is limited to 2023 because the other raising cases promise
                // nothing about the query.
                EXPECT_FALSE(c.CDSAUX().IsOpen());  // the guard of 2023 and 2024
            }
            continue;
        }
        // From here on the block has to return normally: SC because it is not its state, RS in
        // 2027 because its own handler has caught the failure.
        EXPECT_NO_THROW(CargaRS(c));
        if (std::string(k.uf) != "RS") {
            EXPECT_TRUE(notas_.erros.empty());
            continue;
        }
        ASSERT_EQ(notas_.erros.size(), 1u);
        EXPECT_EQ(notas_.erros[0].substr(0, siapc.size()), siapc);
        EXPECT_GT(notas_.erros[0].size(), siapc.size());
        // The message shown and the checker's error text are the same string, so the block has
        // reported the failure in both places once.
        EXPECT_EQ(v->Erros(), notas_.erros[0]);
    }
}

// --- GO -------------------------------------------------------------------------------------------

TEST_F(Estados, GO2022WritesItsSetOnce) {
    Cliente("GO", "2022");
    EXPECT_EQ(Roda(), "");
    // Two groups, 70 source codes, and for each of the 76 application-code groups one application
    // code.
    EXPECT_EQ(Contagens(), (V{0, 2, 70, 0, 76, 76}));
    // Type and text joined in one value, so a single query checks both columns of the group.
    EXPECT_EQ(Valor("SELECT FONTIPO || ' ' || FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '2'"),
              "91 Recursos do Tesouro - Exercícios Anteriores");
    EXPECT_EQ(Valor("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '00'"), "Recursos Não Vinculados de Impostos");
    // The brackets make the blank at the end visible. It belongs to the stored text, and a
    // comparison that trimmed it would not notice its loss.
    EXPECT_EQ(Valor("SELECT '[' || FONCODIGODESC || ']' FROM FONCODIGO WHERE FONCODIGO = '95'"),
              "[Piso de Atenção Primária em Saúde ]");
    // Codes that other years of the state have or had. The data of 2022 must not bring them in.
    EXPECT_EQ(Conta("FONCODIGO", "FONCODIGO IN ('14', '49', '87', '89', '94')"), 0);
    EXPECT_EQ(Conta("FONCODIGO", "TIPO = 'P' AND VINCULADO = 'N'"), 70);
    EXPECT_EQ(Valor("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '097'"),
              "Assistência financeira para complementação piso - enfermagem");
    // All 76 application codes are the default code 000 of their group, marked with PADRAO 'S'.
    EXPECT_EQ(Conta("VINCODIGO", "VINCODIGO = '000' AND PADRAO = 'S'"), 76);
    // A second run finds 95 and writes nothing.
    Executa("UPDATE FONCODIGO SET FONCODIGODESC = 'mexida' WHERE FONCODIGO = '00'");
    const std::string chaves = Chaves("VINCODIGO");
    EXPECT_EQ(Roda(), "");
    EXPECT_EQ(Valor("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '00'"), "mexida");
    EXPECT_EQ(Chaves("VINCODIGO"), chaves);
}

TEST_F(Estados, GO2021RewritesOnEveryRun) {
    Cliente("GO", "2021");
    EXPECT_EQ(Roda(), "");
    // Smaller than 2022 throughout: 56 source codes instead of 70 and 59 application-code groups
    // instead of 76.
    EXPECT_EQ(Contagens(), (V{0, 2, 56, 0, 59, 59}));
    EXPECT_EQ(Valor("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '31'"),
              "Transferência de Recursos do Sistema Único de Saúde – SUS / Estados");
    EXPECT_EQ(Valor("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '084'"), "Transf. referente ao FNSP - Acordadas");
    Executa("UPDATE FONCODIGO SET FONCODIGODESC = 'mexida' WHERE FONCODIGO = '00'");
    const std::string chaves = Chaves("FONCODIGO");
    // The year has no marker to find, so this run goes through the whole set again. The counts and
    // keys stay equal because existing rows are updated, and only the text that was spoilt changes
    // back.
    EXPECT_EQ(Roda(), "");
    EXPECT_EQ(Contagens(), (V{0, 2, 56, 0, 59, 59}));
    EXPECT_EQ(Valor("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '00'"), "Recursos Ordinários");
    EXPECT_EQ(Chaves("FONCODIGO"), chaves);
}

TEST_F(Estados, GOPresenceTestsByYear) {
    // The markers put in before the run and the number of source codes after it. A result of 1
    // means the block stopped and only the row '52' is there; a full set size means it wrote, with
    // '52' or '95' counted among its own codes and not on top of them.
    struct Caso {
        const char* ano;
        bool com52, com034;  // present before the run
        int codigos;         // FONCODIGO rows after it
        bool com95 = false;  // 2022's marker present before the run
    } casos[] = {{"2020", false, false, 0}, {"2023", true, false, 71}, {"2024", false, false, 71},
                 {"2025", false, false, 72}, {"2025", true, true, 1},  {"2030", false, true, 72},
                 // Each year looks at its own markers only: 95 does not stop 2023, 52 and 034 do not stop 2022.
                 {"2023", false, false, 71, true}, {"2022", true, true, 70}};
    for (const Caso& k : casos) {
        // All four tables are emptied, since a marker left by the case before would decide the
        // next one.
        for (const char* t : {"FONGRUPO", "FONCODIGO", "VINGRUPO", "VINCODIGO"}) Executa(std::string("DELETE FROM ") + t);
        Cliente("GO", k.ano);
        // For 2025 both markers are needed to stop the block. 034 alone, as in the 2030 case, and
        // 52 alone, as in the 2023 case, leave it writing its full set.
        if (k.com52)
            Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900001, 0, '52', 'x')");
        if (k.com95)
            Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900002, 0, '95', 'x')");
        if (k.com034) Executa("INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (900001, 0, '034', 'x')");
        EXPECT_EQ(Roda(), "") << k.ano;
        EXPECT_EQ(Conta("FONCODIGO"), k.codigos) << k.ano << k.com52 << k.com034 << k.com95;
        // 49 belongs to the set of 72 codes, so it is expected from 2025 on and in none of the
        // smaller sets.
        EXPECT_EQ(Conta("FONCODIGO", "FONCODIGO = '49'"), k.codigos == 72 ? 1 : 0) << k.ano;
        // 87 came with 2023 and is in the sets of 71 and 72 codes. In the 2022 set of 70, and
        // where the block stopped at one row, it must be missing.
        EXPECT_EQ(Conta("FONCODIGO", "FONCODIGO = '87'"), k.codigos > 70 && k.codigos != 1 ? 1 : 0) << k.ano;
    }
}

// The presence test and the tables are the partition's: another partition's set does not count.
TEST_F(Estados, GOStaysInThePartition) {
    Cliente("GO", "2022", true);
    Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900001, 1, '95', 'da outra')");
    EXPECT_EQ(Roda(0), "");
    EXPECT_EQ(Contagens("DB = 0"), (V{0, 2, 70, 0, 76, 76}));
    // Partition 1 keeps its single source code, which shows that the run neither completes nor
    // removes anything there.
    EXPECT_EQ(Contagens("DB = 1"), (V{0, 0, 1, 0, 0, 0}));
}

// --- MS -------------------------------------------------------------------------------------------

TEST_F(Estados, MSTablesByYearOnEmptyDatabases) {
    // Expected counts by year. Up to 2022 the block fills groups, source codes and application
    // codes; from 2023 it fills indicators, sources stored as groups, and four-digit codes, and
    // leaves the application codes alone.
    struct Caso {
        const char* ano;
        V contagens;
        bool reescreveCodigos;  // 1071 is not in the year's set: the codes are written on every run
    } casos[] = {{"2018", {0, 0, 0, 0, 0, 0}, false},   {"2019", {0, 2, 56, 0, 46, 46}, false},
                 {"2020", {0, 2, 61, 0, 67, 67}, false}, {"2021", {0, 2, 58, 0, 65, 65}, false},
                 {"2022", {0, 2, 61, 0, 65, 65}, false}, {"2023", {2, 86, 17, 0, 0, 0}, true},
                 {"2024", {2, 88, 16, 0, 0, 0}, true},   {"2025", {2, 95, 44, 0, 0, 0}, true},
                 {"2026", {2, 98, 57, 0, 0, 0}, false}};
    for (const Caso& k : casos) {
        // FONRO is left out because the expected counts show that this state's block puts nothing
        // in it.
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "VINGRUPO", "VINCODIGO"})
            Executa(std::string("DELETE FROM ") + t);
        Cliente("MS", k.ano);
        EXPECT_EQ(Roda(), "") << k.ano;
        EXPECT_EQ(Contagens(), k.contagens) << k.ano;
        if (k.contagens[2] == 0) continue;
        // Two names for the same purpose: '00' is in the two-digit sets up to 2022 and '0000' in
        // the four-digit ones from 2023, so exactly one row is spoilt in each year.
        Executa("UPDATE FONCODIGO SET FONCODIGODESC = 'mexida' WHERE FONCODIGO IN ('00', '0000')");
        const std::string chaves = Chaves("FONGRUPO") + Chaves("FONCODIGO") + Chaves("VINCODIGO");
        EXPECT_EQ(Roda(), "") << k.ano;
        EXPECT_EQ(Chaves("FONGRUPO") + Chaves("FONCODIGO") + Chaves("VINCODIGO"), chaves) << k.ano;
        // No spoilt row left means the codes were written again; one left means the run found its
        // marker. In both cases the keys above have stayed the same.
        EXPECT_EQ(Conta("FONCODIGO", "FONCODIGODESC = 'mexida'"), k.reescreveCodigos ? 0 : 1) << k.ano;
    }
    EXPECT_TRUE(notas_.erros.empty());
}

// A later run in the same block gives a code its text: 2020's 88, 002 and 515, 2021's 18 and 19.
TEST_F(Estados, MSLaterRunsOfTheYearReplaceTexts) {
    Cliente("MS", "2020");
    EXPECT_EQ(Roda(), "");
    // The block writes this code more than once in a run. The text expected is the one of the
    // later writing, so the order of the steps in the year decides the result.
    EXPECT_EQ(Valor("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '88'"),
              "Outras Transferências de recursos do Estado");
    EXPECT_EQ(Valor("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '515'"),
              "DRM - Desvinculação das Receitas dos Municípios (Recursos ordinários)");
    // Nine characters, because in the text of 2020 a blank comes first. The text of 2021 for the
    // same group has none, which is checked at the end of this test.
    EXPECT_EQ(Valor("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '339'").substr(0, 9), " Recursos");
    // With only 07 and 65 of 2020's sources, the six are written again.
    Executa("DELETE FROM FONCODIGO WHERE FONCODIGO = '68'");
    Executa("UPDATE FONCODIGO SET FONCODIGODESC = 'mexida' WHERE FONCODIGO = '75'");
    EXPECT_EQ(Roda(), "");
    EXPECT_EQ(Conta("FONCODIGO"), 61);
    EXPECT_EQ(Valor("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '75'"),
              "Recursos de depósitos judiciais – Lides das quais o ente faz parte");

    // Without this 2021 would find the rows of 2020, and the absence of groups 008 to 017 could
    // not be tested.
    for (const char* t : {"FONGRUPO", "FONCODIGO", "VINGRUPO", "VINCODIGO"}) Executa(std::string("DELETE FROM ") + t);
    Cliente("MS", "2021");
    EXPECT_EQ(Roda(), "");
    // Text and VINCULADO in one value: 'S' after the blank is the column, not part of the text.
    EXPECT_EQ(Valor("SELECT FONCODIGODESC || ' ' || VINCULADO FROM FONCODIGO WHERE FONCODIGO = '19'"),
              "Transferências do FUNDEB - Impostos 30% S");
    // A NULL would give no readable value here, so COALESCE turns it into a dash that can be
    // compared.
    EXPECT_EQ(Valor("SELECT COALESCE(VINCULADO, '-') FROM FONCODIGO WHERE FONCODIGO = '48'"), "-");  // none passed: NULL
    EXPECT_EQ(Conta("VINGRUPO", "VINGRUPO BETWEEN '008' AND '017'"), 0);
    EXPECT_EQ(Valor("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '339'").substr(0, 8), "Recursos");
}

// The application-code groups of 2019 and 2020 need all three of 038, 075 and 076, 2020's all 21 of
// its list: one short, the run writes its names again.
TEST_F(Estados, MSApplicationCodeGroupRunsNeedEveryMarker) {
    // The 21 application-code groups that 2020's presence test asks for. The cases below take away
    // the last one and the first one, so a test that stopped at either end of the list would be
    // caught.
    const std::vector<std::string> de2020 = {"083", "084", "085", "086", "087", "111", "121", "211", "212", "310", "311",
                                             "312", "331", "332", "333", "334", "335", "336", "337", "338", "339"};
    struct Caso {
        const char* ano;
        std::vector<std::string> grupos;
        bool escreve;
    } casos[] = {{"2019", {"038", "075"}, true},
                 {"2019", {"038", "075", "076"}, false},
                 {"2020", std::vector<std::string>(de2020.begin(), de2020.end() - 1), true},
                 {"2020", std::vector<std::string>(de2020.begin() + 1, de2020.end()), true}};
    for (const Caso& k : casos) {
        for (const char* t : {"FONGRUPO", "FONCODIGO", "VINGRUPO", "VINCODIGO"}) Executa(std::string("DELETE FROM ") + t);
        Cliente("MS", k.ano);
        // The three groups that 2019's test looks for are put in as well, under the name 'y', so
        // that they are present yet not counted among the 'x' rows that the check is about. Keys
        // from 800000 keep them apart from the rows of the case itself: 038 gets 800038, and 083
        // gets 900083.
        if (std::string(k.ano) == "2020")
            for (const char* g : {"038", "075", "076"})
                Executa("INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (" +
                        std::to_string(800000 + std::stoi(g)) + ", 0, '" + g + "', 'y')");
        for (const std::string& g : k.grupos)
            Executa("INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (" +
                    std::to_string(900000 + std::stoi(g)) + ", 0, '" + g + "', 'x')");
        EXPECT_EQ(Roda(), "") << k.ano;
        // If the names are written, the 'x' of the rows put in is replaced and none is left. If
        // not, all of them keep it: three in the second case.
        EXPECT_EQ(Conta("VINGRUPO", "VINGRUPONOME = 'x'"), k.escreve ? 0 : static_cast<int>(k.grupos.size()))
            << k.ano << " " << k.grupos.size();
    }
}

// From 2023 the indicators and sources are left alone beside the year's marker only: 605, 720 in 2024,
// 546 in 2025, 545 from 2026.
TEST_F(Estados, MSSourceMarkersFrom2023) {
    // Year, the one source present before the run, and whether the block then writes. The second
    // case of a year, where there is one, has a code that is in the set but is not the year's
    // marker.
    struct Caso {
        const char* ano;
        const char* fonte;
        bool escreve;
    } casos[] = {{"2023", "605", false}, {"2024", "720", false}, {"2024", "721", true}, {"2025", "546", false},
                 {"2025", "545", true},  {"2026", "545", false}, {"2026", "546", true}, {"2027", "545", false}};
    for (const Caso& k : casos) {
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO"}) Executa(std::string("DELETE FROM ") + t);
        Cliente("MS", k.ano);
        // The text 'x' serves as the tell-tale: the code belongs to the year's set, so a run that
        // writes replaces it.
        Executa(std::string("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (900001, 0, '") +
                k.fonte + "', 'x')");
        EXPECT_EQ(Roda(), "") << k.ano;
        // Indicators and sources hang on the same test. Either both are written, with two
        // indicators, or neither.
        EXPECT_EQ(Conta("FONINDUSO"), k.escreve ? 2 : 0) << k.ano << " " << k.fonte;
        EXPECT_EQ(Conta("FONGRUPO", "FONGRUPODESC = 'x'"), k.escreve ? 0 : 1) << k.ano << " " << k.fonte;
    }
}

TEST_F(Estados, MS2026BesideACopyOf2025) {
    Cliente("MS", "2026", true);
    // 545 is in partition 0 and keeps the indicators and sources from being written. 1071, the
    // marker of the codes, is only in partition 1 and does not count, so partition 0 gets its 57
    // codes.
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (900001, 0, '545', 'x')");
    Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900001, 1, '1071', 'x')");
    EXPECT_EQ(Roda(0), "");
    EXPECT_EQ(Contagens("DB = 0"), (V{0, 1, 57, 0, 0, 0}));
    EXPECT_EQ(Valor("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '7350'"), "<nenhuma>");
}

// A stored group that is no number no longer fails the groups' presence test (a text compared with a
// text): the groups are written beside it. A year that is no number fails the block with its message.
TEST_F(Estados, MSFailureShowsSicomsMessage) {
    Cliente("MS", "2019");
    // A group whose code is a letter, present before the year's groups are looked for.
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (900001, 0, 'A', 'x')");
    EXPECT_EQ(Roda(), "");
    EXPECT_TRUE(notas_.erros.empty());
    EXPECT_GT(Conta("FONGRUPO"), 1);
    for (const char* t : {"FONINDUSO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO"}) Executa(std::string("DELETE FROM ") + t);
    // Only 'A' remains in the tables, so the counts at the end tell whether the failing run left
    // anything behind.
    Executa("DELETE FROM FONGRUPO WHERE FONGRUPO <> 'A'");
    Cliente("MS", "20x1");
    auto v = Cria();
    TCargaTabelas c(*v);
    // Called without the driver, which would not get as far as this block with such a year.
    CargaMS(c);
    const std::string erros = v->Erros();
    const std::string inicio = "Ocorreram problemas na atualização das tabelas de FONTE/DESTINAÇÃO DE RECURSOS de acordo "
                               "com a tabela disponibilizada pelo SICOM.\rErro: ";
    ASSERT_EQ(notas_.erros.size(), 1u);
    EXPECT_EQ(notas_.erros[0].substr(0, inicio.size()), inicio);
    EXPECT_EQ(erros, notas_.erros[0]);
    EXPECT_EQ(Contagens(), (V{0, 1, 0, 0, 0, 0}));
}

// --- MA -------------------------------------------------------------------------------------------

TEST_F(Estados, MASetsByYearAreWrittenOnce) {
    // Two layouts: up to 2021 the rows go to groups, source codes and details, and from 2022 to
    // three indicators and to sources stored as groups. That is why FONCODIGO and FONRO are 0 in
    // the later years.
    const std::vector<std::pair<const char*, V>> casos = {
        {"2017", {0, 0, 0, 0, 0, 0}},   {"2019", {0, 5, 29, 24, 0, 0}}, {"2020", {0, 2, 30, 67, 0, 0}},
        {"2021", {0, 2, 30, 120, 0, 0}}, {"2022", {3, 79, 0, 0, 0, 0}}, {"2023", {3, 86, 0, 0, 0, 0}},
        {"2024", {3, 88, 0, 0, 0, 0}},  {"2025", {3, 97, 0, 0, 0, 0}}, {"2026", {3, 98, 0, 0, 0, 0}},
        {"2027", {3, 98, 0, 0, 0, 0}}};
    for (const auto& [ano, contagens] : casos) {
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
        Cliente("MA", ano);
        EXPECT_EQ(Roda(), "") << ano;
        EXPECT_EQ(Contagens(), contagens) << ano;
        // The keys of all four tables joined in one text, so that a single comparison covers the
        // second run in either layout.
        const std::string chaves = Chaves("FONGRUPO") + Chaves("FONCODIGO") + Chaves("FONRO") + Chaves("FONINDUSO");
        EXPECT_EQ(Roda(), "") << ano;
        EXPECT_EQ(Chaves("FONGRUPO") + Chaves("FONCODIGO") + Chaves("FONRO") + Chaves("FONINDUSO"), chaves) << ano;
    }
    EXPECT_TRUE(notas_.erros.empty());
    // 2027 looks for 863 (written by the run above) and the 2026 set is what it writes.
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '863'"), "Recursos a distribuir - Comitê Gestor IBS");
    // The brackets fix both ends of the text, and the two blanks after 'Lei' are part of it.
    EXPECT_EQ(Valor("SELECT '[' || FONGRUPODESC || ']' FROM FONGRUPO WHERE FONGRUPO = '721'"),
              "[Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei  nº 13.885/2019]");
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONINDUSO WHERE FONINDUSO = '9'"), "Recursos Recursos condicionado");
}

TEST_F(Estados, MACodesAndDetailsOfTheOlderLayout) {
    Cliente("MA", "2019");
    EXPECT_EQ(Roda(), "");
    // The same code 35 has 'N' in 2019 and 'S' in 2020, so the flag must come from the year's own
    // data.
    EXPECT_EQ(Valor("SELECT VINCULADO FROM FONCODIGO WHERE FONCODIGO = '35'"), "N");
    EXPECT_EQ(Valor("SELECT '[' || FONCODIGODESC || ']' FROM FONCODIGO WHERE FONCODIGO = '31'"),
              "[Transferências Fundo a Fundo de Recursos do SUS provenientes dos Governos Municipais ]");
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '57'"), "Transferências de Convênios de Outras Instituições");
    // The code 35 of 2019 would otherwise still be in the table when 2020 is loaded.
    for (const char* t : {"FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
    Cliente("MA", "2020");
    EXPECT_EQ(Roda(), "");
    EXPECT_EQ(Valor("SELECT VINCULADO FROM FONCODIGO WHERE FONCODIGO = '35'"), "S");
    EXPECT_EQ(Conta("FONCODIGO", "TIPO = 'S'"), 4);
    // Compared with a number and not a text, so the database converts the stored codes and leading
    // zeros do not matter. This works only while all the details in the table are numeric.
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = 200000000"),
              "RECURSOS DE OUTRAS FONTES - EXERCÍCIO CORRENTE");
    for (const char* t : {"FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
    Cliente("MA", "2021");
    EXPECT_EQ(Roda(), "");
    // Also a numeric comparison. The 120 details of 2021 are 61 of the current year, below 2000,
    // and 59 of earlier years, from 2001 on.
    EXPECT_EQ(Conta("FONRO", "FONRO >= 2000"), 59);
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '2001'"),
              "Recursos Ordinários - Recursos de Exercícios Anteriores");
}

// 2018: the accounts take a group of their detail lines, what nothing of the partition uses goes, the
// groups left are rewritten as plain numbers (a used one is kept and listed) and the court's set written.
TEST_F(Estados, MA2018TidiesThenWritesOnce) {
    Cliente("MA", "2018", true);
    // In both partitions the account 111 has group 4, and its detail line another one: 01 in
    // partition 0 and 5 in partition 1. Each run has to correct the account of its own partition
    // and leave the other.
    Executa("INSERT INTO DESCON (PK_DESCON, DB, CONTA, FONGRUPO) VALUES (1, 0, '111', '4')");
    Executa("INSERT INTO DESCON (PK_DESCON, DB, CONTA, FONGRUPO) VALUES (2, 1, '111', '4')");
    Executa("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONGRUPO) VALUES (1, 0, '111', 'a', '01')");
    Executa("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONGRUPO) VALUES (2, 1, '111', 'a', '5')");
    Executa("INSERT INTO RECORC (PK_RECORC, DB, FONGRUPO) VALUES (1, 0, '01')");
    // In partition 1 a record without a group voids the purge: its unused groups survive and are rewritten.
    Executa("INSERT INTO RECORC (PK_RECORC, DB) VALUES (2, 1)");
    // Partition 0 has two unused groups, 007 and 8, and the used 01. Partition 1 has 007 without a
    // type and 8 with an empty one, which become type 1 only when that partition is run.
    for (const auto& [pk, db, grupo, tipo] : std::vector<std::tuple<int, int, const char*, const char*>>{
             {900001, 0, "007", "NULL"}, {900002, 0, "01", "'2'"}, {900003, 0, "8", "'2'"}, {900004, 1, "007", "NULL"},
             {900005, 1, "8", "''"}})
        Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONTIPO, FONGRUPODESC) VALUES (" + std::to_string(pk) +
                ", " + std::to_string(db) + ", '" + grupo + "', " + tipo + ", 'antigo')");
    const std::string grupos = "SELECT LIST(FONGRUPO || ':' || COALESCE(FONTIPO, '-'), ' ') FROM (SELECT FONGRUPO, "
                               "FONTIPO FROM FONGRUPO WHERE DB = ";
    // 01 would become 1 as a plain number, but a revenue record names it, so it stays and is
    // listed. The return value holds this remark although nothing failed, and notas_ stays empty.
    EXPECT_EQ(Roda(0), "Grupo de fonte 01 em uso: mantido, não reescrito como 1.");
    EXPECT_TRUE(notas_.erros.empty());
    EXPECT_EQ(Valor("SELECT FONGRUPO FROM DESCON WHERE DB = 0"), "01");
    EXPECT_EQ(Valor("SELECT FONGRUPO FROM DESCON WHERE DB = 1"), "4");
    // Unused 007 and 8 are gone, 01 is kept, and the five groups of the set, 1, 2, 3, 6 and 9,
    // stand beside it.
    EXPECT_EQ(Valor(grupos + "0 ORDER BY FONGRUPO)"), "01:2 1:1 2:2 3:2 6:2 9:2");
    // The dash stands for NULL and nothing after the colon for an empty text, so the two kinds of
    // missing type can be told apart. Partition 1 is still as it was put in.
    EXPECT_EQ(Valor(grupos + "1 ORDER BY FONGRUPO)"), "007:- 8:");
    EXPECT_EQ(Conta("FONCODIGO", "DB = 0"), 25);
    EXPECT_EQ(Conta("FONRO", "DB = 0"), 27);
    EXPECT_EQ(Valor("SELECT '[' || DESCRICAO || ']' FROM FONRO WHERE FONRO = '13'"),
              "[Transferência  para Investimentos na Rede de Serviços de Saúde]");
    EXPECT_EQ(Valor("SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '30'"),
              "Transferências de Recursos do Estado para a Saúde");
    // Code 90 is present: nothing at all happens, the tidying neither.
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONTIPO, FONGRUPODESC) VALUES (900009, 0, '08', NULL, 'x')");
    const std::string chaves = Chaves("FONGRUPO") + Chaves("FONCODIGO") + Chaves("FONRO");
    EXPECT_EQ(Roda(0), "");
    EXPECT_EQ(Chaves("FONGRUPO") + Chaves("FONCODIGO") + Chaves("FONRO"), chaves);
    EXPECT_EQ(Valor("SELECT FONGRUPO || COALESCE(FONTIPO, '-') FROM FONGRUPO WHERE PK_FONGRUPO = 900009"), "08-");
    // Partition 1 by its own run: the account takes its line's group, "007" becomes "7", empty types "1".
    EXPECT_EQ(Roda(1), "");
    EXPECT_EQ(Valor("SELECT FONGRUPO FROM DESCON WHERE DB = 1"), "5");
    // The purge deleted nothing here, so 007 and 8 survive: 007 becomes 7 and both get type 1.
    // With the five groups of the set that makes seven.
    EXPECT_EQ(Valor(grupos + "1 ORDER BY FONGRUPO)"), "1:1 2:2 3:2 6:2 7:1 8:1 9:2");
    // The old text under the new code: the row itself was rewritten, not deleted and created
    // again.
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '7'"), "antigo");
    EXPECT_EQ(Conta("FONCODIGO", "DB = 1"), 25);
}

// A group that is no number ends the block with the court's message; its set leaves nothing.
TEST_F(Estados, MA2018FailureShowsTheCourtsMessage) {
    Cliente("MA", "2018");
    // The record keeps 'A' from being purged as unused, so the rewriting as plain numbers meets
    // it.
    Executa("INSERT INTO RECORC (PK_RECORC, DB, FONGRUPO) VALUES (1, 0, 'A')");
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (900001, 0, 'A', 'x')");
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (900002, 0, '8', 'x')");
    const std::string erros = Roda();
    const std::string inicio = "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com a tabela do "
                               "TCE-MA em conformidade com PORTARIA Nº 1107, DE 05 DE SETEMBRO DE 2018!\r\rERRO:";
    ASSERT_EQ(notas_.erros.size(), 1u);
    EXPECT_EQ(notas_.erros[0].substr(0, inicio.size()), inicio);
    EXPECT_GT(notas_.erros[0].size(), inicio.size());
    EXPECT_EQ(erros, notas_.erros[0]);
    // Both groups are still there, including 8, which no record uses and a completed run would
    // have deleted. The failure takes back the tidying as well as the set.
    EXPECT_EQ(Contagens(), (V{0, 2, 0, 0, 0, 0}));
}

// 2018: an account's source code and detail, when none of its lines has them, become its line's; the
// codes that none of the five referring tables names go, and the details that none of the lines,
// revenues and expenses names (EXTRA's detail does not count).
TEST_F(Estados, MA2018AccountsCodesAndDetailsAndTheUnusedOnes) {
    Cliente("MA", "2018");
    // One referring table with the source code, and where there is one the detail, that its record
    // names. The codes all differ, so the survivors tell which tables protected them.
    struct Referencia {
        const char* tabela;
        const char* codigo;
        const char* detalhe;  // nullptr: the table's detail is not set
    } referencias[] = {{"PPA_ACOES", "61", nullptr}, {"EXTRA", "62", "76"}, {"RECORC", "63", "73"},
                       {"DESORC", "64", "74"},       {"DESCON_DETALHE", "65", "75"}};
    int pk = 1;
    for (const Referencia& r : referencias) {
        const std::string t = r.tabela;
        const bool linha = t == "DESCON_DETALHE";
        // The statement is put together from the parts a table needs. Group 1 is set in every one
        // of these records, as a record without a group would void the purge of the groups.
        Executa("INSERT INTO " + t + " (PK_" + t + ", DB, FONGRUPO, FONCODIGO" + (r.detalhe ? ", FONRO" : "") +
                (linha ? ", CONTA, CONTAD" : "") + ") VALUES (" + std::to_string(pk++) + ", 0, '1', '" + r.codigo + "'" +
                (r.detalhe ? ", '" + std::string(r.detalhe) + "'" : "") + (linha ? ", '111', 'a'" : "") + ")");
        if (linha)
            Executa("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONGRUPO, FONCODIGO, FONRO) "
                    "VALUES (" + std::to_string(pk++) + ", 0, '222', 'a', '1', '65', '75')");
        // pk has already moved on past the records of this table, which gives each table its own
        // key here: 900002 for the first one and 900007 for the last, after the two detail lines.
        Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (" + std::to_string(900000 + pk) +
                ", 0, '" + r.codigo + "', 'x')");
        if (r.detalhe)
            Executa("INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (" + std::to_string(900000 + pk) + ", 0, '" +
                    r.detalhe + "', 'x')");
    }
    // 69 and 79 are named by no record and have to go.
    Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900100, 0, '69', 'x')");
    Executa("INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900100, 0, '79', 'x')");
    // Account 111 has the right detail and a code that its line lacks; account 222 has the right
    // code and a detail that its line lacks. Each value is corrected by itself: 77 becomes 65 and
    // 87 becomes 75, and the other one stays.
    Executa("INSERT INTO DESCON (PK_DESCON, DB, CONTA, FONGRUPO, FONCODIGO, FONRO) VALUES (1, 0, '111', '1', '77', '75')");
    Executa("INSERT INTO DESCON (PK_DESCON, DB, CONTA, FONGRUPO, FONCODIGO, FONRO) VALUES (2, 0, '222', '1', '65', '87')");
    EXPECT_EQ(Roda(), "");
    EXPECT_EQ(Valor("SELECT LIST(CONTA || ':' || FONCODIGO || ':' || FONRO, ' ') FROM (SELECT * FROM DESCON ORDER BY CONTA)"),
              "111:65:75 222:65:75");
    EXPECT_EQ(Valor("SELECT LIST(FONCODIGO, ' ') FROM (SELECT FONCODIGO FROM FONCODIGO WHERE FONCODIGODESC = 'x' "
                    "ORDER BY FONCODIGO)"),
              "61 62 63 64 65");
    // 76 is missing although a record of EXTRA names it, and 79 because nothing does.
    EXPECT_EQ(Valor("SELECT LIST(FONRO, ' ') FROM (SELECT FONRO FROM FONRO WHERE DESCRICAO = 'x' ORDER BY FONRO)"),
              "73 74 75");
    // 25 codes of the set and the five protected ones make 30. The details below come to the same
    // number by another sum, 27 and three.
    EXPECT_EQ(Conta("FONCODIGO"), 30);
    EXPECT_EQ(Conta("FONRO"), 30);
}

// 2019 to 2021: a set is left alone only when its marker holds all it tests (the code, its text and, in
// 2020, source code 35 beside the detail).
TEST_F(Estados, MAMarkersOf2019To2021) {
    const std::string preSal = "Cessão Onerosa do Bônus de Assinatura do Pré-Sal";
    const std::string vaat = "Transferências do FUNDEB 70% – Complementação da União - VAAT";
    // Gives the statement that stores one source code with a chosen text. The key is fixed, so a
    // case can use it once; detalhe has the same key but another table, and the two can be
    // combined.
    const auto codigo = [](const std::string& c, const std::string& texto) {
        return "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900001, 0, '" + c + "', '" +
               texto + "')";
    };
    const auto detalhe = [](const std::string& c, const std::string& texto) {
        return "INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900001, 0, '" + c + "', '" + texto + "')";
    };
    // The rows present before the run, and whether the year's set is then written. The cases vary
    // one part of the marker at a time: the text of the code in 2019, code 35 or the detail's text
    // in 2020, and the detail's text in 2021.
    struct Caso {
        const char* ano;
        std::vector<std::string> linhas;
        bool escreve;
    } casos[] = {{"2019", {codigo("35", "x")}, true},
                 {"2019", {codigo("35", preSal)}, false},
                 {"2020", {codigo("35", "x"), detalhe("0135000000", preSal)}, false},
                 {"2020", {detalhe("0135000000", preSal)}, true},
                 {"2020", {codigo("35", "x"), detalhe("0135000000", "x")}, true},
                 {"2021", {detalhe("1118", "x")}, true},
                 {"2021", {detalhe("1118", vaat)}, false}};
    for (const Caso& k : casos) {
        for (const char* t : {"FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
        Cliente("MA", k.ano);
        for (const std::string& l : k.linhas) Executa(l);
        // The counts before the run include the rows of the case, so a difference afterwards means
        // that the set was written.
        const std::vector<int> antes = Contagens();
        EXPECT_EQ(Roda(), "") << k.ano;
        const bool escreveu = Contagens() != antes;
        EXPECT_EQ(escreveu, k.escreve) << k.ano << " " << k.linhas.size();
        if (escreveu) {
            // The code 35 put in beforehand belongs to the sets, so it is taken over and not
            // added: 29 in 2019, not 30.
            EXPECT_EQ(Conta("FONCODIGO"), k.ano == std::string("2019") ? 29 : 30) << k.ano;
        }
    }
    EXPECT_TRUE(notas_.erros.empty());
}

TEST_F(Estados, MAPresenceTestsOfThePartitionAndYear) {
    // 2025 beside 762 but without 503: nothing; another partition's 762 does not count.
    Cliente("MA", "2025", true);
    // One of the 97 sources of 2025. Partition 0 has it and gets nothing more, not even the
    // missing 503; partition 1 lacks it and gets the full set.
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (900001, 0, '762', 'x')");
    EXPECT_EQ(Roda(0), "");
    EXPECT_EQ(Contagens(), (V{0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Roda(1), "");
    EXPECT_EQ(Contagens("DB = 1"), (V{3, 97, 0, 0, 0, 0}));
    // 2022's marker needs the word in 717's text.
    for (const char* t : {"FONINDUSO", "FONGRUPO"}) Executa(std::string("DELETE FROM ") + t);
    Cliente("MA", "2022");
    // The code is right but the text lacks the word that the test looks for, so the set is written
    // and the text of 717 replaced.
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (900001, 0, '717', 'outra')");
    EXPECT_EQ(Roda(0), "");
    EXPECT_EQ(Contagens("DB = 0"), (V{3, 79, 0, 0, 0, 0}));
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '717'"),
              "Assistência Financeira Transporte Coletivo - Art. 5º, Inciso IV, EC nº 123/2022");
    // Another state is left alone.
    Cliente("SC", "2018");
    EXPECT_EQ(Roda(0), "");
    EXPECT_EQ(Contagens("DB = 0"), (V{3, 79, 0, 0, 0, 0}));
}

// --- MG -------------------------------------------------------------------------------------------

// Each year's sets on an empty database, then a second run: up to 2022 the reload runs once (2019's
// group 060 comes back, being written before the test); from 2023 the set is guarded by four codes, of
// which 546 is written only from 2025 and 076 only from 2026: up to 2025 a second run writes the rows
// again in place, from 2026 it writes nothing.
TEST_F(Estados, MGSetsByYear) {
    // Year, counts after the first run, and whether a second run writes the set again.
    const std::vector<std::tuple<const char*, V, bool>> casos = {
        {"2019", {5, 16, 2, 0, 37, 37}, false}, {"2020", {5, 16, 2, 0, 40, 40}, false},
        {"2021", {5, 16, 2, 0, 47, 47}, false}, {"2022", {5, 16, 2, 0, 75, 75}, false},
        {"2023", {2, 79, 67, 26, 1, 1}, true},  {"2024", {2, 81, 67, 26, 1, 1}, true},
        {"2025", {2, 89, 67, 29, 1, 1}, true},  {"2026", {2, 89, 73, 29, 1, 1}, false}};
    for (const auto& [ano, contagens, outraVez] : casos) {
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO"})
            Executa(std::string("DELETE FROM ") + t);
        Cliente("MG", ano);
        EXPECT_EQ(Roda(), "") << ano;
        EXPECT_EQ(Contagens(), contagens) << ano;
        const std::string chaves = Chaves("FONGRUPO") + Chaves("FONCODIGO") + Chaves("FONRO");
        // With the texts of all the indicators changed, the check after the second run gives
        // either 0, all rewritten, or the full number, all left.
        Executa("UPDATE FONINDUSO SET DESCRICAO = 'mexida'");
        EXPECT_EQ(Roda(), "") << ano;
        EXPECT_EQ(Chaves("FONGRUPO") + Chaves("FONCODIGO") + Chaves("FONRO"), chaves) << ano;
        EXPECT_EQ(Conta("FONINDUSO", "DESCRICAO = 'mexida'"), outraVez ? 0 : contagens[0]) << ano;
        V segunda = contagens;
        // In 2019 the first run writes group 060 and then purges it, which leaves 37. The second
        // finds the set and skips the purge, so the 060 written before the test remains and makes
        // 38, with its application code.
        if (std::string(ano) == "2019") segunda[4] = segunda[5] = 38;
        EXPECT_EQ(Contagens(), segunda) << ano;
        // 2024 adds sources to the 79 of 2023, but 704 is not yet among them; the data tests find
        // it in 2025.
        if (std::string(ano) == "2024") {
            EXPECT_EQ(Conta("FONGRUPO", "FONGRUPO IN ('503', '720', '721')"), 3);
            EXPECT_EQ(Conta("FONGRUPO", "FONGRUPO = '704'"), 0);
        }
    }
    EXPECT_TRUE(notas_.erros.empty());
    EXPECT_EQ(Valor("SELECT VINCODIGO || ' ' || VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '999'"), "999 A definir");
    EXPECT_EQ(Valor("SELECT '[' || DESCRICAO || ']' FROM FONRO WHERE FONRO = '7003'"),
              "[Identificação das Transferências do Estado decorrentes de emendas parlamentares não impositivas  - "
              "calamidade pública]");
    // TIPO and VINCULADO side by side: 000 is 'S' and 'N', 012 is 'P' and 'S'.
    EXPECT_EQ(Valor("SELECT TIPO || VINCULADO FROM FONCODIGO WHERE FONCODIGO = '000'"), "SN");
    EXPECT_EQ(Valor("SELECT TIPO || VINCULADO FROM FONCODIGO WHERE FONCODIGO = '012'"), "PS");
}

// 2018 without group 23: 060 is written, the purges take it away again (its default code is named by
// no record), the 37 groups follow; with 23 present only 060. A record of the partition naming 060's
// default code keeps it; one of another partition does not.
TEST_F(Estados, MG2018ReloadsOnceBesideGroup060) {
    Cliente("MG", "2018", true);
    // A record of partition 1 names the default code of 060. It must not help partition 0, whose
    // run comes first, but it decides the outcome of partition 1's own run.
    Executa("INSERT INTO EXTRA (PK_EXTRA, DB, VINGRUPO, VINCODIGO) VALUES (900001, 1, '060', '000')");
    EXPECT_EQ(Roda(0), "");
    EXPECT_EQ(Contagens("DB = 0"), (V{5, 16, 2, 0, 37, 37}));
    EXPECT_EQ(Conta("VINGRUPO", "VINGRUPO = '060' AND DB = 0"), 0);
    EXPECT_EQ(Roda(0), "");
    // The set is found this time, so nothing is purged and the 060 written at the start of the run
    // stays: 38 instead of 37.
    EXPECT_EQ(Contagens("DB = 0"), (V{5, 16, 2, 0, 38, 38}));
    EXPECT_EQ(Valor("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '060' AND DB = 0"),
              "TRANSF.UNIÃO-BÔNUS ASS.CONTR. PART.PROD.");
    EXPECT_EQ(Roda(1), "");
    // Here 38 after the very first run, since the record above protects group 060 from the purge.
    EXPECT_EQ(Contagens("DB = 1"), (V{5, 16, 2, 0, 38, 38}));
    EXPECT_TRUE(notas_.erros.empty());
}

// The reload's purges keep what the partition's records use, compare application codes by their pair,
// and rewrite only the groups nothing refers to (a used one is listed and the court's code written
// beside it); a record with no group voids the group purge, so an unused group is rewritten.
TEST_F(Estados, MGReloadPurgesAndRewrites) {
    Cliente("MG", "2020", true);
    // This record uses group 5 in partition 0. 7 has no such record and will be purged there.
    Executa("INSERT INTO RECORC (PK_RECORC, DB, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1, 0, '5', '000', '000')");
    // An entry without a group in partition 1 voids the purge of its groups: the unused 7 survives
    // and is rewritten as 07.
    Executa("INSERT INTO EXTRA (PK_EXTRA, DB) VALUES (1, 1)");
    for (const auto& [pk, db, grupo] : std::vector<std::tuple<int, int, const char*>>{
             {900001, 0, "5"}, {900002, 0, "7"}, {900003, 1, "7"}, {900004, 1, "123"}})
        Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (" + std::to_string(pk) + ", " +
                std::to_string(db) + ", '" + grupo + "', 'antigo')");
    // Group 088 has a code: the long statement, which keeps the pair DESCON names, not "08" + "8000"
    // whose joined text is the same.
    Executa("INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (900001, 0, '088', 'x')");
    Executa("INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (900002, 0, '08', 'x')");
    // Joined, '088' with '000' and '08' with '8000' both read 088000. Only a comparison of the two
    // columns as a pair can keep the first and delete the second.
    Executa("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, PADRAO) VALUES (900001, 0, '088', '000', 'N')");
    Executa("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, PADRAO) VALUES (900002, 0, '08', '8000', 'N')");
    Executa("INSERT INTO DESCON (PK_DESCON, DB, CONTA, FONGRUPO, VINGRUPO, VINCODIGO) VALUES (1, 0, '1', '5', '088', '000')");
    // The rewriting pads to two digits, so 5 would become 05. As records refer to it, it stays,
    // and the run's text names it.
    EXPECT_EQ(Roda(0), "Grupo de fonte 5 em uso: mantido, não reescrito como 05.");
    EXPECT_TRUE(notas_.erros.empty());
    const std::string grupos = "SELECT LIST(FONGRUPO, ' ') FROM (SELECT FONGRUPO FROM FONGRUPO WHERE DB = ";
    EXPECT_EQ(Valor(grupos + "0 AND FONGRUPODESC = 'antigo' ORDER BY FONGRUPO)"), "5");
    // The 16 groups of the set, 05 among them, and the old 5.
    EXPECT_EQ(Conta("FONGRUPO", "DB = 0"), 17);
    EXPECT_EQ(Conta("VINCODIGO", "DB = 0 AND VINGRUPO IN ('088', '08')"), 1);
    EXPECT_EQ(Valor("SELECT VINGRUPO FROM VINGRUPO WHERE DB = 0 AND VINGRUPO IN ('088', '08')"), "088");
    EXPECT_EQ(Roda(1), "");
    // 7 has become 07 and 123 is unchanged, being longer than two digits already. With the 16
    // groups of the set these two make the 18 counted next.
    EXPECT_EQ(Valor(grupos + "1 AND FONGRUPODESC = 'antigo' ORDER BY FONGRUPO)"), "07 123");
    EXPECT_EQ(Conta("FONGRUPO", "DB = 1"), 18);
}

// A stored group that is no number ends the block with SICOM's message: the set leaves nothing and
// the run goes on (no general message).
TEST_F(Estados, MGFailureShowsSicomsMessage) {
    Cliente("MG", "2021");
    // A record has to use 'A', or the purge would remove it before the rewriting reads it as a
    // number.
    Executa("INSERT INTO RECORC (PK_RECORC, DB, FONGRUPO) VALUES (1, 0, 'A')");
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (900001, 0, 'A', 'x')");
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (900002, 0, '8', 'x')");
    FalhouUmaVez("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE APLICAÇÃO de acordo com o "
                 "SICOM! \r\rERRO:");
    // Group 8 is unused and would have been purged by a completed run. It is still there, so the
    // purge was undone with the rest.
    EXPECT_EQ(Contagens(), (V{0, 2, 0, 0, 0, 0}));
    // Another state is left alone.
    Cliente("SC", "2021");
    EXPECT_EQ(Roda(), "");
    EXPECT_EQ(Contagens(), (V{0, 2, 0, 0, 0, 0}));
}

// --- RO -------------------------------------------------------------------------------------------

// Each year on an empty database, then a second run after marring a text. 2022 and 2025 find their
// markers (604; 546 and the detail 3130); the other years test codes their sets never write (721 in
// 2023, 722 and the detail 3130 in 2024, 863 from 2026), so every run purges the unused codes and writes
// the year's rows again: from 2026 the details too, as the purge has taken 3240 away.
TEST_F(Estados, ROSetsByYear) {
    // Counts and second-run behaviour by year. The indicators drop from seven to five in 2024,
    // while the source codes and details grow.
    const std::vector<std::tuple<const char*, V, bool>> casos = {
        {"2021", {0, 0, 0, 0, 0, 0}, false},  {"2022", {7, 3, 79, 26, 0, 0}, false},
        {"2023", {7, 3, 86, 28, 0, 0}, true}, {"2024", {5, 3, 88, 34, 0, 0}, true},
        {"2025", {5, 3, 95, 46, 0, 0}, false}, {"2026", {5, 3, 95, 50, 0, 0}, true}};
    for (const auto& [ano, contagens, outraVez] : casos) {
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
        Cliente("RO", ano);
        EXPECT_EQ(Roda(), "") << ano;
        EXPECT_EQ(Contagens(), contagens) << ano;
        // There is no set for 2021, so the texts and the second run have nothing to show.
        if (std::string(ano) == "2021") continue;
        if (std::string(ano) == "2026") {
            EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '7002'"),
                      "Complemento de Fonte Utilizado para Identificar as Emendas Parlamentares Individuais na LOA, no "
                      "âmbito do Poder Legislativo Municipal, quando os recursos orçamentários forem destinados a "
                      "Manutenção e Desenvolvimento do Ensino - MDE (Função de Governo \"12 - Educação\")");
            EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '7006'"),
                      "Complemento de Fonte Utilizado para Identificar as Emendas Parlamentares de Bancada na LOA, no "
                      "âmbito do Poder Legislativo Municipal, quando os recursos orçamentários forem destinados a Outras "
                      "Funções de Governo, exceto Saúde e Educação");
        }
        // Both the indicators and the details are spoilt, as they could be guarded by different
        // tests. In these years the two follow the same outcome, seen from the empty database.
        Executa("UPDATE FONINDUSO SET DESCRICAO = 'mexida'");
        Executa("UPDATE FONRO SET DESCRICAO = 'mexida'");
        EXPECT_EQ(Roda(), "") << ano;
        EXPECT_EQ(Contagens(), contagens) << ano;
        EXPECT_EQ(Conta("FONINDUSO", "DESCRICAO = 'mexida'"), outraVez ? 0 : contagens[0]) << ano;
        EXPECT_EQ(Conta("FONRO", "DESCRICAO = 'mexida'"), outraVez ? 0 : contagens[3]) << ano;
        // The flag comes first, then the text. 704 is 'N' in 2022, 'S' in 2023 and 'N' again from
        // 2024, so a set carried over from a neighbouring year would be noticed.
        const std::string v704 = Valor("SELECT VINCULADO || ' ' || FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = '704'");
        if (std::string(ano) == "2022")
            EXPECT_EQ(v704, "N Transferência da União Referente a Royalties do Petróleo e Gás Natural");
        else
            EXPECT_EQ(v704.substr(0, 2), std::string(ano) == "2023" ? "S " : "N ") << ano;
    }
    EXPECT_TRUE(notas_.erros.empty());
    EXPECT_EQ(Valor("SELECT '[' || FONCODIGODESC || ']' FROM FONCODIGO WHERE FONCODIGO = '721'"),
              "[Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei  nº 13.885/2019]");
}

// 2025 with 546 present but 3130 missing: only the details. The purge keeps what the partition's
// records use, from 2024 the plan's action details by key; another partition is left alone.
TEST_F(Estados, ROPurgeAndTheDetailsOwnTest) {
    Cliente("RO", "2025", true);
    // 546 stops the indicators, groups and source codes, but the details have a test of their own
    // and find no 3130: 46 details are written beside the single code.
    Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900001, 0, '546', 'x')");
    EXPECT_EQ(Roda(0), "");
    EXPECT_EQ(Contagens("DB = 0"), (V{0, 0, 1, 46, 0, 0}));
    for (const auto& [pk, db, codigo] : std::vector<std::tuple<int, int, const char*>>{
             {900002, 1, "099"}, {900003, 1, "098"}, {900004, 1, "097"}, {900005, 0, "097"}})
        Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (" + std::to_string(pk) + ", " +
                std::to_string(db) + ", '" + codigo + "', 'antigo')");
    // The plan's details refer to a source code by its key, not by its code. 900002 is 099 of
    // partition 1 and the record is of that partition too, so 099 is protected.
    Executa("INSERT INTO PLA_PPAACOESDET (PK_PLA_PPAACOESDET, DB, FK_FONCODIGO) VALUES (1, 1, 900002)");
    // This record points at 098 of partition 1 but belongs to partition 0, so it does not save it
    // from partition 1's purge.
    Executa("INSERT INTO PLA_PPAACOESDET (PK_PLA_PPAACOESDET, DB, FK_FONCODIGO) VALUES (2, 0, 900003)");
    Executa("INSERT INTO EXTRA (PK_EXTRA, DB, FONINDUSO, FONGRUPO, FONCODIGO, FONRO) VALUES (1, 1, '0', '1', '097', '0')");
    EXPECT_EQ(Roda(1), "");
    // 95 codes of the set and the two protected ones, 097 through EXTRA and 099 through the plan.
    EXPECT_EQ(Contagens("DB = 1"), (V{5, 3, 97, 46, 0, 0}));
    EXPECT_EQ(Valor("SELECT LIST(FONCODIGO, ' ') FROM (SELECT FONCODIGO FROM FONCODIGO WHERE DB = 1 AND "
                    "FONCODIGODESC = 'antigo' ORDER BY FONCODIGO)"),
              "097 099");
    // Partition 0 has only 546 and its own 097, which nothing uses: the purge of partition 1 has
    // not reached it.
    EXPECT_EQ(Contagens("DB = 0"), (V{0, 0, 2, 46, 0, 0}));
    EXPECT_EQ(Roda(1), "");
    EXPECT_EQ(Contagens("DB = 1"), (V{5, 3, 97, 46, 0, 0}));
}

// Which records keep a source code or a source detail from the purge, by year: one code used by each
// referring table (and one by the plan's action details, by key); 2022 looks at fewer tables, the plan's
// details count from 2024, and the table of extra-budget entries never protects a detail.
TEST_F(Estados, ROPurgeKeepsWhatTheYearsTablesUse) {
    // The place of a table in this list gives the code it uses and the order of the names in the
    // comparison. A table added in the middle shifts both, but the expected texts hold names, not
    // codes.
    const std::vector<std::string> tabelas = {"PPA_ACOES", "DESCON", "DESCON_DETALHE", "CADCONV_DETALHE", "DESDIS",
                                              "DESORC",    "EXTRA",  "RECDIS",         "RECORC"};
    struct Caso {
        const char* ano;
        const char* coluna;  // FONCODIGO or FONRO
        const char* mantidos;  // the referring tables whose code stayed ("PLANO": the plan's action details)
    } casos[] = {
        {"2022", "FONCODIGO", "PPA_ACOES DESCON DESCON_DETALHE DESDIS DESORC EXTRA RECDIS RECORC"},
        {"2023", "FONCODIGO", "PPA_ACOES DESCON DESCON_DETALHE CADCONV_DETALHE DESDIS DESORC EXTRA RECDIS RECORC"},
        {"2024", "FONCODIGO", "PPA_ACOES DESCON DESCON_DETALHE CADCONV_DETALHE DESDIS DESORC EXTRA RECDIS RECORC PLANO"},
        {"2022", "FONRO", "DESCON_DETALHE CADCONV_DETALHE DESORC RECORC"},
        {"2023", "FONRO", "DESCON_DETALHE CADCONV_DETALHE DESDIS DESORC RECDIS RECORC"},
        {"2024", "FONRO", "DESCON_DETALHE CADCONV_DETALHE DESDIS DESORC RECDIS RECORC PLANO"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.ano) + " " + k.coluna);
        const std::string coluna = k.coluna;
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "PLA_PPAACOESDET"})
            Executa(std::string("DELETE FROM ") + t);
        // The records of the case before would protect their codes in this one as well, and their
        // keys would collide with the new records.
        for (const std::string& t : tabelas) Executa("DELETE FROM " + t);
        Cliente("RO", k.ano);
        // Codes of no set: 910 + i used by the i-th table, 919 by the plan's details, 990 by nothing.
        std::map<std::string, std::string> dono;
        // Stores a code in the table under test and notes in dono who uses it, so that the
        // survivors can be named afterwards. Table, key column and code column all follow from the
        // one name.
        auto codigo = [&](int pk, const std::string& valor, const std::string& t) {
            Executa("INSERT INTO " + coluna + " (PK_" + coluna + ", DB, " + coluna + ") VALUES (" + std::to_string(pk) +
                    ", 0, '" + valor + "')");
            dono[valor] = t;
        };
        for (std::size_t i = 0; i < tabelas.size(); ++i) {
            // The system table of the database tells whether this table has the column at all. The
            // source code and the detail are not both present everywhere, and an INSERT naming a
            // missing column would fail.
            if (Valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" + tabelas[i] +
                      "' AND RDB$FIELD_NAME = '" + coluna + "'") == "0")
                continue;  // a table without the column
            // For example 911 for DESCON, the second table, and 918 for RECORC, the last.
            const std::string valor = std::to_string(910 + i);
            codigo(900001 + static_cast<int>(i), valor, tabelas[i]);
            const std::string t = tabelas[i];
            // Columns these tables need filled besides the key and the partition. The values that
            // go with them are chosen below in the same order: texts for the account columns and a
            // number for FICHA.
            const std::string exigidas = t == "DESCON" ? ", CONTA" : t == "DESCON_DETALHE" ? ", CONTA, CONTAD"
                                         : t == "DESDIS" || t == "RECDIS"                   ? ", FICHA"
                                                                                            : "";
            const std::string valores = t == "DESCON" ? ", '1'" : t == "DESCON_DETALHE" ? ", '1', '1'"
                                        : exigidas.empty()                               ? ""
                                                                                         : ", 1";
            Executa("INSERT INTO " + t + " (PK_" + t + ", DB, " + coluna + exigidas + ") VALUES (1, 0, '" + valor + "'" +
                    valores + ")");
        }
        // The control row: nothing uses 990, so its owner's name would appear in the text if the
        // purge failed to remove it.
        codigo(900098, "990", "NENHUMA");
        codigo(900099, "919", "PLANO");
        // The plan's detail points at the key 900099, given to the row 919 just above. In 2022 and
        // 2023 that is no protection and 919 goes.
        Executa("INSERT INTO PLA_PPAACOESDET (PK_PLA_PPAACOESDET, DB, FK_" + coluna + ") VALUES (1, 0, 900099)");
        EXPECT_EQ(Roda(), "");
        std::vector<std::string> mantidos;
        db::Query q(inst_.Fiscal());
        // The sets written by the run have no code beginning with 9, so this picks out the rows
        // put in by the test. Each code found is then turned back into the name of its table.
        q.SetSQL("SELECT " + coluna + " FROM " + coluna + " WHERE " + coluna + " STARTING WITH '9'");
        q.Open();
        for (; !q.Eof(); q.Next()) mantidos.push_back(dono[q.FieldAt(0).AsString()]);
        // The query gives no order, so the names are sorted by their place in tabelas, as the
        // expected texts are. A name outside that list, such as PLANO, gets the end position and
        // comes last.
        std::sort(mantidos.begin(), mantidos.end(), [&](const std::string& a, const std::string& b) {
            auto pos = [&](const std::string& t) { return std::find(tabelas.begin(), tabelas.end(), t) - tabelas.begin(); };
            return pos(a) < pos(b);
        });
        std::string texto;
        for (const std::string& t : mantidos) texto += (texto.empty() ? "" : " ") + t;
        EXPECT_EQ(texto, k.mantidos);
    }
}

// The details' own test from 2024, when the tables are already there: 3130 in 2024 and 2025 (2024's set
// never writes it), 3240 from 2026.
TEST_F(Estados, RODetailsPresenceTestByYear) {
    // The marker source is present in each case, so the tables themselves are left alone and only
    // the details' test decides. Where the set is written, the detail put in beforehand is one of
    // its own codes, so the totals are 34 and 50, not one more.
    struct Caso {
        const char* ano;
        const char* fonte;    // the year's marker source, present
        const char* detalhe;  // the one detail present
        int detalhes;         // FONRO rows afterwards
    } casos[] = {{"2024", "722", "7001", 34}, {"2024", "722", "3130", 1}, {"2026", "863", "3130", 50},
                 {"2026", "863", "3240", 1}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.ano) + " " + k.detalhe);
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
        Cliente("RO", k.ano);
        Executa(std::string("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900001, 0, '") +
                k.fonte + "', 'x')");
        Executa(std::string("INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900001, 0, '") + k.detalhe +
                "', 'x')");
        EXPECT_EQ(Roda(), "");
        // The one source code is still alone: indicators, groups and codes were not written in any
        // of the cases.
        EXPECT_EQ(Contagens(), (V{0, 0, 1, k.detalhes, 0, 0}));
    }
}

// --- MT -------------------------------------------------------------------------------------------

// Each year on an empty database, then a second run after marring the indicators' texts: before 2019
// the set needs an empty FONRO, 2019, 2020, 2023 and 2026 find their markers, while 2024, 2025 and the
// years after 2026 look for a detail no set writes (546) and write their sets again on every run; 2021
// and 2022 get nothing.
TEST_F(Estados, MTSetsByYear) {
    // Years, counts and second-run behaviour. The source codes go from 29 in 2015 to 33 and the
    // indicators from six to eight, both from 2016 in the data; 2027 has the same counts as 2026
    // but writes them again.
    const std::vector<std::tuple<const char*, V, bool>> casos = {
        {"2015", {6, 3, 29, 43, 0, 0}, false},  {"2017", {8, 3, 33, 43, 0, 0}, false},
        {"2019", {8, 2, 42, 43, 0, 0}, false},  {"2020", {8, 2, 46, 49, 0, 0}, false},
        {"2021", {0, 0, 0, 0, 0, 0}, false},    {"2022", {0, 0, 0, 0, 0, 0}, false},
        {"2023", {9, 3, 86, 30, 0, 0}, false},  {"2024", {9, 3, 88, 43, 0, 0}, true},
        {"2025", {9, 3, 94, 46, 0, 0}, true},   {"2026", {9, 3, 94, 66, 0, 0}, false},
        {"2027", {9, 3, 94, 66, 0, 0}, true}};
    for (const auto& [ano, contagens, outraVez] : casos) {
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
        Cliente("MT", ano);
        EXPECT_EQ(Roda(), "") << ano;
        EXPECT_EQ(Contagens(), contagens) << ano;
        const std::string chaves = Chaves("FONGRUPO") + Chaves("FONCODIGO") + Chaves("FONRO");
        // The indicators are the witnesses of the second run: all rewritten, or all still spoilt.
        Executa("UPDATE FONINDUSO SET DESCRICAO = 'mexida'");
        EXPECT_EQ(Roda(), "") << ano;
        EXPECT_EQ(Contagens(), contagens) << ano;
        // The same keys even in the years that write again, so those runs update rows and do not
        // replace them.
        EXPECT_EQ(Chaves("FONGRUPO") + Chaves("FONCODIGO") + Chaves("FONRO"), chaves) << ano;
        EXPECT_EQ(Conta("FONINDUSO", "DESCRICAO = 'mexida'"), outraVez ? 0 : contagens[0]) << ano;
        if (std::string(ano) == "2015") {
            EXPECT_EQ(Conta("FONCODIGO", "FONCODIGO IN ('04', '03', '80', '94')"), 4);
            // Code and type of the three groups before 2019. The two are independent: group 3 has
            // type 91 and group 9 has type 3.
            EXPECT_EQ(Valor("SELECT LIST(FONGRUPO || ':' || FONTIPO, ' ') FROM FONGRUPO"), "1:1 3:91 9:3");
            EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '999999'"), "Outros");
            EXPECT_EQ(Conta("FONRO", "FONRO = '021000'"), 1);
        }
        if (std::string(ano) == "2020") {
            EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '071000'"),
                      "Transferências da União decorrentes de emedas parlamentares de bancada (§ 16,art. 166 CF)");
            EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '038000'"), "");
        }
        if (std::string(ano) == "2023") {
            EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '0000801'"),
                      "poio financeiro para mitigação dos efeitos financeiros decorrentes da pandemia causada pelo "
                      "Coronavírus");
        }
    }
    EXPECT_TRUE(notas_.erros.empty());
    // Read from the set of 2027, the last case.
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '3130000'"),
              "Identificação das Transferências da União decorrentes de emedas parlamentares de comissão");
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '0000801'"),
              "Apoio financeiro para mitigação dos efeitos financeiros decorrentes da pandemia causada pelo Coronavírus");
}

// Before 2019 the tidying keeps what the partition's records use and rewrites only the groups nothing
// refers to (a used "1" is left, listed, and the court's "1" written over it in place); a record with
// no group voids the purge, so an unused "1" becomes "001". Empty types become "1".
TEST_F(Estados, MTBefore2019TidiesAnEmptyDetailTable) {
    Cliente("MT", "2017", true);
    Executa("INSERT INTO RECORC (PK_RECORC, DB, FONGRUPO) VALUES (1, 0, '1')");
    Executa("INSERT INTO DESCON (PK_DESCON, DB, CONTA) VALUES (1, 1, '1')");
    // Group 1 exists in both partitions, used in 0 and unused in 1, and so ends in two different
    // ways. 7 is in partition 0, where the purge works and removes it.
    for (const auto& [pk, db, grupo] : std::vector<std::tuple<int, int, const char*>>{
             {900001, 0, "1"}, {900002, 0, "7"}, {900003, 1, "1"}})
        Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (" + std::to_string(pk) + ", " +
                std::to_string(db) + ", '" + grupo + "', 'antigo')");
    const std::string grupos = "SELECT LIST(FONGRUPO || ':' || COALESCE(FONTIPO, '-'), ' ') FROM (SELECT FONGRUPO, "
                               "FONTIPO FROM FONGRUPO WHERE DB = ";
    EXPECT_EQ(Roda(0), "Grupo de fonte 1 em uso: mantido, não reescrito como 001.");
    EXPECT_EQ(Valor(grupos + "0 ORDER BY FONGRUPO)"), "1:1 3:91 9:3");
    // The key put in by the test: the set's group 1 was written over the old row and did not get a
    // row of its own.
    EXPECT_EQ(Valor("SELECT PK_FONGRUPO FROM FONGRUPO WHERE DB = 0 AND FONGRUPO = '1'"), "900001");
    EXPECT_EQ(Contagens("DB = 0"), (V{8, 3, 33, 43, 0, 0}));
    EXPECT_EQ(Roda(1), "");
    // 001 is the old group after the rewriting to three digits, and 1 is the one of the set. As
    // codes are texts, the two stand side by side.
    EXPECT_EQ(Valor(grupos + "1 ORDER BY FONGRUPO)"), "001:1 1:1 3:91 9:3");
    // A detail in the table: nothing is deleted or written.
    Executa("DELETE FROM FONINDUSO WHERE DB = 1");
    EXPECT_EQ(Roda(1), "");
    EXPECT_EQ(Contagens("DB = 1"), (V{0, 4, 33, 43, 0, 0}));
    EXPECT_TRUE(notas_.erros.empty());
}

// Before 2019 an indicator, a group or a source code that one of the plans' actions, the accounts, the
// revenues and the expenses names stays; one that none names goes.
TEST_F(Estados, MTBefore2019KeepsWhatEachReferringTableNames) {
    Cliente("MT", "2017");
    // Each of the four tables gets one record with an indicator, a group and a source code that no
    // other table names. PPA_ACOES, the first, has 71, 004 and 61, and DESORC, the last, has 74,
    // 007 and 64.
    const char* referidas[] = {"PPA_ACOES", "DESCON", "RECORC", "DESORC"};
    int n = 1;
    for (const std::string t : referidas) {
        const std::string i = std::to_string(n), pk = std::to_string(900000 + n);
        Executa("INSERT INTO " + t + " (PK_" + t + ", DB, FONINDUSO, FONGRUPO, FONCODIGO" + (t == "DESCON" ? ", CONTA" : "") +
                ") VALUES (" + i + ", 0, '7" + i + "', '00" + std::to_string(3 + n) + "', '6" + i + "'" +
                (t == "DESCON" ? ", '1'" : "") + ")");
        Executa("INSERT INTO FONINDUSO (PK_FONINDUSO, DB, FONINDUSO, DESCRICAO) VALUES (" + pk + ", 0, '7" + i + "', 'x')");
        // The groups are stored with three digits already, so the rewriting to that form has
        // nothing to change and only the purge can affect them.
        Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONTIPO, FONGRUPODESC) VALUES (" + pk + ", 0, '00" +
                std::to_string(3 + n) + "', '2', 'x')");
        Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (" + pk + ", 0, '6" + i + "', 'x')");
        ++n;
    }
    // One unused row in each of the three tables, which the purge has to remove.
    Executa("INSERT INTO FONINDUSO (PK_FONINDUSO, DB, FONINDUSO, DESCRICAO) VALUES (900100, 0, '79', 'x')");
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONTIPO, FONGRUPODESC) VALUES (900100, 0, '008', '2', 'x')");
    Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900100, 0, '69', 'x')");
    EXPECT_EQ(Roda(), "");
    // Lists what is left of the rows put in by the test, known by their text 'x'. The second
    // argument is the name of the column holding the text, as it differs from table to table.
    const auto restantes = [&](const std::string& tabela, const std::string& texto) {
        return Valor("SELECT LIST(" + tabela + ", ' ') FROM (SELECT " + tabela + " FROM " + tabela + " WHERE " + texto +
                     " = 'x' ORDER BY 1)");
    };
    EXPECT_EQ(restantes("FONINDUSO", "DESCRICAO"), "71 72 73 74");
    EXPECT_EQ(restantes("FONGRUPO", "FONGRUPODESC"), "004 005 006 007");
    EXPECT_EQ(restantes("FONCODIGO", "FONCODIGODESC"), "61 62 63 64");
    // The set of 2017 is 8, 3, 33 and 43 rows, and the four protected ones are added to the first
    // three numbers.
    EXPECT_EQ(Contagens(), (V{12, 7, 37, 43, 0, 0}));
}

// 2023 is left alone only when both 502 and 501 are there with their texts.
TEST_F(Estados, MT2023MarkersChained) {
    // Gives the statement for one source code; the key is a parameter because some cases store two
    // rows in the same table.
    const auto fonte = [](int pk, const std::string& c, const std::string& texto) {
        return "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (" + std::to_string(pk) +
               ", 0, '" + c + "', '" + texto + "')";
    };
    const std::string r502 = fonte(900001, "502", "Recursos não vinculados da compensação de impostos");
    const std::string r501 = fonte(900002, "501", "Outros Recursos não Vinculados");
    // Either code alone, or either one with another text, is not enough. Only the last case has
    // the two codes and the two texts and is left as it is.
    struct Caso {
        std::vector<std::string> linhas;
        bool escreve;
    } casos[] = {{{r502}, true},
                 {{r501}, true},
                 {{fonte(900001, "502", "x"), r501}, true},
                 {{r502, fonte(900002, "501", "x")}, true},
                 {{r502, r501}, false}};
    for (const Caso& k : casos) {
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
        Cliente("MT", "2023");
        for (const std::string& l : k.linhas) Executa(l);
        EXPECT_EQ(Roda(), "");
        // 501 and 502 are in the set, so rows put in beforehand do not raise the 86. If nothing is
        // written, the table has just the rows of the case.
        const V esperadas = k.escreve ? V{9, 3, 86, 30, 0, 0} : V{0, 0, static_cast<int>(k.linhas.size()), 0, 0, 0};
        EXPECT_EQ(Contagens(), esperadas) << k.linhas.size() << " " << k.linhas.front();
    }
}

// A stored group that is no number ends the block with APLIC's message; its set leaves nothing.
TEST_F(Estados, MTFailureShowsAplicsMessage) {
    Cliente("MT", "2016");
    // The record protects 'A' from the purge, so the rewriting to three digits has to read it as a
    // number and fails.
    Executa("INSERT INTO RECORC (PK_RECORC, DB, FONGRUPO) VALUES (1, 0, 'A')");
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (900001, 0, 'A', 'x')");
    FalhouUmaVez("Ocorreram problemas na atualização das tabelas de FONTE E DESTINAÇÃO DE RECURSOS conforme a tabela do "
                 "APLIC.\rErro: ");
    EXPECT_EQ(Contagens(), (V{0, 1, 0, 0, 0, 0}));
}

// --- AM -------------------------------------------------------------------------------------------

TEST_F(Estados, AM2025OnAnEmptyDatabase) {
    Cliente("AM", "2025");
    EXPECT_EQ(Roda(), "");
    // Three indicators, 96 sources stored as groups, 49 codes and a single detail row.
    EXPECT_EQ(Contagens(), (V{3, 96, 49, 1, 0, 0}));
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONINDUSO WHERE FONINDUSO = '9'"), "Recursos Condicionados");
    EXPECT_EQ(Conta("FONGRUPO", "FONTIPO IS NULL"), 96);
    // The text begins with a no-break space, written as an escape because it would look like an
    // ordinary blank in the source. It is part of what the data holds and must reach the database.
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '753'"),
              "\u00a0Recursos Provenientes de Taxas, Contribuições e Preços Públicos");
    EXPECT_EQ(Conta("FONCODIGO", "TIPO = 'P' AND VINCULADO = 'S'"), 49);
    EXPECT_EQ(Conta("FONCODIGO", "FONCODIGO IN ('3230', '3240')"), 0);
    // The cast drops leading zeros, so the check holds for any number of them in the stored code,
    // and it adds the text to the same value.
    EXPECT_EQ(Valor("SELECT CAST(FONRO AS INTEGER) || ' ' || DESCRICAO FROM FONRO"),
              "0 Recursos do Exercício Corrente ou Recursos de Exercícios Anteriores Comprometidos");
    const std::string chaves = Chaves("FONGRUPO") + Chaves("FONCODIGO") + Chaves("FONRO");
    EXPECT_EQ(Roda(), "");
    EXPECT_EQ(Chaves("FONGRUPO") + Chaves("FONCODIGO") + Chaves("FONRO"), chaves);
}

TEST_F(Estados, AMTheTwoSetsHaveTheirOwnTests) {
    // 2026 on a copy of a 2025 database: only the accompaniment codes (and the FONRO row) again.
    Cliente("AM", "2025");
    EXPECT_EQ(Roda(), "");
    // Sources and codes are spoilt apart: the text of source 500 shows whether the first set is
    // written again, the one of the detail row whether the second is.
    Executa("UPDATE FONGRUPO SET FONGRUPODESC = 'mexida' WHERE FONGRUPO = '500'");
    Executa("UPDATE FONRO SET DESCRICAO = 'mexida'");
    Cliente("AM", "2026");
    EXPECT_EQ(Roda(), "");
    // 51 codes instead of 49, the two new ones of 2026. The sources still number 96, and 500 keeps
    // its spoilt text, so only the second set has run.
    EXPECT_EQ(Contagens(), (V{3, 96, 51, 1, 0, 0}));
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '500'"), "mexida");
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO"),
              "Recursos do Exercício Corrente ou Recursos de Exercícios Anteriores Comprometidos");

    // 2025 with 762 present but 2301 missing: no indicator or source.
    for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
    // The counterpart of the step above: the sources' marker is there and the codes' one is not.
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (900001, 0, '762', 'x')");
    Cliente("AM", "2025");
    EXPECT_EQ(Roda(), "");
    EXPECT_EQ(Contagens(), (V{0, 1, 49, 1, 0, 0}));

    // 2024: nothing.
    for (const char* t : {"FONGRUPO", "FONCODIGO", "FONRO"}) Executa(std::string("DELETE FROM ") + t);
    Cliente("AM", "2024");
    EXPECT_EQ(Roda(), "");
    EXPECT_EQ(Contagens(), (V{0, 0, 0, 0, 0, 0}));
}

// Before 2025 the block reads nothing: a database of 2024 without FONGRUPO shows no failure, while 2025's
// presence query on it ends the run with the general message.
TEST_F(Estados, AMBefore2025LeavesAMissingTableAlone) {
    Executa("DROP TABLE FONGRUPO");
    for (const char* ano : {"2024", "2025"}) {
        Cliente("AM", ano);
        // The check after the loop reads the first message, which has to be the one of 2025.
        notas_.erros.clear();
        // The whole driver runs here, not the block alone, because the message for this state
        // comes from the driver's handler. The returned text is not needed.
        Roda();
        EXPECT_EQ(notas_.erros.size(), ano == std::string("2025") ? 1u : 0u) << ano;
    }
    // at() throws on an empty list, so the test stops with a failure if no message was shown. The
    // message has to begin with the general wording.
    EXPECT_EQ(notas_.erros.at(0).rfind("Atualizando Fontes \rErro: ", 0), 0u) << notas_.erros.at(0);
}

TEST_F(Estados, AMStaysInThePartition) {
    Cliente("AM", "2025", true);
    // Both markers of the state, one for each of its two sets, are present in partition 1 only.
    // Partition 0 therefore gets everything, and partition 1 keeps exactly these two rows.
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (900001, 1, '762', 'x')");
    Executa("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (900001, 1, '2301', 'x')");
    EXPECT_EQ(Roda(0), "");
    EXPECT_EQ(Contagens("DB = 0"), (V{3, 96, 49, 1, 0, 0}));
    EXPECT_EQ(Contagens("DB = 1"), (V{0, 1, 1, 0, 0, 0}));
}

// --- the data files -------------------------------------------------------------------------------

TEST(FontesEstadosDados, SetSizes) {
    // Number of calls that a data text gives for one step, one table and one fiscal year. The file
    // name is passed along with the text. The cast lets the counts be compared with plain int
    // values.
    auto n = [](const char* dados, const char* arquivo, const char* passo, const char* tabela, int ano) {
        return static_cast<int>(ChamadasEstado(dados, arquivo, passo, tabela, ano).size());
    };
    EXPECT_EQ(n(DadosFontesPE, "FontesPE", "fonro", "FONRO", 2021), 61);

    // The same sizes as in PASetsByYearAreWrittenOnce, here taken from the data without a
    // database. 2040 stands for any later year, where the set of 2025 goes on.
    const std::map<int, std::size_t> pa = {{2017, 0}, {2018, 86}, {2019, 0}, {2020, 151}, {2021, 185}, {2022, 189},
                                           {2023, 222}, {2024, 222}, {2025, 274}, {2040, 274}};
    for (const auto& [ano, linhas] : pa) {
        const auto l = LinhasPA(ano);
        EXPECT_EQ(l.size(), linhas) << ano;
        // A set keeps one copy of each code, so a code that came twice in a year would make it
        // smaller than the list.
        std::set<std::string> codigos;
        for (const auto& [codigo, texto] : l) codigos.insert(codigo);
        EXPECT_EQ(codigos.size(), linhas) << ano;
    }
    // Place of a code in the list; the list's length means that the code is not there. Two checks
    // below use this to test an absence, one of them with the number 189 written out, the length
    // of the 2022 list.
    auto posicao = [](const std::vector<std::pair<std::string, std::string>>& l, const char* codigo) {
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i].first == codigo) return i;
        return l.size();
    };
    const auto pa2018 = LinhasPA(2018);
    EXPECT_EQ(pa2018.front(), (std::pair<std::string, std::string>{"1001", "Recursos Ordinários"}));
    // The 43 codes of the year come first, at 0 to 42, and the twins follow, starting with the one
    // of 1001.
    EXPECT_EQ(pa2018[43].first, "20012017");
    EXPECT_EQ(pa2018.back().second, "Outras Destinações Vinculadas de Recursos - Exerc.Ant.");
    const auto pa2020 = LinhasPA(2020);
    EXPECT_EQ(pa2020.back(), (std::pair<std::string, std::string>{"99999999", "Inválido!"}));
    EXPECT_EQ(posicao(pa2020, "11111111"), 144u);  // after the 72 codes of the year and their twins
    // 11111111 is in the list without a twin: the code that would be its twin is absent.
    EXPECT_EQ(posicao(pa2020, "21111111"), pa2020.size());
    const auto pa2021 = LinhasPA(2021);
    // The two codes have to follow one another directly, so the order within the list is checked
    // as well as the content.
    EXPECT_EQ(posicao(pa2021, "22152100"), posicao(pa2021, "22150000") + 1);
    EXPECT_EQ(pa2021.back(), (std::pair<std::string, std::string>{"29900000", "Outros Recursos Vinculados"}));
    EXPECT_EQ(posicao(pa2021, "29400002"), posicao(pa2021, "29400001") + 1);
    EXPECT_EQ(posicao(LinhasPA(2022), "25000000"), 189u);
    EXPECT_EQ(LinhasPA(2025).back().second,
              "Identificação das receitas de compensação de precatórios com dívida ativa - Art. 105 ADCT - CF, de 1988.");
    EXPECT_EQ(n(DadosFontesPE, "FontesPE", "fonro", "FONRO", 2022), 0);
    const auto pe = ChamadasEstado(DadosFontesPE, "FontesPE", "fonro", "FONRO", 2021);
    EXPECT_EQ(pe.front().argumentos, (std::vector<std::string>{"001", "Recursos Ordinários"}));
    EXPECT_EQ(pe.back().argumentos, (std::vector<std::string>{"990", "Outros Recursos Vinculados"}));

    // The years chosen are those around a change, and a far one to show that the last range has no
    // end. GO's source codes, for example, change in 2022, 2023 and 2025 and stay at 72 in 2031.
    struct Caso {
        const char* tabela;
        std::vector<std::pair<int, int>> porAno;  // fiscal year, calls
    } go[] = {{"FONGRUPO", {{2020, 0}, {2021, 2}, {2022, 2}, {2031, 2}}},
              {"FONCODIGO", {{2021, 56}, {2022, 70}, {2023, 71}, {2024, 71}, {2025, 72}, {2031, 72}}},
              {"VINGRUPO", {{2021, 59}, {2022, 76}, {2031, 76}}}};
    for (const Caso& k : go)
        for (const auto& [ano, calls] : k.porAno) EXPECT_EQ(n(DadosFontesGO, "FontesGO", "tabelas", k.tabela, ano), calls) << k.tabela << ano;
    const auto g = ChamadasEstado(DadosFontesGO, "FontesGO", "tabelas", "FONCODIGO", 2021);
    EXPECT_EQ(g.back().argumentos[2], "Outras Receitas Não-Primárias");
    // The position is fixed, so a row added or removed before it in the data moves the text and
    // fails the check, even if the count is corrected.
    EXPECT_EQ(ChamadasEstado(DadosFontesGO, "FontesGO", "tabelas", "FONCODIGO", 2025)[65].argumentos[2],
              "Transferências do FUNDEB  - Complementação da União - VAAR");

    // In 2026 only the codes grow, by two. The other three counts are the same in all the years
    // tried.
    for (const auto& [ano, codigos] : std::vector<std::pair<int, int>>{{2025, 49}, {2026, 51}, {2040, 51}}) {
        EXPECT_EQ(n(DadosFontesAM, "FontesAM", "fontes", "FONINDUSO", ano), 3);
        EXPECT_EQ(n(DadosFontesAM, "FontesAM", "fontes", "FONGRUPO", ano), 96);
        EXPECT_EQ(n(DadosFontesAM, "FontesAM", "codigos", "FONCODIGO", ano), codigos) << ano;
        EXPECT_EQ(n(DadosFontesAM, "FontesAM", "codigos", "FONRO", ano), 1);
    }
    EXPECT_EQ(n(DadosFontesAM, "FontesAM", "fontes", "", 2024), 0);

    // Step, table, year and number of calls. The steps are the parts that the block writes
    // separately: 'novos' is used in 2025 and has ended by 2027, when 'emendas' is in force.
    const std::tuple<const char*, const char*, int, int> rs[] = {
        {"tabelas", "FONGRUPO", 2023, 3},     {"tabelas", "FONGRUPO", 2025, 0},   {"tabelas", "FONCODIGO", 2023, 86},
        {"tabelas", "FONCODIGO", 2024, 89},   {"detalhes", "FONRO", 2023, 28},    {"detalhes", "FONRO", 2024, 36},
        {"novos", "FONCODIGO", 2025, 6},      {"novos", "FONCODIGO", 2027, 0},    {"detalhes novos", "FONRO", 2026, 4},
        {"detalhes novos", "FONRO", 2025, 0}, {"emendas", "FONRO", 2027, 5},      {"emendas", "FONRO", 2040, 5}};
    for (const auto& [passo, tabela, ano, calls] : rs)
        EXPECT_EQ(n(DadosFontesRS, "FontesRS", passo, tabela, ano), calls) << passo << ano;
    for (const auto& [ano, fontes, codigos] :
         std::vector<std::tuple<int, int, int>>{{2023, 86, 17}, {2024, 88, 16}, {2025, 95, 44}, {2026, 98, 57}, {2040, 98, 57}}) {
        EXPECT_EQ(n(DadosFontesMS, "FontesMS", "fontes nacionais", "FONGRUPO", ano), fontes) << ano;
        EXPECT_EQ(n(DadosFontesMS, "FontesMS", "acompanhamento", "FONCODIGO", ano), codigos) << ano;
    }
    const auto ms2023 = ChamadasEstado(DadosFontesMS, "FontesMS", "acompanhamento", "FONCODIGO", 2023);
    // The text has a control character between 'Pré' and 'Sal', written as \x02. The escape takes
    // in all the hexadecimal digits that follow, and ends here because S is not one.
    EXPECT_EQ(ms2023[13].argumentos[2], "Transferência da União referente à Cessão Onerosa – Pré\x02Sal – Lei nº 13.885/2019");
    EXPECT_EQ(ms2023.back().argumentos[0], "0000");
    // The step is named after 2021 but still holds in 2022, with the same 65 groups.
    EXPECT_EQ(n(DadosFontesMS, "FontesMS", "vinculos 2021", "VINGRUPO", 2022), 65);
    const auto rs2024 = ChamadasEstado(DadosFontesRS, "FontesRS", "detalhes", "FONRO", 2024);
    EXPECT_EQ(rs2024[3].argumentos[0], "1010");
    EXPECT_EQ(ChamadasEstado(DadosFontesRS, "FontesRS", "tabelas", "FONCODIGO", 2023).back().argumentos[2],
              "Outros Recursos Vinculados");
    // MA: groups, source codes and details of 2018 to 2021; indicators and sources from 2022.
    for (const auto& [ano, grupos, codigos, detalhes, indicadores, fontes] :
         std::vector<std::tuple<int, int, int, int, int, int>>{{2017, 0, 0, 0, 0, 0},    {2018, 5, 25, 27, 0, 0},
                                                               {2019, 5, 29, 24, 0, 0},  {2020, 2, 30, 67, 0, 0},
                                                               {2021, 2, 30, 120, 0, 0}, {2022, 0, 0, 0, 3, 79},
                                                               {2023, 0, 0, 0, 3, 86},   {2024, 0, 0, 0, 3, 88},
                                                               {2025, 0, 0, 0, 3, 97},   {2026, 0, 0, 0, 3, 98},
                                                               {2040, 0, 0, 0, 3, 98}}) {
        EXPECT_EQ(n(DadosFontesMA, "FontesMA", "antigas", "FONGRUPO", ano), grupos) << ano;
        EXPECT_EQ(n(DadosFontesMA, "FontesMA", "antigas", "FONCODIGO", ano), codigos) << ano;
        EXPECT_EQ(n(DadosFontesMA, "FontesMA", "antigas", "FONRO", ano), detalhes) << ano;
        EXPECT_EQ(n(DadosFontesMA, "FontesMA", "nacionais", "FONINDUSO", ano), indicadores) << ano;
        EXPECT_EQ(n(DadosFontesMA, "FontesMA", "nacionais", "FONGRUPO", ano), fontes) << ano;
    }
    const auto ma2021 = ChamadasEstado(DadosFontesMA, "FontesMA", "antigas", "FONRO", 2021);
    // The border between the two halves: 61 details of the current year, up to index 60, and then
    // the 59 of earlier years.
    EXPECT_EQ(ma2021[60].argumentos[0], "1992");
    EXPECT_EQ(ma2021[61].argumentos[0], "2001");
    EXPECT_EQ(ma2021.back().argumentos[0], "2990");
    EXPECT_EQ(ChamadasEstado(DadosFontesMA, "FontesMA", "antigas", "FONCODIGO", 2021)[20].argumentos[2],
              "Transferências de Recursos do Estado para a Assistência Social ");
    const auto am = ChamadasEstado(DadosFontesAM, "FontesAM", "codigos", "FONCODIGO", 2026);
    EXPECT_EQ(am.front().argumentos[0], "0000");
    // The two codes that 2026 adds are at the end of the list, at 49 and 50, after the 49 of 2025.
    EXPECT_EQ(am[49].argumentos[0], "3240");
    EXPECT_EQ(am.back().argumentos[2],
              "Identificação das receitas de compensação de precatórios com dívida ativa - Art. 105 ADCT - CF, de 1988.");
}

// MG, RO and MT: the calls of each step and table by fiscal year, and the rows that carry the sets'
// special characters and year changes.
TEST(FontesEstadosDados, SetSizesOfMGROAndMT) {
    // One step and table of a data text, with the years to try. A 0 beside a range shows where the
    // step starts or stops: 'recarga' still gives rows in 2022 and none in 2023, when 'nacionais'
    // takes over.
    struct Caso {
        const char* dados;
        const char* arquivo;
        const char* passo;
        const char* tabela;
        std::vector<std::pair<int, int>> porAno;  // fiscal year, calls
    } casos[] = {
        {DadosFontesMG, "FontesMG", "recarga", "FONINDUSO", {{2015, 5}, {2022, 5}, {2023, 0}}},
        {DadosFontesMG, "FontesMG", "recarga", "FONGRUPO", {{2019, 16}, {2022, 16}, {2023, 0}}},
        {DadosFontesMG, "FontesMG", "recarga", "FONCODIGO", {{2019, 2}, {2022, 2}}},
        {DadosFontesMG, "FontesMG", "grupo 060", "VINGRUPO", {{2010, 1}, {2019, 1}, {2020, 0}}},
        {DadosFontesMG, "FontesMG", "grupos", "VINGRUPO", {{2010, 37}, {2019, 37}, {2020, 40}, {2021, 47}, {2022, 75}, {2023, 0}}},
        {DadosFontesMG, "FontesMG", "nacionais", "FONINDUSO", {{2022, 0}, {2023, 2}, {2040, 2}}},
        {DadosFontesMG, "FontesMG", "nacionais", "FONGRUPO", {{2023, 79}, {2024, 81}, {2025, 89}, {2040, 89}}},
        {DadosFontesMG, "FontesMG", "nacionais", "FONCODIGO", {{2023, 67}, {2025, 67}, {2026, 73}, {2040, 73}}},
        {DadosFontesMG, "FontesMG", "nacionais", "FONRO", {{2023, 26}, {2024, 26}, {2025, 29}}},
        {DadosFontesMG, "FontesMG", "nacionais", "VINGRUPO", {{2023, 1}}},
        {DadosFontesRO, "FontesRO", "tabelas", "FONINDUSO", {{2021, 0}, {2022, 7}, {2023, 7}, {2024, 5}, {2040, 5}}},
        {DadosFontesRO, "FontesRO", "tabelas", "FONGRUPO", {{2021, 0}, {2022, 3}, {2040, 3}}},
        {DadosFontesRO, "FontesRO", "tabelas", "FONCODIGO", {{2022, 79}, {2023, 86}, {2024, 88}, {2025, 95}, {2040, 95}}},
        {DadosFontesRO, "FontesRO", "detalhes", "FONRO", {{2022, 26}, {2023, 28}, {2024, 28}, {2025, 40}, {2026, 44}}},
        {DadosFontesMT, "FontesMT", "antigas", "FONINDUSO", {{2015, 6}, {2016, 8}, {2018, 8}, {2019, 0}}},
        {DadosFontesMT, "FontesMT", "antigas", "FONGRUPO", {{2010, 3}, {2018, 3}}},
        {DadosFontesMT, "FontesMT", "antigas", "FONCODIGO", {{2015, 29}, {2016, 33}, {2018, 33}, {2019, 0}}},
        {DadosFontesMT, "FontesMT", "aplic 2019", "FONINDUSO", {{2018, 0}, {2019, 8}, {2020, 8}, {2021, 0}}},
        {DadosFontesMT, "FontesMT", "aplic 2019", "FONGRUPO", {{2019, 2}, {2020, 2}}},
        {DadosFontesMT, "FontesMT", "aplic 2019", "FONCODIGO", {{2019, 42}, {2020, 46}}},
        {DadosFontesMT, "FontesMT", "nacionais", "FONINDUSO", {{2022, 0}, {2023, 9}, {2040, 9}}},
        {DadosFontesMT, "FontesMT", "nacionais", "FONGRUPO", {{2023, 3}, {2040, 3}}},
        {DadosFontesMT, "FontesMT", "nacionais", "FONCODIGO", {{2023, 86}, {2024, 88}, {2025, 94}, {2040, 94}}},
        {DadosFontesMT, "FontesMT", "nacionais", "FONRO", {{2023, 30}, {2024, 43}, {2025, 46}, {2026, 66}, {2040, 66}}},
    };
    // All three files go through the same loop, and the message names file, step, table and year,
    // since the failing line alone would not tell which entry was wrong.
    for (const Caso& k : casos)
        for (const auto& [ano, calls] : k.porAno)
            EXPECT_EQ(ChamadasEstado(k.dados, k.arquivo, k.passo, k.tabela, ano).size(), static_cast<std::size_t>(calls))
                << k.arquivo << " " << k.passo << " " << k.tabela << " " << ano;
    // Arguments of the first call whose code matches, or an empty list if there is none. A caller
    // that expects a code indexes the result directly; one that expects it to be missing asks for
    // empty().
    auto argumentos = [](const char* dados, const char* arquivo, const char* passo, const char* tabela, int ano,
                         const std::string& codigo) {
        for (const auto& ch : ChamadasEstado(dados, arquivo, passo, tabela, ano))
            if (ch.argumentos[0] == codigo) return ch.argumentos;
        return std::vector<std::string>{};
    };
    const auto mg2019 = ChamadasEstado(DadosFontesMG, "FontesMG", "grupos", "VINGRUPO", 2019);
    EXPECT_EQ(mg2019.front().argumentos[0], "000");
    EXPECT_EQ(mg2019.back().argumentos[1], "OUTRAS RECEITAS NÃO PRIMÁRIAS");
    EXPECT_EQ(argumentos(DadosFontesMG, "FontesMG", "grupos", "VINGRUPO", 2020, "053")[1],
              "TRANSF.DE RECURSOS DO SUS - BLOCO INVESTIMENTO");
    EXPECT_EQ(argumentos(DadosFontesMG, "FontesMG", "grupos", "VINGRUPO", 2022, "000")[1], "RECURSOS NÃO VINCULADOS DE IMPOSTOS");
    EXPECT_EQ(argumentos(DadosFontesMG, "FontesMG", "grupos", "VINGRUPO", 2021, "018")[1], "FUNDEB 70%");
    // 048 must not be in the list of 2020, just as 704 must be missing from the sources of 2024
    // and there in 2025 with its three arguments.
    EXPECT_TRUE(argumentos(DadosFontesMG, "FontesMG", "grupos", "VINGRUPO", 2020, "048").empty());
    EXPECT_TRUE(argumentos(DadosFontesMG, "FontesMG", "nacionais", "FONGRUPO", 2024, "704").empty());
    EXPECT_EQ(argumentos(DadosFontesMG, "FontesMG", "nacionais", "FONGRUPO", 2025, "704").size(), 3u);
    const auto mg2026 = ChamadasEstado(DadosFontesMG, "FontesMG", "nacionais", "FONCODIGO", 2026);
    // Here the order of the arguments can be seen: code, type, text and flag. The type 'S' and
    // flag 'N' are the 'SN' that MGSetsByYear reads back from the database.
    EXPECT_EQ(mg2026.back().argumentos, (std::vector<std::string>{"000", "S", "Não se Aplica", "N"}));
    EXPECT_EQ(mg2026[71].argumentos[0], "076");
    EXPECT_EQ(argumentos(DadosFontesMG, "FontesMG", "nacionais", "FONRO", 2025, "1111")[1],
              "Benefícios previdenciários - Poder Executivo – Fundo em Capitalização (Plano Previdenciário)");
    EXPECT_EQ(ChamadasEstado(DadosFontesMG, "FontesMG", "nacionais", "FONRO", 2025).back().argumentos[1],
              "Identificação das Transferências do Estado decorrentes de emendas parlamentares não impositivas  - "
              "calamidade pública");
    const auto ro = ChamadasEstado(DadosFontesRO, "FontesRO", "detalhes", "FONRO", 2026);
    // The codes joined in the order of the calls, each with a blank after it. A four-digit code
    // takes five characters, so the first 35 are seven codes and the last 15 are three.
    std::string ordem;
    for (const auto& ch : ro) ordem += ch.argumentos[0] + " ";
    EXPECT_EQ(ordem.substr(0, 35), "0000 1001 1002 1010 1070 1071 1072 ");
    EXPECT_EQ(ordem.substr(ordem.size() - 15), "5001 3230 3240 ");
    EXPECT_EQ(argumentos(DadosFontesRO, "FontesRO", "tabelas", "FONCODIGO", 2022, "761")[2],
              "Recursos vinculados ao Fundo de Combate e Erradicação da Pobreza");
    // Index 3 is the flag VINCULADO, after code, type and text. 503 and 545 are both in the set of
    // 2025 with different flags.
    EXPECT_EQ(argumentos(DadosFontesRO, "FontesRO", "tabelas", "FONCODIGO", 2025, "503")[3], "N");
    EXPECT_EQ(argumentos(DadosFontesRO, "FontesRO", "tabelas", "FONCODIGO", 2025, "545")[3], "S");
}

// The gap report names, per state file, how many texts are still FALTA.
TEST(FontesEstadosDados, TheGapReportCountsTheMissingTexts) {
    // The report is read from the source tree, whose path the build passes in as a macro, so the
    // test does not depend on the directory it is started from.
    std::ifstream f(std::string(QVOR_SOURCE_DIR) + "/src/rules/TextosEmFalta.md");
    // Asserted, because an unreadable report would make all the searches below fail for the same
    // reason.
    ASSERT_TRUE(f.good());
    std::stringstream ss;
    ss << f.rdbuf();
    // Kept in a named string: the match results point into the text that was searched, so it has
    // to live longer than they do.
    const std::string relatorio = ss.str();
    // Name in the report, data text and number of columns in a line. PA's layout has five columns
    // and the others eight, and the reader is told which to expect.
    struct Arquivo {
        const char* nome;
        const char* dados;
        std::size_t colunas;
    } arquivos[] = {{"FontesPA.tsv", DadosFontesPA, 5},
                    {"FontesPE.tsv", DadosFontesPE, 8},
                    {"FontesRS.tsv", DadosFontesRS, 8},
                    {"FontesGO.tsv", DadosFontesGO, 8},
                    {"FontesMA.tsv", DadosFontesMA, 8},
                    {"FontesMS.tsv", DadosFontesMS, 8},
                    {"FontesAM.tsv", DadosFontesAM, 8},
                    {"FontesMG.tsv", DadosFontesMG, 8},
                    {"FontesRO.tsv", DadosFontesRO, 8},
                    {"FontesMT.tsv", DadosFontesMT, 8}};
    for (const auto& [nome, dados, colunas] : arquivos) {
        // The text goes to the database's code page and back. A character that the code page lacks
        // would not return as it was, so equality shows that the whole text can be stored.
        EXPECT_EQ(os::Win1252ParaUtf8(os::Utf8ParaWin1252(dados)), dados) << nome;  // the database's code page
        // Counts cells and not lines, so a line with two missing texts adds two.
        int n = 0;
        for (const auto& l : LeArquivoDados(dados, nome, colunas))
            for (const auto& c : l) n += EmFalta(c);
        std::smatch m;
        // The report has to name the file between backquotes, followed by a colon, a blank, the
        // number and another blank. The number in parentheses is the part compared. If the wording
        // of the report changes, this pattern has to change with it.
        ASSERT_TRUE(std::regex_search(relatorio, m, std::regex(std::string("`") + nome + "`: (\\d+) "))) << nome;
        // The number must be exact in both directions: filling in a text without lowering the
        // number in the report fails here, just as a new gap does.
        EXPECT_EQ(std::stoi(m[1]), n) << nome;
    }
}

}  // namespace
}  // namespace qvor::rules
