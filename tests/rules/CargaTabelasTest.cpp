// The reference-table loaders on the databases of a test installation: the row writers, the
// national-treasury sources, the goals and targets, SP's tables and the driver around them.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DataModules/UCadCli.h"
#include "DataModules/log/ULogDB.h"
#include "platform/db/Estatisticas.h"
#include "platform/db/Query.h"
#include "platform/os/Ini.h"
#include "rules/CargaTabelas.h"
#include "shell/Notificador.h"
#include "support/TestInstallation.h"
#include "InstalacaoCarga.h"

namespace qvor::rules {

// Runs the reference-table loaders against a test installation's database and compares the rows,
// keys, SQL texts and error messages they leave behind. The Carga tests set state and year with
// Cliente, seed rows with Executa, build a checker with Cria, call a loader on it or on a
// TCargaTabelas, and read back through Valor, Conta and Coluna. Failures are looked for in two
// places: the list that grows in the checker's Erros() and the messages shown to the user,
// collected in notas_.erros. The CargaDados tests at the end need no database; they check the
// built-in sets from which the row counts expected earlier follow.
extern const char* const DadosCargaFonteSTN;
extern const char* const DadosMetasODS;
extern const char* const DadosVinculoSP;
extern const char* const DadosFonteGrupoSP;
extern const char* const DadosObjetivosODS;
extern const char* const DadosCargaFonteSTNPrefixos;
extern const char* const DadosCargaAL;
extern const char* const DadosCargaBA;
extern const char* const DadosCargaSE;
extern const char* const DadosCargaTO;
extern const char* const DadosCargaCE;
extern const char* const DadosCargaRR;
extern const char* const DadosCargaRN;
extern const char* const DadosCargaPB;
extern const char* const DadosCargaPI;

namespace {

using teste::Carga;
using teste::Notificacoes;
using teste::Rastro;

// --- the row writers ------------------------------------------------------------------------------

TEST_F(Carga, ApplicationCodeGroupWriter) {
    auto v = Cria();
    TCargaTabelas c(*v);
    // The arguments are group, group name, code name, code and detail. "90" is padded to "090",
    // the empty code becomes "000", and the empty code name and detail both fall back to the
    // group's name, which gives "X|X".
    c.GRAVA_VINGRUPO("90", "X", "", "", "");
    EXPECT_EQ(Valor("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '090'"), "X");
    EXPECT_EQ(Valor("SELECT VINCODIGONOME || '|' || DETALHAMENTO || '|' || PADRAO FROM VINCODIGO "
                    "WHERE VINGRUPO = '090' AND VINCODIGO = '000'"),
              "X|X|S");
    // One VINCODIGO row exists at this point, so the list is a single key and can be compared
    // below with the key of code "000".
    const std::string chaves = Valor("SELECT LIST(PK_VINCODIGO) FROM VINCODIGO");
    EXPECT_GT(std::stoll(Valor("SELECT MIN(PK_VINGRUPO) FROM VINGRUPO")), 0);  // the database's key

    // A second call edits both rows in place; "090" and "0001" read as the same group and code "001".
    c.GRAVA_VINGRUPO("090", "Y", "Nome", "", "Detalhe");
    // With code "0001", read as 1 and written as "001", this call adds a second code under the
    // same group. Its empty name and detail take the group name again, hence "Y|Y", while "000"
    // keeps "Nome" and "Detalhe" from the call before.
    c.GRAVA_VINGRUPO("90", "Y", "", "0001", "");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINGRUPO"), 1);
    EXPECT_EQ(Valor("SELECT VINCODIGONOME || '|' || DETALHAMENTO FROM VINCODIGO WHERE VINCODIGO = '000'"), "Nome|Detalhe");
    EXPECT_EQ(Valor("SELECT VINCODIGONOME || '|' || DETALHAMENTO FROM VINCODIGO WHERE VINCODIGO = '001'"), "Y|Y");
    // An unchanged key shows that the row was edited and not deleted and inserted again, so
    // whatever refers to it by key still finds it.
    EXPECT_EQ(Valor("SELECT PK_VINCODIGO FROM VINCODIGO WHERE VINCODIGO = '000'"), chaves);
    EXPECT_EQ(v->Erros(), "");

    // A group that is not a whole number writes nothing; each phase appends its failure.
    c.GRAVA_VINGRUPO("9A", "Z", "", "", "");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINGRUPO"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINCODIGO"), 2);
    // The writer has a group phase and a code phase, and both read the group as a number. One bad
    // group therefore gives the same message twice, joined by a carriage return with none after
    // the last.
    EXPECT_EQ(v->Erros(), "Erro :'9A' não é um valor inteiro válido\rErro :'9A' não é um valor inteiro válido");
}

// The group and code reach the group writer's look-ups as bound values: every call sends the same two
// texts (prepared once); a value holding a quote is refused by its reading as a number and never sent, and
// one wider than its column finds no row and is refused by the column.
TEST_F(Carga, ApplicationCodeGroupWriterBindsItsValues) {
    auto v = Cria(0);
    TCargaTabelas c(*v);
    // The trace records the statements sent from here to Desliga, which comes before the test's
    // own queries so that they stay out of the list.
    Rastro r;
    c.GRAVA_VINGRUPO("90", "D'Oeste", "", "0001", "");
    c.GRAVA_VINGRUPO("261", "G", "N'", "7", "");
    c.GRAVA_VINGRUPO("9'0", "Z", "", "", "");
    c.GRAVA_VINGRUPO("91", "Z", "", "0'1", "");
    c.GRAVA_VINGRUPO("12345", "W", "", "1", "");  // wider than the columns: no row found, none written
    c.GRAVA_VINGRUPO("92", "W", "", "123456", "");
    r.Desliga();
    std::vector<std::string> textos;
    std::vector<std::vector<std::string>> valores;
    // The prefix match keeps just the look-ups on VINGRUPO and VINCODIGO; the inserts and updates
    // sent in between do not begin this way.
    for (const db::InstrucaoRastreada& i : r.Lista())
        if (i.sql.rfind("SELECT * FROM VIN", 0) == 0) {
            textos.push_back(i.sql);
            valores.push_back(db::ValoresRastreados(i));
        }
    // The two blanks before AND and the one at the end belong to the text and are compared too.
    const std::string grupo = "SELECT * FROM VINGRUPO WHERE VINGRUPO = CAST(? AS VARCHAR(20))  AND DB = 0 ";
    const std::string codigo =
        "SELECT * FROM VINCODIGO WHERE VINGRUPO = CAST(? AS VARCHAR(20)) AND VINCODIGO = CAST(? AS VARCHAR(20))  AND DB = 0 ";
    // Nine look-ups come from six calls. The first two send a pair each, "9'0" sends none, "91"
    // with code "0'1" sends the group's alone, and the two values that are too wide still send a
    // pair each, because they are whole numbers and fail later, at the column.
    EXPECT_EQ(textos, (std::vector<std::string>{grupo, codigo, grupo, codigo, grupo, grupo, codigo, grupo, codigo}));
    EXPECT_EQ(valores, (std::vector<std::vector<std::string>>{{"090"},
                                                              {"090", "001"},
                                                              {"261"},
                                                              {"261", "007"},
                                                              {"091"},
                                                              {"12345"},
                                                              {"12345", "001"},
                                                              {"092"},
                                                              {"092", "123456"}}));
    // Groups 091 and 092 are written although their codes were refused: a failure in the code
    // phase does not take back the group phase.
    EXPECT_EQ(Coluna("SELECT VINGRUPO || '|' || VINGRUPONOME FROM VINGRUPO ORDER BY 1"),
              (std::vector<std::string>{"090|D'Oeste", "091|Z", "092|W", "261|G"}));
    EXPECT_EQ(Coluna("SELECT VINGRUPO || '/' || VINCODIGO || '|' || VINCODIGONOME FROM VINCODIGO ORDER BY 1"),
              (std::vector<std::string>{"090/001|D'Oeste", "261/007|N'"}));
    // Six messages in call order: two for "9'0", one for "0'1", two for "12345", which is too wide
    // for VINGRUPO in both tables, and one for "123456", which is too wide for VINCODIGO.
    EXPECT_EQ(v->Erros(), "Erro :'9'0' não é um valor inteiro válido\rErro :'9'0' não é um valor inteiro válido\r"
                          "Erro :'0'1' não é um valor inteiro válido\r"
                          "Erro :Q_AUX_TEMP: Field 'VINGRUPO': text of 5 characters exceeds 4\r"
                          "Erro :Q_AUX_TEMP: Field 'VINGRUPO': text of 5 characters exceeds 4\r"
                          "Erro :Q_AUX_TEMP: Field 'VINCODIGO': text of 6 characters exceeds 4");
}

// The checker is created while the client record says 2026, and the record moves to 2027
// afterwards. The writer must follow the record, since from 2027 a code has four digits instead of
// three.
TEST_F(Carga, TheCodeWidthFollowsTheClientRecordsYearNotTheCheckers) {
    auto v = Cria();  // Mexer 2026
    Executa("UPDATE CADCLI SET MEXER = '2027'");
    datamodules::TCadCli cadcli(inst_.Fiscal(), 0);
    // The record is read after the UPDATE, so it holds 2027 by the time it becomes the main client
    // record; the assertion below guards this before the writer relies on it.
    cadcli.refreshConnection(0);
    datamodules::DefinirCadCliPrincipal(&cadcli);
    ASSERT_EQ(cadcli.Exercicio(), "2027");
    TCargaTabelas c(*v);
    c.GRAVA_VINGRUPO("90", "X", "", "", "");
    c.GRAVA_VINGRUPO("261", "G", "N", "001", "");
    // Only the code grows to four digits: the empty code becomes "0000" and "001" becomes "0001",
    // while the group stays at three, as in "090".
    EXPECT_EQ(Coluna("SELECT VINGRUPO || '/' || VINCODIGO FROM VINCODIGO ORDER BY 1"),
              (std::vector<std::string>{"090/0000", "261/0001"}));
}

TEST_F(Carga, FindAndWriteWriters) {
    // The stored code is "0" and the writer is later given "0000". Both read as 0, so the seeded
    // row is found by value, keeps key 900007 and has its code rewritten as "0000".
    Executa("INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (900007, 0, '0', 'antiga')");
    auto v = Cria();
    TCargaTabelas c(*v);
    // These writers work on the table that AbreTabela opened last, so each group of calls needs
    // its own AbreTabela first. GRAVA_VINGRUPO, by contrast, sends its own look-ups.
    c.AbreTabela("SELECT * FROM FONRO");
    c.GRAVA_FONRO("0000", "zero");             // the row whose value is 0
    // The largest signed 32-bit integer is 2147483647, so 2190000000 would overflow if the code
    // were read into one. The repeated call must find this row again and edit it.
    c.GRAVA_FONRO("2190000000", "dez dígitos");  // beyond 32 bits
    c.GRAVA_FONRO("2190000000", "de novo");
    EXPECT_EQ(Coluna("SELECT PK_FONRO || ':' || FONRO || ':' || DESCRICAO FROM FONRO WHERE PK_FONRO = 900007"),
              (std::vector<std::string>{"900007:0000:zero"}));
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONRO WHERE FONRO = '2190000000'"), "de novo");
    // The seeded row and 2190000000 make two; a third would mean that the repeated call had
    // inserted instead of edited.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONRO"), 2);

    c.AbreTabela("SELECT * FROM FONGRUPO");
    // A type made of blanks is stored as null, which Valor returns as "<nulo>"; "2" in the next
    // call is stored as given.
    c.GRAVA_FONGRUPO("01", "  ", "TESOURO");
    c.GRAVA_FONGRUPO("02", "2", "OUTRO");
    EXPECT_EQ(Valor("SELECT FONTIPO FROM FONGRUPO WHERE FONGRUPO = '01'"), "<nulo>");
    EXPECT_EQ(Valor("SELECT FONTIPO FROM FONGRUPO WHERE FONGRUPO = '02'"), "2");

    c.AbreTabela("SELECT * FROM FONCODIGO");
    c.GRAVA_FONCODIGO("100", "P", "Código", "S");
    c.AbreTabela("SELECT * FROM FONINDUSO");
    c.GRAVA_FONINDUSO("1", "Uso");
    c.AbreTabela("SELECT * FROM VINCODIGO");
    c.GRAVA_VINCODIGO("100", "001", "Nome");
    EXPECT_EQ(Valor("SELECT TIPO || VINCULADO || FONCODIGODESC FROM FONCODIGO"), "PSCódigo");
    EXPECT_EQ(Valor("SELECT DESCRICAO FROM FONINDUSO WHERE FONINDUSO = '1'"), "Uso");
    EXPECT_EQ(Valor("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '100' AND VINCODIGO = '001'"), "Nome");
    EXPECT_EQ(v->Erros(), "");

    // Open on another table: nothing written, the missing column named; a bad code: its conversion error.
    c.GRAVA_FONINDUSO("2", "Uso");
    c.AbreTabela("SELECT * FROM FONRO");
    c.GRAVA_FONRO("21A", "x");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONINDUSO"), 1);
    EXPECT_NE(v->Erros().find("Erro :"), std::string::npos);
    EXPECT_NE(v->Erros().find("FONINDUSO"), std::string::npos) << v->Erros();
    // The leading carriage return shows that this message was appended after the one about
    // FONINDUSO and did not replace it.
    EXPECT_NE(v->Erros().find("\rErro :'21A' não é um valor inteiro válido"), std::string::npos) << v->Erros();
}

TEST_F(Carga, ARefusedRowIsUndoneAloneAndCounted) {
    Executa("CREATE EXCEPTION E_RECUSA 'recusada'");
    // The trigger makes the database itself refuse code 9, at the insert. This is a different path
    // from a value that the data layer turns down before sending it.
    Executa("CREATE TRIGGER T_RECUSA FOR FONINDUSO BEFORE INSERT AS BEGIN IF (NEW.FONINDUSO = '9') THEN "
            "EXCEPTION E_RECUSA; END");
    auto v = Cria();
    TCargaTabelas c(*v);
    {
        // The set spans the block: rows are written inside it, Confirma marks it to be kept, and
        // the end of the scope closes it and reports the refused rows. That is why Erros() is read
        // once inside the braces and again after them.
        TConjuntoCarga conjunto(c, "FONINDUSO");
        c.AbreTabela("SELECT * FROM FONINDUSO");
        c.GRAVA_FONINDUSO("1", "um");
        c.GRAVA_FONINDUSO("9", "recusada");
        c.GRAVA_FONINDUSO("2", "dois");
        EXPECT_EQ(v->Erros(), "");  // counted, reported when the set ends
        conjunto.Confirma();
    }
    // Row 2 comes after the refused row 9 and is still there, so a refusal undoes one insert and
    // leaves the set usable.
    EXPECT_EQ(Coluna("SELECT FONINDUSO FROM FONINDUSO ORDER BY 1"), (std::vector<std::string>{"1", "2"}));
    // Comparing with rfind at position 0 tests the beginning of the message; the part after the
    // colon comes from the database and is not pinned.
    EXPECT_EQ(v->Erros().rfind("Erro :1 registro(s) de FONINDUSO recusado(s) pelo banco de dados: ", 0), 0u) << v->Erros();

    // A set left without Confirma keeps nothing.
    {
        TConjuntoCarga conjunto(c, "FONINDUSO");
        c.AbreTabela("SELECT * FROM FONINDUSO");
        c.GRAVA_FONINDUSO("3", "três");
    }
    // Still two rows: "3" was written without an error, but its set ended without Confirma and was
    // rolled back.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONINDUSO"), 2);
}

// --- national-treasury sources --------------------------------------------------------------------

TEST_F(Carga, NationalTreasurySetsByYear) {
    struct Caso {
        const char* ano;
        int linhas;
        const char* primeiro;
        const char* marcador;
    };
    // A count is the number of specifications times the prefixes of that year: 65 x 2 = 130 in
    // 2020 and 79 x 3 = 237 in 2022. The columns primeiro and marcador are the code with the
    // lowest key and a code that must occur exactly once. The year 2031 gets the same set as 2026.
    const Caso casos[] = {
        {"2018", 0, "", ""},
        {"2019", 0, "", ""},  // loaded only while short or obsolete codes remain
        {"2020", 130, "1.001.0000", "1.214.2100"},
        {"2021", 142, "1.001.0000", "1.129.0040"},
        {"2022", 237, "9.715", "9.715"},
        {"2023", 258, "1.500", "9.605"},
        {"2024", 267, "1.500", "9.720"},
        {"2025", 288, "1.500", "9.762"},
        {"2026", 291, "1.500", "9.863"},
        {"2031", 291, "1.500", "9.863"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.ano);
        // Each case starts from an empty table, because rows left by the year before would change
        // both the count and the first key.
        Executa("DELETE FROM FONTE_STN");
        Cliente("SC", k.ano);
        auto v = Cria();
        v->ATUALIZA_FONTE_STN();
        // The loader closes the checker's connection before it returns; the reads that follow do
        // not go through it.
        EXPECT_FALSE(v->GetConexao().IsOpen());
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN"), k.linhas);
        if (k.linhas == 0) continue;
        EXPECT_EQ(Valor("SELECT FIRST 1 FONTE_STN FROM FONTE_STN ORDER BY PK_FONTE_STN"), k.primeiro);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN WHERE FONTE_STN = '" + std::string(k.marcador) + "'"), 1);
        // The second call must leave the same keys as well as the same count; a loader that
        // deleted and reinserted its rows would pass on the count alone.
        const std::string chaves = Valor("SELECT LIST(PK_FONTE_STN) FROM FONTE_STN");
        v->ATUALIZA_FONTE_STN();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN"), k.linhas);
        EXPECT_EQ(Valor("SELECT LIST(PK_FONTE_STN) FROM FONTE_STN"), chaves);
        EXPECT_EQ(v->Erros(), "");
    }
    // These reads come after the loop, so they see the rows of its last case, 2031.
    EXPECT_EQ(Valor("SELECT NOME FROM FONTE_STN WHERE FONTE_STN = '1.500'"), "Recursos não Vinculados de Impostos (Exerc.Corrente)");
    EXPECT_EQ(Valor("SELECT NOME FROM FONTE_STN WHERE FONTE_STN = '9.546'"),
              "Transferências do FUNDEB - Complementação da União - ETI");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN WHERE FONTE_STN = '2.863'"), 1);
}

TEST_F(Carga, NationalTreasury2019ConvertsAndDeletesFirst) {
    Cliente("SC", "2019");
    // The five-character code is completed to "1.001.0000" in the same row. Key 900005 and FUNCAO,
    // a column the set does not fill, must survive while NOME is replaced by the built-in name.
    Executa("INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME, FUNCAO) VALUES (900005, 0, '1.001', 'velho', 'guardada')");
    Executa("INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (900006, 0, '1.941.0000', 'obsoleto')");
    auto v = Cria();
    v->ATUALIZA_FONTE_STN();
    // 93 specifications with two prefixes give 186. The converted row is one of them, and the
    // obsolete row is gone; without the conversion the count would be 187.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN"), 186);
    EXPECT_EQ(Valor("SELECT FONTE_STN || '|' || NOME || '|' || FUNCAO FROM FONTE_STN WHERE PK_FONTE_STN = 900005"),
              "1.001.0000|Recursos Ordinários - Recursos do Exercício Corrente|guardada");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN WHERE FONTE_STN = '1.941.0000'"), 0);
    // The same specification is stored under prefix 1 for the current year and under prefix 2 for
    // earlier years, and the ending of the name follows the prefix.
    EXPECT_EQ(Valor("SELECT NOME FROM FONTE_STN WHERE FONTE_STN = '2.420.0223'"),
              "Recursos vinculados ao RPPS - Plano Financeiro - Poder Legislativo - Tribunal de Contas dos Distrito "
              "Federal - Recursos de Exercícios Anteriores");
    v->ATUALIZA_FONTE_STN();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN"), 186);
}

// The ten-character years load while a code of the five-character form remains (converted first, keeping
// its row) and, in 2019, while the obsolete code remains, whether or not the year's marker is there.
TEST_F(Carga, NationalTreasuryTenCharacterYearsLoadWhileOldCodesRemain) {
    struct Caso {
        const char* ano;
        // Codes present before the loader runs. For 2020 and 2021 the year's marker is there along
        // with the short code, so the marker alone must not stop the load.
        std::vector<const char*> presentes;  // 1.001 (the short code) gets the key 900001
        int linhas;
    };
    const Caso casos[] = {
        {"2019", {"1.941.0000"}, 186},
        {"2020", {"1.214.2100", "1.001"}, 130},
        {"2021", {"1.129.0040", "1.001"}, 142},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.ano);
        Executa("DELETE FROM FONTE_STN");
        int pk = 900001;
        // The short code gets the fixed key 900001 wherever it stands in the list; the others
        // count up from 900002, so the two cannot collide.
        for (const char* c : k.presentes)
            Executa("INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (" +
                    std::to_string(std::string(c) == "1.001" ? 900001 : ++pk) + ", 0, '" + c + "', 'antiga')");
        Cliente("SC", k.ano);
        auto v = Cria();
        v->ATUALIZA_FONTE_STN();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN"), k.linhas);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN WHERE CHAR_LENGTH(FONTE_STN) < 10 OR FONTE_STN = '1.941.0000'"), 0);
        // Only the cases with two codes contain the short one. The 2019 case seeds just the
        // obsolete code, so no row 900001 exists there to check.
        if (k.presentes.size() > 1) {
            EXPECT_EQ(Valor("SELECT FONTE_STN FROM FONTE_STN WHERE PK_FONTE_STN = 900001"), "1.001.0000");
        }
        v->ATUALIZA_FONTE_STN();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN"), k.linhas);
        EXPECT_EQ(v->Erros(), "");
    }
}

// A row that cannot be written is left out and named; the rows after it are written.
TEST_F(Carga, ANationalTreasuryRowThatCannotBeWrittenIsLeftOutAndNamed) {
    Cliente("SC", "2021");
    Executa("ALTER TABLE FONTE_STN DROP NOME");
    // The column is rebuilt with room for 78 characters, one fewer than the longest names of the
    // 2021 set need.
    Executa("ALTER TABLE FONTE_STN ADD NOME VARCHAR(78)");
    auto v = Cria();
    v->ATUALIZA_FONTE_STN();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN WHERE FONTE_STN IN ('1.117.0000', '1.129.0000', '2.117.0000', "
                    "'2.129.0000')"),
              0);
    // Two specifications, 117 and 129, have names of 79 characters, and both exist under prefixes
    // 1 and 2: 142 - 4 = 138 rows remain.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN"), 138);
    const std::string linha = "Erro :QRXGRAVA_TEMP: Field 'NOME': text of 79 characters exceeds 78";
    // The data layer's own width check turns the rows down, so the database never refuses an
    // insert. That is why the rest of the set is kept here, while a refusal by the database rolls
    // it all back.
    EXPECT_EQ(v->Erros(), linha + "\r" + linha + "\r" + linha + "\r" + linha);
    // The messages go to the checker's list alone; nothing is shown to the user.
    EXPECT_TRUE(notas_.erros.empty());
}

TEST_F(Carga, NationalTreasury2022NamesItsFirstRow) {
    Cliente("SC", "2022");
    auto v = Cria();
    v->ATUALIZA_FONTE_STN();
    EXPECT_EQ(Valor("SELECT FIRST 1 FONTE_STN || '|' || NOME FROM FONTE_STN ORDER BY PK_FONTE_STN"),
              "9.715|Transferências Destinadas ao Setor Cultural - LC nº 195/2022 – Art. 5º - Audiovisual (Recursos "
              "Condicionados)");
    // Prefix 9 adds "(Recursos Condicionados)" to the name, just as prefix 1 adds
    // "(Exerc.Corrente)" to that of 1.500.
    EXPECT_EQ(Valor("SELECT NOME FROM FONTE_STN WHERE FONTE_STN = '9.899'"), "Outros Recursos Vinculados (Recursos Condicionados)");
}

TEST_F(Carga, NationalTreasuryCleanUpStaysInThePartition) {
    Cliente("SC", "2023", true);
    // Three old codes separate the clean-up's conditions: 900011 is unused in partition 0 and is
    // deleted, 900012 is used by an expense row of partition 0 and stays, and 900013 belongs to
    // partition 1 and must not be touched.
    Executa("INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (900011, 0, '1.001.0000', 'sem uso')");
    Executa("INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (900012, 0, '1.002.0000', 'usada')");
    Executa("INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (900013, 1, '1.003.0000', 'outra partição')");
    Executa("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FONTE_STN) VALUES (900001, 0, 1, '1.002.0000')");
    // A code another partition uses does not save the partition's own row.
    Executa("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FONTE_STN) VALUES (900002, 1, 1, '1.001.0000')");
    auto v = Cria(0);
    v->ATUALIZA_FONTE_STN();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN WHERE PK_FONTE_STN IN (900011, 900012, 900013)"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN WHERE PK_FONTE_STN = 900011"), 0);
    // The 258 rows of the 2023 set plus the old code 1.002.0000, which is still in use.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN WHERE DB = 0"), 259);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN WHERE DB = 1"), 1);
}

TEST_F(Carga, ARefusedNationalTreasuryRowRollsTheSetBack) {
    Cliente("SC", "2023");
    Executa("INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (900011, 0, '1.001.0000', 'sem uso')");
    Executa("CREATE EXCEPTION E_RECUSA 'recusada'");
    // 9.899 belongs to the 2023 set, so exactly one of its 258 inserts is refused.
    Executa("CREATE TRIGGER T_RECUSA FOR FONTE_STN BEFORE INSERT AS BEGIN IF (NEW.FONTE_STN = '9.899') THEN "
            "EXCEPTION E_RECUSA; END");
    auto v = Cria();
    v->ATUALIZA_FONTE_STN();
    // Clean-up and inserts share one transaction here. A single refused row undoes everything,
    // including the deletion of the unused 1.001.0000, so the table is as it was before the call.
    // The FONINDUSO set above loses just the refused row.
    EXPECT_EQ(Coluna("SELECT FONTE_STN FROM FONTE_STN"), (std::vector<std::string>{"1.001.0000"}));  // clean-up undone
    EXPECT_EQ(v->Erros().rfind("Erro :1 registro(s) de FONTE_STN recusado(s)", 0), 0u) << v->Erros();
    EXPECT_TRUE(notas_.erros.empty());
    Executa("DROP TRIGGER T_RECUSA");
    v->ATUALIZA_FONTE_STN();  // the next call loads again
    // 258 and not 259: this time the clean-up holds and the old 1.001.0000 is gone.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN"), 258);
}

// In 2024 the clean-up may fail without stopping the load or leaving a message. In 2023 the same
// kind of failure ends the run, as AFailedCleanUpEndsTheRun shows.
TEST_F(Carga, The2024CleanUpsFailureIsPassedOver) {
    Cliente("SC", "2024");
    Executa("INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (900011, 0, '1.001.0000', 'sem uso')");
    Executa("DROP TABLE PLA_PPAACOESDET");
    auto v = Cria();
    v->ATUALIZA_FONTE_STN();
    // The 267 rows of 2024 plus the unused 1.001.0000, which stayed because its deletion could not
    // run once PLA_PPAACOESDET was gone.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN"), 268);
    EXPECT_EQ(v->Erros(), "");
}

// --- the driver -----------------------------------------------------------------------------------

TEST_F(Carga, AStateWithoutBlocksGetsOnlyTheNationalTreasury) {
    Cliente("SC", "2026");
    auto v = Cria();
    {
        Rastro r;
        v->ATUALIZA_FONTES();
        // The change log switched off once the national-treasury rows are in.
        std::size_t ultimaFonte = 0, desligado = 0;
        // The texts are copied before the test sends any query of its own, so the positions
        // compared below come from the loader alone.
        const std::vector<std::string> textos = r.Textos();
        // Both variables end up with the last position at which their statement occurs, so the
        // comparison holds only if the final switch-off comes after the last inserted source.
        for (std::size_t i = 0; i < textos.size(); ++i) {
            if (textos[i].find("INSERT INTO \"FONTE_STN\"") != std::string::npos) ultimaFonte = i;
            if (textos[i] == "EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'N');") desligado = i;
        }
        EXPECT_GT(ultimaFonte, 0u);
        // Turning the log off earlier would leave the national-treasury rows out of it.
        EXPECT_GT(desligado, ultimaFonte);
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN"), 291);
    // These tables are filled by the blocks of particular states; for SC they must stay empty.
    for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO"})
        EXPECT_EQ(Conta(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
    EXPECT_FALSE(v->GetConexao().IsOpen());
    EXPECT_TRUE(notas_.erros.empty());
    EXPECT_TRUE(notas_.avisos.empty());
    EXPECT_EQ(v->Erros(), "");
}

TEST_F(Carga, AFailedCleanUpEndsTheRun) {
    Cliente("SP", "2023");
    Executa("INSERT INTO FONTE_STN (PK_FONTE_STN, DB, FONTE_STN, NOME) VALUES (900011, 0, '1.001.0000', 'sem uso')");
    // Without this table the 2023 clean-up fails, since it has to look there for codes still in
    // use.
    Executa("DROP TABLE CADCONV_DETALHE");
    auto v = Cria();
    v->ATUALIZA_FONTES();
    EXPECT_EQ(Coluna("SELECT FONTE_STN FROM FONTE_STN"), (std::vector<std::string>{"1.001.0000"}));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINCODIGO"), 0);  // no block ran
    // The failure is shown once, and the same text goes into the checker's list. The state's block
    // is not tried, because the exception leaves the whole run.
    ASSERT_EQ(notas_.erros.size(), 1u);
    EXPECT_EQ(notas_.erros[0].rfind("Atualizando Fontes \rErro: ", 0), 0u) << notas_.erros[0];
    EXPECT_NE(notas_.erros[0].find("CADCONV_DETALHE"), std::string::npos) << notas_.erros[0];
    EXPECT_EQ(v->Erros(), notas_.erros[0]);
    // The connection is closed on the failing path too, not just after a complete run.
    EXPECT_FALSE(v->GetConexao().IsOpen());
}

TEST_F(Carga, AYearThatIsNoNumber) {
    Cliente("SP", "20X5");
    auto v = Cria();
    v->ATUALIZA_FONTES();  // the national-treasury loader fails first: no block runs
    ASSERT_EQ(notas_.erros.size(), 1u);
    EXPECT_EQ(notas_.erros[0], "Atualizando Fontes \rErro: '20X5' is not a valid integer value");

    // Each SP block run by itself shows its own message.
    notas_.erros.clear();
    // The run above stopped before any block, so the blocks are called directly to reach their own
    // handling of the year.
    TCargaTabelas c(*v);
    CargaSP_AnoCorrente(c);
    CargaSP_2021_2022(c);
    const std::string m = "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE APLICAÇÃO de "
                          "acordo com o MURAVE 20X5! \r\rERRO:'20X5' is not a valid integer value";
    EXPECT_EQ(notas_.erros, (std::vector<std::string>{m, m}));
    // Each failure on a line of its own, none replacing an earlier one.
    EXPECT_EQ(v->Erros(), "Atualizando Fontes \rErro: '20X5' is not a valid integer value\r" + m + "\r" + m);

    // Both blocks read the year before they look at the state: another state's database fails the same way.
    notas_.erros.clear();
    Cliente("SC", "20X5");
    auto outro = Cria();
    TCargaTabelas co(*outro);
    CargaSP_AnoCorrente(co);
    CargaSP_2021_2022(co);
    EXPECT_EQ(notas_.erros, (std::vector<std::string>{m, m}));
}

// --- goals and targets ----------------------------------------------------------------------------

TEST_F(Carga, GoalsAndTargets) {
    auto v = Cria();
    v->ATUALIZA_OBJETIVO_META_ODS();
    EXPECT_FALSE(v->GetConexao().IsOpen());
    // 17 goals and 169 targets are the numbers of the United Nations' 2030 Agenda.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OBJETIVO_ODS"), 17);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM META_ODS"), 169);
    // Every target linked to its goal's key: the targets per goal, in code ranges.
    EXPECT_EQ(Valor("SELECT LIST(N, ',') FROM (SELECT O.OBJETIVOODS, COUNT(*) N FROM META_ODS M JOIN OBJETIVO_ODS O "
                    "ON O.PK_OBJETIVO_ODS = M.FK_OBJETIVO_ODS GROUP BY O.OBJETIVOODS ORDER BY CAST(O.OBJETIVOODS AS INTEGER))"),
              "7,8,13,10,9,8,5,12,8,10,10,11,5,10,12,12,19");
    // Target codes run on from 101 across the goals. The first three goals take 7 + 8 + 13 = 28
    // codes, up to 128, so goal 4 with its 10 targets covers 129 to 138.
    EXPECT_EQ(Valor("SELECT MIN(CAST(M.METAODS AS INTEGER)) || '-' || MAX(CAST(M.METAODS AS INTEGER)) FROM META_ODS M "
                    "JOIN OBJETIVO_ODS O ON O.PK_OBJETIVO_ODS = M.FK_OBJETIVO_ODS WHERE O.OBJETIVOODS = '4'"),
              "129-138");
    EXPECT_EQ(Valor("SELECT OBJETIVOODSNOME FROM OBJETIVO_ODS WHERE OBJETIVOODS = '9'").rfind("construir", 0), 0u);
    // The text ends in a blank, and the length of 68 includes it; a loader that trimmed its texts
    // would store 67 characters.
    EXPECT_EQ(Valor("SELECT METAODSNOME || '|' || CHAR_LENGTH(METAODSNOME) FROM META_ODS WHERE METAODS = '158'"),
              "Até 2030, dobrar a taxa global de melhoria da eficiência energética |68");

    // Key and link are listed as pairs, so the comparison after the second run catches a target
    // that was moved to another goal as well as one that was inserted again.
    const std::string chaves = Valor("SELECT LIST(PK_META_ODS || ':' || FK_OBJETIVO_ODS) FROM META_ODS");
    // Unlike the source loaders, which stop when their markers are present, this one goes over its
    // rows on every run, so a changed name is put back.
    Executa("UPDATE OBJETIVO_ODS SET OBJETIVOODSNOME = 'outro' WHERE OBJETIVOODS = '5'");
    v->ATUALIZA_OBJETIVO_META_ODS();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OBJETIVO_ODS"), 17);
    EXPECT_EQ(Valor("SELECT LIST(PK_META_ODS || ':' || FK_OBJETIVO_ODS) FROM META_ODS"), chaves);
    EXPECT_EQ(Valor("SELECT OBJETIVOODSNOME FROM OBJETIVO_ODS WHERE OBJETIVOODS = '5'"),
              "Alcançar a igualdade de gênero e empoderar todas as mulheres e meninas");
    EXPECT_EQ(v->Erros(), "");
    EXPECT_TRUE(notas_.erros.empty());
}

// Rows already there: goal 5 under another name keeps its key and takes the built-in name, and its
// targets (one of them linked elsewhere before) are linked to that key; a goal and a target outside the
// built-in set stay as they were.
TEST_F(Carga, GoalsAndTargetsOverRowsAlreadyThere) {
    // The seeds pair an entry of the built-in set with one outside it: goal 5 and goal 18, target
    // 140 (which belongs to goal 5) and target 270 (one past the last code, 269). Both targets
    // start out linked to goal 18.
    Executa("INSERT INTO OBJETIVO_ODS (PK_OBJETIVO_ODS, OBJETIVOODS, OBJETIVOODSNOME) VALUES (777, '5', 'outro')");
    Executa("INSERT INTO OBJETIVO_ODS (PK_OBJETIVO_ODS, OBJETIVOODS, OBJETIVOODSNOME) VALUES (778, '18', 'dezoito')");
    Executa("INSERT INTO META_ODS (PK_META_ODS, FK_OBJETIVO_ODS, METAODS, METAODSNOME) VALUES (880, 778, '140', 'velha')");
    Executa("INSERT INTO META_ODS (PK_META_ODS, FK_OBJETIVO_ODS, METAODS, METAODSNOME) VALUES (881, 778, '270', 'velha')");
    auto v = Cria();
    v->ATUALIZA_OBJETIVO_META_ODS();
    EXPECT_EQ(Coluna("SELECT PK_OBJETIVO_ODS || ':' || OBJETIVOODSNOME FROM OBJETIVO_ODS WHERE PK_OBJETIVO_ODS IN "
                     "(777, 778) ORDER BY 1"),
              (std::vector<std::string>{"777:Alcançar a igualdade de gênero e empoderar todas as mulheres e meninas",
                                        "778:dezoito"}));
    // Goals 1 to 4 use the codes up to 138, so the nine targets of goal 5 are 139 to 147. The list
    // of distinct links must be the single key 777, which covers target 140, linked to 778 before.
    EXPECT_EQ(Valor("SELECT LIST(DISTINCT FK_OBJETIVO_ODS) || '|' || COUNT(*) FROM META_ODS "
                    "WHERE CAST(METAODS AS INTEGER) BETWEEN 139 AND 147"),
              "777|9");
    // IIF reduces the name to whether it was rewritten. TRIM is needed because Firebird gives both
    // results the length of the longer literal and pads "velha" with blanks.
    EXPECT_EQ(Coluna("SELECT PK_META_ODS || ':' || FK_OBJETIVO_ODS || ':' || METAODS || ':' || "
                     "TRIM(IIF(METAODSNOME = 'velha', 'velha', 'reescrita')) FROM META_ODS WHERE PK_META_ODS IN (880, 881) "
                     "ORDER BY 1"),
              (std::vector<std::string>{"880:777:140:reescrita", "881:778:270:velha"}));
    // The 169 built-in targets plus the seeded 270; target 140 was edited and adds no row.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM META_ODS"), 170);
    EXPECT_EQ(v->Erros(), "");
}

TEST_F(Carga, AFailureOpeningTheTargetsOfGoalFour) {
    // Reading the targets fails once those of three goals are there.
    Executa("ALTER TABLE META_ODS ADD FALHA COMPUTED BY "
            "(1 / (3 - (SELECT COUNT(DISTINCT X.FK_OBJETIVO_ODS) FROM META_ODS X)))");
    auto v = Cria();
    v->ATUALIZA_OBJETIVO_META_ODS();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OBJETIVO_ODS"), 17);
    // The 17 goals are written before any target, and the targets of goals 1 to 3, codes 101 to
    // 128, stay in the table: a later failure does not take back the goals already finished.
    EXPECT_EQ(Valor("SELECT MIN(CAST(METAODS AS INTEGER)) || '-' || MAX(CAST(METAODS AS INTEGER)) FROM META_ODS"), "101-128");
    ASSERT_EQ(notas_.erros.size(), 1u);
    EXPECT_EQ(notas_.erros[0].rfind("Atualizando Objetivos e Metas ODS \rErro: ", 0), 0u) << notas_.erros[0];
    EXPECT_EQ(v->Erros(), notas_.erros[0]);
    EXPECT_FALSE(v->GetConexao().IsOpen());
}

// --- SP -------------------------------------------------------------------------------------------

TEST_F(Carga, SP2025OnEmptyTables) {
    Cliente("SP", "2025");
    // An older name in a group that the 2025 set also contains, to show that it moves to NOME_ANT
    // before the new name is written.
    Executa("INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (900001, 0, '800', 'ANTIGO')");
    auto v = Cria();
    v->ATUALIZA_FONTES();
    EXPECT_EQ(v->Erros(), "");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO"), 17);
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '08'"), "EMENDAS PARL. INDIVIDUAIS/LEGIS.MUNIC.");
    // The type is null for group 19 and equal to the code for group 91, so both outcomes of
    // GRAVA_FONGRUPO's type argument are covered.
    EXPECT_EQ(Valor("SELECT FONTIPO FROM FONGRUPO WHERE FONGRUPO = '19'"), "<nulo>");
    EXPECT_EQ(Valor("SELECT FONTIPO FROM FONGRUPO WHERE FONGRUPO = '91'"), "91");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINCODIGO"), 140);
    // Of the 140 entries, 24 carry a code of their own below a group and the other 116 stand for
    // the group itself, which gives 116 groups. The seeded 800 is one of them and adds none.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINGRUPO"), 116);
    // The former names were kept before the new ones were written.
    EXPECT_EQ(Valor("SELECT NOME_ANT || '|' || VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '800'"),
              "ANTIGO|TRANSF.UNIÃO DECORRENTES EMENDA PARL.IND");
    EXPECT_EQ(Valor("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '800'"),
              "TRANSF.UNIÃO DEC. EMENDA PARL.IND-FINALIDADE DEFINIDA-Convênios/entidades/fundos");
    for (const char* g : {"113", "802", "803"})
        EXPECT_EQ(Conta(std::string("SELECT COUNT(*) FROM VINCODIGO WHERE VINGRUPO = '") + g + "'"), 1) << g;
    EXPECT_EQ(Coluna("SELECT VINCODIGO FROM VINCODIGO WHERE VINGRUPO = '260' ORDER BY 1"),
              (std::vector<std::string>{"000", "701", "702", "703"}));
    // The two blanks before the hyphen are part of the built-in text and must reach the table
    // unchanged.
    EXPECT_EQ(Valor("SELECT DETALHAMENTO FROM VINCODIGO WHERE VINGRUPO = '603'"),
              "RECURSOS VINCULADOS AO RPPS - PLANO PREVIDÊNCIÁRIO  - PODER EXECUTIVO MUNICIPAL");
    EXPECT_EQ(Valor("SELECT DETALHAMENTO FROM VINCODIGO WHERE VINGRUPO = '260' AND VINCODIGO = '701'"),
              "FUNDEB-Complementação da União-VAAF");

    // A second run finds the set (113 and 803) and writes nothing.
    const std::string chaves = Valor("SELECT LIST(PK_VINCODIGO) FROM VINCODIGO");
    // The changed description is a tell-tale: a load would write the built-in text over it, so
    // finding "mexida" afterwards shows that the presence test stopped the run.
    Executa("UPDATE FONGRUPO SET FONGRUPODESC = 'mexida' WHERE FONGRUPO = '01'");
    v->ATUALIZA_FONTES();
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '01'"), "mexida");
    EXPECT_EQ(Valor("SELECT LIST(PK_VINCODIGO) FROM VINCODIGO"), chaves);
}

TEST_F(Carga, SPPresenceTestsAndComplementCodes) {
    struct Caso {
        const char* ano;
        const char* presentes;  // groups already in VINCODIGO (code 000)
        int linhas;             // VINCODIGO rows afterwards
    };
    // A load needs just one marker missing. Seeded codes within the year's set are edited and add
    // nothing, as with 2023 and 690: 137. Codes outside it add to the count, as with 2024 and 113,
    // 803: 137 + 2 = 139. Where the markers are complete, the seeded rows are all that is left: 2
    // for 2023 and 1 for 2027.
    const Caso casos[] = {
        {"2020", "", 0},
        {"2024", "", 137},
        {"2023", "690", 137},      // 601 missing: written (690 edited in place)
        {"2023", "690,601", 2},    // both present: nothing
        {"2026", "113", 140},
        {"2025", "690,601", 140},  // 2025's markers are 113 and 803
        {"2024", "113,803", 139},  // and 2024's still 690 and 601
        {"2027", "113,803", 107},  // only 380 decides from 2027
        {"2027", "380", 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.ano) + " " + k.presentes);
        // Emptied for each case, since the rows of the case before would satisfy the presence test
        // of the next.
        for (const char* t : {"VINCODIGO", "VINGRUPO", "FONGRUPO"}) Executa(std::string("DELETE FROM ") + t);
        Cliente("SP", k.ano);
        std::stringstream ss(k.presentes);
        int pk = 900001;
        // An empty list yields no group, so the cases with "" seed nothing. The years can be
        // compared as text because they all have four digits, and the seeded code must have the
        // width of its year to be found.
        for (std::string g; std::getline(ss, g, ',');)
            Executa("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (" + std::to_string(pk++) +
                    ", 0, '" + g + "', '" + (std::string(k.ano) >= "2027" ? "0000" : "000") + "')");
        auto v = Cria();
        v->ATUALIZA_FONTES();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINCODIGO"), k.linhas);
        // The seeded rows have no name, so there is no former name to keep, and rows inserted by
        // the load come after the step that copies the names.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINCODIGO WHERE NOME_ANT IS NOT NULL"), 0);  // set before, on no row
        EXPECT_EQ(v->Erros(), "");
    }
    // 2024: 800 without "FINALIDADE DEFINIDA-", no 113, 802 or 803.
    Executa("DELETE FROM VINCODIGO");
    Cliente("SP", "2024");
    Cria()->ATUALIZA_FONTES();
    EXPECT_EQ(Valor("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '800'"),
              "TRANSF.UNIÃO DEC. EMENDA PARL.IND-Convênios/entidades/fundos");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINCODIGO WHERE VINGRUPO IN ('113', '802', '803')"), 0);

    // 2027: four-digit codes, 260/7004.
    Executa("DELETE FROM VINCODIGO");
    Cliente("SP", "2027");
    Cria()->ATUALIZA_FONTES();
    EXPECT_EQ(Valor("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = '260' AND VINCODIGO = '7004'"), "FUNDEB-ETI");
    EXPECT_EQ(Coluna("SELECT VINCODIGO FROM VINCODIGO WHERE VINGRUPO = '262' ORDER BY 1"),
              (std::vector<std::string>{"0000", "0001", "0002", "0003", "0004"}));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINCODIGO WHERE CHAR_LENGTH(VINCODIGO) <> 4"), 0);

    // 2025 with a four-digit complement code in the partition: 260's complements in that form.
    for (const char* t : {"VINCODIGO", "VINGRUPO"}) Executa(std::string("DELETE FROM ") + t);
    Executa("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (900001, 0, '260', '7002', 'x')");
    Cliente("SP", "2025");
    Cria()->ATUALIZA_FONTES();
    // Only the complement codes change form: the group's own row keeps the three-digit "000". The
    // seeded 7002 is matched and given the built-in name, so there is no 702 beside it.
    EXPECT_EQ(Coluna("SELECT VINCODIGO FROM VINCODIGO WHERE VINGRUPO = '260' ORDER BY 1"),
              (std::vector<std::string>{"000", "7001", "7002", "7003"}));
    EXPECT_EQ(Valor("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINCODIGO = '7002'"), "FUNDEB-Complementação da União-VAAT");
}

TEST_F(Carga, SP2021KeepsPresentSourceGroups) {
    Cliente("SP", "2021");
    // For 2021 a source group that is already there keeps its description, and the missing ones
    // are added: 01 plus 16 others make the 17.
    Executa("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (900001, 0, '01', 'MEU TESOURO')");
    // 260/701 named like VAAF, but no 800 named like PARL.IND: written.
    Executa("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (900001, 0, '260', '701', 'VAAF')");
    auto v = Cria();
    v->ATUALIZA_FONTES();
    EXPECT_EQ(v->Erros(), "");
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '01'"), "MEU TESOURO");
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '08'"), "EMENDAS PARLAMENTARES INDIVIDUAIS");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONGRUPO"), 17);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINCODIGO"), 133);
    // The seeded row belongs to the set, so it is counted in the 133, and its former name "VAAF"
    // moves to NOME_ANT before it is renamed.
    EXPECT_EQ(Valor("SELECT NOME_ANT FROM VINCODIGO WHERE VINGRUPO = '260' AND VINCODIGO = '701'"), "VAAF");
    EXPECT_EQ(Valor("SELECT DETALHAMENTO FROM VINCODIGO WHERE VINGRUPO = '800'"),
              "TRANSFERÊNCIAS DA UNIÃO DECORRENTES DE EMENDAS PARLAMENTARES INDIVIDUAIS - Convênios/Entidades/Fundos");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINCODIGO WHERE VINGRUPO = '260'"), 3);  // 000, 701, 702
    // Now both markers are there: a second run writes nothing.
    Executa("UPDATE FONGRUPO SET FONGRUPODESC = 'mexida' WHERE FONGRUPO = '02'");
    v->ATUALIZA_FONTES();
    EXPECT_EQ(Valor("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = '02'"), "mexida");
}

TEST_F(Carga, SPStaysInThePartition) {
    Cliente("SP", "2025", true);
    // 113 and 803 are the markers of 2025. Seeded in partition 1, they would stop the load for
    // partition 0 if the presence test ignored the partition.
    Executa("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (900001, 1, '113', '000')");
    Executa("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (900002, 1, '803', '000')");
    Executa("INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (900003, 1, '100', '000', 'outra')");
    auto v = Cria(0);
    Rastro r;
    v->ATUALIZA_FONTES();
    // Every statement the loaders wrote on a partitioned table ends with the partition's condition (the
    // data layer's own writes go by key).
    int vistas = 0;
    for (const std::string& t : r.Textos()) {
        const bool tabela = std::regex_search(t, std::regex("\\b(FONTE_STN|FONGRUPO|VINGRUPO|VINCODIGO)\\b", std::regex::icase));
        // Statements with quoted names are the data layer's own writes, and those naming RDB$ read
        // Firebird's system tables; neither carries the partition's condition.
        if (!tabela || t.find('"') != std::string::npos || t.find("RDB$") != std::string::npos) continue;
        ++vistas;
        EXPECT_TRUE(std::regex_search(t, std::regex("DB = 0 $"))) << t;
    }
    // The lower bound keeps the loop from passing because the filter let too little through.
    EXPECT_GT(vistas, 280);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VINCODIGO WHERE DB = 0"), 140);  // the other partition's markers do not count
    // The partition 1 row shares group 100 and code 000 with the code form of the loaded set; both
    // its name and its empty NOME_ANT must be untouched.
    EXPECT_EQ(Valor("SELECT VINCODIGONOME || '|' || COALESCE(NOME_ANT, '-') FROM VINCODIGO WHERE PK_VINCODIGO = 900003"), "outra|-");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FONTE_STN WHERE DB = 0"), 288);
}

// --- the built-in sets ----------------------------------------------------------------------------

TEST(CargaDados, SetSizes) {
    // Year, then the number of specifications and the number of rows. The rows are twice the
    // specifications up to 2021 and three times from 2022 on (86 x 3 = 258 for 2023), and 2040
    // gets the set of 2026.
    const std::map<int, std::pair<int, int>> stn = {{2019, {93, 186}}, {2020, {65, 130}}, {2021, {71, 142}},
                                                    {2022, {79, 237}}, {2023, {86, 258}}, {2024, {89, 267}},
                                                    {2025, {96, 288}}, {2026, {97, 291}}, {2040, {97, 291}}};
    for (const auto& [ano, n] : stn) {
        const auto linhas = ConjuntoFonteSTN(ano);
        std::set<std::string> codigos, especificacoes;
        for (const auto& l : linhas) {
            codigos.insert(l.codigo);
            // Dropping the first two characters removes the prefix, so "1.500", "2.500" and
            // "9.500" count as the single specification "500".
            especificacoes.insert(l.codigo.substr(2));
        }
        EXPECT_EQ(static_cast<int>(especificacoes.size()), n.first) << ano;
        EXPECT_EQ(static_cast<int>(linhas.size()), n.second) << ano;
        // A code that occurred twice in a set would be written twice onto one row, and the table
        // would end up short of the expected count.
        EXPECT_EQ(codigos.size(), linhas.size()) << ano;
    }
    EXPECT_TRUE(ConjuntoFonteSTN(2018).empty());
    EXPECT_EQ(ConjuntoFonteSTN(2019).front().codigo, "1.001.0000");
    EXPECT_EQ(ConjuntoFonteSTN(2019).back().nome, "Outros Recursos Vinculados - Recursos de Exercícios Anteriores");
    EXPECT_EQ(ConjuntoFonteSTN(2021).back().nome, "Outros Recursos Vinculados");
    const auto l2021 = ConjuntoFonteSTN(2021);
    // Returns the position of a code in the 2021 set, or the size of the set when the code is
    // absent.
    auto pos = [&](const char* c) {
        for (std::size_t i = 0; i < l2021.size(); ++i)
            if (l2021[i].codigo == c) return i;
        return l2021.size();
    };
    // The set keeps an order of its own, not that of the codes: 129 follows 119 directly, and
    // 1.116.0060 comes before 1.116.0040. Sorting the data would change the order in which the
    // rows are written.
    EXPECT_EQ(pos("1.129.0000"), pos("1.119.0000") + 1);
    EXPECT_EQ(pos("1.116.0060") + 1, pos("1.116.0040"));

    std::vector<std::size_t> metas;
    for (const auto& o : ObjetivosODS()) metas.push_back(o.metas.size());
    EXPECT_EQ(metas, (std::vector<std::size_t>{7, 8, 13, 10, 9, 8, 5, 12, 8, 10, 10, 11, 5, 10, 12, 12, 19}));
    // The codes start at 101, so the last of 169 targets is 100 + 169 = 269.
    EXPECT_EQ(ObjetivosODS()[16].metas.back().first, "269");

    EXPECT_EQ(FonteGruposSP('A').size(), 17u);
    EXPECT_EQ(FonteGruposSP('B').size(), 17u);
    const std::map<int, int> sp = {{2020, 0}, {2021, 133}, {2022, 133}, {2023, 137}, {2024, 137},
                                   {2025, 140}, {2026, 140}, {2027, 107}, {2030, 107}};
    for (const auto& [ano, n] : sp) EXPECT_EQ(static_cast<int>(VinculosSP(ano).size()), n) << ano;
    int subcodigos = 0;
    // An empty code marks the entry that stands for the group itself; the other 24 are what
    // separates 140 codes from 116 groups.
    for (const auto& c : VinculosSP(2025)) subcodigos += !c.codigo.empty();
    EXPECT_EQ(subcodigos, 24);
}

TEST(CargaDados, TextsAreKeptAndFitWin1252) {
    const char* const arquivos[] = {DadosCargaFonteSTN, DadosCargaFonteSTNPrefixos, DadosMetasODS, DadosObjetivosODS,
                                    DadosFonteGrupoSP, DadosVinculoSP, DadosCargaAL, DadosCargaBA, DadosCargaSE, DadosCargaTO, DadosCargaCE, DadosCargaRR, DadosCargaRN, DadosCargaPB, DadosCargaPI};
    // The text goes from UTF-8 to Windows-1252 and back. A character with no place in that code
    // page could not return as it was, so equality shows that the texts fit.
    for (const char* a : arquivos) EXPECT_EQ(os::Win1252ParaUtf8(os::Utf8ParaWin1252(a)), a);
    bool nbsp = false, doisBrancos = false;
    for (const auto& c : VinculosSP(2025)) {
        nbsp |= c.nomeGrupo.find("\u00a0") != std::string::npos;
        doisBrancos |= c.detalhamento.find("  -") != std::string::npos;
    }
    EXPECT_TRUE(doisBrancos);
    (void)nbsp;  // the names that hold it are not known yet
    // The seventh goal's third target is code 158 (55 targets come before that goal, so it starts
    // at 156). The sizes compared here are UTF-8 bytes, not the 68 characters that the database
    // counts, and the trailing blank is included.
    EXPECT_EQ(ObjetivosODS()[6].metas[2].second.size(), std::string("Até 2030, dobrar a taxa global de melhoria da eficiência energética ").size());
}

// The gap report names, per data file, how many texts are still FALTA.
TEST(CargaDados, TheGapReportCountsTheMissingTexts) {
    // The report is read from the source tree, so the test needs that tree at the path it was
    // built with.
    std::ifstream f(std::string(QVOR_SOURCE_DIR) + "/src/rules/TextosEmFalta.md");
    ASSERT_TRUE(f.good());
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string relatorio = ss.str();
    struct Arquivo {
        const char* nome;
        const char* dados;
        // The number of fields in a line of the data file, which LeArquivoDados is given in order
        // to split it.
        std::size_t campos;
    };
    const Arquivo arquivos[] = {{"CargaFonteSTN.tsv", DadosCargaFonteSTN, 6}, {"MetasODS.tsv", DadosMetasODS, 3},
                                {"VinculoSP.tsv", DadosVinculoSP, 7},         {"CargaAL.tsv", DadosCargaAL, 8},
                                {"CargaBA.tsv", DadosCargaBA, 8},             {"CargaSE.tsv", DadosCargaSE, 8},
                                {"CargaTO.tsv", DadosCargaTO, 8},             {"CargaCE.tsv", DadosCargaCE, 8},
                                {"CargaRR.tsv", DadosCargaRR, 8},             {"CargaRN.tsv", DadosCargaRN, 8},
                                {"CargaPB.tsv", DadosCargaPB, 8},             {"CargaPI.tsv", DadosCargaPI, 8}};
    for (const auto& [nome, dados, campos] : arquivos) {
        int n = 0;
        // The count is per field, not per line: a line with two missing texts adds two.
        for (const auto& l : LeArquivoDados(dados, nome, campos))
            for (const auto& c : l) n += EmFalta(c);
        // The report must hold the file name between backquotes, a colon, the number and a blank.
        // Filling in a text in a data file therefore means lowering its number in the report as
        // well, or the comparison below fails.
        const std::regex linha(std::string("`") + nome + "`: (\\d+) ");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(relatorio, m, linha)) << nome;
        EXPECT_EQ(std::stoi(m[1]), n) << nome;
    }
}

}  // namespace
}  // namespace qvor::rules
